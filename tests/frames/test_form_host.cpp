// A work page that reaches the main window only through the host interface, here a recording
// host. Its printout goes through the real report library to the service stand-in.
#include "DataModuleFixture.h"
#include "FormHost.h"
#include "ReportCall.h"
#include "WorkForm.h"
#include "Workbook.h"

#include <QApplication>
#include <QLibrary>

namespace {

// The report entries called, in their order; the real library's entries behind them.
QStringList &reportCalls()
{
    // The list is static, so it keeps its entries from one test to the next; SetUp clears it
    // before each FormHostTest, and some tests clear it again between two steps to see the second
    // step alone.
    static QStringList calls;
    return calls;
}

ReportModuleApi &realReport()
{
    // The taps read this table at the moment of each call. It is filled by BindReportModule and
    // stays filled for later hosts, which resolve the same entries again.
    static ReportModuleApi api;
    return api;
}

// The entry is a template argument, so each one gets a class of its own with its own name and its
// own static Call. A plain function pointer can carry no state, and this is how the call still
// knows which entry it stands for. The specialisation below matches functions that return void.
template <auto Entry, class Fn> struct Tap;
template <auto Entry, class... A> struct Tap<Entry, void (*)(A...)>
{
    // One copy per entry. BindReportModule sets it before it puts the address of Call into the
    // host's table, so no recorded call finds it null.
    static inline const char *name = nullptr;
    static void Call(A... args)
    {
        // The name goes in before the real entry runs, so the list holds the order in which the
        // calls began. The real pointer needs no check here: a tap is installed just where the
        // library resolved the entry.
        reportCalls() << QString::fromLatin1(name);
        (realReport().*Entry)(args...);
    }
};

// What the page handed the fingerprint module.
QStringList fingerSession;

// The calling convention has to match the pointer type in FingerModuleApi. fromUtf16 reads up to
// the terminating zero and copies, so the recorded text does not depend on how long the caller
// keeps its buffer.
void VSC_MODULE_CALL fingerUserID(U16 userID)
{
    fingerSession << QStringLiteral("SetUserID ") + QString::fromUtf16(userID);
}

void VSC_MODULE_CALL fingerOrgServer(U16 host, int32_t port)
{
    fingerSession << QStringLiteral("SetOrgServer %1 %2").arg(QString::fromUtf16(host)).arg(port);
}

// Constructing one registers it as the host, so a test creates it as a local before it clicks
// anything that needs a host. It is gone again before TearDown runs. Actions are recorded in Calls
// with their arguments, while the getters answer without leaving a trace there.
class TRecordingHost final : public TFormHost
{
public:
    // Without a library the report binding fails and the table stays unbound.
    explicit TRecordingHost(bool withReportLibrary)
        : withLibrary(withReportLibrary)
    {
        SetFormHost(this);
    }

    QStringList Calls;
    // The table handed to the page. Its entries are taps and not the library's own addresses, and
    // a test may set one to null after binding to act as a library that lacks it.
    ReportModuleApi Report;

    QRect MainRect() const override { return QRect(100, 40, 1023, 700); }
    QPoint ViewportPosition() const override { return QPoint(0, 36); }
    // Null until the binding succeeded, which is what makes the page ask for BindReportModule.
    // Afterwards the page gets the table at once, so a second printout adds no further bind to
    // Calls.
    ReportModuleApi *ReportModule() override { return Report.Bound ? &Report : nullptr; }
    FingerModuleApi *FingerModule() override { return fingerLoaded ? &finger : nullptr; }
    SchoolModuleApi *SchoolModule() override { return nullptr; }
    EnrollModuleApi *EnrollModule() override { return nullptr; }

