// The check-in verification tab against the service stand-in: the mode entries, lookups by card
// and by typed text, the fingerprint module behind a recording host, face checks against the
// face-service stand-in, manual confirmation, bone-age numbering, finger pictures and the logs.
#include "DataModuleFixture.h"
#include "FaceStandIn.h"
#include "FormHost.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "QueuedTyping.h"
#include "QuietFormHost.h"
#include "SoundPlayer.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"
#include "UserInput.h"
#include "verify/ResultCheckIn.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>

namespace {

// ---- a fingerprint module that records its calls ----

struct FingerCalls
{
    QStringList calls;
    ModuleMatchCallback matchOK = nullptr, matchFail = nullptr;
    // The module's window polls its sensor from its showing until it is quit; hidden, it goes on.
    bool sensorOpen = false;
};
FingerCalls *fingerCalls = nullptr;

QString T(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

extern "C" {
void VerShowForm()
{
    fingerCalls->calls << QStringLiteral("ShowForm");
    fingerCalls->sensorOpen = true;
}
void VerSetAfterMatchOK(ModuleMatchCallback cb)
{
    fingerCalls->calls << QStringLiteral("SetAfterMatchOK");
    fingerCalls->matchOK = cb;
}
void VerSetAfterMatchFail(ModuleMatchCallback cb)
{
    fingerCalls->calls << QStringLiteral("SetAfterMatchFail");
    fingerCalls->matchFail = cb;
}
void VerSetFingerType(int32_t kind)
{
    fingerCalls->calls << QStringLiteral("SetFingerType(%1)").arg(kind);
}
void VerSetAthlete(const char16_t *a, const char16_t *b, const char16_t *c, const char16_t *d)
{
    fingerCalls->calls << QStringLiteral("SetAthlete(%1,%2,%3,%4)").arg(T(a), T(b), T(c), T(d));
}
void VerStartMatch(const char16_t *a, const char16_t *b)
{
    fingerCalls->calls << QStringLiteral("StartMatch(%1,%2)").arg(T(a), T(b));
}
void VerCloseForm()
{
    fingerCalls->calls << QStringLiteral("CloseForm");
}
void VerQuitForm()
{
    fingerCalls->calls << QStringLiteral("QuitForm");
    fingerCalls->sensorOpen = false;
}
}

class VerifyHost final : public QuietFormHost
{
public:
    bool loadable = true;
    int loads = 0;
    FingerModuleApi finger;

    FingerModuleApi *FingerModule() override { return finger.Handle ? &finger : nullptr; }
    void LoadFingerModule() override
    {
        ++loads;
        if (!loadable)
            return;
        finger.Handle = std::make_unique<QLibrary>();
        finger.ShowForm = &VerShowForm;
        finger.SetAfterMatchOK = &VerSetAfterMatchOK;
        finger.SetAfterMatchFail = &VerSetAfterMatchFail;
        finger.SetFingerType = &VerSetFingerType;
        finger.SetAthlete = &VerSetAthlete;
        finger.StartMatch = &VerStartMatch;
        finger.CloseForm = &VerCloseForm;
        finger.QuitForm = &VerQuitForm;
    }
};

QString JpegBase64(Qt::GlobalColor color)
{
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(color);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return QString::fromLatin1(jpeg.toBase64());
}

QString Field(const Json &body, const char *key)
{
    return body.contains(key) ? JsonText(body[key]) : QStringLiteral("<none>");
}

} // namespace

class VerifyPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        m.AppDir = work.path();
        m.OrgName = QStringLiteral("演示市体育局");
        m.ServerYear = QStringLiteral("2026");
        m.UserPower = 9;
        for (const char *sound : {"pass.wav", "no1.wav"})
            WriteBytes(work.filePath(QString::fromLatin1(sound)), "RIFF");
        SoundPlayer::SetRecorder(&played);
        ServeFunctionPass(QStringLiteral("FP1"));
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Json::array({{{"sportname", "田径"}}, {{"sportname", "游泳"}}})));
        standIn->On(QStringLiteral("APP_Staff_Get_GroupNo"), StandInReply::Rows(Json::array({{{"groupno", "3"}}})));
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), [this](const RecordedRequest &) { return flagsReply; });
        standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"), [this](const RecordedRequest &r) {
            if (r.decoded.contains("idcardno") && JsonText(r.decoded["idcardno"]) == u"110101201003070016")
                return StandInReply::Rows(Json::array({cardAthlete}));
            if (r.decoded.contains("enrollid") && JsonText(r.decoded["enrollid"]) == u"E0028")
                return StandInReply::Rows(Json::array({plainAthlete}));
            return StandInReply::Code(-5, QStringLiteral("未找到该运动员"));
        });
        standIn->On(QStringLiteral("APP_Create_Report"),
                    StandInReply::Rows(Json::array({{{"url", "https://docs.example.org/r.pdf"}}})));
        cardAthlete = Json{{"athleteid", "A0001"},
                           {"name", "林晓辰"},
                           {"gender", "男"},
                           {"birthyear", "16"},
                           {"nativeplace", "北京"},
                           {"sport", "田径"},
                           {"unit", "演示一中"},
                           {"enrollid", "E0001"},
                           {"coach", "王教练"},
                           {"remark", ""},
                           {"idcard", "110101201003070016"},
                           {"isnonlocal", "1"},
                           {"isprofessional", "0"},
                           {"photo", ToUtf8(registration)},
                           {"finger", "已采集"},
                           {"needfinger", "1"},
                           {"idcardinfo", Json{{"photo", ToUtf8(cardPhoto)},
                                               {"nation", "汉"},
                                               {"birthday", "20100307"},
                                               {"address", "北京市东城区"},
                                               {"idcard", "110101201003070016"},
                                               {"org", "东城分局"},
                                               {"term", "20200315-20300315"},
                                               {"gender", "男"},
                                               {"name", "林晓辰"}}},
                           {"fingerlist", Json::array({{{"fingername", "左手食指"}}, {{"fingername", "右手拇指"}}})}};
        plainAthlete = Json{{"athleteid", "A0028"}, {"name", "周小军"}, {"sport", "游泳"}, {"unit", "演示二中"},
                            {"enrollid", "E0028"},  {"photo", ""},      {"finger", ""},    {"needfinger", "0"}};
        calls = FingerCalls();
        fingerCalls = &calls;
        host = std::make_unique<VerifyHost>();
        ASSERT_TRUE(cards.isValid());
        page = std::make_unique<TFrmResult>();
        page->CheckIn()->myIDCardFrame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
        page->resize(1400, 900);
        page->LayoutForm->setGeometry(0, 0, 1400, 900);
        page->LayoutForm->show();
        page->show();
    }

    void TearDown() override
    {
        page.reset();
        host.reset();
        SoundPlayer::SetRecorder(nullptr);
        DataModuleTest::TearDown();
    }

    QStringList Sounds() const
    {
        QStringList names;
        for (const QString &path : played)
            names << QFileInfo(path).fileName();
        return names;
    }

    // Picks a sport from the drop-down as a user does.
    void PickSport(int index)
    {
        QComboBox *box = page->CheckIn()->cmbSport_Athlete;
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_VERIFY(box->view()->isVisible());
        box->view()->setCurrentIndex(box->model()->index(index, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void Search(const QString &text)
    {
        page->CheckIn()->edtSearchNo->setFocus();
        page->CheckIn()->edtSearchNo->clear();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, page->CheckIn()->edtSearchNo, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        QTest::keyClick(page->CheckIn()->edtSearchNo, Qt::Key_Return);
    }

    // A card put down on the reader: the demo card, or another person's with that ID number.
    void PutCard(const QString &idNumber = QStringLiteral("110101201003070016"))
    {
        const QDir demo(QStringLiteral(VSC_SOURCE_DIR "/config/idcard-demo"));
        QFile source(demo.filePath("card.json"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray card = source.readAll();
        card.replace("110101201003070016", idNumber.toLatin1());
        QFile target(cards.filePath("card.json"));
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(card);
        target.close();
        if (!QFile::exists(cards.filePath("photo.jpg")))
            QFile::copy(demo.filePath("photo.jpg"), cards.filePath("photo.jpg"));
    }
    void TakeCardOff() { QFile::remove(cards.filePath("card.json")); }

    // The demo card on the reader, read by the frame's polls, then taken off again.
    void ReadDemoCard()
    {
        PutCard();
        // The frame's ticks: read, show, hand the number on.
        TIDCard_Frame *frame = page->CheckIn()->myIDCardFrame;
        for (int i = 0; i < 8 && frame->WorkFlags.Step != 13; ++i)
            Tick();
        TakeCardOff();
        // The reader finds the place empty before the next card.
        for (int i = 0; i < 6 && (i == 0 || frame->WorkFlags.Step != 8); ++i)
            Tick();
    }
    // Taken off, and the reader has looked at its empty place.
    void LiftCard()
    {
        TakeCardOff();
        const int looks = ReaderLooks();
        ASSERT_TRUE(Until([&] { return ReaderLooks() >= looks + 2; }));
    }

    // The reader polls on its own, quickly, as the desk leaves it running.
    void PollQuickly() { page->CheckIn()->myIDCardFrame->ReadIDCardTimer->setInterval(5); }
    static bool Until(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 3000); }
    int ReaderCalls(const char *name) const
    {
        auto *reader = static_cast<IdCardReaderStandIn *>(page->CheckIn()->myIDCardFrame->CardReader());
        return int(reader->Calls.count(QString::fromLatin1(name)));
    }
    int CardReads() const { return ReaderCalls("ReadMsg"); }
    // Each time the reader looked whether a card lies on it, read or not.
    int ReaderLooks() const { return ReaderCalls("StartFindIDCard"); }

    // The reader's ticks by hand: its timer waits an hour, the test moves the reader.
    void TickByHand() { page->CheckIn()->myIDCardFrame->ReadIDCardTimer->setInterval(3600 * 1000); }
    // One tick by hand: the program's own, as the timer's are.
    void Tick()
    {
        const UserInput::ProgramsOwn own;
        page->CheckIn()->myIDCardFrame->ReadIDCardTimerTimer();
    }
    // The ticks from wherever the reader stands until it has read the card and handed it on.
    void ReadOnce()
    {
        TIDCard_Frame *frame = page->CheckIn()->myIDCardFrame;
        for (int step : {9, 13})
            for (int i = 0; i < 6 && frame->WorkFlags.Step != step; ++i)
                Tick();
        ASSERT_EQ(frame->WorkFlags.Step, 13);
    }

    std::vector<Json> Flags() const
    {
        std::vector<Json> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")))
            out.push_back(r.decoded);
        return out;
    }
    std::vector<Json> Lookups() const
    {
        std::vector<Json> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_Verify_Get_AthleteInfo")))
            out.push_back(r.decoded);
        return out;
    }

    void FingerOK(const char *athlete, const char *finger)
    {
        ASSERT_NE(calls.matchOK, nullptr);
        const QString a = QString::fromUtf8(athlete), f = QString::fromUtf8(finger);
        calls.matchOK(0, a.utf16() ? reinterpret_cast<const char16_t *>(a.utf16()) : u"",
                      reinterpret_cast<const char16_t *>(f.utf16()));
        QCoreApplication::processEvents();
    }
    void FingerFail(const char *athlete)
    {
        ASSERT_NE(calls.matchFail, nullptr);
        const QString a = QString::fromUtf8(athlete);
        calls.matchFail(0, reinterpret_cast<const char16_t *>(a.utf16()), u"左手食指");
        QCoreApplication::processEvents();
    }

    QTemporaryDir cards;
    QStringList played;
    FingerCalls calls;
    std::unique_ptr<VerifyHost> host;
    std::unique_ptr<TFrmResult> page;
    StandInReply flagsReply = StandInReply::Rows(Json::array({{{"no", "7"}}}));
    const QString registration = JpegBase64(Qt::darkGreen);
    const QString cardPhoto = JpegBase64(Qt::darkBlue);
    Json cardAthlete, plainAthlete;
};

TEST_F(VerifyPageTest, ModeEntries)
{
    struct Case
    {
        int type;
        int game;
        const char *title;
        bool boneAge;
        const char *sportPath; // "" none read
        const char *group;     // "" hidden
        bool reading;
    };
    const Case cases[] = {
        {30, 1001, "市运动会-运动员参赛身份验证", false, "O1/1001/S1", "", false},
        {38, 0, "演示市体育局-骨龄采集身份验证", true, "", "第3组", true},
        {39, 0, "运动员非竞赛身份验证", false, "O1/0/S1", "", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        standIn->ClearRequests();
        page->CheckIn()->myIDCardFrame->StopIDCardReader(true);
        page->SetResultDocGame(c.game, c.game ? QStringLiteral("市运动会") : QString());
        page->StartVerifyMode(c.type);
        EXPECT_EQ(page->TabControl1->currentWidget(), page->CheckIn()->tabVerify);
        EXPECT_EQ(page->CheckIn()->VerifyType, c.type);
        EXPECT_EQ(page->lbFormTitle->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(!page->CheckIn()->chkDisableBoneageNo->isHidden(), c.boneAge);
        EXPECT_EQ(!page->CheckIn()->lbTitleBoneageNo->isHidden(), c.boneAge);
        EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->isEnabled(), !c.boneAge);
        const auto sports = RequestsOf(QStringLiteral("APP_Get_SportsList_Enroll"));
        if (*c.sportPath) {
            ASSERT_EQ(sports.size(), 1u);
            EXPECT_EQ(sports[0].suffixParts.mid(sports[0].suffixParts.size() - 3).join(u'/'),
                      QString::fromUtf8(c.sportPath));
            EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->count(), 2);
        } else {
            EXPECT_TRUE(sports.empty());
            EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->count(), 0);
        }
        EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->currentIndex(), -1);
        EXPECT_EQ(page->CheckIn()->lbStaffGroupNo->isHidden(), !*c.group);
        if (*c.group) {
            EXPECT_EQ(page->CheckIn()->lbStaffGroupNo->text(), QString::fromUtf8(c.group));
        }
        EXPECT_EQ(page->CheckIn()->myIDCardFrame->IsIDCardReading(), c.reading);
        EXPECT_TRUE(page->CheckIn()->rbFirstFinger->isChecked());
        EXPECT_TRUE(page->CheckIn()->IDCardFrameReady);
        EXPECT_TRUE(page->CheckIn()->FaceMatchFrameReady);
        EXPECT_EQ(page->CheckIn()->btnMatchFace1->text(), QStringLiteral("人脸识别测试\n(比对身份证照片)"));
    }

    // A competition check without a game says so and leaves title, sports and reader as they were.
    page->CheckIn()->myIDCardFrame->StopIDCardReader(true);
    page->SetResultDocGame(0, QString());
    const QString title = page->lbFormTitle->text();
    page->StartVerifyMode(30);
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("需要先明确验证赛事！"));
    EXPECT_EQ(page->lbFormTitle->text(), title);
    EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->count(), 2);
    EXPECT_FALSE(page->CheckIn()->myIDCardFrame->IsIDCardReading());

    // Choosing a sport starts the reader; a double click on the box stops it and forgets the sport.
    PickSport(1);
    EXPECT_EQ(page->CheckIn()->VerifySport, QStringLiteral("游泳"));
    EXPECT_TRUE(page->CheckIn()->myIDCardFrame->IsIDCardReading());
    EXPECT_FALSE(page->CheckIn()->btnIDCardQuery->isEnabled());
    UserDoubleClick(page->CheckIn()->cmbSport_Athlete);
    EXPECT_FALSE(page->CheckIn()->myIDCardFrame->IsIDCardReading());
    EXPECT_TRUE(page->CheckIn()->btnIDCardQuery->isEnabled());
    EXPECT_TRUE(page->CheckIn()->VerifySport.isEmpty());
    EXPECT_EQ(page->CheckIn()->cmbSport_Athlete->currentIndex(), -1);

    // Bone-age mode with an operator without a group shows group 0.
    standIn->On(QStringLiteral("APP_Staff_Get_GroupNo"), StandInReply::Code(-1, QStringLiteral("无分组")));
    page->StartVerifyMode(38);
    EXPECT_EQ(page->CheckIn()->lbStaffGroupNo->text(), QStringLiteral("第0组"));
}

