// The login itself: the request, the reading of the reply into the session, the hand-over to
// the main window, the organisation's logos and the saved login.
#include "AppWindows.h"
#include "DataModule.h"
#include "LostWrites.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "ULogin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A session needs its organisation and that organisation's server: a row without them would
// leave a half-filled session pointing nowhere.
bool IsWholeSessionRow(JsonRef row)
{
    const auto text = [&row](const char *key) { return TrimText(TDM::ReadObjectText(row, QString::fromLatin1(key))); };
    return !text("orgid").isEmpty() && !text("serverip").isEmpty() && ParseInt(text("serverport"), 0) > 0;
}

} // namespace

Json TLoginForm::BuildLoginRequest(const QString &userIDBase64, const QString &password) const
{
    const TDM *dm = DM();
    Json request = Json::object();
    request["userid"] = JsonStr(userIDBase64);
    request["passmode"] = JsonStr(QStringLiteral("7"));
    request["password"] = JsonStr(password);
    request["ostitle"] = JsonStr(dm->Platform + QStringLiteral("-V-") + dm->AppVersion);
    const QString orgKey = TrimText(edtOrgKey->currentText());
    if (!orgKey.isEmpty())
        request["orgkey"] = JsonStr(orgKey);
    else if (!dm->CmdOrgID.isEmpty())
        request["orgid"] = JsonStr(dm->CmdOrgID);
    const QString role = CheckedRoleCode();
    if (!role.isEmpty())
        request["stafftype"] = JsonStr(role);
    return request;
}

void TLoginForm::btnLoginClick()
{
    TDM *dm = DM();
    const QString user = TrimText(edtuser->currentText());
    const QString typedPassword = TrimText(edtpwd->text());
    if (user.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请输入登录用户名！"));
        return;
    }
    if (typedPassword.isEmpty()) {
        dm->ShowMessage(QStringLiteral("请输入登录密码！"));
        return;
    }
    const QString lastStaffID = dm->StaffID, lastOrgID = dm->OrgID;
    dm->OrgFuncType = 0;
    dm->EnableCoachEnroll = 0;
    dm->EnableJudgeEnroll = 0;
    // After the idle limit the box holds the saved hash, which is sent as it stands.
    const bool savedCredential = dm->SessionExpired && dm->SaveUserPass != 0 && !UserTyped;
    QString password = typedPassword;
    if (!savedCredential) {
        password = TInterfaceFunc::Md5Hex(typedPassword, true);
        dm->UserID = user;
    }
    const QString userIDBase64 = TDM::EncodeBase64(user);
    dm->SessionExpired = false;

    btnLogin->setEnabled(false);
    SetWaitingForService(true);
    // A login reads a session: sent again, it changes nothing the user would regret, so it is no write.
    const JsonPtr reply = dm->CallInterfaceLogin(QStringLiteral("Interface_User_Login"), QString(),
                                                 BuildLoginRequest(userIDBase64, password));
    SetWaitingForService(false);
    btnLogin->setEnabled(true);
    if (!reply) {
        if (savedCredential) {
            // The saved hash did not log in: the user types the password again.
            edtpwd->clear();
            edtpwd->setFocus();
        }
        loginFailed(dm->GetLastCode(), dm->GetLastMessage());
        return;
    }
    const JsonPtr row = dm->GetFirstRow(reply);
    if (!row || !row->is_object() || !IsWholeSessionRow(row)) {
        dm->ShowMessage(QStringLiteral("登录失败：服务没有返回用户信息，请稍后再试！"));
        return;
    }
    dm->LoginGiven = *row;
    int gameListInterface = 0;
    StartSession(row, gameListInterface);
    // Another user after an expired session: the pages of the one before end with that login. The
    // same user goes on where the session lapsed.
    if (!lastStaffID.isEmpty() && (dm->StaffID != lastStaffID || dm->OrgID != lastOrgID)) {
        if (TFrmMainForm *main = AppWindows().FrmMainForm)
            main->ForgetUser();
        RenewWorkPages();
    }
    HandOverSession((dm->EnableCoachEnroll == 0 && dm->EnableJudgeEnroll == 0) || gameListInterface != 0);
    RefreshOrgLogos();
    dm->SavedUserID = userIDBase64;
    dm->SavedPassword = password;
    dm->SaveLoginSettings();
}

void TLoginForm::loginFailed(int code, const QString &message)
{
    TDM *dm = DM();
    if (code == -134) {
        if (plChangePass) {
            PlaceInsideCard(plChangePass);
            plChangePass->show();
            plChangePass->raise();
        }
        if (edtOldPass)
            edtOldPass->setFocus();
    } else if (code == -95) {
        // The message points at the package link: it has to be there.
        if (lbUpgradeCab)
            lbUpgradeCab->show();
        dm->ShowMessage(message + QStringLiteral("\r\r通常可点击“新版本在线升级”进行升级。") +
                        QStringLiteral("\r\r如果在线升级失败，可点击“下载升级安装包”。"));
    } else {
        dm->ShowMessage(message);
    }
}

void TLoginForm::StartSession(JsonRef row, int &gameListInterface)
{
    DM()->StartSession();
    ApplyLoginReply(row, gameListInterface);
}

