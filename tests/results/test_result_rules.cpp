// The results window's texts: title line, SQL, URL parts, bodies, the document menu and routing.
#include "DataModuleFixture.h"
#include "ResultPageRules.h"

using namespace ResultRules;

TEST(ResultRules, TitleByPageModeKindAndSubTitle)
{
    // The values carry the alpha byte in front. fromRgba reads it, and the comparison of colours
    // includes it, so it has to be FF for an opaque colour.
    const QColor blue = QColor::fromRgba(0xFF5F9EA0), brown = QColor::fromRgba(0xFFA52A2A);
    struct Case
    {
        Page page;
        int mode, kind, funcType;
        QString sub, text;
        QColor color;
        int size;
    };
    // In these rows mode 3 titles end in 管理 and mode 4 titles in 查询. A subtitle is added after
    // "--" and turns the line from blue at 16 points to brown at 14. For notices, funcType 6 gives
    // 基地, while 1 and 2 give 学校.
    const Case cases[] = {
        {Page::ResultDoc, 3, 0, 1, "", "竞赛成绩文档管理", blue, 16},
        {Page::ResultDoc, 4, 0, 1, "x", "竞赛成绩文档查询--x", brown, 14},
        {Page::CoachPlan, 3, 0, 1, "", "教练训练计划管理", blue, 16},
        {Page::CommonDoc, 4, 0, 1, "", "公用文档模版查询", blue, 16},
        {Page::Notice, 3, 2, 6, "", "基地内部通知发布管理", blue, 16},
        {Page::Notice, 3, 2, 1, "", "学校内部通知发布管理", blue, 16},
        {Page::Notice, 4, 5, 6, "", "基地内部公用文档下载查询", blue, 16},
        {Page::Notice, 4, 5, 2, "", "学校内部公用文档下载查询", blue, 16},
        {Page::Notice, 4, 9, 1, "", "公用文档模版下载查询", blue, 16},
        {Page::Verify, 3, 0, 1, "", "", blue, 16},
        // No page title: the status text alone, never behind a separator.
        {Page::ResultVRS, 3, 0, 1, "x", "x", brown, 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Title t = FormTitle(c.page, c.mode, c.kind, c.funcType, c.sub);
        EXPECT_EQ(t.text, c.text);
        EXPECT_EQ(t.color, c.color);
        EXPECT_EQ(t.pointSize, c.size);
    }
}

TEST(ResultRules, SportListByRestriction)
{
    // The common start of the three lists. The quote in G'O comes out doubled, and the runs of
    // blanks are part of the compared text.
    const QString head = " select OrgID,GameID,SportID,SportName from Info_Game_Sports  where OrgID='G''O'  and "
                         "GameID=1001 ";
    // With the flag true the sports come from the staff member's own rows, and the sport name
    // passed last is not used. With it false, 27 limits the list to that one sport name, its quote
    // doubled, and 22 sets no limit.
    EXPECT_EQ(SportListSql("G'O", 1001, true, 27, "S1", "游泳"),
              head + " and SportEnroll in ( select distinct SportName from  Info_Staff_Sports  where OrgID='G''O'  "
                     "and StaffID='S1'  and SportName<>'全部项目' )  order by SportEnroll,SportID ");
    EXPECT_EQ(SportListSql("G'O", 1001, false, 27, "S1", "游'泳"),
              head + " and SportEnroll='游''泳'  order by SportEnroll,SportID ");
    EXPECT_EQ(SportListSql("G'O", 1001, false, 22, "S1", "游泳"), head + " order by SportEnroll,SportID ");
    // An id that is not a plain number gives an empty result instead of a select. EventChoiceSql
    // below shows the reason: GameID stands in the text without quotes. A caller must therefore
    // test the result before dereferencing it.
    EXPECT_FALSE(ScheduleRowSql("O", "1001", "SW", "2 or 1=1"));
    EXPECT_FALSE(GroupChoiceSql("O", "x", "SW"));
    EXPECT_EQ(*EventChoiceSql("O", "1001", "S'W"),
              "select distinct EventName from Info_Game_Sport_Events a  where a.OrgID='O'  and a.GameID=1001  and "
              "a.SportID='S''W' order by EventName ");
}

TEST(ResultRules, DocumentMenuTable)
{
    // resultConfirm, resultCancel, rankConfirm, rankCancel, rankTemp, recordTemp, award, breaker2,
    // rankFromResult, recordFromResult, download
    struct Case
    {
        int mode, type, status;
        bool award;
        int record;
        QString expected;
    };
    // Writes the flags as digits in the order listed above, and the expected strings depend on
    // that order. "00010010000" has its fourth and seventh digits set, so it means rankCancel and
    // award.
    auto flags = [](const DocMenu &m) {
        QString s;
        for (bool b : {m.resultConfirm, m.resultCancel, m.rankConfirm, m.rankCancel, m.rankTemp, m.recordTemp,
                       m.award, m.breaker2, m.rankFromResult, m.recordFromResult, m.download})
            s += b ? u'1' : u'0';
        return s;
    };
    // In the mode 3 rows status 1 offers a confirmation and status 11 the matching cancellation:
    // type 8 goes from "00100100000" to "00010000000". The mode 4 rows offer neither. Type 15
    // shows recordFromResult with record 1 but not with record 0.
    const Case cases[] = {
        {4, 16, 11, true, 1, "00000000000"},  {4, 15, 11, false, 1, "00000001110"},
        {3, 16, 11, true, 0, "00010010000"},  {3, 7, 1, false, 0, "00101000000"},
        {3, 7, 0, true, 0, "00001010000"},    {3, 8, 11, true, 0, "00010000000"},
        {3, 8, 1, false, 0, "00100100000"},   {3, 8, 3, false, 0, "00000100000"},
        {3, 15, 11, false, 0, "01000001100"}, {3, 31, 1, false, 0, "10000000001"},
        {3, 20, 5, false, 0, "00000000001"},  {3, 19, 11, false, 0, "01000000000"},
    };
    for (const Case &c : cases) {
        // Mode, type and status are enough to tell the rows apart; a new row that differs just in
        // award or record would need them in the label too.
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.mode).arg(c.type).arg(c.status).toStdString());
        EXPECT_EQ(flags(DocumentMenu(c.mode, c.type, c.status, c.award, c.record)), c.expected);
    }
    // breaker1 is not among the eleven digits, so it is checked separately. The two calls differ
    // only in the award argument, which decides it here.
    EXPECT_TRUE(DocumentMenu(3, 16, 1, true, 0).breaker1);
    EXPECT_FALSE(DocumentMenu(3, 16, 1, false, 0).breaker1);
}

