#pragma once
// A user's double click on a drop-down box that holds a choice.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

// Gives the box a choice (its second item, two made up when it has fewer), double-clicks it as a
// user does and says whether the choice is gone with no list left open.
inline bool DoubleClickClearsBox(QComboBox *box)
{
    if (box->count() < 2)
        box->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
    box->setCurrentIndex(1);
    QTest::mouseDClick(box, Qt::LeftButton);
    return box->currentIndex() == -1 && !box->view()->isVisible();
}
