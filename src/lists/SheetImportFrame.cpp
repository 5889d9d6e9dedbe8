#include "SheetImportFrame.h"

#include "BusyWork.h"
#include "DataModule.h"
#include "DialogService.h"
#include "Interface_Function.h"
#include "LostWrites.h"
#include "PageRun.h"
#include "PastedTable.h"
#include "SheetImportNotes.h"
#include "TextUtil.h"
#include "Workbook.h"
#include "WorkbookNotes.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <algorithm>

namespace SheetImport {

bool Matches(const QString &cell, const Term &term)
{
    bool hit = false;
    switch (term.mode) {
    case Match::Exact:
        hit = TrimText(cell) == term.word;
        break;
    case Match::ExactUpper:
        hit = TrimText(cell.toUpper()) == term.word;
        break;
    case Match::Contained:
        hit = cell.contains(term.word);
        break;
    case Match::ContainedUpper:
        hit = cell.toUpper().contains(term.word);
        break;
    }
    return hit != term.absent;
}

bool CellTest::Passes(const QString &cell) const
{
    return std::any_of(any.begin(), any.end(), [&cell](const std::vector<Term> &terms) {
        return std::all_of(terms.begin(), terms.end(), [&cell](const Term &term) { return Matches(cell, term); });
    });
}

CellTest AnyOf(std::initializer_list<Term> terms)
{
    CellTest test;
    for (const Term &term : terms)
        test.any.push_back({term});
    return test;
}

CellTest Either(std::initializer_list<CellTest> tests)
{
    CellTest joined;
    for (const CellTest &test : tests)
        joined.any.insert(joined.any.end(), test.any.begin(), test.any.end());
    return joined;
}

int FindTitleRow(const Workbook &sheet, const CellTest &title)
{
    for (int row = 1; row <= 10; ++row)
        for (int col = 1; col <= 10; ++col) {
            const QString cell = sheet.Cells(row, col);
            if (!TrimText(cell).isEmpty() && title.Passes(cell))
                return row;
        }
    return -1;
}

int ScanHeaders(const Workbook &sheet, int titleRow, const std::vector<Role> &roles, int limit, Columns &columns)
{
    columns.assign(roles.size(), -1);
    int empty = 0;
    for (int col = 1; col <= limit; ++col) {
        const QString cell = sheet.Cells(titleRow, col);
        if (TrimText(cell).isEmpty()) {
            // Any two empty headers end the scan, adjacent or not.
            if (++empty == 2)
                return col;
            continue;
        }
        for (size_t role = 0; role < roles.size(); ++role)
            if (roles[role].test.Passes(cell)) {
                columns[role] = col;
                break;
            }
    }
    return limit + 1;
}

bool AllEmpty(std::initializer_list<QString> texts)
{
    return std::all_of(texts.begin(), texts.end(), [](const QString &text) { return text.isEmpty(); });
}

bool ContainsAny(const QString &text, std::initializer_list<const char16_t *> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&text](const char16_t *word) { return text.contains(QString::fromUtf16(word)); });
}

QString CleanUnit(const QString &unit)
{
    const QString bureau = QStringLiteral("体育局");
    return unit.indexOf(bureau) >= 1 ? TDM::ReplaceText(unit, bureau, QString()) : unit;
}

bool IsUnknownNote(const QString &note)
{
    const QString text = TrimText(note);
    return text.startsWith(UnknownNoteLead) || text.contains(QStringLiteral("可能已经完成"));
}

QString UnknownStopQuestion(const QString &act)
{
    return QStringLiteral("\r\r") + UnknownActClause(act) + QStringLiteral("，是否终止导入进程？");
}

void ShowProgress(QLabel *progress, const QString &text)
{
    if (progress)
        progress->setText(text);
}

void RunProgressHook(TDM &dm, int value)
{
    if (dm.ProgressHook)
        dm.ProgressHook(value);
}

} // namespace SheetImport

