// Entering the chosen athlete into the chosen event: the one-click kinds, joining a pair or
// group entry, the entry panel's save, cancelling, and the composed entry message.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWaitCursor.h"
#include "Interface_Function.h"
#include "ListItemData.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shared by the one-click commands, the save, the delete and the reserve form of pairing.
const QString NoGame = QStringLiteral("赛事信息不明确，报名！");
const QString NoDelegation = QStringLiteral("请先选择报名队伍！");

bool NoDelegationChosen(const QString &delegationId)
{
    // "XX" counts as no choice, just like an empty id.
    return delegationId.isEmpty() || delegationId == QStringLiteral("XX");
}

} // namespace

// Wires the entry commands and then calls the connect methods for details, certificate, lists and
// staff, so one call covers them too. The widgets and actions must exist by then, and a second
// call would connect the handlers twice.
void TFrmEntry::connectEntryWriters()
{
    // Owned by Layout_PairingList as its Qt parent, which must already have a layout. It stays
    // hidden until LoadPairingList finds no rows.
    btnPairingCancel = new QPushButton(QStringLiteral("取消操作"), Layout_PairingList);
    btnPairingCancel->setObjectName(QStringLiteral("btnPairingCancel"));
    // In a dialog, Return in another field could otherwise press this button.
    btnPairingCancel->setAutoDefault(false);
    btnPairingCancel->hide();
    Layout_PairingList->layout()->addWidget(btnPairingCancel);

    // The handlers take no argument, so the checked flag that triggered carries is dropped when
    // they are called.
    const std::pair<QAction *, void (TFrmEntry::*)()> commands[] = {
        {mEntryNew, &TFrmEntry::mEntryNewClick},
        {mEntryTeam, &TFrmEntry::mEntryTeamClick},
        {mEntryNonquota, &TFrmEntry::mEntryNonquotaClick},
        {mEntrySpecial, &TFrmEntry::mEntrySpecialClick},
        {mEntrySubstitute, &TFrmEntry::mEntrySubstituteClick},
        {mEntryNationalRank, &TFrmEntry::mEntryNationalRankClick},
        {mEntryPair, &TFrmEntry::mEntryPairClick},
        {mEntryReserved, &TFrmEntry::mEntryReservedClick},
        {mEntryDelete, &TFrmEntry::mEntryDeleteClick},
        {mPairingEntry, &TFrmEntry::mPairingEntryClick},
        {mPairingReserve, &TFrmEntry::mPairingReserveClick},
        {mEntryCancel, &TFrmEntry::mEntryCancelClick}};
    for (const auto &[action, handler] : commands)
        connect(action, &QAction::triggered, this, handler);
    connect(btnPairingCancel, &QPushButton::clicked, this, &TFrmEntry::mEntryCancelClick);
    connect(btnSaveEntry, &QPushButton::clicked, this, &TFrmEntry::btnSaveEntryClick);
    connect(btnDeleteEntry, &QPushButton::clicked, this, &TFrmEntry::btnDeleteEntryClick);
    connect(btnSendMsg, &QPushButton::clicked, this, &TFrmEntry::btnSendMsgClick);
    connect(cmbDelegation, &QComboBox::currentIndexChanged, this, &TFrmEntry::cmbDelegationChange);

    connectDetailHandlers();
    connectCertificateHandlers();
    connectListHandlers();
    connectStaffHandlers();
}

// ==== kind and join commands ====================================================================

void TFrmEntry::mEntryNewClick() { runEntryCommand(int(EntryCommand::New)); }
void TFrmEntry::mEntryTeamClick() { runEntryCommand(int(EntryCommand::Team)); }
void TFrmEntry::mEntryNonquotaClick() { runEntryCommand(int(EntryCommand::NonQuota)); }
void TFrmEntry::mEntrySpecialClick() { runEntryCommand(int(EntryCommand::Special)); }
void TFrmEntry::mEntrySubstituteClick() { runEntryCommand(int(EntryCommand::Substitute)); }
void TFrmEntry::mEntryNationalRankClick() { runEntryCommand(int(EntryCommand::NationalRank)); }
void TFrmEntry::mPairingEntryClick() { runEntryCommand(int(EntryCommand::PairingEntry)); }
void TFrmEntry::mPairingReserveClick() { runEntryCommand(int(EntryCommand::PairingReserve)); }

