/*
 * Encodes texts with CQR_Encode and checks the result from two sides. Some tests ask the encoder
 * itself about segments, version, mask and modules; the others draw the matrix to a PNG and have
 * ZbarDecode read it back, so encoder and expectation do not share a mistake. The fixture supplies
 * that round trip and a repeatable text generator. Throughout, a requested version of 0 leaves the
 * version to the encoder, a mask of -1 leaves the mask to it, and a length of 0 takes the text up
 * to its terminating zero.
 */
#include "QR_Encode.h"
#include "QrTestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Result of one round trip. When ok is false, version and decoded keep their defaults, so check ok
// before comparing them.
struct Symbol
{
    bool ok = false;
    int version = 0;
    QByteArray decoded;
};

class QrEncode : public ::testing::Test
{
protected:
    // Encodes, saves the drawn matrix and decodes the saved file. A refusal returns before any
    // image is written. The running count gives each symbol of a test its own file name, so no
    // decode can read an earlier picture.
    Symbol EncodeAndRead(const QByteArray &text, int level, int version = 0, bool grow = true, int mask = -1)
    {
        Symbol s;
        auto qr = std::make_unique<CQR_Encode>();
        s.ok = qr->EncodeQrText(level, version, grow, mask, text.constData(), int(text.size()));
        if (!s.ok)
            return s;
        s.version = qr->Version();
        const QString path = dir.filePath(QStringLiteral("qr%1.png").arg(++count));
        QrMatrixImage(*qr).save(path);
        s.decoded = ZbarDecode(path);
        return s;
    }

    // Builds a repeatable text by stepping 7 places through the alphabet, plus one more after
    // every third character: ten digits give 0, 7, 4, 2, 9, 6. The alphabet must not be empty,
    // because its length is the divisor. The pinned masks depend on these exact characters, so
    // changing the formula invalidates that table.
    static QByteArray Filler(int length, const char *alphabet)
    {
        QByteArray text;
        const int n = int(strlen(alphabet));
        for (int i = 0; i < length; ++i)
            text.append(alphabet[(i * 7 + i / 3) % n]);
        return text;
    }

    QTemporaryDir dir;
    int count = 0;
};

TEST_F(QrEncode, SegmentsAreChosenByBitCost)
{
    struct Case
    {
        // In "12345ABCDE12345" one alphanumeric segment costs 4 + 9 + 83 = 96 bits, against 31 +
        // 41 + 31 = 103 for three. "abc123" is a tie at 60 bits between one byte segment and the
        // split, and the split is expected. The kanji length counts bytes: one character, length
        // 2.
        const char *text;
        std::vector<std::pair<int, int>> segments; // mode, length
    } cases[] = {
        {"ABC123", {{CQR_Encode::ModeAlphanumeric, 6}}},
        {"abc123", {{CQR_Encode::ModeByte, 3}, {CQR_Encode::ModeNumeric, 3}}},
        {"12345ABCDE12345", {{CQR_Encode::ModeAlphanumeric, 15}}},
        {"0123456789", {{CQR_Encode::ModeNumeric, 10}}},
        {"\x88\x9F", {{CQR_Encode::ModeKanji, 2}}},
    };
    for (const auto &c : cases) {
        CQR_Encode qr;
        ASSERT_TRUE(qr.EncodeQrText(1, 0, true, -1, c.text, 0)) << c.text;
        // Must stop the test on a mismatch, since the loop below indexes the expected list by the
        // encoder's count.
        ASSERT_EQ(qr.SegmentCount(), int(c.segments.size())) << c.text;
        for (int i = 0; i < qr.SegmentCount(); ++i) {
            EXPECT_EQ(qr.SegmentMode(i), c.segments[i].first) << c.text;
            EXPECT_EQ(qr.SegmentLength(i), c.segments[i].second) << c.text;
        }
    }
    // Mode indicator 4, count field 9, and three pairs at 11 bits: 4 + 9 + 33 = 46. The sum below
    // is 36 for the bytes plus 24 for the digits.
    EXPECT_EQ(CQR_Encode::SegmentBitLength(CQR_Encode::ModeAlphanumeric, 6, 0), 46);
    EXPECT_EQ(CQR_Encode::SegmentBitLength(CQR_Encode::ModeByte, 3, 0) +
                  CQR_Encode::SegmentBitLength(CQR_Encode::ModeNumeric, 3, 0),
              60);
}

