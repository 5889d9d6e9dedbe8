// Demo users change records as a user does, with the mouse, over the shipped demo rules: a new
// coach saved, a coach approved, a user deleted, an athlete's photo deleted and taken again, a
// judge's officiating applied for, a right granted, a user registered and passwords changed on the
// login window and in the personal centre, the organisation switched, an entry certificate
// uploaded, looked at and saved, and a schedule item's record list read. The fixture fails each
// walk for any request that no demo rule answered.
#include "ShellFixture.h"
#include "list/AthleteList.h"

#include "Frame_ImageProcess.h"
#include "StaffWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_Entry.h"
#include "UForm_GameList.h"
#include "UForm_Personal.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"
#include "ULogin.h"
#include "photo/AthletePhotos.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTextDocumentFragment>
#include <QTreeWidget>

namespace {

class DemoSaveTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        checkHighlights = true;
    }

    TFrmGameList *games() const { return windows->FrmGameList.get(); }
    TFrmStaff *staff() const { return windows->FrmStaff.get(); }

    void LogInAs(const QString &user, int userFlag)
    {
        ASSERT_NO_FATAL_FAILURE(LogInDemo(user, userFlag));
        dialogs->messages.clear();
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

    // A list row clicked with the mouse, on its left part (away from a row's button).
    static void ClickRow(QListWidget *list, int row)
    {
        QListWidgetItem *item = list->item(row);
        ASSERT_NE(item, nullptr) << list->objectName().toStdString() << " row " << row;
        list->scrollToItem(item);
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.width() / 4, rect.center().y()));
        QCoreApplication::processEvents();
    }

    // The box emptied with the keys and the text typed in.
    static void Retype(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        Type(edit, text);
    }

    // The personal centre opened from the main window's corner button.
    void OpenPersonalCentre()
    {
        for (int i = 0; i < 2 && main()->CurrentPage != windows->FrmPersonal->LayoutForm; ++i)
            Click(main()->btnPersonal);
        ASSERT_EQ(main()->CurrentPage, windows->FrmPersonal->LayoutForm);
    }

    // A picture file for the photo frame's import.
    QString PictureFile(const char *name, QColor colour, QSize size) const
    {
        const QString file = work.filePath(QString::fromLatin1(name));
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(file));
        return file;
    }
};

} // namespace

// The sports-school manager registers a new coach on the coach page, approves a waiting coach
// and deletes a waiting school user from the to-do list's approval pages. Each save says so, and
// the count line follows the person added and the person deleted.
TEST_F(DemoSaveTest, SchoolManagerSavesApprovesAndDeletesStaff)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000030"), 30));
    Click(games()->RectBtClose);
    Click(main()->CornerBtMenu2);
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);
    const auto countLine = [this] { return staff()->lbAthleteCounts->text(); };
    const auto counted = [](int n) { return QStringLiteral("共有：%1 人").arg(n); };
    if (staff()->StaffListModel->rowCount() == 0)
        Click(staff()->btnQuery);
    const int coaches = staff()->StaffListModel->rowCount();
    ASSERT_GT(coaches, 0);
    EXPECT_EQ(countLine(), counted(coaches));

    Click(staff()->btnAddStaff);
    Type(staff()->edtName_Staff, QStringLiteral("刘新"));
    if (staff()->cmbUnit_Staff->currentIndex() < 0)
        staff()->cmbUnit_Staff->setCurrentIndex(0);
    staff()->cmbSport_Staff->setCurrentIndex(staff()->cmbSport_Staff->findText(QStringLiteral("游泳")));
    Click(staff()->btnSave_Coach);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("人员资料已保存！")});
    dialogs->messages.clear();
    ASSERT_EQ(Sent("APP_Coach_Registration").size(), 1u);
    EXPECT_EQ(countLine(), counted(coaches + 1));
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
    const int users = staff()->StaffListModel->rowCount();
    EXPECT_EQ(countLine(), counted(users));
    Click(staff()->btnModify_Staff);
    dialogs->answers << 6;
    Click(staff()->btnDelete_Coach);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(Sent("APP_Delete_Staff_Info").size(), 1u);
    EXPECT_EQ(staff()->StaffListModel->FindStaff(QStringLiteral("S301")), -1);
    EXPECT_EQ(countLine(), counted(users - 1));
}

