#include "PasteGuard.h"

#include "AppEventFilter.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The paste of a standard context menu: the text boxes name it, a line edit's shows the paste keys.
bool isPasteAction(const QAction *action)
{
    if (action->objectName() == QLatin1String("edit-paste"))
        return true;
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    return !keys.isEmpty() && action->text().endsWith(u'\t' + keys);
}

// A middle click pastes the selection into a line edit or into a text box's viewport.
bool pastesSelectionOnMiddleClick(const QObject *object)
{
    if (qobject_cast<const QLineEdit *>(object))
        return true;
    const auto *widget = qobject_cast<const QWidget *>(object);
    const auto *box = widget ? qobject_cast<const QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return box && box->viewport() == widget &&
           (qobject_cast<const QPlainTextEdit *>(box) || qobject_cast<const QTextEdit *>(box));
}

class PasteGuardFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress) {
            // A menu's paste shuts before the key that would choose it: the clipboard may have lost
            // its text since the menu opened.
            if (auto *menu = qobject_cast<QMenu *>(watched))
                shutPaste(menu);
            return static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste) && !ClipboardHoldsText();
        }
        if (type == QEvent::MouseButtonRelease)
            if (auto *menu = qobject_cast<QMenu *>(watched))
                shutPaste(menu);
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            return static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
                   pastesSelectionOnMiddleClick(watched) && QGuiApplication::clipboard()->supportsSelection() &&
                   !ClipboardHoldsText(QClipboard::Selection);
        }
        return false;
    }

private:
    static void shutPaste(QMenu *menu)
    {
        if (ClipboardHoldsText())
            return;
        for (QAction *action : menu->actions())
            if (action->isEnabled() && isPasteAction(action))
                action->setEnabled(false);
    }
};

} // namespace

bool ClipboardHoldsText(QClipboard::Mode mode)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QClipboard *clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return false;
    const QMimeData *data = clipboard->mimeData(mode);
    return data && data->hasText() && !data->text().isEmpty();
}

void GuardPastes()
{
    InstallAppEventFilterOnce<PasteGuardFilter>(QStringLiteral("PasteGuard"));
}

// Every application of the program gets the rule as it is created: its main's and the tests' alike.
Q_COREAPP_STARTUP_FUNCTION(GuardPastes)
