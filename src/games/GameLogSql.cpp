/*
 * Builds the SQL and the headings of the operation-log printouts as plain text; it runs no query
 * itself. A table row picks the wording for a list or a period, and small clause builders are
 * joined behind a where clause that must come first, since the later pieces begin with "and". For
 * a statistic, StatisticPeriod turns the period into a value that StatisticPrintOf then puts into
 * both the SQL and the print title; the last-year case first needs the year found by
 * PreviousYearSql. Nothing is kept between calls, so the session and dates passed in decide the
 * result, together with the database clock for the day filters.
 */
#include "GameLogSql.h"

#include "OperationLogSql.h"
#include "SqlText.h"

namespace GameLogs {

namespace {

using S = QString;

bool IsUnitRole(int flag)
{
    return flag == 20 || flag == 34 || flag == 24;
}

// " and a.OrgID='<org>" followed by the closing piece's tail (the piece without its quote).
S OrgClause(const Session &s, const S &tail)
{
    // The tail must start with a blank, because it follows the value directly and further "and"
    // clauses are added behind it.
    return S(" and a.OrgID=") + SqlStr(s.OrgID) + tail;
}

struct ListRow
{
    LogList list;
    const char16_t *title;
    const char16_t *tail;
    // False leaves out UnitRestriction, so a unit user's games list covers the whole organisation.
    bool unitRestricted;
    const char16_t *sideFilter;
};

// The first row is also the fallback in LogListPrint. IsSchool value 1 is accepted by both the
// Enroll and the School list, so such a record appears in both.
const ListRow ListRows[] = {
    {LogList::Enroll, u"dizivovived用户重要操作记录", u" and a.Isschool in (0,1) ", true, u""},
    {LogList::School, u"zarivudozo用户重要操作记录", u" ", true, u" and a.IsSchool in (2,1) "},
    {LogList::Games, u"常规赛事用户重要操作记录", u" ", false, u" and a.IsSchool=3  "},
};

struct StatRow
{
    Period period;
    const char16_t *title;
    const char16_t *subTitlePrefix;
    // Carries its own SQL quotes because it is spliced into the select as a literal in the
    // UserUnit column.
    const char16_t *totalLabel;
    const char16_t *unitGrouping;
    // Same grouping without c.UserUnit, so the counts run across units.
    const char16_t *totalGrouping;
    // Asks for the ID card variant of the detail head, and for the matching columns when the
    // user's power is above 99.
    bool idCardHead;
};

const StatRow StatRows[] = {
    {Period::Today, u"dizivovived用户操作统计表【当天】", u"日期:", u"' 当天总计'",
     u" group by c.UserUnit,b.functypeid,a.FuncID,FieldName ", u" group by b.functypeid, a.FuncID,FieldName  ", false},
    {Period::Lastday, u"dizivovived用户操作统计表【昨日】", u"打印日期:", u"' 当天总计'",
     u" group by c.UserUnit,b.functypeid,a.FuncID,FieldName ", u" group by  b.functypeid,a.FuncID,FieldName  ", true},
    {Period::Month, u"dizivovived用户操作统计表【本月】", u"打印日期:", u"' 月度总计'",
     u" group by c.UserUnit,b.functypeid, a.FuncID,FieldName ", u" group by  b.functypeid,a.FuncID,FieldName  ", true},
    {Period::Year, u"dizivovived用户操作统计表【本年度】", u"打印日期:", u"' 年度总计'",
     u" group by c.UserUnit,b.functypeid, a.FuncID,FieldName ", u" group by b.functypeid, a.FuncID,FieldName  ", true},
    {Period::Lastyear, u"dizivovived用户操作统计表【上年度】", u"打印日期:", u"' 年度总计'",
     u" group by c.UserUnit,b.functypeid,a.FuncID,FieldName ", u" group by b.functypeid, a.FuncID,FieldName  ", true},
    {Period::FourYears, u"运动员注册管理系统用户操作统计表【近4年】", u"打印日期:", u"' 总计'",
     u" group by c.UserUnit,b.functypeid,a.FuncID,FieldName ", u" group by b.functypeid, a.FuncID,FieldName  ", false},
};

// A period without a row gets the first one, so Today has to stay at the top of the table.
const StatRow &RowOf(Period p)
{
    for (const StatRow &row : StatRows)
        if (row.period == p)
            return row;
    return StatRows[0];
}

// The period clause; the summary writes three blanks after "where", the detail one.
S PeriodClause(Period p, const S &value, bool summary)
{
    const S where = summary ? S(" where   ") : S(" where ");
    switch (p) {
    case Period::Today:
        // datediff counts midnights crossed, not hours: at 00:10 a record from 23:50 already gives
        // 1 and belongs to yesterday.
        return where + S("datediff(day,ModifyTime,getdate())=0  ");
    case Period::Lastday:
        return where + S("datediff(day,ModifyTime,getdate())=1  ");
    case Period::Month:
        // Compares the first seven characters, so value must have the form yyyy-mm, as
        // StatisticPeriod cuts it.
        return where + S("left(ModifyTime,7)=") + SqlStr(value) + S(" ");
    case Period::Year:
    case Period::Lastyear:
        return where + S("EnrollYear=") + SqlStr(value) + S(" ");
    case Period::FourYears:
        return where + S("EnrollYear>=") + SqlStr(value) + S(" ");
    }
    return S();
}

} // namespace

Columns RecordColumns(ColumnSet set)
{
    // Fields, captions and widths are matched by position, so a column must be added to all three
    // at the same place. Basic has ten entries; Address and IDCard have eleven and share one set
    // of widths.
    static const S captionHead = S("操作用户;操作时间;姓名;单位;项目;操作类别;修改内容;原值;新值;");
    static const S fieldHead = S("FuncUser;ModifyTime;Name;fDBDW;fCSXM;FuncName;FieldName;OldValue;NewValue;");
    static const S wideWidths = S("100C;110C;80C;100C;70C;110C;100C;70C;70C;160C;140C");
    switch (set) {
    case ColumnSet::Basic:
        return {fieldHead + S("Remark"), captionHead + S("备注"), S("150C;110C;80C;100C;80C;120C;80C;80C;80C;200C")};
    case ColumnSet::Address:
        return {fieldHead + S("LocalIP;Remark"), captionHead + S("操作地点;备注"), wideWidths};
    case ColumnSet::IDCard:
        return {fieldHead + S("IDCard;Remark"), captionHead + S("身份证号;备注"), wideWidths};
    }
    return {};
}

QString UnitRestriction(const Session &s)
{
    if (!IsUnitRole(s.UserFlag))
        return S();
    // Needs the log info table joined under alias c. Records without a matching info row have a
    // null UserUnit and drop out here.
    S text = S(" and c.UserUnit=") + SqlStr(s.Unit) + S(" ");
    // A user with a declaring unit is narrowed further, to staff registered under the same
    // organisation, unit and declaring unit.
    if (!s.UnitDeclare.isEmpty())
        text += S(" and a.StaffID in ( select distinct StaffID from Info_Staff where OrgID=") + SqlStr(s.OrgID) +
                S(" ") + S(" and Unit=") + SqlStr(s.Unit) + S(" ") + S(" and UnitDeclare=") + SqlStr(s.UnitDeclare) +
                S(" ) ");
    return text;
}

bool ListExcludesFunction27(int power)
{
    // Power 7 or 50 leaves the function out; 8, 99 and above keep it.
    return power < 99 && power != 8;
}

bool StatisticExcludesFunction27(const Session &s, bool fourYears)
{
    if (s.UserPower < 8)
        return true;
    // From power 8 up the role decides: roles 34 and 24 lose the function in the other periods but
    // keep it in the four-year statistic, while role 20 loses it in both.
    return fourYears ? s.UserFlag == 20 : IsUnitRole(s.UserFlag);
}

ListPrint LogListPrint(LogList list, const Session &s, const QString &serverDate)
{
    const ListRow *row = &ListRows[0];
    for (const ListRow &r : ListRows)
        if (r.list == list)
            row = &r;
    ListPrint p;
    p.Cols = RecordColumns(s.UserPower <= 99 ? ColumnSet::Basic : ColumnSet::Address);
    p.Title = s.OrgName + S::fromUtf16(row->title);
    // The date is only printed; the filter below uses the database's own clock.
    p.SubTitle = S("操作日期:") + serverDate + S(" ");
    p.PrnTitle = p.Title;
    p.Sql = OperationLog::RecordHead() + S(" where datediff(day,ModifyTime,getdate())=0  ") +
            OrgClause(s, S::fromUtf16(row->tail)) + (row->unitRestricted ? UnitRestriction(s) : S()) +
            (ListExcludesFunction27(s.UserPower) ? OperationLog::FunctionExclusion() : S()) +
            S::fromUtf16(row->sideFilter) + S(" order by a.ID DESC");
    return p;
}

QString PreviousYearSql(const QString &orgID, const QString &enrollYear)
{
    // Takes the nearest earlier year that is initialised and enabled, so gaps are skipped: with
    // 2021 and 2023 on file, 2024 gives 2023. The earliest year gives no row.
    return S("select top 1 OrgID,EnrollYear from Info_EnrollPara a ") + S(" where a.OrgID=") + SqlStr(orgID) +
           S(" and  a.InitFlag>0 and a.Enabled>0 ") + S(" and EnrollYear<") + SqlStr(enrollYear) + S(" ") +
           S(" order by EnrollYear DESC ");
}

std::optional<QString> StatisticPeriod(Period period, const QString &enrollYear, const QString &serverDate,
                                       const QString &previousYear)
{
    switch (period) {
    case Period::Today:
    case Period::Lastday:
        // An empty value is still a valid result, as the day clauses need none; only nullopt means
        // failure.
        return S();
    case Period::Month:
        return serverDate.left(7);
    case Period::Year:
        return enrollYear;
    case Period::Lastyear:
        return previousYear;
    case Period::FourYears: {
        bool ok = false;
        const int year = enrollYear.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // The selected year counts as one of the four: 2024 gives 2021, and the clause
        // EnrollYear>=2021 takes in 2021 to 2024.
        return S::number(year - 3);
    }
    }
    return S();
}

StatisticPrint StatisticPrintOf(Period period, const Session &s, const QString &serverDate, const QString &value)
{
    const StatRow &row = RowOf(period);
    const bool fourYears = period == Period::FourYears;
    StatisticPrint p;
    p.Summary = {S("UserUnit;TypeName;FuncName;FieldName;Counts"), S("用户单位;操作大类;操作小类;操作内容;操作数量"),
                 S("100GKC;100GKC;100GKC;100GC;100HXC")};
    // The names used here are output columns of the summary select, FuncID among them although it
    // is not a printed field; renaming one there means changing it here.
    p.LinkSpec = S("c.UserUnit=%UserUnit%;a.FuncID=@FuncID@;FieldName");
    // Kept apart from DetailSql, which ends inside its where clause and so can still take further
    // conditions.
    p.DetailOrder = S(" order by a.ID DESC");
    p.DetailTitle = S("该类操作明细清单");
    p.Detail = RecordColumns(s.UserPower <= 99 ? ColumnSet::Basic
                             : row.idCardHead  ? ColumnSet::IDCard
                                               : ColumnSet::Address);
    p.Title = s.OrgName + S::fromUtf16(row.title);
    p.SubTitle = S::fromUtf16(row.subTitlePrefix) + serverDate + S(" ");
    switch (period) {
    case Period::Today:
    case Period::Lastday:
        p.PrnTitle = p.Title;
        break;
    case Period::Month:
        p.PrnTitle = p.Title + S("-") + value;
        break;
    case Period::Year:
    case Period::Lastyear:
        p.PrnTitle = p.Title + S("-") + value + S("年度");
        break;
    case Period::FourYears:
        // The value shown is the first year of the span, not the selected one.
        p.PrnTitle = p.Title + S("-近4年(") + value + S(")");
        break;
    }

    const S tail = fourYears ? S("  and a.Isschool in (0,1) ") : S(" ");
    const S summaryPeriod = PeriodClause(period, value, true);
    // Shared by both halves of the union, whose columns must agree in number and order. The names
    // are wrapped in min() because they are not in the group by.
    const S selectTail = S(" as UserUnit,a.FuncID,min(b.FuncName) as FuncName,FieldName,count(*) as Counts,"
                           "b.functypeid as type,min(d.TypeName) as TypeName ");
    // Changes only a blank in the text; the query means the same.
    const bool yearMember = period == Period::Year;
    S sql = (yearMember ? S("select 1 as pos, isnull(") : S("select 1 as pos,isnull(")) +
            S("c.UserUnit,'(无匹配单位)')") + selectTail +
            S(" from (tbAthlete_ProcessLog a left outer join (Info_Function b left outer join Info_Function_Type d on "
              "b.functypeid=d.TypeID ) on a.funcid=b.funcid) ") +
            S(" left outer join tbAthlete_ProcessLog_info c on a.ID=c.ID  ") + summaryPeriod + OrgClause(s, tail) +
            UnitRestriction(s) + S::fromUtf16(row.unitGrouping);
    // Role 22 also gets total rows, with pos 0 so that they sort ahead of the unit rows at pos 1.
    // This half does not join alias c, so nothing in it may refer to c; UnitRestriction can be
    // left out because it is empty for this role.
    if (s.UserFlag == 22)
        sql += S(" union   ") + (yearMember ? S(" select  0 as pos,") : S(" select 0 as pos,")) +
               S::fromUtf16(row.totalLabel) + selectTail +
               S(" from tbAthlete_ProcessLog a left outer join (Info_Function b left outer join Info_Function_Type d "
                 "on b.functypeid=d.TypeID ) on a.funcid=b.funcid ") +
               summaryPeriod + OrgClause(s, tail) + S::fromUtf16(row.totalGrouping);
    p.SummarySql = sql + S(" order by pos, UserUnit,b.functypeid,a.FuncID,FieldName  ");

    // The head has to provide the aliases a and c that the clauses behind it use.
    p.DetailSql = OperationLog::RecordHead(row.idCardHead) + PeriodClause(period, value, false) + OrgClause(s, tail) +
                  (StatisticExcludesFunction27(s, fourYears) ? OperationLog::FunctionExclusion() : S()) +
                  (fourYears ? S() : UnitRestriction(s));
    return p;
}

} // namespace GameLogs
