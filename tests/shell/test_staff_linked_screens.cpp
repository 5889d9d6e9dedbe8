// Screenshots of a staff record's linked data and rights filled from the demo rules: a coach's
// resume and training tab with its picture, and a user account's rights panels.
#include "ShellFixture.h"
#include "StaffLinkedWidgets.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>

// Drives the staff page through one coach's record and then, in the same window, one user account.
// The coach is opened by a double click in the tree; photo, resume and training are then reached
// by calling the page's handlers directly, which needs that record to be current. The second half
// switches the mode, activates the form and runs the query, in that order, before it counts the
// rights.
TEST_F(ShellTest, DemoStaffLinkedDataAndRights)
{
    LoadDemoRules();
    main()->resize(1400, 900);
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    WaitForTurn();
    TFrmStaff *staff = windows->FrmStaff.get();
    QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
    WaitForTurn();
    QTreeWidgetItem *group = staff->treeCoachs->topLevelItem(0)->child(0)->child(0);
    ASSERT_NE(group, nullptr);
    staff->treeCoachs->scrollToItem(group);
    UserDoubleClick(staff->treeCoachs->viewport(), staff->treeCoachs->visualItemRect(group).center());
    ASSERT_EQ(staff->CurrentStaffID, QStringLiteral("C001"));

    staff->cmbPhotoTitles->setCurrentIndex(0);
    // Called by hand because a combo box signals only a changed index, and index 0 may already be
    // the current one.
    staff->cmbPhotoTitlesChange();
    EXPECT_FALSE(staff->imgPhoto->pixmap().isNull());

    staff->pmFunc_CoachPopup();
    EXPECT_TRUE(staff->mResume->isVisible());
    staff->mResumeClick();
    EXPECT_EQ(staff->ResumeModel->rowCount(), 2);
    EXPECT_EQ(staff->lbTitle_Resume->text(), QStringLiteral("王建国 执教简历 资料 共有：2 条"));
    // Lets the tab repaint before the screenshot.
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-coach-resume.png"));

    staff->mTrainingClick();
    ASSERT_EQ(staff->TrainingModel->rowCount(), 2);
    // Making the first training row current is what brings up its picture and enables the delete
    // button.
    staff->ListTraining->setCurrentIndex(staff->TrainingModel->index(0));
    EXPECT_FALSE(staff->Image_Training->pixmap().isNull());
    EXPECT_TRUE(staff->btnDelPic_Training->isEnabled());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-coach-training.png"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // A user account of the organisation, as the users page shows it.
    staff->SetStaffModeEditable(dm->UserFlag, dm->StaffID, 22, 0, QString(), false);
    staff->ActivateStaffForm(nullptr);
    staff->btnQueryClick(nullptr);
    // The query has replaced the coach's record by the account's.
    ASSERT_EQ(staff->CurrentStaffID, QStringLiteral("A101"));
    EXPECT_EQ(staff->SportsModel->rowCount(), 2);
    EXPECT_EQ(staff->StaffGamesModel->rowCount(), 2);
    EXPECT_FALSE(staff->plStaffGames->isHidden());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-user-rights.png"));
}
