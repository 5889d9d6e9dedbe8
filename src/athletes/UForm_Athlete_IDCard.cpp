// The record's ID card and campus card: card readings through the card frame, the check of a
// typed ID number, the card picture's menu and the campus card number.
#include "AthleteList.h"
#include "DataModule.h"
#include "IDCardFmx.h"
#include "UForm_Athlete.h"
#include "UrlPath.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

// Drives the ID card reader for registering and looking up athletes, checks an ID number typed
// into a new record, and sends card data and campus card numbers to the service. The reader
// buttons first give the card frame its context and mode, then start it. The typed number passes
// through three handlers: entering the field arms the check, a change marks it, leaving runs it
// and decides whether saving is allowed. The sync and campus card actions send their change for
// CurrentAthleteID and then load the record again, so the form shows the stored state.
int RowInt(const JsonPtr &rows, const char *key)
{
    bool ok = false;
    const int value = TDM::ReadArrayText(rows, 0, QString::fromLatin1(key)).trimmed().toInt(&ok);
    // Text that is not a whole number, empty included, counts as 0: " 12 " gives 12, "12a" gives
    // 0.
    return ok ? value : 0;
}

} // namespace

void TFrmAthlete::btnStartIDCardClick()
{
    TDM &d = dm();
    // A reading registers and shows other records: an unsaved new one would be lost.
    if (NewRecord) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    // Types from -3 up pass here; btnIDCardQueryClick also takes -4.
    if (AthleteType < -3) {
        d.ShowMessage(QStringLiteral("运动员类别不明，无法执行！"));
        return;
    }
    if (ListTopic->cmbSport->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择申报项目！"));
        return;
    }
    if (ListTopic->cmbUnit->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择申报单位！"));
        return;
    }
    // The frame needs type, unit, school and sport before the reader starts, as a card may be read
    // from then on.
    myIDCardFrame->SetRegistrationContextForSchool(AthleteType, ListTopic->cmbUnit->currentText(), d.SchoolID,
                                                   ListTopic->cmbSport->currentText());
    myIDCardFrame->SetIDCardWorkMode(3);
    myIDCardFrame->SetIDCardOption(0);
    myIDCardFrame->StartIDCardReader(true);
}

void TFrmAthlete::btnIDCardQueryClick()
{
    TDM &d = dm();
    if (NewRecord) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    if (AthleteType < -4 || AthleteType > 30) {
        d.ShowMessage(QStringLiteral("运动员类别不明，无法执行！"));
        return;
    }
    // Type 16 may go on without a unit; the frame then gets an empty one.
    if (ListTopic->cmbUnit->currentIndex() < 0 && AthleteType != 16) {
        d.ShowMessage(QStringLiteral("请先选择申报单位！"));
        return;
    }
    const QString unit = ListTopic->cmbUnit->currentIndex() < 0 ? QString() : ListTopic->cmbUnit->currentText();
    // Type 16 keeps its own number; the other types are all handed over as -3, with the school
    // given just for user flag 30.
    if (AthleteType == 16)
        myIDCardFrame->SetRegistrationContextForSchool(16, unit, QString(), QString());
    else
        myIDCardFrame->SetRegistrationContextForSchool(-3, unit, d.UserFlag == 30 ? d.SchoolID : QString(), QString());
    // Mode 4 needs both type 16 and user flag 20, 22 or 24. Type 16 with flag 30, for example,
    // gets mode 0.
    const bool declares = AthleteType == 16 && (d.UserFlag == 20 || d.UserFlag == 24 || d.UserFlag == 22);
    myIDCardFrame->SetIDCardWorkMode(declares ? 4 : 0);
    myIDCardFrame->SetIDCardOption(0);
    myIDCardFrame->StartIDCardReader(true);
}

void TFrmAthlete::edtIDCard_AthleteEnter()
{
    // Cleared with the record (not once per form), so a number the program writes into a new
    // record does not arm the check before the user has entered the field.
    if (!IDCardEntered) {
        // Later entries skip this block, so a change marked earlier but not yet checked is kept.
        IDCardEntered = true;
        IDCardChanged = false;
    }
}

void TFrmAthlete::edtIDCard_AthleteChangeTracking()
{
    // A shown record being modified: the number is one of its changed fields.
    if (EditMode) {
        // Without a current record there is nothing to mark as modified. Either way edit mode ends
        // here and never arms the check made on leaving the field.
        if (!CurrentAthleteID.isEmpty())
            markModified();
        return;
    }
    if (NewRecord && IDCardEntered)
        IDCardChanged = true;
}

