// Entry, special-list, age-group, score-type, game and arranged-event trees against the stand-in.
#include "ListsSql.h"
#include "ListsTestSupport.h"

using ListsSql::EntryUnitScope;
using ListsSql::SportScope;

namespace {

// Five flat query rows, one per athlete, in arrival order. Each later row is a copy of an earlier
// one with some columns replaced, so a column that a test does not mention keeps the value of the
// row it was copied from. Changing a or b therefore changes the rows derived from it too.
Json EntryRows()
{
    // The baseline row: its blank Result and Bone, the single space in IsTeamMember and the "0" in
    // IsNonQuota must all leave the captions bare, so 张三 appears with no marker.
    const Json a = Row({{"GroupID", "G1"},
                        {"Gender", "男子"},
                        {"GroupName", "甲组"},
                        {"EventID", "E1"},
                        {"EventName", "100米"},
                        {"DelegationID", "D1"},
                        {"DelegationName", "一中"},
                        {"EntryID", "N1"},
                        {"EntryName", "张三"},
                        {"Result", ""},
                        {"Name", "张三"},
                        {"Bone", ""},
                        {"IsReserved", ""},
                        {"IsTeamMember", " "},
                        {"IsNonQuota", "0"}});
    // Same group and event as a, but another unit and entry. Bone, IsReserved and IsNonQuota "2"
    // give 李四[B1](R)(自费), while Result goes on the entry node as 接力队【12.3】.
    const Json b = RowWith(a, {{"DelegationID", "D2"},
                               {"DelegationName", "二中"},
                               {"EntryID", "N2"},
                               {"EntryName", "接力队"},
                               {"Result", "12.3"},
                               {"Name", "李四"},
                               {"Bone", "B1"},
                               {"IsReserved", "1"},
                               {"IsNonQuota", "2"}});
    // Second athlete of entry N2: the row adds a person under 接力队 but no new entry or unit. That
    // is why 100米 counts 2 units and 3 people from the rows a, b and c.
    const Json c =
        RowWith(b, {{"Name", "王五"}, {"Bone", ""}, {"IsReserved", ""}, {"IsTeamMember", "1"}, {"IsNonQuota", "6"}});
    // Opens a second group, so the tree must split by GroupID. The name already contains a 【】
    // part, which has to stay in front of the (候补) marker that goes with IsNonQuota "5".
    const Json d = RowWith(a, {{"GroupID", "G2"},
                               {"Gender", "女子"},
                               {"GroupName", "乙组"},
                               {"EventID", "E2"},
                               {"EventName", "跳远"},
                               {"EntryID", "N3"},
                               {"EntryName", "赵六"},
                               {"Name", "赵六【三中组队】"},
                               {"IsNonQuota", "5"}});
    // A row of the first group that arrives after the second group still joins the first.
    const Json e = RowWith(a, {{"EventID", "E3"},
                               {"EventName", "200米"},
                               {"EntryID", "N4"},
                               {"EntryName", "钱七"},
                               {"Name", "钱七"},
                               {"IsNonQuota", "1"}});
    return Json::array({a, b, c, d, e});
}

} // namespace

