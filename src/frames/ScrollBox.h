#pragma once
// The vertical scroll box of the pages' panels and records. What it shows of its content ends
// above the first caption, field, button, list, wrapped text or picture that would stand across its
// lower edge: a control is whole in view or wholly below it, where the user scrolls to it. The strip
// left under the shown part is at most one row high, a row being the tallest caption, field or
// button the box shows; a list, a wrapped text or a picture stands wholly below the edge itself
// when that takes the edge up at most its height and a quarter of the box. Only a list, a wrapped
// text or a picture over half the box begun in its upper half is read on by scrolling across the
// edge: stopping above it would leave the box more than half blank. Where no edge within that
// reach cuts nothing (two columns side by side whose rows do not line up, a picture taller than a
// quarter of the box), the box shows its full height: a blank strip over a control cut anyway would
// only hide more. A content put out of sight leaves no scroll bar over nothing.

#include <QScrollArea>

class TScrollBox final : public QScrollArea
{
    Q_OBJECT

public:
    explicit TScrollBox(QWidget *parent = nullptr);

    // The height the box would show without the strip: what a content laid out to fill the box
    // goes by.
    int FullHeight() const;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void fitLowerEdge();
    void fitLater();
    void followContentShown();

    QWidget *watchedContent = nullptr;
    bool fitting = false;
    bool fitPending = false;
    // The bars' policies while the content is hidden, to have again when it shows.
    bool barsPutAway = false;
    Qt::ScrollBarPolicy verticalPolicy = Qt::ScrollBarAsNeeded;
    Qt::ScrollBarPolicy horizontalPolicy = Qt::ScrollBarAsNeeded;
};
