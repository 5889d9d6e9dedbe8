#pragma once
// The games page's operation-log printouts as texts: today's lists by side of the system and
// the statistics over a period, built on the shared log query core.

#include <QString>
#include <optional>

namespace GameLogs {

// The session values a log printout reads at the click.
struct Session
{
    QString OrgID, OrgName, Unit, UnitDeclare;
    int UserFlag = 0;
    int UserPower = 0;
};

struct Columns
{
    QString Fields, Captions, Widths;
};

enum class ColumnSet { Basic, Address, IDCard };
Columns RecordColumns(ColumnSet set);

// Keeps a unit user (roles 20, 34, 24) to the unit's records; empty for everyone else.
QString UnitRestriction(const Session &s);
// The lists leave function 27 out by power alone, the statistics by power and role.
bool ListExcludesFunction27(int power);
bool StatisticExcludesFunction27(const Session &s, bool fourYears);

enum class LogList { Enroll, School, Games };

struct ListPrint
{
    QString Sql, Title, SubTitle, PrnTitle;
    Columns Cols;
};
// serverDate is yyyy-mm-dd.
ListPrint LogListPrint(LogList list, const Session &s, const QString &serverDate);

enum class Period { Today, Lastday, Month, Year, Lastyear, FourYears };

// The query that finds the registration year before the selected one.
QString PreviousYearSql(const QString &orgID, const QString &enrollYear);
// The period value of a statistic; nullopt when the four-year statistic's year is no whole number.
std::optional<QString> StatisticPeriod(Period period, const QString &enrollYear, const QString &serverDate,
                                       const QString &previousYear);

struct StatisticPrint
{
    QString SummarySql, Title, SubTitle, PrnTitle, DetailSql;
    Columns Summary, Detail;
    QString LinkSpec, DetailOrder, DetailTitle;
};
StatisticPrint StatisticPrintOf(Period period, const Session &s, const QString &serverDate, const QString &value);

} // namespace GameLogs
