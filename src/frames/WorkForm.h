#pragma once
// The skeleton every work window shares. The main window never shows a work window itself:
// it borrows the top layout LayoutForm into its own page rectangle and points the close
// button RectBtClose at its own handler.

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

class QLabel;
class QMimeData;
class QToolButton;
class QVBoxLayout;

class TWorkForm : public QWidget
{
    Q_OBJECT

public:
    TWorkForm(const QString &pageTitle, QWidget *parent = nullptr);
    // Takes the topics down if the page has not (see DestroyTopics), then quiets the page before its
    // first child goes (as does deleting the page alone): from then on no event reaches a watcher
    // of the page and no signal of the page or the form is delivered. That gate is the second
    // line; the first is the order of teardown.
    ~TWorkForm() override;

    // Replaces whatever the close button did before (the main window's handler, by default nothing).
    void SetCloseHandler(std::function<void(QObject *sender)> handler);

    // The form whose page holds widget (the page may sit in the main window by now), or nullptr.
    static TWorkForm *FormOf(const QWidget *widget);

    // Whether what the user typed into the page and has not saved may go: a page with such an
    // entry asks (yes lets it go and ends the entry). Every way off the page passes here first:
    // the page's own close, the main window's buttons, and the page's own ways off an entry.
    virtual bool EntryMayGo() { return true; }
    // The same for the page the user sees now; true when none is seen.
    static bool SeenEntryMayGo();

    // What the page's close does: a reader reset, the camera stopped. Pages are hidden, never
    // closed, so it runs each time the page is left (see PageLeft).
    virtual void FormClose() {}
    // How often the page has been left: a run the page started ends once this moves on.
    quint64 TimesLeft() const { return timesLeft; }

    // What the page opened outside itself (a module library's window, the report window): `end`
    // closes it. It runs once, when the page is next left or comes down, whichever is first; handed
    // over again under the same key, it replaces the earlier end.
    void EndWithPage(const void *key, std::function<void()> end);
    // The same for the page that holds widget; false when the widget stands on no page.
    static bool EndWithPageOf(const QWidget *widget, const void *key, std::function<void()> end);
    // The page the user sees now, or nullptr.
    static TWorkForm *SeenPage();
    // The record the page shows, named for the user ("张三的资料"): what a write sent from the page
    // is about when the write names nothing itself, so that the words of its outcome and the
    // question before it goes again name what to check. Empty: nothing to name.
    virtual QString ShownRecord() const { return QString(); }

    // The login that made the page has ended (a log-out, another user, an organisation switch): the
    // page is left, goes quiet at once, so that nothing of it acts or sends again, and is deleted once
    // control is back in the event loop and no call, run or question is open, so that a handler of
    // the page that ended the login returns first. The next user gets a page made anew.
    void Retire();

    // The page's parts by name. Once the main window has borrowed the page, its widgets are no
    // longer this window's children; a lookup through the window still finds them there, so that
    // what a page does by name it does the same before and after its first showing.
    template <typename T>
    T findChild(const QString &name = QString(), Qt::FindChildOptions options = Qt::FindChildrenRecursively) const
    {
        if (T part = QObject::findChild<T>(name, options))
            return part;
        const QObject *frame = borrowedPage();
        if (!frame)
            return nullptr;
        if (T page = borrowedPageAs<T>(name))
            return page;
        return options & Qt::FindChildrenRecursively ? frame->findChild<T>(name, options) : nullptr;
    }
    template <typename T>
    QList<T> findChildren(const QString &name, Qt::FindChildOptions options = Qt::FindChildrenRecursively) const
    {
        QList<T> parts = QObject::findChildren<T>(name, options);
        if (const QObject *frame = borrowedPage()) {
            if (T page = borrowedPageAs<T>(name))
                parts << page;
            if (options & Qt::FindChildrenRecursively)
                parts << frame->findChildren<T>(name, options);
        }
        return parts;
    }
    template <typename T>
    QList<T> findChildren(Qt::FindChildOptions options = Qt::FindChildrenRecursively) const
    {
        return findChildren<T>(QString(), options);
    }

    // The page. The main window re-parents it, so it may outlive or die before this window.
    QPointer<QFrame> LayoutForm;
    QFrame *TopToolBar = nullptr;
    QToolButton *RectBtClose = nullptr;
    QLabel *lbFormTitle = nullptr;
    // The page's own content goes here, below the title bar.
    QVBoxLayout *PageLayout = nullptr;

    // What the page was last asked to show, and how often it was activated.
    QString Activation;
    int ActivationCount = 0;

protected:
    bool event(QEvent *event) override;

    // A topic of the page: a part that holds references into it (its link, its members, its
    // widgets). The page keeps it as a child and deletes it first when it comes down.
    template <class Topic> Topic *AddTopic(Topic *topic)
    {
        topics.append(topic);
        return topic;
    }
    // The first step of a page's destructor, before its members go: from here on the page is no
    // context for a watcher, and its topics are deleted, the last made first. What they held (the
    // link, the page's members) goes next, the widgets last, in ~TWorkForm.
    void DestroyTopics();

    void NoteActivation(const QString &what);
    // The main window hid the page: another page took its place, the menu came back, the user
    // logged out, the organisation changed or the window went away. Work that only makes sense
    // while the page is seen stops here; its runs have been told to end, and the page's close work
    // (FormClose) follows.
    virtual void PageLeft() {}

private:
    // The page while the main window holds it, else nullptr (it is then among the children).
    const QObject *borrowedPage() const
    {
        return LayoutForm && LayoutForm->parent() != this ? LayoutForm.data() : nullptr;
    }
    // The borrowed page itself where it is a T of that name (any name for an empty one).
    template <typename T>
    T borrowedPageAs(const QString &name) const
    {
        T page = qobject_cast<T>(LayoutForm.data());
        return page && (name.isEmpty() || LayoutForm->objectName() == name) ? page : nullptr;
    }
    // The one way out of a page: every page with a reader, a camera or a run relies on it.
    void leavePage();
    void runPageEnds();

    QMetaObject::Connection closeConnection;
    QList<QPointer<QObject>> topics;
    QList<std::pair<const void *, std::function<void()>>> pageEnds;
    quint64 timesLeft = 0;
    bool retired = false;
};

// For tests only: with false, a page coming down is not quieted (no events held back, no signals
// blocked), so that a test sees what the order of teardown does alone. True by default.
void SetTeardownGateForTests(bool on);

// The local files of a drag, in order; other addresses are left out.
QStringList DroppedLocalFiles(const QMimeData *data);
