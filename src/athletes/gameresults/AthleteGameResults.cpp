// The game-result page: the result list, a listed result shown in the entry fields, the switch
// between pasting and single entry, a listed result's coaches, and its delete, link and unlink.
#include "AthleteGameResults.h"

#include "AthletePageLink.h"

#include "AthletePageWidgets.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ShownEntries.h"
#include "SubRecordRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

using AthletePageUi::SetComboText;
using AthletePageUi::SetEditText;

namespace {

// Passing the list to the item's constructor appends the row and gives the list ownership, so
// ListResult->clear() deletes it. The row's JSON travels with the item; ItemValue and ItemJson
// read it back later, so no second query is needed to show, link or delete a result.
QListWidgetItem *AddResultItem(QListWidget *list, const ResultItemLook &look)
{
    auto *item = new QListWidgetItem(look.text, list);
    item->setData(ListDetailRole, look.detail);
    item->setData(ListButtonRole, look.button);
    SetItemJson(item, look.data);
    return item;
}

} // namespace

// The tab must already have its layout, because buildGameResultPage adds the scroll box to it.
// Signals are not connected here: that waits for BindGameResultHandlers, which needs the widgets
// built first.
TAthleteGameResults::TAthleteGameResults(TAthletePageLink &page, QWidget *tabGameResult, QObject *parent)
    : QObject(parent)
    , Page(page)
    , tabGameResult(tabGameResult)
{
    buildGameResultPage();
}

TDM &TAthleteGameResults::dm() const
{
    return Page.PageDM();
}

// Opens the tab and lists the shown athlete's results. If the page switch is refused, nothing is
// prepared or loaded; with no athlete shown, the list stays as it was.
void TAthleteGameResults::mInfo_ResultGameClick(QObject *)
{
    TDM &d = dm();
    if (Page.ShownPage() != tabGameResult && !Page.SwitchToPage(tabGameResult))
        return;
    // The paste panel is reset on the first opening and left alone while ResultTabPrepared holds,
    // so later visits keep the user's column choices and pasted text.
    if (!ResultTabPrepared) {
        for (QCheckBox *box :
             {chkGameSport, chkGameName, chkGameAddress, chkGameType, chkGameYear, chkGameDate, chkGameAthlete,
              chkGameGender, chkGameGroup, chkGameEvent, chkGameResult, chkGamePlace, chkGameCoach, chkGameRecord})
            box->setChecked(false);
        edtResults->setPlainText(QStringLiteral("【】\n "));
        // The remembered title and columns go together with the ticks, or the column order would
        // still list boxes that now show unticked.
        ResultTitleChosen = false;
        ResultColumns.clear();
        chkGameSport->setEnabled(d.UserFlag != 23);
        ResultTabPrepared = true;
        if (d.OrgFuncType == 6)
            btnToEntry_ResultClick();
    }
    if (!Page.ShownAthleteID().isEmpty())
        RefreshGameResults(Page.ShownAthleteID());
}

void TAthleteGameResults::RefreshGameResults()
{
    RefreshGameResults(Page.ShownAthleteID());
}

// The result of the load is dropped: when the user keeps the current entry, the old list simply
// stays.
void TAthleteGameResults::RefreshGameResults(const QString &athleteID)
{
    LoadGameResultList(athleteID, QString());
}

