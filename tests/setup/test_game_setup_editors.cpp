// The competition-setup page's editors as a user works them: each finished change of a keyed
// control reaches the service once, as one value of the node shown; the controls that follow it.
#include "GameSetupFixture.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

class GameEditorTest : public GameSetupTest
{
protected:
    void SetUp() override
    {
        GameSetupTest::SetUp();
        // Posts must carry this value as functionpass; the test of the owner keys compares it.
        ServeFunctionPass(QStringLiteral("FP2"));
    }

    // Enters an edit, replaces its text by typing.
    void Type(QLineEdit *edit, const QString &text)
    {
        // The focus comes first because entering the control is what begins an edit.
        Focus(edit);
        // With everything selected, the first character typed replaces the old text instead of
        // being inserted into it.
        edit->selectAll();
        TypeText(edit, text);
    }
    // Somewhere to move the focus that posts nothing.
    QWidget *Elsewhere() const { return page->GameSetup()->treeGameInfo; }

    // Opens the calendar by the box's button, moves one day on from the date shown and confirms,
    // so 2026-08-01 becomes 2026-08-02.
    void ChooseNextDay(DateEdit *date)
    {
        Focus(date);
        QTest::mouseClick(date->findChild<QToolButton *>(), Qt::LeftButton);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(date->OpenCalendar(), nullptr);
        auto *days = date->OpenCalendar()->findChild<QTableView *>();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        // Handles what the closing calendar has queued, so the caller sees its effects at once.
        QApplication::processEvents();
    }
    // An editable combo opens its list by its arrow.
    static void ChooseTyped(QComboBox *combo, int down)
    {
        // The click lands 8 pixels inside the right edge, on the arrow. In the middle it would hit
        // the line edit and merely place the cursor.
        QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 8, combo->height() / 2));
        // Home goes to the first row, so down counts from item 0 whatever was chosen before: down
        // 1 is the second item.
        QTest::keyClick(combo->view(), Qt::Key_Home);
        for (int i = 0; i < down; ++i)
            QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // Escape closes the list without choosing, which shows whether a combo posts on any closing or
    // on a change alone.
    static void OpenAndClose(QComboBox *combo)
    {
        QTest::mouseClick(combo, Qt::LeftButton);
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        QApplication::processEvents();
    }
};

