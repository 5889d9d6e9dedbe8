// The participating teams of a game as an administrator works them: listed, chosen, added one
// by one or all at once, deleted; the team fields after every reload.
#include "BusyWork.h"
#include "GameSetupFixture.h"
#include "QueuedInput.h"
#include "RunEnds.h"
#include "gamesetup/GameSideTables.h"

#include <QProgressBar>

class GameTeamsTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        ServeFunctionPass(QStringLiteral("FP2"));
        ServeSql("from Info_Game_Delegations a", Json::array({{{"OrgID", "O1"},
                                                               {"GameID", "7"},
                                                               {"DelegationID", "D1"},
                                                               {"DelegationName", "一中队"},
                                                               {"DelegationEnroll", "一中"},
                                                               {"ShowOrder", "1"},
                                                               {"Status", "0"}},
                                                              {{"OrgID", "O1"},
                                                               {"GameID", "7"},
                                                               {"DelegationID", "D2"},
                                                               {"DelegationName", "二中队"},
                                                               {"DelegationEnroll", "二中"},
                                                               {"ShortName", "二中"},
                                                               {"NoScorePlace", "1"}}}));
        standIn->On(QStringLiteral("APP_VRS_Create_Delegation"), [this](const RecordedRequest &r) {
            const std::string unit = r.decoded.value("delegationenroll", "");
            if (refusedUnits.count(unit))
                return StandInReply::Code(-2, QStringLiteral("单位已存在"));
            return StandInReply::Code(0, QStringLiteral("OK"));
        });
    }

    // Opens the game and its teams panel as the user does.
    void OpenTeams()
    {
        Open();
        QTest::mouseClick(page->GameSetup()->btnGoDelegation, Qt::LeftButton);
        QApplication::processEvents();
    }

    QListWidget *List() const { return page->GameSetup()->listDelegations->List; }
    int ListReads() const
    {
        int n = 0;
        for (const QString &sql : SqlSent())
            n += sql.contains(QLatin1String("from Info_Game_Delegations a")) ? 1 : 0;
        return n;
    }
    std::vector<RecordedRequest> Adds() const { return RequestsOf(QStringLiteral("APP_VRS_Create_Delegation")); }
    QStringList AddedUnits() const
    {
        QStringList units;
        for (const RecordedRequest &r : Adds())
            units << Value(r, "delegationenroll") + '|' + Value(r, "delegationname");
        return units;
    }

    // The game and its teams panel opened, each add answered only after a while, so that the user
    // has time to click meanwhile.
    void OpenTeamsOfTwoGames()
    {
        OpenTwoGames();
        Choose(page->cmbGames, 0);
        QTest::mouseClick(page->GameSetup()->btnGoDelegation, Qt::LeftButton);
        standIn->On(QStringLiteral("APP_VRS_Create_Delegation"),
                    StandInReply::Code(0, QStringLiteral("OK")).After(150));
        standIn->ClearRequests();
    }

    // "自动添加全部注册单位" pressed through the window, both questions answered yes.
    void ReplaceAllThroughTheWindow()
    {
        QPushButton *button = page->GameSetup()->btnAllDelegationEnroll;
        QTest::mouseClick(page->windowHandle(), Qt::LeftButton, {}, button->mapTo(page.get(), button->rect().center()));
    }

    std::set<std::string> refusedUnits;
};

TEST_F(GameTeamsTest, ListsTheTeamsAndAClickFillsTheTeamFields)
{
    OpenTeams();
    ASSERT_FALSE(page->GameSetup()->plDelegationInfo->isHidden());
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(0)->text(), "1-一中队");
    EXPECT_EQ(List()->item(1)->text(), "二中队【二中】");
    EXPECT_EQ(List()->item(1)->data(ListDetailRole).toString(), "二中\t不参与总分排名");
    EXPECT_TRUE(page->GameSetup()->plAddDelegationEnroll->isVisibleTo(page->GameSetup()->plDelegationInfo));
    EXPECT_FALSE(page->GameSetup()->plAddDelegation->isVisibleTo(page->GameSetup()->plDelegationInfo));

    ClickRow(List(), 1);
    EXPECT_EQ(page->GameSetup()->CurrentDelegationID, "D2");
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads().front(), "functitle"), "delegationinfo");
    EXPECT_EQ(Value(Loads().front(), "delegationid"), "D2");
    EXPECT_EQ(Control<QLineEdit>("edtDelegationName")->text(), "一中队");

    // Pressed again while shown: no second read.
    standIn->ClearRequests();
    QTest::mouseClick(page->GameSetup()->btnGoDelegation, Qt::LeftButton);
    EXPECT_EQ(ListReads(), 0);
}

