// The data module's trees of entries, special lists, age groups, score types, a game's
// events and its arranged events.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"
#include "TextUtil.h"

#include <QTreeWidget>

namespace {

// Fills tree widgets from query rows that arrive flat, one row per innermost item with its
// parents' columns repeated. A loader walks the rows once, finds or creates the node of each level
// by its key through TreeRebuild, and adds the leaf. Totals go into the captions after the loop,
// when they are final. The two loaders of a game's events first work out which sports the staff
// member may see and look up the game's name. treeState, where given, receives a number for the
// kind of tree loaded.
int Int(JsonRef rows, int i, const char *key)
{
    return TDM::ReadArrayInt(rows, i, QString::fromUtf8(key));
}

// Codes 1 to 5 have a marker; any other value, 0 included, adds nothing to the caption.
QString NonQuotaMarker(int isNonQuota)
{
    switch (isNonQuota) {
    case 1:
        return QStringLiteral("(不占名额)");
    case 2:
        return QStringLiteral("(自费)");
    case 3:
        return QStringLiteral("(双计)");
    case 4:
        return QStringLiteral("(特增名额)");
    case 5:
        return QStringLiteral("(候补)");
    default:
        return QString();
    }
}

// Builds the caption in a fixed order: name, bone value, reserve, team, quota marker. Name "A"
// with Bone "15", a filled IsReserved and IsNonQuota 2 gives "A[15](R)(自费)".
QString EntryAthleteCaption(JsonRef rows, int i)
{
    QString caption = RowText(rows, i, "Name");
    const QString bone = RowText(rows, i, "Bone");
    if (!bone.isEmpty())
        caption += u'[' + bone + u']';
    // Tested as text, not as a number: anything but blanks sets the mark, so the query has to
    // deliver blank for "no". The same holds for IsTeamMember.
    if (!TrimText(RowText(rows, i, "IsReserved")).isEmpty())
        caption += QStringLiteral("(R)");
    if (!TrimText(RowText(rows, i, "IsTeamMember")).isEmpty())
        caption += QStringLiteral("【团体】");
    return caption + NonQuotaMarker(Int(rows, i, "IsNonQuota"));
}

// The restriction look-up of a staff member with limited rights. A look-up that fails keeps
// the restriction: the staff member then sees only the assigned sports, never everything.
bool StaffRestricted(TDM &dm)
{
    // A UserPower of 7 or more skips the query and sees all sports; 6 or less depends on the count
    // below.
    if (dm.UserPower > 6)
        return false;
    const JsonPtr rows = dm.QueryRows(QStringLiteral("Counts"), ListsSql::StaffSportCountSql(dm.OrgID, dm.StaffID));
    if (!rows)
        return true;
    // A staff member with no sport assigned counts as unrestricted; one assignment is enough to
    // limit the tree to the assigned sports.
    return TDM::ReadArrayInt(rows, 0, QStringLiteral("Counts")) > 0;
}

// Collects what the SQL builders need to limit the sports. It can run a query through
// StaffRestricted, so the loaders call it once, before their main query.
ListsSql::SportScope SportScopeOf(TDM &dm)
{
    ListsSql::SportScope scope;
    scope.restricted = StaffRestricted(dm);
    scope.sessionOrgId = dm.OrgID;
    scope.staffId = dm.StaffID;
    scope.sessionSport = dm.Sport;
    return scope;
}

// The game's name; a failed look-up or an unknown game empties the tree, so that another
// game's tree never stays on screen under this game.
bool LookUpGameName(TDM &dm, QTreeWidget *tree, const QString &orgID, int gameID, QString &gameName)
{
    const JsonPtr rows = dm.QueryRows(QStringLiteral("GameName"), ListsSql::GameNameSql(orgID, gameID));
    // A null result means that the query failed, no rows that the game is unknown. Both empty the
    // tree, but only the failure leaves a node with the error text.
    if (rows && RowCountOf(rows) > 0) {
        gameName = TDM::ReadArrayText(rows, 0, QStringLiteral("GameName"));
        return true;
    }
    TreeRebuild rebuild(tree, false);
    rebuild.Clear();
    if (!rows)
        rebuild.AddFailure(nullptr, dm.GetLastMessage());
    return false;
}

// Only the capital codes are known here; anything else gives no word, and the caption then starts
// with the group name.
QString GroupGenderWord(const QString &gender)
{
    if (gender == u"M")
        return QStringLiteral("男子");
    if (gender == u"F")
        return QStringLiteral("女子");
    if (gender == u"X")
        return QStringLiteral("男女混合");
    return QString();
}

// Schedule rows may hold a code in either case or a Chinese word, so all spellings are mapped to
// one. "X" gives "混合" here but "男女混合" in GroupGenderWord.
QString ScheduleGenderWord(const QString &gender)
{
    static const QStringList male{"M", "m", "男子", "男"};
    static const QStringList female{"F", "f", "女子", "女"};
    static const QStringList mixed{"X", "x", "混合", "混"};
    if (male.contains(gender))
        return QStringLiteral("男子");
    if (female.contains(gender))
        return QStringLiteral("女子");
    if (mixed.contains(gender))
        return QStringLiteral("混合");
    return QString();
}

} // namespace

