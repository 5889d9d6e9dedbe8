// Pages at the sizes users meet them at (a desktop's 1920x1080, a laptop's 1366x768 and the window
// the program opens there, 1200x728): a game's two codes side by side, an answer drawn where the
// user reads, a value's first character in view. The demo's rules answer each query with its own
// rows.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "ListRowClicks.h"
#include "QueuedInput.h"

#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"
#include "WheelChecks.h"
#include "gameresults/AthleteGameResults.h"
#include "related/AthleteRelatedRecords.h"
#include "team/AthleteTeamPages.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include <climits>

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
    blank.ensurePolished();
    const int start = blank.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    const QString text = edit->displayText();
    const int before = edit->fontMetrics().horizontalAdvance(text.left(edit->cursorPosition()));
    return std::max(0, start + before - edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left());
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

    void ClickAthlete(TFrmAthlete *page, const QString &name) const
    {
        QListWidget *list = page->AthleteList()->ListAthletes;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->text().startsWith(name)) {
                ClickRow(list, row);
                WaitForTurn();
                Settle();
                return;
            }
        FAIL() << "no row of " << name.toStdString();
    }

    // The first games item that offers the launcher, chosen as a user walks the list: its launcher,
    // nullptr when no item offers it.
    QPushButton *LauncherOfFirstItem(const QString &button) const
    {
        TFrmGameList *games = windows->FrmGameList.get();
        for (int row = 0; row < games->lstGames->count(); ++row) {
            ChooseGamesRow(row);
            QPushButton *b = games->GridButtons.value(button);
            if (b && b->isVisible())
                return b;
        }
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

// The coach's 运动员参赛成绩管理 from the school's dashboard item lists the school's results: the
// rows that answer the coach's result query are result rows (an athlete, a game, a result), not
// the counts of a staff group, and a query for one athlete answers with that athlete's results.
TEST_F(PageRoomTest, DemoCoachResultListIsAnsweredByItsOwnRule)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000023"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 23);
    WaitForTurn();
    Resize(QSize(1366, 768));
    QPushButton *launcher = LauncherOfFirstItem(QStringLiteral("gbtnAthleteGameResult"));
    ASSERT_NE(launcher, nullptr);
    standIn->ClearRequests();
    QTest::mouseClick(launcher, Qt::LeftButton);
    WaitForTurn();
    Settle();
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    // The coach's swimmer chosen in the list.
    ASSERT_NO_FATAL_FAILURE(ClickAthlete(page, QStringLiteral("张小明")));
    QStringList asked;
    for (const RecordedRequest &r : standIn->Requests())
        if (r.sql.startsWith(QStringLiteral("select 0 as Type,a.athleteID")) &&
            r.sql.contains(QStringLiteral("school..Result_Game a"))) {
            asked << r.sql;
            EXPECT_FALSE(r.unanswered);
        }
    ASSERT_FALSE(asked.isEmpty());
    QListWidget *list = page->GameResults()->ListResult;
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->count(), 2);
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        EXPECT_TRUE(text.contains(QStringLiteral("游泳"))) << row << " " << text.toStdString();
    }
    SaveScreenShot(main(), QStringLiteral("room-coach-results-23.png"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// ---- the game-result page -------------------------------------------------------------------------

// 参赛成绩登记 beside the group's athletes, in its entry mode and after 切换到导入模式, in the window the
// program opens on a laptop's and a desktop's screen and filling each: the whole page, the result list
// and the coach box with it, opens in the page's view, unscrolled, with no blank band at the view's
// foot nor taller than a row between the part above and the list, and the wheel turned over the list
// scrolls nothing past it.
TEST_F(PageRoomTest, TeamGameResultListOpensWholeUnderItsEntry)
{
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(SizeName(size).toStdString());
        TFrmAthlete *page = TeamGroupAfresh(size);
        ASSERT_NE(page, nullptr);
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
            auto *box = qobject_cast<TScrollBox *>(BoxAround(results->ListResult));
            ASSERT_NE(box, nullptr);
            QScrollBar *bar = box->verticalScrollBar();
            EXPECT_EQ(bar->value(), 0);
            EXPECT_LE(box->widget()->layout()->totalMinimumHeightForWidth(box->widget()->width()), box->FullHeight())
                << "the page's parts need more than the view";
            EXPECT_EQ(box->viewport()->height(), box->FullHeight()) << "a blank band at the view's foot";
            for (QWidget *w :
                 {static_cast<QWidget *>(results->ListResult), static_cast<QWidget *>(results->edtResultCoach),
                  static_cast<QWidget *>(results->btnSaveCoach)}) {
                // The coach button is the single entry's only.
                if (!w->isVisible())
                    continue;
                EXPECT_TRUE(WholeInView(w))
                    << LayoutChecks::NameOf(w).toStdString() << " "
                    << LayoutChecks::RectText(LayoutChecks::In(w, box->viewport())).toStdString() << " in "
                    << box->viewport()->height();
            }
            // The lowest control above the list, and the list's top.
            QWidget *above = import ? static_cast<QWidget *>(results->edtResults)
                                    : static_cast<QWidget *>(results->btnSave_GameResult);
            const int gap = LayoutChecks::In(results->ListResult, box->viewport()).top() -
                            LayoutChecks::In(above, box->viewport()).bottom();
            // A row's height and the two panels' margins at most.
            EXPECT_LE(gap, 2 * results->btnSave_GameResult->height()) << "blank band of " << gap;
            // The wheel down over the list, through the window: nothing below to scroll to.
            TurnWheel(results->ListResult->viewport(), QPoint(20, 10), -1);
            Settle();
            EXPECT_EQ(bar->value(), 0);
            EXPECT_TRUE(WholeInView(results->ListResult));
            SaveScreenShot(main(),
                           QStringLiteral("room-team-results-%1-%2.png")
                               .arg(import ? QStringLiteral("import") : QStringLiteral("entry"), SizeName(size)));
        }
    }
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
        // Down to the foot with the wheel, then back up until the button is whole, as a user finds it.
        QScrollArea *box = games->plCommon1;
        QScrollBar *bar = box->verticalScrollBar();
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
            TurnWheel(box->viewport(), QPoint(10, 10), -1);
        Settle();
        for (int i = 0; i < 40 && !WholeInView(summary) && bar->value() > 0; ++i) {
            TurnWheel(box->viewport(), QPoint(10, 10), 1);
            Settle();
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

// Every item of each demo user that shows a game's two codes, in a laptop's and a desktop's
// screen: the codes side by side, both whole in the dashboard's view as it opens.
TEST_F(PageRoomTest, GameCodesSideBySideWhereTheScreenIsALaptopsOrWider)
{
    LoadDemoRules();
    int seen = 0;
    for (const QSize size : {QSize(1366, 768), QSize(1920, 1080)}) {
        for (const auto &[user, flag] :
             {std::pair{"13800000020", 20}, std::pair{"13800000022", 22}, std::pair{"13800000024", 24},
              std::pair{"13800000028", 22}, std::pair{"13800000030", 30}}) {
            SCOPED_TRACE(std::string(user) + " " + SizeName(size).toStdString());
            LogIn(QString::fromLatin1(user), QStringLiteral("demo1234"));
            ASSERT_EQ(dm->UserFlag, flag);
            WaitForTurn();
            Resize(size);
            TFrmGameList *games = windows->FrmGameList.get();
            if (flag == 30) {
                main()->ShowToDoListPage();
                WaitForTurn();
            }
            for (int row = 0; row < games->lstGames->count(); ++row) {
                ChooseGamesRow(row);
                Settle();
                if (!games->plGameQRCode->isVisible() || !games->plGameQRCode2->isVisible())
                    continue;
                ++seen;
                SCOPED_TRACE(games->lstGames->item(row)->text().toStdString());
                QWidget *view = games->plCommon1->viewport();
                EXPECT_EQ(LayoutChecks::In(games->plGameQRCode2, view).top(),
                          LayoutChecks::In(games->plGameQRCode, view).top());
                for (QWidget *code : {games->imgGameQRCode1, games->imgGameQRCode2})
                    EXPECT_TRUE(view->rect().contains(LayoutChecks::In(code, view)))
                        << LayoutChecks::RectText(LayoutChecks::In(code, view)).toStdString() << " in " << view->width()
                        << "x" << view->height();
                SaveScreenShot(main(), QStringLiteral("room-codes-%1-%2-%3.png")
                                           .arg(QString::fromLatin1(user).right(2), SizeName(size))
                                           .arg(row));
            }
            LogOut();
        }
    }
    EXPECT_GT(seen, 0);
}

// ---- the team pages ---------------------------------------------------------------------------------

// The group's line-up rows opened one after the other: 备战赛事 shows each game's name from its
// first character where the box is narrower than the name, at each size.
TEST_F(PageRoomTest, LineupGameNameShowsItsFirstCharacter)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        TFrmAthlete *page = TeamGroupAfresh(size);
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->TeamPages()->btnGameTraining, Qt::LeftButton);
        Settle();
        QListWidget *list = page->TeamPages()->listGameTraining;
        ASSERT_GT(list->count(), 1);
        QComboBox *game = page->TeamPages()->cmbGameT_GameName;
        // As on a page that leaves the box narrower than the name (the fields three to a row).
        game->setFixedWidth(150);
        for (int row : {0, 1}) {
            ClickRow(list, row);
            Settle();
            ASSERT_GT(game->fontMetrics().horizontalAdvance(game->currentText()), game->lineEdit()->width());
            game->lineEdit()->repaint();
            EXPECT_EQ(ScrolledOffLeft(game->lineEdit()), 0) << row << " " << game->currentText().toStdString();
        }
        SaveScreenShot(main(), QStringLiteral("room-lineup-%1.png").arg(SizeName(size)));
    }
}

