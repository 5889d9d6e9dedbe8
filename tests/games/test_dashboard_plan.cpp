// The dashboard worked out for an item, a role and a power, without widgets.
#include "Dashboard.h"
#include "GameButtons.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// Builds the signed-in side of a case. The defaults, function type 1 and organisation type 2,
// apply wherever a row gives just two numbers. The organisation id and the portal address are
// fixed because the QR code texts below are compared with them literally. The values are listed in
// the order of DashboardSession's fields, so a reordering there has to be followed here.
DashboardSession Session(int userFlag, int power, int orgFuncType = 1, int orgType = 2)
{
    return {userFlag, power, orgFuncType, orgType, QStringLiteral("320100"), QStringLiteral("https://portal.test")};
}

// Takes the item through ReadGameItem first, so the plan tests also cover the reading of the
// item's text values. The default height of 520 holds ten button rows of 52 pixels; the grid width
// tests pass lower ones.
DashboardPlan Plan(const Json &item, const DashboardSession &session, int gridHeight = 520)
{
    return PlanDashboard(ReadGameItem(item), session, gridHeight, 800);
}

// Expected names in the order they must appear. It serves column lists as well as grids, and an
// empty list stands for a dashboard without buttons.
QStringList Grid(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *name : names)
        out << QString::fromLatin1(name);
    return out;
}

// Drops the position, the second half of each slot, and keeps the order. Tests that care where a
// button sits read plan.column directly.
QStringList ColumnNames(const DashboardPlan &plan)
{
    QStringList out;
    for (const auto &slot : plan.column)
        out << slot.first;
    return out;
}

} // namespace

// Both tables are poured into one hash keyed by name. A name that occurs twice, within a table or
// across the two, would overwrite its first entry and make the hash smaller than the tables
// together.
TEST(GameButtonTable, EveryButtonOnceWithItsTwin)
{
    EXPECT_EQ(CornerButtonDefs().size(), 81u);
    EXPECT_EQ(GridButtonDefs().size(), 101u);
    QHash<QString, QString> captions;
    for (const auto &def : CornerButtonDefs())
        captions.insert(QString::fromLatin1(def.name), QString::fromUtf8(def.caption));
    for (const auto &def : GridButtonDefs())
        captions.insert(QString::fromLatin1(def.name), QString::fromUtf8(def.caption));
    // 81 corner buttons and 101 grid buttons make 182, so this count is reached when no name
    // repeats. Adding a button means changing its table's count above and this sum.
    EXPECT_EQ(captions.size(), 182);
    EXPECT_EQ(ColumnTwinOf(QStringLiteral("gbtnAthleteMange")), QStringLiteral("btnAthleteMange"));
    // A grid button without a column counterpart gives an empty name, not a made-up one.
    EXPECT_TRUE(ColumnTwinOf(QStringLiteral("gbtnGameSum")).isEmpty());
    EXPECT_EQ(ColumnTwinOf(QStringLiteral("gbtnEntryOld")), QStringLiteral("btnEntryOld"));

    // Where a column button and its grid twin are captioned apart, each keeps its own words.
    const std::pair<const char *, const char *> named[] = {{"btnDocManage", "公用文档模版管理"},
                                                           {"gbtnDocManage", "公用文档上传管理"},
                                                           {"btnDocView", "公用文档模版查询下载"},
                                                           {"gbtnDocView", "公用文档查询下载"},
                                                           {"btnEntryOld", "参赛报名(旧版模式)"},
                                                           {"gbtnEntryOld", "参赛报名(旧版模式)"},
                                                           {"btnEntryQuery", "参赛报名查询(旧版模式)"},
                                                           {"gbtnEntryQuery", "参赛报名查询(旧版)"},
                                                           {"btnAddAthlete", "注册运动员资料管理"},
                                                           {"gbtnAddAthlete", "登记运动员资料"},
                                                           {"btnAthleteMange", "运动员注册资料管理"},
                                                           {"btnReport_Enroll", "运动员注册常用报表打印"},
                                                           {"btnSchoolbusiness", "基地评估相关资料管理"},
                                                           {"btnAthleteQuery_School", "体校运动员查询(旧版模式)"},
                                                           {"btnEnroll_Para", "机构参数设置"},
                                                           {"gbtnEnroll_Para", "管理机构参数设置"},
                                                           {"btnResultQuery", "赛事竞赛成绩查询"},
                                                           {"btnResultProcess", "赛事竞赛成绩处理"},
                                                           {"btnAthleteBoneAge", "旧版管理员数据维护功能"},
                                                           {"btnResultInfo", "竞赛信息发布网站查询"},
                                                           {"btnSchoolAttendance1", "体校宿舍指纹考勤(男生)"},
                                                           {"gbtnSchoolAttendance1", "男生宿舍指纹考勤"},
                                                           {"btnFitnessResult_School", "体能测试成绩管理(体校)"},
                                                           {"gbtnFitnessQuery_School", "体能测试成绩查询(体校)"},
                                                           {"btnCoachPlan", "教练员训练计划管理"},
                                                           {"gbtnCoachPlan", "训练计划管理"},
                                                           {"btnAthleteQuery_Enroll", "运动员注册查询"}};
    // A name missing from the tables yields an empty caption and so fails the comparison, with the
    // name printed beside it.
    for (const auto &[name, caption] : named)
        EXPECT_EQ(captions.value(QLatin1String(name)), QString::fromUtf8(caption)) << name;
    // Grid buttons no launcher names are not on the form.
    for (const char *gone : {"gbtnDocTemplate", "gbtnLeaderSchool", "gbtnTeacherSchool", "gbtnTechnicalSchool"})
        EXPECT_FALSE(captions.contains(QLatin1String(gone))) << gone;
}

