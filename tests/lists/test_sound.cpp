// Sound files are looked up in the working directory recorded at start-up, whatever the
// case of their names; a missing file plays nothing and returns at once.
#include "DataModuleFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSoundEffect>

namespace {

// A short silent PCM wave file.
QByteArray silentWave()
{
    const quint32 samples = 800;
    QByteArray data;
    auto u32 = [&data](quint32 v) {
        for (int i = 0; i < 4; ++i)
            data.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&data](quint16 v) {
        data.append(char(v & 0xFF));
        data.append(char(v >> 8));
    };
    data.append("RIFF");
    u32(36 + samples * 2);
    data.append("WAVEfmt ");
    u32(16);
    u16(1);     // PCM
    u16(1);     // mono
    u32(8000);  // rate
    u32(16000); // bytes per second
    u16(2);
    u16(16);
    data.append("data");
    u32(samples * 2);
    data.append(QByteArray(int(samples * 2), '\0'));
    return data;
}

} // namespace

TEST_F(DataModuleTest, SoundFilesAreFoundInTheStartUpFolderIgnoringCase)
{
    TDM &m = MakeDM();
    QTemporaryDir appDir, elsewhere;
    m.AppDir = appDir.path();
    WriteBytes(QDir(appDir.path()).filePath("CAMERA.WAV"), silentWave());
    WriteBytes(QDir(appDir.path()).filePath("no1.wav"), silentWave());
    WriteBytes(QDir(elsewhere.path()).filePath("pass.wav"), silentWave());

    EXPECT_EQ(m.SoundFilePath("CAMERA.wav"), QDir(appDir.path()).filePath("CAMERA.WAV"));
    EXPECT_EQ(m.SoundFilePath("camera.wav"), QDir(appDir.path()).filePath("CAMERA.WAV"));
    EXPECT_EQ(m.SoundFilePath("no1.wav"), QDir(appDir.path()).filePath("no1.wav"));
    EXPECT_TRUE(m.SoundFilePath("readcard.wav").isEmpty());
    EXPECT_TRUE(m.SoundFilePath("").isEmpty());

    // Not the current directory at the time of the call.
    QDir::setCurrent(elsewhere.path());
    EXPECT_TRUE(m.SoundFilePath("pass.wav").isEmpty());
}

TEST_F(DataModuleTest, PlayingNeverWaitsForTheSound)
{
    TDM &m = MakeDM();
    m.AppDir = work.path();
    WriteBytes(work.filePath("sele.wav"), silentWave());
    QElapsedTimer clock;
    clock.start();
    m.PlaySoundFile("absent.wav");
    EXPECT_TRUE(m.findChildren<QSoundEffect *>().isEmpty());
    m.PlaySoundFile("sele.wav");
    m.PlaySoundFile("SELE.WAV");
    // With or without an audio device the calls return at once and nothing hangs.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LT(clock.elapsed(), 5000);
}
