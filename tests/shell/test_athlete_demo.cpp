// The athlete page as a demo user reaches it: screenshots for a reviewer.
#include "ShellFixture.h"

#include "UForm_Athlete.h"

#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

TEST_F(ShellTest, DemoAthletePageOfTheSportsSchool)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    WaitForTurn();
    main()->resize(1400, 900);
    main()->CornerBtMenuClick(main()->CornerBtMenu1);
    WaitForTurn();
    TFrmAthlete *page = windows->FrmAthlete.get();
    EXPECT_EQ(page->treeCoachs->topLevelItemCount(), 1);
    EXPECT_GE(page->cmbSport->count(), 3);
    page->cmbSport->setCurrentIndex(0);
    page->btnQueryClick();
    EXPECT_EQ(page->ListAthletes->count(), 4);
    EXPECT_EQ(page->lbAthleteCounts->text(), QStringLiteral("共有：4 人"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-page-demo-school.png"));
}

// A declaring unit's page as the games page opens it: the opener, then the page switcher.
TEST_F(ShellTest, DemoAthletePageOfADeclaringUnit)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000020"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 20);
    WaitForTurn();
    main()->resize(1400, 900);
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->OpenAthleteFormWithRights(dm->UserFlag, dm->StaffID, 11, 1001, QString(), false, true, true);
    main()->OpenAthletePage();
    WaitForTurn();
    EXPECT_EQ(page->ActivationCount, 1);
    EXPECT_EQ(page->AccessMode, 3);
    EXPECT_FALSE(page->btnAddAthlete->isHidden());
    EXPECT_FALSE(page->cmbUnit->isHidden());
    // Several sports and no choice: the first query is refused without a word.
    EXPECT_EQ(page->ListAthletes->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    page->cmbSport->setCurrentIndex(page->cmbSport->findText(QStringLiteral("游泳")));
    page->btnQueryClick();
    EXPECT_EQ(page->ListAthletes->count(), 4);
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-page-demo-unit.png"));
}
