// The sub-record builders: SQL and paths, list rows, titles, the score paste run, bodies,
// deletes, drop routing and the pasted imports.
#include "SubRecordRules.h"
#include "ShellOpen.h"
#include "TextUtil.h"

#include <gtest/gtest.h>

using namespace SubRecords;

namespace {
// Collects the keys in iteration order, so comparing with a QStringList checks field order as well
// as field names. The expected lists are not alphabetical, which means Json has to iterate in the
// order the fields were added; a sorting object type would break these checks.
QStringList Keys(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}
QString Str(const Json &object, const char *key)
{
    return object.contains(key) ? JsonText(object[key]) : QStringLiteral("<none>");
}
} // namespace

TEST(SubRecordScoreLists, SqlAndPathsAsTheServiceExpects)
{
    // The quote in A'1 has to come out doubled inside the literal. The double spaces before "and"
    // and "order" belong to the expected text, since the comparison is exact.
    EXPECT_EQ(CultureListSql("A'1", "X1"),
              "select * from school..Result_Achievement where AthleteID='A''1'  and SchoolID='X1'  order by "
              "CourseYear DESC,Term DESC");
    EXPECT_EQ(CultureListFields({"C1", "C2"}), "AthleteID;CourseYear;Term;SchoolID;C1;C2");
    EXPECT_EQ(GamesCultureListSql("O1", "A1"),
              "select a.*,b.GameName from tbAthlete_Culture_Results a left outer join info_games b on a.OrgID=b.OrgID "
              "and a.GameID=b.GameID  where a.OrgID='O1'  and a.AthleteID='A1'  order by a.EnrollYear DESC,a.GameID "
              "DESC");
    // Without a type the path ends in -1.
    EXPECT_EQ(TestListPath("O1", "X1", "A1", std::nullopt), "O1/X1/A1/-1");
    // The sport is percent-encoded as UTF-8 and its slash becomes %2F, so a name such as 游泳/跳水
    // stays one path segment.
    EXPECT_EQ(TestItemsPath("O1", "5", "X1", "游泳/跳水"), "O1/5/X1/%E6%B8%B8%E6%B3%B3%2F%E8%B7%B3%E6%B0%B4");
    // An empty sport still leaves its slash, so the number of segments stays the same.
    EXPECT_EQ(TestItemsPath("O1", "3", "X1", QString()), "O1/3/X1/");
    EXPECT_EQ(OutlineListPath("O1", "X1", "A1", std::nullopt), "O1/X1/A1/-1");
    // A missing value falls back to 1 here, not to the -1 that OutlineListPath uses.
    EXPECT_EQ(OutlineItemsPath("O1", "X1", "S", std::nullopt), "O1/X1/S/1");
    EXPECT_EQ(OutlineItemsPath("O1", "X1", "S", QString("4")), "O1/X1/S/4");
}

TEST(SubRecordScoreLists, CultureRowSplitsCoursesAndDeleteButtonByType)
{
    // Names and fields pair up by index: C1 is captioned 语文, C4 物理.
    const QStringList names{"语文", "数学", "英语", "物理"};
    const QStringList fields{"C1", "C2", "C3", "C4"};
    Json row = {{"AthleteID", "A1"}, {"CourseYear", "2024"}, {"Term", "上半年"}, {"SchoolID", "X1"},
                {"Type", "0"},       {"C1", "90"},           {"C2", "80"},     {"C3", ""},
                {"C4", "70"}};
    // The first score goes on the headline and the others into the detail line. C3 is empty, so 英语
    // drops out and 物理:70 follows 数学:80 directly.
    ListRow item = CultureListRow(row, names, fields);
    EXPECT_EQ(item.text, "2024年\t 语文:90");
    EXPECT_EQ(item.detail, "上半年\t 数学:80 物理:70");
    EXPECT_EQ(item.button, "删除");
    EXPECT_EQ(Str(item.data, "courseyear"), "2024");
    // The row data carries lower-case copies of the record's key columns, the same names that
    // SubRecordDelete reads for its tag 4 statement.
    EXPECT_EQ(Keys(item.data), (QStringList{"athleteid", "courseyear", "term", "schoolid"}));
    // Type 1 takes the delete button away; the row is otherwise unchanged.
    row["Type"] = "1";
    EXPECT_EQ(CultureListRow(row, names, fields).button, "");
    row.erase("Type"); // missing reads as 0
    EXPECT_EQ(CultureListRow(row, names, fields).button, "删除");
}

