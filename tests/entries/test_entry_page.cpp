// The entry page against the service stand-in: activation, the game and its sports, the
// chosen sport, the athletes, the chosen athlete, the events and the row panel.
#include "TimeScale.h"
#include "EntryPageFixture.h"
#include "EntryRules.h"
#include "UserDoubleClick.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <map>

TEST_F(EntryPageTest, ActivationPreparesThePageForEachMode)
{
    standIn->On(QStringLiteral("APP_Get_EnrollGrade_List"), StandInReply::Rows(Json::array({{{"enrollgrade", "初一"}}})));
    standIn->On(QStringLiteral("APP_Get_EntryStaffType_List"),
                StandInReply::Rows(Json::array({{{"id", "7"}, {"stafftype", "领队"}}})));
    // One opening of the page and what it must look like afterwards. An empty menu name means that
    // no menu is attached, and centralCalls counts the grade and staff type requests together.
    struct Case
    {
        int entryMode, testMode, userFlag, power;
        const char *suffix;
        bool judgePage;
        int leftWidth;
        const char *titleMenu, *sportMenu;
        bool delegations, groups;
        size_t centralCalls;
    };
    // The cases run on one page in this order, so they also show that a mode undoes what the one
    // before it set: the fifth must drop the sport menu the fourth attached. The first two differ
    // in entry mode and power, and the delegation filter goes away. Test mode 1 changes the title,
    // test mode 8 does not.
    const Case cases[] = {
        {1, 0, 22, 9, "--参赛报名", false, 280, "pmReport_Game", "pmSport", true, false, 2},
        {0, 0, 22, 5, "--参赛报名", false, 280, "pmReport_Game", "pmSport", false, false, 2},
        {1, 8, 20, 3, "--参赛报名", false, 280, "pmReport_Game", "pmSport", false, true, 2},
        {1, 1, 34, 3, "--【参赛报名测试】", false, 280, "pmReport_Game", "pmReport_Game", false, true, 2},
        {1, 0, 21, 3, "--参赛报名", false, 280, "pmReport_Game", "", false, false, 2},
        {2, 0, 22, 9, "--裁判员推荐", true, 400, "", "pmSport_Judge", false, false, 0},
        {3, 1, 27, 3, "--裁判员指派", true, 400, "", "pmSport_Judge", false, false, 0},
    };
    for (const Case &c : cases) {
        // The record is emptied for each case, so the count of central calls below covers this
        // opening alone.
        standIn->ClearRequests();
        dm->UserPower = c.power;
        OpenGame(c.entryMode, c.testMode, c.userFlag);
        EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳赛") + QString::fromUtf8(c.suffix));
        EXPECT_EQ(page->Tab_Entry->currentWidget(), c.judgePage ? page->tabJudgeEntry : page->tabAthleteEntry);
        EXPECT_EQ(page->plEntryLeft->width(), c.leftWidth);
        if (c.judgePage) {
            EXPECT_EQ(page->plJudgeList->width(), 300);
        }
        // A missing menu is read as a null string, which Qt compares equal to the empty name in
        // the table.
        EXPECT_EQ(page->TitleMenu ? page->TitleMenu->objectName() : QString(), QString::fromLatin1(c.titleMenu));
        EXPECT_EQ(page->SportListMenu ? page->SportListMenu->objectName() : QString(), QString::fromLatin1(c.sportMenu));
        if (!c.judgePage) {
            // isHidden tells whether the widget itself was hidden, so it works although the page
            // is not on the screen; isVisible would be false for both filters here.
            EXPECT_EQ(!page->edtEntryDelegations->isHidden(), c.delegations);
            EXPECT_EQ(!page->cmbEntryGroups->isHidden(), c.groups);
        }
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_EnrollGrade_List")).size() +
                      RequestsOf(QStringLiteral("APP_Get_EntryStaffType_List")).size(),
                  c.centralCalls)
            << c.entryMode << "/" << c.userFlag;
        EXPECT_FALSE(page->ReloadPending);
    }
    // Showing the page again without an opener sends nothing.
    standIn->ClearRequests();
    page->ActivateEntryForm();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    // The activation that sent nothing is still counted: seven cases and one more make 8.
    EXPECT_EQ(page->ActivationCount, int(std::size(cases)) + 1);

    // After a login the page has no game: entry modes load nothing, judge modes the sports of game 0.
    OpenGame(1, 0, 22);
    standIn->ClearRequests();
    page->SetEntryOrgContext(22, QStringLiteral("S9"));
    page->ActivateEntryForm();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(page->UserStaffId, QStringLiteral("S9"));
    // Game 5 is opened in a judge mode first, so the 0 sent after the login shows that the old
    // game was dropped and not kept.
    page->OpenEntryForGame(22, QStringLiteral("S1"), 5, QStringLiteral("X"), 2, 0);
    page->ActivateEntryForm();
    page->SetEntryOrgContext(22, QStringLiteral("S9"));
    standIn->ClearRequests();
    page->ActivateEntryForm();
    ASSERT_EQ(Sent(0).size(), 1u);
    EXPECT_EQ(JsonText(Sent(0)[0]["gameid"]), QStringLiteral("0"));
    EXPECT_EQ(JsonText(Sent(0)[0]["testmode"]), QStringLiteral("10"));
}

TEST_F(EntryPageTest, GradeAndStaffTypeListsComeFromTheCentralHost)
{
    standIn->On(QStringLiteral("APP_Get_EnrollGrade_List"),
                StandInReply::Rows(Json::array({{{"enrollgrade", "初一"}}, {{"enrollgrade", "初二"}}})));
    standIn->On(QStringLiteral("APP_Get_EntryStaffType_List"),
                StandInReply::Rows(Json::array({{{"id", "7"}, {"stafftype", "领队"}}, {{"id", "8"}, {"stafftype", "教练"}}})));
    // The organisation server is elsewhere: only central calls reach the stand-in.
    dm->SetMainServer(QStringLiteral("127.0.0.2"), standIn->Port());
    page->OpenEntryForGame(22, QStringLiteral("S1"), 1001, QStringLiteral("游泳赛"), 1, 0);
    page->ActivateEntryForm();
    EXPECT_EQ(page->cmbSchoolGrade->count(), 2);
    // Filling the box selects nothing; without the reset the first grade would look like a choice
    // the user had made.
    EXPECT_EQ(page->cmbSchoolGrade->currentIndex(), -1);
    // The ids run parallel to the box: index 1 is id 8 and shows 教练. Reordering one without the
    // other would send the wrong type.
    EXPECT_EQ(page->StaffTypeIds, QStringList({"7", "8"}));
    EXPECT_EQ(page->cmbStaffEntryType->itemText(1), QStringLiteral("教练"));
    EXPECT_EQ(page->cmbStaffEntryType->currentIndex(), -1);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_EntryStaffType_List")).at(0).suffixParts.last(), QStringLiteral("O1"));
    // The sports call failed at the organisation server: its message shows, the list stays empty.
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(page->ListSports->count(), 0);
    EXPECT_TRUE(page->lbSportCounts->text().isEmpty());
}

