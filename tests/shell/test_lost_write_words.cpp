// Writes whose answer is lost after the service did them, made as the demo users make them on the
// pages they reach and on the login window: what the user reads calls nothing failed and names the
// record the page shows, else the node or row chosen on it; the same write tried again asks first,
// naming that record, and 否 keeps it back.
#include "ShellFixture.h"
#include "ToldUnknown.h"

#include "CallKinds.h"
#include "ClosePopupCombo.h"
#include "Frame_StringGrid.h"
#include "StaffWidgets.h"
#include "TextUtil.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Para.h"
#include "UForm_Personal.h"
#include "UForm_Result.h"
#include "UForm_SchoolPara.h"
#include "UForm_Staff.h"
#include "ULogin.h"
#include "gameresults/AthleteGameResults.h"
#include "gamesetup/ParaGameSetup.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"
#include "onsite/ResultOnSitePage.h"
#include "related/AthleteRelatedRecords.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QTreeWidget>

namespace {

// The table's lambdas reach the fixture through a LostWriteWordsTest reference. The class that
// TEST_F generates could not use protected base members through such a reference, so the helpers
// they need are republished here as public.
class LostWriteWordsTest : public ShellTest
{
public:
    // What the cases below do with the window.
    using ShellTest::ChooseGamesRow;
    using ShellTest::Click;
    using ShellTest::ClickDashboard;
    using ShellTest::ClickLink;
    using ShellTest::ClickTreeNode;
    using ShellTest::dm;
    using ShellTest::login;
    using ShellTest::main;
    using ShellTest::WaitForTurn;
    // These getters hand out borrowed pointers, fetched from windows on each call. The window set
    // keeps ownership, so a pointer must not be kept past its lifetime.
    TFrmGameList *games() const { return windows->FrmGameList.get(); }
    TFrmStaff *staff() const { return windows->FrmStaff.get(); }
    TFrmAthlete *athletes() const { return windows->FrmAthlete.get(); }
    TFrmSchoolPara *school() const { return windows->FrmSchoolPara.get(); }
    TFrmResult *results() const { return windows->FrmResult.get(); }
    TFrmPara *para() const { return windows->FrmPara.get(); }
    TFrmPersonal *personal() const { return windows->FrmPersonal.get(); }

    void SetUp() override
    {
        ShellTest::SetUp();
        ServeResultsServerRecord();
    }

    // A node's caption with those above it, as a page names its chosen node.
    static QString NodePath(const QTreeWidgetItem *item)
    {
        // Climbing from the node to its root and prepending puts the root first: a node 决赛 below
        // 男子 below 田径 gives "田径 > 男子 > 决赛". A null item gives an empty string, which the loop's
        // check on the subject rejects.
        QStringList path;
        for (; item; item = item->parent())
            path.prepend(item->text(0).simplified());
        return path.join(QStringLiteral(" > "));
    }

    // The login window shown and its card unfolded, as at the program's start.
    void ShowLogin()
    {
        // Used by the rows without a user, for which LogInDemo is not called; this helper brings
        // the login window up for them instead.
        LoadDemoRules();
        login()->show();
        // QWIDGETSIZE_MAX is Qt's value for "no height limit", so the card counts as unfolded once
        // its limit is lifted. A failed assertion here returns from this helper alone; the
        // ASSERT_NO_FATAL_FAILURE around open is what ends the test.
        ASSERT_TRUE(QTest::qWaitFor([this] { return login()->rcmain->maximumHeight() == QWIDGETSIZE_MAX; },
                                    vsc_test::Bound(3000)));
        QCoreApplication::processEvents();
    }

