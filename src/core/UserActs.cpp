#include "UserActs.h"

#include "UserInput.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>
#include <vector>

namespace {

// Deliveries under way in the application's thread, each inside the one before.
int deliveries = 0;
quint64 lastAct = 0;
// The act under way (0: none), the depth of its own delivery, and whether that has returned (what
// it queued runs now).
quint64 act = 0;
int actDepth = 0;
bool actDelivered = false;
// Its end came while a delivery below the act's level was still under way: the act ends with it.
bool actEndDue = false;

bool inAppThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

namespace UserInput {

struct ActWatchers
{
    static std::vector<ActOver *> &all()
    {
        static std::vector<ActOver *> watchers;
        return watchers;
    }

    static void tell()
    {
        // Each told once, whatever the others do meanwhile (end a watch, begin one).
        std::vector<ActOver *> told = std::exchange(all(), {});
        for (ActOver *watch : told) {
            if (!watch->over)
                continue;
            const std::function<void()> over = std::exchange(watch->over, nullptr);
            over();
        }
    }
};

} // namespace UserInput

namespace {

void endAct()
{
    act = 0;
    actEndDue = false;
    UserInput::ActWatchers::tell();
}

// Once the act's delivery has returned: what it queued meanwhile runs first (queued in order), then
// this. Inside a further delivery (a queued handler's wait runs it) the act ends as that returns.
void actQueuedWorkDone(quint64 which)
{
    if (act != which)
        return;
    if (deliveries > actDepth)
        actEndDue = true;
    else
        endAct();
}

} // namespace

namespace UserInput {

quint64 ActNow()
{
    // Once the act's delivery has returned, only what it queued runs at its level or within.
    return inAppThread() && deliveries >= actDepth ? act : 0;
}

ActOver::ActOver(std::function<void()> over)
{
    if (ActNow() == 0)
        return;
    this->over = std::move(over);
    ActWatchers::all().push_back(this);
}

ActOver::~ActOver()
{
    std::erase(ActWatchers::all(), this);
}

Delivery::Delivery(const QEvent *event)
{
    if (!inAppThread())
        return;
    ++deliveries;
    // An input inside the act's delivery (a question's answer), or inside a delivery of what it
    // queued, is the act's own; any other begins an act, and the one before is over.
    if (!IsInput(event) || (act != 0 && (!actDelivered || deliveries > actDepth)))
        return;
    if (act != 0)
        endAct();
    act = ++lastAct;
    actDepth = deliveries;
    actDelivered = false;
    begins = true;
}

Delivery::~Delivery()
{
    if (!inAppThread())
        return;
    if (begins && act != 0 && !actDelivered) {
        actDelivered = true;
        const quint64 which = act;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [which] { actQueuedWorkDone(which); }, Qt::QueuedConnection);
    }
    --deliveries;
    if (actEndDue && deliveries < actDepth)
        endAct();
}

} // namespace UserInput
