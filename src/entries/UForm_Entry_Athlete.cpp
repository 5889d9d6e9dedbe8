// The chosen athlete, the athlete's events and the panel of the chosen event row.
#include "UForm_Entry.h"

#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWaitCursor.h"
#include "ListItemData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {


// Fills the entry form in two stages: a click on an athlete loads the details and events of that
// athlete, and a click on an event sets up the menu, boxes and results for that row.
// LoadAthleteEvents packs the values of each event into its list item, and ListEntryItemClick
// reads them back from there instead of asking the service again. Requests take their ids from the
// form's own fields, so a handler stores the new ids before it sends anything. The entry tree is
// reloaded from both clicks, but only when the group or event differs from the one remembered for
// it.
const char *const EventDataKeys[] = {"athleteid",     "eventid",      "groupid",       "eventtitle",  "eventtype",
                                     "resulttype",    "teamflag",     "enablenonquota", "enableprepare", "specialflag",
                                     "reserveflag",   "unitedflag",   "substituteflag", "entryflag",  "entryid",
                                     "entryno",       "isreserved",   "isnonquota",    "isteammember"};

// The keys a row refresh overwrites; "eventtitle", "enableprepare" and "unitedflag" keep theirs.
const char *const RefreshedKeys[] = {"athleteid",   "eventid",      "groupid",        "eventtype",   "resulttype",
                                     "teamflag",    "enablenonquota", "specialflag",  "reserveflag", "substituteflag",
                                     "entryflag",   "entryid",      "entryno",        "isreserved",  "isnonquota",
                                     "isteammember", "impowerflag"};

// The label may be null, for a control that has none; the control itself must exist.
void ShowRow(QLabel *label, QWidget *control, bool shown)
{
    if (label)
        label->setVisible(shown);
    control->setVisible(shown);
}

} // namespace

// A school name replaces the unit only when all three conditions hold: with UserFlag 30, an
// EntrySourceType of 21 can give the school name, while 20 gives the unit. Without a data module
// the result is an empty string.
QString TFrmEntry::treeUnitName() const
{
    const TDM *dm = DM();
    if (!dm)
        return {};
    if (EntrySourceType > 20 && dm->UserFlag == 30 && !dm->SchoolName.isEmpty())
        return dm->SchoolName;
    return dm->Unit;
}

// Does not record what it loaded. Callers set TreeGroupId or TreeEventId just before the call, and
// their test for a needless reload depends on that.
void TFrmEntry::reloadEntryTree(const QString &groupId, const QString &eventId, const QString &unit)
{
    TDM *dm = DM();
    if (!dm)
        return;
    int state = 0;
    dm->LoadEventEntryTree(treeEntryAthletes, dm->OrgID, GameId, SportId, groupId, eventId, unit, &state, TestMode);
}

// The same eight actions are enabled or disabled together in ListEntryItemClick, so an action
// added to one list belongs in the other as well.
void TFrmEntry::hideRowCommands()
{
    for (QAction *command :
         {mEntryDelete, mEntryNew, mEntryPair, mEntryTeam, mEntryReserved, mEntryNonquota, mEntrySpecial, mEntrySubstitute})
        command->setVisible(false);
    Layout_EntryDelete->hide();
}

// The decision depends on EnteredEventCount, so it has to be applied again whenever that count
// changes; LoadAthleteEvents does so after counting. Without a data module the user's flag and
// power count as 0.
void TFrmEntry::applyAthletePanelRule()
{
    const TDM *dm = DM();
    plAthleteInfo->setEnabled(AthletePanelEnabled(EntryMode, GameType, dm ? dm->UserFlag : 0, dm ? dm->UserPower : 0,
                                                  EnteredEventCount));
}

