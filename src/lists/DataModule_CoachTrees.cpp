// The data module's trees of one school: coaches by group, game results, staff statistics.
#include "DataModule.h"
#include "ListsShared.h"
#include "ListsSql.h"

#include <QTreeWidget>

namespace {

// Gathers the logged-in user's organisation, staff number, sport, flag and power into the one
// value the SQL builders take. The coach tree also derives a group filter from it, while the other
// two trees hand it straight to their SQL.
ListsSql::CoachScope CoachScopeOf(const TDM &dm)
{
    ListsSql::CoachScope scope;
    scope.orgId = dm.OrgID;
    scope.staffId = dm.StaffID;
    scope.sport = dm.Sport;
    scope.userFlag = dm.UserFlag;
    scope.userPower = dm.UserPower;
    return scope;
}

// The group a coach user may see: empty for the whole school, "XX" (no group has that name)
// for nothing. A look-up that fails or finds no own row closes the tree rather than opening
// the whole school.
QString CoachGroupFilter(TDM &dm, const ListsSql::CoachScope &scope)
{
    // An empty filter means the whole school here, so refusal needs a value of its own and cannot
    // be an empty string.
    const QString closed = QStringLiteral("XX");
    if (!scope.isCoach())
        return QString();
    // Power 0 sees nothing and power 3 sees one group, found below; a coach with another power
    // gets the whole school without a look-up.
    if (scope.userPower == 0)
        return closed;
    if (scope.userPower != 3)
        return QString();
    const JsonPtr rows = dm.QueryRows(QStringLiteral("GroupName;StaffID;Name"), ListsSql::CoachGroupLookupSql(scope));
    // A failed query and one without rows both count as zero here, so both end closed.
    if (RowCountOf(rows) == 0)
        return closed;
    // Only the first row decides. A blank group name must become the closed value, because
    // returned as it is it would lift the filter.
    const QString group = TDM::ReadArrayText(rows, 0, QStringLiteral("GroupName"));
    return group.isEmpty() ? closed : group;
}

// Adds the bracketed part when either the title or the coach class is filled, the shortened title
// first. With both empty the caption is the bare name, without empty brackets.
QString CoachCaption(JsonRef rows, int i)
{
    const QString professional = RowText(rows, i, "Professional");
    const QString coachClass = RowText(rows, i, "CoachClass");
    QString caption = RowText(rows, i, "Name");
    if (!professional.isEmpty() || !coachClass.isEmpty())
        caption +=
            QStringLiteral("【") + ListsSql::AbbreviateProfessional(professional) + coachClass + QStringLiteral("】");
    return caption;
}

// Reads the two counters that the game result tree keeps on a node: slot 0 holds games, slot 1
// participations. Rows with 3 and 5 participations give 2 games and 8 participations in the
// caption; a node without games keeps its caption.
void AppendGameCounts(TreeRebuild &rebuild, QTreeWidgetItem *node)
{
    const int games = rebuild.Count(node, 0);
    if (games > 0)
        AppendCaption(node, QStringLiteral("【共%1项赛事，%2人次】").arg(games).arg(rebuild.Count(node, 1)));
}

} // namespace

// Builds root, group and coach levels from one row per coach and returns the number of rows.
// Without a tree or school it returns 0 and leaves the tree and treeState untouched; after a
// failed query it still sets treeState and shows the error under the root.
int TDM::LoadCoachGroupTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption, int *treeState)
{
    if (!tree || schoolID.isEmpty())
        return 0;
    const ListsSql::CoachScope scope = CoachScopeOf(*this);
    const QString filter = CoachGroupFilter(*this, scope);

    TreeRebuild rebuild(tree, true);
    const JsonPtr rows = QueryRows(ListsSql::CoachGroupFields, ListsSql::CoachGroupTreeSql(scope, schoolID, filter));
    rebuild.Clear();
    QTreeWidgetItem *root = rebuild.Add(nullptr, rootCaption);
    if (!rows)
        rebuild.AddFailure(root, GetLastMessage());

    int total = 0;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        const QString groupName = RowText(rows, i, "GroupName");
        const Json groupData =
            RowDataAs(rows, i, {{"groupname", "GroupName1"}, {"sport", "Sport"}, {"groupsport", "GroupName"}});
        // Rows that share a group name are collected under one node, so the name serves as both
        // key and caption.
        QTreeWidgetItem *group = rebuild.Group(root, groupName, groupName, groupData);
        ++total;
        rebuild.Add(group, CoachCaption(rows, i),
                    RowDataAs(rows, i, {{"staffid", "StaffID"}, {"name", "Name"}, {"groupsport", "GroupName"}}));
    }
    // The captions wait until all rows are in, because the child counts are final only then.
    for (int g = 0; g < root->childCount(); ++g)
        AppendCount(root->child(g), QStringLiteral("【共"), root->child(g)->childCount(), QStringLiteral("人】"));
    // A failed query gets no total, so the error is not shown beside a count that was never read.
    if (rows)
        AppendCount(root, QStringLiteral("【共"), total, QStringLiteral("人】"), true);
    // The staff statistics tree reports 3 as well, so this value alone does not tell the two
    // apart; the game result tree reports 4.
    if (treeState)
        *treeState = 3;
    rebuild.Finish();
    tree->expandAll();
    return total;
}