TEST(SubRecordScoreLists, GamesCultureRowShortestDecimalsZeroLeftOut)
{
    // Scores arrive as text with varying decimals. 175.50 must show as 175.5 and 90.0 as 90, while
    // a subject holding "0" or "" is left out of the detail.
    Json row = {{"AthleteID", "A1"},        {"EnrollYear", "2024"},       {"GameID", "7"},
                {"GameName", "年度赛"},      {"Score_Total", "175.50"},    {"Score_Chinese", "90.0"},
                {"Score_Maths", "85.5"},    {"Score_English", "0"},       {"Score_Chinese_Makeup", "0"},
                {"Score_Maths_Makeup", ""}, {"Score_English_Makeup", "60"}, {"Evaluation", "良"}};
    ListRow item = GamesCultureListRow(row);
    EXPECT_EQ(item.text, "年度赛\t2024年\t总分:175.5\t良");
    EXPECT_EQ(item.detail, "语文:90\t数学:85.5\t英语补考:60\t");
    // With each subject at zero or empty the detail becomes an empty string, yet the total stays
    // on the headline as 总分:0. Leaving out zeros applies to the subjects and not to the total.
    for (const char *k : {"Score_Total", "Score_Chinese", "Score_Maths", "Score_English_Makeup"})
        row[k] = "0";
    item = GamesCultureListRow(row);
    EXPECT_EQ(item.detail, "");
    EXPECT_EQ(item.text, "年度赛\t2024年\t总分:0\t良");
}

TEST(SubRecordScoreLists, TestAndOutlineRows)
{
    // The empty title makes both builders compose the headline from type, sport and date; the
    // outline row adds the general score and the evaluation.
    Json row = {{"title", ""},  {"typename", "体能"},  {"sport", "游泳"},  {"testdate", "2024-05-01"},
                {"details", "d"}, {"athleteid", "A1"}, {"typeno", "3"},    {"schoolid", "X1"},
                {"generalscore", "88"}, {"evaluation", "优"}};
    EXPECT_EQ(TestListRow(row).text, "体能\t游泳\t2024-05-01");
    EXPECT_EQ(OutlineListRow(row).text, "体能\t游泳\t2024-05-01\t88\t优");
    // These four keys are what the test-result and outline deletes, tags 1 and 2, put into their
    // where clauses.
    EXPECT_EQ(Keys(TestListRow(row).data), (QStringList{"athleteid", "typeno", "schoolid", "testdate"}));
    // A filled title replaces the composed headline completely, so type, sport and date no longer
    // appear.
    row["title"] = "只看标题";
    EXPECT_EQ(TestListRow(row).text, "只看标题");
    EXPECT_EQ(OutlineListRow(row).detail, "d");
}

