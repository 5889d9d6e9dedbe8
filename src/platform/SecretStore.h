#pragma once
// Secrets kept between runs: the system keychain through QtKeychain. Tests install the
// in-memory stand-in. Without a keychain nothing is kept.

#include <QHash>
#include <QString>
#include <functional>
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

    // Runs start, which calls done once the store has answered, and waits for that at most
    // timeoutMs, as a call to the service waits for its reply; true when it answered in time.
    static bool WaitFor(const std::function<void(const std::function<void()> &done)> &start, int timeoutMs);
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
    int delayMs = 0;       // more than 0: answers that late, as a slow keychain does
    int asks = 0;          // how often it was asked

private:
    bool answer();
};
