// The games page's school lists as a user chooses them from their menus, as the recording report
// library receives them (texts decoded from code page 936): the coach statistic and rosters of the
// school report menu, the attendance tables, the gun reports and the coach plan templates.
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

// Gives, for a library entry, the zero-based positions of its arguments that hold text, so the log
// reader knows which ones to decode. In the parts of a call the entry's name stands first, so
// argument 0 is part 1. StandardTable's eight texts are parts 1 to 8, and its numbers follow from
// part 9. An entry not named here has no text argument decoded.
QList<int> TextArguments(const QString &entry)
{
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    if (entry == "Print_Gun_Paper")
        return {0, 1, 2};
    if (entry == "CreateCoachPlan" || entry == "ReportSetUserID")
        return {0, 1, 2};
    return {};
}

// The calls one table printout makes, in this order. Tests index into it: part lists 3 and 4 are
// the table itself and its print title. When the server's date is logged first, they move to 4 and
// 5.
const QStringList TableCalls = {"ReportSetOrgServer", "ReportSetPosition", "ReportShowForm", "StandardTable",
                                "ReportSetPrnTitle"};

} // namespace

class SchoolListTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        // The session's own school has an ID and name that differ from both schools in the
        // chooser, so a printout shows which of the two sources it used.
        dm->SchoolID = "SC01";
        dm->SchoolName = "演示体校";
        dm->OrgName = "演示市体育局";
        dm->ServerYear = "2026";
        UseGamesPage();
        // The server's date, logged where the library's calls are, so its place among them shows.
        const QString log = logPath;
        // The handler takes the log's path by value, because it runs later, when a menu item asks
        // for the date. The line it writes comes back as the entry ServerDate.
        standIn->On("APP_Get_FormatDataServerTime", [log](const RecordedRequest &) {
            QFile file(log);
            if (file.open(QIODevice::Append))
                file.write("StandIn.ServerDate\n");
            return StandInReply::Rows(Json::array({{{"datetimestr", "2026-05-31"}}}));
        });
        // Binding makes library calls of its own. The read after it drops them, so a test's first
        // check starts from an empty log.
        main()->BindReportModule();
        Calls();
    }

    // Must run again whenever the windows are rebuilt, since it fetches the page anew and fills
    // its lists. The school IDs run parallel to the chooser's items: index 0 is 一中 with SC1, index
    // 1 is 二中 with SC2. The enrolment year 2025 differs from the server year 2026, so the two can
    // be told apart in titles and queries.
    void UseGamesPage()
    {
        games = windows->FrmGameList.get();
        games->cmbQuerySchool->addItems({"一中", "二中"});
        games->SchoolIDs = QStringList{"SC1", "SC2"};
        games->edtStartDate->clear();
        games->edtEndDate->clear();
        games->EnrollYear = "2025";
    }

    // New windows: the library is found but not bound yet.
    void FreshWindows()
    {
        // The old windows are destroyed before the new ones are built, so the two sets never exist
        // together. From here until the page is fetched again, the games pointer is dangling.
        windows.reset();
        windows = std::make_unique<TProgramWindows>();
        UseGamesPage();
    }

    // Drops the menu from its button and chooses the item with the mouse, opening its group first.
    void Choose(const char *button, QMenu *top, const char *name)
    {
        // A failed ASSERT in this helper returns from the helper alone. The test that called it
        // goes on, and its own checks then run without the menu choice.
        QAbstractButton *b = games->GridButtons.value(button);
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_TRUE(top->isVisible()) << name;
        QMenu *menu = top;
        QAction *item = nullptr;
        for (QAction *a : top->actions()) {
            // Items are found by object name, first among the top entries and then one level down
            // in a group. Deeper groups are not searched.
            if (a->objectName() == QLatin1String(name))
                item = a;
            else if (QMenu *sub = a->menu(); sub && !item) {
                for (QAction *inner : sub->actions())
                    if (inner->objectName() == QLatin1String(name)) {
                        // The group is opened by a click on its own entry and waited for, up to
                        // two seconds, because the inner item can be clicked only while its menu
                        // is visible. From then on the final click goes to the submenu, whose
                        // geometry the item belongs to.
                        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(a).center());
                        ASSERT_TRUE(QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) << name;
                        menu = sub;
                        item = inner;
                    }
            }
        }
        ASSERT_NE(item, nullptr) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        EXPECT_FALSE(top->isVisible()) << name;
    }

    void School(const char *name) { Choose("gbtnReport_School", games->pmReport_School, name); }
    void Attendance(const char *name) { Choose("gbtnReportAttendance", games->pmReport_Attendance, name); }
    void Gun(const char *name) { Choose("gbtnReport_Gun", games->pmReport_Gun, name); }
    void Template(const char *name) { Choose("gbtnCoachPlanTemplate", games->pmCoachPlan_Template, name); }

    // The calls since the last read, each split into its name and arguments. The three entries
    // named here are left out, so the expected lists need not mention them.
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

    // The one table of a printout made in the frame's order.
    std::optional<QStringList> Table(const char *what)
    {
        // Read once and kept, since a second read would find the log already emptied.
        const auto calls = Calls();
        EXPECT_EQ(Entries(calls), TableCalls) << what;
        // Returning nothing here keeps the indexing below within range, and the caller's
        // ASSERT_TRUE then ends the test.
        if (Entries(calls) != TableCalls)
            return std::nullopt;
        // Holds when the print title is the bare table title. Gun reports limited to a unit append
        // the unit to it, so those tests read the calls themselves instead.
        EXPECT_EQ(calls[4].value(1), calls[3].value(6)) << what << ": the print title";
        return calls[3];
    }

    // Owned by the windows; valid only until they are reset.
    TFrmGameList *games = nullptr;
};

