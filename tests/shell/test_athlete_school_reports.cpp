// A sports school's printouts from the athlete page as the demo school's manager chooses them
// with the mouse (the row's button, the coach tree's menu), as the recording report library
// receives them, with texts decoded from code page 936.
#include "ListItemData.h"
#include "PrintoutChecks.h"
#include "ReportCallLog.h"
#include "UForm_Athlete.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"
#include "reports/AthleteReports.h"
#include "schoolreports/AthleteSchoolReports.h"
#include "team/AthleteTeamPages.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

namespace {

QList<int> TextArguments(const QString &entry)
{
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "InitNewTableWithTitle")
        return {0, 1};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle" || entry == "InitNewPaper" ||
        entry == "AddTextLineToPaper" || entry == "AddRowToTable")
        return {0};
    return {};
}

// The stand-in's clock: 15 March 2021 in whatever format is asked for.
StandInReply ServerTime(const RecordedRequest &r)
{
    const QString format = r.suffixParts.value(2);
    const QString text = format == "yyyymmdd" ? "20210315" : format == "yyyy-mm-dd" ? "2021-03-15" : "2021";
    return StandInReply::Rows(Json::array({{{"datetimestr", ToUtf8(text)}}}));
}

} // namespace

class AthleteSchoolReportTest : public ReportCallTest
{
protected:
    // The demo school's manager on the athlete page opened from the main menu, the demo swimmer
    // shown; the clock of the page's date line and of the stand-in fixed.
    void SetUp() override
    {
        ReportCallTest::SetUp();
        LoadDemoRules();
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, 30);
        WaitForTurn();
        main()->setGeometry(100, 50, 1400, 900);
        main()->CornerBtMenuClick(main()->CornerBtMenu1);
        WaitForTurn();
        page = windows->FrmAthlete.get();
        page->SchoolReports()->LocalToday = [] { return QDate(2021, 2, 5); };
        standIn->On("APP_Get_FormatDataServerTime", ServerTime);
        ASSERT_TRUE(ShowAthlete(QStringLiteral("周小军")));
        ASSERT_EQ(page->CurrentAthleteID, QStringLiteral("AT0007"));
        main()->BindReportModule();
        Calls();
    }

    // The calls logged since the last look, one line each, and the table call's arguments.
    struct Logged
    {
        QStringList lines, table;
    };
    Logged Log()
    {
        Logged logged;
        for (const QStringList &parts :
             LoggedCallParts(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"})) {
            logged.lines << (parts.size() == 1 ? parts[0] : parts[0] + "(" + parts.mid(1).join(',') + ")");
            if (parts[0] == "StandardTable")
                logged.table = parts.mid(1);
        }
        return logged;
    }
    QStringList Calls() { return Log().lines; }
    QStringList Frame() const { return ReportCallTest::Frame("100,50,1400,900"); }

    // Clicks the listed athlete's line, as a user picks him.
    bool ShowAthlete(const QString &name)
    {
        QListWidget *list = page->AthleteList()->ListAthletes;
        if (list->count() == 0) {
            page->AthleteList()->cmbSport->setCurrentIndex(0);
            page->AthleteList()->btnQueryClick();
        }
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(name)) {
                list->scrollToItem(list->item(i));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(i)).topLeft() + QPoint(30, 8));
                WaitForTurn();
                return true;
            }
        return false;
    }

    // The menu of the shown athlete's row button, or nullptr.
    QMenu *OpenRowMenu()
    {
        if (!ClickRowButton(page->AthleteList()->ListAthletes, page->AthleteList()->ListAthletes->currentRow()))
            return nullptr;
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // The coach tree's menu, opened with the right mouse button on the node.
    QMenu *OpenTreeMenu(QTreeWidgetItem *node)
    {
        QTreeWidget *tree = page->CoachTree()->treeCoachs;
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

    // Chooses from the menu just opened, with the mouse.
    static bool Choose(QMenu *menu, const QStringList &path) { return menu && ChooseFromPopup(path); }

    // A tree node by its caption's beginning.
    QTreeWidgetItem *Node(const QString &caption) const
    {
        for (QTreeWidgetItemIterator it(page->CoachTree()->treeCoachs); *it; ++it)
            if ((*it)->text(0).startsWith(caption))
                return *it;
        return nullptr;
    }

    TFrmAthlete *page = nullptr;
};

TEST_F(AthleteSchoolReportTest, CertificateOfTheShownAthleteFromTheRowMenu)
{
    ASSERT_TRUE(Choose(OpenRowMenu(), {"打印运动员成绩证明"}));
    const QString cells =
        "周小军\t2026\t2026-07-18\t2026年省青少年游泳锦标赛\t南京\t省级\t男子乙组100米自由泳\t58.32\t1";
    const QStringList expected =
        Frame() + QStringList{
                      "SetPageOrientation(0)",
                      "InitNewPaper(周小军参赛成绩证明)",
                      "AddTextLineToPaper(成  绩  证  明,5,1)",
                      "AddTextLineToPaper(\r    兹有演示市体育运动学校的游泳项目运动员 周小军 "
                      "在训练期间，获得如下成绩：\r,1,0)",
                      "InitNewTableWithTitle(姓名;年份;比赛时间;比赛名称;比赛地点;比赛类别;小项;成绩;名次,"
                      "56C;32C;48C;100C;48C;48C;48C;40C;32C,3,1,3)",
                      "AddRowToTable(" + cells + ",1)",
                      "AddRowToTable(周小军\t2026\t2026-05-09\t2026年市运动会\t演示市\t市级\t男子乙组200米自由泳\t2:"
                      "08.15\t2,1)",
                      "AddRowToTable(周小军\t2025\t2025-08-02\t2025年省少年游泳冠军赛\t无锡\t省级*\t男子丙组50米蝶泳\t"
                      "29.87\t3,1)",
                      "WriteTableToPaper(1)",
                      "AddTextLineToPaper(\r,1,0)",
                      "AddTextLineToPaper(    特此证明。\r,1,0)",
                      "AddTextLineToPaper(\r,1,0)",
                      "AddTextLineToPaper(2021年2月5日    ,1,2)",
                      "FinishReport",
                  };
    EXPECT_EQ(Calls(), expected);
    // The select asked for this athlete of this school, with the ID card's other results.
    const auto sent = standIn->Requests();
    QString select;
    for (const RecordedRequest &r : sent)
        if (r.sql.startsWith("select Type,athleteID"))
            select = r.sql;
    EXPECT_TRUE(select.contains("a.SchoolID='SC01' and a.AthleteID='AT0007' and Type in (0,1) "));
    EXPECT_TRUE(select.contains("a.IDCardNo='320102201107071206' and Type=2  and a.AthleteID<>'AT0007' "));
}

TEST_F(AthleteSchoolReportTest, CertificateWithoutRowsOrAfterAFailedRead)
{
    // No rows, as an empty list or as an answer without "Data": the empty table is printed.
    for (const StandInReply &empty : {StandInReply::Rows(Json::array()), StandInReply::Code(0)}) {
        standIn->OnSql("^select Type,athleteID", [empty](const RecordedRequest &) { return empty; });
        ASSERT_TRUE(Choose(OpenRowMenu(), {"打印运动员成绩证明"}));
        const QStringList calls = Calls();
        ASSERT_EQ(calls.size(), Frame().size() + 11);
        EXPECT_FALSE(calls.join('|').contains("AddRowToTable"));
        EXPECT_TRUE(calls.contains("WriteTableToPaper(1)"));
        EXPECT_EQ(calls.last(), "FinishReport");
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    }
    // A failed read says why and prints nothing: an empty certificate would attest no results.
    standIn->OnSql("^select Type,athleteID",
                   [](const RecordedRequest &) { return StandInReply::Code(-5, "查询超时"); });
    ASSERT_TRUE(Choose(OpenRowMenu(), {"打印运动员成绩证明"}));
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(dialogs->messages, QStringList{"查询超时"});
    // No athlete shown: the user is told to choose one.
    dialogs->messages.clear();
    page->CurrentAthleteID.clear();
    page->SchoolReports()->mAthleteGameResultClick();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(dialogs->messages, QStringList{"请先选择运动员！"});
}

TEST_F(AthleteSchoolReportTest, YearlyTotalsFromTheTeamMenu)
{
    const struct
    {
        const char *caption, *title;
        int kind;
    } items[] = {
        {"打印本年度等级申请汇总表", "演示市体育运动学校2021年度运动员等级申报汇总表", 0},
        {"打印本年度成绩汇总表", "演示市体育运动学校2021年度运动员成绩汇总表", 1},
        {"打印上年度等级申请汇总表", "演示市体育运动学校2020年度运动员等级申报汇总表", 0},
        {"打印上年度成绩汇总表", "演示市体育运动学校2020年度运动员成绩汇总表", 1},
    };
    for (const auto &item : items) {
        SCOPED_TRACE(item.caption);
        ASSERT_TRUE(Choose(OpenRowMenu(), {item.caption}));
        const Logged log = Log();
        const QStringList &calls = log.lines;
        ASSERT_EQ(calls.size(), Frame().size() + 2);
        EXPECT_EQ(calls.mid(0, 3), Frame());
        const QStringList &table = log.table;
        ASSERT_EQ(table.size(), 11);
        EXPECT_EQ(table[5], item.title);
        EXPECT_EQ(table.mid(8), (QStringList{"0", QString::number(item.kind), "32"}));
        EXPECT_EQ(calls.last(), "ReportSetPrnTitle(" + QString(item.title) + "-20210315)");
    }
    // The result books print nothing.
    for (const char *caption : {"打印本年度成绩册", "打印上年度成绩册"}) {
        ASSERT_TRUE(Choose(OpenRowMenu(), {caption}));
        EXPECT_TRUE(Calls().isEmpty()) << caption;
    }
    // A server year that is no number: last year's totals print nothing.
    standIn->On("APP_Get_FormatDataServerTime", [](const RecordedRequest &) {
        return StandInReply::Rows(Json::array({{{"datetimestr", "二〇二一"}}}));
    });
    ASSERT_TRUE(Choose(OpenRowMenu(), {"打印上年度成绩汇总表"}));
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(AthleteSchoolReportTest, RostersAndCoachListsFromTheCoachTree)
{
    QTreeWidgetItem *root = page->CoachTree()->treeCoachs->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    // The whole school's roster from the top node, whose menu offers only the whole lists.
    QMenu *menu = OpenTreeMenu(root);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(page->pmReport_School_Coach->findChild<QAction *>("mCoachTotal_Group")->isEnabled());
    EXPECT_FALSE(page->pmReport_School_Coach->findChild<QAction *>("mAthleteTotal_Group")->isEnabled());
    EXPECT_FALSE(page->pmReport_School_Coach->findChild<QAction *>("mAthleteTotal_Coach")->isEnabled());
    ASSERT_TRUE(Choose(menu, {"打印全部运动员名单", "正式运动员名单"}));
    Logged log = Log();
    QStringList calls = log.lines;
    QStringList table = log.table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_TRUE(table[0].contains(" and b.AthleteFlag=0  order by a.fCSXM,b.AthleteFlag,a.fXM "))
        << table[0].toStdString();
    EXPECT_EQ(table[1], "fCSXM;Type;fXM;fXB;Birth;fQG;fBKDD;FromUnit;fXRXSJ;fcxsj;fSFZ;Remark");
    EXPECT_EQ(table[5], "演示市体育运动学校正式运动员名单");
    EXPECT_EQ(table[6], "");
    EXPECT_EQ(calls.last(), "ReportSetPrnTitle(演示市体育运动学校正式运动员名单-20210315)");

    // A group node: its roster and its coaches, with the group as sub-title.
    QTreeWidgetItem *group = Node("游泳组");
    ASSERT_NE(group, nullptr);
    menu = OpenTreeMenu(group);
    // The group's name as the tree's click gives it.
    page->CoachTree()->GroupSport = QStringLiteral("游泳组");
    EXPECT_TRUE(page->pmReport_School_Coach->findChild<QAction *>("mAthleteTotal_Group")->isEnabled());
    EXPECT_FALSE(page->pmReport_School_Coach->findChild<QAction *>("mAthleteTotal_Coach")->isEnabled());
    ASSERT_TRUE(Choose(menu, {"打印项目(中心)运动员名单", "已退役/输送运动员名单"}));
    table = Log().table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_TRUE(table[0].contains(" and b.AthleteFlag>=8  and isnull(e.GroupName,a.fCSXM)='游泳组' order by"));
    EXPECT_EQ(table[6], "游泳组");
    ASSERT_TRUE(Choose(OpenTreeMenu(group), {"打印项目(中心)教练员名单"}));
    table = Log().table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_TRUE(table[0].contains(" and isnull(e.GroupName,a.sport)='游泳组'  order by GroupSport,Name "));
    EXPECT_EQ(table[5], "演示市体育运动学校教练员名单");

    // A coach node: the coach's athletes, current ones only whatever the box says.
    QTreeWidgetItem *coach = Node("王教练");
    ASSERT_NE(coach, nullptr);
    menu = OpenTreeMenu(coach);
    page->CoachTree()->SelectedCoachStaffID = QStringLiteral("D0023");
    page->CoachTree()->SelectedCoachName = QStringLiteral("王教练");
    page->AthleteList()->chkNotInDuty->setChecked(true);
    ASSERT_TRUE(Choose(menu, {"打印教练员带训运动员名单"}));
    table = Log().table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_TRUE(table[0].contains("StaffID='D0023' and IsInDuty<>0 )"));
    EXPECT_EQ(table[6], "王教练");
    // Without a group or a coach chosen, those lists end silently (the tree's click always
    // chooses one where the menu offers them).
    page->CoachTree()->GroupSport.clear();
    page->CoachTree()->SelectedCoachStaffID.clear();
    for (const char *name : {"mAthleteTotal_Group1", "mCoachTotal_Group", "mAthleteTotal_Coach"})
        page->pmReport_School_Coach->findChild<QAction *>(name)->trigger();
    EXPECT_TRUE(Calls().isEmpty());

    // A coach of another power gets no coach list.
    dm->UserFlag = 23;
    dm->UserPower = 1;
    ASSERT_TRUE(Choose(OpenTreeMenu(root), {"打印全部教练员名单"}));
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(AthleteSchoolReportTest, TeamSummariesAndLineupFromTheTeamMenu)
{
    const struct
    {
        const char *caption, *title;
        QString b, c;
        QString fifth;
    } items[] = {
        {"打印年度外训计划汇总表", "演示市体育运动学校2021年度队伍外训计划及情况记录表", "0", "32", ""},
        {"打印年度赛事计划汇总表", "演示市体育运动学校2021年度队伍外赛计划表", "0", "32", ""},
        {"打印外来训练单位登记清单", "演示市体育运动学校2021年度外单位来训情况", "0", "32", ""},
        {"打印国家队集训人员名单", "演示市体育运动学校2021年度在国家队集训人员名单", "0", "32", ""},
        {"打印年度备战阵容汇总表", "演示市体育运动学校2026年度备战阵容汇总表", "1", "32", "GameName"},
    };
    // The line-up lists the rows of the session's year and names that year.
    dm->ServerYear = "2026";
    for (const auto &item : items) {
        SCOPED_TRACE(item.caption);
        ASSERT_TRUE(Choose(OpenRowMenu(), {item.caption}));
        const Logged log = Log();
        const QStringList &calls = log.lines;
        const QStringList &table = log.table;
        ASSERT_EQ(table.size(), 11);
        EXPECT_EQ(table[4], item.fifth);
        EXPECT_EQ(table[5], item.title);
        EXPECT_EQ(table.mid(8), (QStringList{"0", item.b, item.c}));
        EXPECT_EQ(calls.last(), "ReportSetPrnTitle(" + QString(item.title) + "-20210315)");
    }
    // The plan summaries ask for the server's year.
    ASSERT_TRUE(Choose(OpenRowMenu(), {"打印年度外训计划汇总表"}));
    EXPECT_TRUE(Log().table.value(0).contains(" and PlanYear='2021' "));
}

TEST_F(AthleteSchoolReportTest, ResultClassesFromTheGameResultTree)
{
    // The game-result page's tree offers the result-class summaries after its four items.
    page->CoachTree()->treeCoachs->setProperty("popupMenu", QStringLiteral("pmReport_School_GameResult"));
    QStringList captions;
    for (QAction *a : page->pmReport_School_GameResult->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{"打印本年度成绩汇总表", "打印本年度成绩册", "打印上年度成绩汇总表", "打印上年度成绩册",
                           "本年度运动员成绩档次汇总表", "上年度运动员成绩档次汇总表", "运动员历史成绩档次汇总表"}));
    QTreeWidgetItem *root = page->CoachTree()->treeCoachs->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(Choose(OpenTreeMenu(root), {"本年度运动员成绩档次汇总表"}));
    QStringList table = Log().table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_EQ(table[5], "演示市体育运动学校2021年度运动员成绩档次汇总表");
    EXPECT_TRUE(table[0].contains("c.EnrollYear='2021'  where b.OrgID='320101'"));
    ASSERT_TRUE(Choose(OpenTreeMenu(root), {"上年度运动员成绩档次汇总表"}));
    EXPECT_TRUE(Calls().isEmpty());
    ASSERT_TRUE(Choose(OpenTreeMenu(root), {"运动员历史成绩档次汇总表"}));
    table = Log().table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_EQ(table[5], "演示市体育运动学校运动员历年成绩档次汇总表");
    ASSERT_TRUE(Choose(OpenTreeMenu(root), {"打印本年度成绩汇总表"}));
    EXPECT_EQ(Log().table.value(5), "演示市体育运动学校2021年度运动员成绩汇总表");
}

TEST_F(AthleteSchoolReportTest, LevelRecordAndListedAthletesFromTheTrainingMenu)
{
    // A manager of power 2 gets the training menu on the row.
    dm->UserPower = 2;
    ASSERT_TRUE(Choose(OpenRowMenu(), {"该运动员等级申报记录表"}));
    Logged log = Log();
    QStringList calls = log.lines;
    QStringList table = log.table;
    ASSERT_EQ(table.size(), 11);
    EXPECT_EQ(table[5], "演示市体育运动学校运动员运动等级申报记录");
    EXPECT_EQ(table[6], "姓名：周小军  项目：游泳");
    EXPECT_EQ(table.mid(8), (QStringList{"0", "1", "40"}));
    EXPECT_EQ(calls.last(), "ReportSetPrnTitle(演示市体育运动学校运动员运动等级申报记录-周小军)");

    ASSERT_TRUE(Choose(OpenRowMenu(), {"列表中运动员资料清单"}));
    log = Log();
    calls = log.lines;
    table = log.table;
    ASSERT_EQ(table.size(), 11);
    QStringList ids;
    for (int i = 0; i < page->AthleteList()->ListAthletes->count(); ++i)
        ids << "'" + ItemValue(page->AthleteList()->ListAthletes->item(i), "athleteid") + "'";
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_TRUE(table[0].contains(" and a.fGlid in (" + ids.join(',') + " ) order by a.fCSXM,a.fXM"));
    EXPECT_EQ(calls.last(), "ReportSetPrnTitle(演示市体育运动学校运动员名单)");

    // The certificate stays offered to this manager, and hidden from a coach of power 0 only.
    QMenu *menu = OpenRowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(page->Reports()->pmReport_Training->findChild<QAction *>("mAthleteResult_Cert")->isVisible());
    menu->close();
    dm->UserFlag = 23;
    dm->UserPower = 0;
    page->Reports()->pmReport_Training->popup(QPoint(10, 10));
    EXPECT_FALSE(page->Reports()->pmReport_Training->findChild<QAction *>("mAthleteResult_Cert")->isVisible());
    page->Reports()->pmReport_Training->close();
    page->pmReport_School->popup(QPoint(10, 10));
    EXPECT_FALSE(page->pmReport_School->findChild<QAction *>("mGameResult_Certify")->isVisible());
    page->pmReport_School->close();
    dm->UserPower = 1;
    page->pmReport_School->popup(QPoint(10, 10));
    EXPECT_TRUE(page->pmReport_School->findChild<QAction *>("mGameResult_Certify")->isVisible());
    page->pmReport_School->close();
}

// A library without the entry points: every printout ends without a window or a message.
TEST_F(ReportCallTest, AthleteSchoolReportsWithoutTheLibraryShowNothing)
{
    QTemporaryDir empty;
    SetModuleFolder(empty.path());
    standIn->On("APP_Open_Sql", StandInReply::Rows(Json::array()));
    dm->OrgFuncType = 6;
    dm->SchoolID = "SC01";
    dm->UserFlag = 30;
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    page->CurrentAthleteID = "AT0007";
    page->CoachTree()->GroupSport = "游泳组";
    page->CoachTree()->SelectedCoachStaffID = "D0023";
    WaitForTurn();
    dialogs->messages.clear();
    int triggered = 0;
    for (QMenu *menu : {page->TeamPages()->pmTeamManage, page->pmReport_School_Coach, page->pmReport_School_GameResult,
                        page->Reports()->pmReport_Training, page->pmReport_School})
        for (QAction *item : menu->findChildren<QAction *>())
            if (!item->menu() && !item->isSeparator() &&
                QStringList{"mResultCert", "mLevelTotal_This", "mCoachTotal", "mAthleteTotal_Coach", "mAthleteTotal1",
                            "mAthleteTotal_Group2", "mTotalGame_Out", "mAthleteTotal_Training", "mList_GameTraining",
                            "mGameResultClassCur", "MenuItem52", "MenuItem54", "mGameResult_Certify"}
                    .contains(item->objectName())) {
                item->trigger();
                ++triggered;
            }
    EXPECT_EQ(triggered, 13);
    EXPECT_TRUE(LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"}).isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
