// The on-site results page as the demo's on-site official meets it: from the games page to
// game 1001's athletics schedule, a heat's results and a high-jump sheet, as screenshots.
#include "FitChecks.h"
#include "Frame_LED.h"
#include "Frame_StringGrid.h"
#include "GridButtonPanel.h"
#include "QueuedInput.h"
#include "ShellFixture.h"
#include "TextUtil.h"
#include "UForm_GameList.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"
#include "WindowEdgeChecks.h"
#include "led/ResultLedPanel.h"
#include "onsite/OnSiteRules.h"
#include "onsite/ResultOnSitePage.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTableView>
#include <QTreeWidget>

namespace {

QTreeWidgetItem *NodeAt(QTreeWidget *tree, std::initializer_list<int> path)
{
    QTreeWidgetItem *item = tree->topLevelItem(0);
    for (int i : path)
        item = item ? item->child(i) : nullptr;
    return item;
}

} // namespace

// The demo's on-site official on game 1001's athletics schedule, opened from the games page.
class OnSiteDemoTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadDemoRules();
        // The results client finds the organisation's server through its record on the central
        // host: both are this stand-in.
        auto &settings = AppSettings::Instance();
        savedPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
        ServeResultsServerRecord();
    }

    void TearDown() override
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedPort);
        ShellTest::TearDown();
    }

    // Logs in, opens the on-site page of the game and picks athletics with the keyboard.
    TFrmResult *OpenAthletics()
    {
        main()->resize(1500, 900);
        LogIn(QStringLiteral("13800000028"), QStringLiteral("demo1234"));
        EXPECT_EQ(dm->UserFlag, 22);
        EXPECT_EQ(dm->UserPower, 10);
        WaitForTurn();

        TFrmGameList *games = windows->FrmGameList.get();
        if (games->lstGames->count() != 1)
            return nullptr;
        games->lstGames->setCurrentRow(0);
        QPushButton *onSite = games->GridButtons.value(QStringLiteral("gbtnResult_VRS"));
        if (!onSite || !games->plGridButtons->Buttons().contains(onSite))
            return nullptr;
        QTest::mouseClick(onSite, Qt::LeftButton);
        WaitForTurn();

        TFrmResult *result = windows->FrmResult.get();
        EXPECT_EQ(result->TabControl1->currentWidget(), result->OnSitePage()->tabResultVRS);
        EXPECT_EQ(result->lbFormTitle->text(), QStringLiteral("2026年演示市青少年游泳锦标赛-赛事编排及现场成绩处理"));
        if (result->OnSitePage()->cmbGameSport_VRS->count() != 2)
            return nullptr;
        result->OnSitePage()->cmbGameSport_VRS->setFocus();
        QTest::keyClick(result->OnSitePage()->cmbGameSport_VRS, Qt::Key_Down);
        QTest::keyClick(result->OnSitePage()->cmbGameSport_VRS, Qt::Key_Down);
        EXPECT_EQ(result->OnSitePage()->OnSiteSportID, QStringLiteral("TJ"));
        EXPECT_EQ(result->OnSitePage()->CurSportEnroll, QStringLiteral("田径"));
        return result;
    }

    QString savedPort;
};

