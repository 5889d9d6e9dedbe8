#include "ModuleBinding.h"
#include "ModuleTestSupport.h"
#include "ShellFixture.h"

#include <QBuffer>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Gives the form in which a password is both saved and sent.
// FailedReloginWithTheSavedHashAsksForThePasswordAgain types the plain password and expects
// exactly this text in the request.
QString md5Upper(const QString &text)
{
    return TInterfaceFunc::Md5Hex(text, true);
}

} // namespace

TEST_F(ShellTest, LoginRequestAsTheServiceReceivesIt)
{
    // One filled-in login form and the request it must produce. An empty role means that no
    // stafftype key is sent at all.
    struct Case
    {
        QString orgKey;
        QString cmdOrgID;
        // Pointers to members, so the table can name the boxes without a form; the loop applies
        // them to login().
        QList<QCheckBox * TLoginForm::*> boxes;
        QStringList keys;
        // Expected under orgkey or orgid, whichever of the two is listed in keys.
        QString orgValue;
        QString role;
    };
    // Sent with every login. The lists are compared in order, so the optional keys must follow
    // these four.
    const QStringList base = {"userid", "passmode", "password", "ostitle"};
    // A typed organisation wins over the one in CmdOrgID: 深圳 with 320100 gives only orgkey,
    // trimmed, while a key of blanks counts as empty and 320100 goes out as orgid. With several
    // boxes checked one role is sent: judge (27) before organisation and school, declaring unit
    // (20) before organisation, school and game, coach (23) before organisation and judge.
    const QList<Case> cases = {
        {QString(), QString(), {}, base, QString(), QString()},
        {QStringLiteral("   "), QStringLiteral("320100"), {}, base + QStringList{"orgid"}, "320100", QString()},
        {QStringLiteral(" 深圳 "),
         QStringLiteral("320100"),
         {&TLoginForm::chkAsOrg},
         base + QStringList{"orgkey", "stafftype"},
         QStringLiteral("深圳"),
         QStringLiteral("22")},
        // Boxes set by the program are not exclusive; the first in the login's order counts.
        {QString(),
         QString(),
         {&TLoginForm::chkAsOrg, &TLoginForm::chkAsSchool, &TLoginForm::chkAsJudge},
         base + QStringList{"stafftype"},
         QString(),
         QStringLiteral("27")},
        {QString(),
         QString(),
         {&TLoginForm::chkAsOrg, &TLoginForm::chkAsSchool, &TLoginForm::chkAsGame, &TLoginForm::chkAsDeclare},
         base + QStringList{"stafftype"},
         QString(),
         QStringLiteral("20")},
        {QString(),
         QString(),
         {&TLoginForm::chkAsOrg, &TLoginForm::chkAsJudge, &TLoginForm::chkAsCoach},
         base + QStringList{"stafftype"},
         QString(),
         QStringLiteral("23")},
        {QString(), QString(), {&TLoginForm::chkAsGame}, base + QStringList{"stafftype"}, QString(), "24"},
    };
    // One reply serves all cases, as only the request is judged here and not the role that comes
    // back.
    ServeLogin(ReplyRow(20));
    for (const Case &c : cases) {
        SCOPED_TRACE((c.keys.join(',') + u' ' + c.role).toStdString());
        dm->CmdOrgID = c.cmdOrgID;
        // The loop never unchecks a box, so it relies on the form having dropped those of the
        // round before: the last case checks chkAsGame alone and expects 24, right after a round
        // won by the coach box.
        login()->show();
        for (QCheckBox *TLoginForm::*box : c.boxes)
            (login()->*box)->setChecked(true);
        login()->edtOrgKey->setEditText(c.orgKey);
        login()->edtuser->setEditText(QStringLiteral(" 13800000001 "));
        login()->edtpwd->setText(QStringLiteral("Secret9x "));
        // Leaves only this round's requests to be counted below.
        standIn->ClearRequests();
        login()->btnLoginClick();
        const auto sent = RequestsOf(QStringLiteral("Interface_User_Login"));
        // Fatal because front() of an empty list is undefined.
        ASSERT_EQ(sent.size(), 1u);
        const RecordedRequest &request = sent.front();
        // Mode 2 is the AES envelope; the interface-test page gets 1 when it posts in Base64.
        EXPECT_EQ(request.mode, 2);
        EXPECT_TRUE(request.signatureOk);
        EXPECT_EQ(KeysOf(request.decoded), c.keys);
        // The number was typed with blanks around it, yet this is the same text that
        // SavedLoginKeepsTheHashInTheKeychainOnly expects for the bare number: the blanks are
        // dropped before the encoding.
        EXPECT_EQ(Text(request.decoded["userid"]), QStringLiteral("MTM4MDAwMDAwMDE="));
        EXPECT_EQ(Text(request.decoded["passmode"]), QStringLiteral("7"));
        // Written out instead of taken from md5Upper, which calls the program's own Md5Hex: a
        // fault there would otherwise show on both sides and go unseen.
        EXPECT_EQ(Text(request.decoded["password"]), QStringLiteral("8DFFC74D9AFA37BFF0FA37C9CB6A27E1"));
        EXPECT_EQ(Text(request.decoded["ostitle"]), QStringLiteral("WIN32-V-8.2.2021.0210"));
        // A const view, read with value() and a default, so that a key left out reads as null and
        // Text is expected to make an empty string of it. The [] operator would insert the key or
        // be undefined for a missing one.
        const Json &sentValues = request.decoded;
        EXPECT_EQ(Text(sentValues.value("orgkey", Json())), c.keys.contains("orgkey") ? c.orgValue : QString());
        EXPECT_EQ(Text(sentValues.value("orgid", Json())), c.keys.contains("orgid") ? c.orgValue : QString());
        EXPECT_EQ(Text(sentValues.value("stafftype", Json())), c.role);
        main()->hide();
    }
}

