/*
 * Gives the data module's loaders their row readers and the two scoped rebuilders for tree and
 * list views. A loader constructs a rebuilder, adds nodes or items from the reply's rows, and lets
 * the destructor switch painting back on. TreeRebuild also remembers its nodes by parent and key,
 * so rows of one group may arrive in any order. The views are held through QPointer, so a view
 * destroyed meanwhile turns the later calls into no-ops.
 */
#include "ListsShared.h"

#include "DataModule.h"
#include "TextUtil.h"

#include <QFile>
#include <QListWidget>
#include <QTreeWidget>

QString RowText(JsonRef rows, int i, const char *column)
{
    return TDM::ReadArrayText(rows, i, QString::fromUtf8(column));
}

int RowCountOf(JsonRef rows)
{
    return rows && rows->is_array() ? int(rows->size()) : 0;
}

int CallFailureCode(const TDM &dm)
{
    const int code = dm.GetLastCode();
    // A failed call may still leave code 0, which callers read as success, so 0 becomes -1.
    return code != 0 ? code : -1;
}

bool ReadFileBase64(const QString &fileName, QString &base64)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // An empty file gives an empty text and still returns true.
    base64 = QString::fromLatin1(file.readAll().toBase64());
    return true;
}

int NodeLevel(const QTreeWidgetItem *item)
{
    int level = 0;
    // The item itself is counted, so a child of a top-level node gives 2 and a null item gives 0.
    for (; item; item = item->parent())
        ++level;
    return level;
}

Json RowData(JsonRef rows, int i, const QStringList &columns)
{
    Json data = Json::object();
    for (const QString &column : columns)
        data[ToUtf8(column)] = ToUtf8(TDM::ReadArrayText(rows, i, column));
    return data;
}

Json RowDataAs(JsonRef rows, int i, std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json data = Json::object();
    for (const auto &[key, column] : pairs)
        data[key] = ToUtf8(TDM::ReadArrayText(rows, i, QString::fromUtf8(column)));
    return data;
}

QString LoadFailureText(const QString &message)
{
    const QString reason = TrimText(message);
    return reason.isEmpty() ? QStringLiteral("数据读取失败！") : QStringLiteral("数据读取失败：") + reason;
}

// ---- trees --------------------------------------------------------------------------------

TreeRebuild::TreeRebuild(QTreeWidget *tree_, bool waitCursor)
    : tree(tree_)
{
    if (!tree)
        return;
    if (waitCursor) {
        // The flag lets the destructor unset only a cursor that was set here.
        tree->setCursor(Qt::WaitCursor);
        cursorSet = true;
    }
    tree->setUpdatesEnabled(false);
}

TreeRebuild::~TreeRebuild()
{
    Finish();
    if (tree && cursorSet)
        tree->unsetCursor();
}

void TreeRebuild::Finish()
{
    // Runs once: after an early Finish the destructor's call changes nothing. The wait cursor
    // stays until destruction.
    if (finished || !tree)
        return;
    finished = true;
    tree->setUpdatesEnabled(true);
}

void TreeRebuild::Clear()
{
    // Both maps hold raw item pointers that clearing the tree deletes, so they must be emptied
    // with it.
    groups.clear();
    counters.clear();
    if (tree)
        tree->clear();
}

QTreeWidgetItem *TreeRebuild::Add(QTreeWidgetItem *parent, const QString &caption, const Json &data)
{
    if (!tree)
        return nullptr;
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree.data());
    item->setText(0, caption);
    // Only a null Json leaves the node without data; an empty object is still stored.
    if (!data.is_null())
        SetNodeJson(item, data);
    return item;
}

QTreeWidgetItem *TreeRebuild::Group(QTreeWidgetItem *parent, const QString &key, const QString &caption,
                                    const Json &data, bool *created)
{
    // The parent is part of the key, so the same key under two parents makes two nodes.
    const QPair<QTreeWidgetItem *, QString> slot(parent, key);
    // For a node that already exists, the caption and data of the later row are ignored.
    if (QTreeWidgetItem *found = groups.value(slot)) {
        if (created)
            *created = false;
        return found;
    }
    QTreeWidgetItem *item = Add(parent, caption, data);
    groups.insert(slot, item);
    if (created)
        *created = item != nullptr;
    return item;
}

QTreeWidgetItem *TreeRebuild::AddFailure(QTreeWidgetItem *parent, const QString &message)
{
    QTreeWidgetItem *item = Add(parent, LoadFailureText(message));
    // Setting the enabled flag alone drops the selectable one.
    if (item)
        item->setFlags(Qt::ItemIsEnabled);
    return item;
}

int &TreeRebuild::Count(QTreeWidgetItem *node, int which)
{
    // Anything but 1 selects counter 0. Use the reference at once: counting a new node may rehash
    // the table and invalidate it.
    return counters[node][size_t(which == 1 ? 1 : 0)];
}

void AppendCaption(QTreeWidgetItem *node, const QString &text)
{
    if (node)
        node->setText(0, node->text(0) + text);
}

void AppendCount(QTreeWidgetItem *node, const QString &prefix, int n, const QString &suffix, bool evenZero)
{
    if (n > 0 || evenZero)
        AppendCaption(node, prefix + QString::number(n) + suffix);
}

// ---- lists --------------------------------------------------------------------------------

ListRebuild::ListRebuild(QListWidget *list_)
    : list(list_)
{
    if (!list)
        return;
    list->setUpdatesEnabled(false);
    list->clear();
}

ListRebuild::~ListRebuild()
{
    if (list)
        list->setUpdatesEnabled(true);
}

QListWidgetItem *ListRebuild::Add(const QString &text, const QString &detail, const QString &button, const Json &data)
{
    if (!list)
        return nullptr;
    // Passing the list to the constructor appends the item.
    auto *item = new QListWidgetItem(text, list.data());
    item->setData(ListDetailRole, detail);
    item->setData(ListButtonRole, button);
    SetItemJson(item, data);
    return item;
}

void ListRebuild::AddFailure(const QString &message)
{
    if (!list)
        return;
    auto *item = new QListWidgetItem(LoadFailureText(message), list.data());
    item->setFlags(Qt::ItemIsEnabled);
}