TEST_F(QrEncode, VersionChoice)
{
    CQR_Encode qr;
    ASSERT_TRUE(qr.EncodeQrText(0, 0, false, -1, "HELLO", 0));
    EXPECT_EQ(qr.Version(), 1);
    // The side is 17 + 4 × version: 21 for version 1, 61 for version 11.
    EXPECT_EQ(qr.SymbolSize, 21);

    // The search starts in the group of the requested version.
    ASSERT_TRUE(qr.EncodeQrText(2, 11, false, 0, "http://example.com/r/1", 0));
    EXPECT_EQ(qr.Version(), 11);
    EXPECT_EQ(qr.SymbolSize, 61);

    // 140 bytes need version 7 at level L.
    const QByteArray text = Filler(140, "abcdefghijklmnopqrstuvwxyz");
    // Version 5 at level L holds 106 bytes, so without growth the request is refused; the same
    // call with growth moves on to 7.
    EXPECT_FALSE(qr.EncodeQrText(0, 5, false, -1, text.constData(), int(text.size())));
    ASSERT_TRUE(qr.EncodeQrText(0, 5, true, -1, text.constData(), int(text.size())));
    EXPECT_EQ(qr.Version(), 7);
}

TEST_F(QrEncode, MatrixShapeAndMask)
{
    CQR_Encode qr;
    ASSERT_TRUE(qr.EncodeQrText(3, 0, true, -1, "Mask choice", 0));
    EXPECT_GE(qr.MaskNumber(), 0);
    EXPECT_LE(qr.MaskNumber(), 7);
    // The standard's fixed dark module, which no mask may change. The first index is the column.
    EXPECT_EQ(qr.ModuleMatrix[8][qr.SymbolSize - 8], 1);
    for (int x = 0; x < qr.SymbolSize; ++x)
        for (int y = 0; y < qr.SymbolSize; ++y)
            ASSERT_LE(qr.ModuleMatrix[x][y], 1);
    // Top-left finder: dark ring, light ring, dark core.
    EXPECT_EQ(qr.ModuleMatrix[0][0], 1);
    EXPECT_EQ(qr.ModuleMatrix[1][1], 0);
    EXPECT_EQ(qr.ModuleMatrix[3][3], 1);
    // Corner of the light separator around the finder.
    EXPECT_EQ(qr.ModuleMatrix[7][7], 0);

    // The same text twice gives the same mask: the choice is deterministic.
    CQR_Encode again;
    ASSERT_TRUE(again.EncodeQrText(3, 0, true, -1, "Mask choice", 0));
    EXPECT_EQ(again.MaskNumber(), qr.MaskNumber());
}

