// Every way off an entry typed and not saved asks, and 否 keeps the typing where it was: on each
// team page another athlete in the list beside it, the page's ⊠, 首页 and 个人中心; on the staff
// page the same for a new record. The demo users click and type through the shown window.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "gameresults/AthleteGameResults.h"
#include "team/AthleteTeamPages.h"

#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <memory>

namespace {

// A text as the dialogs show it: "\r" breaks the line.
QString Shown(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

const QString NewRecordQuestion =
    Shown(QStringLiteral("尚有新录入的资料未保存！\r\r继续操作将丢失这些资料！请谨慎操作！\r\r是否继续？"));

// Clicked into, then typed as an input method delivers it: one key event a character.
void Type(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A way off an entry, as the user takes it.
struct Way
{
    const char *name;
    std::function<void()> take;
};

} // namespace

class EntryLeaveTest : public DemoAthletePageTest
{
protected:
    // The way taken with the dialogs answering `answer`, once the turn it starts is over: the
    // questions it asked.
    QStringList AskedTaking(const Way &way, int answer)
    {
        dialogs->questions.clear();
        dialogs->answers = {answer};
        way.take();
        WaitForTurn();
        return dialogs->questions;
    }

    // The games item chosen on the to-do list, from whatever page is shown.
    void ChooseGamesItemFromHome(const QString &item)
    {
        if (main()->CurrentPage != windows->FrmGameList->LayoutForm || !windows->FrmGameList->LayoutForm->isVisible()) {
            QTest::mouseClick(main()->btnHome, Qt::LeftButton);
            WaitForTurn();
        }
        ChooseGamesItem(item);
    }

    // The demo school manager's coach page, its list filled by 查询.
    TFrmStaff *OpenListedCoachPage()
    {
        OpenDemoCoachPage();
        TFrmStaff *staff = windows->FrmStaff.get();
        EXPECT_EQ(main()->CurrentPage, staff->LayoutForm);
        QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
        WaitForTurn();
        return staff->StaffListModel->rowCount() > 1 ? staff : nullptr;
    }
};

TEST_F(DemoAthletePageTest, EveryWayOffTypedTeamEditsAsksAndNoKeepsThem)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    TAthleteTeamPages *team = page->TeamPages();
    QListWidget *athletes = page->AthleteList()->ListAthletes;
    const QString shownAthlete = page->CurrentAthleteID;
    int otherRow = -1;
    for (int row = 0; row < athletes->count() && otherRow < 0; ++row)
        if (ItemValue(athletes->item(row), QStringLiteral("athleteid")) != shownAthlete)
            otherRow = row;
    ASSERT_GE(otherRow, 0) << "the group lists one athlete only";

    const Way ways[] = {
        {"another athlete", [&] { UserClickRow(athletes, otherRow); }},
        {"⊠", [&] { QTest::mouseClick(page->RectBtClose, Qt::LeftButton); }},
        {"首页", [&] { QTest::mouseClick(main()->btnHome, Qt::LeftButton); }},
        {"个人中心", [&] { QTest::mouseClick(main()->btnPersonal, Qt::LeftButton); }},
    };
    struct TeamPage
    {
        QPushButton *opener;
        QWidget *tab;
        QPushButton *add; // a new entry first: the page opens with none to type into
        QLineEdit *field;
        QPushButton *back;
    };
    const TeamPage pages[] = {
        {page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button1")), page->tabTrainingGame,
         team->btnAdd_TrainingGame, team->edtTRainingRemark, team->CornerButton1},
        {team->gbtnTraining, page->tabTraining, team->btnAdd_Training_Athlete, team->edtTraining_Remark,
         team->CornerButton2},
        {team->btnGameTraining, page->tabGameTraining, team->btnAdd_GameTraining, team->edtGameT_Event,
         team->CornerButton5},
    };
    for (const TeamPage &c : pages) {
        SCOPED_TRACE(c.tab->objectName().toStdString());
        QTest::mouseClick(c.opener, Qt::LeftButton);
        ASSERT_EQ(page->ActivePage(), c.tab);
        QTest::mouseClick(c.add, Qt::LeftButton);
        ASSERT_TRUE(c.field->isEnabled());
        Type(c.field, QStringLiteral("未保存"));
        const QString typed = c.field->text();
        ASSERT_TRUE(typed.endsWith(QStringLiteral("未保存")));
        const size_t sent = standIn->RequestCount();
        for (const Way &way : ways) {
            SCOPED_TRACE(way.name);
            dialogs->questions.clear();
            dialogs->answers = {7};
            way.take();
            WaitForTurn();
            EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
            EXPECT_EQ(main()->CurrentPage, page->LayoutForm);
            EXPECT_TRUE(page->LayoutForm->isVisible());
            EXPECT_EQ(page->ActivePage(), c.tab);
            EXPECT_EQ(page->CurrentAthleteID, shownAthlete);
            EXPECT_EQ(c.field->text(), typed);
        }
        EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
        // 是 on the page's own way back lets the typing go.
        dialogs->answers = {6};
        QTest::mouseClick(c.back, Qt::LeftButton);
        EXPECT_EQ(page->ActivePage(), page->tbEntry);
    }

    // 是 at the page's ⊠: the typing goes with the page.
    QTest::mouseClick(pages[0].opener, Qt::LeftButton);
    QTest::mouseClick(pages[0].add, Qt::LeftButton);
    Type(pages[0].field, QStringLiteral("未保存"));
    dialogs->questions.clear();
    dialogs->answers = {6};
    QTest::mouseClick(page->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
    EXPECT_FALSE(page->LayoutForm->isVisible());
}

// In team mode the ways that list anew (a coach-tree double click, 查询, Enter in the name search)
// replace the plan page and its entry: typed plan edits ask once. 否 keeps the typing, the page,
// the athlete, the tree's choice and its highlight, and sends nothing; 是 lets the typing go and
// the way runs.
TEST_F(EntryLeaveTest, TeamModeWaysThatListAnewAskFirst)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    TAthleteTeamPages *team = page->TeamPages();
    TAthleteList *list = page->AthleteList();
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    QTreeWidgetItem *chosen = tree->currentItem();
    ASSERT_NE(chosen, nullptr);
    QTreeWidgetItem *group = chosen->parent();
    QTreeWidgetItem *other = group->childCount() > 1 ? group->child(1) : chosen->child(0);
    ASSERT_NE(other, nullptr) << "the tree has no other node to pick";
    // A sport in the query bar: the query of 查询 (which forgets the coach chosen) needs one.
    list->cmbSport->setCurrentIndex(0);
    QPushButton *plans = page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button1"));
    const auto typePlan = [&] {
        QTest::mouseClick(plans, Qt::LeftButton);
        ASSERT_EQ(page->ActivePage(), page->tabTrainingGame);
        QTest::mouseClick(team->btnAdd_TrainingGame, Qt::LeftButton);
        Type(team->edtTRainingRemark, QStringLiteral("未保存"));
        ASSERT_EQ(team->edtTRainingRemark->text(), QStringLiteral("未保存"));
    };
    const Way ways[] = {
        {"tree double click",
         [&] {
             tree->scrollToItem(other);
             UserDoubleClick(tree->viewport(), tree->visualItemRect(other).center());
         }},
        {"查询", [&] { QTest::mouseClick(list->btnQuery, Qt::LeftButton); }},
        {"Enter in the name search",
         [&] {
             QTest::mouseClick(list->edtName_Search, Qt::LeftButton);
             QTest::keyClick(list->edtName_Search, Qt::Key_Return);
         }},
    };
    for (const int answer : {7, 6}) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (answer == 6 ? " 是" : " 否"));
            if (team->edtTRainingRemark->text().isEmpty()) {
                ASSERT_NO_FATAL_FAILURE(typePlan());
            }
            const QString shownAthlete = page->CurrentAthleteID;
            const QString groupSport = page->CoachTree()->GroupSport;
            QTreeWidgetItem *highlighted = tree->currentItem();
            const size_t sent = standIn->RequestCount();
            EXPECT_EQ(AskedTaking(way, answer), QStringList{Shown(UnsavedChangesQuestion)});
            if (answer == 7) {
                EXPECT_EQ(page->ActivePage(), page->tabTrainingGame);
                EXPECT_EQ(team->edtTRainingRemark->text(), QStringLiteral("未保存"));
                EXPECT_TRUE(team->btnSave_TrainingGame->isEnabled());
                EXPECT_EQ(page->CurrentAthleteID, shownAthlete);
                EXPECT_EQ(page->CoachTree()->GroupSport, groupSport);
                EXPECT_EQ(tree->currentItem(), highlighted);
                EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
            } else {
                EXPECT_GT(standIn->RequestCount(), sent);
                EXPECT_EQ(page->ActivePage(), page->tbEntry);
                EXPECT_TRUE(team->edtTRainingRemark->text().isEmpty());
                EXPECT_FALSE(team->btnSave_TrainingGame->isEnabled());
            }
        }
    }
}

