// The entry points: each copies its texts and hands the call to the module.
// Nothing may leave an entry point as an exception.
#define POLLICARD_BUILD
#include "Pollicard.h"

#include "AppSettings.h"
#include "FingerModule.h"

#include <QLoggingCategory>

// A caller gets no status back, so what guarded logs under this category is how a failed call
// shows.
Q_LOGGING_CATEGORY(lcFinger, "vsc.finger")

namespace {

// The module reads the host program's settings file; a host may name another one in
// POLLICARD_SETTINGS (read only when it is set, and again when it names another file: the
// library may stay loaded between hosts of one process).
void loadSettingsOnce()
{
    // Kept across calls and compared as raw bytes. With the variable unset nothing is loaded; the
    // first call that sees a.ini loads it, later calls with a.ini skip the load, and a change to
    // b.ini loads again.
    static QByteArray loadedPath;
    const QByteArray path = qgetenv("POLLICARD_SETTINGS");
    if (!path.isEmpty() && path != loadedPath) {
        AppSettings::Instance().Load(QString::fromLocal8Bit(path));
        // Remembered only after Load has returned: if Load throws, the path stays unrecorded and
        // the next entry point tries the same file again.
        loadedPath = path;
    }
}

// fromUtf16 reads up to the terminating zero and makes its own copy, so the QString stays valid
// after the caller's buffer is gone. A null pointer must be tested here and gives a null QString,
// for which isEmpty is true.
QString T(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Runs f before returning, which is why the entry points' lambdas may capture their parameters by
// reference. The text conversions sit inside those lambdas, so an exception thrown while copying a
// text is caught here too. The name only labels the log line.
template <typename F> void guarded(const char *name, F &&f)
{
    try {
        // Inside the try and ahead of f: the settings are in place before the module acts, and if
        // loading them throws, f is not run and the failure is logged under the entry point's
        // name.
        loadSettingsOnce();
        f();
    } catch (const std::exception &e) {
        qCWarning(lcFinger) << name << "failed:" << e.what();
    } catch (...) {
        // Catches what does not derive from std::exception; it carries no text to log, but must
        // still not cross the C boundary.
        qCWarning(lcFinger) << name << "failed";
    }
}

} // namespace

extern "C" {

void POLLICARD_CALL CreateForm(void)
{
    guarded("CreateForm", [] { FingerModule::CreateForm(); });
}

void POLLICARD_CALL ShowForm(void)
{
    guarded("ShowForm", [] { FingerModule::ShowForm(); });
}

void POLLICARD_CALL CloseForm(void)
{
    guarded("CloseForm", [] { FingerModule::CloseForm(); });
}

void POLLICARD_CALL QuitForm(void)
{
    guarded("QuitForm", [] { FingerModule::QuitForm(); });
}

void POLLICARD_CALL ShowString(const char16_t *text)
{
    // Goes to the same module call as SetTitle, so a change to FingerModule::SetTitle affects both
    // entry points.
    guarded("ShowString", [&] { FingerModule::SetTitle(T(text)); });
}

void POLLICARD_CALL SetTitle(const char16_t *text)
{
    guarded("SetTitle", [&] { FingerModule::SetTitle(T(text)); });
}

const char16_t **POLLICARD_CALL GetDLLVersion(const char16_t **version)
{
    // Runs without guarded because it only assigns a pointer, which cannot throw; it therefore
    // loads no settings either. A null argument is left alone and returned as null.
    if (version)
        *version = FingerModule::Version;
    return version;
}

void POLLICARD_CALL SetAfterFormShow(PollicardFormCallback callback)
{
    guarded("SetAfterFormShow", [&] { FingerModule::SetAfterFormShow(callback); });
}

void POLLICARD_CALL SetAfterFormHide(PollicardFormCallback callback)
{
    guarded("SetAfterFormHide", [&] { FingerModule::SetAfterFormHide(callback); });
}

void POLLICARD_CALL SetAfterWorkStart(int32_t value)
{
    guarded("SetAfterWorkStart", [&] { FingerModule::SetAfterWorkStart(value); });
}

void POLLICARD_CALL SetAfterWorkEnd(PollicardWorkEndCallback callback)
{
    guarded("SetAfterWorkEnd", [&] { FingerModule::SetAfterWorkEnd(callback); });
}

void POLLICARD_CALL SetAfterMatchOK(PollicardMatchCallback callback)
{
    guarded("SetAfterMatchOK", [&] { FingerModule::SetAfterMatchOK(callback); });
}

void POLLICARD_CALL SetAfterMatchFail(PollicardMatchCallback callback)
{
    guarded("SetAfterMatchFail", [&] { FingerModule::SetAfterMatchFail(callback); });
}

void POLLICARD_CALL SetAfterVerifyOK(int32_t value)
{
    guarded("SetAfterVerifyOK", [&] { FingerModule::SetAfterVerifyOK(value); });
}

void POLLICARD_CALL SetAfterVerifyFail(int32_t value)
{
    guarded("SetAfterVerifyFail", [&] { FingerModule::SetAfterVerifyFail(value); });
}

void POLLICARD_CALL SetPosition(int32_t left, int32_t top, int32_t width, int32_t height)
{
    guarded("SetPosition", [&] { FingerModule::SetPosition(left, top, width, height); });
}

void POLLICARD_CALL SetOrgServer(const char16_t *host, int32_t port)
{
    guarded("SetOrgServer", [&] { FingerModule::SetOrgServer(T(host), port); });
}

void POLLICARD_CALL SetUserID(const char16_t *userID)
{
    guarded("SetUserID", [&] { FingerModule::SetUserID(T(userID)); });
}

void POLLICARD_CALL SetLocalIP(const char16_t *address)
{
    guarded("SetLocalIP", [&] { FingerModule::SetLocalIP(T(address)); });
}

void POLLICARD_CALL SetFingerType(int32_t deviceKind)
{
    guarded("SetFingerType", [&] { FingerModule::SetFingerType(deviceKind); });
}

void POLLICARD_CALL SetAthlete(const char16_t *athleteID, const char16_t *athleteName, const char16_t *staffID,
                               const char16_t *orgID)
{
    guarded("SetAthlete", [&] { FingerModule::SetAthlete(T(athleteID), T(athleteName), T(staffID), T(orgID)); });
}

void POLLICARD_CALL StartTake(const char16_t *athleteID, const char16_t *athleteName, int32_t fingerNo)
{
    guarded("StartTake", [&] { FingerModule::StartTake(T(athleteID), T(athleteName), fingerNo); });
}

void POLLICARD_CALL StartMatch(const char16_t *athleteID, const char16_t *athleteName)
{
    guarded("StartMatch", [&] { FingerModule::StartMatch(T(athleteID), T(athleteName)); });
}

void POLLICARD_CALL StartTakeByImage(const char16_t *athleteID, const char16_t *athleteName, const char16_t *fingerName,
                                     const char16_t *picture)
{
    // The picture is handed on still as Base64 text; nothing is decoded at this level.
    guarded("StartTakeByImage",
            [&] { FingerModule::StartTakeByImage(T(athleteID), T(athleteName), T(fingerName), T(picture)); });
}

} // extern "C"
