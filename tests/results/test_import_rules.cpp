// Pasted result tables: line parser, presets, run checks, one golden record per kind, the heat
// assembly and the temporary lists' requests.
#include "PastedImportRules.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace ImportRules;

namespace {

QStringList FixtureLines(int kind)
{
    QFile file(QStringLiteral(PLAN_FIXTURES "/paste_kind%1.txt").arg(kind));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << kind;
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Drops the opening and closing bracket, one character each, and splits the rest at spaces: 【队伍或单位
// 名次】 gives two captions.
QStringList ColumnsOf(const QString &titleLine)
{
    return titleLine.mid(1, titleLine.size() - 2).split(u' ', Qt::SkipEmptyParts);
}

QStringList Keys(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

// Tells a missing key from an empty value, which matters because some fields are sent empty while
// others are left out.
QString Value(const Json &object, const char *key)
{
    return object.contains(key) ? JsonText(object[key]) : QStringLiteral("<none>");
}

// Fills the fields directly, without the parser, so a test can hand over values such as -1 or 四
// unchanged. Fields not named stay empty.
PastedLine Line(std::initializer_list<std::pair<Field, const char *>> fields)
{
    PastedLine line;
    for (const auto &[field, text] : fields)
        line.f[size_t(field)] = QString::fromUtf8(text);
    return line;
}

// Filled by position: organisation, game, sport, schedule item, staff and function pass. Each
// value is different, so a swapped pair would show up in the records.
const ImportTarget Target{QStringLiteral("GO"), QStringLiteral("1001"), QStringLiteral("SW"), 2001,
                          QStringLiteral("S1"), QStringLiteral("FP")};

} // namespace

// Cells are matched to columns by position. The parser also tidies them: a lone exclamation mark,
// half or full width, means an empty cell, a full-width semicolon becomes a plain one, and gender
// is brought to 男子, 女子 or 混合.
TEST(PastedImportRules, LineParser)
{
    const QStringList columns{"队伍或单位", "名次", "比赛成绩", "性别", "参赛运动员"};
    struct Case
    {
        const char *line;
        bool skipped;
        const char *delegation = "", *place = "", *result = "", *gender = "", *athletes = "";
    };
    // Cells may be parted by tabs or by runs of spaces. Slashes of either kind turn into hyphens
    // even under the place column, so 2026/07\01 becomes 2026-07-01. Three cells are enough and
    // two are not; a title line and blank lines are passed over too.
    const Case cases[] = {
        {"第一中学\t1\t58.21\t男\t张明", false, "第一中学", "1", "58.21", "男子", "张明"},
        {"第一中学\t!\t58.21\t女\t张明；李华", false, "第一中学", "", "58.21", "女子", "张明;李华"},
        {"  第一中学  ！  58~21 混", false, "第一中学", "", "58~21", "混合", ""},
        {"第一中学 1 2 男女 a", false, "第一中学", "1", "2", "混合", "a"},
        {"第一中学 1 2 男子 a", false, "第一中学", "1", "2", "男子", "a"},
        {"第一中学 2026/07\\01 x", false, "第一中学", "2026-07-01", "x", "", ""},
        {"第一中学\t1", true, "", "", "", "", ""},
        {"【队伍或单位 名次】 a b", true, "", "", "", "", ""},
        {" \t ", true, "", "", "", "", ""},
        {"", true, "", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const auto line = ParsePastedLine(QString::fromUtf8(c.line), columns);
        // Has to be an ASSERT: if a line were refused against expectation, the reads below would
        // go through an empty optional.
        ASSERT_EQ(!line, c.skipped);
        if (!line)
            continue;
        EXPECT_EQ((*line)[Delegation], QString::fromUtf8(c.delegation));
        EXPECT_EQ((*line)[Place], QString::fromUtf8(c.place));
        EXPECT_EQ((*line)[Result], QString::fromUtf8(c.result));
        EXPECT_EQ((*line)[Gender], QString::fromUtf8(c.gender));
        EXPECT_EQ((*line)[Athletes], QString::fromUtf8(c.athletes));
        // The event is not among the columns, so its field must stay empty whatever the line
        // holds.
        EXPECT_EQ((*line)[Event], QString());
    }
    // cells under a skipped column, and beyond the list, are ignored
    const auto line = ParsePastedLine(QStringLiteral("x 第一中学 1 9 9"), {"不导入列1", "队伍或单位", "名次"});
    // The x falls under the skipped column, the next two cells fill delegation and place, and the
    // two nines have no column left.
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)[Delegation], QStringLiteral("第一中学"));
    EXPECT_EQ((*line)[Place], QStringLiteral("1"));
    EXPECT_EQ(ImportTitleLine({}), QStringLiteral("【】"));
    EXPECT_EQ(ImportTitleLine({"队伍或单位", "名次"}), QStringLiteral("【队伍或单位 名次】"));
}

// Column numbers below FieldCount are real fields, switched on by kind. Those from FieldCount up
// to ColumnCount are the skipped columns.
TEST(PastedImportRules, KindPresets)
{
    // enabled columns per kind, by column number
    const std::pair<int, QList<int>> presets[] = {
        {-1, {}},
        {0, {0, 1, 2, 3, 4}},
        {1, {0, 1, 2, 3, 4, 12, 13, 18, 19}},
        {2, {0, 1, 2, 3, 4, 12, 13}},
        {3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {5, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
        {6, {5, 6, 7, 8, 9, 10, 11}},
        {7, {0, 4, 5, 6, 7, 14, 15, 16}},
        {8, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17}},
        {9, {0, 1, 2, 3, 4, 13, 18, 19, 20}},
    };
    for (const auto &[kind, enabled] : presets) {
        QList<int> got;
        for (int c = 0; c < FieldCount; ++c)
            if (ColumnEnabled(c, kind))
                got << c;
        EXPECT_EQ(got, enabled) << kind;
        // Skipped columns stay available for every kind, even for -1, where no kind is chosen and
        // no real field is enabled.
        for (int c = FieldCount; c < ColumnCount; ++c)
            EXPECT_TRUE(ColumnEnabled(c, kind)) << kind << " " << c;
    }
    EXPECT_EQ(ColumnCaption(13), QStringLiteral("道次或出场序"));
    // Column 26 is the sixth skipped column, so they start at 21, right after the highest field
    // number in the presets, 20.
    EXPECT_EQ(ColumnCaption(26), QStringLiteral("不导入列6"));
}

// Only the first failing check is reported, in the order kind, schedule item, sport, delegation
// column, number of columns, record category. An empty message means the run may start.
TEST(PastedImportRules, ChecksBeforeARunInOrder)
{
    const QStringList three{"队伍或单位", "名次", "比赛成绩"};
    struct Case
    {
        int kind, schedule;
        bool sport;
        QStringList columns;
        const char *message;
    };
    // Several cases break more than one rule to prove the order: the second lacks a schedule item,
    // a sport and columns, yet hears only of the schedule item. Kinds 3, 4 and 8 get past that
    // check with -1, while kinds 0 and 9 do not. Two columns are too few for kind 4.
    const Case cases[] = {
        {-1, -1, false, {}, "请选择成绩类别"},
        {0, -1, false, {}, "请选择合适的日程项"},
        {9, -1, true, three, "请选择合适的日程项"},
        {3, -1, false, three, "请先选择比赛项目!"},
        {1, 5, true, {"名次", "比赛成绩", "组次"}, "导入的资料项必须包含有队伍或单位！"},
        {4, -1, true, {"队伍或单位", "名次"}, "选择的资料项太少！"},
        {8, -1, true, three, "导入的资料项必须包含有破纪录类别！"},
        {8, -1, true, {"队伍或单位", "名次", "破纪录类别"}, ""},
        {2, 5, true, three, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RunRefusal(c.kind, c.schedule, c.sport, c.columns), QString::fromUtf8(c.message)) << c.kind;
}

// Kind 1 is absent because it gathers many lines into one record, which HeatAssembly does. The
// other kinds make one record per line, and this pins their keys, key order, interface and URL.
TEST(PastedImportRules, GoldenRecordPerKind)
{
    struct Case
    {
        int kind;
        QString interfaceName;
        bool url;
        QStringList keys;
    };
    // Kinds 0 and 3 share an interface, as do 2 and 5; the first of each pair carries scheduleid
    // and the second does not. Kind 9 has no URL part and puts staffid into the body instead.
    // Spellings such as recordStatus in kind 4 and schollgrade in kind 7 are part of the keys and
    // must match letter for letter.
    const Case cases[] = {
        {0, "APP_Add_VRS_RankList", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "scheduleid", "eventname", "delegationname", "gamedate",
          "resulttime", "result", "place", "recordstatus", "recordtype", "venue", "athletenames", "athleteids",
          "functionpass"}},
        {2, "APP_Add_VRS_StartList", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "scheduleid", "eventname", "delegationname",
          "deleteflag", "round", "phase", "heatno", "laneno", "lotno", "lotcode", "lotno_against", "lotcode_against",
          "gamedate", "starttime", "venue", "matchcode", "delegationname_against", "athletenames",
          "athletenames_against", "athleteids", "functionpass"}},
        {3, "APP_Add_VRS_RankList", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "eventname", "delegationname", "gamedate", "resulttime",
          "result", "place", "recordstatus", "recordtype", "venue", "athletenames", "athleteids", "functionpass"}},
        {4, "APP_Add_VRS_ResultList", true,
         {"orgid",        "gameid",        "sportid",      "groupname",    "gender",     "eventname",
          "round",        "phase",         "delegationname", "heatno",     "laneno",     "lotno",
          "lotcode",      "lotno_against", "lotcode_against", "result",    "place",      "place_group",
          "recordStatus", "recordtype",    "result1",      "result2",      "winflag",    "place_against",
          "gamedate",     "starttime",     "venue",        "matchcode",    "detailsinfo", "delegationname_against",
          "athletenames", "athletenames_against", "athleteids", "functionpass"}},
        {5, "APP_Add_VRS_StartList", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "eventname", "delegationname", "deleteflag", "round",
          "phase", "heatno", "laneno", "lotno", "lotcode", "lotno_against", "lotcode_against", "gamedate", "starttime",
          "venue", "matchcode", "delegationname_against", "athletenames", "athletenames_against", "athleteids",
          "functionpass"}},
        {6, "APP_Add_VRS_Schedule", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "eventname", "gamedate", "starttime", "round", "phase",
          "venue", "isfinal", "functionpass"}},
        {7, "APP_Add_VRS_AthleteInfo", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "delegationname", "athleteid", "name", "birthyear",
          "height", "weight", "schollgrade", "shirtno", "bibid", "idcardno", "regid", "eventname", "functionpass"}},
        {8, "APP_Add_VRS_RecordList", true,
         {"orgid", "gameid", "sportid", "groupname", "gender", "eventname", "delegationname", "round", "phase",
          "result", "resultold", "recordbreak", "gamedate", "resulttime", "athletenames", "functionpass"}},
        {9, "APP_Add_VRS_ResultList_Order", false,
         {"orgid", "staffid", "gameid", "sportid", "groupname", "gender", "eventname", "round", "phase", "scheduleid",
          "heatno", "orderno", "delegationname", "athletenames", "result", "place", "recordbreak", "titles", "details",
          "gamedate", "resulttime", "venue", "allplaces", "functionpass"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const QStringList lines = FixtureLines(c.kind);
        // A title line and one data row are needed before lines[0] and lines[1] can be read.
        ASSERT_GE(lines.size(), 2);
        const auto line = ParsePastedLine(lines[1], ColumnsOf(lines[0]));
        ASSERT_TRUE(line);
        const Json record = LineRecord(c.kind, *line, Target, 1);
        EXPECT_EQ(KindInterface(c.kind), c.interfaceName);
        EXPECT_EQ(RecordUrl(c.kind, Target), c.url ? QStringLiteral("GO/S1") : QString());
        EXPECT_EQ(Keys(record), c.keys);
        EXPECT_EQ(Value(record, "functionpass"), QStringLiteral("FP"));
        EXPECT_EQ(Value(record, "gameid"), QStringLiteral("1001"));
    }
    // The second argument picks the data row, the first one by default. The 7 handed on is the
    // start order, chosen to differ from the cells so that its use can be seen.
    auto record = [](int kind, int at = 1) {
        const QStringList lines = FixtureLines(kind);
        return LineRecord(kind, *ParsePastedLine(lines[at], ColumnsOf(lines[0])), Target, 7);
    };
    const Json rank = record(0);
    EXPECT_EQ(Value(rank, "scheduleid"), QStringLiteral("2001"));
    EXPECT_EQ(Value(rank, "recordstatus"), QStringLiteral("1"));
    EXPECT_EQ(Value(rank, "athletenames"), QStringLiteral("张明;李华"));
    // The second row has no record type, and its status is 0 where the first row has 1.
    EXPECT_EQ(Value(record(0, 2), "recordstatus"), QStringLiteral("0"));
    EXPECT_EQ(Value(record(0, 2), "recordtype"), QString());
    const Json result = record(4);
    EXPECT_EQ(Value(result, "recordStatus"), QStringLiteral("0"));
    EXPECT_EQ(Value(result, "gamedate"), QStringLiteral("2026-07-01"));
    EXPECT_EQ(Value(result, "gender"), QStringLiteral("女子"));
    EXPECT_EQ(Value(record(5), "gender"), QStringLiteral("混合"));
    EXPECT_EQ(Value(record(6), "isfinal"), QStringLiteral("0"));
    EXPECT_EQ(Value(record(7), "schollgrade"), QString());
    EXPECT_EQ(Value(record(7), "idcardno"), QStringLiteral("320101201001011234"));
    EXPECT_EQ(Value(record(8), "recordbreak"), QStringLiteral("市纪录"));
    const Json order = record(9);
    // The order number is the argument 7, not a cell of the line, whereas the heat number below
    // does come from the line.
    EXPECT_EQ(Value(order, "orderno"), QStringLiteral("7"));
    EXPECT_EQ(Value(order, "heatno"), QStringLiteral("1"));
    EXPECT_EQ(Value(order, "allplaces"), QStringLiteral("1,2,3"));
    EXPECT_EQ(Value(order, "titles"), QStringLiteral("难度~完成"));
    // The second row gives no allplaces, and then the key is left out instead of being sent empty.
    EXPECT_EQ(Value(record(9, 2), "allplaces"), QStringLiteral("<none>"));
}

