// A sports school's printouts as the demo school's manager prints them through the real report
// library, which reads the rows from the demo rules: the whole school's roster chosen from the
// coach tree's menu, saved as PDF, and the demo swimmer's result certificate from his row's menu.
#include "DemoAthletePage.h"
#include "PrintoutChecks.h"
#include "ReportWindowPdf.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

class SchoolPaperTest : public DemoAthletePageTest
{
protected:
    TFrmAthlete *OpenDemoSchool()
    {
        LoadDemoRules();
        return OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    }
};

TEST_F(SchoolPaperTest, WholeSchoolRosterFromTheCoachTreeToPdf)
{
    TFrmAthlete *page = OpenDemoSchool();
    ASSERT_NE(page, nullptr);
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    ASSERT_GT(tree->topLevelItemCount(), 0);
    const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    ASSERT_TRUE(ChooseFromPopup({QStringLiteral("打印全部运动员名单"), QStringLiteral("正式运动员名单")}));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString path = ArtefactPath(QStringLiteral("school-roster-regular.pdf"));
    ASSERT_TRUE(SavePdf(window, path));
    ExpectTexts(PdfText(path), {"演示市体育运动学校正式运动员名单", "项目", "类别", "姓名", "身份证号", "李小红",
                                "张小明", "周小军", "320102201107071206", "重点培养"});
    window->close();
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}

TEST_F(SchoolPaperTest, DemoSwimmersCertificateFromHisRowMenu)
{
    TFrmAthlete *page = OpenDemoSchool();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_EQ(page->CurrentAthleteID, QStringLiteral("AT0007"));
    // The library gets the rows from the page, which reads them from its own server.
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    dm->SetMainServer(standIn->Host(), standIn->Port());
    ASSERT_TRUE(ClickRowButton(page->AthleteList()->ListAthletes, page->AthleteList()->ListAthletes->currentRow()));
    ASSERT_TRUE(ChooseFromPopup({QStringLiteral("打印运动员成绩证明")}));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("report-result-certificate.png"));
    const QString path = ArtefactPath(QStringLiteral("result-certificate.pdf"));
    ASSERT_TRUE(SavePdf(window, path));
    ExpectTexts(PdfText(path), {"演示市体育运动学校", "周小军", "2026年省青少年游泳锦标赛", "男子乙组100米自由泳",
                                "58.32", "2025年省少年游泳冠军赛", "特此证明"});
    window->close();
    ExpectEveryRequestAnswered();
    SetModuleFolder(QString());
}
