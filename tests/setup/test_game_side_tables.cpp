// The side panels' data as the service receives it: SQL texts, request bodies in the service's
// order, the teams' list items, the pictures' questions and the documents' classification.
#include "gamesetup/GameSideTables.h"

#include <gtest/gtest.h>

using namespace GameSide;

namespace {
// Lists the body's fields in their own order, so the comparisons below check that order as well as
// the values. A value that is not a JSON string makes get throw.
QStringList Pairs(const Json &body)
{
    QStringList keys;
    for (auto it = body.begin(); it != body.end(); ++it)
        keys << QString::fromStdString(it.key()) + '=' + QString::fromStdString(it.value().get<std::string>());
    return keys;
}
} // namespace

// The statements are compared to the letter, double blanks and the trailing blank included, so
// tidying the spacing in the builders breaks this test.
TEST(GameSideTables, TeamListAndDeleteAllStatements)
{
    EXPECT_EQ(DelegationListFields, "OrgID;GameID;DelegationID;DelegationName;DelegationEnroll;ShortName;ShowOrder;"
                                    "AutoDoubleScore;AutoDoubleMedal;NoScorePlace;Status");
    EXPECT_EQ(DelegationListSql("O1", 1001), "select * from Info_Game_Delegations a  where a.orgid='O1'  and "
                                             "GameID=1001 order by DelegationEnroll,DelegationName ");
    EXPECT_EQ(DeleteAllDelegationsSql("O1", 1001),
              "delete from  Info_Game_delegations   where OrgID='O1'  and GameID=1001");
    // The organisation is quoted, whatever it holds.
    EXPECT_EQ(DeleteAllDelegationsSql("O'1", 7),
              "delete from  Info_Game_delegations   where OrgID='O''1'  and GameID=7");
}

