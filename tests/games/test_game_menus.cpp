// The dashboard's menus, its small handlers and the module windows it opens.
#include "GamesFixture.h"
#include "LaunchHost.h"
#include "UserDoubleClick.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

namespace {

// Adds a launch host to the games fixture, whose module functions write each call with its
// arguments into a shared list. The values set here come back in the expected calls, for example
// SetGame(7,市运会,2026), so changing one means changing those texts.
class MenuTest : public GamesTest
{
protected:
    void SetUp() override
    {
        GamesTest::SetUp();
        // The list is shared between tests, so calls left by an earlier one have to go.
        ModuleCalls().clear();
        host = std::make_unique<TLaunchHost>();
        // Built from the address in use, so the expected call stays right whatever port the
        // service got.
        server = QStringLiteral("SetOrgServer(%1,%2)").arg(dm->ServerHost).arg(dm->ServerPort);
        dm->SchoolID = QStringLiteral("SC0");
        dm->SchoolName = QStringLiteral("本校");
        dm->Unit = QStringLiteral("U");
        dm->OrgName = QStringLiteral("市体育局");
        dm->UserPower = 5;
        // Exactly the lowest version the old entry window accepts in these tests; one day earlier,
        // 0817, is refused.
        dm->EnrollVersion = QStringLiteral("1.1.2017.0818");
        form->GameID = 7;
        form->GameName = QStringLiteral("市运会");
        form->EnrollYear = QStringLiteral("2026");
        form->QueryAddon = QStringLiteral("QA");
    }

    void TearDown() override
    {
        // Checked after each test of this class: a handler that sets a wait cursor has to take it
        // back on every path it ran.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The host goes before the base is torn down, the reverse of the order in which they were
        // set up.
        host.reset();
        GamesTest::TearDown();
    }

