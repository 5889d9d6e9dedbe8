#include "NodeMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace {

constexpr const char *MenuNodeProperty = "menuNode";

void setMenuNode(QAbstractItemView *view, const QModelIndex &node)
{
    if (view)
        view->setProperty(MenuNodeProperty,
                          node.isValid() ? QVariant::fromValue(QPersistentModelIndex(node)) : QVariant());
}

// The row a menu was opened for, framed over the view while the menu is open: the user sees which
// row the menu acts on without that row being chosen.
class MenuRowMark final : public QWidget
{
public:
    static constexpr const char *MarkName = "menuRowMark";

    MenuRowMark(QAbstractItemView *view, const QModelIndex &row)
        : QWidget(view->viewport())
    {
        setObjectName(QLatin1String(MarkName));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect at = view->visualRect(row);
        setGeometry(QRect(at.left(), at.top(), view->viewport()->width() - at.left(), at.height()));
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor fill = palette().color(QPalette::Highlight);
        fill.setAlpha(40);
        painter.fillRect(rect(), fill);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

// Watches an open menu (and its submenus) for the user's pick. The pick is taken over: the menus
// close, the row is chosen, and only then does the item act. Until then the items' signals are
// held, so that no way of triggering an item this watch does not know of can act on the row chosen
// before.
class PickChoosesRow final : public QObject
{
public:
    static constexpr const char *WatchName = "pickChoosesRow";

    PickChoosesRow(QMenu *menu, QAbstractItemView *view, const QPersistentModelIndex &row, std::function<bool()> choose,
                   std::function<void()> unchosen)
        : QObject(menu)
        , top(menu)
        , chooseRow(std::move(choose))
        , putBack(std::move(unchosen))
    {
        setObjectName(WatchName);
        if (view && row.isValid()) {
            mark = new MenuRowMark(view, row);
            markedView = view;
            setMenuNode(view, row);
        }
        watch(menu);
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
            unmark();
            if (picking)
                return;
            unchose();
            // Closed without a pick. The hold ends after whatever the closing itself starts.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    release();
                    deleteLater();
                },
                Qt::QueuedConnection);
        });
    }

    // A menu destroyed while open has nothing left to put back.
    ~PickChoosesRow() override
    {
        unmark();
        release();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || picking)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pressed = true;
            return false;
        case QEvent::MouseMove:
            // A press dragged from the right click onto an item picks it on release, as the menu does.
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                pressed = true;
            return false;
        case QEvent::MouseButtonRelease: {
            if (!pressed)
                return false;
            pressed = false;
            QAction *item = menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            return acts(item) && pick(item);
        }
        case QEvent::KeyPress: {
            QAction *item = keyedItem(menu, static_cast<QKeyEvent *>(event));
            return acts(item) && pick(item);
        }
        default:
            return false;
        }
    }

