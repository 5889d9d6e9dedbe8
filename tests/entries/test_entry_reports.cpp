// Entry printouts: the staff lists' selects and titles per role, and the documents the
// service builds, asked for and opened against the stand-in.
#include "EntryPageFixture.h"
#include "EntryReports.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace EntryReports;

namespace {

Context Game(int userFlag)
{
    Context c;
    c.OrgID = "O1";
    c.Unit = "一中";
    c.SchoolName = "体校";
    c.UserFlag = userFlag;
    c.GameName = "市运会";
    c.GameId = 1001;
    c.SportId = "SW";
    c.SportName = "游泳";
    return c;
}

const QString SportHead =
    "select a.*,e.DelegationName ,case when StaffType=1 then '领队' when StaffType=2 then '教练' when StaffType=3 "
    "then '医生' when StaffType=4 then '联系人' when StaffType=5 then '男队领队' when StaffType=6 then '女队领队' "
    "when StaffType=7 then '男队教练' when StaffType=8 then '女队教练' when StaffType=9 then '工作人员'  when "
    "StaffType=10 then '男女队教练'  when StaffType=11 then '团长'   when StaffType=12 then '副团长'  when "
    "StaffType=13 then '团部官员'   when StaffType=15 then '超编人员'   when StaffType=14 then '机械员' else "
    "'其他人员' end as Type ,case when upper(a.Gender)='F' or upper(a.Gender)='女' then '女子' else '男子' end as "
    "Gender1,case when StaffType=11 then 1 when StaffType=12 then 2 when StaffType in (1,5,6) then 3 when "
    "StaffType in (2,7,8,10) then 4 when staffType=3 then 5 when StaffType=4 then 9 else 4 end as TypeOrder from "
    "Entry_Game_Staff a  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
    "a.DelegationID=e.DelegationID  where a.OrgID='O1'  and a.StaffType<18  and a.GameID=1001 and a.SportID='SW' ";
const QString DelegationHead =
    "select a.*,e.DelegationName ,case when StaffType=11 then '团长' when StaffType=12 then '副团长' when "
    "StaffType=13 then '团部官员' when StaffType=15 then '超编人员' when StaffType=16 then '联络员'  else '其他人员' "
    "end as Type ,case when upper(a.Gender)='F' or upper(a.Gender)='女' then '女子' else '男子' end as Gender1,case "
    "when StaffType=11 then 1 when StaffType=12 then 2 when StaffType=13 then 3 when StaffType=15 then 4 else 9 end "
    "as TypeOrder from Entry_Game_Staff a  left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and "
    "a.GameID=e.GameID and a.DelegationID=e.DelegationID  where a.OrgID='O1'  and a.StaffType in "
    "(11,12,13,14,15,16)  and a.GameID=1001 and a.SportID='XXXX' ";

} // namespace

