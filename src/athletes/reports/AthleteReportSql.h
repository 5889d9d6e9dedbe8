#pragma once
// The athlete page's printouts as plain values: which report menu a user gets, the SQL, the
// field, caption and width lists and the titles each printout hands to the report library.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace AthleteReports {

enum class ReportMenu { Report, School, Training, Gun };

// The menu "报表打印" drops for the page's mode, the session and the shown athlete's type.
ReportMenu ReportMenuFor(int mode, bool isSchoolCoach, int infoType, int orgFuncType, int athleteType);

// One table for the report library: columns in field-key order.
struct TableReport
{
    QString sql, fields, captions, widths, title, subTitle, printTitle;
};

// The shown athlete as the three registration records name it.
struct AthleteHeading
{
    QString orgName, orgID, athleteID, unit, sport, name;
};

TableReport ProcessLogReport(const AthleteHeading &athlete, int userPower);
TableReport EntryRecordReport(const AthleteHeading &athlete);
TableReport ResultRecordReport(const AthleteHeading &athlete);

// ---- lists and declaration summaries -------------------------------------------------------

// "declare" above 0, else "approve" above 0.
bool InDeclarePeriod(int declare, int approve);
// Only these athlete types ask the service for the registration period.
bool ListAsksPeriod(int athleteType);
// The library's list code: 38 for a school coach (no page breaks), else 22 in the period, 24 outside.
int AthleteListCode(bool isSchoolCoach, bool inPeriod);
// " and a.fGlid in ('id1','id2' )".
QString AthleteIdFilter(const QStringList &athleteIDs);
QString DeclareSummaryFilter(bool isSchoolCoach, const QString &schoolID, const QString &orgID);
QString SchoolQueryTitle(const QString &schoolName);

// ---- one athlete's school records ----------------------------------------------------------

// An item row of the service: its result column and its name.
struct ReportItem
{
    QString field, caption;
};

// Appends ";field", ";caption" and ";<width>" per item.
void AppendItems(TableReport &report, const QList<ReportItem> &items, const QString &width);
// The width of each of n item columns sharing a total (integer division), with its letter.
QString SharedWidth(int total, int n);

// A test type's items: only type 5 is asked per sport, the others end with an empty segment.
QString TestTypeItemsPath(const QString &orgID, const QString &typeNo, const QString &schoolID, const QString &sport);
QString CoursesPath(const QString &orgID, const QString &schoolID);
// The outline items of the athlete's sport, whatever the type.
QString SportOutlineItemsPath(const QString &orgID, const QString &schoolID, const QString &sport);

// The school name and the shown athlete, shared by the five school-record reports.
struct SchoolAthlete
{
    QString orgID, schoolID, schoolName, athleteID, name, sport, className, idCard;
};

// One test type's table: the date column, then its items, titled with the type's name.
TableReport SchoolTestTable(const SchoolAthlete &athlete, int typeNo, const QString &typeName);
TableReport BodyShapeTable(const SchoolAthlete &athlete);
TableReport CultureReport(const SchoolAthlete &athlete);
TableReport GameListReport(const SchoolAthlete &athlete, int isSchoolOrg);
TableReport OutlineReport(const SchoolAthlete &athlete);
TableReport LevelReport(const SchoolAthlete &athlete);

// ---- test and outline templates and records --------------------------------------------------

// The chosen entry's type number, checked as a whole number; nullopt for none chosen or no number.
std::optional<QString> ChosenTypeNo(int comboIndex, const QStringList &typeNos);

// The blank templates: item names of the ticked visible boxes.
TableReport TestTemplate(const QString &orgID, const QString &schoolID, const QString &schoolName,
                         const QString &typeName, const QStringList &itemNames, const QString &athleteFilter);
TableReport OutlineTemplate(const QString &orgID, const QString &schoolID, const QString &schoolName,
                            const QString &sport, const std::optional<QString> &outlineType,
                            const QStringList &itemNames, const QString &athleteFilter);

TableReport TestRecord(const QString &schoolID, const QString &schoolName, const QString &sport, const QString &typeNo,
                       const QString &typeName, const QList<ReportItem> &items, const QString &athleteFilter);
// The body-shape table that follows the records of test type 2.
TableReport TestRecordBodyShape(const TableReport &records);
// typeNo and typeName are both set or both empty (no outline type chosen).
TableReport OutlineRecord(const QString &schoolID, const QString &schoolName, const QString &sport,
                          const std::optional<std::pair<QString, QString>> &type, const QList<ReportItem> &items,
                          const QString &athleteFilter);

} // namespace AthleteReports
