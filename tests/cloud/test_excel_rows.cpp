// Workbook rows found by their titles: real .xlsx files written with libxlsxwriter and
// the committed .xls fixture.
#include "TimeScale.h"
#include "Interface_Function.h"
#include "Workbook.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// One cell to write: 1-based row and column, and a value whose type decides the cell kind.
struct Cell
{
    int row;
    int col;
    QVariant value;
};

// One worksheet to write. When no sheet is marked active, the library leaves the first one active.
struct SheetSpec
{
    QString name;
    std::vector<Cell> cells;
    bool active = false;
};

// Writes an .xlsx; inlineStrings writes strings in the cells instead of the shared table.
bool WriteXlsx(const QString &path, const std::vector<SheetSpec> &sheets, bool inlineStrings = false)
{
    lxw_workbook_options options = {};
    // In constant-memory mode the library writes each row out as it goes and so puts strings into
    // the cells, which is how the second string form is produced.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!book)
        return false;
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format *stampFormat = workbook_add_format(book);
    format_set_num_format(stampFormat, "yyyy\"年\"m\"月\"d\"日\" hh:mm:ss");
    lxw_format *timeFormat = workbook_add_format(book);
    format_set_num_format(timeFormat, "[h]:mm:ss");
    lxw_format *numberFormat = workbook_add_format(book);
    format_set_num_format(numberFormat, "0.00");
    for (const SheetSpec &spec : sheets) {
        lxw_worksheet *sheet = workbook_add_worksheet(book, spec.name.toUtf8().constData());
        if (spec.active)
            worksheet_activate(sheet);
        // Sorted in a copy, as the sheet specification is const. The sort is stable, so of two
        // entries for one cell the later one is still written last.
        std::vector<Cell> cells = spec.cells;
        // Constant-memory mode needs the rows in order.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell &a, const Cell &b) { return std::tie(a.row, a.col) < std::tie(b.row, b.col); });
        for (const Cell &cell : cells) {
            // The tests count rows and columns from 1, as the reader does, while the library
            // counts from 0.
            const lxw_row_t r = lxw_row_t(cell.row - 1);
            const lxw_col_t c = lxw_col_t(cell.col - 1);
            switch (cell.value.typeId()) {
            case QMetaType::QString:
                worksheet_write_string(sheet, r, c, cell.value.toString().toUtf8().constData(), nullptr);
                break;
            case QMetaType::Bool:
                worksheet_write_boolean(sheet, r, c, cell.value.toBool(), nullptr);
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // A plain date turns into midnight of that day, so dates and stamps share this
                // path and differ only in the number format chosen below.
                const QDateTime stamp = cell.value.toDateTime();
                lxw_datetime when = {stamp.date().year(), stamp.date().month(),  stamp.date().day(),
                                     stamp.time().hour(), stamp.time().minute(), double(stamp.time().second())};
                const bool dateOnly = cell.value.typeId() == QMetaType::QDate;
                worksheet_write_datetime(sheet, r, c, &when, dateOnly ? dateFormat : stampFormat);
                break;
            }
            case QMetaType::QTime: {
                const QTime time = cell.value.toTime();
                // A time of day is stored as a fraction of a day: 07:05:00 is 25500000 ms, and
                // divided by 86400000 that gives about 0.2951. Only the format tells the reader
                // that it is a time.
                worksheet_write_number(sheet, r, c, time.msecsSinceStartOfDay() / 86400000.0, timeFormat);
                break;
            }
            // Entry 0 is the formula text and entry 1 its result. The library does not calculate,
            // so the result has to be supplied, and its type decides whether it is stored as a
            // string or as a number.
            case QMetaType::QVariantList: { // a formula and its cached result
                const QVariantList formula = cell.value.toList();
                const QByteArray text = formula[0].toString().toUtf8();
                if (formula[1].typeId() == QMetaType::QString)
                    worksheet_write_formula_str(sheet, r, c, text.constData(), nullptr,
                                                formula[1].toString().toUtf8().constData());
                else
                    worksheet_write_formula_num(sheet, r, c, text.constData(), nullptr, formula[1].toDouble());
                break;
            }
            // The float type serves only as a mark for "write with the 0.00 format". A double or
            // an int takes the default branch and gets no format.
            case QMetaType::Float: // a number shown with a number format
                worksheet_write_number(sheet, r, c, cell.value.toDouble(), numberFormat);
                break;
            default:
                worksheet_write_number(sheet, r, c, cell.value.toDouble(), nullptr);
                break;
            }
        }
    }
    // Closing is what assembles and saves the file, so write errors appear only here. It also
    // frees the workbook with its sheets and formats.
    return workbook_close(book) == LXW_NO_ERROR;
}