    // Fills two tables in step: realReport() with the addresses in the library, Report with the
    // taps that lead there. An entry the library does not export is left without a tap.
    void BindReportModule() override
    {
        Calls << QStringLiteral("BindReportModule");
        if (!withLibrary)
            return;
        // Static, so that the library is loaded for the first host that binds and simply found
        // loaded by later ones.
        static QLibrary library(QStringLiteral(PAGINEX_LIBRARY));
        // A fatal assertion returns from this function alone, not from the test. Bound is set
        // after it, so a library that cannot be loaded is not announced as bound.
        ASSERT_TRUE(library.load()) << library.errorString().toStdString();
        Report.Bound = 1;
#define VSC_TAP_ENTRY(entry, params)                                                                                   \
    realReport().entry = reinterpret_cast<ReportModuleApi::entry##_t>(library.resolve(#entry));                        \
    if (realReport().entry) {                                                                                          \
        using EntryTap = Tap<&ReportModuleApi::entry, ReportModuleApi::entry##_t>;                                     \
        EntryTap::name = #entry;                                                                                       \
        Report.entry = &EntryTap::Call;                                                                                \
    }
        VSC_REPORT_ENTRIES(VSC_TAP_ENTRY)
#undef VSC_TAP_ENTRY
        // As the main window does when it binds; not one of the page's calls.
        if (realReport().ReportSetUserID)
            realReport().ReportSetUserID(ReportText(DM()->OrgID), ReportText(DM()->UserID), ReportText(DM()->StaffID));
    }

    // Puts two recording functions where a fingerprint library would supply its own. From here on
    // FingerModule() returns the table; FreeFingerModule records its call but does not take the
    // table away again.
    void LoadFingerModule() override
    {
        Calls << QStringLiteral("LoadFingerModule");
        fingerLoaded = true;
        finger.SetUserID = &fingerUserID;
        finger.SetOrgServer = &fingerOrgServer;
    }

    void LoadSchoolModule() override
    {
        Calls << QStringLiteral("LoadSchoolModule");
    }
    void LoadEnrollModule() override
    {
        Calls << QStringLiteral("LoadEnrollModule");
    }
    void PlaceSchoolModule() override
    {
        Calls << QStringLiteral("PlaceSchoolModule");
    }
    void PlaceEnrollModule() override
    {
        Calls << QStringLiteral("PlaceEnrollModule");
    }
    void FreeFingerModule() override
    {
        Calls << QStringLiteral("FreeFingerModule");
    }
    void FreeSchoolModule() override
    {
        Calls << QStringLiteral("FreeSchoolModule");
    }
    void SetMenuCaptions(int userType) override
    {
        Calls << QStringLiteral("SetMenuCaptions %1").arg(userType);
    }
    void OpenAthletePage() override
    {
        Calls << QStringLiteral("OpenAthletePage");
    }
    void OpenResultControlPage() override
    {
        Calls << QStringLiteral("OpenResultControlPage");
    }
    void OpenOnSiteResultPage() override
    {
        Calls << QStringLiteral("OpenOnSiteResultPage");
    }
    void OpenVerifyPage(int verifyKind) override
    {
        Calls << QStringLiteral("OpenVerifyPage %1").arg(verifyKind);
    }
    void OpenResultQueryPage() override
    {
        Calls << QStringLiteral("OpenResultQueryPage");
    }
    void OpenCoachPlanPage() override
    {
        Calls << QStringLiteral("OpenCoachPlanPage");
    }
    void OpenCoachPlanNoticePage() override
    {
        Calls << QStringLiteral("OpenCoachPlanNoticePage");
    }
    void OpenCoachPlanReviewPage() override
    {
        Calls << QStringLiteral("OpenCoachPlanReviewPage");
    }
    void OpenCoachPlanReviewNoticePage() override
    {
        Calls << QStringLiteral("OpenCoachPlanReviewNoticePage");
    }
    void SetResultDocGame(int gameId, const QString &gameName) override
    {
        Calls << QStringLiteral("SetResultDocGame %1 %2").arg(gameId).arg(gameName);
    }
    void SetOnSiteGame(int gameId, const QString &gameName) override
    {
        Calls << QStringLiteral("SetOnSiteGame %1 %2").arg(gameId).arg(gameName);
    }
    void SetNoticeKind(int kind) override
    {
        Calls << QStringLiteral("SetNoticeKind %1").arg(kind);
    }
    void OpenStaffPage() override
    {
        Calls << QStringLiteral("OpenStaffPage");
    }
    void OpenEntryPage() override
    {
        Calls << QStringLiteral("OpenEntryPage");
    }
    void OpenSchoolParaPage() override
    {
        Calls << QStringLiteral("OpenSchoolParaPage");
    }
    void OpenRegistrationParaPage() override
    {
        Calls << QStringLiteral("OpenRegistrationParaPage");
    }
    void OpenJudgeParaPage() override
    {
        Calls << QStringLiteral("OpenJudgeParaPage");
    }
    void OpenGameRulesPage() override
    {
        Calls << QStringLiteral("OpenGameRulesPage");
    }
    void ShowToDoListPage() override
    {
        Calls << QStringLiteral("ShowToDoListPage");
    }
    void OpenEntryForGame(int userType, const QString &staffID, int gameID, const QString &gameName, int entryMode,
                          int testMode) override
    {
        // Each arg() call fills the lowest marker still left, so the calls must stay in the order
        // of the parameters for the recorded text to be right.
        Calls << QStringLiteral("OpenEntryForGame %1 %2 %3 %4 %5 %6")
                     .arg(userType)
                     .arg(staffID)
                     .arg(gameID)
                     .arg(gameName)
                     .arg(entryMode)
                     .arg(testMode);
    }
    void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName) override
    {
        // Both texts go into one arg() call, which replaces the markers in a single pass: a "%2"
        // inside the school's ID would stay as it is.
        Calls << QStringLiteral("SetCoachPlanSchool %1 %2").arg(schoolID, schoolName);
    }
    void SetCoachPlanUnit(const QString &unit) override
    {
        Calls << QStringLiteral("SetCoachPlanUnit %1").arg(unit);
    }
    void ShowWaitingPanel() override
    {
        Calls << QStringLiteral("ShowWaitingPanel");
    }
    void HideWaitingPanel() override
    {
        Calls << QStringLiteral("HideWaitingPanel");
    }
    void ShowWaitingSeconds(int progress) override
    {
        Calls << QStringLiteral("ShowWaitingSeconds %1").arg(progress);
    }

private:
    bool withLibrary;
    bool fingerLoaded = false;
    FingerModuleApi finger;
};

