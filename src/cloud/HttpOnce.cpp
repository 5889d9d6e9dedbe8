#include "HttpOnce.h"

#include "ReplyWait.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTcpSocket>
#include <QTimer>

Q_LOGGING_CATEGORY(lcHttpOnce, "vsc.cloud.http")

namespace {

// Reads one HTTP/1.1 answer as its bytes come: the head, then a body by its length, in chunks,
// or up to the connection's end.
class AnswerReader
{
public:
    enum class State { More, Complete, Bad, TooLarge };

    explicit AnswerReader(qint64 maxBytes)
        : maxBytes(maxBytes)
    {}

    State Feed(const QByteArray &bytes)
    {
        buffer += bytes;
        return advance();
    }

    // The connection ended: an answer read up to its end is whole there.
    bool WholeAtEnd() const { return phase == Phase::ToEnd || phase == Phase::Done; }
    bool AnyByte() const { return anyByte; }
    int Status() const { return status; }
    QByteArray Body() const { return body; }

private:
    enum class Phase { Head, Length, ChunkSize, ChunkData, ChunkTrailer, ToEnd, Done };

    State advance()
    {
        anyByte = anyByte || !buffer.isEmpty();
        for (;;) {
            switch (phase) {
            case Phase::Head: {
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return buffer.size() > 65536 ? State::Bad : State::More;
                if (!readHead(buffer.left(end)))
                    return State::Bad;
                buffer.remove(0, end + 4);
                if (status >= 100 && status < 200) { // an interim answer: the real one follows
                    resetHead();
                    continue;
                }
                break;
            }
            case Phase::Length: {
                const qint64 take = qMin<qint64>(remaining, buffer.size());
                body += buffer.left(take);
                buffer.remove(0, take);
                remaining -= take;
                if (remaining > 0)
                    return State::More;
                phase = Phase::Done;
                break;
            }
            case Phase::ChunkSize: {
                const qsizetype end = buffer.indexOf("\r\n");
                if (end < 0)
                    return buffer.size() > 1024 ? State::Bad : State::More;
                QByteArray sizeText = buffer.left(end);
                const qsizetype extension = sizeText.indexOf(';');
                if (extension >= 0)
                    sizeText.truncate(extension);
                bool ok = false;
                remaining = sizeText.trimmed().toLongLong(&ok, 16);
                if (!ok || remaining < 0)
                    return State::Bad;
                buffer.remove(0, end + 2);
                if (maxBytes >= 0 && body.size() + remaining > maxBytes)
                    return State::TooLarge;
                phase = remaining == 0 ? Phase::ChunkTrailer : Phase::ChunkData;
                break;
            }
            case Phase::ChunkData: {
                if (buffer.size() < remaining + 2)
                    return State::More;
                body += buffer.left(remaining);
                buffer.remove(0, remaining + 2);
                phase = Phase::ChunkSize;
                break;
            }
            case Phase::ChunkTrailer: {
                const qsizetype end = buffer.indexOf("\r\n");
                if (end < 0)
                    return State::More;
                buffer.remove(0, end + 2);
                if (end == 0)
                    phase = Phase::Done;
                break;
            }
            case Phase::ToEnd:
                body += buffer;
                buffer.clear();
                if (maxBytes >= 0 && body.size() > maxBytes)
                    return State::TooLarge;
                return State::More;
            case Phase::Done:
                return State::Complete;
            }
        }
    }

    bool readHead(const QByteArray &head)
    {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> statusLine = lines.value(0).trimmed().split(' ');
        if (statusLine.size() < 2 || !statusLine.at(0).startsWith("HTTP/1."))
            return false;
        bool ok = false;
        status = statusLine.at(1).toInt(&ok);
        if (!ok)
            return false;
        qint64 length = -1;
        bool chunked = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length") {
                length = value.toLongLong(&ok);
                if (!ok || length < 0)
                    return false;
            } else if (name == "transfer-encoding") {
                chunked = value.toLower().contains("chunked");
            }
        }
        if (maxBytes >= 0 && length > maxBytes)
            tooLargeAnnounced = true;
        if (status == 204 || status == 304) {
            phase = Phase::Done;
        } else if (chunked) {
            phase = Phase::ChunkSize;
        } else if (length >= 0) {
            remaining = length;
            phase = Phase::Length;
        } else {
            phase = Phase::ToEnd;
        }
        return true;
    }

    void resetHead()
    {
        phase = Phase::Head;
        status = 0;
    }

public:
    bool tooLargeAnnounced = false;

private:
    const qint64 maxBytes;
    QByteArray buffer;
    QByteArray body;
    Phase phase = Phase::Head;
    qint64 remaining = 0;
    int status = 0;
    bool anyByte = false;
};

} // namespace

