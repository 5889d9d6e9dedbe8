#pragma once
// Lays widgets out left to right and starts a new row where the next one would not fit, so a bar
// of buttons never squeezes a caption: each keeps its size hint and the bar grows in height.

#include <QLayout>
#include <QList>

#include <initializer_list>

class FlowLayout final : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent = nullptr, int spacing = 4);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    // Puts a widget of this layout at the given place of the order (after the last when beyond).
    void MoveWidget(QWidget *widget, int index);
    // Adds the widgets as one item that never wraps apart (a caption and its field), side by side
    // or one above the other. The item takes no room, not even its gap, while none of them is shown.
    QWidget *AddGroup(std::initializer_list<QWidget *> widgets, Qt::Orientation orientation = Qt::Horizontal);
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    int spacing() const;

private:
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> items;
    int gap;
};