    // The on-site page of the demo game's athletics, its first check-in sheet of a heat chosen
    // and a lane's check-in typed.
    void OpenCheckIn()
    {
        TFrmGameList *list = games();
        // Row 0 is chosen blindly below, which is right only while this user's list holds a single
        // game.
        ASSERT_EQ(list->lstGames->count(), 1);
        ChooseGamesRow(0);
        // value() gives a null pointer for a name the map lacks, so the next assertion reports a
        // missing button before anything is clicked.
        QPushButton *onSite = list->GridButtons.value(QStringLiteral("gbtnResult_VRS"));
        ASSERT_NE(onSite, nullptr);
        Click(onSite);
        TResultOnSitePage *page = results()->OnSitePage();
        // With two items, two Down keys end on the second one from either start: from no choice
        // they go to 0 and then 1, and from the first item the second key changes nothing. The
        // count is checked because a third item would break this.
        ASSERT_EQ(page->cmbGameSport_VRS->count(), 2);
        Focus(page->cmbGameSport_VRS);
        QTest::keyClick(page->cmbGameSport_VRS, Qt::Key_Down);
        QTest::keyClick(page->cmbGameSport_VRS, Qt::Key_Down);
        WaitForTurn();
        ASSERT_EQ(page->CurSportEnroll, QStringLiteral("田径"));
        QTreeWidget *tree = page->treeSchedlues;
        QTreeWidgetItem *event = tree->topLevelItem(0) ? tree->topLevelItem(0)->child(0) : nullptr;
        ASSERT_NE(event, nullptr);
        // Both loop conditions look at CurDocType, which changes with the clicked node, so
        // clicking stops at the first sheet of type 11. That node must stay the current one,
        // because the row's subject is later read from the tree's current item.
        for (int i = 0; i < event->childCount() && page->CurDocType != 11; ++i)
            for (int j = 0; j < event->child(i)->childCount() && page->CurDocType != 11; ++j)
                ClickTreeNode(tree, event->child(i)->child(j));
        ASSERT_EQ(page->CurDocType, 11);
        ASSERT_GT(page->CurHeatNo, 0);
        QTableView *grid = page->ResultGrid_VRS->Grid();
        const auto &columns = page->ResultGrid_VRS->Model().Columns();
        int column = -1;
        // The column is looked up by its key, so the test does not depend on column order. If no
        // column has the key, the index stays -1 and the assertion below stops the helper.
        for (int c = 0; c < columns.size(); ++c)
            if (columns.at(c).key == u"checkstatus")
                column = c;
        ASSERT_GE(column, 0);
        const QModelIndex cell = grid->model()->index(0, column);
        // The cell is scrolled into view first, since visualRect gives viewport coordinates and
        // the click must land inside the viewport.
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        // Opening the editor explicitly makes this step independent of whether a single click
        // starts editing in this grid.
        grid->edit(cell);
        // Item views create their editors as children of the viewport, so the search starts there.
        auto *editor = grid->viewport()->findChild<QLineEdit *>();
        ASSERT_NE(editor, nullptr);
        // Type inserts at the cursor and clears nothing; selecting the old text makes the new
        // value replace it.
        editor->selectAll();
        Type(editor, QStringLiteral("弃权"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Return closes the editor, which Qt removes through deleteLater. processEvents may leave
        // such deletions pending, so they are sent explicitly; otherwise the dead editor could
        // still be found under the viewport.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The visible save button shows that the page took the typed check-in as a change, and it
        // is the button the row's send clicks.
        ASSERT_TRUE(page->btnSaveCheckList->isVisible());
    }

    // The setup page of the demo swimming game, its sport chosen in the tree.
    void OpenGameSetup()
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("用户及机构管理")));
        QPushButton *open = games()->GridButtons.value(QStringLiteral("gbtnEntry_Para"));
        ASSERT_NE(open, nullptr);
        Click(open);
        TFrmPara *page = para();
        // The game is taken as its list closes on the first item.
        QTest::mouseClick(page->cmbGames, Qt::LeftButton);
        QTest::keyClick(page->cmbGames->view(), Qt::Key_Return);
        WaitForTurn();
        // Proves that the Return key took the demo game; the tree used next belongs to that game.
        ASSERT_EQ(page->GameSetup()->CurrentGameID, 1001);
        QTreeWidget *tree = page->GameSetup()->treeGameInfo;
        ClickTreeNode(tree, tree->topLevelItem(0)->child(0));
        // The visible sport panel confirms that the click chose a sport node, whose path later
        // serves as the subject.
        ASSERT_TRUE(page->GameSetup()->plSportInfo->isVisible());
    }

    // A main menu button's page, the to-do list closed first.
    void OpenFromMenu(QAbstractButton *menu)
    {
        // The to-do list may or may not be showing after log-in, so it is closed only when
        // visible.
        if (games()->LayoutForm->isVisible())
            Click(games()->RectBtClose);
        Click(menu);
    }

