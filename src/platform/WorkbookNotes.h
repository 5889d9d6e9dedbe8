#pragma once
// Notes written back into the workbook an import read. An .xlsx is changed in place, and only
// when the changed file reads back whole, the original has not changed since it was read, no
// spreadsheet program holds it open, and it is a plain file of one name that the running user
// owns and may write, without extended attributes or an access list its replacement would lose;
// an .xls is never changed: its notes go into an .xlsx copy beside it, as do those of an .xlsx
// that cannot be changed safely. Whatever is written is on disk before it takes the file's place
// or name, it is written through the descriptor that made it, a name someone else has is never
// taken, a file written carries no access list a folder hands down to new files, and a cell that
// holds a formula or a value is never written over.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class Workbook;
struct stat;

// What the file looked like when it was read; a file changed, replaced or touched since is never
// replaced.
struct WorkbookStamp
{
    qint64 size = -1;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedSeconds = 0;
    qint64 changedNanoseconds = 0;

    static WorkbookStamp Of(const QString &path);
    static WorkbookStamp Of(const struct stat &info);
    bool IsValid() const { return size >= 0; }
    bool operator==(const WorkbookStamp &other) const = default;
};

struct WorkbookCellEdit
{
    int row = 0;
    int col = 0;
    QString text; // "" empties the cell
    // The cell's text is an earlier note that this one takes the place of; without it only a
    // cell that holds nothing is written.
    bool replaces = false;
};

namespace WorkbookNotes {

enum class Saved { InPlace, Copy, Failed };

struct Outcome
{
    Saved saved = Saved::Failed;
    QString copyPath; // where the notes went when they went into a copy
};

// Writes the edits into the active sheet of the workbook that book was read from.
Outcome Save(const QString &path, const Workbook &book, const WorkbookStamp &stamp,
             const QList<WorkbookCellEdit> &edits);

// The longest text a cell holds; a longer note is cut there.
inline constexpr qsizetype CellTextLimit = 32767;

// The two roads of Save.
bool SaveInPlace(const QString &path, const Workbook &book, const WorkbookStamp &stamp,
                 const QList<WorkbookCellEdit> &edits);
bool SaveCopy(const QString &path, const Workbook &book, const QList<WorkbookCellEdit> &edits, QString *copyPath);

// "<name>-导入结果.xlsx" beside the file; from the second on "<name>-导入结果(n).xlsx".
QString CopyPath(const QString &path, int n);

// The sheet part's XML with the cells written as inline strings (or emptied), the dimension
// and the rows' spans widened; false when the part is not one this can change safely or an edit
// would write over a formula, a formula's range, a merged range or a value it does not replace.
bool SpliceCells(const QByteArray &sheetXml, const QList<WorkbookCellEdit> &edits, QByteArray &out);

// For tests: called with the path of each temporary file once it exists; false makes that write
// fail as a full disk would.
void SetTemporaryFileHook(std::function<bool(const QString &path)> hook);

} // namespace WorkbookNotes