// A declaring unit deletes the stored photo of an athlete and takes a new one through the photo
// frame: the cropped picture and the service's photo summary show.
TEST_F(DemoSaveTest, DeclaringUnitReplacesAnAthletesPhoto)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000020"), 20));
    ClickDashboard(QStringLiteral("2026年度运动员注册申报"), "gbtnAthleteMange");
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    if (page->AthleteList()->ListAthletes->count() == 0) {
        page->AthleteList()->cmbSport->setCurrentIndex(page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
        Click(page->AthleteList()->btnQuery);
    }
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    QListWidgetItem *first = page->AthleteList()->ListAthletes->item(0);
    QTest::mouseClick(page->AthleteList()->ListAthletes->viewport(), Qt::LeftButton, {},
                      page->AthleteList()->ListAthletes->visualItemRect(first).center());
    QCoreApplication::processEvents();
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    page->Photos()->cmbPhotoTitles->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(page->imgPhoto->pixmap().isNull());

    dialogs->answers << 6;
    Click(page->Photos()->btnPhotoDelete);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_TRUE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(page->Photos()->lbPhotoStatus->text(), QStringLiteral("已录入：正面免冠照、户口本"));

    const QString file = PictureFile("photo.png", Qt::darkCyan, QSize(300, 400));
    Click(page->btnPhotoTake);
    ASSERT_TRUE(page->Photos()->plPhoto->isVisible());
    dialogs->openFiles << file;
    Click(page->Photos()->frrmImage1->btnImport);
    Click(page->Photos()->frrmImage1->btnSave);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(page->Photos()->plPhoto->isVisible());
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(Sent("Interface_Photo_Function").size(), 1u);
    EXPECT_EQ(page->Photos()->lbPhotoStatus->text(), QStringLiteral("已录入：正面免冠照、户口本"));
}

// The sports school registers an athlete, then deletes him again: the count line beside the list
// follows the list after each, as it does after a query.
TEST_F(DemoSaveTest, AthleteCountFollowsAnAthleteAddedAndDeleted)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000030"), 30));
    Click(games()->RectBtClose);
    Click(main()->CornerBtMenu1);
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    QListWidget *list = page->AthleteList()->ListAthletes;
    if (list->count() == 0) {
        QComboBox *sport = page->AthleteList()->cmbSport;
        sport->setFocus();
        while (sport->currentText() != QStringLiteral("游泳") && sport->currentIndex() + 1 < sport->count())
            QTest::keyClick(sport, Qt::Key_Down);
        Click(page->AthleteList()->btnQuery);
    }
    const int listed = list->count();
    ASSERT_GT(listed, 0);
    const auto countLine = [page] { return page->AthleteList()->lbAthleteCounts->text(); };
    const auto counted = [](int n) { return QStringLiteral("共有：%1 人").arg(n); };
    EXPECT_EQ(countLine(), counted(listed));

    Click(page->btnAddAthlete);
    page->edtName_Athlete->setFocus();
    Type(page->edtName_Athlete, QStringLiteral("周新"));
    page->edtIDCard_Athlete->setFocus();
    Type(page->edtIDCard_Athlete, QStringLiteral("320102201005051234"));
    // The unit, the sport and the school grade the page asks for, chosen with the keys.
    for (QComboBox *box : {page->cmbUnit_Athlete, page->cmbSport_Athlete, page->cmbGrade_Athlete})
        if (box->isVisible() && box->isEnabled() && box->currentIndex() < 0 && box->count() > 0) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Down);
        }
    if (page->cmbGrade_Athlete->isVisible() && page->cmbGrade_Athlete->currentText().isEmpty()) {
        page->cmbGrade_Athlete->setFocus();
        Type(page->cmbGrade_Athlete, QStringLiteral("初一"));
    }
    page->edtName_Athlete->setFocus();
    QCoreApplication::processEvents();
    Click(page->btnSave_Athlete);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(Sent("APP_Athlete_Registration").size(), 1u);
    ASSERT_EQ(list->count(), listed + 1);
    EXPECT_EQ(countLine(), counted(listed + 1));

    // The new athlete, shown, is unlocked and deleted after the question.
    ASSERT_EQ(page->CurrentAthleteID, QStringLiteral("AT0099"));
    Click(page->btnModify_Athlete);
    dialogs->answers << 6;
    Click(page->btnDeleteAthlete);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    ASSERT_EQ(Sent("APP_Delete_Athlete_Info").size(), 1u);
    EXPECT_EQ(list->count(), listed);
    EXPECT_EQ(countLine(), counted(listed));
}