TEST(ResultRules, SheetRoutingAndExtensions)
{
    // Part of the file name picks the route, and a name without a known part goes to Upload. The
    // fifth row holds both 大赛分 and 参赛分 and must end up with the game awards.
    const std::pair<QString, SheetRoute> cases[] = {
        {"/tmp/田径破记录表-0801.xlsx", SheetRoute::RecordBreak},
        {"/tmp/x-recordlist-1.xls", SheetRoute::RecordBreak},
        {"/tmp/团体加分表-2020.xls", SheetRoute::AwardGame},
        {"/tmp/单项加分-游泳.xls", SheetRoute::AwardSingle},
        {"/tmp/大赛分-参赛分-1.xls", SheetRoute::AwardGame},
        {"/tmp/成绩公告-100米.xls", SheetRoute::Upload},
        // only the name counts, not the folder
        {"/tmp/破纪录表-/成绩.xls", SheetRoute::Upload},
    };
    for (const auto &[file, route] : cases)
        EXPECT_EQ(RouteSheet(file), route) << file.toStdString();
    EXPECT_TRUE(DragAccepted("a.xml"));
    EXPECT_TRUE(DragAccepted("a.pdf"));
    EXPECT_FALSE(DragAccepted("a.txt"));
    // An xml file may be dropped, yet it counts neither as a document nor as a sheet, so code that
    // accepts a drop cannot rely on those two checks to cover what it gets.
    EXPECT_FALSE(IsDocumentFile("a.xml") || IsSheetFile("a.xml"));
    // -1 stands for no number, for empty text as well as for text that is not numeric. Surrounding
    // blanks are ignored.
    EXPECT_EQ(ScheduleNumber(""), -1);
    EXPECT_EQ(ScheduleNumber("x"), -1);
    EXPECT_EQ(ScheduleNumber(" 12 "), 12);
}

