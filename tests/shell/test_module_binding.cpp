// Binding of the module libraries against the small test libraries of this folder.
#include "ModuleBinding.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Binds the finger, school, enrolment and report tables to small libraries in the module_libs
// folder and checks the result by the call lines that reach a log. The fixture names the log
// through VSC_MODULE_LOG, points the module folder at the libraries and fills a session; a test
// then binds, pushes or fires a callback and compares what takeLog returns. Module folder,
// callback target and that variable belong to the whole process, so TearDown resets them after the
// tables are released. The last test covers the version gate with plain functions and needs no
// library.
class ModuleBindingTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE ends SetUp at once when the temporary folder could not be made, and the test
    // body is then skipped. The session values come back as arguments in the expected log lines,
    // so changing one here means changing those lines too.
    void SetUp() override
    {
        ASSERT_TRUE(logDir.isValid());
        logPath = logDir.filePath(QStringLiteral("calls.log"));
        qputenv("VSC_MODULE_LOG", QFile::encodeName(logPath));
        SetModuleFolder(QCoreApplication::applicationDirPath() + QStringLiteral("/module_libs"));
        session.OrgID = QStringLiteral("3201");
        session.UserID = QStringLiteral("13800000001");
        session.StaffID = QStringLiteral("S01");
        session.ServerHost = QStringLiteral("org.example");
        session.ServerPort = 6820;
        session.LocalIP = QStringLiteral("10.1.2.3");
    }

    // The callback lambdas capture locals of the test body by reference, and those are gone by
    // now. Clearing the target keeps a library of a later test from calling into them.
    void TearDown() override
    {
        FreeModuleEntries(finger);
        FreeModuleEntries(school);
        // Assigning a fresh table drops the handle and the entries together, and for the report
        // table it also puts Bound back to its initial value.
        enroll = EnrollModuleApi{};
        report = ReportModuleApi{};
        SetModuleCallbackTarget({});
        SetModuleFolder(QString());
        qunsetenv("VSC_MODULE_LOG");
    }

    // Reading also deletes the file, so a call returns only the lines written since the one
    // before. This relies on the log being opened again by its path: lines sent to a handle kept
    // open would vanish with the deleted file. A missing file gives an empty list, which is how
    // the tests show that no entry was called.
    QStringList takeLog()
    {
        QFile file(logPath);
        QStringList lines;
        if (file.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        file.close();
        file.remove();
        return lines;
    }

    // The report library's texts are compared as the hexadecimal digits of their CP936 bytes, so
    // the encoding is tested along with the text: "3201" becomes 33323031.
    static QString hex(const QString &text) { return QString::fromLatin1(ToCp936(text).toHex()); }

    QTemporaryDir logDir;
    QString logPath;
    ModuleSession session;
    // Given as x, y, width and height, so the right edge lies at 100 + 1200 = 1300 and the bottom
    // at 50 + 1000 = 1050.
    const QRect mainRect{100, 50, 1200, 1000};
    FingerModuleApi finger;
    SchoolModuleApi school;
    EnrollModuleApi enroll;
    ReportModuleApi report;
};

using Fire = void (*)();

// Gives nullptr for a null library or a name it does not export. Callers invoke the result
// directly, so they must have bound the library first.
Fire exported(QLibrary *lib, const char *name)
{
    return lib ? reinterpret_cast<Fire>(lib->resolve(name)) : nullptr;
}

} // namespace

