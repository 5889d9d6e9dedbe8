// The results window's score tables, recounts, details, statistics and rank summaries as the
// recording report library receives them (texts decoded from code page 936), bound through the
// main window; the recounts and queries against the service stand-in.
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "Meanwhile.h"
#include "PopupMenuChoice.h"
#include "QueuedInput.h"
#include "ReportCallLog.h"
#include "ResultReportSql.h"
#include "ShownPage.h"
#include "UForm_Result.h"
#include "UserDoubleClick.h"
#include "plans/ResultCoachPlans.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>

using namespace ResultReports;

namespace {

// Gives the positions of the arguments that are texts, so that the log can decode them.
// StandardJumpTable has one more than StandardTable, for the link list. A library entry that takes
// texts has to be listed here before its calls can be compared.
QList<int> TextArguments(const QString &entry)
{
    if (entry == "StandardTable" || entry == "InitDetailsPaper")
        return {0, 1, 2, 3, 4, 5, 6, 7};
    if (entry == "StandardJumpTable")
        return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    if (entry == "InitNewTableWithTitle")
        return {0, 1};
    if (entry == "ReportSetOrgServer" || entry == "ReportSetPrnTitle" || entry == "InitNewPaper" ||
        entry == "AddTextLineToPaper" || entry == "AddRowToTable")
        return {0};
    return {};
}

// Starting from Json::array() makes the result an array even without rows: Rows({}) is [], whereas
// a default Json would be null.
Json Rows(std::initializer_list<Json> rows)
{
    Json array = Json::array();
    for (const Json &row : rows)
        array.push_back(row);
    return array;
}

} // namespace

// Drives the menu actions of the results page and compares the library calls they cause. The
// expected calls come from the same table builders as the page's own, so these tests cover which
// table is asked for, the arguments and the order, while the golden files cover the select texts.
class ScoreCommandTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        // The folder has to be known before BindReportModule below looks for the library.
        SetModuleFolder(QStringLiteral(VSC_TEST_MODULE_DIR));
        dm->GameOrgID = "GO";
        // This is the pass that the request bodies further down carry as functionpass.
        ServeFunctionPass("FP1");
        page = windows->FrmResult.get();
        Select();
        main()->BindReportModule();
        // Called to empty the log: what binding the library recorded must not show up in a test's
        // first comparison.
        Calls();
    }

    // Sets the fields that a click in the tree would fill. The date and the event are cleared, so
    // the day and event commands have nothing to work on until a test sets them.
    void Select(const QString &sportID = "SW", const QString &sportName = "游泳")
    {
        page->GameID = 1001;
        page->GameName = "演示赛";
        page->NodeOrgID = "GO";
        page->NodeGameID = "1001";
        page->NodeSportID = sportID;
        page->NodeSportName = sportName;
        page->NodeGameDate.clear();
        page->NodeEventID.clear();
        page->NodeEventTitle.clear();
    }

    // Reads the page at the moment of the comparison, so a test must compare before it changes the
    // selection again. OrgID is fixed because Select puts the same value into the page.
    Selection Current() const
    {
        Selection s;
        s.GameID = page->GameID;
        s.GameName = page->GameName;
        s.OrgID = "GO";
        s.SportID = page->NodeSportID;
        s.SportName = page->NodeSportName;
        s.GameDate = page->NodeGameDate;
        s.EventID = page->NodeEventID;
        s.EventTitle = page->NodeEventTitle;
        return s;
    }

    // Reading the log also empties it, so each comparison sees the calls made since the last one.
    // A command whose calls are not read spills into the next check.
    QStringList Calls() { return LoggedCalls(TextArguments); }

    // The four calls that follow Frame() for a table with a detail view: the summary, the print
    // title, the paper for the details and its orientation. The texts are joined with commas,
    // empty ones included, as the log writes them.
    static QStringList JumpCalls(const JumpTable &t)
    {
        const Table &s = t.Summary;
        return {"StandardJumpTable(" +
                    QStringList{s.Sql, s.Fields, s.Captions, s.Widths, "", s.Title, "", "", t.LinkSpec}.join(',') +
                    ",0,1,40,34)",
                "ReportSetPrnTitle(" + s.Title + ")",
                "InitDetailsPaper(" +
                    QStringList{t.DetailFields, t.DetailCaptions, t.DetailWidths, t.DetailSql, t.DetailOrder,
                                t.DetailTitle, ""}
                        .join(',') +
                    ")",
                "SetDetailsPageOrientation(1)"};
    }

    // The plain table needs two calls after Frame(). Its subtitle stands where the jump table
    // passes an empty text, and there is no link list.
    static QStringList TableCalls(const Table &t)
    {
        return {"StandardTable(" +
                    QStringList{t.Sql, t.Fields, t.Captions, t.Widths, "", t.Title, t.SubTitle, ""}.join(',') +
                    ",0,1,40)",
                "ReportSetPrnTitle(" + t.Title + ")"};
    }

    // Not owned: the page belongs to windows, so the pointer has to be fetched again when windows
    // is replaced.
    TFrmResult *page = nullptr;
};

