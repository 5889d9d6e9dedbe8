// What every staff printout hands the report library, against the fixed texts of each printout.
#include "StaffReportSql.h"

#include <gtest/gtest.h>

using namespace StaffReports;

namespace {
// Baseline that the tests copy and then alter. The viewer is ME of unit 一中 and school US; the
// person on the page is C7 of unit 二中. Keeping the two apart shows which side a value in a title
// or condition came from. The page's school and the school coach flag are left unset, so a test
// that needs them sets them itself.
Context Org(int mode, int staffType)
{
    Context c;
    c.OrgID = "O1";
    c.OrgName = "市体育局";
    c.UserSchoolID = "US";
    c.UserSchoolName = "我的体校";
    c.Unit = "一中";
    c.UserStaffID = "ME";
    c.UserFlag = 22;
    c.UserPower = 9;
    c.Mode = mode;
    c.StaffType = staffType;
    c.StaffID = "C7";
    c.StaffName = "王五";
    c.StaffSport = "田径";
    c.StaffUnit = "二中";
    return c;
}

// Compared character for character, so the double blank after "from" and the blank after the alias
// count. left(...,7) cuts a date text such as 2001-07-15 to 2001-07, and left(...,4) cuts it to
// 2001.
const QString CoachHead = "select a.*,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) as "
                          "graduateYear,left(a.TeacherAge,7) as masterYear from  Info_Staff a ";
// The outer joins keep a staff row that has no matching school or power row; its SchoolName or
// PowerName is then null. The status case has no else branch, so a Status of 5, for example, gives
// a null StatusStr.
const QString StaffHead =
    "select a.*,b.SchoolName,c.PowerName,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) as "
    "graduateYear,left(a.TeacherAge,7) as masterYear ,case when a.Status<2 then '未提交' when a.Status=2 then "
    "'待审核' when a.Status=3 then '审核否决' when a.Status=4 then '正常用户' end as StatusStr  from  (Info_Staff a "
    "left outer join School..Info_School b on a.OrgSchoolID=b.SchoolID )  left outer join Info_Staff_Power c on "
    "a.StaffType=c.StaffType and a.OrgUserpower=c.PowerID ";
} // namespace

