/*
 * Runs takes and matches on a polled sensor that hands out images and templates as integer
 * handles. StartWork opens the sensor and starts the timer that fits WorkType; its ticks call
 * CaptureStep until a picture is good enough, which stops the timer. A take then uploads the
 * template with a JPG, while a match compares it with FingerList and reports to a handler.
 * SetWorkType has to come before StartWork, and StopWork closes the sensor.
 */
#include "FingerFrame.h"

#include "DialogService.h"
#include "TextUtil.h"

#include <QBuffer>

QStringList TFinger_Frame::FingerNames()
{
    return {QStringLiteral("左手大拇指"), QStringLiteral("左手食指"),   QStringLiteral("左手中指"),
            QStringLiteral("左手无名指"), QStringLiteral("左手小拇指"), QStringLiteral("右手大拇指"),
            QStringLiteral("右手食指"),   QStringLiteral("右手中指"),   QStringLiteral("右手无名指"),
            QStringLiteral("右手小拇指")};
}

// A lower raw figure is better, and the bands join without a jump upward: 20 gives 90, 21 gives
// 89. Integer division rounds down. With QualityThreshold at 30 the last raw figure to pass is
// 650, as 1350 * 40 / 1800 = 30, while 651 gives 29.
int TFinger_Frame::QualityScore(int v)
{
    if (v < 4)
        return 100;
    if (v <= 20)
        return 90 + (20 - v) * 10 / 16;
    if (v <= 40)
        return 80 + (40 - v) * 10 / 20;
    if (v <= 100)
        return 60 + (100 - v) * 20 / 60;
    if (v <= 200)
        return 40 + (200 - v) * 20 / 100;
    if (v <= 2000)
        return (2000 - v) * 40 / 1800;
    return 0;
}

TFinger_Frame::TFinger_Frame(QWidget *parent)
    : FingerFrameBase(FingerNames(), parent)
{
    setObjectName(QStringLiteral("myFingerFrame"));
    TrackBar->hide();
    ApplyWorkStyle(2);
    YA202 = FingerDevices().MakeSensor();

    Take_Timer = new ProgramTimer(this);
    Take_Timer->setObjectName(QStringLiteral("Take_Timer"));
    Take_Timer->setInterval(300);
    Match_Timer = new ProgramTimer(this);
    Match_Timer->setObjectName(QStringLiteral("Match_Timer"));
    Match_Timer->setInterval(300);
    // The pauses are timers of the frame, so nothing of them outlives the module's code.
    retakePause = new ProgramTimer(this);
    retakePause->setSingleShot(true);
    retakePause->setInterval(500);
    // Work may have stopped or turned into a match during the pause, so both are checked before
    // polling resumes.
    retakePause->OnTimeout(this, [this] {
        if (Working && WorkType == 3)
            Take_Timer->start();
    });
    passPause = new ProgramTimer(this);
    passPause->setSingleShot(true);
    passPause->setInterval(100);
    passPause->OnTimeout(this, [this] { FinishMatch(true, passedCapture); });
    Take_Timer->OnTimeout(this, &TFinger_Frame::Take_TimerTimer);
    Match_Timer->OnTimeout(this, &TFinger_Frame::Match_TimerTimer);
    Warn_Timer->OnTimeout(this, &TFinger_Frame::Warn_TimerTimer);
    connect(cmbFinger, &QComboBox::activated, this, &TFinger_Frame::cmbFingerChange);
    connect(LbStop_Match, &QPushButton::clicked, this, &TFinger_Frame::LbStopWarningClick);
}

TFinger_Frame::~TFinger_Frame()
{
    if (sensorOpen)
        YA202->TerminateSensor();
}

void TFinger_Frame::SetWorkType(int workType)
{
    WorkType = workType;
    DeviceChosen = true;
}

void TFinger_Frame::SetFinger(const QString &name, int number)
{
    if (!TrimText(name).isEmpty()) {
        FingerName = name;
        FingerNo = number;
    } else {
        FingerName.clear();
    }
    ShowFinger();
}

void TFinger_Frame::cmbFingerChange()
{
    if (cmbFinger->currentIndex() != -1)
        SetFinger(TrimText(cmbFinger->currentText()), FingerNo);
}

void TFinger_Frame::BeginMatch(const QString &athleteID, const QString &fingerName)
{
    SetAthleteID(athleteID);
    SetFinger(fingerName, FingerNo);
    StartWork(2);
}

ProgramTimer *TFinger_Frame::WorkTimer() const
{
    return WorkType == 3 ? Take_Timer : WorkType == 2 ? Match_Timer : nullptr;
}

