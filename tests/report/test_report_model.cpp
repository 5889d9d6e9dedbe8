// Column specs, table building and the SQL the library writes itself.
#include "ReportModel.h"
#include "ReportSql.h"

#include <gtest/gtest.h>

using namespace Paginex;

namespace {

// Turns a JSON literal into the value handed to the table and detail tests. The result of
// ParseJson is not checked here, so the ASSERT lines on row counts or query results are what stop
// a test early when the rows are not as intended.
Json ParseRows(const char *text)
{
    Json value;
    ParseJson(QByteArray(text), value);
    return value;
}

} // namespace

TEST(ReportColumns, WidthEntriesGiveWidthAlignmentAndFlags)
{
    struct Case
    {
        const char *entry;
        int width;
        Align align;
        bool key, sum, label, hideZero;
    };
    // Digits give the width and the last letter the alignment; without digits the width is 60, as
    // for "C", and without a letter the alignment is Left, as for "80". K does not make a key
    // column by itself: 60QKC is one, while 100GKC is a total label and no key. A digit after the
    // letters, as in 40HTC3, leaves the width at 40.
    const Case cases[] = {
        {"48C", 48, Align::Center, false, false, false, false},
        {"60QKC", 60, Align::Center, true, false, false, false},
        {"40HTC3", 40, Align::Center, false, true, false, true},
        {"100GKC", 100, Align::Center, true, false, true, false},
        {"100HXC", 100, Align::Center, false, false, false, true},
        {"200L", 200, Align::Left, false, false, false, false},
        {"80", 80, Align::Left, false, false, false, false},
        {"32C1", 32, Align::Center, false, false, false, false},
        {"C", 60, Align::Center, false, false, false, false},
        {" 70R ", 70, Align::Right, false, false, false, false},
    };
    for (const Case &c : cases) {
        const ColumnSpec spec = ParseWidthEntry(QString::fromUtf8(c.entry));
        // All cases share these lines, so the entry is streamed into the message to show which one
        // failed.
        EXPECT_EQ(spec.width, c.width) << c.entry;
        EXPECT_EQ(spec.align, c.align) << c.entry;
        EXPECT_EQ(spec.key, c.key) << c.entry;
        EXPECT_EQ(spec.sum, c.sum) << c.entry;
        EXPECT_EQ(spec.totalLabel, c.label) << c.entry;
        EXPECT_EQ(spec.hideZero, c.hideZero) << c.entry;
    }
}

TEST(ReportColumns, ListsOfUnequalLengthKeepEveryColumn)
{
    // Three fields meet two captions and one width entry. The missing entries fall back to an
    // empty caption and width 60, the same width that an entry without digits gets.
    const auto cols = ParseColumns(QStringLiteral("a;b;c"), QStringLiteral("甲;乙"), QStringLiteral("40C"));
    // A fatal check, because the lines below index up to cols[2].
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[1].caption, QStringLiteral("乙"));
    EXPECT_EQ(cols[2].caption, QString());
    EXPECT_EQ(cols[2].width, 60);
    EXPECT_EQ(cols[0].align, Align::Center);
}

TEST(ReportTable, FieldsMatchWithoutCaseAndTotalsSumMarkedColumns)
{
    const auto cols = ParseColumns(QStringLiteral("ShortName;Golden;Score"), QStringLiteral("代表团;金牌;分"),
                                   QStringLiteral("60GC;40HTC3;40TC1"));
    // The keys differ in case from the column fields, and one score is text while the other is a
    // number. Both must be found and added: 10.5 + 3 = 13.5.
    const Json rows = ParseRows(R"([{"shortname":"甲队","GOLDEN":2,"score":"10.5"},
                                    {"ShortName":"乙队","golden":0,"Score":3}])");
    const auto table = TableFromRows(cols, rows);
    // Two data rows plus the total row, which is added because the columns contain T entries.
    ASSERT_EQ(table->rows.size(), 3);
    EXPECT_EQ(table->rows[0].cells, QStringList({"甲队", "2", "10.5"}));
    EXPECT_EQ(table->rows[1].cells, QStringList({"乙队", "", "3"})); // H hides the zero
    EXPECT_TRUE(table->rows[2].total);
    // The label stands in the G column and the sums in the T columns. The hidden zero still takes
    // part in its sum: 2 + 0 = 2.
    EXPECT_EQ(table->rows[2].cells, QStringList({"合计", "2", "13.5"}));
    // The total row is in rows but is not counted as data, so the two sizes differ by one.
    EXPECT_EQ(table->dataRows(), 2);
}

