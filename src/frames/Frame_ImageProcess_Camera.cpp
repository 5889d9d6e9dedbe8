// The photo frame's camera, face match and photo upload.
#include "Frame_ImageProcess.h"

#include "DataModule.h"
#include "DialogService.h"
#include "ProgramEvents.h"

#include <QCamera>
#include <QCameraDevice>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

const QString NoCameraText = QStringLiteral("未检测到摄像头！请用导入图片。");

} // namespace

// ---- camera -------------------------------------------------------------------------------

TfrrmImage::~TfrrmImage()
{
    // The camera thread must stop handing frames over before the frame's members go.
    if (videoSink)
        videoSink->disconnect(this);
    // The camera is a child object and lives until the base class destructor runs, so it is
    // stopped here while the frame's own members still exist.
    if (camera)
        camera->stop();
}

// Creates the camera, session and sink together on first use, so a non-null camera means the other
// two exist as well. When no device is found nothing is created, and the next call looks again; a
// camera plugged in later is then picked up.
bool TfrrmImage::ensureCamera()
{
    if (camera)
        return true;
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    camera = new QCamera(device, this);
    captureSession = new QMediaCaptureSession(this);
    videoSink = new QVideoSink(this);
    captureSession->setCamera(camera);
    captureSession->setVideoSink(videoSink);
    // Frames may arrive on the camera's thread: keep the newest and let the UI thread fetch it.
    connect(
        videoSink, &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame &frame) { CameraComponentSampleBufferReady(frame.toImage()); }, Qt::DirectConnection);
    // Start failures arrive here, after setCameraActive has already returned true. Modes 0 and 8
    // get back the buttons that btnStartClick disabled, along with a message; the other modes show
    // the text only in the result label, so no dialog interrupts a face match.
    DeviceEvents::Connect(camera, &QCamera::errorOccurred, this, [this](QCamera::Error error, const QString &text) {
        if (error == QCamera::NoError)
            return;
        if (WorkMode == 0 || WorkMode == 8) {
            btnStart->setEnabled(true);
            btnImport->setEnabled(true);
            DialogService::Instance().ShowMessage(QStringLiteral("摄像头无法启动：") + text);
        } else {
            lbMatchResult->setText(text);
        }
    });
    return true;
}

// True after switching on means that a device exists and a start was asked for, not that pictures
// are coming. Switching off succeeds even without a camera and does not create one.
bool TfrrmImage::setCameraActive(bool on)
{
    if (!on) {
        if (camera && camera->isActive())
            camera->stop();
        return true;
    }
    if (!ensureCamera())
        return false;
    if (!camera->isActive())
        camera->start();
    return true;
}

// The test flag counts as a running camera, so StartFaceMatch and RestartFaceMatch do not touch a
// device while it is set.
bool TfrrmImage::IsCameraActive() const
{
    return cameraOnForTests || (camera && camera->isActive());
}

void TfrrmImage::StopCamera()
{
    cameraOnForTests = false;
    // Releases the device; switching it on first, as a release trick, could leave it starting.
    if (camera)
        camera->stop();
}

void TfrrmImage::FillResolutionList()
{
    cbResolutions->clear();
    if (!ensureCamera())
        return;
    // One entry per format, in the device's own order: applyResolution uses the combo box index
    // directly as the index into videoFormats(). Sorting the entries or leaving out duplicates
    // would select a wrong format.
    QStringList entries;
    for (const QCameraFormat &format : camera->cameraDevice().videoFormats())
        entries << ResolutionText(format.resolution().width(), format.resolution().height(), format.maxFrameRate());
    cbResolutions->addItems(entries);
    cbResolutions->setCurrentIndex(ChooseResolutionIndex(entries));
    // Called directly so that the chosen format reaches the camera even if setCurrentIndex did not
    // change the index.
    cbResolutionsChange();
}

void TfrrmImage::applyResolution()
{
    if (!camera)
        return;
    // The formats are read afresh, so the index is checked against this list; an empty combo box
    // gives -1 and leaves the camera's format as it is.
    const QList<QCameraFormat> formats = camera->cameraDevice().videoFormats();
    const int i = cbResolutions->currentIndex();
    if (!formats.isEmpty() && i >= 0 && i < formats.size())
        camera->setCameraFormat(formats.at(i));
}

// The format is changed while the camera is stopped, and the camera is started again only if it
// was running before. Choosing a resolution therefore does not switch on an idle camera.
void TfrrmImage::cbResolutionsChange()
{
    const bool wasActive = IsCameraActive();
    setCameraActive(false);
    applyResolution();
    if (wasActive)
        setCameraActive(true);
}