// A group's athlete as team mode shows it, at each size: the coach history and the button bar
// stand under the fields with no blank band between, each whole in the record's view; where the
// record's least height is more than the view, the wheel scrolls to the bar and no further than
// the record's end.
TEST_F(PageRoomTest, TeamRecordKeepsHistoryAndButtonsUnderItsFields)
{
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        TFrmAthlete *page = TeamGroupAfresh(size);
        ASSERT_NE(page, nullptr);
        Settle();
        ASSERT_EQ(page->ActivePage(), page->tbEntry);
        ASSERT_TRUE(page->ListCoachHistory->isVisible());
        QScrollArea *box = page->plInfo1;
        QWidget *view = box->viewport();
        QScrollBar *bar = box->verticalScrollBar();
        EXPECT_EQ(bar->value(), 0);
        const int row = page->edtName_Athlete->height();
        // The fields' lowest control, the history's title and list, the bar's buttons, top down.
        int fieldsEnd = 0;
        for (QWidget *w : page->plAthlete_Info->findChildren<QWidget *>())
            if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                   qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)))
                fieldsEnd = std::max(fieldsEnd, LayoutChecks::In(w, view).bottom());
        QList<QWidget *> buttons;
        for (QAbstractButton *b : page->plFunc_Athlete->findChildren<QAbstractButton *>())
            if (b->isVisible())
                buttons << b;
        ASSERT_FALSE(buttons.isEmpty());
        const auto top = [view](const QList<QWidget *> &ws) {
            int y = INT_MAX;
            for (QWidget *w : ws)
                y = std::min(y, LayoutChecks::In(w, view).top());
            return y;
        };
        const int historyEnd = LayoutChecks::In(page->ListCoachHistory, view).bottom();
        // A row and the panels' margins at most.
        EXPECT_LE(top({page->lbList_Title}) - fieldsEnd, 2 * row) << "band above the history";
        EXPECT_LE(top(buttons) - historyEnd, 2 * row) << "band above the buttons";
        const bool roomForAll =
            page->plInfo->layout()->totalMinimumHeightForWidth(page->plInfo->width()) <= view->height();
        const QList<QWidget *> shown = QList<QWidget *>{page->lbList_Title, page->ListCoachHistory} + buttons;
        for (QWidget *w : shown) {
            const QRect at = LayoutChecks::In(w, view);
            EXPECT_TRUE(view->rect().contains(at) || (!roomForAll && at.top() >= view->height()))
                << LayoutChecks::NameOf(w).toStdString() << " " << LayoutChecks::RectText(at).toStdString() << " in "
                << view->height();
        }
        SaveScreenShot(main(), QStringLiteral("room-team-record-%1.png").arg(SizeName(size)));
        if (roomForAll)
            continue;
        for (int i = 0; i < 40 && bar->value() < bar->maximum(); ++i)
            TurnWheel(view, QPoint(10, 10), -1);
        Settle();
        for (QWidget *w : buttons)
            EXPECT_TRUE(view->rect().contains(LayoutChecks::In(w, view))) << LayoutChecks::NameOf(w).toStdString();
        int barEnd = 0;
        for (QWidget *w : buttons)
            barEnd = std::max(barEnd, LayoutChecks::In(w, view).bottom());
        EXPECT_LE(view->height() - barEnd, 2 * row) << "scrolled past the record's end";
        SaveScreenShot(main(), QStringLiteral("room-team-record-%1-end.png").arg(SizeName(size)));
    }
}

