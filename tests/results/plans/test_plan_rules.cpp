// The coach-plan page's pure rules: tree URL and builder, list items, upload names, remark
// rules and the remark codec.
#include "TextUtil.h"
#include "plans/CoachPlanRules.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace PlanRules;

namespace {

// Reads and parses one JSON fixture. The check is an EXPECT, so a file that cannot be opened or
// parsed is reported by name and the calling test still goes on with whatever the result holds.
Json Fixture(const char *name)
{
    QFile file(QStringLiteral(PLAN_FIXTURES "/") + QString::fromLatin1(name));
    Json out;
    EXPECT_TRUE(file.open(QIODevice::ReadOnly) && ParseJson(file.readAll(), out)) << name;
    return out;
}

// Walks the tree depth first, a parent before its children, and writes one line per node with two
// spaces per level. A whole tree can then be compared with a flat list of strings, where the
// indent stands for the nesting.
void Render(const CoachTreeNode &node, int depth, QStringList &out)
{
    out << QString(depth * 2, u' ') + node.caption;
    for (const CoachTreeNode &child : node.children)
        Render(child, depth + 1, out);
}

QStringList Rendered(const CoachTreeNode &root)
{
    QStringList out;
    Render(root, 0, out);
    return out;
}

// The keys come out in the object's own iteration order. The lists they are compared with are not
// alphabetical, so these checks pin the order of the keys as well as their names.
QStringList Keys(const Json &object)
{
    QStringList keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << QString::fromStdString(it.key());
    return keys;
}

} // namespace

// Pins the position of each path segment. With no sport set the path has seven segments; a sport
// is appended as an eighth instead of leaving an empty one behind.
TEST(CoachPlanRules, TreeUrlSegments)
{
    CoachTreeQuery q;
    q.orgID = QStringLiteral("O1");
    q.staffID = QStringLiteral("S1");
    q.ownerID = QStringLiteral("SC01");
    EXPECT_EQ(CoachTreeUrl(q), QStringLiteral("O1/S1/SC01/1/1/1/0"));
    // Turning over the three switches changes 1/1/0 into 0/0/1, so one of them is sent the other
    // way round. The 1 in front of them stays. The slash in the owner's name has to become %2F, or
    // the name would read as two segments.
    q.ofSchool = false;
    q.ownerID = QStringLiteral("一中/二部");
    q.onlyWithPlans = 0;
    q.byCoach = false;
    q.sport = QStringLiteral("游泳");
    EXPECT_EQ(CoachTreeUrl(q), QStringLiteral("O1/S1/%E4%B8%80%E4%B8%AD%2F%E4%BA%8C%E9%83%A8/1/0/0/1/%E6%B8%B8%E6%B3%B3"));
}

// The same rows are nested in two ways: group, document type, coach, month, or with the last two
// levels swapped. Counts add up from the leaves, as in 2 + 1 = 3 for the first coach, 3 + 1 = 4
// for the group and 4 + 3 = 7 at the root.
TEST(CoachPlanRules, TreeByCoachAndByMonth)
{
    const Json rows = Fixture("coach_tree_rows.json");
    // A leaf shows its count as it came, even 0 or the text x, but a parent whose sum is 0 drops
    // the count from its caption. The first group appears a second time at the end because a row
    // joins a branch only when it follows that branch directly.
    const QStringList byCoach = {
        "演示体校【共7篇】",
        "  游泳组【共4篇】",
        "    训练计划【共3篇】",
        "      王教练【共3篇】",
        "        202603【2篇】",
        "        202604【1篇】",
        "      李教练",
        "        202603【0篇】",
        "    例会记录【共1篇】",
        "      李教练【共1篇】",
        "        202603【1篇】",
        "  田径组【共3篇】",
        "    训练计划【共3篇】",
        "      张教练【共3篇】",
        "        202603【3篇】",
        "  游泳组",
        "    训练计划",
        "      王教练",
        "        202605【x篇】",
    };
    EXPECT_EQ(Rendered(BuildCoachTree(QStringLiteral("演示体校"), rows, true)), byCoach);
    // Month 202603 appears twice under the first document type, since the rows of 202604 lie
    // between. The second one sums to 0 and so carries no count.
    const QStringList byMonth = {
        "演示体校【共7篇】", "  游泳组【共4篇】",      "    训练计划【共3篇】", "      202603【共2篇】",
        "        王教练【2篇】", "      202604【共1篇】", "        王教练【1篇】", "      202603",
        "        李教练【0篇】", "    例会记录【共1篇】", "      202603【共1篇】", "        李教练【1篇】",
        "  田径组【共3篇】",      "    训练计划【共3篇】", "      202603【共3篇】", "        张教练【3篇】",
        "  游泳组",              "    训练计划",         "      202605",         "        王教练【x篇】",
    };
    EXPECT_EQ(Rendered(BuildCoachTree(QStringLiteral("演示体校"), rows, false)), byMonth);
    // The root is the exception to the dropped zero: with no rows it still says 0.
    EXPECT_EQ(Rendered(BuildCoachTree(QStringLiteral("演示体校"), Json::array(), true)),
              QStringList{QStringLiteral("演示体校【共0篇】")});

    // leaves keep their row's keys by value, the type as its number
    const Json leaf = BuildCoachTree(QString(), rows, true).children[1].children[0].children[0].children[0].data;
    // The leaf checked is the month below the coach of the second group, four levels under the
    // root. The root caption is left empty because only the leaf's data matters here.
    EXPECT_EQ(Keys(leaf), (QStringList{"schoolid", "groupname", "staffid", "planyear", "planmonth", "docclass",
                                       "doctype", "name"}));
    EXPECT_EQ(JsonText(leaf["doctype"]), QStringLiteral("104"));
    EXPECT_EQ(JsonText(leaf["name"]), QStringLiteral("张教练"));
}

