/*
 * Tests of the LED screen frame: reading and saving its settings, parsing label templates, writing
 * the show file in code page 936, and drawing and scrolling a preview of it. The fixture gives a
 * test a temporary working directory and scripted dialogs, so files, relative paths and messages
 * can be checked without touching the user's own. Most tests follow the same path: set a screen
 * size, write a template or a show file by hand, call the frame, then compare the bytes on disk or
 * the parsed items. A measurer with fixed widths replaces real fonts wherever a layout number is
 * expected, which makes sizes and positions exact. Settings changed in one step of a test carry
 * over to the next steps on the same frame, so the order of the steps matters.
 */
#include "TimeScale.h"
#include "DialogService.h"
#include "Frame_LED.h"
#include "TextUtil.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <SimpleIni.h>
#include <gtest/gtest.h>

namespace {

// Every character of a CJK font is one em wide and one em high, Latin ones half an em.
class FixedMeasurer final : public LedTextMeasurer
{
public:
    // The font name is ignored, so results do not depend on the installed fonts. At size 20,
    // "男子100米" measures 3 * 20 + 3 * 10 = 90 wide and 20 high.
    QSizeF Measure(const QString &, int size, const QString &text) const override
    {
        double w = 0;
        for (QChar c : text)
            w += c.unicode() < 128 ? size / 2.0 : size;
        return QSizeF(w, size);
    }
};

// Joins the lines with CRLF and closes the last one too, then encodes them. The result is bytes,
// so it serves both as input for WriteFile and as the expected value against ReadFile.
QByteArray Cp936Lines(const QStringList &lines)
{
    return ToCp936(lines.join("\r\n") + "\r\n");
}

// GoogleTest builds a new fixture object for each test, so every test starts with its own empty
// directory and its own list of messages.
class LedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The old directory must be remembered before the switch, as TearDown goes back to it. The
        // switch comes before a test makes its frame, so the frame's relative paths end up in the
        // temporary directory.
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // QFile does not create missing folders, so templates and settings files could not be
        // written without this one.
        QDir(dir.path()).mkpath("templet");
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The raw pointer is taken before the move, since the service owns the dialogs from then
        // on. Tests read the messages through it.
        dialogs = scripted.get();
        DialogService::SetInstance(std::move(scripted));
    }
    void TearDown() override
    {
        // From here on the dialogs pointer must not be used, because the service has let go of the
        // instance it owned.
        DialogService::SetInstance(nullptr);
        // This has to happen before the fixture is destroyed: the directory is removed with the
        // dir member, and some systems refuse to remove the current directory of a running
        // process.
        QDir::setCurrent(oldCwd);
    }

    // The measurer is exchanged before the frame is handed out, so no text is fitted with real
    // fonts first. A test that wants real fonts creates TfrmLED itself.
    std::unique_ptr<TfrmLED> MakeFrame()
    {
        auto led = std::make_unique<TfrmLED>();
        led->SetTextMeasurer(std::make_unique<FixedMeasurer>());
        return led;
    }
    QString Templet(const QString &name) const { return dir.filePath("templet/" + name); }
    void WriteFile(const QString &path, const QByteArray &bytes) const
    {
        QFile f(path);
        // ASSERT leaves only this helper when it fails. The test is marked as failed but goes on
        // running with the file missing.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty, just like a file with nothing in it. Tests that
    // care about the difference ask QFileInfo::exists.
    static QByteArray ReadFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QString IniValue(const QString &path, const char *section, const char *key)
    {
        // The first argument turns UTF-8 off, so values come back as the raw code page 936 bytes
        // and are decoded below.
        CSimpleIniA ini(false, false, false);
        const QByteArray data = ReadFile(path);
        ini.LoadData(data.constData(), size_t(data.size()));
        const char *v = ini.GetValue(section, key, nullptr);
        return v ? FromCp936(v) : QStringLiteral("<none>");
    }
    // The template for heat results. The tagged second line lies among the first three lines,
    // which are not parsed. The bare <MainTitle> lines around the main title turn into the <-H>
    // lines around it in the show file, and the X runs in <Content> set the column widths.
    void WriteHeatTemplate() const
    {
        WriteFile(Templet("ShowResultHeat.lbl"), Cp936Lines({
                                                     "成绩公告模板",
                                                     "<MainTitle>这一行不读",
                                                     "第三行",
                                                     "<MainTitle>",
                                                     "<MainTitle>  全国青少年田径锦标赛",
                                                     "<MainTitle>",
                                                     "<Title>  男子100米",
                                                     "<SubTitle>  第1组",
                                                     "<ColumnTitle>",
                                                     "<ColumnTitle>  名次  道次  姓名      单位      成绩",
                                                     "<Content>  XX  XX  XXXXXXXX  XXXXXXXX  XXXXXX",
                                                 }));
    }

    // Removed from disk with everything in it when the fixture is destroyed.
    QTemporaryDir dir;
    QString oldCwd;
    // Not owned; valid from SetUp until TearDown resets the service.
    ScriptedDialogs *dialogs = nullptr;
};

