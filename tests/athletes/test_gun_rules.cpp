// The gun registry's and the purchase plans' builders: SQL, URL parts, list rows.
#include "guns/GunRules.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace Guns;

namespace {

QString S(const std::optional<QString> &text)
{
    return text.value_or(QStringLiteral("<none>"));
}

} // namespace

// The statements are compared as whole strings, so the doubled spaces and the leading and trailing
// blanks count. A harmless change of spacing in a builder fails here and has to be repeated in the
// expected text.
TEST(GunRulesTest, GunQueries)
{
    EXPECT_EQ(GunInfoSql(QStringLiteral("100"), QStringLiteral("G-01")),
              QStringLiteral(" select a.* from Info_Guns a  where a.OrgID='100'  and GunID='G-01' "));
    // Shared head of both holding queries; each builder adds only its own last condition. The
    // outer joins keep a holding whose athlete or gun row is missing, with nulls in the joined
    // columns. Both joins match OrgID as well as the id, so equal ids in two organisations do not
    // mix.
    const QString holdings = QStringLiteral(
        " select a.*,b.fXM as AthleteName,b.fDBDW as Unit,c.GunType from ( Info_Athlete_Gun a   left outer join "
        "tbAthlete_Info b on a.OrgID=b.OrgID and a.AthleteID=b.fGlid )  left outer join Info_Guns c on "
        "a.OrgID=c.OrgID and a.GunID=c.GunID  where a.OrgID='100' ");
    EXPECT_EQ(GunHoldersSql(QStringLiteral("100"), QStringLiteral("G-01")),
              holdings + QStringLiteral(" and a.GunID='G-01' "));
    EXPECT_EQ(AthleteGunsSql(QStringLiteral("100"), QStringLiteral("A7")),
              holdings + QStringLiteral(" and a.AthleteID='A7' "));
    // Values that carry a quote stay inside their literal.
    EXPECT_TRUE(GunInfoSql(QStringLiteral("100"), QStringLiteral("x' or '1'='1"))
                    .endsWith(QStringLiteral("GunID='x'' or ''1''=''1' ")));
}

