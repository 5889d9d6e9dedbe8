#pragma once
// Runs a function when a widget receives one kind of event, for the events Qt gives no
// signal for (focus-in, double click on a panel, resize). The event goes on as usual.

#include <QEvent>
#include <QObject>
#include <functional>

class EventHook final : public QObject
{
public:
    EventHook(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> action)
        : QObject(watched)
        , type(type)
        , action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type && action)
            action(event);
        return false;
    }

private:
    QEvent::Type type;
    std::function<void(QEvent *)> action;
};
