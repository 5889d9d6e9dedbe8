// Answers read as a sound HTTP client reads them: whole, cut, broken or hostile bytes from a raw
// socket each come out as what they are; reads keep their connection, writes never reuse one.
#include "CloudFixture.h"
#include "HttpOnce.h"
#include "ProgramEvents.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

// A loopback server that answers every request it reads with the same bytes, as a broken or
// hostile service sends them, and then keeps the connection, closes it or resets it.
class RawServer
{
public:
    enum class End { Keep, Close, Reset };

    RawServer(QByteArray answer, End end, int dripMs = 0)
        : answer(std::move(answer))
        , end(end)
        , dripMs(dripMs)
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0)
            return;
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
        acceptor = std::thread([this] {
            for (;;) {
                const int client = ::accept(listener, nullptr, nullptr);
                if (client < 0)
                    return;
                std::lock_guard lock(mutex);
                const bool first = ++connections == 1;
                clients.push_back(client);
                workers.emplace_back([this, client, first] { serve(client, first); });
            }
        });
    }

    ~RawServer()
    {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        if (acceptor.joinable())
            acceptor.join();
        std::vector<std::thread> running;
        {
            std::lock_guard lock(mutex);
            for (int client : clients)
                ::shutdown(client, SHUT_RDWR);
            running.swap(workers);
        }
        for (std::thread &worker : running)
            worker.join();
        for (int client : clients)
            ::close(client);
    }

    // The first connection sends these bytes a moment after its first answer, while the client
    // keeps it idle, and then closes or stays; every later connection answers with laterAnswer.
    // Set before the first request.
    void SendWhenIdle(QByteArray bytes, bool thenClose, QByteArray laterAnswer)
    {
        idleBytes = std::move(bytes);
        closeWhenIdle = thenClose;
        later = std::move(laterAnswer);
    }

    int Port() const { return port; }
    int Connections()
    {
        std::lock_guard lock(mutex);
        return connections;
    }
    // Connections the client closed (or reset) between requests.
    int ClosedByClient() const { return closedByClient; }
    QByteArray FirstRequest()
    {
        std::lock_guard lock(mutex);
        return firstRequest;
    }

private:
    void serve(int client, bool first)
    {
        const QByteArray &reply = first || later.isEmpty() ? answer : later;
        bool idleSent = !first || idleBytes.isEmpty();
        QByteArray pending;
        char buffer[8192];
        for (;;) {
            qsizetype headEnd;
            while ((headEnd = pending.indexOf("\r\n\r\n")) < 0) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0 && pending.isEmpty())
                    ++closedByClient;
                if (got <= 0)
                    return;
                pending.append(buffer, got);
            }
            qsizetype length = 0;
            for (const QByteArray &line : pending.left(headEnd).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            while (pending.size() < headEnd + 4 + length) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    return;
                pending.append(buffer, got);
            }
            {
                std::lock_guard lock(mutex);
                if (firstRequest.isEmpty())
                    firstRequest = pending.left(headEnd + 4 + length);
            }
            pending.remove(0, headEnd + 4 + length);
            if (dripMs > 0) {
                for (char byte : reply) {
                    if (stopping || ::send(client, &byte, 1, MSG_NOSIGNAL) != 1)
                        return;
                    std::this_thread::sleep_for(std::chrono::milliseconds(dripMs));
                }
            } else if (!reply.isEmpty()) {
                ::send(client, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
            }
            if (!std::exchange(idleSent, true)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the client has its answer
                ::send(client, idleBytes.constData(), size_t(idleBytes.size()), MSG_NOSIGNAL);
                if (closeWhenIdle) {
                    ::shutdown(client, SHUT_WR);
                    continue; // the client's close ends it
                }
            }
            if (end == End::Reset) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the body's first part is on its way
                const linger abort{1, 0};
                ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            }
            if (end != End::Keep) {
                if (end == End::Close)
                    ::shutdown(client, SHUT_WR);
                else
                    ::shutdown(client, SHUT_RD);
                std::lock_guard lock(mutex);
                std::erase(clients, client);
                ::close(client);
                return;
            }
        }
    }

    const QByteArray answer;
    QByteArray idleBytes;
    bool closeWhenIdle = false;
    QByteArray later;
    const End end;
    const int dripMs;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex mutex;
    std::vector<std::thread> workers;
    std::vector<int> clients;
    int connections = 0;
    std::atomic<int> closedByClient{0};
    QByteArray firstRequest;
};

