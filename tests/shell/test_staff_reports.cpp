// The staff page's printouts as the recording report library receives them, in order and
// with the texts decoded from code page 936; the judge score call and the log preparation
// against the stand-in.
#include "PrintoutChecks.h"
#include "ReportCallLog.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "WindowClick.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>

namespace {

// Which arguments of each entry are texts (logged as hex).
QList<int> TextArguments(const QString &entry)
{
    // The first eight arguments, from the select down to the subtitles, are texts; the three after
    // them, such as 0,1,40, are numbers and stay as logged.
    if (entry == "StandardTable")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    // Organisation and staff id are texts; the closing 1 in a call like PrnCoachPaper(O1,C7,1) is
    // not.
    if (entry == "PrnCoachPaper" || entry == "PrnCoachPaper_Enroll")
        return {0, 1};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle")
        return {0};
    // For an entry not named above no argument is marked as text.
    return {};
}

} // namespace

// Puts a person on the staff page by setting its fields, triggers a menu item by object name and
// reads back which report calls were logged. A list or log printout shows as three calls of the
// form's frame followed by the table, which is why so many tests expect four entries and look at
// number 3. Reading the log also uses it up, so each Calls() returns what was logged since the one
// before.
class StaffReportTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the lines below use the data module and the windows it provides.
        ReportCallTest::SetUp();
        // The organisation's name starts most of the expected titles.
        dm->OrgName = "市体育局";
        staff = windows->FrmStaff.get();
        main()->BindReportModule();
        // Discards what binding the module logged, so that a test starts with an empty log.
        Calls();
    }

    // The page in a mode, with coach C7 on display and two people listed.
    void Page(int mode, int staffType)
    {
        // The order differs from this helper's own parameters: the staff type goes in before the
        // mode.
        staff->SetStaffModeEditable(22, "S1", staffType, mode, QString(), false);
        staff->CurrentStaffID = "C7";
        staff->CurrentStaffName = "王五";
        staff->CurrentSport = "田径";
        staff->CurrentUnit = "二中";
        // The third cell of a row is the staff id. The list printouts select by these, as in
        // Staffid in ('C7','D8').
        staff->StaffListModel->SetRows({{"王五", "", "C7"}, {"赵六", "", "D8"}});
    }

    // A caller that needs the same calls twice has to keep the result, since the next reading
    // starts after them.
    QStringList Calls() { return LoggedCalls(TextArguments); }

    // Gives null when no action bears the name, so a misspelt name ends in a crash at trigger()
    // and not in a failed check.
    QAction *Item(const char *name) const { return staff->findChild<QAction *>(QLatin1String(name)); }

    // Points into the windows object, which owns the page; it must be fetched again whenever that
    // object is rebuilt.
    TFrmStaff *staff = nullptr;
};

