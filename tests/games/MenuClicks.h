#pragma once
// A user's way through a popup menu: the submenu's entry clicked, then the item in the submenu
// that opened.

#include <QAction>
#include <QMenu>
#include <QTest>

inline QAction *MenuEntry(const QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// Clicks the entries named by path in the shown menu, one level after the other; false when one
// is missing or its submenu does not open.
inline bool ClickMenuPath(QMenu *menu, const QStringList &path)
{
    QMenu *current = menu;
    for (const QString &name : path) {
        QAction *action = current ? MenuEntry(current, name) : nullptr;
        if (!action || !current->isVisible())
            return false;
        const QPoint at = current->actionGeometry(action).center();
        QTest::mouseMove(current, at);
        QTest::mouseClick(current, Qt::LeftButton, Qt::NoModifier, at);
        if (!action->menu())
            return true;
        current = action->menu();
        if (!QTest::qWaitFor([current] { return current->isVisible(); }, 1000))
            return false;
    }
    return false;
}