// Fields holding only blanks count as empty. The user name is checked before the password, so each
// click gives one message, and the second click gets past the name to the password.
TEST_F(ShellTest, EmptyFieldsAreRefusedBeforeAnythingIsSent)
{
    login()->show();
    login()->edtuser->setEditText(QStringLiteral("  "));
    login()->edtpwd->setText(QStringLiteral("pw"));
    login()->btnLoginClick();
    login()->edtuser->setEditText(QStringLiteral("13800000001"));
    login()->edtpwd->setText(QStringLiteral(" "));
    login()->btnLoginClick();
    EXPECT_EQ(dialogs->messages, (QStringList{"请输入登录用户名！", "请输入登录密码！"}));
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_User_Login")).empty());
}

// The boxes exclude each other only under the user's mouse; LoginRequestAsTheServiceReceivesIt
// sets several by program and they all stay. Clicking the checked box again leaves none, and then
// the role is empty.
TEST_F(ShellTest, UserCheckedRoleBoxUnchecksTheOthers)
{
    login()->show();
    QTest::mouseClick(login()->chkAsCoach, Qt::LeftButton);
    QTest::mouseClick(login()->chkAsSchool, Qt::LeftButton);
    EXPECT_FALSE(login()->chkAsCoach->isChecked());
    EXPECT_TRUE(login()->chkAsSchool->isChecked());
    EXPECT_EQ(login()->CheckedRoleCode(), QStringLiteral("30"));
    QTest::mouseClick(login()->chkAsSchool, Qt::LeftButton);
    EXPECT_EQ(login()->CheckedRoleCode(), QString());
}