TEST_F(GameEditorTest, EditsPostOncePerEntryOnReturnOrOnLeaving)
{
    Open();
    ClickNode(SportNode(0));
    auto *name = Control<QLineEdit>("edtSportName");
    // Typed and committed: one post; a change typed on after it is sent on leaving.
    Type(name, "蝶泳");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Posted(), QStringList{"SportName=蝶泳"});
    // TypeText without selecting first adds to the committed text, giving 蝶泳X. The edit has not
    // been left since the Return, so the same entry can post again.
    TypeText(name, "X");
    LeaveTo(Elsewhere());
    EXPECT_EQ(Posted(), (QStringList{"SportName=蝶泳", "SportName=蝶泳X"}));
    // Entered and left unchanged: nothing.
    Focus(name);
    // The list below is the same as before: leaving sends only what differs from the text last
    // entered or committed.
    LeaveTo(Elsewhere());
    EXPECT_EQ(Posted(), (QStringList{"SportName=蝶泳", "SportName=蝶泳X"}));

    // A game edit posts on leaving only, trimmed.
    standIn->ClearRequests();
    ClickNode(GameNode());
    auto *game = Control<QLineEdit>("edtGameName");
    Type(game, " 新赛事 ");
    QTest::keyClick(game, Qt::Key_Return);
    // Return must not send a game edit, in line with onReturn being false for its editor.
    EXPECT_TRUE(Posts().empty());
    LeaveTo(Elsewhere());
    EXPECT_EQ(Posted(), QStringList{"GameName=新赛事"});
    EXPECT_FALSE(page->ParaEntered);
    EXPECT_FALSE(page->ParaChanged);
    // The read-only list of sub-events is entered and sends nothing.
    ClickNode(EventNode(0, 0, 0));
    standIn->ClearRequests();
    Focus(Control<QLineEdit>("edtSubEventNames"));
    QTest::keyClick(Control<QLineEdit>("edtSubEventNames"), Qt::Key_Return);
    LeaveTo(Elsewhere());
    EXPECT_TRUE(Posts().empty());
    // Entering set the mark, and with no post made nothing has cleared it.
    EXPECT_TRUE(page->ParaEntered);
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(GameEditorTest, EachLevelPostsItsFuncTypeAndOwnerKeys)
{
    Open();
    // The delegation id is set by hand because the team case clicks no tree node that would supply
    // it.
    page->GameSetup()->CurrentDelegationID = "D1";
    const struct
    {
        int level; // 1 game, 2 sport, 3 group, 4 event, 5 team
        const char *edit, *funcType, *owners;
    } cases[] = {{1, "edtGameName", "1", ""},
                 {2, "edtSportName", "2", "sportid=S1"},
                 {2, "edtVenueName", "7", "sportid=S1"},
                 {3, "edtGroupName", "3", "sportid=S1,groupid=G1"},
                 {4, "edtEventName", "5", "sportid=S1,groupid=G1,eventid=E1"},
                 {5, "edtDelegationName", "6", "delegationid=D1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        // Clicking the node sets the ids that the post will carry. The sport node serves the sport
        // and the venue edit alike, which differ in functype only.
        if (c.level == 1)
            ClickNode(GameNode());
        else if (c.level == 2)
            ClickNode(SportNode(0));
        else if (c.level == 3)
            ClickNode(GroupNode(0, 0));
        else if (c.level == 4)
            ClickNode(EventNode(0, 0, 0));
        else
            page->GameSetup()->plDelegationInfo->show();
        standIn->ClearRequests();
        auto *edit = Control<QLineEdit>(c.edit);
        Type(edit, "值");
        LeaveTo(Elsewhere());
        const auto posts = Posts();
        ASSERT_EQ(posts.size(), 1u);
        const RecordedRequest &r = posts[0];
        QStringList keys = Keys(r.decoded);
        // Two leading and seven trailing keys are fixed, so whatever lies between is the owners. A
        // game post has exactly nine keys and no owner; an event post has twelve, and mid(2, 3)
        // yields its three. With eight keys the length would be -1, which mid takes as "all the
        // rest", hence the check first.
        ASSERT_GE(keys.size(), 9);
        QStringList owners;
        for (const QString &key : keys.mid(2, keys.size() - 9))
            owners << key + '=' + QString::fromStdString(r.decoded.value(key.toStdString(), ""));
        EXPECT_EQ(owners.join(','), c.owners);
        EXPECT_EQ(keys.first(2), (QStringList{"orgid", "gameid"}));
        // The order is checked as well as the presence, counted from the end because the number of
        // owner keys varies by level.
        EXPECT_EQ(keys.mid(keys.size() - 7), (QStringList{"staffid", "functype", "paratype", "fieldname", "fieldvalue",
                                                          "fieldtitle", "functionpass"}));
        EXPECT_EQ(Value(r, "orgid"), "O1");
        EXPECT_EQ(Value(r, "gameid"), "7");
        EXPECT_EQ(Value(r, "staffid"), "S1");
        EXPECT_EQ(Value(r, "functype"), c.funcType);
        EXPECT_EQ(Value(r, "paratype"), "0");
        EXPECT_EQ(Value(r, "fieldvalue"), "值");
        EXPECT_EQ(Value(r, "fieldtitle"), "");
        EXPECT_EQ(Value(r, "functionpass"), "FP2");
        EXPECT_EQ(r.suffixParts.mid(2).join('/'), "S1");
        EXPECT_EQ(r.mode, 0);
    }
}

// The hint is split at the bar into field and title. Without a bar the whole hint is trimmed, but
// with one both parts keep their blanks, as the third case shows.
TEST_F(GameEditorTest, TheHintNamesTheFieldAndItsTitle)
{
    Open();
    ClickNode(SportNode(0));
    auto *name = Control<QLineEdit>("edtSportName");
    for (const auto &[hint, key, title] : {std::tuple{"SportName|大项 名称", "SportName", "大项 名称"},
                                           std::tuple{" SportName ", "SportName", ""},
                                           std::tuple{" Sport Name | 标题", " Sport Name ", " 标题"}}) {
        standIn->ClearRequests();
        SetHint(name, QString::fromUtf8(hint));
        Focus(name);
        // Return posts even though nothing was typed; leaving an unchanged edit would not.
        QTest::keyClick(name, Qt::Key_Return);
        ASSERT_EQ(Posts().size(), 1u) << hint;
        EXPECT_EQ(Value(Posts()[0], "fieldname"), key);
        EXPECT_EQ(Value(Posts()[0], "fieldtitle"), title);
        // Leaving ends the entry, so the next hint is tried on a fresh one.
        LeaveTo(Elsewhere());
    }
}

TEST_F(GameEditorTest, GuardsHoldPostsWithoutTheirNodeAndKeepTheMarks)
{
    Open();
    ClickNode(EventNode(0, 0, 0));
    const struct
    {
        const char *edit;
        // Points at the page's own id, so clearing it takes away just the node that this edit's
        // guard asks for.
        QString *cleared;
    } cases[] = {{"edtGroupName", &page->GameSetup()->CurrentGroupID},
                 {"edtEventName", &page->GameSetup()->CurrentEventID},
                 {"edtDelegationName", &page->GameSetup()->CurrentDelegationID}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        // Clicking again restores the ids that the previous case cleared; the clearing has to come
        // after it.
        ClickNode(EventNode(0, 0, 0));
        page->GameSetup()->CurrentDelegationID = "D1";
        c.cleared->clear();
        // Both panels are shown by hand so that their edits can take the focus while an event is
        // the selected node.
        page->GameSetup()->plGroupInfo->show();
        page->GameSetup()->plDelegationInfo->show();
        standIn->ClearRequests();
        auto *edit = Control<QLineEdit>(c.edit);
        Type(edit, "新");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(Posts().empty());
        // A held post is neither sent nor refused: no message appears and the marks stay, so the
        // edit still counts as open.
        EXPECT_TRUE(page->ParaEntered);
        EXPECT_TRUE(page->ParaChanged);
        EXPECT_TRUE(Messages().isEmpty());
        // Otherwise the marks left by this case would satisfy the next one's checks.
        page->Binder->ClearMarks();
    }
    // A team box is not held back: it goes with an empty team.
    page->GameSetup()->CurrentDelegationID.clear();
    standIn->ClearRequests();
    ClickCheck(Control<QCheckBox>("chkNoScorePlace"));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Value(Posts()[0], "delegationid"), "");
    EXPECT_EQ(Value(Posts()[0], "functype"), "6");
}