// The demo's records and their pictures agree, as the status line shows them: this checks what the
// demo rules answer, not the client. The school's coach: "证件照已录入" with his stored 证件照 shown,
// no picture under 资格证书. An athlete recorded with "已录入正面免冠照": that picture shows, 户口本
// shows none.
TEST_F(DemoSaveTest, DemoRulesAnswerPhotoStatusesThatMatchTheirPictures)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000030"), 30));
    ClickDashboard(QStringLiteral("演示市体育运动学校"), "gbtnApproveCoach");
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);
    ClickStaffRow(QStringLiteral("C003"));
    // A title chosen in the opened box's list with the keys, as a user does.
    const auto choose = [](QComboBox *box, int index) {
        ASSERT_TRUE(box->isVisible());
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
        QCoreApplication::processEvents();
    };
    const struct
    {
        int title;
        bool picture;
    } coachTitles[] = {{0, true}, {1, false}};
    for (const auto &c : coachTitles) {
        SCOPED_TRACE(staff()->cmbPhotoTitles->itemText(c.title).toStdString());
        choose(staff()->cmbPhotoTitles, c.title);
        EXPECT_EQ(!staff()->imgPhoto->pixmap().isNull(), c.picture);
        EXPECT_EQ(staff()->lbPhotoStatus->text(), QStringLiteral("证件照已录入"));
    }

    // Another user, a declaring unit, on an athlete's record.
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000020"), 20));
    ClickDashboard(QStringLiteral("2026年度运动员注册申报"), "gbtnAthleteMange");
    TFrmAthlete *page = windows->FrmAthlete.get();
    ASSERT_EQ(main()->CurrentPage, page->LayoutForm);
    if (page->AthleteList()->ListAthletes->count() == 0) {
        choose(page->AthleteList()->cmbSport, page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
        Click(page->AthleteList()->btnQuery);
    }
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    QListWidget *list = page->AthleteList()->ListAthletes;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCoreApplication::processEvents();
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    const struct
    {
        int title;
        bool picture;
    } athleteTitles[] = {{0, true}, {1, false}};
    for (const auto &c : athleteTitles) {
        SCOPED_TRACE(page->Photos()->cmbPhotoTitles->itemText(c.title).toStdString());
        choose(page->Photos()->cmbPhotoTitles, c.title);
        EXPECT_EQ(!page->imgPhoto->pixmap().isNull(), c.picture);
        EXPECT_EQ(page->Photos()->lbPhotoStatus->text(), QStringLiteral("已录入正面免冠照"));
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// The judge applies for officiating at the demo game: the request names the game and the list
// is loaded again to show the answer.
TEST_F(DemoSaveTest, JudgeAppliesToOfficiate)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000027"), 27));
    const size_t listLoads = Sent("APP_Get_GameList").size();
    dialogs->answers << 6;
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛裁判执裁"), "gbtnJudgeApply");
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("执裁申请已提交！")});
    ASSERT_EQ(dialogs->questions.size(), 1);
    const auto sent = Sent("APP_Add_Entry_Staff");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().decoded.value("gameid", std::string()), "1001");
    EXPECT_EQ(sent.front().decoded.value("dutyname", std::string()), "报名执裁");
    EXPECT_GT(Sent("APP_Get_GameList").size(), listLoads);
}