// Loads the same reply twice into one widget and compares the whole tree as indented text, two
// spaces per level. This checks grouping, the count in each caption and the markers behind athlete
// names together.
TEST_F(ListsTest, EventEntryTreeGroupsCountsAndMarkers)
{
    TDM &m = *dm;
    m.UserFlag = 22;
    // The load first asks for EntrySourceType. With "0" the main query reads
    // Entry_Game_Event_Athletes; the next test answers "1" and gets the _IRS table instead.
    standIn->OnSql("EntrySourceType from Info_Games",
                   StandInReply::Rows(Json::array({Row({{"EntrySourceType", "0"}})})));
    // The trailing " a" matters: it keeps this pattern from matching the
    // Entry_Game_Event_Athletes_IRS table, so the rows arrive only if the right source was chosen.
    standIn->OnSql("Entry_Game_Event_Athletes a", StandInReply::Rows(EntryRows()));
    for (int pass = 0; pass < 2; ++pass) { // a second load shows the same tree, nothing of the first left
        m.LoadEventEntryTree(&tree, "O1", 12, "S7", "G1", " E1 ", " ", &treeState, 0);
        // 男子甲组 shows 2 events because the last row, E3, joins it although the 女子乙组 row came in
        // between. Groups stay in order of first appearance, so 200米 is listed under the first
        // group, ahead of the second.
        EXPECT_EQ(TreeLines(tree),
                  QStringList({"已报名名单", "  男子甲组【共2项】", "    100米【共2队，3人】", "      一中【共1人】",
                               "        张三", "          张三", "      二中【共2人】", "        接力队【12.3】",
                               "          李四[B1](R)(自费)", "          王五【团体】", "    200米【共1队，1人】",
                               "      一中【共1人】", "        钱七", "          钱七(不占名额)", "  女子乙组【共1项】",
                               "    跳远【共1队，1人】", "      一中【共1人】", "        赵六",
                               "          赵六【三中组队】(候补)"}));
    }
    EXPECT_EQ(treeState, 6);
    EXPECT_TRUE(NodeJson(NodeAt(tree, {0, 0})).is_null()); // entry trees carry no data
    // Two loads with two queries each, the source type and then the entries, give 4 requests.
    // Index 1 below is therefore the entry query of the first load.
    ASSERT_EQ(SqlTexts().size(), 4);
    // The expected text comes from the same builder as the real query, so the comparison checks
    // which arguments and user scope the load passes on, not the SQL wording itself. The blanks
    // around E1 are handed over untrimmed.
    EntryUnitScope manager;
    manager.userFlag = 22;
    EXPECT_EQ(SqlTexts().at(1), ListsSql::EventEntryTreeSql("O1", 12, "S7", "G1", " E1 ", " ", 0, manager));
    EXPECT_EQ(SqlTitles().at(1), ListsSql::EventEntryFields.toLower());
}

// Runs four loads on one widget: a school user's filter, a failed query, an empty result and an
// empty organisation. Their order matters, since the last check expects the tree left by the one
// before.
TEST_F(ListsTest, EventEntryTreeSchoolUserFailureAndEmptyOrganisation)
{
    TDM &m = *dm;
    m.UserFlag = 30;
    // The quote in the unit shows the escaping: U'1 has to appear as 'U''1' in the condition. The
    // school name is matched as an alternative to the unit, and it also becomes the prefix of the
    // top caption.
    m.Unit = "U'1";
    m.SchoolName = "体校";
    standIn->OnSql("EntrySourceType from Info_Games",
                   StandInReply::Rows(Json::array({Row({{"EntrySourceType", "1"}})})));
    standIn->OnSql("Entry_Game_Event_Athletes_IRS a", StandInReply::Rows(EntryRows()));
    m.LoadEventEntryTree(&tree, "O1", 12, "S7", "", "", "ignored", &treeState, 9);
    EXPECT_TRUE(SqlTexts().at(1).contains(" and ( c.DelegationEnroll='U''1'  or  c.DelegationEnroll='体校' ) "));
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "体校已报名名单");

    // A failed query shows a failure, not an empty list, and nothing of the last tree.
    standIn->OnSql("Entry_Game_Event_Athletes_IRS a", StandInReply::Code(-3, "数据库错误"));
    m.LoadEventEntryTree(&tree, "O1", 12, "S7", "", "", "", &treeState, 9);
    EXPECT_EQ(TreeLines(tree), QStringList({"体校已报名名单", "  数据读取失败：数据库错误"}));

    // No rows: only the top node.
    standIn->OnSql("Entry_Game_Event_Athletes_IRS a", StandInReply::Rows(Json::array()));
    m.LoadEventEntryTree(&tree, "O1", 12, "S7", "", "", "", &treeState, 9);
    EXPECT_EQ(TreeLines(tree), QStringList({"体校已报名名单"}));

    // An empty organisation changes nothing and sends nothing.
    standIn->ClearRequests();
    // -5 is a marker no load here writes, so finding it afterwards proves that the early return
    // left the state alone. Clearing the requests first makes the count of 0 refer to this call.
    treeState = -5;
    m.LoadEventEntryTree(&tree, "", 12, "S7", "", "", "", &treeState, 9);
    EXPECT_EQ(TreeLines(tree), QStringList({"体校已报名名单"}));
    EXPECT_EQ(treeState, -5);
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

