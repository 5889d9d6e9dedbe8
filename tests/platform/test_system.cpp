// The system layers: ini files, settings store, secrets, shell open, dialogs, machine services.
#include "DialogService.h"
#include "MachineServices.h"
#include "ProgramFileDialog.h"
#include "SecretStore.h"
#include "ShellOpen.h"
#include "SystemSettings.h"
#include "TextUtil.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// ASSERT_TRUE can only stand in a function returning void, and it leaves this helper, not the test
// that called it: a file that can't be opened is reported, and the test goes on. The file closes
// as the helper returns, so its bytes are there for the next reader.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array for a file that can't be opened as well as for an empty one, so the
// contains() checks on the result fail in either case.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(IniFileTest, KeepsBytesCommentsAndUnknownKeys)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.ini"));
    // Code page 936 file: the Chinese value must come back as it was, byte for byte.
    const QByteArray cp936 = ToCp936(QStringLiteral("体校"));
    // The comma and the quotes in Odd would mean something to QSettings' ini format. Here they are
    // plain text, which the saved file must still hold unchanged.
    writeBytes(path, "; comment\r\n[S]\r\nName=" + cp936 + "\r\nOdd=50%,\"q\"\r\n[T]\r\nN=1\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_FALSE(ini.IsUtf8());
    EXPECT_EQ(ini.Value(QStringLiteral("S"), QStringLiteral("Name")), QStringLiteral("体校"));
    EXPECT_EQ(ini.Value(QStringLiteral("S"), QStringLiteral("Missing"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(ini.IntValue(QStringLiteral("T"), QStringLiteral("N"), 0), 1);
    EXPECT_EQ(ini.IntValue(QStringLiteral("T"), QStringLiteral("Missing"), 7), 7);
    ini.SetValue(QStringLiteral("T"), QStringLiteral("N"), QStringLiteral("2"));
    // Neither section U nor its key is in the file yet, so setting the value has to add both. The
    // text must go out in code page 936, the encoding the file was read in.
    ini.SetValue(QStringLiteral("U"), QStringLiteral("New"), QStringLiteral("训练"));
    ASSERT_TRUE(ini.Save());
    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.contains("; comment"));
    EXPECT_TRUE(written.contains("Name=" + cp936));
    EXPECT_TRUE(written.contains("Odd=50%,\"q\""));
    EXPECT_TRUE(written.contains("N=2"));
    EXPECT_TRUE(written.contains("New=" + ToCp936(QStringLiteral("训练"))));
}

// Code page 936 bytes that are valid UTF-8 as well ("浣撴牎" is the UTF-8 of "体校") are read as
// code page 936: only a mark makes a file UTF-8.
TEST(IniFileTest, UnmarkedFileIsCodePage936)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VersionInfo.ini"));
    const QByteArray cp936 = ToCp936(QStringLiteral("浣撴牎"));
    // Checks the premise of the test: the same six bytes read as three two-byte characters in code
    // page 936 and as two three-byte characters in UTF-8. If the texts did not match in this way,
    // the file would no longer be ambiguous and the test would prove nothing.
    ASSERT_EQ(cp936, QStringLiteral("体校").toUtf8());
    writeBytes(path, "[Versions]\r\nName=" + cp936 + "\r\n");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_FALSE(ini.IsUtf8());
    EXPECT_EQ(ini.Value(QStringLiteral("Versions"), QStringLiteral("Name")), QStringLiteral("浣撴牎"));
    ini.SetValue(QStringLiteral("Versions"), QStringLiteral("Other"), QStringLiteral("训练"));
    ASSERT_TRUE(ini.Save());
    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.contains("Name=" + cp936));
    EXPECT_TRUE(written.contains("Other=" + ToCp936(QStringLiteral("训练"))));
}