TEST_F(LedTest, FirstSaveCreatesTheSettingsFile)
{
    auto led = MakeFrame();
    led->LoadLedSettings();
    EXPECT_EQ(led->ScreenWidth, 410); // the frame's own size until told otherwise
    EXPECT_EQ(led->ScreenHeight, 251);
    // Nothing has been saved up to here. Setting the size is what writes the file, with the
    // remaining settings at their defaults.
    ASSERT_TRUE(led->SetLedScreenSize(640, 320));
    const QString ini = Templet("LedshowSetting.ini");
    ASSERT_TRUE(QFileInfo::exists(ini));
    EXPECT_EQ(IniValue(ini, "frmSetting", "ledw"), "640");
    EXPECT_EQ(IniValue(ini, "frmSetting", "ledh"), "320");
    EXPECT_EQ(IniValue(ini, "frmSetting", "TxtFileName"), dir.filePath("ledshow.txt"));
    EXPECT_EQ(IniValue(ini, "frmSetting", "AutoCenter"), "0");
    EXPECT_EQ(IniValue(ini, "frmSetting", "EmptyFirst"), "1");
    EXPECT_EQ(IniValue(ini, "frmSetting", "movespeed"), "50");
    EXPECT_EQ(led->Bitmap().size(), QSize(640, 320));

    // A size the screen cannot have is refused and changes nothing.
    EXPECT_FALSE(led->SetLedScreenSize(0, 100));
    EXPECT_FALSE(led->SetLedScreenSize(100, -3));
    // One message for each refused size, and none for the accepted one before them.
    EXPECT_EQ(dialogs->messages.size(), 2);
    EXPECT_EQ(led->ScreenWidth, 640);
    EXPECT_EQ(IniValue(ini, "frmSetting", "ledh"), "320");
    // A settings file that cannot be written is reported.
    WriteFile(dir.filePath("blocker"), "a file, not a folder");
    // The folder's path names an ordinary file, so nothing can be created below it, whatever
    // rights the test runs with. The new size is still accepted and only the failed save is
    // reported.
    led->TempletDir = dir.filePath("blocker");
    led->SettingsFile = dir.filePath("blocker/LedshowSetting.ini");
    EXPECT_TRUE(led->SetLedScreenSize(500, 300));
    EXPECT_EQ(dialogs->messages.size(), 3);
}

TEST_F(LedTest, SettingsOfTheOtherProgramAreReadAndKept)
{
    const QString other = Templet("OmegaSBToShowSet.ini");
    // The file holds a section and keys the frame does not use, with Chinese values, so that the
    // save further down can be checked for leaving them alone byte for byte.
    const QByteArray original = ToCp936("[ShowSetting]\r\nledw=320\r\nledh=160\r\nShowName=田径大屏\r\n"
                                        "LineHeight=6\r\n[Other]\r\nkey=值\r\n");
    WriteFile(other, original);
    auto led = MakeFrame();
    led->LoadLedSettings();
    EXPECT_EQ(led->SettingsFile, other);
    EXPECT_EQ(led->ScreenWidth, 320);
    EXPECT_EQ(led->ScreenHeight, 160);
    EXPECT_EQ(led->LineHeight, 6);
    EXPECT_EQ(led->ShowFileName, "showtxt.txt"); // key missing: relative to the working directory
    // Defaults for keys missing from an existing file differ from those of a first save: movespeed
    // is 5 and not 50, EmptyFirst 0 and not 1, AutoCenter 1 and not 0.
    EXPECT_EQ(led->movespeed, 5);
    EXPECT_EQ(led->EmptyFirst, 0);
    EXPECT_EQ(led->AutoCenter, 1);

    WriteFile(dir.filePath("screen.txt"), "x");
    // A name whose file does not exist is refused with an empty string. Only the existing one is
    // returned, and it is then found in the settings file.
    EXPECT_EQ(led->SetLedFileName(dir.filePath("missing.txt")), QString());
    EXPECT_EQ(led->SetLedFileName(dir.filePath("screen.txt")), dir.filePath("screen.txt"));
    const QByteArray saved = ReadFile(other);
    EXPECT_TRUE(saved.contains(ToCp936("ShowName=田径大屏\r\n"))) << saved.constData();
    EXPECT_TRUE(saved.contains(ToCp936("key=值\r\n")));
    EXPECT_EQ(IniValue(other, "ShowSetting", "TxtFileName"), dir.filePath("screen.txt"));
    EXPECT_EQ(IniValue(other, "ShowSetting", "AutoCenter"), "1");
    EXPECT_FALSE(QFileInfo::exists(Templet("LedshowSetting.ini")));

    // With both files, only LedshowSetting.ini counts.
    WriteFile(Templet("LedshowSetting.ini"), "[frmSetting]\nledw=-5\nledh=90\n");
    led->LoadLedSettings();
    EXPECT_EQ(led->SettingsSection, "frmSetting");
    EXPECT_EQ(led->ScreenWidth, 400); // a bad size falls back to the default
    // The height 90 given beside the bad width is not kept either: the two sides end up as 400 by
    // 200.
    EXPECT_EQ(led->ScreenHeight, 200);
}

