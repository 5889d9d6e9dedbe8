// The year's game line-up of a sport: the athletes declared for the school's major games with
// event, last result and target, listed from the result rows, added and deleted.
#include "UForm_Athlete.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "SubRecordWidgets.h"
#include "TeamPageWidgets.h"
#include "TeamRules.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace TeamPageUi;

// Builds and runs the page that lists a sport's athletes declared for the year's games and adds
// new ones. Loading fills the list and shows its first row in closed entry fields; the add button
// opens them empty, a change followed by leaving a field enables saving, and a successful save
// loads the list again. EntryEditing, EntryModified and EntryAdding carry the state between these
// steps. The page must be built before bindLineupHandlers, which connects the widgets created
// here.
void TFrmAthlete::buildLineupPage()
{
    QWidget *page = tabGameTraining;
    CornerButton5 = MakeButton(page, "CornerButton5", QStringLiteral("返回资料界面"));
    lbGameTraining = MakeLabel(page, "lbGameTraining");
    QFrame *head = Row(page, "plGameTrainingTitle", {CornerButton5, lbGameTraining});

    plGameTraining_Entry = Panel(page, "plGameTraining_Entry");
    QWidget *p = plGameTraining_Entry;
    edtGameT_Athlete = Make<QLineEdit>(p, "edtGameT_Athlete");
    cmbGameT_GameName = MakeCombo(p, "cmbGameT_GameName", true);
    cmbGameT_GameClass = MakeCombo(p, "cmbGameT_GameClass", true);
    cmbGameT_GameClass->addItems(TrainingGameClasses(6));
    // A combo box selects its first item when filled while empty; -1 takes that back, so no class
    // appears chosen.
    cmbGameT_GameClass->setCurrentIndex(-1);
    // Class and place are closed to the user: they come from the planned game chosen in
    // cmbGameT_GameNameChange or from the row shown.
    cmbGameT_GameClass->setEnabled(false);
    edtGameT_Address = Make<QLineEdit>(p, "edtGameT_Address");
    edtGameT_Address->setEnabled(false);
    edtGameT_Event = Make<QLineEdit>(p, "edtGameT_Event");
    edtGameT_Result = Make<QLineEdit>(p, "edtGameT_Result");
    cmbGameT_Rank = MakeCombo(p, "cmbGameT_Rank", true);
    cmbGameT_Rank->addItems({QStringLiteral("争金A类"), QStringLiteral("争金B类"), QStringLiteral("争金C类"),
                             QStringLiteral("前三名"), QStringLiteral("前八名")});
    // Cleared for the same reason as the class, or a new entry could carry a target nobody chose.
    cmbGameT_Rank->setCurrentIndex(-1);
    edtGameT_Coach = Make<QLineEdit>(p, "edtGameT_Coach");
    edtGameT_Remark = Make<QLineEdit>(p, "edtGameT_Remark");
    FlowPairs(p,
              {Pair(p, "lbGameT_Athlete", QStringLiteral("运动员姓名"), edtGameT_Athlete),
               Pair(p, "lbGameT_GameName", QStringLiteral("备战赛事"), cmbGameT_GameName),
               Pair(p, "lbGameT_GameClass", QStringLiteral("赛事类别"), cmbGameT_GameClass),
               Pair(p, "lbGameT_Address", QStringLiteral("比赛地点"), edtGameT_Address),
               Pair(p, "lbGameT_Event", QStringLiteral("比赛小项"), edtGameT_Event),
               Pair(p, "lbGameT_Result", QStringLiteral("上届成绩"), edtGameT_Result),
               Pair(p, "lbGameT_Rank", QStringLiteral("本届目标"), cmbGameT_Rank),
               Pair(p, "lbGameT_Coach", QStringLiteral("主教练"), edtGameT_Coach),
               Pair(p, "lbGameT_Remark", QStringLiteral("备注"), edtGameT_Remark)},
              3);

    btnSave_GameTraining = MakeButton(page, "btnSave_GameTraining", QStringLiteral("保存资料"));
    btnAdd_GameTraining = MakeButton(page, "btnAdd_GameTraining", QStringLiteral("添加备战名单"));
    QFrame *buttons = Row(page, "plGameTrainingButtons", {btnSave_GameTraining, btnAdd_GameTraining});
    plGameTraining_List = ListPanel(page, "plGameTraining_List", "listGameTraining", QStringLiteral("删除"),
                                    listGameTraining, listGameTrainingLook);
    Stack(page, {head, plGameTraining_Entry, buttons, plGameTraining_List});
    // Closed until btnAdd_GameTrainingClick opens it; rows of the list are shown here but not
    // edited.
    plGameTraining_Entry->setEnabled(false);
    btnSave_GameTraining->setEnabled(false);
}

