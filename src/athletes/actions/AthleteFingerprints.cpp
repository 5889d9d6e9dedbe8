// The record's fingerprint group: takes, matches and takes from a picture run in the host's
// fingerprint module, which answers through the plain callbacks below.
#include "AthleteFingerprints.h"

#include "AthleteActionRequests.h"
#include "AthletePageLink.h"
#include "DataModule.h"
#include "ModuleWindows.h"
#include "ProgramEvents.h"
#include "UrlPath.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

// The program's one athlete window's fingerprints; the module's callbacks reach them only
// through this.
QPointer<TAthleteFingerprints> FingerForm;

enum FingerStart { TakeFirst, TakeSecond, Match, TakeFromPicture };

// The module calls back from inside its own handlers: the form's work (cloud calls, message
// boxes) is queued so it runs after the module's handler has returned. What the device reports is
// the program's own: the record loaded again once the sensor's work is over among it.
extern "C" void OnFingerWorkEnd(int32_t)
{
    if (TAthleteFingerprints *form = FingerForm.data())
        DeviceEvents::Post(form, [form] { form->FingerWorkEnded(); });
}

extern "C" void IgnoreFingerMatch(int32_t, const char16_t *, const char16_t *) {}

// Hands a match callback's athlete and finger to the form's handler, queued.
void RelayMatch(const char16_t *athleteID, const char16_t *fingerName,
                void (TAthleteFingerprints::*handler)(const QString &, const QString &))
{
    TAthleteFingerprints *form = FingerForm.data();
    if (!form)
        return;
    const QString athlete = athleteID ? QString::fromUtf16(athleteID) : QString();
    const QString finger = fingerName ? QString::fromUtf16(fingerName) : QString();
    DeviceEvents::Post(form, [form, handler, athlete, finger] { (form->*handler)(athlete, finger); });
}

extern "C" void OnFingerMatchOK(int32_t, const char16_t *athleteID, const char16_t *fingerName)
{
    RelayMatch(athleteID, fingerName, &TAthleteFingerprints::FingerMatchPassed);
}

extern "C" void OnTakenFingerMatchFail(int32_t, const char16_t *athleteID, const char16_t *fingerName)
{
    RelayMatch(athleteID, fingerName, &TAthleteFingerprints::TakenFingerMatchFailed);
}

} // namespace

TAthleteFingerprints::TAthleteFingerprints(TAthletePageLink &page, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , Page(page)
    , W(widgets)
{}

TDM &TAthleteFingerprints::dm() const
{
    return Page.PageDM();
}

void TAthleteFingerprints::BindHandlers()
{
    connect(W.btnFinger1, &QPushButton::clicked, this, [this] { btnFinger1Click(); });
    connect(W.btnFinger2, &QPushButton::clicked, this, [this] { btnFinger2Click(); });
    connect(W.btnMatchFinger, &QPushButton::clicked, this, [this] { btnMatchFingerClick(); });
    connect(W.btnSetNoFinger, &QPushButton::clicked, this, [this] { btnSetNoFingerClick(); });
    connect(W.mFingerType, &QAction::triggered, this, [this] { mFingerTypeClick(); });
    // The user's choice only: the record load fills the combo with no finger chosen.
    connect(W.cmbFingers, QOverload<int>::of(&QComboBox::activated), this, [this] { cmbFingersChange(); });
}

void TAthleteFingerprints::actionsStartFinger(int kind, const QString &finger, const QString &picture)
{
    // The window is this page's: it goes when the page is left, and what it still reports then
    // belongs to nobody here.
    const QPointer<TAthleteFingerprints> self(this);
    FingerModuleApi *api = FingerModuleForPage(W.btnFinger1, [self] {
        if (self)
            self->FingerWorkLetGo();
    });
    if (!api) {
        if (kind != Match)
            dm().ShowMessage(QStringLiteral("指纹模块未正常启动！"));
        return;
    }
    TDM &d = dm();
    FingerForm = this;
    // Only a take of this form's own makes a later match failure delete a finger.
    FingerTakeAthleteID = kind == Match ? QString() : Page.ShownAthleteID();
    const QString athlete = Page.ShownAthleteID(), name = Page.ShownAthleteName(), org = d.OrgID, user = d.UserID;
    // The pass travels to the module only; it is never shown or logged here.
    const QString staffPass = d.StaffID + QLatin1Char('|') + d.FunctionPass;
    if (api->ShowForm)
        api->ShowForm();
    if (api->SetUserID)
        api->SetUserID(ModuleText(user));
    if (api->SetAfterWorkEnd)
        api->SetAfterWorkEnd(&OnFingerWorkEnd);
    if (api->SetAfterMatchOK)
        api->SetAfterMatchOK(kind == Match ? &OnFingerMatchOK : &IgnoreFingerMatch);
    if (api->SetAfterMatchFail)
        api->SetAfterMatchFail(kind == Match ? &IgnoreFingerMatch : &OnTakenFingerMatchFail);
    if (api->SetFingerType)
        api->SetFingerType(1);
    if (api->SetAthlete)
        api->SetAthlete(ModuleText(athlete), ModuleText(name), ModuleText(staffPass), ModuleText(org));
    switch (kind) {
    case TakeFirst:
    case TakeSecond:
        if (api->StartTake)
            api->StartTake(ModuleText(athlete), ModuleText(name), kind == TakeFirst ? 0 : 1);
        break;
    case Match:
        if (api->StartMatch)
            api->StartMatch(ModuleText(athlete), ModuleText(name));
        break;
    default:
        if (api->StartTakeByImage)
            api->StartTakeByImage(ModuleText(athlete), ModuleText(name), ModuleText(finger), ModuleText(picture));
        break;
    }
}

void TAthleteFingerprints::btnFinger1Click()
{
    if (Page.ShownAthleteID().isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeFirst, QString(), QString());
}

void TAthleteFingerprints::btnFinger2Click()
{
    if (Page.ShownAthleteID().isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeSecond, QString(), QString());
}

void TAthleteFingerprints::btnMatchFingerClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    actionsStartFinger(Match, QString(), QString());
}

