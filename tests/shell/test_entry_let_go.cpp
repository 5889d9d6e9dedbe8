// Typing the user lets go (是 to "继续操作将丢失这些资料") is gone from the screen: the record shows
// what the service holds, and the page's state (locked or unlocked, the save button) matches it.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "QueuedInput.h"
#include "list/AthleteList.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// A click through the window where the user sees the widget, the box around it scrolled there.
void UserClick(QWidget *widget)
{
    QCoreApplication::processEvents();
    const QPoint at = widget->rect().center();
    EXPECT_TRUE(WheelIntoView(widget, at)) << widget->objectName().toStdString() << " is not to be clicked";
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, at));
}

// Clicked into, then typed at its end as an input method delivers it.
void Type(QLineEdit *field, const QString &text)
{
    UserClick(field);
    QTest::keyClick(field, Qt::Key_End);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

const QString Typed = QStringLiteral("未保存的备注");

} // namespace

class EntryLetGoTest : public DemoAthletePageTest
{
protected:
    // The record unlocked (修改资料) and 备注 typed into; read: what it showed before.
    static void UnlockAndTypeRemark(TFrmAthlete *page, QString &read)
    {
        ASSERT_TRUE(page->btnModify_Athlete->isVisible());
        UserClick(page->btnModify_Athlete);
        ASSERT_TRUE(page->EditMode);
        ASSERT_TRUE(page->edtAddon->isVisible() && page->edtAddon->isEnabled() && !page->edtAddon->isReadOnly());
        read = page->edtAddon->text();
        Type(page->edtAddon, Typed);
        ASSERT_EQ(page->edtAddon->text(), read + Typed);
    }

    // The button clicked, its question a real modal box answered 是 with a click.
    ModalDialogs *LetGoAt(QPushButton *button)
    {
        ModalDialogs *modal = AskForReal();
        modal->answers = {DialogService::Yes};
        standIn->ClearRequests();
        UserClick(button);
        WaitForTurn();
        EXPECT_EQ(modal->questions, QStringList{DialogService::DisplayText(UnsavedChangesQuestion)});
        EXPECT_EQ(modal->modalBoxes, modal->questions.size() + modal->messages.size()) << "each box modal";
        return modal;
    }

    // The record as the service holds it on screen, and the page's state with it: unlocked
    // without a change, or locked.
    static void ExpectShownAsRead(TFrmAthlete *page, const QString &read, bool unlocked)
    {
        EXPECT_EQ(page->edtAddon->text(), read) << "the typing let go is off the screen";
        EXPECT_FALSE(page->RecordModified);
        EXPECT_EQ(page->EditMode, unlocked);
        EXPECT_EQ(page->edtAddon->isReadOnly(), !unlocked);
        if (page->btnSave_Athlete->isVisible()) {
            EXPECT_FALSE(page->btnSave_Athlete->isEnabled()) << "nothing to save";
        }
    }
};

// 运动员注册审核 (22): 张小明 unlocked, 备注 typed, 审核通过 asks; 是 sends the approval and the
// record shows what the service holds, locked, whether the service takes the approval (the record
// read again) or refuses it (nothing read: the record as it was read before).
TEST_F(EntryLetGoTest, ApprovalLetsTheTypedRemarkGo)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                      QStringLiteral("gbtnAthleteApprove"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowListedAthlete(page, QStringLiteral("张小明")));
    WaitForTurn();
    const QString approve = QStringLiteral("APP_Athlete_Approve_Func");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        if (refused)
            standIn->On(approve, StandInReply::Code(-1, QStringLiteral("该运动员的注册已审核")));
        QString read;
        ASSERT_NO_FATAL_FAILURE(UnlockAndTypeRemark(page, read));
        ModalDialogs *modal = LetGoAt(page->btnApproveOK);
        EXPECT_EQ(RequestsOf(approve).size(), 1u);
        EXPECT_EQ(modal->messages.size(), refused ? 1 : 0) << modal->messages.join(u'|').toStdString();
        EXPECT_EQ(RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).empty(), refused)
            << "the record is read again after the approval only";
        ExpectShownAsRead(page, read, false);
        AskScripted();
    }
}

// 运动员资料管理 (30): the first athlete unlocked, 备注 typed, 修改资料 again asks; 是 leaves the
// record unlocked as the service holds it, and another athlete is a click away. There, the
// abandon button's 是 locks the record as the service holds it.
TEST_F(EntryLetGoTest, ModifyAgainLetsTheTypedRemarkGo)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    UserClick(page->AthleteList()->btnQuery);
    WaitForTurn();
    ASSERT_GE(list->count(), 2);
    UserClickRow(list, 0);
    WaitForTurn();
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    QString read;
    ASSERT_NO_FATAL_FAILURE(UnlockAndTypeRemark(page, read));

    ModalDialogs *modal = LetGoAt(page->btnModify_Athlete);
    ExpectShownAsRead(page, read, true);

    // Nothing is left to lose: another athlete opens at once, without a message or a question.
    modal->questions.clear();
    UserClickRow(list, 1);
    WaitForTurn();
    EXPECT_TRUE(modal->messages.isEmpty()) << modal->messages.join(u'|').toStdString();
    EXPECT_TRUE(modal->questions.isEmpty()) << modal->questions.join(u'|').toStdString();
    EXPECT_EQ(page->CurrentAthleteID, ItemValue(list->item(1), QStringLiteral("athleteid")));
    EXPECT_EQ(list->currentRow(), 1);
    AskScripted();

    // The abandon button says so, and does it: the typing goes, the record locks as read.
    EXPECT_EQ(page->btnClose->text(), QStringLiteral("放弃修改"));
    ASSERT_NO_FATAL_FAILURE(UnlockAndTypeRemark(page, read));
    LetGoAt(page->btnClose);
    ExpectShownAsRead(page, read, false);
    EXPECT_FALSE(page->btnSave_Athlete->isVisible());
    AskScripted();
}
