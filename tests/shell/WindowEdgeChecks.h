#pragma once
// Beside LayoutChecks: what a page shows must lie within its window's width; a page may scroll
// down, never sideways.
#include "LayoutChecks.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace LayoutChecks {

// Shown controls of the root that reach past the window's right edge.
inline QStringList BeyondRightEdge(QWidget *root, QWidget *window)
{
    QStringList beyond;
    for (QWidget *w : Controls(root)) {
        const QRect at = In(w, window);
        if (at.right() >= window->width())
            beyond << NameOf(w) + QStringLiteral(" %1>%2").arg(at.right()).arg(window->width() - 1);
    }
    return beyond;
}

// Word-wrapped texts cut: more lines than their height holds, or a word wider than their width.
inline QStringList CutWrappedTexts(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : Controls(root)) {
        const auto *label = qobject_cast<QLabel *>(w);
        if (!label || !label->wordWrap() || label->text().contains(u'<'))
            continue;
        const QRect room = label->contentsRect();
        const int needHeight = label->heightForWidth(label->width());
        const int needWidth = label->fontMetrics()
                                  .boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, label->text())
                                  .width();
        if (needHeight > label->height() + 1 || needWidth > room.width() + 1)
            cut << NameOf(w) + QStringLiteral(" %1x%2<%3x%4")
                                   .arg(room.width())
                                   .arg(label->height())
                                   .arg(needWidth)
                                   .arg(needHeight);
    }
    return cut;
}

// Scroll areas and lists of the root that show a sideways scroll bar.
inline QStringList SidewaysScrollBars(QWidget *root)
{
    QStringList shown;
    for (QAbstractScrollArea *area : root->findChildren<QAbstractScrollArea *>())
        if (area->isVisibleTo(root) && area->horizontalScrollBar()->isVisibleTo(root))
            shown << NameOf(area);
    return shown;
}

} // namespace LayoutChecks
