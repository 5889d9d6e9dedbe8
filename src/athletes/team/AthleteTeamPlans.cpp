// The plan page of a training group: external training, annual game plans and visiting training
// units, listed, shown in the one-row entry, added, saved and deleted on the service.
#include "AthleteTeamPages.h"

#include "AthleteFields.h"
#include "AthletePageLink.h"
#include "AthleteRules.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ShownEntries.h"
#include "SubRecordWidgets.h"
#include "TeamPageWidgets.h"
#include "TeamRules.h"
#include "TextUtil.h"
#include "UrlPath.h"
#include "gameresults/GameResultRules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

using namespace TeamPageUi;

// Runs one page for three plan types, 1 to 3, which differ in captions and in the fields that are
// open. OpenPlanPage sets the type and its look, empties the entry and lists the chosen group's
// plans. A row click copies the plan into the entry, and a save posts the entry and lists again.
// SelectedPlanID is the plan a save refers to, with -1 for a new one. After each listing
// showListedPlan settles which plan that is, comparing the ids from before and after a save when
// the plan was new.
void TAthleteTeamPages::buildPlanPage()
{
    QWidget *page = tabTrainingGame;
    CornerButton1 = MakeButton(page, "CornerButton1", QStringLiteral("返回资料界面"));
    lbTitle_TrainingGame = MakeLabel(page, "lbTitle_TrainingGame");
    QFrame *head = Row(page, "plTrainingGameTitle", {CornerButton1, lbTitle_TrainingGame});

    plTrainingGameInfo = Panel(page, "plTrainingGameInfo");
    QWidget *p = plTrainingGameInfo;
    edtCoachGroup = Make<QLineEdit>(p, "edtCoachGroup");
    // btnAdd_TrainingGameClick opens this field only when no group is chosen; otherwise it shows
    // the chosen group.
    edtCoachGroup->setEnabled(false);
    edtTraningTeam = Make<QLineEdit>(p, "edtTraningTeam");
    edtTrainingGameName = Make<QLineEdit>(p, "edtTrainingGameName");
    cmbTraining_GameClass = MakeCombo(p, "cmbTraining_GameClass", true);
    cmbTraining_GameClass->addItems(TrainingGameClasses(6));
    // Undoes Qt's own choice of the first item, so that the class starts blank.
    cmbTraining_GameClass->setCurrentIndex(-1);
    edtTrainingAddress = Make<QLineEdit>(p, "edtTrainingAddress");
    edtTrainingStartDate = MakeDateBox(p, "edtTrainingStartDate");
    edtTrainingEndtDate = MakeDateBox(p, "edtTrainingEndtDate");
    edtAthleteCounts = Make<QLineEdit>(p, "edtAthleteCounts");
    detCoachCounts = Make<QLineEdit>(p, "detCoachCounts");
    detStaffCounts = Make<QLineEdit>(p, "detStaffCounts");
    edtTRainingRemark = Make<QLineEdit>(p, "edtTRainingRemark");
    chkFinished = MakeCheck(p, "chkFinished", QStringLiteral("标记已完成"));
    // These three pairs are made ahead of the layout because their labels are kept: OpenPlanPage
    // rewrites the captions for each plan type. Name and address have no caption until then.
    const EntryPair gameName = Pair(p, "lbTraiingGameName", QString(), edtTrainingGameName);
    const EntryPair gameClass = Pair(p, "lbTraining_GameClass", QStringLiteral("赛事类别"), cmbTraining_GameClass);
    const EntryPair address = Pair(p, "lbTrainingAddress", QString(), edtTrainingAddress);
    lbTraiingGameName = gameName.label;
    lbTraining_GameClass = gameClass.label;
    lbTrainingAddress = address.label;
    FlowPairs(p,
              {Pair(p, "lbCoachGroup", QStringLiteral("项目(中心)"), edtCoachGroup),
               Pair(p, "lbTraningTeam", QStringLiteral("训练或比赛队伍"), edtTraningTeam),
               gameName,
               gameClass,
               address,
               Pair(p, "lbTrainingStartDate", QStringLiteral("起始日期"), edtTrainingStartDate),
               Pair(p, "lbTrainingEndtDate", QStringLiteral("截止日期"), edtTrainingEndtDate),
               Pair(p, "lbAthleteCounts", QStringLiteral("运动员人数"), edtAthleteCounts),
               Pair(p, "lbCoachCounts", QStringLiteral("教练人数"), detCoachCounts),
               Pair(p, "lbStaffCounts", QStringLiteral("工作人员人数"), detStaffCounts),
               Pair(p, "lbTRainingRemark", QStringLiteral("备注或实施情况"), edtTRainingRemark),
               {nullptr, chkFinished}},
              3);
    btnSave_TrainingGame = MakeButton(page, "btnSave_TrainingGame", QStringLiteral("保存资料"));
    btnAdd_TrainingGame = MakeButton(page, "btnAdd_TrainingGame", QStringLiteral("添加资料"));
    QFrame *buttons = Row(page, "plTrainingGameButtons", {btnSave_TrainingGame, btnAdd_TrainingGame});
    plTrainingGameList = ListPanel(page, "plTrainingGameList", "ListTrainingGame", QStringLiteral("删除"),
                                   ListTrainingGame, ListTrainingGameLook);
    Stack(page, {head, plTrainingGameInfo, buttons, plTrainingGameList});
    // The entry starts closed; a row click in access mode 3 or the add button opens it.
    plTrainingGameInfo->setEnabled(false);
    btnSave_TrainingGame->setEnabled(false);
}

