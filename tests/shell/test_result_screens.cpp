// Screenshots of the results window filled from the demo rules, for a reviewer: game 1001's
// result-document catalogue with a sport and a schedule item chosen, and the notices page; the
// demo coach's training plans.
#include "FitChecks.h"
#include "FormHost.h"
#include "ListRowClicks.h"
#include "PopupMenuChoice.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"
#include "UForm_Result.h"
#include "plans/CoachPlanRules.h"
#include "plans/ResultCoachPlans.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

TEST_F(ShellTest, DemoResultPages)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    dm->GameOrgID = dm->OrgID;

    TFrmResult *result = windows->FrmResult.get();
    TFormHost::Get()->SetResultDocGame(1001, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    main()->OpenResultControlPage();
    WaitForTurn();
    ASSERT_EQ(result->cmbGameSport->count(), 2);
    result->cmbGameSport->setCurrentIndex(0);
    ASSERT_EQ(result->ChosenSportID, QStringLiteral("SW"));
    QTreeWidgetItem *item = result->treeDocCatalog->topLevelItem(0);
    for (int level = 1; item && level < result->ScheduleLevel; ++level)
        item = item->child(0);
    ASSERT_NE(item, nullptr);
    result->treeDocCatalog->setCurrentItem(item);
    result->treeDocCatalogClick();
    EXPECT_EQ(result->NodeScheduleID, QStringLiteral("2001"));
    ASSERT_EQ(result->ListSchdules->count(), 4);
    EXPECT_EQ(result->ListResults->count(), 2);
    result->ListSchdules->setCurrentRow(1);
    result->ListSchdulesItemClick(result->ListSchdules->item(1));
    EXPECT_EQ(result->ListResults->count(), 3);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-documents-page.png"));

    TFormHost::Get()->SetNoticeKind(0);
    main()->OpenCoachPlanReviewNoticePage();
    WaitForTurn();
    EXPECT_EQ(result->ListNotices->count(), 3);
    EXPECT_EQ(result->lbNoticeCounts->text(), QStringLiteral("共有：3 份通知或公告文档"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-notices-page.png"));
}

class ResultScreenTest : public ShellTest
{
protected:
    // The swimming game's results window opened from the dashboard by a click on its row and on the
    // named button, as the user does; at every screen size the event tree and the lists beside it
    // stand whole in their panel, nothing is cut. A page that opens offering sports but with none
    // chosen has the first one chosen in its box.
    void OpenedFromTheDashboardFitsEveryScreen(const char *button)
    {
        TFrmGameList *games = windows->FrmGameList.get();
        const QList<QListWidgetItem *> found =
            games->lstGames->findItems(QStringLiteral("2026年演示市青少年游泳锦标赛"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        ClickRow(games->lstGames, games->lstGames->row(found.first()));
        QPushButton *opener = games->GridButtons.value(QString::fromLatin1(button));
        ASSERT_TRUE(opener && opener->isVisible());
        QTest::mouseClick(opener, Qt::LeftButton);
        WaitForTurn();
        TFrmResult *result = windows->FrmResult.get();
        ASSERT_EQ(main()->CurrentPage, result->LayoutForm);
        ASSERT_EQ(result->TabControl1->currentWidget(), result->tabResultDoc);
        if (result->cmbGameSport->count() > 0 && result->cmbGameSport->currentIndex() == -1) {
            ASSERT_TRUE(ChooseFromBox(result->cmbGameSport, result->cmbGameSport->itemText(0)));
        }
        ASSERT_GT(result->treeDocCatalog->topLevelItemCount(), 0);
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

        QWidget *page = result->tabResultDoc;
        for (const QSize size : LayoutChecks::ScreenWindowSizes()) {
            const QString name = LayoutChecks::SizeText(size);
            SCOPED_TRACE(name.toStdString());
            ShowAtSize(size);
            ASSERT_EQ(main()->size(), size);
            EXPECT_EQ(LayoutChecks::Misfits(page, main()), QStringList());
            // The tree and the lists, in view whole: not across the fold of the page's box nor past the
            // page's or the window's lower edge.
            for (QAbstractItemView *view : page->findChildren<QAbstractItemView *>()) {
                if (!view->isVisibleTo(page) || qobject_cast<QComboBox *>(view->parentWidget()))
                    continue;
                const std::string what = LayoutChecks::NameOf(view).toStdString();
                const QRect at = LayoutChecks::In(view, main());
                EXPECT_EQ(LayoutChecks::Seen(view, main()).height(), at.height()) << what;
                EXPECT_TRUE(LayoutChecks::In(result->LayoutForm, main()).contains(at)) << what;
                EXPECT_TRUE(main()->rect().contains(at)) << what;
                EXPECT_GE(view->height(), 80) << what;
            }
            SaveScreenShot(main(), QStringLiteral("result-%1-%2.png").arg(QLatin1String(button), name));
        }
    }
};

// The participating unit's user queries the published results.
TEST_F(ResultScreenTest, ResultQueryFromTheDashboardFitsEveryScreen)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000024"), 24);
    OpenedFromTheDashboardFitsEveryScreen("gbtnResultQuery");
}

// The organiser's user publishes results: the page shows the schedule buttons and the upload
// panels with their wrapped captions, and still no list is cut.
TEST_F(ResultScreenTest, ResultProcessFromTheDashboardFitsEveryScreen)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000022"), 22);
    OpenedFromTheDashboardFitsEveryScreen("gbtnResultProcess");
}

// The demo coach opens the training plans from the sports school's work panel and sees the school's
// plans. With a login that names neither a school nor a unit, the page says why it stays empty.
TEST_F(ShellTest, DemoCoachTrainingPlans)
{
    LoadDemoRules();
    TFrmResult *result = windows->FrmResult.get();
    TFrmGameList *games = windows->FrmGameList.get();
    auto openPlans = [&] {
        LogIn(QStringLiteral("13800000023"), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, 23);
        WaitForTurn();
        main()->resize(1500, 900);
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("演示市体育运动学校")));
        QPushButton *plans = games->GridButtons.value(QStringLiteral("gbtnCoachPlan"));
        ASSERT_TRUE(plans && plans->isVisible());
        QTest::mouseClick(plans, Qt::LeftButton);
        WaitForTurn();
        ASSERT_EQ(result->TabControl1->currentWidget(), result->CoachPlans()->tabCoachPlan);
    };

    ASSERT_NO_FATAL_FAILURE(openPlans());
    ASSERT_EQ(result->CoachPlans()->treeCoachs->topLevelItemCount(), 1);
    QTreeWidgetItem *root = result->CoachPlans()->treeCoachs->topLevelItem(0);
    EXPECT_TRUE(root->text(0).startsWith(QStringLiteral("演示市体育运动学校【共"))) << root->text(0).toStdString();
    EXPECT_GT(root->childCount(), 0);
    EXPECT_FALSE(result->lbFormTitle->text().contains(PlanRules::NoPlanOwnerText));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-coach-plans-coach-23.png"));
    main()->btnHomeClick();
    WaitForTurn();

    // The coach's login rule without its school and unit: later rules win.
    Json rules = Json::array();
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES "/login.json"), rules));
    Json coach;
    for (const Json &rule : rules)
        if (rule.is_object() && rule.contains("when") && rule["when"].is_object() &&
            rule.value("interface", "") == "Interface_User_Login" &&
            rule["when"].value("userid", "") == "MTM4MDAwMDAwMjM=")
            coach = rule;
    ASSERT_TRUE(coach.is_object());
    for (const char *key : {"unit", "isschoolcoach", "schoolid", "schoolname"})
        coach["rows"][0].erase(key);
    coach["rows"][0]["serverport"] = ToUtf8(standIn->PortText());
    ASSERT_TRUE(standIn->LoadRules(Json::array({coach})));
    main()->hide();
    ASSERT_NO_FATAL_FAILURE(openPlans());
    EXPECT_EQ(result->CoachPlans()->treeCoachs->topLevelItemCount(), 0);
    EXPECT_EQ(result->CoachPlans()->ListCoachPlans->count(), 0);
    EXPECT_TRUE(result->lbFormTitle->text().contains(PlanRules::NoPlanOwnerText))
        << result->lbFormTitle->text().toStdString();
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_CoachPlan_CoachList")).size() == 1);
}