QString FixturePath(const char *name)
{
    return QStringLiteral(VSC_CLOUD_FIXTURES "/") + QString::fromUtf8(name);
}

// Gives "null" when the client holds no rows at all, which keeps that state apart from an empty
// array.
std::string RowsText(TInterfaceFunc &client)
{
    return client.Rows ? DumpJson(*client.Rows) : std::string("null");
}

// A client whose hooks count their calls and whose progress hook records the rows.
struct CountingClient
{
    TInterfaceFunc client;
    int before = 0;
    int after = 0;
    std::vector<int> progress;

    CountingClient()
    {
        client.SetBeforeCall([this](TInterfaceFunc *) { ++before; });
        client.SetAfterCall([this](TInterfaceFunc *) { ++after; });
        client.SetProgress([this](int row) { progress.push_back(row); });
        // Values that a load does not set by itself. Finding them unchanged afterwards proves that
        // the load left the code and message alone.
        client.LastCode = 7;
        client.LastMessage = QStringLiteral("before");
    }
};

class ExcelRows : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QString Write(const char *name, const std::vector<Cell> &cells, bool inlineStrings = false)
    {
        const QString path = Path(name);
        // A function that returns a value cannot use the ASSERT macros, so a failed write is
        // recorded here and the test goes on to fail at its load.
        EXPECT_TRUE(WriteXlsx(path, {{QStringLiteral("Sheet1"), cells, false}}, inlineStrings));
        return path;
    }
    QTemporaryDir dir;
};

// Titles and fields are parallel lists split at ";", so entry n of one belongs to entry n of the
// other. Within a title entry "|" separates synonyms. After a field name "=" asks for an exact
// title and "*" makes the column required. 比赛号 has no "=" and so also finds the title 比赛号码.
const QString Titles = QStringLiteral("姓名|name;单位|队伍|代表队|team;名次|排名|rank|place;比赛号;出生日期;成绩");
const QString Fields = QStringLiteral("name=*;delegationname=*;place=;bibid;birthday;result");

// Titles in row 3, columns 2-6, after two empty rows; data in rows 4-5, row 6 empty, row 7 filled.
std::vector<Cell> ResultSheet()
{
    // The rows differ on purpose: row 4 has no bib number and row 5 no birthday, so a blank
    // optional cell must leave its key out. The blanks around the first name must be trimmed, and
    // 2.0 and the formatted 13 must come out as "2" and "13".
    return {
        {3, 2, QStringLiteral("姓名")},
        {3, 3, QStringLiteral("代表队")},
        {3, 4, QStringLiteral("名次")},
        {3, 5, QStringLiteral("比赛号码")},
        {3, 6, QStringLiteral("出生日期")},
        {3, 7, QStringLiteral("成绩")},
        {4, 2, QStringLiteral(" 张三 ")},
        {4, 3, QStringLiteral("一队")},
        {4, 4, 1},
        {4, 6, QDate(2010, 5, 6)},
        {4, 7, 12.5},
        {5, 2, QStringLiteral("李四")},
        {5, 3, QStringLiteral("二队")},
        {5, 4, 2.0},
        {5, 5, QStringLiteral("A-7")},
        {5, 7, QVariant::fromValue(float(13))},
        {7, 2, QStringLiteral("王五")},
        {7, 3, QStringLiteral("三队")},
    };
}

} // namespace

