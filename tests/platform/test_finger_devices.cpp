// The stand-in fingerprint devices: which pictures are fingers, which fingers match, and the
// engine's events for a take and a capture.
#include "FingerSketch.h"
#include "finger/FingerStandIn.h"

#include <QBuffer>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace FingerFeatures;

namespace {

// Saves one drawn finger per seed as f0.png, f1.png and so on, so the order of the seeds is also
// the name order of the files. The caller keeps the QTemporaryDir alive while a device uses the
// returned path, as its destructor removes the folder.
QString folderWith(QTemporaryDir &dir, const QList<quint32> &seeds)
{
    for (int i = 0; i < seeds.size(); ++i)
        DrawFinger(seeds[i]).save(QDir(dir.path()).filePath(QStringLiteral("f%1.png").arg(i)));
    return dir.path();
}

} // namespace

TEST(FingerStandIn, APictureMatchesItselfAlsoResavedAsJpeg)
{
    for (quint32 seed : {1u, 7u, 42u}) {
        const QImage finger = DrawFinger(seed);
        const QByteArray templ = MakeTemplate(finger);
        ASSERT_FALSE(templ.isEmpty());
        // A template scores the full 1000 against itself. JPEG alters the pixels, so a resaved
        // picture need only reach 900.
        EXPECT_EQ(EngineVersionOf(templ), 10);
        EXPECT_EQ(Score(templ, templ), 1000);
        for (int quality : {60, 85})
            EXPECT_GE(Score(templ, MakeTemplate(ResavedAsJpeg(finger, quality))), 900) << seed << " q" << quality;
    }
}

TEST(FingerStandIn, NoTwoOfTwentyFingersMatch)
{
    QList<QByteArray> templates;
    for (quint32 seed = 1; seed <= 20; ++seed)
        templates.append(MakeTemplate(DrawFinger(seed)));
    // Keeps the highest score over the 190 different pairs (20 * 19 / 2); j starts at i + 1, so no
    // template meets itself.
    int worst = 0;
    for (int i = 0; i < templates.size(); ++i)
        for (int j = i + 1; j < templates.size(); ++j)
            worst = std::max(worst, Score(templates[i], templates[j]));
    EXPECT_LT(worst, PassScore);
    // This fixed bound stands apart from PassScore, so raising PassScore alone cannot hide fingers
    // that have grown too alike.
    EXPECT_LT(worst, 650);
}

TEST(FingerStandIn, BlankAndFlatPicturesAreUnusable)
{
    // A null picture and an even one both give an empty template, which is how callers learn that
    // there is no finger.
    EXPECT_TRUE(MakeTemplate(QImage()).isEmpty());
    EXPECT_TRUE(MakeTemplate(DrawFlat()).isEmpty());
    EXPECT_FALSE(Usable(DrawFlat(0)));
    EXPECT_TRUE(Usable(DrawFinger(3)));
    // The raw quality figure rises as the contrast falls.
    const int sharp = RawQuality(DrawFaint(3, 0.9));
    const int faint = RawQuality(DrawFaint(3, 0.3));
    const int flat = RawQuality(DrawFlat());
    EXPECT_LT(sharp, faint);
    EXPECT_LT(faint, flat);
    // A faint finger is usable, if poorly.
    EXPECT_TRUE(Usable(DrawFaint(3, 0.06)));
    EXPECT_GT(RawQuality(DrawFaint(3, 0.06)), 650);
    EXPECT_LT(sharp, 20);
    // Bytes that are no template score 0, the same as a plain mismatch.
    EXPECT_EQ(Score(QByteArray("not a template"), MakeTemplate(DrawFinger(3))), 0);
}

TEST(FingerStandIn, WithoutItsFolderTheDevicesDoNotStart)
{
    // Braces are needed here: with round brackets the line would declare a function instead of an
    // engine.
    FingerEngineStandIn engine{QString()};
    EXPECT_NE(engine.InitEngine(), 0);
    EXPECT_FALSE(engine.Active());
    FingerSensorStandIn sensor(QStringLiteral("/nonexistent/finger"));
    EXPECT_FALSE(sensor.InitializeSensor());
}

