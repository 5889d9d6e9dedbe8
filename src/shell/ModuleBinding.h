#pragma once
// Binding of the module libraries, apart from any window: loading by absolute path from the
// program's folder, looking up the exports, the binders' calls, the session push and the
// callbacks the libraries call. The main window's members wrap these with its own state.

#include "ModuleApi.h"

#include <QRect>
#include <QString>
#include <functional>
#include <optional>

// Library base names; the platform's prefix and suffix are added when loading.
namespace ModuleNames {
inline constexpr auto Report = "Paginex";
inline constexpr auto Finger = "Pollicard";
inline constexpr auto School = "Quorlen";
inline constexpr auto Enroll = "Bramlet";
} // namespace ModuleNames

// The folder the libraries load from and updates install into: the program's own folder,
// unless a test points it elsewhere (an empty text restores the program's folder).
QString ModuleFolder();
void SetModuleFolder(const QString &folder);

// Absolute path of a library's file in the module folder: the file that exists under one of
// the platform's names ("libPollicard.so", "Pollicard.so"; "Pollicard.dll"), else the first name.
QString ModuleFilePath(const QString &baseName);

// Loads a library by absolute path only (never through the system's search path).
// Empty when the file is missing or cannot be loaded.
std::unique_ptr<QLibrary> LoadModuleLibrary(const QString &baseName);

// What the binders and the session push hand the libraries.
struct ModuleSession
{
    QString OrgID;
    QString UserID;
    QString StaffID;
    QString ServerHost;
    int ServerPort = 6818;
    QString LocalIP = QStringLiteral("127.0.0.1");
    int SchoolPort1 = 6859;
    int SchoolPort2 = 6858;
    int EnrollPort1 = 6809;
    int EnrollPort2 = 6808;
};

// Binders. Each calls what its library offers and returns the version the library reported
// (nothing when it has no version entry). A library that cannot be loaded leaves its table empty.
std::optional<QString> BindReportEntries(ReportModuleApi &api, const ModuleSession &session, const QRect &mainRect);
std::optional<QString> BindFingerEntries(FingerModuleApi &api, const ModuleSession &session, const QRect &mainRect);
std::optional<QString> BindSchoolEntries(SchoolModuleApi &api, const ModuleSession &session, const QRect &mainRect);
std::optional<QString> BindEnrollEntries(EnrollModuleApi &api, const ModuleSession &session, const QRect &mainRect);

// The fingerprint window's place: 210 x 330 near the lower right corner of the main window.
QRect FingerWindowRect(const QRect &mainRect);

// Hands the session to every bound library, in the fixed order fingerprint, enrolment,
// school, report.
void PushSessionEntries(FingerModuleApi &finger, EnrollModuleApi &enroll, SchoolModuleApi &school,
                        ReportModuleApi &report, const ModuleSession &session);

void PlaceModuleWindow(SchoolModuleApi &api, const QRect &mainRect);
void PlaceModuleWindow(EnrollModuleApi &api, const QRect &mainRect);

// Unloads the library and empties the table (the fingerprint module's window is freed first).
void FreeModuleEntries(FingerModuleApi &api);
void FreeModuleEntries(SchoolModuleApi &api);

// The version gate before the school and enrolment libraries load: asks when the server has a
// newer version; true when the user chose to update (the caller then does not load).
struct ModuleGate
{
    // Empty while there is no login window to ask.
    std::function<bool(int moduleNo, QString &version)> CheckModuleVersion;
    std::function<int(const QString &question)> ConfirmYesNo;
    std::function<void(int moduleNo, const QString &version)> UpdateModule;
};
bool UpdateInsteadOfLoading(const ModuleGate &gate, int moduleNo, const QString &installedVersion,
                            const QString &question);

// Receivers of the libraries' callbacks. The close handlers run from the event queue, after
// control has left the library whose window closed, so they may unload it.
struct ModuleCallbackTarget
{
    std::function<void()> FormShown;
    std::function<void()> FormHidden;
    std::function<void()> SchoolFormClosed;
    std::function<void()> EnrollFormClosed;
};
void SetModuleCallbackTarget(ModuleCallbackTarget target);

// The plain functions handed to the libraries.
extern "C" {
void VSC_MODULE_CALL OnModuleFormShow();
void VSC_MODULE_CALL OnModuleFormHide();
// The school library's close callback.
void VSC_MODULE_CALL OnModuleFormClose();
// The enrolment library's close callback.
void VSC_MODULE_CALL OnEnrollFormClose();
}
