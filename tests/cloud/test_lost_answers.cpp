// A call goes out once, whatever the connection does, and says what is known of its outcome.
#include "CallSeries.h"
#include "CloudFixture.h"
#include "HttpOnce.h"
#include "LostWrites.h"
#include "ReplyWait.h"
#include "SystemSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <QTest>

namespace {

// Not in the program's table of interfaces: taken as a write.
const QString WriteName = QStringLiteral("APP_Save_Thing");
const QString ReadName = QStringLiteral("APP_Get_GameList");

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using LostAnswerTest = CloudTest;

// Each way the network fails one call, for a write and a read, sent with a body and without. A
// write goes on a connection of its own and is never repeated below the client; a read goes on the
// connection the read before kept alive, and one that closed without a byte is tried once more
// on a new connection (a read may be repeated).
TEST_F(LostAnswerTest, EachCallGoesOutOnceAndSaysWhatIsKnown)
{
    standIn.On(WriteName, StandInReply::Code(0, QStringLiteral("已保存")));
    standIn.On(ReadName, StandInReply::Code(0));
    struct Case
    {
        const char *name;
        std::function<void(const QString &interfaceName)> fail;
        size_t received;   // what the service did for a write
        bool lost;         // the request went out, no answer came
        QString writeLead; // how the message of a write begins
        QString readLead;
        size_t readReceived; // what the service did for a read
        bool readAnswered;   // the read's second try was answered
    };
    // What came back, in words, and then that the outcome is unknown.
    const QString nothing = QStringLiteral("服务器没有应答，结果未知");
    const QString timedOut = QStringLiteral("服务器响应超时，结果未知");
    const QString cut = QStringLiteral("服务器的应答不完整，结果未知");
    const QString refused = QStringLiteral("无法连接服务器：服务器拒绝连接或无法到达");
    const Case cases[] = {
        {"answer lost after the work",
         [&](const QString &n) { standIn.FailAt(n, 1, NetFault::LoseAnswer); },
         1,
         true,
         nothing,
         {},
         2,
         true},
        {"dropped before the work",
         [&](const QString &n) { standIn.FailAt(n, 1, NetFault::DropUnread); },
         0,
         true,
         nothing,
         {},
         1,
         true},
        {"held past the time-out", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::Hold, 1500); }, 1, true,
         timedOut, QStringLiteral("服务器响应超时！"), 1, false},
        {"reset in the answer's body", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::ResetInBody); }, 1, true,
         cut, QStringLiteral("服务器的应答不完整！"), 1, false},
        {"dripping past the time-out", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::Drip, 100); }, 1, true,
         timedOut, QStringLiteral("服务器响应超时！"), 1, false},
        {"connection refused", [&](const QString &) { standIn.RefuseNow(); }, 0, false, refused, refused, 0, false},
    };
    client->TimeoutMs = 500;
    for (const Case &c : cases) {
        for (bool write : {true, false}) {
            for (bool withBody : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (write ? " write" : " read") << (withBody ? " POST" : " GET"));
                TInterfaceFunc::ForgetLostWrites();
                // A read before keeps a connection alive.
                EXPECT_TRUE(client->CallWithUser(0, host(), port(), ReadName, QStringLiteral("0"), nullptr, false));
                standIn.ClearRequests();
                const QString &name = write ? WriteName : ReadName;
                c.fail(name);
                const quint64 lostBefore = CallSeries::LostWrites();
                const Json body = MakeJson(R"({"name":"张三"})");
                const bool answered = client->CallWithUser(0, host(), port(), name, QStringLiteral("1"),
                                                           withBody ? JsonRef(body) : JsonRef(), false) != nullptr;
                const bool failed = write || !c.readAnswered;
                EXPECT_EQ(answered, !failed);
                EXPECT_EQ(client->LastCode, failed ? -999 : 0);
                EXPECT_EQ(client->AnswerLost, failed && c.lost);
                EXPECT_EQ(client->LastCallWrote, write);
                const QString &lead = write ? c.writeLead : c.readLead;
                if (failed) {
                    EXPECT_TRUE(client->LastMessage.startsWith(lead)) << client->LastMessage.toStdString();
                }
                EXPECT_EQ(client->LastMessage.contains(QStringLiteral("可能已经完成")), write && c.lost)
                    << client->LastMessage.toStdString();
                EXPECT_EQ(CallSeries::LostWrites() - lostBefore, write && c.lost ? 1u : 0u);
                // Nothing below the client sent a write again.
                QTest::qWait(100);
                EXPECT_EQ(standIn.RequestCount(), write ? c.received : c.readReceived);
                standIn.AcceptAgain();
                standIn.ClearRequests();
                // The next call is answered.
                EXPECT_TRUE(client->CallWithUser(0, host(), port(), name, QStringLiteral("2"), nullptr, false))
                    << client->LastMessage.toStdString();
                EXPECT_FALSE(client->AnswerLost);
                EXPECT_EQ(standIn.RequestCount(), 1u);
            }
        }
    }
}

