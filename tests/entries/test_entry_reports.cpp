// Entry printouts: the staff lists' selects and titles per role, and the documents the
// service builds, asked for and opened against the stand-in.
#include "EntryPageFixture.h"
#include "EntryReports.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "RunEnds.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace EntryReports;

namespace {

// Gives each test the same game, sport and unit, with only the role changing. Unit (一中) and
// SchoolName (体校) differ, so a title or a filter shows which of the two it was built from. Fields
// not set here, such as EntrySourceType, NeedBibId or TestMode, keep the defaults of Context until
// a test sets them.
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

// The sport staff select up to the point where the role's filter goes in; the test adds the filter
// and the order by and compares the whole text, so even a changed space fails. TypeOrder ranks the
// rows within a delegation: StaffType 7 gets 4, after 1, 5 and 6 at 3 and before 3 at 5, while 9,
// 13, 14 and 15 fall to the else and also get 4.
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
// The same for delegation staff. The context's sport is SW, yet the select asks for SportID
// 'XXXX', the id these rows are looked up under. Type 16 has a name of its own but no rank, so it
// sorts at 9 with the else.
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
    // An empty text means no unit in the title or no filter. Flag 22 has neither, and flag 24 is
    // filtered without its title saying so. For flag 30 the source decides: with 5 only the sport
    // list's title changes to the school, with 25 its filter does too, and the delegation list
    // stays with the unit in both cases.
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
        // Each piece of the subtitle brings its own trailing space, so flag 20 gives "项目：游泳 单位：一中
        // " with a space at the end. The print title joins the same pieces with hyphens instead.
        EXPECT_EQ(s.SubTitle, "项目：游泳 " + (unit.isEmpty() ? QString() : "单位：" + unit + " ")) << where.toStdString();
        EXPECT_EQ(s.PrnTitle, "市运会工作人员报名表-游泳" + (unit.isEmpty() ? QString() : "-" + unit)) << where.toStdString();
        // Looks at the first character, so an empty text gives no clause at all rather than a
        // comparison with ''.
        const QString filter = *k.filter ? QString(" and e.DelegationEnroll='%1' ").arg(k.filter) : QString();
        EXPECT_EQ(s.Sql, SportHead + filter + " order by e.ShowOrder,a.DelegationID,TypeOrder,a.Name") << where.toStdString();
        // Fields, captions and widths are parallel lists joined by semicolons, and a column is
        // found by its place: the third is Name, 姓名 and 60C. Adding or moving a column means
        // changing all three.
        EXPECT_EQ(s.Fields, "DelegationName;Type;Name;Gender1;StaffIDCardNo;Duty;telephone;Address");
        EXPECT_EQ(s.Captions, "单位;类别;姓名;性别;身份证号;单位职务;电话;住址");
        EXPECT_EQ(s.Widths, "60C;60C;60C;40C;120C;80C;80C;120L");

        const Table d = DelegationStaffList(c);
        // Kept apart from the sport list's unit because the two part ways: flag 30 with source 25
        // names 体校 there and 一中 here.
        const QString dUnit = k.delegationTitleUnit;
        EXPECT_EQ(d.Title, "市运会团部人员报名表");
        EXPECT_EQ(d.SubTitle, dUnit.isEmpty() ? QString() : "单位：" + dUnit + " ") << where.toStdString();
        EXPECT_EQ(d.PrnTitle, "市运会团部人员报名表" + (dUnit.isEmpty() ? QString() : "-" + dUnit)) << where.toStdString();
        const QString dFilter =
            *k.delegationFilter ? QString(" and e.DelegationEnroll='%1' ").arg(k.delegationFilter) : QString();
        // Within a type these rows follow SavedTime, where the sport list sorts by name.
        EXPECT_EQ(d.Sql, DelegationHead + dFilter + " order by e.ShowOrder,a.DelegationID,TypeOrder,a.SavedTime")
            << where.toStdString();
    }
}

TEST(EntryReportSql, ValuesAreQuotedAndUnitUsersAlwaysFiltered)
{
    Context c = Game(20);
    c.OrgID = "O'1";
    c.SportId = "S'W";
    // Flag 20 with no unit is the risky pair: leaving the clause out for an empty value would list
    // all the delegations.
    c.Unit.clear();
    const QString sql = SportStaffList(c).Sql;
    EXPECT_TRUE(sql.contains("a.OrgID='O''1'"));
    EXPECT_TRUE(sql.contains("a.SportID='S''W'"));
    // An empty unit must not open every delegation to a unit user.
    EXPECT_TRUE(sql.contains(" and e.DelegationEnroll='' "));
    // Each quote inside the value is doubled, so the whole text stays one string to compare with
    // and cannot end the literal early.
    c.Unit = "x' or '1'='1";
    EXPECT_TRUE(DelegationStaffList(c).Sql.contains("e.DelegationEnroll='x'' or ''1''=''1'"));
}

TEST(EntryReportSql, JudgeListsTitlesFiltersAndJudgeGame)
{
    Context c = Game(22);
    c.SportEnroll = "游泳E";
    // A value that can be told apart in the select: it has to arrive as JudgeGameID=-1, minus sign
    // included.
    c.JudgeGameId = -1;
    Table t = JudgeListTable(c, JudgeList::Recommended);
    EXPECT_EQ(t.Title, "市运会推荐裁判名单");
    EXPECT_EQ(t.SubTitle, "赛事：游泳 ");
    EXPECT_EQ(t.PrnTitle, "市运会推荐裁判名单-游泳");
    EXPECT_EQ(t.Widths, "60C;60C;80C;60C;40C;120C;40C;40C;80C;60C;60C;60C;160L");
    EXPECT_TRUE(t.Sql.contains("  and a.Status in (2,4,6,9)  and a.JudgeGameID=-1 and b.StaffType=27 order by "));
    // Approved takes statuses 6 and 9, a part of the 2, 4, 6 and 9 that count as recommended, so
    // an approved judge is on both lists.
    EXPECT_TRUE(JudgeListTable(c, JudgeList::Approved).Sql.contains("'O1'  and a.Status in (6,9) "));
    // The select compares with SportEnroll (游泳E) while the subtitle shows SportName (游泳); the E is
    // there to tell the two apart.
    EXPECT_TRUE(JudgeListTable(c, JudgeList::None).Sql.contains(" and a.Sport='游泳E' "));
    // A list over all sports names no sport in its titles and sorts by sport first. The bracket
    // before the order by closes the inner select, the one tied to game 1001.
    t = JudgeListTable(c, JudgeList::AllNone);
    EXPECT_EQ(t.SubTitle, "全部项目");
    EXPECT_EQ(t.PrnTitle, "市运会未推荐裁判员汇总名单");
    EXPECT_EQ(t.Fields, "Sport;Unit;Type;Name;Gender1;IDCard;Height;Weight;Mobile;ShirtSize;PantsSize;ShoeSize;Department");
    EXPECT_TRUE(t.Sql.endsWith(" and GameID=1001 and StaffType=27 )  order by a.Sport,a.Unit,a.Name"));

    // A fresh context drops the SportEnroll and JudgeGameId set above. For a unit user the unit
    // takes the place of the sport in the titles, and judges are filtered by their own Unit
    // column, not by the delegation as the staff lists are.
    c = Game(20);
    t = JudgeListTable(c, JudgeList::AllRecommended);
    EXPECT_EQ(t.SubTitle, "单位：一中 全部项目");
    EXPECT_EQ(t.PrnTitle, "市运会推荐裁判名单-一中");
    EXPECT_TRUE(t.Sql.contains(" and ( a.StaffType=27 or a.StaffType1=27 )  and b.Unit='一中'  order by"));
    EXPECT_TRUE(JudgeListTable(c, JudgeList::Registered).Sql.contains(" and Unit='一中'  order by Sport,Unit,Name"));
}