// An item's text names the author of each remark, and its detail line is made of captioned fields.
// The data keeps what later requests need.
TEST(CoachPlanRules, ListItemsCountsAndLabel)
{
    Json rows = Json::array();
    // This row has a technical remark but no technical_staff, and its text shows no such label:
    // the author's name decides, not the remark.
    rows.push_back({{"docname", "年度计划"}, {"doctype", "训练计划"}, {"plandate", "2026-03-01"},
                    {"doctime", "2026-03-02 10:00"}, {"docsize", "12KB"}, {"docid", "7"}, {"doctypeint", "104"},
                    {"staffid", "C01"}, {"schoolid", "SC01"}, {"manage_staff", "赵"}, {"medical_staff", "钱"},
                    {"technical_remark", "QQ=="}});
    rows.push_back({{"docname", "周总结"}, {"technical_staff", "孙"}});
    const PlanItem first = PlanListItem(rows, 0);
    EXPECT_EQ(first.text, QStringLiteral("年度计划\t队伍意见【赵】\t医务意见【钱】"));
    EXPECT_EQ(first.detail, QStringLiteral("训练计划\t文档日期:2026-03-01\t上传时间:2026-03-02 10:00\t文档大小:12KB"));
    // Sixteen keys are present although the row lacks several of them, filename and docstatus
    // among them, so a reader of the data finds the same keys for a sparse row.
    EXPECT_EQ(Keys(first.data),
              (QStringList{"docid", "docname", "filename", "docstatus", "doctype", "staffid", "schoolid",
                           "technical_remark", "medical_remark", "manage_remark", "technical_staff", "medical_staff",
                           "manage_staff", "technical_time", "medical_time", "manage_time"}));
    // The row's own doctype is a caption; the number stored under that key is taken from
    // doctypeint.
    EXPECT_EQ(JsonText(first.data["doctype"]), QStringLiteral("104"));
    EXPECT_EQ(PlanListItem(rows, 1).text, QStringLiteral("周总结\t科研意见【孙】"));

    // The last pair shows that the unlisted type 0 falls back to Plan.
    const std::pair<int, PlanKind> kinds[] = {{104, PlanKind::Plan},     {105, PlanKind::Plan},
                                              {106, PlanKind::Summary},  {111, PlanKind::Summary},
                                              {110, PlanKind::Meeting},  {0, PlanKind::Plan}};
    for (const auto &[type, kind] : kinds)
        EXPECT_EQ(PlanKindOf(type), kind) << type;
    EXPECT_EQ(PlanListLabel(QStringLiteral("王教练"), QStringLiteral("2026"), QStringLiteral("03"), 2, 1, 0),
              QStringLiteral("王教练 202603共有训练计划：2篇，训练总结：1篇，例会记录：0篇"));
}

