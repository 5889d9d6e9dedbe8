#pragma once

class QNetworkReply;

// Blocks until the reply has finished, with the user's input held back and, in a program with
// windows, the wait cursor shown meanwhile.
void WaitForReply(QNetworkReply *reply);
