#include "NodeMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaObject>
#include <QPointer>
#include <QStyle>

namespace {

// Watches an open menu (and its submenus) for the user's pick. The pick is taken over: the menus
// close, the row is chosen, and only then does the item act. Until then the items' signals are
// held, so that no way of triggering an item this watch does not know of can act on the row chosen
// before.
class PickChoosesRow final : public QObject
{
public:
    static constexpr const char *WatchName = "pickChoosesRow";

    PickChoosesRow(QMenu *menu, std::function<bool()> choose)
        : QObject(menu)
        , top(menu)
        , chooseRow(std::move(choose))
    {
        setObjectName(WatchName);
        watch(menu);
        QObject::connect(menu, &QMenu::aboutToHide, this, [this] {
            if (picking)
                return;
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

    ~PickChoosesRow() override { release(); }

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

    void release()
    {
        for (const auto &[item, blocked] : std::as_const(held))
            if (item)
                item->blockSignals(blocked);
        held.clear();
        for (const QPointer<QMenu> &menu : std::as_const(watched))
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
        if (taken && item && item->isEnabled())
            item->activate(QAction::Trigger);
        if (self)
            deleteLater();
        return true;
    }

    QPointer<QMenu> top;
    std::function<bool()> chooseRow;
    QList<QPointer<QMenu>> watched;
    QList<QPair<QPointer<QAction>, bool>> held;
    bool pressed = false;
    bool picking = false;
};

} // namespace

void ChooseRowOnPick(QMenu *menu, std::function<bool()> choose)
{
    if (!menu || !choose)
        return;
    // One watch per menu: a menu opened again before the last watch ended gets the new row.
    for (QObject *old :
         menu->findChildren<QObject *>(QLatin1String(PickChoosesRow::WatchName), Qt::FindDirectChildrenOnly))
        delete old;
    new PickChoosesRow(menu, std::move(choose));
}
