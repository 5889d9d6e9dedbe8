// The athlete page's report builders against the texts the printouts must send: menus, SQL,
// column lists, titles and URL parts.
#include "reports/AthleteReportSql.h"

#include <gtest/gtest.h>

using namespace AthleteReports;

namespace {

// One piece of a game result statement. Pieces marked withCard belong to the union half, which is
// present only when the athlete has an ID card number; the rest appear in both forms. GameSql
// joins them in array order, so the position of a row in its table is part of the expected text.
struct GameRow
{
    bool withCard;
    const char *text;
};

// The service's texts, placeholders as written there.
const char *const LogSql =
    "select a.*,c.fxm as Name,c.fDBDW,c.fCSXM,b.funcname , case when a.UserID<>a.UserName then "
    "a.UserID+'('+a.UserName+')' else a.UserID end as FuncUser  from (tbAthlete_ProcessLog a left outer join "
    "Info_Function b on a.funcid=b.funcid ) left outer join tbAthlete_Info c on a.fGlid=c.fGlid  where "
    "a.fGLID='<athlete id>'<function filter> order by a.ModifyTime DESC,id DESC";
// Compared character for character, so the double blanks and the two trailing blanks count.
// GameDate is the first ten characters of SavedTime, which is why its column is captioned as the
// entry date and not as the date of the game. Both 1 and -1 count as set for the reserve and team
// marks, so either value adds (R) or (T) to the event name.
const char *const EntrySql =
    "select g.EnrollYear,g.gameName,a.SportEnroll,left(a.SavedTime,10) as "
    "GameDate,a.AthleteID,b.EnrollID,b.Name,e.DelegationName,b.Bone,b.SchoolGrade,  d.eventName+rtrim(case "
    "a.IsReserved when 1 then '(R)' when -1 then '(R)' else ' ' end) +rtrim(case a.IsTeamMember when 1 then '(T)' when "
    "-1 then '(T)' else ' ' end  ) as eventname1, f.GroupName,f.gender,case f.gender when 'M'then '男子'+f.GroupName "
    "when 'F' then '女子'+f.GroupName  else '男女混合'+f.GroupName end as GroupName1,  "
    "b.Height,b.Weight,b.IsNonLocal,b.IsFirstClass,d.eventName,d.EventTypeNo,a.IsReserved,a.IsTeamMember,  "
    "rtrim(Isnull(b.ShirtNo,' ')) + rtrim(Isnull( b.Position,' '))+rtrim(Isnull( b.LeftRight,' "
    "'))+rtrim(Isnull(b.HandleType,' ') ) +case rtrim(Isnull(b.HitNo,' ')) when '' then ' ' else '击球顺序:'+b.HitNo "
    "end+case b.IsGoalKeeper when 0 then ' ' else '(守门员)' end as Remark  from ((((Entry_Game_Event_Athletes a  left "
    "outer join Entry_Game_AthleteInfo b on a.OrgID=b.OrgID and a.GameID=b.GameID and a.SportID=b.SportID  and "
    "a.AthleteID=b.AthleteID )   left outer join Info_Game_Sport_Events d on a.OrgID=d.OrgID and a.GameID=d.GameID and "
    "a.SportID=d.SportID and a.EventID=d.EventID )  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and "
    "a.GameID=e.GameID and a.DelegationID=e.DelegationID )   left outer join Info_Game_Sport_Groups f on "
    "a.OrgID=f.OrgID and a.GameID=f.GameID and a.SportID=f.SportID and a.GroupID=f.GroupID )   left outer join "
    "Info_Games g on a.OrgID=g.OrgID and a.GameID=g.GameID   where a.OrgID='<org id>'  and a.AthleteID='<athlete id>' "
    "order by g.EnrollYear DESC,a.GameID,a.EventID  ";
// The athlete is matched through f.RegistrationID. Because this condition sits in the where
// clause, a ranking row with no athlete row joined to it drops out, although that join is an outer
// one. Medal types 1, 2 and 3 become the words for gold, silver and bronze, and other values
// become a blank.
const char *const ResultSql =
    "  select type=0,a.Result,g.EnrollYear,g.GameName,'名次分' as TypeName,c.groupID as groupID,a.SportID as "
    "M_EventID,d.Sportname as M_EventName,b.Shortname as DelegationName,a.GameDate,a.EventID as "
    "EventID,e.EventName,a.Arrange_No,a.Place,a.Score,0 as AgreementScore,0 as RecordScore,a.RecordType,a.RankNo, "
    "MedalType=case when a.MedalType=1 then '金牌' when a.MedalType=2 then '银牌' when a.MedalType=3 then '铜牌' else "
    "' ' end,a.Medals,0 as MedalsAdd,c.GroupName  ,Gender=case when upper(c.Gender)='M' then '男子' when "
    "upper(c.gender)='F' then '女子' when upper(c.Gender)='X' then  '混合' else ' ' end  from (((((IRS_Result_RankList "
    "a left outer join Info_Game_Sports d on a.OrgID=d.OrgID and a.GameID=d.GameID and a.SportID=d.SportID)  left "
    "outer join Info_Game_Sport_Groups c on a.OrgID=c.OrgID and a.GameID=c.GameID and a.SportID=c.SportID and "
    "a.GroupID=c.GroupID)  left outer join Info_Game_Sport_Events e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
    "a.SportID=e.SportID and a.EventID=e.EventID )  left outer join IRS_Result_RankList_Athlete f on a.OrgID=f.OrgID "
    "and a.GameID=f.GameID and a.SportID=f.SportID and a.EventID=f.EventID and a.Arrange_No=f.Arrange_No and "
    "a.RankNo=f.RankNo ) left outer join Info_Game_Delegations b on a.OrgID=b.OrgID and a.GameID=b.GameID and "
    "a.DelegationID=b.DelegationID )  Left Outer join Info_Games g on a.OrgID=g.OrgID and a.GameID=g.GameID  where "
    "a.OrgID='<org id>'  and f.RegistrationID='<athlete id>'  order by g.EnrollYear DESC,g.GameID DESC,GroupID,EventID "
    ",GameDate,Place";
// Shared by the test and the outline template. The fGL column falls back in steps: the stored
// value, then four characters from IDCardNo in square brackets, then four from fsfz in round
// brackets, then empty text. The cut right(left(x,10),4) takes characters 7 to 10, so a number
// starting 3201002005 yields 2005. The constant empty Result column gives the template its blank
// cells to write in.
const char *const TemplateSql =
    "select OrgID,fGlid,fCSXM,fXb,fXM,case when isnull(fGL,'')<>'' then fGL when isnull(IDCardNo,'')<>'' then "
    "'['+right(left(IDCardNo,10),4)+']' when isnull(fsfz,'')<>'' then '('+right(left(fsfz,10),4)+')' else '' end as "
    "fGL,'' as Result from tbAthlete_info a where OrgID='<org id>' and SchoolID='<school id>'<athlete filter> order by "
    "fCSXM,fXM";
// The type number stands in the statement without quotes, so it has to be plain digits;
// TemplatesAndRecords checks that ChosenTypeNo yields nothing else. The athlete filter brings its
// own leading blank, hence no blank before its marker.
const char *const TestRecordSql = "select b.*,a.fXM from school..Result_Test  b  left outer join tbAthlete_info a on "
                                  "b.schoolid=a.SchoolID and b.AthleteID=a.fGlid  where b.SchoolID='<school id>'  and "
                                  "b.TypeNo=<test type number><athlete filter> order by a.fXM,testdate DESC";
// Here a blank precedes the athlete filter, which starts with a blank itself, so the finished text
// has two in a row. The statement also ends in a blank. The type condition is a separate marker
// because its text differs between a chosen type and none.
const char *const OutlineRecordSql = "select b.*,a.fXM from school..Result_Outline  b  left outer join tbAthlete_info "
                                     "a on b.schoolid=a.SchoolID and b.AthleteID=a.fGlid  where b.SchoolID='<school "
                                     "id>' <athlete filter><type condition> order by a.fXM,testdate DESC ";
// Texts for kind 0. The first half reads the school's own Result_Game; the union half adds rows of
// type 1 and 2 found by ID card number under a different athlete id. Both selects list 15 columns
// in the same order, as a union requires, and the single order by comes last to sort the combined
// rows. It is not marked withCard because it closes the short form too.
const GameRow GameRows0[] = {
    {false,
     "select 0 as Type,athleteID,a.id as ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
     "EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,e.TeamName as SportName,c.Name as masterName from ( "
     "school..Result_Game a left outer join school..Info_Team e on a.schoolid=e.schoolID and a.TeamID=e.TeamID ) "},
    {false, " left outer join ( school..result_game_master b left outer join Info_Staff c on b.schoolid=c.Orgschoolid "
            "and b.masterid=c.Staffid and c.StaffType=23 ) on a.id=b.id and a.schoolid=b.schoolid "},
    {false, " where a.SchoolID='<school id>'"},
    {false, " and a.AthleteID='<athlete id>' "},
    {true, " union "},
    {true, "select Type,athleteID,a.ResultID,case when Type=0 then gameClass else gameClass+'*' end  as "
           "gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
           "EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName  from  "
           "IRS_GameResult_Athlete a "},
    {true, " left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID "},
    {true, " where a.OrgID='<org id>' "},
    {true, " and a.IDCardNo='<id card>' and Type in (1,2) "},
    {true, " and a.AthleteID<>'<athlete id>' "},
    {false, " order by gameDate DESC, ResultID DESC"},
};
// Texts for kind 1, where both halves read IRS_GameResult_Athlete. The first takes types 0 and 1
// by school and athlete id, the second only type 2 by ID card number, again leaving out the
// athlete's own id. Sorting is by ResultID alone, unlike kind 0, which sorts by game date first.
const GameRow GameRows1[] = {
    {false, "select Type,athleteID,a.ResultID,case when Type=0 then gameClass else gameClass+'*' end  "
            "gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
            "EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName from  "
            "IRS_GameResult_Athlete a"},
    {false, " left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID "},
    {false, " where a.OrgID='<org id>' "},
    {false, " and a.SchoolID='<school id>'"},
    {false, " and a.AthleteID='<athlete id>' and Type in (0,1) "},
    {true, " union "},
    {true, "select Type,athleteID,a.ResultID,case when Type=0 then gameClass else gameClass+'*' end  "
           "gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as "
           "EventName,gameResult,gameRank,RecordType,Ismain,a.SchoolID,SportName,b.Name as masterName  from  "
           "IRS_GameResult_Athlete a "},
    {true, " left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and a.ResultID=b.ResultID "},
    {true, " where a.OrgID='<org id>' "},
    {true, " and a.IDCardNo='<id card>' and Type=2 "},
    {true, " and a.AthleteID<>'<athlete id>' "},
    {false, " order by ResultID DESC"},
};

// Replaces every occurrence of each marker, one pair after another in list order. A marker that
// isn't listed stays in the text, which lets ProcessLogByUserPower fill the id once and the
// function filter later. Since later pairs also search the values already put in, a value must not
// contain a marker that comes after it.
QString Fill(const char *text, std::initializer_list<std::pair<const char *, QString>> values)
{
    QString s = QString::fromUtf8(text);
    for (const auto &[key, value] : values)
        s.replace(QString::fromLatin1(key), value);
    return s;
}

// Builds the expected statement for one kind. The array is taken by reference so that its length
// is deduced and the two tables may differ in size: kind 0 joins 11 pieces with a card and 5
// without, kind 1 joins 12 and 6.
template <size_t N> QString GameSql(const GameRow (&rows)[N], bool withCard)
{
    QString sql;
    for (const GameRow &row : rows)
        if (withCard || !row.withCard)
            sql += QString::fromUtf8(row.text);
    // These values must agree with those in SchoolSwimmer and with the card number 3201 used in
    // GameResultVariants. Without the card the text holds no card marker, so that pair simply
    // finds nothing to replace.
    return Fill(sql.toUtf8().constData(),
                {{"<org id>", "O1"}, {"<school id>", "X1"}, {"<athlete id>", "A7"}, {"<id card>", "3201"}});
}

// Heading data for the organisation's reports. The unit can be swapped because it appears in both
// the subtitle and the print title; a null string gives the case without a unit.
AthleteHeading Swimmer(const QString &unit = QStringLiteral("一中"))
{
    return {QStringLiteral("演示市体育局"), QStringLiteral("O1"),    QStringLiteral("A7"), unit,
            QStringLiteral("游泳"),         QStringLiteral("周小军")};
}

// Data for the school's own tables. The card number is null by default, which makes GameListReport
// leave out the union half; tests that want it pass a number.
SchoolAthlete SchoolSwimmer(const QString &idCard = QString())
{
    return {QStringLiteral("O1"),     QStringLiteral("X1"),   QStringLiteral("体校"),      QStringLiteral("A7"),
            QStringLiteral("周小军"), QStringLiteral("游泳"), QStringLiteral("初二(1)班"), idCard};
}

} // namespace

