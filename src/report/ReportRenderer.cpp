#include "ReportRenderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSaveFile>

namespace Paginex {

namespace {

constexpr double CellPadding = 4.0;
constexpr double FooterHeight = 26.0;
constexpr double BlockGap = 6.0;
// A text without a blank shrinks down to this size before it is broken.
constexpr int SmallestCellPixels = 8;
// A text without a blank but longer than this is running text, which wraps like any other.
constexpr qsizetype LongestWord = 32;

// A text with no blank in it (an ID number, a phone number, a date, a code, a name) reads
// wrongly when broken, so it gets room or a smaller font first.
bool unbreakable(const QString &text)
{
    if (text.isEmpty() || text.size() > LongestWord)
        return false;
    for (const QChar c : text)
        if (c.unicode() <= 0x20 || c.unicode() == 0x3000)
            return false;
    return true;
}

// Of those, numbers, dates and codes (no Chinese in them) never break; a Chinese word may
// break between its characters when nothing else makes room.
bool neverBroken(const QString &text)
{
    if (!unbreakable(text))
        return false;
    for (const QChar c : text)
        if (c.unicode() >= 0x2E80)
            return false;
    return true;
}

// The sum of the characters' advances: close enough to size a column, and quick over
// thousands of rows; the cell itself is measured exactly when it is drawn.
double estimatedAdvance(const QString &text, const QFontMetricsF &fm, QHash<QChar, double> &cache)
{
    double width = 0;
    for (const QChar c : text) {
        if (c.isSurrogate())
            return fm.horizontalAdvance(text);
        auto it = cache.find(c);
        if (it == cache.end())
            it = cache.insert(c, fm.horizontalAdvance(c));
        width += *it;
    }
    return width;
}

QFont reportFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("SimSun"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

int alignFlags(Align align)
{
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QString captionText(const QString &caption)
{
    QString text = caption;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

constexpr double PhotoWidth = 120.0;
constexpr double PhotoMinHeight = 150.0;
constexpr int PhotoRows = 4;

// A text broken into the lines it takes in a cell: at its own line breaks, then before the
// character that would pass the width. Painting the lines as they are measured keeps a row's
// height and its text in step, also where a long row is split between pages.
// The end of the characters from start on that their advances let into the line; at least one.
qsizetype fitEnd(const QString &paragraph, qsizetype start, const QFontMetricsF &fm, double width)
{
    qsizetype end = start;
    double used = 0;
    while (end < paragraph.size()) {
        const qsizetype n = paragraph.at(end).isHighSurrogate() && end + 1 < paragraph.size() ? 2 : 1;
        const double advance = fm.horizontalAdvance(paragraph.mid(end, n));
        if (end > start && used + advance > width)
            break;
        used += advance;
        end += n;
    }
    return end;
}

QStringList wrappedLines(const QString &text, const QFontMetricsF &fm, double width)
{
    QStringList out;
    for (const QString &paragraph : captionText(text).split(u'\n')) {
        qsizetype start = 0;
        do {
            const qsizetype end = fitEnd(paragraph, start, fm, width);
            out.append(paragraph.mid(start, end - start));
            start = end;
        } while (start < paragraph.size());
    }
    return out;
}

// Where a line of running text (a title, a heading) may break: after a blank, a dash or a
// closing mark, before an opening one. Names and words between them stay whole.
bool breaksAfter(QChar c)
{
    return c.unicode() <= 0x20 || c == u'\u3000' || QStringLiteral("-—–，、；：,;:)）】》」").contains(c);
}

bool breaksBefore(QChar c)
{
    return QStringLiteral("(（【《「").contains(c);
}

// Running text broken into lines at the places above; only a piece that is wider than the line
// by itself is broken between its characters.
QStringList phraseLines(const QString &text, const QFontMetricsF &fm, double width)
{
    QStringList out;
    for (const QString &paragraph : captionText(text).split(u'\n')) {
        qsizetype start = 0;
        do {
            qsizetype end = fitEnd(paragraph, start, fm, width);
            for (qsizetype i = end; end < paragraph.size() && i > start; --i)
                if (breaksAfter(paragraph.at(i - 1)) || breaksBefore(paragraph.at(i))) {
                    end = i;
                    break;
                }
            out.append(paragraph.mid(start, end - start));
            start = end;
            while (start < paragraph.size() && paragraph.at(start) == u' ')
                ++start;
        } while (start < paragraph.size());
    }
    return out;
}

} // namespace

struct ReportRenderer::Pass
{
    QPainter *painter = nullptr; // null while counting pages
    QPagedPaintDevice *device = nullptr;
    double width = 0;
    double height = 0;
    double y = 0;
    int page = 1;
    int pageCount = 0;
    bool atTop = true;
    // Recording: each page goes to its own picture, handed over when the next one starts.
    QPicture *picture = nullptr;
    const std::function<bool(QPicture &)> *pageDone = nullptr;
    bool stopped = false;
    double bottom() const { return height - FooterHeight; }
    // Row heights and column widths of each table, measured once for both passes.
    QHash<const ReportTable *, QList<double>> *heights = nullptr;
    QHash<const ReportTable *, QList<double>> *widths = nullptr;
};

ReportRenderer::ReportRenderer(const ReportDocument &doc, bool showKeyCells)
    : doc(doc)
    , showKeyCells(showKeyCells)
    , bodyFont(reportFont(12, false))
    , boldFont(reportFont(12, true))
    , footerFont(reportFont(10, false))
{}

int ReportRenderer::Paint(QPagedPaintDevice *device)
{
    if (!device)
        return 0;
    const double scale = device->logicalDpiX() / 96.0;
    QHash<const ReportTable *, QList<double>> heights;
    QHash<const ReportTable *, QList<double>> widths;
    Pass count;
    count.width = device->width() / scale;
    count.height = device->height() / scale;
    count.heights = &heights;
    count.widths = &widths;
    run(count);
    count.pageCount = count.page;

    QPainter painter;
    if (!painter.begin(device))
        return 0;
    painter.scale(scale, scale);
    Pass paint = count;
    paint.painter = &painter;
    paint.device = device;
    paint.y = 0;
    paint.page = 1;
    paint.atTop = true;
    run(paint);
    painter.end();
    return paint.page;
}

QPageLayout ReportRenderer::PaperLayout(bool landscape)
{
    return QPageLayout(QPageSize(QPageSize::A4), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

int ReportRenderer::RecordPages(const QSizeF &pageSize, const std::function<bool(QPicture &)> &pageDone)
{
    QHash<const ReportTable *, QList<double>> heights;
    QHash<const ReportTable *, QList<double>> widths;
    QPicture picture;
    QPainter painter(&picture);
    Pass pass;
    pass.width = pageSize.width();
    pass.height = pageSize.height();
    pass.heights = &heights;
    pass.widths = &widths;
    pass.painter = &painter;
    pass.picture = &picture;
    pass.pageDone = &pageDone;
    run(pass);
    if (pass.stopped)
        return pass.page - 1;
    painter.end();
    return pageDone(picture) ? pass.page : pass.page - 1;
}

bool ReportRenderer::WritePdf(const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(96);
        writer.setTitle(doc.printTitle.isEmpty() ? doc.title : doc.printTitle);
        writer.setCreator(QStringLiteral("Paginex"));
        writer.setPageLayout(PaperLayout(doc.landscape));
        if (Paint(&writer) == 0) {
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("PDF 文件无法生成。");
            return false;
        }
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void ReportRenderer::run(Pass &pass)
{
    for (const ReportBlock &block : doc.blocks) {
        if (pass.stopped)
            return;
        switch (block.kind) {
        case ReportBlock::Kind::Text:
            runText(pass, block);
            break;
        case ReportBlock::Kind::Table:
            if (block.table)
                runTable(pass, *block.table);
            break;
        case ReportBlock::Kind::PageBreak:
            if (!pass.atTop)
                newPage(pass);
            break;
        case ReportBlock::Kind::Grid:
            if (block.grid)
                runGrid(pass, *block.grid);
            break;
        }
    }
    paintFooter(pass);
}

void ReportRenderer::newPage(Pass &pass)
{
    paintFooter(pass);
    if (pass.picture) {
        pass.painter->end();
        if (!pass.stopped && !(*pass.pageDone)(*pass.picture))
            pass.stopped = true;
        *pass.picture = QPicture();
        pass.painter->begin(pass.picture);
    } else if (pass.painter) {
        pass.device->newPage();
    }
    ++pass.page;
    pass.y = 0;
    pass.atTop = true;
}

void ReportRenderer::paintFooter(Pass &pass)
{
    // Recorded pages get their footers where they are shown, once the count is known.
    if (pass.painter && !pass.picture)
        PaintFooter(*pass.painter, QSizeF(pass.width, pass.height), pass.page, pass.pageCount);
}

void ReportRenderer::PaintFooter(QPainter &p, const QSizeF &pageSize, int number, int count) const
{
    p.setFont(footerFont);
    p.setPen(Qt::black);
    const QRectF rect(0, pageSize.height() - FooterHeight + 6, pageSize.width(), FooterHeight - 6);
    p.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter,
               count > 0 ? QStringLiteral("第 %1 页 共 %2 页").arg(number).arg(count)
                         : QStringLiteral("第 %1 页").arg(number));
    if (!doc.printTitle.isEmpty() && doc.printTitle != doc.title)
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, doc.printTitle);
}

void ReportRenderer::runText(Pass &pass, const ReportBlock &block)
{
    const int px = block.size <= 1 ? 12 : 12 + (block.size - 1) * 2;
    const QFont font = reportFont(std::min(px, 40), block.bold || block.size >= 3);
    const QFontMetricsF fm(font);
    const QStringList segments = block.text.split(u'\t');
    const double segWidth = pass.width / segments.size();
    QList<QStringList> lines;
    qsizetype most = 1;
    for (const QString &s : segments) {
        lines.append(phraseLines(s, fm, segWidth));
        most = std::max(most, lines.last().size());
    }
    const double height = most * fm.lineSpacing() + 4;
    if (!pass.atTop && pass.y + height > pass.bottom())
        newPage(pass);
    if (pass.painter) {
        QPainter &p = *pass.painter;
        p.setFont(font);
        p.setPen(Qt::black);
        for (int i = 0; i < segments.size(); ++i) {
            int align = alignFlags(block.align);
            if (segments.size() > 1)
                align = i == 0 ? Qt::AlignLeft : (i == segments.size() - 1 ? Qt::AlignRight : Qt::AlignHCenter);
            // The segment's lines centred in the block's height, as one text would be.
            double y = pass.y + (height - lines.at(i).size() * fm.lineSpacing()) / 2;
            for (const QString &line : lines.at(i)) {
                p.drawText(QRectF(i * segWidth, y, segWidth, fm.lineSpacing()), align | Qt::AlignVCenter, line);
                y += fm.lineSpacing();
            }
        }
    }
    pass.y += height + (block.size >= 3 ? BlockGap : 2);
    pass.atTop = false;
}

QList<double> ReportRenderer::columnWidths(const ReportTable &table, double available) const
{
    QList<double> widths;
    double total = 0;
    for (const ColumnSpec &c : table.columns) {
        widths.append(std::max(c.width, 0));
        total += widths.last();
    }
    if (total <= 0) {
        for (double &w : widths)
            w = available / std::max<qsizetype>(widths.size(), 1);
    } else if (total > available) {
        for (double &w : widths)
            w = w * available / total;
    }
    return widths;
}

namespace {

double sumOf(const QList<double> &widths)
{
    double total = 0;
    for (double w : widths)
        total += w;
    return total;
}

// What each column's texts need on one line, measured once over the rows.
struct ColumnTexts
{
    double content = 0; // the widest text or caption line
    double word = 0;    // the widest text without a blank
    double number = 0;  // the widest number, date or code
    QString widestWord; // measured again in the smallest text
    QString widestNumber;
};

constexpr double Padding = 2 * CellPadding + 1;

QList<ColumnTexts> measureColumns(const ReportTable &table, const QFont &bodyFont, const QFont &boldFont)
{
    const QFontMetricsF bodyMetrics(bodyFont);
    const QFontMetricsF boldMetrics(boldFont);
    QHash<QChar, double> bodyCache;
    QHash<QChar, double> boldCache;
    QList<ColumnTexts> texts(table.columns.size());
    for (int i = 0; i < texts.size(); ++i)
        for (const QString &line : captionText(table.columns.at(i).caption).split(u'\n'))
            texts[i].content = std::max(texts[i].content, estimatedAdvance(line, boldMetrics, boldCache));
    for (const TableRow &row : table.rows) {
        if (!row.band.isEmpty())
            continue;
        const QFontMetricsF &fm = row.total ? boldMetrics : bodyMetrics;
        QHash<QChar, double> &cache = row.total ? boldCache : bodyCache;
        for (int i = 0; i < texts.size() && i < row.cells.size(); ++i) {
            const QString &text = row.cells.at(i);
            ColumnTexts &t = texts[i];
            if (!unbreakable(text)) {
                for (const QString &line : captionText(text).split(u'\n'))
                    t.content = std::max(t.content, estimatedAdvance(line, fm, cache));
                continue;
            }
            const double advance = estimatedAdvance(text, fm, cache);
            t.content = std::max(t.content, advance);
            if (advance > t.word) {
                t.word = advance;
                t.widestWord = text;
            }
            if (advance > t.number && neverBroken(text)) {
                t.number = advance;
                t.widestNumber = text;
            }
        }
    }
    return texts;
}

// The page's spare width to the columns whose widest word would not fit on one line, in
// proportion to what each lacks.
void widenIntoSpare(QList<double> &widths, const QList<ColumnTexts> &texts, double available)
{
    const double spare = available - sumOf(widths);
    if (spare < 1)
        return;
    QList<double> lacking(widths.size(), 0.0);
    for (int i = 0; i < widths.size(); ++i)
        lacking[i] = texts.at(i).word > 0 ? std::max(texts.at(i).word + Padding - widths.at(i), 0.0) : 0.0;
    const double lack = sumOf(lacking);
    if (lack <= 0)
        return;
    const double share = std::min(1.0, spare / lack);
    for (int i = 0; i < widths.size(); ++i)
        widths[i] += lacking.at(i) * share;
}

// A column whose number would break even in the smallest text takes room from the others,
// level by level: what they do not use, what their words leave in the smallest text, then
// two characters of the smallest text (a Chinese word breaks before a number does). It gets
// room for its own text size when what the others do not use covers that.
QList<double> roomForNumbers(const QList<double> &widths, const QList<ColumnTexts> &texts, const QFont &bodyFont)
{
    QFont smallFont = bodyFont;
    smallFont.setPixelSize(SmallestCellPixels);
    smallFont.setBold(true); // room for the total row's bold text too
    const QFontMetricsF smallMetrics(smallFont);
    const auto smallNeed = [&](const QString &text) {
        return text.isEmpty() ? 0.0 : smallMetrics.horizontalAdvance(text) + Padding;
    };
    const double floorWidth = 2 * SmallestCellPixels + Padding;
    const qsizetype count = widths.size();
    QList<bool> receiver(count, false);
    QList<double> least(count), most(count);
    QList<QList<double>> levels(3, widths);
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const ColumnTexts &t = texts.at(i);
        least[i] = smallNeed(t.widestNumber);
        most[i] = t.number > 0 ? t.number + Padding : 0.0;
        receiver[i] = least.at(i) > widths.at(i) + 0.01;
        any = any || receiver.at(i);
        if (receiver.at(i))
            continue;
        levels[0][i] = std::min(widths.at(i), t.content + Padding);
        levels[1][i] = std::min(levels[0][i], t.widestWord.isEmpty() ? floorWidth : smallNeed(t.widestWord));
        levels[2][i] = std::min(levels[1][i], t.widestNumber.isEmpty() ? floorWidth : least.at(i));
    }
    if (!any)
        return widths;
    const auto lackOf = [&](const QList<double> &target) {
        double lack = 0;
        for (int i = 0; i < count; ++i)
            lack += receiver.at(i) ? std::max(target.at(i) - widths.at(i), 0.0) : 0.0;
        return lack;
    };
    const QList<double> &target = lackOf(most) <= sumOf(widths) - sumOf(levels.at(0)) ? most : least;
    const double lack = lackOf(target);
    double given = 0;
    QList<double> out = widths;
    QList<double> upper = widths;
    for (const QList<double> &lower : levels) {
        const double room = sumOf(upper) - sumOf(lower);
        const double take = std::min(room, lack - given);
        const double share = room > 0 ? take / room : 0.0;
        for (int i = 0; i < count; ++i)
            if (!receiver.at(i))
                out[i] = upper.at(i) - (upper.at(i) - lower.at(i)) * share;
        given += take;
        if (given >= lack - 0.01)
            break;
        upper = lower;
    }
    // Where even that is not enough, the numbers share what there is and break.
    const double part = lack > 0 ? given / lack : 0.0;
    for (int i = 0; i < count; ++i)
        if (receiver.at(i))
            out[i] = widths.at(i) + std::max(target.at(i) - widths.at(i), 0.0) * part;
    return out;
}

} // namespace

// The declared widths, widened into the page's spare width for words that would not fit; a
// number, a date or an ID number that would break even in the smallest text takes room from
// the other columns.
QList<double> ReportRenderer::fitColumns(const ReportTable &table, double available) const
{
    QList<double> widths = columnWidths(table, available);
    const QList<ColumnTexts> texts = measureColumns(table, bodyFont, boldFont);
    widenIntoSpare(widths, texts, available);
    return roomForNumbers(widths, texts, bodyFont);
}

// A text without a blank that is too wide for its cell is drawn smaller on one line, as long
// as the smallest size fits; anything else keeps the row's font and wraps.
std::optional<QFont> ReportRenderer::shrunkFont(const QString &text, const QFont &rowFont, double inner) const
{
    if (!unbreakable(text) || QFontMetricsF(rowFont).horizontalAdvance(text) <= inner)
        return std::nullopt;
    QFont font = rowFont;
    for (int px = rowFont.pixelSize() - 1; px >= SmallestCellPixels; --px) {
        font.setPixelSize(px);
        if (QFontMetricsF(font).horizontalAdvance(text) <= inner)
            return font;
    }
    return std::nullopt;
}

double ReportRenderer::headerHeight(const ReportTable &table, const QList<double> &widths) const
{
    const QFontMetricsF fm(boldFont);
    double height = fm.height();
    for (int i = 0; i < table.columns.size(); ++i) {
        const QRectF r =
            fm.boundingRect(QRectF(0, 0, std::max(widths.at(i) - 2 * CellPadding, 1.0), 1e6),
                            Qt::TextWordWrap | Qt::TextWrapAnywhere, captionText(table.columns.at(i).caption));
        height = std::max(height, r.height());
    }
    return height + 2 * CellPadding;
}

double ReportRenderer::rowHeight(const TableRow &row, const QList<double> &widths, double tableWidth) const
{
    const QFontMetricsF fm(row.total ? boldFont : bodyFont);
    const double line = fm.height();
    double height = line;
    const int wrap = Qt::TextWordWrap | Qt::TextWrapAnywhere;
    if (!row.band.isEmpty()) {
        if (fm.horizontalAdvance(row.band) > tableWidth - 2 * CellPadding)
            height = fm.boundingRect(QRectF(0, 0, tableWidth - 2 * CellPadding, 1e6), wrap, row.band).height();
        return height + 2 * CellPadding;
    }
    const QFont &font = row.total ? boldFont : bodyFont;
    for (int i = 0; i < row.cells.size() && i < widths.size(); ++i) {
        const QString &text = row.cells.at(i);
        const double inner = std::max(widths.at(i) - 2 * CellPadding, 1.0);
        if (text.isEmpty() || (fm.horizontalAdvance(text) <= inner && !text.contains(u'\n') && !text.contains(u'\r')))
            continue;
        if (shrunkFont(text, font, inner))
            continue;
        height = std::max(height, fm.boundingRect(QRectF(0, 0, inner, 1e6), wrap, captionText(text)).height());
    }
    height = std::max(height, line * row.minLines);
    return height + 2 * CellPadding;
}

void ReportRenderer::paintHeader(Pass &pass, const ReportTable &table, const QList<double> &widths, double left,
                                 double height)
{
    if (pass.painter) {
        QPainter &p = *pass.painter;
        p.setFont(boldFont);
        double x = left;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QRectF cell(x, pass.y, widths.at(i), height);
            p.fillRect(cell, QColor(235, 235, 235));
            p.drawRect(cell);
            p.drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                       Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere,
                       captionText(table.columns.at(i).caption));
            x += widths.at(i);
        }
    }
    pass.y += height;
    pass.atTop = false;
}

void ReportRenderer::runTable(Pass &pass, const ReportTable &table)
{
    if (table.columns.isEmpty())
        return;
    QList<double> &widths = (*pass.widths)[&table];
    if (widths.isEmpty())
        widths = fitColumns(table, pass.width);
    double tableWidth = 0;
    for (double w : widths)
        tableWidth += w;
    const double left = std::max((pass.width - tableWidth) / 2, 0.0);
    const double header = headerHeight(table, widths);

    // Row heights are measured as the rows are reached, so the first page is ready before the
    // last row is measured; the painting pass reuses them.
    QList<double> &heights = (*pass.heights)[&table];
    const auto heightOf = [&](int r) {
        while (heights.size() <= r)
            heights.append(rowHeight(table.rows.at(heights.size()), widths, tableWidth));
        return heights.at(r);
    };
    const double firstRow = table.rows.isEmpty() ? QFontMetricsF(bodyFont).height() * 2 : heightOf(0);
    if (!pass.atTop && pass.y + header + firstRow > pass.bottom())
        newPage(pass);
    paintHeader(pass, table, widths, left, header);

    const TableRow *previous = nullptr;
    for (int r = 0; r < table.rows.size() && !pass.stopped; ++r) {
        const TableRow &row = table.rows.at(r);
        const double h = heightOf(r);
        if ((row.pageBreakBefore && r > 0) || pass.y + h > pass.bottom()) {
            newPage(pass);
            paintHeader(pass, table, widths, left, header);
            previous = nullptr;
        }
        if (pass.painter) {
            QPainter &p = *pass.painter;
            const QFont &rowFont = row.total ? boldFont : bodyFont;
            p.setFont(rowFont);
            if (!row.band.isEmpty()) {
                const QRectF cell(left, pass.y, tableWidth, h);
                p.fillRect(cell, QColor(245, 245, 245));
                p.drawRect(cell);
                p.setFont(boldFont);
                p.drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, row.band);
            } else {
                double x = left;
                bool sameSoFar = previous != nullptr && !showKeyCells && !row.total;
                for (int i = 0; i < table.columns.size(); ++i) {
                    const QRectF cell(x, pass.y, widths.at(i), h);
                    QString text = row.cells.value(i);
                    if (table.columns.at(i).key) {
                        sameSoFar = sameSoFar && previous->cells.value(i) == text;
                        if (sameSoFar)
                            text.clear();
                    }
                    p.drawRect(cell);
                    const QRectF inner = cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding);
                    const int align = alignFlags(table.columns.at(i).align) | Qt::AlignVCenter;
                    const std::optional<QFont> smaller = shrunkFont(text, rowFont, inner.width());
                    if (smaller) {
                        p.setFont(*smaller);
                        p.drawText(inner, align, text);
                        p.setFont(rowFont);
                    } else if (!text.isEmpty()) {
                        p.drawText(inner, align | Qt::TextWordWrap | Qt::TextWrapAnywhere, captionText(text));
                    }
                    x += widths.at(i);
                }
            }
        }
        previous = row.band.isEmpty() ? &row : nullptr;
        pass.y += h;
    }
    if (table.rows.isEmpty()) {
        const double h = QFontMetricsF(bodyFont).height() * 2 + 2 * CellPadding;
        if (pass.y + h > pass.bottom()) {
            newPage(pass);
            paintHeader(pass, table, widths, left, header);
        }
        if (pass.painter) {
            // A narrow table still gets room for the message to read on one line.
            const double width = std::max(tableWidth, std::min(pass.width, 480.0));
            const QRectF cell((pass.width - width) / 2, pass.y, width, h);
            pass.painter->setFont(bodyFont);
            pass.painter->drawRect(cell);
            pass.painter->drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                                   Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere,
                                   table.note.isEmpty() ? EmptyResultNote() : table.note);
        }
        pass.y += h;
    }
    if (table.countLine) {
        const double h = QFontMetricsF(bodyFont).height() + 4;
        if (pass.y + h > pass.bottom())
            newPage(pass);
        if (pass.painter) {
            pass.painter->setFont(bodyFont);
            pass.painter->drawText(QRectF(left, pass.y + 2, tableWidth, h), Qt::AlignLeft | Qt::AlignVCenter,
                                   QStringLiteral("共 %1 条记录").arg(table.dataRows()));
        }
        pass.y += h;
    }
    pass.y += BlockGap * 2;
    pass.atTop = false;
}

