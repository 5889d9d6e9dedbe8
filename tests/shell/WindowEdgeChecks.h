#pragma once
// Beside LayoutChecks: what a page shows must lie within its window's width; a page may scroll
// down, never sideways.
#include "LayoutChecks.h"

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

} // namespace LayoutChecks
