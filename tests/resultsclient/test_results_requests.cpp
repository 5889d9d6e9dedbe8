// Every results operation as the service receives it, the guards in front of them, and the row
// queues behind the saves.
#include "ResultsClientFixture.h"

#include <QLocale>
#include <QTimer>

// The operation table leaves the mode-1 columns out where they equal mode 0's.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// The two service interfaces the table refers to. An entry may name one for each arrange mode:
// DeleteSchedule goes to Info in mode 0 and to Arrange in mode 1.
const QString Info = QStringLiteral("Interface_VRS_Info_Func");
const QString Arrange = QStringLiteral("Interface_VRS_Arrange_Func");
// This has to be a macro for a string literal, not a constant, because the payloads below are
// joined from adjacent literals at compile time. Where heat follows, the literals are joined first
// and the std::string is appended to the result.
#define ID RESULTS_IDENTITY

// One grid row of the on-site page, cells as text.
Json GridRow(std::initializer_list<std::pair<const char *, const char *>> cells)
{
    // Starting from an object makes an empty cell list give {} and not null. Cells are assigned in
    // turn, so a key given twice keeps its last value.
    Json row = Json::object();
    for (const auto &[key, value] : cells)
        row[key] = value;
    return row;
}

// One case of the table: a call and the request it must produce. Entries are filled by position,
// so one that needs guard 'G' has to write out interface1 and payload1 first, even when both are
// empty. Trailing members that are left out stay empty, and guard stays 'O'.
struct Operation
{
    const char *name;
    // Runs the operation with fixed arguments and returns the client's result code. Lambdas that
    // need a grid capture it by value, because they run after Operations() has returned.
    std::function<int(TSQLServerFunc &)> call;
    // Interface and payload in arrange mode 0 and 1 (an empty mode-1 text: the same as mode 0).
    QString interface0;
    // Compared as text with the dumped request, so the order of the keys counts as well as their
    // values.
    std::string payload0;
    // Only this member decides whether mode 1 has its own expectation; a payload1 without an
    // interface1 would never be compared.
    QString interface1;
    std::string payload1;
    // 'O': refused without an organisation, then without a game; 'G': without a game only.
    char guard = 'O';
};

// The rows value is checked by the queue tests; here it stands as "ROWS".
std::string PayloadWithoutRows(const RecordedRequest &request)
{
    // Works on a copy, so the recorded request keeps its real rows. An empty resultdata is left as
    // it is, which makes a save that posted no rows differ from the expected "ROWS".
    Json payload = request.decoded;
    if (payload.contains("resultdata") && !JsonText(payload["resultdata"]).isEmpty())
        payload["resultdata"] = "ROWS";
    return DumpJson(payload);
}

