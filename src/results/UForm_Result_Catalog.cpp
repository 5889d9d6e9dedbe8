// The result-document catalogue: sport choice, tree and document clicks, the document menu,
// download and the schedule editor.
#include "ShownEntries.h"
#include "UForm_Result.h"

#include "DataModule.h"
#include "FileDropFrame.h"
#include "ListItemData.h"
#include "ListsShared.h"
#include "ResultPageRules.h"
#include "ShellOpen.h"
#include "ShownEntries.h"
#include "VRS_Function.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace ResultRules;

// Runs the result-document page: choosing a sport loads the schedule tree, a tree click loads that
// item's documents, and a document click loads its result rows and sets up its menu. The Node
// fields carry the tree choice, the Doc fields the document choice and the Editor fields what the
// schedule editor was last filled for. An empty key or "-1" stands for nothing chosen, and "XX"
// makes the editor fill again. Steps that would overwrite a typed schedule first ask Entries, so
// that check has to come before any field changes. Saving or deleting a schedule reads the tree
// anew, and CatalogNodeKey lets the former node be recognised there.
QString TFrmResult::selectedSportID() const
{
    const int index = cmbGameSport->currentIndex();
    return index >= 0 && index < SportIDs.size() ? SportIDs.at(index) : QString();
}

namespace {

// A catalogue node by its level and what it names, the same in a tree read anew.
QString CatalogNodeKey(const QModelIndex &node)
{
    // An invalid index gives the empty key, the same value DocCatalogKey has when no node is
    // chosen.
    if (!node.isValid())
        return QString();
    const QVariant data = node.data(Qt::UserRole);
    const Json json = data.canConvert<Json>() ? data.value<Json>() : Json();
    // The depth comes first because nodes of different levels can carry the same ids. A path with
    // two slashes starts the key with "2", followed by the five fields in fixed order:
    // 2|org|game|sport|date|schedule.
    QStringList key{QString::number(ShownEntries::RowPath(node).count(u'/'))};
    for (const char *name : {"orgid", "gameid", "sportid", "gamedate", "scheduleid"})
        key << TDM::ReadObjectText(json, QString::fromLatin1(name));
    return key.join(u'|');
}

} // namespace

// Registers, for each list, how to name the record shown and how to name a row, so that the
// highlight can be matched by key. The lambdas read the members when called, so later changes to
// the keys need no new registration.
void TFrmResult::followLists()
{
    Entries.Follow({treeDocCatalog, [this] { return DocCatalogKey; }, CatalogNodeKey});
    // The document chosen, whose commands the row's menu offers.
    const auto document = [](const QString &schedule, const QString &type) {
        // Schedule and type together name a document, so schedule 12 with type 3 gives "12|3". The
        // "-1" left by a tree click counts as no document, just as an empty schedule does.
        return schedule.isEmpty() || schedule == QStringLiteral("-1") ? QString() : schedule + u'|' + type;
    };
    Entries.Follow({ListSchdules, [this, document] { return document(DocScheduleID, DocType); },
                    [document](const QModelIndex &row) {
                        return document(ItemValue(row, QStringLiteral("scheduleid")),
                                        ItemValue(row, QStringLiteral("doctype")));
                    }});
    Entries.Follow({ListNotices, [this] { return SelectedDocID; }, ShownEntries::ItemKey(QStringLiteral("docid"))});
    // What the chosen document holds, row by row: nothing is opened from it.
    Entries.NamesNoRecord(ListResults);
    // Its click reads the coach tree's node again: its own highlight names nothing.
    Entries.NamesNoRecord(treeArrangeEvent);
}

void TFrmResult::reloadCatalogTree(const QString &sportID)
{
    TDM *dm = DM();
    // ScheduleLevel is handed over by address so that loading the tree can set it;
    // treeDocCatalogClick compares node levels with it to tell schedule items from the levels
    // above.
    dm->LoadArrangedEventTree(treeDocCatalog, dm->GameOrgID, GameID, sportID, &ScheduleLevel);
}

