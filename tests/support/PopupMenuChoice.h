#pragma once
// A menu item or a drop-down box's item chosen as a user chooses it: clicked with the mouse in the
// pop-up shown.

#include "TimeScale.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

// Chooses the item with this caption path from the pop-up menu shown, with the mouse, opening
// the submenus on the way; false (the menu closed) when it is not offered.
inline bool ChooseFromPopup(const QStringList &path)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu || path.isEmpty())
        return false;
    for (QAction *action : menu->actions()) {
        if (action->text() != path.first() || !action->isVisible() || !action->isEnabled())
            continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        if (path.size() == 1)
            return true;
        QMenu *sub = action->menu();
        // A submenu opens a moment after the click, as on hovering.
        if (!sub || !QTest::qWaitFor([sub] { return sub->isVisible(); }, vsc_test::Bound(2000)))
            return false;
        return ChooseFromPopup(path.mid(1));
    }
    menu->close();
    return false;
}

inline bool ChooseFromPopup(const QString &caption)
{
    return ChooseFromPopup(QStringList{caption});
}

// Chooses the item with this text from a drop-down box as a user does: the box's arrow clicked
// (a box one may type into opens its list there only) and the item clicked in the list; false (the
// list closed) when the box does not offer it.
inline bool ChooseFromBox(QComboBox *box, const QString &text)
{
    const int row = box->findText(text);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
    QAbstractItemView *view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window()) || row < 0) {
        box->hidePopup();
        return false;
    }
    const QModelIndex index = box->model()->index(row, box->modelColumn());
    view->scrollTo(index);
    // The list takes no click as quick as a double click after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    // The pointer goes over the item first, which makes it the list's current one.
    QTest::mouseMove(view->viewport(), view->visualRect(index).center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    return QTest::qWaitFor([&] { return !view->isVisible(); }, vsc_test::Bound(2000)) && box->currentIndex() == row;
}