TEST_F(VerifyPageTest, ACardReadFindsTheAthleteAndStartsTheFingerprintCheck)
{
    page->SetResultDocGame(1001, QStringLiteral("市运动会"));
    page->StartVerifyMode(30);
    // Without a sport a competition lookup sends nothing.
    Search(QStringLiteral("#E0028"));
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先选择验证项目！"));
    EXPECT_TRUE(Lookups().empty());

    PickSport(0);
    played.clear();
    ReadDemoCard();
    ASSERT_EQ(Lookups().size(), 1u);
    EXPECT_EQ(Lookups()[0].dump(), R"({"orgid":"O1","mode":"30","gameid":"1001","idcardno":"110101201003070016",)"
                                   R"("sport":"田径","functionpass":"FP1"})");
    EXPECT_EQ(page->CheckIn()->VerifyAthleteID, QStringLiteral("A0001"));
    EXPECT_EQ(page->CheckIn()->lbAthlete_Name->text(), QStringLiteral("林晓辰"));
    EXPECT_EQ(page->CheckIn()->lbAthlete_IDCardNo->text(), QStringLiteral("110101201003070016"));
    EXPECT_TRUE(page->CheckIn()->chkAthlete_NonLocal->isChecked());
    EXPECT_EQ(page->CheckIn()->lbFinger->text(), QStringLiteral("身份证√,指纹：已采集"));
    EXPECT_EQ(page->CheckIn()->lbFinger2->text(), QStringLiteral("左手食指/右手拇指"));
    EXPECT_EQ(page->CheckIn()->cmbFingers->count(), 2);
    EXPECT_EQ(page->CheckIn()->cmbFingers->currentIndex(), -1);
    EXPECT_EQ(page->CheckIn()->myIDCardFrame->lbName->text(), QStringLiteral("林晓辰"));
    EXPECT_FALSE(page->CheckIn()->imgPhoto->pixmap().isNull());
    EXPECT_TRUE(page->CheckIn()->btnMatchFace1->isEnabled());
    EXPECT_TRUE(Sounds().isEmpty());

    // The fingerprint check started at once through the host's module, in the module's order.
    EXPECT_EQ(calls.calls, (QStringList{"ShowForm", "SetAfterMatchOK", "SetAfterMatchFail", "SetFingerType(1)",
                                        "SetAthlete(A0001,林晓辰,S1,O1)", "StartMatch(A0001,林晓辰)"}));
    EXPECT_TRUE(page->CheckIn()->VerifyBusy);
    // A card read while the check runs replaces nobody.
    ReadDemoCard();
    EXPECT_EQ(Lookups().size(), 1u);

    // Four failures keep the manual confirmation hidden, the fifth shows it.
    for (int i = 0; i < 4; ++i)
        FingerFail("A0001");
    EXPECT_TRUE(page->CheckIn()->btnVerifyOK->isHidden());
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
    FingerFail("A0001");
    EXPECT_FALSE(page->CheckIn()->btnVerifyOK->isHidden());
    ASSERT_EQ(Flags().size(), 5u);
    EXPECT_EQ(Flags()[0].dump(),
              R"({"orgid":"O1","athleteid":"A0001","gameid":"1001","finger":"","idcardno":"",)"
              R"("functype":"32","verifytype":"30","verifymode":"1","remark":"","functionpass":"FP1"})");
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("指纹比对失败！"));
    EXPECT_TRUE(Sounds().isEmpty());

    // A match: recorded under the finger's name, green, pass.wav, the checks done.
    page->CheckIn()->btnMatchFingerClick();
    FingerOK("A0001", "右手拇指");
    ASSERT_EQ(Flags().size(), 6u);
    EXPECT_EQ(Field(Flags()[5], "functype"), QStringLiteral("31"));
    EXPECT_EQ(Field(Flags()[5], "finger"), QStringLiteral("右手拇指"));
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("指纹比对成功！"));
    EXPECT_EQ(Sounds(), QStringList{"pass.wav"});
    EXPECT_FALSE(page->CheckIn()->btnMatchFinger->isEnabled());
    EXPECT_FALSE(page->CheckIn()->btnMatchFace->isEnabled());
    EXPECT_TRUE(page->CheckIn()->btnVerifyOK->isHidden());

    // An outcome for an athlete no longer shown records nothing.
    FingerOK("A0999", "右手拇指");
    EXPECT_EQ(Flags().size(), 6u);
}

