// The game-result page: the result list, a listed result shown in the entry fields, the switch
// between pasting and single entry, and the game tree's filter in game-result mode.
#include "UForm_Athlete.h"

#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

using AthletePageUi::SetComboText;
using AthletePageUi::SetEditText;

namespace {

// Passing the list to the constructor appends the item and gives the list ownership, so clear()
// frees it. The detail and button texts are stored under their own roles, and the data is attached
// for later handlers.
QListWidgetItem *AddResultItem(QListWidget *list, const ResultItemLook &look)
{
    auto *item = new QListWidgetItem(look.text, list);
    item->setData(ListDetailRole, look.detail);
    item->setData(ListButtonRole, look.button);
    SetItemJson(item, look.data);
    return item;
}

} // namespace

void TFrmAthlete::RefreshGameResults()
{
    RefreshGameResults(CurrentAthleteID);
}

void TFrmAthlete::RefreshGameResults(const QString &athleteID)
{
    LoadGameResultList(athleteID, QString());
}

// Fills the list with registered results, returns the entry fields to an empty, locked state and
// then shows the first row as if it had been clicked. The reset must come before that last step,
// or it would wipe what the click filled in.
void TFrmAthlete::LoadGameResultList(const QString &athleteID, const QString &extraCondition)
{
    // Either an athlete or an extra condition is enough. With neither, the list and the entry
    // fields stay untouched.
    if (athleteID.isEmpty() && extraCondition.isEmpty())
        return;
    TDM &d = dm();
    ListResult->setUpdatesEnabled(false);
    ListResult->clear();
    const GameResultQuery query{d.IsSchoolOrg != 0, d.OrgID, SchoolID, athleteID, CurrentIDCard, extraCondition};
    const JsonPtr rows = d.QueryRows(QString::fromLatin1(GameResultFields), GameResultListSql(query));
    if (rows && rows->is_array())
        for (const Json &row : *rows)
            AddResultItem(ListResult, RegisteredResultItem(row));
    ListResult->setUpdatesEnabled(true);

    // Kind 0 marks registered results; btnReadResultByIDClick sets 1 for results that can be
    // linked.
    GameResultListKind = 0;
    EntryEditing = EntryModified = false;
    ClearGameResultEntry();
    {
        // The reset is not a user's choice, so the combo's change signals are held back.
        const QSignalBlocker block(cmbSport_GameResult);
        cmbSport_GameResult->setCurrentIndex(-1);
    }
    plGameResultInfo->setEnabled(false);
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    {
        // If the user had entered the memo earlier, CoachMemoEntered may still be true, and an
        // unblocked clear() would enable the coach save button through edtResultCoachChange.
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->clear();
    }
    edtResultCoach->setEnabled(true);
    if (ListResult->count() > 0) {
        ListResult->setCurrentRow(0);
        // Changing the current row does not emit itemClicked, so the handler is called directly to
        // fill the entry and the coach memo.
        ListResultItemClick(ListResult->item(0));
    }
    lbGameResult->setText(CurrentAthleteName + QStringLiteral(" 已登记的参赛成绩列表"));
}

void TFrmAthlete::ClearGameResultEntry()
{
    SetEditText(edtResult_AthleteName, QString());
    SetComboText(edtResult_GameName, QString());
    SetComboText(cmbResult_GameClass, QString());
    for (QLineEdit *edit :
         {edtResult_GameAddr, edtResult_GameGroup, edtResult_GameEvent, edtResult_GameDate, edtResult_GameResult})
        SetEditText(edit, QString());
    SetComboText(cmbResult_GameRank, QString());
    SetComboText(cmbResult_GameRecord, QString());
    SetEditText(edtResult_Remark, QString());
}

