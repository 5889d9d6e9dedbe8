// The data module's fillers and finders on widgets, and its small text tools.
#include "DataModule.h"

#include "TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

// Uses column 0 under Qt::UserRole, the slot NodeJson reads; change column or role in both, or the
// tree finders see no ids.
void SetNodeJson(QTreeWidgetItem *item, const Json &node)
{
    if (item)
        item->setData(0, Qt::UserRole, QVariant::fromValue(node));
}

Json NodeJson(const QTreeWidgetItem *item)
{
    if (!item)
        return Json();
    const QVariant data = item->data(0, Qt::UserRole);
    return data.canConvert<Json>() ? data.value<Json>() : Json();
}

// ---- fillers --------------------------------------------------------------------------------

namespace {
// Adds the display (and key) texts of every row; the control was emptied or not by the caller.
int addRows(QComboBox *combo, JsonRef rows, const QString &displayField, const QString &keyField, QStringList *keys)
{
    const int n = rows->is_array() ? int(rows->size()) : 0;
    for (int i = 0; i < n; ++i) {
        combo->addItem(TDM::ReadArrayText(rows, i, displayField));
        // One key goes in per row, an empty one when no key field is named, so the keys added here
        // stay in step with the items: SelectComboByKey uses a key's position as the item index.
        if (keys)
            *keys << (keyField.isEmpty() ? QString() : TDM::ReadArrayText(rows, i, keyField));
    }
    return n;
}

// Items and keys are emptied together or kept together; clearing just one would shift later keys
// against their items.
void startFill(QComboBox *combo, bool append, QStringList *keys)
{
    if (append)
        return;
    combo->clear();
    if (keys)
        keys->clear();
}
} // namespace

// The list is emptied before any check, so an empty field name or a query without rows leaves it
// empty unless append is set. The result counts the rows added, not the list: two rows appended to
// three entries give 2.
int TDM::FillListFromQuery(QStringList &list, const QString &fieldName, const QString &sql, bool append)
{
    if (!append)
        list.clear();
    if (fieldName.isEmpty())
        return 0;
    const JsonPtr rows = QueryRows(fieldName, sql);
    if (!rows || !rows->is_array())
        return 0;
    const int n = int(rows->size());
    for (int i = 0; i < n; ++i)
        list << ReadArrayText(rows, i, fieldName);
    return n;
}

int TDM::FillComboFromQuery(QComboBox *combo, const QString &fieldName, const QString &sql, bool append)
{
    return FillComboFromQueryEx(combo, fieldName, sql, append, QString(), nullptr);
}

int TDM::FillComboFromQueryEx(QComboBox *combo, const QString &displayField, const QString &sql, bool append,
                              const QString &keyField, QStringList *keys)
{
    Q_ASSERT(combo);
    if (!combo)
        return 0;
    startFill(combo, append, keys);
    int n = 0;
    if (!displayField.isEmpty()) {
        // With display field Name and key field ID the query is asked for "Name;ID", so one pass
        // over the rows can supply both texts.
        const QString titles = keyField.isEmpty() ? displayField : displayField + u';' + keyField;
        if (const JsonPtr rows = QueryRows(titles, sql))
            n = addRows(combo, rows, displayField, keyField, keys);
    }
    // QComboBox makes the first item added to an empty control current; this undoes it, and on
    // append it drops an earlier selection too.
    combo->setCurrentIndex(-1);
    return n;
}

int TDM::FillComboEditFromQuery(QComboBox *combo, const QString &fieldName, const QString &sql, bool append)
{
    return FillComboFromQueryEx(combo, fieldName, sql, append, QString(), nullptr);
}

int TDM::FillComboEditFromQueryEx(QComboBox *combo, const QString &displayField, const QString &sql, bool append,
                                  const QString &keyField, QStringList *keys)
{
    return FillComboFromQueryEx(combo, displayField, sql, append, keyField, keys);
}

int TDM::FillComboEditFromRows(QComboBox *combo, const QString &fieldName, JsonRef rows, bool append)
{
    return FillComboEditFromRowsEx(combo, fieldName, rows, append, QString(), nullptr);
}

int TDM::FillComboEditFromRowsEx(QComboBox *combo, const QString &displayField, JsonRef rows, bool append,
                                 const QString &keyField, QStringList *keys)
{
    Q_ASSERT(combo);
    if (!combo)
        return 0;
    startFill(combo, append, keys);
    const int n = displayField.isEmpty() || rows.isNull() ? 0 : addRows(combo, rows, displayField, keyField, keys);
    combo->setCurrentIndex(-1);
    return n;
}

void TDM::FillComboFromList(QComboBox *combo, const QStringList &list)
{
    Q_ASSERT(combo);
    if (!combo)
        return;
    const QStringList entries = list; // the list may be the combo's own source
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
}

// ---- finders and selectors ------------------------------------------------------------------

int TDM::IndexOfComboText(const QComboBox *combo, const QString &text)
{
    if (!combo)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return i;
    return -1;
}

