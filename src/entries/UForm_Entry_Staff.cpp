// Team and delegation staff entered and cancelled with their photos, and judges recommended
// or assigned to duties.
#include "UForm_Entry.h"

#include "CaptionText.h"
#include "DataModule.h"
#include "EntryRequests.h"
#include "EntryRules.h"
#include "EntryWaitCursor.h"
#include "EntryWidgets.h"
#include "ListItemData.h"
#include "PageRun.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolButton>

namespace {

const QString NoGameToQuery = QStringLiteral("赛事信息不明确，不能查询！\r\r请从有效的功能入口进入！");

// The nine detail edits of a staff member or judge, filled from the first row of the last reply.
void ShowPerson(const TDM &dm, const JsonPtr &reply, std::initializer_list<QLineEdit *> edits)
{
    // The keys follow the order in which both callers list their edits: the third edit gets unit,
    // the ninth postcode. The index is not checked, so a caller may pass fewer than nine edits but
    // not more, and a new field needs a key here and an edit at the same place in both lists.
    const char *const keys[] = {"name", "gender",    "unit",    "birthday", "idcard",
                                "duty", "telephone", "address", "postcode"};
    size_t i = 0;
    for (QLineEdit *edit : edits)
        edit->setText(dm.ReadRowText(reply, 0, QString::fromLatin1(keys[i++])));
}

// An id that is blank after trimming, or XX, for which ListStaffsItemClick offers a choice of
// teams, counts as no team. Adding and deleting a staff entry both stop on it, because their
// requests carry the delegation id.
bool NoTeam(const QString &delegationId)
{
    const QString team = TrimText(delegationId);
    return team.isEmpty() || team == QStringLiteral("XX");
}

// A kind the page or the service refused goes back to what the person is entered as.
void RevertChoice(QComboBox *combo)
{
    if (auto *popup = dynamic_cast<EntryPopupCombo *>(combo))
        popup->RevertChoice();
}

// A person no longer entered shows no kind of entry.
void ClearChoice(QComboBox *combo)
{
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(-1);
}

} // namespace

// Should run once per form: on a second call Qt would connect the same signals again, and each
// click would be handled twice.
void TFrmEntry::connectStaffHandlers()
{
    if (QAction *action = MenuItem(QStringLiteral("mStaffEntryGo")))
        connect(action, &QAction::triggered, this, &TFrmEntry::mStaffEntryGoClick);
    if (QAction *action = MenuItem(QStringLiteral("mDelegationEntryGo")))
        connect(action, &QAction::triggered, this, &TFrmEntry::mDelegationEntryGoClick);
    connect(ListStaffs, &QListWidget::itemClicked, this, &TFrmEntry::ListStaffsItemClick);
    connect(ListJudges, &QListWidget::itemClicked, this, &TFrmEntry::ListJudgesItemClick);
    connect(btnDeleteStaffEntry, &QPushButton::clicked, this, &TFrmEntry::btnDeleteStaffEntryClick);
    connect(btnDeleteJudgeEntry, &QPushButton::clicked, this, &TFrmEntry::btnDeleteJudgeEntryClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmEntry::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmEntry::SpeedButton1Click);

    // A kind is sent when the popup closes, not when the index changes, so selections made by code
    // while a person is loaded send nothing. The hooks exist on EntryPopupCombo, hence the cast.
    if (auto *combo = dynamic_cast<EntryPopupCombo *>(cmbStaffEntryType)) {
        combo->OnPopup = [this] { cmbStaffEntryTypePopup(); };
        combo->OnClosePopup = [this] { cmbStaffEntryTypeClosePopup(); };
    }
    if (auto *combo = dynamic_cast<EntryPopupCombo *>(cmbJudgeEntryType)) {
        combo->OnPopup = [this] { cmbJudgeEntryTypePopup(); };
        combo->OnClosePopup = [this] { cmbJudgeEntryTypeClosePopup(); };
    }
    if (auto *combo = dynamic_cast<EntryPopupCombo *>(cmbDelegation_Staff))
        combo->OnClosePopup = [this] { cmbDelegation_StaffClosePopup(); };
    // Focus entering either box sets the one flag that both close handlers read, so the judge box
    // needs no enter handler of its own.
    EntryEventHook::Watch(this, {cmbStaffEntryType, cmbJudgeEntryType}, [this](QObject *, QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            cmbStaffEntryTypeEnter();
        return false;
    });

    // The drop callback returns true even when dtStaffphotoDragDrop refused the files; the refusal
    // is dealt with there.
    EntryEventHook::WatchDrops(
        this, dtStaffphoto, [this](const QStringList &files) { return dtStaffphotoDragOver(files); },
        [this](const QStringList &files) {
            dtStaffphotoDragDrop(files);
            return true;
        });
}