// ---- event entries ------------------------------------------------------------------------

void TDM::LoadEventEntryTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID,
                             const QString &groupID, const QString &eventID, const QString &unit, int *treeState,
                             int testMode)
{
    // Nothing is touched on this way out: the tree keeps its nodes and treeState its value.
    if (!tree || orgID.isEmpty())
        return;
    // The scope passes on the game's entry source type, fetched by its own query, and the
    // session's unit and school, so that the SQL can limit the rows to what this user may see.
    ListsSql::EntryUnitScope scope;
    const JsonPtr sourceRows =
        QueryRows(QStringLiteral("EntrySourceType"), ListsSql::EntrySourceTypeSql(orgID, gameID));
    scope.entrySourceType = ReadArrayInt(sourceRows, 0, QStringLiteral("EntrySourceType"));
    scope.userFlag = UserFlag;
    scope.sessionUnit = Unit;
    scope.sessionSchoolName = SchoolName;

    TreeRebuild rebuild(tree, true);
    // The query runs before Clear, so the old tree stays in place until the new rows are there.
    const JsonPtr rows =
        QueryRows(ListsSql::EventEntryFields,
                  ListsSql::EventEntryTreeSql(orgID, gameID, sportID, groupID, eventID, unit, testMode, scope));
    rebuild.Clear();
    // With UserFlag 30 the heading names the session's own school, whatever unit the caller
    // passed.
    const QString owner = UserFlag == 30 ? SchoolName : TrimText(unit);
    QTreeWidgetItem *top = rebuild.Add(nullptr, owner + QStringLiteral("已报名名单"));
    if (!rows)
        rebuild.AddFailure(top, GetLastMessage());

    // Each list takes a node only when it is first created, so that its total is appended once
    // after the loop and not again for each row.
    QList<QTreeWidgetItem *> groups, events, units;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        bool created = false;
        const QString groupKey = RowText(rows, i, "GroupID");
        QTreeWidgetItem *group =
            rebuild.Group(top, groupKey, RowText(rows, i, "Gender") + RowText(rows, i, "GroupName"), Json(), &created);
        if (created)
            groups << group;
        QTreeWidgetItem *event =
            rebuild.Group(group, RowText(rows, i, "EventID"), RowText(rows, i, "EventName"), Json(), &created);
        if (created)
            events << event;
        QTreeWidgetItem *delegation = rebuild.Group(event, RowText(rows, i, "DelegationID"),
                                                    RowText(rows, i, "DelegationName"), Json(), &created);
        // An event keeps two counters: slot 0 goes up when a delegation first appears under it,
        // slot 1 with every row. Delegations with 3 and 2 rows give "【共2队，5人】".
        if (created) {
            units << delegation;
            ++rebuild.Count(event, 0);
        }
        QString entryCaption = RowText(rows, i, "EntryName");
        const QString result = RowText(rows, i, "Result");
        if (!result.isEmpty())
            entryCaption += QStringLiteral("【") + result + QStringLiteral("】");
        // Rows with the same EntryID share one entry node, and each row adds an athlete below it.
        // The counters therefore count athletes, not entries.
        QTreeWidgetItem *entry = rebuild.Group(delegation, RowText(rows, i, "EntryID"), entryCaption);
        ++rebuild.Count(event, 1);
        ++rebuild.Count(delegation, 0);
        rebuild.Add(entry, EntryAthleteCaption(rows, i));
    }
    for (QTreeWidgetItem *delegation : units)
        AppendCount(delegation, QStringLiteral("【共"), rebuild.Count(delegation), QStringLiteral("人】"));
    for (QTreeWidgetItem *event : events)
        if (rebuild.Count(event, 0) > 0)
            AppendCaption(event,
                          QStringLiteral("【共%1队，%2人】").arg(rebuild.Count(event, 0)).arg(rebuild.Count(event, 1)));
    // Groups show their number of direct children, which are events, so no counter is needed.
    for (QTreeWidgetItem *group : groups)
        AppendCount(group, QStringLiteral("【共"), group->childCount(), QStringLiteral("项】"));

    // Also set after a failed query, since the failure is shown as a node and the method runs on
    // to its end.
    if (treeState)
        *treeState = 6;
    rebuild.Finish();
    tree->expandAll();
}

