#pragma once
// Input as a window system hands it over: the events go into the platform's queue and wait there
// until the program next takes user input, as a click made while a handler works does. A call
// that waits with user input excluded leaves them queued; the next full turn of the event loop
// delivers them. Positions are in the widget's own coordinates (its centre by default).

#include <QPoint>
#include <QStringList>

class QWidget;

void QueueClick(QWidget *widget, QPoint pos = {});
void QueueDoubleClick(QWidget *widget, QPoint pos = {});
// The two halves of a click, for a press that acts before the button is let go.
void QueuePress(QWidget *widget, QPoint pos = {});
void QueueRelease(QWidget *widget, QPoint pos = {});
// The pointer moved onto the widget with no button held.
void QueueMove(QWidget *widget, QPoint pos = {});
// Files dragged onto the widget and let go, through its window as the window system hands a
// drop over; the drop goes to whatever the window finds there.
// True when the drop was taken (its source is told so); false when it was refused or never let in.
bool DropThroughWindow(QWidget *widget, const QStringList &files);
// A key pressed and released in the window that has the focus.
void QueueKey(int key);
// Hands over now what the window system still holds, as the program's next full turn would: a
// test that asks whether input held during a wait acted does not depend on when the event loop
// gets round to it.
void DeliverQueuedInput();
// The wheel turned by so many notches (negative: towards the user, scrolling down) over a point of
// the widget, delivered at once as the window system delivers it: to the widget under the pointer,
// and on to its parents while none takes it.
void TurnWheel(QWidget *widget, QPoint pos, int notches);
// The wheel turned over the scroll bar of each box around a point of the widget that holds the
// point out of its view, as a user scrolls to what he is about to click, until the window has the
// widget under that point. False when no box brings it there.
bool WheelIntoView(QWidget *widget, QPoint pos);
