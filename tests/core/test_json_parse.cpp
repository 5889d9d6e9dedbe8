// The reader against a bare nlohmann parse: every document reads the same, key order and
// repeated keys included; only the nesting and key limits refuse what nlohmann would take.
#include "Json.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The result holds keys + 1 members, because "last" always follows the numbered ones: object(9999)
// writes 10,000 keys. That closing member also absorbs the comma left by the loop, so object(0) is
// still valid JSON. The extra text goes in verbatim and has to bring its own leading comma.
std::string object(int keys, const std::string &extra = {})
{
    std::string text = "{";
    for (int i = 0; i < keys; ++i)
        text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return text + "\"last\":\"1\"" + extra + "}";
}

// Only the brackets are counted by depth; a container passed as inside adds its own level, so
// nested(511, "[]") is 512 levels deep. Depth must not be negative, since the cast to size_t would
// turn it into an enormous length.
std::string nested(int depth, const std::string &inside = "1")
{
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

// Each row mixes every scalar kind with multi-byte text: row 3 has "field4":"值 12" among its
// twenty strings, then 3, 3.25, true and null. A count of zero gives an empty array.
std::string rows(int count)
{
    std::string text = "[";
    for (int r = 0; r < count; ++r) {
        text += r ? ",{" : "{";
        for (int f = 0; f < 20; ++f)
            text += (f ? ",\"" : "\"") + std::string("field") + std::to_string(f) + "\":\"值 " + std::to_string(r * f) +
                    "\"";
        text += ",\"n\":" + std::to_string(r) + ",\"x\":" + std::to_string(r) + ".25,\"b\":true,\"z\":null}";
    }
    return text + "]";
}

struct Document
{
    const char *name;
    // A std::string and not a C string, because some documents contain zero bytes that belong to
    // the input.
    std::string text;
};

// Documents nlohmann reads or refuses; ours must do exactly the same.
const std::vector<Document> &awkwardDocuments()
{
    // Built on first use and kept for the whole run. Entries with zero bytes pass an explicit
    // length, for otherwise the constructor would stop at the first zero: "[1]" with three zeros
    // needs 6, and "[1]" with one zero and "garbage" needs 11. A wrong length would silently test
    // another document.
    static const std::vector<Document> documents = {
        {"empty", ""},
        {"only white space", " \r\n\t "},
        {"byte-order mark", "\xEF\xBB\xBF{\"a\":1}"},
        {"byte-order mark alone", "\xEF\xBB\xBF"},
        {"key order", R"({"z":1,"a":2,"m":{"y":[],"b":{}}})"},
        {"repeated key", R"({"b":1,"a":2,"b":{"c":3}})"},
        {"repeated key among many", object(40, R"(,"k7":"again","k39":null)")},
        {"largest unsigned", "[18446744073709551615]"},
        {"beyond 64 bits", R"({"id":123456789012345678901234,"n":"x"})"},
        {"just beyond unsigned", "18446744073709551616"},
        {"smallest signed", "-9223372036854775808"},
        {"below signed", "[-9223372036854775809]"},
        {"beyond double", "[1e400,-1e400]"},
        {"below double", "[1e-400,5e-324,1.7976931348623157e308]"},
        {"negative zeros", "[-0,-0.0,0.0]"},
        {"fractions", "[0.1,2.5e3,-1E-2,100e0]"},
        {"bad numbers", "[01]"},
        {"dangling exponent", "[0.1e]"},
        {"plus sign", "[+1]"},
        {"not a number", "[NaN]"},
        {"escapes", R"(["\u00e9\ud83d\ude00\n\"\\\/","\u0000"])"},
        {"lone high surrogate", R"(["\ud800"])"},
        {"lone low surrogate", R"(["\udc00x"])"},
        {"control character", "[\"a\x01\"]"},
        {"invalid UTF-8", "[\"\xFF\"]"},
        {"invalid UTF-8 in a key", "{\"\xC3\":1}"},
        {"overlong UTF-8", "[\"\xC0\xAF\"]"},
        {"surrogate as UTF-8", "[\"\xED\xA0\x80\"]"},
        {"truncated UTF-8", "[\"\xE6\x96\"]"},
        {"Chinese", R"({"姓名":"张三","项目":["游泳","田径"]})"},
        {"trailing value", "1 2"},
        {"trailing text", "[1] x"},
        {"zero padding", std::string("[1]\0\0\0", 6)},
        {"zero byte before text", std::string("[1]\0garbage", 11)},
        {"zero byte in a string", std::string("[\"a\0b\"]", 7)},
        {"zero byte inside", std::string("[1\0]", 4)},
        {"trailing comma", "[1,]"},
        {"single quotes", "['a']"},
        {"comment", "/* a */ [1]"},
        {"unclosed", R"({"a":[1,2)"},
        {"key without value", R"({"a"})"},
        {"scalars", R"(["text",true,false,null,42])"},
        {"bare string", R"("text")"},
        {"bare literal", "null"},
        {"misspelt literal", "[tru]"},
        {"brackets in strings", R"(["[[[[{{{{","]]]]}}}}"])"},
        {"512 levels", nested(512)},
        {"512 levels, the last empty", nested(511, "[]")},
        {"512 levels of objects and arrays",
         [] {
             std::string text;
             // Each round opens an object and an array, so 256 rounds make 512 levels.
             for (int i = 0; i < 256; ++i)
                 text += "{\"a\":[";
             // The closers come in reverse order of the openers, "]}" for each "{\"a\":[", or the
             // text would not be valid JSON.
             return text + "1" + [] {
                 std::string close;
                 for (int i = 0; i < 256; ++i)
                     close += "]}";
                 return close;
             }();
         }()},
        {"512 levels with a big number", nested(512, "99999999999999999999999")},
        {"10,000 keys", object(9999)},
        {"10,000 keys with a big number", object(9998, ",\"big\":123456789012345678901234")},
        {"repeated keys with a big number", R"({"b":1,"a":2,"b":{"c":3},"big":123456789012345678901234,"a":[4]})"},
        {"repeated keys among many with a big number",
         object(40, R"(,"k7":"again","big":-123456789012345678901234,"k39":null,"big":{"k1":[]})")},
        {"big numbers deep inside", nested(40, R"({"a":[123456789012345678901234,{"b":-1e-7,"c":"\u00e9"}],"d":{}})")},
        {"byte-order mark and a big number", "\xEF\xBB\xBF[123456789012345678901234]"},
        {"zero padding after a big number", std::string("[123456789012345678901234]\0\0", 28)},
        {"a big number and trailing text", "[123456789012345678901234] x"},
        {"a big number and invalid UTF-8", "[123456789012345678901234,\"\xFF\"]"},
        {"rows", rows(500)},
    };
    return documents;
}

