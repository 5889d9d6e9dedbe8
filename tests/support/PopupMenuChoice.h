#pragma once
// A menu item chosen as a user chooses it: clicked with the mouse in the pop-up menu shown.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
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
        if (!sub || !QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000))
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