TEST_F(LedTest, FontsAndScreenInformation)
{
    auto led = MakeFrame();
    led->SetLedFonts("", 20, 255, 14, 65535);
    EXPECT_EQ(led->LedFontName, "新宋体");
    led->SetLedFontSizes("黑体", 13, 11);
    EXPECT_EQ(led->LedFontName, "黑体");
    led->SetLedFontSizes("", 20, 14);
    // An empty name leaves the font chosen before it. SetLedFontSizes takes no colours, so the
    // title colour from the first call also stays.
    EXPECT_EQ(led->LedFontName, "黑体");
    EXPECT_EQ(led->TitleColor, 255);

    led->SetLedFonts("新宋体", 20, 255, 14, 65535);
    // Started by hand, so that finding it stopped afterwards shows that setting the size ends a
    // running scroll.
    led->ScrollTimer().start(1000);
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    EXPECT_FALSE(led->ScrollTimer().isActive());
    // Counts the pixels of exactly this colour in the rows from top up to, but not including,
    // bottom. Blended pixels at the edges of glyphs do not match, so the checks ask for more than
    // none and not for a fixed number.
    auto countColour = [&](int top, int bottom, QRgb colour) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 400; ++x)
                n += led->Bitmap().pixel(x, y) == colour ? 1 : 0;
        return n;
    };
    EXPECT_GT(countColour(40, 60, 0xFFFF0000), 0);   // 大屏尺寸：400X200, red
    EXPECT_GT(countColour(80, 100, 0xFFFF0000), 0);  // 标题字号, red
    EXPECT_GT(countColour(120, 134, 0xFFFFFF00), 0); // 内容字号, yellow
    EXPECT_EQ(countColour(0, 40, 0xFFFF0000), 0);
}

TEST(LedFonts, ScreenFamiliesMapToAnInstalledCjkFont)
{
    const QFont font = LedScreenFont("宋体", 12);
    EXPECT_EQ(font.pixelSize(), 12);
    // QFont accepts only pixel sizes above zero, so a size of 0 is raised to 1.
    EXPECT_EQ(LedScreenFont("新宋体", 0).pixelSize(), 1);
    // The substitution can be checked only on a machine that has this font; elsewhere the check is
    // skipped.
    if (QFontDatabase::families().contains("WenQuanYi Micro Hei")) {
        EXPECT_NE(font.family(), QStringLiteral("宋体"));
    }
    EXPECT_EQ(LedScreenFont("Arial", 10).family(), "Arial");
    FontTextMeasurer measurer;
    // Real widths depend on the installed fonts, so only their order is compared.
    EXPECT_GT(measurer.Measure("宋体", 20, "全国").width(), measurer.Measure("宋体", 10, "全国").width());
}

TEST_F(LedTest, ColourNumbers)
{
    EXPECT_EQ(LedScreenColor(255), 0xFFFF0000u);
    EXPECT_EQ(LedScreenColor(65535), 0xFFFFFF00u);
    EXPECT_EQ(LedScreenColor(56283), 0xFF00DBDBu);
    // 16711680 is 0xFF0000. The high byte holds blue, so the result is opaque blue, with red and
    // green at zero.
    EXPECT_EQ(LedScreenColor(16711680), 0xFF0000FFu);
    EXPECT_EQ(LedScreenColor(123), 0xFF7B0000u);      // BGR 0x00007B: opaque dark red
    EXPECT_EQ(LedScreenColor(0x3366CC), 0xFFCC6633u); // BGR order
}

