// Registration and password-recovery rules, and their requests as the service receives them.
#include "../cloud/DataModuleFixture.h"
#include "Interface_Function.h"
#include "RegisterChecks.h"

namespace {

// Admin credentials of the tests' own. SetUp stores them in the settings, and the request tests
// look for the same two texts in the adminuserid and pfhghnedtrlsq fields, which carry them
// unencoded.
const QString AdminID = QStringLiteral("admin-id-for-tests");
const QString AdminPass = QStringLiteral("admin-pass-for-tests");

class RegisterTest : public DataModuleTest
{
protected:
    // The settings are written here so that they are in place before a test calls MakeDM or builds
    // a request, since the requests carry both values.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminUserID"), AdminID);
        AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminPassword"), AdminPass);
    }

    // A complete general registration that passes every check.
    static RegistrationInput validInput()
    {
        // RegUserType, RegPower and RegMode keep their defaults, which is why the general
        // registration is expected to send stafftype, power and mode as "0".
        RegistrationInput in;
        // The blanks around the number are deliberate: the check must accept them, and the request
        // must carry the eleven digits alone.
        in.UserID = QStringLiteral(" 13800000001 ");
        in.VerifyCode = QStringLiteral("4711");
        in.UserName = QStringLiteral("张三");
        in.IDCard = QStringLiteral("110101200001011234");
        in.PassWord = QStringLiteral("abc12390");
        // The trailing blank must not count as a difference from PassWord, so the comparison has
        // to work on trimmed text.
        in.PassWord2 = QStringLiteral("abc12390 ");
        // With no CmdOrgID set, this keyword is what gets the input past the organisation check.
        in.OrgKey1 = QStringLiteral("广东");
        return in;
    }

    Json sendRegistration(const RegistrationInput &in)
    {
        // The reply has to be registered before the call, which would otherwise have no prepared
        // answer to succeed with.
        standIn->On(QStringLiteral("APP_User_Registration"), StandInReply::Code(0, QStringLiteral("OK")));
        EXPECT_TRUE(dm->CallCentralAnon(QStringLiteral("APP_User_Registration"), QString(), RegistrationRequest(in)));
        // The checks here are EXPECT and an empty test rather than ASSERT, because ASSERT cannot
        // be used in a function that returns a value.
        const auto requests = RequestsOf(QStringLiteral("APP_User_Registration"));
        return requests.empty() ? Json() : requests.back().decoded;
    }
};

} // namespace

// The caption alone decides the whole result, so this test needs neither settings nor a data
// module.
TEST(RegUserTypes, TwelveCaptionsAndTheFallback)
{
    struct Row
    {
        const char16_t *caption;
        int type;
        int power;
        const char16_t *unit;
        const char16_t *sport;
    };
    // Type numbers are not unique per caption. Two captions give the same result with type 24, and
    // the two referee captions share type 27 but differ in power, 0 against 6, so a caption cannot
    // be found back from its type.
    const Row rows[] = {
        {u"运动员用户", 21, 0, u"", u"用户项目"},
        {u"机构管理用户", 22, 6, u"", u""},
        {u"申报单位用户", 20, 2, u"注册单位", u""},
        {u"传统校用户", 24, 2, u"单位名称", u""},
        {u"体校（基地）用户", 30, 2, u"体校名称", u""},
        {u"参赛单位用户", 24, 2, u"单位名称", u""},
        {u"教练用户", 23, 0, u"注册单位或体校", u"用户项目"},
        {u"注册裁判用户", 27, 0, u"注册单位", u"用户项目"},
        {u"赛事裁判用户", 27, 6, u"", u"用户项目"},
        {u"家长用户", 29, 0, u"", u""},
        {u"县区二级申报用户", 34, 2, u"所属单位", u"县区/二级单位"},
        {u"协会裁判管理用户", 39, 7, u"", u"用户项目"},
    };
    for (const Row &row : rows) {
        const QString caption = QString::fromUtf16(row.caption);
        SCOPED_TRACE(caption.toStdString());
        const RegUserKind kind = ClassifyRegUserType(caption);
        EXPECT_EQ(kind.UserType, row.type);
        EXPECT_EQ(kind.Power, row.power);
        EXPECT_EQ(kind.UnitCaption, QString::fromUtf16(row.unit));
        EXPECT_EQ(kind.SportCaption, QString::fromUtf16(row.sport));
        EXPECT_TRUE(kind.IdCardEnabled);
    }
    // An unlisted caption is not an error: it yields type 0 and power 0, no captions, and the ID
    // card field switched off, unlike all twelve listed ones.
    const RegUserKind none = ClassifyRegUserType(QStringLiteral("其他"));
    EXPECT_EQ(none.UserType, 0);
    EXPECT_EQ(none.Power, 0);
    EXPECT_TRUE(none.UnitCaption.isEmpty());
    EXPECT_TRUE(none.SportCaption.isEmpty());
    EXPECT_FALSE(none.IdCardEnabled);
}

