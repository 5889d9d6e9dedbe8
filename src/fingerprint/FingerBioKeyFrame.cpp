/*
 * Takes fingerprints from a reader or a given picture, uploads them, and matches a fresh capture
 * against the marks loaded for a person. The host calls SetWorkType first, since nothing starts
 * without it, and then one of the Begin methods, which all go through StartWork. The engine
 * reports back through events, and CompleteWork chooses the ending by WorkType: 3 and 5 upload a
 * take, 2 and 4 match. Working decides whether those events count, and StopWork clears it and
 * tells the host. CloseEngine stops the work before it lets go of the reader.
 */
#include "FingerBioKeyFrame.h"

#include "DialogService.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTemporaryDir>

namespace {

void showMessage(const QString &text)
{
    DialogService::Instance().ShowMessage(text);
}

} // namespace

// The order is fixed: left hand, right hand, left foot, right foot, each from thumb to little
// finger, so a name's index plus one is what FingerNumberOf returns for it. 右手中指 stands at index 7
// and has number 8.
QStringList TFingerBioKey_Frame::FingerNames()
{
    return {QStringLiteral("左手大拇指"), QStringLiteral("左手食指"),   QStringLiteral("左手中指"),
            QStringLiteral("左手无名指"), QStringLiteral("左手小拇指"), QStringLiteral("右手大拇指"),
            QStringLiteral("右手食指"),   QStringLiteral("右手中指"),   QStringLiteral("右手无名指"),
            QStringLiteral("右手小拇指"), QStringLiteral("左脚大拇指"), QStringLiteral("左脚食指"),
            QStringLiteral("左脚中指"),   QStringLiteral("左脚无名指"), QStringLiteral("左脚小拇指"),
            QStringLiteral("右脚大拇指"), QStringLiteral("右脚食指"),   QStringLiteral("右脚中指"),
            QStringLiteral("右脚无名指"), QStringLiteral("右脚小拇指")};
}

// Looks for a limb and a finger inside the text and numbers the pair from 1 to 20, or returns 0 if
// either is missing. 左脚无名指 has limb 2 and finger 3, so 2 * 5 + 3 + 1 = 14.
int TFingerBioKey_Frame::FingerNumberOf(const QString &name)
{
    static const QString limbs[] = {QStringLiteral("左手"), QStringLiteral("右手"), QStringLiteral("左脚"),
                                    QStringLiteral("右脚")};
    static const QString fingers[] = {QStringLiteral("大拇指"), QStringLiteral("食指"), QStringLiteral("中指"),
                                      QStringLiteral("无名指"), QStringLiteral("小拇指")};
    for (int limb = 0; limb < 4; ++limb)
        for (int finger = 0; finger < 5; ++finger)
            if (name.contains(limbs[limb]) && name.contains(fingers[finger]))
                return limb * 5 + finger + 1;
    return 0;
}

TFingerBioKey_Frame::TFingerBioKey_Frame(QWidget *parent)
    : FingerFrameBase(FingerNames(), parent)
{
    setObjectName(QStringLiteral("myFingerBioKeyFrame"));
    btnStopFinger = new QPushButton(QStringLiteral("停止"), plFinger);
    btnStopFinger->setObjectName(QStringLiteral("btnStopFinger"));
    btnStopFinger->hide();
    QLabel *warn1, *warn2;
    QPushButton *stopVerify, *stopSearch;
    ShowPanel_Verify = MakeWarningPanel(QStringLiteral("Verify"), QStringLiteral("指纹验证失败，该指纹未登记！"),
                                        &warn1, &warn2, &stopVerify);
    ShowPanel_Search = MakeWarningPanel(QStringLiteral("Search"), QStringLiteral("该指纹未登记，请核查！！"), &warn1,
                                        &warn2, &stopSearch);
    ApplyWorkStyle(4);

    ZKFPEngX1 = FingerDevices().MakeEngine();
    // Two samples per take. BeginTakeByImage lowers this to 1, which is why BeginTake sets it
    // again.
    ZKFPEngX1->EnrollCount = 2;
    ZKFPEngX1->SensorIndex = 0;
    TemplateCache = ZKFPEngX1->CreateFPCacheDB();

    // The engine's events: queued, so that none enters a handler still running, and the program's
    // own, the take's upload and the match among them.
    FingerEngineDevice *engine = ZKFPEngX1.get();
    DeviceEvents::Connect(engine, &FingerEngineDevice::OnFeatureInfo, this, &TFingerBioKey_Frame::ZKFPEngX1FeatureInfo);
    DeviceEvents::Connect(engine, &FingerEngineDevice::OnImageReceived, this,
                          &TFingerBioKey_Frame::ZKFPEngX1ImageReceived);
    DeviceEvents::Connect(engine, &FingerEngineDevice::OnCapture, this, &TFingerBioKey_Frame::ZKFPEngX1Capture);
    DeviceEvents::Connect(engine, &FingerEngineDevice::OnCaptureToFile, this,
                          &TFingerBioKey_Frame::ZKFPEngX1CaptureToFile);
    DeviceEvents::Connect(engine, &FingerEngineDevice::OnEnrollToFile, this,
                          &TFingerBioKey_Frame::ZKFPEngX1EnrollToFile);

    // activated comes from the user's choice and not from setCurrentIndex, so StartWork can preset
    // the box without changing the finger.
    connect(cmbFinger, &QComboBox::activated, this, &TFingerBioKey_Frame::cmbFingerChange);
    cmbFinger->installEventFilter(this);
    connect(btnStopFinger, &QPushButton::clicked, this, &TFingerBioKey_Frame::btnStopFingerClick);
    connect(LbStop_Match, &QPushButton::clicked, this, &TFingerBioKey_Frame::LbStopWarningClick);
    connect(stopVerify, &QPushButton::clicked, this, &TFingerBioKey_Frame::LbStopWarningClick);
    connect(stopSearch, &QPushButton::clicked, this, &TFingerBioKey_Frame::LbStopWarningClick);
    Warn_Timer->OnTimeout(this, &TFingerBioKey_Frame::Warn_TimerTimer);
}

