#pragma once
// A data module in a temporary working directory, with the settings store, keychain,
// documents folder, dialogs, shell and restart replaced, talking to the service stand-in.

#include "AppSettings.h"
#include "DataModule.h"
#include "DialogService.h"
#include "MachineServices.h"
#include "SecretStore.h"
#include "ServiceStandIn.h"
#include "ShellOpen.h"
#include "SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

inline const QString TestSignKey = QStringLiteral("dGVzdC1zaWduLWtleS1mb3ItdGhlLWRhdGEtbW9kdWxlLXRlc3Q=");
inline const QString TestEncryptKey = QStringLiteral("VGVzdEtleTEyMzQ=");

inline QString Text(const Json &value)
{
    return JsonText(value);
}

// The keys of a request object, in their order.
inline QStringList KeysOf(const Json &object)
{
    QStringList keys;
    if (object.is_object())
        for (auto it = object.begin(); it != object.end(); ++it)
            keys << QString::fromStdString(it.key());
    return keys;
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE returns from this helper alone, which is why it must return void; the calling
    // test runs on after a failed open unless it checks for the failure itself.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened and an empty file both come back as an empty array, so check
    // existence separately where the difference matters.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class DataModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(work.isValid());
        // Taken before the directory changes, because TearDown returns to it before work deletes
        // the temporary folder.
        savedDir = QDir::currentPath();
        QDir::setCurrent(work.path());
        QDir(work.path()).mkpath(QStringLiteral("docs"));
        SetDocumentsFolderOverride(DocsDir());
        RegistrySettings::SetTestPath(work.filePath(QStringLiteral("registry.ini")));
        auto store = std::make_unique<MemorySecretStore>();
        // The pointer is taken before the move empties store; it owns nothing and must not be used
        // once TearDown has replaced the instance.
        secrets = store.get();
        SecretStore::SetInstance(std::move(store));
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        DialogService::SetInstance(std::move(scripted));
        // This handler and the restart one capture the fixture, so TearDown has to clear them
        // before the fixture is destroyed.
        SetShellOpenHandler([this](const QString &url) {
            opened << url;
            return true;
        });
        SetMachineRestartHandler([this] {
            ++restarts;
            return true;
        });
        auto &settings = AppSettings::Instance();
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("SignKeyText"), TestSignKey);
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("EncryptKeyText"), TestEncryptKey);
        SetCentralHosts(QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"));
        // The face token fetched at start-up goes nowhere outside this machine.
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"), QStringLiteral("http://127.0.0.2:9"));
        standIn = std::make_unique<ServiceStandIn>(TestSignKey, TestEncryptKey);
        ASSERT_TRUE(standIn->Start());
        // The central hosts' port too: a call to the central host never leaves this test.
        savedCentralPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
        settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
    }

    void TearDown() override
    {
        dm.reset();
        standIn.reset();
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedCentralPort);
        SetShellOpenHandler(nullptr);
        SetMachineRestartHandler(nullptr);
        SetDocumentsFolderOverride(QString());
        RegistrySettings::SetTestPath(QString());
        SecretStore::SetInstance(nullptr);
        DialogService::SetInstance(nullptr);
        QDir::setCurrent(savedDir);
    }

    static void SetCentralHosts(const QString &first, const QString &second)
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralHost"), first);
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralHost2"), second);
    }

    // A data module constructed here, pointed at the stand-in, logged in as a test user.
    TDM &MakeDM()
    {
        // A second call destroys the module from the first, so a reference returned earlier is no
        // longer valid.
        dm = std::make_unique<TDM>();
        dm->InterfaceFunc->TimeoutMs = 5000;
        dm->SetMainServer(standIn->Host(), standIn->Port());
        dm->OrgID = QStringLiteral("O1");
        dm->StaffID = QStringLiteral("S1");
        dm->UserID = QStringLiteral("U1");
        dm->FunctionPass = QStringLiteral("FP0");
        return *dm;
    }

    // The stand-in answers the function-pass query with this pass.
    void ServeFunctionPass(const QString &pass)
    {
        // One row with one column: the pass FP1 is given as [{"functionpass":"FP1"}].
        standIn->OnSql(QStringLiteral("Info_Staff"),
                       StandInReply::Rows(Json::array({{{"functionpass", ToUtf8(pass)}}})));
    }

    std::vector<RecordedRequest> RequestsOf(const QString &interfaceName) const
    {
        // Matches the exact interface name, case included, and copies the matches in the order
        // Requests lists them.
        std::vector<RecordedRequest> out;
        for (const auto &request : standIn->Requests())
            if (request.interfaceName == interfaceName)
                out.push_back(request);
        return out;
    }

    QString DocsDir() const { return work.filePath(QStringLiteral("docs")); }

    QTemporaryDir work;
    QString savedDir;
    QString savedCentralPort;
    std::unique_ptr<ServiceStandIn> standIn;
    std::unique_ptr<TDM> dm;
    MemorySecretStore *secrets = nullptr;
    ScriptedDialogs *dialogs = nullptr;
    QStringList opened;
    int restarts = 0;
};
