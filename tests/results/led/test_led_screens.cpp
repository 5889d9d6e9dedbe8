// The on-site page's LED screens: the rows and titles of each screen from the rules, and the
// page's buttons writing the real show file from what the results service answers.
#include "DialogService.h"
#include "Frame_LED.h"
#include "OnSiteFixture.h"
#include "TextUtil.h"
#include "led/LedScreens.h"
#include "led/ResultLedPanel.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

using namespace LedScreens;

namespace {

// A row with every key of the screens; the empty and space-only values must become pads.
Json FullRow()
{
    return Obj({{"laneno", "4"},          {"athletenumbers", "1023"},
                {"athletenames", "张三"}, {"delegation", "鼓楼区"},
                {"lapno", "2"},           {"result", "  "},
                {"reactiontime", ""},     {"heatplace", ""},
                {"remark", "DQ"},         {"place", ""},
                {"heatno", "1"},          {"resultdiff", " "},
                {"trial1", "O"},          {"trial2", ""},
                {"trial3", "X"},          {"trial4", "6.01"},
                {"trial5", " "},          {"trial6", "6.20"},
                {"allowcount", ""},       {"trialcount", "3"},
                {"failcount", "1"},       {"eventtitle", "男子跳远"},
                {"round", "决赛"},        {"eventclass", "A"},
                {"heatcounts", "2"},      {"starttime", "09:00"},
                {"heightno", "3"},        {"height", "1.85"},
                {"matchname", "第一单元"}});
}

// A first-round item that meets the conditions of the heat screens. The doc type picks the sheet:
// in the cases below 7 reads laps, 12 heights and 13 distances, while 6 is the plain heat. The
// tests change single fields from here.
ItemFacts Item(int docType, int heat = 1)
{
    ItemFacts item;
    item.scheduleId = 3001;
    item.matchId = 7;
    item.roundNo = 1;
    item.docType = docType;
    item.heatNo = heat;
    item.lapNo = 0;
    item.trialNo = 1;
    item.gameName = QStringLiteral("市运动会");
    item.sportName = QStringLiteral("田径");
    item.matchName = QStringLiteral("第一单元");
    item.eventTitle = QStringLiteral("男子甲组100米");
    item.round = QStringLiteral("预赛");
    return item;
}

// Runs both halves of the rules, the choice of screen and the formatting of its rows, on one full
// row. Taking value(0) turns a missing row into an empty string, which then fails the comparison
// without a crash.
QString Row(Button button, const ItemFacts &item)
{
    Screen screen = ScreenFor(button, item);
    const QStringList rows = ShowRows(screen, Arr({FullRow()}));
    return rows.value(0);
}

} // namespace

