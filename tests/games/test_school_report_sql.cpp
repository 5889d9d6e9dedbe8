// The sports-school statistics as texts: selects against golden files, the month range, the
// cross tables' team columns and the score table's name.
#include "GameSchoolReportSql.h"
#include "UForm_GameList.h"

#include "SchoolSelects.h"

#include <gtest/gtest.h>

using namespace SchoolReports;

namespace {

// The school the selects are built for. The defaults describe the plain case, with leavers left
// out and no school chooser; a test switches on only what it is about.
Scope School(bool leavers = false, bool chooser = false)
{
    Scope s;
    s.OrgID = "320101";
    s.SchoolID = "SC01";
    s.SchoolName = "演示体校";
    // Already quoted and separated by commas, because the text goes as it stands between the
    // brackets of an in condition.
    s.SportList = "'田径','游泳'";
    s.IncludeLeavers = leavers;
    s.ChooserShown = chooser;
    return s;
}

// March to December 2021: the month 3 is padded to 03, and a year without a month counts as
// December when it is the end.
const MonthRange Range2021 = MonthRangeOf("2021-3", "2021");
// A fixed name in the form ScoreTableName builds, here from SC01, U1 and 7, so that the golden
// files can hold it literally.
const QString Table = "School..Temp_Athlete_Total_SC01_U1_7";

} // namespace

