/*
 * Places items in rows at their size hints, wrapping when the width runs out. One routine,
 * arrange, both measures and places: heightForWidth runs it without applying, setGeometry runs it
 * for real, so the height promised and the rows drawn agree. Empty items, such as hidden widgets,
 * are skipped in every size calculation and take no gap.
 */
#include "FlowLayout.h"

#include "EventWatcher.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

FlowLayout::FlowLayout(QWidget *parent, int spacing)
    : QLayout(parent)
    , gap(spacing)
{}

FlowLayout::~FlowLayout()
{
    // The layout owns its items but not their widgets; takeAt returns null once the list is empty,
    // which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
}

void FlowLayout::MoveWidget(QWidget *widget, int index)
{
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i)->widget() != widget)
            continue;
        QLayoutItem *item = items.takeAt(i);
        // The item is already out of the list when the bound is taken: with three items, index 5
        // becomes 2, the last place.
        items.insert(qBound(0, index, int(items.size())), item);
        invalidate();
        return;
    }
}

QWidget *FlowLayout::AddGroup(std::initializer_list<QWidget *> widgets, Qt::Orientation orientation)
{
    auto *group = new QWidget(parentWidget());
    QBoxLayout *box = orientation == Qt::Horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(group))
                                                    : static_cast<QBoxLayout *>(new QVBoxLayout(group));
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(orientation == Qt::Horizontal ? 4 : 0);
    auto follow = [group, members = QList<QWidget *>(widgets)] {
        // isHidden tells whether the widget itself was hidden. isVisible would be false for every
        // member of a hidden group, and the group could never come back.
        group->setVisible(std::any_of(members.begin(), members.end(), [](QWidget *w) { return !w->isHidden(); }));
    };
    for (QWidget *w : widgets) {
        box->addWidget(w);
        // These two events report a member's own showing or hiding even while the group is hidden,
        // which an ordinary Show event would not.
        new EventWatcher(w, {QEvent::ShowToParent, QEvent::HideToParent}, group, [follow](QEvent *) { follow(); });
    }
    addWidget(group);
    return group;
}

int FlowLayout::count() const
{
    return int(items.size());
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    // Gives null past the end, as Qt expects when it walks a layout's items.
    return items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= items.size())
        return nullptr;
    return items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

int FlowLayout::spacing() const
{
    return gap;
}

// At least the widest item: no item is ever narrower than its caption needs.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : items)
        if (!item->isEmpty())
            size = size.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// All in one row.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        width += (width > 0 ? gap : 0) + item->sizeHint().width();
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        const QSize size = item->sizeHint();
        // right() is the last pixel inside, hence the + 1. In a width of 100 with gap 4, two items
        // of 48 fit exactly (52 + 48 = 100). The first item of a row never wraps, even when wider
        // than the area, or an empty row would come before it.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + gap;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        rowHeight = qMax(rowHeight, size.height());
    }
    const QMargins m = contentsMargins();
    // y already includes the top margin. Margins of 5 and two rows of 20 with gap 4 give 29 + 20 +
    // 5 = 54.
    return y + rowHeight - rect.y() + m.bottom();
}
