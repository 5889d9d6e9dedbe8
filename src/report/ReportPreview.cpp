/*
 * Shows a report as a scrolling column of sheets and fills it from a worker thread. SetDocument
 * ends the running layout, takes a private copy of the document and starts a thread that records
 * pages and posts them to the widget's own thread. There addPage and finishLayout update the page
 * list, the count and the scroll range, which paintEvent and the page numbering read. The
 * generation number ties each posted call to the run that sent it.
 */
#include "ReportPreview.h"

#include "ReportRenderer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

namespace Paginex {

namespace {

constexpr double PageGap = 12;

// The layout thread's own copy: the caller may go on filling its document meanwhile.
std::shared_ptr<const ReportDocument> copyForLayout(const ReportDocument &doc)
{
    auto copy = std::make_shared<ReportDocument>(doc);
    // Copying the document copies only the pointers to its tables, so each table is cloned as
    // well.
    for (ReportBlock &block : copy->blocks) {
        if (block.table)
            block.table = std::make_shared<ReportTable>(*block.table);
    }
    copy->jumpTable.reset();
    return copy;
}

} // namespace

ReportPreview::ReportPreview(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // paintEvent fills the exposed area itself.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
}

ReportPreview::~ReportPreview()
{
    stopLayout();
}

void ReportPreview::stopLayout()
{
    // The flag must be set before the join: the worker looks at it as each page ends, so the wait
    // can last until the current page is recorded.
    if (cancel)
        *cancel = true;
    if (layout.joinable())
        layout.join();
    cancel.reset();
}

void ReportPreview::SetDocument(std::shared_ptr<const ReportDocument> document, bool keyCells)
{
    stopLayout();
    // Calls posted by the old thread may still be queued after the join; the new number makes them
    // drop out.
    ++generation;
    pages.clear();
    pageCount = 0;
    doc = document ? copyForLayout(*document) : nullptr;
    showKeyCells = keyCells;
    const QPageLayout paperLayout = ReportRenderer::PaperLayout(doc && doc->landscape);
    // Points to pixels at 96 dpi: upright A4, 595 x 842 points, becomes about 793 x 1123.
    paper = paperLayout.fullRect(QPageLayout::Point).size() * (96.0 / 72.0);
    printable = QRectF(paperLayout.paintRect(QPageLayout::Point).topLeft() * (96.0 / 72.0),
                       paperLayout.paintRect(QPageLayout::Point).size() * (96.0 / 72.0));
    updateScrollRange();
    viewport()->update();
    if (!doc)
        return;

    // Each run gets a flag of its own, shared with its thread, so it outlives the reset in
    // stopLayout.
    cancel = std::make_shared<std::atomic<bool>>(false);
    const int run = generation;
    layout =
        std::thread([this, run, flag = cancel, laidOut = doc, keyCells, size = printable.size(), hook = OnPageLaidOut] {
            int number = 0;
            const int count = ReportRenderer(*laidOut, keyCells).RecordPages(size, [&](QPicture &page) {
                if (*flag)
                    return false;
                if (hook)
                    hook(++number);
                // Queued to the preview: a preview being destroyed first waits for this thread.
                QMetaObject::invokeMethod(
                    this, [this, run, page] { addPage(run, page); }, Qt::QueuedConnection);
                // Checked again because the hook may have held the thread while the run was
                // cancelled; false ends the recording.
                return !*flag;
            });
            if (!*flag)
                QMetaObject::invokeMethod(
                    this, [this, run, count] { finishLayout(run, count); }, Qt::QueuedConnection);
        });
}

void ReportPreview::addPage(int run, const QPicture &page)
{
    if (run != generation)
        return;
    pages.append(page);
    updateScrollRange();
    viewport()->update();
    emit PageAdded(int(pages.size()));
}

void ReportPreview::finishLayout(int run, int count)
{
    if (run != generation)
        return;
    // Posting this call was the thread's last act, so the join hardly waits.
    if (layout.joinable())
        layout.join();
    cancel.reset();
    pageCount = count;
    updateScrollRange();
    viewport()->update(); // the footers now carry the count
    emit LayoutFinished(count);
}

double ReportPreview::scale() const
{
    if (paper.isEmpty())
        return 1;
    // A viewport 420 wide gives (420 - 24) / 793, about 0.5.
    return qMax(0.1, (viewport()->width() - 2 * PageGap) / paper.width());
}

double ReportPreview::pageStep() const
{
    return paper.height() * scale() + PageGap;
}

void ReportPreview::updateScrollRange()
{
    // One more step while pages are still coming: the line that says so.
    const int shown = int(pages.size()) + (pageCount == 0 && doc ? 1 : 0);
    const double total = PageGap + shown * pageStep();
    QScrollBar *bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, int(total) - viewport()->height()));
}

int ReportPreview::CurrentPage() const
{
    if (pages.isEmpty())
        return 0;
    // The scroll position is whole pixels, a page step is not.
    return qBound(1, int((verticalScrollBar()->value() + 1) / pageStep()) + 1, int(pages.size()));
}

void ReportPreview::SetCurrentPage(int page)
{
    // With a step of 572.4, page 3 scrolls to 1145, and CurrentPage gets int(1146 / 572.4) + 1 =
    // 3.
    verticalScrollBar()->setValue(qMax(0, qCeil((page - 1) * pageStep())));
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void ReportPreview::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(160, 160, 160));
    if (!doc)
        return;
    const double factor = scale();
    const double step = pageStep();
    const double top = verticalScrollBar()->value();
    const ReportRenderer footers(*doc, showKeyCells);
    // Sheet i ends at (i + 1) * step, so those before this one lie wholly above the view.
    const int first = qMax(0, int(top / step));
    for (int i = first; i < pages.size(); ++i) {
        const double y = PageGap + i * step - top;
        if (y > viewport()->height())
            return;
        painter.save();
        painter.translate(PageGap, y);
        painter.scale(factor, factor);
        painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
        // The recorded picture has its origin at the printable area's corner, not the sheet's.
        painter.translate(printable.topLeft());
        painter.setClipRect(QRectF(QPointF(0, 0), printable.size()));
        painter.drawPicture(0, 0, pages.at(i));
        footers.PaintFooter(painter, printable.size(), i + 1, pageCount);
        painter.restore();
    }
    // Takes the place of the next page, in the extra step that updateScrollRange allows.
    if (pageCount == 0) {
        const double y = PageGap + pages.size() * step - top;
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, y, viewport()->width(), 40), Qt::AlignCenter,
                         QStringLiteral("正在排版，已排 %1 页……").arg(pages.size()));
    }
}

} // namespace Paginex
