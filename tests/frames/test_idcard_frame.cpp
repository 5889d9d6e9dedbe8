// The ID-card frame with the stand-in reader and the service stand-in: the reader cycle
// driven tick by tick, time-outs, auto-close, and the card actions by work mode.
#include "DataModuleFixture.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "Meanwhile.h"
#include "ProgramEvents.h"
#include "QueuedInput.h"
#include "QueuedTyping.h"
#include "SoundPlayer.h"
#include "UserInput.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

Json cardJson(const QString &idNumber, const QString &validityEnd, const QString &photo)
{
    return Json{{"name", "王小明"},
                {"gender", "男"},
                {"nation", "汉"},
                {"birthdate", "20090506"},
                {"address", "广东省广州市天河区体育西路一百二十三号"},
                {"idnumber", ToUtf8(idNumber)},
                {"authority", "广州市公安局天河分局"},
                {"validitybegin", "20190101"},
                {"validityend", ToUtf8(validityEnd)},
                {"photo", ToUtf8(photo)}};
}

// A small one-colour picture as a file would hold it.
QByteArray faceBytes(Qt::GlobalColor colour, const char *format)
{
    QImage face(6, 8, QImage::Format_RGB32);
    face.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format must be named, since a buffer has no file extension to go by. The result is
    // compared byte for byte later, so it is made once and kept.
    face.save(&buffer, format);
    return bytes;
}

// Records what was shown together with the state of the reading timer at that moment.
class TimerWatchingDialogs final : public DialogService
{
public:
    // No question is answered with yes, so nothing in these tests can go ahead on a confirmation
    // that was not meant.
    int ConfirmYesNo(const QString &) override { return No; }
    void ShowMessage(const QString &text) override
    {
        messages << DisplayText(text);
        // A message box waits for the user, and a timer still running would go on polling behind
        // it. The frame therefore has to stop its reading timer first; the action tests expect
        // this count to stay 0.
        if (timer && timer->isActive())
            ++shownWhileTicking;
    }
    QStringList messages;
    // Guarded, so it turns null if the frame and its timer go before this object does.
    QPointer<ProgramTimer> timer;
    int shownWhileTicking = 0;
};

} // namespace

TEST(IdCardHelpersTest, AddressWrapsOnWholeCharacters)
{
    // 31 bytes, one more than fits. The break comes before the character that holds byte 30, so 29
    // letters stay on the first line; the 30 letters of the next check still fit and get no break.
    const QString ascii31 = QString(31, u'a');
    EXPECT_EQ(WrapCardAddress(ascii31), QString(29, u'a') + u'\r' + QStringLiteral("aa"));
    EXPECT_EQ(WrapCardAddress(QString(30, u'a')), QString(30, u'a'));
    // "a" then Chinese: bytes 2-3, 4-5, ..., 28-29, 30-31: byte 30 starts a character.
    const QString oddStart = u'a' + QString(15, QChar(0x4E2D));
    EXPECT_EQ(WrapCardAddress(oddStart), u'a' + QString(14, QChar(0x4E2D)) + u'\r' + QChar(0x4E2D));
    // Chinese only: byte 30 ends the 15th character, so the break comes after byte 28.
    const QString chinese = QString(16, QChar(0x4E2D));
    EXPECT_EQ(WrapCardAddress(chinese), QString(14, QChar(0x4E2D)) + u'\r' + QString(2, QChar(0x4E2D)));
    // Characters the code page lacks stay, a surrogate pair is never split.
    const QString hangul = QString(14, QChar(0x4E2D)) + QStringLiteral("한😀한😀");
    // The expected breaks fit a count of one byte for a character the code page lacks: 14 Chinese
    // characters take 28 bytes, 한 the 29th, and the emoji at byte 30 starts the new line.
    EXPECT_EQ(WrapCardAddress(hangul), QString(14, QChar(0x4E2D)) + QStringLiteral("한\r😀한😀"));
    const QString emoji = QString(28, u'a') + QStringLiteral("😀😀😀");
    EXPECT_EQ(WrapCardAddress(emoji), QString(28, u'a') + QStringLiteral("😀\r😀😀"));
}

TEST(IdCardHelpersTest, CardIsNewerComparesYears)
{
    // Each row gives the card's validity and authority, then the stored pair, then the answer.
    // What counts is the year in which each validity ends. Long-term beats a year and is beaten by
    // nothing. With no stored validity the card is not newer, unless an authority is stored that
    // differs from the card's.
    const struct
    {
        const char *card, *authority, *stored, *storedAuthority;
        bool newer;
    } cases[] = {
        {"20200101-20300101", "A", "2020", "", true},
        {"20200101-20300101", "A", "", "", false},
        {"20200101-20300101", "A", "2030", "", false},
        {"20200101-20300101", "A", "20300101", "", false}, // same year, longer text
        {"2030", "A", "2020", "", true},                   // no "-": the first four characters
        {"20200101-长期", "A", "长期", "", false},         // long-term on both sides
        {"20200101-长期", "A", "2035", "", true},
        {"20200101-20300101", "A", "长期", "", false},
        {"20200101-20300101", "A", "", "B", true},
        {"20200101-20300101", "A", "2030", "A", false},
        // Stored validities written as a dashed date or as a whole range: their end year.
        {"20200101-20300101", "A", "2020-01-01", "", true},
        {"20200101-20300101", "A", "2030-01-01", "", false},
        {"20200101-20300101", "A", "20100101-20200101", "", true},
        {"20200101-20300101", "A", "20100101-20300101", "", false},
        {"2020.01.01-2030.01.01", "A", "2020.01.01", "", true},
        {"20200101-长期", "A", "20100101-20300101", "", true},
        {"20200101-20300101", "A", "20100101-长期", "", false},
    };
    // All rows run even after a failure, and the message names the pair that went wrong.
    for (const auto &c : cases)
        EXPECT_EQ(CardIsNewer(QString::fromUtf8(c.card), QString::fromUtf8(c.authority), QString::fromUtf8(c.stored),
                              QString::fromUtf8(c.storedAuthority)),
                  c.newer)
            << c.card << " vs " << c.stored;
}