// For reports that the service builds itself: a menu click sends APP_Create_Report, the reply
// carries an address in docurl, and the page passes it to the shell's open handler, which the
// tests watch through opened.
class EntryServerReportTest : public EntryPageTest
{
protected:
    // FP9 and test mode 8 are there to be recognised: both have to turn up again in the request
    // that the first test compares as text.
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
    // Pairs a reply with what may follow. Web addresses, http as well as https, are opened. An
    // empty address and a file: address are refused with the same message, and an error reply
    // shows the service's own words. In the third case the browser does not start: the address is
    // still handed over once, and the message then repeats it so that the user can copy it.
    const struct
    {
        StandInReply reply;
        const char *opened; // nullptr: nothing opened
        const char *message;
        bool browserStarts = true;
    } cases[] = {
        {StandInReply::Rows(Json::array({{{"docurl", "https://docs.example.org/r/1.pdf"}}})),
         "https://docs.example.org/r/1.pdf", nullptr},
        {StandInReply::Rows(Json::array({{{"docurl", "http://docs.example.org/r/2.pdf"}}})),
         "http://docs.example.org/r/2.pdf", nullptr},
        {StandInReply::Rows(Json::array({{{"docurl", "https://docs.example.org/r/3.pdf"}}})),
         "https://docs.example.org/r/3.pdf", "无法打开文档：https://docs.example.org/r/3.pdf", false},
        {StandInReply::Rows(Json::array({{{"docurl", ""}}})), nullptr, "服务器未返回有效的报表文档地址，无法打开。"},
        {StandInReply::Rows(Json::array({{{"docurl", "file:///etc/passwd"}}})), nullptr,
         "服务器未返回有效的报表文档地址，无法打开。"},
        {StandInReply::Code(-5, "报表生成失败"), nullptr, "报表生成失败"},
    };
    for (const auto &k : cases) {
        standIn->On("APP_Create_Report", k.reply);
        opened.clear();
        dialogs->messages.clear();
        // The flag is copied into the handler, because the handler stays installed after this
        // round's case is gone. Its return value tells the page whether the browser started.
        SetShellOpenHandler([this, browser = k.browserStarts](const QString &url) {
            opened << url;
            return browser;
        });
        // The handler gets the menu action itself, and the action's data becomes the report type:
        // this one carries "3", the reporttype checked below.
        page->mReport_GameListClick(page->mReport_StaffList);
        EXPECT_EQ(opened, k.opened ? QStringList{k.opened} : QStringList());
        // Only the last message is looked at, so an earlier one would not fail a case that expects
        // a message; a case without one allows none.
        if (k.message)
            EXPECT_TRUE(!dialogs->messages.isEmpty() && dialogs->messages.last().contains(k.message))
                << dialogs->messages.join("|").toStdString();
        else
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("|").toStdString();
    }
    // Requests pile up over the rounds, and the last is the one answered with an error. It will
    // do, since what is asked does not depend on the reply.
    const auto sent = RequestsOf("APP_Create_Report");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().suffixParts.value(sent.back().suffixParts.size() - 1), "O1");
    // Compared as text, so the order of the keys counts, and so does sending numbers as strings:
    // game 1001 goes out as "1001".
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
    // The sport is put back before the game is set to 0, so each click lacks just one of the two
    // and both checks are tried on their own.
    page->SportId = "SW";
    page->GameId = 0;
    page->mReport_GameListClick(page->mReport_GameList);
    EXPECT_TRUE(RequestsOf("APP_Create_Report").empty());
    EXPECT_TRUE(opened.isEmpty());

    for (int flag : {22, 20, 24, 30}) {
        dm->UserFlag = flag;
        // The handler that runs as the menu opens sets the visibility from the current role, so it
        // is called again after each change of flag.
        page->pmReport_GamePopup();
        EXPECT_EQ(page->mReport_GameTotal->isVisible(), flag == 22) << flag;
        EXPECT_TRUE(page->mReport_GameList->isVisible());
    }
    QStringList tags;
    // The data of each action is the report type sent to the service, in menu order. A separator
    // or an action without data would add an entry and fail the comparison.
    for (QAction *a : page->pmReport_Game->actions())
        tags << a->data().toString();
    EXPECT_EQ(tags, (QStringList{"1", "2", "3", "4", "5"}));
}

// ---- spreadsheets, card tables and card photos ----------------------------------------------------

namespace {

// The athlete summary of sport SW for an organisation user, piece by piece as the service expects it.
const QString SummarySql =
    "select distinct a.AthleteID,a.Gender as AthleteGender,a.EnrollID,a.BibID,a.Name,a.DelegationID,e.DelegationName,"
    "e.ShowOrder,a.Bone,a.SchoolGrade,a.Height,a.Weight,e.ShowOrder,a.GroupID,a.FeeRequired,a.Feepaid, "
    " a.Name+case when a.IsFirstClass=1 then '☆' when a.IsFirstClass=2 then '★' when a.IsFirstClass=3 then '◎' else "
    "'' end+case  when a.IsNonLocal=1 then '*' else '' end+case  when a.IsNonQuota=2 then '※' when a.IsNonQuota=6 "
    "then '□' when a.IsFetchin<>0 then 'Θ'  else '' end+case when h.ScoreType=2 then '#' when h.ScoreType=5 then '&'  "
    "when h.ScoreType=7 then '&' else '' end  as Name1,"
    " f.GroupName,f.gender,case  when f.gender='M' then '男子'+f.GroupName when f.gender='F' then '女子'+f.GroupName  "
    "else '混合'+f.GroupName end as GroupName1, "
    " a.IsNonLocal,a.IsFirstClass, case when rtrim(Isnull(h.IDCardNo,' '))='' then h.fSFZ else h.IDCardNo end as "
    "IDCardNo"
    " ,case when isnull(h.fJZSJ,'')='' then h.fJZDH else h.fJZSJ end as fJZSJ,h.fJZXM, "
    " case  when rtrim(Isnull(a.ShirtNo,' '))='' then ' ' else '号码:'+a.ShirtNo end+ rtrim(Isnull( a.Position,' '))+"
    "rtrim(Isnull( a.LeftRight,' '))+rtrim(Isnull(a.HandleType,' ') ) "
    "+case  when rtrim(Isnull(a.HitNo,' '))='' then ' ' else '击球顺序:'+a.HitNo end+case  when a.IsGoalKeeper=0 then "
    "' ' else '(守门员)' end"
    " as Remark "
    " from ((((Entry_Game_Event_Athletes b left outer join Entry_Game_AthleteInfo a  on b.OrgID=a.OrgID and "
    "b.GameID=a.GameID and b.AthleteID=a.AthleteID and a.SportID=b.SportID ) "
    " left outer join Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and "
    "a.DelegationID=e.DelegationID )  "
    " left outer join Info_Game_Sport_Groups f on a.OrgID=f.OrgID and a.GameID=f.GameID and a.SportID=f.SportID and "
    "a.GroupID=f.GroupID )  "
    " left outer join Info_Games g on a.OrgID=g.OrgID and a.GameID=g.GameID ) "
    " left outer join tbAthlete_Info h on a.OrgID=h.OrgID and a.AthleteID=h.fglid "
    " where a.OrgID='O1'  and a.GameID=1001 and a.SportID='SW' "
    " order by e.ShowOrder,a.DelegationID,a.GroupID,a.Name ";

// Empty pieces are kept, so "60C;" counts as two columns. A stray semicolon in one of the lists
// therefore shows up as a wrong count.
QStringList Parts(const QString &spec) { return spec.split(';'); }

} // namespace

