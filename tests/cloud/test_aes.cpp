/*
 * Checks the block cipher against a published vector, its two implementations against each other,
 * and the string encryptor against the openssl command. The string tests pin down the format:
 * UTF-8 text padded with zero bytes to whole blocks, AES-128 in ECB mode under a 16-byte key, then
 * base64. Which implementation runs is a process-wide switch, so the tests that turn it off also
 * turn it on again.
 */
#include "Aes.h"
#include "Aes_encryptor.h"

#include <QByteArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fromHex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

QByteArray decodeCipher(const QString &base64)
{
    return QByteArray::fromBase64(base64.toLatin1());
}

// Runs a check with the AES instructions (where the processor has them) and with the table code.
template <typename Check> void OnBothPaths(Check check)
{
    for (const bool hardware : {true, false}) {
        AES::AllowHardware(hardware);
        // The label asks what is really in use: on a processor without the instructions both
        // rounds run the table code.
        SCOPED_TRACE(AES::HardwareInUse() ? "AES instructions" : "table code");
        check();
    }
    // Left off, the switch would keep later tests in this process on the table code. A fatal
    // assertion inside check returns only from check, so this line is still reached.
    AES::AllowHardware(true);
}

} // namespace

TEST(Aes, Fips197AppendixC1)
{
    OnBothPaths([] {
        const QByteArray key = fromHex("000102030405060708090a0b0c0d0e0f");
        QByteArray block = fromHex("00112233445566778899aabbccddeeff");
        AES aes(reinterpret_cast<const uint8_t *>(key.constData()));
        aes.EncryptBlock(reinterpret_cast<uint8_t *>(block.data()));
        EXPECT_EQ(block.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"));
        aes.DecryptBlock(reinterpret_cast<uint8_t *>(block.data()));
        EXPECT_EQ(block.toHex(), QByteArray("00112233445566778899aabbccddeeff"));
        // Buffers: every whole block, the partial tail untouched.
        QByteArray buffer = fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeffabcd");
        // The 34 bytes are two whole blocks and the two bytes ab cd; the equal plain blocks give
        // equal cipher blocks because no block depends on the one before.
        aes.EncryptBuffer(reinterpret_cast<uint8_t *>(buffer.data()), int(buffer.size()));
        EXPECT_EQ(buffer.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a69c4e0d86a7b0430d8cdb78070b4c55aabcd"));
        aes.DecryptBuffer(reinterpret_cast<uint8_t *>(buffer.data()), int(buffer.size()));
        EXPECT_EQ(buffer.toHex(), QByteArray("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeffabcd"));
    });
}

// The AES instructions and the table code give the same bytes for every buffer length,
// across the wide steps, the eight-block steps and the blocks left over.
TEST(Aes, HardwareAndTableCodeAgree)
{
    // The comma operator allows the instructions first and then asks, so a switch left off does
    // not pass for a missing feature.
    if (!(AES::AllowHardware(true), AES::HardwareInUse()))
        GTEST_SKIP() << "this processor has no AES instructions";
    auto *random = QRandomGenerator::global();
    for (int blocks = 0; blocks <= 80; ++blocks) {
        uint8_t key[16];
        for (uint8_t &b : key)
            b = uint8_t(random->bounded(256));
        const AES aes(key);
        // From 5 bytes at zero blocks to 1285 at 80; the extra 5 never fill a block, so each
        // length also covers the tail.
        QByteArray plain(blocks * 16 + 5, Qt::Uninitialized);
        for (char &c : plain)
            c = char(random->bounded(256));
        QByteArray results[2];
        for (const bool hardware : {true, false}) {
            AES::AllowHardware(hardware);
            QByteArray cipher = plain;
            aes.EncryptBuffer(reinterpret_cast<uint8_t *>(cipher.data()), int(cipher.size()));
            QByteArray back = cipher;
            aes.DecryptBuffer(reinterpret_cast<uint8_t *>(back.data()), int(back.size()));
            EXPECT_EQ(back, plain) << blocks;
            // Slot 0 holds the output with the instructions allowed, slot 1 the table code's.
            // Comparing them catches a path whose encryption and decryption are wrong in the same
            // way, which the round trip alone would pass.
            results[hardware ? 0 : 1] = cipher;
        }
        AES::AllowHardware(true);
        EXPECT_EQ(results[0], results[1]) << blocks << " blocks";
    }
}

TEST(AesEncryptor, PaddingGivesWholeBlocks)
{
    const AesEncryptor encryptor(QStringLiteral("test-only-key-16"));
    struct Case
    {
        QString text;
        int cipherBytes;
    };
    // Padding is counted in UTF-8 bytes, not characters, and adds 1 to 16 of them: 16 - n % 16
    // gives 1 for 15 bytes, 16 for 16 and 14 for 18.
    const Case cases[] = {
        {QString(), 16},
        {QStringLiteral("0123456789abcde"), 16},  // 15 bytes
        {QStringLiteral("0123456789abcdef"), 32}, // 16 bytes: a whole block of padding
        {QStringLiteral("体育局运动员"), 32},     // 6 characters, 18 bytes
        {QStringLiteral("体育局运动"), 16},       // 5 characters, 15 bytes
    };
    for (const Case &c : cases) {
        const QString cipher = encryptor.EncryptString(c.text);
        EXPECT_EQ(decodeCipher(cipher).size(), c.cipherBytes) << c.text.toStdString();
        EXPECT_FALSE(cipher.contains(u'\n'));
        EXPECT_EQ(encryptor.DecryptString(cipher), c.text);
    }
    // Base64 turns each started group of 3 bytes into 4 characters: 16 bytes make 6 groups, so 24
    // characters, and the last group holds one byte and ends in two equals signs; 32 bytes make 11
    // groups, so 44.
    EXPECT_EQ(encryptor.EncryptString(QString()).size(), 24);
    EXPECT_TRUE(encryptor.EncryptString(QString()).endsWith(QStringLiteral("==")));
    EXPECT_EQ(encryptor.EncryptString(QStringLiteral("0123456789abcdef")).size(), 44);
}

TEST(AesEncryptor, KeyDerivation)
{
    const QString text = QStringLiteral("赛事成绩 round trip");
    // Keys that agree in their first 16 UTF-8 bytes are one key.
    EXPECT_EQ(AesEncryptor(QStringLiteral("0123456789ABCDEFxyz")).EncryptString(text),
              AesEncryptor(QStringLiteral("0123456789ABCDEF")).EncryptString(text));
    // An empty key is sixteen zero bytes, as is a key of sixteen U+0000.
    EXPECT_EQ(AesEncryptor(QString()).EncryptString(text), AesEncryptor(QString(16, QChar(0))).EncryptString(text));
    EXPECT_NE(AesEncryptor(QStringLiteral("a")).EncryptString(text), AesEncryptor(QString()).EncryptString(text));
}

TEST(AesEncryptor, EcbEqualBlocksAndCutAtZero)
{
    const AesEncryptor encryptor(QStringLiteral("k"));
    const QByteArray cipher = decodeCipher(encryptor.EncryptString(QStringLiteral("ABCDEFGHIJKLMNOPABCDEFGHIJKLMNOP")));
    ASSERT_EQ(cipher.size(), 48);
    EXPECT_EQ(cipher.mid(0, 16), cipher.mid(16, 16));
    // Zero padding carries no length, so decryption ends the text at the first zero byte and cd is
    // lost.
    const QString withZero = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    EXPECT_EQ(encryptor.DecryptString(encryptor.EncryptString(withZero)), QStringLiteral("ab"));
    // Damaged input never crashes: bad characters are skipped, a partial block is dropped.
    EXPECT_NO_FATAL_FAILURE(encryptor.DecryptString(QStringLiteral("!!not base64 at all~~")));
    EXPECT_EQ(encryptor.DecryptString(QString()), QString());
}

// The same ciphertext as the openssl command for random texts and keys.
TEST(AesEncryptor, MatchesOpenssl)
{
    OnBothPaths([] {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto *random = QRandomGenerator::global();
        for (int round = 0; round < 8; ++round) {
            QString key;
            // Gives 0 to 23 characters of one byte each, so keys shorter than 16 bytes, exactly 16
            // and longer can all come up.
            const int keyLength = int(random->bounded(0, 24));
            for (int i = 0; i < keyLength; ++i)
                key += QChar(u'!' + random->bounded(0, 90));
            QString text;
            const int textLength = int(random->bounded(0, 70));
            for (int i = 0; i < textLength; ++i)
                text += i % 7 == 3 ? QChar(0x4e00 + random->bounded(0, 2000)) : QChar(u'a' + random->bounded(0, 26));

            QByteArray plain = text.toUtf8();
            // Padded by hand because openssl runs with -nopad: 20 bytes get 12 zeros, 32 get
            // another 16.
            plain.append(16 - plain.size() % 16, '\0');
            QByteArray keyBytes = key.toUtf8().left(16);
            keyBytes.append(16 - keyBytes.size(), '\0');

            QProcess openssl;
            openssl.start(QStringLiteral("openssl"),
                          {QStringLiteral("enc"), QStringLiteral("-aes-128-ecb"), QStringLiteral("-nopad"),
                           QStringLiteral("-K"), QString::fromLatin1(keyBytes.toHex())});
            ASSERT_TRUE(openssl.waitForStarted()) << "openssl is not installed";
            openssl.write(plain);
            // openssl reads its input to the end, so without this close it would not finish.
            openssl.closeWriteChannel();
            ASSERT_TRUE(openssl.waitForFinished());
            const QByteArray expected = openssl.readAllStandardOutput();
            EXPECT_EQ(decodeCipher(AesEncryptor(key).EncryptString(text)).toHex(), expected.toHex())
                << "key " << key.toStdString() << " text " << text.toStdString();
        }
    });
}
