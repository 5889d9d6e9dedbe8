// The report library bound by name as the program binds it, making reports against the
// service stand-in: the SQL the service receives, the PDF and the .xlsx written.
#include "Paginex.h"
#include "PaginexTestSupport.h"
#include "ReportSql.h"
#include "ServiceStandIn.h"
#include "TextUtil.h"
#include "Workbook.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The entry points the tests call.
#define PAGINEX_USED(X)                                                                                                \
    X(ReportShowForm)                                                                                                  \
    X(ReportCloseForm)                                                                                                 \
    X(ReportQuitForm)                                                                                                  \
    X(ReportSetPrnTitle)                                                                                               \
    X(ReportSetEnrollYear)                                                                                             \
    X(ReportSetAfterFormShow)                                                                                          \
    X(ReportSetAfterFormHide)                                                                                          \
    X(ReportSetPosition)                                                                                               \
    X(ReportSetOrgServer)                                                                                              \
    X(ReportSetUserID)                                                                                                 \
    X(ReportGetDLLVersion)                                                                                             \
    X(StandardJumpTable)                                                                                               \
    X(StandardTable)                                                                                                   \
    X(StandardTableWithNext)                                                                                           \
    X(SetDetailsPageOrientation)                                                                                       \
    X(ReportSaveToExcel)                                                                                               \
    X(ReportSaveToExcelDir)                                                                                            \
    X(InitDetailsPaper)                                                                                                \
    X(InitNewTableWithTitle)                                                                                           \
    X(AddRowToTable)                                                                                                   \
    X(InitNewPaper)                                                                                                    \
    X(AddTextLineToPaper)                                                                                              \
    X(WriteTableToPaper)                                                                                               \
    X(FinishReport)                                                                                                    \
    X(AddPageBreak)                                                                                                    \
    X(Print_Standard_AthleteList_PageBreak)                                                                            \
    X(Print_Standard_TotalList)                                                                                        \
    X(New_Game_Report)                                                                                                 \
    X(NewTextPaper)                                                                                                    \
    X(ReportMoveToTop)

// Each name becomes a pointer member typed from the header's own declaration, so a call through it
// is checked against that signature at compile time, although the address is found only at run
// time. The null start value makes a call before binding fail at once.
#define PAGINEX_ENTRY(name) decltype(&::name) name = nullptr;
// The same list declares these pointers and fills them in SetUpTestSuite, so a name added to the
// list is both declared and bound, and the two cannot drift apart.
struct Api
{
    PAGINEX_USED(PAGINEX_ENTRY)
};
#undef PAGINEX_ENTRY

// Loaded once and kept until the process ends: the pointers in api point into it and would dangle
// if it were unloaded between tests.
QLibrary *library = nullptr;
Api api;
// Both counters run on over all tests and are not reset, so a test reads the value before its step
// and expects that value plus one.
int shownCount = 0;
int hiddenCount = 0;

void onShown()
{
    ++shownCount;
}

void onHidden()
{
    ++hiddenCount;
}

class PaginexTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this again on each round of a repeated run; the library and its
        // pointers are then kept as they are.
        if (library)
            return;
        library = new QLibrary(QStringLiteral(PAGINEX_LIBRARY));
        // A failed assertion only leaves this function, with library set but not loaded and api
        // still null, which is why SetUp checks both conditions again before each test.
        ASSERT_TRUE(library->load()) << library->errorString().toStdString();
// The name as text finds the export, and the cast gives the untyped address the type declared in
// the header. A name that is not found leaves a null pointer and reports nothing here; the first
// test looks up the exported names one by one.
#define PAGINEX_BIND(name) api.name = reinterpret_cast<decltype(&::name)>(library->resolve(#name));
        PAGINEX_USED(PAGINEX_BIND)
#undef PAGINEX_BIND
        api.ReportSetAfterFormShow(&onShown);
        // Both callbacks are set once for the whole run, so they count for each later test as
        // well.
        api.ReportSetAfterFormHide(&onHidden);
    }

    void SetUp() override
    {
        // Stops the test before its body runs, because without the library each call would go
        // through a null pointer.
        ASSERT_TRUE(library && library->isLoaded());
        ASSERT_TRUE(tmp.isValid());
        // The documents folder of this test run.
        qputenv("HOME", QFile::encodeName(tmp.path()));
        // On Linux, Qt reads the user's folder names from a file in this config folder and
        // otherwise uses Documents below HOME. Pointing it at a folder with no such file keeps a
        // developer's own settings out, so the documents folder is the one below tmp.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("config"))));
        ASSERT_TRUE(standIn.Start());
        // These values come back in the requests: 88 as orgid and staff1 as mstaffid, as the
        // standard table test checks.
        api.ReportSetUserID("88", "user1", "staff1");
        // The address is read only after Start has succeeded. It is given anew in each test
        // because the service of the test before has been stopped. The bytes made by N live until
        // the end of this statement.
        api.ReportSetOrgServer(N(standIn.Host()).constData(), standIn.Port());
    }

    void TearDown() override
    {
        standIn.Stop();
    }

    // Saves whatever report the window shows at this moment, so it must be called before the next
    // report replaces it. A failed save is recorded but does not stop the test; the path is
    // returned all the same, and the checks on the text then fail too.
    QString pdf(const QString &name)
    {
        const QString path = tmp.filePath(name);
        EXPECT_TRUE(SavePdf(ReportWindow(), path));
        return path;
    }

    // Shortens the common call to a plain table without grouping. The fifth argument, left empty
    // here, is the list of group fields that the last test fills in.
    void table(const QString &sql, const QString &fields, const QString &captions, const QString &widths,
               const QString &title, const QString &subTitle = QString())
    {
        api.StandardTable(N(sql).constData(), N(fields).constData(), N(captions).constData(), N(widths).constData(), "",
                          N(title).constData(), N(subTitle).constData(), "", 0, 1, 40);
    }

    // Members are destroyed in reverse order, so the service goes first and the folder with all
    // files written by the test is removed after it.
    QTemporaryDir tmp;
    ServiceStandIn standIn; // keys from the program's settings file, as the library reads them
};

