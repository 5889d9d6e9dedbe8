#include "UserInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QThread>

namespace {

// The event loop level of the innermost ProgramsOwn; -1: none.
thread_local int ownLevel = -1;
thread_local UserInput::Wait *innermost = nullptr;
thread_local int works = 0;
// What the outermost work does with the input held during a user's wait inside it.
thread_local std::function<void()> workWaitOver;

UserInput::WaitWatcher &waitWatcher()
{
    static UserInput::WaitWatcher watcher;
    return watcher;
}

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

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

ProgramsOwn::ProgramsOwn()
    : level(loopLevel())
    , outerLevel(ownLevel)
{
    ownLevel = level;
}

ProgramsOwn::~ProgramsOwn()
{
    ownLevel = outerLevel;
}

bool ProgramsOwnNow()
{
    return ownLevel >= 0 && ownLevel == loopLevel();
}

Wait::Wait()
    : outer(innermost)
    , forUser(!ProgramsOwnNow())
{
    innermost = this;
    if (const WaitWatcher &watcher = waitWatcher())
        watcher(forUser);
}

Wait::~Wait()
{
    innermost = outer;
}

bool Wait::ForUser()
{
    return innermost ? innermost->forUser : !ProgramsOwnNow();
}

WaitWatcher SetWaitWatcher(WaitWatcher watcher)
{
    std::swap(waitWatcher(), watcher);
    return watcher;
}

void DropHeld()
{
    if (!Wait::ForUser() || !inGuiThread())
        return;
    if (works > 0) {
        // A copy: the work may end while it takes the input.
        if (const std::function<void()> waitOver = workWaitOver)
            waitOver();
        return;
    }
    Dropper dropper(QGuiApplication::mouseButtons());
    QCoreApplication::instance()->installEventFilter(&dropper);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

void WorkBegins(std::function<void()> waitOver)
{
    if (works++ == 0)
        workWaitOver = std::move(waitOver);
}

void WorkEnds()
{
    if (works > 0 && --works == 0)
        workWaitOver = nullptr;
}

} // namespace UserInput
