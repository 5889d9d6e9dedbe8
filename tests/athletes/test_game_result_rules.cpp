// The game-result rules as plain functions: SQL text, list items, line parsing.
#include "gameresults/GameResultRules.h"

#include <gtest/gtest.h>

TEST(GameResultRules, FitnessAddonQuotesEveryId)
{
    EXPECT_EQ(FitnessQueryAddon({"A1"}), QStringLiteral(" a.fGlid in ('A1' )"));
    // A quote inside an ID is doubled, so x' or '1'='1 stays one text literal in the list and
    // cannot end it. The blank before the closing bracket belongs to the text and comes with a
    // single ID too.
    EXPECT_EQ(FitnessQueryAddon({"A1", "x' or '1'='1"}), QStringLiteral(" a.fGlid in ('A1','x'' or ''1''=''1' )"));
}

TEST(GameResultRules, ResultListSqlForSchoolAndOtherOrganisations)
{
    GameResultQuery q{true, "100", "X01", "A7", "320101200801011234", ""};
    // The first half reads the athlete's own rows, Type 0 and 1, by athlete ID; the second finds
    // Type 2 rows by ID number under another athlete ID. The type sets do not overlap, so a row
    // cannot come from both halves, and the one ORDER BY at the end sorts the joined result.
    EXPECT_EQ(
        GameResultListSql(q),
        "select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,"
        "GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,a.SchoolID,SportName from  "
        "IRS_GameResult_Athlete a left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid  "
        "where a.OrgID='100'  and a.SchoolID='X01' and Type in (0,1)  and a.AthleteID='A7'  union "
        "select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,"
        "GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,a.SchoolID,SportName from  "
        "IRS_GameResult_Athlete a  left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid  "
        "where a.OrgID='100'  and a.IDCardNo='320101200801011234' and Type=2  and a.AthleteID<>'A7'  "
        "order by ResultID DESC");
    // Without an ID number no linked part; a quote typed into the stored number stays a literal.
    q.idCard.clear();
    EXPECT_TRUE(GameResultListSql(q).endsWith("and Type in (0,1)  and a.AthleteID='A7'  order by ResultID DESC"));
    // For other organisations the own rows come from Result_Game, with the literal 0 as Type and
    // its id as ResultID, so that both halves of the union have matching columns. The second half
    // then takes Type 1 as well as 2.
    q.schoolOrg = false;
    q.idCard = "32'01";
    EXPECT_EQ(
        GameResultListSql(q),
        "select 0 as Type,a.athleteID,c.fxm as Name,id as ResultID,gameClass,gameName,gameDate,gameAddr,"
        "GameGroup,EventName,GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,"
        "a.SchoolID,b.TeamName as SportName from ( school..Result_Game a  left outer join tbAthlete_info c on "
        "a.SchoolID=c.SchoolID and a.AthleteID=c.fGlid ) left outer join school..Info_Team b on "
        "a.schoolid=b.schoolID and a.TeamID=b.TeamID where a.SchoolID='X01' and a.AthleteID='A7'  union "
        "select Type,a.athleteID,c.fxm as Name,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup,EventName,"
        "GameGroup+EventName as EventName1,gameResult,gameRank,RecordType,Ismain,Remark,a.SchoolID,SportName from  "
        "IRS_GameResult_Athlete a  left outer join tbAthlete_info c on a.OrgID=c.OrgID and a.AthleteID=c.fGlid  "
        "where a.OrgID='100'  and a.IDCardNo='32''01' and a.Type in (1,2)  and a.AthleteID<>'A7'  "
        "order by gameDate DESC, ResultID DESC");
    // A game node: no athlete, the node's condition instead.
    const GameResultQuery game{true, "100", "X01", "", "", GameNodeCondition("省运会's", "省运会", "2026", true)};
    // An empty athlete ID drops both the athlete filter and the linked half; the node's condition
    // takes their place, with the quote in 省运会's already doubled.
    EXPECT_TRUE(GameResultListSql(game).endsWith("and Type in (0,1)  and GameName='省运会''s'  and GameClass='省运会'  "
                                                 "and EnrollYear='2026'  order by ResultID DESC"));
    // The last argument picks how the year is matched: true compares EnrollYear, false takes the
    // first four characters of GameDate, so 2025-06-01 falls under 2025.
    EXPECT_EQ(GameNodeCondition("G", "C", "2025", false),
              " and GameName='G'  and GameClass='C'  and left(GameDate,4)='2025' ");
    EXPECT_EQ(SavedGameCondition("G", "C"), " and GameName='G'  and GameClass='C' ");
    // The lookup goes by the ID number and leaves out the rows of athlete A7. It joins group and
    // event under the name EventName, where the list query calls that column EventName1.
    EXPECT_EQ(GameResultLookupSql("100", "3201", true, "A7"),
              "select Type,athleteID,ResultID,gameClass,gameName,gameDate,gameAddr,GameGroup+EventName as EventName,"
              "gameResult,gameRank,RecordType,Ismain,SchoolID,SportName from  IRS_GameResult_Athlete where OrgID='100' "
              " and IDCardNo='3201' and Type in (1,2)  and AthleteID<>'A7'  order by ResultID DESC");
}

