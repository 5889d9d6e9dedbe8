#pragma once
// Short sounds (card read, photo taken, check passed or failed) played from one folder.
// Names are matched whatever their case: the callers spell them as the files were shipped
// on a system that ignored case. A missing file plays nothing.

#include <QObject>
#include <QString>
#include <QStringList>

class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);

    void SetFolder(const QString &folder) { soundFolder = folder; }
    QString Folder() const { return soundFolder; }

    // The file of this name in the folder ("" when there is none).
    QString FilePath(const QString &name) const;
    // Starts the sound and returns at once.
    void Play(const QString &name);
    // Stops every sound of this player that still plays.
    void Stop();

    // Tests: every path played from now on is appended here (nullptr: stop recording).
    static void SetRecorder(QStringList *played);

private:
    QString soundFolder;
};
