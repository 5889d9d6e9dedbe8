// One staff record on the entry tab: the selection in the list, the detail request, the fields,
// the record buttons the service allows, and the rights panels.
#include "UForm_Staff.h"

#include "DataModule.h"
#include "FlowLayout.h"
#include "Frame_ImageProcess.h"
#include "ListItemDelegate.h"
#include "StaffCodes.h"
#include "StaffRequests.h"
#include "StaffWidgets.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>

namespace {

// A flag of the reply counts as set when it is a number above 0.
bool FlagSet(const QString &text)
{
    return !text.isEmpty() && ParseInt(TrimText(text), 0) > 0;
}

// The item of that text when the combo has one, and the text itself in an editable combo.
void ShowComboText(QComboBox *combo, const QString &text)
{
    // A text not in the list gives -1 from findText and so no selection. The edit text is set
    // afterwards because changing the index overwrites it.
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
    if (combo->isEditable())
        combo->setEditText(text);
}

} // namespace

// Runs when another row is chosen and also when code asks for a row through rowToShow, which wins
// over the list's current row. It first settles unsaved work, then shows the record, then brings
// forward the part of the page that the mode works with.
void TFrmStaff::ListAthletesChange(QObject *sender)
{
    TDM *dm = DM();
    if (!dm)
        return;
    // The row chosen, taken before the typed record is let go (the list then names no record).
    const QPersistentModelIndex chosen =
        rowToShow.isValid() ? rowToShow : QPersistentModelIndex(ListAthletes->currentIndex());
    // A new record not yet saved blocks each change of record, whoever asked for it; the highlight
    // is put back only when the list itself was the sender.
    if (AddingRecord) {
        dm->ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        // The user's change of row: the highlight goes back to the record shown, and the choice
        // opens no menu.
        if (sender == ListAthletes)
            Entries.KeepShown();
        return;
    }
    // The user's change of row off an unlocked record or a typed resume: its changes go only when the
    // user lets them (kept, the highlight stays on the record shown), and the row now chosen is shown.
    if (sender == ListAthletes && !letEntryGo())
        return;
    // Tested only now because a persistent index turns invalid when its row is removed, which may
    // happen while the old entry is let go.
    if (!chosen.isValid())
        return;
    const QString staffID = chosen.data(TStaffListModel::StaffIDRole).toString();
    ShowStaffRecord(staffID);
    // Mode 23 works on the judge's resume and does not turn to the entry tab. The record has to be
    // shown first, since the duty lists depend on the CurrentSport it sets. The resume fields
    // start locked until the user adds or picks an entry.
    if (Mode == 23) {
        loadJudgeDutyLists();
        LoadJudgeResume(staffID);
        plResumeEntry_Judge->setEnabled(false);
        btnSave_Judge->setEnabled(false);
        if (EditState == 3) {
            btnAdd_Judge->setEnabled(true);
            btnDelete_Judge->setEnabled(true);
        }
    } else if (TabStaffInfo->currentWidget() != tbEntry) {
        TabStaffInfo->setCurrentWidget(tbEntry);
    }
}

// Fills the duty and game choices for CurrentSport. Both depend on the sport, so moving between
// judges of the same sport sends no new requests.
void TFrmStaff::loadJudgeDutyLists()
{
    TDM *dm = DM();
    if (JudgeDutySport == CurrentSport)
        return;
    JudgeDutySport = CurrentSport;
    cmbJudgeDuty->clear();
    JudgeDutyIDs.clear();
    QString message;
    if (const JsonPtr duties =
            dm->CallInterfaceGet(QStringLiteral("APP_Get_JudgeDuty_List"),
                                 UrlPath({dm->OrgID, dm->StaffID, CurrentSport, QStringLiteral("0")}))) {
        const int n = dm->GetRowCount(duties, message);
        for (int i = 0; i < n; ++i) {
            // Row i of the combo and entry i of JudgeDutyIDs belong together, so both are extended
            // in the same pass and cleared together above.
            JudgeDutyIDs << dm->ReadRowText(duties, i, QStringLiteral("dutyid"));
            cmbJudgeDuty->addItem(dm->ReadRowText(duties, i, QStringLiteral("dutyname")));
        }
    }
    // Qt selects the first item added to an empty combo; without this reset a duty would look
    // chosen though nobody picked it.
    cmbJudgeDuty->setCurrentIndex(-1);
    edtGameName_Judge->clear();
    if (const JsonPtr games = dm->CallInterfaceGet(QStringLiteral("APP_Get_JudgeGame_List"),
                                                   UrlPath({dm->OrgID, CurrentSport, QStringLiteral("0")}))) {
        const int n = dm->GetRowCount(games, message);
        for (int i = 0; i < n; ++i)
            edtGameName_Judge->addItem(dm->ReadRowText(games, i, QStringLiteral("gamename")));
    }
    edtGameName_Judge->setCurrentIndex(-1);
}

