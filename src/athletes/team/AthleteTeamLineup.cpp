// The year's game line-up of a sport: the athletes declared for the school's major games with
// event, last result and target, listed from the result rows, added and deleted.
#include "AthleteTeamPages.h"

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

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace TeamPageUi;

// Runs the line-up page for one sport and year. Opening takes the sport from lineupSport, and
// LoadGameLineupList then queries the rows, empties the entry and shows the first row through
// listGameTrainingItemClick. A shown row stays locked; the add button opens the entry, and a
// change in access mode 3 opens the save button. A save posts the entry and reads the list again.
// ShownLineupID names the row in the entry, while the editing, modified and adding marks live in
// Page and are shared with the other team pages.
void TAthleteTeamPages::buildLineupPage()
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
    // Qt selects the first item when items go into an empty combo, so the index is reset to leave
    // the field blank.
    cmbGameT_GameClass->setCurrentIndex(-1);
    cmbGameT_GameClass->setEnabled(false);
    edtGameT_Address = Make<QLineEdit>(p, "edtGameT_Address");
    // Class and place are not typed: they come from the row shown or from the planned game chosen.
    // Being disabled on their own, they stay so when the whole panel is enabled for a new entry.
    edtGameT_Address->setEnabled(false);
    edtGameT_Event = Make<QLineEdit>(p, "edtGameT_Event");
    edtGameT_Result = Make<QLineEdit>(p, "edtGameT_Result");
    cmbGameT_Rank = MakeCombo(p, "cmbGameT_Rank", true);
    cmbGameT_Rank->addItems({QStringLiteral("争金A类"), QStringLiteral("争金B类"), QStringLiteral("争金C类"),
                             QStringLiteral("前三名"), QStringLiteral("前八名")});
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
    plGameTraining_Entry->setEnabled(false);
    btnSave_GameTraining->setEnabled(false);
}

// Every field the user can type in reports to change and to a FocusWatcher. Class and place have
// no handler because they stay disabled, and the game name has its own because it also fills those
// two.
void TAthleteTeamPages::bindLineupHandlers()
{
    auto enter = [this] { Page.EntryFieldEntered(); };
    auto leave = [this] { edtGameT_AthleteExit(); };
    // The save button follows the typing, as on the training page.
    auto change = [this] {
        // The window hears of the change first, since edtGameT_AthleteExit acts on the modified
        // mark.
        Page.EntryFieldChanged();
        edtGameT_AthleteExit();
    };
    for (QLineEdit *edit : {edtGameT_Athlete, edtGameT_Event, edtGameT_Result, edtGameT_Coach, edtGameT_Remark}) {
        connect(edit, &QLineEdit::textChanged, this, change);
        new FocusWatcher(edit, this, enter, leave);
    }
    // On an editable combo this signal covers both typing and picking from the list.
    connect(cmbGameT_Rank, &QComboBox::editTextChanged, this, change);
    new FocusWatcher(cmbGameT_Rank, this, enter, leave);
    connect(cmbGameT_GameName, &QComboBox::editTextChanged, this, [this] { cmbGameT_GameNameChange(); });
    new FocusWatcher(cmbGameT_GameName, this, enter, leave);
    new EventWatcher(edtGameT_Athlete, {QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *) { edtGameT_AthleteDblClick(); });
    connect(btnAdd_GameTraining, &QPushButton::clicked, this, [this] { btnAdd_GameTrainingClick(); });
    connect(btnSave_GameTraining, &QPushButton::clicked, this, [this] { btnSave_GameTrainingClick(); });
    connect(listGameTraining, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { listGameTrainingItemClick(item); });
    Page.BindRecordList(listGameTraining, listGameTrainingLook, Team::TagLineup, true);
    Page.BindDeleteMenu(listGameTraining, [this] { Page.ChooseDeleteList(Team::TagLineup); });
}

// An empty result means neither source has a sport: no athlete's sport is shown and the filter's
// index is -1. btnGameTrainingClick answers that with a message instead of listing.
QString TAthleteTeamPages::lineupSport() const
{
    if (!Page.ShownAthleteSport().isEmpty())
        return Page.ShownAthleteSport();
    return Page.QuerySport()->currentIndex() >= 0 ? Page.QuerySport()->itemText(Page.QuerySport()->currentIndex())
                                                  : QString();
}

