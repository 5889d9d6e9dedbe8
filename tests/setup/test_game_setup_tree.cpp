// The competition-setup page as an administrator opens it and walks the game tree: what is
// loaded for the chosen game, which ids, panel, menu items and loader each level's click gives,
// what each click collapses, and the tree's reload.
#include "GameSetupFixture.h"

#include "gamesetup/GameParaTables.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

// Follows a single opening through its requests and then through the state they leave on the page.
TEST_F(GameSetupTest, OpeningOneGameLoadsItsTreePicturesPanelAndLists)
{
    Open(false);
    EXPECT_EQ(DM()->PendingGameID, 0);
    const QStringList sql = SqlSent();
    // Stops here if there are too few statements, since the next lines index the list. The first
    // three are checked by position, the later ones only by being among those sent.
    ASSERT_GE(sql.size(), 5) << sql.join('\n').toStdString();
    EXPECT_TRUE(sql[0].contains(" and GameID=7 ")) << sql[0].toStdString();
    EXPECT_TRUE(sql[1].contains("select GameName from Info_Games")) << sql[1].toStdString();
    EXPECT_TRUE(sql[2].contains("left outer join Info_Games b")) << sql[2].toStdString();
    // The whole statement is compared, double spaces included. The union adds the no-scoring row
    // with number 0, and the ordering by number puts it first in the combo.
    EXPECT_TRUE(sql.contains("select '不计分' as ScoreTypeName,0 as ScoreTypeNo union select ScoreTypeName,ScoreTypeNo "
                             "from Info_Rank_ScoreType where OrgID='O1'  and GameID=7 order by ScoreTypeNo"));
    EXPECT_TRUE(sql.contains("select OrgID,fUnitID,fUnitName,fUnitShortName from Info_Unit a  where a.orgid='O1' and "
                             "Type=0  order by a.fUnitName "));
    QStringList logos;
    // Keeps the last two parts of each request, the game and the picture number, so three pictures
    // of game 7 become 7/4, 7/5 and 7/6.
    for (const RecordedRequest &r : RequestsOf("APP_Get_Game_Logo"))
        logos << r.suffixParts.mid(r.suffixParts.size() - 2).join('/');
    EXPECT_EQ(logos, (QStringList{"7/4", "7/5", "7/6"}));
    const auto loads = Loads();
    ASSERT_EQ(loads.size(), 1u);
    // The order counts too. These six keys lead every loader's request, and the test of the level
    // clicks skips exactly six to reach a loader's own ids.
    EXPECT_EQ(Keys(loads[0].decoded), (QStringList{"functitle", "orgid", "userid", "mstaffid", "functionpass", "gameid"}));
    EXPECT_EQ(Value(loads[0], "functitle"), "gameinfo");
    EXPECT_EQ(Value(loads[0], "orgid"), "O1");
    EXPECT_EQ(Value(loads[0], "userid"), "U1");
    EXPECT_EQ(Value(loads[0], "mstaffid"), "S1");
    EXPECT_EQ(Value(loads[0], "gameid"), "7");
    EXPECT_EQ(loads[0].mode, 2) << "the loaders' request travels encrypted";
    EXPECT_TRUE(Posts().empty());

    EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
    EXPECT_EQ(page->GameSetup()->CurrentGameName, "演示游泳赛");
    // Opening chooses the game only, so the ids and names of the lower levels have to start out
    // empty.
    for (const QString *id : {&page->GameSetup()->CurrentSportID, &page->GameSetup()->CurrentGroupID,
                              &page->GameSetup()->CurrentEventID, &page->GameSetup()->CurrentSportEnroll,
                              &page->GameSetup()->CurrentGender, &page->GameSetup()->CurrentGroupName})
        EXPECT_TRUE(id->isEmpty());
    EXPECT_EQ(page->GameSetup()->edtGroups->toPlainText().split('\n'), GamePara::GroupImportHints());
    EXPECT_EQ(page->GameSetup()->edtEvents->toPlainText().split('\n'), GamePara::EventImportHints());
    ASSERT_EQ(Tree_()->topLevelItemCount(), 1);
    EXPECT_TRUE(GameNode()->isExpanded());
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, GameNode());
    EXPECT_EQ(SportNode(0)->childCount(), 2);
    EXPECT_FALSE(page->GameSetup()->plGameInfo->isHidden());
    EXPECT_EQ(Control<QComboBox>("cmbScoreTypeNo")->itemText(0), "不计分");
    // Runs parallel to the combo's items: the entry at an index is the code of the item at that
    // index, here "0" for the no-scoring item.
    EXPECT_EQ(page->GameSetup()->ScoreTypeNoList, (QStringList{"0", "3"}));
    EXPECT_EQ(page->GameSetup()->cmbDelegationEnroll->count(), 2);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('|').toStdString();
}

