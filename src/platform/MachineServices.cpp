/*
 * Restarts the machine through logind on the system bus, or through a handler set beforehand, and
 * finds the machine's first usable IPv4 address.
 */
#include "MachineServices.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QNetworkInterface>

namespace {
std::function<bool()> &restartHandler()
{
    static std::function<bool()> handler;
    return handler;
}
} // namespace

bool RequestMachineRestart()
{
    // A set handler replaces the D-Bus call entirely, and its result is returned.
    if (restartHandler())
        return restartHandler()();
    QDBusInterface manager(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                           QStringLiteral("org.freedesktop.login1.Manager"), QDBusConnection::systemBus());
    if (!manager.isValid())
        return false;
    // interactive: logind may ask the user for authorisation.
    const QDBusMessage reply = manager.call(QStringLiteral("Reboot"), true);
    // True means that logind did not answer with an error, not that the restart has finished.
    return reply.type() != QDBusMessage::ErrorMessage;
}

void SetMachineRestartHandler(std::function<bool()> handler)
{
    // An empty function brings back the D-Bus path.
    restartHandler() = std::move(handler);
}

int FirstLocalIPv4(QString &address)
{
    address = QStringLiteral("127.0.0.1");
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        const auto flags = iface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback()) {
                address = ip.toString();
                return 0;
            }
        }
    }
    return -1;
}
