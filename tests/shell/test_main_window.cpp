#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "ProgramLocale.h"
#include "ShellFixture.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"
#include "UserInput.h"
#include "onsite/ResultOnSitePage.h"
#include "plans/ResultCoachPlans.h"
#include "verify/ResultCheckIn.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

// Button 1 comes first, so "1010001" means that buttons 1, 3 and 7 are enabled and the other four
// are not.
QString enabledPattern(const TFrmMainForm *w)
{
    QString pattern;
    for (const QPushButton *button : {w->CornerBtMenu1, w->CornerBtMenu2, w->CornerBtMenu3, w->CornerBtMenu4,
                                      w->CornerBtMenu5, w->CornerBtMenu6, w->CornerBtMenu7})
        pattern += button->isEnabled() ? u'1' : u'0';
    return pattern;
}

// In button order, so mid(3) of the result starts at button 4.
QStringList captions(const TFrmMainForm *w)
{
    QStringList texts;
    for (const QPushButton *button : {w->CornerBtMenu1, w->CornerBtMenu2, w->CornerBtMenu3, w->CornerBtMenu4,
                                      w->CornerBtMenu5, w->CornerBtMenu6, w->CornerBtMenu7})
        texts << button->text();
    return texts;
}

} // namespace

class MainWindowTest : public ShellTest
{
protected:
    // The window's timer ticks by hand: the program's own, as the timer's are.
    void Tick()
    {
        // The guard lasts until Tick returns, so the whole timer step runs as the program's own
        // work and not as something the user did.
        const UserInput::ProgramsOwn own;
        main()->Timer1Timer();
    }

    // A logged-in session without a login: the main window shown with the role's menu.
    void Session(int userFlag, int power, int orgFuncType)
    {
        // The role fields must be in dm before SetMenuCaptions runs: it receives only the user
        // flag and takes the power and the kind of organisation from dm.
        dm->OrgID = QStringLiteral("320100");
        dm->OrgName = QStringLiteral("演示市体育局");
        dm->SystemTitle = QStringLiteral("演示系统云终端");
        // The school tests look for this value again as the athlete page's UserStaffID.
        dm->StaffID = QStringLiteral("S7");
        dm->UserFlag = userFlag;
        dm->UserPower = power;
        dm->OrgFuncType = orgFuncType;
        dm->SchoolID = QStringLiteral("SC1");
        dm->SchoolName = QStringLiteral("演示体校");
        main()->SetMenuCaptions(userFlag);
        main()->show();
        // Showing the window may start a turn; it is over before the test makes its first choice.
        WaitForTurn();
    }

    // Counts from 1 like the buttons' names, so Menu(1) is CornerBtMenu1. n has to lie between 1
    // and 7, since at() has no answer outside the list.
    QPushButton *Menu(int n) const
    {
        return QList<QPushButton *>{main()->CornerBtMenu1, main()->CornerBtMenu2, main()->CornerBtMenu3,
                                    main()->CornerBtMenu4, main()->CornerBtMenu5, main()->CornerBtMenu6,
                                    main()->CornerBtMenu7}
            .at(n - 1);
    }

    // The page is in the main window's panel and the only one showing.
    void ExpectShown(const TWorkForm *form) const
    {
        // Call this after WaitForTurn, because it expects the final state in which the other pages
        // and the menu are already hidden.
        EXPECT_EQ(form->LayoutForm->parentWidget(), main()->RectForm);
        EXPECT_TRUE(form->LayoutForm->isVisible());
        EXPECT_TRUE(main()->GrdLayoutMenu->isHidden());
        // children() also returns layouts and other objects that are not widgets; the cast drops
        // those. isHidden asks for the widget's own hidden state, so a page left merely covered
        // still fails.
        for (QObject *child : main()->RectForm->children()) {
            if (auto *page = qobject_cast<QWidget *>(child); page && page != form->LayoutForm) {
                EXPECT_TRUE(page->isHidden());
            }
        }
    }
};

TEST_F(MainWindowTest, MenuCaptionsAndEnabledButtonsByRole)
{
    // u goes to SetMenuCaptions as the user flag and p into dm->UserPower. The two texts are the
    // captions of buttons 1 and 3.
    struct Case
    {
        int orgFuncType;
        int u;
        int p;
        QString enabled;
        QString first;
        QString third;
    };
    // With kind 6 the power changes both captions and buttons: for user 30, power 9 gives
    // "1111111" while 7 gives "1111101", which turns button 6 off. With kind 1 the two captions
    // stay the same in all rows and only the enabled buttons differ. The row with user 99 stands
    // for a flag without a row of its own and expects the same buttons as 25 and 29.
    const QList<Case> cases = {
        {6, 30, 1, "1010001", "运动员医疗", "训练计划查阅"}, {6, 30, 9, "1111111", "运动员管理", "训练计划审阅"},
        {6, 30, 7, "1111101", "运动员管理", "训练计划审阅"}, {6, 30, 0, "1010001", "科研测试管理", "训练计划查阅"},
        {6, 30, 3, "1000001", "运动员查询", "训练计划审阅"}, {6, 23, 2, "1110101", "运动员管理", "训练计划管理"},
        {6, 23, 3, "1111101", "运动员管理", "训练计划管理"}, {6, 0, 0, "0000001", "运动员管理", "训练计划管理"},
        {1, 0, 0, "0000010", "运动员注册", "体校管理"},      {1, 20, 0, "1111111", "运动员注册", "体校管理"},
        {1, 21, 0, "1100011", "运动员注册", "体校管理"},     {1, 23, 0, "1101011", "运动员注册", "体校管理"},
        {1, 24, 0, "1100011", "运动员注册", "体校管理"},     {1, 34, 0, "1100011", "运动员注册", "体校管理"},
        {1, 25, 0, "0100011", "运动员注册", "体校管理"},     {1, 26, 0, "0000011", "运动员注册", "体校管理"},
        {1, 27, 0, "0000111", "运动员注册", "体校管理"},     {1, 29, 0, "0100011", "运动员注册", "体校管理"},
        {1, 30, 0, "1110011", "运动员注册", "体校管理"},     {1, 99, 0, "0100011", "运动员注册", "体校管理"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("org %1 user %2 power %3").arg(c.orgFuncType).arg(c.u).arg(c.p).toStdString());
        // Both fields are set before the call, because it builds the menu from them at that
        // moment.
        dm->OrgFuncType = c.orgFuncType;
        dm->UserPower = c.p;
        main()->SetMenuCaptions(c.u);
        EXPECT_EQ(enabledPattern(main()), c.enabled);
        EXPECT_EQ(main()->CornerBtMenu1->text(), c.first);
        EXPECT_EQ(main()->CornerBtMenu3->text(), c.third);
    }
    // The table checked two captions per role; here all seven are compared for one organisation
    // role.
    dm->OrgFuncType = 1;
    main()->SetMenuCaptions(20);
    EXPECT_EQ(captions(main()),
              (QStringList{"运动员注册", "参赛报名", "体校管理", "教练员注册", "裁判员注册", "赛事信息", "待办事项"}));
    dm->OrgFuncType = 6;
    main()->SetMenuCaptions(30);
    // The power is still 0 from the table's last row. The first three captions are left out, as
    // the table already covers captions 1 and 3 for this role.
    EXPECT_EQ(captions(main()).mid(3), (QStringList{"队伍管理", "参赛成绩管理", "系统设置", "待办事项"}));
}

