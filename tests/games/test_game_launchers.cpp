// The dashboard's launchers as the user meets them: a click sets the target page up and the
// main window (a recording host here) is asked for the page.
#include "GamesFixture.h"
#include "LaunchHost.h"
#include "UForm_Athlete.h"
#include "UForm_Staff.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Drives the real dashboard buttons and checks two outcomes: the text of each call the recording
// host received, in order, and the fields left on the athlete and staff pages. Those two pages are
// real objects kept for the whole test, so a second click writes over what the first one set, and
// several tests rely on seeing that.
class LauncherTest : public GamesTest
{
protected:
    void SetUp() override
    {
        GamesTest::SetUp();
        ModuleCalls().clear();
        host = std::make_unique<TLaunchHost>();
        athletes = std::make_unique<TFrmAthlete>();
        staff = std::make_unique<TFrmStaff>();
        // The form gets plain pointers while the fixture keeps ownership of both pages, so the
        // pages have to outlive the form.
        form->AthleteForm = athletes.get();
        form->StaffForm = staff.get();
        dm->SchoolID = QStringLiteral("SC0");
        dm->SchoolName = QStringLiteral("本校");
        dm->Unit = QStringLiteral("市体育局");
        dm->OrgName = QStringLiteral("市体育局");
        // These values come back in the expectations: 22 is the first argument of the entry call
        // and the athlete page's user type, and the athlete type 16 set below is also the notice
        // kind.
        dm->UserFlag = 22;
        dm->UserPower = 9;
        // A declaring game: athlete type 16, game 7.
        form->EnrollAthleteType = 16;
        form->GameID = 7;
        form->GameName = QStringLiteral("市运会");
        form->EnrollYear = QStringLiteral("2026");
        form->ApproveType = -1;
        form->QueryAddon = QStringLiteral(" and a.GameID=7 ");
        form->EnableInfo = true;
        form->EnableEnroll = 1;
    }

    void TearDown() override
    {
        // No launcher leaves the wait cursor behind, refusals included.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Override cursors form a stack that belongs to the application, not to the test. The
        // check above is an EXPECT, so this loop still runs after a failure and empties the stack,
        // and one leaking launcher does not fail the tests that follow in the same process.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        // The form goes first because it still holds pointers to both pages; the base fixture is
        // torn down last.
        form.reset();
        staff.reset();
        athletes.reset();
        host.reset();
        GamesTest::TearDown();
    }

    // Looks the name up among the grid buttons first and then the corner buttons, where a missing
    // name yields null. A name found in neither fails the test, since otherwise a misspelt button
    // would pass wherever a test expects nothing to happen.
    void Click(const char *name)
    {
        const QString button = QString::fromLatin1(name);
        if (QPushButton *grid = form->GridButtons.value(button))
            grid->click();
        else if (QToolButton *corner = form->CornerButtons.value(button))
            corner->click();
        else
            ADD_FAILURE() << "no button " << name;
    }

    // SchoolIDs runs parallel to the combo's items, so index 1 means both 二中 and SC2. The index is
    // set after the items because a QComboBox selects its first item when filled from empty;
    // without the explicit -1, "nothing picked" would really be 一中.
    void ShowSchoolPicker(bool pickSecond)
    {
        form->cmbQuerySchool->clear();
        form->cmbQuerySchool->addItems({QStringLiteral("一中"), QStringLiteral("二中")});
        form->SchoolIDs = QStringList{QStringLiteral("SC1"), QStringLiteral("SC2")};
        form->cmbQuerySchool->setCurrentIndex(pickSecond ? 1 : -1);
        form->plCondition_School->show();
        form->plQuery_School->show();
    }

    std::unique_ptr<TLaunchHost> host;
    std::unique_ptr<TFrmAthlete> athletes;
    std::unique_ptr<TFrmStaff> staff;
};

} // namespace