TEST_F(EntryPageTest, ResizeAndToolBar)
{
    struct Case
    {
        int width, height, bar, events;
    };
    // The cases stand on both sides of the limits: height 860 gives a bar of 40 and 861 one of 60,
    // while width 999 gives an events column of 240 and 1000 one of 270.
    for (const Case &c : {Case{1200, 861, 60, 270}, Case{999, 860, 40, 240}, Case{1000, 900, 60, 270}}) {
        page->LayoutForm->resize(c.width, c.height);
        page->LayoutFormResize();
        EXPECT_EQ(page->TopToolBar->height(), c.bar);
        EXPECT_EQ(page->ImageSport->width(), c.bar);
        EXPECT_EQ(page->sbEntryEvents->width(), c.events);
    }
    // A narrow box scrolls a column of the least width; a wider one holds the column clear of its
    // frame and of its vertical bar.
    const int bar = page->sbEntryInfo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page->sbEntryInfo);
    const int frame = page->sbEntryInfo->frameWidth();
    // With a frame of 1 and a bar of 16, for example, a box of 300 leaves 300 - 2 - 16 = 282. A
    // box of 259 would leave less than the minimum, so the column stays at 260.
    for (const auto &[width, expected] : {std::pair{259, 260}, std::pair{300, 300 - 2 * frame - bar}}) {
        page->sbEntryInfo->resize(width, 400);
        page->sbEntryInfoResize();
        EXPECT_EQ(page->Layout_AthleteInfo_Result->width(), expected);
    }
    // Power 8 must leave the tab as it was; power 9 opens the special lists.
    dm->UserPower = 8;
    page->TopToolBarDblClick();
    EXPECT_EQ(page->Tab_Entry->currentWidget(), page->tabAthleteEntry);
    dm->UserPower = 9;
    // An old choice is set so that the -1 below proves that opening the tab clears it.
    page->cmbListType->setCurrentIndex(2);
    page->LayoutForm->show();
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    // The refusal above called the handler directly; here mouse events go to the bar itself, which
    // also proves that the handler is connected.
    UserDoubleClick(page->TopToolBar, QPoint(page->TopToolBar->width() / 2, 4));
    EXPECT_EQ(page->Tab_Entry->currentWidget(), page->tabBlackList_Athlete);
    EXPECT_EQ(page->cmbListType->currentIndex(), -1);
    EXPECT_EQ(page->cmbListType->count(), 7);
    // Seven ids for the seven captions in the box, held in the order of the captions and not
    // sorted by number.
    EXPECT_EQ(page->SpecialListTypes, QStringList({"9", "2", "3", "1", "103", "102", "101"}));
}

