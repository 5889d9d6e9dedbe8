// The on-site results page against the stand-in: entering it, the sport and the tree, tree
// clicks and the documents they load, the schedule editor and dropped sheets, publishing and
// printing, and the sport strip's double clicks.
#include "BusyWork.h"
#include "DateEdit.h"
#include "FileDropFrame.h"
#include "Frame_LED.h"
#include "Meanwhile.h"
#include "OnSiteFixture.h"
#include "QueuedInput.h"
#include "ResultPageRules.h"
#include "RunEnds.h"
#include "SheetWriter.h"
#include "ToldUnknown.h"
#include "led/ResultLedPanel.h"
#include "onsite/OnSiteRules.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

using namespace OnSiteRules;

namespace {

// The game name is a link only where its text stands: the click lands there.
void ClickGameName(QLabel *name)
{
    // The alignment and the wrapping flag are combined so that the style lays the text out as the
    // label draws it. Without the wrap flag, a long name would give a rectangle on one line and
    // its centre could miss the text.
    const int flags = int(name->alignment()) | (name->wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect text =
        name->style()->itemTextRect(name->fontMetrics(), name->contentsRect(), flags, true, name->text());
    QTest::mouseClick(name, Qt::LeftButton, {}, text.center());
}

// Takes the list by value, so the caller's list keeps its order. It is used where the offered
// commands matter and their order does not.
QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// What a tree shows, node by node, with each node's data.
void CollectTree(QTreeWidgetItem *item, QStringList &out)
{
    // One line per node, with the caption, a bar and the data as JSON text, parents before their
    // children. CollectNodes must use the same form and order, as the two lists are compared line
    // by line.
    out << item->text(0) + u'|' + DumpJsonText(NodeJson(item));
    for (int i = 0; i < item->childCount(); ++i)
        CollectTree(item->child(i), out);
}

// The counterpart of CollectTree for the nodes the rules build, before they become tree items. A
// change to the format of one has to be made in the other as well.
void CollectNodes(const TreeNode &node, QStringList &out)
{
    out << node.caption + u'|' + DumpJsonText(node.data);
    for (const TreeNode &child : node.children)
        CollectNodes(child, out);
}

// A choice in the box's list as a user makes it with the keys: the list opened, the arrow keys to
// the sport, Enter. The box acts on it even when it names that sport already.
void ChooseInList(QComboBox *box, int index)
{
    // The assertions below leave this helper when they fail, not the test that called it. A test
    // that goes on after a failed choice then reports follow-up failures, and the first message is
    // the one to read.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(list->isVisible());
    // With nothing chosen the row is -1, which is below any index, so the walk starts downwards.
    // The step count is limited to one more than the entries, so a list that does not move ends in
    // the assertion and not in an endless loop.
    for (int step = 0; step <= box->count() && list->currentIndex().row() != index; ++step)
        QTest::keyClick(list, list->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentIndex().row(), index);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_FALSE(list->isVisible());
}

// The refusal shown when a step would lose unsaved cells. It names both ways out, saving or a
// double click on the blank area, and the tests for the tree and its menu compare against it.
const QString EditPending = QStringLiteral("请先保存已修改数据。\n或者双击右侧空白区域主动放弃修改。");

} // namespace

// ---- entry ------------------------------------------------------------------------------------

TEST_F(OnSitePageTest, EntrySqlForEachKindOfUser)
{
    dm->Sport = QStringLiteral("田径");
    // The count of own sports is asked for up to power 6, and a count other than 0 restricts the
    // list. The user with power 9 has a count of 3 and is still unrestricted, because for that
    // power the count is not read.
    struct Case
    {
        int flag, power;
        const char *ownSports;
        bool restricted;
    } cases[] = {{22, 6, "2", true}, {22, 6, "0", false}, {27, 9, "3", false}, {22, 99, "0", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flag * 1000 + c.power);
        dm->UserFlag = c.flag;
        dm->UserPower = c.power;
        // The reply is set in each round, since the count differs between the two users with power
        // 6. With 2 the list is restricted and with 0 it is not, while flag and power are the
        // same.
        standIn->OnSql(QStringLiteral("from Info_Staff_Sports"),
                       StandInReply::Rows(Arr({Obj({{"counts", c.ownSports}})})));
        standIn->ClearRequests();
        page->StartOnSiteResultMode();
        const QStringList sql = Sql();
        EXPECT_TRUE(sql.contains(ResultRules::GameRowSql("GO", 1001)));
        EXPECT_EQ(sql.contains(ResultRules::OwnSportCountSql("GO", "S1")), c.power <= 6);
        EXPECT_TRUE(sql.contains(ResultRules::SportListSql("GO", 1001, c.restricted, c.flag, "S1", "田径")))
            << sql.join("\n").toStdString();
    }
}

TEST_F(OnSitePageTest, OneSportBuildsTheTreeOnceWithTheReadPass)
{
    ServeRows("get_sport_groupnames", Arr({Obj({{"groupname", "甲组"}}), Obj({{"groupname", "乙组"}})}));
    ServeRows("get_sport_eventnames", Arr({Obj({{"eventname", "100米"}})}));
    // The field is enabled on purpose before entering. The later check that it is disabled then
    // shows that entering resets the result-documents page, and not that the field happened to
    // start that way.
    page->dtResultDoc->setEnabled(true);
    page->StartOnSiteResultMode();

    EXPECT_EQ(page->TabControl1->currentWidget(), page->OnSitePage()->tabResultVRS);
    EXPECT_EQ(page->AccessMode, 3);
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("运动会-赛事编排及现场成绩处理"));
    EXPECT_EQ(page->OnSitePage()->cmbGameSport_VRS->currentIndex(), 0);
    // Selecting the single sport and building the tree could each read the schedule. Exactly one
    // read is allowed, so a second refresh during entry would show up here.
    EXPECT_EQ(Vrs("get_schedules_list").size(), 1u);
    EXPECT_EQ(page->ScheduleLevel, 3);
    EXPECT_EQ(page->OnSitePage()->OnSiteSportID, QStringLiteral("TJ"));
    EXPECT_EQ(page->OnSitePage()->CurSportEnroll, QStringLiteral("田径"));
    EXPECT_EQ(page->OnSitePage()->JudgePower, 8);
    ASSERT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 1);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItem(0)->text(0), QStringLiteral("运动会-田径【共1项】"));
    EXPECT_EQ(page->OnSitePage()->lbGameName_VRS->text(), QStringLiteral("运动会【田径】"));
    EXPECT_FALSE(page->OnSitePage()->imgQRCode->pixmap().isNull());
    // With a sport bound, adding and dropping sheets are available. Saving and the editor's fields
    // stay off until an entry is begun, so nothing can be stored from an empty form.
    EXPECT_TRUE(page->OnSitePage()->dtScheduleList->isEnabled());
    EXPECT_TRUE(page->OnSitePage()->btnAddSchedule_VRS->isEnabled());
    EXPECT_FALSE(page->OnSitePage()->btnSaveSchedule_VRS->isEnabled());
    EXPECT_FALSE(page->OnSitePage()->plResultVRS_ArrangeInfo->isEnabled());
    EXPECT_EQ(page->EditorSportID, QStringLiteral("TJ"));
    auto *date = qobject_cast<DateEdit *>(page->OnSitePage()->edtScheduleDate_VRS);
    ASSERT_NE(date, nullptr);
    // With no schedule item chosen the editor starts at today's date. The cast above also makes
    // sure that the field is the project's own date editor and not a plain text box.
    EXPECT_EQ(date->text(), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(page->OnSitePage()->edtScheduleGroup_VRS->count(), 2);
    EXPECT_EQ(page->OnSitePage()->edtScheduleEvent_VRS->itemText(0), QStringLiteral("100米"));
    // The result-documents page waits for an item again.
    EXPECT_FALSE(page->dtResultDoc->isEnabled());
    EXPECT_FALSE(page->dtResultDoc2->isEnabled());
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("未选定日程项"));

    // The user and the pass just read go with every request; the power is asked for the
    // login's staff member without a pass.
    for (const auto &request : Vrs()) {
        const QString title = FieldOf(request, "functitle");
        EXPECT_EQ(FieldOf(request, "userid"), "U1") << title.toStdString();
        // The request for the judge's power goes out without a pass, while the other requests
        // carry FP1. The loop covers all titles, so a new request that forgets the user, the game
        // or the sport fails here.
        EXPECT_EQ(FieldOf(request, "functionpass"), title == u"get_judge_power" ? "" : "FP1") << title.toStdString();
        EXPECT_EQ(FieldOf(request, "gameid"), "1001");
        EXPECT_EQ(FieldOf(request, "sportid"), "TJ");
    }
    EXPECT_EQ(FieldOf(Vrs("get_sport_eventnames").at(0), "groupname"), "");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // An empty game name comes from the game's row.
    page->SetOnSiteGame(1001, QString());
    page->StartOnSiteResultMode();
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("库中运动会-赛事编排及现场成绩处理"));
}

TEST_F(OnSitePageTest, SeveralSportsWaitForTheUsersChoice)
{
    ServeSports({{"SW", "游泳"}, {"TJ", "田径"}});
    page->StartOnSiteResultMode();
    EXPECT_EQ(page->OnSitePage()->cmbGameSport_VRS->count(), 2);
    // Two sports leave the box without a choice, and without a choice there is no schedule to
    // read. Taking the first entry by default would send requests for a sport the user did not
    // pick.
    EXPECT_EQ(page->OnSitePage()->cmbGameSport_VRS->currentIndex(), -1);
    EXPECT_TRUE(Vrs("get_schedules_list").empty());
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 0);
    EXPECT_EQ(page->OnSitePage()->lbGameName_VRS->text(), QStringLiteral("运动会"));

    PickSport(1); // through 游泳 with the arrow key: each sport passed is chosen
    EXPECT_EQ(page->OnSitePage()->OnSiteSportName, QStringLiteral("田径"));
    // The arrow key passes 游泳 on its way to 田径, and each stop counts as a choice. Two schedule
    // reads are therefore correct, and the tree must hold the result of the second and not both.
    EXPECT_EQ(Vrs("get_schedules_list").size(), 2u);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 1);

    // A double click on the panel around the box is a refresh; one on the box's strip is not.
    standIn->ClearRequests();
    // The point near the corner lies on the panel and not on a control in it. The same point on
    // the strip is tried afterwards and must send nothing in this mode.
    UserDoubleClick(page->OnSitePage()->Panel13, QPoint(2, 2));
    EXPECT_EQ(Vrs("get_schedules_list").size(), 1u);
    standIn->ClearRequests();
    UserDoubleClick(page->OnSitePage()->lbSport_VRS, QPoint(2, 2));
    EXPECT_TRUE(Vrs().empty());
}

