#pragma once
// A page's loop over rows (units added, games copied, lines imported): the whole window is held
// while it runs, its bar with the game choice and the close button, its navigation and its
// pages, so nothing the user does meanwhile can change what the loop works on; the window still
// repaints and a bar shows how far the loop is.

#include "WorkForm.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>

class PageBusy
{
public:
    PageBusy(TWorkForm &form, QProgressBar *bar, int total)
        : form(&form)
        , bar(bar)
        , shownAtStart(form.LayoutForm && form.LayoutForm->isVisible())
    {
        // The page itself is enabled again by the main window after every call it waits for, so
        // its parts are held one by one.
        if (form.LayoutForm)
            for (QWidget *part : form.LayoutForm->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (part->isEnabled()) {
                    part->setEnabled(false);
                    held << part;
                }
        if (bar) {
            barWasHidden = bar->isHidden();
            bar->setRange(0, qMax(total, 1));
            bar->setValue(0);
            bar->show();
        }
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    PageBusy(const PageBusy &) = delete;
    PageBusy &operator=(const PageBusy &) = delete;
    ~PageBusy() { Done(); }

    void Step(int done)
    {
        if (bar)
            bar->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The page was taken away meanwhile (the main window closing): the loop ends after its row.
    bool PageGone() const { return !form || (shownAtStart && !(form->LayoutForm && form->LayoutForm->isVisible())); }

    // The page is usable again before the caller reloads what the loop changed.
    void Done()
    {
        if (finished)
            return;
        finished = true;
        if (bar && barWasHidden)
            bar->hide();
        for (const QPointer<QWidget> &part : held)
            if (part)
                part->setEnabled(true);
    }

private:
    QPointer<TWorkForm> form;
    QPointer<QProgressBar> bar;
    QList<QPointer<QWidget>> held;
    bool shownAtStart = false;
    bool barWasHidden = false;
    bool finished = false;
};