TEST_F(StaffReportTest, MenusByModeAndRole)
{
    // Pointers to members let the table name the menus without a page at hand; a null one stands
    // for a mode without a report menu.
    const struct
    {
        int mode;
        QMenu *TFrmStaff::*menu;
    } menus[] = {{0, &TFrmStaff::pmReport},
                 {1, &TFrmStaff::pmReport_Coach},
                 {2, &TFrmStaff::pmReport_Judge},
                 {3, &TFrmStaff::pmReport_Coach},
                 {4, &TFrmStaff::pmReport},
                 {9, &TFrmStaff::pmReport},
                 {21, &TFrmStaff::pmReport},
                 {22, &TFrmStaff::pmReport},
                 {23, nullptr},
                 {7, nullptr}};
    for (const auto &m : menus) {
        Page(m.mode, 23);
        EXPECT_EQ(staff->ReportMenuForMode(), m.menu ? staff->*m.menu : nullptr) << m.mode;
    }
    // Mode 23 has no menu, so the button must leave both popups closed; mode 2 then proves that
    // the same button does open one.
    Page(23, 27);
    staff->btnReportClick();
    EXPECT_FALSE(staff->pmReport->isVisible() || staff->pmReport_Judge->isVisible());
    Page(2, 27);
    staff->btnReportClick();
    EXPECT_TRUE(staff->pmReport_Judge->isVisible());
    // Closed again so that the open popup does not reach into the checks that follow.
    staff->pmReport_Judge->close();

    // The empty strings are the separators, whose text is empty, so the comparison fixes the
    // grouping as well as the order.
    const QStringList coachItems = {"打印资料登记表",
                                    "教练员进修培训记录",
                                    "教练员学术交流记录",
                                    "教练员奖惩记录",
                                    "教练员任职考核记录",
                                    "带训运动员参赛成绩汇总表",
                                    "带训运动员资料清单",
                                    "输送运动员名单",
                                    "",
                                    "列表中教练员资料清单",
                                    "",
                                    "全部教练员资料清单(项目排序)",
                                    "全部教练员资料清单(单位排序)",
                                    "",
                                    "打印教练员注册档案"};
    QStringList captions;
    for (QAction *a : staff->pmReport_Coach->actions())
        captions << a->text();
    EXPECT_EQ(captions, coachItems);
    EXPECT_EQ(staff->pmReport_Judge->actions().size(), 16);
    EXPECT_EQ(staff->pmReport->actions().size(), 5);

    // Summary items by role and power: coach lists from power 9, judge summaries at 7 or from 9.
    const struct
    {
        // The pairs sit on the edges of the rule: flag 20 gains the judge items from power 6 to 7,
        // flag 22 has none at 8 and both groups at 9. Flags 23, 27 and 30 stay without them, even
        // at power 99.
        int flag, power;
        bool coach, judge;
    } roles[] = {{20, 6, false, false}, {20, 7, false, true},  {22, 8, false, false}, {22, 9, true, true},
                 {22, 12, true, true},  {23, 9, false, false}, {27, 7, false, false}, {30, 99, false, false}};
    for (const auto &r : roles) {
        dm->UserFlag = r.flag;
        dm->UserPower = r.power;
        // The popup handlers decide the visibility, so they run again after every change of role.
        staff->pmReport_CoachPopup();
        staff->pmReport_JudgePopup();
        EXPECT_EQ(staff->mCoachListSport->isVisible(), r.coach) << r.flag << "/" << r.power;
        EXPECT_EQ(staff->mCoachListUnit->isVisible(), r.coach);
        for (QAction *a : {staff->mListJudge_Sport, staff->mListJudge_Class, staff->mJudgeScore1_Sport,
                           staff->mJudgeResume_LastYear})
            EXPECT_EQ(a->isVisible(), r.judge) << r.flag << "/" << r.power;
        // The printouts about a single judge do not depend on the role.
        EXPECT_TRUE(staff->mJudgeResume_Indiv->isVisible());
        EXPECT_TRUE(staff->mLog_Judge->isVisible());
    }
    EXPECT_TRUE(Calls().isEmpty());
}

