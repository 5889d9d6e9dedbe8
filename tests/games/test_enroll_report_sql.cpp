// What the registration reports hand the report library, against the texts they must send.
#include "EnrollReportSql.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace EnrollReports;

namespace {

// The condition expected when the user's flag is 22 and power is 6. Its O1 and S1 are the OrgID
// and StaffID that Session sets. The blanks at both ends and the double blank before where count,
// because the filters are compared character by character.
const QString Managed =
    QStringLiteral(" and a.fCSXM in ( select SportName from Info_Staff_Sports  where OrgID='O1'  and StaffID='S1' ) ");
// Title suffix that goes with Managed in the statistics, built around the user name Session sets.
// The registration lists add the managed sports without this note, so their expected titles do not
// carry it.
const QString Note = QStringLiteral("【仅包含(李审核)所管项目】");
// Stands in for the chosen sport in the declaring unit's reports. ReportSportList already holds
// its own quotes and commas, so it goes between the brackets as it is.
const QString SportList = QStringLiteral(" and a.fCSXM in ('游泳','田径') ");

// Baseline user with nothing chosen; With adds the choices. Each text value is distinct, so an
// expected filter or title shows which field it was taken from.
Context Session(int flag, int power, bool unitDeclare = true)
{
    Context c;
    c.UserFlag = flag;
    c.UserPower = power;
    c.OrgID = QStringLiteral("O1");
    c.OrgName = QStringLiteral("市体育局");
    c.StaffID = QStringLiteral("S1");
    c.UserID = QStringLiteral("U1");
    c.UserName = QStringLiteral("李审核");
    c.Unit = QStringLiteral("一中");
    // Left unset, the context has no second unit, and the expected texts then lack both the
    // a.fDBDW2 condition and its title suffix.
    if (unitDeclare)
        c.UnitDeclare = QStringLiteral("二中");
    // The years differ on purpose: 2027 for the server, 2026 for the item, and 2025 where a test
    // fills the year box. A report that reads the wrong source therefore shows the wrong digits.
    c.ServerYear = QStringLiteral("2027");
    c.EnrollYear = QStringLiteral("2026");
    c.ReportSportList = QStringLiteral("'游泳','田径'");
    // A fixed date keeps the list of today's collected numbers independent of the clock; it must
    // appear there as '2026-03-05'.
    c.Today = QDate(2026, 3, 5);
    return c;
}

// Works on its own copy, so a Session or a context kept by a test stays unchanged. A null argument
// leaves the field as it was.
Context With(Context c, const char *unit, const char *sport, const char *year = nullptr)
{
    if (unit)
        c.ChosenUnit = QString::fromUtf8(unit);
    if (sport)
        c.ChosenSport = QString::fromUtf8(sport);
    // An empty string is not the same as a null pointer here: it counts as a chosen year. The test
    // result tables rely on this, since an empty chosen year must be refused there and not
    // replaced by the server's year.
    if (year)
        c.ChosenYear = QString::fromUtf8(year);
    return c;
}

// Looks up the row by handler name and builds it. The residence argument is false unless a test
// asks for that part.
Print Built(const char *handler, const Context &c, bool residence = false)
{
    const Row *row = FindRow(QLatin1String(handler));
    // EXPECT does not stop the test, so the next line still has to guard against a null row. An
    // unknown handler gives a default Print, and the checks that follow run without dereferencing
    // null.
    EXPECT_NE(row, nullptr) << handler;
    return row ? Build(*row, c, residence) : Print();
}

} // namespace

// Collects the names from the row table and the eleven that BuildTableHandler serves. With 77 in
// all, the row table must hold 66.
TEST(EnrollReportSql, EveryHandlerHasOneRowOrTable)
{
    int count = 0;
    const Row *rows = Rows(&count);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QLatin1String(rows[i].handler);
    for (const char *table :
         {"mListNationEnrollClick", "mListFitnessOKClick", "mListCultureOKClick", "mListFitnessCultureClick",
          "mListPrintCardClick", "mListPrintCard1Click", "mListPrintCard2Click", "mListPrintCard_NewClick",
          "mListPrintCard_AgainClick", "mListPrintCard_New1Click", "mListPrintCard_New2Click"}) {
        // Only asks whether the name is known. Whether the result is a table or a refusal is not
        // looked at, because nothing is chosen in this session.
        EXPECT_TRUE(BuildTableHandler(QLatin1String(table), Session(22, 9)).has_value()) << table;
        names << QLatin1String(table);
    }
    EXPECT_EQ(names.size(), 77);
    // The list size catches a handler added or dropped; the set size catches one that is listed
    // twice or is served by both the rows and the table handlers.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 77);
}