TEST_F(ModuleBindingTest, MissingLibrariesLeaveEmptyTablesSilently)
{
    QTemporaryDir empty;
    SetModuleFolder(empty.path());

    EXPECT_FALSE(BindFingerEntries(finger, session, mainRect));
    EXPECT_FALSE(BindSchoolEntries(school, session, mainRect));
    EXPECT_FALSE(BindEnrollEntries(enroll, session, mainRect));
    EXPECT_FALSE(BindReportEntries(report, session, mainRect));

    EXPECT_FALSE(finger.Handle);
    EXPECT_EQ(finger.SetUserID, nullptr);
    EXPECT_EQ(finger.GetDLLVersion, nullptr);
    EXPECT_FALSE(school.Handle);
    EXPECT_EQ(school.GoScore, nullptr);
    EXPECT_FALSE(enroll.Handle);
    EXPECT_EQ(enroll.SetOrgServer, nullptr);
    EXPECT_EQ(report.Bound, 1); // bound once per run, even without the library
    EXPECT_EQ(report.StandardTable, nullptr);

    // With all tables empty the push has to skip the entries it finds null; calling one would
    // crash here.
    PushSessionEntries(finger, enroll, school, report, session);
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(ModuleBindingTest, LibrariesLoadOnlyByAbsolutePathFromTheModuleFolder)
{
    SetModuleFolder(QStringLiteral("/work/nowhere"));
    // The path is the folder, then lib, the module name and .so. It is built as text, so the
    // folder need not exist.
    EXPECT_EQ(ModuleFilePath(QStringLiteral("Pollicard")), QStringLiteral("/work/nowhere/libPollicard.so"));
    EXPECT_FALSE(LoadModuleLibrary(QStringLiteral("c"))); // no fallback to the system's search path
}

TEST_F(ModuleBindingTest, FingerModuleBindsByNameAndSitsInTheLowerRightCorner)
{
    // The result is optional: it carries the version text the library reports and is empty when
    // nothing was bound.
    const auto version = BindFingerEntries(finger, session, mainRect);

    ASSERT_TRUE(finger.Handle);
    ASSERT_TRUE(version);
    EXPECT_EQ(*version, QStringLiteral("2.5.2024.0301"));
    EXPECT_NE(finger.SetOrgServer, nullptr);
    EXPECT_EQ(finger.StartTakeByImage, nullptr); // not exported: that entry stays empty
    EXPECT_EQ(finger.ShowForm, nullptr);
    // Callbacks are registered first, the session data follows, and the version is asked last. The
    // window measures 210 by 330 and stays 10 pixels inside the main window's lower right corner:
    // 1300 - 210 - 10 = 1080 and 1050 - 330 - 10 = 710.
    EXPECT_EQ(takeLog(),
              QStringList({QStringLiteral("Pollicard.SetAfterFormHide"), QStringLiteral("Pollicard.SetAfterFormShow"),
                           QStringLiteral("Pollicard.SetUserID(13800000001)"),
                           QStringLiteral("Pollicard.SetOrgServer(org.example,6820)"),
                           QStringLiteral("Pollicard.SetLocalIP(10.1.2.3)"),
                           QStringLiteral("Pollicard.SetPosition(1080,710,210,330)"),
                           QStringLiteral("Pollicard.GetDLLVersion")}));
}

TEST_F(ModuleBindingTest, SchoolAndEnrolmentModulesGetTheirDataPorts)
{
    EXPECT_EQ(BindSchoolEntries(school, session, mainRect).value_or(QString()), QStringLiteral("2.5.2024.0301"));
    // Two ports differ by module, 6859 and 6858 here against 6809 and 6808 for enrolment, while
    // the third is the session's ServerPort, 6820. Both windows get the whole main rectangle,
    // unlike the finger window.
    EXPECT_EQ(takeLog(),
              QStringList({QStringLiteral("Quorlen.SetAfterFormHide"), QStringLiteral("Quorlen.SetAfterFormShow"),
                           QStringLiteral("Quorlen.SetAfterFormClose"),
                           QStringLiteral("Quorlen.InitDataServer(org.example,6859,6858,6820)"),
                           QStringLiteral("Quorlen.SetPosition(100,50,1200,1000)"),
                           QStringLiteral("Quorlen.GetDLLVersion")}));

    EXPECT_TRUE(BindEnrollEntries(enroll, session, mainRect));
    EXPECT_EQ(takeLog(),
              QStringList({QStringLiteral("Bramlet.SetAfterFormHide"), QStringLiteral("Bramlet.SetAfterFormShow"),
                           QStringLiteral("Bramlet.SetAfterFormClose"),
                           QStringLiteral("Bramlet.InitDataServer(org.example,6809,6808,6820)"),
                           QStringLiteral("Bramlet.SetPosition(100,50,1200,1000)"),
                           QStringLiteral("Bramlet.SetLocalIP(10.1.2.3)"), QStringLiteral("Bramlet.GetDLLVersion")}));

    // A bound window can be moved without binding again: the rectangle reaches the library
    // unchanged and no other entry is called.
    PlaceModuleWindow(school, QRect(5, 6, 700, 800));
    EXPECT_EQ(takeLog(), QStringList(QStringLiteral("Quorlen.SetPosition(5,6,700,800)")));
}

TEST_F(ModuleBindingTest, ReportModuleIsBoundOnceWithNarrowTexts)
{
    // The two Chinese characters make the encoding visible: CP936 needs 2 + 2 + 1 + 1 = 6 bytes
    // for this text, UTF-8 would need 8.
    session.StaffID = QStringLiteral("教练01");
    const auto version = BindReportEntries(report, session, mainRect);
    EXPECT_EQ(report.Bound, 1);
    EXPECT_EQ(version.value_or(QString()), QStringLiteral("3.0.2024.0101"));
    EXPECT_EQ(
        takeLog(),
        QStringList(
            {QStringLiteral("Paginex.ReportSetAfterFormHide"), QStringLiteral("Paginex.ReportSetAfterFormShow"),
             QStringLiteral("Paginex.ReportSetUserID(%1,%2,%3)")
                 .arg(hex(QStringLiteral("3201")), hex(QStringLiteral("13800000001")), hex(QStringLiteral("教练01"))),
             QStringLiteral("Paginex.ReportSetOrgServer(%1,6820)").arg(hex(QStringLiteral("org.example"))),
             QStringLiteral("Paginex.ReportSetPosition(100,50,1200,1000)"),
             QStringLiteral("Paginex.ReportGetDLLVersion")}));

    // Bound is already 1, so the second call returns an empty result without calling the library.
    // An empty result here therefore does not prove that the library is missing.
    EXPECT_FALSE(BindReportEntries(report, session, mainRect));
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(ModuleBindingTest, SessionPushFollowsTheFixedOrder)
{
    BindFingerEntries(finger, session, mainRect);
    BindSchoolEntries(school, session, mainRect);
    BindEnrollEntries(enroll, session, mainRect);
    BindReportEntries(report, session, mainRect);
    // Throws away the lines of the four binds, so that the comparison below sees the push alone.
    takeLog();

    session.ServerHost = QStringLiteral("next.example");
    session.ServerPort = 7000;
    PushSessionEntries(finger, enroll, school, report, session);
    // The order is finger, enrolment, school, report. User data goes to the finger and report
    // modules, the server address to all four. Local IP, window places and data ports are not sent
    // again.
    EXPECT_EQ(
        takeLog(),
        QStringList(
            {QStringLiteral("Pollicard.SetUserID(13800000001)"),
             QStringLiteral("Pollicard.SetOrgServer(next.example,7000)"),
             QStringLiteral("Bramlet.SetOrgServer(next.example,7000)"),
             QStringLiteral("Quorlen.SetOrgServer(next.example,7000)"),
             QStringLiteral("Paginex.ReportSetUserID(%1,%2,%3)")
                 .arg(hex(QStringLiteral("3201")), hex(QStringLiteral("13800000001")), hex(QStringLiteral("S01"))),
             QStringLiteral("Paginex.ReportSetOrgServer(%1,7000)").arg(hex(QStringLiteral("next.example")))}));
}

TEST_F(ModuleBindingTest, ShowAndHideCallbacksReachTheTarget)
{
    int shown = 0;
    int hidden = 0;
    // The slots are show, hide, school closed and enrolment closed; unused ones may stay empty.
    // One target serves all libraries: show is fired from the finger module and hide from the
    // report module.
    SetModuleCallbackTarget({[&] { ++shown; }, [&] { ++hidden; }, nullptr, nullptr});
    BindFingerEntries(finger, session, mainRect);
    BindReportEntries(report, session, mainRect);

    exported(finger.Handle.get(), "TestFireShow")();
    exported(report.Handle.get(), "TestFireHide")();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST_F(ModuleBindingTest, SchoolLibraryIsFreedAfterItsCloseCallbackReturned)
{
    int enrollClosed = 0;
    // This handler frees the very library whose code is on the call stack when it closes its
    // window. Run directly, it would unload the code the callback must return into, so it has to
    // wait for the event queue.
    SetModuleCallbackTarget({nullptr, nullptr, [&] { FreeModuleEntries(school); }, [&] { ++enrollClosed; }});
    BindSchoolEntries(school, session, mainRect);
    BindEnrollEntries(enroll, session, mainRect);
    takeLog();

    // Closing the enrolment window reports only that window; the school library stays.
    exported(enroll.Handle.get(), "TestFireClose")();
    // Delivers anything the close callback posted before the counter and the handles are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(enrollClosed, 1);
    EXPECT_TRUE(school.Handle);
    EXPECT_TRUE(enroll.Handle);

    exported(school.Handle.get(), "TestFireClose")();
    // Control came back into the library with the library still loaded ...
    EXPECT_TRUE(school.Handle);
    // Both lines are written after the callback gave control back, so each library was still
    // loaded at that point. The log was not read in between, hence the enrolment line comes first.
    EXPECT_EQ(takeLog(), QStringList({QStringLiteral("Bramlet.TestFireClose returned"),
                                      QStringLiteral("Quorlen.TestFireClose returned")}));
    // ... and the release runs from the event queue.
    QCoreApplication::processEvents();
    EXPECT_FALSE(school.Handle);
    EXPECT_EQ(school.SetOrgServer, nullptr);
    EXPECT_TRUE(enroll.Handle);

    // A later use binds it again.
    EXPECT_TRUE(BindSchoolEntries(school, session, mainRect));
    EXPECT_TRUE(school.Handle);
}

TEST_F(ModuleBindingTest, VersionGateAsksAndUpdatesInsteadOfLoading)
{
    struct Case
    {
        bool hasLoginWindow;
        bool newer;
        int answer;
        bool expectAsked;
        bool expectUpdate;
    };
    const Case cases[] = {
        {false, true, 6, false, false}, // no login window: no check at all
        {true, false, 6, false, false}, // not newer: load without asking
        {true, true, 7, true, false},   // newer, "no": load the installed version
        {true, true, 6, true, true},    // newer, "yes": update instead
    };
    for (const Case &c : cases) {
        QStringList asked;
        QString updated;
        // Stays -1 when no version check was made, which the case without a login window expects.
        int checkedNo = -1;
        ModuleGate gate;
        if (c.hasLoginWindow) {
            // The version travels both ways: the gate passes in the installed one and the check
            // replaces it with the offered one, which UpdateModule must then receive. Without a
            // login window the function stays unset, and the gate may not call it.
            gate.CheckModuleVersion = [&](int no, QString &version) {
                checkedNo = no;
                EXPECT_EQ(version, QStringLiteral("1.1.2016.0101"));
                version = QStringLiteral("1.1.2024.0505");
                return c.newer;
            };
        }
        gate.ConfirmYesNo = [&](const QString &question) {
            asked << question;
            return c.answer;
        };
        gate.UpdateModule = [&](int no, const QString &version) {
            updated = QString::number(no) + QLatin1Char(' ') + version;
        };
        // True tells the caller not to load the library. For the last case it comes with updated
        // reading "3 1.1.2024.0505", the module number and the offered version.
        const bool result = UpdateInsteadOfLoading(gate, 3, QStringLiteral("1.1.2016.0101"), QStringLiteral("Q?"));
        EXPECT_EQ(result, c.expectUpdate);
        EXPECT_EQ(asked.size(), c.expectAsked ? 1 : 0);
        EXPECT_EQ(updated, c.expectUpdate ? QStringLiteral("3 1.1.2024.0505") : QString());
        EXPECT_EQ(checkedNo, c.hasLoginWindow ? 3 : -1);
    }
}
