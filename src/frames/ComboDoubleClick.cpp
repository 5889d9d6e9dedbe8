#include "ComboDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

ComboDoubleClick *ComboDoubleClick::Attach(QComboBox *combo, std::function<void()> onDoubleClick)
{
    Q_ASSERT(combo);
    if (!combo)
        return nullptr;
    return new ComboDoubleClick(combo, std::move(onDoubleClick));
}

ComboDoubleClick::ComboDoubleClick(QComboBox *combo, std::function<void()> onDoubleClick)
    : QObject(combo)
    , combo(combo)
    , onDoubleClick(std::move(onDoubleClick))
{
    popupTimer.setSingleShot(true);
    connect(&popupTimer, &QTimer::timeout, this, &ComboDoubleClick::openPopup);
    combo->installEventFilter(this);
}

void ComboDoubleClick::openPopup()
{
    if (combo->isEnabled() && combo->isVisible() && !combo->view()->isVisible())
        combo->showPopup();
}

bool ComboDoubleClick::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide || type == QEvent::EnabledChange) {
        popupTimer.stop(); // a list held back must not open on a page the user has left
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    // An editable box keeps its text field's own clicks; another button keeps its meaning.
    if (combo->isEditable() || !combo->isEnabled() || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);

    switch (type) {
    case QEvent::MouseButtonPress:
        if (combo->view()->isVisible())
            return QObject::eventFilter(watched, event);
        if (!popupTimer.isActive())
            popupTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        return true;
    case QEvent::MouseButtonRelease:
        return popupTimer.isActive();
    default: // the double click
        popupTimer.stop();
        if (combo->view()->isVisible())
            combo->hidePopup();
        // A user's first press has focused the box; a handler may count on the box being entered.
        if ((combo->focusPolicy() & Qt::ClickFocus) && !combo->hasFocus())
            combo->setFocus(Qt::MouseFocusReason);
        if (onDoubleClick)
            onDoubleClick();
        return true;
    }
}