// All ten line edits, the two date boxes among them, share one change handler, so any typed change
// can open the save button. Each also watches Enter to move on to the next field.
void TAthleteTeamPages::bindPlanHandlers()
{
    const std::initializer_list<QLineEdit *> edits = {
        edtCoachGroup,       edtTraningTeam,   edtTrainingGameName, edtTrainingAddress, edtTrainingStartDate,
        edtTrainingEndtDate, edtAthleteCounts, detCoachCounts,      detStaffCounts,     edtTRainingRemark};
    for (QLineEdit *edit : edits) {
        connect(edit, &QLineEdit::textChanged, this, [this] { edtTRainingRemarkChange(); });
        // The game name is left through its own handler, because leaving it may also fill in the
        // class.
        if (edit == edtTrainingGameName)
            new FocusWatcher(
                edit, this, [this] { edtTraningTeamEnter(); }, [this] { edtTrainingGameNameExit(); });
        else
            new FocusWatcher(
                edit, this, [this] { edtTraningTeamEnter(); }, [this] { edtTRainingRemarkExit(); });
        new EventWatcher(edit, {QEvent::KeyPress}, this, [this, edit](QEvent *event) {
            TrainingPlanKeyDown(edit, static_cast<QKeyEvent *>(event)->key());
        });
    }
    connect(cmbTraining_GameClass, &QComboBox::editTextChanged, this, [this] { edtTRainingRemarkChange(); });
    new FocusWatcher(
        cmbTraining_GameClass, this, [this] { edtTraningTeamEnter(); }, [this] { edtTRainingRemarkExit(); });
    // Qt emits clicked for the user's action and not for setChecked, so a row that sets the tick
    // from code does not open the save button.
    connect(chkFinished, &QCheckBox::clicked, this, [this] { chkFinishedClick(); });
    connect(btnAdd_TrainingGame, &QPushButton::clicked, this, [this] { btnAdd_TrainingGameClick(); });
    connect(btnSave_TrainingGame, &QPushButton::clicked, this, [this] { btnSave_TrainingGameClick(); });

    // The list: a click shows the plan; focus, double click and the row button choose the delete
    // of the plan type shown; a right click opens the delete menu in any access.
    connect(ListTrainingGame, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListTrainingGameItemClick(item); });
    // Without tracking, Qt reports mouse moves only while a button is held down.
    ListTrainingGame->setMouseTracking(true);
    new EventWatcher(ListTrainingGame, {QEvent::FocusIn}, this, [this](QEvent *) { ListTrainingGameEnter(); });
    // An item view gets its mouse events on the viewport, so the watcher sits there and not on the
    // list. The double-click signal carries no position, and its menu opens at the pointer, so the
    // position is passed on as the mouse moves.
    new EventWatcher(ListTrainingGame->viewport(), {QEvent::MouseMove, QEvent::MouseButtonPress}, this,
                     [this](QEvent *event) {
                         const auto *mouse = static_cast<QMouseEvent *>(event);
                         Page.PointerMoved(mouse->position().x(), mouse->position().y());
                     });
    connect(ListTrainingGame, &QListWidget::itemDoubleClicked, this, [this] { ListTrainingGameDblClick(); });
    connect(ListTrainingGameLook, &ListItemDelegate::ButtonClicked, this,
            [this](const QModelIndex &, const QPoint &at) { ListTrainingGameButtonClick(at); });
    Page.BindDeleteMenu(ListTrainingGame, [this] { ListTrainingGameEnter(); });
}

