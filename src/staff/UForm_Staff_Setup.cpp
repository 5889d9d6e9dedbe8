// The staff window's set-up by mode: groups, filters, title, photo titles; clearing and locking
// the record entry; panel widths.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "StaffCodes.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {

// A field and its caption (a label of its own or the caption whose buddy it is).
void ShowField(QWidget *field, bool visible, QLabel *label = nullptr)
{
    field->setVisible(visible);
    // A caption is looked for only among labels lying directly in the field's own parent. One that
    // sits in another container has to be passed as label, and where no buddy matches, the field
    // alone changes.
    if (label)
        label->setVisible(visible);
    else if (QWidget *parent = field->parentWidget())
        for (QLabel *caption : parent->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (caption->buddy() == field)
                caption->setVisible(visible);
}

// Acts on line edits and TComboEdit only; another kind of widget passes through unchanged and
// without a message. A field of a new kind in the lock lists below would therefore stay editable
// until it gets a branch here.
void SetReadOnly(QWidget *w, bool readOnly)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setReadOnly(readOnly);
    else if (auto *combo = qobject_cast<TComboEdit *>(w))
        combo->setReadOnly(readOnly);
}

// Tries the three kinds of widget in turn and passes over the rest, so that one list in
// ClearStaffEntry can mix edits, text combos and status labels.
void ClearText(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->clear();
    else if (auto *combo = qobject_cast<TComboEdit *>(w))
        combo->setText(QString());
    else if (auto *label = qobject_cast<QLabel *>(w))
        label->clear();
}

void ClearSelection(QComboBox *combo)
{
    // An editable combo can hold typed text while its index is already -1, so the text is emptied
    // on its own and not left to the index change.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
}

// The width a column was given (its fixed width), else its present width.
int ColumnWidth(const QWidget *w)
{
    // setFixedWidth makes minimum and maximum equal, which is how a given width is recognised. It
    // counts even before the layout has applied it: a column still 300 wide on the screen but just
    // fixed at 280 answers 280.
    return w->minimumWidth() == w->maximumWidth() ? w->maximumWidth() : w->width();
}

} // namespace

// Shows a group and notes it in the order of the calls, so the order of the stackGroup lines in
// setupModeGroups and setupModeZero is the order of the list. SetupStaffWindow empties the list
// first, which keeps a second set-up from entering groups twice.
void TFrmStaff::stackGroup(QWidget *group)
{
    group->show();
    stackedGroups << group;
}

// Takes the page from whatever mode it showed last to the present one: optional groups are hidden,
// columns get their designed widths, the last person is cleared, and only then are the mode's own
// groups, title and photo titles put in. The hiding has to come before setupModeGroups, which
// shows just what its mode needs and relies on the other groups being hidden already.
void TFrmStaff::SetupStaffWindow(int staffType)
{
    TDM *dm = DM();
    stackedGroups.clear();
    // The list starts empty, and so does its count.
    StaffListModel->Clear();
    lbAthleteCounts->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{
             Layout_Judge, Layout_CoachType, Layout_CoachClass, Layout_UserPass, Layout_Coach, Layout_Status,
             Layout_Impower, Layout_UnitDeclare, plStaffSports, plUnitDeclare, plStaffGames, lbNation2, cmbNation2})
        w->hide();
    btnAddStaff->setVisible(AddAllowed);
    // The coach tree belongs to mode 3, except for a user with flag 23 and power 0. Without a data
    // module the exception cannot hold, so mode 3 then keeps the tree.
    const bool noTree = Mode != 3 || (dm && dm->UserFlag == 23 && dm->UserPower == 0);
    if (noTree) {
        plLeft_Coach->hide();
        plLeft->setFixedWidth(280);
        plImage->setFixedWidth(300);
        fitInfoPanel();
        plImage->show();
    } else {
        plLeft_Coach->setFixedWidth(280);
        plLeft_Coach->show();
        plLeft->setFixedWidth(300);
        plImage->setFixedWidth(260);
        plImage->hide();
        fitInfoPanel();
    }
    // Must run before setupModeGroups: clearing shows cmbSport_Staff again, while modes 4, 5 and 6
    // hide it there. In the other order the field would reappear in those modes.
    ClearStaffEntry();
    // A new context keeps nothing of the last one's person, their unit's declare units included.
    endShownLists(true);
    // Hidden with nothing chosen for every mode; mode 0 alone brings it back in setupModeGroups,
    // at its first item.
    cmbUserPower->hide();
    cmbUserPower->setCurrentIndex(-1);
    setupModeGroups(staffType);
    plPhoto->hide();
    setupTitle(staffType);
    loadPhotoTitles(staffType);
}