TEST(EntryExportSql, AthleteSummaryColumnsTablesAndOrder)
{
    Context c = Game(22);
    // Whole-text comparison, made while the context still has its defaults; the switches for bib,
    // fee, test tables and game type are turned only after it.
    EXPECT_EQ(SportExportTable(c, SportExport::Athletes).Sql, SummarySql);

    // Bib number × fee: a column more for the bib, fees in place of height and weight.
    const struct
    {
        int bib, fee;
        int columns;
        bool bibColumn, feeColumns;
    } variants[] = {{1, 1, 15, true, true}, {1, 0, 15, true, false}, {0, 1, 14, false, true}, {0, 0, 14, false, false}};
    // The fee pair replaces height and weight two for two, so only the bib changes the count: 14
    // columns without it and 15 with it. All three lists have to grow together, or captions and
    // widths would slide against the data.
    for (const auto &v : variants) {
        c.NeedBibId = v.bib;
        c.FeeFlag = v.fee;
        const Table t = SportExportTable(c, SportExport::Athletes);
        const QString where = QString("bib %1 fee %2").arg(v.bib).arg(v.fee);
        ASSERT_EQ(Parts(t.Fields).size(), v.columns) << where.toStdString();
        EXPECT_EQ(Parts(t.Captions).size(), v.columns);
        EXPECT_EQ(Parts(t.Widths).size(), v.columns);
        EXPECT_EQ(Parts(t.Fields).contains("BibID"), v.bibColumn) << where.toStdString();
        EXPECT_EQ(Parts(t.Fields).contains("FeePaid"), v.feeColumns) << where.toStdString();
        EXPECT_EQ(Parts(t.Fields).contains("Height"), !v.feeColumns) << where.toStdString();
        EXPECT_EQ(Parts(t.Captions).contains("应缴费\r（元）"), v.feeColumns);
    }
    // The switches are set again because the index counts columns in one given layout: 8 is the
    // ninth of the 14 shown without a bib and with fees.
    c.NeedBibId = 0;
    c.FeeFlag = 1;
    EXPECT_EQ(Parts(SportExportTable(c, SportExport::Athletes).Widths).at(8), "50C2");

    // The summary spells the test tables in lower case; the event lists follow the table set,
    // except that the group list always reads the ordinary event entries.
    const struct
    {
        int mode;
        const char *summary, *events, *entries;
    } sets[] = {
        {0, " from ((((Entry_Game_Event_Athletes b left outer join Entry_Game_AthleteInfo a ",
         " from ((((((Entry_Game_Event_Athletes a  left outer join Entry_Game_AthleteInfo b ", "Entry_Game_Event_Entries"},
        {1, " from ((((Entry_Game_Event_Athletes_test b left outer join Entry_Game_AthleteInfo_test a ",
         " from ((((((Entry_Game_Event_Athletes_Test a  left outer join Entry_Game_AthleteInfo_Test b ",
         "Entry_Game_Event_Entries_Test"},
        {8, " from ((((VRS_Entry_Game_Event_Athletes b left outer join VRS_Entry_Game_AthleteInfo a ",
         " from ((((((VRS_Entry_Game_Event_Athletes a  left outer join VRS_Entry_Game_AthleteInfo b ",
         "VRS_Entry_Game_Event_Entries"},
    };
    for (const auto &k : sets) {
        c.TestMode = k.mode;
        EXPECT_TRUE(SportExportTable(c, SportExport::Athletes).Sql.contains(k.summary)) << k.mode;
        const QString byUnit = SportExportTable(c, SportExport::EventsByUnit).Sql;
        EXPECT_TRUE(byUnit.contains(k.events)) << k.mode;
        EXPECT_TRUE(byUnit.contains(QString(" left outer join %1 c on ").arg(k.entries))) << k.mode;
        const QString byGroup = SportExportTable(c, SportExport::EventsByGroup).Sql;
        EXPECT_TRUE(byGroup.contains(k.events)) << k.mode;
        // The words around the table name shut out both variants: a prefix would break the text
        // after join, a suffix the text before c.
        EXPECT_TRUE(byGroup.contains(" left outer join Entry_Game_Event_Entries c on ")) << k.mode;
    }

    c.TestMode = 0;
    // Game type 48 sorts athletes within a delegation by SchoolGrade, where the default order has
    // GroupID.
    c.GameType = 48;
    EXPECT_TRUE(SportExportTable(c, SportExport::Athletes).Sql.endsWith(
        " order by e.ShowOrder,a.DelegationID,a.SchoolGrade,a.Name "));
    // A school game takes the enrolment number from the athlete's record (h.fZJZCH) instead of the
    // entry. The alias stays EnrollID, so the column list can go on naming the same field.
    c.IsSchoolGame = true;
    EXPECT_TRUE(SportExportTable(c, SportExport::Athletes).Sql.startsWith(
        "select distinct a.AthleteID,a.Gender as AthleteGender,h.fZJZCH as EnrollID,a.BibID,"));
    EXPECT_TRUE(SportExportTable(c, SportExport::EventsByUnit).Sql.contains(",b.IDCardNo,h.fZJZCH as EnrollID,b.Name,"));
}

