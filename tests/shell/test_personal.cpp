// The personal centre against the service stand-in: the page rebuild, the organisation switch,
// the password change with its log-out, and the school linking.
#include "Frame_ImageProcess.h"
#include "ShellFixture.h"
#include "UForm_PersonalRequests.h"
#include "test_personal_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Suffix parts after the local address and the user id of a call with the user.
QStringList urlParts(const RecordedRequest &request)
{
    // For the parts address, user, "320100", "S-3" this leaves "320100", "S-3". With fewer than
    // three parts mid gives an empty list, so a short call fails the comparison instead of reading
    // past the end.
    return request.suffixParts.mid(2);
}

// The report library's session entries, recorded as the main window pushes them.
QString pushedOrgServer;
// These strings are at file scope because the report table takes plain function pointers, which
// cannot capture a test object. Nothing clears them between tests, so they hold the last push
// recorded.
QString pushedReportOrg;
void recordOrgServer(const char *host, int32_t port)
{
    pushedOrgServer = QString::fromLatin1(host) + u':' + QString::number(port);
}
// The middle argument is left unnamed and is not recorded; what remains reads like "440300/A77".
void recordReportUser(const char *orgID, const char *, const char *staffID)
{
    pushedReportOrg = QString::fromLatin1(orgID) + u'/' + QString::fromLatin1(staffID);
}

} // namespace

class PersonalTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, and the two values are in place before a test body logs in
        // or sends anything. The request checks below expect exactly these two texts.
        ShellTest::SetUp();
        // The administrator values come from the settings file; the tests use their own.
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminUserID"),
                                         QStringLiteral("adm-test"));
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminPassword"),
                                         QStringLiteral("pw-test"));
    }

    // Fetches the page from its owner at each call. An organisation switch or a log-out can make
    // the page anew, so a pointer kept across either must be fetched again.
    TFrmPersonal *personal() const { return windows->FrmPersonal.get(); }

    // A real login of the given user type, then the page shown once.
    void LogInAs(int userFlag, int status = 4, const Json &extra = Json::object())
    {
        Json row = ReplyRow(userFlag, status);
        // Entries of extra are added to the standard reply row or replace the value already there,
        // so a test names only the fields it cares about, such as the school.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row[it.key()] = it.value();
        ServeLogin(row);
        LogIn();
        // A fatal assertion ends only the function it stands in: the failure is recorded, but the
        // calling test carries on after LogInAs.
        ASSERT_EQ(dm->OrgID, QStringLiteral("320100"));
    }

    void ShowPage() { personal()->ShowPersonalCentre(nullptr); }

    // The reply of a switch into organisation 440300 on the given server.
    Json SwitchRow(int userFlag, int status, const QString &port) const
    {
        // Numbers travel as text in this row, so user type 20 is sent as "20". Tests overwrite
        // single fields before serving it, as the same-organisation test does with orgid.
        Json row = Json::object();
        row["orgid"] = "440300";
        row["orgname"] = "深圳市体育局";
        row["systemname"] = "深圳青少年体育";
        row["serverip"] = "127.0.0.1";
        row["athleteid"] = "A77";
        row["userflag"] = std::to_string(userFlag);
        row["webpage"] = "https://sz.example.org";
        row["serverport"] = ToUtf8(port);
        row["orgfunctype"] = "6";
        row["orgtype"] = "";
        row["statusint"] = std::to_string(status);
        row["coachstaffid"] = "C9";
        row["name"] = "李四";
        row["schoolid"] = "SCH1";
        row["schoolname"] = "深圳体校";
        row["unit"] = "南山区";
        row["sport"] = "游泳";
        row["userpower"] = "3";
        row["functionpass"] = "FP-SZ";
        return row;
    }
};