// The filter builder's result is pasted as it stands into the summary query, which is why each
// expected filter starts with " and " and ends with a blank.
TEST(GunRulesTest, PurchaseGroupFiltersByRole)
{
    struct Case
    {
        int flag;
        // Empty when no unit was chosen; the builder then has to fall back on something other than
        // this value.
        std::optional<QString> chosen;
        QString serverYear, filter;
    };
    // Flag 20 gets the user's own unit, whatever was chosen. Flag 22 gets the chosen unit, with a
    // quote in it doubled, and without a choice falls back to the years. Flag 30 gets the years
    // even with a unit chosen. The year limit is the server's year less three: 2026 gives
    // EnrollYear>='2023'.
    const Case cases[] = {
        {20, std::nullopt, QString(), QStringLiteral(" and UnitName='演示区体育中心' ")},
        {20, QStringLiteral("一中"), QString(), QStringLiteral(" and UnitName='演示区体育中心' ")},
        {22, QStringLiteral("一中"), QString(), QStringLiteral(" and UnitName='一中' ")},
        {22, QStringLiteral("O'Neil射击队"), QString(), QStringLiteral(" and UnitName='O''Neil射击队' ")},
        {22, std::nullopt, QStringLiteral("2026"), QStringLiteral(" and EnrollYear>='2023' ")},
        {30, QStringLiteral("一中"), QStringLiteral("2026"), QStringLiteral(" and EnrollYear>='2023' ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuyPlanFilter(c.flag, QStringLiteral("演示区体育中心"), c.chosen, c.serverYear), c.filter)
            << c.flag << ' ' << S(c.chosen).toStdString();

    // Sums per year and unit, so one result row stands for a whole group of plan lines. The filter
    // goes between the organisation condition and the group by, where it can only narrow the rows
    // being summed.
    EXPECT_EQ(BuyPlanSummarySql(QStringLiteral("100"), QStringLiteral(" and UnitName='一中' ")),
              QStringLiteral(" select EnrollYear,UnitName,sum(Total) as Total from Info_Gun_BuyPlan a   where "
                             "a.OrgID='100'  and UnitName='一中'  group by EnrollYear, UnitName order by EnrollYear "
                             "DESC, UnitName"));
    EXPECT_EQ(BuyPlanListSql(QStringLiteral("100"), QStringLiteral("2026"), QStringLiteral("一中")),
              QStringLiteral(" select * from Info_Gun_BuyPlan a   where a.OrgID='100'  and a.EnrollYear='2026'  and "
                             "a.UnitName='一中'  order by PlanType,GunType"));
    // The plan id goes into the statement as a bare number, without quotes, so it is trimmed
    // first: " 12 " becomes PlanID=12.
    EXPECT_EQ(S(BuyPlanLineSql(QStringLiteral("100"), QStringLiteral(" 12 "))),
              QStringLiteral(" select * from Info_Gun_BuyPlan a   where a.OrgID='100'  and a.PlanID=12 "));
    // Doubling quotes cannot protect an unquoted value, so text that is not a plain number yields
    // no statement at all. Callers must check the optional before they send anything.
    EXPECT_FALSE(BuyPlanLineSql(QStringLiteral("100"), QStringLiteral("12 or 1=1")));
    EXPECT_FALSE(BuyPlanLineSql(QStringLiteral("100"), QString()));
    // The single line's field list is the list's own plus Remark at the end, so a field added to
    // the list has to reach both.
    EXPECT_EQ(BuyPlanLineFields, BuyPlanListFields + QStringLiteral(";Remark"));
}

TEST(GunRulesTest, UrlParts)
{
    // An approving user's chosen unit, nobody else's.
    EXPECT_EQ(GunListUnit(22, 1, QStringLiteral("一中")), QStringLiteral("一中"));
    // With -1 as the second argument the unit is dropped even though a text is passed along.
    EXPECT_EQ(GunListUnit(22, -1, QStringLiteral("一中")), QString());
    EXPECT_EQ(GunListUnit(20, 0, QStringLiteral("一中")), QString());
    // Empty values keep their slashes, so the parts after them stay at the same position in the
    // path.
    EXPECT_EQ(GunListUrlPart(QStringLiteral("U1"), QStringLiteral("S1"), QStringLiteral("100"), QString(), QString()),
              QStringLiteral("U1|S1/100///"));
    // Each value is percent-encoded by itself, as UTF-8. The slash in "a/b" becomes %2F and so
    // does not open another path part.
    EXPECT_EQ(GunListUrlPart(QStringLiteral("U1"), QStringLiteral("S1"), QStringLiteral("100"), QStringLiteral("一中"),
                             QStringLiteral("a/b")),
              QStringLiteral("U1|S1/100/%E4%B8%80%E4%B8%AD//a%2Fb"));

    // Filled by position: a field inserted or moved in GunEntry shifts the values after it, and
    // the expected address below must follow.
    GunEntry gun{QStringLiteral("G9"),   QStringLiteral("U"),          QStringLiteral("步枪"),
                 QStringLiteral("国产"), QStringLiteral("B"),          QStringLiteral("M"),
                 QStringLiteral("35"),   QStringLiteral("2026-01-02"), QStringLiteral("2026-02-03"),
                 QStringLiteral("L1"),   QStringLiteral("2026-03"),    QStringLiteral("R")};
    // Decoded first to keep the expected text readable. The gun number is a path part of its own;
    // the other eleven values are joined by pipes, with one slot always empty after the price 35,
    // which makes twelve slots.
    EXPECT_EQ(QUrl::fromPercentEncoding(
                  GunSaveUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), gun).toLatin1()),
              QStringLiteral("100/S1|FP/G9/U|步枪|国产|B|M|35||2026-01-02|2026-02-03|L1|2026-03|R"));
    EXPECT_EQ(GunDeleteUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), QStringLiteral("G9")),
              QStringLiteral("100/S1|FP/G9"));
    // The holder's value already contains a pipe, "张三|A1", and must come through encoding and
    // decoding unchanged as one path part.
    EXPECT_EQ(QUrl::fromPercentEncoding(GunHoldingUrlPart(QStringLiteral("100"), QStringLiteral("S1"),
                                                          QStringLiteral("FP"), QStringLiteral("张三|A1"),
                                                          QStringLiteral("G9"), QStringLiteral("1"))
                                            .toLatin1()),
              QStringLiteral("100/S1|FP/张三|A1/G9/1"));
    EXPECT_EQ(GunHoldingUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), QStringLiteral("A1"),
                                QStringLiteral("G9"), QStringLiteral("-1")),
              QStringLiteral("100/S1|FP/A1/G9/-1"));

    // The last value is left empty on purpose, to show what the joined text does with a missing
    // ending.
    BuyPlanEntry plan{QStringLiteral("U"), QStringLiteral("子弹"), QStringLiteral("进口"),
                      QStringLiteral("B"), QStringLiteral("M"),    QStringLiteral("P7"),
                      QStringLiteral("3"), QStringLiteral("2.5"),  QString()};
    // The plan id -1 is written out like any other number. The empty last value leaves a trailing
    // pipe, so the joined part still has nine slots.
    EXPECT_EQ(
        QUrl::fromPercentEncoding(
            BuyPlanSaveUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), -1, plan).toLatin1()),
        QStringLiteral("100/S1|FP/-1/U|子弹|进口|B|M|P7|3|2.5|"));
    EXPECT_TRUE(BuyPlanSaveUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), 42, plan)
                    .startsWith(QStringLiteral("100/S1|FP/42/U|")));
    EXPECT_EQ(
        BuyPlanDeleteUrlPart(QStringLiteral("100"), QStringLiteral("S1"), QStringLiteral("FP"), QStringLiteral("42")),
        QStringLiteral("100/S1|FP/42"));
}

