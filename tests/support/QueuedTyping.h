#pragma once
// A key pressed and released with the text it types, queued as the window system hands it over
// (QueuedInput.h): to the given window, or the one that has the focus.

#include <QString>

class QWindow;

void QueueKeyTyping(int key, const QString &text, QWindow *window = nullptr);