// Common path of the one-click kinds and the two pairing commands: check game and delegation, send
// the write, take the entry's ids from the reply, then refresh. A refusal at any of these steps
// leaves EntryId and EntryNo as they were.
void TFrmEntry::runEntryCommand(int which)
{
    TDM *dm = DM();
    if (!dm)
        return;
    const auto command = EntryCommand(which);
    const bool joins = command == EntryCommand::PairingEntry || command == EntryCommand::PairingReserve;
    // LoadPairingList disables three lists while the pairing panel is open. A refused pairing
    // command must therefore close the panel as well, or the lists would stay disabled until the
    // user cancels.
    auto refuse = [&](const QString &message) {
        dm->ShowMessage(message);
        if (joins)
            closePairingPanel();
    };
    if (GameId == 0)
        return refuse(NoGame);
    if (NoDelegationChosen(DelegationId))
        return refuse(NoDelegation);

    JsonPtr reply;
    {
        const EntryWaitCursor wait(ListEntry);
        reply = SendEntryWrite(EntryCommandRequest(CallContext(), command));
    }
    if (!reply)
        return refuse(dm->FailureText(QStringLiteral("报名操作")));
    // Taken before the refresh, which works on the new entry. An EntryId of -1 stands for no
    // entry: edtResultValidate sends nothing while it is set.
    EntryId = EntryInt(dm->ReadRowText(reply, 0, QStringLiteral("entryid")), -1);
    EntryNo = EntryInt(dm->ReadRowText(reply, 0, QStringLiteral("entryno")), -1);
    refreshEntry(true, joins);
}

// Common tail of a successful write. Saves and commands step the count; a sent message passes
// false and leaves both the count and the athlete panel's enabled state alone.
void TFrmEntry::refreshEntry(bool countStep, bool closePairing)
{
    if (countStep) {
        ++EnteredEventCount;
        // The details open with the first entry: a count going from 0 to 1 enables the panel, and
        // holdDetails treats its details as open only while it is enabled.
        plAthleteInfo->setEnabled(EnteredEventCount >= 1);
        // The count the label shows is the athlete's as it stands now.
        showEntryCounts();
    }
    // QListWidget::item gives null for a row out of range, for instance when no row is chosen.
    if (QListWidgetItem *item = ListEntry->item(EntryItemIndex))
        ShowEntryEventInfo(item);
    if (closePairing)
        closePairingPanel();
    // Both tree ids are reset before the row click is replayed, so ListEntryItemClick does not
    // meet the ones from before the write.
    TreeGroupId = QStringLiteral("XX");
    TreeEventId = QStringLiteral("XX");
    ListEntryItemClick(ListEntry->item(EntryItemIndex));
    Entries.HighlightShown();
}

// ==== pairing panel =============================================================================

void TFrmEntry::mEntryPairClick() { openPairing(false); }
void TFrmEntry::mEntryReservedClick() { openPairing(true); }

// Both pairing kinds load the same list and differ only in the menu action left enabled. Nothing
// is hidden or loaded until game and delegation are known.
void TFrmEntry::openPairing(bool reserve)
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (GameId == 0) {
        dm->ShowMessage(reserve ? NoGame : QStringLiteral("赛事信息不明确，无法报名！"));
        return;
    }
    if (NoDelegationChosen(DelegationId)) {
        dm->ShowMessage(NoDelegation);
        return;
    }
    Layout_Entry->hide();
    Layout_Result->hide();
    LoadPairingList(GameId, EntrySportId, DelegationId, AthleteId, EventId);
    // Exactly one of the two actions is enabled, so a list opened for reserves cannot be used for
    // a normal pairing, nor the other way round.
    mPairingEntry->setEnabled(!reserve);
    mPairingReserve->setEnabled(reserve);
}