TEST_F(MainWindowTest, EachMenuButtonOfAnOrganisationOpensTheGamesPage)
{
    Session(20, 0, 1);
    // The list category expected for each button, at index n - 1. Buttons 4 and 5 share 13, and -1
    // stands for the to-do list behind button 7.
    const int categories[] = {11, 1, 12, 13, 13, 2, -1};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        // Read before the click, so the check below proves one load per click whatever was loaded
        // earlier.
        const int loads = windows->FrmGameList->LoadCount;
        QTest::mouseClick(Menu(n), Qt::LeftButton);
        EXPECT_EQ(windows->FrmGameList->ListCategory, categories[n - 1]);
        EXPECT_EQ(windows->FrmGameList->LoadCount, loads + 1);
        EXPECT_TRUE(main()->GameListAutoRefresh);
        // True for the last button alone; the other six must leave to-do mode off.
        EXPECT_EQ(main()->ToDoMode, n == 7);
        EXPECT_EQ(main()->CurrentMenu, n);
        EXPECT_EQ(TFrmMainForm::MenuButtonColour(Menu(n)), TFrmMainForm::MenuColourChosen);
        WaitForTurn();
        ExpectShown(windows->FrmGameList.get());
        // The page's close button brings the menu back.
        if (n < 7) {
            // Closing also has to reset the choice: CurrentMenu returns to -1 and the button gets
            // its normal colour back.
            QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
            WaitForTurn();
            EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());
            EXPECT_TRUE(main()->Layer3DForm->isHidden());
            EXPECT_EQ(main()->CurrentMenu, -1);
            EXPECT_EQ(TFrmMainForm::MenuButtonColour(Menu(n)), TFrmMainForm::MenuColourNormal);
        }
    }
}

TEST_F(MainWindowTest, SchoolMenuSetsUpEachPage)
{
    // A school user with power 7, who may look at athletes but not add them. The next test uses
    // power 9 and gets AccessMode 3 with adding allowed.
    Session(30, 7, 6);
    TFrmAthlete *athletes = windows->FrmAthlete.get();

    QTest::mouseClick(Menu(1), Qt::LeftButton);
    // These values are read before WaitForTurn on purpose: the page is set up in the click itself
    // and does not wait for the animation.
    EXPECT_EQ(dm->InfoType, 6);
    EXPECT_EQ(athletes->Mode, 1);
    EXPECT_EQ(athletes->AccessMode, 4);
    EXPECT_FALSE(athletes->MayAddAthletes);
    EXPECT_FALSE(athletes->QueryWithoutSport);
    EXPECT_EQ(athletes->UserStaffID, QStringLiteral("S7"));
    EXPECT_EQ(athletes->AthleteType, 12);
    EXPECT_EQ(athletes->Activation, QStringLiteral("ActivateForm"));
    EXPECT_EQ(main()->lbTitle->text(), QStringLiteral("演示市体育局-演示系统云终端--运动员管理"));
    WaitForTurn();
    ExpectShown(athletes);
    // The close handler gets the page's own close button, as it would from a click on it.
    main()->RectBtCloseClick(athletes->RectBtClose);
    WaitForTurn();

    QTest::mouseClick(Menu(2), Qt::LeftButton);
    EXPECT_EQ(windows->FrmStaff->Mode, 3);
    EXPECT_EQ(windows->FrmStaff->StaffType, 23);
    EXPECT_TRUE(windows->FrmStaff->AddAllowed == false);
    WaitForTurn();
    ExpectShown(windows->FrmStaff.get());

    // One page replaces another without the menu in between.
    main()->CornerBtMenuClick(Menu(3));
    // SC1 is the school Session put into dm, so the plans shown are those of the user's school.
    EXPECT_EQ(windows->FrmResult->CoachPlans()->CoachPlanOwnerID, QStringLiteral("SC1"));
    EXPECT_TRUE(windows->FrmResult->CoachPlans()->CoachPlanOfSchool);
    EXPECT_EQ(windows->FrmResult->Activation, QStringLiteral("StartCoachPlanQueryMode"));
    WaitForTurn();
    ExpectShown(windows->FrmResult.get());

    main()->CornerBtMenuClick(Menu(4));
    // Buttons 4 and 5 open the same athlete page in different modes. The second choice comes while
    // the first may still be turning, and its mode 9 must be the one that stays.
    EXPECT_EQ(athletes->Mode, 14);
    EXPECT_EQ(athletes->AccessMode, 4);
    main()->CornerBtMenuClick(Menu(5));
    EXPECT_EQ(athletes->Mode, 9);
    EXPECT_EQ(athletes->AccessMode, 3);
    WaitForTurn();
    ExpectShown(athletes);

    main()->CornerBtMenuClick(Menu(6));
    EXPECT_EQ(windows->FrmSchoolPara->Activation, QStringLiteral("ShowSchoolPara"));
    WaitForTurn();
    ExpectShown(windows->FrmSchoolPara.get());
    // The close button leads back to the menu after several pages have replaced one another, not
    // to the page before.
    QTest::mouseClick(windows->FrmSchoolPara->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());
}