namespace {

using namespace SheetImport;

void RunCallHook(TDM &dm, const CallHook &hook)
{
    if (hook)
        hook(dm.InterfaceFunc.get());
}

// Holds the data module's import flag for one run, so that no second import starts from the
// events a running one lets through.
class RunningFlag
{
public:
    explicit RunningFlag(TDM &dm)
        : dm(dm)
    {
        dm.SheetImportRunning = true;
    }
    ~RunningFlag() { dm.SheetImportRunning = false; }
    RunningFlag(const RunningFlag &) = delete;
    RunningFlag &operator=(const RunningFlag &) = delete;

private:
    TDM &dm;
};

// The after-call hook on every way out once the before-call hook has run.
class AfterCallGuard
{
public:
    explicit AfterCallGuard(TDM &dm)
        : dm(dm)
    {
        RunCallHook(dm, dm.BeforeCallHook);
    }
    ~AfterCallGuard() { RunCallHook(dm, dm.AfterCallHook); }
    AfterCallGuard(const AfterCallGuard &) = delete;
    AfterCallGuard &operator=(const AfterCallGuard &) = delete;

private:
    TDM &dm;
};

// Who a row is about, by its name column when the sheet has one ("张三").
QString RowSubject(const SheetImportProfile &profile, const Row &row)
{
    static const QStringList nameKeys = {QStringLiteral("name"), QStringLiteral("athletename"),
                                         QStringLiteral("athletenames"), QStringLiteral("staffname")};
    for (size_t role = 0; role < profile.roles.size() && role < size_t(row.values.size()); ++role)
        if (nameKeys.contains(profile.roles[role].key))
            return row.values[qsizetype(role)];
    return QString();
}

// One run from the confirmation on: the row loop and the closing.
class RowLoop
{
public:
    RowLoop(TDM &dm, const SheetImportProfile &profile, const Workbook &sheet, int titleRow, int scanEnd,
            Columns columns, QLabel *progress)
        : dm(dm)
        , profile(profile)
        , sheet(sheet)
        , titleRow(titleRow)
        , columns(std::move(columns))
        , progress(progress)
        , notes(sheet, titleRow, scanEnd)
    {
        if (profile.readRoles.empty())
            for (size_t role = 0; role < profile.roles.size(); ++role)
                readRoles.push_back(int(role));
        else
            readRoles = profile.readRoles;
    }

    void Run(TPageRun &pageRun)
    {
        run = &pageRun;
        const int last = std::min(9999999, sheet.LastRow() + 1);
        for (int n = std::max(titleRow + 1, 1); n <= last; ++n) {
            Row row = ReadRow(n);
            const Verdict verdict = profile.readRow ? profile.readRow(row) : Verdict::Send;
            if (verdict == Verdict::Unreadable) {
                // The import ends at a row it cannot read: that row and the data below are not in.
                dm.ShowMessage(ReadErrorMessage);
                stopped = true;
                NotReachedFrom(n);
                return;
            }
            if (verdict == Verdict::Stop) {
                stopRow = n;
                return;
            }
            if (verdict == Verdict::Skip) {
                n = PassOver(n, last);
                continue;
            }
            const int item = tally().AddRow(n);
            // The writes of this row count from here, also after a failed row that went on at once.
            tally().ItemBegins();
            // Said before the call: the line names the row that a question about it may interrupt.
            ShowProgress(progress, QStringLiteral("正在导入第%1行").arg(n));
            // A row an earlier run noted as of unknown outcome may be in: the user is asked before it
            // goes again, also after a restart or by another user.
            if (Marking() && notes.NotedUnknown(n))
                LostWrites::AskBeforeNextWrite();
            const Request request = profile.request(row);
            // The question before a resend names the row the user can check in the sheet.
            const WriteSubject subject(TrimText(QStringLiteral("第%1行 ").arg(n) + RowSubject(profile, row)));
            const JsonPtr reply = dm.CallInterface(request.interfaceName, request.urlPart, request.body);
            // The page went while the row was on its way: its outcome is kept, nothing more is
            // asked, shown or sent.
            if (!pageRun.Live()) {
                reply ? tally().Went(item) : tally().Failed(item);
                // What the closing step needs of a row that went in is kept all the same.
                if (reply && profile.succeeded)
                    profile.succeeded(row, *reply);
                if (!reply && Marking())
                    notes.Fail(n, dm.GetLastMessage(), tally().LostSinceBegun());
                StopAfter(n, false);
                return;
            }
            if (reply) {
                Succeeded(row, item, *reply);
            } else {
                const Outcome outcome = Failed(n, item, dm.GetLastMessage());
                if (outcome == Outcome::Stop) {
                    StopAfter(n, true);
                    return;
                }
                if (outcome == Outcome::NextRow)
                    continue;
            }
            RunProgressHook(dm, n);
            if (!pageRun.GoOn()) {
                StopAfter(n, false);
                return;
            }
        }
    }