TEST(LedTemplate, ColumnLayout)
{
    LedColumnLayout layout;
    TfrmLED::ParseColumnLayout("  AB   CD\n", layout);
    EXPECT_EQ(layout.Count, 2);
    EXPECT_EQ(layout.Gap[0], 2);
    EXPECT_EQ(layout.Gap[1], 3);
    // A width includes the gap before the column: 2 blanks and "AB" make 4, 3 blanks and "CD" make
    // 5.
    EXPECT_EQ(layout.Width[0], 4);
    EXPECT_EQ(layout.Width[1], 5);

    LedColumnLayout noBreak;
    TfrmLED::ParseColumnLayout("AB CD", noBreak); // the last column needs a closing blank or line feed
    EXPECT_EQ(noBreak.Count, 1);

    QByteArray many;
    for (int i = 0; i < 25; ++i)
        many += " X";
    LedColumnLayout wide;
    TfrmLED::ParseColumnLayout(many + "\n", wide);
    // Columns beyond the twentieth are dropped: 25 are given and 20 are kept.
    EXPECT_EQ(wide.Count, 20);
    EXPECT_EQ(TfrmLED::CountLeadingSpaces("   a b"), 3);
    EXPECT_EQ(TfrmLED::ReplaceAllText("a--b--c", "--", "-"), "a-b-c");
    EXPECT_EQ(TfrmLED::ReplaceAllText("aXb", "X", "XX"), "aXXb"); // never loops on its own output
}

TEST_F(LedTest, TemplateRules)
{
    auto led = MakeFrame();
    WriteFile(Templet("t.lbl"), Cp936Lines({
                                    "1",
                                    "2",
                                    "3",
                                    "<MainTitle>标题直接跟在标签后",
                                    "<MainTitle>",
                                    "<Title>",
                                    "<Title>   title",
                                    "<Title>",
                                    "<Title>",
                                    "x<SubTitle>  sub",
                                    "no tag here",
                                    "<Content><R>  A  B",
                                    QString(200, u'-') + "<Title>",
                                }) + ToCp936("<ColumnTitle>名次 姓名"));
    led->LoadLedTemplate(Templet("t.lbl"));
    EXPECT_TRUE(led->TemplateLoaded);
    EXPECT_EQ(led->MainTitleSpacing.Indent, 0); // no blanks before the placeholder
    EXPECT_EQ(led->MainTitleSpacing.LinesBefore, 1);
    EXPECT_EQ(led->TitleSpacing.LinesBefore, 1);
    EXPECT_EQ(led->TitleSpacing.Indent, 3);
    // Two blank lines, and the tail of the 200-byte line, read as a piece of its own.
    EXPECT_EQ(led->TitleSpacing.LinesAfter, 3);
    // The tag is found although an "x" stands before it, and the indent is counted from the end of
    // the tag.
    EXPECT_EQ(led->SubTitleSpacing.Indent, 2);
    EXPECT_EQ(led->ColumnLayout.Align, 2);
    EXPECT_EQ(led->ColumnLayout.Count, 2);
    EXPECT_EQ(led->ColumnLayout.Gap[1], 2);
    // The file's last line has no line break: it loses its last byte all the same.
    EXPECT_EQ(led->ColumnTitle.Text, ToCp936("名次 姓名").chopped(1));

    // Values unlike the defaults are set first, so the checks below prove that a missing template
    // resets fonts and colours.
    led->SetLedFonts("黑体", 30, 1, 20, 2);
    led->LoadLedTemplate(Templet("missing.lbl"));
    EXPECT_FALSE(led->TemplateLoaded);
    EXPECT_EQ(led->LedFontName, "宋体");
    EXPECT_EQ(led->TitleFontSize, 16);
    EXPECT_EQ(led->ContentFontSize, 12);
    EXPECT_EQ(led->TitleColor, 255);
    EXPECT_EQ(led->ContentColor, 65535);
    EXPECT_EQ(led->TitleSpacing.Indent, 3); // the last template's records stay
    // Short or tagless templates, or bytes that are not text, give empty records, never a fault.
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("one line"), QByteArray("\xff\xfe\x00<M\x00\r\r\n<<>>\n\n\n>")}) {
        WriteFile(Templet("odd.lbl"), bytes);
        led->LoadLedTemplate(Templet("odd.lbl"));
        // A file that opens counts as loaded, however little it holds. Unlike a missing file, it
        // also clears the records of the template before it, where ColumnLayout.Count was 2.
        EXPECT_TRUE(led->TemplateLoaded);
        EXPECT_EQ(led->ColumnLayout.Count, 0);
        EXPECT_EQ(led->MainTitleSpacing.LinesBefore, 0);
        EXPECT_TRUE(led->ColumnTitle.Text.isEmpty());
    }
}

