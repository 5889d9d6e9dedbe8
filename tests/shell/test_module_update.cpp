// Version check and self-update against the service stand-in and a loopback download area.
#include "../cloud/DataModuleFixture.h"
#include "ModuleBinding.h"
#include "ModuleTestSupport.h"
#include "ModuleUpdate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Exercises the updater from version check to installed file, with scripted service replies and a
// loopback download area, inside a temporary program folder. CheckAllVersions compares versions
// and sets UpgradePending, RunPendingUpdates then downloads and places the program, and
// UpdateModule does this for one library. Downloads pass through a private staging folder, and
// dm's version moves only once the file is in place. Tests read the outcome from the files, dm,
// the area's fetch list and the signals the fixture collects. The helper here reads permission
// bits and gives -1 when the path cannot be examined.
int ModeOf(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

class ModuleUpdateTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        UseHomeFolder(work.path());
        programDir = work.filePath(QStringLiteral("program"));
        QDir().mkpath(programDir);
        SetModuleFolder(programDir);
        AppSettings::Instance().SetValue(QStringLiteral("Update"), QStringLiteral("BaseUrl"), area.BaseUrl());
        WriteBytes(work.filePath(QStringLiteral("VersionInfo.ini")), "[Versions]\r\nFingerVersion=1.1.2016.0401\r\n");
        // The old contents are short plain texts that differ from the downloads, so a test can
        // tell whether a file was replaced.
        WriteBytes(fingerFile(), "old finger");
        WriteBytes(reportFile(), "old report");
        MakeDM();
        dm->VersionIniPath = work.filePath(QStringLiteral("VersionInfo.ini"));
        // Limits the wait to five seconds; the delays set in the tests below, at most 500 ms, stay
        // well under it.
        updater.DownloadTimeoutMs = 5000;
        // These connections cover only the fixture's own updater. A test that builds another one
        // has to connect its signals itself.
        QObject::connect(&updater, &TModuleUpdater::MessageRequested, [this](const QString &m) { messages << m; });
        QObject::connect(&updater, &TModuleUpdater::ProgramReady,
                         [this](const QString &path, const QString &) { programReady << path; });
    }

    void TearDown() override
    {
        SetModuleFolder(QString());
        DataModuleTest::TearDown();
    }

    QString fingerFile() const { return QDir(programDir).filePath(QStringLiteral("libPollicard.so")); }
    static QString programName() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }
    // Where a downloaded program is expected, and the path ProgramReady reports: for an executable
    // named demo it is Update_demo in the program folder.
    QString waitingProgram() const { return QDir(programDir).filePath(QStringLiteral("Update_") + programName()); }
    QString reportFile() const { return QDir(programDir).filePath(QStringLiteral("libPaginex.so")); }

    // One row answers for all modules at once. The school version is fixed far ahead at
    // 9.9.2099.0101, so an upgrade would show up wherever the school module wrongly counted.
    void serveVersions(const char *app, const char *finger, const char *report)
    {
        standIn->On(QStringLiteral("APP_Get_Version_Win32"),
                    StandInReply::Rows(Json::array({{{"version_win32", app},
                                                     {"version_finger", finger},
                                                     {"version_report", report},
                                                     {"version_school", "9.9.2099.0101"}}})));
    }

    DownloadArea area;
    QString programDir;
    TModuleUpdater updater;
    QStringList messages;
    QStringList programReady;
};

} // namespace