TFingerBioKey_Frame::~TFingerBioKey_Frame()
{
    // A frame freed without its form's close still releases the reader.
    if (ZKFPEngX1 && ZKFPEngX1->Active())
        ZKFPEngX1->EndEngine();
    if (ZKFPEngX1 && TemplateCache)
        ZKFPEngX1->FreeFPCacheDB(TemplateCache);
}

// Marks the device as chosen, which StartWork insists on. Working is cleared without StopWork, so
// the host is not told of a work still running and its remaining events are ignored.
void TFingerBioKey_Frame::SetWorkType(int workType)
{
    WorkType = workType;
    DeviceChosen = true;
    Working = false;
}

void TFingerBioKey_Frame::SetFinger(const QString &name, int number)
{
    FingerName = TrimText(name).isEmpty() ? QString() : name;
    FingerNo = number;
    ShowFinger();
}

// Only the name follows the box: FingerNo stays what the Begin method gave. FinishTake therefore
// works out the number from the name again.
void TFingerBioKey_Frame::cmbFingerChange()
{
    if (cmbFinger->currentIndex() != -1)
        SetFinger(TrimText(cmbFinger->currentText()), FingerNo);
}

void TFingerBioKey_Frame::cmbFingerExit()
{
    if (!TrimText(cmbFinger->currentText()).isEmpty())
        SetFinger(TrimText(cmbFinger->currentText()), FingerNo);
}

bool TFingerBioKey_Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cmbFinger) {
        if (event->type() == QEvent::FocusOut)
            cmbFingerExit();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !TrimText(cmbFinger->currentText()).isEmpty())
                SetFinger(TrimText(cmbFinger->currentText()), FingerNo);
        }
    }
    return FingerFrameBase::eventFilter(watched, event);
}

void TFingerBioKey_Frame::BeginTake(int fingerNo, const QString &athleteID, const QString &fingerName)
{
    ZKFPEngX1->EnrollCount = 2;
    SetFinger(fingerName, fingerNo);
    SetAthleteID(athleteID);
    StartWork(10, 3);
}

// Takes a finger from a base64 picture in place of the reader. One sample is enough, and StartWork
// begins enrolling before the picture is handed over, so that the engine can count it as that
// sample.
void TFingerBioKey_Frame::BeginTakeByImage(int fingerNo, const QString &picture, const QString &athleteID,
                                           const QString &fingerName)
{
    ZKFPEngX1->EnrollCount = 1;
    SetFinger(fingerName, fingerNo);
    SetAthleteID(athleteID);
    StartWork(10, 5);
    // The picture lives in a private folder only while the engine reads it.
    QTemporaryDir folder;
    if (!folder.isValid())
        return;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fingerpic9.JPG"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::fromBase64(picture.toLatin1()));
    file.close();
    ZKFPEngX1->AddImageFile(path, 360);
}

// The caller picks the engine version here, while the other Begin methods ask for 10.
void TFingerBioKey_Frame::BeginVerify(int engineVersion, const QString &athleteID)
{
    SetAthleteID(athleteID);
    Matching = false;
    StartWork(engineVersion, 2);
}

