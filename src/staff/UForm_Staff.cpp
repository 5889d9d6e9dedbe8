#include "UForm_Staff.h"

TFrmStaff::TFrmStaff(QWidget *parent)
    : TWorkForm(QStringLiteral("教练员及工作人员管理"), parent)
{}

void TFrmStaff::SetStaffModeEditable(int userType, const QString &staffID, int mode, int staffType,
                                     const QString &filter, bool addAllowed, bool secondFlag)
{
    UserType = userType;
    PreselectedStaffID = staffID;
    Mode = mode;
    StaffType = staffType;
    Filter = filter;
    AddAllowed = addAllowed;
    SecondFlag = secondFlag;
    ApproveType = -1;
    ReloadDictionaries = true;
}

void TFrmStaff::ActivateStaffForm(QObject *)
{
    ReloadDictionaries = false;
    NoteActivation(QStringLiteral("ActivateStaffForm"));
}