TEST_F(ShellTest, SavedHashLogsInUnchangedAfterTheIdleLimit)
{
    const QString hash = md5Upper(QStringLiteral("Secret9x"));
    // The saved login must be in dm before the window is shown, as showing it is what fills the
    // two boxes: the user name decoded from Base64, the password box with the hash itself.
    dm->SaveUserPass = 1;
    dm->SavedUserID = TDM::EncodeBase64(QStringLiteral("13800000001"));
    dm->SavedPassword = hash;
    dm->SessionExpired = true;
    ServeLogin(ReplyRow(20));
    login()->show();
    EXPECT_EQ(login()->edtuser->currentText(), QStringLiteral("13800000001"));
    EXPECT_EQ(login()->edtpwd->text(), hash);
    login()->btnLoginClick();
    // The hash goes out as it stands. Hashing the box's text once more would send a password the
    // service does not know.
    EXPECT_EQ(Text(LastLogin().decoded["password"]), hash);
    EXPECT_FALSE(dm->SessionExpired);
}

TEST_F(ShellTest, FailedReloginWithTheSavedHashAsksForThePasswordAgain)
{
    const QString hash = md5Upper(QStringLiteral("Secret9x"));
    dm->SaveUserPass = 1;
    dm->SavedUserID = TDM::EncodeBase64(QStringLiteral("13800000001"));
    dm->SavedPassword = hash;
    dm->SessionExpired = true;
    // This refusal stays in force for both attempts below; the second one is judged by its request
    // alone.
    standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Code(-1, QStringLiteral("密码错误")));
    login()->show();
    login()->btnLoginClick();
    EXPECT_EQ(dialogs->messages, QStringList{"密码错误"});
    // The hash is gone from the box, so a second attempt can never send the hash of the hash.
    EXPECT_TRUE(login()->edtpwd->text().isEmpty());
    login()->edtpwd->setText(QStringLiteral("Secret9x"));
    login()->btnLoginClick();
    // What is typed after the failure is hashed again, so the form no longer takes the box's text
    // for a saved hash.
    EXPECT_EQ(Text(LastLogin().decoded["password"]), hash);
}

TEST_F(ShellTest, RememberBoxFollowsOnlyTheUsersClick)
{
    dm->SaveUserPass = 0;
    login()->show();
    // setChecked emits toggled but not clicked, so dm keeps its 0.
    login()->chkSaveUserPass->setChecked(true);
    EXPECT_EQ(dm->SaveUserPass, 0);
    // Unchecked first, so that the click below turns the box on and dm must follow to 1.
    login()->chkSaveUserPass->setChecked(false);
    login()->chkSaveUserPass->click();
    EXPECT_EQ(dm->SaveUserPass, 1);
}