void TFrmResult::fillScheduleChoices(const QString &orgID, const QString &gameID, const QString &sportID)
{
    TDM *dm = DM();
    // Both statements must be available before either box is touched, so the group and event
    // choices are replaced together or both stay as they were.
    const std::optional<QString> groups = GroupChoiceSql(orgID, gameID, sportID);
    const std::optional<QString> events = EventChoiceSql(orgID, gameID, sportID);
    if (!groups || !events)
        return;
    dm->FillComboEditFromQuery(edtScheduleGroup, QStringLiteral("GroupName"), *groups, false);
    dm->FillComboEditFromQuery(edtScheduleEvent, QStringLiteral("EventName"), *events, false);
}

void TFrmResult::cmbGameSportChange()
{
    const int index = cmbGameSport->currentIndex();
    if (index < 0) {
        ChosenSportName.clear();
        ChosenSportID.clear();
        return;
    }
    // Another sport empties the schedule editor: a typed item goes only when the user lets it.
    if (!Entries.MayReplace()) {
        // Without the blocker, putting the former sport back would signal a change and run this
        // handler again. If the former sport is not in SportIDs, indexOf gives -1 and the box
        // shows no choice.
        const QSignalBlocker block(cmbGameSport);
        cmbGameSport->setCurrentIndex(int(SportIDs.indexOf(ChosenSportID)));
        return;
    }
    TDM *dm = DM();
    // The tree is about to be rebuilt, so the node key and the schedule fields of the former sport
    // must not survive into it.
    DocCatalogKey.clear();
    NodeGameDate.clear();
    NodeScheduleID.clear();
    NodeEventID.clear();
    NodeEventTitle.clear();
    NodeSportName.clear();
    ChosenSportName = cmbGameSport->itemText(index);
    ChosenSportID = selectedSportID();
    // The sport-wide commands act on the chosen sport before any tree click.
    NodeOrgID = dm->GameOrgID;
    NodeGameID = QString::number(GameID);
    // The client must point at the new sport before schedules are added or deleted through it,
    // since those calls pass no sport of their own.
    DocClient->SetGameById(dm->GameOrgID, QString::number(GameID), ChosenSportID);
    reloadCatalogTree(ChosenSportID);
    plResultDoc_ArrangeInfo->setEnabled(false);
    btnAddSchedule->setEnabled(true);
    btnSaveSchedule->setEnabled(false);
    // "XX" differs from the id of the next schedule node, so clicking one reads its row into the
    // editor. EditorSportID gets the real sport instead, as its group and event choices are filled
    // here and need no second filling.
    EditorScheduleID = QStringLiteral("XX");
    EditorSportID = ChosenSportID;
    NodeSportID = ChosenSportID;
    fillScheduleChoices(dm->GameOrgID, QString::number(GameID), ChosenSportID);
    dtResultDoc->setEnabled(true);
    lbGameName->setText(GameAndSport(GameName, ChosenSportName));
}