TEST_F(OnSiteDemoTest, HeatAndHeightSheets)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    QTreeWidget *tree = result->OnSitePage()->treeSchedlues;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("2026年演示市青少年游泳锦标赛-田径【共4项】"));

    // The first heat of the 100 m round: its results, the wind and the LED preview.
    ClickTreeNode(tree, NodeAt(tree, {0, 0, 4, 0}));
    EXPECT_EQ(result->OnSitePage()->CurDocType, 6);
    EXPECT_EQ(result->OnSitePage()->ResultGrid_VRS->Model().RowCount(), 4);
    EXPECT_EQ(result->OnSitePage()->ResultGrid_VRS->TitleLabel()->text(),
              QStringLiteral("男子甲组100米-预赛-小项小组成绩-第1组，共4行"));
    EXPECT_FALSE(result->OnSitePage()->plResultWind->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("onsite-results-heat-demo.png"));

    // A changed result is saved and the heat read again; the heat's start list prints.
    QTableView *grid = result->OnSitePage()->ResultGrid_VRS->Grid();
    const QModelIndex cell = grid->model()->index(0, 7);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("11.01"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_FALSE(result->OnSitePage()->plBtnHeatResult->isHidden());
    QTest::mouseClick(result->OnSitePage()->btnSaveResultHeat, Qt::LeftButton);
    EXPECT_TRUE(result->OnSitePage()->plBtnHeatResult->isHidden());
    EXPECT_FALSE(result->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    result->OnSitePage()->mPrintStartListHeat->trigger();
    EXPECT_TRUE(QFile::exists(QDir(DocsDir()).filePath(QStringLiteral("演示赛事报表.pdf"))));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The high jump's sheet at the current height.
    ClickTreeNode(tree, NodeAt(tree, {0, 1, 3, 0}));
    EXPECT_EQ(result->OnSitePage()->CurDocType, 12);
    EXPECT_EQ(result->OnSitePage()->ResultGrid_VRS->Model().RowCount(), 3);
    EXPECT_FALSE(result->OnSitePage()->plResultHeight->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("onsite-results-height-demo.png"));
}

// Typed results not yet saved ask at every way off the page (⊠, 首页, 个人中心), a result still
// in its open cell as well: 否 keeps the page, the typing and the heat, and sends nothing; 是 gives
// the typing up, the page goes and nothing more is sent for it.
TEST_F(OnSiteDemoTest, TypedResultsAskAtEveryWayOff)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    TResultOnSitePage *onSite = result->OnSitePage();
    QTreeWidget *tree = onSite->treeSchedlues;
    ClickTreeNode(tree, NodeAt(tree, {0, 0, 4, 0}));
    ASSERT_EQ(onSite->CurDocType, 6);
    QTableView *grid = onSite->ResultGrid_VRS->Grid();
    const QModelIndex cell = grid->model()->index(0, 7);
    const QString question = DialogService::DisplayText(OnSiteRules::GiveUpEditsQuestion);
    // The typed result committed with Return, or still in its open editor.
    for (const bool committed : {true, false}) {
        SCOPED_TRACE(committed ? "committed" : "in its cell");
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
        ASSERT_NE(editor, nullptr);
        const QString typed = committed ? QStringLiteral("10.99") : QStringLiteral("11.05");
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        if (committed)
            QTest::keyClick(editor, Qt::Key_Return);
        const std::pair<const char *, QAbstractButton *> ways[] = {
            {"⊠", result->RectBtClose}, {"首页", main()->btnHome}, {"个人中心", main()->btnPersonal}};
        const size_t sent = standIn->RequestCount();
        for (const auto &[name, button] : ways) {
            SCOPED_TRACE(name);
            dialogs->questions.clear();
            dialogs->answers = {7};
            QTest::mouseClick(button, Qt::LeftButton);
            WaitForTurn();
            EXPECT_EQ(dialogs->questions, QStringList{question});
            EXPECT_TRUE(result->LayoutForm->isVisible());
            EXPECT_TRUE(onSite->ResultGrid_VRS->IsGridEditing());
            EXPECT_EQ(grid->model()->data(cell).toString(), typed);
            EXPECT_EQ(onSite->CurDocType, 6);
        }
        EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
        if (committed) {
            // Given up on the page itself, the heat stays for the next round.
            dialogs->answers = {6};
            onSite->plResultFuntionDblClick();
            ASSERT_FALSE(onSite->ResultGrid_VRS->IsGridEditing());
        }
    }
    dialogs->questions.clear();
    dialogs->answers = {6};
    const size_t reads = RequestsOf(QStringLiteral("Interface_VRS_Info_Func")).size();
    QTest::mouseClick(result->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{question});
    EXPECT_FALSE(result->LayoutForm->isVisible());
    EXPECT_FALSE(onSite->ResultGrid_VRS->IsGridEditing());
    EXPECT_EQ(RequestsOf(QStringLiteral("Interface_VRS_Info_Func")).size(), reads)
        << "nothing is sent for the page that goes";
}

