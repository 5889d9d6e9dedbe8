// National-team training: which athletes and coaches of a group are away in national-team
// training, listed, added, saved, finished on the person's return and deleted on the service.
#include "AthleteTeamPages.h"

#include "AthleteFields.h"
#include "AthletePageLink.h"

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

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace TeamPageUi;

namespace {

// The type each new entry starts with. It is looked up in cmbTrainingType by its text, so it has
// to match an item there letter for letter; startTrainingEntry blanks the field when it does not.
const QString NationalTraining = QStringLiteral("国家队集训");

} // namespace

// Creates every widget of the page before the layout is stacked. bindTrainingHandlers connects the
// pointers set here, ListTraining and ListTrainingLook among them, so it can only run afterwards.
void TAthleteTeamPages::buildTrainingPage()
{
    QWidget *page = tabTraining;
    CornerButton2 = MakeButton(page, "CornerButton2", QStringLiteral("返回资料界面"));
    lbTitle_Training = MakeLabel(page, "lbTitle_Training");
    QFrame *head = Row(page, "plTrainingTitle", {CornerButton2, lbTitle_Training});

    plTrainingInfo = Panel(page, "plTrainingInfo");
    QWidget *p = plTrainingInfo;
    edtTraining_Name = Make<QLineEdit>(p, "edtTraining_Name");
    // The name is for reading only. A save identifies the person by TrainingPersonID, so a typed
    // name would change nothing.
    edtTraining_Name->setEnabled(false);
    cmbTrainingType = MakeCombo(p, "cmbTrainingType", true);
    edtTeamName = Make<QLineEdit>(p, "edtTeamName");
    edtTraining_Address = Make<QLineEdit>(p, "edtTraining_Address");
    edtTraining_StartDate = MakeDateBox(p, "edtTraining_StartDate");
    edtTraining_EndDate = MakeDateBox(p, "edtTraining_EndDate");
    edtTraining_Remark = Make<QLineEdit>(p, "edtTraining_Remark");
    chkTraining_Finished = MakeCheck(p, "chkTraining_Finished", QStringLiteral("标记完成返回"));
    // With three pairs to a row, name, type and team fill the first row and address, start and end
    // the second; the remark then takes two pairs and the check box the third place. When the
    // panel narrows to two pairs, the remark fills a row of its own and the check box wraps below
    // it, five rows in all.
    FlowPairs(p,
              {Pair(p, "lbTraining_Name", QStringLiteral("姓名"), edtTraining_Name),
               Pair(p, "lbTrainingType", QStringLiteral("集训类别"), cmbTrainingType),
               Pair(p, "lbTeamName", QStringLiteral("集训队名称"), edtTeamName),
               Pair(p, "lbTraining_Address", QStringLiteral("集训地点"), edtTraining_Address),
               Pair(p, "lbTraining_StartDate", QStringLiteral("起始日期"), edtTraining_StartDate),
               Pair(p, "lbTraining_EndDate", QStringLiteral("截止日期"), edtTraining_EndDate),
               Pair(p, "lbTraining_Remark", QStringLiteral("备注及集训说明"), edtTraining_Remark, 2),
               {nullptr, chkTraining_Finished}},
              3);

    btnSave_Training = MakeButton(page, "btnSave_Training", QStringLiteral("保存资料"));
    btnAdd_Training_Athlete = MakeButton(page, "btnAdd_Training_Athlete", QStringLiteral("添加运动员集训"));
    btnAdd_Training_Coach = MakeButton(page, "btnAdd_Training_Coach", QStringLiteral("添加教练员集训"));
    QFrame *buttons =
        Row(page, "plTrainingButtons", {btnSave_Training, btnAdd_Training_Athlete, btnAdd_Training_Coach});
    // ListPanel creates the list and its delegate and hands both back through the last two
    // reference arguments.
    plTrainingList =
        ListPanel(page, "plTrainingList", "ListTraining", QStringLiteral("操作"), ListTraining, ListTrainingLook);
    Stack(page, {head, plTrainingInfo, buttons, plTrainingList});
    // Nothing can be saved before an edit or finished before a stored row is clicked, so both
    // start disabled.
    btnSave_Training->setEnabled(false);
    chkTraining_Finished->setEnabled(false);
}

