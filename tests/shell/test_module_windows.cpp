// The main window's binders with the program's windows: the version gate through the login
// window, the fingerprint window's place and the callbacks of the libraries' windows.
#include "../cloud/DataModuleFixture.h"
#include "AppWindows.h"
#include "ModuleBinding.h"
#include "ModuleTestSupport.h"
#include "ModuleUpdate.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Runs the main window's load, push and free functions against copies of the test libraries,
// together with the program's login window. Loading the school module first asks the service for a
// version; an accepted upgrade goes through the login window's updater and the download area
// instead of a load. After a load the main window's tables hold the library handles, and the
// libraries' callbacks lead back to that window, which releases a library or switches its page.
// Tests script the replies and answers beforehand and read the tables, dm and the call log
// afterwards.
class ModuleWindowsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        UseHomeFolder(work.path());
        logPath = work.filePath(QStringLiteral("calls.log"));
        qputenv("VSC_MODULE_LOG", QFile::encodeName(logPath));
        // The program's folder: a copy of the test libraries, so that an update may replace them.
        programDir = work.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir);
        const QDir libs(QCoreApplication::applicationDirPath() + QStringLiteral("/module_libs"));
        for (const QString &name : libs.entryList(QDir::Files))
            QFile::copy(libs.filePath(name), QDir(programDir).filePath(name));
        SetModuleFolder(programDir);

        area.Put(QStringLiteral("libQuorlen.so"), ElfBytes("new school"));
        AppSettings::Instance().SetValue(QStringLiteral("Update"), QStringLiteral("BaseUrl"), area.BaseUrl());

        MakeDM();
        // Set before the windows are built, so that a check for a new program version finds no
        // reply and offers nothing.
        standIn->On(QStringLiteral("APP_Get_Version_Win32"), StandInReply::Code(-5));
        windows = std::make_unique<TProgramWindows>();
        // Both Terminate functions are replaced by empty ones, so that closing a window cannot end
        // the test program.
        main()->Terminate = [] {};
        windows->LoginForm->Terminate = [] {};
        // The same rectangle as in the binding tests, so the finger window is again expected at
        // 1080,710.
        main()->setGeometry(100, 50, 1200, 1000);
    }

    void TearDown() override
    {
        // The windows hold the library handles and receive the callbacks, so they go first, before
        // the target and folder are reset and the base class takes down its part.
        windows.reset();
        SetModuleCallbackTarget({});
        SetModuleFolder(QString());
        qunsetenv("VSC_MODULE_LOG");
        DataModuleTest::TearDown();
    }

    // Borrowed from windows and valid only until TearDown resets it.
    TFrmMainForm *main() const { return windows->FrmMainForm.get(); }

    QStringList takeLog()
    {
        const QStringList lines = QString::fromUtf8(ReadBytes(logPath)).split(u'\n', Qt::SkipEmptyParts);
        QFile::remove(logPath);
        return lines;
    }

    // The reply depends on the interface name alone, so another module asking for its version gets
    // the same one.
    void serveSchoolVersion(const char *version)
    {
        standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({{{"version", version}}})));
    }

    QString logPath;
    QString programDir;
    DownloadArea area;
    std::unique_ptr<TProgramWindows> windows;
};

using Fire = void (*)();

} // namespace

TEST_F(ModuleWindowsTest, SchoolVersionGateThroughTheLoginWindow)
{
    // The recorded question is compared in the form DisplayText gives it, not as the raw literal.
    const QString question =
        DialogService::DisplayText(QStringLiteral("体校管理模块已有新版本可升级！\r\r是否马上升级？"));

    // Not newer: no question, the installed library loads and reports its version.
    serveSchoolVersion("1.1.2016.0401");
    main()->LoadSchoolModule();
    EXPECT_TRUE(main()->SchoolTable.Handle);
    EXPECT_TRUE(dialogs->questions.isEmpty());
    // The recorded number is now the library's own, not the server's, and later checks compare
    // with it: 9.9.2099.0101 is newer than 2.5.2024.0301.
    EXPECT_EQ(dm->SchoolVersion, QStringLiteral("2.5.2024.0301"));
    main()->FreeSchoolModule();

    // Newer, "no": the installed version loads.
    serveSchoolVersion("9.9.2099.0101");
    dialogs->answers = {DialogService::No};
    main()->LoadSchoolModule();
    EXPECT_EQ(dialogs->questions, QStringList(question));
    EXPECT_TRUE(main()->SchoolTable.Handle);
    main()->FreeSchoolModule();

    // Newer, "yes": the update runs instead of the load; the main window comes back.
    main()->show();
    dialogs->answers = {DialogService::Yes};
    // Starts as true, so the test also fails if the panel never appears.
    bool loginEnabledDuringDownload = true;
    QObject::connect(windows->LoginForm->Updater, &TModuleUpdater::PanelShown,
                     [&] { loginEnabledDuringDownload = windows->LoginForm->btnLogin->isEnabled(); });
    main()->LoadSchoolModule();
    EXPECT_FALSE(loginEnabledDuringDownload);
    EXPECT_TRUE(windows->LoginForm->btnLogin->isEnabled());
    // A successful update does not load the new file in the same call; the handle stays empty.
    EXPECT_FALSE(main()->SchoolTable.Handle);
    EXPECT_EQ(ReadBytes(ModuleFilePath(QStringLiteral("Quorlen"))), ElfBytes("new school"));
    EXPECT_EQ(dm->SchoolVersion, QStringLiteral("9.9.2099.0101"));
    EXPECT_TRUE(main()->isVisible());
    EXPECT_FALSE(windows->LoginForm->isVisible());
}