// The same data row goes through each button and doc type, so the differences between the expected
// lines come from the rules alone.
TEST(LedScreenRules, RowFormatsPadEmptyAndBlankCells)
{
    struct Case
    {
        Button button;
        int docType;
        int trial;
        const char *row;
    };
    // Pads differ by column and sheet. In the row for doc 12, trial2 becomes four spaces and
    // allowcount two, giving "O|    |X|  |3|1"; for doc 13 an empty trial becomes six. Trial 1 of
    // doc 13 shows trial1 to trial3, trial 2 shows trial4 to trial6. An empty result becomes eight
    // spaces.
    const Case cases[] = {
        {Button::Schedule, 6, 1, "1|男子跳远决赛（A）|2|09:00"},
        {Button::StartList, 6, 1, "4|1023|张三|鼓楼区"},
        {Button::Result, 7, 1, "4|张三|鼓楼区|2|        |DQ"},
        {Button::Result, 6, 1, "4|张三|鼓楼区|        |        |    |DQ"},
        {Button::Result, 12, 1, "4|1023|张三|鼓楼区|O|    |X|  |3|1"},
        {Button::Result, 13, 1, "4|1023|张三|鼓楼区|O|      |X|        |DQ"},
        {Button::Result, 13, 2, "4|1023|张三|鼓楼区|6.01|      |6.20|        |DQ"},
        // A confirmed row with an empty place begins with the P4 pad.
        {Button::ResultList, 6, 1, "|    |4|张三|鼓楼区|        |        |    |DQ"},
        {Button::ResultList, 13, 1, "|    |1023|张三|鼓楼区|        |    |DQ"},
        {Button::ResultRank, 7, 1, "|    |1|4|张三|鼓楼区|        |        |    |DQ"},
        {Button::ResultRank, 12, 1, "|    |1023|张三|鼓楼区|        |    |DQ"},
    };
    for (const Case &c : cases) {
        // A fresh item for each case, so the trial number of one cannot reach the next.
        ItemFacts item = Item(c.docType);
        item.trialNo = c.trial;
        EXPECT_EQ(Row(c.button, item), QString::fromUtf8(c.row)) << int(c.button) << " doc " << c.docType;
    }
    ItemFacts final = Item(6);
    // The award list needs a final round: 8 passes here, while the item's own round 1 would give
    // no screen. Its rows put the delegation before the name.
    final.roundNo = 8;
    EXPECT_EQ(Row(Button::RankList, final), QStringLiteral("|    |鼓楼区|张三|        |DQ"));

    // Line breaks and bars inside a value leave it one cell of its one line; markup stays text.
    const struct
    {
        QList<Cell> cells;
        bool ranked;
        const char *row;
    } odd[] = {
        {{{"李\r\n四"}, {"玄武|区"}, {"<-H>DQ"}}, false, "李 四|玄武｜区|<-H>DQ"},
        {{{"1"}, {"\r\n", Pad::P8}, {"a\rb\nc"}}, true, "|1|        |a b c"},
    };
    // CR LF together become one space, and so does a lone CR or LF. A cell holding only a line
    // break counts as blank and gets its pad of eight. A ranked row starts with a bar before its
    // first cell.
    for (const auto &c : odd)
        EXPECT_EQ(FormatRow(c.cells, c.ranked), QString::fromUtf8(c.row));

    // Values are kept untrimmed when they hold text; rows count from 1.
    EXPECT_EQ(FormatRow({{QStringLiteral(" 1 ")}, {QStringLiteral(" 9.9"), Pad::P8}}, false),
              QStringLiteral(" 1 | 9.9"));
    Screen schedule = ScreenFor(Button::Schedule, Item(6));
    const QStringList two = ShowRows(schedule, Arr({FullRow(), Obj({{"eventtitle", "女子800米"}, {"round", "决赛"}})}));
    // The second row has neither heatcounts nor starttime: these cells stay empty without a pad,
    // and without an eventclass the brackets after the title are left out.
    EXPECT_EQ(two.value(1), QStringLiteral("2|女子800米决赛||"));
}

