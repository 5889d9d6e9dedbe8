#pragma once
// The fingerprint module's window for a page: the module keeps one window per process, which
// polls its device and uploads what it takes under the session it was given. A page that opens
// it owns it: the window is quit when the page is left or comes down.

#include "ModuleApi.h"

#include <functional>

class QWidget;

// The module's table for the page that holds pagePart, loaded when it is not; the window the
// caller opens next is handed to that page. onEnd runs when the page lets the window go, before it
// is quit, so that nothing the window still reports acts afterwards. nullptr when the module cannot
// be loaded (the loader has said why).
FingerModuleApi *FingerModuleForPage(const QWidget *pagePart, std::function<void()> onEnd);