// Loads one person and fills the entry tab from a single reply. The order matters:
// showRecordFields sets CurrentStaffType, CurrentUnit and CurrentUserPower, and the buttons,
// cached lists and rights panels after it decide by them.
void TFrmStaff::ShowStaffRecord(const QString &shownID)
{
    TDM *dm = DM();
    if (!dm)
        return;
    // Callers pass CurrentStaffID itself, which the clearing empties.
    const QString staffID = shownID;
    // The record read again after a command on it: the command asked before it sent.
    const ShownEntries::Filling fill =
        Entries.Fill(plCoach_Info, !staffID.isEmpty() && staffID == CurrentStaffID ? ShownEntries::Reading::Again
                                                                                   : ShownEntries::Reading::Another);
    // When the filling is refused, the method leaves before anything is cleared or requested, so
    // the record shown stays as it is.
    if (!fill)
        return;
    // The photo panel belongs to the person it was opened for: another person shown closes it.
    if (frrmImage1->AthleteID != staffID)
        frrmImage1->EndPhotoWork();
    // Cleared before the request: if the service fails, the page does not go on showing the
    // previous person's data.
    ClearStaffEntry();
    const JsonPtr reply = dm->CallInterfaceSecure(
        QStringLiteral("Interface_Staff_Function"), QString(),
        StaffRequests::DetailRequest({dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass}, Mode, staffID), false);
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    // The fields come first because the steps below read the state they set from the reply, not
    // from the previous person.
    showRecordFields(reply);
    layoutRecordButtons(reply);
    auto text = [&](const char *key) { return dm->ReadRowText(reply, 0, QString::fromLatin1(key)); };

    if (OneOf(CurrentStaffType, {34, 20, 23}) && dm->OrgFuncType != 10) {
        // DeclareComboUnit names the unit whose choices the combo holds, so people of one unit
        // share one filling. It is updated only when the reply carried a list; otherwise the next
        // record tries again.
        if (CurrentUnit != DeclareComboUnit) {
            if (const JsonPtr units = dm->ReadRowArray(reply, 0, QStringLiteral("unitdeclarelist"))) {
                cmbUnitDeclare->clear();
                const int n = units->is_array() ? int(units->size()) : 0;
                for (int i = 0; i < n; ++i)
                    cmbUnitDeclare->addItem(TDM::ReadArrayText(units, i, QStringLiteral("unitname")));
                DeclareComboUnit = CurrentUnit;
            }
        }
        // Selected for each record, also when the choices were kept from the previous one.
        TDM::SelectComboText(cmbUnitDeclare, CurrentUnitDeclare);
        if (dm->UserPower >= 9)
            cmbUnitDeclare->setEnabled(true);
    }
    const QString photoStatus = text("photostatus");
    lbPhotoStatus->setText(photoStatus.isEmpty() ? QStringLiteral("尚未录入图片资料") : photoStatus);
    // The titles depend on the staff type and are kept until another type is shown. As with the
    // units, the type is remembered only once a list has come.
    if (CurrentStaffType != PhotoTitlesStaffType) {
        if (const JsonPtr titles = dm->ReadRowArray(reply, 0, QStringLiteral("phototitles"))) {
            cmbPhotoTitles->clear();
            PhotoIDs.clear();
            PhotoWidths.clear();
            PhotoHeights.clear();
            const int n = titles->is_array() ? int(titles->size()) : 0;
            for (int i = 0; i < n; ++i) {
                // The four appends of one pass make one row; btnPhotoTakeClick later reads the id,
                // width and height by the combo's index.
                cmbPhotoTitles->addItem(TDM::ReadArrayText(titles, i, QStringLiteral("phototitle")));
                PhotoIDs << TDM::ReadArrayText(titles, i, QStringLiteral("photoid"));
                PhotoWidths << TDM::ReadArrayText(titles, i, QStringLiteral("width"));
                PhotoHeights << TDM::ReadArrayText(titles, i, QStringLiteral("height"));
            }
            PhotoTitlesStaffType = CurrentStaffType;
        }
    }
    // No title stays chosen, neither the first one just added nor the previous person's, so a
    // picture is fetched only when the user picks a title.
    cmbPhotoTitles->setCurrentIndex(-1);
    showRightsPanels();
    // The unit's declaration list has its own marker, DeclareListUnit, apart from the combo's:
    // this list is loaded for these types whatever OrgFuncType is.
    if (OneOf(CurrentStaffType, {34, 20, 23}) && CurrentUnit != DeclareListUnit) {
        LoadUnitDeclareList(CurrentUnit);
        DeclareListUnit = CurrentUnit;
    }
}

