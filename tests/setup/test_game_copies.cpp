// Sports copied from other games, deletions by menu and double click, the settings copied across
// a game, sport or group, publishing a sport's entries and the message command.
#include "GameWritesFixture.h"

namespace {

// Tells whether the tree was read again, recognised by the join that serves its rows. It looks
// through the statements it is given, so a test clears the recorded requests before the action it
// judges; otherwise the tree read of Open() would count as a reload.
bool TreeReloaded(const QStringList &sql)
{
    return !sql.filter(QStringLiteral("left outer join Info_Games b")).isEmpty();
}

} // namespace

// ---- copies ---------------------------------------------------------------------------------

TEST_F(GameWritesTest, CopyingNeedsTheYearTheTypeAndTheKeywordInThatOrder)
{
    Open();
    ASSERT_TRUE(page->GameSetup()->Panel12->isVisible());
    // All three boxes are empty here, yet one message is expected from this click: the checks stop
    // at the first missing value. Each later click fills one more box and so reaches the next
    // check.
    Click(page->GameSetup()->btnCopySport);
    TypeText(page->GameSetup()->edtSport_Year, QStringLiteral("2026"));
    Click(page->GameSetup()->btnCopySport);
    TypeText(page->GameSetup()->edtSport_Type, QStringLiteral("市级"));
    // Three blanks count as no keyword, so the third message still comes although the box is not
    // empty.
    TypeText(page->GameSetup()->edtSport_Name, QStringLiteral("   "));
    Click(page->GameSetup()->btnCopySport);
    EXPECT_EQ(Messages(), (QStringList{"请输入赛事年份", "请输入赛事类别", "请输入项目关键字"}));
    // The checks come before any request, so a missing value costs no call to the service.
    EXPECT_TRUE(Sent().isEmpty());
}

// Runs three copies answered S1, refused and S2. The run has to go on past the refusal at X2, and
// the sport selected at the end is S2, the id given for X3, not S1 from the first success.
TEST_F(GameWritesTest, CopiedSportsEndOnTheLastOneTheServiceConfirmed)
{
    // X3 comes from game 4 and the others from game 3, so the source game sent with each copy can
    // be told apart from one value reused for the whole run.
    Serve("APP_Game_Get_SportsList", Json::array({{{"sportid", "X1"}, {"gameid", "3"}},
                                                  {{"sportid", "X2"}, {"gameid", "3"}},
                                                  {{"sportid", "X3"}, {"gameid", "4"}}}));
    standIn->On(QStringLiteral("APP_VRS_Create_Sport_From"), [](const RecordedRequest &r) {
        const std::string from = r.decoded.value("fromsportid", "");
        if (from == "X2")
            return StandInReply::Code(-5, QStringLiteral("源项目没有小项"));
        return StandInReply::Rows(Json::array({{{"sportid", from == "X1" ? "S1" : "S2"}}}));
    });
    Open();
    // The trailing blank is deliberate: the list request below is expected to carry "2026".
    TypeText(page->GameSetup()->edtSport_Year, QStringLiteral("2026 "));
    TypeText(page->GameSetup()->edtSport_Type, QStringLiteral("市级"));
    // The keyword holds a quote and a slash. The quote has to arrive doubled inside the SQL
    // condition, and the slash must not split the keyword into two parts of the address.
    TypeText(page->GameSetup()->edtSport_Name, QStringLiteral("a'b/c"));
    Answer({Yes});
    Click(page->GameSetup()->btnCopySport);

    const auto lists = Of("APP_Game_Get_SportsList");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].method, "GET");
    // The parts are compared as a list and not through UrlPartOf, which joins them with slashes
    // and would hide whether the slash in the keyword had split it.
    EXPECT_EQ(lists[0].suffixParts.mid(2),
              (QStringList{"O1", "S1", "2026", "市级", "sportname like '%a''b/c%' "}));
    EXPECT_EQ(dialogs->questions, QStringList{"已发现3条匹配的赛事项目信息。\n\n是否确实要复制？"});
    const auto copies = Of("APP_VRS_Create_Sport_From");
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(KeysOf(copies[2].decoded), (QStringList{"orgid", "gameid", "fromgameid", "fromsportid", "functionpass"}));
    // Three values are checked in one string: gameid 7, fromgameid 4 and fromsportid X3 give
    // "74X3". The target game comes first and the source second, so swapping them would give
    // "47X3".
    EXPECT_EQ(V(copies[2], "gameid") + V(copies[2], "fromgameid") + V(copies[2], "fromsportid"), "74X3");
    EXPECT_EQ(UrlPartOf(copies[0]), "O1/S1");
    // The selection in the tree and the page's own CurrentSportID are checked separately, since
    // both have to move to the new sport.
    EXPECT_EQ(SelectedID("SportID"), "S2");
    EXPECT_EQ(page->GameSetup()->CurrentSportID, "S2");
    EXPECT_TRUE(page->GameSetup()->plSportInfo->isVisible());
    // The copies counted, the failed one named, and the last failure's reason.
    EXPECT_EQ(Messages(), QStringList{"已复制2条赛事项目，复制失败1条赛事项目（X2）\n源项目没有小项"});
    // The page has to be usable again after the run, even though one of its copies failed.
    EXPECT_TRUE(page->tabGames->isEnabled());
}

