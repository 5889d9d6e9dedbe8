// The preview lays a long report out on a thread of its own and shows each page as it is ready.
#include "ReportPreview.h"
#include "ReportRenderer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPdfWriter>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace Paginex;

namespace {

// A report of the given number of pages: a title, then ten rows a page (each tenth row starts one).
std::shared_ptr<ReportDocument> pagedReport(int pageCount)
{
    auto doc = std::make_shared<ReportDocument>();
    doc->title = QStringLiteral("运动员名单");
    doc->AddText(doc->title, 4, Align::Center, true);
    auto table = std::make_shared<ReportTable>();
    table->columns =
        ParseColumns(QStringLiteral("a;b;c"), QStringLiteral("姓名;单位;成绩"), QStringLiteral("120;200;80R"));
    for (int r = 0; r < pageCount * 10; ++r) {
        TableRow row;
        row.cells = {QStringLiteral("运动员%1").arg(r), QStringLiteral("第%1中学").arg(r / 10), QString::number(r)};
        row.pageBreakBefore = r % 10 == 0;
        table->rows.append(row);
    }
    doc->AddTable(table);
    return doc;
}

bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

// Holds the layout thread at one page until released.
struct LayoutGate
{
    std::mutex mutex;
    std::condition_variable changed;
    int reached = 0;
    bool open = false;

    std::function<void(int)> HoldAt(int page)
    {
        return [this, page](int number) {
            std::unique_lock lock(mutex);
            reached = number;
            changed.notify_all();
            if (number == page)
                changed.wait(lock, [this] { return open; });
        };
    }
    void WaitUntil(int page)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return reached >= page; });
    }
    void Open()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

} // namespace

TEST(ReportPreview, ShowsTheFirstPageBeforeTheLastIsLaidOut)
{
    const auto doc = pagedReport(228);
    ReportPreview preview;
    preview.resize(700, 900);
    preview.show();
    LayoutGate gate;
    preview.OnPageLaidOut = gate.HoldAt(2);
    preview.SetDocument(doc, false);

    gate.WaitUntil(2); // the thread is held at page 2: 226 pages are not laid out yet
    ASSERT_TRUE(waitFor([&] { return preview.PagesLaidOut() == 1; }));
    EXPECT_EQ(preview.PageCount(), 0);
    EXPECT_EQ(preview.CurrentPage(), 1);
    // Page 1 is drawn: white paper with the title's dark text on it.
    const QImage shown = preview.viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, 40), QColor(Qt::white));
    bool text = false;
    for (int y = 0; y < shown.height() / 4 && !text; ++y)
        for (int x = 0; x < shown.width() && !text; ++x)
            text = qGray(shown.pixel(x, y)) < 60;
    EXPECT_TRUE(text);

    gate.Open();
    ASSERT_TRUE(waitFor([&] { return preview.PageCount() != 0; }));
    EXPECT_EQ(preview.PageCount(), 228);
    EXPECT_EQ(preview.PagesLaidOut(), 228);

    // The recorded pages break where the printed ones do.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(96);
    writer.setPageLayout(ReportRenderer::PaperLayout(false));
    EXPECT_EQ(ReportRenderer(*doc).Paint(&writer), 228);

    preview.SetCurrentPage(100);
    EXPECT_EQ(preview.CurrentPage(), 100);
}

// A new document drops the pages of the one still being laid out; a preview closed during the
// layout stops it.
TEST(ReportPreview, ANewDocumentOrTheEndStopsTheLayoutRunning)
{
    auto preview = std::make_unique<ReportPreview>();
    preview->resize(700, 900);
    LayoutGate gate;
    preview->OnPageLaidOut = gate.HoldAt(3);
    preview->SetDocument(pagedReport(228), false);
    gate.WaitUntil(3);
    preview->OnPageLaidOut = nullptr;
    gate.Open();
    preview->SetDocument(pagedReport(4), true);
    ASSERT_TRUE(waitFor([&] { return preview->PageCount() != 0; }));
    EXPECT_EQ(preview->PageCount(), 4);
    EXPECT_EQ(preview->PagesLaidOut(), 4);

    preview->SetDocument(pagedReport(228), false);
    ASSERT_TRUE(waitFor([&] { return preview->PagesLaidOut() > 0; }));
    preview.reset();
    QCoreApplication::processEvents(); // pages still queued go nowhere
}