TEST_F(LedTest, GoldenResultHeat)
{
    WriteHeatTemplate();
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(480, 320));
    led->SetLedFontSizes("新宋体", 13, 11);
    const QStringList rows = {"1|3|张三|北京|10.52", "2|4||上海|10.60", "3|5|李四|广东|10.71"};
    // The template has a column title line of its own, so the default one passed here does not
    // appear in the output. The empty second line leaves no line either.
    led->WriteLedShowFile("全国青少年田径锦标赛", "", "男子100米", "第1组", "默认列标题", "ShowResultHeat.lbl", 8,
                          &rows);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // Three header lines give colour, font and main title size. The title has 10 characters, and
    // at size 24 they fill 240 pixels, half the screen; title and subtitle are 2 and 3 sizes
    // smaller. Cells are padded by bytes: "张三" takes 4 of its 8, so 4 blanks follow, and then the
    // gap of 2.
    const QByteArray expected = Cp936Lines({
        "255",
        "新宋体",
        "24",
        "<-H>",
        "全国青少年田径锦标赛",
        "<-H>",
        "<font size=22>男子100米",
        "<font size=21>第1组",
        "<-H>",
        "<font size=13>  名次  道次  姓名      单位      成绩",
        "<font color=65535 size=13><-P>  1   3   张三      北京      10.52 ",
        "<font color=65535 size=13><-P>  2   4             上海      10.60 ",
        "<font color=65535 size=13><-P>  3   5   李四      广东      10.71 ",
        " ",
    });
    EXPECT_EQ(ReadFile(dir.filePath("ledshow.txt")), expected);
    EXPECT_EQ(led->TitleFontSize, 24);
    EXPECT_EQ(led->ContentFontSize, 13);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("LedShow.jpg")));
    EXPECT_FALSE(led->MoveFound);
    // Four title lines and three rows. The <-H> lines and the closing blank line make no items, so
    // the column titles are at index 3 and the first row is at index 4.
    ASSERT_EQ(led->ShowItems.size(), 7);
    // A "<-P>" row starts at the left edge of the centred column-title line, at its size.
    const WriteTxtStru &columns = led->ShowItems.at(3);
    EXPECT_FALSE(columns.Left);
    const WriteTxtStru &row = led->ShowItems.at(4);
    EXPECT_TRUE(row.Left);
    const int columnWidth = int(FixedMeasurer().Measure("", 13, columns.Text).width());
    // The column titles have 10 wide characters and 18 blanks: 10 * 13 + 18 * 6.5 = 247 pixels,
    // which puts the row at (480 - 247) / 2 = 116.
    EXPECT_EQ(row.X, (480 - columnWidth) / 2);
}

TEST_F(LedTest, GoldenRankListScrolls)
{
    WriteFile(Templet("ShowRankList.lbl"), Cp936Lines({
                                               "名次公告",
                                               "",
                                               "",
                                               "<MainTitle>  总成绩",
                                               "<Title>  title",
                                               "<ColumnTitle>名次 单位",
                                               "<Content><L>  XX  XXXXXXXX",
                                           }));
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    led->SetLedFontSizes("", 13, 11);
    QStringList rows;
    for (int i = 1; i <= 12; ++i)
        rows << QStringLiteral("%1|单位%2").arg(i).arg(i);
    led->WriteLedShowFile("团体总分", "第二行", "", "", "", "ShowRankList.lbl", 0, &rows);
    // Titles grow to half the screen width, the table to five sixths; the title then stays
    // at most 4 sizes above the table. 12 rows of 30 pixels do not fit: the rows scroll, N
    // counting the move line, main title, second line, title and column titles.
    QStringList expected = {"255",
                            "新宋体",
                            "30",
                            "<move-5>",
                            "团体总分",
                            "<font size=29>第二行",
                            "<font size=28>",
                            "<font size=26><-L>名次 单位"};
    for (int i = 1; i <= 12; ++i) {
        const QString n = QString::number(i);
        // The unit's cell is 8 bytes wide and "单位" takes 4 of them, so the number is padded to the
        // other 4. The rank is padded to its 2.
        expected << "<font color=65535 size=26><-P>  " + n.leftJustified(2) + "  单位" + n.leftJustified(4);
    }
    expected << " ";
    EXPECT_EQ(ReadFile(dir.filePath("ledshow.txt")), Cp936Lines(expected));
    EXPECT_TRUE(led->MoveFound);
    EXPECT_EQ(led->MoveStart, 5);
    EXPECT_TRUE(led->ScrollTimer().isActive());
    EXPECT_EQ(led->ScrollTimer().interval(), 1000);
}

