// The games page's sports-school statistics as a user chooses them from the school report menu,
// as the recording report library receives them (texts decoded from code page 936), with the
// statements the rated statistics send to the stand-in written into the same log.
#include "DataModule.h"
#include "DateEdit.h"
#include "ReportCallLog.h"
#include "UForm_GameList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>

namespace {

// Gives, for a logged entry, the positions of its text arguments, counted from 0 without the
// entry's name. StandardTable takes eleven arguments: 0 to 7 are texts, and the last three, such
// as 0, 1 and 40, are left out. An entry not named here has no texts to decode.
QList<int> TextArguments(const QString &entry)
{
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    return {};
}

// The name is built from the user's own school SC01, the user id U1 and the number 7 that the
// fixture's draw returns, so a change to any of these in the fixture must be made here too.
const QString TableName = "School..Temp_Athlete_Total_SC01_U1_7";

} // namespace

class SchoolReportTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        dm->SchoolID = "SC01";
        dm->SchoolName = "演示体校";
        UseGamesPage();
        // The statements reach the stand-in between the report calls: they go into the same log.
        const QString log = logPath;
        // The log's path is captured by value, because the handler runs long after SetUp has
        // returned. Code 0 lets both the fill and the drop succeed unless a test registers another
        // reply.
        standIn->OnSql("Temp_Athlete_Total_", [log](const RecordedRequest &r) {
            QFile file(log);
            // Opened for appending on each statement, so the line lands after the calls already
            // logged and the order in the file is the order of events.
            if (file.open(QIODevice::Append))
                file.write(("StandIn.Exec(" + r.sql + ")\n").toUtf8());
            return StandInReply::Code(0);
        });
        main()->BindReportModule();
        // Reads and discards what binding logged. The tests rely on each read returning only the
        // calls made since the one before.
        Calls();
    }

    // New windows: the library is found but not bound yet.
    void FreshWindows()
    {
        // The old windows go first: assignment alone would build the new set while the old one was
        // still alive.
        windows.reset();
        windows = std::make_unique<TProgramWindows>();
        // The games pointer would otherwise dangle, and the new page needs its clock, draw and
        // schools set again.
        UseGamesPage();
    }

    void UseGamesPage()
    {
        games = windows->FrmGameList.get();
        // A fixed clock and draw make the temporary table's name predictable. The draw gives 7
        // only when seeded with the clock's value, so a name ending in _7 also shows that the seed
        // was passed on.
        games->ScoreTableClock = [] { return qint64(1700000000); };
        games->ScoreTableDraw = [](qint64 seed) { return seed == 1700000000 ? 7 : -1; };
        games->cmbQuerySchool->addItems({"一中", "二中"});
        // Runs parallel to the combo box: index 1 is 二中 there and SC2 here.
        games->SchoolIDs = QStringList{"SC1", "SC2"};
    }

    // Chooses the item from the menu the dashboard button drops, group first, with the mouse.
    void Choose(const char *name)
    {
        QPushButton *button = games->GridButtons.value("gbtnReport_School");
        // A failed ASSERT in this helper ends only Choose(); the calling test carries on.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu *top = games->pmReport_School;
        ASSERT_TRUE(top->isVisible()) << name;
        for (QAction *group : top->actions()) {
            QMenu *sub = group->menu();
            QAction *item = sub ? sub->findChild<QAction *>(QLatin1String(name)) : nullptr;
            // findChild also searches deeper levels, so the item must be among this menu's own
            // actions to be clicked here.
            if (!item || !sub->actions().contains(item))
                continue;
            // The group's menu opens a moment after the click, as on hovering.
            QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(group).center());
            ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) << name;
            QTest::mouseClick(sub, Qt::LeftButton, {}, sub->actionGeometry(item).center());
            EXPECT_FALSE(top->isVisible()) << name;
            return;
        }
        FAIL() << name << " is not in the school report menu";
    }

    // With the panel shown the statistics use the chosen school, otherwise the user's own. Index
    // -1 shows the chooser with nothing chosen.
    void ShowChooser(int index)
    {
        games->plQuery_School->show();
        games->cmbQuerySchool->setCurrentIndex(index);
    }

    // Each call is a list with the entry's name at 0, so argument n of the library stands at n +
    // 1: StandardTable's statement is at 1 and its title at 6.
    std::vector<QStringList> Calls()
    {
        return LoggedCallParts(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"});
    }

    static QStringList Entries(const std::vector<QStringList> &calls)
    {
        QStringList names;
        for (const QStringList &c : calls)
            names << c.value(0);
        return names;
    }

    // A statement logged by the stand-in, whole again.
    static QString Statement(const QStringList &call) { return call.mid(1).join(','); }

    // A library without the entry points: the main window binds it and finds nothing.
    void UnboundLibrary()
    {
        // SetUp has already bound the recording library, so only new windows will look for it
        // again, this time in an empty folder.
        FreshWindows();
        SetModuleFolder(empty.path());
    }

    // Owned by the windows; valid until they are next reset.
    TFrmGameList *games = nullptr;
    QTemporaryDir empty;
};

