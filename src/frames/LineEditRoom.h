#pragma once
// How wide a line edit must be to show its whole text, or its prompt while it has none.

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

inline int LineEditRoom(const QLineEdit *edit)
{
    const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
    const QFontMetrics metrics = edit->fontMetrics();
    const QMargins margins = edit->textMargins();
    int width = metrics.horizontalAdvance(text) + 4 + margins.left() + margins.right();
    // A calendar arrow or another action at the side takes its icon's room.
    const int icon = std::min(edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit), 32);
    for (const QAction *action : edit->actions())
        if (action->isVisible())
            width += icon + 6 + icon / 4;
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, metrics.height()), edit).width();
}