// Each row gives one set of inputs and the menu it must lead to. Several rows differ in a single
// input to show what decides: with 1, true, 1, 0 the athlete type 12 gives School and 11 gives
// Report, and with 1, false, 5, 0 the same change turns School into Gun.
TEST(AthleteReportSqlTest, MenuChoice)
{
    const struct
    {
        int mode;
        bool schoolCoach;
        int infoType, orgFuncType, athleteType;
        ReportMenu menu;
    } cases[] = {
        {2, false, 6, 6, 12, ReportMenu::Report},   {4, true, 5, 0, 12, ReportMenu::Report},
        {1, false, 1, 6, 12, ReportMenu::Report},   {1, true, 1, 0, 12, ReportMenu::School},
        {1, true, 1, 0, 11, ReportMenu::Report},    {1, false, 2, 6, 12, ReportMenu::Training},
        {1, false, 6, 0, 11, ReportMenu::Training}, {1, false, 5, 0, 12, ReportMenu::School},
        {1, false, 5, 0, 11, ReportMenu::Gun},      {1, false, 3, 0, 11, ReportMenu::Report},
    };
    // The inputs are streamed into the message because a failure inside the loop would otherwise
    // not tell which row it came from.
    for (const auto &c : cases)
        EXPECT_EQ(ReportMenuFor(c.mode, c.schoolCoach, c.infoType, c.orgFuncType, c.athleteType), c.menu)
            << c.mode << " " << c.schoolCoach << " " << c.infoType << " " << c.orgFuncType << " " << c.athleteType;
}