QByteArray gzip(const QByteArray &plain)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&stream, uLong(plain.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

HttpOnceAnswer exchange(int port, bool write = false, int timeoutMs = 3000, const QString &path = QStringLiteral("/a"))
{
    HttpOnceRequest request;
    request.url = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port) + path);
    request.write = write;
    request.timeoutMs = timeoutMs;
    request.maxBytes = 1000;
    return ExchangeOnce(request);
}

} // namespace

using Outcome = HttpOnceAnswer::Outcome;

// Each answer's bytes with the one sound reading of them: a whole answer, no answer (the request
// went out and may have been done), or one beyond the limit of 1000 bytes.
TEST(AnswerBytesTest, EachAnswerIsReadAsASoundClientReadsIt)
{
    struct Case
    {
        const char *name;
        QByteArray answer;
        RawServer::End end;
        Outcome outcome;
        QByteArray body;
        int dripMs = 0;
    };
    using End = RawServer::End;
    const QByteArray json = R"({"result":[{"Ret":"0"}]})";
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray length = "Content-Length: " + QByteArray::number(json.size()) + "\r\n";
    const QByteArray chunkedHead = ok + "Transfer-Encoding: chunked\r\n";
    const QByteArray chunks = "5\r\n" + json.left(5) + "\r\n" + QByteArray::number(json.size() - 5, 16) + ";x=1\r\n" +
                              json.mid(5) + "\r\n0\r\n\r\n";
    const QByteArray packed = gzip(json);
    QByteArray trailers;
    for (int i = 0; i < 100; ++i)
        trailers += "X-Pad-" + QByteArray::number(i) + ": " + QByteArray(40, 'p') + "\r\n";
    const QByteArray large(800, 'x');
    const Case cases[] = {
        // Whole answers, however they are framed.
        {"length", ok + length + "\r\n" + json, End::Keep, Outcome::Answered, json},
        {"chunks", chunkedHead + "\r\n" + chunks, End::Keep, Outcome::Answered, json},
        {"interim first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + length + "\r\n" + json, End::Keep, Outcome::Answered,
         json},
        {"a length in the interim head",
         "HTTP/1.1 100 Continue\r\nContent-Length: 99999999\r\n\r\n" + ok + length + "\r\n" + json, End::Keep,
         Outcome::Answered, json},
        {"a length beside chunks", ok + "Content-Length: 99999999\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks,
         End::Keep, Outcome::Answered, json},
        {"to the end", "HTTP/1.0 200 OK\r\n\r\n" + json, End::Close, Outcome::Answered, json},
        {"the same length twice", ok + length + length + "\r\n" + json, End::Keep, Outcome::Answered, json},
        {"gzip",
         ok + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size()) + "\r\n\r\n" + packed,
         End::Keep, Outcome::Answered, json},
        // Cut or reset: the request went out and no whole answer came.
        {"cut short", ok + "Content-Length: 99\r\n\r\n" + json, End::Close, Outcome::NoAnswer, {}},
        {"nothing", {}, End::Close, Outcome::NoAnswer, {}},
        {"reset in a body of known length",
         ok + "Content-Length: 800\r\n\r\n" + large.left(400),
         End::Reset,
         Outcome::NoAnswer,
         {}},
        {"reset in a body read to the end",
         "HTTP/1.0 200 OK\r\n\r\n" + large.left(400),
         End::Reset,
         Outcome::NoAnswer,
         {}},
        // Beyond the limit: announced, grown, or in the trailer.
        {"a length over the limit, head only", ok + "Content-Length: 5000\r\n\r\n", End::Keep, Outcome::TooLarge, {}},
        {"a length over the limit in one read",
         ok + "Content-Length: 5000\r\n\r\n" + QByteArray(5000, 'x'),
         End::Keep,
         Outcome::TooLarge,
         {}},
        {"chunks growing over the limit",
         chunkedHead + "\r\n7d0\r\n" + QByteArray(2000, 'x') + "\r\n0\r\n\r\n",
         End::Keep,
         Outcome::TooLarge,
         {}},
        {"a trailer over the limit",
         chunkedHead + "\r\n" + QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n0\r\n" + trailers + "\r\n",
         End::Keep,
         Outcome::TooLarge,
         {}},
        // Broken framing is no answer, never a corrupted body taken whole.
        {"a chunk size near 2^63",
         chunkedHead + "\r\n1\r\na\r\n7fffffffffffffff\r\n0\r\n\r\n",
         End::Close,
         Outcome::NoAnswer,
         {}},
        {"a chunk size beyond 64 bits",
         chunkedHead + "\r\n1\r\na\r\n10000000000000001\r\n0\r\n\r\n",
         End::Close,
         Outcome::NoAnswer,
         {}},
        {"no line end after chunk data",
         chunkedHead + "\r\n9\r\n{\"Ret\":\"0\"}0\r\n\r\n",
         End::Close,
         Outcome::NoAnswer,
         {}},
        {"a 0x chunk size",
         chunkedHead + "\r\n0x" + QByteArray::number(json.size(), 16) + "\r\n" + json + "\r\n0\r\n\r\n",
         End::Keep,
         Outcome::NoAnswer,
         {}},
        {"two different lengths",
         ok + length + "Content-Length: 30\r\n\r\n" + json + "xxxxxx",
         End::Keep,
         Outcome::NoAnswer,
         {}},
        {"a 0x length", ok + "Content-Length: 0x18\r\n\r\n" + json, End::Keep, Outcome::NoAnswer, {}},
        // One byte every 50 ms: the whole call still ends at its limit.
        {"dripping past the limit", ok + length + "\r\n" + json, End::Keep, Outcome::NoAnswer, {}, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawServer server(c.answer, c.end, c.dripMs);
        ASSERT_GT(server.Port(), 0);
        QElapsedTimer clock;
        clock.start();
        const int limitMs = c.dripMs > 0 ? 600 : 3000;
        const HttpOnceAnswer answer = exchange(server.Port(), false, limitMs, QStringLiteral("/a/b%7Cc?x=1"));
        const qint64 tookMs = clock.elapsed();
        EXPECT_EQ(int(answer.outcome), int(c.outcome)) << answer.errorText.toStdString();
        EXPECT_EQ(answer.body, c.body);
        if (c.outcome == Outcome::Answered) {
            EXPECT_EQ(answer.status, 200);
        }
        // Nothing hangs on for the rest of the limit unless the answer is still coming.
        EXPECT_EQ(answer.timedOut, c.dripMs > 0) << tookMs;
        EXPECT_LT(tookMs, c.dripMs > 0 ? 1500 : 2500);
        const QByteArray request = server.FirstRequest();
        EXPECT_TRUE(request.startsWith("GET /a/b%7Cc?x=1 HTTP/1.1\r\n")) << request.toStdString();
        EXPECT_TRUE(request.contains("\r\nAccept-Encoding: ")) << request.toStdString();
    }
}

