#pragma once
// The content of a scroll box whose rows wrap to its width. A resizable box gives such a content
// the height its layout prefers at that width, which the preferred heights of its lists and memos
// push past the view: the page then opens scrolled with its lists running into the lower edge.
// This content asks for the least height instead; the box gives it at least its view, and the
// layout hands the rest to the parts that stretch.

#include <QLayout>
#include <QWidget>
#include <algorithm>

class TLeastHeightContent final : public QWidget
{
public:
    using QWidget::QWidget;

    int heightForWidth(int width) const override
    {
        const QLayout *column = layout();
        if (!column || !column->hasHeightForWidth())
            return QWidget::heightForWidth(width);
        return std::max(column->totalMinimumHeightForWidth(width), minimumHeight());
    }
};
