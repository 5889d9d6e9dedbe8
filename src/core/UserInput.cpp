#include "UserInput.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QWindow>

#include <memory>
#include <vector>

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

// The release of a press given before a wait, kept for its window until the press is over.
struct HeldRelease
{
    QPointer<QWindow> window;
    std::unique_ptr<QMouseEvent> release;
};
thread_local std::vector<HeldRelease> heldReleases;
thread_local bool releasesDue = false;

// Drops the input and the pointer's passing. The release of a press delivered before the wait is
// kept: the wait may run before the press has reached its widget (a field left by the press saves
// on its way out), and a release handed over now would end a press the widget has not had yet,
// so the click would never complete. It goes to its window once the press is over.
class Dropper final : public QObject
{
public:
    explicit Dropper(Qt::MouseButtons down)
        : down(down)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            down &= ~static_cast<QMouseEvent *>(event)->button();
        } else if (type == QEvent::MouseButtonRelease && (down & static_cast<QMouseEvent *>(event)->button())) {
            // The window system hands it to the window first, which passes it to the widget.
            auto *window = qobject_cast<QWindow *>(watched);
            if (!window)
                return false;
            auto *mouse = static_cast<QMouseEvent *>(event);
            down &= ~mouse->button();
            heldReleases.push_back({window, std::unique_ptr<QMouseEvent>(mouse->clone())});
            return true;
        }
        return UserInput::IsInput(event) || UserInput::IsPointerPassing(event);
    }

private:
    Qt::MouseButtons down;
};

void deliverHeldReleases();

// Once the handler that waited has returned to the event loop: the releases go after their presses.
void releaseWhenBack()
{
    if (heldReleases.empty() || releasesDue)
        return;
    releasesDue = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &deliverHeldReleases, Qt::QueuedConnection);
}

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
    if (!innermost)
        releaseWhenBack();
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

namespace {

void deliverHeldReleases()
{
    releasesDue = false;
    // Within a further wait they stay held; its end sends them.
    if (innermost)
        return;
    std::vector<HeldRelease> releases = std::exchange(heldReleases, {});
    for (HeldRelease &held : releases)
        if (held.window)
            QCoreApplication::sendEvent(held.window, held.release.get());
}

} // namespace
