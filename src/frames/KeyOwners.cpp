#include "KeyOwners.h"

#include "AppEventFilter.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

#include <map>

namespace {

class KeyOwnerFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        // The window system hands a key to the window first, which passes it to its widget; a key
        // sent straight to a widget was never the window system's.
        auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const int code = key->key() ? key->key() : static_cast<int>(key->nativeScanCode());
        if (type == QEvent::KeyPress && !key->isAutoRepeat()) {
            owners[code] = window;
            return false;
        }
        const auto owner = owners.find(code);
        const bool own = owner != owners.end() && owner->second == window;
        if (type == QEvent::KeyRelease && !key->isAutoRepeat() && owner != owners.end())
            owners.erase(owner);
        return !own;
    }

private:
    // The window each held key was pressed in; null once that window is gone.
    std::map<int, QPointer<QWindow>> owners;
};

} // namespace

void KeepKeysWithTheirWindow()
{
    InstallAppEventFilterOnce<KeyOwnerFilter>(QStringLiteral("KeyOwners"));
}

// Every application of the program gets the rule as it is created: its main's and the tests' alike.
Q_COREAPP_STARTUP_FUNCTION(KeepKeysWithTheirWindow)