TEST_F(ScoreCommandTest, TeamAndCountyTablesMakeTheirCallsInOrder)
{
    page->mScoreTableGeneral->trigger();
    // The whole-game table is asked for without a sport filter, yet its last argument is still the
    // id of the selected sport.
    EXPECT_EQ(Calls(), Frame() + JumpCalls(MedalScoreTable(Current(), "", "", 8, "SW")));

    // A sport chosen in the combo box, no tree click yet: no sport name in the title.
    Select("SW", "");
    page->mScoreTableSport->trigger();
    QStringList calls = Calls();
    EXPECT_EQ(calls, Frame() + JumpCalls(MedalScoreTable(Current(), "SW", "", 4, "SW")));
    // Guards the index below. Frame() fills the entries 0 to 2, so entry 3 is the
    // StandardJumpTable call with the title.
    ASSERT_GE(calls.size(), 4);
    EXPECT_TRUE(calls[3].contains(",演示赛项目团体总分表,")) << calls[3].toStdString();

    Select();
    page->mPrnScoreCounty->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(CountyScoreTable(Current(), "SW", "游泳", 4)));
    page->mPrnGeneralScoreCounty->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(CountyScoreTable(Current(), "SW", "游泳", 8)));

    // Without a sport the sport commands do nothing; the game-wide county table still prints.
    Select("", "");
    page->mScoreTableSport->trigger();
    page->mPrnScoreCounty->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    page->mPrnGeneralScoreCounty->trigger();
    // Three calls from Frame() and two for the plain table.
    EXPECT_EQ(Calls().size(), 5);

    // No game: nothing at all.
    Select();
    // -1 means that no game is chosen. The sport is still set, so it is the missing game that
    // stops both commands.
    page->GameID = -1;
    page->mScoreTableGeneral->trigger();
    page->mPrnGeneralScoreCounty->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_FALSE(page->mRecordDetailsSport->isEnabled());
    EXPECT_TRUE(page->pmReport->actions().contains(page->mRecordDetailsSport));

    // Entries the library lacks are skipped; the others are made.
    page->GameID = 1001;
    // A null pointer is how an entry looks that the library does not export, so each call has to
    // be checked by itself.
    main()->ReportModule()->ReportShowForm = nullptr;
    main()->ReportModule()->SetDetailsPageOrientation = nullptr;
    page->mScoreTableGeneral->trigger();
    calls = Calls();
    // Seven calls less the two missing ones. ReportShowForm falls out of the frame, which moves
    // StandardJumpTable from index 3 to 2, and InitDetailsPaper becomes the last call.
    ASSERT_EQ(calls.size(), 5);
    EXPECT_TRUE(calls[1].startsWith("ReportSetPosition(") && calls[2].startsWith("StandardJumpTable("));
    EXPECT_TRUE(calls[4].startsWith("InitDetailsPaper("));
}

