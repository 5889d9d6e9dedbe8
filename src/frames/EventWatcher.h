#pragma once
// Calls back on a watched control's events of some kinds (the user entering or leaving it, a
// double click, the pointer moving, a resize), leaving the events to the control.

#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QObject>
#include <functional>
#include <initializer_list>

class EventWatcher final : public QObject
{
public:
    EventWatcher(QObject *watched, std::initializer_list<QEvent::Type> types, std::function<void(QEvent *)> onEvent)
        : QObject(watched)
        , types(types)
        , onEvent(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (types.contains(event->type()))
            onEvent(event);
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QEvent::Type> types;
    std::function<void(QEvent *)> onEvent;
};

// Enter and exit of a field, as the user moves the focus (the toolkit's OnEnter and OnExit).
// Another window or a pop-up taking the focus is no leaving of the field, and getting it back
// is no new entry: what the user typed before stays pending.
class FocusWatcher final : public QObject
{
public:
    FocusWatcher(QObject *watched, std::function<void()> onEnter, std::function<void()> onExit)
        : QObject(watched)
        , onEnter(std::move(onEnter))
        , onExit(std::move(onExit))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (!inside) {
                inside = true;
                if (onEnter)
                    onEnter();
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (inside && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                inside = false;
                if (onExit)
                    onExit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter;
    std::function<void()> onExit;
    bool inside = false;
};