// A read takes the connection a read before kept alive; a write goes on one of its own, which
// closes after the answer, so nothing below the caller ever repeats it.
TEST(AnswerBytesTest, ReadsKeepTheirConnectionWritesNeverReuseOne)
{
    const QByteArray json = R"({"result":[{"Ret":"0"}]})";
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json,
                     RawServer::End::Keep);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int(exchange(server.Port()).outcome), int(Outcome::Answered));
    EXPECT_EQ(server.Connections(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(int(exchange(server.Port(), true).outcome), int(Outcome::Answered));
    EXPECT_EQ(server.Connections(), 4);
    EXPECT_TRUE(exchange(server.Port()).outcome == Outcome::Answered);
    EXPECT_EQ(server.Connections(), 4);
}

// Bytes that come on a kept connection while no call uses it belong to no call: a stale whole
// answer, junk, a server's 408 before it closes an idle connection. The connection is closed and
// the next read goes on a fresh one and gets the service's fresh answer, whether the event loop
// ran meanwhile or the read comes right after the one before, without a turn of the loop.
TEST(AnswerBytesTest, AKeptConnectionBringsOnlyItsOwnAnswer)
{
    const auto answerOf = [](const char *msg) {
        const QByteArray json = R"({"result":[{"Ret":"0","Msg":")" + QByteArray(msg) + R"("}]})";
        return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json;
    };
    const auto bodyOf = [](const QByteArray &answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); };
    struct Case
    {
        const char *name;
        QByteArray idleBytes;
        bool thenClose;
    };
    const Case cases[] = {
        {"a stale whole answer", answerOf("stale"), false},
        {"junk", "\x16\x03\x01junk\r\n\r\n", false},
        {"a 408 before the close", "HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n",
         true},
    };
    for (const Case &c : cases) {
        for (const bool loopRuns : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (loopRuns ? ", the loop ran" : ", right after"));
            RawServer server(answerOf("first"), RawServer::End::Keep);
            server.SendWhenIdle(c.idleBytes, c.thenClose, answerOf("fresh"));
            const HttpOnceAnswer first = exchange(server.Port());
            ASSERT_EQ(int(first.outcome), int(Outcome::Answered));
            EXPECT_EQ(first.body, bodyOf(answerOf("first")));
            if (loopRuns) {
                // Closed while idle, before any call looks for a connection.
                if (!c.thenClose) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClosedByClient() == 1; }, 2000));
                }
                QTest::qWait(200);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
            }
            const HttpOnceAnswer next = exchange(server.Port());
            EXPECT_EQ(int(next.outcome), int(Outcome::Answered)) << next.errorText.toStdString();
            EXPECT_EQ(next.status, 200);
            EXPECT_EQ(next.body, bodyOf(answerOf("fresh")));
            EXPECT_EQ(server.Connections(), 2);
        }
    }
}