TEST_F(ScoreCommandTest, WithoutTheLibraryNothingIsCalledAndNothingShown)
{
    // The old windows go first, so two sets never exist side by side. After that the old page
    // pointer is dangling, which is why it is fetched again below.
    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    page = windows->FrmResult.get();
    QTemporaryDir empty;
    // The folder exists but holds no library. The QTemporaryDir must live to the end of the test,
    // because its destructor removes the folder.
    SetModuleFolder(empty.path());
    Select();
    // Date and event are set so that no command stops early for lack of a selection; the silence
    // checked below then comes from the missing library.
    page->NodeGameDate = "2026-07-01";
    page->NodeEventID = "E1";
    for (QAction *item :
         {page->mScoreTableGeneral, page->mScoreTableSport, page->mScoreDetailsSport, page->mScoreDetailsDateSport,
          page->mScoreDetailsDate, page->mScoreDetailsEvent, page->mDocTotalDate, page->mDocDetailsDate,
          page->mRankList, page->mRankListAll, page->mPrnScoreCounty, page->mPrnGeneralScoreCounty})
        item->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(ScoreCommandTest, RecountsThenPrint)
{
    // The team recount is refused: its box shows, and the table prints all the same.
    standIn->On("IRS_Sum_Score_Sport", StandInReply::Close());
    page->mTeamScoreSport->trigger();
    ASSERT_FALSE(RequestsOf("IRS_Sum_Score_Sport").empty());
    EXPECT_EQ(dialogs->messages.size(), 1);
    // The table is still printed after the failed recount, from the scores as they stand. The
    // county recount further down behaves differently.
    EXPECT_EQ(Calls(), Frame() + JumpCalls(MedalScoreTable(Current(), "SW", "游泳", 4, "SW")));

    // The school recount needs no sport and prints the whole-game summary.
    standIn->On("APP_Get_SchoolScore", StandInReply::Code(0, "OK"));
    Select("", "");
    page->mSchoolScore->trigger();
    EXPECT_EQ(RequestsOf("APP_Get_SchoolScore").size(), 1u);
    // Kind 9 gets empty sport arguments throughout, the last one included, as the selection has no
    // sport.
    EXPECT_EQ(Calls(), Frame() + JumpCalls(MedalScoreTable(Current(), "", "", 9, "")));

    // The county recount asks first; No sends nothing and asks for no pass.
    Select();
    // Clears the log so that the zero below counts this command alone, the request for the
    // function pass included.
    standIn->ClearRequests();
    // The answers are the button codes of a Windows message box: 7 is No, 6 is Yes.
    dialogs->answers = {7};
    page->mSumScoreCounty->trigger();
    EXPECT_EQ(dialogs->questions.last(), "继续操作将重新统计项目县区总分。\n请谨慎操作！\n是否要继续操作？");
    EXPECT_EQ(standIn->RequestCount(), 0u);
    standIn->On("APP_VRS_SumScore_County", StandInReply::Code(0, "OK"));
    dialogs->answers = {6};
    page->mSumScoreCounty->trigger();
    const auto county = RequestsOf("APP_VRS_SumScore_County");
    ASSERT_EQ(county.size(), 1u);
    EXPECT_EQ(county[0].suffixParts.mid(2), QStringList({"GO", "S1"}));
    // Comparing the dumped text fixes the order of the keys too. It also shows that the game id
    // travels as text and that an unused eventid is sent empty, not left out.
    EXPECT_EQ(county[0].decoded.dump(),
              R"({"orgid":"GO","gameid":"1001","sportid":"SW","eventid":"","functionpass":"FP1"})");
    EXPECT_EQ(Calls(), Frame() + TableCalls(CountyScoreTable(Current(), "SW", "游泳", 4)));
    // Without a reply: the message, no table.
    standIn->On("APP_VRS_SumScore_County", StandInReply::Close());
    dialogs->answers = {6};
    dialogs->messages.clear();
    page->mSumScoreCounty->trigger();
    EXPECT_EQ(dialogs->messages.size(), 1);
    // Unlike the team recount, a county recount without a reply prints nothing.
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(ScoreCommandTest, ParticipationScoresShowAndClear)
{
    standIn->OnSql("Info_Game_Award_Event",
                   StandInReply::Rows(Rows({{{"delegationname", "一中"}, {"awardscore", "5"}, {"awardgolden", "1"}}})));
    // No document selected: nothing.
    page->mShowAwardSport->trigger();
    page->mDeleteAwardSport->trigger();
    EXPECT_EQ(standIn->RequestCount(), 0u);

    // These commands work on the selected document, not on the tree: the sport has been selected
    // since SetUp, and still nothing was sent above.
    page->DocOrgID = "GO";
    page->DocGameID = "1001";
    page->DocSportID = "SW";
    page->mShowAwardSport->trigger();
    EXPECT_EQ(page->ListResults->count(), 1);

    standIn->On("APP_Delete_VRS_Temp", StandInReply::Code(0, "OK"));
    // Drops the request of the first display, so that the select found below can only be the
    // reload.
    standIn->ClearRequests();
    dialogs->answers = {6};
    page->mDeleteAwardSport->trigger();
    EXPECT_EQ(dialogs->questions.last(), "继续操作将清除该单项的所有参赛分。\n请谨慎操作！\n是否要继续操作？");
    const auto cleared = RequestsOf("APP_Delete_VRS_Temp");
    ASSERT_EQ(cleared.size(), 1u);
    // The test has set no document type, so the "99" comes from the command itself.
    EXPECT_EQ(cleared[0].decoded.dump(),
              R"({"orgid":"GO","gameid":"1001","sportid":"SW","doctype":"99","functionpass":"FP1"})");
    // The list is loaded again after the deletion.
    const auto sent = standIn->Requests();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const RecordedRequest &r) { return r.sql.contains("Info_Game_Award_Event"); }));

    // Without a reply: the message, naming the document the user chose, and the list stays as it
    // was.
    ShowResultPageOn(page, page->tabResultDoc);
    auto *doc = new QListWidgetItem(QStringLiteral("游泳参赛分"), page->ListSchdules);
    // The row carries the document's ids as its data, and clicking it fills the page's document
    // fields. The row's text is what the message has to quote.
    SetItemJson(doc,
                {{"orgid", "GO"}, {"gameid", "1001"}, {"sportid", "SW"}, {"scheduleid", "3001"}, {"doctype", "99"}});
    ClickRow(page->ListSchdules, 0);
    // If the click had not taken effect, the checks on the message would fail for the wrong
    // reason.
    ASSERT_EQ(page->DocSportID, QStringLiteral("SW"));
    standIn->On("APP_Delete_VRS_Temp", StandInReply::Close());
    standIn->ClearRequests();
    dialogs->answers = {6};
    page->mDeleteAwardSport->trigger();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().contains(QStringLiteral("请先核实游泳参赛分")))
        << dialogs->messages.first().toStdString();
    const auto after = standIn->Requests();
    // Without a reply nothing may be loaded again. The log was cleared before the command, so a
    // single matching select would come from it.
    EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                             [](const RecordedRequest &r) { return r.sql.contains("Info_Game_Award_Event"); }));
}