// A copy answered without a sportid still counts as done. When X1's copy returns S2 and X2's
// returns just a message, the later answer must not wipe the id already received.
TEST_F(GameWritesTest, CopiesConfirmedWithoutTheNewSportsIdStillReloadTheTree)
{
    Serve("APP_Game_Get_SportsList",
          Json::array({{{"sportid", "X1"}, {"gameid", "3"}}, {{"sportid", "X2"}, {"gameid", "3"}}}));
    // Which copies the service answers with the new sport's id.
    const struct
    {
        const char *named;
        const char *selected;
    } cases[] = {{"X1", "S2"}, {"", ""}};
    Open();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.named);
        // The handler stays registered after this round's locals are gone, so it captures a string
        // of its own by value.
        const std::string named = c.named;
        standIn->On(QStringLiteral("APP_VRS_Create_Sport_From"), [named](const RecordedRequest &r) {
            if (r.decoded.value("fromsportid", "") == named)
                return StandInReply::Rows(Json::array({{{"sportid", "S2"}}}));
            return StandInReply::Rows(Json::array({{{"msg", "OK"}}}));
        });
        // The first round ends with sport S2 selected, so each round goes back to the game, whose
        // panel holds the copy boxes.
        ClickNode(GameNode());
        // setText replaces what the box holds, where typing would add to the text left by the
        // round before.
        page->GameSetup()->edtSport_Year->setText(QStringLiteral("2026"));
        page->GameSetup()->edtSport_Type->setText(QStringLiteral("市级"));
        page->GameSetup()->edtSport_Name->setText(QStringLiteral("泳"));
        standIn->ClearRequests();
        dialogs->messages.clear();
        Answer({Yes});
        Click(page->GameSetup()->btnCopySport);
        ASSERT_EQ(Of("APP_VRS_Create_Sport_From").size(), 2u);
        // The reload is expected in both rounds: it depends on copies having been confirmed, not
        // on a new id being known.
        EXPECT_TRUE(TreeReloaded(SqlSent()));
        EXPECT_EQ(SelectedID("SportID"), c.selected);
        EXPECT_EQ(page->GameSetup()->CurrentSportID, c.selected);
        EXPECT_EQ(Messages(), QStringList{"已复制2条赛事项目"});
    }
}