TEST_F(SchoolListTest, CoachStatisticOfTheChosenSchool)
{
    // With the chooser hidden its selection must not count: 二中 is selected, yet the query below
    // asks for SC01. The sport list and the leavers box are set too, and the exact end of the
    // query shows that neither adds a condition.
    games->plQuery_School->hide();
    games->cmbQuerySchool->setCurrentIndex(1);
    games->ReportSportList = "'田径'";
    games->chkLeaveSchool->setChecked(true);
    School("MenuItem118");
    auto table = Table("own school");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->value(1).startsWith("select a.Sport as fCSXM  ,count(*) as  Counts_Coach "));
    EXPECT_TRUE(table->value(1).endsWith(" from  Info_Staff a  where a.OrgID='O1'  and a.OrgSchoolID='SC01'  and "
                                         "a.StaffType=23  group by a.Sport   order by a.Sport "));
    EXPECT_EQ(table->mid(4, 8), QStringList({"80KC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC;60TC",
                                             "", "演示体校教练员统计表【队伍】", "", "", "0", "1", "40"}));
    EXPECT_EQ(table->value(3).count('\r'), 10);

    // The chooser shown: its guard, then the chosen school.
    games->plQuery_School->show();
    // No school selected while the chooser shows: the item must stop at its message, with no
    // library call made.
    games->cmbQuerySchool->setCurrentIndex(-1);
    School("MenuItem118");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择要查询的体校"}));
    games->cmbQuerySchool->setCurrentIndex(0);
    School("MenuItem118");
    table = Table("chosen school");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->value(1).contains(" and a.OrgSchoolID='SC1' "));
    EXPECT_EQ(table->value(6), "一中教练员统计表【队伍】");
}

