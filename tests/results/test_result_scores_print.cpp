// End to end for the demo user: game 1001's team-score table and the swimming rank summary
// printed by the real report library, which runs the selects against a stand-in answering from
// the demo rules; the report window is saved as a screenshot and as PDF and read back. Runs
// from bin/, beside the library and the settings file it signs with.
#include "FormHost.h"
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_Result.h"

#include <QAction>
#include <QComboBox>

namespace {

QString PdfPageText(const QString &path, int page)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-f", QString::number(page), "-l", QString::number(page), path, "-"});
    return p.waitForFinished(30000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

} // namespace

TEST_F(ShellTest, DemoTeamScoresAndRankSummaryThroughTheReportLibrary)
{
    LoadDemoRules();
    main()->resize(1500, 900);
    LogIn("13800000022", "demo1234");
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    dm->GameOrgID = dm->OrgID;
    TFrmResult *result = windows->FrmResult.get();
    TFormHost::Get()->SetResultDocGame(1001, "2026年演示市青少年游泳锦标赛");
    main()->OpenResultControlPage();
    WaitForTurn();
    ASSERT_GE(result->cmbGameSport->count(), 1);
    result->cmbGameSport->setCurrentIndex(0);
    ASSERT_EQ(result->NodeSportID, "SW");

    // The organisation server as the report library reaches it, answering from the same rules.
    AppSettings shipped;
    ASSERT_TRUE(shipped.Load(VSC_PROGRAM_BIN_DIR "/Velantro_Sports_Cloud.ini"));
    ServiceStandIn orgServer(shipped.Value("Cloud", "SignKeyText"), shipped.Value("Cloud", "EncryptKeyText"));
    ASSERT_TRUE(orgServer.Start());
    Json rules;
    QString error;
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(VSC_DEMO_RULES, rules, &error));
    ASSERT_TRUE(orgServer.LoadRules(rules, &error)) << error.toStdString();
    qputenv("HOME", QFile::encodeName(work.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("config")));
    SetModuleFolder(VSC_PROGRAM_BIN_DIR);
    dm->SetMainServer(orgServer.Host(), orgServer.Port());
    QDir().mkpath(VSC_ARTEFACT_DIR);

    result->mScoreTableGeneral->trigger();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QCoreApplication::processEvents();
    SaveScreenShot(window, "result-team-scores.png");
    const QString tablePath = QDir(VSC_ARTEFACT_DIR).filePath("result-team-scores.pdf");
    QFile::remove(tablePath);
    ASSERT_TRUE(SavePdf(window, tablePath));
    const QString table = PdfText(tablePath);
    for (const char *expected : {"2026年演示市青少年游泳锦标赛团体总分表", "代表团", "金牌", "总积分", "玄武区", "128"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(expected))) << expected << "\n" << table.toStdString();
    window->close();

    // The summary's rows are read by the program itself, from the service it is logged in to.
    dm->SetMainServer(standIn->Host(), standIn->Port());
    result->mRankList->trigger();
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString rankPath = QDir(VSC_ARTEFACT_DIR).filePath("result-rank-summary.pdf");
    QFile::remove(rankPath);
    ASSERT_TRUE(SavePdf(window, rankPath));
    const QString first = PdfPageText(rankPath, 1);
    for (const char *expected : {"游泳", "组别项目", "第1名", "第8名", "玄武区", "56.07", "运动员11"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(expected))) << expected << "\n" << first.toStdString();
    const QString second = PdfPageText(rankPath, 2);
    EXPECT_TRUE(second.contains("第9名") && second.contains("游泳【9-12名】")) << second.toStdString();
    window->close();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    SetModuleFolder(QString());
}
