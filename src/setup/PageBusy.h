#pragma once
// A page's loop over rows (units added, games copied, lines imported): the page is greyed while
// it runs, all but its close button, and the window takes no input, so nothing the user does
// meanwhile can change what the loop works on, nor act once it is over; the window still
// repaints and a bar shows how far the loop is. A close meanwhile is asked and ends the loop
// after its row.

#include "BusyWork.h"
#include "WorkForm.h"

#include <QPointer>
#include <QProgressBar>

class PageBusy
{
public:
    PageBusy(TWorkForm &form, QProgressBar *bar, int total)
        : form(&form)
        , bar(bar)
        , shownAtStart(form.LayoutForm && form.LayoutForm->isVisible())
        // The page itself is enabled again by the main window after every call it waits for, so
        // its parts are held one by one.
        , work(form.LayoutForm, true)
    {
        if (bar) {
            barWasHidden = bar->isHidden();
            bar->setRange(0, qMax(total, 1));
            bar->setValue(0);
            bar->show();
        }
        work.Pump();
    }
    PageBusy(const PageBusy &) = delete;
    PageBusy &operator=(const PageBusy &) = delete;
    ~PageBusy() { Done(); }

    // The bar at `done` rows ended, for a loop that counts its rows as they end.
    void Step(int done)
    {
        if (bar)
            bar->setValue(done);
        work.Pump();
    }

    // Before row `done`: the bar shows it, and false when the page is gone (below).
    bool Next(int done)
    {
        if (bar)
            bar->setValue(done);
        return !PageGone();
    }

    // Asked before each row. The page was taken away meanwhile (the main window closing), or the
    // user chose to close it: the loop ends here.
    bool PageGone()
    {
        return work.StopAsked() || !form || (shownAtStart && !(form->LayoutForm && form->LayoutForm->isVisible()));
    }

    // The page is usable again before the caller reloads what the loop changed.
    void Done()
    {
        if (finished)
            return;
        finished = true;
        if (bar && barWasHidden)
            bar->hide();
        work.Finish();
    }

private:
    QPointer<TWorkForm> form;
    QPointer<QProgressBar> bar;
    bool shownAtStart = false;
    bool barWasHidden = false;
    bool finished = false;
    BusyWork work;
};
