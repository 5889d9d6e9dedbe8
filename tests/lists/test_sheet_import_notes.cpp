// Failure notes written back by card-number runs: an .xlsx saved in place only when that is safe
// (read back by the reader and by openpyxl), an .xls never changed, its notes in a copy.
#include "SheetImportSupport.h"
#include "WorkbookNotes.h"

#include <QProcess>
#include <QSet>

namespace {

const QStringList Header = {"姓名", "单位", "项目", "身份证号", "卡号"};

// The card-number list of the tests: five rows, card numbers stored as numbers.
QList<QStringList> CardRows()
{
    return {Header,
            {"张三", "一中", "游泳", "320102201001011200", "110000000001"},
            {"李四", "二中", "游泳", "320102201001011201", "110000000002"},
            {"王五", "三中", "田径", "320102201001011202", "110000000003"},
            {"赵六", "四中", "田径", "320102201001011203", "110000000004"},
            {"钱七", "五中", "篮球", "320102201001011204", "110000000005"}};
}

SheetOptions CardOptions()
{
    SheetOptions options;
    for (int row = 2; row <= 6; ++row)
        options.numbers.insert({row, 5});
    options.firstSheet = {{"说明"}, {"第二页是名单"}};
    options.sheetName = QStringLiteral("名单");
    return options;
}

QString Python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

// What openpyxl sees differ between two workbooks: the active sheet of the second, each cell
// that differs as "sheet!ref=value", and whether every zip entry but the named part is the same.
QStringList OpenpyxlDifferences(const QString &before, const QString &after, const QString &sheetPart)
{
    static const char *script = R"PY(
import sys, zipfile, openpyxl
a, b, part = sys.argv[1], sys.argv[2], sys.argv[3]
wa, wb = openpyxl.load_workbook(a), openpyxl.load_workbook(b)
out = ["active=" + wb.active.title, "sheets=" + "|".join(wb.sheetnames)]
for name in wb.sheetnames:
    sa, sb = wa[name], wb[name]
    rows = max(sa.max_row, sb.max_row)
    cols = max(sa.max_column, sb.max_column)
    for r in range(1, rows + 1):
        for c in range(1, cols + 1):
            va, vb = sa.cell(r, c).value, sb.cell(r, c).value
            if va != vb:
                out.append("%s!%s=%s" % (name, sb.cell(r, c).coordinate, "" if vb is None else vb))
za, zb = zipfile.ZipFile(a), zipfile.ZipFile(b)
same = za.namelist() == zb.namelist() and all(za.read(n) == zb.read(n) for n in za.namelist() if n != part)
out.append("entries=" + ("same" if same else "changed"))
print("\n".join(out))
)PY";
    QProcess python;
    python.start(Python(), {QStringLiteral("-c"), QString::fromUtf8(script), before, after, sheetPart});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {QStringLiteral("python failed: ") + QString::fromUtf8(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
}

class SheetImportNotes : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        // The card numbers in refused are turned down.
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), [this](const RecordedRequest &request) {
            const QString card = Text(request.decoded.value("cardno", Json()));
            return refused.contains(card) ? StandInReply::Code(-5, QStringLiteral("卡号%1已被使用").arg(card))
                                          : StandInReply::Result({{"Ret", "0"}});
        });
    }

    // A run that goes on past the first failure.
    int Import(const QString &path)
    {
        dialogs->answers = {DialogService::Yes, DialogService::No};
        return dm->ImportCardNumbers(path, dm->OrgID, QString(), &label);
    }

    QSet<QString> refused;
};

} // namespace

TEST_F(SheetImportNotes, AnXlsxTakesItsNotesInPlaceAndReadsBackWhole)
{
    const QString path = Sheet("制证卡号.xlsx", CardRows(), CardOptions());
    const QString original = work.filePath("original.xlsx");
    ASSERT_TRUE(QFile::copy(path, original));
    refused = {"110000000002", "110000000004"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，导入失败2行");

    // The reader: the same active sheet, every cell as it was, the notes two right of the scan's end.
    const auto before = Workbook::Open(original);
    const auto after = Workbook::Open(path);
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->SheetName(), "名单");
    before->ForEachCell([&](int row, int col, const QString &text) { EXPECT_EQ(after->Cells(row, col), text); });
    EXPECT_EQ(after->CellCount(), before->CellCount() + 3);
    EXPECT_EQ(Column(path, 9),
              (QStringList{"导入失败原因", "", "卡号110000000002已被使用", "", "卡号110000000004已被使用", ""}));

    // openpyxl: the second sheet still active, only the note cells differ, every other part intact.
    EXPECT_EQ(OpenpyxlDifferences(original, path, after->SheetPart()),
              (QStringList{"active=名单", "sheets=说明|名单", "名单!I1=导入失败原因",
                           "名单!I3=卡号110000000002已被使用", "名单!I5=卡号110000000004已被使用", "entries=same"}));

    // Once the service takes those rows, a second run clears their notes and adds no column.
    refused.clear();
    dialogs->questions.clear();
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传");
    const auto cleared = Workbook::Open(path);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->LastColumn(), 9);
    EXPECT_EQ(Column(path, 9), (QStringList{"导入失败原因", "", "", "", "", ""}));
    EXPECT_EQ(OpenpyxlDifferences(original, path, after->SheetPart()),
              (QStringList{"active=名单", "sheets=说明|名单", "名单!I1=导入失败原因", "entries=same"}));
}

