/*
 * Mouse and key events go into Qt's platform queue with a window position or target and a time
 * stamp, so those functions return before the program has seen anything. The clock in nextTime is
 * shared by them all and only goes forward; the gaps asked of it decide what Qt takes for a double
 * click. Drops and wheel turns are handed over during the call instead. WheelIntoView builds on
 * TurnWheel and looks again after every turn, since each one moves what it is looking for.
 */
#include "QueuedInput.h"
#include "QueuedTyping.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Times of their own, far apart, so that two queued clicks never make a double click by accident.
ulong nextTime(ulong gap)
{
    // Static, so the stamps go on across calls: if clicks come first, they are pressed at 1005000,
    // then 1010000, well past a usual double click interval.
    static ulong time = 1000000;
    time += gap;
    return time;
}

// A null point means the centre. QPoint(0, 0) is null too, so the very corner of a widget cannot
// be asked for.
QPoint inWindow(QWidget *widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos.isNull() ? widget->rect().center() : pos);
}

void queueButton(QWidget *widget, QPoint pos, QEvent::Type type, ulong time)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    const QPointF local = inWindow(widget, pos);
    const QPointF global = top->mapToGlobal(local.toPoint());
    // The buttons down once the event has happened: left after a press, none after a release or
    // during a move. The button that changed is passed apart from it.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, time, local, global, held, button, type);
}

} // namespace

void QueueClick(QWidget *widget, QPoint pos)
{
    const ulong time = nextTime(5000);
    queueButton(widget, pos, QEvent::MouseButtonPress, time);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 20);
}

void QueuePress(QWidget *widget, QPoint pos)
{
    queueButton(widget, pos, QEvent::MouseButtonPress, nextTime(5000));
}

void QueueRelease(QWidget *widget, QPoint pos)
{
    // Just 20 after the last stamp, so that a QueuePress before it and this release make one short
    // click.
    queueButton(widget, pos, QEvent::MouseButtonRelease, nextTime(20));
}

void QueueDoubleClick(QWidget *widget, QPoint pos)
{
    // Qt makes the double click itself out of plain presses: the second comes 40 after the first,
    // at the same point.
    const ulong time = nextTime(5000);
    queueButton(widget, pos, QEvent::MouseButtonPress, time);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 20);
    queueButton(widget, pos, QEvent::MouseButtonPress, time + 40);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 60);
}

void QueueMove(QWidget *widget, QPoint pos)
{
    queueButton(widget, pos, QEvent::MouseMove, nextTime(200));
}

bool DropThroughWindow(QWidget *widget, const QStringList &files)
{
    // The data may live on the stack because the drag and the drop are both handled before their
    // calls return.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = inWindow(widget, {});
    const QPlatformDragQtResponse over =
        QWindowSystemInterface::handleDrag(window, &data, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier);
    // A drag nobody takes leaves the window: no data is what says so (a null window would be
    // handed the next enter).
    if (over.isAccepted())
        return QWindowSystemInterface::handleDrop(window, &data, at, Qt::CopyAction, Qt::LeftButton, Qt::NoModifier)
            .isAccepted();
    QWindowSystemInterface::handleDrag(window, nullptr, at, Qt::CopyAction, Qt::NoButton, Qt::NoModifier);
    return false;
}

void DeliverQueuedInput()
{
    QWindowSystemInterface::flushWindowSystemEvents();
}

void QueueKey(int key)
{
    QueueKeyTyping(key, QString());
}

void QueueKeyTyping(int key, const QString &text, QWindow *window)
{
    // The window is settled when the key is queued, not when it is delivered; the focus moving in
    // between does not redirect it.
    if (!window)
        window = QGuiApplication::focusWindow();
    const ulong time = nextTime(200);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, time, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, time + 20, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void TurnWheel(QWidget *widget, QPoint pos, int notches)
{
    QWidget *top = widget->window();
    const QPointF local = widget->mapTo(top, pos);
    const QPointF global = widget->mapToGlobal(pos);
    // One notch is 120 in Qt's angle units, so -2 notches give -240. The flush below also delivers
    // any input queued earlier.
    QWindowSystemInterface::handleWheelEvent(top->windowHandle(), nextTime(200), local, global, QPoint(),
                                             QPoint(0, 120 * notches));
    QWindowSystemInterface::flushWindowSystemEvents();
}

bool WheelIntoView(QWidget *widget, QPoint pos)
{
    for (int turn = 0; turn < 200; ++turn) {
        QWidget *top = widget->window();
        QWidget *under = top->childAt(widget->mapTo(top, pos));
        // A child of the widget counts as well, since childAt gives the deepest widget at the
        // point.
        if (under && (under == widget || widget->isAncestorOf(under)))
            return true;
        // The innermost box whose view the point lies above or below.
        QScrollBar *bar = nullptr;
        int notches = 0;
        // The search starts at the parent, so a viewport passed as the widget never has its own
        // list scrolled, only the boxes around it.
        for (QWidget *up = widget->parentWidget(); up && !bar; up = up->parentWidget()) {
            const auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
            if (!area || area->viewport() != up)
                continue;
            const int y = widget->mapTo(up, pos).y();
            // With a view 300 high, y = 350 lies below it and turns the wheel by -1; y = -5 lies
            // above and turns it by 1.
            if (y < 0 || y >= up->height()) {
                bar = area->verticalScrollBar();
                notches = y < 0 ? 1 : -1;
            }
        }
        // No box hides the point by height, or the one that does cannot scroll: the point is
        // covered or off to the side, and turning would not help.
        if (!bar || !bar->isVisible())
            return false;
        const int before = bar->value();
        TurnWheel(bar, bar->rect().center(), notches);
        // The box places its content again on posted events.
        QCoreApplication::processEvents();
        // The bar is at its end; without this check the remaining turns would be spent for
        // nothing.
        if (bar->value() == before)
            return false;
    }
    return false;
}
