#pragma once
// The athlete's sub-records without widgets: list SQL and paths, list rows, request bodies,
// the score paste run shared by the four score pages, the record deletes, the medical section
// check, drop routing and the pasted imports' bodies. The pages read their widgets and call these.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace SubRecords {

// ==== score pages: lists =======================================================================

QString CultureListSql(const QString &athleteID, const QString &schoolID);
// The fields asked with the culture list: the four keys, then each course's column.
QString CultureListFields(const QStringList &courseFieldNames);
QString GamesCultureListSql(const QString &orgID, const QString &athleteID);
extern const QString GamesCultureListFields;
// The games whose culture tests the annual-games page offers: one game, or those of the last
// year on; nullopt for a server date that gives no year.
std::optional<QString> CultureGamesSql(const QString &orgID, int gameID, const QString &serverDate, int userPower);

struct ListRow
{
    QString text, detail, button;
    Json data = Json::object();
};

// Courses by index: the 1st, 3rd ... with a score go to the text, the 2nd, 4th ... to the detail.
ListRow CultureListRow(const Json &row, const QStringList &courseNames, const QStringList &courseFieldNames);
ListRow GamesCultureListRow(const Json &row);
// typeName + "\t" + sport + "\t" + date (+ "\t" + score + "\t" + evaluation for outlines), or the title.
ListRow TestListRow(const Json &row);
ListRow OutlineListRow(const Json &row);
// A number in its shortest decimal form (90, 85.5); text that is no number reads as 0.
QString ShortDecimal(const QString &text);

QString TestListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                     const std::optional<QString> &typeNo);
QString TestItemsPath(const QString &orgID, const QString &typeNo, const QString &schoolID, const QString &sport);
QString OutlineListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                        const std::optional<QString> &typeNo);
QString OutlineItemsPath(const QString &orgID, const QString &schoolID, const QString &sport,
                         const std::optional<QString> &typeNo);
QString OutlineTypesPath(const QString &orgID, const QString &schoolID, const QString &sport);

// ==== score pages: title lines and the paste run ===============================================

// "【姓名" + "\t" + caption for each caption + ending ("】", or "\t综合评分\t评价】" for outlines).
QString ScoreTitleLine(const QStringList &captions, bool outline = false);
// Puts the title as line 1 (replacing it or into an empty memo); with blankSecondLine a memo left
// with only that line gets a second line of one blank.
QStringList WithScoreTitle(QStringList lines, const QString &title, bool blankSecondLine);
// "【" or "姓名" anywhere: a title line.
bool IsScoreTitle(const QString &line);
// The captions of a title line; slashToken turns "/" into "~^~" (the physical tests).
QStringList ScoreTitleCaptions(const QString &line, bool slashToken);
// A data line cut into cells: tabs and runs of blanks separate them, nothing else changes.
QStringList ScoreRowCells(const QString &line);

struct ScoreRun
{
    bool SlashToken = false;
    // After the title was read, before the first data line.
    std::function<void()> AfterTitle;
    // Before the line at position n (the title is line 0).
    std::function<void(int n)> BeforeLine;
    // Sends one line; true when the service took it.
    std::function<bool(const QString &athleteID, const QString &course, const QString &result)> Send;
    // After a failure: true stops the run.
    std::function<bool(int n, const QString &raw)> AskStop;
    // After each sent line that did not stop the run; false ends the run (the page was closed).
    std::function<bool()> AfterLine;
};

enum class ScoreRunEnd { NoTitle, Stopped, Done };

// Line 1 must be a title; the others are sent one by one, title lines and blank lines skipped.
ScoreRunEnd RunScorePaste(const QStringList &lines, const ScoreRun &run);

// ==== score pages: requests ====================================================================

struct ScoreLine
{
    QString athleteID, course, result;
};

Json CultureCourseRequest(const QString &orgID, const ScoreLine &line, const std::optional<QString> &sport,
                          const QString &year, const QString &term, const QString &functionPass,
                          const QString &schoolID);
