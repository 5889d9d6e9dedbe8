// The on-site page's rules from schedule-row fixtures and tables: the tree with its captions,
// counts, document types, rights, node keys and publish labels; layouts, titles, what each
// document shows; publishing commands; dropped sheets and bar heights.
#include "OnSiteFixture.h"
#include "onsite/OnSiteRules.h"

using namespace OnSiteRules;

namespace {

QStringList Captions(const std::vector<TreeNode> &nodes)
{
    QStringList out;
    for (const TreeNode &node : nodes)
        out << node.caption;
    return out;
}

QString Data(const TreeNode &node, const char *key)
{
    return RowText(node.data, key);
}

// The documents of a one-item tree.
std::vector<TreeNode> DocsOf(const Json &row, int power = 8)
{
    const TreeNode root = ScheduleTree(Arr({row}), power, QStringLiteral("运动会"), QStringLiteral("田径"));
    return root.children.at(0).children.at(0).children;
}

const TreeNode *DocOfType(const std::vector<TreeNode> &docs, int type)
{
    for (const TreeNode &doc : docs)
        if (RowInt(doc.data, "doctype") == type)
            return &doc;
    return nullptr;
}

QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

} // namespace

TEST(OnSiteTree, MatchesFollowTheRunsOfRowsWithTheirCounts)
{
    const Json rows = Arr({ScheduleRow({{"matchid", "1"}, {"matchname", "A"}, {"scheduleid", "1"}}),
                           ScheduleRow({{"matchid", "2"}, {"matchname", "B"}, {"scheduleid", "2"}}),
                           ScheduleRow({{"matchid", "2"}, {"matchname", "B"}, {"scheduleid", "3"}}),
                           ScheduleRow({{"matchid", "1"}, {"matchname", "A"}, {"scheduleid", "4"}})});
    const TreeNode root = ScheduleTree(rows, 8, QStringLiteral("运动会"), QStringLiteral("田径"));
    EXPECT_EQ(root.caption, QStringLiteral("运动会-田径【共4项】"));
    EXPECT_TRUE(root.data.is_null());
    EXPECT_EQ(Captions(root.children), QStringList({"A（2026-07-02 上午）【共1项】", "B（2026-07-02 上午）【共2项】",
                                                    "A（2026-07-02 上午）【共1项】"}));
    EXPECT_EQ(KeysOf(root.children[0].data), QStringList({"matchid", "matchname", "gamedate"}));
    EXPECT_EQ(Data(root.children[2].children[0], "scheduleid"), "4");

    const TreeNode empty = ScheduleTree(Json(), 8, QStringLiteral("运动会"), QStringLiteral("田径"));
    EXPECT_EQ(empty.caption, QStringLiteral("运动会-田径【共0项】"));
    EXPECT_TRUE(empty.children.empty());
}

TEST(OnSiteTree, ItemCaptionsAndKeys)
{
    const Json plain = ScheduleRow();
    const Json merged = ScheduleRow({{"eventclass", "十项全能"}, {"ismerged", "1"}, {"mergedeventtitle", "合并项"}});
    const TreeNode root = ScheduleTree(Arr({plain, merged}), 8, "G", "S");
    const auto &items = root.children[0].children;
    EXPECT_EQ(items[0].caption, QStringLiteral("08:30 男子甲组100米 预赛"));
    EXPECT_EQ(items[1].caption, QStringLiteral("08:30 男子甲组100米（十项全能） 预赛【合并项】"));
    EXPECT_EQ(KeysOf(items[0].data),
              QStringList({"matchid",         "matchname",        "scheduleid", "eventid",
                           "groupid",         "gender",           "eventname",  "groupname",
                           "round",           "roundno",          "gamedate",   "starttime",
                           "venue",           "eventtitle",       "ismerged",   "eventclass",
                           "mergedeventid",   "mergedeventclass", "sportid",    "arrangepublished",
                           "resultpublished", "rankpublished"}));
}

