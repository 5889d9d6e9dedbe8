#pragma once
// The calls this program sends, counted where they go out, so that the long work of a page can
// tell whether it sent a series: a page's work that sends two or more calls that may change data
// owes the user a line on what went in, failed, was skipped
// and was not reached. A work that ends without one is a fault of its page: it is logged and
// handed to the handler (the tests fail on it).

#include <QList>
#include <QString>
#include <functional>

namespace CallSeries {

// Every request sent, and those of them that may change data (all but queries and fetches).
quint64 Sent();
quint64 Writes();
// Counts a request as it goes out; write: its kind says it may change data (CallKinds.h).
void Note(bool write);
// Writes that went out and whose answer never came: the service may have done them. A run tells
// a row whose write was lost from one that failed by this count moving during the row.
quint64 LostWrites();
void NoteLostWrite();

// A series sent by code below the pages (a sheet sent in batches): the run of the page that
// started it learns the sheet rows it will send and each batch's outcome (the index of its first
// row among them, its size, whether the service took it), and may end it between two batches.
// Once the rows are counted so, why a batch failed is the run's to say (failed), not a failure
// of the whole document.
struct Hooks
{
    std::function<void(const QList<int> &rows)> rows;
    // The batch about to go (its first row's index, its size): what its write is about.
    std::function<void(int from, int count)> sending;
    std::function<void(int from, int count, bool went)> batch;
    std::function<bool()> step;
    std::function<void(const QString &why)> failed;
};

// The hooks of the page's run that uploads a document now (none: no run listens). The results
// client's uploads take them, so that a document the service reads as a sheet in batches is
// counted row by row in the page's run; the page sets them for its upload only.
Hooks &UploadHooks();

// A work that sent a series of writes and said nothing of it.
void ReportSilent(const QString &what);
// A work that went through rows sending only reads and said nothing: logged only.
void NoteSilentReads(const QString &what);
// Returns the handler it replaces.
std::function<void(const QString &what)> SetSilentHandler(std::function<void(const QString &what)> handler);

} // namespace CallSeries
