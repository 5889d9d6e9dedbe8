// The real fingerprint module as the main window binds it: its entry points, the window at
// the binder's place, the check-in sequence ending in a match callback, and the unload.
#include "../cloud/DataModuleFixture.h"
#include "AppWindows.h"
#include "FingerModuleSetUp.h"
#include "FingerSketch.h"
#include "ModuleBinding.h"
#include "Pollicard.h"
#include "UForm_Athlete.h"
#include "UForm_Result.h"
#include "actions/AthleteFingerprints.h"
#include "finger/FingerStandIn.h"
#include "verify/ResultCheckIn.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QPushButton>
#include <QTest>

#ifdef VSC_PROGRAM_BIN_DIR

namespace {

// Runs the built module library inside the test process, once through QLibrary alone and otherwise
// through the main window, with drawn finger pictures for the reader and canned replies for the
// service. The module reports through plain C callbacks, which write into the HostCalls of the
// running test by way of a file-level pointer. The flag inStartCall is raised around StartMatch,
// so a callback arriving before that call returns is noticed. The module has to be freed while the
// main window still exists, and the tests are built only where VSC_PROGRAM_BIN_DIR is defined.
struct HostCalls
{
    QStringList calls;
    bool inStartCall = false;
    bool calledInsideStart = false;
};
// The callbacks have no context argument, so this pointer is their only way to the test's record.
// It is set from SetUp to TearDown and used unchecked, so callbacks may arrive only in between.
HostCalls *calls = nullptr;

// The flag is combined with "or", so one callback during StartMatch keeps it true whatever
// follows.
void record(const QString &line)
{
    calls->calls.append(line);
    calls->calledInsideStart |= calls->inStartCall;
}

// Code 1, athlete A9 and finger 右手食指 become "ok(1,A9,右手食指)". fromUtf16 copies the text, so the
// record does not depend on the module's buffers after the return. Both names are put in by one
// arg call, so a percent sign in the first could not be taken for a placeholder.
extern "C" void OnCheckInMatchOK(int32_t code, const char16_t *athlete, const char16_t *finger)
{
    record(QStringLiteral("ok(%1,%2,%3)").arg(code).arg(QString::fromUtf16(athlete), QString::fromUtf16(finger)));
}

extern "C" void OnCheckInMatchFail(int32_t code, const char16_t *athlete, const char16_t *finger)
{
    record(QStringLiteral("fail(%1,%2,%3)").arg(code).arg(QString::fromUtf16(athlete), QString::fromUtf16(finger)));
}

class FingerHostTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        // The module reads its own settings: the file named in POLLICARD_SETTINGS.
        UseFingerStandIn(work, {DrawFinger(5)});
        SetModuleFolder(QStringLiteral(VSC_PROGRAM_BIN_DIR));
        MakeDM();
        windows = std::make_unique<TProgramWindows>();
        // Both Terminate hooks are replaced by empty ones, so a window asking to end the program
        // does not end the test run.
        main()->Terminate = [] {};
        windows->LoginForm->Terminate = [] {};
        // A fixed geometry gives the test of the finger window's place a known rectangle to start
        // from.
        main()->setGeometry(100, 50, 1200, 1000);
        calls = &host;
    }

    void TearDown() override
    {
        // This comes first because main() reaches through windows, which the next line empties.
        main()->FreeFingerModule();
        windows.reset();
        SetModuleCallbackTarget({});
        SetModuleFolder(QString());
        // The environment belongs to the whole process, so the variable would otherwise still be
        // set for the tests that follow.
        qunsetenv("POLLICARD_SETTINGS");
        calls = nullptr;
        DataModuleTest::TearDown();
    }

    TFrmMainForm *main() const { return windows->FrmMainForm.get(); }

    std::unique_ptr<TProgramWindows> windows;
    HostCalls host;
};

} // namespace

