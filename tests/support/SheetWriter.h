#pragma once
// A real .xlsx workbook for tests that import sheets; the including test links xlsxwriter (and,
// through the workbook reader, minizip).

#include <QFile>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <unzip.h>
#include <xlsxwriter.h>
#include <zip.h>

struct SheetOptions
{
    // Cells (1-based row, column) written as numbers instead of texts.
    QSet<QPair<int, int>> numbers;
    // Cells written as formulas: the formula ("IF(A2=\"\",\"\",\"\")") and its saved text result.
    QMap<QPair<int, int>, QPair<QString, QString>> formulas;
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
    for (auto it = options.formulas.cbegin(); it != options.formulas.cend(); ++it)
        worksheet_write_formula_str(sheet, lxw_row_t(it.key().first - 1), lxw_col_t(it.key().second - 1),
                                    it.value().first.toUtf8().constData(), nullptr,
                                    it.value().second.toUtf8().constData());
    worksheet_activate(sheet);
    return workbook_close(book) == LXW_NO_ERROR;
}

// One part of a workbook's package as it is stored ("xl/worksheets/sheet1.xml"); empty when absent.
inline QByteArray ReadWorkbookPart(const QString &path, const QString &part)
{
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip)
        return data;
    if (unzLocateFile(zip, part.toUtf8().constData(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int read = 0;
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The package written again with the named parts replaced, or added after the others; a test
// makes a workbook that its writer cannot (a formula without a saved value, a calculation chain).
inline bool ReplaceWorkbookParts(const QString &path, const QMap<QString, QByteArray> &parts)
{
    QList<QPair<QString, QByteArray>> entries;
    unzFile from = unzOpen64(QFile::encodeName(path).constData());
    if (!from)
        return false;
    for (int at = unzGoToFirstFile(from); at == UNZ_OK; at = unzGoToNextFile(from)) {
        char name[512] = {};
        unz_file_info64 info = {};
        if (unzGetCurrentFileInfo64(from, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        entries.append({QString::fromUtf8(name), ReadWorkbookPart(path, QString::fromUtf8(name))});
    }
    unzClose(from);
    for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
        auto same = std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.first == it.key(); });
        if (same != entries.end())
            same->second = it.value();
        else
            entries.append({it.key(), it.value()});
    }
    zipFile to = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!to)
        return false;
    bool ok = true;
    for (const auto &[name, data] : entries) {
        const zip_fileinfo info = {};
        ok = ok &&
             zipOpenNewFileInZip64(to, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0) == ZIP_OK &&
             zipWriteInFileInZip(to, data.constData(), unsigned(data.size())) == ZIP_OK &&
             zipCloseFileInZip(to) == ZIP_OK;
    }
    return zipClose(to, nullptr) == ZIP_OK && ok;
}

// An entry sheet of 120 athletes (or as many as asked), in batches of fifty for a sheet the service
// reads in batches; empty when it could not be written.
inline QString WriteEntrySheetOf120(const QString &path, int athletes = 120)
{
    QList<QStringList> rows = {{"姓名", "性别", "单位", "身份证", "组别", "项目"}};
    for (int i = 0; i < athletes; ++i)
        rows << QStringList{QStringLiteral("运动员%1").arg(i),
                            QStringLiteral("男"),
                            QStringLiteral("一中"),
                            QStringLiteral("3201022010010%1").arg(10000 + i),
                            QStringLiteral("甲组"),
                            QStringLiteral("100米")};
    return WriteSheetRows(path, rows) ? path : QString();
}
