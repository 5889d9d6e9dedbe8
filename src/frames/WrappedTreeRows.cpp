/*
 * Gives the tree a delegate that works out a row's wrapped height from the width left in column 0,
 * and lays the tree out again when a header section changes size.
 */
#include "WrappedTreeRows.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Rows as tall as their wrapped caption: the tree asks its rows' heights without their width.
class WrappedRows final : public QStyledItemDelegate
{
public:
    WrappedRows(QTreeView *tree, int minRowHeight)
        : QStyledItemDelegate(tree)
        , tree(tree)
        , minRowHeight(minRowHeight)
    {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Each level above the row costs one indentation, and a decorated root one more: with
        // decoration, a 200-wide column and an indentation of 20, a root's child gets 200 - 2 * 20
        // = 160. Less than 1 becomes 1.
        int depth = tree->rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++depth;
        QStyleOptionViewItem sized = option;
        sized.rect =
            QRect(0, 0, std::max(tree->columnWidth(0) - depth * tree->indentation(), 1), option.fontMetrics.height());
        QSize size = QStyledItemDelegate::sizeHint(sized, index);
        size.setHeight(std::max(size.height(), minRowHeight));
        return size;
    }

private:
    QTreeView *tree;
    int minRowHeight;
};

} // namespace

void WrapTreeRows(QTreeView *tree, int minRowHeight)
{
    tree->setWordWrap(true);
    tree->setUniformRowHeights(false);
    tree->header()->setStretchLastSection(true);
    tree->setItemDelegate(new WrappedRows(tree, minRowHeight));
    // A new width wraps the captions anew.
    QObject::connect(tree->header(), &QHeaderView::sectionResized, tree, [tree] { tree->doItemsLayout(); });
}
