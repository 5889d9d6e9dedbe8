#pragma once
// An action acts once per press: the second press of a double click on a button (Qt delivers it
// as a double click when it comes within the double-click interval of the first) does nothing,
// so a double click adds one record and sends one approval. A button that is ticked on and off
// (a check box, a toggle) still takes both presses.

namespace ActionButtons {

// For every button of the program, from now on; once.
void ActOncePerPress();

} // namespace ActionButtons
