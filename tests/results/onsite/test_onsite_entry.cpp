// The on-site page's saves and steps against the stand-in: check-in, heat and lap results with
// their reloads, the next split, round confirmation, combined-event details, automatic
// arrangement with start-list and plan saves, height trials, distance trials and the wind.
#include "OnSiteFixture.h"
#include "onsite/OnSiteRules.h"

#include <QAction>
#include <QPushButton>

using namespace OnSiteRules;

namespace {

// Builds count rows that all say heat 1, with rowno i and laneno i + 2. Lanes(3) therefore gives
// lanes 3, 4 and 5, and the row at index 1 is lane 4, the figure the save tests look for. The
// numbers are strings.
Json Lanes(int count, const char *extraKey = nullptr, const char *extraValue = nullptr)
{
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i) {
        Json row = Obj({{"heatno", "1"}, {"delegation", "一中"}, {"athletenames", "张三"}});
        row["rowno"] = std::to_string(i);
        row["laneno"] = std::to_string(i + 2);
        // The key alone decides whether the extra field is added, so a caller that passes extraKey
        // must pass a non-null extraValue too. The same value goes into each row, as a lap number
        // or a height number does for a whole sheet.
        if (extraKey)
            row[extraKey] = extraValue;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// Gives the saving tests their own suite on top of the shared page fixture. It adds one helper and
// no state, so the service, the dialogs and the page all come from the base class.
class OnSiteEntryTest : public OnSitePageTest
{
protected:
    // Opens a document node of the default schedule row (two heats).
    void Open(std::initializer_list<int> path, const Json &scheduleChanges = Json())
    {
        // A null Json leaves the schedule as the fixture serves it. Otherwise the given keys
        // overwrite or extend the default row, for example needlap set to 1, which turns the
        // heat's result sheet into a lap sheet.
        if (!scheduleChanges.is_null()) {
            Json row = ScheduleRow();
            for (auto it = scheduleChanges.begin(); it != scheduleChanges.end(); ++it)
                row[it.key()] = it.value();
            ServeSchedule(Arr({row}));
        }
        // Entering reads the schedule and builds the tree, so the changed row has to be served
        // before this call. Only then can the path be resolved: its indexes run from the match to
        // the item, then the document, then the heat.
        EnterWithSport();
        Click(Node(path));
    }
};

// ---- heat sheets ------------------------------------------------------------------------------

TEST_F(OnSiteEntryTest, EachHeatSheetSendsItsBatchAndReloads)
{
    // The two sheets differ in names and not in behaviour, so one loop drives both. The button and
    // its panel are pointers to members because the loop picks them on the page object at run
    // time.
    struct Case
    {
        // The last index is the heat's position, counted from zero: 1 is the second heat. The
        // request must therefore carry heatno 2 although the rows from Lanes say heat 1, which
        // shows that the number comes from the chosen node.
        std::initializer_list<int> path;
        const char *read;
        // The grid's column and the key in the saved batch need not agree. A check-in mark is
        // typed under checkstatus and sent as checkflag, while a result is called result in both
        // places.
        const char *column;
        QPushButton *TResultOnSitePage::*button;
        QWidget *TResultOnSitePage::*layout;
        const char *save;
        const char *batchKey;
        QString reloadWidths;
        QString title;
    } cases[] = {
        {{0, 0, 2, 1},
         "get_event_checklist",
         "checkstatus",
         &TResultOnSitePage::btnSaveCheckList,
         &TResultOnSitePage::plBtnCheckList,
         "add_check_heat",
         "checkflag",
         CheckInReloadWidths,
         "男子甲组100米-小项检录结果-第2组，共3行"},
        {{0, 0, 3, 1},
         "get_event_resultlist",
         "result",
         &TResultOnSitePage::btnSaveResultHeat,
         &TResultOnSitePage::plBtnHeatResult,
         "add_result_heat",
         "result",
         Layout("6").widths,
         "男子甲组100米-预赛-小项小组成绩-第2组，共3行"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.save);
        // The rows are served before the node is opened because the click on it reads them. The
        // same reply also answers the reload after the save, so the grid has three rows again and
        // the title can be checked.
        ServeRows(c.read, Lanes(3));
        Open(c.path);
        // Nothing edited: nothing is sent.
        standIn->ClearRequests();
        // The panel with the save button stays hidden until a cell changes. The button is
        // therefore activated with click(), which works on a hidden button as long as it is
        // enabled, and its handler has to cope with an empty batch itself.
        ASSERT_TRUE((page->OnSitePage()->*c.layout)->isHidden());
        (page->OnSitePage()->*c.button)->click();
        EXPECT_EQ(dialogs->messages.takeLast(), QStringLiteral("没有要提交的数据！"));
        EXPECT_TRUE(Vrs().empty());

        // Row index 1 is lane 4 of the lanes 3, 4 and 5. The batch must hold that row alone, so a
        // save sends the edited rows and not the whole sheet.
        TypeCell(1, c.column, QStringLiteral("10.31"));
        ASSERT_FALSE((page->OnSitePage()->*c.layout)->isHidden());
        PressButton(page->OnSitePage()->*c.button);
        const auto saves = Vrs(c.save);
        ASSERT_EQ(saves.size(), 1u);
        EXPECT_EQ(FieldOf(saves[0], "scheduleid"), "3001");
        EXPECT_EQ(FieldOf(saves[0], "heatno"), "2");
        const Json batch = DecodedRows(saves[0], "resultdata");
        ASSERT_EQ(batch.size(), 1u);
        EXPECT_EQ(JsonText(batch[0]["laneno"]), "4");
        EXPECT_EQ(JsonText(batch[0][c.batchKey]), "10.31");
        EXPECT_TRUE((page->OnSitePage()->*c.layout)->isHidden());
        // GridColumns() gives keys, titles and widths in that order, so index 2 is the widths
        // text. Comparing it after the save tells which layout the reload used, and for check-in
        // that is a separate constant.
        EXPECT_EQ(GridColumns().at(2), c.reloadWidths);
        EXPECT_EQ(GridTitle(), c.title);
        EXPECT_FALSE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    }
}

TEST_F(OnSiteEntryTest, AFailedSaveKeepsTheEditsGuarded)
{
    ServeRows("get_event_resultlist", Lanes(2));
    // The refusal must be in place before the button is pressed. The page then shows the service's
    // text once and keeps the panel and the edit mode, since leaving either would lose the typed
    // result.
    Refuse("add_result_heat", -21, "成绩格式错误");
    Open({0, 0, 3, 0});
    TypeCell(0, "result", QStringLiteral("abc"));
    PressButton(page->OnSitePage()->btnSaveResultHeat);
    EXPECT_EQ(dialogs->messages, QStringList{"成绩格式错误"});
    EXPECT_FALSE(page->OnSitePage()->plBtnHeatResult->isHidden());
    EXPECT_TRUE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
    // The tree still refuses, and a second press sends the same row.
    Click(Node({0, 0, 3}));
    // Type 6 is the heat's result sheet. Had the click on the round node been accepted, the type
    // would have become 8, so this value shows that the tree did not move while the edit was
    // unsaved.
    EXPECT_EQ(page->OnSitePage()->CurDocType, 6);
    Serve("add_result_heat", StandInReply::Code(0, QStringLiteral("OK")));
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveResultHeat);
    ASSERT_EQ(Vrs("add_result_heat").size(), 1u);
    // The typed text reaches the service unchanged, even though it is no time. Judging it is left
    // to the service, which is why the refusal path above matters.
    EXPECT_EQ(JsonText(DecodedRows(Vrs("add_result_heat")[0], "resultdata")[0]["result"]), "abc");
    EXPECT_FALSE(page->OnSitePage()->ResultGrid_VRS->IsGridEditing());
}

TEST_F(OnSiteEntryTest, LapSaveAndTheNextSplit)
{
    Json laps = Lanes(2, "lapno", "0");
    ServeRows("get_event_resultlist_lap", laps);
    // With needlap set, the same node that otherwise opens the heat results as type 6 opens the
    // lap sheet as type 7. Its first read is for lap 0, and that is the lap the save sends back.
    Open({0, 0, 3, 0}, Obj({{"needlap", "1"}}));
    ASSERT_EQ(page->OnSitePage()->CurDocType, 7);
    TypeCell(0, "result", QStringLiteral("25.10"));
    ASSERT_FALSE(page->OnSitePage()->plBtnLapResult->isHidden());
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveLapResult);
    const auto saved = Vrs("add_result_heat_laps");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(FieldOf(saved[0], "lapno"), "0");
    EXPECT_EQ(GridColumns().at(2), LapSaveReloadWidths);
    // After a save the title no longer contains the round, 预赛, which the title of a freshly opened
    // lap sheet does. A comparison with the opening title would fail here.
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-小项小组分段成绩-第1组，共2行"));