// "arrangestatus" and "heatcounts" decide the arrangement node, the check-in document and the heats.
TEST(OnSiteTree, DocumentsByArrangementAndHeats)
{
    struct Case
    {
        const char *arranged, *heats;
        QStringList captions;
        int checkType;
        int checkHeats, resultHeats;
    } cases[] = {
        {"-1", "3", {"参赛或录取名单", "检录结果", "轮次汇总成绩"}, 10, 0, 0},
        {"0", "3", {"参赛或录取名单", "秩序编排", "检录结果", "轮次汇总成绩"}, 10, 0, 0},
        {"1", "0", {"参赛或录取名单", "秩序编排（已编排）", "检录结果", "轮次汇总成绩"}, 10, 0, 0},
        {"1", "1", {"参赛或录取名单", "秩序编排（已编排）", "检录结果", "轮次汇总成绩"}, 11, 0, 1},
        {"2", "3", {"参赛或录取名单", "秩序编排（已编排）", "检录结果", "轮次汇总成绩"}, 10, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.arranged) + "/" + c.heats);
        const auto docs = DocsOf(ScheduleRow({{"arrangestatus", c.arranged}, {"heatcounts", c.heats}}));
        EXPECT_EQ(Captions(docs), c.captions);
        const TreeNode *check = nullptr;
        for (const TreeNode &doc : docs)
            if (doc.caption == u"检录结果")
                check = &doc;
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(RowInt(check->data, "doctype"), c.checkType);
        EXPECT_EQ(Data(*check, "heatno"), c.checkType == 11 ? "1" : "");
        EXPECT_EQ(int(check->children.size()), c.checkHeats);
        EXPECT_EQ(int(DocOfType(docs, 8)->children.size()), c.resultHeats);
        if (const TreeNode *arrange = DocOfType(docs, 5)) {
            EXPECT_EQ(Data(*arrange, "heatcounts"), c.heats); // the row's value as read
        }
    }
    const auto heats = DocsOf(ScheduleRow({{"heatcounts", "2"}}));
    EXPECT_EQ(Captions(DocOfType(heats, 10)->children), QStringList({"第1组检录，可录入", "第2组检录，可录入"}));
    EXPECT_EQ(Captions(DocOfType(heats, 8)->children), QStringList({"第1组小组成绩，可录入", "第2组小组成绩，可录入"}));

    // Documents that exist only on request.
    const auto planned = DocsOf(ScheduleRow({{"needplan", "1"}, {"needcheck", "0"}, {"resultstatus", "-1"}}));
    EXPECT_EQ(Captions(planned), QStringList({"编排及录取计划", "参赛或录取名单", "秩序编排（已编排）"}));
}

TEST(OnSiteTree, EntryAndRankDocumentsByRound)
{
    struct Case
    {
        const char *roundNo, *allRound;
        QString entries;
        int entryType;
        QString rank; // "" for none
    } cases[] = {
        {"0", "0", "参赛名单", 1, ""},
        {"1", "0", "参赛或录取名单", 2, ""},
        {"1", "1", "参赛名单", 1, ""},
        {"8", "0", "参赛或录取名单", 2, "小项名次"},
        {"9", "0", "参赛或录取名单", 2, "小项名次"},
        {"9", "TRUE", "参赛或录取名单", 2, "全能名次"}, // a flag text, not a number
        {"8", "1", "参赛名单", 1, "全能名次"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.roundNo) + "/" + c.allRound);
        // Rank flags set: the single-event rank node shows its label, the all-round one never.
        const auto docs = DocsOf(ScheduleRow(
            {{"roundno", c.roundNo}, {"isallround", c.allRound}, {"rankpublished", "1"}, {"ranklistpublished", "0"}}));
        const TreeNode *entries = DocOfType(docs, c.entryType);
        ASSERT_NE(entries, nullptr);
        EXPECT_EQ(entries->caption, c.entries);
        const TreeNode *rank = DocOfType(docs, 9);
        if (c.rank.isEmpty()) {
            EXPECT_EQ(rank, nullptr);
            continue;
        }
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(Data(*rank, "title"), c.rank);
        EXPECT_EQ(rank->caption, c.rank + (c.rank == u"小项名次" ? QStringLiteral("【已发布：名次信息】") : QString()));
    }
}

