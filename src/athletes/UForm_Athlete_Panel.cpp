// The record panel's states: cleared, locked (view), unlocked (editing).

#include "UForm_Athlete.h"

#include "actions/AthleteCoaches.h"
#include "flags/AthleteFlagFields.h"
#include "gameresults/AthleteGameResults.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "requests/AthleteRequestPages.h"
#include "subrecords/AthleteRecordTabs.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include "AthleteFields.h"
#include "DataModule.h"
#include "DateEdit.h"
#include "IDCardFmx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Like the three helpers below, this uses each pointer unchecked. ClearAthleteInfo passes widgets
// of several topics, so those topics must exist before it is first called.
void Hide(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->hide();
}

void Disable(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets)
        w->setEnabled(false);
}

// Clearing a box that held text emits its change signals, so connected handlers run in the middle
// of the caller's work.
void Empty(std::initializer_list<QLineEdit *> edits)
{
    for (QLineEdit *e : edits)
        e->clear();
}

void NoChoice(std::initializer_list<QComboBox *> combos)
{
    for (QComboBox *c : combos)
        c->setCurrentIndex(-1);
}

} // namespace

// Brings the panel to the state of having no athlete: actions hidden, fields emptied, remembered
// values and flags reset, and the fields locked at the end. Code that then loads a record has to
// show again the buttons that record allows.
void TFrmAthlete::ClearAthleteInfo()
{
    // No athlete from the first step on: the fields emptied below run their own handlers, and a
    // field the user entered would otherwise send its emptied value for the athlete being left.
    CurrentAthleteID.clear();
    Hide({btnApproveOK, btnApproveFail, btnApproveUndo, btnSave_Athlete, btnDeleteAthlete, btnDeclare, btnDeclareCancel,
          btnModify_Athlete, btnReport, plAthlete_Coach, plAthlete_Coach2, btnReturnSchool, btnSetNoFinger,
          btnMatchFinger, btnTeamManage, btnAthleteModify});
    // Integers used as flags: zero withholds the right, and the picture code tests them with != 0.
    RecordEnableFlag = EnableTakeFinger = RecordHasIDCard = EnableTakeIDCard = NeedDiploma = EnableTakePhoto =
        EnableTakeAddon = 0;
    // Going through -1 first makes a lone unit count as a change even if it was already chosen:
    // index 0 becomes -1, then 0 again, and the change signal is sent both times. The sport below
    // is set directly, so a lone sport that is already chosen sends none.
    cmbUnit_Athlete->setCurrentIndex(-1);
    if (cmbUnit_Athlete->count() == 1)
        cmbUnit_Athlete->setCurrentIndex(0);
    cmbSport_Athlete->setCurrentIndex(cmbSport_Athlete->count() == 1 ? 0 : -1);
    cmbUnitDeclare->setCurrentIndex(-1);
    // UnlockAthleteFields enables it again, for users with sufficient power only.
    cmbUnitDeclare->setEnabled(false);
    Empty({edtName_Athlete, edtIDCard_Athlete, edtAddress_Athlete, edtSchool_Athlete, edtSchoolReg, edtSchool_Time,
           edtCoach_Athlete, edtTrainingTime, edtSchoolNum_Athlete, edtPolice_Athlete, edtHousehold_Athlete,
           edtParantName_Athlete, edtParantTele_Athlete, edtParantUnit_Athlete, edtNativePlace_Athlete,
           edtUnitDeclare});
    // Neither LockAthleteFields nor UnlockAthleteFields lists this field, so its read-only state
    // is set here and outlasts a switch to editing.
    SetFieldReadOnly(edtUnitDeclare, true);
    Empty({edtAddon, edtAthleteRemark, edtParantAddress_Athlete, edtGender_Athlete, edtBirthYear, edtCultureResult});
    // Locking and unlocking leave these boxes alone, so they stay disabled during editing unless
    // other code enables them.
    for (QCheckBox *box : {chkNonLocal, chkProfessional, chkAtSchool}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
    // Disabled rather than read-only, and not among the fields UnlockAthleteFields opens, so
    // starting to edit does not make them writable.
    Disable({edtGender_Athlete, edtBirthYear, edtCultureResult});
    for (QLabel *label : {lbStatus_Athlete, PhotoTopic->lbPhotoStatus, lbStatus_Finger, lbInfoStatus, lbEnrollID})
        label->clear();
    Empty({edtNationEnrollNo, edtNationTime, edtNationTime2});
    cmbGrade_Athlete->setCurrentIndex(-1);
    IdCardTopic->myIDCardFrame->ClearCardDisplay();
    imgPhoto->clear();
    Hide({plRemark_Athlete, plCoachHistory, btnSave_Athlete, btnPhotoTake, PhotoTopic->btnPhotoDelete,
          RequestTopic->lbStartTime, RequestTopic->edtStartTime, RequestTopic->lbEndTime, RequestTopic->edtEndTime,
          RequestTopic->lbRequestType, RequestTopic->cmbRequestType, RequestTopic->lbRequestRemark,
          RequestTopic->edtRequestRemark, RequestTopic->lbRequestTeam, RequestTopic->edtRequestTeam,
          RequestTopic->btnRequestGo});
    Disable({RequestTopic->plRequestInfo, RequestTopic->btnRequestApproveOK, RequestTopic->btnRequestApproveBack,
             RequestTopic->btnRequestApproveModify, RequestTopic->btnRequestApproveReturn,
             RequestTopic->btnRequestApproveCancel, RequestTopic->btnApproveOK2, RequestTopic->btnApproveFail2,
             RequestTopic->btnApproveCancel});
    Hide({btnInfoEntry, btnQueryTotal, lbNationFlag});
    InfoEntryKind = 0;
    NoChoice({cmbCounty, cmbQuality, cmbBoardFeelType, cmbBoardStandard, cmbDormBuildingNo, cmbClassID});
    Empty({edtDormRoomNo, edtBedNo, edtTrainingStart, edtTrainingEnd});
    // Emptied through its text, not its index. setEditText does nothing on a combo without a line
    // edit, so this box has to stay editable.
    cmbNationality->setEditText(QString());
    RequestTopic->lbRequestTitle->clear();
    Hide({RequestTopic->plRequest, RequestTopic->plRequest2});
    RequestTopic->lbRequestStatus->clear();
    Hide({RequestTopic->btnRequestApplying, btnRequest, RequestTopic->plApproveButtons2, plBigImage});
    Disable({IdCardTopic->btnStartCard, IdCardTopic->btnDeleteCard, IdCardTopic->edtSchoolCardNo});
    IdCardTopic->plSchoolCard->hide();
    plCoachTime->hide();
    CoachTopic->CoachHistoryIndex = -1;
    // What is remembered of the record goes together with its fields; a value left here would be
    // taken for the next athlete's.
    RecordApproveBack = 0;
    RecordCoachEnroll.clear();
    RecordSport.clear();
    CurrentAthleteName.clear();
    RecordClassName.clear();
    RecordCardNo.clear();
    CurrentIDCard.clear();
    RecordSchoolGrade.clear();
    RecordNonLocal = 0;
    // Reset after the fields are emptied, since clearing them runs their handlers. A flag raised
    // by one of those is taken back here; reset earlier, it could pass for a change made by the
    // user.
    RecordModified = CoachTopic->CoachChanged = EditMode = NewRecord = IdCardTopic->IDCardChanged =
        IdCardTopic->IDCardEntered = AthleteFlagEntered = RequestTopic->ScoreTypeEntered = EntryAdding = false;
    FlagTopic->ForgetEntries();
    LockAthleteFields();
}

// Puts the panel in its viewing state without touching the values, so it serves a loaded record as
// well as an emptied one. Most fields become read-only rather than disabled, which keeps their
// text selectable.
void TFrmAthlete::LockAthleteFields()
{
    ModifyKind = 0;
    // These two are disabled outright, and UnlockAthleteFields does not enable them. Code that
    // lets the user change unit or sport has to do so itself.
    Disable({cmbUnit_Athlete, cmbSport_Athlete});
    for (QLineEdit *e : {edtName_Athlete, edtIDCard_Athlete, edtAddress_Athlete, edtSchool_Athlete, edtSchoolReg,
                         edtSchool_Time, edtCoach_Athlete, edtTrainingTime, edtSchoolNum_Athlete, edtPolice_Athlete,
                         edtHousehold_Athlete, edtParantName_Athlete, edtParantTele_Athlete, edtParantUnit_Athlete,
                         edtParantAddress_Athlete, edtNativePlace_Athlete, edtAddon, edtAthleteRemark})
        SetFieldReadOnly(e, true);
    // Lifts a disabling done elsewhere, so that these boxes are shown as read-only text and not
    // greyed out.
    for (QLineEdit *e : {edtName_Athlete, edtIDCard_Athlete, edtAddress_Athlete, edtSchool_Athlete, edtSchoolReg,
                         edtSchool_Time, edtCoach_Athlete, edtSchoolNum_Athlete, edtPolice_Athlete,
                         edtHousehold_Athlete, edtParantName_Athlete, edtParantTele_Athlete, edtParantUnit_Athlete,
                         edtParantAddress_Athlete, edtDormRoomNo, edtBedNo, edtTrainingStart, edtTrainingEnd})
        e->setEnabled(true);
    // The list type is spelled out because line edits and combos share no single deduced type in a
    // bare braced list.
    for (QWidget *w : std::initializer_list<QWidget *>{
             edtDormRoomNo, edtBedNo, edtTrainingStart, edtTrainingEnd, cmbNationality, edtNationEnrollNo,
             edtNationTime, edtNationTime2, cmbGrade_Athlete, cmbCounty, cmbQuality, cmbBoardFeelType, cmbBoardStandard,
             cmbDormBuildingNo, cmbClassID, cmbAthleteFlag_Athlete})
        SetFieldReadOnly(w, true);
}

// Opens the fields for typing. It does not set EditMode or NewRecord; NewRecord has to be right
// before the call, as the coach field depends on it.
void TFrmAthlete::UnlockAthleteFields()
{
    TDM &d = dm();
    for (QLineEdit *e :
         {edtName_Athlete, edtIDCard_Athlete, edtAddress_Athlete, edtSchool_Athlete, edtSchoolReg, edtSchool_Time})
        SetFieldReadOnly(e, false);
    // A new record leaves the coach writable everywhere. For an existing one, NewRecord is false,
    // so an organisation of type 6 gets true and a read-only field, while other organisations get
    // false and may type.
    SetFieldReadOnly(edtCoach_Athlete, !NewRecord && (d.OrgFuncType == 6 || d.InfoType == 6));
    for (QWidget *w : std::initializer_list<QWidget *>{edtTrainingTime,
                                                       edtSchoolNum_Athlete,
                                                       edtPolice_Athlete,
                                                       edtHousehold_Athlete,
                                                       edtParantName_Athlete,
                                                       edtParantTele_Athlete,
                                                       edtParantUnit_Athlete,
                                                       edtParantAddress_Athlete,
                                                       edtNativePlace_Athlete,
                                                       edtDormRoomNo,
                                                       edtAthleteRemark,
                                                       cmbNationality,
                                                       cmbGrade_Athlete,
                                                       cmbCounty,
                                                       cmbQuality,
                                                       cmbBoardFeelType,
                                                       cmbBoardStandard,
                                                       cmbDormBuildingNo,
                                                       cmbClassID,
                                                       cmbAthleteFlag_Athlete,
                                                       edtBedNo,
                                                       edtTrainingStart,
                                                       edtTrainingEnd,
                                                       edtAddon,
                                                       edtNationEnrollNo,
                                                       edtNationTime,
                                                       edtNationTime2})
        SetFieldReadOnly(w, false);
    // Both conditions must hold: UserFlag 20 with UserPower 9 enables the box, the same user with
    // UserPower 8 finds it disabled.
    cmbUnitDeclare->setEnabled(d.UserFlag == 20 && d.UserPower >= 9);
    // isVisibleTo asks whether the field would show if the panel did, so the answer is right even
    // while the page itself is not on screen; isVisible would then say false. The mark appears
    // only for an empty number, and ClearAthleteInfo hides it again.
    if (edtNationEnrollNo->isVisibleTo(plAthlete_Info) && edtNationEnrollNo->text().isEmpty())
        lbNationFlag->show();
}

namespace {

// Keeps a read-only combo's choice: its list does not open and the keys that step through the
// items do not move it. Typing is refused by its read-only line edit; the wheel passes on to the
// page, as over every read-only box.
class ReadOnlyComboGuard final : public QObject
{
public:
    // The combo is the parent as well as the watched object, so the guard is destroyed with it and
    // eventFilter can get the combo back from parent().
    explicit ReadOnlyComboGuard(QComboBox *combo)
        : QObject(combo)
    {
        combo->installEventFilter(this);
    }

protected:
    // Returning true swallows the event, false lets the combo have it. The read-only state is
    // asked on each event, so the guard can stay installed while the field is writable and then
    // lets everything through.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *combo = static_cast<QComboBox *>(parent());
        if (watched != combo || !IsFieldReadOnly(combo))
            return false;
        switch (event->type()) {
        // Keeps the list closed. In an editable combo, clicks on the text go to the line edit, a
        // child widget, so its text can still be selected.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Tab and Shift+Tab must pass, or the keyboard focus would be caught in the read-only
            // box.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return false;
            // An editable combo's other keys go to its line edit; a plain one would choose by them.
            return !combo->isEditable() || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                   key == Qt::Key_PageDown || key == Qt::Key_F4;
        }
        default:
            return false;
        }
    }
};

} // namespace

