/*
 * Plays the two fingerprint devices from a folder of picture files, without hardware. A picture is
 * scaled to a small grey square, normalised and packed into a template, and two templates are
 * compared by how well their values correlate. The engine takes pictures while an enrolment or
 * capture is running, from its timer, a direct press or a file, and queues its events. The sensor
 * is polled and hands out numbered images and templates that live until they are deleted or the
 * sensor is terminated. The factory at the end supplies these devices wherever no other maker is
 * installed.
 */
#include "FingerStandIn.h"

#include "AppSettings.h"
#include "TextUtil.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>
#include <cmath>

namespace FingerFeatures {

namespace {

// Every picture is scaled to this square, so every new template has 96 * 96 = 9216 values, which
// fits the two count bytes of the header.
constexpr int Side = 96;
constexpr char Magic[4] = {'V', 'F', 'T', 'P'};
// Four marker bytes, one for the engine version and two for the number of values. So the version
// is at offset 4, the count at 5 and the values start at 7.
constexpr int HeaderSize = 4 + 1 + 2;

QImage normalisedGrey(const QImage &picture)
{
    if (picture.isNull())
        return QImage();
    return picture.convertToFormat(QImage::Format_Grayscale8)
        .scaled(Side, Side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Mean and spread of the scaled grey picture.
void greyStats(const QImage &grey, double &mean, double &spread)
{
    // Set before the null test, since callers pass uninitialised variables and a null picture must
    // still give zeros.
    mean = 0;
    spread = 0;
    if (grey.isNull())
        return;
    double sum = 0, sumSq = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x) {
            sum += line[x];
            sumSq += double(line[x]) * line[x];
        }
    }
    const double n = double(grey.width()) * grey.height();
    mean = sum / n;
    // Standard deviation as the root of the mean square less the squared mean: pixels 100 and 200
    // give 25000 - 22500 = 2500, so 50. On an even picture rounding can push the difference just
    // below zero, and the max keeps the root from becoming NaN.
    spread = std::sqrt(std::max(0.0, sumSq / n - mean * mean));
}

// Takes the values out of a template, or returns false when the marker is wrong or fewer bytes
// follow than the header counts. Bytes beyond the count are ignored.
bool vectorOf(const QByteArray &templ, QByteArray &vector)
{
    if (templ.size() < HeaderSize || !templ.startsWith(QByteArray(Magic, 4)))
        return false;
    const int count = qFromLittleEndian<quint16>(templ.constData() + 5);
    if (templ.size() < HeaderSize + count)
        return false;
    vector = templ.mid(HeaderSize, count);
    return true;
}

QByteArray withHeader(const QByteArray &vector, int engineVersion)
{
    QByteArray templ(Magic, 4);
    templ.append(char(engineVersion));
    char count[2];
    qToLittleEndian<quint16>(quint16(vector.size()), count);
    templ.append(count, 2);
    templ.append(vector);
    return templ;
}

} // namespace

double Contrast(const QImage &picture)
{
    double mean, spread;
    greyStats(normalisedGrey(picture), mean, spread);
    return spread;
}

bool Usable(const QImage &picture)
{
    return !picture.isNull() && Contrast(picture) >= MinContrast;
}

int RawQuality(const QImage &picture)
{
    const double spread = Contrast(picture) + 1.0;
    // Smaller is better: a spread of 19 gives 40000 / 400 = 100, while a flat or null picture
    // gives 40000. The 1 added above keeps the divisor from being zero.
    return int(std::lround(40000.0 / (spread * spread)));
}

QByteArray MakeTemplate(const QImage &picture, int engineVersion)
{
    const QImage grey = normalisedGrey(picture);
    double mean, spread;
    greyStats(grey, mean, spread);
    // Pictures with too little contrast leave here with an empty template, which callers read as
    // "not usable".
    if (grey.isNull() || spread < MinContrast)
        return QByteArray();
    QByteArray vector(Side * Side, Qt::Uninitialized);
    for (int y = 0; y < Side; ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < Side; ++x) {
            // Measuring each pixel from the mean in units of the spread removes differences in
            // brightness and contrast. With mean 128 and spread 40, pixel 168 gives 1 and is
            // stored as 40. The clamp to 3 limits the stored values to -120 to 120, which fits a
            // signed byte.
            const double v = std::clamp((line[x] - mean) / spread, -3.0, 3.0);
            vector[y * Side + x] = char(std::lround(v * 40));
        }
    }
    return withHeader(vector, engineVersion);
}