void TAthleteTeamPages::bindTrainingHandlers()
{
    // The casts give the braced list one element type: a range-for cannot deduce it from DateEdit
    // and QLineEdit pointers mixed.
    for (QLineEdit *edit : {edtTeamName, edtTraining_Address, static_cast<QLineEdit *>(edtTraining_StartDate),
                            static_cast<QLineEdit *>(edtTraining_EndDate), edtTraining_Remark}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { cmbTrainingTypeChange(); });
        new FocusWatcher(
            edit, this, [this] { cmbTrainingTypeEnter(); }, [this] { cmbTrainingTypeExit(); });
    }
    connect(cmbTrainingType, &QComboBox::editTextChanged, this, [this] { cmbTrainingTypeChange(); });
    new FocusWatcher(
        cmbTrainingType, this, [this] { cmbTrainingTypeEnter(); }, [this] { cmbTrainingTypeExit(); });
    // Only the user's tick finishes a training; the page's own resets go unheard.
    connect(chkTraining_Finished, &QCheckBox::clicked, this, [this] {
        // The order matters: chkTraining_FinishedChange returns at once while the editing mark is
        // off and takes the mark down itself, so the field has to be reported as entered first on
        // every click.
        chkTraining_FinishedClick();
        chkTraining_FinishedChange();
    });
    connect(btnAdd_Training_Athlete, &QPushButton::clicked, this, [this] { btnAdd_Training_AthleteClick(); });
    connect(btnAdd_Training_Coach, &QPushButton::clicked, this, [this] { btnAdd_Training_CoachClick(); });
    connect(btnSave_Training, &QPushButton::clicked, this, [this] { btnSave_TrainingClick(); });
    connect(ListTraining, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ListTrainingItemClick(item); });
    Page.BindRecordList(ListTraining, ListTrainingLook, Team::TagNationalTraining, true);
    Page.BindDeleteMenu(ListTraining, [this] { Page.ChooseDeleteList(Team::TagNationalTraining); });
}

// ==== opening =====================================================================================

void TAthleteTeamPages::mTraining_NationClick()
{
    if (Page.ShownAthleteID().isEmpty()) {
        dm().ShowMessage(QStringLiteral("请先选择运动员！"));
        return;
    }
    // The opening starts a new entry: a change not yet saved goes only when the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    ClearNationalTrainingEntry();
    openTrainingPage(0, Page.ShownAthleteSport());
}

void TAthleteTeamPages::mTraining_CoachClick()
{
    // A group's double click lists the whole group ("XX"): no coach is chosen then.
    if (Page.ChosenCoachStaffID().isEmpty() || Page.ChosenCoachStaffID() == QLatin1String("XX")) {
        dm().ShowMessage(QStringLiteral("请先选择教练员！"));
        return;
    }
    if (!Page.ShownEntryMayGo())
        return;
    // Coaches are listed by the group chosen in the coach tree, while the athlete's opening lists
    // by the athlete's own sport.
    openTrainingPage(1, Page.ChosenGroupSport());
}

// Shared by both openings; kind is 0 for athletes and 1 for coaches. An empty group still opens
// the page but loads no list.
void TAthleteTeamPages::openTrainingPage(int kind, const QString &group)
{
    // Set even when the list below is kept, so TrainingKind can differ from TrainingListKind, the
    // kind of the rows on view. ListTrainingAgain compares the two for that reason.
    TrainingKind = kind;
    // An already shown page keeps its list.
    if (Page.ShownPage() != tabTraining) {
        if (!showTeamPage(tabTraining))
            return;
        if (!group.isEmpty())
            LoadNationalTrainingList(kind, group, QString());
    }
    // Access mode 3 is the editing mode here: the page opens with a new entry for the chosen
    // person. In the other modes both add buttons go off, also after a list load that had just
    // switched them on.
    if (Page.PageAccessMode() == 3) {
        if (kind == 0)
            btnAdd_Training_AthleteClick();
        else
            btnAdd_Training_CoachClick();
    } else {
        btnAdd_Training_Athlete->setEnabled(false);
        btnAdd_Training_Coach->setEnabled(false);
    }
    btnSave_Training->setEnabled(false);
    cmbTrainingType->setEnabled(false);
    entryFilled();
}

