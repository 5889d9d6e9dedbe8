// The on-site results page: entering it, the results client, the sport choice and the
// schedule tree.
#include "UForm_Result.h"

#include "DataModule.h"
#include "FileDropFrame.h"
#include "Frame_LED.h"
#include "Frame_StringGrid.h"
#include "ListsShared.h"
#include "OnSitePage.h"
#include "ResultPageRules.h"
#include "TextUtil.h"
#include "VRS_Function.h"
#include "led/ResultLedPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using namespace OnSiteRules;

namespace OnSitePage {

// Gathers what a title is built from after a read. `code` is the result of that read, 0 meaning
// success. Message and row count come from the client's latest call, so this has to run before the
// client is asked for anything else.
OnSiteRules::TitleFacts TitleFacts(const TFrmResult &form, int docType, int code, bool withRound)
{
    OnSiteRules::TitleFacts facts;
    facts.docType = docType;
    facts.eventTitle = form.CurEventTitle;
    facts.eventClass = form.CurEventClass;
    facts.round = form.CurRound;
    facts.heatNo = form.CurHeatNo;
    facts.withRound = withRound;
    facts.readOk = code == 0;
    facts.message = form.OnSiteClient->GetLastMessage();
    facts.rowCount = code == 0 ? form.OnSiteClient->RecordCount() : 0;
    facts.trialRound = form.CurTrialNo;
    // Only type 12 looks into the rows. After a failed read `rowCount` is 0, so the first row is
    // not consulted then.
    if (docType == 12 && facts.rowCount > 0)
        facts.firstHeight = RowText(FirstRow(form), "height");
    return facts;
}

// A failed read yields a null pointer instead of whatever rows the client still holds, so callers
// must be ready for null.
JsonPtr RowsOf(const TFrmResult &form, int code)
{
    return code == 0 ? form.OnSiteClient->GetRows() : JsonPtr();
}

// Returns a copy of the first row, or an empty object when the rows are missing, not an array,
// empty, or start with something other than an object. Callers can look up a field without testing
// for these cases.
Json FirstRow(const TFrmResult &form)
{
    const JsonPtr rows = form.OnSiteClient->GetRows();
    if (rows && rows->is_array() && !rows->empty() && (*rows)[0].is_object())
        return (*rows)[0];
    return Json::object();
}

// Turns a document type into one client request and returns its code. The schedule id, heat, lap
// and trial come from the form, so they must be set before the call. An unlisted type, such as 4,
// gives -1 without any request; the client's rows and message are then still those of an earlier
// call.
int ReadDocument(TFrmResult &form, int docType)
{
    TSQLServerFunc &client = *form.OnSiteClient;
    const int id = form.OnSiteScheduleID;
    const QString none;
    switch (docType) {
    case 1:
    case 2:
        return client.GetEventEntryList(id, none, none, none);
    case 3:
        return client.GetPlanListTrack(id, none, none, none);
    case 5:
        return client.GetEventStartList(id, 0, none, none, none);
    case 6:
        return client.GetEventResultList(id, form.CurHeatNo, none, none, none);
    case 7:
        return client.GetEventResultListLap(id, form.CurHeatNo, form.CurLapNo, none, none, none);
    case 8:
        // Same request as type 6, but with heat 0 in place of the chosen one: with `CurHeatNo` 3,
        // type 6 sends 3 and type 8 sends 0. Types 10 and 11 differ in the same way.
        return client.GetEventResultList(id, 0, none, none, none);
    case 9:
        return client.GetEventRankList(id, none);
    case 10:
        return client.GetEventCheckList(id, 0, none, none, none);
    case 11:
        return client.GetEventCheckList(id, form.CurHeatNo, none, none, none);
    case 12:
        return client.GetEventStartListHeight(id, form.CurHeatNo, form.CurTrialNo, none, none, none);
    case 13:
        return client.GetEventStartListDistance(id, form.CurHeatNo, form.CurTrialNo, none, none, none);
    default:
        return -1;
    }
}

} // namespace OnSitePage