TEST_F(PersonalTest, RebuildShowsTheSchoolRowByUserTypeAndSchool)
{
    struct Case
    {
        int loginFlag;
        QString schoolID;
        int status;
        QString orgUserID;
        bool linked; // label and school box
        bool linkButton;
        bool keyButton;
    };
    // The rows spell out the rule. Type 23 shows the box with a school and the link button without
    // one. Type 30 shows both buttons while school and organisation user ID are empty, and neither
    // once it has SCH1 and OU1. Type 20 shows the key button only, even with a school. Types 22, 0
    // and 21 show none of the three.
    const Case cases[] = {
        {23, "SCH1", 4, "", true, false, false}, {23, "", 4, "", false, true, false},
        {30, "", 2, "", false, true, true},      {30, "SCH1", 2, "OU1", true, false, false},
        {20, "SCH1", 2, "", false, false, true}, {22, "", 3, "", false, false, false},
        {0, "SCH1", 2, "", false, false, false}, {21, "", 2, "", false, false, false},
    };
    LogInAs(20);
    standIn->On(QStringLiteral("APP_Get_User_Photo"), StandInReply::Rows(Json::array()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loginFlag);
        // The login runs once; each case then writes its values straight into the session. Setting
        // PersonalReset is what makes the next showing rebuild the page from them.
        dm->LoginUserFlag = c.loginFlag;
        dm->SchoolID = c.schoolID;
        dm->SchoolName = c.schoolID.isEmpty() ? QString() : QStringLiteral("一体校");
        dm->StatusInt = c.status;
        dm->OrgUserID = c.orgUserID;
        dm->PersonalReset = true;
        ShowPage();
        // isHidden reports the widget's own state. isVisible would also be false whenever a parent
        // is not on screen, and would then say nothing about the rule under test.
        EXPECT_EQ(!personal()->lbLinkSchool->isHidden(), c.linked);
        EXPECT_EQ(!personal()->cmbSportsSchool->isHidden(), c.linked);
        EXPECT_EQ(!personal()->btnLinkSchool->isHidden(), c.linkButton);
        EXPECT_EQ(!personal()->btnLinkKey->isHidden(), c.keyButton);
        EXPECT_TRUE(personal()->School_Layout->isHidden());
        EXPECT_TRUE(personal()->ChangePass_Layout->isHidden());
        // The rebuild has to take the flag down again, otherwise each later showing would rebuild
        // the page too.
        EXPECT_FALSE(dm->PersonalReset);
    }
    // Types 0 and 21 keep the session's school name in the (hidden) box, even an empty one.
    EXPECT_EQ(personal()->cmbSportsSchool->count(), 1);
    // The page still stands as the last case left it, type 21 without a school: one entry, and its
    // text is empty.
    EXPECT_EQ(personal()->cmbSportsSchool->itemText(0), QString());

    // The rights line names the login's rights.
    for (const QString &rights : {QStringLiteral("系统管理员"), QString()}) {
        dm->UserPowerText = rights;
        dm->PersonalReset = true;
        ShowPage();
        // Empty rights are shown as "无" (none), so the line never ends at the colon.
        EXPECT_EQ(personal()->lbUserPower->text(),
                  QStringLiteral("用户权限：") + (rights.isEmpty() ? QStringLiteral("无") : rights));
    }
}

TEST_F(PersonalTest, PhotoLoadsOncePerSessionAndASecondShowingSendsNothing)
{
    LogInAs(23, 4, {{"schoolid", "SCH1"}, {"schoolname", "一体校"}});
    standIn->On(QStringLiteral("APP_Get_User_Photo"),
                StandInReply::Rows(Json::array({{{"photo", ToUtf8(PngBase64(QSize(12, 16), Qt::blue))}}})));
    // Typed before the first showing as a marker: the rebuild must wipe it, which the empty text
    // checked below confirms.
    personal()->edtOrgKey1->setEditText(QStringLiteral("广东"));
    // Drops the calls the login made, so the counts that follow start from zero.
    standIn->ClearRequests();
    ShowPage();
    const auto photo = RequestsOf(QStringLiteral("APP_Get_User_Photo"));
    ASSERT_EQ(photo.size(), 1u);
    // Only the local address and the user ID are sent, the two parts that urlParts cuts off
    // elsewhere.
    EXPECT_EQ(photo[0].suffixParts, (QStringList{dm->InterfaceFunc->LocalAddress, dm->UserID}));
    EXPECT_EQ(personal()->imgPhoto->pixmap().size(), QSize(12, 16));
    EXPECT_EQ(personal()->edtOrgName->text(), QStringLiteral("演示市体育局"));
    EXPECT_EQ(personal()->edtOrgKey1->currentText(), QString());
    EXPECT_EQ(personal()->edtOrgKey1->count(), 8);
    EXPECT_TRUE(personal()->SessionLoaded);

    // Shown again with nothing changed: no call, the page as it was.
    personal()->edtOrgKey1->setEditText(QStringLiteral("深圳"));
    standIn->ClearRequests();
    ShowPage();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(personal()->edtOrgKey1->currentText(), QStringLiteral("深圳"));

    // A re-login rebuilds the page but keeps the photo loaded before.
    dm->PersonalReset = true;
    ShowPage();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_FALSE(personal()->imgPhoto->pixmap().isNull());

    // The photo change opens the frame over the page, storing through the central host.
    personal()->LayoutForm->resize(1000, 760);
    personal()->LayoutForm->show();
    personal()->btnChangePhotoClick();
    const TfrrmImage *frame = personal()->frrmImage1;
    EXPECT_FALSE(personal()->plPhoto->isHidden());
    EXPECT_EQ(frame->Title1, QStringLiteral("APP_User_Save_Photo"));
    EXPECT_FALSE(frame->UseOrgServer);
    EXPECT_EQ(frame->TargetImage.data(), personal()->imgPhoto);
    // 120 by 160 has the same 3 to 4 proportion as the 12 by 16 photo served above.
    EXPECT_EQ(frame->SelectionRect().size(), QSizeF(120, 160));
}