// Decides by mode which fields, filters and groups are seen. This reaches further than looks:
// btnSave_CoachClick asks whether several of these controls and groups are shown and hands the
// answers to the save request along with the values. A mode without a branch gets only the duty
// field set here.
void TFrmStaff::setupModeGroups(int staffType)
{
    // The duty field shows wherever the judge layout does not take its place.
    ShowField(edtDuty_Staff, !OneOf(Mode, {2, 22, 23}), lbDuty_Staff);
    auto baseFields = [this](bool unitTime, bool dutyTime, bool postCode, bool dutyType, bool dutyLevel) {
        ShowField(edtUnitTime, unitTime, lbUnitTime);
        ShowField(edtDutyTime, dutyTime, lbDutyTime);
        ShowField(edtPostcode_Staff, postCode, lbPostCode);
        ShowField(cmbDutyType, dutyType, lbDutyType);
        ShowField(cmbDutyLevel, dutyLevel, lbDutyLevel);
    };
    // edtGraduateTime and edtProfessionalTime are passed without a label, so their captions are
    // found through the buddy search in ShowField.
    auto coachFields = [this](bool visible) {
        ShowField(edtGraduateTime, visible);
        ShowField(edtTeacherAge, visible, lbTeacherAge);
        ShowField(cmbProfessional, visible, lbProfessional);
        ShowField(edtProfessionalTime, visible);
        ShowField(edtEmail, visible, lbEmail);
        ShowField(edtRemark, visible, lbRemark);
    };
    // Covers two areas at once: the filters of the list, and the record's own sport field and
    // foreign-national box. A box hidden here counts as not usable when the record is saved, even
    // if it is enabled.
    auto filters = [this](bool unit, bool sport, bool sportStaff, bool onlyApprove, bool foreign) {
        lbUnit->setVisible(unit);
        cmbUnit->setVisible(unit);
        lbSport->setVisible(sport);
        cmbSport->setVisible(sport);
        cmbSport_Staff->setVisible(sportStaff);
        chkOnlyApprove->setVisible(onlyApprove);
        chkIsForeign->setVisible(foreign);
    };
    if (Mode == 1 || Mode == 21) {
        baseFields(true, true, true, false, false);
        stackGroup(Layout_CoachType);
        coachFields(true);
        stackGroup(Layout_Coach);
        stackGroup(Layout_Status);
        filters(true, true, true, false, true);
    } else if (OneOf(Mode, {2, 22, 23})) {
        baseFields(false, false, false, false, false);
        lbNation2->show();
        cmbNation2->show();
        // Judges and the coaches of mode 3 share this group, and the caption keeps its last text,
        // so both branches have to set it.
        lbCoachClass->setText(QStringLiteral("裁判等级"));
        stackGroup(Layout_CoachClass);
        stackGroup(Layout_Judge);
        coachFields(false);
        stackGroup(Layout_Status);
        filters(true, true, true, false, true);
        setupJudgeTab();
    } else if (Mode == 3) {
        baseFields(true, true, true, true, true);
        lbCoachClass->setText(QStringLiteral("教练类别"));
        stackGroup(Layout_CoachClass);
        coachFields(true);
        stackGroup(Layout_Coach);
        stackGroup(Layout_Status);
        filters(false, true, true, true, true);
    } else if (OneOf(Mode, {4, 5, 6})) {
        baseFields(false, false, false, false, false);
        stackGroup(Layout_Status);
        filters(false, false, false, false, false);
    } else if (Mode == 9) {
        baseFields(false, false, false, false, false);
        stackGroup(Layout_Status);
        filters(true, true, true, false, true);
    } else if (Mode == 0) {
        baseFields(false, false, false, false, false);
        cmbUserPower->show();
        cmbUserPower->setCurrentIndex(0);
        lbUnit->show();
        cmbUnit->show();
        chkOnlyApprove->show();
        chkIsForeign->hide();
        setupModeZero(staffType);
    }
}