TEST_F(SheetImportNotes, ARunWithoutFailuresLeavesTheFileAsItWas)
{
    const QString path = Sheet("制证卡号.xlsx", CardRows(), CardOptions());
    const QByteArray bytes = ReadBytes(path);
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传");
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(SheetImportNotes, ANoteNeverReplacesData)
{
    // The scan ends at column 7; column 9 holds a remark in one row, so the notes go right of it.
    QList<QStringList> rows = {{"姓名", "单位", "项目", "身份证号", "卡号", "", ""},
                               {"张三", "一中", "游泳", "320102201001011200", "110000000001"},
                               {"李四", "二中", "游泳", "320102201001011201", "110000000002", "", "", "", "请核对"}};
    const QString path = Sheet("制证卡号.xlsx", rows);
    refused = {"110000000001"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(Column(path, 9), (QStringList{"", "", "请核对"}));
    EXPECT_EQ(Column(path, 10), (QStringList{"导入失败原因", "卡号110000000001已被使用", ""}));
}

TEST_F(SheetImportNotes, AFileChangedDuringTheRunIsKeptAndTheNotesGoToACopy)
{
    const QString path = Sheet("制证卡号.xlsx", CardRows());
    refused = {"110000000003"};
    QByteArray theirs;
    onProgress = [&](int row) {
        if (row == 2) {
            // Someone saves the workbook meanwhile.
            WriteSheetRows(path, {{"姓名", "卡号"}, {"别人", "保存的"}});
            theirs = ReadBytes(path);
        }
    };
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，导入失败1行，失败原因已写入制证卡号-导入结果.xlsx");
    EXPECT_EQ(ReadBytes(path), theirs);
    const QString copy = work.filePath("制证卡号-导入结果.xlsx");
    const auto book = Workbook::Open(copy);
    ASSERT_TRUE(book);
    EXPECT_EQ(book->Cells(3, 1), "李四");
    EXPECT_EQ(book->Cells(4, 5), "110000000003");
    EXPECT_EQ(Column(copy, 9), (QStringList{"导入失败原因", "", "", "卡号110000000003已被使用", "", ""}));
}

TEST_F(SheetImportNotes, NotesThatCannotBeSavedAreReported)
{
    const QString path = Sheet("gone/制证卡号.xlsx", CardRows());
    refused = {"110000000001"};
    onProgress = [&](int) { QDir(work.filePath("gone")).removeRecursively(); };
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，导入失败1行，失败原因未能保存");
}

TEST_F(SheetImportNotes, AnXlsIsNeverChangedAndEachRunWritesItsOwnCopy)
{
    const QString path = work.filePath("制证卡号清单.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VSC_LISTS_FIXTURES "/cardnumbers.xls"), path));
    const QByteArray bytes = ReadBytes(path);
    refused = {"110000000002"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，导入失败1行，失败原因已写入制证卡号清单-导入结果.xlsx");
    EXPECT_EQ(ReadBytes(path), bytes);
    // The unit's "体育局" was cleaned in the request only; the copy holds the cells as read.
    EXPECT_EQ(Text(Bodies("APP_Athlete_Set_Flags")[0]["unit"]), "某市");
    const QString copy = work.filePath("制证卡号清单-导入结果.xlsx");
    const auto original = Workbook::Open(path);
    const auto book = Workbook::Open(copy);
    ASSERT_TRUE(original && book);
    EXPECT_EQ(book->SheetName(), "卡号");
    original->ForEachCell([&](int row, int col, const QString &text) { EXPECT_EQ(book->Cells(row, col), text); });
    // Headers in columns 1 to 4, the scan ends at 6, the notes in 8.
    EXPECT_EQ(Column(copy, 8), (QStringList{"", "导入失败原因", "", "卡号110000000002已被使用", ""}));

    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，导入失败1行，失败原因已写入制证卡号清单-导入结果(2).xlsx");
    EXPECT_TRUE(QFileInfo::exists(work.filePath("制证卡号清单-导入结果(2).xlsx")));
    EXPECT_EQ(ReadBytes(path), bytes);
}
