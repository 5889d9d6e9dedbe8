// The stand-in's rules as the demo and the page tests write them: path parameters, several
// files, and the stand-in tool started from the build folder.
#include "CloudFixture.h"
#include "UrlPath.h"

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

namespace {

void WriteFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

int FreePort()
{
    QTcpServer server;
    return server.listen(QHostAddress::LocalHost, 0) ? server.serverPort() : 0;
}

// Starts the tool and waits for its "listening" line; the output so far on failure.
bool StartTool(QProcess &tool, const QStringList &arguments, QString *output)
{
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral(VSC_STANDIN_TOOL), arguments);
    QString text;
    while (tool.waitForReadyRead(5000) || tool.bytesAvailable()) {
        text += QString::fromUtf8(tool.readAll());
        if (text.contains(QStringLiteral("listening")))
            return true;
    }
    tool.waitForFinished(2000);
    *output = text + QString::fromUtf8(tool.readAll());
    return false;
}

void StopTool(QProcess &tool)
{
    tool.terminate();
    EXPECT_TRUE(tool.waitForFinished(5000));
    EXPECT_EQ(tool.exitCode(), 0);
}

} // namespace

using StandInRulesTest = CloudTest;

// A GET carries its values as path segments; a rule picks its answer by them, the latest matching
// rule wins, and a request the path rule does not match falls to the plain rule.
TEST_F(StandInRulesTest, PathParametersChooseTheAnswer)
{
    QString error;
    ASSERT_TRUE(standIn.LoadRules(MakeJson(R"([
        {"interface": "APP_Get_GameList", "rows": [{"gamename": "all"}]},
        {"interface": "APP_Get_GameList", "path": "/22/[^/]*/1$", "rows": [{"gamename": "approving, open"}]},
        {"interface": "APP_Get_GameList", "path": "/演示/", "rows": [{"gamename": "decoded"}]}
    ])"),
                                  &error))
        << error.toStdString();
    client->UserID = QStringLiteral("13800000022");
    const struct
    {
        QStringList segments;
        const char *game;
    } cases[] = {
        {{"320100", "22", "D0022", "1"}, "approving, open"},
        {{"320100", "22", "D0022", "0"}, "all"},
        {{"320100", "20", "D0020", "1"}, "all"},
        {{"演示", "20", "D0020", "1"}, "decoded"},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), UrlPath(c.segments),
                                         nullptr, false))
            << c.segments.join('/').toStdString();
        EXPECT_EQ(standIn.LastRequest().method, "GET");
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("gamename")), QString::fromUtf8(c.game))
            << c.segments.join('/').toStdString();
    }

    EXPECT_FALSE(standIn.LoadRules(MakeJson(R"([{"interface": "X", "path": "(", "ret": 0}])"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("path"))) << error.toStdString();
}

// A parameter's text picks the answer by a pattern; every pattern of the rule must match.
TEST_F(StandInRulesTest, ParameterPatternsChooseTheAnswer)
{
    QString error;
    ASSERT_TRUE(standIn.LoadRules(MakeJson(R"([
        {"interface": "APP_Echo", "rows": [{"kind": "other"}]},
        {"interface": "APP_Echo", "whenLike": {"filename": "名次", "functitle": "^prepare"}, "rows": [{"kind": "rank"}]}
    ])"),
                                  &error))
        << error.toStdString();
    const struct
    {
        const char *functitle;
        const char *filename;
        const char *kind;
    } cases[] = {
        {"prepare", "游泳名次表.xlsx", "rank"}, {"prepare", "秩序册.pdf", "other"}, {"upload", "名次.xlsx", "other"}};
    for (const auto &c : cases) {
        Json body = {{"functitle", c.functitle}, {"filename", c.filename}};
        ASSERT_TRUE(client->CallServerMethod(0, host(), port(), QStringLiteral("APP_Echo"), QString(), body, QString(),
                                             0, false));
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("kind")), QString::fromUtf8(c.kind)) << c.filename;
    }
    EXPECT_FALSE(standIn.LoadRules(MakeJson(R"([{"interface": "X", "whenLike": {"a": "("}, "ret": 0}])"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("whenLike"))) << error.toStdString();
}

// An echoing rule answers its stored rows for whichever id the request names; a rule without it,
// and a request without that parameter, get the rows as written.
TEST_F(StandInRulesTest, EchoedParametersFillTheRows)
{
    QString error;
    ASSERT_TRUE(standIn.LoadRules(MakeJson(R"([
        {"interface": "APP_Mark", "rows": [{"athleteid": "AT0001", "fingername": "右手食指"}]},
        {"interface": "APP_Mark", "when": {"functitle": "fingermark"}, "echo": ["athleteid"],
         "rows": [{"athleteid": "", "fingername": "右手食指"}, {"athleteid": "", "fingername": "左手食指"}]}
    ])"),
                                  &error))
        << error.toStdString();
    const struct
    {
        Json body;
        const char *first;
        const char *second;
    } cases[] = {
        {{{"functitle", "fingermark"}, {"athleteid", "AT0007"}}, "AT0007", "AT0007"},
        {{{"functitle", "fingermark"}}, "", ""},
        {{{"functitle", "photo"}, {"athleteid", "AT0007"}}, "AT0001", ""},
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(client->CallServerMethod(0, host(), port(), QStringLiteral("APP_Mark"), QString(), c.body,
                                             QString(), 0, false));
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("athleteid")), QString::fromUtf8(c.first)) << c.body.dump();
        EXPECT_EQ(client->RowFieldText(1, QStringLiteral("athleteid")), QString::fromUtf8(c.second)) << c.body.dump();
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("fingername")), QStringLiteral("右手食指"));
    }
    EXPECT_FALSE(standIn.LoadRules(MakeJson(R"([{"interface": "X", "echo": "athleteid", "rows": []}])"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("echo"))) << error.toStdString();
}

