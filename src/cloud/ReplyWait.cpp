#include "ReplyWait.h"

#include "UserInput.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

namespace {

WaitSign &installedSign()
{
    static WaitSign sign;
    return sign;
}

// Waits that have shown the sign and are not over yet.
int signedWaits = 0;

} // namespace

WaitSign SetWaitSign(WaitSign sign)
{
    std::swap(installedSign(), sign);
    return sign;
}

void WaitInLoop(QEventLoop &loop)
{
    const UserInput::Wait wait;
    // The cursor and the sign are the windows', touched from their thread only.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr &&
                     QThread::currentThread() == QCoreApplication::instance()->thread();
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // A cursor alone says nothing of what is awaited, nor that the program still lives: a wait
    // past a moment shows that it waits for the service.
    QTimer signAfter;
    signAfter.setSingleShot(true);
    bool signShown = false;
    if (gui) {
        QObject::connect(&signAfter, &QTimer::timeout, [&signShown] {
            signShown = true;
            if (signedWaits++ == 0 && installedSign().show)
                installedSign().show();
        });
        signAfter.start(WaitSignAfterMs);
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    signAfter.stop();
    if (signShown && --signedWaits == 0 && installedSign().hide)
        installedSign().hide();
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    // What the user clicked or typed meanwhile is gone when the user's call is back, but for the
    // stop of a page's work, which is asked now; it acts now when the program called on its own.
    UserInput::DropHeld();
}

bool WaitForReply(QNetworkReply *reply, qint64 maxBytes)
{
    bool tooLarge = false;
    QMetaObject::Connection watch;
    if (maxBytes >= 0) {
        watch = QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                                 [reply, maxBytes, &tooLarge](qint64 received, qint64 total) {
                                     if (tooLarge || (received <= maxBytes && total <= maxBytes))
                                         return;
                                     tooLarge = true;
                                     reply->abort();
                                 });
    }
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        WaitInLoop(loop);
    }
    QObject::disconnect(watch);
    if (maxBytes >= 0 && reply->isOpen() && reply->bytesAvailable() > maxBytes)
        tooLarge = true;
    return !tooLarge;
}