TEST_F(GameTeamsTest, WithoutAGameTheTeamsButtonDoesNothing)
{
    Open();
    page->GameSetup()->CurrentGameID = 0;
    page->GameSetup()->btnGoDelegationClick();
    EXPECT_TRUE(page->GameSetup()->plDelegationInfo->isHidden());
    EXPECT_EQ(ListReads(), 0);
}

TEST_F(GameTeamsTest, TheRowsButtonDeletesThatRowsTeamAndAReloadForgetsTheChosenTeam)
{
    OpenTeams();
    ClickRow(List(), 0);
    ASSERT_EQ(page->GameSetup()->CurrentDelegationID, "D1");

    // No: nothing sent.
    standIn->ClearRequests();
    ClickDelete(page->GameSetup()->listDelegations, 1);
    EXPECT_EQ(dialogs->questions.value(0), "删除操作有风险，请谨慎操作。\n\n是否真的删除该参赛队伍？");
    EXPECT_TRUE(Posts().empty());

    dialogs->answers = {DialogService::Yes};
    ClickDelete(page->GameSetup()->listDelegations, 1);
    ASSERT_EQ(Posts().size(), 1u);
    const RecordedRequest del = Posts().front();
    EXPECT_EQ(Value(del, "delegationid"), "D2");
    EXPECT_EQ(Value(del, "functype"), "6");
    EXPECT_EQ(Value(del, "paratype"), "9");
    EXPECT_EQ(Value(del, "functionpass"), "FP2");
    EXPECT_EQ(UrlPartOf(del), "S1");
    EXPECT_EQ(ListReads(), 1);

    // The team fields are empty and belong to no team: an edit sends nothing, a team box an
    // empty team id.
    EXPECT_TRUE(page->GameSetup()->CurrentDelegationID.isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("edtDelegationName")->text().isEmpty());
    standIn->ClearRequests();
    auto *name = Control<QLineEdit>("edtDelegationName");
    Focus(name);
    TypeText(name, "新队名");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(Posts().empty());
    ClickCheck(Control<QCheckBox>("chkNoScorePlace"));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Value(Posts().front(), "delegationid"), "");

    // A refused deletion says why and keeps the list.
    refuse = true;
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes};
    ClickDelete(page->GameSetup()->listDelegations, 0);
    EXPECT_EQ(dialogs->messages.last(), "参数错误");
    EXPECT_EQ(ListReads(), 0);
}

TEST_F(GameTeamsTest, AddsTheChosenUnitOrATypedTeam)
{
    OpenTeams();
    // No unit chosen: nothing asked.
    QTest::mouseClick(page->GameSetup()->btnAddDelegationEnroll, Qt::LeftButton);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    Choose(page->GameSetup()->cmbDelegationEnroll, 1);
    standIn->ClearRequests();
    QTest::mouseClick(page->GameSetup()->btnAddDelegationEnroll, Qt::LeftButton);
    EXPECT_TRUE(Adds().empty());
    dialogs->answers = {DialogService::Yes};
    Choose(page->GameSetup()->cmbDelegationEnroll, 1);
    QTest::mouseClick(page->GameSetup()->btnAddDelegationEnroll, Qt::LeftButton);
    ASSERT_EQ(Adds().size(), 1u);
    EXPECT_EQ(Keys(Adds().front().decoded),
              (QStringList{"orgid", "gameid", "delegationenroll", "delegationname", "shortname", "functionpass"}));
    EXPECT_EQ(AddedUnits(), QStringList{"二中|"});
    EXPECT_EQ(UrlPartOf(Adds().front()), "O1/S1");
    EXPECT_EQ(ListReads(), 1);
    EXPECT_EQ(page->GameSetup()->cmbDelegationEnroll->currentIndex(), -1);
}