TEST_F(VerifyPageTest, TypedNumbersNoCardNoFingerAndTheManualConfirmation)
{
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    played.clear();
    Search(QStringLiteral("#E0028#"));
    ASSERT_EQ(Lookups().size(), 1u);
    EXPECT_EQ(Field(Lookups()[0], "enrollid"), QStringLiteral("E0028"));
    EXPECT_EQ(Field(Lookups()[0], "gameid"), QStringLiteral("<none>"));
    EXPECT_EQ(Field(Lookups()[0], "sport"), QStringLiteral("<none>"));
    EXPECT_EQ(page->CheckIn()->lbFinger->text(), QStringLiteral("无身份证,指纹："));
    EXPECT_EQ(page->CheckIn()->lbFinger2->text(), QStringLiteral("标记无指纹⊙"));
    EXPECT_EQ(Sounds(), QStringList{"no1.wav"});
    EXPECT_FALSE(page->CheckIn()->btnMatchFinger->isEnabled());
    EXPECT_FALSE(page->CheckIn()->btnMatchFace1->isEnabled());
    EXPECT_TRUE(page->CheckIn()->btnMatchFace->isEnabled());
    EXPECT_FALSE(page->CheckIn()->btnVerifyOK->isHidden());
    EXPECT_TRUE(calls.calls.isEmpty());

    // No to the question records nothing; yes records "⊙".
    dialogs->answers = {7};
    QTest::mouseClick(page->CheckIn()->btnVerifyOK, Qt::LeftButton);
    EXPECT_TRUE(Flags().empty());
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
    dialogs->answers = {6};
    QTest::mouseClick(page->CheckIn()->btnVerifyOK, Qt::LeftButton);
    ASSERT_EQ(Flags().size(), 1u);
    EXPECT_EQ(Field(Flags()[0], "finger"), QStringLiteral("⊙"));
    EXPECT_EQ(Field(Flags()[0], "gameid"), QStringLiteral("0"));
    EXPECT_EQ(Field(Flags()[0], "verifymode"), QStringLiteral("1"));
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("证件核验通过！"));

    // A failed lookup: the service's message, no1.wav twice, nobody shown.
    played.clear();
    Search(QStringLiteral("255"));
    EXPECT_EQ(Field(Lookups().back(), "cardno"), QStringLiteral("000000FF"));
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("未找到该运动员"));
    EXPECT_FALSE(page->CheckIn()->lbErrorMsg->isHidden());
    EXPECT_EQ(Sounds(), (QStringList{"no1.wav", "no1.wav"}));
    EXPECT_TRUE(page->CheckIn()->VerifyAthleteID.isEmpty());
}

