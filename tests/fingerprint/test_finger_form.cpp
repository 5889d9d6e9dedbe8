// The fingerprint form on the engine: a take with its two uploads and the match that follows,
// the upload rules, and the verification against an athlete's stored templates.
#include "FingerTestSupport.h"
#include "Meanwhile.h"
#include "QueuedTyping.h"

#include <QBuffer>
#include <QLineEdit>
#include <QTimer>

namespace {

// The lists this is compared with are not in alphabetical order, so a comparison checks the order
// in which the service receives the fields as well as which fields are there.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    return keys;
}

} // namespace

// Runs one whole take and the match after it, twice. Finger 5 is enrolled both times; then finger
// 5 is pressed again and must match, or finger 9 is pressed and must fail.
TEST_F(FingerTest, TakeUploadsTemplateThenPictureAndMatchesTheFingerJustTaken)
{
    struct Case
    {
        quint32 matchSeed;
        bool matches;
    };
    for (const Case &c : {Case{5, true}, Case{9, false}}) {
        record = HostRecord();
        played.clear();
        standIn->ClearRequests();
        // The form deletes itself when its work ends. The QPointer turns null at that moment,
        // which lets the test wait for the close without touching a dead object.
        QPointer<TFingerForm> form = OpenForm(1);
        TFingerBioKey_Frame *frame = form->myFingerBioKeyFrame;
        FingerModule::StartTake(QStringLiteral("A1"), QStringLiteral("张三"), 0);
        EXPECT_EQ(form->lbTitle->text(), QStringLiteral("张三 指纹采集"));
        EXPECT_EQ(frame->lbTitle->text(), QStringLiteral("录入第一指纹"));
        EXPECT_EQ(frame->CurrentStyle(), QStringLiteral("psOffice2007Obsidian"));
        // The user picks another finger before pressing.
        frame->cmbFinger->setCurrentIndex(17);
        // Index 17 is the eighteenth finger, 右脚中指. The same choice must come back as number 18 in
        // the work-end callback and as the finger name in the uploads, the list and the match.
        frame->cmbFingerChange();

        // A take needs two presses. Waiting for the prompt makes sure the first press was handled
        // before the second arrives, which is the same finger after lossy compression and so not
        // an identical image.
        engine->Press(DrawFinger(5));
        QTRY_COMPARE(frame->Label_Do->text(), QStringLiteral("再按1次手指!"));
        engine->Press(ResavedAsJpeg(DrawFinger(5), 85));
        // The work end is reported only after both uploads succeeded, and by then the form has
        // moved on to the match, as its new title shows.
        QTRY_COMPARE(record.workEnds, QList<int>{18});
        EXPECT_EQ(form->lbTitle->text(), QStringLiteral("张三 指纹比对"));
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

        const auto requests = standIn->Requests();
        // An assertion rather than an expectation, because the code below indexes both requests.
        ASSERT_EQ(requests.size(), 2u);
        for (const RecordedRequest &r : requests) {
            EXPECT_EQ(r.interfaceName, QStringLiteral("Interface_Athlete_Info_Function"));
            EXPECT_EQ(r.mode, 2);
            EXPECT_TRUE(r.signatureOk);
        }
        // The template goes first, as phototype 98, and alone carries fingertype and enginetype;
        // the picture follows as 99 without them.
        EXPECT_EQ(keysOf(requests[0].decoded),
                  QStringList({"orgid", "userid", "mstaffid", "athleteid", "phototype", "photoid", "finger",
                               "functitle", "fingertype", "enginetype"}));
        EXPECT_EQ(requests[0].decoded.value("orgid", ""), "O1");
        EXPECT_EQ(requests[0].decoded.value("userid", ""), "U1");
        EXPECT_EQ(requests[0].decoded.value("mstaffid", ""), "S1");
        EXPECT_EQ(requests[0].decoded.value("phototype", ""), "98");
        EXPECT_EQ(requests[0].decoded.value("finger", ""), "右脚中指");
        EXPECT_EQ(requests[0].decoded.value("functitle", ""), "photoupload");
        EXPECT_EQ(requests[0].decoded.value("fingertype", ""), "1");
        EXPECT_EQ(requests[0].decoded.value("enginetype", ""), "10");
        // The binary travels outside the JSON fields, as Base64 in the extra part. It must decode
        // to exactly the template the engine holds.
        EXPECT_EQ(QByteArray::fromBase64(requests[0].extra.toLatin1()), engine->GetTemplate());
        EXPECT_EQ(keysOf(requests[1].decoded), QStringList({"orgid", "userid", "mstaffid", "athleteid", "phototype",
                                                            "photoid", "finger", "functitle"}));
        EXPECT_EQ(requests[1].decoded.value("phototype", ""), "99");
        // FF D8 is the marker that opens a JPEG file, so the picture is sent as JPEG data.
        EXPECT_TRUE(QByteArray::fromBase64(requests[1].extra.toLatin1()).startsWith("\xFF\xD8"));
        // The new template enters the form's list without being fetched again: only the two
        // uploads were recorded.
        ASSERT_EQ(form->GetFingerList().size(), 1);
        EXPECT_EQ(form->GetFingerList().first().FingerName, QStringLiteral("右脚中指"));

        engine->Press(DrawFinger(c.matchSeed));
        // After a take the form closes whether the match succeeds or fails. A verification started
        // with StartMatch differs: there a failure leaves the form open for another press.
        QTRY_VERIFY(form.isNull());
        const MatchCall expected{1, QStringLiteral("A1"), QStringLiteral("右脚中指")};
        // Comparing whole lists proves that exactly one of the two callbacks ran, and ran once.
        // Kind 1 is the engine, and a failed match here still names the finger that was taken.
        EXPECT_EQ(record.matchOK, c.matches ? QList<MatchCall>{expected} : QList<MatchCall>{});
        EXPECT_EQ(record.matchFail, c.matches ? QList<MatchCall>{} : QList<MatchCall>{expected});
        EXPECT_EQ(FingerModule::Form(), nullptr);
        EXPECT_FALSE(engine == nullptr);
        EXPECT_TRUE(Sounds().contains(c.matches ? QStringLiteral("Pass.wav") : QStringLiteral("no1.wav")));
        EXPECT_EQ(Sounds().first(), QStringLiteral("Please.wav"));
        EXPECT_TRUE(Sounds().contains(QStringLiteral("camera.wav")));
    }
}