TEST_F(GameTeamsTest, AGameOfUnregisteredAthletesAddsTypedTeams)
{
    rowsOf["gameinfo"]["EntrySourceType"] = "28";
    OpenTeams();
    EXPECT_FALSE(page->GameSetup()->plAddDelegationEnroll->isVisibleTo(page->GameSetup()->plDelegationInfo));
    ASSERT_TRUE(page->GameSetup()->plAddDelegation->isVisibleTo(page->GameSetup()->plDelegationInfo));
    EXPECT_EQ(page->GameSetup()->edtDelegationNameNew->placeholderText(), "输入注册单位名称");
    EXPECT_EQ(page->GameSetup()->edtTeamName->placeholderText(), "输入参赛队伍名称");

    // A blank unit name sends nothing and asks nothing.
    Focus(page->GameSetup()->edtDelegationNameNew);
    TypeText(page->GameSetup()->edtDelegationNameNew, "   ");
    QTest::mouseClick(page->GameSetup()->btnDelegationNew, Qt::LeftButton);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    page->GameSetup()->edtDelegationNameNew->clear();
    Focus(page->GameSetup()->edtDelegationNameNew);
    TypeText(page->GameSetup()->edtDelegationNameNew, " 三中 ");
    QTest::mouseClick(page->GameSetup()->btnDelegationNew, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions.value(0), "继续操作将添加输入的参赛队伍，请谨慎操作。\n\n是否真的添加该参赛队伍？");
    // The reload empties both edits.
    EXPECT_TRUE(page->GameSetup()->edtDelegationNameNew->text().isEmpty());
    Focus(page->GameSetup()->edtDelegationNameNew);
    TypeText(page->GameSetup()->edtDelegationNameNew, "四中");
    Focus(page->GameSetup()->edtTeamName);
    TypeText(page->GameSetup()->edtTeamName, "四中红队 ");
    QTest::mouseClick(page->GameSetup()->btnDelegationNew, Qt::LeftButton);
    EXPECT_EQ(AddedUnits(), (QStringList{"三中|", "四中|四中红队"}));
}

TEST_F(GameTeamsTest, ReplaceAllDeletesTheOldTeamsThenAddsEveryUnit)
{
    OpenTeams();
    const QString deleteAll = "delete from  Info_Game_delegations   where OrgID='O1'  and GameID=7";
    // No at the second question: nothing deleted.
    dialogs->answers = {DialogService::Yes, DialogService::No};
    QTest::mouseClick(page->GameSetup()->btnAllDelegationEnroll, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions.size(), 2);
    EXPECT_FALSE(SqlSent().contains(deleteAll));
    EXPECT_TRUE(Adds().empty());

    // Yes twice: the statement, then one add per unit in order; a refused add is said and the
    // loop goes on. The page takes no clicks meanwhile.
    refusedUnits = {"一中"};
    QList<bool> enabledDuringLoop;
    QObject::connect(page->GameSetup()->pbAddDelegations, &QProgressBar::valueChanged, page.get(),
                     [this, &enabledDuringLoop] { enabledDuringLoop << page->tabGames->isEnabled(); });
    standIn->ClearRequests();
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    QTest::mouseClick(page->GameSetup()->btnAllDelegationEnroll, Qt::LeftButton);
    ASSERT_TRUE(SqlSent().contains(deleteAll));
    EXPECT_LT(Sent().indexOf("sql:Info_Game_delegations"), Sent().indexOf("APP_VRS_Create_Delegation"));
    EXPECT_EQ(AddedUnits(), (QStringList{"一中|", "二中|"}));
    // The refusal, then the end: the old teams gone, each unit named by what became of it.
    EXPECT_EQ(dialogs->messages,
              (QStringList{"单位已存在", "原有参赛队伍已清除，已添加1个单位（二中），添加失败1个单位（一中）"}));
    EXPECT_FALSE(enabledDuringLoop.isEmpty());
    EXPECT_FALSE(enabledDuringLoop.contains(true));
    EXPECT_TRUE(page->tabGames->isEnabled());
    EXPECT_EQ(ListReads(), 1);
    EXPECT_EQ(List()->count(), 2);
}

