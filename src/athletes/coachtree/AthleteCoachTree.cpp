// The coach tree's clicks: a group or coach chosen (a double click lists its athletes and the
// team pages follow the group), or in mode 9 a game whose results are listed.
#include "AthleteCoachTree.h"

#include "AthletePageLink.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "NamedWidgets.h"
#include "NodeMenu.h"
#include "ShownEntries.h"
#include "WrappedTreeRows.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVariant>

#include <utility>

using namespace NamedWidgets;

namespace {

int NodeLevel(const QTreeWidgetItem *node)
{
    int level = 1;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

QString NodeValue(const Json &data, const char *key)
{
    return TDM::ReadObjectText(data, QString::fromLatin1(key));
}

// The game-result tree's game node: its year, class and name.
void StoreGameNode(const Json &data, QString &year, QString &gameClass, QString &game)
{
    year = NodeValue(data, "enrollyear");
    gameClass = NodeValue(data, "gameclass");
    game = NodeValue(data, "gamename");
}

// A coach node: the coach's staff id and name, and the group.
void StoreCoachNode(const Json &data, QString &staffID, QString &name, QString &group)
{
    staffID = NodeValue(data, "staffid");
    name = NodeValue(data, "name");
    group = NodeValue(data, "groupsport");
}

} // namespace

TAthleteCoachTree::TAthleteCoachTree(TAthletePageLink &page, QFrame *column, QObject *parent)
    : QObject(parent)
    , Page(page)
    , Column(column)
{
    lbLeft_Coach = MakeLabel(column, "lbLeft_Coach", QStringLiteral(" 双击教练员姓名查询该教练员带训的运动员名单"));
    lbLeft_Coach->setWordWrap(true);
    treeCoachs = Make<QTreeWidget>(column, "treeCoachs");
    treeCoachs->setHeaderHidden(true);
    // The column is narrow: a long organisation name wraps within its node instead of being cut.
    WrapTreeRows(treeCoachs);
}

void TAthleteCoachTree::BindClick()
{
    connect(treeCoachs, &QTreeWidget::itemClicked, this, [this] { treeCoachsClick(treeCoachs); });
    // The tree highlights the node chosen: the game whose results are listed, or the group or coach.
    Page.PageEntries().Follow({treeCoachs,
                               [this] { return ShownEntries::RowPath(Page.PageMode() == 9 ? ListedNode : ChosenNode); },
                               ShownEntries::RowPath});
}

void TAthleteCoachTree::BindHandlers()
{
    // A double click lists the node's athletes; it does not fold the group away.
    treeCoachs->setExpandsOnDoubleClick(false);
    treeCoachs->setMouseTracking(true);
    connect(treeCoachs, &QTreeWidget::itemDoubleClicked, this, [this] { treeCoachsDblClick(treeCoachs); });
    new EventWatcher(treeCoachs->viewport(), {QEvent::MouseMove}, this, [this](QEvent *event) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        treeCoachsMouseMove(mouse->position().x(), mouse->position().y());
    });
}

void TAthleteCoachTree::BindMenu()
{
    // Away from the nodes there is no menu: it would print for the node chosen before.
    // The menu prints for the node under the pointer, which it marks: the node is chosen, as a click
    // chooses it, only when a printout is picked, so a menu closed unchosen changes nothing.
    BindNodeMenu(treeCoachs, this, [this](const QPoint &pos, const QPoint &global) {
        const QPersistentModelIndex node = treeCoachs->indexAt(pos);
        PopupNodeMenuChoosingOnPick(
            treeCoachs, treeMenu(), node, [this, global] { treeCoachsPopup(global); },
            [this, node] {
                if (!node.isValid())
                    return false;
                treeCoachs->setCurrentIndex(node);
                treeCoachsClick(treeCoachs);
                return treeCoachs->currentIndex() == node;
            });
    });
}

void TAthleteCoachTree::FillCoachTree()
{
    if (Column->isHidden())
        return;
    SelectedCoachStaffID.clear();
    Page.ForgetTeamGroup();
    const int n = Page.PageDM().LoadCoachGroupTree(treeCoachs, Page.PageSchoolID(), Page.PageSchoolName(), &TreeLevel);
    if (n == 0)
        Column->hide();
}

