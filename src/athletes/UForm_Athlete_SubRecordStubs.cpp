// Page switches of the related-records menu whose pages are not built yet: each only shows
// its page. Their pages replace these with the real loaders.
#include "UForm_Athlete.h"

void TFrmAthlete::mInfo_ResultLevelClick(QObject *)
{
    ShowPage(tabOutlineResult);
}

void TFrmAthlete::mInfo_AthleteLevelClick(QObject *)
{
    ShowPage(tabLevel);
}

void TFrmAthlete::mRequest_AthleteLevelClick(QObject *)
{
    ShowPage(tabLevel);
}

void TFrmAthlete::mInfo_AthleteResumeClick(QObject *)
{
    ShowPage(tabResume);
}

void TFrmAthlete::mInfo_AthleteFamilyClick(QObject *)
{
    ShowPage(tabFamily);
}

// The delete of the other record lists' rows comes with those lists.
void TFrmAthlete::DeleteSubRecordRow(int) {}
