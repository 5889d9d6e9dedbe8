// The team pages as one topic of the athlete window: their building and binding, the plan page
// following the coach tree's group, and the deletes of the team lists' rows.
#include "AthleteTeamPages.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "TeamRules.h"

#include <QListWidget>
#include <QPushButton>

TAthleteTeamPages::TAthleteTeamPages(TAthletePageLink &page, QWidget *plans, QWidget *training, QWidget *lineup,
                                     QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabTrainingGame(plans)
    , tabTraining(training)
    , tabGameTraining(lineup)
{
    buildPlanPage();
    buildTrainingPage();
    buildLineupPage();
}

TDM &TAthleteTeamPages::dm() const
{
    return Page.PageDM();
}

void TAthleteTeamPages::BindHandlers()
{
    bindEntries();
    bindPlanHandlers();
    bindTrainingHandlers();
    bindLineupHandlers();
    // While an entry holds a change, the lists take no other row: a right click refuses it at once.
    for (ListItemDelegate *look : {ListTrainingGameLook, ListTrainingLook, listGameTrainingLook})
        look->RefuseRowsWhile([this] { return Page.EntryModifiedMark(); });
}

bool TAthleteTeamPages::EntryEdited() const
{
    QWidget *shown = Page.ShownPage();
    if (shown != tabTrainingGame && shown != tabTraining && shown != tabGameTraining)
        return false;
    // A change still in its field counts: a button that takes no focus leaves the field unexited.
    return Page.EntryModifiedMark() || (shown == tabTrainingGame && btnSave_TrainingGame->isEnabled()) ||
           (shown == tabTraining && btnSave_Training->isEnabled()) ||
           (shown == tabGameTraining && btnSave_GameTraining->isEnabled());
}

bool TAthleteTeamPages::refusedForEdits(ListItemDelegate *look)
{
    if (!Page.EntryModifiedMark())
        return false;
    look->RefuseRow();
    dm().ShowMessage(QStringLiteral("请先保存已修改信息！"));
    return true;
}

void TAthleteTeamPages::FollowGroup(const QString &group)
{
    if (ListedGroupSport == group)
        return;
    ListedGroupSport = group;
    if (!group.isEmpty() && Page.ShownPage() == tabTrainingGame)
        LoadTrainingPlanList(PlanType, group, QString());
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
            d.ShowMessage(d.GetLastMessage());
        LoadGameLineupList(ItemValue(item, QStringLiteral("sportname")), d.ServerYear);
        return;
    }
    if (!d.Writing().CallInterfaceGet(command->interfaceName, command->path)) {
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    if (tag == Team::TagNationalTraining)
        ListTrainingAgain();
    else
        LoadTrainingPlanList(PlanType, Page.ChosenGroupSport(), QString());
}
