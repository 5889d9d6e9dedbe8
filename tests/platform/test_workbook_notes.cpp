// The workbook reader's view of the file it read, and failure notes written back into workbooks:
// never over a cell that holds something, cut at a cell's limit, and a copy that reads back.
#include "SheetWriter.h"
#include "Workbook.h"
#include "WorkbookNotes.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

class WorkbookNotesTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

} // namespace

TEST_F(WorkbookNotesTest, TheReaderNamesTheActiveSheetsPartAndListsItsCells)
{
    const QString path = Path(QStringLiteral("two.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "卡号"}, {"张三", "123456789012"}},
                               {.numbers = {{2, 2}}, .formulas = {}, .firstSheet = {{"说明"}}, .sheetName = "名单"}));
    const auto book = Workbook::Open(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->SheetName(), QStringLiteral("名单"));
    EXPECT_EQ(book->SheetPart(), QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(book->Cells(2, 2), QStringLiteral("123456789012"));
    std::map<std::pair<int, int>, QString> cells;
    book->ForEachCell([&](int row, int col, const QString &text) { cells[{row, col}] = text; });
    EXPECT_EQ(cells, (std::map<std::pair<int, int>, QString>{
                         {{1, 1}, "姓名"}, {{1, 2}, "卡号"}, {{2, 1}, "张三"}, {{2, 2}, "123456789012"}}));
    EXPECT_EQ(book->CellCount(), 4);
}

TEST_F(WorkbookNotesTest, NotesAreSplicedIntoTheSheetAsInlineStrings)
{
    // A prefixed sheet: a row to extend, a row to add, a row that closes itself, one past the end.
    const QByteArray sheet =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<x:dimension ref="A1:B3"/><x:sheetData>)"
        R"(<x:row r="1" spans="1:2"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>5</x:v></x:c></x:row>)"
        R"(<x:row r="3" spans="1:2" />)"
        R"(</x:sheetData></x:worksheet>)";
    QByteArray out;
    ASSERT_TRUE(WorkbookNotes::SpliceCells(
        sheet, {{1, 4, "导入失败原因"}, {2, 4, "a<b&\r"}, {3, 4, "x"}, {5, 4, " y "}, {6, 4, ""}}, out));
    EXPECT_EQ(QString::fromUtf8(out),
              QString::fromUtf8(
                  R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                  R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
                  R"(<x:dimension ref="A1:D5"/><x:sheetData>)"
                  R"(<x:row r="1" spans="1:4"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>5</x:v></x:c>)"
                  R"(<x:c r="D1" t="inlineStr"><x:is><x:t>导入失败原因</x:t></x:is></x:c></x:row>)"
                  R"(<x:row r="2"><x:c r="D2" t="inlineStr"><x:is><x:t xml:space="preserve">a&lt;b&amp;&#13;</x:t>)"
                  R"(</x:is></x:c></x:row>)"
                  R"(<x:row r="3" spans="1:4" ><x:c r="D3" t="inlineStr"><x:is><x:t>x</x:t></x:is></x:c></x:row>)"
                  R"(<x:row r="5"><x:c r="D5" t="inlineStr"><x:is><x:t xml:space="preserve"> y </x:t></x:is></x:c>)"
                  R"(</x:row></x:sheetData></x:worksheet>)"));

    // A note replaced keeps its cell's style; an emptied one keeps only the style; others stay.
    const QByteArray row = R"(<worksheet><sheetData><row r="2"><c r="A2" s="3" t="s"><v>1</v></c>)"
                           R"(<c r="D2" s="7" t="inlineStr"><is><t>旧</t></is></c><c r="E2"><v>1</v></c></row>)"
                           R"(</sheetData></worksheet>)";
    ASSERT_TRUE(WorkbookNotes::SpliceCells(row, {{2, 3, "_x0041_\x01"}, {2, 4, "", true}}, out));
    EXPECT_EQ(QString::fromUtf8(out),
              QString::fromUtf8(R"(<worksheet><sheetData><row r="2"><c r="A2" s="3" t="s"><v>1</v></c>)"
                                R"(<c r="C2" t="inlineStr"><is><t>_x005F_x0041__x0001_</t></is></c>)"
                                R"(<c r="D2" s="7"/><c r="E2"><v>1</v></c></row></sheetData></worksheet>)"));

    // Rows or cells that do not name themselves are not written against.
    EXPECT_FALSE(WorkbookNotes::SpliceCells(
        R"(<worksheet><sheetData><row><c><v>1</v></c></row></sheetData></worksheet>)", {{1, 2, "x"}}, out));
    EXPECT_FALSE(WorkbookNotes::SpliceCells(
        R"(<worksheet><sheetData><row r="1"><c><v>1</v></c></row></sheetData></worksheet>)", {{1, 2, "x"}}, out));
    EXPECT_FALSE(WorkbookNotes::SpliceCells("<worksheet><sheetData>\xff</sheetData></worksheet>", {{1, 2, "x"}}, out));
}