// ---- the staff page ---------------------------------------------------------------------------------

// The participating unit's 参赛工作人员名单管理 of a game at each size, as it opens: where the
// record scrolls, it scrolls to its last row, not into a blank area under 生日.
TEST_F(PageRoomTest, GameStaffRecordScrollsNoFurtherThanItsRows)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        LogIn(QStringLiteral("13800000024"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        QPushButton *launcher = LauncherOfFirstItem(QStringLiteral("gbtnGameStaff"));
        ASSERT_NE(launcher, nullptr);
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
        Settle();
        TFrmStaff *staff = windows->FrmStaff.get();
        ASSERT_TRUE(staff->edtBirthday->isVisible());
        QWidget *body = staff->plInfoBody;
        int lowest = 0;
        for (QWidget *w : body->findChildren<QWidget *>())
            if (w->isVisible() && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ||
                                   qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)))
                lowest = std::max(lowest, LayoutChecks::In(w, body).bottom() + 1);
        // No taller than the view, or than its rows with a row to spare.
        const int view = staff->plInfo->viewport()->height();
        EXPECT_LE(body->height(), std::max(view, lowest + staff->edtBirthday->height() * 2))
            << "content " << body->height() << ", last row ends at " << lowest << ", view " << view;
        SaveScreenShot(main(), QStringLiteral("room-gamestaff-24-%1.png").arg(SizeName(size)));
        LogOut();
    }
}
// The organisation manager's 参赛工作人员名单管理 and 参赛单位用户管理 of a game with the first person
// shown, in the window the program opens on a laptop's and a desktop's screen and filling each: the
// record whole in its box, unscrolled and with no blank band at its foot; the person's rights list
// (用户项目权限, 二级申报单位设置) whole in view with its rows, before and after the wheel is turned
// down and up over it through the window; nothing to scroll into below the record.
TEST_F(PageRoomTest, StaffRecordAndItsRightsListWholeAtEachSize)
{
    LoadDemoRules();
    const std::pair<const char *, QListView * TFrmStaff::*> pages[] = {
        {"gbtnGameStaff", &TFrmStaff::ListSports}, {"gbtnDeclareGameApprove", &TFrmStaff::ListResult}};
    for (const auto &[button, rights] : pages)
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            SCOPED_TRACE(std::string(button) + " " + SizeName(size).toStdString());
            Restart();
            LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
            ASSERT_EQ(dm->UserFlag, 22);
            WaitForTurn();
            Resize(size);
            QPushButton *launcher = LauncherOfFirstItem(QString::fromLatin1(button));
            ASSERT_NE(launcher, nullptr);
            QTest::mouseClick(launcher, Qt::LeftButton);
            WaitForTurn();
            TFrmStaff *staff = windows->FrmStaff.get();
            ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
            if (staff->StaffListModel->rowCount() == 0)
                QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
            ASSERT_GT(staff->StaffListModel->rowCount(), 0);
            const QRect first = staff->ListAthletes->visualRect(staff->StaffListModel->index(0, 0));
            QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, {}, first.center());
            Settle();
            ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
            QListView *list = staff->*rights;
            ASSERT_TRUE(list->isVisible());

            auto *box = static_cast<TScrollBox *>(staff->plInfo);
            QScrollBar *bar = box->verticalScrollBar();
            const auto whole = [&](const char *when) {
                SCOPED_TRACE(when);
                EXPECT_EQ(bar->value(), 0);
                EXPECT_EQ(box->viewport()->height(), box->FullHeight()) << "a blank band at the record's foot";
                EXPECT_TRUE(WholeInView(list))
                    << LayoutChecks::RectText(LayoutChecks::In(list, box->viewport())).toStdString() << " in "
                    << box->viewport()->height();
                // Its rows, not a band of the list's own blank.
                if (list->model()->rowCount() > 0) {
                    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(0, 0))));
                }
            };
            whole("as it opens");
            EXPECT_EQ(bar->maximum(), 0) << "the record scrolls into room under its last row";
            EXPECT_EQ(LayoutChecks::Misfits(staff->LayoutForm, main()), QStringList());
            SaveScreenShot(main(),
                           QStringLiteral("room-staff-%1-%2.png").arg(QString::fromLatin1(button), SizeName(size)));
            TurnWheel(list->viewport(), QPoint(20, 10), -1);
            Settle();
            whole("the wheel turned down");
            TurnWheel(list->viewport(), QPoint(20, 10), 1);
            Settle();
            whole("the wheel turned back up");
            // Over the record's boxes the wheel changes none and sends nothing.
            WheelChecks::WheelOverBoxes(staff->plInfo, *standIn);
            whole("the wheel turned over the boxes");
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
        }
}

