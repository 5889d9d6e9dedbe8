/*
 * Reads an answer's head one line at a time as a small state machine: a status line opens a head,
 * fields fill in length and coding, an empty line closes it. Take picks the step from inHead and
 * afterHead, so the lines must come in the order they were received.
 */
#include "AnswerHead.h"

#include <QByteArray>
#include <QList>
#include <array>

namespace {

bool isTokenChar(char c)
{
    static const auto table = [] {
        std::array<bool, 256> token{};
        for (int c = 0; c < 256; ++c)
            token[c] = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       QByteArrayView("!#$%&'*+-.^_`|~").contains(char(c));
        return token;
    }();
    return table[static_cast<unsigned char>(c)];
}

} // namespace

bool AnswerHead::Take(QByteArrayView line)
{
    QByteArrayView text = line;
    if (text.endsWith("\r\n"))
        text.chop(2);
    else if (text.endsWith('\n'))
        text.chop(1);
    else
        return false;
    if (text.contains('\r') || text.contains('\n') || text.contains('\0'))
        return false;
    if (!inHead && !afterHead)
        return statusLine(text);
    if (text.isEmpty()) {
        if (inHead) {
            inHead = false;
            // A 1xx head leaves both flags false, so the next line must be a status line again; a
            // 200 ends the heads for good.
            afterHead = headStatus >= 200;
        }
        return true;
    }
    if (!inHead && afterHead && text.startsWith("HTTP/"))
        return false;
    const qsizetype colon = text.indexOf(':');
    if (colon <= 0)
        return false;
    for (char c : text.first(colon))
        if (!isTokenChar(c))
            return false;
    if (!inHead)
        return true; // a trailer
    return field(text.first(colon), text.sliced(colon + 1).trimmed());
}

// "HTTP/1.x NNN reason": an interim 1xx head is followed by another head; 101 was never asked for.
bool AnswerHead::statusLine(QByteArrayView text)
{
    if (!(text.startsWith("HTTP/1.1 ") || text.startsWith("HTTP/1.0 ")) || text.size() < 12)
        return false;
    // The version and its blank fill positions 0 to 8, so the code sits at 9 to 11 and a blank
    // must follow at 12.
    const QByteArrayView code = text.sliced(9, 3);
    for (char c : code)
        if (c < '0' || c > '9')
            return false;
    if (text.size() > 12 && text[12] != ' ')
        return false;
    headStatus = code.toInt();
    if (headStatus < 100 || headStatus > 599 || headStatus == 101)
        return false;
    inHead = true;
    // What an interim head said of length or coding must not pass to the next one.
    contentLength.reset();
    gzip = false;
    return true;
}

bool AnswerHead::field(QByteArrayView name, QByteArrayView value)
{
    if (name.compare("content-length", Qt::CaseInsensitive) == 0) {
        // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the conversion cannot
        // overflow.
        bool ok = !value.isEmpty() && value.size() <= 18;
        for (char c : value)
            ok = ok && c >= '0' && c <= '9';
        const qint64 length = ok ? value.toLongLong(&ok) : -1;
        if (!ok || (contentLength && *contentLength != length))
            return false;
        contentLength = length;
    } else if (name.compare("content-encoding", Qt::CaseInsensitive) == 0) {
        for (QByteArrayView coding : QByteArray(value.toByteArray()).split(',')) {
            coding = coding.trimmed();
            // A second gzip, even in a later field, falls through to the identity test and is
            // refused.
            if (coding.compare("gzip", Qt::CaseInsensitive) == 0 && !gzip)
                gzip = true;
            else if (coding.compare("identity", Qt::CaseInsensitive) != 0)
                return false;
        }
    }
    return true;
}
