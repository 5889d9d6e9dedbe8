#pragma once
// The photo and camera frame: takes a picture from a file or the camera, lets the user
// place a crop selection over it, and hands the cropped JPEG on by work mode (callback,
// photo upload or face compare).

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>

class QCamera;
class QComboBox;
class QLabel;
class QMediaCaptureSession;
class QPushButton;
class QScrollArea;
class QVideoSink;

// A picture fitted into the widget keeping its aspect, centred (letter-boxed).
class TImageView final : public QWidget
{
public:
    explicit TImageView(QWidget *parent = nullptr);
    void SetPicture(const QImage &picture);
    const QImage &Picture() const { return picture; }
    void Clear() { SetPicture(QImage()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture;
};

// The crop selection: drag to move, drag the lower right corner to resize.
class TSelectionRect final : public QWidget
{
    Q_OBJECT

public:
    explicit TSelectionRect(QWidget *parent = nullptr);
    void SetColor(const QColor &color);

signals:
    void Changed();
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QColor color = Qt::white;
    QPoint pressPos;
    QRect pressGeometry;
    bool resizing = false;
    bool dragging = false;
};

// Pixels of the picture under the selection, and the size of the cropped picture.
struct CropPlan
{
    QRect source;
    QSize target;
};
// picture: the picture's pixel size; image: the image control's rectangle in area units, in
// which the picture is shown fitted; selection: the selection in the same units.
// An empty picture or image gives an empty plan.
CropPlan PlanCrop(const QSize &picture, const QRectF &image, const QRectF &selection);
QImage CropPicture(const QImage &picture, const CropPlan &plan);

// One entry of the resolution list: "<width> x <height> x <rate>".
QString ResolutionText(int width, int height, float rate);
// The preferred entry (800x600 at 30 or 20, then 640x480 at 30 or 20), else 0; -1 for none.
int ChooseResolutionIndex(const QStringList &entries);

class TfrrmImage final : public QFrame
{
    Q_OBJECT

public:
    using AfterSaveFunc = std::function<void(const QString &base64)>;
    using AfterUploadFunc = std::function<void(const QString &athleteID, int photoType)>;
    using FaceCompareFuncType = std::function<int(const QString &athleteID, int matchKind, const QString &photo)>;
    using FaceMatchResultFunc = std::function<void(const QString &athleteID, int matchKind, int tries)>;

    explicit TfrrmImage(QWidget *parent = nullptr);
    ~TfrrmImage() override;

    // Set-up.
    void InitPhotoFrame(const QString &title1, const QString &title2, bool useOrgServer, int selectionWidth,
                        int selectionHeight, QLabel *targetImage, QWidget *hostPanel);
    void InitPhotoFrameEx(const QString &title1, const QString &title2, bool useOrgServer, int selectionWidth,
                          int selectionHeight, bool flag, QLabel *targetImage, QWidget *hostPanel);
    void InitFaceMatchFrame(QLabel *targetImage, QWidget *hostPanel, bool keepPreview);
    void SetPhotoWorkMode(int mode) { WorkMode = mode; }
    void SetAfterSave(AfterSaveFunc callback) { AfterSave = std::move(callback); }

    // Upload context.
    void SetUploadTarget(int staffType, int photoType, const QString &athleteID, int photoID, bool uploadOnSave);
    void SetUploadTargetForEntry(int staffType, int photoType, const QString &athleteID, int photoID, bool uploadOnSave,
                                 bool entryFlag);
    void SetPhotoGameID(int gameID) { GameID = gameID; }
    void SetAfterUpload(AfterUploadFunc callback) { AfterUpload = std::move(callback); }
    // Asked with the upload's record just before 裁剪保存 sends: false when the page shows
    // another record by now; nothing is sent and the panel closes.
    void SetUploadCheck(std::function<bool(const QString &athleteID)> check) { UploadCheck = std::move(check); }
    // The photo work of a page that is left or shows another record: the camera off, the open
    // photo panel closed. A face check is its page's own to end.
    void EndPhotoWork();

    // Face match.
    void SetFaceCompareFunc(FaceCompareFuncType routine) { FaceCompareFunc = std::move(routine); }
    void SetOnFaceMatchOK(FaceMatchResultFunc callback) { OnFaceMatchOK = std::move(callback); }
    void SetOnFaceMatchFail(FaceMatchResultFunc callback) { OnFaceMatchFail = std::move(callback); }
    // Called when the cancel button ends match mode without reporting an outcome.
    void SetOnFaceMatchEnd(std::function<void()> callback) { OnFaceMatchEnd = std::move(callback); }
    void SetFaceMatchContext(void *context) { FaceMatchContext = context; }
    void StartFaceMatch(const QString &athleteID, const QString &referencePhoto, int matchKind, bool autoCapture);
    void RestartFaceMatch();
    void StopFaceMatch(bool full);
    void PauseFaceMatch() { StopFaceMatch(false); }
    void StartFacePreview();
    void StopFacePreview();
    bool IsFacePreviewOn() const { return WorkMode == 9; }
    bool IsFaceMatchActive() const { return FaceMatchRunning; }

    // Camera.
    bool IsCameraActive() const;
    void StopCamera();
    // A machine without a camera device (the tests) can have the camera reported as on.
    void SetCameraActiveForTests(bool on) { cameraOnForTests = on; }
    void FillResolutionList();

    // Handlers.
    void btnImportClick();
    void btnStartClick();
    void btnCaptureClick();
    void btnSaveClick() { CropAndSave(); }
    void btnZoomUpClick() { zoomImage(1.05); }
    void btnZoomDownClick() { zoomImage(0.95); }
    void btnSelectionZoomInClick() { resizeSelection(10); }
    void btnSelectionZoomOutClick() { resizeSelection(-10); }
    void btnSelectionLeftClick();
    void btnSelectionRightClick();
    void btnSelectionUpClick();
    void btnSelectionDownClick();
    void Selection1Change();
    void Selection1DblClick();
    void cbResolutionsChange();
    void btnCancelClick();
    void FrameResize();
    // Camera thread: keeps the newest frame and asks the UI thread to show it; never waits.
    void CameraComponentSampleBufferReady(const QImage &frame);
    // UI thread: one camera frame.
    void ShowCameraFrame(const QImage &frame);
    // Loads a picture file as the import does after the dialog; false when it cannot be read.
    bool ImportPicture(const QString &fileName);
    void CropAndSave();

    // Geometry in area units (Image1 stands at 0, 0 of plVideo).
    QSizeF ImageSize() const { return image1Size; }
    QRectF SelectionRect() const { return selection; }
    void SetSelectionRect(const QRectF &rect);

    // State.
    int WorkMode = 0;
    int SelectionWidth = 0;
    int SelectionHeight = 0;
    bool UseOrgServer = false;
    bool UploadOnSave = false;
    bool EntryFlag = false;
    int StaffType = 0;
    int PhotoType = 0;
    int PhotoID = 0;
    int GameID = 0;
    QString AthleteID;
    QPointer<QWidget> HostPanel;
    QPointer<QLabel> TargetImage;
    QString LastPhotoBase64;
    QString Title1;
    QString Title2;
    bool InitFlag = false;
    QString ReferencePhoto;
    AfterSaveFunc AfterSave;
    AfterUploadFunc AfterUpload;
    std::function<bool(const QString &athleteID)> UploadCheck;
    FaceMatchResultFunc OnFaceMatchOK;
    FaceMatchResultFunc OnFaceMatchFail;
    std::function<void()> OnFaceMatchEnd;
    FaceCompareFuncType FaceCompareFunc;
    void *FaceMatchContext = nullptr;
    int MatchKind = 0;
    int MaxTries = 3;
    int AutoCaptureFrames = 8;
    int FrameCount = 0;
    bool Matched = false;
    int Tries = 0;
    bool FaceMatchRunning = false;
    bool Capturing = false;
    bool AutoCapture = false;
    bool KeepPreview = false;

    // Components.
    QWidget *ImgLayout1 = nullptr;
    QFrame *plFunc = nullptr;
    QPushButton *btnImport = nullptr;
    QPushButton *btnStart = nullptr;
    QPushButton *btnCapture = nullptr;
    QPushButton *btnSave = nullptr;
    QLabel *Text1 = nullptr;
    QLabel *Text2 = nullptr;
    QLabel *Text3 = nullptr;
    QPushButton *btnZoomUp = nullptr;
    QPushButton *btnZoomDown = nullptr;
    QPushButton *btnSelectionZoomIn = nullptr;
    QPushButton *btnSelectionZoomOut = nullptr;
    QPushButton *btnSelectionLeft = nullptr;
    QPushButton *btnSelectionRight = nullptr;
    QPushButton *btnSelectionUp = nullptr;
    QPushButton *btnSelectionDown = nullptr;
    QPushButton *btnCancel = nullptr;
    QScrollArea *ScrollBox1 = nullptr;
    QWidget *plVideo = nullptr;
    TImageView *Image1 = nullptr;
    TImageView *Image2 = nullptr;
    TSelectionRect *Selection1 = nullptr;
    QFrame *plMatchFunc = nullptr;
    QPushButton *btnCancel1 = nullptr;
    QComboBox *cbResolutions = nullptr;
    QLabel *lbMatchResult = nullptr;
    QPushButton *btnSave1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasPictureArea() const;
    void setupUi();
    void resetImages(bool clientAligned);
    void FitSelection();
    // The face check's guide on the picture as it is drawn now (its size and the box's).
    void fitFaceGuide();
    void centreSelection();
    void syncImage1();
    void syncSelection();
    void setPhotoButtonsEnabled(bool zoomAndSelection);
    void zoomImage(double factor);
    void resizeSelection(double delta);
    void moveSelection(double dx, double dy);
    void finishPhotoSave();
    void closePhotoPanel();
    bool uploadPhoto(const QString &base64);
    void compareFace(const QString &base64);
    bool setCameraActive(bool on);
    bool ensureCamera();
    void applyResolution();
    void showQueuedFrame();
    void handleAppEvent();

    QSizeF image1Size;
    bool cameraOnForTests = false;
    bool image1ClientAligned = false; // the face-match view follows the picture area
    bool fitPending = false;          // set up before the picture area had a size
    QRectF selection;
    QTemporaryDir workDir; // the cropped picture lives here only while it is encoded
    QCamera *camera = nullptr;
    QMediaCaptureSession *captureSession = nullptr;
    QVideoSink *videoSink = nullptr;
    bool appEventsHooked = false;
    bool inFrameStep = false;

    std::mutex frameLock;
    QImage latestFrame;
    std::atomic<bool> frameQueued{false};
};
