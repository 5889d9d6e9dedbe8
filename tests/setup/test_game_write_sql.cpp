// What the competition-setup page sends when it builds a game's tree, as the service receives it.
#include "gamesetup/GameWriteSql.h"

#include "DataModuleFixture.h"
#include "UrlPath.h"

#include <gtest/gtest.h>

using namespace GameWrite;

namespace {

// The node the request tests start from. Its ids all differ (7, S1, G1, E1), so a body or where
// clause that picks up the wrong field shows in the comparison. A test that needs a missing or odd
// id changes its own copy.
Node Chosen()
{
    Node node;
    node.gameID = 7;
    node.sportID = QStringLiteral("S1");
    node.sportEnroll = QStringLiteral("游泳");
    node.groupID = QStringLiteral("G1");
    node.gender = QStringLiteral("M");
    node.groupName = QStringLiteral("甲组");
    node.eventID = QStringLiteral("E1");
    return node;
}

// Requests are compared as text and not as parsed values, so the order of the keys counts as well.
// dump() without an indent writes no blanks after colons or commas, which is why the expected
// strings have none.
std::string Dump(const Json &body)
{
    return body.dump();
}

} // namespace

// A line break ends a line and does not open a new one: "a\n" is one line, "a\n\nb" is three with
// an empty one in the middle, and an empty text has no lines at all.
TEST(GameWriteLines, MemoLinesCountAsTheToolkitDoes)
{
    EXPECT_TRUE(MemoLines(QString()).isEmpty());
    EXPECT_EQ(MemoLines(QStringLiteral("a")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(MemoLines(QStringLiteral("a\n")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(MemoLines(QStringLiteral("a\n\nb")), (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    // A plain split at the break would give two empty pieces here, but the text counts as one
    // empty line.
    EXPECT_EQ(MemoLines(QStringLiteral("\n")), QStringList{QString()});
    // The piece after the break holds a blank, so it counts as a second line, unlike the empty
    // piece after "a\n".
    EXPECT_EQ(MemoLines(QStringLiteral("x\n ")).size(), 2);
}

// The two import boxes filter by different rules. A group line is dropped when it is blank or has
// 例如 anywhere in it; an event line is dropped when it is blank or is a header, which the 单项 mark
// or the 【】 brackets make it. A blank here means ordinary spaces and tabs.
TEST(GameWriteLines, GroupAndEventLineFilters)
{
    // Hints and blanks stay home; a full-width blank is no blank.
    const std::pair<const char *, bool> groups[] = {{"【例如：甲组】", false}, {"乙组 例如", false},
                                                    {"   ", false},         {"\t", false},
                                                    {"　　", true},          {" 甲组 男子2001-2003 ", true}};
    for (const auto &[line, sent] : groups)
        EXPECT_EQ(SendsGroupLine(QString::fromUtf8(line)), sent) << line;
    // The mark may stand anywhere: 100米单项 has it at the end, and 50米 单项 2 below has it in the
    // middle and is held back as well.
    EXPECT_TRUE(IsEventHeaderLine(QStringLiteral("100米单项")));
    EXPECT_TRUE(IsEventHeaderLine(QStringLiteral("【全能】")));
    EXPECT_FALSE(SendsEventLine(QStringLiteral("50米 单项 2")));
    EXPECT_FALSE(SendsEventLine(QStringLiteral("  ")));
    // The text is one full-width space. QString::trimmed() would strip it like any other space, so
    // the filter cannot rely on that call without failing here.
    EXPECT_TRUE(SendsEventLine(QStringLiteral("　")));
    // The leading run ends at the first other line, blank or not.
    EXPECT_EQ(LeadingHeaderLines({QStringLiteral("【a】"), QStringLiteral("单项"), QStringLiteral(" "),
                                  QStringLiteral("【b】")}),
              2);
    // With headers to the end, the count equals the length of the list, so the scan has to stop at
    // the end of the list and not only at a line that differs.
    EXPECT_EQ(LeadingHeaderLines({QStringLiteral("【a】"), QStringLiteral("【b】")}), 2);
    EXPECT_EQ(LeadingHeaderLines({}), 0);
}

// The sentence built from a group's row. M and m both read as 男子, f as 女子, and other letters such
// as X or Q fall to 混合. A limit that is missing, "0" or no number loses its whole phrase: the
// first row has limits 3, 2 and 0, so it shows 限报3人 and 每人限报2项 and nothing per event.
TEST(GameWriteLines, GroupReadBack)
{
    const Json rows = Json::array(
        {{{"Gender", "M"}, {"GroupName", "甲组"}, {"StartDate", "2001"}, {"EndDate", "2003"},
          {"AthletesLimited", "3"}, {"EventsLimited", "2"}, {"AthletesPerEvent", "0"}},
         {{"Gender", "m"}, {"GroupName", "乙组"}, {"StartDate", "2004"}, {"EndDate", "2005"}},
         {{"Gender", "f"}, {"GroupName", "丙组"}, {"StartDate", "2006-01-01"}, {"EndDate", "2007-12-31"},
          {"AthletesLimited", "0"}, {"EventsLimited", "x"}, {"AthletesPerEvent", "4"}},
         {{"Gender", "X"}, {"GroupName", "公开组"}, {"StartDate", ""}, {"EndDate", ""}, {"AthletesLimited", "10"}},
         {{"Gender", "Q"}, {"GroupName", "丁组"}, {"StartDate", "2008"}, {"EndDate", "2009"}}});
    // Empty dates do not drop the date phrase: the 公开组 row keeps a bare 至 between its commas.
    // Dates are copied as they come, so a year and a full date are both left in their own form.
    const QStringList expected{QStringLiteral("男子甲组，2001至2003，限报3人，每人限报2项"),
                               QStringLiteral("男子乙组，2004至2005"),
                               QStringLiteral("女子丙组，2006-01-01至2007-12-31，每项限报4人"),
                               QStringLiteral("混合公开组，至，限报10人"), QStringLiteral("混合丁组，2008至2009")};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(GroupReadBackLine(rows, i), expected.at(i)) << i;
}

// The unit after the limit depends on the event's kind and on whether the sport uses boats.
// Without boats kinds 0 and 1 count 人, 2 counts 对 and 3 to 5 count 队; with boats 0 to 4 turn into
// 艇 while 5 stays 队. Kinds 6 to 8 have no unit, and then the limit is not shown.
TEST(GameWriteLines, EventReadBackUnits)
{
    // One row with the kind and the limit as texts, the form in which the expected rows of the
    // service are written throughout these tests.
    const auto row = [](int kind, const char *limit) {
        return Json::array({{{"EventName", "项"}, {"EventTypeNo", std::to_string(kind)}, {"EntriesLimited", limit}}});
    };
    // kind: without boats, with boats.
    const std::pair<const char *, const char *> units[] = {{"人", "艇"}, {"人", "艇"}, {"对", "艇"},
                                                           {"队", "艇"}, {"队", "艇"}, {"队", "队"},
                                                           {"", ""},     {"", ""},     {"", ""}};
    // The kind is the index into the table above, so a kind added to this loop needs its own entry
    // there. Nine kinds, each with and without boats, make eighteen cases.
    for (int kind = 0; kind <= 8; ++kind)
        for (const bool boat : {false, true}) {
            const QString unit = QString::fromUtf8(boat ? units[kind].second : units[kind].first);
            // An empty unit stands for a missing phrase, not for a number without a unit. Kind 2
            // without boats expects 项，限报1对, kind 7 expects 项 alone.
            const QString expected = unit.isEmpty() ? QStringLiteral("项") : QStringLiteral("项，限报1") + unit;
            EXPECT_EQ(EventReadBackLine(row(kind, "1"), 0, boat), expected) << kind << boat;
        }
    // A limit of 0 means no phrase, even though kind 0 does have a unit.
    EXPECT_EQ(EventReadBackLine(row(0, "0"), 0, false), QStringLiteral("项"));
    // A kind below the table still counts 人, so a negative number must not be used as an index.
    EXPECT_EQ(EventReadBackLine(row(-1, "2"), 0, false), QStringLiteral("项，限报2人"));

    const Json collective = Json::array(
        {{{"EventName", "足球"}, {"EventTypeNo", "5"}, {"EntriesLimited", "1"}, {"EntryAthletesLimited", "12"},
          {"EntryAthletesNoLess", "8"}, {"EntryReservesLimited", "2"}},
         {{"EventName", "50米"}, {"EventTypeNo", "0"}, {"EntriesLimited", "0"}, {"EntryAthletesLimited", "12"},
          {"EntryAthletesNoLess", "8"}, {"EntryReservesLimited", "2"}},
         {{"EventName", "团体"}, {"EventTypeNo", "8"}, {"EntryAthletesLimited", "6"}}});
    // Kind 5 shows how many athletes an entry may and must have. The 50米 row below carries the
    // same 12 and 8 but is kind 0, so of its numbers only the reserves appear; its entry limit is
    // 0.
    EXPECT_EQ(EventReadBackLine(collective, 0, false), QStringLiteral("足球，限报1队，最多12人，最少8人，替补2人"));
    EXPECT_EQ(EventReadBackLine(collective, 1, false), QStringLiteral("50米，替补2人"));
    // Kind 8 has no entry limit to show but does show its athletes. The fields missing from this
    // row leave no phrase behind.
    EXPECT_EQ(EventReadBackLine(collective, 2, false), QStringLiteral("团体，最多6人"));
    // Boats are recognised by the sport's name alone, and the answer is what the caller hands to
    // EventReadBackLine as its last argument.
    EXPECT_TRUE(IsBoatSport(QStringLiteral("皮划艇")));
    EXPECT_TRUE(IsBoatSport(QStringLiteral("激流回旋")));
    EXPECT_FALSE(IsBoatSport(QStringLiteral("游泳")));
}

TEST(GameWriteRequests, NewGameAndSport)
{
    // The quote in the id is doubled, so it stays inside the literal. The blank at the end belongs
    // to the expected text, as do the double blanks in the statements below.
    EXPECT_EQ(OrgTypeSql(QStringLiteral("O'1")), QStringLiteral("select OrgName,OrgType from Info_Org where OrgID='O''1' "));
    EXPECT_EQ(GameRowSql(QStringLiteral("O1"), 7),
              QStringLiteral("select GameName,EnrollYear,GameCode from Info_Games where OrgID='O1'  and GameID=7"));
    // Types above 8 are sent as 8, so 9 becomes "8", while 8 itself and 0 pass unchanged.
    for (const auto &[type, sent] : {std::pair{3, "3"}, std::pair{0, "0"}, std::pair{8, "8"}, std::pair{9, "8"}})
        EXPECT_EQ(OrgTypeText(type), QString::fromLatin1(sent));
    // The type 9 passed in leaves as "8", so the cap applies inside the body as well. A game
    // without a sport still carries the sportenroll key, with an empty value.
    EXPECT_EQ(Dump(NewGameBody(QStringLiteral("O1"), QStringLiteral("2026"), QStringLiteral("春季赛"), 9, QString(),
                               QStringLiteral("FP"))),
              R"({"orgid":"O1","enrollyear":"2026","address":"","gamecode":"","gamename":"春季赛","orgtype":"8",)"
              R"("gametype":"12","sportenroll":"","functionpass":"FP"})");
    // The braces hold the game's name, year and code in that order, while the body writes year,
    // code, name. A sport's body has sportname and no gametype, which sets it apart from a new
    // game's body although both go to the same interface.
    EXPECT_EQ(Dump(NewSportBody(QStringLiteral("O1"), QStringLiteral("游泳"), QString(),
                                {QStringLiteral("春季赛"), QStringLiteral("2026"), QStringLiteral("C9")}, 3,
                                QStringLiteral("FP"))),
              R"({"orgid":"O1","sportenroll":"游泳","sportname":"","enrollyear":"2026","address":"","gamecode":"C9",)"
              R"("gamename":"春季赛","orgtype":"3","functionpass":"FP"})");
}

TEST(GameWriteRequests, GroupsAndEvents)
{
    const Node node = Chosen();
    // The line goes out with the blanks around it; this body does not trim what the filter let
    // through.
    EXPECT_EQ(Dump(GroupImportBody(QStringLiteral("O1"), node, QStringLiteral(" 甲组 "), QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","sportid":"S1","sportenroll":"游泳","grouptitle":" 甲组 ",)"
              R"("functionpass":"FP","intelligentmode":"1"})");
    // The gender is the argument 女子 and not the node's M. The braces give name, start, end and the
    // two limits, and those left empty are sent as empty texts and not left out.
    EXPECT_EQ(Dump(GroupAddBody(QStringLiteral("O1"), node, QStringLiteral("女子"),
                                {QStringLiteral("甲组"), QStringLiteral("2001"), QString(), QStringLiteral("3"), QString()},
                                QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","sportid":"S1","gender":"女子","groupname":"甲组","startdate":"2001",)"
              R"("enddate":"","limited":"3","eventlimited":"","functionpass":"FP"})");
    // An empty or null date falls back to the birth year, renamed to the date's own column. That
    // is how a bare year such as 2001 reaches GroupReadBackLine under the name StartDate.
    EXPECT_EQ(GroupReadBackSql(QStringLiteral("O1"), node),
              QStringLiteral("select Gender,GroupName,case when isnull(StartDate,'')='' then convert(varchar(20),"
                             "StartBirthYear) else StartDate end as StartDate,case when isnull(EndDate,'')='' then "
                             "convert(varchar(20),EndBirthYear) else EndDate end as EndDate,AthletesLimited,"
                             "EventsLimited,AthletesPerEvent from Info_Game_Sport_Groups where OrgID='O1'  and GameID=7 "
                             "and SportID='S1' "));
    // The whole typed line is the title, its trailing number included; the limits beside it stay
    // "0" and the two types "-1", whatever the line says.
    EXPECT_EQ(Dump(EventImportBody(QStringLiteral("O1"), node, QStringLiteral("50米 2"), QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","sportid":"S1","gender":"M","groupname":"甲组","groupid":"G1",)"
              R"("eventtitle":"50米 2","eventtype":"-1","resulttype":"-1","limited":"0","reservelimited":"0",)"
              R"("functionpass":"FP"})");
    // The all-round body starts with paratype and has neither types nor limits; its title also
    // keeps the full line, with the names after 全能.
    EXPECT_EQ(Dump(AllRoundBody(QStringLiteral("O1"), node, QStringLiteral("全能 a b"), QStringLiteral("FP"))),
              R"({"paratype":"0","orgid":"O1","gameid":"7","sportid":"S1","gender":"M","groupname":"甲组",)"
              R"("groupid":"G1","eventtitle":"全能 a b","functionpass":"FP"})");
    // Unlike the import body this one names the event in eventname and has no groupid, so the
    // group is told by gender and groupname.
    EXPECT_EQ(Dump(EventAddBody(QStringLiteral("O1"), node, QStringLiteral("100米"), 0, QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","sportid":"S1","gender":"M","groupname":"甲组","eventname":"100米",)"
              R"("eventtype":"-1","resulttype":"-1","limited":"0","reservelimited":"0","functionpass":"FP"})");
    // The statement stops at the group, so it clears each event of G1, and the node's own event E1
    // plays no part.
    EXPECT_EQ(ClearEventsSql(QStringLiteral("O1"), node),
              QStringLiteral("delete from Info_Game_Sport_Events   where OrgID='O1'  and GameID=7 and SportID='S1'  "
                             "and GroupID='G1' "));
    // EntriesLimited1 holds the athletes' limit for kinds 5 and 8 and the entries' limit
    // otherwise, and the plain columns come along too. The left join keeps an event even when its
    // sport has no row, with SportEnroll null.
    EXPECT_EQ(EventReadBackSql(QStringLiteral("O1"), node),
              QStringLiteral("select b.SportEnroll, EventName,case when EventTypeNo=5 or EventTypeNo=8 then "
                             "a.EntryAthletesLimited else a.EntriesLimited end as EntriesLimited1,a.EntriesLimited,"
                             "a.EntryReservesLimited,a.EntryAthletesLimited,a.EntryAthletesNoLess,a.EventTypeNo from "
                             "Info_Game_Sport_Events a  left outer join Info_Game_Sports b on a.OrgID=b.OrgID and "
                             "a.GameID=b.GameID and a.SportID=b.SportID  where a.OrgID='O1'  and a.GameID=7 and "
                             "a.SportID='S1'  and a.GroupID='G1' "));
    // The parts are joined by carriage returns: what was being added, what failed, the service's
    // reason, then an empty line and the question.
    EXPECT_EQ(StopQuestion(QStringLiteral("x"), QStringLiteral("添加小项数据失败！"), QStringLiteral("重复")),
              QStringLiteral("x\r添加小项数据失败！\r重复\r\r 是否终止添加后续记录？"));
}

TEST(GameWriteRequests, CopiesAndDeletions)
{
    EXPECT_EQ(SportNameFilter(QStringLiteral("游泳")), QStringLiteral("sportname like '%游泳%' "));
    // The keyword's quote is doubled inside the filter, and a "/" stays inside its segment.
    EXPECT_EQ(SportsListUrlPart(QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("2026"),
                                QStringLiteral("市级"), QStringLiteral("a'b/c")),
              UrlPath({QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("2026"), QStringLiteral("市级"),
                       QStringLiteral("sportname like '%a''b/c%' ")}));
    // Five segments need four separators. A slash from the keyword b/c left as it is would make a
    // fifth.
    EXPECT_EQ(SportsListUrlPart(QStringLiteral("O1"), QStringLiteral("S1"), QStringLiteral("2026"),
                                QStringLiteral("市级"), QStringLiteral("a'b/c"))
                  .count(u'/'),
              4);
    // The target comes first: game 7 receives the copy, game 3 and its sport S9 are the source.
    // Swapping them would still give a well-formed body, so the values differ on purpose of the
    // comparison.
    EXPECT_EQ(Dump(CopySportBody(QStringLiteral("O1"), 7, QStringLiteral("3"), QStringLiteral("S9"), QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","fromgameid":"3","fromsportid":"S9","functionpass":"FP"})");

    const Node node = Chosen();
    // The function type alone does not tell the deletions apart: a single event and all events of
    // a group both send 5. What differs is the key, eventid for the one and groupid for the other,
    // so the wrong id key would change how much is deleted.
    const std::pair<Deletion, const char *> bodies[] = {
        {Deletion::Sport, R"({"orgid":"O1","gameid":"7","sportid":"S1","staffid":"U","functype":"2",)"},
        {Deletion::Group, R"({"orgid":"O1","gameid":"7","sportid":"S1","groupid":"G1","staffid":"U","functype":"3",)"},
        {Deletion::Event, R"({"orgid":"O1","gameid":"7","sportid":"S1","eventid":"E1","staffid":"U","functype":"5",)"},
        {Deletion::GroupEvents,
         R"({"orgid":"O1","gameid":"7","sportid":"S1","groupid":"G1","staffid":"U","functype":"5",)"}};
    for (const auto &[deletion, start] : bodies)
        EXPECT_EQ(Dump(DeletionBody(deletion, QStringLiteral("O1"), node, QStringLiteral("U"), QStringLiteral("FP"))),
                  std::string(start) +
                      R"("paratype":"9","fieldname":"","fieldvalue":"","fieldtitle":"","functionpass":"FP"})");

    // The group id must sort after "0" by character codes.
    for (const auto &[group, allowed] : {std::pair{"", false}, std::pair{"0", false}, std::pair{"-3", false},
                                         std::pair{"00", true}, std::pair{"12", true}, std::pair{"G1", true}}) {
        // The comparison is by text and not by number: "-3" fails because "-" comes before "0",
        // "0" fails because it is equal, "00" passes because it is longer, and G1 passes because
        // letters follow digits.
        Node chosen = node;
        chosen.groupID = QString::fromLatin1(group);
        EXPECT_EQ(DeletionAllowed(Deletion::Group, chosen), allowed) << group;
    }
    Node noEvent = node;
    noEvent.eventID.clear();
    EXPECT_FALSE(DeletionAllowed(Deletion::Event, noEvent));
    // Clearing a group's events needs no chosen event, so the same node that cannot delete an
    // event is accepted here.
    EXPECT_TRUE(DeletionAllowed(Deletion::GroupEvents, noEvent));
    Node noSport = node;
    noSport.sportID.clear();
    EXPECT_FALSE(DeletionAllowed(Deletion::Sport, noSport));
}

TEST(GameWriteRequests, BulkChanges)
{
    Node node = Chosen();
    // A quote in the sport's id shows whether each statement built from the node doubles it.
    node.sportID = QStringLiteral("S'1");
    // The row reads put the game's number in quotes, while the updates below write it bare. The
    // texts are compared exactly, so the two forms are not interchangeable here.
    EXPECT_EQ(SportRowSql(QStringLiteral("O1"), node),
              QStringLiteral("select * from Info_Game_Sports   where OrgID='O1'   and GameID='7'  and SportID='S''1' "));
    // The first argument is the front part of both column names, Entry giving EntryStartDate and
    // EntryEndDate, so it must be a column prefix and not a value. Without a sport in the where
    // clause the dates go to every sport of game 7.
    EXPECT_EQ(SportDatesSql(QStringLiteral("Entry"), QStringLiteral("O1"), 7, QStringLiteral("2026-06-01"),
                            QStringLiteral("2026-06-20")),
              QStringLiteral(" update Info_Game_Sports set EntryStartDate='2026-06-01' ,EntryEndDate='2026-06-20'  "
                             "where OrgID='O1'  and GameID=7 "));
    // Empty dates are copied as empty texts; a date from the service cannot end the literal.
    EXPECT_EQ(SportDatesSql(QStringLiteral("Test"), QStringLiteral("O1"), 7, QString(), QStringLiteral("x'--")),
              QStringLiteral(" update Info_Game_Sports set TestStartDate='' ,TestEndDate='x''--'  where OrgID='O1'  "
                             "and GameID=7 "));
    // Clearing differs from copying in its reach: the sport's id is in the where clause, so the
    // other sports keep their dates.
    EXPECT_EQ(ClearEntryTimeSql(QStringLiteral("O1"), node),
              QStringLiteral(" update Info_Game_Sports set EntryStartDate='' ,EntryEndDate=''  where OrgID='O1'  and "
                             "GameID=7  and SportID='S''1' "));
    node = Chosen();
    EXPECT_EQ(EventRowSql(QStringLiteral("O1"), node),
              QStringLiteral("select * from  Info_Game_Sport_Events  where OrgID='O1'   and GameID='7'  and "
                             "SportID='S1'  and EventID='E1' "));
    // The scope shared by the three copies that stay in one group; each adds its own last
    // condition.
    const QString group = QStringLiteral(" where OrgID='O1'  and GameID=7  and SportID='S1'  and GroupID='G1' ");
    // Scoring types skip the all-round events, while the copies below skip events by
    // OnlyResultFlag instead.
    EXPECT_EQ(EventCopySql(ScoreTypeCopy(), 3, QStringLiteral("O1"), node),
              QStringLiteral(" update Info_Game_Sport_Events set ScoreTypeNo=3") + group +
                  QStringLiteral(" and IsAllAround=0 "));
    EXPECT_EQ(EventCopySql(LimitedCopy(), 0, QStringLiteral("O1"), node),
              QStringLiteral(" update Info_Game_Sport_Events set EntriesLimited=0") + group +
                  QStringLiteral(" and OnlyResultFlag=0 "));
    // The result type is stored in EventClassNo, a column whose name does not follow the copy's.
    EXPECT_EQ(EventCopySql(ResultTypeCopy(), 2, QStringLiteral("O1"), node),
              QStringLiteral(" update Info_Game_Sport_Events set EventClassNo=2") + group +
                  QStringLiteral(" and OnlyResultFlag=0 "));
    // The same column as LimitedCopy but without the group, so the limit 4 reaches all groups of
    // the sport.
    EXPECT_EQ(EventCopySql(LimitedSportCopy(), 4, QStringLiteral("O1"), node),
              QStringLiteral(" update Info_Game_Sport_Events set EntriesLimited=4 where OrgID='O1'  and GameID=7  and "
                             "SportID='S1'  and OnlyResultFlag=0 "));
    EXPECT_EQ(Dump(CopyEntryDataBody(QStringLiteral("O1"), node, QStringLiteral("FP"))),
              R"({"orgid":"O1","gameid":"7","sportid":"S1","functionpass":"FP"})");
}
