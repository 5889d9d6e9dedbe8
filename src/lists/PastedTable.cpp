/*
 * Turns pasted spreadsheet text into cells and drives the import of its rows. The helpers work on
 * plain values: a line is cut into cells, and the title line is built from the chosen captions,
 * whose order decides which cell belongs to which column. RunPastedRows then collects the data
 * lines, cuts each one, hands it to the caller's SendRow and books the outcome, in the page run's
 * tally when there is one, otherwise in its own.
 */
#include "PastedTable.h"

#include "Interface_Function.h"
#include "PageRun.h"

namespace PastedTable {

namespace {
const QString TitleMark = QStringLiteral("【");

// Replaces until no occurrence is left, so runs of blanks always end as one.
void ReplaceAll(QString &text, const QString &from, const QString &to)
{
    // Ends only if the replacement does not contain the searched text, which would otherwise be
    // found again on each pass.
    while (text.contains(from))
        text.replace(from, to);
}
} // namespace

QStringList SplitPastedRow(const QString &line, bool dropCarriageReturns)
{
    QString text = line;
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
    // An empty cell needs a visible mark, because the split below drops empty pieces and later
    // cells would move one column left: A, tab, !, tab, B gives A, ~, B, while A, tab, tab, B
    // gives just A, B.
    ReplaceAll(text, QStringLiteral("!"), QStringLiteral("~"));
    ReplaceAll(text, QStringLiteral("！"), QStringLiteral("~"));
    ReplaceAll(text, QStringLiteral("    "), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("   "), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("  "), QStringLiteral(" "));
    ReplaceAll(text, QStringLiteral("\\"), QStringLiteral("-"));
    ReplaceAll(text, QStringLiteral("/"), QStringLiteral("-"));
    if (dropCarriageReturns)
        text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString TitleLine(const QStringList &titles, const QString &separator)
{
    return TitleMark + titles.join(separator) + QStringLiteral("】");
}

QStringList WithTitleLine(QStringList lines, const QString &titleLine, const QString &filler)
{
    if (lines.isEmpty())
        return {titleLine, filler};
    lines[0] = titleLine;
    return lines;
}

void ApplyTitleChange(QStringList &titles, const QString &caption, bool checked)
{
    if (checked)
        titles << caption;
    else
        titles.removeOne(caption);
}

QStringList RebuildTitleLine(const QStringList &lines, const QStringList &titles, const QString &separator,
                             const QString &filler)
{
    return WithTitleLine(lines, TitleLine(titles, separator), filler);
}

QString CellOf(const QStringList &titles, const QStringList &cells, const QString &title)
{
    const int p = titles.indexOf(title);
    return p >= 0 && p < cells.size() ? cells[p] : QString();
}

RunWords PastedWords(const QString &verb)
{
    RunWords words;
    words.verb = verb;
    words.skipWhy = QStringLiteral("列数不足");
    return words;
}

RunEnd RunPastedRows(const QStringList &lines, const RowLoop &loop)
{
    RunEnd end;
    const int first = !lines.isEmpty() && lines[0].contains(TitleMark) ? 1 : 0;
    // The data rows, numbered as a user counts them below the title.
    QList<int> dataLines, numbers;
    for (int r = first; r < lines.size(); ++r)
        if (!lines[r].contains(TitleMark) && !lines[r].trimmed().isEmpty()) {
            dataLines << r;
            numbers << r - first + 1;
        }
    // Rows are booked by k, their position in numbers, not by line index or row number.
    RunTally &tally = loop.Run ? loop.Run->Tally() : end.Tally;
    if (loop.Run)
        loop.Run->ExpectRows(numbers);
    else
        tally.ExpectRows(numbers);
    const auto stop = [&](bool chosen) {
        end.Stopped = true;
        end.StopChosen = chosen;
        if (chosen && loop.Run)
            loop.Run->ChooseStop();
        end.Tally = tally;
        return end;
    };
    for (int k = 0; k < dataLines.size(); ++k) {
        const int r = dataLines[k];
        if (loop.Run && !loop.Run->GoOn())
            return stop(false);
        const QString &raw = lines[r];
        QStringList cells = SplitPastedRow(loop.Clean ? loop.Clean(raw) : raw);
        // Counted before the marks are emptied, so a cell holding ~ still counts towards MinCells.
        if (cells.size() < loop.MinCells) {
            end.ShortLines << r;
            tally.Skipped(k);
            continue;
        }
        for (QString &cell : cells)
            if (cell == QStringLiteral("~"))
                cell.clear();
        QString subject = QStringLiteral("第%1行").arg(numbers[k]);
        if (const QString name = loop.Name ? loop.Name(cells).trimmed() : QString(); !name.isEmpty())
            subject += u' ' + name;
        // Has to be a named object: a temporary would be destroyed before SendRow makes the write
        // it describes.
        const WriteSubject named(subject);
        const RowResult result = loop.SendRow(r, raw, cells);
        const bool partly = result == RowResult::SentPartly || result == RowResult::SentPartlyStopChosen;
        const bool sent = result == RowResult::Sent || partly;
        if (sent) {
            partly ? tally.WentPartly(k) : tally.Went(k);
            ++end.Sent;
        } else if (result != RowResult::Stop) {
            tally.Failed(k);
        }
        // Tested after the booking, so a failed or partly sent row at which the user stops is
        // still counted; a plain Stop leaves its row unbooked.
        if (result == RowResult::Stop || result == RowResult::StopChosen || result == RowResult::SentPartlyStopChosen)
            return stop(result != RowResult::Stop);
        // The page went while the row was on its way: nothing of it is touched any more.
        if (loop.Run && !loop.Run->Live())
            return stop(false);
        if (sent && loop.Progress)
            loop.Progress(r + 1);
    }
    end.Tally = tally;
    return end;
}

} // namespace PastedTable
