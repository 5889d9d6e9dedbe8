// .xlsx: a zip of XML parts. Reads the workbook's sheet list and active tab, the shared
// strings, the styles' number formats and the active sheet's cells.
#include "Workbook.h"
#include "WorkbookReaders.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>
#include <algorithm>
#include <unzip.h>

namespace {

// A small file may inflate to gigabytes: each part and the parts together are capped far
// above what any real roster needs.
namespace XlsxLimits {
// 128 MiB for one part and 256 MiB for all the reads of one package, so two parts at the full
// limit use up the whole allowance.
constexpr qint64 PartBytes = qint64(128) << 20;
constexpr qint64 TotalBytes = qint64(256) << 20;
} // namespace XlsxLimits

// One entry of a .rels part. The target is already a path from the root of the zip, ready for
// XlsxPackage::Read, except for external targets, which stay as written.
struct Relationship
{
    QString type;
    QString target;
};

// The zip container, read with the same minizip that the .xlsx writer of the exports
// uses: QuaZip exports minizip's symbols with its own I/O layer, and the two cannot share
// one process.
class XlsxPackage
{
public:
    // A file that cannot be opened as a zip leaves a null handle. IsOpen reports that, and Read
    // and the destructor both test for it.
    explicit XlsxPackage(const QString &path)
        : zip(unzOpen64(QFile::encodeName(path).constData()))
    {}
    ~XlsxPackage()
    {
        if (zip)
            unzClose(zip);
    }
    bool IsOpen() const { return zip != nullptr; }

    // A part that inflates beyond the limits fails and marks the package as refused.
    bool Read(const QString &name, QByteArray &data)
    {
        // Cleared before any check, so a caller that reuses one buffer never sees the previous
        // part after a failed read.
        data.clear();
        // 2: names compared without letter case, as Excel does.
        if (!zip || refused || unzLocateFile(zip, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        // What the entry says it inflates to is refused at once; what it does is counted below.
        unz_file_info64 info = {};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        // The part limit is compared unsigned and first. A declared size too large for qint64 is
        // caught there and never reaches the signed cast in the second test.
        if (info.uncompressed_size > quint64(XlsxLimits::PartBytes) ||
            inflated + qint64(info.uncompressed_size) > XlsxLimits::TotalBytes) {
            refused = true;
            return false;
        }
        if (unzOpenCurrentFile(zip) != UNZ_OK)
            return false;
        char buffer[65536];
        int read = 0;
        // minizip returns the number of bytes, 0 at the end of the entry and a negative code on
        // error, so the loop ends with read == 0 only after a complete read.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
            inflated += read;
            // Tested before the append, so the buffer never grows past the part limit. The entry's
            // declared size plays no role here, only the bytes that really came out.
            if (data.size() + read > XlsxLimits::PartBytes || inflated > XlsxLimits::TotalBytes) {
                refused = true;
                break;
            }
            data.append(buffer, read);
        }
        // Closing checks the entry's CRC.
        const bool ok = unzCloseCurrentFile(zip) == UNZ_OK && read == 0 && !refused;
        // A part is delivered whole or not at all: bytes gathered before an error or a bad CRC are
        // dropped.
        if (!ok)
            data.clear();
        return ok;
    }
    bool Refused() const { return refused; }

private:
    unzFile zip;
    // Bytes inflated so far over all Read calls. It is never reset, so reading the same part twice
    // counts twice and failed reads count as well.
    qint64 inflated = 0;
    // Sticky: once set, every later Read fails at its first test, whichever part it asks for.
    bool refused = false;
};

// "a/b/../c.xml" style targets, relative to the folder of the part that names them.
QString ResolveTarget(const QString &baseFolder, const QString &target)
{
    // A leading slash means the path starts at the root of the zip and the base folder is ignored.
    // Otherwise "xl/" and "worksheets/sheet1.xml" give "xl/worksheets/sheet1.xml", and "xl/" and
    // "../a.xml" give "a.xml".
    QString path = target.startsWith(u'/') ? target.mid(1) : baseFolder + target;
    QStringList parts;
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            // A ".." above the root is dropped, so the result always stays a path inside the zip.
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (part != u".") {
            parts.append(part);
        }
    }
    return parts.join(u'/');
}

QString RelsPathOf(const QString &part)
{
    // "xl/workbook.xml" becomes "xl/_rels/workbook.xml.rels". For a part in the root lastIndexOf
    // gives -1, so the folder is empty and the whole name follows "_rels/".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

QString FolderOf(const QString &part)
{
    // Keeps the trailing slash, because ResolveTarget joins folder and target without adding one.
    // A part in the root gives an empty folder.
    return part.left(part.lastIndexOf(u'/') + 1);
}

// Maps each relationship's Id to its type and resolved target. XML errors are not reported: the
// entries read up to the error are returned, and a caller that needs a missing one finds an empty
// target or uses its fallback.
QHash<QString, Relationship> ReadRelationships(const QByteArray &xml, const QString &baseFolder)
{
    QHash<QString, Relationship> rels;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"Relationship") {
            const auto attrs = reader.attributes();
            QString target = attrs.value(QStringLiteral("Target")).toString();
            // An external target is an address outside the package, so it must not be resolved as
            // a zip path.
            if (attrs.value(QStringLiteral("TargetMode")) != u"External")
                target = ResolveTarget(baseFolder, target);
            rels.insert(attrs.value(QStringLiteral("Id")).toString(),
                        {attrs.value(QStringLiteral("Type")).toString(), target});
        }
    }
    return rels;
}