// A row carries tab-separated text and detail for display, and in its data the stored values a
// later action needs. Changing a label's wording or order must therefore leave the data alone.
TEST(GunRulesTest, ListRows)
{
    const Json guns = Json::array({{{"gunid", "G1"},
                                    {"guntype", "步枪"},
                                    {"status", "在用"},
                                    {"unit", "一中"},
                                    {"enrollyear", "2026"},
                                    {"madein", "国产"}}});
    const ListRow gun = GunListRow(guns, 0);
    EXPECT_EQ(gun.text, QStringLiteral("G1\t步枪\t在用"));
    EXPECT_EQ(gun.detail, QStringLiteral("一中\t2026\t国产"));
    // An empty and a null QString compare equal, so this checks that the button has no caption,
    // not which of the two it is.
    EXPECT_EQ(gun.button, QString());
    EXPECT_EQ(gun.data, Json({{"gunid", "G1"}}));

    // The first holding is still running, with no end date; the second has ended, and its IsInDuty
    // is a blank rather than "0".
    const Json holdings = Json::array({{{"GunID", "G1"},
                                        {"AthleteID", "A1"},
                                        {"AthleteName", "张三"},
                                        {"Unit", "一中"},
                                        {"StartDate", "2026-01-01"},
                                        {"EndDate", ""},
                                        {"IsInDuty", "1"},
                                        {"GunType", "步枪"}},
                                       {{"GunID", "G1"},
                                        {"AthleteID", "A2"},
                                        {"AthleteName", "李四"},
                                        {"Unit", "一中"},
                                        {"StartDate", "2025-01-01"},
                                        {"EndDate", "2025-12-31"},
                                        {"IsInDuty", " "},
                                        {"GunType", "步枪"}}});
    const ListRow held = HoldingRow(holdings, 0, true);
    EXPECT_EQ(held.text, QStringLiteral("张三\t步枪(G1)"));
    // The end date's label stays when the date is empty, so the detail keeps the same columns for
    // a running holding.
    EXPECT_EQ(held.detail, QStringLiteral("一中\t起始时间：2026-01-01\t截止时间："));
    EXPECT_EQ(held.button, QStringLiteral("操作"));
    // The duty mark turns from the text "1" into the number 1, while the other values stay text.
    // Code reading the data has to compare it as a number.
    EXPECT_EQ(
        held.data,
        Json({{"gunid", "G1"}, {"athleteid", "A1"}, {"startdate", "2026-01-01"}, {"enddate", ""}, {"isinduty", 1}}));
    const ListRow ended = HoldingRow(holdings, 1, true);
    EXPECT_EQ(ended.detail, QStringLiteral("一中\t起始时间：2025-01-01\t截止时间：2025-12-31\t已解除"));
    // A blank mark becomes 0 instead of failing the conversion.
    EXPECT_EQ(ended.data["isinduty"], 0);
    // Only a holding the user may end gets a button: an ended one, or one the user may not end, none.
    const struct
    {
        int row;
        bool mayEnd;
        const char *button;
    } buttons[] = {{0, true, "操作"}, {1, true, ""}, {0, false, ""}, {1, false, ""}};
    for (const auto &c : buttons)
        EXPECT_EQ(HoldingRow(holdings, c.row, c.mayEnd).button, QString::fromUtf8(c.button)) << c.row << c.mayEnd;

    const Json groups = Json::array({{{"EnrollYear", "2026"}, {"UnitName", "一中"}, {"Total", "5600"}}});
    const ListRow group = BuyPlanGroupRow(groups, 0);
    EXPECT_EQ(group.text, QStringLiteral("2026\t一中"));
    // The group's total is shown as stored, 5600, without the two decimals that a single line's
    // price gets.
    EXPECT_EQ(group.detail, QStringLiteral("总采购金额：5600 元"));
    EXPECT_EQ(group.data, Json({{"enrollyear", "2026"}, {"unitname", "一中"}}));

    const Json lines = Json::array({{{"EnrollYear", "2026"},
                                     {"UnitName", "一中"},
                                     {"PlanType", "1"},
                                     {"GunType", "步枪"},
                                     {"Madein", "国产"},
                                     {"Brand", "B"},
                                     {"Model", "M"},
                                     {"Price", "3.5"},
                                     {"Counts", "2"},
                                     {"Producer", "P"},
                                     {"Status", "0"},
                                     {"GunUnit", "支"},
                                     {"PlanID", "12"}}});
    const ListRow line = BuyPlanLineRow(lines, 0, true);
    EXPECT_EQ(line.text, QStringLiteral("2026\t一中\t步枪(国产)"));
    // The count is joined to its own unit, "2" and "支" giving 2支, and the stored price 3.5 is
    // shown as 3.50.
    EXPECT_EQ(line.detail, QStringLiteral("B\tM\t\t数量：2支\t单价：3.50元"));
    EXPECT_EQ(line.button, QStringLiteral("操作"));
    // A user who may not delete the line gets no button that would do nothing.
    EXPECT_EQ(BuyPlanLineRow(lines, 0, false).button, QString());
    // Here the status remains the text "0", unlike the duty mark of a holding, which is a number.
    EXPECT_EQ(line.data, Json({{"planid", "12"}, {"status", "0"}, {"enrollyear", "2026"}, {"unitname", "一中"}}));

    // Prices with two decimals; what is no number stays as stored.
    const std::pair<const char *, const char *> prices[] = {
        {"35", "35.00"}, {"3.5", "3.50"}, {"1234.567", "1234.57"}, {"", ""}, {"面议", "面议"}};
    // 1234.567 is rounded to 1234.57, and an empty price stays empty rather than turning into
    // 0.00.
    for (const auto &[stored, shown] : prices)
        EXPECT_EQ(PriceText(QString::fromUtf8(stored)), QString::fromUtf8(shown)) << stored;
}

