/*
 * Keeps the buttons in an ordered list of weak pointers and places them in the grid again from
 * that list when one is added or removed or the width is set.
 */
#include "GridButtonPanel.h"

#include <QGridLayout>

GridButtonPanel::GridButtonPanel(QSize cellSize, QWidget *parent)
    : QFrame(parent)
    , cell(cellSize)
    , grid(new QGridLayout(this))
{
    grid->setContentsMargins(10, 10, 0, 0);
    grid->setSpacing(0);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void GridButtonPanel::Append(QWidget *button)
{
    // A button still listed but since re-parented elsewhere gets past this test and moves to the
    // end.
    if (!button || (button->parentWidget() == this && order.contains(button)))
        return;
    order.removeAll(button);
    button->setParent(this);
    button->setFixedSize(cell);
    order.append(button);
    relayout();
    button->show();
}

void GridButtonPanel::Remove(QWidget *button)
{
    if (order.removeAll(button) > 0) {
        grid->removeWidget(button);
        relayout();
    }
}

QList<QWidget *> GridButtonPanel::Buttons() const
{
    QList<QWidget *> out;
    // Deleted buttons leave null entries, and re-parented ones may still be listed; both are
    // skipped.
    for (const auto &button : order)
        if (button && button->parentWidget() == this)
            out << button;
    return out;
}

void GridButtonPanel::SetGridWidth(int width)
{
    setFixedWidth(width);
    relayout();
}

void GridButtonPanel::relayout()
{
    const QList<QWidget *> buttons = Buttons();
    for (QWidget *button : buttons)
        grid->removeWidget(button);
    // The 10 is the left margin: a fixed width of 310 with 100-pixel cells gives 3 columns, so
    // index 4 lands in row 1, column 1.
    const int usable = maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() - 10 : width() - 10;
    const int columns = std::max(1, usable / std::max(1, cell.width()));
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons.at(i), i / columns, i % columns);
}
