// Competition setup's side panels as the demo organisation manager opens them on the demo
// swimming game: the participating teams, then the ranking-point types with their place rows.
#include "ParaScreenFixture.h"
#include "gamesetup/ParaGameSetup.h"

#include <QCheckBox>
#include <QTreeWidget>

// The two halves share one open page: the ranking-point checks start from the state the team
// clicks left, so their order matters. ASSERT guards what later lines dereference or index, while
// EXPECT records a failure and lets the run reach the screenshots.
TEST_F(ParaScreenTest, DemoGameTeamsAndRankingPoints)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    ASSERT_EQ(para->GameSetup()->CurrentGameID, 1001);
    ASSERT_TRUE(para->GameSetup()->btnGoDelegation->isVisible());

    QTest::mouseClick(para->GameSetup()->btnGoDelegation, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(para->GameSetup()->plDelegationInfo->isVisible());
    QListWidget *teams = para->GameSetup()->listDelegations->List;
    ASSERT_EQ(teams->count(), 3);
    EXPECT_EQ(teams->item(0)->text(), QStringLiteral("1-演示市第一中学【一中】"));
    EXPECT_EQ(teams->item(2)->text(), QStringLiteral("演示区体育中心【区体】※"));
    // List rows are not widgets, so the click goes to the viewport, at the centre of the row's
    // rectangle in viewport coordinates. Row 1 is the second team, D02.
    QTest::mouseClick(teams->viewport(), Qt::LeftButton, {}, teams->visualItemRect(teams->item(1)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(para->GameSetup()->CurrentDelegationID, QStringLiteral("D02"));
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtDelegationName")->text(),
              QStringLiteral("演示市游泳队"));
    EXPECT_TRUE(para->GameSetup()->GameParaWidget<QCheckBox>("chkAutoDoubleScore")->isChecked());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    SaveScreenShot(main(), QStringLiteral("para-game-teams.png"));

    QTest::mouseClick(para->GameSetup()->btnGoRankScore, Qt::LeftButton);
    QCoreApplication::processEvents();
    // isHidden() is true only if the panel itself was hidden; !isVisible() would also pass with a
    // hidden parent.
    EXPECT_TRUE(para->GameSetup()->plDelegationInfo->isHidden());
    ASSERT_TRUE(para->GameSetup()->plRankScore->isVisible());
    QTreeWidget *types = para->GameSetup()->treeScoreTypes;
    ASSERT_EQ(types->topLevelItemCount(), 1);
    QTreeWidgetItem *root = types->topLevelItem(0);
    // The types hang under a single root and their place rows one level lower: three for the
    // first, two for the second.
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->childCount(), 3);
    EXPECT_EQ(root->child(1)->childCount(), 2);
    // A row under a collapsed parent has an empty rectangle, so this click needs the root
    // expanded. Child index 1 selects type number 2.
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(root->child(1)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(para->GameSetup()->CurrentScoreTypeNo, 2);
    EXPECT_EQ(para->GameSetup()->SideWidget<QLineEdit>("edtScoreRank1")->text(), QStringLiteral("18"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    SaveScreenShot(main(), QStringLiteral("para-game-rankscore.png"));
}
