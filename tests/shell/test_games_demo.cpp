// The games page as the demo users see it: screenshots for a reviewer, and the dashboard whole on
// a small and a large screen.
#include "ShellFixture.h"

#include "FitChecks.h"
#include "GridButtonPanel.h"
#include "ListRowClicks.h"
#include "QueuedInput.h"
#include "UForm_GameList.h"
#include "UForm_Personal.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

void SaveGamesShot(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    EXPECT_TRUE(window->grab().save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name)));
}

} // namespace

TEST_F(ShellTest, DemoGamesPages)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();
    EXPECT_EQ(games->lstGames->count(), 11);
    // The organisation's registration statistics item comes first.
    ASSERT_NE(games->lstGames->currentItem(), nullptr);
    EXPECT_EQ(games->lstGames->currentRow(), 1);
    games->lstGames->setCurrentRow(0);
    EXPECT_FALSE(games->plGridButtons->Buttons().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-22.png"));
    games->lstGames->setCurrentRow(6);
    EXPECT_FALSE(games->plGameQRCode2->isHidden());
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-22-competition.png"));

    main()->hide();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    main()->resize(1400, 900);
    WaitForTurn();
    main()->ShowToDoListPage();
    WaitForTurn();
    games = windows->FrmGameList.get();
    EXPECT_EQ(games->lstGames->count(), 3);
    EXPECT_EQ(games->lstGames->currentRow(), 0);
    EXPECT_GE(games->plGridButtons->Buttons().size(), 10);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-30.png"));
}

// ---- the dashboard on a small and a large screen ------------------------------------------------

class GamesLayoutTest : public ShellTest
{
protected:
    void LogInAs(const QString &user, int userFlag, const QSize &size)
    {
        LogIn(user, QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, userFlag);
        ShowAtSize(size);
        if (userFlag == 30) {
            main()->ShowToDoListPage();
            WaitForTurn();
        }
        QCoreApplication::processEvents();
    }

    // A click on the games item of that caption.
    void ClickItem(const QString &caption) const
    {
        QListWidget *list = windows->FrmGameList->lstGames;
        const QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        ClickRow(list, list->row(found.first()));
        ASSERT_EQ(list->currentItem(), found.first());
    }

    // What a reader of the work panel would notice on the item shown: anything cut, over another
    // control or scrolling sideways, blank room under the box, a box that scrolls down into blank
    // room, and a message line out of view.
    QStringList Faults() const
    {
        TFrmGameList *games = windows->FrmGameList.get();
        QStringList faults = LayoutChecks::Misfits(games->LayoutForm, main());
        QScrollArea *box = games->plCommon1;
        QWidget *panel = games->plCommon;
        if (box->verticalScrollBar()->maximum() > 0) {
            int bottom = 0;
            for (QWidget *w : LayoutChecks::BoxControls(panel))
                bottom = std::max(bottom, LayoutChecks::In(w, panel).bottom());
            if (panel->height() - 1 - bottom > 40)
                faults << QStringLiteral("scrolls %1 past its last control").arg(panel->height() - 1 - bottom);
        }
        if (games->plMsg->isVisible()) {
            const QRect line = LayoutChecks::In(games->plMsg, main());
            if (LayoutChecks::Seen(games->plMsg, main()) != line ||
                !LayoutChecks::In(games->LayoutForm, main()).contains(line))
                faults << QStringLiteral("message line out of view");
        }
        return faults;
    }