TEST_F(EntryLeaveTest, ANewStaffRecordTypedAndNotSavedAsksBeforeThePageGoes)
{
    // The list fills on request.
    TFrmStaff *staff = OpenListedCoachPage();
    ASSERT_NE(staff, nullptr);
    QTest::mouseClick(staff->btnAddStaff, Qt::LeftButton);
    Type(staff->edtName_Staff, QStringLiteral("刘新"));
    ASSERT_EQ(staff->edtName_Staff->text(), QStringLiteral("刘新"));
    const size_t sent = standIn->RequestCount();
    const std::pair<const char *, QToolButton *> ways[] = {
        {"⊠", staff->RectBtClose}, {"首页", main()->btnHome}, {"个人中心", main()->btnPersonal}};
    for (const auto &[name, button] : ways) {
        SCOPED_TRACE(name);
        dialogs->questions.clear();
        dialogs->answers = {7};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{NewRecordQuestion});
        EXPECT_EQ(main()->CurrentPage, staff->LayoutForm);
        EXPECT_TRUE(staff->LayoutForm->isVisible());
        EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("刘新"));
    }
    EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
    // Another row is still refused for the new record, as before.
    dialogs->messages.clear();
    QListView *list = staff->ListAthletes;
    const QModelIndex other = staff->StaffListModel->index(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(other).center());
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("未保存新添加的资料，请先保存！")});
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("刘新"));

    // 是: the page closes and the new record goes with it.
    dialogs->questions.clear();
    dialogs->answers = {6};
    QTest::mouseClick(staff->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{NewRecordQuestion});
    EXPECT_FALSE(staff->LayoutForm->isVisible());

    // A new record nobody typed into has nothing to lose: the page goes without a question.
    QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
    WaitForTurn();
    ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
    QTest::mouseClick(staff->btnAddStaff, Qt::LeftButton);
    ASSERT_TRUE(staff->AddingRecord);
    dialogs->questions.clear();
    QTest::mouseClick(staff->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_FALSE(staff->LayoutForm->isVisible());
}