TEST_F(GameEditorTest, CheckBoxesPostTheirNewStateAndStatusTheInverse)
{
    Open();
    // Two clicks on one box give both states, 1 and then 0. chkStatus goes the other way: ticking
    // it posts 0 and unticking it posts 1.
    ClickCheck(Control<QCheckBox>("chkInfoStatus"));
    ClickCheck(Control<QCheckBox>("chkInfoStatus"));
    ClickCheck(Control<QCheckBox>("chkNeedXMLApprove"));
    ClickCheck(Control<QCheckBox>("chkStatus"));
    ClickCheck(Control<QCheckBox>("chkStatus"));
    EXPECT_EQ(Posted(), (QStringList{"InfoStatus=1", "InfoStatus=0", "NeedXMLApprove=1", "Status=0", "Status=1"}));
    // A loader's ticks post nothing.
    standIn->ClearRequests();
    // InfoStatus was last posted as 0, so loading 1 really changes the box. A handler that reacted
    // to every change of state would post here.
    rowsOf["gameinfo"] = {{"InfoStatus", "1"}, {"Status", "0"}};
    page->GameSetup()->LoadGameInfo(7);
    EXPECT_TRUE(Control<QCheckBox>("chkInfoStatus")->isChecked());
    EXPECT_TRUE(Posts().empty());
}