// Reads row 0 of the reply. The data module is used here without a check, so the caller must have
// made sure of it, as ListAthletesItemClick does.
void TFrmEntry::fillAthleteRows(const JsonPtr &reply)
{
    const TDM *dm = DM();
    auto text = [&](const char *key) { return dm->ReadRowText(reply, 0, QString::fromLatin1(key)); };
    // Filled without the change handlers: only the user's changes are saved.
    const QSignalBlocker b1(cmbSchoolGrade), b2(edtHeight), b3(edtWeight), b4(edtShirtNo), b5(edtBoatNo),
        b6(edtPosition), b7(chkGoalKeeper), b8(cmbLeftRight), b9(cmbHandleType);
    edtName->setText(text("name"));
    edtGender->setText(text("gender"));
    // "XX" marks an athlete whose delegation is still open, so the enrolling unit is shown in
    // place of that mark.
    edtDelegation->setText(text("unit") == QStringLiteral("XX") ? text("unitenroll") : text("unit"));
    edtBirthYear->setText(text("birthyear"));

    // A field that is not needed is emptied as well as hidden, so a value of the previous athlete
    // cannot linger in it. For a combo box, index -1 means no choice.
    auto comboRow = [&](QLabel *label, QComboBox *combo, int need, const char *key) {
        ShowRow(label, combo, need != 0);
        combo->setCurrentIndex(need != 0 ? TDM::IndexOfComboText(combo, text(key)) : -1);
    };
    auto editRow = [&](QLabel *label, QLineEdit *edit, int need, const char *key) {
        ShowRow(label, edit, need != 0);
        if (need != 0)
            edit->setText(text(key));
        else
            edit->clear();
    };
    comboRow(lbSchoolGrade, cmbSchoolGrade, NeedSchoolGrade, "schoolgrade");
    // Height and weight appear together: NeedWeight decides for both rows.
    editRow(lbHeight, edtHeight, NeedWeight, "height");
    editRow(lbWeight, edtWeight, NeedWeight, "weight");
    editRow(lbShirtNo, edtShirtNo, NeedShirtNo, "shirtno");
    editRow(lbBoatNo, edtBoatNo, NeedBoatNo, "boatno");
    editRow(lbPosition, edtPosition, NeedPosition, "position");
    chkGoalKeeper->setVisible(NeedGoalKeeper != 0);
    if (NeedGoalKeeper != 0)
        chkGoalKeeper->setChecked(text("isgoalkeeper") != QStringLiteral("0"));
    comboRow(lbLeftRight, cmbLeftRight, NeedLeftRight, "leftright");
    comboRow(lbHandleType, cmbHandleType, NeedHandleType, "handletype");
}