// Splits on the node's level: a schedule item loads its documents and fills the editor, while a
// higher node sets only the scope fields and empties both lists.
void TFrmResult::treeDocCatalogClick()
{
    QTreeWidgetItem *item = treeDocCatalog->currentItem();
    if (!item)
        return;
    // Another node fills the schedule editor: a typed item goes only when the user lets it; kept,
    // the tree highlights the node shown again.
    if (!Entries.MayReplace())
        return;
    TDM *dm = DM();
    // The index follows this node while the tree stands; the key beside it is what finds the node
    // again after a reload.
    DocCatalogNode = treeDocCatalog->currentIndex();
    DocCatalogKey = CatalogNodeKey(DocCatalogNode);
    // The document choice is dropped before the level is looked at, so whichever branch follows,
    // download finds "-1" and stops until a document is clicked.
    DocOrgID.clear();
    DocSportID.clear();
    DocGameID = DocScheduleID = DocType = NodeScheduleID = QStringLiteral("-1");
    // A negative number means no existing schedule: mScheduleDeleteClick refuses it and the held
    // editor entry counts as new.
    NodeScheduleNo = -1;
    const Json node = NodeJson(item);
    auto value = [&node](const char *key) { return TDM::ReadObjectText(node, QString::fromLatin1(key)); };
    const int level = NodeLevel(item);

    if (level == ScheduleLevel) {
        NodeOrgID = value("orgid");
        NodeGameID = value("gameid");
        NodeSportID = value("sportid");
        NodeSportName = value("sportname");
        NodeScheduleID = value("scheduleid");
        NodeEventID = value("eventid");
        NodeGameDate = value("gamedate");
        NodeEventTitle = value("eventtitle");
        NodeScheduleNo = ScheduleNumber(NodeScheduleID);
        dtResultDoc2->setEnabled(true);
        lbTarget1_Title->setText(item->text(0));
        lbGameName->setText(GameAndSport(GameName, NodeSportName));
        dm->LoadResultDocList(ListSchdules, NodeOrgID, NodeGameID, NodeSportID, NodeScheduleID,
                              DocListStatusFilter(AccessMode));
        ListResults->clear();
        // The first document's data are listed, yet none is chosen: the list highlights none, and
        // its commands wait for a document clicked.
        if (ListSchdules->count() > 0) {
            QListWidgetItem *first = ListSchdules->item(0);
            const int type = ItemValue(first, QStringLiteral("doctype")).toInt();
            // Types up to 19 have result rows to list; type 20 and above leave ListResults empty,
            // the same limit as in ListSchdulesItemClick.
            if (type <= 19)
                dm->LoadResultDataList(
                    ListResults, ItemValue(first, QStringLiteral("orgid")), ItemValue(first, QStringLiteral("gameid")),
                    ItemValue(first, QStringLiteral("sportid")), ItemValue(first, QStringLiteral("scheduleid")), type);
        }
        // The editor is filled again only if the node differs from what it holds. Going from
        // schedule 12 to 13 of one sport reads just the row; going to another sport also refills
        // the group and event choices.
        if (EditorSportID != NodeSportID || EditorScheduleID != NodeScheduleID) {
            if (EditorSportID != NodeSportID) {
                EditorSportID = NodeSportID;
                // The choices are filled before readScheduleRow runs, so the row's own texts are
                // the last thing written into the boxes.
                fillScheduleChoices(NodeOrgID, NodeGameID, NodeSportID);
            }
            EditorScheduleID = NodeScheduleID;
            readScheduleRow();
        }
        plResultDoc_ArrangeInfo->setEnabled(false);
        btnAddSchedule->setEnabled(true);
        btnSaveSchedule->setEnabled(false);
        btnDeleteSchdule->setEnabled(true);
        return;
    }
    // Level 1 stands above any single sport, so the scope ids are emptied instead of being read
    // from the node.
    if (level == 1) {
        NodeOrgID.clear();
        NodeGameID.clear();
        NodeSportID.clear();
        NodeGameDate.clear();
    } else {
        NodeOrgID = value("orgid");
        NodeGameID = value("gameid");
        NodeSportID = value("sportid");
        NodeSportName = value("sportname");
        // Only the level directly above the schedule items keeps a date. With ScheduleLevel 4, a
        // level 3 node takes its gamedate and a level 2 node gets an empty one.
        NodeGameDate = level == ScheduleLevel - 1 ? value("gamedate") : QString();
    }
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
    // The second drop target needs a schedule item, so it stays off until one is clicked.
    dtResultDoc2->setEnabled(false);
    ListSchdules->clear();
    ListResults->clear();
    lbGameName->setText(GameName);
}