// Reloads the registered results and shows the first one. False means that a gate refused and list
// and entry are untouched. True covers the rest: nothing to filter by (both arguments empty, the
// list is left alone) and also a failed query, which leaves an empty list.
bool TAthleteGameResults::LoadGameResultList(const QString &athleteID, const QString &extraCondition)
{
    if (athleteID.isEmpty() && extraCondition.isEmpty())
        return true;
    // The listing empties the entry.
    if (!Page.ShownEntryMayGo())
        return false;
    // Taken before the list is cleared, so a refusal loses nothing, and held to the end of the
    // method. ListResultItemClick asks for the same panel again meanwhile, so Fill has to grant a
    // nested request.
    const ShownEntries::Filling memo = Page.PageEntries().Fill(plResultCoach);
    if (!memo)
        return false;
    TDM &d = dm();
    // Painting stops while the rows are replaced, so the list is drawn once; each path from here
    // must reach the matching call with true.
    ListResult->setUpdatesEnabled(false);
    ListResult->clear();
    const GameResultQuery query{d.IsSchoolOrg != 0,        d.OrgID,       Page.PageSchoolID(), athleteID,
                                Page.ShownAthleteIDCard(), extraCondition};
    const JsonPtr rows = d.QueryRows(QString::fromLatin1(GameResultFields), GameResultListSql(query));
    if (rows && rows->is_array())
        for (const Json &row : *rows)
            AddResultItem(ListResult, RegisteredResultItem(row));
    ListResult->setUpdatesEnabled(true);

    // Kind 0 marks a list of registered results, kind 1 the linkable ones from
    // btnReadResultByIDClick. DeleteGameResultRow chooses its action by this value, so it must
    // change together with the rows.
    GameResultListKind = 0;
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    ClearGameResultEntry();
    {
        const QSignalBlocker block(cmbSport_GameResult);
        cmbSport_GameResult->setCurrentIndex(-1);
    }
    // This is the state for an empty list: entry locked, save off, adding allowed. If there is a
    // first row, ListResultItemClick below unlocks the entry again when its result type is 0.
    plGameResultInfo->setEnabled(false);
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    {
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->clear();
    }
    edtResultCoach->setEnabled(true);
    if (ListResult->count() > 0)
        ListResultItemClick(ListResult->item(0));
    lbGameResult->setText(Page.ShownAthleteName() + QStringLiteral(" 已登记的参赛成绩列表"));
    return true;
}

// Empties the single-entry fields under a Fill guard. When the guard is refused, they keep their
// contents. ListResultItemClick calls this while holding its own guard on the same panel.
void TAthleteGameResults::ClearGameResultEntry()
{
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGameResultInfo);
    if (!fill)
        return;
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

// Shows a result in the entry and its coaches in the memo without asking about unsaved input.
// Callers must have passed ShownEntryMayGo first, as LoadGameResultList and ListResultChosen do.
// Both guards are taken before anything changes, so a refusal leaves the previous result whole.
void TAthleteGameResults::ListResultItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    const ShownEntries::Filling fill = Page.PageEntries().Fill(plGameResultInfo);
    if (!fill)
        return;
    const ShownEntries::Filling memo = Page.PageEntries().Fill(plResultCoach);
    if (!memo)
        return;
    TDM &d = dm();
    ShownResultID = ItemValue(item, QStringLiteral("resultid"));
    // The entry shows this result: what was typed for another counts no more.
    Page.EntryEditingMark() = Page.EntryModifiedMark() = false;
    // Disarmed until the memo gets the focus again; otherwise later changes to its text would
    // offer the coach save for a result the user has not touched.
    CoachMemoEntered = false;
    btnSaveCoach->setEnabled(false);
    {
        const QSignalBlocker block(edtResultCoach);
        // The heading is part of the memo's text. btnSaveCoachClick skips lines containing "【", so
        // it is not sent as a coach's name.
        edtResultCoach->setPlainText(QStringLiteral("【相关的教练】"));
    }
    const QString resultID = ItemValue(item, QStringLiteral("resultid"));
    const QString schoolID = ItemValue(item, QStringLiteral("schoolid"));
    // Types other than 0 cannot be edited here, so their fields are emptied and locked. Text that
    // is no number converts to 0 and counts as editable.
    if (ItemValue(item, QStringLiteral("resulttype")).toInt() != 0) {
        ClearGameResultEntry();
        plGameResultInfo->setEnabled(false);
    } else {
        // Name and ID share one field, joined by "|": name "A" with ID "7" shows as "A|7".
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
    // Comes after the filling, so the entry ends with nothing to save whichever branch ran.
    btnSave_GameResult->setEnabled(false);
    btnAdd_GameResult->setEnabled(true);
    const std::optional<QString> sql = ResultCoachSql(d.IsSchoolOrg != 0, d.OrgID, schoolID, resultID);
    // Without a statement, or when the query fails, the memo keeps its heading alone.
    if (!sql)
        return;
    const JsonPtr rows = d.QueryRows(QStringLiteral("StaffID;Name"), *sql);
    if (!rows || !rows->is_array())
        return;
    // Signals stay blocked while the names are added, so edtResultCoachChange does not take them
    // for typing. Each name is a new line under the heading: two rows give a memo of three lines.
    const QSignalBlocker block(edtResultCoach);
    for (const Json &row : *rows)
        edtResultCoach->appendPlainText(TDM::ReadObjectText(row, QStringLiteral("Name")));
}