class IdCardFrameTest : public DataModuleTest
{
protected:
    // Leaves the frame attached, idle and without a card on the reader; each test then picks the
    // work mode, lays a card and starts the reader.
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &m = MakeDM();
        // The work folder also serves as the program's folder; a later test puts the card sound
        // there.
        m.AppDir = work.path();
        m.Unit = QStringLiteral("U1");
        m.SchoolID = QStringLiteral("SC1");
        ServeFunctionPass(QStringLiteral("FP1"));
        ASSERT_TRUE(cards.isValid());
        // Hidden on purpose: the frame shows the panel when it starts reading, and what it has
        // shown itself it also hides on a stop by the user.
        hostPanel.hide();
        frame = std::make_unique<TIDCard_Frame>();
        // The reader is exchanged before the first start, so that no test looks for a real device.
        // Its folder is the desk: a card lies there as long as card.json exists.
        frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
        frame->AttachIDCardReader(-1, QString(), &hostPanel, 0, 12, QString());
        frame->SetRegistrationContextForSchool(1, QStringLiteral("U1"), QStringLiteral("SC1"), QStringLiteral("田径"));
    }

    void TearDown() override
    {
        // The frame goes first, since it works with the data module and the panel; with it go its
        // timers.
        frame.reset();
        DataModuleTest::TearDown();
    }

    // The photo is written before card.json, because it is card.json that makes the card appear.
    // For a card without a photo the old picture has to be removed, as the record still names
    // face.jpg and would otherwise pick up the previous face.
    void putCard(const QString &idNumber, const QString &validityEnd = QStringLiteral("20290101"),
                 bool withPhoto = true)
    {
        if (withPhoto)
            WriteBytes(cards.filePath("face.jpg"), photoBytes);
        else
            QFile::remove(cards.filePath("face.jpg"));
        WriteBytes(cards.filePath("card.json"),
                   QByteArray::fromStdString(DumpJson(cardJson(idNumber, validityEnd, QStringLiteral("face.jpg")))));
    }

    void takeCard() { QFile::remove(cards.filePath("card.json")); }

    // Ticks by hand: the program's own, as the timer's are.
    void tick(int n = 1)
    {
        // Has to live through the whole loop, since the mark is meant to cover everything the
        // ticks set off, the service calls included.
        const UserInput::ProgramsOwn own;
        for (int i = 0; i < n; ++i)
            frame->ReadIDCardTimerTimer();
    }

    // Interface_Athlete_Info_Function by its functitle (or functype 10 for a registration).
    void serveInfo(std::function<StandInReply(const QString &what, const Json &request)> answer)
    {
        // The answer function is captured by value, because the handler stays registered after
        // this helper has returned. Registration requests carry a functype and no functitle, so
        // they are given names such as "type10".
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [answer](const RecordedRequest &r) {
            const QString what = r.decoded.contains("functitle")
                                     ? JsonText(r.decoded["functitle"])
                                     : QStringLiteral("type") + JsonText(r.decoded["functype"]);
            return answer(what, r.decoded);
        });
    }

    // The requests in a short form, in the order in which they arrived, such as "idcardsave:A2".
    // Requests to interfaces other than these two are left out, so the list shows just what the
    // frame did about a card.
    QStringList calls() const
    {
        QStringList out;
        for (const auto &r : standIn->Requests()) {
            // The status request carries no athlete ID, so it reads "idcardstatus:" with nothing
            // after the colon.
            if (r.interfaceName == QLatin1String("Interface_Athlete_Info_Function"))
                out << (r.decoded.contains("functitle") ? JsonText(r.decoded["functitle"])
                                                        : QStringLiteral("type") + JsonText(r.decoded["functype"])) +
                           u':' + JsonText(r.decoded.value("athleteid", Json("")));
            else if (r.interfaceName == QLatin1String("Interface_Athlete_Enroll_Function"))
                out << QStringLiteral("declarenew:") + JsonText(r.decoded["athleteid"]);
        }
        return out;
    }

    QTemporaryDir cards;
    // Declared before the frame, so it is also destroyed after it.
    QWidget hostPanel;
    std::unique_ptr<TIDCard_Frame> frame;
    // The tests expect exactly these bytes in CardData.Photo: the picture must come through the
    // reader without being decoded and saved again.
    const QByteArray photoBytes = faceBytes(Qt::darkGreen, "JPG");
};

TEST_F(IdCardFrameTest, NoReaderSaysSoAndStopsTheAutoClose)
{
    frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(QString()));
    // Asks for continuous reading, which would normally start both timers. When no reader is found
    // neither may be left running.
    frame->StartIDCardReader(true);
    EXPECT_EQ(frame->lbStatus->text(), QStringLiteral("未安装身份证阅读器！"));
    EXPECT_EQ(frame->CardData.StatusText, QStringLiteral("未安装身份证阅读器！"));
    EXPECT_FALSE(frame->IsIDCardReading());
    EXPECT_FALSE(frame->ReadIDCardTimer->isActive());
    EXPECT_FALSE(frame->AutoCloseTimer->isActive());
}

TEST_F(IdCardFrameTest, CardReadOnTheFifthTick)
{
    QStringList numbers;
    int starts = 0;
    // Once a host takes the number itself the frame leaves the card's actions to it. That is why
    // no request is made below although the work mode is 4.
    frame->SetOnIDNumberRead([&numbers](const QString &id) { numbers << id; });
    frame->SetOnReadStart([&starts](TIDCard_Frame *) { ++starts; });
    frame->SetIDCardWorkMode(4);
    frame->StartIDCardReader(true);
    ASSERT_TRUE(frame->IsIDCardReading());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(frame->lbStatus->text(), QStringLiteral("身份证采集及申报模式"));
    EXPECT_TRUE(frame->ReadIDCardTimer->isActive());
    EXPECT_TRUE(frame->AutoCloseTimer->isActive());
    EXPECT_FALSE(hostPanel.isHidden());

    QStringList colours;
    // Each poll without a card counts as one failed read. The error text changes its colour on
    // every tick, so the third style equals the first and the second differs.
    for (int i = 0; i < 4; ++i) {
        tick();
        colours << frame->lbError->styleSheet();
    }
    EXPECT_EQ(frame->lbError->text(), QStringLiteral("请放身份证！"));
    EXPECT_EQ(frame->CardData.FailedReads, 4);
    EXPECT_NE(colours[0], colours[1]);
    EXPECT_EQ(colours[0], colours[2]);

    putCard(QStringLiteral("440106200905060011"));
    tick(); // fifth tick: the card is read
    // The cycle as the step numbers show it: 8 polls for a card, 9 follows a good read, then the
    // card is shown and acted on, which leads to 13, then 1, and a restart back to 8. Each tick
    // takes one step.
    EXPECT_EQ(frame->WorkFlags.Step, 9);
    EXPECT_EQ(frame->CardData.Name, QStringLiteral("王小明"));
    EXPECT_EQ(frame->CardData.Validity, QStringLiteral("20190101-20290101"));
    EXPECT_EQ(frame->CardData.Photo, photoBytes);
    EXPECT_EQ(frame->CardData.ReadFlag, 1);
    tick(); // show
    EXPECT_EQ(frame->lbID->text(), QStringLiteral("440106200905060011"));
    EXPECT_FALSE(frame->ImageID->pixmap().isNull());
    // The four failed polls are forgotten once a card is shown, so a card that was laid late
    // leaves the next one the full waiting time.
    EXPECT_EQ(frame->CardData.FailedReads, 0);
    EXPECT_TRUE(frame->lbAddress->text().contains(u'\n'));
    tick(); // act: the host takes the number, no card action
    EXPECT_EQ(numbers, QStringList({"440106200905060011"}));
    EXPECT_EQ(frame->WorkFlags.Step, 13);
    EXPECT_TRUE(calls().isEmpty());
    tick(); // next
    EXPECT_EQ(frame->WorkFlags.Step, 1);
    tick(); // restart keeps the card on screen while reading continuously
    EXPECT_EQ(frame->WorkFlags.Step, 8);
    // The restart empties the record but not the labels, so the user can still read the last card
    // while the frame already waits for the next.
    EXPECT_TRUE(frame->CardData.Name.isEmpty());
    EXPECT_EQ(frame->lbName->text(), QStringLiteral("王小明"));
    EXPECT_TRUE(frame->ReadIDCardTimer->isActive());
}

