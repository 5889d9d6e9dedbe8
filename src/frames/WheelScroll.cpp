#include "WheelScroll.h"

#include "AppEventFilter.h"
#include "DateEdit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace {

bool isValueBox(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object) ||
           qobject_cast<const DateEdit *>(object);
}

// A box that took the focus from the wheel would then take the wheel's next steps as well.
void keepWheelFocusOff(QWidget *box)
{
    if (box->focusPolicy() == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
}

bool isReadOnly(const QWidget *box)
{
    const auto *combo = qobject_cast<const QComboBox *>(box);
    return box->property("readOnly").toBool() || (combo && combo->lineEdit() && combo->lineEdit()->isReadOnly());
}

// The box or its line edit has its window's focus, whether or not that window is active.
bool holdsFocus(const QWidget *box)
{
    const QWidget *focus = box->window()->focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
}

class WheelToPage final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && isValueBox(watched)) {
            keepWheelFocusOff(static_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::Wheel && isValueBox(watched)) {
            const auto *box = static_cast<QWidget *>(watched);
            if (!holdsFocus(box) || isReadOnly(box)) {
                // Unaccepted, the wheel goes on to the box's parents: the first that scrolls takes it.
                event->ignore();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void LetWheelScrollPages()
{
    if (!InstallAppEventFilterOnce<WheelToPage>(QStringLiteral("WheelToPage")))
        return;
    for (QWidget *widget : QApplication::allWidgets())
        if (isValueBox(widget))
            keepWheelFocusOff(widget);
}
