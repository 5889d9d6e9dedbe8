/*
 * Lays out captioned fields with one routine for both measuring and placing: arrange() breaks the
 * cells into rows for a given width and then either returns the height or sets the geometry.
 * need() and unitWidth() give it the widths, counting shown fields alone. heightForWidth() keeps
 * the last result until invalidate() drops it, so after values change without the layout hearing
 * of it, RefitFieldGrids() has to be called. PanelFields() puts such a grid into an existing
 * panel.
 */
#include "FieldGrid.h"
#include "LineEditRoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <utility>

// A most below 1 is raised to 1, because the std::clamp() calls in arrange() and sizeHint() need
// an upper bound not below the lower one.
FieldGrid::FieldGrid(int maxColumns)
    : maxColumns(std::max(1, maxColumns))
{
    setSpacing(6);
}

// Deleting a widget's item leaves the widget to its parent, while a field that is a layout is
// deleted itself.
FieldGrid::~FieldGrid()
{
    // A field's own layout takes itself out of this one as it dies: the list is emptied first.
    const QList<Cell> all = std::exchange(cells, {});
    for (const Cell &cell : all) {
        delete cell.caption;
        delete cell.field;
    }
}

void FieldGrid::AddField(QWidget *caption, QWidget *field)
{
    if (caption)
        addChildWidget(caption);
    addChildWidget(field);
    cells.append(Cell{caption ? new QWidgetItem(caption) : nullptr, new QWidgetItem(field)});
    invalidate();
}

// A layout is its own layout item, so it is stored without a wrapper. It must not have a parent
// yet when it comes in.
void FieldGrid::AddField(QWidget *caption, QLayout *field)
{
    if (caption)
        addChildWidget(caption);
    addChildLayout(field);
    cells.append(Cell{caption ? new QWidgetItem(caption) : nullptr, field});
    invalidate();
}

void FieldGrid::addItem(QLayoutItem *item)
{
    cells.append(Cell{nullptr, item});
    invalidate();
}

// Captions and fields count as separate items: a captioned cell followed by a bare one gives 3,
// with the second field at index 2. itemAt() and takeAt() walk the cells by the same count.
int FieldGrid::count() const
{
    int n = 0;
    for (const Cell &cell : cells)
        n += cell.caption ? 2 : 1;
    return n;
}

QLayoutItem *FieldGrid::itemAt(int index) const
{
    for (const Cell &cell : cells) {
        if (cell.caption && index-- == 0)
            return cell.caption;
        if (index-- == 0)
            return cell.field;
    }
    return nullptr;
}

// The caller owns what it gets. Taking a caption leaves its field as a bare cell, so later indexes
// move down by one; taking a field removes the whole cell.
QLayoutItem *FieldGrid::takeAt(int index)
{
    for (int i = 0; i < cells.size(); ++i) {
        Cell &cell = cells[i];
        if (cell.caption && index-- == 0)
            return std::exchange(cell.caption, nullptr);
        if (index-- == 0) {
            QLayoutItem *field = cell.field;
            // A caption without its field has nothing to name: it goes with it, to its widget's owner.
            delete cell.caption;
            cells.removeAt(i);
            invalidate();
            return field;
        }
    }
    return nullptr;
}

Qt::Orientations FieldGrid::expandingDirections() const
{
    return Qt::Horizontal;
}

bool FieldGrid::hasHeightForWidth() const
{
    return true;
}

int FieldGrid::FieldWidth() const
{
    const QFontMetrics metrics = parentWidget() ? parentWidget()->fontMetrics() : QFontMetrics(QApplication::font());
    return metrics.horizontalAdvance(QStringLiteral("0000-00-00 00:00")) + 16;
}

int FieldGrid::captionWidth() const
{
    int width = 0;
    for (const Cell &cell : cells)
        if (cell.caption && !cell.field->isEmpty())
            width = std::max(width, cell.caption->sizeHint().width());
    return width;
}