// Covers both kinds of special list: the fourth argument chooses between them, 1 reading
// Entry_Game_WhiteList_IDCard and 0 reading Entry_Game_BlackList, each with its own top caption.
TEST_F(ListsTest, SpecialListTree)
{
    TDM &m = *dm;
    // The second row spells its column names in lower case and must still be read. The last row
    // has a blank unit and sport and no fsfz column: its nodes keep only their counts and 丁 gets
    // no bracket.
    const Json rows = Json::array({Row({{"fXM", "甲"}, {"fDBDW", "一中"}, {"fCSXM", "田径"}, {"fsfz", "110"}}),
                                   Row({{"fxm", "乙"}, {"fdbdw", "一中"}, {"fcsxm", "田径"}, {"fsfz", ""}}),
                                   Row({{"fXM", "丙"}, {"fDBDW", "二中"}, {"fCSXM", "田径"}, {"fsfz", "x"}}),
                                   Row({{"fXM", "丁"}, {"fDBDW", ""}, {"fCSXM", ""}})});
    standIn->OnSql("Entry_Game_WhiteList_IDCard", StandInReply::Rows(rows));
    const QString condition = ListsSql::SpecialListSportCondition("S1");
    m.LoadEntrySpecialListTree(&tree, "O1", 5, 1, 3, condition, &treeState);
    // People are summed upwards: 一中 has 2 and 二中 has 1, so 田径 shows 2 units and 3 people; with 丁
    // in the unnamed sport the top shows 4. A blank fsfz leaves out the [ ] part, as for 乙.
    EXPECT_EQ(TreeLines(tree), QStringList({"该类别报名白名单【共4人】", "  田径【共2单位，3人】", "    一中【共2人】",
                                            "      甲[110]", "      乙", "    二中【共1人】", "      丙[x]",
                                            "  【共1单位，1人】", "    【共1人】", "      丁"}));
    EXPECT_EQ(treeState, 6);
    EXPECT_EQ(SqlTexts().value(0), ListsSql::EntrySpecialListSql("O1", 5, true, 3, condition));

    standIn->OnSql("Entry_Game_BlackList", StandInReply::Code(-1, "连接中断"));
    m.LoadEntrySpecialListTree(&tree, "O1", 5, 0, 2, QString(), &treeState);
    // On failure the heading stays but loses its count, so a reader cannot take the failure for a
    // list of 0 people.
    EXPECT_EQ(TreeLines(tree), QStringList({"该类别不可报名的名单", "  数据读取失败：连接中断"}));
}

