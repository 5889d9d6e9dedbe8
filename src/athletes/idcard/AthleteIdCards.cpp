// The record's ID card and campus card: card readings through the card frame, the check of a
// typed ID number, the card picture's menu and the campus card number.
#include "AthleteIdCards.h"
#include "AthletePageLink.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "IDCardFmx.h"
#include "ShownEntries.h"
#include "UrlPath.h"
#include "actions/AthleteActionRequests.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Reads the first row only. Blank text and anything that is no whole number give 0, so a caller
// cannot tell a missing value from a stored 0.
int RowInt(const JsonPtr &rows, const char *key)
{
    bool ok = false;
    const int value = TDM::ReadArrayText(rows, 0, QString::fromLatin1(key)).trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// Only stores its arguments. The card frame, buttons and menu actions must be in place before
// AttachReader and BindHandlers run, since both use them at once.
TAthleteIdCards::TAthleteIdCards(TAthletePageLink &page, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , Page(page)
    , W(widgets)
{}

TDM &TAthleteIdCards::dm() const
{
    return Page.PageDM();
}

// The callbacks capture this object, so it must live as long as the card frame can still call
// them.
void TAthleteIdCards::AttachReader()
{
    myIDCardFrame->AttachIDCardReader(-1, QString(), nullptr, 0, 12, QString());
    myIDCardFrame->SetOnAthleteAdded(
        [this](const QString &id, const QString &name, const QString &unit, const QString &sport) {
            // The type is asked for when the athlete arrives, not when the reader is attached, so
            // a later change of the query type is respected.
            Page.AddAthleteToList(id, name, unit, sport, Page.QueryAthleteType());
        });
    // Linking and declaring alter the stored record and pass true; the update callback below
    // passes false and merely has the record shown.
    myIDCardFrame->SetOnIDCardLinked([this](const QString &id) { showAfterCard(id, true); });
    myIDCardFrame->SetOnAthleteDeclared([this](const QString &id) { showAfterCard(id, true); });
    myIDCardFrame->SetOnIDCardUpdated([this](const QString &id) { showAfterCard(id, false); });
    // The reading shows the card's record next: the one shown is asked about before it sends.
    myIDCardFrame->SetOnCardMayAct([this] { return Page.ShownEntryMayGo(true); });
}

// Shows the record a card reading led to, unless the user chooses to stay with the entry now on
// the page. The answer is remembered by athlete id, so only a second callback for the same athlete
// is dropped.
void TAthleteIdCards::showAfterCard(const QString &athleteID, bool changed)
{
    // A link and the declaration that follows it are one reading: a record kept at the first is
    // not asked about again.
    if (athleteID == KeptAthleteID)
        return;
    if (!Page.ShownEntryMayGo(true)) {
        KeptAthleteID = athleteID;
        // A zero timer fires once control is back in the event loop. Callbacks made in one go
        // therefore still see the kept id, while a later reading of the same card asks again.
        QTimer::singleShot(0, this, [this] { KeptAthleteID.clear(); });
        return;
    }
    if (changed)
        Page.ShowChangedRecord(athleteID);
    else
        Page.ShowAthleteRecord(athleteID);
}

void TAthleteIdCards::BindHandlers()
{
    btnStartIDCard->setText(QStringLiteral("读身份证登记或申报"));
    btnIDCardQuery->setText(QStringLiteral("身份证查找或身份证更新"));
    btnStartCard->setText(QStringLiteral("启动刷卡"));
    btnDeleteCard->setText(QStringLiteral("清除已有卡号"));
    connect(btnStartIDCard, &QPushButton::clicked, this, [this] { btnStartIDCardClick(); });
    connect(btnIDCardQuery, &QPushButton::clicked, this, [this] { btnIDCardQueryClick(); });
    // QLineEdit has no signals for gaining and losing focus, so the events themselves are watched.
    // Enter arms the ID number check, a text change marks it due and exit runs it.
    new EventWatcher(W.edtIDCard_Athlete, {QEvent::FocusIn, QEvent::FocusOut}, this, [this](QEvent *event) {
        if (event->type() == QEvent::FocusIn)
            edtIDCard_AthleteEnter();
        else
            edtIDCard_AthleteExit();
    });
    // textChanged also fires when the program sets the text, which is why the handler needs
    // IDCardEntered to tell the user's typing from a record being filled in.
    connect(W.edtIDCard_Athlete, &QLineEdit::textChanged, this, [this] { edtIDCard_AthleteChangeTracking(); });
    // Without tracking, Qt sends move events only while a button is held, and the last pointer
    // place would go stale.
    myIDCardFrame->Image2->setMouseTracking(true);
    new EventWatcher(myIDCardFrame->Image2, {QEvent::MouseMove, QEvent::MouseButtonDblClick}, this,
                     [this](QEvent *event) {
                         // The cast holds because the watcher is given mouse events only; adding
                         // another event type to its list would break it.
                         const QPointF at = static_cast<QMouseEvent *>(event)->position();
                         MouseX = static_cast<int>(at.x());
                         MouseY = static_cast<int>(at.y());
                         // The window's other row menus open at the pointer's last place too.
                         Page.PointerMoved(at.x(), at.y());
                         // Comes after the position is stored, because the menu opens at MouseX
                         // and MouseY.
                         if (event->type() == QEvent::MouseButtonDblClick)
                             myIDCardFrameImage2DblClick();
                     });
    connect(mDeleteIDCard, &QAction::triggered, this, [this] { mDeleteIDCardClick(); });
    connect(mSyncIDCardName, &QAction::triggered, this, [this] { mSyncIDCardNameClick(); });
    connect(mSyncIDCardGender, &QAction::triggered, this, [this] { mSyncIDCardGenderClick(); });
    connect(btnStartCard, &QPushButton::clicked, this, [this] { btnStartCardClick(); });
    connect(btnDeleteCard, &QPushButton::clicked, this, [this] { btnDeleteCardClick(); });
    // returnPressed carries no key, so 13 is passed to meet the handler's own test for Enter.
    connect(edtSchoolCardNo, &QLineEdit::returnPressed, this, [this] { edtSchoolCardNoKeyUp(13); });
}

void TAthleteIdCards::plImageResize()
{
    // A maximum, so the card never widens the column it sits in.
    plSchoolCard->setMaximumWidth(std::max(0, W.plImage->width() - 2));
}

// Starts a reading that registers or declares an athlete. Type, sport and unit are all checked
// first, since they are handed to the card frame as the context for whatever card is read.
void TAthleteIdCards::btnStartIDCardClick()
{
    TDM &d = dm();
    const int athleteType = Page.QueryAthleteType();
    // A reading registers and shows other records: an unsaved new one would be lost.
    if (Page.NewRecordMark()) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    // -3 is the lowest type accepted: -3 goes on, -4 is refused. The query button below has a
    // different range.
    if (athleteType < -3) {
        d.ShowMessage(QStringLiteral("运动员类别不明，无法执行！"));
        return;
    }
    QComboBox *cmbUnit = Page.QueryUnit(), *cmbSport = Page.QuerySport();
    if (cmbSport->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择申报项目！"));
        return;
    }
    if (cmbUnit->currentIndex() < 0) {
        d.ShowMessage(QStringLiteral("请先选择申报单位！"));
        return;
    }
    // Context, work mode and option are set before the reader starts, so that no card is read
    // under the settings of an earlier run.
    myIDCardFrame->SetRegistrationContextForSchool(athleteType, cmbUnit->currentText(), d.SchoolID,
                                                   cmbSport->currentText());
    myIDCardFrame->SetIDCardWorkMode(3);
    myIDCardFrame->SetIDCardOption(0);
    myIDCardFrame->StartIDCardReader(true);
}

// Starts a reading to find an athlete or update from the card. Unlike registration it needs no
// sport, and type 16 may go on without a unit.
void TAthleteIdCards::btnIDCardQueryClick()
{
    TDM &d = dm();
    const int athleteType = Page.QueryAthleteType();
    QComboBox *cmbUnit = Page.QueryUnit();
    if (Page.NewRecordMark()) {
        d.ShowMessage(QStringLiteral("未保存新添加的资料，请先保存！"));
        return;
    }
    if (athleteType < -4 || athleteType > 30) {
        d.ShowMessage(QStringLiteral("运动员类别不明，无法执行！"));
        return;
    }
    if (cmbUnit->currentIndex() < 0 && athleteType != 16) {
        d.ShowMessage(QStringLiteral("请先选择申报单位！"));
        return;
    }
    // Index -1 is turned into an empty unit explicitly, because an editable combo box can hold
    // text with nothing selected.
    const QString unit = cmbUnit->currentIndex() < 0 ? QString() : cmbUnit->currentText();
    // Apart from 16, the chosen type is not passed on: the frame gets -3, and a school only for
    // user flag 30.
    if (athleteType == 16)
        myIDCardFrame->SetRegistrationContextForSchool(16, unit, QString(), QString());
    else
        myIDCardFrame->SetRegistrationContextForSchool(-3, unit, d.UserFlag == 30 ? d.SchoolID : QString(), QString());
    // Type 16 with user flag 20, 22 or 24 runs in mode 4; the same type under flag 30, or any
    // other type, runs in mode 0.
    const bool declares = athleteType == 16 && (d.UserFlag == 20 || d.UserFlag == 24 || d.UserFlag == 22);
    myIDCardFrame->SetIDCardWorkMode(declares ? 4 : 0);
    myIDCardFrame->SetIDCardOption(0);
    myIDCardFrame->StartIDCardReader(true);
}

void TAthleteIdCards::edtIDCard_AthleteEnter()
{
    // Cleared with the record (not once per form), so a number the program writes into a new
    // record does not arm the check before the user has entered the field.
    if (!IDCardEntered) {
        IDCardEntered = true;
        IDCardChanged = false;
    }
}

// Editing a shown record and typing a new one are kept apart: the first only marks the record
// modified and returns, so the number check on leaving the field is armed for new records alone.
void TAthleteIdCards::edtIDCard_AthleteChangeTracking()
{
    // A shown record being modified: the number is one of its changed fields.
    if (Page.RecordEditing()) {
        if (!Page.ShownAthleteID().isEmpty())
            Page.MarkRecordModified();
        return;
    }
    if (Page.NewRecordMark() && IDCardEntered)
        IDCardChanged = true;
}

// Checks a new record's ID number when the field loses focus. A local precheck settles what it
// can, and only a Query result goes to the service, whose status row then yields the final
// decision. The outcome enables the save button, shows a message or asks the user.
void TAthleteIdCards::edtIDCard_AthleteExit()
{
    if (!Page.NewRecordMark() || !IDCardChanged)
        return;
    // Cleared before any request or dialog, so another loss of focus meanwhile does not start the
    // same check twice. Only a further change of the text makes it due again.
    IDCardChanged = false;
    TDM &d = dm();
    const int athleteType = Page.QueryAthleteType();
    QComboBox *cmbUnit_Athlete = W.cmbUnit_Athlete;
    // Only ever enables the button; no path through this check disables it.
    const auto allowSave = [save = W.btnSave_Athlete] {
        if (!save->isEnabled())
            save->setEnabled(true);
    };
    const QString typed = W.edtIDCard_Athlete->text();
    // A unit is demanded only where the user could pick one, so a hidden or disabled combo box
    // does not count as missing. isVisibleTo asks about visibility within the page, which holds
    // even while the page itself is not on screen.
    const bool unitMissing = cmbUnit_Athlete->isVisibleTo(Page.PageWidget()) && cmbUnit_Athlete->isEnabled() &&
                             cmbUnit_Athlete->currentIndex() < 0;
    IdCheckDecision decision =
        IdNumberPrecheck(athleteType, typed.trimmed(), !W.edtName_Athlete->text().isEmpty(), unitMissing);
    JsonPtr rows;
    if (decision.step == IdCheckStep::Query) {
        // Segments are positional, so the empty ones must stay. The school id is filled in for
        // type 12 only.
        const QString urlPart = UrlPath({d.UserID + QLatin1Char('|') + d.StaffID, d.OrgID, typed, QString(), QString(),
                                         QString(), QStringLiteral("-3"), athleteType == 12 ? d.SchoolID : QString(),
                                         QStringLiteral("0"), QStringLiteral("9")});
        const JsonPtr reply = d.CallInterfaceAnonGet(QStringLiteral("APP_Get_IDCardNo_Status"), urlPart);
        QString message;
        rows = reply ? d.GetDataRows(reply, message) : nullptr;
        // With no reply there is no status to judge by; saving is enabled so that a failed call
        // does not block the entry.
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
        // Replaces the precheck's decision, so the switch below handles local and service results
        // alike.
        decision = IdNumberStatusDecision(athleteType, row, chosenUnit, Page.PageSchoolID(), d.UserFlag,
                                          d.IsSchoolCoach, d.SchoolID);
    }
    switch (decision.step) {
    case IdCheckStep::AllowSave:
        allowSave();
        break;
    case IdCheckStep::Message:
        d.ShowMessage(decision.text);
        break;
    case IdCheckStep::Ask:
        // ConfirmYesNo answers 6 for yes; any other result counts as no, and then saving is
        // enabled only if the decision says so.
        if (d.ConfirmYesNo(decision.text) == 6) {
            if (decision.yesTransfers) {
                // The pass is fetched just before the transfer, because it forms part of the
                // request's second segment.
                d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
                const QString athlete = TDM::ReadArrayText(rows, 0, QStringLiteral("athleteid"));
                const JsonPtr moved = d.CallInterfaceGet(
                    QStringLiteral("APP_Set_Athlete_School"),
                    UrlPath({d.OrgID, d.StaffID + QLatin1Char('|') + d.FunctionPass, athlete, d.SchoolID}));
                QString message;
                const JsonPtr movedRows = moved ? d.GetDataRows(moved, message) : nullptr;
                // The list gains the athlete from the transfer's own reply, so it shows the values
                // returned after the move, not those of the earlier status row.
                if (movedRows)
                    Page.AddAthleteToList(TDM::ReadArrayText(movedRows, 0, QStringLiteral("athleteid")),
                                          TDM::ReadArrayText(movedRows, 0, QStringLiteral("name")),
                                          TDM::ReadArrayText(movedRows, 0, QStringLiteral("unit")),
                                          TDM::ReadArrayText(movedRows, 0, QStringLiteral("sport")),
                                          Page.QueryAthleteType());
            }
            allowSave();
        } else if (decision.noAllowsSave) {
            allowSave();
        }
        break;
    default:
        break;
    }
}

// Opens the card picture's menu where the user may use it, and returns null where no menu is due:
// no linked card, or access mode 4 with a power below 9.
QMenu *TAthleteIdCards::myIDCardFrameImage2DblClick()
{
    TDM &d = dm();
    if (Page.ShownIDCardLinked() == 0 || (Page.PageAccessMode() == 4 && d.UserPower < 9))
        return nullptr;
    const int r = d.UserFlag, p = d.UserPower, s = Page.ShownRecordStatus(), e = Page.ShownEnrollType();
    // Unlinking depends on role, power, record status and enrol type together. Flag 20 with power
    // 6, status 2 and enrol type 0 may unlink; at status 3 the same user gets no menu, while with
    // power 9 the menu opens without the unlink entry.
    const bool unlink = (r == 22 && p >= 9) || (r == 30 && p >= 9 && s <= 1 && (e == 0 || e == 4 || e == 5)) ||
                        ((r == 20 || r == 34 || r == 24) && (p == 2 || p == 6 || p >= 9) && s <= 2 && e == 0);
    if (!unlink && !((r == 20 || r == 34) && p >= 9))
        return nullptr;
    // Set on every opening, since the same menu object is reused and would otherwise keep the
    // visibility from the last record.
    mDeleteIDCard->setVisible(unlink);
    return Page.PopupRowMenu(pmIDCardFunc, myIDCardFrame->Image2->mapToGlobal(QPoint(MouseX, MouseY)));
}

void TAthleteIdCards::mDeleteIDCardClick()
{
    TDM &d = dm();
    // Asked before the pass is loaded or anything is sent, so declining leaves everything as it
    // was.
    if (d.ConfirmYesNo(QStringLiteral("继续操作将解除该运动员已关联的二代身份证！\r\r身份证解除关联以后不可恢复，请谨慎"
                                      "操作！\r\r是否继续操作？")) != 6)
        return;
    d.FunctionPass = d.LoadFunctionPass(d.OrgID, d.StaffID);
    Json body = Json::object();
    body["orgid"] = JsonStr(d.OrgID);
    body["athleteid"] = JsonStr(Page.ShownAthleteID());
    body["functype"] = "3";
    body["infotype"] = "";
    body["functionpass"] = JsonStr(d.FunctionPass);
    // The card display is cleared only once the service has accepted the removal; on failure it
    // stays beside the message.
    if (d.CallInterface(QStringLiteral("APP_Delete_Athlete_Attachment"), UrlPath({d.StaffID}), body))
        myIDCardFrame->ClearCardDisplay();
    else
        d.ShowMessage(d.FailureText(QStringLiteral("删除身份证资料")));
}

// Writes one value from the card into the shown record, then loads the record again whether or not
// that worked, so the page ends up with what is stored.
void TAthleteIdCards::actionsSyncFromCard(const QString &funcType, const QString &value, const QString &remark)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    // A visible, enabled save button is the sign of unsaved changes. They must be saved first,
    // because the reload would overwrite them.
    if (W.btnSave_Athlete->isVisibleTo(Page.PageWidget()) && W.btnSave_Athlete->isEnabled()) {
        d.ShowMessage(QStringLiteral("已修改了其他信息，请先保存！"));
        return;
    }
    // The record is read again after the card's value goes: what is typed into it is asked first.
    if (!Page.ShownRecordMayBeReadAgain())
        return;
    // Runs only after the user has agreed to the reload; placed earlier, it would drop the entry
    // even when the user decides to stay.
    Page.ForgetNonLocalEntry();
    if (Page.SendRecordFlagWithRemark(funcType, value, remark)) {
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        d.ShowMessage(d.FailureText(QStringLiteral("按身份证修改资料")));
        Page.ShowAthleteRecord(Page.ShownAthleteID());
    }
}

void TAthleteIdCards::mSyncIDCardNameClick()
{
    actionsSyncFromCard(QStringLiteral("41"), myIDCardFrame->GetCardName(), QStringLiteral("根据身份证姓名修改"));
}

void TAthleteIdCards::mSyncIDCardGenderClick()
{
    actionsSyncFromCard(QStringLiteral("42"), myIDCardFrame->GetCardGender(), QStringLiteral("根据身份证性别修改"));
}

// Opens the campus card field for input but sends nothing; the number goes out when Enter is
// pressed in the field. An existing number has to be cleared first, so it cannot be overwritten by
// accident.
void TAthleteIdCards::btnStartCardClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (!edtSchoolCardNo->text().isEmpty()) {
        dm().ShowMessage(QStringLiteral("已有卡号，必须先清除原有卡号才能设置！"));
        return;
    }
    edtSchoolCardNo->clear();
    edtSchoolCardNo->setEnabled(true);
    edtSchoolCardNo->setReadOnly(false);
    edtSchoolCardNo->setFocus();
}

