// The downloader against a loopback HTTP server.
#include "DownloadFile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace {

// Built once before any test runs. The repeating alphabet makes a lost, doubled or shifted block
// visible when the saved file is compared with it, which a body of one repeated byte would hide.
// 300000 is no multiple of 1024, so the KB texts show whether sizes are rounded down.
const std::string Body = [] {
    std::string body;
    for (int i = 0; i < 300000; ++i)
        body.push_back(char('a' + i % 26));
    return body;
}();

// /whole: exact size; /short: one byte less than the size request says; /chunked: no length;
// /dropped: no length to the size request, a declared length on the body, dropped half-way;
// /missing: 404; /slow: whole, after a pause.
class FileServer
{
public:
    FileServer()
    {
        server.Get("/whole", [](const httplib::Request &, httplib::Response &res) {
            res.set_content(Body, "application/octet-stream");
        });
        server.Get("/slow", [](const httplib::Request &req, httplib::Response &res) {
            // Only the body waits. The size request is answered at once, so the pause falls into
            // the transfer itself, where a second start can be tried.
            if (req.method != "HEAD")
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content(Body, "application/octet-stream");
        });
        server.Get("/short", [](const httplib::Request &req, httplib::Response &res) {
            // The size request announces 300000 bytes and the transfer then brings 299999 with a
            // matching length of its own. HTTP sees nothing wrong there, so only a comparison with
            // the announced size can find the missing byte.
            res.set_content(req.method == "HEAD" ? Body : Body.substr(1), "application/octet-stream");
        });
        server.Get("/chunked", [](const httplib::Request &, httplib::Response &res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink &sink) {
                // The provider is called again with the offset reached so far. Four calls send
                // 65536 bytes, the fifth the remaining 37856, and the next one arrives with offset
                // 300000 and ends the transfer through done().
                if (offset >= Body.size()) {
                    sink.done();
                    return true;
                }
                sink.write(Body.data() + offset, std::min<size_t>(65536, Body.size() - offset));
                return true;
            });
        });
        server.Get("/dropped", [](const httplib::Request &req, httplib::Response &res) {
            if (req.method == "HEAD") {
                res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink &sink) {
                    sink.done();
                    return true;
                });
                return;
            }
            // The declared length is 300000, but the calls at offsets 0 and 50000 send only 100000
            // bytes before the provider gives up. As the size request brought no length, the
            // body's own header is the only thing to measure against.
            res.set_content_provider(Body.size(), "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink &sink) {
                                         if (offset >= 100000)
                                             return false;
                                         sink.write(Body.data() + offset, 50000);
                                         return true;
                                     });
        });
        // Binding before the thread starts gives a port that is already known when Url() is first
        // called. A free port also lets several test programs run side by side.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait a request, or the stop() of the destructor, could come before the
        // server listens.
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FileServer()
    {
        // stop() makes listen_after_bind() return. Only then can join() end, and the thread must
        // be joined before its std::thread object is destroyed.
        server.stop();
        thread.join();
    }
    QString Url(const char *path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Fixture with a server, a downloader and a temporary home of its own for each test. The handlers
// and signals set up here only record what they receive, Run() drives a download to its end, and
// the tests then compare the records with the files on disk.
class Download : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The Documents folder of a user whose home is the temporary folder.
        savedHome = qgetenv("HOME");
        savedConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
        qunsetenv("XDG_DOCUMENTS_DIR");
        documents = home.filePath(QStringLiteral("Documents"));
        downloader.SetTargetFolder(documents);
        downloader.TimeoutMs = 5000;
        downloader.SetCaption(QStringLiteral("正在更新"));
        downloader.SetFileName(QStringLiteral("Pollicard.dll"));
        downloader.SetExtraText1(QStringLiteral("1.2.3"));
        downloader.SetExtraText2(QStringLiteral("module"));
        downloader.SetOnStart([this](TDownloadFile *) { ++started; });
        // Both end handlers must run on the application's thread, not on a thread doing the
        // transfer, since callers may touch their own objects from them without locking.
        downloader.SetOnFailed([this] {
            EXPECT_TRUE(QCoreApplication::instance()->thread() == QThread::currentThread());
            ++failed;
        });
        downloader.SetOnCompleted([this](const QString &path, const QString &extra1, const QString &extra2) {
            EXPECT_TRUE(QCoreApplication::instance()->thread() == QThread::currentThread());
            // The path and the two extra texts are kept as one entry of three strings, so a single
            // comparison checks the number of calls and what each one passed.
            completed.append({path, extra1, extra2});
        });
        QObject::connect(&downloader, &TDownloadFile::StatusTextChanged,
                         [this](const QString &text) { statusTexts.append(text); });
        QObject::connect(&downloader, &TDownloadFile::ProgressValueChanged,
                         [this](qint64 value) { progress.push_back(value); });
        QObject::connect(&downloader, &TDownloadFile::ProgressRangeChanged,
                         [this](qint64, qint64 maximum) { progressMaximum = maximum; });
    }

    void TearDown() override
    {
        qputenv("HOME", savedHome);
        if (savedConfigHome.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfigHome);
    }

    // Returns whether the download ended, not whether it succeeded. A false result means that the
    // start was refused or failed, or that the ten seconds ran out. That limit lies above the
    // downloader's own 5000 ms, so a timeout inside it can still be reported first.
    bool Run(const char *path)
    {
        downloader.SetUrl(server.Url(path));
        if (!downloader.StartDownload())
            return false;
        const QDeadlineTimer deadline(10000);
        // Events must be processed while waiting, because results that are handed over to this
        // thread would otherwise not arrive.
        while (!downloader.IsFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return downloader.IsFinished();
    }

    QString Target() const { return QDir(documents).filePath(QStringLiteral("Pollicard.dll")); }
    QByteArray TargetBytes() const
    {
        QFile file(Target());
        // A missing file gives a marker and not an empty array, so that it cannot be mistaken for
        // a file of no bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Hidden files are listed too, so a leftover partial file with a dotted name would also show.
    // A folder that does not exist gives an empty list.
    QStringList DocumentsFiles() const { return QDir(documents).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir home;
    QByteArray savedHome;
    QByteArray savedConfigHome;
    QString documents;
    // Declared before the downloader and so destroyed after it: the server is still there while
    // the downloader is being destroyed.
    FileServer server;
    TDownloadFile downloader;
    int started = 0;
    int failed = 0;
    QList<QStringList> completed;
    QStringList statusTexts;
    std::vector<qint64> progress;
    qint64 progressMaximum = -1;
};

// Whole kilobytes, rounded down: 300000 / 1024 gives 292. Body stands above it in the same file
// and is therefore initialised first.
const QString SizeKb = QString::number(qint64(Body.size()) / 1024);

} // namespace

TEST_F(Download, ExactSizeCompletes)
{
    ASSERT_TRUE(Run("/whole"));
    EXPECT_EQ(completed, (QList<QStringList>{{Target(), QStringLiteral("1.2.3"), QStringLiteral("module")}}));
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
    EXPECT_EQ(downloader.TargetPath, Target());
    EXPECT_TRUE(downloader.Ready);
    EXPECT_FALSE(downloader.Downloading);

    // The three texts, exactly: start and end with a full-width comma, progress with an ASCII one.
    ASSERT_GE(statusTexts.size(), 3);
    EXPECT_EQ(statusTexts.first(), QStringLiteral("正在更新，开始下载") + SizeKb + QStringLiteral("KB"));
    EXPECT_EQ(statusTexts.last(), QStringLiteral("正在更新，下载已完成！"));
    const QRegularExpression progressText(QStringLiteral("^正在更新,速度:\\d+ KB/s,已下载:(\\d+)/%1 KB$").arg(SizeKb));
    // Leaves out the first and the last text. With three texts only index 1 is checked, which is
    // also the one read for the final amount below.
    for (qsizetype i = 1; i + 1 < statusTexts.size(); ++i)
        EXPECT_TRUE(progressText.match(statusTexts[i]).hasMatch()) << statusTexts[i].toStdString();
    // The last progress text must already show the full 292 KB, so progress is reported once more
    // when the last bytes have come.
    EXPECT_EQ(progressText.match(statusTexts[statusTexts.size() - 2]).captured(1), SizeKb);
    EXPECT_EQ(progressMaximum, qint64(Body.size()));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), qint64(Body.size()));
}

