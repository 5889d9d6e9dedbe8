#include "WorkForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Tells the form when its page is hidden by the program; a minimised window hides nothing.
class PageHideWatcher final : public QObject
{
public:
    PageHideWatcher(QWidget *page, std::function<void()> onHidden)
        : QObject(page)
        , onHidden(std::move(onHidden))
    {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            onHidden();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onHidden;
};

} // namespace

TWorkForm::TWorkForm(const QString &pageTitle, QWidget *parent)
    : QWidget(parent)
    , ownTitle(pageTitle)
{
    setWindowTitle(pageTitle);
    LayoutForm = new QFrame(this);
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
    new PageHideWatcher(LayoutForm, [this] { PageLeft(); });
    // The title the page's own set-up gives it, once its constructor has run: a log-out goes back to it.
    QTimer::singleShot(0, this, [this] { ownTitle = lbFormTitle->text(); });
}

TWorkForm::~TWorkForm()
{
    // The page may sit in the main window by now; it belongs to this window all the same.
    delete LayoutForm.data();
}

void TWorkForm::SetCloseHandler(std::function<void(QObject *sender)> handler)
{
    disconnect(closeConnection);
    if (handler)
        closeConnection = connect(RectBtClose, &QToolButton::clicked, this,
                                  [this, handler = std::move(handler)] { handler(RectBtClose); });
}

void TWorkForm::ForgetUser()
{
    lbFormTitle->setText(ownTitle);
    // Every list and tree of a page holds rows the service gave for the user.
    const QList<QWidget *> parts = LayoutForm ? LayoutForm->findChildren<QWidget *>() : QList<QWidget *>();
    for (QWidget *part : parts) {
        if (auto *list = qobject_cast<QListWidget *>(part)) {
            const QSignalBlocker quiet(list);
            list->clear();
        } else if (auto *tree = qobject_cast<QTreeWidget *>(part)) {
            const QSignalBlocker quiet(tree);
            tree->clear();
        }
    }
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
