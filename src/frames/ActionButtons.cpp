/*
 * Puts one event filter on the application that swallows double-click events bound for buttons
 * that are not checkable, and lets all other events through.
 */
#include "ActionButtons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>

namespace {

class SecondPress final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        const auto *button = qobject_cast<const QAbstractButton *>(watched);
        // With its press swallowed, the button is not down when the release follows, so no second
        // click is emitted.
        return button && !button->isCheckable();
    }
};

} // namespace

namespace ActionButtons {

void ActOncePerPress()
{
    static bool acting = false;
    // Returning before acting is set lets a call made without an application be repeated later.
    if (acting || !QCoreApplication::instance())
        return;
    acting = true;
    auto *filter = new SecondPress;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace ActionButtons