    // The next split: +50 on success; -199 goes back to lap 0; another failure steps back
    // when above 50.
    struct Case
    {
        // Take the case from 100 with -199: the press asks for lap 150, is told -199, asks again
        // for lap 0 and stays there. With -5 from 100 it asks for 150 once and returns to 100,
        // while from 0 it asks for 50 and stays at 50.
        int from;
        int code; // of the first read
        int to;
        QStringList laps; // lap numbers read
        QString tail;
    } cases[] = {
        {0, 0, 50, {"50"}, "，共2行"},
        {0, -199, 0, {"50", "0"}, "，共2行"},
        {100, -199, 0, {"150", "0"}, "，共2行"},
        {0, -5, 50, {"50"}, "-读取数据失败-断线"},
        {100, -5, 100, {"150"}, "-读取数据失败-断线"},
        {100, 0, 150, {"150"}, "，共2行"},
    };
    for (const Case &c : cases) {
        // Folds both inputs into one number so that a failure names its case: 100 with -199 gives
        // 99801, and 0 with -5 gives -5. The six cases yield six different numbers.
        SCOPED_TRACE(c.from * 1000 + c.code);
        // The lap is set directly so that a case does not depend on where the one before it ended.
        // The cases could be reordered or extended without changing their expected laps.
        page->OnSitePage()->CurLapNo = c.from;
        bool first = true;
        Serve("get_event_resultlist_lap", [&first, &c, laps](const RecordedRequest &) {
            // The exchange clears the flag on the first read whatever the code is, so a failure
            // code is given once per case. The second read, which the page makes by itself after
            // -199, then gets rows and the fallback to lap 0 can succeed.
            if (std::exchange(first, false) && c.code != 0)
                return StandInReply::Code(c.code, QStringLiteral("断线"));
            return StandInReply::Rows(laps);
        });
        standIn->ClearRequests();
        PressButton(page->OnSitePage()->btnNextLapNo);
        QStringList read;
        for (const auto &request : Vrs("get_event_resultlist_lap"))
            read << FieldOf(request, "lapno");
        EXPECT_EQ(read, c.laps);
        EXPECT_EQ(page->OnSitePage()->CurLapNo, c.to);
        EXPECT_EQ(GridTitle(), "男子甲组100米-小项小组分段成绩-第1组" + c.tail);
        // A tail that begins with the comma is the row count of a successful read and goes with
        // two rows. The other tail is the failure text, and then the grid must be empty and not
        // show the previous lap's rows.
        EXPECT_EQ(GridRows(), c.tail.startsWith(u'，') ? 2 : 0);
        EXPECT_EQ(GridColumns().at(2), Layout("7").widths);
    }
    // Not while an edit is pending.
    TypeCell(0, "result", QStringLiteral("25.20"));
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnNextLapNo);
    EXPECT_TRUE(Vrs().empty());
}