    // Typed as an input method delivers it: one key event a character.
    static void Type(QWidget *widget, const QString &text)
    {
        // Text goes in at the cursor and nothing is cleared. Each character travels as the text of
        // a press and release with Key_unknown, so Chinese works as well as Latin: "刘新" makes two
        // such pairs.
        Focus(widget);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // A box without a choice given its first item with the keys.
    static void ChooseFirst(QComboBox *box)
    {
        // Down moves a box from index -1 to 0. A hidden, disabled, empty or already chosen box is
        // left as it is without failing, so callers can pass boxes that do not apply to the role.
        if (box->isVisible() && box->isEnabled() && box->currentIndex() < 0 && box->count() > 0) {
            Focus(box);
            QTest::keyClick(box, Qt::Key_Down);
        }
    }

    void ClickStaffRow(int row)
    {
        // Callers pass the result of a look-up straight in, so a negative row is refused here as
        // well as one past the end.
        ASSERT_GE(row, 0);
        ASSERT_GT(staff()->StaffListModel->rowCount(), row);
        QListView *view = staff()->ListAthletes;
        const QModelIndex index = staff()->StaffListModel->index(row);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        WaitForTurn();
    }

    void ClickListRow(QListWidget *list, int row)
    {
        // item() returns null for a row outside the list, and the list's object name then tells
        // which list was too short.
        QListWidgetItem *item = list->item(row);
        ASSERT_NE(item, nullptr) << list->objectName().toStdString();
        list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        // The click lands a quarter of the way across the item and half way down: an item starting
        // at 0 and 200 wide is clicked at x = 50.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.width() / 4, rect.center().y()));
        WaitForTurn();
    }

    // The writes the service received.
    size_t Writes() const
    {
        // Counts since the last ClearRequests. Reads are passed over, so two page loads and one
        // save give 1; the loop relies on that when it compares the count before and after the
        // repeated act.
        size_t n = 0;
        for (const RecordedRequest &r : standIn->Requests())
            n += CallKinds::Writes(r.interfaceName, r.decoded) ? 1 : 0;
        return n;
    }
};

// One row of the table. The loop calls open once, send twice and subject once between the two
// sends, so subject reads the page as the first lost write left it.
struct WriteCase
{
    // Used only in the failure trace, to tell which row was running.
    const char *name;
    // None: the login window's own work, before any login.
    const char *user;
    // Handed to LogInDemo together with the user; rows without a user leave it at 0 and it is not
    // read.
    int userFlag;
    // Reaches the page and shows the record the write is about.
    std::function<void(LostWriteWordsTest &)> open;
    // The user's act that sends the write; its confirmations are answered before it.
    std::function<void(LostWriteWordsTest &, int attempt)> send;
    // Queued before both sends. For the second one a No is added behind them, so these must match
    // the act's own confirmations exactly, or the No would answer the wrong question.
    QList<int> confirmations;
    // What the page shows, as the words must name it.
    std::function<QString(LostWriteWordsTest &)> subject;
};

} // namespace

