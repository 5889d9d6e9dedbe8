// The entry page's decisions: wording, the sport menu, the row panel and the message line.
#include "EntryRules.h"

#include <gtest/gtest.h>

namespace {

// The shown items of the sport menu: those the case shows plus those it leaves alone
// (visible in the form), except mSportTotal which the form hides.
QStringList ShownSportItems(int userFlag, int power, int testMode, int gameType)
{
    // The result holds just the items the rules decide on. A missing name means "left as the form
    // has it", not hidden, so contains() must be asked first; value() alone would read a missing
    // name as false.
    const QHash<QString, bool> set = SportMenuVisibility(userFlag, power, testMode, gameType);
    QStringList shown;
    for (const QString &name : SportMenuItemNames()) {
        const bool visible = set.contains(name) ? set.value(name) : name != QStringLiteral("mSportTotal");
        if (visible)
            shown << name;
    }
    return shown;
}

// These items show in each row of the menu table, including the roles that get almost nothing
// else.
const QStringList AlwaysItems{"mBreak1", "mEntrySheet", "mSheet_EntryList_Double", "mGameTotalJudge", "MenuItem1",
                              "mListSports2"};

// Puts the names into menu order, so an expected list can be written in groups and still compare
// equal to the shown list. A name that the menu does not have is dropped without notice, so a
// misspelt item shows up as a missing one.
QStringList With(QStringList items, const QStringList &more)
{
    for (const QString &item : more)
        items << item;
    QStringList ordered;
    for (const QString &name : SportMenuItemNames())
        if (items.contains(name))
            ordered << name;
    return ordered;
}

// Opens every flag, so that what a row shows depends on the entry flag, the event type and the
// other arguments. A test closes single flags afterwards.
EntryRowFacts Row(const char *entryFlag, int eventType)
{
    EntryRowFacts row;
    row.entryFlag = QString::fromLatin1(entryFlag);
    row.teamFlag = row.reserveFlag = row.enableNonQuota = row.enablePrepare = row.specialFlag = row.substituteFlag =
        row.unitedFlag = QStringLiteral("1");
    row.eventType = eventType;
    return row;
}

// Packs the result into ten characters, nine commands in RowMenuCommandNames order and then the
// delete panel. A name missing from the set counts as hidden.
QString Visible(const QHash<QString, bool> &set)
{
    QString out;
    for (const QString &name : RowMenuCommandNames())
        out += set.value(name) ? u'1' : u'0';
    return out + (set.value(QStringLiteral("Layout_EntryDelete")) ? u'1' : u'0');
}

} // namespace

TEST(EntryRules, ReplyIntegersFallBackOnNonNumbers)
{
    // Blanks around a number are ignored. Empty text, letters and a decimal give the caller's
    // fallback, so "1.5" becomes -1 here and is not cut to 1.
    EXPECT_EQ(EntryInt(QStringLiteral(" 12 "), -1), 12);
    EXPECT_EQ(EntryInt(QString(), 19), 19);
    EXPECT_EQ(EntryInt(QStringLiteral("abc"), 9), 9);
    EXPECT_EQ(EntryInt(QStringLiteral("1.5"), -1), -1);
}

TEST(EntryRules, SchoolGameAndWording)
{
    // A first argument of 30 is enough under a name that says nothing of schools. With 1 the name
    // decides: "传统" alone fails, while the two names that also hold "校园" or "学校" pass.
    EXPECT_TRUE(IsSchoolGameOf(30, QStringLiteral("市运会")));
    EXPECT_TRUE(IsSchoolGameOf(1, QStringLiteral("校园传统项目比赛")));
    EXPECT_TRUE(IsSchoolGameOf(1, QStringLiteral("传统学校联赛")));
    EXPECT_FALSE(IsSchoolGameOf(1, QStringLiteral("传统项目比赛")));

    const struct
    {
        const char *title, *nonQuotaMenu, *nonQuotaBox, *specialMenu, *specialBox;
    } cases[] = {{"", "自费或预留名额报名", "自费或预留名额", "特增名额报名", "特增名额"},
                 {"预备名额", "预备名额报名", "预备名额", "预备名额报名", "预备名额"},
                 {"外调", "外调名额报名", "外调名额", "外调名额报名", "外调名额"}};
    // With an empty title the two kinds have different default wordings; a given title serves
    // both. "外调" becomes the box text "外调名额" and, with "报名" added, the menu text. "预备名额" already
    // ends in "名额", which is not added twice.
    for (const auto &c : cases) {
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(NonQuotaWording(title).menuText, QString::fromUtf8(c.nonQuotaMenu));
        EXPECT_EQ(NonQuotaWording(title).boxText, QString::fromUtf8(c.nonQuotaBox));
        EXPECT_EQ(SpecialWording(title).menuText, QString::fromUtf8(c.specialMenu));
        EXPECT_EQ(SpecialWording(title).boxText, QString::fromUtf8(c.specialBox));
    }
}

