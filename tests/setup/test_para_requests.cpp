// What the system-management window sends and shows, as values: the Hint split, the SQL texts,
// request bodies, URL parts and item texts, against the exact texts the service expects.
#include "DataModuleFixture.h"
#include "ParaRequests.h"

#include <gtest/gtest.h>

using namespace ParaReq;

// Only the first bar divides the hint: "a|b|c" gives key "a" and title "b|c", so a title may
// itself hold bars. Without a bar the whole hint is the key, trimmed of blanks at both ends, and
// the title stays empty.
TEST(ParaRequestsTest, HintSplitsIntoKeyAndTitle)
{
    const struct
    {
        QString hint, key, title;
    } cases[] = {
        {"SBStartDate|申报开始日期", "SBStartDate", "申报开始日期"},
        {" OrgName ", "OrgName", ""},
        {"a |b", "a ", "b"}, // the key before a bar keeps its blank
        {"a|b|c", "a", "b|c"},
        {"|x", "", "x"},
        {"", "", ""},
    };
    // The checks go on after a failure, so one run reports each wrong row; the hint is added to
    // the message to tell the rows apart.
    for (const auto &c : cases) {
        const HintParts parts = SplitHint(c.hint);
        EXPECT_EQ(parts.key, c.key) << c.hint.toStdString();
        EXPECT_EQ(parts.title, c.title) << c.hint.toStdString();
    }
}

