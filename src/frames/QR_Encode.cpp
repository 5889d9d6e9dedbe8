#include "QR_Encode.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Error-correction codewords per block and number of blocks, per level (L, M, Q, H)
// and version; with the raw module count they give the standard's block table.
constexpr int8_t EccPerBlock[4][41] = {
    {-1, 7,  10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {-1, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {-1, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};
constexpr int8_t BlockCount[4][41] = {
    {-1, 1, 1, 1,  1,  1,  2,  2,  2,  2,  4,  4,  4,  4,  4,  6,  6,  6,  6,  7, 8,
     8,  9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {-1, 1,  1,  1,  2,  2,  4,  4,  4,  5,  5,  5,  8,  9,  9,  10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {-1, 1,  1,  2,  2,  4,  4,  6,  6,  8,  8,  8,  10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {-1, 1,  1,  2,  4,  4,  4,  5,  6,  8,  8,  11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Character-count field lengths by mode and version group (1-9, 10-26, 27-40).
constexpr int CountBits[4][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}, {8, 10, 12}};
// Format information level bits for L, M, Q, H.
constexpr int FormatLevelBits[4] = {1, 0, 3, 2};

int TotalCodewords(int version)
{
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        modules -= (25 * align - 10) * align - 55;
        if (version >= 7)
            modules -= 36;
    }
    return modules / 8;
}

// Centre coordinates of the alignment patterns; returns their number.
int AlignmentCentres(int version, int *out)
{
    if (version == 1)
        return 0;
    const int count = version / 7 + 2;
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    out[0] = 6;
    for (int i = count - 1, pos = version * 4 + 10; i >= 1; --i, pos -= step)
        out[i] = pos;
    return count;
}

int GroupOf(int version)
{
    return version <= 9 ? 0 : (version <= 26 ? 1 : 2);
}

struct GaloisTables
{
    uint8_t exp[512] = {};
    uint8_t log[256] = {};
    constexpr GaloisTables()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            exp[i] = uint8_t(x);
            log[x] = uint8_t(i);
            x <<= 1;
            if (x & 0x100)
                x ^= 0x11D; // x^8 + x^4 + x^3 + x^2 + 1
        }
        for (int i = 255; i < 512; ++i)
            exp[i] = exp[i - 255];
    }
};
constexpr GaloisTables Gf;

bool IsAlphanumericByte(uint8_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ' || c == '$' || c == '%' || c == '*' ||
           c == '+' || c == '-' || c == '.' || c == '/' || c == ':';
}

// Well-formed UTF-8 with at least one non-ASCII character: such text goes in byte mode
// whole, since its lead and continuation bytes look like Shift-JIS pairs.
bool IsUtf8Text(const uint8_t *text, int length)
{
    bool nonAscii = false;
    for (int i = 0; i < length;) {
        const uint8_t c = text[i];
        int extra = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        if (i + extra >= length)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((text[i + k] & 0xC0) != 0x80)
                return false;
        }
        nonAscii = true;
        i += extra + 1;
    }
    return nonAscii;
}

} // namespace

int CQR_Encode::DataCodewordCount(int version, int level)
{
    return TotalCodewords(version) - EccPerBlock[level][version] * BlockCount[level][version];
}

bool CQR_Encode::IsKanjiPair(uint8_t first, uint8_t second)
{
    if (((first >= 0x81 && first <= 0x9F) || (first >= 0xE0 && first <= 0xEB)) && second >= 0x40) {
        if ((first == 0x9F && second > 0xFC) || (first == 0xEB && second > 0xBF))
            return false;
        return true;
    }
    return false;
}

int CQR_Encode::KanjiValue(uint8_t first, uint8_t second)
{
    int w = (first << 8) | second;
    w -= (w >= 0x8140 && w <= 0x9FFC) ? 0x8140 : 0xC140;
    return ((w >> 8) & 0xFF) * 0xC0 + (w & 0xFF);
}

int CQR_Encode::AlphanumericValue(uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    switch (c) {
    case ' ':
        return 36;
    case '$':
        return 37;
    case '%':
        return 38;
    case '*':
        return 39;
    case '+':
        return 40;
    case '-':
        return 41;
    case '.':
        return 42;
    case '/':
        return 43;
    default:
        return 44;
    }
}

int CQR_Encode::SegmentBitLength(int mode, int length, int group)
{
    const int head = 4 + CountBits[mode][group];
    switch (mode) {
    case ModeNumeric:
        return head + 10 * (length / 3) + (length % 3 == 0 ? 0 : (length % 3 == 1 ? 4 : 7));
    case ModeAlphanumeric:
        return head + 11 * (length / 2) + 6 * (length % 2);
    case ModeByte:
        return head + 8 * length;
    default:
        return head + 13 * (length / 2);
    }
}

bool CQR_Encode::EncodeQrText(int level, int version, bool autoGrow, int mask, const char *text, int length)
{
    SymbolSize = 0;
    if (level < 0 || level > 3 || version < 0 || version > 40 || mask < -1 || mask > 7 || text == nullptr)
        return false;
    this->level = level;
    maskNumber = mask;
    if (length <= 0)
        length = int(std::strlen(text));
    // Even all digits (10 bits per 3) cannot hold more bytes than this.
    if (length == 0 || length > MaxDataBits * 3 / 10 + 3)
        return false;
    const auto *bytes = reinterpret_cast<const uint8_t *>(text);
    utf8Text = IsUtf8Text(bytes, length);

    const int chosen = ChooseVersion(version, bytes, length);
    if (chosen == 0)
        return false;
    if (version == 0 || version < chosen) {
        if (version != 0 && !autoGrow)
            return false;
        this->version = chosen;
    } else {
        this->version = version;
    }

    const int dataCount = DataCodewordCount(this->version, level);
    const int terminator = dataCount * 8 - dataBitCount < 4 ? dataCount * 8 - dataBitCount : 4;
    AppendBits(0, terminator);
    for (int i = (dataBitCount + 7) / 8, pad = 0; i < dataCount; ++i, ++pad)
        dataCodewords[i] = (pad % 2 == 0) ? 236 : 17;

    BuildCodewords();
    SymbolSize = this->version * 4 + 17;
    BuildMatrix();
    return true;
}

int CQR_Encode::ChooseVersion(int requested, const uint8_t *text, int length)
{
    for (int group = GroupOf(requested == 0 ? 1 : requested); group < 3; ++group) {
        if (!EncodeSegments(text, length, group))
            continue;
        const int first = group == 0 ? 1 : (group == 1 ? 10 : 27);
        const int last = group == 0 ? 9 : (group == 1 ? 26 : 40);
        for (int v = first; v <= last; ++v) {
            if (DataCodewordCount(v, level) >= (dataBitCount + 7) / 8)
                return v;
        }
    }
    return 0;
}

bool CQR_Encode::ClassifySegments(const uint8_t *text, int length)
{
    segmentCount = 0;
    for (int i = 0; i < length;) {
        Mode mode;
        int size = 1;
        if (!utf8Text && i + 1 < length && IsKanjiPair(text[i], text[i + 1])) {
            mode = ModeKanji;
            size = 2;
        } else if (text[i] >= '0' && text[i] <= '9') {
            mode = ModeNumeric;
        } else if (IsAlphanumericByte(text[i])) {
            mode = ModeAlphanumeric;
        } else {
            mode = ModeByte;
        }
        if (segmentCount > 0 && segmentMode[segmentCount - 1] == mode) {
            segmentLength[segmentCount - 1] += size;
        } else {
            if (segmentCount == MaxSegments)
                return false; // so many segments cannot fit any version
            segmentMode[segmentCount] = mode;
            segmentLength[segmentCount] = size;
            ++segmentCount;
        }
        i += size;
    }
    return true;
}

void CQR_Encode::RemoveSegment(int i)
{
    for (int j = i; j < segmentCount - 1; ++j) {
        segmentMode[j] = segmentMode[j + 1];
        segmentLength[j] = segmentLength[j + 1];
    }
    --segmentCount;
}

void CQR_Encode::JoinNumericAlphanumeric(int group)
{
    for (int i = 0; i < segmentCount - 1; ++i) {
        const Mode a = segmentMode[i];
        const Mode b = segmentMode[i + 1];
        if (!((a == ModeNumeric && b == ModeAlphanumeric) || (a == ModeAlphanumeric && b == ModeNumeric)))
            continue;
        const int joined = SegmentBitLength(ModeAlphanumeric, segmentLength[i] + segmentLength[i + 1], group);
        if (joined >= Bits(i, group) + Bits(i + 1, group))
            continue;

        int front = 0;
        if (i > 0 && segmentMode[i - 1] == ModeByte) {
            front = SegmentBitLength(ModeByte, segmentLength[i - 1] + segmentLength[i], group) + Bits(i + 1, group);
            if (joined + Bits(i - 1, group) < front)
                front = 0;
        }
        int behind = 0;
        if (i < segmentCount - 2 && segmentMode[i + 2] == ModeByte) {
            behind = Bits(i, group) + SegmentBitLength(ModeByte, segmentLength[i + 1] + segmentLength[i + 2], group);
            if (joined + Bits(i + 2, group) < behind)
                behind = 0;
        }
        const bool joinFront = (front != 0 && behind != 0) ? front < behind : front != 0;

        if (joinFront) {
            segmentLength[i - 1] += segmentLength[i];
            RemoveSegment(i);
        } else if (behind != 0) {
            segmentMode[i + 1] = ModeByte;
            segmentLength[i + 1] += segmentLength[i + 2];
            RemoveSegment(i + 2);
        } else {
            if (i < segmentCount - 2 && segmentMode[i + 2] == ModeAlphanumeric) {
                segmentLength[i + 1] += segmentLength[i + 2];
                RemoveSegment(i + 2);
            }
            segmentMode[i] = ModeAlphanumeric;
            segmentLength[i] += segmentLength[i + 1];
            RemoveSegment(i + 1);
            if (i > 0 && segmentMode[i - 1] == ModeAlphanumeric) {
                segmentLength[i - 1] += segmentLength[i];
                RemoveSegment(i);
            }
        }
        --i; // look at this position again
    }
}

void CQR_Encode::JoinByteNeighbours(int group)
{
    const int byteHead = CountBits[ModeByte][group] + 4;
    for (int p = 0; p < segmentCount - 1; ++p) {
        const int apart = Bits(p, group) + Bits(p + 1, group);
        int joined = SegmentBitLength(ModeByte, segmentLength[p] + segmentLength[p + 1], group);
        if (p > 0 && segmentMode[p - 1] == ModeByte)
            joined -= byteHead;
        if (p < segmentCount - 2 && segmentMode[p + 2] == ModeByte)
            joined -= byteHead;
        if (joined >= apart)
            continue;
        if (p > 0 && segmentMode[p - 1] == ModeByte) {
            segmentLength[p - 1] += segmentLength[p];
            RemoveSegment(p);
            --p;
        }
        if (p < segmentCount - 2 && segmentMode[p + 2] == ModeByte) {
            segmentLength[p + 1] += segmentLength[p + 2];
            RemoveSegment(p + 2);
        }
        segmentMode[p] = ModeByte;
        segmentLength[p] += segmentLength[p + 1];
        RemoveSegment(p + 1);
        if (p >= 1)
            --p;
    }
}

bool CQR_Encode::AppendBits(uint32_t value, int count)
{
    if (dataBitCount < 0 || dataBitCount + count > MaxDataBits) {
        dataBitCount = -1;
        return false;
    }
    for (int k = count - 1; k >= 0; --k) {
        if ((value >> k) & 1)
            dataCodewords[dataBitCount / 8] |= uint8_t(0x80 >> (dataBitCount % 8));
        ++dataBitCount;
    }
    return true;
}

bool CQR_Encode::EncodeSegments(const uint8_t *text, int length, int group)
{
    if (!ClassifySegments(text, length))
        return false;
    JoinNumericAlphanumeric(group);
    JoinByteNeighbours(group);

    std::memset(dataCodewords, 0, sizeof dataCodewords);
    dataBitCount = 0;
    // UTF-8 text says so (ECI 26), else readers guess Shift-JIS or Latin-1 for its bytes.
    if (utf8Text && !(AppendBits(0x7, 4) && AppendBits(26, 8)))
        return false;
    int at = 0;
    for (int s = 0; s < segmentCount; ++s) {
        const Mode mode = segmentMode[s];
        const int n = segmentLength[s];
        const uint8_t *p = text + at;
        at += n;
        if (!AppendBits(1u << mode, 4) || !AppendBits(uint32_t(mode == ModeKanji ? n / 2 : n), CountBits[mode][group]))
            return false;
        bool ok = true;
        switch (mode) {
        case ModeNumeric:
            for (int i = 0; i < n && ok; i += 3) {
                const int left = n - i < 3 ? n - i : 3;
                uint32_t value = 0;
                for (int k = 0; k < left; ++k)
                    value = value * 10 + (p[i + k] - '0');
                ok = AppendBits(value, left == 3 ? 10 : (left == 2 ? 7 : 4));
            }
            break;
        case ModeAlphanumeric:
            for (int i = 0; i < n && ok; i += 2) {
                if (i + 1 < n)
                    ok = AppendBits(uint32_t(AlphanumericValue(p[i]) * 45 + AlphanumericValue(p[i + 1])), 11);
                else
                    ok = AppendBits(uint32_t(AlphanumericValue(p[i])), 6);
            }
            break;
        case ModeByte:
            for (int i = 0; i < n && ok; ++i)
                ok = AppendBits(p[i], 8);
            break;
        case ModeKanji:
            for (int i = 0; i + 1 < n && ok; i += 2)
                ok = AppendBits(uint32_t(KanjiValue(p[i], p[i + 1])), 13);
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

void CQR_Encode::ComputeEcc(const uint8_t *data, int dataCount, int eccCount, uint8_t *ecc)
{
    // Generator polynomial (x - a^0)(x - a^1)...(x - a^(eccCount-1)), highest term dropped.
    uint8_t generator[31] = {};
    generator[eccCount - 1] = 1;
    for (int i = 0, root = 1; i < eccCount; ++i) {
        for (int j = 0; j < eccCount; ++j) {
            uint8_t product = 0;
            if (generator[j] != 0 && root != 0)
                product = Gf.exp[Gf.log[generator[j]] + Gf.log[root]];
            generator[j] = uint8_t(product ^ (j + 1 < eccCount ? generator[j + 1] : 0));
        }
        root = Gf.exp[i + 1];
    }
    std::memset(blockWork, 0, sizeof blockWork);
    for (int i = 0; i < dataCount; ++i) {
        const uint8_t factor = data[i] ^ blockWork[0];
        std::memmove(blockWork, blockWork + 1, size_t(eccCount - 1));
        blockWork[eccCount - 1] = 0;
        if (factor != 0) {
            for (int j = 0; j < eccCount; ++j) {
                if (generator[j] != 0)
                    blockWork[j] ^= Gf.exp[Gf.log[generator[j]] + Gf.log[factor]];
            }
        }
    }
    std::memcpy(ecc, blockWork, size_t(eccCount));
}

void CQR_Encode::BuildCodewords()
{
    const int blocks = BlockCount[level][version];
    const int eccLen = EccPerBlock[level][version];
    codewordCount = TotalCodewords(version);
    const int shortBlocks = blocks - codewordCount % blocks;
    const int shortTotal = codewordCount / blocks;
    const int shortData = shortTotal - eccLen;

    // Each block's ECC goes into the tail of allCodewords in block order, then is interleaved.
    uint8_t ecc[81][30];
    int start = 0;
    for (int b = 0; b < blocks; ++b) {
        const int len = shortData + (b < shortBlocks ? 0 : 1);
        ComputeEcc(dataCodewords + start, len, eccLen, ecc[b]);
        start += len;
    }
    int out = 0;
    for (int col = 0; col <= shortData; ++col) {
        for (int b = 0, at = 0; b < blocks; ++b) {
            const int len = shortData + (b < shortBlocks ? 0 : 1);
            if (col < len)
                allCodewords[out++] = dataCodewords[at + col];
            at += len;
        }
    }
    for (int col = 0; col < eccLen; ++col) {
        for (int b = 0; b < blocks; ++b)
            allCodewords[out++] = ecc[b][col];
    }
}

void CQR_Encode::SetFunctionModule(int x, int y, bool dark)
{
    ModuleMatrix[x][y] = dark ? 0x30 : 0x20;
}

void CQR_Encode::PlaceFinder(int cx, int cy)
{
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = cx + dx;
            const int y = cy + dy;
            if (x < 0 || y < 0 || x >= SymbolSize || y >= SymbolSize)
                continue;
            const int dist = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            SetFunctionModule(x, y, dist != 2 && dist != 4); // dist 4 is the separator
        }
    }
}

void CQR_Encode::PlaceAlignment(int cx, int cy)
{
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int dist = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
            SetFunctionModule(cx + dx, cy + dy, dist != 1);
        }
    }
}

void CQR_Encode::PlaceVersionInfo()
{
    if (version < 7)
        return;
    int rem = version;
    for (int i = 0; i < 12; ++i)
        rem = (rem << 1) ^ ((rem >> 11) * 0x1F25);
    const int bits = version << 12 | rem;
    for (int i = 0; i < 18; ++i) {
        const bool dark = (bits >> i) & 1;
        const int a = SymbolSize - 11 + i % 3;
        const int b = i / 3;
        SetFunctionModule(a, b, dark);
        SetFunctionModule(b, a, dark);
    }
}

void CQR_Encode::PlaceFunctionPatterns()
{
    std::memset(ModuleMatrix, 0, sizeof ModuleMatrix);
    PlaceFinder(3, 3);
    PlaceFinder(SymbolSize - 4, 3);
    PlaceFinder(3, SymbolSize - 4);
    PlaceFormatInfo(0); // reserves the format areas; overwritten once the mask is known
    PlaceVersionInfo();
    int centres[7];
    const int count = AlignmentCentres(version, centres);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            if (!(ModuleMatrix[centres[i]][centres[j]] & 0x20))
                PlaceAlignment(centres[i], centres[j]);
        }
    }
    for (int i = 8; i < SymbolSize - 8; ++i) {
        if (!(ModuleMatrix[i][6] & 0x20))
            SetFunctionModule(i, 6, i % 2 == 0);
        if (!(ModuleMatrix[6][i] & 0x20))
            SetFunctionModule(6, i, i % 2 == 0);
    }
}

