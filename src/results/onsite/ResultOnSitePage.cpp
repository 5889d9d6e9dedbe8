// The on-site results page: its game, entering it, the sport choice and the schedule tree;
// the reads of its documents.
#include "ResultOnSitePage.h"

#include "CaptionText.h"
#include "DataModule.h"
#include "FileDropFrame.h"
#include "Frame_StringGrid.h"
#include "ListsShared.h"
#include "OnSitePage.h"
#include "ResultPageRules.h"
#include "ShownEntries.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

using namespace OnSiteRules;

namespace OnSitePage {

// Gathers what the title needs from two sources: the page's current item and the client's last
// read. Call it straight after the read that gave the code, because message, row count and first
// height come from whatever the client holds at that moment. A code of 0 with 12 rows gives readOk
// true and rowCount 12; any other code gives readOk false and rowCount 0.
OnSiteRules::TitleFacts TitleFacts(const TResultOnSitePage &onSite, int docType, int code, bool withRound)
{
    OnSiteRules::TitleFacts facts;
    facts.docType = docType;
    facts.eventTitle = onSite.CurEventTitle;
    facts.eventClass = onSite.CurEventClass;
    facts.round = onSite.CurRound;
    facts.heatNo = onSite.CurHeatNo;
    facts.withRound = withRound;
    facts.readOk = code == 0;
    facts.message = onSite.Client().GetLastMessage();
    facts.rowCount = code == 0 ? onSite.Client().RecordCount() : 0;
    facts.trialRound = onSite.CurTrialNo;
    // A row count above 0 already implies a successful read, so the first row belongs to this
    // document.
    if (docType == 12 && facts.rowCount > 0)
        facts.firstHeight = RowText(FirstRow(onSite), "height");
    return facts;
}

// Gives a null pointer after a failed read, so callers must test it before use and cannot mistake
// rows still held by the client for this document's.
JsonPtr RowsOf(const TResultOnSitePage &onSite, int code)
{
    return code == 0 ? onSite.Client().GetRows() : JsonPtr();
}

// Falls back to an empty object when there are no rows or the first is not an object, so a field
// lookup needs no check beforehand.
Json FirstRow(const TResultOnSitePage &onSite)
{
    const JsonPtr rows = onSite.Client().GetRows();
    if (rows && rows->is_array() && !rows->empty() && (*rows)[0].is_object())
        return (*rows)[0];
    return Json::object();
}

// Picks the client call for a document type and returns its code, with 0 meaning success. The rows
// stay in the client, where RowsOf, FirstRow and TitleFacts fetch them, so no other query may come
// between. A type without a case, such as 4, returns -1 and leaves the client untouched.
int ReadDocument(TResultOnSitePage &onSite, int docType)
{
    TSQLServerFunc &client = onSite.Client();
    const int id = onSite.OnSiteScheduleID;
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
        return client.GetEventResultList(id, onSite.CurHeatNo, none, none, none);
    case 7:
        return client.GetEventResultListLap(id, onSite.CurHeatNo, onSite.CurLapNo, none, none, none);
    case 8:
        // Same call as type 6 but with heat 0 in place of the current heat; types 10 and 11 differ
        // in the same way.
        return client.GetEventResultList(id, 0, none, none, none);
    case 9:
        return client.GetEventRankList(id, none);
    case 10:
        return client.GetEventCheckList(id, 0, none, none, none);
    case 11:
        return client.GetEventCheckList(id, onSite.CurHeatNo, none, none, none);
    case 12:
        return client.GetEventStartListHeight(id, onSite.CurHeatNo, onSite.CurTrialNo, none, none, none);
    case 13:
        return client.GetEventStartListDistance(id, onSite.CurHeatNo, onSite.CurTrialNo, none, none, none);
    default:
        return -1;
    }
}

} // namespace OnSitePage

OnSiteItemFacts TResultOnSitePage::ShownItem() const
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

// Only stores the game and locks the editing controls; nothing is read here. StartOnSiteResultMode
// does the reading, so it has to run afterwards, and it looks up the name if an empty one was
// given.
void TResultOnSitePage::SetOnSiteGame(int gameId, const QString &gameName)
{
    OnSiteGameID = gameId;
    OnSiteGameName = gameName;
    forgetScheduleItem();
    plResultVRS_ArrangeInfo->setEnabled(false);
    btnAddSchedule_VRS->setEnabled(false);
    btnSaveSchedule_VRS->setEnabled(false);
}

