#pragma once
// The head of an HTTP/1.x answer, read line by line as libcurl hands the lines over. libcurl takes
// much that no sound reader takes: a first line that is no status line (it reads on as if the
// answer had no head), an unasked switch of protocols, a head line that starts with a bare CR (it
// ends the head there), a length that is no plain number or two that differ, a coding the request
// did not offer, a trailer that is no header field. Each of these makes the answer unreadable here.

#include <QByteArrayView>
#include <optional>

class AnswerHead
{
public:
    // One line with its line end (CRLF or LF); false when the answer cannot be read soundly.
    bool Take(QByteArrayView line);

    // The final head has ended (lines after it are trailers).
    bool Over() const { return afterHead && !inHead; }
    // The status of the head read last.
    int Status() const { return headStatus; }
    std::optional<qint64> ContentLength() const { return contentLength; }
    // The body comes compressed with gzip (the one coding the client offers).
    bool Gzip() const { return gzip; }

private:
    bool statusLine(QByteArrayView text);
    bool field(QByteArrayView name, QByteArrayView value);

    // Inside a head; after the final one.
    bool inHead = false;
    bool afterHead = false;
    int headStatus = 0;
    std::optional<qint64> contentLength;
    bool gzip = false;
};
