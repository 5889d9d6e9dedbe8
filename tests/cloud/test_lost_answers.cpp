// A call goes out once, whatever the connection does, and says what is known of its outcome.
#include "CallSeries.h"
#include "CloudFixture.h"
#include "HttpOnce.h"
#include "LostWrites.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString WriteName = QStringLiteral("APP_Save_Thing");

QByteArray ReadFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

using LostAnswerTest = CloudTest;

// Each way the network fails one call, for a write and a read, sent with a body and without.
TEST_F(LostAnswerTest, EachCallGoesOutOnceAndSaysWhatIsKnown)
{
    standIn.On(WriteName, StandInReply::Code(0, QStringLiteral("已保存")));
    struct Case
    {
        const char *name;
        std::function<void()> fail;
        size_t received;   // what the service did
        bool lost;         // the request went out, no answer came
        QString writeLead; // how the message of a write begins
        QString readLead;
    };
    const QString lostLead = QStringLiteral("服务器没有应答（");
    const Case cases[] = {
        {"answer lost after the work", [&] { standIn.FailAt(WriteName, 1, NetFault::LoseAnswer); }, 1, true, lostLead,
         QStringLiteral("服务器没有应答：")},
        {"dropped before the work", [&] { standIn.FailAt(WriteName, 1, NetFault::DropUnread); }, 0, true, lostLead,
         QStringLiteral("服务器没有应答：")},
        {"held past the time-out", [&] { standIn.FailAt(WriteName, 1, NetFault::Hold, 1500); }, 1, true,
         QStringLiteral("服务器没有应答（服务器响应超时）"), QStringLiteral("服务器响应超时！")},
        {"connection refused", [&] { standIn.RefuseNow(); }, 0, false, QStringLiteral("无法连接服务器："),
         QStringLiteral("无法连接服务器：")},
    };
    client->TimeoutMs = 500;
    for (const Case &c : cases) {
        for (bool write : {true, false}) {
            for (bool withBody : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (write ? " write" : " read") << (withBody ? " POST" : " GET"));
                TInterfaceFunc::ForgetLostWrites();
                standIn.ClearRequests();
                c.fail();
                const quint64 lostBefore = CallSeries::LostWrites();
                const Json body = MakeJson(R"({"name":"张三"})");
                if (write)
                    client->Writing();
                EXPECT_FALSE(client->CallWithUser(0, host(), port(), WriteName, QStringLiteral("1"),
                                                  withBody ? JsonRef(body) : JsonRef(), false));
                EXPECT_EQ(client->LastCode, -999);
                EXPECT_EQ(client->AnswerLost, c.lost);
                EXPECT_EQ(client->LastCallWrote, write);
                const QString &lead = write ? c.writeLead : c.readLead;
                EXPECT_TRUE(client->LastMessage.startsWith(lead)) << client->LastMessage.toStdString();
                EXPECT_EQ(client->LastMessage.contains(QStringLiteral("可能已经完成")), write && c.lost)
                    << client->LastMessage.toStdString();
                EXPECT_EQ(CallSeries::LostWrites() - lostBefore, write && c.lost ? 1u : 0u);
                // Nothing below the client sent it again.
                QTest::qWait(100);
                EXPECT_EQ(standIn.RequestCount(), c.received);
                standIn.AcceptAgain();
                standIn.ClearRequests();
                // The next call goes out on a connection of its own and is answered.
                EXPECT_TRUE(client->CallWithUser(0, host(), port(), WriteName, QStringLiteral("2"), nullptr, false))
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
        return client->Writing().CallWithUser(0, host(), port(), WriteName, QString(), b, false) != nullptr;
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

    // Another write, and a read of the same, are not asked about.
    EXPECT_TRUE(send(other));
    EXPECT_TRUE(client->CallWithUser(0, host(), port(), WriteName, QString(), body, false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(standIn.RequestCount(), 3u);

    // Said yes: it goes, and once answered it is no longer in doubt.
    answer = true;
    EXPECT_TRUE(send(body));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(send(body));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(standIn.RequestCount(), 5u);

    // The end of the login lets it go.
    standIn.FailAt(WriteName, 1, NetFault::LoseAnswer);
    EXPECT_FALSE(send(body));
    TInterfaceFunc::ForgetLostWrites();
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
    LostWrites::SetSettings([&] { return std::make_unique<QSettings>(settingsPath, QSettings::IniFormat); });
    standIn.On(WriteName, StandInReply::Code(0));
    int asked = 0;
    bool answer = false;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return answer;
    });
    const Json body = MakeJson(R"({"name":"张三","idcard":"320102201001011234"})");
    const auto send = [&] {
        return client->Writing().CallAnon(0, host(), port(), WriteName, QStringLiteral("3201"), body, false) != nullptr;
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
    const QStringList digests = stored.value(QStringLiteral("LostWrites/3201_alice")).toStringList();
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
    EXPECT_FALSE(stored.contains(QStringLiteral("LostWrites/3201_alice")));

    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
    LostWrites::SetSettings(nullptr);
}

// The answers of services that do not frame them as the stand-in does: chunks, an interim answer,
// a body that runs to the connection's end, and a connection that ends half-way through the body.
TEST_F(LostAnswerTest, AnswersAreReadWholeOrNotAtAll)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        bool closeAfter;
        HttpOnceAnswer::Outcome outcome;
        QByteArray body;
    };
    const QByteArray json = R"({"result":[{"Ret":"0"}]})";
    const QByteArray length = "Content-Length: " + QByteArray::number(json.size()) + "\r\n";
    const QByteArray chunked = "5\r\n" + json.left(5) + "\r\n" + QByteArray::number(json.size() - 5, 16) + ";x=1\r\n" +
                               json.mid(5) + "\r\n0\r\n\r\n";
    const Case cases[] = {
        {"length", "HTTP/1.1 200 OK\r\n" + length + "\r\n" + json, false, HttpOnceAnswer::Outcome::Answered, json},
        {"chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked, false,
         HttpOnceAnswer::Outcome::Answered, json},
        {"interim first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n" + length + "\r\n" + json, false,
         HttpOnceAnswer::Outcome::Answered, json},
        {"to the end", "HTTP/1.0 200 OK\r\n\r\n" + json, true, HttpOnceAnswer::Outcome::Answered, json},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n" + json, true, HttpOnceAnswer::Outcome::NoAnswer,
         QByteArray()},
        {"nothing", QByteArray(), true, HttpOnceAnswer::Outcome::NoAnswer, QByteArray()},
        {"too large", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n", false, HttpOnceAnswer::Outcome::TooLarge,
         QByteArray()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        QByteArray received;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            QTcpSocket *socket = server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&, socket] {
                received += socket->readAll();
                if (!received.contains("\r\n\r\n"))
                    return;
                socket->write(c.answer);
                if (c.closeAfter)
                    socket->disconnectFromHost();
            });
        });
        HttpOnceRequest request;
        request.url = QUrl(QStringLiteral("http://127.0.0.1:%1/a/b%7Cc?x=1").arg(server.serverPort()));
        request.timeoutMs = 2000;
        request.maxBytes = 1000;
        const HttpOnceAnswer answer = ExchangeOnce(request);
        EXPECT_EQ(int(answer.outcome), int(c.outcome)) << answer.errorText.toStdString();
        EXPECT_EQ(answer.body, c.body);
        EXPECT_TRUE(received.startsWith("GET /a/b%7Cc?x=1 HTTP/1.1\r\n")) << received.toStdString();
        EXPECT_TRUE(received.contains("\r\nConnection: close\r\n"));
    }
}