// ==== opening =====================================================================================

void TAthleteTeamPages::mTraining_OutClick()
{
    OpenPlanPage(1);
}

void TAthleteTeamPages::mGame_OutClick()
{
    OpenPlanPage(2);
}

void TAthleteTeamPages::mTraining_FromClick()
{
    OpenPlanPage(3);
}

void TAthleteTeamPages::mVactionRequestClick()
{
    dm().ShowMessage(QStringLiteral("暂未提供"));
}

void TAthleteTeamPages::OpenPlanPage(int planType)
{
    // The opening empties the entry: a change not yet saved goes only when the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    if (Page.ShownPage() != tabTrainingGame && !showTeamPage(tabTrainingGame))
        return;
    // The type changes only after both gates above have let the opening through. A refused opening
    // thus leaves the old type with its captions, list and entry.
    PlanType = planType;
    // The captions, the open fields and the tick box's visibility come from one look per type. For
    // type 2, mGame_OutClick passes 2 and everything below is set from the look for 2.
    const Team::PlanPageLook look = Team::PlanOpenerLook(planType, Page.PageAccessMode());
    btnAdd_TrainingGame->setEnabled(look.addEnabled);
    btnSave_TrainingGame->setEnabled(false);
    lbTraiingGameName->setText(look.nameCaption);
    edtTrainingGameName->setEnabled(look.nameEnabled);
    lbTrainingAddress->setText(look.addressCaption);
    edtTrainingAddress->setEnabled(look.addressEnabled);
    lbTraining_GameClass->setText(look.classCaption);
    cmbTraining_GameClass->setEnabled(look.classEnabled);
    chkFinished->setVisible(look.finishedVisible);
    plTrainingGameInfo->setEnabled(false);
    ClearTrainingPlanEntry();
    // The marks go down before the listing, which asks ShownEntryMayGo once more.
    entryFilled();
    if (!Page.ChosenGroupSport().isEmpty())
        LoadTrainingPlanList(planType, Page.ChosenGroupSport(), QString());
}

void TAthleteTeamPages::ClearTrainingPlanEntry()
{
    // The guard covers the whole clearing, and a refused one leaves each field as it is.
    // SelectedPlanID, the buttons and the marks are the callers' to set.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingGameInfo);
    if (!fill)
        return;
    SetComboText(cmbTraining_GameClass, QString());
    ClearEdits({edtCoachGroup, edtTraningTeam, edtTrainingGameName, edtTrainingAddress, edtTrainingStartDate,
                edtTrainingEndtDate, edtAthleteCounts, detCoachCounts, detStaffCounts, edtTRainingRemark});
    SetTicked(chkFinished, false);
}

// ==== the list ====================================================================================

bool TAthleteTeamPages::LoadTrainingPlanList(int planType, const QString &group, const QString &year)
{
    // No group means nothing to list: the old rows and the entry stay, and true tells the caller
    // that nothing was refused.
    if (group.isEmpty())
        return true;
    // The list filled anew leaves no plan chosen for the entry.
    if (!Page.ShownEntryMayGo())
        return false;
    TDM &d = dm();
    const int shown = SelectedPlanID;
    // While the rows are replaced no plan counts as chosen, so SelectedPlanID cannot name a row
    // that is going away. showListedPlan gets the former id and restores it if the plan is still
    // listed.
    SelectedPlanID = -1;
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_TrainingPlan"),
                                             Team::SchoolListPath(d.OrgID, Page.PageSchoolID(), planType, group, year));
    SubRecordUi::FillRows(ListTrainingGame, ReplyRows(d, reply, &Team::PlanRow));
    // The pointer is taken and cleared in one step, so the ids from before a save serve this
    // listing and no later one.
    showListedPlan(shown, std::exchange(plansBeforeNewPlan, nullptr));
    btnAdd_TrainingGame->setEnabled(Page.PageAccessMode() != 4);
    // Without a title for this group and type the old heading stays.
    if (const std::optional<QString> title = Team::PlanListTitle(group, planType))
        lbTitle_TrainingGame->setText(*title);
    return true;
}

