#pragma once
// Text encryption of the cloud calls: UTF-8 text, zero padding, AES-128 ECB, Base64.

#include "Aes.h"

#include <QString>
#include <memory>

class AesEncryptor
{
public:
    // The key is the first 16 UTF-8 bytes of the text, zero-filled when shorter.
    explicit AesEncryptor(const QString &key);
    virtual ~AesEncryptor() = default;

    QString EncryptString(const QString &text) const;
    // Invalid Base64 characters are skipped; a partial last block is left out.
    QString DecryptString(const QString &text) const;
    // The same on bytes: Base64 in, the plain bytes up to the first zero byte out.
    QByteArray DecryptBytes(const QByteArray &base64) const;

private:
    std::unique_ptr<AES> aes;
};
