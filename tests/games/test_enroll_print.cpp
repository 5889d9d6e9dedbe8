// End to end for the demo's registration reports: the organisation manager prints the list to hand
// in for a unit and the declaring unit the declaration counts by sport, each through its menu on
// the games page; the real report library runs the selects against the stand-in with the demo
// rules and writes the PDFs a reader sees. Runs from bin/, beside the library.
#include "MenuClicks.h"
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

QString Artefact(const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    QFile::remove(path);
    return path;
}

class EnrollPrintTest : public ShellTest
{
protected:
    // The demo user on the games page with the registration item chosen.
    TFrmGameList *OpenRegistrationItem(const char *user, int flag, const char *itemName)
    {
        LoadDemoRules();
        main()->resize(1400, 900);
        LogIn(QLatin1String(user), QStringLiteral("demo1234"));
        EXPECT_EQ(dm->UserFlag, flag);
        WaitForTurn();
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text().contains(QString::fromUtf8(itemName)))
                ChooseGamesRow(i);
        EXPECT_EQ(games->EnrollYear, QStringLiteral("2026"));
        return games;
    }

    // The report window's pages saved as a PDF among the artefacts, read back.
    QString Printed(const QString &pdf, const QString &screenshot)
    {
        QWidget *window = ReportWindow();
        if (!window)
            return {};
        window->resize(1100, 700);
        QTest::qWait(100);
        SaveScreenShot(window, screenshot);
        const QString path = Artefact(pdf);
        const QString text = SavePdf(window, path) ? PdfText(path) : QString();
        window->close();
        return text;
    }
};

} // namespace

TEST_F(EnrollPrintTest, TheOrganisationManagerPrintsTheListToHandInForAUnit)
{
    TFrmGameList *games = OpenRegistrationItem("13800000022", 22, "在册运动员管理");
    ASSERT_FALSE(games->plCondition->isHidden());
    QPushButton *button = games->GridButtons.value(QStringLiteral("gbtnReport_Enroll"));
    ASSERT_TRUE(button && button->isVisible());
    games->cmbUnit->setCurrentIndex(games->cmbUnit->findText(QStringLiteral("演示区体育中心")));
    ASSERT_GE(games->cmbUnit->currentIndex(), 0);

    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(
        ClickMenuPath(games->pmReport_Enroll, {QStringLiteral("mListEnroll"), QStringLiteral("mEnroll_List_New")}));
    const QString text =
        Printed(QStringLiteral("enroll-list-new-unit.pdf"), QStringLiteral("games-enroll-list-demo-22.png"));
    for (const char *expected : {"青少年运动员首次注册申报汇总表", "演示区体育中心", "单位", "项目", "姓名", "参赛年龄",
                                 "王小明", "陈晓燕", "刘一帆", "赵可欣", "320102201401010011"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("孙浩然"))) << "only the chosen unit";
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    SetModuleFolder(QString());
}

TEST_F(EnrollPrintTest, TheDeclaringUnitPrintsTheDeclarationCountsBySport)
{
    TFrmGameList *games = OpenRegistrationItem("13800000020", 20, "本单位在册运动员");
    QPushButton *button = games->GridButtons.value(QStringLiteral("gbtnReport_Declare"));
    ASSERT_TRUE(button && button->isVisible());

    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(ClickMenuPath(games->pmReport_Declare, {QStringLiteral("MenuItem75"), QStringLiteral("MenuItem35")}));
    const QString text =
        Printed(QStringLiteral("enroll-total-new-sport.pdf"), QStringLiteral("games-enroll-total-demo-20.png"));
    // The long title breaks after its dashes, the school's name whole on the next line.
    for (const char *expected : {"青少年运动员首次注册申报统计表", "演示区体育中心", "演示第一中学", "项目", "人数",
                                 "体操", "田径", "游泳", "21", "合计", "46"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    SetModuleFolder(QString());
}