// The lists to hand in and their twins: every handler under every choice of conditions, for the
// kinds of user the lists tell apart (organisation or declaring unit).
TEST(EnrollReportSql, RegistrationListsForEveryConditionAndUser)
{
    // One list and what sets it apart. The org field picks which set of rules the loop below uses
    // to work out the expected filter and title.
    struct ListRow
    {
        const char *handler;
        bool org;
        // A name ending in "--" is a marker: the user's own unit is expected right behind it.
        // MenuItem7Click and MenuItem40Click have no marker, so their titles do not name the unit.
        const char *name, *status;
        int kind, layout;
        bool pageBreak;
    };
    // Rows alternate between an organisation list and its declaring unit twin. Twins may differ in
    // blanks, layout, page break or conditions, so neither can be derived from the other. The
    // missing-papers list mEnroll_List_New_1Click has no residence card part here because Built
    // passes false, while MenuItem11Click has it regardless.
    const ListRow lists[] = {
        {"mEnroll_List_NewClick", true, "青少年运动员首次注册申报汇总表", " and a.status>=2 ", 0, 28, true},
        {"MenuItem7Click", false, "青少年运动员首次注册申报汇总表", " and status>=2 ", 0, 28, false},
        {"mEnroll_List_ConfirmClick", true, "青少年运动员年度确认申报汇总表", " and status>=2 ", 1, 29, true},
        {"MenuItem40Click", false, "青少年运动员年度确认申报汇总表", " and status>=2 ", 1, 29, false},
        {"mEnroll_List_New_1Click", true, "首次注册需递交的资料不全的运动员清单",
         " and status>=2  and (  Have_Photo=0  or Have_FingerPrint=0  or Have_IDCard=0  or Have_Residence_1=0  or "
         "Have_Residence_2=0  or Have_SchollCard=0  )",
         0, 30, true},
        {"MenuItem11Click", false, "首次注册需递交的资料不全的运动员清单--",
         " and status>=2  and (  Have_Photo=0  or Have_FingerPrint=0  or Have_IDCard=0  or Have_Residence_1=0  or "
         "Have_Residence_2=0  or Have_SchollCard=0  or ( a.fSFSWHJ<>0 and Have_Residence_Card=0 ) )",
         0, 30, true},
        {"mEnroll_List_New_2Click", true, "青少年运动员注册审核不通过退回的运动员清单",
         " and a.Status>=2 and Approve_Back>0 ", 4, 31, true},
        {"MenuItem15Click", false, "青少年运动员注册审核不通过退回的运动员清单--",
         " and a.Status>=2 and Approve_Back>0 ", 4, 31, true},
        {"mEnroll_List_New_3Click", true, "青少年运动员首次注册审核结果清单", " and a.Status>=2  ", 0, 23, true},
        {"MenuItem16Click", false, "青少年运动员首次注册审核结果清单--", " and a.Status>=2 ", 0, 23, true},
        {"MenuItem37Click", true, "青少年运动员首次注册审核通过清单", " and a.Status=4  ", 0, 23, true},
        {"MenuItem20Click", false, "青少年运动员首次注册审核通过清单--", " and a.Status=4 ", 0, 23, true},
        {"MenuItem128Click", true, "首次注册青少年运动员外地户籍汇总名单",
         "  and fSFSWHJ>0 and a.Status>=2 and a.fType=0 ", 0, 28, true},
        {"mListNonLocalClick", false, "首次注册青少年运动员外地户籍汇总名单--",
         "  and fSFSWHJ>0 and a.Status>=2 and a.fType=0 ", 0, 49, true},
        {"mEnroll_List_Confirm_1Click", true, "年度确认申报身份资料不全的运动员清单",
         " and status>=2  and (    Have_Photo=0  or Have_FingerPrint=0  or Have_IDCard=0  or Have_BoneAge=0  )", 1, 30,
         true},
        {"MenuItem41Click", false, "年度确认申报身份资料不全的运动员清单--",
         " and status>=2  and (  Have_Photo=0  or Have_FingerPrint=0  or Have_IDCard=0  or Have_BoneAge=0  )", 1, 30,
         true},
        {"mEnroll_List_Confirm_2Click", true, "青少年运动员年度确认审核结果清单", " and status>=2 ", 1, 23, true},
        {"MenuItem42Click", false, "青少年运动员年度确认审核结果清单--", " and status>=2 ", 1, 23, true},
        {"MenuItem58Click", true, "青少年运动员年度确认审核通过清单", " and status=4 ", 1, 23, true},
        {"MenuItem21Click", false, "青少年运动员年度确认审核通过清单--", " and status=4 ", 1, 23, true},
    };
    // The fields that decide which extra conditions a user gets. Flag 22 with power 6 brings in
    // the managed sports; unitDeclare brings in the second unit for the other flags.
    struct User
    {
        int flag, power;
        bool unitDeclare;
    };
    const User users[] = {{22, 6, false}, {22, 9, false}, {20, 3, true}, {20, 3, false}, {34, 3, true}};
    // Pairs of unit box and sport box, where null means nothing chosen. Twenty lists, five users
    // and these four pairs make 400 cases.
    const std::pair<const char *, const char *> conditions[] = {
        {nullptr, nullptr}, {"U", nullptr}, {nullptr, "S"}, {"U", "S"}};
    for (const ListRow &l : lists) {
        for (const User &u : users) {
            for (const auto &[unit, sport] : conditions) {
                // The page takes 34 as 20.
                const Context c = With(Session(u.flag == 34 ? 20 : u.flag, u.power, u.unitDeclare), unit, sport);
                // Names the case in a failure message; without it, one failing case among the 400
                // could not be told from the others.
                SCOPED_TRACE(std::string(l.handler) + " user " + std::to_string(u.flag) + "/" +
                             std::to_string(u.power) + (u.unitDeclare ? "+declare" : "") + " unit " +
                             (unit ? unit : "-") + " sport " + (sport ? sport : "-"));
                const Print p = Built(l.handler, c);
                // Organisation lists refuse to run without a condition, except MenuItem128Click,
                // which lets flag 22 print everything. The handler is turned into a std::string
                // because comparing two char pointers would compare addresses.
                const bool checked = l.org && (std::string(l.handler) != "MenuItem128Click" || u.flag != 22);
                if (checked && !unit && !sport) {
                    EXPECT_EQ(p.op, Print::Refused);
                    EXPECT_EQ(p.Message, QStringLiteral("请至少选择一个报表条件，注册单位或注册项目！"));
                    continue;
                }
                // The expected texts are put together in the order the report must use: status,
                // unit, sport, then managed sports or second unit. For mEnroll_List_NewClick with
                // U and S and user 22/6 that is the status, a.fDBDW='U', a.fCSXM='S', then
                // Managed.
                QString filter = QString::fromUtf8(l.status);
                QString title = QStringLiteral("2026年度市体育局") + QString::fromUtf8(l.name);
                if (l.org) {
                    if (unit) {
                        filter += QStringLiteral(" and a.fDBDW='U' ");
                        title += QStringLiteral("--U");
                    }
                    if (sport) {
                        filter += QStringLiteral(" and a.fCSXM='S' ");
                        title += QStringLiteral("--S");
                    }
                    // These lists add the managed sports even when a sport is chosen, so both
                    // conditions apply together. The classified lists further down drop them in
                    // that case.
                    if (u.flag == 22 && u.power == 6)
                        filter += Managed;
                } else {
                    // Has to run before the sport is appended, since "--S" would hide the marker
                    // at the end. MenuItem11Click with sport S thus ends in "清单--一中--S".
                    if (title.endsWith(QStringLiteral("--")))
                        title += QStringLiteral("一中");
                    // The unit box is not read on this side, so a chosen U leaves no trace. With
                    // no sport chosen the report's sport list limits the filter, but the title
                    // does not mention it.
                    if (sport) {
                        filter += QStringLiteral(" and a.fCSXM='S' ");
                        title += QStringLiteral("--S");
                    } else {
                        filter += SportList;
                    }
                    if (u.flag != 22 && u.unitDeclare) {
                        filter += QStringLiteral(" and a.fDBDW2='二中' ");
                        title += QStringLiteral("--二中");
                    }
                }
                EXPECT_EQ(p.op, l.pageBreak ? Print::ListPageBreak : Print::List);
                EXPECT_EQ(p.OrgID, QStringLiteral("O1"));
                // An organisation's report passes no unit and narrows by the filter alone; a
                // declaring unit's report passes its own unit as a separate argument.
                EXPECT_EQ(p.Unit, l.org ? QString() : QStringLiteral("一中"));
                EXPECT_EQ(p.Filter, filter);
                EXPECT_EQ(p.Year, QStringLiteral("2026"));
                EXPECT_EQ(p.Title, title);
                EXPECT_EQ(p.Kind, l.kind);
                EXPECT_EQ(p.Code, l.layout);
                // The break column goes with the page break operation only; a plain List must
                // leave it empty.
                EXPECT_EQ(p.BreakColumn, l.pageBreak ? QStringLiteral("fDBDW") : QString());
            }
        }
    }
}

// The residence card condition of mEnroll_List_New_1Click depends on the residence argument. This
// test covers the argument, the question whether a row needs the check at all, and the query for
// it.
TEST(EnrollReportSql, ResidencePartFollowsTheCheckAndItsQuery)
{
    const Context c = With(Session(22, 9), "U", nullptr);
    // Includes the bracket that closes the whole group of missing papers, so the part must come
    // last inside that group and leave the brackets balanced.
    const QString residence = QStringLiteral(" or ( a.fSFSWHJ<>0 and Have_Residence_Card=0 ) )");
    EXPECT_TRUE(Built("mEnroll_List_New_1Click", c, true).Filter.contains(residence));
    EXPECT_FALSE(Built("mEnroll_List_New_1Click", c, false).Filter.contains(residence));
    EXPECT_TRUE(NeedsResidenceCheck(*FindRow(QStringLiteral("mEnroll_List_New_1Click"))));
    // The twin carries the residence part in its own text, so there is nothing to ask the database
    // first.
    EXPECT_FALSE(NeedsResidenceCheck(*FindRow(QStringLiteral("MenuItem11Click"))));
    // Counts the organisation's photo titles named have_residence_card. The stored title is
    // lowered before the comparison, so its letter case does not matter.
    EXPECT_EQ(ResidenceCheckSql(c), QStringLiteral(" select count(*) as Counts from Info_Athlete_Photo_Titles  where "
                                                   "orgid='O1' and AthleteType in (11,12,13)  and  "
                                                   "Lower(PhotoTitle)='have_residence_card' "));
}

