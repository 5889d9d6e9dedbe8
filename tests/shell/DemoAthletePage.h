#pragma once
// The athlete page as a demo user opens it from the games page, with the demo swimmer shown.
#include "ModalDialogs.h"
#include "ShellFixture.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UserDoubleClick.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <memory>

// The screens the pages are laid out for: a small laptop's and a common desktop's.
inline const QSize ScreenSizes[] = {{1366, 768}, {1920, 1080}};

class DemoAthletePageTest : public ShellTest
{
protected:
    // Real questions from here on, answered by the user's clicks; the scripted ones again.
    ModalDialogs *AskForReal()
    {
        auto owned = std::make_unique<ModalDialogs>();
        ModalDialogs *modal = owned.get();
        DialogService::SetInstance(std::move(owned));
        dialogs = nullptr;
        return modal;
    }

    void AskScripted()
    {
        auto owned = std::make_unique<ScriptedDialogs>();
        dialogs = owned.get();
        DialogService::SetInstance(std::move(owned));
    }

    // Logs the demo user in, the main window at the given size, and chooses the named games item:
    // the item's launcher of that name, nullptr when the item offers none.
    QPushButton *GamesLauncher(const QString &user, const QString &item, const QString &button,
                               const QSize &size = QSize(1800, 1000))
    {
        LoadDemoRules();
        LogIn(user, QStringLiteral("demo1234"));
        WaitForTurn();
        Resize(size);
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == item)
                games->lstGames->setCurrentRow(i);
        return games->GridButtons.value(button);
    }

    // Logs the demo user in and opens the athlete page from the named games item and button, the
    // main window at the given size; nullptr when the item offers no such button.
    TFrmAthlete *OpenFromGames(const QString &user, const QString &item, const QString &button,
                               const QSize &size = QSize(1800, 1000))
    {
        QPushButton *launcher = GamesLauncher(user, item, button, size);
        if (!launcher)
            return nullptr;
        launcher->click();
        WaitForTurn();
        return windows->FrmAthlete.get();
    }

    // Logs the demo user in (the rules loaded) and opens the athlete page from the main menu's
    // first entry; nullptr when the login gives another user type.
    TFrmAthlete *OpenFromMainMenu(const QString &user, int userFlag, QSize size)
    {
        LogIn(user, QStringLiteral("demo1234"));
        if (dm->UserFlag != userFlag)
            return nullptr;
        WaitForTurn();
        Resize(size);
        main()->CornerBtMenuClick(main()->CornerBtMenu1);
        WaitForTurn();
        return windows->FrmAthlete.get();
    }

    // The first listed athlete whose line starts with the name shown on the page (any athlete
    // for an empty name); the list is queried for the first sport when empty.
    static bool ShowListedAthlete(TFrmAthlete *page, const QString &name = QString())
    {
        if (page->AthleteList()->ListAthletes->count() == 0) {
            page->AthleteList()->cmbSport->setCurrentIndex(0);
            page->AthleteList()->btnQueryClick();
        }
        for (int i = 0; i < page->AthleteList()->ListAthletes->count(); ++i) {
            QListWidgetItem *row = page->AthleteList()->ListAthletes->item(i);
            if (row->text().startsWith(name)) {
                page->AthleteList()->ListAthletes->setCurrentItem(row);
                page->AthleteList()->ListAthletesItemClick(row);
                return true;
            }
        }
        return false;
    }

    // The record shown taken into editing by its button and a digit typed at the end of the first
    // field the rights leave open, as the user types it: that field; nullptr when there is none.
    static QLineEdit *TypeIntoShownRecord(TFrmAthlete *page)
    {
        page->plInfo1->ensureWidgetVisible(page->btnModify_Athlete);
        if (!page->btnModify_Athlete->isVisible())
            return nullptr;
        QTest::mouseClick(page->btnModify_Athlete, Qt::LeftButton);
        if (!page->EditMode)
            return nullptr;
        QLineEdit *field = nullptr;
        for (QLineEdit *e : page->plAthlete_Info->findChildren<QLineEdit *>())
            if (!field && e->isVisibleTo(page->plAthlete_Info) && e->isEnabled() && !e->isReadOnly() &&
                !qobject_cast<QComboBox *>(e->parentWidget()))
                field = e;
        if (!field)
            return nullptr;
        page->plInfo1->ensureWidgetVisible(field);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_1);
        return field;
    }

    void Resize(const QSize &size) { ShowAtSize(size); }

    static QString SizeName(const QSize &size) { return QStringLiteral("%1x%2").arg(size.width()).arg(size.height()); }

    // The school manager's team mode, the main window at the given size, with the coach tree's first
    // group double-clicked: its athletes listed and the first one shown; nullptr when the page does
    // not get there.
    TFrmAthlete *OpenTeamGroup(const QSize &size = QSize(1800, 1000))
    {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                          QStringLiteral("gbtnSchoolTeam"), size);
        if (!page || page->Mode != 14)
            return nullptr;
        QTreeWidget *tree = page->CoachTree()->treeCoachs;
        QTreeWidgetItem *group = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0)->child(0) : nullptr;
        if (!group)
            return nullptr;
        tree->scrollToItem(group);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
        UserDoubleClick(tree->viewport(), tree->visualItemRect(group).center());
        WaitForTurn();
        return page->CurrentAthleteID.isEmpty() ? nullptr : page;
    }

    // The school's team page in a program started anew, at the size.
    TFrmAthlete *TeamGroupAfresh(const QSize &size)
    {
        Restart();
        TFrmAthlete *page = OpenTeamGroup(size);
        if (page)
            Resize(size);
        return page;
    }

    // The import tab as the organisation manager opens it: a double click on the record's function
    // panel.
    TFrmAthlete *OpenImportTab(const QString &item = QStringLiteral("在册运动员管理"))
    {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), item, QStringLiteral("gbtnAthleteMange"));
        if (!page)
            return nullptr;
        // The panel lies below the record's fields: the user scrolls down to it first.
        ScrollDownTo(page->plFunc_Athlete);
        const QPoint free = FreeSpot(page->plFunc_Athlete);
        EXPECT_FALSE(free.isNull()) << "no spot of the function panel is to be seen";
        UserDoubleClick(page->plFunc_Athlete, free);
        return page;
    }

    // A spot of the panel itself that the user sees, beside its buttons.
    // Clicks the lower end of the scroll bar of the box around panel until a spot of it is seen.
    static void ScrollDownTo(QWidget *panel)
    {
        for (QWidget *w = panel->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                QScrollBar *bar = area->verticalScrollBar();
                for (int i = 0; i < 50 && FreeSpot(panel).isNull() && bar->isVisible(); ++i)
                    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
                return;
            }
    }

    static QPoint FreeSpot(QWidget *panel)
    {
        QWidget *top = panel->window();
        for (int x = panel->width() - 2; x > 0; x -= 4)
            for (int y : {panel->height() / 2, 2, panel->height() - 3})
                if (top->childAt(panel->mapTo(top, QPoint(x, y))) == panel)
                    return {x, y};
        return {};
    }

    // The demo swimmer 周小军 shown on the page.
    static bool ShowDemoSwimmer(TFrmAthlete *page) { return ShowListedAthlete(page, QStringLiteral("周小军")); }
};
