// The selects behind the game and organisation papers, against their exact texts.
#include "GamePaperSelects.h"

#include <gtest/gtest.h>

using namespace Paginex;

namespace {

// Compares the SQL texts built for the game and organisation papers with literal expected texts,
// without any database. The short selects are compared whole, so even a doubled space counts; the
// long ones are checked by the pieces that matter. The organisation and sport used throughout both
// contain a single quote, so an expected text only matches when the builder doubles it. Optional
// arguments are tried both given and left out, to show which condition or column each one
// controls.
const QString Org = QStringLiteral("O'1");
const QString Sport = QStringLiteral("S'W");

} // namespace

TEST(GamePaperSelects, SmallSelectsWordForWord)
{
    EXPECT_EQ(GameTitleSql(Org, 1001, Sport),
              QStringLiteral("select a.GameName,a.GameType,b.SportName from Info_Games a left outer join "
                             "Info_Game_Sports b on a.OrgID=b.OrgID and a.GameID=b.GameID and b.SportID='S''W' where "
                             "a.OrgID='O''1' and a.GameID=1001 "));
    // With no sport the join to the sports table goes away, but SportName stays in the result as a
    // constant empty column, so the reader of the row finds the same three columns. The negative
    // id shows that the game id is written as a plain signed number, without quotes.
    EXPECT_EQ(GameTitleSql(Org, -3, QString()),
              QStringLiteral("select a.GameName,a.GameType,'' as SportName from Info_Games a where a.OrgID='O''1' and "
                             "a.GameID=-3 "));
    EXPECT_EQ(OwnStaffSql(Org, QStringLiteral("D'22")),
              QStringLiteral("select StaffType,Unit from Info_Staff where OrgID='O''1' and StaffID='D''22'"));
    // Grouping by name folds events that share a name, for instance across age groups, into one
    // row. The smallest EventID of each name then gives the order, since EventID itself is not a
    // grouped column.
    EXPECT_EQ(SportEventNamesSql(Org, 7, Sport),
              QStringLiteral("select a.EventName,min(a.EventID) as FirstEventID from Info_Game_Sport_Events a where "
                             "a.OrgID='O''1' and a.GameID=7  and a.SportID='S''W' and a.OnlyResultFlag=0 group by "
                             "a.EventName order by FirstEventID"));
    EXPECT_EQ(GameSportsSql(Org, 7, false),
              QStringLiteral("select SportID,SportName,showorder,EntryStartDate,EntryEndDate from Info_Game_Sports "
                             "where OrgID='O''1' and GameID=7  order by showorder,SportID"));
    // The flag adds the condition for sports whose entry period is over. Style 120 cut to ten
    // characters gives yyyy-mm-dd, so comparing the texts also compares the dates. A sport ending
    // today is not yet included, and one with a null or empty end date is left out by the isnull
    // test.
    EXPECT_EQ(GameSportsSql(Org, 7, true),
              QStringLiteral("select SportID,SportName,showorder,EntryStartDate,EntryEndDate from Info_Game_Sports "
                             "where OrgID='O''1' and GameID=7  and isnull(EntryEndDate,'')<>'' and "
                             "EntryEndDate<convert(varchar(10),getdate(),120)  order by showorder,SportID"));
    EXPECT_EQ(GunPlanSql(Org, QStringLiteral("一'中"), QStringLiteral("2026")),
              QStringLiteral("select EnrollYear,UnitName,PlanType,Madein,GunType,Brand,Model,Price,Counts,Producer,"
                             "Status,GunUnit,PlanID,Total,Remark  from Info_Gun_BuyPlan a  where a.orgid='O''1' and "
                             "EnrollYear='2026'  and a.UnitName='一''中'  order by UnitName,PlanType,PlanID"));
    // A null unit drops the UnitName condition altogether instead of comparing with an empty name,
    // so the plans of every unit in that year are selected. The year is quoted like any other
    // text.
    EXPECT_EQ(GunPlanSql(Org, QString(), QStringLiteral("20'26")),
              QStringLiteral("select EnrollYear,UnitName,PlanType,Madein,GunType,Brand,Model,Price,Counts,Producer,"
                             "Status,GunUnit,PlanID,Total,Remark  from Info_Gun_BuyPlan a  where a.orgid='O''1' and "
                             "EnrollYear='20''26'  order by UnitName,PlanType,PlanID"));
    EXPECT_EQ(
        CoachHeadSql(Org, QStringLiteral("D'23")),
        QStringLiteral("select a.*,b.SchoolName,c.PowerName,left(a.birthday,7) as birthMonth,"
                       "left(a.GraduateTime,4) as graduateYear,left(a.TeacherAge,7) as masterYear ,case when "
                       "a.Status<2 then '未提交' when a.Status=2 then '待审核' when a.Status=3 then '审核否决' when "
                       "a.Status=4 then '正常用户' end as StatusStr  from  (Info_Staff a left outer join "
                       "School..Info_School b on a.OrgSchoolID=b.SchoolID )  left outer join Info_Staff_Power c "
                       "on a.StaffType=c.StaffType and a.OrgUserpower=c.PowerID  where a.OrgID='O''1' and "
                       "a.StaffID='D''23' "));
}

