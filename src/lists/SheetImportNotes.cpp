#include "SheetImportNotes.h"

#include "OutcomeWords.h"
#include "SheetImportFrame.h"
#include "TextUtil.h"
#include "Workbook.h"

#include <algorithm>
#include <climits>

namespace SheetImport {

namespace {

using Spans = FailureNotes::Spans;

// The column spans of the merged ranges that take in one of the rows (sorted), of those over
// column col only when it is given. Each range is looked up once, not once per row: a sheet of
// many rows each with a merge of its own stays quick.
Spans MergedSpansOver(const Workbook &sheet, const std::vector<int> &rows, int col = 0)
{
    Spans spans;
    sheet.ForEachMergedRange([&](int row1, int col1, int row2, int col2) {
        if (col > 0 && (col < col1 || col > col2))
            return;
        const auto row = std::lower_bound(rows.cbegin(), rows.cend(), row1);
        if (row != rows.cend() && *row <= row2)
            spans.emplace_back(col1, col2);
    });
    std::sort(spans.begin(), spans.end());
    Spans joined;
    for (const auto &span : spans) {
        if (!joined.empty() && span.first <= joined.back().second + 1)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    }
    return joined;
}

// The last column of the span that holds col; 0 when none does.
int SpanEnd(const Spans &spans, int col)
{
    auto span = std::upper_bound(spans.cbegin(), spans.cend(), std::pair{col, INT_MAX});
    if (span == spans.cbegin())
        return 0;
    --span;
    return col <= span->second ? span->second : 0;
}

} // namespace

FailureNotes::FailureNotes(const Workbook &sheet, int titleRow, int scanEnd)
    : sheet(sheet)
    , titleRow(titleRow)
    , scanEnd(scanEnd)
{
    for (int col = 1; col <= sheet.LastColumn() && earlierColumn == 0; ++col)
        if (HeadedAt(col))
            earlierColumn = col;
}

void FailureNotes::Fail(int row, const QString &message, bool unknown)
{
    failed.insert(row, unknown && !message.startsWith(UnknownNoteLead) ? UnknownNoteLead + message : message);
}

QString FailureNotes::NotesName() const
{
    bool anyFailed = false, anyUnknown = false;
    for (const QString &note : failed)
        (IsUnknownNote(note) ? anyUnknown : anyFailed) = true;
    return RowNotesName(anyFailed, anyUnknown);
}

bool FailureNotes::NotedUnknown(int row) const
{
    return earlierColumn > 0 && row != titleRow && IsUnknownNote(sheet.Cells(row, earlierColumn));
}

void FailureNotes::Succeed(int row)
{
    if (row != titleRow)
        succeeded.append(row);
}

QList<WorkbookCellEdit> FailureNotes::Edits() const
{
    std::vector<int> noteRows(failed.keyBegin(), failed.keyEnd());
    noteRows.insert(std::lower_bound(noteRows.begin(), noteRows.end(), titleRow), titleRow);
    const Spans noted = MergedSpansOver(sheet, noteRows);
    int column = ChooseColumn(noted, false);
    if (column <= 0)
        column = ChooseColumn(noted, true);
    if (column <= 0)
        return {};
    QMap<int, QString> cells;
    for (int row : std::as_const(succeeded))
        if (HeadedAt(column) && !sheet.Cells(row, column).isEmpty())
            cells.insert(row, QString());
    for (auto it = failed.cbegin(); it != failed.cend(); ++it)
        cells.insert(it.key(), it.value());
    if (!failed.isEmpty() || HeadedAt(column)) {
        const QString heading = Heading(column, cells);
        if (TrimText(sheet.Cells(titleRow, column)) != heading)
            cells.insert(titleRow, heading);
    }
    QList<WorkbookCellEdit> edits;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        edits.append({it.key(), column, it.value(), !sheet.Cells(it.key(), column).isEmpty()});
    return edits;
}

bool FailureNotes::HeadedAt(int col) const
{
    const QString header = TrimText(sheet.Cells(titleRow, col));
    return header == NoteHeader || header == UnknownNoteHeader || header == MixedNoteHeader;
}

// What the column's notes are once this run's are written: failures, unknown outcomes or both.
QString FailureNotes::Heading(int col, const QMap<int, QString> &cells) const
{
    bool anyFailed = false, anyUnknown = false;
    const auto count = [&](const QString &note) {
        if (note.isEmpty())
            return;
        (IsUnknownNote(note) ? anyUnknown : anyFailed) = true;
    };
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        count(it.value());
    if (HeadedAt(col))
        for (int row = sheet.NextRow(titleRow); row > 0; row = sheet.NextRow(row))
            if (!cells.contains(row))
                count(sheet.Cells(row, col));
    if (anyUnknown)
        return anyFailed ? MixedNoteHeader : UnknownNoteHeader;
    return NoteHeader;
}

// The last column of a merged range over the column in a row that takes a note there; 0 when
// there is none.
int FailureNotes::MergedOverNotes(int col, const Spans &noted) const
{
    int end = SpanEnd(noted, col);
    if (HeadedAt(col)) {
        // The earlier notes this run empties.
        std::vector<int> emptied;
        for (int row : std::as_const(succeeded))
            if (!sheet.Cells(row, col).isEmpty())
                emptied.push_back(row);
        std::sort(emptied.begin(), emptied.end());
        end = std::max(end, SpanEnd(MergedSpansOver(sheet, emptied, col), col));
    }
    return end;
}

// From the title row down nothing but, in a headed column, the texts of earlier notes.
bool FailureNotes::Usable(int col, const Spans &noted, bool overMerges) const
{
    if (col > Workbook::ColumnLimit || sheet.HasFormulaIn(col) || (!overMerges && MergedOverNotes(col, noted) > 0))
        return false;
    const bool headed = HeadedAt(col);
    for (int row = titleRow; row > 0; row = sheet.NextRow(row))
        if (sheet.Holds(row, col) && !(headed && !sheet.Cells(row, col).isEmpty()))
            return false;
    return true;
}

int FailureNotes::PastMerges(int col, const Spans &noted) const
{
    for (int end = MergedOverNotes(col, noted); end > 0 && col <= Workbook::ColumnLimit;
         end = MergedOverNotes(col, noted))
        col = end + 1;
    return col;
}

int FailureNotes::ChooseColumn(const Spans &noted, bool overMerges) const
{
    auto past = [&](int col) { return overMerges ? col : PastMerges(col, noted); };
    const int preferred = past(scanEnd + 2);
    if (Usable(preferred, noted, overMerges))
        return preferred;
    for (int col = 1; col <= sheet.LastColumn(); ++col)
        if (HeadedAt(col) && Usable(col, noted, overMerges))
            return col;
    const int beyond = past(sheet.LastColumn() + 1);
    if (Usable(beyond, noted, overMerges))
        return beyond;
    // Merges reach the sheet's last column: any column that is free.
    for (int col = 1; col <= sheet.LastColumn(); ++col)
        if (Usable(col, noted, overMerges))
            return col;
    return 0;
}

} // namespace SheetImport
