#pragma once
// The menu of a tree node or a list row. Its callers open none away from every node or row, and a
// menu with no item to show is not opened: an empty one is invisible and still takes the next click.

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPoint>

#include <algorithm>
#include <functional>
#include <utility>

inline bool MenuShowsAnItem(const QMenu *menu)
{
    const QList<QAction *> items = menu->actions();
    return std::any_of(items.begin(), items.end(),
                       [](const QAction *item) { return item->isVisible() && !item->isSeparator(); });
}

// Pops the menu up at a screen point when it shows an item; says whether it did.
inline bool PopupMenuWithItems(QMenu *menu, const QPoint &at)
{
    if (!MenuShowsAnItem(menu))
        return false;
    menu->popup(at);
    return true;
}

// A press that is no choice never moves a view's highlight. A right click's press, double press and
// release go nowhere, so the view's own selection on them never runs: a view with a menu opens it
// for the row under the pointer (the menu request that follows the press still comes) and chooses
// that row only when one of the menu's items is picked (ChooseRowOnPick); a view without one is left
// as it was, its highlight on the record its page shows. A left click away from the rows or nodes
// goes nowhere either: the view would take the highlight off the record its page still shows.
class StrayPressChoosesNothing final : public QObject
{
public:
    explicit StrayPressChoosesNothing(QAbstractItemView *view)
        : QObject(view)
        , view(view)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return QObject::eventFilter(watched, event);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton)
            return true;
        if (mouse->button() != Qt::LeftButton || !view)
            return false;
        if (type == QEvent::MouseButtonRelease) {
            const bool away = pressAway;
            pressAway = false;
            return away;
        }
        pressAway = !view->indexAt(mouse->position().toPoint()).isValid();
        return pressAway;
    }

private:
    QAbstractItemView *view;
    // The last left press was away from the rows: its release goes nowhere either.
    bool pressAway = false;
};

// Every list and tree takes its stray presses off this way, once, whether or not it has a menu.
inline void KeepStrayPressesOff(QAbstractItemView *view)
{
    static const char *const Kept = "strayPressesKeptOff";
    if (view->property(Kept).toBool())
        return;
    view->setProperty(Kept, true);
    new StrayPressChoosesNothing(view);
}

// A menu opened for a row or node other than the chosen one leaves the choice as it is: the row is
// marked while the menu is open and chosen (`choose`) only when the user picks one of the menu's
// items, just before the item acts, so that the command acts on the row pointed at. A menu closed
// without a pick has chosen nothing and sent nothing, and `unchosen` puts back what was set up for
// the row. `choose` says whether the page took the row; a row it refused (unsaved edits) gets no
// command, nor does an item the chosen row does not offer. Call it once the menu is shown; it lasts
// until the menu closes.
void ChooseRowOnPick(QMenu *menu, QAbstractItemView *view, const QPersistentModelIndex &row,
                     std::function<bool()> choose, std::function<void()> unchosen = {});

// The menu of a node other than the chosen one: `offer` sets up the menu's items as the node's choice
// would (nothing loaded, nothing sent), `popup` opens the menu, marking the node, and ChooseRowOnPick
// chooses it on a pick. Closed unchosen, the menu's items are back as they were for the node chosen
// before. False (and nothing changed) when no menu opened, as for a node that offers no item.
bool PopupNodeMenuChoosingOnPick(QAbstractItemView *view, QMenu *menu, const QModelIndex &node,
                                 const std::function<void()> &popup, std::function<bool()> choose,
                                 const std::function<void()> &offer = {});

// The node the view's menu is open for, from before it shows until it closes; otherwise the view's
// current node. A menu's own set-up reads its node here.
QModelIndex MenuNodeOf(const QAbstractItemView *view);

// A view's menu at the node under the pointer: `open` gets the point in the view and on the screen,
// and runs only when a node lies there. A list drawn by ListItemDelegate has its row chosen on a
// pick; any other view's `open` decides (ChooseRowOnPick where its menu is the same for every node).
template <class Open> void BindNodeMenu(QAbstractItemView *view, QObject *context, Open open)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    KeepStrayPressesOff(view);
    QObject::connect(view, &QWidget::customContextMenuRequested, context, [view, open](const QPoint &pos) {
        if (view->indexAt(pos).isValid())
            open(pos, view->viewport()->mapToGlobal(pos));
    });
}
