#pragma once
// The fingerprint module Pollicard: 24 entry points with C linkage and the platform's standard
// calling convention. Texts are zero-terminated UTF-16 (a null pointer is an empty text),
// valid for the call only; the module copies what it keeps. Integers are 32-bit. No entry
// point returns a status; GetDLLVersion hands out the module's version text.
//
// The library file is "libPollicard.so" in the program's folder; callers bind it with
// QLibrary by name and resolve each entry point by the names below.

#include <stdint.h>

#if defined(POLLICARD_BUILD)
#define POLLICARD_API __attribute__((visibility("default")))
#else
#define POLLICARD_API
#endif

#if defined(_WIN32)
#define POLLICARD_CALL __stdcall
#else
#define POLLICARD_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// After the window was shown or hidden.
typedef void (*PollicardFormCallback)(void);
// After a take whose upload succeeded: the number of the finger taken.
typedef void (*PollicardWorkEndCallback)(int32_t fingerNo);
// After a match: a code, the athlete id and the finger name (texts valid for the call).
typedef void (*PollicardMatchCallback)(int32_t code, const char16_t *athleteID, const char16_t *fingerName);

POLLICARD_API void POLLICARD_CALL CreateForm(void);
POLLICARD_API void POLLICARD_CALL ShowForm(void);
POLLICARD_API void POLLICARD_CALL CloseForm(void);
// Closes and frees the window before it returns.
POLLICARD_API void POLLICARD_CALL QuitForm(void);
POLLICARD_API void POLLICARD_CALL ShowString(const char16_t *text);
POLLICARD_API void POLLICARD_CALL SetTitle(const char16_t *text);
// Points the caller's text variable at the module's own version text ("1.1.2021.0201"),
// valid while the library is loaded, and returns the variable's address; the caller copies it.
POLLICARD_API const char16_t **POLLICARD_CALL GetDLLVersion(const char16_t **version);
POLLICARD_API void POLLICARD_CALL SetAfterFormShow(PollicardFormCallback callback);
POLLICARD_API void POLLICARD_CALL SetAfterFormHide(PollicardFormCallback callback);
POLLICARD_API void POLLICARD_CALL SetAfterWorkStart(int32_t value);
POLLICARD_API void POLLICARD_CALL SetAfterWorkEnd(PollicardWorkEndCallback callback);
POLLICARD_API void POLLICARD_CALL SetAfterMatchOK(PollicardMatchCallback callback);
POLLICARD_API void POLLICARD_CALL SetAfterMatchFail(PollicardMatchCallback callback);
POLLICARD_API void POLLICARD_CALL SetAfterVerifyOK(int32_t value);
POLLICARD_API void POLLICARD_CALL SetAfterVerifyFail(int32_t value);
POLLICARD_API void POLLICARD_CALL SetPosition(int32_t left, int32_t top, int32_t width, int32_t height);
POLLICARD_API void POLLICARD_CALL SetOrgServer(const char16_t *host, int32_t port);
POLLICARD_API void POLLICARD_CALL SetUserID(const char16_t *userID);
POLLICARD_API void POLLICARD_CALL SetLocalIP(const char16_t *address);
// 1: the fingerprint engine; any other value: the sensor.
POLLICARD_API void POLLICARD_CALL SetFingerType(int32_t deviceKind);
POLLICARD_API void POLLICARD_CALL SetAthlete(const char16_t *athleteID, const char16_t *athleteName,
                                             const char16_t *staffID, const char16_t *orgID);
// fingerNo: 0 first finger, 1 second finger.
POLLICARD_API void POLLICARD_CALL StartTake(const char16_t *athleteID, const char16_t *athleteName, int32_t fingerNo);
POLLICARD_API void POLLICARD_CALL StartMatch(const char16_t *athleteID, const char16_t *athleteName);
// picture: Base64 of an image file.
POLLICARD_API void POLLICARD_CALL StartTakeByImage(const char16_t *athleteID, const char16_t *athleteName,
                                                   const char16_t *fingerName, const char16_t *picture);

#ifdef __cplusplus
}

// The entry point names, in the order above.
inline constexpr const char *PollicardExportNames[] = {
    "CreateForm",      "ShowForm",        "CloseForm",         "QuitForm",         "ShowString",
    "SetTitle",        "GetDLLVersion",   "SetAfterFormShow",  "SetAfterFormHide", "SetAfterWorkStart",
    "SetAfterWorkEnd", "SetAfterMatchOK", "SetAfterMatchFail", "SetAfterVerifyOK", "SetAfterVerifyFail",
    "SetPosition",     "SetOrgServer",    "SetUserID",         "SetLocalIP",       "SetFingerType",
    "SetAthlete",      "StartTake",       "StartMatch",        "StartTakeByImage"};
#endif