// One row per write the question and the words must name: each sends once, its answer lost; the
// user reads that its outcome is unknown, with the record named and no word of failure; sent again
// it is asked about first, naming the record, and 否 sends nothing.
TEST_F(LostWriteWordsTest, AWriteWhoseAnswerWasLostNamesTheRecordShownAndCallsNothingFailed)
{
    const WriteCase cases[] = {
        {"申请执裁",
         "13800000027",
         27,
         nullptr,
         [](LostWriteWordsTest &t, int) {
             // This row has no page to open: the dashboard click is itself the write. It asks for
             // confirmation first, so the second try takes Yes for that and then No for the
             // question about the earlier write.
             t.ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛裁判执裁"), "gbtnJudgeApply");
         },
         {DialogService::Yes},
         [](LostWriteWordsTest &t) { return t.games()->GameName; }},
        {"the judge's record",
         "13800000027",
         27,
         [](LostWriteWordsTest &t) {
             t.ClickDashboard(QStringLiteral("2026年度裁判员注册"), "gbtnJudgeEnroll");
             TFrmStaff *page = t.staff();
             t.Click(page->btnModify_Staff);
             // The name field may lie outside the visible part of the scroll area, so it is
             // brought into view before the click.
             page->plInfo->ensureWidgetVisible(page->edtName_Staff);
             QTest::mouseClick(page->edtName_Staff, Qt::LeftButton);
             QTest::keyClick(page->edtName_Staff, Qt::Key_End);
             // Appending one letter gives the save a real change. The subject is read from the
             // same field, so the message has to carry the name with the letter added.
             QTest::keyClick(page->edtName_Staff, Qt::Key_A);
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.staff()->btnSave_Coach); },
         {},
         [](LostWriteWordsTest &t) { return TrimText(t.staff()->edtName_Staff->text()) + QStringLiteral("的资料"); }},
        {"the coach approval",
         "13800000030",
         30,
         [](LostWriteWordsTest &t) {
             t.ClickDashboard(QStringLiteral("演示市体育运动学校"), "gbtnApproveCoach");
             // The query is pressed only when opening the page has not already filled the list.
             if (t.staff()->StaffListModel->rowCount() == 0)
                 t.Click(t.staff()->btnQuery);
             t.ClickStaffRow(t.staff()->StaffListModel->FindStaff(QStringLiteral("C003")));
             // Makes sure the click selected the intended coach before the approval is sent.
             ASSERT_EQ(t.staff()->CurrentStaffID, QStringLiteral("C003"));
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.staff()->btnApproveOK); },
         {},
         [](LostWriteWordsTest &t) { return TrimText(t.staff()->edtName_Staff->text()) + QStringLiteral("的资料"); }},
        {"a new coach",
         "13800000030",
         30,
         [](LostWriteWordsTest &t) {
             t.OpenFromMenu(t.main()->CornerBtMenu2);
             t.Click(t.staff()->btnAddStaff);
             // The expected subject of this row is a literal built from this name, so it holds
             // whatever the page does with its fields after the save.
             Type(t.staff()->edtName_Staff, QStringLiteral("刘新"));
             ChooseFirst(t.staff()->cmbUnit_Staff);
             ChooseFirst(t.staff()->cmbSport_Staff);
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.staff()->btnSave_Coach); },
         {},
         [](LostWriteWordsTest &) { return QStringLiteral("刘新的资料"); }},
        {"a new athlete",
         "13800000030",
         30,
         [](LostWriteWordsTest &t) {
             t.OpenFromMenu(t.main()->CornerBtMenu1);
             TFrmAthlete *page = t.athletes();
             t.Click(page->btnAddAthlete);
             Type(page->edtName_Athlete, QStringLiteral("周新"));
             Type(page->edtIDCard_Athlete, QStringLiteral("320102201005051234"));
             // Boxes that already have a choice, or do not show for this role, are skipped by
             // ChooseFirst.
             for (QComboBox *box : {page->cmbUnit_Athlete, page->cmbSport_Athlete, page->cmbGrade_Athlete})
                 ChooseFirst(box);
             // Covers a grade box that offered no item to choose: it stays empty after the loop
             // and is filled by typing instead.
             if (page->cmbGrade_Athlete->isVisible() && page->cmbGrade_Athlete->currentText().isEmpty())
                 Type(page->cmbGrade_Athlete, QStringLiteral("初一"));
             // Moving the focus away from the last field lets it finish its editing before the
             // save.
             Focus(page->edtName_Athlete);
             QCoreApplication::processEvents();
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.athletes()->btnSave_Athlete); },
         {},
         [](LostWriteWordsTest &) { return QStringLiteral("周新的资料"); }},
        {"an athlete's game result",
         "13800000030",
         30,
         [](LostWriteWordsTest &t) {
             t.OpenFromMenu(t.main()->CornerBtMenu1);
             TFrmAthlete *page = t.athletes();
             QListWidget *list = page->AthleteList()->ListAthletes;
             // The sport and the query are needed only when the page has not listed athletes by
             // itself.
             if (list->count() == 0) {
                 QComboBox *sport = page->AthleteList()->cmbSport;
                 Focus(sport);
                 // Steps down until the sport is found or the last item is reached; the second
                 // condition keeps the loop from running forever when the sport is not offered.
                 while (sport->currentText() != QStringLiteral("游泳") && sport->currentIndex() + 1 < sport->count())
                     QTest::keyClick(sport, Qt::Key_Down);
                 t.Click(page->AthleteList()->btnQuery);
             }
             t.ClickListRow(list, 0);
             QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
             ASSERT_NE(menu, nullptr);
             // The menu entry is triggered directly, and the pop-up is then closed by hand because
             // triggering an action in code does not close it.
             page->RelatedRecords()->mInfo_ResultGame->trigger();
             menu->close();
             t.WaitForTurn();
             ASSERT_EQ(page->ActivePage(), page->tabGameResult);
             t.ClickListRow(page->GameResults()->ListResult, 0);
             QLineEdit *event = page->GameResults()->edtResult_GameEvent;
             Focus(event);
             QTest::keyClick(event, Qt::Key_End);
             // Appended at the end of the stored event, so a "100米" would become "100米预赛" and the
             // subject follows the changed text.
             Type(event, QStringLiteral("预赛"));
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.athletes()->GameResults()->btnSave_GameResult); },
         {},
         [](LostWriteWordsTest &t) {
             // The label holds several parts separated by '|', and only the first is the name. A
             // label "王一 | 游泳" with the event "100米预赛" gives "王一的成绩（100米预赛）", in full-width
             // brackets.
             TAthleteGameResults *results = t.athletes()->GameResults();
             return TrimText(results->edtResult_AthleteName->text().section(u'|', 0, 0)) + QStringLiteral("的成绩（") +
                    TrimText(results->edtResult_GameEvent->text()) + QStringLiteral("）");
         }},
        {"a gun",
         "13800000020",
         20,
         [](LostWriteWordsTest &t) {
             t.ClickDashboard(QStringLiteral("2026年度枪支管理"), "gbtnGunManage");
             TAthleteGunPages *guns = t.athletes()->GunPages();
             QTest::mouseClick(guns->edtLicenceNo, Qt::LeftButton);
             QTest::keyClicks(guns->edtLicenceNo, QStringLiteral("-A"));
             // Clicking the next field takes the focus from the licence number, which completes
             // its editing. The subject uses the gun's own number, not the licence changed here.
             QTest::mouseClick(guns->edtRemark_Gun, Qt::LeftButton);
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.athletes()->GunPages()->btnSaveGun); },
         {},
         [](LostWriteWordsTest &t) {
             return QStringLiteral("编号为%1的枪支").arg(TrimText(t.athletes()->GunPages()->edtGunID_Gun->text()));
         }},
        {"学校基本情况",
         "13800000030",
         30,
         [](LostWriteWordsTest &t) {
             t.OpenFromMenu(t.main()->CornerBtMenu6);
             t.Click(t.school()->btnSchoolPara6);
             // Keys reach a field only when its window is active, and this row sends with the
             // Return key instead of a button.
             t.main()->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(t.main(), 2000));
         },
         [](LostWriteWordsTest &t, int attempt) {
             // Typed once; typed over with the same value, it is saved again.
             QLineEdit *teachers = t.school()->DetailEdit(QStringLiteral("edtSchool_Teachers"));
             Focus(teachers);
             QTest::keyClick(teachers, Qt::Key_End);
             // The first try turns "120" into "1205". The second makes "12055" and takes the last
             // digit back, which leaves "1205" again: the field was edited, yet the write equals
             // the first one, as the repeat question requires.
             QTest::keyClick(teachers, Qt::Key_5);
             if (attempt > 0)
                 QTest::keyClick(teachers, Qt::Key_Backspace);
             QTest::keyClick(teachers, Qt::Key_Return);
             t.WaitForTurn();
         },
         {},
         [](LostWriteWordsTest &t) {
             return TrimText(t.school()->cmbSchools->currentText()) + QStringLiteral("的学校基本情况");
         }},
        {"保存检录结果",
         "13800000028",
         22,
         [](LostWriteWordsTest &t) { t.OpenCheckIn(); },
         [](LostWriteWordsTest &t, int) { t.Click(t.results()->OnSitePage()->btnSaveCheckList); },
         {},
         [](LostWriteWordsTest &t) { return NodePath(t.results()->OnSitePage()->treeSchedlues->currentItem()); }},
        {"a sport's name on the setup page",
         "13800000022",
         22,
         [](LostWriteWordsTest &t) { t.OpenGameSetup(); },
         [](LostWriteWordsTest &t, int attempt) {
             // Typed once; typed over with the same value, it is sent again.
             auto *name = t.para()->findChild<QLineEdit *>(QStringLiteral("edtSportName"));
             // The field is found by its object name, so a renamed field fails here instead of
             // crashing below.
             ASSERT_NE(name, nullptr);
             Focus(name);
             QTest::keyClick(name, Qt::Key_End);
             QTest::keyClick(name, Qt::Key_A);
             // The extra letter is removed again so that the repeated write carries the same name
             // as the first.
             if (attempt > 0)
                 QTest::keyClick(name, Qt::Key_Backspace);
             QTest::keyClick(name, Qt::Key_Return);
             t.WaitForTurn();
         },
         {},
         [](LostWriteWordsTest &t) { return NodePath(t.para()->GameSetup()->treeGameInfo->currentItem()); }},
        {"a new game on the game list",
         "13800000022",
         22,
         [](LostWriteWordsTest &t) {
             TFrmGameList *list = t.games();
             // The button for a new game does not show for all rows of the list, so rows are
             // chosen until it appears; the assertion after the loop catches a list without such a
             // row.
             for (int row = 0; row < list->lstGames->count() && !list->btnNewGame->isVisible(); ++row)
                 t.ChooseGamesRow(row);
             ASSERT_TRUE(list->btnNewGame->isVisible());
             list->plCommon1->ensureWidgetVisible(list->btnNewGame);
             Type(list->edtNewGameName, QStringLiteral("2026年演示市青少年跳水邀请赛"));
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.games()->btnNewGame); },
         {},
         [](LostWriteWordsTest &) { return QStringLiteral("新赛事2026年演示市青少年跳水邀请赛"); }},
        {"the personal centre's password",
         "13800000023",
         23,
         [](LostWriteWordsTest &t) {
             // From the to-do list the first press merely leaves that mode and the second opens
             // the page, so up to two presses are made.
             for (int i = 0; i < 2 && t.main()->CurrentPage != t.personal()->LayoutForm; ++i)
                 t.Click(t.main()->btnPersonal);
             ASSERT_EQ(t.main()->CurrentPage, t.personal()->LayoutForm);
             TFrmPersonal *page = t.personal();
             t.Click(page->btnChangePass);
             Type(page->edtPassword_Old, QStringLiteral("demo1234"));
             Type(page->edtPassword_New, QStringLiteral("xyz98765"));
             Type(page->edtPassword_New2, QStringLiteral("xyz98765"));
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.personal()->btnChangePassGo); },
         {},
         [](LostWriteWordsTest &t) { return t.dm->UserName + QStringLiteral("的密码"); }},
        {"a registration on the login window",
         nullptr,
         0,
         [](LostWriteWordsTest &t) {
             t.ShowLogin();
             TLoginForm *login = t.login();
             t.ClickLink(login->lbRegNew);
             ASSERT_TRUE(login->Reg_Layout->isVisible());
             Type(login->edtUserID, QStringLiteral("13900000002"));
             // The code is requested here and not in send: the loop clears the recorded requests
             // after open, so this call cannot be counted among the writes.
             t.Click(login->btnVerifyCode);
             Type(login->edtUserName, QStringLiteral("吴新"));
             Type(login->edtPassWord, QStringLiteral("abc12390"));
             Type(login->edtPassWord2, QStringLiteral("abc12390"));
             Type(login->edtOrgKey1, QStringLiteral("演示"));
         },
         [](LostWriteWordsTest &t, int) {
             // The code goes with each try: a try whose outcome is unknown empties it.
             Type(t.login()->edtVerifyCode, QStringLiteral("123456"));
             t.Click(t.login()->btnUserReg);
         },
         {},
         [](LostWriteWordsTest &) { return QStringLiteral("用户13900000002的注册"); }},
        {"a password on the login window",
         nullptr,
         0,
         [](LostWriteWordsTest &t) {
             t.ShowLogin();
             TLoginForm *login = t.login();
             // The row before this one leaves the login window on its registration panel, with no
             // log-out in between to reset it.
             if (login->Reg_Layout->isVisible())
                 t.Click(login->btnCancelReg);
             t.ClickLink(login->lbPassword);
             ASSERT_TRUE(login->plChangePass->isVisible());
             // Type does not replace existing text, so a user number left in the field would run
             // together with the new one.
             login->edtNewUserID->clear();
             Type(login->edtNewUserID, QStringLiteral("13900000001"));
             Type(login->edtOldPass, QStringLiteral("836152"));
             Type(login->edtNewPass, QStringLiteral("xyz98765"));
             Type(login->edtNewPass2, QStringLiteral("xyz98765"));
         },
         [](LostWriteWordsTest &t, int) { t.Click(t.login()->btnChangePassword); },
         {},
         [](LostWriteWordsTest &) { return QStringLiteral("用户13900000001的密码"); }},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The record of lost writes is static, so it outlives a row. Without this a write from an
        // earlier row could raise its question in this one.
        TInterfaceFunc::ForgetLostWrites();
        if (c.user) {
            ASSERT_NO_FATAL_FAILURE(LogInDemo(QString::fromLatin1(c.user), c.userFlag));
        }
        if (c.open) {
            ASSERT_NO_FATAL_FAILURE(c.open(*this));
        }
        // Cleared after open, so everything checked below comes from the send alone.
        dialogs->messages.clear();
        dialogs->questions.clear();
        standIn->ClearRequests();
        // The next write the page sends loses its answer once the service has done it.
        standIn->FailAt([](const RecordedRequest &r) { return CallKinds::Writes(r.interfaceName, r.decoded); }, 1,
                        NetFault::LoseAnswer);
        dialogs->answers = c.confirmations;
        ASSERT_NO_FATAL_FAILURE(c.send(*this, 0));
        // The write did reach the service, which is what sets a lost answer apart from a request
        // that was never sent.
        ASSERT_EQ(Writes(), 1u);
        const QString subject = c.subject(*this);
        // contains() is true for an empty string, so an empty subject would let the checks below
        // pass without testing anything.
        ASSERT_FALSE(subject.isEmpty());
        const QStringList told = dialogs->messages.filter(UnknownOutcomeMark);
        // The user is told exactly once; a second message about the same write would fail here.
        ASSERT_EQ(told.size(), 1) << dialogs->messages.join('|').toStdString();
        EXPECT_TRUE(ToldUnknown(told.first()));
        EXPECT_TRUE(told.first().contains(subject)) << subject.toStdString() << " | " << told.first().toStdString();
        // Questions are searched as well as messages, so a word of failure cannot slip through in
        // a confirmation.
        for (const QString &said : dialogs->messages + dialogs->questions)
            for (const QString &failed : FailureWords)
                EXPECT_FALSE(said.contains(failed)) << said.toStdString();

        // The same write again: asked first, naming the record; 否 sends nothing and says so.
        dialogs->messages.clear();
        dialogs->questions.clear();
        dialogs->answers = c.confirmations;
        dialogs->answers << DialogService::No;
        // The requests were not cleared after the first try, so a count that is still 1 below
        // means this try sent nothing.
        ASSERT_NO_FATAL_FAILURE(c.send(*this, 1));
        EXPECT_EQ(Writes(), 1u);
        // The closing bracket directly after the subject makes the match exact: "（刘新的资料）" is
        // accepted, while a longer text that merely starts with the subject is not.
        const QStringList asked = dialogs->questions.filter(QStringLiteral("上次发出的同一操作（") + subject + u'）');
        EXPECT_EQ(asked.size(), 1) << subject.toStdString() << " | " << dialogs->questions.join('|').toStdString();
        // After 否 the outcome of the first write is still unknown, so the user has to read that
        // again, with the record named.
        const QStringList kept = dialogs->messages.filter(UnknownOutcomeMark);
        ASSERT_EQ(kept.size(), 1) << dialogs->messages.join('|').toStdString();
        EXPECT_TRUE(ToldUnknown(kept.first()));
        EXPECT_TRUE(kept.first().contains(subject)) << kept.first().toStdString();
        // What is left typed goes with the log-out.
        dialogs->answers = {DialogService::Yes, DialogService::Yes};
        // Rows on the login window never logged in, so there is no session to end.
        if (c.user) {
            ASSERT_NO_FATAL_FAILURE(LogOut());
        }
    }
    // Leaves no remembered write behind for tests that run later in the same process.
    TInterfaceFunc::ForgetLostWrites();
}
