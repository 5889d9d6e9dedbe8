// The login window at rest: how often the program wakes (timer events any of its objects
// receive) beside the steps the two logo drifts take, over 10 s after the card has opened.
#include "../tests/cloud/DataModuleFixture.h"
#include "ULogin.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// An application-wide event filter that lives exactly as long as the object, so declaring a
// counter starts a measurement. Counters may overlap, as they do in the test below: each keeps its
// own count.
class WakeUpCounter : public QObject
{
public:
    WakeUpCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~WakeUpCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        // False passes the event on to its receiver; true would swallow it, stopping the very
        // timers being measured.
        return false;
    }
};

// One processEvents call can return before its time is up, so the loop calls again with the
// milliseconds left.
void runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(ms - clock.elapsed()));
}

class LoginAtRest : public DataModuleTest
{
};

} // namespace

TEST_F(LoginAtRest, WakeUpsBesideTheDriftSteps)
{
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminUserID"), QStringLiteral("A"));
    AppSettings::Instance().SetValue(QStringLiteral("Admin"), QStringLiteral("AdminPassword"), QStringLiteral("P"));
    MakeDM();
    standIn->On(QStringLiteral("APP_Get_Version_Win32"), StandInReply::Code(-5));
    TLoginForm form;
    form.Terminate = [] {};
    form.show();
    runFor(1500); // the card opens in 0.4 s
    int steps = 0;
    QObject::connect(form.imgant, &TFloatAnimation::Process, [&steps] { ++steps; });
    QObject::connect(form.imgyant, &TFloatAnimation::Process, [&steps] { ++steps; });
    constexpr int Seconds = 10;
    // Both step connections exist by now, so wake-ups and steps are counted over the same ten
    // seconds.
    WakeUpCounter counter;
    runFor(Seconds * 1000);
    // The double divisor keeps the fraction: 205 events in 10 s give 20.5, not 20.
    const double wakeUps = counter.count / double(Seconds);
    const double stepRate = steps / double(Seconds);
    std::printf("%-62s | %-40s | %7.1f /s   | %7.1f /s   | %6.2f | %s\n", "login window at rest, wake-ups",
                "the drifts' one-pixel steps", wakeUps, stepRate, wakeUps / stepRate, "<= 25 /s");
    form.hide();
    // Starts from zero with the form hidden, and its plain total is printed, not a rate.
    WakeUpCounter hidden;
    runFor(2000);
    std::printf("%-62s | %-40s | %7d      |\n", "login window hidden, wake-ups in 2 s", "", hidden.count);
}