// Copies row 0 of the reply into the fields and into the Current... members that the other
// commands of the page use. It sends no request of its own, and which fields take part depends on
// the staff type and on Mode.
void TFrmStaff::showRecordFields(const JsonPtr &reply)
{
    TDM *dm = DM();
    auto text = [&](const char *key) { return dm->ReadRowText(reply, 0, QString::fromLatin1(key)); };
    // A number the reply does not hold as a number reads as empty.
    auto number = [&](const char *key, int empty) {
        // For "stafftype" with 23 as the fallback, "30" gives 30, while an empty or non-numeric
        // text gives 23.
        int value = 0;
        return TryParseInt(TrimText(text(key)), value) ? value : empty;
    };

    CurrentSport = text("sport");
    CurrentStaffType = number("stafftype", 23);
    const int t = CurrentStaffType;
    // The types listed here choose their unit from the combo's list; type 30 is not among them and
    // is handled below.
    if (OneOf(t, {23, 27, 22, 26, 20, 24, 34, 31, 32, 33})) {
        TDM::SelectComboText(cmbUnit_Staff, text("unit"));
        cmbUnit_Staff->show();
    }
    if (OneOf(t, {23, 27, 22, 26})) {
        TDM::SelectComboText(cmbSport_Staff, CurrentSport);
        cmbSport_Staff->show();
    } else if (OneOf(t, {20, 24, 34})) {
        // The sport is selected even when the combo is hidden, so the value is in place for users
        // below power 9 as well.
        TDM::SelectComboText(cmbSport_Staff, CurrentSport);
        cmbSport_Staff->setVisible(dm->UserPower >= 9);
    } else if (OneOf(t, {30, 31, 32, 33})) {
        cmbSport_Staff->hide();
    }
    // For type 30 the combo is rebuilt with the record's own unit as its one item, and hidden when
    // the record names no unit.
    if (t == 30) {
        const QString unit = text("unit");
        if (!unit.isEmpty()) {
            cmbUnit_Staff->clear();
            cmbUnit_Staff->addItem(unit);
            cmbUnit_Staff->setCurrentIndex(0);
            cmbUnit_Staff->show();
        } else {
            cmbUnit_Staff->hide();
        }
    }

    CurrentUnit = text("unit");
    CurrentUnitDeclare = text("unitdeclare");
    edtName_Staff->setText(text("name"));
    CurrentStaffName = edtName_Staff->text();
    edtIDCard_Staff->setText(text("idcard"));
    edtAddress_Staff->setText(text("address"));
    edtDept_Staff->setText(text("department"));
    edtDuty_Staff->setText(text("duty"));
    edtTele_Staff->setText(text("mobile"));
    // The password field is emptied and hidden, so a text typed for one person cannot carry over
    // to the next.
    edtPassword_Staff->clear();
    edtPassword_Staff->hide();
    edtPostcode_Staff->setText(text("postalcode"));
    // Taken from the reply, not from the id asked for. The photo, report and rights requests all
    // use this value, and it was empty since the clearing.
    CurrentStaffID = text("staffid");
    CurrentUserPower = number("userpower", 0);
    CurrentUserPowerText = text("userpowertext");
    CurrentUserID = text("userid");
    edtUnitTime->setText(text("unittime"));
    edtDutyTime->setText(text("dutytime"));
    cmbDutyType->setText(text("dutytype"));
    cmbDutyLevel->setText(text("dutylevel"));
    edtGender->setText(text("gender"));
    edtBirthday->setText(text("birthday"));

    if (Mode == 0)
        cmbStaff_GroupNo->setCurrentIndex(number("groupno", 0));
    {
        // Filling the box is not a user's change, so its signals are held back; the braces end the
        // blocking right after the assignment.
        const QSignalBlocker blocker(chkIsForeign);
        chkIsForeign->setChecked(number("isforeign", 0) != 0);
    }
    const bool coach = t == 23;
    if (coach) {
        // Types count from 1 and combo rows from 0: 1 selects row 0 and 9 selects row 8.
        // Everything above 9 shares row 9, so 12 selects row 9, and 0 or an empty field gives -1,
        // no selection.
        const int type = number("coachtypeint", 0);
        cmbCoachType->setCurrentIndex(type > 9 ? 9 : type - 1);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{lbCoachType, edtPostcode_Staff, lbPostCode})
        w->setEnabled(coach);
    if (Mode == 0 || Mode == 9)
        TDM::SelectComboText(cmbUserPower_Staff, CurrentUserPowerText);

    // These modes show the enrolment and approval status joined by "||"; modes 0 and 9 show the
    // plain status instead.
    const bool enrolModes = OneOf(Mode, {1, 2, 21, 22, 3, 23});
    if (enrolModes)
        lbStatus_Staff->setText(text("enrollstatus") + QStringLiteral("||") + text("approvestatus"));
    else if (Mode == 0 || Mode == 9)
        lbStatus_Staff->setText(text("status"));
    lbSchool->setText(text("schoolname"));
    // A record without a school gives its line's room to the rows below.
    lbSchool->setVisible(!lbSchool->text().isEmpty());
    QString savedUser = text("useridpass");
    // The photo status is added only when the text does not already carry it, so that it does not
    // appear twice.
    if (!savedUser.contains(QStringLiteral("照片状态")) && (enrolModes || Mode == 9)) {
        const QString photo = text("photostatus");
        savedUser += QStringLiteral("照片状态:") + (photo.isEmpty() ? QStringLiteral("无照片") : photo);
    }
    lbSavedUser->setText(savedUser);

    if (Mode != 0 && Mode != 9) {
        const QString nation = text("nation");
        // The second nation box is filled only while it is in use; cmbNation takes the value
        // either way.
        if (!cmbNation2->isHidden())
            ShowComboText(cmbNation2, nation);
        cmbNation->setText(nation);
        cmbPolitical->setText(text("politics"));
        cmbEducation->setText(text("education"));
        edtDegree->setText(text("degree"));
        cmbProfessional->setText(text("professional"));
        edtProfessionalTime->setText(text("professionaltime"));
        edtGraduateTime->setText(text("graduatetime"));
        edtTeacherAge->setText(text("teacherage"));
        edtLocal->setText(text("local"));
        edtMajor->setText(text("major"));
        edtGraduateSchool->setText(text("school"));
        edtEmail->setText(text("email"));
        edtRemark->setText(text("remark"));
        cmbCoachClass->setText(text("coachclass"));
        // These modes have a second pair of e-mail and remark fields, filled from the same two
        // values as the first pair.
        if (OneOf(Mode, {2, 22, 23})) {
            edtJudgeCardNo->setText(text("judgecardno"));
            edtJudgeOrg->setText(text("judgeorg"));
            edtHeight->setText(text("height"));
            edtWeight->setText(text("weight"));
            edtJudgeCardDate->setText(text("judgecarddate"));
            edtShirtSize->setText(text("shirtsize"));
            edtPantsSize->setText(text("pantssize"));
            edtShoeSize->setText(text("shoesize"));
            edtEmail2->setText(text("email"));
            edtRemark2->setText(text("remark"));
        }
    }
    // The period fields open only in mode 0 for a user of flag 22 with power 9 or more; for others
    // the block is disabled and not filled.
    if (Mode == 0 && dm->UserFlag == 22 && dm->UserPower >= 9) {
        edtStartTime_Impower->setText(text("impowerstarttime"));
        edtEndTime_Impower->setText(text("impowerendtime"));
        Layout_Impower->setEnabled(true);
        edtStartTime_Impower->setEnabled(true);
        edtEndTime_Impower->setEnabled(true);
    } else {
        Layout_Impower->setEnabled(false);
    }
}