using ConnectionTest = CloudTest;

// The same through the client against the stand-in, with a timer's read made while another waits:
// the two calls never share a transfer, and each ends with its own answer.
TEST_F(ConnectionTest, CallsReuseConnectionsOnlyForReads)
{
    standIn.On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0, QStringLiteral("读")));
    standIn.On(QStringLiteral("APP_Save"), StandInReply::Code(0, QStringLiteral("存")));
    const Json body = MakeJson(R"({"row":"1"})");
    const auto read = [&](const JsonRef &b) {
        return client->CallWithUser(0, host(), port(), QStringLiteral("APP_Get_GameList"), QString(), b, false) !=
               nullptr;
    };
    const auto save = [&] {
        return client->CallWithUser(0, host(), port(), QStringLiteral("APP_Save"), QString(), body, false) != nullptr;
    };
    EXPECT_TRUE(read(nullptr));
    EXPECT_TRUE(read(JsonRef(body)));
    EXPECT_TRUE(read(nullptr));
    EXPECT_EQ(standIn.ConnectionCount(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(save()) << client->LastMessage.toStdString();
    EXPECT_EQ(standIn.ConnectionCount(), 4u);
    EXPECT_TRUE(read(nullptr));
    EXPECT_EQ(standIn.ConnectionCount(), 4u);

    // Held for 400 ms; meanwhile a timer's read goes on a connection of its own.
    standIn.FailAt(QStringLiteral("APP_Get_GameList"), 1, NetFault::Hold, 400);
    standIn.On(QStringLiteral("APP_Other"), StandInReply::Code(0, QStringLiteral("另")));
    bool nestedAnswered = false;
    QObject tickOwner;
    ProgramTimer::SingleShot(100, &tickOwner, [&] {
        nestedAnswered =
            client->CallWithUser(0, host(), port(), QStringLiteral("APP_Other"), QString(), nullptr, false) &&
            client->InfoMessage == QStringLiteral("另");
    });
    EXPECT_TRUE(read(nullptr));
    EXPECT_EQ(client->InfoMessage, QStringLiteral("读"));
    EXPECT_TRUE(nestedAnswered);
    EXPECT_EQ(standIn.ConnectionCount(), 5u);
}

using AnswerShapeTest = CloudTest;

// Once a write has left, only the service's own whole answer tells its outcome: every other shape
// of bytes leaves it unknown (remembered, said so, asked about before it goes again). A read says
// the same shapes as failures with their cause.
TEST_F(AnswerShapeTest, OnlyTheServicesOwnWholeAnswerTellsAWritesOutcome)
{
    const QByteArray json = R"({"result":[{"Ret":"0","Msg":""}]})";
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray length = "Content-Length: " + QByteArray::number(json.size()) + "\r\n";
    const QByteArray packed = gzip(json + QByteArray(4000, ' '));
    const QByteArray html = "<html>bad gateway</html>";
    const QString unreadable = QStringLiteral("服务器的应答无法识别");
    const QString incomplete = QStringLiteral("服务器的应答不完整");
    using End = RawServer::End;
    struct Case
    {
        const char *name;
        QByteArray answer;
        End end;
        QString words;          // what came back; empty: the service's own answer
        QString readWords = {}; // what a read says, when not the same
    };
    const Case cases[] = {
        {"the service's answer", ok + length + "\r\n" + json, End::Keep, {}},
        {"the service's answer compressed",
         ok + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size()) + "\r\n\r\n" + packed,
         End::Keep,
         {}},
        {"no status line", "hello world\r\n", End::Close, unreadable},
        {"letters for the status", "HTTP/1.1 2OO OK\r\n" + length + "\r\n" + json, End::Close, unreadable},
        {"a status below 100", "HTTP/1.1 099\r\n" + length + "\r\n" + json, End::Close, unreadable},
        {"a space before the status line", " HTTP/1.1 200 OK\r\n" + length + "\r\n" + json, End::Close, unreadable},
        {"closed inside the head", ok + "Content-Type: application/json\r\n", End::Close, incomplete},
        {"a compressed stream cut short",
         ok + "Content-Encoding: gzip\r\nContent-Length: " + QByteArray::number(packed.size() / 2) + "\r\n\r\n" +
             packed.left(packed.size() / 2),
         End::Keep, incomplete},
        {"an unasked switch of protocols", "HTTP/1.1 101 Switching Protocols\r\n\r\n" + ok + length + "\r\n" + json,
         End::Close, unreadable},
        {"a head line that begins with a bare CR", ok + "\rX-A: 1\r\n" + length + "\r\n" + json, End::Close,
         unreadable},
        {"a coding never offered", ok + "Content-Encoding: br\r\n" + length + "\r\n" + json, End::Keep, unreadable},
        {"a gateway's 504 page",
         "HTTP/1.1 504 Gateway Time-out\r\nContent-Length: " + QByteArray::number(html.size()) + "\r\n\r\n" + html,
         End::Keep, AnswerByStatusText(504, false), QStringLiteral("服务器网关超时（504）")},
        {"a 200 without the service's JSON",
         ok + "Content-Length: " + QByteArray::number(html.size()) + "\r\n\r\n" + html, End::Keep,
         AnswerByStatusText(200, false), QStringLiteral("无效的接口数据！")},
        {"an empty envelope", ok + "Content-Length: 13\r\n\r\n{\"result\":[]}", End::Keep,
         AnswerByStatusText(200, false), QStringLiteral("无效的接口返回值！")},
    };
    const QString writeName = QStringLiteral("APP_Save_Thing");
    const QString readName = QStringLiteral("APP_Get_GameList");
    int asked = 0;
    TInterfaceFunc::SetResendQuestion([&] {
        ++asked;
        return false;
    });
    client->TimeoutMs = 2000;
    for (const Case &c : cases) {
        for (bool write : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (write ? " write" : " read"));
            TInterfaceFunc::ForgetLostWrites();
            RawServer server(c.answer, c.end);
            const QString serverPort = QString::number(server.Port());
            const Json body = MakeJson(R"({"row":"5"})");
            const auto call = [&] {
                return client->CallWithUser(0, QStringLiteral("127.0.0.1"), serverPort, write ? writeName : readName,
                                            QString(), body, false) != nullptr;
            };
            const bool answered = call();
            EXPECT_EQ(answered, c.words.isEmpty()) << client->LastMessage.toStdString();
            const bool unknown = write && !c.words.isEmpty();
            if (write) {
                EXPECT_EQ(client->AnswerLost, unknown);
            }
            EXPECT_EQ(TInterfaceFunc::RemembersLostWrites(), unknown);
            if (unknown) {
                EXPECT_EQ(client->LastMessage, LostWriteMessage(c.words));
            } else if (!c.words.isEmpty()) {
                EXPECT_TRUE(client->LastMessage.startsWith(c.readWords.isEmpty() ? c.words : c.readWords))
                    << client->LastMessage.toStdString() << " " << client->LastCode;
                EXPECT_FALSE(client->LastMessage.contains(QStringLiteral("可能已经完成")));
            }
            // The same write again is asked about first and, on no, not sent.
            asked = 0;
            const int connections = server.Connections();
            call();
            EXPECT_EQ(asked, unknown ? 1 : 0);
            if (unknown) {
                EXPECT_EQ(server.Connections(), connections);
                EXPECT_EQ(client->LastMessage, NotResentMessage());
            }
        }
    }
    TInterfaceFunc::SetResendQuestion(nullptr);
    TInterfaceFunc::ForgetLostWrites();
}

