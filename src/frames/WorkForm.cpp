#include "WorkForm.h"
#include "AppEventFilter.h"
#include "BusyWork.h"
#include "DataModule.h"
#include "EventWatcher.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "PageRun.h"
#include "ProgramEvents.h"
#include "WheelScroll.h"
#include "WritesAbout.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

// The pages whose teardown has begun. An entry lapses when its page's last part is gone.
QList<QPointer<QObject>> &pagesComingDown()
{
    static QList<QPointer<QObject>> pages;
    return pages;
}

bool teardownGateOn = true;

// The page last shown; it is the one seen while its page frame stays visible.
QPointer<TWorkForm> &lastShownPage()
{
    static QPointer<TWorkForm> page;
    return page;
}

// What Qt itself needs to hear while an object dies: its parent's bookkeeping, deletes and
// queued calls. Nothing of the page listens for these.
bool qtBookkeeping(QEvent::Type type)
{
    switch (type) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ChildPolished:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::DeferredDelete:
    case QEvent::MetaCall:
    case QEvent::ThreadChange:
        return true;
    default:
        return false;
    }
}

// A page being taken down still gets events: a focused field loses the focus as it dies, the page
// hides. They stop here, before any watcher or hook of the page sees them, because the form they
// would call back into is half gone. An application filter runs before every filter of the
// object, so no page needs code of its own for it.
class TeardownGate final : public QObject
{
public:
    static void Close(QObject *root)
    {
        static QPointer<TeardownGate> gate;
        QCoreApplication *app = QCoreApplication::instance();
        if (!root || !app)
            return;
        if (!gate)
            gate = new TeardownGate(app);
        if (gate->roots.isEmpty())
            app->installEventFilter(gate);
        if (!gate->roots.contains(root))
            gate->roots << root;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A root is gone once its QObject part runs, after its children.
        roots.removeIf([](const QPointer<QObject> &root) { return root.isNull(); });
        if (roots.isEmpty()) {
            QCoreApplication::instance()->removeEventFilter(this);
            return false;
        }
        if (qtBookkeeping(event->type()))
            return false;
        for (const QObject *object = watched; object; object = object->parent())
            for (const QPointer<QObject> &root : std::as_const(roots))
                if (root == object)
                    return true;
        return false;
    }

private:
    using QObject::QObject;
    QList<QPointer<QObject>> roots;
};

// From here on nothing of root and below reaches a handler: no event past the gate, no signal.
void quietForTeardown(QObject *root)
{
    if (!root || !teardownGateOn)
        return;
    TeardownGate::Close(root);
    root->blockSignals(true);
    const QList<QObject *> parts = root->findChildren<QObject *>();
    for (QObject *part : parts)
        part->blockSignals(true);
}

// The page quiets itself before its children go, whoever deletes it, and knows its form wherever
// it sits.
class PageFrame final : public QFrame
{
public:
    explicit PageFrame(TWorkForm *form)
        : QFrame(form)
        , form(form)
    {}
    ~PageFrame() override { quietForTeardown(this); }

    const QPointer<TWorkForm> form;
};

// The order of the user's last choice in an item view (a click, a key), kept on the view.
const char *const ChosenAt = "vscChosenAt";

// Marks each item view the user chooses in: a page's writes that name nothing are about what the
// user chose last among what the page still shows, not what the program highlighted elsewhere.
class ChoiceWatch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        if (!view && widget)
            view = qobject_cast<QAbstractItemView *>(widget->parentWidget());
        if (view && (view == watched || view->viewport() == watched)) {
            static quint64 choices = 0;
            view->setProperty(ChosenAt, ++choices);
        }
        return false;
    }
};

// A tree's node, as opposed to a row of a flat list or table.
bool isNode(const QAbstractItemView *view, const QModelIndex &index)
{
    return qobject_cast<const QTreeView *>(view) && (index.parent().isValid() || view->model()->hasChildren(index));
}

// The chosen node with the nodes above it ("田径 > 男子甲组 > 100米"), or the chosen row by the
// texts of its first columns shown.
QString chosenName(const QAbstractItemView *view)
{
    const QModelIndex current = view->currentIndex();
    QStringList texts;
    if (isNode(view, current)) {
        for (QModelIndex node = current.siblingAtColumn(0); node.isValid(); node = node.parent())
            texts.prepend(node.data().toString().simplified());
        texts.removeAll(QString());
        return texts.join(QStringLiteral(" > "));
    }
    const auto *table = qobject_cast<const QTableView *>(view);
    const auto *tree = qobject_cast<const QTreeView *>(view);
    const QAbstractItemModel *model = current.model();
    constexpr int ColumnsNamed = 3;
    for (int col = 0; col < model->columnCount(current.parent()) && texts.size() < ColumnsNamed; ++col) {
        if ((table && table->isColumnHidden(col)) || (tree && tree->isColumnHidden(col)))
            continue;
        const QString text = model->index(current.row(), col, current.parent()).data().toString().simplified();
        if (!text.isEmpty())
            texts << text;
    }
    return texts.join(u' ');
}

