// One main for every test executable: a Qt application object for the event loops
// the cloud client runs, then GoogleTest.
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
    return RUN_ALL_TESTS();
}
