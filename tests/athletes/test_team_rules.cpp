// Team management's builders against their exact texts: menu state, opener looks, URL parts,
// request bodies, the line-up's SQL, list rows, titles and the deletes.
#include "DataModuleFixture.h"
#include "team/TeamRules.h"

#include <gtest/gtest.h>

using namespace Team;

namespace {

// Decodes the literal as UTF-8, so the Chinese captions below compare as QString values.
QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(TeamRulesTest, TeamMenuItemsBySchoolModeAccessAndPower)
{
    struct Case
    {
        int orgFuncType, mode, access, power;
        bool visible, enabled;
    };
    // Visibility needs orgFuncType 6 and a mode other than 14; types 0 and 1 hide the items even
    // in mode 1. Enabling is decided apart from that: access 3 is enough even with power 0, while
    // access 4 needs power 9, so 8 still gives a disabled item. The second row shows the two are
    // independent: hidden, yet enabled.
    const Case cases[] = {{6, 1, 3, 0, true, true},  {6, 14, 3, 9, false, true}, {1, 1, 3, 9, false, true},
                          {0, 1, 3, 9, false, true}, {6, 1, 4, 8, true, false},  {6, 1, 4, 9, true, true},
                          {6, 1, 4, 0, true, false}};
    for (const Case &c : cases) {
        const TeamMenuState s = TeamMenuItems(c.orgFuncType, c.mode, c.access, c.power);
        // The streamed inputs identify the failing table row, since every row reports the same
        // source line.
        EXPECT_EQ(s.visible, c.visible) << c.orgFuncType << "/" << c.mode;
        EXPECT_EQ(s.enabled, c.enabled) << c.access << "/" << c.power;
    }
}

TEST(TeamRulesTest, PlanOpenerLookByType)
{
    const PlanPageLook one = PlanOpenerLook(1, 4);
    EXPECT_TRUE(one.addEnabled);
    // An empty caption goes together with a disabled field. QString() compares equal to any empty
    // string, so this does not tell null from empty.
    EXPECT_EQ(one.nameCaption, QString());
    EXPECT_FALSE(one.nameEnabled);
    EXPECT_EQ(one.addressCaption, Q("训练地点"));
    EXPECT_TRUE(one.addressEnabled);
    EXPECT_EQ(one.classCaption, QString());
    EXPECT_FALSE(one.classEnabled);
    EXPECT_TRUE(one.finishedVisible);

    const PlanPageLook two = PlanOpenerLook(2, 3);
    EXPECT_TRUE(two.addEnabled);
    // The second argument matters only for some types: 4 turns adding off for type 2, while types
    // 1 and 3 keep it on with the same 4.
    EXPECT_FALSE(PlanOpenerLook(2, 4).addEnabled);
    EXPECT_EQ(two.nameCaption, Q("参加赛事名称"));
    EXPECT_TRUE(two.nameEnabled);
    EXPECT_EQ(two.addressCaption, Q("比赛地点"));
    EXPECT_EQ(two.classCaption, Q("赛事类别"));
    EXPECT_TRUE(two.classEnabled);
    EXPECT_TRUE(two.finishedVisible);

    // Type 3 mirrors type 1: the name field is open and the address closed, and the finished mark
    // is hidden, which neither other type does.
    const PlanPageLook three = PlanOpenerLook(3, 4);
    EXPECT_TRUE(three.addEnabled);
    EXPECT_EQ(three.nameCaption, Q("来训单位"));
    EXPECT_TRUE(three.nameEnabled);
    EXPECT_EQ(three.addressCaption, QString());
    EXPECT_FALSE(three.addressEnabled);
    EXPECT_FALSE(three.classEnabled);
    EXPECT_FALSE(three.finishedVisible);
}

TEST(TeamRulesTest, PathsAreSegmentsWithTheEmptyYearKept)
{
    // An empty year still leaves its slash at the end, so the number of segments stays at five.
    // Chinese text is percent-encoded from its UTF-8 bytes, three bytes per character here.
    EXPECT_EQ(SchoolListPath(Q("320101"), Q("SC01"), 2, Q("游泳组"), QString()), Q("320101/SC01/2/%E6%B8%B8%E6%B3%B3%E7%BB%84/"));
    // A slash inside a value becomes %2F and a space %20, so neither can split a segment or shift
    // the ones after it.
    EXPECT_EQ(SchoolListPath(Q("O1"), Q("S/1"), 0, Q("a b"), Q("2026")), Q("O1/S%2F1/0/a%20b/2026"));
    EXPECT_EQ(SchoolChangePath(Q("O1"), Q("S1"), Q("FP"), Q("SC01"), Q("7")), Q("O1/S1|FP/SC01/7"));
    // Each part is encoded before joining: the slash in F/P turns into %2F, while the bar between
    // the second and third arguments stays literal and keeps both in one segment.
    EXPECT_EQ(SchoolChangePath(Q("O1"), Q("S1"), Q("F/P"), Q("SC01"), Q("7/8")), Q("O1/S1|F%2FP/SC01/7%2F8"));
    EXPECT_EQ(PlanDeleteTag(1), 11);
    EXPECT_EQ(PlanDeleteTag(2), 12);
    // Types 1 and 2 map to 10 plus the type, but type 3 must not follow that pattern: 13 is the
    // tag TeamDelete handles as a line-up row, so a visiting unit would be deleted from the wrong
    // place.
    EXPECT_EQ(PlanDeleteTag(3), TagVisitingUnit);
    EXPECT_NE(PlanDeleteTag(3), TagLineup);
}

TEST(TeamRulesTest, PlanRowsTitlesAndTheSaveBody)
{
    // The source row is deliberately partial and carries an unknown key, to show that the row data
    // has a fixed set of keys whatever the service sends.
    const Json rows = Json::array({{{"title", "外训 A"},
                                    {"details", "杭州\t2026-01-01"},
                                    {"planid", "7"},
                                    {"schoolid", "SC01"},
                                    {"isfinished", "0"},
                                    {"extra", "x"}}});
    const ListRow row = PlanRow(rows, 0);
    EXPECT_EQ(row.text, Q("外训 A"));
    EXPECT_EQ(row.detail, Q("杭州\t2026-01-01"));
    EXPECT_EQ(row.button, Q("删除"));
    // QStringList equality depends on order, so this pins the key sequence as well as the set.
    // title, details and extra are left out, and absent fields such as teamname still get a key.
    EXPECT_EQ(KeysOf(row.data), (QStringList{"schoolid", "planid", "plantype", "groupsport", "planyear", "teamname",
                                             "gamename", "gameclass", "address", "startdate", "enddate", "counts1",
                                             "counts2", "counts3", "remark", "isfinished"}));
    EXPECT_EQ(Text(row.data["planid"]), Q("7"));
    EXPECT_EQ(Text(row.data["teamname"]), QString());

    EXPECT_EQ(PlanListTitle(Q("游泳组"), 1), Q("游泳组 外训计划及实施情况"));
    EXPECT_EQ(PlanListTitle(Q("游泳组"), 2), Q("游泳组 外赛计划及实施情况"));
    EXPECT_EQ(PlanListTitle(Q("游泳组"), 3), Q("游泳组 外来训练单位登记"));
    // A type without a title gives nullopt, which a caller can tell apart from an empty title.
    EXPECT_EQ(PlanListTitle(Q("游泳组"), 4), std::nullopt);

    // The braces fill PlanEntry by position, so reordering its members would silently move values.
    // The fourth value is the address, though the body lists gameaddress ahead of gameclass in its
    // own order.
    PlanEntry e{Q("游泳组"), Q("一队"), Q("全国锦标赛"), Q("杭州"), Q("全国锦标赛"), Q("2026-05-01"),
                Q("2026-05-09"), Q("8"), Q("2"), Q("1"), Q("备注"), true};
    const Json body = PlanSaveBody(Q("O1"), Q("SC01"), 2, -1, e, Q("FP"));
    EXPECT_EQ(KeysOf(body), (QStringList{"orgid", "schoolid", "functype", "trainingid", "sport", "teamname", "gamename",
                                         "gameaddress", "gameclass", "startdate", "enddate", "athletecounts",
                                         "coachcounts", "staffcounts", "remark", "isfinished", "functionpass"}));
    EXPECT_EQ(Text(body["functype"]), Q("2"));
    // The id passes through unchanged, negative or not, and reads back as text.
    EXPECT_EQ(Text(body["trainingid"]), Q("-1"));
    EXPECT_EQ(Text(body["sport"]), Q("游泳组"));
    EXPECT_EQ(Text(body["gameaddress"]), Q("杭州"));
    EXPECT_EQ(Text(body["isfinished"]), Q("1"));
    // The flag is sent as 1 or 0 rather than true or false; flipping it on the same entry covers
    // the second form.
    e.finished = false;
    EXPECT_EQ(Text(PlanSaveBody(Q("O1"), Q("SC01"), 1, 7, e, Q("FP"))["isfinished"]), Q("0"));
}

TEST(TeamRulesTest, TrainingRowsTitlesAndTheSaveBody)
{
    // The rows differ on purpose: only the second has a name, and it lacks trainingid and
    // athleteid.
    const Json rows = Json::array({{{"title", "张三"}, {"trainingid", "5"}, {"type", "0"}, {"athleteid", "A1"}},
                                   {{"title", "王教练"}, {"type", "1"}, {"name", "王教练"}}});
    const ListRow first = TrainingRow(rows, 0);
    EXPECT_EQ(first.button, Q("操作"));
    // name is missing here because the first row has none. It is an optional key, unlike address
    // or teamname, which appear even when the source lacks them.
    EXPECT_EQ(KeysOf(first.data), (QStringList{"schoolid", "trainingid", "type", "trainingtype", "groupsport",
                                               "trainingyear", "teamname", "athleteid", "address", "startdate",
                                               "enddate", "remark", "isfinished"}));
    // The name is kept when the service sends it.
    EXPECT_EQ(Text(TrainingRow(rows, 1).data["name"]), Q("王教练"));

    EXPECT_EQ(TrainingListTitle(Q("游泳组"), 0), Q("游泳组 国家队集训情况(运动员)"));
    EXPECT_EQ(TrainingListTitle(Q("游泳组"), 1), Q("游泳组 国家队集训情况(教练员)"));
    // Training types count from 0, unlike plan types, which start at 1, so 2 is already out of
    // range.
    EXPECT_EQ(TrainingListTitle(Q("游泳组"), 2), std::nullopt);

    const Json body = TrainingSaveBody(Q("O1"), 1, -1,
                                       {Q("D0023"), Q("国家队集训"), Q("国家队"), Q("2026-01-01"), Q("2026-02-01"),
                                        Q("北京"), Q("备注")},
                                       Q("FP"));
    // Unlike the plan body, this one has no schoolid or sport; the first entry value goes out as
    // athleteid.
    EXPECT_EQ(KeysOf(body), (QStringList{"orgid", "athleteid", "functype", "trainingid", "trainingtype", "teamname",
                                         "startdate", "enddate", "address", "remark", "functionpass"}));
    EXPECT_EQ(Text(body["athleteid"]), Q("D0023"));
    EXPECT_EQ(Text(body["functype"]), Q("1"));
    EXPECT_EQ(Text(body["trainingid"]), Q("-1"));
    EXPECT_EQ(Text(body["address"]), Q("北京"));
}

TEST(TeamRulesTest, LineupSelectWithAndWithoutSportAndYear)
{
    // The text is compared exactly, so the doubled spaces and the trailing one are part of the
    // expectation. The left outer join keeps result rows that have no matching athlete record,
    // with Name then null.
    const QString head = Q("select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,"
                           "GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,"
                           "Ismain,Coaches,Remark,a.SchoolID,a.SportName from  IRS_GameResult_Athlete a"
                           " left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid "
                           " where a.OrgID='O1'  and a.SchoolID='SC01' and Type=9 ");
    const QString tail = Q(" order by a.SportName,a.EnrollYear DESC,ResultID DESC");
    // The optional conditions go between the fixed head and the order clause, sport before year.
    EXPECT_EQ(LineupListSql(Q("O1"), Q("SC01"), Q("游泳"), Q("2026")),
              head + Q(" and a.SportName='游泳'  and a.EnrollYear='2026' ") + tail);
    // An empty sport or year drops its whole condition instead of comparing with an empty string,
    // so the list covers all values.
    EXPECT_EQ(LineupListSql(Q("O1"), Q("SC01"), QString(), QString()), head + tail);
    // A single quote in a value is doubled, which keeps it inside the SQL literal: 游'泳 becomes
    // 游''泳.
    EXPECT_EQ(LineupListSql(Q("O1"), Q("SC01"), Q("游'泳"), QString()), head + Q(" and a.SportName='游''泳' ") + tail);
    EXPECT_TRUE(LineupListSql(Q("O'1"), Q("S'C"), QString(), QString()).contains(Q("a.OrgID='O''1'  and a.SchoolID='S''C'")));
    // EventName1 is the alias built in the select from GameGroup and EventName. Ismain is selected
    // but is not among these fields.
    EXPECT_EQ(LineupFields, Q("gameClass;gameName;gameDate;gameAddr;GameGroup;EventName;EventName1;gameResult;gameRank;"
                              "RecordType;ResultID;SchoolID;athleteID;Name;Type;SportName;Coaches;Remark"));
}

TEST(TeamRulesTest, LineupRowsTitleAndTheSaveBody)
{
    // Keys use the mixed case of LineupFields, and the empty Remark sets up the case without a
    // remark. The row is not const because Remark changes below.
    Json row = {{"gameClass", "全运会"},  {"gameName", "第十五届全运会"}, {"gameDate", "2025-11-09"},
                {"gameAddr", "广州"},     {"GameGroup", "男子"},          {"EventName", "100米"},
                {"EventName1", "男子100米"}, {"gameResult", "10.50"},     {"gameRank", "3"},
                {"RecordType", "前三名"}, {"ResultID", "41"},             {"SchoolID", "SC01"},
                {"athleteID", "A1"},      {"Name", "张三"},               {"Type", "9"},
                {"SportName", "田径"},    {"Coaches", "王教练"},          {"Remark", ""}};
    ListRow r = LineupRow(Json::array({row}), 0);
    EXPECT_EQ(r.text, Q("第十五届全运会\t田径\t全运会\t广州"));
    // The detail line takes EventName1, the joined form, labels gameResult as the previous result
    // and RecordType as the target; gameRank is not shown.
    EXPECT_EQ(r.detail, Q("张三\t田径\t男子100米\t上届:10.50\t目标:前三名"));
    EXPECT_EQ(r.button, Q("删除"));
    // Keys turn to lower case and two are renamed: Name becomes athletename and Type becomes
    // resulttype. EventName1 is not carried over.
    EXPECT_EQ(KeysOf(r.data), (QStringList{"athleteid", "athletename", "resultid", "schoolid", "gamename", "gameclass",
                                           "gamedate", "gameaddr", "resulttype", "gamegroup", "eventname",
                                           "recordtype", "gameresult", "gamerank", "sportname", "coaches", "remark"}));
    EXPECT_EQ(Text(r.data["athletename"]), Q("张三"));
    EXPECT_EQ(Text(r.data["resulttype"]), Q("9"));
    row["Remark"] = "重点";
    // A remark adds one more tab and bracketed part; with an empty one, the text above ends at the
    // address without a stray tab.
    EXPECT_EQ(LineupRow(Json::array({row}), 0).text, Q("第十五届全运会\t田径\t全运会\t广州\t【重点】"));

    // Sport and year each bring their own suffix only when filled in, so either may be missing
    // without leaving a gap before the fixed ending.
    EXPECT_EQ(LineupTitle(Q("演示体校"), QString(), QString()), Q("演示体校 大赛备战名单"));
    EXPECT_EQ(LineupTitle(Q("演示体校"), Q("田径"), QString()), Q("演示体校田径项目 大赛备战名单"));
    EXPECT_EQ(LineupTitle(Q("演示体校"), Q("田径"), Q("2026")), Q("演示体校田径项目2026年度 大赛备战名单"));
    EXPECT_EQ(LineupTitle(Q("演示体校"), QString(), Q("2026")), Q("演示体校2026年度 大赛备战名单"));

    const LineupEntry e{Q("张三|A1"), Q("田径"), Q("全运会"), Q("全运会"), Q("广州"), Q("100米"),
                        Q("10.50"),   Q("前三名"), Q("备注"), Q("王教练")};
    const Json body = LineupSaveBody(Q("O1"), Q("SC01"), e, Q("FP"));
    EXPECT_EQ(KeysOf(body), (QStringList{"functype", "datatype", "orgid", "athleteid", "sportname", "gamename",
                                         "gameclass", "gameaddress", "eventname", "result", "place", "remark", "coach",
                                         "gender", "functionpass", "schoolid"}));
    // functype and datatype do not come from the entry. The 9 matches the Type=9 condition in the
    // list select, which keeps saved entries within that list's filter.
    EXPECT_EQ(Text(body["functype"]), Q("3"));
    EXPECT_EQ(Text(body["datatype"]), Q("9"));
    // The athlete value goes out whole, name and id with the bar between them; the builder does
    // not split it.
    EXPECT_EQ(Text(body["athleteid"]), Q("张三|A1"));
    EXPECT_EQ(Text(body["place"]), Q("前三名"));
    // gender has no source in the entry, yet its key is still sent, with an empty value.
    EXPECT_EQ(Text(body["gender"]), QString());
}

TEST(TeamRulesTest, DeletesByTag)
{
    const Json plan = {{"schoolid", "SC01"}, {"planid", "7"}};
    struct Case
    {
        int tag;
        const char *question, *interfaceName;
    };
    // The three plan tags share one interface and differ only in the question shown. The questions
    // hold bare carriage returns, which the exact comparison includes.
    const Case cases[] = {
        {11, "继续操作将删除该项外训记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？",
         "APP_School_Delete_TrainingPlan"},
        {12, "继续操作将删除该项外赛记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？",
         "APP_School_Delete_TrainingPlan"},
        {14, "继续操作将删除该项外来训练记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？",
         "APP_School_Delete_TrainingPlan"}};
    for (const Case &c : cases) {
        const auto cmd = TeamDelete(c.tag, plan, Q("O1"), Q("S1"), Q("FP"));
        // ASSERT stops the test here when no command comes back, because the lines below
        // dereference the result.
        ASSERT_TRUE(cmd) << c.tag;
        EXPECT_EQ(cmd->confirmation, Q(c.question));
        EXPECT_EQ(cmd->interfaceName, Q(c.interfaceName));
        EXPECT_EQ(cmd->path, Q("O1/S1|FP/SC01/7"));
        // A command carries either an interface with a path or an SQL statement; the unused side
        // stays empty.
        EXPECT_TRUE(cmd->sql.isEmpty());
    }
    // The same path shape is used, but the last segment comes from trainingid instead of planid.
    const auto training = TeamDelete(21, {{"schoolid", "SC01"}, {"trainingid", "5"}}, Q("O1"), Q("S1"), Q("FP"));
    ASSERT_TRUE(training);
    EXPECT_EQ(training->confirmation, Q("继续操作将删除该项集训记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"));
    EXPECT_EQ(training->interfaceName, Q("APP_School_Delete_Training"));
    EXPECT_EQ(training->path, Q("O1/S1|FP/SC01/5"));

    const auto lineup = TeamDelete(13, {{"resultid", "41"}}, Q("O'1"), Q("S1"), Q("FP"));
    ASSERT_TRUE(lineup);
    EXPECT_EQ(lineup->confirmation, Q("继续操作将删除该项大赛备战记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"));
    EXPECT_TRUE(lineup->interfaceName.isEmpty());
    // The organisation is a quoted literal with its quote doubled, while ResultID is placed bare
    // as a number. That is why the id has to be a whole number before any statement is built.
    EXPECT_EQ(lineup->sql, Q("delete from IRS_GameResult_Athlete where OrgID='O''1' and ResultID=41 "));
    // A row whose id is no whole number deletes nothing.
    EXPECT_FALSE(TeamDelete(13, {{"resultid", "41 or 1=1"}}, Q("O1"), Q("S1"), Q("FP")));
    // An empty id is refused too; otherwise the statement would end in a comparison with no value.
    EXPECT_FALSE(TeamDelete(13, {{"resultid", ""}}, Q("O1"), Q("S1"), Q("FP")));
    // The row is a valid plan row, so the unknown tag alone causes the empty result.
    EXPECT_FALSE(TeamDelete(7, plan, Q("O1"), Q("S1"), Q("FP")));
}