void TDM::LoadEntrySpecialListTree(QTreeWidget *tree, const QString &orgID, int gameID, int whiteList, int listType,
                                   const QString &extraCondition, int *treeState)
{
    if (!tree || orgID.isEmpty())
        return;
    TreeRebuild rebuild(tree, true);
    const JsonPtr rows =
        QueryRows(ListsSql::SpecialListFields,
                  ListsSql::EntrySpecialListSql(orgID, gameID, whiteList != 0, listType, extraCondition));
    rebuild.Clear();
    // Any non-zero whiteList selects the white list, for the heading as well as for the query.
    QTreeWidgetItem *top = rebuild.Add(nullptr, whiteList != 0 ? QStringLiteral("该类别报名白名单")
                                                               : QStringLiteral("该类别不可报名的名单"));
    if (!rows)
        rebuild.AddFailure(top, GetLastMessage());

    QList<QTreeWidgetItem *> sports, units;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        bool created = false;
        // The text is both key and caption, so rows are joined by the exact wording of the sport;
        // the unit level below works the same way.
        QTreeWidgetItem *sport =
            rebuild.Group(top, RowText(rows, i, "fCSXM"), RowText(rows, i, "fCSXM"), Json(), &created);
        if (created)
            sports << sport;
        QTreeWidgetItem *delegation =
            rebuild.Group(sport, RowText(rows, i, "fDBDW"), RowText(rows, i, "fDBDW"), Json(), &created);
        if (created)
            units << delegation;
        // One row is one person and raises the count on all three levels. A unit that appears
        // under two sports has two nodes, each with its own count.
        ++rebuild.Count(top);
        ++rebuild.Count(sport);
        ++rebuild.Count(delegation);
        QString caption = RowText(rows, i, "fXM");
        // The bracket is added only when the column has text, so the caption never ends in an
        // empty pair.
        const QString idCard = RowText(rows, i, "fsfz");
        if (!idCard.isEmpty())
            caption += u'[' + idCard + u']';
        rebuild.Add(delegation, caption);
    }
    for (QTreeWidgetItem *delegation : units)
        AppendCount(delegation, QStringLiteral("【共"), rebuild.Count(delegation), QStringLiteral("人】"));
    // The first number is the units directly under the sport, the second the people counted
    // through the rows.
    for (QTreeWidgetItem *sport : sports)
        if (sport->childCount() > 0)
            AppendCaption(sport,
                          QStringLiteral("【共%1单位，%2人】").arg(sport->childCount()).arg(rebuild.Count(sport)));
    AppendCount(top, QStringLiteral("【共"), rebuild.Count(top), QStringLiteral("人】"));

    if (treeState)
        *treeState = 6;
    rebuild.Finish();
    tree->expandAll();
}