// Checks the plan for each button: what to read, with which arguments, into which template and
// under which titles. Most of it follows from the item alone, but some title parts come from the
// rows read, so both ScreenFor and ShowRows have to run before the titles are compared.
TEST(LedScreenRules, EachScreenReadsAndTitles)
{
    struct Case
    {
        Button button;
        int docType;
        int trial;
        Read read;
        // The heat asked of the service; -1 asks for all heats of the round.
        int heat;
        // The trial number passed along with the height and distance reads; it is 0 for the other
        // screens.
        int number;
        const char *templateName;
        // Eight for the sheets of a single heat, six for those listing the whole round, 0 for the
        // match and schedule screens.
        int rows;
        const char *line2;
        const char *line3;
        const char *line4;
    };
    // The height title takes its values from the data row and not from the item: heightno 3 and
    // height 1.85 give "第3轮试跳，当前高度:1.85" although the item's trial is 2. For distances, trials 1,
    // 2 and 3 name rounds 1 to 3, 4 to 5 and 6; the last two share a template.
    const Case cases[] = {
        {Button::MatchInfo, 6, 1, Read::Matches, 1, 0, "ShowMatchInfo.lbl", 0, "田径", "第一单元", ""},
        {Button::Schedule, 6, 1, Read::Schedules, 1, 0, "ShowProgram.lbl", 0, "", "【田径】第一单元竞赛日程", ""},
        {Button::StartList, 6, 1, Read::StartList, 1, 0, "ShowStartList.lbl", 8, "", "【田径】男子甲组100米预赛",
         "第1组"},
        {Button::Result, 7, 1, Read::ResultLap, 1, 0, "ShowResultLap.lbl", 8, "", "【田径】男子甲组100米预赛", "第1组"},
        {Button::Result, 6, 1, Read::StartList, 1, 0, "ShowResultHeat.lbl", 8, "", "【田径】男子甲组100米预赛",
         "第1组"},
        {Button::Result, 12, 2, Read::StartListHeight, 1, 2, "ShowResultHeightTrail.lbl", 8, "",
         "【田径】男子甲组100米预赛", "第1组-试跳成绩（第3轮试跳，当前高度:1.85）"},
        {Button::Result, 13, 1, Read::StartListDistance, 1, 1, "ShowResultDistanceTrail1.lbl", 8, "",
         "【田径】男子甲组100米预赛", "第1组-试掷成绩（前3轮）"},
        {Button::Result, 13, 2, Read::StartListDistance, 1, 2, "ShowResultDistanceTrail2.lbl", 8, "",
         "【田径】男子甲组100米预赛", "第1组-试掷成绩（第4-5轮）"},
        {Button::Result, 13, 3, Read::StartListDistance, 1, 3, "ShowResultDistanceTrail2.lbl", 8, "",
         "【田径】男子甲组100米预赛", "第1组-试掷成绩（第6轮）"},
        {Button::ResultList, 7, 1, Read::ResultList, 1, 0, "ShowResultList.lbl", 8, "", "【田径】男子甲组100米预赛",
         "第1组-成绩公告"},
        // Field sheets list every heat while the title names the one on screen.
        {Button::ResultList, 12, 1, Read::ResultList, -1, 0, "ShowResultHeight.lbl", 6, "", "【田径】男子甲组100米预赛",
         "第1组-成绩公告"},
        // The ranking lists the whole round.
        {Button::ResultRank, 6, 1, Read::ResultList, -1, 0, "ShowResultRank.lbl", 6, "", "【田径】男子甲组100米预赛",
         "成绩排序"},
        {Button::ResultRank, 13, 1, Read::ResultList, -1, 0, "ShowResultHeight.lbl", 6, "", "【田径】男子甲组100米预赛",
         "成绩排序"},
    };
    for (const Case &c : cases) {
        ItemFacts item = Item(c.docType);
        item.trialNo = c.trial;
        Screen s = ScreenFor(c.button, item);
        // Called for what it does to the screen: it fills in the title parts that need data.
        // Without it the height title would lack its values.
        ShowRows(s, Arr({FullRow()}));
        // Several cases share a template, so the fourth line is added to tell them apart in a
        // failure.
        SCOPED_TRACE(std::string(c.templateName) + " " + c.line4);
        EXPECT_EQ(s.outcome, Screen::Outcome::Write);
        EXPECT_EQ(s.read, c.read);
        EXPECT_EQ(s.scheduleId, 3001);
        EXPECT_EQ(s.heatNo, c.heat);
        EXPECT_EQ(s.number, c.number);
        EXPECT_EQ(s.templateName, QString::fromUtf8(c.templateName));
        EXPECT_EQ(s.rowsPerScreen, c.rows);
        EXPECT_EQ(s.line1, QStringLiteral("市运动会"));
        EXPECT_EQ(s.line2, QString::fromUtf8(c.line2));
        EXPECT_EQ(s.line3, QString::fromUtf8(c.line3));
        EXPECT_EQ(s.line4, QString::fromUtf8(c.line4));
        // Only the opening screen sets this flag.
        EXPECT_EQ(s.openingFonts, c.button == Button::MatchInfo);
    }
    // Both screens pass a match to the service, but the match read takes its number and the
    // schedule read its name.
    EXPECT_EQ(ScreenFor(Button::MatchInfo, Item(6)).matchArgument, QStringLiteral("7"));
    EXPECT_EQ(ScreenFor(Button::Schedule, Item(6)).matchArgument, QStringLiteral("第一单元"));

    // A jump by its title; the game named after its sport gets no tag; the award list's title
    // is the event without its round.
    ItemFacts jump = Item(13);
    // Doc type 13 covers jumps and throws alike, so the event title decides between 试跳 and 试掷. An
    // English title has to work as well as a Chinese one.
    jump.eventTitle = QStringLiteral("Men's Long Jump");
    EXPECT_EQ(ScreenFor(Button::Result, jump).line4, QStringLiteral("第1组-试跳成绩（前3轮）"));
    jump.eventTitle = QStringLiteral("女子跳远");
    EXPECT_EQ(ScreenFor(Button::Result, jump).line4, QStringLiteral("第1组-试跳成绩（前3轮）"));
    ItemFacts named = Item(6);
    // The name already contains 田径, so a tag in front of the title would repeat it.
    named.gameName = QStringLiteral("2026年市田径锦标赛");
    EXPECT_EQ(ScreenFor(Button::StartList, named).line3, QStringLiteral("男子甲组100米预赛"));
    ItemFacts award = Item(6);
    // Round 9 counts as final just as round 8 does above.
    award.roundNo = 9;
    Screen awards = ScreenFor(Button::RankList, award);
    EXPECT_EQ(awards.read, Read::RankList);
    EXPECT_EQ(awards.templateName, QStringLiteral("ShowRankList.lbl"));
    EXPECT_EQ(awards.line3, QStringLiteral("【田径】男子甲组100米"));
    EXPECT_EQ(awards.line4, QStringLiteral("名次公告"));

    // Without rows the height title's values and the match name stay empty.
    Screen height = ScreenFor(Button::Result, Item(12));
    EXPECT_TRUE(ShowRows(height, Arr({})).isEmpty());
    // The fixed words of the title remain and only the two values are missing, so the line is
    // still written.
    EXPECT_EQ(height.line4, QStringLiteral("第1组-试跳成绩（第轮试跳，当前高度:）"));
    Screen opening = ScreenFor(Button::MatchInfo, Item(6));
    // A null value, not even an array, has to pass like an empty list. The match name comes from
    // the rows, so the item's own 第一单元 does not fill the gap.
    ShowRows(opening, Json());
    EXPECT_EQ(opening.line3, QString());
}