TEST_F(PersonalTest, SwitchRequestBuilderKeepsTheKeyOrder)
{
    // The whole text is compared, not parsed values. A swapped key, an omitted empty orgid or
    // orgkey2, or Chinese characters written as escapes would each fail here.
    EXPECT_EQ(DumpJsonText(ChangeOrgRequest(QStringLiteral("138"), QStringLiteral("广东"), QString())),
              QStringLiteral(R"({"userid":"138","orgid":"","adminuserid":"adm-test","pfhghnedtrlsq":"pw-test",)"
                             R"("orgkey1":"广东","orgkey2":""})"));
}

TEST_F(PersonalTest, SwitchRefillsTheSessionAndEveryLaterCallUsesTheNewOrganisation)
{
    // The login let coaches enrol: the switch's reply does not say, so the new session keeps the login's.
    LogInAs(20, 4, Json{{"enablecoachenroll", "1"}});
    ASSERT_EQ(dm->EnableCoachEnroll, 1);
    // Makes 320100 the organisation last remembered, so that the reply's 440300 counts as a change
    // and the cached logos have to go.
    dm->CurOrgID = QStringLiteral("320100");
    // The new organisation's own server.
    ServiceStandIn orgServer(TestSignKey, TestEncryptKey);
    ASSERT_TRUE(orgServer.Start());
    orgServer.OnSql(QStringLiteral("Info_Staff"), StandInReply::Rows(Json::array({{{"functionpass", "FP-LOADED"}}})));
    standIn->On(QStringLiteral("APP_User_Change_Org"),
                StandInReply::Rows(Json::array({SwitchRow(20, 4, orgServer.PortText())})));
    // The recorders must be in the table before the click, because the session is pushed to the
    // modules during the switch itself.
    main()->ReportTable.ReportSetOrgServer = recordOrgServer;
    main()->ReportTable.ReportSetUserID = recordReportUser;
    // The content of the two logo files does not matter; only whether they still exist is checked
    // afterwards.
    WriteBytes(QDir(dm->AppDir).filePath(QStringLiteral("Velantro.png")), "old");
    WriteBytes(QDir(dm->AppDir).filePath(QStringLiteral("Velantro_Left.png")), "old");

    // The blanks around the keyword must be gone in the request, where orgkey1 is expected without
    // them.
    personal()->edtOrgKey1->setEditText(QStringLiteral(" 深圳 "));
    standIn->ClearRequests();
    personal()->btnChangeOrgClick();

    const auto sent = RequestsOf(QStringLiteral("APP_User_Change_Org"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].mode, 0);
    EXPECT_EQ(KeysOf(sent[0].decoded),
              (QStringList{"userid", "orgid", "adminuserid", "pfhghnedtrlsq", "orgkey1", "orgkey2"}));
    EXPECT_EQ(Text(sent[0].decoded["userid"]), QStringLiteral("13800000001"));
    EXPECT_EQ(Text(sent[0].decoded["adminuserid"]), QStringLiteral("adm-test"));
    EXPECT_EQ(Text(sent[0].decoded["pfhghnedtrlsq"]), QStringLiteral("pw-test"));
    EXPECT_EQ(Text(sent[0].decoded["orgkey1"]), QStringLiteral("深圳"));
    // The switch carries only the local address in its suffix; the user travels in the body as
    // userid.
    EXPECT_EQ(sent[0].suffixParts, QStringList{dm->InterfaceFunc->LocalAddress});

    EXPECT_EQ(dm->OrgID, QStringLiteral("440300"));
    EXPECT_EQ(dm->OrgName, QStringLiteral("深圳市体育局"));
    // The session title is the reply's system name with "云终端" appended: "深圳青少年体育" becomes
    // "深圳青少年体育云终端".
    EXPECT_EQ(dm->SystemTitle, QStringLiteral("深圳青少年体育云终端"));
    // For this type 20 reply the staff ID comes from athleteid, A77, and not from coachstaffid,
    // which holds C9.
    EXPECT_EQ(dm->StaffID, QStringLiteral("A77"));
    EXPECT_EQ(dm->LoginStaffID, QStringLiteral("A77"));
    // The reply row has no user ID, so the one from the login must survive the switch.
    EXPECT_EQ(dm->UserID, QStringLiteral("13800000001"));
    EXPECT_EQ(dm->ServerPort, orgServer.Port());
    EXPECT_EQ(dm->ServerPortText, orgServer.PortText());
    EXPECT_EQ(dm->UserName, QStringLiteral("李四"));
    EXPECT_EQ(dm->SchoolName, QStringLiteral("深圳体校"));
    EXPECT_EQ(dm->UserPower, 3);
    EXPECT_EQ(dm->OrgFuncType, 6);
    EXPECT_EQ(dm->IsSchoolOrg, 1);
    EXPECT_EQ(dm->UserFlag, 20);
    EXPECT_EQ(dm->EnableCoachEnroll, 1); // the login's enrolment flags, which the switch does not give
    EXPECT_TRUE(dm->PersonalReset);
    // The list flags stay set until a shown games list rebuilds itself (the switch made the page anew).
    const bool listLoaded = windows->FrmGameList->LoadCount > 0;
    EXPECT_EQ(dm->GameListReset, !listLoaded);
    EXPECT_EQ(dm->BaseListsReload, !listLoaded);
    EXPECT_FALSE(personal()->SessionLoaded);
    // The pass asked of the new server replaces the reply's.
    EXPECT_EQ(dm->FunctionPass, QStringLiteral("FP-LOADED"));
    RecordedRequest passQuery;
    // Keeps the last matching statement. If none was sent, passQuery stays empty and the checks
    // after the loop fail.
    for (const RecordedRequest &request : orgServer.Requests())
        if (request.sql.contains(QStringLiteral("Info_Staff")))
            passQuery = request;
    // The query for the pass must already go out in the new identity, so the organisation and
    // staff IDs have to be taken over before it is sent.
    EXPECT_EQ(Text(passQuery.decoded["orgid"]), QStringLiteral("440300"));
    EXPECT_EQ(Text(passQuery.decoded["mstaffid"]), QStringLiteral("A77"));
    EXPECT_TRUE(passQuery.sql.contains(QStringLiteral("'440300'")));
    // Another organisation: the cached logos go, the settings name the new one.
    EXPECT_FALSE(QFile::exists(QDir(dm->AppDir).filePath(QStringLiteral("Velantro.png"))));
    EXPECT_FALSE(QFile::exists(QDir(dm->AppDir).filePath(QStringLiteral("Velantro_Left.png"))));
    EXPECT_EQ(dm->CurOrgID, QStringLiteral("440300"));
    // The client, the modules and the main window follow.
    EXPECT_EQ(dm->InterfaceFunc->ServerPort, orgServer.PortText());
    EXPECT_EQ(dm->InterfaceFunc->FunctionPass, QStringLiteral("FP-LOADED"));
    EXPECT_EQ(pushedOrgServer, QStringLiteral("127.0.0.1:") + orgServer.PortText());
    EXPECT_EQ(pushedReportOrg, QStringLiteral("440300/A77"));
    EXPECT_TRUE(main()->lbTitle->text().startsWith(QStringLiteral("深圳市体育局")));

    // A later SQL statement and a later call go to the new server in the new identity.
    orgServer.ClearRequests();
    // Statement and interface name are mere samples; what counts is the server they reach and the
    // identity they carry.
    dm->ExecSql(QStringLiteral("update X set Y=1"));
    dm->CallInterface(QStringLiteral("APP_Any"), QString(), Json::object());
    // Fatal, because the next lines index the first two requests. They are in sending order: the
    // SQL statement, then the interface call.
    ASSERT_EQ(orgServer.RequestCount(), 2u);
    const auto later = orgServer.Requests();
    EXPECT_EQ(Text(later[0].decoded["orgid"]), QStringLiteral("440300"));
    EXPECT_EQ(Text(later[0].decoded["mstaffid"]), QStringLiteral("A77"));
    EXPECT_EQ(later[1].interfaceName, QStringLiteral("APP_Any"));
}

