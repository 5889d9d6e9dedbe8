// One main for every test executable: a Qt application object for the event loops
// the cloud client runs, then GoogleTest. A page's series of calls that ends without its line
// fails the test.
#include "CallSeries.h"

#include <gtest/gtest.h>

#ifdef VSC_TEST_NEEDS_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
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
    return RUN_ALL_TESTS();
}