TEST(SubRecordScoreTitles, TitlesCaptionsAndCells)
{
    EXPECT_EQ(ScoreTitleLine({}), "【姓名】");
    EXPECT_EQ(ScoreTitleLine({"语文", "数学"}), "【姓名\t语文\t数学】");
    EXPECT_EQ(ScoreTitleLine({}, true), "【姓名\t综合评分\t评价】");
    // A list holding just the title line gains a second line of one blank after the replacement.
    EXPECT_EQ(WithScoreTitle({"【姓名】"}, "【姓名\t语文】", true), (QStringList{"【姓名\t语文】", " "}));
    EXPECT_EQ(WithScoreTitle({}, "T", false), (QStringList{"T"}));
    // With true the first line is replaced whatever it holds: "old" is no title and still goes,
    // while "a" stays.
    EXPECT_EQ(WithScoreTitle({"old", "a"}, "T", true), (QStringList{"T", "a"}));
    EXPECT_EQ(GamesCultureCaptions({true, true, true, true, true, true}),
              (QStringList{"语文", "数学", "英语", "语文补考", "数学补考", "英语补考"}));

    // A title without brackets holding 姓名 and two tab-separated captions.
    EXPECT_EQ(ScoreTitleCaptions("姓名\t语文\t数学", false), (QStringList{"语文", "数学"}));
    // The name column is not a caption, so a title with nothing else yields an empty list.
    EXPECT_TRUE(ScoreTitleCaptions("【姓名】", false).isEmpty());
    // The flag decides about slashes inside a caption: true turns 身高/体重 into 身高~^~体重, false leaves
    // it as typed.
    EXPECT_EQ(ScoreTitleCaptions("【姓名\t身高/体重\t跳远】", true), (QStringList{"身高~^~体重", "跳远"}));
    EXPECT_EQ(ScoreTitleCaptions("【姓名\t身高/体重】", false), (QStringList{"身高/体重"}));
    // The empty cell between two tabs collapses; placeholders and slashes are sent as typed.
    EXPECT_EQ(ScoreRowCells("张三|A1\t90\t\t88"), (QStringList{"张三|A1", "90", "88"}));
    // Runs of spaces separate cells just as tabs do, and the full-width mark survives as a cell of
    // its own.
    EXPECT_EQ(ScoreRowCells("李四   ！  1/2"), (QStringList{"李四", "！", "1/2"}));
    // An unfilled date mask counts as empty, as do plain blanks.
    EXPECT_TRUE(IsEmptyDate("____-__-__"));
    EXPECT_TRUE(IsEmptyDate("  "));
    EXPECT_FALSE(IsEmptyDate("2024-05-01"));
}

TEST(SubRecordScoreRun, SendsSkipsAndStops)
{
    struct Sent
    {
        QString id, course, result;
    };
    QList<Sent> sent;
    QList<int> before;
    int afterTitle = 0;
    // Holds the line numbers for which Send reports failure; stopAt below holds those for which
    // AskStop answers Yes.
    QList<int> failing;
    QList<int> stopAt;
    ScoreRun run;
    run.AfterTitle = [&] { ++afterTitle; };
    int current = 0;
    // Send is not told the line number, so it is noted here for the failure lookup. This relies on
    // RunScorePaste calling BeforeLine ahead of Send for the same line.
    run.BeforeLine = [&](int n) { before << (current = n); };
    // Each call is recorded before the result is returned, so a failed line still counts in sent.
    run.Send = [&](const QString &id, const QString &course, const QString &result) {
        sent.push_back({id, course, result});
        return !failing.contains(current);
    };
    // True ends the run, false lets it carry on with the next line.
    run.AskStop = [&](int n, const QString &) { return stopAt.contains(n); };

    // No title: nothing sent, no pass read.
    EXPECT_EQ(RunScorePaste({"张三 90"}, run), ScoreRunEnd::NoTitle);
    EXPECT_EQ(afterTitle, 0);
    // Only the title: nothing sent.
    EXPECT_EQ(RunScorePaste({"【姓名\t语文】"}, run), ScoreRunEnd::Done);
    EXPECT_TRUE(sent.isEmpty());

    // Six lines, counted from 0: the title, a row, a blank line, a second title, a row with a name
    // only, and a row split by spaces. The blank line and the second title are skipped, which
    // leaves three sends.
    const QStringList lines{"【姓名\t语文\t数学】", "张三|A1\t90", " \t", "【姓名\t英语】", "李四", "王五 70 80"};
    EXPECT_EQ(RunScorePaste(lines, run), ScoreRunEnd::Done);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0].id, "张三|A1");
    EXPECT_EQ(sent[0].course, "语文|数学");
    // Two courses but one score typed: the result is not padded with an empty second part.
    EXPECT_EQ(sent[0].result, "90");
    EXPECT_EQ(sent[1].result, ""); // one cell only
    EXPECT_EQ(sent[2].result, "70|80");
    // Skipped lines keep their numbers, so the rows are reported as 1, 4 and 5 and not as 1, 2 and
    // 3.
    EXPECT_EQ(before, (QList<int>{1, 4, 5}));

    // A failure answered Yes stops at once.
    sent.clear();
    failing = {2};
    stopAt = {2};
    // A title without captions is still accepted as a title, so the ten rows below it are sent.
    QStringList ten{"【姓名】"};
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("A%1 1").arg(i);
    EXPECT_EQ(RunScorePaste(ten, run), ScoreRunEnd::Stopped);
    // A1 succeeded and A2 failed; both were recorded, and A3 to A10 were not tried.
    EXPECT_EQ(sent.size(), 2);
    // Answered No: goes on.
    sent.clear();
    stopAt.clear();
    EXPECT_EQ(RunScorePaste(ten, run), ScoreRunEnd::Done);
    EXPECT_EQ(sent.size(), 10);
}

