#include "ProgramEvents.h"

#include <QMetaObject>
#include <QVariant>

namespace {

const char *const deviceMark = "vscProgramDevice";

} // namespace

void ProgramTimer::SingleShot(int ms, const QObject *context, std::function<void()> handler)
{
    QTimer::singleShot(ms, context, [handler = std::move(handler)] {
        const UserInput::ProgramsOwn own;
        handler();
    });
}

void ProgramTimer::timerEvent(QTimerEvent *event)
{
    // The timeout's handlers run inside: all of them are the program's own.
    const UserInput::ProgramsOwn own;
    QTimer::timerEvent(event);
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
            const UserInput::ProgramsOwn own;
            handler();
        },
        Qt::QueuedConnection);
}

} // namespace DeviceEvents
