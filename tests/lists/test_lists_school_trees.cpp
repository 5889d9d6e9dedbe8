// Coach, game-result and staff-statistics trees of one school against the stand-in.
#include "ListsSql.h"
#include "ListsTestSupport.h"

namespace {

const char *const LookupPattern = "as groupname,c\\.StaffID,c\\.Name ";
const char *const CoachTreePattern = "as GroupName1";

// Two coaches share a named group. The third has an empty GroupName1, so his GroupName repeats the
// sport, just as the query's isnull falls back to it.
Json CoachRows()
{
    const Json coach = Row({{"GroupName", "游泳队"},
                            {"StaffID", "C1"},
                            {"Name", "张教练"},
                            {"GroupName1", "游泳队"},
                            {"Sport", "游泳"},
                            {"CoachClass", "一级"},
                            {"Professional", "国家教练"}});
    // Fields not named in an override keep the first row's values, which is why C2 stays in 游泳队.
    return Json::array(
        {coach, RowWith(coach, {{"StaffID", "C2"}, {"Name", "李教练"}, {"CoachClass", ""}, {"Professional", ""}}),
         RowWith(coach, {{"GroupName", "田径"},
                         {"GroupName1", ""},
                         {"Sport", "田径"},
                         {"StaffID", "C3"},
                         {"Name", "王"},
                         {"CoachClass", ""},
                         {"Professional", "高级教练"}})});
}

} // namespace

TEST_F(ListsTest, CoachTreeForTheWholeSchool)
{
    TDM &m = *dm;
    // Flag 22 takes the path without an own-group look-up, so one query is expected below.
    m.UserFlag = 22;
    standIn->OnSql(CoachTreePattern, StandInReply::Rows(CoachRows()));
    EXPECT_EQ(m.LoadCoachGroupTree(&tree, "SC1", "一中", &treeState), 3);
    // Title and class are joined in one bracket: 国家教练 shortens to 国家 and with 一级 gives 国家一级. C2
    // has neither and gets no bracket.
    EXPECT_EQ(TreeLines(tree), QStringList({"一中【共3人】", "  游泳队【共2人】", "    张教练【国家一级】",
                                            "    李教练", "  田径【共1人】", "    王【高教】"}));
    EXPECT_EQ(treeState, 3);
    // Path {0, 0, 1} is root, first group, second coach: three steps, hence level 3. That the
    // number of coaches is also 3 is chance.
    EXPECT_EQ(NodeLevel(NodeAt(tree, {0, 0, 1})), treeState); // the coach nodes sit at the stored level
    // The node's groupname holds the raw GroupName1, here empty, while groupsport holds the name
    // shown in the tree.
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 1}))), R"({"groupname":"","sport":"田径","groupsport":"田径"})");
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 0, 1}))),
              R"({"staffid":"C2","name":"李教练","groupsport":"游泳队"})");
    ASSERT_EQ(SqlTexts().size(), 1); // no group look-up for other users
    // The same isnull expression stands in the select list and the sort, so only the trailing ='
    // marks a group filter.
    EXPECT_FALSE(SqlTexts().at(0).contains("isnull(e.groupname,c.sport)='"));

    // A failed query: the root and the failure, no count that would read as "nobody".
    standIn->OnSql(CoachTreePattern, StandInReply::Code(-4, "无效会话"));
    EXPECT_EQ(m.LoadCoachGroupTree(&tree, "SC1", "一中", &treeState), 0);
    EXPECT_EQ(TreeLines(tree), QStringList({"一中", "  数据读取失败：无效会话"}));

    standIn->ClearRequests();
    // A level the loader would not store itself, so finding it unchanged shows that an empty
    // school id returns before the output is written.
    treeState = -5;
    EXPECT_EQ(m.LoadCoachGroupTree(&tree, "", "一中", &treeState), 0);
    EXPECT_EQ(treeState, -5);
    EXPECT_EQ(standIn->RequestCount(), 0u);
}

TEST_F(ListsTest, CoachTreeOfACoachUser)
{
    TDM &m = *dm;
    m.UserFlag = 23;
    const struct
    {
        int power;
        StandInReply lookup;
        const char *filter; // nullptr: no filter
    } cases[] = {{3, StandInReply::Rows(Json::array({Row({{"GroupName", "游'泳队"}})})), "游'泳队"},
                 {3, StandInReply::Rows(Json::array({Row({{"GroupName", ""}})})), "XX"},
                 {3, StandInReply::Rows(Json::array()), "XX"},     // no own row: nothing to see
                 {3, StandInReply::Code(-1, "超时"), "XX"},        // a failed look-up closes the tree
                 {0, StandInReply::Rows(Json::array()), "XX"},     // power 0 sees nothing, without a look-up
                 {5, StandInReply::Rows(Json::array()), nullptr}}; // other powers see the whole school
    for (const auto &c : cases) {
        // Requests pile up across passes; without this the query count would include earlier
        // cases.
        standIn->ClearRequests();
        m.UserPower = c.power;
        standIn->OnSql(LookupPattern, c.lookup);
        standIn->OnSql(CoachTreePattern, StandInReply::Rows(Json::array()));
        m.LoadCoachGroupTree(&tree, "SC1", "一中", &treeState);
        const QStringList sql = SqlTexts();
        ASSERT_FALSE(sql.isEmpty());
        // Power 3 runs the look-up and then the tree query, the other powers just the tree query.
        EXPECT_EQ(sql.size(), c.power == 3 ? 2 : 1) << c.power;
        ListsSql::CoachScope scope{"O1", "S1", "", 23, c.power};
        // The filter goes in raw, as in 游'泳队, and the builder doubles the quote. An empty filter
        // leaves the condition out.
        EXPECT_EQ(sql.last(), ListsSql::CoachGroupTreeSql(scope, "SC1", c.filter ? QString::fromUtf8(c.filter) : ""))
            << c.power;
        // A query that succeeds with no rows shows a count of 0, unlike a failed one, which shows
        // no count.
        EXPECT_EQ(TreeLines(tree), QStringList({"一中【共0人】"}));
    }
}