// Every request of a results client carries the user's identity; long imports run the main
// window's waiting panel.
void TFrmResult::bindResultsClient(TSQLServerFunc &client, int arrangeMode)
{
    TDM *dm = DM();
    client.SetArrangeMode(arrangeMode);
    client.SetUser(dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass);
    if (dm->ProgressHook)
        client.SetOnWorkProgress(dm->ProgressHook);
    // The lambda keeps `dm` and reads the hook when work starts, so a hook replaced after binding
    // is the one that runs. A hook that is empty at binding time is not wired until the client is
    // bound again.
    if (dm->BeforeCallHook)
        client.SetOnWorkStart([dm] { dm->BeforeCallHook(dm->InterfaceFunc.get()); });
    if (dm->AfterCallHook)
        client.SetOnWorkEnd([dm] { dm->AfterCallHook(dm->InterfaceFunc.get()); });
}

// A copy by value: a later `ResetOnSiteItem` or a new choice in the tree does not change an item
// already handed out.
OnSiteItemFacts TFrmResult::ShownOnSiteItem() const
{
    OnSiteItemFacts item;
    item.scheduleId = OnSiteScheduleID;
    item.matchId = CurMatchID;
    item.roundNo = CurRoundNo;
    item.docType = CurDocType;
    item.heatNo = CurHeatNo;
    item.lapNo = CurLapNo;
    item.trialNo = CurTrialNo;
    item.gameName = OnSiteGameName;
    item.sportName = OnSiteSportName;
    item.matchName = CurMatchName;
    item.eventTitle = CurEventTitle;
    item.round = CurRound;
    return item;
}

TSQLServerFunc &TFrmResult::OnSiteResults()
{
    return *OnSiteClient;
}

void TFrmResult::StartOnSiteResultMode()
{
    NoteActivation(QStringLiteral("StartOnSiteResultMode"));
    TDM *dm = DM();
    activatePage(tabResultVRS);
    SetAccessMode(3);
    bindResultsClient(*OnSiteClient, 1);

    for (QWidget *layout : {plBtnCheckList, plBtnLapResult, plBtnHeatResult})
        layout->hide();
    ResetOnSiteItem();
    // Edits of an earlier visit went with it: the page starts without a pending edit.
    ResultGrid_VRS->EndGridEdit();
    ResultGrid_VRS->ClearGrid();
    ledPanel->plLED->hide();
    ledPanel->LoadScreenSettings();
    // Binding passed on the function pass stored in the data module; this replaces it with the one
    // `GetFunctionPass` returns, ahead of the first query below.
    OnSiteClient->SetFunctionPass(dm->GetFunctionPass());

    // A game name already held is kept; the row fills it only while it is empty. If the query
    // fails or finds nothing, the name stays as it was.
    if (OnSiteClient->OpenQuery(QStringLiteral("NeedSchoolScore;NeedCountyScore;GameName"),
                                ResultRules::GameRowSql(dm->GameOrgID, OnSiteGameID)) == 0 &&
        OnSiteClient->RecordCount() > 0 && OnSiteGameName.isEmpty()) {
        OnSiteClient->First();
        OnSiteGameName = TrimText(OnSiteClient->FieldByName(QStringLiteral("GameName"))->AsString());
    }
    lbFormTitle->setText(OnSiteGameName + QStringLiteral("-赛事编排及现场成绩处理"));

    bool ownSports = false;
    // The count is asked only for a `UserPower` of 6 or less. With 7 and above, or when the query
    // fails, `ownSports` stays false.
    if (dm->UserPower <= 6 &&
        OnSiteClient->OpenQuery(QStringLiteral("Counts"), ResultRules::OwnSportCountSql(dm->GameOrgID, dm->StaffID)) ==
            0 &&
        OnSiteClient->RecordCount() > 0) {
        OnSiteClient->First();
        ownSports = OnSiteClient->FieldByName(QStringLiteral("Counts"))->AsInteger() > 0;
    }
    {
        // Signals are held back so that the box does not announce a sport while it is being
        // refilled.
        const QSignalBlocker block(cmbGameSport_VRS);
        // `SportIDs` is filled along with the box and must keep its order: the change handler
        // finds the id of a sport by its index in the box.
        dm->FillComboFromQueryEx(
            cmbGameSport_VRS, QStringLiteral("SportName"),
            ResultRules::SportListSql(dm->GameOrgID, OnSiteGameID, ownSports, dm->UserFlag, dm->StaffID, dm->Sport),
            false, QStringLiteral("SportID"), &SportIDs);
        cmbGameSport_VRS->setCurrentIndex(-1);
    }
    // The refilled box has no sport chosen.
    OnSiteSportName.clear();
    OnSiteSportID.clear();

    // Clearing the tree deletes its items, so the pointer to the chosen node has to be dropped
    // with them.
    treeSchedlues->clear();
    OnSiteNode = nullptr;
    // Until a sport is chosen the client still points at the last visit's game and sport: no
    // sheet may be imported into it, and its public page is not this game's.
    dtScheduleList->setEnabled(false);
    imgQRCode->clear();
    lbGameName_VRS->setText(OnSiteGameName);
    plResultVRS_Left->setFixedWidth(330);
    // The result-documents page goes back to its idle state.
    dtResultDoc->setEnabled(false);
    dtResultDoc2->setEnabled(false);
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
    HasAwardEvents = false;
    // A single sport is chosen at once. The index is set with signals blocked and the handler is
    // called directly, so it runs exactly once.
    if (cmbGameSport_VRS->count() == 1) {
        {
            const QSignalBlocker block(cmbGameSport_VRS);
            cmbGameSport_VRS->setCurrentIndex(0);
        }
        cmbGameSport_VRSChange();
    }
}