void TFrmEntry::LoadPairingList(int gameId, const QString &sportId, const QString &delegationId,
                                const QString &athleteId, const QString &eventId)
{
    TDM *dm = DM();
    if (!dm)
        return;
    // The entered-event count stays: it keeps an entered athlete's details open.
    if (gameId == 0) {
        dm->ShowMessage(QStringLiteral("赛事信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    // Only game and athlete are required here; sport, delegation and event go into the request as
    // they are.
    if (athleteId.isEmpty()) {
        dm->ShowMessage(QStringLiteral("运动员信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    JsonPtr reply;
    {
        const EntryWaitCursor wait(ListEntry);
        reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Entry_Pairing"),
                                     EntryPairingPath(CallContext(), gameId, sportId, delegationId, athleteId, eventId));
    }
    // Cleared whether or not the call succeeded, so rows of an earlier athlete or event never stay
    // behind.
    ListPairing->clear();
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        Layout_PairingList->hide();
        return;
    }
    QString message;
    const JsonPtr rows = dm->GetDataRows(reply, message);
    // A missing or non-array result counts as no rows, which shows the empty panel with its cancel
    // button.
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < n; ++i) {
        const QString athletes = TDM::ReadArrayText(rows, i, QStringLiteral("athletes"));
        const QString entryName = TDM::ReadArrayText(rows, i, QStringLiteral("entryname"));
        // Passing the list as parent appends the item and gives the list ownership.
        auto *item = new QListWidgetItem(athletes, ListPairing);
        item->setData(ListDetailRole, entryName);
        // The row carries its entry id and names along, as the visible text holds only the
        // athletes.
        SetItemJson(item, Json::object({{"entryid", JsonStr(TDM::ReadArrayText(rows, i, QStringLiteral("entryid")))},
                                        {"entryname", JsonStr(entryName)},
                                        {"athletes", JsonStr(athletes)}}));
    }
    // The menu acts on a row, so an empty list needs this button as the way out.
    btnPairingCancel->setVisible(n == 0);
    Layout_PairingList->show();
    // With the lists disabled, the user cannot pick another sport, athlete or event while the
    // pairing is open. The failed paths return before this point, so they need no enabling; after
    // it, closePairingPanel has to run.
    for (QWidget *list : {static_cast<QWidget *>(ListSports), static_cast<QWidget *>(ListAthletes),
                          static_cast<QWidget *>(ListEntry)})
        list->setEnabled(false);
}

// Undoes what LoadPairingList did to the lists and the button. It enables them whatever their
// state, so calling it with the panel already closed changes nothing there.
void TFrmEntry::closePairingPanel()
{
    Layout_PairingList->hide();
    btnPairingCancel->hide();
    ListSports->setEnabled(true);
    ListAthletes->setEnabled(true);
    ListEntry->setEnabled(true);
}

void TFrmEntry::mEntryCancelClick()
{
    closePairingPanel();
}

void TFrmEntry::ListPairingMouseMove(const QPointF &position)
{
    // The cast drops the fraction: 12.7 becomes 12.
    PairingMouseX = int(position.x());
    PairingMouseY = int(position.y());
}

void TFrmEntry::cmbDelegationChange()
{
    const int index = cmbDelegation->currentIndex();
    // The index is -1 when the box is emptied or has no selection; the delegation chosen before is
    // then kept.
    if (index < 0)
        return;
    // A position without an id gives an empty one, which NoDelegationChosen then refuses.
    DelegationId = DelegationIds.value(index);
}

// ==== save and cancel ===========================================================================

void TFrmEntry::btnSaveEntryClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (GameId == 0) {
        dm->ShowMessage(NoGame);
        return;
    }
    if (NoDelegationChosen(DelegationId)) {
        dm->ShowMessage(NoDelegation);
        return;
    }
    EntrySaveInput input;
    input.pairName = TrimText(edtPairName->text());
    // isHidden tells whether the edit itself was hidden, not whether a parent is. With two edits
    // shown and the rest hidden, two results go out, each paired with the id at the same index; a
    // shown but empty edit is sent as empty text.
    for (size_t i = 0; i < edtResult.size(); ++i)
        if (!edtResult[i]->isHidden())
            input.results.append({ResultIds[i], TrimText(edtResult[i]->text())});
    input.reserved = chkReserved->isChecked();
    input.team = chkTeam->isChecked();
    input.nonQuota = chkNonQuota->isChecked();
    input.special = chkSpecial->isChecked();
    input.substitute = chkSubstitute->isChecked();
    input.nationalRank = chkNationalRank->isChecked();
    input.united = chkUnited->isChecked();

    JsonPtr reply;
    {
        const EntryWaitCursor wait(btnSaveEntry);
        const WriteSubject subject(AthleteName + QStringLiteral("的报名"));
        reply = SendEntryWrite(EntrySaveRequest(CallContext(), input));
    }
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存报名")));
        return;
    }
    // As in runEntryCommand, the ids must be in place before refreshEntry runs.
    EntryId = EntryInt(dm->ReadRowText(reply, 0, QStringLiteral("entryid")), -1);
    EntryNo = EntryInt(dm->ReadRowText(reply, 0, QStringLiteral("entryno")), -1);
    // The fee line needs both a positive flag and a positive amount. The test is numeric, but the
    // label repeats the service's own text: "50" required and "20" paid read as 50元 and 20元.
    // Otherwise the line is cleared, so a previous entry's fee does not linger.
    if (dm->ReadRowInt(reply, 0, QStringLiteral("feeflag")) > 0 &&
        dm->ReadRowFloat(reply, 0, QStringLiteral("feerequired")) > 0.0)
        lbFeeStatus->setText(QStringLiteral("应缴报名费：") + dm->ReadRowText(reply, 0, QStringLiteral("feerequired")) +
                             QStringLiteral("元，已缴报名费：") + dm->ReadRowText(reply, 0, QStringLiteral("feepaid")) +
                             QStringLiteral("元"));
    else
        lbFeeStatus->clear();
    refreshEntry(true);
    Layout_Delegation->hide();
}

// Deletes without asking; the question belongs to btnDeleteEntryClick, while the menu action comes
// straight here.
void TFrmEntry::mEntryDeleteClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (GameId == 0) {
        dm->ShowMessage(NoGame);
        return;
    }
    JsonPtr reply;
    {
        const EntryWaitCursor wait(ListEntry);
        const WriteSubject subject(QStringLiteral("删除") + AthleteName + QStringLiteral("的报名"));
        reply = SendEntryWrite(EntryDeleteRequest(CallContext()));
    }
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除报名")));
        return;
    }
    // Counted down only after the service accepted the delete. The athlete's row is then replayed
    // instead of calling refreshEntry, which would build on an entry that is gone.
    --EnteredEventCount;
    ListAthletesItemClick(ListAthletes->currentItem());
    reloadTreeAfterDelete();
}