TEST(EntryExportSql, EventListsTitlesAndUnitFilter)
{
    // Title and filter are decided separately. Flags 20 and 30 have the unit in both, flags 22 and
    // 34 in neither, and flag 24 gets only its own rows under the general title.
    const struct
    {
        int flag;
        const char *summaryTitle, *byUnitTitle, *byGroupTitle;
        bool filtered;
    } roles[] = {
        {22, "市运会报名运动员汇总清单", "市运会各单位运动员报名清单", "市运会比赛小项报名清单", false},
        {24, "市运会报名运动员汇总清单", "市运会各单位运动员报名清单", "市运会比赛小项报名清单", true},
        {20, "市运会一中报名运动员汇总清单", "市运会一中运动员报名清单", "市运会一中比赛小项报名清单", true},
        {30, "市运会一中报名运动员汇总清单", "市运会一中运动员报名清单", "市运会一中比赛小项报名清单", true},
        {34, "市运会报名运动员汇总清单", "市运会各单位运动员报名清单", "市运会比赛小项报名清单", false},
    };
    for (const auto &r : roles) {
        const Context c = Game(r.flag);
        const struct
        {
            SportExport kind;
            const char *title;
        } lists[] = {{SportExport::Athletes, r.summaryTitle},
                     {SportExport::EventsByUnit, r.byUnitTitle},
                     {SportExport::EventsByGroup, r.byGroupTitle}};
        for (const auto &l : lists) {
            const Table t = SportExportTable(c, l.kind);
            EXPECT_EQ(t.Title, QString(l.title)) << r.flag;
            // No trailing space here, unlike the subtitle of the staff lists.
            EXPECT_EQ(t.SubTitle, "项目：游泳");
            EXPECT_EQ(t.PrnTitle, QString(l.title) + "-游泳");
            // Checks both directions: the filter has to be there for a unit's roles and has to be
            // missing for the others.
            EXPECT_EQ(t.Sql.contains(" and e.DelegationEnroll='一中' "), r.filtered) << r.flag << " " << l.title;
        }
    }
    const Context c = Game(22);
    const Table byUnit = SportExportTable(c, SportExport::EventsByUnit);
    EXPECT_EQ(Parts(byUnit.Fields).size(), 13);
    // The partner column marks the entry an athlete belongs to with the first character of its
    // name. Event type 2 does so always, types 3 to 5 only when EntriesLimited is not 1. (R) and
    // (T) follow for reserved and team members, so a reserved athlete of entry A in a type 2 event
    // reads [A](R).
    EXPECT_TRUE(byUnit.Sql.contains(
        " d.eventName,rtrim( case  when d.EventTypeNo=2 then '['+left(c.EntryName,1)+']' when (d.EventTypeNo=3 or "
        "d.EventTypeNo=4 or d.EventTypeNo=5 ) and d.EntriesLimited<>1 then '['+left(c.EntryName,1)+']' else ' ' end )  "
        "+rtrim(case  when a.IsReserved<>0 then '(R)' else ' ' end) +rtrim(case  when a.IsTeamMember<>0 then '(T)' "
        "else ' ' end  ) as partner, b.Name+case when b.IsFirstClass=1"));
    // The result gets its title in front only when there is one and it is not the plain 报名成绩;
    // otherwise the result stands alone.
    EXPECT_TRUE(byUnit.Sql.contains("a.IsReserved,a.IsTeamMember,  case when c.ResultTitle<>'' and "
                                    "c.ResultTitle<>'报名成绩' then c.ResultTitle+c.Result else c.Result end+"));
    // Sorted by delegation first and by event within it, so a unit's entries stay together. Events
    // flagged as result only are left out.
    EXPECT_TRUE(byUnit.Sql.endsWith(" and a.SportID='SW'  and d.OnlyResultFlag=0  order by e.ShowOrder,a.DelegationID,"
                                    "f.GroupShowOrder,f.GroupID,a.EventID ,a.EntryID,b.Gender,b.Name "));
    const Table byGroup = SportExportTable(c, SportExport::EventsByGroup);
    EXPECT_TRUE(byGroup.Sql.contains(" e.DelegationName,rtrim( case  when d.EventTypeNo=2"));
    EXPECT_TRUE(byGroup.Sql.contains("c.ResultTitle5+c.Result5 else '' end as Result,b.Height,b.Weight,"));
    // The same rows turned round: group and event lead and the delegation comes after them, which
    // keeps the entrants of one event together.
    EXPECT_TRUE(byGroup.Sql.endsWith(
        " order by f.GroupShowOrder,a.GroupID,a.EventID,e.ShowOrder,a.DelegationID,a.EntryID,a.EntryNo  "));
    EXPECT_EQ(byGroup.Widths, "100KQC;100KQC;80C;32C;80C;70C;32C;40C;120C;80C;100C;60C;60C");
}

TEST(EntryExportSql, AllSportListsTablesTitlesAndFilters)
{
    Context c = Game(22);
    // These lists run across all sports, so the select below is held to the game alone and has no
    // SportID condition.
    c.SportId.clear();
    // One row per athlete: with a group by on AthleteID the other columns have to be aggregated,
    // hence the min() around each. Sports are counted as distinct, so an athlete with three events
    // in one sport counts 1 and is left out, and one with a single event in each of two sports
    // counts 2 and is listed.
    const QString seriesSql =
        "select a.AthleteID,Count(distinct a.SportID) as Counts,min(a.EnrollID) as EnrollID,min(j.SportEnroll) as "
        "SportName,min(a.Name) as Name,min(e.DelegationName) as DelegationName,min(a.Gender) as Gender,min(a.Bone ) as "
        "Bone,min(a.Height) as Height,min(a.Weight) as Weight,min(a.IDCardNo ) as IDCardNo,min(f.GroupName) as "
        "GroupName  from (((((Entry_Game_Event_Athletes b left outer join Entry_Game_AthleteInfo a  on b.OrgID=a.OrgID "
        "and b.GameID=a.GameID and b.AthleteID=a.AthleteID and a.SportID=b.SportID )  left outer join "
        "Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and a.DelegationID=e.DelegationID )   left "
        "outer join Info_Game_Sport_Groups f on a.OrgID=f.OrgID and a.GameID=f.GameID and a.SportID=f.SportID and "
        "a.GroupID=f.GroupID )   left outer join Info_Games g on a.OrgID=g.OrgID and a.GameID=g.GameID )  left outer "
        "join tbAthlete_Info h on a.OrgID=h.OrgID and a.AthleteID=h.fglid )  left outer join Info_Game_Sports j on "
        "a.OrgID=j.OrgID and a.GameID=j.GameID and a.SportID=j.SportID  where a.OrgID='O1'  and a.GameID=1001 group by "
        "a.AthleteID having Count(distinct a.SportID)>=2 order by min(e.DelegationName),min(a.Name) ";
    EXPECT_EQ(AllSportTable(c, AllSportList::Series).Sql, seriesSql);

    // A null condition means there is no extra clause to look for; for the series list the whole
    // select is already compared above.
    const struct
    {
        AllSportList kind;
        const char *title, *condition;
    } lists[] = {
        {AllSportList::ByUnit, "市运会各项目报名运动员汇总清单", nullptr},
        {AllSportList::Local, "市运会各项目报名运动员汇总清单（仅本地户籍）", " and a.GameID=1001 and a.IsNonLocal=0 "},
        {AllSportList::NonLocal, "市运会各项目报名运动员汇总清单（仅外地户籍）", " and a.GameID=1001 and a.IsNonLocal<>0 "},
        {AllSportList::DoubleScored, "市运会各项目报名运动员汇总清单（双计分及协议计分）",
         " and a.GameID=1001 and (e.AutoDoubleScore>0  or h.ScoreType in (2,5,7) ) "},
        {AllSportList::Series, "市运会系列赛参赛2站以上运动员汇总清单", nullptr},
    };
    for (int mode : {0, 1, 8}) {
        c.TestMode = mode;
        for (const auto &l : lists) {
            const Table t = AllSportTable(c, l.kind);
            EXPECT_EQ(t.Title, QString(l.title));
            EXPECT_EQ(t.PrnTitle, t.Title);
            EXPECT_EQ(Parts(t.Fields).size(), Parts(t.Widths).size());
            if (l.condition) {
                EXPECT_TRUE(t.Sql.contains(l.condition)) << l.title;
            }
            // Only the list by declaring unit follows the test mode.
            const bool followsMode = l.kind == AllSportList::ByUnit;
            // The opening bracket in the last form rules out the VRS_ prefix, and the space before
            // b rules out the _test suffix, so a list that wrongly followed the mode would not
            // match.
            const QString tables = followsMode && mode == 1   ? "Entry_Game_Event_Athletes_test b "
                                   : followsMode && mode == 8 ? "VRS_Entry_Game_Event_Athletes b "
                                                              : "(Entry_Game_Event_Athletes b ";
            EXPECT_TRUE(t.Sql.contains(tables)) << l.title << " mode " << mode;
        }
    }
    const Table d = AllSportTable(c, AllSportList::DoubleScored);
    // Columns four and five hold the kind of scoring and the unit that shares the score.
    EXPECT_EQ(Parts(d.Fields).mid(3, 2), (QStringList{"ScoreType", "ScoreUnit"}));
    // AutoDoubleScore is tested first in both cases and wins. An athlete with it set and with
    // ScoreType 5 reads 自动双计 with the unit from fYDBDW, not 交流协议 with the one from fXYJFDW.
    EXPECT_TRUE(d.Sql.contains(" as Remark  , case when e.AutoDoubleScore>0 then h.fYDBDW when h.ScoreType=2 then "
                               "h.fXYJFDW when h.ScoreType=5 then h.fXYJFDW when h.ScoreType=7 then h.fXYJFDW end as "
                               "ScoreUnit  , case when e.AutoDoubleScore>0 then '自动双计' when h.ScoreType=2 then "
                               "'示范基地' when h.ScoreType=5 then '交流协议' when h.ScoreType=7 then '联合培养' end as "
                               "ScoreType  from ((((("));

    // As in the sport's own lists, flag 24 is filtered without the subtitle naming its unit.
    for (const auto &[flag, subTitle, filtered] : std::vector<std::tuple<int, QString, bool>>{
             {22, "", false}, {24, "", true}, {20, "单位：一中", true}, {30, "单位：一中", true}}) {
        Context r = Game(flag);
        for (const auto &l : lists) {
            const Table t = AllSportTable(r, l.kind);
            EXPECT_EQ(t.SubTitle, subTitle) << flag;
            EXPECT_EQ(t.Sql.contains(" and e.DelegationEnroll='一中' "), filtered) << flag << " " << l.title;
        }
        // Game type 48 changes the order of the plain lists only. The series list is grouped by
        // athlete, so it can sort only by aggregates and keeps its own order.
        r.GameType = 48;
        EXPECT_TRUE(AllSportTable(r, AllSportList::Local).Sql.endsWith(
            " order by e.ShowOrder,a.DelegationID,a.SchoolGrade,a.Name "));
        EXPECT_TRUE(AllSportTable(r, AllSportList::Series).Sql.endsWith(" order by min(e.DelegationName),min(a.Name) "));
    }
}

