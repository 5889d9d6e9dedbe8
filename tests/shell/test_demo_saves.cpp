// Demo users change records as a user does, with the mouse, over the shipped demo rules: a new
// coach saved, a coach approved, a user deleted, an athlete's photo deleted and taken again, a
// judge's officiating applied for and a right granted. The fixture fails each walk for any
// request that no demo rule answered.
#include "ShellFixture.h"

#include "Frame_ImageProcess.h"
#include "StaffWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>

namespace {

class DemoSaveTest : public ShellTest
{
protected:
    TFrmGameList *games() const { return windows->FrmGameList.get(); }
    TFrmStaff *staff() const { return windows->FrmStaff.get(); }

    void LogInAs(const QString &user, int userFlag)
    {
        ASSERT_NO_FATAL_FAILURE(LogInDemo(user, userFlag));
        dialogs->messages.clear();
    }

    void Click(QWidget *widget)
    {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
        WaitForTurn();
    }

    // The to-do list's item of that name chosen, then its dashboard button clicked.
    void ClickDashboard(const QString &item, const char *button)
    {
        QListWidget *list = games()->lstGames;
        const QList<QListWidgetItem *> found = list->findItems(item, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << item.toStdString();
        ChooseGamesRow(list->row(found.first()));
        ASSERT_EQ(list->currentItem(), found.first());
        QPushButton *launcher = games()->GridButtons.value(QString::fromLatin1(button));
        ASSERT_NE(launcher, nullptr) << button;
        Click(launcher);
    }

    // The shown page closed; a school's menu then leads to its to-do list.
    void BackToToDoList(TWorkForm *page)
    {
        Click(page->RectBtClose);
        if (main()->CurrentPage != games()->LayoutForm || !games()->LayoutForm->isVisible())
            Click(main()->CornerBtMenu7);
        ASSERT_TRUE(games()->LayoutForm->isVisible());
    }

    // A row of the staff list clicked, by the person's staff id.
    void ClickStaffRow(const QString &staffID)
    {
        // A list the page does not fill by itself is asked for with its query button.
        if (staff()->StaffListModel->rowCount() == 0)
            Click(staff()->btnQuery);
        const int row = staff()->StaffListModel->FindStaff(staffID);
        ASSERT_GE(row, 0) << staffID.toStdString();
        QListView *view = staff()->ListAthletes;
        const QModelIndex index = staff()->StaffListModel->index(row);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(staff()->CurrentStaffID, staffID);
    }

    // Typed as an input method delivers it: one key event a character.
    static void Type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    std::vector<RecordedRequest> Sent(const char *interfaceName) const
    {
        return RequestsOf(QString::fromLatin1(interfaceName));
    }
};

} // namespace

// The sports-school manager registers a new coach on the coach page, approves a waiting coach
// and deletes a waiting school user from the to-do list's approval pages.
TEST_F(DemoSaveTest, SchoolManagerSavesApprovesAndDeletesStaff)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000030"), 30));
    Click(games()->RectBtClose);
    Click(main()->CornerBtMenu2);
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);

    Click(staff()->btnAddStaff);
    Type(staff()->edtName_Staff, QStringLiteral("刘新"));
    if (staff()->cmbUnit_Staff->currentIndex() < 0)
        staff()->cmbUnit_Staff->setCurrentIndex(0);
    staff()->cmbSport_Staff->setCurrentIndex(staff()->cmbSport_Staff->findText(QStringLiteral("游泳")));
    Click(staff()->btnSave_Coach);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(Sent("APP_Coach_Registration").size(), 1u);
    const int added = staff()->StaffListModel->FindStaff(QStringLiteral("C101"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(staff()->StaffListModel->Row(added).text, QStringLiteral("刘新\t\t新添加"));
    EXPECT_EQ(staff()->CurrentStaffID, QStringLiteral("C101"));
    EXPECT_EQ(staff()->edtName_Staff->text(), QStringLiteral("刘新"));

    // Back to the to-do list: the coaches waiting for approval.
    BackToToDoList(staff());
    ClickDashboard(QStringLiteral("演示市体育运动学校"), "gbtnApproveCoach");
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);
    ClickStaffRow(QStringLiteral("C003"));
    Click(staff()->btnApproveOK);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const auto approvals = Sent("APP_Staff_Approve_OK");
    ASSERT_EQ(approvals.size(), 1u);
    EXPECT_TRUE(approvals.front().suffixParts.join(u'/').endsWith(QStringLiteral("320101/C003/D0030")))
        << approvals.front().suffixParts.join(u'/').toStdString();

    // The school's own users: one is deleted after the question is answered Yes.
    BackToToDoList(staff());
    ClickDashboard(QStringLiteral("演示市体育运动学校"), "gbtnApproveSchool");
    ClickStaffRow(QStringLiteral("S301"));
    Click(staff()->btnModify_Staff);
    dialogs->answers << 6;
    Click(staff()->btnDelete_Coach);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(Sent("APP_Delete_Staff_Info").size(), 1u);
    EXPECT_EQ(staff()->StaffListModel->FindStaff(QStringLiteral("S301")), -1);
}