// Calls the upload directly with sizes around the limits and with service failures, and checks the
// answer, the number of requests and the messages shown.
TEST_F(FingerTest, UploadSendsOnlyUsableTakesAndReportsFailures)
{
    TFingerForm *form = OpenForm(1);
    struct Case
    {
        // Lengths in bytes of the dummy data; the upload judges a take by size, so the content
        // does not matter.
        int templateBytes;
        int imageBytes; // -1: no picture (a take from a picture)
        int templateRet;
        int imageRet;
        int answer;
        int requests;
        QStringList messages;
    };
    const QString retake = QStringLiteral("采集的指纹质量不高，请重新采集");
    // A template needs at least 10 bytes and a picture at least 100; one byte less gives -999 and
    // sends nothing. A failed template upload answers -1 and skips the picture. A failed picture
    // upload shows its message but still answers 0, because the template is already stored.
    const Case cases[] = {
        {9, 100, 0, 0, -999, 0, {retake}},
        {10, 99, 0, 0, -999, 0, {retake}},
        {10, 100, 0, 0, 0, 2, {}},
        {10, -1, 0, 0, 0, 1, {}},
        {10, 100, -7, 0, -1, 1, {QStringLiteral("模板未保存")}},
        {10, 100, 0, -8, 0, 2, {QStringLiteral("图片未保存")}},
    };
    for (const Case &c : cases) {
        standIn->ClearRequests();
        dialogs->messages.clear();
        // Both uploads use the same interface, so the reply is chosen by phototype: 99 is the
        // picture, and the rest is treated as the template.
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [&c](const RecordedRequest &r) {
            const bool picture = r.decoded.value("phototype", "") == "99";
            const int ret = picture ? c.imageRet : c.templateRet;
            return ret < 0
                       ? StandInReply::Code(ret, picture ? QStringLiteral("图片未保存") : QStringLiteral("模板未保存"))
                       : StandInReply::Code(0);
        });
        const QByteArray templ(c.templateBytes, 'T');
        // The -1 case is raised to a length of 0 here, and the call below then passes a null
        // pointer instead of this empty array. Null means that there is no picture, which is not
        // the same as a picture that is too small.
        const QByteArray image(std::max(c.imageBytes, 0), 'I');
        const int answer = TFingerForm::UploadFinger(1, QStringLiteral("A1"), QStringLiteral("左手食指"), templ,
                                                     c.imageBytes < 0 ? nullptr : &image);
        EXPECT_EQ(answer, c.answer) << c.templateBytes << "/" << c.imageBytes;
        EXPECT_EQ(standIn->RequestCount(), size_t(c.requests)) << c.templateBytes << "/" << c.imageBytes;
        EXPECT_EQ(dialogs->messages, c.messages);
    }
    // UploadFinger is static, yet it leaves the service's message in the open form. The last case
    // failed on the picture, so that text remains.
    EXPECT_EQ(form->GetLastMessage(), QStringLiteral("图片未保存"));
}

