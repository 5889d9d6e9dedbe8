#pragma once
// Secrets kept between runs: the system keychain through QtKeychain. Tests install the
// in-memory stand-in. Without a keychain nothing is kept.

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    // nullopt when there is no such secret or no keychain.
    virtual std::optional<QString> Read(const QString &key) = 0;
    virtual bool Write(const QString &key, const QString &value) = 0;
    virtual bool Remove(const QString &key) = 0;

    // The store of this run: the keychain unless a test installed another.
    static SecretStore &Instance();
    static void SetInstance(std::unique_ptr<SecretStore> store); // nullptr: back to the keychain
};

// The system keychain, service "Velantro_Sports_Cloud"; every job waits at most timeoutMs.
class KeychainSecretStore final : public SecretStore
{
public:
    std::optional<QString> Read(const QString &key) override;
    bool Write(const QString &key, const QString &value) override;
    bool Remove(const QString &key) override;
    int timeoutMs = 10000;
};

class MemorySecretStore final : public SecretStore
{
public:
    std::optional<QString> Read(const QString &key) override;
    bool Write(const QString &key, const QString &value) override;
    bool Remove(const QString &key) override;
    QHash<QString, QString> values;
    bool available = true; // false acts as a machine without a keychain
};