TEST(EntryExportSql, CardTablesByKindAndRole)
{
    Context c = Game(22);
    // PhotoFile is the name that the person's photo is saved under, put together from unit, sport,
    // name and birth date. The date is cut out of the ID number: 320102201201011234 is first
    // shortened to 32010220120101, and the last eight digits of that are 20120101. A missing
    // number becomes '' and leaves nothing between the last underscore and .Jpg.
    const QString teamSql =
        "select a.*,e.DelegationName ,case when a.StaffType=1 then '领队' when a.StaffType=2 then '教练' when "
        "a.StaffType=3 then '医生' when a.StaffType=4 then '联系人' when a.StaffType=5 then '男队领队' when "
        "a.StaffType=6 then '女队领队' when a.StaffType=7 then '男队教练' when a.StaffType=8 then '女队教练' when "
        "a.StaffType=9 then '工作人员'  when a.StaffType=10 then '男女队教练'  when a.StaffType=11 then '团长'   when "
        "a.StaffType=12 then '副团长'  when a.StaffType=13 then '团部官员'  when a.StaffType=15 then '超编人员'   when "
        "a.StaffType=14 then '机械员' else '其他人员' end as Type ,case when upper(a.Gender)='F' or "
        "upper(a.Gender)='女' then '女子' else '男子' end as Gender1,case when a.StaffType=11 then 1 when "
        "a.StaffType=12 then 2 when a.StaffType in (1,5,6) then 3 when a.StaffType in (2,7,8,10) then 4 when "
        "a.staffType=3 then 5 when a.StaffType=4 then 9 else 4 end as TypeOrder, "
        "b.Unit+'_'+c.SportEnroll+'_'+b.Name+'_'+right(left(isnull(b.IDCard,''),14),8)+'.Jpg' as PhotoFile  from (( "
        "Entry_Game_Staff a  left outer join Info_Staff b on a.OrgID=b.OrgID and a.StaffID=b.StaffID )  left outer "
        "join Info_Game_Sports c on c.OrgID=a.OrgID and c.GameID=a.GameID and c.SportID=a.SportID ) left outer join "
        "Info_Game_Delegations e on a.OrgID=e.OrgID and a.GameID=e.GameID and a.DelegationID=e.DelegationID  where "
        "a.OrgID='O1'  and a.StaffType<18  and a.GameID=1001 and a.SportID='SW'  order by "
        "e.ShowOrder,a.DelegationID,TypeOrder,a.Name";
    Table t = CardTable(c, CardKind::TeamStaff);
    EXPECT_EQ(t.Sql, teamSql);
    EXPECT_EQ(t.Title, "市运会单项工作人员制证信息表");
    EXPECT_EQ(t.SubTitle, "项目：游泳 ");
    EXPECT_EQ(t.PrnTitle, "市运会单项工作人员制证信息表-游泳");
    EXPECT_EQ(t.Widths, "60C;60C;60C;40C;120C;80C;80C;200L");

    t = CardTable(c, CardKind::Judges);
    EXPECT_EQ(t.Title, "市运会裁判员制证信息表");
    // A judge belongs to a unit rather than a delegation, so b.Unit is passed off as
    // DelegationName and the shared column list still fits.
    EXPECT_TRUE(t.Sql.startsWith("select a.*,b.Unit as DelegationName ,case when a.StaffType=27  then '推荐未指派'"));
    EXPECT_TRUE(t.Sql.contains(" from  ( Entry_Game_Staff a "));
    // Two StaffType columns are tested: 27 is missing from the list for a and demanded of b, so a
    // judge who is recommended but not yet assigned gets no card.
    EXPECT_TRUE(t.Sql.endsWith(" and a.SportID='SW'  and a.StaffType in (18,19,20,21,22,23,24,25,26,28,29) and "
                               "b.StaffType=27 order by b.Unit,a.Name"));
    t = CardTable(c, CardKind::DelegationStaff);
    EXPECT_EQ(t.Title, "市运会代表团成员制证信息表");
    EXPECT_EQ(t.SubTitle, "");
    EXPECT_EQ(t.PrnTitle, t.Title);
    // Delegation staff have no sport, so the fixed word 团部 fills its place in the photo name, and
    // the print title ends without a sport as well.
    EXPECT_TRUE(t.Sql.contains("b.Unit+'_团部_'+b.Name+'_'+right(left(isnull(b.IDCard,''),14),8)+'.Jpg' as PhotoFile "));
    EXPECT_TRUE(t.Sql.contains(" and a.StaffType<20  and a.GameID=1001 and a.SportID='XXXX' "));

    t = CardTable(c, CardKind::Athletes);
    EXPECT_EQ(Parts(t.Fields).size(), 10);
    EXPECT_TRUE(t.Sql.contains(" as Remark , h.fDBDW+'_'+h.fCSXM+'_'+h.fXM+'_'+right(left(h.fsfz,14),8)+'.Jpg' as "
                               "PhotoFile  from ((((Entry_Game_Event_Athletes b left outer join Entry_Game_AthleteInfo a "));
    // The value 2 adds the bib column just as 1 does in the athlete summary: 11 columns instead of
    // 10, with the bib at index 3.
    c.NeedBibId = 2;
    c.TestMode = 8; // card tables read the ordinary tables whatever the test mode
    t = CardTable(c, CardKind::Athletes);
    ASSERT_EQ(Parts(t.Fields).size(), 11);
    EXPECT_EQ(Parts(t.Captions).at(3), "比赛号");
    EXPECT_FALSE(t.Sql.contains("VRS_"));

    // Units: in the athlete title for 20 and 30; rows filtered for 20 and 24 only (judges by their own unit).
    const struct
    {
        int flag;
        bool unitInTitle, filtered;
    } roles[] = {{20, true, true}, {24, false, true}, {30, true, false}, {22, false, false}, {34, false, false}};
    for (const auto &r : roles) {
        const Context u = Game(r.flag);
        const Table a = CardTable(u, CardKind::Athletes);
        EXPECT_EQ(a.Title, r.unitInTitle ? "市运会一中报名运动员制证信息名单" : "市运会报名运动员制证信息名单") << r.flag;
        EXPECT_EQ(a.PrnTitle, a.Title + "-游泳");
        EXPECT_EQ(a.Sql.contains(" and e.DelegationEnroll='一中' "), r.filtered) << r.flag;
        EXPECT_EQ(CardTable(u, CardKind::TeamStaff).Sql.contains(" and e.DelegationEnroll='一中' "), r.filtered);
        EXPECT_EQ(CardTable(u, CardKind::DelegationStaff).Sql.contains(" and e.DelegationEnroll='一中' "), r.filtered);
        // The judges' filter goes by b.Unit and sits right before the order by; it applies to the
        // same roles as the delegation filter.
        EXPECT_EQ(CardTable(u, CardKind::Judges).Sql.contains(" and b.Unit='一中'  order by b.Unit,a.Name"), r.filtered);
        EXPECT_EQ(CardTable(u, CardKind::TeamStaff).Title, "市运会单项工作人员制证信息表");
    }
}

