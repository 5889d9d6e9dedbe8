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

namespace ProgramEvents {

enum class Source {
    Timer,
    Device,
};

// Told as each handler of the program's own event begins, whatever its connection: the tests
// keep one, to fail a handler whose wait would be the user's. Returns the watcher it replaces.
using Watcher = std::function<void(Source source)>;
Watcher SetWatcher(Watcher watcher);

// The scope every such handler runs in: its calls are the program's own, and the watcher is told.
// The handler carries it wherever and whenever the connection delivers it.
class HandlerScope
{
public:
    explicit HandlerScope(Source source);
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    const UserInput::ProgramsOwn own;
};

// Runs the handler, a member function of the receiver or a callable, in that scope.
template <typename Receiver, typename Handler, typename... Args>
void RunHandler(Source source, Receiver *receiver, const Handler &handler, Args &&...args)
{
    const HandlerScope scope(source);
    if constexpr (std::is_member_function_pointer_v<Handler>)
        (receiver->*handler)(std::forward<Args>(args)...);
    else
        handler(std::forward<Args>(args)...);
}

} // namespace ProgramEvents

// A timer of the program's. It is no QTimer: its timeout reaches only the handlers given to
// OnTimeout, and each of them runs as the program's own however it is connected (queued too).
class ProgramTimer final : public QObject
{
public:
    explicit ProgramTimer(QObject *parent = nullptr)
        : QObject(parent)
    {}

    void start() { timer.start(); }
    void start(int ms) { timer.start(ms); }
    void stop() { timer.stop(); }
    void setInterval(int ms) { timer.setInterval(ms); }
    int interval() const { return timer.interval(); }
    bool isActive() const { return timer.isActive(); }
    void setSingleShot(bool singleShot) { timer.setSingleShot(singleShot); }
    bool isSingleShot() const { return timer.isSingleShot(); }
    int remainingTime() const { return timer.remainingTime(); }

    // The handler, a member function of the receiver or a callable, on each timeout; nothing once
    // the receiver is gone.
    template <typename Receiver, typename Handler>
    QMetaObject::Connection OnTimeout(Receiver *receiver, Handler handler, Qt::ConnectionType type = Qt::AutoConnection)
    {
        return QObject::connect(
            &timer, &QTimer::timeout, receiver,
            [receiver, handler] { ProgramEvents::RunHandler(ProgramEvents::Source::Timer, receiver, handler); }, type);
    }

    // A one-off of the program's after ms; nothing when context is gone by then.
    static void SingleShot(int ms, const QObject *context, std::function<void()> handler);

private:
    QTimer timer;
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
            ProgramEvents::RunHandler(ProgramEvents::Source::Device, receiver, handler, args...);
        },
        Qt::QueuedConnection);
}

// A device's report handed to the receiver's thread (from the device's own thread, or from inside
// the device's code): run there, queued, as the program's own; nothing when the receiver is gone.
void Post(QObject *receiver, std::function<void()> handler);

} // namespace DeviceEvents