// On the judges' page a right click on a listed person opens the menu and shows nobody new yet; the
// paper picked shows the pointed person first, so it is the pointed person's, not the one shown before.
TEST_F(StaffReportTest, RightClickOnAnotherJudgePrintsThatJudgesPaper)
{
    const Json listed = Json::array({{{"staffid", "J1"}, {"name", "赵一"}, {"unit", "一中"}, {"sport", "篮球"}},
                                     {{"staffid", "J2"}, {"name", "钱二"}, {"unit", "二中"}, {"sport", "篮球"}}});
    // Function type 0 answers with the whole list; any other is taken as a request for one person
    // and matched by staff id, with an error code when nobody fits. The rows are captured by
    // value, as the rule is called later, during the clicks.
    standIn->On(QStringLiteral("Interface_Staff_Function"), [listed](const RecordedRequest &r) {
        if (r.decoded.value("functype", "") == "0")
            return StandInReply::Rows(listed);
        for (const Json &row : listed)
            if (row["staffid"] == r.decoded.value("staffid", ""))
                return StandInReply::Rows(Json::array({{{"staffid", row["staffid"]},
                                                        {"name", row["name"]},
                                                        {"stafftype", "27"},
                                                        {"unit", row["unit"]},
                                                        {"sport", row["sport"]}}}));
        return StandInReply::Code(-3, QStringLiteral("没有找到人员资料"));
    });
    main()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main()));
    staff->SetStaffModeEditable(22, "S1", 27, 2, QString(), false);
    main()->OpenStaffPage();
    WaitForTurn();
    // Opening the page may already have filled the list; the query is pressed only if it has not.
    if (staff->StaffListModel->rowCount() == 0)
        QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
    ASSERT_EQ(staff->StaffListModel->rowCount(), 2);
    ASSERT_EQ(staff->CurrentStaffID, QStringLiteral("J1"));
    // Drops what was logged so far, so that the last check sees this printout alone.
    Calls();

    QListView *list = staff->ListAthletes;
    WindowClick(list->viewport(), list->visualRect(staff->StaffListModel->index(1)).center(), Qt::RightButton);
    ASSERT_TRUE(staff->pmReport_Judge->isVisible());
    // The menu is open on the second judge while the record on display is still the first one's.
    EXPECT_EQ(staff->CurrentStaffID, QStringLiteral("J1"));
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印资料登记表")));
    EXPECT_EQ(staff->CurrentStaffID, QStringLiteral("J2"));
    EXPECT_EQ(staff->edtName_Staff->text(), QStringLiteral("钱二"));
    // The three frame calls are skipped; the paper itself carries J2.
    EXPECT_EQ(Calls().mid(3), QStringList{"PrnCoachPaper(O1,J2,1)"});
}