TEST_F(GameEditorTest, CombosPostTheChosenItemsCodeOnClosing)
{
    // These rows are read when the event node is clicked, and give the combos the items they start
    // from.
    rowsOf["eventinfo"] = {{"EventTypeNo", "0"}, {"ScoreTypeNo", "0"}, {"EventClassNo", "1"}};
    Open();
    // The posted value is the item's code where the combo has a code table: item 1 is 28 and game
    // type item 3 is 11. The entry type sends its index, 2, as it is.
    Choose(Control<QComboBox>("cmbEntrySourceType"), 1);
    Choose(Control<QComboBox>("cmbGameType"), 3);
    Choose(Control<QComboBox>("cmbEntryType"), 2);
    // Closing on the item already sent adds no fourth post.
    OpenAndClose(Control<QComboBox>("cmbEntryType"));
    EXPECT_EQ(Posted(), (QStringList{"EntrySourceType=28", "GameType=11", "EntryType=2"}));

    standIn->ClearRequests();
    ClickNode(EventNode(0, 0, 0));
    // Item 6 is code 8, the team event: the caption counts teams and all four limits open.
    Choose(Control<QComboBox>("cmbEventTypeNo"), 6);
    EXPECT_EQ(page->GameSetup()->lbEntriesLimited->text(), "每单位限报队数");
    for (const char *limit :
         {"edtEntryAthletesLimited_Event", "edtEntryAthletesMale", "edtEntryAthletesFemale", "edtEntryAthletesNoLess"})
        EXPECT_TRUE(Control<QLineEdit>(limit)->isEnabled()) << limit;
    Choose(Control<QComboBox>("cmbEventTypeNo"), 3);
    EXPECT_EQ(page->GameSetup()->lbEntriesLimited->text(), "每单位限报对数");
    for (const char *limit :
         {"edtEntryAthletesLimited_Event", "edtEntryAthletesMale", "edtEntryAthletesFemale", "edtEntryAthletesNoLess"})
        EXPECT_FALSE(Control<QLineEdit>(limit)->isEnabled()) << limit;
    // Code 4 has the same caption as the team event, yet a user's choice of it leaves the limit
    // disabled.
    Choose(Control<QComboBox>("cmbEventTypeNo"), 4);
    EXPECT_EQ(page->GameSetup()->lbEntriesLimited->text(), "每单位限报队数");
    EXPECT_FALSE(Control<QLineEdit>("edtEntryAthletesNoLess")->isEnabled());
    Choose(Control<QComboBox>("cmbScoreTypeNo"), 1);
    // The class loaded is still the one shown, so this closing is missing from the list below; the
    // next choice, item 2, posts code 6.
    OpenAndClose(Control<QComboBox>("cmbEventClassNo"));
    Choose(Control<QComboBox>("cmbEventClassNo"), 2);
    Choose(Control<QComboBox>("cmbHaveToEntryFlag"), 1);
    EXPECT_EQ(Posted(), (QStringList{"EventTypeNo=8", "EventTypeNo=3", "EventTypeNo=4", "ScoreTypeNo=3",
                                     "EventClassNo=6", "HaveToEntryFlag=1"}));
    EXPECT_EQ(Value(Posts()[0], "functype"), "5");

    standIn->ClearRequests();
    ClickNode(GroupNode(0, 0));
    // The group's combo shares the field name EntrySourceType with the game's; here item 4 is code
    // 21.
    Choose(Control<QComboBox>("cmbGroupEntrySourceType"), 4);
    EXPECT_EQ(Posted(), QStringList{"EntrySourceType=21"});
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(GameEditorTest, SportCombosPostOnEveryClosingWithAnItem)
{
    rowsOf["sportinfo"] = {{"NationalEnrollType", "1"}, {"DisableEntryType", "0"}};
    Open();
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    auto *national = Control<QComboBox>("cmbNationalEnrollType");
    // Unlike the combos of the game and the event, this one posts its current item even when
    // closed without a change.
    OpenAndClose(national);
    EXPECT_EQ(Posted(), QStringList{"NationalEnrollType=1"});
    // Type 2 opens the age and closes the rank, type 4 the reverse. The edits follow the choice
    // itself, since no load is recorded.
    Choose(national, 2);
    EXPECT_TRUE(Control<QLineEdit>("edtNationalEnrollAge")->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>("edtGameEventRank")->isEnabled());
    Choose(national, 4);
    EXPECT_FALSE(Control<QLineEdit>("edtNationalEnrollAge")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("edtGameEventRank")->isEnabled());
    EXPECT_EQ(Posted(), (QStringList{"NationalEnrollType=1", "NationalEnrollType=2", "NationalEnrollType=4"}));
    EXPECT_TRUE(Loads().empty());

    // No item chosen: nothing to send.
    rowsOf["sportinfo"] = {{"NationalEnrollType", "9"}};
    page->GameSetup()->LoadSportInfo(7, "S1");
    standIn->ClearRequests();
    OpenAndClose(national);
    EXPECT_TRUE(Posts().empty());

    // The restriction type reloads the sport after a post that went through.
    page->Binder->ClearMarks();
    // The reload follows the post at once, so its answer must be set before the choice. The year
    // 2025 appearing in the edit proves that the new row was read.
    rowsOf["sportinfo"] = {{"DisableEntryType", "2"}, {"DisableGameYear", "2025"}};
    Choose(Control<QComboBox>("cmbDisableEntryType"), 2);
    EXPECT_EQ(Posted(), QStringList{"DisableEntryType=2"});
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads()[0], "functitle"), "sportinfo");
    EXPECT_TRUE(page->GameSetup()->plDisableEntry->isEnabled());
    EXPECT_EQ(Control<QLineEdit>("edtDisableGameYear")->text(), "2025");

    // The game type of a restriction goes as chosen or as typed, trimmed.
    standIn->ClearRequests();
    auto *gameType = Control<QComboBox>("edtDisableGameType");
    // Choosing item 1 from the list posts at once; the text typed afterwards waits until the combo
    // is left.
    ChooseTyped(gameType, 1);
    Focus(gameType);
    gameType->lineEdit()->selectAll();
    TypeText(gameType, " 国家赛 ");
    LeaveTo(Elsewhere());
    EXPECT_EQ(Posted(), (QStringList{"DisableGameType=省运会", "DisableGameType=国家赛"}));
    EXPECT_TRUE(Loads().empty());

    // The hidden restriction switch reloads the sport too.
    standIn->ClearRequests();
    auto *flag = Control<QCheckBox>("chkDisableEntryFlag");
    // The mouse can only work a box that is shown.
    flag->show();
    ClickCheck(flag);
    EXPECT_EQ(Posted(), QStringList{"DisableEntryFlag=1"});
    EXPECT_EQ(Loads().size(), 1u);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(GameEditorTest, DatesPostAChosenDayAndATypedDateOnLeaving)
{
    rowsOf["gameinfo"] = {{"StartDate", "2026-07-10"}};
    Open();
    auto *start = Control<DateEdit>("edtStartDate");
    // Entered and left without a change: nothing.
    Focus(start);
    LeaveTo(Elsewhere());
    EXPECT_TRUE(Posts().empty());
    // A typed date goes when the box is left.
    Type(start, "2026-08-01");
    // Typing alone sends nothing, so half a date never reaches the service.
    EXPECT_TRUE(Posts().empty());
    LeaveTo(Elsewhere());
    EXPECT_EQ(Posted(), QStringList{"StartDate=2026-08-01"});
    // A day chosen in the calendar goes as it closes.
    ChooseNextDay(start);
    // Just one more post: opening the calendar takes the focus from the box, but must not send the
    // old date again.
    EXPECT_EQ(Posted(), (QStringList{"StartDate=2026-08-01", "StartDate=2026-08-02"}));
}

