// Changing records: a blank record, unlocking, leaving unsaved input, saving and the account
// binding, approval, deletion, the coach tree and the foreign-national box.
#include "ShownEntries.h"
#include "UForm_Staff.h"

#include "DataModule.h"
#include "EntryValues.h"
#include "ListsShared.h"
#include "StaffCodes.h"
#include "StaffLinkedWidgets.h"
#include "StaffRequests.h"
#include "StaffSettings.h"
#include "StaffWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

QString Selected(const QComboBox *combo)
{
    return combo->currentIndex() >= 0 ? combo->currentText() : QString();
}

} // namespace

void TFrmStaff::btnAddStaffClick(QObject *sender)
{
    TDM *dm = DM();
    if (!dm)
        return;
    if (StaffType < 0) {
        dm->ShowMessage(QStringLiteral("类别不明，无法添加！"));
        return;
    }
    // The user's blank record replaces the shown one: its typed input goes first. (The page's
    // opening makes one too; a page that was left has no input left.)
    if (sender == btnAddStaff && !letEntryGo())
        return;
    const ShownEntries::Filling fill = Entries.Fill(plCoach_Info);
    if (!fill)
        return;
    ClearStaffEntry();
    for (QWidget *w : std::initializer_list<QWidget *>{Layout_Base, Layout_CoachType, Layout_UserPass, Layout_Coach})
        w->setEnabled(true);
    btnSave_Coach->show();
    UnlockStaffEntry();
    AddingRecord = true;
    ModifyingRecord = false;
    if (cmbUnit_Staff->count() == 1)
        cmbUnit_Staff->setCurrentIndex(0);
    chkIsForeign->setEnabled(OneOf(Mode, {1, 2, 21, 22, 3, 9}));
    edtName_Staff->setFocus();
}

void TFrmStaff::btnModify_StaffClick()
{
    const ShownEntries::Filling fill = Entries.Fill(plCoach_Info);
    if (!fill)
        return;
    TDM *dm = DM();
    if (!dm)
        return;
    UnlockStaffEntry();
    btnSave_Coach->show();
    const int u = dm->UserFlag;
    const int w = dm->UserPower;
    const int t = CurrentStaffType;
    const int p = CurrentUserPower;
    const bool userAccounts =
        Mode == 0 && w >= 9 &&
        ((u == 22 && OneOf(t, {20, 24, 34})) || (u == 20 && t == 34) || (u == 20 && t == 20 && p < 9) ||
         (u == 24 && t == 24 && p < 9) || (u == 30 && t == 30 && p < 9) || (u == 22 && t == 22 && p < 9));
    const bool mayDelete = userAccounts || (Mode == 9 && w >= 9 && t == 26) || ((Mode == 1 || Mode == 2) && w >= 99) ||
                           (Mode == 2 && u == 27);
    if (mayDelete)
        btnDelete_Coach->show();
    if (OneOf(Mode, {1, 2, 21, 22, 3, 9})) {
        edtGender->setEnabled(chkIsForeign->isChecked());
        edtBirthday->setEnabled(chkIsForeign->isChecked());
    }
    AddingRecord = false;
    ModifyingRecord = true;
    edtName_Staff->setFocus();
}

bool TFrmStaff::EntryMayGo()
{
    // The list's highlight follows what the panel shows, emptied or not: the page's entries decide it.
    return letEntryGo();
}

bool TFrmStaff::letEntryGo()
{
    // A new record nobody has typed into (the page may open on one) has nothing to lose.
    if (!askEntryMayGo(false))
        return false;
    // Let go: the input is emptied and locked, and nothing is sent for it; what replaces it shows
    // what it shows.
    if (AddingRecord || ModifyingRecord) {
        const ShownEntries::Filling emptied = Entries.Fill(plCoach_Info);
        ClearStaffEntry();
    }
    return true;
}

bool TFrmStaff::ShownRecordMayBeReadAgain(const QWidget *sent)
{
    if (!Entries.MayReadAgain(sent))
        return false;
    if (AddingRecord || ModifyingRecord) {
        AddingRecord = ModifyingRecord = false;
        btnSave_Coach->hide();
        LockStaffEntry();
    }
    return true;
}

