// Fillers and finders on offscreen widgets, the game tree and the text tools.
#include "DataModuleFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <cmath>

namespace {
// The third row has no scoretypeno, which lets the tests see what becomes of a missing key. The
// column names are lower case, while the tests ask for them in mixed case.
Json sportRows()
{
    return Json::array({{{"scoretypename", "射击"}, {"scoretypeno", "01"}},
                        {{"scoretypename", "射箭"}, {"scoretypeno", "02"}},
                        {{"scoretypename", "击剑"}}});
}
} // namespace

TEST_F(DataModuleTest, QueryFillersWithKeyLists)
{
    TDM &m = MakeDM();
    standIn->OnSql(QStringLiteral("from Sports"), StandInReply::Rows(sportRows()));
    QComboBox combo;
    QStringList keys;
    // The return value is the number of rows added. The row without a number still gets an empty
    // entry in the key list, because item i and key i must belong together for the lookups further
    // down.
    EXPECT_EQ(m.FillComboFromQueryEx(&combo, QStringLiteral("ScoreTypeName"), QStringLiteral("select * from Sports"),
                                     false, QStringLiteral("ScoreTypeNo"), &keys),
              3);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("射箭"));
    EXPECT_EQ(keys, (QStringList{"01", "02", ""}));
    // A QComboBox selects its first item by itself when it is filled from empty, so the filler has
    // to undo that selection.
    EXPECT_EQ(combo.currentIndex(), -1);
    // The display field and the key field are sent as one list, in lower case and joined with a
    // semicolon.
    EXPECT_EQ(standIn->LastRequest().decoded["titles"], "scoretypename;scoretypeno");

    // Appending behind a selection: the new items follow and nothing stays selected.
    combo.setCurrentIndex(1);
    // Appending extends the key list along with the control: 3 + 3 gives six of each, and items 3
    // to 5 repeat items 0 to 2.
    EXPECT_EQ(m.FillComboEditFromQueryEx(&combo, QStringLiteral("ScoreTypeName"),
                                         QStringLiteral("select * from Sports"), true, QStringLiteral("ScoreTypeNo"),
                                         &keys),
              3);
    EXPECT_EQ(combo.count(), 6);
    EXPECT_EQ(keys.size(), 6);
    EXPECT_EQ(combo.currentIndex(), -1);

    // Key lookups.
    EXPECT_EQ(TDM::SelectComboByKey(&combo, &keys, QStringLiteral("02")), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(TDM::SelectComboEditByKey(&combo, &keys, QStringLiteral("99")), -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    // An empty display field empties the control and the key list without asking.
    standIn->ClearRequests();
    EXPECT_EQ(m.FillComboFromQueryEx(&combo, QString(), QStringLiteral("select * from Sports"), false,
                                     QStringLiteral("ScoreTypeNo"), &keys),
              0);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(keys.isEmpty());
    EXPECT_EQ(standIn->RequestCount(), 0u);

    // A failed query leaves the control emptied.
    standIn->OnSql(QStringLiteral("from Broken"), StandInReply::Code(-1, QStringLiteral("bad sql")));
    combo.addItem(QStringLiteral("old"));
    // The result is 0 both for a failed query and for one without rows, so the return value alone
    // does not tell them apart.
    EXPECT_EQ(m.FillComboFromQuery(&combo, QStringLiteral("A"), QStringLiteral("select * from Broken"), false), 0);
    EXPECT_EQ(combo.count(), 0);

    QStringList list{QStringLiteral("keep")};
    EXPECT_EQ(m.FillListFromQuery(list, QStringLiteral("ScoreTypeName"), QStringLiteral("select * from Sports"), true),
              3);
    EXPECT_EQ(list, (QStringList{"keep", "射击", "射箭", "击剑"}));
}

TEST_F(DataModuleTest, RowFillersFindersAndSelectors)
{
    TDM &m = MakeDM();
    QComboBox combo;
    combo.setEditable(true);
    QStringList keys{QStringLiteral("stale")};
    const Json rows = sportRows();
    EXPECT_EQ(m.FillComboEditFromRowsEx(&combo, QStringLiteral("ScoreTypeName"), rows, false,
                                        QStringLiteral("ScoreTypeNo"), &keys),
              3);
    EXPECT_EQ(keys, (QStringList{"01", "02", ""}));
    // Without rows the control is still emptied, because append is false; the three items from the
    // call before are gone.
    EXPECT_EQ(m.FillComboEditFromRows(&combo, QStringLiteral("ScoreTypeName"), nullptr, false), 0);
    EXPECT_EQ(combo.count(), 0);

    m.FillComboFromList(&combo, QStringList{"ABC", "abc", "x"});
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(TDM::IndexOfComboText(&combo, QStringLiteral("abc")), 1); // case-sensitive
    // "ab" is the beginning of "abc" but not the whole text, so it does not count as a match.
    EXPECT_EQ(TDM::IndexOfComboEditText(&combo, QStringLiteral("ab")), -1);
    EXPECT_EQ(TDM::SelectComboText(&combo, QStringLiteral("x")), 2);
    EXPECT_EQ(combo.currentIndex(), 2);
    // Looking for a text that is absent clears the selection made just before, whereas the IndexOf
    // methods merely report a position.
    EXPECT_EQ(TDM::SelectComboEditText(&combo, QStringLiteral("none")), -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    // With three items the indexes 0 to 2 can be selected; 3 removes the selection instead of
    // keeping the old one.
    TDM::SelectComboIndex(&combo, 1);
    EXPECT_EQ(combo.currentIndex(), 1);
    TDM::SelectComboIndex(&combo, 3); // equal to the count
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(TDM::IndexOfListText(nullptr, QStringLiteral("x")), -1);

    QCheckBox box;
    // The value is a number used as a flag: 2 ticks the box just as 1 would be expected to, and 0
    // clears it.
    TDM::SetChecked(&box, 2);
    EXPECT_TRUE(box.isChecked());
    TDM::SetChecked(&box, 0);
    EXPECT_FALSE(box.isChecked());
}

// The tree is one game with two sports, one of which has a group. The finder compares the ids
// stored on the nodes, not their visible texts. The items belong to their parents and are deleted
// with the tree.
TEST(DataModuleTree, FindAndSelectInTheGameTree)
{
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, QStringList{"game"});
    SetNodeJson(root, {{"GameID", "G1"}, {"SportID", ""}, {"GroupID", ""}});
    auto *sportA = new QTreeWidgetItem(root, QStringList{"A"});
    SetNodeJson(sportA, {{"GameID", "G1"}, {"SportID", "SA"}});
    auto *sportB = new QTreeWidgetItem(root, QStringList{"B"});
    SetNodeJson(sportB, {{"GameID", "G1"}, {"SportID", "SB"}});
    auto *group = new QTreeWidgetItem(sportB, QStringList{"g"});
    SetNodeJson(group, {{"GameID", "G1"}, {"SportID", "SB"}, {"GroupID", "GR2"}});
    // A node without stored ids; the search has to pass over it without failing or taking it for a
    // match.
    new QTreeWidgetItem(sportB, QStringList{"no tag"});

    // The node of sport B has no GroupID at all, yet it is found with an empty group: a missing id
    // counts as empty.
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "G1", "SB", ""), sportB);
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "G1", "SB", "GR2"), group);
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "G1", "SB", "GR9"), nullptr);
    // GR2 exists, but under SB. The three ids have to match together, so the group's id alone is
    // not enough.
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "G1", "SA", "GR2"), nullptr);
    EXPECT_EQ(TDM::FindGameTreeItem(&tree, "g1", "SB", ""), nullptr);

    sportB->setExpanded(true);
    group->setExpanded(true);
    // G2 is not in the tree. The selector then folds the sports, opens the root and returns it,
    // but makes no node current; a caller must not read a non-null result as "found".
    EXPECT_EQ(TDM::SelectGameTreeItem(&tree, "G2", "SB", ""), root);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(sportB->isExpanded());
    EXPECT_EQ(tree.currentItem(), nullptr);

    EXPECT_EQ(TDM::SelectGameTreeItem(&tree, "G1", "SB", "GR2"), group);
    EXPECT_EQ(tree.currentItem(), group);
    EXPECT_EQ(TDM::SelectGameSportItem(&tree, "G1", "SA"), sportA);
    EXPECT_TRUE(sportA->isExpanded());
    EXPECT_EQ(tree.currentItem(), sportA);

    QTreeWidget empty;
    // With no root to fall back on, the result is null.
    EXPECT_EQ(TDM::SelectGameTreeItem(&empty, "G1", "SA", ""), nullptr);
}

