#pragma once
// What each entry printout hands the report library or the service: selects, columns and
// titles built from the session and the page as plain values. Every value enters the SQL
// through the quoting helper.

#include "Json.h"

#include <QString>

namespace EntryReports {

// The session and page values the printouts read.
struct Context
{
    QString OrgID, Unit, SchoolName, StaffID, FunctionPass;
    int UserFlag = 0;
    QString GameName;
    int GameId = 0;
    QString SportId, SportName, SportEnroll;
    int JudgeGameId = 0;
    int EntrySourceType = 0;
    int TestMode = 0;
    int NeedBibId = 0, FeeFlag = 0;
    int GameType = 0;
    bool IsSchoolGame = false;
};

// One StandardTable call and the print title set after it.
struct Table
{
    QString Sql, Fields, Captions, Widths, Title, SubTitle, PrnTitle;
};

// The chosen sport's team staff and the game's delegation staff.
Table SportStaffList(const Context &c);
Table DelegationStaffList(const Context &c);

// The judge lists: of the chosen sport (by its judge game) or of every sport of the game.
enum class JudgeList { Recommended, Approved, None, Registered, AllRecommended, AllApproved, AllNone };
Table JudgeListTable(const Context &c, JudgeList kind);

// The chosen sport's entries as spreadsheets: athletes, athletes by event (units first or
// groups first).
enum class SportExport { Athletes, EventsByUnit, EventsByGroup };
Table SportExportTable(const Context &c, SportExport kind);

// The athletes of every sport of the game.
enum class AllSportList { ByUnit, Local, NonLocal, DoubleScored, Series };
Table AllSportTable(const Context &c, AllSportList kind);

// Card making: the people of one kind, their table and the folder it and their photos go to.
enum class CardKind : int { Athletes, TeamStaff, Judges, DelegationStaff };
Table CardTable(const Context &c, CardKind kind);
// The card folder's levels under the documents folder, outermost first, each an absolute path;
// names from the game and the sport enter only as safe file names.
QStringList CardFolderLevels(const QString &documents, const QString &gameName, CardKind kind,
                             const QString &sportName);
// One text column "Infos" per person: id, "|", photo file name.
QString CardPhotoSql(const Context &c, CardKind kind);

// The body asking the service to build report type 1-5; every value a JSON string.
Json CreateReportRequest(const Context &c, int reportType);

} // namespace EntryReports