void TAthleteCoachTree::LoadGameTree()
{
    ResultFilterYear.clear();
    ResultFilterClass.clear();
    ResultFilterGame.clear();
    Page.PageDM().LoadAthleteGameResultTree(treeCoachs, Page.PageSchoolID(), Page.PageSchoolName(), &TreeLevel);
}

void TAthleteCoachTree::treeCoachsClick(QObject *)
{
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node)
        return;
    const int level = NodeLevel(node);
    const Json data = NodeJson(node);
    if (Page.PageMode() == 9) {
        // Only a game lists results; years, classes and the root do nothing.
        if (level != TreeLevel)
            return;
        QString year, gameClass, game;
        StoreGameNode(data, year, gameClass, game);
        // The node is the listed one while its results fill the page, so the highlight set after
        // the fill stands on it; a typed result the user keeps keeps the game listed before.
        const QPersistentModelIndex before = std::exchange(ListedNode, treeCoachs->currentIndex());
        if (!Page.ListGameResults(year, gameClass, game)) {
            ListedNode = before;
            treeCoachs->setCurrentIndex(ListedNode);
            return;
        }
        ResultFilterYear = year;
        ResultFilterClass = gameClass;
        ResultFilterGame = game;
        return;
    }
    // What the tree had chosen before, should the double click that may follow be declined.
    ChoiceBefore = {GroupSport, SelectedCoachStaffID, SelectedCoachName, ChosenNode};
    if (level == 2 || level == 3)
        ChosenNode = treeCoachs->currentIndex();
    if (level == 2) {
        GroupSport = NodeValue(data, "groupsport");
        SelectedCoachStaffID.clear();
        SelectedCoachName.clear();
        Page.ShowTeamButton();
    } else if (level == 3) {
        StoreCoachNode(data, SelectedCoachStaffID, SelectedCoachName, GroupSport);
        if (Page.ItemList()->count() == 0)
            Page.ShowTeamButton();
    }
}

void TAthleteCoachTree::treeCoachsDblClick(QObject *)
{
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node)
        return;
    const int level = NodeLevel(node);
    const Json data = NodeJson(node);
    if (Page.PageMode() == 9) {
        if (level == TreeLevel)
            StoreGameNode(data, ResultFilterYear, ResultFilterClass, ResultFilterGame);
        return;
    }
    if (level != 2 && level != 3)
        return;
    // The pick lists other athletes and plans: the entries they would replace go first, or the
    // tree keeps the choice it had before the click.
    if (!Page.ShownEntryMayGo(true)) {
        GroupSport = ChoiceBefore.group;
        SelectedCoachStaffID = ChoiceBefore.staffID;
        SelectedCoachName = ChoiceBefore.name;
        ChosenNode = ChoiceBefore.node;
        treeCoachs->setCurrentIndex(ChosenNode);
        return;
    }
    // The plan page follows the group, once per group.
    auto reloadPlans = [this] { Page.FollowTeamGroup(GroupSport); };
    if (level == 2) {
        GroupSport = NodeValue(data, "groupsport");
        reloadPlans();
        SelectedCoachStaffID = QStringLiteral("XX");
        SelectedCoachName.clear();
        Page.RequeryAthletes();
        Page.ShowTeamButton();
    } else if (level == 3) {
        StoreCoachNode(data, SelectedCoachStaffID, SelectedCoachName, GroupSport);
        Page.RequeryAthletes();
        reloadPlans();
        if (Page.ItemList()->count() == 0) {
            Page.ShowTeamButton();
            return;
        }
        Page.OpenCoachRecordsPage(treeCoachs);
    }
}

void TAthleteCoachTree::treeCoachsMouseMove(double x, double y)
{
    Page.PointerMoved(x, y);
}

QMenu *TAthleteCoachTree::treeMenu() const
{
    // Mode 9's tree lists games; any other tree lists coaches.
    return treeCoachs->property("popupMenu").toString() == QLatin1String("pmReport_School_GameResult")
               ? Page.SchoolGameResultMenu()
               : Page.SchoolCoachMenu();
}

QMenu *TAthleteCoachTree::treeCoachsPopup(const QPoint &at)
{
    return Page.PopupRowMenu(treeMenu(), at);
}