// The entry selects read the set's three tables, never the test tables, and build the columns as
// the page's event lists do.
TEST(GamePaperSelects, EntryEventsReadTheSetsTablesWithTheListsColumns)
{
    struct Case
    {
        EntrySet set;
        const char *prefix;
    };
    // The two sets differ in their table prefix only: the same join starts at
    // Entry_Game_Event_Athletes for one and at VRS_Entry_Game_Event_Athletes for the other. All
    // later checks therefore run on both.
    for (const Case &c : {Case{EntrySet::Game, ""}, Case{EntrySet::Vrs, "VRS_"}}) {
        const QString p = QString::fromLatin1(c.prefix);
        // No delegation filter, the ordinary enrolment column and the order by event: the plain
        // form of the select, which the pieces below describe.
        const QString sql = EntryEventsSql(c.set, Org, 1001, Sport, std::nullopt, false, EntryOrder::ByEvent);
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(sql.contains(QStringLiteral(" from ((((((") + p +
                                 QStringLiteral("Entry_Game_Event_Athletes a  left outer join ") + p +
                                 QStringLiteral("Entry_Game_AthleteInfo b on ")));
        EXPECT_TRUE(
            sql.contains(QStringLiteral(" left outer join ") + p + QStringLiteral("Entry_Game_Event_Entries c on")));
        EXPECT_FALSE(sql.contains(QStringLiteral("_Test"), Qt::CaseInsensitive));
        // Works in both directions: the VRS select must name its prefixed tables, and the Game
        // select must not contain the prefix anywhere.
        EXPECT_EQ(sql.contains(QStringLiteral("VRS_")), c.set == EntrySet::Vrs);
        // Each piece is a run of the select that yields one printed value: the marks after a name,
        // the group caption, the partner marks, the titled result, the goalkeeper remark and the
        // final order. They are checked separately so that a failure names the piece, while the
        // trace shows the whole select.
        for (const char *piece :
             {" b.Name+case when b.IsFirstClass=1 then '☆' when b.IsFirstClass=2 then '★' when b.IsFirstClass=3 then "
              "'◎' else '' end+case  when b.IsNonLocal=1 then '*' else '' end+case  when b.IsNonQuota=2 then '※' when "
              "b.IsNonQuota=6 then '□' when b.IsFetchin<>0 then 'Θ'  else '' end+case when h.ScoreType=2 then '#' when "
              "h.ScoreType=5 then '&'  when h.ScoreType=7 then '&' else '' end  as Name1,",
              " f.GroupName,f.gender,case  when f.gender='M' then '男子'+f.GroupName when f.gender='F' then "
              "'女子'+f.GroupName  else '混合'+f.GroupName end as GroupName1, ",
              "+rtrim(case  when a.IsReserved<>0 then '(R)' else ' ' end) +rtrim(case  when a.IsTeamMember<>0 then "
              "'(T)' else ' ' end  ) as partner,",
              "+case when c.Result5<>'' then '~^~'+c.ResultTitle5+c.Result5 else '' end as Result, ",
              "b.IsGoalKeeper=0 then ' ' else '(守门员)' end as Remark ", "b.EnrollID,",
              " where a.OrgID='O''1'  and a.GameID=1001 and a.SportID='S''W'  and d.OnlyResultFlag=0  order by "
              "f.GroupShowOrder,a.GroupID,a.EventID,e.ShowOrder,a.DelegationID,a.EntryID,a.EntryNo  "})
            EXPECT_TRUE(sql.contains(QString::fromUtf8(piece))) << piece;
    }
    const QString sheet =
        EntryEventsSql(EntrySet::Game, Org, 5, Sport, QStringLiteral("一'中"), true, EntryOrder::ByDelegation);
    EXPECT_TRUE(sheet.contains(QStringLiteral("h.fZJZCH as EnrollID,")));
    // Matching the end fixes the place of the delegation filter, after the other conditions and
    // before the order. Here the delegation leads the order and the group follows, which keeps the
    // rows of one delegation together.
    EXPECT_TRUE(sheet.endsWith(
        QStringLiteral(" and d.OnlyResultFlag=0  and e.DelegationEnroll='一''中'  order by e.ShowOrder,a.DelegationID,"
                       "f.GroupShowOrder,a.GroupID,b.Name,a.AthleteID,a.EventID ")))
        << sheet.toStdString();
}