// Shows one result and its coaches. A resulttype of 0 fills the entry fields and unlocks them; any
// other value blanks and locks them. The coach memo is rebuilt in both cases.
void TFrmAthlete::ListResultItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    TDM &d = dm();
    // The memo counts as edited only after the user enters it again, so its save button starts
    // disabled for each clicked row.
    CoachMemoEntered = false;
    btnSaveCoach->setEnabled(false);
    {
        const QSignalBlocker block(edtResultCoach);
        // The bracket in this heading is what btnSaveCoachClick looks for when it leaves the line
        // out of the coach names.
        edtResultCoach->setPlainText(QStringLiteral("【相关的教练】"));
    }
    const QString resultID = ItemValue(item, QStringLiteral("resultid"));
    const QString schoolID = ItemValue(item, QStringLiteral("schoolid"));
    if (ItemValue(item, QStringLiteral("resulttype")).toInt() != 0) {
        ClearGameResultEntry();
        plGameResultInfo->setEnabled(false);
    } else {
        // Name and id are joined with a bar in one field, name first.
        SetEditText(edtResult_AthleteName, ItemValue(item, QStringLiteral("athletename")) + QStringLiteral("|") +
                                               ItemValue(item, QStringLiteral("athleteid")));
        SetComboText(edtResult_GameName, ItemValue(item, QStringLiteral("gamename")));
        SetComboText(cmbResult_GameClass, ItemValue(item, QStringLiteral("gameclass")));
        SetEditText(edtResult_GameAddr, ItemValue(item, QStringLiteral("gameaddr")));
        SetEditText(edtResult_GameGroup, ItemValue(item, QStringLiteral("gamegroup")));
        SetEditText(edtResult_GameEvent, ItemValue(item, QStringLiteral("eventname")));
        SetEditText(edtResult_GameDate, ItemValue(item, QStringLiteral("gamedate")));
        SetEditText(edtResult_GameResult, ItemValue(item, QStringLiteral("gameresult")));
        SetComboText(cmbResult_GameRank, ItemValue(item, QStringLiteral("gamerank")));
        SetComboText(cmbResult_GameRecord, ItemValue(item, QStringLiteral("recordtype")));
        SetEditText(edtResult_Remark, ItemValue(item, QStringLiteral("remark")));
        plGameResultInfo->setEnabled(true);
    }
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    // When no query is given for this result, the memo keeps just its heading.
    const std::optional<QString> sql = ResultCoachSql(d.IsSchoolOrg != 0, d.OrgID, schoolID, resultID);
    if (!sql)
        return;
    const JsonPtr rows = d.QueryRows(QStringLiteral("StaffID;Name"), *sql);
    if (!rows || !rows->is_array())
        return;
    // Holds until the method returns, so the appended names do not pass as the user's own edit.
    const QSignalBlocker block(edtResultCoach);
    for (const Json &row : *rows)
        edtResultCoach->appendPlainText(TDM::ReadObjectText(row, QStringLiteral("Name")));
}

// Shows the one panel and hides the other, as btnToImport_GameResultClick does in reverse. The
// entry fields are locked after either switch; clicking a row with resulttype 0 unlocks them.
void TFrmAthlete::btnToEntry_ResultClick()
{
    plGameResultEntry->show();
    plResultEntry->hide();
    plGameResultInfo->setEnabled(false);
}

void TFrmAthlete::btnToImport_GameResultClick()
{
    plGameResultEntry->hide();
    plResultEntry->show();
    plGameResultInfo->setEnabled(false);
}

// Call once per form: connect() adds a further connection each time, so a second call would run
// each handler twice per signal.
void TFrmAthlete::BindGameResultHandlers()
{
    connect(btnToEntry_Result, &QPushButton::clicked, this, [this] { btnToEntry_ResultClick(); });
    connect(btnToImport_GameResult, &QPushButton::clicked, this, [this] { btnToImport_GameResultClick(); });
    connect(ListResult, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListResultItemClick(item); });
    connect(treeCoachs, &QTreeWidget::itemClicked, this, [this] { treeCoachsClick(treeCoachs); });
    connect(btnAddResult, &QPushButton::clicked, this, [this] { btnAddResultClick(); });
    connect(ListResult, &QListWidget::itemDoubleClicked, this, [this] { ListResultDblClick(); });
    connect(btnSaveCoach, &QPushButton::clicked, this, [this] { btnSaveCoachClick(); });
    connect(btnReadResultByID, &QPushButton::clicked, this, [this] { btnReadResultByIDClick(); });
    connect(edtResultCoach, &QPlainTextEdit::textChanged, this, [this] { edtResultCoachChange(); });
    // Entering the memo is what marks later text changes as the user's; leaving it needs no
    // action, hence the null.
    new FocusWatcher(
        edtResultCoach, [this] { edtResultCoachEnter(); }, nullptr);
    // The column boxes act on the user's own click; ticks set by the page's reset change nothing.
    for (QCheckBox *box : {chkGameAthlete, chkGameName, chkGameType, chkGameAddress, chkGameDate, chkGameYear,
                           chkGameGender, chkGameGroup, chkGameEvent, chkGameResult, chkGamePlace, chkGameCoach,
                           chkGameRecord, chkGameRemark, chkGameSport})
        connect(box, &QCheckBox::clicked, this, [this, box] { chkGameSportChange(box); });
    for (QCheckBox *box : SkipColumnBoxes)
        connect(box, &QCheckBox::clicked, this, [this, box] { chkGameSportChange(box); });
    connect(ListAthletes, &QListWidget::itemDoubleClicked, this, [this] { ListAthletesDblClick(); });
    // Tag 3 leads the shared delete to DeleteGameResultRow. The last argument is false because a
    // double click on this list already runs ListResultDblClick and should not open the menu as
    // well.
    BindRecordListHandlers(ListResult, ListResultLook, 3, false);
    mDeleteListItem->setText(QStringLiteral("删除记录或关联或解除关联"));
    connect(mDeleteListItem, &QAction::triggered, this, [this] { mDeleteListItemClick(); });
    bindResultEntryHandlers();
}

