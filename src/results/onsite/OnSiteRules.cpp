/*
 * Turns schedule rows, document types and status flags into what the on-site page displays: the
 * schedule tree, grid columns, grid titles, control names and the table of publish and print
 * commands. ScheduleTree groups the rows by match and hangs documents and heats under each item,
 * writing the document type and heat number into the node data. That type number is the link to
 * the rest, since the layout, title, control and report functions each switch on it, so a new type
 * has to be entered in each place that should know it. The published labels are a second link,
 * because ShownControls recognises them by their wording. The functions work from their arguments
 * and constant tables alone, so none needs another to be called first.
 */
#include "OnSiteRules.h"

#include "TextUtil.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <map>

namespace OnSiteRules {

// ---- schedule tree ----------------------------------------------------------------------------

QString RowText(const Json &row, const char *key)
{
    // A key that is not found gives an empty text, so callers cannot tell a missing column from an
    // empty one.
    const Json *value = FindKeyThreeWay(row, QString::fromLatin1(key));
    return value ? JsonText(*value) : QString();
}

// Goes through RowText, so a number may arrive as a JSON number or as text. Text with no number in
// it falls back to 0, which matters to the tests below: 0 passes ">= 0" but not "> 0".
int RowInt(const Json &row, const char *key)
{
    return ParseInt(RowText(row, key), 0);
}

namespace {

// Takes any text as true except an empty one, "0" and "false" in whatever case. This is wider than
// testing RowInt for "> 0": "-1" is true here but would fail that test.
bool RowFlag(const Json &row, const char *key)
{
    const QString text = RowText(row, key);
    return !(text.isEmpty() || text == u"0" || AsciiUpper(text) == u"FALSE");
}

// Copies the row's texts of the keys into the node data, in order.
void CopyKeys(Json &data, const Json &row, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        data[key] = JsonStr(RowText(row, key));
}

// Stores the value as a JSON string, the form CopyKeys gives the copied columns, so readers of
// node data meet one kind of value.
void Put(Json &data, const char *key, const QString &text)
{
    data[key] = JsonStr(text);
}

// Numbers are turned into text as well: heat 2 is stored as "2", not as a JSON number.
void Put(Json &data, const char *key, int number)
{
    data[key] = JsonStr(QString::number(number));
}

// Gives each document and heat node the same identifying facts, so a node can be used without
// climbing to its item or match. Callers then add doctype, title, enablemodify and whatever else
// the type needs.
Json CommonData(const Json &row)
{
    Json data = Json::object();
    CopyKeys(
        data, row,
        {"matchid", "matchname", "scheduleid", "eventid", "round", "roundno", "eventclass", "sportid", "eventtitle"});
    return data;
}

// The array behind a namespace-scope initializer_list lives as long as the list itself, so passing
// this to CopyKeys at any later time is sound. A list made from a temporary inside a function
// could not be kept this way.
const std::initializer_list<const char *> StatusKeys = {"arrangestatus", "resultstatus", "arrangepublished",
                                                        "resultpublished", "rankpublished"};

// Takes the data by value and moves it into the node, so callers hand over their Json with
// std::move and must fill it completely first.
TreeNode Node(const QString &caption, Json data)
{
    TreeNode node;
    node.caption = caption;
    node.data = std::move(data);
    return node;
}

// Builds "name（date session）". ScheduleTree appends the item count later, when the match is
// closed.
QString MatchCaption(const Json &row)
{
    return RowText(row, "matchname") + QStringLiteral("（") + RowText(row, "gamedate") + u' ' +
           RowText(row, "session") + QStringLiteral("）");
}

// Reads for example "09:30 男子100米（甲组） 决赛"; the class part is left out when empty, and the merged
// title follows in 【】 only when ismerged is above 0.
QString ItemCaption(const Json &row)
{
    QString caption = RowText(row, "starttime") + u' ' + RowText(row, "eventtitle");
    if (!RowText(row, "eventclass").isEmpty())
        caption += QStringLiteral("（") + RowText(row, "eventclass") + QStringLiteral("）");
    caption += u' ' + RowText(row, "round");
    if (RowInt(row, "ismerged") > 0)
        caption += QStringLiteral("【") + RowText(row, "mergedeventtitle") + QStringLiteral("】");
    return caption;
}

// Holds the item's own facts for the item node. Heat counts and arrangement status are not among
// them; the arrangement node below carries those.
Json ItemData(const Json &row)
{
    Json data = Json::object();
    CopyKeys(data, row,
             {"matchid",   "matchname",        "scheduleid",      "eventid",      "groupid",       "gender",
              "eventname", "groupname",        "round",           "roundno",      "gamedate",      "starttime",
              "venue",     "eventtitle",       "ismerged",        "eventclass",   "mergedeventid", "mergedeventclass",
              "sportid",   "arrangepublished", "resultpublished", "rankpublished"});
    return data;
}

// Shared by the match captions and the root, so both show their totals in the same form: 12 gives
// "【共12项】".
QString Count(int n)
{
    return QStringLiteral("【共") + QString::number(n) + QStringLiteral("项】");
}

// The documents of one schedule item, in the order the page lists them.
std::vector<TreeNode> Documents(const Json &row, int power)
{
    // Power 8 and above may edit every document that can be edited. Below that, exactly 2 opens
    // the check documents and exactly 6 the results; the levels do not build on each other, so 7
    // opens neither.
    const bool all = power >= 8;
    const int arranged = RowInt(row, "arrangestatus");
    // Heats are counted only once the item is arranged. A heatcounts value on an unarranged item
    // is ignored, which keeps heat nodes from appearing too early.
    const int heats = arranged > 0 ? RowInt(row, "heatcounts") : 0;
    const int checkRight = all || power == 2 ? 1 : 0;
    const int resultRight = all || power == 6 ? 1 : 0;
    std::vector<TreeNode> docs;

    if (RowInt(row, "needplan") > 0) {
        Json data = CommonData(row);
        Put(data, "enablemodify", all ? 1 : 0);
        Put(data, "doctype", 3);
        Put(data, "title", QStringLiteral("编排及录取计划"));
        docs.push_back(Node(QStringLiteral("编排及录取计划"), std::move(data)));
    }

    Json entries = CommonData(row);
    // Round 0 and all-round items list the entries (type 1); other rounds list entries or
    // qualifiers (type 2). Exactly one of the two is added, and neither is editable.
    if (RowInt(row, "roundno") == 0 || RowInt(row, "isallround") > 0) {
        CopyKeys(entries, row, {"isallround"});
        Put(entries, "doctype", 1);
        Put(entries, "enablemodify", 0);
        Put(entries, "title", QStringLiteral("参赛名单"));
        docs.push_back(Node(QStringLiteral("参赛名单"), std::move(entries)));
    } else {
        Put(entries, "enablemodify", 0);
        CopyKeys(entries, row, {"isallround"});
        Put(entries, "doctype", 2);
        Put(entries, "title", QStringLiteral("参赛或录取名单"));
        docs.push_back(Node(QStringLiteral("参赛或录取名单"), std::move(entries)));
    }

    // A negative status removes the document altogether, while 0 still shows it, without the "已编排"
    // mark.
    if (arranged >= 0) {
        const QString title = QStringLiteral("秩序编排") + (arranged > 0 ? QStringLiteral("（已编排）") : QString());
        Json data = CommonData(row);
        CopyKeys(data, row, StatusKeys);
        CopyKeys(data, row, {"isallround"});
        Put(data, "enablemodify", all ? 1 : 0);
        CopyKeys(data, row, {"heatcounts"});
        Put(data, "doctype", 5);
        Put(data, "title", title);
        // The label goes into the caption only; the title in the node data stays without it. Code
        // that later refreshes the label can therefore rebuild the caption from the title.
        const QString label =
            BuildLabel(Published::Arrangement, RowInt(row, "arrangepublished"), RowInt(row, "startlistpublished"));
        docs.push_back(Node(title + label, std::move(data)));
    }

    if (RowInt(row, "needcheck") > 0) {
        const QString title = QStringLiteral("检录结果");
        Json data = CommonData(row);
        CopyKeys(data, row, StatusKeys);
        // With one heat the check node itself is the heat document (type 11, heat 1). Otherwise it
        // is the read-only summary (type 10): 3 heats give it children for heats 1, 2 and 3, and 0
        // heats leave it without children.
        if (heats == 1) {
            Put(data, "heatno", 1);
            Put(data, "doctype", 11);
            Put(data, "enablemodify", checkRight);
        } else {
            Put(data, "doctype", 10);
            Put(data, "enablemodify", 0);
        }
        Put(data, "title", title);
        TreeNode check = Node(title, std::move(data));
        // The "heats > 1" test keeps a single heat from being listed twice, since the parent node
        // already stands for it.
        for (int h = 1; heats > 1 && h <= heats; ++h) {
            const QString caption = QStringLiteral("第") + QString::number(h) + QStringLiteral("组检录，可录入");
            Json heat = CommonData(row);
            CopyKeys(heat, row, {"needlap"});
            Put(heat, "heatno", h);
            Put(heat, "enablemodify", checkRight);
            Put(heat, "title", caption);
            Put(heat, "doctype", 11);
            check.children.push_back(Node(caption, std::move(heat)));
        }
        docs.push_back(std::move(check));
    }

    // As with the arrangement, a negative status hides the results, and 0 shows them as not yet
    // confirmed.
    if (RowInt(row, "resultstatus") >= 0) {
        const QString title = QStringLiteral("轮次汇总成绩") +
                              (RowInt(row, "confirmstatus") > 0 ? QStringLiteral("（已确认）") : QString());
        Json data = CommonData(row);
        CopyKeys(data, row, StatusKeys);
        CopyKeys(data, row, {"needlap", "isheight", "isdistance", "isallround"});
        Put(data, "enablemodify", resultRight);
        Put(data, "doctype", 8);
        Put(data, "title", title);
        const QString label =
            BuildLabel(Published::Results, RowInt(row, "resultpublished"), RowInt(row, "resultlistpublished"));
        TreeNode results = Node(title + label, std::move(data));
        // Unlike the check node, the summary never stands in for a heat, so a single heat also
        // gets a child here. An unarranged item has no heats and the loop does not run.
        for (int h = 1; h <= heats; ++h) {
            QString kind = QStringLiteral("小组成绩，可录入");
            int type = 6;
            // The first matching flag decides the type: laps (7), then height (12), then distance
            // (13), with 6 when none is set. A row with both needlap and isheight becomes type 7.
            if (RowInt(row, "needlap") > 0) {
                kind = QStringLiteral("分段成绩，可录入");
                type = 7;
            } else if (RowInt(row, "isheight") > 0) {
                kind = QStringLiteral("高度成绩，可录入");
                type = 12;
            } else if (RowInt(row, "isdistance") > 0) {
                kind = QStringLiteral("远度成绩，可录入");
                type = 13;
            }
            const QString caption = QStringLiteral("第") + QString::number(h) + QStringLiteral("组") + kind;
            Json heat = CommonData(row);
            CopyKeys(heat, row, {"sportenroll", "needlap", "isheight", "isdistance", "isallround", "eventdistance"});
            Put(heat, "heatno", h);
            Put(heat, "doctype", type);
            Put(heat, "enablemodify", resultRight);
            Put(heat, "title", caption);
            results.children.push_back(Node(caption, std::move(heat)));
        }
        docs.push_back(std::move(results));
    }

    const int roundNo = RowInt(row, "roundno");
    // Only these two round numbers carry a ranking document; for others the list ends with the
    // results.
    if (roundNo == 8 || roundNo == 9) {
        // An all-round ranking takes its own title and no published label, whatever the publish
        // flags say.
        const bool allRound = RowFlag(row, "isallround");
        const QString title = allRound ? QStringLiteral("全能名次") : QStringLiteral("小项名次");
        Json data = CommonData(row);
        Put(data, "doctype", 9);
        CopyKeys(data, row, {"isallround"});
        Put(data, "enablemodify", all ? 1 : 0);
        Put(data, "title", title);
        const QString label =
            allRound ? QString()
                     : BuildLabel(Published::Ranks, RowInt(row, "rankpublished"), RowInt(row, "ranklistpublished"));
        docs.push_back(Node(title + label, std::move(data)));
    }
    return docs;
}

} // namespace

// Expects the rows of one match to stand together, because only a change from the previous row's
// matchid opens a new match node. Ids 5, 5, 7 give two nodes with 2 and 1 items; 5, 7, 5 would
// give three. Order within a match is kept as received.
TreeNode ScheduleTree(JsonRef rows, int judgePower, const QString &gameName, const QString &sportName)
{
    TreeNode root;
    root.caption = gameName + u'-' + sportName;
    int items = 0;
    int inMatch = 0;
    bool haveMatch = false;
    int lastMatch = -1;
    // Writes the item count onto the match just finished, as it is known only after its last row.
    // The haveMatch test must come first: before the first row root.children is empty and back()
    // would be undefined.
    auto closeMatch = [&] {
        if (haveMatch && inMatch > 0)
            root.children.back().caption += Count(inMatch);
        inMatch = 0;
    };
    // A null or non-array reply yields the root alone, with a count of 0 and no matches.
    if (rows && rows->is_array()) {
        for (const Json &row : *rows) {
            const int match = RowInt(row, "matchid");
            // The first row always opens a match, whatever its id.
            if (!haveMatch || match != lastMatch) {
                // Has to run before the new match is pushed; afterwards back() would be the new
                // node and the old count would land on it.
                closeMatch();
                lastMatch = match;
                Json data = Json::object();
                CopyKeys(data, row, {"matchid", "matchname", "gamedate"});
                root.children.push_back(Node(MatchCaption(row), std::move(data)));
                haveMatch = true;
            }
            ++inMatch;
            ++items;
            TreeNode item = Node(ItemCaption(row), ItemData(row));
            item.children = Documents(row, judgePower);
            root.children.back().children.push_back(std::move(item));
        }
    }
    // No further id change follows the last match, so its count is added here.
    closeMatch();
    root.caption += Count(items);
    return root;
}

namespace {

// The texts are UTF-8 literals and are decoded with fromUtf8 when used; reading them as Latin-1
// would garble the Chinese.
struct LabelSet
{
    const char *both;
    const char *info;
    const char *report;
};

// The combined case has to be tested first, or the info text alone would win when both flags are
// set. Flags of 0 or below count as unpublished, and with neither set the label is empty.
QString Label(const LabelSet &set, int infoFlag, int reportFlag)
{
    if (infoFlag > 0 && reportFlag > 0)
        return QString::fromUtf8(set.both);
    if (infoFlag > 0)
        return QString::fromUtf8(set.info);
    if (reportFlag > 0)
        return QString::fromUtf8(set.report);
    return QString();
}

const LabelSet ArrangementLabels{"【已发布：编排信息+报表】", "【已发布：编排信息】", "【已发布：秩序单报表】"};
const LabelSet RankLabels{"【已发布：名次信息+公告】", "【已发布：名次信息】", "【已发布：名次公告】"};

} // namespace

// Labels the captions while the tree is built. Its results set says "报表" for the report where
// StatusLabel says "公告", so the two sets are not interchangeable; arrangement and rank texts are
// shared.
QString BuildLabel(Published kind, int infoFlag, int reportFlag)
{
    static const LabelSet results{"【已发布：成绩信息+报表】", "【已发布：成绩信息】", "【已发布：成绩报表】"};
    switch (kind) {
    case Published::Arrangement:
        return Label(ArrangementLabels, infoFlag, reportFlag);
    case Published::Results:
        return Label(results, infoFlag, reportFlag);
    case Published::Ranks:
        return Label(RankLabels, infoFlag, reportFlag);
    }
    // Reached only by a value outside the listed enumerators; it then gives no label.
    return QString();
}

// Picks the flags by document type from a status row. The result types 6, 7 and 8 read the same
// pair of columns; types without a label here, such as 12 and 13, give an empty text.
QString StatusLabel(int docType, const Json &statusRow)
{
    static const LabelSet results{"【已发布：成绩信息+公告】", "【已发布：成绩信息】", "【已发布：成绩公告】"};
    switch (docType) {
    case 9:
        return Label(RankLabels, RowInt(statusRow, "rankpublished"), RowInt(statusRow, "ranklistpublished"));
    case 5:
        return Label(ArrangementLabels, RowInt(statusRow, "arrangepublished"), RowInt(statusRow, "startlistpublished"));
    case 8:
    case 6:
    case 7:
        return Label(results, RowInt(statusRow, "resultpublished"), RowInt(statusRow, "resultlistpublished"));
    default:
        return QString();
    }
}

// Levels 4 and 5 match the document and heat nodes of ScheduleTree when the root counts as 1. Type
// 11 is in both lists because a single heat's check document sits at document level, while those
// of several heats sit one level deeper.
bool DocumentLoads(int level, int docType)
{
    static const QList<int> eventDocs{1, 2, 3, 5, 8, 9, 10, 11};
    static const QList<int> heatDocs{6, 7, 11, 12, 13};
    return (level == 4 && eventDocs.contains(docType)) || (level == 5 && heatDocs.contains(docType));
}

// ---- grid layouts -----------------------------------------------------------------------------

namespace {

// Types 10 and 11 share these columns and differ only in their widths.
const char *const CheckTitles = "序号;组次;道次;单位;姓名;比赛号;检录结果;检录时间;备注";
const char *const CheckKeys = "rowno;heatno;laneno;delegation;athletenames;athletenumbers;checkstatus;checktime;remark";
const char *const StartTitles = "序号;比赛小项;组次;道次;单位;姓名;比赛号;编排码";
const char *const StartKeys = "rowno;eventtitle;heatno;laneno;delegation;athletenames;athletenumbers;arrangeid";
// Used by both 13b and 13c: trials 4 to 6 stay in one set of columns, and the two layouts differ
// only in the width entries.
const char *const DistanceTitlesLate =
    "序号;组次;出场序;单位;姓名;比赛号;成绩;第4轮;风速4;第5轮;风速5;第6轮;风速6;备注";
const char *const DistanceKeysLate =
    "rowno;heatno;laneno;delegation;athletenames;athletenumbers;result;trial4;wind4;trial5;wind5;trial6;wind6;remark";

// The three lists are separated by semicolons and matched by position, so a column added, moved or
// removed in one must be changed at the same place in the other two.
struct NamedLayout
{
    const char *name;
    const char *titles;
    const char *keys;
    const char *widths;
};

// Titles, keys and widths of every document layout.
const NamedLayout Layouts[] = {
    {"1a", "序号;比赛小项;单位;姓名;比赛号;备注", "rowno;eventtitle;delegation;athletenames;athletenumbers;remark",
     "40;120;80;100;60;60"},
    {"1b", "序号;比赛小项;单位;成绩;姓名;比赛号;备注",
     "rowno;eventtitle;delegation;result;athletenames;athletenumbers;remark", "40;120;80;60;100;60;60"},
    {"2", "序号;比赛小项;单位;成绩;名次;姓名;比赛号;备注",
     "rowno;eventtitle;delegation;result;place;athletenames;athletenumbers;remark", "40;120;80;60;40;100;60;60"},
    {"3", "序号;小项代码;比赛小项;全能名称;赛程;分组数量;每组按名次录取;按成绩录取数",
     "rowno;eventid;eventtitle;eventclass;round;heatcounts;placecounts;resultcounts", "40;60;160N;60;60;80E;110E;110E"},
    {"5a", StartTitles, StartKeys, "40;120N;40E;40E;80N;100N;60N;60"},
    {"5b", StartTitles, StartKeys, "40;120N;40;40E;80N;100N;60N;60"},
    {"6", "序号;组次;道次;单位;姓名;比赛号;名次;成绩;反应时;备注",
     "rowno;heatno;laneno;delegation;athletenames;athletenumbers;heatplace;result;reactiontime;remark",
     "40;40;40;80N;100N;60N;40;60E;60E;60N"},
    {"7", "序号;组次;道次;单位;姓名;比赛号;分段号;成绩;名次;备注",
     "rowno;heatno;laneno;delegation;athletenames;athletenumbers;lapno;result;place;remark",
     "40;40;40;80N;100N;60N;60;60E;60E;60N"},
    {"8a", "序号;比赛小项;组次;道次;出发反应;成绩;全能分;综合名次;单位;姓名;比赛号;备注",
     "rowno;eventtitle;heatno;laneno;reactiontime;result;point;place;delegation;athletenames;athletenumbers;remark",
     "40;120;40;40;60;60;60;60;60;60;60;60"},
    {"8b", "序号;比赛小项;组次;道次;出发反应;成绩;落后;小组名次;综合名次;单位;姓名;比赛号;备注",
     "rowno;eventtitle;heatno;laneno;reactiontime;result;resultdiff;heatplace;place;delegation;athletenames;"
     "athletenumbers;remark",
     "40;120;40;40;60;60;60;60;60;60;60;60;60"},
    // The remark column has no width of its own in the source table; it gets the others' 60.
    {"8c", "序号;比赛小项;出场序;名次;成绩;全能分;单位;姓名;比赛号;备注",
     "rowno;eventtitle;laneno;place;result;point;delegation;athletenames;athletenumbers;remark",
     "40;120;60;40;60;60;80;60;60;60"},
    {"8d", "序号;比赛小项;出场序;名次;成绩;落后;单位;姓名;比赛号;备注",
     "rowno;eventtitle;laneno;place;result;resultdiff;delegation;athletenames;athletenumbers;remark",
     "40;120;40;40;60;60;60;80;60;60"},
    {"8e", "序号;比赛小项;组次;道次;成绩;综合名次;单位;姓名;比赛号;备注",
     "rowno;eventtitle;heatno;laneno;result;place;delegation;athletenames;athletenumbers;remark",
     "40;120;40;40;60;60;60;80;60;60"},
    {"9", "序号;比赛小项;名次;单位;姓名;比赛号;成绩;破纪录;备注",
     "rowno;eventtitle;place;delegation;athletenames;athletenumbers;result;recordstate;remark",
     "40;120C;40;60;80;60;60;60;60"},
    {"10", CheckTitles, CheckKeys, "40;40C;40C;80;100;60;60;60;60"},
    {"11", CheckTitles, CheckKeys, "40;40;40;80N;100N;60N;60E;60N;60N"},
    {"12", "序号;组次;出场序;单位;姓名;比赛号;轮次;高度;第一次;第二次;第三次;允许;已跳;失败;备注",
     "rowno;heatno;laneno;delegation;athletenames;athletenumbers;heightno;height;trial1;trial2;trial3;allowcount;"
     "trialcount;failcount;remark",
     "40;40;40;60N;60N;60N;40N;40;60E;60E;60E;40N;40N;40N;40N"},
    {"13a", "序号;组次;出场序;单位;姓名;比赛号;成绩;第1轮;风速1;第2轮;风速2;第3轮;风速3;备注",
     "rowno;heatno;laneno;delegation;athletenames;athletenumbers;result;trial1;wind1;trial2;wind2;trial3;wind3;remark",
     "40;40;40;60N;60N;60N;60N;60E;60E;60E;60E;60E;60E;40N"},
    {"13b", DistanceTitlesLate, DistanceKeysLate, "40;40;40;60N;60N;60N;60N;60E;60E;60E;60E;60N;60N;40N"},
    {"13c", DistanceTitlesLate, DistanceKeysLate, "40;40;40;60N;60N;60N;60N;60N;60N;60N;60N;60E;60E;40N"},
};

} // namespace

// Compares the name with each entry in turn. An unknown or empty name gives a layout with empty
// lists, which is also what a document type without a layout ends up with.
GridLayout Layout(const QString &name)
{
    for (const NamedLayout &layout : Layouts)
        if (name == QLatin1String(layout.name))
            return {QString::fromUtf8(layout.titles), QString::fromUtf8(layout.keys), QString::fromUtf8(layout.widths)};
    return {};
}

// Returns a key into Layouts, so each name used here must exist there exactly as written.
// Arguments that a type does not use are ignored; heatCounts, for instance, matters to type 5
// alone.
QString DocumentLayoutName(int docType, const QString &sportEnroll, int heatCounts, bool allRound, bool height,
                           bool distance, int trialRound)
{
    switch (docType) {
    case 1:
        return sportEnroll == u"花样游泳" ? QStringLiteral("1a") : QStringLiteral("1b");
    case 2:
        return QStringLiteral("2");
    case 3:
        return QStringLiteral("3");
    case 5:
        // The two differ only in the width entry of the heat column, "40E" with several heats and
        // "40" with one or none.
        return heatCounts > 1 ? QStringLiteral("5a") : QStringLiteral("5b");
    case 6:
        return QStringLiteral("6");
    case 7:
        return QStringLiteral("7");
    case 8: {
        // The height and distance flags count only for athletics (田径). Athletics with height set
        // gives 8c or 8d; without either flag it joins swimming and fin swimming in 8a or 8b.
        // Other sports get 8e, where allRound makes no difference.
        const bool field = sportEnroll == u"田径" && (height || distance);
        const bool timed = sportEnroll == u"游泳" || sportEnroll == u"蹼泳" || (sportEnroll == u"田径" && !field);
        if (timed)
            return allRound ? QStringLiteral("8a") : QStringLiteral("8b");
        if (field)
            return allRound ? QStringLiteral("8c") : QStringLiteral("8d");
        return QStringLiteral("8e");
    }
    case 9:
        return QStringLiteral("9");
    case 10:
        return QStringLiteral("10");
    case 11:
        return QStringLiteral("11");
    case 12:
        return QStringLiteral("12");
    case 13:
        // Every value other than 1 and 2 takes the last set, the same split TrialRoundSuffix
        // makes, so the columns and the title stay in agreement.
        return trialRound == 1   ? QStringLiteral("13a")
               : trialRound == 2 ? QStringLiteral("13b")
                                 : QStringLiteral("13c");
    default:
        return QString();
    }
}

GridLayout DocumentLayout(int docType, const QString &sportEnroll, int heatCounts, bool allRound, bool height,
                          bool distance, int trialRound)
{
    return Layout(DocumentLayoutName(docType, sportEnroll, heatCounts, allRound, height, distance, trialRound));
}

// Shows arrangeid twice, as the running number in front and as the code at the end. For artistic
// swimming (花样游泳) the athlete number column is dropped and laneno is headed as the order of
// appearance.
GridLayout ArrangedLayout(const QString &sportEnroll)
{
    if (sportEnroll == u"花样游泳")
        return {QStringLiteral("序号;比赛小项;组次;出场序号;单位;姓名;编排码"),
                QStringLiteral("arrangeid;eventtitle;heatno;laneno;delegation;athletenames;arrangeid"),
                QStringLiteral("40;120;60;80;80;120;60")};
    return {QStringLiteral("序号;比赛小项;组次;道次;单位;姓名;比赛号;编排码"),
            QStringLiteral("arrangeid;eventtitle;heatno;laneno;delegation;athletenames;athletenumbers;arrangeid"),
            QStringLiteral("40;120;60;60;80;120;80;60")};
}

// Starts from seven fixed columns and adds one score column for each event named in the message,
// whose parts are separated by "|". An empty message leaves the fixed columns only.
GridLayout AllRoundLayout(const QString &infoMessage)
{
    GridLayout layout{QStringLiteral("序号;全能项目;单位;姓名;比赛号;名次;全能分"),
                      QStringLiteral("rowno;eventtitle;delegation;athletenames;athletenumbers;place;score"),
                      QStringLiteral("40;140;80;80;60;40;60")};
    int k = 0;
    for (const QString &part : infoMessage.split(u'|', Qt::SkipEmptyParts)) {
        // Counted before the blank test, so the number follows the part's place in the message.
        // "100米| |跳高" gives score1 and score3, the blank part using up 2; in "100米||跳高" the empty
        // part is dropped by split and the keys are score1 and score2.
        ++k;
        const QString name = TrimText(part);
        if (name.isEmpty())
            continue;
        // Titles, keys and widths must grow together, since columns are matched by position.
        layout.titles += u';' + name;
        layout.keys += QStringLiteral(";score") + QString::number(k);
        layout.widths += QStringLiteral(";60");
    }
    return layout;
}

// ---- grid titles ------------------------------------------------------------------------------

bool IsHeatDocument(int docType)
{
    // These are exactly the keys of heatPrefix in GridTitle, which is read with at(). A type added
    // here but not there would throw std::out_of_range.
    return docType == 6 || docType == 7 || docType == 11 || docType == 12 || docType == 13;
}

// Round 1 covers trials 1 to 3, round 2 trials 4 and 5, and any other value trial 6.
QString TrialRoundSuffix(int trialRound)
{
    return trialRound == 1   ? QStringLiteral("（前3轮）")
           : trialRound == 2 ? QStringLiteral("（第4-5轮）")
                             : QStringLiteral("（第6轮）");
}

// Puts the title together from left to right. Event "男子100米", round "决赛", type 6, heat 2 and 8
// rows give "男子100米-决赛-小项小组成绩-第2组，共8行".
QString GridTitle(const TitleFacts &f)
{
    static const std::map<int, const char *> heatPrefix{{6, "-小项小组成绩-第"},
                                                        {7, "-小项小组分段成绩-第"},
                                                        {11, "-小项检录结果-第"},
                                                        {12, "-试跳成绩-第"},
                                                        {13, "-轮次成绩-第"}};
    // These texts already end in "共", so the row count follows directly; heat titles get their
    // "，共" at the end of the function.
    static const std::map<int, const char *> countPrefix{
        {1, "-报名名单，共"},     {2, "-录取名单，共"},     {3, "-编排及录取计划，共"}, {5, "-小项秩序单，共"},
        {8, "-小项成绩清单，共"}, {9, "-小项名次公告，共"}, {10, "-小项检录结果，共"}};
    QString title = f.eventTitle;
    if (!f.eventClass.isEmpty())
        title += QStringLiteral("（") + f.eventClass + QStringLiteral("）");
    if (f.withRound)
        title += u'-' + f.round;
    const bool heat = IsHeatDocument(f.docType);
    if (heat)
        title += QString::fromUtf8(heatPrefix.at(f.docType)) + QString::number(f.heatNo) + QStringLiteral("组");
    // A failed read ends the title with the message and no row count. The heat part is already in
    // place, so the user still sees which heat failed.
    if (!f.readOk)
        return title + QStringLiteral("-读取数据失败-") + f.message;
    const QString rows = QString::number(f.rowCount) + QStringLiteral("行");
    // A type that is neither a heat document nor in countPrefix keeps the plain title, without a
    // count.
    if (!heat) {
        const auto prefix = countPrefix.find(f.docType);
        return prefix == countPrefix.end() ? title : title + QString::fromUtf8(prefix->second) + rows;
    }
    // The current height and the trial round are shown only when there are rows; an empty heat
    // goes straight to its count of 0.
    if (f.rowCount > 0 && f.docType == 12)
        title += QStringLiteral("-当前高度:") + f.firstHeight;
    else if (f.rowCount > 0 && f.docType == 13)
        title += QStringLiteral("-当前轮次") + TrialRoundSuffix(f.trialRound);
    return title + QStringLiteral("，共") + rows;
}

QString AllRoundTitle(const QString &eventClass, const QString &round, int rowCount)
{
    return eventClass + u'-' + round + QStringLiteral("-全能成绩单，共") + QString::number(rowCount) +
           QStringLiteral("行");
}

// ---- what a document shows --------------------------------------------------------------------

QStringList ShownControls(int docType, int level, bool editable, const QString &caption, bool allRound,
                          const QString &eventClass)
{
    // Reads the publish state back from the caption. Both words are needed: "【已发布：秩序单报表】" means
    // only the report is out, so the info command must still offer publishing. Rewording the
    // labels in this file would break this test.
    const bool published = caption.contains(QStringLiteral("已发布")) && caption.contains(QStringLiteral("信息"));
    const QStringList reportItems{QStringLiteral("mPublishReportResultlist"),
                                  QStringLiteral("mUnPublishReportResultlist"), QStringLiteral("mViewPublishedReport")};
    QStringList shown;
    switch (docType) {
    case 1:
    case 2:
        if (editable)
            shown << QStringLiteral("mArrangeAuto");
        break;
    case 5:
        // The arrangement controls do not depend on editable; only the publish or unpublish choice
        // varies, so the two are never offered together.
        shown << QStringLiteral("mArrangeAuto")
              << (published ? QStringLiteral("mUnPublishStartList") : QStringLiteral("mPublishStartList"))
              << QStringLiteral("mPrintStartList") << QStringLiteral("mPublishReportStartlist")
              << QStringLiteral("mUnPublishReportStartlist") << QStringLiteral("mViewPublishedReport");
        break;
    case 8:
        if (editable)
            shown << QStringLiteral("mConfirmResultRound")
                  << (published ? QStringLiteral("mUnPublishResult") : QStringLiteral("mPublishResult"));
        shown << QStringLiteral("mPrintResultList");
        // The all-round list needs both the flag and an event class. Producing it also requires
        // edit rights, while printing it does not.
        if (editable && allRound && !eventClass.isEmpty())
            shown << QStringLiteral("mResultListAllround");
        if (allRound && !eventClass.isEmpty())
            shown << QStringLiteral("mPrintResultAllround");
        shown << reportItems;
        break;
    case 9:
        shown << QStringLiteral("mPrintRankList") << QStringLiteral("mPublishReportRanklist")
              << QStringLiteral("mUnPublishReportRanklist") << QStringLiteral("mViewPublishedReport")
              << QStringLiteral("mPublishEventRank") << QStringLiteral("mUnPublishEventRank");
        break;
    case 10:
        shown << QStringLiteral("mPrintStartList");
        break;
    case 11:
        if (editable)
            shown << QStringLiteral("plCheckAll");
        shown << QStringLiteral("mPrintStartListHeat") << QStringLiteral("mPrintCheckList");
        // At level 4 this is the check document of a single heat, and only there is the heat's
        // result print offered as well.
        if (level == 4)
            shown << QStringLiteral("mPrintResultListHeat");
        break;
    case 6:
    case 7:
        // Only lap results have this panel, although types 6 and 7 share everything else here.
        if (editable && docType == 7)
            shown << QStringLiteral("plBtnLapResultNew");
        if (editable)
            shown << (published ? QStringLiteral("mUnPublishResultHeat") : QStringLiteral("mPublishResultHeat"));
        shown << QStringLiteral("mPrintStartListHeat") << QStringLiteral("mPrintResultListHeat") << reportItems;
        break;
    case 12:
        shown << QStringLiteral("plResultHeight");
        break;
    case 13:
        shown << QStringLiteral("plResultDistance");
        break;
    default:
        break;
    }
    return shown;
}

// Names the save panel for the types that have one; an empty text means there is none, as for the
// read-only lists 1, 2 and 10.
QString SaveLayoutFor(int docType)
{
    switch (docType) {
    case 11:
        return QStringLiteral("plBtnCheckList");
    case 6:
        return QStringLiteral("plBtnHeatResult");
    case 7:
        return QStringLiteral("plBtnLapResult");
    case 3:
        return QStringLiteral("plSavePlanList");
    case 12:
        return QStringLiteral("plSaveResultHeight");
    case 13:
        return QStringLiteral("plSaveResultDistance");
    case 5:
        return QStringLiteral("plbtnStartList");
    default:
        return QString();
    }
}

// Steps 1, 2, 3 and back to 1. A value above 3 is returned unchanged, and 0 moves to 1.
int NextTrialRound(int trialRound)
{
    if (trialRound == 3)
        return 1;
    return trialRound < 3 ? trialRound + 1 : trialRound;
}

// ---- publishing and printing ------------------------------------------------------------------

const std::vector<PublishCommand> &PublishCommands()
{
    using O = Operation;
    using H = HeatArgument;
    // Built on the first call and returned by reference, so callers may keep pointers to entries.
    // Each row joins a control name to its caption, what must be selected, the operation and the
    // heat to send; the trailing number is given for the print rows only. Rows with H::Current all
    // demand a heat, while H::AsItStands rows ask only for an item.
    static const std::vector<PublishCommand> commands{
        {"mPublishStartList", QStringLiteral("发布该项编排信息"), Need::Item, O::PublishStartList, H::Zero},
        {"mUnPublishStartList", QStringLiteral("取消已发布的编排信息"), Need::Item, O::UndoStartList, H::Zero},
        {"mPublishResult", QStringLiteral("发布该项本轮成绩"), Need::Item, O::PublishResults, H::Zero},
        {"mUnPublishResult", QStringLiteral("取消已发布的轮次成绩"), Need::Item, O::UndoResults, H::Zero},
        {"mPublishResultHeat", QStringLiteral("发布该项小组成绩"), Need::ItemAndHeat, O::PublishResults, H::Current},
        {"mUnPublishResultHeat", QStringLiteral("取消已发布的小组成绩"), Need::ItemAndHeat, O::UndoResults, H::Current},
        {"mPublishEventRank", QStringLiteral("发布本项名次信息"), Need::Item, O::PublishRanks, H::Zero},
        {"mUnPublishEventRank", QStringLiteral("取消已发布的名次信息"), Need::Item, O::UndoRanks, H::Zero},
        {"mPublishReportStartlist", QStringLiteral("发布秩序单报表"), Need::Item, O::PublishReport, H::AsItStands},
        {"mPublishReportResultlist", QStringLiteral("发布成绩公告报表"), Need::Item, O::PublishReport, H::AsItStands},
        {"mPublishReportResultlistA", QStringLiteral("发布全能成绩公告报表"), Need::Item, O::PublishReport,
         H::AsItStands},
        {"mPublishReportRanklist", QStringLiteral("发布名次公告报表"), Need::Item, O::PublishReport, H::AsItStands},
        {"mUnPublishReportStartlist", QStringLiteral("取消已发布的秩序单报表"), Need::Item, O::UndoReport,
         H::AsItStands},
        {"mUnPublishReportResultlist", QStringLiteral("取消已发布的成绩公告"), Need::Item, O::UndoReport,
         H::AsItStands},
        {"mUnPublishReportResultlistA", QStringLiteral("取消已发布的全能成绩公告"), Need::Item, O::UndoReport,
         H::AsItStands},
        {"mUnPublishReportRanklist", QStringLiteral("取消已发布的名次公告"), Need::Item, O::UndoReport, H::AsItStands},
        {"mViewPublishedReport", QStringLiteral("查看已发布报表"), Need::Item, O::ViewReport, H::AsItStands},
        {"mPrintStartList", QStringLiteral("打印本项秩序单"), Need::Item, O::Print, H::WholeItem, 1},
        {"mPrintStartListHeat", QStringLiteral("打印本组秩序单"), Need::ItemAndHeat, O::Print, H::Current, 1},
        {"mPrintCheckList", QStringLiteral("打印本组检录结果"), Need::Item, O::Print, H::AsItStands, 3},
        {"mPrintResultListHeat", QStringLiteral("打印本组成绩单"), Need::ItemAndHeat, O::Print, H::Current, 2},
        {"mPrintResultList", QStringLiteral("打印本轮成绩公告"), Need::Item, O::Print, H::WholeItem, 2},
        {"mPrintResultAllround", QStringLiteral("打印全能成绩公告"), Need::Item, O::Print, H::WholeItem, 4},
        {"mPrintRankList", QStringLiteral("打印本项名次公告"), Need::Item, O::Print, H::WholeItem, 9},
    };
    return commands;
}

// A scheduleId of -1 stands for no item. Heats are numbered from 1, so 0 or a negative heat fails
// a command that needs one.
bool NeedMet(Need need, int scheduleId, int heatNo)
{
    return scheduleId != -1 && (need == Need::Item || heatNo > 0);
}

// Zero sends 0 and WholeItem sends -1 whatever heat is selected. Current and AsItStands both pass
// the selected heat on; the difference lies in the command table, where an AsItStands command may
// run without a heat and so can send 0 or less.
int HeatFor(HeatArgument heat, int currentHeat)
{
    switch (heat) {
    case HeatArgument::Zero:
        return 0;
    case HeatArgument::WholeItem:
        return -1;
    case HeatArgument::Current:
    case HeatArgument::AsItStands:
        return currentHeat;
    }
    return currentHeat;
}

// The three result types share kind 2. Types with no report of their own give nullopt, which
// callers must test before using the value.
std::optional<int> ReportKind(int docType)
{
    switch (docType) {
    case 5:
        return 1;
    case 6:
    case 7:
    case 8:
        return 2;
    case 9:
        return 9;
    default:
        return std::nullopt;
    }
}

// ---- schedule editor and dropped sheets -------------------------------------------------------

QStringList ScheduleRounds()
{
    return {QStringLiteral("预赛"),     QStringLiteral("次赛"),     QStringLiteral("复赛"),
            QStringLiteral("半决赛"),   QStringLiteral("决赛"),     QStringLiteral("一次性决赛"),
            QStringLiteral("资格赛"),   QStringLiteral("及格赛"),   QStringLiteral("第一阶段"),
            QStringLiteral("第二阶段"), QStringLiteral("团体赛"),   QStringLiteral("循环赛"),
            QStringLiteral("淘汰赛"),   QStringLiteral("1/64赛"),   QStringLiteral("1/32赛"),
            QStringLiteral("1/16赛"),   QStringLiteral("1/8赛"),    QStringLiteral("1/4赛"),
            QStringLiteral("3、4名赛"), QStringLiteral("5、6名赛"), QStringLiteral("7、8名赛")};
}

// Only M and F, in either case, are told apart; any other text, an empty one included, becomes
// mixed.
QString EditorGender(const QString &gender)
{
    const QString upper = AsciiUpper(gender);
    if (upper == u"M")
        return QStringLiteral("男子");
    if (upper == u"F")
        return QStringLiteral("女子");
    return QStringLiteral("混合");
}

namespace {

// Judges by the suffix after the last dot, in any case, and never opens the file. "list.XLSX"
// passes, "list.xlsx.txt" does not.
bool IsSheet(const QString &file)
{
    const QString suffix = AsciiUpper(QFileInfo(file).suffix());
    return !QFileInfo(file).suffix().isEmpty() && (suffix == u"XLS" || suffix == u"XLSX");
}

} // namespace

// Accepts any sheet while dragging, so a sheet with an unfamiliar name is let in here and sorted
// out as Ignored on the drop.
bool ScheduleDragAccepted(const QString &file)
{
    return IsSheet(file);
}

// Refused means the file is not a sheet; Ignored means it is one, but its name says nothing known.
ScheduleDrop ClassifyScheduleDrop(const QString &file)
{
    if (!IsSheet(file))
        return ScheduleDrop::Refused;
    const QString name = AsciiUpper(QFileInfo(file).fileName());
    // Schedule words are tested before the entry word, so "报名日程.xlsx" counts as a schedule. The
    // name is in upper case by now, which is why the English word is too.
    if (name.contains(QStringLiteral("日程")) || name.contains(QStringLiteral("SCHEDULE")))
        return ScheduleDrop::ScheduleSheet;
    if (name.contains(QStringLiteral("报名")))
        return ScheduleDrop::EntrySheet;
    return ScheduleDrop::Ignored;
}

// Accepts plain unsigned decimals only: "1.85", "2." and ".5" match, while "-1", "1e2", "1,85" and
// an empty text give nullopt.
std::optional<double> BarHeight(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString trimmed = TrimText(text);
    if (!number.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale keeps the point as decimal separator whatever the system setting. The ok flag
    // still matters after the pattern, as a very long run of digits can overflow a double.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace OnSiteRules