TEST(GameResultRules, StatementsAndPathsCheckTheirValues)
{
    EXPECT_EQ(ResultLinkSql("100", "55", true),
              "update IRS_GameResult_Athlete set Type=2 where OrgID='100' and ResultID=55 ");
    EXPECT_EQ(ResultLinkSql("100", "55", false),
              "update IRS_GameResult_Athlete set Type=1 where OrgID='100' and ResultID=55 ");
    // The result ID goes into the statement without quotes, so a text that is not a number yields
    // no statement at all.
    EXPECT_FALSE(ResultLinkSql("100", "55 or 1=1", true));
    // The result's own row comes first and its coach rows second; the page sends them in this
    // order and stops if the first one fails.
    EXPECT_EQ(ResultDeleteSql(true, "100", "X01", "55").value(),
              QStringList({"delete from IRS_GameResult_Athlete where OrgID='100' and ResultID=55 ",
                           "delete from IRS_GameResult_Athlete_Coach where OrgID='100'  and ResultID=55"}));
    EXPECT_EQ(ResultDeleteSql(false, "100", "X'01", "55").value(),
              QStringList({"delete from school..Result_Game where SchoolID='X''01' and ID=55 ",
                           "delete from school..Result_Game_Master where schoolid='X''01'  and id=55"}));
    EXPECT_FALSE(ResultDeleteSql(true, "100", "X01", ""));
    // The outer join starts at the coach rows, so a coach without a matching staff entry still
    // gives a row, with nulls in the staff columns.
    EXPECT_EQ(ResultCoachSql(true, "100", "X01", "55").value(),
              "select b.StaffID,b.Name from IRS_GameResult_Athlete_Coach a left outer join Info_Staff b on "
              "a.StaffID=b.StaffID and a.OrgID=b.OrgID  and b.StaffType=23  where  a.OrgID='100' and a.ResultID=55");
    EXPECT_EQ(ResultCoachSql(false, "100", "X01", "55").value(),
              "select b.StaffID,b.Name from school..Result_Game_Master a left outer join Info_Staff b on "
              "a.masterID=b.StaffID  and b.OrgID='100' and b.StaffType=23  where  a.SchoolID='X01' and a.ID=55");
    // The coach list is one path segment: a "/" in a name cannot split the path.
    EXPECT_EQ(ResultCoachPath("100", "S1", "FP", true, "X01", "55", {"王五", "赵/六"}),
              "100/S1|FP/1/X01/55/%E7%8E%8B%E4%BA%94%3B%E8%B5%B5%2F%E5%85%AD");
}