// Copies the current row's game into a second set of fields, separate from those a single click
// fills, so several results of one game need not repeat the typing.
void TFrmAthlete::ListResultDblClick()
{
    QListWidgetItem *item = ListResult->currentItem();
    if (!item)
        return;
    TDM::SelectComboText(cmbGameClass, ItemValue(item, QStringLiteral("gameclass")));
    edtGameName->setText(ItemValue(item, QStringLiteral("gamename")));
    edtGameAddr->setText(ItemValue(item, QStringLiteral("gameaddr")));
    edtGameDate->setText(ItemValue(item, QStringLiteral("gamedate")));
}

void TFrmAthlete::edtResultCoachEnter()
{
    CoachMemoEntered = true;
}

// Text changes before the memo has been entered do not enable saving.
void TFrmAthlete::edtResultCoachChange()
{
    if (CoachMemoEntered)
        btnSaveCoach->setEnabled(true);
}

// Sends the memo's lines as the coaches of the current result, after the user confirms. Without a
// current row or any text, it returns before asking.
void TFrmAthlete::btnSaveCoachClick()
{
    QListWidgetItem *item = ListResult->currentItem();
    const QString memo = edtResultCoach->toPlainText();
    if (!item || memo.isEmpty())
        return;
    TDM &d = dm();
    if (d.ConfirmYesNo(QStringLiteral("是否确实要修改该成绩相关的教练员？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    QStringList coaches;
    // Lines with the opening bracket are headings. A memo of the heading followed by two names
    // yields a list of just those two names.
    for (const QString &line : memo.split(QLatin1Char('\n')))
        if (!line.contains(QStringLiteral("【")))
            coaches << line;
    // Loaded before the path is built, because the path carries the pass.
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    const QString path = ResultCoachPath(d.OrgID, d.StaffID, d.FunctionPass, d.IsSchoolOrg != 0,
                                         ItemValue(item, QStringLiteral("schoolid")),
                                         ItemValue(item, QStringLiteral("resultid")), coaches);
    if (!d.CallInterfaceGet(QStringLiteral("APP_School_Add_GameResult_Coach"), path))
        d.ShowMessage(QStringLiteral("修改相关教练不成功！\r") + d.GetLastMessage());
}

// Replaces the list with results that could be linked to the athlete by ID number. An empty ID
// number leaves the list empty but still switches the page to this kind.
void TFrmAthlete::btnReadResultByIDClick()
{
    TDM &d = dm();
    ListResult->setUpdatesEnabled(false);
    ListResult->clear();
    // Without an ID number nothing can belong to the athlete: every unnumbered result would show.
    if (!CurrentIDCard.isEmpty()) {
        const JsonPtr rows =
            d.QueryRows(QString::fromLatin1(GameResultLookupFields),
                        GameResultLookupSql(d.OrgID, CurrentIDCard, d.IsSchoolOrg != 0, CurrentAthleteID));
        if (rows && rows->is_array())
            for (const Json &row : *rows)
                AddResultItem(ListResult, LinkableResultItem(row));
    }
    ListResult->setUpdatesEnabled(true);
    GameResultListKind = 1;
    {
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->clear();
    }
    // Coaches cannot be edited in this listing; LoadGameResultList enables the memo again.
    edtResultCoach->setEnabled(false);
    // The first row is only made current. ListResultItemClick is not called here, so the entry
    // fields are not filled from it.
    if (ListResult->count() > 0)
        ListResult->setCurrentRow(0);
    lbGameResult->setText(CurrentAthleteName + QStringLiteral(" 系统内可关联的成绩信息列表"));
}
