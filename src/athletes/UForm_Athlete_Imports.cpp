// The athlete import tab: registrations and national registration numbers from pasted rows,
// and the files dropped on the page's two drop targets.
#include "UForm_Athlete.h"

void TFrmAthlete::buildImportTab()
{
}
