// The workbook reader's view of the file it read, and failure notes written back into workbooks.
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
                               {.numbers = {{2, 2}}, .firstSheet = {{"说明"}}, .sheetName = "名单"}));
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
    ASSERT_TRUE(WorkbookNotes::SpliceCells(row, {{2, 3, "_x0041_\x01"}, {2, 4, ""}}, out));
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
