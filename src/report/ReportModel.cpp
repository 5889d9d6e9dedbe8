/*
 * Turns the ";"-lists and JSON rows that callers hand over into the report model, and makes the
 * short texts around it: notes, number texts and file names. ParseColumns pairs the lists into
 * column specs, and TableFromRows fills a table from them row by row, inserting group headings and
 * page breaks on the way. It ends with AddTotalRow, so totals are taken from the finished cell
 * texts and not from the JSON. A document's Add methods append to one block list, so the order of
 * the calls is the order of the blocks.
 */
#include "ReportModel.h"

#include "TextUtil.h"

#include <QHash>
#include <cmath>

namespace Paginex {

QStringList SplitList(const QString &text)
{
    // Splitting an empty text would give one empty entry. An empty groupFields would then count as
    // one group and put a heading into the table.
    if (text.isEmpty())
        return {};
    return text.split(u';');
}

ColumnSpec ParseWidthEntry(const QString &entry)
{
    ColumnSpec spec;
    const QString text = TrimText(entry);
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isDigit())
        ++i;
    // An entry without leading digits keeps the default width. "60KC" stops the digit run at 2,
    // giving width 60; K then sets key and C centres the column.
    if (i > 0)
        spec.width = ParseInt(text.left(i), 60);
    // Letters work in either case. Flags add up, but of several alignment letters the last one
    // wins, so "60LC" is centred.
    for (; i < text.size(); ++i) {
        switch (text.at(i).toUpper().unicode()) {
        case 'C':
            spec.align = Align::Center;
            break;
        case 'L':
            spec.align = Align::Left;
            break;
        case 'R':
            spec.align = Align::Right;
            break;
        case 'K':
            spec.key = true;
            break;
        case 'T':
            spec.sum = true;
            break;
        case 'G':
            spec.totalLabel = true;
            break;
        case 'H':
            spec.hideZero = true;
            break;
        default: // letters no caller explains, and the trailing digit
            break;
        }
    }
    if (spec.width < 0)
        spec.width = 0;
    return spec;
}

QList<ColumnSpec> ParseColumns(const QString &fields, const QString &captions, const QString &widths)
{
    const QStringList f = SplitList(fields);
    const QStringList c = SplitList(captions);
    const QStringList w = SplitList(widths);
    // With two fields and three widths there are three columns. The third has an empty field, for
    // which FieldLookup returns empty text, so its cells stay blank.
    const qsizetype count = std::max({f.size(), c.size(), w.size()});
    QList<ColumnSpec> columns;
    columns.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        ColumnSpec spec = i < w.size() ? ParseWidthEntry(w.at(i)) : ColumnSpec();
        spec.field = i < f.size() ? TrimText(f.at(i)) : QString();
        spec.caption = i < c.size() ? c.at(i) : QString();
        columns.append(spec);
    }
    return columns;
}

int ReportTable::dataRows() const
{
    int n = 0;
    // The condition adds 1 for a row that is neither a heading nor a total, else 0.
    for (const TableRow &row : rows)
        n += row.band.isEmpty() && !row.total;
    return n;
}

QString ReportDocument::NameForFiles() const
{
    // A title of nothing but blanks counts as empty here, so the name falls back from printTitle
    // to title and then to a fixed word.
    const QString name = TrimText(printTitle).isEmpty() ? title : printTitle;
    return SafeFileName(TrimText(name).isEmpty() ? QStringLiteral("报表") : name);
}

QList<std::shared_ptr<ReportTable>> ReportDocument::Tables() const
{
    QList<std::shared_ptr<ReportTable>> tables;
    // AddTable takes a null pointer as it comes; the second test keeps such a block out of the
    // list.
    for (const ReportBlock &block : blocks)
        if (block.kind == ReportBlock::Kind::Table && block.table)
            tables.append(block.table);
    return tables;
}

void ReportDocument::AddText(const QString &text, int size, Align align, bool bold)
{
    ReportBlock block;
    block.kind = ReportBlock::Kind::Text;
    block.text = text;
    block.size = size;
    block.align = align;
    block.bold = bold;
    blocks.append(block);
}

