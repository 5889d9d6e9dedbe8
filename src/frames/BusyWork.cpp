#include "BusyWork.h"

#include "CallSeries.h"
#include "DialogService.h"
#include "FormHost.h"
#include "UserInput.h"
#include "WorkForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

namespace {

QPointer<BusyWork> running;
QList<QPointer<QAbstractButton>> liveButtons;

bool isDrag(const QEvent *event)
{
    const QEvent::Type type = event->type();
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

bool isMouseButton(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

// A drop target greyed with its page: the drop is taken here and refused with the reason, where
// the target itself would take nothing, and say nothing, while it is greyed. The drag is let in
// so that the drop comes to be refused; the drop itself is ignored, so its source learns that
// nothing was taken.
bool refuseDrop(QObject *watched, QEvent *event, const QString &reason)
{
    auto *drag = static_cast<QDropEvent *>(event);
    auto *target = qobject_cast<QWidget *>(watched);
    // Through a window: the widget it would hand the drag to, the one under the pointer that
    // takes drops.
    if (auto *window = qobject_cast<QWindow *>(watched)) {
        const QWidgetList tops = QApplication::topLevelWidgets();
        const auto top = std::find_if(tops.cbegin(), tops.cend(),
                                      [window](const QWidget *w) { return w->windowHandle() == window; });
        if (top == tops.cend())
            return false;
        target = (*top)->childAt(drag->position().toPoint());
        while (target && !target->isWindow() && !target->acceptDrops())
            target = target->parentWidget();
    }
    if (!target || target->isEnabled() || !target->acceptDrops())
        return false;
    if (event->type() != QEvent::Drop) {
        drag->acceptProposedAction();
        return true;
    }
    drag->setDropAction(Qt::IgnoreAction);
    drag->ignore();
    DialogService::Instance().ShowMessage(reason);
    return true;
}

// The window an event is for: the window itself, or the window of the widget (or of the widget
// that owns the object) it goes to.
QWindow *windowOf(QObject *object)
{
    if (auto *window = qobject_cast<QWindow *>(object))
        return window;
    for (; object; object = object->parent())
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget->window()->windowHandle();
    return nullptr;
}

// Whether a mouse event's point lies on a button the user sees (it may sit below the waiting
// panel, or be greyed with its page).
bool over(const QAbstractButton *button, const QEvent *event)
{
    if (!button || !button->isVisible())
        return false;
    const QPointF global = static_cast<const QMouseEvent *>(event)->globalPosition();
    return button->rect().contains(button->mapFromGlobal(global.toPoint()));
}

} // namespace

BusyWork::BusyWork(QWidget *page, bool holdPage)
    : sentAtStart(CallSeries::Sent())
    , writesAtStart(CallSeries::Writes())
{
    if (running) {
        outer = running;
        return;
    }
    TWorkForm *form = TWorkForm::FormOf(page);
    if (form)
        pageClose = form->RectBtClose;
    if (holdPage && page) {
        hold(form && form->LayoutForm ? form->LayoutForm.data() : page, pageClose);
        // The window's own buttons drop their clicks meanwhile too, and look it.
        holdsWindow = TFormHost::Get() != nullptr;
        if (holdsWindow)
            TFormHost::Get()->HoldWindowButtons(true);
    }
    start();
    running = this;
}

BusyWork::~BusyWork()
{
    Finish();
    if (!outer && close == Close::Chosen)
        carryOutClose();
}

BusyWork *BusyWork::owner()
{
    return outer ? outer.data() : this;
}

void BusyWork::start()
{
    UserInput::WorkBegins([] {
        if (running)
            running->afterWait();
    });
    for (QWindow *window : QGuiApplication::topLevelWindows())
        heldWindows << window;
    QCoreApplication::instance()->installEventFilter(this);
}

void BusyWork::hold(QWidget *root, QWidget *keep)
{
    // Only the parts beside the way down to the close button are greyed, so the button stays
    // as it was; a part greyed before stays greyed after.
    for (QWidget *part : root->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (part == keep || part->isWindow())
            continue;
        if (keep && part->isAncestorOf(keep)) {
            hold(part, keep);
        } else if (!part->testAttribute(Qt::WA_Disabled)) {
            part->setEnabled(false);
            heldParts << part;
        }
    }
}

void BusyWork::Pump()
{
    if (outer) {
        outer->Pump();
        return;
    }
    if (!finished)
        QCoreApplication::processEvents();
}

bool BusyWork::StopAsked()
{
    BusyWork *work = owner();
    ++work->steps;
    work->Pump();
    if (work->close == Close::Asked && !work->finished)
        work->askClose();
    return work->close == Close::Chosen;
}

void BusyWork::Finish()
{
    if (finished)
        return;
    finished = true;
    checkSeries();
    if (outer)
        return;
    // What the user did during the last row is dropped here, before the page takes clicks again;
    // a close made then is asked like one made between rows.
    QCoreApplication::processEvents();
    if (close == Close::Asked)
        askClose();
    QCoreApplication::instance()->removeEventFilter(this);
    if (running == this)
        running = nullptr;
    for (const QPointer<QWidget> &part : std::as_const(heldParts))
        if (part)
            part->setEnabled(true);
    heldParts.clear();
    if (holdsWindow && TFormHost::Get())
        TFormHost::Get()->HoldWindowButtons(false);
    UserInput::WorkEnds();
}

bool BusyWork::TakeClose(QWidget *window)
{
    if (!running || running->finished)
        return false;
    running->noteClose(window, nullptr);
    return true;
}

void BusyWork::KeepLive(QAbstractButton *closeButton)
{
    liveButtons.removeIf([](const QPointer<QAbstractButton> &button) { return button.isNull(); });
    if (closeButton && !liveButtons.contains(closeButton))
        liveButtons << closeButton;
}

bool BusyWork::AnyRunning()
{
    return running != nullptr;
}

bool BusyWork::eventFilter(QObject *watched, QEvent *event)
{
    const bool passing = UserInput::IsPointerPassing(event);
    if (!passing && !isDrag(event) && !UserInput::IsInput(event))
        return false;
    const auto held = [this](const QWindow *window) {
        return window && std::any_of(heldWindows.cbegin(), heldWindows.cend(),
                                     [window](const QPointer<QWindow> &w) { return w == window; });
    };
    // A shortcut acts in the window that has the focus.
    if (event->type() == QEvent::Shortcut)
        return held(QGuiApplication::focusWindow());
    if (!held(windowOf(watched)))
        return false;
    if (isDrag(event))
        return refuseDrop(watched, event, owner()->filesImported ? DropRefusal : WorkDropRefusal);
    const bool buttonsHeld =
        event->type() == QEvent::MouseMove && static_cast<const QMouseEvent *>(event)->buttons() != Qt::NoButton;
    if (passing && !buttonsHeld)
        return !keepsPointer(watched, event);
    if (!isMouseButton(event->type()))
        return true;
    if (overLiveButton(event))
        return false;
    if (overPageClose(event)) {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton)
            noteClose(nullptr, pageClose);
    }
    return true;
}

bool BusyWork::keepsPointer(const QObject *watched, const QEvent *event) const
{
    // The live buttons still show the pointer on them; a move reaches them only over them.
    if (event->type() == QEvent::MouseMove)
        return overPageClose(event) || overLiveButton(event);
    return watched && (watched == pageClose ||
                       std::any_of(liveButtons.cbegin(), liveButtons.cend(),
                                   [watched](const QPointer<QAbstractButton> &button) { return button == watched; }));
}

bool BusyWork::overPageClose(const QEvent *event) const
{
    return over(pageClose, event);
}

bool BusyWork::overLiveButton(const QEvent *event) const
{
    return std::any_of(liveButtons.cbegin(), liveButtons.cend(), [event](const QPointer<QAbstractButton> &button) {
        return button && button->isEnabled() && over(button, event);
    });
}

void BusyWork::noteClose(QWidget *window, QAbstractButton *button)
{
    // One question at a time; after a yes the close is on its way.
    if (asking || close == Close::Asked || close == Close::Chosen)
        return;
    close = Close::Asked;
    closeWindow = window;
    closeButton = button;
}

void BusyWork::SetCloseQuestion(const QString &question)
{
    owner()->closeQuestion = question;
}

bool BusyWork::CloseComing()
{
    const BusyWork *work = owner();
    return work->close == Close::Asked || work->close == Close::Chosen;
}

bool BusyWork::CloseChosen()
{
    return owner()->close == Close::Chosen;
}

void BusyWork::ImportsFiles()
{
    owner()->filesImported = true;
}

void BusyWork::askClose()
{
    asking = true;
    const QString question = closeQuestion.isEmpty() ? CloseQuestion : closeQuestion;
    const bool yes = DialogService::Instance().ConfirmYesNo(question) == DialogService::Yes;
    asking = false;
    close = yes ? Close::Chosen : Close::Declined;
}

void BusyWork::afterWait()
{
    if (finished || asking)
        return;
    // A stop clicked during the call is noted here and asked at once: a failed row's question
    // coming first would shut the click out of the window it was made in.
    QCoreApplication::processEvents();
    if (close == Close::Asked && !finished)
        askClose();
}

void BusyWork::carryOutClose()
{
    close = Close::None;
    // The close takes the way it takes when nothing runs: the page's own handler, or the
    // window's question whether to quit.
    if (closeButton)
        closeButton->click();
    else if (closeWindow)
        closeWindow->close();
}

void BusyWork::checkSeries()
{
    const quint64 sent = CallSeries::Sent() - sentAtStart, writes = CallSeries::Writes() - writesAtStart;
    if (outer) {
        // A work inside another that said its line speaks for its calls; the outer one says the rest.
        if (lineSaid) {
            outer->coveredSent += sent;
            outer->coveredWrites += writes;
            ++outer->linesBelow;
        }
        return;
    }
    if (lineSaid)
        return;
    const quint64 ownSent = sent - coveredSent, ownWrites = writes - coveredWrites;
    const QString what = QStringLiteral("%1 calls (%2 writes), %3 rows asked, %4 lines of works inside")
                             .arg(sent)
                             .arg(writes)
                             .arg(steps)
                             .arg(linesBelow);
    // Only writes make the fault: which calls write is known by their names alone, so reads
    // gone through row by row are logged, never reported.
    if (ownWrites >= 2 || linesBelow >= 2)
        CallSeries::ReportSilent(what);
    else if (steps >= 2 && ownSent >= 2)
        CallSeries::NoteSilentReads(what);
}
