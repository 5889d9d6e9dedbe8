// The window's modes: which buttons, title, first page and panels each role, level and kind of
// organisation gets, what it asks the service, the page changes and the games of mode 3.
#include "ParaFixture.h"
#include "gamesetup/ParaGameSetup.h"
#include "judge/ParaJudgePages.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

// One opening of the window: the fields up to judge go in, those from buttons on must come out.
// The rows are filled by position, so a new field needs its value at the same place in each row.
struct ModeCase
{
    const char *name;
    int mode;
    int userFlag;
    int power;
    bool gunOrg;
    // Whether the column holds any text decides, not its value: "0" in the judge column still
    // brings the judge button, while "" and a single blank do not.
    const char *coach; // the organisation row's EnableCoachEnroll
    const char *judge;
    QStringList buttons;
    QString title;
    QString page;
    // Order and repeats count: the gun declaring unit reads Info_Unit, then the year, then
    // Info_Unit again.
    QStringList requests;
    int yearPage; // 1 enabled, 0 disabled, -1 not looked at
};

// What an administrator is offered when neither coach nor judge years are switched on. The refused
// read further down expects the same set, because then the organisation row is not known.
const QStringList AdminButtons = {"btnDeclareTime", "btnParaOrgs", "btnParaUnits", "btnParaSports"};

} // namespace