TEST_F(ListsTest, GameResultTree)
{
    TDM &m = *dm;
    m.UserFlag = 23;
    m.UserPower = 3;
    m.Sport = "游泳";
    m.IsSchoolOrg = 1;
    const Json game = Row({{"EnrollYear", "2025"}, {"gameClass", "全国"}, {"gameName", "全国锦标赛"}, {"Counts", "5"}});
    const Json rows = Json::array(
        {game, RowWith(game, {{"gameName", "全国青年赛"}, {"Counts", "3"}}),
         RowWith(game, {{"gameClass", "省"}, {"gameName", "省运会"}, {"Counts", "x"}}),
         RowWith(game, {{"EnrollYear", "2024"}, {"gameClass", "省"}, {"gameName", "省赛"}, {"Counts", "2"}})});
    standIn->OnSql("from IRS_GameResult_Athlete a", StandInReply::Rows(rows));
    EXPECT_EQ(m.LoadAthleteGameResultTree(&tree, "SC1", "一中", &treeState), 4);
    // The 2025 total is 5 + 3 + 0 = 8: the count "x" adds nothing to the sums, yet its own line
    // prints it as received. Events are counted per row, so 省运会 still makes the third.
    EXPECT_EQ(TreeLines(tree),
              QStringList({"一中参赛成绩", "  2025年度【共3项赛事，8人次】", "    全国类【共2项赛事，8人次】",
                           "      全国锦标赛【5人次】", "      全国青年赛【3人次】", "    省类【共1项赛事，0人次】",
                           "      省运会【x人次】", "  2024年度【共1项赛事，2人次】", "    省类【共1项赛事，2人次】",
                           "      省赛【2人次】"}));
    // Root, year, class and game make four levels; the returned 4 is the number of rows.
    EXPECT_EQ(treeState, 4);
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 1, 0, 0}))),
              R"({"enrollyear":"2024","gameclass":"省","gamename":"省赛"})");
    ListsSql::CoachScope scope{"O1", "S1", "游泳", 23, 3};
    EXPECT_EQ(SqlTexts().last(), ListsSql::AthleteGameResultSql(scope, true, "SC1"));

    // The flag swaps the source table, so the reply has to be set for the School..Result_Game text
    // instead.
    m.IsSchoolOrg = 0;
    standIn->OnSql("from School..Result_Game a", StandInReply::Code(-2, "失败"));
    EXPECT_EQ(m.LoadAthleteGameResultTree(&tree, "SC1", "一中", &treeState), 0);
    EXPECT_EQ(TreeLines(tree), QStringList({"一中参赛成绩", "  数据读取失败：失败"}));
    EXPECT_EQ(SqlTexts().last(), ListsSql::AthleteGameResultSql(scope, false, "SC1"));
}

// Three queries fill three branches, and a failure in one must leave the other two intact.
TEST_F(ListsTest, StaffStatisticsTree)
{
    TDM &m = *dm;
    m.UserFlag = 23;
    m.UserPower = 0;
    standIn->OnSql("select 0 as Type",
                   StandInReply::Rows(Json::array({Row({{"GroupName", "游泳队"}, {"Counts", "2"}, {"Type", "0"}}),
                                                   Row({{"GroupName", "田'径"}, {"Counts", "1"}, {"Type", "0"}})})));
    // The keys are lower case here on purpose: the tree must still show both the name and the
    // count.
    standIn->OnSql("select 1 as type",
                   StandInReply::Rows(Json::array({Row({{"groupname", "无职称"}, {"counts", "3"}, {"type", "1"}})})));
    standIn->OnSql("select 2 as type", StandInReply::Code(-1, "出错"));
    EXPECT_EQ(m.LoadStaffStatisticsTree(&tree, "SC1", "一中", &treeState), 3);
    // The failed branch keeps its heading without a total and carries the error below it, so it
    // can't be taken for an empty one.
    EXPECT_EQ(TreeLines(tree),
              QStringList({"一中", "  项目(中心)【共3人】", "    游泳队【2人】", "    田'径【1人】",
                           "  职称职级【共3人】", "    无职称【3人】", "  教练类别", "    数据读取失败：出错"}));
    EXPECT_EQ(treeState, 3);
    const Json data = NodeJson(NodeAt(tree, {0, 0, 1}));
    // Each leaf stores the SQL condition for its own people, with the quote in the name already
    // doubled.
    EXPECT_EQ(JsonText(data["constr"]), ListsSql::StaffStatisticsGroupCondition(0, "田'径"));
    EXPECT_EQ(DumpJsonText(NodeJson(NodeAt(tree, {0, 1, 0}))),
              R"({"groupname":"无职称","constr":" and case when rtrim(a.Professional)='' then '无职称' else )"
              R"(isnull(a.Professional,'无职称')  end='无职称' ","type":"1"})");
    const QStringList sql = SqlTexts();
    ASSERT_EQ(sql.size(), 3);
    // Power 0 narrows all three queries to the coach's own staff row.
    for (const QString &text : sql)
        EXPECT_TRUE(text.contains(" and a.StaffID='S1' ")) << text.toStdString();
}