// Checks a tree of groups, birth-year bands and units, where limits become caption suffixes: a
// positive number prints a limit, 0 prints nothing and -1 prints 不可报名.
TEST_F(ListsTest, GroupAgeTree)
{
    TDM &m = *dm;
    const Json band = Row({{"OrgID", "O1"},
                           {"GameID", "4"},
                           {"SportID", "S2"},
                           {"GroupID", "G1"},
                           {"Gender", "男"},
                           {"GroupGender", "M"},
                           {"GenderTitle", "男子"},
                           {"GroupName", "甲组"},
                           {"GroupTitle", "男子甲组"},
                           {"DelegationID", "D1"},
                           {"DelegationName", "一中"},
                           {"StartBirthYear", "2010"},
                           {"EndBirthYear", "2011"},
                           {"DelegationAthletes", "2"},
                           {"DelegationEvents", "0"},
                           {"AthletesLimited", "3"},
                           {"EventsLimited", "2"},
                           {"EventAthletesLimited", "0"},
                           {"AthletesPercent", "50"}});
    // The group caption counts bands, not rows: the first three rows belong to G1 but start in
    // 2010, 2010 and 2012, which gives 男子甲组-2项. The two rows with a blank DelegationName add a
    // band without a unit below it, even though they still carry D1.
    const Json rows = Json::array({band,
                                   // Same start year, other end year: one band node, the first row's caption.
                                   RowWith(band, {{"EndBirthYear", "2012"},
                                                  {"DelegationID", "D2"},
                                                  {"DelegationName", "二中"},
                                                  {"DelegationAthletes", "-1"},
                                                  {"DelegationEvents", "1"}}),
                                   RowWith(band, {{"StartBirthYear", "2012"},
                                                  {"EndBirthYear", "2013"},
                                                  {"Gender", ""},
                                                  {"AthletesLimited", "-1"},
                                                  {"EventsLimited", "0"},
                                                  {"AthletesPercent", "0"},
                                                  {"DelegationName", ""}}),
                                   RowWith(band, {{"GroupID", "G2"},
                                                  {"GroupTitle", "女子乙组"},
                                                  {"StartBirthYear", "2014"},
                                                  {"EndBirthYear", "2015"},
                                                  {"Gender", ""},
                                                  {"AthletesLimited", "0"},
                                                  {"EventsLimited", "0"},
                                                  {"AthletesPercent", "0"},
                                                  {"DelegationName", ""}})});
    standIn->OnSql("Info_Game_Sport_Group_Ages", StandInReply::Rows(rows));
    m.LoadGroupAgeTree(&tree, "O1", 4, "S2", &treeState);
    // For the first band, Gender 男, AthletesLimited 3, EventsLimited 2 and AthletesPercent 50
    // yield four suffixes in that order. Its unit 二中 has -1 athletes and 1 event, hence
    // (不可报名)(限报1项/人); 一中 has 0 events and shows just its athlete limit.
    EXPECT_EQ(TreeLines(tree),
              QStringList({"年龄组分段设置", "  男子甲组-2项", "    2010~2011:[仅男子](限报3人)(限报2项/人)(不超过50%)",
                           "      一中:(限报2人)", "      二中:(不可报名)(限报1项/人)", "    2012~2013:(不可报名)",
                           "  女子乙组-1项", "    2014~2015:"}));
    EXPECT_EQ(treeState, 2);
    EXPECT_EQ(KeysOf(NodeJson(NodeAt(tree, {0, 0}))), QStringList({"OrgID", "GameID", "SportID", "GroupID", "GroupName",
                                                                   "GroupTitle", "GroupGender", "GenderTitle"}));
    // The path reads top node, first group, first band, second unit. That unit came from the row
    // ending in 2012, yet it hangs under the band captioned 2010~2011.
    const Json unit = NodeJson(NodeAt(tree, {0, 0, 0, 1}));
    EXPECT_EQ(KeysOf(unit), QStringList({"OrgID", "GameID", "GroupID", "GroupName", "GroupTitle", "GroupGender",
                                         "GenderTitle", "StartBirthYear", "EndBirthYear", "DelegationAthletes",
                                         "DelegationEvents", "EventsLimited", "DelegationID", "DelegationName"}));
    // Unit and band data are checked separately: the unit holds D2 from its own row, while the
    // band keeps the end year 2011 of the row that created it.
    EXPECT_EQ(JsonText(unit["DelegationID"]), "D2");
    EXPECT_EQ(JsonText(NodeJson(NodeAt(tree, {0, 0, 0}))["EndBirthYear"]), "2011");

    // A failed query leaves the failure line alone and the tree-state code as it was.
    standIn->OnSql("Info_Game_Sport_Group_Ages", StandInReply::Code(-2, "超时"));
    treeState = -5;
    m.LoadGroupAgeTree(&tree, "O1", 4, "S2", &treeState);
    // Unlike the entry and special-list trees, this one drops its heading on failure, so the
    // failure line is the top item.
    EXPECT_EQ(TreeLines(tree), QStringList({"数据读取失败：超时"}));
    EXPECT_EQ(treeState, -5);
}