void TFrmEntry::reloadTreeAfterDelete()
{
    const TDM *dm = DM();
    if (!dm)
        return;
    // The user flag decides how the tree is reloaded. Flags 22 and 27 reload by group and event;
    // 20, 24 and 30 reload by group and unit name with no event, so flag 24 sets TreeGroupId and
    // leaves TreeEventId alone. Other flags reload nothing.
    if (dm->UserFlag == 22 || dm->UserFlag == 27) {
        TreeEventId = EventId;
        reloadEntryTree(GroupId, EventId, QString());
    } else if (dm->UserFlag == 20 || dm->UserFlag == 24 || dm->UserFlag == 30) {
        TreeGroupId = GroupId;
        reloadEntryTree(GroupId, QString(), treeUnitName());
    }
}

void TFrmEntry::btnDeleteEntryClick()
{
    TDM *dm = DM();
    // Only the answer 6 goes on to the delete; any other leaves the entry untouched.
    if (dm && dm->ConfirmYesNo(QStringLiteral("继续操作将取消该报项，请谨慎操作！\r\r是否继续取消？")) == 6)
        mEntryDeleteClick();
}

// ==== message entry =============================================================================

void TFrmEntry::btnSendMsgClick()
{
    TDM *dm = DM();
    if (!dm)
        return;
    {
        const EntryWaitCursor wait(btnSendMsg);
        dm->ParseMessageText(TrimText(edtMsg->text()));
    }
    // ParseMessageText's outcome is read from the last code, so no other service call may come
    // between the two. On failure the typed message stays in the edit for another try.
    if (dm->GetLastCode() != 0) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("发送消息")));
        return;
    }
    MessageAthleteNames.clear();
    edtMsg->clear();
    MessageEventTitle.clear();
    // False, because a message does not step the entered-event count here; the event row and the
    // list are still refreshed.
    refreshEntry(false);
}