TEST_F(GameEditorTest, FollowUps)
{
    Open();
    // The fee edits follow the fee box when it is left.
    auto *fee = Control<QCheckBox>("chkFeeFlag");
    // The fee edits react to the box being left, so it has to hold the focus first. Right after
    // the click they are still disabled.
    Focus(fee);
    ClickCheck(fee);
    EXPECT_EQ(Posted(), QStringList{"FeeFlag=1"});
    EXPECT_FALSE(Control<QLineEdit>("edtFeeSolo")->isEnabled());
    LeaveTo(Elsewhere());
    for (const char *name : {"edtFeeSolo", "edtFeeDuet", "edtFeeMulti"})
        EXPECT_TRUE(Control<QLineEdit>(name)->isEnabled()) << name;

    // The result titles follow their boxes, a user's tick and a loader's.
    ClickNode(SportNode(0));
    auto *title = Control<QLineEdit>("edtResultTitle2");
    EXPECT_FALSE(title->isEnabled());
    ClickCheck(Control<QCheckBox>("chkNeedResult2"));
    EXPECT_TRUE(title->isEnabled());
    // Loading 0 unticks the box the user has just ticked, and the title is disabled without any
    // click.
    rowsOf["sportinfo"] = {{"NeedResult2", "0"}};
    page->GameSetup()->LoadSportInfo(7, "S1");
    EXPECT_FALSE(title->isEnabled());
    // A new sport name leaves the tree alone.
    standIn->ClearRequests();
    Type(Control<QLineEdit>("edtSportName"), "跳水");
    QTest::keyClick(Control<QLineEdit>("edtSportName"), Qt::Key_Return);
    EXPECT_EQ(Posted(), QStringList{"SportName=跳水"});
    // The tree is read by SQL, so an empty list shows that it was not rebuilt.
    EXPECT_TRUE(SqlSent().isEmpty()) << SqlSent().join('\n').toStdString();

    // The non-local years follow their box on the posting path only.
    ClickNode(GroupNode(0, 0));
    auto *nonLocal = Control<QCheckBox>("chkNonLocalGroupsAge");
    EXPECT_FALSE(Control<QLineEdit>("edtNonLocalStartBirthYear")->isEnabled());
    ClickCheck(nonLocal);
    EXPECT_TRUE(Control<QLineEdit>("edtNonLocalStartBirthYear")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("edtNonLocalEndBirthYear")->isEnabled());
    // A change made by the program does not run the follow-up: the years stay enabled although the
    // box is now empty. The result titles above behave the other way.
    nonLocal->setChecked(false);
    EXPECT_TRUE(Control<QLineEdit>("edtNonLocalStartBirthYear")->isEnabled());

    // A renamed group: the tree is rebuilt and the group stays selected under its new name.
    Json renamed = Tree();
    // The first two rows both carry the group's name, so both must change for the rebuilt tree to
    // show one group.
    renamed[0]["GroupName"] = "丙组";
    renamed[1]["GroupName"] = "丙组";
    // The answer is matched by this piece of the query and must be ready before the rename,
    // because the rebuild follows the post directly.
    ServeSql("left outer join Info_Games b", renamed);
    standIn->ClearRequests();
    auto *groupName = Control<QLineEdit>("edtGroupName");
    Type(groupName, "丙组");
    QTest::keyClick(groupName, Qt::Key_Return);
    EXPECT_EQ(Posted(), QStringList{"GroupName=丙组"});
    // A rebuild replaces the tree's items, so the selection is found anew and no item pointer from
    // before may be used. The page's own pointers are checked for the same reason: one must equal
    // the new item, the other must be null.
    ASSERT_NE(page->GameSetup()->treeGameInfo->currentItem(), nullptr);
    EXPECT_TRUE(page->GameSetup()->treeGameInfo->currentItem()->text(0).contains("丙组"));
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, page->GameSetup()->treeGameInfo->currentItem());
    EXPECT_EQ(page->GameSetup()->CurrentGroupID, "G1");
    EXPECT_EQ(page->GameSetup()->ClickedTreeItem, nullptr);

    // The team event and exclusive codes follow their boxes.
    ClickNode(EventNode(0, 0, 0));
    ClickCheck(Control<QCheckBox>("chkNeedTeamEvent"));
    EXPECT_TRUE(Control<QLineEdit>("edtTeamAthletesLimited")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("edtTeamEventName")->isEnabled());
    ClickCheck(Control<QCheckBox>("chkIsOnlyOne"));
    EXPECT_TRUE(Control<QLineEdit>("edtOnlyOneCode")->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("edtOnlyOneExclude")->isEnabled());
    // As with the non-local years, unticking from code leaves the edits enabled.
    Control<QCheckBox>("chkIsOnlyOne")->setChecked(false);
    EXPECT_TRUE(Control<QLineEdit>("edtOnlyOneCode")->isEnabled());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