// Checks each statistics row twice, without and with a year in the year box, because a report
// hands over three years that need not agree: the one set, the one passed as argument and the one
// in the title.
TEST(EnrollReportSql, CountTablesTakeTheirYearsAndConditions)
{
    // The three year fields hold what is expected once 2025 is chosen. MenuItem6Click sets 2025
    // and titles 2025 but still passes 2026, whereas MenuItem35Click sets 2026 and uses 2025 for
    // the other two.
    struct CountRow
    {
        const char *handler, *name, *status;
        int kind, report, grouping;
        const char *setYear, *argYear, *titleYear; // with 2025 chosen in the year box, 2026 the item's
    };
    // The double blank at the end belongs to the text. Later conditions begin with a blank of
    // their own, so trimming either side would break the exact comparison.
    const char *declared = " and b.OP_Flag>=1 and b.fDeclared=1  ";
    const char *eligible = " and b.OP_Flag=11 and b.fOK=1 and b.fDeclared=1  ";
    const CountRow counts[] = {
        {"mEnroll_Total_NewClick", "青少年运动员首次注册申报统计表", declared, 0, 22, 11, "2025", "2025", "2025"},
        {"mEnroll_Total_New_1Click", "青少年运动员首次注册申报统计表", declared, 0, 22, 12, "2025", "2025", "2025"},
        {"mEnroll_Total_New_2Click", "青少年运动员首次注册申报出生年份统计表", declared, 0, 23, 14, "2025", "2025",
         "2025"},
        {"mEnroll_Total_New_3Click", "青少年运动员首次注册审核统计表", declared, 0, 23, 11, "2025", "2025", "2025"},
        {"mEnroll_Total_New_4Click", "青少年运动员首次注册审核统计表", declared, 0, 23, 12, "2025", "2025", "2025"},
        {"mDeclareList_NewClick", "青少年运动员年度确认申报统计表", declared, 1, 22, 11, "2025", "2025", "2025"},
        {"MenuItem2Click", "青少年运动员年度申报统计表", declared, 1, 22, 12, "2025", "2025", "2025"},
        {"MenuItem3Click", "青少年运动员年度确认审核统计表", declared, 1, 23, 11, "2025", "2025", "2025"},
        {"MenuItem4Click", "青少年运动员年度确认审核统计表", declared, 1, 23, 12, "2025", "2025", "2025"},
        {"MenuItem6Click", "可参赛青少年运动员统计表", eligible, 2, 24, 11, "2025", "2026", "2025"},
        {"MenuItem8Click", "可参赛青少年运动员统计表", eligible, 2, 24, 12, "2025", "2026", "2025"},
        {"MenuItem35Click", "青少年运动员首次注册申报统计表--一中", " and a.Status>=2  ", 0, 22, 12, "2026", "2025",
         "2025"},
        {"MenuItem36Click", "青少年运动员首次注册申报出生年份统计表--一中", " and a.Status>=2  ", 0, 23, 14, "2026",
         "2025", "2025"},
        {"MenuItem38Click", "青少年运动员首次注册审核统计表--一中", " and a.Status>=2  ", 0, 23, 12, "2026", "2025",
         "2025"},
        {"MenuItem45Click", "青少年运动员年度确认申报统计表--一中", " and a.Status>=0  ", 1, 22, 12, "2026", "2025",
         "2025"},
        {"MenuItem47Click", "青少年运动员年度确认审核统计表--一中", " and a.Status>=0  ", 1, 23, 12, "2026", "2025",
         "2025"},
        {"MenuItem50Click", "可参赛青少年运动员统计表--一中", " and a.Status=4  ", 2, 24, 12, "2026", "2026", "2026"},
    };
    for (const CountRow &r : counts) {
        SCOPED_TRACE(r.handler);
        // The unit's name is already part of these row names, so the "--" tells the declaring
        // unit's tables from the organisation's.
        const bool unitVariant = QString::fromUtf8(r.name).contains(QStringLiteral("--"));
        for (bool yearChosen : {false, true}) {
            // Nothing chosen, a user whose conditions add nothing: the row's own texts.
            const Print p = Built(r.handler, With(Session(unitVariant ? 20 : 22, 9, false), nullptr, nullptr,
                                                yearChosen ? "2025" : nullptr));
            // Without a chosen year all three fall back to the item's 2026, whatever the row says.
            const auto year = [&](const char *chosen) { return QString::fromUtf8(yearChosen ? chosen : "2026"); };
            EXPECT_EQ(p.op, Print::Total);
            EXPECT_TRUE(p.Message.isEmpty());
            EXPECT_EQ(p.SetYear, year(r.setYear));
            EXPECT_EQ(p.Year, year(r.argYear));
            EXPECT_EQ(p.Title, year(r.titleYear) + QStringLiteral("年度市体育局") + QString::fromUtf8(r.name));
            QString filter = QString::fromUtf8(r.status);
            // Grouping 14 also compares the four characters from the seventh of the ID card
            // number, the birth year. The limit follows the chosen year for an organisation but
            // stays with the item's year for a unit: with 2025 chosen, mEnroll_Total_New_2Click
            // gets <'2025' and MenuItem36Click gets <'2026'.
            if (r.grouping == 14)
                filter += QStringLiteral(" and substring(a.Idcardno,7,4)<'%1' ")
                              .arg(unitVariant ? QStringLiteral("2026") : year("2025"));
            // Comes after the birth year limit; swapping the two would give an equivalent query
            // but not the expected text.
            if (unitVariant)
                filter += SportList;
            EXPECT_EQ(p.Filter, filter);
            EXPECT_EQ(p.Unit, unitVariant ? QStringLiteral("一中") : QString());
            EXPECT_EQ(std::tuple(p.Kind, p.Code, p.Grouping), std::tuple(r.kind, r.report, r.grouping));
        }
    }
}

