// The school lists as texts: the coach statistic, the nine rosters for both kinds of user and both
// states of the leavers box, the attendance tables and the gun reports, against golden files.
#include "GameSchoolListSql.h"

#include "SchoolSelects.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace SchoolReports;

namespace {

// The scope shared by the roster, statistic and attendance tests. SportList is already quoted and
// separated by commas, because it goes into the SQL as the inside of "in (...)"; the ids are plain
// and get quoted when the text is built.
Scope School(bool leavers = false)
{
    Scope s;
    s.OrgID = "320101";
    s.SchoolID = "SC01";
    s.SchoolName = "演示体校";
    s.SportList = "'田径','游泳'";
    s.IncludeLeavers = leavers;
    return s;
}

} // namespace

// Sets both the sport list and the leavers flag on purpose: the golden text has to come out the
// same as if neither were there.
TEST(SchoolListSql, CoachStatisticCountsTheSchoolsCoachesByTeam)
{
    Scope s = School(true);
    const Job job = CoachStatisticJob(s);
    // Neither the sports nor the leavers box narrow it.
    EXPECT_EQ(job.Sql, Golden("coach-statistic"));
    // Fields, captions and widths are parallel lists separated by semicolons, matched by position;
    // here each has 14 entries. A column added to one must be added to all three at the same
    // place.
    EXPECT_EQ(job.Fields, "fCSXM;Counts_Coach;Counts_Male;Counts_Female;Counts_Age_35;Counts_Age_40;Counts_Age_50;"
                          "Counts_E_1;Counts_E_2;Counts_E_3;Counts_E_4;Counts_P_1;Counts_P_2;Counts_P_3");
    // The \r inside a caption breaks the heading into two lines and does not separate columns.
    EXPECT_EQ(job.Captions, "队伍;教练人数;男性人数;女性人数;年龄\r35以下;年龄\r35-50;年龄\r50以上;学历\r研究生;学历\r本科;"
                            "学历\r专科;学历\r其他;职称\r高级以上;职称\r中级;职称\r初级");
    // One width for the team, then 13 equal ones for the counts, which makes the 14 columns.
    EXPECT_EQ(job.Widths, "80KC" + QString(";60TC").repeated(13));
    EXPECT_EQ(job.Title, "演示体校教练员统计表【队伍】");
    EXPECT_EQ(job.PrnTitle, job.Title);
    EXPECT_TRUE(job.SubTitle.isEmpty());
    EXPECT_TRUE(job.GroupFields.isEmpty());
    EXPECT_EQ(std::tuple(job.First, job.Second, job.Third), std::tuple(0, 1, 40));
    // The golden file holds the plain id, so the quoting is checked on a fragment: SC'01 must
    // appear as 'SC''01'.
    s.SchoolID = "SC'01";
    EXPECT_TRUE(CoachStatisticJob(s).Sql.contains(" and a.OrgSchoolID='SC''01'  and a.StaffType=23 "));
}