// The second argument changes the report at two points. From 9 to 10 the LocalIP column is added,
// and from 98 to 99 the condition that hides function 27 disappears. Testing the values on both
// sides of each step catches a comparison that is off by one.
TEST(AthleteReportSqlTest, ProcessLogByUserPower)
{
    // Only the athlete id is filled here. The function filter marker stays in, so one base text
    // serves both variants below.
    const QString sql = Fill(LogSql, {{"<athlete id>", "A7"}});
    const TableReport nine = ProcessLogReport(Swimmer(), 9);
    EXPECT_EQ(nine.fields.split(';').size(), 9);
    EXPECT_EQ(nine.captions, QStringLiteral("年度;姓名;操作时间;操作类别;操作用户;修改内容;原值;新值;备注"));
    EXPECT_EQ(nine.widths, QStringLiteral("48C;56C;100C;140C;120C;100C;100C;100C;220C"));
    const TableReport ten = ProcessLogReport(Swimmer(), 10);
    EXPECT_EQ(ten.fields, QStringLiteral("EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;"
                                         "LocalIP;Remark"));
    // The caption count must follow the field count, since the lists are matched by position; a
    // column added to only one of them would shift the headings after it.
    EXPECT_EQ(ten.captions.split(';').size(), 10);
    EXPECT_TRUE(ten.captions.contains(QStringLiteral("操作地点")));
    // The copy is needed because replace changes its string in place and sql is const. The filter
    // carries its own leading blank, so replacing it with nothing still leaves exactly one blank
    // before order by.
    EXPECT_EQ(ProcessLogReport(Swimmer(), 98).sql, QString(sql).replace("<function filter>", " and a.funcid<>27"));
    EXPECT_EQ(ProcessLogReport(Swimmer(), 99).sql, QString(sql).replace("<function filter>", ""));
    EXPECT_EQ(nine.title, QStringLiteral("演示市体育局青少年运动员个人注册档案"));
    EXPECT_EQ(nine.subTitle, QStringLiteral("注册单位:一中 注册项目:游泳 运动员:周小军 "));
    EXPECT_EQ(nine.printTitle, QStringLiteral("演示市体育局青少年运动员个人注册档案-一中-游泳-周小军"));
    // No unit: both hyphens stay around the empty part.
    EXPECT_EQ(ProcessLogReport(Swimmer(QString()), 9).printTitle,
              QStringLiteral("演示市体育局青少年运动员个人注册档案--游泳-周小军"));
    // A quote in the id stays inside its literal.
    EXPECT_TRUE(ProcessLogReport({{}, {}, QStringLiteral("A'7"), {}, {}, {}}, 99).sql.contains("a.fGLID='A''7' order"));
}

