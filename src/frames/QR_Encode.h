#pragma once
// QR Code model 2 encoder: versions 1-40, levels L/M/Q/H, numeric, alphanumeric,
// byte and kanji segments chosen by bit cost. Leaves a matrix of dark and light
// modules; draws nothing and adds no quiet zone.

#include <cstdint>

class CQR_Encode
{
public:
    static constexpr int MaxSymbolSize = 177;
    static constexpr int MaxDataCodewords = 2956;
    static constexpr int MaxDataBits = MaxDataCodewords * 8;
    static constexpr int MaxCodewords = 3706;
    static constexpr int MaxSegments = MaxDataCodewords;

    enum Mode : uint8_t { ModeNumeric = 0, ModeAlphanumeric = 1, ModeByte = 2, ModeKanji = 3 };

    CQR_Encode() = default;

    // level 0-3 (L, M, Q, H); version 0 = smallest that holds the data, 1-40 = that one
    // (or the smallest fitting one when autoGrow); mask -1 = lowest penalty, 0-7 = fixed.
    // length <= 0: the text up to its terminating zero byte. Out-of-range arguments fail.
    bool EncodeQrText(int level, int version, bool autoGrow, int mask, const char *text, int length);

    int Level() const { return level; }
    int Version() const { return version; }
    int MaskNumber() const { return maskNumber; }
    int DataBitCount() const { return dataBitCount; }

    int SymbolSize = 0;
    // [column][row]; 1 dark, 0 light after a successful encoding.
    uint8_t ModuleMatrix[MaxSymbolSize][MaxSymbolSize] = {};

    // Segments of the last encoding, for tests and diagnostics.
    int SegmentCount() const { return segmentCount; }
    Mode SegmentMode(int i) const { return segmentMode[i]; }
    int SegmentLength(int i) const { return segmentLength[i]; }

    static int SegmentBitLength(int mode, int length, int group);
    static bool IsKanjiPair(uint8_t first, uint8_t second);
    static int KanjiValue(uint8_t first, uint8_t second);
    static int AlphanumericValue(uint8_t c);
    static int DataCodewordCount(int version, int level);

private:
    int ChooseVersion(int requested, const uint8_t *text, int length);
    bool EncodeSegments(const uint8_t *text, int length, int group);
    bool ClassifySegments(const uint8_t *text, int length);
    void JoinNumericAlphanumeric(int group);
    void JoinByteNeighbours(int group);
    void RemoveSegment(int i);
    int Bits(int i, int group) const { return SegmentBitLength(segmentMode[i], segmentLength[i], group); }
    bool AppendBits(uint32_t value, int count);
    void BuildCodewords();
    void ComputeEcc(const uint8_t *data, int dataCount, int eccCount, uint8_t *ecc);
    void BuildMatrix();
    void PlaceFunctionPatterns();
    void SetFunctionModule(int x, int y, bool dark);
    void PlaceFinder(int cx, int cy);
    void PlaceAlignment(int cx, int cy);
    void PlaceVersionInfo();
    void PlaceCodewords();
    void ApplyMask(int mask);
    void PlaceFormatInfo(int mask);
    int CountPenalty() const;
    bool IsDark(int x, int y) const { return (ModuleMatrix[x][y] & 0x11) != 0; }

    int level = 0;
    int version = 0;
    int maskNumber = 0;
    int dataBitCount = 0;
    uint8_t dataCodewords[MaxDataCodewords] = {};
    int segmentCount = 0;
    Mode segmentMode[MaxSegments] = {};
    int segmentLength[MaxSegments] = {};
    bool utf8Text = false;
    int codewordCount = 0;
    uint8_t allCodewords[MaxCodewords] = {};
    uint8_t blockWork[153] = {};
};