void TAthleteGameResults::ListResultChosen(QListWidgetItem *item)
{
    if (!item)
        return;
    // The result chosen replaces the one in the entry: the window's gate asks first (a kept entry
    // keeps its result highlighted).
    if (Page.ShownEntryMayGo())
        ListResultItemClick(item);
}

// Shows the single-entry panel in place of the paste panel. The fields open only if they hold
// unsaved typing; otherwise they stay locked until a result is shown.
void TAthleteGameResults::btnToEntry_ResultClick()
{
    plGameResultEntry->show();
    plResultEntry->hide();
    // What the user typed before the switch comes back to be typed on.
    plGameResultInfo->setEnabled(Page.PageEntries().Edited(plGameResultInfo));
    showPageTop();
}

void TAthleteGameResults::btnToImport_GameResultClick()
{
    plGameResultEntry->hide();
    plResultEntry->show();
    plGameResultInfo->setEnabled(false);
    showPageTop();
}

void TAthleteGameResults::showPageTop()
{
    // The other mode's panel is read from its top, wherever the switch was pressed.
    if (auto *box = tabGameResult->findChild<QScrollArea *>(QStringLiteral("plGameResultBox")))
        box->verticalScrollBar()->setValue(0);
}

// Call once, after the page is built: a second call would connect every lambda again, and one
// click would then run its handler twice.
void TAthleteGameResults::BindGameResultHandlers()
{
    connect(btnToEntry_Result, &QPushButton::clicked, this, [this] { btnToEntry_ResultClick(); });
    connect(btnToImport_GameResult, &QPushButton::clicked, this, [this] { btnToImport_GameResultClick(); });
    connect(ListResult, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { ListResultChosen(item); });
    connect(btnAddResult, &QPushButton::clicked, this, [this] { btnAddResultClick(); });
    // A double-click begins with an ordinary click, so ListResultChosen has already run for the
    // row when this fires.
    connect(ListResult, &QListWidget::itemDoubleClicked, this, [this] { ListResultDblClick(); });
    connect(btnSaveCoach, &QPushButton::clicked, this, [this] { btnSaveCoachClick(); });
    connect(btnReadResultByID, &QPushButton::clicked, this, [this] { btnReadResultByIDClick(); });
    // textChanged also fires for text set by the program. That is why the methods filling the memo
    // block its signals and edtResultCoachChange checks CoachMemoEntered.
    connect(edtResultCoach, &QPlainTextEdit::textChanged, this, [this] { edtResultCoachChange(); });
    new FocusWatcher(
        edtResultCoach, this, [this] { edtResultCoachEnter(); }, nullptr);
    // The column boxes act on the user's own click; ticks set by the page's reset change nothing.
    for (QCheckBox *box : {chkGameAthlete, chkGameName, chkGameType, chkGameAddress, chkGameDate, chkGameYear,
                           chkGameGender, chkGameGroup, chkGameEvent, chkGameResult, chkGamePlace, chkGameCoach,
                           chkGameRecord, chkGameRemark, chkGameSport})
        connect(box, &QCheckBox::clicked, this, [this, box] { chkGameSportChange(box); });
    for (QCheckBox *box : SkipColumnBoxes)
        connect(box, &QCheckBox::clicked, this, [this, box] { chkGameSportChange(box); });
    connect(Page.ItemList(), &QListWidget::itemDoubleClicked, this, [this] { ListAthletesDblClick(); });
    Page.BindRecordList(ListResult, ListResultLook, 3, false);
    bindResultEntryHandlers();
    HoldEntry();
}

