/*
 * Builds the body of the organisation switch call and turns its reply into a login row. Neither
 * function sends anything or changes the session: btnChangeOrgClick passes the result of the first
 * to the central call, and hands the row from the second to StartSession.
 */
#include "UForm_PersonalRequests.h"

#include "AdminValues.h"
#include "DataModule.h"

Json ChangeOrgRequest(const QString &userID, const QString &key1, const QString &key2)
{
    Json request = Json::object();
    request["userid"] = JsonStr(userID);
    request["orgid"] = "";
    request["adminuserid"] = JsonStr(AdminValues::UserID());
    request["pfhghnedtrlsq"] = JsonStr(AdminValues::Password());
    request["orgkey1"] = JsonStr(key1);
    request["orgkey2"] = JsonStr(key2);
    return request;
}

Json LoginRowFromSwitchReply(JsonRef reply, JsonRef loginRow, const QString &currentPort)
{
    static const char *const carried[] = {"orgid",           "orgname",       "systemname",    "serverip",
                                          "userflag",        "webpage",       "orgfunctype",   "orgtype",
                                          "statusint",       "coachstaffid",  "judgestaffid",  "name",
                                          "schoolid",        "orguserid",     "isschoolcoach", "isdeclaretime",
                                          "userpower",       "userpowertext", "unit",          "unitdeclare",
                                          "sport",           "schoolname",    "functionpass",  "sportsflag",
                                          "schooladminmode", "schooltype",    "coachgroup",    "coachsportgroup"};
    // Works on a copy, so the login's own row stays as it was; a null or non-object login row
    // starts from an empty object.
    Json row = loginRow && loginRow->is_object() ? *loginRow : Json::object();
    const auto text = [&reply](const char *key) { return TDM::ReadObjectText(reply, QString::fromLatin1(key)); };
    // Written without a test for empty text, so an empty value in the reply replaces the old
    // organisation's value instead of letting it live on in the new session.
    for (const char *key : carried)
        row[key] = JsonStr(text(key));
    if (const QString flag = text("idcardflag"); !flag.isEmpty())
        row["idcardflag"] = JsonStr(flag);
    row["staffid"] = JsonStr(text("athleteid"));
    // With currentPort "8080", an empty serverport gives "8080" and a reply of "9000" gives
    // "9000".
    const QString port = text("serverport");
    row["serverport"] = JsonStr(port.isEmpty() ? currentPort : port);
    return row;
}