void TFrmStaff::setupJudgeTab()
{
    if (Mode == 23) {
        TabStaffInfo->setCurrentWidget(tbResume_Judge);
        // In mode 23 the page opens straight on the judge tab, and its three edit buttons are left
        // out when EditState is 4.
        for (QPushButton *b : {btnAdd_Judge, btnDelete_Judge, btnSave_Judge})
            b->setVisible(EditState != 4);
    }
    // Runs for modes 2 and 22 as well, so an entry from an earlier context does not remain in the
    // judge tab.
    ClearJudgeResumeEntry();
    // Mode 23 opens the tab before anyone is shown: it names no one of the last context.
    lbTitle_Judge->clear();
    ListAthletes->setContextMenuPolicy(Qt::CustomContextMenu);
    btnBackJudgeResume->setEnabled(Mode != 23);
}

// The groups of mode 0 depend on the staff type, the user's power and the organisation's function
// type. Without a data module the last two count as 0, which leaves the declare groups allowed and
// the extra sport field off.
void TFrmStaff::setupModeZero(int staffType)
{
    TDM *dm = DM();
    const int power = dm ? dm->UserPower : 0;
    const int funcType = dm ? dm->OrgFuncType : 0;
    const bool sportsFilter = staffType == 23;
    // The record's sport field can show while the sport filter stays hidden. For staff type 20 a
    // user of power 9 gets the field and a user of power 8 does not; type 23 gets both field and
    // filter at any power.
    const bool sportStaff = sportsFilter || (OneOf(staffType, {20, 34, 24, 22}) && power > 8);
    cmbSport_Staff->setVisible(sportStaff);
    lbSport->setVisible(sportsFilter);
    cmbSport->setVisible(sportsFilter);
    const bool declareUnits = funcType != 10 && funcType != 6;
    if (OneOf(staffType, {23, 20, 34}) && declareUnits)
        stackGroup(Layout_UnitDeclare);
    stackGroup(Layout_UserPass);
    stackGroup(Layout_Impower);
    // Shown but closed: UnlockStaffEntry opens the two dates only for a user with flag 22 and
    // power 9 or more.
    edtStartTime_Impower->setEnabled(false);
    edtEndTime_Impower->setEnabled(false);
    stackGroup(Layout_Status);
    if (funcType != 10)
        stackGroup(plStaffSports);
    // Type 24 gets this panel but not Layout_UnitDeclare above. With function type 6, a type 20
    // page has neither of the two and still gets plStaffSports; with function type 10 that one
    // drops out as well.
    if (OneOf(staffType, {23, 20, 34, 24}) && declareUnits)
        stackGroup(plUnitDeclare);
    else if (staffType == 27 || staffType == 22)
        stackGroup(plStaffGames);
}