TEST_F(OnSiteEntryTest, RoundConfirmationMarksTheRoundNodeOnce)
{
    ServeRows("get_event_resultlist", Lanes(1));
    Open({0, 0, 3});
    QTreeWidgetItem *round = Node({0, 0, 3});
    // Two confirmations in a row send two requests, but the caption may gain its （已确认） mark once.
    // Appending it without looking at the caption would double it on the second trigger.
    page->OnSitePage()->mConfirmResultRound->trigger();
    page->OnSitePage()->mConfirmResultRound->trigger();
    EXPECT_EQ(Vrs("sum_result_round").size(), 2u);
    EXPECT_EQ(round->text(0), QStringLiteral("轮次汇总成绩（已确认）"));
    // On a heat node the round is confirmed but no caption changes.
    Click(Node({0, 0, 3, 0}));
    // The caption is taken after the click and just before the trigger. The comparison then
    // concerns the confirmation alone, and not anything the click itself did to the node.
    const QString heat = Node({0, 0, 3, 0})->text(0);
    page->OnSitePage()->mConfirmResultRound->trigger();
    EXPECT_EQ(Node({0, 0, 3, 0})->text(0), heat);
    Refuse("sum_result_round", -9, "成绩不完整");
    page->OnSitePage()->mConfirmResultRound->trigger();
    EXPECT_EQ(dialogs->messages, QStringList{"成绩不完整"});
}