// Walks the ways a copy ends without copying: no match answered Yes, one match answered No, and a
// list request the service refuses.
TEST_F(GameWritesTest, CopyingAskedForNoneOrOneSportOrRefused)
{
    Open();
    for (auto [rows, answer] : {std::pair{Json::array(), Yes}, std::pair{Json::array({{{"sportid", "X1"}, {"gameid", "3"}}}), No}}) {
        Serve("APP_Game_Get_SportsList", rows);
        page->GameSetup()->edtSport_Year->setText(QStringLiteral("2026"));
        page->GameSetup()->edtSport_Type->setText(QStringLiteral("市级"));
        page->GameSetup()->edtSport_Name->setText(QStringLiteral("泳"));
        standIn->ClearRequests();
        dialogs->questions.clear();
        Answer({answer});
        Click(page->GameSetup()->btnCopySport);
        // The question is asked even when nothing matched, with the count 0 in its text. The Yes
        // given to it then has nothing to copy, so no create request follows.
        EXPECT_EQ(dialogs->questions,
                  QStringList{QStringLiteral("已发现%1条匹配的赛事项目信息。\n\n是否确实要复制？").arg(rows.size())});
        EXPECT_TRUE(Of("APP_VRS_Create_Sport_From").empty());
        // Nothing copied and nothing failed: nothing to tell.
        EXPECT_TRUE(Messages().isEmpty());
    }
    // The three boxes still hold the values of the last round, so this click passes the checks and
    // reaches the refused list request. The reason is shown and no count is asked about.
    standIn->On(QStringLiteral("APP_Game_Get_SportsList"), StandInReply::Code(-1, QStringLiteral("查询条件错误")));
    Click(page->GameSetup()->btnCopySport);
    EXPECT_EQ(Messages(), QStringList{"查询条件错误"});
}

// ---- deletions ------------------------------------------------------------------------------