    // The chosen game's two codes: side by side, both whole at the top, where the window is at least
    // a small laptop's width; then read down with the wheel, at most one row blank under what the
    // box shows at each step and no blank strip under a control it cuts.
    void ReadBothCodesDown(QSize size) const
    {
        TFrmGameList *games = windows->FrmGameList.get();
        ASSERT_TRUE(games->plGameQRCode->isVisible() && games->plGameQRCode2->isVisible());
        auto *box = static_cast<TScrollBox *>(games->plCommon1);
        QWidget *view = box->viewport();
        if (size.width() >= 1366) {
            EXPECT_EQ(LayoutChecks::In(games->plGameQRCode2, view).top(), LayoutChecks::In(games->plGameQRCode, view).top());
            for (QWidget *code : {games->imgGameQRCode1, games->imgGameQRCode2})
                EXPECT_TRUE(view->rect().contains(LayoutChecks::In(code, view))) << LayoutChecks::NameOf(code).toStdString();
        }
        QScrollBar *bar = box->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(LayoutChecks::BlankRoomUnderBoxes(games->LayoutForm), QStringList());
            if (view->height() < box->FullHeight()) {
                QStringList cut;
                for (QWidget *w : LayoutChecks::BoxControls(games->plCommon)) {
                    const QRect at = LayoutChecks::In(w, view);
                    if (at.top() > 0 && at.top() < view->height() && at.bottom() >= view->height())
                        cut << LayoutChecks::NameOf(w);
                }
                EXPECT_EQ(cut, QStringList()) << "cut over a blank strip";
            }
            if (bar->value() == bar->maximum())
                break;
            TurnWheel(view, QPoint(10, 10), -1);
            QTest::qWait(20);
        }
        EXPECT_EQ(bar->value(), bar->maximum());
    }

    // The work panel turned to its foot with the mouse wheel, as a user reads on.
    void ScrollToTheFoot() const
    {
        QScrollArea *box = windows->FrmGameList->plCommon1;
        QScrollBar *bar = box->verticalScrollBar();
        for (int i = 0; i < 50 && bar->value() < bar->maximum(); ++i)
            TurnWheel(box->viewport(), QPoint(10, 10), -1);
    }
};

// Every item of each demo user's list, in the window as the program opens it on a small laptop's
// and a desktop's screen and filling each, chosen after the last item's dashboard was read to its
// foot: the new dashboard shows from its top, nothing cut (a code to scan included), no scrolling
// into blank room, and the message line in view.
TEST_F(GamesLayoutTest, DemoDashboardsFitSmallAndLargeScreens)
{
    LoadDemoRules();
    const struct
    {
        const char *user;
        int flag;
    } users[] = {
        {"13800000020", 20}, {"13800000022", 22}, {"13800000024", 24}, {"13800000028", 22}, {"13800000030", 30}};
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        for (const auto &u : users) {
            const QString name =
                QStringLiteral("%1-%2").arg(QString::fromLatin1(u.user).right(2), LayoutChecks::SizeText(size));
            SCOPED_TRACE(name.toStdString());
            LogInAs(QString::fromLatin1(u.user), u.flag, size);
            TFrmGameList *games = windows->FrmGameList.get();
            ASSERT_TRUE(games->LayoutForm->isVisible());
            ASSERT_GT(games->lstGames->count(), 0);
            // A new user's dashboard starts at its top, its counters and the message line in view as
            // it opens.
            EXPECT_EQ(games->plCommon1->verticalScrollBar()->value(), 0);
            EXPECT_TRUE(games->plMsg->isVisible());
            if (games->lbStatistics->isVisible()) {
                QWidget *view = games->plCommon1->viewport();
                EXPECT_TRUE(view->rect().contains(LayoutChecks::In(games->lbStatistics, view)));
            }
            SaveScreenShot(main(), QStringLiteral("games-dashboard-") + name + QStringLiteral(".png"));
            for (int row = 0; row < games->lstGames->count(); ++row) {
                // The item shown read to its foot before another is chosen.
                if (row != games->lstGames->currentRow())
                    ScrollToTheFoot();
                ChooseGamesRow(row);
                ASSERT_EQ(games->lstGames->currentRow(), row);
                const std::string item = games->lstGames->item(row)->text().toStdString();
                // What the user sees a moment later, once the panels have taken the item's texts
                // (a slow build takes longer over it; a fault that stays still shows).
                if (!QTest::qWaitFor([&] { return Faults().isEmpty(); }, 1000)) {
                    EXPECT_EQ(Faults(), QStringList()) << item;
                }
                EXPECT_EQ(games->plCommon1->verticalScrollBar()->value(), 0) << item;
                SaveScreenShot(main(), QStringLiteral("games-dashboard-%1-%2.png").arg(name).arg(row));
            }
            LogOut();
        }
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
}

