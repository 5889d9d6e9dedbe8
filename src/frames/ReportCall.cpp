#include "ReportCall.h"

#include "DataModule.h"
#include "FormHost.h"

TReportCall TReportCall::Continue()
{
    TReportCall call;
    TFormHost *host = TFormHost::Get();
    if (!host)
        return call;
    if (!host->ReportModule())
        host->BindReportModule();
    call.api = host->ReportModule();
    return call;
}

TReportCall TReportCall::Open(int width)
{
    TReportCall call = Continue();
    const TDM *dm = DM();
    if (!call || !dm)
        return TReportCall();
    const QRect rect = ReportRect(TFormHost::Get()->MainRect(), width);
    call.Call(&ReportModuleApi::ReportSetOrgServer, dm->ServerHost, dm->ServerPort)
        .Call(&ReportModuleApi::ReportSetPosition, rect.left(), rect.top(), rect.width(), rect.height())
        .Call(&ReportModuleApi::ReportShowForm);
    return call;
}

TReportCall &TReportCall::PrnTitle(const QString &title)
{
    return Call(&ReportModuleApi::ReportSetPrnTitle, title);
}

TReportCall &TReportCall::SaveToExcelDir(const QString &folder)
{
    if (api && !api->ReportSaveToExcelDir)
        return Call(&ReportModuleApi::ReportSaveToExcel);
    return Call(&ReportModuleApi::ReportSaveToExcelDir, folder);
}

QRect TReportCall::ReportRect(const QRect &mainRect, int width)
{
    if (width <= 0)
        return mainRect;
    // Integer division truncates toward zero, also for a window narrower than the report.
    return QRect(mainRect.left() + (mainRect.width() - width) / 2, mainRect.top(), width, mainRect.height());
}
