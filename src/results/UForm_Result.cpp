#include "UForm_Result.h"

TFrmResult::TFrmResult(QWidget *parent)
    : TWorkForm(QStringLiteral("成绩管理"), parent)
{}

void TFrmResult::SetCoachPlanSchool(const QString &schoolID, const QString &schoolName)
{
    CoachPlanSchoolID = schoolID;
    CoachPlanSchoolName = schoolName;
    CoachPlanOwnerID = schoolID;
    CoachPlanOwnerName = schoolName;
    CoachPlanOfSchool = true;
}

void TFrmResult::SetCoachPlanUnit(const QString &unit)
{
    CoachPlanOwnerID = unit;
    CoachPlanOwnerName = unit;
    CoachPlanOfSchool = false;
}

void TFrmResult::SetResultDocGame(int gameId, const QString &gameName)
{
    GameID = gameId;
    GameName = gameName;
}

void TFrmResult::SetOnSiteGame(int gameId, const QString &gameName)
{
    OnSiteGameID = gameId;
    OnSiteGameName = gameName;
}

void TFrmResult::SetNoticeKind(int kind)
{
    NoticeKind = kind;
}

void TFrmResult::StartVerifyMode(int verifyKind)
{
    if (verifyKind == 30 || verifyKind == 38 || verifyKind == 39)
        NoteActivation(QStringLiteral("StartVerifyMode %1").arg(verifyKind));
}

void TFrmResult::StartResultControlMode()
{
    NoteActivation(QStringLiteral("StartResultControlMode"));
}

void TFrmResult::StartResultQueryMode()
{
    NoteActivation(QStringLiteral("StartResultQueryMode"));
}

void TFrmResult::StartCoachPlanManageMode()
{
    NoteActivation(QStringLiteral("StartCoachPlanManageMode"));
}

void TFrmResult::StartCoachPlanQueryMode()
{
    NoteActivation(QStringLiteral("StartCoachPlanQueryMode"));
}

void TFrmResult::StartNoticeManageMode()
{
    NoteActivation(QStringLiteral("StartNoticeManageMode"));
}

void TFrmResult::StartNoticeQueryMode()
{
    NoteActivation(QStringLiteral("StartNoticeQueryMode"));
}

void TFrmResult::StartOnSiteResultMode()
{
    NoteActivation(QStringLiteral("StartOnSiteResultMode"));
}

void TFrmResult::StopCamera()
{
    CameraActive = false;
}

void TFrmResult::StopIDCardReader(int)
{
    IdCardReaderActive = false;
}
