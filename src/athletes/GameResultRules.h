#pragma once
// The rules of the game-result page and of the related-records menus as plain functions:
// which menu items a role may use, what the enrolment module is told, the result lists' SQL,
// the list items, the parsing of pasted result lines and the result request.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <optional>

// ==== the related-records menus =================================================================

// The ten items of the school menu whose enabled state follows the role, in menu order.
QStringList SchoolMenuRoleItems();
// The names of those ten that the role enables.
QStringList SchoolMenuEnabledItems(int userType, int userPower);

// Who the enrolment module works for, and with which power.
struct FitnessUser
{
    QString who;
    int power = 0;
};
struct FitnessSession
{
    int userFlag = 0;
    int userPower = 0;
    QString staffID, unit, schoolID, schoolName;
};
FitnessUser FitnessUserFor(const FitnessSession &session);
// " a.fGlid in ('id1','id2' )": the listed athletes as the module's query add-on.
QString FitnessQueryAddon(const QStringList &athleteIDs);

// ==== the result list ===========================================================================

inline constexpr const char *GameResultFields =
    "gameClass;gameName;gameDate;gameAddr;GameGroup;EventName;EventName1;gameResult;gameRank;RecordType;Ismain;"
    "ResultID;SchoolID;athleteID;Name;Type;SportName;Remark";
inline constexpr const char *GameResultLookupFields =
    "gameClass;gameName;gameDate;gameAddr;EventName;gameResult;gameRank;RecordType;Ismain;ResultID;SchoolID;"
    "athleteID;Type;SportName";

struct GameResultQuery
{
    bool schoolOrg = false;
    QString orgID, schoolID;
    QString athleteID;      // empty: the extra condition filters instead
    QString idCard;         // the shown athlete's ID number; with an athlete, linked results join in
    QString extraCondition; // SQL text built by the program (a game node's filter)
};
// The registered results of an athlete (or of a game), own and linked, newest first.
QString GameResultListSql(const GameResultQuery &q);
// Results of the registration system found by the ID number, to link.
QString GameResultLookupSql(const QString &orgID, const QString &idCard, bool schoolOrg, const QString &athleteID);
// The game-tree node's condition: one game's results of all athletes.
QString GameNodeCondition(const QString &gameName, const QString &gameClass, const QString &year, bool schoolOrg);
// The condition after a single save in game-result mode.
QString SavedGameCondition(const QString &gameName, const QString &gameClass);

// What a list row shows and keeps.
struct ResultItemLook
{
    QString text, detail, button;
    Json data;
};
ResultItemLook RegisteredResultItem(const Json &row);
ResultItemLook LinkableResultItem(const Json &row);
// The coaches of one listed result; nullopt when the result id is no number.
std::optional<QString> ResultCoachSql(bool schoolOrg, const QString &orgID, const QString &schoolID,
                                      const QString &resultID);