void TFrmAthlete::bindLineupHandlers()
{
    // Entering and changing a field use the result page's handlers, while leaving one uses this
    // page's own, which knows its save button.
    auto enter = [this] { edtResult_GameName1Enter(); };
    auto leave = [this] { edtGameT_AthleteExit(); };
    // The place field is left out, as it is disabled and filled by the program.
    for (QLineEdit *edit : {edtGameT_Athlete, edtGameT_Event, edtGameT_Result, edtGameT_Coach, edtGameT_Remark}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { edtResult_GameName1Change(); });
        new FocusWatcher(edit, enter, leave);
    }
    connect(cmbGameT_Rank, &QComboBox::editTextChanged, this, [this] { edtResult_GameName1Change(); });
    new FocusWatcher(cmbGameT_Rank, enter, leave);
    // The game name has its own change handler, since a planned game also brings its class and
    // place.
    connect(cmbGameT_GameName, &QComboBox::editTextChanged, this, [this] { cmbGameT_GameNameChange(); });
    new FocusWatcher(cmbGameT_GameName, enter, leave);
    new EventWatcher(edtGameT_Athlete, {QEvent::MouseButtonDblClick}, [this](QEvent *) { edtGameT_AthleteDblClick(); });
    connect(btnAdd_GameTraining, &QPushButton::clicked, this, [this] { btnAdd_GameTrainingClick(); });
    connect(btnSave_GameTraining, &QPushButton::clicked, this, [this] { btnSave_GameTrainingClick(); });
    connect(listGameTraining, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { listGameTrainingItemClick(item); });
    BindRecordListHandlers(listGameTraining, listGameTrainingLook, Team::TagLineup, true);
    // Notes that the delete popup was opened for the line-up, as the tag is what tells the lists
    // apart.
    BindDeleteListPopup(listGameTraining, [this] { DeleteListTag = Team::TagLineup; });
}

QString TFrmAthlete::lineupSport() const
{
    // The record's sport comes before the one chosen in the box, so with a record shown the page
    // follows that athlete.
    if (!RecordSport.isEmpty())
        return RecordSport;
    // Takes the chosen item's text rather than the box's current text, which can differ where the
    // box is editable.
    return cmbSport->currentIndex() >= 0 ? cmbSport->itemText(cmbSport->currentIndex()) : QString();
}

void TFrmAthlete::btnGameTrainingClick()
{
    const QString sport = lineupSport();
    if (sport.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请先选定项目或运动员！"));
        return;
    }
    // The page is not opened again when already in front, but the list below is loaded either way,
    // so the button also refreshes it.
    if (ActivePage() != tabGameTraining)
        ShowPage(tabGameTraining);
    LoadGameLineupList(sport, dm().ServerYear);
}

void TFrmAthlete::ClearGameLineupEntry()
{
    ClearEdits({edtGameT_Athlete, edtGameT_Address, edtGameT_Event, edtGameT_Result, edtGameT_Coach, edtGameT_Remark});
    for (QComboBox *combo : {cmbGameT_GameName, cmbGameT_GameClass, cmbGameT_Rank})
        SetComboText(combo, QString());
}

void TFrmAthlete::LoadGameLineupList(const QString &sport, const QString &year)
{
    // Stops only when both are empty; a sport or a year alone is enough to query.
    if (sport.isEmpty() && year.isEmpty())
        return;
    TDM &d = dm();
    QList<SubRecords::ListRow> rows;
    const JsonPtr data = d.QueryRows(Team::LineupFields, Team::LineupListSql(d.OrgID, SchoolID, sport, year));
    // A failed query or a reply that is not an array counts as no rows, which leaves the list
    // empty rather than showing the former sport's athletes.
    const int n = data && data->is_array() ? static_cast<int>(data->size()) : 0;
    for (int i = 0; i < n; ++i)
        rows << Team::LineupRow(*data, i);
    SubRecordUi::FillRows(listGameTraining, rows);
    // Reset before the entry is cleared, so that clearing the game name does not count as a user's
    // change. EntryModified must be false as well, or showing the first row below would be refused
    // with the save message.
    EntryEditing = EntryModified = false;
    ClearGameLineupEntry();
    plGameTraining_Entry->setEnabled(false);
    btnSave_GameTraining->setEnabled(false);
    // Adding needs access mode 3, the same condition btnSave_GameTrainingClick checks before
    // saving.
    btnAdd_GameTraining->setEnabled(AccessMode == 3);
    if (listGameTraining->count() > 0) {
        listGameTraining->setCurrentRow(0);
        // Called directly, because setCurrentRow does not emit itemClicked.
        listGameTrainingItemClick(listGameTraining->item(0));
    }
    // The rows are the page's school's, so its name heads them.
    lbGameTraining->setText(Team::LineupTitle(SchoolName, sport, year));
}