TEST(OnSiteTree, HeatDocumentsByEventKind)
{
    struct Case
    {
        const char *lap, *height, *distance;
        QString caption;
        int type;
    } cases[] = {{"0", "0", "0", "第1组小组成绩，可录入", 6},
                 {"1", "1", "1", "第1组分段成绩，可录入", 7},
                 {"0", "1", "1", "第1组高度成绩，可录入", 12},
                 {"0", "0", "1", "第1组远度成绩，可录入", 13}};
    for (const Case &c : cases) {
        const auto docs = DocsOf(ScheduleRow({{"needlap", c.lap}, {"isheight", c.height}, {"isdistance", c.distance}}));
        const TreeNode &heat = DocOfType(docs, 8)->children.at(0);
        EXPECT_EQ(heat.caption, c.caption);
        EXPECT_EQ(RowInt(heat.data, "doctype"), c.type);
    }
}

// Judge powers: 8 and above everything, 6 round and heat results, 2 check-in lists, others nothing.
TEST(OnSiteTree, EditingRightsByJudgePower)
{
    const Json row = ScheduleRow({{"needplan", "1"}, {"roundno", "9"}, {"heatcounts", "2"}});
    struct Case
    {
        int power;
        QString rights; // plan, entries, arrangement, check-in, check heat, round, result heat, rank
    } cases[] = {{-1, "00000000"}, {2, "00001000"}, {6, "00000110"},
                 {7, "00000000"},  {8, "10101111"}, {99, "10101111"}};
    for (const Case &c : cases) {
        const auto docs = DocsOf(row, c.power);
        ASSERT_EQ(docs.size(), 6u);
        QString rights;
        for (const TreeNode &doc : docs) {
            rights += Data(doc, "enablemodify");
            if (!doc.children.empty())
                rights += Data(doc.children[0], "enablemodify");
        }
        EXPECT_EQ(rights, c.rights) << c.power;
    }
    // A single heat's check-in document is the heat's, with the check-in right.
    const auto single = DocsOf(ScheduleRow({{"heatcounts", "1"}}), 2);
    EXPECT_EQ(Data(*DocOfType(single, 11), "enablemodify"), "1");
}