TEST_F(ModuleWindowsTest, LibrariesThatComeWithTheProgramOfferNoUpgrade)
{
    // A report printed and the fingerprint window opened: the fingerprint module's own version is
    // recorded and kept in VersionInfo.ini, the report library's is not; the next login offers
    // no upgrade of either.
    dm->VersionIniPath = work.filePath(QStringLiteral("VersionInfo.ini"));
    WriteBytes(dm->VersionIniPath, "[Versions]\r\nReportVersion=1.1.2016.0401\r\n");
    main()->BindReportModule();
    main()->LoadFingerModule();
    ASSERT_TRUE(main()->ReportTable.Bound);
    ASSERT_TRUE(main()->FingerTable.Handle);
    // The report library names 3.0.2024.0101 as its version, yet the recorded one stays, while the
    // finger module's own number is taken over.
    EXPECT_EQ(dm->ReportVersion, QStringLiteral("1.1.2016.0401"));
    EXPECT_EQ(dm->FingerVersion, QStringLiteral("2.5.2024.0301"));
    dm->WriteVersionInfo();
    const QByteArray ini = ReadBytes(dm->VersionIniPath);
    EXPECT_TRUE(ini.contains("ReportVersion=1.1.2016.0401"));
    EXPECT_TRUE(ini.contains("FingerVersion=2.5.2024.0301"));

    // The program's version equals the installed one and both libraries are far ahead, so an offer
    // could only come from the libraries.
    standIn->On(QStringLiteral("APP_Get_Version_Win32"),
                StandInReply::Rows(Json::array(
                    {{{"version_win32", "8.2.2021.0210"}, {"version_finger", "9.9.2099.0101"}, {"version_report", "9.9.2099.0101"}}})));
    windows->LoginForm->FormShow();
    EXPECT_FALSE(windows->LoginForm->UpgradePending);
    // isVisibleTo asks whether the label would appear together with its window, so the check keeps
    // its meaning while that window is not on screen.
    EXPECT_FALSE(windows->LoginForm->lbUpgrade->isVisibleTo(windows->LoginForm.get()));
    main()->FreeFingerModule();
}

TEST_F(ModuleWindowsTest, FingerWindowPlaceAndSessionPush)
{
    main()->LoadFingerModule();
    ASSERT_TRUE(main()->FingerTable.Handle);
    EXPECT_TRUE(takeLog().contains(QStringLiteral("Pollicard.SetPosition(1080,710,210,330)")));

    dm->UserID = QStringLiteral("U2");
    dm->ServerHost = QStringLiteral("org2.example");
    main()->PushSessionToModules();
    // Only the loaded finger module is called; the empty tables of the others are passed over.
    EXPECT_EQ(takeLog(), QStringList({QStringLiteral("Pollicard.SetUserID(U2)"),
                                      QStringLiteral("Pollicard.SetOrgServer(org2.example,%1)").arg(dm->ServerPort)}));

    main()->FreeFingerModule();
    EXPECT_FALSE(main()->FingerTable.Handle);
    EXPECT_EQ(main()->FingerTable.SetUserID, nullptr);
}

TEST_F(ModuleWindowsTest, ClosingAModuleWindowReleasesOnlyTheSchoolLibraryAfterwards)
{
    // An empty version offers no upgrade, so both loads below go ahead without a question.
    serveSchoolVersion("");
    main()->LoadSchoolModule();
    main()->LoadEnrollModule();
    ASSERT_TRUE(main()->SchoolTable.Handle);
    ASSERT_TRUE(main()->EnrollTable.Handle);

    // Any value other than 0 would do; it shows that a closing module window sets the idle counter
    // back.
    dm->IdleTicks = 30;
    reinterpret_cast<Fire>(main()->EnrollTable.Handle->resolve("TestFireClose"))();
    QCoreApplication::processEvents();
    EXPECT_EQ(dm->IdleTicks, 0);
    EXPECT_TRUE(main()->SchoolTable.Handle);

    reinterpret_cast<Fire>(main()->SchoolTable.Handle->resolve("TestFireClose"))();
    EXPECT_TRUE(main()->SchoolTable.Handle); // still running inside the library
    QCoreApplication::processEvents();
    EXPECT_FALSE(main()->SchoolTable.Handle);
    EXPECT_TRUE(main()->EnrollTable.Handle);

    // Show and hide of a library window disable and enable the page.
    reinterpret_cast<Fire>(main()->EnrollTable.Handle->resolve("TestFireShow"))();
    // Read without running the event queue, so show and hide act at once, unlike the release
    // above.
    EXPECT_FALSE(main()->LayoutMain->isEnabled());
    reinterpret_cast<Fire>(main()->EnrollTable.Handle->resolve("TestFireHide"))();
    EXPECT_TRUE(main()->LayoutMain->isEnabled());
}