TEST_F(IdCardFrameTest, APhotoIsNeverTakenFromThePreviousCard)
{
    // An empty handler is enough to keep the frame's own card actions, and with them the service,
    // out of this test.
    frame->SetOnIDNumberRead([](const QString &) {});
    frame->StartIDCardReader(true);
    putCard(QStringLiteral("440106200905060011"));
    tick();
    ASSERT_EQ(frame->CardData.Photo, photoBytes);
    // Brings the cycle back to polling, so that the next tick really looks at the new card and not
    // at what is left of the old one.
    tick(4); // show, act, next, restart

    // The next card comes without a photo: it is not taken, and the poll is repeated.
    putCard(QStringLiteral("440106200905060022"), QStringLiteral("20290101"), false);
    tick();
    EXPECT_EQ(frame->WorkFlags.Step, 8);
    EXPECT_TRUE(frame->CardData.Photo.isEmpty());
    // The card is refused as a whole. Name and photo are both empty, so neither the new name
    // without a face nor the new name with the old face can reach the next step.
    EXPECT_TRUE(frame->CardData.Name.isEmpty());
}

TEST_F(IdCardFrameTest, ACardWithoutAPhotoEndsInTheTimeOut)
{
    int timeouts = 0;
    frame->SetOnReadTimeout([&timeouts](TIDCard_Frame *) { ++timeouts; });
    frame->SetOnIDNumberRead([](const QString &) { ADD_FAILURE() << "a card without a photo was acted on"; });
    frame->StartIDCardReader(true);
    putCard(QStringLiteral("440106200905060022"), QStringLiteral("20290101"), false);
    tick();
    EXPECT_FALSE(frame->lbError->text().isEmpty());
    // The user sees the same text that the record keeps as its status.
    EXPECT_EQ(frame->lbError->text(), frame->CardData.StatusText);
    EXPECT_EQ(frame->CardData.ReadFlag, 0);
    // With the tick before, these are 31 failed polls, one more than the limit of 30: a card that
    // cannot be used counts like no card.
    tick(30);
    EXPECT_EQ(timeouts, 1);
    // Such polls do not count as reads for the auto-close either.
    for (int i = 0; i < 11; ++i) {
        // A poll between every two auto-close ticks shows that such a card does not start the
        // count anew: the eleventh tick still closes the reader.
        tick();
        frame->AutoCloseTimerTimer();
    }
    EXPECT_FALSE(frame->IsIDCardReading());
}