// ---- age groups and score types -----------------------------------------------------------

namespace {

// Writes a birth-year band with its limits. Years 2008 and 2010, Gender "男" and AthletesLimited 20
// give "2008~2010:[仅男子](限报20人)". The caption adds "子" itself, so Gender has to be the bare
// character.
QString BandCaption(JsonRef rows, int i)
{
    QString caption = RowText(rows, i, "StartBirthYear") + u'~' + RowText(rows, i, "EndBirthYear") + u':';
    const QString gender = RowText(rows, i, "Gender");
    if (!gender.isEmpty())
        caption += QStringLiteral("[仅") + gender + QStringLiteral("子]");
    // The sign carries meaning: positive is a limit, negative closes the band to entries, and 0
    // shows nothing.
    const int athletes = Int(rows, i, "AthletesLimited");
    if (athletes > 0)
        caption += QStringLiteral("(限报") + RowText(rows, i, "AthletesLimited") + QStringLiteral("人)");
    else if (athletes < 0)
        caption += QStringLiteral("(不可报名)");
    // This limit and the two after it have no closed state; only a positive value is shown.
    if (Int(rows, i, "EventsLimited") > 0)
        caption += QStringLiteral("(限报") + RowText(rows, i, "EventsLimited") + QStringLiteral("项/人)");
    if (Int(rows, i, "EventAthletesLimited") > 0)
        caption += QStringLiteral("(每项限报") + RowText(rows, i, "EventAthletesLimited") + QStringLiteral("人)");
    if (Int(rows, i, "AthletesPercent") > 0)
        caption += QStringLiteral("(不超过") + RowText(rows, i, "AthletesPercent") + QStringLiteral("%)");
    return caption;
}

// The limits of one delegation inside a band, with the same sign rule as BandCaption: -1 athletes
// reads "不可报名", 0 leaves the limit out.
QString DelegationLimitCaption(JsonRef rows, int i)
{
    QString caption = RowText(rows, i, "DelegationName") + u':';
    const int athletes = Int(rows, i, "DelegationAthletes");
    if (athletes >= 1)
        caption += QStringLiteral("(限报") + RowText(rows, i, "DelegationAthletes") + QStringLiteral("人)");
    else if (athletes < 0)
        caption += QStringLiteral("(不可报名)");
    if (Int(rows, i, "DelegationEvents") > 0)
        caption += QStringLiteral("(限报") + RowText(rows, i, "DelegationEvents") + QStringLiteral("项/人)");
    return caption;
}

// Place 1 with Score 9 and MedalType 0 gives "第1名:计9.0分;默认方式计牌". Place 2 with Score 7, MedalType 2
// and MedalAmount 0.5 gives "第2名:计7.0分;计银牌0.5枚".
QString PlaceCaption(JsonRef rows, int i)
{
    QString caption = QStringLiteral("第") + RowText(rows, i, "Place") + QStringLiteral("名:计") +
                      QString::asprintf("%.1f", TDM::ReadArrayFloat(rows, i, QStringLiteral("Score"))) +
                      QStringLiteral("分;");
    const int medal = Int(rows, i, "MedalType");
    // Type 0 returns early because the default way of counting has no medal amount to show.
    if (medal == 0)
        return caption + QStringLiteral("默认方式计牌");
    static const char *const words[] = {"计金牌", "计银牌", "计铜牌"};
    // The range test guards the array index: 1 to 3 map to slots 0 to 2. Any other type gets the
    // "invalid" wording, still followed by the amount.
    caption += medal >= 1 && medal <= 3 ? QString::fromUtf8(words[medal - 1]) : QStringLiteral("无效计牌类别");
    return caption + QString::asprintf("%.1f", TDM::ReadArrayFloat(rows, i, QStringLiteral("MedalAmount"))) +
           QStringLiteral("枚");
}

} // namespace