TEST(EntryRules, SportMenuByRoleTestModePowerAndGameType)
{
    // The lists from here on are groups of items that the rows below switch together. An item
    // added to the menu must also go into the group whose conditions it shares.
    const QStringList perSport{"mSheet_EntryAthleteList", "mSheet_EntryList_Event", "mSheet_EntryList_Event1",
                               "mSheet_EntryList_Event2"};
    const QStringList allSport{"mSheet_EntryList_Delegation", "mSheet_EntryList_Local", "mSheet_EntryList_NonLocal"};
    const QStringList totals{"mBreak4", "mGameTotal", "mEntryTotalSimple", "mGameTotalEnd", "mGameTotalSimple",
                             "mGameTotalStaff"};
    const QStringList cards{"mBreak5", "mCardInfo_Athlete", "mCardInfo_Staff", "mCardInfo_Judge", "mPhoto_Athelte",
                            "mPhoto_Staff", "mPhoto_Judge"};
    // Kept apart from the other cards because role 22 with power 9 sees these for game type 11 but
    // not for 12.
    const QStringList delegationCards{"mCardInfo_Delegation", "mPhoto_Delegation"};
    const QStringList switches{"mStaffEntryGo", "mDelegationEntryGo", "mGameStaff", "mGameDelegationStaff"};
    const QStringList common{"mEntryList", "mBreak2", "mListJudges2", "mBreak3"};

    struct Case
    {
        int userFlag, power, testMode, gameType;
        QStringList shown;
    };
    // Neighbouring rows isolate one condition at a time. Role 20 gains the cards when its power
    // goes from 8 to 9. Role 24 has power 9 and still gets no cards. Role 30 keeps all-sport lists
    // and cards in test mode 8, where role 22 loses them. Role 27 gets two of the four switches.
    const Case cases[] = {
        // 22 in test mode 8: no switches, per-sport exports, no totals, cards or photos.
        {22, 9, 8, 11, With(AlwaysItems, common + perSport)},
        {22, 9, 0, 11, With(AlwaysItems, switches + common + perSport + allSport + totals + cards + delegationCards)},
        {22, 9, 0, 12, With(AlwaysItems, switches + common + perSport + allSport + totals + cards)},
        {22, 1, 1, 21, With(AlwaysItems, switches + common + perSport)},
        {20, 8, 0, 21, With(AlwaysItems, switches + common + perSport + allSport)},
        {20, 9, 0, 21, With(AlwaysItems, switches + common + perSport + allSport + cards + delegationCards)},
        {30, 9, 8, 8, With(AlwaysItems, common + perSport + allSport + cards + delegationCards)},
        {24, 9, 0, 12, With(AlwaysItems, switches + common + perSport + allSport)},
        {23, 9, 0, 11, With(AlwaysItems, {"mListJudges2"})},
        {27, 1, 0, 0, With(AlwaysItems, {"mStaffEntryGo", "mGameStaff", "mEntryList", "mListJudges2"})},
        {34, 1, 1, 0, With(AlwaysItems, {"mListJudges2"})},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShownSportItems(c.userFlag, c.power, c.testMode, c.gameType), c.shown)
            << c.userFlag << " power " << c.power << " test " << c.testMode << " type " << c.gameType;
    // Pins the size of the menu, so an item added or removed fails here and calls for a look at
    // the groups above.
    EXPECT_EQ(SportMenuItemNames().size(), 37);
}