// Compares only the end of the type, since the transitional and strict forms of the format use
// different namespace prefixes before the same last word. The callers pass the leading slash too,
// so a longer word with the same ending does not match. With several matches the hash order
// decides which is returned.
QString FindByType(const QHash<QString, Relationship> &rels, QStringView typeEnd, const QString &fallback)
{
    for (const Relationship &rel : rels)
        if (rel.type.endsWith(typeEnd))
            return rel.target;
    return fallback;
}

// Strings may hold characters XML cannot carry, written as _xHHHH_.
QString UnescapeOoxml(const QString &text)
{
    // Most strings hold no escape at all, and this returns them without building a copy character
    // by character.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, so its last underscore sits at i + 6 and must still
        // lie inside the text.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            // Four hex digits exactly: "_x 41A_" or "_x0x41_" are plain text.
            const QStringView digits = QStringView(text).mid(i + 2, 4);
            const bool ok = std::all_of(digits.begin(), digits.end(), [](QChar ch) {
                const char16_t u = ch.unicode();
                return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
            });
            if (ok) {
                out.append(QChar(digits.toUShort(nullptr, 16)));
                // Six here and one from the loop step over the whole escape. A decoded character
                // is not looked at again: "_x005F_x0041_" gives "_x0041_", because after the
                // decoded underscore the scan goes on at "x0041_", which no longer starts an
                // escape.
                i += 6;
                continue;
            }
        }
        out.append(text[i]);
    }
    return out;
}

// The text of an <si> or <is> element: its <t> runs, phonetic runs left out.
QString ReadStringItem(QXmlStreamReader &reader)
{
    // Remembered because the reader moves on: the loop must stop at the end tag of the same
    // element it was called on, which leaves the caller just behind the item.
    const QString itemName = reader.name().toString();
    QString text;
    // Depth of open rPh elements. Their <t> holds a reading aid for the text, which would
    // otherwise be added to the cell's own words.
    int phonetic = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.name() == u"rPh")
                ++phonetic;
            else if (reader.name() == u"t" && phonetic == 0)
                text += reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (reader.isEndElement()) {
            if (reader.name() == u"rPh")
                --phonetic;
            else if (reader.name() == itemName)
                break;
        }
    }
    return UnescapeOoxml(text);
}

// Cells refer to these strings by position, so every <si> adds exactly one entry, even an empty
// one. Skipping one would shift all the texts after it.
bool ReadSharedStrings(const QByteArray &xml, QVector<QString> &strings)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            strings.append(ReadStringItem(reader));
    }
    return !reader.hasError();
}

// For every cell style (index of cellXfs): whether its number format shows a date.
bool ReadDateStyles(const QByteArray &xml, QVector<bool> &dateStyles)
{
    QXmlStreamReader reader(xml);
    // Format codes the workbook defines itself, by numFmtId. They stand before cellXfs in the
    // styles part, so they are known when the xf elements are reached.
    QHash<int, QString> codes;
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto attrs = reader.attributes();
            if (reader.name() == u"numFmt") {
                codes.insert(attrs.value(QStringLiteral("numFmtId")).toInt(),
                             attrs.value(QStringLiteral("formatCode")).toString());
            } else if (reader.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && reader.name() == u"xf") {
                const int id = attrs.value(QStringLiteral("numFmtId")).toInt();
                // A built-in format has no entry in codes, so it is judged by its id with an empty
                // code.
                dateStyles.append(WorkbookText::IsDateFormat(id, codes.value(id)));
            }
        } else if (reader.isEndElement() && reader.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return !reader.hasError();
}

// What the cells of a sheet need from the other parts. It must be filled before ReadSheet, which
// turns indexes into text while it reads.
struct SheetContext
{
    QVector<QString> sharedStrings;
    QVector<bool> dateStyles;
    bool date1904 = false;
};

