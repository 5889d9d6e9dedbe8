#pragma once
// Lays a report out on pages and paints it on any paged device: the print preview's
// printer, a real printer or a PDF writer. Units are pixels at 96 dpi.

#include "ReportModel.h"

#include <QFont>
#include <QPageLayout>
#include <QSizeF>
#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPicture;

namespace Paginex {

class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &doc, bool showKeyCells = false);

    // Paints every page; the device's page layout must be set. Returns the page count
    // (0 when the device cannot be painted on).
    int Paint(QPagedPaintDevice *device);
    // Writes the report as a PDF file (replacing it only when complete).
    bool WritePdf(const QString &path, QString *error = nullptr);
    // Lays the pages out one after the other on pages of the given size and hands each, recorded
    // without its footer, to pageDone as soon as it is complete, so the first can be shown while
    // the rest are laid out. pageDone returns false to stop. Returns the pages handed over.
    int RecordPages(const QSizeF &pageSize, const std::function<bool(QPicture &)> &pageDone);
    // The footer of one page: its number, the count (left out while 0) and the print title.
    void PaintFooter(QPainter &painter, const QSizeF &pageSize, int number, int count) const;

    // The paper of the PDF and of the preview: A4 with 12 mm margins.
    static QPageLayout PaperLayout(bool landscape);

private:
    struct Pass;
    void run(Pass &pass);
    void runText(Pass &pass, const ReportBlock &block);
    void runTable(Pass &pass, const ReportTable &table);
    void runGrid(Pass &pass, const ReportGrid &grid);
    void paintPhoto(QPainter &painter, const QRectF &cell, const QByteArray &photo) const;
    void paintHeader(Pass &pass, const ReportTable &table, const QList<double> &widths, double left, double height);
    double headerHeight(const ReportTable &table, const QList<double> &widths) const;
    double rowHeight(const TableRow &row, const QList<double> &widths, double tableWidth) const;
    QList<double> columnWidths(const ReportTable &table, double available) const;
    QList<double> fitColumns(const ReportTable &table, double available) const;
    std::optional<QFont> shrunkFont(const QString &text, const QFont &rowFont, double inner) const;
    void newPage(Pass &pass);
    void paintFooter(Pass &pass);

    const ReportDocument &doc;
    bool showKeyCells;
    QFont bodyFont;
    QFont boldFont;
    QFont footerFont;
};

} // namespace Paginex