// With two games nothing is chosen on opening, so closing the open list again must not be taken
// for a choice.
TEST_F(GameSetupTest, ClosingTheGamesListWithoutAChoiceSendsNothing)
{
    OpenTwoGames();
    ASSERT_EQ(page->cmbGames->currentIndex(), -1);
    QTest::mouseClick(page->cmbGames, Qt::LeftButton);
    // The key goes to the list's view, not to the combo box, because the open list is what
    // receives keys.
    QTest::keyClick(page->cmbGames->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_EQ(page->GameSetup()->CurrentGameID, 0);

    // Choosing the second game loads it.
    Choose(page->cmbGames, 1);
    EXPECT_EQ(page->GameSetup()->CurrentGameID, 8);
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads()[0], "gameid"), "8");
}

namespace {

// What a click on one level of the tree is expected to leave behind.
struct LevelExpect
{
    // Object name of the one panel that is shown; the others in the test's list have to be hidden.
    const char *panel;
    // Object names of the visible menu items in menu order. They are compared as a list, so moving
    // an item in the menu changes the expectation.
    QStringList items;
    const char *functitle; // nullptr: no load
};

// Ordered game, sport, group, event and read as levels[level - 1], so the order here is the
// numbering of the levels.
const LevelExpect levels[] = {
    {"plGameInfo", {"mImportmSportRuleXml"}, nullptr},
    {"plSportInfo",
     {"mSportDelete", "mSportToInfo", "mSportEntryTime", "mSportJudgeTime", "mExportSportRuleXml", "mClearEntryTime"},
     "sportinfo"},
    {"plGroupInfo", {"mGroupDelete", "mGroupDeleteEvent"}, "groupinfo"},
    {"plEventInfo", {"mEventDelete", "mEventScoreType", "mEventLimited", "mEventResultType", "mEventLimitedSport"},
     "eventinfo"}};

} // namespace