// Which boxes a table reads depends on how it is grouped, and the managed sports either replace
// the sport or come on top of the unit.
TEST(EnrollReportSql, CountTablesNarrowByTheManagedSportsAndTheChosenBoxes)
{
    const QString declared = QStringLiteral(" and b.OP_Flag>=1 and b.fDeclared=1  ");
    // MANAGED and NOTE in the two end texts are placeholders, replaced by the constants above in
    // the loop. The power matters because only 6 brings them in here; 7 and 9 must add nothing.
    const struct
    {
        const char *handler, *unit, *sport;
        int power;
        const char *filterEnd, *titleEnd;
    } cases[] = {
        // By unit: the sport, else the managed sports with the note; the unit box is not read.
        {"mEnroll_Total_NewClick", nullptr, nullptr, 6, "MANAGED", "统计表NOTE"},
        {"mEnroll_Total_NewClick", "U", "S", 6, " and a.fCSXM='S' ", "统计表--S"},
        {"mEnroll_Total_NewClick", nullptr, nullptr, 7, "", "统计表"},
        // By sport: the unit, then the managed sports whether or not; the sport box is not read.
        {"mEnroll_Total_New_1Click", "U", "S", 6, " and a.fDBDW='U' MANAGED", "统计表--UNOTE"},
        {"mEnroll_Total_New_1Click", nullptr, "S", 9, "", "统计表"},
        // By birth year: unit and sport, no managed sports.
        {"mEnroll_Total_New_2Click", "U", "S", 6,
         " and substring(a.Idcardno,7,4)<'2026'  and a.fDBDW='U'  and a.fCSXM='S' ", "统计表--U--S"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.handler) + " " + std::to_string(k.power));
        const Print p = Built(k.handler, With(Session(22, k.power), k.unit, k.sport));
        QString end = QString::fromUtf8(k.filterEnd);
        end.replace(QStringLiteral("MANAGED"), Managed);
        QString titleEnd = QString::fromUtf8(k.titleEnd);
        titleEnd.replace(QStringLiteral("NOTE"), Note);
        // Putting the status text in front of the ending leaves no room for an unexpected
        // condition in between. For an empty ending it proves that nothing was added at all.
        EXPECT_TRUE(p.Filter.endsWith(declared + end)) << p.Filter.toStdString();
        EXPECT_TRUE(p.Title.endsWith(titleEnd)) << p.Title.toStdString();
    }
    // The declaring unit's tables: the own unit after the sport list, the unit and sport boxes unread.
    const Print unit = Built("MenuItem45Click", With(Session(20, 3), "U", "S"));
    // U and S were put in the boxes, yet neither shows up: the filter holds the full sport list
    // and the second unit instead.
    EXPECT_EQ(unit.Filter, QStringLiteral(" and a.Status>=0  ") + SportList + QStringLiteral(" and a.fDBDW2='二中' "));
    EXPECT_EQ(unit.Title, QStringLiteral("2026年度市体育局青少年运动员年度确认申报统计表--一中--二中"));
    Context noSports = Session(20, 3, false);
    noSports.ReportSportList.clear();
    // An empty sport list must drop the condition entirely, because "in ()" is not valid SQL.
    EXPECT_EQ(Built("MenuItem47Click", noSports).Filter, QStringLiteral(" and a.Status>=0  "));
}

// The statistics by grade, school and age. The organisation's six are checked with 2025 chosen,
// then with managed sports; the declaring unit's three follow under their own rules.
TEST(EnrollReportSql, EligibilityStatistics)
{
    const struct
    {
        const char *handler, *name;
        int kind, report, grouping;
        // True where the title keeps the item's 2026 although 2025 is chosen, as in the two age
        // tables; the other four show the chosen year.
        bool titleItemYear;
        // The whole filter for a user who adds nothing. The test against '9' in the grade table
        // compares text, not numbers: '12' sorts before '9' and is left out.
        const char *fragment;
    } rows[] = {
        {"mEnroll_Total_GradeClick", "可参赛青少年运动员统计表", 2, 24, 16, false,
         " and b.OP_Flag=11 and b.fOK=1 and b.fDeclared=1   and a.fBKDD is not null and rtrim(a.fBKDD)<>''  and "
         "rtrim(a.fBKDD)>'9' "},
        {"mEnroll_Total_School_GradeClick", "可参赛青少年运动员统计表", 2, 38, 15, false,
         " and b.OP_Flag=11 and b.fOK=1 and b.fDeclared=1   and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' "},
        {"mEnroll_Total_School_SportClick", "体育类学校青少年运动员统计表", 2, 38, 18, false,
         " and b.OP_Flag>=1 and b.fDeclared=1   and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and ( a.fXTXMC "
         "like '%体校%' or  a.fXTXMC like '%体育学校%' or  a.fXTXMC like '%运动学校%') "},
        {"mEnroll_Total_School_Sport2Click", "非体育类学校青少年运动员统计表", 2, 38, 18, false,
         " and b.OP_Flag>=1 and b.fDeclared=1   and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and  a.fXTXMC not "
         "like '%体校%' and  a.fXTXMC not like '%体育学校%' and  a.fXTXMC not like '%运动学校%' and ( a.fXTXMC like "
         "'%学%' or a.fXTXMC like '%小%' or a.fXTXMC like '%中%' ) "},
        {"mEnroll_Total_AgeClick", "青少年运动员参赛年龄统计表（可参赛）", 2, 24, 13, true,
         " and b.OP_Flag=11 and b.fDeclared=1 and b.fOK<>0   and rtrim(a.fGL)<>'' "},
        {"mEnroll_Total_Declare_AgeClick", "青少年运动员参赛年龄统计表（已申报）", 4, 23, 13, true,
         " and b.OP_Flag>=1 and b.fDeclared=1   and rtrim(a.fGL)<>'' "},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.handler);
        const Print p = Built(r.handler, With(Session(22, 9), nullptr, nullptr, "2025"));
        EXPECT_EQ(p.Filter, QString::fromUtf8(r.fragment));
        EXPECT_EQ(p.Title, QString::fromUtf8(r.titleItemYear ? "2026" : "2025") + QStringLiteral("年度市体育局") +
                               QString::fromUtf8(r.name));
        EXPECT_EQ(p.SetYear, QStringLiteral("2025"));
        // The year set and the year passed differ on purpose in these tables: 2025 comes from the
        // box, 2026 from the item.
        EXPECT_EQ(p.Year, QStringLiteral("2026"));
        EXPECT_EQ(std::tuple(p.Kind, p.Code, p.Grouping), std::tuple(r.kind, r.report, r.grouping));
        EXPECT_EQ(p.Unit, QString());
        // The managed sports stand in for a sport only.
        EXPECT_TRUE(Built(r.handler, Session(22, 6)).Filter.endsWith(Managed));
        EXPECT_TRUE(Built(r.handler, Session(22, 6)).Title.endsWith(Note));
        // A chosen sport takes the place of the managed sports here, unlike in the registration
        // lists, where both stay in the filter.
        EXPECT_FALSE(Built(r.handler, With(Session(22, 6), nullptr, "S")).Filter.contains(Managed));
    }
    // The worked example.
    const Print example = Built("mEnroll_Total_GradeClick", With(Session(22, 9), "U", "S"));
    EXPECT_EQ(example.Filter,
              QStringLiteral(" and b.OP_Flag=11 and b.fOK=1 and b.fDeclared=1   and a.fBKDD is not null and "
                             "rtrim(a.fBKDD)<>''  and rtrim(a.fBKDD)>'9'  and a.fDBDW='U'  and a.fCSXM='S' "));
    EXPECT_TRUE(example.Title.endsWith(QStringLiteral("可参赛青少年运动员统计表--U--S")));

    // The declaring unit's three: the item year throughout, the own unit only after the grade table's name.
    const struct
    {
        // The fragment is only the row's own part; the loop adds the sport and the second unit,
        // which are the same for the three. Titles are given in full because only the grade
        // table's names the own unit.
        const char *handler, *title, *fragment;
    } unitRows[] = {
        {"mDeclare_Total_GradeClick", "2026年度市体育局可参赛青少年运动员统计表--一中--S--二中",
         " and a.Status=4 and a.fBKDD is not null and rtrim(a.fBKDD)<>''  and rtrim(a.fBKDD)>'9' "},
        {"mDeclare_Total_SchoolSportClick", "2026年度市体育局体育类学校青少年运动员统计表--S--二中",
         " and a.Status>=2 and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and ( a.fXTXMC like '%体校%' or  "
         "a.fXTXMC like '%体育学校%' or  a.fXTXMC like '%运动学校%') "},
        {"mDeclare_Total_SchoolSport1Click", "2026年度市体育局非体育类学校青少年运动员统计表--S--二中",
         " and a.Status>=2 and a.fXTXMC is not null and rtrim(a.fXTXMC)<>'' and  a.fXTXMC not like '%体校%' and  "
         "a.fXTXMC not like '%体育学校%' and  a.fXTXMC not like '%运动学校%' and ( a.fXTXMC like '%学%' or a.fXTXMC "
         "like '%小%' or a.fXTXMC like '%中%' ) "},
    };
    for (const auto &r : unitRows) {
        SCOPED_TRACE(r.handler);
        const Print p = Built(r.handler, With(Session(20, 3), "U", "S", "2025"));
        EXPECT_EQ(p.Title, QString::fromUtf8(r.title));
        // The chosen unit U must not appear. The sport comes from the box and the units come from
        // the user.
        EXPECT_EQ(p.Filter, QString::fromUtf8(r.fragment) + QStringLiteral(" and a.fCSXM='S'  and a.fDBDW2='二中' "));
        EXPECT_EQ(p.SetYear, QStringLiteral("2026"));
        EXPECT_EQ(p.Year, QStringLiteral("2026"));
        EXPECT_EQ(p.Unit, QStringLiteral("一中"));
    }
}

