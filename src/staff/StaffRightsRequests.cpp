/*
 * Builds what the rights and record commands send or show, and sends nothing itself: each builder
 * only arranges the values it is given. The rights changes start from Head, paired values go
 * through Joined, JSON bodies come from Pairs and SQL values pass through SqlStr, so a change to
 * one of these helpers reaches each request built on it. No state is kept between calls, and they
 * may be made in any order.
 */
#include "StaffRightsRequests.h"

#include "SqlText.h"
#include "StaffLinkedRequests.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace StaffRights {

namespace {

// The bar stays even when one side is empty, so "7" and "" give "7|" and the pair still fills
// exactly one path segment.
QString Joined(const QString &a, const QString &b)
{
    return a + QLatin1Char('|') + b;
}

// Fixes the order of the two leading segments: organisation 5, staff id 12 and pass ab give "5"
// and then "12|ab". Callers append their own segments with <<, so these always come first.
QStringList Head(const RightsHead &head)
{
    return {head.orgID, Joined(head.userStaffID, head.functionPass)};
}

// Every value passes through JsonStr, so callers hand numbers over as text, as InitPasswordBody
// does with "1". If a key is listed twice, the later value replaces the earlier one.
Json Pairs(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    // Starting from an object makes an empty list give {} rather than null.
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = JsonStr(value);
    return body;
}

} // namespace

QString SportAddUrlPart(const RightsHead &head, const QString &staffID, const QString &sport)
{
    return UrlPath(Head(head) << staffID << sport);
}

QString UnitDeclareAddUrlPart(const RightsHead &head, const QString &unit, const QString &declareUnit)
{
    return UrlPath(Head(head) << unit << declareUnit);
}

QString SetUnitDeclareUrlPart(const RightsHead &head, const QString &staffID, const QString &declareUnit)
{
    return UrlPath(Head(head) << staffID << declareUnit);
}

QString GameAddUrlPart(const RightsHead &head, const QString &staffID, const QString &gameItem)
{
    return UrlPath(Head(head) << staffID << gameItem);
}

// Name comes before id, the same order as in the item text that GameAddUrlPart takes ready-made:
// "Cup" and "31" travel as "Cup|31".
QString GameDeleteUrlPart(const RightsHead &head, const QString &staffID, const QString &gameName,
                          const QString &gameID)
{
    return UrlPath(Head(head) << staffID << Joined(gameName, gameID));
}

QString SportsListUrlPart(const QString &orgID, const QString &staffID)
{
    return UrlPath({orgID, staffID});
}

const QString UnitDeclareFields = QStringLiteral("fUnitName;fUnitName_Declare");

QString UnitDeclareSql(const QString &orgID, const QString &unit)
{
    return QStringLiteral("select * from Info_Unit_Declare where OrgID=") + SqlStr(orgID) + QStringLiteral(" ") +
           QStringLiteral(" and fUnitName=") + SqlStr(unit) + QStringLiteral(" ") +
           QStringLiteral(" order by fUnitName_Declare");
}

// Lists the columns in the order in which the select of GameRightsSql returns them; keep the two
// in step.
const QString GameRightsFields = QStringLiteral("GameID;GameName;EnrollYear");

// The left outer join keeps a right whose game has no row in Info_Games; name and year are then
// null. Rows come with the highest GameID first.
QString GameRightsSql(const QString &orgID, const QString &staffID)
{
    return QStringLiteral(
               "select a.GameID,b.GameName,b.EnrollYear from Info_Staff_Games a left outer join Info_Games b "
               "on a.OrgID=b.OrgID and a.GameID=b.GameID where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.StaffID=") + SqlStr(staffID) +
           QStringLiteral(" ") + QStringLiteral(" order by GameID DESC");
}

LinkedItem SportItem(const QString &sportName)
{
    return {sportName, QString(), Pairs({{"sportname", sportName}})};
}

// The declared unit goes in as the first text and its owning unit as the second, the reverse of
// the argument order. The JSON keeps both names, so neither has to be read back from the texts.
LinkedItem UnitDeclareItem(const QString &unitName, const QString &declareUnit)
{
    return {declareUnit, unitName, Pairs({{"unitname", unitName}, {"unitdeclare", declareUnit}})};
}

// Id 12 and year 2024 give the second text "序号：12", a tab, then "2024年". The year exists only in
// that text; the JSON carries just id and name.
LinkedItem GameItem(const QString &gameID, const QString &gameName, const QString &enrollYear)
{
    return {gameName, QStringLiteral("序号：") + gameID + QLatin1Char('\t') + enrollYear + QStringLiteral("年"),
            Pairs({{"gameid", gameID}, {"gamename", gameName}})};
}

// Head does not fit here, because the joined pair stands before the organisation instead of after
// it.
QString DeclareUrlPart(const QString &userID, const QString &loginStaffID, const QString &orgID, const QString &staffID)
{
    return UrlPath({Joined(userID, loginStaffID), orgID, staffID});
}

QString SchoolCancelUrlPart(const QString &orgID, const QString &staffID, const QString &userStaffID,
                            const QString &functionPass)
{
    return UrlPath({orgID, staffID, Joined(userStaffID, functionPass)});
}

// The mobile and user name keys are sent with empty values rather than left out. The body holds no
// new password; InitPasswordMessage gets that from its caller.
Json InitPasswordBody(const PasswordReset &r)
{
    return Pairs({{"orgid", r.orgID},
                  {"staffid", r.staffID},
                  {"userid", r.userID},
                  {"usermobile", QString()},
                  {"username", QString()},
                  {"adminuserid", r.adminUserID},
                  {"adminpassword", r.adminPassword},
                  {"randpassword", QStringLiteral("1")},
                  {"functionpass", r.functionPass}});
}

QString InitPasswordQuestion(const QString &userID)
{
    return QStringLiteral("继续操作会将用户") + userID +
           QStringLiteral(
               "的登录密码重置为随机密码！\r\r密码重置以后该用户下次登录必须修改密码，请谨慎操作！\r\r是否继续操作？");
}

QString InitPasswordMessage(const QString &userID, const QString &newPassword)
{
    return QStringLiteral("【") + userID + QStringLiteral("】") + QStringLiteral("密码已重置为:") + newPassword +
           QStringLiteral("\r该用户下次登录必须修改密码！");
}

// The index is written as it is, with no shift: 0 gives the segment "0".
QString GroupNoUrlPart(const QString &userID, const QString &loginStaffID, const QString &orgID, const QString &staffID,
                       int groupIndex)
{
    return UrlPath({Joined(userID, loginStaffID), orgID, staffID, QString::number(groupIndex)});
}

// The pattern uses mm for the month and nn for minutes, which is not Qt's notation, so
// QtDatePattern has to convert it first; Qt itself reads mm as minutes. An invalid time gives an
// empty string.
QString PeriodTimeText(const QDateTime &time)
{
    return time.toString(QtDatePattern(QStringLiteral("yyyy-mm-dd hh:nn:ss")));
}

// Start and end are already text here and go in unchanged.
Json PeriodBody(const QString &orgID, const QString &loginStaffID, const QString &staffID, const QString &functionPass,
                const QString &start, const QString &end)
{
    return Pairs({{"orgid", orgID},
                  {"mstaffid", loginStaffID},
                  {"staffid", staffID},
                  {"functionpass", functionPass},
                  {"impowerstarttime", start},
                  {"impowerendtime", end}});
}

} // namespace StaffRights
