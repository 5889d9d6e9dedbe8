#include "ComboDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QMouseEvent>

// Watches the whole program from the press that opened the list until the next click: while a
// list is open Qt gives the second press of a double click to nobody and hands the list the
// double-click event, wherever in the list (or outside it) the pointer is.
class ComboDoubleClick::OpenListWatch final : public QObject
{
public:
    explicit OpenListWatch(ComboDoubleClick *owner)
        : QObject(owner)
        , owner(owner)
    {}
    ~OpenListWatch() override { Stop(); }

    void Start()
    {
        swallowRelease = false;
        if (!active)
            QCoreApplication::instance()->installEventFilter(this);
        active = true;
    }

    void Stop()
    {
        if (active && QCoreApplication::instance())
            QCoreApplication::instance()->removeEventFilter(this);
        active = false;
        swallowRelease = false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only what reaches widgets counts: a window hears the second press of a double click
        // that Qt then gives to nobody.
        if (!active || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && owner->combo->view()->isVisible()) {
                owner->runDoubleClick();
                // The release of the second click belongs to the double click too.
                swallowRelease = true;
                return true;
            }
            Stop();
            break;
        case QEvent::MouseButtonRelease:
            if (swallowRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                Stop();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel:
            // Another click (or the keys) from here on: the double click did not come.
            Stop();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    ComboDoubleClick *owner;
    bool active = false;
    bool swallowRelease = false;
};

ComboDoubleClick *ComboDoubleClick::Attach(QComboBox *combo, QObject *context, std::function<void()> onDoubleClick)
{
    Q_ASSERT(combo);
    if (!combo)
        return nullptr;
    return new ComboDoubleClick(combo, context, std::move(onDoubleClick));
}

ComboDoubleClick::ComboDoubleClick(QComboBox *combo, QObject *context, std::function<void()> onDoubleClick)
    : QObject(combo)
    , combo(combo)
    , context(context)
    , onDoubleClick(std::move(onDoubleClick))
    , listWatch(new OpenListWatch(this))
{
    combo->installEventFilter(this);
}

ComboDoubleClick::~ComboDoubleClick()
{
    // The program-wide watch never outlives the box it speaks for.
    delete listWatch;
}

bool ComboDoubleClick::clicksThisBox(QEvent *event) const
{
    // An editable box keeps its text field's own clicks; another button keeps its meaning.
    return !combo->isEditable() && combo->isEnabled() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
}

void ComboDoubleClick::runDoubleClick()
{
    listWatch->Stop();
    if (combo->view()->isVisible())
        combo->hidePopup();
    // A user's first press has focused the box; a handler may count on the box being entered.
    if ((combo->focusPolicy() & Qt::ClickFocus) && !combo->hasFocus())
        combo->setFocus(Qt::MouseFocusReason);
    if (onDoubleClick && context.Alive())
        onDoubleClick();
}

bool ComboDoubleClick::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide || type == QEvent::EnabledChange) {
        listWatch->Stop(); // a box the user cannot reach gets no double click
        return QObject::eventFilter(watched, event);
    }
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) || !clicksThisBox(event))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::MouseButtonPress) {
        // The box opens its list now, as usual; the second click will find the list open.
        if (!combo->view()->isVisible())
            listWatch->Start();
        return QObject::eventFilter(watched, event);
    }
    // The box itself got the double click: its list did not open (nothing to list) or the
    // click came without a first one.
    runDoubleClick();
    return true;
}