TEST(ReportTable, GroupFieldsAddHeadingsAndBreakFieldStartsPages)
{
    const auto cols = ParseColumns(QStringLiteral("fXM"), QStringLiteral("姓名"), QStringLiteral("60C"));
    const Json rows = ParseRows(R"([{"fDBDW":"一中","fXM":"张三"},{"fDBDW":"一中","fXM":"李四"},
                                    {"fDBDW":"二中","fXM":"王五"}])");
    // The group field is not among the columns; it is read from the JSON row, again without regard
    // to case.
    const auto grouped = TableFromRows(cols, rows, QStringLiteral("fdbdw"));
    // A heading precedes each run of equal values: heading, two names, heading, one name. That
    // puts the headings at index 0 and 3. No column is summed, so no total row follows.
    ASSERT_EQ(grouped->rows.size(), 5);
    EXPECT_EQ(grouped->rows[0].band, QStringLiteral("一中"));
    EXPECT_EQ(grouped->rows[3].band, QStringLiteral("二中"));

    const auto broken = TableFromRows(cols, rows, QString(), QStringLiteral("FDBDW"));
    ASSERT_EQ(broken->rows.size(), 3);
    // The first row has no earlier value to differ from, so it asks for no break; the flag appears
    // at index 2, where the unit changes.
    EXPECT_FALSE(broken->rows[0].pageBreakBefore);
    EXPECT_FALSE(broken->rows[1].pageBreakBefore);
    EXPECT_TRUE(broken->rows[2].pageBreakBefore);
}

TEST(ReportSql, StandardListsQuoteTheirValuesAndCheckNames)
{
    // The unit's quote is doubled inside the literal, the numeric year names the joined table, and
    // the break column is put ahead of the fixed sort columns. The whole text is compared, so a
    // change in spacing alone fails the test.
    EXPECT_EQ(AthleteListSql(QStringLiteral("88"), QStringLiteral("O'Neil 队"), QString(),
                             QStringLiteral(" and status>=2 "), QStringLiteral("2026"), QStringLiteral("fdbdw")),
              QStringLiteral("select a.* from tbAthlete_info a left outer join tbAthlete_Declared_2026 b on "
                             "a.OrgID=b.OrgID and a.fGlid=b.fGlid  where a.OrgID='88'  and a.fDBDW='O''Neil 队'  "
                             "and status>=2  order by a.fdbdw,a.fDBDW,a.fCSXM,a.fXM"));
    // A year that is no number names no table; a break column that is no name is not used.
    EXPECT_EQ(AthleteListSql(QStringLiteral("88"), QString(), QStringLiteral("田径"), QString(),
                             QStringLiteral("2026;drop"), QStringLiteral("x;y")),
              QStringLiteral("select a.* from tbAthlete_info a  where a.OrgID='88'  and a.fCSXM='田径' "
                             " order by a.fDBDW,a.fCSXM,a.fXM"));
    // The filter is pasted in with its own spaces. Its two trailing spaces and the one that starts
    // " group by" make the three spaces expected below.
    const auto total = TotalListSql(QStringLiteral("88"), QString(), QString(), QStringLiteral(" and a.Status>=2  "),
                                    QStringLiteral("2025"), 22, 12);
    ASSERT_TRUE(total);
    EXPECT_EQ(total->sql, QStringLiteral("select a.fCSXM as GroupName,count(*) as Counts from tbAthlete_info a left "
                                         "outer join tbAthlete_Declared_2025 b on a.OrgID=b.OrgID and "
                                         "a.fGlid=b.fGlid  where a.OrgID='88'  and a.Status>=2   group by a.fCSXM "
                                         "order by a.fCSXM"));
    EXPECT_EQ(total->captions, QStringLiteral("项目;人数"));
    // Some pairs of report and grouping have no query, here 24 with 17. The result is then empty,
    // so callers must test it before reading sql.
    EXPECT_FALSE(TotalListSql(QStringLiteral("88"), QString(), QString(), QString(), QString(), 24, 17));
}