TEST_F(WorkbookNotesTest, TheCopyTakesTheNextFreeName)
{
    const QString path = Path(QStringLiteral("名单.xls"));
    EXPECT_EQ(WorkbookNotes::CopyPath(path, 1), Path(QStringLiteral("名单-导入结果.xlsx")));
    EXPECT_EQ(WorkbookNotes::CopyPath(path, 3), Path(QStringLiteral("名单-导入结果(3).xlsx")));
    Workbook book;
    book.SetSheetName(QStringLiteral("Sheet[1]"));
    book.SetCell(1, 1, QStringLiteral("姓名"));
    QString copy;
    ASSERT_TRUE(WorkbookNotes::SaveCopy(path, book, {{1, 3, "导入失败原因"}}, &copy));
    EXPECT_EQ(copy, WorkbookNotes::CopyPath(path, 1));
    ASSERT_TRUE(WorkbookNotes::SaveCopy(path, book, {}, &copy));
    EXPECT_EQ(copy, WorkbookNotes::CopyPath(path, 2));
    const auto read = Workbook::Open(WorkbookNotes::CopyPath(path, 1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->SheetName(), "Sheet1"); // a name a workbook cannot hold
    EXPECT_EQ(read->Cells(1, 3), "导入失败原因");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

namespace {

// A sheet whose cells hold formulas and values with empty texts: A2 a formula with an empty
// result, B2 one without a saved value, C2 an empty value, D2 a style alone, E2:E4 a shared
// formula (E4 has no cell), G5:H6 an array formula (only G5 has a cell), J2 an earlier note;
// L3:M4 merged.
const QByteArray HeldSheet =
    R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
    R"(<row r="1"><c r="A1" t="inlineStr"><is><t>姓名</t></is></c></row>)"
    R"(<row r="2"><c r="A2" t="str"><f>""</f><v></v></c><c r="B2"><f>1+1</f></c><c r="C2" s="1"><v></v></c>)"
    R"(<c r="D2" s="1"/><c r="E2"><f t="shared" ref="E2:E4" si="0">A2&amp;""</f></c>)"
    R"(<c r="J2" t="inlineStr"><is><t>旧</t></is></c></row>)"
    R"(<row r="3"><c r="E3"><f t="shared" si="0"/></c></row>)"
    R"(<row r="5"><c r="G5"><f t="array" ref="G5:H6">A1:B2</f><v>1</v></c></row>)"
    R"(</sheetData><mergeCells count="1"><mergeCell ref="L3:M4"/></mergeCells></worksheet>)";

} // namespace

TEST_F(WorkbookNotesTest, TheReaderTellsWhichCellsHoldSomethingAsWritten)
{
    const QString path = Path(QStringLiteral("held.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, {{"x"}}));
    ASSERT_TRUE(ReplaceWorkbookParts(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), HeldSheet}}));
    const auto book = Workbook::Open(path);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->CellCount(), 3); // 姓名, 旧 and G5's 1
    const struct
    {
        int row, col;
        bool holds;
    } cells[] = {{2, 1, true}, {2, 2, true}, {2, 3, true},  {2, 4, false}, {3, 5, true},  {4, 5, true},
                 {6, 8, true}, {5, 8, true}, {2, 10, true}, {3, 1, false}, {7, 5, false}, {2, 6, false}};
    for (const auto &c : cells)
        EXPECT_EQ(book->Holds(c.row, c.col), c.holds) << c.row << "," << c.col;
    for (int col = 1; col <= 11; ++col)
        EXPECT_EQ(book->HasFormulaIn(col), col == 1 || col == 2 || col == 5 || col == 7 || col == 8) << col;
    EXPECT_EQ(book->LastRow(), 6);
    EXPECT_EQ(book->LastColumn(), 10);
    // Rows with cells of their own, in order; the merge over its own cells only.
    EXPECT_EQ(book->NextRow(0), 1);
    EXPECT_EQ(book->NextRow(3), 5);
    EXPECT_EQ(book->NextRow(5), 0);
    EXPECT_EQ(book->MergedRangeEnd(4, 12), 13);
    EXPECT_EQ(book->MergedRangeEnd(3, 13), 13);
    EXPECT_EQ(book->MergedRangeEnd(5, 12), 0);
    EXPECT_EQ(book->MergedRangeEnd(2, 12), 0);
    EXPECT_EQ(book->MergedRangeEnd(3, 11), 0);
}