// Run() is true here because the download ended, although it failed. The old file has the target's
// name, so it would be lost if data went straight into the target or if the target were removed
// before the size was checked.
TEST_F(Download, ShortTransferFailsAndKeepsTheOldFile)
{
    QDir().mkpath(documents);
    QFile old(Target());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old module");
    old.close();

    ASSERT_TRUE(Run("/short"));
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_EQ(statusTexts.last(), QStringLiteral("正在更新，下载异常终止！"));
    // Nothing of the short transfer is left; the file of the same name was not touched.
    EXPECT_EQ(TargetBytes(), QByteArray("old module"));
    EXPECT_EQ(DocumentsFiles(), QStringList{QStringLiteral("Pollicard.dll")});
}

TEST_F(Download, UnknownLengthCompletesOnlyWhenTheTransferEnded)
{
    ASSERT_TRUE(Run("/chunked"));
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
    // Without a length from the size request the start text shows 0KB, and the missing size must
    // not be taken for a mismatch at the end.
    EXPECT_EQ(statusTexts.first(), QStringLiteral("正在更新，开始下载0KB"));
    // A chunked transfer dropped half-way is not tested here: the HTTP layer sometimes reports
    // such a transfer as finished without error, and nothing else tells the two apart.
}

TEST_F(Download, BodyShorterThanItsOwnLengthFails)
{
    // The HTTP layer now and then ends such a body without an error; repeated so that case comes up.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        // The fixture and its downloader live through all 20 rounds, so the records are cleared to
        // count one round at a time. This also shows that a failed download can be followed by
        // another start.
        failed = 0;
        completed.clear();
        ASSERT_TRUE(Run("/dropped"));
        EXPECT_EQ(failed, 1);
        EXPECT_TRUE(completed.isEmpty());
        EXPECT_TRUE(DocumentsFiles().isEmpty());
    }
}