// A declaring unit deletes the stored photo of an athlete and takes a new one through the photo
// frame: the cropped picture and the service's photo summary show.
TEST_F(DemoSaveTest, DeclaringUnitReplacesAnAthletesPhoto)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000020"), 20));
    ClickDashboard(QStringLiteral("2026年度运动员注册申报"), "gbtnAthleteMange");
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    if (page->ListAthletes->count() == 0) {
        page->cmbSport->setCurrentIndex(page->cmbSport->findText(QStringLiteral("游泳")));
        Click(page->btnQuery);
    }
    ASSERT_GT(page->ListAthletes->count(), 0);
    QListWidgetItem *first = page->ListAthletes->item(0);
    QTest::mouseClick(page->ListAthletes->viewport(), Qt::LeftButton, {},
                      page->ListAthletes->visualItemRect(first).center());
    QCoreApplication::processEvents();
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    page->cmbPhotoTitles->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(page->imgPhoto->pixmap().isNull());

    dialogs->answers << 6;
    Click(page->btnPhotoDelete);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_TRUE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(page->lbPhotoStatus->text(), QStringLiteral("已录入：正面免冠照、户口本"));

    const QString file = work.filePath(QStringLiteral("photo.png"));
    QImage picture(300, 400, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(file));
    Click(page->btnPhotoTake);
    ASSERT_TRUE(page->plPhoto->isVisible());
    dialogs->openFiles << file;
    Click(page->frrmImage1->btnImport);
    Click(page->frrmImage1->btnSave);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(page->plPhoto->isVisible());
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(Sent("Interface_Photo_Function").size(), 1u);
    EXPECT_EQ(page->lbPhotoStatus->text(), QStringLiteral("已录入：正面免冠照、户口本"));
}

// The judge applies for officiating at the demo game: the request names the game and the list
// is loaded again to show the answer.
TEST_F(DemoSaveTest, JudgeAppliesToOfficiate)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000027"), 27));
    const size_t listLoads = Sent("APP_Get_GameList").size();
    dialogs->answers << 6;
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛裁判执裁"), "gbtnJudgeApply");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(dialogs->questions.size(), 1);
    const auto sent = Sent("APP_Add_Entry_Staff");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().decoded.value("gameid", std::string()), "1001");
    EXPECT_EQ(sent.front().decoded.value("dutyname", std::string()), "报名执裁");
    EXPECT_GT(Sent("APP_Get_GameList").size(), listLoads);
}

// The approving organisation's manager opens the organisation's users from the administration
// item's menu and grants one of them a sport.
TEST_F(DemoSaveTest, ManagerGrantsAUserASport)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000022"), 22));
    ClickDashboard(QStringLiteral("用户及机构管理"), "gbtnApproveOrg");
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *users = menu->findChild<QAction *>(QStringLiteral("mUser_Org"));
    if (!users)
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("查询审核机构管理用户"))
                users = action;
    ASSERT_NE(users, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(users).center());
    WaitForTurn();
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);
    if (staff()->CurrentStaffID != QStringLiteral("A101"))
        ClickStaffRow(QStringLiteral("A101"));
    ASSERT_TRUE(staff()->cmbStaffSports->isVisible());
    ASSERT_GT(staff()->cmbStaffSports->count(), 0);
    const size_t sportLoads = Sent("APP_Get_Staff_Sports").size();
    staff()->cmbStaffSports->setFocus();
    QTest::keyClick(staff()->cmbStaffSports, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const auto grants = Sent("APP_Add_StaffSport");
    ASSERT_EQ(grants.size(), 1u);
    EXPECT_TRUE(grants.front().suffixParts.join(u'/').contains(QStringLiteral("/A101/")))
        << grants.front().suffixParts.join(u'/').toStdString();
    EXPECT_GT(Sent("APP_Get_Staff_Sports").size(), sportLoads);
}