TEST_F(WorkbookNotesTest, ARowOrRangeBeyondASheetsLimitsMakesTheFileNoWorkbook)
{
    const struct
    {
        const char *what;
        const char *rows;  // added to the sheet's rows
        const char *merge; // a merged range, "" for none
        bool opens;
    } cases[] = {
        {"the last row", R"(<row r="1048576"><c r="A1048576"><v>1</v></c></row>)", "", true},
        {"a formula's range to the last row",
         R"(<row r="3"><c r="K3"><f t="shared" ref="K3:K1048576" si="0">1</f><v>1</v></c></row>)", "", true},
        {"a merge to the last column", "", "A3:XFD3", true},
        {"a cell in row 2147483647", R"(<row r="2147483647"><c r="A2147483647"><v>1</v></c></row>)", "", false},
        {"a cell one row too far", R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)", "", false},
        {"a row numbered 10^9 whose cell names no row", R"(<row r="1000000000"><c><v>1</v></c></row>)", "", false},
        {"a formula's range to row 10^9",
         R"(<row r="3"><c r="K3"><f t="shared" ref="K3:K1000000000" si="0">1</f><v>1</v></c></row>)", "", false},
        {"a merge to row 10^9", "", "A3:B1000000000", false},
        {"a cell one column too far", R"(<row r="3"><c r="XFD3"><v>1</v></c><c><v>2</v></c></row>)", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(QStringLiteral("far.xlsx"));
        ASSERT_TRUE(WriteSheetRows(path, {{"姓名"}, {"张三"}}));
        QByteArray sheet = ReadWorkbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
        QByteArray end = QByteArray(c.rows) + "</sheetData>";
        if (*c.merge)
            end += QByteArray(R"(<mergeCells count="1"><mergeCell ref=")") + c.merge + R"("/></mergeCells>)";
        sheet.replace("</sheetData>", end);
        ASSERT_TRUE(ReplaceWorkbookParts(path, {{QStringLiteral("xl/worksheets/sheet1.xml"), sheet}}));
        Workbook::Status status = Workbook::Status::Ok;
        const auto book = Workbook::Open(path, &status);
        EXPECT_EQ(book != nullptr, c.opens);
        if (book) {
            EXPECT_LE(book->LastRow(), Workbook::RowLimit);
        } else {
            EXPECT_EQ(status, Workbook::Status::NotOpened);
        }
    }
}

TEST_F(WorkbookNotesTest, ANoteIsNeverSplicedOverWhatACellHolds)
{
    const struct
    {
        WorkbookCellEdit edit;
        bool written;
    } cases[] = {
        {{2, 1, "x"}, false},                             // a formula with an empty result
        {{2, 2, "x"}, false},                             // a formula without a saved value
        {{2, 2, "x", true}, false},                       // a formula even when told it is a note
        {{2, 3, "x"}, false},                             // an empty value
        {{4, 5, "x"}, false},                             // the shared formula's range, no cell of its own
        {{3, 5, ""}, false},                              // emptying a cell of that range
        {{6, 8, "x"}, false},                             // the array formula's range
        {{2, 10, "新"}, false},                           // an earlier note, not said to be replaced
        {{2, 10, "新", true}, true}, {{2, 4, "x"}, true}, // a style alone
        {{7, 1, "x"}, true},
    };
    for (const auto &c : cases) {
        QByteArray out;
        EXPECT_EQ(WorkbookNotes::SpliceCells(HeldSheet, {c.edit}, out), c.written)
            << c.edit.row << "," << c.edit.col << " " << c.edit.text.toStdString();
    }
    // A merged range, its first cell too; the cell below it is free.
    QByteArray out;
    EXPECT_FALSE(WorkbookNotes::SpliceCells(HeldSheet, {{3, 12, "x"}}, out));
    EXPECT_FALSE(WorkbookNotes::SpliceCells(HeldSheet, {{4, 13, "x"}}, out));
    EXPECT_TRUE(WorkbookNotes::SpliceCells(HeldSheet, {{5, 12, "x"}}, out));
}

TEST_F(WorkbookNotesTest, NotesAreCutAtACellsLimitOnBothRoads)
{
    const QString limit(WorkbookNotes::CellTextLimit, u'长');
    // A character of two halves is never cut in two.
    const QString pairAtTheEnd = QString(WorkbookNotes::CellTextLimit - 1, u'a') + QStringLiteral("😀b");
    const struct
    {
        QString note;
        QString kept;
    } cases[] = {{limit + QStringLiteral("多余"), limit},
                 {pairAtTheEnd, pairAtTheEnd.left(WorkbookNotes::CellTextLimit - 1)},
                 {limit, limit}};
    int n = 0;
    for (const auto &c : cases) {
        const QString path = Path(QStringLiteral("long%1.xlsx").arg(++n));
        ASSERT_TRUE(WriteSheetRows(path, {{"姓名"}, {"张三"}}));
        const auto book = Workbook::Open(path);
        ASSERT_TRUE(book);
        ASSERT_TRUE(WorkbookNotes::SaveInPlace(path, *book, WorkbookStamp::Of(path), {{2, 3, c.note}}));
        const auto inPlace = Workbook::Open(path);
        ASSERT_TRUE(inPlace);
        EXPECT_EQ(inPlace->Cells(2, 3), c.kept) << n;
        QString copy;
        ASSERT_TRUE(WorkbookNotes::SaveCopy(path, *book, {{2, 3, c.note}}, &copy));
        const auto copied = Workbook::Open(copy);
        ASSERT_TRUE(copied);
        EXPECT_EQ(copied->Cells(2, 3), c.kept) << n;
    }
}

TEST_F(WorkbookNotesTest, TheCopyReadsBackEveryTextItHolds)
{
    Workbook book;
    book.SetSheetName(QStringLiteral("名单"));
    const QStringList texts = {QStringLiteral("一\uFFFE"),
                               QStringLiteral("\uFFFF"),
                               "_x0041_",
                               "_x005F_",
                               "_X004a_x",
                               QStringLiteral("甲\u0001乙\u001F"),
                               "第一行\r第二行\n第三行\t",
                               QString(QChar(0xD800)) + u'x',
                               "a&b<c>\"'",
                               QStringLiteral("😀")};
    for (int i = 0; i < texts.size(); ++i)
        book.SetCell(i + 1, 1, texts[i]);
    // Escapes take seven characters for one: a cell of control characters is cut to fit.
    const QString controls(WorkbookNotes::CellTextLimit, QChar(0x1));
    book.SetCell(1, 2, controls);
    QString copyPath;
    ASSERT_TRUE(WorkbookNotes::SaveCopy(Path(QStringLiteral("名单.xls")), book, {{1, 3, "_x0041_\uFFFE"}}, &copyPath));
    const auto copy = Workbook::Open(copyPath);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->SheetName(), QStringLiteral("名单"));
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(copy->Cells(i + 1, 1), texts[i]) << i;
    EXPECT_EQ(copy->Cells(1, 3), QStringLiteral("_x0041_\uFFFE"));
    EXPECT_EQ(copy->Cells(1, 2), controls.left(WorkbookNotes::CellTextLimit / 7));

    // A sheet name a workbook cannot carry.
    book.SetSheetName(QStringLiteral("名\uFFFE单"));
    ASSERT_TRUE(WorkbookNotes::SaveCopy(Path(QStringLiteral("名单.xls")), book, {}, &copyPath));
    const auto renamed = Workbook::Open(copyPath);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->SheetName(), "Sheet1");
    EXPECT_EQ(renamed->Cells(1, 1), texts[0]);
}