// One row per decision: the grid in order, and the grid width where it matters.
TEST(DashboardPlan, DecisionTable)
{
    // One row of the table: an item as the service would send it, who is signed in, and what the
    // dashboard must then show. The condition defaults to false, and a row that leaves it out
    // still demands that showCondition is off.
    struct Case
    {
        // Printed with a failure, so the row can be found without counting.
        const char *what;
        Json item;
        DashboardSession session;
        QStringList grid;
        bool condition = false;
    };
    // Neighbouring rows often differ in one input, which shows what that input decides. For
    // gametype 89 and role 22, power 9 gives three buttons and power 8 leaves gbtnApproveOrg
    // alone. For gametype 1 and role 22, going from power 10 to 9 removes gbtnResult_VRS,
    // gbtnResultProcess, gbtnResultEntry and gbtnGameSum; switching results off at power 10 gives
    // that same shorter list. When a rule changes, look for the rows on both sides of its limit.
    const Case cases[] = {
        {"85 unit",
         {{"gametype", "85"}, {"enableapprove", "1"}, {"enableschoolnewreport", "1"}},
         Session(20, 3),
         Grid({"gbtnAthleteMange", "gbtnAthleteApprove", "gbtnReport_School_New"}),
         true},
        {"85 org power 8 approves nothing",
         {{"gametype", "85"}, {"enableapprove", "1"}},
         Session(22, 8),
         Grid({"gbtnAthleteQuery"})},
        {"85 org power 6 approves",
         {{"gametype", "85"}, {"enableapprove", "1"}, {"enableenroll", "1"}},
         Session(22, 6),
         Grid({"gbtnAthleteMange", "gbtnAthleteDeclare", "gbtnAthleteApprove"})},
        {"85 participating unit",
         {{"gametype", "85"}, {"enablequery", "2"}},
         Session(24, 1),
         Grid({"gbtnAthleteQuery_Enroll"})},
        {"99 unit type 16",
         {{"gametype", "99"}, {"enrollathletetype", "16"}, {"enableathletereport", "1"}},
         Session(20, 6),
         Grid({"gbtnAthleteQuery", "gbtnReport_Athlete"}),
         true},
        {"99 unit declares",
         {{"gametype", "99"}, {"enabledeclare", "1"}},
         Session(34, 1),
         Grid({"gbtnAthleteDeclare"})},
        {"99 org",
         {{"gametype", "99"}, {"enableenroll", "1"}, {"enableapprove", "1"}},
         Session(22, 9),
         Grid({"gbtnAthleteMange", "gbtnAthleteDeclare", "gbtnAthleteApprove"})},
        {"99 coach", {{"gametype", "99"}}, Session(23, 0), Grid({"gbtnAthleteQuery"})},
        {"99 school", {{"gametype", "99"}, {"enableenroll", "1"}}, Session(30, 1), Grid({"gbtnAthleteDeclare"})},
        {"98 coach in a school",
         {{"gametype", "98"}, {"enableapprove", "1"}},
         Session(23, 3, 6),
         Grid({"gbtnAthleteGameResult", "gbtnApproveAthleteSchool", "gbtnSchoolTeam", "gbtnCoachSchool",
               "gbtnCoachPlan"})},
        {"98 coach power 2",
         {{"gametype", "98"}, {"enableapprove", "1"}},
         Session(23, 2, 6),
         Grid({"gbtnAthleteGameResult", "gbtnCoachPlan"})},
        {"97", {{"gametype", "97"}}, Session(21, 0), Grid({"gbtnApproveDo"})},
        {"96", {{"gametype", "96"}}, Session(30, 0), Grid({"gbtnApproveDoSchool"})},
        {"95", {{"gametype", "95"}}, Session(20, 0), Grid({"gbtnApproveBack"})},
        {"92 org power 8",
         {{"gametype", "92"}},
         Session(22, 8),
         Grid({"gbtnAthleteSchool", "gbtnCoachSchool", "gbtnSchoolStaff", "gbtnReport_School",
               "gbtnCoachPlanQuery_School"})},
        {"91 org power 9",
         {{"gametype", "91"}, {"enableboneage", "1"}},
         Session(22, 9),
         Grid({"gbtnAthleteQuery", "gbtnCardPrint", "gbtnCardLost", "gbtnReport_Enroll", "gbtnAthleteMange",
               "gbtnAthleteBoneAge", "gbtnVerify_NoGame", "gbtnVerify_Boneage"}),
         true},
        {"91 org power 5 with power flag",
         {{"gametype", "91"}, {"impowerflag", "1"}, {"enableboneage", "1"}},
         Session(22, 5),
         Grid({"gbtnAthleteQuery", "gbtnCardPrint", "gbtnCardLost"})},
        {"91 org power 3",
         {{"gametype", "91"}, {"enableboneage", "1"}},
         Session(22, 3),
         Grid({"gbtnAthleteQuery", "gbtnReport_Enroll", "gbtnVerify_Boneage"})},
        {"91 org power 6 with power flag",
         {{"gametype", "91"}, {"impowerflag", "1"}},
         Session(22, 6),
         Grid({"gbtnAthleteQuery", "gbtnReport_Enroll", "gbtnAthleteMange", "gbtnVerify_NoGame"}),
         true},
        {"91 unit",
         {{"gametype", "91"}, {"enableathletenewreport", "1"}},
         Session(20, 1),
         Grid({"gbtnAthleteQuery", "gbtnReport_Declare", "gbtnReport_Athlete_New"}),
         true},
        {"90 in a school", {{"gametype", "90"}}, Session(23, 0, 6), Grid({"gbtnCoachEnroll", "gbtnCoachPlan"})},
        {"89 org power 9",
         {{"gametype", "89"}},
         Session(22, 9, 1, 2),
         Grid({"gbtnApproveOrg", "gbtnEnroll_Para", "gbtnEntry_Para"})},
        {"89 org power 8", {{"gametype", "89"}}, Session(22, 8, 1, 2), Grid({"gbtnApproveOrg"})},
        {"89 unit power 9", {{"gametype", "89"}}, Session(24, 9, 1, 2), Grid({"gbtnApproveUnit", "gbtnEnroll_Para"})},
        {"89 unit power 6",
         {{"gametype", "89"}},
         Session(20, 6, 1, 8),
         Grid({"gbtnApproveDeclare", "gbtnApproveCoachNoSchool", "gbtnEntry_Para"})},
        {"89 unit power 5", {{"gametype", "89"}}, Session(20, 5, 10), Grid({"gbtnUnitPara_Gun"})},
        {"89 function type 0", {{"gametype", "89"}}, Session(23, 0, 0), Grid({"gbtnEnroll_Para"})},
        {"88 org",
         {{"gametype", "88"}, {"enablecoachreport", "1"}},
         Session(22, 6),
         Grid({"gbtnApproveCoachEnroll", "gbtnCoachPlanQuery", "gbtnReport_Coach"}),
         true},
        {"88 org power 5 is no approver", {{"gametype", "88"}}, Session(22, 5), Grid({})},
        {"88 unit power 2",
         {{"gametype", "88"}},
         Session(34, 2),
         Grid({"gbtnCoachEnroll", "gbtnCoachPlanQuery"}),
         true},
        {"88 coach",
         {{"gametype", "88"}},
         Session(23, 0),
         Grid({"gbtnCoachEnroll", "gbtnCoachPlanTemplate", "gbtnCoachPlan"})},
        {"88 judge",
         {{"gametype", "88"}, {"enableenroll", "1"}, {"enablequery", "1"}},
         Session(27, 0),
         Grid({"gbtnCoachAdd", "gbtnCoachEnroll"})},
        {"87 org",
         {{"gametype", "87"}, {"enableapprove", "1"}, {"enablejudgeresume", "1"}},
         Session(22, 6),
         Grid({"gbtnApproveJudgeEnroll", "gbtnJudgeResume", "gbtnJudgePara"}),
         true},
        {"87 judge",
         {{"gametype", "87"},
          {"enableenroll", "1"},
          {"enablejudgeapply", "1"},
          {"enablejudgecancel", "1"},
          {"enablejudgereport", "1"}},
         Session(27, 0),
         Grid({"gbtnJudgeAdd", "gbtnJudgeApply", "gbtnJudgeCancel", "gbtnReport_Judge"})},
        {"87 every judge switch",
         {{"gametype", "87"},
          {"enablejudgeentry", "1"},
          {"enablejudgerecommend", "1"},
          {"enablejudgedesignate", "1"},
          {"enablejudgeconfirm", "1"}},
         Session(24, 0),
         Grid({"gbtnJudgeEntry2", "gbtnJudgeEntry", "gbtnJudgeEntry1", "gbtnJudgeConfirm"})},
        {"83",
         {{"gametype", "83"}, {"enablemodify", "1"}},
         Session(23, 0),
         Grid({"gbtnNoticeManage", "gbtnNoticeView"})},
        {"81", {{"gametype", "81"}}, Session(23, 0), Grid({"gbtnNoticeView"})},
        {"82", {{"gametype", "82"}}, Session(21, 0), Grid({"gbtnAthleteQuery_Public"})},
        {"79 unit",
         {{"gametype", "79"}},
         Session(20, 9),
         Grid({"gbtnAthleteManage_Gun", "gbtnGunManage", "gbtnGunBuyPlan", "gbtnUnitPara_Gun", "gbtnReport_Gun",
               "gbtnApproveDeclare"})},
        {"69", {{"gametype", "69"}, {"enableentry", "1"}}, Session(22, 99), Grid({})},
        {"49 org",
         {{"gametype", "49"}, {"enableentry", "1"}, {"enablequery", "1"}},
         Session(22, 9),
         Grid({"gbtnFitnessResult", "gbtnFitnessPara", "gbtnFitnessQuery"})},
        {"49 research power 2",
         {{"gametype", "49"}, {"enableentry", "1"}},
         Session(25, 2),
         Grid({"gbtnFitnessResult", "gbtnFitnessPara"})},
        {"49 org power 8", {{"gametype", "49"}, {"enableentry", "1"}}, Session(22, 8), Grid({"gbtnFitnessResult"})},
        {"48",
         {{"gametype", "48"}, {"enableentry", "1"}, {"enablequery", "1"}},
         Session(23, 0),
         Grid({"gbtnCultureResult", "gbtnCultureQuery"})},
        {"85 coach", {{"gametype", "85"}}, Session(23, 9), Grid({})},
        // Competitions.
        {"unit with entry",
         {{"gametype", "1"}, {"enableentry", "1"}, {"gameclass", "1"}},
         Session(20, 1),
         Grid({"gbtnGameEntry", "gbtnGameEntryQuery", "gbtnGameStaff", "gbtnResultQuery"})},
        {"unit without entry query",
         {{"gametype", "1"}, {"enableentry", "1"}, {"gameclass", "48"}, {"disableentryquery", "1"}},
         Session(20, 1),
         Grid({"gbtnGameEntry", "gbtnGameStaff"})},
        {"participating unit, gametype 30",
         {{"gametype", "30"}},
         Session(24, 1),
         Grid({"gbtnGameEntryQuery", "gbtnDeclareGameApprove", "gbtnResultQuery"})},
        {"participating unit, gametype 31",
         {{"gametype", "31"}},
         Session(24, 1),
         Grid({"gbtnGameEntryQuery", "gbtnResultQuery"})},
        {"school queries",
         {{"gametype", "2"}, {"enablequery", "1"}, {"enablejudge", "1"}, {"enableentrytest", "1"}},
         Session(30, 1),
         Grid({"gbtnAthleteQuery", "gbtnGameEntryQuery", "gbtnJudgeEntry", "gbtnResultQuery", "gbtnGameEntryTest"})},
        {"nobody with enrolment", {{"gametype", "1"}, {"enableenroll", "1"}}, Session(0, 0), Grid({"gbtnAddAthlete"})},
        {"athlete",
         {{"gametype", "1"}, {"enablequery", "1"}, {"enableentry", "1"}},
         Session(21, 0),
         Grid({"gbtnModifyAthlete", "gbtnGameEntry"})},
        {"org power 10",
         {{"gametype", "1"}},
         Session(22, 10),
         Grid({"gbtnGameEntryQuery", "gbtnEntryQuery", "gbtnGameStaff", "gbtnDeclareGameApprove", "gbtnEntry_Para",
               "gbtnResult_VRS", "gbtnResultProcess", "gbtnResultEntry", "gbtnResultQuery", "gbtnGameSum"})},
        {"org power 10, results off",
         {{"gametype", "1"}, {"disableresult", "1"}},
         Session(22, 10),
         Grid({"gbtnGameEntryQuery", "gbtnEntryQuery", "gbtnGameStaff", "gbtnDeclareGameApprove", "gbtnEntry_Para",
               "gbtnResultQuery"})},
        {"org power 9",
         {{"gametype", "1"}},
         Session(22, 9),
         Grid({"gbtnGameEntryQuery", "gbtnEntryQuery", "gbtnGameStaff", "gbtnDeclareGameApprove", "gbtnEntry_Para",
               "gbtnResultQuery"})},
        {"org power 9 with results",
         {{"gametype", "1"}, {"enableresult", "1"}, {"gameclass", "50"}},
         Session(22, 9),
         Grid({"gbtnGameEntryQuery", "gbtnEntryQuery", "gbtnGameStaff", "gbtnDeclareGameApprove", "gbtnEntry_Para",
               "gbtnResultProcess", "gbtnResultEntry", "gbtnGameSum"})},
        {"org power 2 with results",
         {{"gametype", "1"},
          {"enableresult", "1"},
          {"enableverify", "1"},
          {"disableentryquery", "1"},
          {"enablejudge", "1"},
          {"enableapprove", "1"}},
         Session(22, 2),
         Grid({"gbtnAthleteQuery", "gbtnJudgeEntry1", "gbtnEntry_Para", "gbtnResultProcess", "gbtnResultEntry",
               "gbtnVerify_Game", "gbtnResultQuery", "gbtnGameSum"})},
        {"coach",
         {{"gametype", "1"}, {"enableenroll", "1"}, {"enablemodify", "1"}, {"enableentry", "1"}},
         Session(23, 0),
         Grid({"gbtnAddAthlete", "gbtnModifyAthlete", "gbtnGameEntry", "gbtnGameEntryQuery"})},
        {"judge without flags", {{"gametype", "1"}, {"gameclass", "60"}}, Session(27, 0), Grid({"gbtnResultQuery"})},
        {"judge with results",
         {{"gametype", "1"}, {"enableresult", "1"}, {"enablegamepara", "1"}},
         Session(27, 0),
         Grid({"gbtnResultProcess", "gbtnResultEntry", "gbtnResultQuery", "gbtnEntry_Para"})},
        {"type 29", {{"gametype", "1"}, {"enablequery", "1"}}, Session(29, 0), Grid({"gbtnModifyAthlete"})},
        {"research staff", {{"gametype", "1"}, {"enableentry", "1"}}, Session(25, 9), Grid({})},
        {"report of a gametype-0 game",
         {{"gametype", "0"}, {"enablereport", "1"}, {"disableentryquery", "1"}},
         Session(20, 1),
         Grid({"gbtnReport_Game", "gbtnResultQuery"})},
    };
    for (const Case &c : cases) {
        // Adds the row's name to failures reported until the end of this pass.
        SCOPED_TRACE(c.what);
        const DashboardPlan plan = Plan(c.item, c.session);
        // Compares names, number and order, so a button that is right but in the wrong place fails
        // too. Being an EXPECT, it lets the remaining rows run.
        EXPECT_EQ(plan.grid, c.grid);
        EXPECT_EQ(plan.showCondition, c.condition);
    }
}