TEST_F(ScoreCommandTest, SchoolScoreTimerRecountsOnlyWhileTicked)
{
    // In milliseconds: five minutes.
    EXPECT_EQ(page->TimerSchoolScore->interval(), 300000);
    EXPECT_FALSE(page->TimerSchoolScore->isActive());
    page->chkAutoSchoolScore->setChecked(true);
    EXPECT_TRUE(page->TimerSchoolScore->isActive());
    // Calling the handler again with the box still ticked must leave the timer running: it follows
    // the state of the box and does not toggle.
    page->chkAutoSchoolScoreChange();
    EXPECT_TRUE(page->TimerSchoolScore->isActive());

    standIn->On("APP_Get_SchoolScore", StandInReply::Code(0, "OK"));
    standIn->ClearRequests();
    // The interval is cut to 20 ms so that the first firing comes at once. qWaitFor runs the event
    // loop meanwhile and gives up after five seconds.
    page->TimerSchoolScore->setInterval(20);
    page->TimerSchoolScore->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !RequestsOf("APP_Get_SchoolScore").empty(); }, 5000));
    page->chkAutoSchoolScore->setChecked(false);
    EXPECT_FALSE(page->TimerSchoolScore->isActive());
    // Whatever else was sent while the timer ran would fail here. The log of library calls is
    // empty as well: the timer recounts but prints nothing, unlike the menu command.
    for (const auto &r : standIn->Requests())
        EXPECT_EQ(r.interfaceName, "APP_Get_SchoolScore");
    EXPECT_TRUE(Calls().isEmpty());

    // A failing recount shows its box once per firing; the timer waits while it is open.
    page->TimerSchoolScore->setInterval(300000);
    standIn->On("APP_Get_SchoolScore", StandInReply::Close());
    page->chkAutoSchoolScore->setChecked(true);
    page->TimerSchoolScoreTimer();
    EXPECT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(page->TimerSchoolScore->isActive());
    // Unticking stops the timer before the windows are taken down.
    page->chkAutoSchoolScore->setChecked(false);
}

TEST_F(ScoreCommandTest, DoubleClickOnTheSportSelectorReloadsTheGameInQueryMode)
{
    standIn->OnSql("a.OnlyDocType", StandInReply::Rows(Rows({})));
    standIn->OnSql("select GameName from Info_Games", StandInReply::Rows(Rows({{{"gamename", "演示赛"}}})));
    // The sport, the old row and import mode are the state that the double click has to leave
    // alone in mode 3 and to clear in mode 4.
    page->EditorSportID = "SW";
    page->ListResults->addItem("旧行");
    page->ImportMode = true;
    page->AccessMode = 3;
    // A failed ASSERT inside a helper only leaves the helper. The wrapper ends the test as well,
    // instead of clicking on a page that is not shown.
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page, page->tabResultDoc));
    UserDoubleClick(page->Label7);
    EXPECT_EQ(page->NodeSportID, "SW");
    EXPECT_EQ(page->ListResults->count(), 1);

    page->AccessMode = 4;
    UserDoubleClick(page->Label7);
    const auto sent = standIn->Requests();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const RecordedRequest &r) { return r.sql.contains("a.OnlyDocType"); }));
    EXPECT_TRUE(page->NodeSportID.isEmpty() && page->NodeSportName.isEmpty() && page->NodeOrgID.isEmpty());
    // The editor's ids are reset to "XX" and not to an empty text, so code that tests them for
    // emptiness would not notice the reset.
    EXPECT_EQ(page->EditorSportID, "XX");
    EXPECT_EQ(page->EditorScheduleID, "XX");
    EXPECT_EQ(page->ListResults->count(), 0);
    EXPECT_FALSE(page->ImportMode);
    EXPECT_EQ(page->lbGameName->text(), "演示赛");

    // The coach-plan page's sport strip, as a school user's query shows it, does the same.
    page->NodeSportID = "SW";
    page->ListResults->addItem("旧行");
    page->TabControl1->setCurrentWidget(page->CoachPlans()->tabCoachPlan);
    page->CoachPlans()->plPlanSport->show();
    UserDoubleClick(page->CoachPlans()->plPlanSport, QPoint(3, page->CoachPlans()->plPlanSport->height() / 2));
    EXPECT_TRUE(page->NodeSportID.isEmpty());
    EXPECT_EQ(page->ListResults->count(), 0);

    // The sport box itself: a user's double click clears the sport and reloads the whole game's
    // catalogue; the box's list does not stay open.
    page->cmbGameSport->addItem("游泳");
    page->cmbGameSport->setCurrentIndex(0);
    page->NodeSportID = "SW";
    // The earlier double click has already sent the catalogue select, so the log is emptied to tie
    // the one found below to the sport box.
    standIn->ClearRequests();
    page->TabControl1->setCurrentWidget(page->tabResultDoc);
    UserDoubleClick(page->cmbGameSport);
    // -1 is the index of a combo box with no entry chosen.
    EXPECT_EQ(page->cmbGameSport->currentIndex(), -1);
    EXPECT_TRUE(page->ChosenSportID.isEmpty());
    // The first press of a double click on a combo box normally opens its list, so the handler has
    // to leave it closed.
    EXPECT_FALSE(page->cmbGameSport->view()->isVisible());
    EXPECT_TRUE(page->NodeSportID.isEmpty());
    const auto reloaded = standIn->Requests();
    EXPECT_TRUE(std::any_of(reloaded.begin(), reloaded.end(),
                            [](const RecordedRequest &r) { return r.sql.contains("a.OnlyDocType"); }));
}