// Gives the width at which the cell shows its content whole. Edits, drop-downs and other widgets
// get at least FieldWidth(), buttons and nested layouts just their own hint; a captioned cell adds
// the shared caption width and the gap.
int FieldGrid::need(const Cell &cell, int captions) const
{
    int field = 0;
    if (QWidget *w = cell.field->widget()) {
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            field = std::max(FieldWidth(), LineEditRoom(edit));
        else if (qobject_cast<const QComboBox *>(w))
            // Any item chosen shows whole: the widest decides.
            field = std::max(FieldWidth(), w->sizeHint().width());
        else if (qobject_cast<const QAbstractButton *>(w))
            field = w->sizeHint().width();
        else
            field = std::max(FieldWidth(), w->minimumSizeHint().width());
    } else {
        field = cell.field->sizeHint().width();
    }
    return cell.caption ? captions + spacing() + field : field;
}

// A captioned cell counts with the least field width, so one long value widens its own span and
// not the columns of the whole grid. A bare cell counts with its full need.
int FieldGrid::unitWidth(int captions) const
{
    int unit = 0;
    for (const Cell &cell : cells) {
        if (cell.field->isEmpty())
            continue;
        unit = std::max(unit, cell.caption ? captions + spacing() + FieldWidth() : need(cell, captions));
    }
    return unit;
}

int FieldGrid::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = spacing();
    const int captions = captionWidth();
    const int unit = std::max(unitWidth(captions), 1);
    // With 600 pixels, a gap of 6 and a unit of 190, 606 / 196 gives 3 columns, each then widened
    // to (600 - 12) / 3 = 196.
    const int columns = std::clamp((area.width() + gap) / (unit + gap), 1, maxColumns);
    const int column = std::max((area.width() - (columns - 1) * gap) / columns, 1);

    // Holds a pointer into cells, so the list must not change between the measuring loop and the
    // placing one.
    struct Place
    {
        const Cell *cell;
        int row, first, span;
        bool over;
    };
    QList<Place> places;
    QList<int> heights;
    int next = 0;
    for (const Cell &cell : cells) {
        if (cell.field->isEmpty()) {
            if (apply && cell.caption)
                cell.caption->setGeometry(QRect());
            continue;
        }
        // A caption and a field too wide for the whole row side by side: the caption stands over it.
        const int wanted = need(cell, captions);
        const bool over = cell.caption && wanted > area.width();
        int span = 1;
        // With columns of 196 and a gap of 6, a need of 300 takes two columns, as 196 is too
        // little and 398 enough. The span stops at the full row even if the need is greater.
        while (span < columns && span * column + (span - 1) * gap < wanted)
            ++span;
        if (heights.isEmpty() || next + span > columns) {
            heights.append(0);
            next = 0;
        }
        int height = cell.field->sizeHint().height();
        if (cell.caption)
            height = over ? height + gap + cell.caption->sizeHint().height()
                          : std::max(height, cell.caption->sizeHint().height());
        heights.last() = std::max(heights.last(), height);
        places.append({&cell, int(heights.size()) - 1, next, span, over});
        next += span;
    }
    int total = 0;
    for (int h : heights)
        total += h;
    total += std::max(int(heights.size()) - 1, 0) * gap;
    if (!apply)
        return total + contentsMargins().top() + contentsMargins().bottom();

    QList<int> tops;
    int y = area.top();
    for (int h : heights) {
        tops.append(y);
        y += h + gap;
    }
    for (const Place &p : places) {
        const int x = area.left() + p.first * (column + gap);
        // A cell that ends in the last column runs to the area's edge and takes the pixels lost by
        // the division: of 602 pixels in 3 columns, 2 are left over.
        const int width = p.first + p.span == columns ? area.right() + 1 - x : p.span * column + (p.span - 1) * gap;
        int top = tops.at(p.row);
        int rowHeight = heights.at(p.row);
        int fieldX = x;
        int fieldWidth = width;
        if (p.cell->caption && p.over) {
            const int captionHeight = p.cell->caption->sizeHint().height();
            p.cell->caption->setGeometry(
                QRect(x, top, std::min(width, p.cell->caption->sizeHint().width()), captionHeight));
            top += captionHeight + gap;
            rowHeight -= captionHeight + gap;
        } else if (p.cell->caption) {
            p.cell->caption->setGeometry(QRect(x, top, captions, rowHeight));
            fieldX += captions + gap;
            fieldWidth -= captions + gap;
        }
        const int fieldHeight = std::min(rowHeight, p.cell->field->sizeHint().height());
        // A button keeps its own width at the start of its room.
        if (qobject_cast<QPushButton *>(p.cell->field->widget()))
            fieldWidth = std::min(fieldWidth, p.cell->field->sizeHint().width());
        p.cell->field->setGeometry(QRect(fieldX, top + (rowHeight - fieldHeight) / 2, fieldWidth, fieldHeight));
    }
    return total;
}

