#include "WorkbookNotes.h"

#include "Workbook.h"
#include "WorkbookFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <unzip.h>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>
#include <zlib.h>

namespace {

quint64 CellKey(int row, int col)
{
    return (quint64(quint32(row)) << 32) | quint32(col);
}

// ---- the sheet part ------------------------------------------------------------------------

QString ColumnName(int col)
{
    QString name;
    for (int c = col; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

QString CellRef(int row, int col)
{
    return ColumnName(col) + QString::number(row);
}

QString HexEscape(char16_t u)
{
    return QStringLiteral("_x") + QStringLiteral("%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper() + u'_';
}

// Characters XML 1.0 cannot carry, and text that looks like such an escape, as _xHHHH_ (which
// the readers turn back). For the inline strings of the sheet part the XML escapes too, and a
// carriage return as a character reference (a plain one would be read as a line feed); for the
// copy's writer, which escapes XML itself, the carriage return as _x000D_.
QString EscapeCellText(const QString &text, bool forXml = true)
{
    static const QRegularExpression escapeLike(QStringLiteral("^_x[0-9A-Fa-f]{4}_"));
    QString out;
    out.reserve(text.size() + 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        const char16_t u = ch.unicode();
        if (ch.isSurrogate()) {
            const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair) {
                out += ch;
                out += text[++i];
            } else {
                out += HexEscape(u);
            }
        } else if (forXml && u == u'&') {
            out += QStringLiteral("&amp;");
        } else if (forXml && u == u'<') {
            out += QStringLiteral("&lt;");
        } else if (forXml && u == u'>') {
            out += QStringLiteral("&gt;");
        } else if (forXml && u == u'\r') {
            out += QStringLiteral("&#13;");
        } else if (u == u'_' && escapeLike.match(QStringView(text).mid(i)).hasMatch()) {
            out += QStringLiteral("_x005F_");
        } else if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF) {
            out += HexEscape(u);
        } else {
            out += ch;
        }
    }
    return out;
}

// A text cut to what a cell holds, never between the two halves of a character.
QString CellTextWithinLimit(const QString &text)
{
    if (text.size() <= WorkbookNotes::CellTextLimit)
        return text;
    QString cut = text.left(WorkbookNotes::CellTextLimit);
    if (cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

struct CellSpan
{
    int col = 0;
    qsizetype start = 0;
    qsizetype end = 0;
    QString style;
    bool formula = false;
    bool value = false;
};

struct RowSpan
{
    int row = 0;
    qsizetype start = 0;   // '<' of the start tag
    qsizetype tagEnd = 0;  // after the start tag
    qsizetype bodyEnd = 0; // '<' of the end tag (tagEnd when the tag closes itself)
    qsizetype end = 0;     // after the element
    bool selfClosing = false;
    QList<CellSpan> cells;
};

struct SheetLayout
{
    QString prefix; // the namespace prefix the sheet's elements carry ("x:" or "")
    qsizetype dimensionStart = -1;
    qsizetype dimensionEnd = -1;
    qsizetype dataTagStart = -1;
    qsizetype dataTagEnd = -1;
    qsizetype dataBodyEnd = -1;
    bool dataSelfClosing = false;
    QList<RowSpan> rows;
    // The cells shared and array formulas cover, and the merged ranges: row1, col1, row2, col2.
    QList<std::array<int, 4>> formulaRanges;
    QList<std::array<int, 4>> mergedRanges;
};

bool ClosesItself(const QString &xml, qsizetype tagEnd)
{
    return tagEnd >= 2 && xml[tagEnd - 2] == u'/' && xml[tagEnd - 1] == u'>';
}

// Where the rows and cells of the sheet lie in its text. Rows and cells must name themselves
// (the r attribute): positions counted by the reader are not safe to write against.
bool ReadLayout(const QString &xml, SheetLayout &layout)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    int dataDepth = -1;
    RowSpan *row = nullptr;
    int cellDepth = -1;
    auto tagStart = [&xml](qsizetype tagEnd) { return xml.lastIndexOf(u'<', tagEnd - 1); };
    while (!reader.atEnd()) {
        reader.readNext();
        const qsizetype at = reader.characterOffset();
        if (reader.isStartElement()) {
            ++depth;
            if (at <= 0 || at > xml.size() || xml[at - 1] != u'>')
                return false;
            const QStringView name = reader.name();
            const auto attrs = reader.attributes();
            if (dataDepth < 0 && name == u"dimension") {
                layout.dimensionStart = tagStart(at);
                layout.dimensionEnd = at;
            } else if (dataDepth < 0 && name == u"mergeCell") {
                std::array<int, 4> r{};
                if (!WorkbookText::ParseRangeRef(attrs.value(QStringLiteral("ref")), r[0], r[1], r[2], r[3]))
                    return false;
                layout.mergedRanges.append(r);
            } else if (dataDepth < 0 && name == u"sheetData") {
                dataDepth = depth;
                const QStringView qualified = reader.qualifiedName();
                layout.prefix = qualified.left(qualified.indexOf(u':') + 1).toString();
                layout.dataTagStart = tagStart(at);
                layout.dataTagEnd = at;
                layout.dataSelfClosing = ClosesItself(xml, at);
            } else if (dataDepth > 0 && depth == dataDepth + 1 && name == u"row") {
                bool ok = false;
                const int r = attrs.value(QStringLiteral("r")).toInt(&ok);
                if (!ok || r <= 0 || (!layout.rows.isEmpty() && layout.rows.last().row >= r))
                    return false;
                layout.rows.append(RowSpan{r, tagStart(at), at, at, at, ClosesItself(xml, at), {}});
                row = &layout.rows.last();
            } else if (row && depth == dataDepth + 2 && name == u"c") {
                int r = 0;
                int c = 0;
                if (!WorkbookText::ParseCellRef(attrs.value(QStringLiteral("r")), r, c) || r != row->row ||
                    (!row->cells.isEmpty() && row->cells.last().col >= c))
                    return false;
                row->cells.append(CellSpan{c, tagStart(at), at, attrs.value(QStringLiteral("s")).toString()});
                cellDepth = depth;
            } else if (row && cellDepth > 0 && depth == cellDepth + 1) {
                CellSpan &cell = row->cells.last();
                if (name == u"f") {
                    cell.formula = true;
                    std::array<int, 4> r{};
                    if (WorkbookText::ParseRangeRef(attrs.value(QStringLiteral("ref")), r[0], r[1], r[2], r[3]))
                        layout.formulaRanges.append(r);
                } else if (name == u"v" || name == u"is") {
                    cell.value = true;
                }
            }
        } else if (reader.isEndElement()) {
            if (at <= 0 || at > xml.size() || xml[at - 1] != u'>')
                return false;
            if (row && depth == cellDepth) {
                row->cells.last().end = at;
                cellDepth = -1;
            } else if (row && depth == dataDepth + 1) {
                row->bodyEnd = row->selfClosing ? row->tagEnd : tagStart(at);
                row->end = at;
                row = nullptr;
            } else if (depth == dataDepth) {
                layout.dataBodyEnd = layout.dataSelfClosing ? layout.dataTagEnd : tagStart(at);
                dataDepth = -2; // one sheetData only
            }
            --depth;
        }
    }
    return !reader.hasError() && layout.dataTagStart >= 0 && layout.dataBodyEnd >= 0;
}

QString CellXml(const QString &prefix, int row, int col, const QString &style, const QString &fullText)
{
    const QString text = CellTextWithinLimit(fullText);
    const QString styleAttr = style.isEmpty() ? QString() : QStringLiteral(" s=\"%1\"").arg(style.toHtmlEscaped());
    const QString ref = CellRef(row, col);
    if (text.isEmpty())
        return style.isEmpty() ? QString() : QStringLiteral("<%1c r=\"%2\"%3/>").arg(prefix, ref, styleAttr);
    const bool keepBlanks = text.front().isSpace() || text.back().isSpace();
    return QStringLiteral("<%1c r=\"%2\"%3 t=\"inlineStr\"><%1is><%1t%4>%5</%1t></%1is></%1c>")
        .arg(prefix, ref, styleAttr, keepBlanks ? QStringLiteral(" xml:space=\"preserve\"") : QString(),
             EscapeCellText(text));
}

// The row's spans ("1:5") widened to take in the column.
QString WidenSpans(const QString &tag, int col)
{
    static const QRegularExpression spans(QStringLiteral(R"((\sspans\s*=\s*)(["'])([^"']*)\2)"));
    const QRegularExpressionMatch m = spans.match(tag);
    if (!m.hasMatch())
        return tag;
    int low = col;
    int high = col;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(m.captured(3)); it.hasNext();) {
        const int n = it.next().captured().toInt();
        low = std::min(low, n);
        high = std::max(high, n);
    }
    QString out = tag;
    out.replace(m.capturedStart(3), m.capturedLength(3), QStringLiteral("%1:%2").arg(low).arg(high));
    return out;
}

// The dimension's range widened to take in the written cells.
QString WidenDimension(const QString &tag, const QList<WorkbookCellEdit> &edits)
{
    static const QRegularExpression refAttr(QStringLiteral(R"((\sref\s*=\s*)(["'])([^"']*)\2)"));
    const QRegularExpressionMatch m = refAttr.match(tag);
    if (!m.hasMatch())
        return tag;
    const QStringList ends = m.captured(3).split(u':');
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (ends.size() > 2 || !WorkbookText::ParseCellRef(ends.first(), r1, c1) ||
        !WorkbookText::ParseCellRef(ends.last(), r2, c2))
        return tag;
    for (const WorkbookCellEdit &edit : edits) {
        if (edit.text.isEmpty())
            continue;
        r1 = std::min(r1, edit.row);
        c1 = std::min(c1, edit.col);
        r2 = std::max(r2, edit.row);
        c2 = std::max(c2, edit.col);
    }
    QString out = tag;
    out.replace(m.capturedStart(3), m.capturedLength(3), CellRef(r1, c1) + u':' + CellRef(r2, c2));
    return out;
}

