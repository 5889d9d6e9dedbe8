#include "ServiceWaitSign.h"

#include "ReplyWait.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegion>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>

namespace {

QPointer<QFrame> sign;

// The window the user looks at: a question over the rest, else the active one, else the window
// last raised of those in view.
QWidget *signWindow()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (auto it = tops.crbegin(); it != tops.crend(); ++it) {
        QWidget *top = *it;
        const Qt::WindowType type = top->windowType();
        if (top->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            return top;
    }
    return nullptr;
}

// What the user reads in the window, in its coordinates: the words and pictures of labels where
// they are drawn, and every other control whole; plain containers only through what they hold.
void collectReadable(QWidget *parent, QWidget *window, QList<QRect> &out)
{
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == sign.data() || child->isWindow() || !child->isVisible())
            continue;
        const QPoint origin = child->mapTo(window, QPoint(0, 0));
        if (auto *label = qobject_cast<QLabel *>(child)) {
            if (label->text().isEmpty() && label->pixmap().isNull())
                continue;
            const QRect room = label->contentsRect();
            const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                    label->sizeHint().boundedTo(room.size()), room);
            out << drawn.translated(origin);
            continue;
        }
        if (auto *box = qobject_cast<QGroupBox *>(child)) {
            out << QRect(origin, QSize(box->width(), box->fontMetrics().height() + 4));
            collectReadable(child, window, out);
            continue;
        }
        const QMetaObject *kind = child->metaObject();
        const bool container = kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
                               qobject_cast<QStackedWidget *>(child) || qobject_cast<QSplitter *>(child);
        if (container)
            collectReadable(child, window, out);
        else
            out << QRect(origin, child->size());
    }
}

// Where the sign covers nothing the user reads and shows whole: inside what the window shows of
// itself (a window cut to a card shows only the card), nearest the top and the middle; without
// such a place, whole at the bottom of what shows.
QRect signPlace(QWidget *window, const QSize &size)
{
    QRegion shown = window->mask();
    // A see-through window shows only what it holds (the login's card).
    if (shown.isEmpty() && window->testAttribute(Qt::WA_TranslucentBackground))
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (child != sign.data() && !child->isWindow() && child->isVisible())
                shown += child->geometry();
    if (shown.isEmpty())
        shown = QRegion(window->rect());
    const QRect bounds = shown.boundingRect();
    const QSize whole(qMin(size.width(), bounds.width()), qMin(size.height(), bounds.height()));
    QList<QRect> readable;
    collectReadable(window, window, readable);
    const bool cut = shown.rectCount() != 1 || shown.boundingRect() != window->rect();
    const auto free = [&](const QRect &place) {
        for (const QRect &r : std::as_const(readable))
            if (r.intersects(place))
                return false;
        return !cut || QRegion(place).subtracted(shown).isEmpty();
    };
    constexpr int step = 4;
    const int middle = bounds.left() + (bounds.width() - whole.width()) / 2;
    for (int y = bounds.top(); y + whole.height() <= bounds.bottom() + 1; y += step)
        for (int off = 0; off <= bounds.width() / 2; off += step)
            for (const int x : {middle - off, middle + off}) {
                const QRect place(QPoint(x, y), whole);
                if (place.left() >= bounds.left() && place.right() <= bounds.right() && free(place))
                    return place;
            }
    return QRect(QPoint(middle, bounds.bottom() + 1 - whole.height()), whole);
}

void showSign()
{
    QWidget *window = signWindow();
    if (!window)
        return;
    delete sign.data();
    sign = new QFrame(window);
    sign->setObjectName(QStringLiteral("plServiceWait"));
    sign->setFrameShape(QFrame::Box);
    sign->setAutoFillBackground(true);
    // Only shown: a click below it goes where it goes without it.
    sign->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *row = new QHBoxLayout(sign);
    row->setContentsMargins(8, 2, 8, 2);
    auto *words = new QLabel(ServiceWaitSign::Text, sign);
    words->setObjectName(QStringLiteral("lbServiceWaitSign"));
    words->setStyleSheet(QStringLiteral("color: crimson; font-size: 12pt;"));
    row->addWidget(words);
    sign->adjustSize();
    sign->setGeometry(signPlace(window, sign->size()));
    sign->show();
    sign->raise();
}

void hideSign()
{
    delete sign.data();
}

void putSignInPlace()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    SetWaitSign({&showSign, &hideSign});
}

} // namespace

namespace ServiceWaitSign {

QWidget *Shown()
{
    return sign && sign->isVisible() ? sign.data() : nullptr;
}

} // namespace ServiceWaitSign

Q_COREAPP_STARTUP_FUNCTION(putSignInPlace)