int TDM::IndexOfComboEditText(const QComboBox *combo, const QString &text)
{
    return IndexOfComboText(combo, text);
}

int TDM::IndexOfListText(const QStringList *list, const QString &text)
{
    return list ? int(list->indexOf(text)) : -1;
}

int TDM::SelectComboText(QComboBox *combo, const QString &text)
{
    const int index = IndexOfComboText(combo, text);
    if (combo)
        combo->setCurrentIndex(index);
    return index;
}

int TDM::SelectComboEditText(QComboBox *combo, const QString &text)
{
    return SelectComboText(combo, text);
}

// Takes the key's position as the item index: with keys 7, 9, 12 the key 9 selects item 1. Of
// equal keys the first counts, so in a list filled without a key field an empty key finds position
// 0. A null combo skips the check against the item count.
int TDM::SelectComboByKey(QComboBox *combo, const QStringList *keys, const QString &key)
{
    int index = IndexOfListText(keys, key);
    if (combo) {
        if (index >= combo->count())
            index = -1; // a key list longer than the items selects nothing
        combo->setCurrentIndex(index);
    }
    return index;
}

int TDM::SelectComboEditByKey(QComboBox *combo, const QStringList *keys, const QString &key)
{
    return SelectComboByKey(combo, keys, key);
}

void TDM::SelectComboIndex(QComboBox *combo, int index)
{
    if (!combo)
        return;
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

void TDM::SetChecked(QCheckBox *box, int flag)
{
    if (box)
        box->setChecked(flag != 0);
}

// ---- game tree ------------------------------------------------------------------------------

namespace {
QString nodeText(const QTreeWidgetItem *item, const char *key)
{
    return TDM::ReadObjectText(NodeJson(item), QString::fromLatin1(key));
}

void collapseAll(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        collapseAll(item->child(i));
    item->setExpanded(false);
}
} // namespace

// The tree is read as three levels: the first top-level item is the game, its children the sports,
// theirs the groups. Ids come from the stored JSON, not the visible texts. An empty groupID asks
// for the sport itself; one that is not found gives null, not the sport.
QTreeWidgetItem *TDM::FindGameTreeItem(const QTreeWidget *tree, const QString &gameID, const QString &sportID,
                                       const QString &groupID)
{
    QTreeWidgetItem *root = tree ? tree->topLevelItem(0) : nullptr;
    if (!root || nodeText(root, "GameID") != gameID)
        return nullptr;
    QTreeWidgetItem *sport = nullptr;
    for (int i = 0; i < root->childCount() && !sport; ++i) {
        QTreeWidgetItem *child = root->child(i);
        if (nodeText(child, "GameID") == gameID && nodeText(child, "SportID") == sportID)
            sport = child;
    }
    if (!sport || groupID.isEmpty())
        return sport;
    for (int i = 0; i < sport->childCount(); ++i) {
        QTreeWidgetItem *child = sport->child(i);
        if (nodeText(child, "GameID") == gameID && nodeText(child, "SportID") == sportID &&
            nodeText(child, "GroupID") == groupID)
            return child;
    }
    return nullptr;
}

// Everything is folded before the search so that an earlier branch does not stay open. When
// nothing matches, the root is returned and the current item left as it was, so a non-null result
// does not prove a match.
QTreeWidgetItem *TDM::SelectGameTreeItem(QTreeWidget *tree, const QString &gameID, const QString &sportID,
                                         const QString &groupID)
{
    QTreeWidgetItem *root = tree ? tree->topLevelItem(0) : nullptr;
    if (root) {
        collapseAll(root);
        root->setExpanded(true);
    }
    QTreeWidgetItem *found = FindGameTreeItem(tree, gameID, sportID, groupID);
    if (!found)
        return root;
    found->setExpanded(true);
    tree->setCurrentItem(found);
    return found;
}

QTreeWidgetItem *TDM::SelectGameSportItem(QTreeWidget *tree, const QString &gameID, const QString &sportID)
{
    return SelectGameTreeItem(tree, gameID, sportID, QString());
}

// ---- texts ----------------------------------------------------------------------------------

void TDM::SplitText(const QString &text, const QString &delimiter, QStringList &list)
{
    // The list is emptied before the text is read, so text and delimiter must not be references to
    // its own entries.
    list.clear();
    // An empty delimiter is found at every position without moving the search on, so the loop
    // below would not end; the text is kept whole instead.
    if (delimiter.isEmpty()) {
        if (!text.isEmpty())
            list << text;
        return;
    }
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(delimiter, from);
        if (at < 0)
            break;
        // Empty pieces are dropped: "a,,b," split at "," gives a and b, because the second comma
        // lies exactly at from and nothing remains behind the last.
        if (at > from)
            list << text.mid(from, at - from);
        from = at + delimiter.size();
    }
    if (from < text.size())
        list << text.mid(from);
}

