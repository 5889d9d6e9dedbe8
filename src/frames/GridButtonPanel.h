#pragma once
// A column or grid of navigation buttons that lays its buttons out in the order they were added,
// so many to a row as its width holds cells. Pages offer a button by appending it to a shown
// panel and withdraw it by appending it to a hidden one.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QSize>

class QGridLayout;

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