void ReportRenderer::paintPhoto(QPainter &p, const QRectF &cell, const QByteArray &photo) const
{
    p.drawRect(cell);
    const QRectF inner = cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding);
    QImage image;
    if (!photo.isEmpty())
        image = QImage::fromData(photo);
    if (image.isNull()) {
        p.setFont(bodyFont);
        p.drawText(inner, Qt::AlignCenter | Qt::TextWordWrap,
                   photo.isEmpty() ? QStringLiteral("无照片") : QStringLiteral("照片无法显示"));
        return;
    }
    QSizeF size = image.size();
    size.scale(inner.size(), Qt::KeepAspectRatio);
    const QRectF target(inner.center().x() - size.width() / 2, inner.center().y() - size.height() / 2, size.width(),
                        size.height());
    // Without an alpha channel the picture is one image in a PDF, not an image and its mask.
    p.drawImage(target, image.convertToFormat(QImage::Format_RGB32));
}

void ReportRenderer::runGrid(Pass &pass, const ReportGrid &grid)
{
    if (grid.rows.isEmpty())
        return;
    const QFontMetricsF fm(bodyFont);
    const double line = fm.height();
    double labelWidth = 48;
    for (const GridRow &row : grid.rows)
        for (const GridPair &pair : row.pairs)
            labelWidth = std::max(labelWidth, fm.horizontalAdvance(pair.label) + 2 * CellPadding + 2);
    labelWidth = std::min(labelWidth, 110.0);
    const int photoRows = grid.photoCell ? int(std::min<qsizetype>(PhotoRows, grid.rows.size())) : 0;
    const auto rowWidth = [&](int r) { return r < photoRows ? pass.width - PhotoWidth : pass.width; };
    // Pairs stand in three columns, so labels line up from row to row; the last value of a row
    // takes what is left of it.
    const double slot = pass.width / 3;
    const auto valueWidths = [&](int r) {
        const GridRow &row = grid.rows.at(r);
        QList<double> widths;
        for (int i = 0; i < row.pairs.size(); ++i)
            widths.append(
                std::max(i + 1 < row.pairs.size() ? slot - labelWidth : rowWidth(r) - i * slot - labelWidth, 1.0));
        return widths;
    };
    const auto cellLines = [&](const QString &text, double width) {
        return wrappedLines(text, fm, std::max(width - 2 * CellPadding, 1.0));
    };
    // A value without a blank stays on one line in a smaller text where that fits.
    const auto valueFont = [&](const QString &text, double width) {
        return shrunkFont(text, bodyFont, std::max(width - 2 * CellPadding, 1.0));
    };
    const auto valueLines = [&](const QString &text, double width) {
        return valueFont(text, width) ? QStringList{text} : cellLines(text, width);
    };

    QList<double> heights;
    for (int r = 0; r < grid.rows.size(); ++r) {
        const GridRow &row = grid.rows.at(r);
        const QList<double> widths = valueWidths(r);
        qsizetype lines = row.minLines;
        for (int i = 0; i < row.pairs.size(); ++i) {
            lines = std::max(lines, valueLines(row.pairs.at(i).value, widths.at(i)).size());
            lines = std::max(lines, cellLines(row.pairs.at(i).label, labelWidth).size());
        }
        heights.append(lines * line + 2 * CellPadding);
    }
    // The rows beside the photo share the height it needs.
    double photoHeight = 0;
    for (int r = 0; r < photoRows; ++r)
        photoHeight += heights.at(r);
    if (photoRows > 0 && photoHeight < PhotoMinHeight) {
        for (int r = 0; r < photoRows; ++r)
            heights[r] += (PhotoMinHeight - photoHeight) / photoRows;
        photoHeight = PhotoMinHeight;
    }
    if (!pass.atTop && pass.y + (photoRows > 0 ? photoHeight : heights.first()) > pass.bottom())
        newPage(pass);

    const auto paintLabel = [&](double x, double y, double h, const QString &label) {
        if (!pass.painter)
            return;
        const QRectF cell(x, y, labelWidth, h);
        pass.painter->fillRect(cell, QColor(235, 235, 235));
        pass.painter->drawRect(cell);
        pass.painter->setFont(bodyFont);
        pass.painter->drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding), Qt::AlignCenter,
                               cellLines(label, labelWidth).join(u'\n'));
    };

    for (int r = 0; r < grid.rows.size() && !pass.stopped; ++r) {
        const GridRow &row = grid.rows.at(r);
        const QList<double> widths = valueWidths(r);
        if (row.longText && !row.pairs.isEmpty()) {
            // A long text continues on the next page rather than being cut off.
            const double width = pass.width - labelWidth;
            QStringList lines = cellLines(row.pairs.first().value, width);
            while (lines.size() < row.minLines)
                lines.append(QString());
            bool first = true;
            while (!lines.isEmpty() && !pass.stopped) {
                qsizetype fit = qsizetype((pass.bottom() - pass.y - 2 * CellPadding) / line);
                if (fit < std::min<qsizetype>(lines.size(), 3) && !pass.atTop) {
                    newPage(pass);
                    continue;
                }
                fit = std::clamp<qsizetype>(fit, 1, lines.size());
                const double h = fit * line + 2 * CellPadding;
                paintLabel(0, pass.y, h, first ? row.pairs.first().label : QString());
                if (pass.painter) {
                    const QRectF cell(labelWidth, pass.y, width, h);
                    pass.painter->drawRect(cell);
                    pass.painter->drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                                           Qt::AlignLeft | Qt::AlignTop, lines.mid(0, fit).join(u'\n'));
                }
                lines.remove(0, fit);
                pass.y += h;
                pass.atTop = false;
                first = false;
            }
            continue;
        }
        const double h = heights.at(r);
        if (r >= photoRows && !pass.atTop && pass.y + h > pass.bottom())
            newPage(pass);
        if (pass.painter) {
            if (r == 0 && photoRows > 0)
                paintPhoto(*pass.painter, QRectF(pass.width - PhotoWidth, pass.y, PhotoWidth, photoHeight), grid.photo);
            double x = 0;
            for (int i = 0; i < row.pairs.size(); ++i) {
                paintLabel(x, pass.y, h, row.pairs.at(i).label);
                x += labelWidth;
                const double w = widths.at(i);
                const QRectF cell(x, pass.y, w, h);
                pass.painter->drawRect(cell);
                const QString &value = row.pairs.at(i).value;
                pass.painter->setFont(valueFont(value, w).value_or(bodyFont));
                pass.painter->drawText(cell.adjusted(CellPadding, CellPadding, -CellPadding, -CellPadding),
                                       Qt::AlignLeft | Qt::AlignVCenter, valueLines(value, w).join(u'\n'));
                pass.painter->setFont(bodyFont);
                x += w;
            }
        }
        pass.y += h;
        pass.atTop = false;
    }
    pass.y += BlockGap * 2;
}

} // namespace Paginex
