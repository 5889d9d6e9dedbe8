// Team management's entry points: the coach tree's handlers, then the team pages' (which bind
// the team button, its menu and the team buttons themselves), and the team button's place on
// the function bar.
#include "UForm_Athlete.h"

#include "coachtree/AthleteCoachTree.h"
#include "team/AthleteTeamPages.h"

#include "FlowLayout.h"

#include <QPushButton>

void TFrmAthlete::BindTeamHandlers()
{
    CoachTreeTopic->BindHandlers();
    // The team button, its menu and the team buttons are bound with the team pages.
    TeamTopic->BindHandlers();
}

// ==== the team button ===========================================================================

void TFrmAthlete::ShowTeamManageButton()
{
    btnTeamManage->setProperty("slotX", 4);
    FuncBarOrder.removeAll(btnTeamManage);
    FuncBarOrder.prepend(btnTeamManage);
    if (auto *bar = dynamic_cast<FlowLayout *>(plFunc_Athlete->layout()))
        bar->MoveWidget(btnTeamManage, 0);
    btnTeamManage->show();
}