TEST_F(SchoolListTest, RostersByUserKindAndLeaversBox)
{
    // One row per roster: the end of its query, its grouping field, and its column count for a
    // school administrator and for others. A null last field means the leavers box decides the
    // status condition; otherwise the roster has a fixed one.
    const struct
    {
        const char *item, *order, *groups;
        int adminCount, standardCount;
        const char *fixedFilter;
    } members[] = {
        {"mList_Sport", " order by a.fCSXM,isnull(e.CurrentGradeID,0),a.fXM", "", 17, 16, nullptr},
        {"mList_Coach", " else a.fXJLXM end,a.fXM", "", 16, 15, nullptr},
        {"mList_Grade", " order by Grade,a.fCSXM,a.fXM", "Grade", 16, 15, nullptr},
        {"mList_Class", " order by ClassName,a.fCSXM,a.fXM", "", 16, 15, nullptr},
        {"mList_FromCounty", " order by FromCounty,a.fCSXM,a.fXM", "", 16, 15, nullptr},
        {"mList_Training", " else a.fXJLXM end,a.fXM", "", 14, 14, " and a.schoolStatus<8 and a.schoolStatus>0 "},
        {"mList_Feed", " else a.fXJLXM end,a.fXM", "", 14, 14, " and  a.schoolStatus in (8,10) "},
        {"mAthleteGraduated", " order by a.fCSXM,a.fXM", "", 14, 14, " and  a.schoolStatus in (8,9,10) "},
        {"mList_Quality", " order by Quality,a.fCSXM,a.fXM", "Quality", 16, 15, nullptr},
    };
    // Only flag 30 together with mode 1 gets the administrator's columns. The other two rows
    // change one of these values each, so neither is enough alone.
    const struct
    {
        int flag, mode;
        bool admin;
    } users[] = {{30, 1, true}, {30, 0, false}, {22, 1, false}};
    games->plQuery_School->hide();
    // An empty sport list adds no condition, which the check on the joined text further down
    // depends on.
    games->ReportSportList.clear();
    for (const auto &m : members)
        for (const auto &u : users)
            for (bool leavers : {false, true}) {
                // Set before each click, because the page and session are shared by all 54
                // printouts: nine rosters, three users, box off and on.
                dm->UserFlag = u.flag;
                dm->SchoolAdminMode = u.mode;
                games->chkLeaveSchool->setChecked(leavers);
                School(m.item);
                const std::string tag = std::string(m.item) + " " + std::to_string(u.flag) + "/" +
                                        std::to_string(u.mode) + (leavers ? " leavers" : "");
                const auto table = Table(tag.c_str());
                ASSERT_TRUE(table) << tag;
                const QString &sql = table->value(1);
                // Columns are separated by semicolons, so 16 separators mean 17 columns. The two
                // lists after the field list must have the same number of entries, or columns
                // would no longer line up.
                const int count = int(table->value(2).count(';')) + 1;
                EXPECT_EQ(count, u.admin ? m.adminCount : m.standardCount) << tag;
                EXPECT_EQ(table->value(3).count(';') + 1, count) << tag;
                EXPECT_EQ(table->value(4).count(';') + 1, count) << tag;
                // The dormitory column belongs to the administrator's version of the rosters
                // without a fixed condition, and must be absent everywhere else.
                EXPECT_EQ(table->value(2).contains("Dorm"), !m.fixedFilter && u.admin) << tag;
                EXPECT_TRUE(sql.startsWith("select a.fGlid,a.fxm,a.fdbdw,")) << tag;
                EXPECT_TRUE(sql.endsWith(QString::fromUtf8(m.order))) << tag;
                const QString where = " where a.OrgID='O1'  and a.SchoolID='SC01' ";
                const QString filter = m.fixedFilter ? QString::fromUtf8(m.fixedFilter)
                                       : leavers     ? QString()
                                                     : QStringLiteral(" and a.schoolStatus<8 ");
                // The three pieces are matched as one text, so an extra condition between the
                // school and the order would fail. With the box off, mList_Class must read SC01,
                // then status below 8, then the order; with it on, the order follows the school
                // directly.
                EXPECT_TRUE(sql.contains(where + filter + " order by ")) << tag;
                EXPECT_EQ(table->value(5), m.groups) << tag;
                EXPECT_EQ(table->mid(9, 3), QStringList({"0", "1", "32"})) << tag;
                EXPECT_TRUE(table->value(6).startsWith("演示体校运动员名单")) << tag;
            }
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolListTest, AttendanceNeedsTheStartDayBeforeAnythingIsBound)
{
    FreshWindows();
    // Requests made while the windows were set up are dropped, so the check below covers the menu
    // items alone.
    standIn->ClearRequests();
    for (const char *item : {"mAttendance_Detail_Date", "mAttendance_Abnormal_Date", "mAttendance_Details",
                             "mAttendance_Abnormal", "mAttendance_Total"})
        Attendance(item);
    EXPECT_TRUE(Calls().empty()) << "nothing bound, nothing shown";
    EXPECT_TRUE(standIn->Requests().empty());
    // The two day tables name just the start box, the three period tables name both. A period
    // still runs with an empty end box, as the next test shows.
    EXPECT_EQ(dialogs->messages, QStringList({"请在统计起始时间输入框内选择报表日期！", "请在统计起始时间输入框内选择报表日期！",
                                              "请在统计起始时间及统计截止时间输入框内选择报表日期！",
                                              "请在统计起始时间及统计截止时间输入框内选择报表日期！",
                                              "请在统计起始时间及统计截止时间输入框内选择报表日期！"}));
}

