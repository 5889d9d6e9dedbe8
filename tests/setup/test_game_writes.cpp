// The competition-setup page building a game's tree as an administrator works it: new games and
// sports, age groups and events from the import boxes, copies, deletions and bulk changes, over
// the service stand-in.
#include "GameWritesFixture.h"

// ---- new game -------------------------------------------------------------------------------

TEST_F(GameWritesTest, NewGameSendsTheOrganisationsTypeTheClocksYearAndTheName)
{
    DM()->PendingGameID = 0;
    page->SetParaMode(3);
    page->ShowParaMode(nullptr);
    ASSERT_TRUE(page->plNewGame->isVisible());
    // The page's date comes through this replaceable function. A fixed day in 2031 shows that the
    // year sent is taken from it and not from the real clock.
    page->GameSetup()->LocalToday = [] { return QDate(2031, 3, 4); };
    Accept("APP_VRS_Create_Game", Json::array({{{"gameid", "8"}, {"gamename", "春季赛"}}}));
    const std::pair<Json, const char *> types[] = {
        {Json::array({{{"OrgType", "3"}}}), "3"}, {Json::array({{{"OrgType", "9"}}}), "8"},
        {Json::array({{{"OrgName", "无类型"}}}), "0"}};
    for (const auto &[rows, sent] : types) {
        ServeSql("select OrgName,OrgType from Info_Org", rows);
        standIn->ClearRequests();
        page->edtNewGameName->clear();
        // Typed with blanks on both sides; the request below must carry the name without them.
        TypeText(page->edtNewGameName, QStringLiteral(" 春季赛 "));
        Click(page->btnNewGame);
        ASSERT_EQ(Of("APP_VRS_Create_Game").size(), 1u) << sent;
        const RecordedRequest r = Of("APP_VRS_Create_Game")[0];
        EXPECT_EQ(KeysOf(r.decoded), (QStringList{"orgid", "enrollyear", "address", "gamecode", "gamename", "orgtype",
                                                  "gametype", "sportenroll", "functionpass"}));
        EXPECT_EQ(V(r, "orgtype"), QString::fromLatin1(sent));
        EXPECT_EQ(V(r, "enrollyear"), "2031");
        EXPECT_EQ(V(r, "gamename"), "春季赛");
        EXPECT_EQ(V(r, "gametype"), "12");
        EXPECT_EQ(V(r, "sportenroll"), "");
        // The two are joined so that one comparison shows both to be empty.
        EXPECT_EQ(V(r, "address") + V(r, "gamecode"), "");
        EXPECT_EQ(V(r, "functionpass"), "FP2");
        EXPECT_EQ(UrlPartOf(r), "O1/S1");
    }
    // A chosen sport goes with the game.
    standIn->ClearRequests();
    TypeText(page->edtNewGameName, QStringLiteral("田径赛"));
    Choose(page->edtNewGame_Sport, 1);
    Click(page->btnNewGame);
    ASSERT_EQ(Of("APP_VRS_Create_Game").size(), 1u);
    EXPECT_EQ(V(Of("APP_VRS_Create_Game")[0], "sportenroll"), "田径");
}

// The new game replaces the shown one in the tree and the panel but is not added to the games box,
// whose count and text stay as they were. The creation reply gives only the id and name; the tree
// comes from a second read for game 8.
TEST_F(GameWritesTest, ANewGameIsShownWithItsTreePicturesAndPanelAndTheInputsEmptied)
{
    Open();
    // A sport is chosen first, so that the empty sport id and the hidden sport panel afterwards
    // show a real change.
    ClickNode(SportNode(0));
    const int games = page->cmbGames->count();
    const QString chosen = page->cmbGames->currentText();
    // The text is a pattern matched against the statement, so the dot is escaped.
    ServeSql("and b\\.GameID=8 ", Json::array({{{"GameID", "8"}, {"GameName", "春季赛"}}}));
    Accept("APP_VRS_Create_Game", Json::array({{{"gameid", "8"}, {"gamename", "春季赛"}}}));
    page->plNewGame->show();
    TypeText(page->edtNewGameName, QStringLiteral("春季赛"));
    Choose(page->edtNewGame_Sport, 0);
    standIn->ClearRequests();
    Click(page->btnNewGame);

    EXPECT_EQ(page->GameSetup()->CurrentGameID, 8);
    EXPECT_EQ(page->GameSetup()->CurrentGameName, "春季赛");
    EXPECT_TRUE(page->GameSetup()->CurrentSportID.isEmpty());
    ASSERT_EQ(page->GameSetup()->treeGameInfo->topLevelItemCount(), 1);
    EXPECT_EQ(TDM::ReadObjectText(NodeJson(GameNode()), QStringLiteral("GameID")), "8");
    EXPECT_EQ(Of("APP_Get_Game_Logo").size(), 3u);
    // Exactly one panel load: a second one, for the sport chosen before, would fail here.
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads()[0], "functitle"), "gameinfo");
    EXPECT_EQ(Value(Loads()[0], "gameid"), "8");
    EXPECT_TRUE(page->GameSetup()->plGameInfo->isVisible());
    EXPECT_FALSE(page->GameSetup()->plSportInfo->isVisible());
    EXPECT_EQ(page->cmbGames->count(), games);
    EXPECT_EQ(page->cmbGames->currentText(), chosen);
    EXPECT_TRUE(page->edtNewGameName->text().isEmpty());
    EXPECT_TRUE(page->edtNewGame_Sport->currentText().isEmpty());
    EXPECT_TRUE(Messages().isEmpty());
}