void TFrmStaff::setupTitle(int staffType)
{
    TDM *dm = DM();
    // The first match wins: the user's own school for a school coach, then the school set on this
    // page, then the fallback. The two names have different sources, dm->SchoolName and the
    // window's SchoolName, and the second one takes the query wording instead of the managing one.
    auto schoolTitle = [&](const QString &manage, const QString &query, const QString &fallback) {
        if (dm && dm->IsSchoolCoach && !dm->SchoolName.isEmpty())
            return dm->SchoolName + manage;
        if (!SchoolID.isEmpty())
            return SchoolName + query;
        return fallback;
    };
    QString title;
    switch (Mode) {
    case 1:
    case 21:
        title = QStringLiteral("教练员注册管理");
        break;
    case 2:
    case 22:
        title = QStringLiteral("裁判员注册管理");
        break;
    case 23:
        title = QStringLiteral("裁判员执裁简历管理");
        break;
    case 3:
        title = schoolTitle(QStringLiteral("教练员资料管理"), QStringLiteral("教练员资料查询"),
                            QStringLiteral("体校教练员资料管理"));
        break;
    case 4:
        title = schoolTitle(QStringLiteral("文化教师资料管理"), QStringLiteral("文化教师资料查询"),
                            QStringLiteral("体校文化教师资料管理"));
        break;
    case 5:
        title = schoolTitle(QStringLiteral("科研人员资料管理"), QStringLiteral("科研人员资料查询"),
                            QStringLiteral("体校科研人员资料管理"));
        break;
    case 6:
        title = schoolTitle(QStringLiteral("领导资料管理"), QStringLiteral("领导资料查询"),
                            QStringLiteral("体校领导资料管理"));
        break;
    case 9:
        title = QStringLiteral("参赛工作人员名单管理");
        break;
    case 0: {
        // This wording is only the fallback. With a SchoolID set, a type 23 page is titled with
        // the school's name and the general user query text, not with the coach wording chosen
        // below.
        QString byType = QStringLiteral("用户资料管理");
        if (staffType == 23)
            byType = QStringLiteral("教练用户资料管理");
        else if (staffType == 20 || staffType == 34)
            byType = QStringLiteral("申报用户资料管理");
        else if (staffType == 22)
            byType = QStringLiteral("机构管理用户资料管理");
        else if (staffType == 30)
            byType = QStringLiteral("体校管理用户资料管理");
        else if (staffType == 27)
            byType = QStringLiteral("裁判用户资料管理");
        else if (staffType == 24)
            byType = QStringLiteral("参赛单位用户管理");
        title = schoolTitle(QStringLiteral("用户资料管理"), QStringLiteral("用户资料查询"), byType);
        break;
    }
    default:
        title = QStringLiteral("人员资料管理");
    }
    lbFormTitle->setText(title);
}

void TFrmStaff::loadPhotoTitles(int staffType)
{
    if (staffType == 0) {
        cmbPhotoTitles->clear();
    } else if (staffType == PhotoTitlesStaffType) {
        return;
    } else if (TDM *dm = DM()) {
        // The request carries the staff type plus 20, so type 23 goes out as 43.
        const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Athlete_PhotoTitles"),
                                                   UrlPath({dm->OrgID, QString::number(staffType + 20)}));
        cmbPhotoTitles->clear();
        PhotoIDs.clear();
        PhotoWidths.clear();
        PhotoHeights.clear();
        if (reply) {
            QString message;
            const int n = dm->GetRowCount(reply, message);
            for (int i = 0; i < n; ++i) {
                // Row i fills the combo and the three lists together, so a title's index in the
                // combo also finds its id, width and height. Adding to one without the others
                // would shift that match.
                cmbPhotoTitles->addItem(dm->ReadRowText(reply, i, QStringLiteral("phototitle")));
                PhotoIDs << dm->ReadRowText(reply, i, QStringLiteral("photoid"));
                PhotoWidths << dm->ReadRowText(reply, i, QStringLiteral("width"));
                PhotoHeights << dm->ReadRowText(reply, i, QStringLiteral("height"));
            }
            PhotoTitlesStaffType = staffType;
        }
    }
    // Qt makes the first item added to an empty combo the current one; this takes that choice back
    // so that no title is preselected.
    cmbPhotoTitles->setCurrentIndex(-1);
}

