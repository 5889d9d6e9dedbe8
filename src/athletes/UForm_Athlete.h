#pragma once
// The athlete window. The main window hosts its page; the set-up operations below prepare it.

#include "WorkForm.h"

class TFrmAthlete final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmAthlete(QWidget *parent = nullptr);

    // ==== athlete register ======================================================================

    // Access is editable when ID-card entry or adding athletes is allowed.
    void OpenAthleteFormInMode(int userType, const QString &userStaffID, int mode, bool idCardEntry,
                               bool mayAddAthletes, bool queryWithoutSport, const QString &queryAddOn, int gameID,
                               int athleteType);
    void OpenAthleteFormWithAccess(int userType, const QString &userStaffID, bool editable, int mode, bool idCardEntry,
                                   bool mayAddAthletes, bool queryWithoutSport, const QString &queryAddOn, int gameID,
                                   int athleteType);
    void SetUserContext(int userType, const QString &staffID);
    void ActivateForm(QObject *sender);

    // The context the set-up operations keep.
    int UserType = 0;
    QString UserStaffID;
    bool Editable = false;
    int Mode = 0;
    bool IdCardEntry = false;
    bool MayAddAthletes = false;
    bool QueryWithoutSport = false;
    QString QueryAddOn;
    int GameID = 0;
    int AthleteType = 0;
    bool RegisteringUser = false;
    bool NeedsFirstActivation = false;
};
