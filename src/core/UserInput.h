#pragma once
// Whose a wait on the service is. Every wait is the user's unless the code that makes the call says
// it is the program's own: what the user clicks, types or turns while a user's wait holds the
// input back is dropped once it is over, never acted on afterwards (a second press of the same
// button, a click on another page). A call the program makes on its own (a reader's poll, a timed
// refresh, a load no act of the user's waits for) is marked where it is made, with ProgramsOwn;
// the input held during its wait acts as soon as it is back.
//
// Nothing is guessed from the events around a call: a handler the user's act queues is the
// user's as much as one the act runs at once.

#include <functional>

class QEvent;

namespace UserInput {

// What the window system brings from the user's mouse, keys, pen and fingers. A move with no
// button held only moves the pointer.
bool IsInput(const QEvent *event);
// The pointer passing over a widget.
bool IsPointerPassing(const QEvent *event);

// The calls made in its scope are the program's own. It covers what runs in the scope's own
// event loop turn, not what a nested loop (a call's wait, a message box) runs meanwhile: a user's
// act handled inside such a loop is the user's again.
class ProgramsOwn
{
public:
    ProgramsOwn();
    ~ProgramsOwn();
    ProgramsOwn(const ProgramsOwn &) = delete;
    ProgramsOwn &operator=(const ProgramsOwn &) = delete;

private:
    int level;
    int outerLevel;
};

// Whether a call made here now would be the program's own.
bool ProgramsOwnNow();

// A wait of the program (a call, a reply, the waiting panel, the keychain): whose it is is fixed
// when it begins.
class Wait
{
public:
    Wait();
    ~Wait();
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;
    // Whether the innermost wait is the user's; with no wait, whether a call made now would be.
    static bool ForUser();

private:
    Wait *outer;
    bool forUser;
};

// Told of each wait as it begins, with whose it is: the tests fail a user's wait that a timer's or
// a device's event began (ProgramEvents.h). Returns the watcher it replaces.
using WaitWatcher = std::function<void(bool forUser)>;
WaitWatcher SetWaitWatcher(WaitWatcher watcher);

// Drops the user's input queued for the windows while a wait of the user's kept it back; a press
// given before the wait still gets its release. While a page's long work runs its own rules apply
// to the input instead: the input is handed to the work at once, which keeps the user's stop of it
// (and asks it now) and drops the rest.
void DropHeld();

// A page's long work from its start to its end: it drops the input by its own rules. waitOver
// takes the input held during a wait of the user's inside the work, as soon as the wait is over.
void WorkBegins(std::function<void()> waitOver = {});
void WorkEnds();

} // namespace UserInput
