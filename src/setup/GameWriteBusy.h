#pragma once
// What the competition-setup page's writes share: the node they act on, and their loops over
// lines, genders or copies, during which the page stays disabled and a bar shows how far the
// loop is, so that a second click cannot start a second run.

#include "GameWriteSql.h"
#include "UForm_Para.h"

#include <QApplication>
#include <QProgressBar>

// The game, sport, group and event the page has chosen.
GameWrite::Node NodeOfPage(const TFrmPara &page);

class GameWritesBusy
{
public:
    GameWritesBusy(TFrmPara &page, int total)
        : page(page)
    {
        page.tabGames->setEnabled(false);
        page.pbGameWrites->setRange(0, qMax(total, 1));
        page.pbGameWrites->setValue(0);
        page.pbGameWrites->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    GameWritesBusy(const GameWritesBusy &) = delete;
    GameWritesBusy &operator=(const GameWritesBusy &) = delete;
    ~GameWritesBusy() { Done(); }

    void Step(int done)
    {
        page.pbGameWrites->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The page is usable again before the tree reloads.
    void Done()
    {
        if (finished)
            return;
        finished = true;
        page.pbGameWrites->hide();
        page.tabGames->setEnabled(true);
    }

private:
    TFrmPara &page;
    bool finished = false;
};