// The rows mark the limits of the levels. In mode 1 an administrator, flag 22, has buttons and an
// enabled year page at 9 but neither at 8. In mode 2 the judge buttons are still there at 6; at 5
// they are gone, and the window stays on the year page without asking the service for anything.
TEST_F(ParaTest, ModesGiveButtonsTitlesPagesAndRequests)
{
    const QString yearTitle = "运动员注册申报年度设置";
    const QString orgRead = "sql:Info_Org";
    const QString yearRead = "sql:Info_EnrollPara";
    const QString unitRead = "sql:Info_Unit";
    // The server time comes before the games because the oldest year listed is worked out from it.
    const QStringList gamesReads = {"APP_Get_Base_SportsList", "APP_Get_FormatDataServerTime", "sql:Info_Games"};
    const QStringList judgeReads = {"APP_Get_SportsList_Enroll", "APP_Get_JudgeGameClass_List"};
    // clang-format off
    const QList<ModeCase> cases = {
        {"administrator", 1, 22, 9, false, "1", "1",
         {"btnDeclareTime", "btnDeclareTime_Coach", "btnDeclareTime_Judge", "btnParaOrgs", "btnParaUnits", "btnParaSports"},
         yearTitle, "tabEnrollYear", {orgRead, yearRead}, 1},
        {"no coach or judge years", 1, 22, 9, false, "", " ", AdminButtons, yearTitle, "tabEnrollYear", {orgRead, yearRead}, 1},
        {"judge years only", 1, 22, 99, false, "", "0",
         {"btnDeclareTime", "btnDeclareTime_Judge", "btnParaOrgs", "btnParaUnits", "btnParaSports"},
         yearTitle, "tabEnrollYear", {orgRead, yearRead}, 1},
        {"level 8", 1, 22, 8, false, "1", "1", {}, yearTitle, "tabEnrollYear", {yearRead}, 0},
        {"level 5", 1, 22, 5, false, "1", "1", {}, yearTitle, "tabEnrollYear", {yearRead}, 0},
        {"level 188", 1, 22, 188, false, "1", "",
         {"btnDeclareTime", "btnDeclareTime_Coach", "btnParaOrgs", "btnParaUnits", "btnParaSports"},
         yearTitle, "tabEnrollYear", {orgRead, yearRead}, 1},
        {"level 199", 1, 22, 199, false, "", "", AdminButtons, yearTitle, "tabEnrollYear", {orgRead, yearRead}, 1},
        {"judge mode", 2, 22, 6, false, "1", "1", {"btnJudgeGames", "btnJudgeDuty"}, "执裁赛事信息设置", "tabJudgeGames",
         judgeReads + QStringList{"sql:Info_Staff_Sports", "sql:Info_Games_Judge"}, -1},
        {"judge mode at level 5", 2, 22, 5, false, "1", "1", {}, "裁判员注册管理参数设置", "tabEnrollYear", {}, -1},
        {"declaring unit", 1, 20, 9, false, "1", "1", {"btnParaUnits"}, "注册申报单位设置", "tabUnits",
         {orgRead, yearRead, unitRead}, 0},
        {"declaring unit at level 3", 1, 20, 3, false, "1", "1", {}, yearTitle, "tabEnrollYear", {yearRead}, 0},
        {"participating unit", 1, 24, 9, false, "1", "1", {"btnParaUnits"}, "注册申报单位设置", "tabUnits",
         {yearRead, unitRead}, 0},
        {"participating unit at level 3", 1, 24, 3, false, "1", "1", {}, yearTitle, "tabEnrollYear", {yearRead}, 0},
        {"participating unit, judge mode", 2, 24, 9, false, "", "", {"btnParaUnits"}, "注册申报单位设置", "tabUnits",
         {unitRead}, -1},
        {"coach", 1, 23, 9, false, "1", "1", {}, yearTitle, "tabEnrollYear", {yearRead}, 0},
        {"gun administrator", 1, 22, 9, true, "1", "1", {"btnDeclareTime", "btnParaUnitGun"}, yearTitle, "tabEnrollYear",
         {unitRead, yearRead}, 0},
        {"gun administrator, judge mode", 2, 22, 9, true, "1", "1", {"btnDeclareTime", "btnParaUnitGun"},
         "持枪单位信息设置", "tabUnitGun", {unitRead}, -1},
        {"gun declaring unit", 1, 20, 9, true, "1", "1", {"btnParaUnitGun", "btnParaUnits"}, "注册申报单位设置",
         "tabUnits", {unitRead, yearRead, unitRead}, 0},
        {"competition rules", 3, 22, 9, false, "1", "1", {}, "赛事竞赛规程设置", "tabGames", gamesReads, -1},
        {"competition rules, declaring unit", 3, 20, 9, false, "1", "1", {"btnParaUnits"}, "注册申报单位设置", "tabUnits",
         gamesReads + QStringList{unitRead}, -1},
    };
    // clang-format on
    for (const ModeCase &c : cases) {
        // Names the row in each failure below, as all rows share the same checks.
        SCOPED_TRACE(c.name);
        dm->UserFlag = c.userFlag;
        dm->UserPower = c.power;
        // The gun kind is taken from the data module: the organisation row served below says
        // orgfunctype "2" in the gun rows as well.
        dm->OrgFuncType = c.gunOrg ? 10 : 1;
        // In mode 3 the value -1 counts as no chosen game, so the list is read by year and the
        // server time is asked for.
        dm->PendingGameID = -1;
        ServeSql("EnableCoachEnroll,EnableJudgeEnroll,OrgType,OrgFuncType from  Info_Org",
                 Json::array({{{"orgid", "O1"},
                               {"enablecoachenroll", c.coach},
                               {"enablejudgeenroll", c.judge},
                               {"orgtype", "1"},
                               {"orgfunctype", "2"}}}));
        // A new window for each row, so that no button, page or title is left over from the mode
        // before.
        page = std::make_unique<TFrmPara>();
        // Drops whatever was sent up to here, so that the list checked below begins with the entry
        // into the mode.
        standIn->ClearRequests();
        // The mode has to be set before the window is shown, since showing acts on it and records
        // it in Activation.
        page->SetParaMode(c.mode);
        page->ShowParaMode(nullptr);
        EXPECT_EQ(page->Activation, QStringLiteral("ShowParaMode %1").arg(c.mode));
        EXPECT_EQ(Offered(), c.buttons);
        EXPECT_EQ(page->lbFormTitle->text(), c.title);
        EXPECT_EQ(PageName(), c.page);
        EXPECT_EQ(Sent(), c.requests);
        EXPECT_EQ(page->plGridButtons->isHidden(), c.mode == 3);
        EXPECT_EQ(page->plGame_Select->isHidden(), c.mode != 3);
        if (c.yearPage >= 0) {
            EXPECT_EQ(page->plEnrollYear->isEnabled(), c.yearPage == 1);
        }
        EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
    }
}

