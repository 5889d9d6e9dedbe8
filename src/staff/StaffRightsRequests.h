#pragma once
// URL parts, bodies, SQL and list texts of a staff record's commands, authorisation period,
// group and rights lists, as functions of plain values.

#include "Json.h"

#include <QDateTime>
#include <QString>

struct LinkedItem;

// What every rights change starts with: the organisation, then the opener's staff id and its
// function pass joined by "|".
struct RightsHead
{
    QString orgID;
    QString userStaffID;
    QString functionPass;
};

namespace StaffRights {
QString SportAddUrlPart(const RightsHead &head, const QString &staffID, const QString &sport);
// Deleting a sport right has the same shape as adding one.
inline QString SportDeleteUrlPart(const RightsHead &head, const QString &staffID, const QString &sport)
{
    return SportAddUrlPart(head, staffID, sport);
}
QString UnitDeclareAddUrlPart(const RightsHead &head, const QString &unit, const QString &declareUnit);
inline QString UnitDeclareDeleteUrlPart(const RightsHead &head, const QString &unit, const QString &declareUnit)
{
    return UnitDeclareAddUrlPart(head, unit, declareUnit);
}
// An empty unit clears the assignment: the part then ends in "/".
QString SetUnitDeclareUrlPart(const RightsHead &head, const QString &staffID, const QString &declareUnit);
// The game item text "<name>|<id>" travels as one segment.
QString GameAddUrlPart(const RightsHead &head, const QString &staffID, const QString &gameItem);
QString GameDeleteUrlPart(const RightsHead &head, const QString &staffID, const QString &gameName,
                          const QString &gameID);
QString SportsListUrlPart(const QString &orgID, const QString &staffID);

extern const QString UnitDeclareFields;
QString UnitDeclareSql(const QString &orgID, const QString &unit);
extern const QString GameRightsFields;
QString GameRightsSql(const QString &orgID, const QString &staffID);

LinkedItem SportItem(const QString &sportName);
LinkedItem UnitDeclareItem(const QString &unitName, const QString &declareUnit);
LinkedItem GameItem(const QString &gameID, const QString &gameName, const QString &enrollYear);

// Declare and withdraw: "<user>|<login staff>/<org>/<record>".
QString DeclareUrlPart(const QString &userID, const QString &loginStaffID, const QString &orgID,
                       const QString &staffID);
// School unlink: "<org>/<record>/<opener staff>|<pass>".
QString SchoolCancelUrlPart(const QString &orgID, const QString &staffID, const QString &userStaffID,
                            const QString &functionPass);
struct PasswordReset
{
    QString orgID;
    QString staffID;
    QString userID;
    QString adminUserID;
    QString adminPassword;
    QString functionPass;
};
Json InitPasswordBody(const PasswordReset &reset);
QString InitPasswordQuestion(const QString &userID);
QString InitPasswordMessage(const QString &userID, const QString &newPassword);

QString GroupNoUrlPart(const QString &userID, const QString &loginStaffID, const QString &orgID, const QString &staffID,
                       int groupIndex);

// "yyyy-mm-dd hh:nn:ss" in local time.
QString PeriodTimeText(const QDateTime &time);
Json PeriodBody(const QString &orgID, const QString &loginStaffID, const QString &staffID, const QString &functionPass,
                const QString &start, const QString &end);
} // namespace StaffRights