// Empties the widgets only. SelectedTrainingID and TrainingPersonID are reset by
// LoadNationalTrainingList and startTrainingEntry.
void TAthleteTeamPages::ClearNationalTrainingEntry()
{
    // Kept in a named variable so that it lives until the method returns and covers all the field
    // changes below; a temporary would end on this line.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingInfo);
    if (!fill)
        return;
    SetComboText(cmbTrainingType, QString());
    ClearEdits({edtTraining_Name, edtTeamName, edtTraining_Address, edtTraining_StartDate, edtTraining_EndDate,
                edtTraining_Remark});
    SetTicked(chkTraining_Finished, false);
}

// ==== the list ====================================================================================

bool TAthleteTeamPages::LoadNationalTrainingList(int kind, const QString &group, const QString &year)
{
    // No group means nothing to load, which is not a refusal. False is returned only when the user
    // keeps an unsaved entry; a failed call also returns true and leaves an empty list, since
    // ReplyRows gives no rows for a null reply.
    if (group.isEmpty())
        return true;
    if (!Page.ShownEntryMayGo())
        return false;
    TDM &d = dm();
    // The rows are about to be replaced, so the entry is cut loose from the old one: -1 stands for
    // no stored training, and with an empty person btnSave_TrainingClick sends nothing.
    SelectedTrainingID = -1;
    TrainingPersonID.clear();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_School_Get_TrainingList"),
                                             Team::SchoolListPath(d.OrgID, Page.PageSchoolID(), kind, group, year));
    SubRecordUi::FillRows(ListTraining, ReplyRows(d, reply, &Team::TrainingRow));
    // Remembers what the list now shows, so that a save or a finish can load the same rows again.
    TrainingListKind = kind;
    TrainingListGroup = group;
    btnAdd_Training_Athlete->setEnabled(Page.PageAccessMode() != 4);
    btnAdd_Training_Coach->setEnabled(Page.PageAccessMode() != 4);
    // Without a title for this group and kind, the label keeps its former text.
    if (const std::optional<QString> title = Team::TrainingListTitle(group, kind))
        lbTitle_Training->setText(*title);
    return true;
}

void TAthleteTeamPages::ListTrainingAgain()
{
    // The athlete entries are listed by the athlete's own sport, which is not the group the coach
    // tree chose ("游泳" beside "游泳组"): a save lists again what the list shows. An entry of the
    // other kind lists its kind's entries of the chosen group.
    const bool shown = TrainingListKind == TrainingKind && !TrainingListGroup.isEmpty();
    // Example: the list shows athletes of "游泳" (kind 0) and a coach entry is saved (kind 1). The
    // kinds differ, so the coaches of the group chosen in the tree are loaded; had an athlete been
    // saved, "游泳" would be loaded again.
    LoadNationalTrainingList(TrainingKind, shown ? TrainingListGroup : Page.ChosenGroupSport(), QString());
}