TEST_F(LauncherTest, EveryButtonWithALauncherRunsOneAndTwinsShareIt)
{
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtnAthleteMange")), QStringLiteral("btnAthleteMangeClick"));
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("btnAthleteMange")), QStringLiteral("btnAthleteMangeClick"));
    // The twin's launcher can't be derived by dropping the leading g: gbtnApproveAthleteSchool
    // runs btnAthleteSchoolClick, while btnApproveAthleteSchool, checked next, has a launcher of
    // its own.
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtnApproveAthleteSchool")),
              QStringLiteral("btnAthleteSchoolClick"));
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("btnApproveAthleteSchool")),
              QStringLiteral("btnApproveAthleteSchoolClick"));
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtnJudgeEntry2")), QStringLiteral("gbtnJudgeEntryClick"));
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtnCoachAdd")), QStringLiteral("gbtnCoachAddClick"));
    EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtnSchoolStaff")), QStringLiteral("gbtnSchoolStaffClick"));
    // The grid twins of the document and old-entry launchers run the column button's launcher.
    for (const char *name : {"DocManage", "DocView", "EntryOld"})
        EXPECT_EQ(TFrmGameList::LauncherOf(QStringLiteral("gbtn") + QLatin1String(name)),
                  QStringLiteral("btn") + QLatin1String(name) + QStringLiteral("Click"));
    // The grid's report menus belong to the report handlers.
    EXPECT_TRUE(TFrmGameList::LauncherOf(QStringLiteral("gbtnReport_Enroll")).isEmpty());
    EXPECT_TRUE(TFrmGameList::LauncherOf(QStringLiteral("gbtnGameSum")).isEmpty());
}

// One athlete page takes all the launches here, so each block also shows that a launcher
// overwrites or clears what the previous one left.
TEST_F(LauncherTest, AthleteLaunchersSetUpTheAthletePageAndOpenIt)
{
    Click("gbtnAthleteMange");
    EXPECT_EQ(host->Calls, QStringList{QStringLiteral("OpenAthletePage")});
    EXPECT_EQ(athletes->UserType, 22);
    EXPECT_EQ(athletes->UserStaffID, QStringLiteral("S1"));
    EXPECT_EQ(athletes->AthleteType, 16);
    EXPECT_EQ(athletes->GameID, 7);
    EXPECT_EQ(athletes->QueryAddon, form->QueryAddon);
    EXPECT_FALSE(athletes->MayAddAthletes); // type 22 never adds to a game's register
    EXPECT_TRUE(athletes->IDCardEntry);
    EXPECT_TRUE(athletes->EnableInfo);

    // The modify launcher hands no enable-info: the page's flag stays cleared.
    Click("gbtnModifyAthlete");
    // The form's own EnableInfo is still true and the first launch left the page's flag true, so
    // false here means this launch cleared it rather than never having set it.
    EXPECT_FALSE(athletes->EnableInfo);

    // Supplementary edits: editable, to-do mode 1, no game, enable-info after the access mode.
    form->ApproveType = 2;
    // The form still has game 7 selected, so the page's game 0 below is this launcher's own choice
    // and also replaces the 7 left by the first launch.
    Click("gbtnApproveBack");
    EXPECT_EQ(athletes->AccessMode, 3);
    EXPECT_EQ(athletes->Mode, 1);
    EXPECT_EQ(athletes->GameID, 0);
    EXPECT_EQ(athletes->ApproveType, 2);
    EXPECT_TRUE(athletes->EnableInfo);

    // A school to-do item outside 0..8 does nothing at all.
    host->Calls.clear();
    // 9 is the first value past the upper bound. The call list was emptied just before, so any
    // page opened by this click would show.
    form->ApproveType = 9;
    Click("gbtnApproveDoSchool");
    EXPECT_TRUE(host->Calls.isEmpty());
}

TEST_F(LauncherTest, SchoolAthletesNeedAPickedSchoolWhileThePickerShows)
{
    ShowSchoolPicker(false);
    Click("gbtnApproveAthleteSchool");
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择要查询的体校")});
    EXPECT_TRUE(host->Calls.isEmpty());
    EXPECT_EQ(athletes->AthleteType, 12); // set up before the guard, as the page keeps it

    // With index 1 picked the same picker lets the launch through, and SC2 reaches both school
    // fields. The page gets game 0 although game 7 is selected on the form.
    form->cmbQuerySchool->setCurrentIndex(1);
    Click("gbtnAthleteSchool");
    EXPECT_EQ(host->Calls, QStringList{QStringLiteral("OpenAthletePage")});
    EXPECT_EQ(athletes->SchoolID, QStringLiteral("SC2"));
    EXPECT_EQ(athletes->QuerySchoolID, QStringLiteral("SC2"));
    EXPECT_EQ(athletes->GameID, 0);
}

