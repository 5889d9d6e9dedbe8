// Pages at the sizes users meet them at (a desktop's 1920x1080, a laptop's 1366x768 and the window
// the program opens there, 1200x728): what they show first is whole, no band of blank room stands
// where the next row would show, and a value's first character is in view. The demo's rules answer
// each query with its own rows.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListRowClicks.h"
#include "QueuedInput.h"

#include "UForm_Staff.h"
#include "gameresults/AthleteGameResults.h"
#include "related/AthleteRelatedRecords.h"
#include "team/AthleteTeamPages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// How far a line edit's text is scrolled off to its left: 0 when its first character shows.
int ScrolledOffLeft(QLineEdit *edit)
{
    // The cursor of an empty edit of the same look stands where the text begins.
    QLineEdit blank;
    blank.setFont(edit->font());
    blank.setFrame(edit->hasFrame());
    blank.setTextMargins(edit->textMargins());
    blank.setAlignment(edit->alignment());
    blank.resize(edit->size());
    const int start = blank.cursorRect().left();
    const QString text = edit->displayText();
    const int before = edit->fontMetrics().horizontalAdvance(text.left(edit->cursorPosition()));
    return std::max(0, start + before - edit->cursorRect().left());
}

} // namespace

class PageRoomTest : public DemoAthletePageTest
{
protected:
    void ClickDashboard(const QString &item, const char *button)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(item));
        QPushButton *launcher = windows->FrmGameList->GridButtons.value(QString::fromLatin1(button));
        ASSERT_TRUE(launcher && launcher->isVisible()) << button;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }

    // The scroll area around w, inside root.
    static QScrollArea *BoxAround(QWidget *w)
    {
        for (QWidget *up = w->parentWidget(); up; up = up->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget() && area->widget()->isAncestorOf(w))
                return area;
        return nullptr;
    }

    // Where w stands in the view of the box around it, and whether it is whole there.
    static bool WholeInView(QWidget *w)
    {
        QScrollArea *box = BoxAround(w);
        if (!box)
            return false;
        return box->viewport()->rect().contains(LayoutChecks::In(w, box->viewport()));
    }
};

// ---- the demo's rules -----------------------------------------------------------------------------

// The coach's own 参赛成绩管理 shows the athlete's results: the rows that answer the result query
// are result rows, with the result's id, game and result, not the counts of the staff groups.
TEST_F(PageRoomTest, DemoCoachResultListIsAnsweredByItsOwnRule)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000023"), 23, QSize(1366, 768));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowListedAthlete(page, QStringLiteral("张小明")));
    standIn->ClearRequests();
    QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
    ASSERT_NE(menu, nullptr);
    page->RelatedRecords()->mInfo_ResultGame->trigger();
    menu->close();
    ASSERT_EQ(page->ActivePage(), page->tabGameResult);
    QListWidget *list = page->GameResults()->ListResult;
    ASSERT_EQ(list->count(), 2);
    for (int row = 0; row < list->count(); ++row)
        EXPECT_TRUE(list->item(row)->text().contains(QStringLiteral("游泳"))) << list->item(row)->text().toStdString();
    bool asked = false;
    for (const RecordedRequest &r : standIn->Requests())
        if (r.sql.contains(QStringLiteral("school..Result_Game a")) &&
            r.sql.startsWith(QStringLiteral("select 0 as Type,a.athleteID"))) {
            asked = true;
            EXPECT_FALSE(r.unanswered);
        }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// ---- the dashboard ----------------------------------------------------------------------------------

// 当日赛况汇总 pressed where the user scrolled the dashboard down to it: the answer is drawn where
// the user reads, whole in the box's view, at each size.
TEST_F(PageRoomTest, DaySummaryShowsInTheScrolledDashboard)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, 22);
        WaitForTurn();
        Resize(size);
        TFrmGameList *games = windows->FrmGameList.get();
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("2026年演示市青少年游泳锦标赛")));
        Settle();
        QPushButton *summary = games->GridButtons.value(QStringLiteral("gbtnGameSum"));
        ASSERT_TRUE(summary && summary->isVisible());
        // Down with the wheel as far as the button stays in view.
        QScrollArea *box = games->plCommon1;
        QScrollBar *bar = box->verticalScrollBar();
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i) {
            const int before = bar->value();
            TurnWheel(box->viewport(), QPoint(10, 10), -1);
            Settle();
            if (!WholeInView(summary)) {
                bar->setValue(before);
                break;
            }
        }
        if (size.height() < 1000) {
            ASSERT_GT(bar->value(), 0) << "the dashboard does not scroll";
        }
        ASSERT_TRUE(WholeInView(summary));
        QTest::mouseClick(summary, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(games->lbStatistics->text().startsWith(QStringLiteral("当日赛况汇总")));
        const QRect at = LayoutChecks::In(games->lbStatistics, box->viewport());
        EXPECT_TRUE(box->viewport()->rect().contains(at))
            << LayoutChecks::RectText(at).toStdString() << " in " << box->viewport()->height();
        SaveScreenShot(main(), QStringLiteral("room-day-summary-%1.png").arg(SizeName(size)));
        LogOut();
    }
}