// One row with its edited cells, from the original row's text.
QString EditedRow(const QString &xml, const SheetLayout &layout, const RowSpan &row,
                  const std::map<int, QString> &cellEdits)
{
    const QString &p = layout.prefix;
    QString startTag = xml.mid(row.start, row.tagEnd - row.start);
    for (const auto &[col, text] : cellEdits)
        if (!text.isEmpty())
            startTag = WidenSpans(startTag, col);
    if (row.selfClosing) {
        startTag.chop(2);
        startTag += u'>';
    }
    QString body;
    qsizetype from = row.tagEnd;
    auto pending = cellEdits.begin();
    auto flushBefore = [&](int col) {
        for (; pending != cellEdits.end() && pending->first < col; ++pending)
            body += CellXml(p, row.row, pending->first, QString(), pending->second);
    };
    for (const CellSpan &cell : row.cells) {
        flushBefore(cell.col);
        body += xml.mid(from, cell.start - from);
        from = cell.end;
        if (pending != cellEdits.end() && pending->first == cell.col) {
            body += CellXml(p, row.row, cell.col, cell.style, pending->second);
            ++pending;
        } else {
            body += xml.mid(cell.start, cell.end - cell.start);
        }
    }
    // What follows the last cell (an extension list) stays last.
    flushBefore(INT_MAX);
    body += xml.mid(from, row.bodyEnd - from);
    const QString endTag =
        row.selfClosing ? QStringLiteral("</%1row>").arg(p) : xml.mid(row.bodyEnd, row.end - row.bodyEnd);
    return startTag + body + endTag;
}

