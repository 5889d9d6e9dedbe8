#pragma once
// A real .xlsx workbook for tests that import sheets; the including test links xlsxwriter.

#include <QFile>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <xlsxwriter.h>

struct SheetOptions
{
    // Cells (1-based row, column) written as numbers instead of texts.
    QSet<QPair<int, int>> numbers;
    // When not empty: written as a first sheet before the data sheet, which stays the active one.
    QList<QStringList> firstSheet;
    QString sheetName = QStringLiteral("Sheet1");
};

namespace SheetWriterDetail {
inline void WriteRows(lxw_worksheet *sheet, const QList<QStringList> &rows, const QSet<QPair<int, int>> &numbers)
{
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const QString &text = rows[r][c];
            if (text.isEmpty())
                continue;
            if (numbers.contains({int(r) + 1, int(c) + 1}))
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), text.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.toUtf8().constData(), nullptr);
        }
}
} // namespace SheetWriterDetail

// Row 1 of the data sheet holds rows[0]; an empty text leaves its cell empty.
inline bool WriteSheetRows(const QString &path, const QList<QStringList> &rows, const SheetOptions &options = {})
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    if (!options.firstSheet.isEmpty())
        SheetWriterDetail::WriteRows(workbook_add_worksheet(book, "说明"), options.firstSheet, {});
    lxw_worksheet *sheet = workbook_add_worksheet(book, options.sheetName.toUtf8().constData());
    SheetWriterDetail::WriteRows(sheet, rows, options.numbers);
    worksheet_activate(sheet);
    return workbook_close(book) == LXW_NO_ERROR;
}
