#pragma once
// The events that come from the program itself, not from the user: its timers and its devices (a
// card reader's or a finger engine's report, a camera's picture). Whatever their handlers do is
// the program's own, wherever a handler is written and whatever it calls: a wait on the service
// that begins there leaves the user's input made meanwhile alone (UserInput.h). So every timer of
// the program is a ProgramTimer and every device event reaches its handler through
// DeviceEvents::Connect or DeviceEvents::Post; a handler has nothing to remember.
//
// A deferral of the user's own act (a choice handled once its list has closed) is not one of
// these: it stays a queued call or a QTimer::singleShot(0, ...), and its waits are the user's.

#include "UserInput.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <type_traits>

// A timer whose timeout handlers run as the program's own, however they are connected.
class ProgramTimer final : public QTimer
{
public:
    explicit ProgramTimer(QObject *parent = nullptr)
        : QTimer(parent)
    {}

    // A one-off of the program's after ms; nothing when context is gone by then.
    static void SingleShot(int ms, const QObject *context, std::function<void()> handler);

protected:
    void timerEvent(QTimerEvent *event) override;
};

namespace DeviceEvents {

// Marks an object as a device: its events are the program's own (the tests fail a user's wait
// that begins in one). Connect marks the device it connects.
void MarkDevice(QObject *device);
bool IsDevice(const QObject *object);

// A device's event connected to its handler: queued, so that an event never enters a handler
// still at work (a call's wait runs events), and run as the program's own. The handler is a
// member function of the receiver or a callable, taking the signal's arguments.
template <typename Device, typename SignalOwner, typename Receiver, typename Handler, typename... Args>
QMetaObject::Connection Connect(Device *device, void (SignalOwner::*signal)(Args...), Receiver *receiver,
                                Handler handler)
{
    MarkDevice(device);
    return QObject::connect(
        device, signal, receiver,
        [receiver, handler](std::decay_t<Args>... args) {
            const UserInput::ProgramsOwn own;
            if constexpr (std::is_member_function_pointer_v<Handler>)
                (receiver->*handler)(args...);
            else
                handler(args...);
        },
        Qt::QueuedConnection);
}

// A device's report handed to the receiver's thread (from the device's own thread, or from inside
// the device's code): run there, queued, as the program's own; nothing when the receiver is gone.
void Post(QObject *receiver, std::function<void()> handler);

} // namespace DeviceEvents