TEST_F(PersonalTest, UnapprovedSwitchWorksAsTypeZeroAndTheSameOrganisationKeepsItsLogos)
{
    struct Case
    {
        int replyFlag;
        int status;
        int userFlag;
        QString userName;
    };
    // Only type 20 at status 2 is lowered to 0, while LoginUserFlag keeps the 20. Types 23, 27 and
    // 29 keep their type at statuses 2, 1 and 3. Type 21 ends with an empty user name although the
    // reply says 李四.
    const Case cases[] = {
        {20, 2, 0, "李四"}, {23, 2, 23, "李四"}, {27, 1, 27, "李四"}, {29, 3, 29, "李四"}, {21, 4, 21, ""},
    };
    LogInAs(20);
    ServeFunctionPass(QStringLiteral("FP-X"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replyFlag);
        Json row = SwitchRow(c.replyFlag, c.status, standIn->PortText());
        row["orgid"] = ToUtf8(dm->OrgID); // the same organisation
        standIn->On(QStringLiteral("APP_User_Change_Org"), StandInReply::Rows(Json::array({row})));
        // With the remembered organisation equal to the one in the reply, the switch is no change
        // and the logo written next must stay.
        dm->CurOrgID = dm->OrgID;
        WriteBytes(QDir(dm->AppDir).filePath(QStringLiteral("Velantro.png")), "logo");
        personal()->edtOrgKey1->setEditText(QStringLiteral("广东"));
        personal()->btnChangeOrgClick();
        EXPECT_EQ(dm->UserFlag, c.userFlag);
        EXPECT_EQ(dm->LoginUserFlag, c.replyFlag);
        EXPECT_EQ(dm->UserName, c.userName);
        EXPECT_TRUE(QFile::exists(QDir(dm->AppDir).filePath(QStringLiteral("Velantro.png"))));
    }
}

