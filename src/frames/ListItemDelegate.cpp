#include "ListItemDelegate.h"

#include "AppEventFilter.h"
#include "NodeMenu.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QTreeWidget>

namespace {

constexpr int Margin = 4;
constexpr int MinRowHeight = 44;
constexpr int MaxButtonHeight = 26;

const QWidget *viewOf(const QStyleOptionViewItem &option)
{
    return option.widget;
}

QStyle *styleOf(const QStyleOptionViewItem &option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

QFont detailFont(const QFont &font)
{
    QFont smaller = font;
    if (font.pointSizeF() > 7)
        smaller.setPointSizeF(font.pointSizeF() - 1);
    else if (font.pixelSize() > 9)
        smaller.setPixelSize(font.pixelSize() - 1);
    return smaller;
}

// A failure line or a caption row cannot be selected: it gets neither a glyph nor a button.
bool selectable(const QModelIndex &index)
{
    return index.flags().testFlag(Qt::ItemIsSelectable);
}

// Keys with which a list moves its highlight from row to row.
bool movesRow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
           key == Qt::Key_Home || key == Qt::Key_End;
}

// How many receivers a signal of a view has: what its page connected besides the view's own.
struct SignalReceivers : QObject
{
    static int Of(const QObject *object, const char *signal)
    {
        return (object->*(&SignalReceivers::receivers))(signal);
    }
};

// The page opens a record on an item's click of this list or tree widget.
bool ItemClicksAnswered(const QObject *view)
{
    if (qobject_cast<const QListWidget *>(view))
        return SignalReceivers::Of(view, SIGNAL(itemClicked(QListWidgetItem *))) > 0;
    if (qobject_cast<const QTreeWidget *>(view))
        return SignalReceivers::Of(view, SIGNAL(itemClicked(QTreeWidgetItem *, int))) > 0;
    return false;
}

// The trees and the lists drawn without the shared look whose pages open a record on an item's
// click: a key that moves the highlight chooses the item it lands on as a click does, once let go.
// A page that refuses it puts the highlight back itself, as it does for a click.
class KeysChooseItems final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (!view || qobject_cast<ListItemDelegate *>(view->itemDelegate()) || !ItemClicksAnswered(view))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->isAutoRepeat() || !movesRow(key->key()))
            return false;
        if (type == QEvent::KeyPress) {
            pressedIn = view;
            before = view->currentIndex();
            return false;
        }
        if (pressedIn != view)
            return false;
        pressedIn = nullptr;
        const QPersistentModelIndex row = view->currentIndex();
        if (row.isValid() && row != before)
            emit view->clicked(row);
        return false;
    }

private:
    QPointer<QAbstractItemView> pressedIn;
    QPersistentModelIndex before;
};

} // namespace

ListItemDelegate::ListItemDelegate(QAbstractItemView *view_)
    : QStyledItemDelegate(view_)
    , view(view_)
    , viewObject(view_)
{
    Q_ASSERT(view_);
    if (!view_)
        return;
    view_->setItemDelegate(this);
    // Lines run on by the list's width: a narrower list lays its rows out again.
    if (auto *list = qobject_cast<QListView *>(view_))
        list->setResizeMode(QListView::Adjust);
    viewport = view_->viewport();
    view_->viewport()->installEventFilter(this);
    // The keys that move the highlight start a choice, as a press does.
    view_->installEventFilter(this);
    // A page refusing the row at its change asks while the press is still being handled, and the
    // view highlights the pressed row after that; the release that would put it back is the
    // question's when the page asked a modal one. The press's end puts the highlight back.
    connect(view_, &QAbstractItemView::pressed, this, [this] {
        if (!view)
            return;
        keepRefusedHighlight();
        noteMove();
    });
    // Taken by the page (a refusal puts the highlight back itself).
    connect(view_, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index == movedRow)
            movedRow = QPersistentModelIndex();
    });
    KeepStrayPressesOff(view_);
    InstallAppEventFilterOnce<KeysChooseItems>(QStringLiteral("KeysChooseItems"));
}

