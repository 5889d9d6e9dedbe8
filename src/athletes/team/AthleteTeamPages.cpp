// The team pages as one topic of the athlete window: their building and binding, the plan page
// following the coach tree's group, and the deletes of the team lists' rows.
#include "AthleteTeamPages.h"

#include "ShownEntries.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ShownEntries.h"
#include "TeamRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

// Ties the three team pages together: it builds and binds them, and holds the rules they share
// about entries, edits and deletes. The constructor makes the widgets, and BindHandlers must come
// after it because it connects them. The pages share the editing and modified marks in Page:
// entryFilled lowers them once an entry has been filled, and refusedForEdits turns a row away
// while a change is pending. A delete runs by its tag and then has the matching list read again.
TAthleteTeamPages::TAthleteTeamPages(TAthletePageLink &page, QWidget *plans, QWidget *training, QWidget *lineup,
                                     QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabTrainingGame(plans)
    , tabTraining(training)
    , tabGameTraining(lineup)
{
    // The build methods use the tab members as parents, so these are set in the initializer list
    // first.
    buildPlanPage();
    buildTrainingPage();
    buildLineupPage();
}

TDM &TAthleteTeamPages::dm() const
{
    return Page.PageDM();
}

// To be called once: a second call would connect the handlers again and run each of them twice per
// signal.
void TAthleteTeamPages::BindHandlers()
{
    bindEntries();
    bindPlanHandlers();
    bindTrainingHandlers();
    bindLineupHandlers();
    // While an entry holds a change, the lists take no other row: a right click refuses it at once.
    for (ListItemDelegate *look : {ListTrainingGameLook, ListTrainingLook, listGameTrainingLook})
        look->RefuseRowsWhile([this] { return Page.EntryModifiedMark(); });
    // Each list highlights the row its entry shows.
    const auto id = [](int value) { return value >= 0 ? QString::number(value) : QString(); };
    const auto number = [](const char *key) {
        return [key = QString::fromLatin1(key)](const QModelIndex &row) { return ItemValue(row, key).trimmed(); };
    };
    ShownEntries &entries = Page.PageEntries();
    entries.Follow({ListTrainingGame, [this, id] { return id(SelectedPlanID); }, number("planid")});
    entries.Follow({ListTraining, [this, id] { return id(SelectedTrainingID); }, number("trainingid")});
    // A new line-up row keeps the row it was begun from.
    entries.Follow({listGameTraining, [this] { return ShownLineupID; },
                    ShownEntries::ItemKey(QStringLiteral("resultid")), [this] { return Page.EntryAddingMark(); }});
}

QList<QWidget *> TAthleteTeamPages::EntryPanels() const
{
    return {plTrainingGameInfo, plTrainingInfo, plGameTraining_Entry};
}

// True only for a panel paired with the page in view; a panel that is not one of these three gives
// false.
bool TAthleteTeamPages::EntryPanelShown(const QWidget *panel) const
{
    QWidget *shown = Page.ShownPage();
    return (panel == plTrainingGameInfo && shown == tabTrainingGame) ||
           (panel == plTrainingInfo && shown == tabTraining) ||
           (panel == plGameTraining_Entry && shown == tabGameTraining);
}

void TAthleteTeamPages::entryFilled()
{
    // Both accessors return references, so the chained assignment lowers the two marks in the
    // window itself.
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    panelsFilled();
}

void TAthleteTeamPages::panelsFilled()
{
    ShownEntries &entries = Page.PageEntries();
    for (QWidget *panel : EntryPanels())
        entries.Saved(panel);
}

bool TAthleteTeamPages::showTeamPage(QWidget *tab)
{
    if (!Page.SwitchToPage(tab))
        return false;
    // Unlike entryFilled, this leaves the editing and modified marks alone and only takes the
    // present values as the filling.
    panelsFilled();
    return true;
}

bool TAthleteTeamPages::refusedForEdits()
{
    if (!Page.EntryModifiedMark())
        return false;
    dm().ShowMessage(QStringLiteral("请先保存已修改信息！"));
    // By the time a click is reported Qt has already moved the selection, so the list is brought
    // back to the row the entry shows.
    Page.PageEntries().KeepShown();
    return true;
}

void TAthleteTeamPages::FollowGroup(const QString &group)
{
    if (ListedGroupSport == group)
        return;
    // A refused listing returns before the group is noted, so choosing the same group again tries
    // once more. While another page shows, the group is only noted; OpenPlanPage lists the chosen
    // group itself.
    if (!group.isEmpty() && Page.ShownPage() == tabTrainingGame && !LoadTrainingPlanList(PlanType, group, QString()))
        return;
    ListedGroupSport = group;
}

void TAthleteTeamPages::EndEntry()
{
    // Only the page in view is reset, each with the add button's own access rule. On any other
    // page nothing happens.
    QWidget *shown = Page.ShownPage();
    const int access = Page.PageAccessMode();
    if (shown == tabTrainingGame) {
        ClearTrainingPlanEntry();
        plTrainingGameInfo->setEnabled(false);
        btnSave_TrainingGame->setEnabled(false);
        btnAdd_TrainingGame->setEnabled(Team::PlanOpenerLook(PlanType, access).addEnabled);
        SelectedPlanID = -1;
    } else if (shown == tabTraining) {
        ClearNationalTrainingEntry();
        cmbTrainingType->setEnabled(false);
        chkTraining_Finished->setEnabled(false);
        btnSave_Training->setEnabled(false);
        btnAdd_Training_Athlete->setEnabled(access != 4);
        btnAdd_Training_Coach->setEnabled(access != 4);
        SelectedTrainingID = -1;
        TrainingPersonID.clear();
    } else if (shown == tabGameTraining) {
        ClearGameLineupEntry();
        plGameTraining_Entry->setEnabled(false);
        btnSave_GameTraining->setEnabled(false);
        btnAdd_GameTraining->setEnabled(access == 3);
        ShownLineupID.clear();
    }
}

void TAthleteTeamPages::DeleteTeamRecordRow(int tag)
{
    if (!Team::IsTeamDeleteTag(tag) || Page.PageAccessMode() == 4)
        return;
    if (tag == Team::TagNationalTraining && TrainingPersonID.isEmpty())
        return;
    QListWidget *list = tag == Team::TagLineup             ? listGameTraining
                        : tag == Team::TagNationalTraining ? ListTraining
                                                           : ListTrainingGame;
    QListWidgetItem *item = list->currentItem();
    // A Qt list can keep a current item that is not selected, so both are checked before a row is
    // deleted.
    if (!item || !item->isSelected())
        return;
    TDM &d = dm();
    const Json row = ItemJson(item);
    const std::optional<Team::TeamDeleteCommand> command =
        Team::TeamDelete(tag, row, d.OrgID, d.StaffID, d.FunctionPass);
    if (!command || d.ConfirmYesNo(command->confirmation) != 6)
        return;
    if (tag == Team::TagLineup) {
        // The list is reloaded either way; a refusal says why the row is still there.
        if (d.ExecSql(command->sql) < 0)
            d.ShowMessage(d.FailureText(QStringLiteral("删除阵容记录")));
        // The sport is read from the item while the argument is made, before the load replaces the
        // rows.
        LoadGameLineupList(ItemValue(item, QStringLiteral("sportname")), d.ServerYear);
        return;
    }
    if (!d.CallInterfaceGet(command->interfaceName, command->path)) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除记录")));
        return;
    }
    // The service deletes end here only on success. If the plan deleted was the one shown,
    // showListedPlan empties its entry; another plan's entry stays.
    if (tag == Team::TagNationalTraining)
        ListTrainingAgain();
    else
        LoadTrainingPlanList(PlanType, Page.ChosenGroupSport(), QString());
}
