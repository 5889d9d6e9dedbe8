#pragma once
// A user's double click on a drop-down box that holds a choice.

#include "UserDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Gives the box a choice (its second item, two made up when it has fewer), double-clicks it as a
// user does (through its window: the first press opens the list, the second click lands in it) and
// says whether the choice is gone with no list left open. A box the user cannot see cannot be
// double-clicked.
inline bool DoubleClickClearsBox(QComboBox *box)
{
    if (!box->isVisible() || !box->window()->windowHandle())
        return false;
    if (box->count() < 2)
        box->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    box->setCurrentIndex(1);
    UserDoubleClick(box);
    return box->currentIndex() == -1 && !box->view()->isVisible();
}