void ListItemDelegate::SetCheckVisible(bool visible)
{
    checkVisible = visible;
    refresh();
}

void ListItemDelegate::SetButtonVisible(bool visible)
{
    buttonVisible = visible;
    refresh();
}

void ListItemDelegate::SetButton(const QString &caption, int width, int offsetX)
{
    buttonCaption = caption;
    buttonWidth = std::max(0, width);
    buttonOffsetX = offsetX;
    refresh();
}

void ListItemDelegate::SetButtonTextColor(const QColor &color)
{
    buttonTextColor = color;
    refresh();
}

void ListItemDelegate::SetDetailColor(const QColor &color)
{
    detailColor = color;
    refresh();
}

void ListItemDelegate::SetSelectionVisible(bool visible)
{
    selectionVisible = visible;
    refresh();
}

void ListItemDelegate::SetTabStop(int pixels)
{
    tabStopPixels = std::max(0, pixels);
    refresh();
}

void ListItemDelegate::refresh()
{
    if (view)
        view->viewport()->update();
}

int ListItemDelegate::tabStop(const QFontMetrics &metrics) const
{
    return tabStopPixels > 0 ? tabStopPixels : std::max(1, 5 * metrics.horizontalAdvance(QChar(0x4E2D)));
}

QString ListItemDelegate::ButtonCaption(const QModelIndex &index) const
{
    if (!buttonVisible || !selectable(index))
        return QString();
    const QVariant own = index.data(ListButtonRole);
    return own.isValid() ? own.toString() : buttonCaption;
}

QRect ListItemDelegate::CheckRect(const QStyleOptionViewItem &option) const
{
    if (!checkVisible)
        return QRect();
    const QRect row = option.rect;
    return QRect(row.left() + Margin, row.top() + (row.height() - CheckGlyphWidth) / 2, CheckGlyphWidth,
                 CheckGlyphWidth);
}

QRect ListItemDelegate::ButtonRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (ButtonCaption(index).isEmpty() || buttonWidth == 0)
        return QRect();
    const QRect row = option.rect;
    const int height = std::min(MaxButtonHeight, row.height() - 2 * Margin);
    const int right = row.left() + row.width() + buttonOffsetX;
    return QRect(right - buttonWidth, row.top() + (row.height() - height) / 2, buttonWidth, height);
}

QRect ListItemDelegate::TextRect(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect row = option.rect;
    const QRect check = CheckRect(option);
    const QRect button = ButtonRect(option, index);
    const int left = check.isNull() ? row.left() + Margin : check.right() + 1 + Margin;
    const int right = button.isNull() ? row.right() - Margin : button.left() - Margin;
    return QRect(QPoint(left, row.top() + Margin / 2), QPoint(std::max(left, right), row.bottom() - Margin / 2));
}

QList<int> ListItemDelegate::ColumnStarts(const QString &line, const QFontMetrics &metrics, int x) const
{
    const int stop = tabStop(metrics);
    QList<int> starts;
    int start = x;
    for (const QString &column : line.split(u'\t')) {
        starts << start;
        // The next column starts at the first tab stop after this one ends, as a tab would.
        const int end = start + metrics.horizontalAdvance(column);
        start = x + ((end - x) / stop + 1) * stop;
    }
    return starts;
}

bool ListItemDelegate::runsOn() const
{
    // Rows of one height take the first row's: a line running on in another would be cut.
    const auto *list = qobject_cast<const QListView *>(view.data());
    return !list || !list->uniformItemSizes();
}