bool TFrmStaff::askEntryMayGo(bool untypedNewAsks)
{
    TDM *dm = DM();
    if (!dm)
        return true;
    // 取消 on a new record nobody typed into still asks; whatever is typed asks once, here.
    if (untypedNewAsks && AddingRecord && !Entries.Edited(true))
        return dm->ConfirmYesNo(UnsavedNewRecordQuestion) == 6;
    return Entries.MayReplace(true);
}

void TFrmStaff::holdEntries()
{
    // The record: open while new or unlocked; its end is the gate's own (the input empties).
    ShownEntries::Entry record;
    record.panel = plCoach_Info;
    record.open = [this] { return AddingRecord || ModifyingRecord; };
    record.isNew = [this] { return AddingRecord; };
    record.record = true;
    record.shows = [this] { return RecordName(edtName_Staff, QStringLiteral("的资料")); };
    Entries.Hold(std::move(record));
    // A resume's entry, open from its 添加 on while its tab is shown; let go, it empties and locks.
    ShownEntries::Entry resume;
    resume.panel = plResumeEntry;
    resume.open = [this] { return plResumeEntry->isEnabled() && TabStaffInfo->currentWidget() == tbResume; };
    resume.shows = [this] { return RecordName(edtName_Staff, QStringLiteral("的执教简历")); };
    resume.end = [this] { ClearCoachResumeEntry(); };
    Entries.Hold(std::move(resume));
    ShownEntries::Entry judge;
    judge.panel = plResumeEntry_Judge;
    judge.open = [this] { return plResumeEntry_Judge->isEnabled() && TabStaffInfo->currentWidget() == tbResume_Judge; };
    judge.shows = [this] { return RecordName(edtName_Staff, QStringLiteral("的执裁记录")); };
    judge.end = [this] { ClearJudgeResumeEntry(); };
    Entries.Hold(std::move(judge));
    // The lists highlight what the page shows: the person, the resume entry shown.
    Entries.Follow({ListAthletes, [this] { return CurrentStaffID; },
                    [](const QModelIndex &row) { return row.data(TStaffListModel::StaffIDRole).toString(); },
                    [this] { return AddingRecord; }});
    const auto byID = [](const TRecordListModel *model) {
        return [model](const QModelIndex &row) { return model->Value(row.row(), QStringLiteral("resumeid")); };
    };
    Entries.Follow({ListResume, [this] { return ResumeID; }, byID(ResumeModel)});
    // The tree highlights the node whose people are listed.
    Entries.Follow({treeCoachs, [this] { return ShownEntries::RowPath(TreeNodeListed); }, ShownEntries::RowPath});
    // The person's sports, declarations and games: each row is what its menu acts on, none an entry.
    for (QAbstractItemView *list : std::initializer_list<QAbstractItemView *>{ListSports, ListResult, ListStaffGames})
        Entries.NamesNoRecord(list);
    Entries.Follow({ListResume_Judge, [this] { return CurrentResumeID; }, byID(JudgeResumeModel)});
    holdPictureEntries();
}

bool TFrmStaff::linkedRowMayShow()
{
    return !Entries.Highlighting() && Entries.MayReplace(false);
}

bool TFrmStaff::btnCloseClick()
{
    if (!askEntryMayGo(true))
        return false;
    if (AddingRecord || ModifyingRecord) {
        AddingRecord = ModifyingRecord = false;
        showListedRecord();
    }
    return true;
}

// The list's record again; with no row chosen (a blank registration page, a deleted record) the
// abandoned input goes and the entry locks, so nothing is left to save under no staff id.
void TFrmStaff::showListedRecord()
{
    if (ListAthletes->currentIndex().isValid())
        ListAthletesChange(nullptr);
    else
        ClearStaffEntry();
}