TEST_F(GameEditorTest, ARefusedPostShowsTheServicesMessageKeepsTheInputAndClearsTheMarks)
{
    rowsOf["sportinfo"] = {{"DisableEntryType", "1"}};
    Open();
    // Set after Open, so that the page comes up normally and the posts that follow are turned
    // down.
    refuse = true;
    // Expects exactly one message and both marks cleared, then empties the messages so that the
    // next step counts only its own. Clearing the marks is what sets a refused post apart from a
    // held one.
    const auto expectRefused = [this](const char *what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(Messages(), QStringList{"参数错误"});
        EXPECT_FALSE(page->ParaEntered);
        EXPECT_FALSE(page->ParaChanged);
        dialogs->messages.clear();
    };
    auto *game = Control<QLineEdit>("edtGameName");
    Type(game, "新名");
    LeaveTo(Elsewhere());
    expectRefused("game edit left");
    EXPECT_EQ(game->text(), "新名");
    ClickCheck(Control<QCheckBox>("chkInfoStatus"));
    expectRefused("check box");
    // The box keeps the user's tick although the service did not take it; nothing is rolled back.
    EXPECT_TRUE(Control<QCheckBox>("chkInfoStatus")->isChecked());
    Choose(Control<QComboBox>("cmbGameType"), 1);
    expectRefused("combo");
    ChooseNextDay(Control<DateEdit>("edtEndDate"));
    expectRefused("date");

    ClickNode(SportNode(0));
    standIn->ClearRequests();
    auto *teams = Control<QLineEdit>("edtDelegationTeams");
    // The same edit is refused on both ways of sending, first by leaving and then by Return. Type
    // enters it again in between, which starts a new edit.
    Type(teams, "3");
    LeaveTo(Elsewhere());
    expectRefused("sport edit left");
    Type(teams, "4");
    QTest::keyClick(teams, Qt::Key_Return);
    expectRefused("sport edit committed");
    EXPECT_EQ(teams->text(), "4");
    Choose(Control<QComboBox>("cmbDisableEntryType"), 2);
    expectRefused("restriction type");
    EXPECT_TRUE(Loads().empty()) << "a refused post reloads nothing";
    auto *gameType = Control<QComboBox>("edtDisableGameType");
    // The text is typed without selecting first, since only the refusal matters here and not the
    // value sent.
    Focus(gameType);
    TypeText(gameType, "国家赛");
    LeaveTo(Elsewhere());
    expectRefused("typed restriction game type");

    ClickNode(GroupNode(0, 0));
    standIn->ClearRequests();
    Type(Control<QLineEdit>("edtGroupName"), "丙组");
    LeaveTo(Elsewhere());
    expectRefused("group name left");
    EXPECT_TRUE(SqlSent().isEmpty()) << "a refused rename rebuilds no tree";
}