// Separates two ways of not writing: Nothing, when the item lacks what the button needs, and
// Unsupported, when the button has no layout for the item's doc type.
TEST(LedScreenRules, UnmetConditionsAndUnsupportedSheets)
{
    using O = Screen::Outcome;
    ItemFacts none = Item(6);
    none.scheduleId = -1;
    ItemFacts noHeat = Item(6, 0);
    ItemFacts lapBelow = Item(7);
    // A lap number of 0 is still accepted, as the lap case in the test above shows; only a value
    // below it stops the screen.
    lapBelow.lapNo = -1;
    ItemFacts notFinal = Item(6);
    notFinal.roundNo = 2;
    struct Case
    {
        Button button;
        ItemFacts item;
        O outcome;
    };
    // The last two cases have heat 0 and are written all the same: the ranking covers the whole
    // round, and the schedule depends on neither the heat nor the doc type.
    const Case cases[] = {
        {Button::MatchInfo, none, O::Nothing},         {Button::ResultRank, none, O::Nothing},
        {Button::StartList, noHeat, O::Nothing},       {Button::Result, noHeat, O::Nothing},
        {Button::Result, lapBelow, O::Nothing},        {Button::ResultList, noHeat, O::Nothing},
        {Button::RankList, notFinal, O::Nothing},      {Button::Result, Item(8), O::Unsupported},
        {Button::ResultList, Item(5), O::Unsupported}, {Button::ResultRank, Item(9), O::Unsupported},
        {Button::ResultRank, Item(6, 0), O::Write},    {Button::Schedule, Item(1, 0), O::Write},
    };
    int i = 0;
    for (const Case &c : cases)
        EXPECT_EQ(ScreenFor(c.button, c.item).outcome, c.outcome) << "case " << i++;
}

// ---- the page's LED panel against the service stand-in ----

