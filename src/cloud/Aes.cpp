/*
 * Encrypts and decrypts 16-byte blocks in place with AES under a 128-bit key, each block on its
 * own, without chaining or padding. The constructor expands the key once into every form the two
 * implementations need: words for the table-driven rounds and bytes for the processor's AES
 * instructions. Each call then asks HardwareInUse which implementation to take, and both give the
 * same result. Long buffers on the hardware path go through in batches of 32 blocks where the
 * processor allows, then 8, then singly. The lookup tables are built at compile time from sbox.
 */
#include "Aes.h"

#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
// Compiles in the hardware path on x86 only. Elsewhere the table rounds do all the work and
// HardwareInUse returns false.
#define VSC_AES_HW 1
#endif

namespace {

// The other substitution and round tables are derived from this one. It must stay a permutation of
// 0 to 255, or the inverse table would have gaps.
constexpr uint8_t sbox[256] = {
    0x63, 0x7c, 0x77, 0x7b, 0xf2, 0x6b, 0x6f, 0xc5, 0x30, 0x01, 0x67, 0x2b, 0xfe, 0xd7, 0xab, 0x76, 0xca, 0x82, 0xc9,
    0x7d, 0xfa, 0x59, 0x47, 0xf0, 0xad, 0xd4, 0xa2, 0xaf, 0x9c, 0xa4, 0x72, 0xc0, 0xb7, 0xfd, 0x93, 0x26, 0x36, 0x3f,
    0xf7, 0xcc, 0x34, 0xa5, 0xe5, 0xf1, 0x71, 0xd8, 0x31, 0x15, 0x04, 0xc7, 0x23, 0xc3, 0x18, 0x96, 0x05, 0x9a, 0x07,
    0x12, 0x80, 0xe2, 0xeb, 0x27, 0xb2, 0x75, 0x09, 0x83, 0x2c, 0x1a, 0x1b, 0x6e, 0x5a, 0xa0, 0x52, 0x3b, 0xd6, 0xb3,
    0x29, 0xe3, 0x2f, 0x84, 0x53, 0xd1, 0x00, 0xed, 0x20, 0xfc, 0xb1, 0x5b, 0x6a, 0xcb, 0xbe, 0x39, 0x4a, 0x4c, 0x58,
    0xcf, 0xd0, 0xef, 0xaa, 0xfb, 0x43, 0x4d, 0x33, 0x85, 0x45, 0xf9, 0x02, 0x7f, 0x50, 0x3c, 0x9f, 0xa8, 0x51, 0xa3,
    0x40, 0x8f, 0x92, 0x9d, 0x38, 0xf5, 0xbc, 0xb6, 0xda, 0x21, 0x10, 0xff, 0xf3, 0xd2, 0xcd, 0x0c, 0x13, 0xec, 0x5f,
    0x97, 0x44, 0x17, 0xc4, 0xa7, 0x7e, 0x3d, 0x64, 0x5d, 0x19, 0x73, 0x60, 0x81, 0x4f, 0xdc, 0x22, 0x2a, 0x90, 0x88,
    0x46, 0xee, 0xb8, 0x14, 0xde, 0x5e, 0x0b, 0xdb, 0xe0, 0x32, 0x3a, 0x0a, 0x49, 0x06, 0x24, 0x5c, 0xc2, 0xd3, 0xac,
    0x62, 0x91, 0x95, 0xe4, 0x79, 0xe7, 0xc8, 0x37, 0x6d, 0x8d, 0xd5, 0x4e, 0xa9, 0x6c, 0x56, 0xf4, 0xea, 0x65, 0x7a,
    0xae, 0x08, 0xba, 0x78, 0x25, 0x2e, 0x1c, 0xa6, 0xb4, 0xc6, 0xe8, 0xdd, 0x74, 0x1f, 0x4b, 0xbd, 0x8b, 0x8a, 0x70,
    0x3e, 0xb5, 0x66, 0x48, 0x03, 0xf6, 0x0e, 0x61, 0x35, 0x57, 0xb9, 0x86, 0xc1, 0x1d, 0x9e, 0xe1, 0xf8, 0x98, 0x11,
    0x69, 0xd9, 0x8e, 0x94, 0x9b, 0x1e, 0x87, 0xe9, 0xce, 0x55, 0x28, 0xdf, 0x8c, 0xa1, 0x89, 0x0d, 0xbf, 0xe6, 0x42,
    0x68, 0x41, 0x99, 0x2d, 0x0f, 0xb0, 0x54, 0xbb, 0x16};

// Indexed by i / 4 in KeyExpansion, which runs from 1 to 10; entry 0 only keeps the index direct.
constexpr uint8_t rcon[11] = {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36};

// Inverts sbox by swapping index and value: sbox[0] is 0x63, so table[0x63] becomes 0.
struct InverseSbox
{
    uint8_t table[256]{};
    constexpr InverseSbox()
    {
        for (int i = 0; i < 256; ++i)
            table[sbox[i]] = uint8_t(i);
    }
};
constexpr InverseSbox invSbox;

// Doubles in GF(2^8). A top bit shifted out is folded back by the XOR with 0x1b: 0x80 becomes
// 0x1b, while 0x40 simply becomes 0x80.
constexpr uint8_t xtime(uint8_t x)
{
    return uint8_t((x << 1) ^ ((x & 0x80) ? 0x1b : 0x00));
}

// Multiplies by shift and XOR, doubling x for each bit of y. For mul(0x80, 3) the first bit gives
// 0x80, x becomes 0x1b, and the second bit gives 0x80 ^ 0x1b = 0x9b.
constexpr uint8_t mul(uint8_t x, uint8_t y)
{
    uint8_t result = 0;
    while (y) {
        if (y & 1)
            result ^= x;
        x = xtime(x);
        y >>= 1;
    }
    return result;
}

// Products in GF(2^8) by the MixColumns factors, computed once at compile time.
struct MulTable
{
    uint8_t by[256]{};
    constexpr explicit MulTable(uint8_t factor)
    {
        for (int i = 0; i < 256; ++i)
            by[i] = mul(uint8_t(i), factor);
    }
};
// Factors 2 and 3 serve encryption, 9, 11, 13 and 14 decryption. They have to be defined before
// the round tables that read them.
constexpr MulTable mul2(2), mul3(3), mul9(9), mul11(11), mul13(13), mul14(14);

constexpr uint32_t rotr(uint32_t x, int n)
{
    // Shifting a 32-bit value by 32 is undefined, so n == 0 is answered separately; the k = 0
    // tables rely on it.
    return n == 0 ? x : (x >> n) | (x << (32 - n));
}

// Round tables: SubBytes and MixColumns (or their inverses) of one byte, for each of the
// four byte positions of a column word. Big-endian columns: row 0 in the top byte.
struct RoundTables
{
    uint32_t enc[4][256]{};
    uint32_t dec[4][256]{};
    constexpr RoundTables()
    {
        for (int i = 0; i < 256; ++i) {
            const uint8_t s = sbox[i];
            // One byte's share of a whole mixed column. For i = 0, s is 0x63, twice that is 0xc6
            // and three times 0xa5, so e is 0xc66363a5.
            const uint32_t e = (uint32_t(mul2.by[s]) << 24) | (uint32_t(s) << 16) | (uint32_t(s) << 8) | mul3.by[s];
            const uint8_t v = invSbox.table[i];
            const uint32_t d = (uint32_t(mul14.by[v]) << 24) | (uint32_t(mul9.by[v]) << 16) |
                               (uint32_t(mul13.by[v]) << 8) | mul11.by[v];
            // A byte from row k contributes the same four products moved down k rows, which is a
            // right rotation by 8 * k bits: 0xc66363a5 becomes 0xa5c66363 for row 1.
            for (int k = 0; k < 4; ++k) {
                enc[k][i] = rotr(e, 8 * k);
                dec[k][i] = rotr(d, 8 * k);
            }
        }
    }
};
constexpr RoundTables tables;

// Assembles the word by shifts, so the result doesn't depend on the host's byte order or on
// alignment.
inline uint32_t load(const uint8_t *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline void store(uint8_t *p, uint32_t w)
{
    p[0] = uint8_t(w >> 24);
    p[1] = uint8_t(w >> 16);
    p[2] = uint8_t(w >> 8);
    p[3] = uint8_t(w);
}

// Row 0 is the top byte (shift 24) and row 3 the lowest (shift 0), matching load.
inline uint8_t byteOf(uint32_t w, int row)
{
    return uint8_t(w >> (24 - 8 * row));
}

#ifdef VSC_AES_HW
bool CpuHasAes()
{
    // Fills in the processor data that __builtin_cpu_supports reads, so it has to come first.
    __builtin_cpu_init();
    return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
}
const bool cpuHasAes = CpuHasAes();
// Processors with the wide AES instructions (VAES on 512-bit registers) take four blocks per
// instruction.
// Asked of CPUID leaf 7 (VAES: ECX bit 9, AVX-512F: EBX bit 16) and of XCR0, whether the system
// saves the 512-bit registers; the compilers do not agree on a name for VAES in
// __builtin_cpu_supports.
bool CpuHasWideAes()
{
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // The xgetbv instruction below faults unless the system has enabled it, which OSXSAVE reports.
    // This test must therefore stay ahead of it.
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || !(ecx & bit_OSXSAVE))
        return false;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) || !(ecx & (1u << 9)) || !(ebx & (1u << 16)))
        return false;
    unsigned low = 0, high = 0;
    // With ECX 0 this reads XCR0; the bits wanted are all in its low half.
    __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
    // SSE, AVX, the mask registers and both halves of the 512-bit register file.
    constexpr unsigned WideState = 0x02 | 0x04 | 0x20 | 0x40 | 0x80;
    // All five bits must be set. A system that saves only SSE and AVX state gives 0x06 against the
    // required 0xe6, and the wide path stays off.
    return (low & WideState) == WideState;
}
const bool cpuHasWideAes = CpuHasWideAes();
// Shared by all AES objects. Relaxed access is enough because no other data is published through
// it: the keys for both paths are prepared regardless of its value.
std::atomic<bool> hardwareAllowed{true};