// The text contains "from Info_Staff", the part that the reply set up in SetUp goes by. The first
// test also compares the whole statement with what reached the service.
const QString TableSql = QStringLiteral("select * from Info_Staff a where a.OrgID='O1' order by Unit");
// Kept different from the table's own heading, so the tests can tell the two apart: this one
// becomes the file name of the spreadsheet, the heading its first cell.
const QString PrintTitle = QStringLiteral("教练员名单-20261212");

// A page as the work pages are written: it knows the main window only as the host.
class TFrmHostedPage final : public TWorkForm
{
public:
    TFrmHostedPage()
        : TWorkForm(QStringLiteral("测试页"))
    {}

    QString ExportFolder;

    void btnReportClick()
    {
        // The chain is written without checks: with no host or no bound table its steps do
        // nothing, as two tests below show. The field names, captions and widths are parallel
        // lists parted by semicolons, two entries in each here.
        TReportCall::Open(900)
            .Call(&ReportModuleApi::StandardTable, TableSql, QStringLiteral("Name;Unit"), QStringLiteral("姓名;单位"),
                  QStringLiteral("80KC;120C"), QString(), QStringLiteral("教练员名单"), QStringLiteral("2026年度"),
                  QString(), 0, 1, 40)
            .PrnTitle(PrintTitle)
            .SaveToExcelDir(ExportFolder);
    }