// The ids come in list order. Text that is not a number becomes 0, as toInt gives.
QList<int> TAthleteTeamPages::listedPlanIDs() const
{
    QList<int> ids;
    for (int i = 0; i < ListTrainingGame->count(); ++i)
        ids << ItemValue(ListTrainingGame->item(i), QStringLiteral("planid")).trimmed().toInt();
    return ids;
}

void TAthleteTeamPages::showListedPlan(int shownBefore, const QList<int> *listedBeforeNewPlan)
{
    const QList<int> listed = listedPlanIDs();
    // A plan still listed keeps its id and the entry is not touched. After saving plan 7 again,
    // for example, 7 is found in the new list and stays chosen, so another save goes to the same
    // plan.
    if (shownBefore >= 0 && listed.contains(shownBefore)) {
        SelectedPlanID = shownBefore;
        return;
    }
    // Looks for the plan a save has just created. With 4 and 7 listed before and 4, 7 and 9 now,
    // only 9 is new and becomes the chosen plan. If 9 and 10 are both new, neither is taken and
    // the entry is emptied below.
    if (listedBeforeNewPlan) {
        QList<int> added;
        for (const int id : listed)
            if (!listedBeforeNewPlan->contains(id))
                added << id;
        if (added.size() == 1) {
            SelectedPlanID = added.first();
            return;
        }
    }
    // The plan shown is gone (deleted, or of another group), or the new one cannot be told apart:
    // the entry shows none rather than a plan no row names, which a save would send again.
    if (shownBefore < 0 && !listedBeforeNewPlan)
        return;
    // Typing kept at the question stays as a new plan's.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingGameInfo);
    // Tested here as well as in ClearTrainingPlanEntry, which would skip only its own part: a kept
    // entry must also keep its open panel, its save button and its marks.
    if (!fill)
        return;
    ClearTrainingPlanEntry();
    plTrainingGameInfo->setEnabled(false);
    btnSave_TrainingGame->setEnabled(false);
    entryFilled();
}

void TAthleteTeamPages::setPlanFieldsWritable(bool writable)
{
    // The loop deduces one type for the braced list, so the two DateEdit pointers are cast to the
    // common base.
    for (QLineEdit *edit :
         {edtCoachGroup, edtTraningTeam, edtTrainingGameName, edtTrainingAddress,
          static_cast<QLineEdit *>(edtTrainingStartDate), static_cast<QLineEdit *>(edtTrainingEndtDate),
          edtAthleteCounts, detCoachCounts, detStaffCounts, edtTRainingRemark})
        SetFieldReadOnly(edit, !writable);
}

// Copies a plan into the entry. Unlike a line-up row it can be edited straight away in access mode
// 3; in any other mode the fields are read-only and the panel is closed.
void TAthleteTeamPages::ListTrainingGameItemClick(QListWidgetItem *item)
{
    if (!item || refusedForEdits())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingGameInfo);
    if (!fill)
        return;
    auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    // From here on a save refers to this plan instead of adding a new one.
    SelectedPlanID = value("planid").toInt();
    SetEditText(edtCoachGroup, value("groupsport"));
    SetEditText(edtTraningTeam, value("teamname"));
    SetEditText(edtTrainingGameName, value("gamename"));
    SetComboText(cmbTraining_GameClass, value("gameclass"));
    SetEditText(edtTrainingAddress, value("address"));
    SetEditText(edtTrainingStartDate, value("startdate"));
    SetEditText(edtTrainingEndtDate, value("enddate"));
    SetEditText(edtAthleteCounts, value("counts1"));
    SetEditText(detCoachCounts, value("counts2"));
    SetEditText(detStaffCounts, value("counts3"));
    SetEditText(edtTRainingRemark, value("remark"));
    // Any value other than "0" ticks the box.
    SetTicked(chkFinished, value("isfinished") != QLatin1String("0"));
    btnSave_TrainingGame->setEnabled(false);
    const bool editable = Page.PageAccessMode() == 3;
    setPlanFieldsWritable(editable);
    chkFinished->setEnabled(editable);
    btnAdd_TrainingGame->setEnabled(editable);
    plTrainingGameInfo->setEnabled(editable);
    // Comes after all fields are set, so that the values just filled are what later changes are
    // measured against.
    entryFilled();
}

