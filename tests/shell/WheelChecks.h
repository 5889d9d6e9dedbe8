#pragma once
// The wheel turned over the drop-down, spin and date boxes of a panel, as a user turns it to
// scroll past them: the panel scrolls where it can, no box changes and nothing is sent.
#include "DateEdit.h"
#include "QueuedInput.h"
#include "ServiceStandIn.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace WheelChecks {

// The boxes shown on the panel, outside lists and tables.
inline QList<QWidget *> ShownBoxes(QWidget *panel)
{
    QList<QWidget *> boxes;
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (!w->isVisible() ||
            !(qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<DateEdit *>(w)))
            continue;
        bool inList = false;
        for (QWidget *up = w->parentWidget(); up && up != panel; up = up->parentWidget())
            inList = inList || qobject_cast<QAbstractItemView *>(up);
        if (!inList)
            boxes << w;
    }
    return boxes;
}

inline QString ValueOf(const QWidget *box)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return QString::number(combo->currentIndex()) + u'|' + combo->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(box))
        return spin->text();
    return static_cast<const QLineEdit *>(box)->text();
}

inline QScrollArea *ScrollOf(QWidget *box)
{
    for (QWidget *up = box->parentWidget(); up; up = up->parentWidget())
        if (auto *scroll = qobject_cast<QScrollArea *>(up))
            return scroll;
    return nullptr;
}

// Every shown box of the panel brought into view and the wheel turned once over it, none of them
// entered before. Returns how many turns scrolled a panel.
inline int WheelOverBoxes(QWidget *panel, ServiceStandIn &standIn)
{
    const QList<QWidget *> boxes = ShownBoxes(panel);
    EXPECT_FALSE(boxes.isEmpty()) << panel->objectName().toStdString();
    int scrolled = 0;
    for (QWidget *box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_NE(box->window()->focusWidget(), box);
        QScrollArea *scroll = ScrollOf(box);
        if (scroll)
            scroll->ensureWidgetVisible(box);
        QCoreApplication::processEvents();
        const QPoint at = box->rect().center();
        QWidget *under = box->window()->childAt(box->mapTo(box->window(), at));
        if (!under || (under != box && !box->isAncestorOf(under))) {
            ADD_FAILURE() << "the box is not under the pointer";
            continue;
        }
        QScrollBar *bar = scroll ? scroll->verticalScrollBar() : nullptr;
        const int before = bar ? bar->value() : 0;
        const QString value = ValueOf(box);
        standIn.ClearRequests();
        TurnWheel(box, at, bar && before == bar->maximum() ? 1 : -1);
        if (bar && bar->maximum() > 0) {
            EXPECT_NE(bar->value(), before) << "the panel scrolls";
            scrolled += bar->value() != before;
        }
        EXPECT_EQ(ValueOf(box), value);
        EXPECT_NE(box->window()->focusWidget(), box) << "the wheel gives no focus";
        EXPECT_EQ(standIn.RequestCount(), 0u);
    }
    return scrolled;
}

} // namespace WheelChecks
