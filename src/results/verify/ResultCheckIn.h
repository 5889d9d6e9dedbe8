#pragma once
// The results window's check-in verification tab: the three verify modes, the ID-card reader and
// the athlete lookup, the fingerprint, face and by-hand checks with their outcomes, and the
// logs. It sees the rest of the page only through the page view.

#include "Json.h"

#include <QObject>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QWidget;
class TIDCard_Frame;
class TResultPageView;
class TfrrmImage;

class TResultCheckIn final : public QObject
{
    Q_OBJECT

public:
    // Builds the tab as the next page of pages.
    TResultCheckIn(TResultPageView &page, QStackedWidget *pages, QObject *parent);

    // ==== mode entries ==========================================================================

    void StartGameVerifyMode();
    void StartBoneAgeVerifyMode();
    void StartNonGameVerifyMode();
    // Keeps the middle panel readable when the page is narrow; only while the tab is shown.
    void FitDesk();

    // ==== lookup, checks and outcomes, logs =====================================================

    void VerifyAthlete(const QString &idNumber, const QString &cardNumber, const QString &enrollId, const QString &name,
                       const QString &schoolId, const QString &unit, const QString &sport);
    void VerifyByIDCardNumber(const QString &idNumber);
    void SearchVerifyAthlete();
    void ClearVerifyDisplay();
    void OnVerifyIDCardRead(const QString &idNumber);
    void OnVerifyReaderStart();
    void OnVerifyReaderStop();
    void OnVerifyReaderTimeout();
    void cmbSport_AthleteClosePopup();
    void cmbSport_AthleteDblClick();
    void edtSearchNoKeyUp(int key);
    void btnIDCardQueryClick();
    void btnMatchFingerClick();
    void btnMatchFaceClick();
    void btnMatchFace1Click();
    void btnVerifyOKClick();
    void OnVerifyFingerOK(int code, const QString &athleteId, const QString &fingerName);
    void OnVerifyFingerFail(int code, const QString &athleteId, const QString &fingerName);
    void OnVerifyFaceOK(const QString &athleteId, int kind, int tries);
    void OnVerifyFaceFail(const QString &athleteId, int kind, int tries);
    int CompareVerifyFace(const QString &athleteId, int kind, const QString &picture);
    void cmbFingersClosePopup();
    void imgPhotoDblClick();
    void plVerify_PhotoDblClick();
    void rbFirstFingerChange();
    void rbFirstPhotoIDCardChange();
    void rbFirstPhotoChange();
    void mVerifyLog_TodayClick();
    void mVerifyLog_AllClick();

    int VerifyType = 0;
    QString VerifySport, VerifyAthleteID, VerifyAthleteName, VerifyPhoto, VerifyIDCardPhoto;
    int FaceMatchKind = -1;
    int FingerFailCount = 0;
    bool VerifyBusy = false;
    int StaffGroupNo = 0;
    // A capture of the running face check was compared and did not match.
    bool FaceMismatchSeen = false;
    // The card the desk last looked up and the reader's count of polls without a card then: the
    // same card still lying on the reader is not checked again, unless the service gave no answer.
    QString LastReaderCard;
    int LastReaderCardMisses = -1;
    // The last lookup got no answer from the service (refused, dropped, timed out).
    bool LookupUnanswered = false;
    // The reader's count of polls without a card when the running face check began: a card read
    // after more empty polls was put down during the check.
    int FaceCheckEmptyPolls = -1;

    QWidget *plVerify_Left = nullptr, *plVerify_info = nullptr, *plVerify_Func = nullptr, *plVerify_Photo = nullptr,
            *plFaceMatch = nullptr;
    QComboBox *cmbSport_Athlete = nullptr, *cmbFingers = nullptr;
    QLineEdit *edtSearchNo = nullptr;
    QCheckBox *chkDisableBoneageNo = nullptr, *chkAthlete_Professional = nullptr, *chkAthlete_NonLocal = nullptr;
    QWidget *gbMatchMode = nullptr;
    QRadioButton *rbFirstFinger = nullptr, *rbFirstPhotoIDCard = nullptr, *rbFirstPhoto = nullptr;
    QLabel *imgShow = nullptr, *lbStaffGroupNo = nullptr, *imgPhoto = nullptr;
    QLabel *lbAthlete_Name = nullptr, *lbAthlete_Gender = nullptr, *lbAthlete_BirthYear = nullptr,
           *lbAthlete_Local = nullptr, *lbAthlete_Sport = nullptr, *lbAthlete_Unit = nullptr,
           *lbAthlete_EnrollID = nullptr, *lbAthlete_Coach = nullptr, *lbAthlete_IDCardNo = nullptr,
           *lbAthlete_Remark = nullptr, *lbFinger = nullptr, *lbFinger2 = nullptr, *lbTitleBoneageNo = nullptr,
           *lbBoneageNo = nullptr, *lbErrorMsg = nullptr;
    QPushButton *btnVerifyOK = nullptr, *btnMatchFinger = nullptr, *btnMatchFace1 = nullptr, *btnMatchFace = nullptr,
                *btnIDCardQuery = nullptr;
    QAction *mVerifyLog_Today = nullptr, *mVerifyLog_All = nullptr;

    QWidget *tabVerify = nullptr;
    QMenu *pmVerify_Report = nullptr;
    TIDCard_Frame *myIDCardFrame = nullptr;
    TfrrmImage *frmFaceMatch = nullptr;
    bool IDCardFrameReady = false;
    bool FaceMatchFrameReady = false;

private:
    void buildVerifyPages();
    void connectVerifyPage();
    void startVerifyMode(int verifyType);
    void startVerifyReader();
    void fillVerifyDisplay(const JsonPtr &reply);
    void startFaceCheck(int kind);
    void endVerifyCheck();
    bool abandonRunningCheck();
    void leavePreferredCheck();
    void dropStaleOutcome();
    void recordVerifyOutcome(int outcome, const QString &fingerName, int faceKind);
    void showVerifyMessage(const QString &text, bool green);
    void showVerifyLog(bool today);

    TResultPageView &page;
    QStackedWidget *pages = nullptr;
    bool quietRetry = false; // the next lookup asks again for a card the service did not answer
};
