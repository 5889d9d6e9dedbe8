#include "LostWrites.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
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

// Where a write's claim stands beside its entry: a group of its own, so that the entries stay the
// group's only keys.
QString ClaimKey(const QString &digest)
{
    return QStringLiteral("Sending/") + digest;
}

QByteArray ReadProcFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString &OwnMark()
{
    static const QString mark = ProgramMark(QCoreApplication::applicationPid());
    return mark;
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
        for (const QString &oldest : BeyondBound(noted)) {
            settings->remove(oldest);
            settings->remove(ClaimKey(oldest));
        }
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
        if (settings->contains(digest) || settings->contains(ClaimKey(digest))) {
            settings->remove(digest);
            settings->remove(ClaimKey(digest));
            settings->sync();
        }
        return;
    }
    state().noted.remove(digest);
}

Claim ClaimResend(const QString &writeKey)
{
    const QString digest = Digest(writeKey);
    const auto settings = OpenOwn();
    if (!settings)
        return state().noted.contains(digest) ? Claim::Taken : Claim::Answered;
    // Read and claimed under one hold of the store: two programs cannot both find it free.
    if (!settings->contains(digest))
        return Claim::Answered;
    const QString claim = settings->value(ClaimKey(digest)).toString();
    if (!claim.isEmpty() && ProgramRuns(claim))
        return Claim::Sending;
    settings->setValue(ClaimKey(digest), OwnMark());
    settings->sync();
    return Claim::Taken;
}

void EndResend(const QString &writeKey)
{
    const QString key = ClaimKey(Digest(writeKey));
    const auto settings = OpenOwn();
    if (settings && settings->value(key).toString() == OwnMark()) {
        settings->remove(key);
        settings->sync();
    }
}

QString ProgramMark(qint64 pid)
{
    // The start is in clock ticks since the boot, the 22nd field; the name before it, in
    // parentheses, may hold blanks and parentheses of its own.
    const QByteArray stat = ReadProcFile(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype nameEnd = stat.lastIndexOf(')');
    const QByteArray boot = ReadProcFile(QStringLiteral("/proc/sys/kernel/random/boot_id")).trimmed();
    if (pid <= 0 || nameEnd < 0 || boot.isEmpty())
        return QString();
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    if (fields.size() < 20)
        return QString();
    return QStringLiteral("%1/%2/%3").arg(QString::fromLatin1(boot)).arg(pid).arg(QString::fromLatin1(fields.at(19)));
}

bool ProgramRuns(const QString &mark)
{
    const qint64 pid = mark.section(u'/', 1, 1).toLongLong();
    return pid > 0 && ProgramMark(pid) == mark;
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
