#pragma once
// The module's state that outlives its window: the settings the host gives, kept with or
// without a window and handed to each new one, and the one window of the process.

#include "Finger_Form_VCL.h"

namespace FingerModule {

inline constexpr auto Version = u"1.1.2021.0201";

struct Settings
{
    FingerFormCallback AfterFormShow = nullptr;
    FingerFormCallback AfterFormHide = nullptr;
    int32_t AfterWorkStart = 0;
    FingerWorkEndCallback AfterWorkEnd = nullptr;
    FingerMatchHandler AfterMatchOK = nullptr;
    FingerMatchHandler AfterMatchFail = nullptr;
    int32_t AfterVerifyOK = 0;
    int32_t AfterVerifyFail = 0;
    int Left = 200, Top = 100, Width = 190, Height = 320;
    QString ServerHost = FingerDefaultServerHost();
    int ServerPort = 6818;
    QString UserID = QStringLiteral("Anonymous");
    QString LocalIP = QStringLiteral("127.0.0.1");
};

// The kept settings and the window (nullptr when there is none).
Settings &State();
TFingerForm *Form();
// Back to the initial settings, without a window.
void Reset();

void CreateForm();
void ShowForm();
void CloseForm();
void QuitForm();
void SetTitle(const QString &text);
void SetAfterFormShow(FingerFormCallback callback);
void SetAfterFormHide(FingerFormCallback callback);
void SetAfterWorkStart(int32_t value);
void SetAfterWorkEnd(FingerWorkEndCallback callback);
void SetAfterMatchOK(FingerMatchHandler callback);
void SetAfterMatchFail(FingerMatchHandler callback);
void SetAfterVerifyOK(int32_t value);
void SetAfterVerifyFail(int32_t value);
void SetPosition(int left, int top, int width, int height);
void SetOrgServer(const QString &host, int port);
void SetUserID(const QString &userID);
void SetLocalIP(const QString &address);
void SetFingerType(int deviceKind);
void SetAthlete(const QString &athleteID, const QString &athleteName, const QString &staffID, const QString &orgID);
void StartTake(const QString &athleteID, const QString &athleteName, int fingerNo);
void StartMatch(const QString &athleteID, const QString &athleteName);
void StartTakeByImage(const QString &athleteID, const QString &athleteName, const QString &fingerName,
                      const QString &picture);

} // namespace FingerModule