void TFrmStaff::btnSave_CoachClick()
{
    const ShownEntries::Carrying carried = Entries.Carries(plCoach_Info);
    TDM *dm = DM();
    if (!dm)
        return;
    // A new record has no rights of its own yet, whoever was shown before it.
    const int shownPower = AddingRecord ? 0 : CurrentUserPower;
    if (cmbUnit_Staff->currentIndex() < 0 && StaffType == 20) {
        dm->ShowMessage(QStringLiteral("请选择注册单位"));
        return;
    }
    if (cmbSport_Staff->currentIndex() < 0 && StaffType == 23) {
        dm->ShowMessage(QStringLiteral("请选择注册项目"));
        return;
    }
    if (cmbCoachType->currentIndex() < 0 && StaffType == 23 && (Mode == 1 || Mode == 21)) {
        dm->ShowMessage(QStringLiteral("请选择教练类别"));
        return;
    }
    if (cmbUserPower_Staff->currentIndex() < 0 && Mode == 0 && shownPower <= 9) {
        dm->ShowMessage(QStringLiteral("请选择用户权限"));
        return;
    }
    const bool adding = AddingRecord;
    // A change needs the record it changes.
    if (!adding && CurrentStaffID.isEmpty())
        return;
    // Shown on the page: the control and the groups that hold it.
    auto shown = [this](const QWidget *w) { return w->isVisibleTo(LayoutForm); };
    StaffSaveInput in;
    in.adding = adding;
    if (adding) {
        if (shown(Layout_UserPass)) {
            in.password = TrimText(edtPassword_Staff->text());
        } else {
            in.password = StaffSettings::InitialStaffPassword();
            if (in.password.isEmpty()) {
                dm->ShowMessage(
                    QStringLiteral("没有设置新人员的初始密码，无法登记！\r\r请在程序设置文件中设置后再试。"));
                return;
            }
        }
    }
    dm->FunctionPass = dm->GetFunctionPass();

    in.pageStaffType = StaffType;
    in.currentStaffID = CurrentStaffID;
    in.unit = Selected(cmbUnit_Staff);
    in.sport = Selected(cmbSport_Staff);
    in.name = edtName_Staff->text();
    in.idCard = edtIDCard_Staff->text();
    in.address = edtAddress_Staff->text();
    in.department = edtDept_Staff->text();
    in.duty = edtDuty_Staff->text();
    in.mobile = edtTele_Staff->text();
    in.postalCode = edtPostcode_Staff->text();
    if (adding) {
        in.power = cmbUserPower_Staff->currentIndex() >= 0 ? cmbUserPower_Staff->currentText() : cmbCoachClass->text();
    } else {
        in.sendPower = shown(cmbUserPower_Staff) && cmbUserPower_Staff->currentIndex() >= 0;
        in.power = Selected(cmbUserPower_Staff);
    }
    in.coachTypeIndex = cmbCoachType->currentIndex();
    in.foreignBoxUsable = shown(chkIsForeign) && chkIsForeign->isEnabled();
    in.isForeign = chkIsForeign->isChecked();
    in.genderEnabled = edtGender->isEnabled();
    in.gender = edtGender->text();
    in.birthdayEnabled = edtBirthday->isEnabled();
    in.birthday = edtBirthday->text();
    in.unitTime = edtUnitTime->text();
    in.dutyTime = edtDutyTime->text();
    in.dutyType = cmbDutyType->text();
    in.dutyLevel = cmbDutyLevel->text();
    in.classShown = shown(Layout_CoachClass);
    in.coachClass = cmbCoachClass->text();
    in.impowerStart = edtStartTime_Impower->text();
    in.impowerEnd = edtEndTime_Impower->text();
    in.coachShown = shown(Layout_Coach);
    in.judgeShown = shown(Layout_Judge);
    in.judgeCardNo = edtJudgeCardNo->text();
    in.judgeCardDate = edtJudgeCardDate->text();
    in.judgeOrg = edtJudgeOrg->text();
    in.height = edtHeight->text();
    in.weight = edtWeight->text();
    in.shirtSize = edtShirtSize->text();
    in.pantsSize = edtPantsSize->text();
    in.shoeSize = edtShoeSize->text();
    in.nation2Shown = shown(cmbNation2);
    in.nation2 = cmbNation2->currentText();
    in.politics = cmbPolitical->text();
    in.nation = cmbNation->text();
    in.native = edtLocal->text();
    in.school = edtGraduateSchool->text();
    in.major = edtMajor->text();
    in.education = cmbEducation->text();
    in.degree = edtDegree->text();
    in.graduateTimeShown = shown(edtGraduateTime);
    in.graduateTime = edtGraduateTime->text();
    in.teacherAgeShown = shown(edtTeacherAge);
    in.teacherAge = edtTeacherAge->text();
    in.professionalShown = shown(cmbProfessional);
    in.professional = cmbProfessional->text();
    in.professionalTime = edtProfessionalTime->text();
    in.emailShown = shown(edtEmail);
    in.email = edtEmail->text();
    in.email2Shown = shown(edtEmail2);
    in.email2 = edtEmail2->text();
    in.remarkShown = shown(edtRemark);
    in.remark = edtRemark->text();
    in.remark2Shown = shown(edtRemark2);
    in.remark2 = edtRemark2->text();

    const StaffSaveRequest request =
        StaffRequests::SaveRequest({dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass}, in);
    const JsonPtr reply = request.kind == StaffSaveRequest::Kind::Anon
                              ? dm->CallInterfaceAnon(request.interfaceName, request.urlPart, request.body)
                              : dm->CallInterface(request.interfaceName, request.urlPart, request.body);
    if (!reply) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("保存人员资料")));
        return;
    }
    // Taken: the reading that follows has nothing of the input to lose.
    Entries.Saved(plCoach_Info);
    QString message;
    if (adding) {
        CurrentStaffID = dm->GetFirstRowText(reply, QStringLiteral("staffid"), message);
        if (CurrentStaffID.isEmpty()) {
            // Registered, but without its id: no list row, no account binding, no second registration.
            AddingRecord = false;
            ModifyingRecord = false;
            btnSave_Coach->hide();
            LockStaffEntry();
            dm->ShowMessage(QStringLiteral("人员资料已保存，请重新查询人员名单！"));
            return;
        }
        if (Mode == 21 || Mode == 22)
            UserStaffID = CurrentStaffID;
    } else {
        const int needRefresh = dm->ReadRowInt(reply, 0, QStringLiteral("needrefresh"));
        btnSave_Coach->hide();
        LockStaffEntry();
        // Saved: the query that follows has nothing of the entry to lose.
        ModifyingRecord = false;
        if (needRefresh > 0)
            btnQueryClick(btnSave_Coach);
        else
            ShowStaffRecord(CurrentStaffID);
    }
    ModifyingRecord = false;
    if (AddingRecord) {
        AddingRecord = false;
        const QString unit =
            cmbUnit_Staff->currentIndex() >= 0 ? cmbUnit_Staff->currentText() : QStringLiteral("所有单位");
        const QString sport =
            cmbSport_Staff->currentIndex() >= 0 ? cmbSport_Staff->currentText() : QStringLiteral("所有项目");
        AddStaffListItem(CurrentStaffID, TrimText(edtName_Staff->text()), unit, sport);
    }
    const QString saved = QStringLiteral("人员资料已保存！");
    if (adding && (Mode == 21 || Mode == 22) && (dm->StaffID.isEmpty() || dm->StaffID == QStringLiteral("__")) &&
        !bindNewAccount()) {
        // The record is in, the user is not its owner yet: a saved message alone would hide that.
        dm->ShowMessage(saved + QStringLiteral("\r\r") +
                        dm->FailureText(QStringLiteral("关联人员资料与用户"),
                                        QStringLiteral("登记的人员资料与用户关联失败，请联系系统管理员！\r")));
        return;
    }
    dm->ShowMessage(saved);
}

