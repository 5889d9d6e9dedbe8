// The record's fingerprint group: takes, matches and takes from a picture run in the host's
// fingerprint module, which answers through the plain callbacks below.
#include "DataModule.h"
#include "FormHost.h"
#include "UForm_Athlete.h"
#include "UrlPath.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {

// The program's one athlete form; the module's callbacks reach it only through this.
QPointer<TFrmAthlete> FingerForm;

// Unscoped, so the values pass as the plain int kind of actionsStartFinger. TakeFromPicture has no
// case of its own there and is handled by the default branch.
enum FingerStart
{
    TakeFirst,
    TakeSecond,
    Match,
    TakeFromPicture
};

// The module calls back from inside its own handlers: the form's work (cloud calls, message
// boxes) is queued so it runs after the module's handler has returned.
extern "C" void OnFingerWorkEnd(int32_t)
{
    // The QPointer turns null once the form is destroyed. The form is also the context of the
    // queued call, so Qt drops the call if the form goes away before it is delivered.
    if (TFrmAthlete *form = FingerForm.data())
        QMetaObject::invokeMethod(form, [form] { form->FingerWorkEnded(); }, Qt::QueuedConnection);
}

// Does nothing on purpose. Registering it for a match replaces OnTakenFingerMatchFail from an
// earlier take, so a failed match does not reach the delete.
extern "C" void IgnoreFingerMatch(int32_t, const char16_t *, const char16_t *) {}

extern "C" void OnTakenFingerMatchFail(int32_t, const char16_t *athleteID, const char16_t *fingerName)
{
    TFrmAthlete *form = FingerForm.data();
    if (!form)
        return;
    // The texts are copied now because the queued call runs after this callback has returned, when
    // the module's pointers may no longer be valid. A null pointer becomes an empty string.
    const QString athlete = athleteID ? QString::fromUtf16(athleteID) : QString();
    const QString finger = fingerName ? QString::fromUtf16(fingerName) : QString();
    QMetaObject::invokeMethod(
        form, [form, athlete, finger] { form->TakenFingerMatchFailed(athlete, finger); }, Qt::QueuedConnection);
}

} // namespace