TEST(OnSiteTree, NodeKeysInOrder)
{
    const QStringList common{"matchid", "matchname",  "scheduleid", "eventid",   "round",
                             "roundno", "eventclass", "sportid",    "eventtitle"};
    const QStringList status{"arrangestatus", "resultstatus", "arrangepublished", "resultpublished", "rankpublished"};
    const auto docs = DocsOf(ScheduleRow({{"needplan", "1"}, {"roundno", "8"}}));
    const auto first = DocsOf(ScheduleRow({{"roundno", "0"}, {"heatcounts", "1"}}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 3)->data), common + L({"enablemodify", "doctype", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(first, 1)->data), common + L({"isallround", "doctype", "enablemodify", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 2)->data), common + L({"enablemodify", "isallround", "doctype", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 5)->data),
              common + status + L({"isallround", "enablemodify", "heatcounts", "doctype", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 10)->data), common + status + L({"doctype", "enablemodify", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(first, 11)->data), common + status + L({"heatno", "doctype", "enablemodify", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 10)->children[0].data),
              common + L({"needlap", "heatno", "enablemodify", "title", "doctype"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 8)->data),
              common + status +
                  L({"needlap", "isheight", "isdistance", "isallround", "enablemodify", "doctype", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 8)->children[0].data),
              common + L({"sportenroll", "needlap", "isheight", "isdistance", "isallround", "eventdistance", "heatno",
                          "doctype", "enablemodify", "title"}));
    EXPECT_EQ(KeysOf(DocOfType(docs, 9)->data), common + L({"doctype", "isallround", "enablemodify", "title"}));
    EXPECT_EQ(Data(DocOfType(docs, 10)->children[1], "heatno"), "2");
}

TEST(OnSiteTree, PublishLabelsOfEveryFlagPair)
{
    struct Case
    {
        const char *info, *report;
        QString arrange, results, ranks, refreshResults;
    } cases[] = {
        {"1", "1", "【已发布：编排信息+报表】", "【已发布：成绩信息+报表】", "【已发布：名次信息+公告】",
         "【已发布：成绩信息+公告】"},
        {"1", "0", "【已发布：编排信息】", "【已发布：成绩信息】", "【已发布：名次信息】", "【已发布：成绩信息】"},
        {"0", "2", "【已发布：秩序单报表】", "【已发布：成绩报表】", "【已发布：名次公告】", "【已发布：成绩公告】"},
        {"0", "0", "", "", "", ""},
        {"-1", "-1", "", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.info) + "/" + c.report);
        const auto docs = DocsOf(ScheduleRow({{"roundno", "8"},
                                              {"arrangepublished", c.info},
                                              {"startlistpublished", c.report},
                                              {"resultpublished", c.info},
                                              {"resultlistpublished", c.report},
                                              {"rankpublished", c.info},
                                              {"ranklistpublished", c.report},
                                              {"confirmstatus", "1"}}));
        EXPECT_EQ(DocOfType(docs, 5)->caption, "秩序编排（已编排）" + c.arrange);
        EXPECT_EQ(Data(*DocOfType(docs, 5), "title"), "秩序编排（已编排）");
        EXPECT_EQ(DocOfType(docs, 8)->caption, "轮次汇总成绩（已确认）" + c.results);
        EXPECT_EQ(DocOfType(docs, 9)->caption, "小项名次" + c.ranks);

        const Json status = Obj({{"arrangepublished", c.info},
                                 {"startlistpublished", c.report},
                                 {"resultpublished", c.info},
                                 {"resultlistpublished", c.report},
                                 {"rankpublished", c.info},
                                 {"ranklistpublished", c.report}});
        EXPECT_EQ(StatusLabel(5, status), c.arrange);
        EXPECT_EQ(StatusLabel(9, status), c.ranks);
        for (int type : {8, 6, 7})
            EXPECT_EQ(StatusLabel(type, status), c.refreshResults);
        EXPECT_EQ(StatusLabel(11, status), "");
    }
}