TEST_F(ShellTest, ReplyFillsTheSessionByRole)
{
    // A role, the kind of organisation, and what the main window must then offer.
    struct Case
    {
        int userFlag;
        int orgFuncType;
        QString menu1;
        QString enabled; // buttons 1 to 7
    };
    // Each digit of the last column is one menu button from left to right: 1101011 for the coach
    // (23) means that buttons 3 and 5 are off. Function type 6 is the one that makes a school
    // organisation and renames the first menu.
    const QList<Case> cases = {{20, 1, "运动员注册", "1111111"},
                               {22, 1, "运动员注册", "1111111"},
                               {23, 1, "运动员注册", "1101011"},
                               {30, 6, "运动员管理", "1111111"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.userFlag);
        Json row = ReplyRow(c.userFlag);
        row["orgfunctype"] = std::to_string(c.orgFuncType);
        row["serverport"] = ToUtf8(standIn->PortText());
        row["userpower"] = "9";
        row["userpowertext"] = "管理员";
        row["unit"] = "演示区";
        row["unitdeclare"] = "一中";
        row["schoolid"] = "SC1";
        row["schoolname"] = "演示体校";
        // Only role 30 is marked as a school coach, while the other school-coach keys are sent for
        // every role. That shows they are ignored for the rest, where dm must hold 0 or empty
        // text.
        row["isschoolcoach"] = c.userFlag == 30 ? "1" : "0";
        row["schooltype"] = "2";
        row["coachgroup"] = "G1";
        row["isdeclaretime"] = "1";
        row["sportsflag"] = "1";
        row["orguserid"] = "OU1";
        row["coachstaffid"] = "C1";
        row["judgestaffid"] = "J1";
        row["nonlocal_title"] = "外省户籍";
        // The service's user id replaces the typed one.
        row["userid"] = "13900000009";
        row["orgtype"] = "3";
        row["idcardflag"] = "1";
        row["sport"] = "游泳";
        row["schooladminmode"] = "2";
        row["coachsportgroup"] = "SG1";
        ServeLogin(row);
        // Taken before the login, to tell afterwards whether the list was rebuilt on the way.
        const int loads = windows->FrmGameList->LoadCount;
        LogIn();
        // Values not set in the row above, such as the organisation, the year and the status, are
        // those of ReplyRow.
        EXPECT_EQ(dm->OrgID, QStringLiteral("320100"));
        EXPECT_EQ(dm->OrgName, QStringLiteral("演示市体育局"));
        EXPECT_EQ(dm->ServerHost, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dm->ServerPortText, standIn->PortText());
        EXPECT_EQ(dm->UserID, QStringLiteral("13900000009"));
        EXPECT_EQ(dm->StaffID, QStringLiteral("S100"));
        EXPECT_EQ(dm->LoginStaffID, QStringLiteral("S100"));
        EXPECT_EQ(dm->SystemTitle, QStringLiteral("演示青少年体育管理云终端"));
        EXPECT_EQ(dm->WebPage, QStringLiteral("https://sport.example.org"));
        EXPECT_EQ(dm->OrgFuncType, c.orgFuncType);
        EXPECT_EQ(dm->OrgType, 3);
        EXPECT_EQ(dm->IdCardFlag, 1);
        // The 0 + turns the comparison into an int, the form in which dm holds this flag: 1 for
        // type 6, otherwise 0.
        EXPECT_EQ(dm->IsSchoolOrg, 0 + (c.orgFuncType == 6));
        EXPECT_EQ(dm->UserFlag, c.userFlag);
        EXPECT_EQ(dm->LoginUserFlag, c.userFlag);
        EXPECT_EQ(dm->ServerYear, QStringLiteral("2026"));
        EXPECT_EQ(dm->NonLocalTitle, QStringLiteral("外省户籍"));
        EXPECT_EQ(dm->StatusInt, 4);
        EXPECT_EQ(dm->CoachStaffID, QStringLiteral("C1"));
        EXPECT_EQ(dm->JudgeStaffID, QStringLiteral("J1"));
        EXPECT_EQ(dm->UserName, QStringLiteral("张三"));
        EXPECT_EQ(dm->SchoolID, QStringLiteral("SC1"));
        EXPECT_EQ(dm->OrgUserID, QStringLiteral("OU1"));
        EXPECT_EQ(dm->UserPower, 9);
        EXPECT_EQ(dm->UserPowerText, QStringLiteral("管理员"));
        EXPECT_EQ(dm->Unit, QStringLiteral("演示区"));
        EXPECT_EQ(dm->UnitDeclare, QStringLiteral("一中"));
        EXPECT_EQ(dm->Sport, QStringLiteral("游泳"));
        EXPECT_EQ(dm->SchoolName, QStringLiteral("演示体校"));
        EXPECT_TRUE(dm->IsDeclareTime);
        EXPECT_TRUE(dm->SportsFlag);
        EXPECT_EQ(dm->FunctionPass, QStringLiteral("FP-1"));
        EXPECT_EQ(dm->Remark, QStringLiteral("张三(演示)"));
        EXPECT_EQ(dm->IsSchoolCoach, c.userFlag == 30);
        // School-coach keys only for school coaches.
        EXPECT_EQ(dm->SchoolType, c.userFlag == 30 ? 2 : 0);
        EXPECT_EQ(dm->CoachGroup, c.userFlag == 30 ? QStringLiteral("G1") : QString());
        EXPECT_EQ(dm->CoachSportGroup, c.userFlag == 30 ? QStringLiteral("SG1") : QString());
        EXPECT_EQ(dm->SchoolAdminMode, c.userFlag == 30 ? 2 : 0);
        EXPECT_TRUE(dm->PersonalReset);
        // The list flags stay set until the to-do list shown after the login rebuilds the list.
        const bool listLoaded = windows->FrmGameList->LoadCount > loads;
        EXPECT_EQ(dm->GameListReset, !listLoaded);
        EXPECT_EQ(dm->BaseListsReload, !listLoaded);
        // The client talks to the organisation's server with this session from now on.
        EXPECT_EQ(dm->InterfaceFunc->ServerHost, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(dm->InterfaceFunc->ServerPort, standIn->PortText());
        EXPECT_EQ(dm->InterfaceFunc->OrgID, QStringLiteral("320100"));
        EXPECT_EQ(dm->InterfaceFunc->UserID, QStringLiteral("13900000009"));
        EXPECT_EQ(dm->InterfaceFunc->StaffID, QStringLiteral("S100"));
        EXPECT_EQ(dm->InterfaceFunc->FunctionPass, QStringLiteral("FP-1"));
        // The hand-over: login hidden, main window shown with the role's menu.
        EXPECT_TRUE(login()->isHidden());
        EXPECT_TRUE(main()->isVisible());
        const QList<QPushButton *> buttons = {main()->CornerBtMenu1, main()->CornerBtMenu2, main()->CornerBtMenu3,
                                              main()->CornerBtMenu4, main()->CornerBtMenu5, main()->CornerBtMenu6,
                                              main()->CornerBtMenu7};
        // Built in button order, so a failure shows at once which button differs from the expected
        // digits.
        QString enabled;
        for (QPushButton *button : buttons)
            enabled += button->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(main()->CornerBtMenu1->text(), c.menu1);
        EXPECT_EQ(windows->FrmAthlete->UserType, c.userFlag);
        EXPECT_EQ(windows->FrmEntry->UserStaffId, QStringLiteral("S100"));
        // The to-do list opens (no coach or judge enrolment in these replies).
        EXPECT_TRUE(main()->ToDoMode);
        EXPECT_EQ(windows->FrmGameList->ListCategory, -1);
        WaitForTurn();
        main()->hide();
    }
}

// Four logins run on the same dm, so a value that one reply leaves out or that is skipped would
// show up as the previous user's.
TEST_F(ShellTest, SpecialRepliesAndNoFieldOfThePreviousUserSurvives)
{
    Json first = ReplyRow(22);
    // These two are set for the first user and not for the athlete after it, where they must read
    // empty.
    first["orguserid"] = "OU-OLD";
    first["unitdeclare"] = "旧单位";
    first["schooladminmode"] = "3";
    ServeLogin(first);
    LogIn();
    // Without this the empty FunctionPass of the next login would prove nothing.
    ASSERT_EQ(dm->FunctionPass, QStringLiteral("FP-1"));
    main()->hide();

    // An athlete user: rows from the name on are skipped and start empty.
    Json athlete = ReplyRow(21);
    athlete["userpower"] = "abc";
    ServeLogin(athlete);
    LogIn();
    EXPECT_EQ(dm->UserFlag, 21);
    EXPECT_TRUE(dm->FunctionPass.isEmpty());
    EXPECT_TRUE(dm->Remark.isEmpty());
    EXPECT_TRUE(dm->OrgUserID.isEmpty());
    EXPECT_TRUE(dm->UnitDeclare.isEmpty());
    EXPECT_TRUE(dm->UserName.isEmpty());
    main()->hide();

    // Registration not approved: handed over as type 0; coaches keep their type.
    ServeLogin(ReplyRow(24, 2));
    LogIn();
    EXPECT_EQ(dm->UserFlag, 0);
    EXPECT_EQ(dm->LoginUserFlag, 24);
    EXPECT_EQ(windows->FrmAthlete->UserType, 0);
    EXPECT_TRUE(main()->CornerBtMenu6->isEnabled());
    EXPECT_FALSE(main()->CornerBtMenu7->isEnabled());
    main()->hide();
    // Status 1 does not turn a coach into type 0.
    ServeLogin(ReplyRow(23, 1));
    LogIn();
    EXPECT_EQ(dm->UserFlag, 23);
    main()->hide();

    // Numbers that are no numbers read as 0, the rest of the session is still filled.
    Json odd = ReplyRow(20);
    // 9.5 must give 0 and not 9: text that is not a whole number is dropped entirely, not cut at
    // the point.
    odd["userpower"] = "9.5";
    odd["orgtype"] = "";
    ServeLogin(odd);
    LogIn();
    EXPECT_EQ(dm->UserPower, 0);
    EXPECT_EQ(dm->FunctionPass, QStringLiteral("FP-1"));
    EXPECT_EQ(dm->Remark, QStringLiteral("张三(演示)"));
}

// Open enrolment, for coaches or for judges, keeps the to-do list closed, unless gamelistinterface
// is 1. So 1/1/1 opens it although both enrolments are open, and 0/0 with an empty third value
// opens it because neither is.
TEST_F(ShellTest, ToDoListOpensUnlessEnrolmentIsOpen)
{
    struct Case
    {
        const char *coach;
        const char *judge;
        const char *gameList;
        bool toDo;
    };
    const Case cases[] = {{"1", "", "", false}, {"", "1", "0", false}, {"1", "1", "1", true}, {"0", "0", "", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.coach) + "/" + c.judge + "/" + c.gameList);
        Json row = ReplyRow(20);
        row["enablecoachenroll"] = c.coach;
        row["enablejudgeenroll"] = c.judge;
        row["gamelistinterface"] = c.gameList;
        ServeLogin(row);
        const int loads = windows->FrmGameList->LoadCount;
        LogIn();
        EXPECT_EQ(main()->ToDoMode, c.toDo);
        // The list is loaded once when the to-do list opens and not at all when it stays closed.
        EXPECT_EQ(windows->FrmGameList->LoadCount, loads + (c.toDo ? 1 : 0));
        WaitForTurn();
        main()->hide();
    }
}