QString HttpOnceTimeoutText()
{
    return QStringLiteral("服务器响应超时！");
}

QByteArray HttpOnceRequestBytes(const HttpOnceRequest &request)
{
    QByteArray target =
        request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment | QUrl::FullyEncoded);
    if (target.isEmpty())
        target = "/";
    QByteArray authority = request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveUserInfo | QUrl::RemovePath |
                                                 QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::FullyEncoded);
    if (authority.startsWith("//"))
        authority.remove(0, 2);

    QByteArray bytes = request.method + ' ' + target + " HTTP/1.1\r\n";
    bytes += "Host: " + authority + "\r\n";
    if (!request.contentType.isEmpty()) {
        bytes += "Content-Type: " + request.contentType + "\r\n";
        bytes += "Content-Length: " + QByteArray::number(request.body.size()) + "\r\n";
    }
    // A connection of its own that ends with the answer: none is kept that the service could
    // close while it lies idle, so no request ever meets a connection already gone.
    bytes += "Connection: close\r\n";
    bytes += "Accept: */*\r\n";
    bytes += "User-Agent: Mozilla/5.0\r\n\r\n";
    if (!request.contentType.isEmpty())
        bytes += request.body;
    return bytes;
}

HttpOnceAnswer ExchangeOnce(const HttpOnceRequest &request)
{
    HttpOnceAnswer answer;
    QTcpSocket socket;
    QTimer silence;
    silence.setSingleShot(true);
    QEventLoop loop;
    AnswerReader reader(request.maxBytes);
    bool connected = false;
    bool done = false;

    const auto end = [&](HttpOnceAnswer::Outcome outcome, const QString &error) {
        if (done)
            return;
        done = true;
        answer.outcome = outcome;
        answer.errorText = error;
        silence.stop();
        socket.abort();
        loop.quit();
    };
    const auto ended = [&] {
        // The connection is gone: an answer read up to its end is whole, anything else was lost.
        if (connected && reader.WholeAtEnd()) {
            answer.status = reader.Status();
            answer.body = reader.Body();
            end(HttpOnceAnswer::Outcome::Answered, QString());
        } else if (connected) {
            end(HttpOnceAnswer::Outcome::NoAnswer, socket.errorString());
        } else {
            end(HttpOnceAnswer::Outcome::NotConnected, socket.errorString());
        }
    };

    QObject::connect(&silence, &QTimer::timeout, [&] {
        answer.timedOut = true;
        end(connected ? HttpOnceAnswer::Outcome::NoAnswer : HttpOnceAnswer::Outcome::NotConnected,
            HttpOnceTimeoutText());
    });
    QObject::connect(&socket, &QTcpSocket::connected, [&] {
        connected = true;
        silence.start(request.timeoutMs);
        socket.write(HttpOnceRequestBytes(request));
    });
    QObject::connect(&socket, &QTcpSocket::bytesWritten, [&] { silence.start(request.timeoutMs); });
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] {
        silence.start(request.timeoutMs);
        switch (reader.Feed(socket.readAll())) {
        case AnswerReader::State::More:
            if (reader.tooLargeAnnounced)
                end(HttpOnceAnswer::Outcome::TooLarge, QString());
            break;
        case AnswerReader::State::Complete:
            answer.status = reader.Status();
            answer.body = reader.Body();
            end(HttpOnceAnswer::Outcome::Answered, QString());
            break;
        case AnswerReader::State::Bad:
            end(HttpOnceAnswer::Outcome::NoAnswer, QStringLiteral("服务器的应答无法识别"));
            break;
        case AnswerReader::State::TooLarge:
            end(HttpOnceAnswer::Outcome::TooLarge, QString());
            break;
        }
    });
    QObject::connect(&socket, &QTcpSocket::disconnected, [&] {
        if (socket.bytesAvailable() > 0)
            reader.Feed(socket.readAll());
        ended();
    });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError) {
            if (socket.bytesAvailable() > 0)
                reader.Feed(socket.readAll());
        }
        ended();
    });

    if (request.url.scheme() != u"http" || request.url.host().isEmpty()) {
        answer.errorText = QStringLiteral("服务器地址无效：") + request.url.toString();
        return answer;
    }
    silence.start(request.timeoutMs);
    socket.connectToHost(request.url.host(), quint16(request.url.port(80)));
    if (!done)
        WaitInLoop(loop);
    if (answer.outcome != HttpOnceAnswer::Outcome::Answered)
        qCDebug(lcHttpOnce) << "exchange ended without an answer:" << int(answer.outcome) << answer.errorText;
    return answer;
}