TEST_F(Download, NothingToStart)
{
    // No URL, no file name, a name that is no file, no target folder, or an address other than
    // https (plain http only from this machine): nothing happens at all.
    const struct
    {
        QString url;
        QString name;
        QString folder;
    } cases[] = {
        {QString(), QStringLiteral("a.bin"), documents},
        {server.Url("/whole"), QString(), documents},
        {server.Url("/whole"), QStringLiteral(".."), documents},
        {server.Url("/whole"), QStringLiteral("a.bin"), QString()},
        {QStringLiteral("http://example.com/a.bin"), QStringLiteral("a.bin"), documents},
        {QStringLiteral("http://10.0.0.1/a.bin"), QStringLiteral("a.bin"), documents},
        {QStringLiteral("ftp://127.0.0.1/a.bin"), QStringLiteral("a.bin"), documents},
        {QStringLiteral("file:///etc/hostname"), QStringLiteral("a.bin"), documents},
        {QStringLiteral("https:///a.bin"), QStringLiteral("a.bin"), documents},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        // A new downloader for each case, so that no URL, name or state is left from the one
        // before.
        TDownloadFile idle;
        int calls = 0;
        idle.SetOnStart([&calls](TDownloadFile *) { ++calls; });
        idle.SetUrl(c.url);
        idle.SetFileName(c.name);
        idle.SetTargetFolder(c.folder);
        EXPECT_FALSE(idle.StartDownload());
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(idle.Ready);
        EXPECT_FALSE(idle.Downloading);
        // A refused start does not count as a finished run. This differs from a start that fails
        // at the server, after which IsFinished() is true.
        EXPECT_FALSE(idle.IsFinished());
    }
    EXPECT_FALSE(QDir(documents).exists() && !DocumentsFiles().isEmpty());
}

TEST_F(Download, FileNameFromOutsideStaysInDocuments)
{
    // Only the last part of the name is used, so the file lands as Pollicard.dll directly in the
    // target folder.
    downloader.SetFileName(QStringLiteral("../../escape/Pollicard.dll"));
    ASSERT_TRUE(Run("/whole"));
    EXPECT_EQ(downloader.TargetPath, Target());
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
}

TEST_F(Download, FailedStartIsReportedAsAFailedDownload)
{
    // The start itself returns false, so Run() processes no events. The start and failure handlers
    // have therefore both been called from within StartDownload(), and the failure text is the
    // only one, with no start text before it.
    ASSERT_FALSE(Run("/missing"));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(downloader.IsFinished());
    EXPECT_TRUE(downloader.Ready);
    EXPECT_EQ(statusTexts, QStringList{QStringLiteral("正在更新，下载异常终止！")});
    EXPECT_FALSE(QFile::exists(Target()));
}

TEST_F(Download, SecondStartWhileRunningIsRefused)
{
    downloader.SetUrl(server.Url("/slow"));
    ASSERT_TRUE(downloader.StartDownload());
    EXPECT_TRUE(downloader.Downloading);
    EXPECT_FALSE(downloader.Ready);
    // The refusal must leave the running download alone: OnStart is not called again, and the
    // first transfer still completes with the whole body.
    EXPECT_FALSE(downloader.StartDownload());
    EXPECT_EQ(started, 1);
    const QDeadlineTimer deadline(10000);
    while (!downloader.IsFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));

    // Once ended it may run again; a short transfer then is not taken for whole by the first one's count.
    ASSERT_TRUE(Run("/short"));
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(TargetBytes(), QByteArray::fromStdString(Body));
}

TEST(DownloadUrl, HttpsAnywherePlainHttpOnlyFromThisMachine)
{
    const struct
    {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://update.example.com/downloadfiles/x", true}, {"HTTPS://update.example.com/x", true},
        {"http://127.0.0.1:8080/x", true},                    {"http://127.9.9.9/x", true},
        {"http://[::1]/x", true},                             {"http://localhost/x", true},
        {"http://update.example.com/x", false},               {"http://127.0.0.1.example.com/x", false},
        {"http://192.168.1.5/x", false},                      {"ftp://update.example.com/x", false},
        {"file:///tmp/x", false},                             {"x", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsAllowedDownloadUrl(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}