void TAthleteFingerprints::mFingerTypeClick()
{
    const QPixmap shown = W.imgPhoto->pixmap();
    if (shown.isNull() && Page.ShownPictureKind() != 2)
        return;
    if (W.cmbFingers->currentIndex() < 0) {
        dm().ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    // A finger whose stored picture came back empty has nothing to make a template from.
    if (shown.isNull()) {
        dm().ShowMessage(QStringLiteral("该指纹没有图片，无法转换指纹模版！"));
        return;
    }
    const QString finger = W.cmbFingers->currentText();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    shown.save(&buffer, "PNG");
    const QString picture = TDM::EncodeStreamBase64(png);
    if (Page.ShownAthleteID().isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeFromPicture, finger, picture);
}

void TAthleteFingerprints::cmbFingersChange()
{
    if (W.cmbFingers->currentIndex() < 0)
        return;
    if (!W.plBigImage->isHidden())
        W.plBigImage->hide();
    Page.ShownPictureKind() = 2;
    TDM &d = dm();
    const QString urlPart = UrlPath({d.OrgID, Page.ShownAthleteID(), W.cmbFingers->currentText()});
    W.imgPhoto->clear();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_FingerPic"), urlPart);
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        const QString photo = rows ? TDM::ReadArrayText(rows, 0, QStringLiteral("photo")) : QString();
        if (!photo.isEmpty())
            d.ShowBase64Image(photo, W.imgPhoto);
    } else {
        d.ShowMessage(d.GetLastMessage());
    }
    if (!W.btnPhotoTake->isHidden())
        W.btnPhotoTake->setEnabled(false);
}

void TAthleteFingerprints::btnSetNoFingerClick()
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    TDM &d = dm();
    if (d.ConfirmYesNo(QStringLiteral(
            "继续操作将为该运动员设置指纹无法采集标志！\r\r设置以后，该运动员身份验证时将跳过指纹验证步骤。"
            "\r\r该操作具有风险，请谨慎使用！\r\r是否继续设置？")) != 6)
        return;
    if (!Page.ShownRecordMayBeReadAgain())
        return;
    if (Page.SendRecordFlag(QStringLiteral("5"), QString(), std::nullopt))
        Page.ShowChangedRecord(Page.ShownAthleteID());
    else
        d.ShowMessage(d.FailureText(QStringLiteral("设置无指纹标记")));
}

void TAthleteFingerprints::FingerWorkLetGo()
{
    FingerTakeAthleteID.clear();
    if (FingerForm == this)
        FingerForm = nullptr;
}

void TAthleteFingerprints::FingerWorkEnded()
{
    // A report queued before the page let the window go.
    if (FingerForm != this)
        return;
    Page.ShowAthleteRecord(Page.ShownAthleteID());
}

void TAthleteFingerprints::FingerMatchPassed(const QString &athleteID, const QString &fingerName)
{
    // The module's own line says so only for a moment before its form closes.
    if (FingerForm != this || athleteID.isEmpty() || athleteID != Page.ShownAthleteID())
        return;
    dm().ShowMessage(fingerName.isEmpty() ? QStringLiteral("指纹通过") : QStringLiteral("指纹通过\r\r") + fingerName);
}

void TAthleteFingerprints::TakenFingerMatchFailed(const QString &athleteID, const QString &fingerName)
{
    // A stale callback, or one for an athlete this form did not start a take for, deletes nothing;
    // nor does one the window sent after the page let it go.
    if (FingerForm != this || FingerTakeAthleteID.isEmpty() || athleteID != FingerTakeAthleteID)
        return;
    FingerTakeAthleteID.clear();
    DeleteFingerAfterMatchFail(athleteID, fingerName);
}

void TAthleteFingerprints::DeleteFingerAfterMatchFail(const QString &athleteID, const QString &fingerName)
{
    TDM &d = dm();
    const Json body = FingerDeleteRequest(d.OrgID, d.UserID, d.StaffID, athleteID, d.FunctionPass, fingerName);
    if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
        d.ShowMessage(d.FailureText(QStringLiteral("删除指纹")));
        return;
    }
    // The sensor's outcome, not the user's command: the deletion goes; the reading that shows it
    // asks itself before it replaces what the user typed into the record.
    Page.ShowAthleteRecord(athleteID);
    d.ShowMessage(QStringLiteral("指纹比对失败！\r\r已自动删除录入的指纹！\r\r请重新录入！"));
}