namespace {

void CollectPaths(QTreeWidgetItem *item, QList<int> path, QList<QList<int>> &paths)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QList<int> child = path;
        child << i;
        paths << child;
        CollectPaths(item->child(i), child, paths);
    }
}

QTreeWidgetItem *NodeAtPath(QTreeWidget *tree, const QList<int> &path)
{
    QTreeWidgetItem *item = tree->topLevelItem(0);
    for (int i : path)
        item = item ? item->child(i) : nullptr;
    return item;
}

} // namespace

// Every node of the demo schedule loads its document, and every command the page offers on it
// is answered: the demo shows no failure anywhere a user can click.
TEST_F(OnSiteDemoTest, EveryNodeAndCommandIsAnswered)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    QTreeWidget *tree = result->OnSitePage()->treeSchedlues;
    QList<QList<int>> paths;
    CollectPaths(tree->topLevelItem(0), {}, paths);
    ASSERT_GT(paths.size(), 20);
    QStringList failures;
    auto check = [&](const QString &where) {
        const QString title = result->OnSitePage()->ResultGrid_VRS->TitleLabel()->text();
        if (title.contains(QStringLiteral("读取数据失败")))
            failures << where + QStringLiteral(": ") + title;
        if (!dialogs->messages.isEmpty())
            failures << where + QStringLiteral(": ") + dialogs->messages.join('|');
        dialogs->messages.clear();
    };
    // The panel around the sport box refreshes the page, as a user brings the whole tree back.
    auto refresh = [&] { UserDoubleClick(result->OnSitePage()->Panel13, QPoint(2, 2)); };
    QSet<QString> documents;
    for (const QList<int> &path : paths) {
        QTreeWidgetItem *node = NodeAtPath(tree, path);
        ASSERT_NE(node, nullptr);
        const QString caption = node->text(0);
        ClickTreeNode(tree, node);
        check(caption);
        if (result->OnSitePage()->CurDocType > 0)
            documents << QString::number(result->OnSitePage()->CurDocType);

        QStringList commands;
        for (QAction *item : result->OnSitePage()->pmVRS->actions())
            if (item->isVisible())
                commands << item->objectName();
        for (const QString &name : commands) {
            ClickTreeNode(tree, NodeAtPath(tree, path));
            dialogs->messages.clear();
            result->OnSitePage()->pmVRS->findChild<QAction *>(name)->trigger();
            check(caption + QStringLiteral(" / ") + name);
            refresh();
            check(caption + QStringLiteral(" / refresh"));
        }
        ClickTreeNode(tree, NodeAtPath(tree, path));
        dialogs->messages.clear();
        for (QPushButton *step : {result->OnSitePage()->btnNextLapNo, result->OnSitePage()->btnDistanceNext,
                                  result->OnSitePage()->btnNextHeightNo, result->OnSitePage()->btnLastHeightNo})
            if (step->isVisibleTo(result->OnSitePage()->plResultFuntion)) {
                QTest::mouseClick(step, Qt::LeftButton);
                check(caption + QStringLiteral(" / ") + step->objectName());
            }
    }

    // The schedule editor: a new item saved, an item deleted after the question.
    refresh();
    ClickTreeNode(tree, NodeAtPath(tree, {1}));
    QTest::mouseClick(result->OnSitePage()->btnAddSchedule_VRS, Qt::LeftButton);
    ASSERT_TRUE(result->OnSitePage()->plResultVRS_ArrangeInfo->isEnabled());
    result->OnSitePage()->edtScheduleEvent_VRS->setEditText(QStringLiteral("400米"));
    QTest::keyClicks(result->OnSitePage()->edtScheduleTime_VRS, QStringLiteral("16:30"));
    QTest::mouseClick(result->OnSitePage()->btnSaveSchedule_VRS, Qt::LeftButton);
    check(QStringLiteral("add a schedule item"));
    ClickTreeNode(tree, NodeAtPath(tree, {1, 0}));
    dialogs->answers = {6};
    QTest::mouseClick(result->OnSitePage()->btnDeleteSchdule_VRS, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions.size(), 1);
    check(QStringLiteral("delete a schedule item"));
    QStringList edits;
    for (const RecordedRequest &request : standIn->Requests())
        if (const Json *title = FindKey(request.decoded, QStringLiteral("functitle")))
            if (JsonText(*title).contains(QStringLiteral("arrange_event")))
                edits << JsonText(*title);
    EXPECT_EQ(edits, QStringList({"add_arrange_event", "delete_arrange_event"}));
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // The demo schedule holds every kind of document the tree makes of athletics.
    EXPECT_EQ(documents.size(), 12) << QStringList(documents.values()).join(',').toStdString();
}