TEST_F(MainWindowTest, SchoolManagerAndCoachGetTheirAccess)
{
    // Power 9 gives the manager more than power 7 does: AccessMode 3 instead of 4, and the right
    // to add athletes and staff.
    Session(30, 9, 6);
    main()->CornerBtMenuClick(Menu(1));
    EXPECT_EQ(windows->FrmAthlete->AccessMode, 3);
    EXPECT_TRUE(windows->FrmAthlete->MayAddAthletes);
    main()->CornerBtMenuClick(Menu(2));
    EXPECT_TRUE(windows->FrmStaff->AddAllowed);
    // The role is changed in dm without rebuilding the menu, which shows that the click handlers
    // read the role at the moment of the click.
    dm->UserFlag = 23;
    dm->UserPower = 3;
    main()->CornerBtMenuClick(Menu(1));
    EXPECT_EQ(windows->FrmAthlete->AccessMode, 4);
    EXPECT_TRUE(windows->FrmAthlete->QueryWithoutSport);
    main()->CornerBtMenuClick(Menu(3));
    // The coach manages plans with the button that opens only a query for user 30, so the start
    // mode depends on the user flag and not on the button alone.
    EXPECT_EQ(windows->FrmResult->Activation, QStringLiteral("StartCoachPlanManageMode"));
    main()->CornerBtMenuClick(Menu(4));
    EXPECT_EQ(windows->FrmAthlete->AccessMode, 3);
    // Lets the last turn finish before the fixture is taken down.
    WaitForTurn();
}

// After a jump (a page opened from the to-do list or the dashboard) the athlete button shows the
// athlete page as the jump left it; every other button sets its own page up as from the menu.
TEST_F(MainWindowTest, AfterASwitcherTheSchoolMenuSetsUpItsPage)
{
    Session(30, 9, 6);
    TFrmAthlete *athletes = windows->FrmAthlete.get();
    // Puts the athlete page into mode 21 and opens it as a switcher does. Mode 21 is none of the
    // menu's own modes, so it shows afterwards whether a button has changed the page. The
    // assertion inside leaves only the lambda, hence the ASSERT_NO_FATAL_FAILURE around the call.
    auto jump = [&] {
        athletes->OpenAthleteFormInMode(30, QStringLiteral("S7"), 1, 5, QString(), false, true, false, 21);
        main()->OpenAthletePage();
        WaitForTurn();
        ASSERT_TRUE(main()->OpenedByJump);
    };
    // A mode of 21 means the athlete page was left as the jump set it. Button 1 keeps 21 where the
    // menu alone would give 1, buttons 4 and 5 set 14 and 9, and buttons 3 and 6 do not touch that
    // page.
    struct Case
    {
        int button;
        TWorkForm *page;
        QString activation;
        int mode; // the athlete page's mode afterwards
    } cases[] = {
        {1, athletes, QStringLiteral("ActivateForm"), 21},
        {3, windows->FrmResult.get(), QStringLiteral("StartCoachPlanQueryMode"), 21},
        {4, athletes, QStringLiteral("ActivateForm"), 14},
        {5, athletes, QStringLiteral("ActivateForm"), 9},
        {6, windows->FrmSchoolPara.get(), QStringLiteral("ShowSchoolPara"), 21},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(jump());
        // Emptied first, so the text checked below comes from this click and not from the jump or
        // an earlier row.
        c.page->Activation.clear();
        QTest::mouseClick(Menu(c.button), Qt::LeftButton);
        // The mark of a jump holds for one menu choice; the next click would set its page up in
        // the normal way.
        EXPECT_FALSE(main()->OpenedByJump);
        EXPECT_EQ(c.page->Activation, c.activation);
        EXPECT_EQ(athletes->Mode, c.mode);
        WaitForTurn();
        ExpectShown(c.page);
    }
}

TEST_F(MainWindowTest, SecondChoiceDuringATurnWins)
{
    Session(20, 0, 1);
    main()->CornerBtMenuClick(Menu(1));
    // If the first turn were already over, the test would pass without ever meeting an interrupted
    // one.
    ASSERT_TRUE(main()->IsTurning());
    QTest::qWait(100);
    main()->OpenVerifyPage(30);
    WaitForTurn();
    // The activation text carries the argument too, so a call with another number would be
    // noticed.
    EXPECT_EQ(windows->FrmResult->Activation, QStringLiteral("StartVerifyMode 30"));
    ExpectShown(windows->FrmResult.get());
    // The page of the interrupted turn must not stay behind the second one.
    EXPECT_TRUE(windows->FrmGameList->LayoutForm->isHidden());
}