// The delete tag depends on the plan type shown, so it is chosen anew whenever the list gets the
// focus or its delete menu is used, not once at binding.
void TAthleteTeamPages::ListTrainingGameEnter()
{
    Page.ChooseDeleteList(Team::PlanDeleteTag(PlanType));
}

QMenu *TAthleteTeamPages::ListTrainingGameButtonClick(const QPoint &menuPos)
{
    return Page.OpenDeleteMenu(Team::PlanDeleteTag(PlanType), menuPos);
}

QMenu *TAthleteTeamPages::ListTrainingGameDblClick()
{
    return Page.OpenDeleteMenuAtPointer(ListTrainingGame, Team::PlanDeleteTag(PlanType));
}

// ==== the entry ===================================================================================

void TAthleteTeamPages::btnAdd_TrainingGameClick()
{
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingGameInfo);
    if (!fill)
        return;
    // With -1 the next save counts as a new plan and has its id looked up in the list afterwards.
    SelectedPlanID = -1;
    SetEditText(edtCoachGroup, Page.ChosenGroupSport());
    ClearEdits({edtTraningTeam, edtTrainingGameName, edtTrainingAddress, edtTrainingStartDate, edtTrainingEndtDate,
                edtAthleteCounts, detCoachCounts, detStaffCounts, edtTRainingRemark});
    SetComboText(cmbTraining_GameClass, QString());
    SetTicked(chkFinished, false);
    btnAdd_TrainingGame->setEnabled(false);
    // The save button waits for the first change, even though the group is already filled in.
    btnSave_TrainingGame->setEnabled(false);
    plTrainingGameInfo->setEnabled(true);
    edtCoachGroup->setEnabled(Page.ChosenGroupSport().isEmpty());
    // The flags go first: the team field, entered now, starts the new plan's editing.
    entryFilled();
    edtTraningTeam->setFocus();
}

void TAthleteTeamPages::edtTraningTeamEnter()
{
    Page.EntryFieldEntered();
}

void TAthleteTeamPages::edtTRainingRemarkChange()
{
    // The mark has to be up to date before edtTRainingRemarkExit tests it.
    Page.EntryFieldChanged();
    // The save button follows the typing, as on the training page.
    edtTRainingRemarkExit();
}

// Opens the save button once a change is marked and closes the add button with it, so a new plan
// cannot be started over an unsaved one. It runs on every change, and does nothing once the button
// is open.
void TAthleteTeamPages::edtTRainingRemarkExit()
{
    if (Page.EntryModifiedMark() && !btnSave_TrainingGame->isEnabled()) {
        btnSave_TrainingGame->setEnabled(true);
        btnAdd_TrainingGame->setEnabled(false);
    }
}

// A tick alone is enough to open the save button; no text has to change.
void TAthleteTeamPages::chkFinishedClick()
{
    if (!btnSave_TrainingGame->isEnabled()) {
        btnSave_TrainingGame->setEnabled(true);
        btnAdd_TrainingGame->setEnabled(false);
    }
}

// Leaving an unchanged name does nothing. After a change the class is derived from the name, but
// only when the class field is empty and open for this plan type.
void TAthleteTeamPages::edtTrainingGameNameExit()
{
    if (!Page.EntryModifiedMark())
        return;
    edtTRainingRemarkExit();
    // A class the user gave, or one of the list, is kept.
    if (cmbTraining_GameClass->currentText().isEmpty() && cmbTraining_GameClass->isEnabled())
        SetComboText(cmbTraining_GameClass, GameClassFromName(Trimmed(edtTrainingGameName)));
}

