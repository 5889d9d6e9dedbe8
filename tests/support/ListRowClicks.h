#pragma once
// Clicks on the rows of a list drawn by ListItemDelegate, where a user's mouse lands.

#include "ListItemDelegate.h"
#include "QueuedInput.h"
#include "WindowClick.h"

#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

// Where a click on a row's text lands, in the viewport, the row scrolled into view.
inline QPoint RowTextPoint(QAbstractItemView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    return list->visualRect(index).topLeft() + QPoint(30, 8);
}

// Where the row's own button sits, in the viewport; none when the row shows no button.
inline std::optional<QPoint> RowButtonPoint(QAbstractItemView *list, int row)
{
    auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
    if (!look || row < 0 || row >= list->model()->rowCount())
        return std::nullopt;
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualRect(index);
    option.font = list->font();
    option.widget = list;
    const QRect button = look->ButtonRect(option, index);
    if (button.isNull())
        return std::nullopt;
    return button.center();
}

// A click on a row's text, as the user picks a row.
inline void ClickRow(QAbstractItemView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowTextPoint(list, row));
}

// A click on a row's own button; false when the row shows none.
inline bool ClickRowButton(QAbstractItemView *list, int row)
{
    const std::optional<QPoint> at = RowButtonPoint(list, row);
    if (at)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, *at);
    return at.has_value();
}

// A click as the window system delivers it, through the viewport's window: the view, the
// list's look and a right click's menu event see what a user's click gives them. A list that
// stands below the fold of a box around it is scrolled to first, as a user does.
inline void UserClickAt(QAbstractItemView *list, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Q_ASSERT(list->isVisible());
    WheelIntoView(list->viewport(), at);
    WindowClick(list->viewport(), at, button);
}

// The user's click (or right click) on a row's text.
inline void UserClickRow(QAbstractItemView *list, int row, Qt::MouseButton button = Qt::LeftButton)
{
    // The row is found where it stands once what was on its way has come (a list filled again).
    ActivateAsClick(list);
    UserClickAt(list, RowTextPoint(list, row), button);
}

// The user's click on a row's own button; false when the row shows none.
inline bool UserClickRowButton(QAbstractItemView *list, int row)
{
    ActivateAsClick(list);
    const std::optional<QPoint> at = RowButtonPoint(list, row);
    if (at)
        UserClickAt(list, *at);
    return at.has_value();
}

// The press and the release of the user's click on a row's text, apart: a question the press asks
// is up between them, and the release it keeps from the list is the user's too.
inline void UserPressRow(QAbstractItemView *list, int row)
{
    Q_ASSERT(list->isVisible());
    WindowPress(list->viewport(), RowTextPoint(list, row));
}

inline void UserReleaseRow(QAbstractItemView *list, int row)
{
    const QPoint at = list->visualRect(list->model()->index(row, 0)).topLeft() + QPoint(30, 8);
    QWidget *top = list->window();
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(top, at));
}
