// Clicks made while the program waits for the service, as a user makes them: they wait in the
// window system's queue. Every wait is the user's unless it begins in the program's own event (a
// timer's or a device's) or the code that calls says so: clicks and keys made during a user's wait
// are gone once it is back, whether the act ran its handler at once or queued it; during the
// program's own call they act then. A double click on a button acts once.
#include "ActionButtons.h"
#include "DataModuleFixture.h"
#include "Meanwhile.h"
#include "ProgramEvents.h"
#include "QueuedInput.h"
#include "QueuedTyping.h"
#include "ReplyWait.h"
#include "SecretWait.h"
#include "ServiceWaitSign.h"
#include "UserDoubleClick.h"
#include "UserInput.h"
#include "finger/FingerStandIn.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>

namespace {

class UserWaitsTest : public DataModuleTest
{
public:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        ActionButtons::ActOncePerPress();
        standIn->On(QStringLiteral("APP_Slow"), StandInReply::Code(0, QStringLiteral("OK")).After(150));
        standIn->On(QStringLiteral("APP_Fast"), StandInReply::Code(0, QStringLiteral("OK")));
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        send = new QPushButton(QStringLiteral("发送"), window.get());
        other = new QPushButton(QStringLiteral("其他"), window.get());
        tick = new QCheckBox(QStringLiteral("勾选"), window.get());
        field = new QLineEdit(window.get());
        rows = new QListWidget(window.get());
        rows->addItems({QStringLiteral("一"), QStringLiteral("二")});
        for (QWidget *w : {static_cast<QWidget *>(send), static_cast<QWidget *>(other), static_cast<QWidget *>(tick),
                           static_cast<QWidget *>(field), static_cast<QWidget *>(rows)})
            layout->addWidget(w);
        QObject::connect(send, &QPushButton::clicked, [this] { Call(); });
        QObject::connect(field, &QLineEdit::returnPressed, [this] { Call(); });
        QObject::connect(other, &QPushButton::clicked, [this] { ++others; });
        QObject::connect(rows, &QListWidget::itemClicked, [this] { ++rowClicks; });
        window->resize(300, 300);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        DataModuleTest::TearDown();
    }

    // On the box and its caption: the rest of its row takes no clicks.
    QPoint TickPoint() const { return QPoint(8, tick->height() / 2); }
    void ClickTick() { QTest::mouseClick(tick, Qt::LeftButton, {}, TickPoint()); }

    void Call()
    {
        const Json body = {{"a", "1"}};
        dm->CallInterface(interfaceName, QString(), body);
    }
    size_t Calls() const { return RequestsOf(interfaceName).size(); }

    // Clicks on the button and on another control once the call is on its way.
    void ClickMeanwhile(bool &done)
    {
        meanwhile = RunOnceWhen([this] { return Calls() > 0; },
                                [this] {
                                    QueueClick(other);
                                    QueueClick(tick, TickPoint());
                                    QueueClick(send);
                                },
                                done);
    }

    std::unique_ptr<QWidget> window;
    QPushButton *send = nullptr;
    QPushButton *other = nullptr;
    QCheckBox *tick = nullptr;
    QLineEdit *field = nullptr;
    QListWidget *rows = nullptr;
    QString interfaceName = QStringLiteral("APP_Slow");
    std::unique_ptr<QTimer> meanwhile;
    int others = 0;
    int rowClicks = 0;
};

} // namespace