// Copies the stored schedule of the current Node fields into the editor, so those must be set
// before the call.
void TFrmResult::readScheduleRow()
{
    const std::optional<QString> sql = ScheduleRowSql(NodeOrgID, NodeGameID, NodeSportID, NodeScheduleID);
    if (!sql)
        return;
    const JsonPtr rows = DM()->QueryRows(
        QStringLiteral("GroupGender;GroupName;EventName;Round;Gamedate;StartTime;MatchNo;VenueName;IsFinal;"
                       "IsScheduleFinal"),
        *sql);
    // A failed query, a reply that is no array and an empty result all stop here, because the
    // reads below take row 0.
    if (!rows || !rows->is_array() || rows->empty())
        return;
    auto text = [&rows](const char *key) { return TDM::ReadArrayText(rows, 0, QString::fromLatin1(key)); };
    edtScheduleGender->setEditText(ScheduleGenderText(text("GroupGender")));
    edtScheduleGroup->setEditText(text("GroupName"));
    edtScheduleEvent->setEditText(text("EventName"));
    edtScheduleRound->setEditText(text("Round"));
    edtScheduleDate->setText(text("Gamedate"));
    edtScheduleTime->setText(text("StartTime"));
    edtScheduleMatch->setText(text("MatchNo"));
    edtScheduleVenue->setText(text("VenueName"));
    chkScheduleIsFinal->setChecked(TDM::ReadArrayInt(rows, 0, QStringLiteral("IsScheduleFinal")) != 0);
}

// Takes over the keys of the clicked document, then fits the shared menu to it; the download, the
// list highlight and the menu commands work from these fields afterwards.
void TFrmResult::ListSchdulesItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    SetFormTitle(QString());
    DocOrgID = ItemValue(item, QStringLiteral("orgid"));
    DocGameID = ItemValue(item, QStringLiteral("gameid"));
    DocSportID = ItemValue(item, QStringLiteral("sportid"));
    DocScheduleID = ItemValue(item, QStringLiteral("scheduleid"));
    DocType = ItemValue(item, QStringLiteral("doctype"));
    DocStatus = ItemValue(item, QStringLiteral("docstatus")).toInt();
    DocHasRecord = ItemValue(item, QStringLiteral("hasrecord")).toInt();

    const int type = DocType.toInt();
    // DocumentMenu decides everything from access mode, type, status and the two flags; the lines
    // below only apply it. Items that don't fit are hidden, while download stays visible and is
    // merely disabled.
    const DocMenu menu = DocumentMenu(AccessMode, type, DocStatus, HasAwardEvents, DocHasRecord);
    mResultDoc_Confirm->setVisible(menu.resultConfirm);
    mResultDoc_Cancel->setVisible(menu.resultCancel);
    mRankList_Confirm->setVisible(menu.rankConfirm);
    mRankList_Cancel->setVisible(menu.rankCancel);
    mRankList_Temp->setVisible(menu.rankTemp);
    mRecordList_Temp->setVisible(menu.recordTemp);
    mShowAwardSport->setVisible(menu.award);
    mDeleteAwardSport->setVisible(menu.award);
    mBreaker1->setVisible(menu.breaker1);
    mBreaker2->setVisible(menu.breaker2);
    mRankListFromResult->setVisible(menu.rankFromResult);
    mRecordListFromResult->setVisible(menu.recordFromResult);
    mResultDoc_Download->setEnabled(menu.download);
    if (type > 19)
        ListResults->clear();
    else
        DM()->LoadResultDataList(ListResults, DocOrgID, DocGameID, DocSportID, DocScheduleID, type);
    if (ImportMode)
        showListResults();
}

void TFrmResult::ListSchdulesButtonClick(const QPoint &pointer)
{
    // The pointer position is only stored here; the menu is placed by a fixed offset over the
    // list's viewport.
    ListMouseX = pointer.x();
    ListMouseY = pointer.y();
    popupAt(pmFunc_ResultDoc, ListSchdules->viewport(), 10, 0);
}

void TFrmResult::Panel1DblClick()
{
    popupAt(pmFunc_Schedule, Panel1, 20, 0);
}