// Leaves the page with no person, no open input and every button of the record hidden. Since it
// also resets AddingRecord and ModifyingRecord and ends locked, a caller that wants a blank record
// to type into must unlock and set its flag afterwards, as btnAddStaffClick does. CurrentUserPower
// is not reset here, which is why saving a new record counts its power as 0.
void TFrmStaff::ClearStaffEntry()
{
    plCoach_Info->setEnabled(true);
    // Hiding is also a guard: sendApproval and btnDelete_CoachClick refuse to act while their
    // button is hidden. Whatever shows a record has to bring back the buttons that apply to it.
    for (QPushButton *b :
         {btnApproveOK, btnApproveFail, btnApproveUndo, btnSave_Coach, btnDelete_Coach, btnDeclare, btnDeclareCancel,
          btnPhotoTake, btnModify_Staff, btnReport, btnFunc, btnSchoolCancel, btnInitPassword, btnJudgeResume})
        b->hide();
    edtStartTime_Impower->setEnabled(false);
    edtEndTime_Impower->setEnabled(false);
    cmbUnit_Staff->show();
    cmbSport_Staff->show();
    cmbUnit_Staff->setCurrentIndex(-1);
    cmbSport_Staff->setCurrentIndex(-1);
    for (QWidget *w : std::initializer_list<QWidget *>{
             edtName_Staff,       edtIDCard_Staff,   edtAddress_Staff, edtDept_Staff,     edtDuty_Staff, edtTele_Staff,
             edtPassword_Staff,   edtPostcode_Staff, lbSchool,         cmbDutyType,       cmbDutyLevel,  edtRemark,
             cmbCoachClass,       edtLocal,          edtMajor,         edtGraduateSchool, edtEmail,      edtGender,
             edtJudgeCardNo,      edtJudgeOrg,       edtHeight,        edtWeight,         edtShirtSize,  edtPantsSize,
             edtShoeSize,         edtEmail2,         edtRemark2,       lbStatus_Staff,    lbSavedUser,   lbPhotoStatus,
             edtProfessionalTime, edtDutyTime,       edtUnitTime,      edtGraduateTime,   edtTeacherAge, edtBirthday,
             edtJudgeCardDate})
        ClearText(w);
    for (QComboBox *c : std::initializer_list<QComboBox *>{cmbCoachType, cmbUserPower_Staff, cmbNation, cmbNation2,
                                                           cmbPolitical, cmbEducation, edtDegree, cmbProfessional})
        ClearSelection(c);
    {
        // The adding and modifying flags may still be set at this point, and chkIsForeignChange
        // acts on them. With the signal held back, the reset does not count as a change by the
        // user.
        const QSignalBlocker blocker(chkIsForeign);
        chkIsForeign->setChecked(false);
    }
    {
        // The period, the group and the declare unit shown are the person's values too.
        const QSignalBlocker declare(cmbUnitDeclare);
        cmbUnitDeclare->setCurrentIndex(-1);
        cmbStaff_GroupNo->setCurrentIndex(-1);
    }
    edtStartTime_Impower->clear();
    edtEndTime_Impower->clear();
    lbSchool->hide();
    cmbUnitDeclare->setEnabled(false);
    CurrentStaffName.clear();
    // With an empty id and no new record open, saving, approval and deletion all return without
    // sending anything. Code that needs the id after clearing must copy it first.
    CurrentStaffID.clear();
    CurrentSport.clear();
    CurrentUnit.clear();
    CurrentUnitDeclare.clear();
    imgPhoto->clear();
    plBigImage->hide();
    CurrentEditable = false;
    // A disabled parent disables its children in Qt whatever their own state, so the groups are
    // opened here and the fields are closed one by one in LockStaffEntry.
    for (QWidget *w : std::initializer_list<QWidget *>{Layout_Base, Layout_CoachType, Layout_UserPass, Layout_Coach,
                                                       Layout_Impower, Layout_UnitDeclare})
        w->setEnabled(true);
    ModifyingRecord = false;
    AddingRecord = false;
    UnitDeclareEntered = false;
    endShownLists(false);
    LockStaffEntry();
}

// Models are found through Qt parentage at any depth below the window. A new record list with the
// window above it is emptied without further code; one owned elsewhere has to be emptied
// separately.
void TFrmStaff::endShownLists(bool withUnit)
{
    // Every record list of the page holds rows read for the person shown (their rights, resumes,
    // training, research) or for their unit (its declare units, kept while the next records share
    // the unit): the person's end empties the first, a new context both.
    for (TRecordListModel *rows : findChildren<TRecordListModel *>())
        if (withUnit || rows != UnitDeclareModel)
            rows->Clear();
    if (!withUnit)
        return;
    DeclareListUnit.clear();
    DeclareComboUnit.clear();
    // Clearing a combo changes its current index, and the blocker keeps that from being reported
    // as a choice of declare unit.
    const QSignalBlocker blocker(cmbUnitDeclare);
    cmbUnitDeclare->clear();
}