TEST_F(UserWaitsTest, ClicksWhileTheUsersCallWaitsAreGoneWhileAProgramsCallKeepsThem)
{
    struct Case
    {
        const char *name;
        std::function<void(UserWaitsTest &)> start;
        bool usersCall;
    };
    const Case cases[] = {
        {"a click on the button", [](UserWaitsTest &t) { QTest::mouseClick(t.send, Qt::LeftButton); }, true},
        {"Return in a field",
         [](UserWaitsTest &t) {
             t.field->setFocus();
             QTest::keyClick(t.field, Qt::Key_Return);
         },
         true},
        // A list's choice handled once the click is over: the user's still.
        {"a handler the click queued",
         [](UserWaitsTest &t) {
             const auto connection = QObject::connect(t.other, &QPushButton::pressed, t.window.get(), [&t] {
                 QMetaObject::invokeMethod(
                     t.window.get(), [&t] { t.Call(); }, Qt::QueuedConnection);
             });
             QTest::mouseClick(t.other, Qt::LeftButton);
             QObject::disconnect(connection);
             --t.others;
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         true},
        // The program's own events, some time after the user's last click: their handlers say
        // nothing of it.
        {"a poll of the program's timer",
         [](UserWaitsTest &t) {
             t.ClickTick();
             t.ClickTick();
             auto *poll = new ProgramTimer(t.window.get());
             poll->setSingleShot(true);
             poll->OnTimeout(t.window.get(), [&t] { t.Call(); });
             poll->start(10);
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         false},
        // Its handler runs in a turn of its own, after the timer's event is over: the program's still.
        {"a poll of the program's timer, connected queued",
         [](UserWaitsTest &t) {
             auto *poll = new ProgramTimer(t.window.get());
             poll->setSingleShot(true);
             poll->OnTimeout(
                 t.window.get(), [&t] { t.Call(); }, Qt::QueuedConnection);
             poll->start(10);
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         false},
        {"a one-off of the program's",
         [](UserWaitsTest &t) {
             ProgramTimer::SingleShot(10, t.window.get(), [&t] { t.Call(); });
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         false},
        {"a device's report",
         [](UserWaitsTest &t) {
             FingerEngineStandIn engine{QString()};
             DeviceEvents::Connect(&engine, &FingerEngineDevice::OnImageReceived, t.window.get(), [&t] { t.Call(); });
             emit engine.OnImageReceived();
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         false},
        // A camera's picture or a finger module's callback, handed over from the device's code.
        {"a device's report posted",
         [](UserWaitsTest &t) {
             DeviceEvents::Post(t.window.get(), [&t] { t.Call(); });
             EXPECT_TRUE(QTest::qWaitFor([&t] { return t.Calls() > 0; }, 2000));
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        standIn->ClearRequests();
        others = 0;
        ASSERT_FALSE(tick->isChecked());
        bool tried = false;
        ClickMeanwhile(tried);
        c.start(*this);
        EXPECT_TRUE(QTest::qWaitFor([&] { return tried; }, 2000));
        QTest::qWait(300);
        meanwhile->stop();
        QTest::qWait(50);

        ASSERT_TRUE(tried);
        // The button's second press sends nothing; another button and a tick act only after
        // the program's own call.
        EXPECT_EQ(Calls(), c.usersCall ? 1u : 2u);
        EXPECT_EQ(others, c.usersCall ? 0 : 1);
        EXPECT_EQ(tick->isChecked(), !c.usersCall);
        if (tick->isChecked())
            ClickTick();
    }
}

// The mark covers the poll's own turn only: a user's act handled in the loop its call waits in
// (a queued choice that reads the keychain while the poll's reply comes) is the user's again.
TEST_F(UserWaitsTest, AUsersWaitInsideAProgramsWaitIsTheUsers)
{
    bool inner = false;
    bool innerDone = false;
    bool tried = false;
    meanwhile = RunOnceWhen([&inner] { return inner; }, [this] { QueueClick(other); }, tried);
    ProgramTimer::SingleShot(10, window.get(), [this, &inner, &innerDone] {
        EXPECT_TRUE(UserInput::ProgramsOwnNow());
        QMetaObject::invokeMethod(
            window.get(),
            [&inner, &innerDone] {
                EXPECT_FALSE(UserInput::ProgramsOwnNow());
                inner = true;
                // A keychain that answers late.
                WaitForSecretStore([](const std::function<void()> &done) { QTimer::singleShot(150, done); }, 5000);
                innerDone = true;
            },
            Qt::QueuedConnection);
        Call();
        EXPECT_TRUE(UserInput::ProgramsOwnNow());
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return innerDone && tried; }, 3000));
    QTest::qWait(400);
    EXPECT_EQ(others, 0);
}

// Keys typed into a field while the program polls on its own all arrive, in their order.
TEST_F(UserWaitsTest, KeysTypedDuringAPollAllArrive)
{
    field->setFocus();
    bool typed = false;
    meanwhile = RunOnceWhen([this] { return Calls() > 0; },
                            [] {
                                QueueKeyTyping(Qt::Key_A, QStringLiteral("a"));
                                QueueKeyTyping(Qt::Key_B, QStringLiteral("b"));
                                QueueKeyTyping(Qt::Key_C, QStringLiteral("c"));
                            },
                            typed);
    ProgramTimer::SingleShot(10, window.get(), [this] { Call(); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([this] { return field->text().size() == 3; }, 2000));
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
}

// A handler of a timer or a device that waits as the user would drop what the user types
// meanwhile: the test support fails the test it runs in. The program's own timers and device
// connections, the user's click and a choice deferred to once its list has closed pass.
TEST_F(UserWaitsTest, AUsersWaitBegunByATimerOrADeviceFailsTheTest)
{
    interfaceName = QStringLiteral("APP_Fast");
    auto *plainTimer = new QTimer(window.get());
    plainTimer->setSingleShot(true);
    QObject::connect(plainTimer, &QTimer::timeout, window.get(), [this] { Call(); });
    // A finger engine whose report is handled by a connection of the given kind.
    std::vector<std::unique_ptr<FingerEngineStandIn>> engines;
    const auto engine = [&engines] {
        return engines.emplace_back(std::make_unique<FingerEngineStandIn>(QString())).get();
    };
    struct Case
    {
        const char *name;
        std::function<void()> start;
        bool fails;
    };
    const Case cases[] = {
        {"a timer's one-off", [this] { QTimer::singleShot(10, window.get(), [this] { Call(); }); }, true},
        {"a timer", [plainTimer] { plainTimer->start(10); }, true},
        {"a device's report, queued",
         [this, &engine] {
             FingerEngineStandIn *device = engine();
             QObject::connect(
                 device, &FingerEngineDevice::OnImageReceived, window.get(), [this] { Call(); }, Qt::QueuedConnection);
             emit device->OnImageReceived();
         },
         true},
        {"a device's report, at once",
         [this, &engine] {
             FingerEngineStandIn *device = engine();
             QObject::connect(device, &FingerEngineDevice::OnImageReceived, window.get(), [this] { Call(); });
             QMetaObject::invokeMethod(
                 device, [device] { emit device->OnImageReceived(); }, Qt::QueuedConnection);
         },
         true},
        {"the program's one-off", [this] { ProgramTimer::SingleShot(10, window.get(), [this] { Call(); }); }, false},
        {"the program's timer, connected queued",
         [this] {
             auto *poll = new ProgramTimer(window.get());
             poll->setSingleShot(true);
             poll->OnTimeout(
                 window.get(), [this] { Call(); }, Qt::QueuedConnection);
             poll->start(10);
         },
         false},
        {"the device's report posted", [this] { DeviceEvents::Post(window.get(), [this] { Call(); }); }, false},
        {"the device's report through its connection",
         [this, &engine] {
             FingerEngineStandIn *device = engine();
             DeviceEvents::Connect(device, &FingerEngineDevice::OnImageReceived, window.get(), [this] { Call(); });
             emit device->OnImageReceived();
         },
         false},
        {"a click", [this] { QueueClick(send); }, false},
        {"a choice acted on once its list has closed",
         [this] { QTimer::singleShot(0, window.get(), [this] { Call(); }); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        standIn->ClearRequests();
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            c.start();
            (void)QTest::qWaitFor([this] { return Calls() > 0; }, 2000);
        }
        EXPECT_EQ(Calls(), 1u);
        ASSERT_EQ(failures.size(), c.fails ? 1 : 0);
        if (c.fails) {
            EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("a wait of the user's began in"),
                      std::string::npos);
        }
    }
}

// Each handler of the program's timers and devices is the program's own and is told to the test
// support, however it reaches its turn: at once, queued, posted from the device's code.
TEST(ProgramEvents, EveryHandlerIsTheProgramsOwnAndIsTold)
{
    using ProgramEvents::Source;
    QObject receiver;
    FingerEngineStandIn engine{QString()};
    ProgramTimer timer;
    timer.setSingleShot(true);
    std::vector<Source> told;
    ProgramEvents::Watcher previous;
    previous = ProgramEvents::SetWatcher([&told, &previous](Source source) {
        told.push_back(source);
        if (previous)
            previous(source);
    });
    struct Case
    {
        const char *name;
        std::function<void(const std::function<void()> &handler)> start;
        Source source;
    };
    const Case cases[] = {
        {"the timer, at once",
         [&](const std::function<void()> &handler) {
             timer.OnTimeout(&receiver, handler, Qt::SingleShotConnection);
             timer.start(1);
         },
         Source::Timer},
        {"the timer, queued",
         [&](const std::function<void()> &handler) {
             timer.OnTimeout(&receiver, handler,
                             static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
             timer.start(1);
         },
         Source::Timer},
        {"a one-off", [&](const std::function<void()> &handler) { ProgramTimer::SingleShot(1, &receiver, handler); },
         Source::Timer},
        {"a device's signal",
         [&](const std::function<void()> &handler) {
             const QMetaObject::Connection connection =
                 DeviceEvents::Connect(&engine, &FingerEngineDevice::OnImageReceived, &receiver, handler);
             emit engine.OnImageReceived();
             QObject::disconnect(connection);
         },
         Source::Device},
        {"a device's report posted",
         [&](const std::function<void()> &handler) { DeviceEvents::Post(&receiver, handler); }, Source::Device},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        int runs = 0;
        bool own = false;
        c.start([&runs, &own] {
            ++runs;
            own = UserInput::ProgramsOwnNow();
        });
        EXPECT_FALSE(UserInput::ProgramsOwnNow());
        EXPECT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 2000));
        QTest::qWait(20);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(own);
        EXPECT_EQ(told, std::vector<Source>{c.source});
    }
    ProgramEvents::SetWatcher(previous);
}

TEST_F(UserWaitsTest, APressMadeBeforeTheWaitKeepsItsRelease)
{
    // The row is chosen on the press, which sends at once; the release, given while the call
    // waits, completes the user's click on the row.
    QObject::connect(rows, &QListWidget::currentRowChanged, [this] { Call(); });
    const QPoint at = rows->visualItemRect(rows->item(1)).center();
    bool released = false;
    const auto release =
        RunOnceWhen([this] { return Calls() > 0; }, [&] { QueueRelease(rows->viewport(), at); }, released);
    QueuePress(rows->viewport(), at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released && Calls() > 0; }, 2000));
    QTest::qWait(300);
    release->stop();
    QTest::qWait(50);
    ASSERT_TRUE(released);
    EXPECT_EQ(Calls(), 1u);
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(rowClicks, 1);
}

// A press on another row that leaves a field which saves on its way out: the save waits before the
// press has reached the list. The release, given while the save waits, is the press's once the
// press is over, so the click on the row completes.
TEST_F(UserWaitsTest, APressThatLeavesAFieldSavingOnItsWayOutCompletesItsClick)
{
    struct SaveOnLeave final : QObject
    {
        std::function<void()> save;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut)
                save();
            return false;
        }
    } saveOnLeave;
    saveOnLeave.save = [this] { Call(); };
    field->installEventFilter(&saveOnLeave);
    rows->setCurrentRow(0);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return field->hasFocus(); }, 1000));
    const QPoint at = rows->visualItemRect(rows->item(1)).center();
    bool released = false;
    const auto release =
        RunOnceWhen([this] { return Calls() > 0; }, [&] { QueueRelease(rows->viewport(), at); }, released);
    QueuePress(rows->viewport(), at);
    EXPECT_TRUE(QTest::qWaitFor([&] { return released && rowClicks > 0; }, 2000));
    QTest::qWait(50);
    release->stop();
    field->removeEventFilter(&saveOnLeave);
    ASSERT_TRUE(released);
    EXPECT_EQ(Calls(), 1u);
    EXPECT_EQ(rows->currentRow(), 1);
    EXPECT_EQ(rowClicks, 1) << "the click on the row never completed";
}

