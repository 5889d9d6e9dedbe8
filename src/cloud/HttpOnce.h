#pragma once
// One HTTP/1.1 exchange with the service over a connection of its own, which goes out once,
// whatever the connection does. Qt's own network access sends a request again by itself when a
// connection closes before the answer's first byte, so a write whose answer was lost would be
// done twice by the service; here nothing below the caller repeats a request. The outcome tells
// a connection never made (nothing reached the service) from a request that went out and got no
// whole answer (the service may have done it).

#include <QByteArray>
#include <QString>
#include <QUrl>

struct HttpOnceRequest
{
    QUrl url; // http only
    QByteArray method = "GET";
    QByteArray contentType; // empty: no body is sent
    QByteArray body;
    // No byte either way for so long ends the exchange.
    int timeoutMs = 300000;
    // An answer whose body is announced or grows beyond this is cut off unread (negative: no limit).
    qint64 maxBytes = -1;
};

struct HttpOnceAnswer
{
    enum class Outcome {
        Answered,     // a whole answer of any status came back
        NotConnected, // refused, no route, no such host, or no connection within the time-out
        NoAnswer,     // the request went out; the connection closed or fell silent before a whole answer
        TooLarge,     // the answer went beyond the limit and was cut off
    };
    Outcome outcome = Outcome::NotConnected;
    int status = 0;
    QByteArray body;
    // What went wrong, in the system's words (empty when answered).
    QString errorText;
    // The time-out ended it.
    bool timedOut = false;
};

// Sends the request and waits for its answer, as a call of the user's or of the program's own
// (UserInput.h): user input is held back meanwhile, the windows repaint.
HttpOnceAnswer ExchangeOnce(const HttpOnceRequest &request);

// What a time-out says.
QString HttpOnceTimeoutText();

// The bytes of the request as they go over the wire.
QByteArray HttpOnceRequestBytes(const HttpOnceRequest &request);
