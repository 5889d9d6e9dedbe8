// The show file: fonts fitted to the screen, titles and rows laid out after a template.
#include "Frame_LED.h"

#include "DialogService.h"
#include "JsonTableModel.h"
#include "TextUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The smallest font size the fitting goes down to.
constexpr int MinFontSize = 8;

// For size 12 the tag reads "font size=12" in angle brackets, the form RenderLedShowFile looks
// for.
QByteArray FontSizeTag(int size)
{
    return "<font size=" + QByteArray::number(size) + ">";
}

} // namespace

QString LedLineText(const QString &text)
{
    // The pair goes first, so a Windows line ending becomes one blank and not two.
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

// Fits the title and table fonts to the screen, adds up the height above the rows to decide
// whether the screen scrolls, then builds the whole file in memory, saves it and previews it. Null
// rows do nothing, while an empty list still writes the titles.
void TfrmLED::WriteLedShowFile(const QString &mainTitleText, const QString &mainTitle2Text, const QString &titleText,
                               const QString &subTitleText, const QString &columnTitles, const QString &templateName,
                               int rowsToFit, const QStringList *rows)
{
    if (!rows)
        return;
    // Each title and row is one line of the file, whatever the service's values hold.
    const QString mainTitle = LedLineText(mainTitleText), mainTitle2 = LedLineText(mainTitle2Text);
    const QString title = LedLineText(titleText), subTitle = LedLineText(subTitleText);
    // OutStream is up only while the file is being saved; a call arriving in that time is refused
    // with a message.
    if (OutStream) {
        DialogService::Instance().ShowMessage(QStringLiteral("前序文件尚未完成!"));
        return;
    }
    // Must come before the fitting, which starts from the font, sizes, spacing and column layout
    // held in the members this call sets.
    LoadLedTemplate(QDir(TempletDir).filePath(templateName));

    QString family = LedFontName;
    // The lambdas hold family by reference, so changing it further down changes every later
    // measurement too.
    auto width = [&](int size, const QString &text) { return Measure(family, size, text).width(); };
    auto height = [&](int size, const QString &text) { return Measure(family, size, text).height(); };

    // The main title takes between half and five sixths of the screen width.
    int T = TitleFontSize;
    // On a screen 256 wide the title shrinks while wider than 213 and grows while narrower than
    // 128.
    double w = width(T, mainTitle);
    while (w > (ScreenWidth * 5) / 6 && T > MinFontSize)
        w = width(--T, mainTitle);
    // Growth ends at half the screen height, or at the size already reached if that is larger, so
    // a short title cannot grow without limit. An empty title is not grown at all.
    const int largestTitle = std::max(T, ScreenHeight / 2);
    if (!TrimText(mainTitle).isEmpty()) {
        while (w < ScreenWidth / 2 && T < largestTitle)
            w = width(++T, mainTitle);
    }

    // Column titles from the template win over those passed in.
    const QByteArray columnTitleBytes =
        !ColumnTitle.Text.isEmpty() ? ColumnTitle.Text : ToCp936(LedLineText(columnTitles));
    const QString CT = FromCp936(columnTitleBytes);
    int K = 0;
    for (int i = 0; i < ColumnLayout.Count; ++i)
        K += ColumnLayout.Gap[i] + ColumnLayout.Width[i];

    // The table takes up to the screen width; the title stays a few sizes above it.
    int C = ContentFontSize;
    if (!columnTitleBytes.isEmpty()) {
        family = DisplayFamily(LedFontName);
        // One layout unit is half the width of a wide character: with K at 40 and a character 16
        // wide the table takes 320.
        auto tableWidth = [&] { return K * width(C, QStringLiteral("我")) / 2; };
        double s = tableWidth();
        while (s > ScreenWidth && C > MinFontSize) {
            --C;
            s = tableWidth();
        }
        // Grows the table to five sixths of the width while eight text lines still fit the height.
        // With no columns K is 0 and the width never changes, so the break is what ends the loop.
        while (s < ScreenWidth * 5.0 / 6.0) {
            if (ScreenHeight < 8 * height(C, QStringLiteral("0")) || C >= ScreenHeight)
                break;
            ++C;
            s = tableWidth();
        }
        // A screen 256 high allows 5 sizes between title and table: a title of 30 over a table of
        // 14 comes down to 19.
        const int D = ScreenHeight <= 200 ? 4 : (ScreenHeight <= 300 ? 5 : 6);
        if (T - C > D)
            T = C + D;
    }

    // Height and number of the lines above the rows.
    double used = 0;
    int lines = 0;
    // An empty line is measured as a single blank, since it must take the height of its font size.
    auto addLines = [&](int size, const QString &text, int count) {
        for (int i = 0; i < count; ++i) {
            used += height(size, text.isEmpty() ? QStringLiteral(" ") : text) + LineHeight;
            ++lines;
        }
    };
    addLines(T, mainTitle, 1);
    addLines(T, QString(), MainTitleSpacing.LinesBefore);
    // Blank lines after the main title take the size of the second main title when there is one.
    int sizeInEffect = T;
    if (!mainTitle2.isEmpty()) {
        sizeInEffect = T - 1;
        addLines(sizeInEffect, mainTitle2, 1);
    }
    addLines(sizeInEffect, QString(), MainTitleSpacing.LinesAfter);
    addLines(T - 2, title, 1);
    addLines(T - 2, QString(), TitleSpacing.LinesBefore + TitleSpacing.LinesAfter);
    if (!subTitle.isEmpty()) {
        addLines(T - 3, subTitle, 1);
        addLines(T - 3, QString(), SubTitleSpacing.LinesBefore + SubTitleSpacing.LinesAfter);
    }
    addLines(C, CT, 1);
    addLines(C, QString(), ColumnTitle.LinesBefore + ColumnTitle.LinesAfter);

    // The rows asked for must fit below; more rows than fit make the screen scroll.
    const double remaining = ScreenHeight - used;
    // The space left is not worked out again while C shrinks; only the row height follows the
    // smaller font.
    double rowHeight = height(C, CT) + LineHeight;
    if (rowsToFit > 0 && !rows->isEmpty()) {
        while (rowsToFit * rowHeight > remaining && C > MinFontSize)
            rowHeight = height(--C, CT) + LineHeight;
    }
    // The extra line makes the number point one past the lines counted above the rows: 4 of them
    // give a move tag with 5.
    const bool scrolls = !rows->isEmpty() && rows->size() * rowHeight > remaining;
    if (scrolls)
        ++lines;
    // The fitted sizes are kept, so the next call starts from them unless its template cannot be
    // read and the defaults return.
    TitleFontSize = T;
    ContentFontSize = C;

    QByteArray out;
    auto line = [&out](const QByteArray &text) { out += text + "\r\n"; };
    // The tag gives a blank line the full height of a text line in the preview; without it the
    // line would take only SpaceHeight.
    auto emptyLines = [&line](int count) {
        for (int i = 0; i < count; ++i)
            line("<-H>");
    };
    // Colour, font name and size have to be the first three lines in this order, because the
    // reader takes them by position.
    line(QByteArray::number(TitleColor));
    line(ToCp936(TrimText(LedFontName)));
    line(QByteArray::number(T));
    if (scrolls)
        line("<move-" + QByteArray::number(lines) + ">");
    emptyLines(MainTitleSpacing.LinesBefore);
    line(ToCp936(mainTitle));
    if (!mainTitle2.isEmpty())
        line(FontSizeTag(T - 1) + ToCp936(mainTitle2));
    emptyLines(MainTitleSpacing.LinesAfter);
    emptyLines(TitleSpacing.LinesBefore);
    line(FontSizeTag(T - 2) + ToCp936(title));
    emptyLines(TitleSpacing.LinesAfter);
    if (!subTitle.isEmpty()) {
        emptyLines(SubTitleSpacing.LinesBefore);
        line(FontSizeTag(T - 3) + ToCp936(subTitle));
        emptyLines(SubTitleSpacing.LinesAfter);
    }
    emptyLines(ColumnTitle.LinesBefore);
    // The alignment is written on the column titles only; the rows carry the tag that places them
    // under the previous line and so follow it.
    const QByteArray alignTag = ColumnLayout.Align == 1 ? "<-L>" : (ColumnLayout.Align == 2 ? "<-R>" : "");
    line(FontSizeTag(C) + alignTag + columnTitleBytes);
    emptyLines(ColumnTitle.LinesAfter);

    // Measured after C has its final value, as the padding below must match the size the rows are
    // written in.
    const double half = width(C, QStringLiteral("我")) / 2;
    const double blank = width(C, QStringLiteral(" "));
    const QByteArray rowTag =
        "<font color=" + QByteArray::number(ContentColor) + " size=" + QByteArray::number(C) + "><-P>";
    for (const QString &row : *rows) {
        QByteArray text = rowTag;
        const QStringList cells = SplitGridText(LedLineText(row), u'|');
        for (int i = 0; i < cells.size(); ++i) {
            QString cell = cells.at(i);
            // Without a template, or beyond its last column, a cell is written as it is.
            if (TemplateLoaded && i < ColumnLayout.Count) {
                // Width counts from the end of the previous column's text and so includes the gap.
                // Width 10, gap 2 and a half character of 8 leave 64 for the text.
                const double room = (ColumnLayout.Width[i] - ColumnLayout.Gap[i]) * half;
                // Pads by measured width, as characters need not be equally wide: a cell 40 wide
                // in a room of 64 gets three blanks of 8. A blank without width would never fill
                // the room, hence the check, and the guard caps the loop at 1000 blanks.
                for (int guard = 0; blank > 0 && guard < 1000 && room - width(C, cell) >= blank; ++guard)
                    cell += u' ';
                // The gap goes in after the padding, so it takes nothing from the room for the
                // text.
                if (ColumnLayout.Gap[i] > 0)
                    cell.prepend(QString(ColumnLayout.Gap[i], u' '));
            }
            text += ToCp936(cell);
        }
        line(text);
    }
    line(" ");

    // Written beside the old file and renamed over it: the screen program never reads half a file.
    OutStream = true;
    QSaveFile file(ShowFileName);
    // A failed or short write skips the commit, and QSaveFile then discards its temporary file and
    // leaves the old show file in place.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(out) == out.size() && file.commit();
    // Cleared before the result is looked at, so a failed save does not block the next one.
    OutStream = false;
    if (!written) {
        DialogService::Instance().ShowMessage(QStringLiteral("生成文件出错!"));
        return;
    }
    // The preview reads the saved file back, so it shows what was really written.
    PreviewLedShowFile();
}
