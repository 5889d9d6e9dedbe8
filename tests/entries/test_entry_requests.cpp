// The entry interface's parameter objects and the page's URL parts, against their exact texts.
#include "EntryRequests.h"

#include <gtest/gtest.h>

namespace {

// Gives each test its own filled context to change. sportId is "SP1" and entrySportId is "SP2", so
// the expected texts show which of the two a request took. serverYear and enrollYear start out
// equal, so a test of differing years has to change one of them.
EntryCallContext Context()
{
    EntryCallContext ctx;
    ctx.orgId = QStringLiteral("O1");
    ctx.userId = QStringLiteral("U1");
    ctx.staffId = QStringLiteral("S1");
    ctx.functionPass = QStringLiteral("FP");
    ctx.userFlag = 22;
    ctx.userPower = 9;
    ctx.serverYear = QStringLiteral("2026");
    ctx.gameId = 1001;
    ctx.sportId = QStringLiteral("SP1");
    ctx.entryMode = 1;
    ctx.testMode = 0;
    ctx.enrollYear = QStringLiteral("2026");
    ctx.athleteId = QStringLiteral("A1");
    ctx.entrySportId = QStringLiteral("SP2");
    ctx.eventId = QStringLiteral("E1");
    ctx.delegationId = QStringLiteral("D1");
    ctx.entryId = 77;
    return ctx;
}

// The comparison is on the whole text, so key order, a missing or extra key, and a number sent
// bare instead of as a string all fail a test.
std::string Dump(const Json &body)
{
    return DumpJson(body);
}

// These four identity keys stand together in this order in the bodies of functype 0 to 8 that
// begin with them. The fragment has no braces or outer commas, so each expected text adds its own
// around it.
const std::string Head = R"("orgid":"O1","userid":"U1","mstaffid":"S1","functionpass":"FP")";

} // namespace

TEST(EntryRequests, SportsRequestMapsModeAndTestMode)
{
    struct Case
    {
        int entryMode, testMode;
        const char *queryFlag, *testModeText;
    };
    // Entry modes 2 and 3 send testmode "10" and "11" whatever the test mode beside them. In mode
    // 1, test mode 1 goes out as "6", while 0 and 8 go out unchanged. The queryflag is "1" in the
    // rows with entry mode 0 or test mode 8 and "0" in the rest.
    const Case cases[] = {{2, 1, "0", "10"}, {3, 8, "1", "11"}, {1, 1, "0", "6"}, {0, 0, "1", "0"},
                          {1, 8, "1", "8"},  {1, 0, "0", "0"}};
    for (const Case &c : cases) {
        EntryCallContext ctx = Context();
        ctx.entryMode = c.entryMode;
        ctx.testMode = c.testMode;
        EXPECT_EQ(Dump(EntrySportsRequest(ctx)), R"({"functype":"0",)" + Head +
                                                     R"(,"stafftype":"22","gameid":"1001","queryflag":")" +
                                                     c.queryFlag + R"(","testmode":")" + c.testModeText +
                                                     R"(","logflag":"1"})")
            << c.entryMode << "/" << c.testMode;
    }
}

TEST(EntryRequests, GroupsAndAthletes)
{
    // The sport is the context's sportId, and the user flag 22 is sent as the text "22" under
    // stafftype.
    EXPECT_EQ(Dump(EntryGroupsRequest(Context())),
              R"({"functype":"1",)" + Head + R"(,"stafftype":"22","gameid":"1001","sportid":"SP1","groupbyname":"0"})");
    // Game 5 and sport "SP9" come from the arguments, not from the context's 1001 and "SP1". An
    // absent optional leaves its key out altogether instead of sending an empty string.
    EXPECT_EQ(Dump(EntryAthletesRequest(Context(), 5, QStringLiteral("SP9"), std::nullopt, std::nullopt)),
              R"({"functype":"2",)" + Head + R"(,"gameid":"5","sportid":"SP9","queryflag":"0","testmode":"0"})");
    // With both names given, delegationname and groupname stand between sportid and queryflag.
    // Mode 0 and test mode 8 are set together here, so this case alone does not tell which of them
    // raised the queryflag.
    EntryCallContext query = Context();
    query.entryMode = 0;
    query.testMode = 8;
    EXPECT_EQ(Dump(EntryAthletesRequest(query, 5, QStringLiteral("SP9"), QStringLiteral("一队"), QStringLiteral("甲组"))),
              R"({"functype":"2",)" + Head +
                  R"(,"gameid":"5","sportid":"SP9","delegationname":"一队","groupname":"甲组","queryflag":"1","testmode":"8"})");
}