// Comparing dumps is stricter than comparing values: nlohmann holds 1 equal to 1.0 and -0.0 equal
// to 0.0, but they print differently. The replace handler keeps a string with invalid UTF-8 from
// throwing in the middle of a test.
std::string dumped(const Json &value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

TEST(JsonParse, ReadsEveryDocumentAsNlohmannDoes)
{
    for (const Document &document : awkwardDocuments()) {
        SCOPED_TRACE(document.name);
        // The length comes from the string, so embedded zero bytes reach the reader as well.
        const QByteArray bytes(document.text.data(), qsizetype(document.text.size()));
        // With exceptions turned off, a refused document comes back as a discarded value, which is
        // what the verdicts below are compared with.
        const Json reference = Json::parse(document.text, nullptr, false);
        // Starting from a filled value shows that a refusal clears the output and does not just
        // leave it alone.
        Json ours = Json::array({"left over"});
        const bool read = ParseJson(bytes, ours);
        // A failed assertion ends the whole test, so later documents are not tried; the trace
        // names the one that stopped it. The verdict has to be checked apart from the value,
        // because the document "null" is read successfully and also yields null.
        ASSERT_EQ(read, !reference.is_discarded());
        if (!read) {
            EXPECT_TRUE(ours.is_null());
            continue;
        }
        EXPECT_EQ(ours, reference);
        EXPECT_EQ(dumped(ours), dumped(reference)); // key order, number forms
        // Raw data has no room behind it and is read from a copy; the result is the same.
        Json fromRaw;
        // The raw array only borrows the characters of bytes, which must stay alive and unchanged
        // during the call.
        ASSERT_TRUE(ParseJson(QByteArray::fromRawData(bytes.constData(), bytes.size()), fromRaw));
        EXPECT_EQ(dumped(fromRaw), dumped(ours));
    }
}

// Deeper nesting could run the stack out and more keys take quadratic time: both refused,
// also where a number sends the document to nlohmann.
TEST(JsonParse, LimitsRefuseWhatNlohmannWouldRead)
{
    // Keys count as written, before repeats are merged: object(9990, ...) with ten repeats has
    // 9990 + 1 + 10 = 10,001 keys but only 9,991 distinct ones, and is still refused. An innermost
    // empty array counts as a level too, which makes nested(512, "[]") one too deep.
    const std::vector<Document> documents = {
        {"513 levels", nested(513)},
        {"513 levels, the last empty", nested(512, "[]")},
        {"512 levels holding an object", nested(512, R"({"a":1})")},
        {"100,000 levels", nested(100000)},
        {"513 levels of objects",
         [] {
             std::string text;
             for (int i = 0; i < 513; ++i)
                 text += "{\"a\":";
             return text + "1" + std::string(513, '}');
         }()},
        {"513 levels with a big number", nested(513, "99999999999999999999999")},
        {"10,001 keys", object(10000)},
        {"40,000 keys", object(39999)},
        {"10,001 keys inside an array", "[1," + object(10000) + "]"},
        {"10,001 keys with a big number", object(9999, ",\"big\":123456789012345678901234")},
        {"10,001 keys of which one repeats, with a big number", object(9999, ",\"k1\":123456789012345678901234")},
        {"10,001 keys of which ten repeat",
         object(9990, R"(,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10)")},
    };
    for (const Document &document : documents) {
        SCOPED_TRACE(document.name);
        // If nlohmann refused the text as well, the refusal below would say nothing about the
        // limits.
        ASSERT_FALSE(Json::parse(document.text, nullptr, false).is_discarded()) << "not a limit case";
        Json ours = 1;
        EXPECT_FALSE(ParseJson(QByteArray::fromStdString(document.text), ours));
        EXPECT_TRUE(ours.is_null());
    }
}

// A number beyond 64 bits sends the whole reply to the other reader, which builds the same
// value: here a megabyte of ten objects of 10,000 keys each, read as the same reply with that
// number written as the double it becomes.
TEST(JsonParse, ABigNumberInALargeReplyReadsAsTheDoubleItBecomes)
{
    // The given number lands in object 3 at k5000, after 35,000 ordinary members, so the reader is
    // well into the document when it meets it. Every other member has its own index as its value.
    const auto reply = [](const std::string &first) {
        std::string text = R"({"result":[{"Ret":"0","Msg":"OK","Data":[)";
        for (int o = 0; o < 10; ++o) {
            text += o ? ",{" : "{";
            for (int k = 0; k < 10000; ++k)
                text += (k ? ",\"k" : "\"k") + std::to_string(k) +
                        "\":" + (o == 3 && k == 5000 ? first : std::to_string(k));
            text += "}";
        }
        return text + "]}]}";
    };
    const std::string big = reply("123456789012345678901234");
    // Guards the size the test is about, should the generator ever be shortened.
    ASSERT_GT(big.size(), 1000000u);
    Json wide;
    ASSERT_TRUE(ParseJson(QByteArray::fromStdString(big), wide));
    Json plain;
    // This is the shortest decimal form of the double nearest to the long integer, so both replies
    // must dump to the same characters.
    ASSERT_TRUE(ParseJson(QByteArray::fromStdString(reply("1.2345678901234568e+23")), plain));
    EXPECT_EQ(dumped(wide), dumped(plain));
    EXPECT_TRUE(wide["result"][0]["Data"][3]["k5000"].is_number_float());
}

// Text cut from the front of its array has free space before it and none after: it is read
// from a copy, never past the end of its allocation.
TEST(JsonParse, TextCutFromTheFrontOfItsArray)
{
    const QByteArray text = QByteArrayLiteral(R"({"rows":[{"a":"值","b":[1,2.5,null]}],"n":123456789})");
    QByteArray buffer(200 + text.size(), Qt::Uninitialized);
    // The filler is made of opening brackets, so a reader that started at the front of the
    // allocation would see a different, unclosed document.
    std::fill_n(buffer.data(), 200, '[');
    std::copy_n(text.constData(), text.size(), buffer.data() + 200);
    // Removing from the front moves the start of the data forward and leaves the end where it was.
    buffer.remove(0, 200);
    ASSERT_EQ(buffer, text);
    // Checks the memory layout the test depends on; with spare room at the end the case would not
    // be exercised.
    ASSERT_EQ(buffer.data_ptr().freeSpaceAtEnd(), 0);
    Json value;
    ASSERT_TRUE(ParseJson(buffer, value));
    // The source text can serve as the expected value because it is already in compact dump form,
    // with no spaces and with its keys in the order they are read.
    EXPECT_EQ(dumped(value), text.toStdString());
}

// The stand-in parses requests on its server threads while the client parses replies.
TEST(JsonParse, ThreadsParseAtTheSameTime)
{
    // Long rows, many keys, deep nesting and a tiny array, all within the limits, so each parse
    // should succeed and take a different time.
    const std::vector<QByteArray> texts = {QByteArray::fromStdString(rows(300)),
                                           QByteArray::fromStdString(object(5000)),
                                           QByteArray::fromStdString(nested(400)), "[1,2,3]"};
    std::vector<std::string> expected;
    for (const QByteArray &text : texts)
        expected.push_back(dumped(Json::parse(text.toStdString())));
    // One counter per thread: each thread writes only its own element, so no lock is needed, and
    // the counters are read after the joins.
    std::vector<int> mismatches(8, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < mismatches.size(); ++t) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                // Neighbouring threads start on different texts and rotate: thread 3 in round 2
                // takes (3 + 2) % 4 = 1. Twenty rounds give each thread every text five times.
                const size_t which = (t + size_t(round)) % texts.size();
                Json value;
                if (!ParseJson(texts[which], value) || dumped(value) != expected[which])
                    ++mismatches[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}