TEST_F(PersonalTest, RefusedOrEmptySwitchLeavesTheSessionAsItWas)
{
    // The school and unit are given distinct values at login, so that the checks at the end can
    // tell an untouched session from one that was emptied or refilled.
    LogInAs(23, 4, {{"schoolid", "SCH1"}, {"schoolname", "一体校"}, {"unit", "越秀"}});
    // Taken before the attempts, as the pass and port are compared with whatever the login
    // produced.
    const QString pass = dm->FunctionPass;
    const int port = dm->ServerPort;

    // Keywords of blanks only count as empty: nothing is sent.
    personal()->edtOrgKey1->setEditText(QStringLiteral("   "));
    standIn->ClearRequests();
    personal()->btnChangeOrgClick();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先输入要关注机构的匹配关键字！"));

    // A refusal by code shows the server's own text unchanged, whereas the empty reply further
    // down gets a message worded by the client.
    standIn->On(QStringLiteral("APP_User_Change_Org"), StandInReply::Code(-12, QStringLiteral("没有找到匹配的机构")));
    personal()->edtOrgKey1->setEditText(QStringLiteral("火星"));
    personal()->btnChangeOrgClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("没有找到匹配的机构"));

    // A reply without an organisation is no switch either.
    standIn->On(QStringLiteral("APP_User_Change_Org"), StandInReply::Rows(Json::array()));
    personal()->btnChangeOrgClick();
    EXPECT_TRUE(dialogs->messages.last().startsWith(QStringLiteral("切换机构失败")));

    EXPECT_EQ(dm->OrgID, QStringLiteral("320100"));
    EXPECT_EQ(dm->UserName, QStringLiteral("张三"));
    EXPECT_EQ(dm->SchoolID, QStringLiteral("SCH1"));
    EXPECT_EQ(dm->Unit, QStringLiteral("越秀"));
    EXPECT_EQ(dm->StatusInt, 4);
    EXPECT_EQ(dm->FunctionPass, pass);
    EXPECT_EQ(dm->ServerPort, port);
    // The client holds its own organisation ID, which must not have moved either.
    EXPECT_EQ(dm->InterfaceFunc->OrgID, QStringLiteral("320100"));
}