// Fills the kind box and StaffTypeIds side by side: box index i stands for StaffTypeIds[i], which
// is how the close handler finds the id to send. Both are emptied before the call, so a failed
// call leaves an empty box and not the kinds of the other staff list.
void TFrmEntry::loadStaffTypes(const QString &interfaceName)
{
    TDM *dm = DM();
    if (!dm)
        return;
    const QSignalBlocker blocker(cmbStaffEntryType);
    cmbStaffEntryType->clear();
    StaffTypeIds.clear();
    const JsonPtr reply = dm->CallCentralGet(interfaceName, UrlPath({dm->OrgID}));
    if (reply) {
        QString message;
        const int n = dm->GetRowCount(reply, message);
        for (int i = 0; i < n; ++i) {
            StaffTypeIds << dm->ReadRowText(reply, i, QStringLiteral("id"));
            cmbStaffEntryType->addItem(dm->ReadRowText(reply, i, QStringLiteral("stafftype")));
        }
    }
    // QComboBox makes the first item added to an empty box current. Without this reset the first
    // kind would look chosen before a person is clicked.
    cmbStaffEntryType->setCurrentIndex(-1);
}

// The add and delete handlers call this just before they build CallContext() for the request; keep
// that order, so that a context taken from the data module has the new pass. The result is false
// only without a data module, not when the fetch fails.
bool TFrmEntry::refreshFunctionPass()
{
    TDM *dm = DM();
    if (!dm)
        return false;
    dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    return true;
}

// Appends a list row for each data row and returns their number, 0 if the reply has no readable
// array. It does not empty the list; the caller does that first.
int TFrmEntry::fillStaffRows(QListWidget *list, const JsonPtr &reply)
{
    TDM *dm = DM();
    QString message;
    const JsonPtr rows = dm ? dm->GetDataRows(reply, message) : nullptr;
    const int n = rows && rows->is_array() ? int(rows->size()) : 0;
    list->setUpdatesEnabled(false);
    for (int i = 0; i < n; ++i) {
        auto text = [&](const char *key) { return TDM::ReadArrayText(rows, i, QString::fromLatin1(key)); };
        // The list writes the gender key with a capital.
        const QString gender = text("Gender");
        // Given the list as parent, the item is appended to it and owned by it. setStaffRowStatus
        // rebuilds this same text of name, tab and status, so change the two together.
        auto *item = new QListWidgetItem(text("name") + u'\t' + text("status"), list);
        item->setData(ListDetailRole, text("unit") + u'\t' + text("sport") + u'\t' + gender);
        Json data = Json::object();
        for (const char *key : {"staffid", "name", "stafftype", "unit", "sport"})
            data[key] = JsonStr(text(key));
        data["gender"] = JsonStr(gender);
        for (const char *key : {"entrystafftype", "status"})
            data[key] = JsonStr(text(key));
        SetItemJson(item, data);
    }
    list->setUpdatesEnabled(true);
    return n;
}

// Shows the new status on the selected row without loading the list again. The displayed text
// changes, while the status in the row's JSON stays as loaded. With no current row nothing
// happens.
void TFrmEntry::setStaffRowStatus(QListWidget *list, const QString &status)
{
    if (QListWidgetItem *item = list->currentItem())
        item->setText(ItemValue(item, QStringLiteral("name")) + u'\t' + status);
}