// Clears the previous item and grid first, then reads the game and fills the sport box.
// OnSiteGameID must already be set, since both the game row and the sport list are queried with
// it.
void TResultOnSitePage::StartOnSiteResultMode()
{
    TDM *dm = DM();
    for (QWidget *layout : {plBtnCheckList, plBtnLapResult, plBtnHeatResult})
        layout->hide();
    ResetOnSiteItem();
    // Edits of an earlier visit went with it: the page starts without a pending edit.
    ResultGrid_VRS->EndGridEdit();
    ResultGrid_VRS->ClearGrid();
    plLED->hide();
    page.LoadLedSettings();
    Client().SetFunctionPass(dm->GetFunctionPass());

    if (Client().OpenQuery(QStringLiteral("NeedSchoolScore;NeedCountyScore;GameName"),
                           ResultRules::GameRowSql(dm->GameOrgID, OnSiteGameID)) == 0 &&
        Client().RecordCount() > 0 && OnSiteGameName.isEmpty()) {
        Client().First();
        OnSiteGameName = TrimText(Client().FieldByName(QStringLiteral("GameName"))->AsString());
    }
    page.SetTitleText(NameThenCaption(OnSiteGameName, QStringLiteral("-赛事编排及现场成绩处理")));

    bool ownSports = false;
    // The count is queried only for a UserPower of 6 or less; at 7 the test stops at once and
    // ownSports stays false. A failed query also leaves it false.
    if (dm->UserPower <= 6 &&
        Client().OpenQuery(QStringLiteral("Counts"), ResultRules::OwnSportCountSql(dm->GameOrgID, dm->StaffID)) == 0 &&
        Client().RecordCount() > 0) {
        Client().First();
        ownSports = Client().FieldByName(QStringLiteral("Counts"))->AsInteger() > 0;
    }
    {
        // Filling the box would otherwise emit index changes while names and SportIDList are still
        // out of step. The two lists are matched by index later.
        const QSignalBlocker block(cmbGameSport_VRS);
        dm->FillComboFromQueryEx(
            cmbGameSport_VRS, QStringLiteral("SportName"),
            ResultRules::SportListSql(dm->GameOrgID, OnSiteGameID, ownSports, dm->UserFlag, dm->StaffID, dm->Sport),
            false, QStringLiteral("SportID"), &page.SportIDList());
    }
    // The refilled box has no sport chosen.
    showNoSport();
    plResultVRS_Left->setFixedWidth(330);
    // A single sport is chosen without asking. Signals are blocked and the handler called
    // directly, so it runs exactly once even if index 0 was already current.
    if (cmbGameSport_VRS->count() == 1) {
        {
            const QSignalBlocker block(cmbGameSport_VRS);
            cmbGameSport_VRS->setCurrentIndex(0);
        }
        cmbGameSport_VRSChange();
    }
}

void TResultOnSitePage::cmbGameSport_VRSChange()
{
    const int index = cmbGameSport_VRS->currentIndex();
    if (index < 0) {
        OnSiteSportName.clear();
        OnSiteSportID.clear();
        return;
    }
    TDM *dm = DM();
    // Another sport would drop the edits on screen without a word; a typed schedule item is asked
    // about.
    const bool gridEditing = ResultGrid_VRS->IsGridEditing();
    // Pending grid edits are tested first, so MayReplace is not even called while the grid is
    // being edited.
    if (gridEditing || !page.PageEntries().MayReplace()) {
        const QSignalBlocker block(cmbGameSport_VRS);
        // OnSiteSportID still holds the previous sport here, so its index restores the box. If
        // that ID is empty or not listed, indexOf gives -1 and the box shows no choice.
        cmbGameSport_VRS->setCurrentIndex(int(page.SportIDList().indexOf(OnSiteSportID)));
        if (gridEditing)
            dm->ShowMessage(EditPendingText);
        return;
    }
    plLED->hide();
    OnSiteSportName = cmbGameSport_VRS->itemText(index);
    OnSiteSportID = page.SportIDList().value(index);
    Client().SetGameById(dm->GameOrgID, QString::number(OnSiteGameID), OnSiteSportID);
    if (!Client().IsGameReady()) {
        // The client lost the last sport with the read: its nodes must not stay clickable, and the
        // box and title name no sport, so that choosing one (the same too) reads it again.
        const QString failure = Client().GetLastMessage();
        CurSportEnroll.clear();
        showNoSport();
        ResultGrid_VRS->ClearGrid();
        page.DrawLed();
        plResultVRS_ArrangeInfo->setEnabled(false);
        btnSaveSchedule_VRS->setEnabled(false);
        dm->ShowMessage(failure);
        return;
    }
    CurSportEnroll = Client().GetSportEnroll();
    // The sport name and the ready client must be in place by now: the tree's top caption uses
    // both names, and the build stops if the game is not ready.
    RefreshScheduleTree();
    dm->ShowQrCode(Client().GetWebUrl(), imgQRCode);
    ResultGrid_VRS->ClearGrid();
    page.DrawLed();
    plResultVRS_ArrangeInfo->setEnabled(false);
    btnAddSchedule_VRS->setEnabled(true);
    btnSaveSchedule_VRS->setEnabled(false);
    page.SetEditorSport(OnSiteSportID);
    // Each name list lands in the client's rows, so it must be copied into its box before the next
    // query replaces it.
    Client().GetSportGroupNames(QString());
    dm->FillComboEditFromRows(edtScheduleGroup_VRS, QStringLiteral("groupname"), Client().GetRows(), false);
    Client().GetSportEventNames(QString(), QString());
    dm->FillComboEditFromRows(edtScheduleEvent_VRS, QStringLiteral("eventname"), Client().GetRows(), false);
    lbGameName_VRS->setText(OnSiteGameName + QStringLiteral("【") + OnSiteSportName + QStringLiteral("】"));
    dtScheduleList->setEnabled(true);
}

