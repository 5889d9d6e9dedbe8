// The login window's registration and password panels against the service stand-in.
#include "../cloud/DataModuleFixture.h"
#include "ULogin.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoginPanelTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminUserID"), QStringLiteral("A"));
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminPassword"), QStringLiteral("P"));
        MakeDM();
        // Default answer to the version query; the upgrade test replaces it with rows of its own.
        standIn->On(QStringLiteral("APP_Get_Version_Win32"), StandInReply::Code(-5));
        form = std::make_unique<TLoginForm>();
        // An empty callable, so that a call to Terminate during a test does nothing.
        form->Terminate = [] {};
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    // A registration that passes every check.
    void fillRegistration()
    {
        // Both password fields must stay equal here; a test that wants a refusal spoils one field
        // afterwards.
        form->edtUserID->setText(QStringLiteral("13800000001"));
        form->edtVerifyCode->setText(QStringLiteral("4711"));
        form->edtUserName->setText(QStringLiteral("张三"));
        form->edtIDCard->setText(QStringLiteral("110101200001011234"));
        form->edtPassWord->setText(QStringLiteral("abc12390"));
        form->edtPassWord2->setText(QStringLiteral("abc12390"));
        form->edtOrgKey1->setText(QStringLiteral("广东"));
    }

    std::unique_ptr<TLoginForm> form;
};

} // namespace

TEST_F(LoginPanelTest, OpeningsSetTheUserTypeAndTheRows)
{
    form->lbRegUnitClick();
    // The form has not been shown, so isVisible() would be false for all its children.
    // isVisibleTo() asks whether the widget would appear once the form does.
    EXPECT_TRUE(form->Reg_Layout->isVisibleTo(form.get()));
    EXPECT_EQ(form->cmbStaffType->currentIndex(), 5);
    EXPECT_FALSE(form->cmbStaffType->isEnabled());
    EXPECT_EQ(form->RegUserType, 24);
    EXPECT_EQ(form->RegPower, 2);
    EXPECT_EQ(form->RegMode, 1);
    EXPECT_TRUE(form->edtUserSport->isVisibleTo(form->plUserReg));
    EXPECT_EQ(form->lbUserUnit->text(), QStringLiteral("参赛单位全称"));
    EXPECT_EQ(form->lbUserSport->text(), QStringLiteral("参赛单位简称"));

    // Opened again on the same form, without closing the unit's panel: the fixed row 5, type 24
    // and mode 1 must not carry over.
    form->lbRegNewClick();
    EXPECT_EQ(form->cmbStaffType->currentIndex(), -1);
    EXPECT_TRUE(form->cmbStaffType->isEnabled());
    EXPECT_EQ(form->RegUserType, 0);
    EXPECT_EQ(form->RegMode, 0);
    EXPECT_FALSE(form->edtUserUnit->isVisibleTo(form->plUserReg));

    // Only the combo box is changed, from -1 to 10; its change signal has to bring the type from 0
    // to 34 and relabel the rows.
    form->cmbStaffType->setCurrentIndex(10); // "县区二级申报用户"
    EXPECT_EQ(form->RegUserType, 34);
    EXPECT_EQ(form->lbUserUnit->text(), QStringLiteral("所属单位"));
    EXPECT_EQ(form->lbUserSport->text(), QStringLiteral("县区/二级单位"));
    EXPECT_TRUE(form->edtUserUnit->isVisibleTo(form->plUserReg));

    // Started with an organisation id: no keyword row.
    dm->CmdOrgID = QStringLiteral("3201");
    // The organisation id has to be set before this call, since the opening decides which rows to
    // show.
    form->lbRegSchoolClick();
    EXPECT_FALSE(form->edtOrgKey1->isVisibleTo(form->plUserReg));
    EXPECT_EQ(form->RegUserType, 30);
}

TEST_F(LoginPanelTest, RefusedRegistrationShowsTheMessageAndFocusesTheField)
{
    form->lbRegNewClick();
    fillRegistration();
    // The rest of the form is valid, so the message can come only from the empty verification
    // code.
    form->edtVerifyCode->clear();
    form->btnUserRegClick();
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("请输入手机验证码！")));
    // focusWidget() on the window gives the child that last took the focus within it, so this
    // holds even though the window is not active.
    EXPECT_EQ(form->focusWidget(), form->edtVerifyCode);
    // The check runs before anything is sent: a refused form leaves no request behind.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_User_Registration")).empty());
    EXPECT_TRUE(form->Reg_Layout->isVisibleTo(form.get()));
}