// The text is the show order, the name, the short name in brackets and a mark. Only a number above
// zero gives a prefix: 3 gives "3-", while 0, empty and x give none. Status 1 and 2 add ※, 0 and
// empty do not. The detail adds the set flags after tabs, in a fixed order.
TEST(GameSideTables, TeamItemTextsAndData)
{
    const struct
    {
        const char *showOrder, *shortName, *status;
        bool noScore, doubleScore, doubleMedal;
        const char *text, *detail;
    } cases[] = {
        {"0", "", "0", false, false, false, "一中队", "一中"},
        {"3", "", "", false, false, false, "3-一中队", "一中"},
        {"", "一中", "0", false, false, false, "一中队【一中】", "一中"},
        {"2", "YZ", "1", false, false, false, "2-一中队【YZ】※", "一中"},
        {"x", "", "2", true, false, false, "一中队※", "一中\t不参与总分排名"},
        {"0", "", "0", true, true, true, "一中队", "一中\t不参与总分排名\t自动双计分\t自动双计牌"},
        {"0", "", "0", false, false, true, "一中队", "一中\t自动双计牌"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        DelegationRow row;
        row.orgID = "O1";
        row.gameID = "7";
        row.delegationID = "D1";
        row.name = QStringLiteral("一中队");
        row.enroll = QStringLiteral("一中");
        row.showOrder = c.showOrder;
        row.shortName = QString::fromUtf8(c.shortName);
        row.status = c.status;
        row.noScorePlace = c.noScore;
        row.autoDoubleScore = c.doubleScore;
        row.autoDoubleMedal = c.doubleMedal;
        const ParaReq::ListItemTexts item = DelegationItem(row);
        EXPECT_EQ(item.text, QString::fromUtf8(c.text));
        EXPECT_EQ(item.detail, QString::fromUtf8(c.detail));
        // The item carries just the three ids, so whatever else is needed has to be read again by
        // them.
        EXPECT_EQ(Pairs(item.data), (QStringList{"OrgID=O1", "GameID=7", "DelegationID=D1"}));
    }
}

// Fields without a value stay in the body as empty strings and keep their place, which is why the
// name can be looked up at index 3.
TEST(GameSideTables, TeamWriteBodies)
{
    EXPECT_EQ(Pairs(AddDelegationBody("O1", 7, "一中", "", "P")),
              (QStringList{"orgid=O1", "gameid=7", "delegationenroll=一中",
                           "delegationname=", "shortname=", "functionpass=P"}));
    EXPECT_EQ(Pairs(AddDelegationBody("O1", 7, "一中", "一中蓝队", "P")).at(3), "delegationname=一中蓝队");
    EXPECT_EQ(Pairs(DeleteDelegationBody("O1", 7, "D2", "S1", "P")),
              (QStringList{"orgid=O1", "gameid=7", "delegationid=D2", "staffid=S1", "functype=6", "paratype=9",
                           "fieldname=", "fieldvalue=", "fieldtitle=", "functionpass=P"}));
}

// Kinds with a name of their own put it into the question; 9 and 0 fall back to the general
// wording. The flag chooses between setting and deleting.
TEST(GameSideTables, PictureQuestionsAndQrNames)
{
    EXPECT_EQ(GamePictureQuestion(4, false), "是否设置该赛事网站标题图片？");
    EXPECT_EQ(GamePictureQuestion(6, true), "是否删除该赛事吉祥物图片？");
    EXPECT_EQ(GamePictureQuestion(9, false), "是否设置该赛事图片？");
    EXPECT_EQ(GamePictureQuestion(0, true), "是否删除该赛事图片？");
    EXPECT_EQ(QrFileName("演示赛", false), "演示赛-信息发布-二维码.PNG");
    EXPECT_EQ(QrFileName("演示赛", true), "演示赛-微信报名-二维码.PNG");
}

TEST(GameSideTables, DocumentClassification)
{
    const struct
    {
        DocTarget target;
        const char *path;
        // The drag check does not know the target, so it may let through what the drop then
        // refuses, such as an XML file or a guide over a sport.
        bool dragged, accepted, import;
        int kind, report;
        const char *message;
    } cases[] = {
        {DocTarget::Game, "/d/2026竞赛规程.pdf", true, true, false, 72, 99, ""},
        {DocTarget::Game, "/d/规程与通知.Pdf", true, true, false, 72, 99, ""},
        {DocTarget::Game, "/d/比赛通知.DOCX", true, true, false, 73, 97, ""},
        {DocTarget::Game, "/d/报名操作指南与规程.doc", true, true, false, 71, 95, ""},
        {DocTarget::Game, "/规程/说明.pdf", false, false, false, 0, 0, "文件名中需包含规程或通知字样！"},
        {DocTarget::Game, "/d/配置.xml", true, true, true, 0, 801, ""},
        {DocTarget::Game, "/d/竞赛规程.txt", false, false, false, 0, 0, "仅支持PDF及Word文档上传！"},
        {DocTarget::Game, "/d/竞赛规程", false, false, false, 0, 0, "仅支持PDF及Word文档上传！"},
        {DocTarget::Sport, "/d/游泳规程.pdf", true, true, false, 72, 98, ""},
        {DocTarget::Sport, "/d/游泳通知.doc", true, true, false, 73, 96, ""},
        {DocTarget::Sport, "/d/配置.XmL", true, false, false, 0, 0, "仅支持PDF及Word文档上传！"},
        {DocTarget::Sport, "/d/操作指南.pdf", true, false, false, 0, 0, "文件名中需包含规程或通知字样！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DocDragAccepted(QString::fromUtf8(c.path)), c.dragged);
        const DocDrop drop = ClassifyDrop(c.target, QString::fromUtf8(c.path));
        EXPECT_EQ(drop.accepted, c.accepted);
        EXPECT_EQ(drop.ruleImport, c.import);
        EXPECT_EQ(drop.kind, c.kind);
        EXPECT_EQ(drop.reportType, c.report);
        EXPECT_EQ(drop.message, QString::fromUtf8(c.message));
    }
}

TEST(GameSideTables, UploadPathKeepsEveryPartOneSegment)
{
    // Only the file's name is kept from the local path. Slash, blank and # are percent-encoded, as
    // a raw slash would split a segment and a raw # would end the path.
    EXPECT_EQ(DocUploadPath("O1", 7, "S1", "P/1#", "XX", 72, "/home/u/规程 #1.pdf"),
              "O1/7/S1|P%2F1%23/XX/-1/72/%E8%A7%84%E7%A8%8B%20%231.pdf");
    // An empty path leaves the last segment empty but keeps its slash.
    EXPECT_TRUE(DocUploadPath("O1", 7, "S1", "P", "S2", 73, "").endsWith("/S2/-1/73/"));
    EXPECT_EQ(DocClears().size(), 5u);
}

TEST(GameSideTables, AgeChecksAndBodies)
{
    GroupAgeEntry e;
    e.gender = "男子";
    // A single blank counts as a name for the check, yet it is sent as an empty groupname.
    e.name = " ";
    e.start = "2010";
    e.end = "2011";
    e.athleteGender = "男";
    // The gender restriction is no limit.
    EXPECT_EQ(GroupAgeCheck(e), "请至少输入一个控制数据！");
    e.percent = "50";
    EXPECT_EQ(GroupAgeCheck(e), "");
    // The default "?" tells a missing field from an empty one.
    EXPECT_EQ(GroupAgeBody("O1", 7, "S1", e, "P").value("groupname", "?"), "");
    e.noEntry = true;
    // Barring sets the athlete limit to -1 even though a percentage is filled in as well.
    EXPECT_EQ(GroupAgeBody("O1", 7, "S1", e, "P").value("athleteslimited", "?"), "-1");
    // The braces fill start, end, name and athletes in that order.
    EXPECT_EQ(GroupAgeTeamCheck({"2010", "2011", "一中", ""}), "请至少限报数量！");
    EXPECT_EQ(GroupAgeTeamCheck({"2010", "2011", "一中", "2"}), "");
}