// Works without the main window or its binder, so a failure here points at the library itself.
TEST(FingerLibrary, EveryEntryPointResolvesAndTheVersionIsFixed)
{
    QLibrary lib(QStringLiteral(VSC_PROGRAM_BIN_DIR "/libPollicard.so"));
    ASSERT_TRUE(lib.load()) << lib.errorString().toStdString();
    // EXPECT lets the loop go on, so one run names each entry point that is absent.
    for (const char *name : PollicardExportNames)
        EXPECT_NE(lib.resolve(name), nullptr) << name;
    // The types come from the module's header, so a changed signature reaches these casts too.
    // decltype does not evaluate its operand, so the test need not link with the module.
    auto getVersion = reinterpret_cast<decltype(&::GetDLLVersion)>(lib.resolve("GetDLLVersion"));
    auto showForm = reinterpret_cast<decltype(&::ShowForm)>(lib.resolve("ShowForm"));
    auto quitForm = reinterpret_cast<decltype(&::QuitForm)>(lib.resolve("QuitForm"));
    // The version goes into the caller's variable, whose address comes back.
    const char16_t *version = nullptr;
    EXPECT_EQ(getVersion(&version), &version);
    EXPECT_EQ(QString::fromUtf16(version), QStringLiteral("1.1.2021.0201"));
    showForm();
    ASSERT_NE(FingerWindow(), nullptr);
    // Back to null, so that the second call has to write the pointer again and cannot pass on the
    // first one's result.
    version = nullptr;
    EXPECT_EQ(getVersion(&version), &version);
    EXPECT_EQ(QString::fromUtf16(version), QStringLiteral("1.1.2021.0201"));
    quitForm();
    // The window must be gone as soon as quitForm returns, because its code leaves the process
    // with the unload below.
    EXPECT_EQ(FingerWindow(), nullptr);
    EXPECT_TRUE(lib.unload());
}

TEST_F(FingerHostTest, CheckInSequenceOnTheBoundModuleEndsInTheMatchCallback)
{
    main()->LoadFingerModule();
    FingerModuleApi &api = *main()->FingerModule();
    ASSERT_TRUE(api.Handle);
// The list macro applies this to each of its entries; the params argument is there only to fit the
// list's form and is ignored.
#define VSC_CHECK_BOUND(name, params) EXPECT_NE(api.name, nullptr) << #name;
    VSC_FINGER_ENTRIES(VSC_CHECK_BOUND)
    VSC_CHECK_BOUND(GetDLLVersion, ())
#undef VSC_CHECK_BOUND

    api.ShowForm();
    QWidget *window = FingerWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), FingerWindowRect(main()->geometry()));
    // The session reaches the window that exists.
    dm->UserID = QStringLiteral("U7");
    dm->ServerHost = standIn->Host();
    dm->ServerPort = standIn->Port();
    main()->PushSessionToModules();

    // Made from the same drawing that SetUp hands to the reader, which is why the match is
    // expected to succeed. It travels as base64 because the reply is JSON.
    const QByteArray stored = FingerFeatures::MakeTemplate(DrawFinger(5));
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({Json{{"athleteid", "A9"},
                                                     {"fingername", "右手食指"},
                                                     {"fingertype", "1"},
                                                     {"enginetype", "10"},
                                                     {"fingermark", stored.toBase64().toStdString()}}})));
    // Both callbacks are set before the match starts, so either outcome would be recorded.
    api.SetAfterMatchOK(&OnCheckInMatchOK);
    api.SetAfterMatchFail(&OnCheckInMatchFail);
    api.SetFingerType(1);
    // The third and fourth values come back in the request below: S100 as mstaffid and 320100 as
    // orgid.
    api.SetAthlete(ModuleText(QStringLiteral("A9")), ModuleText(QStringLiteral("李四")),
                   ModuleText(QStringLiteral("S100")), ModuleText(QStringLiteral("320100")));
    host.inStartCall = true;
    api.StartMatch(ModuleText(QStringLiteral("A9")), ModuleText(QStringLiteral("李四")));
    host.inStartCall = false;

    // Read without any wait: the module must have asked for the stored fingers before StartMatch
    // returned.
    const RecordedRequest request = standIn->LastRequest();
    EXPECT_EQ(request.decoded.value("userid", ""), "U7");
    EXPECT_EQ(request.decoded.value("mstaffid", ""), "S100");
    EXPECT_EQ(request.decoded.value("orgid", ""), "320100");
    EXPECT_EQ(request.decoded.value("functitle", ""), "fingermark");
    EXPECT_TRUE(request.signatureOk);

    // The stand-in reader's finger comes about a second later.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !host.calls.isEmpty(); }, 5000));
    // Comparing the whole list also rules out a failure reported beside the success.
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("ok(1,A9,右手食指)")});
    EXPECT_FALSE(host.calledInsideStart);
    // The test never calls QuitForm here; the window has to close by itself after the match.
    EXPECT_TRUE(QTest::qWaitFor([] { return FingerWindow() == nullptr; }, 2000));
}