// When the service refuses the template, the take is over: the message appears once, the picture
// is not sent, and the form closes without telling the host about a work end or a match.
TEST_F(FingerTest, FailedTemplateUploadEndsTheTakeWithoutWorkEndOrMatch)
{
    QPointer<TFingerForm> form = OpenForm(1);
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-3, QStringLiteral("不能保存")));
    FingerModule::StartTake(QStringLiteral("A1"), QStringLiteral("张三"), 1);
    // Finger number 1 in StartTake is the second finger, counted from zero, so the combo
    // preselects 左手食指.
    EXPECT_EQ(form->myFingerBioKeyFrame->cmbFinger->currentText(), QStringLiteral("左手食指"));
    engine->Press(DrawFinger(5));
    engine->Press(DrawFinger(5));
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("不能保存")});
    // One request means that the template was refused and the picture was not tried.
    EXPECT_EQ(standIn->RequestCount(), 1u);
    EXPECT_TRUE(record.workEnds.isEmpty());
    EXPECT_TRUE(record.matchOK.isEmpty() && record.matchFail.isEmpty());
}

// A take can start from a Base64 picture instead of the device. It needs no press, sends only the
// template, and closes the form without a match.
TEST_F(FingerTest, TakeFromAPictureSendsTheTemplateAlone)
{
    QPointer<TFingerForm> form = OpenForm(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DrawFinger(5).save(&buffer, "PNG");
    FingerModule::StartTakeByImage(QStringLiteral("A1"), QStringLiteral("张三"), QStringLiteral("左手中指"),
                                   QString::fromLatin1(png.toBase64()));
    // The take may already have finished and freed the form when StartTakeByImage returns, so the
    // title is read only if the form still exists.
    EXPECT_EQ(form.isNull() ? QString() : form->lbTitle->text(), QStringLiteral("张三 指纹转换"));
    QTRY_VERIFY(form.isNull());
    ASSERT_EQ(standIn->RequestCount(), 1u);
    const RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(r.decoded.value("finger", ""), "左手中指");
    EXPECT_EQ(r.decoded.value("phototype", ""), "98");
    // PNG is lossless, so the uploaded template must score the full 1000 against one made directly
    // from the same drawing.
    EXPECT_EQ(
        FingerFeatures::Score(QByteArray::fromBase64(r.extra.toLatin1()), FingerFeatures::MakeTemplate(DrawFinger(5))),
        1000);
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // Nothing was left in the program's folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath("fingerpic9.JPG")));
    EXPECT_FALSE(QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath("FingerPrint10.Jpg")));
}