// Gets the module, loading it if needed, then registers the callbacks and the athlete before it
// starts the work. This order matters, because the start call may lead to a callback. Each entry
// of the module's table is tested before use, so an absent one is skipped.
void TFrmAthlete::actionsStartFinger(int kind, const QString &finger, const QString &picture)
{
    TFormHost *host = TFormHost::Get();
    FingerModuleApi *api = host ? host->FingerModule() : nullptr;
    // Loading is tried once per call, and the table is fetched again because the earlier pointer
    // may have been null.
    if (host && (!api || !api->Handle)) {
        host->LoadFingerModule();
        api = host->FingerModule();
    }
    if (!api || !api->Handle) {
        // A match gives up without a word; the takes tell the user that the module did not start.
        if (kind != Match)
            dm().ShowMessage(QStringLiteral("指纹模块未正常启动！"));
        return;
    }
    TDM &d = dm();
    // Set before the callbacks are registered, since they find the form only through this pointer.
    FingerForm = this;
    // Only a take of this form's own makes a later match failure delete a finger.
    FingerTakeAthleteID = kind == Match ? QString() : CurrentAthleteID;
    const QString athlete = CurrentAthleteID, name = CurrentAthleteName, org = d.OrgID, user = d.UserID;
    // The pass travels to the module only; it is never shown or logged here.
    const QString staffPass = d.StaffID + QLatin1Char('|') + d.FunctionPass;
    if (api->ShowForm)
        api->ShowForm();
    if (api->SetUserID)
        api->SetUserID(ModuleText(user));
    if (api->SetAfterWorkEnd)
        api->SetAfterWorkEnd(&OnFingerWorkEnd);
    if (api->SetAfterMatchOK)
        api->SetAfterMatchOK(&IgnoreFingerMatch);
    if (api->SetAfterMatchFail)
        api->SetAfterMatchFail(kind == Match ? &IgnoreFingerMatch : &OnTakenFingerMatchFail);
    if (api->SetFingerType)
        api->SetFingerType(1);
    if (api->SetAthlete)
        api->SetAthlete(ModuleText(athlete), ModuleText(name), ModuleText(staffPass), ModuleText(org));
    switch (kind) {
    case TakeFirst:
    case TakeSecond:
        // The last argument tells the two takes apart: 0 for TakeFirst, 1 for TakeSecond.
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

void TFrmAthlete::btnFinger1Click()
{
    if (CurrentAthleteID.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeFirst, QString(), QString());
}

void TFrmAthlete::btnFinger2Click()
{
    if (CurrentAthleteID.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeSecond, QString(), QString());
}

void TFrmAthlete::btnMatchFingerClick()
{
    // Without an athlete this returns silently, unlike the two takes, which ask for one.
    if (CurrentAthleteID.isEmpty())
        return;
    actionsStartFinger(Match, QString(), QString());
}

void TFrmAthlete::mFingerTypeClick()
{
    const QPixmap shown = imgPhoto->pixmap();
    // With no picture, only kind 2, set by cmbFingersChange, goes on to the messages below.
    if (shown.isNull() && ShownImageKind != 2)
        return;
    if (cmbFingers->currentIndex() < 0) {
        dm().ShowMessage(QStringLiteral("请选择图片类别！"));
        return;
    }
    // A finger whose stored picture came back empty has nothing to make a template from.
    if (shown.isNull()) {
        dm().ShowMessage(QStringLiteral("该指纹没有图片，无法转换指纹模版！"));
        return;
    }
    const QString finger = cmbFingers->currentText();
    // The shown pixmap is encoded as PNG in memory and then as Base64 text, the form in which it
    // is passed on.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    shown.save(&buffer, "PNG");
    const QString picture = TDM::EncodeStreamBase64(png);
    if (CurrentAthleteID.isEmpty()) {
        dm().ShowMessage(QStringLiteral("请选择运动员"));
        return;
    }
    actionsStartFinger(TakeFromPicture, finger, picture);
}

void TFrmAthlete::cmbFingersChange()
{
    if (cmbFingers->currentIndex() < 0)
        return;
    if (!plBigImage->isHidden())
        plBigImage->hide();
    // Set before the call, so a finger whose picture is empty or fails to load still counts as the
    // shown kind, and mFingerTypeClick can explain why it cannot be converted.
    ShownImageKind = 2;
    TDM &d = dm();
    const QString urlPart = UrlPath({d.OrgID, CurrentAthleteID, cmbFingers->currentText()});
    // Cleared before the request, so the previous image does not stay under the new finger's name
    // if nothing comes back.
    imgPhoto->clear();
    const JsonPtr reply = d.CallInterfaceGet(QStringLiteral("APP_Get_Athlete_FingerPic"), urlPart);
    if (reply) {
        QString message;
        const JsonPtr rows = d.GetDataRows(reply, message);
        const QString photo = rows ? TDM::ReadArrayText(rows, 0, QStringLiteral("photo")) : QString();
        if (!photo.isEmpty())
            d.ShowBase64Image(photo, imgPhoto);
    } else {
        d.ShowMessage(d.GetLastMessage());
    }
    if (!btnPhotoTake->isHidden())
        btnPhotoTake->setEnabled(false);
}

void TFrmAthlete::btnSetNoFingerClick()
{
    if (CurrentAthleteID.isEmpty())
        return;
    TDM &d = dm();
    // Any answer but 6 leaves the athlete's flag as it is.
    if (d.ConfirmYesNo(QStringLiteral("继续操作将为该运动员设置指纹无法采集标志！\r\r设置以后，该运动员身份验证时将跳过指纹验证步骤。"
                                      "\r\r该操作具有风险，请谨慎使用！\r\r是否继续设置？")) != 6)
        return;
    if (SendAthleteFlag(QStringLiteral("5"), QString()))
        ShowAthleteInfo(CurrentAthleteID);
    else
        d.ShowMessage(d.GetLastMessage());
}

void TFrmAthlete::FingerWorkEnded()
{
    ShowAthleteInfo(CurrentAthleteID);
}

void TFrmAthlete::TakenFingerMatchFailed(const QString &athleteID, const QString &fingerName)
{
    // A stale callback, or one for an athlete this form did not start a take for, deletes nothing.
    if (FingerTakeAthleteID.isEmpty() || athleteID != FingerTakeAthleteID)
        return;
    // Cleared before the delete, so a second failure reported for the same take is turned away by
    // the test above.
    FingerTakeAthleteID.clear();
    DeleteFingerAfterMatchFail(athleteID, fingerName);
}

// Removes the finger through the service. If that fails, the user sees the service's message and
// the record is not reloaded; otherwise the record is refreshed before the notice asks for a new
// take.
void TFrmAthlete::DeleteFingerAfterMatchFail(const QString &athleteID, const QString &fingerName)
{
    TDM &d = dm();
    const Json body = FingerDeleteRequest(d.OrgID, d.UserID, d.StaffID, athleteID, d.FunctionPass, fingerName);
    if (!d.CallInterfaceSecureSimple(QStringLiteral("Interface_Athlete_Info_Function"), QString(), body)) {
        d.ShowMessage(d.GetLastMessage());
        return;
    }
    ShowAthleteInfo(athleteID);
    d.ShowMessage(QStringLiteral("指纹比对失败！\r\r已自动删除录入的指纹！\r\r请重新录入！"));
}
