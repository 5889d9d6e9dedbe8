/*
 * Draws the rows of a games list and a wrapped plain-text label whose empty lines are squeezed.
 * GameListDelegate lets the style paint the row, then draws two shortened texts over it.
 * SpacedLinesLabel builds one QTextDocument to measure and another to paint, both through layOut,
 * so the height it asks for matches what it draws. Where spaced() is false, QLabel measures and
 * paints as usual.
 */
#include "GameWidgets.h"

#include "ListItemData.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

void GameListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    const QString detail = index.data(ListDetailRole).toString();
    // The text was copied out above and is emptied here, so the style paints the row without it;
    // left in, it would show under the two lines drawn below.
    opt.text.clear();
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    const QRect area = opt.rect.adjusted(8, 2, -8, -2);
    QFont title = opt.font;
    title.setPointSize(14);
    QFont small = opt.font;
    small.setPointSize(11);
    const int titleHeight = QFontMetrics(title).height();
    painter->setFont(title);
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(area.left(), area.top(), area.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(title).elidedText(text, Qt::ElideRight, area.width()));
    painter->setFont(small);
    painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText) : QColor(0x55, 0x6b, 0x8d));
    painter->drawText(QRect(area.left(), area.top() + titleHeight, area.width(), area.height() - titleHeight),
                      Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(small).elidedText(detail, Qt::ElideRight, area.width()));
    painter->restore();
}

QSize GameListDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Rows are drawn as wide as the list and shorten their texts: they ask for no width, or a
    // list filled while it was wider (a page laid out before its window) scrolls sideways.
    return QSize(1, ItemHeight);
}

bool SpacedLinesLabel::spaced() const
{
    return wordWrap() && !text().isEmpty() && !Qt::mightBeRichText(text());
}

void SpacedLinesLabel::layOut(QTextDocument &document, int width) const
{
    document.setDefaultFont(font());
    document.setDocumentMargin(0);
    document.setPlainText(text());
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.text().isEmpty()) {
            QTextBlockFormat format = block.blockFormat();
            // The number is a percentage of the normal line height: an empty line of 18 pixels
            // shrinks to about 6.
            format.setLineHeight(33, QTextBlockFormat::ProportionalHeight);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    // QTextDocument takes a negative width as no wrapping at all, so a room of zero or less is
    // raised to 1.
    document.setTextWidth(std::max(1, width));
}

int SpacedLinesLabel::heightForWidth(int width) const
{
    if (!spaced())
        return QLabel::heightForWidth(width);
    const QMargins frame = contentsMargins();
    // Margins come off the width here and go back onto the height below: at width 200 with
    // margin() 4 and no contents margins, the text wraps in 192 and its height grows by 8.
    const int room = width - frame.left() - frame.right() - 2 * margin();
    QTextDocument document;
    layOut(document, room);
    return int(std::ceil(document.size().height())) + frame.top() + frame.bottom() + 2 * margin();
}

QSize SpacedLinesLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return spaced() ? QSize(hint.width(), heightForWidth(hint.width())) : hint;
}

QSize SpacedLinesLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    return spaced() ? QSize(hint.width(), heightForWidth(width() > 0 ? width() : sizeHint().width())) : hint;
}

void SpacedLinesLabel::paintEvent(QPaintEvent *event)
{
    if (!spaced()) {
        QLabel::paintEvent(event);
        return;
    }
    // Calls QFrame and skips QLabel, which would draw the text a second time at full line spacing.
    QFrame::paintEvent(event);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    QTextDocument document;
    layOut(document, room.width());
    QPainter painter(this);
    painter.translate(room.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The document paints with the palette's Text colour, so the label's own foreground role is
    // copied into it, in the disabled shade when the label is disabled.
    context.palette.setColor(QPalette::Text, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                                              foregroundRole()));
    context.clip = QRectF(0, 0, room.width(), room.height());
    document.documentLayout()->draw(&painter, context);
}
