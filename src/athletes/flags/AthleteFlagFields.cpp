// The record's single values sent on their own: the boxes, the unit declaration, the birth year
// and the entrance culture score.
#include "AthleteFlagFields.h"

#include "AthletePageLink.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "ShownEntries.h"
#include "SubRecordRules.h"
#include "UrlPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Return and Enter both count as the Enter key (code 13).
int KeyCode(const QEvent *event)
{
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter ? 13 : key;
}

// Another edit waits while the save button is offered.
bool OtherEditPending(const QPushButton *save)
{
    return save->isEnabled() && !save->isHidden();
}

} // namespace

TAthleteFlagFields::TAthleteFlagFields(TAthletePageLink &page, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , Page(page)
    , W(widgets)
{}

TDM &TAthleteFlagFields::dm() const
{
    return Page.PageDM();
}

void TAthleteFlagFields::BindHandlers()
{
    connect(W.chkNonLocal, &QCheckBox::toggled, this, [this] { chkNonLocalChange(); });
    connect(W.chkAtSchool, &QCheckBox::toggled, this, [this] { chkAtSchoolChange(); });
    connect(W.chkProfessional, &QCheckBox::toggled, this, [this] { chkProfessionalChange(); });
    connect(W.cmbUnitDeclare, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { cmbUnitDeclareChange(); });

    // Entering a field arms it (a click arms the unit picker as well); Enter in a field sends it.
    new EventWatcher(W.edtBirthYear, {QEvent::KeyRelease, QEvent::FocusIn}, this, [this](QEvent *event) {
        if (event->type() == QEvent::KeyRelease)
            edtBirthYearKeyUp(KeyCode(event));
        else
            edtBirthYearEnter();
    });
    new EventWatcher(W.edtUnitDeclare, {QEvent::KeyRelease, QEvent::FocusIn}, this, [this](QEvent *event) {
        if (event->type() == QEvent::KeyRelease)
            edtUnitDeclareKeyUp(KeyCode(event));
        else
            edtUnitDeclareEnter();
    });
    for (QCheckBox *box : {W.chkNonLocal, W.chkAtSchool})
        new EventWatcher(box, {QEvent::FocusIn}, this, [this](QEvent *) { chkNonLocalEnter(); });
    new EventWatcher(W.chkProfessional, {QEvent::FocusIn}, this, [this](QEvent *) { chkProfessionalEnter(); });
    new EventWatcher(W.cmbUnitDeclare, {QEvent::FocusIn, QEvent::MouseButtonPress}, this,
                     [this](QEvent *) { cmbUnitDeclareEnter(); });
}

void TAthleteFlagFields::BindCultureResult()
{
    QLineEdit *edit = W.edtCultureResult;
    connect(edit, &QLineEdit::textChanged, this, [this] { edtCultureResultChange(); });
    connect(edit, &QLineEdit::returnPressed, this, [edit] { edit->clearFocus(); });
    new FocusWatcher(
        edit, this, [this] { edtCultureResultEnter(); }, [this] { edtCultureResultExit(); });
}

void TAthleteFlagFields::ForgetEntries()
{
    NonLocalEntered = ProfessionalEntered = CultureResultEntered = UnitDeclareEntered = CultureResultChanged = false;
}

// ==== the birth year and the boxes =============================================================

void TAthleteFlagFields::edtBirthYearEnter()
{
    BirthYearAtEnter = W.edtBirthYear->text();
}

void TAthleteFlagFields::edtBirthYearKeyUp(int key)
{
    if (key != 13 || W.edtBirthYear->text() == BirthYearAtEnter || Page.ShownAthleteID().isEmpty() ||
        Page.NewRecordMark())
        return;
    TDM &d = dm();
    if (OtherEditPending(W.btnSave_Athlete)) {
        d.ShowMessage(QStringLiteral("已修改了其他信息，请先保存！"));
        return;
    }
    // The record is read again after the year goes: what else is typed into it is asked about first.
    if (!Page.ShownRecordMayBeReadAgain(W.edtBirthYear))
        return;
    if (Page.SendRecordFlag(QStringLiteral("1"), W.edtBirthYear->text().trimmed(), std::nullopt)) {
        // The year typed went: the record read again has nothing of it to lose.
        Page.PageEntries().Saved(W.edtBirthYear);
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        d.ShowMessage(d.FailureText(QStringLiteral("修改出生年份")));
        Page.ShowAthleteRecord(Page.ShownAthleteID());
    }
    Page.LeaveEditMode();
}

void TAthleteFlagFields::chkNonLocalEnter()
{
    NonLocalEntered = true;
}

void TAthleteFlagFields::chkProfessionalEnter()
{
    ProfessionalEntered = true;
}

void TAthleteFlagFields::sendCheckBoxFlag(QCheckBox *box, bool &mark, const QString &funcType)
{
    if (!mark || Page.ShownAthleteID().isEmpty() || Page.NewRecordMark())
        return;
    TDM &d = dm();
    if (OtherEditPending(W.btnSave_Athlete)) {
        d.ShowMessage(QStringLiteral("已修改了其他信息，请先保存！"));
        return;
    }
    // The record is read again after the box goes: what else is typed into it is asked about first.
    if (!Page.ShownRecordMayBeReadAgain(box)) {
        // Nothing went: the box shows the record's value again.
        const QSignalBlocker keep(box);
        box->toggle();
        return;
    }
    mark = false; // the reload's own change of the box sends nothing
    if (Page.SendRecordFlag(funcType, box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), std::nullopt)) {
        Page.PageEntries().Saved(box);
        Page.ShowChangedRecord(Page.ShownAthleteID());
    } else {
        d.ShowMessage(d.FailureText(QStringLiteral("修改标记")));
        Page.ShowAthleteRecord(Page.ShownAthleteID());
    }
    Page.LeaveEditMode();
}

