#pragma once
// A user's double click on a drop-down box that holds a choice.

#include "UserDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStackedWidget>
#include <QTest>

// Puts the box's page on screen, as the user meets it: every hidden part above the box shown,
// the current page of every page stack the one that holds it, the window shown.
inline bool ShowBoxOnScreen(QComboBox *box)
{
    if (box->isVisible())
        return true;
    for (QWidget *part = box; part; part = part->parentWidget()) {
        if (auto *stack = qobject_cast<QStackedWidget *>(part->parentWidget()))
            stack->setCurrentWidget(part);
        if (part->isHidden())
            part->show();
    }
    QWidget *window = box->window();
    if (window->width() < 800 || window->height() < 600)
        window->resize(1280, 760);
    return QTest::qWaitForWindowExposed(window) && box->isVisible();
}

// Gives the box a choice (its second item, two made up when it has fewer), double-clicks it as a
// user does (through its window: the first press opens the list, the second click lands in it) and
// says whether the choice is gone with no list left open.
inline bool DoubleClickClearsBox(QComboBox *box)
{
    if (!ShowBoxOnScreen(box))
        return false;
    if (box->count() < 2)
        box->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    box->setCurrentIndex(1);
    UserDoubleClick(box);
    return box->currentIndex() == -1 && !box->view()->isVisible();
}