void TFrmAthlete::edtIDCard_AthleteExit()
{
    if (!NewRecord || !IDCardChanged)
        return;
    // Disarmed before the check runs, so leaving the field again without typing neither repeats
    // the query nor shows its message twice.
    IDCardChanged = false;
    TDM &d = dm();
    const auto allowSave = [this] {
        if (!btnSave_Athlete->isEnabled())
            btnSave_Athlete->setEnabled(true);
    };
    const QString typed = edtIDCard_Athlete->text();
    // A hidden or disabled unit box does not count as missing, since the user could not choose
    // there.
    const bool unitMissing =
        cmbUnit_Athlete->isVisibleTo(this) && cmbUnit_Athlete->isEnabled() && cmbUnit_Athlete->currentIndex() < 0;
    IdCheckDecision decision =
        IdNumberPrecheck(AthleteType, typed.trimmed(), !edtName_Athlete->text().isEmpty(), unitMissing);
    // Declared outside the query branch because a confirmed transfer below reads the athlete's ID
    // from the same rows.
    JsonPtr rows;
    if (decision.step == IdCheckStep::Query) {
        // Just type 12 sends the school's ID; the other types send an empty string in that
        // position, so the order of the values stays the same.
        const QString urlPart = UrlPath({d.UserID + QLatin1Char('|') + d.StaffID, d.OrgID, typed, QString(), QString(),
                                         QString(), QStringLiteral("-3"), AthleteType == 12 ? d.SchoolID : QString(),
                                         QStringLiteral("0"), QStringLiteral("9")});
        const JsonPtr reply = d.CallInterfaceAnonGet(QStringLiteral("APP_Get_IDCardNo_Status"), urlPart);
        QString message;
        rows = reply ? d.GetDataRows(reply, message) : nullptr;
        // No reply means no status to judge: saving is allowed and the decision below is skipped.
        if (!reply) {
            allowSave();
            return;
        }
        IdStatusRow row;
        row.status = RowInt(rows, "idcardstatus");
        row.athleteType = RowInt(rows, "athletetype");
        row.enrollType = RowInt(rows, "enrolltype");
        row.schoolStatus = RowInt(rows, "schoolstatus");
        row.unit = TDM::ReadArrayText(rows, 0, QStringLiteral("unit"));
        row.sport = TDM::ReadArrayText(rows, 0, QStringLiteral("sport"));
        row.schoolName = TDM::ReadArrayText(rows, 0, QStringLiteral("schoolname"));
        row.schoolID = TDM::ReadArrayText(rows, 0, QStringLiteral("schoolid"));
        const QString chosenUnit = cmbUnit_Athlete->currentIndex() < 0 ? QString() : cmbUnit_Athlete->currentText();
        // Replaces the precheck's Query step, so the switch below handles local and queried
        // results alike.
        decision =
            IdNumberStatusDecision(AthleteType, row, chosenUnit, SchoolID, d.UserFlag, d.IsSchoolCoach, d.SchoolID);
    }
    switch (decision.step) {
    case IdCheckStep::AllowSave:
        allowSave();
        break;
    case IdCheckStep::Message:
        d.ShowMessage(decision.text);
        break;
    case IdCheckStep::Ask:
        // 6 is the yes answer; any other result counts as no and allows saving just when
        // noAllowsSave is set.
        if (d.ConfirmYesNo(decision.text) == 6) {
            if (decision.yesTransfers) {
                // Loaded right before the transfer, because the pass is part of its path.
                d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
                const QString athlete = TDM::ReadArrayText(rows, 0, QStringLiteral("athleteid"));
                const JsonPtr moved = d.CallInterfaceGet(
                    QStringLiteral("APP_Set_Athlete_School"),
                    UrlPath({d.OrgID, d.StaffID + QLatin1Char('|') + d.FunctionPass, athlete, d.SchoolID}));
                QString message;
                const JsonPtr movedRows = moved ? d.GetDataRows(moved, message) : nullptr;
                // The list gains the athlete from the rows the service returns, not from what was
                // typed, and gains nothing when no rows come back.
                if (movedRows)
                    ListTopic->AddNewAthleteToList(TDM::ReadArrayText(movedRows, 0, QStringLiteral("athleteid")),
                                                   TDM::ReadArrayText(movedRows, 0, QStringLiteral("name")),
                                                   TDM::ReadArrayText(movedRows, 0, QStringLiteral("unit")),
                                                   TDM::ReadArrayText(movedRows, 0, QStringLiteral("sport")),
                                                   AthleteType);
            }
            allowSave();
        } else if (decision.noAllowsSave) {
            allowSave();
        }
        break;
    // Other steps leave the save button as it is.
    default:
        break;
    }
}