// InitFaceMatchFrame may run more than once, and each connect would add another handler, hence the
// flag. The handler ignores which state was entered: becoming active switches the camera off just
// as losing focus does, and it is not switched on again from here.
void TfrrmImage::handleAppEvent()
{
    if (appEventsHooked)
        return;
    appEventsHooked = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { setCameraActive(false); });
}

void TfrrmImage::btnStartClick()
{
    // Both buttons stay disabled while the camera runs. They come back below when there is no
    // device, or through the errorOccurred handler when the device fails to start; btnCapture is
    // enabled by the first picture in ShowCameraFrame.
    btnStart->setEnabled(false);
    btnImport->setEnabled(false);
    Image2->hide();
    Selection1->hide();
    lbMatchResult->clear();
    if (!setCameraActive(true)) {
        // No camera is a normal state here: say so and leave the import open.
        btnStart->setEnabled(true);
        btnImport->setEnabled(true);
        DialogService::Instance().ShowMessage(NoCameraText);
    }
}

// Takes no picture of its own: the photo is the last frame ShowCameraFrame put into Image1, and
// stopping the camera ends the flow of newer ones.
void TfrrmImage::btnCaptureClick()
{
    if (WorkMode != 0)
        return;
    setCameraActive(false);
    Selection1->show();
    Selection1->raise();
    setPhotoButtonsEnabled(true);
    if (TDM *dm = DM())
        dm->PlaySoundFile(QStringLiteral("CAMERA.wav"));
}

// Runs on whichever thread delivers the frame, because the connection is direct. It must touch no
// widgets, only the locked picture and the flag. The picture is stored before the flag is raised,
// so a posted hand-over finds something to fetch.
void TfrrmImage::CameraComponentSampleBufferReady(const QImage &frame)
{
    {
        std::lock_guard<std::mutex> lock(frameLock);
        latestFrame = frame;
    }
    // One pending hand-over at a time; later frames just replace the picture it will fetch. The
    // camera's picture is the program's own event: the face check it may start among it.
    if (!frameQueued.exchange(true))
        DeviceEvents::Post(this, [this] { showQueuedFrame(); });
}

// Runs on the frame's own thread. The swap keeps the lock short and empties the slot; a null
// picture, from an empty slot or a failed conversion, is not shown.
void TfrrmImage::showQueuedFrame()
{
    QImage frame;
    {
        std::lock_guard<std::mutex> lock(frameLock);
        frame.swap(latestFrame);
    }
    frameQueued = false;
    if (!frame.isNull())
        ShowCameraFrame(frame);
}

void TfrrmImage::ShowCameraFrame(const QImage &frame)
{
    // A cloud call waits in a nested event loop (this frame's compare or any other window's);
    // a frame arriving then is dropped, so no capture starts a second call inside it.
    TDM *dm = DM();
    if (inFrameStep || (dm && dm->IsCallWaiting()))
        return;
    // Has to be cleared on every way out below; a return in between would make the check above
    // drop all later frames.
    inFrameStep = true;
    if (TargetImage)
        TargetImage->setPixmap(QPixmap::fromImage(frame));
    // Image1 stands still while a capture is being handled, and in mode 1 also when the match is
    // not running. TargetImage above gets the picture regardless.
    if (!Capturing && !(WorkMode == 1 && !FaceMatchRunning)) {
        const QSize before = Image1->Picture().size();
        Image1->SetPicture(frame);
        // The guide was sized before the camera's first picture, or for another resolution.
        if (WorkMode == 1 && frame.size() != before)
            fitFaceGuide();
        if (WorkMode != 1) {
            if (!btnCapture->isEnabled())
                btnCapture->setEnabled(true);
        } else if (AutoCapture) {
            // The camera's own capture for the face check.
            if (++FrameCount > AutoCaptureFrames)
                CropAndSave();
        } else if (!btnSave1->isEnabled()) {
            // Without automatic capture the user saves by hand, and the button opens only once a
            // picture is there to save.
            btnSave1->setEnabled(true);
        }
    }
    inFrameStep = false;
}

// ---- face match ---------------------------------------------------------------------------

