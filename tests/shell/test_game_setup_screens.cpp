// Competition setup as the demo organisation manager reaches it from the games page: the game's
// own button shows that game's tree, a sport's panel fills from the demo service, and one tick
// is saved at once.
#include "ParaScreenFixture.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QTreeWidget>

namespace {

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QCoreApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCoreApplication::processEvents();
}

// Scrolls a panel's field into view and clicks its box.
void ClickBox(QCheckBox *box)
{
    for (QWidget *w = box->parentWidget(); w; w = w->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(w)) {
            scroll->ensureWidgetVisible(box);
            break;
        }
    QCoreApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(ParaScreenTest, DemoGameRulesShowTheGamesTreeAndSaveATick)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    EXPECT_EQ(para->lbFormTitle->text(), QStringLiteral("赛事竞赛规程设置"));
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabGames);
    ASSERT_EQ(para->cmbGames->count(), 1);
    EXPECT_EQ(para->cmbGames->currentText(), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    EXPECT_EQ(para->CurrentGameID, 1001);
    EXPECT_TRUE(para->plNewGame->isHidden());
    QTreeWidget *tree = para->treeGameInfo;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *game = tree->topLevelItem(0);
    ASSERT_EQ(game->childCount(), 1);
    QTreeWidgetItem *swimming = game->child(0);
    EXPECT_TRUE(swimming->text(0).startsWith(QStringLiteral("游泳")));
    ASSERT_EQ(swimming->childCount(), 2);
    EXPECT_EQ(swimming->child(1)->childCount(), 2);
    EXPECT_TRUE(para->plGameInfo->isVisible());
    EXPECT_EQ(para->GameParaWidget<QLineEdit>("edtGameName")->text(), QStringLiteral("2026年演示市青少年游泳锦标赛"));

    ClickNode(tree, swimming);
    EXPECT_TRUE(para->plSportInfo->isVisible());
    EXPECT_TRUE(para->plGameInfo->isHidden());
    EXPECT_EQ(para->CurrentSportID, QStringLiteral("S01"));
    EXPECT_EQ(para->GameParaWidget<QLineEdit>("edtVenueName")->text(), QStringLiteral("演示市体育中心游泳馆"));
    EXPECT_EQ(para->GameParaWidget<QLineEdit>("edtEntryStartDate")->text(), QStringLiteral("2026-06-01"));
    EXPECT_TRUE(para->GameParaWidget<QCheckBox>("chkNeedBallCapNo")->isChecked());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Game_Set_Para")).empty());

    auto *shirt = para->GameParaWidget<QCheckBox>("chkNeedShirtNo");
    ClickBox(shirt);
    EXPECT_TRUE(shirt->isChecked());
    const auto posts = RequestsOf(QStringLiteral("APP_Game_Set_Para"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].decoded.value("fieldname", ""), "NeedShirtNo");
    EXPECT_EQ(posts[0].decoded.value("fieldvalue", ""), "1");
    EXPECT_EQ(posts[0].decoded.value("functype", ""), "2");
    EXPECT_EQ(posts[0].decoded.value("sportid", ""), "S01");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-game-sport.png"));

    // An age group and an event fill their panels too.
    ClickNode(tree, swimming->child(1));
    EXPECT_EQ(para->GameParaWidget<QLineEdit>("edtGroupName")->text(), QStringLiteral("乙组"));
    ClickNode(tree, swimming->child(1)->child(1));
    EXPECT_TRUE(para->plEventInfo->isVisible());
    EXPECT_EQ(para->GameParaWidget<QComboBox>("cmbEventTypeNo")->currentText(), QStringLiteral("接力项目"));
    EXPECT_EQ(para->GameParaWidget<QComboBox>("cmbScoreTypeNo")->currentText(), QStringLiteral("前八名计分"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ParaScreenTest, DemoGameRulesFromTheOrganisationListTheLastGames)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnEntry_Para"));
    ASSERT_TRUE(para);
    EXPECT_TRUE(para->plNewGame->isVisible());
    EXPECT_EQ(para->cmbGames->count(), 2);
    EXPECT_EQ(para->cmbGames->currentIndex(), -1);
    EXPECT_EQ(para->treeGameInfo->topLevelItemCount(), 0);

    // Choosing the swimming game in the list loads it.
    QTest::mouseClick(para->cmbGames, Qt::LeftButton);
    QTest::keyClick(para->cmbGames->view(), Qt::Key_Home);
    QTest::keyClick(para->cmbGames->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(para->CurrentGameID, 1001);
    EXPECT_EQ(para->treeGameInfo->topLevelItemCount(), 1);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}