// Turns the raw <v> text into what the cell shows, by the cell's t attribute. An empty or unknown
// type falls through to the number case, and a value that is no number is returned as it stands,
// so a cell without a value gives empty text.
QString CellText(const QString &type, const QString &value, int style, const SheetContext &context)
{
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        // The index comes from the file: one that is no number or lies outside the table gives an
        // empty cell instead of a read past the end.
        return ok && index >= 0 && index < context.sharedStrings.size() ? context.sharedStrings[index] : QString();
    }
    if (type == u"str" || type == u"e")
        return UnescapeOoxml(value);
    if (type == u"b")
        return value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == u"d") {
        QDateTime stamp = QDateTime::fromString(value, Qt::ISODateWithMs);
        if (!stamp.isValid())
            return value;
        // A stamp at midnight is taken as a plain date: 2024-03-05T00:00:00 gives "2024-03-05",
        // while 2024-03-05T14:30:00 gives "2024-03-05 14:30:00".
        if (stamp.time() == QTime(0, 0))
            return stamp.date().toString(QStringLiteral("yyyy-MM-dd"));
        return stamp.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    // A date is stored as a plain serial number and only its style tells it apart from other
    // numbers. A style outside the table counts as not a date.
    if (style >= 0 && style < context.dateStyles.size() && context.dateStyles[style])
        return WorkbookText::SerialText(number, context.date1904);
    return WorkbookText::NumberText(number);
}

// Reads the sheet in one pass and stores each cell as soon as it is complete. When it returns
// false, the book may already hold the cells read before the bad spot.
bool ReadSheet(const QByteArray &xml, const SheetContext &context, Workbook &book)
{
    QXmlStreamReader reader(xml);
    int row = 0;
    int col = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.name() == u"row") {
            bool ok = false;
            const int r = reader.attributes().value(QStringLiteral("r")).toInt(&ok);
            // The r attribute is optional: a row without it follows the one before, so after row 5
            // it is row 6.
            row = ok && r > 0 ? r : row + 1;
            col = 0;
            // Rows beyond a sheet's last are refused as columns are.
            if (row > Workbook::RowLimit)
                return false;
        } else if (reader.name() == u"mergeCell") {
            int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
            if (!WorkbookText::ParseRangeRef(reader.attributes().value(QStringLiteral("ref")), r1, c1, r2, c2))
                return false;
            book.SetMergedRange(r1, c1, r2, c2);
        } else if (reader.name() == u"c") {
            const auto attrs = reader.attributes();
            int r = row;
            // The position to use when the cell names none: the next column of the current row.
            // ParseCellRef overwrites r and c only when it succeeds.
            int c = col + 1;
            const QStringView ref = attrs.value(QStringLiteral("r"));
            if (!ref.isEmpty() && !WorkbookText::ParseCellRef(ref, r, c))
                return false;
            // ParseCellRef checks the limit itself, but a column that was only counted on has not
            // been checked yet.
            if (c > Workbook::ColumnLimit)
                return false;
            // The named position becomes the base for the next cell: after a cell marked C4, one
            // without a reference is D4.
            row = r;
            col = c;
            const QString type = attrs.value(QStringLiteral("t")).toString();
            // A cell without the s attribute uses the first cell style, index 0.
            const int style = attrs.hasAttribute(QStringLiteral("s")) ? attrs.value(QStringLiteral("s")).toInt() : 0;
            QString value;
            bool inlineText = false;
            bool hasValue = false;
            bool formula = false;
            // Runs to the cell's own end tag, so v, is and f are taken in whatever order they
            // come.
            while (!reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && reader.name() == u"v") {
                    value = reader.readElementText();
                    hasValue = true;
                } else if (reader.isStartElement() && reader.name() == u"is") {
                    value = ReadStringItem(reader);
                    inlineText = true;
                    hasValue = true;
                } else if (reader.isStartElement() && reader.name() == u"f") {
                    formula = true;
                    // A shared or array formula names the cells it covers; a range that is not
                    // one a sheet can hold makes the file no workbook.
                    const QStringView range = reader.attributes().value(QStringLiteral("ref"));
                    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
                    if (!range.isEmpty()) {
                        if (!WorkbookText::ParseRangeRef(range, r1, c1, r2, c2))
                            return false;
                        book.SetFormulaRange(r1, c1, r2, c2);
                    }
                } else if (reader.isEndElement() && reader.name() == u"c") {
                    break;
                }
            }
            // Inline text skips CellText: ReadStringItem has already unescaped it, and the number
            // case would turn a text such as "0012" into a number.
            book.SetCell(row, col, inlineText ? value : CellText(type, value, style, context));
            // A cell that carries only a style is stored as empty text but not marked as held.
            if (formula || hasValue)
                book.SetHeld(row, col, formula);
        }
    }
    return !reader.hasError();
}

} // namespace

