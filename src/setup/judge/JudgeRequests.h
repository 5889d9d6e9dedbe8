#pragma once
// The judge pages' service texts: the post and game lists' SQL, their rows, the read paths and
// the field posts of a judge-assignment game.

#include "ParaRequests.h"

namespace JudgeReq {

// The sports a staff member is limited to, other than the pseudo-sport of all sports.
inline const QString StaffSportsCountFields = QStringLiteral("Counts");
QString StaffSportsCountSql(const QString &orgID, const QString &staffID);
// Posts are limited up to level 9, games below it.
inline bool DutiesMayBeLimited(int userPower)
{
    return userPower <= 9;
}
inline bool GamesMayBeLimited(int userPower)
{
    return userPower < 9;
}

// ==== judge posts ===============================================================================

inline const QString DutyListFields = QStringLiteral("OrgID;DutyID;DutyName;SportEnroll");
QString DutyListSql(const QString &orgID, const QString &staffID, bool limited);
ParaReq::ListItemTexts DutyItem(const QString &orgID, const QString &dutyID, const QString &dutyName,
                                const QString &sport);
// A score row as the service names its fields.
struct DutyScoreRow
{
    QString sportName, dutyName, gameClass, score, orgID, dutyID, gameClassID;
};
ParaReq::ListItemTexts DutyScoreItem(const DutyScoreRow &row);
QString DutyScoresPath(const QString &orgID, const QString &sport, const QString &dutyID);

// ==== judge-assignment games ====================================================================

inline const QString GameListFields = QStringLiteral("OrgID;JudgeGameID;GameName;SportEnroll;GameClassID;GameClass;"
                                                     "EntryMode;StartTime;EndTime;EntryStartTime;EntryEndTime");
QString GameListSql(const QString &orgID, const QString &staffID, bool limited);
struct GameRow
{
    QString orgID, gameID, gameName, sport, gameClassID, gameClass, startTime, endTime, entryStart, entryEnd;
};
ParaReq::ListItemTexts GameItem(const GameRow &row);
QString GamePath(const QString &orgID, const QString &gameID);

enum class FieldKind { Text, Date, EntryMode, Id };
struct GameField
{
    const char *key; // the field's Hint
    const char *control;
    const char *label;
    FieldKind kind;
};
// The information panel's editors, in screen order.
const std::vector<GameField> &GameFields();
QStringList EntryModes();

// One field of the game shown; a date sends staffid before gameid, the others after it.
Json GameFieldBody(const QString &orgID, const QString &staffID, const QString &gameID, const QString &key,
                   const QString &value, bool date, const QString &pass);

// The registration system's game sports to copy; the sport condition is one segment of its own.
QString CopyPath(const QString &orgID, const QString &staffID, const QString &year, const QString &gameType,
                 const QString &sport);
// A copied game's sport: the registration sport, and the sport's own name when it differs.
QString CopySport(const QString &sportEnroll, const QString &sportName);

} // namespace JudgeReq
