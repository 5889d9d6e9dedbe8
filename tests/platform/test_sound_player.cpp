// Sounds are looked up in the player's folder whatever the case of their names; a missing
// file plays nothing and returns at once.
#include "TimeScale.h"
#include "SoundPlayer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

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

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(SoundPlayerTest, NamesAreMatchedIgnoringCaseOnlyInTheFolder)
{
    QTemporaryDir folder, elsewhere;
    writeBytes(QDir(folder.path()).filePath("CAMERA.WAV"), silentWave());
    writeBytes(QDir(folder.path()).filePath("no1.wav"), silentWave());
    writeBytes(QDir(elsewhere.path()).filePath("pass.wav"), silentWave());
    SoundPlayer player;
    player.SetFolder(folder.path());

    EXPECT_EQ(player.FilePath("CAMERA.wav"), QDir(folder.path()).filePath("CAMERA.WAV"));
    EXPECT_EQ(player.FilePath("camera.wav"), QDir(folder.path()).filePath("CAMERA.WAV"));
    EXPECT_EQ(player.FilePath("no1.wav"), QDir(folder.path()).filePath("no1.wav"));
    EXPECT_TRUE(player.FilePath("readcard.wav").isEmpty());
    EXPECT_TRUE(player.FilePath("").isEmpty());
    // Not the current directory at the time of the call.
    QDir::setCurrent(elsewhere.path());
    EXPECT_TRUE(player.FilePath("pass.wav").isEmpty());
}

TEST(SoundPlayerTest, PlaysANameInAnotherCaseIgnoresAMissingFileAndNeverWaits)
{
    QTemporaryDir folder;
    writeBytes(QDir(folder.path()).filePath("sele.wav"), silentWave());
    SoundPlayer player;
    player.SetFolder(folder.path());
    QStringList played;
    SoundPlayer::SetRecorder(&played);
    QElapsedTimer clock;
    clock.start();
    player.Play("absent.wav");
    EXPECT_TRUE(player.findChildren<QSoundEffect *>().isEmpty());
    player.Play("SELE.WAV");
    // With or without an audio device the calls return at once and nothing hangs.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    SoundPlayer::SetRecorder(nullptr);
    EXPECT_LT(clock.elapsed(), vsc_test::Bound(5000));
    EXPECT_EQ(played, QStringList{QDir(folder.path()).filePath("sele.wav")});

    // Qt loads a sample in a thread of its own, shared by every effect of the same file: the test
    // ends once it is loaded, not while that thread still calls into an application that is going.
    QSoundEffect sameSample;
    sameSample.setSource(QUrl::fromLocalFile(QDir(folder.path()).filePath("sele.wav")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sameSample.status() != QSoundEffect::Loading; }, vsc_test::Bound(5000)));
}
