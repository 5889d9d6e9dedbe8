#include "UserInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

namespace {

bool turn = false;
int waits = 0;
bool waitForUser = false;
int works = 0;
bool workForUser = false;

// Sees the input after every other filter: what one of them drops is no input of the user's.
class Watcher final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A file dropped on a window is the user's act as much as a click.
        if ((event->spontaneous() && UserInput::IsInput(event)) || event->type() == QEvent::Drop)
            turn = true;
        else if ((event->type() == QEvent::Timer || event->type() == QEvent::MetaCall) && waits == 0 && works == 0)
            turn = false;
        return QObject::eventFilter(watched, event);
    }
};

// Drops the input and the pointer's passing; a release of a press delivered before the wait
// passes, until that button is pressed anew.
class Dropper final : public QObject
{
public:
    explicit Dropper(Qt::MouseButtons down)
        : down(down)
    {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            down &= ~static_cast<QMouseEvent *>(event)->button();
        else if (type == QEvent::MouseButtonRelease && (down & static_cast<QMouseEvent *>(event)->button()))
            return false;
        return UserInput::IsInput(event) || UserInput::IsPointerPassing(event);
    }

private:
    Qt::MouseButtons down;
};

// The watcher's code lives in whichever library links this file: a module library (the finger
// module, the report module) has a copy of its own and unloads it when the module is freed. Its
// watcher goes with it, before its code is gone; at the program's end the application took it.
struct WatcherSlot
{
    QPointer<QObject> watcher;
    ~WatcherSlot()
    {
        if (!watcher)
            return;
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(watcher);
        delete watcher.data();
    }
};
WatcherSlot watcherSlot;

bool inGuiThread()
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread();
}

} // namespace

namespace UserInput {

bool IsInput(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool IsPointerPassing(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

void Watch()
{
    if (watcherSlot.watcher || !inGuiThread())
        return;
    auto *watcher = new Watcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
    watcherSlot.watcher = watcher;
}

bool UsersTurn()
{
    return turn;
}

Wait::Wait()
{
    if (waits++ == 0)
        waitForUser = turn;
}

Wait::~Wait()
{
    if (--waits == 0)
        turn = waitForUser;
}

bool Wait::ForUser()
{
    return waits > 0 ? waitForUser : turn;
}

void DropHeld()
{
    if (works > 0 || !Wait::ForUser() || !inGuiThread())
        return;
    Dropper dropper(QGuiApplication::mouseButtons());
    QCoreApplication::instance()->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

void WorkBegins()
{
    if (works++ == 0)
        workForUser = waits > 0 ? waitForUser : turn;
}

void WorkEnds()
{
    if (works > 0 && --works == 0 && waits == 0)
        turn = workForUser;
}

} // namespace UserInput