// ==== staff tab =================================================================================

void TFrmEntry::mStaffEntryGoClick()
{
    openStaffTab(false);
}
void TFrmEntry::mDelegationEntryGoClick()
{
    openStaffTab(true);
}

// A sport must be selected even for delegation staff. The kinds are loaded first, so that they are
// there when a person is clicked, and the Sport fields are set before LoadEntryStaffList, which
// puts SportName into its count label.
void TFrmEntry::openStaffTab(bool delegationStaff)
{
    TDM *dm = DM();
    QListWidgetItem *sport = ListSports->currentItem();
    if (!dm || !sport)
        return;
    showPage(tabStaffEntry);
    loadStaffTypes(delegationStaff ? QStringLiteral("APP_Get_DelegationStaffType_List")
                                   : QStringLiteral("APP_Get_EntryStaffType_List"));
    if (delegationStaff) {
        // This fixed id replaces the selected sport's, both for the list and for the later request
        // about a clicked person.
        SportId = QStringLiteral("XXXX");
        SportName = QStringLiteral("团部人员");
        SportEnroll = QStringLiteral("团部人员");
        lbFormTitle->setText(NameThenCaption(GameName, QStringLiteral("--团部人员参赛报名")));
    } else {
        SportId = ItemValue(sport, QStringLiteral("sportid"));
        SportName = ItemValue(sport, QStringLiteral("sportname"));
        SportEnroll = ItemValue(sport, QStringLiteral("sportenroll"));
        lbFormTitle->setText(
            NameThenCaption(GameName, QStringLiteral("--工作人员参赛报名【") + SportName + QStringLiteral("】")));
    }
    LoadEntryStaffList(GameId, SportId);
}

void TFrmEntry::LoadEntryStaffList(int gameId, const QString &sportId)
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (gameId == 0) {
        dm->ShowMessage(NoGameToQuery);
        return;
    }
    // Until a box gets focus or is opened again, a closing popup sends nothing.
    EntryTypeComboEntered = false;
    JsonPtr reply;
    {
        const EntryWaitCursor wait(ListStaffs);
        reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Entry_StaffList"),
                                     EntryStaffListPath(CallContext(), gameId, sportId,
                                                        EntryMode == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                                                        std::nullopt));
    }
    // Cleared on failure too, so that people of the sport shown before do not remain under the new
    // title.
    ListStaffs->clear();
    if (reply) {
        const int n = fillStaffRows(ListStaffs, reply);
        lbStaffCounts->setText(SportName + QStringLiteral(" 共有：") + QString::number(n) + QStringLiteral(" 人"));
        plStaff_Entry_Info->setEnabled(true);
    } else {
        lbStaffCounts->clear();
        plStaff_Entry_Info->setEnabled(false);
    }
    btnDeleteStaffEntry->hide();
}