TEST_F(PersonalTest, PasswordPanelChecksTheEntriesBeforeAnythingIsSent)
{
    LogInAs(20);
    TFrmPersonal *page = personal();
    // Enabled beforehand, so that finding the button disabled afterwards can only come from
    // opening the panel.
    page->btnChangePassGo->setEnabled(true);
    page->btnChangePassClick();
    EXPECT_FALSE(page->ChangePass_Layout->isHidden());
    EXPECT_FALSE(page->btnChangePassGo->isEnabled());
    EXPECT_EQ(page->edtPassword_New->echoMode(), QLineEdit::Password);
    // The second box alone enables the button; the comparison then refuses.
    page->edtPassword_New2->setText(QStringLiteral("abc12345"));
    EXPECT_TRUE(page->btnChangePassGo->isEnabled());

    // Each entry is stopped by a different check or a different way of failing it, and its message
    // shows which one spoke. "qwertyui" matches its repeat, so it passes the comparison and is
    // refused for having no digit.
    const struct
    {
        QString first;
        QString second;
        QString message;
    } cases[] = {
        {"", "abc12345", "两次输入的密码不一致，请重新输入！"},
        {"Abc98765 ", "Abc98765", "两次输入的密码不一致，请重新输入！"}, // compared untrimmed
        {"qwertyui", "qwertyui", "密码必须同时包含数字和字母！"},
        {"12345abcd", "12345abcd", "用户密码太过简单！"},
        {"ab12", "ab12", "纯数字密码不能少于8位！"},
    };
    standIn->ClearRequests();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        page->edtPassword_New->setText(c.first);
        page->edtPassword_New2->setText(c.second);
        page->btnChangePassGoClick();
        EXPECT_EQ(dialogs->messages.last(), c.message);
    }
    // One count after the loop covers all the entries: none of the refusals may have reached the
    // server.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_FALSE(page->ChangePass_Layout->isHidden());

    // Closing keeps the texts; opening again clears them.
    page->btnClosePassClick();
    EXPECT_TRUE(page->ChangePass_Layout->isHidden());
    EXPECT_FALSE(page->edtPassword_New->text().isEmpty());
    page->btnChangePassClick();
    EXPECT_TRUE(page->edtPassword_New->text().isEmpty());
}

TEST_F(PersonalTest, PasswordChangeThenLogOutForgetsSessionAndSavedCredential)
{
    // Saving has to be switched on before the login, which is when the credential is stored. The
    // assertion below makes sure it is there, as its absence after the log-out would otherwise
    // prove nothing.
    dm->SaveUserPass = 1;
    login()->chkSaveUserPass->setChecked(true);
    LogInAs(20);
    ASSERT_TRUE(secrets->values.contains(QStringLiteral("Saved_Password")));
    TFrmPersonal *page = personal();

    // A refusal keeps the panel and the session.
    standIn->On(QStringLiteral("APP_User_Change_Password"), StandInReply::Code(-7, QStringLiteral("原密码错误")));
    // Opening the panel clears the password boxes, so the click has to come before the texts are
    // set.
    page->btnChangePassClick();
    page->edtPassword_Old->setText(QStringLiteral(" old pw "));
    // Both boxes carry the same trailing blank, so the untrimmed comparison accepts them. The hash
    // expected below is that of the trimmed text, and the old password is trimmed in the same way.
    page->edtPassword_New->setText(QStringLiteral("Velan2468x "));
    page->edtPassword_New2->setText(QStringLiteral("Velan2468x "));
    page->btnChangePassGoClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("原密码错误"));
    EXPECT_FALSE(page->ChangePass_Layout->isHidden());
    EXPECT_EQ(dm->OrgID, QStringLiteral("320100"));

    standIn->On(QStringLiteral("APP_User_Change_Password"), StandInReply::Code(0, QStringLiteral("OK")));
    standIn->ClearRequests();
    // Pressed again without retyping: the refusal left the texts in the boxes, and the second
    // request is built from them.
    page->btnChangePassGoClick();
    const auto changes = RequestsOf(QStringLiteral("APP_User_Change_Password"));
    ASSERT_EQ(changes.size(), 1u);
    const RecordedRequest &sent = changes[0];
    EXPECT_EQ(KeysOf(sent.decoded),
              (QStringList{"userid", "oldpassword", "newpassword", "adminuserid", "pfhghnedtrlsq", "passmode"}));
    // The user ID is sent as Base64 here, unlike in the organisation switch, and the passwords as
    // MD5 hashes.
    EXPECT_EQ(Text(sent.decoded["userid"]), TDM::EncodeBase64(QStringLiteral("13800000001")));
    EXPECT_EQ(Text(sent.decoded["oldpassword"]), TInterfaceFunc::Md5Hex(QStringLiteral("old pw"), true));
    EXPECT_EQ(Text(sent.decoded["newpassword"]), TInterfaceFunc::Md5Hex(QStringLiteral("Velan2468x"), true));
    EXPECT_EQ(Text(sent.decoded["adminuserid"]), QStringLiteral("adm-test"));
    EXPECT_EQ(Text(sent.decoded["pfhghnedtrlsq"]), QStringLiteral("pw-test"));
    EXPECT_EQ(Text(sent.decoded["passmode"]), QStringLiteral("7"));
    // Searches the body as it was transmitted, not the decoded form, for the password in plain
    // text.
    EXPECT_FALSE(QString::fromStdString(sent.body).contains(QStringLiteral("Velan2468x")));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("密码修改成功，请重新登录！"));

    // Logged out: the login is back, the session and the saved credential are gone.
    page = personal();
    EXPECT_TRUE(page->ChangePass_Layout->isHidden());
    EXPECT_TRUE(main()->isHidden());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_TRUE(dm->PersonalReset);
    EXPECT_FALSE(page->SessionLoaded);
    EXPECT_TRUE(dm->OrgID.isEmpty());
    EXPECT_TRUE(dm->UserID.isEmpty());
    EXPECT_TRUE(dm->FunctionPass.isEmpty());
    EXPECT_TRUE(dm->InterfaceFunc->OrgID.isEmpty());
    EXPECT_TRUE(dm->InterfaceFunc->FunctionPass.isEmpty());
    // The credential lived in the secret store, in dm and in the login form. It has to go from
    // each, together with the choice to save it.
    EXPECT_FALSE(secrets->values.contains(QStringLiteral("Saved_Password")));
    EXPECT_TRUE(dm->SavedPassword.isEmpty());
    EXPECT_EQ(dm->SaveUserPass, 0);
    EXPECT_FALSE(login()->chkSaveUserPass->isChecked());
    EXPECT_TRUE(login()->edtpwd->text().isEmpty());
}