TEST_F(GameWritesTest, DeletionsByMenuAndByDoubleClickSendTheLevelsBodyAndSelectTheParent)
{
    Open();
    struct Case
    {
        // The node is found through a function at each use, because a deletion reloads the tree
        // and an item pointer kept from before would no longer be valid.
        std::function<QTreeWidgetItem *()> node;
        QAction *item;
        // Null for an entry that is reached by the menu alone; the double-click half of the loop
        // is then skipped.
        QWidget *panel;
        const char *funcType;
        // Null when the body names nothing below the sport; otherwise the key that follows sportid
        // and tells what is deleted.
        const char *idKey;
        const char *id;
        const char *question;
    };
    // The service goes on serving the same rows after a deletion, so every node can be found again
    // for the double click and for the next case. Two cases share functype 5: the eventid key
    // deletes one event, the groupid key all the events of a group.
    const Case cases[] = {
        {[this] { return GroupNode(0, 1); }, page->GameSetup()->mGroupDelete, page->GameSetup()->plGroupInfoEntry, "3",
         "groupid", "G2", "继续操作将删除该该年龄组！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的删除该年龄组？"},
        {[this] { return EventNode(0, 0, 1); }, page->GameSetup()->mEventDelete, page->GameSetup()->plEventInfo, "5",
         "eventid", "E2", "继续操作将删除该比赛小项！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的删除该比赛小项？"},
        {[this] { return GroupNode(0, 0); }, page->GameSetup()->mGroupDeleteEvent, nullptr, "5", "groupid", "G1",
         "继续操作将删除该组所有比赛小项！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的删除？"},
        {[this] { return SportNode(1); }, page->GameSetup()->mSportDelete, page->GameSetup()->plSportInfoEntry, "2",
         nullptr, nullptr, "继续操作将删除该比赛大项！\n\n删除操作具有风险，请谨慎操作！\n\n是否真的删除该比赛大项？"}};
    for (const Case &c : cases) {
        ClickNode(c.node());
        standIn->ClearRequests();
        dialogs->questions.clear();
        Answer({Yes});
        ChooseMenuItem(c.item);
        EXPECT_EQ(dialogs->questions, QStringList{QString::fromUtf8(c.question)});
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), 1u) << c.funcType;
        const RecordedRequest &r = posts[0];
        // The expected keys are built in the order of the body: the common ids, then the id of the
        // level where there is one, then the rest. A field put elsewhere in the body fails the
        // comparison.
        QStringList keys{"orgid", "gameid", "sportid"};
        if (c.idKey)
            keys << c.idKey;
        keys << QStringList{"staffid", "functype", "paratype", "fieldname", "fieldvalue", "fieldtitle", "functionpass"};
        EXPECT_EQ(KeysOf(r.decoded), keys);
        EXPECT_EQ(V(r, "functype"), c.funcType);
        EXPECT_EQ(V(r, "paratype"), "9");
        // The joined text is empty only if all three fields are empty, so one comparison covers
        // them.
        EXPECT_EQ(V(r, "fieldname") + V(r, "fieldvalue") + V(r, "fieldtitle"), "");
        if (c.idKey) {
            EXPECT_EQ(V(r, c.idKey), c.id);
        }
        EXPECT_EQ(UrlPartOf(r), "S1");
        // The parent is selected and shown.
        const QString funcType = QString::fromLatin1(c.funcType);
        // A deleted group leaves its sport selected. For functype 5 the group stays selected, both
        // when one event went and when all its events did; a deleted sport leads back to the game,
        // with the three ids below it emptied.
        if (funcType == "3") {
            EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), SportNode(0));
            EXPECT_TRUE(page->GameSetup()->CurrentGroupID.isEmpty());
        } else if (funcType == "5") {
            EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GroupNode(0, 0));
            EXPECT_TRUE(page->GameSetup()->CurrentEventID.isEmpty());
        } else {
            EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GameNode());
            EXPECT_TRUE(page->GameSetup()->CurrentSportID.isEmpty() && page->GameSetup()->CurrentGroupID.isEmpty() &&
                        page->GameSetup()->CurrentEventID.isEmpty());
            EXPECT_TRUE(page->GameSetup()->plGameInfo->isVisible());
        }
        if (!c.panel)
            continue;
        // The panel's double click sends the same request.
        ClickNode(c.node());
        // The menu deletion moved the selection to the parent, so the node was clicked again. The
        // requests are cleared after that click, so the single post counted below belongs to the
        // double click.
        standIn->ClearRequests();
        Answer({Yes});
        DoubleClick(c.panel, QPoint(2, 2));
        ASSERT_EQ(Posts().size(), 1u) << c.funcType;
        // Comparing the whole body with the menu's request covers every key and value at once, so
        // the two ways of deleting cannot drift apart.
        EXPECT_EQ(Posts()[0].decoded, r.decoded);
    }
}

TEST_F(GameWritesTest, GroupDeletionNeedsAGroupIdAfterZeroAndAFailureLeavesTheTree)
{
    // Three groups with the ids 0, -1 and G3. The first two must not be deletable and the third
    // must be, so an id need not be a number to pass.
    ServeSql("left outer join Info_Games b", Json::array({Node("S1", "0", "M", "E1"), Node("S1", "-1", "F", "E2"),
                                                          Node("S1", "G3", "X", "E3")}));
    Open();
    for (int g : {0, 1}) {
        ClickNode(GroupNode(0, g));
        // A Yes is ready although no question is expected: if one were asked, the deletion would
        // go through and show up as a post.
        Answer({Yes});
        ChooseMenuItem(page->GameSetup()->mGroupDelete);
        DoubleClick(page->GameSetup()->plGroupInfoEntry, QPoint(2, 2));
        // The unused answer is dropped, so it cannot reply to a question of the next round or of
        // the refused deletion below.
        dialogs->answers.clear();
    }
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(Posts().empty());

    refuse = true;
    ClickNode(GroupNode(0, 2));
    // The item's address is kept to compare after the refusal. A rebuilt tree would have new
    // items, and the check of the SQL below also covers the case of a new item landing at the old
    // address.
    QTreeWidgetItem *before = GameNode();
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mGroupDelete);
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Messages(), QStringList{"参数错误"});
    EXPECT_EQ(GameNode(), before);
    EXPECT_FALSE(TreeReloaded(SqlSent()));
    EXPECT_EQ(page->GameSetup()->CurrentGroupID, "G3");
}

