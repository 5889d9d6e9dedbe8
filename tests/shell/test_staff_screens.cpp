// Screenshots of the staff page filled from the demo rules, for a reviewer: the school manager's
// coach page with a record, and a judge record.
#include "ShellFixture.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"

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
    staff->treeCoachs->scrollToItem(firstGroup);
    UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(firstGroup).center());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(staff->StaffListModel->rowCount(), 5);
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("王建国"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-coach-record.png"));

    staff->SetStaffModeEditable(dm->UserFlag, dm->StaffID, 27, 2, QString(), false);
    staff->ActivateStaffForm(nullptr);
    staff->btnQueryClick(nullptr);
    EXPECT_EQ(staff->edtJudgeCardNo->text(), QStringLiteral("JD-J001"));
    EXPECT_EQ(staff->cmbCoachClass->currentText(), QStringLiteral("国家级"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-judge-record.png"));
}