TEST_F(IdCardFrameTest, TimeOutAfterTheFailedPollLimitAndAutoClose)
{
    int timeouts = 0, stops = 0;
    frame->SetOnReadTimeout([&timeouts](TIDCard_Frame *) { ++timeouts; });
    frame->SetOnReadStop([&stops](TIDCard_Frame *) { ++stops; });
    frame->SetIDCardWorkMode(2);
    frame->StartIDCardReader(true);
    // Thirty failed polls are allowed; the 31st reports the time-out and puts the count back to 0.
    // The next time-out therefore takes another full 31 ticks.
    tick(30);
    EXPECT_EQ(timeouts, 0);
    tick();
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(frame->CardData.FailedReads, 0);
    tick(31);
    EXPECT_EQ(timeouts, 2);
    // Zero is not taken as a limit: the value is 30 afterwards, so reading cannot be set to time
    // out on its first poll.
    frame->SetMaxFailedReads(0);
    EXPECT_EQ(frame->MaxFailedReads, 30);
    EXPECT_TRUE(frame->IsIDCardReading());

    // Ten auto-close ticks are counted; the eleventh resets the reader.
    for (int i = 0; i < 10; ++i)
        frame->AutoCloseTimerTimer();
    EXPECT_TRUE(frame->IsIDCardReading());
    frame->AutoCloseTimerTimer();
    EXPECT_FALSE(frame->IsIDCardReading());
    // Auto-close is a full reset: the work mode goes from 2 back to 0, the stop callback runs once
    // and both timers end.
    EXPECT_EQ(frame->WorkMode, 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(frame->ReadIDCardTimer->isActive());
    EXPECT_FALSE(frame->AutoCloseTimer->isActive());
}

TEST_F(IdCardFrameTest, SingleReadStopsAndUserStopHidesOnlyWhatTheFrameShowed)
{
    frame->SetOnIDNumberRead([](const QString &) {});
    putCard(QStringLiteral("440106200905060011"));
    // Without continuous reading there is no auto-close to arm, and the cycle ends after one card.
    frame->StartIDCardReader(false);
    EXPECT_FALSE(frame->AutoCloseTimer->isActive());
    // Read, show, act, next. The fourth tick ends in step 7 here, where continuous reading would
    // go on to step 1.
    tick(4);
    EXPECT_FALSE(frame->IsIDCardReading());
    EXPECT_EQ(frame->WorkFlags.Step, 7);
    EXPECT_EQ(frame->lbName->text(), QStringLiteral("王小明")); // kept on screen
    EXPECT_FALSE(hostPanel.isHidden());

    frame->StartIDCardReader(true);
    // A stop by the user clears the card as well, unlike the end of a single reading above, which
    // leaves it on screen.
    frame->btnCloseClick();
    EXPECT_TRUE(frame->lbName->text().isEmpty());
    EXPECT_TRUE(hostPanel.isHidden()); // the frame had shown it

    QWidget shownByHost;
    shownByHost.show();
    frame->AttachIDCardReader(-1, QString(), &shownByHost, 0, 12, QString());
    // The flag is put back by hand, so that the visible widget counts as the host's own. The stop
    // must then leave it alone.
    frame->HostShownByFrame = false;
    frame->StartIDCardReader(true);
    frame->StopIDCardReader(true);
    EXPECT_FALSE(shownByHost.isHidden());
}

// ---- card actions -------------------------------------------------------------------------

struct ActionCase
{
    const char *name;
    int workMode;
    int userFlag;
    // One status reply can hold several rows, and the frame works through them one after the
    // other, as the three-row cases show.
    Json statusRows; // rows of the idcardstatus reply
    // Which of the three changing requests the service accepts; a refused one answers with a text
    // of its own, so the expected messages tell which refusal was passed on.
    bool saveOk, declareOk, registerOk;
    // The end of the card's validity; its beginning is the same in all cases. Against the stored
    // value it decides whether the card counts as newer: 20300101 against a stored 2020 leads to
    // an idcardsave, 20300101 against 2030 does not.
    const char *cardValidityEnd;
    QStringList expectedCalls;
    // Written as the code builds them, with "\r" between lines. The test puts them through
    // DisplayText before comparing, as the recorder does with what it is shown.
    QStringList expectedMessages;
    QStringList expectedCallbacks;
};

class IdCardActionTest : public IdCardFrameTest, public ::testing::WithParamInterface<ActionCase>
{
};

// Lays one card under the mode and user flag of the case, runs one reading and compares three
// things in order: requests, messages and callbacks. Reading must also go on afterwards, whatever
// the outcome was.
TEST_P(IdCardActionTest, DecisionTable)
{
    const ActionCase &c = GetParam();
    dm->UserFlag = c.userFlag;
    serveInfo([&c](const QString &what, const Json &) {
        if (what == QLatin1String("idcardstatus"))
            return StandInReply::Rows(c.statusRows);
        if (what == QLatin1String("idcardsave"))
            return c.saveOk ? StandInReply::Code(0) : StandInReply::Code(-7, QStringLiteral("保存失败"));
        if (what == QLatin1String("type10"))
            return c.registerOk ? StandInReply::Rows(Json::array({{{"athleteid", "NEW1"}}}))
                                : StandInReply::Code(-8, QStringLiteral("已登记"));
        // A request no case provides for is refused, so it shows up as an unexpected message
        // besides its line in calls().
        return StandInReply::Code(-1, QStringLiteral("unexpected"));
    });
    standIn->On(QStringLiteral("Interface_Athlete_Enroll_Function"),
                c.declareOk ? StandInReply::Code(0) : StandInReply::Code(-9, QStringLiteral("申报失败")));
    QStringList callbacks;
    frame->SetOnAthleteAdded([&callbacks](const QString &id, const QString &name, const QString &unit,
                                          const QString &sport) { callbacks << "added:" + id + name + unit + sport; });
    frame->SetOnIDCardLinked([&callbacks](const QString &id) { callbacks << "linked:" + id; });
    frame->SetOnAthleteDeclared([&callbacks](const QString &id) { callbacks << "declared:" + id; });
    frame->SetOnIDCardUpdated([&callbacks](const QString &id) { callbacks << "updated:" + id; });
    auto watching = std::make_unique<TimerWatchingDialogs>();
    // Ownership passes to the dialog service below, so this plain pointer is kept to read the
    // records; the timer has to be set before the frame can show anything.
    TimerWatchingDialogs *shown = watching.get();
    shown->timer = frame->ReadIDCardTimer;
    DialogService::SetInstance(std::move(watching));

    frame->SetIDCardWorkMode(c.workMode);
    putCard(QStringLiteral("440106200905060011"), QString::fromUtf8(c.cardValidityEnd));
    frame->StartIDCardReader(true);
    tick(3); // read, show, act
    EXPECT_EQ(frame->WorkFlags.Step, 13);
    // Seen with the count of 0 further down, this says that the timer is stopped for a message and
    // started again after it.
    EXPECT_TRUE(frame->ReadIDCardTimer->isActive());

    QStringList expectedMessages;
    for (const QString &m : c.expectedMessages)
        expectedMessages << DialogService::DisplayText(m);
    EXPECT_EQ(calls(), c.expectedCalls);
    EXPECT_EQ(shown->messages, expectedMessages);
    EXPECT_EQ(callbacks, c.expectedCallbacks);
    EXPECT_EQ(shown->shownWhileTicking, 0);

    // The status request, keys in order.
    const auto infos = RequestsOf(QStringLiteral("Interface_Athlete_Info_Function"));
    ASSERT_FALSE(infos.empty());
    // The order of the keys is part of the check, so a key moved, added or dropped in the request
    // fails here in every mode.
    EXPECT_EQ(KeysOf(infos.front().decoded),
              QStringList({"orgid", "userid", "mstaffid", "idcardno", "unit", "sport", "athletetype", "schoolid",
                           "workmode", "functionpass", "functitle"}));
    EXPECT_EQ(Text(infos.front().decoded["idcardno"]), QStringLiteral("440106200905060011"));
    EXPECT_EQ(Text(infos.front().decoded["workmode"]), QString::number(c.workMode));
    DialogService::SetInstance(nullptr);
}

namespace {

// The numbers go out as text. In the cases, status 0 is answered as not registered, 1 as
// registered, and 2 as a record the card can still be linked to. A query links such a record when
// unit and school match, as for SC1; with the school left empty it says the card is not
// registered.
Json statusRow(int idcardstatus, const char *athleteID, int status = 0, int approveback = 0, const char *validity = "",
               const char *org = "", const char *unit = "U1", const char *schoolid = "")
{
    return Json{{"idcardstatus", std::to_string(idcardstatus)},
                {"athleteid", athleteID},
                {"status", std::to_string(status)},
                {"approveback", std::to_string(approveback)},
                {"validity", validity},
                {"idcardorg", org},
                {"unit", unit},
                {"sport", "田径"},
                {"schoolid", schoolid},
                {"schoolname", "体校"}};
}

const QString Newer = QStringLiteral("身份证信息已自动更新！");

} // namespace

// One case a line: name, mode, user flag, status rows, save, declare and registration succeed,
// the card's end of validity; then the calls, the messages and the callbacks expected.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Modes, IdCardActionTest,
    ::testing::Values(
        ActionCase{"AutoAddRegistersEvenWhenRegistered", 3, 0, Json::array({statusRow(1, "A1")}), true, true, true, "20290101",
                   {"idcardstatus:", "type10:"}, {}, {"added:NEW1王小明U1田径"}},
        ActionCase{"AutoAddFailure", 3, 0, Json::array({statusRow(0, "")}), true, true, false, "20290101",
                   {"idcardstatus:", "type10:"}, {"已登记", "凭身份证登记注册资料操作失败：\r已登记"}, {}},
        ActionCase{"DeclareThreeRowsShowsOnlyTheLast", 4, 0,
                   Json::array({statusRow(1, "A1", 0), statusRow(2, "A2"), statusRow(1, "A3", 2)}), true, true, true, "20290101",
                   {"idcardstatus:", "declarenew:A1", "idcardsave:A2", "declarenew:A2"},
                   {"该运动员已经申报！不能重复操作！"}, {"declared:A1", "linked:A2", "declared:A2"}},
        ActionCase{"DeclareFailuresAreSaidForEveryRow", 4, 0,
                   Json::array({statusRow(1, "A1", 0), statusRow(2, "A2"), statusRow(1, "A3", 2)}), true, false, true, "20290101",
                   {"idcardstatus:", "declarenew:A1", "idcardsave:A2", "declarenew:A2"},
                   {"注册申报操作失败：\r申报失败", "注册申报操作失败：\r申报失败", "该运动员已经申报！不能重复操作！"}, {"linked:A2"}},
        ActionCase{"DeclareFailsWhileTheCardIsNewer", 4, 0, Json::array({statusRow(1, "A1", 0, 0, "2020")}), true, false, true, "20300101",
                   {"idcardstatus:", "declarenew:A1", "idcardsave:A1"}, {"注册申报操作失败：\r申报失败", Newer}, {}},
        ActionCase{"DeclareFrozenButNewerSavesSilently", 4, 0, Json::array({statusRow(1, "A1", 1, 0, "2020")}), true, true, true, "20300101",
                   {"idcardstatus:", "idcardsave:A1"}, {Newer}, {}},
        ActionCase{"DeclareFrozenNewerSaveFails", 4, 0, Json::array({statusRow(1, "A1", 1, 0, "2020")}), false, true, true, "20300101",
                   {"idcardstatus:", "idcardsave:A1"}, {"保存失败"}, {}},
        ActionCase{"DeclareOtherUnit", 4, 20, Json::array({statusRow(1, "A1", 0, 0, "", "", "U9", "S9")}), true, true, true, "20290101",
                   {"idcardstatus:"}, {"该身份证登记在其他单位，没有申报权限！\r登记单位：U9\r登记项目：田径\r登记学校：体校"}, {}},
        ActionCase{"DeclareUnregistered", 4, 0, Json::array({statusRow(0, "")}), true, true, true, "20290101",
                   {"idcardstatus:"}, {"该身份证未登记！不能申报！\r\r请先用身份证登记资料！"}, {}},
        ActionCase{"DeclareWithoutRowsDoesNothing", 4, 0, Json::array(), true, true, true, "20290101",
                   {"idcardstatus:"}, {}, {}},
        ActionCase{"CollectRegistered", 2, 0, Json::array({statusRow(1, "A1", 0, 0, "2030")}), true, true, true, "20300101",
                   {"idcardstatus:"}, {"该身份证已经登记!\r登记单位：U1\r登记项目：田径"}, {}},
        ActionCase{"CollectLinkFails", 2, 0, Json::array({statusRow(2, "A2")}), false, true, true, "20290101",
                   {"idcardstatus:", "idcardsave:A2"}, {"保存失败", "关联身份证操作失败：\r保存失败"}, {}},
        ActionCase{"CollectNotFound", 2, 0, Json::array({statusRow(0, "")}), true, true, true, "20290101",
                   {"idcardstatus:"}, {"资料中未找到匹配的身份证号，无法关联！"}, {}},
        ActionCase{"QueryApproveBack32Saves", 0, 0, Json::array({statusRow(1, "A1", 0, 32, "2029")}), true, true, true, "20290101",
                   {"idcardstatus:", "idcardsave:A1"}, {Newer}, {"updated:A1"}},
        ActionCase{"QueryLongTermIsNotRewrittenEachScan", 5, 0, Json::array({statusRow(1, "A1", 0, 0, "长期")}), true, true, true, "长期",
                   {"idcardstatus:"}, {}, {"updated:A1"}},
        ActionCase{"QueryLinksForTheSchool", 0, 30, Json::array({statusRow(2, "A2", 0, 0, "", "", "U1", "SC1")}), true, true, true, "20290101",
                   {"idcardstatus:", "idcardsave:A2"}, {}, {"linked:A2"}},
        ActionCase{"QueryUnregistered", 0, 0, Json::array({statusRow(2, "A2")}), true, true, true, "20290101",
                   {"idcardstatus:"}, {"该身份证未登记！"}, {}}),
    [](const ::testing::TestParamInfo<ActionCase> &info) { return std::string(info.param.name); });