TEST(EntryRules, RowMenuPanelAndEnabledState)
{
    // Commands: New Pair Team Reserved Nonquota Special Substitute NationalRank Delete, then the delete panel.
    struct Case
    {
        const char *entryFlag;
        int eventType, entryMode, power, nationalRank;
        const char *visible;
    };
    // Read "1011111000" as New, Team, Reserved, Nonquota, Special and Substitute shown and the
    // rest hidden. For an entered row in mode 0 the delete command appears at power 99 but not at
    // 98; in mode 1 power 1 is enough. An empty entry flag shows nothing.
    const Case cases[] = {
        {"1", 1, 0, 98, 1, "0000000000"},  {"1", 1, 0, 99, 1, "0000000011"}, {"1", 3, 1, 1, 1, "0000000011"},
        {"", 3, 0, 1, 1, "0000000000"},    {"2", 3, 1, 1, 0, "0000000011"},  {"0", 0, 1, 1, 1, "1011111100"},
        {"0", 1, 1, 1, 0, "1011111000"},   {"0", 3, 1, 1, 1, "1101110000"},  {"0", 8, 1, 1, 1, "1001100100"},
        {"0", 8, 1, 1, 0, "1001100000"},   {"0", 6, 1, 1, 1, "0000000000"},  {"0", 9, 1, 1, 1, "0000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Visible(RowMenuVisibility(Row(c.entryFlag, c.eventType), c.entryMode, c.power, c.nationalRank)),
                  QLatin1String(c.visible))
            << c.entryFlag << " type " << c.eventType;

    // Opening enablePrepare alone brings the non-quota command back while enableNonQuota stays
    // "0", so either wording of the quota can open it.
    EntryRowFacts closed = Row("0", 1);
    closed.enableNonQuota = closed.enablePrepare = closed.teamFlag = QStringLiteral("0");
    EXPECT_FALSE(RowMenuVisibility(closed, 1, 1, 0).value(QStringLiteral("mEntryNonquota")));
    EXPECT_FALSE(RowMenuVisibility(closed, 1, 1, 0).value(QStringLiteral("mEntryTeam")));
    closed.enablePrepare = QStringLiteral("1");
    EXPECT_TRUE(RowMenuVisibility(closed, 1, 1, 0).value(QStringLiteral("mEntryNonquota")));

    // Table B: pair shown, then the boxes Reserved NonQuota Special Substitute Team NationalRank United.
    auto panel = [](int eventType, int nationalRank) {
        // pairShown has three states: shown (S), hidden (H) and unset (K), where the panel leaves
        // the pair as it is. It must be tested for a value before it is read.
        const EntryPanelState s = EntryPanelFor(Row("0", eventType), nationalRank);
        QString out(s.pairShown ? (*s.pairShown ? u'S' : u'H') : u'K');
        out += s.pairEnabled ? u'1' : u'0';
        for (bool b : {s.reserved, s.nonQuota, s.special, s.substitute, s.team, s.nationalRank, s.united})
            out += b ? u'1' : u'0';
        return out;
    };
    // Taken apart: the pair is hidden and disabled, Reserved is off, NonQuota, Special,
    // Substitute, Team and NationalRank are on, and United is off.
    EXPECT_EQ(panel(0, 1), QStringLiteral("H00111110"));
    EXPECT_EQ(panel(1, 0), QStringLiteral("H00111100"));
    EXPECT_EQ(panel(4, 1), QStringLiteral("S11111011"));
    EXPECT_EQ(panel(7, 1), QStringLiteral("S11111011"));
    EXPECT_EQ(panel(8, 1), QStringLiteral("H01111011"));
    EXPECT_EQ(panel(9, 1), QStringLiteral("K00000000"));

    // Rule C.
    EXPECT_TRUE(RowCommandsEnabled(9, QStringLiteral("2026"), QStringLiteral("2026"), 0, 0));
    // Differing years close what a first argument of 9 opened. With 1 there, the years do not
    // help: a fourth argument of 1 opens the commands and 3 does not, while a last argument of 1
    // opens them even with 0 before it.
    EXPECT_FALSE(RowCommandsEnabled(9, QStringLiteral("2026"), QStringLiteral("2025"), 0, 0));
    EXPECT_TRUE(RowCommandsEnabled(1, QStringLiteral("2026"), QStringLiteral("2025"), 1, 0));
    EXPECT_FALSE(RowCommandsEnabled(1, QStringLiteral("2026"), QStringLiteral("2025"), 3, 0));
    EXPECT_TRUE(RowCommandsEnabled(1, QStringLiteral("2026"), QStringLiteral("2025"), 0, 1));

    EXPECT_TRUE(AthletePanelEnabled(1, 0, 20, 1, 1));
    EXPECT_FALSE(AthletePanelEnabled(1, 48, 22, 9, 0));
    // The two calls after this one each lower one number, 48 to 47 and 9 to 8, and either change
    // is enough to close the panel.
    EXPECT_TRUE(AthletePanelEnabled(0, 48, 22, 9, 2));
    EXPECT_FALSE(AthletePanelEnabled(0, 47, 22, 9, 2));
    EXPECT_FALSE(AthletePanelEnabled(0, 48, 22, 8, 2));
}

TEST(EntryRules, MessageLine)
{
    // Without an event neither the sport name nor the closing "=" appears, even though the last
    // argument is 1.
    EXPECT_EQ(EntryMessageLine({}, QStringLiteral("游泳"), QString(), 1), QString());
    // Names keep the order they were given in; they are not sorted.
    EXPECT_EQ(EntryMessageLine({"B", "A", "C"}, QStringLiteral("游泳"), QString(), 1), QStringLiteral("【B;A;C】"));
    EXPECT_EQ(EntryMessageLine({}, QStringLiteral("游泳"), QStringLiteral("50米"), 0), QStringLiteral("报名游泳50米"));
    EXPECT_EQ(EntryMessageLine({"甲", "乙"}, QStringLiteral("游泳"), QStringLiteral("50米"), 1),
              QStringLiteral("【甲;乙】报名游泳50米="));
    // The marks are removed wherever they stand in the name, not just at its start.
    EXPECT_EQ(MarkFreeName(QStringLiteral("*张⊙三★◎")), QStringLiteral("张三"));
}

TEST(EntryRules, ResultFilter)
{
    struct Case
    {
        const char *typed;
        int resultType;
        const char *text;
        QStringList refused;
    };
    // For type 1 the signs "*", "/" and ";" are turned into ":", while other foreign characters
    // are dropped and reported in typing order. Full-width digits count as foreign, so just ".5"
    // is left of that text. Types 0 and 19 pass everything through unchanged.
    const Case cases[] = {
        {"12*34/5;6", 1, "12:34:5:6", {}},
        {"1'23", 1, "123", {"'"}},
        {"abc", 2, "", {"a", "b", "c"}},
        {" 1-2,3", 1, "123", {" ", "-", ","}},
        {"１２.5", 1, ".5", {"１", "２"}},
        {"1'2 a", 0, "1'2 a", {}},
        {"x y", 19, "x y", {}},
        {"", 1, "", {}},
    };
    for (const Case &c : cases) {
        const ResultFilterOutcome out = FilterResultText(QString::fromUtf8(c.typed), c.resultType);
        EXPECT_EQ(out.text, QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(out.refused, c.refused) << c.typed;
    }
}

TEST(EntryRules, ViewerSizesListKindsAndDroppedFiles)
{
    struct Size
    {
        int w, h, width, height;
    };
    // Below a height of 600 the view is 700 by 600 whatever the width. From 600 on, a width over
    // 1900 gives a square of half the width, at most 1000: 1901 becomes 950 and 3000 becomes 1000.
    // Other pictures keep their own size, even one 10 wide.
    for (const Size &c : {Size{4000, 599, 700, 600}, Size{4000, 600, 1000, 1000}, Size{3000, 800, 1000, 1000},
                          Size{1901, 800, 950, 950}, Size{1900, 800, 1900, 800}, Size{10, 600, 10, 600}}) {
        const ViewSize size = CertificateViewSize(c.w, c.h);
        EXPECT_EQ(size.width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(size.height, c.height) << c.w << "x" << c.h;
    }
    // A code above 100 means a white list, and the rest after 100 is its type: "103" is white,
    // type 3, while "3" is black, type 3.
    for (const auto &[code, white, type] : {std::tuple{"9", false, 9}, std::tuple{"3", false, 3},
                                            std::tuple{"103", true, 3}, std::tuple{"101", true, 1}}) {
        EXPECT_EQ(SpecialListOf(QLatin1String(code)).white, white) << code;
        EXPECT_EQ(SpecialListOf(QLatin1String(code)).type, type) << code;
    }
    // The extension is taken from the file name, so a folder called "d.xls" does not count, and
    // its case does not matter. "csv" is not a workbook here, and "jpeg" is not a photo although
    // "JPG" is.
    for (const auto &[path, sheet, photo] :
         {std::tuple{"/d/a.xlsx", true, false}, std::tuple{"/d/A.XLS", true, false}, std::tuple{"/d/a.csv", false, false},
          std::tuple{"/d.xls/a", false, false}, std::tuple{"/d/p.JPG", false, true}, std::tuple{"/d/p.png", false, true},
          std::tuple{"/d/p.jpeg", false, false}}) {
        EXPECT_EQ(IsSpreadsheetFile(QLatin1String(path)), sheet) << path;
        EXPECT_EQ(IsPhotoFile(QLatin1String(path)), photo) << path;
    }
}