TEST(GameResultRules, FreeFormLinesAreReadByTheirWords)
{
    const struct
    {
        QStringList cells;
        // The words decide, not just the position: 男子甲组 splits into gender 男子 and group 甲组, and
        // 女子乙组 is found even behind the event. With no group word, as in 100米 蛙泳, the first cell
        // is taken as the group and the second as the event. There 12 becomes the place, which
        // leaves 第二名 for the coach. 12.5 before 第1名 is a result, while a lone 3 is a place.
        QString group, event, gender, result, place, coach, record;
    } cases[] = {
        {{"张三", "男子甲组", "100米", "12.5", "第1名", "李四"}, "甲组", "100米", "男子", "12.5", "第1名", "李四", ""},
        {{"张三", "100米", "女子乙组", "3"}, "乙组", "100米", "女子", "", "3", "", ""},
        {{"张三", "甲组", "跳远", "5.20", "2"}, "甲组", "跳远", "", "5.20", "2", "", ""},
        {{"张三", "甲组", "柔道", "三", "王五"}, "甲组", "柔道", "", "", "三", "王五", ""},
        {{"张三", "！", "100米", "！", "！", "！", "破纪录", "多余"}, "", "100米", "", "", "！", "", "破纪录"},
        {{"张三", "男女混合U12组", "接力", "1"}, "U12组", "接力", "混合", "", "1", "", ""},
        {{"张三", "100米", "蛙泳", "12", "第二名"}, "100米", "蛙泳", "", "", "12", "第二名", ""},
    };
    for (const auto &c : cases) {
        const ResultLine l = ParseFreeFormCells(c.cells);
        const QString where = c.cells.join(' ');
        EXPECT_EQ(l.athlete, "张三") << where.toStdString();
        EXPECT_EQ(l.group, c.group) << where.toStdString();
        EXPECT_EQ(l.event, c.event) << where.toStdString();
        EXPECT_EQ(l.gender, c.gender) << where.toStdString();
        EXPECT_EQ(l.result, c.result) << where.toStdString();
        EXPECT_EQ(l.place, c.place) << where.toStdString();
        EXPECT_EQ(l.coach, c.coach) << where.toStdString();
        EXPECT_EQ(l.record, c.record) << where.toStdString();
    }
}

TEST(GameResultRules, TitledImportDerivations)
{
    const struct
    {
        // What is missing from its own column is taken out of another: 男子甲组100米 in the event
        // column gives 男子, 甲 and 100米. The group loses its 组 there, but 乙组 from the group or
        // gender column keeps it. Short forms are completed, 男 to 男子 and 混 to 混合.
        QString gender, group, event;
        QString outGender, outGroup, outEvent;
    } cases[] = {{"", "", "男子甲组100米", "男子", "甲", "100米"}, {"", "", "女子跳远", "女子", "", "跳远"},
                 {"男子乙组", "", "跳远", "男子", "乙组", "跳远"}, {"混", "", "接力", "混合", "", "接力"},
                 {"男", "甲组", "100米", "男子", "甲组", "100米"}, {"", "女子乙组", "200米", "女子", "乙组", "200米"}};
    for (const auto &c : cases) {
        ResultLine l;
        DeriveGenderGroupEvent(c.gender, c.group, c.event, l);
        EXPECT_EQ(l.gender, c.outGender) << c.event.toStdString();
        EXPECT_EQ(l.group, c.outGroup) << c.event.toStdString();
        EXPECT_EQ(l.event, c.outEvent) << c.event.toStdString();
    }
    const struct
    {
        // The result column may really hold a place. With no place given, 第三名 and whole numbers
        // such as 3 or 12 move over and the result is left empty; 9.8 has a decimal point and
        // stays. With 9.8 and place 2 both stay where they are.
        QString result, place, outResult, outPlace;
    } places[] = {{"第三名", "", "", "第三名"}, {"3", "", "", "3"},       {"12", "", "", "12"},
                  {"9.8", "", "9.8", ""},       {"9.8", "2", "9.8", "2"}, {"", "", "", ""}};
    for (const auto &p : places) {
        ResultLine l;
        DeriveResultPlace(p.result, p.place, l);
        EXPECT_EQ(l.result, p.outResult) << p.result.toStdString();
        EXPECT_EQ(l.place, p.outPlace) << p.result.toStdString();
    }
    // The year is put in front with 年 when the date lacks it. A date that begins with its year is
    // left alone, an empty date becomes the bare year, and without a year the date passes
    // unchanged.
    EXPECT_EQ(ComposeGameDate("05-01", "2019"), "2019年05-01");
    EXPECT_EQ(ComposeGameDate("2019-05-01", "2019"), "2019-05-01");
    EXPECT_EQ(ComposeGameDate("", "2019"), "2019");
    EXPECT_EQ(ComposeGameDate("05-01", ""), "05-01");
}