TEST_F(SchoolListTest, AttendanceTablesOfADayAndAPeriod)
{
    // The chooser and the leavers box play no part.
    games->plQuery_School->show();
    // 二中 is selected in the visible chooser, but every query here must still carry the session's
    // SC01.
    games->cmbQuerySchool->setCurrentIndex(1);
    games->chkLeaveSchool->setChecked(true);
    QTest::keyClicks(games->edtStartDate, "2026-05-06");
    QTest::keyClicks(games->edtEndDate, "2026-05-09");
    const QString own = " where a.OrgID='O1'  and a.SchoolID='SC01' ";

    Attendance("mAttendance_Detail_Date");
    auto table = Table("day");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->value(1).contains(own + " and WorkDate='2026-05-06'  order by WorkDate, "));
    EXPECT_EQ(table->mid(5, 7), QStringList({"WorkDate;AttendanceName", "演示体校运动员考勤表【全部明细】", "", "", "0",
                                             "0", "40"}));

    Attendance("mAttendance_Abnormal");
    table = Table("period anomalies");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->value(1).contains(own + " and WorkDate>='2026-05-06'  and WorkDate<='2026-05-09'  and "
                                               "d.Status<>1  order by "));
    EXPECT_EQ(table->value(6), "演示体校运动员考勤表【考勤异常】");

    // An empty end box: the period ends on the server's day, asked before the library is called.
    games->edtEndDate->clear();
    Attendance("mAttendance_Total");
    auto calls = Calls();
    // The date request comes first in the log, so the table is at index 4 and its print title at
    // 5.
    ASSERT_EQ(Entries(calls), QStringList({"ServerDate"}) + TableCalls);
    EXPECT_TRUE(calls[4][1].contains(" and WorkDate>='2026-05-06'  and WorkDate<='2026-05-31'  group by "));
    EXPECT_EQ(calls[4].mid(5, 7), QStringList({"AttendanceName", "演示体校运动员考勤统计表【2026-05-06至2026-05-31】",
                                               "", "", "0", "0", "40"}));
    EXPECT_EQ(calls[5][1], calls[4][6]);

    // Today's tables read no box: the day is the server's, asked once the library is bound.
    Attendance("mAttendance_Abnormal_Today");
    // The start box still holds 2026-05-06, so the day 2026-05-31 in the query can only be the
    // server's.
    calls = Calls();
    ASSERT_EQ(Entries(calls), QStringList({"ServerDate"}) + TableCalls);
    EXPECT_TRUE(calls[4][1].contains(own + " and WorkDate='2026-05-31'  and d.Status<>1  order by "));

    // Typed text reaches the server quoted.
    games->edtStartDate->clear();
    QTest::keyClicks(games->edtStartDate, "2026-05-0'6");
    Attendance("mAttendace_Detail_Today");
    calls = Calls();
    // The date and the five table calls: the malformed start box does not hinder a table of today.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_TRUE(calls[4][1].contains(" and WorkDate='2026-05-31'  order by "));
    Attendance("mAttendance_Abnormal_Date");
    table = Table("quoted");
    ASSERT_TRUE(table);
    // The single quote typed in the box is doubled, so it stays inside the SQL text instead of
    // ending it.
    EXPECT_TRUE(table->value(1).contains(" and WorkDate='2026-05-0''6'  and d.Status<>1 "));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolListTest, GunReportsByRoleAndUnit)
{
    games->cmbUnit->addItems({"射击队", "二中"});
    // An approving user without a unit: the registry leads with the unit column and covers all units.
    dm->UserFlag = 22;
    games->cmbUnit->setCurrentIndex(-1);
    Gun("mGunInfoList");
    auto table = Table("all units");
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->value(2).startsWith("fDBDW;fxm;"));
    EXPECT_FALSE(table->value(1).contains("a.fDBDW='"));
    EXPECT_EQ(table->mid(5, 7), QStringList({"", "2025年度演示市体育局枪支管理登记表", "", "", "0", "1", "40"}));

    // With a unit: no unit column, the unit's rows, the unit as sub-title and after the print title.
    games->cmbUnit->setCurrentIndex(0);
    Gun("mGunInfoList");
    auto calls = Calls();
    // Compared directly, since with a unit the print title differs from the table title and the
    // shared helper would report that.
    ASSERT_EQ(Entries(calls), TableCalls);
    EXPECT_TRUE(calls[3][2].startsWith("fxm;"));
    EXPECT_TRUE(calls[3][1].contains(" where a.orgid='O1'  and a.AthleteType=29  and a.fDBDW='射击队'  order by"));
    EXPECT_EQ(calls[3].mid(6, 2), QStringList({"2025年度演示市体育局枪支管理登记表", "射击队"}));
    EXPECT_EQ(calls[4][1], "2025年度演示市体育局枪支管理登记表-射击队");

    // A declaring unit always gets its own.
    dm->UserFlag = 20;
    // The unit box still shows 射击队, yet the query must name 一中. The query's year is 2026 while the
    // title says 2025, so the two years must not be merged into one. The sub-title stays empty
    // here because the rows are grouped by unit, but the print title still ends with the unit.
    Gun("mGunBuyPlanList");
    calls = Calls();
    ASSERT_EQ(Entries(calls), TableCalls);
    EXPECT_TRUE(calls[3][1].contains(" where a.orgid='O1'  and EnrollYear='2026'  and a.UnitName='一中'  order by"));
    EXPECT_EQ(calls[3].mid(5, 3),
              QStringList({"UnitName", "2025年度演示市体育局运动枪弹器材订购计划明细表（附表）", ""}));
    EXPECT_EQ(calls[4][1], "2025年度演示市体育局运动枪弹器材订购计划明细表（附表）-一中");

    Gun("mGunBuyPlanTotal");
    calls = Calls();
    ASSERT_EQ(Entries(calls), TableCalls);
    // The fee is a tenth of the total and the amount is the total plus that fee: 200 gives 20 and
    // 220.
    EXPECT_TRUE(calls[3][1].contains("sum(Total*0.10) as TotalFee,sum(Total*1.10) as Amount"));
    EXPECT_EQ(calls[3].mid(5, 7), QStringList({"", "2025年度演示市体育局运动枪弹器材订购汇总表", "一中", "", "0", "0", "40"}));
}