TEST_F(ExcelRows, ReadsMappedRowsUntilTheFirstEmptyRow)
{
    // Both ways of storing strings must give the same rows.
    for (bool inlineStrings : {false, true}) {
        const QString path = Write(inlineStrings ? "inline.xlsx" : "shared.xlsx", ResultSheet(), inlineStrings);
        CountingClient counted;
        TInterfaceFunc &client = counted.client;
        ASSERT_EQ(client.LoadExcelRows(path, Titles, Fields), 0) << client.LastMessage.toStdString();
        EXPECT_EQ(
            RowsText(client),
            R"([{"rowno":"4","name":"张三","delegationname":"一队","place":"1","birthday":"2010-05-06","result":"12.5"},)"
            R"({"rowno":"5","name":"李四","delegationname":"二队","place":"2","bibid":"A-7","result":"13"}])");
        // The load also puts the client on its first record, as after a query: RecNo() is 1, Eof()
        // is false and FieldByName() reads row 4 of the sheet. The rowno field holds the sheet's
        // row number, not the index in the result.
        EXPECT_EQ(client.RowSource, 9);
        EXPECT_EQ(client.RecordCount(), 2);
        EXPECT_EQ(client.RecNo(), 1);
        EXPECT_FALSE(client.Eof());
        EXPECT_TRUE(client.QueryDone);
        EXPECT_EQ(client.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("张三"));
        // Success leaves the last call's code and message alone.
        EXPECT_EQ(client.LastCode, 7);
        EXPECT_EQ(client.LastMessage, QStringLiteral("before"));
        EXPECT_EQ(counted.before, 1);
        EXPECT_EQ(counted.after, 1);
        // Progress gets the sheet's row number for each row taken. The empty row 6 that ends the
        // data is not reported.
        EXPECT_EQ(counted.progress, (std::vector<int>{4, 5}));
    }
}

// Exact matching ignores case but not a trailing blank. Contained matching accepts extra text
// around the synonym but does respect case. So "Name" matches "name" only in exact mode, and 运动员姓名
// matches 姓名 only in contained mode.
TEST_F(ExcelRows, ExactAndContainedTitles)
{
    struct Case
    {
        const char *title;
        const char *synonym;
        bool exact;
        bool found;
    };
    const Case cases[] = {
        {"姓名 ", "姓名", true, false}, {"姓名 ", "姓名", false, true},      {"Name", "name", false, false},
        {"Name", "name", true, true},   {"运动员姓名", "姓名", false, true}, {"运动员姓名", "姓名", true, false},
    };
    for (const Case &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const QString path = Write(
            "titles.xlsx",
            {{1, 1, title}, {1, 2, QStringLiteral("x")}, {2, 1, QStringLiteral("v")}, {2, 2, QStringLiteral("w")}});
        TInterfaceFunc client;
        // Builds "f=*;other" or "f*;other". The column is required in both forms, so a title that
        // does not match shows up as -993 and not as a row without the field.
        const QString fields =
            QStringLiteral("f") + (c.exact ? QStringLiteral("=*") : QStringLiteral("*")) + QStringLiteral(";other");
        const int code = client.LoadExcelRows(path, QString::fromUtf8(c.synonym) + QStringLiteral(";x"), fields);
        EXPECT_EQ(code, c.found ? 0 : -993) << c.title << " / " << c.synonym << " exact " << c.exact;
        if (c.found)
            EXPECT_EQ(client.RowFieldText(0, QStringLiteral("f")), QStringLiteral("v"));
        else
            EXPECT_EQ(client.LastMessage, QStringLiteral("缺少必要的信息列！") + QString::fromUtf8(c.synonym));
    }
}

// The lists here are split by the full-width semicolon, which must work like the ASCII one. The
// missing title entry is quoted in the message with all its synonyms. The check comes before the
// old rows are replaced, so they survive.
TEST_F(ExcelRows, MissingRequiredColumnKeepsThePreviousRows)
{
    const QString path = Write("missing.xlsx", {{1, 1, QStringLiteral("姓名")}, {2, 1, QStringLiteral("张三")}});
    CountingClient counted;
    TInterfaceFunc &client = counted.client;
    client.InstallRows(Json::parse(R"([{"a":"1"}])"), 0);
    EXPECT_EQ(client.LoadExcelRows(path, QStringLiteral("姓名；单位|队伍|代表队|team"), QStringLiteral("name；team=*")),
              -993);
    EXPECT_EQ(client.LastCode, -993);
    EXPECT_EQ(client.LastMessage, QStringLiteral("缺少必要的信息列！单位|队伍|代表队|team"));
    EXPECT_EQ(RowsText(client), R"([{"a":"1"}])");
    // AfterCall runs for a load that fails as well, so whatever BeforeCall began can be ended
    // there.
    EXPECT_EQ(counted.after, 1);
}

