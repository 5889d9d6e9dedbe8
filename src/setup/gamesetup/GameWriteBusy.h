#pragma once
// What the competition-setup page's writes share: the node they act on, and their loops over
// lines, genders or copies, which hold the window while they run and show their bar below the
// tree, so that a second click cannot start a second run.

#include "GameWriteSql.h"
#include "PageBusy.h"
#include "ParaGameSetup.h"

// The game, sport, group and event the page has chosen.
GameWrite::Node NodeOfPage(const TParaGameSetup &page);

class GameWritesBusy : public PageBusy
{
public:
    GameWritesBusy(TParaGameSetup &page, int total)
        : PageBusy(page.Window(), page.pbGameWrites, total)
    {}
};
