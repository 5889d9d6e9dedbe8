// The two device frames' own rules: finger names and numbers, quality scores, rejected
// captures, comparison thresholds, the list walk and what a take leaves in the list.
#include "FingerTestSupport.h"

TEST(FingerFrames, FingerNumbersAndQualityScores)
{
    const std::pair<const char16_t *, int> numbers[] = {{u"左手大拇指", 1},  {u"左手食指", 2},  {u"右手小拇指", 10},
                                                        {u"左脚大拇指", 11}, {u"右脚中指", 18}, {u"右脚小拇指", 20},
                                                        {u"大拇指", 0},      {u"", 0}};
    for (const auto &[name, number] : numbers)
        EXPECT_EQ(TFingerBioKey_Frame::FingerNumberOf(QString::fromUtf16(name)), number);
    const std::pair<int, int> scores[] = {{3, 100},  {4, 100},  {20, 90},  {21, 89}, {40, 80},
                                          {100, 60}, {200, 40}, {2000, 0}, {2001, 0}};
    for (const auto &[raw, score] : scores)
        EXPECT_EQ(TFinger_Frame::QualityScore(raw), score) << raw;
    EXPECT_EQ(TFingerBioKey_Frame::FingerNames().size(), 20);
    EXPECT_EQ(TFinger_Frame::FingerNames().size(), 10);
}

TEST_F(FingerTest, EngineFrameRules)
{
    FingerMarkList list;
    TFingerBioKey_Frame frame;
    frame.Sounds()->SetFolder(path(QStringLiteral("sounds")));
    frame.SetFingerList(&list);

    // Nothing starts before a work type is chosen.
    frame.BeginVerify(10, QStringLiteral("A1"));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("设备未初始化！")});
    EXPECT_FALSE(frame.IsWorking());

    // A blank finger name during a take: the first or second finger by number; the combo then
    // shows item FingerNo mod 10.
    frame.SetWorkType(3);
    frame.SetFinger(QStringLiteral(" "), 0);
    EXPECT_EQ(frame.cmbFinger->currentText(), QStringLiteral("左手大拇指"));
    frame.SetFinger(QString(), 1);
    EXPECT_EQ(frame.cmbFinger->currentText(), QStringLiteral("左手食指"));

    // Events while no work runs change nothing.
    frame.Label_Do->setText(QStringLiteral("x"));
    frame.ZKFPEngX1FeatureInfo(0);
    frame.ZKFPEngX1CaptureToFile(false);
    EXPECT_EQ(frame.Label_Do->text(), QStringLiteral("x"));

    // The engine keeps the version it was first opened with.
    frame.SetWorkType(2);
    frame.BeginVerify(10, QStringLiteral("A1"));
    ASSERT_TRUE(frame.IsWorking());
    EXPECT_EQ(engine->FPEngineVersion, QStringLiteral("10"));
    frame.SetWorkType(2);
    frame.BeginVerify(9, QStringLiteral("A1"));
    EXPECT_EQ(engine->FPEngineVersion, QStringLiteral("10"));

    // A list whose first entry is another athlete's ends the scan without a comparison.
    list = {FingerMark{QStringLiteral("B2"), QStringLiteral("左手食指"), 1, 10, 1,
                       FingerFeatures::MakeTemplate(DrawFinger(5))},
            FingerMark{QStringLiteral("A1"), QStringLiteral("左手中指"), 1, 10, 1,
                       FingerFeatures::MakeTemplate(DrawFinger(5))}};
    frame.SetMatchFailHandler(&RecordMatchFail);
    frame.SetMatchOKHandler(&RecordMatchOK);
    engine->Press(DrawFinger(5));
    QTRY_COMPARE(record.matchFail.size(), 1);
    EXPECT_EQ(record.matchFail.first(), (MatchCall{1, QStringLiteral("A1"), QString()}));
    EXPECT_TRUE(record.matchOK.isEmpty());

    frame.CloseEngine();
    EXPECT_FALSE(engine->Active());
    EXPECT_EQ(engine->OpenCaches(), 0);
}

TEST_F(FingerTest, EngineTakeFromAPictureUpdatesTheListOnlyWhenAccepted)
{
    static int answer = 0;
    FingerUploadHandler upload = [](int, const QString &, const QString &, const QByteArray &,
                                    const QByteArray *image) { return image ? -5 : answer; };
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        DrawFinger(7).save(&buffer, "PNG");
    }
    for (int given : {-1, 0}) {
        answer = given;
        FingerMarkList list = {
            FingerMark{QStringLiteral("A1"), QStringLiteral("左手大拇指"), 1, 9, 1, QByteArray("old")}};
        TFingerBioKey_Frame frame;
        frame.SetFingerList(&list);
        frame.SetUploadHandler(upload);
        frame.SetWorkType(5);
        frame.BeginTakeByImage(0, QString::fromLatin1(png.toBase64()), QStringLiteral("A1"),
                               QStringLiteral("左手大拇指"));
        QTRY_VERIFY(!frame.IsWorking());
        EXPECT_EQ(list.first().Template == QByteArray("old"), given != 0);
        EXPECT_EQ(list.first().EngineType, given == 0 ? 10 : 9);
    }
}