QByteArray MergeTemplates(const QList<QByteArray> &templates)
{
    QList<QByteArray> vectors;
    for (const QByteArray &templ : templates) {
        QByteArray vector;
        // Unreadable templates are skipped, and the first readable one sets the length the others
        // must have.
        if (vectorOf(templ, vector) && (vectors.isEmpty() || vector.size() == vectors.first().size()))
            vectors.append(vector);
    }
    if (vectors.isEmpty())
        return QByteArray();
    QByteArray merged(vectors.first().size(), Qt::Uninitialized);
    for (int i = 0; i < merged.size(); ++i) {
        int sum = 0;
        for (const QByteArray &vector : vectors)
            sum += qint8(vector[i]);
        // The average of the presses, cut towards zero. The size is cast to int because an
        // unsigned divisor would spoil negative sums.
        merged[i] = char(sum / int(vectors.size()));
    }
    return withHeader(merged, EngineVersionOf(templates.last()));
}

// The cosine of the angle between the two vectors, times 1000. Values (40, -40) and (80, -80) give
// 6400 / sqrt(3200 * 12800) = 1, so 1000. Opposite patterns would be negative and are raised to 0,
// and templates that cannot be read or differ in length also give 0.
int Score(const QByteArray &a, const QByteArray &b)
{
    QByteArray va, vb;
    if (!vectorOf(a, va) || !vectorOf(b, vb) || va.size() != vb.size() || va.isEmpty())
        return 0;
    double ab = 0, aa = 0, bb = 0;
    for (int i = 0; i < va.size(); ++i) {
        const double x = qint8(va[i]), y = qint8(vb[i]);
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    if (aa <= 0 || bb <= 0)
        return 0;
    return std::clamp(int(std::lround(1000.0 * ab / std::sqrt(aa * bb))), 0, 1000);
}

int EngineVersionOf(const QByteArray &templ)
{
    return templ.size() >= HeaderSize && templ.startsWith(QByteArray(Magic, 4)) ? int(uchar(templ[4])) : 0;
}

} // namespace FingerFeatures

