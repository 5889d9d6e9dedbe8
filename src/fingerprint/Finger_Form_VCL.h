#pragma once
// The fingerprint module's one window: a small frameless, always-on-top tool window that
// takes, uploads, matches and verifies fingerprints with the frame of the chosen device.

#include "FingerBioKeyFrame.h"
#include "FingerFrame.h"
#include "FingerMark.h"
#include "Json.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <memory>

class TInterfaceFunc;

using FingerFormCallback = void (*)();
using FingerWorkEndCallback = void (*)(int32_t);

class TFingerForm final : public QWidget
{
    Q_OBJECT
public:
    explicit TFingerForm(QWidget *parent = nullptr);
    ~TFingerForm() override;

    // The form the frames' handlers reach.
    static TFingerForm *Current();

    void SetAfterFormShow(FingerFormCallback callback) { AfterFormShow = callback; }
    void SetAfterFormHide(FingerFormCallback callback) { AfterFormHide = callback; }
    void SetAfterWorkStart(int32_t value) { AfterWorkStart = value; }
    void SetAfterWorkEnd(FingerWorkEndCallback callback) { AfterWorkEnd = callback; }
    void SetAfterMatchOK(FingerMatchHandler callback) { AfterMatchOK = callback; }
    void SetAfterMatchFail(FingerMatchHandler callback) { AfterMatchFail = callback; }
    void SetAfterVerifyOK(int32_t value) { AfterVerifyOK = value; }
    void SetAfterVerifyFail(int32_t value) { AfterVerifyFail = value; }
    void SetFreedNotifier(FingerFormCallback notifier) { OnFreed = notifier; }
    void SetTitleText(const QString &text);
    void HideIfVisible();
    void SetPosition(int left, int top, int width, int height);
    void SetOrgServer(const QString &host, int port);
    void SetUserID(const QString &userID) { UserID = userID; }
    void SetLocalIP(const QString &address) { LocalIP = address; }
    void SetFingerType(int fingerType);
    void SetAthlete(const QString &athleteID, const QString &athleteName, const QString &staffID, const QString &orgID);
    void StartTake(const QString &athleteID, const QString &athleteName, int fingerNo);
    void StartTakeByImage(const QString &athleteID, const QString &athleteName, const QString &fingerName,
                          const QString &picture);
    void StartMatch(const QString &athleteID, const QString &athleteName);

    // Closes and frees the form, once: at once when now is set and no handler of the module
    // is running, else when control returns to the event loop.
    void CloseAndFree(bool now);
    bool IsClosing() const { return closing; }
    // Frees a form that a close left to the event loop (before the library goes away).
    static void FreeClosedForm();

    // Read by tests.
    QString GetServerHost() const { return ServerHost; }
    int GetServerPort() const { return ServerPort; }
    QString GetUserID() const { return UserID; }
    QString GetAthleteID() const { return AthleteID; }
    QString GetStaffID() const { return StaffID; }
    QString GetOrgID() const { return OrgID; }
    int GetFingerType() const { return FingerType; }
    QString GetLastMessage() const { return LastMessage; }
    const FingerMarkList &GetFingerList() const { return FingerList; }

    QFrame *Panel1;
    QFrame *plTitle;
    QLabel *lbTitle;
    QPushButton *btnHide;
    QFrame *plFingerBioKey;
    TFingerBioKey_Frame *myFingerBioKeyFrame;
    QFrame *plFinger;
    TFinger_Frame *myFingerFrame;

    // The handlers the frames call.
    static void RelayTakeDone(int code, int fingerNo, const QString &fingerName);
    static void CloseOnWorkEnd(int code);
    static int UploadFinger(int code, const QString &athleteID, const QString &fingerName, const QByteArray &templ,
                            const QByteArray *image);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    void btnHideClick();
    void MatchTakenFinger(const QString &fingerName);
    JsonPtr CallFingerInterface(const QString &interfaceName, const QString &urlPart, const Json &body);
    JsonPtr CallFingerInterfaceWithData(const QString &interfaceName, const QString &urlPart, const Json &body,
                                        const QString &extra);
    Json UploadBody(const QString &athleteID, const QString &fingerName, const QString &photoType,
                    bool withDevice) const;

    std::unique_ptr<TInterfaceFunc> CloudClient;
    QString ServerHost;
    int ServerPort = 6818;
    QString LocalIP = QStringLiteral("127.0.0.1");
    QString UserID = QStringLiteral("Anonymous");
    QString AthleteID;
    QString AthleteName;
    QString StaffID;
    QString OrgID = QStringLiteral("111");
    int FingerType = 1;
    QString LastMessage;
    FingerMarkList FingerList;
    FingerFormCallback AfterFormShow = nullptr;
    FingerFormCallback AfterFormHide = nullptr;
    FingerWorkEndCallback AfterWorkEnd = nullptr;
    FingerMatchHandler AfterMatchOK = nullptr;
    FingerMatchHandler AfterMatchFail = nullptr;
    int32_t AfterWorkStart = 0;
    int32_t AfterVerifyOK = 0;
    int32_t AfterVerifyFail = 0;
    FingerFormCallback OnFreed = nullptr;
    bool closing = false;
};

// The default server host of the module: [Finger] DefaultHost of the settings.
QString FingerDefaultServerHost();