TEST_F(VerifyPageTest, BoneAgeNumbering)
{
    page->StartVerifyMode(38);
    ReadDemoCard();
    ASSERT_EQ(page->CheckIn()->VerifyAthleteID, QStringLiteral("A0001"));
    FingerOK("A0001", "左手食指");
    ASSERT_EQ(Flags().size(), 1u);
    EXPECT_EQ(Flags()[0].dump(),
              R"({"orgid":"O1","athleteid":"A0001","groupno":"3","verifytype":"38",)"
              R"("finger":"左手食指","idcardno":"","functype":"30","remark":"","functionpass":"FP1"})");
    EXPECT_EQ(page->CheckIn()->lbBoneageNo->text(), QStringLiteral("0007"));
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("指纹比对成功！"));

    // No number from the service.
    flagsReply = StandInReply::Rows(Json::array({{{"no", "0"}}}), -1, 0, QStringLiteral("序号已用完"));
    ReadDemoCard();
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(page->CheckIn()->lbBoneageNo->text(), QStringLiteral("XXXX"));
    EXPECT_TRUE(page->CheckIn()->lbErrorMsg->text().startsWith(QStringLiteral("身份验证成功，但")));

    // Numbering off: SetVerifyFlag with group 0.
    flagsReply = StandInReply::Rows(Json::array());
    QTest::mouseClick(page->CheckIn()->chkDisableBoneageNo, Qt::LeftButton);
    ReadDemoCard();
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(Field(Flags().back(), "groupno"), QStringLiteral("0"));
    EXPECT_EQ(Field(Flags().back(), "functype"), QStringLiteral("31"));
    EXPECT_EQ(page->CheckIn()->lbBoneageNo->text(), QStringLiteral("XXXX"));
}

// A card left lying on the reader is checked in once. Taken off and laid again, or another card
// laid in its place, it is a new check; a typed number between does not bring it back.
TEST_F(VerifyPageTest, ACardLeftOnTheReaderIsOneCheckIn)
{
    PollQuickly();
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    ASSERT_TRUE(page->CheckIn()->myIDCardFrame->IsIDCardReading());
    PutCard();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 1 && page->CheckIn()->VerifyBusy; }));
    // The check takes a while, the card lying there all along; then the module reports a match
    // and the card stays for what would be thirty seconds of the reader looking once a second.
    int looks = ReaderLooks();
    ASSERT_TRUE(Until([&] { return ReaderLooks() > looks + 5; }));
    FingerOK("A0001", "左手食指");
    looks = ReaderLooks();
    const int reads = CardReads();
    ASSERT_TRUE(Until([&] { return ReaderLooks() >= looks + 30 && CardReads() >= reads + 5; }));
    EXPECT_EQ(Lookups().size(), 1u);
    ASSERT_EQ(Flags().size(), 1u);
    EXPECT_EQ(Field(Flags()[0], "functype"), QStringLiteral("31"));

    // Taken off and put down again: a new check-in.
    LiftCard();
    PutCard();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 2 && page->CheckIn()->VerifyBusy; }));
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(Flags().size(), 2u);

    // Another card laid over it, then the first again: each is looked up.
    PutCard(QStringLiteral("110101201203070011"));
    ASSERT_TRUE(Until([&] { return Lookups().size() == 3; }));
    EXPECT_EQ(Field(Lookups()[2], "idcardno"), QStringLiteral("110101201203070011"));
    PutCard();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 4 && page->CheckIn()->VerifyBusy; }));
    FingerOK("A0001", "左手食指");

    // A typed number shows its athlete, who stays: the card still lying there was checked in.
    Search(QStringLiteral("#E0028"));
    ASSERT_EQ(Lookups().size(), 5u);
    EXPECT_EQ(Field(Lookups()[4], "enrollid"), QStringLiteral("E0028"));
    looks = ReaderLooks();
    ASSERT_TRUE(Until([&] { return ReaderLooks() >= looks + 20; }));
    EXPECT_EQ(Lookups().size(), 5u);
    EXPECT_EQ(page->CheckIn()->VerifyAthleteID, QStringLiteral("A0028"));
}

// A card lifted and put back is a new check-in: lifted while its check runs (the reader is held
// then), or between two reads of it.
TEST_F(VerifyPageTest, ACardLiftedAndPutBackIsANewCheckIn)
{
    PollQuickly();
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    PutCard();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 1 && page->CheckIn()->VerifyBusy; }));
    TakeCardOff();
    const int looks = ReaderLooks();
    ASSERT_TRUE(Until([&] { return ReaderLooks() > looks + 1; }));
    PutCard();
    FingerOK("A0001", "左手食指");
    ASSERT_TRUE(Until([&] { return Lookups().size() == 2 && page->CheckIn()->VerifyBusy; }));
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(Flags().size(), 2u);

    // Between two reads: a whole round of the reader with the card lying there changes nothing;
    // lifted just after a read and put back before the next, it is checked in again.
    TickByHand();
    ReadOnce();
    EXPECT_EQ(Lookups().size(), 2u);
    TakeCardOff();
    Tick();
    PutCard();
    ReadOnce();
    ASSERT_EQ(Lookups().size(), 3u);
    EXPECT_TRUE(page->CheckIn()->VerifyBusy);
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(Flags().size(), 3u);
}