void TFrmResult::mResultDoc_DownloadClick()
{
    // Both forms of "nothing chosen" occur: a tree click leaves "-1" and forgetScheduleChoice
    // leaves an empty key.
    if (DocScheduleID.isEmpty() || DocScheduleID == QStringLiteral("-1"))
        return;
    TDM *dm = DM();
    SetFormTitle(QStringLiteral("正在下载，请稍候......"));
    const JsonPtr reply =
        dm->CallInterfaceGetEx(QStringLiteral("APP_Get_Result_Doc"),
                               ResultDocUrl(DocOrgID, DocGameID, DocSportID, DocScheduleID, DocType), true);
    // Three outcomes: no reply shows the last message, returndoc "0" means docurl names the
    // document to open, and anything else carries the file itself as base64 in content.
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
    } else if (dm->ReadRowText(reply, 0, QStringLiteral("returndoc")) == QStringLiteral("0")) {
        openDocument(dm->ReadRowText(reply, 0, QStringLiteral("docurl")));
    } else {
        const QString content = dm->ReadRowText(reply, 0, QStringLiteral("content"));
        // A game's documents share its folder under Documents.
        if (!content.isEmpty())
            dm->SaveAndOpenDocument(QByteArray::fromBase64(content.toLatin1()),
                                    dm->ReadRowText(reply, 0, QStringLiteral("filename")), GameName);
    }
    // No branch above returns early, so the waiting title is replaced after failure as well as
    // success.
    SetFormTitle(QString());
}

// ---- schedule editor ----------------------------------------------------------------------------

void TFrmResult::btnAddScheduleClick()
{
    // The guard is a named local so that it lasts until the method returns and covers the whole
    // filling; a temporary would end at once. When it tests false, nothing has been changed yet.
    const ShownEntries::Filling fill = Entries.Fill(plResultDoc_ArrangeInfo);
    if (!fill)
        return;
    // Adding needs a known sport: EditorSportID is "XX" after forgetScheduleChoice, until a sport
    // or a schedule item is chosen.
    if (AccessMode == 4 || EditorSportID.isEmpty() || EditorSportID == QStringLiteral("XX"))
        return;
    // Marks the entry as new for holdScheduleEntry and keeps mScheduleDeleteClick from acting on
    // the item shown before.
    NodeScheduleNo = -1;
    clearScheduleEditor();
    plResultDoc_ArrangeInfo->setEnabled(true);
    btnAddSchedule->setEnabled(false);
    btnSaveSchedule->setEnabled(true);
}

