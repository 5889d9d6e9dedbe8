/*
 * Loads the add-on libraries, fills their function tables and passes them the session, the window
 * position and the callbacks. A binder loads its library, resolves the exports and calls the ones
 * it found; a missing library or export leaves a null entry, which is tested before use, so the
 * program runs on without it. Two function-local statics hold the shared state: the folder
 * override and the callback receivers. Show and hide callbacks go straight to their receiver,
 * while close callbacks are queued, since their receivers may unload the calling library.
 */
#include "ModuleBinding.h"

#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <type_traits>

namespace {

QString &moduleFolderOverride()
{
    static QString folder;
    return folder;
}

// Built on first use with four empty handlers, so a library callback that arrives before
// SetModuleCallbackTarget does nothing.
ModuleCallbackTarget &callbackTarget()
{
    static ModuleCallbackTarget target;
    return target;
}

// The order counts: ModuleFilePath takes the first name that exists and otherwise falls back to
// the first entry, so the list must never be empty.
QStringList platformFileNames(const QString &baseName)
{
#if defined(_WIN32)
    return {baseName + QStringLiteral(".dll")};
#elif defined(__APPLE__)
    return {QStringLiteral("lib") + baseName + QStringLiteral(".dylib"), baseName + QStringLiteral(".dylib")};
#else
    return {QStringLiteral("lib") + baseName + QStringLiteral(".so"), baseName + QStringLiteral(".so")};
#endif
}

// Looks every export of the table up by its name; an empty handle gives empty entries.
#define VSC_RESOLVE_ENTRY(name, params)                                                                                \
    api.name = reinterpret_cast<decltype(api.name)>(lib ? lib->resolve(#name) : nullptr);

// GetDLLVersion is looked up apart from the entry list here. With a null lib the lookups store
// nullptr, replacing whatever those entries held before.
template <class Api> void resolveFinger(Api &api, QLibrary *lib)
{
    VSC_FINGER_ENTRIES(VSC_RESOLVE_ENTRY)
    VSC_RESOLVE_ENTRY(GetDLLVersion, ())
}
template <class Api> void resolveSchool(Api &api, QLibrary *lib)
{
    VSC_SCHOOL_ENTRIES(VSC_RESOLVE_ENTRY)
}
template <class Api> void resolveEnroll(Api &api, QLibrary *lib)
{
    VSC_ENROLL_ENTRIES(VSC_RESOLVE_ENTRY)
}
template <class Api> void resolveReport(Api &api, QLibrary *lib)
{
    VSC_REPORT_ENTRIES(VSC_RESOLVE_ENTRY)
}

#undef VSC_RESOLVE_ENTRY

// Three outcomes: no entry gives nullopt, an entry that reports no text gives an empty string, and
// otherwise the UTF-16 text is copied into a QString that no longer depends on the library.
template <class Fn> std::optional<QString> readUtf16Version(Fn getVersion)
{
    if (!getVersion)
        return std::nullopt;
    const char16_t *version = nullptr;
    // Starts at the local variable, so an export that returns void is read from what it wrote
    // there. An export that returns an address replaces this pointer, and the final test covers a
    // null at either level.
    const char16_t *const *written = &version;
    // The fingerprint module hands the variable's address back; the text is read through it.
    if constexpr (std::is_void_v<decltype(getVersion(&version))>)
        getVersion(&version);
    else
        written = getVersion(&version);
    return written && *written ? QString::fromUtf16(*written) : QString();
}

void postToEventQueue(const std::function<void()> &handler)
{
    if (!handler)
        return;
    // The functor is copied into a queued event, so a later SetModuleCallbackTarget does not alter
    // a call already waiting. The application object as context makes it run in that object's
    // thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), handler, Qt::QueuedConnection);
}

template <class Api> void bindWindowCallbacks(Api &api, bool withClose, ModuleCallback onClose)
{
    if (api.SetAfterFormHide)
        api.SetAfterFormHide(&OnModuleFormHide);
    if (api.SetAfterFormShow)
        api.SetAfterFormShow(&OnModuleFormShow);
    // Tables without a SetAfterFormClose member drop this block at compile time; withClose lets a
    // caller skip the registration where the member exists.
    if constexpr (requires { api.SetAfterFormClose; }) {
        if (withClose && api.SetAfterFormClose)
            api.SetAfterFormClose(onClose);
    }
}

template <class Api> void setPosition(Api &api, const QRect &rect)
{
    if (api.SetPosition)
        api.SetPosition(rect.left(), rect.top(), rect.width(), rect.height());
}

// The binder's calls for the school and the enrolment library, which differ only in their data
// ports, their close callback and the enrolment library's local address.
template <class Api>
std::optional<QString> bindDataModule(Api &api, ModuleCallback onClose, const ModuleSession &session, int dataPort1,
                                      int dataPort2, const QRect &mainRect)
{
    bindWindowCallbacks(api, true, onClose);
    if (api.InitDataServer)
        api.InitDataServer(ModuleText(session.ServerHost), dataPort1, dataPort2, session.ServerPort);
    setPosition(api, mainRect);
    if constexpr (requires { api.SetLocalIP; }) {
        if (api.SetLocalIP)
            api.SetLocalIP(ModuleText(session.LocalIP));
    }
    return readUtf16Version(api.GetDLLVersion);
}

template <class Api> void freeEntries(Api &api)
{
    // QLibrary's destructor does not unload, so the explicit call is needed. The table is reset
    // afterwards because its pointers may lead into unloaded code, while the null checks elsewhere
    // skip cleared entries.
    if (api.Handle) {
        api.Handle->unload();
        api.Handle.reset();
    }
    api = Api{};
}

} // namespace

QString ModuleFolder()
{
    const QString &folder = moduleFolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetModuleFolder(const QString &folder)
{
    moduleFolderOverride() = folder;
}

QString ModuleFilePath(const QString &baseName)
{
    const QDir folder(ModuleFolder());
    const QStringList names = platformFileNames(baseName);
    for (const QString &name : names) {
        if (QFileInfo::exists(folder.filePath(name)))
            return folder.filePath(name);
    }
    // With nothing installed yet, the preferred name still gives UpdateInstallPath a destination
    // for a first install.
    return folder.filePath(names.first());
}

std::unique_ptr<QLibrary> LoadModuleLibrary(const QString &baseName)
{
    const QString path = ModuleFilePath(baseName);
    // ModuleFilePath may name a file that does not exist, and a folder of that name also passes
    // its test; neither goes on to QLibrary.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto lib = std::make_unique<QLibrary>(QFileInfo(path).absoluteFilePath());
    if (!lib->load())
        return nullptr;
    return lib;
}

std::optional<QString> BindReportEntries(ReportModuleApi &api, const ModuleSession &session, const QRect &mainRect)
{
    // A repeat call returns nullopt just as a library without a version entry does, so the result
    // does not tell the two apart.
    if (api.Bound)
        return std::nullopt;
    // Bound once per run, whatever follows.
    api.Bound = 1;
    api.Handle = LoadModuleLibrary(QString::fromLatin1(ModuleNames::Report));
    resolveReport(api, api.Handle.get());

    if (api.ReportSetAfterFormHide)
        api.ReportSetAfterFormHide(&OnModuleFormHide);
    if (api.ReportSetAfterFormShow)
        api.ReportSetAfterFormShow(&OnModuleFormShow);
    if (api.ReportSetUserID)
        api.ReportSetUserID(ReportText(session.OrgID), ReportText(session.UserID), ReportText(session.StaffID));
    if (api.ReportSetOrgServer)
        api.ReportSetOrgServer(ReportText(session.ServerHost), session.ServerPort);
    if (api.ReportSetPosition)
        api.ReportSetPosition(mainRect.left(), mainRect.top(), mainRect.width(), mainRect.height());
    if (!api.ReportGetDLLVersion)
        return std::nullopt;
    // This export hands over narrow text, decoded as CP936, unlike the UTF-16 of the other
    // libraries; a pointer left null gives an empty string.
    const char *version = nullptr;
    api.ReportGetDLLVersion(&version);
    return version ? FromCp936(QByteArray(version)) : QString();
}

QRect FingerWindowRect(const QRect &mainRect)
{
    // A main window at 0, 0 of 1280 x 800 gives left 1060 and top 460: the window ends at 1270 and
    // 790, 10 short of both edges.
    return QRect(mainRect.left() + mainRect.width() - 220, mainRect.top() + mainRect.height() - 340, 210, 330);
}

std::optional<QString> BindFingerEntries(FingerModuleApi &api, const ModuleSession &session, const QRect &mainRect)
{
    api.Handle = LoadModuleLibrary(QString::fromLatin1(ModuleNames::Finger));
    resolveFinger(api, api.Handle.get());

    // No close callback is registered for this library, so it has no receiver in
    // ModuleCallbackTarget.
    bindWindowCallbacks(api, false, nullptr);
    if (api.SetUserID)
        api.SetUserID(ModuleText(session.UserID));
    if (api.SetOrgServer)
        api.SetOrgServer(ModuleText(session.ServerHost), session.ServerPort);
    if (api.SetLocalIP)
        api.SetLocalIP(ModuleText(session.LocalIP));
    setPosition(api, FingerWindowRect(mainRect));
    return readUtf16Version(api.GetDLLVersion);
}

std::optional<QString> BindSchoolEntries(SchoolModuleApi &api, const ModuleSession &session, const QRect &mainRect)
{
    api.Handle = LoadModuleLibrary(QString::fromLatin1(ModuleNames::School));
    resolveSchool(api, api.Handle.get());
    return bindDataModule(api, &OnModuleFormClose, session, session.SchoolPort1, session.SchoolPort2, mainRect);
}

std::optional<QString> BindEnrollEntries(EnrollModuleApi &api, const ModuleSession &session, const QRect &mainRect)
{
    api.Handle = LoadModuleLibrary(QString::fromLatin1(ModuleNames::Enroll));
    resolveEnroll(api, api.Handle.get());
    return bindDataModule(api, &OnEnrollFormClose, session, session.EnrollPort1, session.EnrollPort2, mainRect);
}

void PushSessionEntries(FingerModuleApi &finger, EnrollModuleApi &enroll, SchoolModuleApi &school,
                        ReportModuleApi &report, const ModuleSession &session)
{
    if (finger.SetUserID)
        finger.SetUserID(ModuleText(session.UserID));
    if (finger.SetOrgServer)
        finger.SetOrgServer(ModuleText(session.ServerHost), session.ServerPort);
    if (enroll.SetOrgServer)
        enroll.SetOrgServer(ModuleText(session.ServerHost), session.ServerPort);
    if (school.SetOrgServer)
        school.SetOrgServer(ModuleText(session.ServerHost), session.ServerPort);
    if (report.ReportSetUserID)
        report.ReportSetUserID(ReportText(session.OrgID), ReportText(session.UserID), ReportText(session.StaffID));
    if (report.ReportSetOrgServer)
        report.ReportSetOrgServer(ReportText(session.ServerHost), session.ServerPort);
}

void PlaceModuleWindow(SchoolModuleApi &api, const QRect &mainRect)
{
    setPosition(api, mainRect);
}

void PlaceModuleWindow(EnrollModuleApi &api, const QRect &mainRect)
{
    setPosition(api, mainRect);
}

void FreeModuleEntries(FingerModuleApi &api)
{
    // The module's window and frames go before its code does.
    if (api.QuitForm)
        api.QuitForm();
    freeEntries(api);
}

void FreeModuleEntries(SchoolModuleApi &api)
{
    freeEntries(api);
}

bool UpdateInsteadOfLoading(const ModuleGate &gate, int moduleNo, const QString &installedVersion,
                            const QString &question)
{
    if (!gate.CheckModuleVersion)
        return false;
    // A copy, because the check can overwrite it with the server's version, which UpdateModule
    // then receives.
    QString version = installedVersion;
    if (!gate.CheckModuleVersion(moduleNo, version))
        return false;
    // Only the answer 6 leads to the update; any other answer, or no ConfirmYesNo at all, lets the
    // caller load the installed library.
    if (!gate.ConfirmYesNo || gate.ConfirmYesNo(question) != 6)
        return false;
    if (gate.UpdateModule)
        gate.UpdateModule(moduleNo, version);
    return true;
}

// Replaces all four receivers at once; a field left empty turns its callback off.
void SetModuleCallbackTarget(ModuleCallbackTarget target)
{
    callbackTarget() = std::move(target);
}

extern "C" {

void VSC_MODULE_CALL OnModuleFormShow()
{
    if (callbackTarget().FormShown)
        callbackTarget().FormShown();
}

void VSC_MODULE_CALL OnModuleFormHide()
{
    if (callbackTarget().FormHidden)
        callbackTarget().FormHidden();
}

void VSC_MODULE_CALL OnModuleFormClose()
{
    // The library is still running when this returns: unload it only from the event queue.
    postToEventQueue(callbackTarget().SchoolFormClosed);
}

void VSC_MODULE_CALL OnEnrollFormClose()
{
    postToEventQueue(callbackTarget().EnrollFormClosed);
}
}
