// Document, award and result-data lists against the stand-in.
#include "ListsSql.h"
#include "ListsTestSupport.h"

// Feeds the data module scripted replies and compares the list lines it builds, then the request
// it sent for them. The tests here share that path: script a reply, load into the fixture's list,
// read it back through ListLines. They end by replacing the reply with a refusal, which must leave
// one line holding the server's message. Replies are looked up at the time of the call, so a reply
// has to be set before the load that needs it.
TEST_F(ListsTest, ResultDocumentList)
{
    TDM &m = *dm;
    // The base row uses mixed-case column names, while the data expected on the line has
    // lower-case keys. The loader therefore has to match columns without regard to case.
    const Json doc = Row({{"OrgID", "O2"},
                          {"GameID", "3"},
                          {"SportID", "S5"},
                          {"Arrange_No", "41"},
                          {"DocType", "7"},
                          {"DocTypeName", "成绩公告"},
                          {"FileName", "a.xls"},
                          {"DocTime", "2026-05-01 10:00"},
                          {"DocStatus", "1"},
                          {"DocSize", "12"},
                          {"SportName", "田径"},
                          {"HasRecord", "1"},
                          {"EventName", "100米"},
                          {"Gender", "m"},
                          {"GroupName", "甲组"},
                          {"remark", "预赛"}});
    // The rows vary what the captions depend on. Status 1 gives 待审核 with 确认, 11 gives 已确认 with 操作,
    // and 0 gives neither a status nor a button. Gender "m" reads 男子 and an empty one 混合. Types 20
    // and 70 add the file name after a tab, which type 7 leaves out.
    const Json rows = Json::array(
        {doc,
         RowWith(
             doc,
             {{"DocType", "20"}, {"DocTypeName", "其它"}, {"FileName", "b.pdf"}, {"DocStatus", "11"}, {"Gender", ""}}),
         RowWith(doc, {{"DocType", "70"}, {"DocTypeName", "成绩册"}, {"FileName", "c.pdf"}, {"DocStatus", "0"}})});
    standIn->OnSql("IRS_Processing_Docs", StandInReply::Rows(rows));
    m.LoadResultDocList(&list, "O2", "3", "S5", "41", 2);
    const auto lines = ListLines(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "成绩公告");
    EXPECT_EQ(lines[0].detail, "待审核\t上传时间:2026-05-01 10:00\t大小:12K\t(田径男子甲组100米 预赛)");
    EXPECT_EQ(lines[0].button, "确认");
    // The line keeps the keys that identify the document plus its type, status and record flag,
    // not the captions. Arrange_No 41 is stored as scheduleid.
    EXPECT_EQ(DumpJsonText(lines[0].data), R"({"orgid":"O2","gameid":"3","sportid":"S5","scheduleid":"41",)"
                                           R"("doctype":"7","docstatus":"1","hasrecord":"1"})");
    EXPECT_EQ(lines[1].text, "其它\tb.pdf");
    EXPECT_EQ(lines[1].detail, "已确认\t上传时间:2026-05-01 10:00\t大小:12K\t(田径混合甲组100米 预赛)");
    EXPECT_EQ(lines[1].button, "操作");
    EXPECT_EQ(lines[2].text, "成绩册\tc.pdf");
    // Type 70 names the sport alone in the brackets, although its row carries the same event,
    // group and remark as the first.
    EXPECT_EQ(lines[2].detail, "上传时间:2026-05-01 10:00\t大小:12K\t(田径)");
    EXPECT_EQ(lines[2].button, "");
    // A filled list selects its first line. After a refusal nothing is selected, so the message
    // line is not taken for a document.
    EXPECT_EQ(list.currentRow(), 0);
    // The builder returns an optional. Should it refuse these arguments, the empty fallback
    // differs from the statement sent and the check fails.
    EXPECT_EQ(SqlTexts().last(), ListsSql::ResultDocListSql("O2", "3", "S5", "41", 2).value_or(""));
    EXPECT_EQ(SqlTitles().last(), ListsSql::ResultDocFields.toLower());

    // With 0 as the last argument the status prefix is dropped, even for the first row, whose
    // status is still 1.
    m.LoadResultDocList(&list, "O2", "3", "S5", "41", 0);
    EXPECT_TRUE(ListLines(list)[0].detail.startsWith("上传时间:"));

    standIn->OnSql("IRS_Processing_Docs", StandInReply::Code(-6, "拒绝"));
    m.LoadResultDocList(&list, "O2", "3", "S5", "41", 2);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "数据读取失败：拒绝");
    EXPECT_EQ(list.currentRow(), -1);

    // A game or item that is no number is refused before anything is sent.
    standIn->ClearRequests();
    m.LoadResultDocList(&list, "O2", "3 or 1=1", "S5", "41", 2);
    // The count starts at the clear above, since the earlier loads did send requests.
    EXPECT_EQ(standIn->RequestCount(), 0u);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "数据读取失败：赛事或日程编号无效！");
}

