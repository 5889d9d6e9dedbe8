/*
 * Turns a finished report document into an .xlsx workbook with a single worksheet. The blocks are
 * written from top to bottom, and a shared row counter moves down with each one, so the order of
 * the blocks is the order on the sheet. Column widths are collected on the way and applied once at
 * the end, since tables and grids share the same columns. The workbook is built under a temporary
 * name and renamed only after it has closed without error; failures come back as a false or empty
 * result with an optional message.
 */
#include "ReportExcel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <cstdio>
#include <xlsxwriter.h>

namespace Paginex {

namespace {

// Only plain numbers become numbers: ids with leading zeros and long codes stay text.
bool isPlainNumber(const QString &text, double &value)
{
    // At most 15 digits before the point, because a double, and Excel, keeps about 15 significant
    // digits. "120" and "-3.5" pass; "007", "+5", "1,200" and an 18-digit id do not and remain
    // text.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.[0-9]{1,6})?$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

QString cellText(const QString &text)
{
    QString out = text;
    // CRLF has to go first: if single CRs were replaced before it, "a\r\nb" would end up with two
    // line breaks instead of one.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

// Holds the write position, the formats and the widths for one worksheet. It owns none of the
// pointers: workbook_close() frees the sheet and the formats, so nothing here may be used after
// that.
class Sheet
{
public:
    explicit Sheet(lxw_workbook *book)
        : book(book)
        , sheet(workbook_add_worksheet(book, "Sheet1"))
    {
        titleFormat = workbook_add_format(book);
        format_set_bold(titleFormat);
        format_set_font_size(titleFormat, 14);
        captionFormat = workbook_add_format(book);
        format_set_bold(captionFormat);
        format_set_border(captionFormat, LXW_BORDER_THIN);
        format_set_align(captionFormat, LXW_ALIGN_CENTER);
        format_set_text_wrap(captionFormat);
        // The index is the column's align value: 0 left, 1 centre, 2 right. table() casts the enum
        // straight to this index, so its order and this loop must change together.
        for (int a = 0; a < 3; ++a) {
            cellFormat[a] = workbook_add_format(book);
            format_set_border(cellFormat[a], LXW_BORDER_THIN);
            format_set_align(cellFormat[a], a == 0 ? LXW_ALIGN_LEFT : a == 1 ? LXW_ALIGN_CENTER : LXW_ALIGN_RIGHT);
        }
        totalFormat = workbook_add_format(book);
        format_set_bold(totalFormat);
        format_set_border(totalFormat, LXW_BORDER_THIN);
        format_set_align(totalFormat, LXW_ALIGN_CENTER);
    }

    void text(const QString &value, lxw_format *format)
    {
        const QByteArray utf8 = cellText(value).toUtf8();
        worksheet_write_string(sheet, row, 0, utf8.constData(), format);
        ++row;
    }

    // Uses one row for captions, one per table row and one left blank as a gap. Starting at row 0
    // with two rows, it fills 0 to 2 and the next block starts at 4.
    void table(const ReportTable &t)
    {
        for (int c = 0; c < t.columns.size(); ++c) {
            const QByteArray caption = cellText(t.columns.at(c).caption).toUtf8();
            worksheet_write_string(sheet, row, lxw_col_t(c), caption.constData(), captionFormat);
            // Converts the width to Excel's character units at 7 to one, but never below 4: a
            // width of 70 gives 10, and 14 gives 4 instead of 2.
            const double chars = std::max(t.columns.at(c).width / 7.0, 4.0);
            // Blocks share columns, so the widest request wins, whichever table comes first.
            if (chars > widths.value(c, 0))
                widths[c] = chars;
        }
        ++row;
        // text() moves the row on by itself, so the note gets its own line below the captions.
        if (t.rows.isEmpty()) {
            text(t.note.isEmpty() ? EmptyResultNote() : t.note, nullptr);
        }
        for (const TableRow &r : t.rows) {
            // A band row has one text in the first column; its cells, if any, are not written.
            if (!r.band.isEmpty()) {
                const QByteArray band = cellText(r.band).toUtf8();
                worksheet_write_string(sheet, row++, 0, band.constData(), captionFormat);
                continue;
            }
            for (int c = 0; c < t.columns.size(); ++c) {
                // value() gives an empty string past the end, so a row shorter than the caption
                // list is filled up with bordered blanks.
                const QString value = r.cells.value(c);
                lxw_format *format = r.total ? totalFormat : cellFormat[int(t.columns.at(c).align)];
                double number = 0;
                if (value.isEmpty())
                    worksheet_write_blank(sheet, row, lxw_col_t(c), format);
                else if (isPlainNumber(value, number))
                    worksheet_write_number(sheet, row, lxw_col_t(c), number, format);
                else {
                    const QByteArray utf8 = cellText(value).toUtf8();
                    worksheet_write_string(sheet, row, lxw_col_t(c), utf8.constData(), format);
                }
            }
            ++row;
        }
        ++row;
    }

    // The form's labels and values side by side, a row of cells per row of the form; the
    // picture stays on the printed paper.
    void grid(const ReportGrid &g)
    {
        for (const GridRow &r : g.rows) {
            lxw_col_t col = 0;
            // Each pair takes two columns: the first goes to 0 and 1, the second to 2 and 3.
            for (const GridPair &pair : r.pairs) {
                const QByteArray label = cellText(pair.label).toUtf8();
                const QByteArray value = cellText(pair.value).toUtf8();
                worksheet_write_string(sheet, row, col, label.constData(), captionFormat);
                if (pair.value.isEmpty())
                    worksheet_write_blank(sheet, row, col + 1, cellFormat[0]);
                else
                    worksheet_write_string(sheet, row, col + 1, value.constData(), cellFormat[0]);
                for (const lxw_col_t c : {col, lxw_col_t(col + 1)})
                    if (widths.value(int(c), 0) < 14)
                        widths[int(c)] = 14;
                col += 2;
            }
            ++row;
        }
        ++row;
    }

    // Must run after the last block, when the widths are final, and before workbook_close().
    void finish()
    {
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
    }

    lxw_workbook *book;
    lxw_worksheet *sheet;
    lxw_format *titleFormat;
    lxw_format *captionFormat;
    lxw_format *cellFormat[3];
    lxw_format *totalFormat;
    lxw_row_t row = 0;
    QHash<int, double> widths;
};

} // namespace

bool WriteExcel(const ReportDocument &doc, const QString &path, QString *error)
{
    const QFileInfo target(path);
    // The temporary file sits in the target's own folder so that the rename stays within one file
    // system; the random part keeps two saves of the same report from sharing a name.
    const QString temp =
        target.dir().filePath(QStringLiteral(".") + target.fileName() + u'.' +
                              QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp"));
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *book = workbook_new(tempName.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("无法创建文件：") + path;
        return false;
    }
    Sheet sheet(book);
    for (const ReportBlock &block : doc.blocks) {
        // Empty texts are skipped and take up no row. Tabs become four spaces, and a size of 3 or
        // more gets the bold title format.
        if (block.kind == ReportBlock::Kind::Text && !block.text.isEmpty())
            sheet.text(QString(block.text).replace(u'\t', QStringLiteral("    ")),
                       block.size >= 3 ? sheet.titleFormat : nullptr);
        else if (block.kind == ReportBlock::Kind::Table && block.table)
            sheet.table(*block.table);
        else if (block.kind == ReportBlock::Kind::Grid && block.grid)
            sheet.grid(*block.grid);
    }
    sheet.finish();
    // The file is written out here, so this result is where disk errors show up. book and sheet
    // are invalid afterwards, even on failure.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("Excel 文件写入失败：") + QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    // rename() replaces the old file in one step, so a reader never sees half a workbook.
    if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("无法保存文件：") + path;
        return false;
    }
    return true;
}

QString SaveExcelInFolder(const ReportDocument &doc, const QString &folder, QString *error)
{
    QDir dir(folder);
    // The empty name is tested first because QDir would take it as the current directory. mkpath
    // also creates missing parents and succeeds if the folder exists.
    if (folder.isEmpty() || !dir.mkpath(QStringLiteral("."))) {
        if (error)
            *error = QStringLiteral("无法创建文件夹：") + folder;
        return {};
    }
    const QString path = dir.filePath(doc.NameForFiles() + QStringLiteral(".xlsx"));
    return WriteExcel(doc, path, error) ? path : QString();
}

QString DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace Paginex