// Checks one table in full, then runs a row per mode and staff type for title, columns and sort
// order, and ends with the school coach, whose own school has to replace the page's.
TEST(StaffReportSql, ListedStaffByModeAndStaffType)
{
    Context c = Org(0, 30);
    // The second id holds a quote to show that values are escaped one by one: B'2 becomes 'B''2'
    // in the list. The list closes with a blank before the bracket, which the expected texts below
    // repeat.
    Table t = StaffList(c, {"A1", "B'2"});
    EXPECT_EQ(t.Sql, StaffHead + " where a.OrgID='O1'  and a.StaffType=30 and a.Staffid in ('A1','B''2' )" +
                         " order by SchoolName ,a.Name ");
    EXPECT_EQ(t.Title, "市体育局体校管理用户资料清单");
    EXPECT_EQ(t.Fields, "SchoolName;Name;gender;birthMonth;Duty;Department;Mobile;IDCard;PowerName;StatusStr");
    // Ten widths for the ten fields above. The two lists are separate texts matched by position,
    // so adding or dropping a column means changing both.
    EXPECT_EQ(t.Widths, "100KC;50C;30C;50C;80C;120C;80C;100C;80C;60C");
    EXPECT_TRUE(t.SubTitle.isEmpty());
    EXPECT_EQ(t.B, 1);
    EXPECT_EQ(t.C, 40);

    // Differs from the columns of staff type 30 in its first entry alone: Unit takes the place of
    // SchoolName, and the sort order in the rows below changes in the same way.
    const QString unitFields = "Unit;Name;gender;birthMonth;Duty;Department;Mobile;IDCard;PowerName;StatusStr";
    const QString schoolFields =
        "SchoolName;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;GraduateYear;Mobile;School";
    // The school columns led by Unit, with JudgeClass put in after birthMonth, which makes 13
    // columns instead of 12.
    const QString judgeFields = "Unit;Name;gender;birthMonth;JudgeClass;masterYear;Duty;Professional;Education;"
                                "Major;GraduateYear;Mobile;School";
    // In mode 0 the staff type picks the title: 20 and 34 share one, and 26 gets the general
    // wording. Modes 4, 5 and 6 list by school and sort on SchoolName, while the other rows sort
    // on a.Unit. An empty schoolID means the whole organisation, so the title starts with the
    // organisation's name.
    const struct
    {
        int mode, staffType;
        const char *schoolID;
        const char *title;
        QString fields;
        const char *order;
    } cases[] = {
        {0, 23, "", "市体育局教练用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {0, 20, "", "市体育局申报用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {0, 34, "", "市体育局申报用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {0, 22, "", "市体育局机构管理用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {0, 27, "", "市体育局裁判用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {0, 26, "", "市体育局用户资料清单", unitFields, " order by a.Unit ,a.Name "},
        {2, 27, "", "市体育局注册裁判员清单", judgeFields, " order by a.Unit ,a.Name "},
        {4, 32, "", "市体育局业余体校文化教师资料清单", schoolFields, " order by SchoolName ,a.Name "},
        {4, 32, "S1", "体校A文化教师资料清单", schoolFields, " order by SchoolName ,a.Name "},
        {5, 33, "", "市体育局业余体校科研人员资料清单", schoolFields, " order by SchoolName ,a.Name "},
        {6, 31, "", "市体育局业余体校领导资料清单", schoolFields, " order by SchoolName ,a.Name "},
        {9, 26, "", "市体育局参赛工作人员清单", judgeFields, " order by a.Unit ,a.Name "},
        {21, 23, "", "市体育局人员资料清单", judgeFields, " order by a.Unit ,a.Name "},
        {22, 27, "", "市体育局人员资料清单", judgeFields, " order by a.Unit ,a.Name "},
    };
    for (const auto &k : cases) {
        c = Org(k.mode, k.staffType);
        c.PageSchoolID = k.schoolID;
        // Set for each row, even where the id is empty. Those rows thereby prove that the id, not
        // the name, decides whether the school appears in the title.
        c.PageSchoolName = "体校A";
        t = StaffList(c, {"A1"});
        SCOPED_TRACE(k.title);
        EXPECT_EQ(t.Title, QString::fromUtf8(k.title));
        EXPECT_EQ(t.Fields, k.fields);
        // Looks at the end of the statement alone, since the head and the organisation condition
        // are compared in full above and below.
        EXPECT_TRUE(t.Sql.endsWith(QString(" and a.Staffid in ('A1' )") + k.order));
        // Compares two booleans, so it fails both when the school condition is absent for S1 and
        // when it turns up in a row without a school.
        EXPECT_EQ(t.Sql.contains(" and a.Orgschoolid='S1' "), QString(k.schoolID) == "S1");
    }

    // The school of a school coach wins over the page's school; staff type -30 keeps its sign.
    c = Org(4, -30);
    c.IsSchoolCoach = true;
    c.PageSchoolID = "S1";
    c.PageSchoolName = "体校A";
    t = StaffList(c, {"A1"});
    // The wording 文化教师 is the one staff type 32 gets in mode 4, so here it follows the mode and
    // not the type -30.
    EXPECT_EQ(t.Title, "我的体校文化教师资料清单");
    EXPECT_EQ(t.Sql, StaffHead + " where a.OrgID='O1'  and a.Orgschoolid='US'  and a.StaffType=-30 and a.Staffid in "
                                 "('A1' ) order by SchoolName ,a.Name ");
}

// Mode 1 lists coaches across units and sorts by sport, unit and name. Mode 3 lists the coaches of
// a school, so unit leaves both the sort order and the captions.
TEST(StaffReportSql, ListedCoaches)
{
    Context c = Org(1, 23);
    Table t = CoachList(c, {"A1", "B2"});
    EXPECT_EQ(t.Title, "市体育局业余体校教练员名单");
    EXPECT_EQ(t.Sql, CoachHead + " where a.OrgID='O1'  and a.StaffType=23 and a.Staffid in ('A1','B2' ) order by "
                                 "a.Sport ,a.unit,a.Name ");
    EXPECT_EQ(t.Fields, "Sport;unit;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;"
                        "GraduateYear;Mobile;School");
    EXPECT_EQ(t.Widths, "60QKC;60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;100L");

    c = Org(3, 23);
    c.PageSchoolID = "S1";
    c.PageSchoolName = "体校A";
    t = CoachList(c, {"A1"});
    EXPECT_EQ(t.Title, "体校A教练员名单");
    EXPECT_EQ(t.Sql, CoachHead + " where a.OrgID='O1'  and a.Orgschoolid='S1'  and a.StaffType=23 and a.Staffid in "
                                 "('A1' ) order by a.Sport ,a.Name ");
    // Twelve captions, one fewer than the 13 columns of mode 1, because the unit column is gone.
    EXPECT_EQ(t.Captions, "队伍;姓名;性别;出生年月;开始任教;岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校");
    // The page's school stays S1 here, so title and condition must both switch to the user's
    // school. If one of them stayed behind, the printout would name one school and list another.
    c.IsSchoolCoach = true;
    EXPECT_EQ(CoachList(c, {"A1"}).Title, "我的体校教练员名单");
    EXPECT_TRUE(CoachList(c, {"A1"}).Sql.contains(" and a.Orgschoolid='US' "));
}

// One builder makes three lists: competition results, athletes now in training and athletes sent
// on. The coach is always C7, the person on the page, not the viewer.
TEST(StaffReportSql, CoachsAthletes)
{
    Context c = Org(3, 23);
    // Opens both halves of the union, so their leading columns match. Training time keeps the
    // years: 2019-03 to 2021-06 prints 2019-2021, and a missing end leaves a blank after the dash.
    // Age is the current year less the first four characters of fCSLY, so 2008-05 gives 16 in
    // 2024.
    const QString head =
        "select case when c.schoolstatus<8 then '在训' when c.schoolstatus=8 then '转正' when c.schoolstatus=9 then "
        "'离校' when c.schoolstatus=10 then '输送' end as TypeName, a.AthleteID,c.fxm as name,c.fxb as gender,"
        "trainingtime=isnull(left(d.Startdate,4),' ')+'-'+isnull(left(d.Enddate,4),' '),age=datepart(year,getdate())"
        "-convert(int,rtrim(substring(c.fCSLY,1,4))),";
    // The coach id stands in the join condition, not in the where clause. A result whose athlete
    // has no training record with C7 therefore stays in the list, with blanks for the training
    // time.
    const QString link = " left outer join ( tbathlete_Info c left outer join Info_Athlete_Staff d on "
                         "c.orgid=d.orgid and c.fGLID=d.athleteID and d.staffid ='C7' ) on a.schoolid=c.Schoolid and "
                         "a.athleteID=c.fGLID ";
    // Must follow an open bracket: its last bracket closes the "( b.masterid" or "( b.StaffID"
    // group that precedes it. The effect is that a result counts if the coach is recorded on it or
    // has a training record with the athlete.
    const QString trained = " or a.AthleteID in ( select distinct  athleteID from Info_Athlete_Staff  where "
                            "OrgID='O1'  and StaffID='C7'  ) ) ";
    // Both halves must yield the same number of columns in the same order for the union to run;
    // each adds ten after the shared head. In the second half a nonzero Type marks the class with
    // a star, so 甲组 prints as 甲组*, and union drops rows that are equal in all columns.
    Table t = CoachAthleteList(c, CoachAthletes::Results);
    EXPECT_EQ(t.Sql,
              head +
                  "a.eventname,a.gamename,a.gameclass,a.gamedate,a.gameresult,a.gamerank,a.GameAddr,a.RecordType,"
                  "a.Ismain,a.Remark  from  (school..result_Game a left outer join school..result_Game_master b on "
                  "a.id=b.id ) " +
                  link + " where ( b.masterid ='C7'  " + trained + " union " + head +
                  " GameGroup+EventName as EventName,gameName,case when Type=0 then gameClass else gameClass+'*' end "
                  " as gameClass,gameDate,gameResult,gameRank,gameAddr,RecordType,a.Ismain,a.Remark  from  ( "
                  "IRS_GameResult_Athlete a  left outer join IRS_GameResult_Athlete_Coach b on a.OrgID=b.OrgID and "
                  "a.ResultID=b.ResultID ) " +
                  link + " where a.OrgID='O1' and a.Type in (1,2)  and ( b.StaffID='C7' " + trained +
                  " order by c.fxm,gamedate DESC,gamename,eventname");
    EXPECT_EQ(t.Title, "市体育局教练带训运动员参赛成绩记录");
    EXPECT_EQ(t.SubTitle, "教练员:王五 ");
    EXPECT_EQ(t.Widths, "56C;32C;60C;52C;52C;120C;48C;48C;20C;32C;20C;20");

    // Shared by the two athlete rosters. The join alone would keep athletes without a link to C7,
    // but the later test d.IsInDuty<>0 removes them, because a null is not unequal to 0 in SQL.
    const QString joins = "   from ( tbathlete_info a  left outer join tbAthlete_Info_School b on a.OrgID = "
                          "b.OrgID and a.fGlid=b.AthleteID  )  left outer join Info_Athlete_Staff d on "
                          "a.orgid=d.orgid and a.fGLID=d.athleteID and d.staffid ='C7' ";
    // The page's school when it has one, else the user's own.
    t = CoachAthleteList(c, CoachAthletes::InTraining);
    // No page school is set yet, so the condition falls back to US, while the title still names
    // the organisation. Training time here joins the whole dates with ** rather than cutting them
    // to years.
    EXPECT_EQ(t.Sql,
              "select  a.fGlid as AthleteID,a.fxm as name,a.fxb as gender,a.fsg as height,fTZ as weight,fXRXSJ as "
              "schooldate, trainingtime=isnull(d.Startdate,' ')+'**'+isnull(d.Enddate,' '),a.fCSLY as birthday,"
              "a.fCSXM as teamname,b.feedtime,b.boneage,b.fromUnit,b.fromUnitMaster  ,case when schoolstatus=0 then "
              "'在训' when schoolstatus=1 then '国家队集训' when schoolstatus=2 then '省队集训' when schoolstatus=3 "
              "then '市队集训'  when schoolstatus=4 then '短期集训'  when schoolstatus=5 then '省体校集训' end as "
              "TypeName " +
                  joins + " where a.SchoolStatus<8 and d.IsInDuty<>0  and a.schoolid='US'  order by a.fxm");
    EXPECT_EQ(t.Title, "市体育局教练带训运动员名册");
    c.PageSchoolID = "S1";
    c.PageSchoolName = "体校A";
    t = CoachAthleteList(c, CoachAthletes::SentOn);
    // Status 8 and 10 are listed and 9, 离校, is left out, although the shared status text still
    // covers it. With S1 now set, both the condition and the title move to the page's school.
    EXPECT_EQ(t.Sql, "select  a.fGlid as AthleteID,a.fxm as name,a.fxb as gender,trainingtime=isnull(d.Startdate,' ')"
                     "+'**'+isnull(d.Enddate,' '),a.fCSLY as birthday,a.fCSXM as teamname,b.feedtime,b.feedunit,"
                     "b.FeedType as Remark  ,case when schoolstatus<8 then '在训' when schoolstatus=8 then '转正' "
                     "when schoolstatus=9 then '离校' when schoolstatus=10 then '输送' end as TypeName " +
                         joins +
                         " where a.SchoolStatus in (8,10)  and d.IsInDuty<>0  and a.schoolid='S1'  order by "
                         "a.fxm");
    EXPECT_EQ(t.Title, "体校A教练历年输送运动员名册");
    EXPECT_EQ(t.Fields, "Name;Gender;Birthday;TrainingTime;TeamName;feedtime;feedunit;Remark");
}

// The flag bySport decides whether sport or unit leads the columns and the sort order. The mode
// decides the wording and whether the second sort key is present.
TEST(StaffReportSql, RegisteredStaffBySportAndUnit)
{
    const QString judgeSport = "Sport;unit;EnrollYear;Name;gender;birthMonth;JudgeClass;JudgeCardNo;JudgeCardDate;"
                               "Height;Weight;ShirtSize;PantsSize;ShoeSize;Mobile";
    const QString regUnit = "unit;Sport;Name;gender;birthMonth;masterYear;Duty;Professional;Education;Major;"
                            "GraduateYear;Mobile;School";
    // Staff type is 27 in all rows, so the switch between 裁判员 and 教练员 in the titles comes from the
    // mode. Mode 2 asks for EnrollStatus 4 and mode 22 does not. Modes 1, 2, 22 and 23 sort by
    // both sport and unit; modes 3 and 21 sort by the leading one and then by name.
    const struct
    {
        int mode;
        bool bySport;
        const char *title;
        QString fieldsStart;
        const char *tail;
    } cases[] = {
        {2, true, "市体育局注册裁判员名单", judgeSport, " and a.EnrollStatus=4  order by a.Sport ,a.unit,a.Name "},
        {22, true, "市体育局注册裁判员名单", judgeSport, " order by a.Sport ,a.unit,a.Name "},
        {23, false, "市体育局注册裁判员名单", "unit;Sport;EnrollYear;", " order by a.unit,a.Sport ,a.Name "},
        {1, true, "市体育局注册教练员名单", "Sport;unit;EnrollYear;Name", " order by a.Sport ,a.unit,a.Name "},
        {1, false, "市体育局注册教练员名单", regUnit, " order by a.unit,a.Sport ,a.Name "},
        {21, true, "市体育局注册教练员名单", "Sport;unit;EnrollYear;Name", " order by a.Sport ,a.Name "},
        {21, false, "市体育局注册教练员名单", regUnit, " order by a.unit ,a.Name "},
        {3, true, "市体育局业余体校教练员名单", "Sport;EnrollYear;Name", " order by a.Sport ,a.Name "},
        {3, false, "市体育局业余体校教练员名单", "unit;Name;gender", " order by a.unit ,a.Name "},
    };
    for (const auto &k : cases) {
        const Table t = RegisteredStaff(Org(k.mode, 27), k.bySport);
        SCOPED_TRACE(k.mode);
        EXPECT_EQ(t.Title, QString::fromUtf8(k.title));
        EXPECT_TRUE(t.Fields.startsWith(k.fieldsStart)) << t.Fields.toStdString();
        // The tail is everything after the staff type, so an extra or missing condition fails the
        // row even though the columns are checked by their start alone.
        EXPECT_EQ(t.Sql, CoachHead + " where a.OrgID='O1'  and a.StaffType=27" + k.tail);
        EXPECT_TRUE(t.SubTitle.isEmpty());
    }
    // A declaring unit's user: its unit as sub-title and condition. A chosen school names the title.
    Context c = Org(3, 23);
    // Flag 20 in place of 22 limits the list to the user's unit. The expected value is 一中, from
    // the viewer, and not 二中, the unit of the person on the page.
    c.UserFlag = 20;
    c.PageSchoolID = "S1";
    c.PageSchoolName = "体校A";
    const Table t = RegisteredStaff(c, false);
    EXPECT_EQ(t.Title, "体校A教练员名单");
    EXPECT_EQ(t.SubTitle, "一中");
    EXPECT_EQ(t.Sql, CoachHead + " where a.OrgID='O1'  and a.Orgschoolid='S1'  and a.StaffType=23 and a.unit='一中'  "
                                 "order by a.unit ,a.Name ");
    EXPECT_EQ(t.Widths, "60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;120L");
}

// Covers the lists by class, the résumé of one judge, the yearly summary and the score tables.
// They share one context whose flag is switched between 22 and 20, so the order of the assignments
// matters to the expectations after them.
TEST(StaffReportSql, JudgeLists)
{
    Context c = Org(2, 27);
    Table t = JudgeClassList(c);
    EXPECT_EQ(t.Title, "市体育局注册裁判员名单【按等级分类】");
    EXPECT_EQ(t.Group, "JudgeClass");
    EXPECT_EQ(t.C, 30);
    // Judges with a blank class are left out. The case expression turns the class prefix into a
    // rank from 1 for 国际 to 5 for 三级, with 9 for other texts, because sorting the names as text
    // would not follow the grades.
    EXPECT_EQ(t.Sql, "select a.*,left(JudgeCardDate,7) as JudgeCardMonth,left(a.birthday,7) as birthMonth,"
                     "left(a.GraduateTime,4) as graduateYear,left(a.TeacherAge,7) as masterYear from  Info_Staff a  "
                     "where a.OrgID='O1'  and a.StaffType=27 and a.EnrollStatus=4 and rtrim(a.JudgeClass)<>'' order "
                     "by case when a.JudgeClass like '国际%' then 1 when a.JudgeClass like '国家%' then 2 when "
                     "a.JudgeClass like '一级%' then 3  when a.JudgeClass like '二级%' then 4 when a.JudgeClass like "
                     "'三级%' then 5 else 9 end ,a.JudgeClass,a.Sport ,a.Name ");
    // The \r lies inside a caption and does not separate captions; the semicolon does that, so
    // this is still 16 captions.
    EXPECT_EQ(t.Captions, "项目;单位;注册年份;姓名;性别;出生\r年月;裁判等级;裁判证书;证书\r时间;工作单位;身高\r(CM);"
                          "体重\r(KG);上衣;裤子;鞋子;电话");
    c = Org(3, 23);
    c.UserFlag = 20;
    t = JudgeClassList(c);
    EXPECT_EQ(t.Title, "市体育局业余体校教练员名单【按等级分类】");
    EXPECT_EQ(t.SubTitle, "一中");
    // Mode 3 sorts by coachType instead of the ranked judge class, and has no condition on
    // EnrollStatus or on a blank class.
    EXPECT_TRUE(t.Sql.endsWith(" and a.StaffType=23 and a.unit='一中'  order by a.coachType,a.Sport ,a.Name "));

    // Closes three brackets, one after each join, which the select text must have opened before
    // Info_Judge_Resume. Adding a join in this style needs one more opening bracket there.
    const QString joins =
        " left outer join info_staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID )  left outer join  "
        "Info_GamesClass_Judge c on a.GameClassID=c.ID )  left outer join  Info_Judge_Duty d on a.OrgID=d.OrgID and "
        "a.SportEnroll=d.SportEnroll and a.DutyID=d.DutyID ) ";
    // Score per judge and sport over all years, whereas the next fragment also matches EnrollYear
    // and so gives the score of one year. This one closes a fourth bracket, which is why the
    // summary's from clause opens with four and the résumé's with three.
    const QString joinE = " left outer join Info_Judge_Score e on a.OrgID=e.OrgID and a.SportEnroll=e.SportEnroll "
                          "and a.StaffID=e.StaffID ) ";
    const QString joinF = " left outer join Info_Judge_Score_EnrollYear f on a.OrgID=f.OrgID and "
                          "a.SportEnroll=f.SportEnroll and a.StaffID=f.StaffID and a.EnrollYear=f.EnrollYear ";
    c = Org(2, 27);
    // The second argument is the total score for the sub-title. Left empty, it gives 个人总积分：分 with
    // no number between. Since the total arrives this way, the statement below does without the
    // total score join.
    t = JudgeResume(c, "");
    EXPECT_EQ(t.SubTitle, "田径\t二中\t王五\t个人总积分：分");
    EXPECT_EQ(t.Title, "市体育局注册裁判员执裁简历");
    EXPECT_EQ(t.Widths, "48KC;32KC;40KC;140C;48C;100C;40TC0;40C1;40TC1");
    EXPECT_EQ(t.Sql, "select b.Unit,b.Name,a.EnrollYear,convert(varchar(10),convert(int,f.Score)) as TScoreYear,"
                     "a.GameName+'【'+c.GameClass+'】' as GameName,d.DutyName,DutyStartDate+'至'+DutyEndDate as "
                     "DutyTime,a.DutyDays,a.DutyScore,a.Score from ( ((Info_Judge_Resume a " +
                         joins + joinF +
                         " where a.orgID='O1'  and a.SportEnroll='田径'  and a.StaffID='C7'  order by "
                         "a.EnrollYear DESC,a.REsumeID DESC ");

    c.UserFlag = 20;
    // With a year the summary filters on it and shows it in the sub-title. The condition on
    // StaffID is gone, so it takes in all judges of the sport, here cut down to unit 一中 by flag
    // 20.
    t = JudgeResumeSummary(c, 2021);
    EXPECT_EQ(t.SubTitle, "田径\t2021年度");
    EXPECT_EQ(t.Sql, "select b.Unit,b.Name,convert(varchar(10),convert(int,e.Score)) as TotalScore,a.EnrollYear,"
                     "convert(varchar(10),convert(int,f.Score)) as TScoreYear,a.GameName+'【'+c.GameClass+'】' as "
                     "GameName,d.DutyName,DutyStartDate+'至'+DutyEndDate as DutyTime,a.DutyDays,a.DutyScore,a.Score "
                     "from (( ((Info_Judge_Resume a " +
                         joins + joinE + joinF +
                         " where a.orgID='O1'  and a.SportEnroll='田径'  and a.EnrollYear='2021'  and b.unit='一中'  "
                         "order by b.Unit,b.Name,a.StaffID,a.EnrollYear DESC,a.REsumeID DESC ");
    c.UserFlag = 22;
    t = JudgeResumeSummary(c, 0);
    // Year 0 stands for all years. The tab stays in the sub-title with nothing after it.
    EXPECT_EQ(t.SubTitle, "田径\t");
    // The search text includes the opening quote because EnrollYear also occurs in the column
    // list, a join and the sort order; only a condition on a fixed year has that form.
    EXPECT_FALSE(t.Sql.contains("EnrollYear='"));

    t = JudgeScoreList(c, false);
    EXPECT_EQ(t.B, 0);
    EXPECT_EQ(t.C, 30);
    EXPECT_EQ(t.Title, "市体育局注册裁判员执裁积分汇总表");
    EXPECT_EQ(t.SubTitle, "田径\t");
    const QString scoreHead = "select b.Unit,b.name,b.Gender,left(b.birthday,7) as birthMonth,b.JudgeClass,"
                              "b.Department,isnull(e.DutyDays,0) as DutyDays,isnull(e.Score,0) as Score from ";
    // Starts from the staff table, so a judge without a score row is still listed, with 0 for days
    // and score through isnull.
    EXPECT_EQ(t.Sql, scoreHead + "info_staff b  left outer join Info_Judge_Score e on b.OrgID=e.OrgID and "
                                 "b.StaffID=e.StaffID  where b.orgID='O1'  and b.Sport='田径'  and b.StaffType=27 "
                                 "order by isnull(e.Score,0) DESC,b.Unit,b.Name ");
    c.UserFlag = 20;
    t = JudgeScoreList(c, true);
    EXPECT_EQ(t.Title, "市体育局注册裁判员执裁积分排行表");
    EXPECT_EQ(t.SubTitle, "田径");
    // The ranking starts from the score table and asks for Score>0, so judges without points drop
    // out. It has no condition on the staff type.
    EXPECT_EQ(t.Sql, scoreHead + "Info_Judge_Score e  left outer join info_staff b on b.OrgID=e.OrgID and "
                                 "b.StaffID=e.StaffID  where b.orgID='O1'  and b.Sport='田径'  and e.Score>0  and "
                                 "b.unit='一中'  order by isnull(e.Score,0) DESC,b.Unit,b.Name ");
}

// Follows the record key and the viewer's power through the four kinds of log. The id J001_2 has a
// suffix so that a cut key and a whole one can be told apart.
TEST(StaffReportSql, LogsByPowerAndKey)
{
    // FuncUser shows the id with the name in brackets, as in U1(张三), when the two differ, and the
    // id alone when they are equal.
    const QString head = "select a.*, c.Name, c.UserType, case when a.UserID<>a.UserName then "
                         "a.UserID+'('+a.UserName+')' else a.UserID end as FuncUser, c.Unit as fDBDW,c.Sport as "
                         "fCSXM,b.funcname from (tbAthlete_ProcessLog a left outer join Info_Function b on "
                         "a.funcid=b.funcid )  left outer join tbAthlete_ProcessLog_info c on a.ID=c.ID  ";
    Context c = Org(2, 27);
    c.StaffID = "J001_2";
    c.StaffUnit = "U";
    c.StaffSport = "S";
    c.StaffName = "N";
    Table t = StaffLogTable(c, StaffLog::JudgeArchive);
    EXPECT_EQ(t.Title, "市体育局裁判员个人注册档案");
    EXPECT_EQ(t.PrnTitle, "市体育局裁判员个人注册档案-U-S-N");
    EXPECT_EQ(t.SubTitle, "注册单位:U 注册项目:S 裁判员:N ");
    // The key is cut at the underscore: J001_2 is looked up as J001. The user archive does the
    // same, while the coach archive below searches for the whole id.
    EXPECT_EQ(t.Sql, head + " where  a.OrgID='O1'  and a.fGLID='J001' order by a.ID DESC");
    EXPECT_EQ(t.Fields, "EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;Remark");
    EXPECT_EQ(t.C, 40);

    t = StaffLogTable(c, StaffLog::UserArchive);
    EXPECT_EQ(t.PrnTitle, "市体育局用户个人资料档案-U-N");
    EXPECT_EQ(t.SubTitle, "单位:U 用户:N ");
    EXPECT_EQ(t.Sql, head + " where  a.OrgID='O1'  and a.fGLID='J001' order by a.ID DESC");

    c.UserPower = 10;
    t = StaffLogTable(c, StaffLog::CoachArchive);
    EXPECT_EQ(t.Sql, head + " where a.OrgID='O1'  and a.fGLID='J001_2' order by a.id DESC");
    EXPECT_EQ(t.SubTitle, "注册单位:U 注册项目:S 教练员:N ");
    // With the power raised to 10 this table has a LocalIP column before Remark, and the widths
    // have ten entries to match. The judge archive above, read at power 9, has nine columns.
    EXPECT_EQ(t.Fields, "EnrollYear;Name;ModifyTime;FuncName;FuncUser;FieldName;OldValue;NewValue;LocalIP;Remark");
    EXPECT_EQ(t.Widths, "48C;56C;100C;140C;120C;80C;80C;80C;120C;180C");

    // Power 99 alone sees the entries with funcid 27. The row for 98 pins the border, and the row
    // for 9 stands for an ordinary administrator.
    const struct
    {
        int power;
        bool excluded;
    } powers[] = {{98, true}, {99, false}, {9, true}};
    for (const auto &p : powers) {
        c.UserPower = p.power;
        t = StaffLogTable(c, StaffLog::UserOperations);
        // Operations are found by a.StaffID, while the archives above search a.fGLID.
        EXPECT_EQ(t.Sql, head + " where a.OrgID='O1'  and a.StaffID='J001_2'" +
                             (p.excluded ? " and a.funcid<>27" : "") + " order by a.id DESC")
            << p.power;
        EXPECT_EQ(t.PrnTitle, "市体育局dizivovived用户操作流水-N");
    }
    // An underscore in first place leaves an empty key, and an id without one comes back whole.
    EXPECT_EQ(LogRecordKey("_x"), QString());
    EXPECT_EQ(LogRecordKey("J001"), "J001");
}