// Follows a fixed chain of fields from the team to the remark and ends at the save button. The
// class combo and the tick box are not part of it.
bool TAthleteTeamPages::TrainingPlanKeyDown(QWidget *field, int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    QWidget *next = nullptr;
    // Some plan types close the name or the address, so these steps can skip: with the name
    // closed, Enter in the team field goes to the address.
    if (field == edtTraningTeam)
        next = edtTrainingGameName->isEnabled() ? static_cast<QWidget *>(edtTrainingGameName) : edtTrainingAddress;
    else if (field == edtTrainingGameName)
        next = edtTrainingAddress->isEnabled() ? static_cast<QWidget *>(edtTrainingAddress) : edtTrainingStartDate;
    else if (field == edtTrainingAddress)
        next = edtTrainingStartDate;
    else if (field == edtTrainingStartDate)
        next = edtTrainingEndtDate;
    else if (field == edtTrainingEndtDate)
        next = edtAthleteCounts;
    else if (field == edtAthleteCounts)
        next = detCoachCounts;
    else if (field == detCoachCounts)
        next = detStaffCounts;
    else if (field == detStaffCounts)
        next = edtTRainingRemark;
    else if (field == edtTRainingRemark)
        next = btnSave_TrainingGame;
    // The group field is watched too but has no successor, so Enter there moves nothing.
    if (!next)
        return false;
    // Given the Tab reason, a line edit selects its whole text, so typing replaces the old value.
    next->setFocus(Qt::TabFocusReason);
    return true;
}

void TAthleteTeamPages::btnSave_TrainingGameClick()
{
    // Held in a local until the method returns, so it spans the call to the service and the
    // listing after it.
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plTrainingGameInfo);
    // The list after the save is read by the chosen group, so without one nothing is sent.
    if (Page.ChosenGroupSport().isEmpty())
        return;
    TDM &d = dm();
    // The pass must be renewed before PlanSaveBody reads it below.
    d.GetFunctionPass();
    Team::PlanEntry entry;
    entry.group = Trimmed(edtCoachGroup);
    entry.team = Trimmed(edtTraningTeam);
    entry.gameName = Trimmed(edtTrainingGameName);
    entry.address = Trimmed(edtTrainingAddress);
    entry.gameClass = TrimText(cmbTraining_GameClass->currentText());
    entry.startDate = Trimmed(edtTrainingStartDate);
    entry.endDate = Trimmed(edtTrainingEndtDate);
    entry.athletes = Trimmed(edtAthleteCounts);
    entry.coaches = Trimmed(detCoachCounts);
    entry.staff = Trimmed(detStaffCounts);
    entry.remark = Trimmed(edtTRainingRemark);
    entry.finished = chkFinished->isChecked();
    const Json body = Team::PlanSaveBody(d.OrgID, Page.PageSchoolID(), PlanType, SelectedPlanID, entry, d.FunctionPass);
    // Taken before the call and the new listing, because the rows are replaced by then and the old
    // ids would be lost.
    const QList<int> listedBefore = listedPlanIDs();
    // On failure the entry, the marks and the open save button stay as they are for another try.
    if (!d.CallInterface(QStringLiteral("APP_School_Set_TrainingPlan"), UrlSegment(d.StaffID), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存训练计划")));
        return;
    }
    btnSave_TrainingGame->setEnabled(false);
    btnAdd_TrainingGame->setEnabled(true);
    // The saved values become the filling before the listing, whose question about unsaved changes
    // would otherwise concern an entry already stored.
    entryFilled();
    // The list read again names the plan saved: a new one is the plan new to the list.
    if (SelectedPlanID < 0)
        plansBeforeNewPlan = &listedBefore;
    LoadTrainingPlanList(PlanType, Page.ChosenGroupSport(), QString());
    // The pointer refers to a local list of this method. The load takes it only when it gets as
    // far as showing a plan, so it is cleared here for the case that the load was refused.
    plansBeforeNewPlan = nullptr;
    d.ShowMessage(QStringLiteral("资料已保存！"));
}