TEST_F(SchoolReportTest, CountPrintsTheOwnSchoolThroughTheFrame)
{
    // Hidden chooser: the user's own school, whatever it holds.
    games->plQuery_School->hide();
    // A school is selected on purpose while the chooser is hidden: the statement must still ask
    // for SC01, not SC2.
    games->cmbQuerySchool->setCurrentIndex(1);
    games->ReportSportList.clear();
    Choose("MenuItem84");
    const auto calls = Calls();
    ASSERT_EQ(Entries(calls), QStringList({"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm",
                                           "StandardTable", "ReportSetPrnTitle"}));
    EXPECT_EQ(calls[0], QStringList({"ReportSetOrgServer", "127.0.0.1", standIn->PortText()}));
    EXPECT_EQ(calls[1], QStringList({"ReportSetPosition", "100", "50", "1200", "800"}));
    const QStringList &table = calls[3];
    // The name and eleven arguments.
    ASSERT_EQ(table.size(), 12);
    EXPECT_TRUE(table[1].startsWith("select a.fCSXM , count(*) as fEnroll,"));
    EXPECT_TRUE(table[1].contains(" where a.OrgID='O1'  and a.SchoolID='SC01'  and rtrim(a.fCSXM)<>'' "));
    EXPECT_FALSE(table[1].contains(" and a.fCSXM in ("));
    // Fields, headings and column formats are parallel lists split by semicolons, twelve parts
    // each here; a column added to one must be added to all three.
    EXPECT_EQ(table.mid(2, 10),
              QStringList({"fCSXM;Counts_Training;Counts_Male;Counts_Female;HavePhotos;HaveFingers;HaveIDCards;"
                           "Have_Residence;Have_SchoolCard;Counts_Declared;Counts_Graduated;Counts_Feed",
                           "队伍;在读人数;男生人数;女生人数;有照片;有指纹;有身份证;户籍图片;学籍图片;待审核数;毕业人数;"
                           "输送人数",
                           "80C;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC", "", "演示体校运动员统计表【队伍】",
                           "", "", "0", "1", "40"}));
    EXPECT_EQ(calls[4], QStringList({"ReportSetPrnTitle", "演示体校运动员统计表【队伍】"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolReportTest, ChooserAsksForASchoolAfterBindingThenNamesItAndSendsItsId)
{
    // SetUp's windows are already bound, so new ones are needed to see the binding happen on this
    // choice, before the school guard stops the report.
    FreshWindows();
    ShowChooser(-1);
    Choose("MenuItem87");
    const QStringList logged = LoggedCalls(TextArguments);
    EXPECT_TRUE(logged.join('|').contains("ReportSetUserID")) << logged.join('|').toStdString();
    EXPECT_FALSE(logged.join('|').contains("ReportShowForm"));
    EXPECT_FALSE(logged.join('|').contains("StandardTable"));
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择要查询的体校"}));

    dialogs->messages.clear();
    // The list goes into the statement as it stands, so the names carry their own quotes.
    games->ReportSportList = "'田径'";
    games->cmbQuerySchool->setCurrentIndex(1);
    games->chkLeaveSchool->setChecked(true);
    Choose("MenuItem87");
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_TRUE(calls[3][1].contains(" and a.SchoolID='SC2'  and a.fCSXM in ('田径')  and rtrim(a.fCSLY)<>'' "));
    EXPECT_EQ(calls[3][6], "二中运动员统计表【出生年份】--包含离校运动员");
    // The printed title must equal the table's title, including the suffix the leavers' box adds.
    EXPECT_EQ(calls[4][1], calls[3][6]);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolReportTest, AMissingEntryIsSkippedAndTheRestAreMade)
{
    // Clears one bound function pointer; the four other calls must still come, in the same order.
    main()->ReportModule()->ReportShowForm = nullptr;
    Choose("MenuItem106");
    EXPECT_EQ(Entries(Calls()),
              QStringList({"ReportSetOrgServer", "ReportSetPosition", "StandardTable", "ReportSetPrnTitle"}));
}

TEST_F(SchoolReportTest, CrossTablesAskForTheTeamsFirst)
{
    ShowChooser(0);
    games->ReportSportList = "'田径','游泳'";
    // The column arrives as xm here and as XM further down, and both must be read. The quote in
    // O'Neil has to be doubled in the statement but stay single in the heading.
    standIn->OnSql("distinct\\(a\\.fCSXM\\)", StandInReply::Rows(Json::array({{{"xm", "田径"}}, {{"xm", "O'Neil"}}})));
    Choose("MenuItem92");
    const auto asked = RequestsOf("APP_Open_Sql");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sql, "select distinct(a.fCSXM) as XM from tbAthlete_info a  where a.OrgID='O1'  and "
                            "a.SchoolID='SC1'  and a.fCSXM in ('田径','游泳')  order by XM ");
    auto calls = Calls();
    ASSERT_EQ(Entries(calls), QStringList({"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm",
                                           "StandardTable", "ReportSetPrnTitle"}));
    // Two teams give SumField1 and SumField2 between the unit and the total, so each list has four
    // parts.
    EXPECT_EQ(calls[3].mid(2, 3),
              QStringList({"FromCounty;SumField1;SumField2;fEnroll", "选送单位;田径;O'Neil;总计", "80KC;60TC;60TC;80TC"}));
    EXPECT_TRUE(calls[3][1].contains(",sum(case when a.fCSXM='O''Neil' then 1 else 0 end ) as SumField2 from "));
    EXPECT_EQ(calls[3][6], "一中运动员统计表【队伍及选送单位】");

    // 27 teams: 26 columns and the total.
    Json many = Json::array();
    for (int i = 1; i <= 27; ++i)
        many.push_back({{"XM", ToUtf8(QStringLiteral("队%1").arg(i))}});
    standIn->OnSql("distinct\\(a\\.fCSXM\\)", StandInReply::Rows(many));
    Choose("MenuItem95");
    calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    // The unit, 26 teams and the total make 28 columns; 队27 gets none, so the last team heading is
    // 队26.
    EXPECT_EQ(calls[3][2].split(';').size(), 28);
    EXPECT_TRUE(calls[3][3].endsWith(";队26;总计"));

    // No teams, or no answer: the message and no report.
    for (const StandInReply &reply : {StandInReply::Rows(Json::array()), StandInReply::Code(-1, "查询失败")}) {
        standIn->OnSql("distinct\\(a\\.fCSXM\\)", reply);
        dialogs->messages.clear();
        Choose("MenuItem93");
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(dialogs->messages, QStringList({"学校尚未设置队伍参数！"}));
    }

    // The school guard comes before the query.
    ShowChooser(-1);
    // The earlier queries are still recorded and would hide whether this choice sent one.
    standIn->ClearRequests();
    dialogs->messages.clear();
    Choose("MenuItem94");
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").empty());
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择要查询的体校"}));
}

TEST_F(SchoolReportTest, RatedStatisticsFillBeforeAndDropAfterTheReport)
{
    // A chosen school feeds fill and select; the table's name keeps the user's own school and id.
    ShowChooser(1);
    // The month is typed without its zero: the statement must pad it to 2021-03 while the heading
    // keeps 3月. The empty end date adds no upper limit and leaves --年月 in the heading.
    QTest::keyClicks(games->edtStartDate, "2021-3");
    const struct
    {
        const char *item, *fillHead, *title;
    } cases[] = {
        {"MenuItem99", "select a.TeamID,", "二中运动队参赛成绩统计表【按赛事类别】"},
        {"MenuItem100", "select e.MasterID,", "二中运动队参赛成绩统计表【按带训教练】"},
        {"MenuItem101", "select h.FromCounty,", "二中选送单位参赛成绩统计表【按赛事类别】"},
    };
    for (const auto &c : cases) {
        Choose(c.item);
        const auto calls = Calls();
        ASSERT_EQ(Entries(calls), QStringList({"Exec", "ReportSetOrgServer", "ReportSetPosition", "ReportShowForm",
                                               "StandardTable", "ReportSetPrnTitle", "Exec"}))
            << c.item;
        // The log is cut at commas, so the statement is joined again before it is compared.
        const QString fill = Statement(calls[0]);
        EXPECT_TRUE(fill.startsWith(QString::fromUtf8(c.fillHead))) << c.item;
        EXPECT_TRUE(fill.contains("as score into " + TableName + " from ((( school..Result_game a")) << c.item;
        EXPECT_TRUE(fill.contains(" where a.SchoolID='SC2'  and left(gameDate,7)>='2021-03' ")) << c.item;
        EXPECT_TRUE(calls[4][1].contains(" " + TableName + " f on ")) << c.item;
        EXPECT_TRUE(calls[4][1].contains(" where a.SchoolID='SC2' ")) << c.item;
        EXPECT_EQ(calls[4].mid(6, 2), QStringList({QString::fromUtf8(c.title), "统计时间：2021年3月--年月"}));
        EXPECT_EQ(Statement(calls[6]), " drop table " + TableName);
    }
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolReportTest, ARefusedFillIsShownAndNothingFollows)
{
    // Takes the place of the logging handler too, so the refused statement is counted from the
    // requests instead. Just one request means that neither a report nor a drop followed.
    standIn->OnSql("Temp_Athlete_Total_", StandInReply::Code(-1, "数据库中已存在名为该表的对象。"));
    Choose("MenuItem99");
    EXPECT_TRUE(Calls().empty());
    const auto sent = RequestsOf("APP_Open_Sql");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].sql.contains(" where a.schoolid='SC01' and gamerank>0"));
    EXPECT_EQ(dialogs->messages, QStringList({"数据库中已存在名为该表的对象。"}));

    // Ids that cannot stand in a table name: nothing is sent.
    standIn->ClearRequests();
    dialogs->messages.clear();
    // The user id becomes part of the table's name, so one with other characters must stop the
    // work before the fill.
    dm->UserID = "U1;--";
    Choose("MenuItem101");
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").empty());
    EXPECT_EQ(dialogs->messages, QStringList({"学校或用户代码无效，不能生成统计表！"}));
}