TEST(ReportSql, CountTablesByGradeAndSchool)
{
    // The grouping number picks the grouped expressions; two of them give GroupName and GroupName2
    // ahead of Counts. For 14, substring counts from 1, so it takes characters 7 to 10 of the ID
    // number, which hold the birth year in an 18-digit one.
    const struct
    {
        int report, grouping;
        const char *groupBy, *fields, *captions;
    } cases[] = {
        {24, 16, "a.fBKDD", "GroupName;Counts", "学籍年级;人数"},
        {38, 15, "a.fXTXMC,a.fBKDD", "GroupName;GroupName2;Counts", "就读学校;年级;人数"},
        {38, 18, "a.fXTXMC,a.fCSXM", "GroupName;GroupName2;Counts", "学校;队伍;人数"},
        {23, 14, "substring(a.IDCardNo,7,4)", "GroupName;Counts", "出生年份;人数"},
    };
    for (const auto &c : cases) {
        const auto q = TotalListSql(QStringLiteral("88"), QString(), QString(), QStringLiteral(" and a.Status=4  "),
                                    QStringLiteral("2026"), c.report, c.grouping);
        // ASSERT leaves the whole test, not just this round of the loop, so later cases do not run
        // after a failure here.
        ASSERT_TRUE(q) << c.grouping;
        const QString by = QString::fromUtf8(c.groupBy);
        // Checking the end of the text proves that the sort repeats the grouping exactly and that
        // nothing follows it.
        EXPECT_TRUE(q->sql.endsWith(QStringLiteral(" group by ") + by + QStringLiteral(" order by ") + by))
            << q->sql.toStdString();
        EXPECT_TRUE(q->sql.contains(QStringLiteral(" and a.Status=4  "))) << q->sql.toStdString();
        EXPECT_EQ(q->fields, QString::fromUtf8(c.fields));
        EXPECT_EQ(q->captions, QString::fromUtf8(c.captions));
        // The count is the last column and must carry the sum flag, or the table would show no
        // total for it.
        EXPECT_EQ(ParseColumns(q->fields, q->captions, q->widths).last().sum, true);
    }
}