void TAthleteTeamPages::btnGameTrainingClick()
{
    const QString sport = lineupSport();
    if (sport.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请先选定项目或运动员！"));
        return;
    }
    // The listing empties the entry: a change not yet saved goes only when the user lets it go.
    if (!Page.ShownEntryMayGo())
        return;
    // A page already in view is not switched to again, only listed anew. If the switch is refused,
    // nothing is loaded.
    if (Page.ShownPage() != tabGameTraining && !showTeamPage(tabGameTraining))
        return;
    LoadGameLineupList(sport, dm().ServerYear);
}

void TAthleteTeamPages::ClearGameLineupEntry()
{
    // The guard sits in a named local so that it lasts until the method returns and covers every
    // field set below. The clearing touches the field values alone; ShownLineupID, the buttons and
    // the panel are left to the callers.
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGameTraining_Entry);
    if (!fill)
        return;
    ClearEdits({edtGameT_Athlete, edtGameT_Address, edtGameT_Event, edtGameT_Result, edtGameT_Coach, edtGameT_Remark});
    for (QComboBox *combo : {cmbGameT_GameName, cmbGameT_GameClass, cmbGameT_Rank})
        SetComboText(combo, QString());
}

bool TAthleteTeamPages::LoadGameLineupList(const QString &sport, const QString &year)
{
    // True here means that nothing was refused, not that rows were read. One of the two is enough
    // to go on.
    if (sport.isEmpty() && year.isEmpty())
        return true;
    // Asked before the query, so a refusal leaves the list, the entry and ShownLineupID as they
    // were.
    if (!Page.ShownEntryMayGo())
        return false;
    TDM &d = dm();
    QList<SubRecords::ListRow> rows;
    const JsonPtr data =
        d.QueryRows(Team::LineupFields, Team::LineupListSql(d.OrgID, Page.PageSchoolID(), sport, year));
    // A null reply, or one that is not an array, counts as zero rows and leaves the list empty.
    const int n = data && data->is_array() ? static_cast<int>(data->size()) : 0;
    for (int i = 0; i < n; ++i)
        rows << Team::LineupRow(*data, i);
    SubRecordUi::FillRows(listGameTraining, rows);
    ClearGameLineupEntry();
    plGameTraining_Entry->setEnabled(false);
    btnSave_GameTraining->setEnabled(false);
    btnAdd_GameTraining->setEnabled(Page.PageAccessMode() == 3);
    // The marks must be down before the first row is shown: listGameTrainingItemClick refuses a
    // row while the modified mark stands, and would answer this very listing with the message to
    // save first.
    entryFilled();
    ShownLineupID.clear();
    if (listGameTraining->count() > 0)
        listGameTrainingItemClick(listGameTraining->item(0));
    else
        Page.PageEntries().HighlightShown();
    // The rows are the page's school's, so its name heads them.
    lbGameTraining->setText(Team::LineupTitle(Page.PageSchoolName(), sport, year));
    return true;
}

// Copies a row into the entry for reading only. It serves the user's click and also
// LoadGameLineupList, which passes row 0.
void TAthleteTeamPages::listGameTrainingItemClick(QListWidgetItem *item)
{
    if (!item || refusedForEdits())
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGameTraining_Entry);
    if (!fill)
        return;
    auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    ShownLineupID = value("resultid");
    // Name and id share one field with a bar between them, as in "Name|17".
    // edtGameT_AthleteDblClick writes the same form, and the save sends the text whole.
    SetEditText(edtGameT_Athlete, value("athletename") + QLatin1Char('|') + value("athleteid"));
    // The name goes in before class and place. Should its change handler fill those two from the
    // year's plans, the row's own values still overwrite them.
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
    btnAdd_GameTraining->setEnabled(Page.PageAccessMode() == 3);
}

