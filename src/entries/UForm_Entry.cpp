#include "UForm_Entry.h"

TFrmEntry::TFrmEntry(QWidget *parent)
    : TWorkForm(QStringLiteral("参赛报名"), parent)
{}

void TFrmEntry::SetEntryOrgContext(int userType, const QString &staffID)
{
    UserType = userType;
    StaffID = staffID;
    NeedsReset = true;
    GameID = 0;
    GameText.clear();
}

void TFrmEntry::ActivateEntryForm(int)
{
    NoteActivation(QStringLiteral("ActivateEntryForm"));
}