TEST_F(OnSiteEntryTest, CombinedEventDetailsAddTheSingleEvents)
{
    ServeRows("get_event_resultlist", Lanes(1));
    Open({0, 0, 3}, Obj({{"isallround", "1"}, {"eventclass", "十项全能"}}));
    // The command for the combined result belongs to items flagged isallround. Its presence is
    // asserted first, because trigger() would run the action even if the menu did not offer it.
    ASSERT_TRUE(page->OnSitePage()->mResultListAllround->isVisible());
    // The reply's text lists the single events, separated by a bar, and they become extra columns
    // after the seven fixed ones. 100米 lands in column 7 and 跳远 in column 8, counted from zero, so
    // score2 with 700 is read from column 8.
    Serve("get_allround_resultlist",
          StandInReply::Rows(Arr({Obj({{"rowno", "1"}, {"score1", "800"}, {"score2", "700"}})}), -1, 0,
                             QStringLiteral("100米|跳远")));
    page->OnSitePage()->mResultListAllround->trigger();
    EXPECT_EQ(GridColumns().at(1), QStringLiteral("序号;全能项目;单位;姓名;比赛号;名次;全能分;100米;跳远"));
    EXPECT_EQ(GridTitle(), QStringLiteral("十项全能-预赛-全能成绩单，共1行"));
    EXPECT_EQ(page->OnSitePage()->ResultGrid_VRS->Model().CellText(0, 8), QStringLiteral("700"));
    Refuse("get_allround_resultlist", -3, "无全能成绩");
    page->OnSitePage()->mResultListAllround->trigger();
    EXPECT_EQ(dialogs->messages, QStringList{"无全能成绩"});
    EXPECT_EQ(GridRows(), 1); // the grid keeps what it showed
}

// ---- arrangement ------------------------------------------------------------------------------

