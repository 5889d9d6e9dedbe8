#pragma once
// The staff window: coaches, judges and other staff.

#include "WorkForm.h"

class TFrmStaff final : public TWorkForm
{
    Q_OBJECT

public:
    explicit TFrmStaff(QWidget *parent = nullptr);

    // ==== staff records =========================================================================

    void SetStaffModeEditable(int userType, const QString &staffID, int mode, int staffType, const QString &filter,
                              bool addAllowed, bool secondFlag);
    void ActivateStaffForm(QObject *sender);

    int UserType = 0;
    QString PreselectedStaffID;
    int Mode = 0;
    int StaffType = 0;
    QString Filter;
    bool AddAllowed = false;
    bool SecondFlag = false;
    int ApproveType = -1;
    bool ReloadDictionaries = false;
};
