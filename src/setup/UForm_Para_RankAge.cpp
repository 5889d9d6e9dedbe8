// The competition-setup page's ranking-point types with their place rows, and the age segments
// and team age segments of a sport.
#include "UForm_Para.h"

void TFrmPara::buildRankScorePanel() {}
void TFrmPara::buildGroupAgePanel() {}