QList<ListItemDelegate::Placed> ListItemDelegate::placeColumns(const QString &line, const QFontMetrics &metrics,
                                                               int left, int width, int *lineCount) const
{
    const QStringList columns = line.split(u'\t');
    const QList<int> starts = ColumnStarts(line, metrics, left);
    QList<Placed> placed;
    bool fits = true;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        placed.append({columns.at(i), starts.at(i), 0});
        if (!columns.at(i).isEmpty() && starts.at(i) + metrics.horizontalAdvance(columns.at(i)) > left + width)
            fits = false;
    }
    *lineCount = 1;
    if (fits)
        return placed;
    // Too long for the tab stops: the columns a wide character apart, running on in the next line
    // where the next one does not fit (in a list of rows of one height, all on the one line).
    const bool runOn = runsOn();
    placed.clear();
    const int gap = metrics.horizontalAdvance(QChar(0x4E2D));
    int x = left;
    int lineNo = 0;
    for (const QString &column : columns) {
        if (column.isEmpty())
            continue;
        const int need = metrics.horizontalAdvance(column);
        if (runOn && x > left && x + need > left + width) {
            ++lineNo;
            x = left;
        }
        placed.append({column, x, lineNo});
        x += need + gap;
    }
    *lineCount = lineNo + 1;
    return placed;
}

ListItemDelegate::Lines ListItemDelegate::placeLines(const QStyleOptionViewItem &option, const QModelIndex &index,
                                                     const QRect &text) const
{
    Lines lines;
    lines.text = placeColumns(index.data(Qt::DisplayRole).toString(), QFontMetrics(option.font), text.left(),
                              text.width(), &lines.textLines);
    lines.detail = placeColumns(index.data(ListDetailRole).toString(), QFontMetrics(detailFont(option.font)),
                                text.left(), text.width(), &lines.detailLines);
    return lines;
}

QRect ListItemDelegate::blockRect(const QRect &text, const Lines &lines, const QFontMetrics &textMetrics,
                                  const QFontMetrics &detailMetrics, bool detail) const
{
    // The text lines take their height and half the room the lines leave; the detail the rest.
    const int textHeight = lines.textLines * textMetrics.height();
    // Detail lines run on keep their whole height; a single one is centred in what is left.
    const int detailHeight = lines.detailLines > 1 ? lines.detailLines * detailMetrics.height() : 0;
    const int spare = text.height() - textHeight - detailHeight;
    const QRect textBlock(text.left(), text.top(), text.width(), textHeight + spare / 2);
    if (!detail)
        return textBlock;
    return QRect(text.left(), textBlock.bottom() + 1, text.width(), text.bottom() - textBlock.bottom());
}

QStringList ListItemDelegate::CutColumns(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect text = TextRect(option, index);
    const Lines lines = placeLines(option, index, text);
    const QFontMetrics textMetrics(option.font);
    const QFontMetrics detailMetrics(detailFont(option.font));
    QStringList cut;
    const auto check = [&](const QList<Placed> &columns, const QFontMetrics &metrics, bool detail) {
        const QRect block = blockRect(text, lines, textMetrics, detailMetrics, detail);
        for (const Placed &column : columns) {
            const bool across = column.x + metrics.horizontalAdvance(column.text) > text.right() + 1;
            // Each line is drawn a line's height under the one before: one past the block's foot
            // is cut there, as is a single line in a block lower than the font.
            const bool below = (column.line + 1) * metrics.height() > block.height();
            if (!column.text.isEmpty() && (across || below))
                cut << column.text;
        }
    };
    check(lines.text, textMetrics, false);
    check(lines.detail, detailMetrics, true);
    return cut;
}