void TFrmResult::cmbGameSport_VRSChange()
{
    const int index = cmbGameSport_VRS->currentIndex();
    if (index < 0) {
        OnSiteSportName.clear();
        OnSiteSportID.clear();
        return;
    }
    TDM *dm = DM();
    // Another sport would drop the edits on screen without a word.
    if (ResultGrid_VRS->IsGridEditing()) {
        // Puts the box back on the sport still being edited. This works only because
        // `OnSiteSportID` has not been overwritten yet: with ids A, B, C and B in use, the index
        // returns to 1. An id no longer in the list gives -1, an empty choice.
        const QSignalBlocker block(cmbGameSport_VRS);
        cmbGameSport_VRS->setCurrentIndex(int(SportIDs.indexOf(OnSiteSportID)));
        dm->ShowMessage(EditPendingText);
        return;
    }
    ledPanel->plLED->hide();
    OnSiteSportName = cmbGameSport_VRS->itemText(index);
    OnSiteSportID = SportIDs.value(index);
    // From here on the client answers for the new sport; the tree, the web address and the name
    // lists below are all read through it, so this has to come first.
    OnSiteClient->SetGameById(dm->GameOrgID, QString::number(OnSiteGameID), OnSiteSportID);
    QString bindingFailure;
    if (!OnSiteClient->IsGameReady()) {
        // The last sport's nodes must not stay clickable under the new name.
        bindingFailure = OnSiteClient->GetLastMessage();
        treeSchedlues->clear();
        OnSiteNode = nullptr;
        ResetOnSiteItem();
    }
    CurSportEnroll = OnSiteClient->GetSportEnroll();
    RefreshScheduleTree();
    dm->ShowQrCode(OnSiteClient->GetWebUrl(), imgQRCode);
    ResultGrid_VRS->ClearGrid();
    ledPanel->myLED->DrawLedInfo();
    // The editor fields stay locked until the add button is pressed; its handler unlocks them and
    // swaps the add and save buttons.
    plResultVRS_ArrangeInfo->setEnabled(false);
    btnAddSchedule_VRS->setEnabled(true);
    btnSaveSchedule_VRS->setEnabled(false);
    // The add button's handler does nothing while this id is empty or "XX".
    EditorSportID = OnSiteSportID;
    // Each name list is copied into its box before the next request, because both arrive through
    // the same `GetRows`.
    OnSiteClient->GetSportGroupNames(QString());
    dm->FillComboEditFromRows(edtScheduleGroup_VRS, QStringLiteral("groupname"), OnSiteClient->GetRows(), false);
    OnSiteClient->GetSportEventNames(QString(), QString());
    dm->FillComboEditFromRows(edtScheduleEvent_VRS, QStringLiteral("eventname"), OnSiteClient->GetRows(), false);
    lbGameName_VRS->setText(OnSiteGameName + QStringLiteral("【") + OnSiteSportName + QStringLiteral("】"));
    dtScheduleList->setEnabled(true);
    if (!bindingFailure.isEmpty())
        dm->ShowMessage(bindingFailure);
}

