// Pasted spreadsheet rows: cleaning, the title line, the row loop; and the log query core.
#include "OperationLogSql.h"
#include "PastedTable.h"

#include <gtest/gtest.h>

using namespace PastedTable;

TEST(PastedTable, RowsAreCleanedAndCut)
{
    const struct
    {
        QString line;
        QStringList cells;
    } cases[] = {
        {"张三 X01 ! 2008/5/1", {"张三", "X01", "~", "2008-5-1"}},
        {"张三\t1980/02/03\t!\t主教练", {"张三", "1980-02-03", "~", "主教练"}},
        // Two tabs without a mark between them collapse: the later cells move left.
        {"张三\t\t男\t教练", {"张三", "男", "教练"}},
        {"  a    b   c  d  ", {"a", "b", "c", "d"}},
        {"a\\b！ c!! d~e", {"a-b~", "c~~", "d~e"}},
    };
    // Blanks and tabs both part cells, and runs of them count once. An exclamation mark of either
    // width becomes ~, which holds the place of an empty cell; slashes and backslashes become
    // dashes. So "a\b！ c!! d~e" gives a-b~, c~~ and d~e.
    for (const auto &c : cases)
        EXPECT_EQ(SplitPastedRow(c.line), c.cells) << c.line.toStdString();
    // With true the carriage return is dropped and its neighbours join; by default it stays inside
    // the cell.
    EXPECT_EQ(SplitPastedRow("a\rb c", true), QStringList({"ab", "c"}));
    EXPECT_EQ(SplitPastedRow("a\rb c"), QStringList({"a\rb", "c"}));
}

TEST(PastedTable, TitleLineReplacesLineZeroOrStartsTheMemo)
{
    EXPECT_EQ(TitleLine({"姓名", "性别"}, "\t"), QStringLiteral("【姓名\t性别】"));
    EXPECT_EQ(TitleLine({}, " "), QStringLiteral("【】"));
    EXPECT_EQ(WithTitleLine({}, "【a】", " "), QStringList({"【a】", " "}));
    EXPECT_EQ(WithTitleLine({"【x】", "row"}, "【a】", " "), QStringList({"【a】", "row"}));
    EXPECT_EQ(CellOf({"a", "b", "c"}, {"1", "2"}, "b"), QStringLiteral("2"));
    EXPECT_EQ(CellOf({"a", "b", "c"}, {"1", "2"}, "c"), QString()); // row shorter than the titles
    EXPECT_EQ(CellOf({"a"}, {"1"}, "z"), QString());
}

TEST(PastedTable, TitleListFollowsTheBoxes)
{
    QStringList titles;
    for (const char *caption : {"运动员姓名", "年龄组别", "参赛小项", "获得成绩"})
        ApplyTitleChange(titles, QString::fromUtf8(caption), true);
    EXPECT_EQ(RebuildTitleLine({}, titles, " ", " "), QStringList({"【运动员姓名 年龄组别 参赛小项 获得成绩】", " "}));
    // Unticking removes the first equal caption only; later ones move down.
    ApplyTitleChange(titles, "获得成绩", true);
    // Ticking twice put the caption in twice, so one unticking leaves one behind. From five
    // entries, this and the age group's removal leave three, and the unknown caption changes
    // nothing.
    ApplyTitleChange(titles, "获得成绩", false);
    ApplyTitleChange(titles, "年龄组别", false);
    ApplyTitleChange(titles, "不在表里", false);
    EXPECT_EQ(titles, QStringList({"运动员姓名", "参赛小项", "获得成绩"}));
    EXPECT_EQ(RebuildTitleLine({"【旧】", "张三 1"}, titles, " ", " "),
              QStringList({"【运动员姓名 参赛小项 获得成绩】", "张三 1"}));
}

TEST(PastedTable, RowLoopSkipsAndStops)
{
    const QStringList lines = {"【a\tb\tc\td】", "1 2 3 4",    "",           "x 【 y z w", "1 2 3",
                               "5 ~ 7 8 9",      "fail 1 2 3", "stop 1 2 3", "never 1 2 3"};
    QList<int> sent, progress;
    QList<QStringList> cells;
    RowLoop loop;
    loop.SendRow = [&](int line, const QString &, const QStringList &row) {
        sent << line;
        cells << row;
        if (row[0] == "fail")
            return RowResult::Failed;
        return row[0] == "stop" ? RowResult::Stop : RowResult::Sent;
    };
    loop.Progress = [&](int value) { progress << value; };
    const RunEnd end = RunPastedRows(lines, loop);
    EXPECT_EQ(sent, QList<int>({1, 5, 6, 7}));
    // The splitter leaves ~ in the cell; the row loop turns it into an empty text before SendRow
    // sees it.
    EXPECT_EQ(cells[1], QStringList({"5", "", "7", "8", "9"}));
    // Progress is the line index plus one, and comes after sent rows: 1 gives 2 and 5 gives 6,
    // while the failed and stopping rows report none.
    EXPECT_EQ(progress, QList<int>({2, 6}));
    EXPECT_TRUE(end.Stopped);
    EXPECT_EQ(end.ShortLines, QList<int>({4}));

    // Without a title line the rows start at line 0.
    sent.clear();
    // The same callbacks are reused and append to the captured lists, hence the clearing of sent.
    EXPECT_FALSE(RunPastedRows({"1 2 3 4", "a b c d"}, loop).Stopped);
    EXPECT_EQ(sent, QList<int>({0, 1}));
}

TEST(OperationLog, QueryCore)
{
    EXPECT_EQ(OperationLog::PreparationSql("O'1"), QStringLiteral("exec dbo.ProcessLog_Format 'O''1' "));
    EXPECT_EQ(OperationLog::RecordHead(),
              QStringLiteral("select a.*, c.Name, c.UserType, case when a.UserID<>a.UserName then "
                             "a.UserID+'('+a.UserName+')' else a.UserID end as FuncUser, c.Unit as fDBDW,c.Sport as "
                             "fCSXM,b.funcname from (tbAthlete_ProcessLog a left outer join Info_Function b on "
                             "a.funcid=b.funcid )  left outer join tbAthlete_ProcessLog_info c on a.ID=c.ID  "));
    EXPECT_TRUE(OperationLog::RecordHead(true).startsWith("select a.*, c.Name, c.UserType,c.IDCard, case"));
    // The piece begins with "and", so it has to follow an existing condition.
    EXPECT_EQ(OperationLog::FunctionExclusion(), QStringLiteral(" and a.funcid<>27"));
}