TEST(CoachPlanRules, UploadNamesAndPaths)
{
    // The labels bring their own hyphens, so the name is plain joining: 游泳- and 年度计划 and the name
    // label, then the date, a dot and the extension in capitals.
    UploadNaming coach;
    coach.attachShown = coach.formatChecked = true;
    coach.sportLabel = QStringLiteral("游泳-");
    coach.category = QStringLiteral("年度计划");
    coach.nameLabel = QStringLiteral("-王教练-");
    // Counts how often the date is asked for, so that the test can tell whether it is fetched only
    // when a name really needs it.
    int dateAsked = 0;
    const auto date = [&dateAsked] {
        ++dateAsked;
        return QStringLiteral("20261212");
    };
    struct Case
    {
        QString path;
        UploadNaming naming;
        QString name;
    };
    UploadNaming emptyCategory = coach;
    emptyCategory.category.clear();
    UploadNaming notChecked = coach;
    notChecked.formatChecked = false;
    // One bar in the file name replaces the date with the text after it; two bars give no name.
    // Only the last extension counts, so plan.final.docx ends in DOCX.
    const Case cases[] = {
        {"/tmp/plan.pdf", coach, "游泳-年度计划-王教练-20261212.PDF"},
        {"/tmp/a|2026秋.docx", coach, "游泳-年度计划-王教练-2026秋.DOCX"},
        {"/tmp/a|b|c.doc", coach, ""},
        {"/tmp/plan.final.docx", coach, "游泳-年度计划-王教练-20261212.DOCX"},
        {"/tmp/plan.pdf", emptyCategory, ""},
        {"/tmp/plan.pdf", notChecked, ""},
        {"/tmp/plan.pdf", UploadNaming{}, ""}, // not a coach: the panel is hidden
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlanUploadName(c.path, c.naming, date), c.name) << c.path.toStdString();
    // Two of the seven cases use the date: the plain PDF and plan.final.docx. The others have
    // their own suffix or yield no name.
    EXPECT_EQ(dateAsked, 2);

    // The extension is compared without regard to case, and only its last part decides: a.pdf.txt
    // is refused although it contains .pdf.
    for (const char *ok : {"a.pdf", "a.PDF", "b.Doc", "c.docx", "plan.final.docx"})
        EXPECT_TRUE(PlanFileAccepted(QString::fromLatin1(ok))) << ok;
    for (const char *no : {"a.xlsx", "a", "a.pdf.txt"})
        EXPECT_FALSE(PlanFileAccepted(QString::fromLatin1(no))) << no;

    // The staff ID and the next argument share one segment, joined by a bar that stays unescaped.
    // The check path has an empty segment before the file name, which gives the double slash.
    EXPECT_EQ(PlanRuleCheckUrl("O1", "S1", "P", "a b.pdf"), QStringLiteral("O1/S1|P//a%20b.pdf"));
    EXPECT_EQ(PlanUploadUrl("O1", "S1", "P", "C01", "2026-03-01", 7, 104, 2, "x/y.pdf"),
              QStringLiteral("O1/S1|P/C01/2026-03-01/7/104/2/x%2Fy.pdf"));
    EXPECT_EQ(PlanDeleteUrl("O1", "S1", "P", "C01", "7"), QStringLiteral("O1/S1|P/C01/7"));
    EXPECT_EQ(Keys(PlanViewBody("O1", "SC01", "7", "C01", "P")),
              (QStringList{"orgid", "functype", "schoolid", "docid", "staffid", "functionpass"}));
}

