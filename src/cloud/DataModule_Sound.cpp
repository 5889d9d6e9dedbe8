// The data module's short sounds, played from the start-up folder.
#include "DataModule.h"

#include "SoundPlayer.h"

QString TDM::SoundFilePath(const QString &name) const
{
    SoundPlayer probe;
    probe.SetFolder(AppDir);
    return probe.FilePath(name);
}

void TDM::PlaySoundFile(const QString &name)
{
    if (!soundPlayer)
        soundPlayer = new SoundPlayer(this);
    soundPlayer->SetFolder(AppDir);
    soundPlayer->Play(name);
}
