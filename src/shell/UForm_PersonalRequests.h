#pragma once
// The personal centre's requests and reply mapping, apart from its widgets.

#include "Json.h"

#include <QString>

// The organisation switch: the user, the two keywords and the administrator values.
Json ChangeOrgRequest(const QString &userID, const QString &key1, const QString &key2);

// The switch reply's row in the shape the login reads (TLoginForm::ApplyLoginReply), so that one
// routine fills the session for both. Only the keys the switch takes over are carried: the staff
// id comes from "athleteid", the user id and remark stay the session's, and a missing port keeps
// the current one.
Json LoginRowFromSwitchReply(JsonRef reply, const QString &userID, const QString &currentPort, const QString &remark);
