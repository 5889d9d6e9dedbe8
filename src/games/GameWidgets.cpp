#include "GameWidgets.h"

#include "ListItemData.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QPainter>
#include <QStyle>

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
    const int usable = maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() - 10 : width() - 10;
    const int columns = std::max(1, usable / std::max(1, cell.width()));
    for (int i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons.at(i), i / columns, i % columns);
}

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    QAction *open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &DateEdit::popUp);
}

void DateEdit::SetDate(const QDate &value)
{
    date = value;
    setText(value.toString(QStringLiteral("yyyy-MM-dd")));
}

void DateEdit::popUp()
{
    if (!calendar) {
        calendar = new QCalendarWidget(this);
        calendar->setWindowFlags(Qt::Popup);
        connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate &chosen) {
            SetDate(chosen);
            calendar->hide();
        });
    }
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    calendar->move(mapToGlobal(QPoint(0, height())));
    calendar->show();
}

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

QSize GameListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), ItemHeight);
}