// ---- LED screens ----

// The on-site official writes the stadium screen from the heat on screen: the live results,
// then the heat's confirmed results and the match's schedule.
TEST_F(OnSiteDemoTest, LedScreensFromTheHeatOnScreen)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    ClickTreeNode(result->OnSitePage()->treeSchedlues, NodeAt(result->OnSitePage()->treeSchedlues, {0, 0, 4, 0}));
    ASSERT_EQ(result->OnSitePage()->CurDocType, 6);
    ASSERT_FALSE(result->LedPanel()->plLED->isHidden());
    QTest::mouseClick(result->LedPanel()->btnLED_Result, Qt::LeftButton);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(result->LedPanel()->LedLines.size(), 4);
    EXPECT_TRUE(result->LedPanel()->LedLines.at(0).startsWith(QStringLiteral("3|张一鸣|演示一中|11.02|0.15")))
        << result->LedPanel()->LedLines.at(0).toStdString();
    QFile show(result->LedPanel()->myLED->GetLedFileName());
    ASSERT_TRUE(show.open(QIODevice::ReadOnly));
    const QString text = FromCp936(show.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("2026年演示市青少年游泳锦标赛"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【田径】男子甲组100米预赛"))) << text.toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("onsite-led-live-results-demo.png"));

    for (QPushButton *button : {result->LedPanel()->btnLED_ResultList, result->LedPanel()->btnLED_ResultRank,
                                result->LedPanel()->btnLED_Schedule, result->LedPanel()->btnLED_MatchInfo,
                                result->LedPanel()->btnLED_StartList})
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(result->LedPanel()->LedLines.size(), 4);
}

// ---- layout ----

// The on-site page with a heat's sheet, its LED panel and the schedule editor at a small and a
// large screen: every caption and value whole, nothing drawn over anything else, nothing cut by the
// column around it or beyond the window's right edge, no sideways scrolling, and at least ten rows
// of the result grid in view.
TEST_F(OnSiteDemoTest, ThePageFitsSmallAndLargeScreens)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    ClickTreeNode(result->OnSitePage()->treeSchedlues, NodeAt(result->OnSitePage()->treeSchedlues, {0, 0, 4, 0}));
    ASSERT_EQ(result->OnSitePage()->CurDocType, 6);
    ASSERT_FALSE(result->LedPanel()->plLED->isHidden());
    // The screen's file picked in a folder deep down, as a stadium's installation puts it.
    const QDir deep(QDir(DocsDir()).filePath(QStringLiteral("StadiumInstallation/LedScreenInterface/MainBoard")));
    ASSERT_TRUE(deep.mkpath(QStringLiteral(".")));
    const QString screenFile = deep.filePath(QStringLiteral("LedShowMainBoard.txt"));
    ASSERT_TRUE(QFile(screenFile).open(QIODevice::WriteOnly));
    dialogs->openFiles << screenFile;
    UserDoubleClick(result->LedPanel()->lbLEDFileName);
    ASSERT_EQ(dialogs->openRequests.size(), 1);
    ASSERT_EQ(result->LedPanel()->myLED->GetLedFileName(), screenFile);
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString name = LayoutChecks::SizeText(size);
        SCOPED_TRACE(name.toStdString());
        ShowAtSize(size);
        QWidget *page = result->OnSitePage()->tabResultVRS;
        EXPECT_EQ(LayoutChecks::CutCaptions(page), QStringList());
        EXPECT_EQ(LayoutChecks::Overlaps(page), QStringList());
        EXPECT_EQ(LayoutChecks::BeyondRightEdge(page, main()), QStringList());
        EXPECT_EQ(LayoutChecks::CutTexts(page), QStringList());
        EXPECT_EQ(LayoutChecks::ClippedControls(page), QStringList());
        // The column never scrolls sideways; the result grid scrolls its own columns, as any sheet does.
        EXPECT_EQ(LayoutChecks::SidewaysScrolling(page), QStringList());
        QTableView *grid = result->OnSitePage()->ResultGrid_VRS->Grid();
        const int rowHeight = grid->verticalHeader()->defaultSectionSize();
        EXPECT_GE(grid->viewport()->height(), 10 * rowHeight) << grid->viewport()->height() << "/" << rowHeight;
        SaveScreenShot(main(), QStringLiteral("onsite-layout-") + name + QStringLiteral(".png"));

        // The column wheeled down over its bar to its end, as a user scrolls to the schedule
        // editors: at every stop each editor is whole in view or wholly out of it, and at the end
        // their last row (the delete button beside the date, time, level and venue) stands whole.
        TResultOnSitePage *onSite = result->OnSitePage();
        auto *column = page->findChild<TScrollBox *>(QStringLiteral("scrResultVRS_Right"));
        ASSERT_NE(column, nullptr);
        QScrollBar *bar = column->verticalScrollBar();
        const QList<QWidget *> editors = LayoutChecks::Controls(onSite->plResultVRS_Arrange);
        const auto cutEditors = [&] {
            QStringList cut;
            const QRect view = column->viewport()->rect();
            for (QWidget *w : editors)
                if (const QRect at = LayoutChecks::In(w, column->viewport()); at.intersects(view) && !view.contains(at))
                    cut << LayoutChecks::NameOf(w) + QStringLiteral(" ") + LayoutChecks::RectText(at);
            return cut;
        };
        for (int turn = 0;; ++turn) {
            EXPECT_EQ(cutEditors(), QStringList())
                << bar->value() << "/" << bar->maximum() << " in a view of " << column->viewport()->height();
            if (bar->value() >= bar->maximum() || turn == 40)
                break;
            TurnWheel(bar, bar->rect().center(), -1);
            QCoreApplication::processEvents();
            QTest::qWait(30);
            QCoreApplication::processEvents();
        }
        for (QWidget *w : std::initializer_list<QWidget *>{onSite->btnDeleteSchdule_VRS, onSite->edtScheduleDate_VRS,
                                                           onSite->edtScheduleTime_VRS, onSite->edtScheduleMatch_VRS,
                                                           onSite->edtScheduleVenue_VRS})
            EXPECT_TRUE(column->viewport()->rect().contains(LayoutChecks::In(w, column->viewport())))
                << LayoutChecks::NameOf(w).toStdString() << " "
                << LayoutChecks::RectText(LayoutChecks::In(w, column->viewport())).toStdString() << " in "
                << column->viewport()->height();
        SaveScreenShot(main(), QStringLiteral("onsite-editors-") + name + QStringLiteral(".png"));
        // Back at the top for the next size, as the page opens.
        for (int turn = 0; bar->value() > 0 && turn < 40; ++turn) {
            TurnWheel(bar, bar->rect().center(), 1);
            QCoreApplication::processEvents();
        }
    }
}