void CQR_Encode::PlaceCodewords()
{
    const int totalBits = codewordCount * 8;
    int bit = 0;
    for (int right = SymbolSize - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;
        const bool upward = ((right + 1) & 2) == 0;
        for (int vert = 0; vert < SymbolSize; ++vert) {
            const int y = upward ? SymbolSize - 1 - vert : vert;
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                if (ModuleMatrix[x][y] & 0x20)
                    continue;
                if (bit < totalBits) {
                    if ((allCodewords[bit / 8] >> (7 - bit % 8)) & 1)
                        ModuleMatrix[x][y] = 0x02;
                    ++bit;
                }
            }
        }
    }
}

void CQR_Encode::ApplyMask(int mask)
{
    for (int x = 0; x < SymbolSize; ++x) {
        for (int y = 0; y < SymbolSize; ++y) {
            uint8_t &m = ModuleMatrix[x][y];
            if (m & 0x20)
                continue;
            bool invert = false;
            switch (mask) {
            case 0:
                invert = (x + y) % 2 == 0;
                break;
            case 1:
                invert = y % 2 == 0;
                break;
            case 2:
                invert = x % 3 == 0;
                break;
            case 3:
                invert = (x + y) % 3 == 0;
                break;
            case 4:
                invert = (y / 2 + x / 3) % 2 == 0;
                break;
            case 5:
                invert = (x * y) % 2 + (x * y) % 3 == 0;
                break;
            case 6:
                invert = ((x * y) % 2 + (x * y) % 3) % 2 == 0;
                break;
            default:
                invert = ((x + y) % 2 + (x * y) % 3) % 2 == 0;
                break;
            }
            const bool dark = ((m & 0x02) != 0) != invert;
            m = uint8_t((m & 0x02) | (dark ? 0x01 : 0));
        }
    }
}

