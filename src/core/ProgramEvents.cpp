/*
 * Tells a replaceable watcher as handlers of timers and devices begin. SingleShot and Post hand
 * their callable to Qt with a context object, and RunHandler opens a HandlerScope around it once
 * it is delivered.
 */
#include "ProgramEvents.h"

#include <QMetaObject>
#include <QVariant>

namespace {

const char *const deviceMark = "vscProgramDevice";

ProgramEvents::Watcher &watcher()
{
    static ProgramEvents::Watcher current;
    return current;
}

} // namespace

namespace ProgramEvents {

Watcher SetWatcher(Watcher replacement)
{
    // After the swap replacement holds the former watcher, so the caller can put it back.
    std::swap(watcher(), replacement);
    return replacement;
}

HandlerScope::HandlerScope(Source source)
{
    // An empty watcher is skipped, as calling an empty std::function throws.
    if (const Watcher &told = watcher())
        told(source);
}

} // namespace ProgramEvents

void ProgramTimer::SingleShot(int ms, const QObject *context, std::function<void()> handler)
{
    QTimer::singleShot(ms, context, [handler = std::move(handler)] {
        // A plain callable never uses the receiver, so a null one serves.
        ProgramEvents::RunHandler(ProgramEvents::Source::Timer, static_cast<QObject *>(nullptr), handler);
    });
}

namespace DeviceEvents {

void MarkDevice(QObject *device)
{
    if (device && !IsDevice(device))
        device->setProperty(deviceMark, true);
}

bool IsDevice(const QObject *object)
{
    return object && object->property(deviceMark).toBool();
}

void Post(QObject *receiver, std::function<void()> handler)
{
    QMetaObject::invokeMethod(
        receiver,
        [handler = std::move(handler)] {
            ProgramEvents::RunHandler(ProgramEvents::Source::Device, static_cast<QObject *>(nullptr), handler);
        },
        Qt::QueuedConnection);
}

} // namespace DeviceEvents
