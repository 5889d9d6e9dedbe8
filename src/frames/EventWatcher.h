#pragma once
// Calls back on a watched control's events of some kinds (the user entering or leaving it, a
// double click, the pointer moving, a resize), leaving the events to the control. As with a
// connection, each watcher names its context, the object whose members it calls: once that object
// is gone, the watcher calls nothing.

#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <initializer_list>

// The object a watcher calls into, held weakly.
class WatchContext
{
public:
    explicit WatchContext(QObject *object)
        : object(object)
    {}
    // False once the object is deleted, and from the first step of a page's teardown on for the
    // page itself: its widgets still send events as they die, after its own members are gone.
    bool Alive() const;

private:
    QPointer<QObject> object;
};

class EventWatcher final : public QObject
{
public:
    EventWatcher(QObject *watched, std::initializer_list<QEvent::Type> types, QObject *context,
                 std::function<void(QEvent *)> onEvent)
        : QObject(watched)
        , types(types)
        , context(context)
        , onEvent(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (types.contains(event->type()) && onEvent && context.Alive())
            onEvent(event);
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QEvent::Type> types;
    WatchContext context;
    std::function<void(QEvent *)> onEvent;
};

// Enter and exit of a field, as the user moves the focus (the toolkit's OnEnter and OnExit).
// Another window or a pop-up taking the focus is no leaving of the field, and getting it back
// is no new entry: what the user typed before stays pending.
class FocusWatcher final : public QObject
{
public:
    FocusWatcher(QObject *watched, QObject *context, std::function<void()> onEnter, std::function<void()> onExit)
        : QObject(watched)
        , context(context)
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
                if (onEnter && context.Alive())
                    onEnter();
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (inside && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                inside = false;
                if (onExit && context.Alive())
                    onExit();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WatchContext context;
    std::function<void()> onEnter;
    std::function<void()> onExit;
    bool inside = false;
};
