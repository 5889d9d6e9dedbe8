#pragma once
// Helpers the personal-centre and interface-test tests share.

#include <QBuffer>
#include <QImage>
#include <QString>

// A PNG picture of one colour as Base64 text, as the service sends photos.
inline QString PngBase64(const QSize &size, Qt::GlobalColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}
