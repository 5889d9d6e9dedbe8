// The sports-school window as the demo school user opens it from the main menu: the own school's
// teams, grades and classes at once, then the test items page.
#include "ParaLists.h"
#include "ShellFixture.h"
#include "UForm_SchoolPara.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

class SchoolParaScreenTest : public ShellTest
{
};

TEST_F(SchoolParaScreenTest, DemoSchoolUserOpensTheOwnSchool)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    EXPECT_EQ(dm->UserFlag, 30);
    main()->resize(1400, 900);
    WaitForTurn();
    ASSERT_EQ(main()->CornerBtMenu6->text(), QStringLiteral("系统设置"));
    QTest::mouseClick(main()->CornerBtMenu6, Qt::LeftButton);
    WaitForTurn();
    TFrmSchoolPara *page = windows->FrmSchoolPara.get();
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara2);
    EXPECT_EQ(page->ParaSchoolID, dm->SchoolID);
    EXPECT_TRUE(page->btnSchoolPara->isHidden());
    EXPECT_GT(page->ParaList(QStringLiteral("ListTeams"))->count(), 1);
    EXPECT_GT(page->ParaList(QStringLiteral("ListClasses"))->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-teams.png"));

    QTest::mouseClick(page->btnSchoolPara5, Qt::LeftButton);
    EXPECT_EQ(page->TabControl1->currentWidget(), page->tabSchoolPara5);
    EXPECT_GT(page->ParaList(QStringLiteral("ListTest"))->count(), 1);
    EXPECT_GT(page->ParaList(QStringLiteral("ListOutLine"))->count(), 0);
    EXPECT_GT(page->ParaList(QStringLiteral("ListCourse"))->count(), 1);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-tests.png"));

    QTest::mouseClick(page->btnSchoolPara6, Qt::LeftButton);
    EXPECT_FALSE(page->DetailEdit(QStringLiteral("edtSchool_Address"))->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("schoolpara-details.png"));
}