// The windows that are no page and name what they show.
QList<std::pair<QPointer<QWidget>, std::function<QString()>>> &namedWindows()
{
    static QList<std::pair<QPointer<QWidget>, std::function<QString()>>> windows;
    return windows;
}

} // namespace

TWorkForm::TWorkForm(const QString &pageTitle, QWidget *parent)
    : QWidget(parent)
{
    // Every page scrolls under the wheel, also where no program start set the rule (a page alone).
    LetWheelScrollPages();
    InstallAppEventFilterOnce<ChoiceWatch>(QStringLiteral("ChoiceWatch"));
    TPageRun::NameUnnamedWrites();
    setWindowTitle(pageTitle);
    LayoutForm = new PageFrame(this);
    LayoutForm->setObjectName(QStringLiteral("LayoutForm"));
    auto *pageColumn = new QVBoxLayout(LayoutForm);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);

    TopToolBar = new QFrame(LayoutForm);
    TopToolBar->setObjectName(QStringLiteral("TopToolBar"));
    TopToolBar->setFixedHeight(36);
    auto *bar = new QHBoxLayout(TopToolBar);
    bar->setContentsMargins(8, 2, 8, 2);
    lbFormTitle = new QLabel(pageTitle, TopToolBar);
    lbFormTitle->setObjectName(QStringLiteral("lbFormTitle"));
    QFont titleFont = lbFormTitle->font();
    titleFont.setPointSize(14);
    lbFormTitle->setFont(titleFont);
    RectBtClose = new QToolButton(TopToolBar);
    RectBtClose->setObjectName(QStringLiteral("RectBtClose"));
    RectBtClose->setText(QStringLiteral("关闭"));
    bar->addWidget(lbFormTitle, 1);
    bar->addWidget(RectBtClose);
    pageColumn->addWidget(TopToolBar);

    auto *body = new QWidget(LayoutForm);
    PageLayout = new QVBoxLayout(body);
    pageColumn->addWidget(body, 1);
    LayoutForm->hide();
    // Hidden by the program; a minimised window hides nothing.
    new EventWatcher(LayoutForm, {QEvent::Show, QEvent::Hide}, this, [this](QEvent *event) {
        if (event->type() == QEvent::Show)
            lastShownPage() = this;
        else if (!event->spontaneous())
            leavePage();
    });
}

TWorkForm::~TWorkForm()
{
    // A page that has not taken its topics down takes that step here. Its own members are gone by
    // now, and its watchers and connections still point into it: they go quiet before the first
    // child is deleted.
    DestroyTopics();
    quietForTeardown(this);
    quietForTeardown(LayoutForm.data());
    // The page may sit in the main window by now; it belongs to this window all the same.
    delete LayoutForm.data();
}

void TWorkForm::DestroyTopics()
{
    // What the page opened outside itself goes before the topics that opened it.
    runPageEnds();
    QList<QPointer<QObject>> &pages = pagesComingDown();
    if (!pages.contains(this))
        pages << this;
    while (!topics.isEmpty())
        delete topics.takeLast().data();
}

void TWorkForm::SetCloseHandler(std::function<void(QObject *sender)> handler)
{
    disconnect(closeConnection);
    if (handler)
        closeConnection = connect(RectBtClose, &QToolButton::clicked, this, [this, handler = std::move(handler)] {
            if (EntryMayGo())
                handler(RectBtClose);
        });
}

TWorkForm *TWorkForm::FormOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *page = dynamic_cast<const PageFrame *>(w))
            return page->form;
        if (auto *form = qobject_cast<TWorkForm *>(const_cast<QWidget *>(w)))
            return form;
    }
    return nullptr;
}

void TWorkForm::leavePage()
{
    ++timesLeft;
    PageLeft();
    FormClose();
    runPageEnds();
    // A reader, a camera or a photo panel of any page works only while its page is seen: a card
    // laid on the reader afterwards is not taken by a hidden page, nor a picture saved for it.
    if (LayoutForm) {
        for (TIDCard_Frame *reader : LayoutForm->findChildren<TIDCard_Frame *>())
            if (reader->IsIDCardReading())
                reader->ResetIDCardReader();
        for (TfrrmImage *image : LayoutForm->findChildren<TfrrmImage *>()) {
            image->EndPhotoWork();
            if (image->IsCameraActive())
                image->StopCamera();
        }
    }
}