TEST(EntryReportSql, StaffListsByRole)
{
    const struct
    {
        int flag, source;
        const char *titleUnit; // in the sport list's titles
        const char *filter;    // the sport list's delegation filter
        const char *delegationTitleUnit, *delegationFilter;
    } cases[] = {
        {22, 0, "", "", "", ""},
        {20, 0, "一中", "一中", "一中", "一中"},
        {24, 0, "", "一中", "", "一中"},
        {30, 0, "一中", "一中", "一中", "一中"},
        {30, 5, "体校", "一中", "一中", "一中"},
        {30, 25, "体校", "体校", "一中", "一中"},
    };
    for (const auto &k : cases) {
        Context c = Game(k.flag);
        c.EntrySourceType = k.source;
        const QString where = QString(" flag %1 source %2").arg(k.flag).arg(k.source);
        const QString unit = k.titleUnit;
        const Table s = SportStaffList(c);
        EXPECT_EQ(s.Title, "市运会工作人员报名表") << where.toStdString();
        EXPECT_EQ(s.SubTitle, "项目：游泳 " + (unit.isEmpty() ? QString() : "单位：" + unit + " ")) << where.toStdString();
        EXPECT_EQ(s.PrnTitle, "市运会工作人员报名表-游泳" + (unit.isEmpty() ? QString() : "-" + unit)) << where.toStdString();
        const QString filter = *k.filter ? QString(" and e.DelegationEnroll='%1' ").arg(k.filter) : QString();
        EXPECT_EQ(s.Sql, SportHead + filter + " order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name") << where.toStdString();
        EXPECT_EQ(s.Fields, "DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;Address");
        EXPECT_EQ(s.Captions, "单位;类别;姓名;性别;身份证号;单位职务;电话;住址");
        EXPECT_EQ(s.Widths, "60C;60C;60C;40C;120C;80C;80C;120L");

        const Table d = DelegationStaffList(c);
        const QString dUnit = k.delegationTitleUnit;
        EXPECT_EQ(d.Title, "市运会团部人员报名表");
        EXPECT_EQ(d.SubTitle, dUnit.isEmpty() ? QString() : "单位：" + dUnit + " ") << where.toStdString();
        EXPECT_EQ(d.PrnTitle, "市运会团部人员报名表" + (dUnit.isEmpty() ? QString() : "-" + dUnit)) << where.toStdString();
        const QString dFilter =
            *k.delegationFilter ? QString(" and e.DelegationEnroll='%1' ").arg(k.delegationFilter) : QString();
        EXPECT_EQ(d.Sql, DelegationHead + dFilter + " order by e.ShowOrder,a.DelegationID,TypeOrder,a.SavedTime")
            << where.toStdString();
    }
}

TEST(EntryReportSql, ValuesAreQuotedAndUnitUsersAlwaysFiltered)
{
    Context c = Game(20);
    c.OrgID = "O'1";
    c.SportId = "S'W";
    c.Unit.clear();
    const QString sql = SportStaffList(c).Sql;
    EXPECT_TRUE(sql.contains("a.OrgID='O''1'"));
    EXPECT_TRUE(sql.contains("a.SportID='S''W'"));
    // An empty unit must not open every delegation to a unit user.
    EXPECT_TRUE(sql.contains(" and e.DelegationEnroll='' "));
    c.Unit = "x' or '1'='1";
    EXPECT_TRUE(DelegationStaffList(c).Sql.contains("e.DelegationEnroll='x'' or ''1''=''1'"));
}

TEST(EntryReportSql, JudgeListsTitlesFiltersAndJudgeGame)
{
    Context c = Game(22);
    c.SportEnroll = "游泳E";
    c.JudgeGameId = -1;
    Table t = JudgeListTable(c, JudgeList::Recommended);
    EXPECT_EQ(t.Title, "市运会推荐裁判名单");
    EXPECT_EQ(t.SubTitle, "赛事：游泳 ");
    EXPECT_EQ(t.PrnTitle, "市运会推荐裁判名单-游泳");
    EXPECT_EQ(t.Widths, "60C;60C;80C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");
    EXPECT_TRUE(t.Sql.contains("  and a.Status in (2,4,6,9)  and a.JudgeGameID=-1 and b.StaffType=27 order by "));
    EXPECT_TRUE(JudgeListTable(c, JudgeList::Approved).Sql.contains("'O1'  and a.Status in (6,9) "));
    EXPECT_TRUE(JudgeListTable(c, JudgeList::None).Sql.contains(" and a.Sport='游泳E' "));
    t = JudgeListTable(c, JudgeList::AllNone);
    EXPECT_EQ(t.SubTitle, "全部项目");
    EXPECT_EQ(t.PrnTitle, "市运会未推荐裁判员汇总名单");
    EXPECT_EQ(t.Fields, "Sport;Unit;Type;Name;Gender1;IDCard;Height;Weight;Mobile;ShirtSize;PantsSize;ShoeSize;Department");
    EXPECT_TRUE(t.Sql.endsWith(" and GameID=1001 and StaffType=27 )  order by a.Sport,a.Unit,a.Name"));

    c = Game(20);
    t = JudgeListTable(c, JudgeList::AllRecommended);
    EXPECT_EQ(t.SubTitle, "单位：一中 全部项目");
    EXPECT_EQ(t.PrnTitle, "市运会推荐裁判名单-一中");
    EXPECT_TRUE(t.Sql.contains(" and ( a.StaffType=27 or a.StaffType1=27 )  and b.Unit='一中'  order by"));
    EXPECT_TRUE(JudgeListTable(c, JudgeList::Registered).Sql.contains(" and Unit='一中'  order by Sport,Unit,Name"));
}

