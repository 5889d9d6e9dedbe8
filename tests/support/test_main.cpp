// One main for every test executable: a Qt application object for the event loops
// the cloud client runs, then GoogleTest. A page's series of calls that ends without its line
// fails the test, and so does a user's wait that a timer's or a device's event began, typed
// work an entry's owner saw go unasked, and a page's list that follows nothing.
#include "CallSeries.h"
#include "OutcomeWords.h"
#include "TypingWatch.h"
#include "UserActs.h"
#include "WaitOrigins.h"

#include <gtest/gtest.h>

#ifdef VSC_TEST_NEEDS_GUI
#include <QApplication>
using TestApp = WaitOrigins::TracingApp<UserInput::ActsApp<QApplication>>;
#else
#include <QCoreApplication>
using TestApp = WaitOrigins::TracingApp<UserInput::ActsApp<QCoreApplication>>;
#endif

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApp app(argc, argv);
    // A page's work that sends a series of calls and says nothing of it fails the test it runs in.
    CallSeries::SetSilentHandler(
        [](const QString &what) { ADD_FAILURE() << "a page's series of calls said nothing: " << what.toStdString(); });
    // A timer's or a device's handler that waits on the service as the user would drop what the
    // user types meanwhile.
    ProgramEvents::SetWatcher(WaitOrigins::ProgramEventBegins);
    UserInput::SetWaitWatcher([](bool forUser) {
        if (!forUser)
            return;
        if (const std::string where = WaitOrigins::ProgramEventNow(); !where.empty())
            ADD_FAILURE() << "a wait of the user's began in " << where
                          << ": a timer's or a device's handler is the program's own (ProgramTimer, DeviceEvents)";
    });
    // A page that writes over what the user typed into an entry without its question answered,
    // or a command that sends over it unasked and reads the record again, loses typed work.
    // An entry the user let go shows what it was filled with, never the typing let go.
    TypingWatch::Set({WaitOrigins::UsersActOn,
                      [](const QString &what) { ADD_FAILURE() << "typed work lost unasked: " << what.toStdString(); },
                      [](const QString &what) { ADD_FAILURE() << "an entry let go: " << what.toStdString(); }});
    // A list or tree of a page with entries that its page neither follows nor says names no record
    // can highlight another record than the one shown.
    TypingWatch::SetUnfollowedHandler([](const QString &list) {
        ADD_FAILURE() << "a list of a page with entries follows no record and does not say it names none: "
                      << list.toStdString();
    });
#ifdef VSC_TEST_NEEDS_GUI
    // Words about a write of unknown outcome that name no subject leave the user nothing to check.
    SetUnnamedOutcomeWatch([](const QString &text) {
        ADD_FAILURE() << "a write of unknown outcome names nothing: " << text.toStdString();
    });
#endif
    return RUN_ALL_TESTS();
}