// Take checks one line against those before it and stores its lane; Record then builds a single
// record from all lanes. Nothing is sent per line.
TEST(PastedImportRules, HeatAssembly)
{
    const QStringList lines = FixtureLines(1);
    const QStringList columns = ColumnsOf(lines[0]);
    HeatAssembly heat;
    for (int r = 1; r < lines.size(); ++r)
        EXPECT_EQ(heat.Take(*ParsePastedLine(lines[r], columns)).kind, Check::Ok) << r;
    const Json record = heat.Record(Target);
    // The lanes stand in rising order between titles and gamedate, each followed by its details.
    EXPECT_EQ(Keys(record), (QStringList{"orgid", "staffid", "gameid", "sportid", "groupname", "gender", "eventname",
                                         "round", "phase", "scheduleid", "heatno", "titles", "lane3", "details3",
                                         "lane5", "details5", "gamedate", "resulttime", "venue", "functionpass"}));
    // A lane packs place, delegation, athletes and result, with a bar after each one, so the value
    // also ends in a bar.
    EXPECT_EQ(Value(record, "lane3"), QStringLiteral("3|第三中学|赵亮|59.10|"));
    EXPECT_EQ(Value(record, "lane5"), QStringLiteral("1|第二中学|王强|57.90|"));
    EXPECT_EQ(Value(record, "heatno"), QStringLiteral("1"));
    EXPECT_EQ(Value(record, "scheduleid"), QStringLiteral("2001"));

    // nothing gathered: no lane keys
    EXPECT_EQ(Keys(HeatAssembly().Record(Target)).filter(QStringLiteral("lane")).size(), 0);

    // Each case is a second line, taken after a good first one with heat 1, lane 0 and title A.
    struct Case
    {
        PastedLine second;
        Check::Kind kind;
        const char *text;
    };
    // A value that is no number gives Ask, so the user may go on. A number out of range, another
    // heat or another title gives Stop. Lanes run from 0 to 99: both ends are accepted, -1 and 100
    // are not. The first five lines also lack title A, yet the heat or lane is what gets reported,
    // so titles are compared last.
    const Case cases[] = {
        {Line({{HeatNo, "2"}, {LaneNo, "4"}}), Check::Stop, "\r添加成绩数据失败！\r\r该操作类别只接受同一组次的成绩！"},
        {Line({{HeatNo, "x"}, {LaneNo, "4"}}), Check::Ask, "\r添加成绩数据失败！\r组次信息必须为数字类别！"},
        {Line({{HeatNo, "1"}, {LaneNo, "四"}}), Check::Ask, "\r添加成绩数据失败！\r道次信息必须为数字类别！"},
        {Line({{HeatNo, "1"}, {LaneNo, "100"}}), Check::Stop, "\r添加成绩数据失败！\r\r道次信息不符合规范要求！"},
        {Line({{HeatNo, "1"}, {LaneNo, "-1"}}), Check::Stop, "\r添加成绩数据失败！\r\r道次信息不符合规范要求！"},
        {Line({{HeatNo, "1"}, {LaneNo, "4"}, {Titles, "B"}}), Check::Stop,
         "\r添加成绩数据失败！\r\r各道次明细标题必须一致！"},
        {Line({{HeatNo, "1"}, {LaneNo, "99"}, {Titles, "A"}, {Details, "d"}}), Check::Ok, ""},
    };
    for (const Case &c : cases) {
        // A fresh assembly per case keeps the heat, titles and lanes of one case out of the next.
        HeatAssembly h;
        ASSERT_EQ(h.Take(Line({{HeatNo, "1"}, {LaneNo, "0"}, {Titles, "A"}, {Place, "1"}})).kind, Check::Ok);
        const Check check = h.Take(c.second);
        EXPECT_EQ(check.kind, c.kind) << c.text;
        EXPECT_EQ(check.text, QString::fromUtf8(c.text));
        if (c.kind == Check::Ok) {
            const Json r = h.Record(Target);
            EXPECT_EQ(Value(r, "details99"), QStringLiteral("d"));
            // The key for lane 0 is present but empty, since that line had no details.
            EXPECT_EQ(Value(r, "details0"), QString());
            // Place 1 and three empty parts, each closed by its bar, leave four bars.
            EXPECT_EQ(Value(r, "lane0"), QStringLiteral("1||||"));
        }
    }

    // TakeOrder reuses the lane column for the start order and hands the number back through its
    // second argument. It stores no lane, but checks the range and the titles as Take does.
    HeatAssembly orders;
    // Starts at a value no valid line can give, so the 12 below must have been written by the
    // call.
    int order = -5;
    EXPECT_EQ(orders.TakeOrder(Line({{LaneNo, "12"}, {Titles, "A"}}), order).kind, Check::Ok);
    EXPECT_EQ(order, 12);
    EXPECT_EQ(orders.TakeOrder(Line({{LaneNo, "100"}}), order).text,
              QStringLiteral("\r添加成绩数据失败！\r\r出场序号信息不符合规范要求！"));
    EXPECT_EQ(orders.TakeOrder(Line({{LaneNo, ""}}), order).kind, Check::Ask);
    // The order 3 is valid, so the refusal comes from title B differing from the A of the first
    // line.
    EXPECT_EQ(orders.TakeOrder(Line({{LaneNo, "3"}, {Titles, "B"}}), order).text,
              QStringLiteral("\r添加成绩数据失败！\r\r各序号明细标题必须一致！"));
}