// Whether an edit would write over a formula, a cell a formula's range or a merged range covers,
// or a value that it was not meant to replace (a formula's empty result, an empty string).
bool WritesOverSomething(const SheetLayout &layout, const QList<WorkbookCellEdit> &edits)
{
    QHash<quint64, bool> replaces;
    // The edited rows of each edited column: each range is looked up once, not once per edit, so
    // the notes of many rows beside as many merges stay quick.
    std::map<int, std::vector<int>> editedRows;
    for (const WorkbookCellEdit &edit : edits) {
        replaces.insert(CellKey(edit.row, edit.col), edit.replaces);
        editedRows[edit.col].push_back(edit.row);
    }
    for (auto &[col, rows] : editedRows)
        std::sort(rows.begin(), rows.end());
    const auto takesAnEdit = [&editedRows](const std::array<int, 4> &r) {
        for (auto col = editedRows.lower_bound(r[1]); col != editedRows.cend() && col->first <= r[3]; ++col) {
            const auto row = std::lower_bound(col->second.cbegin(), col->second.cend(), r[0]);
            if (row != col->second.cend() && *row <= r[2])
                return true;
        }
        return false;
    };
    if (std::any_of(layout.formulaRanges.cbegin(), layout.formulaRanges.cend(), takesAnEdit) ||
        std::any_of(layout.mergedRanges.cbegin(), layout.mergedRanges.cend(), takesAnEdit))
        return true;
    for (const RowSpan &row : layout.rows)
        for (const CellSpan &cell : row.cells) {
            const auto edit = replaces.constFind(CellKey(row.row, cell.col));
            if (edit != replaces.cend() && (cell.formula || (cell.value && !edit.value())))
                return true;
        }
    return false;
}

struct Replacement
{
    qsizetype start = 0;
    qsizetype length = 0;
    QString text;
};