void TLoginForm::ApplyLoginReply(JsonRef row, int &gameListInterface)
{
    TDM *dm = DM();
    const auto text = [&row](const char *key) { return TDM::ReadObjectText(row, QString::fromLatin1(key)); };
    // Numbers the service sends as text; anything that is no whole number reads as 0.
    const auto number = [&text](const char *key) { return ParseInt(text(key), 0); };
    const auto setIfGiven = [&text](const char *key, int &field) {
        const QString value = text(key);
        if (!value.isEmpty())
            field = ParseInt(value, 0);
    };

    dm->OrgID = text("orgid");
    dm->OrgName = text("orgname");
    dm->SetMainServer(text("serverip"), number("serverport"));
    dm->UserID = text("userid");
    dm->StaffID = text("staffid");
    dm->LoginStaffID = dm->StaffID;
    dm->SystemTitle = text("systemname") + QStringLiteral("云终端");
    dm->WebPage = text("webpage");
    setIfGiven("orgfunctype", dm->OrgFuncType);
    setIfGiven("orgtype", dm->OrgType);
    setIfGiven("idcardflag", dm->IdCardFlag);
    setIfGiven("enablecoachenroll", dm->EnableCoachEnroll);
    setIfGiven("enablejudgeenroll", dm->EnableJudgeEnroll);
    gameListInterface = number("gamelistinterface");
    dm->UserFlag = number("userflag");
    if (const QString serverTime = text("servertime"); !serverTime.isEmpty())
        dm->ServerYear = serverTime.left(4);
    if (const QString title = text("nonlocal_title"); !title.isEmpty())
        dm->NonLocalTitle = title;

    dm->IsSchoolOrg = (dm->OrgFuncType == 6 || dm->OrgFuncType == 0) ? 1 : 0;
    dm->GameListReset = true;
    dm->PersonalReset = true;
    dm->BaseListsReload = true;
    dm->LoginUserFlag = dm->UserFlag;

    dm->StatusInt = number("statusint");
    dm->CoachStaffID = text("coachstaffid");
    dm->JudgeStaffID = text("judgestaffid");
    if (dm->UserFlag == 0 || dm->UserFlag == 21)
        return;
    dm->UserName = text("name");
    dm->SchoolID = text("schoolid");
    dm->OrgUserID = text("orguserid");
    dm->IsSchoolCoach = text("isschoolcoach") == u"1";
    dm->IsDeclareTime = text("isdeclaretime") == u"1";
    dm->UserPower = number("userpower");
    dm->UserPowerText = text("userpowertext");
    dm->Unit = text("unit");
    dm->UnitDeclare = text("unitdeclare");
    dm->Sport = text("sport");
    dm->SchoolName = text("schoolname");
    dm->FunctionPass = text("functionpass");
    dm->SportsFlag = text("sportsflag") == u"1";
    dm->Remark = text("remark");
    if (dm->IsSchoolCoach) {
        dm->SchoolAdminMode = number("schooladminmode");
        dm->SchoolType = number("schooltype");
        dm->CoachGroup = text("coachgroup");
        dm->CoachSportGroup = text("coachsportgroup");
    }
    // A registration not yet approved works as user type 0; coaches, judges and parents keep theirs.
    const int u = dm->UserFlag;
    if (dm->StatusInt < 4 && u != 23 && u != 27 && u != 29) {
        dm->LoginUserFlag = u;
        dm->UserFlag = 0;
    }
}

void TLoginForm::HandOverSession(bool openToDoList)
{
    TDM *dm = DM();
    dm->InterfaceFunc->SetServer(dm->ServerHost, dm->ServerPortText);
    dm->InterfaceFunc->SetSession(dm->OrgID, dm->UserID, dm->StaffID, dm->FunctionPass);
    // The writes this user left of unknown outcome in this organisation are known again; those of
    // the login before are its own.
    LostWrites::LoginBegins(dm->OrgID, dm->UserID);
    hide();
    const TAppWindows &app = AppWindows();
    if (app.FrmMainForm) {
        app.FrmMainForm->SetMenuCaptions(dm->UserFlag);
        app.FrmMainForm->PushSessionToModules();
        app.FrmMainForm->show();
    }
    if (app.FrmAthlete)
        app.FrmAthlete->SetUserContext(dm->UserFlag, dm->StaffID);
    if (app.FrmEntry)
        app.FrmEntry->SetEntryOrgContext(dm->UserFlag, dm->StaffID);
    if (openToDoList && app.FrmMainForm)
        app.FrmMainForm->OpenToDoList();
}

void TLoginForm::RefreshOrgLogos()
{
    TDM *dm = DM();
    const QString titleLogo = logoPath(QStringLiteral("Velantro.png"));
    const QString sideLogo = logoPath(QStringLiteral("Velantro_Left.png"));
    const bool orgChanged = dm->CurOrgID != dm->OrgID;
    if (orgChanged) {
        QFile::remove(titleLogo);
        QFile::remove(sideLogo);
    }
    const QString condition = QStringLiteral(" OrgID=") + SqlStr(dm->OrgID) + QStringLiteral(" ");
    if (!QFile::exists(titleLogo))
        dm->LoadImageFieldToFile(QStringLiteral("Info_Org_Logo"), QStringLiteral("Interface_Title_Logo"),
                                 QStringLiteral("Interface_Title_LogoSuffix"), condition, titleLogo);
    if (!QFile::exists(sideLogo))
        dm->LoadImageFieldToFile(QStringLiteral("Info_Org_Logo"), QStringLiteral("Inteface_Logo"),
                                 QStringLiteral("Interface_LogoSuffix"), condition, sideLogo);
    if (orgChanged)
        LoadLogoImages();
}
