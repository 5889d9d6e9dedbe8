// The way to the athlete import tab: the function bar's double click, an opening in import mode
// and the related-records menus' items (through the link).
#include "UForm_Athlete.h"

#include "subrecords/AthleteSubRecordImports.h"

#include "DataModule.h"

void TFrmAthlete::plFunc_AthleteDblClick(QObject *)
{
    TDM &d = dm();
    const bool allowed = Mode == 13 || (Mode == 1 && MayAddAthletes) || (d.UserFlag == 22 && d.UserPower >= 9);
    if (!allowed)
        return;
    ShowPage(tabAthleteImport);
    if (ImportTabPrepared)
        return;
    ImportTopic->PrepareTab();
    ImportTabPrepared = true;
}