// Tries all sixteen pairs of a first and a second click, the same node twice included, so that
// anything left over from the earlier level shows up.
TEST_F(GameSetupTest, EachLevelsClickAfterEachOtherGivesItsIdsPanelMenuAndLoader)
{
    Open();
    // The sport is the second one, while the group and the event belong to the first. Going
    // between them changes the sport id as well, S2 against S1, and a stale id can't pass
    // unnoticed.
    const auto node = [this](int level) {
        return level == 1 ? GameNode() : level == 2 ? SportNode(1) : level == 3 ? GroupNode(0, 1) : EventNode(0, 1, 0);
    };
    for (int before = 1; before <= 4; ++before)
        for (int level = 1; level <= 4; ++level) {
            // Reads as two digits: 23 is a sport clicked first and then a group.
            SCOPED_TRACE(before * 10 + level);
            ClickNode(node(before));
            // Drops the first click's requests, so the counts below belong to the second click
            // alone.
            standIn->ClearRequests();
            ClickNode(node(level));
            const LevelExpect &want = levels[level - 1];
            // The ids of the level and above; those below are empty.
            EXPECT_EQ(page->GameSetup()->CurrentGameID, 7);
            const QString sport = level == 2 ? "S2" : level > 2 ? "S1" : "";
            EXPECT_EQ(page->GameSetup()->CurrentSportID, sport);
            // Both sports carry the same enroll text, so it depends only on the level being a
            // sport or lower.
            EXPECT_EQ(page->GameSetup()->CurrentSportEnroll, level >= 2 ? "游泳" : "");
            EXPECT_EQ(page->GameSetup()->CurrentGroupID, level >= 3 ? "G2" : "");
            EXPECT_EQ(page->GameSetup()->CurrentGroupName, level >= 3 ? "G2" : "");
            EXPECT_EQ(page->GameSetup()->CurrentGender, level >= 3 ? "X" : "");
            EXPECT_EQ(page->GameSetup()->CurrentEventID, level == 4 ? "E3" : "");
            EXPECT_EQ(page->GameSetup()->ClickedTreeItem, node(level));
            // One panel shown.
            for (QFrame *panel :
                 {page->GameSetup()->plGameInfo, page->GameSetup()->plSportInfo, page->GameSetup()->plGroupInfo,
                  page->GameSetup()->plEventInfo, page->GameSetup()->plGroupAgeInfo,
                  page->GameSetup()->plDelegationInfo, page->GameSetup()->plRankScore})
                EXPECT_EQ(panel->isHidden(), panel->objectName() != QLatin1String(want.panel))
                    << panel->objectName().toStdString();
            QStringList offered;
            for (QAction *item : page->GameSetup()->pmSportFunc->actions())
                if (item->isVisible())
                    offered << item->objectName();
            EXPECT_EQ(offered, want.items);
            // The loader as the service receives it; the game's own panel was filled when it was chosen.
            const auto loads = Loads();
            // The game level has no load to look at. Leaving here also keeps loads[0] from being
            // read on an empty list.
            if (!want.functitle) {
                EXPECT_TRUE(standIn->Requests().empty()) << Sent().join(',').toStdString();
                continue;
            }
            ASSERT_EQ(loads.size(), 1u);
            const RecordedRequest &load = loads[0];
            EXPECT_EQ(Value(load, "functitle"), want.functitle);
            // Skips the six keys common to all loaders and leaves the ids this loader adds.
            QStringList keys = Keys(load.decoded).mid(6);
            QStringList ids;
            for (const QString &key : keys)
                ids << QString::fromStdString(load.decoded.value(key.toStdString(), ""));
            // Indexed by the level itself, so entry 0 is unused and entry 1 belongs to the game,
            // which never gets this far. An event is asked for by sport and event only: keys
            // sportid and eventid with S1 and E3 give "sportid,eventid=S1,E3".
            const char *wantIds[] = {"", "", "sportid=S2", "sportid,groupid=S1,G2", "sportid,eventid=S1,E3"};
            EXPECT_EQ(keys.join(',') + '=' + ids.join(','), wantIds[level]);
            // Only a click on a sport asks for a picture besides its row.
            EXPECT_EQ(RequestsOf("Interface_Image_Func").size(), level == 2 ? 1u : 0u);
        }
    EXPECT_TRUE(Posts().empty());
}

// One sequence of clicks in which each step starts from the expansion the step before left, so the
// steps can't be reordered on their own.
TEST_F(GameSetupTest, ClicksCollapseWhatThePartSays)
{
    Open();
    // A group, then a sibling group: the first collapses.
    ClickNode(SportNode(0));
    ClickNode(GroupNode(0, 0));
    EXPECT_TRUE(GroupNode(0, 0)->isExpanded());
    ClickNode(GroupNode(0, 1));
    EXPECT_FALSE(GroupNode(0, 0)->isExpanded());
    EXPECT_TRUE(GroupNode(0, 1)->isExpanded());
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, GroupNode(0, 1));

    // An event leaves the expansion and ExpandedTreeItem alone.
    ClickNode(EventNode(0, 1, 0));
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, GroupNode(0, 1));
    EXPECT_TRUE(SportNode(0)->isExpanded());

    // A group of another sport collapses the sport of the group expanded before.
    page->GameSetup()->treeGameInfo->scrollToItem(GroupNode(1, 0));
    ClickNode(GroupNode(1, 0));
    EXPECT_FALSE(SportNode(0)->isExpanded());
    EXPECT_TRUE(GroupNode(1, 0)->isExpanded());

    // A sport after a group of another sport collapses that group's sport.
    ClickNode(SportNode(0));
    EXPECT_FALSE(SportNode(1)->isExpanded());
    EXPECT_TRUE(SportNode(0)->isExpanded());
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, SportNode(0));

    // The same sport again: collapsed and expanded, so it stays open.
    ClickNode(SportNode(0));
    EXPECT_TRUE(SportNode(0)->isExpanded());

    // The game node collapses everything below it.
    ClickNode(GroupNode(0, 0));
    // A group was opened just before, so there is something at both lower levels to collapse. The
    // game node itself stays open.
    ClickNode(GameNode());
    EXPECT_TRUE(GameNode()->isExpanded());
    EXPECT_FALSE(SportNode(0)->isExpanded());
    EXPECT_FALSE(GroupNode(0, 0)->isExpanded());
}