QString NewRows(const SheetLayout &layout, std::map<int, std::map<int, QString>>::const_iterator from,
                std::map<int, std::map<int, QString>>::const_iterator to)
{
    QString text;
    for (auto it = from; it != to; ++it) {
        QString cells;
        for (const auto &[col, cellText] : it->second)
            cells += CellXml(layout.prefix, it->first, col, QString(), cellText);
        if (!cells.isEmpty())
            text += QStringLiteral("<%1row r=\"%2\">%3</%1row>").arg(layout.prefix).arg(it->first).arg(cells);
    }
    return text;
}

// ---- the zip -------------------------------------------------------------------------------

// minizip reads and writes through a descriptor of ours, never by a name: whatever takes the
// name meanwhile, the file written is the one that was made, the file read the one checked.
voidpf ZCALLBACK OpenDescriptor(voidpf opaque, const void *, int mode)
{
    const int fd = ::fcntl(*static_cast<const int *>(opaque), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    FILE *file = ::fdopen(fd, (mode & ZLIB_FILEFUNC_MODE_CREATE) ? "w+b" : "rb");
    if (!file)
        ::close(fd);
    return file;
}

zlib_filefunc64_def DescriptorIo(const int &fd)
{
    zlib_filefunc64_def io{};
    fill_fopen64_filefunc(&io);
    io.zopen64_file = OpenDescriptor;
    io.opaque = const_cast<int *>(&fd);
    return io;
}

class Unzip
{
public:
    explicit Unzip(const int &fd)
        : io(DescriptorIo(fd))
        , file(unzOpen2_64("", &io))
    {}
    ~Unzip()
    {
        if (file)
            unzClose(file);
    }
    zlib_filefunc64_def io;
    unzFile file;
};

struct Entry
{
    QByteArray name;
    QByteArray comment;
    unz_file_info64 info = {};
};

bool CurrentEntry(unzFile zip, Entry &entry)
{
    if (unzGetCurrentFileInfo64(zip, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Room for the terminating zero minizip writes; no buffer at all for an empty field.
    entry.name.resize(qsizetype(entry.info.size_filename));
    entry.comment.resize(qsizetype(entry.info.size_file_comment));
    char *name = entry.name.isEmpty() ? nullptr : entry.name.data();
    char *comment = entry.comment.isEmpty() ? nullptr : entry.comment.data();
    return !entry.name.isEmpty() &&
           unzGetCurrentFileInfo64(zip, &entry.info, name, uLong(entry.name.size() + 1), nullptr, 0, comment,
                                   comment ? uLong(entry.comment.size() + 1) : 0) == UNZ_OK;
}

bool ReadEntry(unzFile zip, QByteArray &data)
{
    // The same cap as the reader's: a part it could read is one this can rewrite.
    constexpr qint64 limit = qint64(128) << 20;
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        return false;
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0 && data.size() + read <= limit)
        data.append(buffer, read);
    return unzCloseCurrentFile(zip) == UNZ_OK && read == 0;
}

zip_fileinfo ZipInfoOf(const Entry &entry)
{
    zip_fileinfo info = {};
    info.dosDate = entry.info.dosDate;
    info.internal_fa = entry.info.internal_fa;
    info.external_fa = entry.info.external_fa;
    return info;
}

// The entry's compressed bytes as they stand, under the same name, method, date and flags.
bool CopyEntryRaw(unzFile from, zipFile to, const Entry &entry)
{
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(from, &method, &level, 1) != UNZ_OK)
        return false;
    const zip_fileinfo info = ZipInfoOf(entry);
    const bool large = entry.info.uncompressed_size >= 0xffffffffu || entry.info.compressed_size >= 0xffffffffu;
    bool ok = zipOpenNewFileInZip4_64(to, entry.name.constData(), &info, nullptr, 0, nullptr, 0,
                                      entry.comment.isEmpty() ? nullptr : entry.comment.constData(), method, level, 1,
                                      -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, entry.info.version,
                                      entry.info.flag & 0x800, large ? 1 : 0) == ZIP_OK;
    char buffer[65536];
    int read = 0;
    while (ok && (read = unzReadCurrentFile(from, buffer, sizeof buffer)) > 0)
        ok = zipWriteInFileInZip(to, buffer, unsigned(read)) == ZIP_OK;
    ok = ok && read == 0;
    unzCloseCurrentFile(from);
    ok = zipCloseFileInZipRaw64(to, entry.info.uncompressed_size, entry.info.crc) == ZIP_OK && ok;
    return ok;
}

bool WriteEntry(zipFile to, const Entry &entry, const QByteArray &data)
{
    const zip_fileinfo info = ZipInfoOf(entry);
    bool ok = zipOpenNewFileInZip4_64(to, entry.name.constData(), &info, nullptr, 0, nullptr, 0,
                                      entry.comment.isEmpty() ? nullptr : entry.comment.constData(), Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      entry.info.version, entry.info.flag & 0x800, 0) == ZIP_OK;
    ok = ok && zipWriteInFileInZip(to, data.constData(), unsigned(data.size())) == ZIP_OK;
    return zipCloseFileInZip(to) == ZIP_OK && ok;
}

// A copy of the package with the sheet part rewritten, every other entry copied raw in order.
bool RewritePackage(int sourceFd, int targetFd, const QString &sheetPart, const QList<WorkbookCellEdit> &edits)
{
    Unzip source(sourceFd);
    if (!source.file)
        return false;
    zlib_filefunc64_def io = DescriptorIo(targetFd);
    zipFile out = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &io);
    if (!out)
        return false;
    bool ok = true;
    bool sheetSeen = false;
    for (int at = unzGoToFirstFile(source.file); ok && at == UNZ_OK; at = unzGoToNextFile(source.file)) {
        Entry entry;
        ok = CurrentEntry(source.file, entry);
        if (!ok)
            break;
        if (QString::fromUtf8(entry.name).compare(sheetPart, Qt::CaseInsensitive) == 0 && !sheetSeen) {
            sheetSeen = true;
            QByteArray xml;
            QByteArray changed;
            ok = ReadEntry(source.file, xml) && WorkbookNotes::SpliceCells(xml, edits, changed) &&
                 WriteEntry(out, entry, changed);
        } else {
            ok = CopyEntryRaw(source.file, out, entry);
        }
    }
    unz_global_info64 global = {};
    QByteArray comment;
    if (unzGetGlobalInfo64(source.file, &global) == UNZ_OK && global.size_comment > 0) {
        comment.resize(qsizetype(global.size_comment));
        if (unzGetGlobalComment(source.file, comment.data(), uLong(comment.size() + 1)) < 0)
            comment.clear();
    }
    ok = zipClose(out, comment.isEmpty() ? nullptr : comment.constData()) == ZIP_OK && ok;
    return ok && sheetSeen;
}