TEST(DataModuleText, SplitText)
{
    const struct
    {
        QString text, delimiter;
        // Empty pieces are dropped wherever they stand, so "a;;b;" gives a and b, and ";" gives
        // nothing. An empty delimiter leaves the text as one piece, and a longer one such as "||"
        // is matched as a whole.
        QStringList parts;
    } cases[] = {
        {"a;;b;", ";", {"a", "b"}}, {"", ";", {}}, {"abc", "", {"abc"}}, {";", ";", {}}, {"x||y", "||", {"x", "y"}},
        {";lead", ";", {"lead"}},
    };
    for (const auto &c : cases) {
        // The old entry must be gone afterwards, also in the cases that yield no parts.
        QStringList out{QStringLiteral("stale")};
        TDM::SplitText(c.text, c.delimiter, out);
        EXPECT_EQ(out, c.parts) << c.text.toStdString();
    }
}

TEST_F(DataModuleTest, SplitToWorkList)
{
    TDM &m = MakeDM();
    m.SplitToWorkList(QStringLiteral("1,2,,3"), QStringLiteral(","));
    EXPECT_EQ(m.WorkList, (QStringList{"1", "2", "3"}));
}

TEST(DataModuleText, ReplaceAll)
{
    const struct
    {
        // Replacing is repeated until the old text is gone: four blanks become two, then one, and
        // "aaa" becomes "aa", then "a". When the new text contains the old one this would never
        // end, so one pass has to do. An empty old text changes nothing.
        QString text, oldText, newText, result;
    } cases[] = {
        {"a    b", "  ", " ", "a b"},
        {"aaa", "aa", "a", "a"},
        {"abc", "", "x", "abc"},
        {"abc", "z", "x", "abc"},
        {"aXa", "a", "aa", "aaXaa"}, // the new text holds the old one: still ends
        {"一中一", "一", "一二", "一二中一二"},
        {"unit A and unit A", "unit A", "unit B", "unit B and unit B"},
        {"abab", "ab", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TDM::ReplaceAll(c.text, c.oldText, c.newText), c.result) << c.text.toStdString();
        EXPECT_EQ(TDM::ReplaceText(c.text, c.oldText, c.newText), c.result) << c.text.toStdString();
    }
}

