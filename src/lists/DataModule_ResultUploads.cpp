// The data module's result-document uploads: sheets read here and sent in one request, and
// whole documents handed to the results client, which lets the service classify them.
#include "DataModule.h"
#include "ListsShared.h"
#include "OutcomeWords.h"
#include "ResultUploadSheets.h"
#include "TextUtil.h"
#include "VRS_Function.h"

#include <QFileInfo>
#include <QLabel>
#include <optional>

namespace {

// One kind of sheet the data module uploads itself.
struct SheetUpload
{
    // Names the operation in the request; the interface called is the same for all sheets.
    const char *functitle;
    // Sent as "doctype": a number written as text for the three lists, a Chinese word for the
    // schedule and the athlete sheet.
    QString docType;
    // The request key that holds the encoded rows, "rankdata" or "resultdata" depending on the
    // operation.
    const char *rowsKey;
    // A sheet without data rows is refused, not sent empty.
    bool needsRows;
    // Held by reference, so the layout must outlive this struct. It gives the column titles to
    // look for and the field names they are read into.
    const ResultSheets::Layout &layout;
};

// The progress label is optional; callers pass null when they show none.
void showProgress(QLabel *progress, const QString &text)
{
    if (progress)
        progress->setText(text);
}

// An unset hook is skipped. The hook receives the data module's own InterfaceFunc, not the local
// client that reads the sheet.
void runHook(TDM &dm, const CallHook &hook)
{
    if (hook)
        hook(dm.InterfaceFunc.get());
}

// The keys in the service's order; the schedule only where the sheet is one schedule item's.
Json sheetUploadRequest(const TDM &dm, const SheetUpload &sheet, const QString &orgID, const QString &gameID,
                        const QString &sportID, std::optional<int> scheduleID, const QString &rows)
{
    Json request = Json::object();
    request["functitle"] = sheet.functitle;
    request["datamode"] = "6";
    request["mstaffid"] = ToUtf8(dm.StaffID);
    request["functionpass"] = ToUtf8(dm.FunctionPass);
    request["workmode"] = "1";
    request["orgid"] = ToUtf8(orgID);
    request["gameid"] = ToUtf8(gameID);
    request["sportid"] = ToUtf8(sportID);
    // For a summary sheet the key is left out altogether rather than sent empty.
    if (scheduleID)
        request["scheduleid"] = ToUtf8(QString::number(*scheduleID));
    request["doctype"] = ToUtf8(sheet.docType);
    request["disableautosum"] = "0";
    request[sheet.rowsKey] = ToUtf8(rows);
    return request;
}

// Reads the sheet with a local client, then sends its rows through the data module. Returns 0 on
// success, -1 when the sheet is refused locally, or the failure code of the call.
int uploadSheet(TDM &dm, const SheetUpload &sheet, const QString &fileName, const QString &orgID, const QString &gameID,
                const QString &sportID, std::optional<int> scheduleID, QLabel *progress)
{
    // Must come before sheetUploadRequest, which copies FunctionPass into the request.
    dm.GetFunctionPass();
    TSQLServerFunc client;
    client.SetSignKey(TDM::GetSignKey());
    client.SetEncryptKey(TDM::GetEncryptKey());
    // Paired with AfterCallHook on both ways out, the early return included; a new return in
    // between has to run that hook too.
    runHook(dm, dm.BeforeCallHook);
    showProgress(progress, QStringLiteral("正在读取文档数据......"));

    // LoadExcelRows reports success as 0, and the rows are fetched only then.
    const int read = client.LoadExcelRows(fileName, sheet.layout.Titles, sheet.layout.Fields);
    const JsonPtr rows = read == 0 ? client.GetRows() : nullptr;
    // An empty array passes unless needsRows is set: an empty start list ends here with -1, while
    // an empty rank list is sent, with no rows in it.
    if (!rows || !rows->is_array() || (sheet.needsRows && rows->empty())) {
        const QString message = client.GetLastMessage();
        dm.ShowMessage(message);
        showProgress(progress, message);
        runHook(dm, dm.AfterCallHook);
        return -1;
    }
    const QString encoded = TSQLServerFunc::RowsBase64(rows);
    showProgress(progress, QStringLiteral("请等待服务器处理......"));
    const Json request = sheetUploadRequest(dm, sheet, orgID, gameID, sportID, scheduleID, encoded);
    int code = 0;
    if (!dm.CallInterface(QStringLiteral("APP_VRS_Info_Function"), QString(), request)) {
        // The text is taken once, right after the failed call, and used for both the label and the
        // message box.
        const QString message = dm.FailureText(QStringLiteral("上传成绩文档"));
        showProgress(progress, message);
        dm.ShowMessage(message);
        // A refusal is no success.
        code = CallFailureCode(dm);
    } else {
        showProgress(progress, QStringLiteral("已完成上传"));
    }
    runHook(dm, dm.AfterCallHook);
    return code;
}

// An empty optional keeps "scheduleid" out of the request. Using an optional instead of a special
// number leaves every int usable as a real schedule ID.
std::optional<int> scheduleUnlessSummary(int scheduleID, bool summary)
{
    return summary ? std::nullopt : std::optional<int>(scheduleID);
}

} // namespace