// The cells the book holds once the edits are made.
QHash<quint64, QString> EditedCells(const Workbook &book, const QList<WorkbookCellEdit> &edits)
{
    QHash<quint64, QString> cells;
    cells.reserve(book.CellCount() + edits.size());
    book.ForEachCell([&cells](int row, int col, const QString &text) { cells.insert(CellKey(row, col), text); });
    for (const WorkbookCellEdit &edit : edits) {
        if (edit.text.isEmpty())
            cells.remove(CellKey(edit.row, edit.col));
        else
            cells.insert(CellKey(edit.row, edit.col), CellTextWithinLimit(edit.text));
    }
    return cells;
}

bool HoldsExactly(const QString &path, const QString &sheetName, const QHash<quint64, QString> &cells)
{
    const std::unique_ptr<Workbook> reread = Workbook::Open(path);
    if (!reread || reread->SheetName() != sheetName || reread->CellCount() != cells.size())
        return false;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        if (reread->Cells(int(it.key() >> 32), int(it.key() & 0xffffffffu)) != it.value())
            return false;
    return true;
}

// ---- the copy ------------------------------------------------------------------------------

// The sheet's name when a workbook can hold it, else "Sheet1".
QString CopySheetName(const QString &name, lxw_workbook *out)
{
    // A name is an attribute: no character there can be escaped.
    const bool carried =
        !name.isEmpty() && name.isValidUtf16() && std::none_of(name.cbegin(), name.cend(), [](QChar ch) {
            return ch.unicode() < 0x20 || ch.unicode() == 0xFFFE || ch.unicode() == 0xFFFF;
        });
    if (carried && workbook_validate_sheet_name(out, name.toUtf8().constData()) == LXW_NO_ERROR)
        return name;
    return QStringLiteral("Sheet1");
}

qsizetype CodePoints(const QString &text)
{
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar ch) { return ch.isHighSurrogate(); });
}

