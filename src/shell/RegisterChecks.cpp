/*
 * Turns the login window's typed entries into either a refusal or a JSON request body, without
 * touching a widget. The type numbers that ClassifyRegUserType gives for a caption are the ones
 * CheckRegistration tests to decide which fields are required, and RegistrationRequest sends them
 * on as stafftype. The request builders do not run the checks themselves, so a caller has to check
 * first and build only when nothing was refused. No state is kept between calls.
 */
#include "RegisterChecks.h"

#include "AdminValues.h"
#include "DataModule.h"
#include "Interface_Function.h"
#include "TextUtil.h"

namespace {

bool containsAny(const QString &caption, std::initializer_list<const char16_t *> words)
{
    for (const char16_t *word : words) {
        if (caption.contains(QString::fromUtf16(word)))
            return true;
    }
    return false;
}

RegRefusal refuse(const char16_t *message, RegField focus)
{
    return {QString::fromUtf16(message), focus};
}

} // namespace

RegUserKind ClassifyRegUserType(const QString &caption)
{
    // A null unit or sport text becomes an empty string, which hides that row. Kinds built here
    // leave the ID card enabled; only the fallback at the end disables it.
    const auto kind = [](int type, int power, const char16_t *unit, const char16_t *sport) {
        return RegUserKind{type, power, unit ? QString::fromUtf16(unit) : QString(),
                           sport ? QString::fromUtf16(sport) : QString(), true};
    };
    // The first matching word wins, so the order of the tests is part of the rule: "体校教练" holds
    // both 体校 and 教练 and becomes type 30, not 23.
    if (caption.contains(u"机构"))
        return kind(22, 6, nullptr, nullptr);
    if (containsAny(caption, {u"县区", u"二级"}))
        return kind(34, 2, u"所属单位", u"县区/二级单位");
    if (caption.contains(u"申报单位"))
        return kind(20, 2, u"注册单位", nullptr);
    if (containsAny(caption, {u"参赛单位", u"传统校"}))
        return kind(24, 2, u"单位名称", nullptr);
    if (containsAny(caption, {u"体校", u"基地"}))
        return kind(30, 2, u"体校名称", nullptr);
    if (caption.contains(u"教练"))
        return kind(23, 0, u"注册单位或体校", u"用户项目");
    // The three referee tests run from narrow to broad; the bare 裁判 test must stay last or it
    // would take the other two. "注册裁判" gives type 27 with power 0, "裁判管理" gives 39 with power 7,
    // and plain "裁判" gives 27 with power 6.
    if (caption.contains(u"裁判") && caption.contains(u"注册"))
        return kind(27, 0, u"注册单位", u"用户项目");
    if (caption.contains(u"裁判管理"))
        return kind(39, 7, nullptr, u"用户项目");
    if (caption.contains(u"裁判"))
        return kind(27, 6, nullptr, u"用户项目");
    if (caption.contains(u"运动员"))
        return kind(21, 0, nullptr, u"用户项目");
    if (caption.contains(u"家长"))
        return kind(29, 0, nullptr, nullptr);
    // An unknown caption yields type 0, for which CheckRegistration asks for no ID card.
    return RegUserKind{0, 0, QString(), QString(), false};
}

RegRefusal CheckRegistration(const RegistrationInput &input)
{
    const QString userID = TrimText(input.UserID);
    const QString password = TrimText(input.PassWord);
    const QString password2 = TrimText(input.PassWord2);
    const bool noUnit = TrimText(input.UserUnit).isEmpty();
    const bool noSport = TrimText(input.UserSport).isEmpty();
    const int type = input.RegUserType;

    if (userID.isEmpty())
        return refuse(u"请输入用户手机号码！", RegField::UserID);
    if (TrimText(input.VerifyCode).isEmpty())
        return refuse(u"请输入手机验证码！", RegField::VerifyCode);
    if (TrimText(input.UserName).isEmpty())
        return refuse(u"请输入用户姓名！", RegField::UserName);
    if (password.isEmpty())
        return refuse(u"请输入用户登录密码！", RegField::PassWord);
    if (password2.isEmpty())
        return refuse(u"请重复输入用户登录密码！", RegField::PassWord2);
    // Compared after trimming because PasswordHash trims too: "abc" and "abc " count as equal and
    // give the same hash.
    if (password != password2)
        return refuse(u"两次输入的用户密码不一致，请重新输入！", RegField::PassWord);
    // An organisation id from the program start makes the keyword unnecessary; RegistrationRequest
    // then leaves the keywords out.
    if (TrimText(input.OrgKey1).isEmpty() && input.CmdOrgID.isEmpty())
        return refuse(u"请输入赛事机构关键字！", RegField::OrgKey1);
    if (type != 0 && TrimText(input.IDCard).isEmpty())
        return refuse(u"请输入身份证号！", RegField::IDCard);
    if (type == 23 && noSport)
        return refuse(u"请输入执教项目！", RegField::UserSport);
    if (type == 27 && noSport)
        return refuse(u"请输入执裁项目！", RegField::UserSport);
    if ((type == 20 || type == 24) && noUnit)
        return refuse(u"请输入单位名称！", RegField::UserUnit);
    if (type == 34 && noUnit)
        return refuse(u"请输入所属单位名称！", RegField::UserUnit);
    // Type 34 uses the sport row for the name of the second-level unit, hence the different
    // message on the same field.
    if (type == 34 && noSport)
        return refuse(u"请输入二级单位名称！", RegField::UserSport);
    QString message;
    // The strength check comes last, so its message appears only once the other entries are
    // complete. IsRefused looks at the message alone, so a nonzero result needs a text to count as
    // a refusal.
    if (TDM::CheckPasswordStrength(password, message) != 0)
        return {message, RegField::PassWord};
    return {};
}

