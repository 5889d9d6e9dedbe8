#pragma once
// What a topic of the results window sees of its page: the on-site item on screen and the
// page's results client. The page hands this to each topic it builds, so a topic borrows only
// what is named here and owns the rest of its state.

#include <QString>

class TSQLServerFunc;

// The current on-site item: the schedule, heat and round the page has open, with its titles.
struct OnSiteItemFacts
{
    int scheduleId = -1;
    int matchId = -1;
    int roundNo = 0;
    int docType = 0;
    int heatNo = -1;
    int lapNo = 0;
    int trialNo = 0;
    QString gameName, sportName, matchName, eventTitle, round;
};

class TResultPageView
{
public:
    // The item the on-site page shows now.
    virtual OnSiteItemFacts ShownOnSiteItem() const = 0;
    // The on-site page's results client, bound to the game and sport on screen.
    virtual TSQLServerFunc &OnSiteResults() = 0;

protected:
    ~TResultPageView() = default;
};