class EntryServerReportTest : public EntryPageTest
{
protected:
    void Prepare(int userFlag = 22)
    {
        ServeFunctionPass("FP9");
        page->GameId = 1001;
        page->SportId = "SW";
        page->TestMode = 8;
        dm->UserFlag = userFlag;
    }
};

TEST_F(EntryServerReportTest, AsksTheServiceAndOpensOnlyWebAddresses)
{
    Prepare();
    const struct
    {
        StandInReply reply;
        const char *opened; // nullptr: nothing opened
        const char *message;
    } cases[] = {
        {StandInReply::Rows(Json::array({{{"docurl", "https://docs.example.org/r/1.pdf"}}})),
         "https://docs.example.org/r/1.pdf", nullptr},
        {StandInReply::Rows(Json::array({{{"docurl", "http://docs.example.org/r/2.pdf"}}})),
         "http://docs.example.org/r/2.pdf", nullptr},
        {StandInReply::Rows(Json::array({{{"docurl", ""}}})), nullptr, "服务器未返回有效的报表文档地址，无法打开。"},
        {StandInReply::Rows(Json::array({{{"docurl", "file:///etc/passwd"}}})), nullptr,
         "服务器未返回有效的报表文档地址，无法打开。"},
        {StandInReply::Code(-5, "报表生成失败"), nullptr, "报表生成失败"},
    };
    for (const auto &k : cases) {
        standIn->On("APP_Create_Report", k.reply);
        opened.clear();
        dialogs->messages.clear();
        page->mReport_GameListClick(page->mReport_StaffList);
        EXPECT_EQ(opened, k.opened ? QStringList{k.opened} : QStringList());
        if (k.message)
            EXPECT_TRUE(!dialogs->messages.isEmpty() && dialogs->messages.last().contains(k.message))
                << dialogs->messages.join("|").toStdString();
        else
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("|").toStdString();
    }
    const auto sent = RequestsOf("APP_Create_Report");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().suffixParts.value(sent.back().suffixParts.size() - 1), "O1");
    EXPECT_EQ(DumpJsonText(sent.back().decoded),
              R"({"reporttype":"3","doctype":"0","orgid":"O1","gameid":"1001","sportid":"SW","staffid":"S1",)"
              R"("functionpass":"FP9","returndoc":"0","testmode":"8"})");
}

TEST_F(EntryServerReportTest, NothingWithoutSportOrGameAndTotalsForOrganisationsOnly)
{
    Prepare();
    standIn->On("APP_Create_Report", StandInReply::Rows(Json::array({{{"docurl", "https://x.example.org/a"}}})));
    page->SportId.clear();
    page->mReport_GameListClick(page->mReport_GameList);
    page->SportId = "SW";
    page->GameId = 0;
    page->mReport_GameListClick(page->mReport_GameList);
    EXPECT_TRUE(RequestsOf("APP_Create_Report").empty());
    EXPECT_TRUE(opened.isEmpty());

    for (int flag : {22, 20, 24, 30}) {
        dm->UserFlag = flag;
        page->pmReport_GamePopup();
        EXPECT_EQ(page->mReport_GameTotal->isVisible(), flag == 22) << flag;
        EXPECT_TRUE(page->mReport_GameList->isVisible());
    }
    QStringList tags;
    for (QAction *a : page->pmReport_Game->actions())
        tags << a->data().toString();
    EXPECT_EQ(tags, (QStringList{"1", "2", "3", "4", "5"}));
}