TEST_F(OnSitePageTest, AGameOrSportTheServiceDoesNotKnowEmptiesTheTree)
{
    ServeSports({{"TJ", "田径"}, {"XX", "旧项目"}});
    // The sport is in the list but its own row is missing, so it can be chosen and then proves
    // unknown. An item of the valid sport is opened first, which gives the reset something to
    // undo.
    standIn->OnSql(QStringLiteral("SportID='XX'"), StandInReply::Rows(Json::array()));
    page->StartOnSiteResultMode();
    PickSport(0);
    Click(Node({0, 0}));
    EXPECT_EQ(page->OnSitePage()->OnSiteScheduleID, 3001);

    PickSport(1);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 0);
    // The chosen item has to go with the tree. If 3001 stayed, a later command would act on an
    // item that is no longer shown.
    EXPECT_EQ(page->OnSitePage()->OnSiteScheduleID, -1);
    EXPECT_EQ(page->OnSitePage()->cmbGameSport_VRS->currentIndex(), -1);
    EXPECT_EQ(page->OnSitePage()->lbGameName_VRS->text(), QStringLiteral("运动会"));
    EXPECT_EQ(dialogs->messages, QStringList{"大项代码无效！"});

    // Without a bound game the tree and its level stay as they are.
    page->ScheduleLevel = 7;
    standIn->ClearRequests();
    page->OnSitePage()->RefreshScheduleTree();
    EXPECT_EQ(page->ScheduleLevel, 7);
    EXPECT_TRUE(Vrs().empty());
}

// A sport switched while the service cannot be reached, or while it refuses the game's read: the
// page says the read failed, with the client's words, not that the game is unknown; an answer
// without the game still says so.
TEST_F(OnSitePageTest, ASportSwitchedWhileTheServiceFailsSaysTheFailureNotAnUnknownGame)
{
    ServeSports({{"SW", "游泳"}, {"TJ", "田径"}});
    page->StartOnSiteResultMode();
    PickSport(0);
    // The client must be ready with the first sport, or the failure that follows would prove
    // nothing about a switch. The state is checked and not assumed, since the later messages
    // depend on it.
    ASSERT_TRUE(page->OnSitePage()->Client().IsGameReady());

    dialogs->messages.clear();
    // Connections are refused during the switch alone and accepted again before the checks. The
    // tree is empty afterwards, because the first sport's nodes must not stand under a sport that
    // could not be read.
    standIn->RefuseNow();
    PickSport(1);
    standIn->AcceptAgain();
    ASSERT_FALSE(dialogs->messages.isEmpty());
    EXPECT_TRUE(dialogs->messages.first().startsWith(QStringLiteral("读取赛事信息失败！")))
        << dialogs->messages.join('|').toStdString();
    EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("无法连接服务器")))
        << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(dialogs->messages.join('|').contains(QStringLiteral("代码无效")))
        << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 0);

    dialogs->messages.clear();
    // Now the service answers, but without a row for the game. That is the one situation in which
    // the text about an invalid code is right, so the two messages can be told apart.
    standIn->OnSql(QStringLiteral("GameName,LanguageType from Info_Games"), StandInReply::Rows(Json::array()));
    PickSport(0);
    EXPECT_EQ(page->OnSitePage()->cmbGameSport_VRS->currentIndex(), -1);
    EXPECT_EQ(dialogs->messages, QStringList{"赛事代码无效！"});
}

// A sport switched while a gateway breaks or the connection drops in the game's read leaves the client
// with no sport: the page then shows none (box, title, tree, public page) and offers nothing that
// works on a sport's schedule; the sport chosen again in the box's list is read and shown.
TEST_F(OnSitePageTest, ASportWhoseReadFailedIsShownAsNoneAndReadWhenChosenAgain)
{
    ServeSports({{"SW", "游泳"}, {"TJ", "田径"}});
    TResultOnSitePage *onSite = page->OnSitePage();
    QComboBox *box = onSite->cmbGameSport_VRS;
    const QString gameRead = QStringLiteral("GameName,LanguageType from Info_Games");
    for (const NetFault fault : {NetFault::BadGateway, NetFault::ResetInBody}) {
        SCOPED_TRACE(int(fault));
        // Each fault starts from a fresh binding and a good choice. What the first fault left
        // behind therefore cannot be the reason the second one ends in the expected state.
        page->SetOnSiteGame(1001, QStringLiteral("运动会"));
        page->StartOnSiteResultMode();
        ChooseInList(box, 0);
        ASSERT_EQ(onSite->OnSiteSportName, QStringLiteral("游泳"));
        ASSERT_TRUE(onSite->btnAddSchedule_VRS->isEnabled());

        dialogs->messages.clear();
        // The fault hits the first read of the game's row that follows, and that one alone. The
        // same read succeeds when the sport is chosen again, so no further call is needed to
        // restore the service.
        standIn->FailSqlAt(gameRead, 1, fault);
        ChooseInList(box, 1);
        EXPECT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
        // The box goes back to no choice, not to the sport chosen before. The client has no sport
        // at this point, and a name left in the box would claim a binding that does not exist.
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_EQ(box->currentText(), QString());
        EXPECT_TRUE(onSite->OnSiteSportName.isEmpty());
        EXPECT_EQ(onSite->lbGameName_VRS->text(), QStringLiteral("运动会"));
        EXPECT_EQ(onSite->treeSchedlues->topLevelItemCount(), 0);
        EXPECT_TRUE(onSite->imgQRCode->pixmap().isNull());
        EXPECT_FALSE(onSite->btnAddSchedule_VRS->isEnabled());
        EXPECT_FALSE(onSite->dtScheduleList->isEnabled());
        // The press on the greyed button opens no editor.
        PressButton(onSite->btnAddSchedule_VRS);
        EXPECT_FALSE(onSite->plResultVRS_ArrangeInfo->isEnabled());

        standIn->ClearRequests();
        ChooseInList(box, 1);
        // One read of the game's row shows that the choice was really acted on and made once. The
        // message count below still stands at 1, so the successful second attempt adds no message.
        EXPECT_EQ(Sql().filter(gameRead).size(), 1);
        EXPECT_EQ(box->currentText(), QStringLiteral("田径"));
        ASSERT_EQ(onSite->treeSchedlues->topLevelItemCount(), 1);
        EXPECT_EQ(onSite->treeSchedlues->topLevelItem(0)->text(0), QStringLiteral("运动会-田径【共1项】"));
        EXPECT_EQ(onSite->lbGameName_VRS->text(), QStringLiteral("运动会【田径】"));
        EXPECT_TRUE(onSite->btnAddSchedule_VRS->isEnabled());
        EXPECT_TRUE(onSite->dtScheduleList->isEnabled());
        EXPECT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
    }
}

TEST_F(OnSitePageTest, AnotherGameStartsWithoutTheLastSportsBinding)
{
    AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("PortalBaseUrl"),
                                     QStringLiteral("https://portal.example.org"));
    // The first game is fully bound, with drop area, code image and schedule. These are the things
    // the next game must take away again until a sport is chosen.
    EnterWithSport();
    ASSERT_TRUE(page->OnSitePage()->dtScheduleList->isEnabled());
    ASSERT_FALSE(page->OnSitePage()->imgQRCode->pixmap().isNull());

    // The next game has two sports: until one is chosen nothing may reach the last game.
    ServeSports({{"SW", "游泳"}, {"TJ", "田径"}});
    standIn->OnSql(QStringLiteral("GameName,LanguageType from Info_Games"),
                   StandInReply::Rows(Arr({Obj({{"orgid", "GO"}, {"gameid", "1002"}, {"gamename", "第二届运动会"}})})));
    page->SetOnSiteGame(1002, QStringLiteral("第二届运动会"));
    page->StartOnSiteResultMode();
    EXPECT_FALSE(page->OnSitePage()->dtScheduleList->isEnabled());
    EXPECT_TRUE(page->OnSitePage()->imgQRCode->pixmap().isNull());
    // The name and the code image are both links. Without a sport they must lead to the portal
    // address from the settings and not to the page of game 1001, which is why two equal addresses
    // are expected.
    ClickGameName(page->OnSitePage()->lbGameName_VRS);
    QTest::mouseClick(page->OnSitePage()->imgQRCode, Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"https://portal.example.org", "https://portal.example.org"}));
    PickSport(1);
    EXPECT_TRUE(page->OnSitePage()->dtScheduleList->isEnabled());
    EXPECT_FALSE(page->OnSitePage()->imgQRCode->pixmap().isNull());
    ClickGameName(page->OnSitePage()->lbGameName_VRS);
    // Once the sport is chosen the link is rebuilt, and the id in it is 1002. An address kept from
    // the first game would still end in 1001.
    EXPECT_EQ(opened.last(), QStringLiteral("https://r.example.org/mainArrange?orgid=GO&gameid=1002"));
}

TEST_F(OnSitePageTest, ARefusedScheduleReadIsShown)
{
    Refuse("get_schedules_list", -5, "日程读取失败");
    page->StartOnSiteResultMode();
    // A refused read still gives a root node, with a count of 0. The user sees which game and
    // sport are open and gets the service's text once, not an unexplained blank tree.
    ASSERT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 1);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItem(0)->text(0), QStringLiteral("运动会-田径【共0项】"));
    EXPECT_EQ(dialogs->messages, QStringList{"日程读取失败"});
}

// ---- tree -------------------------------------------------------------------------------------