// The cell's text escaped for the copy's writer, which counts the escaped characters against a
// cell's limit; text is set to what the copy will read back.
QByteArray CopyCellText(const QString &full, QString &text)
{
    text = CellTextWithinLimit(full);
    QString escaped = EscapeCellText(text, false);
    for (qsizetype over = CodePoints(escaped) - WorkbookNotes::CellTextLimit; over > 0;
         over = CodePoints(escaped) - WorkbookNotes::CellTextLimit) {
        // An escape is seven characters for one.
        text.chop(std::max<qsizetype>(1, over / 7));
        if (!text.isEmpty() && text.back().isHighSurrogate())
            text.chop(1);
        escaped = EscapeCellText(text, false);
    }
    return escaped.toUtf8();
}

// ---- the file system -----------------------------------------------------------------------

std::function<bool(const QString &)> &TemporaryFileHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

bool TemporaryMayGoOn(const FolderTemporary &temporary)
{
    return temporary.IsOpen() && (!TemporaryFileHook() || TemporaryFileHook()(temporary.Path()));
}

// Whether a file or folder may be written: the system allows it and its mode marks it writable
// at all. The system lets an administrator write anything; what is marked read-only stays so.
bool MarkedWritable(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info = {};
    return ::stat(name.constData(), &info) == 0 && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(name.constData(), W_OK) == 0;
}

// A file of the folder opened for reading, a link not followed; closed on every way out.
struct ReadDescriptor
{
    ReadDescriptor(const WorkbookFolder &folder, const QString &name)
        : fd(::openat(folder.Descriptor(), QFile::encodeName(name).constData(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC))
    {}
    ~ReadDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    ReadDescriptor(const ReadDescriptor &) = delete;
    ReadDescriptor &operator=(const ReadDescriptor &) = delete;
    const int fd;
};

// Whether the file carries extended attributes (an access list among them).
bool HasAttributes(int fd)
{
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    return size != 0 && !(size < 0 && errno == ENOTSUP);
}

// Only a plain file known by this one name, that the running user owns, and that has nothing a
// new file in its place would lose, is replaced by its rewritten copy: renaming over a link
// would cut it from its target, a second name would go on showing the old content, and the new
// file belongs to whoever writes it and carries no attributes of the old one.
bool RewritableInPlace(const QString &path, int fd, const struct stat &info)
{
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid() && !HasAttributes(fd) &&
           MarkedWritable(path) && MarkedWritable(QFileInfo(path).absolutePath());
}

// What the owning group of a file may, from the entry the file's own access list gives that group:
// with such a list the mode's group bits are the list's mask, what the most favoured account or
// group named in it may. The mode's bits without a list; none when the list cannot be read.
mode_t OwningGroupBits(const QByteArray &name, mode_t mode)
{
    const mode_t maskOrGroup = (mode >> 3) & 07;
    const ssize_t size = ::getxattr(name.constData(), "system.posix_acl_access", nullptr, 0);
    if (size < 0 && (errno == ENODATA || errno == ENOTSUP))
        return maskOrGroup;
    // The list as the system keeps it: a version, then entries of a tag, permissions and an id.
    constexpr int header = 4;
    constexpr int entrySize = 8;
    constexpr quint16 owningGroup = 0x04;
    QByteArray list(size > 0 ? qsizetype(size) : 0, '\0');
    if (size < header || ::getxattr(name.constData(), "system.posix_acl_access", list.data(), size_t(size)) != size ||
        (size - header) % entrySize != 0)
        return 0;
    const auto number = [&list](qsizetype at, int bytes) {
        quint32 value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = (value << 8) | quint8(list[at + i]);
        return value;
    };
    if (number(0, 4) != 2)
        return 0;
    for (qsizetype at = header; at < list.size(); at += entrySize)
        if (number(at, 2) == owningGroup)
            return mode_t(number(at + 2, 2)) & maskOrGroup;
    return 0;
}

// The copy of a workbook's notes grants nobody what the workbook denies: the owner's and the
// others' bits are the workbook's, and its group's only while the copy belongs to the workbook's
// group (a group the writer is no member of gets nothing); it is always the writer's to write.
bool GiveCopyTheRightsOf(const QString &path, FolderTemporary &copy)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat original = {};
    if (::stat(name.constData(), &original) != 0)
        return copy.SetMode(0444 | S_IWUSR);
    const mode_t bits = (original.st_mode & 0707) | S_IWUSR;
    struct stat wanted = original;
    wanted.st_mode = (original.st_mode & ~mode_t(07777)) | bits | (OwningGroupBits(name, original.st_mode) << 3);
    return copy.TakeModeOf(wanted) || copy.SetMode(bits);
}

// The names of the temporary files a run writes for the workbook, one for each road.
QStringList TemporaryBaseNames(const QString &path)
{
    return {QFileInfo(path).completeBaseName(), QFileInfo(WorkbookNotes::CopyPath(path, 1)).completeBaseName()};
}

