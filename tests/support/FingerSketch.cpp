/*
 * Draws synthetic finger pictures from a seed, flat grey pictures, and copies that have been
 * through JPEG. The finger functions share one ridge generator, differing only in contrast, and
 * paint its grey field onto an RGB picture. Nothing is kept between calls, so equal arguments give
 * equal fingers.
 */
#include "FingerSketch.h"

#include <QBuffer>
#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

namespace {

// Ridges: a sine over the distance from a core point, bent by two random waves.
QImage ridges(quint32 seed, QSize size, double contrast)
{
    // The order of the draws is part of the result: adding, removing or moving one gives every
    // seed a different finger.
    QRandomGenerator random(seed);
    const double cx = size.width() * (0.2 + 0.6 * random.generateDouble());
    const double cy = size.height() * (0.2 + 0.6 * random.generateDouble());
    const double period = 14 + 6 * random.generateDouble();
    const double stretch = 0.6 + 0.4 * random.generateDouble();
    const double a1 = 0.5 + random.generateDouble(), b1 = 0.01 + 0.03 * random.generateDouble();
    const double a2 = 0.5 + random.generateDouble(), b2 = 0.01 + 0.03 * random.generateDouble();
    const double c1 = 6.283 * random.generateDouble(), c2 = 6.283 * random.generateDouble();
    QImage field(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y) {
        uchar *line = field.scanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            const double dx = (x - cx) * stretch, dy = y - cy;
            const double phase =
                std::sqrt(dx * dx + dy * dy) / period + a1 * std::sin(b1 * x + c1) + a2 * std::sin(b2 * y + c2);
            // The grey swings around the middle by half the contrast: 0.9 gives 0.05 to 0.95,
            // stored as 12 to 242, and 0 gives an even 127.
            const double v = 0.5 + 0.5 * contrast * std::sin(6.2831853 * phase);
            line[x] = uchar(std::clamp(int(255 * v), 0, 255));
        }
    }
    return field;
}

} // namespace

QImage DrawFinger(quint32 seed, QSize size)
{
    return DrawFaint(seed, 0.9, size);
}

QImage DrawFaint(quint32 seed, double contrast, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage(0, 0, ridges(seed, size, contrast));
    return picture;
}

QImage DrawFlat(int grey, QSize size)
{
    // The new image's pixels are uninitialised until the fill covers them all.
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(grey, grey, grey));
    return picture;
}

QImage ResavedAsJpeg(const QImage &picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", quality);
    QImage back;
    back.loadFromData(bytes, "JPG");
    return back;
}
