#pragma once
// The game-side importers on the import frame: a game's record breaks, its entry black or white
// lists and its award scores. They ask at every failed row and never write into the workbook.

#include "SheetImportFrame.h"

#include <memory>
#include <optional>

namespace RecordBreakSheet {
enum Role { Delegation, Result, OldResult, RecordType, Names, Gender, Group, Match, Event, Stage, Date, Time };
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
// "M", "F", "X" or "" from a gender text.
QString GenderCode(const QString &text);
// "2021/5/1" -> "2021-05-01"; nullopt when a month or day part is no whole number.
std::optional<QString> NormalDate(const QString &text);
// A whole number as plain decimal text; nullopt for anything else.
std::optional<QString> DecimalText(const QString &text);
SheetImport::Verdict ReadRow(SheetImport::Row &row);

struct Game
{
    QString orgID, gameID, sportID;
};
Json Request(const SheetImport::Row &row, const Game &game, const QString &functionPass);
Json ConfirmRequest(const Game &game, const QString &scheduleID, const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const Game &game);
} // namespace RecordBreakSheet

namespace SpecialListSheet {
enum Role { Name, Unit, Gender, Sport, IdCard, EnrollId, Unit2 };
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
// The athlete condition sent with every row of the entry page's lists. noSourceGroups: the sport
// has no group with EntrySourceType >= 1; noPlainGroups: none with EntrySourceType <= 1.
QString Addon(bool noSourceGroups, bool noPlainGroups);
// Counts the sport's groups of the game (nothing without a sport id) and picks the condition.
QString ChooseAddon(TDM &dm, const QString &orgID, int gameID, const QString &sportID);
SheetImport::Verdict ReadRow(SheetImport::Row &row);

struct List
{
    int gameID = 0;
    QString sportID;
    int athleteType = -1;
    int listKind = 0;
    int listType = 0;
    QString addon; // sent only for athlete type -1
};
Json Request(const SheetImport::Row &row, const List &list, const QString &orgID, const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const List &list);
} // namespace SpecialListSheet

namespace AwardScoreSheet {
enum Role { Delegation, Sport, Score, Golden };
extern const SheetImport::CellTest Title;
extern const std::vector<SheetImport::Role> Roles;
// listType 0 the game's bonus table; any other value the participation table (a sport per row).
SheetImport::Verdict ReadRow(SheetImport::Row &row, int listType);
Json Request(const SheetImport::Row &row, const QString &orgID, const QString &gameID, int listType,
             const QString &functionPass);
SheetImportProfile Profile(TDM &dm, const QString &gameID, int listType);
} // namespace AwardScoreSheet