// The bytes of a file of ours into the temporary file.
bool CopyInto(const QString &from, FolderTemporary &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    char buffer[65536];
    for (qint64 read = 0; (read = source.read(buffer, sizeof buffer)) != 0;) {
        if (read < 0)
            return false;
        for (qint64 done = 0; done < read;) {
            const ssize_t written = ::write(to.Descriptor(), buffer + done, size_t(read - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
    }
    return true;
}

} // namespace

WorkbookStamp WorkbookStamp::Of(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    return Of(info);
}

WorkbookStamp WorkbookStamp::Of(const struct stat &info)
{
    return {qint64(info.st_size),        quint64(info.st_dev),         quint64(info.st_ino),
            qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec), qint64(info.st_ctim.tv_sec),
            qint64(info.st_ctim.tv_nsec)};
}

namespace WorkbookNotes {

bool SpliceCells(const QByteArray &sheetXml, const QList<WorkbookCellEdit> &edits, QByteArray &out)
{
    // Offsets are counted in the decoded text: only a part that decodes and encodes back to the
    // same bytes can be spliced there.
    const QString xml = QString::fromUtf8(sheetXml);
    if (xml.toUtf8() != sheetXml)
        return false;
    SheetLayout layout;
    if (!ReadLayout(xml, layout) || WritesOverSomething(layout, edits))
        return false;

    std::map<int, std::map<int, QString>> byRow;
    for (const WorkbookCellEdit &edit : edits) {
        if (edit.row <= 0 || edit.col <= 0 || edit.row > Workbook::RowLimit || edit.col > Workbook::ColumnLimit)
            return false;
        byRow[edit.row][edit.col] = edit.text;
    }

    QList<Replacement> replacements;
    if (layout.dimensionStart >= 0)
        replacements.append(
            {layout.dimensionStart, layout.dimensionEnd - layout.dimensionStart,
             WidenDimension(xml.mid(layout.dimensionStart, layout.dimensionEnd - layout.dimensionStart), edits)});
    auto pending = byRow.cbegin();
    for (const RowSpan &row : layout.rows) {
        // Rows that are new go before the first row below them.
        auto firstAtOrBelow = byRow.lower_bound(row.row);
        if (pending != firstAtOrBelow) {
            replacements.append({row.start, 0, NewRows(layout, pending, firstAtOrBelow)});
            pending = firstAtOrBelow;
        }
        if (pending != byRow.cend() && pending->first == row.row) {
            replacements.append({row.start, row.end - row.start, EditedRow(xml, layout, row, pending->second)});
            ++pending;
        }
    }
    const QString tail = NewRows(layout, pending, byRow.cend());
    if (!tail.isEmpty()) {
        if (layout.dataSelfClosing) {
            replacements.append({layout.dataTagStart, layout.dataTagEnd - layout.dataTagStart,
                                 QStringLiteral("<%1sheetData>%2</%1sheetData>").arg(layout.prefix, tail)});
        } else {
            replacements.append({layout.dataBodyEnd, 0, tail});
        }
    }

    std::stable_sort(replacements.begin(), replacements.end(),
                     [](const Replacement &a, const Replacement &b) { return a.start < b.start; });
    QString result;
    result.reserve(xml.size() + 256 * edits.size());
    qsizetype from = 0;
    for (const Replacement &r : replacements) {
        if (r.start < from)
            return false;
        result += QStringView(xml).mid(from, r.start - from);
        result += r.text;
        from = r.start + r.length;
    }
    result += QStringView(xml).mid(from);
    out = result.toUtf8();
    return true;
}

bool SaveInPlace(const QString &path, const Workbook &book, const WorkbookStamp &stamp,
                 const QList<WorkbookCellEdit> &edits)
{
    if (book.SheetPart().isEmpty() || !stamp.IsValid())
        return false;
    const WorkbookFolder folder(path);
    if (!folder.IsOpen())
        return false;
    folder.RemoveLeftovers(TemporaryBaseNames(path));
    const QString name = QFileInfo(path).fileName();
    // The file that was read, by this name and no link, read through this one descriptor.
    const ReadDescriptor source(folder, name);
    struct stat original = {};
    if (source.fd < 0 || ::fstat(source.fd, &original) != 0 || WorkbookStamp::Of(original) != stamp ||
        !RewritableInPlace(path, source.fd, original) || folder.HasOfficeLockFor(name))
        return false;
    FolderTemporary temporary(folder, QFileInfo(path).completeBaseName());
    if (!TemporaryMayGoOn(temporary) || !RewritePackage(source.fd, temporary.Descriptor(), book.SheetPart(), edits))
        return false;
    if (!HoldsExactly(temporary.Path(), book.SheetName(), EditedCells(book, edits)))
        return false;
    // On the disk before it takes the file's place: a crash leaves the old file or the new one.
    // It carries nothing the folder handed down that the file it replaces did not carry.
    if (!temporary.TakeModeOf(original) || HasAttributes(temporary.Descriptor()) || !temporary.Sync())
        return false;
    // Someone may have saved, replaced or opened the file meanwhile: their version stays.
    struct stat now = {};
    if (!folder.Stat(name, now) || WorkbookStamp::Of(now) != stamp || folder.HasOfficeLockFor(name))
        return false;
    if (!temporary.Replace(name))
        return false;
    folder.Sync();
    return true;
}

QString CopyPath(const QString &path, int n)
{
    const QFileInfo info(path);
    const QString suffix = n <= 1 ? QString() : QStringLiteral("(%1)").arg(n);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral("-导入结果") + suffix +
                                       QStringLiteral(".xlsx"));
}

bool SaveCopy(const QString &path, const Workbook &book, const QList<WorkbookCellEdit> &edits, QString *copyPath)
{
    const WorkbookFolder folder(path);
    if (!folder.IsOpen() || !MarkedWritable(folder.Path()))
        return false;
    folder.RemoveLeftovers(TemporaryBaseNames(path));
    // The writer writes by name only: into a folder of ours that nobody else may enter.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString written = scratch.filePath(QStringLiteral("notes.xlsx"));
    QByteArray scratchPath = QFile::encodeName(scratch.path());
    lxw_workbook_options options = {};
    options.tmpdir = scratchPath.data();
    lxw_workbook *out = workbook_new_opt(QFile::encodeName(written).constData(), &options);
    if (!out)
        return false;
    const QString sheetName = CopySheetName(book.SheetName(), out);
    lxw_worksheet *sheet = workbook_add_worksheet(out, sheetName.toUtf8().constData());
    bool ok = sheet != nullptr;
    // What the copy is to read back: each text as far as a cell holds it.
    QHash<quint64, QString> texts;
    const QHash<quint64, QString> cells = EditedCells(book, edits);
    for (auto it = cells.cbegin(); ok && it != cells.cend(); ++it) {
        const int row = int(it.key() >> 32);
        const int col = int(it.key() & 0xffffffffu);
        QString text;
        const QByteArray escaped = CopyCellText(it.value(), text);
        if (text.isEmpty())
            continue;
        texts.insert(it.key(), text);
        ok = row <= LXW_ROW_MAX && col <= LXW_COL_MAX &&
             worksheet_write_string(sheet, lxw_row_t(row - 1), lxw_col_t(col - 1), escaped.constData(), nullptr) ==
                 LXW_NO_ERROR;
    }
    ok = workbook_close(out) == LXW_NO_ERROR && ok;
    // Named only once it opens and holds every text.
    if (!ok || !HoldsExactly(written, sheetName, texts))
        return false;
    FolderTemporary temporary(folder, QFileInfo(CopyPath(path, 1)).completeBaseName());
    if (!TemporaryMayGoOn(temporary) || !CopyInto(written, temporary))
        return false;
    if (!GiveCopyTheRightsOf(path, temporary) || !temporary.Sync())
        return false;
    for (int n = 1; n <= 999; ++n) {
        const QString target = CopyPath(path, n);
        // A taken name is never replaced, also not a link that leads nowhere.
        switch (temporary.NameIfFree(QFileInfo(target).fileName())) {
        case FolderTemporary::Naming::Taken:
            continue;
        case FolderTemporary::Naming::Failed:
            return false;
        case FolderTemporary::Naming::Named:
            folder.Sync();
            if (copyPath)
                *copyPath = target;
            return true;
        }
    }
    return false;
}

Outcome Save(const QString &path, const Workbook &book, const WorkbookStamp &stamp,
             const QList<WorkbookCellEdit> &edits)
{
    if (SaveInPlace(path, book, stamp, edits))
        return {Saved::InPlace, QString()};
    QString copy;
    if (SaveCopy(path, book, edits, &copy))
        return {Saved::Copy, copy};
    return {Saved::Failed, QString()};
}

void SetTemporaryFileHook(std::function<bool(const QString &path)> hook)
{
    TemporaryFileHook() = std::move(hook);
}

} // namespace WorkbookNotes