// The device can report again while the take's upload waits on the service: the take completes once,
// and the form is not closed under the call that is still waiting.
TEST_F(FingerTest, ADeviceReportDuringTheUploadDoesNotCompleteTheTakeTwice)
{
    // The reply is held back for 400 ms so that the report sent at 150 ms falls inside the wait
    // for the upload.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Code(0, QStringLiteral("OK")).After(400));
    QPointer<TFingerForm> form = OpenForm(1);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DrawFinger(5).save(&buffer, "PNG");
    // The timer can fire only because events are still processed while the upload waits, which is
    // how a real device could report again at that point.
    QTimer::singleShot(150, engine, [this] { emit engine->OnEnrollToFile(true); });
    FingerModule::StartTakeByImage(QStringLiteral("A1"), QStringLiteral("张三"), QStringLiteral("左手中指"),
                                   QString::fromLatin1(png.toBase64()));
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 5000);
    // Longer than the 400 ms reply delay, so a second upload started by the extra report would
    // have time to show up in the count.
    QTest::qWait(600);
    EXPECT_EQ(standIn->RequestCount(), 1u) << "one take, one upload";
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// The engine's report that ends a take brings its uploads, on a slow service: the program's own
// work, so keys typed meanwhile into another window all arrive, in their order.
TEST_F(FingerTest, KeysTypedWhileATakeUploadsAllArrive)
{
    // The delay applies to each of the two uploads and gives the keys time to arrive while one is
    // still waiting.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Code(0, QStringLiteral("OK")).After(150));
    QPointer<TFingerForm> form = OpenForm(1);
    TFingerBioKey_Frame *frame = form->myFingerBioKeyFrame;
    FingerModule::StartTake(QStringLiteral("A1"), QStringLiteral("张三"), 0);
    engine->Press(DrawFinger(5));
    // The first press must be finished before another window takes the focus, so that the later
    // press is the one that completes the take.
    ASSERT_TRUE(QTest::qWaitFor([frame] { return frame->Label_Do->text() == QStringLiteral("再按1次手指!"); }));

    QWidget aside;
    auto *field = new QLineEdit(&aside);
    aside.resize(200, 60);
    aside.show();
    aside.activateWindow();
    // Keys are sent to the window, which passes them to its focused field; without an active
    // window and the focus set below they could be lost for reasons unrelated to the upload.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&aside));
    field->setFocus();
    bool typed = false;
    const auto meanwhile =
        RunOnceWhen([this] { return standIn->RequestCount() > 0; },
                    [&aside] {
                        for (const char c : {'a', 'b', 'c'})
                            QueueKeyTyping(Qt::Key_A + (c - 'a'), QString(QLatin1Char(c)), aside.windowHandle());
                    },
                    typed);
    engine->Press(ResavedAsJpeg(DrawFinger(5), 85));
    // Both uploads taken: the match after the take begins.
    ASSERT_TRUE(QTest::qWaitFor([this] { return record.workEnds == QList<int>{1}; }));
    // Without this check the test could not tell lost keys from keys that were never sent.
    ASSERT_TRUE(typed);
    EXPECT_EQ(standIn->RequestCount(), 2u);
    EXPECT_TRUE(QTest::qWaitFor([field] { return field->text().size() == 3; }, 1000));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

// The stored rows decide the engine version: 9 and 10 together give 10, two nines give 9, and an
// empty list falls back to 9.
TEST_F(FingerTest, VerificationLoadsTheTemplatesAndPicksTheEngineVersion)
{
    const QByteArray finger5 = FingerFeatures::MakeTemplate(DrawFinger(5));
    struct Case
    {
        QList<int> engineTypes;
        QString version;
    };
    for (const Case &c :
         {Case{{9, 10}, QStringLiteral("10")}, Case{{9, 9}, QStringLiteral("9")}, Case{{}, QStringLiteral("9")}}) {
        Json rows = Json::array();
        for (int i = 0; i < c.engineTypes.size(); ++i)
            rows.push_back(FingerRow(QStringLiteral("A1"),
                                     i ? QStringLiteral("左手食指") : QStringLiteral("左手大拇指"), c.engineTypes[i],
                                     finger5));
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(rows));
        standIn->ClearRequests();
        // Opened for the sensor on purpose: StartMatch must switch the form to the engine, as the
        // type and the visible panel show below.
        QPointer<TFingerForm> form = OpenForm(0);
        FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
        ASSERT_FALSE(form.isNull());
        EXPECT_EQ(form->lbTitle->text(), QStringLiteral("张三 指纹验证"));
        EXPECT_EQ(form->GetFingerType(), 1);
        EXPECT_FALSE(form->plFingerBioKey->isHidden());
        EXPECT_EQ(engine->FPEngineVersion, c.version);
        EXPECT_EQ(form->GetFingerList().size(), c.engineTypes.size());
        EXPECT_EQ(keysOf(standIn->LastRequest().decoded),
                  QStringList({"orgid", "userid", "mstaffid", "athleteid", "functitle"}));
        EXPECT_EQ(standIn->LastRequest().decoded.value("functitle", ""), "fingermark");
        if (!c.engineTypes.isEmpty()) {
            // The title joins the names of the stored fingers with a slash, in the order of the
            // rows.
            EXPECT_EQ(form->myFingerBioKeyFrame->GetTitleText(), QStringLiteral("左手大拇指/左手食指"));
        }
        // An open engine keeps its first version, so each case needs a new form to have its own
        // version chosen.
        FingerModule::QuitForm();
    }
}

// A negative code from the service counts as no fingerprints and ends the verification at once. A
// successful reply with no rows does not; that form stays open and fails on the press instead.
TEST_F(FingerTest, VerificationWithoutStoredFingerprintsClosesTheForm)
{
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Code(-1, QStringLiteral("无数据")));
    QPointer<TFingerForm> form = OpenForm(1);
    FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("该运动员没有指纹数据，无法验证指纹！")});
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(FingerModule::Form(), nullptr);
    // The close must leave the module able to open a new window.
    FingerModule::ShowForm();
    EXPECT_NE(FingerModule::Form(), nullptr);
}