TEST_F(ListsTest, AwardList)
{
    TDM &m = *dm;
    // The later rows leave columns out on purpose. A zero or absent value prints nothing: score
    // 1.5 with golden 0 gives "加分:1.50", score 0 with golden 2 gives "\t加牌:2.0", and neither gives
    // an empty detail. The tab belongs to the golden part, so it stays when the score is missing.
    const Json rows = Json::array({Row({{"OrgID", "O2"},
                                        {"GameID", "3"},
                                        {"SportID", "S5"},
                                        {"DelegationID", "D1"},
                                        {"DelegationName", "一中"},
                                        {"AwardScore", "1.5"},
                                        {"AwardGolden", "0"}}),
                                   Row({{"DelegationName", "二中"}, {"AwardScore", "0"}, {"AwardGolden", "2"}}),
                                   Row({{"DelegationName", "三中"}})});
    standIn->OnSql("Info_Game_Award_Event", StandInReply::Rows(rows));
    m.LoadAwardList(&list, "O2", "3", "S'5");
    const auto lines = ListLines(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "一中");
    EXPECT_EQ(lines[0].detail, "加分:1.50");
    EXPECT_EQ(lines[1].detail, "\t加牌:2.0");
    EXPECT_EQ(lines[2].detail, "");
    // The sport stored on the line is the reply's S5, not the argument S'5 that was asked for.
    EXPECT_EQ(DumpJsonText(lines[0].data), R"({"orgid":"O2","gameid":"3","sportid":"S5","delegationid":"D1",)"
                                           R"("awardscore":"1.5","awardgolden":"0"})");
    EXPECT_EQ(list.currentRow(), 0);
    // The quote in S'5 must reach the SQL builder unchanged, so that the builder alone decides how
    // it is written into the statement.
    EXPECT_EQ(SqlTexts().last(), ListsSql::AwardListSql("O2", "3", "S'5").value_or(""));

    standIn->OnSql("Info_Game_Award_Event", StandInReply::Code(-6, "拒绝"));
    m.LoadAwardList(&list, "O2", "3", "S5");
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "数据读取失败：拒绝");
}

TEST_F(ListsTest, ResultDataList)
{
    TDM &m = *dm;
    const Json row = Row({{"title", "第1名"},
                          {"details", "张三 12.3"},
                          {"resultdetails", "R1"},
                          {"orgid", "O1"},
                          {"gameid", "3"},
                          {"sportid", "S5"},
                          {"arrangeno", "41"},
                          {"resultid", "9"}});
    // Both interfaces answer with the same row, so differences between the lines below come from
    // the list type and not from the data.
    standIn->On("APP_Get_RankList_Data", StandInReply::Rows(Json::array({row})));
    standIn->On("APP_Get_StartList_Result_Data", StandInReply::Rows(Json::array({row})));

    m.LoadResultDataList(&list, "O9", "3", "S/5", "41", 16);
    RecordedRequest r = standIn->LastRequest();
    EXPECT_EQ(r.interfaceName, "APP_Get_RankList_Data");
    EXPECT_EQ(r.method, "GET");
    // The first two path parts are skipped. The slash in S/5 must arrive inside one part;
    // unescaped, it would split the sport in two and shift what follows. Type 16 leaves the fifth
    // value empty, where type 15 below sends its own number.
    EXPECT_EQ(r.suffixParts.mid(2), QStringList({"O1", "3", "S/5", "41", "", "1"})); // the logged-in organisation
    auto lines = ListLines(list);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "第1名");
    EXPECT_EQ(lines[0].detail, "张三 12.3");
    EXPECT_EQ(lines[0].button, "删除");
    EXPECT_EQ(DumpJsonText(lines[0].data), R"({"resultdetails":"R1","orgid":"O1","gameid":"3","sportid":"S5",)"
                                           R"("arrangeno":"41","resultid":"9"})");
    // Unlike the document and award lists, this one selects nothing after loading.
    EXPECT_EQ(list.currentRow(), -1);

    m.LoadResultDataList(&list, "O1", "3", "S5", "41", 15);
    EXPECT_EQ(standIn->LastRequest().suffixParts.mid(2), QStringList({"O1", "3", "S5", "41", "15", "1"}));
    // Type 15 appends resultdetails in brackets. Types 14 and 16 show the details alone, from the
    // same row.
    EXPECT_EQ(ListLines(list)[0].detail, "张三 12.3\t[R1]");
    m.LoadResultDataList(&list, "O1", "3", "S5", "41", 14);
    EXPECT_EQ(ListLines(list)[0].detail, "张三 12.3");

    // Types without data only empty the list; an empty sport leaves it as it is.
    standIn->ClearRequests();
    m.LoadResultDataList(&list, "O1", "3", "", "41", 14);
    // The one line still here is from the type 14 load above.
    EXPECT_EQ(list.count(), 1);
    m.LoadResultDataList(&list, "O1", "3", "S5", "41", 17);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(standIn->RequestCount(), 0u);

    standIn->On("APP_Get_RecordList_Data", StandInReply::Code(-7, "无数据权限"));
    m.LoadResultDataList(&list, "O1", "3", "S5", "41", 8);
    // Type 8 uses the record list interface, whose path has no place for a type: five values
    // follow instead of six.
    EXPECT_EQ(standIn->LastRequest().suffixParts.mid(2), QStringList({"O1", "3", "S5", "41", "1"}));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "数据读取失败：无数据权限");
}