void CQR_Encode::PlaceFormatInfo(int mask)
{
    const int data = FormatLevelBits[level] << 3 | mask;
    int rem = data;
    for (int i = 0; i < 10; ++i)
        rem = (rem << 1) ^ ((rem >> 9) * 0x537);
    const int bits = (data << 10 | rem) ^ 0x5412;
    auto bitAt = [bits](int i) { return ((bits >> i) & 1) != 0; };
    for (int i = 0; i <= 5; ++i)
        SetFunctionModule(8, i, bitAt(i));
    SetFunctionModule(8, 7, bitAt(6));
    SetFunctionModule(8, 8, bitAt(7));
    SetFunctionModule(7, 8, bitAt(8));
    for (int i = 9; i < 15; ++i)
        SetFunctionModule(14 - i, 8, bitAt(i));
    for (int i = 0; i < 8; ++i)
        SetFunctionModule(SymbolSize - 1 - i, 8, bitAt(i));
    for (int i = 8; i < 15; ++i)
        SetFunctionModule(8, SymbolSize - 15 + i, bitAt(i));
    SetFunctionModule(8, SymbolSize - 8, true);
}

namespace {

// Penalty of one line (column or row) of 0/1 modules with four light modules of margin on each
// side: runs of five or more, and 1:1:3:1:1 finder-like patterns with light on either side.
int LinePenalty(const uint8_t *line, int n)
{
    // A run of L >= 5 costs L - 2: one for each of its L - 4 windows of five equal modules,
    // and two more at the window where it starts. Counted without branches on the colours.
    int penalty = 0;
    for (int b = 0; b + 4 < n; ++b) {
        const int diff = (line[b] ^ line[b + 1]) | (line[b + 1] ^ line[b + 2]) | (line[b + 2] ^ line[b + 3]) |
                         (line[b + 3] ^ line[b + 4]);
        const int starts = (line[b - 1] ^ line[b]) | (b == 0);
        penalty += (diff == 0) * (1 + 2 * starts);
    }
    // A window of the 15 modules b-4 .. b+10, the oldest in the top bit.
    constexpr unsigned Core = 0b010111010u << 3; // b-1 .. b+7
    constexpr unsigned CoreMask = 0b111111111u << 3;
    unsigned window = 0;
    for (int i = -4; i < 10; ++i)
        window = (window << 1) | line[i];
    for (int b = 0; b + 6 < n; ++b) {
        window = ((window << 1) | line[b + 10]) & 0x7fffu;
        if ((window & CoreMask) == Core && ((window & 0x7000u) == 0 || (window & 0x7u) == 0))
            penalty += 40;
    }
    return penalty;
}

} // namespace

