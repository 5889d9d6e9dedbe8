// Every demo user of the README logs in and opens what the main menu, the personal centre and
// the games page's dashboard lead to, as a user clicks them, and asks each athlete or staff page
// for its list; the fixture fails the walk for any request that no demo rule answered.
#include "ShellFixture.h"
#include "list/AthleteList.h"

#include "GameWidgets.h"
#include "GridButtonPanel.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"

#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTreeView>
#include <QWindow>

namespace {

struct DemoUser
{
    const char *id;
    int flag;
};

class DemoWalk : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        checkHighlights = true;
    }

    TFrmGameList *games() const { return windows->FrmGameList.get(); }

    // The work page the main window shows now, if any.
    TWorkForm *shownForm() const
    {
        const QWidget *page = main()->CurrentPage;
        TWorkForm *forms[] = {windows->FrmAthlete.get(),  windows->FrmEntry.get(),  windows->FrmGameList.get(),
                              windows->FrmPara.get(),     windows->FrmStaff.get(),  windows->FrmSchoolPara.get(),
                              windows->FrmPersonal.get(), windows->FrmResult.get(), windows->FrmInterfaceTest.get()};
        for (TWorkForm *form : forms)
            if (form && page && form->LayoutForm == page)
                return form;
        return nullptr;
    }

    QList<QPushButton *> menuButtons() const
    {
        return {main()->CornerBtMenu1, main()->CornerBtMenu2, main()->CornerBtMenu3, main()->CornerBtMenu4,
                main()->CornerBtMenu5, main()->CornerBtMenu6, main()->CornerBtMenu7};
    }

    // From the to-do list, the first dashboard button of its first item that opens a work page, if
    // one does.
    void OpenPageFromToDoList()
    {
        BackToMenu();
        Click(main()->CornerBtMenu7);
        if (shownForm() != games() || games()->lstGames->count() == 0)
            return;
        for (int k = 0;; ++k) {
            if (shownForm() != games())
                Click(main()->CornerBtMenu7);
            SelectItem(0);
            const QList<QWidget *> buttons = games()->plGridButtons->Buttons();
            if (k >= buttons.size())
                return;
            auto *button = qobject_cast<QAbstractButton *>(buttons.at(k));
            if (!button || !button->isVisible() || !button->isEnabled())
                continue;
            Click(button);
            if (shownForm() && shownForm() != games())
                return;
        }
    }

    // Pop-up menus a click opened are closed again, as a click elsewhere would.
    static void ClosePopups()
    {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        QCoreApplication::processEvents();
    }

    void Click(QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ClosePopups();
        WaitForTurn();
    }

    // Back from the page shown to the main menu with the pages' close buttons.
    void BackToMenu()
    {
        for (int i = 0; i < 4 && main()->GrdLayoutMenu->isHidden(); ++i) {
            TWorkForm *form = shownForm();
            if (!form)
                break;
            Click(form->RectBtClose);
        }
        ASSERT_FALSE(main()->GrdLayoutMenu->isHidden());
    }

    void SelectItem(int row)
    {
        ChooseGamesRow(row);
        ASSERT_EQ(games()->lstGames->currentRow(), row);
    }

    // A page that fills its list only on request is asked for it once with its query button.
    void QueryShownList()
    {
        QPushButton *query = nullptr;
        if (shownForm() == windows->FrmStaff.get())
            query = windows->FrmStaff->btnQuery;
        else if (shownForm() == windows->FrmAthlete.get())
            query = windows->FrmAthlete->AthleteList()->btnQuery;
        if (query && query->isVisible() && query->isEnabled()) {
            SCOPED_TRACE("查询");
            Click(query);
        }
    }

    // Each list and tree of the page shown with rows to walk takes the down arrow through the
    // window, as a user walks it: nothing typed, nothing is asked, and (the turn's check) the lists
    // and trees highlight the records the page then shows.
    void WalkListsWithKeys()
    {
        TWorkForm *form = shownForm();
        if (!form || form == games())
            return;
        for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>()) {
            const bool rows = qobject_cast<QListView *>(view) || qobject_cast<QTreeView *>(view);
            if (!rows || !view->isVisible() || !view->isEnabled() || !view->model() ||
                view->model()->rowCount(view->rootIndex()) < 2)
                continue;
            view->setFocus();
            if (!view->hasFocus())
                continue;
            SCOPED_TRACE(ToUtf8(QStringLiteral("↓ in ") + view->objectName()));
            dialogs->questions.clear();
            QTest::keyClick(main()->windowHandle(), Qt::Key_Down);
            ClosePopups();
            WaitForTurn();
            EXPECT_TRUE(dialogs->questions.isEmpty());
            if (shownForm() != form)
                return;
        }
    }

    // The requests so far all answered; a page the click opened is closed again.
    void ExpectAnsweredAndLeave()
    {
        QueryShownList();
        WalkListsWithKeys();
        ExpectEveryRequestAnswered();
        standIn->ClearRequests();
        if (shownForm() != games() && shownForm())
            Click(shownForm()->RectBtClose);
    }

    // Each dashboard button of each listed item, once, and each item of a menu it drops; a page it opens is closed
    // again, which brings back the to-do list.
    void WalkDashboards()
    {
        ASSERT_EQ(shownForm(), games());
        for (int row = 0; row < games()->lstGames->count(); ++row) {
            SelectItem(row);
            const int count = games()->plGridButtons->Buttons().size();
            for (int k = 0; k < count; ++k) {
                if (shownForm() != games() || games()->lstGames->currentRow() != row)
                    SelectItem(row);
                const QList<QWidget *> buttons = games()->plGridButtons->Buttons();
                if (k >= buttons.size())
                    break;
                auto *button = qobject_cast<QAbstractButton *>(buttons.at(k));
                if (!button || !button->isVisible() || !button->isEnabled())
                    continue;
                SCOPED_TRACE(ToUtf8(games()->lstGames->item(row)->text() + QStringLiteral(" / ") + button->text()));
                QTest::mouseClick(button, Qt::LeftButton);
                const auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                const int items = menu ? int(menu->actions().size()) : 0;
                ClosePopups();
                WaitForTurn();
                ExpectAnsweredAndLeave();
                // Each item of the menu the button drops, chosen once with the mouse.
                for (int a = 0; a < items; ++a) {
                    if (shownForm() != games() || games()->lstGames->currentRow() != row)
                        SelectItem(row);
                    QTest::mouseClick(button, Qt::LeftButton);
                    auto *dropped = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                    QAction *action = dropped ? dropped->actions().value(a) : nullptr;
                    if (!action || action->isSeparator() || !action->isVisible() || !action->isEnabled() ||
                        action->menu()) {
                        ClosePopups();
                        continue;
                    }
                    SCOPED_TRACE(ToUtf8(action->text()));
                    QTest::mouseClick(dropped, Qt::LeftButton, {}, dropped->actionGeometry(action).center());
                    ClosePopups();
                    WaitForTurn();
                    ExpectAnsweredAndLeave();
                }
            }
        }
    }
};