int FieldGrid::heightForWidth(int width) const
{
    if (width != cachedWidth) {
        cachedWidth = width;
        cachedHeight = arrange(QRect(0, 0, width, 0), false);
    }
    return cachedHeight;
}

QSize FieldGrid::minimumSize() const
{
    // At its narrowest a caption stands over its field and an edit or a drop-down takes the
    // least room of a field: a long value then scrolls in its box, never the panel sideways.
    int width = 0;
    int height = 0;
    for (const Cell &cell : cells) {
        if (cell.field->isEmpty())
            continue;
        QWidget *w = cell.field->widget();
        const bool box = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w);
        // need() is asked with a caption width of 0 and the gap is taken off again, which leaves
        // the field's width alone.
        width = std::max(width, box ? FieldWidth() : need(cell, 0) - (cell.caption ? spacing() : 0));
        if (cell.caption)
            width = std::max(width, cell.caption->sizeHint().width());
        height = std::max(height, cell.field->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

QSize FieldGrid::sizeHint() const
{
    const int captions = captionWidth();
    int shown = 0;
    int widest = 0;
    for (const Cell &cell : cells)
        if (!cell.field->isEmpty()) {
            ++shown;
            widest = std::max(widest, need(cell, captions));
        }
    const int columns = std::clamp(shown, 1, maxColumns);
    const QMargins m = contentsMargins();
    const int width =
        std::max(columns * unitWidth(captions) + (columns - 1) * spacing(), widest) + m.left() + m.right();
    return QSize(width, heightForWidth(width));
}

void FieldGrid::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

void FieldGrid::invalidate()
{
    cachedWidth = -1;
    QLayout::invalidate();
}

// Drops the cached heights, then posts a layout request to the scroll areas from the grid's parent
// up to and including root.
void RefitFieldGrids(QWidget *root)
{
    if (!root)
        return;
    for (FieldGrid *grid : root->findChildren<FieldGrid *>()) {
        grid->invalidate();
        // The scroll area around the fields learns their new height.
        for (QWidget *w = grid->parentWidget(); w && w != root->parentWidget(); w = w->parentWidget())
            if (auto *scroll = qobject_cast<QScrollArea *>(w))
                QCoreApplication::postEvent(scroll, new QEvent(QEvent::LayoutRequest));
    }
}

// Replaces the first grid layout in the panel's column, or appends if there is none. Deleting the
// old layout leaves its widgets as children of the panel. A panel without a box layout gets a grid
// attached to nothing, which the caller must place or delete.
FieldGrid *PanelFields(QFrame *panel)
{
    auto *column = qobject_cast<QBoxLayout *>(panel->layout());
    auto *grid = new FieldGrid;
    if (!column)
        return grid;
    for (int i = 0; i < column->count(); ++i)
        if (qobject_cast<QGridLayout *>(column->itemAt(i)->layout())) {
            delete column->takeAt(i);
            column->insertLayout(i, grid);
            return grid;
        }
    column->addLayout(grid);
    return grid;
}