// clang-format on

// A declaration the network refuses after the card was linked is said, as one the service refuses.
TEST_F(IdCardFrameTest, ADeclarationRefusedByTheNetworkIsSaid)
{
    serveInfo([](const QString &what, const Json &) {
        return what == QLatin1String("idcardstatus") ? StandInReply::Rows(Json::array({statusRow(2, "A2")}))
                                                     : StandInReply::Code(0);
    });
    standIn->On(QStringLiteral("Interface_Athlete_Enroll_Function"), StandInReply::Code(0));
    // One matching request is let through and later connections are refused. The link is thus
    // saved while the declaration that follows cannot reach the service.
    standIn->RefuseAfter(
        [](const RecordedRequest &r) {
            return r.interfaceName == u"Interface_Athlete_Info_Function" &&
                   r.decoded.value("functitle", "") == "idcardsave";
        },
        1);
    QStringList callbacks;
    frame->SetOnIDCardLinked([&callbacks](const QString &id) { callbacks << "linked:" + id; });
    frame->SetOnAthleteDeclared([&callbacks](const QString &id) { callbacks << "declared:" + id; });
    frame->SetIDCardWorkMode(4);
    putCard(QStringLiteral("440106200905060011"));
    frame->StartIDCardReader(true);
    tick(3);
    standIn->AcceptAgain();

    // The declaration is missing from the list because it did not arrive, while the linked
    // callback shows that the first half took effect and was reported.
    EXPECT_EQ(calls(), QStringList({"idcardstatus:", "idcardsave:A2"}));
    EXPECT_EQ(callbacks, QStringList{"linked:A2"});
    ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
    // Just the beginning is compared: the rest of the text comes from the network and differs
    // between machines.
    EXPECT_TRUE(dialogs->messages[0].startsWith(QStringLiteral("注册申报操作失败：\n无法连接服务器：")))
        << dialogs->messages[0].toStdString();
}

