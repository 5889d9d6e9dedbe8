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
    // The work pages' button pictures (query, save, delete, add, photo, back, approve, refuse,
    // print, turn, zoom, undo, send, edit, card, finger), then home, close, the two window
    // states, the navigation buttons of the parameter window and the person of the personal
    // centre.
    static const Image known[] = {
        {1, "edit-find", QStyle::SP_FileDialogContentsView},
        {2, "document-save", QStyle::SP_DialogSaveButton},
        {3, "edit-delete", QStyle::SP_TrashIcon},
        {4, "list-add", QStyle::SP_FileDialogNewFolder},
        {5, "camera-photo", QStyle::SP_DesktopIcon},
        {6, "go-previous", QStyle::SP_ArrowBack},
        {7, "dialog-ok", QStyle::SP_DialogOkButton},
        {8, "dialog-cancel", QStyle::SP_DialogCancelButton},
        {9, "document-print", QStyle::SP_FileIcon},
        {10, "object-rotate-left", QStyle::SP_ArrowLeft},
        {11, "object-rotate-right", QStyle::SP_ArrowRight},
        {12, "zoom-in", QStyle::SP_ArrowUp},
        {13, "zoom-out", QStyle::SP_ArrowDown},
        {14, "edit-undo", QStyle::SP_DialogResetButton},
        {15, "document-send", QStyle::SP_ArrowForward},
        {16, "document-edit", QStyle::SP_FileDialogDetailedView},
        {17, "contact-new", QStyle::SP_DirIcon},
        {18, "security-high", QStyle::SP_DialogApplyButton},
        {24, "go-home", QStyle::SP_DirHomeIcon},
        {35, "window-close", QStyle::SP_TitleBarCloseButton},
        {45, "view-fullscreen", QStyle::SP_TitleBarMaxButton},
        {47, "view-restore", QStyle::SP_TitleBarNormalButton},
        {50, "go-next", QStyle::SP_ArrowRight},
        {64, "user-identity", QStyle::SP_FileDialogDetailedView},
    };
    images.resize(65);
    const QStyle *style = QApplication::style();
    for (const Image &image : known)
        images[image.index] = QIcon::fromTheme(QString::fromLatin1(image.themeName), style->standardIcon(image.fallback));
    return images;
}