// Lists for special groups of athletes. The organisation's lists and the declaring unit's lists
// read different boxes and are checked in separate tables.
TEST(EnrollReportSql, ClassifiedLists)
{
    const struct
    {
        const char *handler, *name, *status;
        int layout;
        const char *breakColumn;
        // True where even flag 22 must choose a unit or a sport first. Only MenuItem9Click asks
        // this; the other four print for the whole organisation.
        bool checkedFor22;
    } org[] = {
        {"MenuItem9Click", "青少年运动员无参赛年龄汇总名单", "  and Have_BoneAge=0 and a.Status>=2 ", 21, "fDBDW",
         true},
        {"MenuItem10Click", "青少年运动员外地户籍汇总名单", "  and fSFSWHJ>0 and a.Status>=0 ", 21, "fDBDW", false},
        {"MenuItem12Click", "青少年运动员优秀队汇总名单", "  and fSFYXD>0 and a.Status>=0 ", 21, "fDBDW", false},
        {"MenuItem14Click", "青少年运动员双计分汇总名单", "  and a.ScoreType>0 and a.Status in (0,2,3,4) ", 43, "",
         false},
        {"MenuItem13Click", "青少年运动员已交流汇总名单", "  and a.fSFJL>0 and a.Status in (0,2,3,4) ", 27, "", false},
    };
    for (const auto &r : org) {
        SCOPED_TRACE(r.handler);
        const Print none = Built(r.handler, Session(22, 9));
        // One line for both outcomes: with nothing chosen, the row is refused exactly when
        // checkedFor22 says so.
        EXPECT_EQ(none.op == Print::Refused, r.checkedFor22);
        const Print p = Built(r.handler, With(Session(22, 9), "U", "S"));
        EXPECT_EQ(p.op, Print::ListPageBreak);
        EXPECT_EQ(p.Title, QStringLiteral("2026年度市体育局") + QString::fromUtf8(r.name) + QStringLiteral("--U--S"));
        EXPECT_EQ(p.Filter, QString::fromUtf8(r.status) + QStringLiteral(" and a.fDBDW='U'  and a.fCSXM='S' "));
        // An empty break column still goes with ListPageBreak in two of these lists, so the
        // operation does not imply a column as it does in the registration lists.
        EXPECT_EQ(std::tuple(p.Kind, p.Code, p.BreakColumn), std::tuple(4, r.layout, QString::fromUtf8(r.breakColumn)));
        // Managed sports only in place of a sport.
        EXPECT_EQ(Built(r.handler, With(Session(22, 6), "U", nullptr)).Filter,
                  QString::fromUtf8(r.status) + QStringLiteral(" and a.fDBDW='U' ") + Managed);
        // With a sport chosen the managed sports disappear, although the user is still 22/6.
        EXPECT_FALSE(Built(r.handler, With(Session(22, 6), nullptr, "S")).Filter.contains(Managed));
        // Every other user needs a condition.
        EXPECT_EQ(Built(r.handler, Session(20, 3)).Message, NeedUnitOrSport);
    }
    // The other types' status in the double-scoring and exchanged lists.
    EXPECT_EQ(Built("MenuItem14Click", With(Session(20, 3), "U", nullptr)).Filter,
              QStringLiteral("  and a.ScoreType>0 and a.Status>=2  and a.fDBDW='U' "));
    EXPECT_EQ(Built("MenuItem13Click", With(Session(20, 3), "U", nullptr)).Filter,
              QStringLiteral("  and a.fSFJL>0 and a.Status>=2  and a.fDBDW='U' "));

    // The statuses here differ from the organisation's lists: the non-local, elite team and
    // exchange lists set no limit on a.Status.
    const struct
    {
        const char *handler, *name, *status;
        int layout;
        const char *breakColumn;
    } unit[] = {
        {"MenuItem51Click", "青少年运动员无参赛年龄汇总名单--", "  and Have_BoneAge=0 and a.Status>=2 ", 21, "fDBDW"},
        {"MenuItem52Click", "青少年运动员外地户籍汇总名单--", "  and fSFSWHJ>0 ", 49, "fDBDW"},
        {"MenuItem53Click", "青少年运动员优秀队汇总名单--", "  and fSFYXD>0 ", 21, "fDBDW"},
        {"MenuItem54Click", "青少年运动员双计分汇总名单--", "  and a.ScoreType>0 and a.Status>=2 ", 36, "fDBDW"},
        {"mListExchangeOutClick", "青少年运动员已交流汇总名单（交流转出）--", "  and a.fSFJL>0  ", 42, ""},
    };
    for (const auto &r : unit) {
        SCOPED_TRACE(r.handler);
        const Print p = Built(r.handler, With(Session(20, 3), "U", "S"));
        // Unit U is chosen but the title names the user's own unit after the marker, then the
        // sport, then the second unit.
        EXPECT_EQ(p.Title,
                  QStringLiteral("2026年度市体育局") + QString::fromUtf8(r.name) + QStringLiteral("一中--S--二中"));
        EXPECT_EQ(p.Filter, QString::fromUtf8(r.status) + QStringLiteral(" and a.fCSXM='S'  and a.fDBDW2='二中' "));
        EXPECT_EQ(std::tuple(p.Kind, p.Code, p.BreakColumn, p.Unit),
                  std::tuple(4, r.layout, QString::fromUtf8(r.breakColumn), QStringLiteral("一中")));
        // A user with nothing to narrow by. UnitDeclare is still 二中 from Session, yet for flag 24
        // with no unit of its own neither the filter nor the title may mention it.
        Context bare = Session(24, 0);
        bare.Unit.clear();
        bare.ReportSportList.clear();
        const Print b = Built(r.handler, bare);
        EXPECT_EQ(b.Filter, QString::fromUtf8(r.status));
        // With an empty unit nothing follows the marker, so the title stops at the dashes.
        EXPECT_TRUE(b.Title.endsWith(QStringLiteral("--"))) << b.Title.toStdString();
    }
}

