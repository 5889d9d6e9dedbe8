#pragma once
// The entry window: athletes, teams, staff and judges entered into a game.

#include "WorkForm.h"

class TFrmEntry final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmEntry(QWidget *parent = nullptr);

    // ==== game entries ==========================================================================

    void SetEntryOrgContext(int userType, const QString &staffID);
    void ActivateEntryForm(int unused);

    int UserType = 0;
    QString StaffID;
    bool NeedsReset = false;
    int GameID = 0;
    QString GameText;
};