// Guards actions that need a saved person. A new record has no id until btnSave_CoachClick reads
// it from the reply, so the message tells that case from an empty page. Without a data module the
// answer is still false, only without a message.
bool TFrmStaff::RequireShownPerson()
{
    if (!CurrentStaffID.isEmpty())
        return true;
    if (TDM *dm = DM())
        dm->ShowMessage(AddingRecord ? QStringLiteral("未保存新添加的资料，请先保存！")
                                     : QStringLiteral("请先选择人员！"));
    return false;
}

void TFrmStaff::setRecordFieldsReadOnly(bool readOnly)
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{edtName_Staff, edtIDCard_Staff,   edtAddress_Staff,  edtDept_Staff,
                                          edtTele_Staff, edtDuty_Staff,     edtPostcode_Staff, edtUnitTime,
                                          edtDutyTime,   cmbDutyType,       cmbDutyLevel,      edtProfessionalTime,
                                          edtRemark,     edtPassword_Staff, cmbCoachClass,     cmbNation,
                                          cmbPolitical,  cmbEducation,      edtDegree,         cmbProfessional,
                                          edtLocal,      edtMajor,          edtGraduateSchool, edtGraduateTime,
                                          edtTeacherAge, edtEmail,          edtJudgeCardNo,    edtJudgeCardDate,
                                          edtJudgeOrg,   edtHeight,         edtWeight,         edtShirtSize,
                                          edtPantsSize,  edtShoeSize,       edtEmail2,         edtRemark2})
        SetReadOnly(w, readOnly);
}

// Closes the fields in two ways: choices, gender, birthday and the dates are disabled, while text
// fields become read-only. The enabled state of gender, birthday and the foreign box goes into the
// save request, so btnSave_CoachClick reads the input before it locks.
void TFrmStaff::LockStaffEntry()
{
    for (QWidget *w :
         std::initializer_list<QWidget *>{cmbUnit_Staff, cmbSport_Staff, cmbCoachType, cmbUserPower_Staff, edtGender,
                                          edtBirthday, chkIsForeign, edtStartTime_Impower, edtEndTime_Impower})
        w->setEnabled(false);
    setRecordFieldsReadOnly(true);
}

// Opens what the mode allows but mostly does not close what it leaves out, so it counts on
// LockStaffEntry having run before. Gender and birthday are not opened here; they follow the
// foreign-national box in btnModify_StaffClick and chkIsForeignChange.
void TFrmStaff::UnlockStaffEntry()
{
    TDM *dm = DM();
    auto editable = [](std::initializer_list<QWidget *> fields) {
        for (QWidget *w : fields)
            SetReadOnly(w, false);
    };
    auto base = [&] {
        cmbUnit_Staff->setEnabled(true);
        cmbSport_Staff->setEnabled(true);
        editable({edtName_Staff, edtIDCard_Staff, edtAddress_Staff, edtDept_Staff, edtTele_Staff, edtDuty_Staff,
                  edtPostcode_Staff});
    };
    auto personal = [&] {
        editable({cmbNation, cmbPolitical, cmbEducation, edtDegree, cmbProfessional, edtUnitTime, edtDutyTime,
                  cmbDutyType, cmbDutyLevel, edtProfessionalTime, edtRemark});
    };
    auto career = [&] { editable({edtLocal, edtMajor, edtGraduateSchool, edtGraduateTime, edtTeacherAge, edtEmail}); };
    auto judge = [&] {
        editable({edtJudgeCardNo, edtJudgeCardDate, edtJudgeOrg, edtHeight, edtWeight, edtShirtSize, edtPantsSize,
                  edtShoeSize, edtEmail2, edtRemark2});
    };
    switch (Mode) {
    case 0: {
        base();
        editable({edtUnitTime, edtDutyTime, cmbDutyType, cmbDutyLevel});
        cmbUserPower_Staff->setEnabled(true);
        // There is no closing branch for other users: their dates stay disabled from the lock.
        const bool impower = dm && dm->UserFlag == 22 && dm->UserPower >= 9;
        if (impower) {
            edtStartTime_Impower->setEnabled(true);
            edtEndTime_Impower->setEnabled(true);
        }
        // In mode 0 the coach type follows the type of the record, not the mode.
        cmbCoachType->setEnabled(CurrentStaffType == 23);
        chkIsForeign->setEnabled(false);
        break;
    }
    case 1:
    case 21:
        base();
        personal();
        editable({cmbCoachClass});
        career();
        cmbCoachType->setEnabled(true);
        chkIsForeign->setEnabled(true);
        break;
    case 2:
    case 22:
        base();
        personal();
        editable({cmbCoachClass});
        career();
        judge();
        cmbCoachType->setEnabled(false);
        chkIsForeign->setEnabled(true);
        break;
    case 3:
        base();
        personal();
        editable({cmbCoachClass});
        career();
        cmbCoachType->setEnabled(false);
        chkIsForeign->setEnabled(true);
        break;
    case 4:
    case 5:
    case 6:
        base();
        personal();
        career();
        chkIsForeign->setEnabled(false);
        break;
    case 9:
        base();
        chkIsForeign->setEnabled(true);
        break;
    // Mode 23 ends here too, so the record itself stays locked while that page works on the judge
    // resumes.
    default:
        break;
    }
}