// Copies the game's class, name, place and date from the current result into the paste panel's
// header, so that a batch for the same game need not be typed again. The single entry is not
// touched.
void TAthleteGameResults::ListResultDblClick()
{
    QListWidgetItem *item = ListResult->currentItem();
    if (!item)
        return;
    TDM::SelectComboText(cmbGameClass, ItemValue(item, QStringLiteral("gameclass")));
    edtGameName->setText(ItemValue(item, QStringLiteral("gamename")));
    edtGameAddr->setText(ItemValue(item, QStringLiteral("gameaddr")));
    edtGameDate->setText(ItemValue(item, QStringLiteral("gamedate")));
}

void TAthleteGameResults::edtResultCoachEnter()
{
    CoachMemoEntered = true;
}

void TAthleteGameResults::edtResultCoachChange()
{
    if (CoachMemoEntered)
        btnSaveCoach->setEnabled(true);
}

// Sends the memo's names as the coaches of the current result. An empty memo, no current row or
// any answer but 6 to the question ends it with nothing sent.
void TAthleteGameResults::btnSaveCoachClick()
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(plResultCoach);
    QListWidgetItem *item = ListResult->currentItem();
    const QString memo = edtResultCoach->toPlainText();
    if (!item || memo.isEmpty())
        return;
    TDM &d = dm();
    if (d.ConfirmYesNo(QStringLiteral("是否确实要修改该成绩相关的教练员？\r\r该操作具有风险，请谨慎操作！")) != 6)
        return;
    // One coach a line, the heading left out: "【相关的教练】", "A", "B" gives the list A, B. A memo
    // holding just its heading gives an empty list.
    QStringList coaches;
    for (const QString &line : memo.split(QLatin1Char('\n')))
        if (!line.contains(QStringLiteral("【")))
            coaches << line;
    // Loaded right before the path is built, because the path carries it.
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    const QString path = ResultCoachPath(d.OrgID, d.StaffID, d.FunctionPass, d.IsSchoolOrg != 0,
                                         ItemValue(item, QStringLiteral("schoolid")),
                                         ItemValue(item, QStringLiteral("resultid")), coaches);
    // On failure the memo is not marked as saved, so its text still counts as unsaved and the
    // button stays enabled for another try.
    if (!d.CallInterfaceGet(QStringLiteral("APP_School_Add_GameResult_Coach"), path)) {
        d.ShowMessage(d.FailureText(QStringLiteral("修改相关教练"), QStringLiteral("修改相关教练不成功！\r")));
        return;
    }
    Page.PageEntries().Saved(plResultCoach);
}

