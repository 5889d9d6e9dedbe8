// Competition setup as the demo organisation manager builds a game's tree: a new game created
// from the top bar, then the swimming game's age groups read back into the import box.
#include "ParaScreenFixture.h"
#include "gamesetup/ParaGameSetup.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTreeWidget>

TEST_F(ParaScreenTest, DemoNewGameAndTheSwimmingGroupsReadBack)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnEntry_Para"));
    ASSERT_TRUE(para);
    ASSERT_TRUE(para->plNewGame->isVisible());
    Focus(para->edtNewGameName);
    TypeText(para->edtNewGameName, QStringLiteral("2026年演示市青少年跳水邀请赛"));
    QTest::mouseClick(para->btnNewGame, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(para->GameSetup()->CurrentGameID, 1003);
    ASSERT_EQ(para->GameSetup()->treeGameInfo->topLevelItemCount(), 1);
    EXPECT_TRUE(para->GameSetup()->treeGameInfo->topLevelItem(0)->text(0).startsWith(
        QStringLiteral("2026年演示市青少年跳水邀请赛")));
    EXPECT_TRUE(para->GameSetup()->plGameInfo->isVisible());
    EXPECT_TRUE(para->edtNewGameName->text().isEmpty());
    EXPECT_EQ(para->cmbGames->currentIndex(), -1);

    // The swimming game, its sport, and the groups it holds read back below the hints.
    Choose(para->cmbGames, 0);
    ASSERT_EQ(para->GameSetup()->CurrentGameID, 1001);
    QTreeWidget *tree = para->GameSetup()->treeGameInfo;
    QTreeWidgetItem *swimming = tree->topLevelItem(0)->child(0);
    tree->scrollToItem(swimming);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(swimming).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(para->GameSetup()->plSportInfo->isVisible());
    dialogs->answers << 6;
    DoubleClickInView(para->GameSetup()->edtGroups->viewport(), QPoint(10, 10));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->questions.value(0),
              QStringLiteral("继续操作将读取该项目年龄组设置，并自动添加到该列表后面！\n\n是否继续？"));
    const QStringList lines = para->GameSetup()->edtGroups->toPlainText().split(u'\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3], QStringLiteral("男子甲组，2010至2011，限报6人，每人限报3项"));
    EXPECT_EQ(lines[4], QStringLiteral("女子乙组，2012至2013，限报6人，每人限报3项，每项限报2人"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    para->GameSetup()->edtGroups->verticalScrollBar()->setValue(
        para->GameSetup()->edtGroups->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-game-groups-readback.png"));
}