TEST(SchoolReportSql, MonthRangeFromTheTwoBoxes)
{
    // A start bound is the first day of its month and an end bound the last, whatever day was
    // typed: 2021-03-15 gives 2021-03-01, and 2022-07-01 gives 2022-07-31. A missing month means
    // January for a start and December for an end. An empty box sets no bound and no condition.
    const struct
    {
        // The subtitle keeps the month as typed, 3月 or 03月, and leaves the place blank when there
        // is none, while the conditions use the padded month.
        const char *start, *end, *startBound, *endBound, *subTitle, *conditions;
    } cases[] = {
        {"", "", "", "", "", ""},
        {"2021-3", "", "2021-03-01", "", "统计时间：2021年3月--年月", " and left(gameDate,7)>='2021-03' "},
        {"", "2021", "", "2021-12-31", "统计时间：年月--2021年月", " and left(gameDate,7)<='2021-12' "},
        {"2021-03-15", "2022-07-01", "2021-03-01", "2022-07-31", "统计时间：2021年03月--2022年07月",
         " and left(gameDate,7)>='2021-03'  and left(gameDate,7)<='2022-07' "},
        {"2021", "2021-3", "2021-01-01", "2021-03-31", "统计时间：2021年月--2021年3月",
         " and left(gameDate,7)>='2021-01'  and left(gameDate,7)<='2021-03' "},
        // The boxes take any text; a quote reaches the server doubled.
        {"20'1-05", "", "20'1-05-01", "", "统计时间：20'1年05月--年月", " and left(gameDate,7)>='20''1-05' "},
    };
    for (const auto &c : cases) {
        const MonthRange r = MonthRangeOf(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        EXPECT_EQ(r.StartBound, QString::fromUtf8(c.startBound)) << c.start;
        EXPECT_EQ(r.EndBound, QString::fromUtf8(c.endBound)) << c.end;
        EXPECT_EQ(r.SubTitle, QString::fromUtf8(c.subTitle)) << c.start << "|" << c.end;
        EXPECT_EQ(r.Conditions("gameDate"), QString::fromUtf8(c.conditions)) << c.start << "|" << c.end;
    }
    // The range knows no column; each select passes its own, with a table alias if it needs one.
    EXPECT_EQ(Range2021.Conditions("b.FeedTime"),
              " and left(b.FeedTime,7)>='2021-03'  and left(b.FeedTime,7)<='2021-12' ");
}

TEST(SchoolReportSql, AthleteCountsMatchTheirGoldenFiles)
{
    const struct
    {
        CountKey key;
        const char *name, *title;
        // The counts by team, county and grade keep their plain title even with the leavers box
        // set; the other three add a suffix.
        bool leaversInTitle;
        int columns;
    } members[] = {
        {CountKey::Team, "team", "运动员统计表【队伍】", false, 12},
        {CountKey::County, "county", "运动员统计表【选送单位】", false, 12},
        {CountKey::Grade, "grade", "运动员统计表【在读年级】", false, 10},
        {CountKey::Birthyear, "birthyear", "运动员统计表【出生年份】", true, 12},
        {CountKey::Schoolyear, "schoolyear", "运动员统计表【入校年份】", true, 12},
        {CountKey::TeamCoach, "teamcoach", "运动员统计表【队伍教练】", true, 13},
    };
    // Six keys, each with and without leavers, make twelve golden files, for example
    // count-team-training and count-team-leavers.
    for (const auto &m : members)
        for (bool leavers : {false, true}) {
            const QString name = QStringLiteral("count-%1-%2").arg(m.name, leavers ? "leavers" : "training");
            const Job job = AthleteCountJob(m.key, School(leavers));
            EXPECT_EQ(job.Sql, Golden(name)) << name.toStdString();
            const QString title = "演示体校" + QString::fromUtf8(m.title) +
                                  (leavers && m.leaversInTitle ? "--包含离校运动员" : "");
            EXPECT_EQ(job.Title, title) << name.toStdString();
            EXPECT_EQ(job.PrnTitle, title);
            EXPECT_TRUE(job.SubTitle.isEmpty());
            // The lists are separated by semicolons, so 12 columns mean 11 of them. Fields,
            // captions and widths belong together by position and must stay equally long.
            EXPECT_EQ(job.Fields.count(';') + 1, m.columns) << m.name;
            EXPECT_EQ(job.Captions.count(';'), job.Fields.count(';')) << m.name;
            EXPECT_EQ(job.Widths.count(';'), job.Fields.count(';')) << m.name;
        }
    // No sport list, no in-list at all.
    Scope none = School();
    // With no sports the condition has to go as a whole, since an empty in () is not valid SQL.
    none.SportList.clear();
    EXPECT_FALSE(AthleteCountJob(CountKey::Team, none).Sql.contains(" and a.fCSXM in ("));
    EXPECT_EQ(AthleteCountJob(CountKey::Team, School()).Fields,
              "fCSXM;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;Have_Residence;"
              "Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed");
    EXPECT_EQ(AthleteCountJob(CountKey::TeamCoach, School()).Widths,
              "80KC;60C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC");
}

TEST(SchoolReportSql, CrossTablesGetOneColumnPerTeam)
{
    // The condition shared by the team query and the cross tables: one organisation, one school,
    // and the sports of the list.
    const QString where = " where a.OrgID='320101'  and a.SchoolID='SC01'  and a.fCSXM in ('田径','游泳') ";
    EXPECT_EQ(TeamQuerySql(School()), "select distinct(a.fCSXM) as XM from tbAthlete_info a " + where + " order by XM ");

    // The row heading comes first, then one column for each team in the order of the list passed
    // in, then the total. The n-th team takes the n-th name from SumFields.
    const Job two = CrossTableJob(CrossKey::County, School(), {"田径", "游泳"}, TFrmGameList::SumFields());
    EXPECT_EQ(two.Fields, "FromCounty;SumField1;SumField2;fEnroll");
    EXPECT_EQ(two.Captions, "选送单位;田径;游泳;总计");
    EXPECT_EQ(two.Widths, "80KC;60TC;60TC;80TC");
    EXPECT_EQ(two.Title, "演示体校运动员统计表【队伍及选送单位】");
    // Each sum adds 1 for an athlete of its team and 0 for the others, which turns the teams into
    // columns in one pass over the rows, while count(*) gives the row's total. Counties with the
    // most athletes come first.
    EXPECT_EQ(two.Sql, "select b.FromCounty,count(*) as fEnroll "
                       ",sum(case when a.fCSXM='田径' then 1 else 0 end ) as SumField1"
                       ",sum(case when a.fCSXM='游泳' then 1 else 0 end ) as SumField2"
                       " from tbAthlete_info a left outer join tbAthlete_info_School b on a.OrgID=b.OrgID and "
                       "a.Schoolid=b.SchoolID and a.fGlid=b.AthleteID " +
                           where +
                           " and rtrim(b.FromCounty)<>''  and rtrim(a.fCSXM)<>''  and a.schoolStatus<8  group by "
                           "b.FromCounty  order by fEnroll DESC");

    // Leaves out athletes with no team, who would fit no column.
    const QString named = " and rtrim(a.fCSXM)<>'' ";
    const Job grade = CrossTableJob(CrossKey::Grade, School(true), {"田径"}, TFrmGameList::SumFields());
    // Built with the leavers box set, yet the status condition stays and the title has no suffix:
    // the table by grade covers athletes in training only.
    EXPECT_TRUE(grade.Sql.startsWith("select c.CurrentGradeID,c.CurrentGrade,count(*) as fEnroll ,sum("));
    EXPECT_TRUE(grade.Sql.endsWith(where + " and a.schoolStatus<8  and rtrim(c.CurrentGrade)<>'' " + named +
                                   " group by  c.CurrentGradeID,c.CurrentGrade  order by c.CurrentGradeID"));
    EXPECT_EQ(grade.Title, "演示体校运动员统计表【队伍及在读年级】");
    // The two tables by year do follow the box: with leavers the status condition goes and the
    // title gets its suffix. The year is the first four characters of the date text, newest first.
    for (bool leavers : {false, true}) {
        const Job birth = CrossTableJob(CrossKey::Birthyear, School(leavers), {"田径"}, TFrmGameList::SumFields());
        EXPECT_TRUE(birth.Sql.endsWith(where + (leavers ? "" : " and a.schoolStatus<8 ") + " and rtrim(a.fCSLY)<>'' " +
                                       named + " group by left(a.fCSLY,4)  order by left(a.fCSLY,4) DESC"));
        EXPECT_EQ(birth.Title, QString("演示体校运动员统计表【队伍及出生年份】") + (leavers ? "--包含离校运动员" : ""));
        const Job entry = CrossTableJob(CrossKey::Schoolyear, School(leavers), {"田径"}, TFrmGameList::SumFields());
        EXPECT_TRUE(entry.Sql.startsWith("select left(a.fXRXSJ,4) as Schoolyear,count(*) as fEnroll ,sum("));
        EXPECT_TRUE(entry.Sql.endsWith(where + (leavers ? "" : " and a.schoolStatus<8 ") +
                                       " and rtrim(a.fXRXSJ)<>'' " + named +
                                       " group by left(a.fXRXSJ,4)  order by left(a.fXRXSJ,4) DESC"));
    }

    // 27 teams: the first 26 get columns; a quote in a name reaches the server doubled.
    QStringList many;
    for (int i = 1; i <= 27; ++i)
        many << QStringLiteral("队%1").arg(i, 2, 10, QLatin1Char('0'));
    // Index 1 is the second team, so the quoted name must turn up in SumField2.
    many[1] = "O'Neil";
    const Job wide = CrossTableJob(CrossKey::Birthyear, School(), many, TFrmGameList::SumFields());
    // The year, 26 teams and the total make 28 fields; the 27th team appears neither as a column
    // nor in the select.
    EXPECT_EQ(wide.Fields.split(';').size(), 28);
    EXPECT_TRUE(wide.Fields.endsWith(";SumField25;SumField26;fEnroll"));
    EXPECT_FALSE(wide.Sql.contains("队27"));
    EXPECT_TRUE(wide.Sql.contains(",sum(case when a.fCSXM='O''Neil' then 1 else 0 end ) as SumField2,"));
    // Captions are shown and not sent as SQL, so the quote stays single. Position 0 is the row
    // heading, which puts the second team at 2.
    EXPECT_EQ(wide.Captions.split(';').value(2), "O'Neil");
}

TEST(SchoolReportSql, GameResultStatisticsMatchTheirGoldenFiles)
{
    const struct
    {
        ResultKey key;
        const char *name, *title;
    } members[] = {{ResultKey::School, "school", "运动员参赛成绩统计表【按赛事类别】"},
                   {ResultKey::Team, "team", "运动队参赛成绩统计表【按赛事类别】"},
                   {ResultKey::TeamCoach, "teamcoach", "运动队参赛成绩统计表【按带训教练】"},
                   {ResultKey::County, "county", "选送单位参赛成绩统计表【按赛事类别】"}};
    // Each key is tried with and without the school chooser, because the two give different texts;
    // the files are named like result-team-chooser and fill-team-own.
    for (const auto &m : members)
        for (bool chooser : {true, false}) {
            const QString tag = QStringLiteral("%1-%2").arg(m.name, chooser ? "chooser" : "own");
            const Job job = ResultStatisticJob(m.key, School(false, chooser), Range2021, Table);
            EXPECT_EQ(job.Sql, Golden("result-" + tag)) << tag.toStdString();
            // The whole-school statistic needs no score table, so its fill text is empty. The
            // other three have a statement that fills the table, which must run before the job's
            // select.
            if (m.key == ResultKey::School)
                EXPECT_TRUE(ResultFillSql(m.key, School(false, chooser), Range2021, Table).isEmpty());
            else
                EXPECT_EQ(ResultFillSql(m.key, School(false, chooser), Range2021, Table), Golden("fill-" + tag))
                    << tag.toStdString();
            EXPECT_EQ(job.Title, "演示体校" + QString::fromUtf8(m.title));
            EXPECT_EQ(job.SubTitle, "统计时间：2021年3月--2021年月");
        }
    // The leavers box: title suffix and no status condition, in the fill and the select alike.
    const Scope leavers = School(true);
    EXPECT_EQ(ResultStatisticJob(ResultKey::Team, leavers, {}, Table).Title,
              "演示体校运动队参赛成绩统计表【按赛事类别】--包含离校运动员");
    EXPECT_FALSE(ResultStatisticJob(ResultKey::Team, leavers, {}, Table).Sql.contains("schoolStatus"));
    // The fill has to leave out the status condition as the select does, or the scores would lack
    // the leavers. The default range adds no date condition either.
    EXPECT_FALSE(ResultFillSql(ResultKey::County, leavers, {}, Table).contains("schoolStatus"));
    EXPECT_FALSE(ResultFillSql(ResultKey::County, leavers, {}, Table).contains("gameDate"));
    EXPECT_EQ(ResultStatisticJob(ResultKey::TeamCoach, School(), {}, Table).Fields,
              "TeamName;Name;gameClass;Counts1;Counts2;counts3;Counts4;Counts5;Counts6;Counts7;Counts8;Score");
    // The leading blank is part of the text, and the print test looks for the statement with it.
    EXPECT_EQ(DropTableSql(Table), " drop table School..Temp_Athlete_Total_SC01_U1_7");
}

TEST(SchoolReportSql, ScoreTableNameTakesOnlyPlainIds)
{
    // The name becomes part of the statement itself and cannot be passed as a quoted value, so the
    // ids may hold only plain letters, digits and underscores.
    EXPECT_EQ(ScoreTableName("SC01", "13800000030", 0), "School..Temp_Athlete_Total_SC01_13800000030_0");
    EXPECT_EQ(ScoreTableName("sc_1", "U1", 999), "School..Temp_Athlete_Total_sc_1_U1_999");
    // One bad character in either id is enough to get no name at all: a semicolon, a blank, a
    // hyphen, a quote or a Chinese character. Nothing is stripped or replaced.
    for (const auto &[school, user] : {std::pair{"SC01; drop table x", "U1"}, {"SC01", "U 1"}, {"SC-01", "U1"},
                                       {"SC01", "U1'"}, {"体校", "U1"}})
        EXPECT_FALSE(ScoreTableName(QString::fromUtf8(school), QString::fromUtf8(user), 5)) << school << user;
}

TEST(SchoolReportSql, FeedStatisticsMatchTheirGoldenFiles)
{
    const struct
    {
        FeedKey key;
        const char *name, *title;
    } members[] = {{FeedKey::Team, "team", "向上输送运动员统计表【队伍】"},
                   {FeedKey::FeedUnit, "feedunit", "向上输送运动员统计表【输送单位】"},
                   {FeedKey::TeamCoach, "teamcoach", "向上输送运动员统计表【教练】"}};
    for (const auto &m : members) {
        const Job job = FeedStatisticJob(m.key, School(), Range2021);
        // One golden file for each key is enough here, since the leavers box does not touch the
        // select.
        EXPECT_EQ(job.Sql, Golden(QStringLiteral("feed-") + m.name)) << m.name;
        EXPECT_EQ(job.Title, "演示体校" + QString::fromUtf8(m.title));
        EXPECT_EQ(job.SubTitle, "统计时间：2021年3月--2021年月");
        // The leavers box changes the title only.
        const Job leavers = FeedStatisticJob(m.key, School(true), Range2021);
        EXPECT_EQ(leavers.Sql, job.Sql) << m.name;
        EXPECT_EQ(leavers.Title, job.Title + "--包含离校运动员");
        // The printed title must follow the window's title, suffix included.
        EXPECT_EQ(leavers.PrnTitle, leavers.Title);
    }
    // The coach select holds one tab and a bracket directly followed by on; both belong to the
    // exact text and must survive an edit of the select.
    EXPECT_EQ(FeedStatisticJob(FeedKey::TeamCoach, School(), {}).Sql.count('\t'), 1);
    EXPECT_TRUE(FeedStatisticJob(FeedKey::TeamCoach, School(), {}).Sql.contains("d.StaffType=23 )on a.OrgID=c.OrgID"));
    EXPECT_EQ(FeedStatisticJob(FeedKey::FeedUnit, School(), {}).Fields,
              "FeedType;FeedUnit;Counts_Feed;Counts_Male;Counts_Female");
}
