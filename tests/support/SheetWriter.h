#pragma once
// A real .xlsx workbook of text cells for tests that import sheets; the including test
// links xlsxwriter.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <xlsxwriter.h>

// Row 1 of the first sheet holds rows[0]; an empty text leaves its cell empty.
inline bool WriteSheetRows(const QString &path, const QList<QStringList> &rows)
{
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return false;
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}
