#pragma once

#include <QString>
#include <functional>

class QEventLoop;
class QNetworkReply;

// Blocks until the reply has finished, with the user's input held back and, in a program with
// windows, the wait cursor shown meanwhile; then the input held is dropped when the wait was the
// user's, but for the stop of a page's work at it, which is asked at once (UserInput.h). With a maxBytes of 0 or more,
// a reply whose body is announced or grows beyond it is aborted as soon as that shows, so that it is never held whole;
// then false.
bool WaitForReply(QNetworkReply *reply, qint64 maxBytes = -1);
// The same wait over a loop that some other event ends. Every wait on the service goes through
// here: one that lasts longer than WaitSignAfterMs shows the sign below until it ends.
void WaitInLoop(QEventLoop &loop);

// The sign that the program waits for the service. The core has no widgets: the layer above
// puts up what the user sees. Shown once per wait however many waits nest, hidden when the last
// ends; nothing shows without it.
struct WaitSign
{
    std::function<void()> show;
    std::function<void()> hide;
};
// Returns the sign it replaces.
WaitSign SetWaitSign(WaitSign sign);
// A wait shorter than this is over before the user would wonder.
inline constexpr int WaitSignAfterMs = 1000;

// The limit the service's replies are held to ([Cloud] MaxReplyMB), and what a call says of a
// reply beyond it.
qint64 ReplyLimitBytes();
QString ReplyTooLargeMessage();