// Pins the requests for the temporary lists. The rank list is cleared through a path, in which the
// slash inside the pass is escaped but the bar before it is not; the record list is cleared
// through a body.
TEST(PastedImportRules, TemporaryListRequests)
{
    EXPECT_EQ(RankTempClearUrl("GO", "1001", "S1", "F/P", "SW", "2001"), QStringLiteral("GO/1001/S1|F%2FP/SW/2001"));
    EXPECT_EQ(DumpJsonText(RecordTempClearBody("GO", "1001", "SW", "2001", "8", "FP")),
              QStringLiteral("{\"orgid\":\"GO\",\"gameid\":\"1001\",\"sportid\":\"SW\",\"scheduleid\":\"2001\","
                             "\"doctype\":\"8\",\"functionpass\":\"FP\"}"));
    // Differs from the clearing body in one key: the type is sent as fromdoctype, the kind of
    // document to extract from.
    EXPECT_EQ(DumpJsonText(ExtractBody("GO", "1001", "SW", "2001", "15", "FP")),
              QStringLiteral("{\"orgid\":\"GO\",\"gameid\":\"1001\",\"sportid\":\"SW\",\"scheduleid\":\"2001\","
                             "\"fromdoctype\":\"15\",\"functionpass\":\"FP\"}"));
    // An empty ID and -1 both mean that no document is chosen.
    EXPECT_FALSE(DocumentChosen(QString()));
    EXPECT_FALSE(DocumentChosen(QStringLiteral("-1")));
    EXPECT_TRUE(DocumentChosen(QStringLiteral("2001")));
}