// One reading per card laid down, in every work mode and for a host that takes the number itself:
// a card left lying is read, shown and acted on once; lifted and laid again, or another card laid
// in its place between two looks, or the reader started again, it is a new reading.
TEST_F(IdCardFrameTest, OneReadingPerCardLaidDownInEveryMode)
{
    // These answers let each mode run through to its last request, so perReading can list the
    // complete set.
    serveInfo([](const QString &what, const Json &) {
        if (what == QLatin1String("idcardstatus"))
            return StandInReply::Rows(Json::array({statusRow(2, "A2")}));
        if (what == QLatin1String("type10"))
            return StandInReply::Rows(Json::array({{{"athleteid", "NEW1"}}}));
        return StandInReply::Code(0);
    });
    standIn->On(QStringLiteral("Interface_Athlete_Enroll_Function"), StandInReply::Code(0));
    struct Case
    {
        const char *name;
        int workMode;
        bool hostTakesNumber;
        QStringList perReading; // the requests of one reading
    };
    const Case cases[] = {
        {"auto-add", 3, false, {"idcardstatus:", "type10:"}},
        {"collect and declare", 4, false, {"idcardstatus:", "idcardsave:A2", "declarenew:A2"}},
        {"collect", 2, false, {"idcardstatus:", "idcardsave:A2"}},
        {"query", 0, false, {"idcardstatus:"}},
        {"verify", 5, false, {"idcardstatus:"}},
        {"the host's own", 0, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared once per mode and not between readings, so the counts checked below
        // add up: readings(3) expects three full sets.
        standIn->ClearRequests();
        QStringList numbers;
        frame->AttachIDCardReader(-1, QString(), &hostPanel, 0, 12, QString());
        // Set again after attaching, in the same order as in SetUp, so each mode starts from the
        // same registration context.
        frame->SetRegistrationContextForSchool(1, QStringLiteral("U1"), QStringLiteral("SC1"), QStringLiteral("田径"));
        if (c.hostTakesNumber)
            frame->SetOnIDNumberRead([&numbers](const QString &id) { numbers << id; });
        frame->SetIDCardWorkMode(c.workMode);
        const auto readings = [&](int n) {
            QStringList expected;
            for (int i = 0; i < n; ++i)
                expected << c.perReading;
            EXPECT_EQ(calls(), expected);
            if (c.hostTakesNumber) {
                EXPECT_EQ(numbers.size(), n);
            }
        };

        putCard(QStringLiteral("440106200905060011"));
        frame->StartIDCardReader(true);
        tick(3); // read, show, act
        readings(1);
        // Thirty steps would be enough for several more cycles, so a frame that acted on the same
        // card again would show it here.
        tick(30); // half a minute with the card lying there
        readings(1);
        EXPECT_EQ(frame->lbName->text(), QStringLiteral("王小明"));

        takeCard();
        // One look at the empty reader is what makes the same card count as laid down anew;
        // without this tick it would just be the card that has been lying there.
        tick();
        putCard(QStringLiteral("440106200905060011"));
        tick(10);
        readings(2);

        // No empty tick this time: the other number alone must be enough to make it a new card.
        putCard(QStringLiteral("440106200905060022"));
        tick(10);
        readings(3);
        if (c.hostTakesNumber) {
            EXPECT_EQ(numbers.last(), QStringLiteral("440106200905060022"));
        }

        frame->StopIDCardReader(true);
        // The card has not moved. Starting the reader again makes the frame forget it, so it is
        // read a fourth time.
        frame->StartIDCardReader(true);
        tick(8);
        readings(4);
        // Leaves the desk empty for the next mode, whose first reading must come from its own
        // card.
        frame->StopIDCardReader(true);
        takeCard();
    }
}

// A status request the service never answered changed nothing there: the card lying on the reader
// is asked about again while it lies there, each time after a longer wait, with one card sound and
// no message; answered, it is asked about no more.
TEST_F(IdCardFrameTest, AnUnansweredStatusRequestIsAskedAgainAtAGrowingInterval)
{
    // The handler may run on another thread than the test, so the list is shared under a lock and
    // the switch is atomic.
    std::mutex mutex;
    std::vector<qint64> asked;
    QElapsedTimer clock;
    clock.start();
    std::atomic<bool> answering = false;
    serveInfo([&](const QString &, const Json &) {
        {
            std::lock_guard lock(mutex);
            asked.push_back(clock.elapsed());
        }
        // Closing the connection gives no answer at all, which is not the same as a refusal by the
        // service. The later answer holds the same final year as the card, 2029, so nothing is
        // saved and the updated callback alone marks the end.
        return answering ? StandInReply::Rows(Json::array({statusRow(1, "A1", 0, 0, "2029")})) : StandInReply::Close();
    });
    const auto askedCount = [&] {
        std::lock_guard lock(mutex);
        return asked.size();
    };
    // The sound has to exist in the program's folder; its content does not matter, since the
    // recorder below notes the path.
    WriteBytes(work.filePath(QStringLiteral("CAMERA.WAV")), "RIFF");
    QStringList played;
    SoundPlayer::SetRecorder(&played);
    QStringList updated;
    frame->SetOnIDCardUpdated([&updated](const QString &id) { updated << id; });
    frame->SetIDCardWorkMode(0);
    // Ticks of 5 ms are short against the first wait of 100 ms, so the gaps measured come from the
    // retry rule and not from the timer.
    frame->ReadIDCardTimer->setInterval(5);
    frame->RetryFirstInterval = 100;
    putCard(QStringLiteral("440106200905060011"));
    frame->StartIDCardReader(true);
    QTest::qWait(3300);

    // The network layer may send a dropped request twice: requests close together are one try.
    std::vector<qint64> tries;
    {
        std::lock_guard lock(mutex);
        for (const qint64 at : asked)
            if (tries.empty() || at - tries.back() > 40)
                tries.push_back(at);
    }
    // Tries after about 0.1, 0.3, 0.7 and 1.5 seconds, the next after 3.1: not one a tick.
    ASSERT_GE(tries.size(), 4u);
    // With the first request at about 0 and five retries up to 3.1 seconds, six tries fit into the
    // 3.3 seconds waited. On a slow machine four are accepted as enough to see the waits grow.
    EXPECT_LE(tries.size(), 6u);
    // A busy machine may make a try late, never early: each wait is at least the doubled one.
    for (size_t i = 1; i < tries.size(); ++i)
        EXPECT_GE(tries[i] - tries[i - 1], (frame->RetryFirstInterval << (i - 1)) * 4 / 5) << "try " << i;
    // One card laid, one sound.
    EXPECT_EQ(std::count_if(played.begin(), played.end(),
                            [](const QString &path) { return path.endsWith(QStringLiteral("CAMERA.WAV")); }),
              1)
        << played.join(u',').toStdString();
    EXPECT_FALSE(frame->lbError->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
    EXPECT_TRUE(updated.isEmpty());

    answering = true;
    // The next try can be up to 3.2 seconds away by now, the wait after the sixth request, so the
    // limit has to be longer than that.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !updated.isEmpty(); }, 5000));
    EXPECT_EQ(updated, QStringList{"A1"});
    const size_t answered = askedCount();
    QTest::qWait(1500);
    // The timer still ticks every 5 ms over the card during this time, so an equal count shows
    // that the answer ended the asking.
    EXPECT_EQ(askedCount(), answered);
    frame->StopIDCardReader(true);
    // The recorder points to a local list and must be taken out before the list goes.
    SoundPlayer::SetRecorder(nullptr);
}

TEST_F(IdCardFrameTest, FailedStatusCallIsSilent)
{
    serveInfo([](const QString &, const Json &) { return StandInReply::Code(-5, QStringLiteral("会话失效")); });
    putCard(QStringLiteral("440106200905060011"));
    frame->StartIDCardReader(true);
    tick(3);
    EXPECT_EQ(frame->WorkFlags.Step, 13);
    // Unlike a dropped connection this is an answer, a refusal. Its text is kept in the record,
    // the cycle moves on to step 13 and the user is not stopped by a message.
    EXPECT_EQ(frame->CardData.StatusText, QStringLiteral("会话失效"));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(IdCardFrameTest, LookupAndValuesWithoutAReader)
{
    int requests = int(standIn->RequestCount());
    // Blanks alone are no number: the request count shows that the service is not asked.
    frame->LookupIDCardNumber(QStringLiteral("   "));
    EXPECT_EQ(int(standIn->RequestCount()), requests);

    serveInfo([](const QString &, const Json &request) {
        if (JsonText(request["athleteid"]) == QLatin1String("BAD"))
            return StandInReply::Code(-3, QStringLiteral("无此运动员"));
        return StandInReply::Rows(Json::array({{{"athleteid", "A1"},
                                                {"name", "李雷"},
                                                {"idcard", "440106200905060011"},
                                                {"term", "20190101-20290101"},
                                                {"photostr", ""}}}));
    });
    // An old name is put there first, so that the failed lookup can be seen to clear the face and
    // not just to leave it empty.
    frame->lbName->setText(QStringLiteral("old"));
    frame->LookupIDCardNumber(QStringLiteral("BAD"));
    EXPECT_TRUE(frame->lbName->text().isEmpty());
    EXPECT_EQ(frame->lbError->text(), QStringLiteral("无此运动员"));

    frame->LookupIDCardNumber(QStringLiteral("A1"));
    EXPECT_EQ(frame->lbName->text(), QStringLiteral("李雷"));
    EXPECT_EQ(frame->lbTerm->text(), QStringLiteral("20190101-20290101"));
    // A lookup shows the panel by itself, although the reader was not started in this test.
    EXPECT_FALSE(hostPanel.isHidden());

    // Values a host already has; an empty photo keeps the picture shown.
    const QByteArray png = faceBytes(Qt::blue, "PNG");
    frame->SetCardDataBase64("A", "女", "汉", "2009", "addr", "ID2", "org", "term",
                             QString::fromLatin1(png.toBase64()));
    EXPECT_FALSE(frame->ImageID->pixmap().isNull());
    frame->SetCardDataBase64("B", "女", "汉", "2009", "addr", "ID3", "org", "term", QString());
    EXPECT_EQ(frame->lbID->text(), QStringLiteral("ID3"));
    EXPECT_FALSE(frame->ImageID->pixmap().isNull());
    // The lookup filled the record; setting values afterwards changes the labels alone. Code that
    // needs the values last shown must therefore not take them from CardData.
    EXPECT_EQ(frame->CardData.Name, QStringLiteral("李雷")); // the card record is untouched
}

// The card face with addresses of one, two and three lines (the longest a card holds): the address
// whole, every field on the face and none over another; a cleared face has its own size again.
TEST_F(IdCardFrameTest, TheFaceShowsEveryAddressWhole)
{
    frame->show();
    // Taken before the first address, because the face may grow for a long one and has to return
    // to exactly this size.
    const QSize face = frame->Image2->size();
    // The addresses have 10, 25 and 34 characters, so 20, 50 and 68 bytes against the 30 of a
    // line.
    const char *addresses[] = {"广州市天河区体育西路", "北京市东城区体育馆路甲二十号院三号楼四单元五零一室",
                               "内蒙古自治区呼和浩特市赛罕区大学东街巴彦淖尔南路一百二十三号院二号楼"};
    for (const char *address : addresses) {
        SCOPED_TRACE(address);
        frame->ShowCardValues(QStringLiteral("欧阳晓辰"), QStringLiteral("男"), QStringLiteral("汉"),
                              QStringLiteral("20100307"), QString::fromUtf8(address),
                              QStringLiteral("110101201003070016"), QStringLiteral("北京市公安局东城分局"),
                              QStringLiteral("20200315-20250315"), QByteArray());
        QCoreApplication::processEvents();
        QLabel *box = frame->lbAddress;
        // heightForWidth tells how much height the wrapped text needs at the present width; a box
        // lower than that would cut off the last line.
        EXPECT_GE(box->height(), box->heightForWidth(box->width())) << box->text().toStdString();
        const QList<QLabel *> fields{frame->lbName, frame->lbGender, frame->lbNation, frame->lbBirthDay, box,
                                     frame->lbID,   frame->lbOrg,    frame->lbTerm,   frame->lbError};
        for (int i = 0; i < fields.size(); ++i) {
            // The labels' geometry is compared with the face's own rectangle, which works as long
            // as they are direct children of Image2. Each pair of the nine fields is then checked
            // once for an overlap.
            EXPECT_TRUE(frame->Image2->rect().contains(fields[i]->geometry())) << fields[i]->objectName().toStdString();
            for (int j = i + 1; j < fields.size(); ++j)
                EXPECT_FALSE(fields[i]->geometry().intersects(fields[j]->geometry()))
                    << fields[i]->objectName().toStdString() << "/" << fields[j]->objectName().toStdString();
        }
        // The face is a picture the size of the face, as the boxes around it see it.
        EXPECT_EQ(frame->Image2->pixmap().size(), frame->Image2->size());
        // The frame grows with its face, the button bar under it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return frame->height() >= frame->Image2->height() + frame->plButtons->height(); }, 1000))
            << frame->height() << " " << frame->Image2->height();
    }
    frame->ClearCardDisplay();
    // The loop ended with the longest address, so the face is at its largest when it is cleared.
    EXPECT_EQ(frame->Image2->size(), face);
    EXPECT_EQ(frame->Image2->pixmap().size(), face);
}

TEST_F(IdCardFrameTest, NoTickRunsInsideAnotherWindowsCall)
{
    standIn->On(QStringLiteral("Slow_Call"), StandInReply::Code(0).After(300));
    putCard(QStringLiteral("440106200905060011"));
    frame->SetOnIDNumberRead([](const QString &) {});
    frame->StartIDCardReader(true);
    // A value no step has: if the timer did not fire during the call, the check below fails and
    // does not pass by chance.
    int stepDuringCall = -1;
    // Fires 50 ms into a call that takes 300 ms, while the waiting call lets events through. The
    // card is already lying there, so the frame has to hold the tick back by itself.
    QTimer::singleShot(50, frame.get(), [this, &stepDuringCall] {
        frame->ReadIDCardTimerTimer();
        stepDuringCall = frame->WorkFlags.Step;
    });
    dm->CallInterface(QStringLiteral("Slow_Call"), QString(), Json::object());
    EXPECT_EQ(stepDuringCall, 8); // the card was not read inside the call
    // The tick held back did no harm: the next one outside the call reads the card as usual.
    tick();
    EXPECT_EQ(frame->WorkFlags.Step, 9);
}

// The reader's poll is the program's own: a click and the keys the user makes while the call of a
// card laid down waits all act once it is back.
TEST_F(IdCardFrameTest, APollsCallLeavesTheUsersClickAndKeysAlone)
{
    standIn->On(QStringLiteral("Slow_Call"), StandInReply::Code(0).After(150));
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("其他"), &window);
    auto *field = new QLineEdit(&window);
    // Clicked, it leaves the focus in the field typed in.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    layout->addWidget(field);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.resize(240, 120);
    window.show();
    window.activateWindow();
    bool read = false;
    // The handler runs within the poll's tick, so this call holds up the poll just as a card
    // action of the frame would.
    frame->SetOnIDNumberRead([this, &read](const QString &) {
        read = true;
        dm->CallInterface(QStringLiteral("Slow_Call"), QString(), Json::object());
    });
    bool tried = false;
    // Waits until the slow request has reached the service, so the click and the keys are queued
    // while the poll is certain to be waiting for the reply.
    const auto meanwhile = RunOnceWhen([this] { return !RequestsOf(QStringLiteral("Slow_Call")).empty(); },
                                       [button, &window] {
                                           // To the window typed in, whichever the reader's panel
                                           // made active meanwhile.
                                           QueueClick(button);
                                           QueueKeyTyping(Qt::Key_A, QStringLiteral("a"), window.windowHandle());
                                           QueueKeyTyping(Qt::Key_B, QStringLiteral("b"), window.windowHandle());
                                       },
                                       tried);
    putCard(QStringLiteral("440106200905060011"));
    frame->StartIDCardReader(true);
    // The frame shows the panel it reads into; the user types in the other window.
    window.activateWindow();
    // Without the focus in this window the typed keys would go elsewhere, and the test would say
    // nothing about the poll.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // The reader's own timer polls.
    frame->ReadIDCardTimer->setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&read] { return read; }, 3000));
    meanwhile->stop();
    ASSERT_TRUE(read);
    // Both must have happened, the call and the input during it; otherwise the checks below would
    // prove nothing.
    ASSERT_TRUE(tried);
    // The input acts only once the call is back, so it is waited for. The two checks after it
    // repeat the condition to show the actual values when it fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1 && field->text() == QStringLiteral("ab"); }, 2000));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
}