// Only the program's version decides. 8.2.2021.0210 equals the installed one and leaves
// UpgradePending false whatever the libraries say; 0211 in the last part is enough to make it
// true, even with older library versions beside it.
TEST_F(ModuleUpdateTest, VersionFetchOffersOnlyTheProgram)
{
    struct Case
    {
        const char *app;
        const char *finger;
        const char *report;
        bool pending;
    };
    const Case cases[] = {
        {"8.2.2021.0210", "1.1.2016.0401", "1.1.2016.0401", false}, // all equal; the newer school is ignored
        {"8.2.2021.0210", "1.1.2016.0402", "1.1.2016.0401", false}, // the libraries come with the program
        {"8.2.2021.0210", "1.1.2016.0401", "1.2", false},
        {"8.2.2021.0211", "1.0", "1.0", true},
        {"", "", "", false}, // a version nobody named is never newer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finger);
        // A new updater for each case, so that a pending flag from an earlier one cannot carry
        // over.
        TModuleUpdater fresh;
        serveVersions(c.app, c.finger, c.report);
        fresh.CheckAllVersions();
        EXPECT_EQ(fresh.UpgradePending, c.pending);
        // The library version is still taken from the reply, although it does not make an upgrade
        // pending.
        EXPECT_EQ(fresh.ServerFingerVersion, QString::fromUtf8(c.finger));
        EXPECT_EQ(standIn->LastRequest().interfaceName, QStringLiteral("APP_Get_Version_Win32"));
        EXPECT_TRUE(standIn->LastRequest().suffix.endsWith(QStringLiteral("澜岳竞赛云")));
    }

    // No reply: nothing changes.
    TModuleUpdater noReply;
    // An error code in place of rows counts as no reply, and the server version then still holds
    // the value the updater started with.
    standIn->On(QStringLiteral("APP_Get_Version_Win32"), StandInReply::Code(-5, QStringLiteral("busy")));
    noReply.CheckAllVersions();
    EXPECT_FALSE(noReply.UpgradePending);
    EXPECT_EQ(noReply.ServerAppVersion, QStringLiteral("1.1.2016.0101"));
}

TEST_F(ModuleUpdateTest, ModuleVersionCheck)
{
    // The argument is an output: the "x" must not survive even for an unknown number, which yields
    // the default 1.1.1000.0101 together with false.
    QString version = QStringLiteral("x");
    const size_t before = standIn->RequestCount();
    EXPECT_FALSE(updater.CheckModuleVersion(6, version));
    EXPECT_EQ(version, QStringLiteral("1.1.1000.0101"));
    EXPECT_EQ(standIn->RequestCount(), before); // no request for an unknown number

    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({{{"version", "1.1.2024.0101"}}})));
    EXPECT_TRUE(updater.CheckModuleVersion(UpdateItem::School, version));
    EXPECT_EQ(version, QStringLiteral("1.1.2024.0101"));
    // The modules share one interface name, so the end of the request tells which of them is
    // meant, here SchoolDLL.
    EXPECT_TRUE(standIn->LastRequest().suffix.endsWith(QStringLiteral("澜岳竞赛云/SchoolDLL")));

    // A row without the version field reads as an empty text. It replaces the value left by the
    // call before and is not newer than the installed version.
    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({Json::object()})));
    EXPECT_FALSE(updater.CheckModuleVersion(UpdateItem::Enroll, version));
    EXPECT_EQ(version, QString());

    // No reply, or an empty version, offers nothing, even over an installed version below the default.
    dm->SchoolVersion = QStringLiteral("1.1.999.0101");
    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Code(-5));
    EXPECT_FALSE(updater.CheckModuleVersion(UpdateItem::School, version));
    EXPECT_EQ(version, QStringLiteral("1.1.1000.0101"));
    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({{{"version", ""}}})));
    EXPECT_FALSE(updater.CheckModuleVersion(UpdateItem::School, version));
    EXPECT_EQ(version, QString());
}

