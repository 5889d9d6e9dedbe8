#pragma once
// The school lists of the games page as texts: the coach statistic, the classified rosters, the
// dormitory attendance tables and the gun reports, each a select with its column lists and titles
// for the report library to run on the organisation's server.

#include "GameSchoolReportSql.h"

namespace SchoolReports {

// ---- coach statistic: one row per team of the school's coaches ----
Job CoachStatisticJob(const Scope &scope);

// ---- classified rosters ----
enum class RosterKey { Sport, Coach, Grade, Class, FromCounty, Training, Feed, Graduated, Quality };
// schoolAdmin: the school-administration lists (board fee and dormitory) of the six grouped rosters.
Job RosterJob(RosterKey key, const Scope &scope, bool schoolAdmin);

// ---- dormitory attendance ----
enum class AttendanceKey { DetailToday, AbnormalToday, DetailDate, AbnormalDate, Details, Abnormal, Total };
bool ReadsDateBoxes(AttendanceKey key);
bool IsPeriod(AttendanceKey key);
// What the member says when the start box is empty (empty for the today members).
QString MissingDateMessage(AttendanceKey key);
// start: the one day, or the period's first day; end: the period's last day (ignored for a day).
Job AttendanceJob(AttendanceKey key, const Scope &scope, const QString &start, const QString &end);

// ---- gun registry and purchase plans ----
enum class GunKey { Registry, PlanList, PlanTotal };
struct GunScope
{
    QString OrgID, OrgName;
    // The selected item's registration year, for the title; the session's year, for the SQL.
    QString EnrollYear, ServerYear;
    // Empty for the whole organisation.
    QString Unit;
    // The registry's leading unit column.
    bool UnitColumn = false;
};
// The unit of a gun report: a declaring unit's own, else the chosen one (comboIndex -1: none).
QString GunUnitOf(int userFlag, const QString &ownUnit, int comboIndex, const QString &comboText);
bool GunUnitColumn(int userFlag, int comboIndex);
QString GunTitle(const GunScope &scope, const QString &fixedTitle);
Job GunJob(GunKey key, const GunScope &scope);

} // namespace SchoolReports
