// Failure notes written back by card-number and roster runs: an .xlsx saved in place only when
// that is safe (read back by the reader and by openpyxl), never over a formula or into a merged
// range, keeping its owner, group and mode; a read-only, linked, foreign, open or replaced
// workbook and an .xls never changed, their notes in a copy that reads back whole; no name
// beside it written through or replaced, nothing of ours left; far rows refused or walked fast.
#include "SheetImportNotes.h"
#include "SheetImportSupport.h"
#include "WorkbookNotes.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <tuple>
#include <unistd.h>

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

// How a roster's formulas were saved.
enum class FormulaKind { EmptyResult, NoSavedValue, Shared };

const QString RosterPart = QStringLiteral("xl/worksheets/sheet1.xml");

// The <c> element of a cell in the sheet part's XML, "" when it has none.
QString CellElement(const QByteArray &sheetXml, const QString &ref)
{
    const QRegularExpression cell(QStringLiteral("<c r=\"%1\"[^>]*?(/>|>.*?</c>)").arg(ref));
    return cell.match(QString::fromUtf8(sheetXml)).captured(0);
}

// The cells a calculation chain names.
QStringList ChainCells(const QByteArray &chainXml)
{
    QStringList refs;
    static const QRegularExpression cell(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\""));
    for (auto it = cell.globalMatch(QString::fromUtf8(chainXml)); it.hasNext();)
        refs << it.next().captured(1);
    return refs;
}

// Turns the formulas the writer saved with empty results into the given kind and adds the
// calculation chain a spreadsheet program keeps for them.
bool SaveFormulasAs(const QString &path, FormulaKind kind, const QStringList &refs)
{
    QString xml = QString::fromUtf8(ReadWorkbookPart(path, RosterPart));
    for (qsizetype i = 0; i < refs.size(); ++i) {
        const QRegularExpression saved(QStringLiteral("<c r=\"%1\" t=\"str\"><f>([^<]*)</f><v></v></c>").arg(refs[i]));
        const QString formula = saved.match(xml).captured(1);
        if (formula.isEmpty())
            return false;
        QString cell;
        if (kind == FormulaKind::EmptyResult)
            continue;
        if (kind == FormulaKind::NoSavedValue)
            cell = QStringLiteral("<c r=\"%1\"><f>%2</f></c>").arg(refs[i], formula);
        else if (i == 0)
            cell = QStringLiteral("<c r=\"%1\"><f t=\"shared\" ref=\"%1:%2\" si=\"0\">%3</f></c>")
                       .arg(refs[i], refs.last(), formula);
        else
            cell = QStringLiteral("<c r=\"%1\"><f t=\"shared\" si=\"0\"/></c>").arg(refs[i]);
        xml.replace(saved, cell);
    }
    QString chain = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                   R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    for (const QString &ref : refs)
        chain += QStringLiteral("<c r=\"%1\" i=\"1\"/>").arg(ref);
    chain += QStringLiteral("</calcChain>");
    QByteArray types = ReadWorkbookPart(path, QStringLiteral("[Content_Types].xml"));
    types.replace("</Types>", R"(<Override PartName="/xl/calcChain.xml" ContentType="application/)"
                              R"(vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)");
    QByteArray rels = ReadWorkbookPart(path, QStringLiteral("xl/_rels/workbook.xml.rels"));
    rels.replace("</Relationships>", R"(<Relationship Id="rId99" Type="http://schemas.openxmlformats.org/)"
                                     R"(officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/>)"
                                     R"(</Relationships>)");
    return ReplaceWorkbookParts(path, {{RosterPart, xml.toUtf8()},
                                       {QStringLiteral("xl/calcChain.xml"), chain.toUtf8()},
                                       {QStringLiteral("[Content_Types].xml"), types},
                                       {QStringLiteral("xl/_rels/workbook.xml.rels"), rels}});
}

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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
    EXPECT_EQ(label.text(), "已完成上传，已导入3行，导入失败2行（第3、5行）");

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
    EXPECT_EQ(label.text(), "已完成上传，已导入5行");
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
    EXPECT_EQ(label.text(), "已完成上传，已导入5行");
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
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第4行），失败原因已写入制证卡号-导入结果.xlsx");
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
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第2行），失败原因未能保存");
}

