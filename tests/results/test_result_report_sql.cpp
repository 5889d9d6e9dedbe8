// The score tables', details', statistics', rank summaries' and export's select texts against
// golden files (byte for byte: blank runs and carriage returns are part of the text), and the
// lists and titles that go with them.
#include "ResultReportSql.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>

using namespace ResultReports;

namespace {

// The quote in OrgID puts escaping under test wherever a select uses that id. The tests take this
// selection as it stands or blank single fields of it.
Selection Game()
{
    Selection s;
    s.GameID = 1001;
    s.GameName = "演示赛";
    s.OrgID = "G'O";
    s.SportID = "SW";
    s.SportName = "游泳";
    s.GameDate = "2026-07-01";
    s.EventID = "E1";
    s.EventTitle = "甲组男子100米";
    return s;
}

// The file is opened without text translation, so carriage returns reach the comparison untouched.
// A file that cannot be opened yields "<missing name>", which fails the comparison and shows which
// file was looked for.
QString Golden(const QString &name)
{
    QFile file(QDir(QStringLiteral(VSC_REPORT_SELECTS)).filePath(name + ".sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                          : QStringLiteral("<missing %1>").arg(name);
}

// Joins the summary select, the detail select and its order clause with newlines, so one golden
// file covers the three parts of a jump table and a change in one of them fails that case.
QString Jump(const JumpTable &t)
{
    return t.Summary.Sql + "\n" + t.DetailSql + "\n" + t.DetailOrder;
}

// The pointer to member lets a caller blank one text field by name; Without(&Selection::GameDate)
// is the same game with no date. GameID is an int and cannot be passed.
Selection Without(QString Selection::*field)
{
    Selection s = Game();
    s.*field = QString();
    return s;
}

} // namespace

TEST(ResultReportSql, SelectsMatchTheirGoldenFiles)
{
    const Selection g = Game();
    // Each entry pairs a golden file's base name with a function that builds its text in the loop
    // below. The functions hold g by reference, which works because they run before g goes out of
    // scope. A new entry needs a golden file of the same name.
    const std::pair<const char *, std::function<QString()>> cases[] = {
        {"medal-kind4", [&] { return Jump(MedalScoreTable(g, "SW", "游泳", 4, "SW")); }},
        {"medal-kind4-blank-sport", [&] { return Jump(MedalScoreTable(g, "  ", "游泳", 4, "SW")); }},
        {"medal-kind8", [&] { return Jump(MedalScoreTable(g, "SW", "游泳", 8, "SW")); }},
        {"medal-kind9", [&] { return Jump(MedalScoreTable(g, "", "", 9, "")); }},
        {"county-kind4", [&] { return CountyScoreTable(g, "SW", "游泳", 4).Sql; }},
        {"county-kind8", [&] { return CountyScoreTable(g, "SW", "游泳", 8).Sql; }},
        {"details-sport-plain", [&] { return ScoreDetails(g, DetailScope::Sport, 1).Sql; }},
        {"details-sport-groups", [&] { return ScoreDetails(g, DetailScope::Sport, 2).Sql; }},
        {"details-date-sport", [&] { return ScoreDetails(g, DetailScope::DateSport, 0).Sql; }},
        {"details-date", [&] { return ScoreDetails(g, DetailScope::Date, 0).Sql; }},
        {"details-event", [&] { return ScoreDetails(g, DetailScope::Event, 2).Sql; }},
        {"docs-statistics-date", [&] { return DocStatistics(g, false).Sql; }},
        {"docs-statistics-sport", [&] { return DocStatistics(Without(&Selection::GameDate), false).Sql; }},
        {"docs-details-date", [&] { return DocStatistics(g, true).Sql; }},
        {"rank-heading", [&] { return RankHeadingSql("G'O", 1001); }},
        {"rank-max-place", [&] { return RankMaxPlaceSql("G'O", 1001, "游泳"); }},
        {"rank-places", [&] { return RankPlacesSql("G'O", 1001, "游泳"); }},
        {"rank-rows-9", [&] { return RankRowsSql("G'O", 1001, "游泳", 9); }},
        {"rank-rows-9-12", [&] { return RankRowsSql("G'O", 1001, "游泳", 0); }},
        {"rank-registration-sport", [&] { return RegistrationSportSql("G'O", 1001, "SW"); }},
        {"rank-registration-sports", [&] { return RegistrationSportsSql("G'O", 1001); }},
        {"export-documents", [&] { return ExportDocsSql("G'O", 1001, "S/W"); }},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each text
    // that differs, with its file name.
    for (const auto &[name, make] : cases)
        EXPECT_EQ(make(), Golden(name)) << name;
}

TEST(ResultReportSql, TeamScoreListsTitlesAndLinks)
{
    const Selection g = Game();
    const JumpTable k4 = MedalScoreTable(g, "SW", "游泳", 4, "SW");
    const JumpTable k8 = MedalScoreTable(g, "SW", "游泳", 8, "SW");
    const JumpTable k9 = MedalScoreTable(g, "SW", "游泳", 9, "SW");
    // Titles join without a separator; an empty sport name leaves the game name and the word.
    EXPECT_EQ(k4.Summary.Title, "演示赛游泳项目团体总分表");
    EXPECT_EQ(MedalScoreTable(g, "SW", "", 4, "SW").Summary.Title, "演示赛项目团体总分表");
    EXPECT_EQ(k8.Summary.Title, "演示赛团体总分表");
    EXPECT_EQ(k9.Summary.Title, "演示赛各代表团获得名次汇总");
    // The county tables follow the same rule as the team tables: kind 4 puts the sport's name in
    // the title, kind 8 leaves it out although the name is passed.
    EXPECT_EQ(CountyScoreTable(g, "SW", "游泳", 4).Title, "演示赛游泳项目县区团体总分表");
    EXPECT_EQ(CountyScoreTable(g, "SW", "游泳", 8).Title, "演示赛县区团体总分表");
    // Lists of one table have equal lengths; the link list stops before the last fields.
    const struct
    {
        // A reference, so k4, k8 and k9 must outlive the array; they are locals of the same test.
        const JumpTable &t;
        int fields, links;
    } kinds[] = {{k4, 14, 12}, {k8, 18, 16}, {k9, 15, 11}};
    for (const auto &k : kinds) {
        // split keeps empty parts, so a stray semicolon counts as well: "a;b;" gives three parts
        // and would fail here.
        EXPECT_EQ(k.t.Summary.Fields.split(';').size(), k.fields);
        EXPECT_EQ(k.t.Summary.Captions.split(';').size(), k.fields);
        EXPECT_EQ(k.t.Summary.Widths.split(';').size(), k.fields);
        EXPECT_EQ(k.t.LinkSpec.split(';').size(), k.links);
        EXPECT_EQ(k.t.DetailFields.split(';').size(), 16);
        EXPECT_EQ(k.t.DetailCaptions.split(';').size(), 16);
        EXPECT_EQ(k.t.DetailWidths.split(';').size(), 16);
        EXPECT_EQ(k.t.DetailTitle, "该单位计分明细");
    }
    // The carriage return breaks the line inside one caption. It is not a separator, so the list
    // still splits at semicolons alone.
    EXPECT_TRUE(k4.Summary.Captions.contains("奖牌\r总数"));
    // Only the whole-game kinds list the game-level awards; kind 4 filters every other part by sport.
    EXPECT_FALSE(k4.DetailSql.contains("type=8"));
    EXPECT_TRUE(k8.DetailSql.contains("type=8") && k9.DetailSql.contains("type=8"));
    // The count is tied to the number of select parts filtered by sport, so adding or dropping
    // such a part means changing the 8. Kind 8 is given the same sport id, and its zero shows that
    // its detail select does not filter by it.
    EXPECT_EQ(k4.DetailSql.count("a.SportID='SW'"), 8);
    EXPECT_EQ(k8.DetailSql.count("a.SportID='SW'"), 0);
}

TEST(ResultReportSql, DetailLayoutsByScopeAndGroupCount)
{
    const Selection g = Game();
    // One group lays out like none. With two, the sport and event scopes gain a column (14 to 15),
    // sort by c.groupID and widen the first column from 40 to 60. The Date scope has 16 columns
    // with a group count of 0.
    const struct
    {
        DetailScope scope;
        int groups, columns;
        const char *order, *title, *subTitle, *firstWidth;
    } cases[] = {
        {DetailScope::Sport, 0, 14, " order by Gender,", "演示赛游泳项目计牌计分明细表", "", "40QKC"},
        {DetailScope::Sport, 1, 14, " order by Gender,", "演示赛游泳项目计牌计分明细表", "", "40QKC"},
        {DetailScope::Sport, 2, 15, " order by c.groupID,", "演示赛游泳项目计牌计分明细表", "", "60QKC"},
        {DetailScope::DateSport, 2, 15, " order by c.groupID,", "演示赛游泳项目计牌计分明细表", "比赛日期：2026-07-01",
         "60QKC"},
        {DetailScope::Date, 0, 16, " order by a.SportID,", "演示赛计牌计分明细表【2026-07-01】", "比赛日期：2026-07-01",
         "60QKC"},
        {DetailScope::Event, 0, 14, " order by Gender,", "演示赛游泳项目计牌计分明细表", "比赛小项：甲组男子100米",
         "40KC"},
        {DetailScope::Event, 2, 15, " order by c.groupID,", "演示赛游泳项目计牌计分明细表", "比赛小项：甲组男子100米",
         "60KC"},
    };
    for (const auto &c : cases) {
        const Table t = ScoreDetails(g, c.scope, c.groups);
        const QString label = QString("scope %1, groups %2").arg(int(c.scope)).arg(c.groups);
        EXPECT_EQ(t.Fields.split(';').size(), c.columns) << label.toStdString();
        EXPECT_EQ(t.Captions.split(';').size(), c.columns) << label.toStdString();
        EXPECT_EQ(t.Widths.split(';').size(), c.columns) << label.toStdString();
        // Checks the last entry of the three lists together, so a column added to one list but not
        // to the others shows up even where the counts happen to agree.
        EXPECT_TRUE(t.Fields.endsWith(";TypeName") && t.Captions.endsWith(";计分\r来源") && t.Widths.endsWith(";60C"));
        EXPECT_TRUE(t.Sql.contains(c.order)) << label.toStdString();
        EXPECT_EQ(t.Title, c.title);
        EXPECT_EQ(t.SubTitle, c.subTitle);
        EXPECT_EQ(t.Widths.section(';', 0, 0), c.firstWidth);
        // Sport-level awards (type 7) only in the sport command.
        EXPECT_EQ(t.Sql.contains("type=7"), c.scope == DetailScope::Sport) << label.toStdString();
    }
}

TEST(ResultReportSql, StatisticsScopeAndSubTitles)
{
    const Table day = DocStatistics(Game(), false);
    EXPECT_EQ(day.Title, "演示赛成绩上传统计表");
    EXPECT_EQ(day.SubTitle, "比赛日期：2026-07-01");
    // With a date the statistics cover the whole day, so the selected sport must not appear as a
    // filter, although Game() has one.
    EXPECT_TRUE(day.Sql.contains(" and a.GameDate='2026-07-01' ") && !day.Sql.contains("a.SportID='SW'"));
    // Without a date the sport becomes the scope, and the subtitle changes from the date to the
    // sport's name followed by 项目. With the name empty too, that word stands alone.
    Selection sport = Without(&Selection::GameDate);
    EXPECT_EQ(DocStatistics(sport, true).Title, "演示赛成绩上传明细表");
    EXPECT_EQ(DocStatistics(sport, true).SubTitle, "游泳项目");
    sport.SportName.clear();
    EXPECT_EQ(DocStatistics(sport, false).SubTitle, "项目");
    EXPECT_EQ(DocStatistics(sport, true).Fields.split(';').size(), 11);
}

TEST(ResultReportSql, RankColumnsCellsAndExportNames)
{
    // The captions follow the list of places they are given, not a count from one: a 0 in the list
    // gets its own column, 第0名.
    EXPECT_EQ(RankCaptions({1, 2, 3, 4, 5, 6, 7, 8}), "组别项目;第1名;第2名;第3名;第4名;第5名;第6名;第7名;第8名");
    EXPECT_EQ(RankCaptions({0, 1}), "组别项目;第0名;第1名");
    // One width for the first column and one per place, so 8 places give nine entries. The flag
    // narrows the first column from 80 to 60.
    EXPECT_EQ(RankWidths(8, false), "80C;60C;60C;60C;60C;60C;60C;60C;60C");
    EXPECT_EQ(RankWidths(9, true).section(';', 0, 0), "60C");
    EXPECT_EQ(RankCell("一中", "12.34", "张三"), "一中\r12.34\r张三");
    // An empty result is left out together with its carriage return, so the cell has two lines and
    // no blank one between them.
    EXPECT_EQ(RankCell("一中", "", "张三"), "一中\r张三");
    // An extension that is present keeps its case; a stored name without one gets .PDF.
    EXPECT_EQ(ExportExtension("abcdef.pdf"), ".pdf");
    EXPECT_EQ(ExportExtension("abcdefghij"), ".PDF");
    EXPECT_EQ(ExportExtension("long_report_name.PDF"), ".PDF");
}