// The table behind both the request test and the guard test, so an operation added here is checked
// for its payload in both arrange modes and for its refusals.
std::vector<Operation> Operations()
{
    // One row with the cells of all the row saves together: result and place for heat results,
    // checkstatus for check-in, trial1 for height and distance, arrangeid and heatno for the start
    // list. trial1 must not be blank, since a height save without a marked trial returns -990 and
    // posts nothing.
    const Json oneLane = Json::array({GridRow({{"laneno", "3"},
                                               {"result", "10.5"},
                                               {"reactiontime", "0.15"},
                                               {"checkstatus", "1"},
                                               {"place", "2"},
                                               {"trial1", "X"},
                                               {"arrangeid", "9"},
                                               {"heatno", "2"}})});
    // The selector fields shared by the calls with schedule 1021, heat 0 and blank event, round
    // and class. It has no braces and no leading comma, hence the "," written before it at each
    // use. Calls with other values spell the fields out, as PublishEventResultList does for heat
    // 3.
    const std::string heat = R"("scheduleid":"1021","heatno":"0","eventid":"","round":"","eventclass":"")";
    return {
        {"DeleteSchedule", [](TSQLServerFunc &c) { return c.DeleteSchedule(1021); }, Info,
         R"({"functitle":"delete_vrs_schedule",)" ID R"(,"scheduleid":"1021","datamode":"6"})", Arrange,
         R"({"functitle":"delete_arrange_event",)" ID R"(,"scheduleid":"1021","datamode":"6"})"},
        {"DeleteArrangeSchedule", [](TSQLServerFunc &c) { return c.DeleteArrangeSchedule(7); }, Info,
         R"({"functitle":"delete_vrs_schedule",)" ID R"(,"scheduleid":"7","datamode":"6"})", Arrange,
         R"({"functitle":"delete_arrange_event",)" ID R"(,"scheduleid":"7","datamode":"6"})"},
        {"AddArrangeEvent",
         [](TSQLServerFunc &c) {
             // The class is the fifth argument, ahead of the round, but its field comes after
             // starttime in the payload. Different letters for the texts make two swapped
             // arguments show up: "C" must land in eventclass and "R" in round.
             return c.AddArrangeEvent(QStringLiteral("M"), QStringLiteral("E"), QStringLiteral("G"),
                                      QStringLiteral("男"), QStringLiteral("C"), QStringLiteral("R"),
                                      QStringLiteral("2026-12-12"), QStringLiteral("09:00"), QStringLiteral("V"));
         },
         Arrange,
         R"({"functitle":"add_arrange_event",)" ID
         R"(,"matchname":"M","eventname":"E","groupname":"G","gender":"男","round":"R","gamedate":"2026-12-12","starttime":"09:00","eventclass":"C","venue":"V","datamode":"6"})"},
        {"GetJudgePower", [](TSQLServerFunc &c) { return c.GetJudgePower(QStringLiteral("J7")); }, Arrange,
         R"({"functitle":"get_judge_power","userid":"U1","mstaffid":"J7","functionpass":"","orgid":"O1","gameid":"1001","sportid":"S01","datamode":"6"})"},
        {"GetScheduleStatus", [](TSQLServerFunc &c) { return c.GetScheduleStatus(1021, -1); }, Arrange,
         R"({"functitle":"get_schedule_status",)" ID R"(,"scheduleid":"1021","heatno":"-1","datamode":"6"})"},
        {"CreateStartListLanes",
         [](TSQLServerFunc &c) {
             // The class comes before the round here: "1" is sent as eventclass and the last
             // argument, "2", as round. The reads further down take event, round, class instead,
             // so arguments cannot be copied from one to the other.
             return c.CreateStartListLanes(1021, QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("2"));
         },
         Arrange,
         R"({"functitle":"create_startlist_lane",)" ID
         R"(,"scheduleid":"1021","eventid":"12","round":"2","eventclass":"1","datamode":"6"})"},
        {"SaveQualifyPlan",
         [](TSQLServerFunc &c) {
             // The save empties the array it is pointed to, so each run builds its own. The guard
             // test calls the same entry twice, and a shared array could reach the second call
             // already empty.
             Json plan = Json::array({GridRow({{"rowno", "1"}, {"eventid", "12"}})});
             return c.SaveQualifyPlan(&plan);
         },
         Arrange,
         R"({"functitle":"add_qualify_Plan_data","testmode":"8",)" ID R"(,"datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"CreateHeightRound", [](TSQLServerFunc &c) { return c.CreateHeightRound(1021, 1, 1.85); }, Arrange,
         R"({"functitle":"create_result_height",)" ID
         R"(,"scheduleid":"1021","heatno":"1","height":"1.85","datamode":"6"})"},
        {"SetHeatWind", [](TSQLServerFunc &c) { return c.SetHeatWind(1021, 2, QStringLiteral("+1.2")); }, Arrange,
         R"({"functitle":"set_wind_heat",)" ID R"(,"scheduleid":"1021","heatno":"2","wind":"+1.2","datamode":"6"})"},
        {"SumRoundResults", [](TSQLServerFunc &c) { return c.SumRoundResults(1021); }, Arrange,
         R"({"functitle":"sum_result_round",)" ID R"(,"scheduleid":"1021","datamode":"6"})"},
        // the row queues
        {"SaveHeatResults", [oneLane](TSQLServerFunc &c) { return c.SaveHeatResults(1021, 2, oneLane); }, Arrange,
         R"({"functitle":"add_result_heat","testmode":"8",)" ID
         R"(,"scheduleid":"1021","heatno":"2","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"SaveCheckIn", [oneLane](TSQLServerFunc &c) { return c.SaveCheckIn(1021, 2, oneLane); }, Arrange,
         R"({"functitle":"add_check_heat","testmode":"8",)" ID
         R"(,"scheduleid":"1021","heatno":"2","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"SaveLapResults", [oneLane](TSQLServerFunc &c) { return c.SaveLapResults(1021, 2, 3, oneLane); }, Arrange,
         R"({"functitle":"add_result_heat_laps","testmode":"8",)" ID
         R"(,"scheduleid":"1021","heatno":"2","lapno":"3","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"SaveHeightTrials", [oneLane](TSQLServerFunc &c) { return c.SaveHeightTrials(1021, 2, 2.1, oneLane); },
         Arrange,
         R"({"functitle":"add_result_height","testmode":"8",)" ID
         R"(,"scheduleid":"1021","heatno":"2","height":"2.1","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"SaveDistanceTrials", [oneLane](TSQLServerFunc &c) { return c.SaveDistanceTrials(1021, 2, 1, oneLane); },
         Arrange,
         R"({"functitle":"add_result_distance","testmode":"8",)" ID
         R"(,"scheduleid":"1021","heatno":"2","trialround":"1","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"SaveStartListLanes", [oneLane](TSQLServerFunc &c) { return c.SaveStartListLanes(1021, oneLane); }, Arrange,
         R"({"functitle":"modify_startlist_lane","testmode":"8",)" ID
         R"(,"scheduleid":"1021","datamode":"6","resultdata":"ROWS"})",
         QString(), std::string(), 'G'},
        {"AddSchedule",
         [](TSQLServerFunc &c) {
             // The arrange modes differ in interface and testmode only: 9 on Info in mode 0, 8 on
             // Arrange in mode 1. None of the eight arguments appears outside resultdata, so this
             // table does not check their values.
             return c.AddSchedule(QStringLiteral("甲组"), QStringLiteral("男"), QStringLiteral("100米"),
                                  QStringLiteral("预赛"), QStringLiteral("1"), QStringLiteral("2026-12-12"),
                                  QStringLiteral("09:00"), QStringLiteral("主场"));
         },
         Info,
         R"({"functitle":"add_schedule_data","testmode":"9","doctype":"6","docsuffix":"xls",)" ID
         R"(,"datamode":"6","sourcemode":"9","resultdata":"ROWS"})",
         Arrange,
         R"({"functitle":"add_schedule_data","testmode":"8","doctype":"6","docsuffix":"xls",)" ID
         R"(,"datamode":"6","sourcemode":"9","resultdata":"ROWS"})",
         'G'},
        // reads
        {"GetMatchesList", [](TSQLServerFunc &c) { return c.GetMatchesList(QStringLiteral("M1")); }, Arrange,
         R"({"functitle":"get_matches_list",)" ID R"(,"match":"M1","datamode":"6"})"},
        {"GetSchedulesList", [](TSQLServerFunc &c) { return c.GetSchedulesList(QString()); }, Arrange,
         R"({"functitle":"get_schedules_list",)" ID R"(,"match":"","datamode":"6"})"},
        {"GetPlanListTrack",
         [](TSQLServerFunc &c) { return c.GetPlanListTrack(1021, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"get_plan_list_track",)" ID
         R"(,"scheduleid":"1021","eventid":"","round":"","eventclass":"","datamode":"6"})"},
        {"GetEventEntryList",
         [](TSQLServerFunc &c) { return c.GetEventEntryList(1021, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"get_event_entrylist",)" ID
         R"(,"scheduleid":"1021","eventid":"","round":"","eventclass":"","datamode":"6"})"},
        {"GetEventStartList",
         [](TSQLServerFunc &c) { return c.GetEventStartList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"get_event_startlist",)" ID "," + heat + R"(,"datamode":"6"})"},
        {"GetEventStartListArrange",
         [](TSQLServerFunc &c) { return c.GetEventStartListArrange(1021, 0, QString(), QString(), QString()); },
         Arrange, R"({"functitle":"get_event_startlist_arrange",)" ID "," + heat + R"(,"datamode":"6"})"},
        {"GetEventCheckList",
         [](TSQLServerFunc &c) { return c.GetEventCheckList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"get_event_checklist",)" ID "," + heat + R"(,"datamode":"6"})"},
        {"GetEventResultList",
         [](TSQLServerFunc &c) { return c.GetEventResultList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"get_event_resultlist",)" ID "," + heat + R"(,"datamode":"6"})"},
        {"GetEventStartListHeight",
         [](TSQLServerFunc &c) {
             // The neighbouring numbers 1 and 4 tell heatno from heightno, and the three letters
             // pin the order event, round, class.
             return c.GetEventStartListHeight(1021, 1, 4, QStringLiteral("E"), QStringLiteral("R"),
                                              QStringLiteral("C"));
         },
         Arrange,
         R"({"functitle":"get_event_startlist_height",)" ID
         R"(,"scheduleid":"1021","heatno":"1","heightno":"4","eventid":"E","round":"R","eventclass":"C","datamode":"6"})"},
        {"GetEventStartListDistance",
         [](TSQLServerFunc &c) { return c.GetEventStartListDistance(1021, 1, 2, QString(), QString(), QString()); },
         Arrange,
         R"({"functitle":"get_event_startlist_distance",)" ID
         R"(,"scheduleid":"1021","heatno":"1","trialround":"2","eventid":"","round":"","eventclass":"","datamode":"6"})"},
        {"GetEventResultListLap",
         [](TSQLServerFunc &c) { return c.GetEventResultListLap(1021, 1, 3, QString(), QString(), QString()); },
         Arrange,
         R"({"functitle":"get_event_resultlist_lap",)" ID
         R"(,"scheduleid":"1021","heatno":"1","lapno":"3","eventid":"","round":"","eventclass":"","datamode":"6"})"},
        {"GetAllRoundResultList", [](TSQLServerFunc &c) { return c.GetAllRoundResultList(1021, QStringLiteral("E")); },
         Arrange,
         R"({"functitle":"get_allround_resultlist",)" ID R"(,"scheduleid":"1021","eventid":"E","datamode":"6"})"},
        {"GetEventRankList", [](TSQLServerFunc &c) { return c.GetEventRankList(1021, QStringLiteral("E")); }, Arrange,
         R"({"functitle":"get_event_ranklist",)" ID R"(,"scheduleid":"1021","eventid":"E","datamode":"6"})"},
        {"GetSportGroupNames", [](TSQLServerFunc &c) { return c.GetSportGroupNames(QString()); }, Arrange,
         R"({"functitle":"get_sport_groupnames",)" ID R"(,"gender":"","datamode":"6"})"},
        {"GetSportEventNames",
         [](TSQLServerFunc &c) { return c.GetSportEventNames(QStringLiteral("女"), QStringLiteral("甲组")); }, Arrange,
         R"({"functitle":"get_sport_eventnames",)" ID R"(,"gender":"女","groupname":"甲组","datamode":"6"})"},
        // publishing
        {"PublishEventStartList",
         [](TSQLServerFunc &c) { return c.PublishEventStartList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"publish_event_startlist",)" ID "," + heat + R"(,"datamode":"6","enablecallback":"1"})"},
        {"PublishUndoStartList",
         [](TSQLServerFunc &c) { return c.PublishUndoStartList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"publish_undo_startlist",)" ID "," + heat + R"(,"datamode":"6","enablecallback":"1"})"},
        {"PublishEventResultList",
         [](TSQLServerFunc &c) { return c.PublishEventResultList(1021, 3, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"publish_event_resultlist",)" ID
         R"(,"scheduleid":"1021","heatno":"3","eventid":"","round":"","eventclass":"","datamode":"6","enablecallback":"1"})"},
        {"PublishUndoResultList",
         [](TSQLServerFunc &c) { return c.PublishUndoResultList(1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"publish_undo_resultlist",)" ID "," + heat + R"(,"datamode":"6","enablecallback":"1"})"},
        {"PublishEventRankList",
         [](TSQLServerFunc &c) { return c.PublishEventRankList(1021, QStringLiteral("E"), QStringLiteral("C")); },
         Arrange,
         R"({"functitle":"publish_event_ranklist",)" ID
         R"(,"scheduleid":"1021","eventid":"E","eventclass":"C","datamode":"6","enablecallback":"1"})"},
        {"PublishUndoRankList", [](TSQLServerFunc &c) { return c.PublishUndoRankList(1021, QString(), QString()); },
         Arrange,
         R"({"functitle":"publish_undo_ranklist",)" ID
         R"(,"scheduleid":"1021","eventid":"","eventclass":"","datamode":"6","enablecallback":"1"})"},
        {"GetPublishedReport",
         [](TSQLServerFunc &c) {
             // functype stands before the identity fields, not among the selectors. As a read,
             // this request carries no enablecallback, unlike the publish and undo requests on
             // either side of it.
             return c.GetPublishedReport(3, 1021, 2, QStringLiteral("E"), QStringLiteral("R"), QStringLiteral("C"));
         },
         Arrange,
         R"({"functitle":"get_published_report","functype":"3",)" ID
         R"(,"scheduleid":"1021","heatno":"2","eventid":"E","round":"R","eventclass":"C","datamode":"6"})"},
        {"PublishGameReport",
         [](TSQLServerFunc &c) { return c.PublishGameReport(3, 1021, 0, QString(), QString(), QString()); }, Arrange,
         R"({"functitle":"publish_game_report","functype":"3",)" ID "," + heat +
             R"(,"datamode":"6","enablecallback":"1"})"},
        {"PublishUndoGameReport",
         [](TSQLServerFunc &c) { return c.PublishUndoGameReport(3, 1021, 0, QString(), QString(), QString()); },
         Arrange,
         R"({"functitle":"publish_undo_game_report","functype":"3",)" ID "," + heat +
             R"(,"datamode":"6","enablecallback":"1"})"},
    };
}

// Adds nothing to ResultsClientTest; it gives these tests a suite name of their own, apart from
// the queue tests.
class Requests : public ResultsClientTest
{
};

// One client per arrange mode runs the whole table in sequence, so this also shows that no
// operation leaves behind a state, such as an open queue, that spoils the next one.
TEST_F(Requests, EveryOperationSendsOneSignedRequestInBothArrangeModes)
{
    for (int mode : {0, 1}) {
        auto client = BoundClient(mode);
        for (const Operation &op : Operations()) {
            // The checks below are the same lines for every entry, so a failure could not be
            // placed without the operation's name and mode.
            SCOPED_TRACE(std::string(op.name) + " in arrange mode " + std::to_string(mode));
            // Drops the requests of the binding and of the previous entry, so that the count below
            // belongs to this operation alone.
            org->ClearRequests();
            EXPECT_EQ(op.call(*client), 0) << client->GetLastMessage().toStdString();
            const auto posts = Posts();
            // Has to be an ASSERT, because posts[0] is read next and would be out of range if
            // nothing was sent. It ends the whole test, so later entries are not run after such a
            // failure.
            ASSERT_EQ(posts.size(), 1u);
            // Picks the expectation. In mode 1 DeleteSchedule is held against Arrange and
            // delete_arrange_event, while GetMatchesList, with an empty interface1, is held
            // against its mode-0 texts again.
            const bool own1 = mode == 1 && !op.interface1.isEmpty();
            EXPECT_EQ(posts[0].interfaceName, own1 ? op.interface1 : op.interface0);
            // This is the mode recorded with the post, not the arrange mode of the loop: it is 2
            // in both.
            EXPECT_EQ(posts[0].mode, 2);
            EXPECT_TRUE(posts[0].signatureOk);
            EXPECT_EQ(PayloadWithoutRows(posts[0]), own1 ? op.payload1 : op.payload0);
        }
    }
}

// Runs the table on two clients, one with neither organisation nor game and one with an
// organisation only. Both refuse with -999, so the message is what tells which guard answered.
TEST_F(Requests, GuardsRefuseWithoutSendingOrganisationFirst)
{
    ServeGame();
    // A fresh client has no server for any post.
    auto fresh = NewClient();
    // A missing server gives the same -999 as a missing organisation or game, so callers cannot
    // tell these cases apart by the code.
    EXPECT_EQ(fresh->PostInfo(Json::object()), -999);
    EXPECT_EQ(fresh->GetLastMessage(), QStringLiteral("服务器地址没有初始化！"));
    EXPECT_EQ(fresh->PostByMode(Json::object()), -999);

    auto withOrg = NewClient();
    withOrg->SetOrg(QStringLiteral("O1"));
    // Without this check a failed SetOrg would turn the second half of the loop into another run
    // without an organisation.
    ASSERT_TRUE(withOrg->IsOrgSet());
    // Forgets anything sent while the organisation was being set, so the zero counts at the end
    // speak for the refused operations alone.
    central->ClearRequests();
    org->ClearRequests();
    for (const Operation &op : Operations()) {
        SCOPED_TRACE(op.name);
        EXPECT_EQ(op.call(*fresh), -999);
        // With neither set, an 'O' operation such as GetMatchesList names the organisation, while
        // a 'G' operation such as SaveHeatResults goes straight to the missing game.
        EXPECT_EQ(fresh->GetLastMessage(),
                  op.guard == 'O' ? QStringLiteral("赛事机构未设置！") : QStringLiteral("赛事未设置！"));
        // Once the organisation is set, both kinds of guard end at the same message.
        EXPECT_EQ(op.call(*withOrg), -999);
        EXPECT_EQ(withOrg->GetLastMessage(), QStringLiteral("赛事未设置！"));
    }
    // Counted after the whole table, on both servers: a guard has to refuse before anything is
    // sent, not after a failed attempt.
    EXPECT_EQ(org->RequestCount(), 0u);
    EXPECT_EQ(central->RequestCount(), 0u);
    // A refused save must not leave a queue half open, or the next save would meet it. Looping up
    // to QueueCount takes in queues added to the enumeration later.
    for (int q = 0; q < TSQLServerFunc::QueueCount; ++q) {
        EXPECT_FALSE(fresh->IsQueueOpen(TSQLServerFunc::Queue(q)));
        EXPECT_TRUE(fresh->QueueRows(TSQLServerFunc::Queue(q)).empty());
    }
}

// Each part leaves one message in the client and then provokes a different outcome, to show that
// GetLastMessage follows the latest call and not an older failure.
TEST_F(Requests, RefusalMessageWinsOverAnEarlierServiceFailure)
{
    auto client = BoundClient();
    // The service's own code and text reach the caller unchanged: -5 is returned and its message
    // can be read afterwards.
    org->On(Arrange, StandInReply::Code(-5, QStringLiteral("服务忙")));
    EXPECT_EQ(client->GetMatchesList(QString()), -5);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("服务忙"));

    // A null pointer and an empty array share the code -998 and differ only in the message.
    EXPECT_EQ(client->SaveQualifyPlan(nullptr), -998);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("数据无效！"));
    Json empty = Json::array();
    EXPECT_EQ(client->SaveQualifyPlan(&empty), -998);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("没有有效数据！"));

    // The lookup now finds no game. After that the organisation of the earlier binding is gone
    // too, although "O1" was passed in: GetMatchesList complains of the organisation, not of the
    // game.
    org->OnSql(QStringLiteral("from Info_Games"), StandInReply::Rows(Json::array()));
    client->SetGameByName(QStringLiteral("O1"), QStringLiteral("1001"), QString());
    EXPECT_EQ(client->GetMatchesList(QString()), -999);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("赛事机构未设置！"));
    // Brings back the organisation but not the game, which sets up the refusal at the end of the
    // test.
    client->SetOrg(QStringLiteral("O1"));
    org->OnSql(QStringLiteral("from Info_Athletes"), StandInReply::Code(-4, QStringLiteral("查询失败")));
    EXPECT_EQ(client->OpenQuery(QStringLiteral("a"), QStringLiteral("select a from Info_Athletes")), -4);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("查询失败"));
    // The game guard runs before the rows are looked at. With a game bound, an empty array returns
    // 0 from the height save below, yet here the same kind of input gives -999.
    EXPECT_EQ(client->SaveHeatResults(1, 1, Json::array()), -999);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("赛事未设置！"));
}

