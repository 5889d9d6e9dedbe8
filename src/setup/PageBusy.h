#pragma once
// A page's loop over rows (units added, games copied, lines imported), run as the page's run (see
// TPageRun): the page is greyed while it runs, all but its close button, what the user does
// meanwhile is dropped, and a close is asked and ends the loop after its row, as does leaving the
// page. Here the run also shows how far it is on a bar.

#include "DataModule.h"
#include "PageRun.h"
#include "WorkForm.h"

#include <QPointer>
#include <QProgressBar>

class PageBusy
{
public:
    PageBusy(TWorkForm &form, QProgressBar *bar, int total)
        : bar(bar)
        , run(form.LayoutForm, *DM())
    {
        if (bar) {
            barWasHidden = bar->isHidden();
            bar->setRange(0, qMax(total, 1));
            bar->setValue(0);
            bar->show();
        }
        run.Pump();
    }
    PageBusy(const PageBusy &) = delete;
    PageBusy &operator=(const PageBusy &) = delete;
    ~PageBusy() { Done(); }

    // The bar at `done` rows ended, for a loop that counts its rows as they end.
    void Step(int done)
    {
        if (bar)
            bar->setValue(done);
        run.Pump();
    }

    // Before row `done`: the bar shows it, and false when the page is gone (below).
    bool Next(int done)
    {
        if (bar)
            bar->setValue(done);
        return !PageGone();
    }

    // Asked before each row. The page was left or taken away meanwhile (the main window closing,
    // a log-out), or the user chose to close it: the loop ends here.
    bool PageGone() { return !run.GoOn(); }
    // After a call: the page is still there to show its outcome.
    bool Live() const { return run.Live(); }
    // The loop was ended by a close or by leaving the page: the page is not reloaded.
    bool Interrupted() const { return run.Interrupted(); }
    // The run, for what it says of its rows.
    TPageRun &Run() { return run; }

    // The page is usable again before the caller reloads what the loop changed.
    void Done()
    {
        if (finished)
            return;
        finished = true;
        if (bar && barWasHidden)
            bar->hide();
        run.Finish();
    }

private:
    QPointer<QProgressBar> bar;
    bool barWasHidden = false;
    bool finished = false;
    TPageRun run;
};