TEST_F(OnSitePageTest, TheTreeShowsTheScheduleAsTheRulesBuildIt)
{
    // The rows of match 1 are split by one of match 2, and the tree shows three match nodes for
    // them. Rows are not gathered by match, so the order of the service's reply decides the
    // grouping.
    const Json rows = Arr({ScheduleRow({{"matchid", "1"}, {"matchname", "A"}, {"needplan", "1"}}),
                           ScheduleRow({{"matchid", "2"},
                                        {"matchname", "B"},
                                        {"scheduleid", "3002"},
                                        {"roundno", "9"},
                                        {"isheight", "1"},
                                        {"arrangepublished", "1"}}),
                           ScheduleRow({{"matchid", "1"}, {"matchname", "A"}, {"scheduleid", "3003"}})});
    ServeSchedule(rows);
    // The power given here, 6, is also passed to the rules below. The two must agree, since the
    // captions and the data of the nodes are built from it.
    Serve("get_judge_power", StandInReply::Rows(Arr({Obj({{"jusgepower", "6"}})})));
    dm->LoginStaffID = QStringLiteral("L9");
    page->StartOnSiteResultMode();
    EXPECT_EQ(FieldOf(Vrs("get_judge_power").at(0), "mstaffid"), "L9");
    EXPECT_EQ(FieldOf(Vrs("get_schedules_list").at(0), "match"), "");

    QStringList shown, built;
    CollectTree(page->OnSitePage()->treeSchedlues->topLevelItem(0), shown);
    CollectNodes(ScheduleTree(rows, 6, QStringLiteral("运动会"), QStringLiteral("田径")), built);
    // The root's data is cut from both lists, leaving its caption and the bar. All nodes below it
    // are compared with their full data, so a field lost on the way into the tree is noticed.
    built[0] = built[0].section(u'|', 0, 0) + u'|'; // the root carries no data
    shown[0] = shown[0].section(u'|', 0, 0) + u'|';
    EXPECT_EQ(shown, built);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItemCount(), 1);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->topLevelItem(0)->childCount(), 3);
    // The root and matches are open, the items closed.
    EXPECT_TRUE(Node({0})->isExpanded());
    EXPECT_FALSE(Node({0, 0})->isExpanded());
}

// ---- clicks -----------------------------------------------------------------------------------

TEST_F(OnSitePageTest, EachDocumentLoadsWithItsReadLayoutTitleAndCommands)
{
    // needplan adds the plan node and round number 9 adds the ranking, so the item has all six
    // documents, at indexes 0 to 5. In the default row the start list is at 1, here it is at 2.
    ServeSchedule(Arr({ScheduleRow({{"needplan", "1"}, {"roundno", "9"}})}));
    const Json one = Arr({Obj({{"rowno", "1"}, {"heatno", "1"}, {"laneno", "4"}, {"athletenames", "张三"}})});
    for (const char *read : {"get_plan_list_track", "get_event_entrylist", "get_event_startlist", "get_event_checklist",
                             "get_event_resultlist", "get_event_ranklist"})
        ServeRows(read, one);
    ServeRows("get_schedule_status", Arr({Obj({{"eventdistance", "100"}, {"wind", "+1.2"}})}));
    EnterWithSport();
    const QString head = QStringLiteral("男子甲组100米-预赛");
    // The heat number tells the scope of a read: 0 asks for the whole round, a positive number for
    // one heat, and some documents send none. The last list names the commands and panels the
    // document must offer, and a surplus one fails as well.
    struct Case
    {
        std::initializer_list<int> path;
        const char *read;
        const char *heat; // "" when the read sends none
        QString layout;
        bool readOnly;
        QString title;
        QStringList shown;
    } cases[] = {
        {{0, 0, 0}, "get_plan_list_track", "", "3", false, head + "-编排及录取计划，共1行", {}},
        {{0, 0, 1}, "get_event_entrylist", "", "2", true, head + "-录取名单，共1行", {}},
        {{0, 0, 2},
         "get_event_startlist",
         "0",
         "5a",
         false,
         head + "-小项秩序单，共1行",
         {"mArrangeAuto", "mPublishStartList", "mPrintStartList", "mPublishReportStartlist",
          "mUnPublishReportStartlist", "mViewPublishedReport"}},
        {{0, 0, 3}, "get_event_checklist", "0", "10", true, head + "-小项检录结果，共1行", {"mPrintStartList"}},
        {{0, 0, 3, 1},
         "get_event_checklist",
         "2",
         "11",
         false,
         head + "-小项检录结果-第2组，共1行",
         {"plCheckAll", "mPrintStartListHeat", "mPrintCheckList"}},
        {{0, 0, 4},
         "get_event_resultlist",
         "0",
         "8b",
         false,
         head + "-小项成绩清单，共1行",
         {"mConfirmResultRound", "mPublishResult", "mPrintResultList", "mPublishReportResultlist",
          "mUnPublishReportResultlist", "mViewPublishedReport"}},
        {{0, 0, 4, 0},
         "get_event_resultlist",
         "1",
         "6",
         false,
         head + "-小项小组成绩-第1组，共1行",
         {"mPublishResultHeat", "mPrintStartListHeat", "mPrintResultListHeat", "mPublishReportResultlist",
          "mUnPublishReportResultlist", "mViewPublishedReport", "plResultWind"}},
        {{0, 0, 5},
         "get_event_ranklist",
         "",
         "9",
         false,
         head + "-小项名次公告，共1行",
         {"mPrintRankList", "mPublishReportRanklist", "mUnPublishReportRanklist", "mViewPublishedReport",
          "mPublishEventRank", "mUnPublishEventRank"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.read + std::string(" ") + c.layout.toStdString());
        standIn->ClearRequests();
        Click(Node(c.path));
        const auto reads = Vrs(c.read);
        // A click reads its document exactly once. Selecting a node and clicking it are separate
        // signals in a tree, and handling both would read twice.
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(FieldOf(reads[0], "scheduleid"), "3001");
        EXPECT_EQ(FieldOf(reads[0], "heatno"), c.heat);
        for (const char *empty : {"eventid", "round", "eventclass"})
            EXPECT_EQ(FieldOf(reads[0], empty), "") << empty;
        const GridLayout layout = Layout(c.layout);
        // The E in the widths text marks a column as editable. A read-only document uses the same
        // layout with these marks removed, so the expected text is derived from the rule and not
        // kept a second time.
        QString widths = layout.widths;
        if (c.readOnly)
            widths.remove(u'E');
        EXPECT_EQ(GridColumns(), QStringList({layout.keys, layout.titles, widths}));
        EXPECT_EQ(GridTitle(), c.title);
        EXPECT_EQ(GridRows(), 1);
        EXPECT_EQ(Sorted(Shown()), Sorted(c.shown));
        if (c.layout == u"6") {
            // The heat's status row: the wind of 田径 heats with a distance, its button waiting
            // for a change; the LED preview of a heat.
            EXPECT_EQ(page->OnSitePage()->edtResultWind->text(), QStringLiteral("+1.2"));
            EXPECT_FALSE(page->OnSitePage()->btnSaveResultWind->isEnabled());
            EXPECT_FALSE(page->LedPanel()->plLED->isHidden());
            EXPECT_EQ(page->OnSitePage()->CurHeatNo, 1);
        }
    }
}

TEST_F(OnSitePageTest, TrialAndLapSheetsStartWhereTheServiceSays)
{
    // The three flags send different first requests: laps start at 0, distances at round 1, and
    // heights ask for -1 because the service decides which height is current. The rows are the
    // same for all three.
    struct Case
    {
        const char *flag;
        const char *read;
        const char *key, *value;
        QString layout, title;
        QString panel;
    } cases[] = {
        {"needlap", "get_event_resultlist_lap", "lapno", "0", "7", "-小项小组分段成绩-第1组，共2行",
         "plBtnLapResultNew"},
        {"isheight", "get_event_startlist_height", "heightno", "-1", "12", "-试跳成绩-第1组-当前高度:1.80，共2行",
         "plResultHeight"},
        {"isdistance", "get_event_startlist_distance", "trialround", "1", "13a",
         "-轮次成绩-第1组-当前轮次（前3轮），共2行", "plResultDistance"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.read);
        ServeSchedule(Arr({ScheduleRow({{c.flag, "1"}})}));
        ServeRows(c.read, Arr({Obj({{"rowno", "1"}, {"heightno", "3"}, {"height", "1.80"}}),
                               Obj({{"rowno", "2"}, {"heightno", "3"}, {"height", "1.80"}})}));
        EnterWithSport();
        standIn->ClearRequests();
        Click(Node({0, 0, 3, 0}));
        const auto reads = Vrs(c.read);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(FieldOf(reads[0], c.key), c.value);
        EXPECT_EQ(FieldOf(reads[0], "heatno"), "1");
        EXPECT_EQ(GridColumns().at(2), Layout(c.layout).widths);
        EXPECT_EQ(GridTitle(), "男子甲组100米-预赛" + c.title);
        EXPECT_TRUE(Shown().contains(c.panel));
    }
    // The distance sheet was opened last, and its counter is 1 although the rows carry heightno 3.
    // The fields of a height are thus used for height sheets alone.
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 1);
    // A height sheet names the height shown.
    ServeSchedule(Arr({ScheduleRow({{"isheight", "1"}})}));
    EnterWithSport();
    Click(Node({0, 0, 3, 0}));
    // The reply for heights is still in place from the loop above. Its rows say 3 and 1.80, and
    // the page has to adopt both although it asked for -1.
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 3);
    EXPECT_DOUBLE_EQ(page->OnSitePage()->CurHeight, 1.80);
}

TEST_F(OnSitePageTest, ARefusedReadLoadsNoRowsUnderItsFailureTitle)
{
    ServeRows("get_event_resultlist", Arr({Obj({{"rowno", "1"}})}));
    Refuse("get_event_startlist", -3, "无编排数据");
    EnterWithSport();
    // A document with one row is opened first. If the refused read left the grid alone, that row
    // would stand under the failure title, so the count has to drop from 1 to 0.
    Click(Node({0, 0, 3}));
    EXPECT_EQ(GridRows(), 1);
    Click(Node({0, 0, 1}));
    EXPECT_EQ(GridRows(), 0);
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-预赛-读取数据失败-无编排数据"));
    // The arrangement command stays available after the failure. A start list that does not exist
    // yet is exactly what the command creates, and the reason is given in the title and not in a
    // dialog.
    EXPECT_TRUE(Shown().contains("mArrangeAuto"));
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // Match and item nodes clear the grid and set the editor.
    Click(Node({0, 0}));
    // Match and item nodes have no document, so even the columns go. The editor is filled from the
    // item and cleared again by the match, where there is nothing to delete.
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().columnCount(), 0);
    EXPECT_EQ(page->OnSitePage()->edtScheduleGender_VRS->currentText(), QStringLiteral("男子"));
    EXPECT_EQ(page->OnSitePage()->edtScheduleMatch_VRS->text(), QString());
    EXPECT_TRUE(page->OnSitePage()->btnDeleteSchdule_VRS->isEnabled());
    Click(Node({0}));
    EXPECT_EQ(page->OnSitePage()->CurGameDate, QStringLiteral("2026-07-02"));
    EXPECT_EQ(page->OnSitePage()->CurMatchName, QStringLiteral("第一单元"));
    EXPECT_EQ(page->OnSitePage()->edtScheduleGender_VRS->currentText(), QString());
    EXPECT_FALSE(page->OnSitePage()->btnDeleteSchdule_VRS->isEnabled());
}

