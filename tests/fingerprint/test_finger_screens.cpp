// Screenshots of the fingerprint window taking a finger and showing the warning after a
// failed verification, for a reviewer.
#include "FingerTestSupport.h"

namespace {

void SaveShot(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name)));
}

} // namespace

TEST_F(FingerTest, ScreensOfATakeAndOfTheWarning)
{
    QPointer<TFingerForm> form = OpenForm(1);
    FingerModule::SetPosition(200, 100, 210, 330);
    FingerModule::StartTake(QStringLiteral("A1"), QStringLiteral("张三"), 0);
    engine->Press(DrawFinger(5));
    // One press leaves one of the take's two to go, so this caption proves the press was handled
    // before the picture is made.
    QTRY_COMPARE(form->myFingerBioKeyFrame->Label_Do->text(), QStringLiteral("再按1次手指!"));
    QTest::qWait(100);
    SaveShot(form, QStringLiteral("finger-take.png"));
    FingerModule::QuitForm();

    // The stored template comes from drawing 5 and the press below from drawing 9, so the match
    // has to fail and raise the warning.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({FingerRow(QStringLiteral("A1"), QStringLiteral("左手大拇指"), 10,
                                                          FingerFeatures::MakeTemplate(DrawFinger(5)))})));
    form = OpenForm(1);
    FingerModule::SetPosition(200, 100, 210, 330);
    FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
    engine->Press(DrawFinger(9));
    QTRY_VERIFY(form->myFingerBioKeyFrame->IsWarningOn());
    QTest::qWait(100);
    SaveShot(form, QStringLiteral("finger-warning.png"));
}

TEST_F(FingerTest, DemoFingersTakeAMatchingFingerAndVerifyTheDemoAthlete)
{
    const QString folder = QStringLiteral(VSC_CONFIG_DIR "/finger-demo");
    SetFingerDevices({[this, folder] {
                          auto made = std::make_unique<FingerEngineStandIn>(folder);
                          // The pointer is kept before ownership moves to the caller; engine
                          // reaches the new device only once this factory has run.
                          engine = made.get();
                          return std::unique_ptr<FingerEngineDevice>(std::move(made));
                      },
                      {}});
    QFile file(QStringLiteral(VSC_CONFIG_DIR "/demo-rules/fingerprint.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    Json rules;
    ASSERT_TRUE(ParseJson(file.readAll(), rules));
    QString error;
    ASSERT_TRUE(standIn->LoadRules(rules, &error)) << error.toStdString();

    // 第一指纹采集: two presses, then the third picture is the same finger.
    QPointer<TFingerForm> form = OpenForm(1);
    FingerModule::StartTake(QStringLiteral("A0001"), QStringLiteral("赵运动"), 0);
    engine->Press();
    engine->Press();
    QTRY_COMPARE(record.workEnds, QList<int>{1});
    engine->Press();
    // The QPointer turns null when the window is destroyed, so this waits for the confirmed finger
    // to take the window down.
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(record.matchOK, (QList<MatchCall>{{1, QStringLiteral("A0001"), QStringLiteral("左手大拇指")}}));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The fourth picture is another finger; the first again matches the stored one.
    form = OpenForm(1);
    FingerModule::StartMatch(QStringLiteral("A0001"), QStringLiteral("赵运动"));
    engine->Press();
    QTRY_COMPARE(record.matchFail.size(), 1);
    // Pressed on the same window: a failed match leaves it open for another try.
    engine->Press();
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(record.matchOK.size(), 2);

    // Any other listed athlete is answered with the demo finger under its own id.
    form = OpenForm(1);
    FingerModule::StartMatch(QStringLiteral("AT0007"), QStringLiteral("吴小燕"));
    engine->Press();
    QTRY_VERIFY(form.isNull());
    ASSERT_EQ(record.matchOK.size(), 3);
    EXPECT_EQ(record.matchOK.back(), (MatchCall{1, QStringLiteral("AT0007"), QStringLiteral("右手食指")}));
    EXPECT_TRUE(standIn->UnansweredRequests().empty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