// Shared by setting and clearing: an empty card text removes the number. The question about typed
// entries comes before the request, so refusing leaves the stored number untouched.
void TAthleteIdCards::actionsSetCampusCard(const QString &card)
{
    // The record is read again after the number goes: what is typed into it is asked about first.
    if (!Page.ShownRecordMayBeReadAgain(edtSchoolCardNo))
        return;
    TDM &d = dm();
    // The pass goes as the service requires; it is never shown or logged here.
    if (!d.CallInterfaceGet(
            QStringLiteral("APP_Set_Athlete_SchoolCardNo"),
            UrlPath({d.OrgID, d.StaffID + QLatin1Char('|') + d.FunctionPass, Page.ShownAthleteID(), card}))) {
        d.ShowMessage(d.FailureText(QStringLiteral("设置校园卡号")));
        // Reloading after a failure puts the stored number back in place of the one that was
        // refused.
        Page.ShowAthleteRecord(Page.ShownAthleteID());
        return;
    }
    // The card number typed went.
    Page.PageEntries().Saved(edtSchoolCardNo);
    // Has to follow Saved() above; otherwise the number just sent would still count as an unsaved
    // entry when the record is loaded again.
    Page.ShowChangedRecord(Page.ShownAthleteID());
}

void TAthleteIdCards::edtSchoolCardNoKeyUp(int key)
{
    // An empty field is ignored here, so pressing Enter cannot clear a number; that goes only
    // through btnDeleteCardClick and its question.
    if (key != 13 || Page.ShownAthleteID().isEmpty() || edtSchoolCardNo->text().isEmpty())
        return;
    actionsSetCampusCard(CampusCardText(edtSchoolCardNo->text()));
}

void TAthleteIdCards::btnDeleteCardClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (dm().ConfirmYesNo(QStringLiteral("继续操作将清除该运动员已关联的校园卡号。\r请谨慎操作！\r是否要继续操作？")) !=
        6)
        return;
    // The empty text becomes an empty last URL segment, which is how a number is cleared.
    actionsSetCampusCard(QString());
}
