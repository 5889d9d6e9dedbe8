#pragma once
// AES-128 block cipher (10 rounds), blocks processed in place (ECB). Uses the processor's
// AES instructions when it has them, table code otherwise; both give the same bytes.

#include <array>
#include <cstdint>

class AES
{
public:
    using Block = std::array<uint8_t, 16>;

    explicit AES(const uint8_t key[16]);
    virtual ~AES() = default;

    void EncryptBlock(uint8_t block[16]) const;
    void DecryptBlock(uint8_t block[16]) const;
    // Every whole 16-byte block below length, each on its own; returns the buffer.
    uint8_t *EncryptBuffer(uint8_t *buffer, int length) const;
    uint8_t *DecryptBuffer(uint8_t *buffer, int length) const;

    // Whether the AES instructions are used; tests turn them off to check the table code.
    static bool HardwareInUse();
    static void AllowHardware(bool allowed);

private:
    void KeyExpansion(const uint8_t key[16]);

    std::array<uint8_t, 176> roundKeys{}; // 11 round keys of 16 bytes
    std::array<uint32_t, 44> encKeys{};   // the same as column words
    std::array<uint32_t, 44> decKeys{};   // in decryption order, InvMixColumns applied to 1..9
    std::array<uint8_t, 176> hwDecKeys{}; // the same as bytes, for the AES instructions
};