// Checks how places are grouped under score types and how blank or unexpected column values are
// worded in the place captions.
TEST_F(ListsTest, ScoreTypeTree)
{
    TDM &m = *dm;
    const Json place = Row({{"OrgID", "O1"},
                            {"GameID", "4"},
                            {"ScoreTypeNo", "1"},
                            {"ScoreTypeName", "个人"},
                            {"Place", "1"},
                            {"Score", "9"},
                            {"MedalType", "1"},
                            {"MedalAmount", "1"}});
    // Type 2 has a blank Place, so it gets no child and no count suffix. Type 3 has a blank Score,
    // shown as 0.0, and MedalType 4, which is reported as an invalid medal class together with its
    // amount.
    const Json rows = Json::array(
        {place, RowWith(place, {{"Place", "2"}, {"Score", "7.5"}, {"MedalType", "0"}}),
         RowWith(place, {{"ScoreTypeNo", "2"}, {"ScoreTypeName", "团体"}, {"Place", ""}}),
         RowWith(
             place,
             {{"ScoreTypeNo", "3"}, {"ScoreTypeName", "X"}, {"Score", ""}, {"MedalType", "4"}, {"MedalAmount", "2"}})});
    standIn->OnSql("Info_Rank_ScoreType a", StandInReply::Rows(rows));
    m.LoadScoreTypeTree(&tree, "O1", 4, &treeState);
    // Scores and medal amounts are printed with one decimal: 9 becomes 9.0 and 7.5 stays. With
    // MedalType 0 the caption says 默认方式计牌 and leaves out the amount, although that row inherits
    // MedalAmount 1.
    EXPECT_EQ(TreeLines(tree), QStringList({"计分模式设置", "  个人(1)-2项", "    第1名:计9.0分;计金牌1.0枚",
                                            "    第2名:计7.5分;默认方式计牌", "  团体(2)", "  X(3)-1项",
                                            "    第1名:计0.0分;无效计牌类别2.0枚"}));
    EXPECT_EQ(treeState, 2);
    EXPECT_EQ(KeysOf(NodeJson(NodeAt(tree, {0, 0, 1}))), QStringList({"OrgID", "GameID", "ScoreTypeName", "ScoreTypeNo",
                                                                      "Place", "Score", "MedalType", "MedalAmount"}));

    standIn->OnSql("Info_Rank_ScoreType a", StandInReply::Rows(Json::array()));
    m.LoadScoreTypeTree(&tree, "O1", 4, &treeState);
    EXPECT_EQ(TreeLines(tree), QStringList({"计分模式设置"}));
}

// ---- game tree ----------------------------------------------------------------------------

namespace {
// Rows for one game with the columns of game, sport, group and event side by side. A blank id ends
// the branch at that level: a blank EventID leaves a group without events, a blank GroupID a sport
// without groups.
Json GameRows()
{
    const Json event = Row({{"GameID", "9"},
                            {"GameName", "运动会"},
                            {"OrgID", "O2"},
                            {"SportID", "S1"},
                            {"SportName", "田径"},
                            {"SportEnroll", "田径"},
                            {"EntryStartDate", "2026-01-01"},
                            {"EntryEndDate", "2026-02-01"},
                            {"GroupID", "G1"},
                            {"Gender", "M"},
                            {"GroupName", "甲组"},
                            {"StartBirthYear", "2010"},
                            {"EndBirthYear", "2011"},
                            {"EventID", "E1"},
                            {"EventName", "100米"}});
    // S2 keeps the name 田径 but has its own id, so it must become a second sport node and not merge
    // with S1. The gender codes differ on purpose: M gives 男子, X gives 男女混合 and the lower-case m
    // gives no prefix.
    return Json::array({event, RowWith(event, {{"EventID", "E2"}, {"EventName", "200米"}}),
                        RowWith(event, {{"GroupID", "G2"}, {"Gender", "m"}, {"GroupName", "乙组"}, {"EventID", ""}}),
                        RowWith(event, {{"SportID", "S2"}, {"GroupID", ""}, {"EventID", ""}}),
                        RowWith(event, {{"SportID", "S3"},
                                        {"SportName", "游泳"},
                                        {"GroupID", "G3"},
                                        {"Gender", "X"},
                                        {"GroupName", "丙组"},
                                        {"EventID", "E3"},
                                        {"EventName", "50米"}})});
}
} // namespace

// Fixture for loads that may send up to three queries: the staff restriction count, the game name
// and the main rows. Tests call Serve again to swap the replies between loads.
class GameTreeTest : public ListsTest
{
protected:
    void Serve(StandInReply restriction, StandInReply game, StandInReply main)
    {
        standIn->OnSql("Counts from Info_Staff_Sports", restriction);
        standIn->OnSql("select GameName from Info_Games", game);
        // The patterns are regular expressions, so the bracket of the joined table needs its
        // backslash; unescaped, it would open a group.
        standIn->OnSql("from \\(Info_Game_Sports c left outer join Info_Games b", main);
    }
    static StandInReply Counts(const char *n) { return StandInReply::Rows(Json::array({Row({{"Counts", n}})})); }
    static StandInReply GameName() { return StandInReply::Rows(Json::array({Row({{"GameName", "运动会"}})})); }
};

