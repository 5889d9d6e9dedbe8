// Writes the demo's finger pictures for the stand-in fingerprint reader into a folder and
// prints the stored template of the demo athlete's finger (Base64) for the demo rules.
// The reader presses them in name order: three of one finger, then another finger.
#include "FingerSketch.h"
#include "finger/FingerStandIn.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path()))
        return 1;
    const QImage finger = DrawFinger(5);
    bool ok = finger.save(folder.filePath(QStringLiteral("finger-1.png")));
    ok = ok && finger.save(folder.filePath(QStringLiteral("finger-2.jpg")), "JPG", 85);
    ok = ok && finger.save(folder.filePath(QStringLiteral("finger-3.jpg")), "JPG", 60);
    ok = ok && DrawFinger(9).save(folder.filePath(QStringLiteral("finger-4.png")));
    if (!ok)
        return 1;
    std::printf("%s\n", FingerFeatures::MakeTemplate(finger).toBase64().constData());
    return 0;
}