void TAthleteTeamPages::ListTrainingItemClick(QListWidgetItem *item)
{
    if (!item || refusedForEdits())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingInfo);
    if (!fill)
        return;
    auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    // toInt gives 0 for a missing or unreadable id, which is not the -1 of a new entry.
    SelectedTrainingID = value("trainingid").toInt();
    // In a coach's row this same key holds the staff id.
    TrainingPersonID = value("athleteid");
    SetComboText(cmbTrainingType, value("trainingtype"));
    SetEditText(edtTeamName, value("teamname"));
    SetEditText(edtTraining_Address, value("address"));
    SetEditText(edtTraining_StartDate, value("startdate"));
    SetEditText(edtTraining_EndDate, value("enddate"));
    SetEditText(edtTraining_Remark, value("remark"));
    SetEditText(edtTraining_Name, value("name"));
    // Any value but "0" counts as finished, an empty or missing one included.
    SetTicked(chkTraining_Finished, value("isfinished") != QLatin1String("0"));
    // The kind comes from the row, not from the way the page was opened, so a later save and its
    // relisting follow the clicked entry.
    TrainingKind = value("type").toInt();
    btnSave_Training->setEnabled(false);
    const bool editable = Page.PageAccessMode() == 3;
    for (QLineEdit *edit : {edtTeamName, edtTraining_Address, static_cast<QLineEdit *>(edtTraining_StartDate),
                            static_cast<QLineEdit *>(edtTraining_EndDate), edtTraining_Remark})
        SetFieldReadOnly(edit, !editable);
    btnAdd_Training_Athlete->setEnabled(editable);
    btnAdd_Training_Coach->setEnabled(editable);
    // A finished training cannot be finished again.
    chkTraining_Finished->setEnabled(editable && !chkTraining_Finished->isChecked());
    entryFilled();
}

// ==== new entries and the save ====================================================================

void TAthleteTeamPages::btnAdd_Training_AthleteClick()
{
    // The buttons change only when the entry was really started. With an athlete chosen both add
    // buttons go off; without one the athlete button stays on.
    if (startTrainingEntry(0, Page.ShownAthleteName(), Page.ShownAthleteID())) {
        btnAdd_Training_Athlete->setEnabled(Page.ShownAthleteID().isEmpty());
        btnAdd_Training_Coach->setEnabled(false);
    }
}

void TAthleteTeamPages::btnAdd_Training_CoachClick()
{
    // Stored coach entries carry the coach's staff id as their person; a whole group ("XX") is none.
    const QString coach = Page.ChosenCoachStaffID() == QLatin1String("XX") ? QString() : Page.ChosenCoachStaffID();
    if (startTrainingEntry(1, Page.ChosenCoachName(), coach)) {
        btnAdd_Training_Athlete->setEnabled(true);
        btnAdd_Training_Coach->setEnabled(false);
    }
}

bool TAthleteTeamPages::startTrainingEntry(int kind, const QString &name, const QString &person)
{
    // Checked before any field is touched, so a refusal leaves the edited entry exactly as it was.
    if (Page.EntryModifiedMark()) {
        dm().ShowMessage(QStringLiteral("请先保存已修改信息！"));
        return false;
    }
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plTrainingInfo);
    if (!fill)
        return false;
    TrainingKind = kind;
    // btnSave_TrainingClick passes this id on: -1 for an entry begun here, the row's own id after
    // a click in the list.
    SelectedTrainingID = -1;
    TrainingPersonID = person;
    SetComboText(cmbTrainingType, NationalTraining);
    // An index below 0 means that no item of the combo is current; the field is then left blank
    // instead of showing a type outside the list.
    if (cmbTrainingType->currentIndex() < 0)
        SetComboText(cmbTrainingType, QString());
    cmbTrainingType->setEnabled(false);
    SetEditText(edtTraining_Name, name);
    ClearEdits({edtTeamName, edtTraining_Address, edtTraining_StartDate, edtTraining_EndDate, edtTraining_Remark});
    SetTicked(chkTraining_Finished, false);
    chkTraining_Finished->setEnabled(false);
    btnSave_Training->setEnabled(false);
    entryFilled();
    return true;
}

void TAthleteTeamPages::cmbTrainingTypeEnter()
{
    Page.EntryFieldEntered();
}

void TAthleteTeamPages::cmbTrainingTypeChange()
{
    Page.EntryFieldChanged();
    // The save button follows the typing: a click on it must not wait for the focus to leave.
    cmbTrainingTypeExit();
}

void TAthleteTeamPages::cmbTrainingTypeExit()
{
    // Acts on the first change only: later keystrokes find the save button already on. The add
    // buttons go off with it, so no new entry can be started over unsaved typing.
    if (Page.EntryModifiedMark() && !btnSave_Training->isEnabled()) {
        btnSave_Training->setEnabled(true);
        btnAdd_Training_Athlete->setEnabled(false);
        btnAdd_Training_Coach->setEnabled(false);
    }
}

