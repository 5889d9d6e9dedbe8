#pragma once
// The one way a page prints. Every report command binds the report library while it is
// unbound and stops silently when it still is; otherwise it points the library at the session's
// server, places and shows the report window, and then makes its own calls in its own order.
// Each entry is tested just before its call and skipped when empty; the others still run.
// The report window belongs to the page on screen, which printed: it closes when that page is
// left or comes down (a log-out, an organisation switch and another login end the pages).
//
//     auto report = TReportCall::Open();
//     report.Call(&ReportModuleApi::StandardTable, sql, fields, captions, widths, QString(), title,
//                 subTitle, QString(), 0, 1, 40)
//         .PrnTitle(printTitle)
//         .SaveToExcelDir(folder);

#include "ModuleApi.h"

#include <QRect>
#include <concepts>

class TReportCall
{
public:
    // Binds while unbound, then ReportSetOrgServer (the session's host and port),
    // ReportSetPosition and ReportShowForm. A width of 0 places the window on the main window's
    // rectangle; another width centres a window that wide over it, at its top and height.
    static TReportCall Open(int width = 0);
    // Binds while unbound, without the window calls: further calls to a report already shown.
    static TReportCall Continue();

    // False while the report library is unbound: every call through this object does nothing.
    explicit operator bool() const { return api != nullptr; }

    // One call of an entry. A QString goes as a code page 936 text, a QStringList as a row of
    // cells, an integer as a 32-bit integer; all alive until the entry returns.
    template <class Entry, class... Args> TReportCall &Call(Entry ReportModuleApi::*entry, const Args &...args)
    {
        if (api && api->*entry)
            (api->*entry)(Arg(args)...);
        return *this;
    }

    // The title of the printout and of its export.
    TReportCall &PrnTitle(const QString &title);
    // Saves the shown report as a spreadsheet in the folder; where the library offers no such
    // entry, ReportSaveToExcel saves it where the library chooses.
    TReportCall &SaveToExcelDir(const QString &folder);

    // The report window's rectangle for a width (0: the main window's own).
    static QRect ReportRect(const QRect &mainRect, int width);

private:
    static ReportText Arg(const QString &text) { return ReportText(text); }
    static ReportRow Arg(const QStringList &cells) { return ReportRow(cells); }
    template <std::integral T> static int32_t Arg(T value) { return int32_t(value); }

    ReportModuleApi *api = nullptr;
};
