#include "UForm_Athlete.h"

TFrmAthlete::TFrmAthlete(QWidget *parent)
    : TWorkForm(QStringLiteral("运动员信息管理"), parent)
{}

void TFrmAthlete::OpenAthleteFormInMode(int userType, const QString &userStaffID, int mode, bool idCardEntry,
                                        bool mayAddAthletes, bool queryWithoutSport, const QString &queryAddOn,
                                        int gameID, int athleteType)
{
    OpenAthleteFormWithAccess(userType, userStaffID, idCardEntry || mayAddAthletes, mode, idCardEntry, mayAddAthletes,
                              queryWithoutSport, queryAddOn, gameID, athleteType);
}

void TFrmAthlete::OpenAthleteFormWithAccess(int userType, const QString &userStaffID, bool editable, int mode,
                                            bool idCardEntry, bool mayAddAthletes, bool queryWithoutSport,
                                            const QString &queryAddOn, int gameID, int athleteType)
{
    UserType = userType;
    UserStaffID = userStaffID;
    Editable = editable;
    Mode = mode;
    IdCardEntry = idCardEntry;
    MayAddAthletes = mayAddAthletes;
    QueryWithoutSport = queryWithoutSport;
    QueryAddOn = queryAddOn;
    GameID = gameID;
    AthleteType = athleteType;
    NeedsFirstActivation = true;
}

void TFrmAthlete::SetUserContext(int userType, const QString &staffID)
{
    UserType = userType;
    UserStaffID = staffID;
    GameID = 0;
    Mode = 0;
    AthleteType = 0;
    QueryAddOn.clear();
    NeedsFirstActivation = true;
    RegisteringUser = userType != 0 && userType != 21;
}

void TFrmAthlete::ActivateForm(QObject *)
{
    NeedsFirstActivation = false;
    NoteActivation(QStringLiteral("ActivateForm"));
}
