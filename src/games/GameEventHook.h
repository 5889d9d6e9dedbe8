#pragma once
// Runs a function on one kind of event of a watched object and lets the event go on; for the
// handlers the page hangs on widgets it does not subclass.

#include <QEvent>
#include <QObject>
#include <functional>

class GameEventHook : public QObject
{
public:
    GameEventHook(QObject *watched, QEvent::Type type, std::function<void(QEvent *)> run)
        : QObject(watched), type(type), run(std::move(run))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type)
            run(event);
        return false;
    }

private:
    QEvent::Type type;
    std::function<void(QEvent *)> run;
};