// Builds the button row from the flags of the reply. The order of the place calls is the order on
// screen. In mode 1 for a user below power 9, with only modifying and approving allowed, the row
// is modify 0, function 1, approve 2, reject 3, report 4.
void TFrmStaff::layoutRecordButtons(const JsonPtr &reply)
{
    TDM *dm = DM();
    auto flag = [&](const char *key) { return FlagSet(dm->ReadRowText(reply, 0, QString::fromLatin1(key))); };
    int n = 0;
    // Moves the button to the next free position, shows it and counts on, so buttons that are left
    // out leave no gap.
    auto place = [&](QPushButton *button) {
        recordButtonRow->MoveWidget(button, n);
        button->show();
        ++n;
    };
    const bool powerful = dm->UserPower >= 9;
    // CurrentEditable is set in each of the three cases, so it does not keep the previous person's
    // value. The second case lets a user of flag 22 with power 9 modify in mode 0 even without the
    // service's flag.
    if (flag("enablemodify")) {
        place(btnModify_Staff);
        CurrentEditable = true;
        btnPhotoTake->setVisible(Mode != 0);
    } else if (Mode == 0 && dm->UserFlag == 22 && powerful) {
        place(btnModify_Staff);
        CurrentEditable = true;
        btnPhotoTake->hide();
    } else {
        CurrentEditable = false;
        btnPhotoTake->hide();
    }
    // The service may allow taking pictures on a record that cannot be modified. This has to
    // follow the block above, which would hide the button again. Its visibility also decides
    // whether a picture can be deleted.
    if (btnPhotoTake->isHidden() && flag("enabletake"))
        btnPhotoTake->show();
    if (OneOf(Mode, {1, 2, 21, 22, 3, 9})) {
        place(Mode == 2 || Mode == 22 ? btnJudgeResume : btnFunc);
        if (flag("enabledeclare"))
            place(btnDeclare);
        if (flag("declareundo"))
            place(btnDeclareCancel);
    }
    // Mode 9 offers approval only for staff types 23 and 27; modes 0, 1 and 2 offer it for each
    // type, always subject to the reply's flags.
    if (OneOf(Mode, {0, 1, 2}) || (Mode == 9 && OneOf(CurrentStaffType, {23, 27}))) {
        if (flag("enableapprove")) {
            place(btnApproveOK);
            place(btnApproveFail);
        } else {
            btnApproveOK->hide();
            btnApproveFail->hide();
        }
        if (flag("enableapproveundo"))
            place(btnApproveUndo);
        else
            btnApproveUndo->hide();
    }
    place(btnReport);
    if (OneOf(Mode, {0, 1, 2}) && powerful)
        place(btnInitPassword);
    if (Mode == 0 && !dm->ReadRowText(reply, 0, QStringLiteral("schoolname")).isEmpty())
        place(btnSchoolCancel);
}