void TfrrmImage::fitFaceGuide()
{
    const QSize picture = Image1->Picture().size();
    if (!AutoCapture) {
        // Without automatic capture the guide is a fixed square, whatever the picture's size.
        SelectionWidth = SelectionHeight = 200;
    } else if (picture.isEmpty() || image1Size.isEmpty()) {
        // No camera picture yet: size it as if the picture filled the image area.
        SelectionWidth = int(image1Size.width() - 80);
        SelectionHeight = int(image1Size.height() - 40);
    } else {
        // k is picture pixels per widget pixel, and the larger ratio is the one that makes the
        // whole picture fit. A 1200x600 picture in a 400x300 area gives 3 and 2, so k is 3, the
        // picture shows as 400x200 and the guide becomes 320x160.
        const double k = std::max(picture.width() / image1Size.width(), picture.height() / image1Size.height());
        SelectionWidth = int(picture.width() / k - 80);
        SelectionHeight = int(picture.height() / k - 40);
    }
    // Visibility is saved and put back around FitSelection, so refitting leaves a hidden guide
    // hidden.
    const bool shown = !Selection1->isHidden();
    FitSelection();
    Selection1->setVisible(shown);
}

void TfrrmImage::InitFaceMatchFrame(QLabel *targetImage, QWidget *hostPanel, bool keepPreview)
{
    KeepPreview = keepPreview;
    // Must come before the resolution list is filled: cbResolutionsChange restarts a camera it
    // finds running.
    setCameraActive(false);
    FillResolutionList();
    handleAppEvent();
    resetImages(true);
    Title1.clear();
    Title2.clear();
    UseOrgServer = true;
    HostPanel = hostPanel;
    TargetImage = targetImage;
    Capturing = false;
    for (QWidget *w : {static_cast<QWidget *>(btnImport), static_cast<QWidget *>(btnStart),
                       static_cast<QWidget *>(btnCapture), static_cast<QWidget *>(plFunc)})
        w->hide();
    setPhotoButtonsEnabled(false);
    plMatchFunc->show();
    btnSave->setEnabled(false);
    btnSave1->setEnabled(false);
    lbMatchResult->clear();
    SelectionWidth = SelectionHeight = 200;
    FitSelection();
    Selection1->SetColor(QColor::fromRgba(0xFFFFD700));
    UploadOnSave = false;
    // -1 is the idle mode and one of the three from which StartFaceMatch will start.
    WorkMode = -1;
    ReferencePhoto.clear();
    LastPhotoBase64.clear();
    MatchKind = -1;
    if (HostPanel)
        HostPanel->hide();
    if (TargetImage)
        TargetImage->clear();
    FaceMatchRunning = false;
}

void TfrrmImage::StartFaceMatch(const QString &athleteID, const QString &referencePhoto, int matchKind,
                                bool autoCapture)
{
    // In other modes, such as 0 for taking photos, the request is ignored without a message.
    if (WorkMode != 1 && WorkMode != 9 && WorkMode != -1)
        return;
    WorkMode = 1;
    AthleteID = athleteID;
    ReferencePhoto = referencePhoto;
    MatchKind = matchKind;
    if (HostPanel && HostPanel->isHidden())
        HostPanel->show();
    Image2->hide();
    // Has to be set before fitFaceGuide, which picks the guide's size by it.
    AutoCapture = autoCapture;
    // Counting starts at 4, so the first automatic capture comes four frames sooner than from 0.
    // With AutoCaptureFrames at 10, the seventh shown frame would make the count 11 and trigger
    // it.
    FrameCount = 4;
    fitFaceGuide();
    Selection1->show();
    Selection1->raise();
    lbMatchResult->clear();
    Matched = false;
    Tries = 0;
    FaceMatchRunning = true;
    if (!IsCameraActive()) {
        applyResolution();
        if (!setCameraActive(true))
            lbMatchResult->setText(NoCameraText);
    }
    Capturing = false;
}

// Goes on with the same match after a failed attempt: Tries, AthleteID and MatchKind are kept,
// whereas StartFaceMatch resets them. The result label is not cleared, so the failure text stays
// readable during the next attempt.
void TfrrmImage::RestartFaceMatch()
{
    if (HostPanel && HostPanel->isHidden())
        HostPanel->show();
    WorkMode = 1;
    Selection1->show();
    btnSave1->setEnabled(false);
    Capturing = false;
    FaceMatchRunning = true;
    if (!IsCameraActive())
        setCameraActive(true);
}

// With a kept preview inside the host panel, a stop that is not full leaves the panel open and
// goes to mode 9, where frames still reach Image1. Otherwise the panel is hidden. Neither way
// stops the camera.
void TfrrmImage::StopFaceMatch(bool full)
{
    lbMatchResult->clear();
    if (KeepPreview && !TargetImage && !full) {
        FaceMatchRunning = false;
        btnSave1->setEnabled(false);
        Selection1->hide();
        WorkMode = 9;
        return;
    }
    if (HostPanel)
        HostPanel->hide();
    FaceMatchRunning = false;
    btnSave1->setEnabled(false);
    WorkMode = KeepPreview ? 9 : -1;
}