TEST_F(StaffReportTest, PapersPerModeOnAnEightHundredWideWindow)
{
    // The same item can lead to different entries: the coach paper uses the enrolment variant in
    // mode 1 and the plain one in mode 3, while the training list uses the enrolment variant in
    // both.
    const struct
    {
        int mode;
        const char *item;
        const char *entry;
    } papers[] = {{1, "mCoachPaper", "PrnCoachPaper_Enroll"},
                  {3, "mCoachPaper", "PrnCoachPaper"},
                  {21, "mStaffPaper", "PrnCoachPaper"},
                  {22, "mStaffPaper", "PrnCoachPaper"},
                  {2, "MenuItem28", "PrnCoachPaper"},
                  {1, "mCoachTrainingList", "PrnCoachPaper_Enroll"},
                  {3, "mCoachTrainingList", "PrnCoachPaper_Enroll"},
                  {3, "mCoachPublishList", "PrnCoachPaper_Enroll"}};
    for (const auto &p : papers) {
        Page(p.mode, 23);
        Item(p.item)->trigger();
        EXPECT_EQ(Calls(), Frame("300,50,800,800") + QStringList{QString(p.entry) + "(O1,C7,1)"}) << p.item;
    }
    // A window narrower than the paper: the paper starts left of it.
    main()->setGeometry(100, 50, 701, 600);
    Page(3, 23);
    staff->mCoachPaperClick();
    // The paper is centred on the window: 701 - 800 is -99, halved towards zero -49, and 100 - 49
    // gives 51. Rounding down would give 50. Top and height are taken from the window.
    EXPECT_EQ(Calls(), Frame("51,50,800,600") + QStringList{"PrnCoachPaper(O1,C7,1)"});
    // Nothing on display, nothing printed; the two items without a command print nothing.
    staff->CurrentStaffID.clear();
    for (const char *item : {"mStaffPaper", "mCoachPaper", "mCoachTrainingList", "mCoachPublishList"})
        Item(item)->trigger();
    // With the record back on display, the silence of the next two items comes from the items
    // themselves and not from an empty staff id.
    staff->CurrentStaffID = "C7";
    Item("mCoachAwardList")->trigger();
    Item("mCoachExamine")->trigger();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(StaffReportTest, ListsOfTheListedAndRegisteredStaff)
{
    Page(0, 23);
    Item("mStaffList")->trigger();
    QStringList calls = Calls();
    ASSERT_EQ(calls.size(), 4);
    // The frame calls come before the table, in this order.
    EXPECT_EQ(calls.mid(0, 3), Frame());
    EXPECT_TRUE(calls[3].startsWith("StandardTable(select a.*,b.SchoolName,c.PowerName,")) << calls[3].toStdString();
    // Fields, headings and widths are three lists separated by semicolons that run in parallel,
    // ten entries each here. A column added to one has to be added to the other two at the same
    // place.
    EXPECT_TRUE(
        calls[3].endsWith(" where a.OrgID='O1'  and a.StaffType=23 and a.Staffid in ('C7','D8' ) order by "
                          "a.Unit ,a.Name ,Unit;Name;gender;birthMonth;Duty;Department;Mobile;IDCard;"
                          "PowerName;StatusStr,单位;姓名;性别;出生年月;岗位/职务;工作单位;手机/电话号码;身份证号;"
                          "用户权限;状态,60KC;50C;30C;50C;80C;120C;80C;100C;80C;60C,,市体育局教练用户资料清单,,,0,"
                          "1,40)"));

    Page(3, 23);
    // With a school set, the select gains a condition on its id and the title begins with the
    // school's name instead of the organisation's.
    staff->SchoolID = "S9";
    staff->SchoolName = "体校A";
    Item("mCoachList")->trigger();
    calls = Calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(
        calls[3],
        "StandardTable(select a.*,left(a.birthday,7) as birthMonth,left(a.GraduateTime,4) as graduateYear,"
        "left(a.TeacherAge,7) as masterYear from  Info_Staff a  where a.OrgID='O1'  and a.Orgschoolid='S9'  and "
        "a.StaffType=23 and a.Staffid in ('C7','D8' ) order by a.Sport ,a.Name ,Sport;Name;gender;birthMonth;"
        "masterYear;Duty;Professional;Education;Major;GraduateYear;Mobile;School,队伍;姓名;性别;出生年月;开始任教;"
        "岗位/职务;职称;学历;专业;毕业时间;手机/电话号码;毕业学校,60QKC;50C;30C;50C;40C;60C;50C;50C;60C;50C;80C;"
        "120L,,体校A教练员名单,,,0,1,40)");

    // The judge menu prints what the coach menu prints for the same page: the judge variant here.
    dm->UserFlag = 20;
    Page(2, 27);
    Item("mListJudge_Unit")->trigger();
    const QStringList judge = Calls();
    // The slot of the coach menu is called on the unchanged judges' page, so equal output shows
    // that the page's mode and not the menu decides the variant.
    staff->mCoachListUnitClick(nullptr);
    EXPECT_EQ(Calls(), judge);
    ASSERT_EQ(judge.size(), 4);
    EXPECT_TRUE(judge[3].contains(" and a.StaffType=27 and a.unit='一中'  and a.EnrollStatus=4  order by "
                                  "a.unit,a.Sport ,a.Name ,unit;Sport;EnrollYear;"));
    EXPECT_TRUE(judge[3].endsWith(",,市体育局注册裁判员名单,一中,,0,1,40)"));

    // An empty list prints nothing.
    staff->StaffListModel->Clear();
    // No frame call may appear either: the empty list is noticed before the form is shown.
    Item("MenuItem29")->trigger();
    Item("mDeclareList_Confirm")->trigger();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(StaffReportTest, CoachsAthletesForTheCoachOnDisplay)
{
    Page(3, 23);
    for (const char *item : {"mDeclareList_Confirm", "mCoachAthleteList", "mAthleteFeedList"}) {
        Item(item)->trigger();
        const QStringList calls = Calls();
        ASSERT_EQ(calls.size(), 4) << item;
        // These three printouts are about the coach on display, so they select by that id and name
        // the coach in the subtitle, without regard to the other person listed.
        EXPECT_TRUE(calls[3].contains("staffid ='C7'")) << item;
        EXPECT_TRUE(calls[3].contains(",教练员:王五 ,,0,1,40)")) << item;
    }
    // No coach shown: nothing (the select would ask for staff id '').
    staff->CurrentStaffID.clear();
    Item("mCoachAthleteList")->trigger();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(StaffReportTest, JudgeClassResumeSummariesAndScores)
{
    Page(2, 27);
    Item("mListJudge_Class")->trigger();
    QStringList calls = Calls();
    ASSERT_EQ(calls.size(), 4);
    // The grouping field JudgeClass is the fifth argument, which the ungrouped lists leave empty.
    EXPECT_TRUE(calls[3].endsWith(",JudgeClass,市体育局注册裁判员名单【按等级分类】,,,0,1,30)"));

    // The score of the judge on display: a reply, a reply without the score, a failure.
    const struct
    {
        // A score of 35 is printed as 35分, a row without the score field as a bare 分, and a failed
        // call as 0分: an absent value and a failure must stay distinguishable.
        StandInReply reply;
        const char *subTitle;
    } scores[] = {{StandInReply::Rows(Json::array({{{"judgescore", "35"}}})), "田径\t二中\t王五\t个人总积分：35分"},
                  {StandInReply::Rows(Json::array({{{"other", "1"}}})), "田径\t二中\t王五\t个人总积分：分"},
                  {StandInReply::Code(-1, "失败"), "田径\t二中\t王五\t个人总积分：0分"}};
    for (const auto &s : scores) {
        standIn->On("APP_Judge_Get_Score", s.reply);
        // Each reply is judged by its own single request.
        standIn->ClearRequests();
        Item("mJudgeResume_Indiv")->trigger();
        const auto asked = RequestsOf("APP_Judge_Get_Score");
        ASSERT_EQ(asked.size(), 1u);
        // After the first two parts come the organisation, the judge and S1, the staff id that
        // Page() gives for the user at work.
        EXPECT_EQ(asked[0].suffixParts.mid(2), QStringList({"O1", "C7", "S1"}));
        calls = Calls();
        ASSERT_EQ(calls.size(), 4);
        EXPECT_TRUE(calls[3].endsWith(QString(",市体育局注册裁判员执裁简历,") + s.subTitle + ",,0,1,30)"))
            << calls[3].toStdString();
    }

    // A fixed date in place of the clock: this year is 2021 and last year 2020, whenever the test
    // runs.
    staff->ReportToday = [] { return QDate(2021, 6, 1); };
    Item("mJudgeResume_ThisYear")->trigger();
    calls = Calls();
    ASSERT_EQ(calls.size(), 4);
    EXPECT_TRUE(calls[3].contains(" and a.EnrollYear='2021' "));
    EXPECT_TRUE(calls[3].endsWith(",市体育局注册裁判员执裁简历汇总表,田径\t2021年度,,0,1,30)"));
    Item("mJudgeResume_LastYear")->trigger();
    EXPECT_TRUE(Calls().value(3).endsWith(",田径\t2020年度,,0,1,30)"));
    Item("mJudgeResume_Sport")->trigger();
    // Without a year the subtitle still keeps the tab after the sport.
    EXPECT_TRUE(Calls().value(3).endsWith(",田径\t,,0,1,30)"));
    Item("mJudgeScore_Sport")->trigger();
    // The score summaries pass 0 as the last number but one where the resume lists pass 1.
    EXPECT_TRUE(Calls().value(3).endsWith(",市体育局注册裁判员执裁积分汇总表,田径\t,,0,0,30)"));
    Item("mJudgeScore1_Sport")->trigger();
    EXPECT_TRUE(Calls().value(3).endsWith(",市体育局注册裁判员执裁积分排行表,田径,,0,0,30)"));

    // Without a record or its sport the one-judge and one-sport printouts print nothing.
    staff->CurrentSport.clear();
    for (const char *item : {"mJudgeResume_Sport", "mJudgeResume_ThisYear", "mJudgeResume_LastYear",
                             "mJudgeScore_Sport", "mJudgeScore1_Sport"})
        Item(item)->trigger();
    // The earlier items lacked the sport; this one lacks the judge. The score must not even be
    // asked for, so the requests are emptied first and checked along with the log.
    staff->CurrentStaffID.clear();
    standIn->ClearRequests();
    Item("mJudgeResume_Indiv")->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(RequestsOf("APP_Judge_Get_Score").empty());
}

TEST_F(StaffReportTest, LogsArePreparedFirstAndTitledLast)
{
    // The preparation reaches the stand-in before any report call: it writes into the same log.
    const QString log = logPath;
    // The handler appends a line to the report library's own log file, which puts the SQL call and
    // the report calls into one sequence. It comes back from Calls() without the StandIn. prefix,
    // as the entry beginning with Exec.
    standIn->OnSql("ProcessLog_Format", [log](const RecordedRequest &r) {
        QFile file(log);
        if (file.open(QIODevice::Append))
            file.write(("StandIn.Exec " + r.sql + "\n").toUtf8());
        return StandInReply::Rows(Json::array());
    });
    Page(2, 27);
    // The log is selected by the part before the underscore: J001_2 becomes fGLID='J001'.
    staff->CurrentStaffID = "J001_2";
    Item("mLog_Judge")->trigger();
    const QStringList calls = Calls();
    // One preparation, three frame calls, the table and the print title make six.
    ASSERT_EQ(calls.size(), 6);
    EXPECT_EQ(calls[0], "Exec exec dbo.ProcessLog_Format 'O1' ");
    EXPECT_EQ(calls.mid(1, 3), Frame());
    EXPECT_TRUE(calls[4].contains(" where  a.OrgID='O1'  and a.fGLID='J001' order by a.ID DESC,"));
    EXPECT_TRUE(calls[4].endsWith(",市体育局裁判员个人注册档案,注册单位:二中 注册项目:田径 裁判员:王五 ,,0,1,40)"));
    // Set after the table; it joins title, unit, sport and name with hyphens.
    EXPECT_EQ(calls[5], "ReportSetPrnTitle(市体育局裁判员个人注册档案-二中-田径-王五)");

    for (const char *item : {"mCoachLog", "mListStaffLog", "mLog_Staff"}) {
        Item(item)->trigger();
        const QStringList more = Calls();
        ASSERT_EQ(more.size(), 6) << item;
        EXPECT_TRUE(more[5].startsWith("ReportSetPrnTitle(市体育局")) << item;
    }
    staff->CurrentStaffID.clear();
    // Without a record on display not even the preparation runs, as it would have left a line in
    // the log.
    Item("mLog_Staff")->trigger();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(StaffReportTest, WithoutTheLibraryNothingShowsButTheLogIsStillPrepared)
{
    // An entry the library lacks is skipped; the other calls run.
    main()->ReportModule()->ReportShowForm = nullptr;
    Page(0, 23);
    staff->mStaffListClick();
    QStringList calls = Calls();
    // One less than the usual four, with the table still last: the entry set to null is passed
    // over.
    ASSERT_EQ(calls.size(), 3);
    EXPECT_TRUE(calls[2].startsWith("StandardTable("));

    // Reset first, so the old windows are gone before the new ones are built; a plain assignment
    // would have both alive for a while.
    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    staff = windows->FrmStaff.get();
    QTemporaryDir empty;
    // A folder without any library stands in for a machine where the report module is not
    // installed. It lasts until the test ends.
    SetModuleFolder(empty.path());
    Page(0, 23);
    standIn->ClearRequests();
    // Every action of the three menus is triggered, separators included, so a printout that relied
    // on the library being present would show up here.
    for (QMenu *menu : {staff->pmReport, staff->pmReport_Coach, staff->pmReport_Judge})
        for (QAction *item : menu->actions())
            item->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty());
    bool prepared = false;
    // The preparation goes to the service and not to the library, so at least one of the log items
    // must still have sent it.
    for (const auto &r : standIn->Requests())
        prepared = prepared || r.sql.contains("ProcessLog_Format");
    EXPECT_TRUE(prepared);
}
