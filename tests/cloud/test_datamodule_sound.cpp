// The data module plays its sounds from the working directory recorded at start-up.
#include "DataModuleFixture.h"

#include "SoundPlayer.h"

TEST_F(DataModuleTest, SoundsComeFromTheStartUpFolder)
{
    TDM &m = MakeDM();
    QTemporaryDir appDir;
    m.AppDir = appDir.path();
    WriteBytes(QDir(appDir.path()).filePath("CAMERA.WAV"), QByteArray("RIFF"));
    EXPECT_EQ(m.SoundFilePath("camera.wav"), QDir(appDir.path()).filePath("CAMERA.WAV"));

    QStringList played;
    SoundPlayer::SetRecorder(&played);
    m.PlaySoundFile("Camera.wav");
    m.PlaySoundFile("absent.wav");
    SoundPlayer::SetRecorder(nullptr);
    EXPECT_EQ(played, QStringList{QDir(appDir.path()).filePath("CAMERA.WAV")});
}
