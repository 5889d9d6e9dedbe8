#pragma once
// Where a wait on the service begins. The application keeps the events it is handling, innermost
// last, so that a wait can look at the event it began in: a timer's or a device's events are the
// program's own (ProgramEvents.h), and a user's wait that begins in one fails the test it runs in,
// since the program would drop what the user types meanwhile. Each handler of the program's own
// events tells the trail as it begins, however it was connected or posted; the timers and devices
// the program did not mark are known by their events.

#include "ProgramEvents.h"
#include "UserInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <string>
#include <vector>

namespace WaitOrigins {

struct Handling
{
    QObject *receiver;
    const QEvent *event;
    const char *receiverClass;
    int loopLevel;
    bool reported;
    // Told by the handler it delivers: a handler of the program's timer or device.
    bool told;
    ProgramEvents::Source source;
};

inline std::vector<Handling> &Trail()
{
    thread_local std::vector<Handling> trail;
    return trail;
}

// The sender of the signal whose queued handler the receiver runs now.
struct SenderOf : QObject
{
    using QObject::sender;
};
inline QObject *QueuedSender(QObject *receiver)
{
    return (receiver->*(&SenderOf::sender))();
}

// A user's wait beginning now: what it began in, when that is a timer's or a device's event of
// this loop's turn and no act of the user's came between; empty otherwise. Each such event is
// named once.
inline std::string ProgramEventNow()
{
    std::vector<Handling> &trail = Trail();
    const int level = QThread::currentThread()->loopLevel();
    for (auto it = trail.rbegin(); it != trail.rend() && it->loopLevel == level; ++it) {
        if (UserInput::IsInput(it->event))
            return {};
        const QEvent::Type type = it->event->type();
        std::string what;
        if (it->told) {
            what = it->source == ProgramEvents::Source::Timer ? "a timer's event" : "a device's event";
        } else if (type == QEvent::Timer) {
            what = "a timer's event";
        } else if (type == QEvent::MetaCall) {
            // A queued call is an act of its own: a device's report, or someone's deferred act.
            if (!DeviceEvents::IsDevice(it->receiver) && !DeviceEvents::IsDevice(QueuedSender(it->receiver)))
                return {};
            what = "a device's event";
        } else {
            continue;
        }
        if (it->reported)
            return {};
        it->reported = true;
        return what + " (" + it->receiverClass + ")";
    }
    return {};
}

// Whether a field's change inside an entry's panel is the user's own act: an input event of this
// loop's turn went to the field or into it (a combo's list), or to another widget of the panel,
// whose handler completes the entry (a type chosen that sets the fields it decides). A list's
// click or a command that fills the panel from outside reaches none of them.
inline bool UsersActOn(const QObject *field, const QObject *panel)
{
    auto within = [](const QObject *inner, const QObject *outer) {
        for (const QObject *o = inner; o; o = o->parent())
            if (o == outer)
                return true;
        return false;
    };
    std::vector<Handling> &trail = Trail();
    const int level = QThread::currentThread()->loopLevel();
    for (auto it = trail.rbegin(); it != trail.rend() && it->loopLevel == level; ++it) {
        if (!UserInput::IsInput(it->event))
            continue;
        const QObject *to = it->receiver;
        if (within(to, field) || within(to, panel))
            return true;
    }
    return false;
}

// A handler of the program's own event begins (ProgramEvents::SetWatcher): the event handled now
// delivers it.
inline void ProgramEventBegins(ProgramEvents::Source source)
{
    std::vector<Handling> &trail = Trail();
    if (trail.empty() || trail.back().loopLevel != QThread::currentThread()->loopLevel())
        return;
    trail.back().told = true;
    trail.back().source = source;
}

// The application that keeps the trail.
template <class App> class TracingApp : public App
{
public:
    using App::App;

    bool notify(QObject *receiver, QEvent *event) override
    {
        std::vector<Handling> &trail = Trail();
        trail.push_back({receiver, event, receiver->metaObject()->className(), QThread::currentThread()->loopLevel(),
                         false, false, ProgramEvents::Source::Timer});
        struct Pop
        {
            ~Pop() { Trail().pop_back(); }
        } pop;
        return App::notify(receiver, event);
    }
};

} // namespace WaitOrigins