void TFingerBioKey_Frame::BeginMatch(const QString &athleteID, const QString &)
{
    SetAthleteID(athleteID);
    Matching = false;
    StartWork(10, 4);
}

// Common start of all work: 2 verifies, 3 takes from the reader, 4 matches, 5 takes from a
// picture. The engine is opened on first use and then kept, so engineVersion has no effect while
// it is ready: a call with 9 after one with 10 goes on with 10 until ReleaseEngine.
void TFingerBioKey_Frame::StartWork(int engineVersion, int workType)
{
    if (!DeviceChosen) {
        showMessage(QStringLiteral("设备未初始化！"));
        return;
    }
    if (!EngineReady && !OpenEngine(engineVersion)) {
        showMessage(QStringLiteral("设备未驱动！"));
        return;
    }
    // Must come before WorkType changes: HideWarning hides its panel only while WorkType is still
    // 2, and would leave it up after a switch from verify to a take.
    if (WarningOn)
        HideWarning();
    WorkType = workType;
    ApplyWorkStyle(workType);
    TrackBar->setRange(0, 100);
    TrackBar->setValue(0);
    if (workType == 3) {
        lbFinger->setText(QStringLiteral("选择手指"));
        cmbFinger->show();
        cmbFinger->setCurrentIndex(FingerNo % 10);
    } else {
        lbFinger->setText(FingerName);
        cmbFinger->hide();
    }
    ClearPicture();
    // Set before the engine starts, because the event handlers drop what arrives while it is
    // false.
    Working = true;
    if (workType == 3 || workType == 5)
        ZKFPEngX1->BeginEnroll();
    else
        ZKFPEngX1->BeginCapture();
    Label_Do->setText(QStringLiteral("请放手指"));
    if (workType != 5)
        PlaySound(QStringLiteral("Please.wav"));
}

// 10 selects version 10 and every other number version 9. InitEngine succeeds with 0; an exception
// is turned into -1, so callers see one kind of failure.
bool TFingerBioKey_Frame::OpenEngine(int engineVersion)
{
    if (EngineReady)
        return true;
    ZKFPEngX1->SensorIndex = 0;
    ZKFPEngX1->FPEngineVersion = engineVersion == 10 ? QStringLiteral("10") : QStringLiteral("9");
    ZKFPEngX1->VerTplFileName =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("FingerPrint.tpl"));
    int result = -1;
    try {
        result = ZKFPEngX1->InitEngine();
    } catch (...) {
        result = -1;
    }
    EngineReady = result == 0;
    Label_Do->setText(EngineReady ? QStringLiteral("指纹阅读器初始化成功") : QStringLiteral("指纹阅读器初始化失败"));
    return EngineReady;
}

// An exception while closing is swallowed so that the caller's clean-up goes on. Clearing
// EngineReady makes the next StartWork open the engine again, perhaps in another version.
void TFingerBioKey_Frame::ReleaseEngine()
{
    if (!ZKFPEngX1->Active())
        return;
    try {
        ZKFPEngX1->EndEngine();
    } catch (...) {
    }
    EngineReady = false;
    TrackBar->setValue(0);
}

// Only tells the user how far the capture is; the ToFile events complete the work. Quality 0 means
// that a sample was obtained. While enrolling, an EnrollIndex of 2 asks for 2 - 1 = 1 more press,
// and 1 means that the template is there.
void TFingerBioKey_Frame::ZKFPEngX1FeatureInfo(int quality)
{
    FingerHandlerScope scope;
    if (!Working)
        return;
    const bool registering = ZKFPEngX1->IsRegister();
    const int index = ZKFPEngX1->EnrollIndex();
    if (registering && quality == 0 && index > 1) {
        Label_Do->setText(QStringLiteral("再按") + QString::number(index - 1) + QStringLiteral("次手指!"));
        PlaySound(QStringLiteral("Please.wav"));
    } else if (registering && quality == 0 && index == 1) {
        Label_Do->setText(QStringLiteral("已获取指纹登记模版"));
    } else {
        Label_Do->setText(quality == 0 ? QStringLiteral("已获取指纹模版") : QStringLiteral("无法获得指纹模版"));
    }
}

void TFingerBioKey_Frame::ZKFPEngX1ImageReceived()
{
    FingerHandlerScope scope;
    if (Working)
        ShowPicture(ZKFPEngX1->PrintImageAt(myFingerPic->width(), myFingerPic->height()));
}

void TFingerBioKey_Frame::ZKFPEngX1Capture(bool actionResult, const QByteArray &)
{
    FingerHandlerScope scope;
    if (Working && !actionResult)
        Label_Do->setText(QStringLiteral("指纹采集失败！"));
}