void ListItemDelegate::drawColumns(QPainter *painter, const QList<Placed> &columns, const QRect &block, int lineHeight,
                                   const QFontMetrics &metrics) const
{
    for (const Placed &column : columns) {
        const int room = block.right() + 1 - column.x;
        if (room <= 0)
            continue;
        const QString shown = metrics.elidedText(column.text, Qt::ElideRight, room);
        painter->drawText(QRect(column.x, block.top() + column.line * lineHeight, room, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
}

void ListItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const bool selected = selectionVisible && option.state.testFlag(QStyle::State_Selected);
    if (!selectionVisible)
        panel.state &= ~QStyle::State_Selected;
    QStyle *style = styleOf(option);
    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, viewOf(option));

    if (checkVisible && selectable(index)) {
        QStyleOptionViewItem check = panel;
        check.rect = CheckRect(option);
        check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
        check.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, viewOf(option));
    }

    const QFont detail = detailFont(option.font);
    const QFontMetrics textMetrics(option.font);
    const QFontMetrics detailMetrics(detail);
    const QRect text = TextRect(option, index);
    const Lines lines = placeLines(option, index, text);
    const QRect textBlock = blockRect(text, lines, textMetrics, detailMetrics, false);
    const QRect detailBlock = blockRect(text, lines, textMetrics, detailMetrics, true);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->setFont(option.font);
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    drawColumns(painter, lines.text, textBlock, lines.textLines > 1 ? textMetrics.height() : textBlock.height(),
                textMetrics);
    painter->setFont(detail);
    // A greyed list greys its detail lines too: the detail's own colour is the live look.
    painter->setPen(selected                      ? option.palette.color(group, QPalette::HighlightedText)
                    : group == QPalette::Disabled ? option.palette.color(group, QPalette::Text)
                                                  : detailColor);
    drawColumns(painter, lines.detail, detailBlock,
                lines.detailLines > 1 ? detailMetrics.height() : detailBlock.height(), detailMetrics);

    const QRect buttonRect = ButtonRect(option, index);
    if (!buttonRect.isNull()) {
        QStyleOptionButton button;
        button.rect = buttonRect;
        button.text = ButtonCaption(index);
        button.fontMetrics = detailMetrics;
        button.state = (option.state & QStyle::State_Enabled) | QStyle::State_Raised;
        if (pressedButton.isValid() && pressedButton == index)
            button.state |= QStyle::State_Sunken;
        button.palette = option.palette;
        for (const QPalette::ColorGroup live : {QPalette::Active, QPalette::Inactive})
            button.palette.setColor(live, QPalette::ButtonText, buttonTextColor);
        painter->setFont(detail);
        style->drawControl(QStyle::CE_PushButton, &button, painter, viewOf(option));
    }
    painter->restore();
}

QSize ListItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QFontMetrics textMetrics(option.font);
    const QFontMetrics detailMetrics(detailFont(option.font));
    // Rows are as wide as the list, whatever their text: a long line runs on in further lines of
    // the row before the row's button, which stays in view, rather than pushing it past the list's
    // edge. Only the glyph and the button ask for room.
    Lines lines;
    if (view && runsOn()) {
        QStyleOptionViewItem row = option;
        row.rect = QRect(0, 0, view->viewport()->width(), MinRowHeight);
        lines = placeLines(row, index, TextRect(row, index));
    }
    const int height = std::max(MinRowHeight, lines.textLines * textMetrics.height() +
                                                  lines.detailLines * detailMetrics.height() + 3 * Margin);
    int width = 2 * Margin;
    if (checkVisible)
        width += CheckGlyphWidth + Margin;
    if (!ButtonCaption(index).isEmpty())
        width += buttonWidth - buttonOffsetX + Margin;
    return QSize(width, height);
}

bool ListItemDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view_, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    // A shortened row shows its whole text in a tip, unless the row gives a tip of its own.
    if (event && event->type() == QEvent::ToolTip && index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
        const QString text = index.data(Qt::DisplayRole).toString();
        const QString detail = index.data(ListDetailRole).toString();
        if (!CutColumns(option, index).isEmpty()) {
            QString whole = text;
            if (!detail.isEmpty())
                whole += u'\n' + detail;
            QToolTip::showText(event->globalPos(), whole.replace(u'\t', QStringLiteral("  ")), view_, option.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view_, option, index);
}

QStyleOptionViewItem ListItemDelegate::optionFor(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.rect = view->visualRect(index);
    option.font = view->font();
    option.widget = view;
    return option;
}

bool ListItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport is no editor; its other events, those sent while the view is being destroyed
    // among them, are none of the delegate's business.
    if (watched && watched == viewport.data()) {
        const auto type = event->type();
        if (type == QEvent::ContextMenu)
            return !viewObject.isNull() && contextMenu(static_cast<QContextMenuEvent *>(event));
        const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                           type == QEvent::MouseButtonDblClick;
        return mouse && !viewObject.isNull() && mouseEvent(static_cast<QMouseEvent *>(event));
    }
    if (watched && watched == viewObject.data())
        return keyEvent(event);
    return QStyledItemDelegate::eventFilter(watched, event);
}