// A new game added from the foot of the dashboard, where the user scrolled to: the list read
// again shows its item's dashboard from the top, its report conditions in view, on the item the
// game was added from (the demo list does not hold the new game), and the user is told the game
// was added.
TEST_F(GamesLayoutTest, DemoNewGameShowsTheDashboardFromItsTop)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        LogInAs(QStringLiteral("13800000022"), 22, size);
        TFrmGameList *games = windows->FrmGameList.get();
        // The first item that offers a new game.
        for (int row = 0; row < games->lstGames->count() && !games->btnNewGame->isVisible(); ++row)
            ChooseGamesRow(row);
        ASSERT_TRUE(games->btnNewGame->isVisible());
        const QString addedFrom = games->lstGames->currentItem()->text();
        SCOPED_TRACE(addedFrom.toStdString());
        QScrollArea *box = games->plCommon1;
        // Down to the button with the wheel, as the user reaches it.
        for (int i = 0; i < 50 && box->verticalScrollBar()->value() < box->verticalScrollBar()->maximum(); ++i) {
            const QPointF at(10, 10);
            QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box->viewport(), &wheel);
        }
        box->ensureWidgetVisible(games->btnNewGame);
        QTest::mouseClick(games->edtNewGameName, Qt::LeftButton);
        QTest::sendKeyEvent(QTest::Press, games->edtNewGameName, Qt::Key_unknown, QStringLiteral("演示新赛事"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, games->edtNewGameName, Qt::Key_unknown, QStringLiteral("演示新赛事"),
                            Qt::NoModifier);
        QTest::mouseClick(games->btnNewGame, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(RequestsOf(QStringLiteral("APP_VRS_Create_Game")).size(), 1u);
        EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已添加新赛事：演示新赛事")});
        dialogs->messages.clear();
        ASSERT_NE(games->lstGames->currentItem(), nullptr);
        EXPECT_EQ(games->lstGames->currentItem()->text(), addedFrom);
        EXPECT_TRUE(games->btnNewGame->isVisible());
        EXPECT_EQ(box->verticalScrollBar()->value(), 0);
        const QRect seen(QPoint(0, 0), box->viewport()->size());
        if (games->plCondition->isVisibleTo(games->plCommon)) {
            EXPECT_TRUE(seen.contains(
                QRect(games->plCondition->mapTo(box->viewport(), QPoint(0, 0)), games->plCondition->size())));
        }
        QTest::qWait(50);
        SaveScreenShot(main(), QStringLiteral("games-new-game-%1.png").arg(size.width()));
        standIn->ClearRequests();
        LogOut();
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
}

// The side column of the organisation manager's dashboard in the window as the program opens it
// on each screen and filling it: the registered athletes' drop box and its progress line in view
// when the item shows; a game's two codes to scan side by side where the panel has room for them,
// both whole at the top beside the launch buttons, and read down with the wheel the box leaves at
// most one row blank under what it shows and never a blank strip under a control it cuts; the
// game's day summary beside the launch buttons, not under the scroll bar.
TEST_F(GamesLayoutTest, DemoSideColumnShowsTheDropBoxTheCodesAndTheDaySummaryWhole)
{
    LoadDemoRules();
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        const QString name = LayoutChecks::SizeText(size);
        SCOPED_TRACE(name.toStdString());
        ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000022"), 22, size));
        TFrmGameList *games = windows->FrmGameList.get();
        QWidget *shown = games->plCommon1->viewport();
        ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("在册运动员管理")));
        for (QWidget *w :
             {static_cast<QWidget *>(games->dtAthleteDoc2), static_cast<QWidget *>(games->lbTarget1_Title)}) {
            ASSERT_TRUE(w->isVisible());
            EXPECT_TRUE(shown->rect().contains(LayoutChecks::In(w, shown))) << LayoutChecks::NameOf(w).toStdString();
        }
        // The scroll box fits its lower edge once the layout has settled.
        QTest::qWait(30);
        EXPECT_EQ(LayoutChecks::Misfits(games->LayoutForm, main()), QStringList());
        SaveScreenShot(main(), QStringLiteral("games-drop-box-22-") + name + QStringLiteral(".png"));

        ASSERT_NO_FATAL_FAILURE(ClickItem(QStringLiteral("2026年演示市青少年游泳锦标赛")));
        QTest::qWait(30);
        ASSERT_NO_FATAL_FAILURE(ReadBothCodesDown(size));
        SaveScreenShot(main(), QStringLiteral("games-both-codes-22-") + name + QStringLiteral(".png"));
        QScrollBar *bar = games->plCommon1->verticalScrollBar();
        for (int i = 0; i < 20 && bar->value() > 0; ++i)
            TurnWheel(shown, QPoint(10, 10), 1);
        QPushButton *summary = games->GridButtons.value(QStringLiteral("gbtnGameSum"));
        ASSERT_TRUE(summary && summary->isVisible());
        QTest::mouseClick(summary, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(games->lbStatistics->text().startsWith(QStringLiteral("当日赛况汇总")));
        QTest::qWait(30);
        EXPECT_EQ(LayoutChecks::Misfits(games->LayoutForm, main()), QStringList());
        SaveScreenShot(main(), QStringLiteral("games-day-summary-22-") + name + QStringLiteral(".png"));
        LogOut();
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
}
