#pragma once
// The sports-school statistics of the games page as texts: the select, the column lists and the
// titles of each report, for the report library to run on the organisation's server.

#include <QString>
#include <QStringList>
#include <optional>

namespace SchoolReports {

// What a click reads from the page and the session.
struct Scope
{
    QString OrgID;
    QString SchoolID;
    QString SchoolName;
    // The registration sports, each already quoted, comma-separated; empty for none.
    QString SportList;
    bool IncludeLeavers = false;
    // The game-result statistics word their school condition after whether the chooser is shown.
    bool ChooserShown = false;
};

// One report as handed to the library.
struct Job
{
    QString Sql, Fields, Captions, Widths, Title, SubTitle, PrnTitle;
    // Columns of the select that band the rows; they need not be shown.
    QString GroupFields;
    // The library's three numbers.
    int First = 0, Second = 1, Third = 40;
};

// The month range of the two date boxes (their texts as typed, year-month-day).
struct MonthRange
{
    QString StartBound, EndBound, SubTitle;
    // The conditions on a date column ("gameDate", "b.FeedTime"), compared by year and month.
    QString Conditions(const QString &column) const;
};
MonthRange MonthRangeOf(const QString &startText, const QString &endText);

// ---- athlete counts, one row per key ----
enum class CountKey { Team, County, Grade, Birthyear, Schoolyear, TeamCoach };
Job AthleteCountJob(CountKey key, const Scope &scope);

// ---- cross tables: one column per team of the school ----
enum class CrossKey { County, Grade, Birthyear, Schoolyear };
// At most this many teams get a column.
constexpr int MaxCrossTeams = 26;
QString TeamQuerySql(const Scope &scope);
// teams: the school's team names as the team query returned them; only the first 26 count.
Job CrossTableJob(CrossKey key, const Scope &scope, const QStringList &teams, const QStringList &columnNames);

// ---- game-result statistics ----
enum class ResultKey { School, Team, TeamCoach, County };
// The rated statistics' score table: nullopt when the school or user id could not stand in an
// identifier (only letters, digits and "_"); draw is 0 to 999.
std::optional<QString> ScoreTableName(const QString &schoolID, const QString &userID, int draw);
// The fill of a rated statistic's score table (empty for the whole-school count).
QString ResultFillSql(ResultKey key, const Scope &scope, const MonthRange &range, const QString &table);
Job ResultStatisticJob(ResultKey key, const Scope &scope, const MonthRange &range, const QString &table);
QString DropTableSql(const QString &table);

// ---- feed (transfer-up) statistics ----
enum class FeedKey { Team, FeedUnit, TeamCoach };
Job FeedStatisticJob(FeedKey key, const Scope &scope, const MonthRange &range);

} // namespace SchoolReports
