/*
 * Turns the name of a menu handler and the user's current choices into a Print, which holds the
 * title, filter or whole select, years and codes of one enrolment report. Handlers in the rows
 * table go through FindRow and Build: Build asks Refusal first, then sets the title and base
 * filter, and lets each condition of the row add to both. Handlers whose report is a complete
 * select go through BuildTableHandler. A Print with a non-empty Message is a refusal and carries
 * nothing else. No query runs here, and the only shared state is constant tables.
 */
#include "EnrollReportSql.h"

#include "SqlText.h"
#include "TextUtil.h"

#include <QRegularExpression>
#include <limits>

namespace EnrollReports {

// The refusal texts travel in Print::Message, where an empty text means the report was built, so
// none of them may become empty.
const QString NeedUnitOrSport = QStringLiteral("请至少选择一个报表条件，注册单位或注册项目！");
const QString NeedUnit = QStringLiteral("请至少选择一个报表条件，注册单位！");
const QString YearNotSet = QStringLiteral("注册年度未正确设置！");

// ---- the shared steps ----------------------------------------------------------------------------

Fragment UnitCondition(const Context &c)
{
    // No choice gives an empty fragment, which callers append without testing. A chosen unit gives
    // both a filter and a title part, so the printed title names what the rows were narrowed to.
    // The filter starts with " and " and therefore only fits behind an existing where clause. No
    // quotes are added around SqlStr's result, so SqlStr has to deliver a complete SQL literal.
    if (!c.ChosenUnit)
        return {};
    return {QStringLiteral(" and a.fDBDW=") + SqlStr(*c.ChosenUnit) + u' ', QStringLiteral("--") + *c.ChosenUnit};
}

Fragment SportCondition(const Context &c)
{
    if (!c.ChosenSport)
        return {};
    return {QStringLiteral(" and a.fCSXM=") + SqlStr(*c.ChosenSport) + u' ', QStringLiteral("--") + *c.ChosenSport};
}

Fragment SportListCondition(const Context &c)
{
    // The list is put between the parentheses as it stands, so it must already be a
    // comma-separated list of SQL literals. An empty one has to be skipped, because "in ()" is a
    // syntax error. The title part stays empty: this restriction is not announced on the report.
    if (c.ReportSportList.isEmpty())
        return {};
    return {QStringLiteral(" and a.fCSXM in (") + c.ReportSportList + QStringLiteral(") "), QString()};
}

Fragment OwnUnitCondition(const Context &c)
{
    // Applies to user flag 20 alone, and only when a declaring unit is set. It tests fDBDW2, a
    // different column from the fDBDW that UnitCondition uses, so the two can be combined.
    if (c.UserFlag != 20 || c.UnitDeclare.isEmpty())
        return {};
    return {QStringLiteral(" and a.fDBDW2=") + SqlStr(c.UnitDeclare) + u' ', QStringLiteral("--") + c.UnitDeclare};
}

Fragment ManagedSportsCondition(const Context &c, bool note)
{
    // Only user flag 22 with power 6 is held to the sports assigned to that staff member. The
    // subselect is evaluated when the report runs, so a staff member without assigned sports gets
    // an empty report instead of an unrestricted one.
    if (c.UserFlag != 22 || c.UserPower != 6)
        return {};
    // The filter is the same whatever note says; note only decides whether the title tells the
    // reader that the figures cover one person's sports.
    return {QStringLiteral(" and a.fCSXM in ( select SportName from Info_Staff_Sports ") +
                QStringLiteral(" where OrgID=") + SqlStr(c.OrgID) + u' ' + QStringLiteral(" and StaffID=") +
                SqlStr(c.StaffID) + QStringLiteral(" ) "),
            note ? QStringLiteral("【仅包含(") + c.UserName + QStringLiteral(")所管项目】") : QString()};
}

bool HasUnitOrSport(const Context &c)
{
    // Looks at explicit choices only. Limits that come from the user's role, such as managed
    // sports, do not count as a condition here.
    return c.ChosenUnit || c.ChosenSport;
}

QString EffectiveYear(const Context &c)
{
    // Only the presence of a chosen year is tested, not its text. Nothing here checks that the
    // year is a number.
    return c.ChosenYear ? *c.ChosenYear : c.EnrollYear;
}

QString ReportTitle(const Context &c, const QString &year, const QString &name)
{
    // For year "2024", organisation "X" and name "N--" with unit "U" the result is "2024年度XN--U";
    // with name "N" it ends after N.
    QString title = year + QStringLiteral("年度") + c.OrgName + name;
    // The trailing "--" of a report name is a switch as well as a separator: it makes the unit's
    // name follow. Removing it from a name in the table also removes the unit from the title.
    if (name.endsWith(QStringLiteral("--")))
        title += c.Unit;
    return title;
}

// ---- the rows ------------------------------------------------------------------------------------

namespace {

using C = Cond;
// A report uses three years that may differ: one in its title and two handed on as Year and
// SetYear. Each is either the effective year, which follows the user's choice, or the item's own
// enrolment year, which ignores it.
constexpr Years itemYears{};
constexpr Years allEffective{Y::Effective, Y::Effective, Y::Effective};
constexpr Years effectiveItemArg{Y::Effective, Y::Effective, Y::Item};
constexpr Years unitCounts{Y::Effective, Y::Item, Y::Effective};
constexpr Years itemTitleEffectiveSet{Y::Item, Y::Effective, Y::Item};

// Build stops at the first End, so shorter lists are padded with it and nothing may follow it. The
// order matters for the title, where the parts appear in the order of the conditions.
constexpr std::array<Cond, 4> orgList{C::Unit, C::Sport, C::Managed, C::End};
// The lists for unit variants contain no Unit condition. Their unit reaches the report through
// Print::Unit instead, and only the declaring unit is added to the filter.
constexpr std::array<Cond, 4> unitList{C::SportOrList, C::OwnUnit, C::End, C::End};
// This list takes no chosen unit, and bySport takes no chosen sport, so a choice of the omitted
// kind does not narrow those tables or show in their titles.
constexpr std::array<Cond, 4> byUnit{C::SportElseManagedNote, C::End, C::End, C::End};
constexpr std::array<Cond, 4> bySport{C::Unit, C::ManagedNote, C::End, C::End};
constexpr std::array<Cond, 4> unitCount{C::SportList, C::OwnUnit, C::End, C::End};
constexpr std::array<Cond, 4> orgStatistic{C::Unit, C::SportElseManagedNote, C::End, C::End};
constexpr std::array<Cond, 4> orgClassified{C::Unit, C::SportElseManaged, C::End, C::End};
constexpr std::array<Cond, 4> none{C::End, C::End, C::End, C::End};

constexpr auto L = Print::ListPageBreak;
constexpr auto L1 = Print::List;
constexpr auto T = Print::Total;
constexpr auto S = Special::None;

// These are macros and not constants because the rows rely on adjacent string literals being
// joined, as in ELIGIBLE GRADE. Each begins with " and " so that they can follow one another. They
// use the aliases a and b, which the statement that receives the filter must define.
#define DECLARED u" and b.OP_Flag>=1 and b.fDeclared=1  "
#define ELIGIBLE u" and b.OP_Flag=11 and b.fOK=1 and b.fDeclared=1  "
// The comparison with '9' is between texts, not numbers: '10' sorts before '9' and is left out.
#define GRADE u" and a.fBKDD is not null and rtrim(a.fBKDD)<>''  and rtrim(a.fBKDD)>'9' "
#define SCHOOL u" and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' "
// The three patterns sit in one pair of parentheses; without it the "or" would let rows past every
// condition joined with "and".
#define SPORTS_SCHOOL                                                                                                       \
    u" and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and ( a.fXTXMC like '%体校%' or  a.fXTXMC like '%体育学校%' " \
    u"or  a.fXTXMC like '%运动学校%') "
// Excludes the three patterns of SPORTS_SCHOOL and then asks for 学, 小 or 中. "第一中学" is counted here
// and "市体校" there, and no school falls in both. A name with none of these characters is in neither
// statistic.
#define OTHER_SCHOOL                                                                                                     \
    u" and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and  a.fXTXMC not like '%体校%' and  a.fXTXMC not like "       \
    u"'%体育学校%' and  a.fXTXMC not like '%运动学校%' and ( a.fXTXMC like '%学%' or a.fXTXMC like '%小%' or " \
    u"a.fXTXMC like '%中%' ) "

// One row per handler; keep the names unique, since FindRow returns the first match. The second
// status text is read only for Type22Split and is null elsewhere. Where the status text is empty,
// the row's special builds the base filter and the text is not read. A list and its unit variant
// are separate rows, so a change to a status condition has to be considered for both.
const Row rows[] = {
    // The lists to hand in, the incomplete, returned, result, approved and non-local lists.
    {"mEnroll_List_NewClick", false, u"青少年运动员首次注册申报汇总表", u" and a.status>=2 ", nullptr, S, orgList,
     Check::Always, L, 0, 28, 0, "fDBDW", itemYears},
    {"MenuItem7Click", true, u"青少年运动员首次注册申报汇总表", u" and status>=2 ", nullptr, S, unitList, Check::None,
     L1, 0, 28, 0, "", itemYears},
    {"mEnroll_List_ConfirmClick", false, u"青少年运动员年度确认申报汇总表", u" and status>=2 ", nullptr, S, orgList,
     Check::Always, L, 1, 29, 0, "fDBDW", itemYears},
    {"MenuItem40Click", true, u"青少年运动员年度确认申报汇总表", u" and status>=2 ", nullptr, S, unitList, Check::None,
     L1, 1, 29, 0, "", itemYears},
    {"mEnroll_List_New_1Click", false, u"首次注册需递交的资料不全的运动员清单", u"", nullptr, Special::FirstDocsChecked,
     orgList, Check::Always, L, 0, 30, 0, "fDBDW", itemYears},
    {"MenuItem11Click", true, u"首次注册需递交的资料不全的运动员清单--", u"", nullptr, Special::FirstDocsAlways,
     unitList, Check::None, L, 0, 30, 0, "fDBDW", itemYears},
    {"mEnroll_List_New_2Click", false, u"青少年运动员注册审核不通过退回的运动员清单",
     u" and a.Status>=2 and Approve_Back>0 ", nullptr, S, orgList, Check::Always, L, 4, 31, 0, "fDBDW", itemYears},
    {"MenuItem15Click", true, u"青少年运动员注册审核不通过退回的运动员清单--", u" and a.Status>=2 and Approve_Back>0 ",
     nullptr, S, unitList, Check::None, L, 4, 31, 0, "fDBDW", itemYears},
    {"mEnroll_List_New_3Click", false, u"青少年运动员首次注册审核结果清单", u" and a.Status>=2  ", nullptr, S, orgList,
     Check::Always, L, 0, 23, 0, "fDBDW", itemYears},
    {"MenuItem16Click", true, u"青少年运动员首次注册审核结果清单--", u" and a.Status>=2 ", nullptr, S, unitList,
     Check::None, L, 0, 23, 0, "fDBDW", itemYears},
    {"MenuItem37Click", false, u"青少年运动员首次注册审核通过清单", u" and a.Status=4  ", nullptr, S, orgList,
     Check::Always, L, 0, 23, 0, "fDBDW", itemYears},
    {"MenuItem20Click", true, u"青少年运动员首次注册审核通过清单--", u" and a.Status=4 ", nullptr, S, unitList,
     Check::None, L, 0, 23, 0, "fDBDW", itemYears},
    {"MenuItem128Click", false, u"首次注册青少年运动员外地户籍汇总名单",
     u"  and fSFSWHJ>0 and a.Status>=2 and a.fType=0 ", nullptr, S, orgList, Check::NotType22, L, 0, 28, 0, "fDBDW",
     itemYears},
    {"mListNonLocalClick", true, u"首次注册青少年运动员外地户籍汇总名单--",
     u"  and fSFSWHJ>0 and a.Status>=2 and a.fType=0 ", nullptr, S, unitList, Check::None, L, 0, 49, 0, "fDBDW",
     itemYears},
    {"mEnroll_List_Confirm_1Click", false, u"年度确认申报身份资料不全的运动员清单", u"", nullptr,
     Special::ConfirmDocsOrg, orgList, Check::Always, L, 1, 30, 0, "fDBDW", itemYears},
    {"MenuItem41Click", true, u"年度确认申报身份资料不全的运动员清单--", u"", nullptr, Special::ConfirmDocsUnit,
     unitList, Check::None, L, 1, 30, 0, "fDBDW", itemYears},
    {"mEnroll_List_Confirm_2Click", false, u"青少年运动员年度确认审核结果清单", u" and status>=2 ", nullptr, S, orgList,
     Check::Always, L, 1, 23, 0, "fDBDW", itemYears},
    {"MenuItem42Click", true, u"青少年运动员年度确认审核结果清单--", u" and status>=2 ", nullptr, S, unitList,
     Check::None, L, 1, 23, 0, "fDBDW", itemYears},
    {"MenuItem58Click", false, u"青少年运动员年度确认审核通过清单", u" and status=4 ", nullptr, S, orgList,
     Check::Always, L, 1, 23, 0, "fDBDW", itemYears},
    {"MenuItem21Click", true, u"青少年运动员年度确认审核通过清单--", u" and status=4 ", nullptr, S, unitList,
     Check::None, L, 1, 23, 0, "fDBDW", itemYears},

    // The count tables.
    {"mEnroll_Total_NewClick", false, u"青少年运动员首次注册申报统计表", DECLARED, nullptr, S, byUnit, Check::None, T,
     0, 22, 11, "", allEffective},
    {"mEnroll_Total_New_1Click", false, u"青少年运动员首次注册申报统计表", DECLARED, nullptr, S, bySport, Check::None,
     T, 0, 22, 12, "", allEffective},
    {"mEnroll_Total_New_2Click",
     false,
     u"青少年运动员首次注册申报出生年份统计表",
     DECLARED,
     nullptr,
     S,
     {C::BirthYearReport, C::Unit, C::SportElseManagedNote, C::End},
     Check::None,
     T,
     0,
     23,
     14,
     "",
     allEffective},
    {"mEnroll_Total_New_3Click", false, u"青少年运动员首次注册审核统计表", DECLARED, nullptr, S, byUnit, Check::None, T,
     0, 23, 11, "", allEffective},
    {"mEnroll_Total_New_4Click", false, u"青少年运动员首次注册审核统计表", DECLARED, nullptr, S, bySport, Check::None,
     T, 0, 23, 12, "", allEffective},
    {"mDeclareList_NewClick", false, u"青少年运动员年度确认申报统计表", DECLARED, nullptr, S, byUnit, Check::None, T, 1,
     22, 11, "", allEffective},
    {"MenuItem2Click", false, u"青少年运动员年度申报统计表", DECLARED, nullptr, S, bySport, Check::None, T, 1, 22, 12,
     "", allEffective},
    {"MenuItem3Click", false, u"青少年运动员年度确认审核统计表", DECLARED, nullptr, S, byUnit, Check::None, T, 1, 23,
     11, "", allEffective},
    {"MenuItem4Click", false, u"青少年运动员年度确认审核统计表", DECLARED, nullptr, S, bySport, Check::None, T, 1, 23,
     12, "", allEffective},
    {"MenuItem6Click", false, u"可参赛青少年运动员统计表", ELIGIBLE, nullptr, S, byUnit, Check::None, T, 2, 24, 11, "",
     effectiveItemArg},
    {"MenuItem8Click", false, u"可参赛青少年运动员统计表", ELIGIBLE, nullptr, S, bySport, Check::None, T, 2, 24, 12, "",
     effectiveItemArg},
    {"MenuItem35Click", true, u"青少年运动员首次注册申报统计表--", u" and a.Status>=2  ", nullptr, S, unitCount,
     Check::None, T, 0, 22, 12, "", unitCounts},
    {"MenuItem36Click",
     true,
     u"青少年运动员首次注册申报出生年份统计表--",
     u" and a.Status>=2  ",
     nullptr,
     S,
     {C::BirthYearItem, C::SportList, C::OwnUnit, C::End},
     Check::None,
     T,
     0,
     23,
     14,
     "",
     unitCounts},
    {"MenuItem38Click", true, u"青少年运动员首次注册审核统计表--", u" and a.Status>=2  ", nullptr, S, unitCount,
     Check::None, T, 0, 23, 12, "", unitCounts},
    {"MenuItem45Click", true, u"青少年运动员年度确认申报统计表--", u" and a.Status>=0  ", nullptr, S, unitCount,
     Check::None, T, 1, 22, 12, "", unitCounts},
    {"MenuItem47Click", true, u"青少年运动员年度确认审核统计表--", u" and a.Status>=0  ", nullptr, S, unitCount,
     Check::None, T, 1, 23, 12, "", unitCounts},
    {"MenuItem50Click", true, u"可参赛青少年运动员统计表--", u" and a.Status=4  ", nullptr, S, unitCount, Check::None,
     T, 2, 24, 12, "", itemYears},

    // The eligibility statistics.
    {"mEnroll_Total_GradeClick", false, u"可参赛青少年运动员统计表", ELIGIBLE GRADE, nullptr, S, orgStatistic,
     Check::None, T, 2, 24, 16, "", effectiveItemArg},
    {"mEnroll_Total_School_GradeClick", false, u"可参赛青少年运动员统计表", ELIGIBLE SCHOOL, nullptr, S, orgStatistic,
     Check::None, T, 2, 38, 15, "", effectiveItemArg},
    {"mEnroll_Total_School_SportClick", false, u"体育类学校青少年运动员统计表", DECLARED SPORTS_SCHOOL, nullptr, S,
     orgStatistic, Check::None, T, 2, 38, 18, "", effectiveItemArg},
    {"mEnroll_Total_School_Sport2Click", false, u"非体育类学校青少年运动员统计表", DECLARED OTHER_SCHOOL, nullptr, S,
     orgStatistic, Check::None, T, 2, 38, 18, "", effectiveItemArg},
    {"mEnroll_Total_AgeClick", false, u"青少年运动员参赛年龄统计表（可参赛）",
     u" and b.OP_Flag=11 and b.fDeclared=1 and b.fOK<>0  "
     u" and rtrim(a.fGL)<>'' ",
     nullptr, S, orgStatistic, Check::None, T, 2, 24, 13, "", itemTitleEffectiveSet},
    {"mEnroll_Total_Declare_AgeClick", false, u"青少年运动员参赛年龄统计表（已申报）",
     DECLARED u" and rtrim(a.fGL)<>'' ", nullptr, S, orgStatistic, Check::None, T, 4, 23, 13, "",
     itemTitleEffectiveSet},
    {"mDeclare_Total_GradeClick", true, u"可参赛青少年运动员统计表--", u" and a.Status=4" GRADE, nullptr, S, unitList,
     Check::None, T, 2, 24, 16, "", itemYears},
    {"mDeclare_Total_SchoolSportClick", true, u"体育类学校青少年运动员统计表", u" and a.Status>=2" SPORTS_SCHOOL,
     nullptr, S, unitList, Check::None, T, 2, 38, 18, "", itemYears},
    {"mDeclare_Total_SchoolSport1Click", true, u"非体育类学校青少年运动员统计表", u" and a.Status>=2" OTHER_SCHOOL,
     nullptr, S, unitList, Check::None, T, 2, 38, 18, "", itemYears},

    // The classified lists.
    {"MenuItem9Click", false, u"青少年运动员无参赛年龄汇总名单", u"  and Have_BoneAge=0 and a.Status>=2 ", nullptr, S,
     orgClassified, Check::Always, L, 4, 21, 0, "fDBDW", itemYears},
    {"MenuItem10Click", false, u"青少年运动员外地户籍汇总名单", u"  and fSFSWHJ>0 and a.Status>=0 ", nullptr, S,
     orgClassified, Check::NotType22, L, 4, 21, 0, "fDBDW", itemYears},
    {"MenuItem12Click", false, u"青少年运动员优秀队汇总名单", u"  and fSFYXD>0 and a.Status>=0 ", nullptr, S,
     orgClassified, Check::NotType22, L, 4, 21, 0, "fDBDW", itemYears},
    {"MenuItem14Click", false, u"青少年运动员双计分汇总名单", u"  and a.ScoreType>0 and a.Status in (0,2,3,4) ",
     u"  and a.ScoreType>0 and a.Status>=2 ", Special::Type22Split, orgClassified, Check::NotType22, L, 4, 43, 0, "",
     itemYears},
    {"MenuItem13Click", false, u"青少年运动员已交流汇总名单", u"  and a.fSFJL>0 and a.Status in (0,2,3,4) ",
     u"  and a.fSFJL>0 and a.Status>=2 ", Special::Type22Split, orgClassified, Check::NotType22, L, 4, 27, 0, "",
     itemYears},
    {"MenuItem1Click", false, u"青少年运动员身份证即将到期汇总名单", u"", nullptr, Special::Expiry, orgClassified,
     Check::Always, L, 4, 26, 0, "fDBDW", itemYears},
    {"MenuItem51Click", true, u"青少年运动员无参赛年龄汇总名单--", u"  and Have_BoneAge=0 and a.Status>=2 ", nullptr, S,
     unitList, Check::None, L, 4, 21, 0, "fDBDW", itemYears},
    {"MenuItem52Click", true, u"青少年运动员外地户籍汇总名单--", u"  and fSFSWHJ>0 ", nullptr, S, unitList, Check::None,
     L, 4, 49, 0, "fDBDW", itemYears},
    {"MenuItem53Click", true, u"青少年运动员优秀队汇总名单--", u"  and fSFYXD>0 ", nullptr, S, unitList, Check::None, L,
     4, 21, 0, "fDBDW", itemYears},
    {"MenuItem54Click", true, u"青少年运动员双计分汇总名单--", u"  and a.ScoreType>0 and a.Status>=2 ", nullptr, S,
     unitList, Check::None, L, 4, 36, 0, "fDBDW", itemYears},
    {"mListExchangeOutClick", true, u"青少年运动员已交流汇总名单（交流转出）--", u"  and a.fSFJL>0  ", nullptr, S,
     unitList, Check::None, L, 4, 42, 0, "", itemYears},
    {"MenuItem56Click", true, u"青少年运动员身份证即将到期汇总名单--", u"", nullptr, Special::Expiry, unitList,
     Check::None, L, 4, 26, 0, "fDBDW", itemYears},

    // The special lists over a filter.
    {"mBonageListClick",
     false,
     u"青少年运动员参赛年龄采集序号对照表",
     u" and a.Status>=0  ",
     nullptr,
     S,
     {C::Unit, C::Sport, C::Collector, C::End},
     Check::None,
     L,
     4,
     33,
     0,
     "fDBDW",
     itemYears},
    {"mBoneageList_TodayClick",
     false,
     u"青少年运动员参赛年龄采集序号对照表",
     u" and a.Status>=0  ",
     nullptr,
     Special::Today,
     {C::Collector, C::End, C::End, C::End},
     Check::None,
     L,
     4,
     33,
     0,
     "fDBDW",
     itemYears},
    {"mListhChangeEventClick", false, u"青少年运动员年度转项申请汇总表",
     u" and status>=2 "
     u" and b.fChangeDeclared>=2 ",
     nullptr, S, orgList, Check::None, L, 1, 39, 0, "fDBDW", itemYears},
    {"MenuItem18Click", true, u"青少年运动员年度转项申请汇总表",
     u" and status>=2 "
     u" and b.fChangeType=0 and b.fChangeDeclared>=2 ",
     nullptr, S, unitCount, Check::None, L, 1, 39, 0, "fDBDW", itemYears},
    {"mListExchangeInClick", true, u"青少年运动员已交流汇总名单（交流转入）--", u"  and a.fSFJL>0  ", nullptr, S,
     unitList, Check::None, L, 4, 41, 0, "", itemYears},
    {"mAthleteList_GameClick", false, u"可参赛青少年运动员名单",
     u" and status=4  and a.Have_BoneAge>0 and a.Have_IDCard>0 ", nullptr, S, orgList, Check::Always, L, 2, 47, 0,
     "fDBDW", itemYears},
    {"mAthelteList_NoGameClick", false, u"不可参赛青少年运动员名单",
     u" and (status in (2,3)  or ( status=4 and ( a.Have_BoneAge=0 or a.Have_IDCard=0 ) ) ) ", nullptr, S, orgList,
     Check::Always, L, 4, 23, 0, "fDBDW", itemYears},

    // The count table of athletes that need a card.
    {"mEnroll_Total_PrintCardClick", false, u"需制证运动员统计表",
     u" and Status=4 and fCardPrted=0 and fgl is not null and fgl<>''  ", nullptr, S, byUnit, Check::None, T, 2, 24, 11,
     "", itemYears},
};

#undef DECLARED
#undef ELIGIBLE
#undef GRADE
#undef SCHOOL
#undef SPORTS_SCHOOL
#undef OTHER_SCHOOL

QString text(const char16_t *s)
{
    // Null stands for a text that a definition does not have. It becomes an empty string, which
    // can be appended to a filter or title without effect.
    return s ? QString::fromUtf16(s) : QString();
}

QString firstDocs(bool residence)
{
    // All missing-document tests are alternatives within one parenthesis, so one missing item is
    // enough to list an athlete, while the status test and later conditions still apply to
    // everyone.
    QString f = QStringLiteral(" and status>=2 ") + QStringLiteral(" and ( ") + QStringLiteral(" Have_Photo=0 ") +
                QStringLiteral(" or Have_FingerPrint=0 ") + QStringLiteral(" or Have_IDCard=0 ") +
                QStringLiteral(" or Have_Residence_1=0 ") + QStringLiteral(" or Have_Residence_2=0 ") +
                QStringLiteral(" or Have_SchollCard=0 ");
    // This alternative must be added before the closing parenthesis. It asks for the residence
    // card only from athletes with fSFSWHJ set; the others are not listed for lacking it.
    if (residence)
        f += QStringLiteral(" or ( a.fSFSWHJ<>0 and Have_Residence_Card=0 )");
    return f + QStringLiteral(" )");
}

QString confirmDocs(bool organisation)
{
    // The two variants differ only in the number of spaces, so the database selects the same rows
    // for both. Unlike firstDocs, this asks for the bone age and not for the residence papers or
    // school card.
    return QStringLiteral(" and status>=2 ") +
           (organisation ? QStringLiteral(" and (  ") + QStringLiteral("  Have_Photo=0 ")
                         : QStringLiteral(" and ( ") + QStringLiteral(" Have_Photo=0 ")) +
           QStringLiteral(" or Have_FingerPrint=0 ") + QStringLiteral(" or Have_IDCard=0 ") +
           QStringLiteral(" or Have_BoneAge=0 ") + QStringLiteral(" )");
}

Fragment birthYear(const QString &year)
{
    // Characters 7 to 10 of an 18-digit resident identity number are the year of birth. The
    // comparison is strict: with year "2024" a number containing 2023 there passes and one
    // containing 2024 does not.
    return {QStringLiteral(" and substring(a.Idcardno,7,4)<") + SqlStr(year) + u' ', QString()};
}

Fragment condition(Cond cond, const Context &c)
{
    switch (cond) {
    case Cond::Unit:
        return UnitCondition(c);
    case Cond::Sport:
        return SportCondition(c);
    case Cond::SportOrList:
        // A chosen sport replaces the sport list and is not combined with it, so a choice outside
        // the list is still reported.
        return c.ChosenSport ? SportCondition(c) : SportListCondition(c);
    case Cond::SportElseManaged:
        // Here a chosen sport replaces the limit to managed sports. Lists that hold Sport and
        // Managed as separate conditions apply both together.
        return c.ChosenSport ? SportCondition(c) : ManagedSportsCondition(c, false);
    case Cond::SportElseManagedNote:
        return c.ChosenSport ? SportCondition(c) : ManagedSportsCondition(c, true);
    case Cond::Managed:
        return ManagedSportsCondition(c, false);
    case Cond::ManagedNote:
        return ManagedSportsCondition(c, true);
    case Cond::SportList:
        return SportListCondition(c);
    case Cond::OwnUnit:
        return OwnUnitCondition(c);
    case Cond::Collector:
        // The collecting managers see only what they collected.
        if (c.UserFlag == 22 && (c.UserPower == 6 || c.UserPower == 4 || c.UserPower == 3))
            return {QStringLiteral(" and b.BoneAgeUser=") + SqlStr(c.UserID) + u' ', QString()};
        // Everybody else gets no restriction from this condition.
        return {};
    case Cond::BirthYearReport:
        return birthYear(EffectiveYear(c));
    case Cond::BirthYearItem:
        return birthYear(c.EnrollYear);
    // Build leaves its loop before asking for End; the case keeps the switch complete.
    case Cond::End:
        break;
    }
    return {};
}

QString yearOf(Y y, const Context &c)
{
    return y == Y::Effective ? EffectiveYear(c) : c.EnrollYear;
}

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed. A caller that does not need the size may pass null for count.
const Row *Rows(int *count)
{
    if (count)
        *count = int(std::size(rows));
    return rows;
}

const Row *FindRow(const QString &handler)
{
    // The match is exact and case-sensitive. An unknown handler gives null, which the caller must
    // test before passing the row to Build.
    for (const Row &row : rows)
        if (handler == QLatin1String(row.handler))
            return &row;
    return nullptr;
}

QString ResidenceCheckSql(const Context &c)
{
    // A count above zero means that the organisation has have_residence_card among its photo
    // titles for athlete types 11 to 13. The title is lowered before comparing, so its spelling in
    // capitals does not matter.
    return QStringLiteral(" select count(*) as Counts from Info_Athlete_Photo_Titles ") +
           QStringLiteral(" where orgid=") + SqlStr(c.OrgID) + QStringLiteral(" and AthleteType in (11,12,13) ") +
           QStringLiteral(" and  Lower(PhotoTitle)='have_residence_card' ");
}

bool NeedsResidenceCheck(const Row &row)
{
    // Build reads its residence argument for this special alone. FirstDocsAlways includes the
    // residence card without asking, so it needs no query beforehand.
    return row.special == Special::FirstDocsChecked;
}

std::optional<QString> ExpiryFragment(const QString &reportYear)
{
    int year = 0;
    // The largest int is refused along with text that is no number, because year + 1 below would
    // overflow.
    if (!TryParseInt(reportYear, year) || year == std::numeric_limits<int>::max())
        return std::nullopt;
    // Takes the end year out of fyxqx: the four characters after the first dash, the first four
    // when there is no dash, and '0000' when the value is null, so that athletes without a date
    // are listed too. For report year 2024 the limit is '2025': "20150301-20250301" yields '2025'
    // and is listed, "20150301-20260301" yields '2026' and is not.
    return QStringLiteral(" and a.Status>=2 and case when charindex('-',fyxqx) is null then '0000' when "
                          "charindex('-',fyxqx)=0 then SubString(fyxqx,1,4) else "
                          "SubString(fyxqx,charindex('-',fyxqx)+1,4) end<=") +
           SqlStr(QString::number(year + 1)) + u' ';
}

QString Refusal(const Row &row, const Context &c)
{
    // NotType22 spares users with flag 22 the need to choose; for all others it works like Always.
    const bool checked = row.check == Check::Always || (row.check == Check::NotType22 && c.UserFlag != 22);
    if (checked && !HasUnitOrSport(c))
        return NeedUnitOrSport;
    // A year that is no number would have stopped the list with a conversion error.
    if (row.special == Special::Expiry && !ExpiryFragment(c.EnrollYear))
        return YearNotSet;
    return QString();
}

Print Build(const Row &row, const Context &c, bool residence)
{
    Print p;
    // This has to come first: the Expiry case below takes the year fragment without testing it. On
    // refusal the Print goes back with its message alone, so callers must look at Message before
    // using any other field.
    p.Message = Refusal(row, c);
    if (!p.Message.isEmpty())
        return p;
    // This is only the start of the title; the conditions add their parts further down.
    p.Title = ReportTitle(c, yearOf(row.years.title, c), text(row.name));
    QString filter;
    switch (row.special) {
    case Special::None:
        filter = text(row.status);
        break;
    case Special::FirstDocsChecked:
        filter = firstDocs(residence);
        break;
    case Special::FirstDocsAlways:
        filter = firstDocs(true);
        break;
    case Special::ConfirmDocsOrg:
        filter = confirmDocs(true);
        break;
    case Special::ConfirmDocsUnit:
        filter = confirmDocs(false);
        break;
    case Special::Expiry:
        // Refusal has already turned away a year for which there is no fragment, so the optional
        // holds a value here.
        filter = *ExpiryFragment(c.EnrollYear);
        break;
    case Special::Type22Split:
        // Users with flag 22 get the first text, which also admits status 0; all others get the
        // second, which starts at status 2.
        filter = text(c.UserFlag == 22 ? row.status : row.status2);
        break;
    case Special::Today:
        // Compares the first ten characters of the stored time as text, so BoneAgeTime must begin
        // with a date written as yyyy-MM-dd. The day comes from the context and not from the
        // database clock.
        filter = text(row.status) + QStringLiteral(" and left(b.BoneAgeTime,10)=") +
                 SqlStr(c.Today.toString(QStringLiteral("yyyy-MM-dd"))) + u' ';
        break;
    }
    // Filter and title grow together. With unit A and sport B chosen, the orgStatistic conditions
    // add both filters and end the title with "--A--B".
    for (Cond cond : row.conds) {
        if (cond == Cond::End)
            break;
        const Fragment f = condition(cond, c);
        filter += f.filter;
        p.Title += f.title;
    }
    p.op = row.op;
    p.OrgID = c.OrgID;
    // For unit variants this is where the unit is passed on, since their conditions do not filter
    // by it. For the other rows it stays empty, and a chosen unit is in the filter.
    p.Unit = row.unitVariant ? c.Unit : QString();
    p.Filter = filter;
    // Year and SetYear are chosen separately from the title's year, so for some rows they differ
    // once the user picks another year.
    p.Year = yearOf(row.years.arg, c);
    p.SetYear = yearOf(row.years.set, c);
    p.Kind = row.kind;
    p.Code = row.code;
    p.Grouping = row.grouping;
    p.BreakColumn = QString::fromLatin1(row.breakColumn);
    return p;
}

// ---- the tables from a whole select --------------------------------------------------------------

namespace {

struct TestDef
{
    const char16_t *name, *extra, *fields, *captions, *widths, *fifth;
};

// Indexed by the value of TestList, so the order must follow that enumeration. Fields, captions
// and widths are parallel lists separated by semicolons: a column added to one needs an entry at
// the same position in the other two.
const TestDef testDefs[] = {
    {u"青少年运动员全国注册清单", nullptr, u"fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;fzjzch;fZJZCSJ;fDWFZ",
     u"单位;项目;姓名;性别;参赛年龄;身份证号;全国注册号;协议起始时间;协议截止时间",
     u"60C;60C;60C;30C;40C;120C;80C;80C;80C", u""},
    {u"青少年运动员体能测试结果清单", u" and  b.fitness_ok<>0 ", u"fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;FitNessFlag",
     u"单位;项目;姓名;性别;参赛年龄;身份证号;体能测试", u"60C;60C;60C;30C;40C;120C;60C", u"fDBDW"},
    {u"青少年运动员文化考试结果清单", u" and  b.Culture_OK<>0 ", u"fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;CultureFlag",
     u"单位;项目;姓名;性别;参赛年龄;身份证号;文化成绩", u"60C;60C;60C;30C;40C;120C;60C", u"fDBDW"},
    {u"体能测试及文化考试结果清单", u" and  (b.Culture_OK<>0 or b.fitness_ok<>0 )",
     u"fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;FitNessFlag;CultureFlag",
     u"单位;项目;姓名;性别;参赛年龄;身份证号;体能测试;文化成绩", u"60C;60C;60C;30C;40C;120C;60C;60C", u"fDBDW"},
};

struct CardDef
{
    const char16_t *name, *status, *half, *halfWord;
    bool needsUnit, needsUnitOrSport;
};

// CARD_ALL and CARD_HALF differ by a single space and select the same athletes; the narrowing to
// half of the sports comes from the definition's half text.
#define CARD_ALL u" and Status=4 and fCardPrted=0 and Have_Card=0 and fgl is not null and fgl<>''"
#define CARD_HALF u" and Status=4 and fCardPrted=0 and Have_Card=0  and fgl is not null and fgl<>''"
#define CARD_NEW u" and Status=4 and fCardPrted=0 and Have_Card=0  and ftype=0 and fgl is not null and fgl<>''"

// Also indexed by enumeration value, here CardList. The halves are split with <= and > at the same
// sport, so no sport is in both and 射击 itself belongs to the first. Which sports sort before it
// depends on the database's collation.
const CardDef cardDefs[] = {
    {u"青少年运动员注册证信息清单", CARD_ALL, nullptr, u"", false, true},
    {u"青少年运动员注册证信息清单1", CARD_HALF, u" and a.fCSXM<='射击'", u"前半项目", true, false},
    {u"青少年运动员注册证信息清单2", CARD_ALL, u" and a.fCSXM>'射击'", u"后半项目", true, false},
    {u"青少年运动员注册证信息清单（新注册）", CARD_NEW, nullptr, u"", false, true},
    {u"青少年运动员注册证信息清单（补制证）",
     u" and Status=4 and fCardPrted=0 and Have_Card=0  and ftype=1 and fgl is not null and fgl<>''", nullptr, u"",
     false, false},
    {u"青少年运动员注册证信息清单（新注册）", CARD_NEW, u" and a.fCSXM<='射击'", u"前半项目", true, false},
    {u"青少年运动员注册证信息清单（新注册）", CARD_NEW, u" and a.fCSXM>'射击'", u"后半项目", true, false},
};

#undef CARD_ALL
#undef CARD_HALF
#undef CARD_NEW

bool isFourDigitYear(const QString &year)
{
    // Static, so the pattern is built once, on the first call. An empty year or one like "24"
    // fails.
    static const QRegularExpression re(QStringLiteral("^[0-9]{4}$"));
    return re.match(year).hasMatch();
}

} // namespace

QString TestListYear(const Context &c)
{
    // Falls back to the server's year, while EffectiveYear falls back to the item's enrolment
    // year. Without a choice the two can therefore name different years.
    return c.ChosenYear ? *c.ChosenYear : c.ServerYear;
}

Print TestListTable(const Context &c, TestList list)
{
    const TestDef &def = testDefs[int(list)];
    // The national list reads tbAthlete_info alone, so it needs no year check and ignores a chosen
    // year.
    const bool national = list == TestList::NationEnroll;
    const QString year = national ? c.EnrollYear : TestListYear(c);
    Print p;
    // The year names the declaration table: only four digits may go there.
    if (!national && !isFourDigitYear(year)) {
        p.Message = YearNotSet;
        return p;
    }
    p.op = Print::Table;
    p.Title = year + QStringLiteral("年度") + c.OrgName + text(def.name);
    // Both titles start out equal. From here on only PrnTitle gains the unit and sport; Title
    // keeps the plain report name.
    p.PrnTitle = p.Title;
    // The national list keeps athletes whose number is neither empty nor '无'. The others turn a
    // result into a mark: above 1 gives √, 1 gives 不合格, anything else 无. Their extra condition
    // tests columns of b, so athletes without a declaration row drop out despite the outer join.
    // Only the combined list can show 无, for the one test of the two that has no result.
    if (national)
        p.Sql = QStringLiteral("select a.* from tbAthlete_info a where orgid=") + SqlStr(c.OrgID) +
                QStringLiteral("  and Status>=2 and ftype in (0,1) and isnull(fzjzch,'')<>'' and "
                               "isnull(fzjzch,'')<>'无' ");
    else
        p.Sql = QStringLiteral("select a.*,case when b.fitness_ok>1 then '√' when b.fitness_ok=1 then '不合格' else "
                               "'无' end as FitNessFlag, case when b.Culture_OK>1 then '√' when b.Culture_OK=1 then "
                               "'不合格'  else '无' end as CultureFlag from tbAthlete_info a  left outer join "
                               "tbAthlete_Declared_") +
                year + QStringLiteral(" b on a.OrgID=b.OrgID and a.fGlid=b.fGlid  where a.orgid=") + SqlStr(c.OrgID) +
                QStringLiteral("  and a.Status>=2 and a.ftype in (0,1) ") + text(def.extra);
    // Users with flag 20 are held to their own unit, and a unit chosen in the form is ignored for
    // them. The declaring unit narrows this further when it is set.
    if (c.UserFlag == 20) {
        p.Sql += QStringLiteral(" and a.fDBDW=") + SqlStr(c.Unit) + u' ';
        p.PrnTitle += u'-' + c.Unit;
        p.SubTitle = c.Unit;
        if (!c.UnitDeclare.isEmpty()) {
            p.Sql += QStringLiteral(" and a.fDBDW2=") + SqlStr(c.UnitDeclare) + u' ';
            p.PrnTitle += u'-' + c.UnitDeclare;
            p.SubTitle += u'-' + c.UnitDeclare;
        }
    } else if (c.ChosenUnit) {
        p.Sql += QStringLiteral(" and a.fDBDW=") + SqlStr(*c.ChosenUnit) + u' ';
        p.PrnTitle += u'-' + *c.ChosenUnit;
        p.SubTitle = c.Unit;
    }
    // Stands outside the unit branches, so a chosen sport narrows the list for every kind of user.
    if (c.ChosenSport) {
        p.Sql += QStringLiteral(" and a.fCSXM=") + SqlStr(*c.ChosenSport) + u' ';
        p.PrnTitle += u'-' + *c.ChosenSport;
    }
    // Must stay behind the last condition, since nothing may be appended with " and " after an
    // order by.
    p.Sql += QStringLiteral(" order by fDBDW,fCSXM,fXM");
    p.Fields = text(def.fields);
    p.Captions = text(def.captions);
    p.Widths = text(def.widths);
    p.Fifth = text(def.fifth);
    return p;
}

Print CardListTable(const Context &c, CardList list)
{
    const CardDef &def = cardDefs[int(list)];
    Print p;
    // The definitions set at most one of the two requirements. The list for replacement cards sets
    // neither and runs for the whole organisation when nothing is chosen.
    if (def.needsUnitOrSport && !HasUnitOrSport(c)) {
        p.Message = NeedUnitOrSport;
        return p;
    }
    if (def.needsUnit && !c.ChosenUnit) {
        p.Message = NeedUnit;
        return p;
    }
    p.op = Print::Table;
    p.Title = c.EnrollYear + QStringLiteral("年度") + c.OrgName + text(def.name);
    p.PrnTitle = p.Title + text(def.halfWord);
    // Page 0 is part of the join condition and not of the where clause, so athletes without a
    // picture stay in the list. CardNo is selected as an empty text because the printed columns
    // below include it.
    p.Sql = QStringLiteral("select a.fGlid,fxm,fxb,fDBDW,fCSXM,fzch,fgl,'' as CardNo,b.AttachmentPic from "
                           "tbAthlete_info a") +
            QStringLiteral(" left outer join tbAthlete_Attachment b on a.Fglid=b.fglid and b.pageno=0") +
            QStringLiteral(" where orgid=") + SqlStr(c.OrgID) + u' ' + text(def.status);
    if (c.ChosenUnit) {
        p.Sql += QStringLiteral(" and a.fDBDW=") + SqlStr(*c.ChosenUnit) + u' ';
        p.PrnTitle += u'-' + *c.ChosenUnit;
    }
    // A half list brings its own sport range, so a chosen sport is ignored there and does not
    // appear in the title either. The full lists use the choice.
    if (def.half) {
        p.Sql += text(def.half);
    } else if (c.ChosenSport) {
        p.Sql += QStringLiteral(" and a.fCSXM=") + SqlStr(*c.ChosenSport) + u' ';
        p.PrnTitle += u'-' + *c.ChosenSport;
    }
    // These three lists run in parallel, eight entries each, and every field named must be a
    // column of the select above. fGlid is selected but not printed.
    p.Fields = QStringLiteral("fDBDW;fCSXM;fxm;fxb;fzch;fgl;CardNo;AttachmentPic");
    p.Captions = QStringLiteral("单位;项目;姓名;性别;注册号;参赛年龄;注册卡号;照片");
    p.Widths = QStringLiteral("60C;60C;60C;30C;80C;60C;80C;120J");
    return p;
}

Print CardCountTable(const Context &c)
{
    // The result of FindRow is used without a test, so the row with this handler must stay in the
    // table under exactly this name. It has no check, so this report is never refused for want of
    // a choice.
    return Build(*FindRow(QStringLiteral("mEnroll_Total_PrintCardClick")), c);
}

std::optional<Print> BuildTableHandler(const QString &handler, const Context &c)
{
    // These handlers are not in the rows table, because their reports are whole selects. The card
    // count is the reverse: it is a row there and is not found here.
    static const std::pair<const char *, TestList> tests[] = {
        {"mListNationEnrollClick", TestList::NationEnroll},
        {"mListFitnessOKClick", TestList::Fitness},
        {"mListCultureOKClick", TestList::Culture},
        {"mListFitnessCultureClick", TestList::FitnessCulture},
    };
    static const std::pair<const char *, CardList> cards[] = {
        {"mListPrintCardClick", CardList::All},
        {"mListPrintCard1Click", CardList::FirstHalf},
        {"mListPrintCard2Click", CardList::SecondHalf},
        {"mListPrintCard_NewClick", CardList::New},
        {"mListPrintCard_AgainClick", CardList::Again},
        {"mListPrintCard_New1Click", CardList::NewFirstHalf},
        {"mListPrintCard_New2Click", CardList::NewSecondHalf},
    };
    for (const auto &[name, list] : tests)
        if (handler == QLatin1String(name))
            return TestListTable(c, list);
    for (const auto &[name, list] : cards)
        if (handler == QLatin1String(name))
            return CardListTable(c, list);
    // No value means that the handler is not one of these tables. That differs from a refused
    // report, which comes back as a Print with its Message set.
    return std::nullopt;
}

} // namespace EnrollReports
