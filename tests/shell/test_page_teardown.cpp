// Every work page the program builds, taken down while one of its watched fields has the focus:
// the field loses the focus as it dies, yet no watcher, hook or handler of the page runs and
// nothing is sent for it. With the teardown gate open, the order alone does it for the pages
// made of topics: each topic goes before the field it watches.
#include "DemoAthletePage.h"
#include "EventWatcher.h"
#include "ParaBinder.h"
#include "UserDoubleClick.h"
#include "actions/AthleteCoaches.h"
#include "flags/AthleteFlagFields.h"
#include "gameresults/AthleteGameResults.h"
#include "gamesetup/ParaGameSetup.h"
#include "guns/AthleteGunPages.h"
#include "idcard/AthleteIdCards.h"
#include "onsite/ResultOnSitePage.h"
#include "plans/ResultCoachPlans.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteRecordTabs.h"
#include "team/AthleteTeamPages.h"
#include "verify/ResultCheckIn.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

bool Usable(const QWidget *widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) &&
           !widget->rect().isEmpty();
}

bool Watched(const QWidget *widget)
{
    const QObjectList parts = widget->children();
    return std::any_of(parts.begin(), parts.end(), [](QObject *part) {
        return dynamic_cast<FocusWatcher *>(part) || dynamic_cast<EventWatcher *>(part);
    });
}

// A text field of the page the user can click into: one the page watches when it shows one, else
// the first shown. (A drop-down would open its list on the click and take the focus into it.)
QWidget *WatchedField(QWidget *page)
{
    QWidget *fallback = nullptr;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (!Usable(widget) || !(qobject_cast<QLineEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget)))
            continue;
        const QObjectList parts = widget->children();
        if (std::any_of(parts.begin(), parts.end(), [](QObject *part) { return dynamic_cast<FocusWatcher *>(part); }))
            return widget;
        if (!fallback)
            fallback = widget;
    }
    return fallback;
}

struct PageCase
{
    const char *name;
    std::function<TWorkForm *()> form;
    std::function<void()> takeDown;
    std::function<void()> open;
    std::function<QWidget *()> field; // null: a field the page shows
    QString typed;                    // typed into the field before the page goes
};

template <class Form>
PageCase Page(const char *name, std::unique_ptr<Form> &form, std::function<void()> open,
              std::function<QWidget *()> field = nullptr, const QString &typed = QString())
{
    return {name,
            [&form]() -> TWorkForm * { return form.get(); },
            [&form] { form.reset(); },
            std::move(open),
            std::move(field),
            typed};
}

// A field a topic watches, as a user reaches it on a fresh page.
struct TopicCase
{
    const char *name;
    std::function<void()> open;
    std::function<QWidget *()> field;
    std::function<QObject *()> topic; // the topic whose watcher the field has
    QString typed;
};

// The teardown gate open for one test, closed again however the test ends.
struct GateOpenForTest
{
    GateOpenForTest() { SetTeardownGateForTests(false); }
    ~GateOpenForTest() { SetTeardownGateForTests(true); }
};

} // namespace

class PageTeardownTest : public DemoAthletePageTest
{
protected:
    // Clicks into the field in the active main window as a user does, and types.
    void ClickInto(QWidget *field, const QString &typed)
    {
        main()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main(), 2000));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        if (!field->hasFocus())
            field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
        if (!typed.isEmpty()) {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClicks(field, typed);
        }
    }

    // Reaches the field, gives it the focus and deletes its page with the gate open: the topic is
    // gone before the field, so a watcher with the topic as its context sees nothing, and neither
    // the topic's own watchers nor anything else of the page run. The page is made again after.
    template <class Form>
    void TakeDownTopicField(const TopicCase &c, std::unique_ptr<Form> &form, QPointer<Form> &known)
    {
        SCOPED_TRACE(c.name);
        c.open();
        WaitForTurn();
        ASSERT_EQ(main()->CurrentPage, form->LayoutForm);
        QWidget *field = c.field();
        QObject *topic = c.topic();
        ASSERT_TRUE(field && topic);
        ASSERT_TRUE(field->isVisible() && field->isEnabled()) << field->objectName().toStdString();
        ASSERT_TRUE(Watched(field)) << field->objectName().toStdString();
        ASSERT_NO_FATAL_FAILURE(ClickInto(field, c.typed));
        int exitsSeen = 0;
        new EventWatcher(field, {QEvent::FocusOut}, topic, [&exitsSeen](QEvent *) { ++exitsSeen; });
        const qsizetype messages = dialogs->messages.size();
        standIn->ClearRequests();

        form.reset();

        EXPECT_EQ(exitsSeen, 0) << "the topic outlived the field it watches";
        EXPECT_TRUE(standIn->Requests().empty()) << DescribeRequest(standIn->Requests().front()).toStdString();
        EXPECT_EQ(dialogs->messages.size(), messages) << dialogs->messages.join('|').toStdString();
        EXPECT_EQ(main()->CurrentPage, nullptr);
        // The next case's page, made as the program makes its pages.
        form = std::make_unique<Form>();
        known = form.get();
    }

    // Opens the page through the main window, clicks into its field as a user does, watches the
    // field as the pages do, and deletes the page.
    void TakeDownWithAFocusedField(const PageCase &c)
    {
        SCOPED_TRACE(c.name);
        c.open();
        WaitForTurn();
        TWorkForm *form = c.form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->LayoutForm->isVisible());
        ASSERT_EQ(main()->CurrentPage, form->LayoutForm);
        QWidget *field = c.field ? c.field() : WatchedField(form->LayoutForm);
        ASSERT_NE(field, nullptr);
        int exitsSeen = 0;
        // Its context outlives the page: only the gate keeps it quiet.
        new FocusWatcher(field, main(), nullptr, [&exitsSeen] { ++exitsSeen; });
        ASSERT_NO_FATAL_FAILURE(ClickInto(field, c.typed));
        standIn->ClearRequests();

        c.takeDown();

        EXPECT_EQ(exitsSeen, 0) << "a watcher ran while the page went";
        EXPECT_TRUE(standIn->Requests().empty()) << DescribeRequest(standIn->Requests().front()).toStdString();
        EXPECT_EQ(main()->CurrentPage, nullptr);
    }
};

