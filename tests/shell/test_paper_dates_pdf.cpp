// Dates, ID numbers and phones stay whole in the papers of the demo school, whose layouts give
// them forty-point columns on tables wider than the page: the coach lists chosen from the coach
// tree's menu, printed by the real report library and read back with pdftotext.
#include "DemoAthletePage.h"
#include "PrintoutChecks.h"
#include "ReportWindowPdf.h"
#include "coachtree/AthleteCoachTree.h"

#include <QContextMenuEvent>
#include <QTreeWidget>

class PaperDatesPdfTest : public DemoAthletePageTest
{
protected:
    // A left click on the first node whose caption starts with the text, then its menu as a
    // right click opens it.
    static bool OpenNodeMenu(QTreeWidget *tree, const QString &caption)
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchStartsWith | Qt::MatchRecursive);
        if (found.isEmpty())
            return false;
        tree->scrollToItem(found.first());
        const QPoint at = tree->visualItemRect(found.first()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        return true;
    }

    static QString Printed(const QString &name)
    {
        QWidget *window = ReportWindow();
        if (!window)
            return {};
        const QString path = ArtefactPath(name);
        const QString text = SavePdf(window, path) ? PdfText(path) : QString();
        window->close();
        return text;
    }
};

TEST_F(PaperDatesPdfTest, CoachListsKeepDatesAndIdNumbersOnOneLine)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    ASSERT_NE(page, nullptr);
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    ASSERT_GT(tree->topLevelItemCount(), 0);

    // Twenty-one columns, nine of them dates in forty points.
    ASSERT_TRUE(OpenNodeMenu(tree, tree->topLevelItem(0)->text(0)));
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印全部教练员名单")));
    const QString coaches = Printed(QStringLiteral("school-coach-list.pdf"));
    ExpectTexts(coaches, {"演示市体育运动学校教练员名单", "吴教练", "王教练", "周教练"});
    for (const char *whole : {"1978-05", "1980-03", "1990-10", "2000-07", "2000-08", "2005-03", "2015-01", "2018-12",
                              "2002-07", "2008-09", "2016-01", "2017-12", "2012-07", "2019-03"})
        EXPECT_TRUE(coaches.contains(QLatin1String(whole))) << whole << "\n" << coaches.toStdString();

    // One coach's athletes: the ID numbers in their column beside the dates.
    ASSERT_TRUE(OpenNodeMenu(tree, QStringLiteral("王教练")));
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印教练员带训运动员名单")));
    const QString athletes = Printed(QStringLiteral("school-coach-athletes.pdf"));
    ExpectTexts(athletes, {"演示市体育运动学校教练员带训运动员名单", "张小明", "周小军"});
    for (const char *whole : {"320102201001011200", "320102201107071206", "2010-01", "2011-07", "2022-09", "2024-09"})
        EXPECT_TRUE(athletes.contains(QLatin1String(whole))) << whole << "\n" << athletes.toStdString();

    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}
