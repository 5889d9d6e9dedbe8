// The operation-log lists and statistics as texts: clauses by role and power, periods, titles.
#include "GameLogSql.h"
#include "OperationLogSql.h"

#include <gtest/gtest.h>

using namespace GameLogs;

namespace {

// Organisation, its name and the unit are fixed; role, power and the declaring unit vary. The
// values go in by position, so their order has to match the fields of Session. Left out, declare
// is an empty string and adds no clause.
Session SessionWith(int flag, int power, const QString &declare = QString())
{
    return {QStringLiteral("O1"), QStringLiteral("市体育局"), QStringLiteral("一中"), declare, flag, power};
}

// These clauses are compared character by character, so the blanks at both ends and the double
// blank inside the second one are part of the expectation.
const QString UnitClause = QStringLiteral(" and c.UserUnit='一中' ");
// Comes after the unit clause and narrows it further to staff of one declaring unit.
const QString DeclareClause =
    QStringLiteral(" and a.StaffID in ( select distinct StaffID from Info_Staff where OrgID='O1' "
                   " and Unit='一中'  and UnitDeclare='D1' ) ");

} // namespace

TEST(GameLogLists, WorkedExampleForAnOrganisationUser)
{
    // Role 22 has no unit restriction, but at power 5 function 27 is left out of the list.
    const ListPrint p = LogListPrint(LogList::Enroll, SessionWith(22, 5), QStringLiteral("2021-03-05"));
    // The date passed in never reaches the query: the database compares ModifyTime with its own
    // current day, and the date only labels the subtitle.
    EXPECT_EQ(p.Sql, OperationLog::RecordHead() + " where datediff(day,ModifyTime,getdate())=0  " +
                         " and a.OrgID='O1' and a.Isschool in (0,1) " + " and a.funcid<>27" + " order by a.ID DESC");
    EXPECT_EQ(p.Title, QStringLiteral("市体育局dizivovived用户重要操作记录"));
    EXPECT_EQ(p.SubTitle, QStringLiteral("操作日期:2021-03-05 "));
    EXPECT_EQ(p.PrnTitle, p.Title);
    EXPECT_EQ(p.Cols.Widths, QStringLiteral("150C;110C;80C;100C;80C;120C;80C;80C;80C;200C"));
}

TEST(GameLogLists, ColumnsAndExclusionByPower)
{
    // The exclusion is no simple threshold: 5 and 98 have it, while 8, 99 and 100 do not. The
    // LocalIP column appears at 100 but not at 99.
    const struct
    {
        int power;
        bool excluded;
        const char *lastFields;
    } cases[] = {{5, true, "NewValue;Remark"},
                 {8, false, "NewValue;Remark"},
                 {98, true, "NewValue;Remark"},
                 {99, false, "NewValue;Remark"},
                 {100, false, "NewValue;LocalIP;Remark"}};
    for (const auto &c : cases) {
        const ListPrint p = LogListPrint(LogList::School, SessionWith(22, c.power), QStringLiteral("2021-03-05"));
        EXPECT_EQ(p.Sql.contains(" and a.funcid<>27"), c.excluded) << c.power;
        EXPECT_TRUE(p.Cols.Fields.endsWith(QLatin1String(c.lastFields))) << c.power;
        // In this list the IsSchool clause stands behind the exclusion, while in the enrolment
        // list the exclusion comes last.
        EXPECT_TRUE(p.Sql.endsWith(" and a.IsSchool in (2,1)  order by a.ID DESC")) << c.power;
    }
}

TEST(GameLogLists, UnitRestrictionByRoleNeverOnCompetitions)
{
    const struct
    {
        // Role 22 ignores it even when set; for role 24 it adds the second clause to the unit
        // clause.
        int flag;
        QString declare;
        QString restriction;
    } cases[] = {{22, "D1", ""},
                 {20, "", UnitClause},
                 {24, "D1", UnitClause + DeclareClause},
                 {34, "", UnitClause}};
    for (const auto &c : cases) {
        // Power 99 keeps the exclusion of function 27 out, so the restriction is the only part
        // that changes between the rounds.
        const Session s = SessionWith(c.flag, 99, c.declare);
        EXPECT_EQ(UnitRestriction(s), c.restriction) << c.flag;
        EXPECT_EQ(LogListPrint(LogList::Enroll, s, "2021-03-05").Sql,
                  OperationLog::RecordHead() + " where datediff(day,ModifyTime,getdate())=0  " +
                      " and a.OrgID='O1' and a.Isschool in (0,1) " + c.restriction + " order by a.ID DESC")
            << c.flag;
        const QString games = LogListPrint(LogList::Games, s, "2021-03-05").Sql;
        // Competition logs belong to the organisation as a whole, so the unit is not asked about
        // for any of these roles.
        EXPECT_FALSE(games.contains("UserUnit")) << c.flag;
        EXPECT_TRUE(games.endsWith(" and a.OrgID='O1'  and a.IsSchool=3   order by a.ID DESC")) << c.flag;
    }
    // The title does not use the date, so any text will do for it.
    EXPECT_EQ(LogListPrint(LogList::Games, SessionWith(22, 5), "x").Title,
              QStringLiteral("市体育局常规赛事用户重要操作记录"));
}