TEST_F(PageTeardownTest, EveryPageTakenDownWithAFocusedFieldRunsNothing)
{
    dm->InterfaceTestMode = true;
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TProgramWindows &w = *windows;
    // In the program's own order of freeing: the last created goes first. The sports school's
    // window is its own user's, below.
    const PageCase cases[] = {
        // The developer's page: a double click on the menu's shadow, with the menu shown.
        Page("interface test", w.FrmInterfaceTest,
             [this, &w] {
                 QTest::mouseClick(w.FrmGameList->RectBtClose, Qt::LeftButton);
                 WaitForTurn();
                 UserDoubleClick(main()->EllipseShadowMenu);
             }),
        Page("results", w.FrmResult, [this] { main()->OpenResultControlPage(); }),
        Page("personal centre", w.FrmPersonal, [this] { QTest::mouseClick(main()->btnPersonal, Qt::LeftButton); }),
        Page("staff", w.FrmStaff, [this] { main()->OpenStaffPage(); }),
        Page("parameters", w.FrmPara, [this] { main()->OpenRegistrationParaPage(); }),
        Page("entries", w.FrmEntry, [this] { main()->OpenEntryPage(); }),
        Page("athletes", w.FrmAthlete, [this] { main()->OpenAthletePage(); }),
        Page("games", w.FrmGameList, [this] { main()->ShowToDoListPage(); }),
    };
    for (const PageCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeDownWithAFocusedField(c));
}

// The sports school's details write a field when it is left changed: the window taken down with
// such a field focused writes nothing and runs nothing of the window.
TEST_F(PageTeardownTest, SportsSchoolTakenDownWithAChangedDetailWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000030"), 30));
    TProgramWindows &w = *windows;
    ASSERT_NO_FATAL_FAILURE(TakeDownWithAFocusedField(Page(
        "sports school", w.FrmSchoolPara,
        [this, &w] {
            QTest::mouseClick(main()->CornerBtMenu6, Qt::LeftButton);
            WaitForTurn();
            QTest::mouseClick(w.FrmSchoolPara->btnSchoolPara6, Qt::LeftButton);
        },
        [&w] { return w.FrmSchoolPara->DetailEdit(QStringLiteral("edtSchool_Teachers")); }, QStringLiteral("0"))));
}

