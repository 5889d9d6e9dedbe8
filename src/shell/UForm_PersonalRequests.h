#pragma once
// The personal centre's requests and reply mapping, apart from its widgets.

#include "Json.h"

#include <QString>

// The organisation switch: the user, the two keywords and the administrator values.
Json ChangeOrgRequest(const QString &userID, const QString &key1, const QString &key2);

// The switch reply's row in the shape the login reads (TLoginForm::StartSession), so that one
// routine makes the session for both. The login's row gives what the switch reply does not carry
// (the user id, remark, enrolment flags, server time, titles); the carried keys are the reply's,
// the staff id comes from "athleteid", and a missing port or card flag keeps the login's.
Json LoginRowFromSwitchReply(JsonRef reply, JsonRef loginRow, const QString &currentPort);