// An unrestricted user sees the whole game. The count reply "0" means no staff restriction, and
// the session sport 全部项目, given with blanks around it, must not turn into a filter either.
TEST_F(GameTreeTest, SportsGroupsAndEvents)
{
    TDM &m = *dm;
    m.UserPower = 5;
    m.Sport = " 全部项目 ";
    Serve(Counts("0"), GameName(), StandInReply::Rows(GameRows()));
    QTreeWidgetItem *game = m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    ASSERT_EQ(game, tree.topLevelItem(0));
    // 【3项】 counts sports by id, so both 田径 nodes are included. Levels without children, such as 乙组
    // and the second 田径, carry no 【】 count at all.
    EXPECT_EQ(TreeLines(tree),
              QStringList({"运动会【3项】", "  田径 2026-01-01~2026-02-01【2组】", "    男子甲组 2010~2011【2项】",
                           "      100米", "      200米", "    乙组 2010~2011", "  田径 2026-01-01~2026-02-01",
                           "  游泳 2026-01-01~2026-02-01【1组】", "    男女混合丙组 2010~2011【1项】", "      50米"}));
    EXPECT_EQ(treeState, 4);
    EXPECT_TRUE(game->isExpanded());
    EXPECT_FALSE(game->child(0)->isExpanded());
    EXPECT_EQ(JsonText(NodeJson(NodeAt(tree, {0, 0, 0, 1}))["EventID"]), "E2");
    // GameType is expected in the node data although the rows from GameRows have no such column,
    // so the key is present even when the query did not supply it.
    EXPECT_EQ(KeysOf(NodeJson(NodeAt(tree, {0, 0}))),
              QStringList({"OrgID", "GameID", "SportID", "GameType", "SportName", "SportEnroll", "EntryStartDate",
                           "EntryEndDate"}));
    // The look-up takes game, sport and group ids as text and must return the very node in the
    // tree: the third sport's first group.
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "9", "S3", "G3"), NodeAt(tree, {0, 2, 0}));
    const QStringList sql = SqlTexts();
    ASSERT_EQ(sql.size(), 3);
    // The count query uses O1 and S1, not the O2 passed to the load: the restriction is looked up
    // for the session's own user, while the game name is read for the requested organisation.
    EXPECT_EQ(sql.at(0), ListsSql::StaffSportCountSql("O1", "S1"));
    EXPECT_EQ(sql.at(1), ListsSql::GameNameSql("O2", 9));
    EXPECT_FALSE(sql.at(2).contains(" and c.SportEnroll")); // the all-sports entry limits nothing
}

// Follows the sport filter through three cases: power 6 with a restriction, power 6 with a failed
// count, and power 7, where the count is not asked for.
TEST_F(GameTreeTest, RestrictionLookUp)
{
    TDM &m = *dm;
    m.UserPower = 6;
    m.Sport = "田径";
    Serve(Counts("2"), GameName(), StandInReply::Rows(Json::array()));
    // A restricted staff member whose sports match none of the game's: the game node alone.
    QTreeWidgetItem *game = m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TreeLines(tree), QStringList({"运动会"}));
    // No rows came back, so the data of the game node has to be built from the call's organisation
    // and game number plus the separately read name. The number 9 is stored as text.
    EXPECT_EQ(DumpJsonText(NodeJson(game)), R"({"OrgID":"O2","GameID":"9","GameName":"运动会"})");
    EXPECT_TRUE(SqlTexts().last().contains(ListsSql::StaffSportsCondition("O1", "S1")));

    // A failed look-up keeps the restriction instead of opening every sport.
    standIn->ClearRequests();
    Serve(StandInReply::Code(-1, "x"), GameName(), StandInReply::Rows(Json::array()));
    m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    EXPECT_TRUE(SqlTexts().last().contains(ListsSql::StaffSportsCondition("O1", "S1")));

    // Above 6 there is no look-up; the session's own sport limits the tree.
    standIn->ClearRequests();
    m.UserPower = 7;
    m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    // Two queries remain, the game name and the main one; a third would mean that the restriction
    // was still being counted at this level.
    ASSERT_EQ(SqlTexts().size(), 2);
    EXPECT_TRUE(SqlTexts().last().contains(" and c.SportEnroll='田径' "));
}