// The approval tables: the declared count and one count per review state, in one select; where
// the filter lets athletes not yet declared in, they have a column of their own, so that the
// states add up to the declared count.
TEST(ReportSql, ApprovalCountsByUnitAndBySportCountEachReviewState)
{
    // Each sum adds 1 for a row in that state and 0 otherwise, which gives several counts per
    // group from a single select.
    const QString states = QStringLiteral("sum(case when a.Status=2 then 1 else 0 end) as Waiting,sum(case when "
                                          "a.Status=3 then 1 else 0 end) as Refused,sum(case when a.Status=4 then 1 "
                                          "else 0 end) as Approved");
    const QString undeclared = QStringLiteral("sum(case when a.Status<2 then 1 else 0 end) as Undeclared,");
    // The last member tells whether the filter lets a status below 2 through. "a.Status>=0" and an
    // empty filter do; "a.Status>=2" and "a.status > 1" do not, the latter despite its lower case
    // and spaces; the fDeclared=1 filter counts as declared too.
    const struct
    {
        int grouping;
        const char *group, *caption, *filter;
        bool undeclared;
    } cases[] = {{11, "a.fDBDW", "单位", " and b.OP_Flag>=1 and b.fDeclared=1  ", false},
                 {12, "a.fCSXM", "项目", " and b.OP_Flag>=1 and b.fDeclared=1  ", false},
                 {12, "a.fCSXM", "项目", " and a.Status>=2  ", false},
                 {12, "a.fCSXM", "项目", " and a.Status>=0  ", true},
                 {12, "a.fCSXM", "项目", " and a.status > 1 ", false},
                 {11, "a.fDBDW", "单位", "", true}};
    for (const auto &c : cases) {
        // Adds the filter to the message of any failure in this round, since the grouping alone
        // does not identify a case.
        SCOPED_TRACE(c.filter);
        const auto q = TotalListSql(QStringLiteral("88"), QString(), QString(), QString::fromLatin1(c.filter),
                                    QStringLiteral("2026"), 23, c.grouping);
        ASSERT_TRUE(q);
        const QString by = QString::fromLatin1(c.group);
        // The Undeclared count sits between Counts and the states, the same order that the fields
        // and captions below must keep.
        EXPECT_EQ(q->sql, QStringLiteral("select ") + by + QStringLiteral(" as GroupName,count(*) as Counts,") +
                              (c.undeclared ? undeclared : QString()) + states +
                              QStringLiteral(" from tbAthlete_info a left outer join tbAthlete_Declared_2026 b on "
                                             "a.OrgID=b.OrgID and a.fGlid=b.fGlid  where a.OrgID='88' ") +
                              QString::fromLatin1(c.filter) + QStringLiteral(" group by ") + by +
                              QStringLiteral(" order by ") + by);
        EXPECT_EQ(q->fields, c.undeclared ? QStringLiteral("GroupName;Counts;Undeclared;Waiting;Refused;Approved")
                                          : QStringLiteral("GroupName;Counts;Waiting;Refused;Approved"));
        EXPECT_EQ(q->captions,
                  QString::fromUtf8(c.caption) + (c.undeclared ? QStringLiteral(";申报人数;未申报;待审核;未通过;已审核")
                                                               : QStringLiteral(";申报人数;待审核;未通过;已审核")));
        // The three lists are parsed together, so a width entry missing for the optional column
        // would show up here as a column without its sum flag.
        const QList<ColumnSpec> columns = ParseColumns(q->fields, q->captions, q->widths);
        ASSERT_EQ(columns.size(), c.undeclared ? 6 : 5);
        EXPECT_TRUE(columns.first().totalLabel);
        // Starts at 1 because column 0 holds the total label instead of a sum.
        for (int i = 1; i < columns.size(); ++i)
            EXPECT_TRUE(columns.at(i).sum) << i;
    }
    // The declaration counts keep their one count column, whatever the filter.
    const auto declared = TotalListSql(QStringLiteral("88"), QString(), QString(), QStringLiteral(" and a.Status>=0  "),
                                       QString(), 22, 11);
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->captions, QStringLiteral("单位;人数"));
    // Report 23 would add Undeclared for this same filter; report 22 must not, so it is the report
    // number that decides on the state counts.
    EXPECT_FALSE(declared->sql.contains(QStringLiteral("sum(")));
}

TEST(ReportTable, HugeTotalsStayPositiveAndNamesKeepWholeCharacters)
{
    const auto cols =
        ParseColumns(QStringLiteral("Name;Counts"), QStringLiteral("名称;人数"), QStringLiteral("60GC;60TC"));
    // Each count is 2^62. Their sum, 2^63, is one more than a signed 64-bit integer can hold, so a
    // total passed through such an integer could not come out right.
    const Json rows = ParseRows(R"([{"Name":"甲","Counts":"4611686018427387904"},
                                    {"Name":"乙","Counts":"4611686018427387904"}])");
    const auto table = TableFromRows(cols, rows);
    ASSERT_TRUE(table->rows.last().total);
    EXPECT_EQ(table->rows.last().cells.at(1), QStringLiteral("9223372036854775808")); // 2^63
    // This is -2^65. Powers of two are exact in a double, so all digits can be compared, and no
    // exponent form is accepted.
    EXPECT_EQ(NumberText(-9223372036854775808.0 * 4), QStringLiteral("-36893488147419103232"));
    EXPECT_EQ(NumberText(42.0), QStringLiteral("42"));

    // A name cut to its length limit never ends in half a surrogate pair.
    ReportDocument doc;
    // Each emoji takes two UTF-16 units, so the title has 119 + 4 = 123. A cut at 120 would split
    // the first emoji, and the name therefore ends after the 119 letters.
    doc.title = QString(119, u'a') + QStringLiteral("😀😀");
    const QString name = doc.NameForFiles();
    EXPECT_EQ(name, QString(119, u'a'));
    // With 118 letters the first emoji ends exactly at unit 120 and is kept whole; the second is
    // dropped.
    EXPECT_EQ(SafeFileName(QString(118, u'a') + QStringLiteral("😀😀")), QString(118, u'a') + QStringLiteral("😀"));
}