// The limit is the report year plus one, which needs real arithmetic on the year text. That is why
// a year that cannot be read as a number has to stop these lists.
TEST(EnrollReportSql, IdCardExpiryComparesWithTheYearAfterTheReportYear)
{
    // Takes the year after the hyphen when there is one, else the first four characters. A value
    // of 2015.03.01-2025.03.01 has its hyphen at 11, so four characters from 12 give 2025, which
    // is within the limit for report year 2024. A null becomes '0000' and is therefore listed as
    // well.
    const QString expiry = QStringLiteral(
        " and a.Status>=2 and case when charindex('-',fyxqx) is null then '0000' when charindex('-',fyxqx)=0 then "
        "SubString(fyxqx,1,4) else SubString(fyxqx,charindex('-',fyxqx)+1,4) end<='2025' ");
    Context c = With(Session(22, 9), "U", nullptr);
    c.EnrollYear = QStringLiteral("2024");
    const Print org = Built("MenuItem1Click", c);
    EXPECT_EQ(org.Filter, expiry + QStringLiteral(" and a.fDBDW='U' "));
    // Only the limit in the filter moves to 2025; the year passed and the title stay at 2024.
    EXPECT_EQ(org.Year, QStringLiteral("2024"));
    EXPECT_EQ(org.Title, QStringLiteral("2024年度市体育局青少年运动员身份证即将到期汇总名单--U"));
    EXPECT_EQ(std::tuple(org.Kind, org.Code, org.BreakColumn), std::tuple(4, 26, QStringLiteral("fDBDW")));
    Context u = Session(20, 3, false);
    u.EnrollYear = QStringLiteral("2024");
    // Without a second unit and without a chosen sport, the unit's variant ends with the sport
    // list.
    EXPECT_EQ(Built("MenuItem56Click", u).Filter, expiry + SportList);
    // A year that is no whole number stops both lists with a message.
    for (const char *year : {"", "20x4", " 2024"}) {
        // Both contexts get the same bad year. The first one keeps its chosen unit, so the missing
        // condition cannot be what stops it. A leading blank is enough to refuse the year.
        c.EnrollYear = u.EnrollYear = QString::fromUtf8(year);
        EXPECT_EQ(Built("MenuItem1Click", c).Message, YearNotSet) << year;
        EXPECT_EQ(Built("MenuItem56Click", u).Message, YearNotSet) << year;
    }
    // The condition check comes first.
    EXPECT_EQ(Built("MenuItem1Click", Session(22, 9)).Message, NeedUnitOrSport);
}

// Covers the lists with rules of their own: the age collection numbers, the change of event, the
// exchange in and the two lists of who may compete.
TEST(EnrollReportSql, SpecialLists)
{
    const QString collector = QStringLiteral(" and b.BoneAgeUser='U1' ");
    // Powers 3, 4 and 6 see only the numbers they collected themselves, matched by UserID; 5 and 9
    // see everyone's. The values on both sides of 5 are there because the rule is not a simple
    // threshold.
    for (const auto &[power, collected] : {std::pair{3, true}, {4, true}, {6, true}, {5, false}, {9, false}}) {
        SCOPED_TRACE(power);
        const Print all = Built("mBonageListClick", With(Session(22, power), "U", "S"));
        EXPECT_EQ(all.Filter, QStringLiteral(" and a.Status>=0   and a.fDBDW='U'  and a.fCSXM='S' ") +
                                  (collected ? collector : QString()));
        EXPECT_EQ(all.Title, QStringLiteral("2026年度市体育局青少年运动员参赛年龄采集序号对照表--U--S"));
        const Print today = Built("mBoneageList_TodayClick", With(Session(22, power), "U", "S"));
        // Today's list ignores both boxes, in the filter and in the title. It compares the first
        // ten characters of the stored time, which is the date written as year, month and day.
        EXPECT_EQ(today.Filter, QStringLiteral(" and a.Status>=0   and left(b.BoneAgeTime,10)='2026-03-05' ") +
                                    (collected ? collector : QString()));
        EXPECT_EQ(today.Title, QStringLiteral("2026年度市体育局青少年运动员参赛年龄采集序号对照表"));
        EXPECT_EQ(std::tuple(all.Kind, all.Code, all.BreakColumn), std::tuple(4, 33, QStringLiteral("fDBDW")));
    }
    // One full expectation per list, since they share no common pattern. MenuItem18Click does not
    // read the sport box and uses the whole sport list, while mListExchangeInClick does read it.
    const struct
    {
        const char *handler;
        int flag, power;
        const char *unit, *sport;
        // MANAGED in the filter is replaced below. It follows the chosen sport in two lists, so
        // there the managed sports narrow the choice and do not give way to it.
        const char *filter, *title, *unitArg;
        int kind, layout;
        const char *breakColumn;
    } lists[] = {
        {"mListhChangeEventClick", 22, 6, "U", "S",
         " and status>=2  and b.fChangeDeclared>=2  and a.fDBDW='U'  and a.fCSXM='S' MANAGED",
         "青少年运动员年度转项申请汇总表--U--S", "", 1, 39, "fDBDW"},
        {"MenuItem18Click", 20, 3, "U", "S",
         " and status>=2  and b.fChangeType=0 and b.fChangeDeclared>=2  and a.fCSXM in ('游泳','田径')  and "
         "a.fDBDW2='二中' ",
         "青少年运动员年度转项申请汇总表--二中", "一中", 1, 39, "fDBDW"},
        {"mListExchangeInClick", 20, 3, nullptr, "S", "  and a.fSFJL>0   and a.fCSXM='S'  and a.fDBDW2='二中' ",
         "青少年运动员已交流汇总名单（交流转入）--一中--S--二中", "一中", 4, 41, ""},
        {"mAthleteList_GameClick", 22, 6, nullptr, "S",
         " and status=4  and a.Have_BoneAge>0 and a.Have_IDCard>0  and a.fCSXM='S' MANAGED",
         "可参赛青少年运动员名单--S", "", 2, 47, "fDBDW"},
        {"mAthelteList_NoGameClick", 22, 9, "U", nullptr,
         " and (status in (2,3)  or ( status=4 and ( a.Have_BoneAge=0 or a.Have_IDCard=0 ) ) )  and a.fDBDW='U' ",
         "不可参赛青少年运动员名单--U", "", 4, 23, "fDBDW"},
    };
    for (const auto &l : lists) {
        SCOPED_TRACE(l.handler);
        const Print p = Built(l.handler, With(Session(l.flag, l.power), l.unit, l.sport));
        QString filter = QString::fromUtf8(l.filter);
        filter.replace(QStringLiteral("MANAGED"), Managed);
        EXPECT_EQ(p.op, Print::ListPageBreak);
        EXPECT_EQ(p.Filter, filter);
        EXPECT_EQ(p.Title, QStringLiteral("2026年度市体育局") + QString::fromUtf8(l.title));
        EXPECT_EQ(p.Unit, QString::fromUtf8(l.unitArg));
        EXPECT_EQ(std::tuple(p.Kind, p.Code, p.BreakColumn),
                  std::tuple(l.kind, l.layout, QString::fromUtf8(l.breakColumn)));
    }
    for (const char *handler : {"mAthleteList_GameClick", "mAthelteList_NoGameClick"})
        EXPECT_EQ(Built(handler, Session(22, 9)).Message, NeedUnitOrSport);
    // These three must run with nothing chosen; an empty selection means the whole organisation
    // and not a refusal.
    for (const char *handler : {"mBonageListClick", "mBoneageList_TodayClick", "mListhChangeEventClick"})
        EXPECT_EQ(Built(handler, Session(22, 9)).op, Print::ListPageBreak);
    // No item selected: the titles begin with the year's word.
    Context empty = Session(22, 9);
    empty.EnrollYear.clear();
    EXPECT_EQ(Built("mBonageListClick", empty).Title, QStringLiteral("年度市体育局青少年运动员参赛年龄采集序号对照表"));
    // A missing year is passed on as empty and is not refused, unlike in the lists that calculate
    // with the year or build a table name from it.
    EXPECT_EQ(Built("mBonageListClick", empty).Year, QString());
}