TEST_F(GameSetupTest, ThePointerOnTheTreeHidesTheTeamsAndRankingPanelsOnly)
{
    Open();
    for (QFrame *panel :
         {page->GameSetup()->plDelegationInfo, page->GameSetup()->plRankScore, page->GameSetup()->plGroupAgeInfo})
        panel->show();
    // Sent directly, so the test doesn't depend on where the real pointer is. The same event is
    // used for both widgets.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(page->GameSetup()->treeGameInfo, &enter);
    EXPECT_TRUE(page->GameSetup()->plDelegationInfo->isHidden());
    EXPECT_TRUE(page->GameSetup()->plRankScore->isHidden());
    EXPECT_FALSE(page->GameSetup()->plGroupAgeInfo->isHidden());
    // Entering the group panel's entry area leaves the age panel open as well.
    QApplication::sendEvent(page->GameSetup()->plGroupInfoEntry, &enter);
    EXPECT_FALSE(page->GameSetup()->plGroupAgeInfo->isHidden());
}

TEST_F(GameSetupTest, TheTreesMenuOpensAtThePointerWithTheLevelsItems)
{
    Open();
    ClickNode(SportNode(0));
    // The rectangle is in the viewport's coordinates, which is why the event goes to the viewport
    // and its global position is mapped from there.
    const QRect rect = page->GameSetup()->treeGameInfo->visualItemRect(SportNode(0));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, rect.center(),
                           page->GameSetup()->treeGameInfo->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(page->GameSetup()->treeGameInfo->viewport(), &menu);
    EXPECT_TRUE(page->GameSetup()->pmSportFunc->isVisible());
    // A distance below 40 is accepted instead of an exact point, as a popup may be shifted a
    // little from the place asked for.
    EXPECT_LT((page->GameSetup()->pmSportFunc->pos() -
               page->GameSetup()->treeGameInfo->viewport()->mapToGlobal(rect.center()))
                  .manhattanLength(),
              40);
    // A popup left open would keep taking the mouse and keyboard input.
    page->GameSetup()->pmSportFunc->close();
}

namespace {

// A right click as the window system gives it: the press, the menu request, the release.
void RightClick(QWidget *on, QPoint at)
{
    QTest::mousePress(on, Qt::RightButton, {}, at);
    // Sent between press and release, so the menu is already open when the button comes up, and
    // that release must neither close it nor choose an item.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, on->mapToGlobal(at));
    QApplication::sendEvent(on, &menu);
    QTest::mouseRelease(on, Qt::RightButton, {}, at);
    QApplication::processEvents();
}

// Asks each action whether it is visible, which doesn't depend on the menu being open. The items
// can therefore also be read after the menu has closed.
QStringList MenuOffers(const QMenu *menu)
{
    QStringList offered;
    for (QAction *item : menu->actions())
        if (item->isVisible())
            offered << item->objectName();
    return offered;
}

} // namespace

// The mark over the node a menu is open for, or none.
QWidget *MenuMark(QTreeWidget *tree)
{
    // Gives null when there is no mark. The mark is a child of the viewport, so its geometry can
    // be compared with an item's rectangle directly.
    return tree->viewport()->findChild<QWidget *>(QStringLiteral("menuRowMark"));
}