// Both reports read by organisation and athlete id and share the heading from Swimmer. Fields,
// captions and widths are parallel lists: nine entries each for the entries, eleven each for the
// results. A change to one list has to be made at the same position in the other two.
TEST(AthleteReportSqlTest, EntriesAndResults)
{
    const TableReport entries = EntryRecordReport(Swimmer());
    EXPECT_EQ(entries.sql, Fill(EntrySql, {{"<org id>", "O1"}, {"<athlete id>", "A7"}}));
    // eventName1 is the event name with its (R) and (T) marks, not the bare eventName that the
    // statement also selects. The statement spells the alias eventname1, so the two differ in
    // case.
    EXPECT_EQ(entries.fields,
              QStringLiteral("EnrollYear;gameName;SportEnroll;DelegationName;GroupName1;eventName1;GameDate;"
                             "SchoolGrade;Remark"));
    // The same caption stands twice, once over the sport entered and once over the event, so
    // captions can't serve as keys for columns.
    EXPECT_EQ(entries.captions,
              QStringLiteral("年度;比赛名称;参赛项目;代表单位;参赛组别;参赛项目;报名日期;学籍年级;备注"));
    EXPECT_EQ(entries.widths, QStringLiteral("40KC;160KC;60C;60C;80C;120C;80C;80KC;60C"));
    EXPECT_EQ(entries.title, QStringLiteral("演示市体育局青少年运动员年度赛事参赛报名记录"));
    const TableReport results = ResultRecordReport(Swimmer());
    EXPECT_EQ(results.sql, Fill(ResultSql, {{"<org id>", "O1"}, {"<athlete id>", "A7"}}));
    EXPECT_EQ(results.fields, QStringLiteral("EnrollYear;GameName;GroupName;Gender;EventName;Result;Place;MedalType;"
                                             "RecordType;DelegationName;GameDate"));
    EXPECT_EQ(results.captions,
              QStringLiteral("年度;比赛;年龄组;性别;项目;比赛成绩;取得名次;获得奖牌;破纪录;代表单位;比赛日期"));
    EXPECT_EQ(results.widths, QStringLiteral("40KC;160KC;60KC;40C;120C;60C;60C;60C;40C;60C;100C"));
    EXPECT_EQ(results.printTitle, QStringLiteral("演示市体育局青少年运动员年度赛事参赛成绩汇总-一中-游泳-周小军"));
}