TEST(EntryExportSql, CardFoldersAndPhotoQueries)
{
    // Gives the full path of each level, outermost first, so that the folders can be made one
    // after another.
    EXPECT_EQ(CardFolderLevels("/d", "市运会", CardKind::Athletes, "游泳"),
              (QStringList{"/d/参赛人员制证信息", "/d/参赛人员制证信息/市运会", "/d/参赛人员制证信息/市运会/运动员_游泳"}));
    // With no game name its level is dropped, leaving two levels instead of three with an empty
    // one between.
    EXPECT_EQ(CardFolderLevels("/d", "", CardKind::Judges, "游泳"),
              (QStringList{"/d/参赛人员制证信息", "/d/参赛人员制证信息/裁判员_游泳"}));
    // A slash inside a name becomes an underscore, so a/../b stays one folder, a_.._b, and does
    // not climb. The sport x is not used, as the delegation folder carries none.
    EXPECT_EQ(CardFolderLevels("/d", "a/../b", CardKind::DelegationStaff, "x").mid(1),
              (QStringList{"/d/参赛人员制证信息/a_.._b", "/d/参赛人员制证信息/a_.._b/代表团成员"}));
    // A name of just two dots has no slash to replace and would still lead one level up, so it is
    // swapped for the word document.
    EXPECT_EQ(CardFolderLevels("/d", "..", CardKind::TeamStaff, "../x").last(),
              "/d/参赛人员制证信息/document/工作人员_.._x");

    Context c = Game(22);
    // Each row is one text, the person's id and the file name with a bar between them, which the
    // export takes apart again. A missing ID number is replaced by zeros long enough for the cut,
    // so that name ends in _00000000.Jpg.
    const QString athletes =
        " select a.AthleteID+'|'+h.fDBDW+'_'+h.fCSXM+'_'+h.fXM+'_'+right(left(isnull(h.fsfz,'000000000000000000'),14),8)"
        "+'.Jpg' as Infos from Entry_Game_AthleteInfo a left outer join tbAthlete_Info h on a.OrgID=h.OrgID and "
        "a.AthleteID=h.fglid  where a.orgid='O1'  and a.gameid=1001 and a.sportid='SW'  order by h.fDBDW,a.AthleteID";
    EXPECT_EQ(CardPhotoSql(c, CardKind::Athletes), athletes);
    // This organisation has file names of its own: group, gender, name, birth month and enrolment
    // number. Gender 男 is written 男子, a missing birthday gives 0000-00, and a missing number gives
    // 无注册号.
    c.OrgID = "570";
    EXPECT_TRUE(CardPhotoSql(c, CardKind::Athletes)
                    .startsWith(" select a.AthleteID+'|'+h.fDBDW+'_'+c.GroupName+'_'+h.fXB+'子_'+h.fXM+'_'+left(isnull("
                                "a.BirthDay,'0000-00'),7)+'_'+isnull(a.EnrollID,'无注册号')+'.Jpg' as Infos from ( "
                                "Entry_Game_AthleteInfo a  left outer join Info_Game_Sport_Groups c "));
    c.OrgID = "O1";
    EXPECT_EQ(CardPhotoSql(c, CardKind::TeamStaff),
              " select a.StaffID+'|'+b.Unit+'_'+c.SportEnroll+'_'+b.Name+'_'+right(left(isnull(b.IDCard,"
              "'0000000000000000'),14),8)+'.Jpg' as Infos  from ( Entry_Game_Staff a  left outer join Info_Staff b on "
              "a.OrgID=b.OrgID and a.StaffID=b.StaffID )  left outer join Info_Game_Sports c on c.OrgID=a.OrgID and "
              "c.GameID=a.GameID and c.SportID=a.SportID  where a.orgid='O1'  and a.gameid=1001 and a.sportid='SW'  "
              "and a.StaffType<18  order by b.Unit,a.StaffID");
    EXPECT_TRUE(CardPhotoSql(c, CardKind::Judges)
                    .endsWith(" and a.sportid='SW'  and a.StaffType in (18,19,20,21,22,23,24,25,26,28,29) and "
                              "b.StaffType=27 order by b.Unit,a.StaffID"));
    // There is no join to the sports table and no condition on StaffType here: SportID 'XXXX'
    // alone picks out the delegation's people.
    EXPECT_EQ(CardPhotoSql(c, CardKind::DelegationStaff),
              " select a.StaffID+'|'+b.Unit+'_团部_'+b.Name+'_'+right(left(isnull(b.IDCard,'0000000000000000'),14),8)"
              "+'.Jpg' as Infos  from  Entry_Game_Staff a  left outer join Info_Staff b on a.OrgID=b.OrgID and "
              "a.StaffID=b.StaffID   where a.orgid='O1'  and a.gameid=1001 and a.sportid='XXXX'  order by "
              "b.Unit,a.StaffID");
    for (int flag : {20, 24, 30, 22}) {
        const Context u = Game(flag);
        const bool filtered = flag == 20 || flag == 24;
        // Athletes are filtered by the unit in their own record (h.fDBDW), the other kinds by the
        // staff record's unit. Flag 30 is not filtered here, although the athlete card title names
        // its unit.
        EXPECT_EQ(CardPhotoSql(u, CardKind::Athletes).contains(" and h.fDBDW='一中'  order by"), filtered) << flag;
        for (CardKind kind : {CardKind::TeamStaff, CardKind::Judges, CardKind::DelegationStaff})
            EXPECT_EQ(CardPhotoSql(u, kind).contains(" and b.Unit='一中' "), filtered) << flag;
    }
    c.Unit = "x' or '1'='1";
    c.UserFlag = 20;
    EXPECT_TRUE(CardPhotoSql(c, CardKind::Athletes).contains(" and h.fDBDW='x'' or ''1''=''1' "));
    EXPECT_TRUE(CardTable(c, CardKind::Judges).Sql.contains(" and b.Unit='x'' or ''1''=''1' "));
}