// Code 0 alone is not enough: the session is filled from the data row, so without one the login
// window stays and dm has no organisation.
TEST_F(ShellTest, SuccessWithoutADataRowIsAFailedLogin)
{
    standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Code(0, QStringLiteral("OK")));
    LogIn();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.front().startsWith(QStringLiteral("登录失败")));
    EXPECT_FALSE(main()->isVisible());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_TRUE(dm->OrgID.isEmpty());
}

TEST_F(ShellTest, FailureCodesOfTheLogin)
{
    standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Code(-134, QStringLiteral("请修改密码")));
    LogIn();
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // Code -134 shows no message box, not even the service's text; the panel for changing the
    // password opens in its place.
    EXPECT_FALSE(login()->plChangePass->isHidden());

    const QString hints =
        QStringLiteral("\r\r通常可点击“新版本在线升级”进行升级。\r\r如果在线升级失败，可点击“下载升级安装包”。");
    // The hints are added to the service's message, and stand alone when that message is empty.
    for (const QString &message : {QStringLiteral("版本过低"), QString()}) {
        dialogs->messages.clear();
        standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Code(-95, message));
        // Hidden again for each round, so the link seen below was brought back by this failure and
        // not by the one before.
        login()->lbUpgradeCab->hide();
        login()->btnLoginClick();
        EXPECT_EQ(dialogs->messages, QStringList{DialogService::DisplayText(message + hints)});
        // The message sends the user to the package link: it is there.
        EXPECT_TRUE(login()->lbUpgradeCab->isVisibleTo(login()));
    }
    EXPECT_FALSE(main()->isVisible());
}