// The schedule tree with every node open, and each document of the demo schedule in the grid, at
// the sizes the window opens at and fills on a small and a large screen: every node's caption with
// its publish labels read whole without a sideways bar, every column's title and values whole in
// the grid's view, and nothing else of the page cut or over another control.
TEST_F(OnSiteDemoTest, TreeAndEveryDocumentShowWhole)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    TResultOnSitePage *onSite = result->OnSitePage();
    QTreeWidget *tree = onSite->treeSchedlues;
    QList<QList<int>> paths;
    CollectPaths(tree->topLevelItem(0), {}, paths);
    ASSERT_GT(paths.size(), 20);
    tree->expandAll();
    bool published = false;
    for (const QList<int> &path : paths)
        published = published || NodeAtPath(tree, path)->text(0).contains(QStringLiteral("【已发布："));
    ASSERT_TRUE(published);
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString name = LayoutChecks::SizeText(size);
        SCOPED_TRACE(name.toStdString());
        ShowAtSize(size);
        EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
        QScrollBar *down = tree->verticalScrollBar();
        for (int at = down->minimum();; at = std::min(at + down->pageStep(), down->maximum())) {
            down->setValue(at);
            EXPECT_EQ(LayoutChecks::CutTreeRows(tree), QStringList()) << at;
            if (at >= down->maximum())
                break;
        }
        SaveScreenShot(main(), QStringLiteral("onsite-tree-") + name + QStringLiteral(".png"));
        QSet<int> documents;
        for (const QList<int> &path : paths) {
            QTreeWidgetItem *node = NodeAtPath(tree, path);
            ClickTreeNode(tree, node);
            // The column's scroll box sets its fold once the layouts the document changed have run.
            QCoreApplication::processEvents();
            QTest::qWait(30);
            QCoreApplication::processEvents();
            const int document = onSite->CurDocType;
            if (onSite->ResultGrid_VRS->Model().RowCount() == 0 || documents.contains(document))
                continue;
            documents << document;
            SCOPED_TRACE(node->text(0).toStdString());
            QTableView *grid = onSite->ResultGrid_VRS->Grid();
            EXPECT_EQ(LayoutChecks::CutCells(grid), QStringList());
            // A slow build takes longer to settle the fold; a fault that stays still shows.
            if (!QTest::qWaitFor([&] { return LayoutChecks::Misfits(onSite->tabResultVRS, main()).isEmpty(); }, 1000)) {
                EXPECT_EQ(LayoutChecks::Misfits(onSite->tabResultVRS, main()), QStringList());
            }
            SaveScreenShot(main(), QStringLiteral("onsite-document-%1-%2.png").arg(document).arg(name));
        }
        EXPECT_GE(documents.size(), 8) << name.toStdString();
    }
}