// Reads a reference such as "AB12": A gives 1, B gives 1 * 26 + 2 = 28, so column 28, row 12. Both
// are counted from 1. Dollar signs are not accepted, and row and col stay untouched on failure.
bool WorkbookText::ParseCellRef(QStringView ref, int &row, int &col)
{
    int c = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        const char16_t ch = ref[i].toUpper().unicode();
        if (ch < u'A' || ch > u'Z')
            return false;
        c = c * 26 + (ch - u'A' + 1);
        // Tested after every letter, so a long run of letters fails here before c can overflow.
        if (c > Workbook::ColumnLimit)
            return false;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (i == 0 || !ok || r <= 0 || r > Workbook::RowLimit)
        return false;
    row = r;
    col = c;
    return true;
}

// Gives the corners in order whichever way they are written: "C5:A2" becomes rows 2 to 5 and
// columns 1 to 3. A single reference without a colon is a range of one cell.
bool WorkbookText::ParseRangeRef(QStringView ref, int &row1, int &col1, int &row2, int &col2)
{
    const qsizetype colon = ref.indexOf(u':');
    const QStringView first = colon < 0 ? ref : ref.left(colon);
    const QStringView last = colon < 0 ? ref : ref.mid(colon + 1);
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!ParseCellRef(first, r1, c1) || !ParseCellRef(last, r2, c2))
        return false;
    row1 = std::min(r1, r2);
    col1 = std::min(c1, c2);
    row2 = std::max(r1, r2);
    col2 = std::max(c1, c2);
    return true;
}

bool ReadXlsxWorkbook(const QString &path, Workbook &book)
{
    XlsxPackage package(path);
    if (!package.IsOpen())
        return false;

    QByteArray data;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    // The package's root relationships name the main part. If they cannot be read, the usual path
    // is kept.
    if (package.Read(QStringLiteral("_rels/.rels"), data))
        workbookPart = FindByType(ReadRelationships(data, QString()), u"/officeDocument", workbookPart);
    const QString folder = FolderOf(workbookPart);
    QHash<QString, Relationship> rels;
    // Read before the workbook part, because each sheet element there gives only a relationship
    // id, which is looked up during the parse.
    if (package.Read(RelsPathOf(workbookPart), data))
        rels = ReadRelationships(data, folder);

    // The sheet list, in tab order, and which tab is active.
    if (!package.Read(workbookPart, data))
        return false;
    SheetContext context;
    QStringList sheetNames;
    QStringList sheetTargets;
    int activeTab = 0;
    {
        QXmlStreamReader reader(data);
        while (!reader.atEnd()) {
            reader.readNext();
            if (!reader.isStartElement())
                continue;
            const auto attrs = reader.attributes();
            if (reader.name() == u"workbookPr") {
                const QStringView flag = attrs.value(QStringLiteral("date1904"));
                context.date1904 = flag == u"1" || flag == u"true";
            } else if (reader.name() == u"workbookView") {
                activeTab = attrs.value(QStringLiteral("activeTab")).toInt();
            } else if (reader.name() == u"sheet") {
                QString id;
                // The id attribute carries a namespace prefix, so it is searched by its local
                // name. The sheet's own number is called sheetId and does not match.
                for (const QXmlStreamAttribute &attr : attrs)
                    if (attr.name() == u"id")
                        id = attr.value().toString();
                sheetNames.append(attrs.value(QStringLiteral("name")).toString());
                // An unknown id appends an empty target, which keeps names and targets in step. It
                // matters only if that sheet is the active one, and is then refused below.
                sheetTargets.append(rels.value(id).target);
            }
        }
        if (reader.hasError() || sheetNames.isEmpty())
            return false;
    }
    // An active tab outside the list falls back to the first sheet.
    if (activeTab < 0 || activeTab >= sheetNames.size())
        activeTab = 0;

    const QString stringsPart = FindByType(rels, u"/sharedStrings", folder + QStringLiteral("sharedStrings.xml"));
    // A workbook may have no shared strings, so a missing part is accepted, while a broken one
    // fails. A part refused for its size does not pass as missing, since every later Read then
    // fails, the sheet's included.
    if (package.Read(stringsPart, data) && !ReadSharedStrings(data, context.sharedStrings))
        return false;
    const QString stylesPart = FindByType(rels, u"/styles", folder + QStringLiteral("styles.xml"));
    if (package.Read(stylesPart, data) && !ReadDateStyles(data, context.dateStyles))
        return false;

    const QString sheetPart = sheetTargets[activeTab];
    if (sheetPart.isEmpty() || !package.Read(sheetPart, data) || package.Refused())
        return false;
    book.SetSheetName(sheetNames[activeTab]);
    book.SetSheetPart(sheetPart);
    return ReadSheet(data, context, book);
}
