#pragma once
// A double click on a drop-down box without a text field (the box's "clear my choice" gesture).
// The first press opens the list at once, as for any box; the second click of a double click then
// lands in the open list (Qt hands the list a double-click event), where the watcher takes it:
// the list closes, the choice is left to the given action and nothing in the list is picked.
// Keys and the wheel work as usual.

#include "EventWatcher.h"

#include <QObject>
#include <functional>

class QComboBox;

class ComboDoubleClick final : public QObject
{
public:
    // Watches the combo for as long as it lives (the watcher is its child). The context is the
    // object the action calls into; once it is gone the double click runs nothing.
    static ComboDoubleClick *Attach(QComboBox *combo, QObject *context, std::function<void()> onDoubleClick);
    ~ComboDoubleClick() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class OpenListWatch;

    ComboDoubleClick(QComboBox *combo, QObject *context, std::function<void()> onDoubleClick);
    bool clicksThisBox(QEvent *event) const;
    void runDoubleClick();

    QComboBox *combo;
    WatchContext context;
    std::function<void()> onDoubleClick;
    OpenListWatch *listWatch = nullptr;
};