TEST(EntryRequests, AthleteInfoAndEvents)
{
    // functitle comes before the identity keys, which is why the expected text puts it ahead of
    // Head.
    EXPECT_EQ(Dump(EntryAthleteInfoRequest(Context())),
              R"({"functype":"3","functitle":"athleteinfo",)" + Head +
                  R"(,"gameid":"1001","sportid":"SP1","athleteid":"A1","testmode":"0"})");
    struct Case
    {
        int userFlag, power, entryMode;
        const char *serverYear, *flag;
    };
    // Approving users of power 9 in the game's enrolment year always change; others by mode.
    const Case cases[] = {{22, 9, 0, "2026", "0"}, {22, 9, 0, "2025", "1"}, {22, 8, 0, "2026", "1"},
                          {20, 9, 0, "2026", "1"}, {20, 3, 1, "2025", "0"}};
    // enrollYear stays "2026" from Context(), so serverYear decides whether the years match. The
    // second, third and fourth rows each change one thing from the first, the year, the power or
    // the user flag, and each turns "0" into "1". All three conditions must therefore hold before
    // query mode 0 may still change entries.
    for (const Case &c : cases) {
        EntryCallContext ctx = Context();
        ctx.userFlag = c.userFlag;
        ctx.userPower = c.power;
        ctx.entryMode = c.entryMode;
        ctx.serverYear = QString::fromLatin1(c.serverYear);
        EXPECT_EQ(Dump(EntryAthleteEventsRequest(ctx)), R"({"functype":"4",)" + Head +
                                                             R"(,"gameid":"1001","sportid":"SP1","athleteid":"A1","testmode":"0","queryflag":")" +
                                                             c.flag + R"("})");
    }
}

TEST(EntryRequests, EntryCommandsAndSave)
{
    // Entry commands and saves send entrySportId "SP2", where the athlete and detail requests send
    // sportId "SP1". Mixing the two up would enter the athlete in another sport.
    const std::string entryHead =
        R"({"functype":"5",)" + Head + R"(,"gameid":"1001","sportid":"SP2","eventid":"E1","athleteid":"A1","delegationid":"D1",)";
    // A command sends the partner and result keys as empty strings, while the save at the end of
    // this test leaves out what was not filled in.
    const std::string empties =
        R"("partnerno":"","partnername":"","result":"","result2":"","result3":"","result4":"","result5":"","rankno":"",)";
    EntryCallContext ctx = Context();
    // The same command yields two codes: enablePrepare 1 gives isnonquota "7", and 0 gives "2".
    ctx.enablePrepare = 1;
    EXPECT_EQ(Dump(EntryCommandRequest(ctx, EntryCommand::NonQuota)),
              entryHead + empties + R"("isreserved":"0","isteammember":"0","isnonquota":"7","entryid":"-1","testmode":"0"})");
    ctx.enablePrepare = 0;
    EXPECT_EQ(Dump(EntryCommandRequest(ctx, EntryCommand::NonQuota)),
              entryHead + empties + R"("isreserved":"0","isteammember":"0","isnonquota":"2","entryid":"-1","testmode":"0"})");
    EXPECT_EQ(Dump(EntryCommandRequest(ctx, EntryCommand::Team)),
              entryHead + empties + R"("isreserved":"0","isteammember":"1","isnonquota":"0","entryid":"-1","testmode":"0"})");
    // Of the three commands tried here, this one sends the context's entryId 77; the other two
    // send "-1".
    EXPECT_EQ(Dump(EntryCommandRequest(ctx, EntryCommand::PairingReserve)),
              entryHead + empties + R"("isreserved":"1","isteammember":"0","isnonquota":"0","entryid":"77","testmode":"0"})");

    EntrySaveInput input;
    input.pairName = QStringLiteral("李四");
    // The first text of each pair selects the key: "2" becomes result2 and "9" becomes rankno. The
    // pair with "7" leaves no key in the expected body.
    input.results = {{QStringLiteral("2"), QStringLiteral("12.5")},
                     {QStringLiteral("9"), QStringLiteral("3")},
                     {QStringLiteral("7"), QStringLiteral("x")}};
    // Special and substitute are both set, yet one isnonquota value goes out, "4". United has a
    // key of its own, isunited, placed just before entryid.
    input.special = true;
    input.substitute = true;
    input.united = true;
    EXPECT_EQ(Dump(EntrySaveRequest(ctx, input)),
              entryHead + R"("partnername":"李四","result2":"12.5","rankno":"3","isreserved":"0","isteammember":"0","isnonquota":"4","isunited":"1","entryid":"-1","testmode":"0"})");
}

TEST(EntryRequests, ResultDeleteAndDetail)
{
    // Event "E5" and entry "9" are taken from the arguments although the context holds "E1" and
    // 77. The sport still comes from entrySportId.
    EXPECT_EQ(Dump(EntryResultRequest(Context(), QStringLiteral("1001"), QStringLiteral("E5"), QStringLiteral("9"),
                                      QStringLiteral("3"), QStringLiteral("10.2"))),
              R"({"functype":"6",)" + Head +
                  R"(,"gameid":"1001","sportid":"SP2","eventid":"E5","entryid":"9","resultid":"3","result":"10.2","testmode":"0"})");
    // A delete names the entry by game, sport, event and athlete; no entryid is sent.
    EXPECT_EQ(Dump(EntryDeleteRequest(Context())),
              R"({"functype":"7",)" + Head + R"(,"gameid":"1001","sportid":"SP2","eventid":"E1","athleteid":"A1","testmode":"0"})");
    // One request serves different details: infotitle names the detail and info carries its value.
    // The sport is sportId again, not entrySportId.
    EXPECT_EQ(Dump(EntryDetailRequest(Context(), QStringLiteral("height"), QStringLiteral("170"))),
              R"({"functype":"8",)" + Head +
                  R"(,"gameid":"1001","sportid":"SP1","athleteid":"A1","infotitle":"height","info":"170","testmode":"0"})");
}

