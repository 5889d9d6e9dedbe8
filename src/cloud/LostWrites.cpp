#include "LostWrites.h"

#include <QCryptographicHash>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <utility>

namespace LostWrites {

namespace {

struct State
{
    QSet<QString> digests;
    // "<org>/<user>" percent-encoded; empty before a login.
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

QString OwnerKey(const QString &orgID, const QString &userID)
{
    if (userID.isEmpty())
        return QString();
    // The ids go into a settings key: no separator of theirs may open a group.
    return QString::fromLatin1(QUrl::toPercentEncoding(orgID)) + u'_' +
           QString::fromLatin1(QUrl::toPercentEncoding(userID));
}

void Save()
{
    State &s = state();
    if (s.owner.isEmpty() || !s.open)
        return;
    const std::unique_ptr<QSettings> settings = s.open();
    if (!settings)
        return;
    settings->beginGroup(Group);
    if (s.digests.isEmpty()) {
        settings->remove(s.owner);
    } else {
        QStringList list(s.digests.cbegin(), s.digests.cend());
        list.sort();
        settings->setValue(s.owner, list);
    }
    settings->endGroup();
    settings->sync();
}

QSet<QString> Load(const QString &owner)
{
    State &s = state();
    if (owner.isEmpty() || !s.open)
        return {};
    const std::unique_ptr<QSettings> settings = s.open();
    if (!settings)
        return {};
    settings->beginGroup(Group);
    const QStringList list = settings->value(owner).toStringList();
    settings->endGroup();
    QSet<QString> digests;
    for (const QString &digest : list)
        if (digest.size() == 64)
            digests.insert(digest);
    return digests;
}

} // namespace

QString Digest(const QString &writeKey)
{
    return QString::fromLatin1(QCryptographicHash::hash(writeKey.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool Holds(const QString &writeKey)
{
    return state().digests.contains(Digest(writeKey));
}

void Remember(const QString &writeKey)
{
    const QString digest = Digest(writeKey);
    if (state().digests.contains(digest))
        return;
    state().digests.insert(digest);
    Save();
}

void Answered(const QString &writeKey)
{
    if (state().digests.remove(Digest(writeKey)))
        Save();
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
    return !state().digests.isEmpty();
}

void LoginBegins(const QString &orgID, const QString &userID)
{
    State &s = state();
    const QString owner = OwnerKey(orgID, userID);
    if (owner == s.owner && !owner.isEmpty()) {
        // The same login again (a session renewed): what it keeps and what it left are one.
        s.digests.unite(Load(owner));
        return;
    }
    s.owner = owner;
    s.digests = Load(owner);
}

void LoginEnds()
{
    State &s = state();
    s.owner.clear();
    s.digests.clear();
}

void SetSettings(std::function<std::unique_ptr<QSettings>()> open)
{
    state().open = std::move(open);
}

} // namespace LostWrites