TEST_F(UserWaitsTest, ADoubleClickOnAButtonActsOnceAndATickBoxTakesBothPresses)
{
    interfaceName = QStringLiteral("APP_Fast");
    UserDoubleClick(send);
    QTest::qWait(50);
    EXPECT_EQ(Calls(), 1u);

    int toggles = 0;
    QObject::connect(tick, &QCheckBox::toggled, [&toggles] { ++toggles; });
    UserDoubleClick(tick, TickPoint());
    QTest::qWait(50);
    EXPECT_EQ(toggles, 2);
    EXPECT_FALSE(tick->isChecked());

    // Two clicks further apart than a double click are two presses.
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(Calls(), 2u);
}

// A write the service holds shows, once it has waited about a second, that the program waits for
// it, in the window the user is in, and the sign goes with the wait; a call back within half a
// second shows nothing. The times are the user's (the program's WaitSignAfterMs is meant to give
// them), measured on real calls held well past the moment: a sign that comes late fails as much
// as one that comes early.
TEST_F(UserWaitsTest, AWaitPastAMomentShowsItsSignUntilItEnds)
{
    standIn->On(QStringLiteral("APP_Apply"), StandInReply::Code(0, QStringLiteral("OK")));
    struct Case
    {
        int holdMs;
        bool shown;
    };
    constexpr int momentMs = 1000;
    // What the look's interval and a busy machine add to it.
    constexpr int marginMs = 200;
    for (const Case c : {Case{500, false}, Case{2500, true}}) {
        SCOPED_TRACE(c.holdMs);
        standIn->FailAt(QStringLiteral("APP_Apply"), 1, NetFault::Hold, c.holdMs);
        QElapsedTimer clock;
        qint64 firstSeen = -1;
        QString words;
        bool inView = false;
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget *sign = ServiceWaitSign::Shown();
            if (!sign || firstSeen >= 0)
                return;
            firstSeen = clock.elapsed();
            inView = sign->window() == window.get() && window->isVisible() && sign->isVisible() &&
                     window->rect().contains(sign->geometry());
            if (const auto *label = sign->findChild<QLabel *>())
                words = label->text();
        });
        clock.start();
        look.start();
        const Json body = {{"a", "1"}};
        EXPECT_NE(dm->CallInterface(QStringLiteral("APP_Apply"), QString(), body), nullptr);
        look.stop();
        EXPECT_GE(clock.elapsed(), c.holdMs);
        if (c.shown) {
            // Not at once, and not long after the moment: a wait is a while before it is signed.
            EXPECT_GE(firstSeen, momentMs * 9 / 10);
            EXPECT_LE(firstSeen, momentMs + marginMs);
            EXPECT_TRUE(inView);
            EXPECT_EQ(words, ServiceWaitSign::Text);
        } else {
            EXPECT_EQ(firstSeen, -1) << "shown after " << firstSeen << " ms";
        }
        EXPECT_EQ(ServiceWaitSign::Shown(), nullptr);
        EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("plServiceWait")), nullptr);
    }
}
