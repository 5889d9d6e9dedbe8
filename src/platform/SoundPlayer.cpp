/*
 * Finds a sound by name in the configured folder and plays it through a QSoundEffect that is a
 * child of the player. Each effect deletes itself when it stops or fails, so nothing else keeps
 * track of it, and stopping them all means searching the player's direct children.
 */
#include "SoundPlayer.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace {
QStringList *recorder = nullptr;
}

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{}

void SoundPlayer::SetRecorder(QStringList *played)
{
    // Shared by every player and not owned: the list must outlive the recording or be reset to
    // nullptr first.
    recorder = played;
}

QString SoundPlayer::FilePath(const QString &name) const
{
    // Any directory part is dropped, so "a/b.wav" looks for "b.wav" in the sound folder itself.
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty() || soundFolder.isEmpty())
        return QString();
    const QDir dir(soundFolder);
    const QFileInfo exact(dir.filePath(fileName));
    if (exact.isFile())
        return exact.filePath();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

void SoundPlayer::Play(const QString &name)
{
    const QString path = FilePath(name);
    if (path.isEmpty())
        return;
    if (recorder)
        recorder->append(path);
    // Played in the background: the user interface does not wait for the sound to end.
    auto *effect = new QSoundEffect(this);
    // The effect is the connection's context, so the handler cannot run after its deletion.
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(path));
    effect->play();
}

void SoundPlayer::Stop()
{
    const auto effects = findChildren<QSoundEffect *>(Qt::FindDirectChildrenOnly);
    for (QSoundEffect *effect : effects) {
        effect->stop();
        effect->deleteLater();
    }
}
