#pragma once
// What the data module's loaders and uploads share: the update bracket with the wait cursor,
// nodes grouped by their keys, count captions, the failure line, row readers and file reading.

#include "Json.h"
#include "ListItemData.h"

#include <QHash>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <initializer_list>
#include <qnamespace.h>
#include <utility>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TDM;

// The text of a column of row i ("" when absent) and the number of rows (0 for none).
QString RowText(JsonRef rows, int i, const char *column);
int RowCountOf(JsonRef rows);

// The code a caller gets for a call that brought no reply: the client's code, never 0, so
// that a refusal is not taken for success.
int CallFailureCode(const TDM &dm);

// Reads a whole file as one Base64 text; false when it cannot be opened.
bool ReadFileBase64(const QString &fileName, QString &base64);

// Depth of a tree node: 1 for a node directly under the tree view.
int NodeLevel(const QTreeWidgetItem *item);

// A node's data: each key holds the row's text of the column of the same name.
Json RowData(JsonRef rows, int i, const QStringList &columns);
// Each pair names the key and the column it is read from.
Json RowDataAs(JsonRef rows, int i, std::initializer_list<std::pair<const char *, const char *>> pairs);

// The line a loader shows instead of its rows when the query failed, so that a failure
// never looks like "no data".
QString LoadFailureText(const QString &message);

// Rebuilds one tree view: the update bracket (and the wait cursor when asked) from
// construction to destruction, so that every path that starts an update ends it.
class TreeRebuild
{
public:
    TreeRebuild(QTreeWidget *tree, bool waitCursor);
    ~TreeRebuild();
    TreeRebuild(const TreeRebuild &) = delete;
    TreeRebuild &operator=(const TreeRebuild &) = delete;

    void Clear();
    // A node under parent (nullptr: under the tree view), with its data when it carries any.
    QTreeWidgetItem *Add(QTreeWidgetItem *parent, const QString &caption, const Json &data = Json());
    // The node of this key under parent: made on the first row that names the key, found again
    // for every later row, wherever it comes in the reply.
    QTreeWidgetItem *Group(QTreeWidgetItem *parent, const QString &key, const QString &caption,
                           const Json &data = Json(), bool *created = nullptr);
    // A placeholder that carries no data and cannot be selected.
    QTreeWidgetItem *AddFailure(QTreeWidgetItem *parent, const QString &message);
    // Per-node counters (which = 0 or 1), starting at 0.
    int &Count(QTreeWidgetItem *node, int which = 0);

    // Ends the update early (the rest of the loader only stores its state).
    void Finish();

private:
    QPointer<QTreeWidget> tree;
    bool cursorSet = false;
    bool finished = false;
    QHash<QPair<QTreeWidgetItem *, QString>, QTreeWidgetItem *> groups;
    QHash<QTreeWidgetItem *, std::array<int, 2>> counters;
};

// Extends a node's caption once with its count text.
void AppendCaption(QTreeWidgetItem *node, const QString &text);
// "【共" n "项】"-style texts: prefix + n + suffix, only when n is above 0 (always when forced).
void AppendCount(QTreeWidgetItem *node, const QString &prefix, int n, const QString &suffix, bool evenZero = false);

// Rebuilds one list view inside the update bracket.
class ListRebuild
{
public:
    explicit ListRebuild(QListWidget *list);
    ~ListRebuild();
    ListRebuild(const ListRebuild &) = delete;
    ListRebuild &operator=(const ListRebuild &) = delete;

    QListWidgetItem *Add(const QString &text, const QString &detail, const QString &button, const Json &data);
    void AddFailure(const QString &message);

private:
    QPointer<QListWidget> list;
};