// A write whose answer was lost goes again only when the user says so; another login forgets it.
TEST_F(LostAnswerTest, ALostWriteIsNotSentAgainSilently)
{
    standIn.On(WriteName, StandInReply::Code(0));
    int asked = 0;
    bool answer = false;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return answer;
    });
    const Json body = MakeJson(R"({"row":"3"})");
    const Json other = MakeJson(R"({"row":"4"})");
    const auto send = [&](const Json &b) {
        return client->CallWithUser(0, host(), port(), WriteName, QString(), b, false) != nullptr;
    };
    standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
    EXPECT_FALSE(send(body));
    EXPECT_EQ(standIn.RequestCount(), 1u);

    // Declined: not sent, and still of unknown outcome.
    const quint64 lostBefore = CallSeries::LostWrites();
    EXPECT_FALSE(send(body));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(standIn.RequestCount(), 1u);
    EXPECT_TRUE(client->AnswerLost);
    EXPECT_EQ(client->LastMessage, NotResentMessage());
    EXPECT_EQ(CallSeries::LostWrites(), lostBefore + 1);

    // Another write, and a read with the same body, are not asked about.
    standIn.On(ReadName, StandInReply::Code(0));
    EXPECT_TRUE(send(other));
    EXPECT_TRUE(client->CallWithUser(0, host(), port(), ReadName, QString(), body, false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(standIn.RequestCount(), 3u);

    // Said yes: it goes, and once answered it is no longer in doubt.
    answer = true;
    EXPECT_TRUE(send(body));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(send(body));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(standIn.RequestCount(), 5u);

    // Another login starts with nothing in doubt.
    standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
    EXPECT_FALSE(send(body));
    client->SetSession(QStringLiteral("3201"), QStringLiteral("other"), QStringLiteral("S9"), QStringLiteral("P"));
    EXPECT_TRUE(send(body));
    EXPECT_EQ(asked, 2);
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// The lost writes are the login's: a client bound anew keeps them, another user's login and
// another organisation have none of them, and the same user meets them again after a restart,
// from a record of digests kept with the settings, until the user has sent the write again and
// the service answered. The write's address names no user (an anonymous call), so its key is the
// same in every login: only the login steps tell the logins apart.
TEST_F(LostAnswerTest, ALoginKeepsItsLostWritesThroughARestart)
{
    QTemporaryDir settingsDir;
    ASSERT_TRUE(settingsDir.isValid());
    const QString settingsPath = settingsDir.filePath(QStringLiteral("user.ini"));
    LostWrites::SetSettings([&] { return RegistrySettings::OpenFile(settingsPath); });
    standIn.On(WriteName, StandInReply::Code(0));
    int asked = 0;
    bool answer = false;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return answer;
    });
    const Json body = MakeJson(R"({"name":"张三","idcard":"320102201001011234"})");
    const auto send = [&] {
        return client->CallAnon(0, host(), port(), WriteName, QStringLiteral("3201"), body, false) != nullptr;
    };
    const auto login = [&](const char *org, const char *user) {
        TInterfaceFunc::ForgetLostWrites();
        LostWrites::LoginBegins(QString::fromLatin1(org), QString::fromLatin1(user));
        client->SetSession(QString::fromLatin1(org), QString::fromLatin1(user), QStringLiteral("S9"),
                           QStringLiteral("P"));
    };
    struct Step
    {
        const char *name;
        std::function<void()> step;
        bool asks;
    };
    const Step steps[] = {
        {"the client bound anew in another identity",
         [&] { client->SetSession(QString(), QStringLiteral("results"), QStringLiteral("R1"), QString()); }, true},
        {"another user's login", [&] { login("3201", "bob"); }, false},
        {"another organisation of the same user", [&] { login("3202", "alice"); }, false},
        {"a restart and the same user's login", [&] { login("3201", "alice"); }, true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        login("3201", "alice");
        // Lost again (said yes to where an earlier step left it in doubt).
        answer = true;
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(send());
        s.step();
        asked = 0;
        standIn.ClearRequests();
        answer = false;
        EXPECT_EQ(send(), !s.asks);
        EXPECT_EQ(asked, s.asks ? 1 : 0);
        EXPECT_EQ(standIn.RequestCount(), s.asks ? 0u : 1u);
    }

    // The record holds a digest of the write, never its data.
    const QString record = QString::fromUtf8(ReadFileBytes(settingsPath));
    EXPECT_FALSE(record.contains(QStringLiteral("320102201001011234"))) << record.toStdString();
    EXPECT_FALSE(record.contains(QStringLiteral("name"))) << record.toStdString();
    QSettings stored(settingsPath, QSettings::IniFormat);
    const QString owner = QStringLiteral("LostWrites/o") + QString::fromLatin1(QByteArray("3201").toHex()) +
                          QStringLiteral("_u") + QString::fromLatin1(QByteArray("alice").toHex());
    stored.beginGroup(owner);
    const QStringList digests = stored.childKeys();
    stored.endGroup();
    EXPECT_EQ(digests.size(), 1);
    EXPECT_EQ(digests.value(0).size(), 64);

    // Sent again on yes and answered: no longer in doubt, after the next restart either.
    asked = 0;
    answer = true;
    EXPECT_TRUE(send());
    EXPECT_EQ(asked, 1);
    login("3201", "alice");
    EXPECT_TRUE(send());
    EXPECT_EQ(asked, 1);
    stored.sync();
    stored.beginGroup(owner);
    EXPECT_TRUE(stored.childKeys().isEmpty());
    stored.endGroup();

    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
    LostWrites::SetSettings(nullptr);
}

// What a gateway in front of the service answers is told for what it is. A 504 or 502 after a
// write leaves it unknown, as a lost answer does: the same write asks before it goes again. For a
// read it is a failure with its status.
TEST_F(LostAnswerTest, AGatewaysAnswerIsToldForWhatItIs)
{
    standIn.On(WriteName, StandInReply::Code(0, QStringLiteral("已保存")));
    standIn.On(ReadName, StandInReply::Code(0));
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return false;
    });
    const Json body = MakeJson(R"({"row":"7"})");
    const auto call = [&](bool write) {
        return client->CallWithUser(0, host(), port(), write ? WriteName : ReadName, QString(), body, false) != nullptr;
    };
    struct Case
    {
        const char *name;
        NetFault fault;
        bool write;
        size_t received;
        bool unknown;
        QString words;
        int status;
    };
    const QString timeout504 = QStringLiteral("服务器网关超时（504）");
    const QString bad502 = QStringLiteral("服务器网关错误（502）");
    const Case cases[] = {
        {"504 after a write was done", NetFault::GatewayTimeout, true, 1, true, timeout504, 504},
        {"502 after a write was done", NetFault::BadGateway, true, 1, true, bad502, 502},
        {"502 of a dead port for a write", NetFault::GatewayDeadPort, true, 0, true, bad502, 502},
        {"504 for a read", NetFault::GatewayTimeout, false, 1, false, timeout504, 504},
        {"502 of a dead port for a read", NetFault::GatewayDeadPort, false, 0, false, bad502, 502},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceFunc::ForgetLostWrites();
        asked = 0;
        standIn.ClearRequests();
        standIn.FailAt(c.write ? WriteName : ReadName, 1, c.fault);
        const quint64 lostBefore = CallSeries::LostWrites();
        EXPECT_FALSE(call(c.write));
        EXPECT_EQ(standIn.RequestCount(), c.received);
        EXPECT_EQ(client->LastCode, -999);
        EXPECT_EQ(client->AnswerLost, c.unknown);
        EXPECT_EQ(CallSeries::LostWrites() - lostBefore, c.unknown ? 1u : 0u);
        if (c.unknown) {
            EXPECT_EQ(client->LastMessage, LostWriteMessage(AnswerByStatusText(c.status, false)));
        } else {
            EXPECT_EQ(client->LastMessage, c.words);
        }
        // The same call again: a write of unknown outcome asks first, and is not sent on no.
        EXPECT_EQ(call(c.write), !c.unknown);
        EXPECT_EQ(asked, c.unknown ? 1 : 0);
        EXPECT_EQ(standIn.RequestCount(), c.received + (c.unknown ? 0 : 1));
        if (c.unknown) {
            EXPECT_EQ(client->LastMessage, NotResentMessage());
        }
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// A 502, 503 or 504 is a gateway's, whatever its body: its own JSON with an "error" key, the bare
// error shape of the service's framework, even the service's envelope. After a write the outcome
// is unknown: remembered, asked about before the write goes again, and an earlier unknown of the
// same write stays. A read fails with the status in words. What the gateway wrote never reaches
// the user; nor does a 500's JSON that is not the service's envelope.
TEST_F(LostAnswerTest, AGatewayIsNeverTheServiceWhateverItsBody)
{
    int asked = 0;
    bool resend = false;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return resend;
    });
    const auto json = [](const char *body, int status) {
        return StandInReply::Raw(body, "application/json").WithStatus(status);
    };
    struct Case
    {
        const char *name;
        StandInReply reply;
        int status;
    };
    const Case cases[] = {
        {"504 with a gateway's JSON",
         json(R"({"timestamp":"2025-01-01T00:00:00Z","status":504,"error":"Gateway Timeout","path":"/datasnap"})", 504),
         504},
        {"502 with the framework's bare shape",
         json(R"({"error":"upstream connect error or disconnect/reset before headers"})", 502), 502},
        {"503 with the service's envelope", json(R"({"result":[{"Ret":"0","Msg":"已保存"}]})", 503), 503},
        {"504 with a bare error that says OK", json(R"({"error":"OK"})", 504), 504},
        {"500 with a gateway's JSON", json(R"({"status":500,"error":"Internal Server Error","path":"/x"})", 500), 500},
        {"500 with an error beside other keys", json(R"({"error":"upstream reset","code":1})", 500), 500},
    };
    const Json body = MakeJson(R"({"row":"9"})");
    const auto call = [&](const QString &name) {
        return client->CallWithUser(0, host(), port(), name, QString(), body, false) != nullptr;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString words = HttpStatusWords(c.status);

        // A read: its status in words, and nothing else.
        standIn.On(ReadName, c.reply);
        EXPECT_FALSE(call(ReadName));
        EXPECT_EQ(client->LastCode, -999);
        EXPECT_EQ(client->LastMessage, words);
        EXPECT_FALSE(client->AnswerLost);

        // A write: unknown, remembered, asked about before it goes again.
        TInterfaceFunc::ForgetLostWrites();
        standIn.On(WriteName, c.reply);
        standIn.ClearRequests();
        asked = 0;
        resend = false;
        EXPECT_FALSE(call(WriteName));
        EXPECT_EQ(standIn.RequestCount(), 1u);
        EXPECT_TRUE(client->AnswerLost);
        EXPECT_EQ(client->LastMessage, LostWriteMessage(AnswerByStatusText(c.status, false)));
        EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
        EXPECT_FALSE(call(WriteName));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(standIn.RequestCount(), 1u);

        // An earlier unknown of the same write stays when the resend meets the gateway again.
        TInterfaceFunc::ForgetLostWrites();
        standIn.On(WriteName, StandInReply::Code(0));
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(call(WriteName));
        standIn.On(WriteName, c.reply);
        resend = true;
        asked = 0;
        EXPECT_FALSE(call(WriteName));
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(client->AnswerLost);
        EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
        // Once the service itself answers it, it is no longer in doubt.
        standIn.On(WriteName, StandInReply::Code(0));
        EXPECT_TRUE(call(WriteName));
        EXPECT_EQ(asked, 2);
        EXPECT_FALSE(TInterfaceFunc::RemembersLostWrites());
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// A write's answer beyond the size limit is cut off unread: what the service said of it is not
// known. Unknown, remembered and asked about, as any write without the service's whole answer;
// compressed or not.
TEST_F(LostAnswerTest, AWritesAnswerBeyondTheLimitIsUnknown)
{
    auto &settings = AppSettings::Instance();
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("MaxReplyMB"), QStringLiteral("1"));
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return false;
    });
    const std::string head = R"({"result":[{"Ret":"0","Msg":"OK","Data":[{"a":")";
    const std::string tail = R"("}]}]})";
    standIn.On(WriteName, StandInReply::Raw(head + std::string((1 << 20) + 1, 'x') + tail, "application/json"));
    const Json body = MakeJson(R"({"row":"10"})");
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        standIn.SetCompression(compressed);
        TInterfaceFunc::ForgetLostWrites();
        standIn.ClearRequests();
        asked = 0;
        EXPECT_FALSE(client->CallWithUser(0, host(), port(), WriteName, QString(), body, false));
        EXPECT_EQ(standIn.RequestCount(), 1u);
        EXPECT_EQ(client->LastCode, -999);
        EXPECT_TRUE(client->AnswerLost);
        EXPECT_TRUE(client->LastCallWrote);
        EXPECT_EQ(client->LastMessage, LostWriteMessage(ReplyTooLargeMessage()));
        EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
        EXPECT_FALSE(client->CallWithUser(0, host(), port(), WriteName, QString(), body, false));
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(standIn.RequestCount(), 1u);
    }
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("MaxReplyMB"), QString());
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// Statuses that are no success, from a web server or from the service itself, said in words,
// never as bad data. After a write only the service's envelope with a 2xx or 4xx status is an
// outcome: anything else leaves the write unknown (remembered, named by its status).
TEST_F(LostAnswerTest, StatusesAreSaidInWords)
{
    const std::string page = "<html><body>error</body></html>";
    const auto pageWith = [&](int status) { return StandInReply::Raw(page, "text/html").WithStatus(status); };
    const auto unknownBy = [](int status, bool envelope) {
        return LostWriteMessage(AnswerByStatusText(status, envelope));
    };
    struct Case
    {
        const char *name;
        StandInReply reply;
        bool write;
        int code;
        QString message;
        bool unknown = false;
    };
    const Case cases[] = {
        {"413 page after a write", pageWith(413), true, -999, unknownBy(413, false), true},
        {"404 page", pageWith(404), false, -999, QStringLiteral("请求的接口不存在（404）")},
        {"500 with a bare error after a write",
         StandInReply::Raw(R"({"error":"数据库连接失败"})", "application/json").WithStatus(500), true, -999,
         unknownBy(500, false), true},
        {"500 with a bare error for a read",
         StandInReply::Raw(R"({"error":"数据库连接失败"})", "application/json").WithStatus(500), false, -999,
         QStringLiteral("服务器内部错误（500）")},
        {"500 with the service's envelope after a write",
         StandInReply::Code(-1, QStringLiteral("写入失败")).WithStatus(500), true, -999, unknownBy(500, true), true},
        {"500 with the service's envelope for a read",
         StandInReply::Code(-1, QStringLiteral("写入失败")).WithStatus(500), false, -999,
         QStringLiteral("服务器内部错误（500）：写入失败")},
        {"500 with an envelope that says OK", StandInReply::Code(0, QStringLiteral("OK")).WithStatus(500), false, -999,
         QStringLiteral("服务器内部错误（500）")},
        {"503 page after a write", pageWith(503), true, -999, unknownBy(503, false), true},
        {"another status", pageWith(418), false, -999, QStringLiteral("服务器返回错误（418）")},
        {"the service's envelope with 400", StandInReply::Code(-5, QStringLiteral("参数错误")).WithStatus(400), false,
         -5, QStringLiteral("参数错误")},
        {"200 without the service's data", pageWith(200), false, -998, QStringLiteral("无效的接口数据！")},
        {"200 without the service's data after a write", pageWith(200), true, -999, unknownBy(200, false), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceFunc::ForgetLostWrites();
        const QString &name = c.write ? WriteName : ReadName;
        standIn.On(name, c.reply);
        EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QString(), MakeJson(R"({"a":"1"})"), false));
        EXPECT_EQ(client->LastCode, c.code);
        EXPECT_EQ(client->LastMessage, c.message);
        EXPECT_EQ(client->AnswerLost, c.unknown);
        EXPECT_EQ(TInterfaceFunc::RemembersLostWrites(), c.unknown);
    }
    TInterfaceFunc::ForgetLostWrites();
    // Selector 1 says first that the exchange failed, as for any failure of it.
    standIn.On(ReadName, pageWith(502));
    EXPECT_FALSE(client->CallWithUser(1, host(), port(), ReadName, QString(), nullptr, false));
    EXPECT_EQ(client->LastMessage, QStringLiteral("服务器连接失败！\r 服务器网关错误（502）"));
    // But not of a write that may be in.
    standIn.On(WriteName, pageWith(502));
    EXPECT_FALSE(client->CallWithUser(1, host(), port(), WriteName, QString(), nullptr, false));
    EXPECT_EQ(client->LastMessage, LostWriteMessage(AnswerByStatusText(502, false)));
    TInterfaceFunc::ForgetLostWrites();
}