// The three flags are the three remark boxes. Whether the boxes are shown depends on the type
// alone, while the right to write depends on role and power too: role 23 with power 4 may write
// the third box for type 105 although it is not shown.
TEST(CoachPlanRules, RemarkRulesByRolePowerAndType)
{
    struct Case
    {
        int role, power, type;
        std::array<bool, 3> writable;
    };
    const Case cases[] = {
        {30, 0, 104, {true, false, false}},  {30, 1, 104, {false, true, false}}, {30, 6, 110, {false, false, true}},
        {30, 0, 105, {false, false, false}}, {30, 6, 105, {false, false, false}}, {23, 3, 104, {false, false, true}},
        {23, 4, 105, {false, false, true}},  {23, 6, 110, {false, false, true}},  {23, 2, 104, {false, false, false}},
        {22, 9, 104, {false, false, false}},
    };
    // Serves both as the remarks and as their authors: with nothing written yet the right to write
    // shows through, and there is nothing to clear.
    const std::array<QString, 3> none;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.role << " " << c.power << " " << c.type);
        const RemarkView view = RemarkRules(c.role, c.power, c.type, QStringLiteral("我"), none, none);
        EXPECT_EQ(view.shown, c.type == 104 || c.type == 110);
        EXPECT_EQ(view.enabled, c.writable);
        EXPECT_FALSE(view.deleteShown);
    }
    // present remarks are read only; the clear item needs the own remark and the power
    const std::array<QString, 3> remarks{"YQ==", "YQ==", "YQ=="};
    struct Own
    {
        int role, power;
        std::array<QString, 3> authors;
        bool deleteShown;
    };
    // Type 104 is used throughout, so the boxes are read only because they are filled. Clearing
    // can ask for more than writing: role 23 with power 4 may write an empty third box but needs
    // power 6 to clear its own remark there.
    const Own owns[] = {
        {30, 1, {"", "我", ""}, true},  {30, 1, {"", "他", ""}, false}, {30, 0, {"我", "", ""}, true},
        {23, 4, {"", "", "我"}, false}, {23, 6, {"", "", "我"}, true},  {30, 6, {"", "", "他"}, false},
        {30, 3, {"", "", "我"}, false},
    };
    for (const Own &o : owns) {
        SCOPED_TRACE(testing::Message() << o.role << " " << o.power);
        const RemarkView view = RemarkRules(o.role, o.power, 104, QStringLiteral("我"), remarks, o.authors);
        EXPECT_EQ(view.enabled, (std::array<bool, 3>{false, false, false}));
        EXPECT_EQ(view.deleteShown, o.deleteShown);
    }
}

// Remarks travel as Base64 of lines that each end in CR LF. Decoding gives the lines joined by a
// bare line feed, with no break after the last one.
TEST(CoachPlanRules, RemarkCodec)
{
    const QStringList lines{QStringLiteral("训练量偏大"), QStringLiteral("注意恢复")};
    const QString narrow = EncodeRemark(lines);
    EXPECT_EQ(QByteArray::fromBase64(narrow.toLatin1()), LinesToCp936(lines));
    EXPECT_FALSE(narrow.contains(u'\n'));
    EXPECT_EQ(DecodeRemark(narrow), lines.join(u'\n'));
    // a character code page 936 cannot hold travels as marked UTF-8 rather than "?"
    const QStringList wide{QStringLiteral("心率 ♥ 正常"), QStringLiteral("😀")};
    const QByteArray bytes = QByteArray::fromBase64(EncodeRemark(wide).toLatin1());
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the mark, so the text is compared from the fourth on.
    EXPECT_EQ(bytes.mid(3), QStringLiteral("心率 ♥ 正常\r\n😀\r\n").toUtf8());
    EXPECT_EQ(DecodeRemark(EncodeRemark(wide)), wide.join(u'\n'));
    // code page 936 bytes that begin like a UTF-8 mark, and a leading U+FEFF, read back as written
    for (const QStringList &marked :
         {QStringList{QStringLiteral("锘縷"), QStringLiteral("第二行")}, QStringList{QStringLiteral("\uFEFF开头")}})
        EXPECT_EQ(DecodeRemark(EncodeRemark(marked)), marked.join(u'\n'));
    // written by another client: with a UTF-8 mark, and without one in code page 936, split by CR LF
    EXPECT_EQ(DecodeRemark(QString::fromLatin1(("\xEF\xBB\xBF" + QStringLiteral("同意").toUtf8()).toBase64())),
              QStringLiteral("同意"));
    // Four bytes of text and the CR LF make six bytes, hence eight Base64 characters, and the
    // break is put in after the fourth. Decoding has to pass over breaks inside the Base64 and
    // also drop the one that ends the text.
    EXPECT_EQ(DecodeRemark(QString::fromLatin1((ToCp936(QStringLiteral("同意")) + "\r\n").toBase64().insert(4, "\r\n"))),
              QStringLiteral("同意"));
    const QString body = DumpJsonText(RemarkBody("O1", "3", "7", "C01", &narrow, "P"));
    EXPECT_EQ(body, QStringLiteral("{\"orgid\":\"O1\",\"functype\":\"3\",\"docid\":\"7\",\"staffid\":\"C01\",\"content\":\"") +
                        narrow + QStringLiteral("\",\"functionpass\":\"P\"}"));
    // A null pointer leaves the content key out altogether, which differs from sending an empty
    // remark.
    EXPECT_EQ(Keys(RemarkBody("O1", "8", "7", "C01", nullptr, "P")),
              (QStringList{"orgid", "functype", "docid", "staffid", "functionpass"}));
}