bool ListItemDelegate::keyEvent(QEvent *event)
{
    const auto type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->isAutoRepeat() || !movesRow(key->key()))
        return false;
    if (type == QEvent::KeyPress) {
        if (forwardingKey)
            return false;
        // The view moves the highlight, and a page that refuses the row the key lands on asks while
        // the press is being handled; the key's release is the question's when it is modal. The
        // highlight the view left on the refused row goes once the press is over.
        noteChoiceStart();
        QPointer<ListItemDelegate> self(this);
        forwardingKey = true;
        QCoreApplication::sendEvent(viewObject.data(), event);
        if (!self)
            return true;
        forwardingKey = false;
        if (view) {
            keepRefusedHighlight();
            noteMove();
        }
        // Handed on whole already, to the view and the parents it leaves the key to.
        event->accept();
        return true;
    }
    keepRefusedHighlight();
    const QPersistentModelIndex row = view->currentIndex();
    if (keysChoose && !refused && row.isValid() && row != rowBefore)
        emit view->clicked(row);
    return false;
}

// Refused while the press or the key chose the row (a page that answers the change of row): the
// view went on to highlight the row after the page put the current one back. Only the row kept is
// highlighted.
void ListItemDelegate::keepRefusedHighlight()
{
    QItemSelectionModel *selection = view->selectionModel();
    if (!refused || !selection)
        return;
    const QModelIndex kept = view->currentIndex();
    if (kept.isValid())
        selection->select(kept, QItemSelectionModel::ClearAndSelect);
    else
        selection->clearSelection();
}

// Presses on the glyph and the button are the delegate's alone, so that the view neither
// selects nor reports an item click for them.
bool ListItemDelegate::mouseEvent(QMouseEvent *mouse)
{
    const QPoint pos = mouse->position().toPoint();
    const QModelIndex index = view->indexAt(pos);
    if (mouse->button() == Qt::LeftButton) {
        // The second press of a double click on a refused row would reach the row's double-click
        // command (a delete menu) with the row the page kept.
        if (mouse->type() == QEvent::MouseButtonDblClick && refused && index.isValid() && index == refusedRow)
            return true;
        if (mouse->type() == QEvent::MouseButtonPress)
            noteChoiceStart();
        if (mouse->type() == QEvent::MouseButtonRelease)
            keepRefusedHighlight();
    }
    const bool wasPressed = pressedButton.isValid() || pressedCheck.isValid();
    if (mouse->type() == QEvent::MouseButtonRelease && wasPressed) {
        const bool buttonClick = pressedButton == index && ButtonRect(optionFor(index), index).contains(pos);
        const bool checkClick = pressedCheck == index && CheckRect(optionFor(index)).contains(pos);
        if (pressedButton.isValid())
            view->viewport()->update(view->visualRect(pressedButton));
        pressedButton = QPersistentModelIndex();
        pressedCheck = QPersistentModelIndex();
        if (checkClick) {
            const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            view->model()->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        } else if (buttonClick) {
            const QPoint menuPos = mouse->globalPosition().toPoint() + QPoint(0, MenuOffsetY);
            const QPersistentModelIndex row(index);
            QPointer<ListItemDelegate> self(this);
            if (chooseRow(row) && self)
                emit ButtonClicked(row, menuPos);
        }
        return true;
    }
    if (mouse->button() != Qt::LeftButton || !index.isValid() || !selectable(index))
        return false;
    const QStyleOptionViewItem option = optionFor(index);
    const bool onButton = ButtonRect(option, index).contains(pos);
    const bool onCheck = CheckRect(option).contains(pos);
    if (!onButton && !onCheck)
        return false;
    if (mouse->type() == QEvent::MouseButtonPress) {
        pressedButton = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
        pressedCheck = onCheck ? QPersistentModelIndex(index) : QPersistentModelIndex();
        if (onButton)
            view->viewport()->update(option.rect);
    }
    return true;
}

