#include "ModuleWindows.h"

#include "FormHost.h"
#include "WorkForm.h"

namespace {

const char fingerWindowKey = 0;
const char schoolWindowKey = 0;
const char enrollWindowKey = 0;

// The table as the host holds it now: the module may have been freed, or loaded anew, since.
template <class Api> Api *moduleOf(TFormHost *host);
template <> FingerModuleApi *moduleOf(TFormHost *host)
{
    return host->FingerModule();
}
template <> SchoolModuleApi *moduleOf(TFormHost *host)
{
    return host->SchoolModule();
}
template <> EnrollModuleApi *moduleOf(TFormHost *host)
{
    return host->EnrollModule();
}

template <class Api> void loadModule(TFormHost *host);
template <> void loadModule<FingerModuleApi>(TFormHost *host)
{
    host->LoadFingerModule();
}
template <> void loadModule<SchoolModuleApi>(TFormHost *host)
{
    host->LoadSchoolModule();
}
template <> void loadModule<EnrollModuleApi>(TFormHost *host)
{
    host->LoadEnrollModule();
}

// A host hands out a table only while its library is loaded; the finger table is also looked at
// for its library, as it always was.
template <class Api> bool loaded(const Api *api)
{
    return api != nullptr;
}
template <> bool loaded(const FingerModuleApi *api)
{
    return api && api->Handle;
}

template <class Api> void quitWindow()
{
    TFormHost *host = TFormHost::Get();
    Api *api = host ? moduleOf<Api>(host) : nullptr;
    if (loaded(api) && api->QuitForm)
        api->QuitForm();
}

// The one way a page reaches a module's window: loaded when it is not, and handed to the page.
template <class Api> Api *moduleForPage(const QWidget *pagePart, const void *key, std::function<void()> onEnd)
{
    TFormHost *host = TFormHost::Get();
    if (!host)
        return nullptr;
    Api *api = moduleOf<Api>(host);
    if (!loaded(api)) {
        loadModule<Api>(host);
        api = moduleOf<Api>(host);
    }
    if (!loaded(api))
        return nullptr;
    TWorkForm::EndWithPageOf(pagePart, key, [onEnd = std::move(onEnd)] {
        if (onEnd)
            onEnd();
        quitWindow<Api>();
    });
    return api;
}

} // namespace

FingerModuleApi *FingerModuleForPage(const QWidget *pagePart, std::function<void()> onEnd)
{
    return moduleForPage<FingerModuleApi>(pagePart, &fingerWindowKey, std::move(onEnd));
}

void QuitFingerWindow()
{
    quitWindow<FingerModuleApi>();
}

SchoolModuleApi *SchoolModuleForPage(const QWidget *pagePart)
{
    return moduleForPage<SchoolModuleApi>(pagePart, &schoolWindowKey, {});
}

EnrollModuleApi *EnrollModuleForPage(const QWidget *pagePart)
{
    return moduleForPage<EnrollModuleApi>(pagePart, &enrollWindowKey, {});
}
