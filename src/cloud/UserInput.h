#pragma once
// Whose a call to the service is. A call made while the program works on the user's click, key or
// wheel is the user's: what the user clicks or types while it waits is dropped once it is back,
// never acted on afterwards (a second press of the same button, a click on another page). A call
// the program makes on its own, on a timer (a reader's poll, a refresh) or a queued step, keeps
// the user's input: it acts as soon as the call is back.
//
// The user's turn begins with the input and ends with the next timer or queued step the program
// runs outside a wait; the waits of calls and of a page's long work keep it.

class QEvent;

namespace UserInput {

// What the window system brings from the user's mouse, keys, pen and fingers. A move with no
// button held only moves the pointer.
bool IsInput(const QEvent *event);
// The pointer passing over a widget.
bool IsPointerPassing(const QEvent *event);

// Starts watching the user's input; once, in a program with windows, on its main thread.
void Watch();
// Whether the program is at work on the user's input now.
bool UsersTurn();

// A wait of the program (a call, a reply, the waiting panel): what runs meanwhile does not end
// the turn it began in. Within nested waits the outermost one counts.
class Wait
{
public:
    Wait();
    ~Wait();
    Wait(const Wait &) = delete;
    Wait &operator=(const Wait &) = delete;
    // Whether the outermost wait began in the user's turn.
    static bool ForUser();
};

// Drops the user's input queued for the windows while a wait of the user's kept it back; a press
// given before the wait still gets its release. Nothing while a page's long work runs: its own
// rules apply to the input then.
void DropHeld();

// A page's long work from its start to its end: it drops the input by its own rules, and the
// user's turn it began in lasts until it is over.
void WorkBegins();
void WorkEnds();

} // namespace UserInput
