/*
 * Keeps process-wide counters, one set of hooks and one handler for all callers. The counters only
 * rise, so a span of work is measured by the difference between two readings, taken before and
 * after it.
 */
#include "CallSeries.h"

#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcSeries, "vsc.series")

namespace {

quint64 sent = 0;
quint64 writes = 0;
quint64 lostWrites = 0;
std::function<void(const QString &)> silentHandler;

} // namespace

namespace CallSeries {

Hooks &UploadHooks()
{
    static Hooks hooks;
    return hooks;
}

quint64 Sent()
{
    return sent;
}

quint64 Writes()
{
    return writes;
}

void Note(bool write)
{
    ++sent;
    if (write)
        ++writes;
}

quint64 LostWrites()
{
    return lostWrites;
}

void NoteLostWrite()
{
    ++lostWrites;
}

void ReportSilent(const QString &what)
{
    qCWarning(lcSeries) << "a series of calls ended without its line:" << what;
    // With no handler set, the log line is all that happens.
    if (silentHandler)
        silentHandler(what);
}

void NoteSilentReads(const QString &what)
{
    qCInfo(lcSeries) << "reads gone through row by row without a line:" << what;
}

std::function<void(const QString &)> SetSilentHandler(std::function<void(const QString &)> handler)
{
    return std::exchange(silentHandler, std::move(handler));
}

} // namespace CallSeries
