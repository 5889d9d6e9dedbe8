#pragma once
// Synthetic finger pictures for the fingerprint tests and the demo: ridges from a seed, so
// that each seed is a finger of its own and the same seed always the same finger.

#include <QImage>
#include <QSize>

QImage DrawFinger(quint32 seed, QSize size = QSize(256, 360));
// A picture of one grey level (nothing on the reader).
QImage DrawFlat(int grey = 200, QSize size = QSize(256, 360));
// The finger of the seed with its contrast scaled down (0..1).
QImage DrawFaint(quint32 seed, double contrast, QSize size = QSize(256, 360));
// The picture saved as JPEG at that quality and read back.
QImage ResavedAsJpeg(const QImage &picture, int quality);
