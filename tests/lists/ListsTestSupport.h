#pragma once
// A data module talking to the stand-in, with readers of what the loaders built and sent.

#include "DataModuleFixture.h"
#include "ListsShared.h"

#include <QListWidget>
#include <QTreeWidget>
#include <functional>

// The tree as indented captions, one line a node, in display order.
inline QStringList TreeLines(const QTreeWidget &tree)
{
    QStringList lines;
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines << QString(depth * 2, u' ') + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i), 0);
    return lines;
}

// The node at a path of child indexes from the top-level items.
inline QTreeWidgetItem *NodeAt(const QTreeWidget &tree, std::initializer_list<int> path)
{
    QTreeWidgetItem *item = nullptr;
    for (int index : path)
        item = item ? item->child(index) : tree.topLevelItem(index);
    return item;
}

struct ListLine
{
    QString text;
    QString detail;
    QString button;
    Json data;
};

inline std::vector<ListLine> ListLines(const QListWidget &list)
{
    std::vector<ListLine> lines;
    for (int i = 0; i < list.count(); ++i) {
        const QListWidgetItem *item = list.item(i);
        lines.push_back({item->text(), item->data(ListDetailRole).toString(), item->data(ListButtonRole).toString(),
                         ItemJson(item)});
    }
    return lines;
}

class ListsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
    }

    // The SQL texts the stand-in received, in order.
    QStringList SqlTexts() const
    {
        QStringList texts;
        for (const auto &request : standIn->Requests())
            if (request.interfaceName == u"APP_Open_Sql")
                texts << request.sql;
        return texts;
    }

    // The titles (field list) of the SQL requests, in order.
    QStringList SqlTitles() const
    {
        QStringList titles;
        for (const auto &request : standIn->Requests())
            if (request.interfaceName == u"APP_Open_Sql")
                titles << JsonText(request.decoded.value("titles", Json()));
        return titles;
    }

    QTreeWidget tree;
    QListWidget list;
    int treeState = -5;
};

// A reply row of texts, keys in the given order.
inline Json Row(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    Json row = Json::object();
    for (const auto &[key, value] : pairs)
        row[key] = value;
    return row;
}

// Rows that share most columns: base, with some columns replaced or added.
inline Json RowWith(const Json &base, std::initializer_list<std::pair<const char *, const char *>> changes)
{
    Json row = base;
    for (const auto &[key, value] : changes)
        row[key] = value;
    return row;
}
