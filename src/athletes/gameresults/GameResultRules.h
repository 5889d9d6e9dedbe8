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

// ==== pasted result lines =======================================================================

// The values one pasted line gives, each "" when the line has none.
struct ResultLine
{
    QString athlete, group, event, result, place, coach, record, gender, remark, sport, gameName, gameClass,
        gameAddress, gameDate;
};
// "男子", "女子" or "混合" for the first gender word the text holds; the word leaves the text.
QString TakeGenderWord(QString &text);
// A place rather than a result: "第", "名", a Chinese numeral, or one or two characters from a digit.
bool LooksLikePlace(const QString &cell);
// A free-form line's cells (name first, at least four): group, event and gender by the words in
// cells 2 and 3, then result, place, coach and record by the number of cells.
ResultLine ParseFreeFormCells(const QStringList &cells);

// The titled import's derivations from the cells its columns gave.
void DeriveGenderGroupEvent(const QString &genderCell, const QString &groupCell, const QString &eventCell,
                            ResultLine &line);
void DeriveResultPlace(const QString &resultCell, const QString &placeCell, ResultLine &line);
QString ComposeGameDate(const QString &date, const QString &year);

// The game class the words of a game name point to; "" when no test matches.
QString GameClassFromName(const QString &gameName);

// ==== requests and statements ===================================================================

struct ResultRequestContext
{
    bool schoolOrg = false;
    QString orgID, functionPass, schoolID;
};
// APP_School_Add_Result for one result; a sport of nullopt leaves "sportname" out.
Json GameResultRequest(const ResultRequestContext &context, const ResultLine &line,
                       const std::optional<QString> &sport);
// The coach change's path: org / staff|pass / kind / school / result / the coaches joined by ";".
QString ResultCoachPath(const QString &orgID, const QString &staffID, const QString &functionPass, bool schoolOrg,
                        const QString &schoolID, const QString &resultID, const QStringList &coaches);
// Linking (type 2) or unlinking (type 1) a registration-system result; nullopt for a bad id.
std::optional<QString> ResultLinkSql(const QString &orgID, const QString &resultID, bool link);
// The two statements that delete an own result: the result row, then its coaches.
std::optional<QStringList> ResultDeleteSql(bool schoolOrg, const QString &orgID, const QString &schoolID,
                                           const QString &resultID);