TEST(OnSiteLayouts, ChosenByDocumentSportAndRound)
{
    struct Case
    {
        int type;
        const char *sport;
        int heats;
        bool allRound, height, distance;
        int round;
        QString layout;
    } cases[] = {
        {1, "花样游泳", 0, false, false, false, 0, "1a"}, {1, "田径", 0, false, false, false, 0, "1b"},
        {2, "田径", 0, false, false, false, 0, "2"},      {3, "田径", 0, false, false, false, 0, "3"},
        {5, "田径", 2, false, false, false, 0, "5a"},     {5, "田径", 1, false, false, false, 0, "5b"},
        {8, "游泳", 0, true, false, false, 0, "8a"},      {8, "蹼泳", 0, false, false, false, 0, "8b"},
        {8, "田径", 0, false, false, false, 0, "8b"},     {8, "田径", 0, true, true, false, 0, "8c"},
        {8, "田径", 0, false, false, true, 0, "8d"},      {8, "篮球", 0, true, false, false, 0, "8e"},
        {8, "游泳", 0, false, true, false, 0, "8b"},      {9, "田径", 0, false, false, false, 0, "9"},
        {10, "田径", 0, false, false, false, 0, "10"},    {11, "田径", 0, false, false, false, 0, "11"},
        {12, "田径", 0, false, false, false, 0, "12"},    {13, "田径", 0, false, false, false, 1, "13a"},
        {13, "田径", 0, false, false, false, 2, "13b"},   {13, "田径", 0, false, false, false, 3, "13c"},
        {13, "田径", 0, false, false, false, 4, "13c"},   {4, "田径", 0, false, false, false, 0, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            DocumentLayoutName(c.type, QString::fromUtf8(c.sport), c.heats, c.allRound, c.height, c.distance, c.round),
            c.layout)
            << c.type << c.sport;

    // Every layout has one key and one width per title; 8c's remark column takes 60.
    for (const char *name : {"1a", "1b", "2",  "3", "5a", "5b", "6",  "7",   "8a",  "8b",
                             "8c", "8d", "8e", "9", "10", "11", "12", "13a", "13b", "13c"}) {
        const GridLayout layout = Layout(QString::fromLatin1(name));
        const int titles = int(layout.titles.split(u';').size());
        EXPECT_GT(titles, 5) << name;
        EXPECT_EQ(layout.keys.split(u';').size(), titles) << name;
        EXPECT_EQ(layout.widths.split(u';').size(), titles) << name;
    }
    EXPECT_EQ(Layout("8c").widths, "40;120;60;40;60;60;80;60;60;60");
    EXPECT_EQ(Layout("5b").widths, "40;120N;40;40E;80N;100N;60N;60");
    EXPECT_EQ(ArrangedLayout("花样游泳").keys, "arrangeid;eventtitle;heatno;laneno;delegation;athletenames;arrangeid");
    EXPECT_EQ(ArrangedLayout("田径").titles, "序号;比赛小项;组次;道次;单位;姓名;比赛号;编排码");
}

TEST(OnSiteLayouts, CombinedEventColumnsFromTheMessage)
{
    const QString base = QStringLiteral("rowno;eventtitle;delegation;athletenames;athletenumbers;place;score");
    struct Case
    {
        QString message, titles, keys;
        int widths;
    } cases[] = {
        {"A|B", "序号;全能项目;单位;姓名;比赛号;名次;全能分;A;B", base + ";score1;score2", 9},
        {" |B", "序号;全能项目;单位;姓名;比赛号;名次;全能分;B", base + ";score2", 8},
        {"A||B", "序号;全能项目;单位;姓名;比赛号;名次;全能分;A;B", base + ";score1;score2", 9},
        {"", "序号;全能项目;单位;姓名;比赛号;名次;全能分", base, 7},
    };
    for (const Case &c : cases) {
        const GridLayout layout = AllRoundLayout(c.message);
        EXPECT_EQ(layout.titles, c.titles) << c.message.toStdString();
        EXPECT_EQ(layout.keys, c.keys);
        EXPECT_EQ(layout.widths.split(u';').size(), c.widths);
    }
    EXPECT_EQ(AllRoundTitle("十项全能", "决赛", 3), "十项全能-决赛-全能成绩单，共3行");
}

TEST(OnSiteTitles, ByDocumentAndRead)
{
    auto facts = [](int type, bool ok, int rows) {
        TitleFacts f;
        f.docType = type;
        f.eventTitle = QStringLiteral("男子跳高");
        f.eventClass = QStringLiteral("十项全能");
        f.round = QStringLiteral("决赛");
        f.heatNo = 2;
        f.readOk = ok;
        f.message = QStringLiteral("无数据");
        f.rowCount = rows;
        f.firstHeight = QStringLiteral("1.85");
        f.trialRound = 2;
        return f;
    };
    const QString head = QStringLiteral("男子跳高（十项全能）-决赛");
    EXPECT_EQ(GridTitle(facts(1, true, 3)), head + "-报名名单，共3行");
    EXPECT_EQ(GridTitle(facts(9, true, 0)), head + "-小项名次公告，共0行");
    EXPECT_EQ(GridTitle(facts(10, false, 0)), head + "-读取数据失败-无数据");
    EXPECT_EQ(GridTitle(facts(6, true, 4)), head + "-小项小组成绩-第2组，共4行");
    EXPECT_EQ(GridTitle(facts(12, true, 4)), head + "-试跳成绩-第2组-当前高度:1.85，共4行");
    EXPECT_EQ(GridTitle(facts(12, true, 0)), head + "-试跳成绩-第2组，共0行");
    EXPECT_EQ(GridTitle(facts(13, true, 4)), head + "-轮次成绩-第2组-当前轮次（第4-5轮），共4行");
    EXPECT_EQ(GridTitle(facts(11, false, 0)), head + "-小项检录结果-第2组-读取数据失败-无数据");
    TitleFacts noRound = facts(7, true, 1);
    noRound.withRound = false;
    noRound.eventClass.clear();
    EXPECT_EQ(GridTitle(noRound), "男子跳高-小项小组分段成绩-第2组，共1行");
    EXPECT_EQ(TrialRoundSuffix(1), "（前3轮）");
    EXPECT_EQ(TrialRoundSuffix(7), "（第6轮）");
}

TEST(OnSiteControls, ShownByDocumentLevelRightAndCaption)
{
    const QString published = QStringLiteral("秩序编排【已发布：编排信息】");
    struct Case
    {
        int type, level;
        bool editable;
        QString caption;
        bool allRound;
        QString eventClass;
        QStringList shown;
    } cases[] = {
        {1, 4, false, "", false, "", {}},
        {2, 4, true, "", false, "", {"mArrangeAuto"}},
        {3, 4, true, "", false, "", {}},
        {5,
         4,
         false,
         published,
         false,
         "",
         {"mArrangeAuto", "mUnPublishStartList", "mPrintStartList", "mPublishReportStartlist",
          "mUnPublishReportStartlist", "mViewPublishedReport"}},
        {5,
         4,
         true,
         "秩序编排【已发布：秩序单报表】",
         false,
         "",
         {"mArrangeAuto", "mPublishStartList", "mPrintStartList", "mPublishReportStartlist",
          "mUnPublishReportStartlist", "mViewPublishedReport"}},
        {8,
         4,
         true,
         "轮次汇总成绩",
         true,
         "十项全能",
         {"mConfirmResultRound", "mPublishResult", "mPrintResultList", "mResultListAllround", "mPrintResultAllround",
          "mPublishReportResultlist", "mUnPublishReportResultlist", "mViewPublishedReport"}},
        {8,
         4,
         false,
         "轮次汇总成绩",
         true,
         "",
         {"mPrintResultList", "mPublishReportResultlist", "mUnPublishReportResultlist", "mViewPublishedReport"}},
        {9,
         4,
         false,
         "",
         false,
         "",
         {"mPrintRankList", "mPublishReportRanklist", "mUnPublishReportRanklist", "mViewPublishedReport",
          "mPublishEventRank", "mUnPublishEventRank"}},
        {10, 4, true, "", false, "", {"mPrintStartList"}},
        {11, 4, true, "", false, "", {"plCheckAll", "mPrintStartListHeat", "mPrintCheckList", "mPrintResultListHeat"}},
        {11, 5, false, "", false, "", {"mPrintStartListHeat", "mPrintCheckList"}},
        {6,
         5,
         true,
         "第1组【已发布：成绩信息】",
         false,
         "",
         {"mUnPublishResultHeat", "mPrintStartListHeat", "mPrintResultListHeat", "mPublishReportResultlist",
          "mUnPublishReportResultlist", "mViewPublishedReport"}},
        {7,
         5,
         true,
         "第1组",
         false,
         "",
         {"plBtnLapResultNew", "mPublishResultHeat", "mPrintStartListHeat", "mPrintResultListHeat",
          "mPublishReportResultlist", "mUnPublishReportResultlist", "mViewPublishedReport"}},
        {7,
         5,
         false,
         "第1组",
         false,
         "",
         {"mPrintStartListHeat", "mPrintResultListHeat", "mPublishReportResultlist", "mUnPublishReportResultlist",
          "mViewPublishedReport"}},
        {12, 5, false, "", false, "", {"plResultHeight"}},
        {13, 5, false, "", false, "", {"plResultDistance"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShownControls(c.type, c.level, c.editable, c.caption, c.allRound, c.eventClass), c.shown)
            << c.type << "/" << c.level;
    EXPECT_EQ(SaveLayoutFor(11), "plBtnCheckList");
    EXPECT_EQ(SaveLayoutFor(5), "plbtnStartList");
    EXPECT_EQ(SaveLayoutFor(8), "");
    EXPECT_TRUE(DocumentLoads(4, 11));
    EXPECT_TRUE(DocumentLoads(5, 11));
    EXPECT_FALSE(DocumentLoads(4, 4));
    EXPECT_FALSE(DocumentLoads(4, 6));
    EXPECT_FALSE(DocumentLoads(5, 8));
    EXPECT_EQ(NextTrialRound(1), 2);
    EXPECT_EQ(NextTrialRound(3), 1);
    EXPECT_EQ(NextTrialRound(5), 5);
}

TEST(OnSitePublishing, CommandsAndReportKinds)
{
    QStringList items;
    for (const PublishCommand &c : PublishCommands())
        items << QString::fromLatin1(c.item);
    EXPECT_EQ(items.size(), 24);
    EXPECT_EQ(items.removeDuplicates(), 0);
    EXPECT_EQ(ReportKind(5), 1);
    for (int type : {6, 7, 8})
        EXPECT_EQ(ReportKind(type), 2);
    EXPECT_EQ(ReportKind(9), 9);
    for (int type : {1, 2, 3, 10, 11, 12, 13})
        EXPECT_FALSE(ReportKind(type).has_value());
    EXPECT_TRUE(NeedMet(Need::Item, 5, -1));
    EXPECT_FALSE(NeedMet(Need::Item, -1, 2));
    EXPECT_FALSE(NeedMet(Need::ItemAndHeat, 5, 0));
    EXPECT_EQ(HeatFor(HeatArgument::WholeItem, 3), -1);
    EXPECT_EQ(HeatFor(HeatArgument::AsItStands, -1), -1);
    EXPECT_EQ(HeatFor(HeatArgument::Zero, 3), 0);
}

TEST(OnSiteEditor, DroppedSheetsAndHeights)
{
    struct Case
    {
        const char *file;
        ScheduleDrop drop;
        bool dragged;
    } cases[] = {{"/a/2021日程表.xlsx", ScheduleDrop::ScheduleSheet, true},
                 {"/a/Schedule.XLS", ScheduleDrop::ScheduleSheet, true},
                 {"/a/my_schedule_v2.xls", ScheduleDrop::ScheduleSheet, true},
                 {"/a/报名表.xls", ScheduleDrop::EntrySheet, true},
                 {"/a/名单.xls", ScheduleDrop::Ignored, true},
                 {"/a/日程.xml", ScheduleDrop::Refused, false},
                 {"/a/日程.pdf", ScheduleDrop::Refused, false},
                 {"/a/日程", ScheduleDrop::Refused, false}};
    for (const Case &c : cases) {
        EXPECT_EQ(ClassifyScheduleDrop(QString::fromUtf8(c.file)), c.drop) << c.file;
        EXPECT_EQ(ScheduleDragAccepted(QString::fromUtf8(c.file)), c.dragged) << c.file;
    }
    EXPECT_EQ(BarHeight("1.85"), 1.85);
    EXPECT_EQ(BarHeight(" 2 "), 2.0);
    EXPECT_EQ(BarHeight(".5"), 0.5);
    for (const char *bad : {".", "1.2.3", "", "1,85", "-1"})
        EXPECT_FALSE(BarHeight(bad).has_value()) << bad;
    EXPECT_EQ(EditorGender("m"), "男子");
    EXPECT_EQ(EditorGender("F"), "女子");
    EXPECT_EQ(EditorGender("X"), "混合");
    EXPECT_EQ(ScheduleRounds().size(), 21);
}