TEST_F(MainWindowTest, SwitchersOpenTheirPages)
{
    Session(22, 9, 1);
    struct Case
    {
        // open makes the jump and form is the page it must lead to. mark is the number of the menu
        // button that has to be coloured afterwards, or -1 when none may be.
        std::function<void()> open;
        TWorkForm *form;
        QString activation;
        int mark;
    };
    // Switchers are buttons of the games page, which the menu opened.
    main()->CornerBtMenuClick(Menu(6));
    TFrmResult *results = windows->FrmResult.get();
    TFrmPara *para = windows->FrmPara.get();
    const QList<Case> cases = {
        {[this] { main()->OpenResultControlPage(); }, results, "StartResultControlMode", 5},
        {[this] { main()->OpenOnSiteResultPage(); }, results, "StartOnSiteResultMode", 5},
        {[this] { main()->OpenResultQueryPage(); }, results, "StartResultQueryMode", 5},
        {[this] { main()->OpenCoachPlanNoticePage(); }, results, "StartNoticeManageMode", -1},
        {[this] { main()->OpenCoachPlanReviewNoticePage(); }, results, "StartNoticeQueryMode", -1},
        {[this] { main()->OpenEntryPage(); }, windows->FrmEntry.get(), "ActivateEntryForm", 4},
        {[this] { main()->OpenStaffPage(); }, windows->FrmStaff.get(), "ActivateStaffForm", -1},
        {[this] { main()->OpenJudgeParaPage(); }, para, "ShowParaMode 2", -1},
        {[this] { main()->OpenGameRulesPage(); }, para, "ShowParaMode 3", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.activation.toStdString());
        c.open();
        EXPECT_EQ(c.form->Activation, c.activation);
        // A mark of -1 equals no n from 1 to 7, so such rows require all buttons in the normal
        // colour. With mark 5, button 5 alone is coloured.
        for (int n = 1; n <= 7; ++n)
            EXPECT_EQ(TFrmMainForm::MenuButtonColour(Menu(n)),
                      n == c.mark ? TFrmMainForm::MenuColourChosen : TFrmMainForm::MenuColourNormal);
        WaitForTurn();
        ExpectShown(c.form);
        // The games list refreshes by itself only while it is in use; a switcher to another page
        // has to turn that off.
        EXPECT_FALSE(main()->GameListAutoRefresh);
    }
    // The last row left the para page open. Without to-do mode its close button leads to the menu
    // and not back to the games page.
    QTest::mouseClick(para->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());
}

TEST_F(MainWindowTest, TheMainWindowIsThePagesHostWhileItLives)
{
    Session(22, 9, 1);
    TFormHost *host = TFormHost::Get();
    // The cast yields the window's address as a TFormHost, so the comparison means that the
    // registered host is this very window.
    ASSERT_EQ(host, static_cast<TFormHost *>(main()));
    EXPECT_EQ(host->MainRect(), main()->geometry());
    // mapTo turns the panel's origin into the main window's coordinates, even when other widgets
    // lie in between.
    EXPECT_EQ(host->ViewportPosition(), main()->Viewport3DForm->mapTo(main(), QPoint()));
    EXPECT_EQ(host->ReportModule(), nullptr);
    EXPECT_EQ(host->FingerModule(), nullptr);

    main()->CornerBtMenuClick(Menu(6));
    // From here on the pages' route is taken: calls go through the host interface and must arrive
    // in the result page's fields.
    host->SetResultDocGame(1001, QStringLiteral("演示赛"));
    host->SetOnSiteGame(1002, QStringLiteral("现场赛"));
    host->SetNoticeKind(3);
    EXPECT_EQ(windows->FrmResult->GameID, 1001);
    EXPECT_EQ(windows->FrmResult->GameName, QStringLiteral("演示赛"));
    EXPECT_EQ(windows->FrmResult->OnSitePage()->OnSiteGameID, 1002);
    EXPECT_EQ(windows->FrmResult->NoticeKind, 3);
    host->OpenVerifyPage(38);
    EXPECT_EQ(windows->FrmResult->Activation, QStringLiteral("StartVerifyMode 38"));
    WaitForTurn();
    ExpectShown(windows->FrmResult.get());
    host->ShowWaitingPanel();
    EXPECT_FALSE(main()->plWaitingMsg->isHidden());
    host->HideWaitingPanel();
    EXPECT_TRUE(main()->plWaitingMsg->isHidden());

    // Destroys the window, after which host and main() must not be used. The static getter has to
    // return null then, so that pages asking for a host do not get a dead one.
    windows.reset();
    EXPECT_EQ(TFormHost::Get(), nullptr);
}

TEST_F(MainWindowTest, PageOpenedFromTheToDoListClosesBackToIt)
{
    Session(22, 9, 1);
    // The same entry page closes to a different place here: because the to-do list was open first,
    // its close button returns to that list.
    main()->OpenToDoList();
    WaitForTurn();
    main()->OpenEntryPage();
    WaitForTurn();
    ExpectShown(windows->FrmEntry.get());
    QTest::mouseClick(windows->FrmEntry->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    ExpectShown(windows->FrmGameList.get());
    // Back on the list, its statistics reload on the 11th tick again.
    dm->IsDeclareTime = true;
    EXPECT_TRUE(main()->GameListAutoRefresh);
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    // Ten ticks do nothing and the eleventh reloads, so returning to the list has restarted the
    // refresh with its full interval.
    EXPECT_EQ(windows->FrmGameList->StatisticsRefreshCount, 0);
    Tick();
    EXPECT_EQ(windows->FrmGameList->StatisticsRefreshCount, 1);
    // Home in to-do mode reloads the to-do list; closing the list itself returns to the menu.
    main()->btnHomeClick();
    EXPECT_EQ(windows->FrmGameList->ListCategory, -1);
    WaitForTurn();
    QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());
}