// The athlete page's new record: left untouched it goes without a question; typed into, 首页 asks
// and 否 keeps the typing.
TEST_F(ShellTest, ANewAthleteRecordAsksAtTheLeaveOnlyWhenTyped)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000030"), 30));
    TFrmAthlete *page = windows->FrmAthlete.get();
    const auto openNewRecord = [&] {
        if (windows->FrmGameList->LayoutForm->isVisible()) {
            QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
            WaitForTurn();
        }
        QTest::mouseClick(main()->CornerBtMenu1, Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
        ASSERT_TRUE(page->btnAddAthlete->isVisible());
        QTest::mouseClick(page->btnAddAthlete, Qt::LeftButton);
        ASSERT_TRUE(page->NewRecord);
    };
    ASSERT_NO_FATAL_FAILURE(openNewRecord());
    dialogs->questions.clear();
    QTest::mouseClick(main()->btnHome, Qt::LeftButton);
    WaitForTurn();
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_FALSE(page->LayoutForm->isVisible());

    ASSERT_NO_FATAL_FAILURE(openNewRecord());
    Type(page->edtName_Athlete, QStringLiteral("周新"));
    dialogs->answers = {7};
    QTest::mouseClick(main()->btnHome, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(dialogs->questions, QStringList{NewRecordQuestion});
    EXPECT_TRUE(page->LayoutForm->isVisible());
    EXPECT_EQ(page->edtName_Athlete->text(), QStringLiteral("周新"));
}

// In game-result mode a game node's click, or the arrow key landing on it, lists that game's
// results in place of the typed one: it asks once. 否 keeps the typing and the highlight on the
// game listed, and sends nothing; 是 lists the game.
TEST_F(EntryLeaveTest, AGameNodeAsksBeforeItsResultsReplaceATypedOne)
{
    LogInDemo(QStringLiteral("13800000030"), 30);
    standIn->OnSql(
        QStringLiteral("Count\\(\\*\\) as Counts"),
        StandInReply::Rows(Json::array(
            {{{"EnrollYear", "2026"}, {"gameClass", "省级锦标赛"}, {"gameName", "演示省锦标赛"}, {"Counts", "2"}},
             {{"EnrollYear", "2026"}, {"gameClass", "省级锦标赛"}, {"gameName", "演示省联赛"}, {"Counts", "1"}}})));
    QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    QTest::mouseClick(main()->CornerBtMenu5, Qt::LeftButton);
    WaitForTurn();
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(page->Mode, 9);
    TAthleteGameResults *results = page->GameResults();
    ASSERT_EQ(page->ActivePage(), page->tabGameResult);
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    QTreeWidgetItem *classNode = tree->topLevelItem(0)->child(0)->child(0);
    ASSERT_EQ(classNode->childCount(), 2);
    const auto click = [tree](QTreeWidgetItem *node) {
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    };
    // The next game chosen with the mouse, or with the down arrow as a click chooses it.
    const auto downArrow = [&] {
        tree->setFocus();
        QTest::keyClick(tree->viewport(), Qt::Key_Down);
    };
    const Way ways[] = {{"a click", [&] { click(classNode->child(1)); }}, {"the down arrow", downArrow}};
    for (const Way &way : ways)
        for (const int answer : {7, 6}) {
            SCOPED_TRACE(std::string(way.name) + (answer == 6 ? " 是" : " 否"));
            if (page->CoachTree()->ResultFilterGame != QStringLiteral("演示省锦标赛"))
                click(classNode->child(0));
            ASSERT_EQ(page->CoachTree()->ResultFilterGame, QStringLiteral("演示省锦标赛"));
            ASSERT_EQ(tree->currentItem(), classNode->child(0));
            QTest::mouseClick(results->btnAdd_GameResult, Qt::LeftButton);
            Type(results->edtResult_GameEvent, QStringLiteral("100米"));
            ASSERT_TRUE(results->btnSave_GameResult->isEnabled());
            const size_t sent = standIn->RequestCount();
            dialogs->questions.clear();
            dialogs->answers = {answer};
            way.take();
            EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
            if (answer == 7) {
                EXPECT_EQ(results->edtResult_GameEvent->text(), QStringLiteral("100米"));
                EXPECT_TRUE(results->btnSave_GameResult->isEnabled());
                EXPECT_EQ(tree->currentItem(), classNode->child(0));
                EXPECT_EQ(page->CoachTree()->ResultFilterGame, QStringLiteral("演示省锦标赛"));
                EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
            } else {
                EXPECT_GT(standIn->RequestCount(), sent);
                EXPECT_EQ(page->CoachTree()->ResultFilterGame, QStringLiteral("演示省联赛"));
                EXPECT_FALSE(results->btnSave_GameResult->isEnabled());
            }
        }
}

// On the coach page a changed record asks before 查询, a coach-tree double click or another coach
// replaces it. 否 keeps the typing, the record and the list's highlight on the coach shown, and
// sends nothing; 是 lets the typing go and the way runs, once asked.
TEST_F(EntryLeaveTest, ACoachRecordChangedAsksBeforeAQueryATreePickOrAnotherCoach)
{
    TFrmStaff *staff = OpenListedCoachPage();
    ASSERT_NE(staff, nullptr);
    QListView *list = staff->ListAthletes;
    QTreeWidgetItem *treeGroup = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(treeGroup, nullptr);
    const Way ways[] = {
        {"查询", [&] { QTest::mouseClick(staff->btnQuery, Qt::LeftButton); }},
        {"tree double click",
         [&] {
             staff->treeCoachs->scrollToItem(treeGroup);
             UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(treeGroup).center());
         }},
        {"another coach", [&] { UserClickRow(list, list->currentIndex().row() == 0 ? 1 : 0); }},
    };
    for (const int answer : {7, 6}) {
        for (const Way &way : ways) {
            SCOPED_TRACE(std::string(way.name) + (answer == 6 ? " 是" : " 否"));
            if (!staff->ModifyingRecord) {
                ASSERT_TRUE(list->currentIndex().isValid());
                QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
                ASSERT_TRUE(staff->ModifyingRecord);
            }
            // Emptied as the user does it: what a 否 kept is the user's typing.
            QTest::mouseClick(staff->edtTele_Staff, Qt::LeftButton);
            QTest::keyClick(staff->edtTele_Staff, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(staff->edtTele_Staff, Qt::Key_Delete);
            Type(staff->edtTele_Staff, QStringLiteral("13900000000"));
            const QString shown = staff->CurrentStaffID;
            const int shownRow = list->currentIndex().row();
            const size_t sent = standIn->RequestCount();
            EXPECT_EQ(AskedTaking(way, answer), QStringList{Shown(UnsavedChangesQuestion)});
            if (answer == 7) {
                EXPECT_TRUE(staff->ModifyingRecord);
                EXPECT_EQ(staff->edtTele_Staff->text(), QStringLiteral("13900000000"));
                EXPECT_EQ(staff->CurrentStaffID, shown);
                EXPECT_EQ(list->currentIndex().row(), shownRow) << "the highlight stays on the coach shown";
                EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{list->currentIndex()});
                EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
            } else {
                EXPECT_FALSE(staff->ModifyingRecord);
                EXPECT_GT(standIn->RequestCount(), sent);
                EXPECT_NE(staff->edtTele_Staff->text(), QStringLiteral("13900000000"));
            }
        }
    }
}

