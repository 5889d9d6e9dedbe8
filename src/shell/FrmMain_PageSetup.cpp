// Set-up calls that pages below the entry and results windows hand through the main window.
#include "AppWindows.h"
#include "FrmMain.h"
#include "UForm_Entry.h"
#include "UForm_Result.h"

// Relays to the entry window held by AppWindows(); while that pointer is null the call is dropped,
// and the caller gets no sign of it.
void TFrmMainForm::OpenEntryForGame(int userType, const QString &staffID, int gameID, const QString &gameName,
                                    int entryMode, int testMode)
{
    if (TFrmEntry *page = AppWindows().FrmEntry)
        page->OpenEntryForGame(userType, staffID, gameID, gameName, entryMode, testMode);
}

void TFrmMainForm::SetCoachPlanSchool(const QString &schoolID, const QString &schoolName)
{
    if (TFrmResult *page = AppWindows().FrmResult)
        page->SetCoachPlanSchool(schoolID, schoolName);
}

// Reaches the results window on its own, apart from SetCoachPlanSchool, and is likewise dropped
// without that window.
void TFrmMainForm::SetCoachPlanUnit(const QString &unit)
{
    if (TFrmResult *page = AppWindows().FrmResult)
        page->SetCoachPlanUnit(unit);
}