class DemoWalkTest : public DemoWalk, public ::testing::WithParamInterface<DemoUser>
{
protected:
    void LogInAsDemoUser()
    {
        LoadDemoRules();
        main()->resize(1500, 950);
        LogIn(QString::fromLatin1(GetParam().id), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, GetParam().flag);
        WaitForTurn();
    }
};

} // namespace

TEST_P(DemoWalkTest, EveryPageOfTheMenuAndTheDashboardIsAnswered)
{
    LogInAsDemoUser();
    if (HasFatalFailure())
        return;
    dialogs->messages.clear();

    // The to-do list after the login, and every dashboard of its items.
    WalkDashboards();

    // Each menu button the role may press, and the personal centre.
    for (QPushButton *button : menuButtons()) {
        BackToMenu();
        if (!button->isEnabled())
            continue;
        SCOPED_TRACE(ToUtf8(button->text()));
        Click(button);
        EXPECT_NE(shownForm(), nullptr);
        QueryShownList();
        WalkListsWithKeys();
    }
    // A school's menu keeps the to-do mode: its first click only brings the menu back.
    BackToMenu();
    for (int i = 0; i < 2 && shownForm() != windows->FrmPersonal.get(); ++i)
        Click(main()->btnPersonal);
    EXPECT_EQ(shownForm(), windows->FrmPersonal.get());
}