void TFrmResult::clearScheduleEditor()
{
    // These boxes also take typed text that matches no row, so the text is emptied along with the
    // chosen index.
    for (QComboBox *box : {edtScheduleGender, edtScheduleGroup, edtScheduleEvent, edtScheduleRound}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (QLineEdit *edit : {edtScheduleDate, edtScheduleTime, edtScheduleMatch, edtScheduleVenue})
        edit->clear();
    chkScheduleIsFinal->setChecked(false);
}

void TFrmResult::forgetScheduleChoice()
{
    for (QString *key : {&NodeOrgID, &NodeGameID, &NodeSportID, &NodeSportName, &NodeScheduleID, &NodeEventID,
                         &NodeGameDate, &NodeEventTitle, &DocOrgID, &DocGameID, &DocSportID, &DocScheduleID, &DocType,
                         &ChosenSportName, &ChosenSportID})
        key->clear();
    NodeScheduleNo = -1;
    DocStatus = 0;
    DocHasRecord = 0;
    // The editor is filled again from the next item chosen.
    EditorSportID = EditorScheduleID = QStringLiteral("XX");
    DocCatalogKey.clear();
    clearScheduleEditor();
    ListSchdules->clear();
    ListResults->clear();
    lbTarget1_Title->setText(QStringLiteral("未选定日程项"));
}

// Unlikes adding, this keeps the editor's texts and NodeScheduleNo, so the entry still belongs to
// the chosen schedule item.
void TFrmResult::mSchduleModifyClick()
{
    const ShownEntries::Filling fill = Entries.Fill(plResultDoc_ArrangeInfo);
    if (!fill)
        return;
    plResultDoc_ArrangeInfo->setEnabled(true);
    btnAddSchedule->setEnabled(false);
    btnSaveSchedule->setEnabled(true);
}

void TFrmResult::holdScheduleEntry()
{
    // The document page's schedule editor, open from 添加新的日程项 or 修改 on while its page is in
    // front; let go, it empties and locks with nothing sent, and the next node fills it again.
    ShownEntries::Entry schedule;
    schedule.panel = plResultDoc_ArrangeInfo;
    // The panel's enabled state is the sole record that editing is under way, so code that locks
    // or unlocks it also closes or opens this entry.
    schedule.open = [this] {
        return plResultDoc_ArrangeInfo->isEnabled() && TabControl1->currentWidget() == tabResultDoc;
    };
    schedule.isNew = [this] { return NodeScheduleNo < 0; };
    schedule.end = [this] {
        clearScheduleEditor();
        // The emptied editor no longer matches its schedule, so the id is reset; otherwise
        // clicking the same node again would skip readScheduleRow and show blanks.
        EditorScheduleID = QStringLiteral("XX");
        plResultDoc_ArrangeInfo->setEnabled(false);
        btnAddSchedule->setEnabled(true);
        btnSaveSchedule->setEnabled(false);
    };
    Entries.Hold(std::move(schedule));
}

void TFrmResult::resetEditorAfterSave()
{
    // Reloads by the editor's sport, the one the saved or deleted schedule belongs to. The
    // editor's texts stay and are only locked.
    reloadCatalogTree(EditorSportID);
    plResultDoc_ArrangeInfo->setEnabled(false);
    btnAddSchedule->setEnabled(true);
    btnSaveSchedule->setEnabled(false);
}

void TFrmResult::btnSaveScheduleClick()
{
    const ShownEntries::Carrying carried = Entries.Carries(plResultDoc_ArrangeInfo);
    if (AccessMode == 4)
        return;
    // Comes before the request so that AddSchedule goes out with a fresh pass.
    refreshDocClientPass();
    const QString gender = edtScheduleGender->currentText().trimmed();
    const QString group = edtScheduleGroup->currentText().trimmed();
    const QString event = edtScheduleEvent->currentText().trimmed();
    // Gender, group and event are required after trimming; round, match, date, time and venue may
    // be sent empty.
    if (gender.isEmpty() || group.isEmpty() || event.isEmpty())
        return;
    const int code = DocClient->AddSchedule(group, gender, event, edtScheduleRound->currentText().trimmed(),
                                            edtScheduleMatch->text().trimmed(), edtScheduleDate->text().trimmed(),
                                            edtScheduleTime->text().trimmed(), edtScheduleVenue->text().trimmed());
    // On failure the editor stays open with the typed texts, so the user can correct them and save
    // again.
    if (code != 0) {
        DM()->ShowMessage(DocClient->FailureText(QStringLiteral("添加日程")));
        return;
    }
    resetEditorAfterSave();
}

void TFrmResult::mScheduleDeleteClick()
{
    // This command works in access mode 3 alone and needs an existing schedule, which a negative
    // number rules out.
    if (AccessMode != 3 || NodeScheduleNo < 0)
        return;
    TDM *dm = DM();
    // Only the answer 6 continues; any other returns before anything is sent.
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该项日程信息。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    // The pass is fetched after the confirmation and just before the URL that contains it is
    // built.
    dm->FunctionPass = dm->GetFunctionPass();
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Delete_VRS_Schedule"),
        ScheduleDeleteUrl(dm->GameOrgID, GameID, dm->StaffID, dm->FunctionPass, EditorSportID, NodeScheduleNo));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除日程")));
        return;
    }
    resetEditorAfterSave();
}

void TFrmResult::btnDeleteSchduleClick()
{
    if (NodeScheduleID.isEmpty() || NodeScheduleID == QStringLiteral("-1"))
        return;
    TDM *dm = DM();
    if (dm->ConfirmYesNo(QStringLiteral("继续操作将删除该项日程信息。\r请谨慎操作！\r是否要继续操作？")) != 6)
        return;
    const int schedule = ScheduleNumber(NodeScheduleID);
    // An id that yields no usable number ends here, before the client is asked to delete anything.
    if (schedule < 0)
        return;
    refreshDocClientPass();
    if (DocClient->DeleteSchedule(schedule) != 0) {
        dm->ShowMessage(DocClient->FailureText(QStringLiteral("删除日程")));
        return;
    }
    // Only the tree is read anew, for the sport in the sport box; the editor's lock and buttons
    // are left alone, unlike in resetEditorAfterSave.
    reloadCatalogTree(selectedSportID());
}
