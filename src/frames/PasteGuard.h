#pragma once
// A paste reaches a text field only while the clipboard offers text. Qt 6.4's multi-line boxes end
// the program on a clipboard that offers no format at all (what the desktop hands over when
// nothing has been copied), and a picture has no place in a text field. One rule for the whole
// program: every QApplication gets it as it is created, so every field, one added later too, is
// covered, whatever way the paste comes (the paste keys, the context menu's paste, the middle
// button's paste of the selection).

#include <QClipboard>

// Installs the rule for the application, once; later calls do nothing. Runs by itself when a
// QApplication is created in a program that links the frames.
void GuardPastes();

// The clipboard (or the selection) offers text that a paste would insert.
bool ClipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);