TEST_F(OnSitePageTest, PendingEditsHoldTheTree)
{
    ServeRows("get_event_resultlist", Arr({Obj({{"rowno", "1"}, {"heatno", "1"}, {"laneno", "4"}, {"result", ""}})}));
    EnterWithSport();
    // The pointer is kept for the later comparison with the current item. That works because the
    // refused clicks do not rebuild the tree, and a rebuild would leave the pointer without an
    // item.
    QTreeWidgetItem *heat = Node({0, 0, 3, 0});
    Click(heat);
    ASSERT_EQ(page->OnSitePage()->CurDocType, 6);
    TypeCell(0, "result", "10.52");
    EXPECT_TRUE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    EXPECT_FALSE(page->OnSitePage()->plBtnHeatResult->isHidden());

    standIn->ClearRequests();
    Click(Node({0, 0, 3}));
    DoubleClick(Node({0, 0, 2}));
    // At least two messages are expected and not exactly two, since a double click reaches the
    // tree as several mouse events and more than one of them may be refused. What counts is that
    // no request went out.
    EXPECT_GE(dialogs->messages.size(), 2);
    EXPECT_EQ(dialogs->messages.first(), EditPending);
    EXPECT_TRUE(Vrs().empty());
    EXPECT_EQ(page->OnSitePage()->CurDocType, 6);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->currentItem(), heat);
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().CellText(0, 7), QStringLiteral("10.52"));
    // Another sport would drop them as well.
    PickSport(0);
    EXPECT_EQ(page->OnSitePage()->CurDocType, 6);

    // Giving up asks, and only in edit mode.
    dialogs->answers = {7};
    UserDoubleClick(page->OnSitePage()->plResultFuntion, QPoint(5, page->OnSitePage()->plResultFuntion->height() - 5));
    EXPECT_EQ(dialogs->questions.size(), 1);
    EXPECT_TRUE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    dialogs->answers = {6};
    UserDoubleClick(page->OnSitePage()->plResultFuntion, QPoint(5, page->OnSitePage()->plResultFuntion->height() - 5));
    EXPECT_FALSE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    // A third double click, now without edits, adds no question, so the count stays at 2. The
    // point lies five pixels above the lower edge, in the blank part of the function panel.
    UserDoubleClick(page->OnSitePage()->plResultFuntion, QPoint(5, page->OnSitePage()->plResultFuntion->height() - 5));
    EXPECT_EQ(dialogs->questions.size(), 2);
    Click(Node({0, 0, 3}));
    EXPECT_EQ(page->OnSitePage()->CurDocType, 8);
}

TEST_F(OnSitePageTest, TheWindBoxOnlyForDistanceHeatsOfAthletics)
{
    // Both conditions are needed: athletics and a distance other than 0. The second case fails on
    // the distance and the third on the sport, so neither can be dropped from the rule unnoticed.
    struct Case
    {
        const char *enroll, *distance;
        bool shown;
    } cases[] = {{"田径", "100", true}, {"田径", "0", false}, {"游泳", "100", false}};
    for (const Case &c : cases) {
        ServeSportEnroll(c.enroll);
        ServeRows("get_schedule_status", Arr({Obj({{"eventdistance", c.distance}, {"wind", "-0.4"}})}));
        EnterWithSport();
        Click(Node({0, 0, 3, 1}));
        EXPECT_EQ(!page->OnSitePage()->plResultWind->isHidden(), c.shown) << c.enroll << c.distance;
    }
    Refuse("get_schedule_status", -2, "无状态");
    Click(Node({0, 0, 3, 0}));
    EXPECT_TRUE(page->OnSitePage()->plResultWind->isHidden());
    // A refused status leaves the caption as the schedule gave it, without any mark for published
    // results.
    EXPECT_EQ(Node({0, 0, 3, 0})->text(0), QStringLiteral("第1组小组成绩，可录入"));
}

TEST_F(OnSitePageTest, ADoubleClickRenewsTheSelectedCaptionOnly)
{
    EnterWithSport();
    // This status is served after entering, so the captions in the tree still come from the
    // schedule rows. What differs afterwards was brought by the double click.
    ServeRows("get_schedule_status", Arr({Obj({{"resultpublished", "1"},
                                               {"resultlistpublished", "1"},
                                               {"arrangepublished", "1"},
                                               {"startlistpublished", "0"}})}));
    standIn->ClearRequests();
    DoubleClick(Node({0, 0, 3}));
    EXPECT_EQ(Node({0, 0, 3})->text(0), QStringLiteral("轮次汇总成绩【已发布：成绩信息+公告】"));
    // The reply also says that the arrangement is published, yet the start list's caption is not
    // touched. The status is applied to the node that was double-clicked, not to its neighbours.
    EXPECT_EQ(Node({0, 0, 1})->text(0), QStringLiteral("秩序编排（已编排）"));
    const auto asked = Vrs("get_schedule_status");
    ASSERT_FALSE(asked.empty());
    // The last request is looked at because the clicks inside a double click may ask as well. A
    // round asks with heat -1 and a heat with its own number, here 2.
    EXPECT_EQ(FieldOf(asked.back(), "heatno"), "-1");

    DoubleClick(Node({0, 0, 3, 1}));
    EXPECT_EQ(Node({0, 0, 3, 1})->text(0), QStringLiteral("第2组小组成绩，可录入【已发布：成绩信息+公告】"));
    EXPECT_EQ(FieldOf(Vrs("get_schedule_status").back(), "heatno"), "2");
    // A double click on a document without flags asks nothing.
    standIn->ClearRequests();
    DoubleClick(Node({0, 0, 0}));
    EXPECT_TRUE(Vrs("get_schedule_status").empty());
}

TEST_F(OnSitePageTest, MarkAllCheckedOnlyIntoAnEditableGrid)
{
    ServeRows("get_event_checklist", Arr({Obj({{"rowno", "1"}, {"heatno", "1"}, {"laneno", "3"}}),
                                          Obj({{"rowno", "2"}, {"heatno", "1"}, {"laneno", "4"}})}));
    EnterWithSport();
    Click(Node({0, 0, 2, 0}));
    ASSERT_FALSE(page->OnSitePage()->plCheckAll->isHidden());
    // The button writes into the cells and sends nothing, so the grid is in edit mode afterwards
    // and the save panel appears. Column 6 holds the check-in mark in this layout.
    PressButton(page->OnSitePage()->btnCheckAll);
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().CellText(0, 6), QStringLiteral("已检"));
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().CellText(1, 6), QStringLiteral("已检"));
    EXPECT_TRUE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    EXPECT_FALSE(page->OnSitePage()->plBtnCheckList->isHidden());

    // Power 7 edits nothing: the button is not offered and writes nothing.
    Serve("get_judge_power", StandInReply::Rows(Arr({Obj({{"jusgepower", "7"}})})));
    // The marks set above are unsaved. Ending the edit mode first keeps them from standing in the
    // way when the page is entered again with the lower rights.
    page->OnSitePage()->ResultGrid_VRS->EndGridEdit();
    EnterWithSport();
    Click(Node({0, 0, 2, 0}));
    EXPECT_TRUE(page->OnSitePage()->plCheckAll->isHidden());
    // click() reaches the handler although the panel is hidden. The handler therefore needs its
    // own check of the rights, and hiding the button is not enough to protect the cells.
    page->OnSitePage()->btnCheckAll->click();
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().CellText(0, 6), QString());
    EXPECT_FALSE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    EXPECT_TRUE(page->OnSitePage()->plBtnCheckList->isHidden());
}

TEST_F(OnSitePageTest, TheTreeMenuOpensOnTheNodeUnderThePointer)
{
    ServeRows("get_event_resultlist", Arr({Obj({{"rowno", "1"}, {"heatno", "1"}, {"laneno", "4"}, {"result", ""}})}));
    EnterWithSport();
    Click(Node({0, 0, 1}));
    ASSERT_EQ(page->OnSitePage()->CurDocType, 5);
    QTreeWidget *tree = page->OnSitePage()->treeSchedlues;
    QMenu *menu = page->OnSitePage()->pmVRS;
    QTreeWidgetItem *startList = Node({0, 0, 1});
    // The offered commands are stored before the menu opens on another node. After Esc they have
    // to be the same again, although the menu showed the other node's commands in between.
    const QStringList startListItems = Shown();
    // A right click on another node offers that node's items and marks it, and chooses nothing: Esc
    // leaves the start list chosen, its document and items, with nothing read or sent.
    QTreeWidgetItem *round = Node({0, 0, 3});
    standIn->ClearRequests();
    // The menu must be built for the node under the pointer while the chosen node stays as it is.
    // The commands are switched to those of the round, but neither the current item nor the
    // document type may follow.
    RightClick(round);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(page->OnSitePage()->mPrintResultList->isVisible());
    EXPECT_FALSE(page->OnSitePage()->mPrintStartList->isVisible());
    // The mark is a widget of its own on the tree's viewport, found by its object name. It shows
    // which row the menu belongs to without using the selection, and it has to be gone when the
    // menu closes.
    const QWidget *mark = tree->viewport()->findChild<QWidget *>(QStringLiteral("menuRowMark"));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->geometry().contains(PointOf(round)));
    EXPECT_EQ(tree->currentItem(), startList);
    QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(tree->viewport()->findChild<QWidget *>(QStringLiteral("menuRowMark")), nullptr);
    EXPECT_EQ(tree->currentItem(), startList);
    EXPECT_TRUE(startList->isSelected());
    EXPECT_EQ(page->OnSitePage()->OnSiteNode, startList);
    EXPECT_EQ(page->OnSitePage()->CurDocType, 5);
    EXPECT_EQ(Shown(), startListItems);
    EXPECT_TRUE(standIn->Requests().empty());

    // An item picked in the menu of another node chooses the node first: its menu, acting on it.
    ASSERT_TRUE(ChooseFromTreeMenu(round, QStringLiteral("打印本轮成绩公告")));
    // The document type is now 8, so the choice moved the tree before the command ran. The print
    // request confirms it: kind 502 is the result list, and heat -1 stands for the whole round.
    EXPECT_EQ(page->OnSitePage()->CurDocType, 8);
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->currentItem(), round);
    EXPECT_FALSE(page->OnSitePage()->mPrintStartList->isVisible());
    const auto prints = RequestsOf(QStringLiteral("APP_Create_Report"));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(FieldOf(prints[0], "reporttype"), "502");
    EXPECT_EQ(FieldOf(prints[0], "heatno"), "-1");
    EXPECT_EQ(FieldOf(prints[0], "scheduleid"), "3001");

    // While a heat holds unsaved results, a right click on another node is refused: no menu opens
    // on the heat's behalf.
    QTreeWidgetItem *heat = Node({0, 0, 3, 0});
    Click(heat);
    TypeCell(0, "result", "10.52");
    // Earlier messages are removed so that the list holds the refusal alone. One right click has
    // to give one message, not one for the press and another for the menu.
    dialogs->messages.clear();
    RightClick(Node({0, 0, 1}));
    EXPECT_FALSE(page->OnSitePage()->pmVRS->isVisible());
    // The menu is closed even though it should not be open. If the check above fails, an open
    // popup would otherwise take the input of what follows.
    page->OnSitePage()->pmVRS->hide();
    EXPECT_EQ(dialogs->messages, QStringList{EditPending});
    EXPECT_EQ(page->OnSitePage()->treeSchedlues->currentItem(), heat);
    EXPECT_EQ(page->OnSitePage()->CurDocType, 6);
}