    // The closing text: what the rows came to, and where the notes went. A stopped run is no
    // finished upload: it says what went in before the stop and which rows were never reached.
    QString Close(const QString &path, const WorkbookStamp &stamp)
    {
        // An upload is complete only when something went in: rows that all failed or were passed
        // over are counted, not called done.
        const bool wentIn = tally().Count(RunTally::Fate::Went) > 0;
        // A stop after the last row left nothing out.
        const bool leftOut = stopped && tally().Count(RunTally::Fate::NotReached) > 0;
        QString text =
            leftOut ? tally().StoppedText() : (wentIn ? QStringLiteral("已完成上传，") : QString()) + tally().Text();
        // What went in is finished after a stop too (a close, the page left): the closing step works
        // only on the rows that went in. Only for the login that sent them.
        if (profile.afterLoop && (!stoppedByUser || run->SameSession()))
            text += profile.afterLoop(dm, progress);
        text += StopRowText();
        const QList<WorkbookCellEdit> edits = Marking() ? notes.Edits() : QList<WorkbookCellEdit>();
        if (!edits.isEmpty() || (Marking() && notes.HasFailures())) {
            const WorkbookNotes::Outcome saved =
                edits.isEmpty() ? WorkbookNotes::Outcome() : WorkbookNotes::Save(path, sheet, stamp, edits);
            // Named by what they hold: a row of unknown outcome has no reason it failed.
            if (saved.saved == WorkbookNotes::Saved::Copy)
                text += u'，' + notes.NotesName() + QStringLiteral("已写入") + QFileInfo(saved.copyPath).fileName();
            else if (saved.saved == WorkbookNotes::Saved::Failed)
                text += u'，' + notes.NotesName() + QStringLiteral("未能保存");
        }
        return text;
    }

private:
    enum class Outcome { Counted, NextRow, Stop };

    bool Marking() const { return profile.policy == FailurePolicy::MarkAndAskOnce; }

    RunTally &tally() { return run->Tally(); }

    // Counts row n as passed over and returns the last row passed over with it: a row without a
    // cell reads as every such row does, so the rows up to the next that holds one go with it.
    int PassOver(int n, int last)
    {
        const int next = sheet.NextRow(n - 1);
        const int end = next == n ? n : next > 0 ? std::min(next - 1, last) : last;
        for (int passed = n; passed <= std::max(n, end); ++passed)
            tally().Skipped(tally().AddRow(passed));
        return std::max(n, end);
    }

    // The run ends after row n, at a failed row's question (chosen) or by the user or the page:
    // the rows below it were never reached.
    void StopAfter(int n, bool chosen)
    {
        stopped = true;
        stoppedByUser = !chosen;
        if (chosen)
            run->ChooseStop();
        NotReachedFrom(n + 1);
    }

    // Row n on: each row that holds the importer's data is one the run did not reach.
    void NotReachedFrom(int n)
    {
        for (int row = sheet.NextRow(n - 1); row > 0; row = sheet.NextRow(row))
            if (HoldsRoleText(row))
                tally().AddRow(row);
    }

    bool HoldsRoleText(int n) const
    {
        return std::any_of(readRoles.begin(), readRoles.end(), [&](int role) {
            return columns[size_t(role)] > 0 && !TrimText(sheet.Cells(n, columns[size_t(role)])).isEmpty();
        });
    }

    Row ReadRow(int n) const
    {
        Row row;
        row.number = n;
        row.sheet = &sheet;
        for (size_t role = 0; role < profile.roles.size(); ++role)
            row.values.append(QString());
        for (int role : readRoles)
            if (columns[size_t(role)] > 0)
                row.values[role] = TrimText(sheet.Cells(n, columns[size_t(role)]));
        return row;
    }

    // What the row that ended the data held. Above more data it is empty only without a single
    // text; after the last data it is told only when it holds some of the importer's columns (a
    // numbered template's serial numbers run on below its data).
    QString StopRowText() const
    {
        if (stopRow <= 0)
            return QString();
        const bool below = DataBelow(stopRow);
        if (below && !HoldsText(stopRow, false))
            return QStringLiteral("，第%1行为空，其后的数据未导入").arg(stopRow);
        if (below)
            return QStringLiteral("，第%1行缺少必填内容，其后的数据未导入").arg(stopRow);
        if (HoldsText(stopRow, true))
            return QStringLiteral("，第%1行缺少必填内容，未导入").arg(stopRow);
        return QString();
    }

    // Whether the row holds a text in the importer's columns (rolesOnly), or in any column but
    // the notes'.
    bool HoldsText(int n, bool rolesOnly) const
    {
        if (rolesOnly)
            return std::any_of(columns.begin(), columns.end(),
                               [&](int col) { return col > 0 && !TrimText(sheet.Cells(n, col)).isEmpty(); });
        for (int col = 1; col <= sheet.LastColumn(); ++col)
            if (!notes.IsNoteColumn(col) && !TrimText(sheet.Cells(n, col)).isEmpty())
                return true;
        return false;
    }

public:
    bool DataBelow(int n) const
    {
        for (int below = sheet.NextRow(n); below > 0; below = sheet.NextRow(below))
            if (HoldsRoleText(below))
                return true;
        return false;
    }

private:
    void Succeeded(const Row &row, int item, const Json &reply)
    {
        tally().Went(item);
        if (profile.succeeded)
            profile.succeeded(row, reply);
        if (Marking()) {
            notes.Succeed(row.number);
            ShowProgress(progress, QStringLiteral("第%1行导入成功").arg(row.number));
        } else {
            ShowProgress(progress, QStringLiteral("正在导入第%1行").arg(row.number));
        }
    }