TEST_F(IdCardFrameTest, EachPollSetsTheOptionsAndReopensThePort)
{
    // SetUp installed a reader of this type, which makes the plain cast valid.
    auto *reader = static_cast<IdCardReaderStandIn *>(frame->CardReader());
    frame->StartIDCardReader(true);
    EXPECT_EQ(reader->Calls, QStringList({"FindReader", "SetPhotoType", "SetPhotoName", "SetPhotoPath"}));
    reader->Calls.clear();
    // One tick without a card: the options and the port are set up anew each time, and the search
    // for a card is the last call. A reader unplugged and put back between two polls therefore
    // meets the whole sequence again.
    tick();
    EXPECT_EQ(reader->Calls,
              QStringList({"SetPhotoType", "SetSexType", "SetNationType", "SetBornType", "SetUserLifeBType",
                           "SetUserLifeEType", "OpenPort", "SetMaxRFByte", "StartFindIDCard"}));
    // A second start while reading does not look for the reader again.
    reader->Calls.clear();
    int starts = 0;
    // The callback does run for a second start although the reader is not searched for again, so a
    // host may see a start without a stop before it.
    frame->SetOnReadStart([&starts](TIDCard_Frame *) { ++starts; });
    frame->StartIDCardReader(true);
    EXPECT_TRUE(reader->Calls.isEmpty());
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(frame->ReadIDCardTimer->isActive());
}

TEST_F(IdCardFrameTest, RunningTimersAutoCloseWithoutACard)
{
    frame->AutoCloseInterval = 150;
    // Two ticks are counted and the third closes, at about 450 ms, well within the three seconds
    // allowed below.
    frame->AutoCloseTickLimit = 2;
    frame->StartIDCardReader(true);
    frame->ReadIDCardTimer->setInterval(20);
    // Polls every 20 ms must not keep postponing the 150 ms auto-close count.
    QElapsedTimer clock;
    clock.start();
    while (frame->IsIDCardReading() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(frame->IsIDCardReading());
    // Shows that the polls really ran beside the count. At 20 ms each about 22 fit into 450 ms,
    // fewer than the 31 that would report a time-out and put this number back to 0.
    EXPECT_GT(frame->CardData.FailedReads, 5);
    EXPECT_EQ(frame->WorkMode, 0);
}