// Three ways to end without a game. A blank name stops before any request. A refusal shows the
// service's own message. A reply that succeeds but has no number as its id shows a fixed message,
// and game 7 stays current in both of the last two.
TEST_F(GameWritesTest, ANewGameRefusedOrWithoutAnIdKeepsTheGameAndTheInputs)
{
    Open();
    page->plNewGame->show();
    // Blanks only: nothing sent, nothing said.
    TypeText(page->edtNewGameName, QStringLiteral("   "));
    Click(page->btnNewGame);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(Messages().isEmpty());

    const std::pair<StandInReply, const char *> replies[] = {
        {StandInReply::Code(-4, QStringLiteral("赛事名称重复")), "赛事名称重复"},
        {StandInReply::Rows(Json::array({{{"gameid", "abc"}, {"gamename", "春季赛"}}})), "无效的接口返回值！"}};
    for (const auto &[reply, message] : replies) {
        standIn->On(QStringLiteral("APP_VRS_Create_Game"), reply);
        dialogs->messages.clear();
        page->edtNewGameName->setText(QStringLiteral("春季赛"));
        Click(page->btnNewGame);
        EXPECT_EQ(Messages(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
        EXPECT_EQ(page->edtNewGameName->text(), "春季赛");
        EXPECT_EQ(TDM::ReadObjectText(NodeJson(GameNode()), QStringLiteral("GameID")), "7");
    }
}

// ---- new sport ------------------------------------------------------------------------------

TEST_F(GameWritesTest, ANewSportIsAskedForSentWithTheGamesRowAndSelected)
{
    ServeSql("select GameName,EnrollYear,GameCode from Info_Games",
             Json::array({{{"GameName", "演示游泳赛"}, {"EnrollYear", "2026"}, {"GameCode", "YY"}}}));
    Accept("APP_VRS_Create_Game", Json::array({{{"sportid", "S2"}}}));
    Open();
    ClickNode(EventNode(0, 0, 1));
    ClickNode(GameNode());
    // No: nothing sent, the choice stays; closing the list again asks again.
    Answer({No});
    Choose(page->GameSetup()->cmbSportEnroll, 1);
    EXPECT_EQ(dialogs->questions, QStringList{"选择的竞赛项目是：田径\n\n是否确定要添加该竞赛项目？"});
    EXPECT_TRUE(Of("APP_VRS_Create_Game").empty());
    EXPECT_EQ(page->GameSetup()->cmbSportEnroll->currentText(), "田径");

    page->GameSetup()->edtSportNameNew->setText(QStringLiteral(" 田径一 "));
    Answer({Yes});
    // The list is opened and closed with Escape, so the choice does not change. The question has
    // to follow the closing of the list, since an index change would not occur here.
    QTest::mouseClick(page->GameSetup()->cmbSportEnroll, Qt::LeftButton);
    QTest::keyClick(page->GameSetup()->cmbSportEnroll->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(dialogs->questions.size(), 2);
    // Nothing was cleared since the refused question, so a count of one also shows that No sent
    // nothing.
    ASSERT_EQ(Of("APP_VRS_Create_Game").size(), 1u);
    const RecordedRequest r = Of("APP_VRS_Create_Game")[0];
    EXPECT_EQ(KeysOf(r.decoded), (QStringList{"orgid", "sportenroll", "sportname", "enrollyear", "address", "gamecode",
                                              "gamename", "orgtype", "functionpass"}));
    EXPECT_EQ(V(r, "sportenroll"), "田径");
    EXPECT_EQ(V(r, "sportname"), "田径一");
    EXPECT_EQ(V(r, "enrollyear"), "2026");
    EXPECT_EQ(V(r, "gamecode"), "YY");
    EXPECT_EQ(V(r, "gamename"), "演示游泳赛");
    EXPECT_EQ(V(r, "orgtype"), "3");
    EXPECT_TRUE(SqlSent().contains(
        "select GameName,EnrollYear,GameCode from Info_Games where OrgID='O1'  and GameID=7"));

    // The new sport's node is selected and its panel loaded.
    EXPECT_EQ(SelectedID("SportID"), "S2");
    EXPECT_EQ(page->GameSetup()->CurrentSportID, "S2");
    EXPECT_TRUE(page->GameSetup()->plSportInfo->isVisible());
    // Earlier node clicks loaded panels as well, so only the last load is looked at.
    ASSERT_FALSE(Loads().empty());
    EXPECT_EQ(Value(Loads().back(), "functitle"), "sportinfo");
    EXPECT_EQ(Value(Loads().back(), "sportid"), "S2");
    // Success empties both inputs. If the choice stayed, closing the list again would ask to add
    // the same sport.
    EXPECT_EQ(page->GameSetup()->cmbSportEnroll->currentIndex(), -1);
    EXPECT_TRUE(page->GameSetup()->edtSportNameNew->text().isEmpty());
}

// After a refusal the inputs are kept, so the user can correct the name and try again; only a
// created sport clears them.
TEST_F(GameWritesTest, ARefusedNewSportKeepsTheChoiceAndTheName)
{
    ServeSql("select GameName,EnrollYear,GameCode from Info_Games",
             Json::array({{{"GameName", "演示游泳赛"}, {"EnrollYear", "2026"}, {"GameCode", ""}}}));
    standIn->On(QStringLiteral("APP_VRS_Create_Game"), StandInReply::Code(-1, QStringLiteral("项目已存在")));
    Open();
    page->GameSetup()->edtSportNameNew->setText(QStringLiteral("蛙泳"));
    Answer({Yes});
    // The list's first entry is picked while the name box already holds 蛙泳, and neither may be
    // lost.
    Choose(page->GameSetup()->cmbSportEnroll, 0);
    EXPECT_EQ(Messages(), QStringList{"项目已存在"});
    EXPECT_EQ(page->GameSetup()->cmbSportEnroll->currentText(), "游泳");
    EXPECT_EQ(page->GameSetup()->edtSportNameNew->text(), "蛙泳");
}
