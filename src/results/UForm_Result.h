#pragma once
// The results window: result documents, on-site results, check-in verification, coach plans
// and notices, each opened in its own mode.

#include "WorkForm.h"

class TFrmResult final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmResult(QWidget *parent = nullptr);

    // ==== result documents, imports and score tables ============================================

    void SetResultDocGame(int gameID, const QString &gameName);
    void SetOnSiteGame(int gameID, const QString &gameName);
    void SetNoticeKind(int kind);
    void SetCoachPlanSchool(const QString &schoolID, const QString &schoolName);
    void SetCoachPlanUnit(const QString &unit);
    // Opens the verification tab for 30, 38 and 39; other kinds open nothing.
    void StartVerifyMode(int verifyKind);
    void StartResultControlMode();
    void StartResultQueryMode();
    void StartCoachPlanManageMode();
    void StartCoachPlanQueryMode();
    void StartNoticeManageMode();
    void StartNoticeQueryMode();

    QString CoachPlanSchoolID;
    QString CoachPlanSchoolName;
    // Whose coach plans are listed: a school (id and name) or a unit (its name as both).
    QString CoachPlanOwnerID;
    QString CoachPlanOwnerName;
    bool CoachPlanOfSchool = false;
    int GameID = -1;
    QString GameName;
    int OnSiteGameID = 0;
    QString OnSiteGameName;
    int NoticeKind = 0;

    // ==== on-site results and check-in verification =============================================

    void StartOnSiteResultMode();

    // The check-in page's photo and ID-card frames, as the main window asks about them.
    bool IsFaceMatchActive() const { return FaceMatchActive; }
    bool IsCameraActive() const { return CameraActive; }
    void StopCamera();
    void StopIDCardReader(int byUser);

    bool FaceMatchActive = false;
    bool CameraActive = false;
    bool IdCardReaderActive = false;
};