TEST_F(LoginPanelTest, RegistrationFailureAndSuccess)
{
    form->lbRegNewClick();
    fillRegistration();
    // Puts the button in the state it has after a code was requested, so that the later check
    // proves the failure enabled it again.
    form->btnVerifyCode->setEnabled(false);
    standIn->On(QStringLiteral("APP_User_Registration"), StandInReply::Code(-3, QStringLiteral("验证码错误")));
    form->btnUserRegClick();
    // value(0) yields an empty string when no message came, so the test fails here instead of
    // reading past the list.
    EXPECT_EQ(dialogs->messages.value(0), QStringLiteral("验证码错误"));
    EXPECT_TRUE(form->edtVerifyCode->text().isEmpty());
    EXPECT_TRUE(form->btnVerifyCode->isEnabled());
    EXPECT_TRUE(form->Reg_Layout->isVisibleTo(form.get()));

    // Only the code is typed again: the other fields must have survived the failure for the second
    // attempt to pass.
    form->edtVerifyCode->setText(QStringLiteral("4712"));
    standIn->On(QStringLiteral("APP_User_Registration"), StandInReply::Code(0, QStringLiteral("OK")));
    form->btnUserRegClick();
    EXPECT_FALSE(form->Reg_Layout->isVisibleTo(form.get()));
    EXPECT_EQ(form->edtuser->currentText(), QStringLiteral("13800000001"));
    EXPECT_EQ(form->focusWidget(), form->edtpwd);
    // Two registrations were sent by now; back() is the second, which must carry 4712 in encoded
    // form, not the refused 4711.
    EXPECT_EQ(Text(RequestsOf(QStringLiteral("APP_User_Registration")).back().decoded["verifycode"]),
              QStringLiteral("NDcxMg=="));
}

TEST_F(LoginPanelTest, VerifyCodeIsRequestedOnce)
{
    form->lbRegNewClick();
    form->btnVerifyCodeClick();
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("请先输入手机号码")));

    // The spaces around the number must be gone from the request, whose suffix is compared with
    // the encoded bare number.
    form->edtUserID->setText(QStringLiteral(" 13800000001 "));
    standIn->On(QStringLiteral("APP_User_Get_VerifyCode"), StandInReply::Code(0));
    form->btnVerifyCodeClick();
    EXPECT_FALSE(form->btnVerifyCode->isEnabled());
    const auto requests = RequestsOf(QStringLiteral("APP_User_Get_VerifyCode"));
    // The click with an empty number must have sent nothing, which leaves one request. ASSERT
    // stops the test before back() would read an empty list.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.back().suffix.endsWith(QStringLiteral("MTM4MDAwMDAwMDE=")));

    // Opening the panel anew releases the button that the successful request had disabled.
    form->lbRegNewClick();
    EXPECT_TRUE(form->btnVerifyCode->isEnabled());
}

TEST_F(LoginPanelTest, PasswordRecovery)
{
    form->edtuser->setEditText(QStringLiteral("13800000001"));
    form->lbPasswordClick();
    EXPECT_TRUE(form->plChangePass->isVisibleTo(form.get()));
    EXPECT_EQ(form->edtNewUserID->text(), QStringLiteral("13800000001"));
    EXPECT_EQ(form->focusWidget(), form->edtOldPass);

    standIn->On(QStringLiteral("APP_User_Init_Password"), StandInReply::Code(-2, QStringLiteral("无此用户")));
    form->btnSendVCClick();
    // One row with one field: the outer braces list the rows, the next make the row, the innermost
    // pair the name with its value.
    standIn->On(QStringLiteral("APP_User_Init_Password"),
                StandInReply::Rows(Json::array({{{"mobile", "138****0001"}}})));
    form->btnSendVCClick();
    // Both attempts are compared at once, in order. The first message joins a fixed text with the
    // service's reason, the second takes the masked number from the reply row; its line breaks go
    // through DisplayText.
    EXPECT_EQ(dialogs->messages,
              QStringList({QStringLiteral("获取验证密码失败，因为：无此用户"),
                           DialogService::DisplayText(
                               QStringLiteral("验证密码已发送到用户手机号【138****0001】。\r\r请输入左侧输入框。"))}));
    // The whole decoded body is compared as text, so an added, missing or reordered field fails
    // here.
    EXPECT_EQ(DumpJsonText(RequestsOf(QStringLiteral("APP_User_Init_Password")).back().decoded),
              QStringLiteral(R"({"userid":"MTM4MDAwMDAwMDE=","smsmode":"1","passmode":"6"})"));

    dialogs->messages.clear();
    form->edtOldPass->setText(QStringLiteral("852963"));
    form->btnChangePasswordClick(); // both new passwords empty
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("请输入新密码！")));
    EXPECT_EQ(form->focusWidget(), form->edtNewPass);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_User_Change_Password")).empty());

    dialogs->messages.clear();
    form->edtNewPass->setText(QStringLiteral("abc12390"));
    form->edtNewPass2->setText(QStringLiteral("abc12390"));
    standIn->On(QStringLiteral("APP_User_Change_Password"), StandInReply::Code(0));
    form->btnChangePasswordClick();
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("密码修改成功，请重新登录！")));
    EXPECT_FALSE(form->plChangePass->isVisibleTo(form.get()));
    EXPECT_EQ(form->focusWidget(), form->edtpwd);
}