// Sorts one row per game into year, class and game levels and returns the number of rows. Both
// upper levels keep running counters, which become captions only after the last row.
int TDM::LoadAthleteGameResultTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption,
                                   int *treeState)
{
    if (!tree || schoolID.isEmpty())
        return 0;
    TreeRebuild rebuild(tree, true);
    const JsonPtr rows = QueryRows(ListsSql::GameResultFields,
                                   ListsSql::AthleteGameResultSql(CoachScopeOf(*this), IsSchoolOrg != 0, schoolID));
    rebuild.Clear();
    QTreeWidgetItem *root = rebuild.Add(nullptr, rootCaption + QStringLiteral("参赛成绩"));
    if (!rows)
        rebuild.AddFailure(root, GetLastMessage());

    int games = 0;
    QList<QTreeWidgetItem *> counted;
    const int n = RowCountOf(rows);
    for (int i = 0; i < n; ++i) {
        // One flag serves both Group calls of a row, so it must be read straight after each call,
        // before the next one overwrites it.
        bool created = false;
        const QString year = RowText(rows, i, "EnrollYear");
        QTreeWidgetItem *yearNode = rebuild.Group(root, year, year + QStringLiteral("年度"), Json(), &created);
        if (created)
            counted << yearNode;
        const QString gameClass = RowText(rows, i, "gameClass");
        // The class is looked up under its year node, so the same class in two years gives two
        // nodes with separate counts.
        QTreeWidgetItem *classNode =
            rebuild.Group(yearNode, gameClass, gameClass + QStringLiteral("类"), Json(), &created);
        if (created)
            counted << classNode;
        const int participations = ReadArrayInt(rows, i, QStringLiteral("Counts"));
        // Each row counts at both levels. In one year, a class A game with 3 participations and a
        // class B game with 5 give the year 2 games and 8 participations, and class A 1 and 3.
        for (QTreeWidgetItem *node : {yearNode, classNode}) {
            ++rebuild.Count(node, 0);
            rebuild.Count(node, 1) += participations;
        }
        ++games;
        rebuild.Add(
            classNode,
            RowText(rows, i, "gameName") + QStringLiteral("【") + RowText(rows, i, "Counts") + QStringLiteral("人次】"),
            RowDataAs(rows, i, {{"enrollyear", "EnrollYear"}, {"gameclass", "gameClass"}, {"gamename", "gameName"}}));
    }
    // The list holds each year and class node once, from its creation, so no caption gets its
    // count twice.
    for (QTreeWidgetItem *node : counted)
        AppendGameCounts(rebuild, node);
    if (treeState)
        *treeState = 4;
    rebuild.Finish();
    tree->expandAll();
    return games;
}

// Fills three fixed categories with a query each and returns the number of groups, not of people.
// A category whose query fails shows its own error, and the others are still loaded.
int TDM::LoadStaffStatisticsTree(QTreeWidget *tree, const QString &schoolID, const QString &rootCaption, int *treeState)
{
    if (!tree || schoolID.isEmpty())
        return 0;
    TreeRebuild rebuild(tree, true);
    rebuild.Clear();
    QTreeWidgetItem *root = rebuild.Add(nullptr, rootCaption);
    // The position in this array is also the category number passed to the SQL and condition
    // builders, so the order must match theirs.
    const QString categories[] = {QStringLiteral("项目(中心)"), QStringLiteral("职称职级"), QStringLiteral("教练类别")};
    QTreeWidgetItem *categoryNodes[3];
    for (int c = 0; c < 3; ++c)
        categoryNodes[c] = rebuild.Add(root, categories[c]);

    const ListsSql::CoachScope scope = CoachScopeOf(*this);
    int groups = 0;
    for (int c = 0; c < 3; ++c) {
        const JsonPtr rows =
            QueryRows(ListsSql::StaffStatisticsFields, ListsSql::StaffStatisticsSql(c, scope, schoolID));
        if (!rows)
            rebuild.AddFailure(categoryNodes[c], GetLastMessage());
        int sum = 0;
        const int n = RowCountOf(rows);
        for (int i = 0; i < n; ++i) {
            const QString groupName = RowText(rows, i, "GroupName");
            Json data = Json::object();
            data["groupname"] = ToUtf8(groupName);
            // The node carries the condition built from its category and group name, since the
            // name alone does not say which category it belongs to.
            data["constr"] = ToUtf8(ListsSql::StaffStatisticsGroupCondition(c, groupName));
            data["type"] = ToUtf8(RowText(rows, i, "Type"));
            rebuild.Add(categoryNodes[c],
                        groupName + QStringLiteral("【") + RowText(rows, i, "Counts") + QStringLiteral("人】"), data);
            // Groups of 4 and 6 people add 10 to the category's caption but 2 to the returned
            // count.
            sum += ReadArrayInt(rows, i, QStringLiteral("Counts"));
            ++groups;
        }
        AppendCount(categoryNodes[c], QStringLiteral("【共"), sum, QStringLiteral("人】"));
    }
    rebuild.Finish();
    tree->expandAll();
    if (treeState)
        *treeState = 3;
    return groups;
}
