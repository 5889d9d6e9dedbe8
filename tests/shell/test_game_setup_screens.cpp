// Competition setup as the demo organisation manager reaches it from the games page: the game's
// own button shows that game's tree, a sport's panel fills from the demo service, and one tick
// is saved at once.
#include "LayoutChecks.h"
#include "ParaScreenFixture.h"
#include "gamesetup/ParaGameSetup.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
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

// Fields narrower than the value they show: an edit's text (or its prompt while empty) with the
// room of its side actions, a combo's chosen item.
QStringList CutValues(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : LayoutChecks::Controls(root)) {
        int need = 0;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (text.isEmpty())
                continue;
            const int icon = edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit);
            const int width =
                edit->fontMetrics().horizontalAdvance(text) + 4 + int(edit->actions().size()) * (icon + 6 + icon / 4);
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            need = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, 1), edit).width();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->currentText().isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            need = combo->style()
                       ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                          QSize(combo->fontMetrics().horizontalAdvance(combo->currentText()), 1), combo)
                       .width();
        } else {
            continue;
        }
        if (w->width() < need)
            cut << LayoutChecks::NameOf(w) + QStringLiteral(" %1<%2").arg(w->width()).arg(need);
    }
    return cut;
}

} // namespace

TEST_F(ParaScreenTest, DemoSetupPanelsFitTheirPageAtBothSizes)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    QTreeWidget *tree = para->GameSetup()->treeGameInfo;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *game = tree->topLevelItem(0);
    QTreeWidgetItem *swimming = game->child(0);
    const std::pair<QTreeWidgetItem *, QFrame *> levels[] = {
        {game, para->GameSetup()->plGameInfo},
        {swimming, para->GameSetup()->plSportInfo},
        {swimming->child(1), para->GameSetup()->plGroupInfo},
        {swimming->child(1)->child(1), para->GameSetup()->plEventInfo}};
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        const QString sizeName = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(sizeName.toStdString());
        main()->showNormal();
        main()->resize(size);
        WaitForTurn();
        for (const auto &[node, panel] : levels) {
            SCOPED_TRACE(panel->objectName().toStdString());
            ClickNode(tree, node);
            QTest::qWait(20);
            QCoreApplication::processEvents();
            ASSERT_TRUE(panel->isVisible());
            // The panel lies within the window, and its scroll area needs no sideways scrolling.
            const QRect inWindow = LayoutChecks::In(panel, main());
            EXPECT_LE(inWindow.right(), main()->width());
            auto *scroll = panel->findChild<QScrollArea *>();
            ASSERT_TRUE(scroll);
            EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
            QWidget *content = scroll->widget();
            EXPECT_LE(content->width(), scroll->viewport()->width());
            EXPECT_EQ(LayoutChecks::CutCaptions(content), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(content), QStringList());
            EXPECT_EQ(CutValues(content), QStringList());
            SaveScreenShot(main(), QStringLiteral("para-%1-%2.png").arg(panel->objectName(), sizeName));
        }
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ParaScreenTest, DemoGameRulesShowTheGamesTreeAndSaveATick)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    EXPECT_EQ(para->lbFormTitle->text(), QStringLiteral("赛事竞赛规程设置"));
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabGames);
    ASSERT_EQ(para->cmbGames->count(), 1);
    EXPECT_EQ(para->cmbGames->currentText(), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    EXPECT_EQ(para->GameSetup()->CurrentGameID, 1001);
    EXPECT_TRUE(para->plNewGame->isHidden());
    QTreeWidget *tree = para->GameSetup()->treeGameInfo;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *game = tree->topLevelItem(0);
    ASSERT_EQ(game->childCount(), 1);
    QTreeWidgetItem *swimming = game->child(0);
    EXPECT_TRUE(swimming->text(0).startsWith(QStringLiteral("游泳")));
    ASSERT_EQ(swimming->childCount(), 2);
    EXPECT_EQ(swimming->child(1)->childCount(), 2);
    EXPECT_TRUE(para->GameSetup()->plGameInfo->isVisible());
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtGameName")->text(),
              QStringLiteral("2026年演示市青少年游泳锦标赛"));

    ClickNode(tree, swimming);
    EXPECT_TRUE(para->GameSetup()->plSportInfo->isVisible());
    EXPECT_TRUE(para->GameSetup()->plGameInfo->isHidden());
    EXPECT_EQ(para->GameSetup()->CurrentSportID, QStringLiteral("S01"));
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtVenueName")->text(),
              QStringLiteral("演示市体育中心游泳馆"));
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtEntryStartDate")->text(), QStringLiteral("2026-06-01"));
    EXPECT_TRUE(para->GameSetup()->GameParaWidget<QCheckBox>("chkNeedBallCapNo")->isChecked());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Game_Set_Para")).empty());

    auto *shirt = para->GameSetup()->GameParaWidget<QCheckBox>("chkNeedShirtNo");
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
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtGroupName")->text(), QStringLiteral("乙组"));
    ClickNode(tree, swimming->child(1)->child(1));
    EXPECT_TRUE(para->GameSetup()->plEventInfo->isVisible());
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QComboBox>("cmbEventTypeNo")->currentText(),
              QStringLiteral("接力项目"));
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QComboBox>("cmbScoreTypeNo")->currentText(),
              QStringLiteral("前八名计分"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ParaScreenTest, DemoGameRulesFromTheOrganisationListTheLastGames)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnEntry_Para"));
    ASSERT_TRUE(para);
    EXPECT_TRUE(para->plNewGame->isVisible());
    EXPECT_EQ(para->cmbGames->count(), 2);
    EXPECT_EQ(para->cmbGames->currentIndex(), -1);
    EXPECT_EQ(para->GameSetup()->treeGameInfo->topLevelItemCount(), 0);

    // Choosing the swimming game in the list loads it.
    QTest::mouseClick(para->cmbGames, Qt::LeftButton);
    QTest::keyClick(para->cmbGames->view(), Qt::Key_Home);
    QTest::keyClick(para->cmbGames->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(para->GameSetup()->CurrentGameID, 1001);
    EXPECT_EQ(para->GameSetup()->treeGameInfo->topLevelItemCount(), 1);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

TEST_F(ParaScreenTest, DemoTheTreesMenuIsThatOfTheNodeUnderThePointer)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    QTreeWidget *tree = para->GameSetup()->treeGameInfo;
    QTreeWidgetItem *swimming = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem *group = swimming->child(0);
    ClickNode(tree, group);
    ASSERT_EQ(para->GameSetup()->CurrentGroupID, QStringLiteral("G01"));

    // A right click on the sport, as the window system gives it: press, menu request, release.
    const QPoint at = tree->visualItemRect(swimming).center();
    QWidget *view = tree->viewport();
    QTest::mousePress(view, Qt::RightButton, {}, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
    QCoreApplication::sendEvent(view, &request);
    QTest::mouseRelease(view, Qt::RightButton, {}, at);
    QCoreApplication::processEvents();
    ASSERT_TRUE(para->GameSetup()->pmSportFunc->isVisible());
    EXPECT_TRUE(para->GameSetup()->mSportDelete->isVisible());
    EXPECT_FALSE(para->GameSetup()->mGroupDelete->isVisible());
    EXPECT_TRUE(para->GameSetup()->plSportInfo->isVisible());
    EXPECT_EQ(para->GameSetup()->GameParaWidget<QLineEdit>("edtSportName")->text(), QStringLiteral("游泳"));
    EXPECT_TRUE(para->GameSetup()->CurrentGroupID.isEmpty());

    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(para->GameSetup()->pmSportFunc, Qt::LeftButton, {},
                      para->GameSetup()->pmSportFunc->actionGeometry(para->GameSetup()->mSportDelete).center());
    QCoreApplication::processEvents();
    const auto posts = RequestsOf(QStringLiteral("APP_Game_Set_Para"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].decoded.value("functype", ""), "2");
    EXPECT_EQ(posts[0].decoded.value("sportid", ""), "S01");
    EXPECT_FALSE(posts[0].decoded.contains("groupid"));
}