// The game's name at the head of the on-site page is a link where its text stands: a click on the
// blank band above it, or on the room beside it, opens nothing and shows no hand; a click on the
// name opens the game's page.
TEST_F(OnSiteDemoTest, OnlyTheGameNameOpensItsWebPage)
{
    TFrmResult *result = OpenAthletics();
    ASSERT_NE(result, nullptr);
    QLabel *name = result->OnSitePage()->lbGameName_VRS;
    ASSERT_TRUE(name->isVisible());
    ASSERT_FALSE(name->text().isEmpty());
    const QRect text =
        name->fontMetrics().boundingRect(name->contentsRect(), int(name->alignment()) | Qt::TextWordWrap, name->text());
    ASSERT_GT(name->height(), text.height() + 10) << "no blank band above the name to click";
    opened.clear();
    for (const QPoint blank : {QPoint(text.center().x(), 2), QPoint(name->width() - 3, text.center().y())}) {
        if (text.contains(blank))
            continue;
        QTest::mouseMove(name, blank);
        EXPECT_NE(name->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(name, Qt::LeftButton, {}, blank);
    }
    EXPECT_EQ(opened, QStringList());
    QTest::mouseMove(name, text.center());
    EXPECT_EQ(name->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(name, Qt::LeftButton, {}, text.center());
    EXPECT_EQ(opened.size(), 1);
}