TEST(GameResultRules, GameClassFromTheWordsOfTheName)
{
    // Some names hold the words of two classes, so precedence matters: 省运会奥运项目 comes out as 奥运会,
    // and 市第三届省运动会 is provincial despite its first character. 青年 survives for the world
    // championships but not for the Asian ones. A name that fits no class gives an empty text.
    const std::pair<const char *, const char *> cases[] = {{"2026年世界青年锦标赛", "世界青年锦标赛"},
                                                           {"世界锦标赛", "世界锦标赛"},
                                                           {"亚洲青年锦标赛", "亚洲锦标赛"},
                                                           {"省运会奥运项目", "奥运会"},
                                                           {"全国青年运动会", ""},
                                                           {"市第三届省运动会", "省运会"},
                                                           {"  全国冠军赛  ", "全国冠军赛"},
                                                           {"国际分站赛", "国际分站赛"},
                                                           {"全国分站赛", "全国分站赛"},
                                                           {"亚洲杯", "亚洲杯"},
                                                           {"市级联赛", "市级比赛"},
                                                           {"友谊赛", ""}};
    for (const auto &[name, gameClass] : cases)
        EXPECT_EQ(GameClassFromName(QString::fromUtf8(name)), QString::fromUtf8(gameClass)) << name;
}

TEST(GameResultRules, ListItemsByResultType)
{
    // Numbers and type codes are texts here too. Type 0 marks the athlete's own result, 1 one from
    // outside and 2 a linked one; the button text follows from it.
    const Json own{{"gameName", "市运会"},   {"gameClass", "市运会"},    {"gameDate", "2026-05-01"},
                   {"gameAddr", "体育中心"}, {"Remark", "决赛"},         {"Name", "张三"},
                   {"SportName", "游泳"},    {"EventName1", "甲组50米"}, {"gameResult", "26.9"},
                   {"gameRank", "1"},        {"RecordType", ""},         {"Type", "0"},
                   {"ResultID", "9"},        {"athleteID", "A1"},        {"SchoolID", "X01"}};
    const ResultItemLook look = RegisteredResultItem(own);
    EXPECT_EQ(look.text, "市运会\t市运会\t2026-05-01\t体育中心\t【决赛】");
    // Rank 1 is dressed as 第1名, and the empty record type still leaves its tab, so the number of
    // columns stays the same.
    EXPECT_EQ(look.detail, "张三\t游泳\t甲组50米\t26.9\t第1名\t");
    EXPECT_EQ(look.button, "删除");
    EXPECT_EQ(look.data["resultid"], "9");
    EXPECT_EQ(look.data["athletename"], "张三");
    Json outside = own;
    // The two lists treat Type 1 differently: the registered list just labels it, while the lookup
    // list offers to link it.
    outside["Type"] = "1";
    EXPECT_EQ(RegisteredResultItem(outside).button, "外部成绩");
    outside["Type"] = "2";
    EXPECT_EQ(RegisteredResultItem(outside).button, "解除");
    EXPECT_EQ(LinkableResultItem(outside).button, "解除");
    outside["Type"] = "1";
    EXPECT_EQ(LinkableResultItem(outside).button, "关联");
    EXPECT_EQ(LinkableResultItem(outside).text, "市运会\t市运会\t2026-05-01");
    // A result without a rank shows no place, not "第名".
    for (const char *rank : {"", " "}) {
        outside["gameRank"] = rank;
        EXPECT_EQ(RegisteredResultItem(outside).detail, "张三\t游泳\t甲组50米\t26.9\t\t");
        // The second field is empty because this row has EventName1 but no EventName, the name the
        // lookup query gives the joined event.
        EXPECT_EQ(LinkableResultItem(outside).detail, "游泳\t\t26.9\t\t");
    }
}