TEST_F(EntryPageTest, GameAndSports)
{
    Json rows = Json::array();
    for (int i = 0; i < 12; ++i)
        rows.push_back(SportRow(std::to_string(i).c_str(), "项", {{"entrystartdate", "a"}, {"entryenddate", "b"}}));
    // Row 0 has no picture, row 1 a real one, row 2 text that is not Base64, and row 3 valid
    // Base64 whose bytes are no picture. Only row 1 may end up with an icon, and the others must
    // still be listed.
    rows[1]["sportlogo"] = PngBase64().toStdString();
    rows[2]["sportlogo"] = "!!not a picture!!";
    rows[3]["sportlogo"] = QByteArray("garbage").toBase64().toStdString();
    ServeEntry(0, StandInReply::Rows(rows));
    standIn->OnSql(QStringLiteral("GameName,EntrySourceType from Info_Games"),
                   StandInReply::Rows(Json::array(
                       {{{"GameType", "1"}, {"EnrollYear", "2026"}, {"GameName", "校园传统项目赛"}, {"EntrySourceType", "x"}}})));
    page->OpenEntryForGame(22, QStringLiteral("S1"), 1001, QStringLiteral("游泳赛"), 1, 0);
    page->ActivateEntryForm();

    // The first two requests are the central grade and staff type lists, checked elsewhere. The
    // rest must keep this order: the sports request carries the function pass, so it comes last.
    EXPECT_EQ(Names(standIn->Requests()).mid(2), QStringList({"APP_Parse_Msg", "APP_Open_Sql", "APP_Open_Sql", "ft0"}));
    const auto parse = RequestsOf(QStringLiteral("APP_Parse_Msg"));
    EXPECT_EQ(JsonText(parse.at(0).decoded["content"]), QStringLiteral("赛事#G-1001"));
    EXPECT_EQ(dm->FunctionPass, QStringLiteral("FP1"));
    EXPECT_EQ(JsonText(Sent(0).at(0)["functionpass"]), QStringLiteral("FP1"));
    bool gameRow = false;
    // The whole statement is compared, blanks included, and one match among the recorded queries
    // is enough.
    for (const auto &request : standIn->Requests())
        gameRow |= request.sql == QStringLiteral(" select GameType,EnrollYear,GameName,EntrySourceType from Info_Games "
                                                 " where orgid='O1'  and  GameID=1001");
    EXPECT_TRUE(gameRow);
    // The type here is 1, so the name decides: it holds both words, while 传统项目赛 alone, tried below
    // with the same type, gives false.
    EXPECT_TRUE(page->IsSchoolGame);
    EXPECT_EQ(page->EnrollYear, QStringLiteral("2026"));
    // A source type that is not a number is read as 0.
    EXPECT_EQ(page->EntrySourceType, 0);

    EXPECT_EQ(page->lbSportCounts->text(), QStringLiteral("共有：12 项"));
    ASSERT_EQ(page->ListSports->count(), 12);
    EXPECT_EQ(page->ListSports->item(5)->data(ListDetailRole).toString(), QStringLiteral("报名期：a~~b"));
    // The item carries its service row, so later steps read the sport id from the item and not
    // from its position.
    EXPECT_EQ(ItemValue(page->ListSports->item(5), QStringLiteral("sportid")), QStringLiteral("5"));
    EXPECT_TRUE(page->ListSports->item(0)->icon().isNull());
    EXPECT_FALSE(page->ListSports->item(1)->icon().isNull());
    EXPECT_TRUE(page->ListSports->item(2)->icon().isNull());
    EXPECT_TRUE(page->ListSports->item(3)->icon().isNull());

    // Game type 30 is a school game whatever its name; a name with only one of the words is not.
    for (const auto &[type, name, school] : {std::tuple{"30", "市运会", true}, std::tuple{"1", "传统项目赛", false}}) {
        standIn->OnSql(QStringLiteral("GameName,EntrySourceType from Info_Games"),
                       StandInReply::Rows(Json::array({{{"GameType", type}, {"GameName", name}}})));
        page->OpenEntryForGame(22, QStringLiteral("S1"), 1002, QStringLiteral("赛"), 1, 0);
        page->ActivateEntryForm();
        EXPECT_EQ(page->IsSchoolGame, school) << name;
    }

    // A second game leaves no sport chosen.
    page->ListSportsItemClick(page->ListSports->item(4));
    EXPECT_EQ(page->SportId, QStringLiteral("4"));
    // The next game's sports call fails on purpose: the old sport must be forgotten even when no
    // new list arrives, or its id would be sent with the new game.
    ServeEntry(0, StandInReply::Code(-2, QStringLiteral("赛事已关闭")));
    page->OpenEntryForGame(22, QStringLiteral("S1"), 1003, QStringLiteral("赛"), 1, 0);
    page->ActivateEntryForm();
    EXPECT_TRUE(page->SportId.isEmpty() && page->SportName.isEmpty() && page->SportEnroll.isEmpty());
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("赛事已关闭"));
    EXPECT_EQ(page->ListSports->count(), 0);
    EXPECT_TRUE(page->lbSportCounts->text().isEmpty());

    // No game in an entry mode: nothing is sent.
    standIn->ClearRequests();
    page->OpenEntryForGame(22, QStringLiteral("S1"), 0, QString(), 0, 0);
    page->LoadEntryGameSports();
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(EntryPageTest, SportChoiceTakesItsSettingsAndPreparesTheMode)
{
    dm->UserPower = 3;
    OpenGame(1, 1, 20);
    standIn->On(QStringLiteral("APP_Get_EnrollGrade_List"), StandInReply::Code(-1));
    ServeEntry(1, StandInReply::Rows(Json::array({{{"grouptitle", "甲组"}}, {{"grouptitle", "乙组"}}})));
    ServeEntry(2, StandInReply::Rows(Json::array()));
    // Leftovers are planted in the fee flag, the event and the names, so the checks below show
    // that the choice replaces them and that they were not merely empty from the start.
    page->FeeFlag = 5;
    page->EventId = QStringLiteral("E9");
    page->MessageAthleteNames << QStringLiteral("某");
    ChooseSport(0);
    EXPECT_EQ(page->SportId, QStringLiteral("SW"));
    EXPECT_EQ(page->NeedResult, 1);
    EXPECT_EQ(page->FeeFlag, 1);
    EXPECT_EQ(page->NeedRank, 0);
    // In an athlete mode no judge game is taken from the sport; -1 stands for none.
    EXPECT_EQ(page->JudgeGameId, -1);
    EXPECT_TRUE(page->EventId.isEmpty());
    EXPECT_TRUE(page->MessageAthleteNames.isEmpty());
    // The quota captions are the sport's own wording, and the menu item and the check box must say
    // the same.
    EXPECT_EQ(page->mEntryNonquota->text(), QStringLiteral("自费名额报名"));
    EXPECT_EQ(page->chkNonQuota->text(), QStringLiteral("自费名额"));
    EXPECT_EQ(page->mEntrySpecial->text(), QStringLiteral("特增名额报名"));
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳赛--运动员参赛报名【游泳】--测试"));
    EXPECT_EQ(page->cmbEntryGroups->count(), 2);
    // Two groups are offered and none is chosen, so the first athlete list is not narrowed to a
    // group.
    EXPECT_EQ(page->cmbEntryGroups->currentIndex(), -1);
    EXPECT_EQ(KeysOf(Sent(1).at(0)).contains(QStringLiteral("testmode")), false);
    // The group list was filled without reloading: one athlete call, by the sport choice.
    EXPECT_EQ(Sent(2).size(), 1u);

    // A missing setting is 0 whatever the previous sport had; no group call while the filter is hidden.
    OpenGame(1, 8, 22);
    ChooseSport(1);
    EXPECT_EQ(page->NeedResult, 0);
    EXPECT_EQ(page->FeeFlag, 0);
    // Test mode 8 adds no ending to the title, whereas test mode 1 above added --测试.
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳赛--运动员参赛报名【田径】"));
    // The one group request on record is the first sport's; choosing the second one added none.
    EXPECT_EQ(Sent(1).size(), 1u);
}

