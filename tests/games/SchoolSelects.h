#pragma once
// The golden selects of the school reports, one file each in school-selects/.

#include <QDir>
#include <QFile>
#include <QString>

inline QString Golden(const QString &name)
{
    QFile file(QDir(QStringLiteral(VSC_SCHOOL_SELECTS)).filePath(name + ".sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                          : QStringLiteral("<missing %1>").arg(name);
}
