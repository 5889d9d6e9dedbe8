/*
 * Builds SQL text and the column descriptions that go with it; it hands the text back without
 * running it. The athlete list and the count tables take their from and where clauses from the
 * same two helpers, so both read the register under the alias a and accept the same kind of filter
 * fragment. DetailSql goes another way: it turns the clicked row into conditions, splits a
 * ready-made select at its unions, adds the conditions to the chosen parts and joins those again.
 * A request that can't be met comes back as nullopt, or as an error text with ok left false.
 */
#include "ReportSql.h"

#include "ReportModel.h"
#include "SqlText.h"
#include "TextUtil.h"

#include <QRegularExpression>

namespace Paginex {

// The three lists match by position: the sixth field, IDCardNo, belongs to the sixth caption and
// to the width 150C. A column added or moved in one list must be added or moved in the others.
StandardColumns AthleteListColumns()
{
    return {QStringLiteral("fDBDW;fCSXM;fXM;fXB;fGl;IDCardNo"), QStringLiteral("单位;项目;姓名;性别;参赛年龄;身份证号"),
            QStringLiteral("110KC;80KC;70C;40C;60C;150C")};
}

// Guards names that go into SQL without quotes. An empty name, one that starts with a digit and
// one with Chinese letters or a dot all fail.
bool IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

namespace {

// The alias b exists only when the year is a number, so a filter that names b.fDeclared needs such
// a year. The outer join keeps athletes without a declaration row; their b columns are null.
QString registerFrom(const QString &year)
{
    QString from = QStringLiteral(" from tbAthlete_info a ");
    // The year names a table: only a number may go there.
    if (const auto y = SqlInt(TrimText(year)))
        from += QStringLiteral("left outer join tbAthlete_Declared_") + *y +
                QStringLiteral(" b on a.OrgID=b.OrgID and a.fGlid=b.fGlid ");
    return from;
}

// The OrgID condition is written in every case, which is why all later pieces, the caller's filter
// included, can begin with "and". A unit or sport of blanks counts as empty and adds nothing.
QString registerWhere(const QString &orgID, const QString &unit, const QString &sport, const QString &filter)
{
    QString where = QStringLiteral(" where a.OrgID=") + SqlStr(orgID) + u' ';
    if (!TrimText(unit).isEmpty())
        where += QStringLiteral(" and a.fDBDW=") + SqlStr(unit) + u' ';
    if (!TrimText(sport).isEmpty())
        where += QStringLiteral(" and a.fCSXM=") + SqlStr(sport) + u' ';
    return where + filter;
}

} // namespace

QString AthleteListSql(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                       const QString &year, const QString &breakField)
{
    QString order = QStringLiteral(" order by ");
    const QString brk = TrimText(breakField);
    // A break field that is not a plain name is dropped and the standard order stays. With "fGl"
    // the order becomes a.fGl,a.fDBDW,a.fCSXM,a.fXM, so rows with the same break value stand
    // together.
    if (IsPlainIdentifier(brk))
        order += QStringLiteral("a.") + brk + u',';
    order += QStringLiteral("a.fDBDW,a.fCSXM,a.fXM");
    return QStringLiteral("select a.*") + registerFrom(year) + registerWhere(orgID, unit, sport, filter) + order;
}

namespace {

// The register's states an approval table counts: not declared, awaiting review, not passed,
// reviewed. The first only where the filter lets such athletes into the declared count.
struct ReviewColumn
{
    const char *condition;
    // Serves both as the alias in the select and as the name in the field list, so the two can't
    // drift apart.
    const char *field;
    const char *caption;
    bool undeclared;
};
constexpr ReviewColumn ReviewColumns[] = {{"a.Status<2", "Undeclared", "未申报", true},
                                          {"a.Status=2", "Waiting", "待审核", false},
                                          {"a.Status=3", "Refused", "未通过", false},
                                          {"a.Status=4", "Approved", "已审核", false}};

// Whether athletes not declared yet (status 0 or 1) pass the filter: not when it keeps to the
// year's declared ones or to a status of 2 or more.
bool admitsUndeclared(const QString &filter)
{
    // The word boundaries keep a value such as 10, or an alias that merely ends in b, from
    // counting as a match.
    static const QRegularExpression declared(QStringLiteral("\\bb\\.fDeclared\\s*=\\s*1\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Only =, > and >= are recognised. Any other form, such as "a.Status in (2,3)", leaves the
    // answer true, and the undeclared column is then shown.
    static const QRegularExpression status(QStringLiteral("\\ba\\.Status\\s*(>=|=|>)\\s*(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (declared.match(filter).hasMatch())
        return false;
    for (auto it = status.globalMatch(filter); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Turns the comparison into the lowest status it lets through: ">1" gives 2 and shuts the
        // undeclared out, while ">=1" gives 1 and still admits status 1.
        const int least = m.captured(2).toInt() + (m.captured(1) == QStringLiteral(">") ? 1 : 0);
        if (least >= 2)
            return false;
    }
    return true;
}

} // namespace

// The grouping code picks the columns to group by; the report code matters only for the approval
// columns. Select list, fields, captions and widths are appended to in the same order, which keeps
// the n-th entry of each about the same column.
std::optional<TotalListQuery> TotalListSql(const QString &orgID, const QString &unit, const QString &sport,
                                           const QString &filter, const QString &year, int report, int grouping)
{
    struct GroupColumn
    {
        const char *expr;
        const char *caption;
    };
    QList<GroupColumn> groups;
    switch (grouping) {
    case 11:
        groups = {{"a.fDBDW", "单位"}};
        break;
    case 12:
        groups = {{"a.fCSXM", "项目"}};
        break;
    case 13:
        groups = {{"a.fGl", "参赛年龄"}};
        break;
    case 14:
        // In an 18-digit identity number the characters 7 to 10 are the year of birth.
        groups = {{"substring(a.IDCardNo,7,4)", "出生年份"}};
        break;
    case 15:
        groups = {{"a.fXTXMC", "就读学校"}, {"a.fBKDD", "年级"}};
        break;
    case 16:
        groups = {{"a.fBKDD", "学籍年级"}};
        break;
    case 18:
        groups = {{"a.fXTXMC", "学校"}, {"a.fCSXM", "队伍"}};
        break;
    default:
        return std::nullopt;
    }
    QStringList exprs, selected, fields, captions, widths;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QString expr = QString::fromUtf8(groups.at(i).expr);
        // The first group is GroupName and the second GroupName2, since the index starts at 0.
        const QString name = i == 0 ? QStringLiteral("GroupName") : QStringLiteral("GroupName%1").arg(i + 1);
        exprs.append(expr);
        selected.append(expr + QStringLiteral(" as ") + name);
        fields.append(name);
        captions.append(QString::fromUtf8(groups.at(i).caption));
        // The first group carries the total's label; a repeated school is shown once.
        widths.append(i == 0 ? (groups.size() > 1 ? QStringLiteral("200GKC") : QStringLiteral("200GC"))
                             : QStringLiteral("100C"));
    }
    // The approval tables count, beside the declared athletes, those in each review state.
    const bool approval = report == 23 && (grouping == 11 || grouping == 12);
    QString counts = QStringLiteral(",count(*) as Counts");
    fields.append(QStringLiteral("Counts"));
    captions.append(approval ? QStringLiteral("申报人数") : QStringLiteral("人数"));
    widths.append(QStringLiteral("100TC"));
    if (approval) {
        const bool undeclared = admitsUndeclared(filter);
        for (const ReviewColumn &c : ReviewColumns) {
            if (c.undeclared && !undeclared)
                continue;
            const QString field = QString::fromLatin1(c.field);
            // Each row adds 1 or 0, so the sum is the number of athletes in that state within the
            // group.
            counts += QStringLiteral(",sum(case when ") + QString::fromLatin1(c.condition) +
                      QStringLiteral(" then 1 else 0 end) as ") + field;
            fields.append(field);
            captions.append(QString::fromUtf8(c.caption));
            widths.append(QStringLiteral("80TC"));
        }
    }
    TotalListQuery q;
    // The expressions are repeated in "group by" because the aliases given in the select list are
    // not generally usable there.
    q.sql = QStringLiteral("select ") + selected.join(u',') + counts + registerFrom(year) +
            registerWhere(orgID, unit, sport, filter) + QStringLiteral(" group by ") + exprs.join(u',') +
            QStringLiteral(" order by ") + exprs.join(u',');
    // For grouping 15 outside the approval tables the fields are "GroupName;GroupName2;Counts" and
    // the widths "200GKC;100C;100TC".
    q.fields = fields.join(u';');
    q.captions = captions.join(u';');
    q.widths = widths.join(u';');
    return q;
}

// A single "#" item anywhere switches the whole list to reading by column: with the items "",
// "#x", "" only column 1 links. Without one the items are row keys, so their number says nothing
// about the columns.
bool IsLinkedColumn(const QStringList &linkItems, int column)
{
    bool aligned = false;
    for (const QString &item : linkItems)
        aligned = aligned || TrimText(item).startsWith(u'#');
    if (!aligned)
        return !linkItems.isEmpty() && column >= 0;
    return column >= 0 && column < linkItems.size() && !TrimText(linkItems.at(column)).isEmpty();
}

namespace {

// "lhs=%Field%", "lhs=@Field@" or a bare "Field": the condition that fixes the clicked row.
std::optional<QString> keyCondition(const QString &item, const Json &row, QString &error)
{
    // The back reference makes the closing sign equal the opening one, so "%Age@" is no marker.
    static const QRegularExpression marker(QStringLiteral("([%@])([A-Za-z_][A-Za-z0-9_]*)\\1"));
    const QRegularExpressionMatch m = marker.match(item);
    if (!m.hasMatch()) {
        // A bare item becomes part of the SQL as a column name, so it has to pass the name check
        // first.
        if (!IsPlainIdentifier(item)) {
            error = QStringLiteral("明细链接项无效：") + item;
            return std::nullopt;
        }
        return item + u'=' + SqlStr(RowValue(row, item));
    }
    const QString value = RowValue(row, m.captured(2));
    QString literal;
    // The value will stand without quotes, so anything that does not parse as a number stops the
    // whole detail query.
    if (m.captured(1) == QStringLiteral("@")) {
        const auto number = SqlNum(value);
        if (!number) {
            error = QStringLiteral("明细条件不是数字：") + value;
            return std::nullopt;
        }
        literal = *number;
    } else {
        literal = SqlStr(value);
    }
    QString cond = item;
    // Only the marker is replaced; the operator and the text around it stay. "a.Age>=@Age@" with
    // 15 in the row becomes "a.Age>=15".
    cond.replace(m.capturedStart(0), m.capturedLength(0), literal);
    return cond;
}

QString appendCondition(const QString &part, const QString &cond)
{
    // Matched as a whole word in any letter case, to choose between opening a where clause and
    // extending one. The blank put after the condition keeps it apart from an order clause that
    // follows.
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    QString out = part;
    while (out.endsWith(u' '))
        out.chop(1);
    return out + (where.match(part).hasMatch() ? QStringLiteral(" and ") : QStringLiteral(" where ")) + cond + u' ';
}

} // namespace

// The row keys apply to every chosen union part, and the clicked column may add one more condition
// and narrow the choice of parts. Any failure returns early with ok still false.
DetailQuery DetailSql(const QString &detailSql, const QString &order, const QStringList &linkItems, const Json &row,
                      int column)
{
    DetailQuery out;
    QStringList conds;
    for (const QString &raw : linkItems) {
        const QString item = TrimText(raw);
        // An empty item merely holds a column's place, and a "#" item counts only for its own
        // column, which is handled below.
        if (item.isEmpty() || item.startsWith(u'#'))
            continue;
        const auto cond = keyCondition(item, row, out.error);
        if (!cond)
            return out;
        conds.append(*cond);
    }
    // The clicked column's own condition and the union parts it applies to.
    int firstPart = 1;
    // Without a selector the range runs from 1 to the largest int and so takes in all parts.
    int lastPart = std::numeric_limits<int>::max();
    if (column >= 0 && column < linkItems.size()) {
        QString item = TrimText(linkItems.at(column));
        if (item.startsWith(u'#')) {
            item.remove(0, 1);
            // "#a.Status=4&U2-U3" gives parts 2 to 3 and the condition a.Status=4; "&U2" alone
            // means part 2 only.
            static const QRegularExpression sel(QStringLiteral("&U(\\d+)(?:-U?(\\d+))?\\s*$"));
            const QRegularExpressionMatch m = sel.match(item);
            if (m.hasMatch()) {
                firstPart = ParseInt(m.captured(1), 1);
                lastPart = m.captured(2).isEmpty() ? firstPart : ParseInt(m.captured(2), firstPart);
                item.truncate(m.capturedStart(0));
            }
            item = TrimText(item);
            // An item such as "#&U2" chooses a part without adding a condition.
            if (!item.isEmpty())
                conds.append(item);
        }
    }
    static const QRegularExpression unionWord(QStringLiteral("\\s+union(\\s+all)?\\s+"),
                                              QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    // Entry i is the separator between parts i and i+1, kept as written so that "union all" is not
    // turned into "union".
    QStringList joins;
    qsizetype pos = 0;
    for (auto it = unionWord.globalMatch(detailSql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        parts.append(detailSql.mid(pos, m.capturedStart(0) - pos));
        joins.append(m.captured(0));
        pos = m.capturedEnd(0);
    }
    parts.append(detailSql.mid(pos));
    QString sql;
    bool any = false;
    for (int i = 0; i < parts.size(); ++i) {
        const int number = i + 1;
        if (number < firstPart || number > lastPart)
            continue;
        QString part = parts.at(i);
        // The brackets around each condition keep an "or" inside one from reaching into the next.
        if (!conds.isEmpty())
            part = appendCondition(part, u'(' + conds.join(QStringLiteral(") and (")) + u')');
        // The first part kept gets no separator. When parts 2 and 3 are chosen, the one written is
        // the separator that stood between them.
        if (any)
            sql += joins.value(i - 1, QStringLiteral(" union "));
        sql += part;
        any = true;
    }
    // Happens when the selector points past the end, for example "&U3" on a select with two parts.
    if (!any) {
        out.error = QStringLiteral("明细链接所选的查询部分不存在。");
        return out;
    }
    out.ok = true;
    // The order is added once at the very end, because in a union it sorts the combined result.
    out.sql = sql + order;
    return out;
}

} // namespace Paginex