// An earlier unknown of the same write is forgotten only when the service itself answered it with
// success: a connection closed inside the head, answered with nothing, or the service's refusal of
// the resend leaves it remembered.
TEST_F(AnswerShapeTest, ABrokenAnswerToAResendKeepsItUnknown)
{
    const QString writeName = QStringLiteral("APP_Save_Thing");
    const Json body = MakeJson(R"({"row":"6"})");
    TInterfaceFunc::ForgetLostWrites();
    TInterfaceFunc::SetResendQuestion([] { return true; });
    RawServer broken("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n", RawServer::End::Close);
    const QString brokenPort = QString::number(broken.Port());
    EXPECT_FALSE(client->CallWithUser(0, QStringLiteral("127.0.0.1"), brokenPort, writeName, QString(), body, false));
    EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
    // Sent again on yes, and again no whole answer: still unknown.
    EXPECT_FALSE(client->CallWithUser(0, QStringLiteral("127.0.0.1"), brokenPort, writeName, QString(), body, false));
    EXPECT_TRUE(client->AnswerLost);
    EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
    // The service's refusal of the resend says nothing of the first sending.
    const QByteArray refusal = R"({"result":[{"Ret":"-3","Msg":"重复"}]})";
    RawServer service("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(refusal.size()) + "\r\n\r\n" + refusal,
                      RawServer::End::Keep);
    EXPECT_FALSE(client->CallWithUser(0, QStringLiteral("127.0.0.1"), QString::number(service.Port()), writeName,
                                      QString(), body, false));
    EXPECT_EQ(client->LastCode, -3);
    EXPECT_TRUE(TInterfaceFunc::RemembersLostWrites());
    // Its success ends it.
    const QByteArray done = R"({"result":[{"Ret":"0","Msg":""}]})";
    RawServer succeeding("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(done.size()) + "\r\n\r\n" + done,
                         RawServer::End::Keep);
    EXPECT_TRUE(client->CallWithUser(0, QStringLiteral("127.0.0.1"), QString::number(succeeding.Port()), writeName,
                                     QString(), body, false));
    EXPECT_FALSE(TInterfaceFunc::RemembersLostWrites());
    TInterfaceFunc::SetResendQuestion(nullptr);
}