void TFrmResult::RefreshScheduleTree()
{
    BuildScheduleTree(treeSchedlues, QString(), &ScheduleLevel);
}

// Rebuilds the tree from the client's schedule and drops the chosen item. If the client has no
// game ready it returns at once, leaving tree, item and level untouched.
void TFrmResult::BuildScheduleTree(QTreeWidget *tree, const QString &matchFilter, int *level)
{
    if (!OnSiteClient->IsGameReady())
        return;
    const QString filter = matchFilter; // the reset below empties the match name it may come from
    TDM *dm = DM();
    JudgePower = OnSiteClient->GetJudgePower(dm->LoginStaffID);
    ResetOnSiteItem();
    OnSiteNode = nullptr;
    int code = 0;
    {
        // The inner block ends the rebuild before the message box below can open.
        TreeRebuild rebuild(tree, true);
        rebuild.Clear();
        code = OnSiteClient->GetSchedulesList(filter);
        // A failed read passes null rows, yet the top item is still added, so the tree is not left
        // bare when the message appears.
        const TreeNode root =
            ScheduleTree(code == 0 ? OnSiteClient->GetRows() : JsonPtr(), JudgePower, OnSiteGameName, OnSiteSportName);
        QTreeWidgetItem *top = rebuild.Add(nullptr, root.caption);
        // A `std::function`, because the lambda has to call itself by name. Each node is added
        // before its children, since they need its item as parent.
        const std::function<void(QTreeWidgetItem *, const TreeNode &)> add = [&](QTreeWidgetItem *parent,
                                                                                 const TreeNode &node) {
            QTreeWidgetItem *item = rebuild.Add(parent, node.caption, node.data);
            for (const TreeNode &child : node.children)
                add(item, child);
        };
        // The top item carries a caption but no data. Two matches with three children each give 1
        // + 2 + 6 = 9 items, of which the top and the two matches are expanded.
        for (const TreeNode &match : root.children)
            add(top, match);
        top->setExpanded(true);
        for (int i = 0; i < top->childCount(); ++i)
            top->child(i)->setExpanded(true);
    }
    if (level)
        *level = 3;
    if (code != 0)
        dm->ShowMessage(OnSiteClient->GetLastMessage());
}

// Returns the page to having no item chosen. Ids and heat become -1, which the delete handler
// tests for, while round, type, height and trial become 0. The game and sport names stay, as they
// belong to the page and not to the item.
void TFrmResult::ResetOnSiteItem()
{
    ledPanel->plLED->hide();
    ledPanel->plLED->setFixedHeight(204);
    OnSiteScheduleID = -1;
    CurMatchID = -1;
    CurRoundNo = 0;
    CurDocType = 0;
    CurHeatNo = -1;
    CurHeight = 0;
    CurTrialNo = 0;
    // The match name and game date go too: `BuildScheduleTree` therefore copies its filter first,
    // and a new schedule item added right after a reset starts with an empty date.
    for (QString *text :
         {&CurEventID, &CurSportID, &CurEventClass, &CurGameDate, &CurEventTitle, &CurRound, &CurMatchName})
        text->clear();
    // Menu entries and button rows all start hidden; whatever chooses an item has to show those it
    // needs.
    for (QAction *item : pmVRS->actions())
        item->setVisible(false);
    for (QWidget *layout :
         {plBtnCheckList, plCheckAll, plBtnLapResult, plBtnHeatResult, plBtnLapResultNew, plSavePlanList,
          plResultHeight, plSaveResultHeight, plSaveResultDistance, plResultDistance, plResultWind, plbtnStartList})
        layout->hide();
}
