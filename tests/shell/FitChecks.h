#pragma once
// Beside WindowEdgeChecks: what a page shows must be readable where it stands. A control cut off
// by the panel around it, a value wider than its field, a tree row cut short, and a panel that
// scrolls sideways (or would, with its bar switched off) are all caught here.
#include "FrmMain.h"
#include "ScrollBox.h"
#include "WindowEdgeChecks.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace LayoutChecks {

// The main window on a small laptop's and a common desktop's screen: as the program opens it
// there, then filling the screen.
inline QList<QSize> ScreenWindowSizes()
{
    QList<QSize> sizes;
    for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)})
        sizes << TFrmMainForm::InitialSize(screen) << screen;
    return sizes;
}

inline QString SizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A caption that wraps, a picture or a list: what a reader reads on by scrolling, where it is over
// half a view's height and begins in the view's upper half, rather than have the view stop above it
// and stand more than half empty (as the pages' scroll box does). A shorter one is whole in view or
// wholly out of it, as a button or a field is.
inline bool ReadOnByScrolling(const QWidget *w)
{
    if (qobject_cast<const QAbstractItemView *>(w))
        return true;
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && (label->wordWrap() || !label->pixmap().isNull());
}

inline bool TallReadOn(const QWidget *w, const QRect &at, const QRect &view)
{
    const int half = view.height() / 2;
    return ReadOnByScrolling(w) && at.top() >= view.top() && at.top() < view.top() + half && at.height() > half;
}

// What a scroll box fits its edge to: the captions, fields, buttons, lists and pictures of its
// content, but not what a list or box inside the content scrolls by itself.
inline QList<QWidget *> BoxControls(QWidget *content)
{
    QList<QWidget *> controls = Controls(content);
    for (QLabel *picture : content->findChildren<QLabel *>())
        if (picture->isVisibleTo(content) && !picture->pixmap().isNull() && !controls.contains(picture))
            controls << picture;
    QList<QWidget *> own;
    for (QWidget *w : std::as_const(controls)) {
        bool inner = false;
        for (const QWidget *up = w->parentWidget(); up && up != content && !inner; up = up->parentWidget())
            inner = IsViewport(up);
        if (!inner)
            own << w;
    }
    return own;
}

// One row of a scroll box, as the box counts it: the tallest caption, field or button it shows, or
// with none in view, the tallest across its full height; a wrapped text, a picture or a list across
// the full height counts for itself, at most its height and a quarter of the box, one read on by
// scrolling not at all.
inline int BoxRow(TScrollBox *box)
{
    QWidget *view = box->viewport();
    const int full = box->FullHeight();
    const QRect fullView(0, 0, view->width(), full);
    int row = 0;
    int across = 0;
    int readOnAcross = 0;
    for (QWidget *w : BoxControls(box->widget())) {
        const QRect at = In(w, view);
        const bool readOn = ReadOnByScrolling(w);
        if (TallReadOn(w, at, fullView) || (!readOn && at.height() > full))
            continue;
        const bool acrossFull = at.top() > 0 && at.top() < full && at.bottom() >= full;
        if (readOn) {
            if (acrossFull)
                readOnAcross = std::max(readOnAcross, std::min(at.height(), full / 4));
            continue;
        }
        if (at.top() < full && at.bottom() >= 0)
            row = std::max(row, at.height());
        if (acrossFull)
            across = std::max(across, at.height());
    }
    return std::max(row > 0 ? row : across, readOnAcross);
}

// A box showing its full height where every edge within one row above it cuts a control (columns
// side by side whose rows do not line up): what it cuts at its lower edge is read on by scrolling,
// as in any scrolled view; ending higher would cut something all the same over blank room.
inline bool NoWholeEdgeWithinARow(TScrollBox *box)
{
    QWidget *view = box->viewport();
    const int full = box->FullHeight();
    if (view->height() < full)
        return false;
    const QRect fullView(0, 0, view->width(), full);
    const QList<QWidget *> controls = BoxControls(box->widget());
    for (int edge = full, last = full - BoxRow(box); edge >= last && edge > 0; --edge) {
        bool cut = false;
        for (QWidget *w : controls) {
            const QRect at = In(w, view);
            if (at.top() > 0 && at.top() < edge && at.bottom() >= edge && !TallReadOn(w, at, fullView)) {
                cut = true;
                break;
            }
        }
        if (!cut)
            return false;
    }
    return true;
}

// Shown controls not wholly inside every widget around them up to the root: cut at a panel's
// edge. A scroll area's viewport shows a control whole or not at all: a control below (or above)
// its visible part is scrolled to, but one across its edge is cut where it stands, unless it is a
// wrapped text, a picture or a list read on by scrolling, or the pages' box had no edge within one
// row that cut nothing. Past a viewport what the control shows there is what the panels further
// out must hold.
inline QStringList ClippedControls(QWidget *root)
{
    QStringList clipped;
    QList<QWidget *> shown = Controls(root);
    // Pictures too: a code to scan, a photo.
    for (QLabel *picture : root->findChildren<QLabel *>())
        if (picture->isVisibleTo(root) && !picture->pixmap().isNull() && !shown.contains(picture))
            shown << picture;
    for (QWidget *w : shown) {
        QRect at = In(w, root);
        for (QWidget *up = w->parentWidget(); up && up != root; up = up->parentWidget()) {
            const QRect room = In(up, root);
            const bool across = at.left() >= room.left() && at.right() <= room.right();
            bool down = at.top() >= room.top() && at.bottom() <= room.bottom();
            const bool viewport = IsViewport(up);
            if (viewport) {
                // The pages' scroll box judges by the height it has, the strip under what it shows
                // included.
                QRect view = room;
                auto *box = qobject_cast<TScrollBox *>(up->parentWidget());
                if (box)
                    view.setHeight(box->FullHeight());
                const bool acrossFoot = at.top() >= room.top() && at.top() <= room.bottom() && at.bottom() > room.bottom();
                down = down || TallReadOn(w, at, view) || !at.intersects(room) ||
                       (box && acrossFoot && NoWholeEdgeWithinARow(box));
            }
            if (!across || !down) {
                clipped << NameOf(w) + QStringLiteral(" in ") + NameOf(up);
                break;
            }
            if (viewport) {
                // Scrolled out of this view: nothing of it shows further out.
                if (!at.intersects(room))
                    break;
                at &= room;
            }
        }
    }
    return clipped;
}