TEST(EntryRequests, UrlPartsKeepEachValueOneSegment)
{
    EntryCallContext ctx = Context();
    // A raw "/" in a value would split one segment into two and shift those after it, so "O/1"
    // must appear as "O%2F1".
    ctx.orgId = QStringLiteral("O/1");
    ctx.eventId = QStringLiteral("E/2");
    // Text outside ASCII is percent-encoded from its UTF-8 bytes, three for each of these two
    // characters.
    EXPECT_EQ(JudgeDutyPath(ctx, QStringLiteral("游泳")), QStringLiteral("O%2F1/S1/%E6%B8%B8%E6%B3%B3/1"));
    EXPECT_EQ(AthleteResultPath(ctx, QStringLiteral("1001")), QStringLiteral("O%2F1/1001/SP2/E%2F2/77/0"));
    // The "|" that joins user and staff id inside one segment stays as it is; just the values
    // around it are encoded.
    EXPECT_EQ(EntryEventInfoPath(ctx), QStringLiteral("U1|S1/O%2F1/1001/SP2/E%2F2/A1/0"));
    ctx.functionPass = QStringLiteral("p/w");
    EXPECT_EQ(EntryStaffListPath(ctx, 3001, QStringLiteral("SP1"), JudgeListFlag(3), JudgeModeCode(3)),
              QStringLiteral("O%2F1/3001/SP1/S1|p%2Fw/0/11"));
    // Without a mode code the last segment is dropped entirely, so the path ends at the flag and
    // has no trailing "/".
    EXPECT_EQ(EntryStaffListPath(ctx, 3001, QStringLiteral("SP1"), QStringLiteral("1"), std::nullopt),
              QStringLiteral("O%2F1/3001/SP1/S1|p%2Fw/1"));
    // Modes 2 and 3 give the same "10" and "11" that the sports request sends as testmode. The
    // list flag is "1" for modes 0 and 4 and "0" for 1 to 3.
    const std::pair<int, std::pair<const char *, const char *>> modes[] = {
        {0, {"1", "0"}}, {1, {"0", "0"}}, {2, {"0", "10"}}, {3, {"0", "11"}}, {4, {"1", "0"}}};
    for (const auto &[mode, codes] : modes) {
        EXPECT_EQ(JudgeListFlag(mode), QLatin1String(codes.first)) << mode;
        EXPECT_EQ(JudgeModeCode(mode), QLatin1String(codes.second)) << mode;
    }
}

TEST(EntryRequests, StaffPairingAndCertificateParts)
{
    EntryCallContext ctx = Context();
    ctx.orgId = QStringLiteral("O/1");
    ctx.functionPass = QStringLiteral("p/w");
    // Empty values stay as empty segments; "/" inside a value stays inside its segment.
    EXPECT_EQ(EntryPairingPath(ctx, 1001, QStringLiteral("SP2"), QStringLiteral("D/1"), QStringLiteral("A1"),
                               QString()),
              QStringLiteral("O%2F1/1001/SP2/D%2F1/A1//0"));
    EXPECT_EQ(SchoolCardPath(ctx), QStringLiteral("O%2F1/A1/1001"));
    EXPECT_EQ(EntryStaffInfoPath(ctx, 3001, QStringLiteral("XXXX"), QStringLiteral("P1"), QStringLiteral("10")),
              QStringLiteral("O%2F1/3001/XXXX/P1/S1/10"));
    EXPECT_EQ(DeleteEntryStaffPath(ctx, QStringLiteral("P1"), QStringLiteral("T1")),
              QStringLiteral("O%2F1/1001/S1|p%2Fw/SP1/P1/T1"));
    EXPECT_EQ(CoachPicturePath(ctx, QStringLiteral("P1")), QStringLiteral("O%2F1/P1/20/0"));

    // The slashes set above are undone, because the JSON texts below expect the plain "O1" and
    // "FP". These two bodies put functionpass last and carry no userid, so Head does not fit them.
    ctx = Context();
    EXPECT_EQ(Dump(AddEntryStaffRequest(ctx, QStringLiteral("2"), QStringLiteral("T1"), QStringLiteral("P1"))),
              R"({"functype":"0","orgid":"O1","gameid":"1001","stafftype":"2","sportid":"SP1",)"
              R"("delegationid":"T1","staffid":"P1","testmode":"0","functionpass":"FP"})");
    // The game is the argument 3001, not the context's 1001. Cancelling a duty uses the same
    // request with the cancel word as dutyname.
    EXPECT_EQ(Dump(JudgeDutyRequest(ctx, 3001, QStringLiteral("取消"), QStringLiteral("J1"))),
              R"({"functype":"8","orgid":"O1","gameid":"3001","dutyname":"取消","staffid":"J1",)"
              R"("testmode":"0","functionpass":"FP"})");
}