// Covers the small choices and text pieces that the list pages use: when a declaration period
// applies, which list code is opened, and the conditions appended to a statement.
TEST(AthleteReportSqlTest, ListsAndSummaries)
{
    // One nonzero argument of the two is enough; only two zeros mean that no period is open.
    EXPECT_TRUE(InDeclarePeriod(1, 0));
    EXPECT_TRUE(InDeclarePeriod(0, 1));
    EXPECT_FALSE(InDeclarePeriod(0, 0));
    for (int type : {-3, -2, 11, 13})
        EXPECT_TRUE(ListAsksPeriod(type)) << type;
    // 12 lies between the accepted 11 and 13, and -1 lies next to -2, so the types that ask for a
    // period can't be written as a simple range.
    for (int type : {12, 16, 0, -1})
        EXPECT_FALSE(ListAsksPeriod(type)) << type;
    // When the first flag is set the second makes no difference. Only without it does the second
    // choose between 22 and 24.
    EXPECT_EQ(AthleteListCode(true, true), 38);
    EXPECT_EQ(AthleteListCode(true, false), 38);
    EXPECT_EQ(AthleteListCode(false, true), 22);
    EXPECT_EQ(AthleteListCode(false, false), 24);
    // The leading blank lets the filter be appended straight after a condition, as the statements
    // at the top of the file do. The blank before the closing bracket is part of the text too.
    EXPECT_EQ(AthleteIdFilter({"A1"}), QStringLiteral(" and a.fGlid in ('A1' )"));
    // Ids are separated by a comma without a blank, and a quote inside an id is doubled, so B'2
    // becomes 'B''2' and the literal doesn't end early.
    EXPECT_EQ(AthleteIdFilter({"A1", "B'2"}), QStringLiteral(" and a.fGlid in ('A1','B''2' )"));
    EXPECT_EQ(DeclareSummaryFilter(false, "X1", "O1"), QStringLiteral(" and status>=2 "));
    // The status condition applies in both cases. With the flag set, a row must also belong to the
    // school or have an ID card number that occurs among that school's athletes in the
    // organisation; the outer brackets keep this "or" from loosening the status condition.
    EXPECT_EQ(DeclareSummaryFilter(true, "X1", "O1"),
              QStringLiteral(" and status>=2  and ( a.SchoolID='X1'  or IDCardNo in (select distinct IDcardNo from "
                             "tbAthlete_Info where OrgID='O1'  and Schoolid='X1'  )) "));
    EXPECT_EQ(SchoolQueryTitle(QStringLiteral("演示体校")),
              QStringLiteral("演示体校--综合管理系统--运动员分类统计查询"));
}