// The texts are compared character by character, double blanks and trailing blanks included, so a
// change of spacing in a builder fails here even where the query would mean the same. Quotes in
// values are doubled: O'Neil is sent as 'O''Neil'.
TEST(ParaRequestsTest, SqlTextsOfTheWindow)
{
    // The second number of the game list is a game ID and the third the current year. ID 0 lists
    // by year, 2026 - 4 = 2022, which makes five years with the current one; ID 7 puts GameID=7 in
    // place of the year limit.
    const struct
    {
        // Levels 99 and 188 list the organisation itself and those directly under it with Status
        // above 0, while 199 drops both limits. In the unit lists 22 gets all units of the
        // organisation, but 20 and 24 only the unit of the given name. The first argument of
        // EnrollYearSql picks the table: 0 the plain one, 1 the coach one, 2 the judge one.
        QString sql, golden;
    } cases[] = {
        {OrgInfoSql("320100"),
         "select OrgID,EnableCoachEnroll,EnableJudgeEnroll,OrgType,OrgFuncType from  Info_Org where OrgID='320100' "},
        {GameListSql("320100", 0, 2026),
         "select gameID,GameName from Info_Games where OrgID='320100'  and "
         "EnrollYear>='2022'  order by Status DESC,EnrollYear DESC,GameType,Gameid DESC"},
        {GameListSql("320100", 7, 2026), "select gameID,GameName from Info_Games where OrgID='320100'  and GameID=7 "
                                         "order by Status DESC,EnrollYear DESC,GameType,Gameid DESC"},
        {OrgListSql("320100", 99), "select * from Info_Org a  where OrgType<8   and ( OrgID='320100'  or  "
                                   "ParentOrgID='320100' ) and Status>0  order by a.OrgNo DESC, OrgID"},
        {OrgListSql("320100", 188), "select * from Info_Org a  where OrgType<8   and ( OrgID='320100'  or  "
                                    "ParentOrgID='320100' ) and Status>0  order by a.OrgNo DESC, OrgID"},
        {OrgListSql("320100", 199), "select * from Info_Org a  where OrgType<8   order by a.OrgNo DESC, OrgID"},
        {UnitListSql("320100", 22, "一中"),
         "select * from Info_Unit a  where a.orgid='320100' and Type in (0,4,9)  order by a.Type,case when "
         "a.Type=0 then fUnitID when a.Type=4 then 999 else 9999 end ,a.fUnitName "},
        {UnitListSql("320100", 20, "一中"),
         "select * from Info_Unit a  where a.orgid='320100' and Type in (0,4,9)  and a.fUnitName='一中'  order by "
         "a.Type,case when a.Type=0 then fUnitID when a.Type=4 then 999 else 9999 end ,a.fUnitName "},
        {UnitListSql("320100", 24, "O'Neil"),
         "select * from Info_Unit a  where a.orgid='320100' and Type in (0,4,9)  and a.fUnitName='O''Neil'  order "
         "by a.Type,case when a.Type=0 then fUnitID when a.Type=4 then 999 else 9999 end ,a.fUnitName "},
        {SportListSql("320100"),
         "select * from Info_Sports a  where a.orgid='320100' and Type=0  order by a.fEventName "},
        {UnitDeclareListSql("320100", "一中"), "select * from Info_Unit_Declare where OrgID='320100'  and "
                                               "fUnitName='一中'  order by fUnitName_Declare"},
        {GunUnitListSql("320100", 20, "一中"),
         "select * from Info_Unit a  where a.orgid='320100' and Type=0  and a.fUnitName='一中'  order by a.fUnitName "},
        {GunUnitListSql("320100", 22, "一中"),
         "select * from Info_Unit a  where a.orgid='320100' and Type=0  order by a.fUnitName "},
        {GunUnitSql("320100", "0'1"), "select * from Info_Gun_Unit a  where a.orgid='320100'  and UnitID='0''1' "},
        {EnrollYearSql(0, "320100"), "select top 1 * from  Info_EnrollPara  where OrgID='320100' and Enabled<>0  "
                                     "order by EnrollYear DESC "},
        {EnrollYearSql(1, "320100"), "select top 1 * from  Info_EnrollPara_Coach  where OrgID='320100' and "
                                     "Enabled<>0  order by EnrollYear DESC "},
        {EnrollYearSql(2, "O'1"), "select top 1 * from  Info_EnrollPara_Judge  where OrgID='O''1' and Enabled<>0  "
                                  "order by EnrollYear DESC "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.sql, c.golden);
}

// The dumped text is compared rather than the parsed values, because a comparison of values by key
// would let a changed key order pass.
TEST(ParaRequestsTest, BodiesKeepTheirKeyOrder)
{
    // An empty title is still sent as an empty string; its key is not left out.
    EXPECT_EQ(DumpJsonText(OrgParaBody("O1", "O2", "S1", "OrgName", "新名", "", "FP")),
              R"({"orgid":"O1","paraorgid":"O2","staffid":"S1","functype":"1","fieldname":"OrgName",)"
              R"("fieldvalue":"新名","fieldtitle":"","functionpass":"FP"})");
    // The caller passes neither functype nor paratype here: the builder itself sets "9" and "0".
    EXPECT_EQ(DumpJsonText(NewOrgBody("O1", "S1", "AB001", "新机构", "新", "10.0.0.1", "FP")),
              R"({"orgid":"O1","staffid":"S1","functype":"9","neworgid":"AB001","orgname":"新机构",)"
              R"("shortname":"新","serverip":"10.0.0.1","paratype":"0","functionpass":"FP"})");
    // Here functype and paratype do come from the caller, and the list of pairs is put between
    // staffid and paratype in the order given.
    EXPECT_EQ(DumpJsonText(UnitChangeBody("O1", "S1", "8", {{"unitname", "一中"}, {"newunitname", "二中"}}, "0", "FP")),
              R"({"orgid":"O1","staffid":"S1","functype":"8","unitname":"一中","newunitname":"二中",)"
              R"("paratype":"0","functionpass":"FP"})");
    // The name to be replaced travels as unitname2 and the new one as value; unitname is the unit
    // they belong to.
    EXPECT_EQ(DumpJsonText(UnitDeclareRenameBody("O1", "S1", "一中", "甲", "乙", "FP")),
              R"({"orgid":"O1","staffid":"S1","functype":"15","unitname":"一中","unitname2":"甲","value":"乙",)"
              R"("paratype":"0","functionpass":"FP"})");
    // The year type is passed as a number but sent as a string, 1 as "1".
    EXPECT_EQ(DumpJsonText(EnrollYearNewBody("O1", "S1", "2027", 1, "FP")),
              R"({"orgid":"O1","staffid":"S1","enrollyear":"2027","enrolltype":"1","functionpass":"FP"})");
    EXPECT_EQ(
        DumpJsonText(EnrollYearParaBody("O1", "S1", "2026", 2, "SBStartDate", "2026-03-01", "申报开始日期", "FP")),
        R"({"orgid":"O1","staffid":"S1","enrollyear":"2026","enrolltype":"2","fieldname":"SBStartDate",)"
        R"("fieldvalue":"2026-03-01","fieldtitle":"申报开始日期","functionpass":"FP"})");
    // The keys are the same as in the body for a new year, so nothing in the body itself tells the
    // two requests apart.
    EXPECT_EQ(DumpJsonText(EnrollYearInitBody("O1", "S1", "2026", 0, "FP")),
              R"({"orgid":"O1","staffid":"S1","enrollyear":"2026","enrolltype":"0","functionpass":"FP"})");
}

TEST(ParaRequestsTest, PathsAreSegmentsAndGunValuesMayNotHoldABar)
{
    // Names are percent-encoded as UTF-8, and the slash in "a/b" becomes %2F, since a bare slash
    // would begin another path segment. The bar between staff ID and pass stays as it is.
    EXPECT_EQ(UnitDeclarePath("O1", "S1", "FP", "一中", "a/b"), "O1/S1|FP/%E4%B8%80%E4%B8%AD/a%2Fb");
    QStringList values;
    for (int i = 1; i <= 12; ++i)
        values << QString::number(i);
    // The twelve values form one segment, joined by bars that are not encoded, so their position
    // alone tells which value is which.
    EXPECT_EQ(GunUnitPath("O1", "S1", "FP", "一中", values), "O1/S1|FP/%E4%B8%80%E4%B8%AD/1|2|3|4|5|6|7|8|9|10|11|12");
    // This is the fourth value. With its inner bar the joined text would split into thirteen parts
    // and shift those after it, so the builder returns an empty path instead.
    values[3] = "0571-1|2";
    EXPECT_EQ(GunUnitPath("O1", "S1", "FP", "一中", values), QString());
    // The save order has to keep as many entries as there are values in the path.
    EXPECT_EQ(GunSaveOrder().size(), 12);
}

TEST(ParaRequestsTest, ItemTexts)
{
    // With no expiry date the name stands alone; with one, as in the next item, the date follows
    // in full-width brackets.
    const ListItemTexts plain = OrgItem("演示市体育局", "", 2, "320100");
    EXPECT_EQ(plain.text, "演示市体育局");
    EXPECT_EQ(plain.detail, "仅运动员注册管理功能");
    EXPECT_EQ(DumpJsonText(plain.data), R"({"orgid":"320100"})");
    const ListItemTexts expiring = OrgItem("演示区", "2027-01-01 00:00", 10, "320101");
    EXPECT_EQ(expiring.text, "演示区（2027-01-01 00:00到期）");
    EXPECT_EQ(expiring.detail, "公开赛事类别");

    const struct
    {
        // The type decides the suffix after the name, and 7 gets none. It also affects the detail:
        // types 0 and 7 have the same admin unit, yet only 7 shows it. The mobile number is added
        // only where there is one.
        int type;
        QString adminUnit, mobile;
        int declare;
        QString text, detail;
    } units[] = {
        {0, "市局", "", 0, "一中【注册单位】", "3-一"},
        {4, "市局", "139", 0, "一中【参赛单位】", "3-一【市局】（Tel:139）"},
        {9, "", "", 1, "一中【参赛单位，待审核】", "3-一√"},
        {7, "市局", "", 0, "一中", "3-一【市局】"},
    };
    for (const auto &c : units) {
        UnitRow row;
        row.orgID = "O1";
        row.unitID = "3";
        row.unitName = "一中";
        row.shortName = "一";
        row.adminUnit = c.adminUnit;
        row.adminMobile = c.mobile;
        // The row holds its type twice, as text and as number; both are set from one value so that
        // they agree.
        row.unitType = QString::number(c.type);
        row.type = c.type;
        row.enableUnitDeclare = c.declare;
        const ListItemTexts item = UnitItem(row);
        EXPECT_EQ(item.text, c.text);
        EXPECT_EQ(item.detail, c.detail);
        // Comparing string lists checks the order of the keys too, not just their presence.
        EXPECT_EQ(KeysOf(item.data), QStringList({"orgid", "unitid", "unitname", "shortname", "adminunit",
                                                  "adminmobile", "subunitdeclare", "enablesubunit", "unittype"}));
    }
    // The first number is the sort order, not the ID: "2" goes to order and "SW" to sportid, and a
    // tab parts them in the detail.
    const ListItemTexts sport = SportItem("O1", "2", "游泳", "SW", "");
    EXPECT_EQ(sport.detail, "2\t(SW)");
    EXPECT_EQ(DumpJsonText(sport.data), R"({"orgid":"O1","sportid":"SW","sportname":"游泳","order":"2"})");
    EXPECT_EQ(UnitDeclareItem("一中", "甲乡", "").detail, "一中");
    EXPECT_EQ(UnitDeclareItem("一中", "甲乡", "139").detail, "一中[139]");
    EXPECT_EQ(GunUnitItem("O1", "3", "一中").detail, "(3)");
}

TEST(ParaRequestsTest, UnlockByLevel)
{
    const struct
    {
        int power;
        QString shown, server;
        bool admin, para;
    } cases[] = {
        {199, "O2", "10.0.0.9", true, true},   {188, "O1", "10.0.0.9", false, true}, // the own organisation
        {188, "O2", "10.0.0.9", false, false},                                       // another on another host
        {188, "O2", "10.0.0.1", true, true},                                         // another on the same host
        {99, "O2", "10.0.0.9", false, true},   {8, "O1", "10.0.0.1", false, false},
    };
    for (const auto &c : cases) {
        // The third and fifth arguments are the user's own organisation and its host, the same for
        // each row. They matter at level 188: another organisation is fully unlocked on the same
        // host and fully locked on a different one.
        const UnlockState state = UnlockByLevel(c.power, c.shown, "O1", c.server, "10.0.0.1");
        EXPECT_EQ(state.admin, c.admin) << c.power << c.shown.toStdString();
        EXPECT_EQ(state.para, c.para) << c.power << c.shown.toStdString();
    }
}

TEST(ParaRequestsTest, TheOrganisationPageTable)
{
    int keyed = 0;
    int checks = 0;
    int protectedCount = 0;
    // The conditional yields one of the two counters itself, so the addition changes that counter;
    // isProtected adds 1 or 0.
    for (const OrgParaField &field : OrgParaFields()) {
        (field.kind == FieldKind::Check ? checks : keyed) += 1;
        protectedCount += field.isProtected;
    }
    // The totals pin the table at 26 + 19 = 45 fields, so adding or removing a field means
    // changing them here. The protected sum must come to 12, as one control has no field in the
    // table.
    EXPECT_EQ(keyed, 26);
    EXPECT_EQ(checks, 19);
    // The server box of a new organisation is the thirteenth protected control.
    EXPECT_EQ(protectedCount + 1, ProtectedControls().size());
    EXPECT_EQ(ProtectedControls().size(), 13);
    EXPECT_EQ(OrgFuncTypeCaptions().size(), 10);
}