TEST_F(SheetImportNotes, AnXlsIsNeverChangedAndEachRunWritesItsOwnCopy)
{
    const QString path = work.filePath("制证卡号清单.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VSC_LISTS_FIXTURES "/cardnumbers.xls"), path));
    const QByteArray bytes = ReadBytes(path);
    refused = {"110000000002"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，导入失败1行（第4行），失败原因已写入制证卡号清单-导入结果.xlsx");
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
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，导入失败1行（第4行），失败原因已写入制证卡号清单-导入结果(2).xlsx");
    EXPECT_TRUE(QFileInfo::exists(work.filePath("制证卡号清单-导入结果(2).xlsx")));
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(SheetImportNotes, FormulasWhereTheNotesWouldGoStayAndTheNotesMoveRight)
{
    // Seven titles: the scan ends at column 9, so the notes would go to column 11 (K), where every
    // data row holds a formula whose result is empty.
    standIn->On(QStringLiteral("APP_Athlete_Registration"), [](const RecordedRequest &r) {
        return Text(r.decoded.value("name", Json())) == u"查无此人"
                   ? StandInReply::Code(-3, QStringLiteral("身份证号有误"))
                   : StandInReply::Rows(Json::array({{{"athleteid", "A1"}}}));
    });
    QList<QStringList> rows = {{"姓名", "单位", "项目", "身份证号", "性别", "出生日期", "学校"}};
    SheetOptions options;
    QStringList refs;
    for (int row = 2; row <= 6; ++row) {
        rows << QStringList{row == 3 ? "查无此人" : QStringLiteral("运动员%1").arg(row),
                            "一中",
                            "游泳",
                            "",
                            "男",
                            "2010-01-01",
                            "一中"};
        options.formulas.insert({row, 11}, {QStringLiteral(R"(IF(D%1="","","有证"))").arg(row), QString()});
        refs << QStringLiteral("K%1").arg(row);
    }
    const struct
    {
        FormulaKind kind;
        const char *what;
    } cases[] = {{FormulaKind::EmptyResult, "empty results"},
                 {FormulaKind::NoSavedValue, "no saved values"},
                 {FormulaKind::Shared, "one shared formula"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("%1/运动员注册名单.xlsx").arg(int(c.kind)), rows, options);
        ASSERT_TRUE(SaveFormulasAs(path, c.kind, refs));
        const QString original = QFileInfo(path).absoluteDir().filePath(QStringLiteral("original.xlsx"));
        ASSERT_TRUE(QFile::copy(path, original));
        const QByteArray sheetBefore = ReadWorkbookPart(path, RosterPart);

        dialogs->answers = {DialogService::Yes, DialogService::No};
        EXPECT_EQ(dm->ImportAthleteRoster(path, dm->OrgID, QString(), 11, &label), 0);
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行）");

        // Every formula is still in its cell, as the calculation chain names them.
        const QByteArray sheetAfter = ReadWorkbookPart(path, RosterPart);
        for (const QString &ref : ChainCells(ReadWorkbookPart(path, QStringLiteral("xl/calcChain.xml")))) {
            EXPECT_TRUE(CellElement(sheetAfter, ref).contains(QStringLiteral("<f"))) << ref.toStdString();
            EXPECT_EQ(CellElement(sheetAfter, ref), CellElement(sheetBefore, ref));
        }
        EXPECT_EQ(ChainCells(ReadWorkbookPart(path, QStringLiteral("xl/calcChain.xml"))), refs);
        // The notes in the first free column, the workbook readable by the reader and by openpyxl.
        EXPECT_EQ(Column(path, 12), (QStringList{SheetImport::NoteHeader, "", "身份证号有误", "", "", ""}));
        EXPECT_EQ(OpenpyxlDifferences(original, path, RosterPart),
                  (QStringList{"active=Sheet1", "sheets=Sheet1", "Sheet1!L1=导入失败原因", "Sheet1!L3=身份证号有误",
                               "entries=same"}));
    }
}

TEST_F(SheetImportNotes, AReadOnlyOrLinkedWorkbookKeepsItsBytesAndTheNotesGoToACopy)
{
    refused = {"110000000002"};
    // Each case makes the workbook the run imports and says which file holds its bytes.
    const struct
    {
        const char *what;
        std::function<QString(const QString &folder, QString &bytesAt)> make;
    } cases[] = {
        {"read-only",
         [this](const QString &folder, QString &bytesAt) {
             bytesAt = Sheet(folder + QStringLiteral("/制证卡号.xlsx"), CardRows());
             QFile::setPermissions(bytesAt, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return bytesAt;
         }},
        {"symbolic link",
         [this](const QString &folder, QString &bytesAt) {
             bytesAt = Sheet(folder + QStringLiteral("/real/名单.xlsx"), CardRows());
             const QString link = work.filePath(folder + QStringLiteral("/制证卡号.xlsx"));
             EXPECT_TRUE(QFile::link(bytesAt, link));
             return link;
         }},
        {"second hard link",
         [this](const QString &folder, QString &bytesAt) {
             bytesAt = Sheet(folder + QStringLiteral("/制证卡号.xlsx"), CardRows());
             const QString second = work.filePath(folder + QStringLiteral("/备份.xlsx"));
             EXPECT_EQ(::link(QFile::encodeName(bytesAt).constData(), QFile::encodeName(second).constData()), 0);
             return bytesAt;
         }},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString bytesAt;
        const QString path = c.make(QStringLiteral("case%1").arg(++n), bytesAt);
        const QByteArray bytes = ReadBytes(bytesAt);
        const bool link = QFileInfo(path).isSymLink();

        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果.xlsx");
        EXPECT_EQ(ReadBytes(bytesAt), bytes);
        EXPECT_EQ(QFileInfo(path).isSymLink(), link);
        // The copy beside the name the run was given: every cell and the note.
        const QString copy = QFileInfo(path).absoluteDir().filePath(QStringLiteral("制证卡号-导入结果.xlsx"));
        const auto original = Workbook::Open(path);
        const auto notes = Workbook::Open(copy);
        ASSERT_TRUE(original && notes);
        original->ForEachCell([&](int row, int col, const QString &text) { EXPECT_EQ(notes->Cells(row, col), text); });
        EXPECT_EQ(Column(copy, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    }
}

TEST_F(SheetImportNotes, AnXlsWithTextsAnXlsxCannotCarryGetsACopyThatReadsBackWhole)
{
    const QString path = work.filePath("制证卡号清单.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VSC_LISTS_FIXTURES "/escapedtexts.xls"), path));
    refused = {"C2"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，导入失败1行（第3行），失败原因已写入制证卡号清单-导入结果.xlsx");

    const auto original = Workbook::Open(path);
    const auto copy = Workbook::Open(work.filePath("制证卡号清单-导入结果.xlsx"));
    ASSERT_TRUE(original && copy);
    // The fixture's texts as the reader takes them from the .xls.
    EXPECT_EQ(original->Cells(2, 2), QStringLiteral("一中\uFFFE"));
    EXPECT_EQ(original->Cells(3, 2), QStringLiteral("二中\uFFFF"));
    EXPECT_EQ(original->Cells(2, 5), "_x0041_");
    EXPECT_EQ(original->Cells(3, 5), QStringLiteral("甲\u0001乙"));
    EXPECT_EQ(original->Cells(4, 5), "第一行\r第二行");
    EXPECT_EQ(original->Cells(4, 2), "_x0041__x005F_");
    original->ForEachCell(
        [&](int row, int col, const QString &text) { EXPECT_EQ(copy->Cells(row, col), text) << row << "," << col; });
    EXPECT_EQ(copy->CellCount(), original->CellCount() + 2);
    EXPECT_EQ(copy->Cells(1, 9), SheetImport::NoteHeader);
    EXPECT_EQ(copy->Cells(3, 9), "卡号C2已被使用");
}

TEST_F(SheetImportNotes, ACopyThatCannotBeWrittenNamesNoFile)
{
    const QString folder = work.filePath("只读");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/制证卡号清单.xls");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VSC_LISTS_FIXTURES "/escapedtexts.xls"), path));
    const QByteArray bytes = ReadBytes(path);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther));
    refused = {"C2"};
    EXPECT_EQ(Import(path), 0);
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner);
    EXPECT_EQ(label.text(), "已完成上传，已导入2行，导入失败1行（第3行），失败原因未能保存");
    EXPECT_EQ(Entries(folder), QStringList{"制证卡号清单.xls"});
    EXPECT_EQ(ReadBytes(path), bytes);
}

namespace {

// The owner, group and mode bits of a file, and whether it carries the named attribute.
struct FileRights
{
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
    bool operator==(const FileRights &) const = default;
};

FileRights RightsOf(const QString &path)
{
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return {info.st_uid, info.st_gid, mode_t(info.st_mode & 07777)};
}

bool HasAttribute(const QString &path, const char *name)
{
    return ::getxattr(QFile::encodeName(path).constData(), name, nullptr, 0) >= 0;
}

// An access list in the form the system keeps it: the owner, one more account, the owning group,
// the mask and the others, each with its permissions.
QByteArray AccessList(quint32 owner, quint32 account, quint32 accountPerm, quint32 group, quint32 mask, quint32 others)
{
    QByteArray acl;
    auto put = [&acl](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl.append(char(value >> (8 * i)));
    };
    put(2, 4); // version
    const quint32 everyone = 0xFFFFFFFF;
    for (const auto &[tag, perm, id] :
         {std::tuple{0x01u, owner, everyone}, std::tuple{0x02u, accountPerm, account},
          std::tuple{0x04u, group, everyone}, std::tuple{0x10u, mask, everyone}, std::tuple{0x20u, others, everyone}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    return acl;
}

// An access list giving one more account read access.
QByteArray ReadAccessFor(quint32 account)
{
    return AccessList(6, account, 4, 4, 4, 4);
}

bool SetAccessList(const QString &path, const QByteArray &acl)
{
    return ::setxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", acl.constData(),
                      size_t(acl.size()), 0) == 0;
}

constexpr uid_t OtherAccount = 54321;

// Ends the test process when the work under it has not ended in time: a loop that never ends
// fails the test instead of holding it.
class Deadline
{
public:
    explicit Deadline(int seconds)
        : watcher([this, seconds] {
            std::unique_lock lock(mutex);
            if (!ended.wait_for(lock, std::chrono::seconds(seconds), [this] { return done; })) {
                std::fprintf(stderr, "did not end within %d s\n", seconds);
                std::_Exit(1);
            }
        })
    {}
    ~Deadline()
    {
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_one();
        watcher.join();
    }

private:
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watcher;
};

} // namespace

TEST_F(SheetImportNotes, AWorkbookWithAnotherOwnerOrAttributesKeepsItsBytesAndRightsAndTheNotesGoToACopy)
{
    refused = {"110000000002"};
    const struct
    {
        const char *what;
        std::function<bool(const QString &path)> mark; // false: the system here cannot
        const char *attribute;                         // what must still be there
    } cases[] = {
        {"another owner",
         [](const QString &path) {
             return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), OtherAccount, OtherAccount) == 0;
         },
         nullptr},
        {"an access list", [](const QString &path) { return SetAccessList(path, ReadAccessFor(OtherAccount)); },
         "system.posix_acl_access"},
        {"an extended attribute",
         [](const QString &path) {
             return ::setxattr(QFile::encodeName(path).constData(), "user.origin", "教务处", 9, 0) == 0;
         },
         "user.origin"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("rights%1/制证卡号.xlsx").arg(++n), CardRows());
        if (!c.mark(path)) {
            std::printf("left out here: %s\n", c.what);
            continue;
        }
        const QByteArray bytes = ReadBytes(path);
        const FileRights rights = RightsOf(path);

        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果.xlsx");
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_EQ(RightsOf(path), rights);
        EXPECT_TRUE(!c.attribute || HasAttribute(path, c.attribute));
        const QString copy = QFileInfo(path).absoluteDir().filePath(QStringLiteral("制证卡号-导入结果.xlsx"));
        EXPECT_EQ(Column(copy, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    }
}

TEST_F(SheetImportNotes, TheCopyOfAWorkbookWithItsOwnAccessListGrantsNoGroupWhatTheWorkbookDenies)
{
    // A roster shared with one more account through the workbook's own access list: the mode's
    // group bits are then the list's mask, not what the owning group may.
    refused = {"110000000002"};
    const struct
    {
        const char *what;
        quint32 groupEntry;
        mode_t copyMode;
    } cases[] = {
        {"0600 shared read-write with one account", 0, 0600},
        {"0640 shared read-write with one account", 4, 0640},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("acl%1/制证卡号.xlsx").arg(++n), CardRows());
        if (!SetAccessList(path, AccessList(6, OtherAccount, 6, c.groupEntry, 6, 0))) {
            std::printf("left out here: %s\n", c.what);
            continue;
        }
        ASSERT_EQ(RightsOf(path).mode & 070, mode_t(060)) << "the mask shows as the group's bits";
        const QByteArray bytes = ReadBytes(path);

        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果.xlsx");
        EXPECT_EQ(ReadBytes(path), bytes);
        const QString copy = QFileInfo(path).absoluteDir().filePath(QStringLiteral("制证卡号-导入结果.xlsx"));
        EXPECT_EQ(RightsOf(copy).mode, c.copyMode);
        EXPECT_EQ(RightsOf(copy).group, RightsOf(path).group);
        EXPECT_FALSE(HasAttribute(copy, "system.posix_acl_access"));
        EXPECT_EQ(Column(copy, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    }
}

TEST_F(SheetImportNotes, AWorkbookRewrittenInPlaceKeepsItsGroupAndModeBits)
{
    const QString path = Sheet("制证卡号.xlsx", CardRows());
    // A shared folder's roster: group-writable, set-group-ID, of a group not the user's own.
    const gid_t group = ::geteuid() == 0 ? OtherAccount : ::getegid();
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), uid_t(-1), group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 02664), 0);
    const FileRights rights = RightsOf(path);
    refused = {"110000000002"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行）");
    EXPECT_EQ(Column(path, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    EXPECT_EQ(RightsOf(path), rights);
}

TEST_F(SheetImportNotes, NoNameBesideTheWorkbookIsWrittenThroughOrReplaced)
{
    refused = {"110000000002"};
    // The temporary file's name is turned into a link leading out of the folder as soon as the
    // file exists: on the way in place, and on the way to a copy (a lock file sends it there).
    const struct
    {
        const char *what;
        bool locked;
        const char *closing;
    } cases[] = {
        {"in place", false, "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果(2).xlsx"},
        {"to a copy", true, "已完成上传，已导入4行，导入失败1行（第3行），失败原因未能保存"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("names%1/制证卡号.xlsx").arg(++n), CardRows());
        const QString folder = QFileInfo(path).absolutePath();
        const QByteArray bytes = ReadBytes(path);
        if (c.locked)
            WriteBytes(folder + QStringLiteral("/.~lock.制证卡号.xlsx#"), "lock");
        // A link that leads nowhere already has the copy's name.
        const QString copyTarget = work.filePath(QStringLiteral("outside%1-copy.xlsx").arg(n));
        ASSERT_TRUE(QFile::link(copyTarget, folder + QStringLiteral("/制证卡号-导入结果.xlsx")));
        const QString temporaryTarget = work.filePath(QStringLiteral("outside%1-temporary.xlsx").arg(n));
        QString swapped;
        WorkbookNotes::SetTemporaryFileHook([&](const QString &temporary) {
            if (swapped.isEmpty()) {
                swapped = temporary;
                QFile::remove(temporary);
                QFile::link(temporaryTarget, temporary);
            }
            return true;
        });
        EXPECT_EQ(Import(path), 0);
        WorkbookNotes::SetTemporaryFileHook(nullptr);

        EXPECT_EQ(label.text(), c.closing);
        EXPECT_EQ(ReadBytes(path), bytes);
        EXPECT_FALSE(QFileInfo::exists(temporaryTarget));
        EXPECT_FALSE(QFileInfo::exists(copyTarget));
        EXPECT_EQ(QFileInfo(swapped).symLinkTarget(), temporaryTarget) << "the link put there stays";
        EXPECT_EQ(QFileInfo(folder + QStringLiteral("/制证卡号-导入结果.xlsx")).symLinkTarget(), copyTarget);
        if (!c.locked) {
            EXPECT_EQ(Column(folder + QStringLiteral("/制证卡号-导入结果(2).xlsx"), 9),
                      (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
        }
        // Nothing else of ours is left beside the workbook.
        QStringList expected = {"制证卡号-导入结果.xlsx", "制证卡号.xlsx", QFileInfo(swapped).fileName()};
        if (c.locked)
            expected << ".~lock.制证卡号.xlsx#";
        else
            expected << "制证卡号-导入结果(2).xlsx";
        expected.sort();
        QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.sort();
        EXPECT_EQ(entries, expected);
    }
}

TEST_F(SheetImportNotes, AWorkbookOpenInAnotherProgramOrReplacedIsNotRewritten)
{
    refused = {"110000000002"};
    const struct
    {
        const char *what;
        std::function<void(const QString &path)> meanwhile;
    } cases[] = {
        {"a LibreOffice lock file",
         [](const QString &path) {
             WriteBytes(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".~lock.制证卡号.xlsx#")), "lock");
         }},
        {"an Office lock file",
         [](const QString &path) {
             WriteBytes(QFileInfo(path).absoluteDir().filePath(QStringLiteral("~$制证卡号.xlsx")), "lock");
         }},
        {"another file of the same size and time in its place",
         [](const QString &path) {
             struct stat before = {};
             ::stat(QFile::encodeName(path).constData(), &before);
             const QString other = path + QStringLiteral(".new");
             QFile::copy(path, other);
             const timespec times[2] = {before.st_atim, before.st_mtim};
             ::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0);
             ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData());
         }},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("open%1/制证卡号.xlsx").arg(++n), CardRows());
        onProgress = [&](int row) {
            if (row == 2)
                c.meanwhile(path);
        };
        EXPECT_EQ(Import(path), 0);
        onProgress = nullptr;
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果.xlsx");
        EXPECT_EQ(Column(path, 9), QStringList(6, QString()));
        const QString copy = QFileInfo(path).absoluteDir().filePath(QStringLiteral("制证卡号-导入结果.xlsx"));
        EXPECT_EQ(Column(copy, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    }
}

TEST_F(SheetImportNotes, ANoteNeverLandsInAMergedRange)
{
    // The notes would go to column 9 (I); I2:J3 is merged, so they go to K, and the merge stays.
    const QString path = Sheet("制证卡号.xlsx", CardRows());
    QByteArray sheet = ReadWorkbookPart(path, RosterPart);
    sheet.replace("</sheetData>", R"(</sheetData><mergeCells count="1"><mergeCell ref="I2:J3"/></mergeCells>)");
    ASSERT_TRUE(ReplaceWorkbookParts(path, {{RosterPart, sheet}}));
    refused = {"110000000002"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行）");
    EXPECT_EQ(Column(path, 9), QStringList(6, QString()));
    EXPECT_EQ(Column(path, 11), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    EXPECT_TRUE(ReadWorkbookPart(path, RosterPart).contains(R"(<mergeCell ref="I2:J3"/>)"));
}

TEST_F(SheetImportNotes, AFooterMergedAcrossTheWholeRowLeavesTheNotesBesideTheData)
{
    // A footer below the data merged from A to the sheet's last column, as merging a chosen row does.
    QList<QStringList> rows = CardRows();
    rows.append(QStringList());
    rows.append(QStringList{"制表人：王老师"});
    const QString path = Sheet("制证卡号.xlsx", rows);
    QByteArray sheet = ReadWorkbookPart(path, RosterPart);
    sheet.replace("</sheetData>", R"(</sheetData><mergeCells count="1"><mergeCell ref="A8:XFD8"/></mergeCells>)");
    ASSERT_TRUE(ReplaceWorkbookParts(path, {{RosterPart, sheet}}));
    refused = {"110000000002"};
    EXPECT_EQ(Import(path), 0);
    EXPECT_TRUE(label.text().startsWith("已完成上传，已导入4行，导入失败1行（第3行）")) << label.text().toStdString();
    EXPECT_FALSE(label.text().contains("失败原因")) << label.text().toStdString();
    EXPECT_EQ(Column(path, 9).mid(0, 6),
              (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    EXPECT_TRUE(ReadWorkbookPart(path, RosterPart).contains(R"(<mergeCell ref="A8:XFD8"/>)"));
}

TEST_F(SheetImportNotes, MergesThatLeaveTheWorkbookNoColumnSendTheNotesToTheCopy)
{
    // A title row merged from its fourth or third column to the sheet's last, and the noted row
    // merged across the whole row: every column the workbook has lies under a merge or holds data.
    const char *merges[] = {"D1:XFD1", "C1:XFD1", "A3:XFD3"};
    refused = {"110000000002"};
    int n = 0;
    for (const char *merge : merges) {
        SCOPED_TRACE(merge);
        const QString path = Sheet(QStringLiteral("merged%1/制证卡号.xlsx").arg(++n), CardRows());
        QByteArray sheet = ReadWorkbookPart(path, RosterPart);
        sheet.replace("</sheetData>", "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"" + QByteArray(merge) +
                                          "\"/></mergeCells>");
        ASSERT_TRUE(ReplaceWorkbookParts(path, {{RosterPart, sheet}}));
        const QByteArray bytes = ReadBytes(path);

        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因已写入制证卡号-导入结果.xlsx");
        EXPECT_EQ(ReadBytes(path), bytes);
        const QString copy = QFileInfo(path).absoluteDir().filePath(QStringLiteral("制证卡号-导入结果.xlsx"));
        EXPECT_EQ(Column(copy, 9), (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
    }
}

TEST_F(SheetImportNotes, AFileWrittenInAFolderWithADefaultAccessListCarriesNoAccessListOfItsOwn)
{
    // The folder hands every new file read access for another account; the roster has none.
    refused = {"110000000002"};
    const struct
    {
        const char *what;
        bool locked; // a lock file beside it sends the notes to the copy
        const char *written;
    } cases[] = {{"in place", false, "制证卡号.xlsx"}, {"to a copy", true, "制证卡号-导入结果.xlsx"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("shared%1/制证卡号.xlsx").arg(++n), CardRows());
        const QString folder = QFileInfo(path).absolutePath();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        if (c.locked)
            WriteBytes(folder + QStringLiteral("/.~lock.制证卡号.xlsx#"), "lock");
        const QByteArray acl = ReadAccessFor(OtherAccount);
        if (::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", acl.constData(),
                       size_t(acl.size()), 0) != 0) {
            std::printf("left out here: a folder with a default access list\n");
            return;
        }
        const FileRights rights = RightsOf(path);

        EXPECT_EQ(Import(path), 0);
        const QString written = folder + u'/' + QString::fromUtf8(c.written);
        EXPECT_EQ(Column(written, 9),
                  (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", "", "", ""}));
        EXPECT_FALSE(HasAttribute(written, "system.posix_acl_access"));
        EXPECT_EQ(RightsOf(written).mode, rights.mode);
        EXPECT_EQ(RightsOf(path), rights);
        EXPECT_FALSE(HasAttribute(path, "system.posix_acl_access"));
    }
}

TEST_F(SheetImportNotes, AFailedWriteAndARunKilledEarlierLeaveNothingOfOurs)
{
    // Temporary files of runs killed before this one, of this workbook and of another.
    const QString folder = work.filePath(QStringLiteral("left"));
    const QString path = Sheet("left/制证卡号.xlsx", CardRows());
    const QByteArray bytes = ReadBytes(path);
    const QStringList ours = {".~制证卡号.AbCdEf.xlsx", ".~制证卡号-导入结果.Qw3rTy.xlsx"};
    const QStringList kept = {".~其他.AbCdEf.xlsx", ".~制证卡号.notes.xlsx", ".~制证卡号.Fresh1.xlsx"};
    for (const QString &name : ours + kept)
        WriteBytes(QDir(folder).filePath(name), "PK");
    const timespec anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const QString &name : ours + kept.mid(0, 2))
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(QDir(folder).filePath(name)).constData(), anHourAgo, 0), 0);

    // Every write fails once its temporary file exists.
    refused = {"110000000002"};
    WorkbookNotes::SetTemporaryFileHook([](const QString &) { return false; });
    EXPECT_EQ(Import(path), 0);
    WorkbookNotes::SetTemporaryFileHook(nullptr);
    EXPECT_EQ(label.text(), "已完成上传，已导入4行，导入失败1行（第3行），失败原因未能保存");
    EXPECT_EQ(ReadBytes(path), bytes);
    QStringList expected = kept + QStringList{"制证卡号.xlsx"};
    expected.sort();
    EXPECT_EQ(Entries(folder), expected);
}

TEST_F(SheetImportNotes, AFarRowNeitherHangsNorHoldsAnImport)
{
    refused = {"110000000002"};
    const struct
    {
        const char *what;
        const char *rows; // after the card rows
        int result;
        const char *closing;
    } cases[] = {
        {"a cell in row 2147483647",
         R"(<row r="2147483647"><c r="A2147483647" t="inlineStr"><is><t>远</t></is></c></row>)", -1, ""},
        {"a cell in row 10^9 that a formula's range reaches",
         R"(<row r="8"><c r="K8"><f t="shared" ref="K8:K1000000000" si="0">1</f><v>1</v></c></row>)"
         R"(<row r="1000000000"><c r="A1000000000" t="inlineStr"><is><t>远</t></is></c></row>)",
         -1, ""},
        {"a cell in the last row that a formula's range reaches",
         R"(<row r="8"><c r="K8"><f t="shared" ref="K8:K1048576" si="0">1</f><v>1</v></c></row>)"
         R"(<row r="1048576"><c r="A1048576" t="inlineStr"><is><t>远</t></is></c></row>)",
         0, "已完成上传，已导入4行，导入失败1行（第3行），第7行为空，其后的数据未导入"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Sheet(QStringLiteral("far%1/制证卡号.xlsx").arg(++n), CardRows());
        QByteArray sheet = ReadWorkbookPart(path, RosterPart);
        sheet.replace("</sheetData>", QByteArray(c.rows) + "</sheetData>");
        ASSERT_TRUE(ReplaceWorkbookParts(path, {{RosterPart, sheet}}));
        label.clear();
        dialogs->messages.clear();
        {
            const Deadline deadline(20);
            EXPECT_EQ(Import(path), c.result);
        }
        EXPECT_EQ(label.text(), c.closing);
        if (c.result < 0) {
            EXPECT_EQ(dialogs->messages, QStringList{"打开Excel文件出错!"});
        } else {
            EXPECT_EQ(Column(path, 9).mid(0, 4),
                      (QStringList{SheetImport::NoteHeader, "", "卡号110000000002已被使用", ""}));
        }
    }
}

// 100,000 failed rows, each with a merge of its own beside the data: the note column is chosen and
// the notes spliced into the sheet about as fast as without the merges, each merge looked up once,
// not once per row (the choice alone took 13 to 26 s on the window's thread). Timed against the same
// sheet without merges, on the same machine at the same moment.
TEST(SheetImportNotesSpeed, ManyFailedRowsEachWithAMergeAreNotedAsFastAsWithoutMerges)
{
    constexpr int rows = 100000;
    struct Times
    {
        qint64 choosing = 0;
        qint64 splicing = 0;
    };
    const auto note = [](bool merged) {
        Workbook book;
        QString data;
        QString merges;
        for (int col = 1; col <= 5; ++col)
            book.SetCell(1, col, Header[col - 1]);
        for (int row = 2; row <= rows + 1; ++row) {
            book.SetCell(row, 1, QStringLiteral("张三"));
            data += QStringLiteral(R"(<row r="%1"><c r="A%1" t="inlineStr"><is><t>张三</t></is></c></row>)").arg(row);
            if (merged) {
                book.SetMergedRange(row, 6, row, 7);
                merges += QStringLiteral(R"(<mergeCell ref="F%1:G%1"/>)").arg(row);
            }
        }
        const QByteArray sheet =
            (QStringLiteral("<worksheet><sheetData>") + data + QStringLiteral("</sheetData><mergeCells>") + merges +
             QStringLiteral("</mergeCells></worksheet>"))
                .toUtf8();
        SheetImport::FailureNotes notes(book, 1, 7);
        for (int row = 2; row <= rows + 1; ++row)
            notes.Fail(row, QStringLiteral("卡号已被使用"));

        Times times;
        QElapsedTimer timer;
        timer.start();
        const QList<WorkbookCellEdit> edits = notes.Edits();
        times.choosing = timer.restart();
        QByteArray written;
        EXPECT_TRUE(WorkbookNotes::SpliceCells(sheet, edits, written));
        times.splicing = timer.elapsed();
        EXPECT_EQ(edits.size(), rows + 1);
        EXPECT_EQ(edits.isEmpty() ? 0 : edits.first().col, 9);
        return times;
    };
    const Times plain = note(false);
    const Times merged = note(true);
    EXPECT_LT(merged.choosing, 3 * plain.choosing + 1000)
        << "ms to choose the column, without merges " << plain.choosing;
    EXPECT_LT(merged.splicing, 2 * plain.splicing + 1000)
        << "ms to splice the notes, without merges " << plain.splicing;
}
