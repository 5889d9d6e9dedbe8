#pragma once
// Captioned fields in as many columns as the width holds, up to a most: each column a caption
// and its field, the captions right-aligned in one width. A field that needs more room than one
// column (a long value, a combo's longest item) takes as many columns as it needs; a field too
// wide for what is left of a row starts the next one; where a whole row cannot hold a caption
// beside its field, the caption stands over the field. The fields keep their order in
// reading order, and the grid grows in height rather than past its width.

#include <QLayout>
#include <QList>

class FieldGrid final : public QLayout
{
    Q_OBJECT

public:
    explicit FieldGrid(int maxColumns = 4);
    ~FieldGrid() override;

    // A field with its caption; a null caption lets the field take the caption's room too.
    void AddField(QWidget *caption, QWidget *field);
    void AddField(QWidget *caption, QLayout *field);

    // The least room of a field: a date with its time fits.
    int FieldWidth() const;

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    void invalidate() override;

private:
    struct Cell
    {
        QLayoutItem *caption = nullptr;
        QLayoutItem *field = nullptr;
    };
    int captionWidth() const;
    // One column's least width; a cell's width, its caption given the grid's caption width.
    int unitWidth(int captions) const;
    int need(const Cell &cell, int captions) const;
    int arrange(const QRect &rect, bool apply) const;

    QList<Cell> cells;
    int maxColumns;
    mutable int cachedWidth = -1;
    mutable int cachedHeight = 0;
};

// Makes the field grids under root measure their values again (after a loader filled them).
void RefitFieldGrids(QWidget *root);

class QFrame;
// Puts a field grid in the place of a parameter panel's row grid and gives it back.
FieldGrid *PanelFields(QFrame *panel);