void TFrmStaff::fitInfoPanel()
{
    // Set before measuring: if the panel is hidden, EnsureInfoPanelWidth returns early and the
    // flag stays up to say that the fit is still owed.
    infoWidthPending = true;
    // A shown panel is measured with the columns' new widths, not the last layout's.
    if (plInfo->isVisible())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EnsureInfoPanelWidth();
}

void TFrmStaff::EnsureInfoPanelWidth()
{
    // Only a record panel on the screen has a width to go by; a hidden one still has the size
    // of some earlier layout pass; set-up leaves it to the panel's first showing (eventFilter).
    if (!plInfo->isVisible())
        return;
    infoWidthPending = false;
    // The record panel is asked to be at least 460 wide without the tree and 420 beside it.
    const int minimum = plLeft_Coach->isHidden() ? 460 : 420;
    const int width = plInfo->width();
    if (width >= minimum)
        return;
    // Half of what is missing, shifted by 10 so that the photo column gives more than the list.
    // Without the tree, a panel 400 wide lacks 60, so d is 30: the list goes from 280 to 260 and
    // the photo from 300 to 260, together 60. If a column reaches its floor first, the panel stays
    // narrower than the minimum.
    const int d = (minimum - width) / 2;
    // The list column gives up room only down to what its count and add button need.
    plLeft->setFixedWidth(qMax(plLeft->minimumSizeHint().width(), ColumnWidth(plLeft) - d + 10));
    // The photo column gives up room only down to what its photo and buttons need.
    plImage->setFixedWidth(qMax(plImage->minimumSizeHint().width(), ColumnWidth(plImage) - d - 10));
}

void TFrmStaff::fitListColumn()
{
    // Beside the coach tree, on a window narrower than the page's columns need, the list gives up
    // room down to what its count and add button need rather than run under the record beside it
    // (without the tree the record's own fit takes room from the list and the photo). The set-up
    // of a mode gives it its designed width again.
    if (!LayoutForm->isVisible() || plLeft_Coach->isHidden())
        return;
    // Negative slack is the width that is missing. A form 1000 wide that needs 1040 gives -40, and
    // a list column of 300 becomes 260 unless its own minimum is larger. With room to spare
    // nothing happens, so the column is not widened again here.
    const int slack = LayoutForm->width() - LayoutForm->minimumSizeHint().width();
    if (slack >= 0)
        return;
    const int width = std::max(ColumnWidth(plLeft) + slack, plLeft->minimumSizeHint().width());
    if (width != plLeft->width())
        plLeft->setFixedWidth(width);
}
