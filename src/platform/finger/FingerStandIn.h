#pragma once
// Stand-in fingerprint devices: a finger on the reader is a picture (PNG, JPEG, BMP) from a
// folder, the next in name order at each press, cycling. Templates are a header with the
// engine version and a feature vector of the grey picture, scaled and contrast-normalised;
// two templates compare by correlation on a 0-1000 scale.

#include "FingerDevices.h"

#include <QElapsedTimer>
#include <QHash>
#include <QStringList>

namespace FingerFeatures {
// Comparison scores at or above this pass the engine's one-to-one check.
inline constexpr int PassScore = 600;
// Grey-level spread below which a picture is blank or flat.
inline constexpr double MinContrast = 3.0;

double Contrast(const QImage &picture);
bool Usable(const QImage &picture);
// Raw quality figure: rises as the contrast falls (40000 for a flat picture).
int RawQuality(const QImage &picture);
// Empty when the picture is unusable.
QByteArray MakeTemplate(const QImage &picture, int engineVersion = 10);
// The mean of several templates (an enrolment of several presses).
QByteArray MergeTemplates(const QList<QByteArray> &templates);
// 0-1000; 0 for anything that is not a template. Bytes after the vector are ignored.
int Score(const QByteArray &a, const QByteArray &b);
int EngineVersionOf(const QByteArray &templ);
} // namespace FingerFeatures

// The pictures of the stand-in's folder, in name order, cycling.
class FingerPictureSource
{
public:
    explicit FingerPictureSource(const QString &folder = QString());
    bool IsValid() const { return !files.isEmpty(); }
    QString Folder() const { return folder; }
    QImage Next();

private:
    QString folder;
    QStringList files;
    int next = 0;
};

class FingerEngineStandIn final : public FingerEngineDevice
{
    Q_OBJECT
public:
    // autoPressMs > 0: a press follows that long after each enrolment or capture starts.
    explicit FingerEngineStandIn(const QString &folder, int autoPressMs = 0, QObject *parent = nullptr);

    int EnrollIndex() const override { return enrollIndex; }
    bool IsRegister() const override { return registering; }
    bool Active() const override { return active; }
    int InitEngine() override;
    void EndEngine() override;
    void BeginEnroll() override;
    void CancelEnroll() override;
    void BeginCapture() override;
    QByteArray GetTemplate() const override { return lastTemplate; }
    bool VerFinger(const QByteArray &stored, const QByteArray &captured, bool doLearning, bool &regChanged) override;
    bool SaveJPG(const QString &path) override;
    bool AddImageFile(const QString &path, int dpi) override;
    QImage PrintImageAt(int width, int height) const override;
    int CreateFPCacheDB() override;
    void FreeFPCacheDB(int handle) override;

    // A finger on the reader: the given picture, or the folder's next one.
    void Press(const QImage &picture);
    void Press();

    // For tests.
    int OpenCaches() const { return caches; }
    bool Capturing() const { return capturing; }

private:
    void handlePicture(const QImage &picture);
    void post(std::function<void()> event);
    void scheduleAutoPress();

    FingerPictureSource source;
    int autoPressMs;
    ProgramTimer autoPress;
    bool active = false;
    bool registering = false;
    bool capturing = false;
    int enrollIndex = 0;
    int caches = 0;
    int nextCache = 0;
    QList<QByteArray> enrollTemplates;
    QByteArray lastTemplate;
    QImage lastPicture;
};

class FingerSensorStandIn final : public FingerSensorDevice
{
public:
    // autoPressMs > 0: a finger lies down that long after the last lift and lifts after one capture.
    explicit FingerSensorStandIn(const QString &folder, int autoPressMs = 0);

    bool InitializeSensor() override;
    void TerminateSensor() override;
    int CaptureImage() override;
    void RenderImage(int image) override;
    void DeleteImage(int image) override;
    int TestImageQuality(int image) override;
    void CalibrateSensor() override { ++calibrations; }
    QByteArray SaveImageToBMPMemory(int image) override;
    int ExtractTemplate(int image) override;
    QByteArray SaveTemplateToMemory(int templ) override;
    int LoadTemplateFromMemory(const QByteArray &bytes) override;
    int MatchTemplates(int test, int sample) override;
    void DeleteTemplate(int templ) override;
    int RawQuality() const override { return forcedRawQuality >= 0 ? forcedRawQuality : rawQuality; }

    // A finger lies on the sensor until Lift.
    void Press(const QImage &picture);
    void Press();
    void Lift();

    // For tests.
    int calibrations = 0;
    bool IsOpen() const { return open; }
    int LiveImages() const { return int(images.size()); }
    int LiveTemplates() const { return int(templates.size()); }
    int RenderedImage() const { return rendered; }
    // Forced comparison score and raw quality figure (-1: computed from the pictures).
    int forcedScore = -1;
    int forcedRawQuality = -1;

private:
    FingerPictureSource source;
    int autoPressMs;
    QElapsedTimer sinceLift;
    bool open = false;
    QImage finger;
    int rawQuality = 0;
    int nextHandle = 0;
    int rendered = 0;
    QHash<int, QImage> images;
    QHash<int, QByteArray> templates;
};

// The folder named by [Finger] StandInFolder (relative to the settings file); "" when unset.
QString FingerStandInFolderSetting();
