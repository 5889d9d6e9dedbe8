#pragma once
// Small widgets of the games page: the button grids, the date boxes and the list's look.

#include <QDate>
#include <QFrame>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

class QCalendarWidget;
class QGridLayout;

// A grid that lays its buttons out in the order they were added, so many to a row as its
// width holds cells.
class GridButtonPanel final : public QFrame
{
    Q_OBJECT

public:
    GridButtonPanel(QSize cell, QWidget *parent = nullptr);

    // Appends a button (re-parenting it); one already here keeps its place.
    void Append(QWidget *button);
    // Forgets a button that moved elsewhere.
    void Remove(QWidget *button);
    QList<QWidget *> Buttons() const;
    // Fixed width; the columns follow from it.
    void SetGridWidth(int width);

private:
    void relayout();

    QSize cell;
    QGridLayout *grid = nullptr;
    QList<QPointer<QWidget>> order;
};

// A date box that may be empty: the text as typed, a date chosen in a calendar pop-up.
class DateEdit final : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateEdit(QWidget *parent = nullptr);
    QDate Date() const { return date; }
    void SetDate(const QDate &value); // writes the text too, as the calendar does

private:
    void popUp();
    QDate date;
    QPointer<QCalendarWidget> calendar;
};

// The games list's look: the item text over a smaller detail line.
class GameListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int ItemHeight = 50;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