TEST_F(LedTest, ShowFileEdgeCases)
{
    WriteHeatTemplate();
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(480, 320));
    const QString show = dir.filePath("ledshow.txt");

    // A null list means there is nothing to show and no file is written. An empty list, as below,
    // still gives a file with the titles.
    led->WriteLedShowFile("标题", "", "", "", "", "ShowResultHeat.lbl", 8, nullptr);
    EXPECT_FALSE(QFileInfo::exists(show));

    const QStringList none;
    led->WriteLedShowFile("标题", "", "", "", "", "ShowResultHeat.lbl", 8, &none);
    const QByteArray noRows = ReadFile(show);
    EXPECT_FALSE(noRows.contains("<move"));
    EXPECT_TRUE(noRows.endsWith(ToCp936("成绩\r\n \r\n")));

    // Without a template the cells are not padded, but the last spacing still applies.
    const QStringList rows = {"1|张三"};
    led->WriteLedShowFile("标题", "", "", "", "默认", "missing.lbl", 0, &rows);
    const QByteArray unpadded = ReadFile(show);
    // The two cells stand next to each other with no blanks between them, as no column widths were
    // loaded.
    EXPECT_TRUE(unpadded.contains(ToCp936("<-P>1张三\r\n")));
    EXPECT_TRUE(unpadded.contains(ToCp936("  名次  道次")));
    EXPECT_TRUE(unpadded.contains(ToCp936("\r\n宋体\r\n")));

    // An empty or blank main title does not make the title grow without end.
    led->WriteLedShowFile("", "", "", "", "", "ShowResultHeat.lbl", 0, &rows);
    // Blank text has no width and would never reach half the screen, so the growth needs a limit
    // of its own. 160 is half the screen height.
    EXPECT_LE(led->TitleFontSize, 160);

    // A file still being written blocks the next one; a failed write blocks nothing.
    led->OutStream = true;
    // The file from the steps above has to go first, or its presence would hide whether the
    // blocked call wrote anything.
    QFile::remove(show);
    led->WriteLedShowFile("标题", "", "", "", "", "ShowResultHeat.lbl", 0, &rows);
    EXPECT_EQ(dialogs->messages.value(0), "前序文件尚未完成!");
    EXPECT_FALSE(QFileInfo::exists(show));
    led->OutStream = false;
    led->ShowFileName = dir.filePath("no/such/dir/ledshow.txt");
    led->WriteLedShowFile("标题", "", "", "", "", "ShowResultHeat.lbl", 0, &rows);
    EXPECT_EQ(dialogs->messages.value(1), "生成文件出错!");
    // If the flag stayed set after a failed write, the next call would be turned away as if a file
    // were still being written.
    EXPECT_FALSE(led->OutStream);
    led->ShowFileName = show;
    led->WriteLedShowFile("标题", "", "", "", "", "ShowResultHeat.lbl", 0, &rows);
    EXPECT_TRUE(QFileInfo::exists(show));
    EXPECT_EQ(dialogs->messages.size(), 2);
}

