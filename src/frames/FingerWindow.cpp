/*
 * Hands out the fingerprint module's table, loading the module on demand, and ties the quitting of
 * its window to the end of the asking page.
 */
#include "FingerWindow.h"

#include "FormHost.h"
#include "WorkForm.h"

namespace {

// Only the address serves, as the key passed to EndWithPageOf; the value is not read here.
const char fingerWindowKey = 0;

// Looked up when it is needed: the module may have been freed by then.
void quitFingerWindow()
{
    TFormHost *host = TFormHost::Get();
    FingerModuleApi *api = host ? host->FingerModule() : nullptr;
    if (api && api->Handle && api->QuitForm)
        api->QuitForm();
}

} // namespace

FingerModuleApi *FingerModuleForPage(const QWidget *pagePart, std::function<void()> onEnd)
{
    TFormHost *host = TFormHost::Get();
    if (!host)
        return nullptr;
    FingerModuleApi *api = host->FingerModule();
    if (!api || !api->Handle) {
        host->LoadFingerModule();
        // Asked for again, as the pointer fetched before the load may have been null.
        api = host->FingerModule();
    }
    if (!api || !api->Handle)
        return nullptr;
    TWorkForm::EndWithPageOf(pagePart, &fingerWindowKey, [onEnd = std::move(onEnd)] {
        if (onEnd)
            onEnd();
        quitFingerWindow();
    });
    return api;
}
