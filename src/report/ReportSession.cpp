/*
 * Holds the one report being shown, builds new ones from queries or from lines and rows the caller
 * sends, and hands each to a window made on first need. Queries go through prepareClient, so the
 * server must be set first; their results become tables by way of queryTable, and present makes a
 * finished document current. A paper built piece by piece stays out of sight between InitNewPaper
 * and FinishReport. Documents are shared pointers, and extending the shown report works on a copy,
 * because a printout may still hold the old one.
 */
#include "ReportSession.h"

#include "AppSettings.h"
#include "Interface_Function.h"
#include "ReportExcel.h"
#include "ReportSql.h"
#include "ReportWindow.h"
#include "TextUtil.h"

#include <QApplication>
#include <QDir>

#include <utility>

namespace Paginex {

namespace {

// A preview still laying out draws text on its own thread, so the window must go while the
// application's fonts still exist; a window made without an owner is otherwise never deleted.
void deleteWindowAtExit()
{
    ReportSession::Instance().DeleteWindow();
}

// An unloaded library leaves no routine behind for the application to call.
struct ExitRoutineGuard
{
    ~ExitRoutineGuard() { qRemovePostRoutine(deleteWindowAtExit); }
} exitRoutineGuard;

} // namespace

ReportSession &ReportSession::Instance()
{
    // Never destroyed: the window and the network client must not outlive the application
    // in a destructor that runs after it is gone.
    static ReportSession *session = new ReportSession();
    return *session;
}

void ReportSession::SetOrgServer(const QString &host, int port)
{
    // Trimmed so that a host of blanks counts as not set when prepareClient tests it. Nothing is
    // contacted here; the address takes effect with the next query.
    this->host = TrimText(host);
    this->port = port;
}

void ReportSession::SetUserID(const QString &orgID, const QString &userID, const QString &staffID)
{
    this->orgID = orgID;
    this->userID = userID;
    this->staffID = staffID;
}

void ReportSession::SetPosition(int left, int top, int width, int height)
{
    // The size has a floor of 200 by 150, so a request for 100 by 400 gives 200 by 400. It also
    // keeps the rectangle valid, which is how Window tells a position that was set from the
    // default one.
    position = QRect(left, top, std::max(width, 200), std::max(height, 150));
    if (window)
        window->setGeometry(position);
}

void ReportSession::SetWindowTitle(const QString &title)
{
    windowTitle = title;
    if (window)
        window->setWindowTitle(title);
}

// Returns null when there is no window and none may be made, or when the running application is
// not a QApplication and so cannot have widgets. Callers must test the result. Titles, position
// and key cell setting given before the window exists are remembered and applied here.
ReportWindow *ReportSession::Window(bool create)
{
    if (!window && create && qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Above the program's window and closed with it; never the reason the program keeps running.
        QWidget *owner = QApplication::activeWindow();
        // A window whose object name starts with "Report" is not taken as owner, since closing or
        // deleting it would take the new window along.
        if (owner && owner->objectName().startsWith(QStringLiteral("Report")))
            owner = nullptr;
        window = new ReportWindow(owner, false);
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->setWindowTitle(windowTitle.isEmpty() ? QStringLiteral("报表") : windowTitle);
        if (position.isValid())
            window->setGeometry(position);
        window->SetShowKeyCells(showKeyCells);
        // Removed before it is added, so the routine is registered once however many windows are
        // made during the run.
        qRemovePostRoutine(deleteWindowAtExit);
        qAddPostRoutine(deleteWindowAtExit);
    }
    return window;
}

void ReportSession::ShowForm()
{
    if (ReportWindow *w = Window(true)) {
        w->show();
        w->raise();
    }
}

// Only hides: the window and the report stay, so ShowForm brings them back. QuitForm is the call
// that lets go of both.
void ReportSession::CloseForm()
{
    if (window)
        window->hide();
}

void ReportSession::QuitForm()
{
    if (window) {
        window->hide();
        window->deleteLater();
        // Deleted at exit if no event loop runs the delete before.
        quitWindows.removeAll(nullptr);
        quitWindows.append(window);
        // Cleared at once, although the delete comes later, so the next report makes a new window
        // instead of using the dying one.
        window = nullptr;
    }
    // The report goes with its window: a later report that continues "the report shown" starts
    // anew instead of bringing the closed one back.
    current.reset();
    paper.reset();
    paperTable.reset();
    paperIsLatest = false;
    medicalPrintout.reset();
}

void ReportSession::DeleteWindow()
{
    delete window.data();
    // The list is emptied before the deletes start, so nothing that runs during a delete can
    // change the list being walked. Windows already deleted have become null pointers, which
    // delete ignores.
    for (const QPointer<ReportWindow> &quit : std::exchange(quitWindows, {}))
        delete quit.data();
}

void ReportSession::MoveToTop()
{
    if (window)
        window->MoveToTop();
}

// The setting is kept as well as passed on, because a window made later takes it from here.
void ReportSession::SetShowKeyCells(bool show)
{
    showKeyCells = show;
    if (window)
        window->SetShowKeyCells(show);
}

void ReportSession::present(std::shared_ptr<ReportDocument> doc)
{
    // A report shown after a paper was begun is the one a print title that follows belongs to.
    paperIsLatest = paperIsLatest && doc == paper;
    // Must follow the comparison above: after the move doc is null and would no longer match the
    // paper.
    current = std::move(doc);
    if (ReportWindow *w = Window(true)) {
        w->SetDocument(current);
        if (!w->isVisible())
            ShowForm();
    }
}

// Readies the client for one call. Returns false with a message in out when no host is set;
// callers then return out as it is.
bool ReportSession::prepareClient(QueryOutcome &out)
{
    if (host.isEmpty()) {
        out.message = QStringLiteral("报表服务器地址未设置。");
        return false;
    }
    if (!client)
        client = std::make_unique<TInterfaceFunc>();
    // Keys and session fields are set again before each call, so a change in the settings or the
    // user reaches the next query without a new client.
    client->SetSignKey(CloudSettings::SignKeyText());
    client->SetEncryptKey(CloudSettings::EncryptKeyText());
    // The session is set field by field: the server is known, nothing must be looked up.
    client->OrgID = orgID;
    client->UserID = userID.isEmpty() ? QStringLiteral("Velantro_Interface") : userID;
    client->StaffID = staffID;
    client->SessionSet = !orgID.isEmpty();
    return true;
}

// Runs a statement and waits for its result. A null result means failure, and the message is then
// the client's own or, if that is empty, its error code, so the caller has something to show.
QueryOutcome ReportSession::Query(const QString &fields, const QString &sql)
{
    QueryOutcome out;
    if (!prepareClient(out))
        return out;
    if (window)
        window->ShowStatus(QStringLiteral("正在查询报表数据…"));
    const JsonPtr rows = client->OpenSql(host, QString::number(port), fields, sql);
    if (window)
        window->ShowStatus(QString());
    if (!rows) {
        out.message = client->GetLastMessage();
        if (out.message.isEmpty())
            out.message = QStringLiteral("错误代码 %1").arg(client->GetLastCode());
        return out;
    }
    out.ok = true;
    // A single object counts as one row, so callers can treat the rows as a list in both cases.
    if (rows->is_array())
        out.rows = *rows;
    else if (rows->is_object())
        out.rows.push_back(*rows);
    return out;
}

QueryOutcome ReportSession::Get(const QString &interfaceName, const QString &urlPart, bool anonymous)
{
    QueryOutcome out;
    if (!prepareClient(out))
        return out;
    const QString portText = QString::number(port);
    const JsonPtr result = anonymous ? client->CallAnon(0, host, portText, interfaceName, urlPart, nullptr, false)
                                     : client->CallWithUser(0, host, portText, interfaceName, urlPart, nullptr, false);
    // Here the returned value only tells success from failure; the rows are fetched from the
    // client afterwards. A call that succeeds without rows is still ok.
    if (!result) {
        out.message = client->GetLastMessage();
        if (out.message.isEmpty())
            out.message = QStringLiteral("错误代码 %1").arg(client->GetLastCode());
        return out;
    }
    out.ok = true;
    const JsonPtr rows = client->GetRows();
    if (rows && rows->is_array())
        out.rows = *rows;
    else if (rows && rows->is_object())
        out.rows.push_back(*rows);
    return out;
}

// Needs a current report; both callers test for one first. Title, orientation and print title
// remain those of the shown report, and only the blocks of the new paper are taken over, starting
// on a new page.
std::shared_ptr<ReportDocument> ReportSession::appended(const ReportDocument &paper) const
{
    // The shown report is copied, so a printout already handed to the printer keeps its pages.
    auto doc = std::make_shared<ReportDocument>(*current);
    doc->AddPageBreak();
    doc->blocks.append(paper.blocks);
    return doc;
}

void ReportSession::ShowPaper(std::shared_ptr<ReportDocument> paper, bool append)
{
    // A report with a jump table is not extended; the new paper replaces it even when append is
    // asked for.
    if (append && current && !current->jumpTable)
        present(appended(*paper));
    else
        present(std::move(paper));
}

void ReportSession::ShowMedicalPaper(std::shared_ptr<ReportDocument> paper, bool append)
{
    // Appends only while the report shown is the very document this method presented last. If A is
    // shown and B appended, the result is A and B; if a standard table is shown next, an appended
    // C starts alone.
    if (append && current && current == medicalPrintout)
        medicalPrintout = appended(*paper);
    else
        medicalPrintout = std::move(paper);
    present(medicalPrintout);
}

// Does not return null: a failed query gives a table with the columns and the reason as its note,
// and an empty result gets a note too. Callers can therefore add the table to a document without
// checking for errors.
std::shared_ptr<ReportTable> ReportSession::queryTable(const QString &sql, const QString &fields,
                                                       const QString &captions, const QString &widths,
                                                       const QString &groups, const QString &breakField,
                                                       bool keepSource)
{
    const QList<ColumnSpec> columns = ParseColumns(fields, captions, widths);
    QStringList wanted;
    for (const ColumnSpec &c : columns)
        if (!c.field.isEmpty())
            wanted.append(c.field);
    // A group field need not be shown, but the service only returns what it is asked for.
    for (const QString &group : SplitList(groups)) {
        const QString field = TrimText(group);
        // Compared without regard to case, so a field is not asked for twice. Columns Name and Age
        // with groups name and Team ask for Name;Age;Team.
        if (!field.isEmpty() && !wanted.contains(field, Qt::CaseInsensitive))
            wanted.append(field);
    }
    const QueryOutcome result = Query(wanted.join(u';'), sql);
    if (!result.ok) {
        auto table = std::make_shared<ReportTable>();
        table->columns = columns;
        table->note = FailedQueryNote(result.message);
        return table;
    }
    auto table = TableFromRows(columns, result.rows, groups, breakField, keepSource);
    if (table->rows.isEmpty())
        table->note = EmptyResultNote();
    return table;
}

namespace {

void addHeading(ReportDocument &doc, const QString &title, const QString &subTitle)
{
    // An empty title or subtitle adds nothing, not even a blank line.
    if (!title.isEmpty())
        doc.AddText(title, 5, Align::Center, true);
    if (!subTitle.isEmpty())
        doc.AddText(subTitle, 1, subTitle.contains(u'\t') ? Align::Left : Align::Center);
}

} // namespace

void ReportSession::StandardTable(const QString &sql, const QString &fields, const QString &captions,
                                  const QString &widths, const QString &groups, const QString &title,
                                  const QString &subTitle, bool append, bool countLine)
{
    auto table = queryTable(sql, fields, captions, widths, groups, QString(), false);
    table->countLine = countLine;
    std::shared_ptr<ReportDocument> doc;
    // Unlike appended(), no page break goes in between. The first report's title and orientation
    // stay with the document, and the new title appears only as a heading above its table.
    if (append && current && !current->jumpTable) {
        // Another table below the ones already shown: the document is copied, so a paper
        // that is being printed keeps its own tables.
        doc = std::make_shared<ReportDocument>(*current);
    } else {
        doc = std::make_shared<ReportDocument>();
        doc->title = title;
        doc->landscape = pageLandscape;
    }
    addHeading(*doc, title, subTitle);
    doc->AddTable(table);
    present(doc);
}

void ReportSession::JumpTable(const QString &sql, const QString &fields, const QString &captions, const QString &widths,
                              const QString &groups, const QString &title, const QString &subTitle,
                              const QString &linkSpec)
{
    // The source rows are kept because DetailReport later reads the clicked row from them.
    auto table = queryTable(sql, fields, captions, widths, groups, QString(), true);
    table->countLine = false;
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    doc->landscape = pageLandscape;
    addHeading(*doc, title, subTitle);
    doc->AddTable(table);
    // The same table is both a block of the document and its jump table. This pointer is what lets
    // InitDetailsPaper attach a detail and what stops later reports from being appended.
    doc->jumpTable = table;
    doc->linkItems = SplitList(linkSpec);
    present(doc);
}

void ReportSession::InitDetailsPaper(const DetailPaper &detail)
{
    // Has to come after JumpTable, while that report is still the current one; otherwise the call
    // does nothing.
    if (!current || !current->jumpTable)
        return;
    DetailPaper d = detail;
    // The session's orientation replaces the one the caller passed in.
    d.landscape = detailLandscape;
    current->detail = d;
    if (window)
        window->SetDocument(current);
}

void ReportSession::SetDetailsLandscape(bool landscape)
{
    // Kept for details attached later, and also written to the one already attached. DetailReport
    // reads it when it builds, so a detail built earlier is not turned.
    detailLandscape = landscape;
    if (current && current->detail)
        current->detail->landscape = landscape;
}

// With InitNewPaper, then a standard table, then this call, the title goes to the standard table,
// since present has cleared paperIsLatest. After FinishReport it goes to the finished paper, which
// is then the current report.
void ReportSession::SetPrnTitle(const QString &title)
{
    // A paper still being built takes the title, unless another report was shown since it was
    // begun; otherwise the report last shown.
    if (paper && paperIsLatest) {
        paper->printTitle = title;
    } else if (current) {
        current->printTitle = title;
        if (window)
            window->SetDocument(current);
    }
}

void ReportSession::NewTextPaper(const QString &title, const QString &text)
{
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    doc->landscape = pageLandscape;
    addHeading(*doc, title, QString());
    QString body = text;
    // The pair has to be replaced first, or each would turn into two line ends and leave an empty
    // line. The text "a\r\nb\rc" gives the three lines a, b and c.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    for (const QString &line : body.split(u'\n'))
        doc->AddText(line, 1, Align::Left);
    present(doc);
}

void ReportSession::InitNewPaper(const QString &title)
{
    paper = std::make_shared<ReportDocument>();
    paperIsLatest = true;
    paper->title = title;
    paper->landscape = pageLandscape;
    // A table begun before the new paper is dropped, so InitNewTable must come after InitNewPaper.
    paperTable.reset();
}

void ReportSession::AddTextLine(const QString &text, int size, int alignment)
{
    startPaperIfNone();
    // 1 centres, 2 sets right and other values set left. A table still being filled joins the
    // paper only in WriteTable, so a line added meanwhile stands above it.
    paper->AddText(text, size, alignment == 1 ? Align::Center : alignment == 2 ? Align::Right : Align::Left);
}

void ReportSession::InitNewTable(const QString &captions, const QString &widths)
{
    // Takes the place of a table not yet written, so WriteTable must come first if its rows are to
    // be kept.
    paperTable = std::make_shared<ReportTable>();
    paperTable->columns = ParseColumns(QString(), captions, widths);
}

void ReportSession::AddRow(const QStringList &cells)
{
    if (!paperTable)
        return;
    TableRow row;
    row.cells = cells;
    // Short rows are filled up with empty cells, because the loop below reads one cell per column.
    // Cells beyond the last column are kept.
    while (row.cells.size() < paperTable->columns.size())
        row.cells.append(QString());
    for (int i = 0; i < paperTable->columns.size(); ++i) {
        bool ok = false;
        if (paperTable->columns.at(i).hideZero && row.cells.at(i).toDouble(&ok) == 0.0 && ok)
            row.cells[i].clear();
    }
    paperTable->rows.append(row);
}

void ReportSession::WriteTable()
{
    if (!paperTable)
        return;
    startPaperIfNone();
    AddTotalRow(*paperTable);
    if (paperTable->rows.isEmpty())
        paperTable->note = EmptyResultNote();
    paper->AddTable(paperTable);
    // Closes the table: further rows are ignored until the next InitNewTable, and a second
    // WriteTable does nothing.
    paperTable.reset();
}

void ReportSession::AddPageBreak()
{
    // A break that comes first starts the paper; there is nothing before it to break from.
    if (!paper) {
        startPaperIfNone();
        return;
    }
    paper->AddPageBreak();
}

// A caller that sends a text, a table or a break before InitNewPaper still gets its paper,
// without a title.
void ReportSession::startPaperIfNone()
{
    if (paper)
        return;
    paper = std::make_shared<ReportDocument>();
    paperIsLatest = true;
    paper->landscape = pageLandscape;
}

void ReportSession::FinishReport()
{
    if (!paper)
        return;
    // The caller may leave out WriteTable for the last table; it is written here.
    if (paperTable)
        WriteTable();
    // Shown before the paper is let go, because present compares the two pointers. The document
    // lives on as the current report.
    present(paper);
    paper.reset();
}

void ReportSession::AthleteList(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                                const QString &year, const QString &title, const QString &breakField)
{
    const StandardColumns cols = AthleteListColumns();
    const QString brk = TrimText(breakField);
    // The break field goes to the table only if it is a plain identifier; otherwise the rows are
    // not broken by it.
    auto table = queryTable(AthleteListSql(orgID, unit, sport, filter, year, brk), cols.fields, cols.captions,
                            cols.widths, QString(), IsPlainIdentifier(brk) ? brk : QString(), false);
    table->countLine = true;
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    doc->landscape = pageLandscape;
    addHeading(*doc, title, TrimText(year).isEmpty() ? QString() : TrimText(year) + QStringLiteral("年度"));
    doc->AddTable(table);
    present(doc);
}

void ReportSession::TotalList(const QString &orgID, const QString &unit, const QString &sport, const QString &filter,
                              const QString &year, const QString &title, int report, int grouping)
{
    const auto query = TotalListSql(orgID, unit, sport, filter, year, report, grouping);
    // No query for this report and grouping means a page with a note is shown in place of the
    // list.
    if (!query) {
        Unavailable(title);
        return;
    }
    auto table = queryTable(query->sql, query->fields, query->captions, query->widths, QString(), QString(), false);
    auto doc = std::make_shared<ReportDocument>();
    doc->title = title;
    doc->landscape = pageLandscape;
    // A set enrollYear goes before year in the heading: with 2023 and 2024 it reads 2023年度.
    const QString shownYear = TrimText(enrollYear).isEmpty() ? TrimText(year) : TrimText(enrollYear);
    addHeading(*doc, title, shownYear.isEmpty() ? QString() : shownYear + QStringLiteral("年度"));
    doc->AddTable(table);
    present(doc);
}

// Goes through present like other reports, so the note becomes the current report and replaces the
// one shown before.
void ReportSession::Unavailable(const QString &layoutName)
{
    auto doc = std::make_shared<ReportDocument>();
    doc->title = layoutName;
    addHeading(*doc, layoutName, QString());
    doc->AddText(UnavailableLayoutNote(layoutName), 2, Align::Center);
    present(doc);
}

// Saves the report last shown; a paper still being built is not included before FinishReport.
// Without a report the returned path is empty, and error, which may be null, gets the reason.
QString ReportSession::SaveExcel(const QString &folder, QString *error)
{
    if (!current) {
        if (error)
            *error = QStringLiteral("没有可保存的报表。");
        return {};
    }
    return SaveExcelInFolder(*current, folder, error);
}

void ReportSession::ReportSaved(const QString &path, const QString &error)
{
    // An empty path stands for a failed save, and the error text is shown instead.
    if (window)
        window->ShowStatus(path.isEmpty() ? error : QStringLiteral("已保存：") + QDir::toNativeSeparators(path));
}

// Builds the report behind a clicked cell and returns it without presenting it, so the current
// report stays. sourceRow counts in the jump table's source rows. Returns null when the document
// has no jump table or detail, or the row is out of range.
std::shared_ptr<ReportDocument> ReportSession::DetailReport(const ReportDocument &doc, int sourceRow, int column)
{
    if (!doc.jumpTable || !doc.detail || sourceRow < 0 || sourceRow >= doc.jumpTable->source.size())
        return nullptr;
    const ReportTable &jump = *doc.jumpTable;
    const DetailPaper &d = *doc.detail;
    auto out = std::make_shared<ReportDocument>();
    out->title = d.title;
    out->landscape = d.landscape;
    // The clicked row's first cell and the clicked column name what the detail shows.
    const Json &source = jump.source.at(sourceRow);
    QString sub = jump.columns.isEmpty() ? QString() : RowValue(source, jump.columns.first().field);
    // Column 0 is already named by the first cell, so only later columns add their caption.
    // Carriage returns are taken out to keep the subtitle on one line.
    if (column > 0 && column < jump.columns.size())
        sub += QStringLiteral("  ") + QString(jump.columns.at(column).caption).replace(u'\r', QString());
    addHeading(*out, d.title, TrimText(sub));
    const DetailQuery q = DetailSql(d.sql, d.order, doc.linkItems, source, column);
    std::shared_ptr<ReportTable> table;
    // If no statement can be made from the clicked row, the report still appears, with its columns
    // and the reason as a note, just as after a failed query.
    if (!q.ok) {
        table = std::make_shared<ReportTable>();
        table->columns = ParseColumns(d.fields, d.captions, d.widths);
        table->note = FailedQueryNote(q.error);
    } else {
        table = queryTable(q.sql, d.fields, d.captions, d.widths, QString(), QString(), false);
    }
    table->countLine = true;
    out->AddTable(table);
    return out;
}

} // namespace Paginex
