// The competition-setup page's rule documents: dropped on the game's or the sport's target,
// cleared from their menus; and the sport-rule files exported and imported.
#include "UForm_Para.h"

void TFrmPara::buildDocumentTargets() {}
