#pragma once
// The sign that a call waits for the service: the main window's waiting words, laid over the top
// of the window the user is in once a wait has lasted a moment (ReplyWait.h), and taken down when
// it ends. It is put in place on every application with windows as it is created; it takes no
// clicks, so a page's close below it stays live.

#include <QString>

class QWidget;

namespace ServiceWaitSign {

inline const QString Text = QStringLiteral("正在处理，请等待......");
// The sign in view now; nullptr while no call waits long.
QWidget *Shown();

} // namespace ServiceWaitSign