void TFinger_Frame::StartWork(int workType)
{
    if (!DeviceChosen) {
        DialogService::Instance().ShowMessage(QStringLiteral("设备未初始化！"));
        return;
    }
    WorkType = workType;
    ApplyWorkStyle(workType);
    TrackBar->setRange(0, 100);
    TrackBar->setValue(0);
    if (workType == 3) {
        lbFinger->setText(QStringLiteral("选择手指"));
        lbFinger->show();
        cmbFinger->show();
        // The remainder keeps the index within the ten names: 12 selects index 2, 左手中指.
        cmbFinger->setCurrentIndex(FingerNo % 10);
    } else {
        lbFinger->setText(FingerName);
        cmbFinger->hide();
    }
    // A take leaves the sensor open for the match that follows.
    if (!sensorOpen) {
        sensorOpen = YA202->InitializeSensor();
        if (!sensorOpen) {
            Label_Do->setText(QStringLiteral("指纹阅读器错误!!"));
            return;
        }
    }
    if (ProgramTimer *timer = WorkTimer())
        timer->start();
    Working = true;
    PlaySound(QStringLiteral("Please.wav"));
}

// When no work is running only the label and the bar are reset, so a repeated call does not
// terminate the sensor twice.
void TFinger_Frame::StopWork(bool clearPicture)
{
    if (!DeviceChosen)
        return;
    if (!Working) {
        Label_Do->clear();
        TrackBar->setValue(0);
        return;
    }
    YA202->TerminateSensor();
    sensorOpen = false;
    ShownImage = 0;
    CandidateTemplate = 0;
    Working = false;
    if (ProgramTimer *timer = WorkTimer(); timer && timer->isActive())
        timer->stop();
    if (clearPicture)
        ClearPicture();
    Label_Do->clear();
    TrackBar->setValue(0);
}

// Counts rejected images across takes and matches; a good image does not reset the count. The
// sensor is calibrated at the 3rd rejection and, since 15 wraps to 0, again at the 18th, the 33rd
// and so on.
bool TFinger_Frame::RejectCapture(int image)
{
    if (YA202->TestImageQuality(image) != 2)
        return false;
    ++RejectCount;
    if (RejectCount == 3) {
        Label_Do->setText(QStringLiteral("采集中 ..."));
        YA202->CalibrateSensor();
    }
    if (RejectCount == 15)
        RejectCount = 0;
    return true;
}

int TFinger_Frame::CaptureStep()
{
    const int image = YA202->CaptureImage();
    if (!image) {
        Label_Do->setText(WorkType == 3 ? QStringLiteral("请放手指...") : QStringLiteral("请按手指..."));
        AwaitPress = true;
        ClearPicture();
        return 0;
    }
    // A new press is shown and its image kept; while the finger stays, the shown image serves.
    if (AwaitPress || !ShownImage) {
        if (ShownImage)
            YA202->DeleteImage(ShownImage);
        YA202->RenderImage(image);
        ShownImage = image;
    }
    const bool rejected = RejectCapture(image);
    // Freed only now, since RejectCapture still had to test it, and before the return, so a
    // rejected image is not left behind.
    if (image != ShownImage)
        YA202->DeleteImage(image);
    if (rejected)
        return 0;
    QImage picture;
    picture.loadFromData(YA202->SaveImageToBMPMemory(ShownImage), "BMP");
    shownPicture = picture;
    ShowPicture(picture);
    TrackBar->setValue(QualityScore(YA202->RawQuality()));
    // The bar itself holds the score for this test. QProgressBar ignores a value outside its
    // range, so this relies on the 0-100 range set in StartWork.
    if (TrackBar->value() < QualityThreshold) {
        Label_Do->setText(QStringLiteral("请稳住手指..."));
        return 0;
    }
    AwaitPress = false;
    WorkTimer()->stop();
    Label_Do->setText(QStringLiteral("请移开手指..."));
    const int templ = YA202->ExtractTemplate(ShownImage);
    // 0 already means that the tick ended without a template, so a failed extraction becomes -1.
    return templ ? templ : -1;
}