namespace {

// Gives text a width by rule, so the layout of the show file does not depend on the fonts
// installed where the tests run.
class FixedMeasurer final : public LedTextMeasurer
{
public:
    QSizeF Measure(const QString &, int size, const QString &text) const override
    {
        double w = 0;
        // ASCII counts half the font size and other characters the full size: at size 16, "第1组" is
        // 16 + 8 + 16 = 40 wide.
        for (QChar c : text)
            w += c.unicode() < 128 ? size / 2.0 : size;
        return QSizeF(w, size);
    }
};

} // namespace

class LedPanelTest : public OnSitePageTest
{
protected:
    void SetUp() override
    {
        OnSitePageTest::SetUp();
        // Installed before a button can write, so that each show file in these tests is laid out
        // with the fixed widths.
        page->LedPanel()->myLED->SetTextMeasurer(std::make_unique<FixedMeasurer>());
        // The base set-up made the work directory the application directory, so the page looks for
        // its templates here. The folder name has to stay spelled this way.
        QDir(work.path()).mkpath(QStringLiteral("templet"));
        QFile templ(work.filePath(QStringLiteral("templet/ShowResultHeat.lbl")));
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
        // Templates are CP936 text with CR LF line ends. The Content line has seven columns, one
        // for each cell of a heat result row.
        templ.write(ToCp936(QStringLiteral("成绩公告模板\r\n<MainTitle>\r\n<MainTitle>\r\n<MainTitle>  运动会\r\n"
                                           "<Title>  项目\r\n<SubTitle>  第1组\r\n<ColumnTitle>\r\n"
                                           "<ColumnTitle>  道次  姓名      单位      成绩      反应    名次  备注\r\n"
                                           "<Content>  XX  XXXXXXXX  XXXXXXXX  XXXXXXXX  XXXXXX  XXXX  XXXX\r\n")));
        // Closing flushes the text to disk before the page reads it.
        templ.close();
        ServeSchedule(Arr({ScheduleRow()}));
        EnterWithSport();
    }

    // The first heat of the 100 m round, opened with the mouse.
    void OpenHeat()
    {
        // Selecting the heat's node is what sets the doc type and brings up the LED panel, so the
        // LED buttons are pressed only after this.
        Click(Node({0, 0, 3, 0}));
        ASSERT_EQ(page->OnSitePage()->CurDocType, 6);
        ASSERT_FALSE(page->LedPanel()->plLED->isHidden());
    }

    QString ShowFile() const
    {
        // The name is asked for each time because a test can switch the output file. If the file
        // cannot be opened, the marker text makes a later comparison fail readably.
        QFile file(page->LedPanel()->myLED->GetLedFileName());
        return file.open(QIODevice::ReadOnly) ? FromCp936(file.readAll()) : QStringLiteral("<none>");
    }
};