// The grid is 160 pixels wide with one column of buttons and 320 with two. Which one applies
// depends on the number of buttons and the height available, and for coaches the width stays at
// one column.
TEST(DashboardPlan, SportsSchoolGridWidth)
{
    const Json item = {{"gametype", "98"}};
    // Role 30 with power 9 in an organisation of function type 2 gets twelve buttons, more than
    // the ten rows that fit into the default height.
    const DashboardPlan full = Plan(item, Session(30, 9, 2));
    EXPECT_EQ(full.grid, Grid({"gbtnAthleteGameResult", "gbtnCoachSchool", "gbtnCoachPlan", "gbtnReport_School",
                               "gbtnApproveCoach", "gbtnApproveSchool", "gbtnAthleteQuery_School", "gbtnSchoolPara",
                               "gbtnSchoolStaff", "gbtnSchoolbusiness", "gbtnSchoolScore", "gbtnSchoolReport"}));
    // Twelve rows of 52 need 624 pixels and 520 are there, so a second column is added: 2 times
    // 160.
    EXPECT_EQ(full.gridWidth, 320);
    // The plan entry is one: the column holds the school's plan query where the grid has the plans.
    EXPECT_TRUE(ColumnNames(full).contains(QStringLiteral("btnCoachPlanQuery_School")));
    // The grid above does contain gbtnCoachPlan, so the column cannot be derived by taking the
    // twin of each grid button.
    EXPECT_FALSE(ColumnNames(full).contains(QStringLiteral("btnCoachPlan")));

    // The same item with power 1 leaves a single button, which fits easily and keeps the grid
    // narrow.
    const DashboardPlan medical = Plan(item, Session(30, 1, 2));
    EXPECT_EQ(medical.grid, Grid({"gbtnAthleteMedical"}));
    EXPECT_EQ(medical.gridWidth, 160);
    // A low grid takes two columns earlier: rows of 52 pixels, 104 high holds two.
    EXPECT_EQ(Plan(item, Session(30, 1, 2), 104).gridWidth, 320);
    // 157 pixels hold three rows of 52 with one pixel to spare, and there the single button stays
    // in one column. Together with the check at 104 this fixes on which side of the switch each
    // height lies.
    EXPECT_EQ(Plan(item, Session(30, 1, 2), 157).gridWidth, 160);
    // A coach's sports-school dashboard stays one column, however low the grid.
    EXPECT_EQ(
        Plan({{"gametype", "98"}, {"enableenroll", "1"}, {"enableapprove", "1"}}, Session(23, 9, 6), 52).gridWidth,
        160);

    // With power 0 the attendance switch still brings its two buttons, next to the one this role
    // gets here.
    const DashboardPlan attendance = Plan({{"gametype", "98"}, {"enableattendance", "1"}}, Session(30, 0, 2));
    EXPECT_EQ(attendance.grid, Grid({"gbtnAthleteTechincal", "gbtnSchoolAttendance", "gbtnReportAttendance"}));
    // The school condition panel has its own flag, separate from the showCondition checked in the
    // decision table.
    EXPECT_TRUE(attendance.showConditionSchool);

    const DashboardPlan schools = Plan({{"gametype", "92"}}, Session(22, 9));
    EXPECT_EQ(schools.infoType, 2);
    // Joined into one check, so a failure says that at least one of the two is off but not which.
    EXPECT_TRUE(schools.showConditionSchool && schools.showQuerySchool);
    EXPECT_EQ(schools.conditionSchoolHeight, 60);
}

