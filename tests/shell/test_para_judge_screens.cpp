// The judge pages as the demo organisation manager opens them from the games page's judge
// registration item: a game read and a field saved, then a post and its scores.
#include "ParaScreenFixture.h"

#include "ListItemDelegate.h"
#include "judge/ParaJudgePages.h"

TEST_F(ParaScreenTest, DemoJudgePages)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnJudgePara"), QStringLiteral("2026年度裁判员注册"));
    ASSERT_TRUE(para);
    EXPECT_EQ(para->ParaMode, 2);
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabJudgeGames);
    QListWidget *games = para->JudgePages()->ListJudgeGames->List;
    ASSERT_GT(games->count(), 1);
    EXPECT_GT(para->JudgePages()->cmbSports_Judge->count(), 0);
    EXPECT_GT(para->JudgePages()->cmbJudgeGameClass->count(), 0);
    QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, games->visualItemRect(games->item(0)).center());
    EXPECT_TRUE(para->JudgePages()->plJudgeGameInfo->isEnabled());
    EXPECT_FALSE(para->JudgePages()->edtJudgeGameID->text().isEmpty());
    EXPECT_EQ(para->JudgePages()->cmbEntryMode->currentIndex(), 2);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-judge-games.png"));

    // A field saved as the manager types it: the demo service takes it.
    standIn->ClearRequests();
    Retype(qobject_cast<QLineEdit *>(para->JudgePages()->JudgeGameEditor(QStringLiteral("Address"))),
           QStringLiteral("演示市新游泳馆"));
    const auto posts = RequestsOf(QStringLiteral("APP_Org_Set_Para"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].decoded.value("fieldname", ""), "Address");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();

    QTest::mouseClick(para->btnJudgeDuty, Qt::LeftButton);
    QListWidget *posts2 = para->JudgePages()->ListDutys->List;
    ASSERT_GT(posts2->count(), 1);
    QTest::mouseClick(posts2->viewport(), Qt::LeftButton, {}, posts2->visualItemRect(posts2->item(0)).center());
    EXPECT_TRUE(para->JudgePages()->lbDutySelected->text().startsWith(QStringLiteral("当前岗位名称:")));
    EXPECT_GT(para->JudgePages()->ListDutyScores->List->count(), 0);
    // A score added for the picked post.
    Focus(para->JudgePages()->edtDutyScore);
    TypeText(para->JudgePages()->edtDutyScore, QStringLiteral("2"));
    Choose(para->JudgePages()->cmbDutyGameClass, 0);
    QTest::mouseClick(para->JudgePages()->btnDutyScore, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Org_Set_Para")).size(), 2u);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-judge-duty.png"));
}