TEST_F(MainWindowTest, IdleTicksExpireTheSessionAndLeadBackToTheLogin)
{
    Session(20, 0, 1);
    main()->CornerBtMenuClick(Menu(1));
    WaitForTurn();
    // Starts the count from zero so that the limits below are exact.
    dm->IdleTicks = 0;
    for (int tick = 1; tick <= 60; ++tick)
        Tick();
    // Sixty idle ticks are still allowed; the sixty-first ends the session.
    EXPECT_FALSE(dm->SessionExpired);
    EXPECT_TRUE(main()->plMsg->isHidden());
    // A cloud call restarts the count.
    standIn->On(QStringLiteral("APP_Test"), StandInReply::Code(0));
    dm->CallInterfaceGet(QStringLiteral("APP_Test"), QString());
    EXPECT_EQ(dm->IdleTicks, 0);
    // Together with the first loop this makes 120 ticks without expiry, which is possible only
    // because the call in between set the count to zero.
    for (int tick = 1; tick <= 60; ++tick)
        Tick();
    EXPECT_FALSE(dm->SessionExpired);
    Tick();
    EXPECT_TRUE(dm->SessionExpired);
    EXPECT_FALSE(main()->plMsg->isHidden());
    // An expired session keeps its page but disables it, and the automatic refresh stops so that
    // no more calls go out from it.
    EXPECT_FALSE(windows->FrmGameList->LayoutForm->isEnabled());
    EXPECT_FALSE(main()->GameListAutoRefresh);

    QTest::mouseClick(main()->Text1, Qt::LeftButton);
    EXPECT_FALSE(main()->isVisible());
    EXPECT_TRUE(login()->isVisible());

    // The service has to know the answer before LogIn sends its request.
    ServeLogin(ReplyRow(20));
    LogIn();
    EXPECT_FALSE(dm->SessionExpired);
    EXPECT_TRUE(main()->plMsg->isHidden());
    WaitForTurn();
    // The new login has to undo the lock that the expiry put on the page.
    EXPECT_TRUE(windows->FrmGameList->LayoutForm->isEnabled());
}

TEST_F(MainWindowTest, DeclarationStatisticsReloadOnTheEleventhTick)
{
    Session(22, 9, 1);
    dm->IsDeclareTime = true;
    main()->CornerBtMenuClick(Menu(6));
    // Set to zero after the page is open, so ticks counted before do not shorten the interval.
    dm->DeclareTicks = 0;
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    EXPECT_EQ(windows->FrmGameList->StatisticsRefreshCount, 0);
    Tick();
    EXPECT_EQ(windows->FrmGameList->StatisticsRefreshCount, 1);
    // Without a selected item the counter is not zeroed: every further tick reloads.
    Tick();
    EXPECT_EQ(windows->FrmGameList->StatisticsRefreshCount, 2);
    WaitForTurn();
}

TEST_F(MainWindowTest, DeclarationStatisticsOfTheSelectedItemEveryEleventhTick)
{
    Session(22, 9, 1);
    dm->IsDeclareTime = true;
    dm->SetMainServer(standIn->Host(), standIn->Port());
    standIn->On(QStringLiteral("APP_Get_GameList"),
                StandInReply::Rows(Json::array({{{"gametype", "99"}, {"gamename", "2026年度运动员注册"}}})));
    standIn->On(QStringLiteral("APP_Get_Enroll_Statistics"),
                StandInReply::Rows(Json::array({{{"declarenewall", "5"}}})));
    // Makes the page load its list anew, so that it holds the row served above and an item gets
    // selected.
    dm->GameListReset = true;
    main()->CornerBtMenuClick(Menu(6));
    WaitForTurn();
    // The selected item is what separates this test from the one before, where the counter is not
    // reset; without it the final check would make no sense.
    ASSERT_NE(windows->FrmGameList->lstGames->currentItem(), nullptr);
    dm->DeclareTicks = 0;
    // Opening the page may already have asked for statistics; only requests made by the ticks are
    // to be counted.
    standIn->ClearRequests();
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_Enroll_Statistics")).empty());
    Tick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Enroll_Statistics")).size(), 1u);
    // With an item selected the counter returns to zero, so the next reload is another eleven
    // ticks away.
    EXPECT_EQ(dm->DeclareTicks, 0);
}

TEST_F(MainWindowTest, WaitHooksAreHandedOverByTheFirstDispatch)
{
    Session(20, 0, 1);
    EXPECT_FALSE(main()->WaitHooksSet);
    // The hooks are still empty although the window is shown: setting them is left to the first
    // menu choice.
    EXPECT_FALSE(bool(dm->BeforeCallHook));
    main()->CornerBtMenuClick(Menu(2));
    EXPECT_TRUE(main()->WaitHooksSet);
    ASSERT_TRUE(bool(dm->BeforeCallHook));
    // The hooks are called by hand in the order of a real call: before shows the waiting panel,
    // progress 42 appears as its text, and after hides the panel again.
    dm->BeforeCallHook(dm->InterfaceFunc.get());
    EXPECT_FALSE(main()->plWaitingMsg->isHidden());
    dm->ProgressHook(42);
    EXPECT_EQ(main()->lbWaitingSeconds->text(), QStringLiteral("42"));
    dm->AfterCallHook(dm->InterfaceFunc.get());
    EXPECT_TRUE(main()->plWaitingMsg->isHidden());
    WaitForTurn();
}

TEST_F(MainWindowTest, ShadowOpensTheInterfaceTestOnlyInThatMode)
{
    Session(20, 0, 1);
    // Outside the test mode the double click must do nothing at all, so the count stays at 0.
    main()->EllipseShadowMenuDblClick();
    EXPECT_EQ(windows->FrmInterfaceTest->ActivationCount, 0);
    dm->InterfaceTestMode = true;
    main()->EllipseShadowMenuDblClick();
    EXPECT_EQ(windows->FrmInterfaceTest->Activation, QStringLiteral("ActivateInterfaceTest"));
    // 8 lies beyond the seven buttons, so no button is coloured for this page.
    EXPECT_EQ(main()->CurrentMenu, 8);
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(TFrmMainForm::MenuButtonColour(Menu(n)), TFrmMainForm::MenuColourNormal);
    WaitForTurn();
    ExpectShown(windows->FrmInterfaceTest.get());
}