// Joined values are split again at their pipes, so a pipe inside one would shift those behind it.
// The check runs over the labelled values and names the offending field by its label.
TEST(GunRulesTest, PipesInJoinedValuesAreRefused)
{
    GunEntry gun;
    gun.brand = QStringLiteral("A|B");
    gun.remark = QStringLiteral("x|y");
    // Brand and remark both hold a pipe, yet only the brand is named: the message stops at the
    // first hit.
    EXPECT_EQ(S(PipeRefusal(LabelledValues(gun))), QStringLiteral("品牌不能包含“|”字符！"));
    // Starts from an empty entry again; otherwise the brand's pipe would still cause a refusal and
    // hide what the gun number does.
    gun = {};
    gun.gunNo = QStringLiteral("G|1"); // its own path part: the service does not split it
    EXPECT_FALSE(PipeRefusal(LabelledValues(gun)));
    BuyPlanEntry plan;
    plan.producer = QStringLiteral("P|7");
    EXPECT_EQ(S(PipeRefusal(LabelledValues(plan))), QStringLiteral("货号不能包含“|”字符！"));
    // Nine labelled values match the nine joined slots of the plan's save address. A field added
    // to that address needs its label here too, or its pipes go unnoticed.
    EXPECT_EQ(LabelledValues(plan).size(), 9);
}