int TDM::UploadRankListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                const QString &sportID, int scheduleID, bool summary, QLabel *progress)
{
    // The summary flag changes two things, the column layout and whether the schedule ID is sent;
    // the operation and document type stay the same.
    const SheetUpload sheet{"add_ranklist_data", QStringLiteral("16"), "rankdata", false,
                            summary ? ResultUploadSheets::RankListSummary : ResultUploadSheets::RankList};
    return uploadSheet(*this, sheet, fileName, orgID, gameID, sportID, scheduleUnlessSummary(scheduleID, summary),
                       progress);
}

int TDM::UploadStartListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                 const QString &sportID, int scheduleID, bool summary, QLabel *progress)
{
    // Shares "resultdata" with the result list, so functitle and docType are what separate the
    // two. A start list without rows is refused.
    const SheetUpload sheet{"add_startlist_data", QStringLiteral("10"), "resultdata", true,
                            summary ? ResultUploadSheets::StartListSummary : ResultUploadSheets::StartList};
    return uploadSheet(*this, sheet, fileName, orgID, gameID, sportID, scheduleUnlessSummary(scheduleID, summary),
                       progress);
}

int TDM::UploadResultListDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                  const QString &sportID, int scheduleID, bool summary, QLabel *progress)
{
    // An empty result list is allowed through, unlike an empty start list.
    const SheetUpload sheet{"add_resultlist_data", QStringLiteral("15"), "resultdata", false,
                            summary ? ResultUploadSheets::ResultListSummary : ResultUploadSheets::ResultList};
    return uploadSheet(*this, sheet, fileName, orgID, gameID, sportID, scheduleUnlessSummary(scheduleID, summary),
                       progress);
}

int TDM::UploadScheduleDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                const QString &sportID, QLabel *progress)
{
    // The schedule covers the sport as a whole, so no schedule ID goes with it.
    const SheetUpload sheet{"add_schedule_data", QStringLiteral("日程信息"), "rankdata", true,
                            ResultUploadSheets::Schedule};
    return uploadSheet(*this, sheet, fileName, orgID, gameID, sportID, std::nullopt, progress);
}

int TDM::UploadAthleteInfoDocument(const QString &fileName, const QString &orgID, const QString &gameID,
                                   const QString &sportID, QLabel *progress)
{
    // Sends its rows under "rankdata" like the schedule; functitle marks them as athlete data.
    const SheetUpload sheet{"add_athleteinfo_data", QStringLiteral("报名表"), "rankdata", true,
                            ResultUploadSheets::AthleteInfo};
    return uploadSheet(*this, sheet, fileName, orgID, gameID, sportID, std::nullopt, progress);
}