TEST_F(ScoreCommandTest, DetailsAndStatisticsByGroupCountAndScope)
{
    for (int groups : {0, 1, 2}) {
        // The pattern is a regular expression, hence the escaped brackets and star. The reply set
        // last, 2 groups, stays in force after the loop, and the day and event commands below are
        // expected with it.
        standIn->OnSql("select Count\\(\\*\\) as Counts from Info_Game_Sport_Groups",
                       StandInReply::Rows(Rows({{{"counts", groups}}})));
        page->mScoreDetailsSport->trigger();
        EXPECT_EQ(Calls(), Frame() + TableCalls(ScoreDetails(Current(), DetailScope::Sport, groups))) << groups;
    }
    // Day commands need a date, the event command an event id; none needs a message.
    page->NodeEventTitle = "甲组男子100米";
    for (QAction *item : {page->mScoreDetailsDateSport, page->mScoreDetailsDate, page->mScoreDetailsEvent})
        item->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    page->NodeGameDate = "2026-07-01";
    page->NodeEventID = "E1";
    page->mScoreDetailsDateSport->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(ScoreDetails(Current(), DetailScope::DateSport, 2)));
    page->mScoreDetailsDate->trigger();
    // The Date scope is expected with 0 although the service still reports 2 groups: this table
    // does not depend on the group count.
    EXPECT_EQ(Calls(), Frame() + TableCalls(ScoreDetails(Current(), DetailScope::Date, 0)));
    page->mScoreDetailsEvent->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(ScoreDetails(Current(), DetailScope::Event, 2)));
    page->mDocTotalDate->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(DocStatistics(Current(), false)));
    // With the date gone the same kind of command falls back to the sport, as DocStatistics does,
    // and prints instead of stopping.
    page->NodeGameDate.clear();
    page->mDocDetailsDate->trigger();
    EXPECT_EQ(Calls(), Frame() + TableCalls(DocStatistics(Current(), true)));

    // Without a sport nothing happens, not even the group count.
    Select("", "");
    page->NodeGameDate = "2026-07-01";
    page->NodeEventID = "E1";
    standIn->ClearRequests();
    for (QAction *item : {page->mScoreDetailsSport, page->mScoreDetailsDateSport, page->mScoreDetailsDate,
                          page->mScoreDetailsEvent, page->mDocTotalDate, page->mDocDetailsDate})
        item->trigger();
    // No request at all means that the sport is checked before the groups are counted. The day
    // table and the statistics also need a selected sport, even where their select does not filter
    // by it.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(Calls().isEmpty());
}

// ==== rank summaries ================================================================================

class RankSummaryTest : public ScoreCommandTest
{
protected:
    // The places the ranking list holds for a registration sport, and its rows per table.
    void Serve(const QString &enroll, const QList<int> &places, int highest, const Json &first, const Json &upper)
    {
        // The places become the table's columns in the order given, so a test lists them in
        // ascending order.
        Json placeRows = Json::array();
        for (int p : places)
            placeRows.push_back({{"place", p}});
        // Replaces what was stored for the sport, so a test can call this again between two
        // commands.
        sports[enroll] = {placeRows, highest, first, upper};
    }

    void SetUp() override
    {
        ScoreCommandTest::SetUp();
        standIn->OnSql("from  Info_Games a left outer join Info_Org",
                       StandInReply::Rows(Rows({{{"orgname", "演示市体育局"}, {"gamename", "演示赛"}}})));
        standIn->OnSql("select a.SportEnroll from  Info_Game_Sports",
                       StandInReply::Rows(Rows({{{"sportenroll", "游泳"}}})));
        // One responder answers the places, the highest place and the rows; the bar in the pattern
        // means "or". It looks the sport up when the request arrives, so data given after SetUp
        // still counts.
        standIn->OnSql("b.SportEnroll=|h.SportEnroll=", [this](const RecordedRequest &r) {
            for (auto it = sports.begin(); it != sports.end(); ++it) {
                // The quotes around the name demand the whole name, so a sport whose name merely
                // begins with this one does not match.
                if (!r.sql.contains("SportEnroll='" + it.key() + "'"))
                    continue;
                const Sport &s = it.value();
                // A highest place of 0 stands for no row at all, as for a sport that has no places
                // yet.
                if (r.sql.contains("max( place )"))
                    return StandInReply::Rows(s.highest ? Rows({{{"place", s.highest}}}) : Rows({}));
                if (r.sql.contains("distinct place"))
                    return StandInReply::Rows(s.places);
                // The condition b.Place>8 marks the select for the second table; other row selects
                // get the rows of the first.
                return StandInReply::Rows(r.sql.contains("b.Place>8") ? s.upper : s.first);
            }
            return StandInReply::Rows(Rows({}));
        });
    }

    // One row of the ranking list. The place is also sent as rankno, and recordtype is always
    // empty here.
    static Json Rank(const char *event, const char *title, int place, const char *unit, const char *result,
                     const char *names)
    {
        return {{"eventid", event}, {"eventtitle", title}, {"delegationname", unit}, {"place", place},
                {"result", result}, {"names", names},      {"recordtype", ""},       {"rankno", place}};
    }

    // The answers for one registration sport: its places, the highest of them, and the rows of the
    // first and of the second table.
    struct Sport
    {
        Json places;
        int highest = 0;
        Json first, upper;
    };
    QMap<QString, Sport> sports;
};