TEST_F(LedTest, TitleAndContentFitting)
{
    WriteHeatTemplate();
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    const QStringList rows = {"1|2|3|4|5", "1|2|3|4|5", "1|2|3|4|5"};
    // 20 characters at size 20 are 400 pixels: shrunk to the floor of 8 (160 <= 333 at 16).
    led->SetLedFonts("新宋体", 20, 255, 14, 65535);
    led->WriteLedShowFile(QString(20, u'字'), "", "t", "", "", "ShowResultHeat.lbl", 0, &rows);
    EXPECT_LE(led->TitleFontSize - led->ContentFontSize, 4);
    EXPECT_GE(led->TitleFontSize, 8);

    // Screen heights above 300 allow the title six sizes above the content.
    ASSERT_TRUE(led->SetLedScreenSize(400, 400));
    led->SetLedFonts("新宋体", 40, 255, 8, 65535);
    led->WriteLedShowFile("全国青少年", "", "t", "", "", "ShowResultHeat.lbl", 0, &rows);
    // The title begins at 40, where its 5 characters fill 200 of the 400 pixels, and the content
    // begins at 8. Fitting has to bring the two from 32 sizes apart to exactly the limit.
    EXPECT_EQ(led->TitleFontSize - led->ContentFontSize, 6);

    // Eight rows must fit even when only three are given.
    ASSERT_TRUE(led->SetLedScreenSize(480, 320));
    led->SetLedFontSizes("", 13, 11);
    led->WriteLedShowFile("全国青少年田径锦标赛", "", "男子100米", "第1组", "", "ShowResultHeat.lbl", 8, &rows);
    EXPECT_EQ(led->ContentFontSize, 13);
}

TEST_F(LedTest, PreviewReadingRules)
{
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    const QString path = dir.filePath("hand.txt");
    led->ShowFileName = path;
    WriteFile(path, Cp936Lines({
                        "255",
                        "新宋体",
                        "20",
                        "",
                        "<-H>",
                        "<font color=123 size=10>居中",
                        "<font color=56283 size=12><-P>  跟随",
                        "<-R><font color=255 name=黑体",
                        "<-L>" + QString(60, u'宽'),
                    }));
    ASSERT_TRUE(led->RenderLedShowFile(path));
    // The empty line and the <-H> line take up height but make no items, so the first text line is
    // at index 0.
    ASSERT_EQ(led->ShowItems.size(), 4);
    const WriteTxtStru &centred = led->ShowItems.at(0);
    EXPECT_EQ(centred.Color, 123);
    EXPECT_EQ(centred.Size, 10);
    EXPECT_FALSE(centred.Left);
    const WriteTxtStru &follow = led->ShowItems.at(1);
    EXPECT_TRUE(follow.Left);
    // "居中" has 2 characters of size 10 and is 20 pixels wide, so both lines start at 190, although
    // the second is set in size 12.
    EXPECT_EQ(follow.X, (400 - 20) / 2); // the centred line's left edge
    EXPECT_EQ(follow.Text, "  跟随");
    const WriteTxtStru &right = led->ShowItems.at(2);
    EXPECT_TRUE(right.Right);
    EXPECT_EQ(right.FontName, "黑体"); // the name runs to the end of the line
    const WriteTxtStru &wide = led->ShowItems.at(3);
    // At size 7 the line would need 420 pixels; at 6 it needs 360.
    EXPECT_EQ(wide.Size, 6); // shrunk step by step until 60 characters fit 400 pixels
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("LedShow.jpg")));
    EXPECT_FALSE(led->ScrollTimer().isActive());

    // Vertical steps: EmptyFirst, an empty line, an H-line, then the first drawn line.
    led->EmptyFirst = 1;
    led->SpaceHeight = 5;
    led->LineHeight = 3;
    WriteFile(path, Cp936Lines({"255", "新宋体", "20", "<move-1>", "<-H>", "第一行", "第二行"}));
    ASSERT_TRUE(led->RenderLedShowFile(path));
    // 5 for EmptyFirst, 5 for the move line, which takes the room of an empty line, and 20 + 3 for
    // the <-H> line, as high as a text line with its spacing: 33 in all.
    EXPECT_EQ(led->ScrollTop, 5 + 5 + 20 + 3);

    // A move line without a usable count scrolls from the first line, never before it.
    for (const char *move : {"<move>", "<move-0>", "<move-abc>"}) {
        WriteFile(path, Cp936Lines({"255", "新宋体", "20", QString::fromLatin1(move), "行"}));
        ASSERT_TRUE(led->RenderLedShowFile(path));
        EXPECT_EQ(led->MoveStart, 1) << move;
        EXPECT_EQ(led->ScrollIndex, 0) << move;
    }

    WriteFile(path, Cp936Lines({"红色", "新宋体", "20", "x"}));
    EXPECT_FALSE(led->RenderLedShowFile(path));
    EXPECT_EQ(dialogs->messages.size(), 1);
    // The items of the preview before it are gone too, so a file with a bad header leaves nothing
    // old to draw.
    EXPECT_TRUE(led->ShowItems.isEmpty());
}

