#pragma once
// A click on a control that is no button (a label, a picture): the left button pressed on it and
// let go over it. It acts once per press: the second press of a double click comes as a double
// click, which starts no click, so its release does nothing.

#include "EventWatcher.h"

#include <QMouseEvent>
#include <QWidget>
#include <utility>

class ClickWatcher final : public QObject
{
public:
    ClickWatcher(QWidget *watched, QObject *context, std::function<void()> onClick)
        : QObject(watched)
        , context(context)
        , onClick(std::move(onClick))
    {
        watched->installEventFilter(this);
    }

    // The press going on is no click (it moved the window, say).
    void Cancel() { pressed = false; }
    // Only this part of the control is the link (the text of a label wider than its text).
    void LimitTo(std::function<bool(const QPoint &)> part) { area = std::move(part); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return QObject::eventFilter(watched, event);
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress) {
            pressed = !area || area(at);
        } else if (type == QEvent::MouseButtonDblClick) {
            pressed = false;
        } else if (std::exchange(pressed, false)) {
            const auto *widget = static_cast<QWidget *>(watched);
            if (widget->rect().contains(at) && (!area || area(at)) && onClick && context.Alive())
                onClick();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WatchContext context;
    std::function<void()> onClick;
    std::function<bool(const QPoint &)> area;
    bool pressed = false;
};