// A right click on another node offers that node's level's items and marks it, and chooses nothing:
// Esc leaves the node chosen before chosen, its panel, ids and menu, with nothing loaded or sent.
TEST_F(GameSetupTest, TheTreesMenuIsTheMenuOfTheNodeUnderThePointerAndEscChoosesNothing)
{
    Open();
    QTreeWidget *tree = page->GameSetup()->treeGameInfo;
    QWidget *view = tree->viewport();
    QMenu *menu = page->GameSetup()->pmSportFunc;
    // Each level is pointed at once while a node of another level is chosen. The item pointers are
    // taken once up front and hold because nothing in this test rebuilds the tree.
    const struct
    {
        QTreeWidgetItem *before, *pointed;
        int beforeLevel, level;
    } cases[] = {{GroupNode(0, 0), SportNode(1), 3, 2},
                 {SportNode(1), GroupNode(0, 1), 2, 3},
                 {EventNode(0, 0, 0), GameNode(), 4, 1},
                 {GameNode(), EventNode(0, 1, 0), 1, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        ClickNode(c.before);
        // Kept to be compared after Esc, when the ids have to be those of the node chosen before.
        const QString sport = page->GameSetup()->CurrentSportID, group = page->GameSetup()->CurrentGroupID,
                      event = page->GameSetup()->CurrentEventID;
        // Brings the node into view before its rectangle is used. In the last case the click on
        // the game node has just collapsed the tree, and scrolling to the event opens its parents
        // again.
        tree->scrollToItem(c.pointed);
        QApplication::processEvents();
        standIn->ClearRequests();
        RightClick(view, tree->visualItemRect(c.pointed).center());
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(MenuOffers(menu), levels[c.level - 1].items);
        QWidget *mark = MenuMark(tree);
        // Stops the test when there is no mark, as the next line uses it.
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->geometry().contains(tree->visualItemRect(c.pointed).center()));
        // Checked while the menu is still open: pointing at a node changes neither the clicked nor
        // the current item.
        EXPECT_EQ(page->GameSetup()->ClickedTreeItem, c.before);
        EXPECT_EQ(tree->currentItem(), c.before);

        QTest::keyClick(menu, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(MenuMark(tree), nullptr);
        EXPECT_EQ(page->GameSetup()->ClickedTreeItem, c.before);
        EXPECT_EQ(tree->currentItem(), c.before);
        EXPECT_TRUE(c.before->isSelected());
        EXPECT_EQ(page->GameSetup()->CurrentSportID, sport);
        EXPECT_EQ(page->GameSetup()->CurrentGroupID, group);
        EXPECT_EQ(page->GameSetup()->CurrentEventID, event);
        EXPECT_FALSE(page->findChild<QFrame *>(QString::fromLatin1(levels[c.beforeLevel - 1].panel))->isHidden());
        // The closed menu is back to the items of the node chosen before, not those of the node
        // that was pointed at.
        EXPECT_EQ(MenuOffers(menu), levels[c.beforeLevel - 1].items);
        EXPECT_TRUE(standIn->Requests().empty()) << Sent().join(',').toStdString();
    }

    // The node already shown opens its menu without a load; away from the nodes there is no menu.
    ClickNode(SportNode(0));
    standIn->ClearRequests();
    RightClick(view, tree->visualItemRect(SportNode(0)).center());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(Loads().empty());
    menu->close();
    // A point three pixels above the lower edge, below the last node, so there is no item under
    // the pointer.
    RightClick(view, QPoint(view->width() / 2, view->height() - 3));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(SportNode(0)->isSelected());
}

// A group is chosen while the menu is opened on a sport. The command has to act on the sport,
// because that is the node whose menu the user sees.
TEST_F(GameSetupTest, ADeletionChosenInTheMenuOfAnotherNodeDeletesThatNode)
{
    Open();
    ClickNode(GroupNode(0, 0));
    page->GameSetup()->treeGameInfo->scrollToItem(SportNode(1));
    QApplication::processEvents();
    RightClick(page->GameSetup()->treeGameInfo->viewport(),
               page->GameSetup()->treeGameInfo->visualItemRect(SportNode(1)).center());
    ASSERT_TRUE(page->GameSetup()->pmSportFunc->isVisible());
    ASSERT_TRUE(page->GameSetup()->mSportDelete->isVisible());
    // The group is still the chosen node, yet its delete item isn't offered.
    EXPECT_FALSE(page->GameSetup()->mGroupDelete->isVisible());
    standIn->ClearRequests();
    // The answer is set before the click, since the question is asked while the click is being
    // handled.
    dialogs->answers = {DialogService::Yes};
    // Clicks the item where the menu draws it instead of triggering the action, so the real path
    // through the open menu is tested.
    QTest::mouseClick(page->GameSetup()->pmSportFunc, Qt::LeftButton, {},
                      page->GameSetup()->pmSportFunc->actionGeometry(page->GameSetup()->mSportDelete).center());
    QApplication::processEvents();
    // value(0) gives an empty text when nothing was asked, so a missing question fails the check
    // without reading past the list.
    EXPECT_TRUE(dialogs->questions.value(0).startsWith(QStringLiteral("继续操作将删除该比赛大项！")));
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Value(Posts()[0], "functype"), "2");
    EXPECT_EQ(Value(Posts()[0], "sportid"), "S2");
    // The group chosen before the menu opened must not travel along with the deletion of a sport.
    EXPECT_EQ(Value(Posts()[0], "groupid"), "<none>");
}