// On the organisation manager's coach and judge registration pages, a changed record and another
// person chosen in the list, wide and small: the real question comes up with the press (or the
// arrow key), the release is the question's, as it is a user's, and 否 leaves the highlight on the
// person the form holds; 保存资料 then saves that person.
TEST_F(EntryLeaveTest, NoPutsEveryHighlightBackWithARealMouseAndKeys)
{
    ASSERT_TRUE(GamesLauncher(QStringLiteral("13800000022"), QStringLiteral("2026年度教练员注册"),
                              QStringLiteral("gbtnApproveCoachEnroll")));
    TFrmStaff *staff = windows->FrmStaff.get();
    QListView *list = staff->ListAthletes;
    ModalDialogs *modal = nullptr;
    QWindow *window = main()->windowHandle();
    struct Page
    {
        const char *item, *button;
    };
    const Page pages[] = {{"2026年度教练员注册", "gbtnApproveCoachEnroll"},
                          {"2026年度裁判员注册", "gbtnApproveJudgeEnroll"}};
    for (const QSize size : {QSize(1920, 1080), QSize(1200, 728)}) {
        for (const Page &p : pages) {
            SCOPED_TRACE(std::string(p.item) + " " + std::to_string(size.width()));
            AskScripted();
            Resize(size);
            ChooseGamesItemFromHome(QString::fromUtf8(p.item));
            QPushButton *launcher = windows->FrmGameList->GridButtons.value(QString::fromLatin1(p.button));
            ASSERT_TRUE(launcher && launcher->isVisible());
            QTest::mouseClick(launcher, Qt::LeftButton);
            WaitForTurn();
            ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
            if (staff->cmbSport->isVisible() && staff->cmbSport->count() > 0)
                staff->cmbSport->setCurrentIndex(0);
            QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
            WaitForTurn();
            ASSERT_GT(staff->StaffListModel->rowCount(), 1) << "the page lists one person only";
            UserClickRow(list, 0);
            const QString shown = staff->CurrentStaffID;
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_TRUE(staff->btnModify_Staff->isVisible());
            QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
            ASSERT_TRUE(staff->ModifyingRecord);
            staff->edtTele_Staff->clear();
            Type(staff->edtTele_Staff, QStringLiteral("13911112222"));
            const auto keptOnTheFirst = [&] {
                EXPECT_EQ(list->currentIndex().row(), 0);
                EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{staff->StaffListModel->index(0)});
                EXPECT_EQ(staff->CurrentStaffID, shown);
                EXPECT_TRUE(staff->ModifyingRecord);
                EXPECT_EQ(staff->edtTele_Staff->text(), QStringLiteral("13911112222"));
            };
            const std::pair<const char *, std::pair<std::function<void()>, std::function<void()>>> gestures[] = {
                {"a press on the second person", {[&] { UserPressRow(list, 1); }, [&] { UserReleaseRow(list, 1); }}},
                {"the down arrow",
                 {[&] {
                      list->setFocus();
                      QTest::keyPress(window, Qt::Key_Down);
                  },
                  [&] { QTest::keyRelease(window, Qt::Key_Down); }}},
            };
            modal = AskForReal();
            for (const auto &[what, gesture] : gestures) {
                SCOPED_TRACE(what);
                modal->questions.clear();
                modal->modalBoxes = 0;
                modal->answers = {DialogService::No};
                modal->meanwhile = gesture.second;
                gesture.first();
                modal->meanwhile = nullptr;
                QCoreApplication::processEvents();
                EXPECT_EQ(modal->questions, QStringList{Shown(UnsavedChangesQuestion)});
                EXPECT_EQ(modal->modalBoxes, 1);
                keptOnTheFirst();
            }
            // 保存资料 saves the person the form and the highlight hold.
            AskScripted();
            standIn->ClearRequests();
            const QString saved = shown;
            QTest::mouseClick(staff->btnSave_Coach, Qt::LeftButton);
            // The page's save, whatever its interface: the typed number, for the person held.
            std::vector<RecordedRequest> sent;
            for (const RecordedRequest &r : standIn->Requests())
                if (r.decoded.is_object() && r.decoded.contains("mobile"))
                    sent.push_back(r);
            ASSERT_EQ(sent.size(), 1u) << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(QString::fromStdString(sent[0].decoded.value("staffid", "")), saved);
            EXPECT_EQ(QString::fromStdString(sent[0].decoded.value("mobile", "")), QStringLiteral("13911112222"));
            EXPECT_EQ(list->selectionModel()->selectedIndexes(), QModelIndexList{list->currentIndex()});
            EXPECT_EQ(list->currentIndex().data(TStaffListModel::StaffIDRole).toString(), saved);
        }
    }
}

