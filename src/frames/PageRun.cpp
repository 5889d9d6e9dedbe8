#include "PageRun.h"

#include "DataModule.h"
#include "WorkForm.h"

TPageRun::TPageRun(QWidget *page, TDM &dm)
    : work(page, true)
    , form(TWorkForm::FormOf(page))
    , onPage(form)
    , leftAtStart(form ? form->TimesLeft() : 0)
    , dm(&dm)
    , orgID(dm.OrgID)
    , staffID(dm.StaffID)
{
    work.Pump();
}

bool TPageRun::GoOn()
{
    if (!stopped && (work.StopAsked() || !Live()))
        stopped = true;
    return !stopped;
}

bool TPageRun::Live() const
{
    // A page taken down counts as left.
    const bool pageStays = !onPage || (form && form->TimesLeft() == leftAtStart);
    return pageStays && dm->OrgID == orgID && dm->StaffID == staffID;
}
