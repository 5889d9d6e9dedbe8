// The staff page filled from the demo rules: the school manager's coach page with a record and a
// judge record (screenshots for a reviewer), and the page set to another mode after a person.
#include "ShellFixture.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>

TEST_F(ShellTest, DemoStaffPages)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    EXPECT_EQ(staff->Mode, 3);
    EXPECT_EQ(staff->lbFormTitle->text(), QStringLiteral("演示市体育运动学校教练员资料管理"));
    QTreeWidgetItem *root = staff->treeCoachs->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->childCount(), 0);
    QTreeWidgetItem *firstGroup = root->child(0)->child(0);
    ASSERT_NE(firstGroup, nullptr);
    // The item's rectangle is in viewport coordinates, so the tree is scrolled first; this also
    // expands collapsed parents, without which the rectangle would be empty and the double click
    // would miss.
    staff->treeCoachs->scrollToItem(firstGroup);
    UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(firstGroup).center());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(staff->StaffListModel->rowCount(), 5);
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("王建国"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-coach-record.png"));

    // The form is switched without being closed: mode first, then activation, then the query. No
    // row is clicked, so these three calls alone must leave a judge's record shown.
    staff->SetStaffModeEditable(dm->UserFlag, dm->StaffID, 27, 2, QString(), false);
    staff->ActivateStaffForm(nullptr);
    staff->btnQueryClick(nullptr);
    EXPECT_EQ(staff->edtJudgeCardNo->text(), QStringLiteral("JD-J001"));
    EXPECT_EQ(staff->cmbCoachClass->currentText(), QStringLiteral("国家级"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-judge-record.png"));
}

// The school manager's 审核教练用户资料: 查询, 赵志强 shown, his 田径 chosen in 用户项目权限; the page
// closed and 审核本单位管理用户 opened: an empty record, and nothing of his rights listed or offered
// to delete; a sport chosen for nobody is refused with what is needed, and nothing is sent.
TEST_F(ShellTest, StaffPageOfAnotherModeKeepsNothingOfTheLastPerson)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000030"), 30);
    TFrmGameList *games = windows->FrmGameList.get();
    TFrmStaff *staff = windows->FrmStaff.get();
    // A failed ASSERT leaves only this lambda, not the test, so callers that must stop wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    const auto click = [this](QWidget *w) {
        ASSERT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        WaitForTurn();
    };
    // The school's item is chosen before its button is looked up; value() gives nullptr for an
    // unknown name, which is checked before the click.
    const auto launch = [&](const char *button) {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("演示市体育运动学校")));
        QPushButton *launcher = games->GridButtons.value(QString::fromLatin1(button));
        ASSERT_NE(launcher, nullptr) << button;
        click(launcher);
        ASSERT_EQ(main()->CurrentPage, staff->LayoutForm);
    };
    // The click lands 20 pixels in from the row's left edge at mid-height: a row starting at x 0
    // is clicked at x 20.
    const auto clickRow = [](QListView *list, int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        const QRect rect = list->visualRect(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 20, rect.center().y()));
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(launch("gbtnApproveCoach"));
    click(staff->btnQuery);
    const int zhao = staff->StaffListModel->FindStaff(QStringLiteral("C003"));
    ASSERT_GE(zhao, 0);
    clickRow(staff->ListAthletes, zhao);
    ASSERT_EQ(staff->edtName_Staff->text(), QStringLiteral("赵志强"));
    ASSERT_TRUE(staff->ListSports->isVisible());
    ASSERT_EQ(staff->SportsModel->rowCount(), 2);
    ASSERT_EQ(staff->SportsModel->Row(1).text, QStringLiteral("田径"));
    // Row 1 is selected so that the later check for -1 means something; with no selection here it
    // would pass even if the page cleared nothing.
    clickRow(staff->ListSports, 1);
    ASSERT_EQ(SelectedRow(staff->ListSports), 1);

    click(staff->RectBtClose);
    // Closing may lead to a page other than the games page; the menu button is then used, because
    // the next launch starts from there.
    if (main()->CurrentPage != games->LayoutForm)
        click(main()->CornerBtMenu7);
    // Emptied here so that the checks below see only what the second opening and the key press
    // cause.
    standIn->ClearRequests();
    dialogs->messages.clear();
    ASSERT_NO_FATAL_FAILURE(launch("gbtnApproveSchool"));
    EXPECT_TRUE(staff->edtName_Staff->text().isEmpty());
    EXPECT_TRUE(staff->CurrentStaffID.isEmpty());
    ASSERT_TRUE(staff->ListSports->isVisible());
    // Counted through the view's own model, so the check covers what the list displays, whichever
    // model is attached.
    EXPECT_EQ(staff->ListSports->model()->rowCount(), 0) << "the last person's sports are listed";
    EXPECT_EQ(SelectedRow(staff->ListSports), -1);
    EXPECT_EQ(staff->ListResult->model()->rowCount(), 0);
    EXPECT_EQ(staff->ListStaffGames->model()->rowCount(), 0);
    SaveScreenShot(main(), QStringLiteral("staff-another-mode-30.png"));

    // A sport chosen for nobody, with the keys.
    QComboBox *sports = staff->cmbStaffSports;
    // An empty box would ignore the Down key, and the refusal expected below could not come.
    ASSERT_TRUE(sports->isVisible() && sports->count() > 0);
    sports->setFocus();
    QTest::keyClick(sports, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择人员！")});
    // The refused sport must not stay shown in the box, so the index has to be back at no choice.
    EXPECT_EQ(sports->currentIndex(), -1);
    for (const RecordedRequest &r : standIn->Requests()) {
        EXPECT_FALSE(r.interfaceName.contains(QStringLiteral("StaffSport"))) << DescribeRequest(r).toStdString();
        // An empty part between two others shows up as a double slash: "a", "" and "b" join to
        // "a//b", as a request built with an empty ID would.
        EXPECT_FALSE(r.suffixParts.join(u'/').contains(QStringLiteral("//"))) << DescribeRequest(r).toStdString();
    }
}