TEST_F(Requests, JudgePowerReadsTheReplyOrFails)
{
    auto client = BoundClient(1);
    // The reply's key is spelled jusgepower and has to stay so on both sides; its text "6" comes
    // back as the number 6.
    org->On(Arrange, StandInReply::Rows(Json::array({{{"jusgepower", "6"}}})));
    EXPECT_EQ(client->GetJudgePower(QStringLiteral("J7")), 6);
    // A row without that key reads as power 0. That is a valid answer for the caller, not an
    // error.
    org->On(Arrange, StandInReply::Rows(Json::array({{{"other", "6"}}})));
    EXPECT_EQ(client->GetJudgePower(QStringLiteral("J7")), 0);
    // Unlike GetMatchesList, this call does not pass the service's code on: -3 becomes -1, which
    // keeps a failure apart from any power of 0 or more.
    org->On(Arrange, StandInReply::Code(-3, QStringLiteral("无权限")));
    EXPECT_EQ(client->GetJudgePower(QStringLiteral("J7")), -1);
}

// ---- the row queues ---------------------------------------------------------------------------

class Queues : public ResultsClientTest
{
};

// The grid's own rowno is ignored and rows are counted from 1, so "8" becomes "1". Lane "007" is
// sent as "7", and the row with "abc" is still sent, with lane "0". Missing cells differ by
// column: place becomes "0", result and reaction stay empty. The cell reactiontime travels under
// the name reaction.
TEST_F(Queues, HeatResultsAreNumberedAndLanesReadAsNumbers)
{
    auto client = BoundClient(1);
    const Json grid =
        Json::array({GridRow({{"rowno", "8"}, {"laneno", "007"}, {"result", "10.52"}, {"reactiontime", "0.151"}}),
                     GridRow({{"LANENO", "abc"}}), GridRow({{"laneno", "5"}})});
    ASSERT_EQ(client->SaveHeatResults(1021, 2, grid), 0);
    // Guards the indexed reads of Posts() that follow.
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(DumpJson(DecodedRows(Posts()[0], "resultdata")),
              R"([{"rowno":"1","laneno":"7","result":"10.52","place":"0","reaction":"0.151"},)"
              R"({"rowno":"2","laneno":"0","result":"","place":"0","reaction":""},)"
              R"({"rowno":"3","laneno":"5","result":"","place":"0","reaction":""}])");
    // A successful save closes its queue and drops the rows, so nothing is carried over into the
    // next batch.
    EXPECT_FALSE(client->IsQueueOpen(TSQLServerFunc::ResultQueue));
    EXPECT_TRUE(client->QueueRows(TSQLServerFunc::ResultQueue).empty());
}