TEST_F(LauncherTest, StaffLaunchersSetUpTheStaffPageAndOpenIt)
{
    Click("gbtnCoachAdd");
    EXPECT_EQ(host->Calls, QStringList{QStringLiteral("OpenStaffPage")});
    EXPECT_EQ(staff->StaffType, 23);
    EXPECT_EQ(staff->Mode, 21);
    EXPECT_EQ(staff->QueryFilter, form->QueryAddon);
    EXPECT_TRUE(staff->AddAllowed);

    Click("gbtnGameStaff");
    EXPECT_EQ(staff->StaffType, 26);
    EXPECT_EQ(staff->GameID, 7);

    // A type-24 user lists game-unit users whichever approval item was chosen.
    dm->UserFlag = 24;
    // The menu item names coaches, yet the page gets type 24 from the user's flag. The filter and
    // approval type are replaced too: the form still holds its game filter and -1, while the page
    // ends with the status filter and -2.
    form->MenuAction(QStringLiteral("mUser_Coach"))->trigger();
    EXPECT_EQ(staff->StaffType, 24);
    EXPECT_EQ(staff->Mode, 0);
    EXPECT_EQ(staff->ApproveType, -2);
    EXPECT_EQ(staff->QueryFilter, QStringLiteral(" status<=4 "));
    // The list is not cleared in this test, so three entries mean that each of the three launches
    // made exactly one host call.
    EXPECT_EQ(host->Calls.size(), 3);
}

// Unlike the athlete launcher, which sets the type before its guard, this one checks the school
// first. The staff type therefore stays at the -1 of a freshly built page.
TEST_F(LauncherTest, StaffSchoolGuardSetsNothingUpAndOpensNothing)
{
    ShowSchoolPicker(false);
    Click("gbtnApproveSchool");
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择要查询的体校")});
    EXPECT_TRUE(host->Calls.isEmpty());
    EXPECT_EQ(staff->StaffType, -1);

    form->cmbQuerySchool->setCurrentIndex(1);
    Click("gbtnApproveSchool");
    EXPECT_EQ(staff->StaffType, -30);
    // The comparison is exact, down to the two spaces before "and": the status filter ends with
    // one and the school clause starts with one.
    EXPECT_EQ(staff->QueryFilter, QStringLiteral(" status<=4  and a.OrgSchoolID='SC2' "));
    EXPECT_EQ(staff->SchoolID, QStringLiteral("SC2"));
    EXPECT_EQ(staff->SchoolName, QStringLiteral("二中"));

    // School staff pages with the picker showing and nothing picked: no message, read only.
    form->cmbQuerySchool->setCurrentIndex(-1);
    form->MenuAction(QStringLiteral("mSchool_Teacher"))->trigger();
    EXPECT_EQ(staff->StaffType, 32);
    EXPECT_EQ(staff->Mode, 4);
    EXPECT_FALSE(staff->AddAllowed);
    // The one message is the refusal from the start of the test, so the menu launch added none.
    EXPECT_EQ(dialogs->messages.size(), 1);
}

