// Version check and self-update against the service stand-in and a loopback download area.
#include "../cloud/DataModuleFixture.h"
#include "ModuleBinding.h"
#include "ModuleTestSupport.h"
#include "ModuleUpdate.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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
        WriteBytes(fingerFile(), "old finger");
        WriteBytes(reportFile(), "old report");
        MakeDM();
        dm->VersionIniPath = work.filePath(QStringLiteral("VersionInfo.ini"));
        updater.DownloadTimeoutMs = 5000;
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
    QString reportFile() const { return QDir(programDir).filePath(QStringLiteral("libPaginex.so")); }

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

TEST_F(ModuleUpdateTest, VersionFetchOffersOnlyProgramFingerAndReport)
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
        {"8.2.2021.0210", "1.1.2016.0402", "1.1.2016.0401", true},
        {"8.2.2021.0210", "1.1.2016.0401", "1.2", true},
        {"8.2.2021.0211", "1.0", "1.0", true},
        {"", "", "", false}, // a version nobody named is never newer
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.finger);
        TModuleUpdater fresh;
        serveVersions(c.app, c.finger, c.report);
        fresh.CheckAllVersions();
        EXPECT_EQ(fresh.UpgradePending, c.pending);
        EXPECT_EQ(fresh.ServerFingerVersion, QString::fromUtf8(c.finger));
        EXPECT_EQ(standIn->LastRequest().interfaceName, QStringLiteral("APP_Get_Version_Win32"));
        EXPECT_TRUE(standIn->LastRequest().suffix.endsWith(QStringLiteral("澜岳竞赛云")));
    }

    // No reply: nothing changes.
    TModuleUpdater noReply;
    standIn->On(QStringLiteral("APP_Get_Version_Win32"), StandInReply::Code(-5, QStringLiteral("busy")));
    noReply.CheckAllVersions();
    EXPECT_FALSE(noReply.UpgradePending);
    EXPECT_EQ(noReply.ServerAppVersion, QStringLiteral("1.1.2016.0101"));
}

TEST_F(ModuleUpdateTest, ModuleVersionCheck)
{
    QString version = QStringLiteral("x");
    const size_t before = standIn->RequestCount();
    EXPECT_FALSE(updater.CheckModuleVersion(6, version));
    EXPECT_EQ(version, QStringLiteral("1.1.1000.0101"));
    EXPECT_EQ(standIn->RequestCount(), before); // no request for an unknown number

    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({{{"version", "1.1.2024.0101"}}})));
    EXPECT_TRUE(updater.CheckModuleVersion(UpdateItem::School, version));
    EXPECT_EQ(version, QStringLiteral("1.1.2024.0101"));
    EXPECT_TRUE(standIn->LastRequest().suffix.endsWith(QStringLiteral("澜岳竞赛云/SchoolDLL")));

    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Rows(Json::array({Json::object()})));
    EXPECT_FALSE(updater.CheckModuleVersion(UpdateItem::Enroll, version));
    EXPECT_EQ(version, QString());

    // No reply: the default version, newer only than an older installed one.
    standIn->On(QStringLiteral("APP_Check_Version"), StandInReply::Code(-5));
    EXPECT_FALSE(updater.CheckModuleVersion(UpdateItem::School, version));
    dm->SchoolVersion = QStringLiteral("1.1.999.0101");
    EXPECT_TRUE(updater.CheckModuleVersion(UpdateItem::School, version));
    EXPECT_EQ(version, QStringLiteral("1.1.1000.0101"));
}

TEST_F(ModuleUpdateTest, PendingUpdatesRunFingerReportProgramAndRecordVersions)
{
    serveVersions("8.3.2024.0101", "1.2.2024.0101", "1.3.2024.0101");
    area.Put(QStringLiteral("libPollicard.so"), "new finger");
    area.Put(QStringLiteral("libPaginex.so"), "new report");
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    area.Put(programName, "new program");
    updater.CheckAllVersions();
    ASSERT_TRUE(updater.UpgradePending);

    EXPECT_TRUE(updater.RunPendingUpdates());

    EXPECT_EQ(area.Fetched(),
              QStringList({QStringLiteral("libPollicard.so"), QStringLiteral("libPaginex.so"), programName}));
    EXPECT_EQ(ReadBytes(fingerFile()), QByteArray("new finger"));
    EXPECT_EQ(ReadBytes(reportFile()), QByteArray("new report"));
    EXPECT_EQ(dm->FingerVersion, QStringLiteral("1.2.2024.0101"));
    EXPECT_EQ(dm->ReportVersion, QStringLiteral("1.3.2024.0101"));
    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.3.2024.0101"));
    const QByteArray ini = ReadBytes(dm->VersionIniPath);
    EXPECT_TRUE(ini.contains("FingerVersion=1.2.2024.0101"));
    EXPECT_TRUE(ini.contains("ReportVersion=1.3.2024.0101"));
    const QString waiting = QDir(programDir).filePath(QStringLiteral("Update_") + programName);
    EXPECT_EQ(programReady, QStringList(waiting));
    EXPECT_EQ(ReadBytes(waiting), QByteArray("new program"));
    EXPECT_TRUE(QFileInfo(waiting).isExecutable());
    EXPECT_TRUE(messages.isEmpty());

    // Everything is current now: a second run downloads nothing.
    EXPECT_TRUE(updater.RunPendingUpdates());
    EXPECT_EQ(area.Fetched().size(), 3);
}

