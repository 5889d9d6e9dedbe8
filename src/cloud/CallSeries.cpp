#include "CallSeries.h"

#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcSeries, "vsc.series")

namespace {

quint64 sent = 0;
quint64 writes = 0;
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

bool ReadsOnly(const QString &interfaceName, bool sqlQuery)
{
    if (sqlQuery)
        return true;
    // The service names its fetches so: APP_Get_…, APP_School_Get_…, the logos and versions.
    return interfaceName.contains(QLatin1String("_Get_")) || interfaceName.startsWith(QLatin1String("APP_Get")) ||
           interfaceName.contains(QLatin1String("Logo")) || interfaceName == QLatin1String("APP_Check_Version") ||
           interfaceName == QLatin1String("APP_Parse_Msg") ||
           // Reads one binary column of a row (pictures, the medical sections).
           interfaceName == QLatin1String("Interface_Image_Func");
}

void ReportSilent(const QString &what)
{
    qCWarning(lcSeries) << "a series of calls ended without its line:" << what;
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