// These reports hand over a complete query with its columns instead of a filter for the report
// library's own one.
TEST(EnrollReportSql, NationalAndTestResultTables)
{
    // The worked example: an organisation user with a unit and a sport.
    const Print n = TestListTable(With(Session(22, 9), "U", "S"), TestList::NationEnroll);
    EXPECT_EQ(n.op, Print::Table);
    EXPECT_EQ(n.Sql,
              QStringLiteral("select a.* from tbAthlete_info a where orgid='O1'  and Status>=2 and ftype in (0,1) "
                             "and isnull(fzjzch,'')<>'' and isnull(fzjzch,'')<>'无'  and a.fDBDW='U'  and "
                             "a.fCSXM='S'  order by fDBDW,fCSXM,fXM"));
    EXPECT_EQ(n.Title, QStringLiteral("2026年度市体育局青少年运动员全国注册清单"));
    // The printed title carries the choices, joined by single dashes; the plain title stays
    // without them. The subtitle holds the user's own unit, 一中, and not the chosen U.
    EXPECT_EQ(n.PrnTitle, QStringLiteral("2026年度市体育局青少年运动员全国注册清单-U-S"));
    EXPECT_EQ(n.SubTitle, QStringLiteral("一中"));
    // Fields, captions and widths are matched by position and separated by semicolons. Here there
    // are nine of each, so adding a column means changing all three.
    EXPECT_EQ(n.Fields, QStringLiteral("fDBDW;fCSXM;fxm;fxb;fGl;IDCardNo;fzjzch;fZJZCSJ;fDWFZ"));
    EXPECT_EQ(n.Captions, QStringLiteral("单位;项目;姓名;性别;参赛年龄;身份证号;全国注册号;协议起始时间;协议截止时间"));
    EXPECT_EQ(n.Widths, QStringLiteral("60C;60C;60C;30C;40C;120C;80C;80C;80C"));
    EXPECT_EQ(n.Fifth, QString());
    // Nothing chosen: the whole organisation.
    const Print whole = TestListTable(Session(22, 9), TestList::NationEnroll);
    // No refusal for an empty choice: the order clause must follow directly on the fixed
    // conditions.
    EXPECT_TRUE(whole.Sql.endsWith(QStringLiteral("<>'无'  order by fDBDW,fCSXM,fXM")));
    EXPECT_EQ(whole.PrnTitle, whole.Title);

    // A unit user stays in the own unit whatever the unit box holds.
    const Print unit = TestListTable(With(Session(20, 3), "U", "S", "2025"), TestList::Fitness);
    // The chosen year becomes part of the joined table's name. In the flag columns, above 1 shows
    // a tick, 1 shows 不合格, and the rest, including a null from an athlete without a matching row,
    // shows 无.
    const QString testSelect = QStringLiteral(
        "select a.*,case when b.fitness_ok>1 then '√' when b.fitness_ok=1 then '不合格' else '无' end as FitNessFlag, "
        "case when b.Culture_OK>1 then '√' when b.Culture_OK=1 then '不合格'  else '无' end as CultureFlag from "
        "tbAthlete_info a  left outer join tbAthlete_Declared_2025 b on a.OrgID=b.OrgID and a.fGlid=b.fGlid  where "
        "a.orgid='O1'  and a.Status>=2 and a.ftype in (0,1) ");
    // Although the join is an outer one, fitness_ok<>0 is not true for null, so athletes with no
    // row in the yearly table drop out. Own unit and second unit come from the user, before the
    // sport.
    EXPECT_EQ(unit.Sql, testSelect + QStringLiteral(" and  b.fitness_ok<>0  and a.fDBDW='一中'  and a.fDBDW2='二中'  "
                                                    "and a.fCSXM='S'  order by fDBDW,fCSXM,fXM"));
    // The title takes the chosen 2025 here, the same year as the table name, and not the item's
    // 2026.
    EXPECT_EQ(unit.Title, QStringLiteral("2025年度市体育局青少年运动员体能测试结果清单"));
    EXPECT_EQ(unit.PrnTitle, QStringLiteral("2025年度市体育局青少年运动员体能测试结果清单-一中-二中-S"));
    EXPECT_EQ(unit.SubTitle, QStringLiteral("一中-二中"));
    EXPECT_EQ(unit.Fifth, QStringLiteral("fDBDW"));
    // Without a year chosen the server's year names the table.
    const Print culture = TestListTable(Session(22, 9), TestList::Culture);
    EXPECT_TRUE(culture.Sql.contains(QStringLiteral("tbAthlete_Declared_2027 b")));
    EXPECT_TRUE(culture.Sql.contains(QStringLiteral(" and  b.Culture_OK<>0  order by")));
    EXPECT_EQ(culture.Captions, QStringLiteral("单位;项目;姓名;性别;参赛年龄;身份证号;文化成绩"));
    const Print both = TestListTable(Session(22, 9), TestList::FitnessCulture);
    // The brackets matter: AND binds tighter than OR, so without them the fitness half would
    // escape the organisation and status conditions.
    EXPECT_TRUE(both.Sql.contains(QStringLiteral(" and  (b.Culture_OK<>0 or b.fitness_ok<>0 ) order by")));
    EXPECT_EQ(both.Widths, QStringLiteral("60C;60C;60C;30C;40C;120C;60C;60C"));
    // A year that is not four digits never reaches a table name.
    for (const char *year : {"", "20 5", "2025;drop", "12345"}) {
        Context c = Session(22, 9);
        // The year goes into a table name, where it cannot be quoted like a value. Four digits are
        // therefore required before any query is built.
        c.ServerYear = QString::fromUtf8(year);
        EXPECT_EQ(TestListTable(c, TestList::Fitness).Message, YearNotSet) << year;
        // The server's year is valid in this call, so the refusal shows that a bad chosen year,
        // even an empty one, does not fall back to it.
        EXPECT_EQ(TestListTable(With(Session(22, 9), nullptr, nullptr, year), TestList::Culture).Message, YearNotSet);
    }
}