TEST_F(SchoolReportTest, WithoutTheLibraryTheScoreTableIsStillDropped)
{
    UnboundLibrary();
    Choose("MenuItem100");
    const auto calls = Calls();
    // No library call is logged between the two, yet the filled table must not be left behind.
    ASSERT_EQ(Entries(calls), QStringList({"Exec", "Exec"}));
    EXPECT_EQ(Statement(calls[1]), " drop table " + TableName);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolReportTest, WholeSchoolAndFeedStatisticsTakeTheMonthRange)
{
    QTest::keyClicks(games->edtStartDate, "2021-03-05");
    // A year alone as the end date reaches to its last month: 2021 becomes 2021-12 in the
    // statement but 2021年月 in the heading. The start date's day is dropped, giving 2021-03.
    QTest::keyClicks(games->edtEndDate, "2021");
    Choose("MenuItem98");
    auto calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_TRUE(calls[3][1].contains(" where a.schoolid='SC01' and left(gameDate,7)>='2021-03'  and "
                                     "left(gameDate,7)<='2021-12'  and gamerank>0"));
    EXPECT_EQ(calls[3].mid(6, 2), QStringList({"演示体校运动员参赛成绩统计表【按赛事类别】", "统计时间：2021年03月--2021年月"}));

    games->chkLeaveSchool->setChecked(true);
    Choose("MenuItem105");
    calls = Calls();
    ASSERT_EQ(calls.size(), 5u);
    // The same dates now limit FeedTime instead of gameDate.
    EXPECT_TRUE(calls[3][1].contains(" and left(b.FeedTime,7)>='2021-03'  and left(b.FeedTime,7)<='2021-12' "));
    EXPECT_EQ(calls[3].mid(2, 6),
              QStringList({"FeedType;FeedUnit;Counts_Feed;Counts_Male;Counts_Female", "输送类别;输送单位;输送人数;男生人数;女生人数",
                           "80KC;120C;60TC;60TC;60TC", "", "演示体校向上输送运动员统计表【输送单位】--包含离校运动员",
                           "统计时间：2021年03月--2021年月"}));
}