TEST_F(ModuleUpdateTest, PendingUpdateInstallsOnlyTheProgramFromThePrivateFolder)
{
    // All three versions are ahead of the installed ones and all three files are on offer, so
    // fetching a library by mistake would succeed and appear in the area's list.
    serveVersions("8.3.2024.0101", "1.2.2024.0101", "1.3.2024.0101");
    area.Put(QStringLiteral("libPollicard.so"), ElfBytes("new finger"));
    area.Put(QStringLiteral("libPaginex.so"), ElfBytes("new report"));
    area.Put(programName(), ElfBytes("new program"));
    updater.CheckAllVersions();
    ASSERT_TRUE(updater.UpgradePending);
    QStringList titles;
    QObject::connect(&updater, &TModuleUpdater::TitleChanged, [&](const QString &t) { titles << t; });

    EXPECT_TRUE(updater.RunPendingUpdates());

    EXPECT_EQ(area.Fetched(), QStringList(programName()));
    EXPECT_EQ(ReadBytes(fingerFile()), QByteArray("old finger"));
    EXPECT_EQ(ReadBytes(reportFile()), QByteArray("old report"));
    EXPECT_EQ(dm->FingerVersion, QStringLiteral("1.1.2016.0401"));
    EXPECT_EQ(dm->ReportVersion, QStringLiteral("1.1.2016.0401"));
    // The version is recorded once the file is in place, before the new program has ever run. This
    // is what leaves the second run below with nothing to do.
    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.3.2024.0101"));
    EXPECT_EQ(programReady, QStringList(waitingProgram()));
    EXPECT_EQ(ReadBytes(waitingProgram()), ElfBytes("new program"));
    EXPECT_TRUE(QFileInfo(waitingProgram()).isExecutable());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(titles.contains(QStringLiteral("成功拷贝：") + waitingProgram()));
    // It arrived in the program's own private folder, not in the documents.
    const QFileInfo staging(UpdateStagingFolder());
    // QFileInfo::absolutePath gives the parent, so this checks that the staging folder lies
    // directly in the program folder.
    EXPECT_EQ(staging.absolutePath(), QFileInfo(programDir).absoluteFilePath());
    EXPECT_TRUE(staging.isDir());
    EXPECT_EQ(ModeOf(UpdateStagingFolder()), 0700);
    // Hidden entries are counted too, so a leftover file with a leading dot would also fail the
    // check.
    EXPECT_TRUE(QDir(UpdateStagingFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_FALSE(QDir(dm->DocumentsDir).exists(programName()));

    // Everything is current now: a second run downloads nothing.
    EXPECT_TRUE(updater.RunPendingUpdates());
    EXPECT_EQ(area.Fetched().size(), 1);
}

TEST_F(ModuleUpdateTest, ShortDownloadKeepsEverything)
{
    serveVersions("8.3.2024.0101", "1.1.2016.0401", "1.1.2016.0401");
    area.Put(programName(), ElfBytes("new program"), true);
    updater.CheckAllVersions();

    updater.RunPendingUpdates();

    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
    // A failed transfer has its own text; a file that arrived but was refused is announced with
    // 更新文件未安装 instead.
    EXPECT_EQ(messages, QStringList(QStringLiteral("更新下载失败！")));
    EXPECT_TRUE(programReady.isEmpty());
    EXPECT_FALSE(QFile::exists(waitingProgram()));
}

TEST_F(ModuleUpdateTest, DownloadThatIsNoProgramIsRemovedAndTold)
{
    // Each body arrives but must not be installed. The reply case starts with a blank, so
    // recognising it means looking past leading white space. The core dump case carries the ELF
    // mark and is refused all the same: the mark alone is not enough. Its literal is split after
    // \x7f because a hexadecimal escape swallows every hex digit that follows, and E is one; the
    // explicit lengths keep the zero bytes.
    const struct
    {
        const char *name;
        QByteArray body;
        bool longer; // one byte more than the size request announced
        const char *reason;
    } cases[] = {
        {"web page", "<!DOCTYPE html><html><body>404</body></html>", false, "网页"},
        {"reply", " {\"result\":[{\"Ret\":-1}]}", false, "网页"},
        {"empty", "", false, "文件为空"},
        {"other size", ElfBytes("new"), true, "不符"},
        {"no program", "just some text", false, "程序或库文件"},
        {"core dump", QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(9, '\0') + QByteArray("\x04\x00", 2), false,
         "程序或库文件"},
    };
    serveVersions("8.3.2024.0101", "1.1.2016.0401", "1.1.2016.0401");
    WriteBytes(ModuleFilePath(QStringLiteral("Quorlen")), "old school");
    const QString schoolVersion = dm->SchoolVersion;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Program and library get the same body, so RunPendingUpdates and UpdateModule are both
        // tested with each case.
        if (c.longer) {
            area.PutLonger(programName(), c.body);
            area.PutLonger(QStringLiteral("libQuorlen.so"), c.body);
        } else {
            area.Put(programName(), c.body);
            area.Put(QStringLiteral("libQuorlen.so"), c.body);
        }
        TModuleUpdater fresh;
        QObject::connect(&fresh, &TModuleUpdater::MessageRequested, [this](const QString &m) { messages << m; });
        QObject::connect(&fresh, &TModuleUpdater::ProgramReady,
                         [this](const QString &path, const QString &) { programReady << path; });
        fresh.CheckAllVersions();
        fresh.RunPendingUpdates();
        // True does not mean that the library was installed: the file is refused here and the call
        // still returns it. The outcome has to be read from the messages and from dm's versions.
        EXPECT_TRUE(fresh.UpdateModule(UpdateItem::School, QStringLiteral("1.1.2024.0505")));

        // Nothing recorded, nothing started, the old files whole, the download gone.
        EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
        EXPECT_EQ(dm->SchoolVersion, schoolVersion);
        EXPECT_TRUE(programReady.isEmpty());
        EXPECT_FALSE(QFile::exists(waitingProgram()));
        EXPECT_EQ(ReadBytes(ModuleFilePath(QStringLiteral("Quorlen"))), QByteArray("old school"));
        EXPECT_TRUE(QDir(UpdateStagingFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        // One message comes from the program's update and one from the library's, both with the
        // same reason.
        ASSERT_EQ(messages.size(), 2);
        for (const QString &message : messages) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("更新文件未安装："))) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        }
    }
}