FingerPictureSource::FingerPictureSource(const QString &folder)
    : folder(folder)
{
    // QDir takes an empty path as the current directory, so without this return pictures lying
    // there by chance would be used.
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    const QStringList names = dir.entryList(
        {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")},
        QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files.append(dir.filePath(name));
}

QImage FingerPictureSource::Next()
{
    if (files.isEmpty())
        return QImage();
    const QString path = files.at(next);
    // Starts again at the first file after the last. The step is taken before the file is loaded,
    // so an unreadable picture gives a null image once and does not block the ones behind it.
    next = (next + 1) % int(files.size());
    return QImage(path);
}

// ---- engine ----

FingerEngineStandIn::FingerEngineStandIn(const QString &folder, int autoPressMs, QObject *parent)
    : FingerEngineDevice(parent)
    , source(folder)
    , autoPressMs(autoPressMs)
{
    // A timer of its own, not a one-off: nothing of it may outlive the device's code.
    autoPress.setSingleShot(true);
    autoPress.OnTimeout(this, [this] { Press(); });
}

int FingerEngineStandIn::InitEngine()
{
    if (!source.IsValid())
        return 1;
    active = true;
    return 0;
}

// A timer press that is still pending does no harm afterwards: Press finds the engine inactive and
// ignores the picture.
void FingerEngineStandIn::EndEngine()
{
    active = false;
    registering = false;
    capturing = false;
}

// Enrolment and capture exclude each other, so starting one ends the other. Presses left from an
// earlier enrolment are dropped, and without InitEngine the call does nothing.
void FingerEngineStandIn::BeginEnroll()
{
    if (!active)
        return;
    capturing = false;
    registering = true;
    enrollIndex = 0;
    enrollTemplates.clear();
    scheduleAutoPress();
}

void FingerEngineStandIn::CancelEnroll()
{
    registering = false;
    enrollTemplates.clear();
}

void FingerEngineStandIn::BeginCapture()
{
    if (!active)
        return;
    registering = false;
    capturing = true;
    scheduleAutoPress();
}

// Does no learning, so the stored template is never changed and regChanged is always false.
bool FingerEngineStandIn::VerFinger(const QByteArray &stored, const QByteArray &captured, bool, bool &regChanged)
{
    regChanged = false;
    return FingerFeatures::Score(stored, captured) >= FingerFeatures::PassScore;
}

bool FingerEngineStandIn::SaveJPG(const QString &path)
{
    return !lastPicture.isNull() && lastPicture.save(path, "JPG");
}

bool FingerEngineStandIn::AddImageFile(const QString &path, int)
{
    const QImage picture(path);
    if (!active || !registering || picture.isNull())
        return false;
    // Handled like a press. True means the picture was taken, not that it was good enough: that is
    // told by OnFeatureInfo.
    handlePicture(picture);
    return true;
}

QImage FingerEngineStandIn::PrintImageAt(int width, int height) const
{
    if (lastPicture.isNull() || width <= 0 || height <= 0)
        return QImage();
    return lastPicture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int FingerEngineStandIn::CreateFPCacheDB()
{
    ++caches;
    // Handle numbers only go up and are not used again, while caches counts the ones still open.
    return ++nextCache;
}

void FingerEngineStandIn::FreeFPCacheDB(int handle)
{
    if (handle > 0 && caches > 0)
        --caches;
}

void FingerEngineStandIn::Press(const QImage &picture)
{
    if (active && (registering || capturing))
        handlePicture(picture);
}

void FingerEngineStandIn::Press()
{
    Press(source.Next());
}

void FingerEngineStandIn::handlePicture(const QImage &picture)
{
    // Kept before any event is posted, so a handler can already save or draw the picture.
    lastPicture = picture;
    post([this] { emit OnImageReceived(); });
    // Any version other than "9" is treated as 10.
    const int version = FPEngineVersion.trimmed() == QLatin1String("9") ? 9 : 10;
    const QByteArray templ = FingerFeatures::MakeTemplate(picture, version);
    const int quality = templ.isEmpty() ? 1 : 0;
    if (registering) {
        if (templ.isEmpty()) {
            post([this, quality] { emit OnFeatureInfo(quality); });
            // An unusable press is reported but not counted, and the timer is set again so that
            // another try follows.
            scheduleAutoPress();
            return;
        }
        // With EnrollCount 3 the index becomes 3, 2 and 1 over the three good presses.
        enrollTemplates.append(templ);
        // The press count the handlers read: EnrollCount at the first press, 1 at the last.
        enrollIndex = std::max(1, EnrollCount - int(enrollTemplates.size()) + 1);
        post([this, quality] { emit OnFeatureInfo(quality); });
        // The max makes an EnrollCount of zero or less end after one good press.
        if (enrollTemplates.size() >= std::max(1, EnrollCount)) {
            lastTemplate = FingerFeatures::MergeTemplates(enrollTemplates);
            enrollTemplates.clear();
            post([this] { emit OnEnrollToFile(true); });
        } else {
            scheduleAutoPress();
        }
        return;
    }
    if (templ.isEmpty()) {
        // All three signals go out from one queued call, so no other queued event can come between
        // them.
        post([this, quality] {
            emit OnFeatureInfo(quality);
            emit OnCapture(false, QByteArray());
            emit OnCaptureToFile(false);
        });
        return;
    }
    // Set before the event is queued, so GetTemplate already answers with it when the handlers
    // run.
    lastTemplate = templ;
    post([this, templ] {
        emit OnFeatureInfo(0);
        emit OnCapture(true, templ);
        emit OnCaptureToFile(true);
    });
}

void FingerEngineStandIn::post(std::function<void()> event)
{
    // Queued, so the handlers run from the event loop after the current call has returned. With
    // this object as the context, Qt drops events still waiting when it is destroyed.
    QMetaObject::invokeMethod(this, std::move(event), Qt::QueuedConnection);
}

void FingerEngineStandIn::scheduleAutoPress()
{
    // Starting a running timer restarts it, so at most one press is pending. With 0 or less,
    // presses come only from calls to Press or AddImageFile.
    if (autoPressMs > 0)
        autoPress.start(autoPressMs);
}

// ---- sensor ----

FingerSensorStandIn::FingerSensorStandIn(const QString &folder, int autoPressMs)
    : source(folder)
    , autoPressMs(autoPressMs)
{
    sinceLift.start();
}

bool FingerSensorStandIn::InitializeSensor()
{
    open = source.IsValid();
    sinceLift.restart();
    return open;
}

// Every image and template handle becomes unknown. The handle counter is not reset, so an old
// handle cannot match a new image later.
void FingerSensorStandIn::TerminateSensor()
{
    open = false;
    images.clear();
    templates.clear();
    rendered = 0;
}

int FingerSensorStandIn::CaptureImage()
{
    if (!open)
        return 0;
    // With a delay of 1000 ms, polls 400 and 800 ms after the last lift give 0 and one at 1200 ms
    // gives an image.
    if (autoPressMs > 0 && finger.isNull() && sinceLift.elapsed() >= autoPressMs)
        finger = source.Next();
    if (finger.isNull())
        return 0;
    // Images and templates draw from the same counter, so no number stands for both.
    const int handle = ++nextHandle;
    images.insert(handle, finger);
    rawQuality = FingerFeatures::RawQuality(finger);
    // An automatic finger is lifted at once, so each press gives one image and the wait begins
    // anew. Without the automatic press the finger stays, and every call returns a new handle for
    // the same picture until Lift is called.
    if (autoPressMs > 0)
        Lift();
    return handle;
}

void FingerSensorStandIn::RenderImage(int image)
{
    if (images.contains(image))
        rendered = image;
}

void FingerSensorStandIn::DeleteImage(int image)
{
    images.remove(image);
    if (rendered == image)
        rendered = 0;
}

int FingerSensorStandIn::TestImageQuality(int image)
{
    // An unknown handle yields a null image, which counts as not usable.
    return FingerFeatures::Usable(images.value(image)) ? 0 : 2;
}

QByteArray FingerSensorStandIn::SaveImageToBMPMemory(int image)
{
    const QImage picture = images.value(image);
    if (picture.isNull())
        return QByteArray();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return bmp;
}

int FingerSensorStandIn::ExtractTemplate(int image)
{
    const QByteArray templ = FingerFeatures::MakeTemplate(images.value(image));
    return templ.isEmpty() ? 0 : LoadTemplateFromMemory(templ);
}

QByteArray FingerSensorStandIn::SaveTemplateToMemory(int templ)
{
    return templates.value(templ);
}

int FingerSensorStandIn::LoadTemplateFromMemory(const QByteArray &bytes)
{
    // Only empty input is refused. Other bytes get a handle even if they are no template, and then
    // score 0 when compared.
    if (bytes.isEmpty())
        return 0;
    const int handle = ++nextHandle;
    templates.insert(handle, bytes);
    return handle;
}

int FingerSensorStandIn::MatchTemplates(int test, int sample)
{
    if (!templates.contains(test) || !templates.contains(sample))
        return 0;
    // A forced score of 0 or more replaces the comparison, but only for two known handles. A
    // negative one leaves the real comparison in place.
    if (forcedScore >= 0)
        return forcedScore;
    return FingerFeatures::Score(templates.value(test), templates.value(sample));
}

void FingerSensorStandIn::DeleteTemplate(int templ)
{
    templates.remove(templ);
}

void FingerSensorStandIn::Press(const QImage &picture)
{
    finger = picture;
}

void FingerSensorStandIn::Press()
{
    finger = source.Next();
}

void FingerSensorStandIn::Lift()
{
    finger = QImage();
    sinceLift.restart();
}

// ---- the devices the module uses ----

QString FingerStandInFolderSetting()
{
    const AppSettings &settings = AppSettings::Instance();
    const QString folder = TrimText(settings.Value(QStringLiteral("Finger"), QStringLiteral("StandInFolder")));
    if (folder.isEmpty() || QDir::isAbsolutePath(folder))
        return folder;
    // A relative folder is taken from the folder of the loaded settings file, or from the working
    // directory when no settings file was loaded.
    const QString base =
        settings.LoadedPath().isEmpty() ? QDir::currentPath() : QFileInfo(settings.LoadedPath()).absolutePath();
    return QDir(base).filePath(folder);
}

namespace {

// A finger follows about a second after the reader starts waiting, as a user would press.
constexpr int DemoPressMs = 1000;

FingerDeviceFactory &installedFactory()
{
    // Created on first use, so it is ready even when called while other static objects are still
    // being set up.
    static FingerDeviceFactory factory;
    return factory;
}

} // namespace

const FingerDeviceFactory &FingerDevices()
{
    static FingerDeviceFactory effective;
    const FingerDeviceFactory &installed = installedFactory();
    effective.MakeEngine = installed.MakeEngine ? installed.MakeEngine : [] {
        // The folder setting is read when a device is made, not when the factory is fetched.
        return std::unique_ptr<FingerEngineDevice>(
            std::make_unique<FingerEngineStandIn>(FingerStandInFolderSetting(), DemoPressMs));
    };
    effective.MakeSensor = installed.MakeSensor ? installed.MakeSensor : [] {
        return std::unique_ptr<FingerSensorDevice>(
            std::make_unique<FingerSensorStandIn>(FingerStandInFolderSetting(), DemoPressMs));
    };
    return effective;
}

void SetFingerDevices(FingerDeviceFactory factory)
{
    installedFactory() = std::move(factory);
}
