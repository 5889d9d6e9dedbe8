// Result documents: the service classifies a file by its name; known sheets are read here and
// sent as rows, other documents whole. Reports the service builds are saved and opened.
#include "OutcomeWords.h"
#include "ResultSheets.h"
#include "TextUtil.h"
#include "UrlPath.h"
#include "VRS_Function.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// VRS_Function.cpp keeps a constant of the same name and wording in its own unnamed namespace. The
// two are independent, so a change of text has to be made in both.
const QString NoGameText = QStringLiteral("赛事未设置！");

// An entry form travels in batches of this many rows.
constexpr int AthleteInfoBatch = 50;

} // namespace

// ---- upload and sheet imports -------------------------------------------------------------

int TSQLServerFunc::UploadResultDocument(const QString &filePath, int scheduleId)
{
    // The prepare request returns one row with the document type, sport and schedule, and that row
    // steers the rest. Types below 21 go to a sheet importer that sends rows; types from 21 up are
    // sent whole as Base64.
    begin();
    if (ServerHost.isEmpty())
        return refuse(-999, QStringLiteral("服务器地址没有初始化！"));
    if (!GameReady)
        return refuse(-999, NoGameText);
    // This value is not part of the prepare request. It stands only until the reply's scheduleid
    // replaces it, so it is what remains when preparing fails.
    ScheduleId = scheduleId;
    const WriteSubject subject(FileUploadSubject(filePath));
    const QString fileName = QFileInfo(filePath).fileName();
    // The service only names what the file is.
    const int prepared = PostInfo(ResultsRequests::PrepareResultFilename(Identity(), fileName));
    if (prepared != 0)
        return prepared;
    const int docType = RowFieldInt(0, QStringLiteral("doctype"));
    const QString documentSport = RowFieldText(0, QStringLiteral("sportid"));
    // The document's sport fills a gap and never overrides a bound one. Once set it stays in the
    // object, so every later Identity() carries it, including the one built for the upload below.
    if (SportId.isEmpty() && !documentSport.isEmpty())
        SportId = documentSport;
    ScheduleId = RowFieldInt(0, QStringLiteral("scheduleid"));

    // Type 16 goes to the rank list import, 17 falls to the default and is refused with -987, and
    // 21 skips the switch. A doctype that reads as 0 is refused the same way.
    if (docType < 21) {
        switch (docType) {
        case 2:
            return ImportAthleteInfoDocument(filePath);
        case 6:
            return ImportScheduleDocument(filePath);
        case 16:
            return ImportRankListDocument(filePath, ScheduleId);
        case 15:
            return ImportResultListDocument(filePath, ScheduleId);
        case 10:
            return ImportStartListDocument(filePath, ScheduleId);
        default:
            return refuse(-987, QStringLiteral("不支持的文档类别！"));
        }
    }
    // The file is read before the upload request is built, so one that yields no content ends here
    // with -989 and nothing is uploaded.
    const QString content = TInterfaceFunc::EncodeFileBase64(filePath);
    if (content.isEmpty())
        return refuse(-989, QStringLiteral("成绩文档打开失败！"));
    // This bypasses post() because the file content travels as a separate argument. The successful
    // PostInfo() above has already cleared OwnMessage, so GetLastMessage() reports the inner
    // client's outcome for this call. The request names the document's own sport, even when
    // Identity() holds a different bound one.
    return InnerClient->CallSecure(
        ServerHost, ServerPort, QStringLiteral("Interface_VRS_Info_Func"), QString(),
        ResultsRequests::UploadResultFile(Identity(), fileName, documentSport, docType, ScheduleId), content, true);
}

// Loads the sheet into the inner client's rows, lets the caller's function wrap them in a request
// and posts that once. byMode takes precedence over arrange: with byMode set, ArrangeMode picks
// the interface and arrange is not looked at.
int TSQLServerFunc::sheetImportOnce(const QString &filePath, const QString &titles, const QString &fields,
                                    const std::function<Json(const QString &rows)> &request, bool arrange, bool byMode)
{
    begin();
    if (!GameReady)
        return refuse(-999, NoGameText);
    if (LoadExcelRows(filePath, titles, fields) != 0)
        return -1;
    // The rows are encoded before posting, because a reply can replace the rows the inner client
    // holds.
    const Json body = request(GetRowsBase64());
    const int code = byMode ? PostByMode(body) : arrange ? PostArrange(body) : PostInfo(body);
    // The import queue is emptied and closed whatever code the post returned, so a failed import
    // leaves no queued rows behind.
    ClearQueue(Queues[ImportQueue]);
    QueueOpen[ImportQueue] = false;
    return code;
}