// A coach's 培训经历 with a training chosen, at each size: the picture frame stands whole above
// 添加图片 and 清除图片, never under them.
TEST_F(PageRoomTest, TrainingPictureStandsAboveItsButtons)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        TFrmStaff *staff = windows->FrmStaff.get();
        QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
        WaitForTurn();
        QTreeWidgetItem *group = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
        ASSERT_NE(group, nullptr);
        staff->treeCoachs->scrollToItem(group);
        UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
        staff->mTrainingClick();
        ASSERT_GT(staff->TrainingModel->rowCount(), 0);
        staff->ListTraining->setCurrentIndex(staff->TrainingModel->index(0));
        Settle();
        const QRect picture = LayoutChecks::In(staff->Image_Training, main());
        for (QWidget *b : {staff->btnAddPic_Training, staff->btnDelPic_Training})
            EXPECT_LT(picture.bottom(), LayoutChecks::In(b, main()).top())
                << LayoutChecks::RectText(picture).toStdString() << " over "
                << LayoutChecks::RectText(LayoutChecks::In(b, main())).toStdString();
        EXPECT_EQ(LayoutChecks::Overlaps(staff->tbTraining), QStringList());
        SaveScreenShot(main(), QStringLiteral("room-training-%1.png").arg(SizeName(size)));
        LogOut();
    }
}