void TFrmAthlete::listGameTrainingItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // Showing another row would overwrite the unsaved entry, so the fields stay as they are until
    // it is saved.
    if (EntryModified) {
        dm().ShowMessage(QStringLiteral("请先保存已修改信息！"));
        return;
    }
    auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    // Name and ID are joined by a bar, as "Name|123", the same form edtGameT_AthleteDblClick
    // enters for a new row.
    SetEditText(edtGameT_Athlete, value("athletename") + QLatin1Char('|') + value("athleteid"));
    // Set before class and place: if the change handler fills those two from the year's plans, the
    // row's own values below replace them.
    SetComboText(cmbGameT_GameName, value("gamename"));
    SetComboText(cmbGameT_GameClass, value("gameclass"));
    SetEditText(edtGameT_Address, value("gameaddr"));
    SetEditText(edtGameT_Event, value("eventname"));
    SetEditText(edtGameT_Result, value("gameresult"));
    SetComboText(cmbGameT_Rank, value("recordtype"));
    SetEditText(edtGameT_Coach, value("coaches"));
    SetEditText(edtGameT_Remark, value("remark"));
    plGameTraining_Entry->setEnabled(false);
    btnSave_GameTraining->setEnabled(false);
    btnAdd_GameTraining->setEnabled(AccessMode == 3);
}

void TFrmAthlete::btnAdd_GameTrainingClick()
{
    ClearGameLineupEntry();
    // Opened before setFocus, since a field in a disabled panel cannot take the focus. The save
    // button stays off until something was changed and the field left.
    plGameTraining_Entry->setEnabled(true);
    edtGameT_Athlete->setFocus();
    // Lets a double click in the athlete field take over the current athlete.
    EntryAdding = true;
}

void TFrmAthlete::edtGameT_AthleteDblClick()
{
    // Without a current athlete, or outside adding, the double click changes nothing.
    if (EntryAdding && !CurrentAthleteID.isEmpty())
        edtGameT_Athlete->setText(CurrentAthleteName + QLatin1Char('|') + CurrentAthleteID);
}

void TFrmAthlete::cmbGameT_GameNameChange()
{
    // Text the program sets while no entry is being edited neither marks a change nor fills class
    // and place.
    if (!EntryEditing)
        return;
    EntryModified = true;
    // A game of the year's plans brings its class and place; a typed one leaves them.
    const int k = TDM::IndexOfComboText(cmbGameT_GameName, cmbGameT_GameName->currentText());
    if (k < 0)
        return;
    // The plan lists run parallel to the combo's items: item 2 takes PlanGameClasses[2]. With only
    // two classes in the list, the length check leaves the class as it was.
    if (k < PlanGameClasses.size())
        SetComboText(cmbGameT_GameClass, PlanGameClasses[k]);
    if (k < PlanGameAddresses.size())
        SetEditText(edtGameT_Address, PlanGameAddresses[k]);
}

void TFrmAthlete::edtGameT_AthleteExit()
{
    // Once a change is pending, saving replaces adding, because the add button would clear the
    // entry. LoadGameLineupList turns both buttons back.
    if (EntryModified && !btnSave_GameTraining->isEnabled() && AccessMode == 3) {
        btnSave_GameTraining->setEnabled(true);
        btnAdd_GameTraining->setEnabled(false);
    }
}

void TFrmAthlete::btnSave_GameTrainingClick()
{
    if (AccessMode != 3)
        return;
    TDM &d = dm();
    // Loaded anew for each save, as the pass goes into the body.
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    Team::LineupEntry entry;
    // Sent as it stands in the field, bar and ID included when it was taken over by double click.
    entry.athlete = Trimmed(edtGameT_Athlete);
    // The page has no sport field; the sport comes from the record or the sport box, as when the
    // list was opened.
    entry.sport = lineupSport();
    entry.gameName = TrimText(cmbGameT_GameName->currentText());
    entry.gameClass = TrimText(cmbGameT_GameClass->currentText());
    entry.address = Trimmed(edtGameT_Address);
    entry.event = Trimmed(edtGameT_Event);
    entry.result = Trimmed(edtGameT_Result);
    entry.place = TrimText(cmbGameT_Rank->currentText());
    entry.remark = Trimmed(edtGameT_Remark);
    entry.coach = Trimmed(edtGameT_Coach);
    const Json body = Team::LineupSaveBody(d.OrgID, SchoolID, entry, d.FunctionPass);
    // On failure the method ends before the reload, so the typed entry stays in the fields and can
    // be saved again.
    if (!d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlSegment(d.StaffID), body)) {
        d.ShowMessage(QStringLiteral("\r保存成绩数据失败！\r") + d.GetLastMessage());
        return;
    }
    // Reads back the saved row with the others, resets the change flags and closes the entry
    // fields.
    LoadGameLineupList(entry.sport, d.ServerYear);
    // The reload does not touch this flag, so it is ended here, after success only; a failed save
    // stays in adding.
    EntryAdding = false;
}
