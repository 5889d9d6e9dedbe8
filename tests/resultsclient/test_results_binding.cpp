// Binding a results client to an organisation, a game and a sport: the SQL each host receives
// and the state the client is left in.
#include "ResultsClientFixture.h"

namespace {

// The host's statements are compared as whole texts, so the trailing blank counts. Binding by name
// asks for OrgType because the type decides where the game is looked up: under the organisation
// itself, or, for type 9, among its children.
const QString OrgSql = QStringLiteral("select OrgID,OrgType,APP_Server_Address,APP_Server_Port,Info_Web_Address from "
                                      "Info_Org where OrgID='O1' ");
// Binding by id expects the same read without OrgType, since it looks for the game under the given
// OrgID alone.
const QString OrgSqlById =
    QStringLiteral("select OrgID,APP_Server_Address,APP_Server_Port,Info_Web_Address from Info_Org where OrgID='O1' ");
// The address joins the organisation's web address with the OrgID and GameID of the row found, not
// with the words asked for. The first case asks for game 12 and still ends with gameid=1001, the
// id the host answered.
const QString WebUrl1001 = QStringLiteral("https://results.example.org/mainArrange?orgid=O1&gameid=1001");

// One row of the table. The organisation is read at the central host, games and sports at the
// organisation's own server, so each has its own list, in the order the statements are sent.
struct BindingCase
{
    const char *name;
    // May be null. It gets the fixture as an argument because the lambdas are not members of it,
    // and it runs after ServeGame(), so a rule added here has to win over the common answer to the
    // same statement.
    std::function<void(ResultsClientTest &)> serve; // rules beyond ServeGame()
    std::function<void(TSQLServerFunc &)> bind;
    QStringList centralSql;
    QStringList orgSql;
    // In this table orgSet and gameReady agree in each row: a binding that fails at the game or
    // the sport also leaves the organisation unset, even though the organisation was read
    // successfully.
    bool orgSet;
    bool gameReady;
    QString message;
    // Not tied to success. It is empty when no game was found, but keeps the game's address when
    // only the sport is unknown.
    QString webUrl;
};

class Binding : public ResultsClientTest
{
};

TEST_F(Binding, SqlAndStateOfEachBinding)
{
    // A successful answer with an empty array, which the client takes as "there is no such row". A
    // refused query is a different thing and has its own test below.
    auto noRows = [](ServiceStandIn &standIn, const char *pattern) {
        standIn.OnSql(QString::fromUtf8(pattern), StandInReply::Rows(Json::array()));
    };
    const std::vector<BindingCase> cases = {
        {"a number matches name or id",
         nullptr,
         [](TSQLServerFunc &c) { c.SetGameByName(QStringLiteral("O1"), QStringLiteral("12"), QString()); },
         {OrgSql},
         {QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and ( "
                         "GameName='12'  or GameID=12 ) ")},
         true,
         true,
         QString(),
         WebUrl1001},
        {"a name matches the name, the sport by name or id",
         nullptr,
         [](TSQLServerFunc &c) {
             // The sport query uses GameID=1001 from the game's row, so it can only follow the
             // game query. The sport is quoted in both comparisons and therefore needs no number
             // check, unlike the game, where GameID is compared only if the text is a whole
             // number.
             c.SetGameByName(QStringLiteral("O1"), QStringLiteral("市运会"), QStringLiteral("游泳"));
         },
         {OrgSql},
         {QStringLiteral(
              "select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and GameName='市运会' "),
          QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where "
                         "OrgID='O1'  and GameID=1001  and ( SportName='游泳'  or SportID='游泳' ) ")},
         true,
         true,
         QString(),
         WebUrl1001},
        {"no whole number, a quote doubled",
         nullptr,
         [](TSQLServerFunc &c) { c.SetGameByName(QStringLiteral("O1"), QStringLiteral("12a'"), QString()); },
         {OrgSql},
         {QStringLiteral(
             "select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and GameName='12a''' ")},
         true,
         true,
         QString(),
         WebUrl1001},
        {"type 9 looks among its children of type 8",
         [](ResultsClientTest &t) {
             t.central->OnSql(QStringLiteral("from Info_Org"),
                              StandInReply::Rows(Json::array({{{"orgid", "P9"},
                                                               {"orgtype", "9"},
                                                               {"app_server_address", "127.0.0.1"},
                                                               {"app_server_port", t.org->PortText().toStdString()},
                                                               {"info_web_address", "https://p9.example.org"}}})));
         },
         [](TSQLServerFunc &c) { c.SetGameByName(QStringLiteral("P9"), QStringLiteral("市运会"), QString()); },
         {QStringLiteral("select OrgID,OrgType,APP_Server_Address,APP_Server_Port,Info_Web_Address from Info_Org "
                         "where OrgID='P9' ")},
         {QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where ParentOrgID='P9'  and "
                         "OrgType=8  and GameName='市运会' ")},
         true,
         true,
         QString(),
         QStringLiteral("https://p9.example.org/mainArrange?orgid=O1&gameid=1001")},
        {"a sport of blanks binds the game alone",
         nullptr,
         [](TSQLServerFunc &c) {
             // Blanks count as no sport at all, so one game query is expected and no sport query
             // with SportName='  ', which would find nothing and fail the binding.
             c.SetGameByName(QStringLiteral("O1"), QStringLiteral("市运会"), QStringLiteral("  "));
         },
         {OrgSql},
         {QStringLiteral(
             "select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and GameName='市运会' ")},
         true,
         true,
         QString(),
         WebUrl1001},
        {"unknown organisation",
         [&](ResultsClientTest &t) { noRows(*t.central, "from Info_Org"); },
         [](TSQLServerFunc &c) { c.SetGameByName(QStringLiteral("O1"), QStringLiteral("1001"), QString()); },
         {OrgSql},
         {},
         false,
         false,
         QStringLiteral("机构代码错误！"),
         QString()},
        {"unknown game",
         [&](ResultsClientTest &t) { noRows(*t.org, "from Info_Games"); },
         [](TSQLServerFunc &c) { c.SetGameByName(QStringLiteral("O1"), QStringLiteral("市运会"), QString()); },
         {OrgSql},
         {QStringLiteral(
             "select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and GameName='市运会' ")},
         false,
         false,
         QStringLiteral("赛事名称未设置！"),
         QString()},
        {"unknown sport",
         [&](ResultsClientTest &t) { noRows(*t.org, "from Info_Game_Sports"); },
         [](TSQLServerFunc &c) {
             // Both queries are sent before the failure shows. The binding is then withdrawn as a
             // whole, although organisation and game were found.
             c.SetGameByName(QStringLiteral("O1"), QStringLiteral("市运会"), QStringLiteral("S9"));
         },
         {OrgSql},
         {QStringLiteral(
              "select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and GameName='市运会' "),
          QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where "
                         "OrgID='O1'  and GameID=1001  and ( SportName='S9'  or SportID='S9' ) ")},
         false,
         false,
         QStringLiteral("大项名称未设置！"),
         WebUrl1001 /* the address of the game found stays */},
        {"by id, twice: the organisation read once",
         nullptr,
         [](TSQLServerFunc &c) {
             // The first call costs one central statement, then a game and a sport query. By id
             // the sport is matched by SportID alone, with no alternative by name.
             c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QStringLiteral("S01"));
             // Organisation O1 is known by now, so only the game is asked for again, and the empty
             // sport adds no query: one central statement and three at the organisation's server
             // for the two calls.
             c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QString());
         },
         {OrgSqlById},
         {QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and "
                         "GameID=1001 "),
          QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where "
                         "OrgID='O1'  and GameID=1001  and SportID='S01' "),
          QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and "
                         "GameID=1001 ")},
         true,
         true,
         QString(),
         WebUrl1001},
        {"by id: a game id that is no number sends nothing",
         nullptr,
         [](TSQLServerFunc &c) { c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001 or 1=1"), QString()); },
         {},
         {},
         false,
         false,
         QStringLiteral("赛事代码无效！"),
         QString()},
        {"by id: unknown sport",
         [&](ResultsClientTest &t) { noRows(*t.org, "from Info_Game_Sports"); },
         [](TSQLServerFunc &c) { c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QStringLiteral("S'9")); },
         {OrgSqlById},
         {QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and "
                         "GameID=1001 "),
          QStringLiteral("select OrgID,GameID,SportID,SportName,SportEnroll from Info_Game_Sports where "
                         "OrgID='O1'  and GameID=1001  and SportID='S''9' ")},
         false,
         false,
         QStringLiteral("大项代码无效！"),
         WebUrl1001},
        {"by id after SetOrg: the results address is read",
         nullptr,
         [](TSQLServerFunc &c) {
             // SetOrg reads names instead of Info_Web_Address. Were its result reused as it is,
             // the results address would lack its host part, so SetGameById must read the
             // organisation again and the central host sees two statements.
             c.SetOrg(QStringLiteral("O1"));
             c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QString());
         },
         {QStringLiteral("select OrgID,APP_Server_Address,APP_Server_Port,OrgName,OrgSystemName from Info_Org "
                         "where OrgID='O1' "),
          OrgSqlById},
         {QStringLiteral("select OrgID,GameID,GameName,LanguageType from Info_Games where OrgID='O1'  and "
                         "GameID=1001 ")},
         true,
         true,
         QString(),
         WebUrl1001},
    };
    for (const BindingCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Old rules go first, then the common answers, then the case's own. Without the clearing,
        // an empty answer set for "unknown organisation" would still apply to the cases after it.
        central->ClearRules();
        org->ClearRules();
        ServeGame();
        if (c.serve)
            c.serve(*this);
        // The recorded statements are compared as complete lists, so those of the previous case
        // must be gone before the binding runs.
        central->ClearRequests();
        org->ClearRequests();
        // A new client for each case: one that already knew O1 would skip the read of the
        // organisation and the central list would come out short.
        auto client = NewClient();
        c.bind(*client);
        // An empty list is a check too: for the game id "1001 or 1=1" it shows that the text was
        // refused before a statement was sent to either host.
        EXPECT_EQ(SqlOf(*central), c.centralSql);
        EXPECT_EQ(SqlOf(*org), c.orgSql);
        EXPECT_EQ(client->IsOrgSet(), c.orgSet);
        EXPECT_EQ(client->IsGameReady(), c.gameReady);
        EXPECT_EQ(client->GetLastMessage(), c.message);
        EXPECT_EQ(client->GetWebUrl(), c.webUrl);
    }
}