// Makes the clicked person the current one: the ids and the type set here are what a later add,
// delete or photo drop sends. The photo comes last because the drop area depends on whether one
// was found.
void TFrmEntry::ListStaffsItemClick(QListWidgetItem *item)
{
    TDM *dm = DM();
    if (!item || !dm)
        return;
    EntryTypeComboEntered = false;
    StaffId = ItemValue(item, QStringLiteral("staffid"));
    StaffType = EntryInt(ItemValue(item, QStringLiteral("stafftype")), 0);
    StaffPhotoLoaded = 0;
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Get_Entry_StaffInfo"),
                             EntryStaffInfoPath(CallContext(), GameId, SportId, StaffId, QStringLiteral("0")));
    if (reply) {
        StaffDelegationId = dm->ReadRowText(reply, 0, QStringLiteral("delegationid"));
        ShowPerson(*dm, reply,
                   {edtName_Staff, edtGender_Staff, edtUnit_Staff, edtBirthday_staff, edtIDCard_Staff, edtDuty_Staff,
                    edtTelephone_Staff, edtAddress_Staff, edtPostCode_Staff});
        {
            const QSignalBlocker blocker(cmbStaffEntryType);
            // A stafftype of 0 means not entered: no kind is selected and there is nothing to
            // delete.
            if (dm->ReadRowInt(reply, 0, QStringLiteral("stafftype")) != 0) {
                TDM::SelectComboByKey(cmbStaffEntryType, &StaffTypeIds,
                                      dm->ReadRowText(reply, 0, QStringLiteral("stafftype")));
                btnDeleteStaffEntry->show();
            } else {
                cmbStaffEntryType->setCurrentIndex(-1);
                btnDeleteStaffEntry->hide();
            }
        }
        // XX means that the person's team is still open. The reply then brings the possible teams,
        // and the panel stays up until cmbDelegation_StaffClosePopup replaces XX with the id
        // picked.
        if (StaffDelegationId == QStringLiteral("XX")) {
            const QSignalBlocker blocker(cmbDelegation_Staff);
            QString message;
            const JsonPtr teams = dm->GetRowArray(reply, 0, QStringLiteral("delegations"), message);
            if (teams && teams->is_array()) {
                cmbDelegation_Staff->clear();
                StaffDelegationIds.clear();
                for (int i = 0; i < int(teams->size()); ++i) {
                    cmbDelegation_Staff->addItem(TDM::ReadArrayText(teams, i, QStringLiteral("delegationname")));
                    StaffDelegationIds << TDM::ReadArrayText(teams, i, QStringLiteral("delegationid"));
                }
            }
            cmbDelegation_Staff->setCurrentIndex(-1);
            plStaff_Delegation->show();
        } else {
            plStaff_Delegation->hide();
        }
        // isHidden() tells whether the panel itself was hidden; isVisible() would also be false
        // while a parent is not shown. Mode 1 with a known team enables the box, mode 1 with XX
        // waits for the team, and mode 0 keeps it locked.
        cmbStaffEntryType->setEnabled(EntryMode != 0 && plStaff_Delegation->isHidden());
    }
    LoadStaffPhoto(StaffId, StaffPhotoLoaded);
    // A loaded photo in mode 2 hides the drop area; no photo in mode 2, or any case in mode 0,
    // shows it.
    dtStaffphoto->setVisible(!(StaffPhotoLoaded == 1 && EntryMode != 0));
}

void TFrmEntry::cmbDelegation_StaffClosePopup()
{
    const int index = cmbDelegation_Staff->currentIndex();
    if (index < 0)
        return;
    // value() gives an empty string for an index outside the list, and NoTeam then still blocks
    // the add.
    StaffDelegationId = StaffDelegationIds.value(index);
    plStaff_Delegation->hide();
    if (EntryMode != 0 && EntryMode != 2 && EntryMode != 3)
        cmbStaffEntryType->setEnabled(true);
}

// The flag tells the user's own use of a box from selections made by code; the close handlers send
// nothing while it is false.
void TFrmEntry::cmbStaffEntryTypeEnter()
{
    EntryTypeComboEntered = true;
}

void TFrmEntry::cmbStaffEntryTypePopup()
{
    EntryTypeComboEntered = true;
}

// The flag stays set after a send, so another choice for the same person is sent too. The row
// status and the delete button change only after a reply.
void TFrmEntry::cmbStaffEntryTypeClosePopup()
{
    TDM *dm = DM();
    const int index = cmbStaffEntryType->currentIndex();
    if (!dm || !EntryTypeComboEntered || index < 0)
        return;
    if (NoTeam(StaffDelegationId)) {
        RevertChoice(cmbStaffEntryType);
        dm->ShowMessage(QStringLiteral("请先选择报名队伍！"));
        return;
    }
    refreshFunctionPass();
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_Add_Entry_Staff"), UrlPath({dm->StaffID}),
                          AddEntryStaffRequest(CallContext(), StaffTypeIds.value(index), StaffDelegationId, StaffId));
    if (!reply) {
        // The service may hold the choice whose answer was lost: the box does not claim the old one.
        if (!dm->LastAnswerLost())
            RevertChoice(cmbStaffEntryType);
        dm->ShowMessage(dm->FailureText(QStringLiteral("设置报名人员类别")));
        return;
    }
    setStaffRowStatus(ListStaffs, dm->ReadRowText(reply, 0, QStringLiteral("status")));
    btnDeleteStaffEntry->show();
}