    // The session the fingerprint module works with, loading the module first when needed.
    void btnFingerClick()
    {
        TFormHost *host = TFormHost::Get();
        // Loading is asked for when the host has no module yet, so a second click goes straight on
        // to the session.
        if (!host->FingerModule())
            host->LoadFingerModule();
        // Asked for again after the load, because a host may still have nothing to give; the click
        // then ends without a call.
        FingerModuleApi *finger = host->FingerModule();
        if (!finger)
            return;
        // The session is handed over on each click, not just after a load, and each entry is
        // checked by itself because a module may lack one. Two clicks therefore give four lines in
        // fingerSession but one LoadFingerModule.
        if (finger->SetUserID)
            finger->SetUserID(ModuleText(DM()->UserID));
        if (finger->SetOrgServer)
            finger->SetOrgServer(ModuleText(DM()->ServerHost), DM()->ServerPort);
    }

    void btnVerifyClick() { TFormHost::Get()->OpenVerifyPage(38); }
};

QWidget *reportWindow()
{
    // The library opens its window in this process, so Qt's own list of top-level widgets is the
    // way to it. Hidden windows are in that list too: a result here means the window exists, and
    // visibility has to be asked separately.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ReportWindow"))
            return w;
    return nullptr;
}

} // namespace

class FormHostTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The report library signs with the keys of the settings file beside it.
        AppSettings shipped;
        ASSERT_TRUE(shipped.Load(AppSettings::DefaultPath()));
        // A second service beside the fixture's own, made with the signing and encryption texts of
        // the shipped settings. With other keys the signature check in the first test could not
        // succeed.
        reportServer =
            std::make_unique<ServiceStandIn>(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("SignKeyText")),
                                             shipped.Value(QStringLiteral("Cloud"), QStringLiteral("EncryptKeyText")));
        ASSERT_TRUE(reportServer->Start());
        // Two rows are enough to tell rows from columns in the spreadsheet: they end up in its
        // rows 4 and 5.
        reportServer->OnSql(QStringLiteral("from Info_Staff"),
                            StandInReply::Rows(Json::array(
                                {{{"name", "张三"}, {"unit", "一队"}}, {{"name", "李四"}, {"unit", "二队"}}})));
        MakeDM();
        // These two come after Start(), because the port is read from the running service. They
        // must be set before a page prints, or the report library would be sent elsewhere and
        // reportServer would see no request.
        dm->ServerHost = reportServer->Host();
        dm->ServerPort = reportServer->Port();
        // The report library's documents folder.
        qputenv("HOME", QFile::encodeName(work.path()));
        // Qt looks up the user's folders in a file below this directory. Pointing it into the work
        // folder keeps the real user's settings out, so that the documents folder comes out as
        // HOME/Documents, where the fallback test looks.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath(QStringLiteral("config"))));
        // The folder is named but not created. Two tests rely on that: the folder still being
        // absent shows that nothing was exported into it.
        page.ExportFolder = work.filePath(QStringLiteral("导出"));
        reportCalls().clear();
        fingerSession.clear();
    }

    void TearDown() override
    {
        // The window is the library's and would outlive the test. It is closed while the service
        // it talks to is still up, and the service goes before the base fixture takes down the
        // rest.
        if (QWidget *window = reportWindow())
            window->close();
        reportServer.reset();
        DataModuleTest::TearDown();
    }

    // The spreadsheet the report library saved, read back: title, then captions, then rows.
    void ExpectExported(const QString &path)
    {
        const auto book = Workbook::Open(path);
        // Leaves this helper before a missing workbook is used; the calling test goes on after the
        // failure.
        ASSERT_TRUE(book) << path.toStdString();
        EXPECT_EQ(book->Cells(1, 1), QStringLiteral("教练员名单"));
        EXPECT_EQ(book->Cells(3, 1), QStringLiteral("姓名"));
        EXPECT_EQ(book->Cells(4, 1), QStringLiteral("张三"));
        // Rows and columns count from 1. Row 5 is the second data row and column 2 the unit, so
        // this is the unit of 李四; rows or columns written the wrong way round would fail here.
        EXPECT_EQ(book->Cells(5, 2), QStringLiteral("二队"));
    }

    std::unique_ptr<ServiceStandIn> reportServer;
    // Built with the fixture, before SetUp and before a host exists, so constructing a page must
    // not need either.
    TFrmHostedPage page;
};