int CQR_Encode::CountPenalty() const
{
    const int n = SymbolSize;
    constexpr int Margin = 4;
    constexpr int Stride = MaxSymbolSize + 2 * Margin;
    // Columns and rows as contiguous 0/1 lines, so each rule is one pass without re-reading modules.
    std::vector<uint8_t> columns(size_t(n) * Stride, 0), rows(size_t(n) * Stride, 0);
    int dark = 0;
    for (int x = 0; x < n; ++x) {
        uint8_t *column = &columns[size_t(x) * Stride + Margin];
        for (int y = 0; y < n; ++y) {
            const uint8_t d = (ModuleMatrix[x][y] & 0x11) ? 1 : 0;
            column[y] = d;
            rows[size_t(y) * Stride + Margin + size_t(x)] = d;
            dark += d;
        }
    }
    int penalty = 0;
    for (int a = 0; a < n; ++a)
        penalty +=
            LinePenalty(&columns[size_t(a) * Stride + Margin], n) + LinePenalty(&rows[size_t(a) * Stride + Margin], n);
    for (int x = 0; x + 1 < n; ++x) {
        const uint8_t *c0 = &columns[size_t(x) * Stride + Margin];
        const uint8_t *c1 = c0 + Stride;
        int blocks = 0;
        for (int y = 0; y + 1 < n; ++y)
            blocks += ((c0[y] ^ c1[y]) | (c0[y] ^ c0[y + 1]) | (c0[y] ^ c1[y + 1])) == 0;
        penalty += 3 * blocks;
    }
    const int light = n * n - dark;
    penalty += 10 * (std::abs(50 - (100 * light) / (n * n)) / 5);
    return penalty;
}

void CQR_Encode::BuildMatrix()
{
    PlaceFunctionPatterns();
    PlaceCodewords();
    if (maskNumber < 0) {
        int best = 0;
        int bestPenalty = 0;
        for (int m = 0; m < 8; ++m) {
            ApplyMask(m);
            PlaceFormatInfo(m);
            const int p = CountPenalty();
            if (m == 0 || p < bestPenalty) {
                best = m;
                bestPenalty = p;
            }
        }
        maskNumber = best;
    }
    ApplyMask(maskNumber);
    PlaceFormatInfo(maskNumber);
    for (int x = 0; x < SymbolSize; ++x) {
        for (int y = 0; y < SymbolSize; ++y)
            ModuleMatrix[x][y] = (ModuleMatrix[x][y] & 0x11) ? 1 : 0;
    }
}