// Covers the URL parts and the tables for one athlete at a school. The tables start with fixed
// columns, and AppendItems adds the measured items behind them.
TEST(AthleteReportSqlTest, SchoolRecordTables)
{
    // The sport is sent only for type 5 here, as percent-encoded UTF-8 with three bytes for each
    // of the two characters. For type 3 the last part is empty but its slash stays, so the number
    // of path parts doesn't change.
    EXPECT_EQ(TestTypeItemsPath("O1", "5", "X1", QStringLiteral("游泳")), QStringLiteral("O1/5/X1/%E6%B8%B8%E6%B3%B3"));
    EXPECT_EQ(TestTypeItemsPath("O1", "3", "X1", QStringLiteral("游泳")), QStringLiteral("O1/3/X1/"));
    // A slash inside an id must become %2F, or it would split the id into two path parts.
    EXPECT_EQ(CoursesPath("O1", "X/1"), QStringLiteral("O1/X%2F1"));
    EXPECT_EQ(SportOutlineItemsPath("O1", "X1", "swim"), QStringLiteral("O1/X1/swim"));

    TableReport test = SchoolTestTable(SchoolSwimmer(), 3, QStringLiteral("耐力"));
    // Works on the table in place and extends fields, captions and widths together. With two items
    // the single date column grows to three entries in each list, which keeps them parallel.
    AppendItems(test, {{"Item1", "台阶"}, {"Item2", "跳绳"}}, "60C");
    EXPECT_EQ(test.fields, QStringLiteral("testdate;Item1;Item2"));
    EXPECT_EQ(test.captions, QStringLiteral("测试日期;台阶;跳绳"));
    EXPECT_EQ(test.widths, QStringLiteral("56C;60C;60C"));
    EXPECT_EQ(test.title, QStringLiteral("体校身体机能指标测试【耐力】"));
    EXPECT_EQ(test.subTitle, QStringLiteral("姓名：周小军  项目：游泳"));
    EXPECT_EQ(test.printTitle, QStringLiteral("体校身体机能指标测试【耐力】-周小军"));
    EXPECT_EQ(test.sql, QStringLiteral("select * from School..Result_Test where SchoolID='X1'  and AthleteID='A7'  "
                                       "and TypeNo=3  order by testdate"));
    // A fixed variant of the test table: the type is always 2, and the items are ten set ratios of
    // 40C each behind the date column, so nothing is appended by the caller.
    const TableReport body = BodyShapeTable(SchoolSwimmer());
    EXPECT_EQ(body.title, QStringLiteral("体校运动员身体机能指标测试记录表【身形指数】"));
    EXPECT_EQ(body.fields, QStringLiteral("testdate;Weight_Height;Span_Height;Ankle_Achilles;Coxa_Shoulder;Sit_Height;"
                                          "Coxa_Height;Shoulder_Height;UpperLimbs_Height;LegLongA_Height;"
                                          "LegLongB_Height"));
    EXPECT_EQ(body.captions, QStringLiteral("测试日期;克托莱指数;指距减身高;踝围跟腱长比;髋宽肩宽比;坐高身高比;"
                                            "髋宽身高比;肩宽身高比;上肢长身高比;腿长A身高比;腿长B身高比"));
    EXPECT_EQ(body.widths, QStringLiteral("56C;40C;40C;40C;40C;40C;40C;40C;40C;40C;40C"));
    EXPECT_EQ(body.sql, QStringLiteral("select * from school..Result_Test where SchoolID='X1'  and AthleteID='A7'  "
                                       "and TypeNo=2  order by testdate"));

    // Item widths share a total by integer division.
    const struct
    {
        // The share is rounded down, so 400 over 3 gives 133 and one unit is left unused, while
        // 320 over 7 gives 45 and leaves five. There is no lower limit: with more items than
        // units, as in 400 over 401, the width becomes 0C.
        int total, n;
        const char *width;
    } widths[] = {{400, 1, "400C"}, {400, 3, "133C"}, {400, 7, "57C"}, {400, 401, "0C"},
                  {320, 1, "320C"}, {320, 3, "106C"}, {320, 7, "45C"}};
    for (const auto &w : widths)
        EXPECT_EQ(SharedWidth(w.total, w.n), QString::fromLatin1(w.width)) << w.total << "/" << w.n;

    // The subtitle names the class where the test table names the sport. The rows come newest
    // first, by course year and then term.
    const TableReport culture = CultureReport(SchoolSwimmer());
    EXPECT_EQ(culture.subTitle, QStringLiteral("姓名：周小军  班级：初二(1)班"));
    EXPECT_EQ(culture.title, QStringLiteral("体校运动员历年文化课成绩表"));
    // Joining the three lists with a bar checks them in one comparison.
    EXPECT_EQ(culture.fields + "|" + culture.captions + "|" + culture.widths,
              QStringLiteral("CourseYear;Term|年度;学期|32C;48C"));
    EXPECT_EQ(culture.sql, QStringLiteral("select * from school..Result_Achievement where AthleteID='A7'  and "
                                          "SchoolID='X1'  order by CourseYear DESC,Term DESC"));
    // Reads type 1, the same number OutlineRecord falls back to when no type is chosen. Unlike the
    // culture and level tables, it runs from the oldest date to the newest.
    const TableReport outline = OutlineReport(SchoolSwimmer());
    EXPECT_EQ(outline.fields + "|" + outline.captions + "|" + outline.widths,
              QStringLiteral("testdate;Result;GeneralScore|测试日期;测试结果;综合分|64C;52C;52C"));
    EXPECT_EQ(outline.title, QStringLiteral("体校运动员大纲考核成绩表"));
    EXPECT_EQ(outline.sql, QStringLiteral("select * from school..Result_Outline where SchoolID='X1' and "
                                          "AthleteID='A7'  and TypeNo=1  order by testdate"));
    // The only table here without items or a type number: its seven columns are fixed and it lists
    // the latest award first.
    const TableReport level = LevelReport(SchoolSwimmer());
    EXPECT_EQ(level.fields, QStringLiteral("Leveldate;gameName;LevelEvent;levelResult;Level;Approve;remark"));
    EXPECT_EQ(level.captions, QStringLiteral("比赛时间;比赛名称;比赛项目;比赛成绩;获评等级;批准单位;备注"));
    EXPECT_EQ(level.widths, QStringLiteral("56C;120C;56C;48C;48C;56C;32C"));
    EXPECT_EQ(level.title, QStringLiteral("体校运动员运动等级评定记录"));
    EXPECT_EQ(level.sql, QStringLiteral("select * from school..result_level where SchoolID='X1' and AthleteID='A7'  "
                                        "order by Leveldate DESC"));
}