TEST_F(LoginPanelTest, UpgradeLinkShowsOnlyForTheProgram)
{
    // Each call replaces the version reply that the next FormShow meets. version_school stays at
    // 9.9.2099.0101 throughout, so the hidden link in the first two cases also shows that this
    // field alone does not bring it up.
    const auto serve = [this](const char *app, const char *finger, const char *report) {
        standIn->On(QStringLiteral("APP_Get_Version_Win32"),
                    StandInReply::Rows(Json::array({{{"version_win32", app},
                                                     {"version_finger", finger},
                                                     {"version_report", report},
                                                     {"version_school", "9.9.2099.0101"}}})));
    };
    serve("8.2.2021.0210", "1.1.2016.0401", "1.1.2016.0401");
    form->FormShow();
    EXPECT_FALSE(form->lbUpgrade->isVisibleTo(form.get()));
    EXPECT_FALSE(form->CheckVersion_Timer->isActive());

    // The fingerprint and report libraries come with the program: never offered on their own.
    serve("8.2.2021.0210", "1.2.2024.0101", "1.1.2024.0101");
    form->FormShow();
    EXPECT_FALSE(form->lbUpgrade->isVisibleTo(form.get()));

    // Only the last part of the program's version rises, from 0210 to 0211, and that is enough for
    // the link.
    serve("8.2.2021.0211", "1.1.2016.0401", "1.1.2016.0401");
    form->FormShow();
    EXPECT_TRUE(form->lbUpgrade->isVisibleTo(form.get()));
    EXPECT_TRUE(form->CheckVersion_Timer->isActive());
    // In milliseconds: one minute.
    EXPECT_EQ(form->CheckVersion_Timer->interval(), 60000);
    EXPECT_FALSE(form->lbUpgradeCab->isVisibleTo(form.get()));

    // Hiding the window stops the timer.
    form->show();
    // The window had to be shown first, because hiding a window that is not visible sends no hide
    // event.
    form->hide();
    EXPECT_FALSE(form->CheckVersion_Timer->isActive());
}

namespace {

// Counts the timer events every object of the application receives.
class TimerEventCounter : public QObject
{
public:
    // A filter on the application object sees the events of the main thread's objects before their
    // receivers do.
    TimerEventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~TimerEventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        // False lets the event go on to its receiver; true would swallow the timers and stop the
        // very drifts being measured.
        return false;
    }
};

// Runs the event loop for about ms milliseconds and returns the timer events seen. Each pass gets
// just the time left, for example 800 after 4200 of 5000, and the counter is installed only for
// this span.
int TimerEventsOver(int ms)
{
    TimerEventCounter counter;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(ms - clock.elapsed()));
    return counter.count;
}

} // namespace

// Once its card has opened, the login window wakes the program only when a logo drift moves
// one pixel, never at a frame rate; hidden, it wakes it not at all.
TEST_F(LoginPanelTest, AtRestWakesOnlyForTheDrifts)
{
    form->show();
    QElapsedTimer opening;
    opening.start();
    // Waits for the opening to end, which lifts the card's height limit to Qt's "no limit" value.
    // Its timer events would otherwise be counted as rest. The 5000 ms cap keeps a card that never
    // opens from hanging the test.
    while (form->rcmain->maximumHeight() != QWIDGETSIZE_MAX && opening.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    ASSERT_EQ(form->rcmain->maximumHeight(), QWIDGETSIZE_MAX) << "the card did not open";
    ASSERT_TRUE(form->imgant->Running());
    ASSERT_TRUE(form->imgyant->Running());

    // Taken before the count starts, to be compared with the places five seconds later.
    const QPoint first = form->Image1->pos();
    const QPoint second = form->Image2->pos();
    const int shown = TimerEventsOver(5000);
    // At most 125 events in five seconds, 25 a second for both drifts together; a single
    // 60-a-second animation would give about 300.
    EXPECT_LE(shown, 5 * 25) << shown / 5.0 << " wake-ups a second";
    // A low count alone would also fit drifts that stand still, so both logos must have moved.
    EXPECT_NE(form->Image1->pos(), first) << "the logo drifts";
    EXPECT_NE(form->Image2->pos(), second) << "the logo drifts";

    form->hide();
    EXPECT_FALSE(form->imgant->Running());
    EXPECT_FALSE(form->imgyant->Running());
    // The count covers the whole application, so one timer left running by any object and firing
    // within this second fails the test.
    EXPECT_EQ(TimerEventsOver(1000), 0);
}