TEST_F(Queues, TrialsGoByLaneOrBibAndOnlyWhenMarked)
{
    auto client = BoundClient(1);
    // A laneno above 10000 carries a bib: 10023 - 10000 = 23 is sent as bibnumber, while 10000
    // itself still goes out as a lane. An empty trial makes no row, but a single space counts as
    // marked and is sent untrimmed. Row numbers run on across athletes: 1 and 2 for the first, 3
    // for the second.
    const Json height = Json::array({GridRow({{"laneno", "10000"}, {"trial1", "O"}, {"trial2", ""}, {"trial3", " "}}),
                                     GridRow({{"laneno", "10023"}, {"trial2", "X"}})});
    ASSERT_EQ(client->SaveHeightTrials(1021, 1, 1.85, height), 0);
    EXPECT_EQ(DumpJson(DecodedRows(Posts()[0], "resultdata")),
              R"([{"rowno":"1","laneno":"10000","trialno":"1","result":"O"},)"
              R"({"rowno":"2","laneno":"10000","trialno":"3","result":" "},)"
              R"({"rowno":"3","bibnumber":"23","trialno":"2","result":"X"}])");

    // Needed so that Posts()[0] below is the distance save and not the height save before it.
    org->ClearRequests();
    // The trial decides whether a row is made, and the wind only goes with it: wind2 without
    // trial2 is dropped. Trial numbers come from the column, so trial4 stays "4" although it is
    // only the second row.
    const Json distance = Json::array({GridRow({{"laneno", "4"},
                                                {"trial1", "7.10"},
                                                {"wind1", "+0.3"},
                                                {"wind2", "+9"},
                                                {"trial4", "7.30"},
                                                {"wind4", "-0.1"}})});
    ASSERT_EQ(client->SaveDistanceTrials(1021, 1, 2, distance), 0);
    EXPECT_EQ(DumpJson(DecodedRows(Posts()[0], "resultdata")),
              R"([{"rowno":"1","laneno":"4","trialno":"1","result":"7.10","wind":"+0.3","remark":""},)"
              R"({"rowno":"2","laneno":"4","trialno":"4","result":"7.30","wind":"-0.1","remark":""}])");

    org->ClearRequests();
    // The heat is part of each start-list row here, since SaveStartListLanes itself takes no heat
    // number.
    const Json lanes = Json::array({GridRow({{"arrangeid", "9"}, {"heatno", "2"}, {"laneno", "4"}})});
    ASSERT_EQ(client->SaveStartListLanes(1021, lanes), 0);
    EXPECT_EQ(DumpJson(DecodedRows(Posts()[0], "resultdata")),
              R"([{"rowno":"1","arrangeid":"9","heatno":"2","laneno":"4"}])");
}