// Starts a new line-up row. The save button is not opened here; it follows the first change
// through edtGameT_AthleteExit.
void TAthleteTeamPages::btnAdd_GameTrainingClick()
{
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGameTraining_Entry);
    if (!fill)
        return;
    ShownLineupID.clear();
    ClearGameLineupEntry();
    // The panel is enabled before the focus is set, because Qt gives no focus to a disabled field.
    plGameTraining_Entry->setEnabled(true);
    edtGameT_Athlete->setFocus();
    Page.EntryAddingMark() = true;
}

// While a row is being added, a double click puts the shown athlete into the field. The plain
// setText emits textChanged, so the save button reacts as it does to typing.
void TAthleteTeamPages::edtGameT_AthleteDblClick()
{
    if (Page.EntryAddingMark() && !Page.ShownAthleteID().isEmpty())
        edtGameT_Athlete->setText(Page.ShownAthleteName() + QLatin1Char('|') + Page.ShownAthleteID());
}

void TAthleteTeamPages::cmbGameT_GameNameChange()
{
    // Texts set while no editing is under way, such as those of a row being shown, must not count
    // as a change.
    if (!Page.EntryEditingMark())
        return;
    Page.EntryModifiedMark() = true;
    edtGameT_AthleteExit();
    // A game of the year's plans brings its class and place; a typed one leaves them.
    const int k = TDM::IndexOfComboText(cmbGameT_GameName, cmbGameT_GameName->currentText());
    if (k < 0)
        return;
    // The index in the combo is also the index in both plan lists, and each is checked by its own
    // length. With k = 2, two classes and three addresses, the class is left alone and the third
    // address is set.
    if (k < Page.PlannedGameClasses().size())
        SetComboText(cmbGameT_GameClass, Page.PlannedGameClasses()[k]);
    if (k < Page.PlannedGameAddresses().size())
        SetEditText(edtGameT_Address, Page.PlannedGameAddresses()[k]);
}

// Runs on leaving a field and also on every change. Once the save button is open further calls do
// nothing, and the add button stays closed so that a second entry cannot be started over the
// first.
void TAthleteTeamPages::edtGameT_AthleteExit()
{
    if (Page.EntryModifiedMark() && !btnSave_GameTraining->isEnabled() && Page.PageAccessMode() == 3) {
        btnSave_GameTraining->setEnabled(true);
        btnAdd_GameTraining->setEnabled(false);
    }
}

void TAthleteTeamPages::btnSave_GameTrainingClick()
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plGameTraining_Entry);
    if (Page.PageAccessMode() != 3)
        return;
    TDM &d = dm();
    // The pass is read again for each save and must be in place before LineupSaveBody puts it into
    // the body.
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    Team::LineupEntry entry;
    entry.athlete = Trimmed(edtGameT_Athlete);
    // The sport has no field in the entry; it is worked out at the moment of saving, and the same
    // value picks the list read afterwards.
    entry.sport = lineupSport();
    entry.gameName = TrimText(cmbGameT_GameName->currentText());
    entry.gameClass = TrimText(cmbGameT_GameClass->currentText());
    entry.address = Trimmed(edtGameT_Address);
    entry.event = Trimmed(edtGameT_Event);
    entry.result = Trimmed(edtGameT_Result);
    entry.place = TrimText(cmbGameT_Rank->currentText());
    entry.remark = Trimmed(edtGameT_Remark);
    entry.coach = Trimmed(edtGameT_Coach);
    const Json body = Team::LineupSaveBody(d.OrgID, Page.PageSchoolID(), entry, d.FunctionPass);
    // A failed call returns with the fields and buttons untouched, so the user can press save
    // again.
    if (!d.CallInterface(QStringLiteral("APP_School_Add_Result"), UrlSegment(d.StaffID), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("保存成绩数据"), QStringLiteral("\r保存成绩数据失败！\r")));
        return;
    }
    // Saved: the listing that follows has nothing of the entry to lose.
    btnSave_GameTraining->setEnabled(false);
    entryFilled();
    // The reload shows the first row of the list, which need not be the one just saved.
    LoadGameLineupList(entry.sport, d.ServerYear);
    Page.EntryAddingMark() = false;
}