// A failed game clears both flags but not what was read about the organisation. The next binding
// to O1 therefore works without the central host.
TEST_F(Binding, AfterAnUnknownGameIdTheSameOrganisationBindsAValidGame)
{
    ServeGame();
    // Added after ServeGame() and limited to GameID=77, so game 1001 keeps its normal answer
    // throughout the test.
    org->OnSql(QStringLiteral("GameID=77"), StandInReply::Rows(Json::array()));
    auto client = NewClient();
    client->SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QString());
    // Stops here if no address was set, since the later check that a failure keeps it would
    // otherwise mean nothing.
    ASSERT_EQ(client->GetWebUrl(), WebUrl1001);

    // 77 is a whole number, so unlike "1001 or 1=1" it is sent to the server. Its empty answer
    // leads to the same message as an id that is no number.
    client->SetGameById(QStringLiteral("O1"), QStringLiteral("77"), QString());
    EXPECT_FALSE(client->IsGameReady());
    EXPECT_FALSE(client->IsOrgSet());
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("赛事代码无效！"));
    EXPECT_EQ(client->GetWebUrl(), WebUrl1001) << "a failed SetGameById keeps the address";

    // Dropping the first call's read makes the empty list below prove that the third call used the
    // organisation already held.
    central->ClearRequests();
    client->SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QString());
    EXPECT_TRUE(client->IsGameReady());
    EXPECT_TRUE(client->IsOrgSet());
    EXPECT_TRUE(SqlOf(*central).isEmpty());

    // A failed binding by name empties the address.
    org->OnSql(QStringLiteral("GameName='nothing'"), StandInReply::Rows(Json::array()));
    // Here no game is found. That differs from the unknown sport in the table above, where the
    // game was found and its address stays.
    client->SetGameByName(QStringLiteral("O1"), QStringLiteral("nothing"), QString());
    EXPECT_EQ(client->GetWebUrl(), QString());
}

