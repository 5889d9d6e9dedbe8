// Competition setup as the demo organisation manager reaches it from the games page: the game's
// own button shows that game's tree, a sport's panel fills from the demo service, and one tick
// is saved at once.
#include "FitChecks.h"
#include "ParaScreenFixture.h"
#include "WheelChecks.h"
#include "WindowEdgeChecks.h"
#include "gamesetup/ParaGameSetup.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    QCoreApplication::processEvents();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCoreApplication::processEvents();
}

// Scrolls a panel's field into view and clicks it near its left end.
void ClickBox(QWidget *box)
{
    if (QScrollArea *scroll = WheelChecks::ScrollOf(box))
        scroll->ensureWidgetVisible(box);
    QCoreApplication::processEvents();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QCoreApplication::processEvents();
}

} // namespace

class ParaLayoutTest : public ParaScreenTest
{
protected:
    // The main window at a screen's size; the size's name for traces and screenshots.
    QString ShowAtSizeNamed(QSize size)
    {
        ShowAtSize(size);
        return LayoutChecks::SizeText(size);
    }

    // The swimming game's setup page as the organisation manager opens it, on a laptop's screen.
    TParaGameSetup *OpenSwimmingSetup()
    {
        TFrmPara *para =
            OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
        if (!para)
            return nullptr;
        ShowAtSize(QSize(1366, 768));
        return para->GameSetup();
    }
};

TEST_F(ParaLayoutTest, DemoSetupPanelsFitTheirPageAtBothSizes)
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
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString sizeName = ShowAtSizeNamed(size);
        SCOPED_TRACE(sizeName.toStdString());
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
            EXPECT_EQ(LayoutChecks::CutTexts(content), QStringList());
            SaveScreenShot(main(), QStringLiteral("para-%1-%2.png").arg(panel->objectName(), sizeName));
        }
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

// Each side panel open beside the panel it belongs to, as the user opens it with its button:
// the teams and the ranking points beside the game, the age limits beside the group. The whole
// page shows every caption, value and button whole, inside its panel, and nothing scrolls sideways.
TEST_F(ParaLayoutTest, DemoSetupPanelsBesideTheirSidePanelsAtBothSizes)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    TParaGameSetup *setup = para->GameSetup();
    QTreeWidget *tree = setup->treeGameInfo;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *game = tree->topLevelItem(0);
    QTreeWidgetItem *group = game->child(0)->child(1);
    struct State
    {
        QTreeWidgetItem *node;
        QPushButton *opener;
        QFrame *panel, *side;
    };
    const State states[] = {{game, setup->btnGoDelegation, setup->plGameInfo, setup->plDelegationInfo},
                            {game, setup->btnGoRankScore, setup->plGameInfo, setup->plRankScore},
                            {group, setup->btnGroupAgeInfo, setup->plGroupInfo, setup->plGroupAgeInfo}};
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString sizeName = ShowAtSizeNamed(size);
        SCOPED_TRACE(sizeName.toStdString());
        for (const State &state : states) {
            SCOPED_TRACE(state.side->objectName().toStdString());
            ClickNode(tree, state.node);
            QTest::mouseClick(state.opener, Qt::LeftButton);
            QTest::qWait(20);
            QCoreApplication::processEvents();
            ASSERT_TRUE(state.panel->isVisible());
            ASSERT_TRUE(state.side->isVisible());
            QWidget *page = para->tabGames;
            // The age-limit button's caption stands one character a line: the style's least width
            // of a text button does not apply, the caption's own size does.
            QStringList cut = LayoutChecks::CutCaptions(page);
            cut.removeIf([](const QString &item) { return item.startsWith(u"btnGroupAgeInfo"); });
            EXPECT_EQ(cut, QStringList());
            if (setup->btnGroupAgeInfo->isVisible()) {
                const QPushButton *age = setup->btnGroupAgeInfo;
                const QRect caption = age->fontMetrics().boundingRect(QRect(0, 0, 1000, 1000), 0, age->text());
                EXPECT_LT(caption.width(), age->width());
                EXPECT_LT(caption.height(), age->height());
            }
            EXPECT_EQ(LayoutChecks::CutTexts(page), QStringList());
            EXPECT_EQ(LayoutChecks::ClippedControls(page), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrolling(page), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrollBars(page), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(page, main()), QStringList());
            for (QFrame *panel : {state.panel, state.side}) {
                auto *scroll = panel->findChild<QScrollArea *>();
                EXPECT_EQ(LayoutChecks::Overlaps(scroll ? scroll->widget() : panel), QStringList());
            }
            SaveScreenShot(main(), QStringLiteral("para-beside-%1-%2.png").arg(state.side->objectName(), sizeName));
        }
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

