#include "ReportExcel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>
#include <cstdio>
#include <dlfcn.h>
#include <xlsxwriter.h>

namespace Paginex {

namespace {

// libxlsxwriter is opened with its own symbols first: its zip functions share their names
// with those QuaZip exports, and a program that links QuaZip would otherwise hand the
// writer QuaZip's incompatible ones.
struct XlsxApi
{
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_font_size) format_set_font_size = nullptr;
    decltype(&::format_set_border) format_set_border = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_blank) worksheet_write_blank = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
    bool ok = false;
};

const XlsxApi &Xlsx()
{
    static const XlsxApi api = [] {
        XlsxApi a;
        int flags = RTLD_NOW | RTLD_LOCAL;
#if !defined(__SANITIZE_ADDRESS__)
        flags |= RTLD_DEEPBIND; // the sanitizer runtime refuses deep binding
#endif
        void *handle = dlopen("libxlsxwriter.so.4", flags);
        if (!handle)
            handle = dlopen("libxlsxwriter.so", flags);
        if (!handle)
            return a;
        bool all = true;
        auto bind = [&](auto &fn, const char *name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
            all = all && fn;
        };
        bind(a.workbook_new, "workbook_new");
        bind(a.workbook_add_worksheet, "workbook_add_worksheet");
        bind(a.workbook_add_format, "workbook_add_format");
        bind(a.workbook_close, "workbook_close");
        bind(a.format_set_bold, "format_set_bold");
        bind(a.format_set_font_size, "format_set_font_size");
        bind(a.format_set_border, "format_set_border");
        bind(a.format_set_align, "format_set_align");
        bind(a.format_set_text_wrap, "format_set_text_wrap");
        bind(a.worksheet_write_string, "worksheet_write_string");
        bind(a.worksheet_write_number, "worksheet_write_number");
        bind(a.worksheet_write_blank, "worksheet_write_blank");
        bind(a.worksheet_set_column, "worksheet_set_column");
        bind(a.lxw_strerror, "lxw_strerror");
        a.ok = all;
        return a;
    }();
    return api;
}

// Only plain numbers become numbers: ids with leading zeros and long codes stay text.
bool isPlainNumber(const QString &text, double &value)
{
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
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out;
}

class Sheet
{
public:
    explicit Sheet(lxw_workbook *book)
        : book(book)
        , sheet(Xlsx().workbook_add_worksheet(book, "Sheet1"))
    {
        titleFormat = Xlsx().workbook_add_format(book);
        Xlsx().format_set_bold(titleFormat);
        Xlsx().format_set_font_size(titleFormat, 14);
        captionFormat = Xlsx().workbook_add_format(book);
        Xlsx().format_set_bold(captionFormat);
        Xlsx().format_set_border(captionFormat, LXW_BORDER_THIN);
        Xlsx().format_set_align(captionFormat, LXW_ALIGN_CENTER);
        Xlsx().format_set_text_wrap(captionFormat);
        for (int a = 0; a < 3; ++a) {
            cellFormat[a] = Xlsx().workbook_add_format(book);
            Xlsx().format_set_border(cellFormat[a], LXW_BORDER_THIN);
            Xlsx().format_set_align(cellFormat[a], a == 0   ? LXW_ALIGN_LEFT
                                                   : a == 1 ? LXW_ALIGN_CENTER
                                                            : LXW_ALIGN_RIGHT);
        }
        totalFormat = Xlsx().workbook_add_format(book);
        Xlsx().format_set_bold(totalFormat);
        Xlsx().format_set_border(totalFormat, LXW_BORDER_THIN);
        Xlsx().format_set_align(totalFormat, LXW_ALIGN_CENTER);
    }

    void text(const QString &value, lxw_format *format)
    {
        const QByteArray utf8 = cellText(value).toUtf8();
        Xlsx().worksheet_write_string(sheet, row, 0, utf8.constData(), format);
        ++row;
    }

    void table(const ReportTable &t)
    {
        for (int c = 0; c < t.columns.size(); ++c) {
            const QByteArray caption = cellText(t.columns.at(c).caption).toUtf8();
            Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), caption.constData(), captionFormat);
            const double chars = std::max(t.columns.at(c).width / 7.0, 4.0);
            if (chars > widths.value(c, 0))
                widths[c] = chars;
        }
        ++row;
        if (t.rows.isEmpty()) {
            text(t.note.isEmpty() ? EmptyResultNote() : t.note, nullptr);
        }
        for (const TableRow &r : t.rows) {
            if (!r.band.isEmpty()) {
                const QByteArray band = cellText(r.band).toUtf8();
                Xlsx().worksheet_write_string(sheet, row++, 0, band.constData(), captionFormat);
                continue;
            }
            for (int c = 0; c < t.columns.size(); ++c) {
                const QString value = r.cells.value(c);
                lxw_format *format = r.total ? totalFormat : cellFormat[int(t.columns.at(c).align)];
                double number = 0;
                if (value.isEmpty())
                    Xlsx().worksheet_write_blank(sheet, row, lxw_col_t(c), format);
                else if (isPlainNumber(value, number))
                    Xlsx().worksheet_write_number(sheet, row, lxw_col_t(c), number, format);
                else {
                    const QByteArray utf8 = cellText(value).toUtf8();
                    Xlsx().worksheet_write_string(sheet, row, lxw_col_t(c), utf8.constData(), format);
                }
            }
            ++row;
        }
        ++row;
    }

    void finish()
    {
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            Xlsx().worksheet_set_column(sheet, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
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
    const QString temp =
        target.dir().filePath(QStringLiteral(".") + target.fileName() + u'.' +
                              QUuid::createUuid().toString(QUuid::Id128).left(8) + QStringLiteral(".tmp"));
    const QByteArray tempName = QFile::encodeName(temp);
    if (!Xlsx().ok) {
        if (error)
            *error = QStringLiteral("Excel 组件 libxlsxwriter 不可用。");
        return false;
    }
    lxw_workbook *book = Xlsx().workbook_new(tempName.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("无法创建文件：") + path;
        return false;
    }
    Sheet sheet(book);
    for (const ReportBlock &block : doc.blocks) {
        if (block.kind == ReportBlock::Kind::Text && !block.text.isEmpty())
            sheet.text(QString(block.text).replace(u'\t', QStringLiteral("    ")),
                       block.size >= 3 ? sheet.titleFormat : nullptr);
        else if (block.kind == ReportBlock::Kind::Table && block.table)
            sheet.table(*block.table);
    }
    sheet.finish();
    const lxw_error result = Xlsx().workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temp);
        if (error)
            *error = QStringLiteral("Excel 文件写入失败：") + QString::fromUtf8(Xlsx().lxw_strerror(result));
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
