#pragma once
// Messages of the frames go through one place so that tests can read them and offscreen
// runs never block on a message box.

#include <QString>
#include <functional>

void ShowFrameMessage(const QString &text);
// Replaces where messages go; an empty function restores the message box.
void SetFrameMessageSink(std::function<void(const QString &)> sink);