TEST_F(GameTeamsTest, WhileAllUnitsAreAddedTheWindowTakesNoOtherGameAndAsksBeforeClosing)
{
    // Two games to choose from in the top bar; the first is chosen and its teams opened.
    OpenTwoGames();
    Choose(page->cmbGames, 0);
    ASSERT_EQ(page->GameSetup()->CurrentGameID, 7);
    QTest::mouseClick(page->GameSetup()->btnGoDelegation, Qt::LeftButton);
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });

    // Once the first unit is on its way, the user picks the other game and presses close.
    bool tried = false;
    standIn->On(QStringLiteral("APP_VRS_Create_Delegation"), StandInReply::Code(0, QStringLiteral("OK")).After(100));
    standIn->ClearRequests();
    const auto meanwhile = Meanwhile(
        "APP_VRS_Create_Delegation",
        [this] {
            QTest::mouseClick(page->cmbGames, Qt::LeftButton);
            if (page->cmbGames->view()->isVisible()) {
                QTest::keyClick(page->cmbGames->view(), Qt::Key_Down);
                QTest::keyClick(page->cmbGames->view(), Qt::Key_Return);
            }
            QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
        },
        tried);
    // No to the question the close asks: the run goes on.
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::No};
    QTest::mouseClick(page->GameSetup()->btnAllDelegationEnroll, Qt::LeftButton);
    meanwhile->stop();

    ASSERT_TRUE(tried);
    ASSERT_EQ(Adds().size(), 2u);
    for (const RecordedRequest &add : Adds())
        EXPECT_EQ(Value(add, "gameid"), "7");
    EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
    EXPECT_EQ(page->cmbGames->currentIndex(), 0);
    EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(GameSide::ReplaceAllCloseQuestion));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(SqlSent().filter("from Info_Game_Delegations a").value(0).contains("GameID=7 "));
    // Afterwards the window takes clicks again.
    EXPECT_TRUE(page->cmbGames->isEnabled());
    QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
    EXPECT_EQ(closes, 1);
}

TEST_F(GameTeamsTest, AFailedDeleteAllAddsNothing)
{
    standIn->OnSql(QStringLiteral("delete from  Info_Game_delegations"),
                   StandInReply::Code(-5, QStringLiteral("无权删除")).After(100));
    OpenTeams();
    // The page's close pressed while the delete is on its way: the old teams are not gone, and
    // the close does not say they are.
    bool tried = false;
    const auto meanwhile = RunOnceWhen([this] { return !SqlSent().filter("delete from").isEmpty(); },
                                       [this] { QueueClick(page->RectBtClose); }, tried);
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::No};
    standIn->ClearRequests();
    QTest::mouseClick(page->GameSetup()->btnAllDelegationEnroll, Qt::LeftButton);
    meanwhile->stop();
    ASSERT_TRUE(tried);
    ASSERT_EQ(dialogs->questions.size(), 3) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(BusyWork::CloseQuestion));
    EXPECT_EQ(dialogs->messages, QStringList{"无权删除"});
    EXPECT_TRUE(Adds().empty());
    EXPECT_EQ(List()->count(), 2);
}

TEST_F(GameTeamsTest, WithNoUnitListedReplaceAllAsksNothing)
{
    ServeSql("from Info_Unit a", Json::array());
    OpenTeams();
    QTest::mouseClick(page->GameSetup()->btnAllDelegationEnroll, Qt::LeftButton);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(SqlSent().filter("delete from").isEmpty());
}

TEST_F(GameTeamsTest, ClicksMadeWhileAllUnitsAreAddedAreDroppedNotDoneAfterwards)
{
    OpenTeamsOfTwoGames();
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    ASSERT_TRUE(page->GameSetup()->plDelegationInfo->isVisible());

    // Once the first unit is on its way the user presses the greyed button again, picks the other
    // game in the game box and turns to the ranking points; the window system keeps the clicks
    // until the program takes input.
    // The button is clicked where it stands when the run is over (the run's bar moves it while it
    // runs), so that a click kept until then would reach it.
    QPushButton *button = page->GameSetup()->btnAllDelegationEnroll;
    const QPoint buttonAt = button->mapTo(page.get(), button->rect().center());
    bool tried = false;
    const auto meanwhile = Meanwhile(
        "APP_VRS_Create_Delegation",
        [this, buttonAt] {
            QueueClick(page.get(), buttonAt);
            QueueClick(page->cmbGames);
            QueueKey(Qt::Key_Down);
            QueueKey(Qt::Key_Return);
            QueueClick(page->GameSetup()->btnGoRankScore);
        },
        tried);
    // A second run would be answered yes twice as well.
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes, DialogService::Yes};
    ReplaceAllThroughTheWindow();
    meanwhile->stop();
    ASSERT_TRUE(tried);
    // Back in the event loop: nothing of what was clicked during the run is done now.
    QTest::qWait(50);

    EXPECT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(SqlSent().filter("delete from").size(), 1);
    EXPECT_EQ(AddedUnits(), (QStringList{"一中|", "二中|"}));
    EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
    EXPECT_EQ(page->cmbGames->currentIndex(), 0);
    EXPECT_TRUE(page->GameSetup()->plDelegationInfo->isVisible());
    EXPECT_FALSE(page->GameSetup()->plRankScore->isVisible());
    EXPECT_EQ(closes, 0);
    // The window takes clicks again.
    EXPECT_TRUE(page->cmbGames->isEnabled());
    QTest::mouseClick(page->GameSetup()->btnGoRankScore, Qt::LeftButton);
    EXPECT_TRUE(page->GameSetup()->plRankScore->isVisible());
}

