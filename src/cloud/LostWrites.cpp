#include "LostWrites.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QMap>
#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace LostWrites {

namespace {

struct State
{
    // The record while no settings store is open for a login: digest -> when noted (ms).
    QMap<QString, qint64> noted;
    // The login's group in the store; empty before a login.
    QString owner;
    std::function<std::unique_ptr<QSettings>()> open;
    bool askFirst = false;
};

State &state()
{
    static State s;
    return s;
}

const QString Group = QStringLiteral("LostWrites");

QString OwnerGroup(const QString &orgID, const QString &userID)
{
    if (userID.isEmpty())
        return QString();
    // Hex keeps the ids apart from the separator and from the settings' own: no two owners share
    // a group, whatever characters their ids hold.
    return Group + QStringLiteral("/o") + QString::fromLatin1(orgID.toUtf8().toHex()) + QStringLiteral("_u") +
           QString::fromLatin1(userID.toUtf8().toHex());
}

// The login's store, opened at its group: every program of the user notes and clears its writes
// there, one entry per write, so each sees the others' at once and none writes over them.
std::unique_ptr<QSettings> OpenOwn()
{
    State &s = state();
    if (s.owner.isEmpty() || !s.open)
        return nullptr;
    std::unique_ptr<QSettings> settings = s.open();
    if (settings)
        settings->beginGroup(s.owner);
    return settings;
}

QMap<QString, qint64> ReadAll(QSettings &settings)
{
    QMap<QString, qint64> noted;
    for (const QString &digest : settings.childKeys())
        if (digest.size() == 64)
            noted.insert(digest, settings.value(digest).toLongLong());
    return noted;
}

// The oldest notes beyond the bound, those to let go when one more is noted.
QStringList BeyondBound(const QMap<QString, qint64> &noted)
{
    if (noted.size() < MaxKept)
        return {};
    QList<std::pair<qint64, QString>> byAge;
    for (auto it = noted.cbegin(); it != noted.cend(); ++it)
        byAge.append({it.value(), it.key()});
    std::sort(byAge.begin(), byAge.end());
    QStringList oldest;
    for (qsizetype i = 0; i < byAge.size() - (MaxKept - 1); ++i)
        oldest << byAge.at(i).second;
    return oldest;
}

// Later than every note kept, so that the order of noting holds within one millisecond too.
qint64 NoteTime(const QMap<QString, qint64> &noted)
{
    qint64 time = QDateTime::currentMSecsSinceEpoch();
    for (const qint64 other : noted)
        time = std::max(time, other + 1);
    return time;
}

} // namespace

QString Digest(const QString &writeKey)
{
    return QString::fromLatin1(QCryptographicHash::hash(writeKey.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool Holds(const QString &writeKey)
{
    const QString digest = Digest(writeKey);
    if (const auto settings = OpenOwn())
        return settings->contains(digest);
    return state().noted.contains(digest);
}

void Remember(const QString &writeKey)
{
    const QString digest = Digest(writeKey);
    if (const auto settings = OpenOwn()) {
        const QMap<QString, qint64> noted = ReadAll(*settings);
        if (noted.contains(digest))
            return;
        for (const QString &oldest : BeyondBound(noted))
            settings->remove(oldest);
        settings->setValue(digest, NoteTime(noted));
        settings->sync();
        return;
    }
    QMap<QString, qint64> &noted = state().noted;
    if (noted.contains(digest))
        return;
    for (const QString &oldest : BeyondBound(noted))
        noted.remove(oldest);
    noted.insert(digest, NoteTime(noted));
}

void Answered(const QString &writeKey)
{
    const QString digest = Digest(writeKey);
    if (const auto settings = OpenOwn()) {
        if (settings->contains(digest)) {
            settings->remove(digest);
            settings->sync();
        }
        return;
    }
    state().noted.remove(digest);
}

void AskBeforeNextWrite()
{
    state().askFirst = true;
}

bool TakeAskFirst()
{
    return std::exchange(state().askFirst, false);
}

bool Any()
{
    if (const auto settings = OpenOwn())
        return !ReadAll(*settings).isEmpty();
    return !state().noted.isEmpty();
}

void LoginBegins(const QString &orgID, const QString &userID)
{
    State &s = state();
    const QString owner = OwnerGroup(orgID, userID);
    // The same login again (a session renewed) keeps what it holds; another lets it go.
    if (owner != s.owner || owner.isEmpty())
        s.noted.clear();
    s.owner = owner;
    if (owner.isEmpty() || !s.open)
        return;
    const std::unique_ptr<QSettings> settings = s.open();
    if (!settings)
        return;
    // Kept before in one list per login, by a key of another form: none of those digests can be
    // met again, so they are let go.
    settings->beginGroup(Group);
    const QStringList oldRecords = settings->childKeys();
    for (const QString &old : oldRecords)
        settings->remove(old);
    settings->endGroup();
    if (!oldRecords.isEmpty())
        settings->sync();
}

void LoginEnds()
{
    State &s = state();
    s.owner.clear();
    s.noted.clear();
}

void SetSettings(std::function<std::unique_ptr<QSettings>()> open)
{
    state().open = std::move(open);
}

} // namespace LostWrites
