/*
 * Keeps one sheet of a workbook in memory, so the file need not stay open. Opening checks the
 * extension, then the first bytes, and passes an empty workbook to the matching reader to fill.
 * Texts, cells held without a text, formula ranges and merged ranges are stored apart, and the
 * queries combine them. The setters drop positions outside the sheet limits and keep the last row
 * and column up to date. The text functions at the end turn numbers and date serials into what a
 * cell shows.
 */
#include "Workbook.h"

#include "WorkbookReaders.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

enum class Kind { None, Xlsx, Xls };

Kind KindByName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"xlsx" || suffix == u"xlsm" || suffix == u"xltx" || suffix == u"xltm")
        return Kind::Xlsx;
    if (suffix == u"xls" || suffix == u"xlt")
        return Kind::Xls;
    return Kind::None;
}

// The container decides the reader: an .xls that is really an .xlsx opens all the same.
Kind KindByContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Kind::None;
    // A file shorter than a signature matches neither and ends as NotOpened.
    const QByteArray head = file.read(8);
    if (head.startsWith("PK\x03\x04"))
        return Kind::Xlsx;
    if (head == QByteArray::fromHex("d0cf11e0a1b11ae1"))
        return Kind::Xls;
    return Kind::None;
}

quint64 CellKey(int row, int col)
{
    // The row fills the upper 32 bits and the column the lower: row 2, column 3 gives
    // 0x0000000200000003. ForEachCell takes the key apart the same way, so both must change
    // together.
    return (quint64(quint32(row)) << 32) | quint32(col);
}

} // namespace

bool Workbook::HasReaderFor(const QString &path)
{
    return KindByName(path) != Kind::None;
}

std::unique_ptr<Workbook> Workbook::Open(const QString &path, Status *status)
{
    auto fail = [status](Status why) {
        if (status)
            *status = why;
        return std::unique_ptr<Workbook>();
    };
    // The name is judged before the file is touched, so a missing "a.csv" gives NoReader and a
    // missing "a.xlsx" gives NotOpened.
    if (!HasReaderFor(path))
        return fail(Status::NoReader);
    auto book = std::make_unique<Workbook>();
    bool read = false;
    switch (KindByContent(path)) {
    case Kind::Xlsx:
        read = ReadXlsxWorkbook(path, *book);
        break;
    case Kind::Xls:
        read = ReadXlsWorkbook(path, *book);
        break;
    case Kind::None:
        break;
    }
    // A reader that fails halfway may have stored cells; the whole book is dropped with them.
    if (!read)
        return fail(Status::NotOpened);
    if (status)
        *status = Status::Ok;
    return book;
}

QString Workbook::Cells(int row, int col) const
{
    return cells.value(CellKey(row, col));
}

bool Workbook::Holds(int row, int col) const
{
    const quint64 key = CellKey(row, col);
    if (cells.contains(key) || held.contains(key))
        return true;
    // Only a column with a formula can lie in a formula's range.
    return formulaColumns.contains(col) &&
           std::any_of(formulaRanges.cbegin(), formulaRanges.cend(), [row, col](const Range &r) {
               return row >= r.row1 && row <= r.row2 && col >= r.col1 && col <= r.col2;
           });
}

bool Workbook::HasFormulaIn(int col) const
{
    return formulaColumns.contains(col);
}

int Workbook::NextRow(int row) const
{
    // Rows start at 1, so 0 can both start a walk and end it: with rows 2 and 5 filled, 0 gives 2,
    // 2 gives 5 and 5 gives 0.
    const auto next = rows.upper_bound(row);
    return next == rows.cend() ? 0 : *next;
}

int Workbook::MergedRangeEnd(int row, int col) const
{
    int last = 0;
    for (const Range &r : mergedRanges)
        if (col >= r.col1 && col <= r.col2 && row >= r.row1 && row <= r.row2)
            last = std::max(last, r.col2);
    return last;
}