// The judge's officiating resume: 删除资料, live once a judge is shown, says what it needs while no
// entry is chosen and sends nothing; with an entry chosen it asks and deletes that entry.
TEST_F(DemoSaveTest, JudgeResumeDeleteSaysWhatItNeedsBeforeAnEntryIsChosen)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000027"), 27));
    ClickDashboard(QStringLiteral("2026年度裁判员注册"), "gbtnJudgeResume");
    ASSERT_EQ(main()->CurrentPage, staff()->LayoutForm);
    if (staff()->CurrentStaffID.isEmpty())
        ClickStaffRow(staff()->StaffListModel->Row(0).staffID);
    ASSERT_FALSE(staff()->CurrentStaffID.isEmpty());
    Click(staff()->btnDelete_Judge);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请先选择要删除的执裁简历条目！")});
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_TRUE(Sent("APP_Coach_Delete_Info").empty());

    dialogs->messages.clear();
    QListView *entries = staff()->ListResume_Judge;
    ASSERT_GT(entries->model()->rowCount(), 0);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {},
                      entries->visualRect(entries->model()->index(0, 0)).center());
    QCoreApplication::processEvents();
    dialogs->answers << 6;
    Click(staff()->btnDelete_Judge);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(dialogs->questions.size(), 1);
    const auto deleted = Sent("APP_Coach_Delete_Info");
    ASSERT_EQ(deleted.size(), 1u);
    EXPECT_EQ(deleted.front().decoded.value("infoid", std::string()), "901");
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

// On the login window a new user asks for a verification code and registers: a wrong code is
// refused with the service's message, the demo code 123456 succeeds and the user id moves into
// the login box. The forgotten-password panel then sends the code request and changes the
// password with the demo's verification password.
TEST_F(DemoSaveTest, LoginWindowRegistersAUserAndRecoversAPassword)
{
    LoadDemoRules();
    login()->show();
    // The card unfolds first; its height is free once it is open.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return login()->rcmain->maximumHeight() == QWIDGETSIZE_MAX; }, vsc_test::Bound(3000)));
    QCoreApplication::processEvents();
    ClickLink(login()->lbRegNew);
    ASSERT_TRUE(login()->Reg_Layout->isVisible());
    Type(login()->edtUserID, QStringLiteral("13900000001"));
    ASSERT_EQ(login()->edtUserID->text(), QStringLiteral("13900000001"));
    Click(login()->btnVerifyCode);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(login()->btnVerifyCode->isEnabled());
    ASSERT_EQ(Sent("APP_User_Get_VerifyCode").size(), 1u);
    Type(login()->edtVerifyCode, QStringLiteral("654321"));
    Type(login()->edtUserName, QStringLiteral("吴新"));
    Type(login()->edtPassWord, QStringLiteral("abc12390"));
    Type(login()->edtPassWord2, QStringLiteral("abc12390"));
    Type(login()->edtOrgKey1, QStringLiteral("演示"));
    Click(login()->btnUserReg);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("验证码错误或已过期，请重新获取！")});
    EXPECT_TRUE(login()->edtVerifyCode->text().isEmpty());
    dialogs->messages.clear();

    Click(login()->btnVerifyCode);
    Type(login()->edtVerifyCode, QStringLiteral("123456"));
    Click(login()->btnUserReg);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(Sent("APP_User_Registration").size(), 2u);
    EXPECT_FALSE(login()->Reg_Layout->isVisible());
    EXPECT_EQ(login()->edtuser->currentText(), QStringLiteral("13900000001"));

    ClickLink(login()->lbPassword);
    ASSERT_TRUE(login()->plChangePass->isVisible());
    EXPECT_EQ(login()->edtNewUserID->text(), QStringLiteral("13900000001"));
    Click(login()->btnSendVC);
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().contains(QStringLiteral("【138****0000】")))
        << dialogs->messages.front().toStdString();
    dialogs->messages.clear();
    Type(login()->edtOldPass, QStringLiteral("836152"));
    Type(login()->edtNewPass, QStringLiteral("xyz98765"));
    Type(login()->edtNewPass2, QStringLiteral("xyz98765"));
    Click(login()->btnChangePassword);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("密码修改成功，请重新登录！")});
    EXPECT_FALSE(login()->plChangePass->isVisible());
    EXPECT_EQ(Sent("APP_User_Change_Password").size(), 1u);
}