TEST_F(Queues, EmptyBatchesAndFailedPostsLeaveTheQueueClosed)
{
    auto client = BoundClient(1);
    // There is a row but no marked trial, so nothing gets queued and the save ends with -990. A
    // grid without any rows is a different case and returns 0, as the next calls show; neither
    // sends a post.
    const Json unmarked = Json::array({GridRow({{"laneno", "3"}, {"trial1", ""}})});
    EXPECT_EQ(client->SaveHeightTrials(1021, 1, 2.0, unmarked), -990);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("没有即时成绩数据！"));
    EXPECT_FALSE(client->IsQueueOpen(TSQLServerFunc::HeightQueue));
    EXPECT_EQ(client->SaveHeightTrials(1021, 1, 2.0, Json::array()), 0);
    // nullptr converts to a null Json value, which is treated like an empty grid and not as an
    // error.
    EXPECT_EQ(client->SaveCheckIn(1021, 1, nullptr), 0);
    EXPECT_TRUE(Posts().empty());

    org->On(Arrange, StandInReply::Code(-7, QStringLiteral("未开赛")));
    const Json grid = Json::array({GridRow({{"laneno", "3"}, {"checkstatus", "1"}})});
    EXPECT_EQ(client->SaveCheckIn(1021, 1, grid), -7);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("未开赛"));
    // The rows are dropped after a refused post as well. Nothing is kept for another attempt, so
    // the caller has to save the grid again.
    EXPECT_FALSE(client->IsQueueOpen(TSQLServerFunc::ResultQueue));
    EXPECT_TRUE(client->QueueRows(TSQLServerFunc::ResultQueue).empty());

    // The steps on their own refuse a closed queue.
    EXPECT_EQ(client->AddLapResultRow(1, QStringLiteral("1:00"), 1), -997);
    // The three queue steps share the code -997; the message says which queue was closed.
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("即时成绩队列尚未初始化！"));
    EXPECT_EQ(client->SendStartListLanes(), -997);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("编排秩序队列尚未初始化！"));
    // The blank values play no part in the refusal: the code is the one for a closed queue.
    EXPECT_EQ(client->AddScheduleRow({}, {}, {}, {}, {}, {}, {}, {}), -997);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("日程队列尚未初始化！"));
    // Once begun, the queue is open but empty, so sending it moves from -997 to -990, with the
    // schedule's own message.
    EXPECT_EQ(client->BeginScheduleQueue(), 0);
    EXPECT_EQ(client->SendScheduleQueue(), -990);
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("没有日程数据！"));
}

