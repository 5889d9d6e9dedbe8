#pragma once
// What a user does while a handler is still at work: the action runs once, from the event loop the
// handler's call waits in, as soon as ready() holds (the stand-in has received a request, say).

#include <QTimer>
#include <functional>
#include <memory>

inline std::unique_ptr<QTimer> RunOnceWhen(std::function<bool()> ready, std::function<void()> action, bool &done)
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(1);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                     [ready = std::move(ready), action = std::move(action), &done] {
                         if (done || !ready())
                             return;
                         done = true;
                         action();
                     });
    timer->start();
    return timer;
}