TEST(GamePaperSelects, StaffAndCountSelects)
{
    const QString staff = SportStaffSql(Org, 1001, Sport, QStringLiteral("一'中"));
    EXPECT_TRUE(staff.startsWith(QStringLiteral("select a.DelegationID,e.DelegationName,e.ShowOrder,a.StaffType,"
                                                "a.Name,a.telephone ,case when StaffType=1 then '领队'")));
    EXPECT_TRUE(staff.endsWith(
        QStringLiteral(" where a.OrgID='O''1' and a.GameID=1001  and a.StaffType<18 and a.SportID='S''W'  and "
                       "e.DelegationEnroll='一''中'  order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name")))
        << staff.toStdString();
    // Without a unit the column must not appear at all, since a comparison with an empty name
    // would select no ordinary delegation.
    EXPECT_FALSE(SportStaffSql(Org, 1, Sport, std::nullopt).contains(QStringLiteral("DelegationEnroll")));

    // The counts use distinct athletes, so someone entered in three events adds three entries but
    // one athlete. Gender is accepted as the letter in either case or as the Chinese word.
    const QString entries = EntryCountsSql(Org, 1001);
    for (const char *piece :
         {"count(distinct case when upper(a.Gender)='F' or upper(a.Gender)='女' then a.AthleteID else null end) as "
          "FemaleCount",
          "count(distinct a.AthleteID) as AthleteCount",
          "from Entry_Game_Event_Athletes where OrgID='O''1' and "
          "GameID=1001  group by OrgID,GameID,SportID,AthleteID) c",
          "from (Entry_Game_AthleteInfo a ",
          " where a.OrgID='O''1' and a.GameID=1001  group by a.SportID,a.DelegationID"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(piece))) << piece << "\n" << entries.toStdString();

    EXPECT_TRUE(StaffCountsSql(Org, 9).contains(
        QStringLiteral(" where a.OrgID='O''1' and a.GameID=9  and a.StaffType<18 group by a.SportID,a.DelegationID,"
                       "a.StaffType ")));
    // A judge's row counts when either of its two type columns holds 27 or the first holds one of
    // the listed types. The joined staff row must itself have type 27.
    EXPECT_TRUE(JudgeCountsSql(Org, 9).contains(
        QStringLiteral(" where a.OrgID='O''1' and a.GameID=9  and b.StaffType=27 and ( a.StaffType in "
                       "(18,19,20,21,22,23,24,25,26,28,29) or a.StaffType=27 or a.StaffType1=27 ) group by "
                       "b.Sport,b.Unit,a.StaffType,a.StaffType1 ")));
}