TEST_F(GameSetupTest, CaptionsHintsAndPromptsAUserReads)
{
    Open();
    EXPECT_EQ(page->GameSetup()->imgQRCode->toolTip(), "赛事信息发布二维码，双击保存");
    EXPECT_EQ(page->GameSetup()->imgQRCode2->toolTip(), "微信报名二维码，双击保存");
    QTest::mouseClick(page->GameSetup()->btnGoDelegation, Qt::LeftButton);
    auto *title = page->GameSetup()->plDelegationInfo->findChild<QLabel *>(QStringLiteral("lbDelegationInfo"));
    ASSERT_TRUE(title);
    // isVisible is stricter than isHidden: it also needs every parent to be shown, so this proves
    // the button opened the panel.
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), "参赛队伍设置");
    // The edit lies on the group's panel, so a group has to be clicked before it can be visible.
    ClickNode(GroupNode(0, 0));
    auto *endDateUp = Control<QLineEdit>("edtEndDateUp");
    EXPECT_TRUE(endDateUp->isVisible());
    EXPECT_EQ(endDateUp->placeholderText(), "格式：yyyy-mm-dd");
}

TEST_F(GameSetupTest, ReloadRebuildsTheTreeAndSelectsTheNodeWorkedOn)
{
    Open();
    ClickNode(GroupNode(0, 1));
    standIn->ClearRequests();
    // Selects the node of the current group in the rebuilt tree without running its click.
    page->GameSetup()->ReloadGameTree(TParaGameSetup::TreeSelect::Group);
    // The rebuild replaces the items, so the pointer to the clicked one is cleared and not left
    // pointing at an item that is gone.
    EXPECT_EQ(page->GameSetup()->ClickedTreeItem, nullptr);
    ASSERT_NE(page->GameSetup()->treeGameInfo->currentItem(), nullptr);
    // GroupNode looks the item up again after the reload. A pointer kept from before would not do
    // here.
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), GroupNode(0, 1));
    EXPECT_EQ(page->GameSetup()->ExpandedTreeItem, GroupNode(0, 1));
    EXPECT_EQ(page->GameSetup()->CurrentGroupID, "G2");
    EXPECT_TRUE(Loads().empty());

    // Asked to, it runs the click on the node selected: the group is loaded again.
    page->GameSetup()->ReloadGameTree(TParaGameSetup::TreeSelect::Sport, true);
    // Asked for the sport while a group was current, the selection goes up to that group's sport.
    // The click then run there loads the sport's row and empties the group id.
    EXPECT_EQ(page->GameSetup()->treeGameInfo->currentItem(), SportNode(0));
    EXPECT_EQ(page->GameSetup()->ClickedTreeItem, SportNode(0));
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(Value(Loads()[0], "functitle"), "sportinfo");
    EXPECT_TRUE(page->GameSetup()->CurrentGroupID.isEmpty());
}
