#pragma once
// The athlete page as a demo user opens it from the games page, with the demo swimmer shown.
#include "ShellFixture.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"

#include <QListWidget>
#include <QPushButton>

class DemoAthletePageTest : public ShellTest
{
protected:
    // Logs the demo user in and opens the athlete page from the named games item and button;
    // nullptr when the item offers no such button.
    TFrmAthlete *OpenFromGames(const QString &user, const QString &item, const QString &button)
    {
        LoadDemoRules();
        LogIn(user, QStringLiteral("demo1234"));
        WaitForTurn();
        main()->resize(1800, 1000);
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == item)
                games->lstGames->setCurrentRow(i);
        QPushButton *launcher = games->GridButtons.value(button);
        if (!launcher)
            return nullptr;
        launcher->click();
        WaitForTurn();
        return windows->FrmAthlete.get();
    }

    // The demo swimmer 周小军 shown on the page; the list is queried for swimming when empty.
    static bool ShowDemoSwimmer(TFrmAthlete *page)
    {
        if (page->ListAthletes->count() == 0) {
            page->cmbSport->setCurrentIndex(0);
            page->btnQueryClick();
        }
        for (int i = 0; i < page->ListAthletes->count(); ++i) {
            QListWidgetItem *row = page->ListAthletes->item(i);
            if (row->text().startsWith(QStringLiteral("周小军"))) {
                page->ListAthletes->setCurrentItem(row);
                page->ListAthletesItemClick(row);
                return true;
            }
        }
        return false;
    }
};
