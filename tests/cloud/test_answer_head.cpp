// An answer's head read line by line, as libcurl hands the lines over: what a sound reader takes,
// and what it refuses even where libcurl would read on.
#include "AnswerHead.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

namespace {

struct Read
{
    bool readable = true; // every line taken
    bool over = false;
    int status = 0;
    qint64 length = -1; // -1: none announced
    bool gzip = false;
};

Read readHead(const QList<QByteArray> &lines)
{
    AnswerHead head;
    Read read;
    for (const QByteArray &line : lines)
        if (!head.Take(line)) {
            read.readable = false;
            break;
        }
    read.over = head.Over();
    read.status = head.Status();
    read.length = head.ContentLength().value_or(-1);
    read.gzip = head.Gzip();
    return read;
}

} // namespace

TEST(AnswerHeadTest, StatusLinesAreReadSoundly)
{
    struct Case
    {
        const char *line;
        bool readable;
        int status = 0;
    };
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\n", true, 200},
        {"HTTP/1.0 404 Not Found\r\n", true, 404},
        {"HTTP/1.1 504\r\n", true, 504},
        {"HTTP/1.1 200 OK\n", true, 200},
        {"HTTP/1.1 599 x\r\n", true, 599},
        {"HTTP/1.1 100 Continue\r\n", true, 100},
        {"HTTP/1.1 200 OK", false},            // no line end
        {"hello world\r\n", false},            // no status line at all
        {" HTTP/1.1 200 OK\r\n", false},       // a space before it
        {"HTTP/2 200\r\n", false},             // not the version asked for
        {"HTTP/1.2 200 OK\r\n", false},        // a version that does not exist
        {"http/1.1 200 OK\r\n", false},        // the name in other letters
        {"HTTP/1.1 2OO OK\r\n", false},        // letters for the status
        {"HTTP/1.1 099\r\n", false},           // below 100
        {"HTTP/1.1 600 x\r\n", false},         // beyond 599
        {"HTTP/1.1 2000 OK\r\n", false},       // four digits
        {"HTTP/1.1 20\r\n", false},            // two digits
        {"HTTP/1.1  200 OK\r\n", false},       // two spaces
        {"HTTP/1.1 101 Switching\r\n", false}, // a switch of protocols nobody asked for
        {"HTTP/1.1 200 O\rK\r\n", false},      // a bare CR inside
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const Read read = readHead({QByteArray(c.line)});
        EXPECT_EQ(read.readable, c.readable);
        if (c.readable) {
            EXPECT_EQ(read.status, c.status);
            EXPECT_FALSE(read.over); // the head goes on
        }
    }
    // A NUL inside the line, where a C string would end it.
    EXPECT_FALSE(readHead({QByteArray("HTTP/1.1 200 O\0K\r\n", 18)}).readable);
}

TEST(AnswerHeadTest, HeadsFieldsAndTrailersAreReadSoundly)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray end = "\r\n";
    struct Case
    {
        const char *name;
        QList<QByteArray> lines;
        Read read;
    };
    const Case cases[] = {
        {"a whole head", {ok, "Content-Length: 24\r\n", end}, {true, true, 200, 24}},
        {"the same length twice", {ok, "Content-Length: 24\r\n", "content-length:24\r\n", end}, {true, true, 200, 24}},
        {"gzip", {ok, "Content-Encoding: gzip\r\n", end}, {true, true, 200, -1, true}},
        {"gzip beside identity", {ok, "Content-Encoding: identity, GZIP\r\n", end}, {true, true, 200, -1, true}},
        {"an interim head first",
         {"HTTP/1.1 100 Continue\r\n", "Content-Length: 99\r\n", end, ok, end},
         {true, true, 200, -1}},
        {"an interim head only", {"HTTP/1.1 100 Continue\r\n", end}, {true, false, 100}},
        {"a trailer after the head", {ok, end, "X-Checksum: 1\r\n"}, {true, true, 200}},
        {"a head not ended yet", {ok, "Content-Type: application/json\r\n"}, {true, false, 200}},
        {"two lengths that differ", {ok, "Content-Length: 24\r\n", "Content-Length: 30\r\n"}, {false}},
        {"a 0x length", {ok, "Content-Length: 0x18\r\n"}, {false}},
        {"a negative length", {ok, "Content-Length: -1\r\n"}, {false}},
        {"an empty length", {ok, "Content-Length: \r\n"}, {false}},
        {"a length beyond 18 digits", {ok, "Content-Length: 1234567890123456789\r\n"}, {false}},
        {"a coding never offered", {ok, "Content-Encoding: br\r\n"}, {false}},
        {"gzip twice", {ok, "Content-Encoding: gzip, gzip\r\n"}, {false}},
        {"a line that begins with a bare CR", {ok, "\rX-A: 1\r\n"}, {false}},
        {"a line without a colon", {ok, "Content-Length 24\r\n"}, {false}},
        {"a field without a name", {ok, ": 24\r\n"}, {false}},
        {"a space in a field's name", {ok, "Content Length: 24\r\n"}, {false}},
        {"a status line among the trailers", {ok, end, "HTTP/1.1 200 OK\r\n"}, {false}},
        {"a trailer that is no field", {ok, end, "just words\r\n"}, {false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Read read = readHead(c.lines);
        EXPECT_EQ(read.readable, c.read.readable);
        if (c.read.readable) {
            EXPECT_EQ(read.over, c.read.over);
            EXPECT_EQ(read.status, c.read.status);
            EXPECT_EQ(read.length, c.read.length);
            EXPECT_EQ(read.gzip, c.read.gzip);
        }
    }
}