TEST(GameLogLists, QuotesInSessionValuesAreDoubled)
{
    // The helper takes the declaring unit only; the other two values are overwritten afterwards.
    Session s = SessionWith(20, 99, "D'1");
    s.OrgID = "O'1";
    s.Unit = "U'1";
    const QString sql = LogListPrint(LogList::Enroll, s, "2021-03-05").Sql;
    // A single quote would end the SQL literal early. Doubled, O'1 is written as 'O''1' and still
    // means the same id; the unit clauses and the preparation call follow the same rule.
    EXPECT_TRUE(sql.contains("a.OrgID='O''1'"));
    EXPECT_TRUE(sql.contains("c.UserUnit='U''1'"));
    EXPECT_TRUE(sql.contains("UnitDeclare='D''1'"));
    EXPECT_EQ(OperationLog::PreparationSql("O'1"), "exec dbo.ProcessLog_Format 'O''1' ");
}

TEST(GameLogStatistics, TodayForAnOrganisationUserHasTheTotalBlockFirst)
{
    const StatisticPrint p = StatisticPrintOf(Period::Today, SessionWith(22, 5), "2021-03-05", QString());
    // Both halves of the union take these columns from the same text, since a union needs matching
    // columns on each side.
    const QString select = " as UserUnit,a.FuncID,min(b.FuncName) as FuncName,FieldName,count(*) as Counts,"
                           "b.functypeid as type,min(d.TypeName) as TypeName ";
    // The first half counts by unit with pos 1, the second counts the whole organisation with pos
    // 0. The order by at the end applies to the union and sorts by pos first, which puts the total
    // on top. Only the first half joins the table with the unit, and isnull gives records without
    // one a label of their own.
    EXPECT_EQ(p.SummarySql,
              "select 1 as pos,isnull(c.UserUnit,'(无匹配单位)')" + select +
                  " from (tbAthlete_ProcessLog a left outer join (Info_Function b left outer join Info_Function_Type "
                  "d on b.functypeid=d.TypeID ) on a.funcid=b.funcid) " +
                  " left outer join tbAthlete_ProcessLog_info c on a.ID=c.ID  " +
                  " where   datediff(day,ModifyTime,getdate())=0  " + " and a.OrgID='O1' " +
                  " group by c.UserUnit,b.functypeid,a.FuncID,FieldName " + " union   " +
                  " select 0 as pos,' 当天总计'" + select +
                  " from tbAthlete_ProcessLog a left outer join (Info_Function b left outer join Info_Function_Type d "
                  "on b.functypeid=d.TypeID ) on a.funcid=b.funcid " +
                  " where   datediff(day,ModifyTime,getdate())=0  " + " and a.OrgID='O1' " +
                  " group by b.functypeid, a.FuncID,FieldName  " +
                  " order by pos, UserUnit,b.functypeid,a.FuncID,FieldName  ");
    // The details carry no order by; it is kept apart in DetailOrder, so conditions can still be
    // added to the end of this text.
    EXPECT_EQ(p.DetailSql, OperationLog::RecordHead() + " where datediff(day,ModifyTime,getdate())=0  " +
                               " and a.OrgID='O1' " + " and a.funcid<>27");
    EXPECT_EQ(p.Title, QStringLiteral("市体育局dizivovived用户操作统计表【当天】"));
    EXPECT_EQ(p.SubTitle, QStringLiteral("日期:2021-03-05 "));
    EXPECT_EQ(p.PrnTitle, p.Title);
    // The columns named here, UserUnit, FuncID and FieldName, are all part of the summary's
    // select.
    EXPECT_EQ(p.LinkSpec, "c.UserUnit=%UserUnit%;a.FuncID=@FuncID@;FieldName");
    EXPECT_EQ(p.DetailOrder, " order by a.ID DESC");
    EXPECT_EQ(p.DetailTitle, QStringLiteral("该类操作明细清单"));
}

TEST(GameLogStatistics, UnitUserDetailsByMember)
{
    // Role 24 with power 50: exclusion and restriction in the details, except the four years,
    // whose summary keeps the restriction.
    const Session s = SessionWith(24, 50);
    for (Period period : {Period::Today, Period::Lastday, Period::Month, Period::Year, Period::Lastyear}) {
        const StatisticPrint p = StatisticPrintOf(period, s, "2021-03-05", "2021");
        EXPECT_TRUE(p.DetailSql.endsWith(" and a.funcid<>27" + UnitClause)) << int(period);
        EXPECT_TRUE(p.SummarySql.contains(UnitClause)) << int(period);
        // A unit user gets no organisation total, so there is no second half to join.
        EXPECT_FALSE(p.SummarySql.contains(" union ")) << int(period);
    }
    const StatisticPrint four = StatisticPrintOf(Period::FourYears, s, "2021-03-05", "2018");
    // Over four years the details for role 24 end at the organisation clauses, without the
    // exclusion or the unit.
    EXPECT_TRUE(four.DetailSql.endsWith(" where EnrollYear>='2018'  and a.OrgID='O1'  and a.Isschool in (0,1) "));
    EXPECT_TRUE(four.SummarySql.contains(" and a.OrgID='O1'  and a.Isschool in (0,1) " + UnitClause));
    // Role 20 differs: the exclusion stays, but the text ends there, so the unit restriction is
    // missing here too.
    EXPECT_TRUE(StatisticPrintOf(Period::FourYears, SessionWith(20, 50), "x", "2018").DetailSql.endsWith("<>27"));
}