TEST_F(RankSummaryTest, PlacesOneToTenGiveTwoTablesTiesShareACell)
{
    // Two entries share place 1 and nobody is second, as after a tie. The second of them has no
    // result, which must not leave an empty line in the cell.
    Serve("游泳", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10,
          Rows({Rank("E1", "甲组男子100米", 1, "一中", "58.1", "张三"),
                Rank("E1", "甲组男子100米", 1, "二中", "", "李四"),
                Rank("E1", "甲组男子100米", 3, "三中", "59.0", "王五"),
                Rank("E2", "乙组女子50米", 2, "四中", "30.2", "赵六")}),
          Rows({Rank("E1", "甲组男子100米", 9, "五中", "61.0", "钱七"),
                Rank("E1", "甲组男子100米", 10, "六中", "62.0", "孙八")}));
    page->mRankList->trigger();
    // A place without an entry is printed as one blank, not as an empty text.
    const QString blank = " ";
    const QStringList eight = {"第1名", "第2名", "第3名", "第4名", "第5名", "第6名", "第7名", "第8名"};
    // The rows are gathered by event, one table row each. For E1 the tie puts 一中, 58.1, 张三, 二中 and
    // 李四 into the first cell, the second stays blank and 三中 comes third. Places 9 and 10 follow
    // after a page break in a table with two place columns.
    const QStringList expected =
        Frame() +
        QStringList{
            "InitNewPaper(演示市体育局演示赛名次汇总表)",
            "AddTextLineToPaper(游泳,8,1)",
            "InitNewTableWithTitle(组别项目;" + eight.join(';') + ",80C" + QString(";60C").repeated(8) + ",4,1,3)",
            "AddRowToTable(" +
                QStringList{"甲组男子100米", "一中\r58.1\r张三\r二中\r李四", blank, "三中\r59.0\r王五", blank, blank,
                            blank, blank, blank}
                    .join('\t') +
                ",1)",
            "AddRowToTable(" +
                QStringList{"乙组女子50米", blank, "四中\r30.2\r赵六", blank, blank, blank, blank, blank, blank}.join(
                    '\t') +
                ",1)",
            "WriteTableToPaper(1)",
            "ReportSetPrnTitle(演示市体育局演示赛名次汇总表)",
            "AddPageBreak",
            "AddTextLineToPaper(游泳【9-12名】,8,1)",
            "InitNewTableWithTitle(组别项目;第9名;第10名,80C;60C;60C,4,1,3)",
            "AddRowToTable(" + QStringList{"甲组男子100米", "五中\r61.0\r钱七", "六中\r62.0\r孙八"}.join('\t') + ",1)",
            "WriteTableToPaper(1)",
            "FinishReport"};
    EXPECT_EQ(Calls(), expected);
}

TEST_F(RankSummaryTest, NinthPlaceWithPointsWidensTheFirstTableOnly)
{
    // Places 0 to 9: place 0 is a column too; the 9th joins the first table, whose first column is narrower.
    Serve(
        "游泳", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 9,
        Rows({Rank("E1", "甲组男子100米", 0, "一中", "", "张三"), Rank("E1", "甲组男子100米", 9, "二中", "", "李四")}),
        Rows({}));
    page->mRankList->trigger();
    const QStringList calls = Calls();
    // Three frame calls, the paper, the heading line, the table, one row, the write, the print
    // title and the finish make ten, so there is no second table.
    ASSERT_EQ(calls.size(), 10);
    // Ten place columns, 0 to 9, and a first column of 60 instead of 80.
    EXPECT_EQ(calls[5],
              "InitNewTableWithTitle(组别项目;第0名;第1名;第2名;第3名;第4名;第5名;第6名;第7名;第8名;第9名,60C" +
                  QString(";60C").repeated(10) + ",4,1,3)");
    // Place 0 fills the first cell, the eight blanks stand for places 1 to 8, and place 9 comes
    // last.
    EXPECT_EQ(calls[6], "AddRowToTable(甲组男子100米\t一中\r张三" + QString("\t ").repeated(8) + "\t二中\r李四,1)");
    EXPECT_EQ(calls.mid(7),
              QStringList({"WriteTableToPaper(1)", "ReportSetPrnTitle(演示市体育局演示赛名次汇总表)", "FinishReport"}));
    // The ninth place lowers no limit for the rows asked: places up to 9.
    const auto sent = standIn->Requests();
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(),
                            [](const RecordedRequest &r) { return r.sql.contains("  and b.Place<=9 order by"); }));
}

TEST_F(RankSummaryTest, AllSportsContinueOnePaperAndFinishOnce)
{
    // 田径 prints nothing (no places); 游泳 then begins with a page break. Every command finishes once.
    standIn->OnSql("select distinct c.SportEnroll",
                   StandInReply::Rows(Rows({{{"sportenroll", "田径"}}, {{"sportenroll", "游泳"}}})));
    Serve("田径", {}, 0, Rows({}), Rows({}));
    // Places are listed, but neither table has rows, so this sport prints nothing either and just
    // the finishing call remains, without a frame.
    Serve("游泳", {9, 10, 11, 12}, 12, Rows({}), Rows({}));
    page->mRankListAll->trigger();
    EXPECT_EQ(Calls(), QStringList({"FinishReport"}));

    Serve("游泳", {1}, 1, Rows({Rank("E1", "甲组男子100米", 1, "一中", "58.1", "张三")}), Rows({}));
    page->mRankListAll->trigger();
    const QStringList calls = Calls();
    // Ten calls again, as for one sport printed alone, because the page break takes the place of
    // InitNewPaper.
    ASSERT_EQ(calls.size(), 10);
    EXPECT_EQ(calls[3], "AddPageBreak");
    EXPECT_FALSE(calls.join('|').contains("InitNewPaper"));
    EXPECT_EQ(calls.last(), "FinishReport");

    // Without a sport only the all-sports command runs.
    standIn->OnSql("select distinct c.SportEnroll", StandInReply::Rows(Rows({})));
    Select("", "");
    page->mRankList->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    page->mRankListAll->trigger();
    // The finishing call is made even when the list of sports is empty.
    EXPECT_EQ(Calls(), QStringList({"FinishReport"}));
}