TEST_F(ModuleUpdateTest, PlainHttpAreaElsewhereIsRefusedBeforeAnyRequest)
{
    serveVersions("8.3.2024.0101", "1.1.2016.0401", "1.1.2016.0401");
    updater.CheckAllVersions();
    int panels = 0;
    QObject::connect(&updater, &TModuleUpdater::PanelShown, [&] { ++panels; });
    // Three kinds of refused address: plain http to another machine, a scheme other than http or
    // https even on the loopback address, and an address with no scheme at all.
    for (const char *base : {"http://update.example.com", "ftp://127.0.0.1", "update.example.com"}) {
        SCOPED_TRACE(base);
        messages.clear();
        AppSettings::Instance().SetValue(QStringLiteral("Update"), QStringLiteral("BaseUrl"), QString::fromLatin1(base));
        EXPECT_FALSE(UpdateAreaProblem().isEmpty());
        updater.RunPendingUpdates();
        EXPECT_TRUE(updater.UpdateModule(UpdateItem::School, QStringLiteral("9.9")));
        EXPECT_FALSE(updater.DownloadPackage());
        // Three calls give three messages, so each entry point checks the area itself, before a
        // panel is shown or a downloader is created.
        EXPECT_EQ(messages, QStringList(3, UpdateAreaProblem()));
        EXPECT_TRUE(messages.first().contains(QStringLiteral("https://")));
    }
    EXPECT_EQ(panels, 0);
    EXPECT_TRUE(updater.Downloader.isNull());
    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
    EXPECT_TRUE(programReady.isEmpty());

    // Only the address is judged here; no update is started, so nothing is requested from it.
    AppSettings::Instance().SetValue(QStringLiteral("Update"), QStringLiteral("BaseUrl"),
                                     QStringLiteral("https://update.example.com/"));
    EXPECT_TRUE(UpdateAreaProblem().isEmpty());
}