// Decides which rights panels the person gets and loads only the lists that will be seen. Mode 9
// always shows the sports and other modes except 0 hide them; in mode 0 the staff type and the
// person's own power decide.
void TFrmStaff::showRightsPanels()
{
    TDM *dm = DM();
    const int t = CurrentStaffType;
    const int p = CurrentUserPower;
    if (Mode == 9) {
        LoadStaffSports(CurrentStaffID);
        plStaffSports->show();
        cmbStaffSports->setCurrentIndex(-1);
        return;
    }
    if (Mode != 0) {
        plStaffSports->hide();
        return;
    }
    // The power meant here is that of the person shown, not of the user. For type 22, power 1
    // gives sports only, power 2 gives sports and games, and power 3 gives neither. Type 23 gets
    // sports at any power.
    const bool sportsOnly = t == 23 || (OneOf(t, {20, 24, 34}) && OneOf(p, {2, 6, 7}) && dm->OrgFuncType != 10) ||
                            (t == 22 && OneOf(p, {1, 6, 7})) || (t == 30 && OneOf(p, {0, 1, 2, 6}));
    const bool sportsAndGames = (t == 22 && p == 2) || t == 27;
    if (sportsOnly) {
        LoadStaffSports(CurrentStaffID);
        plStaffSports->show();
        plStaffGames->hide();
    } else if (sportsAndGames) {
        LoadStaffSports(CurrentStaffID);
        LoadStaffGames(CurrentStaffID);
        plStaffSports->show();
        plStaffGames->show();
    } else {
        plStaffSports->hide();
        plStaffGames->hide();
    }
    // Clears both choices, so nothing picked for the previous person can be added to this one.
    cmbStaffGame->setCurrentIndex(-1);
    cmbStaffSports->setCurrentIndex(-1);
}
