// Team management's entry points: the coach tree's clicks (groups and coaches, and the games of
// the game-result mode) and the team button's place on the function bar; the team pages bind
// the button, its menu and the team buttons themselves.
#include "UForm_Athlete.h"

#include "AthleteGameResults.h"
#include "AthleteRelatedRecords.h"
#include "AthleteList.h"
#include "AthleteTeamPages.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "FlowLayout.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "TeamRules.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>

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

} // namespace

void TFrmAthlete::BindTeamHandlers()
{
    // A double click lists the node's athletes; it does not fold the group away.
    treeCoachs->setExpandsOnDoubleClick(false);
    treeCoachs->setMouseTracking(true);
    connect(treeCoachs, &QTreeWidget::itemDoubleClicked, this, [this] { treeCoachsDblClick(treeCoachs); });
    new EventWatcher(treeCoachs->viewport(), {QEvent::MouseMove}, [this](QEvent *event) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        treeCoachsMouseMove(mouse->position().x(), mouse->position().y());
    });
    // The team button, its menu and the team buttons are bound with the team pages.
    TeamTopic->BindHandlers();
}

// ==== the coach tree ============================================================================

void TFrmAthlete::treeCoachsClick(QObject *)
{
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node)
        return;
    const int level = NodeLevel(node);
    const Json data = NodeJson(node);
    if (Mode == 9) {
        // Only a game lists results; years, classes and the root do nothing.
        if (level != TreeLevel)
            return;
        StoreGameNode(data, ResultFilterYear, ResultFilterClass, ResultFilterGame);
        GameResultTopic->LoadGameResultList(
            QString(), GameNodeCondition(ResultFilterGame, ResultFilterClass, ResultFilterYear, dm().IsSchoolOrg != 0));
        return;
    }
    if (level == 2) {
        GroupSport = NodeValue(data, "groupsport");
        SelectedCoachStaffID.clear();
        SelectedCoachName.clear();
        ShowTeamManageButton();
    } else if (level == 3) {
        SelectedCoachStaffID = NodeValue(data, "staffid");
        SelectedCoachName = NodeValue(data, "name");
        GroupSport = NodeValue(data, "groupsport");
        if (ListTopic->ListAthletes->count() == 0)
            ShowTeamManageButton();
    }
}

void TFrmAthlete::treeCoachsDblClick(QObject *)
{
    QTreeWidgetItem *node = treeCoachs->currentItem();
    if (!node)
        return;
    const int level = NodeLevel(node);
    const Json data = NodeJson(node);
    if (Mode == 9) {
        if (level == TreeLevel)
            StoreGameNode(data, ResultFilterYear, ResultFilterClass, ResultFilterGame);
        return;
    }
    // The plan page follows the group, once per group.
    auto reloadPlans = [this] { TeamTopic->FollowGroup(GroupSport); };
    if (level == 2) {
        GroupSport = NodeValue(data, "groupsport");
        reloadPlans();
        SelectedCoachStaffID = QStringLiteral("XX");
        SelectedCoachName.clear();
        ListTopic->QueryAthleteList();
        ShowTeamManageButton();
    } else if (level == 3) {
        SelectedCoachStaffID = NodeValue(data, "staffid");
        SelectedCoachName = NodeValue(data, "name");
        GroupSport = NodeValue(data, "groupsport");
        ListTopic->QueryAthleteList();
        reloadPlans();
        if (ListTopic->ListAthletes->count() == 0) {
            ShowTeamManageButton();
            return;
        }
        switch (Mode) {
        case 5:
        case 7: RelatedTopic->mInfo_CultureClick(treeCoachs); break;
        case 10: RelatedTopic->mInfo_ResultCultureClick(treeCoachs); break;
        case 11: RelatedTopic->mInfo_ResultTestClick(treeCoachs); break;
        case 12: RelatedTopic->mInfo_AthleteMedicalClick(treeCoachs); break;
        default: break;
        }
    }
}

void TFrmAthlete::treeCoachsMouseMove(double x, double y)
{
    MouseX = static_cast<int>(std::trunc(x));
    MouseY = static_cast<int>(std::trunc(y));
}

// ==== the team button ===========================================================================

void TFrmAthlete::ShowTeamManageButton()
{
    btnTeamManage->setProperty("slotX", 4);
    FuncBarOrder.removeAll(btnTeamManage);
    FuncBarOrder.prepend(btnTeamManage);
    if (auto *bar = dynamic_cast<FlowLayout *>(plFunc_Athlete->layout()))
        bar->MoveWidget(btnTeamManage, 0);
    btnTeamManage->show();
}
