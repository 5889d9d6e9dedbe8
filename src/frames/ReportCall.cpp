#include "ReportCall.h"

#include "DataModule.h"
#include "FormHost.h"
#include "WorkForm.h"

namespace {

const char reportWindowKey = 0;

// The library keeps one window: it goes, with the report it shows, once the page that printed
// into it is left, so that no later page or user meets the report.
void endReportWindow()
{
    TFormHost *host = TFormHost::Get();
    ReportModuleApi *api = host ? host->ReportModule() : nullptr;
    if (api && api->ReportQuitForm)
        api->ReportQuitForm();
}

} // namespace

TReportCall TReportCall::Continue()
{
    TReportCall call;
    TFormHost *host = TFormHost::Get();
    if (!host)
        return call;
    if (!host->ReportModule())
        host->BindReportModule();
    call.api = host->ReportModule();
    // Every call may show the window (a paper shows itself): the page on screen prints.
    if (TWorkForm *page = call ? TWorkForm::SeenPage() : nullptr)
        page->EndWithPage(&reportWindowKey, &endReportWindow);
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