// A query that fails is not an answer without a row: the binding says the failure, in its own
// words with the client's message, and never that the organisation, game or sport is unknown.
TEST_F(Binding, AFailedQueryIsSaidAsAFailureNotAsNoSuchGame)
{
    // A negative code with a text, in contrast to noRows above, which succeeds without rows. The
    // client has to keep the two apart, because only the second says anything about the
    // organisation, game or sport.
    const auto refuse = [](ServiceStandIn &standIn, const char *pattern) {
        standIn.OnSql(QString::fromUtf8(pattern), StandInReply::Code(-7, QStringLiteral("数据库忙")));
    };
    struct Case
    {
        const char *name;
        std::function<void(ResultsClientTest &)> fail;
        std::function<void(TSQLServerFunc &)> bind;
        QString message;
    };
    // Both bindings name a sport, so each passes through all three reads and a refusal can be
    // placed at any of them.
    const auto byName = [](TSQLServerFunc &c) {
        c.SetGameByName(QStringLiteral("O1"), QStringLiteral("市运会"), QStringLiteral("游泳"));
    };
    const auto byId = [](TSQLServerFunc &c) {
        c.SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QStringLiteral("S01"));
    };
    // The host's own text. The client puts its line and a carriage return before it, as in
    // "读取赛事信息失败！\r数据库忙".
    const QString refused = QStringLiteral("数据库忙");
    // "from Info_Games" does not occur in "from Info_Game_Sports", so refusing the game's read
    // leaves the sport's alone, and the reverse. With the organisation's server unreachable the
    // central read still succeeds, which is why that failure is reported as the game's.
    const Case cases[] = {
        {"by name: the organisation's read refused", [&](ResultsClientTest &t) { refuse(*t.central, "from Info_Org"); },
         byName, QStringLiteral("读取机构信息失败！\r") + refused},
        {"by name: the game's read refused", [&](ResultsClientTest &t) { refuse(*t.org, "from Info_Games"); }, byName,
         QStringLiteral("读取赛事信息失败！\r") + refused},
        {"by name: the sport's read refused", [&](ResultsClientTest &t) { refuse(*t.org, "from Info_Game_Sports"); },
         byName, QStringLiteral("读取大项信息失败！\r") + refused},
        {"by id: the organisation's read refused", [&](ResultsClientTest &t) { refuse(*t.central, "from Info_Org"); },
         byId, QStringLiteral("读取机构信息失败！\r") + refused},
        {"by id: the game's read refused", [&](ResultsClientTest &t) { refuse(*t.org, "from Info_Games"); }, byId,
         QStringLiteral("读取赛事信息失败！\r") + refused},
        {"by id: the sport's read refused", [&](ResultsClientTest &t) { refuse(*t.org, "from Info_Game_Sports"); },
         byId, QStringLiteral("读取大项信息失败！\r") + refused},
        {"by id: the organisation's server unreachable", [](ResultsClientTest &t) { t.org->RefuseNow(); }, byId,
         QStringLiteral("读取赛事信息失败！\r无法连接服务器")},
        {"by name: the central host unreachable", [](ResultsClientTest &t) { t.central->RefuseNow(); }, byName,
         QStringLiteral("读取机构信息失败！\r无法连接服务器")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        central->ClearRules();
        org->ClearRules();
        ServeGame();
        c.fail(*this);
        auto client = NewClient();
        c.bind(*client);
        // RefuseNow() lasts beyond the case, so both hosts are opened again for the next pass,
        // whichever of them was closed.
        central->AcceptAgain();
        org->AcceptAgain();
        EXPECT_FALSE(client->IsGameReady());
        // Compared by its beginning, which leaves room for further detail after the expected text.
        EXPECT_TRUE(client->GetLastMessage().startsWith(c.message)) << client->GetLastMessage().toStdString();
        // Fragments of the "unknown" messages: the first for the organisation, the second for game
        // and sport by name, the third for game and sport by id.
        for (const char *unknown : {"机构代码错误", "未设置", "无效"})
            EXPECT_FALSE(client->GetLastMessage().contains(QString::fromUtf8(unknown)))
                << client->GetLastMessage().toStdString();
    }
    // The same organisation answering that it has no such game: the game is unknown, as ever.
    central->ClearRules();
    org->ClearRules();
    ServeGame();
    org->OnSql(QStringLiteral("from Info_Games"), StandInReply::Rows(Json::array()));
    auto client = NewClient();
    client->SetGameById(QStringLiteral("O1"), QStringLiteral("1001"), QString());
    EXPECT_EQ(client->GetLastMessage(), QStringLiteral("赛事代码无效！"));
}

