/*
 * Gives the entry page callbacks for a combo's list opening and closing, and for events and file
 * drops on its widgets. EntryPopupCombo records the current index on opening, so that RevertChoice
 * can put it back after a refused pick. WatchDrops is built on Watch, which installs one shared
 * filter object on its widgets. Picture text in Base64 is decoded here too.
 */
#include "EntryWidgets.h"

#include "WorkForm.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMetaObject>
#include <QMimeData>
#include <QPointer>
#include <QSignalBlocker>
#include <QUrl>
#include <QWidget>

void EntryPopupCombo::showPopup()
{
    popupOpen = true;
    // Recorded before OnPopup runs, since a callback that refills the list can move the current
    // index.
    shownBefore = currentIndex();
    if (OnPopup)
        OnPopup();
    QComboBox::showPopup();
}

void EntryPopupCombo::hidePopup()
{
    QComboBox::hidePopup();
    // A hide with no showPopup before it reports nothing, so one opening queues at most one
    // OnClosePopup.
    if (!popupOpen)
        return;
    popupOpen = false;
    // The item the user picks is set only after the list hides; act once it is.
    QPointer<EntryPopupCombo> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self && self->OnClosePopup)
                self->OnClosePopup();
        },
        Qt::QueuedConnection);
}

void EntryPopupCombo::RevertChoice()
{
    const QSignalBlocker blocker(this);
    // With index 5 recorded and only 3 items left after a refill, the old place is gone and no
    // item is selected.
    setCurrentIndex(shownBefore < count() ? shownBefore : -1);
}

void EntryEventHook::Watch(QObject *owner, std::initializer_list<QObject *> widgets, Handler handler)
{
    auto *hook = new EntryEventHook(owner, std::move(handler));
    for (QObject *widget : widgets)
        widget->installEventFilter(hook);
}

void EntryEventHook::WatchDrops(QObject *owner, QWidget *target, std::function<bool(const QStringList &)> dragOver,
                                std::function<bool(const QStringList &)> drop)
{
    target->setAcceptDrops(true);
    Watch(owner, {target}, [dragOver = std::move(dragOver), drop = std::move(drop)](QObject *, QEvent *event) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
            auto *drag = static_cast<QDragMoveEvent *>(event);
            if (dragOver(DroppedFiles(drag->mimeData()))) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            // Returning true ends the event here, so the widget's own handler cannot change the
            // answer given to the source.
            return true;
        }
        case QEvent::Drop: {
            // A drop the page cannot take is refused with its reason, and the source is told.
            auto *dropped = static_cast<QDropEvent *>(event);
            if (drop(DroppedFiles(dropped->mimeData()))) {
                dropped->setDropAction(Qt::CopyAction);
                dropped->accept();
            } else {
                dropped->setDropAction(Qt::IgnoreAction);
                dropped->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    });
}

QStringList DroppedFiles(const QMimeData *data)
{
    return DroppedLocalFiles(data);
}

QImage DecodeBase64Picture(const QString &base64)
{
    QByteArray compact = base64.toLatin1();
    compact.replace('\r', "").replace('\n', "").replace(' ', "");
    QImage image;
    image.loadFromData(QByteArray::fromBase64(compact));
    return image;
}