// A key that moves a list's highlight opens the row it lands on as a click does, through the same
// real question or refusal while typed work is shown. On 30's 参赛成绩登记 a typed result and the
// down arrow, Page Down or End on the result list: each asks, 否 keeps the typing and the highlight
// on the result shown and sends nothing; 是 shows the result the key landed on. On 23's athlete
// list the keys open the athlete they land on; with the record changed they are refused as a click
// is, and 保存资料 then saves the athlete shown and highlighted.
TEST_F(EntryLeaveTest, AKeyMoveOpensTheHighlightedRecordThroughTheQuestion)
{
    const auto key = [](QAbstractItemView *list, Qt::Key k) {
        list->setFocus();
        QTest::keyClick(list->viewport(), k);
        QCoreApplication::processEvents();
    };
    {
        SCOPED_TRACE("30: 参赛成绩登记");
        TFrmAthlete *page = OpenTeamGroup();
        ASSERT_NE(page, nullptr);
        QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QStringLiteral("Button7")), Qt::LeftButton);
        WaitForTurn();
        TAthleteGameResults *results = page->GameResults();
        ASSERT_EQ(page->ActivePage(), page->tabGameResult);
        QListWidget *list = results->ListResult;
        ASSERT_GE(list->count(), 2);
        const auto shownRow = [list, results] {
            for (int row = 0; row < list->count(); ++row)
                if (ItemValue(list->item(row), QStringLiteral("resultid")) == results->ShownResultID)
                    return row;
            return -1;
        };
        UserClickRow(list, 0);
        ASSERT_EQ(shownRow(), 0);
        Type(results->edtResult_GameResult, QStringLiteral("9"));
        const QString typed = results->edtResult_GameResult->text();
        ModalDialogs *modal = AskForReal();
        const size_t sent = standIn->RequestCount();
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_PageDown, Qt::Key_End}) {
            SCOPED_TRACE(QKeySequence(k).toString().toStdString());
            modal->questions.clear();
            modal->answers = {DialogService::No};
            key(list, k);
            EXPECT_EQ(modal->questions, QStringList{Shown(UnsavedChangesQuestion)});
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
            EXPECT_EQ(shownRow(), 0);
            EXPECT_EQ(results->edtResult_GameResult->text(), typed);
        }
        EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
        modal->questions.clear();
        modal->answers = {DialogService::Yes};
        key(list, Qt::Key_Down);
        EXPECT_EQ(modal->questions, QStringList{Shown(UnsavedChangesQuestion)});
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(shownRow(), 1);
        EXPECT_NE(results->edtResult_GameResult->text(), typed);
        ExpectHighlightsOnShownRecords();
        AskScripted();
    }
    {
        SCOPED_TRACE("23: the athlete list");
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000023"), QStringLiteral("演示市体育运动学校"),
                                          QStringLiteral("gbtnAthleteSchool"), QSize(1366, 768));
        ASSERT_NE(page, nullptr);
        TAthleteList *query = page->AthleteList();
        QTest::mouseClick(query->btnQuery, Qt::LeftButton);
        WaitForTurn();
        QListWidget *list = query->ListAthletes;
        ASSERT_GE(list->count(), 3);
        const auto athleteOf = [list](int row) { return ItemValue(list->item(row), QStringLiteral("athleteid")); };
        UserClickRow(list, 0);
        ASSERT_EQ(page->CurrentAthleteID, athleteOf(0));
        ModalDialogs *modal = AskForReal();
        // Nothing typed: the key opens the athlete it lands on at once.
        key(list, Qt::Key_Down);
        EXPECT_TRUE(modal->questions.isEmpty());
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_EQ(page->CurrentAthleteID, athleteOf(1));
        // The record changed: the keys are refused as a click is, and the highlight stays.
        QLineEdit *field = TypeIntoShownRecord(page);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(page->RecordModified);
        const QString typed = field->text();
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_Home}) {
            SCOPED_TRACE(QKeySequence(k).toString().toStdString());
            modal->messages.clear();
            key(list, k);
            EXPECT_EQ(modal->messages, QStringList{QStringLiteral("未保存修改的资料，请先保存或主动放弃！")});
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(1)});
            EXPECT_EQ(page->CurrentAthleteID, athleteOf(1));
            EXPECT_EQ(field->text(), typed);
        }
        ExpectHighlightsOnShownRecords();
        AskScripted();
        standIn->ClearRequests();
        page->plInfo1->ensureWidgetVisible(page->btnSave_Athlete);
        QTest::mouseClick(page->btnSave_Athlete, Qt::LeftButton);
        WaitForTurn();
        const auto saved = RequestsOf(QStringLiteral("APP_Athlete_Modify"));
        ASSERT_EQ(saved.size(), 1u) << dialogs->messages.join('|').toStdString();
        EXPECT_EQ(QString::fromStdString(saved[0].decoded.value("athleteid", "")), athleteOf(1));
        EXPECT_EQ(athleteOf(list->currentRow()), athleteOf(1));
    }
}