void TAthleteFlagFields::chkNonLocalChange()
{
    sendCheckBoxFlag(W.chkNonLocal, NonLocalEntered, QStringLiteral("2"));
}

void TAthleteFlagFields::chkAtSchoolChange()
{
    sendCheckBoxFlag(W.chkAtSchool, NonLocalEntered, QStringLiteral("4"));
}

void TAthleteFlagFields::chkProfessionalChange()
{
    sendCheckBoxFlag(W.chkProfessional, ProfessionalEntered, QStringLiteral("3"));
}

// ==== the unit declaration =====================================================================

void TAthleteFlagFields::cmbUnitDeclareEnter()
{
    UnitDeclareEntered = true;
}

void TAthleteFlagFields::edtUnitDeclareEnter()
{
    UnitDeclareEntered = true;
}

void TAthleteFlagFields::sendUnitDeclare(const QWidget *sender, const QString &value)
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(sender);
    TDM &d = dm();
    if (d.ConfirmYesNo(
            QStringLiteral("继续操作将修改该运动员所属二级申报单位设置。\r请谨慎操作！\r是否要继续修改？")) != 6) {
        Page.ShowAthleteRecord(Page.ShownAthleteID());
        return;
    }
    if (!Page.SendRecordFlag(QStringLiteral("7"), value, std::nullopt)) {
        d.ShowMessage(d.FailureText(QStringLiteral("修改二级申报单位")));
        Page.ShowAthleteRecord(Page.ShownAthleteID());
        return;
    }
    // The unit went: an unlocked record left afterwards has nothing of it to lose.
    Page.PageEntries().Saved(sender);
}

void TAthleteFlagFields::cmbUnitDeclareChange()
{
    if (!UnitDeclareEntered)
        return;
    UnitDeclareEntered = false;
    if (Page.ShownAthleteID().isEmpty() || W.cmbUnitDeclare->currentIndex() < 0)
        return;
    sendUnitDeclare(W.cmbUnitDeclare, W.cmbUnitDeclare->currentText());
}

void TAthleteFlagFields::edtUnitDeclareKeyUp(int key)
{
    if (key != 13 || !UnitDeclareEntered)
        return;
    UnitDeclareEntered = false;
    if (Page.ShownAthleteID().isEmpty())
        return;
    sendUnitDeclare(W.edtUnitDeclare, W.edtUnitDeclare->text().trimmed());
}

// ==== the entrance culture score ===============================================================

void TAthleteFlagFields::edtCultureResultEnter()
{
    CultureResultChanged = false;
    CultureResultEntered = true;
}

void TAthleteFlagFields::edtCultureResultChange()
{
    if (CultureResultEntered)
        CultureResultChanged = true;
}

void TAthleteFlagFields::edtCultureResultExit()
{
    const ShownEntries::Carrying carried = Page.PageEntries().Carries(W.edtCultureResult);
    if (Page.ShownAthleteID().isEmpty() || !CultureResultChanged)
        return;
    TDM &d = dm();
    d.GetFunctionPass();
    const Json body =
        SubRecords::EntranceScoreRequest(d.OrgID, Page.ShownAthleteID(), W.edtCultureResult->text(), d.FunctionPass);
    if (!d.CallInterface(QStringLiteral("APP_Athlete_Set_Flags"), UrlPath({d.StaffID}), body)) {
        // The typed value stays, unsaved; entering and leaving again untouched sends nothing.
        d.ShowMessage(d.FailureText(QStringLiteral("保存文化成绩")));
        return;
    }
    CultureResultChanged = CultureResultEntered = false;
    Page.PageEntries().Saved(W.edtCultureResult);
    Page.EndUnchangedEdit();
}