TEST_F(EntryPageTest, JudgeModeTakesTheSportsGameDutiesAndJudges)
{
    standIn->On(QStringLiteral("APP_Get_JudgeDuty_List"),
                StandInReply::Rows(Json::array({{{"dutyid", "20"}, {"dutyname", "裁判长"}}, {{"dutyid", "23"}, {"dutyname", "裁判员"}}})));
    standIn->On(QStringLiteral("APP_Get_Entry_StaffList"),
                StandInReply::Rows(Json::array({{{"staffid", "J1"}, {"name", "陈"}, {"status", "推荐待指派"}, {"unit", "一中"},
                                                 {"sport", "游泳"}, {"Gender", "女"}, {"stafftype", "27"}}})));
    OpenGame(3, 0, 22);
    // The sport row is replaced after the first opening and the page is opened again, so the list
    // is built from the row that names game 3001.
    ServeEntry(0, StandInReply::Rows(Json::array({SportRow("SW", "游泳", {{"gameid", "3001"}, {"sportenroll", "YY/1"}})})));
    page->OpenEntryForGame(22, QStringLiteral("S1"), 0, QString(), 3, 0);
    page->ActivateEntryForm();
    ChooseSport(0);
    // The page was opened with game 0 and no name. In a judge mode the chosen sport brings its own
    // game, and the number and name are taken from its row.
    EXPECT_EQ(page->GameId, 3001);
    EXPECT_EQ(page->JudgeGameId, 3001);
    EXPECT_EQ(page->GameName, QStringLiteral("游泳"));
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("游泳--裁判员指派【游泳】"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_JudgeDuty_List")).at(0).suffixParts.mid(2),
              QStringList({"O1", "S1", "YY/1", "1"}));
    EXPECT_EQ(page->JudgeDutyIds, QStringList({"20", "23"}));
    EXPECT_EQ(page->cmbJudgeEntryType->currentIndex(), -1);
    // The request uses the sport's game 3001, not the 0 the page was opened with, and joins the
    // staff id and the function pass with a bar into one part.
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Entry_StaffList")).at(0).suffixParts.mid(2),
              QStringList({"O1", "3001", "SW", "S1|FP1", "0", "11"}));
    ASSERT_EQ(page->ListJudges->count(), 1);
    EXPECT_EQ(page->ListJudges->item(0)->text(), QStringLiteral("陈\t推荐待指派"));
    EXPECT_EQ(page->ListJudges->item(0)->data(ListDetailRole).toString(), QStringLiteral("一中\t游泳\t女"));
    // The reply spells the key Gender, yet the item answers to gender: keys are kept in lower
    // case, so look them up that way.
    EXPECT_EQ(ItemValue(page->ListJudges->item(0), QStringLiteral("gender")), QStringLiteral("女"));
    EXPECT_EQ(page->lbJudgeCounts->text(), QStringLiteral("游泳 共有：1 人"));
    EXPECT_TRUE(page->plJudgeEntryInfo->isEnabled());
    // A judge mode asks for staff and sends no athlete request at all.
    EXPECT_TRUE(Sent(2).empty());
}

TEST_F(EntryPageTest, AthleteListAndItsFilters)
{
    dm->UserFlag = 22;
    dm->UserPower = 9;
    OpenGame(0, 0, 22);
    ServeEntry(2, StandInReply::Rows(Json::array({AthleteRow("A1", "张三", "甲组", "3201"), AthleteRow("A2", "李四")})));
    ChooseSport(0);
    ASSERT_EQ(page->ListAthletes->count(), 2);
    // Group and number are added only when the row has them; the second athlete has neither and
    // shows the bare name without empty brackets.
    EXPECT_EQ(page->ListAthletes->item(0)->text(), QStringLiteral("张三【甲组】 3201"));
    EXPECT_EQ(page->ListAthletes->item(1)->text(), QStringLiteral("李四"));
    EXPECT_EQ(page->ListAthletes->item(1)->data(ListDetailRole).toString(), QStringLiteral("演示一中\t游泳\t2012\t男"));
    EXPECT_EQ(ItemValue(page->ListAthletes->item(1), QStringLiteral("delegationid")), QStringLiteral("D1"));
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("游泳 共有：2 人"));
    // Entry mode 0, the query mode, sends queryflag 1 with the athlete request.
    EXPECT_EQ(JsonText(Sent(2).at(0)["queryflag"]), QStringLiteral("1"));

    // Typing does not reload; Enter does, with the trimmed name; blanks send none.
    QTest::keyClick(page->edtEntryDelegations, Qt::Key_A);
    page->edtEntryDelegations->setText(QStringLiteral("  一队 "));
    EXPECT_EQ(Sent(2).size(), 1u);
    QTest::keyClick(page->edtEntryDelegations, Qt::Key_Return);
    ASSERT_EQ(Sent(2).size(), 2u);
    EXPECT_EQ(JsonText(Sent(2).at(1)["delegationname"]), QStringLiteral("一队"));
    page->edtEntryDelegations->setText(QStringLiteral("   "));
    // The handler is called with the keypad's Enter, while the step above sent Return through the
    // widget; both must start the search.
    page->edtEntryDelegationsKeyUp(Qt::Key_Enter);
    EXPECT_FALSE(Sent(2).at(2).contains("delegationname"));

    // Zero rows is a reply; a failure empties the counts and disables the panel, silently.
    ServeEntry(2, StandInReply::Rows(Json::array()));
    page->LoadEntryAthletes(page->GameId, page->SportId);
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("游泳 共有：0 人"));
    // The entry count is given a text so that its being empty afterwards proves that the failure
    // cleared it.
    page->lbEntryCounts->setText(QStringLiteral("x"));
    ServeEntry(2, StandInReply::Code(-5, QStringLiteral("无权限")));
    page->LoadEntryAthletes(page->GameId, page->SportId);
    EXPECT_TRUE(page->lbAthleteCounts->text().isEmpty());
    EXPECT_TRUE(page->lbEntryCounts->text().isEmpty());
    EXPECT_FALSE(page->plAthleteInfo->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty());

    const size_t before = Sent(2).size();
    page->LoadEntryAthletes(0, page->SportId);
    // The list holds this message alone, which also shows that the failed call above said nothing.
    // A game number of 0 is refused before a request goes out.
    EXPECT_EQ(dialogs->messages, QStringList({"赛事信息不明确，不能查询！\n\n请从有效的功能入口进入！"}));
    EXPECT_EQ(Sent(2).size(), before);
}

TEST_F(EntryPageTest, GroupChoiceReloadsTheAthletes)
{
    dm->UserPower = 3;
    ServeEntry(1, StandInReply::Rows(Json::array({{{"grouptitle", "甲组"}}, {{"grouptitle", "乙组"}}})));
    ServeEntry(2, StandInReply::Rows(Json::array({AthleteRow("A1", "张三")})));
    OpenGame(1, 0, 24);
    ChooseSport(0);
    ASSERT_EQ(Sent(2).size(), 1u);
    // With no group chosen the key is left out altogether; it is not sent empty.
    EXPECT_FALSE(Sent(2).at(0).contains("groupname"));
    // Setting the index emits the box's change signal, and that alone reloads the athletes, with
    // no click needed. Index 1 is 乙组, the name sent below.
    page->cmbEntryGroups->setCurrentIndex(1);
    ASSERT_EQ(Sent(2).size(), 2u);
    EXPECT_EQ(JsonText(Sent(2).at(1)["groupname"]), QStringLiteral("乙组"));
}