// A right click on another row opens the list's own menu for it; the row is chosen as a left click
// chooses it only when an item of the menu is picked, so a menu closed unchosen changes nothing.
bool ListItemDelegate::contextMenu(QContextMenuEvent *menu)
{
    if (forwarding || menu->reason() != QContextMenuEvent::Mouse || view->contextMenuPolicy() != Qt::CustomContextMenu)
        return false;
    const QModelIndex index = view->indexAt(menu->pos());
    if (!index.isValid() || !selectable(index) || rowChosen(index))
        return false;
    const QPersistentModelIndex row(index);
    QPointer<ListItemDelegate> self(this);
    if (rowsHeld && rowsHeld()) {
        // The page refuses the row and says why; no menu, its commands would act on another record.
        chooseRow(row);
        return true;
    }
    QWidget *before = QApplication::activePopupWidget();
    forwarding = true;
    QCoreApplication::sendEvent(viewport.data(), menu);
    if (!self)
        return true;
    forwarding = false;
    auto *opened = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A page that chose the row itself as its menu opened has nothing left to choose.
    if (opened && opened != before && view && row.isValid() && view->currentIndex() != row)
        ChooseRowOnPick(opened, view, row,
                        [self, row] { return self && self->view && row.isValid() && self->chooseRow(row); });
    return true;
}

bool ListItemDelegate::rowChosen(const QModelIndex &index) const
{
    return index == view->currentIndex() && view->selectionModel() && view->selectionModel()->isSelected(index);
}

// The row becomes current and the view reports a click on it, so that the page takes it as
// its chosen record the way it takes a clicked row; false when the page puts the selection
// back (unsaved entries) or the row has gone.
bool ListItemDelegate::chooseRow(const QPersistentModelIndex &row)
{
    QPointer<QAbstractItemView> list = view;
    noteChoiceStart();
    list->setCurrentIndex(row);
    emit list->clicked(row);
    return list && !refused && row.isValid() && row == list->currentIndex();
}

void ListItemDelegate::noteChoiceStart()
{
    rowBefore = view->currentIndex();
    refused = false;
    refusedRow = QPersistentModelIndex();
    movedRow = QPersistentModelIndex();
}

// At the end of the user's press or key: a highlight moved and not refused awaits the page's
// taking it with the click that completes the choice.
void ListItemDelegate::noteMove()
{
    const QModelIndex current = view->currentIndex();
    if (!refused && current.isValid() && current != rowBefore)
        movedRow = current;
}

// The page opens a record on a click of the list (a list widget's or a tree widget's item click,
// or the view's click besides the one this look watches).
bool ListItemDelegate::answersClicks() const
{
    if (qobject_cast<const QListWidget *>(view.data()) || qobject_cast<const QTreeWidget *>(view.data()))
        return ItemClicksAnswered(view);
    return SignalReceivers::Of(view, SIGNAL(clicked(QModelIndex))) > 1;
}

bool ListItemDelegate::HighlightAstray() const
{
    return view && movedRow.isValid() && view->currentIndex() == movedRow && answersClicks();
}

void ListItemDelegate::RefuseRowsWhile(std::function<bool()> held)
{
    rowsHeld = std::move(held);
}

void ListItemDelegate::SetKeysChooseRows(bool choose)
{
    keysChoose = choose;
}

void ListItemDelegate::RefuseRow()
{
    RefuseRow(rowBefore);
}

void ListItemDelegate::RefuseRow(const QModelIndex &kept)
{
    if (!view)
        return;
    refused = true;
    refusedRow = view->currentIndex();
    movedRow = QPersistentModelIndex();
    const QPersistentModelIndex keep(kept);
    if (view->currentIndex() != keep)
        view->setCurrentIndex(keep);
    keepRefusedHighlight();
}