TEST_F(MainWindowTest, PersonalButtonLeavesToDoModeFirst)
{
    Session(20, 0, 1);
    main()->OpenToDoList();
    WaitForTurn();
    // The first press only leaves to-do mode. The title already names the personal centre, yet the
    // page has not been activated.
    main()->btnPersonalClick();
    EXPECT_FALSE(main()->ToDoMode);
    EXPECT_EQ(windows->FrmPersonal->ActivationCount, 0);
    EXPECT_TRUE(main()->lbTitle->text().endsWith(QStringLiteral("--个人中心")));
    WaitForTurn();
    // With to-do mode off, the same button now opens the page.
    main()->btnPersonalClick();
    EXPECT_EQ(windows->FrmPersonal->Activation, QStringLiteral("ShowPersonalCentre"));
    WaitForTurn();
    ExpectShown(windows->FrmPersonal.get());
}

TEST_F(MainWindowTest, TitleRules)
{
    Session(20, 0, 1);
    // The two units go into one pair of brackets after the organisation, joined by a hyphen:
    // 【演示区-一中】.
    dm->Unit = QStringLiteral("演示区");
    dm->UnitDeclare = QStringLiteral("一中");
    main()->UpdateTitle();
    EXPECT_EQ(main()->lbTitle->text(), QStringLiteral("演示市体育局【演示区-一中】-演示系统云终端"));
    // With the second unit empty, the hyphen goes as well and only 【演示区】 remains. An empty menu
    // name likewise adds no "--" at the end.
    dm->UnitDeclare.clear();
    main()->UpdateTitleWithMenu(QString());
    EXPECT_EQ(main()->lbTitle->text(), QStringLiteral("演示市体育局【演示区】-演示系统云终端"));
    // For a school coach the school's name replaces the organisation, and the unit is dropped
    // although it is still set.
    dm->IsSchoolCoach = true;
    main()->UpdateTitle();
    EXPECT_EQ(main()->lbTitle->text(), QStringLiteral("演示体校-演示系统云终端"));
    dm->IsSchoolCoach = false;
    // User flag 22 shows no unit either, though 演示区 is still in dm; the menu name follows after
    // "--".
    dm->UserFlag = 22;
    main()->UpdateTitleWithMenu(QStringLiteral("赛事信息"));
    EXPECT_EQ(main()->lbTitle->text(), QStringLiteral("演示市体育局-演示系统云终端--赛事信息"));
}

// Needs no fixture, since both functions are static and depend only on the size given.
TEST(MainWindowSizes, ScreenAndWindowSizes)
{
    EXPECT_EQ(TFrmMainForm::InitialSize({1366, 1080}), QSize(1200, 1000));
    // The height is the screen's less 40 on lower screens: 1050 gives 1010 and 768 gives 728. At
    // 1080 and above it is 1000.
    EXPECT_EQ(TFrmMainForm::InitialSize({1280, 1050}), QSize(1200, 1010));
    // One pixel below 1280 the full screen width is used, while 1280 itself gives 1200 and 1401
    // gives 1280.
    EXPECT_EQ(TFrmMainForm::InitialSize({1279, 768}), QSize(1279, 728));
    EXPECT_EQ(TFrmMainForm::InitialSize({1401, 1200}), QSize(1280, 1000));
    EXPECT_EQ(TFrmMainForm::InitialSize({1920, 1080}), QSize(1280, 1000));
    // Above 1600 by 960 the viewport is 120 smaller each way: 1601 becomes 1481 and 961 becomes
    // 841. At exactly 1600 by 960 it is 80 smaller, so the larger margin starts one pixel later.
    EXPECT_EQ(TFrmMainForm::ViewportSizeFor({1601, 961}), QSize(1481, 841));
    EXPECT_EQ(TFrmMainForm::ViewportSizeFor({1600, 960}), QSize(1520, 880));
    // A small window gives up 80 in height but only 8 in width: 800 becomes 792 and 600 becomes
    // 520.
    EXPECT_EQ(TFrmMainForm::ViewportSizeFor({800, 600}), QSize(792, 520));
}

