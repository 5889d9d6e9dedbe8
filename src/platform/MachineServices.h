#pragma once
// Restart of the machine and the local address.

#include <QString>
#include <functional>

// Asks logind over the system bus to restart the machine; false when it refused or is absent.
bool RequestMachineRestart();
// Tests record the request instead of restarting.
void SetMachineRestartHandler(std::function<bool()> handler);

// The first non-loopback IPv4 address of an interface that is up; 0 when found, else -1 and
// "127.0.0.1".
int FirstLocalIPv4(QString &address);
