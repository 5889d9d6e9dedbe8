#pragma once
// The real fingerprint module in a test: its settings file (the test keys and the stand-in
// reader's folder of finger pictures), named to the module, and its window found on screen.
#include "../cloud/DataModuleFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>

#include <initializer_list>

// Saves the pictures into the reader's folder under work, in the order the reader presses them,
// and points the module at a settings file naming that folder.
inline void UseFingerStandIn(const QTemporaryDir &work, std::initializer_list<QImage> fingers)
{
    const QDir folder(work.filePath(QStringLiteral("fingers")));
    QDir().mkpath(folder.path());
    char name = 'a';
    for (const QImage &finger : fingers)
        finger.save(folder.filePath(QStringLiteral("%1.png").arg(QLatin1Char(name++))));
    const QString ini = work.filePath(QStringLiteral("finger.ini"));
    WriteBytes(ini, QStringLiteral("[Cloud]\nSignKeyText=%1\nEncryptKeyText=%2\n[Finger]\nStandInFolder=%3\n")
                        .arg(TestSignKey, TestEncryptKey, folder.path())
                        .toUtf8());
    qputenv("POLLICARD_SETTINGS", QFile::encodeName(ini));
}

inline QWidget *FingerWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("FingerForm"))
            return widget;
    return nullptr;
}