// In the personal centre a coach changes the password (a wrong old one is refused, the right one
// logs out), logs in again and switches organisation: an unknown keyword is refused, the demo
// organisation's keyword brings the to-do list of the new session.
TEST_F(DemoSaveTest, PersonalCentreChangesThePasswordAndTheOrganisation)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000023"), 23));
    TFrmPersonal *page = windows->FrmPersonal.get();
    ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
    Click(page->btnChangePass);
    ASSERT_TRUE(page->ChangePass_Layout->isVisible());
    Type(page->edtPassword_Old, QStringLiteral("wrong123"));
    Type(page->edtPassword_New, QStringLiteral("xyz98765"));
    Type(page->edtPassword_New2, QStringLiteral("xyz98765"));
    Click(page->btnChangePassGo);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("原密码错误！")});
    EXPECT_TRUE(page->ChangePass_Layout->isVisible());
    dialogs->messages.clear();
    Retype(page->edtPassword_Old, QStringLiteral("demo1234"));
    Click(page->btnChangePassGo);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("密码修改成功，请重新登录！")});
    EXPECT_TRUE(login()->isVisible());
    EXPECT_FALSE(main()->isVisible());
    dialogs->messages.clear();

    // The stand-in keeps no passwords: the demo password still logs in.
    LogIn(QStringLiteral("13800000023"), QStringLiteral("demo1234"));
    WaitForTurn();
    ASSERT_EQ(dm->UserFlag, 23);
    page = windows->FrmPersonal.get();
    ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
    QLineEdit *keyword = page->edtOrgKey1->lineEdit();
    ASSERT_NE(keyword, nullptr);
    Retype(keyword, QStringLiteral("火星"));
    Click(page->btnChangeOrg);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("没有找到与关键字匹配的机构！")});
    dialogs->messages.clear();
    const size_t listLoads = Sent("APP_Get_GameList").size();
    Retype(keyword, QStringLiteral("演示"));
    Click(page->btnChangeOrg);
    WaitForTurn();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(dm->OrgID, QStringLiteral("320100"));
    EXPECT_EQ(dm->UserFlag, 23);
    EXPECT_EQ(dm->StaffID, QStringLiteral("D0023"));
    EXPECT_EQ(dm->UserName, QStringLiteral("王教练"));
    EXPECT_GT(Sent("APP_Get_GameList").size(), listLoads);
    EXPECT_EQ(main()->CurrentPage, games()->LayoutForm);
    EXPECT_GT(games()->lstGames->count(), 0);
}

// A declaring unit uploads an athlete's school-status certificate from the entry page through the
// photo frame, looks at it again, zooms it and saves it into the documents folder.
TEST_F(DemoSaveTest, DeclaringUnitUploadsAndSavesAnEntryCertificate)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000020"), 20));
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnGameEntry");
    TFrmEntry *entry = windows->FrmEntry.get();
    ASSERT_EQ(main()->CurrentPage, entry->LayoutForm);
    ClickRow(entry->ListSports, 0);
    ASSERT_GT(entry->ListAthletes->count(), 0);
    ClickRow(entry->ListAthletes, 0);
    ASSERT_EQ(entry->AthleteId, QStringLiteral("A01"));

    Click(entry->btnUploadSchoolCard);
    ASSERT_TRUE(entry->plEntryPhoto->isVisible());
    dialogs->openFiles << PictureFile("certificate.png", Qt::darkYellow, QSize(600, 420));
    Click(entry->frrmImage1->btnImport);
    Click(entry->frrmImage1->btnSave);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(entry->plEntryPhoto->isVisible());
    EXPECT_FALSE(entry->imgShowSchoolCard->pixmap().isNull());
    const auto uploads = Sent("Interface_Photo_Function");
    ASSERT_EQ(uploads.size(), 1u);
    const Json &sent = uploads.front().decoded;
    EXPECT_EQ(sent.value("athleteid", std::string()), "A01");
    EXPECT_EQ(sent.value("phototype", std::string()), "31");
    EXPECT_EQ(sent.value("gameid", std::string()), "1001");
    EXPECT_FALSE(uploads.front().extra.isEmpty());

    Click(entry->btnQuerySchoolCard);
    EXPECT_EQ(Sent("APP_Get_Athlete_SchoolCard").size(), 1u);
    ASSERT_FALSE(entry->imgShowSchoolCard->pixmap().isNull());
    Click(entry->btnZoomSchoolCard);
    ASSERT_TRUE(entry->plBigImage->isVisible());
    SaveScreenShot(main(), QStringLiteral("entry-certificate-viewer.png"));
    Click(entry->btnSaveImage);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    const QString saved = DocsDir() + QStringLiteral("/参赛学籍证明/2026年演示市青少年游泳锦标赛/游泳/张小明-A01.png");
    EXPECT_TRUE(QFileInfo::exists(saved)) << saved.toStdString();
    EXPECT_FALSE(QImage(saved).isNull());
    EXPECT_FALSE(entry->plBigImage->isVisible());
}

