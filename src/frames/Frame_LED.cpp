/*
 * Keeps an LED screen's settings and draws a sample of them into a preview label. LoadLedSettings
 * picks an ini file and section and remembers both, so that SaveLedSettings later merges the
 * changed values back into the same place. Text is measured through a replaceable measurer and
 * drawn with the font and colour mapping at the top. One bitmap is the drawing surface:
 * ResizeBitmap replaces it, DrawLedInfo paints on it and ShowBitmap copies it to the label. The
 * font setters change fields only, so the sample shows them after the next DrawLedInfo.
 */
#include "Frame_LED.h"

#include "DialogService.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPainter>
#include <QSaveFile>
#include <QVBoxLayout>
#include <SimpleIni.h>

namespace {

// The frame's designed size: the preview's size until settings or the host give another.
constexpr int DesignWidth = 410;
constexpr int DesignHeight = 251;

// Returns the first of the listed families that is installed, or an empty name if none is. The
// search runs once per process, so a font installed later is not noticed.
QString CjkFamily()
{
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char *name :
             {"Noto Sans CJK SC", "Noto Serif CJK SC", "WenQuanYi Micro Hei", "Droid Sans Fallback"}) {
            if (installed.contains(QString::fromLatin1(name)))
                return QString::fromLatin1(name);
        }
        return QString();
    }();
    return family;
}

} // namespace

// A known Chinese screen font or an empty name is replaced by the installed CJK family; without
// one, the name is passed to Qt as it is. Sizes are pixels, so text does not grow with the
// display's DPI, and sizes below 1 become 1 because Qt rejects them.
QFont LedScreenFont(const QString &family, int size)
{
    static const QStringList cjkNames = {QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("微软雅黑"),
                                         QStringLiteral("黑体"), QStringLiteral("仿宋"),   QStringLiteral("楷体")};
    QString name = TrimText(family);
    if ((cjkNames.contains(name) || name.isEmpty()) && !CjkFamily().isEmpty())
        name = CjkFamily();
    QFont font(name);
    font.setPixelSize(size > 0 ? size : 1);
    return font;
}

// The height is the font's line height, so it is the same for every text, even an empty one; only
// the width depends on the characters.
QSizeF FontTextMeasurer::Measure(const QString &family, int size, const QString &text) const
{
    const QFontMetricsF metrics(LedScreenFont(family, size));
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

QRgb LedScreenColor(int colorNumber)
{
    // The cases agree with the default rule except 56283 (0x00DBDB): by the rule it would have red
    // and green at DB, but here it is drawn with green and blue at DB. That case cannot be folded
    // into the default.
    switch (colorNumber) {
    case 0:
        return 0xFF000000;
    case 255:
        return 0xFFFF0000;
    case 32768:
        return 0xFF008000;
    case 65535:
        return 0xFFFFFF00;
    case 16711680:
        return 0xFF0000FF;
    case 16777215:
        return 0xFFFFFFFF;
    case 56283:
        return 0xFF00DBDB;
    default: {
        // Any other number is a Windows colour 0x00BBGGRR; drawn opaque.
        const uint32_t bgr = uint32_t(colorNumber);
        // The lowest byte is red. 33023 is 0x0080FF, which gives red 255, green 128 and blue 0;
        // the top byte is ignored.
        return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    }
    }
}

TfrmLED::TfrmLED(QWidget *parent)
    : QWidget(parent)
    , measurer(std::make_unique<FontTextMeasurer>())
{
    // Must come first: ResizeBitmap below already puts a picture into imgLED.
    setupUi();
    const QDir workDir(QDir::currentPath());
    ShowFileName = workDir.filePath(QStringLiteral("ledshow.txt"));
    TempletDir = workDir.filePath(QStringLiteral("templet"));
    ScreenWidth = DesignWidth;
    ScreenHeight = DesignHeight;
    ResizeBitmap(ScreenWidth, ScreenHeight);
    // Windows 11 also reports major version 10, so the font replacement in DisplayFamily applies
    // there too.
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    IsWindows10 = os.type() == QOperatingSystemVersion::Windows && os.majorVersion() == 10;
}

TfrmLED::~TfrmLED()
{
    Timer_Scroll.stop();
}

void TfrmLED::setupUi()
{
    setObjectName(QStringLiteral("frmLED"));
    resize(DesignWidth, DesignHeight);
    imgLED = new QLabel(this);
    imgLED->setObjectName(QStringLiteral("imgLED"));
    imgLED->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label with a picture otherwise asks for at least the picture's size, and the frame could
    // not be made smaller than the screen it previews.
    imgLED->setMinimumSize(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imgLED);
    Timer_Scroll.setObjectName(QStringLiteral("Timer_Scroll"));
    Timer_Scroll.setInterval(100);
    Timer_Scroll.OnTimeout(this, &TfrmLED::Timer_ScrollTimer);
}

void TfrmLED::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    imgLEDResize();
}