// Replaces the registered results with those found by the athlete's ID number, which can be linked
// or unlinked. The single entry keeps what it shows; the coach memo is emptied and locked, as this
// list does not load coaches.
void TAthleteGameResults::btnReadResultByIDClick()
{
    const ShownEntries::Filling memo = Page.PageEntries().Fill(plResultCoach);
    if (!memo)
        return;
    TDM &d = dm();
    ListResult->setUpdatesEnabled(false);
    ListResult->clear();
    // Without an ID number nothing can belong to the athlete: every unnumbered result would show.
    const QString idCard = Page.ShownAthleteIDCard();
    if (!idCard.isEmpty()) {
        const JsonPtr rows =
            d.QueryRows(QString::fromLatin1(GameResultLookupFields),
                        GameResultLookupSql(d.OrgID, idCard, d.IsSchoolOrg != 0, Page.ShownAthleteID()));
        if (rows && rows->is_array())
            for (const Json &row : *rows)
                AddResultItem(ListResult, LinkableResultItem(row));
    }
    ListResult->setUpdatesEnabled(true);
    // Set even when the list stays empty, so the row action never mistakes this list for the
    // registered one.
    GameResultListKind = 1;
    {
        const QSignalBlocker block(edtResultCoach);
        edtResultCoach->clear();
    }
    edtResultCoach->setEnabled(false);
    // Selecting a row from code emits no itemClicked, so this highlights the first result without
    // loading it into the entry.
    if (ListResult->count() > 0)
        ListResult->setCurrentRow(0);
    lbGameResult->setText(Page.ShownAthleteName() + QStringLiteral(" 系统内可关联的成绩信息列表"));
}

// Carries out the current row's action. In the linkable list, type 1 is linked and type 2
// unlinked. In the registered list, type 1 is refused, type 2 is unlinked, and any other type is
// deleted after a confirmation.
void TAthleteGameResults::DeleteGameResultRow()
{
    QListWidgetItem *item = ListResult->currentItem();
    if (!item)
        return;
    TDM &d = dm();
    const QString resultID = ItemValue(item, QStringLiteral("resultid"));
    const int type = ItemValue(item, QStringLiteral("resulttype")).toInt();
    // A statement the service refuses shows its message, and the row keeps its state.
    const auto run = [&d](const std::optional<QString> &sql) {
        // No statement means nothing to run: it counts as a failure, but without a message.
        // ExecSql reports success with 0.
        if (!sql)
            return false;
        if (d.ExecSql(*sql) == 0)
            return true;
        d.ShowMessage(d.FailureText(QStringLiteral("删除成绩")));
        return false;
    };
    if (GameResultListKind != 0) {
        if (type != 1 && type != 2)
            return;
        const bool link = type == 1;
        if (!run(ResultLinkSql(d.OrgID, resultID, link)))
            return;
        // The row is changed in place instead of reloading the list. Linking a type 1 row stores
        // "2" and captions it "解除", so the next press unlinks it and brings back "1" and "关联".
        Json data = ItemJson(item);
        data["resulttype"] = link ? "2" : "1";
        SetItemJson(item, data);
        item->setData(ListButtonRole, link ? QStringLiteral("解除") : QStringLiteral("关联"));
        return;
    }
    if (type == 1) {
        d.ShowMessage(QStringLiteral("外部成绩记录不能删除！"));
        return;
    }
    if (type == 2) {
        if (!run(ResultLinkSql(d.OrgID, resultID, false)))
            return;
    } else {
        if (d.ConfirmYesNo(SubRecords::DeleteConfirmation(QStringLiteral("继续操作将删除该项成绩记录！"))) != 6)
            return;
        // Two statements are expected, in this order: the result itself, then its coach rows. If
        // the first fails, the second is not run and the list is not reloaded.
        const std::optional<QStringList> statements =
            ResultDeleteSql(d.IsSchoolOrg != 0, d.OrgID, ItemValue(item, QStringLiteral("schoolid")), resultID);
        if (!statements || !run(statements->at(0)))
            return;
        // The result is gone; its coach rows follow, and the list shows the result gone either way.
        run(statements->at(1));
    }
    // Reloading can delete the row's item, so item must not be used past this point. In mode 9 the
    // coach tree's click handler does the refresh instead of the athlete's listing.
    if (Page.PageMode() == 9)
        Page.CoachTreeClicked();
    else
        RefreshGameResults(Page.ShownAthleteID());
    // Needed after the reload too: LoadGameResultList resets these through ListResultItemClick,
    // which does not run when the deleted result was the last one listed.
    btnSaveCoach->setEnabled(false);
    CoachMemoEntered = false;
}
