#pragma once
// The failure notes of a marking import and the column of the workbook they go to.

#include "WorkbookNotes.h"

#include <QList>
#include <QMap>
#include <QString>
#include <utility>
#include <vector>

class Workbook;

namespace SheetImport {

// The failure notes of a run and the column they go to. The column two right of the header
// scan's end is taken only while it holds nothing (or the notes of an earlier run): a note never
// replaces a cell the user filled, nor a formula, also one whose result is empty, and a column
// with a formula anywhere is never taken. The column is chosen once the rows that take a note are
// known: a merged range over one of them is passed on its right, as a note inside it would lie
// hidden under the merge, while a merge on other rows (a footer merged across the sheet) moves
// nothing. When merges leave the workbook no such column (a title row merged to the sheet's last
// column, a noted row merged across), the column is chosen as if there were no merges: the
// workbook takes no note inside a merge, so the notes go to the copy beside it, which has none.
class FailureNotes
{
public:
    FailureNotes(const Workbook &sheet, int titleRow, int scanEnd);

    // A row of unknown outcome (its answer lost) is noted as such, never as failed.
    void Fail(int row, const QString &message, bool unknown = false);

    // Whether an earlier run noted the row as of unknown outcome.
    bool NotedUnknown(int row) const;

    // A row that went in now loses the note an earlier run left there.
    void Succeed(int row);

    bool HasFailures() const { return !failed.isEmpty(); }
    // What this run's notes are about, named for the closing line (OutcomeWords.h).
    QString NotesName() const;

    // Whether the column holds the notes of a run, which are no data of the rows.
    bool IsNoteColumn(int col) const { return HeadedAt(col); }

    // What to write; nothing when no column is free.
    QList<WorkbookCellEdit> Edits() const;

    // The column spans (first, last) of merged ranges, sorted, touching ones joined.
    using Spans = std::vector<std::pair<int, int>>;

private:
    bool HeadedAt(int col) const;
    QString Heading(int col, const QMap<int, QString> &cells) const;
    int MergedOverNotes(int col, const Spans &noted) const;
    bool Usable(int col, const Spans &noted, bool overMerges) const;
    int PastMerges(int col, const Spans &noted) const;
    int ChooseColumn(const Spans &noted, bool overMerges) const;

    const Workbook &sheet;
    const int titleRow;
    const int scanEnd;
    QMap<int, QString> failed;
    // The column of an earlier run's notes, or 0.
    int earlierColumn = 0;
    QList<int> succeeded;
};

} // namespace SheetImport
