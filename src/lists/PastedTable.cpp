#include "PastedTable.h"

namespace PastedTable {

namespace {
const QString TitleMark = QStringLiteral("【");

// Replaces until no occurrence is left, so runs of blanks always end as one.
void ReplaceAll(QString &text, const QString &from, const QString &to)
{
    while (text.contains(from))
        text.replace(from, to);
}
} // namespace

QStringList SplitPastedRow(const QString &line, bool dropCarriageReturns)
{
    QString text = line;
    ReplaceAll(text, QStringLiteral("\t"), QStringLiteral(" "));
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

QString StoppedText(int imported)
{
    return QStringLiteral("已终止导入，已导入%1行").arg(imported);
}

RunEnd RunPastedRows(const QStringList &lines, const RowLoop &loop)
{
    RunEnd end;
    const int first = !lines.isEmpty() && lines[0].contains(TitleMark) ? 1 : 0;
    for (int r = first; r < lines.size(); ++r) {
        const QString &raw = lines[r];
        if (raw.contains(TitleMark) || raw.trimmed().isEmpty())
            continue;
        QStringList cells = SplitPastedRow(loop.Clean ? loop.Clean(raw) : raw);
        if (cells.size() < loop.MinCells) {
            end.ShortLines << r;
            continue;
        }
        for (QString &cell : cells)
            if (cell == QStringLiteral("~"))
                cell.clear();
        const RowResult result = loop.SendRow(r, raw, cells);
        if (result == RowResult::Stop || result == RowResult::StopChosen) {
            end.Stopped = true;
            end.StopChosen = result == RowResult::StopChosen;
            return end;
        }
        if (result != RowResult::Sent)
            continue;
        ++end.Sent;
        if (loop.Progress)
            loop.Progress(r + 1);
    }
    return end;
}

} // namespace PastedTable