bool TFrmStaff::bindNewAccount()
{
    TDM *dm = DM();
    const JsonPtr reply = dm->CallCentralGet(QStringLiteral("APP_User_Athlete_Staff"),
                                             UrlPath({dm->OrgID, QString::number(StaffType), CurrentStaffID}));
    if (!reply)
        return false;
    dm->UserFlag = dm->ReadRowInt(reply, 0, QStringLiteral("userflag"));
    dm->LoginUserFlag = dm->UserFlag;
    dm->StaffID = dm->ReadRowText(reply, 0, QStringLiteral("id"));
    dm->LoginStaffID = dm->StaffID;
    dm->PersonalReset = true;
    dm->GameListReset = true;
    dm->BaseListsReload = true;
    // Later calls carry the bound account, as after a login.
    dm->InterfaceFunc->SetSession(dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass);
    return true;
}

void TFrmStaff::sendApproval(int action, QPushButton *button)
{
    TDM *dm = DM();
    // Only a record shown with this button placed may be decided on.
    if (!dm || CurrentStaffID.isEmpty() || button->isHidden() || !ShownRecordMayBeReadAgain())
        return;
    const JsonPtr reply = dm->CallInterfaceGet(StaffRequests::ApprovalInterface(Mode, action),
                                               UrlPath({dm->OrgID, CurrentStaffID, UserStaffID}));
    if (reply)
        ShowStaffRecord(CurrentStaffID);
    else
        dm->ShowMessage(dm->FailureText(TrimText(button->text())));
}

