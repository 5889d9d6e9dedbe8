#pragma once
// A picture place whose chosen kind has no picture says why where the picture would be: the kind
// and the service's reason, rather than a blank under a status line that names other pictures.

#include <QLabel>
#include <QString>

inline void ShowPictureMissing(QLabel *picture, const QString &kind, const QString &reason)
{
    if (!picture)
        return;
    picture->clear();
    if (reason.isEmpty())
        return;
    // A long reason (a network failure's) wraps inside the picture's place.
    picture->setWordWrap(true);
    picture->setText(kind.isEmpty() ? reason : kind + QStringLiteral("：") + reason);
}