// Splits one sheet over several requests and reports progress through the optional OnWork
// callbacks. The result is 0 or the code of the first failed batch; a sheet that cannot be loaded
// or has no rows gives -1 before any callback runs.
int TSQLServerFunc::sheetImportBatched(const QString &filePath, const QString &titles, const QString &fields,
                                       int batchSize, const std::function<Json(const QString &rows)> &request)
{
    begin();
    if (!GameReady)
        return refuse(-999, NoGameText);
    if (LoadExcelRows(filePath, titles, fields) != 0)
        return -1;
    // The rows read stay ours while the requests replace the inner client's rows.
    const JsonPtr read = GetRows();
    const Json rows = read && read->is_array() ? *read : Json::array();
    const int count = int(rows.size());
    if (count == 0)
        return -1;
    // A batch size of 0 or less means everything in one request. With 120 rows and a size of 50
    // the batches start at 0, 50 and 100, and the last holds 20 rows. Since count is above 0 here,
    // size is at least 1 and the loop advances.
    const int size = batchSize > 0 ? std::min(batchSize, count) : count;

    if (OnWorkRows) {
        QList<int> numbers;
        // A row whose rowno gives no number is reported by its position counted from 1, so the row
        // at index 2 becomes 3.
        for (int i = 0; i < count; ++i)
            numbers << ParseInt(QString::fromStdString(rows[size_t(i)].value("rowno", std::string())), i + 1);
        OnWorkRows(numbers);
    }
    if (OnWorkStart)
        OnWorkStart();
    // Every batch is sent, unless the caller stops between two; the first one that fails names the
    // outcome.
    int firstFailure = 0;
    QString failureMessage;
    bool failureUnknown = false;
    for (int start = 0; start < count; start += size) {
        // The caller is asked before each batch, the first included. Stopping is not a failure in
        // itself: the result stays 0 unless a batch already sent has failed.
        if (OnWorkStep && !OnWorkStep())
            break;
        if (OnWorkSending)
            OnWorkSending(start, std::min(size, count - start));
        const int code = PostByMode(request(RowsBase64(SliceRows(rows, start, size))));
        if (OnWorkBatch)
            OnWorkBatch(start, std::min(size, count - start), code == 0);
        // The message and the unknown state are captured at once, since the next batch overwrites
        // both. A refusal made by this object counts as a known outcome, so only a failure of the
        // inner client can be marked unknown.
        if (code != 0 && firstFailure == 0) {
            firstFailure = code;
            failureMessage = GetLastMessage();
            failureUnknown = !OwnMessage && OutcomeUnknown(*InnerClient);
        }
        // The end is capped at the row count: 120 rows in batches of 50 report 50, 100 and 120.
        if (OnWorkProgress)
            OnWorkProgress(std::min(start + size, count));
    }
    if (OnWorkEnd)
        OnWorkEnd();
    ClearQueue(Queues[ImportQueue]);
    QueueOpen[ImportQueue] = false;
    // Later batches may have succeeded, so the first failure is put back as the last message.
    // refuse() resets OwnUnknown, which is why the saved flag must be written after it.
    if (firstFailure != 0) {
        refuse(firstFailure, failureMessage);
        OwnUnknown = failureUnknown;
    }
    return firstFailure;
}

// The batch size of 0 sends the whole list in one request, while still giving the caller the
// OnWork callbacks that sheetImportOnce() lacks.
int TSQLServerFunc::ImportRankListDocument(const QString &filePath, int scheduleId)
{
    const QString testMode = ResultsRequests::TestModeOf(ArrangeMode);
    return sheetImportBatched(
        filePath, ResultSheets::RankList.Titles, ResultSheets::RankList.Fields, 0,
        [&](const QString &rows) { return ResultsRequests::RankListImport(Identity(), testMode, scheduleId, rows); });
}