void ReportDocument::AddTable(std::shared_ptr<ReportTable> table)
{
    ReportBlock block;
    block.kind = ReportBlock::Kind::Table;
    block.table = std::move(table);
    blocks.append(block);
}

void ReportDocument::AddPageBreak()
{
    ReportBlock block;
    block.kind = ReportBlock::Kind::PageBreak;
    blocks.append(block);
}

void ReportDocument::AddGrid(std::shared_ptr<ReportGrid> grid)
{
    ReportBlock block;
    block.kind = ReportBlock::Kind::Grid;
    block.grid = std::move(grid);
    blocks.append(block);
}

void ReportGrid::Add(const QList<GridPair> &pairs)
{
    GridRow row;
    row.pairs = pairs;
    rows.append(row);
}

void ReportGrid::AddLong(const QString &label, const QString &value, int minLines)
{
    GridRow row;
    row.pairs = {{label, value}};
    row.longText = true;
    // Zero or a negative count becomes one line.
    row.minLines = std::max(minLines, 1);
    rows.append(row);
}

namespace {

// Finds a row's key for a field without regard to case; the key found in one row is
// tried first in the next, since every row of a result has the same keys.
class FieldLookup
{
public:
    QString Value(const Json &row, const QString &field)
    {
        if (field.isEmpty() || !row.is_object())
            return {};
        auto cached = keys.find(field);
        if (cached != keys.end()) {
            // A row may lack the remembered key. The scan below then looks for another spelling
            // and remembers that one instead. A field that is not found is not remembered, so it
            // is searched for again in the next row.
            const auto it = row.find(*cached);
            if (it != row.end())
                return JsonText(*it);
        }
        const QString lower = field.toLower();
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (FromUtf8(it.key()).toLower() == lower) {
                keys.insert(field, it.key());
                return JsonText(it.value());
            }
        }
        return {};
    }

private:
    QHash<QString, std::string> keys;
};

// "0", "0.00" and "-0" count as zero. Empty text does not parse as a number and so is not zero.
bool IsZeroText(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && v == 0.0;
}

} // namespace

QString RowValue(const Json &row, const QString &field)
{
    // The lookup lives for one call, so nothing is remembered between calls. TableFromRows keeps a
    // single lookup for all its rows instead.
    FieldLookup lookup;
    return lookup.Value(row, field);
}

std::shared_ptr<ReportTable> TableFromRows(const QList<ColumnSpec> &columns, const Json &rows,
                                           const QString &groupFields, const QString &breakField, bool keepSource)
{
    auto table = std::make_shared<ReportTable>();
    table->columns = columns;
    // Anything but an array gives a table with columns and no rows, not even a total row.
    if (!rows.is_array())
        return table;
    const QStringList groups = SplitList(groupFields);
    FieldLookup lookup;
    QString lastGroup;
    QString lastBreak;
    bool first = true;
    table->rows.reserve(qsizetype(rows.size()));
    for (const Json &row : rows) {
        if (!groups.isEmpty()) {
            QStringList parts;
            for (const QString &g : groups)
                parts.append(lookup.Value(row, TrimText(g)));
            const QString group = parts.join(u' ');
            // Only neighbouring rows are compared, so the rows must come sorted by group: A, A, B,
            // A gives three headings. The first flag is needed because lastGroup starts out empty,
            // and a first group with an empty value would otherwise get no heading.
            if (first || group != lastGroup) {
                TableRow band;
                band.band = TrimText(group).isEmpty() ? QStringLiteral("（空）") : group;
                table->rows.append(band);
                lastGroup = group;
            }
        }
        TableRow out;
        out.cells.reserve(columns.size());
        for (const ColumnSpec &c : columns) {
            QString text = lookup.Value(row, c.field);
            if (c.hideZero && IsZeroText(text))
                text.clear();
            out.cells.append(text);
        }
        if (!breakField.isEmpty()) {
            const QString value = lookup.Value(row, breakField);
            // The first data row does not start a new page. For break values 1, 1, 2 the third row
            // gets the break.
            out.pageBreakBefore = !first && value != lastBreak;
            lastBreak = value;
        }
        // A page break puts the group heading onto the new page as well.
        if (out.pageBreakBefore && !table->rows.isEmpty() && !table->rows.last().band.isEmpty()) {
            // The last row can be a heading only if it was added for this same record, since a
            // data row follows every heading before the next record is taken.
            table->rows.last().pageBreakBefore = true;
            out.pageBreakBefore = false;
        }
        table->rows.append(out);
        // Headings and the total row have no entry here, so the index into source counts data rows
        // and differs from the index into rows.
        if (keepSource)
            table->source.append(row);
        first = false;
    }
    AddTotalRow(*table);
    return table;
}