TEST_F(LauncherTest, EntryResultsAndParameterLaunchersHandTheGameToTheirPage)
{
    struct Case
    {
        const char *button;
        QStringList calls;
    };
    // Each arg() fills the lowest-numbered marker left, so the order of the calls is the order of
    // the fields: entry.arg(1).arg(8) gives OpenEntryForGame(22,S1,7,市运会,1,8).
    const QString entry = QStringLiteral("OpenEntryForGame(22,S1,7,市运会,%1,%2)");
    const Case cases[] = {
        {"gbtnGameEntry", {entry.arg(1).arg(0), QStringLiteral("OpenEntryPage")}},
        {"gbtnGameEntryQuery", {entry.arg(0).arg(0), QStringLiteral("OpenEntryPage")}},
        {"gbtnResultEntry", {entry.arg(1).arg(8), QStringLiteral("OpenEntryPage")}},
        {"gbtnGameEntryTest", {entry.arg(1).arg(1), QStringLiteral("OpenEntryPage")}},
        {"gbtnJudgeEntry", {entry.arg(2).arg(0), QStringLiteral("OpenEntryPage")}},
        {"gbtnJudgeEntry2", {entry.arg(2).arg(0), QStringLiteral("OpenEntryPage")}},
        {"gbtnJudgeEntry1", {entry.arg(3).arg(0), QStringLiteral("OpenEntryPage")}},
        {"gbtnResultQuery", {QStringLiteral("SetResultDocGame(7,市运会)"), QStringLiteral("OpenResultQueryPage")}},
        {"gbtnResultProcess", {QStringLiteral("SetResultDocGame(7,市运会)"), QStringLiteral("OpenResultControlPage")}},
        {"gbtnVerify_NoGame", {QStringLiteral("SetResultDocGame(0,)"), QStringLiteral("OpenVerifyPage 39")}},
        {"gbtnVerify_Boneage", {QStringLiteral("SetResultDocGame(0,)"), QStringLiteral("OpenVerifyPage 38")}},
        {"gbtnVerify_Game", {QStringLiteral("SetResultDocGame(7,市运会)"), QStringLiteral("OpenVerifyPage 30")}},
        {"gbtnResult_VRS", {QStringLiteral("SetOnSiteGame(7,市运会)"), QStringLiteral("OpenOnSiteResultPage")}},
        {"gbtnNoticeManage", {QStringLiteral("SetNoticeKind(16)"), QStringLiteral("OpenCoachPlanNoticePage")}},
        {"gbtnNoticeView", {QStringLiteral("SetNoticeKind(16)"), QStringLiteral("OpenCoachPlanReviewNoticePage")}},
        {"btnDocManage", {QStringLiteral("SetNoticeKind(16)"), QStringLiteral("OpenCoachPlanNoticePage")}},
        {"btnDocView", {QStringLiteral("SetNoticeKind(16)"), QStringLiteral("OpenCoachPlanReviewNoticePage")}},
        {"gbtnCoachPlan", {QStringLiteral("SetCoachPlanUnit(市体育局)"), QStringLiteral("OpenCoachPlanPage")}},
        {"gbtnCoachPlanQuery",
         {QStringLiteral("SetCoachPlanUnit(市体育局)"), QStringLiteral("OpenCoachPlanReviewPage")}},
        {"gbtnCoachPlanQuery_School",
         {QStringLiteral("SetCoachPlanSchool(SC0,本校)"), QStringLiteral("OpenCoachPlanReviewPage")}},
        {"gbtnEnroll_Para", {QStringLiteral("OpenRegistrationParaPage")}},
        {"gbtnUnitPara_Gun", {QStringLiteral("OpenRegistrationParaPage")}},
        {"gbtnJudgePara", {QStringLiteral("OpenJudgeParaPage")}},
        {"gbtnEntry_Para", {QStringLiteral("OpenGameRulesPage")}},
        {"gbtnSchoolPara", {QStringLiteral("OpenSchoolParaPage")}},
    };
    for (const Case &c : cases) {
        // Calls accumulate, so each case starts from an empty list. The lists are compared whole
        // and in order, which also checks that a page is given its game, notice kind or unit
        // before it is opened.
        host->Calls.clear();
        Click(c.button);
        EXPECT_EQ(host->Calls, c.calls) << c.button;
    }
    // The rules page's host call carries no game; the number travels in the data module. After the
    // table it is 7, and the click with no game selected must overwrite that with 0 instead of
    // leaving the old game in place.
    EXPECT_EQ(dm->PendingGameID, 7);
    form->GameID = 0;
    Click("gbtnEntry_Para");
    EXPECT_EQ(dm->PendingGameID, 0);

    // A school coach's plans go by school, never by unit.
    dm->IsSchoolCoach = true;
    host->Calls.clear();
    Click("gbtnCoachPlan");
    EXPECT_EQ(host->Calls.first(), QStringLiteral("SetCoachPlanSchool(SC0,本校)"));
}