TEST(IniFileTest, Utf8WithMarkStaysUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.ini"));
    // The bracket after the mark is no hexadecimal digit, so the last escape ends at BF and the
    // section header starts right behind the three bytes.
    writeBytes(path, "\xEF\xBB\xBF[S]\nK=中\n");
    IniFile ini;
    ASSERT_TRUE(ini.Load(path));
    EXPECT_TRUE(ini.IsUtf8());
    EXPECT_EQ(ini.Value(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("中"));
    ini.SetValue(QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("文"));
    ASSERT_TRUE(ini.Save());
    const QByteArray written = readBytes(path);
    EXPECT_TRUE(written.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(written.contains("L=文"));

    // After a failed load there is no file to write to, so Save must report failure too.
    IniFile missing;
    EXPECT_FALSE(missing.Load(dir.filePath(QStringLiteral("none.ini"))));
    EXPECT_FALSE(missing.Save());
}

TEST(RegistrySettingsTest, TestPathRedirectsTheStore)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reg.ini"));
    // The path is static state shared by the whole process, so the test has to lift it again
    // before it ends.
    RegistrySettings::SetTestPath(path);
    {
        // The inner scope lets go of the settings object before the file is read through a
        // separate QSettings, so what is checked is what reached the file.
        auto settings = RegistrySettings::Open();
        settings->setValue(QStringLiteral("DefaultValue/CurOrgID"), QStringLiteral("O1"));
    }
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("DefaultValue/CurOrgID")).toString(),
              QStringLiteral("O1"));
    // An empty path ends the redirection. From here on Open() leads to the real store of the user,
    // so the test only asks for its format and writes nothing.
    RegistrySettings::SetTestPath(QString());
    EXPECT_EQ(RegistrySettings::Open()->format(), QSettings::NativeFormat);
}

namespace {
// Another program of the user writing the store: this binary run again on one disabled test.
const char StoreWriterVariable[] = "VSC_STORE_WRITER";
// Used by the writing program and by the check that counts its entries. Both run from the same
// binary, so they agree on the number.
const int StoreWrites = 40;

// Builds the key on both sides, for example "Writes/w3_7" for entry 7 of writer w3. No two
// programs share a key, so a key that is absent at the end was lost and not merely overwritten by
// another writer.
QString StoreKey(const QString &writer, int n)
{
    return QStringLiteral("Writes/%1_%2").arg(writer).arg(n);
}
} // namespace

// Programs of the user writing the settings store at once, an entry at a time with a moment
// between, as the record of unknown writes is kept: none loses what another wrote.
TEST(RegistrySettingsTest, ProgramsWritingAtOnceKeepEachOthersEntries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int programs = 8;
    // Whether writes collide depends on timing, so the race is run six times, each on a fresh file
    // with 8 * 40 = 320 entries at stake.
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString path = dir.filePath(QStringLiteral("store%1.ini").arg(round));
        // The temporary settings object is gone at the end of this statement, before the first
        // program starts. The entry then belongs to none of the writers, and each of them has to
        // preserve it.
        RegistrySettings::OpenFile(path)->setValue(QStringLiteral("DefaultValue/CurOrgID"), QStringLiteral("O1"));
        // A QProcess can be neither copied nor moved, so the vector holds pointers.
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < programs; ++w) {
            auto writer = std::make_unique<QProcess>();
            // Setting an environment replaces the inherited one as a whole, so the child gets a
            // copy of this process's variables with the task added.
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The task is the file and the writer's name joined by a bar, such as "<path>|w3",
            // which the disabled test splits again. The path itself must hold no bar.
            env.insert(QString::fromLatin1(StoreWriterVariable), path + QStringLiteral("|w%1").arg(w));
            writer->setProcessEnvironment(env);
            writer->setProcessChannelMode(QProcess::MergedChannels);
            // The filter picks the one writer test, and the second switch is needed because
            // GoogleTest otherwise passes over names starting with DISABLED_.
            writer->start(QCoreApplication::applicationFilePath(),
                          {QStringLiteral("--gtest_filter=RegistrySettingsTest.DISABLED_AnotherProgramWrites"),
                           QStringLiteral("--gtest_also_run_disabled_tests")});
            writers.push_back(std::move(writer));
        }
        // Waiting starts only after all eight programs have been started. Waiting inside the loop
        // above would run them one after another, and nothing would collide.
        for (auto &writer : writers) {
            EXPECT_TRUE(writer->waitForFinished(60000));
            EXPECT_EQ(writer->exitCode(), 0) << writer->readAll().toStdString();
        }
        // Opened after the last writer has ended. The gaps are counted first, so a bad round gives
        // one number instead of up to 320 failures.
        const auto stored = RegistrySettings::OpenFile(path);
        int missing = 0;
        for (int w = 0; w < programs; ++w)
            for (int n = 0; n < StoreWrites; ++n)
                missing += stored->contains(StoreKey(QStringLiteral("w%1").arg(w), n)) ? 0 : 1;
        EXPECT_EQ(missing, 0);
        EXPECT_EQ(stored->value(QStringLiteral("DefaultValue/CurOrgID")).toString(), QStringLiteral("O1"));
    }
}