// On the school's coach page a changed record and another tree node double-clicked, the question
// real and modal: 否 gives the tree's highlight back to the node whose coaches the list shows.
TEST_F(EntryLeaveTest, NoPutsTheCoachTreesHighlightBackOnTheNodeListed)
{
    TFrmStaff *staff = OpenListedCoachPage();
    ASSERT_NE(staff, nullptr);
    QTreeWidget *tree = staff->treeCoachs;
    QList<QTreeWidgetItem *> leaves;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() == 0)
            leaves << *it;
    ASSERT_GE(leaves.size(), 2) << "the tree has one node to list";
    const auto doubleClick = [tree](QTreeWidgetItem *node) {
        tree->scrollToItem(node);
        UserDoubleClick(tree->viewport(), tree->visualItemRect(node).center());
    };
    doubleClick(leaves[0]);
    ASSERT_EQ(tree->currentItem(), leaves[0]);
    ASSERT_TRUE(staff->ListAthletes->currentIndex().isValid()) << "the node lists nobody";
    QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
    ASSERT_TRUE(staff->ModifyingRecord);
    Type(staff->edtTele_Staff, QStringLiteral("9"));
    const QString typed = staff->edtTele_Staff->text();
    const size_t sent = standIn->RequestCount();
    for (const int answer : {DialogService::No, DialogService::Yes}) {
        SCOPED_TRACE(answer == DialogService::Yes ? "是" : "否");
        ModalDialogs *modal = AskForReal();
        modal->answers = {answer};
        // The double click's first press moves the highlight: while the question is up it stands
        // on the node double-clicked, and only the tree's own put-back brings it home after 否.
        QTreeWidgetItem *highlightedMeanwhile = nullptr;
        modal->meanwhile = [&] { highlightedMeanwhile = tree->currentItem(); };
        doubleClick(leaves[1]);
        modal->meanwhile = nullptr;
        EXPECT_EQ(modal->questions, QStringList{Shown(UnsavedChangesQuestion)});
        EXPECT_EQ(modal->modalBoxes, 1);
        EXPECT_EQ(highlightedMeanwhile, leaves[1]);
        QTreeWidgetItem *listed = answer == DialogService::No ? leaves[0] : leaves[1];
        EXPECT_EQ(tree->currentItem(), listed);
        EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem *>{listed});
        if (answer == DialogService::No) {
            EXPECT_TRUE(staff->ModifyingRecord);
            EXPECT_EQ(staff->edtTele_Staff->text(), typed);
            EXPECT_EQ(standIn->RequestCount(), sent) << "a way the user declined sends nothing";
        }
    }
    // A query of its own (查询) lists no node: a refused node after it leaves none highlighted.
    AskScripted();
    QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
    WaitForTurn();
    ASSERT_TRUE(staff->ListAthletes->currentIndex().isValid());
    QTest::mouseClick(staff->btnModify_Staff, Qt::LeftButton);
    Type(staff->edtTele_Staff, QStringLiteral("9"));
    dialogs->answers = {DialogService::No};
    doubleClick(leaves[0]);
    EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
    EXPECT_TRUE(tree->selectedItems().isEmpty());
}