int TSQLServerFunc::ImportAthleteInfoDocument(const QString &filePath)
{
    const QString testMode = ResultsRequests::TestModeOf(ArrangeMode);
    return sheetImportBatched(
        filePath, ResultSheets::AthleteInfo.Titles, ResultSheets::AthleteInfo.Fields, AthleteInfoBatch,
        [&](const QString &rows) { return ResultsRequests::AthleteInfoImport(Identity(), testMode, rows); });
}

// With byMode set, the same sheet goes to the arrange interface when ArrangeMode is not 0 and to
// the info interface otherwise; the test mode in the request comes from the same field.
int TSQLServerFunc::ImportResultListDocument(const QString &filePath, int scheduleId)
{
    const QString testMode = ResultsRequests::TestModeOf(ArrangeMode);
    return sheetImportOnce(
        filePath, ResultSheets::ResultList.Titles, ResultSheets::ResultList.Fields,
        [&](const QString &rows) { return ResultsRequests::ResultListImport(Identity(), testMode, scheduleId, rows); },
        false, true);
}

int TSQLServerFunc::ImportStartListDocument(const QString &filePath, int scheduleId)
{
    const QString testMode = ResultsRequests::TestModeOf(ArrangeMode);
    return sheetImportOnce(
        filePath, ResultSheets::StartList.Titles, ResultSheets::StartList.Fields,
        [&](const QString &rows) { return ResultsRequests::StartListImport(Identity(), testMode, scheduleId, rows); },
        false, true);
}

// Both flags are false, so the plain schedule goes to the info interface whatever ArrangeMode
// says. The variant with sessions goes to the arrange interface just as firmly.
int TSQLServerFunc::ImportScheduleDocument(const QString &filePath)
{
    return sheetImportOnce(
        filePath, ResultSheets::Schedule.Titles, ResultSheets::Schedule.Fields,
        [&](const QString &rows) { return ResultsRequests::ScheduleImport(Identity(), rows); }, false, false);
}

int TSQLServerFunc::ImportScheduleDocumentWithSession(const QString &filePath)
{
    return sheetImportOnce(
        filePath, ResultSheets::ScheduleWithSession.Titles, ResultSheets::ScheduleWithSession.Fields,
        [&](const QString &rows) { return ResultsRequests::ScheduleSessionImport(Identity(), rows); }, true, false);
}

// ---- reports built by the service -----------------------------------------------------------

// Writes a returned document into the documents folder under its cleaned title; the path, or
// empty with "保存文件失败！" and the path.
QString TSQLServerFunc::saveReport(int docType, const QString &content, const QString &title)
{
    Q_ASSERT(DocumentSinks.DocumentsFolder && DocumentSinks.CleanFileName);
    // The assertion stops debug builds only; in a release build this test turns a missing sink
    // into an ordinary refusal.
    if (!DocumentSinks.DocumentsFolder || !DocumentSinks.CleanFileName)
        return refuseText(QStringLiteral("保存文件失败！"));
    const QString folder = DocumentSinks.DocumentsFolder();
    const QString path = QDir(folder).filePath(DocumentSinks.CleanFileName(title) + ReportFileExtension(docType));
    QDir().mkpath(folder);
    // QSaveFile writes to a temporary file and replaces the target only on commit(). A failed
    // write therefore leaves an earlier report of that name intact, and a successful one
    // overwrites it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromBase64(content.toLatin1())) < 0 ||
        !file.commit())
        return refuseText(QStringLiteral("保存文件失败！") + QDir::toNativeSeparators(path));
    return path;
}

QString TSQLServerFunc::ExportGameReport(int reportType)
{
    begin();
    if (reportType > 100)
        return refuseText(QStringLiteral("不支持的报表类别！"));
    return CreateReportFile(reportType, 2, 0);
}