TEST_F(PersonalTest, SchoolSearchAndAttachTravelAsEncodedSegments)
{
    // Type 30 without a school, the combination for which the page offers the link button.
    LogInAs(30);
    standIn->On(QStringLiteral("APP_Get_User_Photo"), StandInReply::Rows(Json::array()));
    ShowPage();
    TFrmPersonal *page = personal();
    ASSERT_FALSE(page->btnLinkSchool->isHidden());
    page->btnLinkSchoolClick();
    EXPECT_FALSE(page->School_Layout->isHidden());
    // Stays disabled until a school is chosen; the single hit further down enables it.
    EXPECT_FALSE(page->btnSchoolLinkGo->isEnabled());

    // Empty keyword: a message and no request.
    standIn->ClearRequests();
    page->edtKey->setText(QStringLiteral("  "));
    page->btnGetSchoolListClick();
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(dialogs->messages.last().startsWith(QStringLiteral("请输入体校名称包含的关键字")));

    // Several hits: none chosen.
    standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                StandInReply::Rows(Json::array({{{"schoolname", "一体校"}, {"schoolid", "S-1"}},
                                                {{"schoolname", "二体校"}, {"schoolid", "S-2"}}})));
    // The outer blanks must be trimmed, while the slash inside must arrive as part of one segment.
    // Sent unencoded, it would split the keyword in two and shift the parts after it.
    page->edtKey->setText(QStringLiteral(" 广州/越秀 "));
    page->btnGetSchoolListClick();
    EXPECT_EQ(urlParts(standIn->LastRequest()), (QStringList{"320100", "S100", "广州/越秀"}));
    EXPECT_EQ(page->cmbSchoolList->count(), 2);
    // With two hits the user has to choose, so nothing is selected and no categories are requested
    // yet.
    EXPECT_EQ(page->cmbSchoolList->currentIndex(), -1);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_UserPower_List")).empty());

    // One hit: chosen by itself, its categories requested per school.
    standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                StandInReply::Rows(Json::array({{{"schoolname", "三体校"}, {"schoolid", "S-3"}}})));
    standIn->On(QStringLiteral("APP_School_Get_UserPower_List"),
                StandInReply::Rows(Json::array({{{"userpower", "体校管理员"}}, {{"userpower", "教练员"}}})));
    page->edtKey->setText(QStringLiteral("三"));
    page->btnGetSchoolListClick();
    EXPECT_EQ(page->cmbSchoolList->currentIndex(), 0);
    // The combo box shows names and this list holds the IDs; the attach request below sends the ID
    // S-3, not the name.
    EXPECT_EQ(page->SchoolIDs, QStringList{"S-3"});
    // The last request is no longer the search but the category request that the automatic choice
    // set off, carrying the organisation and the school.
    EXPECT_EQ(urlParts(standIn->LastRequest()), (QStringList{"320100", "S-3"}));
    EXPECT_EQ(page->cmbUserPower->count(), 2);
    // The categories are listed but none is preselected, so the press that follows is refused with
    // a message.
    EXPECT_EQ(page->cmbUserPower->currentIndex(), -1);
    EXPECT_TRUE(page->btnSchoolLinkGo->isEnabled());

    page->btnSchoolLinkGoClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请选择用户类别！"));

    // A refused attach keeps the panel and the session.
    standIn->On(QStringLiteral("APP_School_User_Attach"), StandInReply::Code(-5, QStringLiteral("体校密码错误")));
    // Index 1 is the second category served, 教练员, which appears as the last segment of the
    // request.
    page->cmbUserPower->setCurrentIndex(1);
    // Slash and question mark both have a meaning in a URL, so they must be encoded to arrive as
    // part of the password.
    page->edtSchoolPass->setText(QStringLiteral(" p/w? "));
    page->btnSchoolLinkGoClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("体校密码错误"));
    EXPECT_EQ(urlParts(standIn->LastRequest()), (QStringList{"320100", "S100", "S-3", "p/w?", "教练员"}));
    // The raw target is searched here, as the decoded parts above show the password in either
    // case.
    EXPECT_FALSE(QString::fromStdString(standIn->LastRequest().target).contains(QStringLiteral("p/w")));
    // This URL contains the school password, so the client must not keep it after the call.
    EXPECT_TRUE(dm->InterfaceFunc->LastUrl.isEmpty());
    EXPECT_FALSE(page->School_Layout->isHidden());
    EXPECT_TRUE(dm->SchoolID.isEmpty());

    standIn->On(QStringLiteral("APP_School_User_Attach"),
                StandInReply::Rows(Json::array({{{"userpower", "5"}, {"statusint", "4"}}})));
    page->edtSchoolPass->clear();
    page->btnSchoolLinkGoClick();
    // An empty password is an empty segment.
    EXPECT_EQ(urlParts(standIn->LastRequest()), (QStringList{"320100", "S100", "S-3", "", "教练员"}));
    EXPECT_EQ(dm->UserPower, 5);
    EXPECT_EQ(dm->StatusInt, 4);
    // The reply gives only the rights and the status. The school's ID, and its name shown below,
    // come from the entry chosen in the list.
    EXPECT_EQ(dm->SchoolID, QStringLiteral("S-3"));
    EXPECT_TRUE(dm->GameListReset && dm->BaseListsReload);
    EXPECT_FALSE(dm->PersonalReset); // the page was rebuilt
    EXPECT_TRUE(page->School_Layout->isHidden());
    // With a school linked, type 30 changes from the button to the label and box, as in the table
    // of the first test.
    EXPECT_TRUE(page->btnLinkSchool->isHidden());
    EXPECT_FALSE(page->lbLinkSchool->isHidden());
    EXPECT_EQ(page->cmbSportsSchool->currentText(), QStringLiteral("三体校"));
    EXPECT_TRUE(page->edtSchoolPass->text().isEmpty());
}