TEST_F(PaginexTest, EveryEntryPointIsExportedAndTheVersionIsGiven)
{
    // Goes through the full list of exported names, not just those the tests call, and uses EXPECT
    // so that one run reports each missing name.
    for (const char *name : PaginexExportNames)
        EXPECT_NE(library->resolve(name), nullptr) << name;
    // Starts as null so that a call which hands nothing back is caught by the next check, before
    // the text is read.
    const char *version = nullptr;
    api.ReportGetDLLVersion(&version);
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(QString::fromLatin1(version))
                    .hasMatch())
        << version;
}

// Follows one report through its whole life: query, window, PDF, workbook, print dialog and
// closing. The steps build on each other, since the later ones work on the report and window made
// by the earlier ones.
TEST_F(PaginexTest, StandardTableRunsItsSqlAndPrintsAndExportsEveryRow)
{
    // The rows spell their keys in different cases (FXM, fXM, fdbdw, fDBDW) and give the scores as
    // text and as a number, so the report must match fields without regard to case and add both
    // kinds: 9.5 + 8 + 7 = 24.5.
    standIn.OnSql(QStringLiteral("from tbAthlete_info"),
                  StandInReply::Rows(ParseRows(R"([{"FXM":"张三","fdbdw":"第一中学","Score":"9.5"},
                                                  {"fXM":"李四","fDBDW":"第一中学","score":8},
                                                  {"fXM":"王小五","fDBDW":"体校","Score":"7"}])")));
    // Read before the form is shown, because earlier tests may already have raised the counter.
    const int shownBefore = shownCount;
    // The position is given before the window is shown, and the geometry check below expects the
    // window to come up with it.
    api.ReportSetPosition(100, 50, 900, 700);
    api.ReportShowForm();
    const QString sql = QStringLiteral("select * from tbAthlete_info a where a.fCSXM='田径' order by fDBDW");
    // The checks below rest on these width codes: the column with K prints a repeated value once,
    // and the column with T gets the total. The carriage return in the second caption asks for a
    // line break inside it.
    table(sql, QStringLiteral("fXM;fDBDW;Score"), QStringLiteral("姓名;所在\r单位;成绩"),
          QStringLiteral("80C;120KC;60TC1"), QStringLiteral("田径运动员成绩表"), QStringLiteral("2026年度"));
    // Set after the table, this title names the exported file, while the heading in the report and
    // in the sheet stays the table's own title.
    api.ReportSetPrnTitle(N(QStringLiteral("田径运动员成绩表-20261212")).constData());

    const RecordedRequest request = standIn.LastRequest();
    EXPECT_EQ(request.interfaceName, QStringLiteral("APP_Open_Sql"));
    EXPECT_TRUE(request.signatureOk);
    // The statement must arrive unchanged, including the Chinese text inside its quotes, so
    // nothing may be lost on the way through the bytes made by N.
    EXPECT_EQ(request.sql, sql);
    // The field names go out in lower case, in column order and joined by semicolons:
    // fXM;fDBDW;Score becomes fxm;fdbdw;score.
    EXPECT_EQ(FromUtf8(request.decoded.value("titles", std::string())), QStringLiteral("fxm;fdbdw;score"));
    EXPECT_EQ(FromUtf8(request.decoded.value("orgid", std::string())), QStringLiteral("88"));
    EXPECT_EQ(FromUtf8(request.decoded.value("mstaffid", std::string())), QStringLiteral("staff1"));

    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), QRect(100, 50, 900, 700));
    // Exactly one more: the callback must run once for one showing, not again when the table is
    // filled in.
    EXPECT_EQ(shownCount, shownBefore + 1);
    QTest::qWait(20); // the preview draws the report

    const QString text = PdfText(pdf(QStringLiteral("table.pdf")));
    // The two halves of the broken caption are looked for separately, because they stand on
    // different lines of the PDF. The last entries check the total row and the record count.
    for (const char *expected : {"田径运动员成绩表", "2026年度", "姓名", "所在", "单位", "成绩", "张三", "李四",
                                 "王小五", "第一中学", "体校", "9.5", "合计", "24.5", "共 3 条记录"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    // Two of the three rows hold this value, so a count of 2 would mean the repeat was printed.
    EXPECT_EQ(text.count(QStringLiteral("第一中学")), 1) << "a key column shows a repeated value once";

    // This folder does not exist yet in the new temporary folder, so the export has to create it,
    // and its name also tests a path with Chinese characters.
    const QString folder = tmp.filePath(QStringLiteral("导出"));
    api.ReportSaveToExcelDir(N(folder).constData());
    const QString xlsx = QDir(folder).filePath(QStringLiteral("田径运动员成绩表-20261212.xlsx"));
    ASSERT_TRUE(QFile::exists(xlsx));
    const auto book = Workbook::Open(xlsx);
    ASSERT_TRUE(book);
    // Rows and columns are counted from 1. The title and subtitle take rows 1 and 2, the captions
    // row 3, the three records rows 4 to 6 and the total row 7.
    EXPECT_EQ(book->Cells(1, 1), QStringLiteral("田径运动员成绩表"));
    EXPECT_EQ(book->Cells(2, 1), QStringLiteral("2026年度"));
    // The carriage return given in the caption arrives in the cell as a line feed.
    EXPECT_EQ(book->Cells(3, 2), QStringLiteral("所在\n单位"));
    EXPECT_EQ(book->Cells(4, 1), QStringLiteral("张三"));
    EXPECT_EQ(book->Cells(5, 2), QStringLiteral("第一中学")); // every value, also where the print shows it once
    EXPECT_EQ(book->Cells(4, 3), QStringLiteral("9.5"));
    EXPECT_EQ(book->Cells(6, 1), QStringLiteral("王小五"));
    EXPECT_EQ(book->Cells(7, 1), QStringLiteral("合计"));
    EXPECT_EQ(book->Cells(7, 3), QStringLiteral("24.5"));

    // Printing asks through a dialog that leaves the program running.
    window->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    // The click has to return while the dialog is still open; a dialog that blocked would keep the
    // test from getting this far. It is found as a child of the window and then rejected, so
    // nothing is printed.
    auto *printDialog = window->findChild<QDialog *>(QStringLiteral("dlgPrint"));
    ASSERT_NE(printDialog, nullptr);
    EXPECT_TRUE(printDialog->isVisible());
    printDialog->reject();

    // Closing hides the window but keeps the object, which is why the pointer is still used after
    // the call. Quitting, used in other tests, deletes it.
    const int hiddenBefore = hiddenCount;
    api.ReportCloseForm();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(hiddenCount, hiddenBefore + 1);
}

TEST_F(PaginexTest, FailingOrEmptyQueriesGiveAReportThatSaysSo)
{
    // The reply carries an error code and a message; the report must show that message after its
    // own words about the failed query.
    standIn.OnSql(QStringLiteral("tbBroken"), StandInReply::Code(-7, QStringLiteral("数据库连接失败")));
    standIn.OnSql(QStringLiteral("tbEmpty"), StandInReply::Rows(Json::array()));
    api.ReportShowForm();
    table(QStringLiteral("select * from tbBroken"), QStringLiteral("a;b"), QStringLiteral("甲;乙"),
          QStringLiteral("60C;60C"), QStringLiteral("失败的报表"));
    const QString failed = PdfText(pdf(QStringLiteral("broken.pdf")));
    EXPECT_TRUE(failed.contains(QStringLiteral("报表数据查询失败：数据库连接失败"))) << failed.toStdString();
    api.ReportSaveToExcel(); // into the documents folder
    // No print title is given in this test, so the table's title names the file. One set by an
    // earlier test must not carry over to it.
    const auto book = Workbook::Open(tmp.filePath(QStringLiteral("Documents/失败的报表.xlsx")));
    ASSERT_TRUE(book);
    // Without a subtitle the captions move up to row 2, and the failure text takes the place of
    // the first record in row 3.
    EXPECT_EQ(book->Cells(2, 1), QStringLiteral("甲"));
    EXPECT_EQ(book->Cells(3, 1), QStringLiteral("报表数据查询失败：数据库连接失败"));

    // An answer without rows is no failure: the report keeps its title and says that no record
    // matches.
    table(QStringLiteral("select * from tbEmpty"), QStringLiteral("a;b"), QStringLiteral("甲;乙"),
          QStringLiteral("60C;60C"), QStringLiteral("空报表"));
    const QString text = PdfText(pdf(QStringLiteral("empty.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("空报表")));
    EXPECT_TRUE(text.contains(QStringLiteral("没有符合条件的记录")));
}

// "保存为PDF" proposes the report's name in the user's documents folder, also on a first run
// where that folder does not exist yet.
TEST_F(PaginexTest, SavePdfStartsInTheDocumentsFolder)
{
    standIn.OnSql(QStringLiteral("tbOne"), StandInReply::Rows(ParseRows(R"([{"a":"值"}])")));
    api.ReportShowForm();
    table(QStringLiteral("select * from tbOne"), QStringLiteral("a"), QStringLiteral("甲"), QStringLiteral("60C"),
          QStringLiteral("文档报表"));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Shows that the environment set in SetUp has taken effect; otherwise the test would go on to
    // work with the real documents folder.
    ASSERT_TRUE(documents.startsWith(tmp.path())) << documents.toStdString();
    // The path is known before the folder exists, because asking for the location does not create
    // it. This is the first-run case the test is about.
    ASSERT_FALSE(QFileInfo::exists(documents));
    // A file dialog given no usable folder opens in the current one, so if the two were equal the
    // test would pass without proving anything.
    ASSERT_NE(QDir::currentPath(), documents);
    auto *button = window->findChild<QPushButton *>(QStringLiteral("btnSavePdf"));
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
    // A real mouse event reaches only a button that is shown and enabled, which is why both are
    // asserted first.
    QTest::mouseClick(button, Qt::LeftButton);
    auto *dialog = window->findChild<QFileDialog *>(QStringLiteral("dlgSavePdf"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // Both paths are cleaned first, so a trailing slash or a doubled separator does not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(dialog->directory().absolutePath()), QDir::cleanPath(documents));
    const QStringList chosen = dialog->selectedFiles();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(QDir::cleanPath(chosen.first()), QDir(documents).filePath(QStringLiteral("文档报表.pdf")));
    dialog->reject();
    // Objects marked for later deletion go only when the event loop handles them. Sending those
    // events here clears them before the test ends and its temporary folder is removed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PaginexTest, TablesWithNextAppendBelowTheFirst)
{
    standIn.OnSql(QStringLiteral("tbFirst"), StandInReply::Rows(ParseRows(R"([{"a":"第一表的值"}])")));
    standIn.OnSql(QStringLiteral("tbSecond"), StandInReply::Rows(ParseRows(R"([{"a":"第二表的值"}])")));
    api.ReportShowForm();
    // Kept in variables because the second title is used by two calls, and the pointers passed on
    // must stay valid for each of them.
    const QByteArray first = N(QStringLiteral("第一表")), second = N(QStringLiteral("第二表"));
    // The ninth argument decides where the table goes: 0 starts a new report, 1 in the next call
    // appends to the one shown.
    api.StandardTableWithNext("select a from tbFirst", "a", "A", "100C", "", first.constData(), "", "", 0, 1, 32);
    api.StandardTableWithNext("select a from tbSecond", "a", "A", "100C", "", second.constData(), "", "", 1, 1, 32);
    api.ReportMoveToTop();
    const QString text = PdfText(pdf(QStringLiteral("next.pdf")));
    for (const char *expected : {"第一表", "第一表的值", "第二表", "第二表的值"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The value of the first table must come before the title of the second. The loop above has
    // already shown that both are there, so a position of -1 cannot pass as "before".
    EXPECT_LT(text.indexOf(QStringLiteral("第一表的值")), text.indexOf(QStringLiteral("第二表")));

    // A new start replaces what was shown.
    api.StandardTableWithNext("select a from tbSecond", "a", "A", "100C", "", second.constData(), "", "", 0, 1, 32);
    // The title is also the start of the first table's value, so this one check rules out both.
    EXPECT_FALSE(PdfText(pdf(QStringLiteral("restart.pdf"))).contains(QStringLiteral("第一表")));
}

// The window quit takes its report along: what is appended next starts a report of its own and
// brings nothing of the one closed back (the program quits the window when its page or login ends).
TEST_F(PaginexTest, AQuitReportIsNotContinued)
{
    standIn.OnSql(QStringLiteral("tbFirst"), StandInReply::Rows(ParseRows(R"([{"a":"第一表的值"}])")));
    standIn.OnSql(QStringLiteral("tbSecond"), StandInReply::Rows(ParseRows(R"([{"a":"第二表的值"}])")));
    const QByteArray first = N(QStringLiteral("第一表")), second = N(QStringLiteral("第二表"));
    api.ReportShowForm();
    api.StandardTableWithNext("select a from tbFirst", "a", "A", "100C", "", first.constData(), "", "", 0, 1, 32);
    api.ReportQuitForm();
    // Quitting only marks the window for deletion; until these events are sent it would still
    // exist, and the next check could not expect null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ReportWindow(), nullptr);

    api.ReportShowForm();
    // The 1 asks to append, but the report it would continue went with the window, so the table
    // has to start a report of its own.
    api.StandardTableWithNext("select a from tbSecond", "a", "A", "100C", "", second.constData(), "", "", 1, 1, 32);
    const QString text = PdfText(pdf(QStringLiteral("after-quit.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("第二表的值"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("第一表"))) << text.toStdString();
    api.ReportQuitForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PaginexTest, LongReportsSpanPagesAndPapersBreakWhereAsked)
{
    Json rows = Json::array();
    // The running number in each name makes the last row recognisable, so the last page can be
    // checked for row 150 itself.
    for (int i = 1; i <= 150; ++i)
        rows.push_back({{"No", i}, {"Name", ToUtf8(QStringLiteral("运动员%1").arg(i))}});
    standIn.OnSql(QStringLiteral("tbLong"), StandInReply::Rows(rows));
    api.ReportShowForm();
    table(QStringLiteral("select * from tbLong"), QStringLiteral("No;Name"), QStringLiteral("序号;姓名"),
          QStringLiteral("60C;200L"), QStringLiteral("长名单"));
    const QString longPdf = pdf(QStringLiteral("long.pdf"));
    // A lower bound, since the exact number of pages depends on the font and row height in use.
    EXPECT_GE(PdfPages(longPdf), 3);
    const QString lastPage = PdfText(longPdf, PdfPages(longPdf));
    EXPECT_TRUE(lastPage.contains(QStringLiteral("运动员150")));
    // The rows hold only numbers and names, so this word on the last page can come only from the
    // repeated captions.
    EXPECT_TRUE(lastPage.contains(QStringLiteral("序号"))) << "captions repeat on every page";

    // A free-form paper: heading, a table of given rows, a page break, a closing line.
    api.InitNewPaper(N(QStringLiteral("奖牌统计")).constData());
    api.AddTextLineToPaper(N(QStringLiteral("第一部分")).constData(), 8, 1);
    // The table is built apart from the paper: its rows are collected by AddRowToTable and reach
    // the paper only with WriteTableToPaper, so that call must come before the break if the table
    // is to stand on page 1.
    api.InitNewTableWithTitle(N(QStringLiteral("单位;金牌")).constData(), "100C;60TC", 4, 1, 3);
    const QByteArray a = N(QStringLiteral("一队")), b = N(QStringLiteral("二队"));
    // A row is passed as a bare pointer without a count, so a null entry marks its end. The arrays
    // only point at the bytes in a and b, which must outlive the calls that add the rows.
    const char *row1[] = {a.constData(), "3", nullptr};
    const char *row2[] = {b.constData(), "1", nullptr};
    api.AddRowToTable(row1, 1);
    api.AddRowToTable(row2, 1);
    api.WriteTableToPaper(1);
    api.AddPageBreak();
    api.AddTextLineToPaper(N(QStringLiteral("第二部分")).constData(), 1, 2);
    api.ReportSetPrnTitle(N(QStringLiteral("奖牌统计打印")).constData());
    api.FinishReport();
    const QString paper = pdf(QStringLiteral("paper.pdf"));
    // Exactly two: the content is far too short to fill a page, so the only second page is the one
    // asked for by AddPageBreak.
    EXPECT_EQ(PdfPages(paper), 2);
    const QString first = PdfText(paper, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("第一部分")) && first.contains(QStringLiteral("二队")));
    EXPECT_FALSE(first.contains(QStringLiteral("第二部分")));
    EXPECT_TRUE(PdfText(paper, 2).contains(QStringLiteral("第二部分")));
}

// A click on a cell turns the detail query and the clicked row's values into one SELECT and opens
// its result in a second window. The SQL is compared in full because the order of its parts
// matters.
TEST_F(PaginexTest, JumpTableOpensTheDetailOfTheClickedCell)
{
    // The quote inside the ID tests the escaping: D'01 must reach the SQL as 'D''01', or it would
    // end the text too early. The field is not among the shown columns, yet its value must be at
    // hand when a cell is clicked.
    standIn.OnSql(QStringLiteral("from Medals"),
                  StandInReply::Rows(ParseRows(R"([{"DelegationID":"D'01","ShortName":"一队","Golden":2}])")));
    standIn.OnSql(QStringLiteral("from RankList"),
                  StandInReply::Rows(ParseRows(R"([{"EventName":"100米","Place":1}])")));
    api.ReportShowForm();
    // The last argument holds the conditions for the details, separated by a semicolon.
    // %DelegationID% is replaced by the value from the clicked row. For the second column the part
    // after # is added too, and &U1 does not appear in the SQL but leaves only the first SELECT of
    // the union.
    api.StandardJumpTable("select * from Medals", "ShortName;Golden", N(QStringLiteral("代表团;金牌")).constData(),
                          "60GC;40HTC3", "", N(QStringLiteral("团体总分表")).constData(), "", "", 0, 1, 40, 34,
                          "a.DelegationID=%DelegationID%;#a.MedalType=1&U1");
    // Describes the details of the jump table made just before, so it has to follow that call. The
    // order clause is given apart from the SELECT because the conditions have to be put in
    // between.
    api.InitDetailsPaper("EventName;Place", N(QStringLiteral("小项;名次")).constData(), "100C;40C",
                         "select a.EventName,a.Place from RankList a where a.GameID=5  union  select a.EventName,"
                         "a.Place from RankList2 a where a.GameID=5 ",
                         " order by Place", N(QStringLiteral("该单位计分明细")).constData(), "");
    api.SetDetailsPageOrientation(1);

    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("gridJump"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("一队"));
    // Emitting the signal stands for a click on row 0, column 1, and does not depend on where the
    // cell lies on the screen.
    emit grid->cellClicked(0, 1);

    // The second SELECT of the union is gone, each condition stands in its own brackets, and the
    // order clause comes last.
    EXPECT_EQ(standIn.LastRequest().sql,
              QStringLiteral("select a.EventName,a.Place from RankList a where a.GameID=5 and "
                             "(a.DelegationID='D''01') and (a.MedalType=1)  order by Place"));
    QWidget *detail = window->findChild<QWidget *>(QStringLiteral("ReportDetailWindow"));
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->isVisible());
    // The pdf helper saves only the main report window, so the detail window is saved here by a
    // function called on the spot.
    const QString text = PdfText([&] {
        const QString path = tmp.filePath(QStringLiteral("detail.pdf"));
        EXPECT_TRUE(SavePdf(detail, path));
        return path;
    }());
    EXPECT_TRUE(text.contains(QStringLiteral("该单位计分明细")));
    EXPECT_TRUE(text.contains(QStringLiteral("100米")));
    detail->close();
}

namespace {

// The shown widgets of the window that overlap the given one, other than its own ancestors and
// children.
QStringList Covering(QWidget *window, QWidget *target)
{
    // Widgets may sit in different parents, each with its own origin, so all rectangles are
    // converted to the window's coordinates before they are compared.
    const QRect box(target->mapTo(window, QPoint(0, 0)), target->size());
    QStringList names;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Dialogs and other separate windows can be children in the object tree but have their own
        // coordinates, so they are left out. Ancestors and children overlap the target by nature
        // and say nothing about covering.
        if (w->window() != window || !w->isVisible() || w == target || w->isAncestorOf(target) ||
            target->isAncestorOf(w))
            continue;
        // Rectangles that only touch at an edge do not intersect, so direct neighbours are not
        // reported. A widget without an object name is listed by its class so that a failure still
        // tells what was found.
        if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(box))
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    return names;
}

} // namespace

// Goes from a plain table to a jump table and back, and checks the buttons after each step,
// because adding or removing the grid changes the layout around them.
TEST_F(PaginexTest, TheJumpGridHasAPlaceOnlyWithItsTableAndNothingCoversTheButtons)
{
    standIn.OnSql(QStringLiteral("from Medals"),
                  StandInReply::Rows(ParseRows(R"([{"DelegationID":"D01","ShortName":"一队","Golden":2}])")));
    api.ReportShowForm();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabsReport"));
    ASSERT_NE(tabs, nullptr);
    // An ASSERT inside this function leaves only the function, not the test, so the steps after it
    // still run.
    const auto expectBarClear = [window] {
        // Lets the event loop handle the pending layout and show events; before that the widgets
        // may still have their old places.
        QTest::qWait(20);
        for (const char *name : {"btnPrint", "btnSavePdf", "btnSaveExcel", "btnClose"}) {
            auto *button = window->findChild<QPushButton *>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible()) << name;
            // Comparing with an empty list, instead of asking whether it is empty, prints the
            // names of the covering widgets when the check fails.
            EXPECT_EQ(Covering(window, button), QStringList()) << name;
        }
    };
    const auto plainTable = [this] {
        table(QStringLiteral("select ShortName,Golden from Medals"), QStringLiteral("ShortName;Golden"),
              QStringLiteral("代表团;金牌"), QStringLiteral("60C;40C"), QStringLiteral("奖牌榜"));
    };

    plainTable();
    expectBarClear();
    EXPECT_EQ(window->findChild<QTableWidget *>(QStringLiteral("gridJump")), nullptr);
    EXPECT_EQ(tabs->count(), 1);

    api.StandardJumpTable("select * from Medals", "ShortName;Golden", N(QStringLiteral("代表团;金牌")).constData(),
                          "60GC;40HTC3", "", N(QStringLiteral("团体总分表")).constData(), "", "", 0, 1, 40, 34,
                          "a.DelegationID=%DelegationID%");
    api.InitDetailsPaper("EventName;Place", N(QStringLiteral("小项;名次")).constData(), "100C;40C",
                         "select a.EventName,a.Place from RankList a where a.GameID=5 ", " order by Place",
                         N(QStringLiteral("该单位计分明细")).constData(), "");
    expectBarClear();
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("gridJump"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(tabs->count(), 2);
    // The new grid must also be the page in front, since the user has to click its cells to reach
    // the details.
    EXPECT_EQ(tabs->currentWidget(), grid);

    // The next report without a jump table takes the grid's place away again.
    plainTable();
    // A grid marked for later deletion would still be found by name and fail the check below, so
    // the pending deletions are carried out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    expectBarClear();
    EXPECT_EQ(window->findChild<QTableWidget *>(QStringLiteral("gridJump")), nullptr);
    EXPECT_EQ(tabs->count(), 1);
    // The window goes, and its preview's layout with it, before this test ends.
    api.ReportQuitForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A cell without a blank is not broken: its column takes the page's spare width first, then
// what other columns do not use, then the text gets smaller, and only when even that does not
// fit does it wrap.
TEST_F(PaginexTest, NumbersAndDatesStayOnOneLine)
{
    // Three values have no blank and must stay in one piece, while the note consists of single
    // letters with blanks between them, so its column can wrap and give up width.
    standIn.OnSql(QStringLiteral("from Staff"),
                  StandInReply::Rows(ParseRows(R"([{"Name":"张三","IDCard":"320102198003030011",
                                                  "Mobile":"13900000011","Birth":"1975-03-21","Note":"a b c d e f g"}])")));
    api.ReportShowForm();
    const QString sql = QStringLiteral("select * from Staff");
    // One table layout and what is expected of it: whole is true where the long values must come
    // out unbroken and false where they must not.
    struct Case
    {
        const char *what;
        QStringList fields;
        QString widths;
        bool whole;
    };
    const QStringList staff{"Name", "IDCard", "Mobile", "Birth", "Note"};
    QStringList many{"Name"};
    // The same field may be listed several times, which makes a table crowded with long values
    // without needing more data: one name, five ID numbers and three more columns make nine.
    for (int i = 0; i < 5; ++i)
        many << QStringLiteral("IDCard");
    many << QStringLiteral("Mobile") << QStringLiteral("Birth") << QStringLiteral("Note");
    // Gives each field the same width code, so the number of codes always equals the number of
    // fields: nine fields give nine times 40C.
    const auto forty = [](const QStringList &fields) {
        return QStringList(fields.size(), QStringLiteral("40C")).join(u';');
    };
    // A4 upright holds about 700 pixels: all but the first table ask for more than that.
    const Case cases[] = {
        {"room to spare", staff, "40C;60C;40C;30C;30L", true},
        {"no room: other columns give theirs", staff, "100C;105C;80C;70C;445L", true},
        {"narrow columns beside a wide one", staff, "100C;30C;20C;20C;630L", true},
        {"forty-point columns widened into the spare room", many, forty(many), true},
        {"ten ID numbers: no room even for the smallest text", many + many.mid(1, 5), forty(many + many.mid(1, 5)),
         false},
    };
    // Numbers the PDF files, so each case keeps a file of its own in the folder.
    int k = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList captions;
        // Two letters of the field name are enough as a caption and are shorter than the long
        // values, so the values and not the captions put the columns under pressure.
        for (const QString &f : c.fields)
            captions << f.left(2);
        table(sql, c.fields.join(u';'), captions.join(u';'), c.widths, QStringLiteral("人员名单"));
        QTest::qWait(20);
        const QString text = PdfText(pdf(QStringLiteral("numbers%1.pdf").arg(++k)));
        // The check works both ways: in the last case finding a value whole is a failure, since
        // that table is meant to reach the point where even the smallest text has to wrap.
        for (const char *whole : {"320102198003030011", "13900000011", "1975-03-21"})
            EXPECT_EQ(text.contains(QString::fromLatin1(whole)), c.whole) << whole << "\n" << text.toStdString();
        EXPECT_TRUE(!c.whole || text.contains(QStringLiteral("张三")));
    }
    api.ReportQuitForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PaginexTest, StandardListsRunTheirOwnSelectAndBreakPagesByUnit)
{
    standIn.OnSql(QStringLiteral("from tbAthlete_info"),
                  StandInReply::Rows(ParseRows(R"([{"fDBDW":"一中","fXM":"张三","fCSXM":"田径"},
                                                  {"fDBDW":"二中","fXM":"李四","fCSXM":"田径"}])")));
    api.ReportShowForm();
    // The last argument names the field whose change starts a new page. The answer holds two units
    // with one athlete each, hence the two pages expected below.
    api.Print_Standard_AthleteList_PageBreak("88", "", "", " and status>=2 ", "2026",
                                             N(QStringLiteral("青少年运动员名单")).constData(), -1, 22, "fdbdw");
    // The expected text comes from the same SQL builder, given the same values, so this checks
    // that the entry point hands its arguments on in the right places, not the wording of the SQL.
    EXPECT_EQ(standIn.LastRequest().sql,
              Paginex::AthleteListSql(QStringLiteral("88"), QString(), QString(), QStringLiteral(" and status>=2 "),
                                      QStringLiteral("2026"), QStringLiteral("fdbdw")));
    const QString list = pdf(QStringLiteral("list.pdf"));
    EXPECT_EQ(PdfPages(list), 2);
    EXPECT_TRUE(PdfText(list, 2).contains(QStringLiteral("李四")));

    // This rule matches the counting query by its GROUP BY, which keeps it apart from the list
    // query answered above.
    standIn.OnSql(QStringLiteral("group by"), StandInReply::Rows(ParseRows(R"([{"GroupName":"一中","Counts":3},
                                                                            {"GroupName":"二中","Counts":4}])")));
    api.ReportSetEnrollYear("2026");
    api.Print_Standard_TotalList("88", "", "", " and a.Status>=2  ", "2026",
                                 N(QStringLiteral("首次注册申报统计表")).constData(), 0, 22, 11);
    EXPECT_TRUE(standIn.LastRequest().sql.contains(QStringLiteral("group by a.fDBDW")));
    const QString totals = PdfText(pdf(QStringLiteral("totals.pdf")));
    EXPECT_TRUE(totals.contains(QStringLiteral("单位")) && totals.contains(QStringLiteral("合计")));
    // The total of the two units: 3 + 4 = 7.
    EXPECT_TRUE(totals.contains(QStringLiteral("7")));
}

TEST_F(PaginexTest, CountTablesByGradeAndSchoolPrint)
{
    standIn.OnSql(QStringLiteral("group by"),
                  StandInReply::Rows(ParseRows(R"([{"GroupName":"第一中学","GroupName2":"七年级","Counts":5},
                                                  {"GroupName":"第一中学","GroupName2":"八年级","Counts":6}])")));
    api.ReportShowForm();
    // The last two arguments of the call choose the table together: report 38 appears with two
    // groupings, and each pair must give its own GROUP BY and its own caption.
    const struct
    {
        int report, grouping;
        const char *groupBy, *caption;
    } cases[] = {
        {38, 15, "group by a.fXTXMC,a.fBKDD", "就读学校"},
        {24, 16, "group by a.fBKDD", "学籍年级"},
        {38, 18, "group by a.fXTXMC,a.fCSXM", "队伍"},
    };
    // The service gives the same two rows for each pair, so only the SQL sent and the captions
    // printed can differ between the cases.
    for (const auto &c : cases) {
        api.Print_Standard_TotalList("88", "", "", " and a.Status=4  ", "2026",
                                     N(QStringLiteral("可参赛青少年运动员统计表")).constData(), 2, c.report,
                                     c.grouping);
        EXPECT_TRUE(standIn.LastRequest().sql.contains(QString::fromUtf8(c.groupBy))) << c.grouping;
        const QString text = PdfText(pdf(QStringLiteral("count%1.pdf").arg(c.grouping)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.caption))) << c.grouping << text.toStdString();
        // 5 + 6 = 11, a number that appears in neither row.
        EXPECT_TRUE(text.contains(QStringLiteral("11"))) << c.grouping; // the total
        // This is the wording the library prints for a paper it cannot provide, so its absence
        // shows that the pair of numbers leads to a real table.
        EXPECT_FALSE(text.contains(QStringLiteral("不可用"))) << c.grouping;
    }
}

// An approval table: a row per unit, the declared count and the counts by review state, and
// their totals.
TEST_F(PaginexTest, ApprovalCountsPrintEachReviewStateWithTotals)
{
    // In each row the three states add up to the declared count: 1 + 0 + 4 = 5 and 3 + 2 + 2 = 7.
    // The zero tests that an empty state is printed as 0 and not left blank.
    standIn.OnSql(QStringLiteral("group by a.fDBDW"),
                  StandInReply::Rows(ParseRows(R"([{"GroupName":"一中","Counts":5,"Waiting":1,"Refused":0,"Approved":4},
                                                  {"GroupName":"二中","Counts":7,"Waiting":3,"Refused":2,"Approved":2}])")));
    api.ReportShowForm();
    api.ReportSetEnrollYear("2026");
    api.Print_Standard_TotalList("88", "", "", " and b.OP_Flag>=1 and b.fDeclared=1  ", "2026",
                                 N(QStringLiteral("青少年运动员首次注册审核统计表")).constData(), 0, 23, 11);
    // Built by the library's own function from the same values, so a swapped or dropped argument
    // shows up as a difference.
    EXPECT_EQ(standIn.LastRequest().sql, Paginex::TotalListSql(QStringLiteral("88"), QString(), QString(),
                                                               QStringLiteral(" and b.OP_Flag>=1 and b.fDeclared=1  "),
                                                               QStringLiteral("2026"), 23, 11)
                                             ->sql);
    const QString text = PdfText(pdf(QStringLiteral("approval.pdf")));
    // Finds a word followed by four numbers at the end of a line. The gaps may include line
    // breaks, so a row is found even if the text from the PDF puts its cells on separate lines;
    // the caption row has no digits and does not match.
    static const QRegularExpression row(QStringLiteral("(\\S+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)\\s*$"),
                                        QRegularExpression::MultilineOption);
    QStringList rows;
    // Reducing each gap to a single blank makes the rows comparable whatever spacing the PDF text
    // has.
    for (auto it = row.globalMatch(text); it.hasNext();)
        rows.append(it.next().captured(0).simplified());
    // The whole list is compared, so an extra, missing or misplaced row fails too. The totals are
    // 5 + 7 = 12, 1 + 3 = 4, 0 + 2 = 2 and 4 + 2 = 6.
    EXPECT_EQ(rows, QStringList({QStringLiteral("一中 5 1 0 4"), QStringLiteral("二中 7 3 2 2"),
                                 QStringLiteral("合计 12 4 2 6")}))
        << text.toStdString();
    for (const char *caption : {"单位", "申报人数", "待审核", "未通过", "已审核"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(caption))) << caption;
    EXPECT_FALSE(text.contains(QStringLiteral("不可用")));
}

// A paper under construction and the report on show are two different things: a print title given
// now belongs to the report made last, even while the paper is still open.
TEST_F(PaginexTest, APaperLeftUnfinishedDoesNotTakeTheNextReportsPrintTitle)
{
    standIn.OnSql(QStringLiteral("tbSecond"), StandInReply::Rows(ParseRows(R"([{"a":"值"}])")));
    api.ReportShowForm();
    api.InitNewPaper(N(QStringLiteral("未完成的纸")).constData());
    api.AddTextLineToPaper(N(QStringLiteral("一行")).constData(), 1, 0);
    // This table is made and shown while the paper above is still waiting for FinishReport.
    table(QStringLiteral("select a from tbSecond"), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("100C"),
          QStringLiteral("第二份报表"));
    api.ReportSetPrnTitle(N(QStringLiteral("第二份报表-20261212")).constData());
    const QString folder = tmp.filePath(QStringLiteral("titles"));
    api.ReportSaveToExcelDir(N(folder).constData());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("第二份报表-20261212.xlsx"))));

    // The paper, finished later, keeps its own name.
    api.FinishReport();
    // FinishReport has made the paper the current report, so the same call into the same folder
    // now writes a second file under the paper's own title.
    api.ReportSaveToExcelDir(N(folder).constData());
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("未完成的纸.xlsx"))));
}

TEST_F(PaginexTest, TextPapersAndFixedPapersNeedNoQuery)
{
    api.ReportShowForm();
    // The text comes as one string, and the carriage return with line feed separates its lines.
    api.NewTextPaper(N(QStringLiteral("短信回复")).constData(), N(QStringLiteral("第一行\r\n第二行")).constData());
    const QString paper = PdfText(pdf(QStringLiteral("text.pdf")));
    EXPECT_TRUE(paper.contains(QStringLiteral("短信回复")) && paper.contains(QStringLiteral("第一行")) &&
                paper.contains(QStringLiteral("第二行")))
        << paper.toStdString();

    // A paper the library is given nothing to print from says plainly that it is not available.
    api.New_Game_Report();
    const QString text = PdfText(pdf(QStringLiteral("fixed.pdf")));
    EXPECT_TRUE(text.contains(QStringLiteral("比赛报表")));
    EXPECT_TRUE(text.contains(QStringLiteral("不可用")));
    // The service is new for each test and counts from zero, so this shows that neither paper sent
    // a request.
    EXPECT_EQ(standIn.RequestCount(), 0u);
}

} // namespace

// None of the calls opens a paper with InitNewPaper, so the first call that adds something has to
// start one, without a title.
TEST_F(PaginexTest, APaperStartsByItselfWhenABreakTextOrTableComesFirst)
{
    api.ReportShowForm();
    // Comes before any content, so it must not leave an empty page at the front; the second break
    // further down is the only one that counts.
    api.AddPageBreak();
    api.AddTextLineToPaper(N(QStringLiteral("无题的纸")).constData(), 8, 1);
    api.InitNewTableWithTitle(N(QStringLiteral("单位;金牌")).constData(), "100C;60C", 4, 1, 3);
    const QByteArray a = N(QStringLiteral("一队"));
    const char *row[] = {a.constData(), "3", nullptr};
    api.AddRowToTable(row, 1);
    api.WriteTableToPaper(1);
    api.AddPageBreak();
    api.AddTextLineToPaper(N(QStringLiteral("第二页")).constData(), 8, 1);
    api.FinishReport();
    const QString paper = pdf(QStringLiteral("untitled.pdf"));
    // The leading break breaks nothing: the text and the table share the first page.
    EXPECT_EQ(PdfPages(paper), 2);
    const QString first = PdfText(paper, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("无题的纸")) && first.contains(QStringLiteral("一队")))
        << first.toStdString();
    EXPECT_TRUE(PdfText(paper, 2).contains(QStringLiteral("第二页")));
}

// Here even the table is begun before there is a paper. WriteTableToPaper has to start one without
// throwing away the rows collected so far.
TEST_F(PaginexTest, ATableWrittenBeforeAnyPaperIsKept)
{
    api.ReportShowForm();
    api.InitNewTableWithTitle(N(QStringLiteral("单位;金牌")).constData(), "100C;60C", 4, 1, 3);
    const QByteArray a = N(QStringLiteral("二队"));
    const char *row[] = {a.constData(), "1", nullptr};
    api.AddRowToTable(row, 1);
    api.WriteTableToPaper(1);
    api.FinishReport();
    EXPECT_TRUE(PdfText(pdf(QStringLiteral("table-first.pdf"))).contains(QStringLiteral("二队")));
}

// Grouping needs a field that no column shows. The report must ask the service for it as well, or
// the rows would come back without the value that bands them.
TEST_F(PaginexTest, AGroupFieldThatIsNotShownIsAskedForAndBandsTheRows)
{
    // The service answers only the columns it is asked for.
    const Json all = ParseRows(R"([{"fXM":"张三","AttendanceName":"早操"},{"fXM":"李四","AttendanceName":"早操"},
                                   {"fXM":"王五","AttendanceName":"晚点名"}])");
    // The answer is worked out from the request instead of being fixed. The rows are captured by
    // value, so the function keeps its own copy for as long as the rule is in place.
    standIn.OnSql(QStringLiteral("from tbAthlete_Info_Attendance"), [all](const RecordedRequest &r) {
        const QStringList titles = FromUtf8(r.decoded.value("titles", std::string())).split(u';');
        Json rows = Json::array();
        for (const Json &row : all) {
            Json out = Json::object();
            // The titles arrive in lower case, so each key is lowered for the comparison but keeps
            // its own spelling in the answer: fxm lets fXM through.
            for (auto it = row.begin(); it != row.end(); ++it)
                if (titles.contains(FromUtf8(it.key()).toLower()))
                    out[it.key()] = it.value();
            rows.push_back(out);
        }
        return StandInReply::Rows(rows);
    });
    api.ReportShowForm();
    // The group list has a blank after the semicolon and repeats the shown field in another case.
    // Trimmed, lowered and with the repeat dropped, the request becomes fxm;attendancename.
    api.StandardTable("select a.fXM,e.AttendanceName from tbAthlete_Info_Attendance d", "fXM", N(QStringLiteral("姓名")).constData(),
                      "80C", "AttendanceName; fxm", N(QStringLiteral("考勤表")).constData(), "", "", 0, 0, 40);
    // Once each, and a shown field is not asked twice.
    EXPECT_EQ(FromUtf8(standIn.LastRequest().decoded.value("titles", std::string())),
              QStringLiteral("fxm;attendancename"));
    const QString text = PdfText(pdf(QStringLiteral("groups.pdf")));
    // The two group values have no column of their own, so they can be in the PDF only as headings
    // of their bands.
    for (const char *expected : {"早操", "晚点名", "张三", "王五"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("（空）"))) << text.toStdString();
}
