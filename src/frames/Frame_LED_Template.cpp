// Layout templates (.lbl): spacing around the titles, the column titles and the column layout.
#include "Frame_LED.h"

#include <QFile>

namespace {

// The longest piece in bytes; a longer line goes on in the next piece.
constexpr int PieceBytes = 199;

// Blanks, control characters and line feeds all count as blank, and so does empty text. The cast
// matters because the bytes of Chinese characters are negative where char is signed and would pass
// for blank.
bool IsBlank(const QByteArray &text)
{
    for (char c : text) {
        if (uchar(c) > 0x20)
            return false;
    }
    return true;
}

// Called once for each line of a section, in file order. A nonzero Indent marks the placeholder as
// seen, so blank lines count as before it until then and as after it from then on.
void ReadSection(LedSectionSpacing &spacing, const QByteArray &rest)
{
    if (!IsBlank(rest))
        spacing.Indent = TfrmLED::CountLeadingSpaces(rest); // the placeholder; its text is the caller's
    else if (spacing.Indent == 0)
        ++spacing.LinesBefore;
    else
        ++spacing.LinesAfter;
}

} // namespace

// Splits a file into pieces that keep their line feed. A line of 250 bytes gives one piece of 199
// and one of 51. False means the path is empty or the file cannot be opened; an empty file gives
// true and no pieces.
bool TfrmLED::ReadLedPieces(const QString &path, QList<QByteArray> &pieces)
{
    pieces.clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    data.replace("\r\n", "\n");
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype lineFeed = data.indexOf('\n', start);
        qsizetype end = lineFeed < 0 ? data.size() : lineFeed + 1;
        if (end - start > PieceBytes)
            end = start + PieceBytes;
        pieces.append(data.mid(start, end - start));
        start = end;
    }
    return true;
}

int TfrmLED::CountLeadingSpaces(const QByteArray &text)
{
    int n = 0;
    while (n < text.size() && text.at(n) == ' ')
        ++n;
    return n;
}

// Measures columns in bytes from a sample line. Two blanks, "ab", a blank, "cd" and a line feed
// give gaps 2 and 1, widths 4 and 3, and a count of 2. A column is counted only when a blank or
// line feed closes it.
void TfrmLED::ParseColumnLayout(const QByteArray &text, LedColumnLayout &layout)
{
    int n = 0;
    int i = 0;
    bool inText = false;
    for (char c : text) {
        if (c == ' ' && !inText) {
            ++n;
        } else if (c != ' ' && c != '\n') {
            if (!inText) {
                // Columns beyond MaxColumns are still walked through but not stored, which keeps
                // the writes inside the arrays.
                if (i < LedColumnLayout::MaxColumns)
                    layout.Gap[i] = n;
                inText = true;
            }
            ++n;
        } else if (inText) {
            // The count has been running since the gap began, so the width includes it.
            if (i < LedColumnLayout::MaxColumns)
                layout.Width[i] = n;
            ++i;
            n = 1; // the closing blank counts towards the next column's gap
            inText = false;
        } else {
            break; // line feed outside a column
        }
    }
    layout.Count = i < LedColumnLayout::MaxColumns ? i : LedColumnLayout::MaxColumns;
}

// Without a readable template the built-in font, sizes and colours apply and TemplateLoaded goes
// down, which turns off the cell padding in WriteLedShowFile.
void TfrmLED::LoadLedTemplate(const QString &templatePath)
{
    QList<QByteArray> pieces;
    if (!ReadLedPieces(templatePath, pieces)) {
        LedFontName = QStringLiteral("宋体");
        TitleFontSize = 16;
        ContentFontSize = 12;
        TitleColor = 255;
        ContentColor = 65535;
        TemplateLoaded = false;
        return;
    }
    TemplateLoaded = true;
    // Spacing is counted up line by line below, so anything left from an earlier template would be
    // added to it.
    MainTitleSpacing = {};
    TitleSpacing = {};
    SubTitleSpacing = {};
    ColumnTitle = {};
    ColumnLayout = {};
    // The first three pieces are not layout lines and are passed over.
    for (qsizetype p = 3; p < pieces.size(); ++p) {
        const QByteArray &line = pieces.at(p);
        const QByteArray rest = line.mid(line.indexOf('>') + 1);
        // The opening bracket is part of each search text, so the test for the plain title does
        // not match the main title or subtitle tags.
        if (line.contains("<MainTitle>")) {
            ReadSection(MainTitleSpacing, rest);
        } else if (line.contains("<Title>")) {
            ReadSection(TitleSpacing, rest);
        } else if (line.contains("<SubTitle>")) {
            ReadSection(SubTitleSpacing, rest);
        } else if (line.contains("<ColumnTitle>")) {
            // The text itself tells before from after here: blank lines count as before until a
            // title text has been read.
            if (!IsBlank(rest))
                ColumnTitle.Text = rest.left(rest.size() - 1); // without the line break
            else if (ColumnTitle.Text.isEmpty())
                ++ColumnTitle.LinesBefore;
            else
                ++ColumnTitle.LinesAfter;
        } else if (line.contains("<Content>")) {
            QByteArray content = rest;
            if (content.contains("<L>")) {
                ColumnLayout.Align = 1;
                content.replace("<L>", "");
            } else if (content.contains("<R>")) {
                ColumnLayout.Align = 2;
                content.replace("<R>", "");
            } else {
                ColumnLayout.Align = 0;
            }
            // A blank content line sets the alignment only. Each line with text replaces the whole
            // layout, so the last one counts, and the reset keeps no gaps or widths from a longer
            // line before it.
            if (!IsBlank(content)) {
                const int align = ColumnLayout.Align;
                ColumnLayout = {};
                ColumnLayout.Align = align;
                ParseColumnLayout(content, ColumnLayout);
            }
        }
    }
}