// Runs nine rosters with both leavers settings and both kinds of user, 36 jobs in all. The golden
// name contains the roster and the leavers state but not the user, so both users must get the same
// SQL; what differs between them is the columns, checked in the next test.
TEST(SchoolListSql, RostersMatchTheirGoldenFiles)
{
    const struct
    {
        RosterKey key;
        // The name is the middle part of the golden file's name, as in roster-sport-current. The
        // title is what follows the school's name in the heading, and an empty groupFields means
        // no grouping.
        const char *name, *title, *groupFields;
        // Marks the rosters whose SQL must not react to the leavers box.
        bool fixed;
    } members[] = {
        {RosterKey::Sport, "sport", "运动员名单", "", false},
        {RosterKey::Coach, "coach", "运动员名单", "", false},
        {RosterKey::Grade, "grade", "运动员名单", "Grade", false},
        {RosterKey::Class, "class", "运动员名单", "", false},
        {RosterKey::FromCounty, "fromcounty", "运动员名单【选送单位】", "", false},
        {RosterKey::Training, "training", "运动员名单【正在集训】", "", true},
        {RosterKey::Feed, "feed", "运动员名单【已输送】", "", true},
        {RosterKey::Graduated, "graduated", "运动员名单【已离校】", "", true},
        {RosterKey::Quality, "quality", "运动员名单", "Quality", false},
    };
    for (const auto &m : members)
        for (bool leavers : {false, true})
            for (bool admin : {false, true}) {
                const QString tag = QStringLiteral("roster-%1-%2").arg(m.name, leavers ? "leavers" : "current");
                const Job job = RosterJob(m.key, School(leavers), admin);
                EXPECT_EQ(job.Sql, Golden(tag)) << tag.toStdString();
                EXPECT_EQ(job.GroupFields, m.groupFields) << m.name;
                EXPECT_EQ(job.Title, "演示体校" + QString::fromUtf8(m.title)) << m.name;
                EXPECT_EQ(job.PrnTitle, job.Title);
                EXPECT_TRUE(job.SubTitle.isEmpty());
                EXPECT_EQ(std::tuple(job.First, job.Second, job.Third), std::tuple(0, 1, 32));
                // The fixed lists ignore the box.
                if (m.fixed) {
                    // A fixed list has a golden file for each state, and the check above already
                    // matched the one for this state. Comparing with the "current" file as well
                    // makes sure the two files do not drift apart.
                    EXPECT_EQ(job.Sql, Golden(QStringLiteral("roster-%1-current").arg(m.name))) << m.name;
                }
            }
    // Grouped rosters narrow to current athletes unless the box is ticked; fixed lists keep their own filter.
    EXPECT_TRUE(Golden("roster-sport-current").contains(" and a.fCSXM in ('田径','游泳')  and a.schoolStatus<8  order by "));
    // This line and the one after it look at the golden files, not at a job. If the files were
    // rewritten from changed output, the job would match them again, but a lost or added status
    // filter would still fail here.
    EXPECT_FALSE(Golden("roster-sport-leavers").contains("schoolStatus<8 "));
    // Training keeps its own range, status above 0 and below 8, even in the leavers file.
    EXPECT_TRUE(Golden("roster-training-leavers").contains(" and a.schoolStatus<8 and a.schoolStatus>0  order by "));

    Scope quoted = School();
    quoted.OrgID = "32'01";
    // An empty sport list must remove the whole condition, since "in ()" with nothing inside is
    // not valid SQL in common servers.
    quoted.SportList.clear();
    const QString sql = RosterJob(RosterKey::Sport, quoted, false).Sql;
    // Organisation, school and status follow each other directly, which shows that nothing is left
    // in the place of the sport condition. The organisation 32'01 arrives as '32''01'.
    EXPECT_TRUE(sql.contains(" where a.OrgID='32''01'  and a.SchoolID='SC01'  and a.schoolStatus<8  order by "));
    EXPECT_FALSE(sql.contains(" in ("));
}