TEST_F(LedPanelTest, LiveResultsOfTheHeatOnScreenAreWrittenToTheShowFile)
{
    OpenHeat();
    ServeRows("get_event_startlist", Arr({Obj({{"laneno", "3"},
                                               {"athletenames", "李四"},
                                               {"delegation", "玄武区"},
                                               {"result", "11.02"},
                                               {"reactiontime", "0.151"},
                                               {"heatplace", "1"},
                                               {"remark", ""}}),
                                          Obj({{"laneno", "4"},
                                               {"athletenames", "王五"},
                                               {"delegation", "鼓楼区"},
                                               {"result", "   "},
                                               {"reactiontime", ""},
                                               {"heatplace", ""},
                                               {"remark", "DNS"}})}));
    // Opening the heat may have read the start list already, so the button's single read is
    // counted from here.
    const size_t before = Vrs("get_event_startlist").size();
    PressButton(page->LedPanel()->btnLED_Result);
    const auto reads = Vrs("get_event_startlist");
    ASSERT_EQ(reads.size(), before + 1);
    EXPECT_EQ(FieldOf(reads.back(), "scheduleid"), QStringLiteral("3001"));
    EXPECT_EQ(FieldOf(reads.back(), "heatno"), QStringLiteral("1"));
    // The blank result and reaction time become eight spaces each and the blank place four, while
    // an empty remark gets no pad and leaves the first row ending in a bar.
    EXPECT_EQ(page->LedPanel()->LedLines, QStringList({QStringLiteral("3|李四|玄武区|11.02|0.151|1|"),
                                                       QStringLiteral("4|王五|鼓楼区|        |        |    |DNS")}));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    EXPECT_EQ(page->LedPanel()->myLED->GetLedFileName(), work.filePath(QStringLiteral("ledshow.txt")));
    // Kept to compare with the file after the refused read.
    const QString shown = ShowFile();
    EXPECT_TRUE(shown.contains(QStringLiteral("运动会\r\n"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("【田径】男子甲组100米预赛"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("第1组"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("李四"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("DNS"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("微软雅黑"))) << shown.toStdString();

    // A refused read says why and leaves the screen before the public as it was.
    Refuse("get_event_startlist", -3, "成绩服务暂停");
    PressButton(page->LedPanel()->btnLED_Result);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("成绩服务暂停")});
    // The whole text must match: a failed read may not even clear the screen.
    EXPECT_EQ(ShowFile(), shown);

    // The round's ranking reads every heat; an award list outside the final rounds sends nothing.
    dialogs->messages.clear();
    ServeRows("get_event_resultlist", Arr({}));
    PressButton(page->LedPanel()->btnLED_ResultRank);
    // Heat 1 is open on the page, yet the ranking asks for -1, the whole round.
    EXPECT_EQ(FieldOf(Vrs("get_event_resultlist").back(), "heatno"), QStringLiteral("-1"));
    // The ranking came back empty and this fixture wrote no template for it; the file still has to
    // be written with its title.
    EXPECT_TRUE(ShowFile().contains(QStringLiteral("成绩排序")));
    // Counted over all operations, so that no other request slips through either. The open item is
    // in round 1, which is not a final.
    const size_t sent = Vrs().size();
    PressButton(page->LedPanel()->btnLED_RankList);
    PressButton(page->LedPanel()->btnLED_EventInfo);
    EXPECT_EQ(Vrs().size(), sent);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The opening screen reads the item's match.
    ServeRows("get_matches_list", Arr({Obj({{"matchname", "第一单元"}})}));
    PressButton(page->LedPanel()->btnLED_MatchInfo);
    // This is the matchid of the schedule row, not the match name.
    EXPECT_EQ(FieldOf(Vrs("get_matches_list").back(), "match"), QStringLiteral("1"));
    EXPECT_TRUE(ShowFile().contains(QStringLiteral("第一单元")));
}

// Values from the service holding line breaks, a bar or the screen's markup: the row stays one line
// of the show file with each value in its column, as a row of the same values without them.
TEST_F(LedPanelTest, OddValuesStayInTheirCells)
{
    OpenHeat();
    // Varies only the three text cells, so two files made from it can differ only through them.
    auto lane = [](const char *name, const char *unit, const char *remark) {
        return Arr({Obj({{"laneno", "3"},
                         {"athletenames", name},
                         {"delegation", unit},
                         {"result", "11.02"},
                         {"reactiontime", "0.151"},
                         {"heatplace", "1"},
                         {"remark", remark}})});
    };
    ServeRows("get_event_startlist", lane("李\r\n四", "玄武|区", "<-H>\r\nDQ"));
    PressButton(page->LedPanel()->btnLED_Result);
    EXPECT_EQ(page->LedPanel()->LedLines, QStringList{QStringLiteral("3|李 四|玄武｜区|11.02|0.151|1|<-H> DQ")});
    // Read now, because the next press overwrites the same file.
    const QString odd = ShowFile();
    ServeRows("get_event_startlist", lane("李 四", "玄武｜区", "<-H> DQ"));
    PressButton(page->LedPanel()->btnLED_Result);
    // Equal files show that the odd values also leave the spacing and the markup around them
    // unchanged.
    EXPECT_EQ(odd, ShowFile());
    const QStringList lines = odd.split(QStringLiteral("\r\n"));
    const QStringList rows = lines.filter(QStringLiteral("李 四"));
    ASSERT_EQ(rows.size(), 1) << odd.toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("玄武｜区")) && rows[0].endsWith(QStringLiteral("<-H> DQ")))
        << rows[0].toStdString();
    // No line may start with the tail of a value that was broken in two.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^(四|DQ|<-H>DQ)"))).isEmpty()) << odd.toStdString();

    // A title holding a line break is one line too.
    QStringList none;
    // Writes directly with an empty row list, since only the titles matter here. One title breaks
    // with CR LF and the other with a lone LF; each must become a single space.
    page->LedPanel()->myLED->WriteLedShowFile(QStringLiteral("运动会\r\n第二天"), QString(),
                                              QStringLiteral("100米\n决赛"), QString(), QString(),
                                              QStringLiteral("ShowResultHeat.lbl"), 8, &none);
    const QString titles = ShowFile();
    EXPECT_TRUE(titles.contains(QStringLiteral("运动会 第二天\r\n"))) << titles.toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("100米 决赛\r\n"))) << titles.toStdString();
}