// The account is split at its first bar only: "S1|F|P" gives staff id S1 and pass "F|P". Without a
// bar the whole text is the staff id and the pass is empty.
TEST_F(Binding, AccountTextGivesStaffIdAndPass)
{
    const struct
    {
        const char *account;
        const char *staff;
        const char *pass;
    } cases[] = {{"S1|FP", "S1", "FP"}, {"S1", "S1", ""}, {"S1|F|P", "S1", "F|P"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.account);
        ServeGame();
        // Created here rather than through NewClient(), because the account text changes with each
        // case.
        auto client = TSQLServerFunc::CreateWithServer(org->Host(), org->PortText(), QStringLiteral("U1"),
                                                       QString::fromUtf8(c.account));
        Prepare(*client);
        client->SetGameByName(QStringLiteral("O1"), QStringLiteral("1001"), QString());
        // Forgets what the binding sent, so that the single post checked below is the one of
        // GetMatchesList.
        org->ClearRequests();
        ASSERT_EQ(client->GetMatchesList(QString()), 0);
        // Has to stop the test on failure, since the lines below index the first post.
        ASSERT_EQ(Posts().size(), 1u);
        EXPECT_EQ(JsonText(Posts()[0].decoded["mstaffid"]), QString::fromUtf8(c.staff));
        EXPECT_EQ(JsonText(Posts()[0].decoded["functionpass"]), QString::fromUtf8(c.pass));
        EXPECT_EQ(JsonText(Posts()[0].decoded["userid"]), QStringLiteral("U1"));
    }
}

} // namespace