TEST_F(LedTest, HugeFontAndScreenSizesAreBounded)
{
    auto led = std::make_unique<TfrmLED>(); // real fonts: each shrink step measures text
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    const QString path = dir.filePath("huge.txt");
    led->ShowFileName = path;
    WriteFile(path, Cp936Lines({"255", "新宋体", "99999999", "<font size=99999999>很大的字", "表头的字号"}));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(led->RenderLedShowFile(path));
    // Sizes go down step by step and each step measures text, so starting from 99999999 would take
    // far too long. The time limit shows that the size is bounded before the shrinking begins.
    EXPECT_LT(clock.elapsed(), vsc_test::Bound(5000));
    ASSERT_EQ(led->ShowItems.size(), 2);
    for (const WriteTxtStru &item : led->ShowItems)
        EXPECT_LE(item.Size, 200) << item.Text.toStdString();

    // A screen size no screen has is bounded when read, and refused when given.
    WriteFile(Templet("LedshowSetting.ini"), "[frmSetting]\nledw=40000\nledh=40000\n");
    led->LoadLedSettings();
    // Too large a side is cut to the maximum, while the negative width in the settings test falls
    // back to the default.
    EXPECT_EQ(led->ScreenWidth, TfrmLED::MaxScreenSide);
    EXPECT_EQ(led->ScreenHeight, TfrmLED::MaxScreenSide);
    EXPECT_EQ(led->Bitmap().size(), QSize(TfrmLED::MaxScreenSide, TfrmLED::MaxScreenSide));
    EXPECT_FALSE(led->SetLedScreenSize(40000, 40000));
    // The only message comes from the refused call; bounding the sizes read from the file is
    // silent.
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_EQ(led->Bitmap().size(), QSize(TfrmLED::MaxScreenSide, TfrmLED::MaxScreenSide));
}

TEST_F(LedTest, PreviewScrollTiming)
{
    auto led = MakeFrame();
    ASSERT_TRUE(led->SetLedScreenSize(400, 200));
    led->EmptyFirst = 0;
    led->movespeed = 3;
    QStringList lines = {"255", "新宋体", "20", "<move-2>", "标题"};
    for (int i = 1; i <= 20; ++i)
        lines << QStringLiteral("<font size=14><-L>第%1行").arg(i);
    const QString path = dir.filePath("scroll.txt");
    led->ShowFileName = path;
    WriteFile(path, Cp936Lines(lines));
    ASSERT_TRUE(led->RenderLedShowFile(path));
    EXPECT_EQ(led->ScrollTop, 4 + 20 + 4); // the move line is an empty line; the title is 20 high
    // The title is item 0, so scrolling begins at item 1, the first of the 20 rows.
    EXPECT_EQ(led->ScrollIndex, 1);
    EXPECT_TRUE(led->ScrollTimer().isActive());
    EXPECT_EQ(led->ScrollTimer().interval(), 1000);

    // Ticks are made by calling the handler directly. No event loop runs here, so the real timer
    // cannot add ticks of its own and the test does not have to wait.
    for (int tick = 0; tick < 3; ++tick)
        led->Timer_ScrollTimer();
    EXPECT_EQ(led->ScrollIndex, 1); // stands for movespeed ticks
    led->Timer_ScrollTimer();
    EXPECT_EQ(led->ScrollIndex, 2);
    // One row a tick until the last row is in view with room to spare (8 rows of 18 px).
    for (int tick = 0; tick < 11; ++tick) {
        EXPECT_FALSE(led->WrapPending) << tick;
        led->Timer_ScrollTimer();
    }
    // The tick after the pause moved to 2 and eleven more lead to 13. Items 13 to 20 are the last
    // 8 rows, 8 * 18 = 144 pixels of the 172 below ScrollTop.
    EXPECT_EQ(led->ScrollIndex, 13);
    EXPECT_TRUE(led->WrapPending);
    // The last rows stand for twice movespeed, 2 * 3 ticks. The index holds through all six, and
    // the seventh tick goes back to the start.
    EXPECT_EQ(led->ScrollDelay, 6);
    for (int tick = 0; tick < 6; ++tick)
        led->Timer_ScrollTimer();
    EXPECT_EQ(led->ScrollIndex, 13);
    led->Timer_ScrollTimer(); // back to the first scrolling row, standing again
    EXPECT_EQ(led->ScrollIndex, 1);
    EXPECT_EQ(led->ScrollDelay, 3);
    EXPECT_FALSE(led->WrapPending);

    // Drawing the information screen ends the scroll, just as setting a new size does.
    led->DrawLedInfo();
    EXPECT_FALSE(led->ScrollTimer().isActive());
}

} // namespace