// Away from the nodes, and on a node whose menu would offer nothing, no menu opens: the highlight
// stays where the user left it and the next click reaches the tree.
TEST_F(OnSitePageTest, NoMenuAwayFromTheNodesOrWithNothingToOffer)
{
    ServeSchedule(Arr({ScheduleRow({{"needplan", "1"}, {"roundno", "9"}})}));
    const Json one = Arr({Obj({{"rowno", "1"}, {"heatno", "1"}, {"laneno", "4"}, {"athletenames", "张三"}})});
    for (const char *read : {"get_plan_list_track", "get_event_startlist", "get_event_resultlist"})
        ServeRows(read, one);
    EnterWithSport();
    QTreeWidget *tree = page->OnSitePage()->treeSchedlues;
    QMenu *menu = page->OnSitePage()->pmVRS;
    QTreeWidgetItem *startList = Node({0, 0, 2});
    Click(startList);
    ASSERT_EQ(page->OnSitePage()->OnSiteNode, startList);
    ASSERT_TRUE(page->OnSitePage()->mPrintStartList->isVisible());
    // The point lies three pixels above the lower edge of the viewport, below the last row. The
    // assertion after it makes sure of that, since a taller tree would put a node there and change
    // what is tested.
    const QPoint below(20, tree->viewport()->height() - 3);
    ASSERT_EQ(tree->itemAt(below), nullptr);
    standIn->ClearRequests();
    ClickTreeAt(below, Qt::RightButton);
    EXPECT_FALSE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(tree->currentItem(), startList);
    EXPECT_TRUE(startList->isSelected());
    EXPECT_EQ(page->OnSitePage()->OnSiteNode, startList);
    EXPECT_TRUE(Vrs().empty());

    // The plan node's menu would be empty: none opens, and nothing is chosen.
    QTreeWidgetItem *plan = Node({0, 0, 0});
    RightClick(plan);
    EXPECT_EQ(page->OnSitePage()->OnSiteNode, startList);
    EXPECT_EQ(tree->currentItem(), startList);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(page->OnSitePage()->mPrintStartList->isVisible());
    standIn->ClearRequests();
    // The left click goes to the position directly. An invisible popup would swallow it, and then
    // neither the chosen node nor the single read below would be right.
    ClickTreeAt(PointOf(Node({0, 0, 4})), Qt::LeftButton);
    EXPECT_EQ(page->OnSitePage()->OnSiteNode, Node({0, 0, 4}));
    EXPECT_EQ(Vrs("get_event_resultlist").size(), 1u);
    menu->hide();
}

// Without a program for a printed document or a browser for an address, the user is told where
// the document was saved or which address did not open.
TEST_F(OnSitePageTest, DocumentsThatDoNotOpenSayWhereTheyAre)
{
    standIn->On(
        QStringLiteral("APP_Create_Report"),
        StandInReply::Rows(Arr(
            {Obj({{"returndoc", "1"}, {"doctype", "0"}, {"title", "男子100米秩序单"}, {"content", "JVBERi0xLjQK"}})})));
    ServeRows("publish_game_report", Arr({Obj({{"docurl", "https://r.example.org/doc/1.pdf"}})}));
    ServeRows("get_published_report", Arr({Obj({{"docurl", "https://r.example.org/doc/2.pdf"}})}));
    EnterWithSport();
    // The handler still records the address but answers that nothing was opened. The page has to
    // act on this return value, and the fixture's own handler is replaced for the rest of the
    // test.
    SetShellOpenHandler([this](const QString &url) {
        opened << url;
        return false;
    });
    const QString saved = QDir(DocsDir()).filePath(QStringLiteral("男子100米秩序单.pdf"));
    // A printed document exists as a file, so its message gives the path in the platform's
    // notation. A published one exists at an address, so that is named. In both cases the user can
    // open it by hand.
    const struct
    {
        const char *item;
        QString message;
    } cases[] = {
        {"打印本项秩序单", QStringLiteral("文档已保存，未能打开：\n") + QDir::toNativeSeparators(saved)},
        {"发布秩序单报表", QStringLiteral("无法打开文档：https://r.example.org/doc/1.pdf")},
        {"查看已发布报表", QStringLiteral("无法打开文档：https://r.example.org/doc/2.pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // The round is chosen before each menu choice, so the start list is not the current node.
        // The command has to select it first, as it would for a user coming from another document.
        Click(Node({0, 0, 3}));
        dialogs->messages.clear();
        ASSERT_TRUE(ChooseFromTreeMenu(Node({0, 0, 1}), QString::fromUtf8(c.item)));
        // value(0) gives an empty text when there was no message, and the comparison then fails.
        // Indexing an empty list would end the whole run.
        EXPECT_EQ(dialogs->messages.value(0), c.message);
    }
    EXPECT_TRUE(QFile::exists(saved));

    // The game's public page behind its name.
    dialogs->messages.clear();
    ClickGameName(page->OnSitePage()->lbGameName_VRS);
    EXPECT_EQ(dialogs->messages,
              QStringList{QStringLiteral("无法打开文档：https://r.example.org/mainArrange?orgid=GO&gameid=1001")});
}

// ---- schedule editor and drops ----------------------------------------------------------------

TEST_F(OnSitePageTest, EditorAddsSavesAndDeletes)
{
    EnterWithSport();
    // The match is chosen first because a new entry takes its date from it. That is where
    // 2026-07-02 in the editor comes from, and not from today's date.
    Click(Node({0}));
    PressButton(page->OnSitePage()->btnAddSchedule_VRS);
    EXPECT_EQ(page->OnSitePage()->edtScheduleDate_VRS->text(), QStringLiteral("2026-07-02"));
    EXPECT_TRUE(page->OnSitePage()->plResultVRS_ArrangeInfo->isEnabled());
    EXPECT_FALSE(page->OnSitePage()->btnAddSchedule_VRS->isEnabled());
    page->OnSitePage()->edtScheduleGender_VRS->setEditText(QStringLiteral("女子"));
    // The blanks around the name are typed on purpose and must not reach the service. The trimmed
    // text is sent both as the match name and as the event class.
    TypeText(page->OnSitePage()->edtScheduleMatch_VRS, QStringLiteral(" 第二单元 "));
    QTest::keyClicks(page->OnSitePage()->edtScheduleTime_VRS, QStringLiteral("09:10"));
    page->OnSitePage()->edtScheduleEvent_VRS->setEditText(QStringLiteral("跳远"));
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveSchedule_VRS);
    const auto added = Vrs("add_arrange_event");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(FieldOf(added[0], "matchname"), QStringLiteral("第二单元"));
    EXPECT_EQ(FieldOf(added[0], "eventclass"), QStringLiteral("第二单元"));
    EXPECT_EQ(FieldOf(added[0], "gender"), QStringLiteral("女子"));
    EXPECT_EQ(FieldOf(added[0], "eventname"), QStringLiteral("跳远"));
    EXPECT_EQ(FieldOf(added[0], "gamedate"), QStringLiteral("2026-07-02"));
    EXPECT_EQ(FieldOf(added[0], "starttime"), QStringLiteral("09:10"));
    // An empty id marks a new entry and keeps the save from overwriting an existing one. The match
    // chosen before has no item id that could be carried over.
    EXPECT_EQ(FieldOf(added[0], "scheduleid"), QString());
    // The list is cut after the save, so requests made before it do not matter. What remains must
    // be the power and the schedule, in this order, since the tree is built with the power already
    // known.
    EXPECT_EQ(VrsTitles().mid(VrsTitles().indexOf("add_arrange_event") + 1),
              QStringList({"get_judge_power", "get_schedules_list"}));

    // A refused save keeps the editor; delete asks first, and nothing without an item.
    Refuse("add_arrange_event", -4, "日程重复");
    PressButton(page->OnSitePage()->btnSaveSchedule_VRS);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("日程重复"));
    standIn->ClearRequests();
    // With no item chosen there is no id to delete, and the press does not even ask. The missing
    // question is checked along with the missing request.
    PressButton(page->OnSitePage()->btnDeleteSchdule_VRS);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    Click(Node({0, 0}));
    // The answer no must leave the item alone. The request is looked for by title after each
    // answer, and after yes it carries 3001 and is followed by one reading of the schedule.
    dialogs->answers = {7};
    PressButton(page->OnSitePage()->btnDeleteSchdule_VRS);
    EXPECT_EQ(dialogs->questions, QStringList{"继续操作将删除该项日程信息。\n请谨慎操作！\n是否要继续操作？"});
    EXPECT_TRUE(Vrs("delete_arrange_event").empty());
    dialogs->answers = {6};
    PressButton(page->OnSitePage()->btnDeleteSchdule_VRS);
    ASSERT_EQ(Vrs("delete_arrange_event").size(), 1u);
    EXPECT_EQ(FieldOf(Vrs("delete_arrange_event")[0], "scheduleid"), "3001");
    EXPECT_EQ(Vrs("get_schedules_list").size(), 1u);

    // Query mode adds and saves nothing.
    page->AccessMode = 4;
    standIn->ClearRequests();
    // Both buttons are switched on by force so that the presses reach their handlers. The add
    // handler would normally disable its own button, so finding it enabled shows that it returned
    // at once.
    page->OnSitePage()->btnAddSchedule_VRS->setEnabled(true);
    page->OnSitePage()->btnSaveSchedule_VRS->setEnabled(true);
    PressButton(page->OnSitePage()->btnAddSchedule_VRS);
    PressButton(page->OnSitePage()->btnSaveSchedule_VRS);
    EXPECT_TRUE(page->OnSitePage()->btnAddSchedule_VRS->isEnabled());
    EXPECT_TRUE(Vrs().empty());
}