TEST_F(FingerTest, VerificationMatchesOrWarnsAndKeepsCapturing)
{
    const QByteArray finger5 = FingerFeatures::MakeTemplate(DrawFinger(5));
    // The first row has an empty template. The walk has to pass over it and reach the second, so
    // the later match names 左手食指.
    Json rows = Json::array({FingerRow(QStringLiteral("A1"), QStringLiteral("左手大拇指"), 10, QByteArray()),
                             FingerRow(QStringLiteral("A1"), QStringLiteral("左手食指"), 10, finger5)});
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(rows));
    QPointer<TFingerForm> form = OpenForm(1);
    TFingerBioKey_Frame *frame = form->myFingerBioKeyFrame;
    FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
    EXPECT_EQ(frame->CurrentStyle(), QStringLiteral("psOffice2003Olive"));

    // Another finger: the warning blinks and the next press is compared again.
    engine->Press(DrawFinger(8));
    // A failed verification reports an empty finger name, since no stored finger was found, and
    // the frame goes on working.
    QTRY_COMPARE(record.matchFail.size(), 1);
    EXPECT_EQ(record.matchFail.first(), (MatchCall{1, QStringLiteral("A1"), QString()}));
    EXPECT_TRUE(frame->IsWarningOn());
    EXPECT_TRUE(frame->ShowPanel_Match->isVisible());
    EXPECT_TRUE(frame->IsWorking());
    EXPECT_TRUE(Sounds().contains(QStringLiteral("false.wav")));

    // While the host's callback runs, a further press is refused.
    QString duringMatch;
    // Runs inside the host's match callback. The short wait lets the nested press be delivered
    // while the callback has not returned, and the label then shows the refusal.
    record.onMatch = [&] {
        engine->Press(DrawFinger(5));
        QTest::qWait(30);
        duringMatch = frame->Label_Do->text();
        record.onMatch = nullptr;
    };
    engine->Press(DrawFinger(5));
    QTRY_VERIFY(form.isNull());
    EXPECT_EQ(duringMatch, QStringLiteral("前续处理未完成！"));
    EXPECT_EQ(record.matchOK, (QList<MatchCall>{{1, QStringLiteral("A1"), QStringLiteral("左手食指")}}));
    // Still the one failure from finger 8: the refused press was not compared and reported
    // nothing.
    EXPECT_EQ(record.matchFail.size(), 1);
}

// Drives the warning tick by tick, then checks that capturing goes on after it and that the stop
// button closes the form.
TEST_F(FingerTest, WarningBlinksElevenTimesThenHidesAndStopEndsTheVerification)
{
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), StandInReply::Rows(Json::array()));
    QPointer<TFingerForm> form = OpenForm(1);
    TFingerBioKey_Frame *frame = form->myFingerBioKeyFrame;
    FingerModule::StartMatch(QStringLiteral("A1"), QStringLiteral("张三"));
    // An empty list fails at once.
    engine->Press(DrawFinger(5));
    QTRY_VERIFY(frame->IsWarningOn());
    EXPECT_EQ(record.matchFail, (QList<MatchCall>{{1, QStringLiteral("A1"), QString()}}));
    frame->Warn_Timer->stop(); // the test drives the ticks
    int toggles = 0;
    // Asks for the label's own state relative to its panel, so the result does not depend on
    // whether the windows above it are shown.
    bool shown = frame->LbWarn1_Match->isVisibleTo(frame->ShowPanel_Match);
    // Each of the 11 ticks must flip the label while the warning stays on. The twelfth, after the
    // loop, ends the warning and hides the panel.
    for (int tick = 1; tick <= 11; ++tick) {
        frame->Warn_TimerTimer();
        const bool now = frame->LbWarn1_Match->isVisibleTo(frame->ShowPanel_Match);
        toggles += now != shown;
        shown = now;
        EXPECT_TRUE(frame->IsWarningOn()) << tick;
    }
    EXPECT_EQ(toggles, 11);
    frame->Warn_TimerTimer();
    EXPECT_FALSE(frame->IsWarningOn());
    EXPECT_FALSE(frame->ShowPanel_Match->isVisible());
    EXPECT_TRUE(frame->IsWorking());

    // The warning must be able to start again after it has run out.
    engine->Press(DrawFinger(5));
    QTRY_VERIFY(frame->IsWarningOn());
    EXPECT_EQ(frame->LbStop_Match->text(), QStringLiteral("停止"));
    frame->LbStop_Match->click();
    QTRY_VERIFY(form.isNull());
}
