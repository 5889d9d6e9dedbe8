/*
 * Turns text into Base64 cipher text and back with one AES object whose key is fixed at
 * construction. DecryptString only adds UTF-8 decoding to DecryptBytes, which cuts the plain bytes
 * at the first zero, where the padding begins.
 */
#include "Aes_encryptor.h"

#include <QByteArray>

AesEncryptor::AesEncryptor(const QString &key)
{
    uint8_t block[16] = {};
    const QByteArray bytes = key.toUtf8();
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), 16), reinterpret_cast<char *>(block));
    aes = std::make_unique<AES>(block);
}

QString AesEncryptor::EncryptString(const QString &text) const
{
    QByteArray buffer = text.toUtf8();
    // From 1 to 16 zeros: 5 bytes get 11, and 16 bytes get 16 more, so at least one zero ends
    // every text.
    const qsizetype pad = 16 - buffer.size() % 16;
    buffer.append(pad, '\0');
    aes->EncryptBuffer(reinterpret_cast<uint8_t *>(buffer.data()), int(buffer.size()));
    return QString::fromLatin1(buffer.toBase64());
}

QString AesEncryptor::DecryptString(const QString &text) const
{
    return QString::fromUtf8(DecryptBytes(text.toLatin1()));
}

QByteArray AesEncryptor::DecryptBytes(const QByteArray &base64) const
{
    QByteArray bytes = QByteArray::fromBase64(base64);
    bytes.truncate(bytes.size() - bytes.size() % 16);
    aes->DecryptBuffer(reinterpret_cast<uint8_t *>(bytes.data()), int(bytes.size()));
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}