// Puts the page in the state of having no sport, both on entry and after a failed sport read. A
// successful choice in cmbGameSport_VRSChange enables the add button and schedule list again.
void TResultOnSitePage::showNoSport()
{
    {
        const QSignalBlocker block(cmbGameSport_VRS);
        cmbGameSport_VRS->setCurrentIndex(-1);
    }
    OnSiteSportName.clear();
    OnSiteSportID.clear();
    treeSchedlues->clear();
    // Clearing the tree deletes its items, so a pointer kept to one of them must not survive.
    OnSiteNode = nullptr;
    ResetOnSiteItem();
    // The client may still point at another game or sport, or at none: no item may be added or
    // sheet imported into it, and its public page is not this sport's.
    btnAddSchedule_VRS->setEnabled(false);
    dtScheduleList->setEnabled(false);
    imgQRCode->clear();
    lbGameName_VRS->setText(OnSiteGameName);
}

void TResultOnSitePage::RefreshScheduleTree()
{
    if (BuildScheduleTree(treeSchedlues, QString()))
        page.SetScheduleLevel(3);
}

// Returns false only when the client has no ready game, leaving the tree as it was. A failed
// schedule read still returns true: the tree is rebuilt from a null row set and the client's
// message is shown.
bool TResultOnSitePage::BuildScheduleTree(QTreeWidget *tree, const QString &matchFilter)
{
    if (!Client().IsGameReady())
        return false;
    const QString filter = matchFilter; // the reset below empties the match name it may come from
    TDM *dm = DM();
    JudgePower = Client().GetJudgePower(dm->LoginStaffID);
    ResetOnSiteItem();
    OnSiteNode = nullptr;
    int code = 0;
    {
        // The rebuild object lives only in this block, so it is finished before a message can
        // appear.
        TreeRebuild rebuild(tree, true);
        rebuild.Clear();
        code = Client().GetSchedulesList(filter);
        const TreeNode root =
            ScheduleTree(code == 0 ? Client().GetRows() : JsonPtr(), JudgePower, OnSiteGameName, OnSiteSportName);
        QTreeWidgetItem *top = rebuild.Add(nullptr, root.caption);
        // A std::function is used because the lambda calls itself for every child, and it must
        // have a name to capture. Nodes are added parent first, to any depth.
        const std::function<void(QTreeWidgetItem *, const TreeNode &)> add = [&](QTreeWidgetItem *parent,
                                                                                 const TreeNode &node) {
            QTreeWidgetItem *item = rebuild.Add(parent, node.caption, node.data);
            for (const TreeNode &child : node.children)
                add(item, child);
        };
        for (const TreeNode &match : root.children)
            add(top, match);
        // Opens the top node and the matches below it, once they exist; RefreshScheduleTree then
        // sets the level for the whole tree.
        top->setExpanded(true);
        for (int i = 0; i < top->childCount(); ++i)
            top->child(i)->setExpanded(true);
    }
    if (code != 0)
        dm->ShowMessage(Client().GetLastMessage());
    return true;
}

// Returns the page to no chosen item, hiding the menu actions and button panels that depend on
// one. BuildScheduleTree runs it before reading, so a caller that needs the current item must save
// it first.
void TResultOnSitePage::ResetOnSiteItem()
{
    plLED->hide();
    plLED->setFixedHeight(204);
    forgetScheduleItem();
    CurMatchID = -1;
    CurRoundNo = 0;
    CurDocType = 0;
    // No heat is -1 here, not 0, because ReadDocument passes 0 as a heat argument of its own for
    // types 8 and 10.
    CurHeatNo = -1;
    CurHeight = 0;
    CurTrialNo = 0;
    for (QString *text :
         {&CurEventID, &CurSportID, &CurEventClass, &CurGameDate, &CurEventTitle, &CurRound, &CurMatchName})
        text->clear();
    for (QAction *item : pmVRS->actions())
        item->setVisible(false);
    for (QWidget *layout :
         {plBtnCheckList, plCheckAll, plBtnLapResult, plBtnHeatResult, plBtnLapResultNew, plSavePlanList,
          plResultHeight, plSaveResultHeight, plSaveResultDistance, plResultDistance, plResultWind, plbtnStartList})
        layout->hide();
}