QMenu *TFrmAthlete::myIDCardFrameImage2DblClick()
{
    TDM &d = dm();
    // Without a linked card there is no menu, and access mode 4 needs power 9 or more.
    if (RecordHasIDCard == 0 || (AccessMode == 4 && d.UserPower < 9))
        return nullptr;
    const int r = d.UserFlag, p = d.UserPower, s = RecordStatus, e = RecordEnrollType;
    // Example: flag 20 with power 6, status 2 and enroll type 0 may unlink; at status 3 it may
    // not. Flag 30 stops at status 1 but also accepts enroll types 4 and 5.
    const bool unlink = (r == 22 && p >= 9) || (r == 30 && p >= 9 && s <= 1 && (e == 0 || e == 4 || e == 5)) ||
                        ((r == 20 || r == 34 || r == 24) && (p == 2 || p == 6 || p >= 9) && s <= 2 && e == 0);
    // Flags 20 and 34 with power 9 or more still get the menu when unlinking is ruled out, with
    // that item hidden.
    if (!unlink && !((r == 20 || r == 34) && p >= 9))
        return nullptr;
    mDeleteIDCard->setVisible(unlink);
    LastPopupMenu = pmIDCardFunc;
    // The mouse position is relative to the picture, while popup expects screen coordinates. popup
    // returns at once, without waiting for a choice.
    LastPopupPosition = myIDCardFrame->Image2->mapToGlobal(QPoint(MouseX, MouseY));
    pmIDCardFunc->popup(LastPopupPosition);
    return pmIDCardFunc;
}

void TFrmAthlete::mDeleteIDCardClick()
{
    TDM &d = dm();
    if (d.ConfirmYesNo(QStringLiteral("继续操作将解除该运动员已关联的二代身份证！\r\r身份证解除关联以后不可恢复，请谨慎"
                                      "操作！\r\r是否继续操作？")) != 6)
        return;
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    Json body = Json::object();
    body["orgid"] = JsonStr(d.OrgID);
    body["athleteid"] = JsonStr(CurrentAthleteID);
    body["functype"] = "3";
    body["infotype"] = "";
    body["functionpass"] = JsonStr(d.FunctionPass);
    // The card display is emptied only after the service has accepted the unlinking; on failure it
    // stays and the service's message is shown.
    if (d.CallInterface(QStringLiteral("APP_Delete_Athlete_Attachment"), UrlPath({d.StaffID}), body))
        myIDCardFrame->ClearCardDisplay();
    else
        d.ShowMessage(d.GetLastMessage());
}

void TFrmAthlete::actionsSyncFromCard(const QString &funcType, const QString &value, const QString &remark)
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    // An enabled save button stands for unsaved edits, which the reload at the end would
    // overwrite.
    if (btnSave_Athlete->isVisibleTo(this) && btnSave_Athlete->isEnabled()) {
        d.ShowMessage(QStringLiteral("已修改了其他信息，请先保存！"));
        return;
    }
    NonLocalEntered = false;
    if (!SendAthleteFlag(funcType, value, std::nullopt, remark))
        d.ShowMessage(d.GetLastMessage());
    // Runs after a failure too, so the form does not keep a value the service refused.
    ShowAthleteInfo(CurrentAthleteID);
}

void TFrmAthlete::mSyncIDCardNameClick()
{
    // The name goes from the card straight to the service under flag 41, without passing through
    // the form's name field.
    actionsSyncFromCard(QStringLiteral("41"), myIDCardFrame->GetCardName(), QStringLiteral("根据身份证姓名修改"));
}

void TFrmAthlete::mSyncIDCardGenderClick()
{
    actionsSyncFromCard(QStringLiteral("42"), myIDCardFrame->GetCardGender(), QStringLiteral("根据身份证性别修改"));
}

void TFrmAthlete::btnStartCardClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    // An existing number has to be removed through btnDeleteCardClick first; this button never
    // overwrites one.
    if (!edtSchoolCardNo->text().isEmpty()) {
        dm().ShowMessage(QStringLiteral("已有卡号，必须先清除原有卡号才能设置！"));
        return;
    }
    edtSchoolCardNo->clear();
    // Enabled before setFocus, as a disabled field cannot take the focus. Enter in the field then
    // sends the number through edtSchoolCardNoKeyUp.
    edtSchoolCardNo->setEnabled(true);
    edtSchoolCardNo->setReadOnly(false);
    edtSchoolCardNo->setFocus();
}

// Sets the number when card has text and clears it when card is empty, which is how
// btnDeleteCardClick uses it.
void TFrmAthlete::actionsSetCampusCard(const QString &card)
{
    TDM &d = dm();
    // The pass goes as the service requires; it is never shown or logged here.
    if (!d.CallInterfaceGet(QStringLiteral("APP_Set_Athlete_SchoolCardNo"),
                            UrlPath({d.OrgID, d.StaffID + QLatin1Char('|') + d.FunctionPass, CurrentAthleteID, card})))
        d.ShowMessage(d.GetLastMessage());
    ShowAthleteInfo(CurrentAthleteID);
}

void TFrmAthlete::edtSchoolCardNoKeyUp(int key)
{
    // 13 is the Enter key. An empty field stops here, because an empty number sent on would mean
    // clearing the card without the question btnDeleteCardClick asks.
    if (key != 13 || CurrentAthleteID.isEmpty() || edtSchoolCardNo->text().isEmpty())
        return;
    actionsSetCampusCard(CampusCardText(edtSchoolCardNo->text()));
}

void TFrmAthlete::btnDeleteCardClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将清除该运动员已关联的校园卡号。\r请谨慎操作！\r是否要继续操作？")) !=
        6)
        return;
    actionsSetCampusCard(QString());
}