TEST_F(PersonalTest, CoachCategoriesDoNotDependOnTheSchoolAndBadNumbersChangeNothing)
{
    LogInAs(23);
    TFrmPersonal *page = personal();
    page->btnLinkSchoolClick();
    standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                StandInReply::Rows(Json::array({{{"schoolname", "一体校"}, {"schoolid", "S-1"}},
                                                {{"schoolname", "二体校"}, {"schoolid", "S-2"}}})));
    standIn->On(QStringLiteral("APP_Get_UserPower_List"), StandInReply::Rows(Json::array({{{"userpower", "主教练"}}})));
    page->edtKey->setText(QStringLiteral("体校"));
    // An ordinary key must not start the search; only Return does.
    QTest::keyClick(page->edtKey, Qt::Key_A);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_SchoolList")).empty());
    QTest::keyClick(page->edtKey, Qt::Key_Return);
    ASSERT_EQ(page->cmbSchoolList->count(), 2);
    // The index goes from -1 to 1 and then to 0, so each pass is a real change, without which a
    // combo box sends no signal.
    for (int i : {1, 0}) {
        page->cmbSchoolList->setCurrentIndex(i);
        // For this coach type the parts are the user type and the organisation. No school ID
        // appears, so both schools give the same request.
        EXPECT_EQ(urlParts(standIn->LastRequest()), (QStringList{"23", "320100"}));
        EXPECT_EQ(standIn->LastRequest().interfaceName, QStringLiteral("APP_Get_UserPower_List"));
    }
    page->cmbUserPower->setCurrentIndex(0);
    // "x5" is not a number although the status beside it is. The reply must be refused as a whole,
    // with the rights and the school left as they were.
    standIn->On(QStringLiteral("APP_School_User_Attach"),
                StandInReply::Rows(Json::array({{{"userpower", "x5"}, {"statusint", "4"}}})));
    // Read before the attempt, since the value to compare with is whatever the login set.
    const int power = dm->UserPower;
    page->btnSchoolLinkGoClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无效的接口返回值！"));
    EXPECT_EQ(dm->UserPower, power);
    EXPECT_TRUE(dm->SchoolID.isEmpty());
    EXPECT_FALSE(page->School_Layout->isHidden());
}