// Each case spoils a valid input and names the message and field expected. Cases with two faults
// pin the order of the checks: the earlier check must be the one reported.
TEST_F(RegisterTest, ChecksRunInOrderAndFocusTheFailingField)
{
    using F = RegField;
    struct Case
    {
        const char *name;
        std::function<void(RegistrationInput &)> change;
        const char16_t *message;
        RegField focus;
    };
    const Case cases[] = {
        {"no mobile",
         [](auto &in) {
             // Three blanks count as no number. The code is missing as well, so a result about the
             // code would mean the checks had changed places.
             in.UserID = QStringLiteral("   ");
             in.VerifyCode.clear();
         },
         u"请输入用户手机号码！", F::UserID},
        {"no code",
         [](auto &in) {
             in.VerifyCode.clear();
             in.UserName.clear();
         },
         u"请输入手机验证码！", F::VerifyCode},
        {"no name", [](auto &in) { in.UserName.clear(); }, u"请输入用户姓名！", F::UserName},
        {"no password", [](auto &in) { in.PassWord.clear(); }, u"请输入用户登录密码！", F::PassWord},
        {"no repeat", [](auto &in) { in.PassWord2.clear(); }, u"请重复输入用户登录密码！", F::PassWord2},
        {"differ", [](auto &in) { in.PassWord2 = QStringLiteral("abc12391"); },
         u"两次输入的用户密码不一致，请重新输入！", F::PassWord},
        {"no org key", [](auto &in) { in.OrgKey1.clear(); }, u"请输入赛事机构关键字！", F::OrgKey1},
        {"no id card",
         [](auto &in) {
             in.RegUserType = 29;
             in.IDCard.clear();
         },
         u"请输入身份证号！", F::IDCard},
        {"coach sport", [](auto &in) { in.RegUserType = 23; }, u"请输入执教项目！", F::UserSport},
        {"judge sport", [](auto &in) { in.RegUserType = 27; }, u"请输入执裁项目！", F::UserSport},
        {"unit 20", [](auto &in) { in.RegUserType = 20; }, u"请输入单位名称！", F::UserUnit},
        {"unit 24", [](auto &in) { in.RegUserType = 24; }, u"请输入单位名称！", F::UserUnit},
        {"county unit first", [](auto &in) { in.RegUserType = 34; }, u"请输入所属单位名称！", F::UserUnit},
        {"county sport",
         [](auto &in) {
             // Type 34 needs both a unit and a sport, the unit first. The case above leaves both
             // unset and gets the unit message; filling the unit here lets the sport check be
             // reached.
             in.RegUserType = 34;
             in.UserUnit = QStringLiteral("某市");
         },
         u"请输入二级单位名称！", F::UserSport},
        {"weak password",
         [](auto &in) {
             // Both fields get the same text, as changing PassWord alone would be refused as a
             // mismatch instead of as too simple.
             in.PassWord = QStringLiteral("12345abc");
             in.PassWord2 = in.PassWord;
         },
         u"用户密码太过简单！", F::PassWord},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh input for each case, so that one case's change cannot leak into the next.
        RegistrationInput in = validInput();
        c.change(in);
        const RegRefusal refusal = CheckRegistration(in);
        EXPECT_EQ(refusal.Message, QString::fromUtf16(c.message));
        EXPECT_EQ(refusal.Focus, c.focus);
    }

    // The unspoiled input passes, which proves that each refusal above came from its case's
    // change.
    EXPECT_FALSE(CheckRegistration(validInput()).IsRefused());
    // A school registration shows the name row but does not require it.
    RegistrationInput school = validInput();
    // Unlike types 20, 24 and 34, type 30 passes here without a unit being filled in.
    school.RegUserType = 30;
    EXPECT_FALSE(CheckRegistration(school).IsRefused());
    // Started with an organisation id, no keyword is needed.
    RegistrationInput withOrg = validInput();
    withOrg.OrgKey1.clear();
    withOrg.CmdOrgID = QStringLiteral("3201");
    EXPECT_FALSE(CheckRegistration(withOrg).IsRefused());
}

