#pragma once
// The frame every spreadsheet import of the data module runs on: it opens the workbook, finds
// the title row and the columns by the importer's keyword tests, asks the user to go on, sends
// one request per data row, handles failed rows by the importer's policy (notes written back
// into the workbook, or a question at every failure) and leaves a closing text. An importer is
// a profile: its tables, its row reader and its request.

#include "BusyWork.h"
#include "Json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class TDM;
class Workbook;

namespace SheetImport {

enum class Match {
    Exact,         // the trimmed cell text equals the word
    ExactUpper,    // the upper-cased, trimmed cell text equals the word
    Contained,     // the word occurs in the cell text
    ContainedUpper // the word occurs in the upper-cased cell text
};

// One keyword test on a cell; an absent term holds when the word does not match.
struct Term
{
    QString word;
    Match mode = Match::Exact;
    bool absent = false;
};

inline Term Is(const QString &word)
{
    return {word, Match::Exact};
}
inline Term IsUpper(const QString &word)
{
    return {word, Match::ExactUpper};
}
inline Term Has(const QString &word)
{
    return {word, Match::Contained};
}
inline Term HasUpper(const QString &word)
{
    return {word, Match::ContainedUpper};
}
inline Term Lacks(const QString &word)
{
    return {word, Match::Contained, true};
}

bool Matches(const QString &cell, const Term &term);

// A cell passes a test when every term of one of its alternatives holds.
struct CellTest
{
    std::vector<std::vector<Term>> any;
    bool Passes(const QString &cell) const;
};

// Each word alone passes (the usual keyword list).
CellTest AnyOf(std::initializer_list<Term> terms);
// The alternatives of several tests as one.
CellTest Either(std::initializer_list<CellTest> tests);

// A kind of column the importer knows, by its request key.
struct Role
{
    QString key;
    CellTest test;
};

// Column of each role, in the profile's role order; -1 where the title row has none.
using Columns = std::vector<int>;

// One data row: the trimmed texts of the roles that have a column ("" for the others).
struct Row
{
    int number = 0;
    QStringList values;
    // The sheet, for readers that need a cell outside the roles; may be null in tests.
    const Workbook *sheet = nullptr;

    QString &operator[](int role) { return values[role]; }
    const QString &operator[](int role) const { return values[role]; }
};

enum class Verdict {
    Send,      // the row gets its request
    Skip,      // passed over: no request, no note, counted in the closing text
    Stop,      // the data end here
    Unreadable // a value the importer cannot convert: the read error ends the loop
};

enum class FailurePolicy {
    AskEachTime,   // every failed row asks whether to stop; nothing is written
    MarkAndAskOnce // failed rows are noted in the sheet; the first failure asks once
};

struct Request
{
    QString interfaceName;
    QString urlPart;
    Json body;
};

// Title row search and header scan, as the frame runs them.
int FindTitleRow(const Workbook &sheet, const CellTest &title);
// Assigns columns 1 .. limit of the title row to the roles; returns the scan's end column (the
// column of the second empty header cell, or limit + 1).
int ScanHeaders(const Workbook &sheet, int titleRow, const std::vector<Role> &roles, int limit, Columns &columns);

// Row rules several importers share.
bool AllEmpty(std::initializer_list<QString> texts);
bool ContainsAny(const QString &text, std::initializer_list<const char16_t *> words);
// A unit whose "体育局" comes after its first character loses every "体育局"; one that begins
// with it stays whole.
QString CleanUnit(const QString &unit);

// What the closing needs of a run, for the after-loop steps too.
void ShowProgress(QLabel *progress, const QString &text);
void RunProgressHook(TDM &dm, int value);

// The note column's header and the closing texts. A column that notes rows of unknown outcome
// (the answer lost, the service may have done them) says so in its header, and each such note
// begins with UnknownNoteLead.
inline const QString NoteHeader = QStringLiteral("导入失败原因");
inline const QString UnknownNoteHeader = QStringLiteral("导入结果未知原因");
inline const QString MixedNoteHeader = QStringLiteral("导入失败或结果未知原因");
inline const QString UnknownNoteLead = QStringLiteral("结果未知（可能已导入）：");
// A note that says the row may be in already: written so by this run or one before.
bool IsUnknownNote(const QString &note);
// The question after a row whose outcome is unknown, from what its write does (OutcomeWords.h):
// "添加破纪录信息的结果未知，可能已经完成，是否终止导入进程？".
QString UnknownStopQuestion(const QString &act);
inline const QString ReadErrorMessage = QStringLiteral("Excel文档读取错误，终止导入");
inline const QString EmptySheetMessage = QStringLiteral("该文档只有标题行，没有可导入的数据！");
// The same words as for a drop on a page greyed for its work.
inline const QString &BusyMessage = BusyWork::DropRefusal;

} // namespace SheetImport

struct SheetImportProfile
{
    SheetImport::CellTest title;
    QString titleMissingMessage;
    std::vector<SheetImport::Role> roles;
    int columnLimit = 29;
    // Whether the columns found are enough; the message when they are not.
    std::function<bool(const SheetImport::Columns &)> required;
    QString requiredMissingMessage;
    // The user confirms before the first row when this is not empty.
    QString confirmLead = QStringLiteral("该文档数据符合导入条件。");
    // The function pass is fetched again right after the confirmation.
    bool refreshPassAfterConfirm = false;
    // The roles the row reader reads (empty: all); a later row with text in one of their
    // columns is data the stop rule left unread.
    std::vector<int> readRoles;
    // Clean-up, stop and skip rules of a row whose role values have been read.
    std::function<SheetImport::Verdict(SheetImport::Row &)> readRow;
    std::function<SheetImport::Request(const SheetImport::Row &)> request;
    // What the importer keeps of a successful reply (optional).
    std::function<void(const SheetImport::Row &, const Json &reply)> succeeded;
    SheetImport::FailurePolicy policy = SheetImport::FailurePolicy::MarkAndAskOnce;
    // Follows the service's message in the failure question; begins with "\r\r".
    QString stopQuestion;
    // What a row's write does ("添加破纪录信息"): the question and the progress of a row whose
    // outcome is unknown name it in place of the failure.
    QString act;
    // AskEachTime: the question starts with "第<n>行,\r".
    bool askWithRowNumber = false;
    // MarkAndAskOnce: the progress text of a failure once nobody is asked ("%1" the row).
    QString laterFailureText = QStringLiteral("正在导入第%1行，");
    // Work after the row loop; returns its part of the closing text ("" for none).
    std::function<QString(TDM &, QLabel *)> afterLoop;
};

// Runs an import: -1 when it ended before the confirmation (or before the row loop when the
// profile asks nothing), 0 from then on. progress may be nullptr.
int RunSheetImport(TDM &dm, const QString &path, const SheetImportProfile &profile, QLabel *progress);