TEST(SubRecordRequests, ScoreBodiesInOrder)
{
    const ScoreLine line{"张三|A1", "语文|数学", "90|88"};
    Json culture = CultureCourseRequest("O1", line, std::nullopt, "2024", "上半年", "FP", "X1");
    EXPECT_EQ(Keys(culture), (QStringList{"functype", "orgid", "athleteid", "resultyear", "term", "course", "result",
                                          "functionpass", "schoolid"}));
    culture = CultureCourseRequest("O1", line, QString("游泳"), "2024", "上半年", "FP", "X1");
    // The optional sport is inserted right after athleteid; without one the key is absent
    // altogether, not empty.
    EXPECT_EQ(Keys(culture)[3], "sportname");

    Json games = GamesCultureRequest("O1", line, std::nullopt, std::nullopt, "7", "FP", "X1");
    EXPECT_EQ(Keys(games), (QStringList{"functype", "orgid", "athleteid", "resultyear", "gameid", "course", "result",
                                        "functionpass", "schoolid"}));
    // A missing year behaves differently from a missing sport: the key stays in the body with an
    // empty value.
    EXPECT_EQ(Str(games, "resultyear"), "");
    games = GamesCultureRequest("O1", line, QString("游泳"), QString("一中"), "7", "FP", "X1");
    EXPECT_EQ(Keys(games).mid(3, 2), (QStringList{"sportname", "unit"}));

    const Json test = TestRequest("1", "O1", line, "游泳", "2024-05-01", "3", "FP", "X1");
    EXPECT_EQ(Keys(test), (QStringList{"functype", "orgid", "athleteid", "sportname", "testdate", "typeno", "course",
                                       "result", "functionpass", "schoolid"}));
    EXPECT_EQ(Str(test, "result"), "90|88");
    EXPECT_EQ(Keys(EntranceScoreRequest("O1", "A1", "88", "FP")),
              (QStringList{"orgid", "athleteid", "idcardno", "functype", "flagvalue", "remark", "functionpass"}));
}