class CardExportTest : public EntryPageTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because the page and the module written to below are used as soon as
        // it returns.
        EntryPageTest::SetUp();
        page->GameId = 1001;
        page->GameName = "市运会";
        page->SportId = "SW";
        page->SportName = "游泳";
        dm->UserFlag = 22;
    }

    // The shell is handed a URL and not a path, so expected folders are turned into the same form
    // before they are compared.
    static QString FileUrl(const QString &path) { return QUrl::fromLocalFile(path).toString(); }

    // Fixed to 市运会; tests that switch to another game put their path together themselves.
    QString Folder(const char *last) const
    {
        return QDir(DocsDir()).filePath(QString("参赛人员制证信息/市运会/") + last);
    }

    // The service's photo for a person: a picture, none ("0") or a failure, by id.
    void ServePhotos(const QString &interfaceName, const QString &idKey, const QStringList &withoutPhoto,
                     const QStringList &failing)
    {
        // The handler copies its parameters, because it answers requests long after ServePhotos
        // has returned and references would be dangling by then.
        standIn->On(interfaceName, [=, this](const RecordedRequest &request) {
            // Noted at the moment of each request, the only time the state during the export can
            // be seen: the progress panel has to be up and the entry area disabled.
            duringLoop << (!page->plDownloadPhotos->isHidden() && !page->Layout_Info->isEnabled());
            const QString id = JsonText(request.decoded.at(idKey.toStdString()));
            if (failing.contains(id))
                return StandInReply::Code(-5, "照片读取失败");
            // The text "0" in place of picture data says that the person has no photo; it is a
            // normal reply and not an error.
            const std::string photo = withoutPhoto.contains(id) ? "0" : PngBase64().toStdString();
            return StandInReply::Rows(Json::array({{{"photo", photo}}}));
        });
    }

    // One entry for each photo request that ServePhotos answered, so its length also tells how
    // many people were asked for.
    QList<bool> duringLoop;
};

TEST_F(CardExportTest, CardFoldersMadeLevelByLevelAndKept)
{
    page->mCardInfo_AthleteClick();
    page->mCardInfo_DelegationClick();
    EXPECT_TRUE(QFileInfo(Folder("运动员_游泳")).isDir());
    EXPECT_TRUE(QFileInfo(Folder("代表团成员")).isDir());
    // A second run uses what is there.
    WriteBytes(QDir(Folder("运动员_游泳")).filePath("old.xlsx"), "x");
    page->mCardInfo_AthleteClick();
    // Only the planted file is in the folder, so the second run neither emptied it nor made
    // another beside it.
    EXPECT_EQ(QDir(Folder("运动员_游泳")).entryList(QDir::Files), QStringList{"old.xlsx"});
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join("|").toStdString();

    // The game level cannot be made: the message, and the level before it stays.
    page->GameName = "县运会";
    const QString blocked = QDir(DocsDir()).filePath("参赛人员制证信息/县运会");
    // A plain file with the folder's name makes creating that level fail, while the level above it
    // is already there.
    WriteBytes(blocked, "not a folder");
    page->mCardInfo_JudgeClick();
    EXPECT_EQ(dialogs->messages, QStringList{"建立导出文件存储目录失败！"});
    EXPECT_TRUE(QFileInfo(blocked).isFile());
    dialogs->messages.clear();
    // Clears what the clicks before have sent, so that the count of 0 below speaks for the photo
    // command alone: it has to give up at the folder, before it asks for the list.
    standIn->ClearRequests();
    page->mPhoto_JudgeClick();
    EXPECT_EQ(dialogs->messages, QStringList{"建立照片存储目录失败！"});
    EXPECT_TRUE(page->plDownloadPhotos->isHidden());
    EXPECT_EQ(standIn->RequestCount(), 0u);
    EXPECT_TRUE(opened.isEmpty());

    // Without a sport nothing is made.
    page->GameName = "省运会";
    page->SportId.clear();
    page->mCardInfo_StaffClick();
    page->mPhoto_StaffClick();
    EXPECT_FALSE(QFileInfo(QDir(DocsDir()).filePath("参赛人员制证信息/省运会")).exists());
}

TEST_F(CardExportTest, AthletePhotosOnePerPersonWithOneClosingMessage)
{
    dm->UserFlag = 20;
    dm->Unit = "一中";
    // Each row tries one outcome. A1 is plain, and A3 has blanks and a tab to trim and a slash
    // that becomes an underscore. A4 has no photo and A5 fails. A2 has no file name and the last
    // row is empty, so these two are skipped before the service is asked.
    standIn->OnSql(" as Infos ", StandInReply::Rows(Json::array({
                                     {{"Infos", "A1|一中_游泳_张三_20120101.Jpg"}},
                                     {{"Infos", "A2|"}},
                                     {{"Infos", " A3 |\t一中_游泳_李四_2012/0202.Jpg "}},
                                     {{"Infos", "A4|一中_游泳_王五_00000000.Jpg"}},
                                     {{"Infos", "A5|一中_游泳_赵六_20120505.Jpg"}},
                                     {{"Infos", ""}},
                                 })));
    ServePhotos("Interface_Athlete_Info_Function", "athleteid", {"A4"}, {"A5"});
    const QString folder = Folder("运动员_游泳");
    QDir().mkpath(folder);
    // A file from an earlier export for A4, who has no photo now: the skip has to leave it as it
    // is.
    WriteBytes(QDir(folder).filePath("一中_游泳_王五_00000000.Jpg"), "older photo");

    page->mPhoto_AthelteClick();

    const auto queries = RequestsOf("APP_Open_Sql");
    ASSERT_FALSE(queries.empty());
    EXPECT_TRUE(queries.back().sql.contains(" and h.fDBDW='一中'  order by h.fDBDW,a.AthleteID"))
        << queries.back().sql.toStdString();
    QStringList asked;
    for (const auto &r : RequestsOf("Interface_Athlete_Info_Function"))
        asked << JsonText(r.decoded.at("athleteid"));
    // A2 is not among them, and the failure of A5 stays with that one person.
    EXPECT_EQ(asked, (QStringList{"A1", "A3", "A4", "A5"}));
    EXPECT_EQ(duringLoop, (QList<bool>{true, true, true, true}));

    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    // A5 leaves no file behind, not even an empty one. The third name is there only because it was
    // planted.
    EXPECT_EQ(files, (QStringList{"一中_游泳_张三_20120101.Jpg", "一中_游泳_李四_2012_0202.Jpg", "一中_游泳_王五_00000000.Jpg"}));
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("一中_游泳_王五_00000000.Jpg")), "older photo");
    // The service sends Base64 text; the file has to hold the decoded picture.
    EXPECT_EQ(ReadBytes(QDir(folder).filePath("一中_游泳_张三_20120101.Jpg")), QByteArray::fromBase64(PngBase64()));

    ASSERT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join("|").toStdString();
    const QString message = dialogs->messages.first();
    // The counts add up to the six rows: A1 and A3 exported, A5 failed, A4 skipped, and two rows
    // that could not be used. People are named by their file name without .Jpg.
    EXPECT_EQ(message, "已导出2张照片，导出失败1张照片（一中_游泳_赵六_20120505），跳过1张照片（一中_游泳_王五_"
                       "00000000，没有照片）\n2条人员记录缺少编号或照片文件名，已跳过。");
    // The folder opens once, even though one photo failed.
    EXPECT_EQ(opened, QStringList{FileUrl(folder)});
    EXPECT_TRUE(page->plDownloadPhotos->isHidden());
    EXPECT_TRUE(page->Layout_Info->isEnabled());
}