void TFinger_Frame::Take_TimerTimer()
{
    FingerHandlerScope scope;
    const int templ = CaptureStep();
    if (templ == 0)
        return;
    if (templ < 0) {
        Label_Do->setText(QStringLiteral("错误"));
        // The take goes on after a short pause, without blocking the window.
        retakePause->start();
        return;
    }
    QByteArray image;
    {
        QBuffer buffer(&image);
        buffer.open(QIODevice::WriteOnly);
        // shownPicture is null when the BMP bytes could not be read. The template is deleted
        // before StopWork ends the sensor session.
        if (shownPicture.isNull() || !shownPicture.save(&buffer, "JPG", 60)) {
            YA202->DeleteTemplate(templ);
            DialogService::Instance().ShowMessage(QStringLiteral("指纹图片保存出错，请重新采集！"));
            StopWork(false);
            return;
        }
    }
    const QByteArray templateBytes = YA202->SaveTemplateToMemory(templ);
    YA202->DeleteTemplate(templ);
    Label_Do->setText(QStringLiteral("指纹输入完成"));
    const QString fingerName = cmbFinger->currentText();
    const int result = UploadTake(0, fingerName, templateBytes, image);
    // On success the handler decides what follows and the sensor stays open; a failed upload or a
    // missing handler ends the work.
    if (result == 0 && takeHandler)
        takeHandler(1, FingerNo, fingerName);
    else
        StopWork(false);
}

void TFinger_Frame::Match_TimerTimer()
{
    FingerHandlerScope scope;
    const int captured = CaptureStep();
    if (captured == 0)
        return;
    if (captured < 0) {
        Label_Do->setText(QStringLiteral("错误"));
        return;
    }
    Label_Do->setText(QStringLiteral("正在查找匹配的指纹..."));
    PlaySound(QStringLiteral("Camera.wav"));
    const int count = FingerList ? int(FingerList->size()) : 0;
    // An empty list would give the range 0-0, which QProgressBar shows as a busy indicator, hence
    // at least 1.
    TrackBar->setRange(0, std::max(count, 1));
    TrackBar->setValue(0);
    const QString athleteID = TrimText(AthleteID);
    for (int i = 0; i < count; ++i) {
        const FingerMark entry = FingerList->at(i);
        // The search ends at the first entry of another athlete, so it counts on the athlete's own
        // entries standing at the front of the list.
        if (entry.AthleteID != athleteID)
            break;
        LastAthleteID = entry.AthleteID;
        LastFingerName = entry.FingerName;
        // One candidate is held at a time; the last one of a failed search stays loaded until the
        // next search or StopWork.
        if (CandidateTemplate)
            YA202->DeleteTemplate(CandidateTemplate);
        CandidateTemplate = entry.Template.isEmpty() ? 0 : YA202->LoadTemplateFromMemory(entry.Template);
        if (CandidateTemplate && YA202->MatchTemplates(captured, CandidateTemplate) >= MatchThreshold) {
            PlaySound(QStringLiteral("Pass.wav"));
            Label_Do->setText(QStringLiteral("指纹通过"));
            CallMatchHandler(matchOKHandler, 0, LastAthleteID, LastFingerName);
            YA202->DeleteTemplate(CandidateTemplate);
            CandidateTemplate = 0;
            Label_Do->setText(QStringLiteral(" "));
            // The rest follows a short pause, without blocking the window.
            passedCapture = captured;
            // passedCapture carries the template across the pause, and FinishMatch deletes it when
            // the timer fires.
            passPause->start();
            return;
        }
        TrackBar->setValue(TrackBar->value() + 1);
        repaint();
    }
    FinishMatch(false, captured);
}

// The captured template is deleted first, while the sensor session it came from is still open. A
// pass then stops the work; after a miss the work stays on behind the warning until
// LbStopWarningClick calls StopWork.
void TFinger_Frame::FinishMatch(bool passed, int captured)
{
    FingerHandlerScope scope;
    YA202->DeleteTemplate(captured);
    if (passed) {
        PlaySound(QStringLiteral("CAMERA.wav"));
        Label_Do->setText(QStringLiteral(" "));
        TrackBar->setValue(0);
        StopWork(false);
        return;
    }
    PlaySound(QStringLiteral("false.wav"));
    Label_Do->setText(QStringLiteral("未找到匹配指纹"));
    const int count = FingerList ? int(FingerList->size()) : 0;
    // With a single template, as after a take, the report can name the finger; with several no one
    // finger is meant, so the name is left empty.
    if (count == 1)
        CallMatchHandler(matchFailHandler, 0, LastAthleteID, LastFingerName);
    else
        CallMatchHandler(matchFailHandler, 0, AthleteID, QString());
    ShowWarning();
    Label_Do->setText(QStringLiteral(" "));
    TrackBar->setValue(0);
}

void TFinger_Frame::ShowWarning()
{
    ShowWarningPanel();
}

void TFinger_Frame::Warn_TimerTimer()
{
    FingerHandlerScope scope;
    BlinkWarning();
}

void TFinger_Frame::LbStopWarningClick()
{
    FingerHandlerScope scope;
    StopSound();
    Warn_Timer->stop();
    if (WorkType == 2) {
        HideWarningPanel();
        StopWork(true);
    }
}