namespace {

// The detail controls the athlete panel shows, in grid order.
QStringList ShownDetailRows(const TFrmEntry &page)
{
    QStringList names;
    QGridLayout *grid = page.athleteGrid;
    // Counting starts at row 4 because the rows above are not part of what is compared.
    for (int row = 4; row < grid->rowCount(); ++row) {
        // Columns are searched from right to left and the search stops at the first shown widget,
        // so a row yields one name at most, that of its rightmost control and not of a caption to
        // its left.
        for (int column = grid->columnCount() - 1; column >= 0; --column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            // An empty cell gives a null item, and an item holding a layout gives a null widget;
            // both are passed over. The fee line and the photo buttons are left out because they
            // do not depend on the sport's detail settings.
            if (item && item->widget() && !item->widget()->isHidden() &&
                item->widget()->objectName() != QStringLiteral("lbFeeStatus") &&
                item->widget()->objectName() != QStringLiteral("plPhotoButtons")) {
                names << item->widget()->objectName();
                break;
            }
        }
    }
    return names;
}


} // namespace

TEST_F(ChosenAthleteTest, PanelRowsFollowTheSportsSettings)
{
    Choose(0);
    EXPECT_EQ(JsonText(Sent(3).at(0)["athleteid"]), QStringLiteral("A1"));
    // The name is kept with its marks here, though the message text uses it without them.
    EXPECT_EQ(page->AthleteName, QStringLiteral("*张⊙三"));
    EXPECT_EQ(ShownDetailRows(*page), QStringList({"btnSave_Athlete"}));
    EXPECT_TRUE(page->edtHeight->text().isEmpty());
    // Filling the panel does not enable the save button, though the loading sets the texts of its
    // fields.
    EXPECT_FALSE(page->btnSave_Athlete->isEnabled());
    EXPECT_EQ(page->edtDelegation->text(), QStringLiteral("演示一中"));

    // One setting brings two rows: height is shown together with weight. Settings changed here
    // take effect when an athlete is chosen again.
    page->NeedWeight = 1;
    Choose(0);
    EXPECT_EQ(ShownDetailRows(*page), QStringList({"edtHeight", "edtWeight", "btnSave_Athlete"}));
    EXPECT_EQ(page->edtWeight->text(), QStringLiteral("60"));

    // The settings are plain integers on the page, so they can be switched on through pointers;
    // the expected list below shows the order of their rows in the grid.
    for (int *need : {&page->NeedSchoolGrade, &page->NeedShirtNo, &page->NeedBoatNo, &page->NeedPosition,
                      &page->NeedGoalKeeper, &page->NeedLeftRight, &page->NeedHandleType})
        *need = 1;
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"unit", "XX"}, {"handletype", "反胶"}})})));
    Choose(0);
    EXPECT_EQ(ShownDetailRows(*page),
              QStringList({"cmbSchoolGrade", "edtHeight", "edtWeight", "edtShirtNo", "edtBoatNo", "edtPosition",
                           "chkGoalKeeper", "cmbLeftRight", "cmbHandleType", "btnSave_Athlete"}));
    EXPECT_EQ(page->cmbSchoolGrade->currentText(), QStringLiteral("初二"));
    EXPECT_EQ(page->cmbLeftRight->currentText(), QStringLiteral("左手"));
    // 反胶 is not among the choices of the box, so nothing is selected; the neighbouring box shows
    // that a known value is.
    EXPECT_EQ(page->cmbHandleType->currentIndex(), -1);
    EXPECT_TRUE(page->chkGoalKeeper->isChecked());
    // A unit of XX is not shown as it stands; 一中 appears in its place.
    EXPECT_EQ(page->edtDelegation->text(), QStringLiteral("一中"));
}

TEST_F(ChosenAthleteTest, FeeCertificateDelegationsAndFailure)
{
    // Fee flag 0 for this sport: no fee line even with amounts.
    Choose(0);
    EXPECT_TRUE(page->lbFeeStatus->text().isEmpty());
    // The sport's flag allows the fee line and the athlete's own row decides whether there is one,
    // so both have to ask for it.
    page->FeeFlag = 1;
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"needschoolcertificate", "1"}, {"phototype", "31"},
                                                               {"delegationid", "XX"},
                                                               {"delegations", Json::array({{{"delegationname", "一队"}, {"delegationid", "T1"}},
                                                                                            {{"delegationname", "二队"}, {"delegationid", "T2"}}})}})})));
    Choose(1);
    EXPECT_EQ(page->lbFeeStatus->text(), QStringLiteral("应缴报名费：100元，已缴报名费：50元"));
    EXPECT_FALSE(page->btnQuerySchoolCard->isHidden());
    EXPECT_FALSE(page->btnUploadSchoolCard->isHidden());
    EXPECT_TRUE(page->btnZoomSchoolCard->isHidden());
    EXPECT_EQ(page->CertificatePhotoType, 31);
    // The ids are kept in the order of the box. With two teams and index -1 the user has to pick
    // one; the page does not guess.
    EXPECT_EQ(page->DelegationIds, QStringList({"T1", "T2"}));
    EXPECT_EQ(page->cmbDelegation->count(), 2);
    EXPECT_EQ(page->cmbDelegation->currentIndex(), -1);
    EXPECT_FALSE(page->Layout_Delegation->isHidden());

    // "XX" without delegations never keeps the previous athlete's teams.
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"delegationid", "XX"}, {"feerequired", "0"}})})));
    Choose(2);
    EXPECT_TRUE(page->DelegationIds.isEmpty());
    EXPECT_EQ(page->cmbDelegation->count(), 0);
    EXPECT_FALSE(page->Layout_Delegation->isHidden());
    // The sport still asks for fees, but this athlete's feerequired is 0, and that is enough to
    // leave the line empty.
    EXPECT_TRUE(page->lbFeeStatus->text().isEmpty());
    // The type 31 of the athlete before must not remain, so it falls back to -1 together with the
    // hidden buttons.
    EXPECT_EQ(page->CertificatePhotoType, -1);
    EXPECT_TRUE(page->btnQuerySchoolCard->isHidden());

    ServeEntry(3, StandInReply::Code(-3, QStringLiteral("运动员不存在")));
    Choose(0);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("运动员不存在"));
    EXPECT_TRUE(page->Layout_AthleteInfo->isHidden());
    EXPECT_TRUE(page->btnSave_Athlete->isHidden());
    EXPECT_EQ(page->ListEntry->count(), 0);
    EXPECT_TRUE(page->DelegationId.isEmpty());
    // The failed reply hides the panel and clears the delegation, but the athlete chosen stays
    // recorded, so AthleteId alone does not mean that details are loaded.
    EXPECT_EQ(page->AthleteId, QStringLiteral("A1"));
}