void TDM::LoadGroupAgeTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID, int *treeState)
{
    if (!tree)
        return;
    TreeRebuild rebuild(tree, false);
    // Cleared before the query here, so a failure leaves nothing but the failure node. That path
    // returns early and does not write treeState.
    rebuild.Clear();
    const JsonPtr rows = QueryRows(ListsSql::GroupAgeFields, ListsSql::GroupAgeTreeSql(orgID, gameID, sportID));
    if (!rows) {
        rebuild.AddFailure(nullptr, GetLastMessage());
        return;
    }
    QTreeWidgetItem *top = rebuild.Add(nullptr, QStringLiteral("年龄组分段设置"));
    const QStringList groupKeys{"OrgID",     "GameID",     "SportID",     "GroupID",
                                "GroupName", "GroupTitle", "GroupGender", "GenderTitle"};
    // A band carries its group's columns as well, so that code handling a selected band has the
    // identifying values without climbing to the parent.
    const QStringList bandKeys =
        groupKeys + QStringList{"StartBirthYear", "EndBirthYear",    "AthletesLimited", "EventAthletesLimited",
                                "EventsLimited",  "AthletesPercent", "Gender"};
    const QStringList unitKeys{
        "OrgID",        "GameID",         "GroupID",      "GroupName",          "GroupTitle",       "GroupGender",
        "GenderTitle",  "StartBirthYear", "EndBirthYear", "DelegationAthletes", "DelegationEvents", "EventsLimited",
        "DelegationID", "DelegationName"};
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *group = rebuild.Group(top, RowText(rows, i, "GroupID"), RowText(rows, i, "GroupTitle"),
                                               RowData(rows, i, groupKeys));
        // Within a group the start year alone identifies a band; rows that differ only in their
        // delegation meet in the same node.
        QTreeWidgetItem *band =
            rebuild.Group(group, RowText(rows, i, "StartBirthYear"), BandCaption(rows, i), RowData(rows, i, bandKeys));
        // A row without a delegation name describes the band alone and adds no child.
        if (!RowText(rows, i, "DelegationName").isEmpty())
            rebuild.Add(band, DelegationLimitCaption(rows, i), RowData(rows, i, unitKeys));
    }
    // The groups are the direct children of the heading, so they can be walked here without a
    // separate list. A group with 3 bands gets 3 as its count.
    for (int g = 0; g < top->childCount(); ++g)
        AppendCount(top->child(g), QStringLiteral("-"), top->child(g)->childCount(), QStringLiteral("项"));
    if (treeState)
        *treeState = 2;
    rebuild.Finish();
    tree->expandAll();
}