TEST_F(GameTeamsTest, TheCloseButtonStaysLiveWhileAllUnitsAreAddedAndAsks)
{
    struct Case
    {
        const char *name;
        int answer;
        int adds;
        int closes;
    };
    for (const Case &c : {Case{"yes: stop after the unit on its way, then close", DialogService::Yes, 1, 1},
                          Case{"no: every unit, the page stays", DialogService::No, 2, 0}}) {
        SCOPED_TRACE(c.name);
        OpenTeamsOfTwoGames();
        int closes = 0;
        page->SetCloseHandler([&closes](QObject *) { ++closes; });
        EXPECT_TRUE(page->RectBtClose->isEnabled());
        bool tried = false;
        bool closeLooksLive = false;
        const auto meanwhile = Meanwhile(
            "APP_VRS_Create_Delegation",
            [this, &closeLooksLive] {
                closeLooksLive = page->RectBtClose->isEnabled() && !page->cmbGames->isEnabled();
                QueueClick(page->RectBtClose);
            },
            tried);
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes, DialogService::Yes, c.answer};
        ReplaceAllThroughTheWindow();
        meanwhile->stop();
        QTest::qWait(20);

        ASSERT_TRUE(tried);
        EXPECT_TRUE(closeLooksLive);
        ASSERT_EQ(dialogs->questions.size(), 3);
        EXPECT_EQ(dialogs->questions.last(), DialogService::DisplayText(GameSide::ReplaceAllCloseQuestion));
        EXPECT_EQ(int(Adds().size()), c.adds);
        EXPECT_EQ(closes, c.closes);
        EXPECT_TRUE(page->cmbGames->isEnabled());
    }
}

// All units added on a slow service, ended every way a user ends it while the first unit or the
// last is on its way: the line names the units that went in and those never reached, says it
// stopped only where a unit was left out, nothing goes after the unit on its way, and the list of
// a page closed or left is not read again.
TEST_F(GameTeamsTest, ReplacingAllTeamsSaysItsLineAtEveryEnd)
{
    int closes = 0;
    for (const RunEnd end : AllRunEnds()) {
        for (const size_t at : {1u, 2u}) {
            if (end == RunEnd::Done && at == 2)
                continue;
            SCOPED_TRACE(std::string(RunEndName(end)) + " at unit " + std::to_string(at));
            page->show();
            page->LayoutForm->show();
            OpenTeams();
            page->SetCloseHandler([&closes](QObject *) { ++closes; });
            closes = 0;
            standIn->On(QStringLiteral("APP_VRS_Create_Delegation"),
                        StandInReply::Code(0, QStringLiteral("OK")).After(80));
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            // Yes twice to replace the teams, and to the close's question.
            dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes};
            bool came = false;
            const auto meanwhile = EndRunWhen(
                end, page.get(), [&] { return Adds().size() == at; }, came);
            ReplaceAllThroughTheWindow();
            meanwhile->stop();
            QTest::qWait(20);
            ASSERT_TRUE(came);

            const bool stops = end != RunEnd::Done;
            const bool leftOut = stops && at == 1;
            EXPECT_EQ(AddedUnits(), leftOut ? QStringList{"一中|"} : QStringList({"一中|", "二中|"}));
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
                ComeBack(page.get());
            }
            const QString line = leftOut ? QStringLiteral("已终止添加，原有参赛队伍已清除，已添加1个单位（一中），"
                                                          "未添加1个单位（二中）")
                                         : QStringLiteral("原有参赛队伍已清除，已添加2个单位（一中、二中）");
            EXPECT_EQ(Messages(), QStringList{line}) << Messages().join('|').toStdString();
            EXPECT_EQ(ListReads(), stops ? 0 : 1);
            if (end == RunEnd::PageClose || end == RunEnd::WindowClose) {
                EXPECT_EQ(dialogs->questions.value(2), DialogService::DisplayText(GameSide::ReplaceAllCloseQuestion));
            }
            EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
        }
    }
}
