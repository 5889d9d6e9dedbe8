#pragma once
// The games list's look, and the side column's text.

#include <QLabel>
#include <QStyledItemDelegate>

class QTextDocument;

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

// A word-wrapped plain text whose empty lines only part the lines around them: they take a third
// of a line, so that the thirteen counters, each after an empty line, stand beside the dashboard
// on a small screen. The text itself (what is printed and read back) is unchanged; a rich text is
// drawn as any label draws it.
class SpacedLinesLabel final : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool spaced() const;
    void layOut(QTextDocument &document, int width) const;
};