TEST_F(MainWindowTest, ClosingAsksAndRestartsOnlyAfterYes)
{
    Session(20, 0, 1);
    // No to the exit question: the window stays.
    dialogs->answers = {7};
    main()->close();
    // A No must reject the close event itself, otherwise the window would vanish while the program
    // kept running.
    EXPECT_TRUE(main()->isVisible());
    EXPECT_EQ(dialogs->questions, QStringList{"是否真的退出系统？"});
    EXPECT_EQ(terminations, 0);

    // Results page with the face comparison running: refused without a question.
    main()->CornerBtMenuClick(Menu(6));
    windows->FrmResult->SetResultDocGame(1001, QStringLiteral("演示赛"));
    main()->OpenVerifyPage(30);
    WaitForTurn();
    TfrrmImage *face = windows->FrmResult->CheckIn()->frmFaceMatch;
    face->StartFaceMatch(QStringLiteral("A1"), QStringLiteral("ref"), 0, true);
    // The refusal below means something only while the comparison is really running.
    ASSERT_TRUE(windows->FrmResult->IsFaceMatchActive());
    dialogs->questions.clear();
    main()->close();
    EXPECT_EQ(dialogs->messages, QStringList{"请先关闭人脸检测窗口！"});
    // The comparison is checked before any question, so the user is not asked about leaving and
    // then refused.
    EXPECT_TRUE(dialogs->questions.isEmpty());
    QTest::mouseClick(face->btnCancel1, Qt::LeftButton);
    EXPECT_FALSE(windows->FrmResult->IsFaceMatchActive());

    // Camera used: no to the restart leads on to the exit question; yes there ends the program.
    face->SetCameraActiveForTests(true);
    // Answers are used in order, 7 for No and 6 for Yes: No to restarting the computer, then Yes
    // to leaving.
    dialogs->answers = {7, 6};
    main()->close();
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_EQ(dialogs->questions.last(), QStringLiteral("是否真的退出系统？"));
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(terminations, 1);
    // On the way out the camera is switched off and the timer stopped.
    EXPECT_FALSE(windows->FrmResult->IsCameraActive());
    EXPECT_FALSE(main()->Timer1->isActive());

    // Yes, then no to the second restart question: nothing happens.
    main()->show();
    face->SetCameraActiveForTests(true);
    dialogs->questions.clear();
    dialogs->answers = {6, 7};
    main()->close();
    EXPECT_EQ(dialogs->questions.size(), 2);
    // Both counters run through the whole test, so terminations still being 1 means this round
    // added none.
    EXPECT_EQ(restarts, 0);
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(main()->isVisible());

    // Yes and yes: the machine restart is asked for and the program ends without the exit question.
    dialogs->questions.clear();
    dialogs->answers = {6, 6};
    main()->close();
    // The complete list is compared, which also proves that the exit question was not asked in
    // this round.
    EXPECT_EQ(dialogs->questions,
              (QStringList{DialogService::DisplayText(
                               "您使用过人脸识别功能，\r鉴于系统原因，可能导致系统关闭异常！\r是否选择重启电脑？"),
                           "您选择了重启电脑，请再次确认！"}));
    EXPECT_EQ(restarts, 1);
    // One from the round with the exit question and one from this round.
    EXPECT_EQ(terminations, 2);
}

TEST_F(MainWindowTest, HomeRefusesWhileTheFaceComparisonRuns)
{
    Session(20, 0, 1);
    main()->CornerBtMenuClick(Menu(6));
    main()->OpenVerifyPage(39);
    WaitForTurn();
    TfrrmImage *face = windows->FrmResult->CheckIn()->frmFaceMatch;
    face->StartFaceMatch(QStringLiteral("A1"), QStringLiteral("ref"), 0, true);
    main()->btnHomeClick();
    EXPECT_EQ(dialogs->messages, QStringList{"请先关闭人脸检测窗口！"});
    // The menu stays hidden, so the refused press left the result page in place.
    EXPECT_TRUE(main()->GrdLayoutMenu->isHidden());
    QTest::mouseClick(face->btnCancel1, Qt::LeftButton);
    main()->btnHomeClick();
    WaitForTurn();
    EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());
    // Going home asks for the games list to be loaded anew at its next opening.
    EXPECT_TRUE(dm->GameListReset);
}

TEST_F(MainWindowTest, HomeFromTheToDoListStopsTheDesksReader)
{
    Session(20, 0, 1);
    QTemporaryDir cards;
    windows->FrmResult->CheckIn()->myIDCardFrame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
    main()->CornerBtMenuClick(Menu(6));
    main()->OpenVerifyPage(39);
    WaitForTurn();
    // The reader must be running first, or the last check would hold without the home button doing
    // anything.
    ASSERT_TRUE(windows->FrmResult->CheckIn()->myIDCardFrame->IsIDCardReading());
    // Set by hand to combine to-do mode with an open result page: in that mode home goes to the
    // list and not to the menu, and the reader has to stop on that way too.
    main()->ToDoMode = true;
    main()->btnHomeClick();
    WaitForTurn();
    EXPECT_FALSE(windows->FrmResult->CheckIn()->myIDCardFrame->IsIDCardReading());
}

TEST_F(MainWindowTest, TitleAndLogoOpenTheOrganisationsWebAddress)
{
    Session(20, 0, 1);
    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"),
                StandInReply::Rows(Json::array({{{"platform_web_address", "https://sport.example.org"}}})));
    ASSERT_TRUE(main()->lbTitle->isVisible());
    QTest::mouseClick(main()->lbTitle, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{"https://sport.example.org"});
    // The last part of the request is the organisation's number from Session, so the address asked
    // for is that of the user's own organisation.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Org_Server_Address")).front().suffixParts.last(),
              QStringLiteral("320100"));
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // No browser starts: the user is told which address it was.
    SetShellOpenHandler([this](const QString &url) {
        opened << url;
        return false;
    });
    ASSERT_TRUE(main()->imgLogo_Velantro->isVisible());
    QTest::mouseClick(main()->imgLogo_Velantro, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("无法打开文档：https://sport.example.org")));

    // No address for the organisation: nothing to open, nothing said.
    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"), StandInReply::Code(-1, QStringLiteral("无")));
    dialogs->messages.clear();
    QTest::mouseClick(main()->imgLogo_Velantro, Qt::LeftButton);
    // Still the two earlier attempts: without an address nothing is handed to the shell.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

