/*
 * Narrows each drag down to its local files and leaves the decision to two callbacks.
 * dragEnterEvent asks OnDragOver and dropEvent hands the list to OnDrop; both get it from
 * LocalFiles, so they judge the same files.
 */
#include "FileDropFrame.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

FileDropFrame::FileDropFrame(const QString &caption, QWidget *parent)
    : QFrame(parent)
{
    setAcceptDrops(true);
    setFrameShape(QFrame::StyledPanel);
    setMinimumHeight(70);
    auto *layout = new QVBoxLayout(this);
    Caption = new QLabel(caption, this);
    Caption->setWordWrap(true);
    Caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(Caption);
}

// Null data or data without URLs gives an empty list, which both callers treat as nothing to take.
QStringList FileDropFrame::LocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

void FileDropFrame::dragEnterEvent(QDragEnterEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty() || !isEnabled()) {
        event->ignore();
        return;
    }
    // An unset OnDragOver refuses the drag, so it has to be set before the frame takes files.
    if (OnDragOver && OnDragOver(files)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
    }
}

void FileDropFrame::dragMoveEvent(QDragMoveEvent *event)
{
    // The verdict of the enter event holds for the whole drag.
    event->acceptProposedAction();
}

void FileDropFrame::dropEvent(QDropEvent *event)
{
    const QStringList files = LocalFiles(event->mimeData());
    // Tested again because the frame can be disabled between enter and drop.
    if (files.isEmpty() || !isEnabled())
        return;
    event->acceptProposedAction();
    if (OnDrop)
        OnDrop(files);
}