// An index below 0 means that no kind is entered, so there is nothing to delete. The status, the
// box and the button change after the reply, so a failed call leaves all three as they were.
void TFrmEntry::btnDeleteStaffEntryClick()
{
    TDM *dm = DM();
    if (!dm || cmbStaffEntryType->currentIndex() < 0)
        return;
    if (NoTeam(StaffDelegationId)) {
        dm->ShowMessage(QStringLiteral("请先选择报名队伍！"));
        return;
    }
    refreshFunctionPass();
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Delete_Entry_Staff"),
                                               DeleteEntryStaffPath(CallContext(), StaffId, StaffDelegationId));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除报名人员")));
        return;
    }
    setStaffRowStatus(ListStaffs, dm->ReadRowText(reply, 0, QStringLiteral("status")));
    ClearChoice(cmbStaffEntryType);
    btnDeleteStaffEntry->hide();
}

// Fetches the photo as base64 text, decodes it and shows it. loaded becomes 1 only once a picture
// is on the label; an empty id, a failed call, an empty photo or undecodable data leaves it 0.
void TFrmEntry::LoadStaffPhoto(const QString &staffId, int &loaded)
{
    loaded = 0;
    TDM *dm = DM();
    if (!dm || staffId.isEmpty())
        return;
    // Cleared before the call, so a failure shows no photo instead of the previous person's.
    imgPhoto->clear();
    const JsonPtr reply =
        dm->CallInterfaceGet(QStringLiteral("APP_Coach_Get_pic"), CoachPicturePath(CallContext(), staffId));
    if (!reply)
        return;
    const QString photo = dm->ReadRowText(reply, 0, QStringLiteral("photo"));
    if (photo.isEmpty())
        return;
    const QImage picture = DecodeBase64Picture(photo);
    if (picture.isNull())
        return;
    imgPhoto->setPixmap(QPixmap::fromImage(picture));
    loaded = 1;
}

// Looks at the first file only. Two photos dragged together are accepted here and refused by
// dtStaffphotoDragDrop, which can say why.
bool TFrmEntry::dtStaffphotoDragOver(const QStringList &files)
{
    return !files.isEmpty() && IsPhotoFile(files.first());
}

void TFrmEntry::dtStaffphotoDragDrop(const QStringList &files)
{
    TDM *dm = DM();
    if (!dm || files.isEmpty() || ImportRunning)
        return;
    if (files.size() > 1) {
        dm->ShowMessage(QStringLiteral("只能拖入单一文件！"));
        return;
    }
    if (!IsPhotoFile(files.first()))
        return;
    // No second drop or another person while the photo goes up and comes back: the page is greyed
    // and what is clicked meanwhile is dropped.
    ImportRunning = true;
    const QString staffId = StaffId;
    // Every path from here must reach the last line: with ImportRunning left true, all later drops
    // would be ignored.
    TPageRun run(LayoutForm, *dm);
    run.ImportsFiles();
    dm->UploadStaffPhotoFile(files.first(), run.OrgID(), QString(), staffId, StaffType);
    // A page closed or left meanwhile is not filled again.
    if (run.GoOn())
        LoadStaffPhoto(staffId, StaffPhotoLoaded);
    run.Finish();
    ImportRunning = false;
}

// Both tool buttons come here and repeat a click on the selected sport. With none selected the
// item passed on is null.
void TFrmEntry::SpeedButton1Click()
{
    ListSportsItemClick(ListSports->currentItem());
}

// ==== judge tab =================================================================================