// The column is a list of names with vertical positions. Slots start at 20 and are 44 apart, so
// the first three lie at 20, 64 and 108. A position can therefore show that a slot before it was
// used up or left empty, which the names alone do not.
TEST(DashboardPlan, ColumnSlots)
{
    // Placed twice: a further column slot, one grid button.
    const DashboardPlan twice = Plan({{"gametype", "87"}, {"enableenroll", "1"}, {"enablequery", "1"}}, Session(20, 2));
    EXPECT_EQ(twice.grid, Grid({"gbtnJudgeEnroll"}));
    // Must stop the test on a mismatch, because at(0) below may not be called on an empty list.
    ASSERT_EQ(twice.column.size(), 1);
    // 64 is the second slot, 20 + 44. The button was placed at 20 first and then again, and the
    // later position is the one that remains, with no second entry in the list.
    EXPECT_EQ(twice.column.at(0).second, 64);

    // The organisation's gun column leaves its first slot empty.
    const DashboardPlan guns = Plan({{"gametype", "79"}}, Session(22, 1));
    // Guards the at(0) that follows, as above.
    ASSERT_FALSE(guns.column.isEmpty());
    // Index 0 in the list yet 64 in position: the slot at 20 is skipped and has no entry of its
    // own.
    EXPECT_EQ(guns.column.at(0), qMakePair(QStringLiteral("btnAthleteManage_Gun"), 64));
    EXPECT_EQ(ColumnNames(guns), Grid({"btnAthleteManage_Gun", "btnGunManage", "btnGunBuyPlan", "btnReport_Gun"}));
    EXPECT_TRUE(guns.showCondition);
    // The unit's gun column has its own order.
    EXPECT_EQ(ColumnNames(Plan({{"gametype", "79"}}, Session(20, 1))),
              Grid({"btnAthleteManage_Gun", "btnGunManage", "btnGunBuyPlan", "btnReport_Gun", "btnUnitPara_Gun"}));

    // The old entry sits right after the entry in the column; a grid-only query takes a slot.
    const DashboardPlan entry = Plan({{"gametype", "1"}, {"enableentry", "1"}, {"enablequery", "1"}}, Session(20, 1));
    // Compares the first three names, so buttons further down may change without touching this
    // test. The query appears under its grid name here, while the other two use their column
    // names.
    EXPECT_EQ(ColumnNames(entry).mid(0, 3), Grid({"gbtnAthleteQuery", "btnGameEntry", "btnEntryOld"}));
    // Works out to 108, the third slot. It would be 64 if the query in front did not count as a
    // slot.
    EXPECT_EQ(entry.column.at(2).second, 20 + 44 * 2);
    // Results: the column gets processing and entry, never the on-site button.
    const DashboardPlan results = Plan({{"gametype", "1"}, {"disableentryquery", "1"}}, Session(22, 10));
    // The whole column is compared, so any further button in it, such as a twin of another grid
    // button, makes this fail.
    EXPECT_EQ(ColumnNames(results),
              Grid({"btnGameStaff", "btnEntry_Para", "btnResultProcess", "btnResultEntry", "btnResultQuery"}));
    // Registration reports of the period sit in the column only.
    EXPECT_EQ(ColumnNames(Plan({{"gametype", "99"}}, Session(22, 6))), Grid({"btnAthleteQuery", "btnReport_Enroll"}));
}

