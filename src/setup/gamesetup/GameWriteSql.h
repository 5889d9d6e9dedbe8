#pragma once
// What the competition-setup page sends when it builds a game's tree: new games and sports, age
// groups and events from text lines, copies, deletions and bulk changes. The request bodies, SQL
// texts and the text rules of the import boxes, as functions of values. No widgets here.

#include "Json.h"

#include <QString>
#include <QStringList>

namespace GameWrite {

// ==== the import boxes ==========================================================================

// A memo's lines as the user sees them: an empty memo has none, and a final line break starts
// no new line.
QStringList MemoLines(const QString &text);

// An age-group line goes out unless it is a hint (it holds "【" or "例如") or blank.
bool IsGroupHintLine(const QString &line);
bool SendsGroupLine(const QString &line);

// An event header line holds "【" or "单项"; the leading run of them is counted up to the first
// other line.
bool IsEventHeaderLine(const QString &line);
int LeadingHeaderLines(const QStringList &lines);
bool SendsEventLine(const QString &line);

// The read-back lines of one reply row (the fields of the group and event read-backs).
QString GroupReadBackLine(JsonRef rows, int i);
// Boat sports count their entries in boats.
bool IsBoatSport(const QString &sportEnroll);
QString EventReadBackLine(JsonRef rows, int i, bool boat);

// ==== new games and sports ======================================================================

inline const QString CreateGameInterface = QStringLiteral("APP_VRS_Create_Game");
inline const QString OrgTypeFields = QStringLiteral("OrgName;OrgType");
QString OrgTypeSql(const QString &orgID);
inline const QString GameRowFields = QStringLiteral("GameName;EnrollYear;GameCode");
QString GameRowSql(const QString &orgID, int gameID);
// The organisation's type as sent: 8 for every type of 8 or more.
QString OrgTypeText(int orgType);

Json NewGameBody(const QString &orgID, const QString &year, const QString &gameName, int orgType,
                 const QString &sportEnroll, const QString &pass);
struct GameRow
{
    QString gameName, enrollYear, gameCode;
};
Json NewSportBody(const QString &orgID, const QString &sportEnroll, const QString &sportName, const GameRow &game,
                  int orgType, const QString &pass);
QString NewSportQuestion(const QString &sportEnroll);

// ==== age groups and events =====================================================================

// What the page has chosen below the game.
struct Node
{
    int gameID = 0;
    QString sportID, sportEnroll, groupID, gender, groupName, eventID;
};

inline const QString CreateGroupInterface = QStringLiteral("APP_VRS_Create_Group");
Json GroupImportBody(const QString &orgID, const Node &node, const QString &line, const QString &pass);
struct GroupAdd
{
    QString groupName, startYear, endYear, limited, eventLimited;
};
Json GroupAddBody(const QString &orgID, const Node &node, const QString &gender, const GroupAdd &add,
                  const QString &pass);
inline const QString GroupReadBackFields =
    QStringLiteral("Gender;GroupName;StartDate;EndDate;AthletesLimited;EventsLimited;AthletesPerEvent");
QString GroupReadBackSql(const QString &orgID, const Node &node);

inline const QString CreateEventInterface = QStringLiteral("APP_VRS_Create_Event");
inline const QString CreateAllRoundInterface = QStringLiteral("APP_VRS_Create_Event_AllAround");
Json EventImportBody(const QString &orgID, const Node &node, const QString &line, const QString &pass);
Json AllRoundBody(const QString &orgID, const Node &node, const QString &line, const QString &pass);
Json EventAddBody(const QString &orgID, const Node &node, const QString &eventName, int limited,
                  const QString &pass);
QString ClearEventsSql(const QString &orgID, const Node &node);
inline const QString EventReadBackFields = QStringLiteral(
    "SportEnroll;EventName;EntriesLimited;EntriesLimited1;EntryReservesLimited;EntryAthletesLimited;"
    "EntryAthletesNoLess;EventTypeNo");
QString EventReadBackSql(const QString &orgID, const Node &node);

// The question after a failed line, with the line and the service's message.
QString StopQuestion(const QString &line, const QString &what, const QString &message);

// ==== copies and deletions ======================================================================

inline const QString SportsListInterface = QStringLiteral("APP_Game_Get_SportsList");
inline const QString CopySportInterface = QStringLiteral("APP_VRS_Create_Sport_From");
// The service's filter of the sports whose name holds the keyword.
QString SportNameFilter(const QString &keyword);
QString SportsListUrlPart(const QString &orgID, const QString &staffID, const QString &year, const QString &type,
                          const QString &keyword);
Json CopySportBody(const QString &orgID, int gameID, const QString &fromGameID, const QString &fromSportID,
                   const QString &pass);

enum class Deletion { Sport, Group, Event, GroupEvents };
// Whether the chosen node allows the deletion.
bool DeletionAllowed(Deletion deletion, const Node &node);
QString DeletionQuestion(Deletion deletion);
Json DeletionBody(Deletion deletion, const QString &orgID, const Node &node, const QString &staffID,
                  const QString &pass);

// ==== bulk changes ==============================================================================

inline const QString SportDateFieldsEntry = QStringLiteral("EntryStartDate;EntryEndDate");
inline const QString SportDateFieldsTest = QStringLiteral("TestStartDate;TestEndDate");
QString SportRowSql(const QString &orgID, const Node &node);
// kind "Entry" or "Test": every sport of the game gets the period.
QString SportDatesSql(const QString &kind, const QString &orgID, int gameID, const QString &start,
                      const QString &end);
QString ClearEntryTimeSql(const QString &orgID, const Node &node);

inline const QString EventRowFields = QStringLiteral("ScoreTypeNo;EntriesLimited;EventClassNo;ResultTypeNo");
QString EventRowSql(const QString &orgID, const Node &node);
// The event settings copied from the chosen event to its group's or sport's events.
struct EventCopy
{
    const char *column;
    bool wholeSport;
    const char *filter;
    const char *question;
};
const EventCopy &ScoreTypeCopy();
const EventCopy &LimitedCopy();
const EventCopy &ResultTypeCopy();
const EventCopy &LimitedSportCopy();
QString EventCopySql(const EventCopy &copy, int value, const QString &orgID, const Node &node);

inline const QString CopyEntryDataInterface = QStringLiteral("APP_VRS_Copy_EntryData");
Json CopyEntryDataBody(const QString &orgID, const Node &node, const QString &pass);

} // namespace GameWrite