// A lookup the service never answered is asked again while the card lies there, each time after a
// longer wait, with the card's sound and the failure announced once; an answer, even a refusal, is
// not asked again.
TEST_F(VerifyPageTest, AnUnansweredLookupIsAskedAgainAtAGrowingInterval)
{
    std::atomic<bool> answering = false;
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"), [this, &answering](const RecordedRequest &r) {
        if (!answering)
            return StandInReply::Close();
        if (JsonText(r.decoded["idcardno"]) == u"110101201003070016")
            return StandInReply::Rows(Json::array({cardAthlete}));
        return StandInReply::Code(-5, QStringLiteral("未找到该运动员"));
    });
    WriteBytes(work.filePath(QStringLiteral("CAMERA.WAV")), "RIFF");
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    TIDCard_Frame *frame = page->CheckIn()->myIDCardFrame;
    frame->RetryFirstInterval = 150;
    TickByHand();
    PutCard();
    played.clear();
    ReadOnce();
    // The network layer itself may send a dropped request twice: counted by the tries.
    const size_t first = Lookups().size();
    ASSERT_GE(first, 1u);
    const QString failure = page->CheckIn()->lbErrorMsg->text();
    EXPECT_FALSE(failure.isEmpty());
    EXPECT_FALSE(page->CheckIn()->lbErrorMsg->isHidden());
    const QStringList announced{"CAMERA.WAV", "no1.wav", "no1.wav"};
    EXPECT_EQ(Sounds(), announced);

    // Still no answer: asked again after 0.15, then 0.3 seconds, the card still lying there and
    // the reader's rounds going on; nothing announced again, the failure still shown.
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Until([&] { return Lookups().size() > first; }));
    const qint64 firstWait = clock.elapsed();
    const size_t second = Lookups().size();
    for (int i = 0; i < 3; ++i)
        ReadOnce();
    EXPECT_EQ(Lookups().size(), second);
    ASSERT_TRUE(Until([&] { return Lookups().size() > second; }));
    EXPECT_GT(clock.elapsed() - firstWait, firstWait * 3 / 2);
    EXPECT_EQ(Sounds(), announced);
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), failure);
    EXPECT_FALSE(page->CheckIn()->lbErrorMsg->isHidden());

    // Answered: the athlete is shown and checked, once.
    answering = true;
    ASSERT_TRUE(Until([&] { return page->CheckIn()->VerifyAthleteID == QStringLiteral("A0001"); }));
    const size_t answered = Lookups().size();
    EXPECT_TRUE(page->CheckIn()->lbErrorMsg->isHidden());
    ASSERT_TRUE(page->CheckIn()->VerifyBusy);
    FingerOK("A0001", "左手食指");
    ReadOnce();
    QTest::qWait(700);
    EXPECT_EQ(Lookups().size(), answered);
    EXPECT_EQ(Flags().size(), 1u);

    // A refusal is the service's answer.
    PutCard(QStringLiteral("110101201203070011"));
    played.clear();
    ReadOnce();
    ReadOnce();
    QTest::qWait(400);
    EXPECT_EQ(Lookups().size(), answered + 1);
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("未找到该运动员"));
    EXPECT_EQ(Sounds(), announced);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// The reader asks again on its own about a card the service did not answer: keys typed at the desk
// while that lookup waits on a slow service all arrive, in their order.
TEST_F(VerifyPageTest, KeysTypedWhileTheReaderAsksAgainAllArrive)
{
    std::atomic<bool> answering = false;
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"), [this, &answering](const RecordedRequest &) {
        return answering ? StandInReply::Rows(Json::array({cardAthlete})).After(150) : StandInReply::Close();
    });
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    TIDCard_Frame *frame = page->CheckIn()->myIDCardFrame;
    frame->RetryFirstInterval = 100;
    TickByHand();
    PutCard();
    ReadOnce();
    const size_t unanswered = Lookups().size();
    ASSERT_GE(unanswered, 1u);
    ASSERT_TRUE(page->CheckIn()->VerifyAthleteID.isEmpty());

    QLineEdit *number = page->CheckIn()->edtSearchNo;
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    number->setFocus();
    bool typed = false;
    const auto meanwhile =
        RunOnceWhen([&] { return Lookups().size() > unanswered; },
                    [this] {
                        for (const char c : {'1', '1', '0'})
                            QueueKeyTyping(Qt::Key_0 + (c - '0'), QString(QLatin1Char(c)), page->windowHandle());
                    },
                    typed);
    answering = true;
    ASSERT_TRUE(Until([&] { return typed && page->CheckIn()->VerifyAthleteID == QStringLiteral("A0001"); }));
    meanwhile->stop();
    EXPECT_TRUE(Until([number] { return number->text().size() == 3; }));
    EXPECT_EQ(number->text(), QStringLiteral("110"));
}