// A request no rule answers gets "未知的接口" and is kept among the unanswered ones, named with its
// function title, its path parameters or its SQL text; answered requests are not.
TEST_F(StandInRulesTest, UnansweredRequestsAreNamed)
{
    QString error;
    ASSERT_TRUE(standIn.LoadRules(MakeJson(R"([{"interface": "APP_Known", "rows": [{"v": "1"}]},
        {"interface": "APP_Known", "when": {"functitle": "save"}, "rows": [{"v": "2"}]}])"),
                                  &error))
        << error.toStdString();
    client->UserID = QStringLiteral("13800000022");
    EXPECT_TRUE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Known"), QString(), nullptr, false));
    EXPECT_FALSE(client->CallWithUser(0, host(), port(), QStringLiteral("APP_Missing"), UrlPath({"320100", "D0022"}),
                                      nullptr, false));
    EXPECT_EQ(client->LastMessage, QStringLiteral("未知的接口：APP_Missing"));
    Json body = {{"functitle", "remove"}};
    EXPECT_FALSE(client->CallServerMethod(0, host(), port(), QStringLiteral("Interface_Other_Function"), QString(),
                                          body, QString(), 0, false));

    const std::vector<RecordedRequest> unanswered = standIn.UnansweredRequests();
    ASSERT_EQ(unanswered.size(), 2u);
    EXPECT_EQ(DescribeRequest(unanswered[0]), QStringLiteral("APP_Missing path=320100/D0022"));
    EXPECT_EQ(DescribeRequest(unanswered[1]), QStringLiteral("Interface_Other_Function functitle=remove"));
    EXPECT_EQ(standIn.Requests().size(), 3u);
    standIn.ClearRequests();
    EXPECT_TRUE(standIn.UnansweredRequests().empty());
}