// Does nothing unless InitFaceMatchFrame was told to keep the preview. The preview goes to the
// target label if there is one, else to the host panel; mode 9 lets pictures through without any
// capture.
void TfrrmImage::StartFacePreview()
{
    if (!KeepPreview)
        return;
    if (TargetImage) {
        WorkMode = 9;
        TargetImage->show();
        setCameraActive(true);
        return;
    }
    if (HostPanel)
        HostPanel->show();
    setCameraActive(true);
    WorkMode = 9;
    lbMatchResult->clear();
}

// Ends the preview on the same surface StartFacePreview chose and returns to idle mode. The
// camera's state is left as it is.
void TfrrmImage::StopFacePreview()
{
    if (!KeepPreview)
        return;
    if (TargetImage) {
        WorkMode = -1;
        TargetImage->clear();
        return;
    }
    if (HostPanel && HostPanel->isVisible())
        HostPanel->hide();
    WorkMode = -1;
    lbMatchResult->clear();
}

// A callback result of 0 means a match; anything else, or having no callback, counts as a failed
// try. With MaxTries at 3, the first two failures restart the match and the third leaves it
// paused.
void TfrrmImage::compareFace(const QString &base64)
{
    if (FaceCompareFunc) {
        // Paused before the callback, which may take a while, so that the match does not go on
        // capturing underneath it.
        PauseFaceMatch();
        if (FaceCompareFunc(AthleteID, MatchKind, base64) == 0) {
            Matched = true;
            return;
        }
        ++Tries;
        lbMatchResult->setText(QStringLiteral("比对失败"));
        if (Tries < MaxTries)
            RestartFaceMatch();
        return;
    }
    ++Tries;
    lbMatchResult->setText(QStringLiteral("比对失败"));
    if (Tries < MaxTries) {
        if (TDM *dm = DM())
            dm->PlaySoundFile(QStringLiteral("no1.wav"));
        RestartFaceMatch();
    } else {
        PauseFaceMatch();
        lbMatchResult->setText(QStringLiteral("比对失败"));
    }
}

// ---- photo upload -------------------------------------------------------------------------

bool TfrrmImage::uploadPhoto(const QString &base64)
{
    // No upload being wanted counts as success, so false is left to mean a failed upload.
    if (!UploadOnSave)
        return true;
    TDM *dm = DM();
    if (!dm)
        return false;
    // Must run before dm->FunctionPass is read into the body below.
    dm->GetFunctionPass();
    Json body = Json::object();
    body["orgid"] = JsonStr(dm->OrgID);
    body["athleteid"] = JsonStr(AthleteID);
    body["userid"] = JsonStr(dm->UserID);
    body["mstaffid"] = JsonStr(dm->StaffID);
    body["stafftype"] = JsonStr(QString::number(StaffType));
    body["phototype"] = JsonStr(QString::number(PhotoType));
    body["photoid"] = JsonStr(QString::number(PhotoID));
    if (GameID > 0)
        body["gameid"] = JsonStr(QString::number(GameID));
    if (EntryFlag)
        body["entryflag"] = "1";
    body["functionpass"] = JsonStr(dm->FunctionPass);
    const QString name = QStringLiteral("Interface_Photo_Function");
    // Success means only that a reply came back; its content is not examined here.
    const JsonPtr reply = UseOrgServer ? dm->CallInterfaceSecureExtra(name, QString(), body, base64, false)
                                       : dm->CallCentralSecureExtra(name, QString(), body, base64, false);
    return reply != nullptr;
}

// Also clears an entry flag left by an earlier SetUploadTargetForEntry.
void TfrrmImage::SetUploadTarget(int staffType, int photoType, const QString &athleteID, int photoID, bool uploadOnSave)
{
    SetUploadTargetForEntry(staffType, photoType, athleteID, photoID, uploadOnSave, false);
}

// Only stores the target; uploadPhoto reads it at the time of the upload. GameID is not part of it
// and keeps its earlier value.
void TfrrmImage::SetUploadTargetForEntry(int staffType, int photoType, const QString &athleteID, int photoID,
                                         bool uploadOnSave, bool entryFlag)
{
    StaffType = staffType;
    PhotoType = photoType;
    // The same field names the athlete for compareFace, so setting a target during a match changes
    // who is compared.
    AthleteID = athleteID;
    PhotoID = photoID;
    UploadOnSave = uploadOnSave;
    EntryFlag = entryFlag;
}