// 删除该日程项 is offered only while the editor shows a stored schedule item: with nothing chosen,
// after a match, a document, a refresh or 添加新的日程项, a press would do nothing.
TEST_F(OnSitePageTest, DeleteIsOfferedOnlyForTheItemTheEditorShows)
{
    EnterWithSport();
    QPushButton *remove = page->OnSitePage()->btnDeleteSchdule_VRS;
    EXPECT_FALSE(remove->isEnabled()) << "nothing chosen";
    // The steps run one after the other on the same page. The item is chosen again before the
    // changes that should withdraw the button, so it goes from enabled to disabled there and is
    // not simply still off.
    const struct
    {
        const char *what;
        std::function<void()> step;
        bool offered;
    } steps[] = {
        {"an item",
         [this] {
             Click(Node({0, 0}));
         },
         true},
        {"its document",
         [this] {
             Click(Node({0, 0, 1}));
         },
         false},
        {"the item again",
         [this] {
             Click(Node({0, 0}));
         },
         true},
        {"its match", [this] { Click(Node({0})); }, false},
        {"the item, then 添加新的日程项",
         [this] {
             Click(Node({0, 0}));
             PressButton(page->OnSitePage()->btnAddSchedule_VRS);
         },
         false},
        {"the item, then the page entered again",
         [this] {
             Click(Node({0, 0}));
             page->OnSitePage()->StartOnSiteResultMode();
         },
         false},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        // One comparison covers both directions. A button left on after leaving the item would
        // delete something the editor no longer shows, and one left off would make the item
        // impossible to delete.
        EXPECT_EQ(remove->isEnabled(), s.offered);
    }
    EXPECT_TRUE(dialogs->questions.isEmpty());
}

TEST_F(OnSitePageTest, DroppedSheetsAreImportedByTheirNames)
{
    EnterWithSport();
    // Sends the drag and then the drop, even when the drag was refused, and returns whether the
    // drag was accepted. The events are handled within the calls, so the mime data can live on the
    // stack here.
    auto drop = [this](const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->OnSitePage()->dtScheduleList, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(page->OnSitePage()->dtScheduleList, &dropped);
        return accepted;
    };
    // The file name decides what is done with the sheet: 日程 in it means a schedule. The year in
    // front shows that the word may stand anywhere, not just at the beginning.
    const QString sheet = work.filePath(QStringLiteral("2021日程表.xlsx"));
    // The first row holds the headings and is not imported, so this sheet has to give a batch of
    // one. The columns are matched to the service's keys, which the event name checks below.
    ASSERT_TRUE(
        WriteSheetRows(sheet, {{"比赛单元", "日期", "时间", "场馆", "性别", "组别", "项目", "全能名称", "赛程"},
                               {"第一单元", "2026-07-02", "08:30", "田径场", "男子", "甲组", "跳远", "", "决赛"}}));
    standIn->ClearRequests();
    EXPECT_TRUE(drop(sheet));
    const auto imports = Vrs("add_schedule_data");
    ASSERT_EQ(imports.size(), 1u);
    const Json rows = DecodedRows(imports[0], "resultdata");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(JsonText(rows[0]["eventname"]), QStringLiteral("跳远"));
    EXPECT_EQ(VrsTitles().mid(VrsTitles().indexOf("add_schedule_data") + 1),
              QStringList({"get_judge_power", "get_schedules_list"}));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    const QString names = work.filePath(QStringLiteral("名单.xls"));
    // A copy with an accepted extension but a name that fits no import. The extension is judged
    // during the drag and the name after the drop, so the drag is accepted and nothing is sent.
    QFile(sheet).copy(names);
    standIn->ClearRequests();
    EXPECT_TRUE(drop(names)); // accepted, then ignored
    EXPECT_TRUE(Vrs().empty());
    // Other files are refused at the drag, so no drop comes; one that arrives anyway is refused.
    EXPECT_FALSE(drop(work.filePath(QStringLiteral("日程.xml"))));
    EXPECT_FALSE(drop(work.filePath(QStringLiteral("成绩.pdf"))));
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // The handler is called directly to stand for a drop that arrives without an accepted drag.
    // Then a message is due, while the refused drags above stay silent.
    page->OnSitePage()->dtScheduleListDragDrop({work.filePath(QStringLiteral("日程.xml"))});
    EXPECT_EQ(dialogs->messages, QStringList{"暂不支持该类文档上传！"});
    EXPECT_EQ(page->lbFormTitle->text(), QStringLiteral("运动会-赛事编排及现场成绩处理"));
}

// ---- publishing and printing ------------------------------------------------------------------

TEST_F(OnSitePageTest, PublishingCommandsSendTheirRequests)
{
    // Round number 9 adds the ranking node at index 4, which the two ranking commands need.
    // Without a plan node the start list is at 1 and the results are at 3.
    ServeSchedule(Arr({ScheduleRow({{"roundno", "9"}})}));
    EnterWithSport();
    ServeRows("get_schedule_status", Arr({Obj({{"resultpublished", "1"}, {"arrangepublished", "1"}})}));
    ServeRows("publish_game_report", Arr({Obj({{"docurl", "https://r.example.org/doc/1.pdf"}})}));
    ServeRows("get_published_report", Arr({Obj({{"docurl", "https://r.example.org/doc/2.pdf"}})}));
    // Two ways to say the whole round meet here: publishing the data sends heat 0, while the
    // report requests send -1. The kind is 1 for a start list and 2 for results, and it is empty
    // where the request has none.
    struct Case
    {
        std::initializer_list<int> path;
        QAction *TResultOnSitePage::*item;
        const char *functitle;
        const char *heat;
        const char *kind; // "functype", "" for none
    } cases[] = {
        {{0, 0, 1}, &TResultOnSitePage::mPublishStartList, "publish_event_startlist", "0", ""},
        {{0, 0, 1}, &TResultOnSitePage::mPublishReportStartlist, "publish_game_report", "-1", "1"},
        {{0, 0, 1}, &TResultOnSitePage::mViewPublishedReport, "get_published_report", "-1", "1"},
        {{0, 0, 3}, &TResultOnSitePage::mPublishResult, "publish_event_resultlist", "0", ""},
        {{0, 0, 3, 1}, &TResultOnSitePage::mPublishResultHeat, "publish_event_resultlist", "2", ""},
        {{0, 0, 3, 1}, &TResultOnSitePage::mPublishReportResultlist, "publish_game_report", "2", "2"},
        {{0, 0, 3, 1}, &TResultOnSitePage::mUnPublishReportResultlist, "publish_undo_game_report", "2", "2"},
        {{0, 0, 4}, &TResultOnSitePage::mPublishEventRank, "publish_event_ranklist", "", ""},
        {{0, 0, 4}, &TResultOnSitePage::mUnPublishEventRank, "publish_undo_ranklist", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.functitle);
        Click(Node(c.path));
        // The click on the node reads its document, so the requests are cleared after it. What is
        // found below was sent by the command alone.
        standIn->ClearRequests();
        (page->OnSitePage()->*c.item)->trigger();
        const auto sent = Vrs(c.functitle);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(FieldOf(sent[0], "scheduleid"), "3001");
        EXPECT_EQ(FieldOf(sent[0], "heatno"), c.heat);
        EXPECT_EQ(FieldOf(sent[0], "functype"), c.kind);
        if (QString::fromLatin1(c.functitle).startsWith("publish")) {
            EXPECT_EQ(FieldOf(sent[0], "enablecallback"), "1");
        }
    }
    // Three addresses for nine commands: publishing a report opens it, and so does viewing one.
    // Withdrawing a report opens nothing, and neither do the commands that publish data without a
    // report.
    EXPECT_EQ(opened, QStringList({"https://r.example.org/doc/1.pdf", "https://r.example.org/doc/2.pdf",
                                   "https://r.example.org/doc/1.pdf"}));

    // A success renews the caption; the heat items need a heat; a check-in list has no report.
    Click(Node({0, 0, 1}));
    standIn->ClearRequests();
    page->OnSitePage()->mPublishStartList->trigger();
    EXPECT_EQ(VrsTitles(), QStringList({"publish_event_startlist", "get_schedule_status"}));
    EXPECT_EQ(Node({0, 0, 1})->text(0), QStringLiteral("秩序编排（已编排）【已发布：编排信息】"));
    standIn->ClearRequests();
    // These two commands belong to a heat and are triggered while the start list is chosen. The
    // guard is in the command itself, because an action can be triggered even when the menu hides
    // it.
    page->OnSitePage()->mPublishResultHeat->trigger();
    page->OnSitePage()->mPrintStartListHeat->trigger();
    EXPECT_TRUE(standIn->Requests().empty());
    Click(Node({0, 0, 2, 0}));
    standIn->ClearRequests();
    // A check-in list has no report kind, so both commands end in the same message. Each gives its
    // own message, and neither sends a request.
    page->OnSitePage()->mPublishReportStartlist->trigger();
    page->OnSitePage()->mViewPublishedReport->trigger();
    EXPECT_EQ(dialogs->messages, QStringList({"不支持的发布类别！", "不支持的发布类别！"}));
    EXPECT_TRUE(Vrs().empty());

    // A refusal shows the service's message and renews nothing.
    Refuse("publish_event_resultlist", -7, "本轮成绩未确认");
    Click(Node({0, 0, 3}));
    standIn->ClearRequests();
    page->OnSitePage()->mPublishResult->trigger();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("本轮成绩未确认"));
    // The request for the status is missing on purpose. It renews the caption after a success, and
    // after a refusal there is no new state to show.
    EXPECT_EQ(VrsTitles(), QStringList{"publish_event_resultlist"});

    // Viewing a report the service has no address for says so; a refusal gives its reason.
    const int shown = int(opened.size());
    ServeRows("get_published_report", Arr({Obj({{"docurl", ""}})}));
    page->OnSitePage()->mViewPublishedReport->trigger();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("该报表尚未发布！"));
    Refuse("get_published_report", -5, "报表不存在");
    page->OnSitePage()->mViewPublishedReport->trigger();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("报表不存在"));
    EXPECT_EQ(opened.size(), shown);
}

