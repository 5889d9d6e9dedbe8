// The way to the athlete import tab: the function bar's double click, an opening in import mode
// and the related-records menus' items (through the link).
#include "UForm_Athlete.h"

#include "subrecords/AthleteSubRecordImports.h"

#include "DataModule.h"

bool TFrmAthlete::ImportTabAllowed() const
{
    const TDM &d = dm();
    return Mode == 13 || (Mode == 1 && MayAddAthletes) || (d.UserFlag == 22 && d.UserPower >= 9);
}

void TFrmAthlete::plFunc_AthleteDblClick(QObject *)
{
    if (!ImportTabAllowed())
        return;
    ShowPage(tabAthleteImport);
    if (ImportTabPrepared)
        return;
    ImportTopic->PrepareTab();
    ImportTabPrepared = true;
}