void TWorkForm::EndWithPage(const void *key, std::function<void()> end)
{
    pageEnds.removeIf([key](const auto &held) { return held.first == key; });
    if (end)
        pageEnds.append({key, std::move(end)});
}

bool TWorkForm::EndWithPageOf(const QWidget *widget, const void *key, std::function<void()> end)
{
    TWorkForm *page = FormOf(widget);
    if (!page)
        return false;
    page->EndWithPage(key, std::move(end));
    return true;
}

TWorkForm *TWorkForm::SeenPage()
{
    TWorkForm *page = lastShownPage();
    return page && page->LayoutForm && page->LayoutForm->isVisible() ? page : nullptr;
}

QString WritesAbout(const TWorkForm &page)
{
    if (const QString record = page.ShownRecord(); !record.isEmpty())
        return record;
    if (!page.LayoutForm)
        return QString();
    // What the user chose names more than what the program highlighted; then a node more than a
    // row beside it (the heat of the rows typed in its grid); then the later choice.
    const QAbstractItemView *chosen = nullptr;
    std::tuple<bool, bool, quint64> best;
    for (const QAbstractItemView *view : page.LayoutForm->findChildren<QAbstractItemView *>()) {
        const QModelIndex current = view->currentIndex();
        if (!view->isVisible() || !current.isValid() || !view->selectionModel() ||
            !view->selectionModel()->isSelected(current))
            continue;
        const quint64 at = view->property(ChosenAt).toULongLong();
        const std::tuple<bool, bool, quint64> rank{at > 0, isNode(view, current), at};
        if (!chosen || rank > best) {
            chosen = view;
            best = rank;
        }
    }
    return chosen ? chosenName(chosen) : QString();
}

QString WritesAboutInView()
{
    if (const TWorkForm *page = TWorkForm::SeenPage())
        return WritesAbout(*page);
    auto &windows = namedWindows();
    windows.removeIf([](const auto &window) { return window.first.isNull(); });
    for (const auto &[window, shows] : std::as_const(windows))
        if (window->isVisible())
            if (const QString named = shows(); !named.isEmpty())
                return named;
    return QString();
}

void NameWritesOf(QWidget *window, std::function<QString()> shows)
{
    InstallAppEventFilterOnce<ChoiceWatch>(QStringLiteral("ChoiceWatch"));
    TPageRun::NameUnnamedWrites();
    namedWindows().append({window, std::move(shows)});
}

bool TWorkForm::SeenEntryMayGo()
{
    TWorkForm *page = SeenPage();
    return !page || page->EntryMayGo();
}

void TWorkForm::runPageEnds()
{
    // Taken first: an end may hand over another, or leave a page of its own.
    const auto ends = std::exchange(pageEnds, {});
    for (const auto &[key, end] : ends)
        end();
}

void TWorkForm::Retire()
{
    if (LayoutForm)
        LayoutForm->hide();
    // What it opened outside itself goes now, not when its delete comes.
    runPageEnds();
    QList<QPointer<QObject>> &pages = pagesComingDown();
    if (!pages.contains(this))
        pages << this;
    quietForTeardown(this);
    quietForTeardown(LayoutForm.data());
    retired = true;
    deleteLater();
}

bool TWorkForm::event(QEvent *event)
{
    // The program may end a login while a call, a run or a question of this page still waits, with
    // the page's handler below it on the stack: the page goes once none of them is open.
    if (event->type() == QEvent::DeferredDelete && retired) {
        const TDM *dm = DM();
        if ((dm && dm->IsCallWaiting()) || BusyWork::AnyRunning() || QApplication::activeModalWidget()) {
            ProgramTimer::SingleShot(20, this, [this] { deleteLater(); });
            return true;
        }
    }
    return QWidget::event(event);
}

void TWorkForm::NoteActivation(const QString &what)
{
    Activation = what;
    ++ActivationCount;
}

QStringList DroppedLocalFiles(const QMimeData *data)
{
    QStringList files;
    if (!data)
        return files;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            files << url.toLocalFile();
    return files;
}

bool WatchContext::Alive() const
{
    if (!object)
        return false;
    QList<QPointer<QObject>> &pages = pagesComingDown();
    pages.removeIf([](const QPointer<QObject> &page) { return page.isNull(); });
    return !pages.contains(object);
}

void SetTeardownGateForTests(bool on)
{
    teardownGateOn = on;
}