// Nothing left over from a check holds the reader: an outcome that comes after a typed number
// replaced the athlete, and a confirmation by hand for an athlete the lookup gave no id.
TEST_F(VerifyPageTest, NoLeftOverCheckHoldsTheReader)
{
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"), [this](const RecordedRequest &r) {
        if (r.decoded.contains("idcardno"))
            return StandInReply::Rows(Json::array({cardAthlete}));
        Json noId = plainAthlete;
        noId.erase("athleteid");
        return StandInReply::Rows(Json::array({JsonText(r.decoded["enrollid"]) == u"E0028" ? plainAthlete : noId}));
    });
    PollQuickly();
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    struct Case
    {
        const char *name;
        std::function<void()> leftOver; // while the card's check waits for the module
    };
    const Case cases[] = {
        {"a late outcome",
         [&] {
             Search(QStringLiteral("#E0028"));
             ASSERT_EQ(page->CheckIn()->VerifyAthleteID, QStringLiteral("A0028"));
             FingerOK("A0001", "左手食指");
         }},
        {"a confirmation without the athlete's id",
         [&] {
             Search(QStringLiteral("#E0029"));
             ASSERT_TRUE(page->CheckIn()->VerifyAthleteID.isEmpty());
             ASSERT_FALSE(page->CheckIn()->btnVerifyOK->isHidden());
             QTest::mouseClick(page->CheckIn()->btnVerifyOK, Qt::LeftButton);
             EXPECT_TRUE(dialogs->questions.isEmpty());
             EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("未取得该运动员编号，无法记录核验结果！"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        standIn->ClearRequests();
        dialogs->questions.clear();
        PutCard();
        ASSERT_TRUE(Until([&] { return page->CheckIn()->VerifyBusy; }));
        EXPECT_FALSE(page->CheckIn()->myIDCardFrame->ReadIDCardTimer->isActive());
        LiftCard();
        c.leftOver();
        EXPECT_TRUE(Flags().empty());
        EXPECT_FALSE(page->CheckIn()->VerifyBusy);
        // The next card put down is checked in.
        const size_t before = Lookups().size();
        PutCard();
        ASSERT_TRUE(Until([&] { return Lookups().size() == before + 1 && page->CheckIn()->VerifyBusy; }));
        FingerOK("A0001", "左手食指");
        EXPECT_EQ(Flags().size(), 1u);
        LiftCard();
    }
}

// ---- face checks against the face-service stand-in ----

class VerifyFaceTest : public VerifyPageTest
{
protected:
    void SetUp() override
    {
        VerifyPageTest::SetUp();
        auto &settings = AppSettings::Instance();
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("BaseUrl"), face.BaseUrl());
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientId"), QStringLiteral("c"));
        settings.SetValue(QStringLiteral("Face"), QStringLiteral("ClientSecret"), QStringLiteral("s"));
        face.OnToken([](const FaceRequest &) { return std::string(R"({"access_token":"t"})"); });
        Score("85");
        page->SetResultDocGame(1001, QStringLiteral("市运动会"));
        page->StartVerifyMode(30);
        PickSport(0);
    }
    void TearDown() override
    {
        auto &settings = AppSettings::Instance();
        for (const char *key : {"BaseUrl", "ClientId", "ClientSecret"})
            settings.SetValue(QStringLiteral("Face"), QString::fromLatin1(key), QString());
        VerifyPageTest::TearDown();
    }
    void Score(const char *score)
    {
        const std::string s = score;
        face.OnOperation(
            [s](const FaceRequest &) { return std::string(R"({"error_code":0,"result":{"score":)") + s + "}}"; });
    }
    // Camera frames until one capture was compared and its outcome recorded.
    void CaptureOnce()
    {
        const QImage frame(640, 480, QImage::Format_RGB32);
        const size_t before = Flags().size();
        for (int i = 0; i < 10 && Flags().size() == before && page->CheckIn()->frmFaceMatch->IsFaceMatchActive(); ++i)
            page->CheckIn()->frmFaceMatch->ShowCameraFrame(frame);
    }
    // Camera frames until the frame captures (the fifth after a start).
    void Capture()
    {
        const QImage frame(640, 480, QImage::Format_RGB32);
        for (int i = 0; i < 10 && page->CheckIn()->frmFaceMatch->WorkMode == 1 &&
                        page->CheckIn()->frmFaceMatch->IsFaceMatchActive();
             ++i)
            page->CheckIn()->frmFaceMatch->ShowCameraFrame(frame);
    }
    FaceStandIn face;
};

TEST_F(VerifyFaceTest, FaceMatchesAndFailuresAreRecordedByTheirReference)
{
    QTest::mouseClick(page->CheckIn()->rbFirstPhotoIDCard, Qt::LeftButton);
    ReadDemoCard();
    // ID-card photo preferred: the face check started at once with it.
    EXPECT_TRUE(page->CheckIn()->frmFaceMatch->IsFaceMatchActive());
    EXPECT_EQ(page->CheckIn()->FaceMatchKind, 1);
    EXPECT_TRUE(calls.calls.isEmpty());
    // While it runs, other checks and lookups are refused.
    page->CheckIn()->btnMatchFingerClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先关闭人脸检测窗口！"));
    page->CheckIn()->btnMatchFaceClick();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先关闭原有人脸检测窗口！"));
    Capture();
    ASSERT_EQ(Flags().size(), 1u);
    EXPECT_EQ(Field(Flags()[0], "finger"), QStringLiteral("身份证人脸识别"));
    EXPECT_EQ(Field(Flags()[0], "verifymode"), QStringLiteral("9"));
    EXPECT_EQ(page->CheckIn()->lbErrorMsg->text(), QStringLiteral("身份证人脸识别成功！"));
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
    EXPECT_FALSE(page->CheckIn()->frmFaceMatch->IsFaceMatchActive());

    // Three mismatches against the ID-card photo are three failures; the closing cancel a fourth.
    Score("70");
    ReadDemoCard();
    for (int i = 0; i < 3; ++i)
        Capture();
    ASSERT_EQ(Flags().size(), 4u);
    EXPECT_EQ(Field(Flags()[1], "verifymode"), QStringLiteral("8"));
    EXPECT_EQ(Field(Flags()[1], "finger"), QString());
    EXPECT_EQ(Field(Flags()[1], "functype"), QStringLiteral("32"));
    EXPECT_FALSE(page->CheckIn()->btnVerifyOK->isHidden());
    QTest::mouseClick(page->CheckIn()->frmFaceMatch->btnCancel1, Qt::LeftButton);
    EXPECT_EQ(Flags().size(), 5u);

    // The registration photo: a match is "人脸识别".
    Score("85");
    QTest::mouseClick(page->CheckIn()->rbFirstPhoto, Qt::LeftButton);
    ReadDemoCard();
    Capture();
    EXPECT_EQ(Field(Flags().back(), "finger"), QStringLiteral("人脸识别"));
}

TEST_F(VerifyFaceTest, NoReferenceOrNoFaceServiceRecordsNothing)
{
    // No card data, ID-card photo preferred: each capture plays no1.wav and records nothing.
    QTest::mouseClick(page->CheckIn()->rbFirstPhotoIDCard, Qt::LeftButton);
    Search(QStringLiteral("#E0028"));
    ASSERT_TRUE(page->CheckIn()->frmFaceMatch->IsFaceMatchActive());
    played.clear();
    Capture();
    EXPECT_EQ(Sounds(), QStringList{"no1.wav"});
    EXPECT_TRUE(Flags().empty());
    EXPECT_TRUE(page->CheckIn()->VerifyBusy);
    // Cancelled while waiting for a capture: the desk takes cards again.
    QTest::mouseClick(page->CheckIn()->frmFaceMatch->btnCancel1, Qt::LeftButton);
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
    EXPECT_TRUE(Flags().empty());

    // The face service does not answer: its message, nothing recorded.
    QTest::mouseClick(page->CheckIn()->rbFirstPhoto, Qt::LeftButton);
    face.OnOperation([](const FaceRequest &) { return std::string(R"({"error_code":110,"error_msg":"token bad"})"); });
    ReadDemoCard();
    Capture();
    EXPECT_TRUE(Flags().empty());
    EXPECT_FALSE(page->CheckIn()->lbErrorMsg->text().isEmpty());
    QTest::mouseClick(page->CheckIn()->frmFaceMatch->btnCancel1, Qt::LeftButton);
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
}

// A card put back while a face check waits for a typed number's athlete is the next check-in, in
// the face mode and again after the fingerprint is preferred; a preference changed while a check
// waits ends that check and leaves nothing of it on the desk.
TEST_F(VerifyFaceTest, ACardPutBackIsACheckInInEveryMode)
{
    Json typed = cardAthlete;
    typed["athleteid"] = "A0002";
    typed["name"] = "陈思远";
    typed["idcard"] = "310101201105050012";
    typed["idcardinfo"]["address"] = "上海市黄浦区";
    typed["idcardinfo"]["idcard"] = "310101201105050012";
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"), [this, typed](const RecordedRequest &r) {
        const QString id = JsonText(r.decoded["idcardno"]);
        if (id == u"310101201105050012")
            return StandInReply::Rows(Json::array({typed}));
        if (id == u"110101201003070016")
            return StandInReply::Rows(Json::array({cardAthlete}));
        return StandInReply::Code(-5, QStringLiteral("未找到该运动员"));
    });
    TResultCheckIn *desk = page->CheckIn();
    TIDCard_Frame *frame = desk->myIDCardFrame;
    PollQuickly();
    // A click on the button's circle, as a user picks the preferred check.
    const auto prefer = [](QRadioButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        ASSERT_TRUE(button->isChecked()) << button->objectName().toStdString();
    };
    const auto putBack = [&] {
        LiftCard();
        PutCard();
    };

    // Face against the ID-card photo, a typed number: its face check waits for a picture.
    prefer(desk->rbFirstPhotoIDCard);
    Search(QStringLiteral("310101201105050012"));
    ASSERT_TRUE(desk->frmFaceMatch->IsFaceMatchActive());
    ASSERT_EQ(desk->VerifyAthleteID, QStringLiteral("A0002"));

    // The card put down at once, before the reader has looked again, is looked up; its face check
    // runs and is recorded; the desk says so and shows the card, not the typed record.
    PutCard();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 2 && desk->VerifyAthleteID == u"A0001"; }));
    EXPECT_TRUE(desk->frmFaceMatch->IsFaceMatchActive());
    EXPECT_TRUE(frame->lbError->text().isEmpty());
    EXPECT_FALSE(frame->lbAddress->text().contains(QStringLiteral("上海")));
    Capture();
    ASSERT_EQ(Flags().size(), 1u);
    EXPECT_EQ(Field(Flags()[0], "athleteid"), QStringLiteral("A0001"));
    EXPECT_EQ(Field(Flags()[0], "verifymode"), QStringLiteral("9"));
    EXPECT_EQ(desk->lbErrorMsg->text(), QStringLiteral("身份证人脸识别成功！"));

    // The fingerprint preferred again: the card put back is checked in by its finger.
    prefer(desk->rbFirstFinger);
    putBack();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 3 && desk->VerifyBusy; }));
    EXPECT_FALSE(desk->frmFaceMatch->IsFaceMatchActive());
    FingerOK("A0001", "左手食指");
    ASSERT_EQ(Flags().size(), 2u);
    EXPECT_EQ(Field(Flags()[1], "functype"), QStringLiteral("31"));
    EXPECT_EQ(desk->lbErrorMsg->text(), QStringLiteral("指纹比对成功！"));

    // A face check left waiting when the fingerprint is preferred ends without an outcome; the card
    // lying there, not checked in, is read again and checked by its finger.
    prefer(desk->rbFirstPhotoIDCard);
    putBack();
    ASSERT_TRUE(Until([&] { return Lookups().size() == 4 && desk->frmFaceMatch->IsFaceMatchActive(); }));
    prefer(desk->rbFirstFinger);
    EXPECT_FALSE(desk->frmFaceMatch->IsFaceMatchActive());
    EXPECT_TRUE(desk->plFaceMatch->isHidden());
    ASSERT_TRUE(Until([&] { return Lookups().size() == 5 && desk->VerifyBusy; }));
    FingerOK("A0001", "左手食指");
    EXPECT_EQ(Flags().size(), 3u);
    EXPECT_EQ(Field(Flags()[2], "functype"), QStringLiteral("31"));
}

