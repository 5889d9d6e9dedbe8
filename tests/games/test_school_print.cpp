// End to end for the demo sports-school manager, the demo supervisor and the demo coach: school
// statistics, rosters, gun reports and a coach plan template chosen from the dashboard's menus and
// printed by the real report library, which runs the selects against a stand-in answering from the
// demo rules; the rated statistic's score table is dropped once the library has read its rows. Runs from bin/, beside the library and
// the settings file it signs with.
#include "Interface_Function.h"
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace {

// Hands back the text read from the saved PDF, so the tests judge what was printed and not the
// window's widgets. When the save fails the result is an empty string, and the callers' text
// checks then fail with an empty dump.
QString SavedText(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    // The artefact folder is kept between runs, so the old PDF is deleted first; otherwise a
    // leftover could pass for this run's output.
    QFile::remove(path);
    return SavePdf(window, path) ? PdfText(path) : QString();
}

} // namespace

class SchoolPrintTest : public ShellTest
{
protected:
    // The ASSERT lines here, as in Choose and ChooseFrom, end only the helper and mark the test as
    // failed; the calling test body goes on with its next line.
    void LogInAndReachTheOrgServer(const char *user, int flag)
    {
        LoadDemoRules();
        main()->resize(1400, 900);
        LogIn(QString::fromLatin1(user), QStringLiteral("demo1234"));
        // The menus depend on the role, so the login must give the one the test is about: 30 for
        // the school manager, 22 for the supervisor, 23 for the coach.
        ASSERT_EQ(dm->UserFlag, flag);
        WaitForTurn();
        // Borrowed from windows, which keeps owning the form; the fixture must not delete it.
        games = windows->FrmGameList.get();
        orgServer = StartOrgServer(*dm, work, true);
        ASSERT_NE(orgServer, nullptr);
        // The page's own statements reach the same server, signed as the program signs them.
        AppSettings shipped;
        // The keys are read from the program's own settings file and not repeated here. If the
        // file cannot be loaded the helper stops before it sets either key.
        ASSERT_TRUE(shipped.Load(QStringLiteral(VSC_PROGRAM_BIN_DIR "/Velantro_Sports_Cloud.ini")));
        dm->InterfaceFunc->SetSignKey(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("SignKeyText")));
        dm->InterfaceFunc->SetEncryptKey(shipped.Value(QStringLiteral("Cloud"), QStringLiteral("EncryptKeyText")));
    }

    // Runs after a failed test as well, hence the two null checks: there may be no report window,
    // and orgServer stays null when the login step stopped early.
    void TearDown() override
    {
        if (QWidget *window = ReportWindow())
            window->close();
        SetModuleFolder(QString());
        if (orgServer) {
            QStringList unanswered;
            for (const RecordedRequest &r : orgServer->UnansweredRequests())
                unanswered << DescribeRequest(r);
            // A request without an answer fails the test even if the printed text looked right.
            // The list has to be built before the reset below destroys the server, and EXPECT is
            // used so that the rest of the teardown still runs.
            EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join('\n').toStdString();
        }
        orgServer.reset();
        ShellTest::TearDown();
    }

    // The item chosen from the menu the dashboard button drops, its group first, with the mouse.
    void Choose(const char *group, const char *name)
    {
        // value() gives a null pointer for a name the form does not have, and the next line
        // reports that instead of clicking on nothing.
        QPushButton *button = games->GridButtons.value(QStringLiteral("gbtnReport_School"));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // The menu is expected to be open as soon as the click returns, so the form has to drop it
        // without a blocking exec(), which would keep control from coming back here.
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu *top = games->pmReport_School;
        ASSERT_TRUE(top->isVisible());
        QMenu *sub = top->findChild<QMenu *>(QLatin1String(group));
        ASSERT_NE(sub, nullptr);
        // The group's menu opens a moment after the click, as on hovering.
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(sub->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000));
        QAction *item = sub->findChild<QAction *>(QLatin1String(name));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
        // Events still queued by the click are delivered here, before the caller looks for the
        // report window.
        QCoreApplication::processEvents();
    }

    // The item chosen from the menu a dashboard button drops, its group (if any) first.
    void ChooseFrom(const char *button, QMenu *top, const char *group, const char *name)
    {
        QPushButton *b = games->GridButtons.value(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(top->isVisible());
        QMenu *menu = top;
        // With a null group the entry stands in the top menu itself: menu stays at top and no
        // submenu is opened.
        if (group) {
            menu = top->findChild<QMenu *>(QLatin1String(group));
            ASSERT_NE(menu, nullptr);
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(menu->menuAction()).center());
            ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
        }
        QAction *item = nullptr;
        // Looks through the menu's own action list, where Choose looks for a child object, so an
        // entry is found whichever object is its parent. Submenus are not searched.
        for (QAction *a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                item = a;
        ASSERT_NE(item, nullptr) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        QCoreApplication::processEvents();
    }

    // Each expected text is looked for on its own, in no particular order, and EXPECT lets one run
    // report all that are missing. The label in what tells the reports of one test apart.
    static void Expect(const QString &text, std::initializer_list<const char *> expected, const char *what)
    {
        for (const char *e : expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << what << ": " << e << "\n" << text.toStdString();
    }

    // Counts the statements that drop the demo manager's score table. The prefix ends at the last
    // underscore because a number that may differ follows it, and it begins with a blank because
    // the drop statement does.
    int DropsSent() const
    {
        int drops = 0;
        for (const RecordedRequest &r : orgServer->Requests())
            drops += r.sql.startsWith(QStringLiteral(" drop table School..Temp_Athlete_Total_SC01_13800000030_"));
        return drops;
    }

    // Null until the login helper has run.
    TFrmGameList *games = nullptr;
    std::unique_ptr<ServiceStandIn> orgServer;
};

TEST_F(SchoolPrintTest, DemoSchoolManagerPrintsCountsAndTheRatedTeamStatistic)
{
    LogInAndReachTheOrgServer("13800000030", 30);
    // The manager's school button is reached from the first row, so this test chooses no row,
    // unlike the supervisor's.
    ASSERT_EQ(games->lstGames->currentRow(), 0);

    // The athlete count by team, a plain select with no score table behind it.
    Choose("MenuItem83", "MenuItem84");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    // Gives the window time to paint before the screenshot is taken.
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("school-report-team-demo-30.png"));
    const QString counts = SavedText(window, QStringLiteral("school-report-team.pdf"));
    for (const char *expected : {"演示市体育运动学校运动员统计表【队伍】", "在读人数", "田径", "42", "游泳"})
        EXPECT_TRUE(counts.contains(QString::fromUtf8(expected))) << expected << "\n" << counts.toStdString();
    // Closed so that the next ReportWindow() finds the second report and not this one.
    window->close();

    Choose("MenuItem97", "MenuItem99");
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    // Checked before the first save: by the time the window is up, the one score table has already
    // been dropped.
    EXPECT_EQ(DropsSent(), 1);
    // The library read the rows before the table was dropped: saving again still shows them.
    for (const char *name : {"school-report-rated-team.pdf", "school-report-rated-team-again.pdf"}) {
        const QString rated = SavedText(window, QString::fromLatin1(name));
        for (const char *expected : {"演示市体育运动学校运动队参赛成绩统计表【按赛事类别】", "系统评价分", "田径队", "1380"})
            EXPECT_TRUE(rated.contains(QString::fromUtf8(expected))) << name << " " << expected << "\n"
                                                                      << rated.toStdString();
    }
    // The program's message boxes are collected in dialogs, so an empty list means that no step
    // raised one.
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolPrintTest, DemoSupervisorPrintsACrossTableOfTheChosenSchool)
{
    LogInAndReachTheOrgServer("13800000022", 22);
    // The supervisor's school page is the last row of the list, and choosing it brings up the
    // panel with the school box.
    const int last = games->lstGames->count() - 1;
    ChooseGamesRow(last);
    ASSERT_EQ(games->lstGames->currentRow(), last);
    ASSERT_FALSE(games->plQuery_School->isHidden());
    ASSERT_GE(games->cmbQuerySchool->count(), 1);
    // The school is chosen by key, as a user would do it. One Down from no choice, index -1, lands
    // on index 0.
    QTest::keyClick(games->cmbQuerySchool, Qt::Key_Down);
    ASSERT_EQ(games->cmbQuerySchool->currentIndex(), 0);

    // The cross table has the teams as columns and the sending units as rows, so the team names
    // checked below are headings and 演示区 is a row.
    Choose("MenuItem90", "MenuItem92");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString cross = SavedText(window, QStringLiteral("school-report-cross-county.pdf"));
    for (const char *expected : {"演示市体育运动学校运动员统计表【队伍及选送单位】", "选送单位", "田径", "游泳", "总计", "演示区", "38"})
        EXPECT_TRUE(cross.contains(QString::fromUtf8(expected))) << expected << "\n" << cross.toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolPrintTest, DemoSchoolManagerPrintsARosterAndTheCoachStatistic)
{
    LogInAndReachTheOrgServer("13800000030", 30);
    ChooseFrom("gbtnReport_School", games->pmReport_School, "MenuItem108", "mList_Grade");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("school-roster-demo-30.png"));
    const QString roster = SavedText(window, QStringLiteral("school-roster-grade.pdf"));
    // The school-administration lists, banded by grade; "入校" over "时间" in one heading.
    Expect(roster, {"演示市体育运动学校运动员名单", "张小明", "李小红", "初一", "初二", "伙食", "宿舍", "1号"}, "roster");
    const qsizetype entered = roster.indexOf(QStringLiteral("入校"));
    ASSERT_GE(entered, 0) << roster.toStdString();
    // The search starts at the first word, so a 时间 printed earlier does not count. A missing word
    // gives -1, which fails the next check too. The line break between the two shows that the
    // heading wraps.
    const qsizetype time = roster.indexOf(QStringLiteral("时间"), entered);
    ASSERT_GT(time, entered) << roster.toStdString();
    EXPECT_TRUE(roster.mid(entered, time - entered).contains(u'\n')) << roster.toStdString();
    window->close();

    // This entry stands directly in the top menu, hence the null group.
    ChooseFrom("gbtnReport_School", games->pmReport_School, nullptr, "MenuItem118");
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString coaches = SavedText(window, QStringLiteral("school-coach-statistic.pdf"));
    Expect(coaches, {"演示市体育运动学校教练员统计表【队伍】", "队伍", "田径", "游泳"}, "coaches");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolPrintTest, DemoSupervisorPrintsTheGunRegistryAndPlans)
{
    LogInAndReachTheOrgServer("13800000022", 22);
    // The row is found by its text and not by a fixed number, so the list may grow or be
    // reordered; -1 left over means there is no such row.
    int gunRow = -1;
    for (int i = 0; i < games->lstGames->count(); ++i)
        if (games->lstGames->item(i)->text().contains(QStringLiteral("枪支管理")))
            gunRow = i;
    ASSERT_GE(gunRow, 0);
    ChooseGamesRow(gunRow);
    ASSERT_EQ(games->lstGames->currentRow(), gunRow);

    ChooseFrom("gbtnReport_Gun", games->pmReport_Gun, nullptr, "mGunInfoList");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("gun-registry-demo-22.png"));
    Expect(SavedText(window, QStringLiteral("gun-registry.pdf")), {"2026年度演示市体育局枪支管理登记表", "单位", "枪号"},
           "registry");
    window->close();

    // The plan list is banded by unit, a column the list does not show.
    ChooseFrom("gbtnReport_Gun", games->pmReport_Gun, nullptr, "mGunBuyPlanList");
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString plans = SavedText(window, QStringLiteral("gun-plan-list.pdf"));
    Expect(plans, {"2026年度演示市体育局运动枪弹器材订购计划明细表（附表）", "演示区体育中心"}, "plans");
    // The band must show its unit although the list has no such column: the unit's name is
    // expected above, and the marker （空）, meaning empty, must not appear.
    EXPECT_FALSE(plans.contains(QStringLiteral("（空）"))) << plans.toStdString();
    window->close();

    ChooseFrom("gbtnReport_Gun", games->pmReport_Gun, nullptr, "mGunBuyPlanTotal");
    window = ReportWindow();
    ASSERT_NE(window, nullptr);
    Expect(SavedText(window, QStringLiteral("gun-plan-totals.pdf")),
           {"2026年度演示市体育局运动枪弹器材订购汇总表", "运输管理费", "进口枪支"}, "totals");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(SchoolPrintTest, DemoCoachOpensTheYearPlanTemplate)
{
    LogInAndReachTheOrgServer("13800000023", 23);
    int coachRow = -1;
    for (int i = 0; i < games->lstGames->count(); ++i)
        if (games->lstGames->item(i)->text().contains(QStringLiteral("教练员注册")))
            coachRow = i;
    ASSERT_GE(coachRow, 0);
    ChooseGamesRow(coachRow);
    ChooseFrom("gbtnCoachPlanTemplate", games->pmCoachPlan_Template, nullptr, "mPlan_Year");
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    // A template has no figures to compare, so only its heading is looked for.
    Expect(SavedText(window, QStringLiteral("coach-plan-year.pdf")), {"年度训练计划"}, "template");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