// An athlete record unlocked and changed, let go at the page's end (是 at ⊠, 首页, 个人中心): the
// page goes and nothing is read again for it.
TEST_F(EntryLeaveTest, AChangedRecordLetGoWithThePageIsNotReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000030"), 30));
    TFrmAthlete *page = windows->FrmAthlete.get();
    // 个人中心 last: the others come back to the menu.
    const std::pair<const char *, QAbstractButton *> ways[] = {
        {"⊠", page->RectBtClose}, {"首页", main()->btnHome}, {"个人中心", main()->btnPersonal}};
    for (const auto &[name, button] : ways) {
        SCOPED_TRACE(name);
        // Back at the menu from the page the last way left shown (the games page after the login).
        if (windows->FrmGameList->LayoutForm->isVisible())
            QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(main()->CornerBtMenu1, Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
        ASSERT_TRUE(ShowDemoSwimmer(page));
        ASSERT_TRUE(page->btnModify_Athlete->isVisible());
        QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
        ASSERT_TRUE(page->EditMode);
        // The first field the unlock lets this user type into.
        QLineEdit *field = nullptr;
        for (QLineEdit *edit : page->plInfo1->findChildren<QLineEdit *>())
            if (!field && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                field = edit;
        ASSERT_NE(field, nullptr);
        Type(field, QStringLiteral("新"));
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {6};
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
        EXPECT_FALSE(page->LayoutForm->isVisible());
        EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).empty())
            << "the page that goes reads nothing again";
        EXPECT_FALSE(page->EditMode);
    }
}

