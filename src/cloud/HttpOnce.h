#pragma once
// One HTTP/1.1 exchange with the service, read by libcurl on the program's own event loop. A write goes out on a
// connection of its own that is closed after the answer: libcurl sends a request again only over a reused connection,
// so nothing below the caller repeats a write whose answer was lost (the service would do it twice). A read may take a
// kept-alive connection: repeating one does no harm, and it saves a round trip. The outcome tells a connection never
// made (nothing reached the service) from a request that went out and got no whole answer (the service may have done
// it).

#include <QByteArray>
#include <QString>
#include <QUrl>

struct HttpOnceRequest
{
    QUrl url; // http only
    QByteArray method = "GET";
    QByteArray contentType; // empty: no body is sent
    QByteArray body;
    // The request changes data on the service: never sent over a reused connection.
    bool write = false;
    // The whole exchange ends by then, however the bytes come.
    int timeoutMs = 300000;
    // An answer whose body (or head) is announced or grows beyond this is cut off unread (negative: no limit).
    qint64 maxBytes = -1;
};

struct HttpOnceAnswer
{
    enum class Outcome {
        Answered,     // a whole, well-formed answer of any status came back
        NotConnected, // nothing was sent: refused, no route, no such host, no connection in time
        NoAnswer,     // the request went out (or may have); no whole, well-formed answer came back
        TooLarge,     // the answer went beyond the limit and was cut off
    };
    Outcome outcome = Outcome::NotConnected;
    int status = 0;
    QByteArray body; // decompressed when the service sent it compressed
    // What went wrong, in words the user can act on (empty when answered); libcurl's own text goes to the log.
    QString errorText;
    // The time-out ended it.
    bool timedOut = false;
};

// Sends the request and waits for its answer, as a call of the user's or of the program's own
// (UserInput.h): the caller waits in the one wait loop (ReplyWait.h) while that loop moves the
// transfer along; no thread is started for it. User input is held back meanwhile, the windows
// repaint. Calls may nest (a timer's call while another waits): each has a transfer of its own.
HttpOnceAnswer ExchangeOnce(const HttpOnceRequest &request);

// What an exchange without a whole answer says: a time-out, an answer cut short, one that is no
// HTTP answer, none at all.
QString HttpOnceTimeoutText();
QString HttpOnceIncompleteText();
QString HttpOnceUnreadableText();
QString HttpOnceNothingText();

// An HTTP status that is no success, in words: "服务器网关超时（504）".
QString HttpStatusWords(int status);
