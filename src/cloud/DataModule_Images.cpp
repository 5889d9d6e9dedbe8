// The data module's shared button images.
#include "DataModule_Images.h"

#include <QApplication>
#include <QStyle>

QList<QIcon> StandardImageList()
{
    QList<QIcon> images;
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return images;
    struct Image
    {
        int index;
        const char *themeName;
        QStyle::StandardPixmap fallback;
    };
    // Home, close, the two window states and the person of the personal centre.
    static const Image known[] = {
        {24, "go-home", QStyle::SP_DirHomeIcon},
        {35, "window-close", QStyle::SP_TitleBarCloseButton},
        {45, "view-fullscreen", QStyle::SP_TitleBarMaxButton},
        {47, "view-restore", QStyle::SP_TitleBarNormalButton},
        {64, "user-identity", QStyle::SP_FileDialogDetailedView},
    };
    images.resize(65);
    const QStyle *style = QApplication::style();
    for (const Image &image : known)
        images[image.index] = QIcon::fromTheme(QString::fromLatin1(image.themeName), style->standardIcon(image.fallback));
    return images;
}