// The card lists come in full, in two halves by sport, for new and for replaced cards. They differ
// in which choices they need before they run.
TEST(EnrollReportSql, CardLists)
{
    // The page number is tested in the join and not in the where clause, so an athlete without a
    // picture stays in the list with an empty one. CardNo is an empty column in the query, but it
    // still has a caption and a width.
    const QString head =
        QStringLiteral("select a.fGlid,fxm,fxb,fDBDW,fCSXM,fzch,fgl,'' as CardNo,b.AttachmentPic from "
                       "tbAthlete_info a left outer join tbAthlete_Attachment b on a.Fglid=b.fglid and "
                       "b.pageno=0 where orgid='O1' ");
    const Print all = CardListTable(With(Session(22, 9), "U", "S"), CardList::All);
    EXPECT_EQ(all.Sql, head + QStringLiteral(" and Status=4 and fCardPrted=0 and Have_Card=0 and fgl is not null and "
                                             "fgl<>'' and a.fDBDW='U'  and a.fCSXM='S' "));
    EXPECT_EQ(all.PrnTitle, QStringLiteral("2026年度市体育局青少年运动员注册证信息清单-U-S"));
    EXPECT_EQ(all.Title, QStringLiteral("2026年度市体育局青少年运动员注册证信息清单"));
    EXPECT_EQ(all.SubTitle, QString());
    EXPECT_EQ(all.Fields, QStringLiteral("fDBDW;fCSXM;fxm;fxb;fzch;fgl;CardNo;AttachmentPic"));
    EXPECT_EQ(all.Captions, QStringLiteral("单位;项目;姓名;性别;注册号;参赛年龄;注册卡号;照片"));
    // Eight entries to match the eight fields and captions; the last one belongs to the picture.
    EXPECT_EQ(all.Widths, QStringLiteral("60C;60C;60C;30C;80C;60C;80C;120J"));
    const Print half = CardListTable(With(Session(22, 9), "U", "S"), CardList::FirstHalf);
    // The halves ignore the chosen sport and cut at 射击: up to and including it in the first half,
    // everything after it in the second. No sport lands in both. The database's sort order decides
    // which side a sport falls on.
    EXPECT_EQ(half.Sql, head + QStringLiteral(" and Status=4 and fCardPrted=0 and Have_Card=0  and fgl is not null and "
                                              "fgl<>'' and a.fDBDW='U'  and a.fCSXM<='射击'"));
    EXPECT_EQ(half.PrnTitle, QStringLiteral("2026年度市体育局青少年运动员注册证信息清单1前半项目-U"));
    EXPECT_TRUE(CardListTable(With(Session(22, 9), "U", nullptr), CardList::NewSecondHalf)
                    .Sql.endsWith(QStringLiteral("ftype=0 and fgl is not null and fgl<>'' and a.fDBDW='U'  and "
                                                 "a.fCSXM>'射击'")));
    // Only a sport: every unit for it.
    const Print sport = CardListTable(With(Session(22, 9), nullptr, "S"), CardList::New);
    EXPECT_TRUE(sport.Sql.endsWith(QStringLiteral("ftype=0 and fgl is not null and fgl<>'' and a.fCSXM='S' ")));
    EXPECT_EQ(sport.PrnTitle, QStringLiteral("2026年度市体育局青少年运动员注册证信息清单（新注册）-S"));
    // The refusals.
    for (CardList list : {CardList::All, CardList::New})
        EXPECT_EQ(CardListTable(Session(22, 9), list).Message, NeedUnitOrSport);
    // A sport alone is not enough for the halves, because they do not read the sport box and would
    // otherwise run for every unit.
    for (CardList list : {CardList::FirstHalf, CardList::SecondHalf, CardList::NewFirstHalf, CardList::NewSecondHalf})
        EXPECT_EQ(CardListTable(With(Session(22, 9), nullptr, "S"), list).Message, NeedUnit);
    // The list for replaced cards runs with nothing chosen and then adds no condition after the
    // fixed ones.
    const Print again = CardListTable(Session(22, 9), CardList::Again);
    EXPECT_EQ(again.PrnTitle, QStringLiteral("2026年度市体育局青少年运动员注册证信息清单（补制证）"));
    EXPECT_TRUE(again.Sql.endsWith(QStringLiteral("ftype=1 and fgl is not null and fgl<>''")));

    // The count table: no unit, the managed sports only without a sport, for power 6 only.
    const QString status = QStringLiteral(" and Status=4 and fCardPrted=0 and fgl is not null and fgl<>''  ");
    // The chosen unit and the chosen 2025 are both there to be ignored: the filter has no a.fDBDW
    // and the years stay at 2026.
    const Print count = CardCountTable(With(Session(22, 6), "U", nullptr, "2025"));
    EXPECT_EQ(count.op, Print::Total);
    EXPECT_EQ(count.Filter, status + Managed);
    EXPECT_EQ(count.Title, QStringLiteral("2026年度市体育局需制证运动员统计表") + Note);
    EXPECT_EQ(std::tuple(count.SetYear, count.Year, count.Unit, count.Kind, count.Code, count.Grouping),
              std::tuple(QStringLiteral("2026"), QStringLiteral("2026"), QString(), 2, 24, 11));
    const Print counted = CardCountTable(With(Session(22, 6), "U", "S"));
    // A chosen sport replaces the managed sports and the note, in the filter and in the title.
    EXPECT_EQ(counted.Filter, status + QStringLiteral(" and a.fCSXM='S' "));
    EXPECT_EQ(counted.Title, QStringLiteral("2026年度市体育局需制证运动员统计表--S"));
    EXPECT_EQ(CardCountTable(Session(22, 7)).Filter, status);
}

// A quote inside a value must be doubled wherever it goes into SQL, or it would end the text
// literal early. Each value here has a quote in another word, so the checks can tell them apart.
TEST(EnrollReportSql, QuotesInChosenValuesAreDoubled)
{
    Context c = With(Session(20, 3), "O'Hare", "O'Neil");
    c.UnitDeclare = QStringLiteral("D'Arcy");
    c.OrgID = QStringLiteral("O'1");
    const Print list = Built("MenuItem16Click", c);
    EXPECT_EQ(list.Filter, QStringLiteral(" and a.Status>=2  and a.fCSXM='O''Neil'  and a.fDBDW2='D''Arcy' "));
    // Titles are shown to people and not run as SQL, so the quotes stay single there. The own unit
    // stands after the marker and the chosen O'Hare is not used.
    EXPECT_EQ(list.Title, QStringLiteral("2026年度市体育局青少年运动员首次注册审核结果清单--一中--O'Neil--D'Arcy"));
    const Print org = Built("mEnroll_List_NewClick", With(Session(22, 6), "O'Hare", nullptr));
    // The managed sports condition is added after the doubled unit and must come through
    // unchanged, its own quotes included.
    EXPECT_EQ(org.Filter, QStringLiteral(" and a.status>=2  and a.fDBDW='O''Hare' ") + Managed);
    const Print table = TestListTable(c, TestList::NationEnroll);
    // The organisation's ID is doubled as well, not only the values chosen in the boxes.
    EXPECT_TRUE(table.Sql.contains(QStringLiteral("orgid='O''1'")));
    EXPECT_TRUE(table.Sql.contains(QStringLiteral(" and a.fDBDW2='D''Arcy' ")));
    EXPECT_TRUE(table.Sql.contains(QStringLiteral(" and a.fCSXM='O''Neil' ")));
    // The card list takes the chosen unit even for flag 20, whereas the test list above keeps to
    // the user's own units.
    EXPECT_TRUE(CardListTable(c, CardList::FirstHalf).Sql.contains(QStringLiteral("a.fDBDW='O''Hare'")));
}