// ---- one document through the results client ----------------------------------------------

int TDM::uploadThroughResultsClient(const QString &fileName, const QString &game, const QString &sport, int *scheduleID)
{
    // The login text joins StaffID and FunctionPass with a bar, so GetFunctionPass must have run
    // before; both public callers see to that.
    auto client = TSQLServerFunc::CreateWithServer(ServerHost, ServerPortText, UserID, StaffID + u'|' + FunctionPass);
    client->SetSignKey(GetSignKey());
    client->SetEncryptKey(GetEncryptKey());
    client->SetGameByName(OrgID, game, sport);
    // The client has to know the game before it can upload. If it does not, the user sees its
    // message and -999 is returned before any hook has run.
    if (!client->IsGameReady()) {
        ShowMessage(QStringLiteral("接口初始化失败！\r") + client->GetLastMessage());
        return -999;
    }
    client->SetOnWorkProgress(ProgressHook);
    // A sheet sent in batches is counted row by row in the page's run, which then says what went
    // in and why a batch failed: the document as a whole did not fail.
    CallSeries::Hooks hooks = CallSeries::UploadHooks();
    bool rowsCounted = false;
    // The wrapper holds a copy of the original rows hook and passes the numbers on, noting that
    // rows were counted. It refers to the local rowsCounted, so it must not be called after this
    // method returns.
    if (hooks.rows)
        hooks.rows = [rows = hooks.rows, &rowsCounted](const QList<int> &numbers) {
            rowsCounted = true;
            rows(numbers);
        };
    client->SetSeriesHooks(hooks);
    runHook(*this, BeforeCallHook);
    // Where nothing around it names the upload (no rows of a run, no record of a page), its file does.
    std::optional<WriteSubject> named;
    // The optional lives until the end of the method, so the name covers the upload and its
    // failure report. A subject already set is left alone.
    if (WriteSubject::Current().isEmpty())
        named.emplace(QStringLiteral("成绩文档") + QFileInfo(fileName).fileName());
    // Without a scheduleID pointer, -1 is passed as the schedule.
    const int code = client->UploadResultDocument(fileName, scheduleID ? *scheduleID : -1);
    // Three outcomes: a failure after rows were counted goes to the run's failed hook, any other
    // failure to a message box, and only success writes the schedule ID back to the caller.
    if (code != 0 && rowsCounted && hooks.failed)
        hooks.failed(client->GetLastMessage());
    else if (code != 0)
        ShowMessage(client->FailureText(QStringLiteral("上传成绩文档"), QStringLiteral("上传失败！\r")));
    else if (scheduleID)
        *scheduleID = client->GetLastScheduleId();
    runHook(*this, AfterCallHook);
    return code;
}

int TDM::UploadGameResultFile(const QString &fileName, const QString &gameOrgID, const QString &gameID,
                              const QString &sportID, int *scheduleID)
{
    // Checked before anything is sent; a game id that is no number is refused like one below 1.
    if (gameOrgID.isEmpty()) {
        ShowMessage(QStringLiteral("赛事机构代码不能为空！"));
        return -999;
    }
    int gameNumber = 0;
    // The number serves only for this check: "0" is refused with -999, while "12" passes and goes
    // on as the original text.
    if (!TryParseInt(gameID, gameNumber) || gameNumber < 1) {
        ShowMessage(QStringLiteral("赛事代码不能为空！"));
        return -999;
    }
    GetFunctionPass();
    return uploadThroughResultsClient(fileName, gameID, sportID, scheduleID);
}

int TDM::UploadResultFile(const QString &fileName, const QString &game, const QString &sport, int *scheduleID)
{
    // Goes straight to the client without the checks of UploadGameResultFile; an unusable game is
    // reported there by IsGameReady.
    GetFunctionPass();
    return uploadThroughResultsClient(fileName, game, sport, scheduleID);
}