TEST_F(GameWritesTest, ASportDeletionWhoseReloadFindsNoGameEmptiesTheIdsAndKeepsTheGame)
{
    // The game gone, or the reload refused (the tree then holds only the line saying why).
    for (const StandInReply &reply :
         {StandInReply::Rows(Json::array()), StandInReply::Code(-1, QStringLiteral("连接中断"))}) {
        Open();
        // Clicking an event before the sport takes the page through all levels in this round, so
        // the ids checked at the end were not simply left untouched since Open().
        ClickNode(EventNode(1, 0, 0));
        ClickNode(SportNode(1));
        // The answer is changed after Open(), which needs the game's name to build the tree. From
        // here the reload that follows the deletion is the read that fails.
        standIn->OnSql(QStringLiteral("select GameName from Info_Games"), reply);
        Answer({Yes});
        ChooseMenuItem(page->GameSetup()->mSportDelete);
        // No line at all when the game is gone, one line with the reason when the reload was
        // refused.
        EXPECT_LE(page->GameSetup()->treeGameInfo->topLevelItemCount(), 1);
        EXPECT_TRUE(page->GameSetup()->CurrentSportID.isEmpty() && page->GameSetup()->CurrentGroupID.isEmpty() &&
                    page->GameSetup()->CurrentEventID.isEmpty());
        // The game id outlasts the failed reload, unlike the ids below it, so the page still knows
        // which game it is working on.
        EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
        // Puts the game's name back, or Open() in the next round would find no game.
        ServeSql("select GameName from Info_Games", Json::array({{{"GameName", "演示游泳赛"}}}));
    }
}

// ---- bulk changes ---------------------------------------------------------------------------

