#include "ScrollBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace {

// What a reader reads or presses: a caption, a picture, a field, a button, a list; not the parts
// of a drop-down or a table's header (where the table stands, it stands), nor what a list or box
// inside the content scrolls by itself.
bool isControl(const QWidget *w, const QWidget *content)
{
    if (qobject_cast<const QComboBox *>(w->parentWidget()) || qobject_cast<const QHeaderView *>(w))
        return false;
    for (const QWidget *up = w->parentWidget(); up && up != content; up = up->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(up->parentWidget());
            area && area->viewport() == up)
            return false;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
           qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
}

// A caption that wraps, a picture or a list: what a reader reads on by scrolling when it is taller
// than half the box and begins in its upper half, rather than have the box stop above it and stand
// more than half empty. A shorter one is shown whole or not at all, as a button or a field is.
bool readOnByScrolling(const QWidget *w)
{
    if (qobject_cast<const QAbstractItemView *>(w))
        return true;
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && (label->wordWrap() || !label->pixmap().isNull());
}

// The box hears of every widget of its content: one shown, hidden or moved inside a panel whose
// size stays the same moves no panel the box would otherwise hear of.
void watchTree(QWidget *w, QObject *filter)
{
    w->installEventFilter(filter);
    for (QWidget *child : w->findChildren<QWidget *>())
        child->installEventFilter(filter);
}

} // namespace

TScrollBox::TScrollBox(QWidget *parent)
    : QScrollArea(parent)
{
    viewport()->installEventFilter(this);
}

int TScrollBox::FullHeight() const
{
    return viewport()->height() + viewportMargins().bottom();
}

bool TScrollBox::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        fitLater();
    return QScrollArea::event(event);
}

bool TScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    // A content put in since: its own changes of size and layout move the controls.
    if (watched == viewport() && widget() != watchedContent) {
        watchedContent = widget();
        if (watchedContent)
            watchTree(watchedContent, this);
    }
    const bool content = watched == watchedContent;
    if (!content &&
        !(watchedContent && watched->isWidgetType() && watchedContent->isAncestorOf(static_cast<QWidget *>(watched))))
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            watchTree(static_cast<QWidget *>(child), this);
        fitLater();
        break;
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        fitLater();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        if (content)
            followContentShown();
        fitLater();
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void TScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fitLater();
}

void TScrollBox::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    fitLater();
}

// After the layouts have placed the controls, which they do on posted events.
void TScrollBox::fitLater()
{
    if (fitPending)
        return;
    fitPending = true;
    QTimer::singleShot(0, this, [this] {
        fitPending = false;
        fitLowerEdge();
    });
}

void TScrollBox::followContentShown()
{
    const bool hidden = widget() && widget()->isHidden();
    if (hidden == barsPutAway)
        return;
    barsPutAway = hidden;
    if (hidden) {
        verticalPolicy = verticalScrollBarPolicy();
        horizontalPolicy = horizontalScrollBarPolicy();
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setVerticalScrollBarPolicy(verticalPolicy);
        setHorizontalScrollBarPolicy(horizontalPolicy);
    }
}

void TScrollBox::fitLowerEdge()
{
    // A content hidden while the page was out of sight told nobody.
    followContentShown();
    QWidget *content = widget();
    if (fitting || !content)
        return;
    fitting = true;
    const QMargins margins = viewportMargins();
    const int full = FullHeight();
    const int top = -content->y();
    const int half = full / 2;
    struct Placed
    {
        QRect at;
        bool readOn = false;
    };
    QList<Placed> controls;
    // One row: the tallest caption, field or button the box shows. A list, a wrapped text or a
    // picture is no row for the controls beside it: it only stands wholly below the edge itself,
    // when that takes the edge up at most its own height and a quarter of the box.
    int row = 0;
    for (QWidget *w : content->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(content) || !isControl(w, content))
            continue;
        const QRect at(w->mapTo(content, QPoint(0, 0)), w->size());
        const bool readOn = readOnByScrolling(w);
        // A tall text, picture or list begun in the upper half is read on by scrolling: clearing
        // it would leave the box more than half blank.
        if (readOn && at.height() > half && at.top() >= top && at.top() < top + half)
            continue;
        // A button or field taller than the whole box never stands whole in it: the edge above it
        // would leave a strip of the box for good, and everything beside it hidden.
        if (!readOn && at.height() > full)
            continue;
        controls << Placed{at, readOn};
        if (!readOn && at.top() < top + full && at.bottom() >= top)
            row = std::max(row, at.height());
    }
    // The edge moves up to the top of each control across it, and again while that puts another
    // control across it (a taller one beside it), but never more than one row above the full edge:
    // of two columns whose rows do not line up the one that would take the edge further stays
    // across it, rather than hand the edge on up the whole box. With no control in view, the
    // tallest control across the full edge is the row.
    const int fullEdge = top + full;
    if (row == 0)
        for (const Placed &c : controls)
            if (!c.readOn && c.at.top() > top && c.at.top() < fullEdge && c.at.bottom() >= fullEdge)
                row = std::max(row, c.at.height());
    const auto reach = [&](const Placed &c) { return c.readOn ? std::min(c.at.height(), full / 4) : row; };
    const auto across = [&](const QRect &r, int edge) { return r.top() > top && r.top() < edge && r.bottom() >= edge; };
    int shown = full;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Placed &c : controls)
            if (across(c.at, top + shown) && c.at.top() >= fullEdge - reach(c)) {
                shown = c.at.top() - top;
                moved = true;
            }
    }
    // A strip that still leaves a control across its edge (a picture beside a column of buttons)
    // keeps nothing whole: the box shows all it can instead of a blank band over the cut.
    for (const Placed &c : controls)
        if (across(c.at, top + shown)) {
            shown = full;
            break;
        }
    // A content that fits the box whole needs no strip: one would bring the bars it then makes
    // room for.
    const QRect room = contentsRect().marginsRemoved(QMargins(margins.left(), margins.top(), margins.right(), 0));
    if (content->width() <= room.width() && content->height() <= room.height())
        shown = full;
    if (full - shown != margins.bottom())
        setViewportMargins(margins.left(), margins.top(), margins.right(), full - shown);
    fitting = false;
}