QString TSQLServerFunc::CreateReportFile(int reportType, int docType, int testMode)
{
    begin();
    if (!GameReady)
        return refuseText(NoGameText);
    // A non-zero Ret comes back as null. Otherwise CallWithUserSuffix() has already loaded the
    // reply's rows into the inner client, which is where RecordCount() and the row readers below
    // find them.
    const JsonPtr result = CallWithUserSuffix(QStringLiteral("APP_Create_Report"), OrgId,
                                              ResultsRequests::CreateReport(Identity(), reportType, docType, testMode));
    // A reply without a document row carries nothing to save.
    if (!result || RecordCount() == 0)
        return QString();
    return saveReport(RowFieldInt(0, QStringLiteral("doctype")), RowFieldText(0, QStringLiteral("content")),
                      RowFieldText(0, QStringLiteral("title")));
}

// Returns either the path of a saved file or an address given by the service, and opens whichever
// it got. An empty result means failure; after a failed save the message is the one set by
// saveReport().
QString TSQLServerFunc::PrintScheduleReport(int reportKind, int scheduleId, int heatNo, int mode)
{
    begin();
    if (ServerHost.isEmpty())
        return refuseText(QStringLiteral("服务器地址没有初始化！"));
    if (!GameReady)
        return refuseText(NoGameText);
    const JsonPtr result =
        CallPlain(0, ServerHost, ResultsRequests::ScheduleReport(Identity(), reportKind, scheduleId, heatNo, mode),
                  u'/' + UrlSegment(OrgId), QStringLiteral("APP_Create_Report"), ServerPort);
    if (RetOf(result) != 0)
        return QString();
    ReadDataRows(result);
    const TSQLFieldFunc *returnDoc = FieldByName(QStringLiteral("returndoc"));
    if (!returnDoc)
        return QString();
    // A field absent from the reply reads as empty text, so a reply without docurl yields an empty
    // target and nothing is opened.
    auto text = [this](const char *key) {
        const TSQLFieldFunc *field = FieldByName(QString::fromLatin1(key));
        return field ? field->AsString() : QString();
    };
    QString target;
    // A non-zero returndoc means the reply itself carries the document, which must be saved first;
    // 0 means it only points to one through docurl.
    if (returnDoc->AsInteger() != 0) {
        const int docType = FieldByName(QStringLiteral("doctype"))->AsInteger();
        target = saveReport(docType, text("content"), text("title"));
    } else {
        target = text("docurl");
    }
    if (!target.isEmpty() && DocumentSinks.Open)
        DocumentSinks.Open(target);
    return target;
}

int TSQLServerFunc::GetPublishedReport(int reportKind, int scheduleId, int heatNo, const QString &eventId,
                                       const QString &round, const QString &eventClass)
{
    return postOrgGame(
        ResultsRequests::GetPublishedReport(Identity(), reportKind, scheduleId, heatNo, eventId, round, eventClass));
}

// Relies on the rows left by GetPublishedReport(), so no other request may come between that call
// and the field read. The address is returned even when open is false or there is no Open sink.
QString TSQLServerFunc::ViewPublishedReport(int reportKind, int scheduleId, int heatNo, bool open)
{
    if (GetPublishedReport(reportKind, scheduleId, heatNo, QString(), QString(), QString()) != 0)
        return QString();
    const TSQLFieldFunc *field = FieldByName(QStringLiteral("docurl"));
    const QString address = field ? field->AsString() : QString();
    if (open && !address.isEmpty() && DocumentSinks.Open)
        DocumentSinks.Open(address);
    return address;
}

int TSQLServerFunc::PublishGameReport(int reportKind, int scheduleId, int heatNo, const QString &eventId,
                                      const QString &round, const QString &eventClass)
{
    return postOrgGame(
        ResultsRequests::PublishGameReport(Identity(), reportKind, scheduleId, heatNo, eventId, round, eventClass));
}

// Takes the same six keys as PublishGameReport(); pass the values used for publishing so that both
// requests name the same report.
int TSQLServerFunc::PublishUndoGameReport(int reportKind, int scheduleId, int heatNo, const QString &eventId,
                                          const QString &round, const QString &eventClass)
{
    return postOrgGame(
        ResultsRequests::PublishUndoGameReport(Identity(), reportKind, scheduleId, heatNo, eventId, round, eventClass));
}