// Ends verify and match work, as ZKFPEngX1EnrollToFile ends takes. A capture that comes while an
// earlier one is still being matched is refused with a message.
void TFingerBioKey_Frame::ZKFPEngX1CaptureToFile(bool actionResult)
{
    FingerHandlerScope scope;
    if (!Working)
        return;
    if (!actionResult)
        Label_Do->setText(QStringLiteral("指纹模版无效！"));
    else if (Matching)
        Label_Do->setText(QStringLiteral("前续处理未完成！"));
    else
        CompleteWork();
}

void TFingerBioKey_Frame::ZKFPEngX1EnrollToFile(bool)
{
    FingerHandlerScope scope;
    if (Working)
        CompleteWork();
}

void TFingerBioKey_Frame::CompleteWork()
{
    // The upload waits on the service and runs events meanwhile: the device's next report must not
    // complete the same work again (a second upload, and the form closed under the first one's call).
    if (completing)
        return;
    // Restores the flag on each way out, an exception included; left true, it would block every
    // later completion.
    const QScopedValueRollback<bool> busy(completing, true);
    const QByteArray templ = ZKFPEngX1->GetTemplate();
    switch (WorkType) {
    case 3:
        FinishTake(templ);
        break;
    case 5:
        FinishImageTake(templ);
        break;
    case 2:
        MatchCaptured(true, templ);
        break;
    case 4:
        MatchCaptured(false, templ);
        break;
    default:
        break;
    }
}

void TFingerBioKey_Frame::FinishTake(const QByteArray &templ)
{
    // The picture goes through a private folder that is gone when the take ends.
    QByteArray image;
    {
        // Declared before the file, so at the end of the block the file closes first and the
        // folder can then be removed.
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("FingerPrint10.Jpg"));
        QImage picture;
        QFile file(path);
        if (!folder.isValid() || !ZKFPEngX1->SaveJPG(path) || !picture.load(path, "JPG") ||
            !file.open(QIODevice::ReadOnly)) {
            showMessage(QStringLiteral("指纹图片保存出错，请重新采集！"));
            StopWork();
            return;
        }
        ShowPicture(picture);
        image = file.readAll();
    }
    Label_Do->setText(QStringLiteral("请移开手指..."));
    Label_Do->setText(QStringLiteral("指纹输入完成"));
    // The box is read again because the user may have changed the finger during the take.
    const QString fingerName = cmbFinger->currentText();
    const int fingerNumber = FingerNumberOf(fingerName);
    const int result = UploadTake(1, fingerName, templ, image);
    // The work stays on: the form goes on with the match of this finger.
    if (result == 0 && takeHandler)
        takeHandler(1, fingerNumber, fingerName);
    else
        StopWork();
}

// Uploads a picture take without an image. After success the template also goes into FingerList,
// where FingerNo serves as an index from 0, so a later match can use it. With no upload handler
// the result is -1 and the list stays as it is.
void TFingerBioKey_Frame::FinishImageTake(const QByteArray &templ)
{
    Label_Do->setText(QStringLiteral("请移开手指..."));
    Label_Do->setText(QStringLiteral("指纹输入完成"));
    const int result = uploadHandler ? uploadHandler(1, AthleteID, FingerName, templ, nullptr) : -1;
    if (result == 0 && FingerList && FingerNo >= 0 && FingerNo < FingerList->size()) {
        (*FingerList)[FingerNo].Template = templ;
        (*FingerList)[FingerNo].EngineType = 10;
    }
    Label_Do->setText(QStringLiteral(" "));
    TrackBar->setValue(0);
    StopWork();
}