// A panel shown again opens at its top, not where the user left it.
TEST_F(ParaLayoutTest, DemoSetupPanelShownAgainOpensAtItsTop)
{
    TParaGameSetup *setup = OpenSwimmingSetup();
    ASSERT_TRUE(setup);
    QTreeWidget *tree = setup->treeGameInfo;
    QTreeWidgetItem *game = tree->topLevelItem(0);
    QTreeWidgetItem *swimming = game->child(0);
    for (const auto &[node, panel] : {std::pair{game, setup->plGameInfo}, std::pair{swimming, setup->plSportInfo}}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        ClickNode(tree, node);
        auto *scroll = panel->findChild<QScrollArea *>();
        ASSERT_TRUE(scroll);
        QScrollBar *bar = scroll->verticalScrollBar();
        for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i) {
            const QPointF at(20, 20);
            QWheelEvent wheel(at, scroll->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(scroll->viewport(), &wheel);
        }
        ASSERT_GT(bar->value(), 0);
        ClickNode(tree, node == game ? swimming : game);
        ClickNode(tree, node);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_EQ(bar->value(), 0);
    }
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
    // The sport is only marked: the group stays chosen until an item is picked.
    EXPECT_EQ(para->GameSetup()->CurrentGroupID, QStringLiteral("G01"));
    EXPECT_FALSE(para->GameSetup()->plSportInfo->isVisible());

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

// The wheel turned to scroll each panel of the tree's levels and each side panel passes over their
// drop-down, spin and date boxes: the panel scrolls, no box changes, nothing is sent, also on
// the click that follows.
TEST_F(ParaLayoutTest, DemoSetupPanelsScrollUnderTheWheelAndKeepTheirBoxes)
{
    TParaGameSetup *setup = OpenSwimmingSetup();
    ASSERT_TRUE(setup);
    QTreeWidget *tree = setup->treeGameInfo;
    QTreeWidgetItem *game = tree->topLevelItem(0);
    QTreeWidgetItem *group = game->child(0)->child(1);
    struct Panel
    {
        QTreeWidgetItem *node;
        QPushButton *opener;
        QFrame *panel;
    };
    const Panel panels[] = {{game, nullptr, setup->plGameInfo},
                            {game->child(0), nullptr, setup->plSportInfo},
                            {group, nullptr, setup->plGroupInfo},
                            {group->child(1), nullptr, setup->plEventInfo},
                            {game, setup->btnGoDelegation, setup->plDelegationInfo},
                            {game, setup->btnGoRankScore, setup->plRankScore},
                            {group, setup->btnGroupAgeInfo, setup->plGroupAgeInfo}};
    int scrolled = 0;
    for (const Panel &p : panels) {
        SCOPED_TRACE(p.panel->objectName().toStdString());
        ClickNode(tree, p.node);
        if (p.opener)
            QTest::mouseClick(p.opener, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(p.panel->isVisible());
        scrolled += WheelChecks::WheelOverBoxes(p.panel, *standIn);
    }
    EXPECT_GT(scrolled, 0);
    ClickNode(tree, game);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Game_Set_Para")).empty());
}

// 比赛地点 clicked into and left as it was sends nothing; changed, leaving it sends the new value.
TEST_F(ParaLayoutTest, DemoGameFieldSendsOnlyARealChange)
{
    TParaGameSetup *setup = OpenSwimmingSetup();
    ASSERT_TRUE(setup);
    QTreeWidget *tree = setup->treeGameInfo;
    ClickNode(tree, tree->topLevelItem(0));
    auto *address = setup->GameParaWidget<QLineEdit>("edtGameAddress");
    auto *name = setup->GameParaWidget<QLineEdit>("edtGameName");
    const QString shown = address->text();
    standIn->ClearRequests();
    ClickBox(address);
    ASSERT_TRUE(address->hasFocus());
    ClickBox(name);
    ClickNode(tree, tree->topLevelItem(0));
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Game_Set_Para")).empty());

    ClickBox(address);
    QTest::keyClick(address, Qt::Key_End);
    TypeText(address, QStringLiteral("北馆"));
    ClickNode(tree, tree->topLevelItem(0));
    const auto posts = RequestsOf(QStringLiteral("APP_Game_Set_Para"));
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].decoded.value("fieldname", ""), "GameAddress");
    EXPECT_EQ(posts[0].decoded.value("fieldvalue", ""), ToUtf8(shown + QStringLiteral("北馆")));
}

// An age group typed in full whose add is dropped on its way to the service: the sport's panel
// reloads with the whole entry still there, the gender ticked beside the typed values, and the
// retry does not first ask for a gender.
TEST_F(ParaLayoutTest, DemoAgeGroupAddLostOnTheWayKeepsTheWholeEntry)
{
    TParaGameSetup *setup = OpenSwimmingSetup();
    ASSERT_TRUE(setup);
    QTreeWidget *tree = setup->treeGameInfo;
    ClickNode(tree, tree->topLevelItem(0)->child(0));
    ASSERT_TRUE(setup->plGroupNew->isVisible());
    const std::pair<QLineEdit *, QString> typed[] = {{setup->edtGroupNewName, QStringLiteral("丙组")},
                                                     {setup->edtGroupLimitedAthletes, QStringLiteral("3")},
                                                     {setup->edtGroupNewStartYear, QStringLiteral("2014")},
                                                     {setup->edtGroupNewEndYear, QStringLiteral("2015")}};
    for (const auto &[field, text] : typed) {
        ClickBox(field);
        TypeText(field, text);
    }
    ClickBox(setup->chkMale);
    ASSERT_TRUE(setup->chkMale->isChecked());
    standIn->ClearRequests();
    standIn->FailAt(QStringLiteral("APP_VRS_Create_Group"), 1, NetFault::DropUnread);
    dialogs->answers << DialogService::Yes;
    QTest::mouseClick(setup->btnGroupNew, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs->messages.isEmpty(); }, 5000));
    QTest::qWait(50);
    EXPECT_TRUE(setup->chkMale->isChecked());
    EXPECT_FALSE(setup->chkFemale->isChecked());
    for (const auto &[field, text] : typed)
        EXPECT_EQ(field->text(), text) << field->objectName().toStdString();

    // The retry asks for nothing the form already holds (whether it is sent again while the first
    // one's outcome is unknown is the client's to say).
    dialogs->messages.clear();
    dialogs->answers << DialogService::Yes;
    ClickBox(setup->btnGroupNew);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogs->messages.isEmpty(); }, 5000));
    EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("请至少勾选一个年龄组性别！"))) << Messages().toStdString();
    EXPECT_FALSE(dialogs->messages.contains(QStringLiteral("请先输入起始出生年份！"))) << Messages().toStdString();
}
