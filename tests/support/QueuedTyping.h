#pragma once
// A key pressed and released in the window that has the focus, with the text it types, queued as
// the window system hands it over (QueuedInput.h).

#include <QString>

void QueueKeyTyping(int key, const QString &text);