TEST_F(OnSitePageTest, PrintsAndThePublicPageGoThroughTheShell)
{
    const QString pdf = QStringLiteral(
        "JVBERi0xLjQKMSAwIG9iago8PCAvVHlwZSAvQ2F0YWxvZyAvUGFnZXMgMiAwIFIgPj4KZW5kb2JqCjIgMCBvYmoKPDwgL1R5cGUgL1BhZ2"
        "VzIC9LaWRzIFszIDAgUl0gL0NvdW50IDEgPj4KZW5kb2JqCjMgMCBvYmoKPDwgL1R5cGUgL1BhZ2UgL1BhcmVudCAyIDAgUiAvTWVkaWFC"
        "b3ggWzAgMCAzMDAgMTQ0XSAvQ29udGVudHMgNCAwIFIgL1Jlc291cmNlcyA8PCAvRm9udCA8PCAvRjEgNSAwIFIgPj4gPj4gPj4KZW5kb2"
        "JqCjQgMCBvYmoKPDwgL0xlbmd0aCA0NCA+PgpzdHJlYW0KQlQgL0YxIDE4IFRmIDIwIDcwIFRkIChTdGFydCBsaXN0KSBUaiBFVAplbmRz"
        "dHJlYW0KZW5kb2JqCjUgMCBvYmoKPDwgL1R5cGUgL0ZvbnQgL1N1YnR5cGUgL1R5cGUxIC9CYXNlRm9udCAvSGVsdmV0aWNhID4+CmVu"
        "ZG9iagp0cmFpbGVyCjw8IC9Sb290IDEgMCBSID4+CiUlRU9GCg==");
    standIn->On(
        QStringLiteral("APP_Create_Report"),
        StandInReply::Rows(Arr({Obj(
            {{"returndoc", "1"}, {"doctype", "0"}, {"title", "男子100米秩序单"}, {"content", ToUtf8(pdf).c_str()}})})));
    // Before a sport is chosen the game has no public page: the service's site opens.
    ServeSports({{"SW", "游泳"}, {"TJ", "田径"}});
    // The portal address is a setting, so it is fixed here before the page is entered. The link
    // behind the game's name leads there until a sport is chosen.
    AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("PortalBaseUrl"),
                                     QStringLiteral("https://portal.example.org"));
    page->StartOnSiteResultMode();
    ClickGameName(page->OnSitePage()->lbGameName_VRS);
    EXPECT_EQ(opened, QStringList{"https://portal.example.org"});
    PickSport(1);
    QTest::mouseClick(page->OnSitePage()->imgQRCode, Qt::LeftButton);
    EXPECT_EQ(opened.last(), QStringLiteral("https://r.example.org/mainArrange?orgid=GO&gameid=1001"));

    Click(Node({0, 0, 1}));
    page->OnSitePage()->mPrintStartList->trigger();
    const auto prints = RequestsOf(QStringLiteral("APP_Create_Report"));
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(FieldOf(prints[0], "reporttype"), "501");
    EXPECT_EQ(FieldOf(prints[0], "heatno"), "-1");
    EXPECT_EQ(FieldOf(prints[0], "scheduleid"), "3001");
    EXPECT_EQ(FieldOf(prints[0], "mode"), "0");
    const QString saved = QDir(DocsDir()).filePath(QStringLiteral("男子100米秩序单.pdf"));
    ASSERT_TRUE(QFile::exists(saved));
    // The saved file is opened as a local address and not as a bare path. Its name comes from the
    // title in the reply, and .pdf is added by the page.
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(saved).toString());
    // An external program reads the saved file back, so the content is checked as a document and
    // not just as an existing file. pdftotext has to be installed where the tests run, or the wait
    // fails.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {saved, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Start list")));

    // The heat prints: kind and heat of the table.
    Click(Node({0, 0, 3, 1}));
    page->OnSitePage()->mPrintResultListHeat->trigger();
    page->OnSitePage()->mPrintStartListHeat->trigger();
    const auto heats = RequestsOf(QStringLiteral("APP_Create_Report"));
    // The requests are not cleared after the first print, so the two heat prints are at 1 and 2.
    // Their order follows the triggers: results as 502 first, then the start list as 501.
    ASSERT_EQ(heats.size(), 3u);
    EXPECT_EQ(FieldOf(heats[1], "reporttype"), "502");
    EXPECT_EQ(FieldOf(heats[1], "heatno"), "2");
    EXPECT_EQ(FieldOf(heats[2], "reporttype"), "501");
}

// ---- the sport strip and the repeated report menu ---------------------------------------------

TEST_F(OnSitePageTest, TheSportStripAndTheSecondReportMenu)
{
    EnterWithSport();
    // The strip brings back the whole game's catalogue in query mode only.
    standIn->ClearRequests();
    // In the on-site mode a double click on the strip does nothing at all. The same gesture is
    // repeated with mode 4, where it reads the catalogue and the editor's sport changes.
    UserDoubleClick(page->OnSitePage()->Layout10, QPoint(1, 1));
    EXPECT_TRUE(standIn->Requests().empty());
    page->AccessMode = 4;
    UserDoubleClick(page->OnSitePage()->lbSport_VRS, QPoint(1, 1));
    EXPECT_FALSE(Sql().filter(QStringLiteral("from Info_Games")).isEmpty()); // the catalogue's loader

    EXPECT_EQ(page->EditorSportID, QStringLiteral("XX"));

    QStringList items, captions;
    // Names and captions are collected together and compared in order. The captions are taken from
    // the entries of the first menu, so a caption changed there has to be changed in this repeated
    // menu too.
    for (QAction *item : page->PopupMenu2->actions()) {
        items << item->objectName();
        captions << item->text();
    }
    EXPECT_EQ(items, QStringList({"MenuItem8", "MenuItem9", "MenuItem10", "MenuItem11", "MenuItem13", "MenuItem14",
                                  "MenuItem16", "MenuItem17", "MenuItem22"}));
    EXPECT_EQ(captions,
              QStringList({page->mScoreDetailsSport->text(), page->mScoreDetailsDateSport->text(),
                           page->mScoreDetailsDate->text(), page->mScoreDetailsEvent->text(),
                           page->mDocTotalDate->text(), page->mDocDetailsDate->text(), page->mRankList->text(),
                           page->mRankListAll->text(), page->mResultDocPDF->text()}));
    // A plain count guards the tree's menu against an entry lost or added by accident. Whoever
    // changes the menu on purpose has to change this number with it.
    EXPECT_EQ(page->OnSitePage()->pmVRS->actions().size(), 29);
}

// A dropped entry sheet goes out in batches of fifty: a run of the page. The page is greyed
// meanwhile, a click on it is dropped, and its close asks between two batches; yes stops after
// the batch on its way and closes the page.
TEST_F(OnSitePageTest, ADroppedEntrySheetIsARunOfThePage)
{
    EnterWithSport();
    const QString sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")));
    ASSERT_FALSE(sheet.isEmpty());
    // The reply is delayed so that the first batch is still on its way when the clicks are queued.
    // With an immediate answer the run could be over before they arrive.
    Serve("add_athleteinfo_data", StandInReply::Code(0, QStringLiteral("OK")).After(80));
    int closes = 0;
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    QPushButton *add = page->OnSitePage()->btnAddSchedule_VRS;
    // No comes first because the run then goes to its end and the page stays open. Yes closes the
    // page and has to be the last round.
    for (const int answer : {DialogService::No, DialogService::Yes}) {
        SCOPED_TRACE(answer);
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {answer};
        const bool addEnabled = add->isEnabled();
        bool clicked = false, greyed = false;
        // Waits until the first batch has been sent and then acts once, from inside the run. The
        // state of the drop area is read at that moment, as it is enabled again when the run is
        // over.
        const auto meanwhile = RunOnceWhen([this] { return !Vrs("add_athleteinfo_data").empty(); },
                                           [&] {
                                               greyed = !page->OnSitePage()->dtScheduleList->isEnabled();
                                               QueueClick(add);
                                               QueueClick(page->RectBtClose);
                                           },
                                           clicked);
        DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
        meanwhile->stop();
        // Gives queued events time to arrive after the run. A click that was kept and not dropped
        // would take effect here and show in the checks that follow.
        QTest::qWait(50);

        ASSERT_TRUE(clicked);
        EXPECT_TRUE(greyed);
        ASSERT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(BusyWork::CloseQuestion)});
        // The 120 rows make batches of 50, 50 and 20. With no all three go out, and with yes the
        // one already on its way is the last.
        EXPECT_EQ(Vrs("add_athleteinfo_data").size(), answer == DialogService::Yes ? 1u : 3u);
        EXPECT_EQ(closes, answer == DialogService::Yes ? 1 : 0);
        // The queued click on the add button would have disabled it by beginning a new entry. Its
        // unchanged state shows that the click was dropped and not merely postponed.
        EXPECT_EQ(add->isEnabled(), addEnabled);
        EXPECT_TRUE(page->OnSitePage()->dtScheduleList->isEnabled());
    }
}

