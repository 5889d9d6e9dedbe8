#pragma once
// The selects behind the game and organisation papers: a sport's entry lists and sheets, the
// game's entry, staff and judge counts, the gun purchase plan and the coach's head row. Every
// text value is quoted through SqlStr; the game id is a number by type.

#include <QString>
#include <optional>

namespace Paginex {

// The entry tables a paper reads: set 0 (the game's own entries) or set 8 (the results
// system's copy, prefixed "VRS_").
enum class EntrySet { Game, Vrs };

struct EntryTables
{
    QString eventAthletes, athleteInfo, eventEntries;
};
EntryTables EntryTableSet(EntrySet set);

// GameName and GameType of the game, with SportName of the sport when one is given.
QString GameTitleSql(const QString &orgID, int gameID, const QString &sportID);

// The calling user's own staff row: StaffType and Unit.
QString OwnStaffSql(const QString &orgID, const QString &staffID);

// One row per athlete and event of the sport, with the delegation, the group title
// (GroupName1), the event, the marked name (Name1), the partner mark, the entry result and
// the remark, as the page's event lists build them. unit, when set, keeps to the delegations
// that unit declares. schoolGame takes the registration number from the register.
enum class EntryOrder { ByEvent, ByDelegation };
QString EntryEventsSql(EntrySet set, const QString &orgID, int gameID, const QString &sportID,
                       const std::optional<QString> &unit, bool schoolGame, EntryOrder order);

// The sport's team staff (staff type below 18) with their type word, by delegation.
QString SportStaffSql(const QString &orgID, int gameID, const QString &sportID, const std::optional<QString> &unit);

// The sport's event names that take entries, each once, in event order.
QString SportEventNamesSql(const QString &orgID, int gameID, const QString &sportID);

// The game's sports with their entry period; endedOnly keeps those whose period has ended.
QString GameSportsSql(const QString &orgID, int gameID, bool endedOnly);

// Counts by sport and delegation: male, female and all athletes, and entries.
QString EntryCountsSql(const QString &orgID, int gameID);

// Team staff (type below 18) counted by sport, delegation and staff type.
QString StaffCountsSql(const QString &orgID, int gameID);

// Registered judges of the game counted by their register sport and unit and by post.
QString JudgeCountsSql(const QString &orgID, int gameID);

// A unit's purchase plan rows of the year; an empty unit covers every unit.
QString GunPlanSql(const QString &orgID, const QString &unit, const QString &year);

// The coach's register row with school name, power name and derived columns.
QString CoachHeadSql(const QString &orgID, const QString &staffID);

} // namespace Paginex
