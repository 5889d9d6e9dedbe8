#pragma once
// The look the record lists share: a text line and a detail line below it, each in columns
// split at tab characters; a check glyph at the left while the list is in check mode; a text
// button at the right. Items give their texts in Qt::DisplayRole and ListDetailRole, their
// check state in Qt::CheckStateRole and their own button caption in ListButtonRole (an empty
// caption: no button on that row; none given: the list's caption). Rows are as wide as the list:
// a line too long for its row stands its columns closer, then runs on in further lines of the row
// (a list of rows of one height keeps one line); a column wider than the whole row is shortened
// before the button, which stays in view, and shown whole in a tip.

#include "ListItemData.h"

#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;
class QContextMenuEvent;
class QHelpEvent;
class QMouseEvent;

class ListItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int CheckGlyphWidth = 16;
    static constexpr int MenuOffsetY = 10; // row menus open this far below the pointer

    // Becomes the view's delegate, a child of the view, and watches its clicks.
    explicit ListItemDelegate(QAbstractItemView *view);

    // Check glyph at the left; a click on it toggles the item's check state, selecting a
    // row never does.
    void SetCheckVisible(bool visible);
    bool CheckVisible() const { return checkVisible; }
    // The text button at the right (width, offset of its right edge from the row's, caption
    // for rows that give none, text colour).
    void SetButtonVisible(bool visible);
    bool ButtonVisible() const { return buttonVisible; }
    void SetButton(const QString &caption, int width = 40, int offsetX = -2);
    void SetButtonTextColor(const QColor &color);
    void SetDetailColor(const QColor &color);
    // Whether the selected row is drawn highlighted.
    void SetSelectionVisible(bool visible);
    // Distance between column starts; 0: five wide characters of the list's font.
    void SetTabStop(int pixels);

    // Called by the page's click (or change) handler when it will not take the row just chosen
    // (unsaved entries): the row current before is current again and keeps the highlight, and the
    // choice opens no menu: neither the row's button, a menu's pick nor a double click on it.
    void RefuseRow();
    // The same for a page that answers the change of row itself and knows the row it left.
    void RefuseRow(const QModelIndex &kept);
    // While `held` says so, the page takes no other row (it holds unsaved work): a right click on
    // another row runs the page's choice at once, which refuses it and says why, and opens no menu.
    void RefuseRowsWhile(std::function<bool()> held);
    // A row the keys that move the highlight (arrows, Page Up/Down, Home/End) land on is chosen
    // as a click chooses it once the key is let go: a page that opens the clicked row opens it,
    // through the same question, or puts the highlight back. On unless a list says otherwise.
    void SetKeysChooseRows(bool choose);
    // Whether the highlight stands on a row the user moved it to that the page has neither taken
    // nor refused, in a list whose click opens a record: the page then shows another record than
    // the one highlighted.
    bool HighlightAstray() const;

    // The caption the row's button shows; empty when the row has no button.
    QString ButtonCaption(const QModelIndex &index) const;
    // Where the parts of a row sit within option.rect (empty rectangles for hidden parts).
    QRect CheckRect(const QStyleOptionViewItem &option) const;
    QRect ButtonRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QRect TextRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // The left edge of each tab-separated column of a line drawn from x at the tab stops.
    QList<int> ColumnStarts(const QString &line, const QFontMetrics &metrics, int x) const;
    // The columns of the row's text and detail lines that are drawn shortened or not at all.
    QStringList CutColumns(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

signals:
    // The row's text button was clicked; menuPos is the global point for its menu, 10 points
    // below the pointer. The row is first chosen as a click on its text chooses it: made current,
    // and the view's clicked signal given (a list widget's itemClicked). When the page does not
    // keep it current (it refused the row) or the row has gone, there is no signal. A right click
    // on another row of a list with its own menu opens the menu for it and chooses the row the same
    // way when an item is picked (ChooseRowOnPick); a click away from the rows changes nothing
    // (StrayPressChoosesNothing).
    void ButtonClicked(const QModelIndex &index, const QPoint &menuPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStyleOptionViewItem optionFor(const QModelIndex &index) const;
    bool mouseEvent(QMouseEvent *mouse);
    bool contextMenu(QContextMenuEvent *menu);
    bool keyEvent(QEvent *event);
    void keepRefusedHighlight();
    bool chooseRow(const QPersistentModelIndex &row);
    bool rowChosen(const QModelIndex &index) const;
    void noteChoiceStart();
    void noteMove();
    bool answersClicks() const;
    // Where each column of a line stands: its text, its left edge and the line of the row it is on.
    struct Placed
    {
        QString text;
        int x = 0;
        int line = 0;
    };
    struct Lines
    {
        QList<Placed> text, detail;
        int textLines = 1, detailLines = 1;
    };
    QList<Placed> placeColumns(const QString &line, const QFontMetrics &metrics, int left, int width,
                               int *lineCount) const;
    Lines placeLines(const QStyleOptionViewItem &option, const QModelIndex &index, const QRect &text) const;
    bool runsOn() const;
    QRect blockRect(const QRect &text, const Lines &lines, const QFontMetrics &textMetrics,
                    const QFontMetrics &detailMetrics, bool detail) const;
    void drawColumns(QPainter *painter, const QList<Placed> &columns, const QRect &block, int lineHeight,
                     const QFontMetrics &metrics) const;
    int tabStop(const QFontMetrics &metrics) const;
    void refresh();

    bool checkVisible = false;
    bool buttonVisible = false;
    bool selectionVisible = true;
    QString buttonCaption = QStringLiteral("操作");
    int buttonWidth = 40;
    int buttonOffsetX = -2;
    QColor buttonTextColor = QColor::fromRgba(0xFFA0522D); // sienna
    QColor detailColor = QColor::fromRgba(0xFF00008B);     // dark blue
    int tabStopPixels = 0;
    QPointer<QAbstractItemView> view;
    // The view as a plain object: events reach the filter while the view is being destroyed, when it
    // is no item view any more.
    QPointer<QObject> viewObject;
    // Compared with a watched object without touching the view: its viewport still sends
    // events while the view is being destroyed, when it is no longer a view.
    QPointer<QObject> viewport;
    QPersistentModelIndex pressedButton;
    QPersistentModelIndex pressedCheck;
    // The current row when the last choice began, and whether the page refused that choice.
    QPersistentModelIndex rowBefore;
    QPersistentModelIndex refusedRow;
    bool refused = false;
    // Set while the delegate hands a right click's menu request on to the view.
    bool forwarding = false;
    // Set while the delegate hands a key that moves the highlight on to the view.
    bool forwardingKey = false;
    bool keysChoose = true;
    std::function<bool()> rowsHeld;
    // The row a press or a key of the user's moved the highlight to, until the page takes it
    // (the view's click on it) or refuses it.
    QPersistentModelIndex movedRow;
};