TEST_F(OnSiteEntryTest, AutomaticArrangementByService)
{
    // The sport's enrolment name selects the layout of the arranged list. The expected keys come
    // from the same rule the page uses, so the test checks the choice of layout and does not
    // repeat the column names.
    struct Case
    {
        const char *enroll;
        QString layoutKeys;
    } cases[] = {{"花样游泳", ArrangedLayout("花样游泳").keys}, {"田径", ArrangedLayout("田径").keys}};
    for (const Case &c : cases) {
        ServeSportEnroll(c.enroll);
        ServeRows("get_event_startlist_arrange", Lanes(4, "arrangeid", "77"));
        Open({0, 0, 1});
        standIn->ClearRequests();
        page->OnSitePage()->mArrangeAuto->trigger();
        // The order matters: the lanes are created, then read, and then the power and the schedule
        // are fetched to renew the tree. The read asks for heat 0, meaning the whole list, and the
        // schedule is limited to the match that was open.
        EXPECT_EQ(VrsTitles(), QStringList({"create_startlist_lane", "get_event_startlist_arrange", "get_judge_power",
                                            "get_schedules_list"}));
        EXPECT_EQ(FieldOf(Vrs("create_startlist_lane")[0], "scheduleid"), "3001");
        EXPECT_EQ(FieldOf(Vrs("get_event_startlist_arrange")[0], "heatno"), "0");
        EXPECT_EQ(FieldOf(Vrs("get_schedules_list")[0], "match"), QStringLiteral("第一单元"));
        EXPECT_EQ(GridColumns().at(0), c.layoutKeys);
        EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-小项秩序单，共4行"));
        // Renewing the tree leaves no item chosen, so the id falls back to -1 and no command is
        // offered, while the grid still shows the new list. That is why a later arrangement has to
        // open the node again first.
        EXPECT_EQ(page->OnSitePage()->OnSiteScheduleID, -1);
        EXPECT_TRUE(Shown().isEmpty());
    }
    Open({0, 0, 1});
    // A refused creation ends the chain after its first request. Nothing is read and the tree is
    // not renewed, so the node opened just above stays usable.
    Refuse("create_startlist_lane", -6, "未报名");
    standIn->ClearRequests();
    page->OnSitePage()->mArrangeAuto->trigger();
    EXPECT_EQ(VrsTitles(), QStringList{"create_startlist_lane"});
    EXPECT_EQ(dialogs->messages, QStringList{"未报名"});
}

TEST_F(OnSiteEntryTest, StartListAndPlanSavesReload)
{
    // The arrangeid must survive the round trip: it is not typed by the user, yet the saved row
    // has to carry it beside the changed heat number.
    ServeRows("get_event_startlist", Lanes(2, "arrangeid", "91"));
    Open({0, 0, 1});
    ASSERT_EQ(GridColumns().at(2), Layout("5a").widths);
    TypeCell(0, "heatno", QStringLiteral("2"));
    ASSERT_FALSE(page->OnSitePage()->plbtnStartList->isHidden());
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveStartList);
    const auto lanes = Vrs("modify_startlist_lane");
    ASSERT_EQ(lanes.size(), 1u);
    const Json sent = DecodedRows(lanes[0], "resultdata");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(JsonText(sent[0]["heatno"]), "2");
    EXPECT_EQ(JsonText(sent[0]["arrangeid"]), "91");
    // The list opens in layout 5a and returns in 5b after a save. The title of the reload names
    // the round and the list, with the two rows served above.
    EXPECT_EQ(GridColumns().at(2), Layout("5b").widths);
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-预赛-小项秩序单，共2行"));

    ServeRows(
        "get_plan_list_track",
        Arr({Obj({{"rowno", "1"}, {"eventid", "E1"}, {"eventclass", ""}, {"round", "预赛"}, {"heatcounts", "2"}})}));
    // needplan puts a plan node in front of the item's other documents, so index 0 is the plan
    // here. The page is entered anew for it, since the tree is built from the schedule row.
    Open({0, 0, 0}, Obj({{"needplan", "1"}}));
    TypeCell(0, "placecounts", QStringLiteral("3"));
    ASSERT_FALSE(page->OnSitePage()->plSavePlanList->isHidden());
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSavePlanList);
    const auto plans = Vrs("add_qualify_Plan_data");
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_TRUE(page->OnSitePage()->plSavePlanList->isHidden());
    EXPECT_EQ(GridColumns().at(2), Layout("3").widths);
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-预赛-编排及录取计划，共1行"));
}