// Covers the plan's flags for loading lists, showing condition panels and offering menu entries.
// They are separate outputs: a kind of game or a role can have one of them without the others.
TEST(DashboardPlan, CompetitionConditions)
{
    // The item switches on the rules both for the sport list and for the menu, the notices for the
    // sport list alone, and the guide for the menu alone, so the two groups can be told apart in
    // the result.
    const DashboardPlan withSports = Plan({{"gametype", "1"},
                                           {"enablereport", "1"},
                                           {"enablerule_sport", "1"},
                                           {"enablenotice_sport", "1"},
                                           {"enablerule", "1"},
                                           {"enableguide", "1"}},
                                          Session(20, 1));
    EXPECT_TRUE(withSports.loadGameSports && withSports.loadRuleSports && withSports.loadNoticeSports);
    EXPECT_TRUE(withSports.showConditionGame && withSports.showConditionRule && withSports.showConditionNotice);
    EXPECT_TRUE(withSports.clearGameSport && withSports.menuRule && withSports.menuGuide);
    // enablenotice is not in the item. The notice menu entry stays off although enablenotice_sport
    // has switched on the notice list and its panel.
    EXPECT_FALSE(withSports.menuNotice);
    EXPECT_TRUE(withSports.grid.contains(QStringLiteral("gbtnReport_Game")));
    // Coaches' competitions have no game conditions.
    const DashboardPlan coach =
        Plan({{"gametype", "1"}, {"enablereport", "1"}, {"enablerule_sport", "1"}}, Session(23, 0));
    // Two of the switches that worked for role 20 are set again, but role 23 gets neither list.
    // With the terms joined by "or", all three have to be false for the check to pass.
    EXPECT_FALSE(coach.loadGameSports || coach.loadRuleSports || coach.clearGameSport);

    const DashboardPlan org = Plan({{"gametype", "1"}, {"enablereport", "1"}, {"enableverify", "1"}}, Session(22, 1));
    EXPECT_TRUE(org.loadGameSports && org.showConditionGame && org.showVerifyGameOld);
    // Power 1 is too low for adding a game, even though the same session gets the report and
    // verify parts. The next check uses power 9 on a plain competition, where adding is offered.
    EXPECT_FALSE(org.showAddNewGame);
    EXPECT_TRUE(Plan({{"gametype", "1"}}, Session(22, 9)).showAddNewGame);

    const DashboardPlan gameZero = Plan({{"gametype", "0"}, {"enablereport", "1"}}, Session(22, 1));
    // Gametype 0 counts as a competition and has its game sport cleared, but the report switch
    // loads no sport list for it. Clearing and loading must therefore not be tied together.
    EXPECT_TRUE(gameZero.clearGameSport);
    EXPECT_FALSE(gameZero.loadGameSports || gameZero.showConditionGame);
}

