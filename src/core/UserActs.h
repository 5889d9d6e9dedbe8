#pragma once
// The user's act: one input of the user's (a press, a release, a key, a turn of the wheel) from
// its delivery until its handlers return, whatever they call, wait on or show meanwhile: the click
// that answers a question the act asked is the act's own. What the act queues to run right after
// it (a queued handler, a singleShot of 0) is the user's as much as what it runs at once, so the
// act is over only once that has run too; what those handlers queue in turn is no longer the
// act's. The user's next input given outside the act begins another and ends this one. Only an
// application that tells its deliveries (ActsApp) knows acts: elsewhere none is under way.

#include <QtGlobal>
#include <functional>

class QEvent;
class QObject;

namespace UserInput {

// The act under way: a number of its own; 0 when none is.
quint64 ActNow();

struct ActWatchers;

// Tells once that the act under way when it was made is over; nothing when none was, nor once it
// is destroyed.
class ActOver
{
public:
    explicit ActOver(std::function<void()> over);
    ~ActOver();
    ActOver(const ActOver &) = delete;
    ActOver &operator=(const ActOver &) = delete;

private:
    friend struct ActWatchers;
    std::function<void()> over;
};

// One delivery of an event by the application, from its start until it returns.
class Delivery
{
public:
    explicit Delivery(const QEvent *event);
    ~Delivery();
    Delivery(const Delivery &) = delete;
    Delivery &operator=(const Delivery &) = delete;

private:
    bool begins = false;
};

// The application that tells its deliveries: the program's and the tests' alike.
template <class App> class ActsApp : public App
{
public:
    using App::App;

    bool notify(QObject *receiver, QEvent *event) override
    {
        const Delivery delivery(event);
        return App::notify(receiver, event);
    }
};

} // namespace UserInput
