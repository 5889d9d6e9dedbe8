#pragma once
// Tables pasted out of a spreadsheet into a memo: a title line in 【】 naming the columns in
// order, then one row per line. Shared by the pages that import such tables: each page keeps its
// memo, boxes and requests and hands texts and callbacks in here, with the run of its page.

#include "RunTally.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TPageRun;

namespace PastedTable {

// One row cleaned and cut into cells: tabs and runs of blanks separate cells, "!" and "！"
// (an empty cell) become "~", "\" and "/" become "-"; with dropCarriageReturns also "\r" goes.
// Empty pieces are dropped. A cell that is exactly "~" is left for the caller to empty.
QStringList SplitPastedRow(const QString &line, bool dropCarriageReturns = false);

// "【" + titles joined by the separator + "】".
QString TitleLine(const QStringList &titles, const QString &separator);

// Puts the title line as line 0 of the memo's lines: replaces it, or, for an empty memo, adds
// it and then the filler line.
QStringList WithTitleLine(QStringList lines, const QString &titleLine, const QString &filler);

// The title list after a column box changed: a tick appends its caption, an untick removes the
// first equal caption (none: nothing). Later captions move one position down.
void ApplyTitleChange(QStringList &titles, const QString &caption, bool checked);

// The memo's lines with line 0 showing the titles (see WithTitleLine).
QStringList RebuildTitleLine(const QStringList &lines, const QStringList &titles, const QString &separator,
                             const QString &filler);

// The cell at a title's position, "" when the title is not chosen or the row is shorter.
QString CellOf(const QStringList &titles, const QStringList &cells, const QString &title);

// StopChosen: the row failed and the user answered its stop question with 是; Stop: the run is
// over for another reason (its page was left, the session changed, the page was closed) before
// the row was sent. SentPartly: the row went in, but a later call for it failed (it is in all the
// same, and named with what failed); SentPartlyStopChosen: so, and the user chose to stop there.
enum class RowResult { Sent, Failed, Stop, StopChosen, SentPartly, SentPartlyStopChosen };

struct RowLoop
{
    // Sends one row; Sent moves the progress to the line after it, Failed goes on without
    // moving it, Stop ends the run.
    std::function<RowResult(int line, const QString &raw, const QStringList &cells)> SendRow;
    std::function<void(int value)> Progress;
    // Who or what a row is about ("张三"), named with its number in the words about a write of it
    // whose outcome is unknown (optional).
    std::function<QString(const QStringList &cells)> Name;
    // Applied to a line before it is split (a page's own extra cleaning).
    std::function<QString(const QString &line)> Clean;
    int MinCells = 4;
    // The page's run: asked before each row whether to go on and after it whether the page is
    // still there, and told what became of every row (optional).
    TPageRun *Run = nullptr;
};

struct RunEnd
{
    bool Stopped = false;
    bool StopChosen = false; // stopped by the user's 是
    int Sent = 0;            // rows the service took before the end
    QList<int> ShortLines;   // lines skipped for having too few cells
    // Every data row by its number below the title (the first is 第1行), and what became of it.
    RunTally Tally;
};

// The words of a pasted run: rows, passed over when they have too few cells.
RunWords PastedWords(const QString &verb = QStringLiteral("导入"));

// Runs the rows after the title line (from line 0 when line 0 is no title line). Lines holding
// "【", blank lines and short lines send nothing; cells that are exactly "~" arrive empty.
RunEnd RunPastedRows(const QStringList &lines, const RowLoop &loop);

} // namespace PastedTable
