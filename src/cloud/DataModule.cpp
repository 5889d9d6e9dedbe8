// The data module's session state, start-up and the stores kept between runs.
#include "DataModule.h"

#include "AppSettings.h"
#include "DataModule_Images.h"
#include "DialogService.h"
#include "LostWrites.h"
#include "MachineServices.h"
#include "SecretStore.h"
#include "ShellOpen.h"
#include "SystemSettings.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcDataModule, "vsc.datamodule")

namespace {
TDM *theDataModule = nullptr;

const QString versionsSection = QStringLiteral("Versions");
const QString flagsSection = QStringLiteral("Flags");
const QString versionFileDefault = QStringLiteral("1.1.2016.0101");
// Where the saved login credential lives in the keychain.
const QString savedPasswordSecret = QStringLiteral("Saved_Password");

QString settingsKey(const char *name)
{
    return QString::fromLatin1(RegistrySettings::DefaultGroup) + u'/' + QString::fromLatin1(name);
}
} // namespace

TDM *DM()
{
    return theDataModule;
}

std::array<QString, CentralHostCount> CentralHosts()
{
    std::array<QString, CentralHostCount> hosts;
    hosts[0] = CloudSettings::CentralHost();
    hosts[1] = AppSettings::Instance().Value(QString::fromLatin1(CloudSettings::Section),
                                             QStringLiteral("CentralHost2"), QStringLiteral("127.0.0.1"));
    return hosts;
}

// ---- life cycle -----------------------------------------------------------------------------

TDM::TDM(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("DM"));
    CentralHost = CentralHosts()[0];
    // One port serves the central hosts and, until the login names another, the organisation.
    int port = 0;
    if (TryParseInt(TrimText(CloudSettings::CentralPort()), port) && port > 0 && port < 65536) {
        ServerPort = port;
        ServerPortText = QString::number(port);
    }
    ImageList1 = StandardImageList();
    InterfaceFunc = std::make_unique<TInterfaceFunc>();
    InterfaceFunc->SetSignKey(GetSignKey());
    InterfaceFunc->SetEncryptKey(GetEncryptKey());
    TInterfaceFunc::SetResendQuestion([this] { return ConfirmYesNo(ResendQuestionText()) == 6; });
    // The writes of unknown outcome outlive the run, with the user's settings.
    LostWrites::SetSettings(&RegistrySettings::Open);
    ReadCommandLine(QCoreApplication::arguments());
    VersionIniPath = QDir(QDir::currentPath()).filePath(QStringLiteral("VersionInfo.ini"));
    theDataModule = this;
}

TDM::~TDM()
{
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
    LostWrites::SetSettings(nullptr);
    DataModuleDestroy();
    if (theDataModule == this)
        theDataModule = nullptr;
}

void TDM::ReadCommandLine(const QStringList &arguments)
{
    // The whole first argument: organisation ids are not cut short.
    CmdOrgID = arguments.size() > 1 ? arguments.at(1) : QString();
    InterfaceTestMode = false;
    if (AsciiLower(CmdOrgID) == QLatin1String("interfacetest")) {
        CmdOrgID.clear();
        InterfaceTestMode = true;
    }
}

void TDM::DataModuleCreate()
{
    FindLocalAddress(LocalIP);
    readVersionInfo();
    // The rest runs also without a version file: the folders, the saved login and the host
    // choice do not depend on it.
    AppDir = QDir::currentPath();
    DocumentsDir = DocumentsFolder();
    readLoginSettings();
    SelectServerHost();
    if (QFileInfo::exists(VersionIniPath))
        LoadFaceToken();
}

void TDM::DataModuleDestroy()
{
    if (!InterfaceFunc)
        return;
    WorkList.clear();
    WriteVersionInfo();
    InterfaceFunc.reset();
}

void TDM::readVersionInfo()
{
    const QString path = QDir(QDir::currentPath()).filePath(QStringLiteral("VersionInfo.ini"));
    IniFile ini;
    if (!QFileInfo::exists(path) || !ini.Load(path))
        return;
    FingerVersion = ini.Value(versionsSection, QStringLiteral("FingerVersion"), versionFileDefault);
    SchoolVersion = ini.Value(versionsSection, QStringLiteral("SchoolVersion"), versionFileDefault);
    EnrollVersion = ini.Value(versionsSection, QStringLiteral("EnrollVersion"), versionFileDefault);
    ResultVersion = ini.Value(versionsSection, QStringLiteral("ResultVersion"), versionFileDefault);
    ReportVersion = ini.Value(versionsSection, QStringLiteral("ReportVersion"), versionFileDefault);
    FileFingerVersion = FingerVersion;
    FileSchoolVersion = SchoolVersion;
    FileEnrollVersion = EnrollVersion;
    FileResultVersion = ResultVersion;
    FileReportVersion = ReportVersion;
    AutoShowPhoto = ini.IntValue(flagsSection, QStringLiteral("AutoShowPhoto"), 0) != 0;
}

void TDM::readLoginSettings()
{
    {
        // Held while open: let go before the keychain, which may wait on the user.
        const auto settings = RegistrySettings::Open();
        CurOrgID = settings->value(settingsKey("CurOrgID")).toString();
        SaveUserPass = ParseInt(settings->value(settingsKey("SaveUserPass"), 0).toString(), 0);
        SavedUserID = settings->value(settingsKey("Saved_UserID")).toString();
    }
    SavedPassword = SecretStore::Instance().Read(savedPasswordSecret).value_or(QString());
    if (SavedUserID.isEmpty() || SavedPassword.isEmpty())
        SaveUserPass = 0;
}

// ---- keys and servers -----------------------------------------------------------------------