QString PasswordHash(const QString &password)
{
    return TInterfaceFunc::Md5Hex(TrimText(password), true);
}

Json RegistrationRequest(const RegistrationInput &input)
{
    Json request = Json::object();
    request["userid"] = JsonStr(TDM::EncodeBase64(TrimText(input.UserID)));
    request["username"] = JsonStr(TrimText(input.UserName));
    request["verifycode"] = JsonStr(TDM::EncodeBase64(TrimText(input.VerifyCode)));
    request["password"] = JsonStr(PasswordHash(input.PassWord));
    request["adminuserid"] = JsonStr(AdminValues::UserID());
    request["pfhghnedtrlsq"] = JsonStr(AdminValues::Password());
    request["orgid"] = JsonStr(input.CmdOrgID);
    if (input.CmdOrgID.isEmpty()) {
        request["orgkey1"] = JsonStr(TrimText(input.OrgKey1));
        request["orgkey2"] = "";
    }
    request["passmode"] = "7";
    // Type and power travel as decimal strings, not as JSON numbers.
    request["stafftype"] = JsonStr(QString::number(input.RegUserType));
    request["unit"] = JsonStr(TrimText(input.UserUnit));
    request["idcard"] = JsonStr(TrimText(input.IDCard));
    request["power"] = JsonStr(QString::number(input.RegPower));
    // The same entry goes out under one of two keys, never both: "shortname" in mode 1, "sport" in
    // any other mode.
    request[input.RegMode == 1 ? "shortname" : "sport"] = JsonStr(TrimText(input.UserSport));
    request["mode"] = input.RegMode == 1 ? "1" : "0";
    return request;
}

RegRefusal CheckPasswordChange(const QString &newPass, const QString &newPass2)
{
    // Compared as they will be hashed: trimmed.
    const QString password = TrimText(newPass);
    // Equality is tested before emptiness: one empty and one filled entry are reported as
    // different, and only two empty ones reach the next message.
    if (password != TrimText(newPass2))
        return refuse(u"两次输入的密码不一致，请重新输入！", RegField::NewPass);
    if (password.isEmpty())
        return refuse(u"请输入新密码！", RegField::NewPass);
    QString message;
    if (TDM::CheckPasswordStrength(password, message) != 0)
        return {message, RegField::NewPass};
    return {};
}

Json InitPasswordRequest(const QString &userID)
{
    Json request = Json::object();
    request["userid"] = JsonStr(TDM::EncodeBase64(TrimText(userID)));
    request["smsmode"] = "1";
    request["passmode"] = "6";
    return request;
}

Json ChangePasswordRequest(const QString &userID, const QString &verificationPass, const QString &newPass)
{
    Json request = Json::object();
    request["userid"] = JsonStr(TDM::EncodeBase64(TrimText(userID)));
    // The verification password takes the place of the old one and must be hashed the same way as
    // the new one, trimming included.
    request["oldpassword"] = JsonStr(PasswordHash(verificationPass));
    request["newpassword"] = JsonStr(PasswordHash(newPass));
    request["adminuserid"] = JsonStr(AdminValues::UserID());
    request["pfhghnedtrlsq"] = JsonStr(AdminValues::Password());
    request["passmode"] = "7";
    return request;
}