TEST_F(FormHostTest, PagePrintsATableThroughTheReportLibraryInTheFrameOrder)
{
    TRecordingHost host(true);
    page.btnReportClick();

    EXPECT_EQ(host.Calls, QStringList{"BindReportModule"});
    EXPECT_EQ(reportCalls(), (QStringList{"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm", "StandardTable",
                                          "ReportSetPrnTitle", "ReportSaveToExcelDir"}));
    // The last request is the table's query, which also shows that nothing was sent to the service
    // after it.
    const RecordedRequest select = reportServer->LastRequest();
    EXPECT_EQ(select.interfaceName, QStringLiteral("APP_Open_Sql"));
    EXPECT_TRUE(select.signatureOk);
    EXPECT_EQ(select.sql, TableSql);
    QWidget *window = reportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), QRect(161, 40, 900, 700)); // 900 wide, centred over the main window
    ExpectExported(QDir(page.ExportFolder).filePath(PrintTitle + QStringLiteral(".xlsx")));

    // Bound once: the next printout goes straight to the frame.
    reportCalls().clear();
    page.btnReportClick();
    EXPECT_EQ(host.Calls, QStringList{"BindReportModule"});
    EXPECT_EQ(reportCalls().size(), 6);
}

// The report window belongs to the page on screen that printed into it: leaving the page quits
// the window, once.
TEST_F(FormHostTest, TheReportWindowEndsWhenItsPageIsLeft)
{
    TRecordingHost host(true);
    // The page has to be the one on screen before it prints, because the end of the report window
    // is tied to leaving that page. Hiding its LayoutForm is how the test leaves it.
    page.show();
    page.LayoutForm->show();
    ASSERT_EQ(TWorkForm::SeenPage(), &page);
    page.btnReportClick();
    ASSERT_NE(reportWindow(), nullptr);
    ASSERT_TRUE(reportWindow()->isVisible());

    reportCalls().clear();
    page.LayoutForm->hide();
    EXPECT_EQ(reportCalls(), QStringList{"ReportQuitForm"});
    EXPECT_TRUE(!reportWindow() || !reportWindow()->isVisible());
    // Quitting may leave the widget waiting for its deferred deletion. No event loop runs here, so
    // the test delivers those events itself before it expects the window to be gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(reportWindow(), nullptr);

    // Seen and left again without a printout: nothing of the library's is called.
    page.LayoutForm->show();
    page.LayoutForm->hide();
    EXPECT_EQ(reportCalls(), QStringList{"ReportQuitForm"});
}

// What a page hands over ends once: at the next leave, or when the page comes down unleft; a
// second hand-over under one key replaces the first.
TEST(PageEnds, RunOnceAtTheNextLeaveOrWhenThePageComesDown)
{
    // The keys are told apart by their addresses; the characters' values play no part. Two named
    // static objects are sure to have different addresses.
    static const char windowKey = 0, checkKey = 0;
    // Declared before the page, so it is still there for the callbacks that run while the page is
    // being destroyed.
    QStringList ran;
    auto page = std::make_unique<TFrmHostedPage>();
    page->show();
    page->LayoutForm->show();
    page->EndWithPage(&windowKey, [&ran] { ran << QStringLiteral("first window"); });
    page->EndWithPage(&windowKey, [&ran] { ran << QStringLiteral("second window"); });
    page->EndWithPage(&checkKey, [&ran] { ran << QStringLiteral("check"); });
    page->LayoutForm->hide();
    EXPECT_EQ(ran, (QStringList{"second window", "check"}));
    page->LayoutForm->show();
    page->LayoutForm->hide();
    EXPECT_EQ(ran.size(), 2);

    // The page is found from a widget inside it, here its toolbar. The page has already been left,
    // so this callback has no further leave to wait for and runs when the page is destroyed.
    EXPECT_TRUE(TWorkForm::EndWithPageOf(page->TopToolBar, &windowKey, [&ran] { ran << QStringLiteral("teardown"); }));
    QWidget stray;
    // A widget outside any work page has nothing to tie the callback to: the answer is false, and
    // the final check shows that "stray" did not run.
    EXPECT_FALSE(TWorkForm::EndWithPageOf(&stray, &windowKey, [&ran] { ran << QStringLiteral("stray"); }));
    page.reset();
    EXPECT_EQ(ran, (QStringList{"second window", "check", "teardown"}));
}