TEST_F(QrEncode, AutomaticMaskChoicePinned)
{
    // The mask each symbol gets from the lowest penalty, over numeric, alphanumeric and byte
    // texts of versions 1 to 40 and every level: speeding up the penalty must change none.
    struct Case
    {
        // The level runs from 0 (L) to 3 (H). For {0, 45, 3, 3, 5}, 45 digits take 164 bits;
        // version 2-H offers 128 and version 3-H 208, hence version 3.
        int alphabet, length, level, version, mask;
    };
    const char *alphabets[] = {"0123456789",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", "abcdefghijklmnopqrstuvwxyz{}[]~@&^"};
    const Case cases[] = {
        {0, 1, 0, 1, 7},     {0, 7, 1, 1, 0},     {0, 20, 2, 1, 4},    {0, 45, 3, 3, 5},    {0, 90, 0, 3, 4},
        {0, 160, 1, 5, 6},   {0, 300, 2, 9, 1},   {0, 520, 3, 15, 4},  {0, 800, 0, 12, 1},  {0, 1200, 1, 17, 1},
        {0, 1700, 2, 25, 1}, {0, 2300, 3, 34, 1}, {1, 1, 1, 1, 0},     {1, 7, 2, 1, 6},     {1, 20, 3, 2, 2},
        {1, 45, 0, 2, 7},    {1, 90, 1, 4, 6},    {1, 160, 2, 9, 4},   {1, 300, 3, 15, 4},  {1, 520, 0, 12, 4},
        {1, 800, 1, 18, 3},  {1, 1200, 2, 28, 3}, {1, 1700, 3, 39, 2}, {1, 2300, 0, 29, 6}, {2, 1, 2, 1, 0},
        {2, 7, 3, 1, 2},     {2, 20, 0, 2, 4},    {2, 45, 1, 4, 7},    {2, 90, 2, 8, 5},    {2, 160, 3, 13, 6},
        {2, 300, 0, 11, 4},  {2, 520, 1, 18, 6},  {2, 800, 2, 27, 4},  {2, 1200, 3, 39, 2}, {2, 1700, 0, 30, 2},
        {2, 2300, 1, 40, 5},
    };
    for (const Case &c : cases) {
        const QByteArray text = Filler(c.length, alphabets[c.alphabet]);
        auto qr = std::make_unique<CQR_Encode>();
        ASSERT_TRUE(qr->EncodeQrText(c.level, 0, true, -1, text.constData(), int(text.size())));
        EXPECT_EQ(qr->Version(), c.version) << c.alphabet << "/" << c.length;
        EXPECT_EQ(qr->MaskNumber(), c.mask) << c.alphabet << "/" << c.length;
    }
}

TEST_F(QrEncode, RefusesBadArguments)
{
    // One object takes all the refusals, so the size check after them shows that none left a
    // symbol behind. That check has to stay ahead of the first successful encode.
    CQR_Encode qr;
    EXPECT_FALSE(qr.EncodeQrText(4, 0, true, -1, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(-1, 0, true, -1, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, 41, true, -1, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, -1, true, -1, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, 0, true, 8, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, 0, true, -2, "A", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, 0, true, -1, "", 0));
    EXPECT_FALSE(qr.EncodeQrText(0, 0, true, -1, nullptr, 3));
    EXPECT_EQ(qr.SymbolSize, 0);
    // Version 40 at level Q holds 1663 bytes.
    const QByteArray tooLong = Filler(1700, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_FALSE(qr.EncodeQrText(2, 0, true, -1, tooLong.constData(), int(tooLong.size())));
    const QByteArray fits = Filler(1663, "abcdefghijklmnopqrstuvwxyz");
    ASSERT_TRUE(qr.EncodeQrText(2, 0, true, -1, fits.constData(), int(fits.size())));
    EXPECT_EQ(qr.Version(), 40);
    // Alternating classes make thousands of segments; refused, not overrun.
    const QByteArray mixed = Filler(7000, "a1");
    EXPECT_FALSE(qr.EncodeQrText(0, 0, true, -1, mixed.constData(), int(mixed.size())));
}

TEST_F(QrEncode, DecodesInEveryMode)
{
    // The 31 digits leave a single one after ten groups of three, and the mixed text can change
    // mode inside the symbol.
    const QByteArray texts[] = {
        "0123456789012345678901234567890",
        "HTTP://EXAMPLE.COM/RESULTS/2024 $%*+-./:",
        "https://example.com/results?game=12&sport=3",
        "Mixed 123 MIXED abc 4567890123 XYZ",
        QByteArray("\xe4\xb8\xad\xe5\x9b\xbd\xe9\x9d\x92\xe5\xb0\x91\xe5\xb9\xb4 2024"), // UTF-8 Chinese
    };
    for (int level = 0; level < 4; ++level) {
        for (const QByteArray &text : texts) {
            const Symbol s = EncodeAndRead(text, level);
            ASSERT_TRUE(s.ok) << text.constData();
            EXPECT_EQ(s.decoded, text) << "level " << level << " version " << s.version;
        }
    }
    // Shift-JIS kanji goes in kanji mode; the decoder gives the character back as UTF-8.
    const Symbol kanji = EncodeAndRead(QByteArray("\x88\x9F"), 1);
    ASSERT_TRUE(kanji.ok);
    EXPECT_EQ(kanji.decoded, QByteArray("\xe4\xba\x9c")); // U+4E9C
}

TEST_F(QrEncode, DecodesEveryVersionAndLevelFilled)
{
    const char *alphabets[] = {"0123456789",
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:", "abcdefghijklmnopqrstuvwxyz"};
    for (int version = 1; version <= 40; ++version) {
        for (int level = 0; level < 4; ++level) {
            // Fill most of the symbol so that every block carries data.
            const int codewords = CQR_Encode::DataCodewordCount(version, level);
            const int mode = (version + level) % 3;
            // Four codewords are held back for the mode indicator and count field, which need at
            // most 20 bits here. Ten bits carry three digits and eleven carry two alphanumerics,
            // so version 1 level 2 with 13 codewords gets 9 × 8 / 10 × 3 = 21 digits. Dividing
            // before multiplying keeps whole groups.
            const int length =
                mode == 0 ? (codewords - 4) * 8 / 10 * 3 : (mode == 1 ? (codewords - 4) * 8 / 11 * 2 : codewords - 4);
            const QByteArray text = Filler(length, alphabets[mode]);
            // Growth is off, so a text that is too long fails instead of moving to a larger
            // version. The last argument cycles through -1 to 7, covering the automatic choice and
            // all eight masks: version 9 level 0 gives -1, version 8 level 0 gives 7.
            const Symbol s = EncodeAndRead(text, level, version, false, (version + level) % 9 - 1);
            ASSERT_TRUE(s.ok) << "version " << version << " level " << level;
            ASSERT_EQ(s.version, version);
            EXPECT_EQ(s.decoded, text) << "version " << version << " level " << level << " mode " << mode;
        }
    }
}

} // namespace
