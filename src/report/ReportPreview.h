#pragma once
// The report window's preview: the pages one under the other, fitted to the width. A layout
// thread lays the report out page by page and each page shows as soon as it is ready, so a long
// report opens at its first page instead of after its last.

#include "ReportModel.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QPicture>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace Paginex {

class ReportPreview final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);
    // Stops the layout and waits for its thread.
    ~ReportPreview() override;

    // Lays the document out again from its first page; a layout still running is dropped.
    void SetDocument(std::shared_ptr<const ReportDocument> doc, bool showKeyCells);
    int PagesLaidOut() const { return int(pages.size()); }
    // 0 until the last page is laid out.
    int PageCount() const { return pageCount; }
    // The page at the top of the view, from 1.
    int CurrentPage() const;
    void SetCurrentPage(int page);

    // Called on the layout thread as each page is done, before it is handed over; tests hold the
    // layout there.
    std::function<void(int page)> OnPageLaidOut;

signals:
    void PageAdded(int page);
    void LayoutFinished(int pageCount);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void stopLayout();
    void addPage(int generation, const QPicture &page);
    void finishLayout(int generation, int count);
    void updateScrollRange();
    double scale() const;
    double pageStep() const;

    std::shared_ptr<const ReportDocument> doc;
    bool showKeyCells = false;
    QList<QPicture> pages;
    int pageCount = 0;
    int generation = 0;
    QSizeF paper;     // the whole sheet, pixels at 96 dpi
    QRectF printable; // the area the renderer lays out, inside the sheet
    std::shared_ptr<std::atomic<bool>> cancel;
    std::thread layout;
};

} // namespace Paginex
