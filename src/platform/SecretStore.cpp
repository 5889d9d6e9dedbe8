#include "SecretStore.h"
#include "SecretWait.h"

#include "UserInput.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {
const QString serviceName = QStringLiteral("Velantro_Sports_Cloud");

std::unique_ptr<SecretStore> &installed()
{
    static std::unique_ptr<SecretStore> store;
    return store;
}

// Runs a keychain job to its end (or the time-out); true when it finished without error.
bool runJob(QKeychain::Job &job, int timeoutMs)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file instead of the keychain
    const bool finished = WaitForSecretStore(
        [&job](const std::function<void()> &done) {
            QObject::connect(&job, &QKeychain::Job::finished, &job, done);
            job.start();
        },
        timeoutMs);
    return finished && job.error() == QKeychain::NoError;
}
} // namespace

bool WaitForSecretStore(const std::function<void(const std::function<void()> &done)> &start, int timeoutMs)
{
    QEventLoop loop;
    // An answer after the time-out finds the wait gone.
    struct Answer
    {
        bool finished = false;
        QEventLoop *loop = nullptr;
    };
    const auto answer = std::make_shared<Answer>();
    answer->loop = &loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    start([answer] {
        answer->finished = true;
        if (answer->loop)
            answer->loop->quit();
    });
    if (!answer->finished) {
        // Waited on like a call to the service: what the user clicks or types meanwhile is gone
        // once the user's wait is over, unless the program asked on its own.
        const UserInput::Wait wait;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        UserInput::DropHeld();
    }
    answer->loop = nullptr;
    return answer->finished;
}

SecretStore &SecretStore::Instance()
{
    if (!installed())
        installed() = std::make_unique<KeychainSecretStore>();
    return *installed();
}

void SecretStore::SetInstance(std::unique_ptr<SecretStore> store)
{
    installed() = std::move(store);
}

std::optional<QString> KeychainSecretStore::Read(const QString &key)
{
    QKeychain::ReadPasswordJob job(serviceName);
    job.setKey(key);
    if (!runJob(job, timeoutMs))
        return std::nullopt;
    return job.textData();
}

bool KeychainSecretStore::Write(const QString &key, const QString &value)
{
    QKeychain::WritePasswordJob job(serviceName);
    job.setKey(key);
    job.setTextData(value);
    return runJob(job, timeoutMs);
}

bool KeychainSecretStore::Remove(const QString &key)
{
    QKeychain::DeletePasswordJob job(serviceName);
    job.setKey(key);
    return runJob(job, timeoutMs);
}

std::optional<QString> MemorySecretStore::Read(const QString &key)
{
    if (!available || !values.contains(key))
        return std::nullopt;
    return values.value(key);
}

bool MemorySecretStore::Write(const QString &key, const QString &value)
{
    if (!available)
        return false;
    values.insert(key, value);
    return true;
}

bool MemorySecretStore::Remove(const QString &key)
{
    if (!available)
        return false;
    values.remove(key);
    return true;
}