// Leaving the results page ends the check it left running: what the fingerprint module or the
// camera delivers afterwards records nothing, the fingerprint window is closed, the camera is off,
// and back on the page the desk is idle.
TEST_F(VerifyFaceTest, LeavingThePageEndsTheRunningCheck)
{
    TResultCheckIn *desk = page->CheckIn();
    const QImage picture(640, 480, QImage::Format_RGB32);
    Score("70"); // a capture that came would be a mismatch, recorded and captured again
    struct Case
    {
        const char *name;
        QRadioButton *preferred;
        std::function<bool()> running;
        std::function<void()> lateOutcome; // delivered after the page was left
    };
    const Case cases[] = {
        {"fingerprint", desk->rbFirstFinger,
         [&] { return desk->VerifyBusy && calls.calls.contains("StartMatch(A0001,林晓辰)"); },
         [&] {
             FingerOK("A0001", "左手食指");
             FingerFail("A0001");
         }},
        {"face", desk->rbFirstPhoto, [&] { return desk->frmFaceMatch->IsFaceMatchActive(); },
         [&] {
             for (int i = 0; i < 12; ++i)
                 desk->frmFaceMatch->ShowCameraFrame(picture);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        calls.calls.clear();
        QTest::mouseClick(c.preferred, Qt::LeftButton, Qt::NoModifier, QPoint(8, c.preferred->height() / 2));
        ASSERT_TRUE(c.preferred->isChecked());
        ReadDemoCard();
        ASSERT_TRUE(c.running());
        desk->frmFaceMatch->SetCameraActiveForTests(true);
        standIn->ClearRequests();

        // The main window takes the page away, as another page, a log-out or a switch does.
        page->LayoutForm->hide();
        c.lateOutcome();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Flags().empty());
        // The fingerprint window was quit, not hidden: its sensor stopped with it.
        EXPECT_FALSE(calls.sensorOpen);
        EXPECT_EQ(calls.calls.contains("QuitForm"), c.preferred == desk->rbFirstFinger);
        EXPECT_FALSE(desk->frmFaceMatch->IsCameraActive());
        EXPECT_FALSE(desk->myIDCardFrame->IsIDCardReading());

        page->LayoutForm->show();
        EXPECT_FALSE(desk->VerifyBusy);
        EXPECT_FALSE(page->IsFaceMatchActive());
        EXPECT_TRUE(desk->plFaceMatch->isHidden());
        EXPECT_TRUE(desk->VerifyAthleteID.isEmpty());
        EXPECT_TRUE(desk->lbAthlete_Name->text().isEmpty());
        EXPECT_TRUE(desk->lbErrorMsg->isHidden());
        page->StartVerifyMode(30);
        PickSport(0);
    }
}

// A change of the preferred check leaves nothing of the last one on the desk, whichever the way. The
// card lying on the reader is treated alike in every way: its athlete checked in, it is not checked
// again; not checked in (a failure, or a check left running), it is checked the new way.
TEST_F(VerifyFaceTest, AChangeOfThePreferredCheckLeavesNothingOfTheLastOne)
{
    TResultCheckIn *desk = page->CheckIn();
    PollQuickly();
    const auto prefer = [](QRadioButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        ASSERT_TRUE(button->isChecked()) << button->objectName().toStdString();
    };
    const auto running = [desk](QRadioButton *way) {
        return way == desk->rbFirstFinger ? desk->VerifyBusy : desk->frmFaceMatch->IsFaceMatchActive();
    };
    struct Case
    {
        const char *name;
        QRadioButton *from;
        bool checkedIn;
        QRadioButton *to;
    };
    const Case cases[] = {
        {"fingerprint match, then the ID-card face", desk->rbFirstFinger, true, desk->rbFirstPhotoIDCard},
        {"fingerprint match, then the registration face", desk->rbFirstFinger, true, desk->rbFirstPhoto},
        {"fingerprint failure, then the ID-card face", desk->rbFirstFinger, false, desk->rbFirstPhotoIDCard},
        {"ID-card face match, then the fingerprint", desk->rbFirstPhotoIDCard, true, desk->rbFirstFinger},
        {"registration face failure, then the fingerprint", desk->rbFirstPhoto, false, desk->rbFirstFinger},
        {"registration face failure, then the ID-card face", desk->rbFirstPhoto, false, desk->rbFirstPhotoIDCard},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prefer(c.from);
        const size_t before = Lookups().size();
        PutCard();
        ASSERT_TRUE(Until([&] { return Lookups().size() == before + 1 && running(c.from); }));
        if (c.from == desk->rbFirstFinger) {
            if (c.checkedIn)
                FingerOK("A0001", "左手食指");
            else
                FingerFail("A0001");
        } else {
            Score(c.checkedIn ? "85" : "70");
            CaptureOnce();
        }
        ASSERT_FALSE(desk->lbErrorMsg->isHidden());
        ASSERT_EQ(desk->cmbFingers->count(), 2);

        prefer(c.to);
        EXPECT_TRUE(desk->lbErrorMsg->isHidden());
        EXPECT_TRUE(desk->lbErrorMsg->text().isEmpty());
        for (QLabel *label : {desk->lbAthlete_Name, desk->lbFinger, desk->lbFinger2, desk->myIDCardFrame->lbName})
            EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
        EXPECT_EQ(desk->cmbFingers->count(), 0);
        EXPECT_TRUE(desk->imgPhoto->pixmap().isNull());
        EXPECT_TRUE(desk->btnVerifyOK->isHidden());
        if (c.checkedIn) {
            const int looks = ReaderLooks();
            ASSERT_TRUE(Until([&] { return ReaderLooks() >= looks + 20; }));
            EXPECT_EQ(Lookups().size(), before + 1);
        } else {
            EXPECT_TRUE(Until([&] { return Lookups().size() == before + 2 && running(c.to); }));
        }

        // The card lifted and whatever check runs ended, for the next case.
        LiftCard();
        if (desk->frmFaceMatch->IsFaceMatchActive())
            QTest::mouseClick(desk->frmFaceMatch->btnCancel1, Qt::LeftButton);
        if (desk->VerifyBusy)
            FingerFail("A0001");
        ASSERT_FALSE(desk->VerifyBusy);
    }
}

// ---- finger pictures and logs ----

TEST_F(VerifyPageTest, FingerPicturesAndLogs)
{
    page->SetResultDocGame(0, QString());
    page->StartVerifyMode(39);
    host->loadable = false; // no module: the check does not start
    ReadDemoCard();
    EXPECT_FALSE(page->CheckIn()->VerifyBusy);
    EXPECT_EQ(host->loads, 1);

    standIn->On(QStringLiteral("APP_Get_Athlete_FingerPic"),
                StandInReply::Rows(Json::array({{{"photo", ToUtf8(JpegBase64(Qt::red))}}})));
    QComboBox *box = page->CheckIn()->cmbFingers;
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    box->view()->setCurrentIndex(box->model()->index(1, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    const auto pictures = RequestsOf(QStringLiteral("APP_Get_Athlete_FingerPic"));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].suffixParts.mid(pictures[0].suffixParts.size() - 3).join(u'/'),
              QStringLiteral("O1/A0001/右手拇指"));
    EXPECT_EQ(page->CheckIn()->imgPhoto->pixmap().toImage().pixelColor(5, 5).red() > 200, true);
    UserDoubleClick(page->CheckIn()->imgPhoto);
    EXPECT_EQ(box->currentIndex(), -1);
    EXPECT_TRUE(page->CheckIn()->imgPhoto->pixmap().toImage().pixelColor(5, 5).green() > 60);
    standIn->On(QStringLiteral("APP_Get_Athlete_FingerPic"), StandInReply::Code(-2, QStringLiteral("无指纹图片")));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(box->view()->isVisible());
    box->view()->setCurrentIndex(box->model()->index(0, 0));
    QTest::keyClick(box->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("无指纹图片"));

    // Today's log of the desk, from the left panel's menu.
    page->CheckIn()->mVerifyLog_Today->trigger();
    auto reports = RequestsOf(QStringLiteral("APP_Create_Report"));
    ASSERT_EQ(reports.size(), 1u);
    const Json &r = reports[0].decoded;
    EXPECT_EQ(Field(r, "reporttype"), QStringLiteral("900"));
    EXPECT_EQ(Field(r, "pagekey"), QStringLiteral("fCSXM"));
    EXPECT_EQ(Field(r, "numbercolwidth"), QStringLiteral("40"));
    EXPECT_EQ(Field(r, "orientation"), QStringLiteral("1"));
    EXPECT_EQ(Field(r, "returndoc"), QStringLiteral("0"));
    EXPECT_EQ(Field(r, "title"), QStringLiteral("2026年度演示市体育局非赛事运动员资格验证记录"));
    EXPECT_EQ(Field(r, "subtitle").size(), 10);
    EXPECT_TRUE(Field(r, "sqlquery")
                    .contains(QStringLiteral(" and VerifyType=39 and left(a.VerifyTime,10)='") + Field(r, "subtitle")));
    page->CheckIn()->mVerifyLog_All->trigger();
    reports = RequestsOf(QStringLiteral("APP_Create_Report"));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(Field(reports[1].decoded, "subtitle"), QString());

    // A competition list without a sport sends nothing.
    page->SetResultDocGame(1001, QStringLiteral("市运动会"));
    page->StartVerifyMode(30);
    page->CheckIn()->mVerifyLog_All->trigger();
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("请先选择验证项目！"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Create_Report")).size(), 2u);
}

// The reader's poll looks the card up on its own: a box the user ticks while that lookup waits
// on a slow service is ticked once it is back, not swallowed with the wait.
TEST_F(VerifyPageTest, AClickWhileTheReadersLookupWaitsActsAfterIt)
{
    PollQuickly();
    page->StartVerifyMode(38);
    QCheckBox *box = page->CheckIn()->chkDisableBoneageNo;
    ASSERT_TRUE(box->isVisible());
    ASSERT_FALSE(box->isChecked());
    // The user's last click long before: the reader works on its own since.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::qWait(20);
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"),
                StandInReply::Rows(Json::array({cardAthlete})).After(150));
    bool clicked = false;
    const auto meanwhile = RunOnceWhen([&] { return !Lookups().empty(); }, [&] { QueueClick(box); }, clicked);
    PutCard();
    ASSERT_TRUE(Until([&] { return clicked && page->CheckIn()->VerifyAthleteID == QStringLiteral("A0001"); }));
    meanwhile->stop();
    QTest::qWait(50);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(Lookups().size(), 1u);
}