TEST_F(ModuleUpdateTest, ModuleUpdateInstallsOneModuleAndRefusesASecondStart)
{
    area.Put(QStringLiteral("libQuorlen.so"), ElfBytes("new school"));
    // The area holds its answer back for 300 ms and the timer fires after 100 ms, so the second
    // start falls inside the first download. This works because UpdateModule keeps processing
    // events while it waits.
    area.delayMs = 300;
    // Both flags begin with the value that fails the test, so a timer that never fired would be
    // noticed.
    bool secondStart = true;
    bool secondPackage = true;
    QTimer::singleShot(100, [&] {
        secondStart = updater.RunPendingUpdates() && updater.UpdateModule(UpdateItem::Enroll, QStringLiteral("9"));
        secondPackage = updater.DownloadPackage();
    });

    EXPECT_TRUE(updater.UpdateModule(UpdateItem::School, QStringLiteral("1.1.2024.0505")));

    EXPECT_FALSE(secondStart);
    EXPECT_FALSE(secondPackage);
    EXPECT_EQ(ReadBytes(QDir(programDir).filePath(QStringLiteral("libQuorlen.so"))), ElfBytes("new school"));
    EXPECT_EQ(dm->SchoolVersion, QStringLiteral("1.1.2024.0505"));
    EXPECT_EQ(area.Fetched(), QStringList(QStringLiteral("libQuorlen.so")));

    // Numbers other than 3 and 4 download nothing: the program, the libraries that come with it,
    // the result module.
    for (const int item : {UpdateItem::Program, UpdateItem::Report, UpdateItem::Finger, UpdateItem::Result})
        EXPECT_TRUE(updater.UpdateModule(item, QStringLiteral("9.9")));
    // Still the one download from above, although each of the four calls returned true.
    EXPECT_EQ(area.Fetched().size(), 1);
}

TEST_F(ModuleUpdateTest, StoppingDuringADownloadInstallsNothing)
{
    serveVersions("8.3.2024.0101", "1.1.2016.0401", "1.1.2016.0401");
    area.Put(programName(), ElfBytes("new program"));
    area.delayMs = 500;
    updater.CheckAllVersions();
    // The stop comes at 100 ms while the answer is held back until 500 ms, so it always meets a
    // download without a finished file.
    QTimer::singleShot(100, [&] { updater.StopDownload(); });

    // Comes back once the stop has ended the wait; the updater must then no longer count as busy,
    // or later starts would be refused.
    updater.RunPendingUpdates();

    EXPECT_FALSE(updater.IsBusy());
    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
    EXPECT_FALSE(QFile::exists(waitingProgram()));
    EXPECT_TRUE(programReady.isEmpty());
}

// Works on plain paths and needs neither dm nor the service, hence no fixture.
TEST(InstallDownloadedFile, ReplacesByRenameAndLeavesTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("download"));
    const QString target = dir.filePath(QStringLiteral("libPollicard.so"));
    WriteBytes(source, ElfBytes("new"));
    WriteBytes(target, "old");
    // Read and write for the owner make 0400 + 0200 = 0600, a mode the new file has to take over
    // from the one it replaces.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(InstallDownloadedFile(source, target, ElfBytes("new").size()));
    EXPECT_EQ(ReadBytes(target), ElfBytes("new"));
    EXPECT_EQ(ModeOf(target), 0600); // the replaced file's
    EXPECT_FALSE(QFile::exists(source));

    // A missing download leaves the installed file whole.
    QString problem;
    EXPECT_FALSE(InstallDownloadedFile(dir.filePath(QStringLiteral("missing")), target, 0, &problem));
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_EQ(ReadBytes(target), ElfBytes("new"));
    // After one success and one failure only the target is listed: neither the download nor an
    // intermediate copy stays beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList(QStringLiteral("libPollicard.so")));
}

TEST_F(ModuleUpdateTest, FailedPlacementRecordsNothingAndStartsNoUpdater)
{
    serveVersions("8.3.2024.0101", "1.1.2016.0401", "1.1.2016.0401");
    area.Put(programName(), ElfBytes("new program"));
    // The destination cannot be written: a folder stands where the file would go.
    QDir(programDir).mkpath(QStringLiteral("Update_") + programName());
    QStringList titles;
    QObject::connect(&updater, &TModuleUpdater::TitleChanged, [&](const QString &t) { titles << t; });
    updater.CheckAllVersions();

    // The download itself succeeds and only the last step fails, because a file cannot be renamed
    // over a folder. The recorded version must stay as it was, otherwise the next check would take
    // the update as done.
    updater.RunPendingUpdates();

    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
    EXPECT_TRUE(programReady.isEmpty());
    // The failure has to be the last title, so no success title may follow it.
    EXPECT_EQ(titles.last(), QStringLiteral("拷贝失败：") + waitingProgram());
    EXPECT_EQ(messages, QStringList(QStringLiteral("更新文件未安装：文件无法放到位")));
}