// ==== export of result PDFs ========================================================================

namespace {

// name becomes the name of the saved file, while stored only supplies its extension. doctypename
// stays empty, so it cannot help out where name is empty.
Json ExportRow(const char *schedule, const char *type, const char *name, const char *stored)
{
    return {{"orgid", "GO"},   {"gameid", "1001"},  {"sportid", "SW"},   {"arrange_no", schedule},
            {"doctype", type}, {"doctypename", ""}, {"filename1", name}, {"filename", stored}};
}

} // namespace

TEST_F(ScoreCommandTest, ExportSavesEveryConfirmedPdfOfTheSport)
{
    standIn->OnSql(
        "as Filename1",
        StandInReply::Rows(Rows({ExportRow("2001", "31", "成绩公告_男子甲组100米1/64赛_20260701_0900", "abc.pdf"),
                                 ExportRow("2002", "31", "同名", "x.PDF"), ExportRow("2003", "32", "同名", "noext"),
                                 ExportRow("2004", "33", "", "y.pdf"), ExportRow("2005", "34", "网址", "z.pdf"),
                                 ExportRow("2006", "35", "丢失", "w.pdf")})));
    // Starts true and is combined with the button's state at each request, so a single request
    // that finds the button enabled leaves it false for good.
    bool busy = true;
    standIn->On("APP_Get_Result_Doc", [&](const RecordedRequest &r) {
        busy = busy && !page->sbResultInfo->isEnabled();
        // The address ends in schedule, document type and two more parts, so the schedule is the
        // fourth from the end.
        const QString schedule = r.suffixParts.value(r.suffixParts.size() - 4);
        if (schedule == "2005")
            return StandInReply::Rows(Rows({{{"returndoc", "0"}, {"docurl", "https://r.example.org/d.pdf"}}}));
        if (schedule == "2006")
            return StandInReply::Close();
        // The content travels as base64 and names its schedule, so a saved file shows which
        // document it was made from.
        return StandInReply::Rows(
            Rows({{{"returndoc", "1"},
                   {"content", ToUtf8(QString::fromLatin1(("PDF-" + schedule).toLatin1().toBase64()))}}}));
    });
    page->plDocFunc->hide();
    page->mResultDocPDF->trigger();

    const QDir folder(DocsDir() + "/成绩报表汇总/演示赛/游泳项目");
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    // Traced through the rows: the slash in 1/64 becomes #, 2003 has no extension and gets .PDF,
    // which clashes with 2002 and so gains _2, and 2004 has no name and is called after type and
    // schedule. 2005 opens an address and 2006 fails, so neither leaves a file.
    EXPECT_EQ(files,
              QStringList({"33_2004.pdf", "同名.PDF", "同名_2.PDF", "成绩公告_男子甲组100米1#64赛_20260701_0900.pdf"}))
        << files.join('|').toStdString();
    QFile first(folder.filePath("同名.PDF"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The first of the two documents with the same name must keep its own content.
    EXPECT_EQ(first.readAll(), "PDF-2002");
    // The address opens instead of a file; the folder opens last.
    EXPECT_EQ(opened, QStringList({"https://r.example.org/d.pdf", QUrl::fromLocalFile(folder.path()).toString()}));
    const auto asked = RequestsOf("APP_Get_Result_Doc");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked[0].suffixParts.mid(asked[0].suffixParts.size() - 7),
              QStringList({"GO", "1001", "SW", "2001", "31", "0", "0"}));
    EXPECT_TRUE(busy);
    EXPECT_TRUE(page->sbResultInfo->isEnabled());
    EXPECT_TRUE(page->plDocFunc->isHidden());
    // The progress line counts the failed row as well.
    EXPECT_EQ(page->lbTarget1_Title->text(), "正在导出：6/6");
    ASSERT_EQ(dialogs->messages.size(), 1);
    // Five exported are the four files and the one address that was opened.
    EXPECT_TRUE(dialogs->messages[0].startsWith("已导出5份成绩报表，导出失败1份成绩报表"))
        << dialogs->messages[0].toStdString();
}

TEST_F(ScoreCommandTest, ExportFoldersByGameAndSportAndTheirFailures)
{
    // An empty list still creates and opens the folders, so the folder rules can be tested without
    // documents.
    standIn->OnSql("as Filename1", StandInReply::Rows(Rows({})));
    // No sport: nothing is made.
    Select("", "");
    page->mResultDocPDF->trigger();
    EXPECT_FALSE(QDir(DocsDir() + "/成绩报表汇总").exists());

    // No game name: the sport folder right under the root; no sport name: "项目". Names stay one component.
    Select("SW", "");
    page->GameName.clear();
    page->mResultDocPDF->trigger();
    EXPECT_EQ(opened.last(), QUrl::fromLocalFile(DocsDir() + "/成绩报表汇总/项目").toString());
    Select("SW", "游/泳");
    page->GameName = "../赛";
    page->mResultDocPDF->trigger();
    // In a folder name the slash turns into an underscore, while in the file names above it turns
    // into #. "../赛" ends up as "_赛" and so cannot lead out of the root.
    EXPECT_TRUE(QDir(DocsDir() + "/成绩报表汇总/_赛/游_泳项目").exists()) << opened.last().toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // A file where a folder level belongs: that level's message, nothing opened.
    const struct
    {
        QString path;
        const char *message;
    } blocked[] = {{DocsDir() + "/成绩报表汇总", "建立报表存储目录失败！"},
                   {DocsDir() + "/成绩报表汇总/演示赛", "建立赛事报表存储目录失败！"},
                   {DocsDir() + "/成绩报表汇总/演示赛/游泳项目", "建立赛事项目报表存储目录失败！"}};
    // Brings back the game and sport names, which the blocked paths are built from.
    Select();
    for (const auto &b : blocked) {
        // Clears what the round before left behind. Then the levels above the blocked one are
        // created, and a plain file takes the place of the folder, so creating it must fail at
        // exactly that level.
        QDir(DocsDir()).removeRecursively();
        QDir().mkpath(QFileInfo(b.path).path());
        QFile block(b.path);
        ASSERT_TRUE(block.open(QIODevice::WriteOnly));
        block.close();
        opened.clear();
        dialogs->messages.clear();
        page->mResultDocPDF->trigger();
        // Exactly one message: the first level that fails ends the command, and the deeper ones
        // are not tried.
        EXPECT_EQ(dialogs->messages, QStringList({b.message}));
        EXPECT_TRUE(opened.isEmpty());
    }
}

// The on-site page's second report menu: each item calls the library as its catalogue twin.
TEST_F(ScoreCommandTest, TheOnSiteReportMenuCallsAsItsTwins)
{
    // Date and event are set so that the event and day commands have what they need to print.
    page->NodeGameDate = "2026-07-01";
    page->NodeEventID = "E1";
    page->NodeEventTitle = "甲组男子100米";
    const std::pair<QAction *, QAction *> twins[] = {{page->MenuItem8, page->mScoreDetailsSport},
                                                     {page->MenuItem11, page->mScoreDetailsEvent},
                                                     {page->MenuItem13, page->mDocTotalDate},
                                                     {page->MenuItem17, page->mRankListAll}};
    for (const auto &[item, twin] : twins) {
        twin->trigger();
        const QStringList expected = Calls();
        // Without this check the pair would also match if both did nothing.
        ASSERT_FALSE(expected.isEmpty()) << twin->objectName().toStdString();
        item->trigger();
        EXPECT_EQ(Calls(), expected) << item->objectName().toStdString();
    }
}

// 打印全部单项名次汇总表 reads the sports' places one call after another from a slow service. The
// catalogue node right-clicked again and the import switch clicked between those calls do
// nothing once the summary is out.
TEST_F(RankSummaryTest, ClicksWhileAllSportsAreSummedAreGone)
{
    const Json places = Rows({Rank("E1", "甲组男子100米", 1, "一中", "58.1", "张三")});
    for (const char *sport : {"游泳", "田径"})
        Serve(sport, {1}, 1, places, Rows({}));
    standIn->OnSql("select distinct c.SportEnroll",
                   StandInReply::Rows(Rows({{{"sportenroll", "游泳"}}, {{"sportenroll", "田径"}}})));
    auto *node = new QTreeWidgetItem(page->treeDocCatalog, {QStringLiteral("演示赛")});
    page->treeDocCatalog->setCurrentItem(node);
    page->DocCatalogNode = page->treeDocCatalog->currentIndex();
    // The page must be shown before the node's position is read, since the clicks go to real
    // screen positions.
    ShowResultPageOn(page, page->tabResultDoc);
    QTreeWidget *tree = page->treeDocCatalog;
    const QPoint at = tree->visualItemRect(node).center();
    // Both are conditions for the test to mean anything: the switch must be off and its button
    // visible, or the click on it could have no effect anyway.
    ASSERT_FALSE(page->ImportMode);
    ASSERT_TRUE(page->btnChangeFunc->isVisible());

    standIn->ClearRequests();
    // The delay keeps each request open long enough for the queued clicks to arrive between two of
    // them.
    standIn->SetReplyDelay(40);
    bool clicked = false;
    // Watches for the first select of places, which shows that the summary is under way, and then
    // queues both clicks once. Queued earlier, they could reach the page before the command had
    // begun.
    const auto meanwhile = RunOnceWhen(
        [this] {
            for (const RecordedRequest &r : standIn->Requests())
                if (r.sql.contains("distinct place"))
                    return true;
            return false;
        },
        [&] {
            QueueClick(page->btnChangeFunc);
            QueueClick(tree->viewport(), at);
        },
        clicked);
    UserClickAt(tree, at, Qt::RightButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印全部单项名次汇总表")));
    meanwhile->stop();
    standIn->SetReplyDelay(0);
    // Counted as soon as the command is over. The wait that follows runs the event loop, so a
    // click that was merely held back would take effect and show in the checks below.
    const size_t sent = standIn->RequestCount();
    QTest::qWait(100);

    // If the clicks were never queued, the remaining checks would prove nothing.
    ASSERT_TRUE(clicked);
    // One summary: the second sport continues the first one's paper.
    const QStringList calls = Calls();
    EXPECT_EQ(calls.filter("InitNewPaper").size(), 1) << calls.join('|').toStdString();
    EXPECT_EQ(calls.filter("AddPageBreak").size(), 1);
    EXPECT_EQ(calls.filter("FinishReport").size(), 1);
    EXPECT_EQ(standIn->RequestCount(), sent);
    EXPECT_FALSE(page->ImportMode);
    // An open popup here would be the menu of the second right click.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}
