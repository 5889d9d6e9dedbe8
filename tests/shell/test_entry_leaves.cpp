// Every way off an entry typed and not saved asks, and 否 keeps the typing where it was: on each
// team page another athlete in the list beside it, the page's ⊠, 首页 and 个人中心; on the staff
// page the same for a new record. The demo users click and type through the shown window.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "team/AthleteTeamPages.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>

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

} // namespace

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

    struct Way
    {
        const char *name;
        std::function<void()> take;
    };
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

TEST_F(ShellTest, ANewStaffRecordTypedAndNotSavedAsksBeforeThePageGoes)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
    // The list fills on request.
    QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
    WaitForTurn();
    ASSERT_GT(staff->StaffListModel->rowCount(), 1);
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