void TDM::LoadScoreTypeTree(QTreeWidget *tree, const QString &orgID, int gameID, int *treeState)
{
    if (!tree)
        return;
    TreeRebuild rebuild(tree, false);
    rebuild.Clear();
    const JsonPtr rows = QueryRows(ListsSql::ScoreTypeFields, ListsSql::ScoreTypeTreeSql(orgID, gameID));
    // As in LoadGroupAgeTree, a failed query leaves only the failure node and an unchanged
    // treeState.
    if (!rows) {
        rebuild.AddFailure(nullptr, GetLastMessage());
        return;
    }
    QTreeWidgetItem *top = rebuild.Add(nullptr, QStringLiteral("计分模式设置"));
    const QStringList typeKeys{"OrgID", "GameID", "ScoreTypeName", "ScoreTypeNo"};
    const QStringList placeKeys = typeKeys + QStringList{"Place", "Score", "MedalType", "MedalAmount"};
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        const QString caption = RowText(rows, i, "ScoreTypeName") + u'(' + RowText(rows, i, "ScoreTypeNo") + u')';
        // The key is the score type's number turned back into text, while the caption shows the
        // column as delivered.
        QTreeWidgetItem *type =
            rebuild.Group(top, QString::number(Int(rows, i, "ScoreTypeNo")), caption, RowData(rows, i, typeKeys));
        // A score type without places still gets its node, only with no children.
        if (!RowText(rows, i, "Place").isEmpty())
            rebuild.Add(type, PlaceCaption(rows, i), RowData(rows, i, placeKeys));
    }
    for (int t = 0; t < top->childCount(); ++t)
        AppendCount(top->child(t), QStringLiteral("-"), top->child(t)->childCount(), QStringLiteral("项"));
    if (treeState)
        *treeState = 2;
    rebuild.Finish();
    tree->expandAll();
}

// ---- a game's sports, groups and events ---------------------------------------------------

QTreeWidgetItem *TDM::LoadGameEventTree(QTreeWidget *tree, const QString &orgID, int *treeState, int gameID)
{
    if (!tree || orgID.isEmpty())
        return nullptr;
    // Decides which sports the query may return; this comes before the name look-up, which can end
    // the load.
    const ListsSql::SportScope scope = SportScopeOf(*this);
    QString gameName;
    if (!LookUpGameName(*this, tree, orgID, gameID, gameName))
        return nullptr;

    TreeRebuild rebuild(tree, true);
    const JsonPtr rows = QueryRows(ListsSql::GameEventFields, ListsSql::GameEventTreeSql(orgID, gameID, scope));
    rebuild.Clear();
    // Set before the rows are checked, so a failed event query still reports 4. A failed name
    // look-up has returned earlier and leaves the value alone.
    if (treeState)
        *treeState = 4;
    if (!rows) {
        rebuild.AddFailure(nullptr, GetLastMessage());
        return nullptr;
    }

    // These lists name the columns stored as data on the nodes of each level. The deeper levels
    // repeat the identifying columns of the levels above, so an event node can be used by itself.
    const QStringList gameKeys{"OrgID", "GameID", "GameName", "GameType", "GameAddress", "GameCode", "EnrollYear"};
    const QStringList sportKeys{"OrgID",     "GameID",      "SportID",        "GameType",
                                "SportName", "SportEnroll", "EntryStartDate", "EntryEndDate"};
    const QStringList groupKeys{"OrgID",     "GameID",          "SportID",          "SportEnroll",  "GroupID",
                                "GroupName", "Gender",          "StartBirthYear",   "EndBirthYear", "StartDate",
                                "EndDate",   "AthletesLimited", "SubstituteLimited"};
    const QStringList eventKeys{"OrgID",
                                "GameID",
                                "SportID",
                                "SportEnroll",
                                "GroupID",
                                "GroupName",
                                "Gender",
                                "EventID",
                                "EventName",
                                "EventTypeNo",
                                "ScoreTypeNo",
                                "EventClassNo",
                                "ResultTypeNo",
                                "EntriesLimited",
                                "EntryReservesLimited",
                                "EntryAthletesLimited",
                                "SubstituteLimited"};
    QList<QTreeWidgetItem *> games, sports, groups;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        bool created = false;
        QTreeWidgetItem *game = rebuild.Group(nullptr, RowText(rows, i, "GameID"), RowText(rows, i, "GameName"),
                                              RowData(rows, i, gameKeys), &created);
        if (created)
            games << game;
        const QString sportName = RowText(rows, i, "SportName");
        const QString sportCaption =
            sportName + u' ' + RowText(rows, i, "EntryStartDate") + u'~' + RowText(rows, i, "EntryEndDate");
        // The sport is keyed by name and ID, with a control character between them. Without it,
        // name "A1" with ID "2" and name "A" with ID "12" would both become "A12" and share a
        // node.
        QTreeWidgetItem *sport = rebuild.Group(game, sportName + QChar(0x1f) + RowText(rows, i, "SportID"),
                                               sportCaption, RowData(rows, i, sportKeys), &created);
        if (created)
            sports << sport;
        const QString groupID = RowText(rows, i, "GroupID");
        // A sport without groups has a row with an empty GroupID: the sport's node is kept and the
        // rest of the row skipped.
        if (groupID.isEmpty())
            continue;
        const QString groupCaption = GroupGenderWord(RowText(rows, i, "Gender")) + RowText(rows, i, "GroupName") +
                                     u' ' + RowText(rows, i, "StartBirthYear") + u'~' +
                                     RowText(rows, i, "EndBirthYear");
        QTreeWidgetItem *group = rebuild.Group(sport, groupID, groupCaption, RowData(rows, i, groupKeys), &created);
        if (created)
            groups << group;
        // Events are added without a key, so each row with an EventID makes a leaf of its own.
        if (!RowText(rows, i, "EventID").isEmpty())
            rebuild.Add(group, RowText(rows, i, "EventName"), RowData(rows, i, eventKeys));
    }
    // From here on captions show direct children: events in a group, groups in a sport, sports in
    // a game.
    for (QTreeWidgetItem *group : groups)
        AppendCount(group, QStringLiteral("【"), group->childCount(), QStringLiteral("项】"));
    for (QTreeWidgetItem *sport : sports)
        AppendCount(sport, QStringLiteral("【"), sport->childCount(), QStringLiteral("组】"));
    for (QTreeWidgetItem *game : games)
        AppendCount(game, QStringLiteral("【"), game->childCount(), QStringLiteral("项】"));

    // value(0) gives null for an empty list. A game whose query returned no rows then still gets a
    // node, made from the looked-up name and the caller's IDs; it carries only those three values,
    // not the other gameKeys.
    QTreeWidgetItem *gameNode = games.value(0);
    if (!gameNode) {
        Json data = Json::object();
        data["OrgID"] = ToUtf8(orgID);
        data["GameID"] = ToUtf8(QString::number(gameID));
        data["GameName"] = ToUtf8(gameName);
        gameNode = rebuild.Add(nullptr, gameName, data);
    }
    rebuild.Finish();
    // Everything is closed first and only the game opened, so the user sees its sports with their
    // groups folded. The caller gets this node back.
    tree->collapseAll();
    gameNode->setExpanded(true);
    return gameNode;
}