// One switch for the kinds of field the panel uses. Other widgets only get the property, and a
// null field is ignored, since qobject_cast gives null for null.
void SetFieldReadOnly(QWidget *field, bool readOnly)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(readOnly);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setReadOnly(readOnly);
    else if (auto *combo = qobject_cast<QComboBox *>(field)) {
        // Only an editable combo has a line edit; for a plain one the guard alone keeps the
        // choice.
        if (combo->lineEdit())
            combo->lineEdit()->setReadOnly(readOnly);
        // The property marks a combo that already has its guard. Without it, each locking and
        // unlocking would install one more event filter. The first call installs it even when the
        // field is to be writable.
        if (!combo->property("readOnlyGuard").toBool()) {
            new ReadOnlyComboGuard(combo);
            combo->setProperty("readOnlyGuard", true);
        }
    }
    // On line edits and plain text boxes this is Qt's own readOnly property, so it repeats the
    // state just set. A combo has no such property, and the value stored here is what
    // IsFieldReadOnly and the guard read.
    if (field)
        field->setProperty("readOnly", readOnly);
}

// A combo that SetFieldReadOnly has not yet handled has no value stored and counts as writable, as
// does a null field.
bool IsFieldReadOnly(const QWidget *field)
{
    return field && field->property("readOnly").toBool();
}

// Without an import topic there is no drop to stop, and the call does nothing.
void TFrmAthlete::PageLeft()
{
    // A drop's files are sent while its page is seen; another page ends it after its current file.
    if (ImportTopic)
        ImportTopic->StopDrops();
}
