#include "QueuedInput.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Times of their own, far apart, so that two queued clicks never make a double click by accident.
ulong nextTime(ulong gap)
{
    static ulong time = 1000000;
    time += gap;
    return time;
}

void queueButton(QWidget *widget, QPoint pos, QEvent::Type type, ulong time)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    if (pos.isNull())
        pos = widget->rect().center();
    const QPointF local = widget->mapTo(top, pos);
    const QPointF global = widget->mapToGlobal(pos);
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QWindowSystemInterface::handleMouseEvent<Queued>(window, time, local, global, held, Qt::LeftButton, type);
}

} // namespace

void QueueClick(QWidget *widget, QPoint pos)
{
    const ulong time = nextTime(5000);
    queueButton(widget, pos, QEvent::MouseButtonPress, time);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 20);
}

void QueueDoubleClick(QWidget *widget, QPoint pos)
{
    const ulong time = nextTime(5000);
    queueButton(widget, pos, QEvent::MouseButtonPress, time);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 20);
    queueButton(widget, pos, QEvent::MouseButtonPress, time + 40);
    queueButton(widget, pos, QEvent::MouseButtonRelease, time + 60);
}

void QueueKey(int key)
{
    QWindow *window = QGuiApplication::focusWindow();
    const ulong time = nextTime(200);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, time, QEvent::KeyPress, key, Qt::NoModifier);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, time + 20, QEvent::KeyRelease, key, Qt::NoModifier);
}

void TurnWheel(QWidget *widget, QPoint pos, int notches)
{
    QWidget *top = widget->window();
    const QPointF local = widget->mapTo(top, pos);
    const QPointF global = widget->mapToGlobal(pos);
    QWindowSystemInterface::handleWheelEvent(top->windowHandle(), nextTime(200), local, global, QPoint(),
                                             QPoint(0, 120 * notches));
    QWindowSystemInterface::flushWindowSystemEvents();
}
