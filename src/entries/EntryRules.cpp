/*
 * Decides what the entry page shows and accepts: menu items, filters, panel boxes, wordings, typed
 * results and file types. Each function works from the values passed in and returns a plain
 * result, leaving it to the caller to apply it to the page. The row menu and the entry panel read
 * the same row facts through Set and NonQuotaOpen, but group the event types differently. The only
 * data kept between calls are two constant name lists.
 */
#include "EntryRules.h"

#include <algorithm>

// The whole trimmed text must be an integer: " 42 " gives 42, while "", "42a" and a number too
// large for int give the fallback.
int EntryInt(const QString &text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Type 30 is enough by itself; otherwise the name must contain both words, in any order and not
// necessarily side by side.
bool IsSchoolGameOf(int gameType, const QString &gameName)
{
    return gameType == 30 || (gameName.contains(QStringLiteral("传统")) && gameName.contains(QStringLiteral("校")));
}

namespace {

// Returns the menu text and the box text. A title that already contains "名额" does not get it
// twice: "特招" and "特招名额" both give "特招名额报名" and "特招名额". An empty title falls back to the plain
// texts.
EntryKindWording Wording(const QString &title, const QString &plainMenu, const QString &plainBox)
{
    if (title.isEmpty())
        return {plainMenu, plainBox};
    if (title.contains(QStringLiteral("名额")))
        return {title + QStringLiteral("报名"), title};
    return {title + QStringLiteral("名额报名"), title + QStringLiteral("名额")};
}

} // namespace

EntryKindWording NonQuotaWording(const QString &title)
{
    return Wording(title, QStringLiteral("自费或预留名额报名"), QStringLiteral("自费或预留名额"));
}

EntryKindWording SpecialWording(const QString &title)
{
    return Wording(title, QStringLiteral("特增名额报名"), QStringLiteral("特增名额"));
}

// The entry mode is tested first, so modes 2 and 3 keep their judge titles even in test mode 1.
QString EntryTitleSuffix(int entryMode, int testMode)
{
    if (entryMode == 2)
        return QStringLiteral("--裁判员推荐");
    if (entryMode == 3)
        return QStringLiteral("--裁判员指派");
    if (testMode == 1)
        return QStringLiteral("--【参赛报名测试】");
    return QStringLiteral("--参赛报名");
}

// Test mode 1 only swaps the menu for the listed user types; the others get none in any mode.
SportListMenu SportListMenuFor(int userType, int testMode)
{
    switch (userType) {
    case 20:
    case 22:
    case 23:
    case 24:
    case 27:
    case 30:
    case 34:
        return testMode == 1 ? SportListMenu::Report : SportListMenu::Sport;
    default:
        return SportListMenu::None;
    }
}

bool ShowsGroupFilter(int userFlag)
{
    return userFlag == 20 || userFlag == 24 || userFlag == 34;
}

// The comparison is strict, so power 6 is the lowest that shows the filter.
bool ShowsDelegationFilter(int userFlag, int userPower)
{
    return userFlag == 22 && userPower > 5;
}

// Built once on first use and returned by reference. The names must be spelled exactly as in the
// table of SportMenuVisibility. Six of them, such as mBreak1 and mEntrySheet, have no row there
// and so never appear in its result.
const QStringList &SportMenuItemNames()
{
    static const QStringList names{
        "mStaffEntryGo",           "mDelegationEntryGo",         "mBreak1",
        "mEntrySheet",             "mGameStaff",                 "mGameDelegationStaff",
        "mEntryList",              "mBreak2",                    "mListJudges2",
        "mBreak3",                 "mSheet_EntryAthleteList",    "mSheet_EntryList_Event",
        "mSheet_EntryList_Event1", "mSheet_EntryList_Event2",    "mSheet_EntryList_Delegation",
        "mSheet_EntryList_Local",  "mSheet_EntryList_NonLocal",  "mSheet_EntryList_Double",
        "mBreak4",                 "mSportTotal",                "mGameTotal",
        "mEntryTotalSimple",       "mGameTotalEnd",              "mGameTotalSimple",
        "mGameTotalStaff",         "mGameTotalJudge",            "mBreak5",
        "mCardInfo_Athlete",       "mCardInfo_Staff",            "mCardInfo_Judge",
        "mCardInfo_Delegation",    "mPhoto_Athelte",             "mPhoto_Staff",
        "mPhoto_Judge",            "mPhoto_Delegation",          "MenuItem1",
        "mListSports2"};
    return names;
}

// Picks one column by user and test mode, then evaluates that column in every row. For user 22 in
// test mode 0, mCardInfo_Delegation is shown with game type 8 and hidden with game type 5.
QHash<QString, bool> SportMenuVisibility(int userFlag, int userPower, int testMode, int gameType)
{
    // Cases: 0 A (22), 1 B (20, 24, 30), 2 C (23), 3 D (other, test mode 1), 4 E (other).
    int c = 4;
    // The user flag is tested before the test mode, so user 23 in test mode 1 still uses column 2;
    // column 3 is only for flags not named here.
    if (userFlag == 22)
        c = 0;
    else if (userFlag == 20 || userFlag == 24 || userFlag == 30)
        c = 1;
    else if (userFlag == 23)
        c = 2;
    else if (testMode == 1)
        c = 3;

    const bool cardGame = gameType == 8 || gameType == 11 || gameType == 21;
    // Always produces no value at all, unlike Shown, which produces true. T01 needs test mode 0 or
    // 1, T0 needs test mode 0, and T0G needs a card game as well. PG needs power 9 and a card game
    // but ignores the test mode.
    enum V { Always, Shown, Hidden, T01, T0, T0G, PG };
    auto value = [&](V v) -> std::optional<bool> {
        switch (v) {
        case Always:
            return std::nullopt;
        case Shown:
            return true;
        case Hidden:
            return false;
        case T01:
            return testMode == 0 || testMode == 1;
        case T0:
            return testMode == 0;
        case T0G:
            return testMode == 0 && cardGame;
        case PG:
            return userPower >= 9 && cardGame;
        }
        return std::nullopt;
    };
    struct Row
    {
        QStringList items;
        // Indexed by c, so the cells must stay in the order of the case numbers. A row with fewer
        // than five cells would be filled with Always, the enumerator with value zero.
        V cases[5];
    };
    const Row table[] = {
        {{"mStaffEntryGo"}, {T01, T01, Hidden, Hidden, Shown}},
        {{"mDelegationEntryGo"}, {T01, T01, Hidden, Hidden, Hidden}},
        {{"mGameStaff"}, {T01, T01, Hidden, Hidden, Shown}},
        {{"mGameDelegationStaff"}, {T01, T01, Hidden, Hidden, Hidden}},
        {{"mEntryList"}, {Shown, Shown, Hidden, Hidden, Shown}},
        {{"mBreak2"}, {Shown, Shown, Hidden, Hidden, Hidden}},
        {{"mListJudges2"}, {Shown, Shown, Always, Always, Always}},
        {{"mBreak3"}, {Shown, Shown, Hidden, Hidden, Hidden}},
        {{"mSheet_EntryAthleteList", "mSheet_EntryList_Event", "mSheet_EntryList_Event1", "mSheet_EntryList_Event2"},
         {Shown, Shown, Hidden, Hidden, Hidden}},
        {{"mSheet_EntryList_Delegation", "mSheet_EntryList_Local", "mSheet_EntryList_NonLocal"},
         {T0, Shown, Hidden, Hidden, Hidden}},
        {{"mBreak4"}, {T0, Hidden, Hidden, Hidden, Hidden}},
        {{"mSportTotal"}, {Hidden, Hidden, Hidden, Hidden, Hidden}},
        {{"mGameTotal", "mEntryTotalSimple", "mGameTotalEnd", "mGameTotalSimple", "mGameTotalStaff"},
         {T0, Hidden, Hidden, Hidden, Hidden}},
        {{"mBreak5", "mCardInfo_Athlete", "mCardInfo_Staff", "mCardInfo_Judge", "mPhoto_Athelte", "mPhoto_Staff",
          "mPhoto_Judge"},
         {T0, PG, Hidden, Hidden, Hidden}},
        {{"mCardInfo_Delegation", "mPhoto_Delegation"}, {T0G, PG, Hidden, Hidden, Hidden}},
    };
    QHash<QString, bool> out;
    for (const Row &row : table) {
        // Items without a value are left out of the hash, so a caller must tell a missing key from
        // false.
        const std::optional<bool> shown = value(row.cases[c]);
        if (shown)
            for (const QString &item : row.items)
                out.insert(item, *shown);
    }
    return out;
}

// RowMenuVisibility starts by hiding every name in this list, so a command added here stays hidden
// until a rule there shows it.
const QStringList &RowMenuCommandNames()
{
    static const QStringList names{"mEntryNew",     "mEntryPair",      "mEntryTeam",
                                   "mEntryReserved", "mEntryNonquota",  "mEntrySpecial",
                                   "mEntrySubstitute", "mEntryNationalRank", "mEntryDelete"};
    return names;
}

namespace {

// Only the exact text "0" is off; an empty flag counts as set.
bool Set(const QString &flag)
{
    return flag != QStringLiteral("0");
}

// Either flag alone opens it; it is closed only when both are "0".
bool NonQuotaOpen(const EntryRowFacts &row)
{
    return !(row.enableNonQuota == QStringLiteral("0") && row.enablePrepare == QStringLiteral("0"));
}

} // namespace

// Everything starts hidden, so each early return leaves the remaining commands off. For a row not
// yet entered with event type 3 and reserveFlag "1", new, pair and reserved entries are shown,
// team, substitute and national rank stay hidden, and the other two follow their flags.
QHash<QString, bool> RowMenuVisibility(const EntryRowFacts &row, int entryMode, int userPower,
                                       int enableNationalRank)
{
    QHash<QString, bool> out;
    for (const QString &name : RowMenuCommandNames())
        out.insert(name, false);
    // The delete layout is not in the command list, so it is added separately and must follow
    // mEntryDelete.
    out.insert(QStringLiteral("Layout_EntryDelete"), false);
    // A row already entered offers nothing but deletion, and in mode 0 even that needs power 99.
    if (row.entryFlag != QStringLiteral("0")) {
        const bool mayDelete = entryMode != 0 || userPower >= 99;
        out.insert(QStringLiteral("mEntryDelete"), mayDelete);
        out.insert(QStringLiteral("Layout_EntryDelete"), mayDelete);
        return out;
    }
    // Types 6, 7 and those from 9 up fall in no group and get no commands at all. Everything up to
    // 1, including 0, counts as single.
    const int t = row.eventType;
    const bool single = t <= 1;
    const bool several = t >= 2 && t <= 5;
    const bool eight = t == 8;
    if (!(single || several || eight))
        return out;
    out.insert(QStringLiteral("mEntryNew"), true);
    out.insert(QStringLiteral("mEntryPair"), several);
    out.insert(QStringLiteral("mEntryTeam"), single && Set(row.teamFlag));
    out.insert(QStringLiteral("mEntryReserved"), Set(row.reserveFlag));
    out.insert(QStringLiteral("mEntryNonquota"), NonQuotaOpen(row));
    out.insert(QStringLiteral("mEntrySpecial"), (single || several) && Set(row.specialFlag));
    out.insert(QStringLiteral("mEntrySubstitute"), single && Set(row.substituteFlag));
    out.insert(QStringLiteral("mEntryNationalRank"), (single || eight) && enableNationalRank != 0);
    return out;
}

// Types 2 to 7 count as several here, wider than the 2 to 5 of the row menu. Type 8 has no pair
// field but can still offer the reserved and united boxes, because those only exclude single
// events.
EntryPanelState EntryPanelFor(const EntryRowFacts &row, int enableNationalRank)
{
    EntryPanelState s;
    const int t = row.eventType;
    if (t >= 9) {
        // No value means no decision on showing the pair field, which differs from the false set
        // for single events; it is only disabled.
        s.pairShown = std::nullopt;
        s.pairEnabled = false;
        return s; // every box disabled
    }
    const bool single = t <= 1;
    const bool several = t >= 2 && t <= 7;
    if (several) {
        s.pairShown = true;
        s.pairEnabled = true;
    } else {
        s.pairShown = false;
    }
    s.reserved = !single && Set(row.reserveFlag);
    s.nonQuota = NonQuotaOpen(row);
    s.special = Set(row.specialFlag);
    s.substitute = Set(row.substituteFlag);
    s.team = single && Set(row.teamFlag);
    s.nationalRank = enableNationalRank != 0;
    s.united = !single && Set(row.unitedFlag);
    return s;
}

// Power 9 in the matching year enables the commands in every mode. Otherwise modes 0, 2 and 3 need
// impower above 0, while other modes need nothing: mode 2 with impower 0 is disabled, mode 1 is
// enabled.
bool RowCommandsEnabled(int userPower, const QString &serverYear, const QString &enrollYear, int entryMode,
                        int impower)
{
    if (userPower >= 9 && serverYear == enrollYear)
        return true;
    return (entryMode != 0 && entryMode != 2 && entryMode != 3) || impower > 0;
}

// Outside mode 0 one entered item is enough. In mode 0 the panel opens only for game type 48 and
// user 22 with power 9 or more, and again something must have been entered.
bool AthletePanelEnabled(int entryMode, int gameType, int userFlag, int userPower, int enteredCount)
{
    if (entryMode != 0)
        return enteredCount > 0;
    return gameType == 48 && userFlag == 22 && userPower >= 9 && enteredCount != 0;
}

// Marks are removed wherever they occur, not just at the ends: "★A*B" becomes "AB". Spaces stay.
QString MarkFreeName(const QString &name)
{
    QString out = name;
    for (const QString &mark : {QStringLiteral("*"), QStringLiteral("⊙"), QStringLiteral("★"), QStringLiteral("◎")})
        out.remove(mark);
    return out;
}

// Names A and B, sport S, event E and a needed result give "【A;B】报名SE=". Without an event title
// the sport and the "=" are left out too, and with no names either the line is empty.
QString EntryMessageLine(const QStringList &names, const QString &sportName, const QString &eventTitle,
                         int needResult)
{
    QString line;
    if (!names.isEmpty())
        line = QStringLiteral("【") + names.join(u';') + QStringLiteral("】");
    if (!eventTitle.isEmpty()) {
        line += QStringLiteral("报名") + sportName + eventTitle;
        if (needResult != 0)
            line += u'=';
    }
    return line;
}

ResultFilterOutcome FilterResultText(const QString &typed, int resultType)
{
    ResultFilterOutcome out;
    // Result types 0 and 19 take free text, so nothing is replaced or refused.
    if (resultType == 0 || resultType == 19) {
        out.text = typed;
        return out;
    }
    // The separators *, / and ; become colons and are not reported. Other characters outside ASCII
    // digits, colon and point are dropped and listed in typing order, repeats included: "1*23.5a"
    // gives "1:23.5" with "a" refused.
    for (const QChar c : typed) {
        if (c == u'*' || c == u'/' || c == u';')
            out.text += u':';
        else if ((c >= u'0' && c <= u'9') || c == u':' || c == u'.')
            out.text += c;
        else
            out.refused << QString(c);
    }
    return out;
}

// The height is tested first, so 4000 by 500 gives 700 by 600. Widths are then tested from the
// largest limit down, since a lower limit placed first would catch the wider ones as well. A width
// of 2800 gives a square of 933; exactly 1900 keeps both sizes.
ViewSize CertificateViewSize(int w, int h)
{
    if (h < 600)
        return {700, 600};
    if (w > 3600)
        return {w / 4, w / 4};
    if (w > 2700)
        return {w / 3, w / 3};
    if (w > 1900)
        return {w / 2, w / 2};
    return {w, h};
}

// Codes above 100 carry the flag as an offset: "105" gives true and 5, "100" gives false and 100.
// Text that is no number gives false and 0.
SpecialListKind SpecialListOf(const QString &code)
{
    const int value = EntryInt(code, 0);
    if (value > 100)
        return {true, value - 100};
    return {false, value};
}

namespace {

// The dot must come after the last slash of either kind, so a dot in a folder name is not taken
// for a suffix. The result includes the dot; a name without one gives an empty string.
QString UpperSuffix(const QString &path)
{
    const int dot = path.lastIndexOf(u'.');
    const int slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return dot > slash ? path.mid(dot).toUpper() : QString();
}

} // namespace

// Judges by the name alone, in any letter case; the file is not opened.
bool IsSpreadsheetFile(const QString &path)
{
    const QString suffix = UpperSuffix(path);
    return suffix == QStringLiteral(".XLS") || suffix == QStringLiteral(".XLSX");
}

// Only these two suffixes match, so a name ending in ".jpeg" is not accepted.
bool IsPhotoFile(const QString &path)
{
    const QString suffix = UpperSuffix(path);
    return suffix == QStringLiteral(".JPG") || suffix == QStringLiteral(".PNG");
}
