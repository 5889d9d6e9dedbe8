#pragma once
// A key's press and its release belong to the window that got the press. A question or a message
// that the user answers with Enter (or shuts with Esc) closes on the press; the release then comes
// to the window behind it, where a field that acts on a key's release (a command on Enter's
// release) would take it for a key of its own and act again: ask the same question once more after
// a 否, or show the same message again. The same goes for a key pressed while a wait held the
// input back: its press was dropped, so its release is nobody's. One rule for the whole program,
// installed on every QApplication as it is created, like the paste rule: while a key is held, its
// repeats and its release reach only the window that got its press.

// Installs the rule for the application, once; later calls do nothing. Runs by itself when a
// QApplication is created in a program that links the frames.
void KeepKeysWithTheirWindow();
