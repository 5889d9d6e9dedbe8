// A call goes out once, whatever the connection does, and says what is known of its outcome.
#include "CallSeries.h"
#include "CloudFixture.h"
#include "HttpOnce.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Not in the program's table of interfaces: taken as a write.
const QString WriteName = QStringLiteral("APP_Save_Thing");
const QString ReadName = QStringLiteral("APP_Get_GameList");

} // namespace

using LostAnswerTest = CloudTest;

// Each way the network fails one call, for a write and a read, sent with a body and without.
TEST_F(LostAnswerTest, EachCallGoesOutOnceAndSaysWhatIsKnown)
{
    standIn.On(WriteName, StandInReply::Code(0, QStringLiteral("已保存")));
    standIn.On(ReadName, StandInReply::Code(0));
    struct Case
    {
        const char *name;
        std::function<void(const QString &interfaceName)> fail;
        size_t received;   // what the service did
        bool lost;         // the request went out, no answer came
        QString writeLead; // how the message of a write begins
        QString readLead;
    };
    const QString lostLead = QStringLiteral("服务器没有应答（");
    const Case cases[] = {
        {"answer lost after the work", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::LoseAnswer); }, 1, true,
         lostLead, QStringLiteral("服务器没有应答：")},
        {"dropped before the work", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::DropUnread); }, 0, true,
         lostLead, QStringLiteral("服务器没有应答：")},
        {"held past the time-out", [&](const QString &n) { standIn.FailAt(n, 1, NetFault::Hold, 1500); }, 1, true,
         QStringLiteral("服务器没有应答（服务器响应超时）"), QStringLiteral("服务器响应超时！")},
        {"connection refused", [&](const QString &) { standIn.RefuseNow(); }, 0, false,
         QStringLiteral("无法连接服务器："), QStringLiteral("无法连接服务器：")},
    };
    client->TimeoutMs = 500;
    for (const Case &c : cases) {
        for (bool write : {true, false}) {
            for (bool withBody : {true, false}) {
                SCOPED_TRACE(testing::Message()
                             << c.name << (write ? " write" : " read") << (withBody ? " POST" : " GET"));
                TInterfaceFunc::ForgetLostWrites();
                standIn.ClearRequests();
                const QString &name = write ? WriteName : ReadName;
                c.fail(name);
                const quint64 lostBefore = CallSeries::LostWrites();
                const Json body = MakeJson(R"({"name":"张三"})");
                EXPECT_FALSE(client->CallWithUser(0, host(), port(), name, QStringLiteral("1"),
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