TEST_F(ExcelRows, BlankRequiredCell)
{
    // Row 3 has a value but no name: the whole file is refused.
    const QString refused = Write("refused.xlsx", {{1, 1, QStringLiteral("姓名")},
                                                   {1, 2, QStringLiteral("成绩")},
                                                   {2, 1, QStringLiteral("张三")},
                                                   {2, 2, 1},
                                                   {3, 2, 2}});
    CountingClient counted;
    TInterfaceFunc &client = counted.client;
    client.InstallRows(Json::parse(R"([{"a":"1"}])"), 0);
    // Row 2 was complete, yet nothing of it is kept. Unlike a missing column, this error is found
    // while rows are being read, and the rows from before the call are gone too.
    EXPECT_EQ(client.LoadExcelRows(refused, QStringLiteral("姓名;成绩"), QStringLiteral("name*;result")), -992);
    EXPECT_EQ(client.LastMessage, QStringLiteral("主要的信息列不能为空！姓名"));
    EXPECT_EQ(client.Rows, nullptr);
    EXPECT_EQ(client.RecordCount(), 0);
    EXPECT_EQ(client.RecNo(), 0);
    EXPECT_TRUE(client.Eof());
    EXPECT_EQ(counted.after, 1);

    // A row blank in every mapped column, the required one included, just ends the data.
    const QString ended = Write("ended.xlsx", {{1, 1, QStringLiteral("姓名")},
                                               {1, 2, QStringLiteral("成绩")},
                                               {2, 1, QStringLiteral("张三")},
                                               {3, 3, QStringLiteral("not mapped")},
                                               {4, 2, 2}});
    // Row 3 has text only in column 3, which no title maps, so it counts as empty and ends the
    // data. Row 4 has a result without a name and would give -992 if reading went on.
    EXPECT_EQ(client.LoadExcelRows(ended, QStringLiteral("姓名;成绩"), QStringLiteral("name*;result")), 0);
    EXPECT_EQ(RowsText(client), R"([{"rowno":"2","name":"张三"}])");
}

// A lapresult_1 column stands for a run of lap columns starting there. The cell k columns further
// right belongs to lap k + 1, and its field is named by the distance reached, (k + 1) times the
// lap length.
TEST_F(ExcelRows, LapColumns)
{
    const QString titles = QStringLiteral("姓名;圈数;圈长;分段");
    const QString fields = QStringLiteral("name;lapcounts;laplen;lapresult_1");
    std::vector<Cell> cells = {{1, 1, QStringLiteral("姓名")},
                               {1, 5, QStringLiteral("圈数")},
                               {1, 6, QStringLiteral("圈长")},
                               {1, 7, QStringLiteral("分段")}};
    // Row 2: 4 laps of 100 with column 9 blank; row 3: a blank lap length gives 50; row 4: one lap gives no pairs.
    for (const Cell &cell : std::vector<Cell>{{2, 1, QStringLiteral("甲")},
                                              {2, 5, 4},
                                              {2, 6, 100},
                                              {2, 7, QStringLiteral("1:01")},
                                              {2, 8, QStringLiteral("2:02")},
                                              {2, 10, QStringLiteral("4:04")},
                                              {3, 1, QStringLiteral("乙")},
                                              {3, 5, 2},
                                              {3, 7, QStringLiteral("0:30")},
                                              {3, 8, QStringLiteral("1:00")},
                                              {4, 1, QStringLiteral("丙")},
                                              {4, 5, 1},
                                              {4, 6, 100},
                                              {4, 7, QStringLiteral("9:99")}})
        cells.push_back(cell);
    // Columns 2-4 blank: the title scan goes on past them to column 5.
    const QString path = Write("laps.xlsx", cells);
    TInterfaceFunc client;
    ASSERT_EQ(client.LoadExcelRows(path, titles, fields), 0) << client.LastMessage.toStdString();
    // In row 2 columns 7 to 10 stand for 100, 200, 300 and 400. Column 9 is blank, so
    // lapresult_300 is left out while the laps after it keep their distance. Column 7 appears
    // twice, as lapresult_1 and as the first lap. In row 3 two laps of the default length give 50
    // and 100.
    EXPECT_EQ(
        RowsText(client),
        R"([{"rowno":"2","name":"甲","lapcounts":"4","laplen":"100","lapresult_1":"1:01",)"
        R"("lapresult_100":"1:01","lapresult_200":"2:02","lapresult_400":"4:04"},)"
        R"({"rowno":"3","name":"乙","lapcounts":"2","lapresult_1":"0:30","lapresult_50":"0:30","lapresult_100":"1:00"},)"
        R"({"rowno":"4","name":"丙","lapcounts":"1","laplen":"100","lapresult_1":"9:99"}])");
}

