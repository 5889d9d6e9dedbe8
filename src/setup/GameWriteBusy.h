#pragma once
// What the competition-setup page's writes share: the node they act on, and their loops over
// lines, genders or copies, which hold the window while they run and show their bar below the
// tree, so that a second click cannot start a second run.

#include "GameWriteSql.h"
#include "PageBusy.h"
#include "UForm_Para.h"

// The game, sport, group and event the page has chosen.
GameWrite::Node NodeOfPage(const TFrmPara &page);

class GameWritesBusy : public PageBusy
{
public:
    GameWritesBusy(TFrmPara &page, int total)
        : PageBusy(page, page.pbGameWrites, total)
    {}
};