TEST(SubRecordMedical, PathsRightsAndCodePage)
{
    EXPECT_EQ(MedicalSavePath("O1", "S1", "FP", "A1", "2024-05-01", 0), "O1/S1|FP/A1/2024-05-01/0");
    EXPECT_EQ(*MedicalListPath("O1", "X1", "A1"), "O1/X1/A1");
    // The year becomes an encoded condition that reads " and left(trainingdate,4)>='2020' " once
    // decoded, blanks at both ends included.
    EXPECT_EQ(*MedicalListPath("O1", "X1", "A1", QString::number(2021 - 1)),
              "O1/X1/A1/%20and%20left%28trainingdate%2C4%29%3E%3D%272020%27%20");
    // The year ends up inside a condition, so text that is no number yields no path at all.
    EXPECT_FALSE(MedicalListPath("O1", "X1", "A1", QString("20x1")).has_value());
    EXPECT_EQ(Cp936Missing("主诉：头痛"), "");
    // Characters that code page 936 cannot hold are returned, each listed once even when it occurs
    // twice.
    EXPECT_EQ(Cp936Missing("a😀b😀c"), "😀");

    // The rows are chosen in near pairs. 22/99 with access 3 allows all three actions, while
    // access 4 withdraws deleting and editing; the pop-up stays because MayPopMedicalDelete takes
    // no access value.
    struct Case
    {
        int flag, power, access;
        bool remove, pop, edit;
    } cases[] = {
        {30, 1, 4, true, true, true},   {30, 9, 4, true, true, false}, {30, 5, 3, false, false, true},
        {22, 99, 3, true, true, true},  {22, 99, 4, false, true, false}, {22, 9, 3, false, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MayDeleteMedical(c.flag, c.power, c.access), c.remove) << c.flag << "/" << c.power << "/" << c.access;
        EXPECT_EQ(MayPopMedicalDelete(c.flag, c.power), c.pop) << c.flag << "/" << c.power;
        EXPECT_EQ(MayEditMedical(c.flag, c.power, c.access), c.edit) << c.flag << "/" << c.power << "/" << c.access;
    }
}

TEST(SubRecordDeletes, StatementsPathsAndConfirmations)
{
    // One row carries the keys of all tags, and each tag picks its own. The quote in athleteid
    // exercises escaping in every statement, and orgid O1 differs from the O9 passed in: tag 5
    // uses the argument, tags 6 and 9 the row.
    const Json row = {{"athleteid", "A'1"}, {"typeno", "3"},        {"schoolid", "X1"},  {"testdate", "2024-05-01"},
                      {"courseyear", "2024"}, {"term", "上半年"},     {"enrollyear", "2024"}, {"gameid", "7"},
                      {"orgid", "O1"},      {"trainingdate", "2024-01-02"}, {"levelname", "一级"},
                      {"levelevent", "100米/自由泳"}, {"appellation", "父亲"}, {"resumeid", "12"}};
    struct Case
    {
        int tag;
        const char *first;
        const char *sql;
    } cases[] = {
        {1, "继续操作将删除该项测试成绩记录！",
         "delete from School..Result_Test where SchoolID='X1' and AthleteID='A''1'  and TypeNo=3  and "
         "TestDate='2024-05-01' "},
        {2, "继续操作将删除该项测试成绩记录！",
         "delete from School..Result_outline where SchoolID='X1' and AthleteID='A''1'  and TypeNo=3  and "
         "TestDate='2024-05-01' "},
        {4, "继续操作将删除该项成绩记录！",
         "delete from school..Result_Achievement where SchoolID='X1' and CourseYear='2024'  and Term='上半年'  and "
         "athleteid='A''1' "},
        {5, "继续操作将删除该项成绩记录！",
         "delete from tbAthlete_Culture_Results where OrgID='O9' and EnrollYear='2024'  and gameid=7  and "
         "athleteid='A''1' "},
        {6, "继续操作将删除该项医疗档案记录！",
         "delete from tbAthlete_Medical where SchoolID='X1' and AthleteID='A''1'  and OrgID='O1'  and "
         "TrainingDate='2024-01-02' "},
        {8, "继续操作将删除该项家长资料！",
         "delete from School..Info_Family where SchoolID='X1' and AthleteID='A''1'  and Appellation='父亲' "},
        {9, "继续操作将删除该项从从训简历记录 ！",
         "delete from tbAthlete_Resume where OrgID='O1' and AthleteID='A''1'  and resumeid='12' "},
    };
    for (const Case &c : cases) {
        const auto command = SubRecordDelete(c.tag, row, "O9", "S1", "FP", "A1");
        // The assertion leaves the test when there is no command, which keeps the dereferences
        // below valid.
        ASSERT_TRUE(command) << c.tag;
        EXPECT_EQ(command->sql, QString::fromUtf8(c.sql)) << c.tag;
        EXPECT_EQ(command->confirmation,
                  QString::fromUtf8(c.first) + "\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？");
    }
    // Tag 7 deletes through a path and leaves the SQL empty. Level and event are encoded
    // separately, so the slash in 100米/自由泳 does not split the event into two segments.
    const auto level = SubRecordDelete(7, row, "O9", "S1", "FP", "A1");
    ASSERT_TRUE(level);
    EXPECT_TRUE(level->sql.isEmpty());
    EXPECT_EQ(level->getPath, "O9/S1|FP/A1/%E4%B8%80%E7%BA%A7/100%E7%B1%B3%2F%E8%87%AA%E7%94%B1%E6%B3%B3");
    // Number keys that are no numbers, other tags: nothing.
    Json bad = row;
    // TypeNo and gameid stand unquoted in their statements, so text here would alter the condition
    // itself. Such a row must give no command instead of a statement.
    bad["typeno"] = "3 or 1=1";
    bad["gameid"] = "x";
    EXPECT_FALSE(SubRecordDelete(1, bad, "O9", "S1", "FP", "A1"));
    EXPECT_FALSE(SubRecordDelete(5, bad, "O9", "S1", "FP", "A1"));
    // Tag 3 has no delete, even with a row that is complete.
    EXPECT_FALSE(SubRecordDelete(3, row, "O9", "S1", "FP", "A1"));
}