TEST_F(RegisterTest, GeneralRegistrationAsTheServiceReceivesIt)
{
    MakeDM();
    const Json sent = sendRegistration(validInput());
    // The lists are compared in order, so a field added, dropped, renamed or moved fails here.
    EXPECT_EQ(KeysOf(sent),
              QStringList({"userid", "username", "verifycode", "password", "adminuserid", "pfhghnedtrlsq", "orgid",
                           "orgkey1", "orgkey2", "passmode", "stafftype", "unit", "idcard", "power", "sport", "mode"}));
    // Base64 of the trimmed "13800000001". Had the blanks been kept, the text would differ from
    // its first characters on.
    EXPECT_EQ(Text(sent["userid"]), QStringLiteral("MTM4MDAwMDAwMDE="));
    EXPECT_EQ(Text(sent["username"]), QStringLiteral("张三"));
    EXPECT_EQ(Text(sent["verifycode"]), QStringLiteral("NDcxMQ=="));
    EXPECT_EQ(Text(sent["password"]), TInterfaceFunc::Md5Hex(QStringLiteral("abc12390"), true));
    EXPECT_EQ(Text(sent["adminuserid"]), AdminID);
    EXPECT_EQ(Text(sent["pfhghnedtrlsq"]), AdminPass);
    EXPECT_EQ(Text(sent["orgid"]), QString());
    EXPECT_EQ(Text(sent["orgkey1"]), QStringLiteral("广东"));
    EXPECT_EQ(Text(sent["orgkey2"]), QString());
    EXPECT_EQ(Text(sent["passmode"]), QStringLiteral("7"));
    EXPECT_EQ(Text(sent["stafftype"]), QStringLiteral("0"));
    EXPECT_EQ(Text(sent["power"]), QStringLiteral("0"));
    EXPECT_EQ(Text(sent["mode"]), QStringLiteral("0"));
    // Numbers such as power and mode must travel as JSON strings too.
    for (auto it = sent.begin(); it != sent.end(); ++it)
        EXPECT_TRUE(it.value().is_string()) << it.key();
    // The plain password never leaves the program.
    EXPECT_EQ(DumpJsonText(sent).indexOf(QStringLiteral("abc12390")), -1);
}