// Compares the capture with the person's marks until one fits. verify changes what follows a
// failure: the host hears of the person asked for and the warning comes up, while a match reports
// the last person and finger compared and stops.
void TFingerBioKey_Frame::MatchCaptured(bool verify, const QByteArray &captured)
{
    Matching = true;
    if (WarningOn)
        HideWarning();
    Label_Do->setText(QStringLiteral("请移开手指..."));
    Label_Do->setText(QStringLiteral("正在查找匹配的指纹..."));
    PlaySound(QStringLiteral("Camera.wav"));
    const int count = FingerList ? int(FingerList->size()) : 0;
    TrackBar->setValue(0);
    TrackBar->setRange(0, std::max(count, 1));
    const QString athleteID = TrimText(AthleteID);
    bool matched = false;
    for (int i = 0; i < count; ++i) {
        // A copy: the host's callback may refill the list.
        const FingerMark entry = FingerList->at(i);
        // Leaves the loop, not just this entry, so the person's marks must stand together at the
        // front of FingerList. With marks of A, A, B and person A, two are compared.
        if (entry.AthleteID != athleteID)
            break;
        LastAthleteID = entry.AthleteID;
        LastFingerName = entry.FingerName;
        bool regChanged = false;
        if (!entry.Template.isEmpty()) {
            QByteArray stored = entry.Template;
            // The zero bytes go onto a copy, so the stored mark keeps its length.
            stored.append(2, '\0');
            if (ZKFPEngX1->VerFinger(stored, captured, false, regChanged)) {
                PlaySound(QStringLiteral("Pass.wav"));
                Label_Do->setText(QStringLiteral("指纹通过"));
                MatchedFinger = entry.FingerName;
                CallMatchHandler(matchOKHandler, 1, entry.AthleteID, entry.FingerName);
                Label_Do->setText(QStringLiteral(" "));
                matched = true;
                break;
            }
        }
        TrackBar->setValue(TrackBar->value() + 1);
        // The loop does not return to the event loop, so the bar is painted here directly.
        repaint();
    }
    if (matched) {
        PlaySound(QStringLiteral("CAMERA.wav"));
        Label_Do->setText(QStringLiteral(" "));
        TrackBar->setValue(0);
        StopWork();
    } else {
        if (verify)
            CallMatchHandler(matchFailHandler, 1, AthleteID, QString());
        else
            CallMatchHandler(matchFailHandler, 1, LastAthleteID, LastFingerName);
        PlaySound(verify ? QStringLiteral("false.wav") : QStringLiteral("no1.wav"));
        Label_Do->setText(QStringLiteral("未找到匹配指纹"));
        MatchedFinger.clear();
        // After a failed verify Working stays true, so a further capture is still checked; closing
        // the warning by its button ends the work.
        if (verify)
            ShowWarning();
        else
            StopWork();
        Label_Do->setText(QStringLiteral(" "));
        TrackBar->setValue(0);
    }
    Matching = false;
}

// Tells the host 1 if the engine was active and 0 if not. It does nothing when no work is on, so
// repeated calls report once. With an active engine Working is cleared before the handler runs, so
// events that arrive while the host reacts are ignored.
void TFingerBioKey_Frame::StopWork()
{
    if (!DeviceChosen || !Working || stopping)
        return;
    // The work-end handler closes the form, whose close comes back here.
    stopping = true;
    if (ZKFPEngX1->Active()) {
        ClearPicture();
        // Enrolling is cancelled in the engine; a plain capture is merely ignored once Working is
        // false.
        if (WorkType == 3 || WorkType == 5)
            ZKFPEngX1->CancelEnroll();
        Working = false;
        if (WarningOn)
            HideWarning();
        if (workEndHandler)
            workEndHandler(1);
        Label_Do->setText(QString());
        TrackBar->setValue(0);
    } else {
        Label_Do->setText(QString());
        TrackBar->setValue(0);
        if (workEndHandler)
            workEndHandler(0);
        Working = false;
    }
    stopping = false;
}

void TFingerBioKey_Frame::ShowWarning()
{
    ShowWarningPanel();
    WarnLimit = 10;
    WarnTicks = 0;
    WarningOn = true;
}

void TFingerBioKey_Frame::HideWarning()
{
    StopSound();
    Warn_Timer->stop();
    WarningOn = false;
    if (WorkType == 2)
        HideWarningPanel();
}

// With WarnLimit 10, WarnTicks is 0 to 10 at the first eleven timeouts, which each blink, and the
// twelfth hides the warning. The verify work itself is not stopped by this.
void TFingerBioKey_Frame::Warn_TimerTimer()
{
    FingerHandlerScope scope;
    if (WarnTicks > WarnLimit) {
        HideWarning();
        return;
    }
    ++WarnTicks;
    BlinkWarning();
}

// In verify work the click also ends the work; a failed match has already stopped by itself.
void TFingerBioKey_Frame::LbStopWarningClick()
{
    FingerHandlerScope scope;
    HideWarning();
    if (WorkType == 2)
        StopWork();
}

void TFingerBioKey_Frame::btnStopFingerClick()
{
    FingerHandlerScope scope;
    StopWork();
}

// StopWork comes first because it needs the engine still active to cancel an enrolment and report
// 1. The handle is set to 0 after the cache is freed, so the destructor does not free it again.
void TFingerBioKey_Frame::CloseEngine()
{
    if (EngineReady)
        StopWork();
    if (Warn_Timer->isActive())
        Warn_Timer->stop();
    ReleaseEngine();
    if (TemplateCache) {
        ZKFPEngX1->FreeFPCacheDB(TemplateCache);
        TemplateCache = 0;
    }
}