TEST(SubRecordDrops, KindsAndImporterChoice)
{
    // The extension is compared without regard to case; anything other than a spreadsheet or
    // picture extension here, such as csv, gives 0.
    EXPECT_EQ(DropFileKindOf("/a/b.xlsx"), 1);
    EXPECT_EQ(DropFileKindOf("/a/b.XLS"), 1);
    EXPECT_EQ(DropFileKindOf("/a/b.Jpg"), 2);
    EXPECT_EQ(DropFileKindOf("/a/b.png"), 2);
    EXPECT_EQ(DropFileKindOf("/a/b.csv"), 0);
    // Order of precedence matters: 运动员注册名单制证卡号 holds both the roster and the card-number wording,
    // and card numbers win. In the bone-age case the telling words stand in the folder, not in the
    // file name.
    const std::pair<const char *, SheetImporter> cases[] = {
        {"/d/2021制证卡号清单.xlsx", SheetImporter::CardNumbers},
        {"/d/全国注册名单.xls", SheetImporter::NationalRegistration},
        {"/d/骨龄结果/学生名单.xls", SheetImporter::BoneAgeResults},
        {"/d/运动员注册名单制证卡号.xls", SheetImporter::CardNumbers},
        {"/d/运动员注册名单.xls", SheetImporter::AthleteRoster},
        {"/d/成绩.xls", SheetImporter::None},
    };
    for (const auto &[path, importer] : cases)
        EXPECT_EQ(SheetImporterFor(QString::fromUtf8(path)), importer) << path;
    // Both paths end in the same file name; the folder alone makes the first one a training
    // roster.
    EXPECT_TRUE(IsTrainingRoster("/d/集训/名单.xls"));
    EXPECT_FALSE(IsTrainingRoster("/d/名单.xls"));
    // The reason is appended after the full name, extension included. It passes through
    // SafeFileName first because its slash would otherwise read as a folder.
    EXPECT_EQ(RefusedPictureName("/d/p/a.jpg", "照片/太小"), "/d/p/a.jpg." + SafeFileName("照片/太小"));
}

