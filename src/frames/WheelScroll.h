#pragma once
// A wheel turned over a drop-down, spin or date box that the user has not entered scrolls the
// page under it and leaves the box's value alone; once the box has the focus the wheel steps
// through its values as before. A read-only box never takes the wheel. Boxes take the focus from
// a click or the Tab key only, never from the wheel passing over them.

// Installs the rule for the whole application, once; later calls do nothing. Boxes that exist
// already are included.
void LetWheelScrollPages();