void TFrmEntry::ListAthletesItemClick(QListWidgetItem *item)
{
    TDM *dm = DM();
    if (!item || !dm)
        return;
    // The athlete chosen replaces the details shown: a value the service did not take goes only when
    // the user lets it go.
    const ShownEntries::Filling fill = Entries.Fill(plAthleteInfo);
    if (!fill)
        return;
    // Everything that belonged to the previous athlete is hidden or reset before the request, so a
    // failed reply cannot leave an old photo, card button or edit mark beside the new name.
    Layout_Entry->hide();
    Layout_Result->hide();
    resetBigImage();
    imgShowSchoolCard->clear();
    plEntryPhoto->hide();
    btnQuerySchoolCard->hide();
    btnUploadSchoolCard->hide();
    btnZoomSchoolCard->hide();
    imgShowSchoolCard->hide();
    DetailEditStarted = false;
    DetailEditChanged = false;
    CertificatePhotoType = -1;

    // Stored before the request, because CallContext() is passed no athlete and can only find one
    // in the form.
    AthleteId = ItemValue(item, QStringLiteral("athleteid"));
    AthleteName = ItemValue(item, QStringLiteral("name"));
    {
        const EntryWaitCursor wait(ListAthletes);
        const JsonPtr reply = SendEntryRequest(EntryAthleteInfoRequest(CallContext()));
        if (reply) {
            DelegationId = dm->ReadRowText(reply, 0, QStringLiteral("delegationid"));
            AthleteGroupId = dm->ReadRowText(reply, 0, QStringLiteral("groupid"));
            fillAthleteRows(reply);

            if (dm->ReadRowInt(reply, 0, QStringLiteral("needschoolcertificate")) != 0) {
                btnQuerySchoolCard->show();
                btnUploadSchoolCard->show();
                CertificatePhotoType = dm->ReadRowInt(reply, 0, QStringLiteral("phototype"));
                imgShowSchoolCard->hide();
            }
            // The fee line needs both a positive FeeFlag and a positive required fee. Otherwise it
            // is cleared, since the text of the previous athlete would stay.
            if (FeeFlag > 0 && dm->ReadRowFloat(reply, 0, QStringLiteral("feerequired")) > 0)
                lbFeeStatus->setText(QStringLiteral("应缴报名费：") +
                                     dm->ReadRowText(reply, 0, QStringLiteral("feerequired")) +
                                     QStringLiteral("元，已缴报名费：") +
                                     dm->ReadRowText(reply, 0, QStringLiteral("feepaid")) + QStringLiteral("元"));
            else
                lbFeeStatus->clear();

            // Never the previous athlete's delegations, also when the reply brings none.
            {
                // Refilling the combo box would otherwise report index changes as if the user had
                // picked a delegation.
                const QSignalBlocker blocker(cmbDelegation);
                cmbDelegation->clear();
                DelegationIds.clear();
                if (DelegationId == QStringLiteral("XX")) {
                    QString message;
                    const JsonPtr delegations = dm->GetRowArray(reply, 0, QStringLiteral("delegations"), message);
                    const int n = delegations && delegations->is_array() ? int(delegations->size()) : 0;
                    // Names and ids are added in step, so the row chosen in cmbDelegation is also
                    // the index into DelegationIds. Adding to or sorting only one of them would
                    // assign the wrong delegation.
                    for (int i = 0; i < n; ++i) {
                        cmbDelegation->addItem(TDM::ReadArrayText(delegations, i, QStringLiteral("delegationname")));
                        DelegationIds << TDM::ReadArrayText(delegations, i, QStringLiteral("delegationid"));
                    }
                    // Qt selects the first item added to an empty combo box; -1 takes that back,
                    // so the user has to choose.
                    cmbDelegation->setCurrentIndex(-1);
                }
            }
            Layout_Delegation->setVisible(DelegationId == QStringLiteral("XX"));

            Layout_AthleteInfo_Result->show();
            Layout_AthleteInfo->show();
            btnSave_Athlete->show();
            btnSave_Athlete->setEnabled(false);
            // This uses the count held before the new events are read; LoadAthleteEvents below
            // counts again and sets the panel anew.
            applyAthletePanelRule();

            // For these users the tree follows the athlete's group. If TreeGroupId is already "5"
            // and the next athlete is also in group "5", the tree stays as it is and no request is
            // made.
            if ((dm->UserFlag == 20 || dm->UserFlag == 24 || dm->UserFlag == 30) && !AthleteGroupId.isEmpty() &&
                AthleteGroupId != TreeGroupId) {
                TreeGroupId = AthleteGroupId;
                reloadEntryTree(AthleteGroupId, QString(), treeUnitName());
            }
            LoadAthleteEvents(GameId, SportId, AthleteId);
        } else {
            // Without a reply, the events and ids of the previous athlete are dropped, so that
            // nothing can be entered under the new name with old data.
            ShownEntryRow.clear();
            ListEntry->clear();
            DelegationId.clear();
            AthleteGroupId.clear();
            Layout_AthleteInfo->hide();
            btnSave_Athlete->hide();
            dm->ShowMessage(dm->GetLastMessage());
        }
    }
    // No event is chosen yet on either path, so the row commands stay hidden until
    // ListEntryItemClick decides which ones apply.
    hideRowCommands();
    DetailComboEntered = false;
}

// Works as a toggle: a first double click adds the name to the message, a second one on the same
// athlete takes it out. The line is then built anew from the whole list.
void TFrmEntry::ListAthletesDblClick()
{
    QListWidgetItem *item = ListAthletes->currentItem();
    if (!item)
        return;
    const QString name = MarkFreeName(ItemValue(item, QStringLiteral("name")));
    const int at = MessageAthleteNames.indexOf(name);
    if (at >= 0)
        MessageAthleteNames.removeAt(at);
    else
        MessageAthleteNames << name;
    BuildEntryMessage();
}

void TFrmEntry::BuildEntryMessage()
{
    edtMsg->setText(EntryMessageLine(MessageAthleteNames, SportName, MessageEventTitle, NeedResult));
}

