#pragma once
// The two fingerprint devices as the module's frames drive them: the fingerprint engine
// (enrolment and capture with events) and the polled sensor (images and templates by handle).
// Pictures are QImage and templates QByteArray, sized by the device: no fixed buffers.

#include "ProgramEvents.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// The fingerprint engine. Its five events are delivered through the event queue of the
// thread that owns it, never from inside a call into the engine, so a handler is never
// entered again while it runs unless it runs the event loop itself. A device: its handlers are
// connected through DeviceEvents.
class FingerEngineDevice : public QObject
{
    Q_OBJECT
public:
    explicit FingerEngineDevice(QObject *parent = nullptr)
        : QObject(parent)
    {
        DeviceEvents::MarkDevice(this);
    }

    // Properties.
    int SensorIndex = 0;
    QString FPEngineVersion = QStringLiteral("10");
    QString VerTplFileName;
    int EnrollCount = 2;
    virtual int EnrollIndex() const = 0;
    virtual bool IsRegister() const = 0;
    virtual bool Active() const = 0;

    // 0 on success.
    virtual int InitEngine() = 0;
    virtual void EndEngine() = 0;
    virtual void BeginEnroll() = 0;
    virtual void CancelEnroll() = 0;
    virtual void BeginCapture() = 0;
    // The template of the last enrolment or capture.
    virtual QByteArray GetTemplate() const = 0;
    virtual bool VerFinger(const QByteArray &stored, const QByteArray &captured, bool doLearning, bool &regChanged) = 0;
    virtual bool SaveJPG(const QString &path) = 0;
    // Feeds a picture file to the enrolment started before.
    virtual bool AddImageFile(const QString &path, int dpi) = 0;
    // The current fingerprint picture drawn at the given size (null when there is none).
    virtual QImage PrintImageAt(int width, int height) const = 0;
    virtual int CreateFPCacheDB() = 0;
    virtual void FreeFPCacheDB(int handle) = 0;

signals:
    void OnFeatureInfo(int quality);
    void OnImageReceived();
    void OnCapture(bool actionResult, const QByteArray &templ);
    void OnCaptureToFile(bool actionResult);
    void OnEnrollToFile(bool actionResult);
};

// The polled sensor. Handles are positive integers, 0 = none.
class FingerSensorDevice
{
public:
    virtual ~FingerSensorDevice() = default;

    virtual bool InitializeSensor() = 0;
    virtual void TerminateSensor() = 0;
    // A new image while a finger lies on the sensor, else 0.
    virtual int CaptureImage() = 0;
    virtual void RenderImage(int image) = 0;
    virtual void DeleteImage(int image) = 0;
    // 2: the image is not usable.
    virtual int TestImageQuality(int image) = 0;
    virtual void CalibrateSensor() = 0;
    // The image as a BMP file (empty when there is none).
    virtual QByteArray SaveImageToBMPMemory(int image) = 0;
    virtual int ExtractTemplate(int image) = 0;
    virtual QByteArray SaveTemplateToMemory(int templ) = 0;
    virtual int LoadTemplateFromMemory(const QByteArray &bytes) = 0;
    // Comparison score, 0-1000.
    virtual int MatchTemplates(int test, int sample) = 0;
    virtual void DeleteTemplate(int templ) = 0;
    // Raw quality figure of the last capture; smaller is better.
    virtual int RawQuality() const = 0;
};

// Makes the devices the module uses; tests install their own.
struct FingerDeviceFactory
{
    std::function<std::unique_ptr<FingerEngineDevice>()> MakeEngine;
    std::function<std::unique_ptr<FingerSensorDevice>()> MakeSensor;
};
const FingerDeviceFactory &FingerDevices();
void SetFingerDevices(FingerDeviceFactory factory); // empty members: the stand-ins from the settings