// The rights grow in steps: 99 adds the organisation list, 188 adds the panel for a new one but
// loses the protected controls, and 199 gets everything, the server address included. Level 250
// shows that 199 is a lower bound and not an exact match.
TEST_F(ParaTest, TheOrganisationPageIsPreparedByLevel)
{
    const struct
    {
        int power;
        bool orgNew, orgs;
        bool serverEnabled, othersEnabled;
    } cases[] = {
        {9, false, false, false, true}, {99, false, true, false, true}, {188, true, true, false, false},
        {199, true, true, true, true},  {250, true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.power);
        dm->UserPower = c.power;
        page = std::make_unique<TFrmPara>();
        page->SetParaMode(1);
        page->ShowParaMode(nullptr);
        EXPECT_EQ(page->plOrgNew->isHidden(), !c.orgNew);
        EXPECT_EQ(page->plOrgs->isHidden(), !c.orgs);
        // Each control's own state: the locked panels around them disable them all for now.
        for (const QString &name : ParaReq::ProtectedControls())
            EXPECT_EQ(page->OrgParaControl(name)->isEnabledTo(page->OrgParaControl(name)->parentWidget()),
                      name == QLatin1String("edtServerAddress") ? c.serverEnabled : c.othersEnabled)
                << name.toStdString();
        // Both panels start locked even at level 250, so a high level alone does not open the page
        // for editing.
        EXPECT_FALSE(page->plOrgPara->isEnabled());
        EXPECT_FALSE(page->plOrgPara_Admin->isEnabled());
    }
}