QString NumberText(double value)
{
    // Past 2^53 every double is a whole number, and from 2^63 on it no longer fits a qint64.
    if (std::fabs(value) >= 9007199254740992.0)
        return QString::number(value, 'f', 0);
    // Sums of decimals can miss a whole number by a tiny rounding error; within 1e-9 they print as
    // whole.
    if (std::fabs(value - std::round(value)) < 1e-9)
        return QString::number(qint64(std::llround(value)));
    // The text has four decimals at this point, so stripping zeros stops at the point and cannot
    // reach the whole part: 12.5 goes from "12.5000" to "12.5", and 10.00001 from "10.0000"
    // through "10." to "10".
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

void AddTotalRow(ReportTable &table)
{
    bool any = false;
    for (const ColumnSpec &c : table.columns)
        any = any || c.sum;
    // Without a summed column or a data row the table stays as it is. Otherwise every call appends
    // a row, and TableFromRows has already made that call for its tables.
    if (!any || table.dataRows() == 0)
        return;
    TableRow total;
    total.total = true;
    // The first column marked G carries the label, or column 0 when none is marked. If that column
    // is summed as well, the sum takes the cell and no label appears.
    int labelColumn = 0;
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns.at(i).totalLabel) {
            labelColumn = i;
            break;
        }
    for (int i = 0; i < table.columns.size(); ++i) {
        const ColumnSpec &c = table.columns.at(i);
        QString text;
        if (c.sum) {
            double sum = 0;
            for (const TableRow &row : std::as_const(table.rows)) {
                // A row may have fewer cells than there are columns.
                if (row.total || !row.band.isEmpty() || i >= row.cells.size())
                    continue;
                bool ok = false;
                const double v = row.cells.at(i).toDouble(&ok);
                // Cells that are empty or not a number add nothing: "3", "", "4.5" and "abc" give
                // 7.5. A zero cleared by hideZero therefore does not change the sum.
                if (ok)
                    sum += v;
            }
            text = (c.hideZero && sum == 0.0) ? QString() : NumberText(sum);
        } else if (i == labelColumn) {
            text = QStringLiteral("合计");
        }
        total.cells.append(text);
    }
    table.rows.append(total);
}

QString EmptyResultNote()
{
    return QStringLiteral("没有符合条件的记录。");
}

QString FailedQueryNote(const QString &message)
{
    const QString reason = TrimText(message);
    return reason.isEmpty() ? QStringLiteral("报表数据查询失败。") : QStringLiteral("报表数据查询失败：") + reason;
}

QString UnavailableLayoutNote(const QString &name)
{
    return QStringLiteral("“") + name + QStringLiteral("”的报表格式在本系统中不可用，无法生成此报表。");
}

QString SafeFileName(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar ch : name) {
        // Control characters and those Windows forbids in file names are replaced one for one, so
        // "A/B:C" becomes "A_B_C".
        if (ch.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(ch))
            out.append(u'_');
        else
            out.append(ch);
    }
    out = TrimText(out);
    // Without its leading dots, a name such as ".." ends up empty and gets the fixed word below.
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    if (out.size() > 120)
        out.truncate(out.at(119).isHighSurrogate() ? 119 : 120); // never half a surrogate pair
    return out.isEmpty() ? QStringLiteral("报表") : out;
}

} // namespace Paginex