// While the boxes show, the picked entry decides: 一区 and SC2 are sent here, where the table test,
// with no choice made, gets the user's own unit and school, 市体育局 and SC0.
TEST_F(LauncherTest, CoachPlanQueriesNeedTheirChoiceWhileTheBoxShows)
{
    form->plCondition->show();
    form->cmbUnit->clear();
    form->cmbUnit->addItem(QStringLiteral("一区"));
    // Adding to an empty combo selects the new item, so the selection has to be taken away again
    // for the refusal to be reached.
    form->cmbUnit->setCurrentIndex(-1);
    Click("gbtnCoachPlanQuery");
    ShowSchoolPicker(false);
    Click("gbtnCoachPlanQuery_School");
    EXPECT_EQ(dialogs->messages,
              (QStringList{QStringLiteral("请先选择要查询的单位"), QStringLiteral("请先选择要查询的体校")}));
    EXPECT_TRUE(host->Calls.isEmpty());

    form->cmbUnit->setCurrentIndex(0);
    form->cmbQuerySchool->setCurrentIndex(1);
    Click("gbtnCoachPlanQuery");
    Click("gbtnCoachPlanQuery_School");
    EXPECT_EQ(host->Calls,
              (QStringList{QStringLiteral("SetCoachPlanUnit(一区)"), QStringLiteral("OpenCoachPlanReviewPage"),
                           QStringLiteral("SetCoachPlanSchool(SC2,二中)"), QStringLiteral("OpenCoachPlanReviewPage")}));
}

TEST_F(LauncherTest, JudgeDutyAsksThenSendsTheRequestAndReloadsOnSuccess)
{
    // The list is served as well because a successful duty reloads it, and the function pass
    // because every duty request carries it.
    ServeGames(Json::array({{{"gamename", "市运会"}, {"gameid", "7"}, {"gametype", "2"}}}));
    ServeFunctionPass(QStringLiteral("FP1"));
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Code(0, QStringLiteral("操作成功")));

    // Without a game nothing is asked or sent.
    form->GameID = 0;
    Click("gbtnJudgeApply");
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(standIn->Requests().empty());

    // "No" sends nothing, not even the function-pass query.
    form->GameID = 7;
    dialogs->answers = {7};
    Click("gbtnJudgeCancel");
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_TRUE(standIn->Requests().empty());

    dm->GameListReset = false;
    const int loads = form->LoadCount;
    // One answer is used up per question, 6 for yes and 7 for no, so two clicks need two.
    dialogs->answers = {6, 6};
    Click("gbtnJudgeApply");
    Click("gbtnJudgeCancel");
    const auto sent = RequestsOf(QStringLiteral("APP_Add_Entry_Staff"));
    ASSERT_EQ(sent.size(), 2u);
    // The whole text is compared, so field order counts too. Applying and cancelling both send
    // functype 8 and differ only in dutyname, which is why the second request is checked as the
    // first with that word swapped; confirming sends 9.
    EXPECT_EQ(QString::fromStdString(sent[0].decoded.dump()),
              QStringLiteral(R"({"functype":"8","orgid":"O1","gameid":"7","dutyname":"报名执裁","staffid":"S1",)"
                             R"("testmode":"0","functionpass":"FP1"})"));
    EXPECT_TRUE(sent[0].suffix.endsWith(QStringLiteral("/S1"))) << sent[0].suffix.toStdString();
    EXPECT_EQ(
        QString::fromStdString(sent[1].decoded.dump()),
        QString::fromStdString(sent[0].decoded.dump()).replace(QStringLiteral("报名执裁"), QStringLiteral("取消执裁")));
    EXPECT_EQ(dialogs->questions.last(), QStringLiteral("继续操作将取消该赛事的裁判执裁申请！\n\n是否真的取消？"));
    EXPECT_EQ(form->LoadCount, loads + 2);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_GameList")).size(), 2u);

    // A refusal says the service's message and keeps the list.
    standIn->On(QStringLiteral("APP_Add_Entry_Staff"), StandInReply::Code(-5, QStringLiteral("已确认，不能更改")));
    // Each duty done says so.
    EXPECT_EQ(dialogs->messages,
              (QStringList{QStringLiteral("执裁申请已提交！"), QStringLiteral("执裁申请已取消！")}));
    form->GameID = 7;
    dialogs->answers = {6};
    dialogs->messages.clear();
    Click("gbtnJudgeConfirm");
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已确认，不能更改")});
    // Still the two list requests of the earlier successes: the refused request was sent, as the
    // next check shows, but caused no reload.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_GameList")).size(), 2u);
    EXPECT_NE(RequestsOf(QStringLiteral("APP_Add_Entry_Staff")).back().decoded.dump().find("\"functype\":\"9\""),
              std::string::npos);
}
