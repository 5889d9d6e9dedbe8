#pragma once
// The menu of a tree node or a list row. Its callers open none away from every node or row, and a
// menu with no item to show is not opened: an empty one is invisible and still takes the next click.

#include <QAbstractItemView>
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPoint>

#include <algorithm>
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

// A right click away from every node of a view goes nowhere: by itself its press or release would
// take the highlight off the node whose panel is shown. The menu request that follows the press
// still comes, and finds no node.
class RightPressAwayFromNodes final : public QObject
{
public:
    explicit RightPressAwayFromNodes(QAbstractItemView *view)
        : QObject(view)
        , view(view)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton) {
                if (type == QEvent::MouseButtonRelease)
                    return std::exchange(swallowing, false);
                swallowing = !view->indexAt(mouse->position().toPoint()).isValid();
                return swallowing;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractItemView *view;
    bool swallowing = false;
};

// A view's menu at the node under the pointer: `open` gets the point in the view and on the screen,
// and runs only when a node lies there.
template <class Open> void BindNodeMenu(QAbstractItemView *view, QObject *context, Open open)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    new RightPressAwayFromNodes(view);
    QObject::connect(view, &QWidget::customContextMenuRequested, context, [view, open](const QPoint &pos) {
        if (view->indexAt(pos).isValid())
            open(pos, view->viewport()->mapToGlobal(pos));
    });
}
