// The data module's short sounds: card read, reading stopped, check passed or failed.
#include "DataModule.h"

#include <QDir>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QString TDM::SoundFilePath(const QString &name) const
{
    const QString fileName = QFileInfo(name).fileName();
    if (fileName.isEmpty() || AppDir.isEmpty())
        return QString();
    const QDir dir(AppDir);
    const QFileInfo exact(dir.filePath(fileName));
    if (exact.isFile())
        return exact.filePath();
    // The callers spell the names as the files were shipped on a system that ignored case.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Readable);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

void TDM::PlaySoundFile(const QString &name)
{
    const QString path = SoundFilePath(name);
    if (path.isEmpty())
        return;
    // Played in the background: the user interface does not wait for the sound to end.
    auto *effect = new QSoundEffect(this);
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