// The sports school's manager on the athlete page, the demo swimmer shown: one field of each topic
// that watches a field (the list, the coach tree, the photos and the imports watch the pointer or
// a drop only).
TEST_F(PageTeardownTest, AthletePageTopicsGoBeforeTheFieldsTheyWatch)
{
    LoadDemoRules();
    ASSERT_NE(OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1500, 900)), nullptr);
    TProgramWindows &w = *windows;
    const GateOpenForTest gateOpen;
    const auto page = [&w] { return w.FrmAthlete.get(); };
    // The page from the main menu, the swimmer shown, then the tab the user goes to.
    const auto openAt = [this, page](QWidget *(*tab)(TFrmAthlete *)) {
        return [this, page, tab] {
            main()->CornerBtMenuClick(main()->CornerBtMenu1);
            WaitForTurn();
            ASSERT_TRUE(ShowDemoSwimmer(page()));
            if (tab)
                page()->ShowPage(tab(page()));
            QCoreApplication::processEvents();
        };
    };
    const auto record = openAt(nullptr);
    const TopicCase cases[] = {
        {"ID card number", record, [page] { return page()->edtIDCard_Athlete; }, [page] { return page()->IdCards(); },
         QStringLiteral("1")},
        // Left changed, the entrance culture score is sent at once, through the link first. The
        // field stands in the dormitory layout some schools' managers see; it is offered here.
        {"entrance culture score",
         [this, page, record] {
             record();
             QTest::mouseClick(page()->btnModify_Athlete, Qt::LeftButton);
             page()->edtCultureResult->show();
             page()->edtCultureResult->setEnabled(true);
         },
         [page] { return page()->edtCultureResult; }, [page] { return page()->FlagFields(); }, QStringLiteral("9")},
        {"coach dates",
         [this, page, record] {
             record();
             QListWidget *history = page()->ListCoachHistory;
             ASSERT_GT(history->count(), 0);
             QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                               history->visualItemRect(history->item(0)).center());
         },
         [page] { return page()->Coaches()->edtCoachStart; }, [page] { return page()->Coaches(); }, QString()},
        {"game result coaches", openAt([](TFrmAthlete *f) { return f->tabGameResult; }),
         [page] { return page()->GameResults()->edtResultCoach; }, [page] { return page()->GameResults(); },
         QStringLiteral("x")},
        {"level list", openAt([](TFrmAthlete *f) { return f->tabLevel; }),
         [page] { return page()->RecordTabs()->ListLevel; }, [page] { return page()->RelatedRecords(); }, QString()},
        {"new level",
         [this, page, level = openAt([](TFrmAthlete *f) { return f->tabLevel; })] {
             level();
             QTest::mouseClick(page()->RecordTabs()->btnAdd_Level, Qt::LeftButton);
         },
         [page] { return page()->RecordTabs()->edtLevel_Event; }, [page] { return page()->RecordTabs(); },
         QStringLiteral("1")},
        // Left with its save offered, a medical section is saved.
        {"medical section", openAt([](TFrmAthlete *f) { return f->tabMedical; }),
         [page] { return page()->MedicalRecords()->MedicalMemos[0]; }, [page] { return page()->MedicalRecords(); },
         QStringLiteral("x")},
        {"national training", openAt([](TFrmAthlete *f) { return f->tabTraining; }),
         [page] { return page()->TeamPages()->edtTeamName; }, [page] { return page()->TeamPages(); },
         QStringLiteral("x")},
        {"gun number", openAt([](TFrmAthlete *f) { return f->tabGuns; }),
         [page] { return page()->GunPages()->edtGunID_Gun; }, [page] { return page()->GunPages(); },
         QStringLiteral("1")},
    };
    for (const TopicCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeDownTopicField(c, w.FrmAthlete, AppWindows().FrmAthlete));
}

// The organisation's manager on the results page: check-in, coach plans and the on-site wind.
// (The LED panel watches a double click on a label only.)
TEST_F(PageTeardownTest, ResultPageTopicsGoBeforeTheFieldsTheyWatch)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TProgramWindows &w = *windows;
    const GateOpenForTest gateOpen;
    const auto page = [&w] { return w.FrmResult.get(); };
    const TopicCase cases[] = {
        {"check-in search", [this] { main()->OpenVerifyPage(30); }, [page] { return page()->CheckIn()->edtSearchNo; },
         [page] { return page()->CheckIn(); }, QStringLiteral("1")},
        {"coach plan order", [this] { main()->OpenCoachPlanPage(); },
         [page] { return page()->CoachPlans()->rdOrderCoach; }, [page] { return page()->CoachPlans(); }, QString()},
        // Left changed, the wind is checked and saved. The strip stands for a heat that takes a wind.
        {"on-site wind",
         [this, page] {
             main()->OpenOnSiteResultPage();
             WaitForTurn();
             page()->OnSitePage()->plResultWind->show();
         },
         [page] { return page()->OnSitePage()->edtResultWind; }, [page] { return page()->OnSitePage(); },
         QStringLiteral("1")},
    };
    for (const TopicCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeDownTopicField(c, w.FrmResult, AppWindows().FrmResult));
}

// The organisation's manager on a game's setup: a game value, left changed, is written through
// the window's binder; the fee box is the setup's own. (The judge pages watch no field.)
TEST_F(PageTeardownTest, ParameterPageTopicsGoBeforeTheFieldsTheyWatch)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TProgramWindows &w = *windows;
    const GateOpenForTest gateOpen;
    const auto page = [&w] { return w.FrmPara.get(); };
    // The game's setup from its item on the games page, the game's node clicked.
    const auto openGame = [this, &w, page] {
        main()->ShowToDoListPage();
        WaitForTurn();
        TFrmGameList *games = w.FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == QStringLiteral("2026年演示市青少年游泳锦标赛"))
                games->lstGames->setCurrentRow(i);
        QTest::mouseClick(games->GridButtons.value(QStringLiteral("gbtnEntry_Para")), Qt::LeftButton);
        WaitForTurn();
        QTreeWidget *tree = page()->GameSetup()->treeGameInfo;
        ASSERT_GT(tree->topLevelItemCount(), 0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    };
    const TopicCase cases[] = {
        {"game name", openGame, [page] { return page()->GameSetup()->GameParaWidget<QLineEdit>("edtGameName"); },
         [page] { return page()->findChild<TParaBinder *>(); }, QStringLiteral("x")},
        {"fee box", openGame, [page] { return page()->GameSetup()->GameParaWidget<QCheckBox>("chkFeeFlag"); },
         [page] { return page()->GameSetup(); }, QString()},
    };
    for (const TopicCase &c : cases)
        ASSERT_NO_FATAL_FAILURE(TakeDownTopicField(c, w.FrmPara, AppWindows().FrmPara));
}
