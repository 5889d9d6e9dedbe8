// The sports school's team pages as the demo school manager reaches them: the school's item on
// the games page, "队伍管理", a group of the coach tree, then the external-training plans (a plan
// added) and the year's line-up; screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "UserDoubleClick.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"
#include "team/AthleteTeamPages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace {

const QString SchoolManager = QStringLiteral("13800000030");
const QString SchoolItem = QStringLiteral("演示市体育运动学校");

// Typed as one key with its text, as an input method delivers Chinese.
void Type(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, text, Qt::NoModifier);
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node, bool twice)
{
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    if (twice)
        UserDoubleClick(tree->viewport(), at);
    else
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

TEST_F(DemoAthletePageTest, DemoTeamExternalTrainingPlans)
{
    TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 14);
    ASSERT_FALSE(page->plTeamButtons->isHidden());
    ASSERT_GT(page->CoachTree()->treeCoachs->topLevelItemCount(), 0);
    QTreeWidgetItem *group = page->CoachTree()->treeCoachs->topLevelItem(0)->child(0);
    ASSERT_NE(group, nullptr);
    ClickNode(page->CoachTree()->treeCoachs, group, false);
    EXPECT_EQ(page->CoachTree()->GroupSport, QStringLiteral("游泳组"));
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(page->ActivePage(), page->tabTrainingGame);
    EXPECT_EQ(page->TeamPages()->lbTitle_TrainingGame->text(), QStringLiteral("游泳组 外训计划及实施情况"));
    ASSERT_EQ(page->TeamPages()->ListTrainingGame->count(), 2);

    // A plan added and saved, as the manager types it.
    QTest::mouseClick(page->TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    Type(page->TeamPages()->edtTraningTeam, QStringLiteral("游泳三队"));
    Type(page->TeamPages()->edtTrainingAddress, QStringLiteral("昆明"));
    Type(page->TeamPages()->edtAthleteCounts, QStringLiteral("6"));
    QTest::mouseClick(page->TeamPages()->edtTRainingRemark, Qt::LeftButton);
    ASSERT_TRUE(page->TeamPages()->btnSave_TrainingGame->isEnabled());
    QTest::mouseClick(page->TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    EXPECT_FALSE(page->TeamPages()->btnSave_TrainingGame->isEnabled());
    EXPECT_TRUE(page->TeamPages()->btnAdd_TrainingGame->isEnabled());
    EXPECT_EQ(page->TeamPages()->ListTrainingGame->count(), 2);
    // The save says it went in.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("资料已保存！")});
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("team-external-training-demo.png"));
}

// 外训计划登记 opened after an athlete query by sport, before a group of the coach tree is chosen:
// the list shows the plans of that sport, none in the demo, and never a blank row with a 删除.
TEST_F(DemoAthletePageTest, DemoTeamPlansAfterAnAthleteQueryListNoBlankRow)
{
    TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    QComboBox *sport = page->AthleteList()->cmbSport;
    ASSERT_TRUE(sport->isVisible());
    sport->setFocus();
    while (sport->currentText() != QStringLiteral("游泳") && sport->currentIndex() + 1 < sport->count())
        QTest::keyClick(sport, Qt::Key_Down);
    ASSERT_EQ(sport->currentText(), QStringLiteral("游泳"));
    QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(page->ActivePage(), page->tabTrainingGame);
    QListWidget *plans = page->TeamPages()->ListTrainingGame;
    for (int row = 0; row < plans->count(); ++row)
        EXPECT_FALSE(plans->item(row)->text().isEmpty()) << "row " << row;
    EXPECT_EQ(plans->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(DemoAthletePageTest, DemoTeamGameLineup)
{
    TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->CoachTree()->treeCoachs->topLevelItemCount(), 0);
    // The group's athletes listed, the first one shown: the line-up is of the athlete's sport.
    ClickNode(page->CoachTree()->treeCoachs, page->CoachTree()->treeCoachs->topLevelItem(0)->child(0), true);
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    QTest::mouseClick(page->TeamPages()->btnGameTraining, Qt::LeftButton);
    EXPECT_EQ(page->ActivePage(), page->tabGameTraining);
    ASSERT_EQ(page->TeamPages()->listGameTraining->count(), 3);
    EXPECT_EQ(page->TeamPages()->lbGameTraining->text(),
              QStringLiteral("演示市体育运动学校游泳项目2026年度 大赛备战名单"));
    EXPECT_EQ(page->TeamPages()->edtGameT_Athlete->text(), QStringLiteral("张小明|AT0001"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("team-game-lineup-demo.png"));
}

// 运动员管理 from the menu after the team page, which the games page opened: the athletes in the
// button's own mode, not the team page as it was left.
TEST_F(DemoAthletePageTest, DemoAthleteMenuAfterTheTeamPage)
{
    TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Mode, 14);
    WaitForTurn();
    QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    QPushButton *athletes = main()->CornerBtMenu1;
    ASSERT_TRUE(athletes->isVisible());
    ASSERT_EQ(athletes->text(), QStringLiteral("运动员管理"));
    QTest::mouseClick(athletes, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(main()->CurrentPage, page->LayoutForm);
    EXPECT_EQ(page->Mode, 1);
    EXPECT_TRUE(page->plTeamButtons->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
