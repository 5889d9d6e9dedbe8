#pragma once
// The module libraries' windows for a page. A page that opens one owns it: the window is quit when
// the page is left or comes down, and so at the latest when the login that made the page ends (a
// log-out, another user, an organisation switch), since that retires the page. The windows are
// given the user's id and power, so none may serve the next user.

#include "ModuleApi.h"

#include <functional>

class QWidget;

// The fingerprint module's table for the page that holds pagePart, loaded when it is not; the
// window the caller opens next is handed to that page. The module keeps one window per process,
// which polls its device and uploads what it takes under the session it was given. onEnd runs when
// the page lets the window go, before it is quit, so that nothing the window still reports acts
// afterwards. nullptr when the module cannot be loaded (the loader has said why).
FingerModuleApi *FingerModuleForPage(const QWidget *pagePart, std::function<void()> onEnd);

// Quits the fingerprint module's window, if one is open, and with it its device.
void QuitFingerWindow();

// The school and the enrolment module's tables for the page that holds pagePart, loaded when they
// are not; the window the caller opens next is that page's, as above. nullptr when not loaded.
SchoolModuleApi *SchoolModuleForPage(const QWidget *pagePart);
EnrollModuleApi *EnrollModuleForPage(const QWidget *pagePart);