// ---- the team pages ---------------------------------------------------------------------------------

// A line-up of the group opened: 备战赛事 shows the game's name from its first character, at each
// size.
TEST_F(PageRoomTest, LineupGameNameShowsItsFirstCharacter)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Restart();
        TFrmAthlete *page = OpenTeamGroup(size);
        ASSERT_NE(page, nullptr);
        Resize(size);
        QTest::mouseClick(page->TeamPages()->btnGameTraining, Qt::LeftButton);
        Settle();
        QListWidget *list = page->TeamPages()->listGameTraining;
        ASSERT_GT(list->count(), 0);
        ClickRow(list, 0);
        Settle();
        QComboBox *game = page->TeamPages()->cmbGameT_GameName;
        ASSERT_FALSE(game->currentText().isEmpty());
        EXPECT_EQ(ScrolledOffLeft(game->lineEdit()), 0) << game->currentText().toStdString();
        SaveScreenShot(main(), QStringLiteral("room-lineup-%1.png").arg(SizeName(size)));
    }
}

// 参赛成绩登记 beside the group's athletes, in its entry mode and after 切换到导入模式: the result list
// and the coach box open whole in the page's view, the page unscrolled, and no blank band taller than
// a row stands between the part above and the list.
TEST_F(PageRoomTest, TeamGameResultListOpensWholeUnderItsEntry)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        Restart();
        TFrmAthlete *page = OpenTeamGroup(size);
        ASSERT_NE(page, nullptr);
        Resize(size);
        QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")), Qt::LeftButton);
        Settle();
        ASSERT_EQ(page->ActivePage(), page->tabGameResult);
        TAthleteGameResults *results = page->GameResults();
        for (const bool import : {false, true}) {
            SCOPED_TRACE(import ? "import" : "entry");
            if (import) {
                QTest::mouseClick(results->btnToImport_GameResult, Qt::LeftButton);
                Settle();
                ASSERT_TRUE(results->plResultEntry->isVisible());
            }
            QScrollArea *box = BoxAround(results->ListResult);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->verticalScrollBar()->value(), 0);
            for (QWidget *w :
                 {static_cast<QWidget *>(results->ListResult), static_cast<QWidget *>(results->edtResultCoach),
                  static_cast<QWidget *>(results->btnSaveCoach)})
                EXPECT_TRUE(WholeInView(w))
                    << LayoutChecks::NameOf(w).toStdString() << " "
                    << LayoutChecks::RectText(LayoutChecks::In(w, box->viewport())).toStdString() << " in "
                    << box->viewport()->height();
            // The lowest control above the list, and the list's top.
            QWidget *above = import ? static_cast<QWidget *>(results->edtResults)
                                    : static_cast<QWidget *>(results->btnSave_GameResult);
            const int gap = LayoutChecks::In(results->ListResult, box->viewport()).top() -
                            LayoutChecks::In(above, box->viewport()).bottom();
            EXPECT_LE(gap, results->btnSave_GameResult->height()) << "blank band of " << gap;
            SaveScreenShot(main(),
                           QStringLiteral("room-team-results-%1-%2.png")
                               .arg(import ? QStringLiteral("import") : QStringLiteral("entry"), SizeName(size)));
        }
    }
}

// ---- shots for a reviewer ---------------------------------------------------------------------------

TEST_F(PageRoomTest, Shots)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        const QString name = SizeName(size);
        // The participating unit's staff list of a game.
        for (const auto &[user, flag] : {std::pair{"13800000024", 24}, std::pair{"13800000020", 20}}) {
            LogIn(QString::fromLatin1(user), QStringLiteral("demo1234"));
            WaitForTurn();
            Resize(size);
            TFrmGameList *games = windows->FrmGameList.get();
            for (int i = 0; i < games->lstGames->count(); ++i) {
                ChooseGamesRow(i);
                QPushButton *b = games->GridButtons.value(QStringLiteral("gbtnGameStaff"));
                if (b && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    WaitForTurn();
                    Settle();
                    SaveScreenShot(main(), QStringLiteral("shot-gamestaff-%1-%2.png").arg(flag).arg(name));
                    break;
                }
            }
            LogOut();
        }
        // The athlete's own record.
        LogIn(QStringLiteral("13800000021"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        ChooseGamesItem(QStringLiteral("2026年演示市青少年游泳锦标赛"));
        if (QPushButton *b = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnModifyAthlete"))) {
            QTest::mouseClick(b, Qt::LeftButton);
            WaitForTurn();
            Settle();
            SaveScreenShot(main(), QStringLiteral("shot-own-record-21-%1.png").arg(name));
        }
        LogOut();
        // A coach's training record.
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        TFrmStaff *staff = windows->FrmStaff.get();
        QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
        WaitForTurn();
        QTreeWidgetItem *group = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
        staff->treeCoachs->scrollToItem(group);
        UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
        staff->mTrainingClick();
        staff->ListTraining->setCurrentIndex(staff->TrainingModel->index(0));
        Settle();
        SaveScreenShot(main(), QStringLiteral("shot-training-30-%1.png").arg(name));
        LogOut();
    }
}