// Columns 4 to 8 are the five blank titles that stop the scan before column 9. As result is not
// required, the load still succeeds and the field is simply absent.
TEST_F(ExcelRows, TitleScanRules)
{
    // The same title twice: the later column wins. Five blank titles end the scan: column 9 is never mapped.
    const QString path = Write("scan.xlsx", {{1, 1, QStringLiteral("名次")},
                                             {1, 2, QStringLiteral("名次")},
                                             {1, 3, QStringLiteral("a b")},
                                             {1, 9, QStringLiteral("成绩")},
                                             {2, 1, QStringLiteral("first")},
                                             {2, 2, QStringLiteral("second")},
                                             {2, 3, QStringLiteral("spaced")},
                                             {2, 9, QStringLiteral("far")}});
    TInterfaceFunc client;
    // The empty entries between two ";" map a title holding a blank to the field " ".
    ASSERT_EQ(client.LoadExcelRows(path, QStringLiteral("名次;;成绩"), QStringLiteral("place;;result")), 0);
    EXPECT_EQ(RowsText(client), R"([{"rowno":"2","place":"second"," ":"spaced"}])");
}

TEST_F(ExcelRows, CellTexts)
{
    const QString path =
        Write("texts.xlsx", {{1, 1, QStringLiteral("值")},
                             {2, 1, 3.0},
                             {3, 1, -0.1},
                             {4, 1, QDateTime(QDate(2024, 3, 1), QTime(8, 30, 15))},
                             {5, 1, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
                             {6, 1, QTime(7, 5, 0)},
                             {7, 1, true},
                             {8, 1, QVariant::fromValue(float(2.5))},
                             {9, 1, 123456789012.0},
                             {10, 1, QVariantList{QStringLiteral("=3+4"), 7.0}},
                             {11, 1, QVariantList{QStringLiteral("=\"合\"&\"计\""), QStringLiteral("合计")}}});
    const auto book = Workbook::Open(path);
    // The book is dereferenced below, so a failed open must end the test here.
    ASSERT_TRUE(book);
    const QStringList expected = {
        QStringLiteral("3"),          QStringLiteral("-0.1"),         QStringLiteral("2024-03-01 08:30:15"),
        QStringLiteral("2024-03-01"), QStringLiteral("07:05:00"),     QStringLiteral("TRUE"),
        QStringLiteral("2.5"),        QStringLiteral("123456789012"), QStringLiteral("7"),
        QStringLiteral("合计")};
    // Row 1 holds the title, so expected[i] belongs to row i + 2.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(book->Cells(i + 2, 1), expected[i]) << "row " << i + 2;
    // A cell without content and the position 0, 0, which lies outside the 1-based numbering, both
    // read as empty text and not as an error.
    EXPECT_EQ(book->Cells(2, 2), QString());
    EXPECT_EQ(book->Cells(0, 0), QString());
}

// Both sheets have the same title in the same place, so only the value below it tells which one
// was read. The active sheet is the second, which rules out simply taking the first.
TEST_F(ExcelRows, ActiveSheetIsRead)
{
    const QString path = Path("sheets.xlsx");
    ASSERT_TRUE(WriteXlsx(
        path, {{QStringLiteral("说明"), {{1, 1, QStringLiteral("姓名")}, {2, 1, QStringLiteral("错")}}},
               {QStringLiteral("名单"), {{1, 1, QStringLiteral("姓名")}, {2, 1, QStringLiteral("对")}}, true}}));
    TInterfaceFunc client;
    ASSERT_EQ(client.LoadExcelRows(path, QStringLiteral("姓名"), QStringLiteral("name")), 0);
    EXPECT_EQ(client.RowFieldText(0, QStringLiteral("name")), QStringLiteral("对"));
}

// The old binary format has to give the same texts as .xlsx for names, dates, stamps and numbers.
// Row 5 has no checkin value, so that key is missing from its record.
TEST_F(ExcelRows, XlsFixture)
{
    // results.xls: the second sheet is active; titles in row 3 from column 2; row 6 is empty.
    TInterfaceFunc client;
    std::vector<int> progress;
    client.SetProgress([&progress](int row) { progress.push_back(row); });
    ASSERT_EQ(client.LoadExcelRows(FixturePath("results.xls"), QStringLiteral("姓名;单位;出生日期;成绩;名次;检录时间"),
                                   QStringLiteral("name=*;team*;birthday;result;place;checkin")),
              0)
        << client.LastMessage.toStdString();
    EXPECT_EQ(RowsText(client),
              R"([{"rowno":"4","name":"张三","team":"一队","birthday":"2010-05-06","result":"12.5","place":"1",)"
              R"("checkin":"2024-03-01 08:30:15"},)"
              R"({"rowno":"5","name":"李四","team":"二队","birthday":"2011-01-02","result":"13","place":"2"}])");
    EXPECT_EQ(progress, (std::vector<int>{4, 5}));
}

TEST_F(ExcelRows, FailureCodes)
{
    const QString good = Write("good.xlsx", {{1, 1, QStringLiteral("姓名")}, {2, 1, QStringLiteral("张三")}});
    // One title lies in row 11 and the other in column 11. The search for the title row reaches
    // neither, which gives -994.
    const QString farTitle = Write("far.xlsx", {{11, 1, QStringLiteral("姓名")}, {1, 11, QStringLiteral("姓名")}});
    // The file is closed and flushed when the local QFile goes out of scope, so the returned path
    // can be opened at once.
    auto writeBytes = [this](const char *name, const QByteArray &bytes) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = goodFile.readAll();
    // A zip package keeps its directory at the end, so the first half begins correctly but cannot
    // be opened as a package.
    const QString truncated = writeBytes("truncated.xlsx", goodBytes.left(goodBytes.size() / 2));
    const QString textAsXls = writeBytes("text.xls", "姓名,成绩\n张三,1\n");
    const QString zipAsXls = writeBytes("zip.xls", goodBytes);
    // This file and fake.xls below start with the signature of their format and hold only filler
    // after it, so looking at the first bytes alone would accept them.
    const QString garbage = writeBytes("garbage.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(300, '\x7f'));
    const QString fakeXls = writeBytes("fake.xls", QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, '\xff'));
    const QString csv = writeBytes("list.csv", "姓名\n张三\n");

    struct Case
    {
        QString file;
        QString titles;
        QString fields;
        int code;
        QString message;
        bool hooks; // BeforeCall and AfterCall run
    };
    const QString name = QStringLiteral("姓名");
    // The order of the checks shows in the hooks. A wrong count of titles, a wrong extension or a
    // file that does not open is refused before BeforeCall. A missing title row is noticed only
    // after it, so both hooks run.
    const std::vector<Case> cases = {
        {good, QStringLiteral("姓名;成绩"), QStringLiteral("name"), -995, QStringLiteral("标题数量不匹配！"), false},
        {csv, name, name, -991, QStringLiteral("读取Excel出错,请确认文件是.xls或.xlsx格式！"), false},
        {Path("absent.xlsx"), name, name, -996, Path("absent.xlsx") + QStringLiteral(",打开Excel文件出错!"), false},
        {truncated, name, name, -996, truncated + QStringLiteral(",打开Excel文件出错!"), false},
        {textAsXls, name, name, -996, textAsXls + QStringLiteral(",打开Excel文件出错!"), false},
        {garbage, name, name, -996, garbage + QStringLiteral(",打开Excel文件出错!"), false},
        {fakeXls, name, name, -996, fakeXls + QStringLiteral(",打开Excel文件出错!"), false},
        {farTitle, name, name, -994, QStringLiteral("未匹配到标题行!"), true},
        // An .xls name holding an .xlsx opens by its content.
        {zipAsXls, name, name, 0, QStringLiteral("before"), true},
    };
    // Every read closes its file, also when it fails half-way.
    auto openFiles = [] {
        // Lists this process's open descriptors, one link each. QDir::System is needed to include
        // links whose target is no existing file, such as pipes and sockets. The descriptor used
        // for the listing adds the same to both counts.
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::System).size();
    };
    // goodFile stays open until the test ends and is counted both times, so it does not disturb
    // the comparison.
    const qsizetype filesBefore = openFiles();
    EXPECT_GT(filesBefore, 2); // stdin, stdout, stderr at least
    for (const Case &c : cases) {
        // A new client for each case, so that the message "before" and the hook counts start
        // afresh. In the last case that message must still be there after the successful load.
        CountingClient counted;
        EXPECT_EQ(counted.client.LoadExcelRows(c.file, c.titles, c.fields), c.code) << c.file.toStdString();
        EXPECT_EQ(counted.client.LastMessage, c.message);
        // RowSource is set to 9 even when the load is refused before anything is read.
        EXPECT_EQ(counted.client.RowSource, 9);
        EXPECT_EQ(counted.before, c.hooks ? 1 : 0) << c.file.toStdString();
        EXPECT_EQ(counted.after, c.hooks ? 1 : 0) << c.file.toStdString();
    }
    EXPECT_EQ(openFiles(), filesBefore);
}