// Checks the four statements that come from two kinds, each with and without a card number,
// against the piece tables above.
TEST(AthleteReportSqlTest, GameResultVariants)
{
    // The flag is used twice: it decides whether the athlete gets a number and which pieces
    // GameSql joins, so both sides always describe the same case.
    for (bool card : {false, true}) {
        const SchoolAthlete athlete = SchoolSwimmer(card ? QStringLiteral("3201") : QString());
        EXPECT_EQ(GameListReport(athlete, 0).sql, GameSql(GameRows0, card)) << card;
        EXPECT_EQ(GameListReport(athlete, 1).sql, GameSql(GameRows1, card)) << card;
    }
    // The column lists are checked for kind 0. Its statement names the coach column masterName
    // while the field list has mastername, so the two differ in case.
    const TableReport r = GameListReport(SchoolSwimmer(), 0);
    EXPECT_EQ(r.fields, QStringLiteral("gameDate;gameAddr;gameName;EventName;gameResult;gameRank;RecordType;Ismain;"
                                       "mastername;gameClass"));
    EXPECT_EQ(r.captions, QStringLiteral("比赛时间;比赛地点;比赛名称;项目;成绩;名次;破纪录;主力;教练;备注"));
    EXPECT_EQ(r.widths, QStringLiteral("56C;56C;100C;48C;48C;32C;48C;32C;56C;40C"));
    EXPECT_EQ(r.title, QStringLiteral("体校运动员取得的比赛成绩记录"));
    // A placeholder-like text in a value is not expanded.
    SchoolAthlete odd = SchoolSwimmer(QStringLiteral("%1'%2"));
    // With chained QString::arg calls, a %1 that came in with a value would be taken for a place
    // to fill by the next call. Here both %1 and %2 must come through unchanged, with only the
    // quote between them doubled.
    EXPECT_TRUE(GameListReport(odd, 0).sql.contains(QStringLiteral("a.IDCardNo='%1''%2' and Type in (1,2)")));
}