TEST_F(RegisterTest, UnitRegistrationWithCommandLineOrganisation)
{
    MakeDM();
    RegistrationInput in = validInput();
    in.CmdOrgID = QStringLiteral("3201");
    // Given a CmdOrgID, the keyword is dropped: the keys expected below have orgid but neither
    // orgkey1 nor orgkey2.
    in.OrgKey1 = QStringLiteral("ignored");
    in.RegUserType = 24;
    in.RegPower = 2;
    in.RegMode = 1;
    in.UserUnit = QStringLiteral("某某体育学校");
    // For this unit type the text goes out trimmed as shortname, and the request has no sport
    // field.
    in.UserSport = QStringLiteral(" 某体校 ");
    const Json sent = sendRegistration(in);
    EXPECT_EQ(KeysOf(sent),
              QStringList({"userid", "username", "verifycode", "password", "adminuserid", "pfhghnedtrlsq", "orgid",
                           "passmode", "stafftype", "unit", "idcard", "power", "shortname", "mode"}));
    EXPECT_EQ(Text(sent["orgid"]), QStringLiteral("3201"));
    EXPECT_EQ(Text(sent["stafftype"]), QStringLiteral("24"));
    EXPECT_EQ(Text(sent["power"]), QStringLiteral("2"));
    EXPECT_EQ(Text(sent["unit"]), QStringLiteral("某某体育学校"));
    EXPECT_EQ(Text(sent["shortname"]), QStringLiteral("某体校"));
    EXPECT_EQ(Text(sent["mode"]), QStringLiteral("1"));
}

TEST_F(RegisterTest, PasswordChangeComparesAndHashesTheSameTrimmedText)
{
    struct Case
    {
        const char *name;
        QString first;
        QString second;
        const char16_t *message;
    };
    // Trimming comes before both the empty test and the comparison. Two blanks against one are
    // therefore reported as a missing password, not as different ones, and "abc12390" with a blank
    // before or after it matches.
    const Case cases[] = {
        {"different", QStringLiteral("abc12390"), QStringLiteral("abc12391"), u"两次输入的密码不一致，请重新输入！"},
        {"spaces around", QStringLiteral(" abc12390"), QStringLiteral("abc12390 "), u""},
        {"empty", QString(), QString(), u"请输入新密码！"},
        {"blanks only", QStringLiteral("  "), QStringLiteral(" "), u"请输入新密码！"},
        {"weak", QStringLiteral("aaaaa123"), QStringLiteral("aaaaa123"), u"用户密码过于简单！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RegRefusal refusal = CheckPasswordChange(c.first, c.second);
        EXPECT_EQ(refusal.Message, QString::fromUtf16(c.message));
        // Every refusal points at the new password field, even when the repeated text is the one
        // that differs.
        EXPECT_EQ(refusal.Focus, refusal.IsRefused() ? RegField::NewPass : RegField::None);
    }

    // The checks above are plain calls; only the request below needs the data module.
    MakeDM();
    standIn->On(QStringLiteral("APP_User_Change_Password"), StandInReply::Code(0));
    ASSERT_TRUE(dm->CallCentralAnon(
        QStringLiteral("APP_User_Change_Password"), QString(),
        ChangePasswordRequest(QStringLiteral("13800000001 "), QStringLiteral(" 852963"), QStringLiteral("abc12390 "))));
    // Taking the last request relies on the ASSERT above, which stops the test if the call failed.
    const Json sent = RequestsOf(QStringLiteral("APP_User_Change_Password")).back().decoded;
    EXPECT_EQ(KeysOf(sent),
              QStringList({"userid", "oldpassword", "newpassword", "adminuserid", "pfhghnedtrlsq", "passmode"}));
    EXPECT_EQ(Text(sent["userid"]), QStringLiteral("MTM4MDAwMDAwMDE="));
    // The old password was passed with a leading blank, so this hash matches only if it is trimmed
    // before hashing, as the new one is.
    EXPECT_EQ(Text(sent["oldpassword"]), TInterfaceFunc::Md5Hex(QStringLiteral("852963"), true));
    EXPECT_EQ(Text(sent["newpassword"]), TInterfaceFunc::Md5Hex(QStringLiteral("abc12390"), true));
    EXPECT_EQ(Text(sent["adminuserid"]), AdminID);
    EXPECT_EQ(Text(sent["pfhghnedtrlsq"]), AdminPass);
    EXPECT_EQ(Text(sent["passmode"]), QStringLiteral("7"));

    // Only built, not sent. The exact text pins the order of the keys and passmode "6", where the
    // registration and password change requests use "7".
    const Json init = InitPasswordRequest(QString());
    EXPECT_EQ(DumpJsonText(init), QStringLiteral(R"({"userid":"","smsmode":"1","passmode":"6"})"));
}