// Frees the module in the middle of a take, with its window open. The final wait is longer than
// the reader's delay of about a second, so a timer left behind would run into unloaded code and
// bring the test down.
TEST_F(FingerHostTest, FreeingTheModuleClosesItsWindowFirst)
{
    main()->LoadFingerModule();
    // The reference is kept across the freeing, so the last check can see that the handle was
    // cleared in the same object.
    FingerModuleApi &api = *main()->FingerModule();
    ASSERT_TRUE(api.ShowForm);
    api.ShowForm();
    api.SetFingerType(1);
    api.StartTake(ModuleText(QStringLiteral("A9")), ModuleText(QStringLiteral("李四")), 0);
    ASSERT_NE(FingerWindow(), nullptr);
    main()->FreeFingerModule();
    EXPECT_EQ(FingerWindow(), nullptr);
    EXPECT_FALSE(api.Handle);
    // Nothing of the module is left to run.
    QTest::qWait(1500);
}

// The athlete page's fingerprint buttons on the real module: a take whose match fails deletes
// the finger just taken, and a take from the page's picture sends that picture as PNG.
TEST_F(FingerHostTest, AthletePageTakeMatchFailDeleteAndTakeFromItsPicture)
{
    // The stand-in reader presses these in name order: two presses of one finger for the take,
    // then another finger for the match that follows it.
    const QString fingers = work.filePath(QStringLiteral("fingers"));
    // SetUp's drawing 5 is the first press, b.png the second of the same finger, and c.png,
    // drawing 9, fails against the template just taken.
    DrawFinger(5).save(QDir(fingers).filePath(QStringLiteral("b.png")));
    DrawFinger(9).save(QDir(fingers).filePath(QStringLiteral("c.png")));
    dm->ServerHost = standIn->Host();
    dm->ServerPort = standIn->Port();
    dm->UserID = QStringLiteral("U7");
    // One interface serves several calls, told apart by functitle: "fingermark" finds no stored
    // fingers, a call without a title gets the athlete's row, and others, such as the upload and
    // the delete, get code 0.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [](const RecordedRequest &r) {
        const std::string title = r.decoded.value("functitle", "");
        if (title == "fingermark")
            return StandInReply::Rows(Json::array());
        if (title.empty())
            return StandInReply::Rows(Json::array({Json{{"athleteid", "A9"}, {"name", "李四"}}}));
        return StandInReply::Code(0);
    });
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->UserType = 22;
    page->CurrentAthleteID = QStringLiteral("A9");
    page->CurrentAthleteName = QStringLiteral("李四");

    page->btnFinger1->click();
    ASSERT_NE(FingerWindow(), nullptr);
    // Filters the requests afresh on each call, so it serves both the wait and the final count.
    const auto deletes = [this] {
        std::vector<RecordedRequest> out;
        for (const auto &r : standIn->Requests())
            if (r.decoded.value("functitle", "") == "photodelete")
                out.push_back(r);
        return out;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !deletes().empty(); }, 10000));
    // Taking the first request to this interface also checks the order: the upload comes before
    // anything else, the delete included.
    const RecordedRequest upload = RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).front();
    EXPECT_EQ(upload.decoded.value("functitle", ""), "photoupload");
    EXPECT_EQ(upload.decoded.value("athleteid", ""), "A9");
    const RecordedRequest removed = deletes().front();
    EXPECT_EQ(removed.decoded.value("athleteid", ""), "A9");
    // Compared with the upload's own value, so the finger deleted must be the one just taken.
    EXPECT_EQ(removed.decoded.value("finger", ""), upload.decoded.value("finger", ""));
    EXPECT_EQ(removed.decoded.value("phototype", ""), "98");
    EXPECT_TRUE(removed.signatureOk);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !dialogs->messages.isEmpty(); }, 2000));
    EXPECT_EQ(dialogs->messages,
              QStringList{QStringLiteral("指纹比对失败！\n\n已自动删除录入的指纹！\n\n请重新录入！")});
    EXPECT_TRUE(QTest::qWaitFor([] { return FingerWindow() == nullptr; }, 3000));
    // Leaves time for a second delete to show up before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(deletes().size(), 1u) << "one take, one delete";

    // A take from the finger picture the page shows.
    standIn->ClearRequests();
    page->CurrentAthleteID = QStringLiteral("A9");
    page->CurrentAthleteName = QStringLiteral("李四");
    page->imgPhoto->setPixmap(QPixmap::fromImage(DrawFinger(5)));
    page->cmbFingers->addItem(QStringLiteral("左手中指"));
    // Index 0 is the entry just added only if the box was empty before; the finger name checked
    // below rests on that.
    page->cmbFingers->setCurrentIndex(0);
    page->Fingerprints()->mFingerTypeClick();
    ASSERT_TRUE(QTest::qWaitFor([this] { return standIn->RequestCount() > 0; }, 5000));
    const RecordedRequest converted = standIn->Requests().front();
    EXPECT_EQ(converted.decoded.value("functitle", ""), "photoupload");
    EXPECT_EQ(converted.decoded.value("finger", ""), "左手中指");
    // The uploaded data, decoded from base64, must score exactly 1000 against a template made here
    // from the drawing shown on the page.
    EXPECT_EQ(FingerFeatures::Score(QByteArray::fromBase64(converted.extra.toLatin1()),
                                    FingerFeatures::MakeTemplate(DrawFinger(5))),
              1000);
    EXPECT_TRUE(QTest::qWaitFor([] { return FingerWindow() == nullptr; }, 5000));
}