TEST_F(ParaTest, UnitPanelsFollowTheRole)
{
    ServeSql("from Info_Unit a", Json::array({{{"fUnitID", "1"}, {"fUnitName", "一中"}, {"Type", "0"}}}));
    const struct
    {
        int userFlag;
        QStringList shown, hidden;
    } cases[] = {
        {22, {"plAddUnit", "plUnitRename", "plUnitMobile", "plSetUnitID"}, {"plAddUnitDeclare", "plUnitOther"}},
        {20, {"plUnitMobile"}, {"plAddUnit", "plUnitRename", "plSetUnitID", "plUnitOther"}},
        {24, {"plUnitRename", "plUnitMobile"}, {"plAddUnit", "plSetUnitID", "plAddUnitDeclare", "plUnitOther"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.userFlag);
        dm->UserFlag = c.userFlag;
        page = std::make_unique<TFrmPara>();
        page->SetParaMode(1);
        page->ShowParaMode(nullptr);
        // Only the administrator has to click: the other two roles land on the unit page by
        // themselves.
        if (c.userFlag == 22)
            QTest::mouseClick(page->btnParaUnits, Qt::LeftButton);
        EXPECT_EQ(PageName(), "tabUnits");
        // isHidden looks at the panel's own hidden state, so the check does not depend on the
        // window being on screen. The converted name lives only until the end of the statement,
        // long enough for the lookup.
        for (const QString &name : c.shown)
            EXPECT_FALSE(Find<QFrame>(name.toLatin1().constData())->isHidden()) << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_TRUE(Find<QFrame>(name.toLatin1().constData())->isHidden()) << name.toStdString();
    }
}

TEST_F(ParaTest, AMarkLeftFromTheLastUseIsDropped)
{
    // Sets the marks by hand, as if the window had been left in the middle of an edit; entering
    // the mode has to clear both.
    page->ParaEntered = true;
    page->ParaChanged = true;
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    EXPECT_FALSE(page->ParaEntered);
    EXPECT_FALSE(page->ParaChanged);
    // The organisation page's first leaving of a field posts nothing for the old mark.
    QTest::mouseClick(page->btnParaOrgs, Qt::LeftButton);
    DoubleClickColumn();
    QLineEdit *name = Find<QLineEdit>("edtOrgName");
    // The field is entered and left with its text untouched. Had the change mark survived, leaving
    // the field could post a value that nobody typed.
    Focus(name);
    LeaveTo(Find<QLineEdit>("edtOrgSystemName"));
    EXPECT_TRUE(RequestsOf("APP_Org_Set_Para").empty());
}

TEST_F(ParaTest, PageChangesFillTheirBoxes)
{
    // Kept for the comparison below: at level 188 the server box shows this host, at level 9 the
    // central one.
    const QString organisationServer = dm->ServerHost;
    dm->CentralHost = "central.example.org";
    Serve("APP_Get_Base_SportsList", Json::array({{{"sportname", "游泳"}}, {{"sportname", "田径"}}}));
    Serve("APP_Get_SportsList_Enroll", Json::array({{{"sportname", "射击"}}}));
    Serve("APP_Get_JudgeGameClass_List", Json::array({{{"gameclass", "省级"}}, {{"gameclass", "市级"}}}));
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);

    QTest::mouseClick(page->btnParaSports, Qt::LeftButton);
    QComboBox *sports = Find<QComboBox>("cmbSportBase");
    EXPECT_EQ(sports->count(), 2);
    // The box is filled but nothing is chosen, so the user has to pick a sport.
    EXPECT_EQ(sports->currentIndex(), -1);

    for (const int power : {188, 9}) {
        dm->UserPower = power;
        // The box is filled on a change of page, and setting the page that is already current
        // changes nothing. In the second round tabOrgs is still current, so the window has to
        // leave it first.
        page->Control_OrgInfo->setCurrentWidget(page->tabUnits);
        page->Control_OrgInfo->setCurrentWidget(page->tabOrgs);
        EXPECT_EQ(page->edtServerAddress->text(), power == 188 ? organisationServer : "central.example.org");
    }

    // Without this the count of sports reads below would take in requests from the steps before.
    standIn->ClearRequests();
    page->JudgePages()->btnJudgeDutyClick();
    EXPECT_EQ(PageName(), "tabJudgeDuty");
    EXPECT_EQ(page->lbFormTitle->text(), "执裁岗位及计分规则设置");
    // The sport box selects its first entry at once, whereas the game class box is filled and left
    // without a choice.
    EXPECT_EQ(page->JudgePages()->cmbSports_Duty->currentText(), "射击");
    EXPECT_EQ(page->JudgePages()->cmbDutyGameClass->count(), 2);
    EXPECT_EQ(page->JudgePages()->cmbDutyGameClass->currentIndex(), -1);
    const auto enrolled = RequestsOf("APP_Get_SportsList_Enroll");
    // An assertion, because the next lines read the first element; an empty list has to end the
    // test here.
    ASSERT_EQ(enrolled.size(), 1u);
    EXPECT_EQ(enrolled[0].method, "GET");
    EXPECT_EQ(UrlPartOf(enrolled[0]), "O1/0/S1");
    page->JudgePages()->btnJudgeGamesClick();
    EXPECT_EQ(page->JudgePages()->cmbSports_Judge->currentIndex(), 0);
    EXPECT_EQ(page->JudgePages()->cmbJudgeGameClass->currentIndex(), -1);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ParaTest, ARefusedReadShowsTheServiceMessageOnce)
{
    // Opening the window makes both of these reads, and both are refused with the same text, yet
    // only one message may appear.
    standIn->OnSql("Info_EnrollPara", StandInReply::Code(-5, "数据库忙"));
    standIn->OnSql("from  Info_Org", StandInReply::Code(-5, "数据库忙"));
    page->SetParaMode(1);
    page->ShowParaMode(nullptr);
    EXPECT_EQ(Messages(), QStringList{"数据库忙"});
    // A refused read does not take away the administrator's buttons; only the coach and judge
    // ones, which depend on the unread row, are absent.
    EXPECT_EQ(Offered(), AdminButtons);

    // An empty reply is no failure.
    dialogs->messages.clear();
    Serve("APP_Get_SportsList_Enroll", Json::array());
    page->JudgePages()->btnJudgeGamesClick();
    EXPECT_TRUE(Messages().isEmpty());
    // Only the game class list is refused now; the sports list still answers with its empty array,
    // so the one message comes from this read.
    standIn->On("APP_Get_JudgeGameClass_List", StandInReply::Code(-2, "没有权限"));
    page->JudgePages()->btnJudgeDutyClick();
    EXPECT_EQ(Messages(), QStringList{"没有权限"});
}