TEST(ReportSql, DetailSelectFixesTheClickedRowAndTheColumnsUnionParts)
{
    const QString detail = QStringLiteral("select 0 as type,a.Place from T0 a where a.GameID=5 "
                                          " union select 1 as type,a.Place from T1 a where a.GameID=5 "
                                          " union  select 2 as type,a.Place from T2 a where a.GameID=5 ");
    // Items are matched to columns by position from 0. The first, without "#", applies whichever
    // column is clicked, while a "#" item applies to its own column. "&U1" picks the first union
    // part and "&U2-U3" the second to third.
    const QStringList link = SplitList(QStringLiteral("a.DelegationID=%DelegationID%;#a.MedalType=1&U1 ;;#1=1&U2-U3"));
    const Json row = ParseRows(R"({"delegationid":"D'1","Golden":3})");

    // Column 1 keeps just the first select and adds the shared condition, then its own. The quote
    // in D'1 is doubled, and the order clause comes last.
    DetailQuery q = DetailSql(detail, QStringLiteral(" order by type"), link, row, 1);
    ASSERT_TRUE(q.ok) << q.error.toStdString();
    EXPECT_EQ(q.sql, QStringLiteral("select 0 as type,a.Place from T0 a where a.GameID=5 and "
                                    "(a.DelegationID='D''1') and (a.MedalType=1)  order by type"));

    // Each select in a union has its own where clause, so the conditions are repeated in both
    // parts that remain.
    q = DetailSql(detail, QString(), link, row, 3);
    ASSERT_TRUE(q.ok);
    EXPECT_EQ(q.sql, QStringLiteral("select 1 as type,a.Place from T1 a where a.GameID=5 and (a.DelegationID='D''1') "
                                    "and (1=1)   union  select 2 as type,a.Place from T2 a where a.GameID=5 and "
                                    "(a.DelegationID='D''1') and (1=1) "));

    // Columns with an empty item link nothing; without "#" items every column links.
    EXPECT_TRUE(IsLinkedColumn(link, 0));
    EXPECT_FALSE(IsLinkedColumn(link, 2));
    // Index 7 lies past the four items. In a list that has "#" items, such a column links nothing.
    EXPECT_FALSE(IsLinkedColumn(link, 7));
    const QStringList keys = SplitList(QStringLiteral("c.UserUnit=%UserUnit%;a.FuncID=@FuncID@;FieldName"));
    // This list has three items and no "#", so even column 4, past its end, is linked.
    EXPECT_TRUE(IsLinkedColumn(keys, 4));

    const Json logRow = ParseRows(R"({"UserUnit":"一中","FuncID":12,"FieldName":"姓名"})");
    q = DetailSql(QStringLiteral("select * from tbLog a left outer join info c on a.ID=c.ID where a.OrgID='8'"),
                  QStringLiteral(" order by a.ID DESC"), keys, logRow, 4);
    ASSERT_TRUE(q.ok);
    // The three item forms give three results: %UserUnit% becomes quoted text, @FuncID@ a bare
    // number, and the plain name FieldName a comparison with the row's field of that name. They
    // are joined with "and", which relies on the detail select already having a where clause.
    EXPECT_EQ(q.sql,
              QStringLiteral("select * from tbLog a left outer join info c on a.ID=c.ID where a.OrgID='8' and "
                             "(c.UserUnit='一中') and (a.FuncID=12) and (FieldName='姓名')  order by a.ID DESC"));

    // A number placeholder takes numbers only.
    const Json bad = ParseRows(R"({"UserUnit":"一中","FuncID":"1 or 1=1","FieldName":""})");
    // FuncID would go into the statement without quotes, so the text "1 or 1=1" makes the query
    // fail as a whole. The sql stays empty as well, which leaves a caller nothing to run.
    q = DetailSql(QStringLiteral("select * from t a where 1=1"), QString(), keys, bad, 0);
    EXPECT_FALSE(q.ok);
    EXPECT_TRUE(q.sql.isEmpty());
}
