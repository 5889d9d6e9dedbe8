// Team management's entry points: the coach tree's clicks (groups and coaches, and the games of
// the game-result mode), the team button with its menu and the team buttons of team mode.
#include "UForm_Athlete.h"

#include "AthleteGameResults.h"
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
    connect(btnTeamManage, &QPushButton::clicked, this, [this] { btnTeamManageClick(); });
    connect(pmTeamManage, &QMenu::aboutToShow, this, [this] { pmTeamManagePopup(); });
    connect(pmReport_School_GameResult, &QMenu::aboutToShow, this, [this] { pmTeamManagePopup(); });

    // Each team page is reached alike from its menu item and its button of team mode.
    struct Entry
    {
        const char *item, *button;
        void (TAthleteTeamPages::*handler)();
    };
    const Entry entries[] = {{"mTraining_Nation", "gbtnTraining", &TAthleteTeamPages::mTraining_NationClick},
                             {"mTraining_Out", "Button1", &TAthleteTeamPages::mTraining_OutClick},
                             {"mGame_Out", "Button2", &TAthleteTeamPages::mGame_OutClick},
                             {"mTraining_From", "Button3", &TAthleteTeamPages::mTraining_FromClick},
                             {"mVactionRequest", "Button5", &TAthleteTeamPages::mVactionRequestClick},
                             {nullptr, "btnGameTraining", &TAthleteTeamPages::btnGameTrainingClick}};
    // The topic is captured itself: GCC 12's sanitizer build misreads a member pointer called on a
    // member reached through a captured this.
    for (const Entry &e : entries) {
        const auto handler = e.handler;
        if (e.item)
            if (auto *item = pmTeamManage->findChild<QAction *>(QString::fromLatin1(e.item)))
                connect(item, &QAction::triggered, this, [topic = TeamTopic, handler] { (topic->*handler)(); });
        if (auto *button = plTeamButtons->findChild<QPushButton *>(QString::fromLatin1(e.button)))
            connect(button, &QPushButton::clicked, this, [topic = TeamTopic, handler] { (topic->*handler)(); });
    }
    if (auto *coach = pmReport_School_Coach->findChild<QAction *>(QStringLiteral("mTraining_Coach")))
        connect(coach, &QAction::triggered, this, [this] { TeamTopic->mTraining_CoachClick(); });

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
        case 7:
            mInfo_CultureClick(treeCoachs);
            break;
        case 10:
            mInfo_ResultCultureClick(treeCoachs);
            break;
        case 11:
            mInfo_ResultTestClick(treeCoachs);
            break;
        case 12:
            mInfo_AthleteMedicalClick(treeCoachs);
            break;
        default:
            break;
        }
    }
}

void TFrmAthlete::treeCoachsMouseMove(double x, double y)
{
    MouseX = static_cast<int>(std::trunc(x));
    MouseY = static_cast<int>(std::trunc(y));
}

// ==== the team button and menu ==================================================================

void TFrmAthlete::ShowTeamManageButton()
{
    btnTeamManage->setProperty("slotX", 4);
    FuncBarOrder.removeAll(btnTeamManage);
    FuncBarOrder.prepend(btnTeamManage);
    if (auto *bar = dynamic_cast<FlowLayout *>(plFunc_Athlete->layout()))
        bar->MoveWidget(btnTeamManage, 0);
    btnTeamManage->show();
}

QMenu *TFrmAthlete::btnTeamManageClick()
{
    LastPopupMenu = pmTeamManage;
    LastPopupPosition = btnTeamManage->mapToGlobal(QPoint(40, 20));
    pmTeamManage->popup(LastPopupPosition);
    return pmTeamManage;
}

void TFrmAthlete::pmTeamManagePopup()
{
    const TDM &d = dm();
    const Team::TeamMenuState state = Team::TeamMenuItems(d.OrgFuncType, Mode, AccessMode, d.UserPower);
    // The team pages' eight entries; the print items below them keep their state.
    const QList<QAction *> items = pmTeamManage->actions().mid(0, 8);
    for (QAction *item : items) {
        item->setVisible(state.visible);
        item->setEnabled(state.enabled);
    }
}
