#pragma once
// The fixed administrator values that the registration, the password changes and the
// organisation switch send with the user's request ("adminuserid", "pfhghnedtrlsq").
// They are secrets of the service: the settings file holds them, the code does not.

#include "AppSettings.h"

namespace AdminValues {
inline QString UserID()
{
    return AppSettings::Instance().Value(QStringLiteral("Admin"), QStringLiteral("AdminUserID"));
}
inline QString Password()
{
    return AppSettings::Instance().Value(QStringLiteral("Admin"), QStringLiteral("AdminPassword"));
}
} // namespace AdminValues