// ---- height trials ----------------------------------------------------------------------------

TEST_F(OnSiteEntryTest, HeightsOpenSaveAndStep)
{
    // A height sheet repeats its number and its bar height in each row. The page learns the
    // current height from these fields, so the two values have to be the same in all rows of a
    // sheet.
    auto sheet = [](const char *number, const char *height) {
        Json rows = Lanes(2, "heightno", number);
        for (Json &row : rows)
            row["height"] = height;
        return rows;
    };
    // This fixed reply answers the opening click. It says height number 1, and the page takes its
    // CurTrialNo from there, not from the number it asked for.
    ServeRows("get_event_startlist_height", sheet("1", "1.60"));
    Open({0, 0, 3, 0}, Obj({{"isheight", "1"}}));
    ASSERT_EQ(page->OnSitePage()->CurTrialNo, 1);

    // A new bar height, then the service's current height.
    Serve("get_event_startlist_height", [&sheet](const RecordedRequest &r) {
        const QString asked = FieldOf(r, "heightno");
        if (asked == u"-1" || asked == u"2")
            return StandInReply::Rows(sheet("2", "1.85"));
        if (asked == u"1")
            return StandInReply::Rows(sheet("1", "1.60"));
        if (asked == u"9")
            return StandInReply::Code(-8, QStringLiteral("无此高度"));
        return StandInReply::Rows(Json::array());
    });
    QTest::keyClicks(page->OnSitePage()->edtNewHeight, QStringLiteral("1.85"));
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnHeightNew);
    EXPECT_EQ(VrsTitles(), QStringList({"create_result_height", "get_event_startlist_height"}));
    EXPECT_EQ(FieldOf(Vrs("create_result_height")[0], "height"), "1.85");
    // After creating a height the page does not know its number, so it asks for -1 and takes 2 and
    // 1.85 from the rows that come back. The box keeps its text.
    EXPECT_EQ(FieldOf(Vrs("get_event_startlist_height")[0], "heightno"), "-1");
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 2);
    EXPECT_DOUBLE_EQ(page->OnSitePage()->CurHeight, 1.85);
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-预赛-试跳成绩-第1组-当前高度:1.85，共2行"));
    EXPECT_EQ(page->OnSitePage()->edtNewHeight->text(), QStringLiteral("1.85"));

    // Texts that are no number are refused before anything is sent.
    for (const char *bad : {".", "1.2.3"}) {
        page->OnSitePage()->edtNewHeight->setText(QString::fromLatin1(bad));
        standIn->ClearRequests();
        PressButton(page->OnSitePage()->btnHeightNew);
        EXPECT_TRUE(Vrs().empty()) << bad;
        EXPECT_TRUE(dialogs->messages.takeLast().contains(QString::fromLatin1(bad)));
    }

    // Saving sends the trials at the height on screen and shows the same height again.
    TypeCell(0, "trial1", QStringLiteral("O"));
    ASSERT_FALSE(page->OnSitePage()->plSaveResultHeight->isHidden());
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveResultHeight);
    ASSERT_EQ(Vrs("add_result_height").size(), 1u);
    // The box for a new height was last given 1.2.3, so 1.85 can only come from the sheet on
    // screen. The reload asks for number 2 and not -1, because it must show the height just saved
    // even if a later one exists.
    EXPECT_EQ(FieldOf(Vrs("add_result_height")[0], "height"), "1.85");
    EXPECT_EQ(FieldOf(Vrs("get_event_startlist_height")[0], "heightno"), "2");
    EXPECT_TRUE(page->OnSitePage()->plSaveResultHeight->isHidden());

    // Stepping: back to 1, not below; past the last an empty sheet that keeps the height.
    PressButton(page->OnSitePage()->btnLastHeightNo);
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 1);
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnLastHeightNo);
    EXPECT_TRUE(Vrs().empty());
    PressButton(page->OnSitePage()->btnNextHeightNo);
    PressButton(page->OnSitePage()->btnNextHeightNo);
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 3);
    EXPECT_DOUBLE_EQ(page->OnSitePage()->CurHeight, 1.85);
    EXPECT_EQ(GridTitle(), QStringLiteral("男子甲组100米-预赛-试跳成绩-第1组，共0行"));
    // A failed read steps back.
    page->OnSitePage()->CurTrialNo = 8;
    PressButton(page->OnSitePage()->btnNextHeightNo);
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 8);
    EXPECT_TRUE(GridTitle().endsWith(QStringLiteral("-读取数据失败-无此高度")));
}

