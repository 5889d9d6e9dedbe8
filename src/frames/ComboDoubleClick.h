#pragma once
// A double click on a drop-down box without a text field (the box's "clear my choice" gesture).
// Qt opens the list on the first press, so the second click of a real double click lands in the open
// list and never reaches the box. The watcher holds a left press back for the double-click interval:
// when no second click follows it opens the list as before; a double click runs the given action
// instead and leaves the list closed. Keys and the wheel work as usual.

#include <QObject>
#include <QTimer>
#include <functional>

class QComboBox;

class ComboDoubleClick final : public QObject
{
public:
    // Watches the combo for as long as it lives (the watcher is its child).
    static ComboDoubleClick *Attach(QComboBox *combo, std::function<void()> onDoubleClick);

    // True while a press waits to see whether a second click follows.
    bool PopupPending() const { return popupTimer.isActive(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ComboDoubleClick(QComboBox *combo, std::function<void()> onDoubleClick);
    void openPopup();

    QComboBox *combo;
    std::function<void()> onDoubleClick;
    QTimer popupTimer;
};
