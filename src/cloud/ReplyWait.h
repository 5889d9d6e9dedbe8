#pragma once

#include <QString>

class QEventLoop;
class QNetworkReply;

// Blocks until the reply has finished, with the user's input held back and, in a program with
// windows, the wait cursor shown meanwhile; then the input held is dropped when the wait was the
// user's (UserInput.h). With a maxBytes of 0 or more, a reply whose body
// is announced or grows beyond it is aborted as soon as that shows, so that it is never held
// whole; then false.
bool WaitForReply(QNetworkReply *reply, qint64 maxBytes = -1);
// The same wait over a loop that some other event ends.
void WaitInLoop(QEventLoop &loop);

// The limit the service's replies are held to ([Cloud] MaxReplyMB), and what a call says of a
// reply beyond it.
qint64 ReplyLimitBytes();
QString ReplyTooLargeMessage();