void Workbook::SetCell(int row, int col, const QString &text)
{
    if (!Within(row, col) || text.isEmpty())
        return;
    cells.insert(CellKey(row, col), text);
    rows.insert(row);
    Extend(row, col);
}

void Workbook::SetHeld(int row, int col, bool formula)
{
    if (!Within(row, col))
        return;
    if (formula)
        formulaColumns.insert(col);
    // A formula with a saved text stays in cells alone; its column has been noted above either
    // way.
    if (!cells.contains(CellKey(row, col)))
        held.insert(CellKey(row, col));
    rows.insert(row);
    Extend(row, col);
}

void Workbook::SetFormulaRange(int row1, int col1, int row2, int col2)
{
    if (!Within(row1, col1) || !Within(row2, col2) || row2 < row1 || col2 < col1)
        return;
    formulaRanges.append({row1, col1, row2, col2});
    for (int col = col1; col <= col2; ++col)
        formulaColumns.insert(col);
    // The rows are not added to the walk of NextRow, since a covered cell need not have anything
    // of its own. LastRow can therefore lie below the last row NextRow finds.
    Extend(row2, col2);
}

void Workbook::SetMergedRange(int row1, int col1, int row2, int col2)
{
    if (Within(row1, col1) && Within(row2, col2) && row2 >= row1 && col2 >= col1)
        mergedRanges.append({row1, col1, row2, col2});
}

void Workbook::Extend(int row, int col)
{
    lastRow = std::max(lastRow, row);
    lastColumn = std::max(lastColumn, col);
}

void Workbook::Close()
{
    cells.clear();
    held.clear();
    formulaColumns.clear();
    formulaRanges.clear();
    mergedRanges.clear();
    rows.clear();
    lastRow = 0;
    lastColumn = 0;
}

namespace WorkbookText {

QString NumberText(double value)
{
    // The test for zero also catches negative zero, which would otherwise come out as "-0".
    if (value == 0 || !std::isfinite(value))
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

QString SerialText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return NumberText(serial);
    // Rounding to whole seconds comes before the split, so a time just short of midnight carries
    // into the next day: 0.999999 becomes 86400 seconds, which is day 1 at 00:00:00.
    const qint64 seconds = std::llround(serial * 86400.0);
    const qint64 days = seconds / 86400;
    const int secondOfDay = int(seconds % 86400);
    const QTime time = QTime(0, 0).addSecs(secondOfDay);
    if (days == 0 && secondOfDay != 0)
        return time.toString(QStringLiteral("hh:mm:ss"));
    // 1900 system: day 1 is 1900-01-01 and day 60 the leap day 1900 never had.
    QDate date;
    // The two 1900 bases differ by a day to step over that leap day: serial 59 is 1900-02-28, and
    // 60 and 61 both give 1900-03-01. From there on 45000.5 reads "2023-03-15 12:00:00".
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days < 61)
        date = QDate(1899, 12, 31).addDays(days);
    else
        date = QDate(1899, 12, 30).addDays(days);
    const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (secondOfDay == 0)
        return dateText;
    return dateText + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
}

bool IsDateFormat(int numFmtId, const QString &code)
{
    // Built-in date and time formats, the East Asian ones included.
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36) ||
        (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    if (code.isEmpty())
        return false;
    // Quoted text, escaped characters and [colour]/[condition] sections carry no date parts;
    // the elapsed-time brackets [h] [mm] [ss] do.
    static const QRegularExpression noise(QStringLiteral(R"("[^"]*"|\\.|_.|\*.|\[(?![hms]+\])[^\]]*\])"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString plain = code;
    // The noise goes before the cut at the semicolon, as quoted text may contain one. For
    // 0"d";yyyy this leaves 0;yyyy, then 0, which is no date.
    plain.remove(noise);
    // Only the first section (positive numbers) decides.
    plain = plain.section(u';', 0, 0);
    static const QRegularExpression dateParts(QStringLiteral("[ymdhs]"), QRegularExpression::CaseInsensitiveOption);
    return plain.contains(dateParts);
}

} // namespace WorkbookText