void TDM::SplitToWorkList(const QString &text, const QString &delimiter)
{
    SplitText(text, delimiter, WorkList);
}

// Works from left to right and also catches occurrences formed by a replacement: taking "ab" out
// of "aabb" leaves "ab" after the first pass, the search steps back from 1 to 0, and the result is
// empty.
QString TDM::ReplaceAll(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    // When the new text holds the old one, rescanning it would never end: go on behind it.
    // Otherwise a replacement may create a new occurrence, which can start no earlier than
    // old-length - 1 characters before the inserted text.
    // A rule that keeps creating occurrences from its context gets the same treatment once the
    // replacements outnumber what any shrinking rule could need.
    bool onBehind = newText.contains(oldText);
    // Ten characters allow 56 replacements with stepping back; the 57th switches to going on
    // behind the inserted text, and onBehind is not reset. From then on the unsearched rest
    // shrinks with each pass, so the loop ends.
    const qsizetype limit = 4 * text.size() + 16;
    qsizetype passes = 0;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = result.indexOf(oldText, from);
        if (at < 0)
            break;
        result.replace(at, oldText.size(), newText);
        onBehind = onBehind || ++passes > limit;
        from = onBehind ? at + newText.size() : std::max<qsizetype>(0, at - oldText.size() + 1);
    }
    return result;
}

QString TDM::ReplaceText(const QString &text, const QString &oldText, const QString &newText)
{
    return ReplaceAll(text, oldText, newText);
}

// Encodes the UTF-8 bytes, so characters outside Latin-1 survive; DecodeBase64 has to read the
// same encoding.
QString TDM::EncodeBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString TDM::DecodeBase64(const QString &text)
{
    // The decoder skips line breaks and blanks.
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

double TDM::VersionToNumber(const QString &version)
{
    if (TrimText(version).isEmpty())
        return 0;
    // A part that is no whole number counts as 0; nothing here throws.
    const auto part = [](const QString &text) { return double(ParseInt(TrimText(text), 0)); };
    const qsizetype dot = version.indexOf(u'.');
    // Without a dot the number is returned unweighted: "7" gives 7, while "7.0" gives 7e10.
    if (dot < 0)
        return part(version);
    const double major = part(version.left(dot));
    QString rest = version.mid(dot + 1, 20);
    qsizetype next = rest.indexOf(u'.');
    if (next < 0)
        return major * 1e10 + part(rest) * 1e8;
    const double minor = part(rest.left(next));
    rest = rest.mid(next + 1, 20);
    next = rest.indexOf(u'.');
    if (next < 0)
        return major * 1e10 + minor * 1e8 + part(rest) * 1e4;
    const double build = part(rest.left(next));
    return major * 1e10 + minor * 1e8 + build * 1e4 + part(rest.mid(next + 1, 20));
}

QString TDM::AthleteStatusText(int athleteType, int enrollType, int status)
{
    const QString unknownStatus = QStringLiteral("未知状态");
    // Types above 20 are judged by status alone and enrollType is ignored. Status 2 differs among
    // them: 23 and 26 are still awaiting approval, the others may already compete.
    if (athleteType == 23 || athleteType == 26 || athleteType > 20) {
        const bool approving = athleteType == 23 || athleteType == 26;
        switch (status) {
        case 0:
            return QStringLiteral("未申报");
        case 2:
            return approving ? QStringLiteral("待审核") : QStringLiteral("可参赛");
        case 3:
            return QStringLiteral("需修改");
        case 4:
            return QStringLiteral("可参赛");
        default:
            return unknownStatus;
        }
    }
    switch (enrollType) {
    case 0:
    case 1: {
        static const char16_t *const registered[] = {u"注册未申报", u"注册被冻结", u"注册待审核", u"注册未通过",
                                                     u"注册已审核"};
        static const char16_t *const confirmed[] = {u"确认待申报", u"确认被冻结", u"确认待审核", u"确认未通过",
                                                    u"确认可参赛"};
        // Both tables have five entries indexed by status, so this check must come before the
        // lookup and change with them. For example, enrollType 1 with status 4 gives the last
        // confirmed text.
        if (status < 0 || status > 4)
            return unknownStatus;
        return QString::fromUtf16(enrollType == 0 ? registered[status] : confirmed[status]);
    }
    case 4:
    case 5:
        switch (status) {
        case 2:
            return QStringLiteral("注册待审核");
        case 3:
            return QStringLiteral("注册未通过");
        case 4:
            return QStringLiteral("注册已审核");
        // Here a status outside 2 to 4 reads as not yet declared by the school, not as unknown.
        default:
            return QStringLiteral("体校未申报");
        }
    case 3:
        return QStringLiteral("过期状态");
    case 6:
        return QStringLiteral("输送离校");
    case 7:
        return QStringLiteral("毕业离校");
    case 8:
        return QStringLiteral("备案状态");
    case 9:
        return QStringLiteral("已退役");
    default:
        return QStringLiteral("未知类别");
    }
}