// The approving manager opens game 1001's result documents, walks the catalogue to a schedule
// item and chooses its record document: the record list shows.
TEST_F(DemoSaveTest, ManagerReadsAScheduleItemsRecordList)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000022"), 22));
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛"), "gbtnResultProcess");
    TFrmResult *result = windows->FrmResult.get();
    ASSERT_EQ(main()->CurrentPage, result->LayoutForm);
    result->cmbGameSport->setCurrentIndex(0);
    QTreeWidget *tree = result->treeDocCatalog;
    QTreeWidgetItem *item = tree->topLevelItem(0);
    for (int level = 0; item && level < result->ScheduleLevel; ++level) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QCoreApplication::processEvents();
        if (level + 1 < result->ScheduleLevel) {
            QTest::keyClick(tree, Qt::Key_Right);
            item = item->child(0);
        }
    }
    ASSERT_EQ(result->NodeScheduleID, QStringLiteral("2001"));
    int recordRow = -1;
    for (int row = 0; row < result->ListSchdules->count(); ++row)
        if (result->ListSchdules->item(row)->text().contains(QStringLiteral("破纪录信息")))
            recordRow = row;
    ASSERT_GE(recordRow, 0);
    ClickRow(result->ListSchdules, recordRow);
    EXPECT_EQ(Sent("APP_Get_RecordList_Data").size(), 1u);
    ASSERT_EQ(result->ListResults->count(), 2);
    EXPECT_EQ(result->ListResults->item(0)->text(), QStringLiteral("张一鸣 破赛会纪录"));
    SaveScreenShot(main(), QStringLiteral("result-record-list.png"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// Single saves whose answer is lost after the service did them: the user reads that the work may
// have been done and is to be checked, never that it failed or that the server cannot be reached;
// the service did it once; the same save tried again asks first, and no sends nothing.
TEST_F(DemoSaveTest, ASaveWhoseAnswerWasLostIsToldAsUnknown)
{
    const auto unknown = [&](const char *interfaceName) {
        ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
        EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("可能已经完成")))
            << dialogs->messages.first().toStdString();
        EXPECT_FALSE(dialogs->messages.first().contains(QStringLiteral("无法连接")));
        EXPECT_EQ(Sent(interfaceName).size(), 1u);
    };

    // The judge applies to officiate.
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000027"), 27));
    const char *apply = "APP_Add_Entry_Staff";
    standIn->FailAt(QString::fromLatin1(apply), 1, NetFault::LoseAnswer);
    dialogs->answers << 6;
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛裁判执裁"), "gbtnJudgeApply");
    unknown(apply);
    dialogs->messages.clear();
    dialogs->questions.clear();
    dialogs->answers = {6, 7};
    ClickDashboard(QStringLiteral("2026年演示市青少年游泳锦标赛裁判执裁"), "gbtnJudgeApply");
    EXPECT_EQ(dialogs->questions.value(1), DialogService::DisplayText(ResendQuestionText()));
    EXPECT_EQ(Sent(apply).size(), 1u);

    // The coach changes the password in the personal centre: still logged in, the panel as it was.
    ASSERT_NO_FATAL_FAILURE(LogOut());
    ASSERT_NO_FATAL_FAILURE(LogInAs(QStringLiteral("13800000023"), 23));
    dialogs->messages.clear();
    dialogs->questions.clear();
    const char *change = "APP_User_Change_Password";
    TFrmPersonal *page = windows->FrmPersonal.get();
    ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
    Click(page->btnChangePass);
    Type(page->edtPassword_Old, QStringLiteral("demo1234"));
    Type(page->edtPassword_New, QStringLiteral("xyz98765"));
    Type(page->edtPassword_New2, QStringLiteral("xyz98765"));
    standIn->FailAt(QString::fromLatin1(change), 1, NetFault::LoseAnswer);
    Click(page->btnChangePassGo);
    unknown(change);
    EXPECT_TRUE(page->ChangePass_Layout->isVisible());
    EXPECT_TRUE(main()->isVisible());
}