    Outcome Failed(int n, int item, const QString &message)
    {
        tally().Failed(item);
        // A row whose answer was lost may be in: it is not called failed.
        const bool unknown = tally().LostSinceBegun();
        const QString stopQuestion = unknown ? UnknownStopQuestion(profile.act) : profile.stopQuestion;
        if (!Marking()) {
            const QString prefix = profile.askWithRowNumber ? QStringLiteral("第%1行,\r").arg(n) : QString();
            return dm.ConfirmYesNo(prefix + message + stopQuestion) == DialogService::Yes ? Outcome::Stop
                                                                                          : Outcome::NextRow;
        }
        notes.Fail(n, message, unknown);
        if (!promptOff) {
            const QString question =
                message + stopQuestion +
                (unknown ? QStringLiteral("\r如果继续导入，后续类似情况将不再提示，仅在文档中标注 。")
                         : QStringLiteral("\r如果继续导入，后续类似错误将不再提示，仅在文档中标注 。"));
            if (dm.ConfirmYesNo(question) == DialogService::Yes)
                return Outcome::Stop;
            promptOff = true;
            return Outcome::NextRow;
        }
        ShowProgress(progress,
                     (unknown ? QStringLiteral("第%1行结果未知，") : profile.laterFailureText).arg(n) + message);
        return Outcome::Counted;
    }

    TDM &dm;
    const SheetImportProfile &profile;
    const Workbook &sheet;
    const int titleRow;
    const Columns columns;
    QPointer<QLabel> progress;
    FailureNotes notes;
    std::vector<int> readRoles;
    TPageRun *run = nullptr;
    int stopRow = 0;
    bool promptOff = false;
    bool stopped = false;
    bool stoppedByUser = false;
};

} // namespace

int RunSheetImport(TDM &dm, const QString &path, const SheetImportProfile &profile, QLabel *progressLabel)
{
    const QPointer<QLabel> progress(progressLabel);
    if (dm.SheetImportRunning) {
        dm.ShowMessage(BusyMessage);
        return -1;
    }
    RunningFlag running(dm);

    // The reader stands in for the spreadsheet program: no program to start, nothing to quit.
    if (!Workbook::HasReaderFor(path)) {
        dm.SpreadsheetAppState = 9;
        dm.ShowMessage(QStringLiteral("读取Excel出错,请确认文件是.xls或.xlsx格式！"));
        return -1;
    }
    dm.SpreadsheetAppState = 0;
    WorkbookStamp stamp = WorkbookStamp::Of(path);
    const std::unique_ptr<Workbook> sheet = Workbook::Open(path);
    if (!sheet) {
        dm.ShowMessage(QStringLiteral("打开Excel文件出错!"));
        return -1;
    }
    // A file written while it was read is never replaced by what was read.
    if (WorkbookStamp::Of(path) != stamp)
        stamp = WorkbookStamp();

    // Declared before the hooks: the input of the whole run is dropped before the page comes back.
    // The page is greyed meanwhile, so no control looks as if it took the clicks. The page's label
    // says how far the run is and how it ended.
    TPageRun run(progress, dm);
    run.ImportsFiles();
    run.SayIn(progress);
    AfterCallGuard hooks(dm);
    dm.GetFunctionPass();

    const int titleRow = FindTitleRow(*sheet, profile.title);
    if (titleRow < 0) {
        dm.ShowMessage(profile.titleMissingMessage);
        return -1;
    }
    Columns columns;
    const int scanEnd = ScanHeaders(*sheet, titleRow, profile.roles, profile.columnLimit, columns);
    if (profile.required && !profile.required(columns)) {
        dm.ShowMessage(profile.requiredMissingMessage);
        return -1;
    }
    RowLoop loop(dm, profile, *sheet, titleRow, scanEnd, std::move(columns), progress);
    // A title row and nothing under it is no document to import: nothing would be sent.
    if (!loop.DataBelow(titleRow)) {
        dm.ShowMessage(EmptySheetMessage);
        return -1;
    }
    if (!profile.confirmLead.isEmpty()) {
        const QString question = profile.confirmLead + QStringLiteral("\r\r导入操作具有风险，请谨慎使用。") +
                                 QStringLiteral("\r\r是否继续执行数据导入操作？");
        if (dm.ConfirmYesNo(question) != DialogService::Yes) {
            ShowProgress(progress, QStringLiteral("已终止导入。"));
            return 0;
        }
    }
    if (profile.refreshPassAfterConfirm)
        dm.GetFunctionPass();

    loop.Run(run);
    // Without a label of its page the line is said in a box: a series never ends unsaid.
    run.Finish(loop.Close(path, stamp));
    return 0;
}