TEST_F(ShellTest, RowWithoutOrganisationOrServerIsAFailedLogin)
{
    // The old logo and the old organisation are bait: the row's organisation differs from OLD, so
    // a login taken as good would fetch new logos and write over this file.
    WriteBytes(work.filePath(QStringLiteral("Velantro.png")), "old");
    dm->CurOrgID = QStringLiteral("OLD");
    // One fault for each case. A blank organisation counts as missing, and a port must be a number
    // above zero: 0, -1 and x are all refused.
    const struct
    {
        const char *key;
        const char *value; // nullptr: the key is missing
    } cases[] = {{"orgid", nullptr}, {"orgid", " "},       {"serverip", nullptr}, {"serverip", ""},
                 {"serverport", nullptr}, {"serverport", "0"}, {"serverport", "-1"}, {"serverport", "x"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value : "<none>"));
        Json row = ReplyRow(20);
        if (c.value)
            row[c.key] = c.value;
        else
            row.erase(c.key);
        ServeLogin(row);
        dialogs->messages.clear();
        standIn->ClearRequests();
        LogIn();
        ASSERT_EQ(dialogs->messages.size(), 1);
        EXPECT_TRUE(dialogs->messages.front().startsWith(QStringLiteral("登录失败")));
        EXPECT_FALSE(main()->isVisible());
        // The refusal comes before the session is filled, so not even the row's good fields may
        // reach dm.
        EXPECT_TRUE(dm->OrgID.isEmpty());
        EXPECT_TRUE(dm->ServerHost.isEmpty());
        EXPECT_TRUE(dm->StaffID.isEmpty());
        EXPECT_EQ(dm->CurOrgID, QStringLiteral("OLD"));
        EXPECT_EQ(ReadBytes(work.filePath(QStringLiteral("Velantro.png"))), QByteArray("old"));
        EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Image_Func")).empty()); // no logos fetched
    }
}