// Begins with a filled tree, then lets later loads fail at different points. Without that first
// load the checks would also pass on code that forgets to clear the widget.
TEST_F(GameTreeTest, FailuresNeverLeaveAnotherGameOnScreen)
{
    TDM &m = *dm;
    m.UserPower = 9;
    Serve(Counts("0"), GameName(), StandInReply::Rows(GameRows()));
    m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    ASSERT_GT(tree.topLevelItemCount(), 0);

    // Unknown game: an empty tree and no game node.
    Serve(Counts("0"), StandInReply::Rows(Json::array()), StandInReply::Rows(GameRows()));
    treeState = -5;
    EXPECT_EQ(m.LoadGameEventTree(&tree, "O2", &treeState, 10), nullptr);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(treeState, -5);

    // Failed game look-up: the failure, nothing else.
    Serve(Counts("0"), StandInReply::Code(-9, "登录已过期"), StandInReply::Rows(GameRows()));
    m.LoadGameEventTree(&tree, "O2", &treeState, 9);
    EXPECT_EQ(TreeLines(tree), QStringList({"数据读取失败：登录已过期"}));

    // Failed main query: the failure, the tree-state code still set.
    Serve(Counts("0"), GameName(), StandInReply::Code(-3, "查询失败"));
    // A null result tells the caller there is no game node to select. The name query had
    // succeeded, yet its node must not stay on screen beside the failure.
    EXPECT_EQ(m.LoadGameEventTree(&tree, "O2", &treeState, 9), nullptr);
    EXPECT_EQ(TreeLines(tree), QStringList({"数据读取失败：查询失败"}));
    EXPECT_EQ(treeState, 4);

    standIn->ClearRequests();
    EXPECT_EQ(m.LoadGameEventTree(&tree, "", &treeState, 9), nullptr);
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

// ---- arranged events ----------------------------------------------------------------------

TEST_F(GameTreeTest, ArrangedEventTree)
{
    TDM &m = *dm;
    m.UserPower = 9;
    const Json event =
        Row({{"OrgID", "O2"},        {"GameID", "3"},        {"SportID", "S1"},        {"SportName", "田径"},
             {"EventID", "E1"},      {"Eventname", "100米"}, {"Arrange_No", "11"},     {"GameDate", "2026-05-01"},
             {"StartTime", "09:00"}, {"groupID", "G1"},      {"gender", "M"},          {"Round", "预赛"},
             {"Matchno", "第1组"},   {"grouping", " "},      {"ScoreTypeNo", "1"},     {"ScoreTypeName", "个人"},
             {"Isfinal", "1"},       {"groupName", "甲组"},  {"IsScheduleFinal", "1"}, {"OnlyDocType", "0"}});
    // The flags set the mark: Isfinal 1 with IsScheduleFinal 1 gives ★, 0 with 1 gives ☆, and 0
    // with 0 gives none. The 50米 row has OnlyDocType 1 and shows just time and name. The last row
    // has neither event name nor date, so its sport stays without children.
    const Json rows =
        Json::array({event, RowWith(event, {{"Eventname", "秩序册"}, {"StartTime", "08:00"}, {"Isfinal", "0"}}),
                     RowWith(event, {{"Eventname", "跳远"},
                                     {"GameDate", "2026-05-02"},
                                     {"StartTime", "10:00"},
                                     {"gender", "女"},
                                     {"groupName", "乙组"},
                                     {"Round", "决赛"},
                                     {"Matchno", ""},
                                     {"grouping", ""},
                                     {"Isfinal", "0"},
                                     {"IsScheduleFinal", "0"}}),
                     RowWith(event, {{"SportID", "S2"},
                                     {"SportName", "游泳"},
                                     {"Eventname", "50米"},
                                     {"StartTime", "14:00"},
                                     {"gender", "x"},
                                     {"OnlyDocType", "1"},
                                     {"Isfinal", "0"},
                                     {"IsScheduleFinal", "0"}}),
                     RowWith(event, {{"SportID", "S3"}, {"SportName", "射击"}, {"Eventname", ""}, {"GameDate", ""}})});
    Serve(Counts("0"), GameName(), StandInReply::Rows(Json::array()));
    standIn->OnSql("IRS_Arrange_Event a", StandInReply::Rows(rows));
    m.LoadArrangedEventTree(&tree, "O2", 3, "", &treeState);
    // Counts add up from the dates: 2 and 1 make 3 for 田径, and 1 more for 游泳 makes 4 in total; 射击
    // adds nothing. Events keep the order of the rows, so 09:00 stands before 08:00.
    EXPECT_EQ(TreeLines(tree),
              QStringList({"运动会【共4项】", "  田径【共3项】", "    2026-05-01【共2项】",
                           "      09:00 男子甲组100米预赛第1组 ★", "      08:00 秩序册☆", "    2026-05-02【共1项】",
                           "      10:00 女子乙组跳远决赛", "  游泳【共1项】", "    2026-05-01【共1项】",
                           "      14:00 50米", "  射击"}));
    EXPECT_EQ(treeState, 4);
    // Keys are stored in lower case whatever the column's spelling, for example groupID as
    // groupid. The eventtitle is derived from gender, group and event name and leaves out the
    // round and match parts that the visible caption has.
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 0, 0, 0}))),
              R"({"orgid":"O2","gameid":"3","sportid":"S1","sportname":"田径","scheduleid":"11","gender":"M",)"
              R"("groupid":"G1","eventid":"E1","gamedate":"2026-05-01","scoretypeno":"1","scoretypename":"个人",)"
              R"("eventtitle":"男子甲组100米"})");
    // A date node holds just the fields shared by its events: organisation, game, sport and date,
    // with no schedule or event id.
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 0, 1}))),
              R"({"orgid":"O2","gameid":"3","sportid":"S1","sportname":"田径","gamedate":"2026-05-02"})");
    SportScope unrestricted;
    EXPECT_EQ(SqlTexts().last(), ListsSql::ArrangedEventTreeSql("O2", 3, "", unrestricted));

    standIn->OnSql("IRS_Arrange_Event a", StandInReply::Code(-3, "查询失败"));
    m.LoadArrangedEventTree(&tree, "O2", 3, "S1", &treeState);
    // Here the game node survives a failed main query, with a count of 0 and the failure beneath
    // it, whereas the game tree above shows the failure alone.
    EXPECT_EQ(TreeLines(tree), QStringList({"运动会【共0项】", "  数据读取失败：查询失败"}));

    standIn->OnSql("select GameName from Info_Games", StandInReply::Code(-3, "查询失败"));
    m.LoadArrangedEventTree(&tree, "O2", 3, "S1", &treeState);
    // When the name query fails there is no game node to hang the message on, so the failure
    // becomes the top item.
    EXPECT_EQ(TreeLines(tree), QStringList({"数据读取失败：查询失败"}));
}

// Quotes, slashes and Chinese text in the values reach the service inside their quotes.
TEST_F(ListsTest, HostileValuesArriveIntact)
{
    TDM &m = *dm;
    // The text ends in one backslash after C++ unescaping. In the quoted form only the single
    // quote is doubled, so x') becomes x''), while the backslash, the slash and the Chinese
    // characters stay as they are.
    const QString value = "x'); drop table t;--/体育\\";
    const QString quoted = "'x''); drop table t;--/体育\\'";
    m.UserFlag = 30;
    m.Unit = value;
    m.SchoolName = value;
    standIn->OnSql("EntrySourceType", StandInReply::Rows(Json::array({Row({{"EntrySourceType", "1"}})})));
    m.LoadEventEntryTree(&tree, value, 1, value, value, value, value, &treeState, 0);
    const QString sql = SqlTexts().last();
    // The exact count catches both a value that lost its quoting, which would give fewer matches,
    // and one that is inserted once too often. The source-type query checked next holds the value
    // a single time.
    EXPECT_EQ(sql.count(quoted), 5) << sql.toStdString(); // organisation, sport, event, unit, school
    EXPECT_EQ(SqlTexts().first().count(quoted), 1);
}