TEST_F(ChosenAthleteTest, EntriesTreeReloadsOnlyWhenTheGroupChanges)
{
    Choose(0);
    EXPECT_EQ(TreeQueries(standIn->Requests()), 1);
    Choose(1);
    // Both athletes are in the same group, so the tree already shown is kept and no query is sent.
    EXPECT_EQ(TreeQueries(standIn->Requests()), 1);
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"groupid", ""}})})));
    Choose(2);
    // An empty group id sends no query either, though it differs from the group loaded before.
    EXPECT_EQ(TreeQueries(standIn->Requests()), 1);

    // A sports-school user of a game whose entries come from schools sees the school's tree.
    dm->UserFlag = 30;
    dm->SchoolName = QStringLiteral("体校");
    page->EntrySourceType = 21;
    // A new group is needed for this step: with the old one the page would keep its tree and the
    // school query would not be sent.
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"groupid", "G2"}})})));
    Choose(0);
    EXPECT_EQ(TreeQueries(standIn->Requests()), 2);
    bool schoolTree = false;
    for (const auto &request : standIn->Requests())
        schoolTree |= request.sql.contains(QStringLiteral("Entry_Game_Event_Athletes")) &&
                      request.sql.contains(QStringLiteral("体校"));
    EXPECT_TRUE(schoolTree);

    // Organisation users keep their tree on an athlete choice.
    dm->UserFlag = 22;
    // The group changes to G3 and still no query follows, because the user flag is looked at
    // before the group.
    ServeEntry(3, StandInReply::Rows(Json::array({AthleteInfo({{"groupid", "G3"}})})));
    Choose(1);
    EXPECT_EQ(TreeQueries(standIn->Requests()), 2);
}

TEST_F(ChosenAthleteTest, DoubleClickTogglesTheMarkFreeName)
{
    // Rows are taken in the order 1, 0, 2, so the text shows that names stand in the order of the
    // clicks, not of the list.
    for (int row : {1, 0, 2}) {
        page->ListAthletes->setCurrentRow(row);
        page->ListAthletesDblClick();
    }
    EXPECT_EQ(page->edtMsg->text(), QStringLiteral("【李四;张三;王五】"));
    page->ListAthletes->setCurrentRow(0);
    page->ListAthletesDblClick();
    // A second double click takes the name out again and leaves the others in their order.
    EXPECT_EQ(page->MessageAthleteNames, QStringList({"李四", "王五"}));
}