// A page opened from the to-do list, then 个人中心 and a menu button, as a user goes on from
// the list: each menu page is set up as from the menu and its list query answered.
TEST_P(DemoWalkTest, EveryMenuPageAfterThePersonalCentreIsAnswered)
{
    LogInAsDemoUser();
    if (HasFatalFailure())
        return;
    for (QPushButton *button : menuButtons()) {
        if (!button->isEnabled())
            continue;
        SCOPED_TRACE(ToUtf8(button->text()));
        OpenPageFromToDoList();
        Click(main()->btnPersonal);
        BackToMenu();
        Click(button);
        QueryShownList();
        ExpectEveryRequestAnswered();
        standIn->ClearRequests();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoUsers, DemoWalkTest,
                         ::testing::Values(DemoUser{"13800000020", 20}, DemoUser{"13800000021", 21},
                                           DemoUser{"13800000022", 22}, DemoUser{"13800000023", 23},
                                           DemoUser{"13800000024", 24}, DemoUser{"13800000027", 27},
                                           DemoUser{"13800000028", 22}, DemoUser{"13800000030", 30}),
                         [](const ::testing::TestParamInfo<DemoUser> &info) {
                             return "User" + std::string(info.param.id).substr(9);
                         });

// A page opened from the to-do list, then 个人中心 back to the menu: the menu's buttons set their
// pages up as from the menu, not as the page from the list left them.
TEST_F(DemoWalk, AfterAPageOfTheToDoListTheMenuSetsUpItsPages)
{
    LogInDemo(QStringLiteral("13800000030"), 30);
    struct Case
    {
        const char *dashboard; // the to-do item's button
        QPushButton *menu;
        TWorkForm *page;
        int mode; // the page's mode as the menu sets it up
    } cases[] = {
        {"运动员医疗记录管理", main()->CornerBtMenu1, windows->FrmAthlete.get(), 1},
        {"运动员医疗记录管理", main()->CornerBtMenu2, windows->FrmStaff.get(), 3},
        {"运动员参赛成绩管理", main()->CornerBtMenu4, windows->FrmAthlete.get(), 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(ToUtf8(QString::fromUtf8(c.dashboard) + QStringLiteral(" / ") + c.menu->text()));
        if (shownForm() != games())
            Click(main()->CornerBtMenu7);
        SelectItem(0);
        QAbstractButton *dashboard = nullptr;
        for (QWidget *w : games()->plGridButtons->Buttons())
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->text() == QString::fromUtf8(c.dashboard))
                dashboard = b;
        ASSERT_NE(dashboard, nullptr);
        Click(dashboard);
        ASSERT_EQ(shownForm(), windows->FrmAthlete.get());
        ASSERT_NE(windows->FrmAthlete->Mode, 1);
        dialogs->questions.clear();
        Click(main()->btnPersonal);
        // The page opened shows nothing typed: leaving it asks nothing.
        EXPECT_EQ(dialogs->questions, QStringList());
        ASSERT_FALSE(main()->GrdLayoutMenu->isHidden());
        standIn->ClearRequests();
        Click(c.menu);
        EXPECT_EQ(shownForm(), c.page);
        const int mode = c.page == windows->FrmStaff.get() ? windows->FrmStaff->Mode : windows->FrmAthlete->Mode;
        EXPECT_EQ(mode, c.mode);
        QueryShownList();
        EXPECT_FALSE(standIn->Requests().empty());
        ExpectEveryRequestAnswered();
        Click(c.page->RectBtClose);
    }
}