void TFrmStaff::btnApproveOKClick()
{
    sendApproval(0, btnApproveOK);
}

void TFrmStaff::btnApproveFailClick()
{
    sendApproval(1, btnApproveFail);
}

void TFrmStaff::btnApproveUndoClick()
{
    sendApproval(2, btnApproveUndo);
}

void TFrmStaff::btnDelete_CoachClick()
{
    // The record goes whole, as the user confirms: what is typed into it goes with it.
    const ShownEntries::Carrying carried = Entries.Carries(plCoach_Info);
    TDM *dm = DM();
    if (!dm || CurrentStaffID.isEmpty() || btnDelete_Coach->isHidden())
        return;
    if (dm->ConfirmYesNo(
            QStringLiteral("继续操作将删除该人的所有资料！\r\r包括基本资料、图片资料以及其他登记的附属资料等！"
                           "\r\r资料删除以后不可恢复，请谨慎操作！\r\r是否继续删除？")) != 6)
        return;
    imgPhoto->clear();
    const QString deleted = CurrentStaffID;
    dm->GetFunctionPass();
    Json body = Json::object();
    body["orgid"] = JsonStr(dm->OrgID);
    body["staffid"] = JsonStr(deleted);
    body["functionpass"] = JsonStr(dm->FunctionPass);
    if (!dm->CallInterface(QStringLiteral("APP_Delete_Staff_Info"), UrlPath({dm->StaffID}), body)) {
        dm->ShowMessage(dm->FailureText(QStringLiteral("删除人员资料")));
        return;
    }
    imgPhoto->clear();
    selectingByCode = true;
    StaffListModel->RemoveRow(StaffListModel->FindStaff(deleted));
    selectingByCode = false;
    // The deleted person's record and buttons go with the row; the list highlights none.
    ClearStaffEntry();
    Entries.HighlightShown();
}

void TFrmStaff::treeCoachsDblClick()
{
    QTreeWidgetItem *item = treeCoachs->currentItem();
    if (!item || NodeLevel(item) != CoachTreeLeafLevel)
        return;
    // The list is filled anew only when the query runs; one the page's entry kept from running
    // leaves the list as it was, and the highlight goes back to the node the list shows.
    treeNodeAsked = treeCoachs->currentIndex();
    QueryStaffList(TDM::ReadObjectText(NodeJson(item), QStringLiteral("constr")));
    treeNodeAsked = QPersistentModelIndex();
    Entries.HighlightShown();
}

void TFrmStaff::chkIsForeignChange()
{
    if (!AddingRecord && !ModifyingRecord)
        return;
    edtGender->setEnabled(chkIsForeign->isChecked());
    edtBirthday->setEnabled(chkIsForeign->isChecked());
}