TEST(DataModuleText, Base64OfUtf8)
{
    // The text is turned into UTF-8 before encoding: 中 takes three bytes and "a" one. Those four
    // bytes give the eight characters expected here.
    EXPECT_EQ(TDM::EncodeBase64(QStringLiteral("中a")), QStringLiteral("5LitYQ=="));
    // Encoded text may be broken over lines; the CR LF in the middle is skipped.
    EXPECT_EQ(TDM::DecodeBase64(QStringLiteral("5Lit\r\nYQ==")), QStringLiteral("中a"));
    EXPECT_EQ(TDM::DecodeBase64(QString()), QString());
}

TEST(DataModuleText, VersionToNumber)
{
    const struct
    {
        QString text;
        // The parts weigh 10^10, 10^8, 10^4 and 1. So 8.2.2021.0210 is 80000000000 + 200000000 +
        // 20210000 + 210 = 80220210210. A part that is no number counts 0, and a text without a
        // dot is taken as a plain number, so "5" stays 5.
        double value;
    } cases[] = {
        {"", 0},
        {"   ", 0},
        {"5", 5},
        {"1.2", 10200000000.0},
        {"8.2.2021.0210", 80220210210.0},
        {"1.1.2016.0101", 10120160101.0},
        {"x.2", 200000000.0},
        {"1.22", 12200000000.0},
        {"1.2.3.4.5", 10200030000.0}, // "4.5" is no number: the revision counts 0
        {"a.b", 0},
        {"abc", 0},
        {"1.2.x", 10200000000.0},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(TDM::VersionToNumber(c.text), c.value) << c.text.toStdString();
    // The second part counts as a whole number, not as a decimal fraction: 22 gives 12200000000
    // and 21 gives 12100000000.
    EXPECT_GT(TDM::VersionToNumber("1.22"), TDM::VersionToNumber("1.21"));
}

TEST(DataModuleText, AthleteStatusText)
{
    const struct
    {
        // The same status reads differently by athlete type: 2 is 待审核 for type 23 but 可参赛 for type
        // 21. The enroll type can outrank the status too: 10/5/9 gives 体校未申报, although 10/0/7 is
        // an unknown status. Moving one check before another can therefore change the text.
        int athleteType, enrollType, status;
        QString text;
    } cases[] = {
        {23, 0, 2, "待审核"},     {26, 5, 0, "未申报"},     {23, 0, 9, "未知状态"},   {21, 0, 2, "可参赛"},
        {21, 0, 3, "需修改"},     {10, 1, 4, "确认可参赛"}, {10, 0, 1, "注册被冻结"}, {10, 4, 0, "体校未申报"},
        {10, 5, 1, "体校未申报"}, {10, 5, 9, "体校未申报"}, {10, 4, 3, "注册未通过"}, {10, 2, 0, "未知类别"},
        {10, 0, 7, "未知状态"},   {20, 3, 0, "过期状态"},   {20, 9, 4, "已退役"},     {10, 7, 2, "毕业离校"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TDM::AthleteStatusText(c.athleteType, c.enrollType, c.status), c.text)
            << c.athleteType << "/" << c.enrollType << "/" << c.status;
}