// The check-in desk's fingerprint check on the real module: a matching finger is recorded under
// its name.
TEST_F(FingerHostTest, CheckInDeskRecordsTheMatchedFinger)
{
    dm->ServerHost = standIn->Host();
    dm->ServerPort = standIn->Port();
    dm->UserID = QStringLiteral("U7");
    const QByteArray stored = FingerFeatures::MakeTemplate(DrawFinger(5));
    // Two replies work together here: the athlete's row below asks for a finger check and names
    // the finger, and this one gives the module the template to match, under the same name.
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({Json{{"athleteid", "A9"},
                                                     {"fingername", "右手食指"},
                                                     {"fingertype", "1"},
                                                     {"enginetype", "10"},
                                                     {"fingermark", stored.toBase64().toStdString()}}})));
    standIn->On(QStringLiteral("APP_Verify_Get_AthleteInfo"),
                StandInReply::Rows(Json::array({Json{{"athleteid", "A9"},
                                                     {"name", "李四"},
                                                     {"needfinger", "1"},
                                                     {"fingerlist", Json::array({{{"fingername", "右手食指"}}})}}})));
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Rows(Json::array()));
    TFrmResult *desk = windows->FrmResult.get();
    desk->SetResultDocGame(0, QString());
    desk->StartVerifyMode(39);
    desk->CheckIn()->VerifyByIDCardNumber(QStringLiteral("110101201003070016"));
    // The desk is still busy when the call returns, because the finger arrives later through the
    // event loop; the last line checks that the match ended this.
    ASSERT_TRUE(desk->CheckIn()->VerifyBusy);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty(); }, 5000));
    const Json flags = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).front().decoded;
    // The name comes from the module's stored finger, through the match, into the request that
    // records the check-in.
    EXPECT_EQ(flags.value("finger", ""), "右手食指");
    EXPECT_EQ(flags.value("functype", ""), "31");
    EXPECT_EQ(flags.value("verifymode", ""), "1");
    EXPECT_EQ(desk->CheckIn()->lbErrorMsg->text(), QStringLiteral("指纹比对成功！"));
    EXPECT_FALSE(desk->CheckIn()->VerifyBusy);
}

#endif