// ---- the athlete's own record -----------------------------------------------------------------------

// 21's own record from 查询修改运动员资料 at each size: no list is shown, the record stands at the
// page's left edge rather than beside a blank column, and where the page has the width its
// blocks stand whole in view with the fields (关闭 reached without scrolling), nothing over
// another.
TEST_F(PageRoomTest, OwnRecordStandsWithoutABlankColumn)
{
    LoadDemoRules();
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1200, 728)}) {
        SCOPED_TRACE(SizeName(size).toStdString());
        LogIn(QStringLiteral("13800000021"), QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("2026年演示市青少年游泳锦标赛")));
        QPushButton *open = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnModifyAthlete"));
        ASSERT_TRUE(open && open->isVisible());
        QTest::mouseClick(open, Qt::LeftButton);
        WaitForTurn();
        Settle();
        TFrmAthlete *page = windows->FrmAthlete.get();
        ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
        EXPECT_FALSE(page->AthleteList()->ListAthletes->isVisible());
        const QRect record = LayoutChecks::In(page->plInfo1, page->Layout_Info);
        EXPECT_LE(record.left(), page->Layout_Info->layout()->contentsMargins().left() + 12)
            << LayoutChecks::RectText(record).toStdString();
        // Every block whole in view as the record opens.
        ASSERT_TRUE(page->btnClose->isVisible());
        QWidget *view = page->plInfo1->viewport();
        const auto where = [view](QWidget *w) {
            return (LayoutChecks::NameOf(w) + u' ' + LayoutChecks::RectText(LayoutChecks::In(w, view)) +
                    QStringLiteral(" in %1").arg(view->height()))
                .toStdString();
        };
        for (QWidget *block : page->recordBlocks())
            EXPECT_TRUE(block->isHidden() || WholeInView(block)) << where(block);
        // The fields whole as it opens or where the wheel takes the record to its end, which is no
        // further than its last control.
        const QList<QWidget *> fields = LayoutChecks::Controls(page->plAthlete_Info);
        QList<QWidget *> below;
        int lowest = 0;
        for (QWidget *w : fields) {
            lowest = std::max(lowest, LayoutChecks::In(w, page->plInfo).bottom() + 1);
            if (!WholeInView(w))
                below << w;
        }
        const int margins = page->plInfo->layout()->contentsMargins().bottom() +
                            page->plAthlete_Info->layout()->contentsMargins().bottom();
        EXPECT_LE(page->plInfo->height(), std::max(view->height(), lowest + margins));
        QScrollBar *bar = page->plInfo1->verticalScrollBar();
        for (int i = 0; i < 20 && bar->value() < bar->maximum(); ++i)
            TurnWheel(view, QPoint(10, 10), -1);
        Settle();
        for (QWidget *w : below)
            EXPECT_TRUE(WholeInView(w)) << where(w);
        bar->setValue(0);
        EXPECT_EQ(LayoutChecks::Overlaps(page->plInfo), QStringList());
        EXPECT_EQ(LayoutChecks::CutCaptions(page->plInfo), QStringList());
        SaveScreenShot(main(), QStringLiteral("room-own-record-21-%1.png").arg(SizeName(size)));
        LogOut();
    }
}