TEST_F(CardExportTest, ClicksDuringAPhotoExportAreDropped)
{
    OpenGame();
    // Set after OpenGame, which brings the page to its own game; the folder checked at the end is
    // built from these names.
    page->GameName = "市运会";
    page->SportId = "SW";
    page->SportName = "游泳";
    page->resize(1200, 800);
    page->show();
    // The click below goes to a position on the list, so the page has to be on screen and laid out
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    ASSERT_EQ(page->ListSports->count(), 2);
    const int row = page->ListSports->currentRow();
    standIn->OnSql(" as Infos ", StandInReply::Rows(Json::array({{{"Infos", "A1|一中_游泳_张三_20120101.Jpg"}},
                                                                 {{"Infos", "A2|一中_游泳_李四_20120202.Jpg"}}})));
    const QString photos = "Interface_Athlete_Info_Function";
    // The delayed reply keeps the export waiting, which leaves time for the click to arrive in the
    // middle of it.
    standIn->On(photos, StandInReply::Rows(Json::array({{{"photo", PngBase64().toStdString()}}})).After(100));
    standIn->ClearRequests();

    // While the first photo comes the other sport is clicked.
    bool tried = false, greyed = false;
    // Fires once, as soon as the first photo has been asked for. tried records that it did;
    // without that check the test could pass with no click made at all.
    const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(photos).empty(); },
                                       [&] {
                                           QListWidget *list = page->ListSports;
                                           greyed = !list->isEnabled();
                                           QueueClick(list->viewport(), list->visualItemRect(list->item(1)).center());
                                       },
                                       tried);
    page->mPhoto_AthelteClick();
    meanwhile->stop();
    // Gives a click still in the queue its chance to be delivered now that the list is enabled
    // again. Without the wait, one that was only put off would look dropped.
    QTest::qWait(50);

    ASSERT_TRUE(tried);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(RequestsOf(photos).size(), 2u);
    // Choosing another sport would load its entries through this interface, so no such request
    // means that the click changed nothing.
    EXPECT_TRUE(RequestsOf("Interface_Entry_Function").empty());
    EXPECT_EQ(page->ListSports->currentRow(), row);
    EXPECT_EQ(opened, QStringList{FileUrl(Folder("运动员_游泳"))});
    EXPECT_TRUE(page->ListSports->isEnabled());
}

// The export on a slow service, ended every way a user ends it: the line counts the photos that
// came and those never reached, nothing is asked for after the stop, and a page closed or left
// opens no folder.
TEST_F(CardExportTest, APhotoExportSaysItsLineAtEveryEnd)
{
    OpenGame();
    page->GameName = "市运会";
    page->SportId = "SW";
    page->SportName = "游泳";
    page->resize(1200, 800);
    standIn->OnSql(" as Infos ", StandInReply::Rows(Json::array({{{"Infos", "A1|一中_游泳_张三_20120101.Jpg"}},
                                                                 {{"Infos", "A2|一中_游泳_李四_20120202.Jpg"}},
                                                                 {{"Infos", "A3|一中_游泳_王五_20120303.Jpg"}}})));
    const QString photos = "Interface_Athlete_Info_Function";
    // Each photo takes a while to come, so the run can be ended while the first is still on its
    // way.
    standIn->On(photos, StandInReply::Rows(Json::array({{{"photo", PngBase64().toStdString()}}})).After(80));
    for (const RunEnd end : AllRunEnds()) {
        SCOPED_TRACE(RunEndName(end));
        // Shown anew in each round, since the end of the round before may have closed or left the
        // page.
        page->show();
        page->LayoutForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        standIn->ClearRequests();
        dialogs->messages.clear();
        // Answers the question whether to stop, should an end bring one up.
        dialogs->answers = {DialogService::Yes};
        opened.clear();
        bool came = false;
        // The end is set off once the first photo has been asked for. That photo still arrives and
        // counts, and the other two are never requested, which gives 1 exported and 2 not exported
        // out of 3.
        const auto meanwhile = EndRunWhen(
            end, page.get(), [&] { return !RequestsOf(photos).empty(); }, came);
        page->mPhoto_AthelteClick();
        meanwhile->stop();
        QTest::qWait(20);
        ASSERT_TRUE(came);

        const bool stops = end != RunEnd::Done;
        EXPECT_EQ(RequestsOf(photos).size(), stops ? 1u : 3u);
        // Nothing may be said while the user is elsewhere; the line has to wait and appear once
        // the page is back.
        if (end == RunEnd::Leave) {
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            ComeBack(page.get());
        }
        EXPECT_EQ(dialogs->messages,
                  QStringList{stops
                                  ? "已终止导出，已导出1张照片，未导出2张照片（一中_游泳_李四_20120202、一中_游泳_王五_"
                                    "20120303）"
                                  : "已导出3张照片"})
            << dialogs->messages.join('|').toStdString();
        EXPECT_EQ(opened.isEmpty(), stops);
        EXPECT_TRUE(page->plDownloadPhotos->isHidden());
    }
}

TEST_F(CardExportTest, StaffPhotosCleanRunSaysItsCountAndEmptyListOpensTheFolder)
{
    standIn->OnSql(" as Infos ", StandInReply::Rows(Json::array({{{"Infos", "C1|一中_团部_王建国_19800101.Jpg"}},
                                                                 {{"Infos", "C2|二中_团部_李秀英_00000000.Jpg"}}})));
    // Staff photos come through another interface and another key, staffid, than those of
    // athletes.
    ServePhotos("Interface_Coach_Function", "staffid", {}, {});
    page->SportId = "XXXX";
    page->mPhoto_DelegationClick();
    EXPECT_EQ(dialogs->messages, QStringList{"已导出2张照片"});
    dialogs->messages.clear();
    EXPECT_EQ(QDir(Folder("代表团成员")).entryList(QDir::Files).size(), 2);
    // One request for each person, none repeated.
    EXPECT_EQ(RequestsOf("Interface_Coach_Function").size(), 2u);
    EXPECT_TRUE(RequestsOf("APP_Open_Sql").back().sql.contains(" and a.sportid='XXXX' "));
    EXPECT_EQ(opened, QStringList{FileUrl(Folder("代表团成员"))});

    // Nobody to export: the folder still opens, nothing is said.
    standIn->OnSql(" as Infos ", StandInReply::Rows(Json::array()));
    opened.clear();
    page->mPhoto_StaffClick();
    EXPECT_TRUE(dialogs->messages.isEmpty());
    // The sport id is still XXXX here, but the folder is named after SportName and so ends in 游泳.
    EXPECT_EQ(opened, QStringList{FileUrl(Folder("工作人员_游泳"))});
    // A failed list is said, not passed off as an empty one.
    standIn->OnSql(" as Infos ", StandInReply::Code(-3, "查询失败"));
    page->mPhoto_JudgeClick();
    ASSERT_EQ(dialogs->messages.size(), 1);
    EXPECT_TRUE(dialogs->messages.first().startsWith("读取照片名单失败：")) << dialogs->messages.first().toStdString();
}