    // Names the visible entries in menu order. It reads the flag of each action, so the menu
    // itself need not be open.
    QString Visibility(QMenu *menu)
    {
        QStringList shown;
        for (QAction *action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                shown << action->objectName();
        return shown.join(u' ');
    }

    // Runs a handler by its name and returns a copy of the calls it made, so an earlier result
    // stays intact when the next launch clears the list.
    QStringList Launch(const char *handler)
    {
        ModuleCalls().clear();
        form->RunLauncher(QString::fromLatin1(handler));
        return ModuleCalls();
    }

    // The ids run parallel to the names: index 1 means 二中 with SC2, and -1 leaves the picker open
    // with nothing chosen. The panel is shown because the handlers use the picker only while it is
    // visible.
    void ShowSchoolPicker(int index)
    {
        form->cmbQuerySchool->clear();
        form->cmbQuerySchool->addItems({QStringLiteral("一中"), QStringLiteral("二中")});
        form->SchoolIDs = QStringList{QStringLiteral("SC1"), QStringLiteral("SC2")};
        form->cmbQuerySchool->setCurrentIndex(index);
        form->plQuery_School->show();
    }

    std::unique_ptr<TLaunchHost> host;
    QString server;
};

} // namespace

TEST_F(MenuTest, UserApprovalMenusFollowTheOrganisationAndItsSwitches)
{
    struct Case
    {
        int funcType, coach, judge;
        const char *shown;
    };
    const Case cases[] = {
        {10, 1, 1, "mUser_Org mUser_Declare"},
        {2, 0, 0, "mUser_Org mUser_Declare mUser_DeclareGame mUser_JudgeGame mUser_Athlete mProcessLog_Games"},
        {4, 1, 1,
         "mUser_Org mUser_Declare mUser_SportsSchool mUser_Technical mUser_Coach mUser_DeclareGame mUser_Judge "
         "mUser_JudgeGame mUser_Athlete mProcessLog_School mProcessLog_Games"},
        {1, 1, 0, "mUser_Org mUser_Coach mUser_DeclareGame mUser_JudgeGame mUser_Athlete mProcessLog_Games"},
        // A school organisation keeps mUser_Org as the earlier showing left it (here: shown).
        {6, 0, 0, "mUser_Org mUser_SportsSchool mUser_Technical mUser_Coach mProcessLog_School"},
    };
    // All rounds use one form, so what one round shows or hides is still there in the next. The
    // last case depends on that, and the order of the cases must stay.
    for (const Case &c : cases) {
        dm->OrgFuncType = c.funcType;
        dm->EnableCoachEnroll = c.coach;
        dm->EnableJudgeEnroll = c.judge;
        // Runs only the preparation that normally precedes the showing; the menu does not open.
        form->pmUserTypePopup();
        const QString expected = QString::fromLatin1(c.shown);
        for (const QString &name : expected.split(u' '))
            EXPECT_TRUE(form->MenuAction(name)->isVisible()) << c.funcType << " " << name.toStdString();
        for (const char *name :
             {"mUser_Org", "mUser_Declare", "mUser_SportsSchool", "mUser_Technical", "mUser_Coach", "mUser_DeclareGame",
              "mUser_Judge", "mUser_JudgeGame", "mUser_Athlete", "mProcessLog_School", "mProcessLog_Games"}) {
            // Whole names are compared, not parts of the text: mUser_JudgeGame contains
            // mUser_Judge, so a search in the joined string would take the shorter one as expected
            // in the case of type 2.
            if (!expected.split(u' ').contains(QLatin1String(name))) {
                EXPECT_FALSE(form->MenuAction(QLatin1String(name))->isVisible()) << c.funcType << " " << name;
            }
        }
    }
    // Type 0 leaves mUser_Org alone as well, so an entry hidden by hand stays hidden.
    form->MenuAction(QStringLiteral("mUser_Org"))->setVisible(false);
    dm->OrgFuncType = 0;
    form->pmUserTypePopup();
    EXPECT_FALSE(form->MenuAction(QStringLiteral("mUser_Org"))->isVisible());

    // The unit menu: school items by function type, coach and judge items by their switches.
    dm->OrgFuncType = 3;
    // The two rounds reverse the switches: type 3 brings the sports-school entries with the judge
    // entry, type 1 drops them and brings the coach entry.
    dm->EnableCoachEnroll = 0;
    dm->EnableJudgeEnroll = 1;
    form->pmUserType_UnitPopup();
    EXPECT_EQ(Visibility(form->pmUserType_Unit),
              QStringLiteral("MenuItem23 mUserList_SportsSchool mUserList_Judge MenuItem28 mUserLog_SportsSchool "
                             "MenuItem31 MenuItem32 MenuItem33 MenuItem34 MenuItem44"));
    dm->OrgFuncType = 1;
    dm->EnableCoachEnroll = 1;
    dm->EnableJudgeEnroll = 0;
    form->pmUserType_UnitPopup();
    EXPECT_EQ(Visibility(form->pmUserType_Unit),
              QStringLiteral("MenuItem23 mUserList_Coach MenuItem28 MenuItem31 MenuItem32 MenuItem33 MenuItem34 "
                             "MenuItem44"));
}

TEST_F(MenuTest, MenusDropBesideTheClickedButton)
{
    for (const char *name : {"gbtnApproveOrg", "btnApproveOrg"}) {
        // A name may belong to either set of buttons. The lookup gives null when the first set
        // lacks it, and the second is tried then.
        QWidget *button = form->GridButtons.value(QLatin1String(name));
        if (!button)
            button = form->CornerButtons.value(QLatin1String(name));
        ASSERT_NE(button, nullptr);
        // Changing the parent hides a widget in Qt, which is why it is shown again after it is
        // placed.
        button->setParent(form->LayoutForm);
        button->setGeometry(30, 40, 150, 36);
        button->show();
        // Type 10 hides the coach entry, which makes the preparation visible in the result.
        dm->OrgFuncType = 10;
        qobject_cast<QAbstractButton *>(button)->click();
        ASSERT_TRUE(form->pmUserType->isVisible()) << name;
        // The menu ran its preparation before it showed.
        EXPECT_FALSE(form->MenuAction(QStringLiteral("mUser_Coach"))->isVisible());
        // The menu opens at 40, 20 inside the button, mapped to the screen, wherever the button
        // lies.
        EXPECT_EQ(form->pmUserType->pos(), button->mapToGlobal(QPoint(40, 20))) << name;
        // Closed again so that the next button has to open it itself.
        form->pmUserType->hide();
    }
}

TEST_F(MenuTest, BoneAgeListsShowForApprovingManagersOfSomePowers)
{
    // The powers are single values and no range: 3, 4 and 6 show the lists, 2 and 5 do not. Role
    // 20 is refused even with 6.
    for (const auto &[flag, power, shown] :
         {std::tuple{22, 3, true}, {22, 4, true}, {22, 5, false}, {22, 6, true}, {22, 2, false}, {20, 6, false}}) {
        dm->UserFlag = flag;
        dm->UserPower = power;
        form->ShowBoneAgeItems();
        EXPECT_EQ(form->MenuAction(QStringLiteral("mBonageList"))->isVisible(), shown) << flag << " " << power;
        EXPECT_EQ(form->MenuAction(QStringLiteral("mBoneageList_Today"))->isVisible(), shown);
    }
}

TEST_F(MenuTest, SmallHandlersOpenAddressesResizeAndClearTheYear)
{
    // Without an address of its own the organisation's link opens the portal instead.
    dm->WebPage.clear();
    QTest::mouseClick(form->lbWebLink, Qt::LeftButton);
    dm->WebPage = QStringLiteral("https://web.example/org");
    QTest::mouseClick(form->lbWebLink, Qt::LeftButton);
    // Here an empty address opens nothing: four attempts lead to only three recorded addresses.
    form->GameInfoAddress.clear();
    form->btnResultInfoClick();
    form->GameInfoAddress = QStringLiteral("https://info.example/g7");
    form->GridButtons.value(QStringLiteral("gbtnResultInfo"))->click();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://portal.test"), QStringLiteral("https://web.example/org"),
                                   QStringLiteral("https://info.example/g7")}));
    EXPECT_EQ(form->lbWebLink->cursor().shape(), Qt::PointingHandCursor);

    // The inner panel follows the area that shows: the box's scroll bars come and go first. It is
    // as high as the box shows (its controls need less here): nothing to scroll down to.
    for (const auto &[outer, inner] : {std::pair{QSize(400, 700), QSize(460, 699)},
                                       {QSize(1000, 900), QSize(999, 899)},
                                       {QSize(460, 800), QSize(459, 799)}}) {
        // The panel is one pixel smaller than a large box each way, 1000 by 900 giving 999 by 899,
        // but a box 400 wide still gets a panel of 460.
        form->plCommon1->resize(outer);
        EXPECT_EQ(form->plCommon->size(), inner) << outer.width();
        EXPECT_LE(form->plCommon->width(), qMax(460, form->plCommon1->viewport()->width())) << outer.width();
    }

    form->cmbEnrollYear->addItems({QStringLiteral("2026"), QStringLiteral("2025")});
    // The second year is chosen so that the -1 after the double click is a real change.
    form->cmbEnrollYear->setCurrentIndex(1);
    form->plCondition->show();
    UserDoubleClick(form->cmbEnrollYear);
    EXPECT_EQ(form->cmbEnrollYear->currentIndex(), -1);
    // The year is cleared with no list left open over the page.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuTest, SchoolModuleWindowsGetServerUserSchoolAndTitle)
{
    // A school's own user: no picker, the own school and the own suffix; power only for scoring.
    EXPECT_EQ(Launch("btnSchoolScoreClick"),
              (QStringList{QStringLiteral("LoadSchoolModule"), server, QStringLiteral("SetUserID(O1,U1,S1,SC0,本校)"),
                           QStringLiteral("SetTitle(本校--综合管理系统--基地评估自评助手)"),
                           QStringLiteral("SetUserPower(5)"), QStringLiteral("PlaceSchoolModule"),
                           QStringLiteral("GoScore")}));
    // The library stays loaded, so a second launch starts with the server. Skipping two calls
    // leaves the title first, and no SetUserPower follows it.
    EXPECT_EQ(Launch("btnSchoolReportClick").mid(2),
              (QStringList{QStringLiteral("SetTitle(本校--综合管理系统--基地评估报表助手)"),
                           QStringLiteral("PlaceSchoolModule"), QStringLiteral("GoReport")}));

    // A hidden picker: the own school even with a school selected in it.
    ShowSchoolPicker(1);
    form->plQuery_School->hide();
    // With no loading step in front, index 1 is the user call.
    EXPECT_EQ(Launch("mSchool_GymClick").at(1), QStringLiteral("SetUserID(O1,U1,S1,SC0,本校)"));

    // Picked: the name runs straight into the suffix without "--".
    form->plQuery_School->show();
    ModuleCalls().clear();
    // Goes through the menu entry to cover its connection as well, which is why the list is
    // cleared by hand just before.
    form->MenuAction(QStringLiteral("mSchool_System"))->trigger();
    EXPECT_EQ(ModuleCalls(), (QStringList{server, QStringLiteral("SetUserID(O1,U1,S1,SC2,二中)"),
                                          QStringLiteral("SetTitle(二中综合管理系统--体校基本信息管理)"),
                                          QStringLiteral("PlaceSchoolModule"), QStringLiteral("GoSystem")}));
    // This window does put "--" between the picked name and its suffix.
    EXPECT_EQ(Launch("MenuItem19Click").at(2), QStringLiteral("SetTitle(二中--综合管理系统--统计查询模块)"));

    // A library without GoSystem gets every setting and opens nothing.
    host->School.GoSystem = nullptr;
    EXPECT_EQ(Launch("mSchool_SystemClick").last(), QStringLiteral("PlaceSchoolModule"));

    // An empty own school name: the suffix alone, the name as a null pointer.
    form->plQuery_School->hide();
    dm->SchoolName.clear();
    const QStringList own = Launch("mTestLevelOldClick");
    // The id is still passed when the name is missing; only the name arrives as null.
    EXPECT_EQ(own.at(1), QStringLiteral("SetUserID(O1,U1,S1,SC0,<null>)"));
    EXPECT_EQ(own.at(2), QStringLiteral("SetTitle(--综合管理系统--运动员大纲测试成绩管理)"));
}

