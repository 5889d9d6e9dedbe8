// The check-in desk's checks: fingerprint through the host's module, face against the ID-card or
// registration photo, confirmation by hand; each outcome recorded and announced. Also the finger
// pictures and the verification logs.
#include "ResultCheckIn.h"

#include "DataModule.h"
#include "FormHost.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "ModuleWindows.h"
#include "ProgramEvents.h"
#include "ResultPageView.h"
#include "UrlPath.h"
#include "VerifyRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace VerifyRules;

namespace {

// The program's one check-in desk; the fingerprint module's callbacks reach it only through this.
QPointer<TResultCheckIn> VerifyForm;

QString ModuleString(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The module calls back from inside its own handlers: the form's work (cloud calls, sounds)
// is queued so it runs after the module's handler has returned.
extern "C" void OnVerifyFingerMatchOK(int32_t code, const char16_t *athleteID, const char16_t *fingerName)
{
    TResultCheckIn *form = VerifyForm.data();
    if (!form)
        return;
    const QString athlete = ModuleString(athleteID), finger = ModuleString(fingerName);
    // Not for a check the desk has ended meanwhile. The sensor found the finger: the check's calls
    // are the program's own.
    DeviceEvents::Post(form, [form, code, athlete, finger] {
        if (VerifyForm.data() == form)
            form->OnVerifyFingerOK(code, athlete, finger);
    });
}

extern "C" void OnVerifyFingerMatchFail(int32_t code, const char16_t *athleteID, const char16_t *fingerName)
{
    TResultCheckIn *form = VerifyForm.data();
    if (!form)
        return;
    const QString athlete = ModuleString(athleteID), finger = ModuleString(fingerName);
    DeviceEvents::Post(form, [form, code, athlete, finger] {
        if (VerifyForm.data() == form)
            form->OnVerifyFingerFail(code, athlete, finger);
    });
}

} // namespace

// ---- fingerprint -------------------------------------------------------------------------------

void TResultCheckIn::btnMatchFingerClick()
{
    if (VerifyAthleteID.isEmpty())
        return;
    TDM *dm = DM();
    if (frmFaceMatch->IsFaceMatchActive()) {
        dm->ShowMessage(QStringLiteral("请先关闭人脸检测窗口！"));
        return;
    }
    // The window and its sensor are the desk's page's: they go when the page is left or the login
    // ends, and what the module still reports then reaches nobody.
    const QPointer<TResultCheckIn> self(this);
    FingerModuleApi *api = FingerModuleForPage(btnMatchFinger, [self] {
        if (self && VerifyForm.data() == self)
            VerifyForm = nullptr;
    });
    if (!api)
        return;
    VerifyBusy = true;
    myIDCardFrame->PauseIDCardTimer();
    VerifyForm = this;
    const QString athlete = VerifyAthleteID, name = VerifyAthleteName;
    if (api->ShowForm)
        api->ShowForm();
    if (api->SetAfterMatchOK)
        api->SetAfterMatchOK(&OnVerifyFingerMatchOK);
    if (api->SetAfterMatchFail)
        api->SetAfterMatchFail(&OnVerifyFingerMatchFail);
    if (api->SetFingerType)
        api->SetFingerType(1);
    if (api->SetAthlete)
        api->SetAthlete(ModuleText(athlete), ModuleText(name), ModuleText(dm->StaffID), ModuleText(dm->OrgID));
    if (api->StartMatch)
        api->StartMatch(ModuleText(athlete), ModuleText(name));
}

void TResultCheckIn::OnVerifyFingerOK(int, const QString &athleteId, const QString &fingerName)
{
    // An outcome for an athlete the desk no longer shows belongs to nobody here.
    if (athleteId != VerifyAthleteID || VerifyAthleteID.isEmpty()) {
        dropStaleOutcome();
        return;
    }
    recordVerifyOutcome(int(fingerName == u"⊙" ? Outcome::ManualConfirm : Outcome::FingerMatch), fingerName, 0);
}

void TResultCheckIn::OnVerifyFingerFail(int, const QString &athleteId, const QString &fingerName)
{
    if (athleteId != VerifyAthleteID || VerifyAthleteID.isEmpty()) {
        dropStaleOutcome();
        return;
    }
    recordVerifyOutcome(int(Outcome::FingerFail), fingerName, 0);
}

// The check it ended was replaced by a typed lookup: the reader goes on again unless the new
// athlete's own check holds it.
void TResultCheckIn::dropStaleOutcome()
{
    if (!VerifyBusy)
        endVerifyCheck();
}

void TResultCheckIn::btnVerifyOKClick()
{
    TDM *dm = DM();
    if (frmFaceMatch->IsFaceMatchActive()) {
        dm->ShowMessage(QStringLiteral("请先关闭人脸检测窗口！"));
        return;
    }
    // A lookup answered without the athlete's id leaves nothing to record the confirmation for.
    if (VerifyAthleteID.isEmpty()) {
        showVerifyMessage(NoAthleteIdText, false);
        endVerifyCheck();
        return;
    }
    VerifyBusy = true;
    if (dm->ConfirmYesNo(QStringLiteral("该运动员无法指纹比对，请自行确认是否具有参赛资格！\r\r是否真的确认？")) != 6) {
        VerifyBusy = false;
        return;
    }
    OnVerifyFingerOK(5, VerifyAthleteID, QStringLiteral("⊙"));
}

// ---- face --------------------------------------------------------------------------------------

void TResultCheckIn::btnMatchFaceClick()
{
    startFaceCheck(0);
}

void TResultCheckIn::btnMatchFace1Click()
{
    startFaceCheck(1);
}

void TResultCheckIn::startFaceCheck(int kind)
{
    if (frmFaceMatch->IsFaceMatchActive()) {
        DM()->ShowMessage(QStringLiteral("请先关闭原有人脸检测窗口！"));
        return;
    }
    FaceMatchKind = kind;
    FaceMismatchSeen = false;
    VerifyBusy = true;
    // The reader goes on reading while the face check waits for a picture, which may never come:
    // a card laid down meanwhile is the next athlete (see OnVerifyIDCardRead).
    frmFaceMatch->StartFaceMatch(VerifyAthleteID, kind == 0 ? VerifyPhoto : VerifyIDCardPhoto, FaceMatchKind, true);
}

int TResultCheckIn::CompareVerifyFace(const QString &athleteId, int, const QString &picture)
{
    TDM *dm = DM();
    const QString reference = FaceMatchKind == 0 ? VerifyPhoto : (FaceMatchKind == 1 ? VerifyIDCardPhoto : QString());
    if (reference.isEmpty() || athleteId != VerifyAthleteID) {
        dm->PlaySoundFile(FailSound);
        return -999;
    }
    const int r = dm->CompareFaces(picture, reference, FaceMatchKind);
    // No answer from the face service is no mismatch: nothing is recorded, the reason is shown.
    if (dm->GetLastCode() != 0) {
        showVerifyMessage(dm->GetLastMessage(), false);
        return r != 0 ? r : -999;
    }
    if (r == 0) {
        OnVerifyFaceOK(VerifyAthleteID, FaceMatchKind, 0);
    } else {
        FaceMismatchSeen = true;
        OnVerifyFaceFail(VerifyAthleteID, FaceMatchKind, 0);
    }
    return r;
}

void TResultCheckIn::OnVerifyFaceOK(const QString &athleteId, int kind, int)
{
    if (athleteId != VerifyAthleteID || VerifyAthleteID.isEmpty()) {
        dropStaleOutcome();
        return;
    }
    recordVerifyOutcome(int(Outcome::FaceMatch), QString(), kind);
}

void TResultCheckIn::OnVerifyFaceFail(const QString &athleteId, int kind, int tries)
{
    // The frame's closing cancel reports the tries again: a failure only after a real mismatch.
    if (athleteId != VerifyAthleteID || VerifyAthleteID.isEmpty() || (tries > 0 && !FaceMismatchSeen)) {
        endVerifyCheck();
        return;
    }
    recordVerifyOutcome(int(Outcome::FaceFail), QString(), kind);
}

// ---- outcomes ----------------------------------------------------------------------------------

void TResultCheckIn::recordVerifyOutcome(int outcome, const QString &fingerName, int faceKind)
{
    TDM *dm = DM();
    OutcomeFacts facts;
    facts.outcome = Outcome(outcome);
    facts.verifyType = VerifyType;
    facts.numbering = VerifyType == BoneAgeVerify && !chkDisableBoneageNo->isChecked();
    facts.fingerName = fingerName;
    facts.faceKind = faceKind;
    const bool success = facts.outcome != Outcome::FingerFail && facts.outcome != Outcome::FaceFail;
    if (success) {
        for (QPushButton *button : {btnMatchFinger, btnMatchFace, btnMatchFace1})
            button->setEnabled(false);
        btnVerifyOK->hide();
    }
    const Recording recording = RecordingFor(facts);
    const int result = recording.boneAge
                           ? dm->SetBoneAgeVerifyFlag(VerifyAthleteID, StaffGroupNo, recording.finger)
                           : dm->SetVerifyFlag(VerifyAthleteID, std::max(page.CurrentGameID(), 0), VerifyType,
                                               recording.verifyMode, recording.finger, recording.passed);
    const Shown shown = ShownFor(facts, result, dm->FailureText(QStringLiteral("记录核验结果")));
    if (success && shown.green)
        ReaderCardUnchecked = false;
    showVerifyMessage(shown.message, shown.green);
    if (!shown.boneAgeLabel.isNull())
        lbBoneageNo->setText(shown.boneAgeLabel);
    if (facts.outcome == Outcome::FingerFail && ++FingerFailCount > 4)
        btnVerifyOK->show();
    if (facts.outcome == Outcome::FaceFail)
        btnVerifyOK->show();
    endVerifyCheck();
    if (!shown.sound.isEmpty())
        dm->PlaySoundFile(shown.sound);
}

void TResultCheckIn::endVerifyCheck()
{
    VerifyBusy = false;
    myIDCardFrame->ResetFailedReads();
    myIDCardFrame->ResumeIDCardTimer();
}

// ---- finger pictures and preferences -----------------------------------------------------------

void TResultCheckIn::cmbFingersClosePopup()
{
    if (cmbFingers->currentIndex() < 0 || VerifyAthleteID.isEmpty())
        return;
    TDM *dm = DM();
    imgPhoto->clear();
    const JsonPtr reply = dm->CallInterfaceGet(QStringLiteral("APP_Get_Athlete_FingerPic"),
                                               UrlPath({dm->OrgID, VerifyAthleteID, cmbFingers->currentText()}));
    if (!reply) {
        dm->ShowMessage(dm->GetLastMessage());
        return;
    }
    const QString photo = dm->ReadRowText(reply, 0, QStringLiteral("photo"));
    if (!photo.isEmpty())
        dm->ShowBase64Image(photo, imgPhoto);
}

void TResultCheckIn::imgPhotoDblClick()
{
    cmbFingers->setCurrentIndex(-1);
    imgPhoto->clear();
    DM()->ShowBase64Image(VerifyPhoto, imgPhoto);
}

void TResultCheckIn::plVerify_PhotoDblClick()
{
    imgPhotoDblClick();
}

// A check still waiting for its outcome ends without one: the face check closes, the fingerprint
// window too (what the module reports afterwards reaches nobody), and the reader reads again.
// False when no check was running.
bool TResultCheckIn::abandonRunningCheck()
{
    const bool faceCheck = frmFaceMatch->IsFaceMatchActive() || frmFaceMatch->WorkMode == 1;
    const bool fingerCheck = VerifyForm.data() == this;
    VerifyForm = nullptr;
    if (!VerifyBusy && !faceCheck)
        return false;
    if (faceCheck) {
        frmFaceMatch->StopFaceMatch(true);
    } else if (fingerCheck) {
        // Quit, not hidden: a hidden window keeps its sensor open and goes on matching.
        QuitFingerWindow();
    }
    VerifyBusy = false;
    myIDCardFrame->ResetFailedReads();
    if (myIDCardFrame->IsIDCardReading())
        myIDCardFrame->ResumeIDCardTimer();
    return true;
}

// Nothing of the athlete shown stays on the desk: the lookup, the card, the fingers, the photos
// and the last outcome.
void TResultCheckIn::forgetShownAthlete()
{
    ClearVerifyDisplay();
    myIDCardFrame->ClearCardDisplay();
    cmbFingers->clear();
    VerifyPhoto.clear();
    VerifyIDCardPhoto.clear();
    FaceMatchKind = -1;
    FingerFailCount = 0;
    ReaderCardUnchecked = false;
}

// Another preferred check: nothing of the last way of checking stays on the desk, whatever the
// way. The athlete of the card lying on the reader, not checked in yet, is checked the new way;
// one checked in is not checked again until the card is laid down anew.
void TResultCheckIn::leavePreferredCheck()
{
    const bool checkCardAgain = ReaderCardUnchecked;
    abandonRunningCheck();
    forgetShownAthlete();
    if (checkCardAgain)
        myIDCardFrame->ReadLyingCardAgain();
}

void TResultCheckIn::rbFirstFingerChange()
{
    leavePreferredCheck();
    if (frmFaceMatch->IsFacePreviewOn())
        frmFaceMatch->StopFacePreview();
}

void TResultCheckIn::rbFirstPhotoIDCardChange()
{
    leavePreferredCheck();
    if (!frmFaceMatch->IsFacePreviewOn())
        frmFaceMatch->StartFacePreview();
}

void TResultCheckIn::rbFirstPhotoChange()
{
    rbFirstPhotoIDCardChange();
}

// ---- logs --------------------------------------------------------------------------------------

void TResultCheckIn::mVerifyLog_TodayClick()
{
    showVerifyLog(true);
}

void TResultCheckIn::mVerifyLog_AllClick()
{
    showVerifyLog(false);
}

void TResultCheckIn::showVerifyLog(bool today)
{
    TDM *dm = DM();
    LogFacts facts;
    facts.verifyType = VerifyType;
    facts.today = today;
    if (today)
        facts.date = dm->GetServerDate(u'-');
    facts.orgId = dm->OrgID;
    facts.orgName = dm->OrgName;
    facts.serverYear = dm->ServerYear;
    facts.gameId = page.CurrentGameID();
    facts.gameName = page.CurrentGameName();
    facts.sport = VerifySport;
    facts.staffGroupNo = StaffGroupNo;
    facts.userPower = dm->UserPower;
    const LogReport report = VerifyLogReport(facts);
    if (!report.refusal.isEmpty()) {
        dm->ShowMessage(report.refusal);
        return;
    }
    if (report.sql.isEmpty())
        return;
    dm->CreateReportDocument(report.sql, report.fields, report.titles, report.widths, report.pageKey, report.title,
                             report.subtitle, QString(), 1, 40, false, false);
}