// A code a rule gives is refused when the rules load unless it is a whole number an int holds: a
// wider one would reach the client as another code.
TEST_F(StandInRulesTest, CodesBeyondAnIntAreRefusedWhenTheRulesLoad)
{
    const struct
    {
        const char *rule;
        const char *key; // nullptr: the rule loads
    } cases[] = {
        {R"({"interface": "APP_X", "ret": 4294967296})", "ret"},
        {R"({"interface": "APP_X", "ret": -2147483649})", "ret"},
        {R"({"interface": "APP_X", "ret": 1e20})", "ret"},
        {R"({"interface": "APP_X", "ret": "8"})", "ret"},
        {R"({"interface": "APP_X", "rows": [], "retArray": 2147483648})", "retArray"},
        {R"({"interface": "APP_X", "rows": [], "retArray": 18446744073709551615})", "retArray"},
        {R"({"interface": "APP_X", "rows": [], "retArray": 1.5})", "retArray"},
        {R"({"interface": "APP_X", "rows": [], "retArray": 2147483647, "ret": -2147483648})", nullptr},
        {R"({"interface": "APP_X", "ret": -3.0})", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rule);
        standIn.ClearRules();
        QString error;
        const bool loaded = standIn.LoadRules(Json::array({MakeJson(c.rule)}), &error);
        EXPECT_EQ(loaded, c.key == nullptr) << error.toStdString();
        if (c.key) {
            EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.key))))
                << error.toStdString();
        }
    }
}

// Replies come compressed with gzip to a client that takes it, as from a real service and
// gateway (never with another coding), unless compression is turned off; a stand-in that was told
// nothing compresses.
TEST_F(StandInRulesTest, RepliesAreCompressedWhenAsked)
{
    standIn.On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0, QString(2000, u'x')));
    enum Setting { Untold, Off, On };
    for (const Setting setting : {Untold, Off, On}) {
        SCOPED_TRACE(setting == Untold ? "told nothing" : setting == On ? "compressing" : "plain");
        const bool on = setting != Off;
        if (setting != Untold)
            standIn.SetCompression(on);
        QNetworkAccessManager manager;
        QNetworkRequest request(QUrl(base(QStringLiteral("/APP_Get_GameList"))));
        request.setRawHeader("Accept-Encoding", "br, gzip, deflate");
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(reply->rawHeader("Content-Encoding"), on ? QByteArray("gzip") : QByteArray());
        EXPECT_EQ(reply->readAll().startsWith('{'), !on);
        reply->deleteLater();
    }
}

