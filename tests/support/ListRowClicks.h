#pragma once
// Clicks on the rows of a list drawn by ListItemDelegate, where a user's mouse lands.

#include "ListItemDelegate.h"

#include <QListWidget>
#include <QStyleOptionViewItem>
#include <QTest>

// A click on a row's text, as the user picks a row.
inline void ClickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).topLeft() + QPoint(30, 8));
}

// A click on a row's own button; false when the row shows none.
inline bool ClickRowButton(QListWidget *list, int row)
{
    auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
    if (!look || row < 0 || row >= list->count())
        return false;
    list->scrollToItem(list->item(row));
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.font = list->font();
    option.widget = list;
    const QRect button = look->ButtonRect(option, list->model()->index(row, 0));
    if (button.isNull())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    return true;
}