// The same sheet ended every way a user ends it: the line counts the rows of the batches that
// went in and names those never sent; nothing goes after the batch on its way, and the schedule
// of a page closed or left is not read again.
TEST_F(OnSitePageTest, ADroppedEntrySheetSaysItsRowsAtEveryEnd)
{
    EnterWithSport();
    const QString sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")));
    ASSERT_FALSE(sheet.isEmpty());
    Serve("add_athleteinfo_data", StandInReply::Code(0, QStringLiteral("OK")).After(80));
    page->SetCloseHandler([](QObject *) {});
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        // An earlier end may have closed or left the page, so it is shown again for each round.
        // The wait makes sure that the window can receive the drop.
        page->show();
        page->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm));
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
        dialogs->answers = {DialogService::Yes};
        bool came = false;
        const auto meanwhile = EndRunWhen(
            end, page.get(), [this] { return !Vrs("add_athleteinfo_data").empty(); }, came);
        DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
        meanwhile->stop();
        QTest::qWait(30);
        ASSERT_TRUE(came);

        const bool stops = end != RunEnd::Done;
        EXPECT_EQ(Vrs("add_athleteinfo_data").size(), stops ? 1u : 3u);
        // After the user has left the page, its message is held back and not put over another
        // page. It appears on coming back, and the same text is then expected as for the other
        // ends.
        if (end == RunEnd::Leave) {
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            EXPECT_TRUE(Vrs("get_schedules_list").empty());
            ComeBack(page.get());
        }
        // The headings are row 1 of the sheet and the athletes are rows 2 to 121. The first batch
        // covers rows 2 to 51, so 70 rows from 52 to 121 were not sent. The numbers are those the
        // user sees in the sheet.
        EXPECT_EQ(dialogs->messages,
                  QStringList{stops ? QStringLiteral("已终止导入，已导入50行，未导入70行（第52至121行）")
                                    : QStringLiteral("导入完成！已导入120行")})
            << dialogs->messages.join('|').toStdString();
        // The schedule is read again after a complete import alone. After any other end the page
        // may be closed or out of sight, and a read would be made for nobody.
        if (stops)
            EXPECT_TRUE(Vrs("get_schedules_list").empty()) << VrsTitles().join('|').toStdString();
        else
            EXPECT_FALSE(Vrs("get_schedules_list").empty()) << VrsTitles().join('|').toStdString();
    }
}

// 130 athletes, the first batch of fifty taken and the other two refused, by the network or by the
// service: one line says what went in and what failed, with the reason, and leads with no
// "导入完成！"; the schedule is not read again.
TEST_F(OnSitePageTest, ADroppedEntrySheetWithFailedBatchesSaysSoInOneLine)
{
    EnterWithSport();
    // With 130 athletes the batches are 50, 50 and 30. The sheet's last row is 131, so the two
    // failing batches are the 80 rows from 52 to 131.
    const QString sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")), 130);
    ASSERT_FALSE(sheet.isEmpty());
    page->SetCloseHandler([](QObject *) {});
    page->show();
    page->LayoutForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm));
    for (const bool network : {true, false}) {
        SCOPED_TRACE(network ? "network" : "service");
        int batches = 0;
        Serve("add_athleteinfo_data", [&batches](const RecordedRequest &) {
            return ++batches == 1 ? StandInReply::Code(0, QStringLiteral("OK"))
                                  : StandInReply::Code(-6, QStringLiteral("报名已截止"));
        });
        // For the network case connections are refused after the first batch. For the service case
        // the handler above answers from the second batch on with a refusal, and no connection
        // fails.
        if (network)
            standIn->RefuseAfter(
                [](const RecordedRequest &r) {
                    return r.interfaceName == u"Interface_VRS_Arrange_Func" &&
                           FieldOf(r, "functitle") == QLatin1String("add_athleteinfo_data");
                },
                1);
        standIn->ClearRequests();
        dialogs->messages.clear();
        DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
        standIn->AcceptAgain();

        // Only requests that arrived are counted. A refused connection leaves one, while the
        // service saw all three and refused two of them, so a refusal does not stop the remaining
        // batches.
        EXPECT_EQ(Vrs("add_athleteinfo_data").size(), network ? 1u : 3u);
        ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
        // The beginning of the text is compared and not the whole, because the reason for a failed
        // connection goes on with details. The number of messages is checked above, so both failed
        // batches share this one.
        EXPECT_TRUE(dialogs->messages[0].startsWith(
            QStringLiteral("已导入50行，导入失败80行（第52至131行）\n") +
            (network ? QStringLiteral("无法连接服务器：") : QStringLiteral("报名已截止"))))
            << dialogs->messages[0].toStdString();
        EXPECT_TRUE(Vrs("get_schedules_list").empty());
    }
}

// The page opened again binds its results client anew: the batch whose answer was lost is still
// asked about when the same sheet is dropped again.
TEST_F(OnSitePageTest, ABatchInDoubtIsAskedAboutAfterThePageOpenedAgain)
{
    EnterWithSport();
    const QString sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")));
    ASSERT_FALSE(sheet.isEmpty());
    Serve("add_athleteinfo_data", StandInReply::Code(0, QStringLiteral("OK")));
    // The record of lost writes belongs to the class and not to the page, so it outlives a test.
    // It is emptied at the start, and again at the end so that the next test gets no question from
    // this one.
    TInterfaceFunc::ForgetLostWrites();
    standIn->FailAt(
        [](const RecordedRequest &request) {
            return request.interfaceName == u"Interface_VRS_Arrange_Func" &&
                   FieldOf(request, "functitle") == QLatin1String("add_athleteinfo_data");
        },
        2, NetFault::LoseAnswer);
    DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
    QTest::qWait(30);
    // The run does not stop at the lost answer: the third batch still goes out. The second was
    // received as well, so the service counts three.
    ASSERT_EQ(Vrs("add_athleteinfo_data").size(), 3u);

    // Entering again binds the client anew. If the record of doubtful batches were kept with that
    // binding, it would be lost here and the second batch would go out again without a question.
    EnterWithSport();
    standIn->ClearRequests();
    dialogs->questions.clear();
    dialogs->messages.clear();
    dialogs->answers = {DialogService::No};
    DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
    QTest::qWait(30);
    // The first and the third batch are sent again, and the second is held back by the answer no.
    // Its 50 rows are reported as unknown and not as failed or imported.
    EXPECT_EQ(Vrs("add_athleteinfo_data").size(), 2u);
    // The question names the rows of the batch in doubt, which the user can check in the sheet.
    EXPECT_EQ(dialogs->questions.filter(QStringLiteral("上次发出的同一操作（第52至101行）")).size(), 1)
        << dialogs->questions.join('|').toStdString();
    EXPECT_TRUE(dialogs->messages.join('|').contains(QStringLiteral("结果未知50行")))
        << dialogs->messages.join('|').toStdString();
    TInterfaceFunc::ForgetLostWrites();
}

// The network fails the second batch: its answer lost after the service took it, its connection
// closed before the service saw it, or every connection refused from then on. Each batch goes out
// once; the rows of a batch whose answer never came are counted and named apart, and a second drop
// of the same sheet asks before that batch goes again.
TEST_F(OnSitePageTest, ABatchWhoseAnswerWasLostIsToldApart)
{
    EnterWithSport();
    const QString sheet = WriteEntrySheetOf120(work.filePath(QStringLiteral("报名表.xlsx")));
    ASSERT_FALSE(sheet.isEmpty());
    Serve("add_athleteinfo_data", StandInReply::Code(0, QStringLiteral("OK")));
    // Matches the import batches by interface and title, so other requests of the page do not
    // count. The fault can then be tied to the second batch and not to the second request.
    const ServiceStandIn::Matcher batch = [](const RecordedRequest &request) {
        return request.interfaceName == u"Interface_VRS_Arrange_Func" &&
               FieldOf(request, "functitle") == QLatin1String("add_athleteinfo_data");
    };
    enum class Fault { LoseAnswer, DropUnread, Refuse };
    for (const Fault fault : {Fault::LoseAnswer, Fault::DropUnread, Fault::Refuse}) {
        SCOPED_TRACE(fault == Fault::LoseAnswer ? "answer lost" : fault == Fault::DropUnread ? "dropped" : "refused");
        TInterfaceFunc::ForgetLostWrites();
        page->show();
        page->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm));
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
        if (fault == Fault::Refuse)
            standIn->RefuseAfter(batch, 1);
        else
            standIn->FailAt(batch, 2, fault == Fault::LoseAnswer ? NetFault::LoseAnswer : NetFault::DropUnread);
        DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
        QTest::qWait(30);
        standIn->AcceptAgain();

        // The count shows what the service received. With the answer lost it is all three, with
        // the connection closed before reading it lacks the second, and with connections refused
        // it has just the first.
        EXPECT_EQ(Vrs("add_athleteinfo_data").size(), fault == Fault::LoseAnswer   ? 3u
                                                      : fault == Fault::DropUnread ? 2u
                                                                                   : 1u);
        const QString said = dialogs->messages.join('|');
        // A refused connection is certain: the rows did not go in, so all 70 count as failed. No
        // batch is in doubt then, and the round ends without the second drop.
        if (fault == Fault::Refuse) {
            EXPECT_TRUE(said.contains(QStringLiteral("已导入50行，导入失败70行（第52至121行）"))) << said.toStdString();
            continue;
        }
        // The first and the third batch make 50 + 20 = 70 rows. The second covers rows 52 to 101.
        // From the page, a lost answer and a closed connection look the same, so both rounds
        // expect this text.
        EXPECT_TRUE(said.contains(QStringLiteral("已导入70行，结果未知50行（第52至101行，可能已导入）")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("导入失败"))) << said.toStdString();

        // The same sheet again: the user is asked before the batch in doubt goes again; no keeps it back.
        standIn->ClearRequests();
        dialogs->messages.clear();
        dialogs->answers = {DialogService::No};
        DropThroughWindow(page->OnSitePage()->dtScheduleList, {sheet});
        QTest::qWait(30);
        // Two batches go out again without a question, since their answers had come. The question
        // names rows 52 to 101, and after no that batch is not sent.
        EXPECT_EQ(Vrs("add_athleteinfo_data").size(), 2u);
        const QStringList asked = dialogs->questions.filter(QStringLiteral("上次发出的同一操作（第52至101行）"));
        ASSERT_EQ(asked.size(), 1) << dialogs->questions.join('|').toStdString();
        EXPECT_TRUE(ToldUnknown(asked.first()));
    }
    // The last round leaves its state in the class-wide record. Clearing it keeps a later import
    // of the same rows, in another test, from being asked about.
    TInterfaceFunc::ForgetLostWrites();
}