TEST_F(MenuTest, SchoolModulePickerGuardAndMissingLibrary)
{
    ShowSchoolPicker(-1);
    // A visible picker without a choice stops the handler before the library is touched, so the
    // user sees the message alone.
    EXPECT_TRUE(Launch("btnAthleteQuery_SchoolClick").isEmpty());
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择要查询的体校")});
    EXPECT_FALSE(host->SchoolLoaded);
    // The scoring window ignores the picker.
    // No library: nothing but the attempt to load it, and no message.
    host->SchoolPresent = false;
    host->EnrollPresent = false;
    EXPECT_EQ(Launch("btnSchoolScoreClick"), QStringList{QStringLiteral("LoadSchoolModule")});
    EXPECT_EQ(Launch("btnFitnessParaClick"), QStringList{QStringLiteral("LoadEnrollModule")});
    EXPECT_EQ(Launch("btnCardPrintClick"), QStringList{QStringLiteral("LoadEnrollModule")});
    // Still the one message from the picker: the three failed attempts to load a library added
    // none.
    EXPECT_EQ(dialogs->messages.size(), 1);
}

TEST_F(MenuTest, EnrolmentModuleWindowsInTheirOrder)
{
    dm->UserFlag = 34;
    // The query window sends the plain power 5 and sets the query addition before the module is
    // placed.
    EXPECT_EQ(Launch("btnFitnessQueryClick"),
              (QStringList{QStringLiteral("LoadEnrollModule"), server, QStringLiteral("SetUserID(O1,U1,S1,5)"),
                           QStringLiteral("SetGame(7,市运会,2026)"),
                           QStringLiteral("SetTitle(市体育局--身体机能素质测试成绩查询)"),
                           QStringLiteral("SetQueryAddon(QA)"), QStringLiteral("PlaceEnrollModule"),
                           QStringLiteral("GoFitnessResult(4)")}));
    // The managing window passes the unit joined to the staff id, a power of 85, and sets the
    // query addition only after the module is placed. It opens with 3 where the query opens with
    // 4.
    EXPECT_EQ(Launch("btnFitnessResultClick").mid(1),
              (QStringList{QStringLiteral("SetUserID(O1,U1,U|||S1,85)"), QStringLiteral("SetGame(7,市运会,2026)"),
                           QStringLiteral("SetTitle(市体育局--身体机能素质测试成绩管理)"),
                           QStringLiteral("PlaceEnrollModule"), QStringLiteral("SetQueryAddon(QA)"),
                           QStringLiteral("GoFitnessResult(3)")}));
    // For role 30 the title starts with the school's name instead of the organisation's, and the
    // query goes to the school's own page.
    dm->UserFlag = 30;
    EXPECT_EQ(
        Launch("btnFitnessQuery_SchoolClick").mid(3),
        (QStringList{QStringLiteral("SetTitle(本校--身体机能素质测试成绩管理)"), QStringLiteral("PlaceEnrollModule"),
                     QStringLiteral("SetQueryAddon(QA)"), QStringLiteral("GoFitnessResult_School(4)")}));
    EXPECT_EQ(Launch("btnAthleteBoneAgeClick").last(), QStringLiteral("GoAthlete_OldVersion(3)"));
}