TEST_F(SchoolListTest, GunPaperNeedsAUnitWhileTheConditionsShow)
{
    FreshWindows();
    games->cmbUnit->addItems({"射击队", "二中"});
    games->plCondition->show();
    // The unit is checked before the library is bound, so a refused click leaves the log empty.
    games->cmbUnit->setCurrentIndex(-1);
    Gun("mGunPaper");
    EXPECT_TRUE(Calls().empty()) << "nothing bound";
    EXPECT_EQ(dialogs->messages, QStringList({"请先选择要查询的单位"}));

    dialogs->messages.clear();
    games->cmbUnit->setCurrentIndex(1);
    // One pixel narrower than the 800 wide preview. Half the difference of -1 rounds to 0, so the
    // preview keeps the left edge at 100 rather than moving to 99.
    main()->setGeometry(100, 50, 799, 800);
    Gun("mGunPaper");
    // Bound now, on the main window's rectangle, then placed 800 wide over it.
    EXPECT_EQ(LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"}),
              Frame("100,50,799,800").mid(0, 2) + Frame("100,50,800,800") +
                  QStringList({"Print_Gun_Paper(O1,二中,2026)"}));

    // Hidden conditions: the session's unit.
    games->plCondition->hide();
    // Here half the difference is (1000 - 800) / 2 = 100, which puts the left edge at 200. The
    // library is already bound, so only one frame is expected. The unit box still holds 二中, but 一中
    // must be sent.
    main()->setGeometry(100, 50, 1000, 800);
    Gun("mGunPaper");
    EXPECT_EQ(LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion", "SetUserID"}),
              Frame("200,50,800,800") + QStringList({"Print_Gun_Paper(O1,一中,2026)"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(SchoolListTest, TemplatesAskTheDateFirstAndPassTheirKind)
{
    FreshWindows();
    main()->setGeometry(100, 50, 1200, 800);
    // The numbers are passed to the library as they stand and skip 4, so they cannot be derived
    // from an item's place in the menu.
    const struct
    {
        const char *item;
        int kind;
    } items[] = {{"mPlan_Year", 1},     {"mPlan_Week", 2},     {"mPlan_Course", 3},
                 {"mSummary_Year", 5}, {"mSummary_Stage", 6}, {"mSummary_Week", 7}};
    bool first = true;
    for (const auto &item : items) {
        Template(item.item);
        // SetUserID is not left out here, unlike in the other tests, because the user's
        // identification on first binding is part of what is checked.
        const QStringList calls = LoggedCalls(TextArguments, {"SetAfterForm", "GetDLLVersion"});
        QStringList expected = {"ServerDate"};
        // The first click binds the library, after the date.
        if (first)
            expected << "ReportSetUserID(O1,U1,S1)" << Frame().mid(0, 2);
        // Every click asks for the date again and places the frame again; only the binding calls
        // are limited to the first.
        expected << Frame() << QString("CreateCoachPlan(O1,S1,2026-05-31,%1)").arg(item.kind);
        EXPECT_EQ(calls, expected) << item.item;
        first = false;
    }
}