// Rules come from several files, or from every *.json file of a folder in name order.
TEST_F(StandInRulesTest, SeveralRuleFilesLoad)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    QDir().mkpath(folder.filePath(QStringLiteral("pages")));
    WriteFile(folder.filePath(QStringLiteral("pages/b.json")),
              R"([{"interface": "APP_X", "rows": [{"v": "b"}]}, {"interface": "APP_Y", "rows": [{"v": "y"}]}])");
    WriteFile(folder.filePath(QStringLiteral("pages/a.json")), R"([{"interface": "APP_X", "rows": [{"v": "a"}]}])");
    WriteFile(folder.filePath(QStringLiteral("pages/notes.txt")), "not rules");
    WriteFile(folder.filePath(QStringLiteral("extra.json")), R"([{"interface": "APP_Z", "rows": [{"v": "z"}]}])");
    WriteFile(folder.filePath(QStringLiteral("broken.json")), R"({"interface": "APP_Z"})");

    Json rules;
    QString error;
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(folder.filePath(QStringLiteral("pages")), rules, &error))
        << error.toStdString();
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(folder.filePath(QStringLiteral("extra.json")), rules, &error));
    ASSERT_EQ(rules.size(), 4u);
    ASSERT_TRUE(standIn.LoadRules(rules, &error)) << error.toStdString();
    for (const auto &[name, value] : {std::pair{"APP_X", "b"}, {"APP_Y", "y"}, {"APP_Z", "z"}}) {
        ASSERT_TRUE(client->CallWithUser(0, host(), port(), QString::fromLatin1(name), QString(), nullptr, false));
        EXPECT_EQ(client->RowFieldText(0, QStringLiteral("v")), QString::fromLatin1(value)) << name;
    }

    // A broken file, a missing one and a folder without rules are named in the error.
    for (const QString &path :
         {folder.filePath(QStringLiteral("broken.json")), folder.filePath(QStringLiteral("missing.json")),
          dir.path() + QStringLiteral("/none")}) {
        if (path.endsWith(QStringLiteral("none")))
            QDir().mkpath(path);
        Json more;
        EXPECT_FALSE(ServiceStandIn::ReadRuleFiles(path, more, &error)) << path.toStdString();
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

// The README's usage: "--port N" alone finds the program's settings in the build's bin/ folder.
TEST(StandInTool, StartsWithAPortAlone)
{
    QTemporaryDir elsewhere;
    QProcess tool;
    tool.setWorkingDirectory(elsewhere.path());
    const int port = FreePort();
    QString output;
    ASSERT_TRUE(StartTool(tool, {QStringLiteral("--port"), QString::number(port)}, &output)) << output.toStdString();
    StopTool(tool);
}

// The demo folder and a further file load together; a broken rules file stops the tool with its name.
TEST(StandInTool, LoadsTheDemoFolderAndAFile)
{
    QTemporaryDir dir;
    const QString extra = QDir(dir.path()).filePath(QStringLiteral("extra.json"));
    WriteFile(extra, R"([{"interface": "APP_Get_GameList", "path": "/9$", "rows": [{"gamename": "extra"}]}])");
    QProcess tool;
    const int port = FreePort();
    QString output;
    ASSERT_TRUE(StartTool(tool,
                          {QStringLiteral("--port"), QString::number(port), QStringLiteral("--rules"),
                           QStringLiteral(VSC_DEMO_RULES), QStringLiteral("--rules"), extra},
                          &output))
        << output.toStdString();
    TInterfaceFunc client;
    client.LocalAddress = QStringLiteral("127.0.0.1");
    client.UserID = QStringLiteral("13800000022");
    const QString portText = QString::number(port);
    ASSERT_TRUE(client.CallWithUser(0, QStringLiteral("127.0.0.1"), portText, QStringLiteral("APP_Get_GameList"),
                                    UrlPath({"320100", "22", "D0022", "9"}), nullptr, false));
    EXPECT_EQ(client.RowFieldText(0, QStringLiteral("gamename")), QStringLiteral("extra"));
    ASSERT_TRUE(client.CallWithUser(0, QStringLiteral("127.0.0.1"), portText, QStringLiteral("APP_Get_Base_SportsList"),
                                    QString(), nullptr, false));
    EXPECT_GT(client.RowCount, 0);
    // A request the rules lack stands out in the log.
    EXPECT_FALSE(client.CallWithUser(0, QStringLiteral("127.0.0.1"), portText, QStringLiteral("APP_Not_In_The_Demo"),
                                     UrlPath({"320100"}), nullptr, false));
    QString log = QString::fromUtf8(tool.readAll());
    while (!log.contains(QStringLiteral("APP_Not_In_The_Demo")) && tool.waitForReadyRead(5000))
        log += QString::fromUtf8(tool.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("UNANSWERED GET APP_Not_In_The_Demo path=320100 "))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("UNANSWERED GET APP_Get_Base_SportsList"))) << log.toStdString();
    StopTool(tool);

    WriteFile(extra, "[{");
    QProcess broken;
    EXPECT_FALSE(StartTool(broken, {QStringLiteral("--port"), QString::number(port), QStringLiteral("--rules"), extra},
                           &output));
    EXPECT_EQ(broken.exitCode(), 2);
    EXPECT_TRUE(output.contains(extra)) << output.toStdString();
}