// A save waits for its reply while still handling events, so a timer or a click can start a second
// save in the middle of the first. The second must be refused without sending anything or
// disturbing the first.
TEST_F(Queues, ASaveWhileAnotherWaitsIsRefused)
{
    auto client = BoundClient(1);
    // The delayed reply keeps the first save waiting for 400 ms, and the timer fires at 100 ms,
    // well inside that time.
    org->On(Arrange, StandInReply::Code(0).After(400));
    // Starts at a value that is neither success nor the refusal, so a timer that never ran fails
    // the check too.
    int timerCode = 1;
    QTimer::singleShot(100, [&] {
        timerCode = client->SaveCheckIn(1021, 1, Json::array({GridRow({{"laneno", "1"}, {"checkstatus", "1"}})}));
    });
    // Blocks until the reply is in, so the timer has to be started before this line.
    EXPECT_EQ(client->SaveHeatResults(1021, 1, Json::array({GridRow({{"laneno", "1"}, {"result", "9.9"}})})), 0);
    EXPECT_EQ(timerCode, -998);
    // Exactly one post, and it is the heat save: the refused check-in sent nothing.
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(JsonText(Posts()[0].decoded["functitle"]), QStringLiteral("add_result_heat"));
    EXPECT_EQ(client->GetLastMessage(), QString()) << "the refusal inside the wait is not this save's outcome";
}

