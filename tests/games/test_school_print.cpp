// End to end for the demo sports-school manager and the demo supervisor: school statistics
// chosen from the dashboard's school report menu and printed by the real report library, which
// runs the selects against a stand-in answering from the demo rules; the rated statistic's score
// table is dropped once the library has read its rows. Runs from bin/, beside the library and
// the settings file it signs with.
#include "Interface_Function.h"
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace {

QString SavedText(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    QFile::remove(path);
    return SavePdf(window, path) ? PdfText(path) : QString();
}

} // namespace

class SchoolPrintTest : public ShellTest
{
protected:
    void LogInAndReachTheOrgServer(const char *user, int flag)
    {
        LoadDemoRules();
        main()->resize(1400, 900);
        LogIn(QString::fromLatin1(user), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, flag);
        WaitForTurn();
        games = windows->FrmGameList.get();
        orgServer = StartOrgServer(*dm, work, true);
        ASSERT_NE(orgServer, nullptr);
        // The page's own statements reach the same server, signed as the program signs them.
        AppSettings shipped;
        ASSERT_TRUE(shipped.Load(QStringLiteral(VSC_PROGRAM_BIN_DIR "/Velantro_Sports_Cloud.ini")));
        dm->InterfaceFunc->SetSignKey(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("SignKeyText")));
        dm->InterfaceFunc->SetEncryptKey(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("EncryptKeyText")));
    }

    void TearDown() override
    {
        if (QWidget *window = ReportWindow())
            window->close();
        SetModuleFolder(QString());
        if (orgServer) {
            QStringList unanswered;
            for (const RecordedRequest &r : orgServer->UnansweredRequests())
                unanswered << DescribeRequest(r);
            EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join('\n').toStdString();
        }
        orgServer.reset();
        ShellTest::TearDown();
    }

    // The item chosen from the menu the dashboard button drops, its group first, with the mouse.
    void Choose(const char *group, const char *name)
    {
        QPushButton *button = games->GridButtons.value(QStringLiteral("gbtnReport_School"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu *top = games->pmReport_School;
        ASSERT_TRUE(top->isVisible());
        QMenu *sub = top->findChild<QMenu *>(QLatin1String(group));
        ASSERT_NE(sub, nullptr);
        // The group's menu opens a moment after the click, as on hovering.
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(sub->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000));
        QAction *item = sub->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }

    int DropsSent() const
    {
        int drops = 0;
        for (const RecordedRequest &r : orgServer->Requests())
            drops += r.sql.startsWith(QStringLiteral(" drop table School..Temp_Athlete_Total_SC01_13800000030_"));
        return drops;
    }

    TFrmGameList *games = nullptr;
    std::unique_ptr<ServiceStandIn> orgServer;
};

TEST_F(SchoolPrintTest, DemoSchoolManagerPrintsCountsAndTheRatedTeamStatistic)
{
    LogInAndReachTheOrgServer("13800000030", 30);
    ASSERT_EQ(games->lstGames->currentRow(), 0);

    Choose("MenuItem83", "MenuItem84");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("school-report-team-demo-30.png"));
    const QString counts = SavedText(window, QStringLiteral("school-report-team.pdf"));
    for (const char *expected : {"演示市体育运动学校运动员统计表【队伍】", "在读人数", "田径", "42", "游泳"})
        EXPECT_TRUE(counts.contains(QString::fromUtf8(expected))) << expected << "\n" << counts.toStdString();
    window->close();

    Choose("MenuItem97", "MenuItem99");
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(DropsSent(), 1);
    // The library read the rows before the table was dropped: saving again still shows them.
    for (const char *name : {"school-report-rated-team.pdf", "school-report-rated-team-again.pdf"}) {
        const QString rated = SavedText(window, QString::fromLatin1(name));
        for (const char *expected : {"演示市体育运动学校运动队参赛成绩统计表【按赛事类别】", "系统评价分", "田径队", "1380"})
            EXPECT_TRUE(rated.contains(QString::fromUtf8(expected))) << name << " " << expected << "\n"
                                                                      << rated.toStdString();
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolPrintTest, DemoSupervisorPrintsACrossTableOfTheChosenSchool)
{
    LogInAndReachTheOrgServer("13800000022", 22);
    const int last = games->lstGames->count() - 1;
    ChooseGamesRow(last);
    ASSERT_EQ(games->lstGames->currentRow(), last);
    ASSERT_FALSE(games->plQuery_School->isHidden());
    ASSERT_GE(games->cmbQuerySchool->count(), 1);
    QTest::keyClick(games->cmbQuerySchool, Qt::Key_Down);
    ASSERT_EQ(games->cmbQuerySchool->currentIndex(), 0);

    Choose("MenuItem90", "MenuItem92");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString cross = SavedText(window, QStringLiteral("school-report-cross-county.pdf"));
    for (const char *expected : {"演示市体育运动学校运动员统计表【队伍及选送单位】", "选送单位", "田径", "游泳", "总计", "演示区", "38"})
        EXPECT_TRUE(cross.contains(QString::fromUtf8(expected))) << expected << "\n" << cross.toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