void TFrmEntry::LoadAthleteEvents(int gameId, const QString &sportId, const QString &athleteId)
{
    TDM *dm = DM();
    if (!dm)
        return;
    // Reset before the checks below, so an early return leaves 0 and not the count of the previous
    // athlete.
    EnteredEventCount = 0;
    if (gameId == 0) {
        dm->ShowMessage(QStringLiteral("赛事信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    if (athleteId.isEmpty()) {
        dm->ShowMessage(QStringLiteral("运动员信息不明确，不能查询！\r\r请从有效的功能入口进入！"));
        return;
    }
    Layout_Result->hide();
    Layout_Entry->hide();
    Layout_EntryDelete->hide();
    // The arguments override the form's own game, sport and athlete in this local context only.
    EntryCallContext ctx = CallContext();
    ctx.gameId = gameId;
    ctx.sportId = sportId;
    ctx.athleteId = athleteId;
    const JsonPtr reply = SendEntryRequest(EntryAthleteEventsRequest(ctx));
    // The athlete's events read anew: no event's entry is shown until one is chosen.
    ShownEntryRow.clear();
    // Painting is held back while the rows are added. Each path from here on must reach the call
    // that turns it on again, or the list stays frozen.
    ListEntry->setUpdatesEnabled(false);
    ListEntry->clear();
    if (reply) {
        QString message;
        const JsonPtr rows = dm->GetDataRows(reply, message);
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        // The flag is taken from the first row alone and copied to every item below, which is why
        // it is missing from EventDataKeys.
        const QString impower = n > 0 ? TDM::ReadArrayText(rows, 0, QStringLiteral("impowerflag")) : QString();
        for (int i = 0; i < n; ++i) {
            // Passing ListEntry as the parent appends the item to the list, which then owns it.
            auto *item = new QListWidgetItem(TDM::ReadArrayText(rows, i, QStringLiteral("eventtitle")), ListEntry);
            item->setData(ListDetailRole, TDM::ReadArrayText(rows, i, QStringLiteral("statustitle")));
            Json data = Json::object();
            for (const char *key : EventDataKeys)
                data[key] = JsonStr(TDM::ReadArrayText(rows, i, QString::fromLatin1(key)));
            data["impowerflag"] = JsonStr(impower);
            SetItemJson(item, data);
            // Only the exact text "1" counts as entered. Three rows with "1", "0" and "1" give a
            // count of 2, and showEntryCounts then reports 3 events with 2 entered.
            if (TDM::ReadArrayText(rows, i, QStringLiteral("entryflag")) == QStringLiteral("1"))
                ++EnteredEventCount;
        }
        showEntryCounts();
        applyAthletePanelRule();
    } else {
        lbEntryCounts->clear();
        plAthleteInfo->setEnabled(false);
    }
    ListEntry->setUpdatesEnabled(true);
    plBigImage->hide();
}

void TFrmEntry::showEntryCounts()
{
    lbEntryCounts->setText(AthleteName + QStringLiteral(" 共有：") + QString::number(ListEntry->count()) +
                           QStringLiteral(" 项") + QStringLiteral("/已报：") + QString::number(EnteredEventCount) +
                           QStringLiteral(" 项"));
}

// Refreshes one row without reading the list again. The request is built from the form's current
// ids and not from the item, so the item passed must be the row those ids stand for.
void TFrmEntry::ShowEntryEventInfo(QListWidgetItem *item)
{
    TDM *dm = DM();
    if (!item || !dm)
        return;
    const JsonPtr reply = dm->CallInterfaceAnonGet(QStringLiteral("APP_Get_Entry_EventInfo"),
                                                   EntryEventInfoPath(CallContext()));
    if (reply) {
        item->setText(dm->ReadRowText(reply, 0, QStringLiteral("eventtitle")));
        item->setData(ListDetailRole, dm->ReadRowText(reply, 0, QStringLiteral("statustitle")));
        // Starts from the data already in the item, so keys that the refresh does not write
        // survive. If the item holds no JSON object, an empty one takes its place, because keys
        // can only be set on an object.
        Json data = ItemJson(item);
        if (!data.is_object())
            data = Json::object();
        for (const char *key : RefreshedKeys)
            data[key] = JsonStr(dm->ReadRowText(reply, 0, QString::fromLatin1(key)));
        SetItemJson(item, data);
        plAthleteInfo->setEnabled(EnteredEventCount >= 1);
    } else {
        lbEntryCounts->clear();
        plAthleteInfo->setEnabled(false);
    }
    resetBigImage();
}

// Fills up to five result rows for the chosen event. The panel is shown here only for a positive
// entryState; for 0 the rows are filled but stay hidden, and ListEntryItemClick decides whether to
// show them.
void TFrmEntry::showEntryResults(int entryState)
{
    // All five rows are hidden first, as an event with fewer results would otherwise keep rows of
    // the one before.
    for (int i = 0; i < 5; ++i) {
        lbResult[size_t(i)]->hide();
        edtResult[size_t(i)]->hide();
        ResultEdited[size_t(i)] = false;
    }
    Layout_Result->hide();
    if (!(ResultType > 0 || EventType == 1 || NeedResult > 0 || NeedRank > 0))
        return;
    TDM *dm = DM();
    if (!dm)
        return;
    // Marks the fields as being filled by the program. It is set after the last early return, so
    // it is always lowered again below.
    ResultLoading.fill(true);
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Get_Entry_Athlete_Result"), AthleteResultPath(CallContext(), EntryGameIdText));
    if (reply) {
        // A reply without rows counts as none, so the typed results are never left unsaved.
        QString message;
        const JsonPtr rows = dm->GetDataRows(reply, message);
        const int n = rows && rows->is_array() ? int(rows->size()) : 0;
        // The label, edit and id arrays are used with five slots, so further rows of the reply are
        // not read.
        for (int i = 0; i < n && i < 5; ++i) {
            const auto at = size_t(i);
            lbResult[at]->setText(TDM::ReadArrayText(rows, i, QStringLiteral("resulttitle")));
            edtResult[at]->setPlaceholderText(TDM::ReadArrayText(rows, i, QStringLiteral("resultformat")));
            {
                const QSignalBlocker blocker(edtResult[at]);
                edtResult[at]->setText(TDM::ReadArrayText(rows, i, QStringLiteral("result")));
            }
            lbResult[at]->show();
            edtResult[at]->show();
            ResultTypes[at] = EntryInt(TDM::ReadArrayText(rows, i, QStringLiteral("resulttype")), 0);
            ResultEventIds[at] = TDM::ReadArrayText(rows, i, QStringLiteral("eventid"));
            ResultEntryIds[at] = TDM::ReadArrayText(rows, i, QStringLiteral("entryid"));
            ResultIds[at] = TDM::ReadArrayText(rows, i, QStringLiteral("resultid"));
        }
        // The height follows the number of rows: three results give 20 + 25 * 3 = 95.
        Layout_Result->setFixedHeight(20 + 25 * n);
    }
    ResultLoading.fill(false);
    if (entryState > 0) {
        Layout_Result->show();
        Layout_Result->setEnabled(EntryMode != 0);
        Layout_Entry->hide();
    }
}

void TFrmEntry::ListEntryItemClick(QListWidgetItem *item)
{
    TDM *dm = DM();
    if (!item || !dm)
        return;
    Layout_Entry->hide();
    Layout_Result->hide();
    Layout_EntryDelete->hide();
    plBigImage->hide();

    auto value = [item](const char *key) { return ItemValue(item, QString::fromLatin1(key)); };
    // These fields are set before showEntryResults runs, because its request is built from them.
    EntryItemIndex = ListEntry->row(item);
    ShownEntryRow = QString::number(EntryItemIndex);
    EntryGameIdText = QString::number(GameId);
    EntrySportId = SportId;
    EventId = value("eventid");
    GroupId = value("groupid");
    MessageEventTitle = value("eventtitle");
    EntryId = EntryInt(value("entryid"), -1);
    EntryNo = EntryInt(value("entryno"), -1);
    ResultType = EntryInt(value("resulttype"), 19);
    EventType = EntryInt(value("eventtype"), 9);
    ResultEdited.fill(false);

    EntryRowFacts row;
    row.entryFlag = value("entryflag");
    row.teamFlag = value("teamflag");
    row.reserveFlag = value("reserveflag");
    row.enableNonQuota = value("enablenonquota");
    row.enablePrepare = value("enableprepare");
    row.specialFlag = value("specialflag");
    row.substituteFlag = value("substituteflag");
    row.unitedFlag = value("unitedflag");
    row.eventType = EventType;
    row.impower = EntryInt(value("impowerflag"), 0);
    const int entryState = EntryInt(row.entryFlag, 0);

    // Table A.
    const QHash<QString, bool> visible = RowMenuVisibility(row, EntryMode, dm->UserPower, EnableNationalRank);
    // Keys for which MenuItem finds no action are passed over. The delete panel is a widget and is
    // set separately; a missing key there reads as false and hides it.
    for (auto it = visible.cbegin(); it != visible.cend(); ++it) {
        if (QAction *command = MenuItem(it.key()))
            command->setVisible(it.value());
    }
    Layout_EntryDelete->setVisible(visible.value(QStringLiteral("Layout_EntryDelete")));

    // Table B.
    const EntryPanelState panel = EntryPanelFor(row, EnableNationalRank);
    // The pair fields change only when the table gives an answer. Without one they keep the
    // visibility they had.
    if (panel.pairShown) {
        lbPairName->setVisible(*panel.pairShown);
        edtPairName->setVisible(*panel.pairShown);
    }
    edtPairName->setEnabled(panel.pairEnabled);
    chkReserved->setEnabled(panel.reserved);
    chkNonQuota->setEnabled(panel.nonQuota);
    chkSpecial->setEnabled(panel.special);
    chkSubstitute->setEnabled(panel.substitute);
    chkTeam->setEnabled(panel.team);
    chkNationalRank->setEnabled(panel.nationalRank);
    chkUnited->setEnabled(panel.united);

    // Rule C.
    const bool enabled = RowCommandsEnabled(dm->UserPower, dm->ServerYear, EnrollYear, EntryMode, row.impower);
    for (QAction *command :
         {mEntryDelete, mEntryNew, mEntryPair, mEntryTeam, mEntryReserved, mEntryNonquota, mEntrySpecial, mEntrySubstitute})
        command->setEnabled(enabled);

    // Has to come before Rule E, since it starts by hiding Layout_Result and would undo what that
    // rule shows.
    showEntryResults(entryState);

    // Rule E.
    if (entryState == 0 && EntryMode != 0) {
        EntryId = -1;
        ClearEntryFlags();
        if (ResultType > 0 || NeedResult > 0 || NeedRank > 0) {
            Layout_Result->show();
            Layout_Result->setEnabled(true);
        }
        Layout_Entry->show();
        Layout_Entry->setEnabled(true);
        btnSaveEntry->setEnabled(true);
    }

    // Rule F.
    if (dm->UserFlag == 22 || dm->UserFlag == 27) {
        if (EventId != TreeEventId) {
            TreeEventId = EventId;
            reloadEntryTree(GroupId, EventId, QString());
        }
    } else if (dm->UserFlag == 20 || dm->UserFlag == 24 || dm->UserFlag == 30) {
        if (GroupId != TreeGroupId) {
            TreeGroupId = GroupId;
            reloadEntryTree(GroupId, QString(), treeUnitName());
        }
    }
}

// The double-click handler receives no position, so the last one is kept here to open the menu at
// the mouse. It is passed on as a point in the list's viewport.
void TFrmEntry::ListEntryMouseMove(const QPoint &position)
{
    EntryMouseX = position.x();
    EntryMouseY = position.y();
}

void TFrmEntry::ListEntryDblClick()
{
    QListWidgetItem *item = ListEntry->currentItem();
    if (!item)
        return;
    // While the message panel is open, a double click puts the event into the message instead of
    // opening the menu. isHidden() asks about the panel's own state, not whether its parents are
    // on screen.
    if (!plEntry_Msg->isHidden()) {
        MessageEventTitle = ItemValue(item, QStringLiteral("eventtitle"));
        BuildEntryMessage();
        return;
    }
    popUpAt(pmEntry, ListEntry->viewport(), QPoint(EntryMouseX, EntryMouseY));
}

void TFrmEntry::ListPairingItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    // Replaces the entry id set by the event list, and does so before the menu opens, so that its
    // commands find the id of the pairing row clicked.
    EntryId = EntryInt(ItemValue(item, QStringLiteral("entryid")), -1);
    popUpAt(pmPairingDo, ListPairing->viewport(), QPoint(PairingMouseX, PairingMouseY));
}

// Empty as long as no athlete has been chosen, so a caller can tell that there is no record to
// name.
QString TFrmEntry::ShownRecord() const
{
    return AthleteName.isEmpty() ? QString() : AthleteName + QStringLiteral("的报名");
}
