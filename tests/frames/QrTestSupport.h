#pragma once
// Symbols are checked by an independent decoder: zbarimg reads back what we encoded.

#include "QR_Encode.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QString>

// The matrix as a picture with a 4-module quiet zone.
inline QImage QrMatrixImage(const CQR_Encode &qr, int scale = 4)
{
    const int side = (qr.SymbolSize + 8) * scale;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < qr.SymbolSize; ++x) {
        for (int y = 0; y < qr.SymbolSize; ++y) {
            if (!qr.ModuleMatrix[x][y])
                continue;
            for (int dx = 0; dx < scale; ++dx)
                for (int dy = 0; dy < scale; ++dy)
                    image.setPixel((x + 4) * scale + dx, (y + 4) * scale + dy, 0xFF000000);
        }
    }
    return image;
}

// The decoded bytes of the one symbol in the picture file, or a null array when none was read.
inline QByteArray ZbarDecode(const QString &pngPath)
{
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), pngPath});
    if (!zbar.waitForFinished(30000) || zbar.exitCode() != 0)
        return QByteArray();
    QByteArray out = zbar.readAllStandardOutput();
    if (out.endsWith('\n'))
        out.chop(1);
    return out;
}

// A picture on a wide white margin, as a phone sees it on the screen, saved and decoded.
inline QByteArray ZbarDecodePicture(const QImage &picture, const QString &pngPath)
{
    QImage page(picture.width() + 40, picture.height() + 40, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.drawImage(20, 20, picture);
    painter.end();
    page.save(pngPath);
    return ZbarDecode(pngPath);
}