// Covers the blank forms to be filled in by hand and the lists of recorded results, for several
// athletes at once through the same id filter.
TEST(AthleteReportSqlTest, TemplatesAndRecords)
{
    // No selection (-1) and an index just past the end (1 in a list of one) both give no value
    // instead of reading outside the list.
    EXPECT_EQ(ChosenTypeNo(-1, {"1"}), std::nullopt);
    EXPECT_EQ(ChosenTypeNo(1, {"1"}), std::nullopt);
    // Blanks around the number are trimmed, but text that is not purely a number gives no value.
    // This matters because the result goes into the statements without quotes.
    EXPECT_EQ(ChosenTypeNo(1, {"1", " 2 "}), std::optional<QString>("2"));
    EXPECT_EQ(ChosenTypeNo(0, {"2 or 1=1"}), std::nullopt);

    const QString filter = AthleteIdFilter({"A1", "A3"});
    const TableReport test =
        TestTemplate("O1", "X1", QStringLiteral("体校"), QStringLiteral("速度"), {"A", "B"}, filter);
    // The four athlete columns are followed by one Result field for each item. All of them point
    // to the same empty column of the statement, so the printed cells stay blank and only the
    // captions tell them apart.
    EXPECT_EQ(test.fields, QStringLiteral("fCSXM;fXB;fGL;fXM;Result;Result"));
    // The carriage return inside the third caption is part of the text; the list is split at
    // semicolons only, so it remains one entry.
    EXPECT_EQ(test.captions, QStringLiteral("队伍;性别;出生\r年份;姓名;A;B"));
    EXPECT_EQ(test.widths, QStringLiteral("52C;32C;40C;60C;60C;60C"));
    EXPECT_EQ(test.title, QStringLiteral("体校运动员身体机能素质测试成绩记录表"));
    EXPECT_EQ(test.subTitle, QStringLiteral("测试类别：速度"));
    EXPECT_EQ(test.printTitle, QStringLiteral("体校运动员身体机能素质测试成绩记录表-速度"));
    EXPECT_EQ(test.sql, Fill(TemplateSql, {{"<org id>", "O1"}, {"<school id>", "X1"}, {"<athlete filter>", filter}}));

    const TableReport outline = OutlineTemplate("O1", "X1", QStringLiteral("体校"), QStringLiteral("游泳"),
                                                QStringLiteral("专项"), {"A", "B"}, filter);
    // Four Result fields for two items: the outline form adds two blank columns of its own, for
    // the overall score and the assessment, behind the items passed in.
    EXPECT_EQ(outline.fields, QStringLiteral("fCSXM;fXB;fGl;fXM;Result;Result;Result;Result"));
    EXPECT_EQ(outline.captions, QStringLiteral("队伍;性别;出生\r年份;姓名;A;B;综合评分;评价"));
    EXPECT_EQ(outline.widths, QStringLiteral("52C;32C;40C;60C;60C;60C;60C;60C"));
    EXPECT_EQ(outline.title, QStringLiteral("体校大纲考核成绩记录表"));
    EXPECT_EQ(outline.subTitle, QStringLiteral("测试类别：游泳-专项"));
    EXPECT_EQ(outline.printTitle, QStringLiteral("体校大纲考核成绩记录表-游泳-专项"));
    const TableReport untyped =
        OutlineTemplate("O1", "X1", QStringLiteral("体校"), QStringLiteral("游泳"), std::nullopt, {"A"}, filter);
    // Without a type the hyphen goes as well, unlike the empty unit in the process log title,
    // where both hyphens remain.
    EXPECT_EQ(untyped.subTitle, QStringLiteral("测试类别：游泳"));
    EXPECT_EQ(untyped.printTitle, QStringLiteral("体校大纲考核成绩记录表-游泳"));

    const TableReport records = TestRecord("X1", QStringLiteral("体校"), QStringLiteral("游泳"), "2",
                                           QStringLiteral("身形"), {{"H", "身高"}}, filter);
    // Items here name real columns of the record table, so the field H and its caption differ,
    // whereas the templates know only captions.
    EXPECT_EQ(records.fields + "|" + records.captions + "|" + records.widths,
              QStringLiteral("fXM;testdate;H|姓名;测试日期;身高|64KC;56C;60C"));
    EXPECT_EQ(records.title, QStringLiteral("体校运动员身体机能素质测试成绩记录表"));
    EXPECT_EQ(records.subTitle, QStringLiteral("测试类别：游泳-身形"));
    EXPECT_EQ(records.printTitle, QStringLiteral("体校运动员身体机能素质测试成绩记录表-游泳-身形"));
    EXPECT_EQ(records.sql,
              Fill(TestRecordSql, {{"<school id>", "X1"}, {"<test type number>", "2"}, {"<athlete filter>", filter}}));
    // Takes a finished record report and exchanges its columns and subtitle while keeping the
    // statement. That works because the statement selects b.*, which doesn't depend on the items
    // shown. The twelve columns are name, date and the ten ratios.
    const TableReport body = TestRecordBodyShape(records);
    EXPECT_EQ(body.sql, records.sql);
    EXPECT_EQ(body.subTitle, QStringLiteral("测试类别：身形指数数据"));
    EXPECT_EQ(body.fields.split(';').size(), 12);
    EXPECT_EQ(body.widths, QStringLiteral("64KC;56C;40C;40C;40C;40C;40C;40C;40C;40C;40C;40C"));

    // Four items share 320 units, so each gets 80C, behind the four fixed columns for name, date,
    // result and score.
    const QList<ReportItem> four = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    // The type is a pair of number and name: the number goes into the condition, the name into the
    // subtitle and print title.
    const TableReport typed = OutlineRecord("X1", QStringLiteral("体校"), QStringLiteral("游泳"),
                                            std::pair<QString, QString>("3", QStringLiteral("专项")), four, filter);
    EXPECT_EQ(typed.widths, QStringLiteral("64KC;64C;52C;52C;80C;80C;80C;80C"));
    EXPECT_EQ(typed.fields, QStringLiteral("fXM;testdate;Result;GeneralScore;a;b;c;d"));
    EXPECT_EQ(typed.subTitle, QStringLiteral("考核类别：游泳-专项"));
    EXPECT_EQ(typed.printTitle, QStringLiteral("体校运动员大纲考核成绩记录表-游泳-专项"));
    EXPECT_EQ(typed.sql,
              Fill(OutlineRecordSql,
                   {{"<school id>", "X1"}, {"<athlete filter>", filter}, {"<type condition>", " and b.TypeNo=3"}}));
    const TableReport plain =
        OutlineRecord("X1", QStringLiteral("体校"), QStringLiteral("游泳"), std::nullopt, four, filter);
    EXPECT_EQ(plain.subTitle, QStringLiteral("考核类别：游泳"));
    // Without a chosen type the condition falls back to type 1. This form ends in a blank of its
    // own, hence two blanks before order by where the chosen type has one.
    EXPECT_TRUE(plain.sql.endsWith(filter + " and b.TypeNo=1  order by a.fXM,testdate DESC "));
}