// ---- arranged events ----------------------------------------------------------------------

namespace {

QString ArrangedEventText(JsonRef rows, int i, const QString &genderWord)
{
    const QString name = RowText(rows, i, "Eventname");
    // Either the flag or one of the three words in the name marks an entry that stands for a
    // document. It is shown by its name alone, since gender, group and round would not fit it.
    const bool documentOnly = Int(rows, i, "OnlyDocType") > 0 || name.contains(QStringLiteral("成绩册")) ||
                              name.contains(QStringLiteral("秩序册")) || name.contains(QStringLiteral("信息公告"));
    if (documentOnly)
        return name;
    // For a competition the parts are joined without separators: "男子", "甲组", "100米" and "决赛" read
    // "男子甲组100米决赛".
    return genderWord + RowText(rows, i, "groupName") + name + RowText(rows, i, "Round") + RowText(rows, i, "Matchno") +
           RowText(rows, i, "grouping");
}

// Isfinal is tested first, so a row with both flags set gets the filled star only.
QString FinalMark(JsonRef rows, int i)
{
    if (Int(rows, i, "Isfinal") > 0)
        return QStringLiteral("★");
    if (Int(rows, i, "IsScheduleFinal") > 0)
        return QStringLiteral("☆");
    return QString();
}

} // namespace

