#pragma once
// The registration reports of the games page as plain values: what each menu item hands the
// report library, built from one snapshot of the session and the condition boxes. Every value
// enters SQL text through the quoting helper.

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace EnrollReports {

// What a report reads at the moment of the click.
struct Context
{
    // The user type; 34 is taken as 20 (a declaring-unit user).
    int UserFlag = 0;
    int UserPower = 0;
    QString OrgID, OrgName, StaffID, UserID, UserName, Unit, UnitDeclare, ServerYear;
    // The condition boxes: nothing when the box has no selection.
    std::optional<QString> ChosenUnit, ChosenSport, ChosenYear;
    // The selected to-do item's year and its sports, each already quoted, joined by ",".
    QString EnrollYear, ReportSportList;
    // The page's clock.
    QDate Today;
};

// The refusals a handler may show instead of printing.
extern const QString NeedUnitOrSport;
extern const QString NeedUnit;
extern const QString YearNotSet;

// One print: a message, or the calls after the report window is shown.
struct Print
{
    enum Op { Refused, List, ListPageBreak, Total, Table };
    Op op = Refused;
    QString Message;
    // Lists and count tables.
    QString OrgID, Unit, Filter, Year, Title;
    int Kind = 0;
    int Code = 0; // the list layout, or the count table's report
    QString BreakColumn;
    QString SetYear; // count tables: ReportSetEnrollYear
    int Grouping = 0;
    // Tables from a whole select.
    QString Sql, Fields, Captions, Widths, Fifth, SubTitle, PrnTitle;
};

// ---- the shared steps ----------------------------------------------------------------------------

struct Fragment
{
    QString filter, title;
};
Fragment UnitCondition(const Context &c);
Fragment SportCondition(const Context &c);
Fragment SportListCondition(const Context &c);
Fragment OwnUnitCondition(const Context &c);
// note: the count tables' title note naming the user.
Fragment ManagedSportsCondition(const Context &c, bool note);
bool HasUnitOrSport(const Context &c);
// The year box's choice when it has one, else the item's year.
QString EffectiveYear(const Context &c);
// <year>年度<OrgName><name>, the own unit after a name ending in "--".
QString ReportTitle(const Context &c, const QString &year, const QString &name);

// ---- the reports over the filter of a standard list or count table -------------------------------

enum class Check : uint8_t { None, Always, NotType22 };
enum class Cond : uint8_t {
    End,
    Unit,
    Sport,
    SportOrList,          // the sport, else the sport list
    SportElseManaged,     // the sport, else the managed sports
    SportElseManagedNote, // the same, with the title note
    Managed,
    ManagedNote,
    SportList,
    OwnUnit,
    Collector,
    BirthYearReport, // born before the effective year
    BirthYearItem,   // born before the item year
};
// Status fragments built rather than written out.
enum class Special : uint8_t {
    None,
    FirstDocsChecked, // the residence part after the residence check
    FirstDocsAlways,
    ConfirmDocsOrg,
    ConfirmDocsUnit,
    Expiry,
    Type22Split, // status for type 22, status2 for the others
    Today,
};
// Which year goes where: the item's year, or the effective one.
enum class Y : uint8_t { Item, Effective };
struct Years
{
    Y title = Y::Item, set = Y::Item, arg = Y::Item;
};

struct Row
{
    const char *handler;
    bool unitVariant;
    const char16_t *name;
    const char16_t *status;
    const char16_t *status2;
    Special special;
    std::array<Cond, 4> conds;
    Check check;
    Print::Op op;
    int kind, code, grouping;
    const char *breakColumn;
    Years years;
};

// The row of a handler, nullptr when it has none.
const Row *FindRow(const QString &handler);
// Every row, grouped by kind of list.
const Row *Rows(int *count);
// The residence check's select, and whether its answer ("Counts") adds the residence part.
QString ResidenceCheckSql(const Context &c);
bool NeedsResidenceCheck(const Row &row);
// The ID-card expiry fragment; nothing when the year is no whole number.
std::optional<QString> ExpiryFragment(const QString &reportYear);
// The message that stops the row, "" when it prints.
QString Refusal(const Row &row, const Context &c);
// residence: the check's answer for the rows that make it.
Print Build(const Row &row, const Context &c, bool residence = false);

// ---- the tables from a whole select --------------------------------------------------------------

// The national registration list and the three test result lists.
enum class TestList { NationEnroll, Fitness, Culture, FitnessCulture };
Print TestListTable(const Context &c, TestList list);
// The test lists' year: the year box's choice, else the server year.
QString TestListYear(const Context &c);

// The seven card lists and the count table of athletes that need a card.
enum class CardList { All, FirstHalf, SecondHalf, New, Again, NewFirstHalf, NewSecondHalf };
Print CardListTable(const Context &c, CardList list);
Print CardCountTable(const Context &c);

// Handlers served by the table builders: the Print for them, nothing for any other name.
std::optional<Print> BuildTableHandler(const QString &handler, const Context &c);

} // namespace EnrollReports