private:
    static bool acts(const QAction *item)
    {
        return item && item->isVisible() && item->isEnabled() && !item->isSeparator() && !item->menu();
    }

    // The item a key press triggers, as the menu takes it: Return, Enter, Select (and Space where the
    // style says so) the highlighted item, a letter the one item whose mnemonic it is.
    static QAction *keyedItem(QMenu *menu, const QKeyEvent *key)
    {
        const int code = key->key();
        if (code == Qt::Key_Return || code == Qt::Key_Enter || code == Qt::Key_Select ||
            (code == Qt::Key_Space && menu->style()->styleHint(QStyle::SH_Menu_SpaceActivatesItem, nullptr, menu)))
            return menu->activeAction();
        const Qt::KeyboardModifiers mods = key->modifiers();
        if (key->text().size() != 1 || (mods != Qt::NoModifier && mods != Qt::AltModifier && mods != Qt::ShiftModifier))
            return nullptr;
        const int typed = key->text().at(0).toUpper().unicode();
        QAction *found = nullptr;
        for (QAction *item : menu->actions()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(item->text());
            if (mnemonic.isEmpty() || (mnemonic[0].toCombined() & 0xffff) != typed)
                continue;
            if (found)
                return nullptr; // two items share it: the menu only moves between them
            found = item;
        }
        return found;
    }

    void watch(QMenu *menu)
    {
        menu->installEventFilter(this);
        watched << menu;
        for (QAction *item : menu->actions()) {
            held << qMakePair(QPointer<QAction>(item), item->signalsBlocked());
            item->blockSignals(true);
            if (QMenu *sub = item->menu())
                watch(sub);
        }
    }

    void unmark()
    {
        delete mark;
        setMenuNode(markedView, QModelIndex());
        markedView = nullptr;
    }

    // What was set up for the row goes back, once.
    void unchose()
    {
        if (auto back = std::exchange(putBack, {}))
            back();
    }

    void release()
    {
        for (const auto &[item, blocked] : std::as_const(held))
            if (item)
                item->blockSignals(blocked);
        held.clear();
        for (const QPointer<QObject> &menu : std::as_const(watched))
            if (menu)
                menu->removeEventFilter(this);
        watched.clear();
    }

    bool pick(QAction *action)
    {
        picking = true;
        QPointer<QAction> item(action);
        QPointer<PickChoosesRow> self(this);
        release();
        // The open menus close first: the row's choice and the command may ask or load.
        for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i)
            QApplication::activePopupWidget()->close();
        if (top)
            top->close();
        const bool taken = chooseRow();
        if (!taken)
            unchose();
        // The chosen row sets the menu up as its own: it acts if it offers the item too.
        putBack = {};
        if (taken && item && item->isVisible() && item->isEnabled())
            item->activate(QAction::Trigger);
        if (self)
            deleteLater();
        return true;
    }

    QPointer<QMenu> top;
    std::function<bool()> chooseRow;
    std::function<void()> putBack;
    QPointer<MenuRowMark> mark;
    QPointer<QAbstractItemView> markedView;
    // Plain objects: a menu being destroyed is no longer a QMenu when its children go.
    QList<QPointer<QObject>> watched;
    QList<QPair<QPointer<QAction>, bool>> held;
    bool pressed = false;
    bool picking = false;
};

} // namespace

void ChooseRowOnPick(QMenu *menu, QAbstractItemView *view, const QPersistentModelIndex &row,
                     std::function<bool()> choose, std::function<void()> unchosen)
{
    if (!menu || !choose)
        return;
    // One watch per menu: a menu opened again before the last watch ended gets the new row.
    for (QObject *old :
         menu->findChildren<QObject *>(QLatin1String(PickChoosesRow::WatchName), Qt::FindDirectChildrenOnly))
        delete old;
    new PickChoosesRow(menu, view, row, std::move(choose), std::move(unchosen));
}

bool PopupNodeMenuChoosingOnPick(QAbstractItemView *view, QMenu *menu, const QModelIndex &node,
                                 const std::function<void()> &popup, std::function<bool()> choose,
                                 const std::function<void()> &offer)
{
    if (!view || !menu || !node.isValid() || !popup)
        return false;
    QList<QPair<QPointer<QAction>, bool>> shown;
    for (QAction *item : menu->actions())
        shown << qMakePair(QPointer<QAction>(item), item->isVisible());
    auto putBack = [shown] {
        for (const auto &[item, visible] : shown)
            if (item)
                item->setVisible(visible);
    };
    setMenuNode(view, node);
    if (offer)
        offer();
    popup();
    if (!menu->isVisible()) {
        setMenuNode(view, QModelIndex());
        putBack();
        return false;
    }
    ChooseRowOnPick(menu, view, QPersistentModelIndex(node), std::move(choose), putBack);
    return true;
}

QModelIndex MenuNodeOf(const QAbstractItemView *view)
{
    if (!view)
        return {};
    const QPersistentModelIndex node = view->property(MenuNodeProperty).value<QPersistentModelIndex>();
    return node.isValid() ? QModelIndex(node) : view->currentIndex();
}