// German writes a decimal comma, so a height formatted with the default locale would go out as
// "1,85" and not "1.85".
TEST_F(Queues, BarHeightsIgnoreTheUserLocale)
{
    // A default-constructed QLocale holds the current default, so this has to be taken before
    // setDefault changes it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto client = BoundClient(1);
    EXPECT_EQ(client->CreateHeightRound(1021, 1, 1.85), 0);
    EXPECT_EQ(client->SaveHeightTrials(1021, 1, 2.1, Json::array({GridRow({{"laneno", "1"}, {"trial1", "O"}})})), 0);
    // Put back before the first ASSERT, which may leave the test early; otherwise German would
    // stay the default for the tests that follow.
    QLocale::setDefault(saved);
    ASSERT_EQ(Posts().size(), 2u);
    EXPECT_EQ(JsonText(Posts()[0].decoded["height"]), QStringLiteral("1.85"));
    EXPECT_EQ(JsonText(Posts()[1].decoded["height"]), QStringLiteral("2.1"));
}

// Unlike the lane grids, the plan is passed through unchanged: rows that lack an eventid are sent
// as well, and the posted rows must equal the caller's.
TEST_F(Queues, QualifyPlanIsSentWholeAndTheCallersArrayEmptied)
{
    auto client = BoundClient(1);
    Json plan = Json::array(
        {GridRow({{"rowno", "1"}, {"eventid", "12"}}), GridRow({{"rowno", "2"}}), GridRow({{"rowno", "3"}})});
    // Copied before the call, because plan is empty when the rows are compared.
    const Json sent = plan;
    // The post is made to fail to show that the array is emptied even then. A caller who wants to
    // try again has to keep a copy.
    org->On(Arrange, StandInReply::Code(-2, QStringLiteral("失败")));
    EXPECT_EQ(client->SaveQualifyPlan(&plan), -2);
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(DecodedRows(Posts()[0], "resultdata"), sent);
    // The array is cleared, not turned into null, so the caller can go on appending to it.
    EXPECT_TRUE(plan.is_array() && plan.empty());
}

} // namespace