// The decryption keys of the equivalent inverse cipher: InvMixColumns of keys 1..9.
__attribute__((target("aes,sse2"))) void HwDecryptionKeys(const uint8_t *encKeys, uint8_t *decKeys)
{
    for (int round = 0; round <= 10; ++round) {
        // Decryption uses the round keys backwards: slot 0 gets key 10, slot 10 gets key 0.
        __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i *>(encKeys + 16 * (10 - round)));
        // The aesdec instruction applies InvMixColumns before it adds the key, so the middle keys
        // need the same transformation. The outer two are used where no such step happens and stay
        // as they are.
        if (round > 0 && round < 10)
            k = _mm_aesimc_si128(k);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(decKeys + 16 * round), k);
    }
}

// Eight blocks in flight, each its own variable: named, they stay in registers through the rounds,
// where an array indexed in loops would go through memory between rounds at -O2.
#define VSC_AES_EIGHT(step) step(0) step(1) step(2) step(3) step(4) step(5) step(6) step(7)

// Thirty-two blocks per step, four to a register; returns the blocks done.
template <bool Decrypt>
__attribute__((target("vaes,avx512f"))) size_t WideCrypt(const uint8_t *keyBytes, uint8_t *buffer, size_t blocks)
{
    __m512i k[11];
    for (int i = 0; i < 11; ++i) {
        // The instruction works on four separate 128-bit lanes, so each round key is repeated four
        // times to fill the register.
        uint8_t four[64];
        for (int q = 0; q < 4; ++q)
            std::memcpy(four + 16 * q, keyBytes + 16 * i, 16);
        k[i] = _mm512_loadu_si512(four);
    }
    auto *p = reinterpret_cast<__m512i *>(buffer);
    size_t i = 0;
    // Here i counts registers of four blocks, hence the factor 4. With 45 blocks the first pass
    // fits (32 <= 45), the second doesn't (64 > 45), and 32 is returned.
    for (; 4 * (i + 8) <= blocks; i += 8) {
        __m512i *q = p + i;
#define VSC_AES_WIDE_LOAD(j) __m512i b##j = _mm512_xor_si512(_mm512_loadu_si512(q + j), k[0]);
        VSC_AES_EIGHT(VSC_AES_WIDE_LOAD)
#undef VSC_AES_WIDE_LOAD
        for (int r = 1; r < 10; ++r) {
            const __m512i key = k[r];
#define VSC_AES_WIDE_ROUND(j) b##j = Decrypt ? _mm512_aesdec_epi128(b##j, key) : _mm512_aesenc_epi128(b##j, key);
            VSC_AES_EIGHT(VSC_AES_WIDE_ROUND)
#undef VSC_AES_WIDE_ROUND
        }
// The last round has no MixColumns step, so it needs its own instruction.
#define VSC_AES_WIDE_STORE(j)                                                                                          \
    _mm512_storeu_si512(q + j, Decrypt ? _mm512_aesdeclast_epi128(b##j, k[10]) : _mm512_aesenclast_epi128(b##j, k[10]));
        VSC_AES_EIGHT(VSC_AES_WIDE_STORE)
#undef VSC_AES_WIDE_STORE
    }
    return 4 * i;
}

// Eight independent blocks per step keep the AES unit's pipeline full; the rest one by one.
template <bool Decrypt>
__attribute__((target("aes,sse2"))) void HwCrypt(const uint8_t *keyBytes, uint8_t *buffer, size_t blocks)
{
    // Below 32 blocks WideCrypt would do nothing but set up its keys. Of 45 blocks it does 32,
    // leaving 13: one batch of eight below and five singly.
    if (cpuHasWideAes && blocks >= 32) {
        const size_t done = WideCrypt<Decrypt>(keyBytes, buffer, blocks);
        buffer += 16 * done;
        blocks -= done;
    }
    __m128i k[11];
    for (int i = 0; i < 11; ++i)
        k[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(keyBytes + 16 * i));
    auto *p = reinterpret_cast<__m128i *>(buffer);
    size_t i = 0;
    for (; i + 8 <= blocks; i += 8) {
        __m128i *q = p + i;
#define VSC_AES_LOAD(j) __m128i b##j = _mm_xor_si128(_mm_loadu_si128(q + j), k[0]);
        VSC_AES_EIGHT(VSC_AES_LOAD)
#undef VSC_AES_LOAD
        for (int r = 1; r < 10; ++r) {
            const __m128i key = k[r];
#define VSC_AES_ROUND(j) b##j = Decrypt ? _mm_aesdec_si128(b##j, key) : _mm_aesenc_si128(b##j, key);
            VSC_AES_EIGHT(VSC_AES_ROUND)
#undef VSC_AES_ROUND
        }
#define VSC_AES_STORE(j)                                                                                               \
    _mm_storeu_si128(q + j, Decrypt ? _mm_aesdeclast_si128(b##j, k[10]) : _mm_aesenclast_si128(b##j, k[10]));
        VSC_AES_EIGHT(VSC_AES_STORE)
#undef VSC_AES_STORE
    }
    // Takes what is left after the batches, and is the whole job when EncryptBlock or DecryptBlock
    // passes a single block.
    for (; i < blocks; ++i) {
        __m128i b = _mm_xor_si128(_mm_loadu_si128(p + i), k[0]);
        for (int r = 1; r < 10; ++r)
            b = Decrypt ? _mm_aesdec_si128(b, k[r]) : _mm_aesenc_si128(b, k[r]);
        _mm_storeu_si128(p + i, Decrypt ? _mm_aesdeclast_si128(b, k[10]) : _mm_aesenclast_si128(b, k[10]));
    }
}
#undef VSC_AES_EIGHT
#endif

} // namespace

bool AES::HardwareInUse()
{
#ifdef VSC_AES_HW
    return cpuHasAes && hardwareAllowed.load(std::memory_order_relaxed);
#else
    return false;
#endif
}

// Switches the whole process, existing objects included, from their next check on. It can only
// hold the hardware back: a processor without AES instructions keeps using the tables.
void AES::AllowHardware(bool allowed)
{
#ifdef VSC_AES_HW
    hardwareAllowed.store(allowed, std::memory_order_relaxed);
#else
    (void)allowed;
#endif
}

AES::AES(const uint8_t key[16])
{
    KeyExpansion(key);
}

// Has to finish before any block is processed, as it fills all the key arrays: roundKeys first,
// then the others derived from it.
void AES::KeyExpansion(const uint8_t key[16])
{
    std::memcpy(roundKeys.data(), key, 16);
    // Words 4 to 43 follow the four key words, making 44 words, or eleven round keys of 16 bytes.
    for (int i = 4; i < 44; ++i) {
        uint8_t temp[4];
        std::memcpy(temp, &roundKeys[size_t(4 * (i - 1))], 4);
        if (i % 4 == 0) {
            // The rotation overwrites temp[0] first, yet temp[3] still needs its old value.
            const uint8_t first = temp[0];
            temp[0] = uint8_t(sbox[temp[1]] ^ rcon[i / 4]);
            temp[1] = sbox[temp[2]];
            temp[2] = sbox[temp[3]];
            temp[3] = sbox[first];
        }
        for (int j = 0; j < 4; ++j)
            roundKeys[size_t(4 * i + j)] = uint8_t(roundKeys[size_t(4 * (i - 4) + j)] ^ temp[j]);
    }
    for (int i = 0; i < 44; ++i)
        encKeys[size_t(i)] = load(&roundKeys[size_t(4 * i)]);
    // The inverse cipher runs the rounds backwards with InvMixColumns folded into keys 1..9.
    for (int round = 0; round <= 10; ++round) {
        for (int c = 0; c < 4; ++c) {
            const uint32_t k = encKeys[size_t(4 * (10 - round) + c)];
            // The dec tables undo sbox before multiplying, so looking up sbox[b] cancels the
            // substitution and leaves InvMixColumns of b alone.
            uint32_t folded = k;
            if (round > 0 && round < 10)
                folded = tables.dec[0][sbox[byteOf(k, 0)]] ^ tables.dec[1][sbox[byteOf(k, 1)]] ^
                         tables.dec[2][sbox[byteOf(k, 2)]] ^ tables.dec[3][sbox[byteOf(k, 3)]];
            decKeys[size_t(4 * round + c)] = folded;
        }
    }
#ifdef VSC_AES_HW
    // Tests the processor, not HardwareInUse, so that hardware allowed later finds its decryption
    // keys ready.
    if (cpuHasAes)
        HwDecryptionKeys(roundKeys.data(), hwDecKeys.data());
#endif
}

void AES::EncryptBlock(uint8_t block[16]) const
{
#ifdef VSC_AES_HW
    if (HardwareInUse())
        return HwCrypt<false>(roundKeys.data(), block, 1);
#endif
    const uint32_t *rk = encKeys.data();
    uint32_t w[4];
    for (int c = 0; c < 4; ++c)
        w[c] = load(block + 4 * c) ^ rk[c];
    for (int round = 1; round < 10; ++round) {
        rk += 4;
        // Each new column reads all four old ones, so results are collected in t before w is
        // replaced. The index (c + row) & 3 is ShiftRows: column 0 takes row 1 from w[1] and row 3
        // from w[3].
        uint32_t t[4];
        for (int c = 0; c < 4; ++c)
            t[c] = tables.enc[0][byteOf(w[c], 0)] ^ tables.enc[1][byteOf(w[(c + 1) & 3], 1)] ^
                   tables.enc[2][byteOf(w[(c + 2) & 3], 2)] ^ tables.enc[3][byteOf(w[(c + 3) & 3], 3)] ^ rk[c];
        std::memcpy(w, t, sizeof w);
    }
    rk += 4;
    for (int c = 0; c < 4; ++c) {
        // The final round leaves out MixColumns, so it uses sbox directly instead of the enc
        // tables.
        const uint32_t out = (uint32_t(sbox[byteOf(w[c], 0)]) << 24) |
                             (uint32_t(sbox[byteOf(w[(c + 1) & 3], 1)]) << 16) |
                             (uint32_t(sbox[byteOf(w[(c + 2) & 3], 2)]) << 8) | sbox[byteOf(w[(c + 3) & 3], 3)];
        store(block + 4 * c, out ^ rk[c]);
    }
}

void AES::DecryptBlock(uint8_t block[16]) const
{
#ifdef VSC_AES_HW
    if (HardwareInUse())
        return HwCrypt<true>(hwDecKeys.data(), block, 1);
#endif
    // These keys are already reversed and folded, which lets the loop run forwards in the same
    // shape as encryption.
    const uint32_t *rk = decKeys.data();
    uint32_t w[4];
    for (int c = 0; c < 4; ++c)
        w[c] = load(block + 4 * c) ^ rk[c];
    for (int round = 1; round < 10; ++round) {
        rk += 4;
        // Rows shift the opposite way from encryption: column 0 takes row 1 from w[3] and row 3
        // from w[1].
        uint32_t t[4];
        for (int c = 0; c < 4; ++c)
            t[c] = tables.dec[0][byteOf(w[c], 0)] ^ tables.dec[1][byteOf(w[(c + 3) & 3], 1)] ^
                   tables.dec[2][byteOf(w[(c + 2) & 3], 2)] ^ tables.dec[3][byteOf(w[(c + 1) & 3], 3)] ^ rk[c];
        std::memcpy(w, t, sizeof w);
    }
    rk += 4;
    for (int c = 0; c < 4; ++c) {
        const uint32_t out = (uint32_t(invSbox.table[byteOf(w[c], 0)]) << 24) |
                             (uint32_t(invSbox.table[byteOf(w[(c + 3) & 3], 1)]) << 16) |
                             (uint32_t(invSbox.table[byteOf(w[(c + 2) & 3], 2)]) << 8) |
                             invSbox.table[byteOf(w[(c + 1) & 3], 3)];
        store(block + 4 * c, out ^ rk[c]);
    }
}

// Works in place and returns the same pointer. Only whole blocks are processed: with length 40, 32
// bytes are encrypted and the last 8 stay as they were.
uint8_t *AES::EncryptBuffer(uint8_t *buffer, int length) const
{
#ifdef VSC_AES_HW
    if (HardwareInUse()) {
        // A negative length turned into size_t would become a huge block count, so it is stopped
        // here; the loop below simply doesn't run for one.
        if (length > 0)
            HwCrypt<false>(roundKeys.data(), buffer, size_t(length) / 16);
        return buffer;
    }
#endif
    for (int offset = 0; offset + 16 <= length; offset += 16)
        EncryptBlock(buffer + offset);
    return buffer;
}

// Mirrors EncryptBuffer with the decryption keys, so bytes it left over at the end are left alone
// here too.
uint8_t *AES::DecryptBuffer(uint8_t *buffer, int length) const
{
#ifdef VSC_AES_HW
    if (HardwareInUse()) {
        if (length > 0)
            HwCrypt<true>(hwDecKeys.data(), buffer, size_t(length) / 16);
        return buffer;
    }
#endif
    for (int offset = 0; offset + 16 <= length; offset += 16)
        DecryptBlock(buffer + offset);
    return buffer;
}