TEST_F(ModuleUpdateTest, ShortDownloadKeepsTheInstalledModuleAndItsVersion)
{
    serveVersions("8.2.2021.0210", "1.2.2024.0101", "1.3.2024.0101");
    area.Put(QStringLiteral("libPollicard.so"), "new finger", true);
    area.Put(QStringLiteral("libPaginex.so"), "new report");
    updater.CheckAllVersions();

    updater.RunPendingUpdates();

    EXPECT_EQ(ReadBytes(fingerFile()), QByteArray("old finger"));
    EXPECT_EQ(dm->FingerVersion, QStringLiteral("1.1.2016.0401"));
    EXPECT_FALSE(ReadBytes(dm->VersionIniPath).contains("1.2.2024.0101"));
    EXPECT_EQ(messages, QStringList(QStringLiteral("更新下载失败！")));
    // The next step still runs.
    EXPECT_EQ(ReadBytes(reportFile()), QByteArray("new report"));
    EXPECT_EQ(dm->ReportVersion, QStringLiteral("1.3.2024.0101"));
    EXPECT_TRUE(programReady.isEmpty());
}

TEST_F(ModuleUpdateTest, ModuleUpdateInstallsOneModuleAndRefusesASecondStart)
{
    area.Put(QStringLiteral("libQuorlen.so"), "new school");
    area.delayMs = 300;
    bool secondStart = true;
    bool secondPackage = true;
    QTimer::singleShot(100, [&] {
        secondStart = updater.RunPendingUpdates() && updater.UpdateModule(UpdateItem::Enroll, QStringLiteral("9"));
        secondPackage = updater.DownloadPackage();
    });

    EXPECT_TRUE(updater.UpdateModule(UpdateItem::School, QStringLiteral("1.1.2024.0505")));

    EXPECT_FALSE(secondStart);
    EXPECT_FALSE(secondPackage);
    EXPECT_EQ(ReadBytes(QDir(programDir).filePath(QStringLiteral("libQuorlen.so"))), QByteArray("new school"));
    EXPECT_EQ(dm->SchoolVersion, QStringLiteral("1.1.2024.0505"));
    EXPECT_EQ(area.Fetched(), QStringList(QStringLiteral("libQuorlen.so")));

    // Numbers other than 1 to 4 download nothing.
    EXPECT_TRUE(updater.UpdateModule(UpdateItem::Program, QStringLiteral("9.9")));
    EXPECT_TRUE(updater.UpdateModule(UpdateItem::Result, QStringLiteral("9.9")));
    EXPECT_EQ(area.Fetched().size(), 1);
}

TEST_F(ModuleUpdateTest, StoppingDuringADownloadInstallsNothing)
{
    serveVersions("8.3.2024.0101", "1.2.2024.0101", "1.3.2024.0101");
    area.Put(QStringLiteral("libPollicard.so"), "new finger");
    area.Put(QStringLiteral("libPaginex.so"), "new report");
    area.delayMs = 500;
    updater.CheckAllVersions();
    QTimer::singleShot(100, [&] { updater.StopDownload(); });

    updater.RunPendingUpdates();

    EXPECT_FALSE(updater.IsBusy());
    EXPECT_EQ(ReadBytes(fingerFile()), QByteArray("old finger"));
    EXPECT_EQ(dm->FingerVersion, QStringLiteral("1.1.2016.0401"));
    EXPECT_EQ(ReadBytes(reportFile()), QByteArray("old report"));
    EXPECT_TRUE(programReady.isEmpty());
}

TEST(InstallDownloadedFile, ReplacesByRenameAndLeavesTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("download"));
    const QString target = dir.filePath(QStringLiteral("libPollicard.so"));
    WriteBytes(source, "new");
    WriteBytes(target, "old");
    EXPECT_TRUE(InstallDownloadedFile(source, target));
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));

    // A missing download leaves the installed file whole.
    EXPECT_FALSE(InstallDownloadedFile(dir.filePath(QStringLiteral("missing")), target));
    EXPECT_EQ(ReadBytes(target), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(ModuleUpdateTest, FailedPlacementRecordsNothingAndStartsNoUpdater)
{
    serveVersions("8.3.2024.0101", "1.2.2024.0101", "1.1.2016.0401");
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    area.Put(QStringLiteral("libPollicard.so"), "new finger");
    area.Put(programName, "new program");
    // Neither destination can be written: a folder stands where each file would go.
    QFile::remove(fingerFile());
    QDir(programDir).mkpath(QStringLiteral("libPollicard.so"));
    QDir(programDir).mkpath(QStringLiteral("Update_") + programName);
    QStringList titles;
    QObject::connect(&updater, &TModuleUpdater::TitleChanged, [&](const QString &t) { titles << t; });
    updater.CheckAllVersions();

    updater.RunPendingUpdates();

    EXPECT_EQ(dm->FingerVersion, QStringLiteral("1.1.2016.0401"));
    EXPECT_EQ(dm->AppVersion, QStringLiteral("8.2.2021.0210"));
    EXPECT_TRUE(programReady.isEmpty());
    EXPECT_EQ(titles.last(),
              QStringLiteral("拷贝失败：") + QDir(programDir).filePath(QStringLiteral("Update_") + programName));
}