void TAthleteTeamPages::btnSave_TrainingClick()
{
    // Held until the method returns, so it spans reading the fields, the call and the relisting.
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plTrainingInfo);
    if (TrainingPersonID.isEmpty())
        return;
    TDM &d = dm();
    // Has to come before TrainingSaveBody, which is given d.FunctionPass.
    d.GetFunctionPass();
    Team::TrainingEntry entry;
    entry.person = TrainingPersonID;
    entry.trainingType = TrimText(cmbTrainingType->currentText());
    entry.team = Trimmed(edtTeamName);
    entry.startDate = Trimmed(edtTraining_StartDate);
    entry.endDate = Trimmed(edtTraining_EndDate);
    entry.address = Trimmed(edtTraining_Address);
    entry.remark = Trimmed(edtTraining_Remark);
    const Json body = Team::TrainingSaveBody(d.OrgID, TrainingKind, SelectedTrainingID, entry, d.FunctionPass);
    // On failure the fields, ids and buttons stay as they are, so the user can press save again.
    if (!d.CallInterface(QStringLiteral("APP_School_Set_Training"), UrlSegment(d.StaffID), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存训练记录")));
        return;
    }
    btnSave_Training->setEnabled(false);
    btnAdd_Training_Athlete->setEnabled(true);
    btnAdd_Training_Coach->setEnabled(true);
    // Comes before the relisting, because LoadNationalTrainingList first asks whether the shown
    // entry may go. The reload then clears the selected id and person, so the next save needs a
    // clicked row or a new entry.
    entryFilled();
    ListTrainingAgain();
}

// ==== finishing ===================================================================================

void TAthleteTeamPages::chkTraining_FinishedClick()
{
    Page.EntryFieldEntered();
}

void TAthleteTeamPages::chkTraining_FinishedChange()
{
    // The finish sends the tick.
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(chkTraining_Finished);
    if (!Page.EntryEditingMark())
        return;
    // The finish lists the group again: an unsaved edit would be lost with it.
    if (Page.EntryModifiedMark() && chkTraining_Finished->isChecked()) {
        SetTicked(chkTraining_Finished, false);
        dm().ShowMessage(QStringLiteral("请先保存已修改信息！"));
        return;
    }
    // Taken down before the question is asked; none of the exits below puts it back, so the next
    // click has to raise it again.
    Page.EntryEditingMark() = false;
    // Only a tick finishes; taking one away asks nothing.
    if (!chkTraining_Finished->isChecked())
        return;
    // The finish works on the list's row, not on SelectedTrainingID. A row can stay current after
    // its selection is gone, hence both checks.
    QListWidgetItem *item = ListTraining->currentItem();
    if (!item || !item->isSelected())
        return;
    TDM &d = dm();
    auto untick = [this] { SetTicked(chkTraining_Finished, false); };
    if (d.ConfirmYesNo(QStringLiteral("继续操作将设置结束该项集训，返回本单位！\r\r操作以后不可恢复，请谨慎操作！\r\r"
                                      "是否继续操作？")) != 6) {
        // The training goes on: the box says so again.
        untick();
        return;
    }
    // The school comes from the row itself, not from the page's school that the list was loaded
    // with.
    const QString path =
        Team::SchoolChangePath(d.OrgID, d.StaffID, d.FunctionPass, ItemValue(item, QStringLiteral("schoolid")),
                               ItemValue(item, QStringLiteral("trainingid")));
    // A null reply means that the training was not finished, so the tick is taken back before the
    // message appears.
    if (!d.CallInterfaceGet(QStringLiteral("APP_School_Finish_Training"), path)) {
        untick();
        d.ShowMessage(d.FailureText(QStringLiteral("结束训练")));
        return;
    }
    // Finished as the box shows: nothing of the entry is left to lose.
    entryFilled();
    ListTrainingAgain();
}