// ---- distance trials and wind -----------------------------------------------------------------

TEST_F(OnSiteEntryTest, DistanceRoundsAndSaves)
{
    ServeRows("get_event_startlist_distance", Lanes(2));
    Open({0, 0, 3, 0}, Obj({{"isdistance", "1"}}));
    ASSERT_EQ(page->OnSitePage()->CurTrialNo, 1);
    const QString head = QStringLiteral("男子甲组100米-预赛-轮次成绩-第1组-当前轮次");
    // Three presses go from round 1 to 2, to 3 and back to 1, so the button wraps around and no
    // separate way back is needed. Each round has its own layout and its own caption for the
    // attempts it covers.
    struct Step
    {
        int round;
        QString layout, suffix;
    } steps[] = {{2, "13b", "（第4-5轮）"}, {3, "13c", "（第6轮）"}, {1, "13a", "（前3轮）"}};
    for (const Step &s : steps) {
        standIn->ClearRequests();
        PressButton(page->OnSitePage()->btnDistanceNext);
        EXPECT_EQ(page->OnSitePage()->CurTrialNo, s.round);
        EXPECT_EQ(FieldOf(Vrs("get_event_startlist_distance").at(0), "trialround"), QString::number(s.round));
        EXPECT_EQ(GridColumns().at(2), Layout(s.layout).widths);
        EXPECT_EQ(GridTitle(), head + s.suffix + "，共2行");
    }
    // The summing button does nothing.
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSumDistance);
    EXPECT_TRUE(Vrs().empty());

    // A result and its wind are two cells of one attempt. The batch must join them into one entry
    // with trialno 2, so the digit in the column names becomes a field and the saved rows count
    // attempts, not athletes.
    TypeCell(0, "trial2", QStringLiteral("6.55"));
    TypeCell(0, "wind2", QStringLiteral("+0.3"));
    ASSERT_FALSE(page->OnSitePage()->plSaveResultDistance->isHidden());
    // The next round waits for the edits of this one.
    PressButton(page->OnSitePage()->btnDistanceNext);
    EXPECT_EQ(page->OnSitePage()->CurTrialNo, 1);
    EXPECT_EQ(dialogs->messages.takeLast(), QStringLiteral("请先保存已修改数据。\n或者双击右侧空白区域主动放弃修改。"));
    standIn->ClearRequests();
    PressButton(page->OnSitePage()->btnSaveResultDistance);
    const auto saved = Vrs("add_result_distance");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(FieldOf(saved[0], "trialround"), "1");
    const Json trials = DecodedRows(saved[0], "resultdata");
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_EQ(JsonText(trials[0]["trialno"]), "2");
    EXPECT_EQ(JsonText(trials[0]["wind"]), "+0.3");
    EXPECT_TRUE(page->OnSitePage()->plSaveResultDistance->isHidden());
}