TEST_F(FormHostTest, EmptyEntriesAreSkippedAndTheExportFallsBackToTheDocumentsFolder)
{
    TRecordingHost host(true);
    // Bound by hand first, because the entries can be emptied only after binding has filled them.
    // The page then finds the table bound and keeps it as the test left it.
    host.BindReportModule();
    host.Report.ReportSetPosition = nullptr;
    host.Report.ReportSaveToExcelDir = nullptr;
    page.btnReportClick();

    // The missing position call just drops out of the order. The missing folder export is replaced
    // by ReportSaveToExcel, which takes the documents folder.
    EXPECT_EQ(reportCalls(), (QStringList{"ReportSetOrgServer", "ReportShowForm", "StandardTable", "ReportSetPrnTitle",
                                          "ReportSaveToExcel"}));
    EXPECT_FALSE(QFileInfo::exists(page.ExportFolder));
    ExpectExported(work.filePath(QStringLiteral("Documents/") + PrintTitle + QStringLiteral(".xlsx")));
}

TEST_F(FormHostTest, WithoutTheReportLibraryThePrintoutStopsBeforeAnyCall)
{
    TRecordingHost host(false);
    page.btnReportClick();
    EXPECT_EQ(host.Calls, QStringList{"BindReportModule"});
    EXPECT_TRUE(reportCalls().isEmpty());
    EXPECT_TRUE(reportServer->Requests().empty());
    EXPECT_FALSE(QFileInfo::exists(page.ExportFolder));
}

TEST_F(FormHostTest, PageSetsTheFingerSessionAndOpensAPageThroughTheHost)
{
    TRecordingHost host(false);
    page.btnFingerClick();
    page.btnFingerClick(); // loaded once
    page.btnVerifyClick();
    EXPECT_EQ(host.Calls, (QStringList{"LoadFingerModule", "OpenVerifyPage 38"}));
    // The port is known only at run time, so the expected line is built from the running service.
    const QString server = QStringLiteral("SetOrgServer 127.0.0.1 %1").arg(reportServer->Port());
    EXPECT_EQ(fingerSession, (QStringList{"SetUserID U1", server, "SetUserID U1", server}));
}

TEST_F(FormHostTest, HostRegistrationEndsWithTheHost)
{
    {
        TRecordingHost host(false);
        EXPECT_EQ(TFormHost::Get(), &host);
    }
    EXPECT_EQ(TFormHost::Get(), nullptr);
    page.btnReportClick(); // no host: nothing to bind, nothing called
    EXPECT_TRUE(reportCalls().isEmpty());
}

TEST(ReportRect, MainWindowOrACentredWidthTruncatedTowardZero)
{
    const QRect main(100, 40, 1023, 700);
    // A width of 0 stands for no width of its own: the main window's rectangle comes back
    // unchanged.
    EXPECT_EQ(TReportCall::ReportRect(main, 0), main);
    // The spare width is halved and added to the left edge: (1023 - 800) / 2 = 111 and 100 + 111 =
    // 211. For 900 it is 61, hence 161. Top and height are the main window's.
    EXPECT_EQ(TReportCall::ReportRect(main, 800), QRect(211, 40, 800, 700));
    EXPECT_EQ(TReportCall::ReportRect(main, 900), QRect(161, 40, 900, 700));
    // (799 - 800) / 2 is 0, not -1.
    EXPECT_EQ(TReportCall::ReportRect(QRect(100, 40, 799, 700), 800), QRect(100, 40, 800, 700));
}
