/*
 * Compares text helpers with fixed expected results: signatures and digests, Base64, SQL literals,
 * address segments, numbers, date patterns, code page 936 and JSON. No test needs a server, a
 * database or a fixture, and none depends on another. Most call free or static functions; the
 * signing test alone uses a client object, whose key must be set before SignText. Where text is
 * converted both ways, the result is also read back and must equal the input.
 */
#include "Interface_Function.h"
#include "Json.h"
#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

#include <gtest/gtest.h>

TEST(Digest, SignTextRfc4231)
{
    TInterfaceFunc client;
    // Test case 2: key "Jefe".
    client.SetSignKey(QStringLiteral("Jefe"));
    // The expected texts are the published HMAC-SHA-256 results as lower-case hex. The second key
    // is set on the same client, so it must fully replace the first.
    EXPECT_EQ(client.SignText(QStringLiteral("what do ya want for nothing?")),
              QStringLiteral("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    // Test case 1: key of twenty 0x0b bytes (all ASCII, so the key text is the bytes).
    client.SetSignKey(QString(20, QChar(0x0b)));
    EXPECT_EQ(client.SignText(QStringLiteral("Hi There")),
              QStringLiteral("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"));
}

TEST(Digest, Md5Hex)
{
    // A null string is hashed as empty input and is no error. The second argument selects
    // upper-case hex.
    EXPECT_EQ(TInterfaceFunc::Md5Hex(QString(), false), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(TInterfaceFunc::Md5Hex(QStringLiteral("abc"), true), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(TInterfaceFunc::Md5Hex(QStringLiteral("The quick brown fox jumps over the lazy dog"), false),
              QStringLiteral("9e107d9d372bb6826bd81d3542a419d6"));
}

TEST(Base64, OneLineAndTolerantDecode)
{
    // 100 letters and two characters of three UTF-8 bytes make 106 bytes, or 144 Base64
    // characters. That is longer than the usual 76-character line, so an encoder that wraps would
    // put in a line break.
    const QString text = QString(100, u'x') + QStringLiteral("体育");
    const QString encoded = TInterfaceFunc::Base64Text(text);
    EXPECT_FALSE(encoded.contains(u'\n'));
    EXPECT_EQ(TInterfaceFunc::Base64Decode(encoded), text);
    // Line breaks and blanks within or after the text are skipped when decoding.
    EXPECT_EQ(TInterfaceFunc::Base64Decode(QStringLiteral("5L2T\r\n6IKy ")), QStringLiteral("体育"));
}

TEST(SqlText, Quoting)
{
    EXPECT_EQ(SqlStr(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // A null string becomes an empty literal, not the SQL word NULL.
    EXPECT_EQ(SqlStr(QString()), QStringLiteral("''"));
    EXPECT_EQ(SqlNStr(QStringLiteral("张'三")), QStringLiteral("N'张''三'"));
    // The result is optional text; value_or turns a missing one into "x", so a refusal fails the
    // comparison instead of reading an empty optional.
    EXPECT_EQ(SqlInt(QStringLiteral(" 42 ")).value_or(QStringLiteral("x")), QStringLiteral("42"));
    EXPECT_EQ(SqlInt(QStringLiteral("-7")).value_or(QStringLiteral("x")), QStringLiteral("-7"));
    // The whole text has to be an integer: "12abc" gives nothing, not 12, so no trailing SQL can
    // ride along into a statement.
    for (const char *bad : {"", "1;drop table x", "12abc", "1.5", "0x10", "' or 1=1"})
        EXPECT_FALSE(SqlInt(QString::fromUtf8(bad)).has_value()) << bad;
    // The digits stay as typed, with the trailing zero kept. Below, a leading plus is dropped and
    // no zero is put before the point.
    EXPECT_EQ(SqlNum(QStringLiteral("3.50")).value_or(QStringLiteral("x")), QStringLiteral("3.50"));
    EXPECT_EQ(SqlNum(QStringLiteral("+.5")).value_or(QStringLiteral("x")), QStringLiteral(".5"));
    // Exponents, nan and inf are refused too, though common number parsers accept them.
    for (const char *bad : {"", "1e5", "nan", "inf", "1.2.3", "5)--"})
        EXPECT_FALSE(SqlNum(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(UrlPath, SegmentsAreEncodedOneByOne)
{
    // The slash inside a value becomes %2F, so it cannot split the segment in two; only the
    // slashes between segments stay. A blank becomes %20, not a plus, and the bar is left as it
    // is.
    EXPECT_EQ(UrlPath({QStringLiteral("3201"), QStringLiteral("S01|PASS"), QStringLiteral("a/b c")}),
              QStringLiteral("3201/S01|PASS/a%2Fb%20c"));
    EXPECT_EQ(UrlSegment(QStringLiteral("体")), QStringLiteral("%E4%BD%93"));
    EXPECT_EQ(UrlSegment(QStringLiteral("a-b_c.d~e")), QStringLiteral("a-b_c.d~e"));
}

TEST(TextUtil, TrimKeepsFullWidthBlank)
{
    // Control characters such as 0x01 are cut from the ends along with blanks; the blank inside
    // stays.
    EXPECT_EQ(TrimText(QStringLiteral(" \t\r\nab c\x01 ")), QStringLiteral("ab c"));
    // U+3000 counts as white space for QString::trimmed, so using that in place of TrimText would
    // break this.
    const QString fullWidth = QString(QChar(0x3000)) + QStringLiteral("x") + QChar(0x3000);
    EXPECT_EQ(TrimText(fullWidth), fullWidth);
    EXPECT_EQ(AsciiUpper(QStringLiteral("abcé")), QStringLiteral("ABCé"));
}

TEST(TextUtil, NumbersNeverThrow)
{
    EXPECT_EQ(ParseInt(QStringLiteral("12abc")), 0);
    // A leading blank makes the text no number here, whereas SqlInt trims it.
    EXPECT_EQ(ParseInt(QStringLiteral(" 12")), 0);
    EXPECT_EQ(ParseInt(QStringLiteral("-12")), -12);
    // Too large for 32 bits, so the given default comes back; without one it is 0.
    EXPECT_EQ(ParseInt(QStringLiteral("99999999999"), 5), 5);
    EXPECT_DOUBLE_EQ(ParseFloat(QStringLiteral("1.25")), 1.25);
    EXPECT_DOUBLE_EQ(ParseFloat(QStringLiteral("1,25")), 0.0);
    // Group separators make no number either.
    EXPECT_EQ(ParseInt(QStringLiteral("1,000")), 0);
    EXPECT_DOUBLE_EQ(ParseFloat(QStringLiteral("1,000.5")), 0.0);
    EXPECT_EQ(ParseInt(QStringLiteral("+5")), 5);
}

TEST(TextUtil, Cp936RoundTrip)
{
    const QString text = QStringLiteral("宋体 Ab1");
    const QByteArray narrow = ToCp936(text);
    // Two Chinese characters of two bytes each and four ASCII characters.
    EXPECT_EQ(narrow.size(), 8);
    EXPECT_EQ(FromCp936(narrow), text);
    // A character the code page cannot hold becomes "?".
    EXPECT_EQ(ToCp936(QStringLiteral("a\u0e01b")), QByteArray("a?b"));
    // This character is a surrogate pair in UTF-16, yet it must give one question mark, not two.
    EXPECT_EQ(ToCp936(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
}

// Line files in code page 936 whose bytes begin like a UTF-8 mark ("锘" is EF BB), and lines
// that begin with U+FEFF, go as marked UTF-8 and read back as they were.
TEST(TextUtil, LineFilesReadBackAsWritten)
{
    // One empty line and no lines at all are separate cases: each line ends in its own CR LF, so
    // the two must not read back alike.
    const std::vector<QStringList> cases = {
        {QStringLiteral("锘縷"), QStringLiteral("第二行")},
        {QStringLiteral("\uFEFF开头")},
        {QStringLiteral("\uFEFF"), QStringLiteral("\uFEFF")},
        {QStringLiteral("锘")},
        {QStringLiteral("第一行"), QString(), QStringLiteral("line three")},
        {QString()},
        {},
    };
    for (const QStringList &lines : cases) {
        SCOPED_TRACE(lines.join(u'|').toStdString());
        EXPECT_EQ(LinesFromCp936(LinesToCp936(lines)), lines);
    }
    EXPECT_TRUE(ToCp936(QStringLiteral("锘縷")).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(LinesToCp936({QStringLiteral("锘縷")}), "\xEF\xBB\xBF" + QStringLiteral("锘縷\r\n").toUtf8());
    // The mark is followed by the line's own U+FEFF, the same three bytes again. The reader may
    // remove only the first, or the line would lose its first character.
    EXPECT_EQ(LinesToCp936({QStringLiteral("\uFEFF开头")}), "\xEF\xBB\xBF" + QStringLiteral("\uFEFF开头\r\n").toUtf8());
    // Everything else stays code page 936.
    EXPECT_EQ(LinesToCp936({QStringLiteral("第一行"), QStringLiteral("锘")}),
              ToCp936(QStringLiteral("第一行")) + "\r\n" + ToCp936(QStringLiteral("锘")) + "\r\n");
}

TEST(TextUtil, DatePatterns)
{
    // In the input mm is the month and nn the minutes; Qt writes these as MM and mm.
    EXPECT_EQ(QtDatePattern(QStringLiteral("yyyy-mm-dd hh:nn:ss")), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    EXPECT_EQ(QtDatePattern(QStringLiteral("yyyy-mm-dd")), QStringLiteral("yyyy-MM-dd"));
    // Right after hh, mm means minutes and stays as it is.
    EXPECT_EQ(QtDatePattern(QStringLiteral("hh:mm")), QStringLiteral("hh:mm"));
    EXPECT_EQ(QtDatePattern(QStringLiteral("yyyymmddhhnnsszzz")), QStringLiteral("yyyyMMddhhmmsszzz"));
}

TEST(Json, TextOfValuesAndLookups)
{
    Json row;
    ASSERT_TRUE(ParseJson(QStringLiteral(R"({"name":"张三","NUM":12,"f":1.5,"ok":true,"n":null,"a":[1]})"), row));
    EXPECT_EQ(JsonText(row["name"]), QStringLiteral("张三"));
    EXPECT_EQ(JsonText(row["NUM"]), QStringLiteral("12"));
    EXPECT_EQ(JsonText(row["f"]), QStringLiteral("1.5"));
    EXPECT_EQ(JsonText(row["ok"]), QStringLiteral("true"));
    EXPECT_EQ(JsonText(row["n"]), QString());
    EXPECT_EQ(JsonText(row["a"]), QStringLiteral("[1]"));
    // Two-way lookup finds "name" for NAME but not "NUM" for num; the three-way one finds that as
    // well.
    EXPECT_NE(FindKeyTwoWay(row, QStringLiteral("NAME")), nullptr);
    EXPECT_EQ(FindKeyTwoWay(row, QStringLiteral("num")), nullptr);
    EXPECT_NE(FindKeyThreeWay(row, QStringLiteral("num")), nullptr);
    Json bad;
    EXPECT_FALSE(ParseJson(QByteArray("{broken"), bad));
    EXPECT_TRUE(bad.is_null());
    // Nesting: 512 levels are read, one more is refused; brackets inside strings do not count.
    EXPECT_TRUE(ParseJson(QByteArray(512, '[') + QByteArray(512, ']'), bad));
    EXPECT_FALSE(ParseJson(QByteArray(513, '[') + QByteArray(513, ']'), bad));
    // The call before succeeded and filled this value, so null here shows that a refused text
    // clears the old content.
    EXPECT_TRUE(bad.is_null());
    // The escaped quote comes before the 600 brackets: a depth count that took it for the end of
    // the string would refuse this text.
    EXPECT_TRUE(ParseJson("[\"\\\"" + QByteArray(600, '[') + "\"]", bad));
    // Key order is kept as added.
    Json ordered = Json::object();
    ordered["z"] = "1";
    ordered["a"] = "2";
    // A container sorted by key would put "a" first.
    EXPECT_EQ(DumpJson(ordered), R"({"z":"1","a":"2"})");
}
