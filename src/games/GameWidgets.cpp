#include "GameWidgets.h"

#include "ListItemData.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

void GameListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QString detail = index.data(ListDetailRole).toString();
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    const QRect area = opt.rect.adjusted(8, 2, -8, -2);
    QFont title = opt.font;
    title.setPointSize(14);
    QFont small = opt.font;
    small.setPointSize(11);
    const int titleHeight = QFontMetrics(title).height();
    painter->setFont(title);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(text, Qt::ElideRight, area.width()));
    painter->setFont(small);
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0x55, 0x6b, 0x8d));
    painter->drawText(QRect(area.left(), area.top() + titleHeight, area.width(), area.height() - titleHeight),
                      Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(small).elidedText(detail, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize GameListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Rows are drawn as wide as the list and shorten their texts: they ask for no width, or a
    // list filled while it was wider (a page laid out before its window) scrolls sideways.
    return QSize(1, ItemHeight);
}
