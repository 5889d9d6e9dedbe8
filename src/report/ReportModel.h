#pragma once
// What a report holds: papers of text lines and tables, built from the column specs and
// rows the callers hand over. Rendering, preview and export all read this one model.

#include "Json.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace Paginex {

enum class Align { Left, Center, Right };

// One column of a column spec: field key, caption and a width entry such as "60KC".
struct ColumnSpec
{
    QString field;
    QString caption; // "\r" breaks it over two lines
    int width = 60;  // pixels at 96 dpi
    Align align = Align::Left;
    bool key = false;        // K: a value repeated from the row above is shown once
    bool sum = false;        // T: summed in the total row
    bool totalLabel = false; // G: carries "合计" in the total row
    bool hideZero = false;   // H: a zero shows as an empty cell
};

// Parses the three ";"-lists. The longest list gives the column count; a missing entry is
// empty (a missing width is 60). Letters other than C, L, R, K, T, G, H and digits are ignored.
QList<ColumnSpec> ParseColumns(const QString &fields, const QString &captions, const QString &widths);
ColumnSpec ParseWidthEntry(const QString &entry);
// Splits a ";"-list; an empty text is an empty list.
QStringList SplitList(const QString &text);

struct TableRow
{
    QStringList cells;
    QString band;       // not empty: a group heading across the table instead of cells
    bool total = false; // the total row
    bool pageBreakBefore = false;
    int minLines = 0; // a write-in row: at least this many lines high
};

struct ReportTable
{
    QList<ColumnSpec> columns;
    QList<TableRow> rows;
    // The rows as the service gave them, kept for tables whose cells link to a detail paper.
    QList<Json> source;
    // Shown in place of the rows when there are none: why the table is empty.
    QString note;
    bool countLine = false; // a line "共 N 条记录" under the table
    int dataRows() const;
};

// A form of ruled label and value cells about one person or record.
struct GridPair
{
    QString label;
    QString value;
};

struct GridRow
{
    QList<GridPair> pairs; // the last value spans what is left of the row
    bool longText = false; // one pair across the width that grows with its text
    int minLines = 1;      // a cell left to be written in is this many lines high
};

struct ReportGrid
{
    QList<GridRow> rows;
    // A photo cell at the right of the first four rows.
    bool photoCell = false;
    QByteArray photo; // the stored picture's bytes; empty when none is stored

    void Add(const QList<GridPair> &pairs);
    void AddLong(const QString &label, const QString &value, int minLines = 1);
};

struct ReportBlock
{
    enum class Kind { Text, Table, PageBreak, Grid };
    Kind kind = Kind::Text;
    QString text;
    int size = 1; // 1 body ... 8 large heading
    Align align = Align::Left;
    bool bold = false;
    std::shared_ptr<ReportTable> table;
    std::shared_ptr<ReportGrid> grid;
};

// A drill-down: a click in a linked cell of the jump table opens the detail paper for
// the clicked row.
struct DetailPaper
{
    QString fields, captions, widths, sql, order, title;
    bool landscape = false;
};

struct ReportDocument
{
    QString title;
    QString printTitle; // the file and print name; the title when empty
    bool landscape = false;
    QList<ReportBlock> blocks;
    // Jump table: the link items and the detail paper behind them.
    std::shared_ptr<ReportTable> jumpTable;
    QStringList linkItems;
    std::optional<DetailPaper> detail;

    QString NameForFiles() const;
    QList<std::shared_ptr<ReportTable>> Tables() const;
    void AddText(const QString &text, int size, Align align, bool bold = false);
    void AddTable(std::shared_ptr<ReportTable> table);
    void AddPageBreak();
    void AddGrid(std::shared_ptr<ReportGrid> grid);
};

// A table from service rows: one column for each entry of the column list, fields matched without regard to case.
// groupFields (";"-list) add a heading row at each change of their values; breakField a
// page break at each change of its value.
std::shared_ptr<ReportTable> TableFromRows(const QList<ColumnSpec> &columns, const Json &rows,
                                           const QString &groupFields = QString(),
                                           const QString &breakField = QString(), bool keepSource = false);
// Adds the total row when a column is marked T.
void AddTotalRow(ReportTable &table);
// The value of a field of a service row, key matched without regard to case.
QString RowValue(const Json &row, const QString &field);
// A number's text for the total row: no trailing zeros.
QString NumberText(double value);

// Messages the reports show in place of rows.
QString EmptyResultNote();
QString FailedQueryNote(const QString &message);
QString UnavailableLayoutNote(const QString &name);

// Reduces a title to one safe file-name component.
QString SafeFileName(const QString &name);

} // namespace Paginex
