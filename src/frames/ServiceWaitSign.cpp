#include "ServiceWaitSign.h"

#include "ReplyWait.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

QPointer<QFrame> sign;

// The window the user looks at: a question over the rest, else the active one, else the window
// last raised of those in view.
QWidget *signWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget *top = *it;
        const Qt::WindowType type = top->windowType();
        if (top->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return top;
    }
    return nullptr;
}

void showSign()
{
    QWidget *window = signWindow();
    if (!window)
        return;
    delete sign.data();
    sign = new QFrame(window);
    sign->setObjectName(QStringLiteral("plServiceWait"));
    sign->setFrameShape(QFrame::Box);
    sign->setAutoFillBackground(true);
    // Only shown: a click below it goes where it goes without it.
    sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(sign);
    row->setContentsMargins(12, 4, 12, 4);
    auto *words = new QLabel(ServiceWaitSign::Text, sign);
    words->setObjectName(QStringLiteral("lbServiceWaitSign"));
    words->setStyleSheet(QStringLiteral("color: crimson; font-size: 18pt;"));
    row->addWidget(words);
    sign->adjustSize();
    const int width = qMin(sign->width(), window->width());
    sign->setGeometry((window->width() - width) / 2, 4, width, sign->height());
    sign->show();
    sign->raise();
}

void hideSign()
{
    delete sign.data();
}

void putSignInPlace()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    SetWaitSign({&showSign, &hideSign});
}

} // namespace

namespace ServiceWaitSign {

QWidget *Shown()
{
    return sign && sign->isVisible() ? sign.data() : nullptr;
}

} // namespace ServiceWaitSign

Q_COREAPP_STARTUP_FUNCTION(putSignInPlace)