// The window's × with typed edits asks to quit first; only a quit the user wants asks about the
// page's entry. 否 at either keeps the window, the page and the typing; 是 at both ends the program.
TEST_F(EntryLeaveTest, TheWindowsCloseAsksToQuitFirstAndThePageOnlyThen)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    QTest::mouseClick(staff->btnAddStaff, Qt::LeftButton);
    Type(staff->edtName_Staff, QStringLiteral("刘新"));
    const QString quit = QStringLiteral("是否真的退出系统？");
    struct Case
    {
        const char *what;
        QList<int> answers;
        QStringList questions;
        bool ends;
    } cases[] = {
        {"否 to quitting", {7}, {quit}, false},
        {"是 to quitting, 否 to the entry", {6, 7}, {quit, NewRecordQuestion}, false},
        {"是 to both", {6, 6}, {quit, NewRecordQuestion}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->questions.clear();
        dialogs->answers = c.answers;
        QTest::mouseClick(main()->btnClose, Qt::LeftButton);
        EXPECT_EQ(dialogs->questions, c.questions);
        EXPECT_EQ(terminations, c.ends ? 1 : 0);
        EXPECT_EQ(main()->isVisible(), !c.ends);
        if (!c.ends) {
            EXPECT_TRUE(staff->AddingRecord);
            EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("刘新"));
        }
    }
}