TEST_F(GameWritesTest, SportDatesAreReadAskedAndWrittenToTheGame)
{
    // EntryEndDate is empty on purpose: an empty date is written to the game as it is and does not
    // stop the change.
    ServeSql("^select \\* from Info_Game_Sports", Json::array({{{"EntryStartDate", "2026-06-01"}, {"EntryEndDate", ""},
                                                                {"TestStartDate", "2026-07-01"},
                                                                {"TestEndDate", "2026-07-02"}}}));
    Open();
    // The SQL texts are compared character by character, so their uneven spacing is part of what
    // is expected.
    const QString read = QStringLiteral(
        "select * from Info_Game_Sports   where OrgID='O1'   and GameID='7'  and SportID='S1' ");
    // The entry period: written to every sport, then the sport shown again.
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mSportEntryTime);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将修改该赛事中所有项目的报名时间！\n\n\n请谨慎操作！\n\n是否继续执行？");
    // The first two statements are the read of the chosen sport and the write; the tree reload
    // comes after them. The write has no SportID condition, which is what makes it reach every
    // sport of the game.
    EXPECT_EQ(SqlSent().mid(0, 2),
              (QStringList{read, " update Info_Game_Sports set EntryStartDate='2026-06-01' ,EntryEndDate=''  where "
                                 "OrgID='O1'  and GameID=7 "}));
    EXPECT_TRUE(TreeReloaded(SqlSent()));
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), SportNode(0));
    EXPECT_EQ(Value(Loads().back(), "functitle"), "sportinfo");

    // The test period: written, the tree left alone.
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mSportJudgeTime);
    // The whole list is compared here, so any further statement, such as a tree reload, would fail
    // the check.
    EXPECT_EQ(SqlSent(), (QStringList{read, " update Info_Game_Sports set TestStartDate='2026-07-01' ,"
                                            "TestEndDate='2026-07-02'  where OrgID='O1'  and GameID=7 "}));
    EXPECT_TRUE(Loads().empty());

    // The clear: the chosen sport only.
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mClearEntryTime);
    EXPECT_EQ(dialogs->questions.last(), "继续操作将清除本项项目的报名时间！\n\n\n请谨慎操作！\n\n是否继续执行？");
    // The clear needs no dates from the sport, so its update is the first statement, without a
    // read before it. The SportID condition keeps the other sports' dates.
    EXPECT_EQ(SqlSent().value(0), " update Info_Game_Sports set EntryStartDate='' ,EntryEndDate=''  where OrgID='O1'  "
                                  "and GameID=7  and SportID='S1' ");
    EXPECT_TRUE(TreeReloaded(SqlSent()));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(GameWritesTest, ASportWithoutItsRowOrARefusedStatementChangesNothing)
{
    Open();
    ClickNode(SportNode(0));
    // The default answer has no row: the entry ends before its question.
    ServeSql("^select \\* from Info_Game_Sports", Json::array());
    // No answer is queued for this entry, and none is needed: without a row there are no dates to
    // write, so it ends after its one read.
    standIn->ClearRequests();
    ChooseMenuItem(page->GameSetup()->mSportEntryTime);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_EQ(SqlSent().size(), 1);

    // A statement that reports the rows it changed is done: the sport is shown again.
    standIn->OnSql(QStringLiteral("^ update Info_Game_Sports"), StandInReply::Code(2));
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mClearEntryTime);
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(TreeReloaded(SqlSent()));

    // The reload after the successful clear went through the tree, so the sport is chosen again
    // before the refused one.
    ClickNode(SportNode(0));
    standIn->OnSql(QStringLiteral("^ update Info_Game_Sports"), StandInReply::Code(-1, QStringLiteral("无权修改")));
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mClearEntryTime);
    EXPECT_EQ(Messages(), QStringList{"无权修改"});
    // A refused update leaves the tree alone, and the service's reason is the one message shown.
    EXPECT_FALSE(TreeReloaded(SqlSent()));
}

