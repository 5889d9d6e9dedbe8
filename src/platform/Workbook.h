#pragma once
// A workbook opened for reading: the cell texts of its active sheet, the way a user sees
// them typed (numbers without a trailing ".0", dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd hh:mm:ss"). .xlsx through minizip, .xls through FreeXL.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <memory>
#include <set>

class Workbook
{
public:
    enum class Status {
        Ok,
        NoReader,  // the file type has no reader
        NotOpened, // missing, unreadable, corrupt or not a workbook
    };

    // Opens the file, reads its active sheet (the one the workbook marks active, else the
    // first) and closes the file again. nullptr on failure, with the reason in status.
    static std::unique_ptr<Workbook> Open(const QString &path, Status *status = nullptr);
    // Whether a file of this name has a reader at all (by its extension).
    static bool HasReaderFor(const QString &path);

    // The largest sheet a workbook holds; a file naming a cell beyond it is not a workbook.
    static constexpr int RowLimit = 1048576;
    static constexpr int ColumnLimit = 16384;

    // The text of a cell, 1-based; "" for an empty or absent cell.
    QString Cells(int row, int col) const;
    // Whether the cell holds anything as the file writes it: a text, a value whose text is
    // empty, or a formula (also one that has no saved result, or a cell a shared or array
    // formula's range covers). Whoever writes into the file leaves such cells alone.
    bool Holds(int row, int col) const;
    // Whether any cell of the column holds a formula.
    bool HasFormulaIn(int col) const;
    // The first row below row with a cell that holds something of its own (a text, a value or
    // a formula); 0 when there is none. Walks the rows of a sheet without its empty ones.
    int NextRow(int row) const;
    // The last column of the merged range that takes in the cell; 0 when none does. Whoever
    // writes into the file leaves merged ranges alone: the merge would hide what is written there.
    int MergedRangeEnd(int row, int col) const;
    QString SheetName() const { return sheetName; }
    // The zip part that holds the active sheet of an .xlsx ("xl/worksheets/sheet2.xml"); "" for
    // an .xls. Whoever writes back into the file edits that part alone.
    QString SheetPart() const { return sheetPart; }
    // The last row and column that hold anything (Holds).
    int LastRow() const { return lastRow; }
    int LastColumn() const { return lastColumn; }
    // Forgets the cells; the file itself is closed as soon as it has been read.
    void Close();

    // Readers fill a workbook cell by cell.
    void SetCell(int row, int col, const QString &text);
    // A cell written with a value whose text is empty, or with a formula.
    void SetHeld(int row, int col, bool formula);
    // The cells a shared or array formula covers.
    void SetFormulaRange(int row1, int col1, int row2, int col2);
    void SetMergedRange(int row1, int col1, int row2, int col2);
    void SetSheetName(const QString &name) { sheetName = name; }
    void SetSheetPart(const QString &part) { sheetPart = part; }

    // Every non-empty cell, in no particular order: f(row, col, text).
    template <typename F> void ForEachCell(F &&f) const
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            f(int(it.key() >> 32), int(it.key() & 0xffffffffu), it.value());
    }
    qsizetype CellCount() const { return cells.size(); }
    // Every merged range, in no particular order: f(row1, col1, row2, col2).
    template <typename F> void ForEachMergedRange(F &&f) const
    {
        for (const Range &r : mergedRanges)
            f(r.row1, r.col1, r.row2, r.col2);
    }

private:
    struct Range
    {
        int row1, col1, row2, col2;
    };
    void Extend(int row, int col);
    static bool Within(int row, int col) { return row > 0 && col > 0 && row <= RowLimit && col <= ColumnLimit; }

    QHash<quint64, QString> cells;
    // Cells held without a text, and the columns that hold a formula or a formula's range.
    QSet<quint64> held;
    QSet<int> formulaColumns;
    QList<Range> formulaRanges;
    QList<Range> mergedRanges;
    // The rows that hold a cell, in order.
    std::set<int> rows;
    QString sheetName;
    QString sheetPart;
    int lastRow = 0;
    int lastColumn = 0;
};

// Text rules the two readers share.
namespace WorkbookText {
// A number as its shortest text of 15 significant digits ("3", "0.5", "-12.25").
QString NumberText(double value);
// A date serial: "yyyy-MM-dd" at midnight, "hh:mm:ss" below one day, else both.
QString SerialText(double serial, bool date1904);
// Whether a number format code shows a date or time.
bool IsDateFormat(int numFmtId, const QString &code);
// "BC12" -> column 55, row 12; false when the reference is not one.
bool ParseCellRef(QStringView ref, int &row, int &col);
// "B2:C9" (or one cell, "B2") as its corners, top left first.
bool ParseRangeRef(QStringView ref, int &row1, int &col1, int &row2, int &col2);
} // namespace WorkbookText