// Reads items directly, without planning a dashboard, to settle what a field holds when its key is
// missing, empty, malformed or not meant for that kind of game.
TEST(GameItemReading, ValuesAndFallbacks)
{
    // For these kinds the approval type is taken from the item: the text "3" becomes the number 3.
    for (int kind : {96, 97, 99, 87, 88})
        EXPECT_EQ(ReadGameItem({{"gametype", std::to_string(kind)}, {"approvetype", "3"}}).approvetype, 3) << kind;
    // For other kinds the same key is ignored and the field holds -1, so a value the service
    // happens to send there cannot influence the plan.
    for (int kind : {98, 91, 1})
        EXPECT_EQ(ReadGameItem({{"gametype", std::to_string(kind)}, {"approvetype", "3"}}).approvetype, -1) << kind;
    // -1 also stands for a missing key on a kind that does read it. It has to differ from 0, which
    // an item could really contain.
    EXPECT_EQ(ReadGameItem({{"gametype", "97"}}).approvetype, -1);

    // Not a whole number: 0, and the rest of the item is still read.
    const GameItemValues odd = ReadGameItem(
        {{"gametype", "1"}, {"gameid", "12a"}, {"gameclass", "2.5"}, {"enableentry", "1"}, {"gamename", "N"}});
    // The leading digits are not salvaged: "12a" gives 0, not 12, and "2.5" below gives 0, not 2.
    EXPECT_EQ(odd.gameid, 0);
    EXPECT_EQ(odd.gameclass, 0);
    // Reading goes on after the two bad numbers; an error must not leave the later fields at their
    // defaults.
    EXPECT_EQ(odd.enableentry, 1);
    EXPECT_EQ(odd.gamename, QStringLiteral("N"));
    // A missing gametype is a competition of kind 0.
    EXPECT_EQ(ReadGameItem(Json::object()).gametype, 0);
    // Kind 0 being a competition is what gives an item without a gametype the competition
    // dashboard. It also means that zero may not be used as a sign for "no game".
    EXPECT_TRUE(IsCompetition(0));
    EXPECT_FALSE(IsCompetition(69));

    // Report flags: the athlete key when it has text, else the school key.
    EXPECT_EQ(ReadGameItem({{"enableathletenewreport", "0"}, {"enableschoolnewreport", "1"}}).newReport, 0);
    // An empty athlete value counts as not given, so the school key decides and the result is 1.
    // In the check before, "0" is text, so it wins over the school's "1" and switches the report
    // off.
    EXPECT_EQ(ReadGameItem({{"enableathletenewreport", ""}, {"enableschoolnewreport", "1"}}).newReport, 1);
    // An absent athlete key falls back in the same way as an empty one, and the number is kept as
    // it is rather than reduced to yes or no.
    EXPECT_EQ(ReadGameItem({{"enableschoolconfirmreport", "2"}}).confirmReport, 2);
    EXPECT_EQ(ReadGameItem({{"enableathletereport", "1"}}).annualReport, 1);
}

