// Which calls go out as writes: each operation's call takes its kind from the program's table, by
// its interface and, where one interface does several things, by what the request asks. Counted as
// the client sends.
#include "CallSeries.h"
#include "ListsTestSupport.h"
#include "StandInGames.h"
#include "VRS_Function.h"

#include <QLabel>
#include <functional>

namespace {

// The results client bound to game 1001, sport S01 of O1, whose server is the stand-in.
std::unique_ptr<TSQLServerFunc> BoundResultsClient(ServiceStandIn &standIn)
{
    ServeOrgGame(standIn, "O1", "1001", "市运会");
    standIn.OnSql(QStringLiteral("from Info_Game_Sports"),
                  StandInReply::Rows(Json::array({{{"orgid", "O1"},
                                                   {"gameid", "1001"},
                                                   {"sportid", "S01"},
                                                   {"sportname", "游泳"},
                                                   {"sportenroll", "游泳"}}})));
    auto client = TSQLServerFunc::CreateWithServer(standIn.Host(), standIn.PortText(), QStringLiteral("U1"),
                                                   QStringLiteral("S1|FP"));
    client->SetSignKey(TestSignKey);
    client->SetEncryptKey(TestEncryptKey);
    client->Inner().TimeoutMs = 5000;
    client->SetArrangeMode(1);
    client->SetGameByName(QStringLiteral("O1"), QStringLiteral("1001"), QStringLiteral("S01"));
    return client;
}

} // namespace

TEST_F(ListsTest, EachOperationIsTheKindItsCallIs)
{
    TDM &m = *dm;
    ServeFunctionPass(QStringLiteral("FP1"));
    const QString logo = work.filePath(QStringLiteral("logo.png"));
    WriteBytes(logo, "PNG BYTES");
    // Code 0 replies let the loop below check GetLastCode as well as the kind. A refused call
    // would leave the mark of a call that did not succeed.
    for (const char *name : {"APP_Org_Set_Logo", "APP_Game_Set_Logo", "Interface_VRS_Arrange_Func"})
        standIn->On(QString::fromLatin1(name), StandInReply::Code(0, QStringLiteral("OK")));
    standIn->On(QStringLiteral("APP_Get_Org_Logo"), StandInReply::Rows(Json::array({{{"photo", ""}}})));
    standIn->On(QStringLiteral("Interface_Athlete_Info_Function"),
                StandInReply::Rows(Json::array({{{"athleteid", "A1"}, {"name", "张三"}}})));
    standIn->On(QStringLiteral("APP_Create_Report"),
                StandInReply::Rows(Json::array(
                    {{{"returndoc", "0"}, {"doctype", "0"}, {"docurl", "https://results.example.org/r.pdf"}}})));
    // SQL replies are chosen by a fragment of the statement. The update holds no "from Info_Mark"
    // and the select no "update Info_Mark", so the two cases cannot take each other's reply.
    standIn->OnSql(QStringLiteral("update Info_Mark"), StandInReply::Code(0));
    standIn->OnSql(QStringLiteral("from Info_Mark"), StandInReply::Rows(Json::array({{{"a", "1"}}})));
    const std::unique_ptr<TSQLServerFunc> results = BoundResultsClient(*standIn);
    // Binding may send calls of its own. It is finished here, before the loop takes its counts, so
    // those calls are not charged to a case.
    ASSERT_TRUE(results->IsGameReady()) << results->GetLastMessage().toStdString();

    QString message;
    QLabel image;
    IDCardDataStru card;
    card.Name = QStringLiteral("张三");
    struct Case
    {
        // The client is named per case because the mark and the last code are kept by the client
        // that made the call: the data module's own, or the one inside the results client.
        const char *name;
        std::function<void()> operation;
        const TInterfaceFunc *client;
        bool writes;
    };
    // A borrowed pointer: the data module keeps ownership, and no case may replace InterfaceFunc
    // while it is in use.
    const TInterfaceFunc *own = m.InterfaceFunc.get();
    // The paired cases matter most. Saving and reading an ID card are both athlete function calls,
    // yet one is a write and the other is not. The lambdas capture by reference and run in the
    // loop, so message, image and card must outlive the table.
    const Case cases[] = {
        {"organisation logo set", [&] { m.SetOrgLogo("O1", "O1", logo, 1, message); }, own, true},
        {"game logo set", [&] { m.SetGameLogo("O1", "12", logo, 5, message); }, own, true},
        {"game logo deleted", [&] { m.DeleteGameLogo("O1", "12", 5, message); }, own, true},
        {"organisation logo read", [&] { m.LoadOrgLogo("O1", 1, &image); }, own, false},
        {"athlete function: ID card saved", [&] { m.SaveAthleteIdCard(card, "A1"); }, own, true},
        {"athlete function: ID card read", [&] { m.LoadAthleteIdCardInfo("A1", card); }, own, false},
        {"report built by the service", [&] { m.CreateGameReport(12, "S01", 31); }, own, false},
        {"results service: wind set", [&] { results->SetHeatWind(7, 1, "+1.2"); }, &results->Inner(), true},
        {"results service: status read", [&] { results->GetScheduleStatus(7, 1); }, &results->Inner(), false},
        {"SQL statement run", [&] { m.ExecSql("update Info_Mark set a=1"); }, own, true},
        {"SQL query", [&] { m.QueryRows("a", "select a from Info_Mark"); }, own, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both counters are running totals, so each case measures from its own start.
        const quint64 sent = CallSeries::Sent(), writes = CallSeries::Writes();
        c.operation();
        // An operation may send more than one call, hence "greater than". The writes must still
        // grow by exactly 1 or 0, so a helper call wrongly marked as a write would show.
        EXPECT_GT(CallSeries::Sent(), sent);
        EXPECT_EQ(CallSeries::Writes() - writes, c.writes ? 1u : 0u);
        EXPECT_EQ(c.client->LastCallWrote, c.writes);
        EXPECT_EQ(c.client->GetLastCode(), 0) << c.client->GetLastMessage().toStdString();
    }
}