// Holds two rows for each of the nine rosters. For the six grouped ones the admin list has
// BoardFee and Dorm, while the standard list has fXJDAH instead. Training, Feed and Graduated use
// the same columns for both users, so a change there has to be made in both rows.
TEST(SchoolListSql, RosterListsByUser)
{
    const struct
    {
        RosterKey key;
        bool admin;
        // UTF-16 literals, converted with fromUtf16 below; the three strings describe the same
        // columns in the same order.
        const char16_t *fields, *captions, *widths;
    } lists[] = {
        {RosterKey::Sport, true, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;HaveSchoolCardNo;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;校园\r卡号;伙食费\r类别;宿舍;备注",
         u"48C;32C;48KC;64C;48C;48C;48C;130C;80C;48C;64C;56C;80C;32C;56C;48C;56C"},
        {RosterKey::Sport, false, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;HaveSchoolCardNo;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;校园\r卡号;备注",
         u"48C;32C;48KC;72C;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;32C;56C"},
        {RosterKey::Coach, true, u"fxm;fxb;fcsxm;fXJLXM;Grade;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;队伍;教练;年级;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;伙食费\r类别;宿舍;备注",
         u"48C;32C;48KC;48QKC;64C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
        {RosterKey::Coach, false, u"fxm;fxb;fcsxm;fXJLXM;Grade;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
         u"姓名;性别;队伍;教练;年级;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;备注",
         u"48C;32C;48KC;48QKC;72C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"},
        {RosterKey::Grade, true, u"fxm;fxb;Grade;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;年级;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;伙食费\r类别;宿舍;备注",
         u"48C;32C;64QKC;48QKC;48C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
        {RosterKey::Grade, false, u"fxm;fxb;Grade;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
         u"姓名;性别;年级;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;备注",
         u"48C;32C;72QKC;48QKC;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"},
        {RosterKey::Class, true, u"fxm;fxb;ClassName;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;班级;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;伙食费\r类别;宿舍;备注",
         u"48C;32C;64QKC;48QKC;48C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
        {RosterKey::Class, false, u"fxm;fxb;ClassName;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
         u"姓名;性别;班级;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;备注",
         u"48C;32C;72QKC;48QKC;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"},
        {RosterKey::FromCounty, true, u"fxm;fxb;FromCounty;fromUnit;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;选送镇区;选送\r单位;队伍;教练;入校\r时间;从训\r时间;身份证号;选送\r教练;籍贯;家长\r姓名;家长\r电话;伙食费\r类别;宿舍;备注",
         u"48C;32C;64QKC;80QKC;48C;48C;56C;56C;120C;48C;64C;56C;80C;48C;48C;56C"},
        {RosterKey::FromCounty, false, u"fxm;fxb;FromCounty;fromUnit;fcsxm;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnitMaster;SchoolStatus",
         u"姓名;性别;选送镇区;选送\r单位;队伍;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r教练;备注",
         u"48C;32C;64QKC;80QKC;48C;48C;56C;56C;130C;80C;64C;48C;80C;48C;64C"},
        {RosterKey::Quality, true, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fromUnit;fromUnitMaster;fQG;fjzxm;fJZSJ;BoardFee;Dorm;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;选送\r单位;选送\r教练;籍贯;家长\r姓名;家长\r电话;伙食费\r类别;宿舍;备注",
         u"48C;32C;48KC;64C;48C;48C;48C;120C;100C;48C;64C;56C;80C;48C;48C;56C"},
        {RosterKey::Quality, false, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;fXJDAH;fQG;fjzxm;fJZSJ;fromUnit;fromUnitMaster;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;学籍号;籍贯;家长\r姓名;家长电话;选送\r单位;选送\r教练;备注",
         u"48C;32C;48KC;72C;48C;56C;56C;130C;80C;64C;48C;80C;80C;48C;64C"},
        {RosterKey::Training, true, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;TrainingType;FeedUnit;TeamDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;集训类别;集训单位;集训时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;72C;48C;56C;56C;130C;64C;100C;64C;48C;80C;56C"},
        {RosterKey::Training, false, u"fxm;fxb;fcsxm;Grade;fXJLXM;fXRXSJ;fCXSJ;idcardno;TrainingType;FeedUnit;TeamDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;年级;教练;入校\r时间;从训\r时间;身份证号;集训类别;集训单位;集训时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;72C;48C;56C;56C;130C;64C;100C;64C;48C;80C;56C"},
        {RosterKey::Feed, true, u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;FeedUnit;leaveschoolDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;输送单位;输送时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;48C;64C;56C;56C;130C;64C;120C;64C;48C;80C;56C"},
        {RosterKey::Feed, false, u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;FeedUnit;leaveschoolDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;输送单位;输送时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;48C;64C;56C;56C;130C;64C;120C;64C;48C;80C;56C"},
        {RosterKey::Graduated, true, u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;whyleaveschool;leaveschoolDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;离校原因/去向;离校时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;48C;64C;48C;48C;120C;80C;120C;64C;48C;80C;56C"},
        {RosterKey::Graduated, false, u"fxm;fxb;fcsxm;fXJLXM;fQG;fXRXSJ;fCXSJ;idcardno;FeedType;whyleaveschool;leaveschoolDate;fjzxm;fJZSJ;SchoolStatus",
         u"姓名;性别;队伍;教练;籍贯;入校\r时间;从训\r时间;身份证号;类别;离校原因/去向;离校时间;家长\r姓名;家长\r电话;备注",
         u"48C;32C;48KC;48C;64C;48C;48C;120C;80C;120C;64C;48C;80C;56C"},
    };
    for (const auto &l : lists) {
        const Job job = RosterJob(l.key, School(), l.admin);
        // The key appears in a failure message as its number, so "0 admin" means the enumerator
        // with value 0.
        const std::string tag = std::to_string(int(l.key)) + (l.admin ? " admin" : " standard");
        EXPECT_EQ(job.Fields, QString::fromUtf16(l.fields)) << tag;
        EXPECT_EQ(job.Captions, QString::fromUtf16(l.captions)) << tag;
        EXPECT_EQ(job.Widths, QString::fromUtf16(l.widths)) << tag;
        // Semicolons only separate, so there is one entry more than there are semicolons: 13 of
        // them make the 14 columns of Training, 16 make the 17 of the admin's Sport list.
        const qsizetype n = job.Fields.count(';') + 1;
        EXPECT_TRUE(n >= 14 && n <= 17) << tag;
        // The comparisons above would pass if the job and the table shared the same slip; counting
        // the entries catches a caption or width missing in both.
        EXPECT_EQ(job.Captions.count(';') + 1, n) << tag;
        EXPECT_EQ(job.Widths.count(';') + 1, n) << tag;
    }
}

// Covers seven tables: two for today, two for a chosen day and three for a period. Today's tables
// share their golden files with those for a chosen day, because AttendanceJob receives the day as
// an argument in both cases.
TEST(SchoolListSql, AttendanceTablesByDayOrPeriod)
{
    const QString day = "2026-05-06", start = "2026-05-01", end = "2026-05-31";
    const struct
    {
        AttendanceKey key;
        const char *golden;
        // boxes says whether the table takes its dates from the input boxes, period whether it
        // needs both of them. Today's tables use neither.
        bool boxes, period;
        const char *title;
    } members[] = {
        {AttendanceKey::DetailToday, "attendance-day", false, false, "运动员考勤表【全部明细】"},
        {AttendanceKey::AbnormalToday, "attendance-day-anomalies", false, false, "运动员考勤表【考勤异常】"},
        {AttendanceKey::DetailDate, "attendance-day", true, false, "运动员考勤表【全部明细】"},
        {AttendanceKey::AbnormalDate, "attendance-day-anomalies", true, false, "运动员考勤表【考勤异常】"},
        {AttendanceKey::Details, "attendance-period", true, true, "运动员考勤表【全部明细】"},
        {AttendanceKey::Abnormal, "attendance-period-anomalies", true, true, "运动员考勤表【考勤异常】"},
        {AttendanceKey::Total, "attendance-counts", true, true, "运动员考勤统计表【2026-05-01至2026-05-31】"},
    };
    for (const auto &m : members) {
        EXPECT_EQ(ReadsDateBoxes(m.key), m.boxes) << m.golden;
        EXPECT_EQ(IsPeriod(m.key), m.period) << m.golden;
        // The message follows from the two flags: empty for today's tables, naming both boxes for
        // a period, and only the start box for a single day.
        const QString message = !m.boxes   ? QString()
                                : m.period ? QStringLiteral("请在统计起始时间及统计截止时间输入框内选择报表日期！")
                                           : QStringLiteral("请在统计起始时间输入框内选择报表日期！");
        EXPECT_EQ(MissingDateMessage(m.key), message) << m.golden;
        // The third argument is the day itself for a day table and the start of the range for a
        // period. The end date is passed in both cases.
        const Job job = AttendanceJob(m.key, School(true), m.period ? start : day, end);
        EXPECT_EQ(job.Sql, Golden(m.golden)) << m.golden;
        EXPECT_EQ(job.Title, "演示体校" + QString::fromUtf8(m.title));
        EXPECT_EQ(job.PrnTitle, job.Title);
        EXPECT_TRUE(job.SubTitle.isEmpty());
        EXPECT_EQ(std::tuple(job.First, job.Second, job.Third), std::tuple(0, 0, 40));
        const bool counts = m.key == AttendanceKey::Total;
        // AttendanceName groups the rows without being among the printed fields. The totals cover
        // the whole period, so they are not grouped by WorkDate and have no date or time column: 8
        // columns against 9.
        EXPECT_EQ(job.GroupFields, counts ? "AttendanceName" : "WorkDate;AttendanceName");
        EXPECT_EQ(job.Fields, counts ? "fXM;fXB;fCSXM;ClassName;DormRoomNo;NormalTimes;LateTimes;AbnormalTimes"
                                     : "fXM;fXB;fCSXM;ClassName;Dorm;WorkDate;WorkTime;Status;Remark");
        EXPECT_EQ(job.Captions, counts ? "姓名;性别;队伍;班级;宿舍;出勤次数;迟到次数;缺勤次数"
                                       : "姓名;性别;队伍;班级;宿舍;日期;时间;状态;备注");
        EXPECT_EQ(job.Widths,
                  counts ? "80KC;40C;80KC;80C;80C;60TC;60TC;60TC" : "80KC;40C;80KC;80C;80C;80C;60C;80C;80C");
    }
    // The date boxes take any text: a quote reaches the server doubled, the title keeps it as typed.
    const Job quoted = AttendanceJob(AttendanceKey::Total, School(), "2026-05'01", "x");
    // Both ends of the period are included, by >= and <=. The day table below compares WorkDate
    // for equality with the first date.
    EXPECT_TRUE(quoted.Sql.contains(" and WorkDate>='2026-05''01'  and WorkDate<='x'  group by "));
    EXPECT_EQ(quoted.Title, "演示体校运动员考勤统计表【2026-05'01至x】");
    // The typed 6' is doubled to 6'' and then closed by the literal's own quote, which gives three
    // quotes in a row.
    EXPECT_TRUE(AttendanceJob(AttendanceKey::DetailDate, School(), "6'", "").Sql.contains(" and WorkDate='6'''  order"));
}

// User flag 20 is tied to its own unit and the combo box is ignored, even with an entry selected.
// Flags 22 and 30 take the text of the combo box, so no selection gives an empty unit.
TEST(SchoolListSql, GunUnitByRoleAndChoice)
{
    const struct
    {
        int flag, index;
        const char *combo, *unit;
        // A unit column is wanted only for flag 22 with nothing selected. Once a unit is chosen it
        // goes away, and flag 30 does not get it even without a choice.
        bool column;
    } cases[] = {
        {20, 1, "射击队", "本单位", false}, {20, -1, "", "本单位", false}, {22, -1, "", "", true},
        {22, 0, "射击队", "射击队", false}, {30, -1, "", "", false},        {30, 2, "体校", "体校", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GunUnitOf(c.flag, "本单位", c.index, QString::fromUtf8(c.combo)), QString::fromUtf8(c.unit))
            << c.flag << " " << c.index;
        EXPECT_EQ(GunUnitColumn(c.flag, c.index), c.column) << c.flag << " " << c.index;
    }
}

// One scope is changed as the test proceeds, so later checks depend on what the steps before left
// in it. Each of the three reports is built with and without a unit, against its own pair of
// golden files.
TEST(SchoolListSql, GunReportsMatchTheirGoldenFiles)
{
    GunScope g;
    g.OrgID = "320100";
    g.OrgName = "演示市体育局";
    g.EnrollYear = "2025";
    // Differs from EnrollYear so that the two can be told apart: the titles show 2025, while the
    // condition on EnrollYear in the totals is filled from ServerYear.
    g.ServerYear = "2026";
    for (bool unit : {false, true}) {
        g.Unit = unit ? "射击队" : "";
        const QString suffix = unit ? "-unit" : "";
        // The unit is added to the print title of all three reports, but the title on the page
        // stays without it.
        const QString dash = unit ? "-射击队" : "";
        const Job registry = GunJob(GunKey::Registry, g);
        EXPECT_EQ(registry.Sql, Golden("gun-registry" + suffix));
        EXPECT_EQ(registry.Title, "2025年度演示市体育局枪支管理登记表");
        EXPECT_EQ(registry.SubTitle, g.Unit);
        EXPECT_EQ(registry.PrnTitle, registry.Title + dash);
        EXPECT_EQ(std::tuple(registry.Second, registry.Third, registry.GroupFields), std::tuple(1, 40, QString()));

        const Job plans = GunJob(GunKey::PlanList, g);
        EXPECT_EQ(plans.Sql, Golden("gun-plans" + suffix));
        EXPECT_EQ(plans.Title, "2025年度演示市体育局运动枪弹器材订购计划明细表（附表）");
        // The plan list shows no unit under its title and groups by UnitName instead; the registry
        // and the totals put the unit in the subtitle.
        EXPECT_TRUE(plans.SubTitle.isEmpty());
        EXPECT_EQ(plans.PrnTitle, plans.Title + dash);
        EXPECT_EQ(std::tuple(plans.Second, plans.Third, plans.GroupFields), std::tuple(1, 40, QString("UnitName")));
        EXPECT_EQ(plans.Fields, "Type;Brand;Madein;Producer;GunType;Model;GunUnit;Counts;Price;Total;Remark");
        // Eleven widths for eleven fields. The ones ending in 2 belong to Counts, Price and Total.
        EXPECT_EQ(plans.Widths, "40KC;60C;60C;60C;100C;100C;40C;40C2;60C2;80C2;60C");

        const Job totals = GunJob(GunKey::PlanTotal, g);
        EXPECT_EQ(totals.Sql, Golden("gun-totals" + suffix));
        EXPECT_EQ(totals.Title, "2025年度演示市体育局运动枪弹器材订购汇总表");
        EXPECT_EQ(totals.SubTitle, g.Unit);
        EXPECT_EQ(totals.PrnTitle, totals.Title + dash);
        EXPECT_EQ(std::tuple(totals.First, totals.Second, totals.Third), std::tuple(0, 0, 40));
        EXPECT_EQ(totals.Fields, "Type;GunUnit;Counts;Total;TotalFee;Amount;Remark");
        EXPECT_EQ(totals.Captions, "类别;单位;数量;金额;运输管理费;总金额;备注");
    }
    // The last pass of the loop left a unit set; the column checks start again without one.
    g.Unit.clear();
    EXPECT_EQ(GunJob(GunKey::Registry, g).Fields,
              "fxm;fxb;fCSLY;GunType;GunID;fCSXM;BuyDate;LicenceDate;fXJLXM;fXTXMC;fBZ");
    // The flag puts fDBDW in front of the usual 11 columns, so captions and widths need their
    // extra entry at the front too, 12 in each.
    g.UnitColumn = true;
    const Job withUnits = GunJob(GunKey::Registry, g);
    EXPECT_EQ(withUnits.Fields, "fDBDW;fxm;fxb;fCSLY;GunType;GunID;fCSXM;BuyDate;LicenceDate;fXJLXM;fXTXMC;fBZ");
    EXPECT_EQ(withUnits.Captions,
              "单位;姓名;性别;出生年月;枪型;枪号;参训项目;枪支购\r买时间;持枪证\r时间;教练姓名;训练地点;备注");
    EXPECT_EQ(withUnits.Widths, "60KC;60C;32C;40C;100C;80C;60C;60C;40C;60C;80C;60C");
    // The unit, organisation and year are quoted like every value.
    g.Unit = "射'击";
    g.ServerYear = "2026'";
    EXPECT_TRUE(GunJob(GunKey::Registry, g).Sql.contains(" and a.fDBDW='射''击'  order by"));
    // The unit filters a different field here, a.UnitName instead of the registry's a.fDBDW. The
    // year 2026' ends in three quotes: the doubled one and the closing one.
    EXPECT_TRUE(GunJob(GunKey::PlanTotal, g).Sql.contains(" and EnrollYear='2026'''  and a.UnitName='射''击'  group by"));
}