// Crafted files: an .xls whose directory entry claims a name far longer than its field, one
// whose first shared string claims 65,535 characters, and an .xlsx part that inflates beyond
// any roster. Each is refused with the open error, quickly, and the program goes on.
TEST_F(ExcelRows, CraftedFilesAreRefused)
{
    QFile fixture(FixturePath("results.xls"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray xls = fixture.readAll();
    // Checks that the fixture still has the expected fields at these fixed offsets. If the fixture
    // is replaced by another file, the test stops here and does not patch unrelated bytes, which
    // would prove nothing.
    ASSERT_EQ(xls.mid(0x1240, 2), QByteArray("\x16\x00", 2)); // the root entry's name length
    ASSERT_EQ(xls.mid(0x6E4, 2), QByteArray("\xfc\x00", 2));  // the shared strings record
    // Works on a copy of the fixture and overwrites one 16-bit length with 0xFFFF, which is 65535.
    // Everything else stays valid, so that length is the only reason for a refusal.
    const auto patched = [this, &xls](const char *name, qsizetype at) {
        QByteArray bytes = xls;
        bytes[at] = '\xff';
        bytes[at + 1] = '\xff';
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString longName = patched("long-name.xls", 0x1240);
    // The record begins at 0x6E4 with a header of 4 bytes and two counts of 4 bytes each. The
    // length of the first string therefore lies 12 bytes further on, at 0x6F0.
    const QString longString = patched("long-string.xls", 0x6F0);

    // A package whose workbook part inflates to 130 MB of blanks.
    const QString bomb = Path("bomb.xlsx");
    {
        zipFile zip = zipOpen64(QFile::encodeName(bomb).constData(), APPEND_STATUS_CREATE);
        ASSERT_TRUE(zip);
        ASSERT_EQ(zipOpenNewFileInZip64(zip, "xl/workbook.xml", nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_BEST_SPEED, 1),
                  ZIP_OK);
        // One block of 1 MB is written 130 times, so the test itself never holds the whole part in
        // memory.
        const QByteArray blanks(1 << 20, ' ');
        for (int i = 0; i < 130; ++i)
            ASSERT_EQ(zipWriteInFileInZip(zip, blanks.constData(), unsigned(blanks.size())), ZIP_OK);
        // The entry must be closed before the archive: closing the archive writes the directory,
        // without which the file would be refused for a different reason.
        zipCloseFileInZip(zip);
        zipClose(zip, nullptr);
    }
    // The package stays below 1 MB on disk, so its file size gives no hint of what it inflates to.
    // The limit has to act on the inflated data.
    EXPECT_LT(QFileInfo(bomb).size(), 1 << 20);

    for (const QString &file : {longName, longString, bomb}) {
        SCOPED_TRACE(file.toStdString());
        // The time is measured because a reader that works through the whole claimed length before
        // refusing would return the right code, only far too late.
        QElapsedTimer clock;
        clock.start();
        TInterfaceFunc client;
        EXPECT_EQ(client.LoadExcelRows(file, QStringLiteral("姓名"), QStringLiteral("name")), -996);
        EXPECT_EQ(client.LastMessage, file + QStringLiteral(",打开Excel文件出错!"));
        EXPECT_LT(clock.elapsed(), vsc_test::Bound(5000)); // a second on an idle machine; room for a loaded one
    }

    // The file they were made from still reads.
    TInterfaceFunc client;
    // Runs in the same process after the three refusals, so it also shows that they left nothing
    // behind that disturbs a later read.
    EXPECT_EQ(client.LoadExcelRows(FixturePath("results.xls"), QStringLiteral("姓名"), QStringLiteral("name")), 0);
}
