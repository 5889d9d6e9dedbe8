#include "WholeRows.h"

#include "ListItemDelegate.h"

#include <QAbstractItemView>

#include <algorithm>

int WholeRowsWidth(const QAbstractItemView *view, const ListItemDelegate *look)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || !look)
        return 0;
    constexpr int Widest = 4096;
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.widget = view;
    int widest = 0;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const int height = std::max(view->visualRect(index).height(), look->sizeHint(option, index).height());
        const auto cut = [&](int width) {
            option.rect = QRect(0, 0, width, height);
            return !look->CutColumns(option, index).isEmpty();
        };
        // Most rows fit the widest found so far; the others are halved down to the pixel.
        if (!cut(widest))
            continue;
        // A row no width shows whole (its tip shows it) asks for nothing.
        if (cut(Widest))
            continue;
        int low = widest;
        int high = Widest;
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (cut(middle) ? low : high) = middle;
        }
        widest = high;
    }
    return widest;
}