void TDM::LoadArrangedEventTree(QTreeWidget *tree, const QString &orgID, int gameID, const QString &sportID,
                                int *treeState)
{
    if (!tree || orgID.isEmpty())
        return;
    const ListsSql::SportScope scope = SportScopeOf(*this);
    QString gameName;
    if (!LookUpGameName(*this, tree, orgID, gameID, gameName))
        return;

    TreeRebuild rebuild(tree, true);
    const JsonPtr rows =
        QueryRows(ListsSql::ArrangedEventFields, ListsSql::ArrangedEventTreeSql(orgID, gameID, sportID, scope));
    rebuild.Clear();
    QTreeWidgetItem *game = rebuild.Add(nullptr, gameName);
    // The failure appears below the game's node, and the method carries on to set treeState and
    // finish the tree.
    if (!rows)
        rebuild.AddFailure(game, GetLastMessage());

    int total = 0;
    QList<QTreeWidgetItem *> sports, days;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        bool created = false;
        // Each pair gives the name in the node data first, then the column it is read from. The
        // data uses lower-case names, unlike the nodes of LoadGameEventTree.
        const Json sportData = RowDataAs(
            rows, i, {{"orgid", "OrgID"}, {"gameid", "GameID"}, {"sportid", "SportID"}, {"sportname", "SportName"}});
        QTreeWidgetItem *sport =
            rebuild.Group(game, RowText(rows, i, "SportID"), RowText(rows, i, "SportName"), sportData, &created);
        if (created)
            sports << sport;
        const QString gameDate = RowText(rows, i, "GameDate");
        const QString eventName = RowText(rows, i, "Eventname");
        // A row with neither date nor event name stands for a sport with nothing arranged: its
        // node stays, and the row is not counted. If one of the two is present, the row goes on.
        if (gameDate.isEmpty() && eventName.isEmpty())
            continue;
        Json dayData = sportData;
        dayData["gamedate"] = ToUtf8(gameDate);
        // Days are keyed below their sport, so the same date under two sports makes two nodes with
        // separate counts.
        QTreeWidgetItem *day = rebuild.Group(sport, gameDate, gameDate, dayData, &created);
        if (created)
            days << day;

        // Counted only after the skip above, so the totals on game, sport and day cover arranged
        // events alone.
        ++total;
        ++rebuild.Count(sport);
        ++rebuild.Count(day);
        const QString gender = RowText(rows, i, "gender");
        const QString genderWord = ScheduleGenderWord(gender);
        const QString caption =
            RowText(rows, i, "StartTime") + u' ' + ArrangedEventText(rows, i, genderWord) + FinalMark(rows, i);
        Json data = RowDataAs(rows, i,
                              {{"orgid", "OrgID"},
                               {"gameid", "GameID"},
                               {"sportid", "SportID"},
                               {"sportname", "SportName"},
                               {"scheduleid", "Arrange_No"},
                               {"gender", "gender"},
                               {"groupid", "groupID"},
                               {"eventid", "EventID"},
                               {"gamedate", "GameDate"},
                               {"scoretypeno", "ScoreTypeNo"},
                               {"scoretypename", "ScoreTypeName"}});
        // The title holds gender, group and event name but not the round, match or start time,
        // which only the caption shows.
        data["eventtitle"] = ToUtf8(genderWord + RowText(rows, i, "groupName") + eventName);
        rebuild.Add(day, caption, data);
    }
    for (QTreeWidgetItem *sport : sports)
        AppendCount(sport, QStringLiteral("【共"), rebuild.Count(sport), QStringLiteral("项】"));
    for (QTreeWidgetItem *day : days)
        AppendCount(day, QStringLiteral("【共"), rebuild.Count(day), QStringLiteral("项】"));
    if (treeState)
        *treeState = 4;
    // The game's total comes from the loop's own counter, as its direct children are sports and
    // not events.
    AppendCount(game, QStringLiteral("【共"), total, QStringLiteral("项】"), true);
    rebuild.Finish();
    tree->expandAll();
}
