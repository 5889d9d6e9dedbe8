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

Json LoginRowFromSwitchReply(JsonRef reply, const QString &userID, const QString &currentPort, const QString &remark)
{
    // Keys the login would also read (enrolment flags, server time, titles) stay out, so the
    // session keeps what the login gave it.
    static const char *const carried[] = {
        "orgid",           "orgname",       "systemname", "serverip",       "userflag",
        "webpage",         "orgfunctype",   "orgtype",    "idcardflag",     "statusint",
        "coachstaffid",    "judgestaffid",  "name",       "schoolid",       "orguserid",
        "isschoolcoach",   "isdeclaretime", "userpower",  "userpowertext",  "unit",
        "unitdeclare",     "sport",         "schoolname", "functionpass",   "sportsflag",
        "schooladminmode", "schooltype",    "coachgroup", "coachsportgroup"};
    Json row = Json::object();
    for (const char *key : carried)
        row[key] = JsonStr(TDM::ReadObjectText(reply, QString::fromLatin1(key)));
    row["userid"] = JsonStr(userID);
    row["staffid"] = JsonStr(TDM::ReadObjectText(reply, QStringLiteral("athleteid")));
    const QString port = TDM::ReadObjectText(reply, QStringLiteral("serverport"));
    row["serverport"] = JsonStr(port.isEmpty() ? currentPort : port);
    row["remark"] = JsonStr(remark);
    return row;
}