void TFrmEntry::ListJudgesItemClick(QListWidgetItem *item)
{
    // Works like the staff click, but with no team choice and no photo, and asks with JudgeGameId
    // and a mode code.
    TDM *dm = DM();
    if (!item || !dm)
        return;
    EntryTypeComboEntered = false;
    StaffId = ItemValue(item, QStringLiteral("staffid"));
    const JsonPtr reply = dm->CallInterfaceGet(
        QStringLiteral("APP_Get_Entry_StaffInfo"),
        EntryStaffInfoPath(CallContext(), JudgeGameId, SportId, StaffId, JudgeModeCode(EntryMode)));
    if (!reply)
        return;
    StaffDelegationId = dm->ReadRowText(reply, 0, QStringLiteral("delegationid"));
    ShowPerson(*dm, reply,
               {edtName_Judge, edtGender_Judge, edtUnit_Judge, edtBirthday_Judge, edtIDCard_Judge, edtDuty_Judge,
                edtTelephone_Judge, edtAddress_Judge, edtPostCode_Judge});
    {
        const QSignalBlocker blocker(cmbJudgeEntryType);
        // An absent duty reads as 0, not -1: the cancel button shows with no duty chosen.
        if (dm->ReadRowInt(reply, 0, QStringLiteral("dutyid")) == -1) {
            cmbJudgeEntryType->setCurrentIndex(-1);
            btnDeleteJudgeEntry->hide();
        } else {
            TDM::SelectComboByKey(cmbJudgeEntryType, &JudgeDutyIds,
                                  dm->ReadRowText(reply, 0, QStringLiteral("dutyid")));
            btnDeleteJudgeEntry->show();
        }
    }
    cmbJudgeEntryType->setEnabled(EntryMode != 0);
}

void TFrmEntry::cmbJudgeEntryTypePopup()
{
    EntryTypeComboEntered = true;
}

// Unlike the staff box, this one sends the text shown and not the id in JudgeDutyIds, so the item
// texts are part of the request and cannot be reworded freely.
void TFrmEntry::cmbJudgeEntryTypeClosePopup()
{
    TDM *dm = DM();
    const int index = cmbJudgeEntryType->currentIndex();
    if (!dm || !EntryTypeComboEntered || index < 0 || StaffId.isEmpty())
        return;
    // Cleared before the call, so one opening sends at most one request; focus or the next opening
    // sets it again.
    EntryTypeComboEntered = false;
    refreshFunctionPass();
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_Add_Entry_Staff"), UrlPath({dm->StaffID}),
                          JudgeDutyRequest(CallContext(), JudgeGameId, cmbJudgeEntryType->currentText(), StaffId));
    if (!reply) {
        if (!dm->LastAnswerLost())
            RevertChoice(cmbJudgeEntryType);
        dm->ShowMessage(dm->FailureText(QStringLiteral("设置执裁岗位")));
        return;
    }
    setStaffRowStatus(ListJudges, dm->ReadRowText(reply, 0, QStringLiteral("status")));
    btnDeleteJudgeEntry->show();
}

// Cancelling has no call of its own: it goes out as a new duty whose text is 取消. That text is part
// of the request, not a caption to translate.
void TFrmEntry::btnDeleteJudgeEntryClick()
{
    TDM *dm = DM();
    if (!dm || cmbJudgeEntryType->currentIndex() < 0)
        return;
    refreshFunctionPass();
    const JsonPtr reply =
        dm->CallInterface(QStringLiteral("APP_Add_Entry_Staff"), UrlPath({dm->StaffID}),
                          JudgeDutyRequest(CallContext(), JudgeGameId, QStringLiteral("取消"), StaffId));
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("取消执裁岗位")));
        return;
    }
    // The status text is fixed here, while the other three status changes take theirs from the
    // reply.
    setStaffRowStatus(ListJudges, QStringLiteral("已取消"));
    ClearChoice(cmbJudgeEntryType);
    btnDeleteJudgeEntry->hide();
}