TEST_F(LedPanelTest, ScreenSizeAndOutputFile)
{
    OpenHeat();
    // The starting width is remembered and not assumed, so the check below holds for whatever
    // default the screen has.
    const int width = page->LedPanel()->myLED->ScreenWidth;
    // The field drops the letters and keeps the digits, leaving 640.
    QTest::keyClicks(page->LedPanel()->edtLEDWidth, QStringLiteral("64a0x"));
    EXPECT_EQ(page->LedPanel()->edtLEDWidth->text(), QStringLiteral("640"));
    // The height is still empty, so nothing is applied, not even the width, and the typed width
    // stays in its field.
    PressButton(page->LedPanel()->btnSetLEDSize);
    EXPECT_EQ(page->LedPanel()->myLED->ScreenWidth, width);
    EXPECT_EQ(page->LedPanel()->edtLEDWidth->text(), QStringLiteral("640"));
    // The fifth digit is refused: the field holds four at most.
    QTest::keyClicks(page->LedPanel()->edtLEDHeight, QStringLiteral("32099"));
    EXPECT_EQ(page->LedPanel()->edtLEDHeight->text(), QStringLiteral("3209"));
    // Emptied first, since the full field would take no further digits.
    page->LedPanel()->edtLEDHeight->clear();
    QTest::keyClicks(page->LedPanel()->edtLEDHeight, QStringLiteral("320"));
    // With both values given the size is applied, and both fields are cleared.
    PressButton(page->LedPanel()->btnSetLEDSize);
    EXPECT_EQ(page->LedPanel()->myLED->ScreenWidth, 640);
    EXPECT_EQ(page->LedPanel()->myLED->ScreenHeight, 320);
    EXPECT_TRUE(page->LedPanel()->edtLEDWidth->text().isEmpty());
    EXPECT_TRUE(page->LedPanel()->edtLEDHeight->text().isEmpty());

    // The file label's double click picks the output file.
    const QString target = work.filePath(QStringLiteral("screen2.txt"));
    QFile(target).open(QIODevice::WriteOnly);
    // Queues one answer for the file dialog. The first double click uses it up, so the second
    // finds none and counts as cancelled.
    dialogs->openFiles << target;
    UserDoubleClick(page->LedPanel()->lbLEDFileName);
    ASSERT_EQ(dialogs->openRequests.size(), 1);
    EXPECT_EQ(dialogs->openRequests.at(0).filter, QStringLiteral("TXT文件 (*.txt)"));
    EXPECT_EQ(page->LedPanel()->lbLEDFileName->text(), target);
    EXPECT_EQ(page->LedPanel()->myLED->GetLedFileName(), target);
    // A cancelled dialog changes nothing.
    UserDoubleClick(page->LedPanel()->lbLEDFileName);
    // The earlier choice has to survive; an empty name from the cancelled dialog must not replace
    // it.
    EXPECT_EQ(page->LedPanel()->myLED->GetLedFileName(), target);
}