// A write asks the service to close its connection and closes it itself after the answer, even
// when the service would keep it: a write never leaves a connection that a later call could take.
TEST_F(AnswerShapeTest, AWritesConnectionIsClosedAfterIt)
{
    const QByteArray json = R"({"result":[{"Ret":"0"}]})";
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(json.size()) + "\r\n\r\n" + json,
                     RawServer::End::Keep);
    const HttpOnceAnswer answer = exchange(server.Port(), true);
    EXPECT_EQ(int(answer.outcome), int(Outcome::Answered));
    EXPECT_TRUE(server.FirstRequest().contains("\r\nConnection: close\r\n")) << server.FirstRequest().toStdString();
    // The server kept its end open: the client's close is what the server sees.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.ClosedByClient() == 1; }, 2000));
}

// The call runs on the caller's own event loop: no thread is started for it. (The second read
// takes the first one's connection, so the server starts no thread either.)
TEST(AnswerBytesTest, ACallStartsNoThreadOfItsOwn)
{
    const auto threads = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    RawServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", RawServer::End::Keep, 10);
    EXPECT_EQ(int(exchange(server.Port()).outcome), int(Outcome::Answered));
    qsizetype during = 0;
    const qsizetype before = threads();
    QObject owner;
    QTimer::singleShot(150, &owner, [&] { during = threads(); });
    EXPECT_EQ(int(exchange(server.Port()).outcome), int(Outcome::Answered));
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_GT(during, 0);
    EXPECT_LE(during, before);
}