// The corner of the page can hold two QR codes, a fixed image or the panel that takes dropped
// files. The first table checks the texts and captions of the codes, the second the drop panel,
// and both check how the fixed image gives way.
TEST(DashboardPlan, QrCodesAndDropTarget)
{
    // The part shared by the portal codes. Rows append the list mode and the organisation id from
    // Session, for example "1&orgid=320100".
    const QString portal = QStringLiteral("https://portal.test/VerifyServlet/MappingServlet.do?listmode=");
    struct Case
    {
        const char *what;
        Json item;
        DashboardSession session;
        // An empty draw text means that the code is not shown. The captions are expected in those
        // rows as well, because the plan fills them in either way.
        QString draw1, draw2, caption1, caption2;
    };
    // The first code is either a portal link or the item's own web address; the second is the
    // item's entry address. The list mode is 1 for gametype 0, 13 for gametypes 87 and 88, and 11
    // for gametype 99. For gametype 99 the role changes the captions, and role 23 gets no codes
    // although the item has an entry address.
    const Case cases[] = {
        {"entry page",
         {{"gametype", "0"}, {"webaddressentry", "https://e.test/1"}},
         Session(20, 1),
         portal + "1&orgid=320100",
         "https://e.test/1",
         "微信扫码报名",
         "手机浏览器扫码报名"},
        {"information page",
         {{"gametype", "1"}, {"enableinfo", "1"}, {"webaddress", "https://i.test/1"}},
         Session(20, 1),
         "https://i.test/1",
         "",
         "赛事信息发布二维码",
         "手机浏览器扫码报名"},
        {"information page switched off",
         {{"gametype", "1"}, {"webaddress", "https://i.test/1"}},
         Session(20, 1),
         "",
         "",
         "赛事信息发布二维码",
         "手机浏览器扫码报名"},
        {"other competition with an entry page",
         {{"gametype", "30"}, {"webaddressentry", "https://e.test/2"}},
         Session(25, 1),
         "",
         "https://e.test/2",
         "赛事信息发布二维码",
         "手机浏览器扫码报名"},
        {"coach registration for the org",
         {{"gametype", "88"}, {"webaddressentry", "https://e.test/3"}},
         Session(22, 1),
         portal + "13&orgid=320100",
         "https://e.test/3",
         "微信扫码审核教练裁判",
         "手机浏览器扫码审核教练裁判"},
        {"judge registration for a judge",
         {{"gametype", "87"}, {"webaddressentry", "https://e.test/4"}},
         Session(27, 0),
         portal + "13&orgid=320100",
         "https://e.test/4",
         "微信扫码注册",
         "手机浏览器扫码注册"},
        {"coach registration without a page",
         {{"gametype", "88"}},
         Session(23, 0),
         "",
         "",
         "微信扫码注册",
         "手机浏览器扫码注册"},
        {"registration period for a unit",
         {{"gametype", "99"}, {"webaddressentry", "https://e.test/5"}},
         Session(34, 1),
         portal + "11&orgid=320100",
         "https://e.test/5",
         "微信扫码注册申报",
         "手机浏览器扫码注册申报"},
        {"registration period for the org",
         {{"gametype", "99"}, {"webaddressentry", "https://e.test/6"}},
         Session(22, 1),
         portal + "11&orgid=320100",
         "https://e.test/6",
         "微信扫码注册审核",
         "手机浏览器扫码注册审核"},
        {"registration period for a coach",
         {{"gametype", "99"}, {"webaddressentry", "https://e.test/7"}},
         Session(23, 1),
         "",
         "",
         "赛事信息发布二维码",
         "手机浏览器扫码报名"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const DashboardPlan plan = Plan(c.item, c.session);
        EXPECT_EQ(plan.qrDraw1, c.draw1);
        EXPECT_EQ(plan.qrDraw2, c.draw2);
        // Derived from the expected text, so a code with nothing to draw cannot be visible and one
        // with a text cannot be hidden.
        EXPECT_EQ(plan.showQr1, !c.draw1.isEmpty());
        EXPECT_EQ(plan.showQr2, !c.draw2.isEmpty());
        EXPECT_EQ(plan.qrCaption1, c.caption1);
        EXPECT_EQ(plan.qrCaption2, c.caption2);
        // The fixed image depends on the second code alone. In the information page row the first
        // code is drawn and the fixed image is still expected.
        EXPECT_EQ(plan.fixedQrVisible, c.draw2.isEmpty());
    }
    // The same switch and address that draw the information code also put a button for it into the
    // grid.
    EXPECT_TRUE(Plan({{"gametype", "1"}, {"enableinfo", "1"}, {"webaddress", "https://i.test/1"}}, Session(20, 1))
                    .grid.contains(QStringLiteral("gbtnResultInfo")));
    // The coach's registration period then shows the counters instead.
    EXPECT_TRUE(Plan({{"gametype", "99"}, {"webaddressentry", "https://e.test/7"}}, Session(23, 1)).requestStatistics);
    // The organisation id is one query value, whatever it holds.
    EXPECT_EQ(PortalQrText(QStringLiteral("https://p"), 1, QStringLiteral("a&b c")),
              QStringLiteral("https://p/VerifyServlet/MappingServlet.do?listmode=1&orgid=a%26b%20c"));

    // Inputs and result for the drop panel. The title is checked for hidden panels too, where it
    // has to be the default one.
    struct Drop
    {
        Json item;
        DashboardSession session;
        bool visible;
        QString title;
    };
    // Dropping lists on a registration kind takes role 22 and enough power: 9 is accepted, 8 is
    // not, and role 20 with 9 is not either. On a competition it takes enableresult and a fitting
    // role, and the title then becomes the game's name. Role 27 passes with power 0, while role 22
    // with power 9 but without enableresult fails.
    const Drop drops[] = {
        {{{"gametype", "99"}}, Session(22, 9), true, "导入进度"},
        {{{"gametype", "91"}}, Session(22, 8), false, "导入进度"},
        {{{"gametype", "91"}}, Session(20, 9), false, "导入进度"},
        {{{"gametype", "1"}, {"gameid", "7"}, {"enableresult", "1"}, {"gamename", "G7"}}, Session(27, 0), true, "G7"},
        {{{"gametype", "1"}, {"gameid", "7"}, {"enableresult", "1"}}, Session(20, 9), false, "导入进度"},
        {{{"gametype", "1"}, {"gameid", "7"}}, Session(22, 9), false, "导入进度"},
    };
    for (const Drop &d : drops) {
        const DashboardPlan plan = Plan(d.item, d.session);
        // The rows have no name, so the item's JSON is printed with a failure.
        EXPECT_EQ(plan.dropVisible, d.visible) << DumpJson(d.item);
        EXPECT_EQ(plan.dropTitle, d.title) << DumpJson(d.item);
        // Checked in one direction: a visible panel rules out the fixed image, but a hidden one
        // says nothing about it, since the codes have a say as well.
        if (d.visible) {
            EXPECT_FALSE(plan.fixedQrVisible);
        }
    }
    // Compares the beginning, so the rest of the instructions can be reworded freely. What matters
    // is that registration asks for an Excel list and a competition for result PDFs.
    EXPECT_TRUE(Plan({{"gametype", "99"}}, Session(22, 9)).dropText.startsWith(QStringLiteral("将要导入的EXCEL名单")));
    // There is no gametype here, so the item is read as kind 0 and gets the competition's text.
    EXPECT_TRUE(Plan({{"gameid", "3"}}, Session(22, 9)).dropText.startsWith(QStringLiteral("将要上传的成绩PDF")));
}

// Three conditions have to hold together: a kind of game that has counters, a second argument
// above 300, and an empty third argument.
TEST(DashboardPlan, StatisticsWanted)
{
    EXPECT_FALSE(StatisticsWanted(99, 300, QString()));
    // The limit itself is excluded: 300 is refused above and 301 is the first value accepted.
    EXPECT_TRUE(StatisticsWanted(99, 301, QString()));
    // Kind and number are the same as in the accepted call, so the address alone turns the
    // counters off.
    EXPECT_FALSE(StatisticsWanted(99, 301, QStringLiteral("https://e")));
    for (int kind : {97, 95, 91})
        EXPECT_TRUE(StatisticsWanted(kind, 301, QString())) << kind;
    // These kinds are refused with the number and the empty address that the kinds above pass
    // with, so the kind is what decides.
    for (int kind : {98, 96, 1})
        EXPECT_FALSE(StatisticsWanted(kind, 301, QString())) << kind;
}