namespace {

// Counts the window-state changes of the watched window.
class StateChangeCounter final : public QObject
{
public:
    using QObject::QObject;
    int changes = 0;

protected:
    // Counts and passes the event on. The base filter returns false, so the window still handles
    // the event as if it were not watched.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowStateChange)
            ++changes;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TEST_F(MainWindowTest, DoubleClickTogglesTheWindowOnceAndOnlyOnFreeArea)
{
    // User 0 of this kind of organisation has only button 6 enabled, which supplies the disabled
    // button needed below.
    Session(0, 0, 1);
    StateChangeCounter counter;
    main()->installEventFilter(&counter);

    UserDoubleClick(main()->TopToolBar, QPoint(main()->TopToolBar->width() / 2, 5));
    EXPECT_TRUE(main()->isMaximized());
    // The count matters as much as the state: a double click handled twice would toggle there and
    // back and leave the window looking unchanged.
    EXPECT_EQ(counter.changes, 1);
    UserDoubleClick(main()->ClientArea, QPoint(2, 2));
    EXPECT_FALSE(main()->isMaximized());
    EXPECT_EQ(counter.changes, 2);

    // The menu's shadow and a disabled menu button are not free area.
    dm->InterfaceTestMode = true;
    // The test mode is on from here, so that the shadow's double click has an action of its own to
    // perform.
    ASSERT_FALSE(Menu(1)->isEnabled());
    UserDoubleClick(Menu(1));
    EXPECT_EQ(counter.changes, 2);
    // The shadow's double click opens the interface test, whose page then covers the menu.
    UserDoubleClick(main()->EllipseShadowMenu);
    // The double click did its own job once, and the unchanged count below shows that it did not
    // also reach the window.
    EXPECT_EQ(windows->FrmInterfaceTest->ActivationCount, 1);
    EXPECT_EQ(counter.changes, 2);
    EXPECT_FALSE(main()->isMaximized());
    WaitForTurn();
    // The counter lives on the stack, so it is taken off before it goes out of scope.
    main()->removeEventFilter(&counter);
}

TEST_F(MainWindowTest, DisabledMenuButtonsLookDisabledAndIgnoreThePointer)
{
    Session(23, 0, 1); // buttons 3 and 5 are off for this role
    QTest::qWait(500); // the opening ripple has settled
    QPushButton *off = Menu(3);
    ASSERT_FALSE(off->isEnabled());
    const QPalette palette = off->palette();
    // The two colours must differ, or a button that is off would look like one that works.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::ButtonText),
              palette.color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), QColor::fromRgba(TFrmMainForm::MenuColourNormal));

    // Taken before the pointer enters, as the reference both for the disabled button staying the
    // same and for the enabled one growing.
    const int height = off->height();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(off, &enter);
    EXPECT_EQ(TFrmMainForm::MenuButtonMargin(off), 0);
    EXPECT_EQ(off->height(), height);
    QTest::mouseClick(off, Qt::LeftButton);
    // The click chose nothing: -1 means no menu is open, and the menu itself is still showing.
    EXPECT_EQ(main()->CurrentMenu, -1);
    EXPECT_FALSE(main()->GrdLayoutMenu->isHidden());

    // An enabled button still grows under the pointer.
    QCoreApplication::sendEvent(Menu(1), &enter);
    EXPECT_GT(Menu(1)->height(), height);
}

TEST_F(MainWindowTest, EveryMenuCaptionFitsItsButton)
{
    SubstituteWindowsFonts();
    // QFontInfo tells which font is really in use and not which was asked for. With another font
    // the measured widths would say nothing about the captions, so the test is skipped.
    const QFontInfo used(Menu(1)->font());
    if (used.family() != QString::fromUtf8(WindowsUiFontSubstitute))
        GTEST_SKIP() << "font " << WindowsUiFontSubstitute << " is not installed (fonts-wqy-microhei)";
    struct Role
    {
        int orgFuncType;
        int u;
        int p;
    };
    // Roles are picked for their different captions; the enabled state plays no part in this
    // check.
    for (const Role r : {Role{6, 30, 0}, Role{6, 30, 1}, Role{6, 30, 3}, Role{6, 30, 9}, Role{6, 23, 3}, Role{1, 20, 0},
                         Role{1, 30, 0}}) {
        dm->OrgFuncType = r.orgFuncType;
        dm->UserPower = r.p;
        main()->SetMenuCaptions(r.u);
        for (int n = 1; n <= 7; ++n) {
            const QPushButton *button = Menu(n);
            const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
            // The style's own margins come off the button's width too.
            const int room = button->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin);
            // A button 120 wide with a style margin of 4 leaves 112 for its caption, and a caption
            // of exactly 112 still fits.
            EXPECT_LE(text, room) << button->text().toStdString();
        }
    }
}

TEST_F(MainWindowTest, ATitleClickOpensTheWebAddressADragDoesNot)
{
    Session(20, 0, 1);
    standIn->On(QStringLiteral("APP_Get_Org_Server_Address"),
                StandInReply::Rows(Json::array({{{"platform_web_address", "https://sport.example.org"}}})));
    const QPoint from = main()->lbTitle->rect().center();
    QTest::mouseClick(main()->lbTitle, Qt::LeftButton, {}, from);
    // A plain click first, so that the count of 1 is the reference for the drag that follows.
    EXPECT_EQ(opened, QStringList{"https://sport.example.org"});

    // Forty pixels is well beyond the distance at which Qt by default treats a movement as a drag.
    const QPoint to = from + QPoint(40, 3);
    QTest::mousePress(main()->lbTitle, Qt::LeftButton, {}, from);
    // An intermediate step makes the movement arrive as a real drag does, in several moves between
    // press and release.
    QTest::mouseMove(main()->lbTitle, from + QPoint(20, 1));
    QTest::mouseMove(main()->lbTitle, to);
    QTest::mouseRelease(main()->lbTitle, Qt::LeftButton, {}, to);
    // The release ends on the title as well, so it is the distance moved that keeps it from
    // counting as a click.
    EXPECT_EQ(opened.size(), 1);

    // The next plain click is a click again.
    QTest::mouseClick(main()->lbTitle, Qt::LeftButton, {}, from);
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(MainWindowTest, TopBarButtonsShowPictures)
{
    Session(20, 0, 1);
    for (const QToolButton *button : {main()->btnChangeState, main()->btnPersonal, main()->btnHome, main()->btnClose}) {
        // A picture that cannot be loaded may leave an empty icon without any error, so this is
        // where it would show.
        EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
        EXPECT_NE(button->text(), QStringLiteral("□"));
    }
}