TEST(ResultRules, UrlPartsAndBodies)
{
    // The slash inside the id is encoded as %2F; left as it is, it would split the id and shift
    // the parts after it.
    EXPECT_EQ(ResultDocUrl("O/1", "1001", "SW", "12", "31"), "O%2F1/1001/SW/12/31/0/1");
    // The part between the sport and the schedule is empty but keeps its slash, so the number of
    // parts stays the same. The bar between S1 and FP is not encoded.
    EXPECT_EQ(ScheduleDeleteUrl("O1", 1001, "S1", "FP", "SW", 12), "O1/1001/S1|FP/SW//12");
    const Json cancel = PublicationBody(Publication::ResultCancel, "O", "1", "S", "9", "31", "P");
    // The keys are compared as a list, so their order matters as well as their presence.
    EXPECT_EQ(KeysOf(cancel), QStringList({"orgid", "gameid", "sportid", "scheduleid", "doctype", "functionpass"}));
    // These three carry approveflag, as the text "1" and not a number, even for the cancelled
    // ranking; the cancelled result above has no such key.
    for (Publication p : {Publication::ResultConfirm, Publication::RankConfirm, Publication::RankCancel}) {
        const Json body = PublicationBody(p, "O", "1", "S", "9", "16", "P");
        EXPECT_EQ(KeysOf(body), QStringList({"orgid", "gameid", "sportid", "scheduleid", "doctype", "approveflag",
                                             "functionpass"}));
        EXPECT_EQ(body["approveflag"], "1");
    }
    EXPECT_EQ(KeysOf(NoticeCheckBody("U", "O", "S", "P", 3, "a.pdf")),
              QStringList({"userid", "orgid", "mstaffid", "functionpass", "commonflag", "filename", "functype"}));
    EXPECT_EQ(NoticeCheckBody("U", "O", "S", "P", 2, "a.pdf")["commonflag"], "0");
    EXPECT_EQ(NoticeCheckBody("U", "O", "S", "P", 3, "a.pdf")["commonflag"], "1");
}

TEST(ResultRules, NoticeScopeAndListUrl)
{
    struct Case
    {
        int kind, role;
        QString unit, school, url; // "" url: nothing requested
        bool manage, all;
    };
    // The third URL part is 1 for the kinds 3, 4 and 5 and 0 for 0, 1 and 2. The last part is 1
    // only where manage and all are both false. A slash in the unit is encoded, so "A/B" stays one
    // part.
    const Case cases[] = {
        {0, 22, "", "", "O1/%E6%9C%AC%E6%9C%BA%E6%9E%84/0/0", true, false},
        {3, 22, "", "", "O1/%E6%9C%AC%E6%9C%BA%E6%9E%84/1/1", false, false},
        {3, 22, "", "", "O1/%E6%9C%AC%E6%9C%BA%E6%9E%84/1/0", false, true},
        {1, 20, "", "", "O1/%E6%9C%AC%E6%9C%BA%E6%9E%84/0/0", true, true},
        {4, 24, "A/B", "", "O1/A%2FB/1/1", false, false},
        {1, 30, "", "", "", true, false},
        {1, 30, "U", "", "O1/U/0/0", true, false},
        {1, 22, "U", "", "", true, false},
        {2, 30, "U", "", "", true, false},
        {5, 30, "", "SC1", "O1/SC1/1/0", true, false},
        {9, 22, "", "", "", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 role %2").arg(c.kind).arg(c.role).toStdString());
        const auto scope = NoticeScopeFor(c.kind, c.role, c.unit, c.school);
        // An expected empty URL means that no scope may come back: kind 1 with role 30 needs a
        // unit, and role 22 gets none even with a unit. ASSERT ends the test before a scope is
        // compared with an empty URL.
        ASSERT_EQ(scope.has_value(), !c.url.isEmpty());
        if (scope) {
            EXPECT_EQ(NoticeListUrl("O1", scope->scope, scope->documentsFlag, c.manage, c.all), c.url);
        }
    }
}