TEST(FingerStandIn, EngineTakesWithTwoPressesCountingDown)
{
    QTemporaryDir dir;
    FingerEngineStandIn engine(folderWith(dir, {5, 6}));
    ASSERT_EQ(engine.InitEngine(), 0);
    // The spies are attached before the first press, so no event is missed.
    QSignalSpy features(&engine, &FingerEngineDevice::OnFeatureInfo);
    QSignalSpy enrolled(&engine, &FingerEngineDevice::OnEnrollToFile);
    engine.EnrollCount = 2;
    engine.BeginEnroll();
    engine.Press(DrawFinger(5));
    // Events come through the queue, never from inside the press.
    EXPECT_EQ(features.count(), 0);
    // With EnrollCount 2 the index reads 2 after the first good press, stays 2 through the flat
    // one and reads 1 once the second good press completes the take.
    EXPECT_EQ(engine.EnrollIndex(), 2);
    // Runs the event loop until the queued event has arrived; a plain comparison would still see
    // 0.
    QTRY_COMPARE(features.count(), 1);
    EXPECT_EQ(features.at(0).at(0).toInt(), 0);
    engine.Press(DrawFlat()); // not a finger: quality not 0, the press does not count
    QTRY_COMPARE(features.count(), 2);
    EXPECT_NE(features.at(1).at(0).toInt(), 0);
    EXPECT_EQ(engine.EnrollIndex(), 2);
    engine.Press(ResavedAsJpeg(DrawFinger(5), 85));
    QTRY_COMPARE(enrolled.count(), 1);
    EXPECT_EQ(engine.EnrollIndex(), 1);
    EXPECT_TRUE(engine.IsRegister());
    // Starts as true so that the check below proves VerFinger wrote false to it. The two zero
    // bytes added to the template must not spoil the match.
    bool changed = true;
    EXPECT_TRUE(
        engine.VerFinger(engine.GetTemplate() + QByteArray(2, '\0'), MakeTemplate(DrawFinger(5)), false, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(engine.VerFinger(engine.GetTemplate(), MakeTemplate(DrawFinger(6)), false, changed));
    EXPECT_FALSE(engine.PrintImageAt(128, 180).isNull());
}

TEST(FingerStandIn, PressesTakeTheFolderPicturesInNameOrderCycling)
{
    QTemporaryDir dir;
    FingerSensorStandIn sensor(folderWith(dir, {11, 12}));
    ASSERT_TRUE(sensor.InitializeSensor());
    // Before any press there is no image, which the sensor reports as handle 0.
    EXPECT_EQ(sensor.CaptureImage(), 0);
    QList<QByteArray> seen;
    // Three presses over two pictures take f0.png, f1.png and f0.png again, so the third template
    // must equal the first byte for byte.
    for (int i = 0; i < 3; ++i) {
        sensor.Press();
        const int image = sensor.CaptureImage();
        ASSERT_NE(image, 0);
        EXPECT_EQ(sensor.TestImageQuality(image), 0);
        const int templ = sensor.ExtractTemplate(image);
        seen.append(sensor.SaveTemplateToMemory(templ));
        sensor.Lift();
    }
    EXPECT_EQ(Score(seen[0], MakeTemplate(DrawFinger(11))), 1000);
    EXPECT_EQ(Score(seen[1], MakeTemplate(DrawFinger(12))), 1000);
    EXPECT_EQ(seen[2], seen[0]);
    // A picture handed to Press is used instead of the folder's next one. The flat one is captured
    // but gives quality 2 and template handle 0, yet can still be saved as a BMP.
    sensor.Press(DrawFlat());
    const int flat = sensor.CaptureImage();
    EXPECT_EQ(sensor.TestImageQuality(flat), 2);
    EXPECT_EQ(sensor.ExtractTemplate(flat), 0);
    QImage bmp;
    EXPECT_TRUE(bmp.loadFromData(sensor.SaveImageToBMPMemory(flat), "BMP"));
}