TEST_F(ShellTest, EnterDuringAnUpdateDownloadDoesNotLogIn)
{
    DownloadArea area;
    // The update works on a program folder inside the test's own work folder; the last line of the
    // test puts the setting back for the tests that follow.
    SetModuleFolder(work.filePath(QStringLiteral("program")));
    QDir().mkpath(ModuleFolder());
    AppSettings::Instance().SetValue(QStringLiteral("Update"), QStringLiteral("BaseUrl"), area.BaseUrl());
    standIn->On(QStringLiteral("APP_Get_Version_Win32"),
                StandInReply::Rows(Json::array({{{"version_win32", "9.9.2099.0101"}}})));
    // The new program arrives short, after a while: the online update fails.
    area.Put(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), ElfBytes("new program"), true);
    // The delay keeps the download running while the timer below fires: keys at 100 ms, the answer
    // not before 300 ms.
    area.delayMs = 300;
    ServeLogin(ReplyRow(20));
    login()->show();
    // The version check goes out once the window is drawn.
    ASSERT_TRUE(QTest::qWaitFor([this] { return login()->UpgradePending; }, 3000));
    EXPECT_FALSE(login()->lbUpgradeCab->isVisibleTo(login()));
    login()->edtuser->setEditText(QStringLiteral("13800000001"));
    login()->edtpwd->setText(QStringLiteral("pw"));
    bool pressed = false;
    // Must be started before lbUpgradeClick, which returns only when the download is over; the
    // keys are pressed while that call is still waiting.
    QTimer::singleShot(100, [&] {
        QTest::keyClick(login()->edtpwd, Qt::Key_Return);
        QTest::keyClick(login()->edtOrgKey, Qt::Key_Return);
        pressed = true;
    });

    login()->lbUpgradeClick();

    // Shows that the keys were really pressed during the download. Otherwise the missing login
    // request would prove nothing.
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_User_Login")).empty());
    EXPECT_FALSE(main()->isVisible());
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("更新下载失败！")));
    EXPECT_TRUE(login()->lbUpgradeCab->isVisibleTo(login()));

    // Once the download has ended, Enter logs in again.
    QTest::keyClick(login()->edtpwd, Qt::Key_Return);
    // The refusal of Enter lasts only as long as the download, even one that failed.
    EXPECT_EQ(RequestsOf(QStringLiteral("Interface_User_Login")).size(), 1u);
    SetModuleFolder(QString());
}