// Serves as the main function of a writer process. Without the variable, as when someone runs all
// disabled tests by hand, it skips itself and touches no store.
TEST(RegistrySettingsTest, DISABLED_AnotherProgramWrites)
{
    const QString task = qEnvironmentVariable(StoreWriterVariable);
    if (task.isEmpty())
        GTEST_SKIP() << "started by the test of programs writing at once";
    const QString path = task.section(u'|', 0, 0), writer = task.section(u'|', 1, 1);
    for (int n = 0; n < StoreWrites; ++n) {
        {
            // The store is opened afresh for each entry, so every write has to cope with what
            // other programs have stored since the last one.
            const auto settings = RegistrySettings::OpenFile(path);
            (void)settings->childKeys();
            // The time is only a filler: the parent checks that the key exists and never looks at
            // the value.
            settings->setValue(StoreKey(writer, n), QDateTime::currentMSecsSinceEpoch());
        }
        // The pause lies outside the inner scope, so the settings object is already released while
        // this program sleeps and the others get their turn.
        QThread::msleep(2);
    }
}

TEST(SecretStoreTest, MemoryStandIn)
{
    auto store = std::make_unique<MemorySecretStore>();
    MemorySecretStore *memory = store.get();
    SecretStore::SetInstance(std::move(store));
    SecretStore &secrets = SecretStore::Instance();
    EXPECT_FALSE(secrets.Read(QStringLiteral("k")).has_value());
    EXPECT_TRUE(secrets.Write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(secrets.Read(QStringLiteral("k")).value_or(QString()), QStringLiteral("v"));
    EXPECT_TRUE(secrets.Remove(QStringLiteral("k")));
    memory->available = false;
    EXPECT_FALSE(secrets.Write(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_FALSE(secrets.Read(QStringLiteral("k")).has_value());
    SecretStore::SetInstance(nullptr);
}

TEST(ShellOpenTest, OnlyWebAddressesAndOurDocuments)
{
    QTemporaryDir docs;
    QTemporaryDir elsewhere;
    SetDocumentsFolderOverride(docs.path());
    writeBytes(docs.filePath(QStringLiteral("report.pdf")), "%PDF");
    writeBytes(docs.filePath(QStringLiteral("tool.sh")), "#!/bin/sh");
    QDir(docs.path()).mkpath(QStringLiteral("exports"));
    writeBytes(elsewhere.filePath(QStringLiteral("outside.pdf")), "%PDF");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    writeBytes(elsewhere.filePath(QStringLiteral("here.xls")), "x");
    // Put back before the table is run: documents in the working directory are accepted too, so
    // the cases that expect a refusal for this folder need it to be somewhere else.
    QDir::setCurrent(saved);

    // Place alone is not enough: tool.sh lies in the documents folder and is refused for its kind,
    // missing.pdf because it does not exist. The path with "../" begins with the documents folder
    // but leads to an existing file in the neighbouring temporary folder, so comparing the start
    // of the text would let it through.
    const struct
    {
        QString target;
        bool allowed;
    } cases[] = {
        {"https://example.org/a?b=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"ftp://example.org/x", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
        {docs.filePath(QStringLiteral("report.pdf")), true},
        {QUrl::fromLocalFile(docs.filePath(QStringLiteral("report.pdf"))).toString(), true},
        {docs.filePath(QStringLiteral("tool.sh")), false},
        {docs.filePath(QStringLiteral("missing.pdf")), false},
        {elsewhere.filePath(QStringLiteral("outside.pdf")), false},
        {docs.filePath(QStringLiteral("../")) + QDir(elsewhere.path()).dirName() + QStringLiteral("/outside.pdf"),
         false},
        // Folders: the documents folder and those inside it, nothing else.
        {docs.path(), true},
        {docs.filePath(QStringLiteral("exports")), true},
        {QUrl::fromLocalFile(docs.filePath(QStringLiteral("exports"))).toString(), true},
        {docs.filePath(QStringLiteral("missing")), false},
        {docs.filePath(QStringLiteral("..")), false},
        {elsewhere.path(), false},
        {"/etc", false},
        {"file:///etc", false},
        {"/", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShellOpenAllowed(c.target), c.allowed) << c.target.toStdString();

    // The working directory counts as ours too.
    QDir::setCurrent(elsewhere.path());
    EXPECT_TRUE(ShellOpenAllowed(elsewhere.filePath(QStringLiteral("here.xls"))));
    // The table refused this very path; only the change of working directory makes it acceptable.
    EXPECT_TRUE(ShellOpenAllowed(elsewhere.path()));
    QDir::setCurrent(saved);

    QStringList opened;
    // Takes the place of the real opener, so the test starts no browser or file manager. It refers
    // to the local list and must be removed before that list goes away.
    SetShellOpenHandler([&](const QString &url) {
        opened << url;
        return true;
    });
    EXPECT_TRUE(ShellOpen(QStringLiteral("https://example.org")));
    EXPECT_FALSE(ShellOpen(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(ShellOpen(docs.path()));
    EXPECT_FALSE(ShellOpen(QStringLiteral("/etc")));
    // The two refused targets never reach the handler. A folder arrives as a file URL of its
    // canonical path, so the expected value resolves links in the temporary path as well.
    EXPECT_EQ(opened,
              (QStringList{"https://example.org", QUrl::fromLocalFile(QDir(docs.path()).canonicalPath()).toString()}));
    SetShellOpenHandler(nullptr);
    SetDocumentsFolderOverride(QString());
    EXPECT_FALSE(DocumentsFolder().isEmpty());
}

TEST(ShellOpenTest, SafeFileName)
{
    // Separators become underscores, and dots at the start are dropped: "../../etc/passwd" turns
    // into ".._.._etc_passwd" and then "_.._etc_passwd". A name of which nothing remains, like
    // "..", falls back to "document".
    const struct
    {
        QString name, safe;
    } cases[] = {
        {"名单", "名单"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"..", "document"},
        {"", "document"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
        {".hidden", "hidden"},
        {"tab\there", "tab_here"},
        {"name. ", "name"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name.toStdString();
    EXPECT_EQ(SafeFileName(QString(), QStringLiteral("report")), QStringLiteral("report"));
    // The length counts UTF-16 units, of which an emoji takes two. In the next case 199 letters
    // and two emoji make 203 units, and a plain cut at 200 would keep half of the first emoji.
    EXPECT_LE(SafeFileName(QString(500, u'x')).size(), 200);
    // Cut at its length limit, a name keeps whole characters.
    EXPECT_EQ(SafeFileName(QString(199, u'x') + QStringLiteral("😀😀")), QString(199, u'x'));
    // The cut comes first: a dot or blank it leaves last is stripped too.
    EXPECT_EQ(SafeFileName(QString(199, u'a') + QStringLiteral(".b")), QString(199, u'a'));
    // 201 units are cut to 200, which leaves the blank last; stripping it gives 199. Stripping
    // before the cut would leave that blank in the name.
    EXPECT_EQ(SafeFileName(QString(199, u'a') + QStringLiteral(" b")), QString(199, u'a'));
}

TEST(DialogServiceTest, OffscreenNeverBlocksAndScriptedAnswers)
{
    DialogService::SetInstance(nullptr);
    QElapsedTimer timer;
    // The clock covers the four calls below, which must answer without a user: No to the question
    // and an empty name from both file dialogs.
    timer.start();
    EXPECT_EQ(DialogService::Instance().ConfirmYesNo(QStringLiteral("继续？")), DialogService::No);
    DialogService::Instance().ShowMessage(QStringLiteral("done"));
    EXPECT_EQ(DialogService::Instance().OpenFileName(QStringLiteral("打开"), QString(), QString()), QString());
    EXPECT_EQ(DialogService::Instance().SaveFileName(QStringLiteral("保存"), QStringLiteral("a.xlsx"), QString()),
              QString());
    EXPECT_LT(timer.elapsed(), vsc_test::Bound(5000));

    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs *s = scripted.get();
    // One answer for two questions: the first takes Yes (6), the second finds the queue empty and
    // gets No (7).
    s->answers = {DialogService::Yes};
    DialogService::SetInstance(std::move(scripted));
    EXPECT_EQ(DialogService::Instance().ConfirmYesNo(QStringLiteral("a\rb")), 6);
    EXPECT_EQ(DialogService::Instance().ConfirmYesNo(QStringLiteral("again")), 7);
    DialogService::Instance().ShowMessage(QStringLiteral("x\r\ny"));
    // Both a lone carriage return and a CR LF pair are recorded as a single line feed.
    EXPECT_EQ(s->questions, (QStringList{"a\nb", "again"}));
    EXPECT_EQ(s->messages, QStringList{"x\ny"});

    // File dialogs: each answers from its own queue, then cancels.
    s->openFiles = {QStringLiteral("/tmp/in.xlsx")};
    s->saveFiles = {QStringLiteral("/tmp/out.xlsx")};
    const QString filter = QStringLiteral("Excel (*.xlsx *.xls)");
    EXPECT_EQ(DialogService::Instance().OpenFileName(QStringLiteral("导入"), QStringLiteral("/tmp"), filter),
              QStringLiteral("/tmp/in.xlsx"));
    EXPECT_EQ(DialogService::Instance().SaveFileName(QStringLiteral("导出"), QStringLiteral("名单.xlsx"), filter),
              QStringLiteral("/tmp/out.xlsx"));
    // The queue is empty by now, so the call returns an empty name, yet it is still recorded as
    // the second request. It is also the only one to pass a start filter; the first request shows
    // an empty one.
    EXPECT_EQ(DialogService::Instance().OpenFileName(QStringLiteral("导入"), QString(), filter,
                                                     QStringLiteral("Excel (*.xlsx *.xls)")),
              QString());
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(s->openRequests.size(), 2);
    EXPECT_EQ(s->openRequests[0].caption, QStringLiteral("导入"));
    EXPECT_EQ(s->openRequests[0].start, QStringLiteral("/tmp"));
    EXPECT_EQ(s->openRequests[0].filter, filter);
    EXPECT_EQ(s->openRequests[0].startFilter, QString());
    EXPECT_EQ(s->openRequests[1].startFilter, QStringLiteral("Excel (*.xlsx *.xls)"));
    ASSERT_EQ(s->saveRequests.size(), 1);
    EXPECT_EQ(s->saveRequests[0].start, QStringLiteral("名单.xlsx"));
    DialogService::SetInstance(nullptr);
}

// The file list of a file dialog writes its dates in the program's locale, whatever the
// machine's (the tests run under LANG=C, where the file model writes "14 Dec 2026").
TEST(DialogServiceTest, AFileDialogShowsItsDatesInTheProgramsLanguage)
{
    // A default-constructed QLocale is the current default, kept here to be put back at the end:
    // the default locale is shared by all tests in the process.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("名单.xlsx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime modified(QDate(2026, 12, 14), QTime(9, 30));
    // Qt sets a file's time only while the file is open, hence the close after it.
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    QFileDialog dialog(nullptr, QStringLiteral("打开"), dir.path(), QStringLiteral("Excel (*.xlsx)"));
    UseProgramLanguage(dialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    // The name Qt gives the detail list inside its own file dialog. A native dialog of the
    // platform would have no such child.
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(view, nullptr);
    QModelIndex date;
    QElapsedTimer timer;
    timer.start();
    // Qt's file model collects the folder's entries in another thread and delivers them through
    // events, so the row appears only after some rounds of event handling. The time limit ends the
    // wait if it never does.
    while (!date.isValid() && timer.elapsed() < vsc_test::Bound(5000)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        const QModelIndex root = view->rootIndex();
        // Column 0 of the file model is the name and column 3 the modification date. The root is
        // asked for anew in each round, as the model is still filling.
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            if (view->model()->index(row, 0, root).data().toString() == QStringLiteral("名单.xlsx"))
                date = view->model()->index(row, 3, root);
    }
    ASSERT_TRUE(date.isValid());
    EXPECT_EQ(date.data().toString(), QStringLiteral("2026/12/14 09:30"));
    dialog.close();
    QLocale::setDefault(before);
}

TEST(MachineServicesTest, RestartStandInAndLocalAddress)
{
    int asked = 0;
    // Takes the place of the real restart, so running the test leaves the machine up. It counts in
    // a local variable and is therefore removed before the test ends.
    SetMachineRestartHandler([&] {
        ++asked;
        return true;
    });
    EXPECT_TRUE(RequestMachineRestart());
    EXPECT_EQ(asked, 1);
    SetMachineRestartHandler(nullptr);

    QString address;
    const int code = FirstLocalIPv4(address);
    const QHostAddress parsed(address);
    EXPECT_EQ(parsed.protocol(), QAbstractSocket::IPv4Protocol);
    // Both outcomes are accepted, so the test passes with or without a network: code 0 comes with
    // an address other than loopback, -1 with 127.0.0.1. The address parses as IPv4 either way.
    if (code == 0) {
        EXPECT_FALSE(parsed.isLoopback());
    } else {
        EXPECT_EQ(code, -1);
        EXPECT_EQ(address, QStringLiteral("127.0.0.1"));
    }
}