TEST_F(GameWritesTest, EventSettingsAreCopiedToTheGroupOrTheSport)
{
    // EntriesLimited is empty here and has to be written as 0, since the update puts the number
    // into the SQL without quotes.
    ServeSql("^select \\* from  Info_Game_Sport_Events",
             Json::array({{{"ScoreTypeNo", "3"}, {"EntriesLimited", ""}, {"EventClassNo", "2"}}}));
    Open();
    // The condition shared by the three group-wide updates. The fourth update leaves GroupID out
    // and so reaches all groups of the sport.
    const QString group = QStringLiteral(" where OrgID='O1'  and GameID=7  and SportID='S1'  and GroupID='G1' ");
    const std::pair<QAction *, QString> cases[] = {
        {page->GameSetup()->mEventScoreType,
         " update Info_Game_Sport_Events set ScoreTypeNo=3" + group + " and IsAllAround=0 "},
        {page->GameSetup()->mEventLimited,
         " update Info_Game_Sport_Events set EntriesLimited=0" + group + " and OnlyResultFlag=0 "},
        {page->GameSetup()->mEventResultType,
         " update Info_Game_Sport_Events set EventClassNo=2" + group + " and OnlyResultFlag=0 "},
        {page->GameSetup()->mEventLimitedSport,
         QStringLiteral(" update Info_Game_Sport_Events set EntriesLimited=0 where "
                        "OrgID='O1'  and GameID=7  and SportID='S1'  and OnlyResultFlag=0 ")}};
    for (const auto &[item, update] : cases) {
        // Each run ends with the group selected, so the event is clicked again before the next
        // menu entry.
        ClickNode(EventNode(0, 0, 0));
        standIn->ClearRequests();
        Answer({Yes});
        ChooseMenuItem(item);
        EXPECT_EQ(SqlSent().mid(0, 2),
                  (QStringList{"select * from  Info_Game_Sport_Events  where OrgID='O1'   and GameID='7'  and "
                               "SportID='S1'  and EventID='E1' ",
                               update}));
        // The group is shown again.
        EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GroupNode(0, 0));
        EXPECT_EQ(Value(Loads().back(), "functitle"), "groupinfo");
    }
    // The questions are not cleared between the cases and each case asks once, so index 3 is the
    // question of the sport-wide entry.
    EXPECT_EQ(dialogs->questions[3], "继续操作将修改该大项中所有小项的每单位限报数！\n\n\n请谨慎操作！\n\n是否继续执行？");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(GameWritesTest, PublishingASportsEntriesSaysItIsDone)
{
    Open();
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mSportToInfo);
    EXPECT_EQ(dialogs->questions.last(), "继续操作会将本项报名信息导入信息发布系统发布查询！\n\n操作具有风险，请谨慎使用！"
                                         "\n\n是否真的发布该项报名信息？");
    const auto sent = Of("APP_VRS_Copy_EntryData");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(KeysOf(sent[0].decoded), (QStringList{"orgid", "gameid", "sportid", "functionpass"}));
    // ShowPage() served the pass FP1 while the page was built, so FP2 shows that the command uses
    // a newer one than the page started with.
    EXPECT_EQ(V(sent[0], "functionpass"), "FP2");
    EXPECT_EQ(UrlPartOf(sent[0]), "O1/S1");
    EXPECT_EQ(Messages(), QStringList{"导入完成！"});

    standIn->On(QStringLiteral("APP_VRS_Copy_EntryData"), StandInReply::Code(-1, QStringLiteral("未到报名截止时间")));
    Answer({Yes});
    ChooseMenuItem(page->GameSetup()->mSportToInfo);
    // The list still holds the message of the successful run, so the refusal is looked for at its
    // end.
    EXPECT_EQ(Messages().last(), "未到报名截止时间");
}

TEST_F(GameWritesTest, AMessageCommandReloadsTheTreeWithNothingSelected)
{
    standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Result({{"Ret", "0"}}));
    // The message parser reaches the service with the client's own session values.
    DM()->InterfaceFunc->SetServer(standIn->Host(), standIn->PortText());
    Open();
    // Visiting the sport and then the game gives the tree a selection, so the missing current item
    // checked below comes from the reload.
    ClickNode(SportNode(0));
    ClickNode(GameNode());
    TypeText(page->GameSetup()->edtMsg, QStringLiteral(" 清除 "));
    standIn->ClearRequests();
    Click(page->GameSetup()->btnSendMsg);
    const auto sent = Of("APP_Parse_Msg");
    ASSERT_EQ(sent.size(), 1u);
    // The command goes out trimmed, while the box keeps the text as typed, blanks included.
    EXPECT_EQ(V(sent[0], "content"), "清除");
    EXPECT_TRUE(TreeReloaded(SqlSent()));
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), nullptr);
    EXPECT_EQ(page->GameSetup()->edtMsg->text(), " 清除 ");
    EXPECT_TRUE(Messages().isEmpty());

    // Here the refusal comes in the Ret field of the reply: Ret 0 reloaded the tree, and Ret -3
    // must show its Msg and leave the tree alone.
    standIn->On(QStringLiteral("APP_Parse_Msg"), StandInReply::Result({{"Ret", "-3"}, {"Msg", "无法识别的指令"}}));
    standIn->ClearRequests();
    Click(page->GameSetup()->btnSendMsg);
    EXPECT_EQ(Messages(), QStringList{"无法识别的指令"});
    EXPECT_FALSE(TreeReloaded(SqlSent()));
    EXPECT_EQ(page->GameSetup()->edtMsg->text(), " 清除 ");
}