TEST(GameLogStatistics, ExclusionAndColumnsByPower)
{
    // The exclusion ends between power 7 and 8. At power 100 today and the four years end with
    // LocalIP, while the month and the last day end with IDCard.
    const struct
    {
        Period period;
        int power;
        bool excluded;
        const char *column;
    } cases[] = {{Period::Today, 7, true, "NewValue;Remark"},   {Period::Today, 8, false, "NewValue;Remark"},
                 {Period::Today, 100, false, "LocalIP;Remark"}, {Period::FourYears, 100, false, "LocalIP;Remark"},
                 {Period::Month, 100, false, "IDCard;Remark"},  {Period::Lastday, 100, false, "IDCard;Remark"}};
    for (const auto &c : cases) {
        const StatisticPrint p = StatisticPrintOf(c.period, SessionWith(22, c.power), "2021-03-05", "2021-03");
        EXPECT_EQ(p.DetailSql.contains("<>27"), c.excluded) << int(c.period) << " " << c.power;
        EXPECT_TRUE(p.Detail.Fields.endsWith(QLatin1String(c.column))) << int(c.period) << " " << c.power;
        // The longer record head and the IDCard column must go together; comparing the two
        // conditions fails if either turns up alone.
        EXPECT_EQ(p.DetailSql.startsWith(OperationLog::RecordHead(true)), QString(c.column).startsWith("IDCard"));
    }
}

TEST(GameLogStatistics, PeriodsAndPrintTitles)
{
    const Session s = SessionWith(22, 9);
    // The month is cut from the date, 2021-02-17 giving 2021-02; the year 2020 passed beside it
    // has no effect.
    EXPECT_EQ(*StatisticPeriod(Period::Month, "2020", "2021-02-17", ""), "2021-02");
    const StatisticPrint month = StatisticPrintOf(Period::Month, s, "2021-02-17", "2021-02");
    EXPECT_TRUE(month.PrnTitle.endsWith("-2021-02"));
    EXPECT_TRUE(month.SummarySql.contains(" where   left(ModifyTime,7)='2021-02' "));
    EXPECT_TRUE(month.SummarySql.contains("' 月度总计'"));

    // Here the year is taken as it is and the date is not read, as the "x" shows.
    EXPECT_EQ(*StatisticPeriod(Period::Year, "2021", "x", ""), "2021");
    const StatisticPrint year = StatisticPrintOf(Period::Year, s, "2021-02-17", "2021");
    EXPECT_TRUE(year.SummarySql.startsWith("select 1 as pos, isnull("));
    EXPECT_TRUE(year.SummarySql.contains(" select  0 as pos,' 年度总计'"));
    EXPECT_TRUE(year.SummarySql.contains(" where   EnrollYear='2021' "));
    EXPECT_TRUE(year.DetailSql.contains(" where EnrollYear='2021' "));
    EXPECT_TRUE(year.PrnTitle.endsWith("-2021年度"));

    // Four years counting the current one: 2021 less 3 is 2018, and the query takes everything
    // from that year on.
    EXPECT_EQ(*StatisticPeriod(Period::FourYears, "2021", "x", ""), "2018");
    const StatisticPrint four = StatisticPrintOf(Period::FourYears, s, "2021-02-17", "2018");
    EXPECT_TRUE(four.SummarySql.contains(" where   EnrollYear>='2018' "));
    EXPECT_TRUE(four.PrnTitle.endsWith("-近4年(2018)"));
    EXPECT_EQ(four.Title, QStringLiteral("市体育局运动员注册管理系统用户操作统计表【近4年】"));
    // The first year has to be calculated, so an empty or non-numeric year gives no period at all.
    EXPECT_FALSE(StatisticPeriod(Period::FourYears, "", "x", ""));
    EXPECT_FALSE(StatisticPeriod(Period::FourYears, "abc", "x", ""));

    // The previous year comes from the fourth argument and is not calculated from 2021.
    EXPECT_EQ(*StatisticPeriod(Period::Lastyear, "2021", "x", "2020"), "2020");
    EXPECT_TRUE(StatisticPrintOf(Period::Lastday, s, "2021-02-17", "").SummarySql.contains("' 当天总计'"));
    // Takes the highest enabled year below the given one, so a gap is skipped: with 2018 and 2019
    // on record, 2021 gives 2019.
    EXPECT_EQ(PreviousYearSql("O1", "2021"),
              "select top 1 OrgID,EnrollYear from Info_EnrollPara a  where a.OrgID='O1' and  a.InitFlag>0 and "
              "a.Enabled>0  and EnrollYear<'2021'  order by EnrollYear DESC ");
}