QString TDM::GetSignKey()
{
    return CloudSettings::SignKeyText();
}

QString TDM::GetEncryptKey()
{
    return CloudSettings::EncryptKeyText();
}

QString TDM::CentralHostOf(int index) const
{
    // Non-negative modulo: the index is only ever 0..3, but a stray value must not read outside.
    return CentralHosts()[size_t(((index % 2) + 2) % 2)];
}

int TDM::SelectServerHost()
{
    ServerHostIndex = 0;
    const auto hosts = CentralHosts();
    const int savedTimeout = InterfaceFunc->TimeoutMs;
    InterfaceFunc->TimeoutMs = ProbeTimeoutMs;
    QStringList silent;
    for (int i = 0; i < 4; ++i) {
        // A host that did not answer is not asked again under another entry: a silent service
        // would hold the first window for a second time-out.
        if (TrimText(hosts[size_t(i)]).isEmpty() || silent.contains(hosts[size_t(i)]))
            continue;
        InterfaceFunc->CallWithUser(0, hosts[size_t(i)], QString::number(ServerPort),
                                    QStringLiteral("APP_Get_FormatDataServerTime"), QStringLiteral("yyyy-mm-dd"),
                                    nullptr, false);
        // Any answer counts, a failure code of the service too; only a failed exchange does not.
        if (InterfaceFunc->GetLastCode() != -999) {
            ServerHostIndex = i;
            break;
        }
        silent << hosts[size_t(i)];
    }
    InterfaceFunc->TimeoutMs = savedTimeout;
    return ServerHostIndex;
}

void TDM::SetMainServer(const QString &host, int port)
{
    ServerHost = host;
    ServerPort = port;
    ServerPortText = QString::number(port);
}

void TDM::SetMainServerHost(const QString &host)
{
    ServerHost = host;
}

// ---- session services -----------------------------------------------------------------------

int TDM::CheckPasswordStrength(const QString &password, QString &message)
{
    message.clear();
    int code = 0;
    // The rule counts bytes of the narrow form; the whole password is checked, however long.
    const QByteArray bytes = ToCp936(password);
    bool digit = false;
    bool letter = false;
    for (const char c : bytes) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            letter = true;
    }
    auto fail = [&](const QString &text) {
        code = -82;
        message = text;
    };
    if (!digit || !letter)
        fail(QStringLiteral("密码必须同时包含数字和字母！"));
    if (bytes.size() < 8)
        fail(QStringLiteral("纯数字密码不能少于8位！"));
    if (bytes.size() >= 5) {
        const auto b = [&](int i) { return int(quint8(bytes.at(i))); };
        bool same = true, rising = true, falling = true;
        for (int i = 1; i < 5; ++i) {
            same = same && b(i) == b(0);
            rising = rising && b(i) == b(i - 1) + 1;
            falling = falling && b(i) == b(i - 1) - 1;
        }
        if (same)
            fail(QStringLiteral("用户密码过于简单！"));
        if (rising)
            fail(QStringLiteral("用户密码太过简单！"));
        if (falling)
            fail(QStringLiteral("用户密码太过简单！"));
    }
    return code;
}

int TDM::FindLocalAddress(QString &address)
{
    return FirstLocalIPv4(address);
}

void TDM::RebootMachine()
{
    if (!RequestMachineRestart())
        qCWarning(lcDataModule) << "the system refused the restart";
}

// ---- stores ---------------------------------------------------------------------------------

void TDM::SaveLoginSettings()
{
    // The keychain first: it may wait on the user, and the settings store is held while open.
    // The credential goes to the keychain only; a clear copy in the settings is never kept.
    bool keep = SaveUserPass != 0;
    if (keep && !SecretStore::Instance().Write(savedPasswordSecret, SavedPassword)) {
        qCInfo(lcDataModule) << "no keychain: the saved login is not kept";
        keep = false;
    }
    if (!keep)
        SecretStore::Instance().Remove(savedPasswordSecret);
    const auto settings = RegistrySettings::Open();
    if (OrgID != CurOrgID) {
        settings->setValue(settingsKey("CurOrgID"), OrgID);
        CurOrgID = OrgID;
    }
    settings->remove(settingsKey("Saved_Password"));
    settings->setValue(settingsKey("SaveUserPass"), keep ? 1 : 0);
    settings->setValue(settingsKey("Saved_UserID"), keep ? SavedUserID : QString());
    settings->sync();
}

void TDM::WriteVersionInfo()
{
    if (!QFileInfo::exists(VersionIniPath))
        return;
    IniFile ini;
    if (!ini.Load(VersionIniPath))
        return;
    const struct
    {
        const QString *version;
        QString *saved;
        const char *key;
    } versions[] = {{&FingerVersion, &FileFingerVersion, "FingerVersion"},
                    {&ReportVersion, &FileReportVersion, "ReportVersion"},
                    {&SchoolVersion, &FileSchoolVersion, "SchoolVersion"},
                    {&EnrollVersion, &FileEnrollVersion, "EnrollVersion"},
                    {&ResultVersion, &FileResultVersion, "ResultVersion"}};
    for (const auto &entry : versions)
        if (*entry.version != *entry.saved)
            ini.SetValue(versionsSection, QString::fromLatin1(entry.key), *entry.version);
    ini.SetValue(flagsSection, QStringLiteral("AutoShowPhoto"),
                 AutoShowPhoto ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ini.Save()) {
        qCWarning(lcDataModule) << "VersionInfo.ini could not be written";
        return;
    }
    // Only what reached the file counts as written.
    for (const auto &entry : versions)
        *entry.saved = *entry.version;
}