TEST_F(ParaTest, CompetitionRulesForOneGame)
{
    ServeSql("from Info_Games", Json::array({{{"gameid", "7"}, {"gamename", "演示游泳赛"}}}));
    Serve("APP_Get_Base_SportsList", Json::array({{{"sportname", "游泳"}}}));
    // The spy has to be in place before the window is shown, because the only game is loaded
    // during ShowParaMode and its signal would otherwise be missed.
    QSignalSpy changes(page.get(), &TFrmPara::CurrentGameChanged);
    dm->PendingGameID = 7;
    page->SetParaMode(3);
    page->ShowParaMode(nullptr);
    // The pending game is used up by the opening, so a later one does not jump to game 7 again.
    EXPECT_EQ(dm->PendingGameID, 0);
    EXPECT_EQ(PageName(), "tabGames");
    ASSERT_GE(SqlSent().size(), 1);
    EXPECT_TRUE(SqlSent()[0].contains(" and GameID=7 ")) << SqlSent()[0].toStdString();
    // A game chosen by its ID needs no limit on the year, so the server time is not read.
    EXPECT_TRUE(RequestsOf("APP_Get_FormatDataServerTime").empty());
    EXPECT_EQ(page->cmbGames->currentText(), "演示游泳赛");
    EXPECT_EQ(page->GameSetup()->GameIDList, QStringList{"7"});
    EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(page->plNewGame->isHidden());
    EXPECT_EQ(page->GameSetup()->cmbSportEnroll->count(), 1);
    EXPECT_EQ(page->GameSetup()->cmbSportEnroll->currentIndex(), -1);
    // The one sport served above fills this box as well as the one on the game page.
    EXPECT_EQ(page->edtNewGame_Sport->count(), 1);
    // The only game is loaded at once: its tree, and its panel alone shown.
    EXPECT_EQ(page->GameSetup()->treeGameInfo->topLevelItemCount(), 1);
    EXPECT_FALSE(page->GameSetup()->plGameInfo->isHidden());
    for (QFrame *panel :
         {page->GameSetup()->plSportInfo, page->GameSetup()->plGroupInfo, page->GameSetup()->plEventInfo,
          page->GameSetup()->plGroupAgeInfo, page->GameSetup()->plDelegationInfo, page->GameSetup()->plRankScore})
        EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
    EXPECT_EQ(page->GameSetup()->plRankScore->width(), 400);
    for (QAction *item : page->GameSetup()->pmSportFunc->actions())
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    // Checks that the menu has its actions at all: with an empty menu the loop above would pass
    // without testing anything.
    EXPECT_EQ(page->GameSetup()->pmSportFunc->actions().size(), 14);
    // A line break after each character sets the caption upright on a narrow button.
    EXPECT_EQ(page->GameSetup()->btnGroupAgeInfo->text(), "年\n龄\n组\n分\n段\n设\n置");
}

// The served year 2026 gives 2026 - 4 = 2022 as the oldest year listed. Both rounds use the same
// window, so the second also shows that a list of two is properly replaced by a list of one.
TEST_F(ParaTest, CompetitionRulesWithoutAGameListTheLastFiveYears)
{
    Serve("APP_Get_FormatDataServerTime", Json::array({{{"datetimestr", "2026"}}}));
    QSignalSpy changes(page.get(), &TFrmPara::CurrentGameChanged);
    for (const int games : {2, 1}) {
        SCOPED_TRACE(games);
        Json rows = Json::array({{{"gameid", "11"}, {"gamename", "甲"}}, {{"gameid", "12"}, {"gamename", "乙"}}});
        // Keeps the first rows only: with 2 nothing is erased, with 1 the game with ID 12 goes.
        rows.erase(rows.begin() + games, rows.end());
        ServeSql("from Info_Games", rows);
        standIn->ClearRequests();
        dm->PendingGameID = 0;
        page->SetParaMode(3);
        page->ShowParaMode(nullptr);
        // With one game listed, that game's tree and lists are read after the list.
        ASSERT_EQ(SqlSent().size() > 1, games == 1);
        EXPECT_TRUE(SqlSent()[0].contains(" and EnrollYear>='2022' ")) << SqlSent()[0].toStdString();
        EXPECT_FALSE(page->plNewGame->isHidden());
        EXPECT_EQ(page->cmbGames->count(), games);
        // A single game is selected and loaded by itself; with two the choice is left to the user,
        // and the current game ID stays 0.
        EXPECT_EQ(page->cmbGames->currentIndex(), games == 1 ? 0 : -1);
        EXPECT_EQ(page->GameSetup()->CurrentGameID, games == 1 ? 11 : 0);
    }
    // Counted over both rounds: only the round with a single game changes the current game, so
    // filling the list with two must not send the signal.
    EXPECT_EQ(changes.size(), 1);
}