// Null brings back the default measurer, so the pointer stays valid for Measure, which does not
// check it.
void TfrmLED::SetTextMeasurer(std::unique_ptr<LedTextMeasurer> newMeasurer)
{
    measurer = newMeasurer ? std::move(newMeasurer) : std::make_unique<FontTextMeasurer>();
}

QSizeF TfrmLED::Measure(const QString &family, int size, const QString &text) const
{
    return measurer->Measure(family, size, text);
}

QString TfrmLED::DisplayFamily(const QString &family) const
{
    if (IsWindows10 && (family == QStringLiteral("宋体") || family == QStringLiteral("新宋体")))
        return QStringLiteral("微软雅黑");
    return family;
}

// A new QImage has undefined content, hence the fill. Both sides must be at least 1 or the image
// is null; the callers keep to 1 up to MaxScreenSide. The old picture's content is lost.
void TfrmLED::ResizeBitmap(int width, int height)
{
    bitmap = QImage(width, height, QImage::Format_ARGB32);
    bitmap.fill(0xFF000000);
    ShowBitmap();
}

void TfrmLED::ShowBitmap()
{
    imgLED->setPixmap(QPixmap::fromImage(bitmap));
}

// The caller's flags choose the horizontal alignment; vertical centring and the single line are
// added here.
void TfrmLED::DrawText(QPainter &painter, const QString &family, int size, int color, const QRectF &rect, int flags,
                       const QString &text)
{
    painter.setFont(LedScreenFont(family, size));
    painter.setPen(QColor::fromRgba(LedScreenColor(color)));
    painter.drawText(rect, flags | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// LedshowSetting.ini wins over the other file when both exist. If neither does, the fields keep
// their values and SettingsFile still names the first one, so the next save creates it.
void TfrmLED::LoadLedSettings()
{
    const QDir templet(TempletDir);
    SettingsFile = templet.filePath(QStringLiteral("LedshowSetting.ini"));
    SettingsSection = QStringLiteral("frmSetting");
    if (QFileInfo::exists(SettingsFile)) {
        ReadLedSettings(SettingsFile, SettingsSection);
        return;
    }
    const QString other = templet.filePath(QStringLiteral("OmegaSBToShowSet.ini"));
    if (QFileInfo::exists(other)) {
        SettingsFile = other;
        SettingsSection = QStringLiteral("ShowSetting");
        ReadLedSettings(SettingsFile, SettingsSection);
    }
}

// A file that cannot be opened or parsed leaves the fields untouched. In a readable file a missing
// key sets its field to the fallback given here, which can differ from the header's default:
// movespeed becomes 5, not 50.
void TfrmLED::ReadLedSettings(const QString &iniPath, const QString &section)
{
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    // Not UTF-8, no repeated keys, no multi-line values: the code page 936 bytes pass through
    // unchanged and are converted only in readText.
    CSimpleIniA ini(false, false, false);
    if (ini.LoadData(data.constData(), size_t(data.size())) < 0)
        return;
    const QByteArray sec = ToCp936(section);
    auto readInt = [&](const char *key, long fallback) {
        return int(ini.GetLongValue(sec.constData(), key, fallback));
    };
    auto readText = [&](const char *key, const QString &fallback) {
        const char *value = ini.GetValue(sec.constData(), key, nullptr);
        return value ? FromCp936(QByteArray(value)) : fallback;
    };
    ledw = readInt("ledw", 400);
    ledh = readInt("ledh", 200);
    ShowFileName = readText("TxtFileName", QStringLiteral("showtxt.txt"));
    timer = readInt("timer", 100);
    movespeed = readInt("movespeed", 5);
    GDFontColor = readInt("GDFontColor", 255);
    GDFontSize = readInt("GDFontSize", 10);
    GDFontName = readText("GDFontName", QStringLiteral("Times New Roman"));
    GDFontBold = readInt("GDFontBold", 0);
    LineHeight = readInt("LineHeight", 4);
    SpaceHeight = readInt("SpaceHeight", 4);
    EmptyFirst = readInt("EmptyFirst", 0);
    AutoCenter = readInt("AutoCenter", 1);
    // A size the screen cannot have is taken as missing; a larger one than any screen is bounded.
    if (ledw < 1 || ledh < 1) {
        // One bad side replaces both: 0 by 500 becomes 400 by 200, while 9000 by 500 is only
        // bounded, to 4096 by 500.
        ledw = 400;
        ledh = 200;
    }
    ledw = std::min(ledw, MaxScreenSide);
    ledh = std::min(ledh, MaxScreenSide);
    ScreenWidth = ledw;
    ScreenHeight = ledh;
    ResizeBitmap(ScreenWidth, ScreenHeight);
}

// The GDFont values are read but not written, so the file keeps its own. Failure is reported here
// with a message, which is why callers may ignore the result.
bool TfrmLED::SaveLedSettings()
{
    if (SettingsFile.isEmpty()) {
        SettingsFile = QDir(TempletDir).filePath(QStringLiteral("LedshowSetting.ini"));
        SettingsSection = QStringLiteral("frmSetting");
    }
    // Load what is there so that the display program's own keys stay; written as key=value.
    CSimpleIniA ini(false, false, false);
    ini.SetSpaces(false);
    QByteArray existing;
    QFile in(SettingsFile);
    if (in.open(QIODevice::ReadOnly)) {
        existing = in.readAll();
        in.close();
        ini.LoadData(existing.constData(), size_t(existing.size()));
    }
    const QByteArray sec = ToCp936(SettingsSection);
    // Points into sec, which must stay alive and unchanged until the last SetValue.
    const char *s = sec.constData();
    ini.SetValue(s, "TxtFileName", ToCp936(ShowFileName).constData());
    ini.SetLongValue(s, "ledw", ScreenWidth);
    ini.SetLongValue(s, "ledh", ScreenHeight);
    ini.SetLongValue(s, "timer", timer);
    ini.SetLongValue(s, "LineHeight", LineHeight);
    ini.SetLongValue(s, "SpaceHeight", SpaceHeight);
    ini.SetLongValue(s, "AutoCenter", AutoCenter != 0 ? 1 : 0);
    ini.SetLongValue(s, "movespeed", movespeed);
    ini.SetLongValue(s, "EmptyFirst", EmptyFirst != 0 ? 1 : 0);
    std::string text;
    ini.Save(text); // writing into a string cannot fail
    QByteArray out = QByteArray::fromStdString(text);
    // Line ends are reduced to a bare line feed first; a CR LF already in the text would otherwise
    // turn into CR CR LF.
    if (existing.contains("\r\n")) // keep the Windows line ends the file came with
        out.replace("\r\n", "\n").replace("\n", "\r\n");
    QDir().mkpath(TempletDir);
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed write
    // leaves the old settings in place and a reader does not meet a half-written file.
    QSaveFile file(SettingsFile);
    if (file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit())
        return true;
    DialogService::Instance().ShowMessage(QStringLiteral("保存大屏设置出错：") +
                                          QDir::toNativeSeparators(SettingsFile));
    return false;
}

// Returns the path when it was accepted, or an empty string when it is empty or does not exist;
// the old name then stays.
QString TfrmLED::SetLedFileName(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    ShowFileName = path;
    SaveLedSettings();
    return path;
}

// A refused size changes nothing. True means the size was applied and drawn, even if saving it
// failed.
bool TfrmLED::SetLedScreenSize(int width, int height)
{
    if (width < 1 || height < 1 || width > MaxScreenSide || height > MaxScreenSide) {
        DialogService::Instance().ShowMessage(
            QStringLiteral("大屏尺寸无效！宽和高须在 1 到 %1 之间。").arg(MaxScreenSide));
        return false;
    }
    ScreenWidth = width;
    ScreenHeight = height;
    ResizeBitmap(width, height);
    DrawLedInfo();
    SaveLedSettings();
    return true;
}

// An empty name selects the default font here, whereas SetLedFontSizes keeps the current one and
// also leaves the colours alone.
void TfrmLED::SetLedFonts(const QString &fontName, int titleSize, int titleColor, int contentSize, int contentColor)
{
    LedFontName = fontName.isEmpty() ? QStringLiteral("新宋体") : fontName;
    TitleFontSize = titleSize;
    TitleColor = titleColor;
    ContentFontSize = contentSize;
    ContentColor = contentColor;
}

void TfrmLED::SetLedFontSizes(const QString &fontName, int titleSize, int contentSize)
{
    if (!fontName.isEmpty())
        LedFontName = fontName;
    TitleFontSize = titleSize;
    ContentFontSize = contentSize;
}

// The scroll timer is stopped first, or its next tick could draw over the sample.
void TfrmLED::DrawLedInfo()
{
    Timer_Scroll.stop();
    bitmap.fill(0xFF000000);
    const struct
    {
        QString text;
        int size;
        int color;
    } lines[] = {
        {QStringLiteral("大屏尺寸：%1X%2").arg(ScreenWidth).arg(ScreenHeight), TitleFontSize, TitleColor},
        {QStringLiteral("标题字号：%1-%2号").arg(LedFontName).arg(TitleFontSize), TitleFontSize, TitleColor},
        {QStringLiteral("内容字号：%1-%2号").arg(LedFontName).arg(ContentFontSize), ContentFontSize, ContentColor},
    };
    QPainter painter(&bitmap);
    double y = 40;
    for (const auto &line : lines) {
        const QSizeF size = Measure(LedFontName, line.size, line.text);
        const int h = int(size.height());
        DrawText(painter, LedFontName, line.size, line.color, QRectF(50, y, size.width(), h), Qt::AlignLeft, line.text);
        // Each line starts 20 pixels below the previous one. With line heights of 24, the tops are
        // at 40, 84 and 128; on a low screen the last lines fall outside the picture.
        y += h + 20;
    }
    // Painting has to be finished before ShowBitmap reads the image.
    painter.end();
    ShowBitmap();
}