TEST_F(ChosenAthleteTest, EventsListAndRowRefresh)
{
    Choose(0);
    ASSERT_EQ(page->ListEntry->count(), 3);
    EXPECT_EQ(page->ListEntry->item(1)->text(), QStringLiteral("项目E2"));
    EXPECT_EQ(page->ListEntry->item(1)->data(ListDetailRole).toString(), QStringLiteral("状态"));
    EXPECT_EQ(ItemValue(page->ListEntry->item(2), QStringLiteral("impowerflag")), QStringLiteral("2"));
    // Of the three rows only one is already entered, which gives the 3 and the 1 in the caption
    // below.
    EXPECT_EQ(page->EnteredEventCount, 1);
    EXPECT_EQ(page->lbEntryCounts->text(), QStringLiteral("*张⊙三 共有：3 项/已报：1 项"));
    EXPECT_TRUE(page->plAthleteInfo->isEnabled());
    EXPECT_EQ(JsonText(Sent(4).at(0)["queryflag"]), QStringLiteral("0"));

    ServeEntry(4, StandInReply::Rows(Json::array()));
    Choose(1);
    EXPECT_EQ(page->lbEntryCounts->text(), QStringLiteral("李四 共有：0 项/已报：0 项"));
    EXPECT_FALSE(page->plAthleteInfo->isEnabled());
    ServeEntry(4, StandInReply::Code(-1, QStringLiteral("失败")));
    // The number of messages is noted before the failing call and compared afterwards, so the
    // check holds whatever was said earlier.
    const int messages = int(dialogs->messages.size());
    Choose(0);
    EXPECT_TRUE(page->lbEntryCounts->text().isEmpty());
    EXPECT_EQ(page->ListEntry->count(), 0);
    EXPECT_EQ(int(dialogs->messages.size()), messages);

    // The row refresh reads one row by its URL part and keeps the listing's title and flags.
    ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E/1", "0", {{"enableprepare", "1"}, {"unitedflag", "1"}})})));
    Choose(0);
    // No row has been chosen, so the sport and event that the refresh reads from the page are set
    // by hand.
    page->EntrySportId = QStringLiteral("SW");
    page->EventId = QStringLiteral("E/1");
    standIn->On(QStringLiteral("APP_Get_Entry_EventInfo"),
                StandInReply::Rows(Json::array({EventRow("E/1", "1", {{"eventtitle", "新"}, {"statustitle", "已报名"},
                                                                      {"enableprepare", "0"}, {"unitedflag", "0"}})})));
    page->ShowEntryEventInfo(page->ListEntry->item(0));
    const auto sent = RequestsOf(QStringLiteral("APP_Get_Entry_EventInfo"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(1), QStringList({"U1|S1", "O1", "1001", "SW", "E/1", "A1", "0"}));
    QListWidgetItem *item = page->ListEntry->item(0);
    EXPECT_EQ(item->text(), QStringLiteral("新"));
    EXPECT_EQ(ItemValue(item, QStringLiteral("entryflag")), QStringLiteral("1"));
    // The row now displays 新, but the stored title is still the listing's. Of the reply's values
    // entryflag is taken over, while enableprepare and unitedflag keep the listing's 1 although
    // the reply says 0.
    EXPECT_EQ(ItemValue(item, QStringLiteral("eventtitle")), QStringLiteral("项目E/1"));
    EXPECT_EQ(ItemValue(item, QStringLiteral("enableprepare")), QStringLiteral("1"));
    EXPECT_EQ(ItemValue(item, QStringLiteral("unitedflag")), QStringLiteral("1"));
    // The row read again is not chosen by it: the list highlights the event shown, none yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(page->ListEntry->currentItem(), nullptr);
}

// Gives a chosen athlete three events that differ in what may be done: E1 is entered as entry 55,
// E2 is open, of type 3, allows reserves and belongs to group G2, and E3 is of type 9 with an
// empty result type. Choose must be called before ChooseRow, since it fills the list.
class EntryRowTest : public ChosenAthleteTest
{
protected:
    void SetUp() override
    {
        ChosenAthleteTest::SetUp();
        ServeEntry(4, StandInReply::Rows(Json::array(
                          {EventRow("E1", "1", {{"entryid", "55"}, {"entryno", "3"}}),
                           EventRow("E2", "0", {{"eventtype", "3"}, {"reserveflag", "1"}, {"groupid", "G2"}}),
                           EventRow("E3", "0", {{"eventtype", "9"}, {"resulttype", ""}})})));
        // Seven results are served although the panel has five fields, so the tests can see that
        // the surplus is dropped.
        Json results = Json::array();
        for (int i = 1; i <= 7; ++i)
            results.push_back({{"resulttitle", "成绩" + std::to_string(i)}, {"resultformat", "00.00"},
                               {"result", std::to_string(i)}, {"resulttype", "1"}, {"eventid", "E1"},
                               {"entryid", "55"}, {"resultid", std::to_string(i)}});
        standIn->On(QStringLiteral("APP_Get_Entry_Athlete_Result"), StandInReply::Rows(results));
    }

    // Calls the click handler directly, which does not move the list's current row. A test that
    // depends on the highlight must set it itself.
    void ChooseRow(int row) { page->ListEntryItemClick(page->ListEntry->item(row)); }
};

TEST_F(EntryRowTest, EnteredRowShowsItsResultsAndTheCancelPanel)
{
    // Set before the choice, because the results are requested and shown only for a sport that
    // asks for them.
    page->NeedResult = 1;
    Choose(0);
    ChooseRow(0);
    EXPECT_EQ(page->EntryId, 55);
    EXPECT_EQ(page->EntryNo, 3);
    EXPECT_EQ(page->EntryGameIdText, QStringLiteral("1001"));
    EXPECT_EQ(page->EntrySportId, QStringLiteral("TJ"));
    EXPECT_EQ(page->MessageEventTitle, QStringLiteral("项目E1"));
    EXPECT_EQ(page->MenuItem(QStringLiteral("mEntryDelete"))->isVisible(), true);
    EXPECT_FALSE(page->mEntryNew->isVisible());
    EXPECT_FALSE(page->Layout_EntryDelete->isHidden());
    EXPECT_TRUE(page->mEntryDelete->isEnabled());

    const auto sent = RequestsOf(QStringLiteral("APP_Get_Entry_Athlete_Result"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.mid(2), QStringList({"O1", "1001", "TJ", "E1", "55", "0"}));
    int shown = 0;
    for (int i = 0; i < 5; ++i)
        shown += page->edtResult[size_t(i)]->isHidden() ? 0 : 1;
    // Five of the seven results are shown, filled from the front: field 4 holds the fifth, and the
    // sixth and seventh leave no id behind.
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(page->lbResult[4]->text(), QStringLiteral("成绩5"));
    EXPECT_EQ(page->edtResult[4]->placeholderText(), QStringLiteral("00.00"));
    // Fields count from 0 and the results from 1, so field 2 holds result 3.
    EXPECT_EQ(page->edtResult[2]->text(), QStringLiteral("3"));
    EXPECT_EQ(page->ResultIds[4], QStringLiteral("5"));
    EXPECT_TRUE(page->ResultIds[5].isEmpty());
    EXPECT_EQ(page->Layout_Result->height(), 195);
    EXPECT_FALSE(page->Layout_Result->isHidden());
    EXPECT_TRUE(page->Layout_Result->isEnabled());
    EXPECT_TRUE(page->Layout_Entry->isHidden());
    // The flags mark fields that the page itself is filling. None may stay set, or a later edit by
    // the user would still pass for loading.
    for (bool loading : page->ResultLoading)
        EXPECT_FALSE(loading);

    // A reply without rows counts as none: the loading flags clear and the panels still follow.
    standIn->On(QStringLiteral("APP_Get_Entry_Athlete_Result"), StandInReply::Result(Json::object({{"Ret", 0}})));
    ChooseRow(1);
    for (bool loading : page->ResultLoading)
        EXPECT_FALSE(loading);
    EXPECT_FALSE(page->Layout_Entry->isHidden());
    // A row without an entry sets the entry id to -1, so the 55 of the row before cannot be used
    // by a later command.
    EXPECT_EQ(page->EntryId, -1);
}

TEST_F(EntryRowTest, NewEntryPanelFollowsTheEventType)
{
    Choose(0);
    // A ticked box and an old pair name are left over from an earlier entry; choosing a row has to
    // clear both, or they would go out with the new one.
    page->chkNonQuota->setChecked(true);
    page->edtPairName->setText(QStringLiteral("旧"));
    ChooseRow(1);
    EXPECT_EQ(page->EntryId, -1);
    EXPECT_TRUE(page->mEntryNew->isVisible());
    EXPECT_TRUE(page->mEntryPair->isVisible());
    // Reserves are offered because this row has reserveflag 1; the same flag enables the reserve
    // box further down, while the team box stays disabled.
    EXPECT_TRUE(page->mEntryReserved->isVisible());
    EXPECT_FALSE(page->mEntryDelete->isVisible());
    EXPECT_TRUE(page->Layout_EntryDelete->isHidden());
    EXPECT_FALSE(page->Layout_Entry->isHidden());
    EXPECT_TRUE(page->btnSaveEntry->isEnabled());
    EXPECT_FALSE(page->chkNonQuota->isChecked());
    EXPECT_TRUE(page->edtPairName->text().isEmpty());
    EXPECT_FALSE(page->edtPairName->isHidden());
    EXPECT_TRUE(page->chkReserved->isEnabled());
    EXPECT_FALSE(page->chkTeam->isEnabled());

    // Type 9 (and an empty result type, read as 19): no command, every box disabled, the panel still offered.
    ChooseRow(2);
    EXPECT_EQ(page->EventType, 9);
    EXPECT_EQ(page->ResultType, 19);
    // The whole set of row commands is checked, so a command added to that list is covered here
    // too.
    for (const QString &name : RowMenuCommandNames())
        EXPECT_FALSE(page->MenuItem(name)->isVisible()) << name.toStdString();
    EXPECT_FALSE(page->Layout_Entry->isHidden());
    EXPECT_FALSE(page->chkNonQuota->isEnabled());
    EXPECT_FALSE(page->edtPairName->isEnabled());
}

TEST_F(EntryRowTest, QueryModeCommandsNeedTheServicesAuthorisation)
{
    OpenGame(0, 0, 20);
    ChooseSport(1);
    // The flag is put on E1, yet E2 is the row chosen next and its command is enabled. In the
    // listing after it no row is given the flag, and the command stays visible but disabled.
    ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E1", "0", {{"impowerflag", "1"}}), EventRow("E2", "0")})));
    Choose(0);
    ChooseRow(1);
    EXPECT_TRUE(page->mEntryNew->isVisible());
    EXPECT_TRUE(page->mEntryNew->isEnabled());
    // In query mode the panel for a new entry is not offered.
    EXPECT_TRUE(page->Layout_Entry->isHidden());
    ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E1", "0")})));
    Choose(0);
    ChooseRow(0);
    EXPECT_FALSE(page->mEntryNew->isEnabled());
    page->NeedResult = 1;
    ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E1", "1", {{"entryid", "55"}})})));
    Choose(0);
    ChooseRow(0);
    EXPECT_FALSE(page->Layout_Result->isHidden());
    // In query mode the results may be read but not changed: the panel is shown and disabled, and
    // the entry cannot be cancelled.
    EXPECT_FALSE(page->Layout_Result->isEnabled());
    EXPECT_FALSE(page->mEntryDelete->isVisible());
}

TEST_F(EntryRowTest, TreeReloadsByGroupForUnitsAndByEventForTheOrganisation)
{
    Choose(0);
    // Choosing the athlete has already loaded a tree, so the checks count from here and not from
    // 0.
    const int afterAthlete = TreeQueries(standIn->Requests());
    ChooseRow(0); // group G1, already loaded
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete);
    ChooseRow(1); // group G2
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete + 1);
    ChooseRow(2); // back to G1
    // G1 was loaded earlier but is asked for again: only the last group is remembered, there is no
    // store of trees.
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete + 2);

    // The flag is read at each choice, so changing it here takes effect without opening the game
    // again.
    dm->UserFlag = 22;
    ChooseRow(0);
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete + 3);
    ChooseRow(0);
    // For the organisation the key is the event: the first choice of E1 loads its tree and the
    // second finds it already loaded.
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete + 3);
    dm->UserFlag = 21;
    ChooseRow(1);
    ChooseRow(2);
    // Flag 21 loads no tree on a row choice, though both the event and the group change between
    // these two rows.
    EXPECT_EQ(TreeQueries(standIn->Requests()), afterAthlete + 3);
}

