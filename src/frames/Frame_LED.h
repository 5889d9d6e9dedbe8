#pragma once
// The frame that drives an LED big screen. The screen's own display program and this frame
// meet only through files: an ini file of screen settings both read and write (code page 936),
// and the show file this frame writes from a layout template (.lbl) and the display program
// shows. The frame also draws a preview of the show file, scrolling as the screen does.

#include "ProgramEvents.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QLabel;
class QPainter;

// Text measuring of the screen fonts; tests hand in a fixed one so results do not depend on fonts.
class LedTextMeasurer
{
public:
    virtual ~LedTextMeasurer() = default;
    virtual QSizeF Measure(const QString &family, int size, const QString &text) const = 0;
};

// Measures with the installed fonts the screen families map to.
class FontTextMeasurer final : public LedTextMeasurer
{
public:
    QSizeF Measure(const QString &family, int size, const QString &text) const override;
};

// The installed font for a screen font family ("宋体", "新宋体", "微软雅黑" map to a CJK font).
QFont LedScreenFont(const QString &family, int size);
// The colour a colour number (0x00BBGGRR) is drawn in, as AARRGGBB.
QRgb LedScreenColor(int colorNumber);
// A text as one line of the show file: the display program takes every line break as the end of
// a line, so a break inside a value becomes a space.
QString LedLineText(const QString &text);

// Empty lines and the placeholder's indent around one title section of a template.
struct LedSectionSpacing
{
    int LinesBefore = 0;
    int Indent = 0;
    int LinesAfter = 0;
};

// The column-title block of a template; Text is narrow text as in the template.
struct ColTitleInfo
{
    int LinesBefore = 0;
    int LinesAfter = 0;
    QByteArray Text;
};

// Columns of the template's content line, in bytes of narrow text.
struct LedColumnLayout
{
    static constexpr int MaxColumns = 20;
    int Width[MaxColumns] = {};
    int Gap[MaxColumns] = {};
    int Count = 0;
    int Align = 0; // 0 centred, 1 left, 2 right
};

// One drawn line of the preview, kept for scrolling.
struct WriteTxtStru
{
    QString FontName;
    int Color = 0;
    int Size = 0;
    int X = 0;
    bool Left = false;
    bool Right = false;
    QString Text;
};

class TfrmLED final : public QWidget
{
    Q_OBJECT
public:
    // Largest screen side in pixels; a larger one would only ask for a huge preview picture.
    static constexpr int MaxScreenSide = 4096;

    explicit TfrmLED(QWidget *parent = nullptr);
    ~TfrmLED() override;

    void SetTextMeasurer(std::unique_ptr<LedTextMeasurer> measurer);

    // Settings
    void LoadLedSettings();
    QString GetLedFileName() const { return ShowFileName; }
    QString SetLedFileName(const QString &path);
    // Refuses (false, with a message) a width or height below 1.
    bool SetLedScreenSize(int width, int height);
    void SetLedFonts(const QString &fontName, int titleSize, int titleColor, int contentSize, int contentColor);
    void SetLedFontSizes(const QString &fontName, int titleSize, int contentSize);
    void DrawLedInfo();

    // Templates
    void LoadLedTemplate(const QString &templatePath);
    static int CountLeadingSpaces(const QByteArray &text);
    static void ParseColumnLayout(const QByteArray &text, LedColumnLayout &layout);

    // Show file; rows == nullptr does nothing.
    void WriteLedShowFile(const QString &mainTitle, const QString &mainTitle2, const QString &title,
                          const QString &subTitle, const QString &columnTitles, const QString &templateName,
                          int rowsToFit, const QStringList *rows);
    static QByteArray SpaceString(int count) { return QByteArray(count > 0 ? count : 0, ' '); }

    // Preview
    void PreviewLedShowFile();
    // False (with a message) when the file's header is not as expected.
    bool RenderLedShowFile(const QString &path);
    void Timer_ScrollTimer();
    // The file read as the screen program reads it: text mode (CR LF as LF), in pieces that end
    // after a line feed or at 199 bytes. False when the file cannot be opened.
    static bool ReadLedPieces(const QString &path, QList<QByteArray> &pieces);
    static QByteArray ReplaceAllText(const QByteArray &text, const QByteArray &pattern, const QByteArray &replacement);

    const QImage &Bitmap() const { return bitmap; }
    ProgramTimer &ScrollTimer() { return Timer_Scroll; }

    // State, named as the settings and the show-file format name it.
    bool IsWindows10 = false;
    bool MoveFound = false;
    QList<WriteTxtStru> ShowItems;
    int MoveStart = 0;
    int ScrollTop = 0;
    int ScrollIndex = 0;
    int HeaderColor = 255;
    int HeaderSize = 10;
    QString HeaderFont = QStringLiteral("宋体");
    int GDFontColor = 255;
    int GDFontSize = 0;
    int GDFontBold = 0;
    QString GDFontName = QStringLiteral("Arial");
    bool TemplateLoaded = false;
    int ledw = 400;
    int ledh = 200;
    int LineHeight = 4;
    int SpaceHeight = 4;
    int EmptyFirst = 1;
    int AutoCenter = 0;
    int timer = 100;
    int movespeed = 50;
    int TitleFontSize = 20;
    int ContentFontSize = 14;
    int TitleColor = 255;
    int ContentColor = 65535;
    QString LedFontName = QStringLiteral("新宋体");
    LedSectionSpacing MainTitleSpacing;
    LedSectionSpacing TitleSpacing;
    LedSectionSpacing SubTitleSpacing;
    ColTitleInfo ColumnTitle;
    LedColumnLayout ColumnLayout;
    QString ShowFileName;
    QString TempletDir;
    QString SettingsFile;
    QString SettingsSection;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    int ScrollDelay = 0;
    bool WrapPending = false;
    bool OutStream = false; // a show file is being written

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupUi();
    void ReadLedSettings(const QString &iniPath, const QString &section);
    bool SaveLedSettings();
    void ResizeBitmap(int width, int height);
    void ShowBitmap();
    QSizeF Measure(const QString &family, int size, const QString &text) const;
    QString DisplayFamily(const QString &family) const;
    void DrawText(QPainter &painter, const QString &family, int size, int color, const QRectF &rect, int flags,
                  const QString &text);
    void imgLEDResize() {}

    QLabel *imgLED = nullptr;
    ProgramTimer Timer_Scroll;
    QImage bitmap;
    std::unique_ptr<LedTextMeasurer> measurer;
};
