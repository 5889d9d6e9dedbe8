// URL parts, bodies, SQL, list texts and titles of a record's pictures, linked data, commands
// and rights, as exact texts.
#include "StaffLinkedRequests.h"
#include "StaffRightsRequests.h"

#include <gtest/gtest.h>

namespace {

// Comparing the dumped text instead of the Json values makes key order and string quoting part of
// each expectation: a number sent as 5 instead of "5" fails.
QString Dump(const Json &body)
{
    return DumpJsonText(body);
}

// Wraps one record in the array shape the item builders take, so the tests below always pass row
// index 0. The explicit Json::array keeps the braces from being read as an object.
Json Rows(Json row)
{
    return Json::array({std::move(row)});
}

} // namespace

TEST(StaffLinkedRequestsTest, UrlPartsKeepEachValueInItsSegment)
{
    struct Case
    {
        QString got;
        QString expected;
    };
    // The odd rows carry the rules. ListUrlPart adds the staff id to the user as "U1|S9" for 22
    // but leaves it out for 0 and 21. Chinese text is percent-encoded as UTF-8, and a slash inside
    // a value becomes %2F, so "A/B" stays one segment, while the bar is left as it is. An empty
    // value still keeps its slash, as in "O1/S9|FP/S2/". GameAddUrlPart gets "Cup|15" ready
    // joined; GameDeleteUrlPart joins name and id to the same text.
    const Case cases[] = {
        {StaffLinked::PhotoUrlPart("O1", "S2", "21"), "O1/S2/21/0"},
        {StaffLinked::PhotoDeleteUrlPart("O1", "S2", "21", "S1"), "O1/S2/21/0/S1"},
        {StaffLinked::EntryPictureUrlPart("O1", "S2", 23, "77"), "O1/S2/23/77"},
        {StaffLinked::ListUrlPart("U1", 0, "S9", "O1", "S2"), "U1/O1/S2"},
        {StaffLinked::ListUrlPart("U1", 21, "S9", "O1", "S2"), "U1/O1/S2"},
        {StaffLinked::ListUrlPart("U1", 22, "S9", "O1", "S2"), "U1|S9/O1/S2"},
        {StaffLinked::JudgeScoreUrlPart("O1", "S2", "S1"), "O1/S2/S1"},
        {StaffLinked::JudgeResumeUrlPart("U1", "O1", "S2", "S1", "S9"), "U1/O1/S2/S1|S9"},
        {StaffRights::DeclareUrlPart("u7", "S9", "A1", "S2"), "u7|S9/A1/S2"},
        {StaffRights::SchoolCancelUrlPart("O1", "S2", "S9", "FP"), "O1/S2/S9|FP"},
        {StaffRights::GroupNoUrlPart("U1", "S1", "O1", "S2", 0), "U1|S1/O1/S2/0"},
        {StaffRights::SportsListUrlPart("O1", "S2"), "O1/S2"},
        {StaffRights::SportAddUrlPart({"O1", "S9", "FP"}, "S2", "游泳"), "O1/S9|FP/S2/%E6%B8%B8%E6%B3%B3"},
        {StaffRights::UnitDeclareAddUrlPart({"O1", "S9", "FP"}, "一中", "A/B"), "O1/S9|FP/%E4%B8%80%E4%B8%AD/A%2FB"},
        {StaffRights::SetUnitDeclareUrlPart({"O1", "S9", "FP"}, "S2", ""), "O1/S9|FP/S2/"},
        {StaffRights::GameAddUrlPart({"O1", "S9", "FP"}, "S2", "Cup|15"), "O1/S9|FP/S2/Cup|15"},
        {StaffRights::GameDeleteUrlPart({"O1", "S9", "FP"}, "S2", "Cup", "15"), "O1/S9|FP/S2/Cup|15"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(StaffLinkedRequestsTest, ItemTextsDetailsAndValues)
{
    // Years "0" and the empty sport and event are there to reach the fallbacks of the display
    // text.
    const Json resume = Rows({{"resumeid", "7"},
                              {"startdate", "2012-01-01"},
                              {"enddate", "2016-01-01"},
                              {"unit", "一中"},
                              {"years", "0"},
                              {"sport", ""},
                              {"event", ""},
                              {"post", "主教练"},
                              {"bestresult", "冠军"}});
    // Text and detail fill the gaps: years "0" shows as "--", the empty sport takes the passed 游泳
    // and the empty event becomes "----". The data keeps the raw values, so a later edit starts
    // from what was stored, not from the placeholders.
    LinkedItem item = StaffLinked::ResumeItem(resume, 0, "S2", "游泳");
    EXPECT_EQ(item.text, "2012-01-01\t\t2016-01-01\t\t一中【--年】");
    EXPECT_EQ(item.detail, "游泳\t\t----\t\t主教练\t\t冠军");
    EXPECT_EQ(Dump(item.data),
              R"({"staffid":"S2","resumeid":"7","startdate":"2012-01-01","enddate":"2016-01-01",)"
              R"("unit":"一中","sport":"","event":"","post":"主教练","bestresult":"冠军","years":"0"})");
    // Fields absent from the row read as empty text and the tabs stay, so the columns keep their
    // places; a nonzero year count is shown as it is.
    EXPECT_EQ(
        StaffLinked::ResumeItem(Rows({{"years", "4"}, {"event", "100米"}, {"sport", "田径"}}), 0, "S2", "游泳").text,
        "\t\t\t\t【4年】");

    // Unlike the resume, the training columns are parted by single tabs, and class, type and mode
    // share the last column.
    item = StaffLinked::TrainingItem(Rows({{"trainingid", "3"},
                                           {"startdate", "a"},
                                           {"enddate", "b"},
                                           {"trainingclass", "班"},
                                           {"trainingtype", "省级"},
                                           {"trainingmode", "在职"},
                                           {"unit", "u"},
                                           {"place", "p"},
                                           {"teacher", "t"},
                                           {"result", "r"}}),
                                     0, "S2");
    EXPECT_EQ(item.text, "a\tb\t班【省级 在职】");
    EXPECT_EQ(item.detail, "u\tp\tt\tr");
    EXPECT_EQ(item.data.value("trainingid", ""), "3");

    item = StaffLinked::ResearchItem(Rows({{"publishid", "9"},
                                           {"publishdate", "2020-05-01"},
                                           {"publication", "期刊"},
                                           {"researchtype", "著作"},
                                           {"researchlevel", "国家级"},
                                           {"content", "书"},
                                           {"authorrank", "第一作者"}}),
                                     0, "S2");
    EXPECT_EQ(item.text, "2020-05-01\t期刊【著作 国家级】");
    EXPECT_EQ(item.detail, "书\t第一作者");

    // The dates merge into one column joined by 至, and the three figures get their wording here: 3
    // days, 2 points a day, 6 in all.
    item = StaffLinked::JudgeItem(Rows({{"dutyname", "主裁"},
                                        {"gamename", "市运会"},
                                        {"gameclass", "市级"},
                                        {"sportenroll", "游泳"},
                                        {"startdate", "d1"},
                                        {"enddate", "d2"},
                                        {"dutydays", "3"},
                                        {"dutyscore", "2"},
                                        {"score", "6"}}),
                                  0, "S2");
    EXPECT_EQ(item.text, "主裁\t市运会【市级】\t游泳");
    EXPECT_EQ(item.detail, "d1至d2\t共3天\t每天2分\t共计6分");

    // Built from plain values, not from a row. The year appears only in the detail; the data
    // carries just the id and name.
    item = StaffRights::GameItem("15", "市运会", "2021");
    EXPECT_EQ(item.detail, "序号：15\t2021年");
    EXPECT_EQ(Dump(item.data), R"({"gameid":"15","gamename":"市运会"})");
    // The arguments run unit first, declared name second, but the display turns them round: the
    // declared name is the main text and the unit the detail.
    item = StaffRights::UnitDeclareItem("一中", "一中二队");
    EXPECT_EQ(item.text, "一中二队");
    EXPECT_EQ(item.detail, "一中");
}

TEST(StaffLinkedRequestsTest, TitlesAndYears)
{
    EXPECT_EQ(StaffLinked::CountTitle("张三", "培训经历", 0), "张三 培训经历 资料 共有：0 条");
    // The scores come in as this year, total, last year, and the title says them as last year,
    // this year, total: {"5", "30", "8"} reads 8, 5, 30.
    EXPECT_EQ(StaffLinked::JudgeCountTitle("李四", 2, {"5", "30", "8"}),
              "李四 执裁简历资料 共有：2 条，上年度积分：8分，本年度积分：5分，个人总积分：30分");
    // Only the year numbers are subtracted: 2016 - 2012 gives 4, although these dates are two
    // months short of four full years.
    EXPECT_EQ(StaffLinked::YearsBetween("2012-03-01", "2016-01-01"), "4");
    // A year that can't be read counts as 0, so the result is 2016 - 0 and not an error or an
    // empty text.
    EXPECT_EQ(StaffLinked::YearsBetween("abcd-03-01", "2016-01-01"), "2016");
}

TEST(StaffLinkedRequestsTest, BodiesKeepTheServiceOrder)
{
    // The value list is positional. The unit comes last in it, after the best result, so swapping
    // two entries would put values under the wrong keys without any error.
    EXPECT_EQ(Dump(StaffLinked::ResumeSaveBody("O1", "S2", {"a", "b", "c", "d", "e", "f", "g", "h"}, "FP")),
              R"({"orgid":"O1","staffid":"S2","startdate":"a","enddate":"b","sport":"c","event":"d","post":"e",)"
              R"("years":"f","bestresult":"g","unit":"h","functionpass":"FP"})");
    // An empty record id is still sent as "id":"" and not dropped.
    EXPECT_EQ(Dump(StaffLinked::JudgeSaveBody("O1", "S2", {"a", "b", "c", "d", "e", "f", "g"}, "", "FP")),
              R"({"orgid":"O1","staffid":"S2","startdate":"a","enddate":"b","sport":"c","gamename":"d",)"
              R"("address":"e","gameclass":"f","dutyname":"g","id":"","functionpass":"FP"})");
    // The function number is passed as an int but goes out as text.
    EXPECT_EQ(Dump(StaffLinked::DeleteBody(5, "O1", "S2", "7", "FP")),
              R"({"functype":"5","orgid":"O1","staffid":"S2","infoid":"7","functionpass":"FP"})");
    // Here functype is fixed at "4"; the caller's 24 travels in infotype instead.
    EXPECT_EQ(Dump(StaffLinked::PictureClearBody("O1", "S2", 24, "7", "FP")),
              R"({"functype":"4","orgid":"O1","staffid":"S2","infotype":"24","infoid":"7","functionpass":"FP"})");
    // The mobile and user name have no input here, yet their keys are sent empty, and randpassword
    // is set to "1".
    EXPECT_EQ(Dump(StaffRights::InitPasswordBody({"O1", "S2", "U7", "adm", "pw", "FP"})),
              R"({"orgid":"O1","staffid":"S2","userid":"U7","usermobile":"","username":"","adminuserid":"adm",)"
              R"("adminpassword":"pw","randpassword":"1","functionpass":"FP"})");
    EXPECT_EQ(Dump(StaffRights::PeriodBody("O1", "S1", "S2", "FP", "a", "b")),
              R"({"orgid":"O1","mstaffid":"S1","staffid":"S2","functionpass":"FP","impowerstarttime":"a",)"
              R"("impowerendtime":"b"})");
    // With no new password the line ends right after the colon, and the two lines are parted by a
    // bare \r.
    EXPECT_EQ(StaffRights::InitPasswordMessage("U7", ""), "【U7】密码已重置为:\r该用户下次登录必须修改密码！");
}

TEST(StaffLinkedRequestsTest, RightsSqlQuotesItsValues)
{
    EXPECT_EQ(StaffRights::UnitDeclareSql("O1", "一中"),
              "select * from Info_Unit_Declare where OrgID='O1'  and fUnitName='一中'  order by fUnitName_Declare");
    // Each quote inside the value is doubled, so x' or '1'='1 stays one text literal compared with
    // StaffID and can't end the condition early.
    EXPECT_EQ(StaffRights::GameRightsSql("O1", "x' or '1'='1"),
              "select a.GameID,b.GameName,b.EnrollYear from Info_Staff_Games a left outer join Info_Games b on "
              "a.OrgID=b.OrgID and a.GameID=b.GameID where a.OrgID='O1'  and a.StaffID='x'' or ''1''=''1'  order by "
              "GameID DESC");
    // Single digits are padded: 9:5:7 on 3 March becomes "2021-03-03 09:05:07".
    EXPECT_EQ(StaffRights::PeriodTimeText(QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7))), "2021-03-03 09:05:07");
}
