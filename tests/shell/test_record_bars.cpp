// The team record and the coach record with their button bars, in the window as the program opens
// it on a small and a large screen and filling those screens: every caption, value and button whole,
// inside the record, none over another, and the record never scrolls sideways.
#include "DemoAthletePage.h"
#include "FitChecks.h"
#include "PopupMenuChoice.h"
#include "WindowEdgeChecks.h"

#include "StaffWidgets.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"

#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

class RecordBarTest : public DemoAthletePageTest
{
protected:
    // The record and its bar at every window size: checks and screenshots named after the record.
    void CheckRecord(QWidget *record, QWidget *bar, const QString &name)
    {
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
            Resize(size);
            ASSERT_TRUE(bar->isVisible());
            EXPECT_EQ(LayoutChecks::CutCaptions(record), QStringList());
            EXPECT_EQ(LayoutChecks::Overlaps(record), QStringList());
            EXPECT_EQ(LayoutChecks::CutTexts(bar), QStringList());
            EXPECT_EQ(LayoutChecks::ClippedControls(record), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrolling(record), QStringList());
            EXPECT_EQ(LayoutChecks::SidewaysScrollBars(record), QStringList());
            EXPECT_EQ(LayoutChecks::BeyondRightEdge(record, main()), QStringList());
            SaveScreenShot(main(), name + u'-' + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
        }
    }
};

// The school manager's team mode: a group of the coach tree, its first athlete shown.
TEST_F(RecordBarTest, TeamRecord)
{
    TFrmAthlete *page = OpenTeamGroup();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tbEntry);
    CheckRecord(page->tbEntry, page->plFunc_Athlete, QStringLiteral("record-bar-team-30"));
    EXPECT_EQ(LayoutChecks::CutTreeRows(page->CoachTree()->treeCoachs), QStringList());
}

// The school's page: its organisation and coach tree beside the athletes, every node whole.
TEST_F(RecordBarTest, SchoolPageTreeShowsItsNodesWhole)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    QTreeWidget *tree = page->CoachTree()->treeCoachs;
    ASSERT_TRUE(tree->isVisible());
    ASSERT_GT(tree->topLevelItemCount(), 0);
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        Resize(size);
        EXPECT_EQ(LayoutChecks::CutTreeRows(tree), QStringList());
        EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
        SaveScreenShot(main(),
                       QStringLiteral("school-tree-30-") + LayoutChecks::SizeText(size) + QStringLiteral(".png"));
    }
}

// The organisation manager's coach registration: a coach of the list chosen, with the record's
// buttons of a manager (the password reset among them) and the return at the bar's end.
TEST_F(RecordBarTest, CoachRecord)
{
    QPushButton *launcher = GamesLauncher(QStringLiteral("13800000022"), QStringLiteral("2026年度教练员注册"),
                                          QStringLiteral("gbtnApproveCoachEnroll"));
    ASSERT_TRUE(launcher && launcher->isVisible());
    QTest::mouseClick(launcher, Qt::LeftButton);
    WaitForTurn();
    TFrmStaff *staff = windows->FrmStaff.get();
    // The coaches of the first sport listed.
    ASSERT_GT(staff->cmbSport->count(), 0);
    staff->cmbSport->setFocus();
    QTest::keyClick(staff->cmbSport, Qt::Key_Down);
    QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
    WaitForTurn();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Each listed coach in turn: their records carry different buttons.
    for (int row = 0; row < staff->StaffListModel->rowCount(); ++row) {
        SCOPED_TRACE(row);
        Resize(QSize(1800, 1000));
        const QModelIndex index = staff->StaffListModel->index(row, 0);
        staff->ListAthletes->scrollTo(index);
        QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, Qt::NoModifier,
                          staff->ListAthletes->visualRect(index).center());
        ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
        ASSERT_FALSE(staff->btnInitPassword->isHidden());
        CheckRecord(staff->tbEntry, staff->plFunc_Athlete, QStringLiteral("record-bar-coach-22-%1").arg(row));
    }
}

// The organisation manager's first look at the managers of organisations: the record of the one
// listed shown with its photo column, the photo whole beside the record at every size.
TEST_F(RecordBarTest, OrganisationUserRecordShowsItsPhotoWhole)
{
    QPushButton *launcher = GamesLauncher(QStringLiteral("13800000022"), QStringLiteral("用户及机构管理"),
                                          QStringLiteral("gbtnApproveOrg"));
    ASSERT_TRUE(launcher && launcher->isVisible());
    QTest::mouseClick(launcher, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("查询审核机构管理用户")));
    WaitForTurn();
    TFrmStaff *staff = windows->FrmStaff.get();
    ASSERT_GT(staff->StaffListModel->rowCount(), 0);
    const QModelIndex first = staff->StaffListModel->index(0, 0);
    QTest::mouseClick(staff->ListAthletes->viewport(), Qt::LeftButton, Qt::NoModifier,
                      staff->ListAthletes->visualRect(first).center());
    ASSERT_FALSE(staff->CurrentStaffID.isEmpty());
    ASSERT_TRUE(staff->plImage->isVisible());
    CheckRecord(staff->tbEntry, staff->plFunc_Athlete, QStringLiteral("record-org-user-22"));
    for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
        SCOPED_TRACE(LayoutChecks::SizeText(size).toStdString());
        Resize(size);
        EXPECT_TRUE(staff->plImage->rect().contains(staff->imgPhoto->geometry()))
            << staff->plImage->width() << " " << staff->imgPhoto->width();
    }
}
