// The main window's part of the module libraries: its four entry tables, the binders with
// the session and the window's place, and the callbacks of the libraries' windows.
#include "AppWindows.h"
#include "DataModule.h"
#include "FrmMain.h"
#include "ModuleBinding.h"
#include "ModuleUpdate.h"

#include <QFileInfo>

namespace {

ModuleSession currentSession()
{
    const TDM *dm = DM();
    ModuleSession session;
    session.OrgID = dm->OrgID;
    session.UserID = dm->UserID;
    session.StaffID = dm->StaffID;
    session.ServerHost = dm->ServerHost;
    session.ServerPort = dm->ServerPort;
    session.LocalIP = dm->LocalIP;
    session.SchoolPort1 = dm->SchoolPort1;
    session.SchoolPort2 = dm->SchoolPort2;
    session.EnrollPort1 = dm->EnrollPort1;
    session.EnrollPort2 = dm->EnrollPort2;
    return session;
}

// The libraries call back into this window; every callback counts as activity.
void receiveCallbacks(TFrmMainForm *window)
{
    const QPointer<TFrmMainForm> target(window);
    const auto activity = [] {
        if (TDM *dm = DM())
            dm->IdleTicks = 0;
    };
    SetModuleCallbackTarget({[target, activity] {
                                 activity();
                                 if (target)
                                     target->DisableMainLayouts();
                             },
                             [target, activity] {
                                 activity();
                                 if (target)
                                     target->EnableMainLayouts();
                             },
                             // Only the library whose window closed is released: the enrolment
                             // library stays loaded to the end of the run.
                             [target, activity] {
                                 activity();
                                 if (target)
                                     target->FreeSchoolModule();
                             },
                             activity});
}

// Asks the login window whether a newer version waits, and lets it update instead of loading.
ModuleGate loginGate()
{
    ModuleGate gate;
    const QPointer<TLoginForm> login = AppWindows().LoginForm;
    if (!login)
        return gate;
    gate.CheckModuleVersion = [login](int moduleNo, QString &version) {
        return login && login->CheckModuleVersion(moduleNo, version);
    };
    gate.ConfirmYesNo = [](const QString &question) { return DM()->ConfirmYesNo(question); };
    gate.UpdateModule = [login](int moduleNo, const QString &version) {
        if (login)
            login->UpdateModule(moduleNo, version);
    };
    return gate;
}

// The school and the enrolment library: refused while bound, replaced by an update when the
// user wants the newer version, else loaded; the version field follows the library. False when
// nothing was loaded because the library was bound already or an update took the load's place.
template <class Api>
bool loadGatedModule(TFrmMainForm *window, Api &api, int moduleNo, QString &versionField, const QString &boundMessage,
                     const QString &question,
                     std::optional<QString> (*bind)(Api &, const ModuleSession &, const QRect &))
{
    if (api.Handle) {
        DM()->ShowMessage(boundMessage);
        return false;
    }
    if (UpdateInsteadOfLoading(loginGate(), moduleNo, versionField, question))
        return false;
    receiveCallbacks(window);
    if (const auto version = bind(api, currentSession(), window->geometry()))
        versionField = *version;
    return true;
}

} // namespace

void TFrmMainForm::BindReportModule()
{
    if (ReportTable.Bound)
        return;
    receiveCallbacks(this);
    // The library is part of the program: its own version is no installed module version to
    // compare with the service's, so VersionInfo.ini keeps what it had.
    BindReportEntries(ReportTable, currentSession(), geometry());
}

void TFrmMainForm::LoadFingerModule()
{
    if (FingerTable.Handle) {
        DM()->ShowMessage(QStringLiteral("指纹采集模块启动失败！"));
        return;
    }
    receiveCallbacks(this);
    // The module says its own version; VersionInfo.ini keeps it. It comes with the program, so
    // the version check offers no upgrade of it whatever it says.
    if (const auto version = BindFingerEntries(FingerTable, currentSession(), geometry()))
        DM()->FingerVersion = *version;
}

void TFrmMainForm::LoadSchoolModule()
{
    loadGatedModule(this, SchoolTable, UpdateItem::School, DM()->SchoolVersion, QStringLiteral("体校模块启动失败！"),
                    QStringLiteral("体校管理模块已有新版本可升级！\r\r是否马上升级？"), &BindSchoolEntries);
}

void TFrmMainForm::LoadEnrollModule()
{
    const bool tried = loadGatedModule(
        this, EnrollTable, UpdateItem::Enroll, DM()->EnrollVersion, QStringLiteral("注册参数设置模块启动失败！"),
        QStringLiteral("注册控制管理模块已有新版本可升级！\r\r是否马上升级？"), &BindEnrollEntries);
    // The library is not part of this program: without it the launchers say so rather than do nothing.
    if (tried && !EnrollTable.Handle && !QFileInfo::exists(ModuleFilePath(QString::fromLatin1(ModuleNames::Enroll))))
        DM()->ShowMessage(QStringLiteral("未安装注册管理模块！"));
}

void TFrmMainForm::PushSessionToModules()
{
    PushSessionEntries(FingerTable, EnrollTable, SchoolTable, ReportTable, currentSession());
    EnableMainLayouts();
}

void TFrmMainForm::PlaceSchoolModule()
{
    PlaceModuleWindow(SchoolTable, geometry());
}

void TFrmMainForm::PlaceEnrollModule()
{
    PlaceModuleWindow(EnrollTable, geometry());
}

void TFrmMainForm::FreeFingerModule()
{
    FreeModuleEntries(FingerTable);
}

void TFrmMainForm::FreeSchoolModule()
{
    FreeModuleEntries(SchoolTable);
}

ReportModuleApi *TFrmMainForm::ReportModule()
{
    return ReportTable.Bound ? &ReportTable : nullptr;
}

FingerModuleApi *TFrmMainForm::FingerModule()
{
    return FingerTable.Handle ? &FingerTable : nullptr;
}

SchoolModuleApi *TFrmMainForm::SchoolModule()
{
    return SchoolTable.Handle ? &SchoolTable : nullptr;
}

EnrollModuleApi *TFrmMainForm::EnrollModule()
{
    return EnrollTable.Handle ? &EnrollTable : nullptr;
}