TEST_F(MenuTest, OldEntryWindowsNeedANewEnoughLibrary)
{
    dm->UserFlag = 24;
    EXPECT_EQ(Launch("btnEntryOldClick").last(), QStringLiteral("GoEntry"));
    dm->EnrollVersion = QStringLiteral("1.1.2017.0817");
    // The version is checked right after the user is set, so neither game nor title follows.
    EXPECT_EQ(Launch("btnEntryOldClick"), (QStringList{server, QStringLiteral("SetUserID(O1,U1,U,85)")}));
    // An empty version counts as too old. The query window finds out later than the entry window,
    // with game and title already set.
    dm->EnrollVersion.clear();
    EXPECT_EQ(Launch("btnEntryQueryClick"),
              (QStringList{server, QStringLiteral("SetUserID(O1,U1,S1,5)"), QStringLiteral("SetGame(7,市运会,2026)"),
                           QStringLiteral("SetTitle(市运会--参赛报名查询)")}));
    // One message for each of the two refused launches.
    EXPECT_EQ(dialogs->messages,
              (QStringList{QStringLiteral("需要升级才能使用本功能！"), QStringLiteral("需要升级才能使用本功能！")}));
}

TEST_F(MenuTest, AttendanceWindowsReloadThePassAndNameTheOwnSchool)
{
    ServeFunctionPass(QStringLiteral("FP9"));
    // The quote stays single in SetSchoolID, which takes the plain id, and is doubled in the
    // condition, which becomes part of an SQL text.
    dm->SchoolID = QStringLiteral("S'C");
    // The game goes out as -1 with a null name although the fixture has game 7 selected; only the
    // year is kept. The staff id carries the freshly read pass behind a bar.
    EXPECT_EQ(
        Launch("btnSchoolAttendance1Click").mid(1),
        (QStringList{server, QStringLiteral("SetUserID(O1,U1,S1|FP9,5)"), QStringLiteral("SetGame(-1,<null>,2026)"),
                     QStringLiteral("SetSchoolID(S'C)"), QStringLiteral("SetTitle(本校--运动员宿舍考勤-男生)"),
                     QStringLiteral("SetQueryAddon( and SchoolStatus<8 and fxb<>'女' and SchoolID='S''C' )"),
                     QStringLiteral("PlaceEnrollModule"), QStringLiteral("GoAttendance")}));
    EXPECT_EQ(dm->FunctionPass, QStringLiteral("FP9"));
    // The pass is fetched once per launch, before SetUserID needs it.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Open_Sql")).size(), 1u);
}

TEST_F(MenuTest, CompetitionCheckGoesToTheResultsPageUnlessTheOldOneIsTicked)
{
    // The results page is reached through the host, which keeps its own list of calls; the module
    // list stays empty and the library is not loaded.
    EXPECT_TRUE(Launch("btnVerify_GameClick").isEmpty());
    EXPECT_FALSE(host->EnrollLoaded);
    EXPECT_EQ(host->Calls,
              (QStringList{QStringLiteral("SetResultDocGame(7,市运会)"), QStringLiteral("OpenVerifyPage 30")}));
    // With the box ticked the same button takes the module path, up to GoVerifyGame.
    form->chkVerifyGameOld->setChecked(true);
    EXPECT_EQ(Launch("btnVerify_GameClick").mid(4),
              (QStringList{QStringLiteral("SetTitle(市运会--竞赛现场运动员身份验证)"),
                           QStringLiteral("PlaceEnrollModule"), QStringLiteral("GoVerifyGame")}));
}