TEST_F(ShellTest, SavedLoginKeepsTheHashInTheKeychainOnly)
{
    ServeLogin(ReplyRow(20));
    login()->show();
    // A click and not setChecked, since dm->SaveUserPass follows only the user's click.
    login()->chkSaveUserPass->click();
    ASSERT_EQ(dm->SaveUserPass, 1);
    LogIn(QStringLiteral("13800000001"), QStringLiteral("Secret9x"));
    const QString hash = md5Upper(QStringLiteral("Secret9x"));
    EXPECT_EQ(dm->SavedUserID, QStringLiteral("MTM4MDAwMDAwMDE="));
    EXPECT_EQ(dm->SavedPassword, hash);
    EXPECT_EQ(dm->CurOrgID, QStringLiteral("320100"));
    // The settings file must not hold the hash, so this makes sure that something was stored in
    // the secrets instead.
    EXPECT_FALSE(secrets->values.isEmpty());
    EXPECT_FALSE(ReadBytes(work.filePath(QStringLiteral("registry.ini"))).contains(hash.toLatin1()));
}

TEST_F(ShellTest, LogosAreFetchedForANewOrganisationOnly)
{
    QByteArray picture;
    // The buffer writes straight into picture, so the PNG bytes sent as Base64 can later be
    // compared with the file on disk.
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    const QString png = QString::fromLatin1(picture.toBase64());
    standIn->On(QStringLiteral("Interface_Image_Func"),
                StandInReply::Rows(Json::array({{{"photo", ToUtf8(png)}, {"addon", ".png"}}})));
    WriteBytes(work.filePath(QStringLiteral("Velantro.png")), "old");
    WriteBytes(work.filePath(QStringLiteral("Velantro_Left.png")), "old");
    ServeLogin(ReplyRow(20));
    // The same organisation as in the reply: the logos on disk are taken as current and nothing is
    // requested.
    dm->CurOrgID = QStringLiteral("320100");
    LogIn();
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Image_Func")).empty());
    EXPECT_EQ(ReadBytes(work.filePath(QStringLiteral("Velantro.png"))), QByteArray("old"));
    main()->hide();

    // Another organisation than the reply's, so both logos are fetched, the title logo first.
    dm->CurOrgID = QStringLiteral("OTHER");
    LogIn();
    const auto fetched = RequestsOf(QStringLiteral("Interface_Image_Func"));
    ASSERT_EQ(fetched.size(), 2u);
    EXPECT_EQ(Text(fetched[0].decoded["addon"]), QStringLiteral(" OrgID='320100' "));
    EXPECT_EQ(Text(fetched[0].decoded["imagefield"]), QStringLiteral("Interface_Title_Logo"));
    // The field name is compared letter for letter, so it has to stay spelled as the request has
    // it.
    EXPECT_EQ(Text(fetched[1].decoded["imagefield"]), QStringLiteral("Inteface_Logo"));
    EXPECT_EQ(ReadBytes(work.filePath(QStringLiteral("Velantro.png"))), picture);
    EXPECT_FALSE(login()->Image1->pixmap().isNull());
}

// Both user name and password are filled beforehand, because Enter in the organisation box then
// logs in at once; with one of them empty the login would be refused before anything is sent.
TEST_F(ShellTest, EnterMovesOnAndLogsIn)
{
    ServeLogin(ReplyRow(20));
    login()->show();
    login()->edtuser->setEditText(QStringLiteral("13800000001"));
    login()->edtpwd->setText(QStringLiteral("pw"));
    QTest::keyClick(login()->edtOrgKey, Qt::Key_Return);
    EXPECT_EQ(RequestsOf(QStringLiteral("Interface_User_Login")).size(), 1u);
    EXPECT_TRUE(main()->isVisible());
}