TEST_F(EntryRowTest, DoubleClickTakesTheEventOrOpensTheMenuAtTheMouse)
{
    Choose(0);
    page->ListEntry->setCurrentRow(1);
    page->ListEntryDblClick();
    EXPECT_EQ(page->MessageEventTitle, QStringLiteral("项目E2"));
    // With the message panel shown, the double click writes the sport and the event title after
    // 报名: 田径 and 项目E2 here.
    EXPECT_EQ(page->edtMsg->text(), QStringLiteral("报名田径项目E2"));

    page->plEntry_Msg->hide();
    // A double click brings no position along, so the page uses the last mouse move it was told
    // of, in viewport coordinates; the menu's place is that point turned into screen coordinates.
    page->ListEntryMouseMove(QPoint(10, 12));
    page->ListEntryDblClick();
    EXPECT_TRUE(page->pmEntry->isVisible());
    EXPECT_EQ(page->pmEntry->pos(), page->ListEntry->viewport()->mapToGlobal(QPoint(10, 12)));
    // An open popup takes the mouse and keyboard input, so it is closed before the test ends.
    page->pmEntry->hide();
}

TEST_F(EntryPageTest, TenThousandAthletesStayResponsive)
{
    // The limit is raised to 60 seconds because the large reply must be built, sent and read
    // within a single call.
    dm->InterfaceFunc->TimeoutMs = 60000;
    OpenGame(1, 0, 22);
    Json rows = Json::array();
    for (int i = 0; i < 10000; ++i)
        rows.push_back({{"athleteid", "A" + std::to_string(i)}, {"name", "运动员" + std::to_string(i)}, {"unit", "一中"}});
    ServeEntry(2, StandInReply::Rows(rows));
    ChooseSport(0);
    ASSERT_EQ(page->ListAthletes->count(), 10000);
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("游泳 共有：10000 人"));
    // The list's reading over, its highlight names the athlete shown (none).
    QCoreApplication::processEvents();
    // The list paints and scrolls at once: rows are items of one model, not widgets.
    QElapsedTimer timer;
    // The clock starts after the list is filled, so it measures painting, scrolling and selecting,
    // not the request.
    timer.start();
    page->ListAthletes->resize(400, 600);
    page->ListAthletes->show();
    page->ListAthletes->scrollToBottom();
    page->ListAthletes->setCurrentRow(9999);
    QCoreApplication::processEvents();
    // The last of the 10000 rows must still give its own record, which shows that the data follows
    // the rows to the end of the list.
    EXPECT_EQ(ItemValue(page->ListAthletes->currentItem(), QStringLiteral("athleteid")), QStringLiteral("A9999"));
    // No widget per row; the time bound only catches a page that hangs, however loaded the machine.
    EXPECT_LT(page->ListAthletes->viewport()->findChildren<QWidget *>().size(), 10);
    EXPECT_LT(timer.elapsed(), vsc_test::Bound(30000));
    page->ListAthletes->hide();
}