Json GamesCultureRequest(const QString &orgID, const ScoreLine &line, const std::optional<QString> &sport,
                         const std::optional<QString> &unit, const QString &gameID, const QString &functionPass,
                         const QString &schoolID);
// functype "1" for physical tests, "2" for outline exams.
Json TestRequest(const QString &funcType, const QString &orgID, const ScoreLine &line, const QString &sport,
                 const QString &testDate, const QString &typeNo, const QString &functionPass,
                 const QString &schoolID);
Json EntranceScoreRequest(const QString &orgID, const QString &athleteID, const QString &value,
                          const QString &functionPass);
// A date edit holding nothing or only its mask.
bool IsEmptyDate(const QString &text);

// The games culture title: the ticked subjects in their fixed order.
QStringList GamesCultureCaptions(const std::array<bool, 6> &ticked);

// ==== level, resume, family, medical ===========================================================

QString RecordListPath(const QString &orgID, const QString &schoolID, const QString &athleteID);
// The level, resume and family rows: title, details, the list's keys as item data, "删除".
ListRow RecordListRow(const Json &row, const QStringList &keys);
extern const QStringList LevelRowKeys, ResumeRowKeys, FamilyRowKeys;

// Ordered pairs of request key and value; values sent as JSON strings.
Json OrderedBody(const QList<std::pair<const char *, QString>> &pairs);

ListRow MedicalListRow(const Json &row);
// The path of a new record (slot 0) or a section save.
QString MedicalSavePath(const QString &orgID, const QString &staffID, const QString &functionPass,
                        const QString &athleteID, const QString &date, int slot);
// The list of one athlete's records, from a year on when given; nullopt for a year that is no number.
std::optional<QString> MedicalListPath(const QString &orgID, const QString &schoolID, const QString &athleteID,
                                       const std::optional<QString> &fromYear = std::nullopt);
// The characters of a text that code page 936 cannot hold, each once, in order.
QString Cp936Missing(const QString &text);
// Medical rights: deleting (and the delete menu), adding and saving in view-only mode.
bool MayDeleteMedical(int userFlag, int userPower, int accessMode);
bool MayPopMedicalDelete(int userFlag, int userPower);
bool MayEditMedical(int userFlag, int userPower, int accessMode);

// ==== the record deletes of these lists ========================================================

struct DeleteCommand
{
    QString confirmation;
    QString sql;     // run through the service, or
    QString getPath; // APP_School_Athlete_DeleteLevel's path
};

// Tags 1, 2, 4, 5, 6, 7, 8, 9 with the selected row's data; nullopt for another tag or a row
// whose number keys are no numbers.
std::optional<DeleteCommand> SubRecordDelete(int tag, const Json &row, const QString &orgID, const QString &staffID,
                                             const QString &functionPass, const QString &athleteID);
QString DeleteConfirmation(const QString &firstSentence);

// ==== drops ====================================================================================

// 1 spreadsheet, 2 picture, 0 other, by the upper-case extension.
int DropFileKindOf(const QString &path);
enum class SheetImporter { None, CardNumbers, NationalRegistration, BoneAgeResults, AthleteRoster };
// The importer for a spreadsheet dropped on the import tab, by words of the whole path.
SheetImporter SheetImporterFor(const QString &path);
// The team panel's target takes only training rosters.
bool IsTrainingRoster(const QString &path);
// A refused picture keeps its folder and gets the reason as one safe name part.
QString RefusedPictureName(const QString &path, const QString &message);

// ==== pasted imports ===========================================================================

struct AthleteImportInput
{
    QString orgID;
    int athleteType = 0;
    std::optional<QString> unit;  // cmbUnit's selected item
    std::optional<QString> sport; // cmbSport's selected item
    bool sportColumn = false;     // chkSport ticked
    bool athleteFlagShown = false;
    std::optional<QString> athleteFlag; // cmbAthleteFlag's selected item
};

Json AthleteImportRequest(const AthleteImportInput &in, const QStringList &titles, const QStringList &cells);
Json NationalNumberRequest(const QString &orgID, const QStringList &titles, const QStringList &cells,
                           const QString &functionPass);

} // namespace SubRecords
