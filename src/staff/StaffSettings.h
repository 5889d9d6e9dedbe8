#pragma once
// The password a new staff record gets when the page has no password row. It is a secret of
// the service: the settings file holds it, the code does not, and nothing shows or logs it.

#include "AppSettings.h"

namespace StaffSettings {
inline QString InitialStaffPassword()
{
    return AppSettings::Instance().Value(QStringLiteral("Admin"), QStringLiteral("InitialStaffPassword"));
}
} // namespace StaffSettings