// After a write, only the service's envelope with a 2xx or 4xx status tells its outcome. A rate
// limiter's or a firewall's answer, a 5xx whatever its body, a redirect, a bare error object or any
// other body leave the write unknown: remembered, named by its status and never by what others
// wrote, asked about before it goes again. A read of the same answer fails, or is read, as it
// always was; the words of a bare error object are not the service's and are not shown either.
TEST_F(LostAnswerTest, AfterAWriteOnlyTheServicesEnvelopeTellsItsOutcome)
{
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return false;
    });
    const auto json = [](const char *body, int status) {
        return StandInReply::Raw(body, "application/json").WithStatus(status);
    };
    const auto html = [](const char *body, int status) {
        return StandInReply::Raw(body, "text/html").WithStatus(status);
    };
    struct Case
    {
        const char *name;
        StandInReply reply;
        int status;
        bool envelope; // the body is the service's envelope
        // The write: unknown, or told by the service with this code and message.
        bool unknown;
        int code;
        QString message;
        // The read of the same answer.
        int readCode;
        QString readMessage;
    };
    const QString refusedLogin = QStringLiteral("请先登录");
    const Case cases[] = {
        {"a rate limiter's 429 with a bare error", json(R"({"error":"rate limit exceeded, retry later"})", 429), 429,
         false, true, 0, QString(), -999, QStringLiteral("服务器返回错误（429）")},
        {"a firewall's 403 page", html("<html><body>Request blocked by the firewall</body></html>", 403), 403, false,
         true, 0, QString(), -999, QStringLiteral("服务器返回错误（403）")},
        {"a 400 with a bare error", json(R"({"error":"bad request"})", 400), 400, false, true, 0, QString(), -999,
         QStringLiteral("服务器返回错误（400）")},
        {"a 500 with a bare error", json(R"({"error":"upstream said: database is down"})", 500), 500, false, true, 0,
         QString(), -999, QStringLiteral("服务器内部错误（500）")},
        {"a 500 with the service's refusal", StandInReply::Code(-1, QStringLiteral("写入中断")).WithStatus(500), 500,
         true, true, 0, QString(), -999, QStringLiteral("服务器内部错误（500）：写入中断")},
        {"a 500 with the service's success", StandInReply::Code(0, QStringLiteral("已保存")).WithStatus(500), 500, true,
         true, 0, QString(), -999, QStringLiteral("服务器内部错误（500）：已保存")},
        {"a 302 without a body", html("", 302), 302, false, true, 0, QString(), -999,
         QStringLiteral("服务器返回错误（302）")},
        {"a 302 with the service's envelope", StandInReply::Code(0).WithStatus(302), 302, true, true, 0, QString(), 0,
         QString()},
        {"a 200 page", html("<html><body>welcome</body></html>", 200), 200, false, true, 0, QString(), -998,
         QStringLiteral("无效的接口数据！")},
        {"a 200 with a bare error", json(R"({"error":"denied"})", 200), 200, false, true, 0, QString(), -998,
         QStringLiteral("无效的接口返回值！")},
        {"a 401 with the service's refusal", StandInReply::Code(-1, refusedLogin).WithStatus(401), 401, true, false, -1,
         refusedLogin, -1, refusedLogin},
        {"a 404 with the service's refusal", StandInReply::Code(-4, QStringLiteral("无此接口")).WithStatus(404), 404,
         true, false, -4, QStringLiteral("无此接口"), -4, QStringLiteral("无此接口")},
        {"a 200 with the service's refusal", StandInReply::Code(-5, QStringLiteral("资料不全")), 200, true, false, -5,
         QStringLiteral("资料不全"), -5, QStringLiteral("资料不全")},
        {"a 200 with the service's success", StandInReply::Code(0), 200, true, false, 0, QString(), 0, QString()},
    };
    const Json body = MakeJson(R"({"row":"12"})");
    const auto call = [&](const QString &name) {
        return client->CallWithUser(0, host(), port(), name, QString(), body, false) != nullptr;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceFunc::ForgetLostWrites();
        standIn.On(WriteName, c.reply);
        standIn.ClearRequests();
        asked = 0;
        EXPECT_EQ(call(WriteName), !c.unknown && c.code == 0);
        EXPECT_EQ(client->AnswerLost, c.unknown);
        EXPECT_EQ(TInterfaceFunc::RemembersLostWrites(), c.unknown);
        if (c.unknown) {
            EXPECT_EQ(client->LastCode, -999);
            EXPECT_EQ(client->LastMessage, LostWriteMessage(AnswerByStatusText(c.status, c.envelope)));
        } else {
            EXPECT_EQ(client->LastCode, c.code);
            EXPECT_EQ(client->LastMessage, c.message);
        }
        // The same write again: asked about first when unknown, and on no not sent.
        call(WriteName);
        EXPECT_EQ(asked, c.unknown ? 1 : 0);
        EXPECT_EQ(standIn.RequestCount(), c.unknown ? 1u : 2u);

        standIn.On(ReadName, c.reply);
        EXPECT_EQ(call(ReadName), c.readCode == 0);
        EXPECT_EQ(client->LastCode, c.readCode);
        EXPECT_EQ(client->LastMessage, c.readMessage);
        EXPECT_FALSE(client->AnswerLost);
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// A write of unknown outcome sent again on yes stays unknown until the service answers it with
// success: a resend met by a rate limiter, a 500, a lost answer or the service's own refusal keeps
// its record, and the next try asks again; only the service's success ends it.
TEST_F(LostAnswerTest, OnlyTheServicesSuccessEndsAnUnknownWrite)
{
    int asked = 0;
    bool resend = true;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return resend;
    });
    const Json body = MakeJson(R"({"row":"13"})");
    const auto send = [&] {
        return client->CallWithUser(0, host(), port(), WriteName, QString(), body, false) != nullptr;
    };
    struct Case
    {
        const char *name;
        std::function<void()> resendMeets;
    };
    const auto answer = [&](StandInReply reply) { return [&, reply] { standIn.On(WriteName, reply); }; };
    const Case cases[] = {
        {"a rate limiter's 429",
         answer(
             StandInReply::Raw(R"({"error":"rate limit exceeded, retry later"})", "application/json").WithStatus(429))},
        {"a 500", answer(StandInReply::Raw(R"({"error":"internal"})", "application/json").WithStatus(500))},
        {"the service's 500", answer(StandInReply::Code(0, QStringLiteral("已保存")).WithStatus(500))},
        {"the answer lost again", [&] { standIn.FailAt(WriteName, 1, NetFault::LoseAnswer); }},
        {"the service's refusal: not logged in",
         answer(StandInReply::Code(-1, QStringLiteral("请先登录")).WithStatus(401))},
        {"the service's refusal with 200", answer(StandInReply::Code(-5, QStringLiteral("资料不全")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TInterfaceFunc::ForgetLostWrites();
        standIn.On(WriteName, StandInReply::Code(0));
        standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
        EXPECT_FALSE(send());
        ASSERT_TRUE(TInterfaceFunc::RemembersLostWrites());

        c.resendMeets();
        standIn.ClearRequests();
        asked = 0;
        resend = true;
        EXPECT_FALSE(send());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(standIn.RequestCount(), 1u);
        EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());

        // The next try asks again; on no nothing goes.
        resend = false;
        EXPECT_FALSE(send());
        EXPECT_EQ(asked, 2);
        EXPECT_EQ(standIn.RequestCount(), 1u);
        EXPECT_EQ(client->LastMessage, NotResentMessage());

        // The service's success ends it: the write after is not asked about.
        standIn.On(WriteName, StandInReply::Code(0));
        resend = true;
        EXPECT_TRUE(send());
        EXPECT_EQ(asked, 3);
        EXPECT_FALSE(TInterfaceFunc::RemembersLostWrites());
        EXPECT_TRUE(send());
        EXPECT_EQ(asked, 3);
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}
