// The workbook reader's view of the file it read, and failure notes written back into workbooks.
#include "SheetWriter.h"
#include "Workbook.h"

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