TEST(SubRecordImports, AthleteBodies)
{
    // Cells are matched to these titles by position. The first row below has seven cells for eight
    // titles, so its registration number is missing.
    const QStringList titles{"运动员姓名", "身份证号码", "出生日期", "性别", "注册单位", "选送学校", "就读学校", "注册号"};
    AthleteImportInput in;
    in.orgID = "O1";
    in.athleteType = 11;
    in.unit = QString("一中");
    Json body = AthleteImportRequest(in, titles, {" 张三 ", "", "2008-5-1", "男", "", "甲校", "乙校"});
    EXPECT_EQ(Keys(body),
              (QStringList{"orgid", "sourcemode", "type", "unit", "sport", "unit2", "name", "idcard", "birth", "gender",
                           "adress", "school", "schooltime", "trainingtime", "coach", "schoolenrollid", "schoolgrade",
                           "policestation", "native", "householdno", "familyaddress", "parentname", "parentunit",
                           "parenttele", "fromcounty", "quality", "trainingstart", "trainingend", "remark", "nation",
                           "doubleunit", "agreementunit", "enrollid", "nonlocalflag"}));
    EXPECT_EQ(Str(body, "unit"), "一中");
    // No sport was set, and the field is sent as one blank, not as an empty string.
    EXPECT_EQ(Str(body, "sport"), " ");
    EXPECT_EQ(Str(body, "name"), "张三");
    // For type 11 the school comes from 就读学校. Type 12 below takes it from 选送学校 and sends 就读学校 as
    // schoolreg.
    EXPECT_EQ(Str(body, "school"), "乙校");
    EXPECT_EQ(Str(body, "enrollid"), ""); // short row

    // Type 12 with an ID number, a unit cell and the student kind.
    in.athleteType = 12;
    // Clearing the preset lets the unit cell, 二中, through.
    in.unit.reset();
    in.sport = QString("游泳");
    in.athleteFlagShown = true;
    in.athleteFlag = QString("走训");
    body = AthleteImportRequest(in, titles, {"张三", "320101", "2008-5-1", "男", "二中", "甲校", "乙校", "E1"});
    // With the ID number filled in, birth and gender are left out as keys although the row has
    // both cells.
    EXPECT_FALSE(body.contains("birth"));
    EXPECT_FALSE(body.contains("gender"));
    EXPECT_EQ(Str(body, "unit"), "二中");
    EXPECT_EQ(Str(body, "sport"), "游泳");
    EXPECT_EQ(Str(body, "school"), "甲校");
    EXPECT_EQ(Str(body, "schoolreg"), "乙校");
    EXPECT_EQ(Str(body, "athleteflag"), "走训");
    // The student kind is sent twice, once under its own key and once as quality.
    EXPECT_EQ(Str(body, "quality"), "走训");
    EXPECT_EQ(Keys(body).indexOf("athleteflag") + 1, Keys(body).indexOf("fromcounty"));
    // No unit anywhere: one blank.
    body = AthleteImportRequest(in, titles, {"张三", "320101", "2008-5-1", "男"});
    EXPECT_EQ(Str(body, "unit"), " ");

    // Columns are found by title, and the row stops before the name cell. The end time has no
    // column here but its key is still sent, empty.
    const Json national = NationalNumberRequest("O1", {"身份证号码", "全国注册号", "全国注册时间", "姓名"},
                                                {"3201", "N9", "2024-1-1"}, "FP");
    EXPECT_EQ(Keys(national), (QStringList{"orgid", "athleteid", "idcardno", "functype", "flagvalue", "starttime",
                                           "endtime", "remark", "functionpass"}));
    EXPECT_EQ(Str(national, "flagvalue"), "N9");
    EXPECT_EQ(Str(national, "endtime"), "");
}