TEST_F(OnSiteEntryTest, TheWindIsSavedWhenTheBoxIsConfirmed)
{
    // The wind box needs a distance other than 0 in the heat's status, and the wind there is its
    // starting text. With the text unchanged, the save button stays disabled.
    ServeRows("get_schedule_status", Arr({Obj({{"eventdistance", "100"}, {"wind", "+1.0"}})}));
    ServeRows("get_event_resultlist", Lanes(1));
    Open({0, 0, 3, 1});
    ASSERT_FALSE(page->OnSitePage()->plResultWind->isHidden());
    ASSERT_FALSE(page->OnSitePage()->btnSaveResultWind->isEnabled());
    // Focus comes first, since the save on leaving the box later in this test depends on losing
    // it. Selecting all makes the typed text replace +1.0 and not extend it.
    page->OnSitePage()->edtResultWind->setFocus();
    page->OnSitePage()->edtResultWind->selectAll();
    QTest::keyClicks(page->OnSitePage()->edtResultWind, QStringLiteral("-0.8"));
    standIn->ClearRequests();
    QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Return);
    const auto winds = Vrs("set_wind_heat");
    ASSERT_EQ(winds.size(), 1u);
    EXPECT_EQ(FieldOf(winds[0], "wind"), "-0.8");
    EXPECT_EQ(FieldOf(winds[0], "heatno"), "2");
    EXPECT_FALSE(page->OnSitePage()->btnSaveResultWind->isEnabled());

    // A refused save leaves the button for a retry by click.
    Refuse("set_wind_heat", -2, "风速格式错误");
    // Enter sends the wind again although the text did not change after the successful save. That
    // makes the refusal reachable, and the refused request then turns the button on.
    QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Return);
    EXPECT_TRUE(page->OnSitePage()->btnSaveResultWind->isEnabled());
    EXPECT_EQ(dialogs->messages, QStringList{"风速格式错误"});

    // Leaving the box after an edit saves too.
    Serve("set_wind_heat", StandInReply::Code(0, QStringLiteral("OK")));
    // Backspace counts as an edit, so leaving the box has something to save. Moving the focus to
    // the tree triggers it, and the events are processed before the requests are counted. Exactly
    // one request may go out.
    QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Backspace);
    standIn->ClearRequests();
    page->OnSitePage()->treeSchedlues->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Vrs("set_wind_heat").size(), 1u);

    // An emptied box or an item without a heat sends nothing, whether confirmed or clicked; the
    // button is left enabled by a refused save, so each click reaches its handler.
    struct Case
    {
        const char *name;
        const char *wind;
        int heat; // the item's heat: 0 stands for none
    } cases[] = {{"an emptied box", "", 2}, {"no heat", "+1.2", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A refused save is needed to turn the button on, and the request for it is sent while the
        // heat is still 2. Both cases start from this state and then change either the text or the
        // heat.
        Refuse("set_wind_heat", -2, "风速格式错误");
        page->OnSitePage()->edtResultWind->setFocus();
        page->OnSitePage()->edtResultWind->selectAll();
        QTest::keyClicks(page->OnSitePage()->edtResultWind, QStringLiteral("+0.5"));
        QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Return);
        ASSERT_TRUE(page->OnSitePage()->btnSaveResultWind->isEnabled());
        page->OnSitePage()->edtResultWind->selectAll();
        QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Backspace);
        QTest::keyClicks(page->OnSitePage()->edtResultWind, QString::fromLatin1(c.wind));
        // The page reads the heat number at the moment of saving, so changing it here is enough to
        // stand for an item without a heat. For the emptied box it stays 2, which leaves the empty
        // text as the one reason to hold back.
        page->OnSitePage()->CurHeatNo = c.heat;
        Serve("set_wind_heat", StandInReply::Code(0, QStringLiteral("OK")));
        standIn->ClearRequests();
        QTest::keyClick(page->OnSitePage()->edtResultWind, Qt::Key_Return);
        ASSERT_TRUE(page->OnSitePage()->btnSaveResultWind->isEnabled());
        PressButton(page->OnSitePage()->btnSaveResultWind);
        EXPECT_TRUE(Vrs().empty());
        // The number is put back because the next case begins with a save that must reach the
        // service. With 0 left in place, nothing would be refused and the button would not be
        // enabled.
        page->OnSitePage()->CurHeatNo = 2;
    }
}
