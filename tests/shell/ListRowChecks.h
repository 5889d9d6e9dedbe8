#pragma once
// The rows of a list drawn by the shared look whose fields are drawn shortened or not at all.
#include "ListItemDelegate.h"

#include <QListWidget>
#include <QStringList>
#include <QStyleOptionViewItem>

namespace LayoutChecks {

inline QStyleOptionViewItem RowOption(QListWidget *list, int row)
{
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.font = list->font();
    option.widget = list;
    return option;
}

inline QStringList CutRows(QListWidget *list)
{
    auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
    if (!look)
        return {QStringLiteral("no shared look")};
    QStringList cut;
    for (int row = 0; row < list->count(); ++row) {
        const QStringList columns = look->CutColumns(RowOption(list, row), list->model()->index(row, 0));
        if (!columns.isEmpty())
            cut << list->item(row)->text().section(u'\t', 0, 0) + u':' + columns.join(u'|');
    }
    return cut;
}

} // namespace LayoutChecks