// Scroll boxes whose shown part ends more than one row above their full height while their content
// goes on below: blank room where the next row would have shown.
inline QStringList BlankRoomUnderBoxes(QWidget *root)
{
    QStringList blank;
    for (TScrollBox *box : root->findChildren<TScrollBox *>()) {
        QWidget *content = box->widget();
        if (!box->isVisibleTo(root) || !content || !content->isVisibleTo(root))
            continue;
        const int shown = box->viewport()->height();
        const int full = box->FullHeight();
        if (shown >= full || In(content, box->viewport()).bottom() < full)
            continue;
        if (const int row = BoxRow(box); full - shown > row)
            blank << NameOf(box) + QStringLiteral(" shows %1 of %2, row %3").arg(shown).arg(full).arg(row);
    }
    return blank;
}

// Texts that need more room than they have: a wrapped label cut (CutWrappedTexts), an edit's
// value (or its prompt while empty) wider than the edit, a drop-down's chosen item wider than its box.
inline QStringList CutTexts(QWidget *root)
{
    QStringList cut = CutWrappedTexts(root);
    for (QWidget *w : Controls(root)) {
        int need = 0;
        int has = 0;
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            const QString text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
            if (text.isEmpty())
                continue;
            const int icon = edit->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, edit);
            const int width =
                edit->fontMetrics().horizontalAdvance(text) + 4 + int(edit->actions().size()) * (icon + 6 + icon / 4);
            QStyleOptionFrame option;
            option.initFrom(edit);
            option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
            need = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, 1), edit).width();
            has = edit->width();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->currentText().isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            need = combo->style()
                       ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                          QSize(combo->fontMetrics().horizontalAdvance(combo->currentText()), 1), combo)
                       .width();
            has = combo->width();
        } else {
            continue;
        }
        if (has < need)
            cut << NameOf(w) + QStringLiteral(" %1<%2").arg(has).arg(need);
    }
    return cut;
}

// Panels under the root that scroll sideways, or hold content wider than they show with their
// sideways bar switched off. Lists and trees are SidewaysScrollBars' to judge.
inline QStringList SidewaysScrolling(QWidget *root)
{
    QStringList wide;
    for (QScrollArea *scroll : root->findChildren<QScrollArea *>()) {
        if (!scroll->isVisibleTo(root) || !scroll->widget())
            continue;
        if (scroll->horizontalScrollBar()->isVisibleTo(root) || scroll->widget()->width() > scroll->viewport()->width())
            wide << NameOf(scroll) +
                        QStringLiteral(" %1>%2").arg(scroll->widget()->width()).arg(scroll->viewport()->width());
    }
    return wide;
}

// Shown rows of a tree whose text needs more room than the row has (the tree would cut it short).
inline QStringList CutTreeRows(QTreeView *tree)
{
    QStringList cut;
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (QModelIndex index = tree->indexAt(QPoint(1, 1)); index.isValid(); index = tree->indexBelow(index)) {
        const QRect shown = tree->visualRect(index);
        if (shown.top() >= tree->viewport()->height())
            break;
        const QString text = index.data().toString();
        const int room = shown.width() - 2 * margin;
        const QRect need = tree->fontMetrics().boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text);
        if (need.width() > room || need.height() > shown.height())
            cut << text + QStringLiteral(" %1x%2<%3x%4")
                              .arg(room)
                              .arg(shown.height())
                              .arg(need.width())
                              .arg(need.height());
    }
    return cut;
}

// Shown cells and column titles of a table whose text needs more room than its column has (the
// table would end it with "…").
inline QStringList CutCells(QTableView *table)
{
    QStringList cut;
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    QHeaderView *header = table->horizontalHeader();
    const QAbstractItemModel *model = table->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column) || table->columnWidth(column) <= 0)
            continue;
        const int room = table->columnWidth(column) - 2 * margin;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        if (header->sectionSizeHint(column) > table->columnWidth(column))
            cut << title +
                       QStringLiteral(" %1<%2").arg(table->columnWidth(column)).arg(header->sectionSizeHint(column));
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, column).data().toString();
            const int need = table->fontMetrics().horizontalAdvance(text);
            if (need > room)
                cut << title + u'/' + text + QStringLiteral(" %1<%2").arg(room).arg(need);
        }
    }
    return cut;
}

// Everything a reader would find wrong with the root's controls in the window: captions and values
// cut, controls over each other or cut at a panel's edge, blank room under a scroll box, anything
// scrolling sideways or past the window's right edge.
inline QStringList Misfits(QWidget *root, QWidget *window)
{
    QStringList all;
    all << CutCaptions(root) << Overlaps(root) << CutTexts(root) << ClippedControls(root) << BlankRoomUnderBoxes(root)
        << SidewaysScrolling(root) << SidewaysScrollBars(root) << BeyondRightEdge(root, window);
    return all;
}

} // namespace LayoutChecks