TEST_F(FingerTest, SensorRejectsUnusableCapturesAndCalibratesAtTheThirdAndEighteenth)
{
    FingerMarkList list;
    TFinger_Frame frame;
    frame.SetFingerList(&list);
    frame.SetWorkType(2);
    frame.StartWork(2);
    ASSERT_TRUE(frame.IsWorking());
    frame.Match_Timer->stop(); // the test drives the ticks
    sensor->Press(DrawFlat());
    for (int i = 1; i <= 18; ++i) {
        frame.Match_TimerTimer();
        const int expected = i >= 18 ? 2 : i >= 3 ? 1 : 0;
        EXPECT_EQ(sensor->calibrations, expected) << i;
    }
    EXPECT_EQ(frame.GetRejectCount(), 3);
    // A faint finger asks to be held steady and is not taken: a score of 29 is too low, 30 is taken.
    sensor->Press(DrawFaint(5, 0.06));
    frame.Match_TimerTimer();
    EXPECT_LT(frame.TrackBar->value(), 30);
    EXPECT_EQ(frame.Label_Do->text(), QStringLiteral("请稳住手指..."));
    // A new press after the finger was lifted.
    sensor->Lift();
    frame.Match_TimerTimer();
    EXPECT_EQ(frame.Label_Do->text(), QStringLiteral("请按手指..."));
    sensor->Press(DrawFinger(5));
    sensor->forcedRawQuality = 651;
    frame.Match_TimerTimer();
    EXPECT_EQ(frame.TrackBar->value(), 29);
    EXPECT_EQ(frame.Label_Do->text(), QStringLiteral("请稳住手指..."));
    EXPECT_TRUE(record.matchFail.isEmpty());
    sensor->forcedRawQuality = 650;
    frame.Match_TimerTimer();
    EXPECT_FALSE(frame.ShowPanel_Match->isHidden()); // an empty list: taken and not found
}

TEST_F(FingerTest, SensorPassesAtSixHundredFifty)
{
    for (int score : {649, 650}) {
        record = HostRecord();
        FingerMarkList list = {FingerMark{QStringLiteral("A1"), QStringLiteral("左手食指"), 0, 10, 1,
                                          FingerFeatures::MakeTemplate(DrawFinger(5))}};
        TFinger_Frame frame;
        frame.SetFingerList(&list);
        frame.SetMatchOKHandler(&RecordMatchOK);
        frame.SetMatchFailHandler(&RecordMatchFail);
        frame.SetWorkType(2);
        frame.BeginMatch(QStringLiteral("A1"), QStringLiteral("左手食指"));
        sensor->forcedScore = score;
        sensor->Press(DrawFinger(5));
        QTRY_COMPARE(record.matchOK.size() + record.matchFail.size(), 1);
        const MatchCall expected{0, QStringLiteral("A1"), QStringLiteral("左手食指")};
        EXPECT_EQ(score >= 650 ? record.matchOK.first() : record.matchFail.first(), expected) << score;
        if (score >= 650) {
            QTRY_VERIFY(!frame.IsWorking());
            EXPECT_FALSE(sensor->IsOpen());
        } else {
            EXPECT_FALSE(frame.ShowPanel_Match->isHidden());
            frame.LbStop_Match->click();
            EXPECT_FALSE(frame.IsWorking());
            EXPECT_FALSE(sensor->IsOpen());
        }
    }
}

TEST_F(FingerTest, SensorTakeReportsItsFingerNumberAndMatchesWithTheSensorStillOpen)
{
    QPointer<TFingerForm> form = OpenForm(0);
    TFinger_Frame *frame = form->myFingerFrame;
    FingerModule::StartTake(QStringLiteral("A1"), QStringLiteral("张三"), 1);
    EXPECT_EQ(frame->lbTitle->text(), QStringLiteral("录入第二指纹"));
    sensor->Press(DrawFinger(5));
    QTRY_COMPARE(record.workEnds, QList<int>{1});
    ASSERT_EQ(standIn->RequestCount(), 2u);
    EXPECT_EQ(standIn->Requests()[0].decoded.value("fingertype", ""), "0");
    EXPECT_EQ(standIn->Requests()[0].decoded.value("enginetype", ""), "10");
    EXPECT_TRUE(sensor->IsOpen());
    ASSERT_EQ(form->GetFingerList().size(), 1);
    EXPECT_EQ(form->GetFingerList().first().FingerType, 0);
    // The finger still lies on the sensor: the match compares it at once.
    QTRY_COMPARE(record.matchOK.size(), 1);
    EXPECT_EQ(record.matchOK.first(), (MatchCall{0, QStringLiteral("A1"), QStringLiteral("左手食指")}));
    // The sensor never ends the form's work.
    EXPECT_FALSE(form.isNull());
}
