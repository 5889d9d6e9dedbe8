#pragma once
// The client of the competition-results service: bound to an organisation, a game and
// optionally a sport, it sends every results operation as one signed, encrypted request
// through its own cloud client and reports the service's code and message.

#include "CallSeries.h"
#include "Interface_Function.h"
#include "Json.h"
#include "ResultsRequests.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

// Where service-built reports go: the creator passes the desktop opener, the documents
// folder and the file-name cleaner (the client itself links no desktop services).
struct ResultDocumentSinks
{
    std::function<bool(const QString &target)> Open;
    std::function<QString()> DocumentsFolder;
    std::function<QString(const QString &name)> CleanFileName;
};

class TSQLServerFunc
{
public:
    TSQLServerFunc();
    // Bound to a server and identity at once; the account text is "<staff id>|<function pass>".
    static std::unique_ptr<TSQLServerFunc> CreateWithServer(const QString &serverHost, const QString &serverPort,
                                                            const QString &userId, const QString &account);
    virtual ~TSQLServerFunc();
    TSQLServerFunc(const TSQLServerFunc &) = delete;
    TSQLServerFunc &operator=(const TSQLServerFunc &) = delete;

    void InitClient();
    void FreeClient();

    // ---- configuration ----
    void SetOnWorkStart(std::function<void()> procedure) { OnWorkStart = std::move(procedure); }
    void SetOnWorkEnd(std::function<void()> procedure) { OnWorkEnd = std::move(procedure); }
    void SetOnWorkProgress(std::function<void(int)> procedure) { OnWorkProgress = std::move(procedure); }
    // Asked before each batch of a sheet sent in batches: false ends the import there, with what
    // was sent so far (its caller's run was stopped or left). None: every batch goes.
    void SetOnWorkStep(std::function<bool()> procedure) { OnWorkStep = std::move(procedure); }
    // A sheet sent in batches tells its rows and each batch's outcome (CallSeries::Hooks); the
    // hooks' step is asked before each batch, as OnWorkStep.
    void SetSeriesHooks(const CallSeries::Hooks &hooks)
    {
        OnWorkRows = hooks.rows;
        OnWorkSending = hooks.sending;
        OnWorkBatch = hooks.batch;
        OnWorkStep = hooks.step;
    }
    void SetArrangeMode(int mode) { ArrangeMode = mode; }
    void SetSignKey(const QString &key);
    void SetEncryptKey(const QString &key);
    void SetDocumentSinks(ResultDocumentSinks sinks) { DocumentSinks = std::move(sinks); }

    // ---- binding ----
    void BindServerAccount(const QString &serverHost, const QString &serverPort, const QString &userId,
                           const QString &account);
    void SetOrg(const QString &orgId);
    void SetUser(const QString &orgId, const QString &userId, const QString &staffId, const QString &functionPass);
    void SetGameByName(const QString &orgId, const QString &game, const QString &sport);
    void SetGameById(const QString &orgId, const QString &gameId, const QString &sportId);
    // A pass read again: kept for the requests and handed to the inner client, without
    // looking the organisation up again.
    void SetFunctionPass(const QString &functionPass);
    bool IsGameReady() const { return GameReady; }

    // ---- rows and cursor of the inner client ----
    int OpenQuery(const QString &fieldList, const QString &sql);
    bool First();
    bool Next();
    bool Eof() const;
    int RecordCount() const;
    TSQLFieldFunc *FieldByName(const QString &name);
    JsonPtr GetRows() const;
    QString GetRowsBase64() const;
    int LoadExcelRows(const QString &fileName, const QString &titles, const QString &fields);

    // ---- accessors ----
    QString GetWebUrl() const { return WebUrl; }
    QString GetLastMessage() const;
    // What a failed write of this client says (OutcomeWords.h): the failure words and the last
    // message when it failed, the act's name and the message when its outcome is unknown.
    QString FailureText(const QString &act, const QString &failedWords = QString()) const;
    QString GetInfoMessage() const;
    int GetLastScheduleId() const { return ScheduleId; }
    QString GetSportEnroll() const { return SportEnroll; }
    bool IsOrgSet() const { return OrgSet; }
    TInterfaceFunc &Inner() { return *InnerClient; }

    // ---- shared helpers ----
    int PostInfo(const Json &request);
    int PostArrange(const Json &request);
    int PostByMode(const Json &request);
    JsonPtr QueryMainServer(const QString &fieldList, const QString &sql);
    JsonPtr QueryOrgServer(const QString &fieldList, const QString &sql);
    JsonPtr CallWithUserSuffix(const QString &interfaceName, const QString &urlPart, const Json &request);
    JsonPtr CallPlain(int selector, const QString &host, const Json &request, const QString &resourceSuffix,
                      const QString &interfaceName, const QString &port);
    static QString RowsBase64(JsonRef rows);
    static void ClearQueue(Json &queue);
    // Rows start .. start+count-1 as an array of their own; null when start is past the end.
    static Json SliceRows(JsonRef rows, int start, int count);
    static QString ArrayFieldText(JsonRef rows, int i, const QString &key);
    static int ArrayFieldInt(JsonRef rows, int i, const QString &key);
    QString RowFieldText(int i, const QString &key) const;
    int RowFieldInt(int i, const QString &key) const;
    static int RetOf(JsonRef result);
    JsonPtr ReadDataRows(const JsonPtr &result);

    // ---- result documents and sheet imports ----
    int UploadResultDocument(const QString &filePath, int scheduleId);
    int ImportRankListDocument(const QString &filePath, int scheduleId);
    int ImportResultListDocument(const QString &filePath, int scheduleId);
    int ImportStartListDocument(const QString &filePath, int scheduleId);
    int ImportScheduleDocument(const QString &filePath);
    int ImportScheduleDocumentWithSession(const QString &filePath);
    int ImportAthleteInfoDocument(const QString &filePath);

    // ---- reports built by the service ----
    QString ExportGameReport(int reportType);
    QString CreateReportFile(int reportType, int docType, int testMode);
    QString PrintScheduleReport(int reportKind, int scheduleId, int heatNo, int mode);
    int GetPublishedReport(int reportKind, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                           const QString &eventClass);
    QString ViewPublishedReport(int reportKind, int scheduleId, int heatNo, bool open);
    int PublishGameReport(int reportKind, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                          const QString &eventClass);
    int PublishUndoGameReport(int reportKind, int scheduleId, int heatNo, const QString &eventId, const QString &round,
                              const QString &eventClass);

    // ---- schedule and arrangement ----
    int DeleteSchedule(int scheduleId);
    int DeleteArrangeSchedule(int scheduleId);
    int AddArrangeEvent(const QString &matchName, const QString &eventName, const QString &groupName,
                        const QString &gender, const QString &eventClass, const QString &round, const QString &gameDate,
                        const QString &startTime, const QString &venue);
    int GetJudgePower(const QString &staffId);
    int GetScheduleStatus(int scheduleId, int heatNo);
    int CreateStartListLanes(int scheduleId, const QString &eventId, const QString &eventClass, const QString &round);
    int SaveQualifyPlan(Json *planRows);
    int CreateHeightRound(int scheduleId, int heatNo, double barHeight);
    int SetHeatWind(int scheduleId, int heatNo, const QString &wind);
    int SumRoundResults(int scheduleId);

    // ---- result entry through the row queues ----
    int SaveHeatResults(int scheduleId, int heatNo, JsonRef gridRows);
    int SaveCheckIn(int scheduleId, int heatNo, JsonRef gridRows);
    int SaveLapResults(int scheduleId, int heatNo, int lapNo, JsonRef gridRows);
    int SaveHeightTrials(int scheduleId, int heatNo, double barHeight, JsonRef gridRows);
    int SaveDistanceTrials(int scheduleId, int heatNo, int trialRound, JsonRef gridRows);
    int SaveStartListLanes(int scheduleId, JsonRef gridRows);
    int AddSchedule(const QString &groupName, const QString &gender, const QString &eventName, const QString &round,
                    const QString &matchNo, const QString &gameDate, const QString &resultTime, const QString &venue);

    int BeginScheduleQueue();
    int AddScheduleRow(const QString &groupName, const QString &gender, const QString &eventName, const QString &round,
                       const QString &matchNo, const QString &gameDate, const QString &resultTime,
                       const QString &venue);
    int AddHeatResultRow(int laneNo, const QString &result, int place, const QString &reaction);
    int AddCheckInRow(int laneNo, const QString &checkFlag);
    int AddLapResultRow(int laneNo, const QString &result, int place);
    int AddHeightTrialRow(int laneValue, int trialNo, const QString &result);
    int AddDistanceTrialRow(int laneValue, int trialNo, const QString &result, const QString &wind,
                            const QString &remark);
    int AddStartListLaneRow(int arrangeId, int heatNo, int laneNo);
    int SendScheduleQueue();
    int SendHeatResults();
    int SendCheckIn();
    int SendLapResults();
    int SendHeightTrials();
    int SendDistanceTrials();
    int SendStartListLanes();

    // ---- reads ----
    int GetMatchesList(const QString &match);
    int GetSchedulesList(const QString &match);
    int GetPlanListTrack(int scheduleId, const QString &eventId, const QString &round, const QString &eventClass);
    int GetEventEntryList(int scheduleId, const QString &eventId, const QString &round, const QString &eventClass);
    int GetEventStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                          const QString &eventClass);
    int GetEventStartListArrange(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                                 const QString &eventClass);
    int GetEventCheckList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                          const QString &eventClass);
    int GetEventResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                           const QString &eventClass);
    int GetEventStartListHeight(int scheduleId, int heatNo, int heightNo, const QString &eventId, const QString &round,
                                const QString &eventClass);
    int GetEventStartListDistance(int scheduleId, int heatNo, int trialRound, const QString &eventId,
                                  const QString &round, const QString &eventClass);
    int GetEventResultListLap(int scheduleId, int heatNo, int lapNo, const QString &eventId, const QString &round,
                              const QString &eventClass);
    int GetAllRoundResultList(int scheduleId, const QString &eventId);
    int GetEventRankList(int scheduleId, const QString &eventId);
    int GetSportGroupNames(const QString &gender);
    int GetSportEventNames(const QString &gender, const QString &groupName);

    // ---- publishing ----
    int PublishEventStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                              const QString &eventClass);
    int PublishUndoStartList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                             const QString &eventClass);
    int PublishEventResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                               const QString &eventClass);
    int PublishUndoResultList(int scheduleId, int heatNo, const QString &eventId, const QString &round,
                              const QString &eventClass);
    int PublishEventRankList(int scheduleId, const QString &eventId, const QString &eventClass);
    int PublishUndoRankList(int scheduleId, const QString &eventId, const QString &eventClass);

    // The row queues, in their order; the spare one is never filled.
    enum Queue {
        ImportQueue,
        ResultQueue,
        ArrangeQueue,
        SpareQueue,
        ScheduleQueue,
        LapQueue,
        HeightQueue,
        DistanceQueue,
        QueueCount
    };
    const Json &QueueRows(Queue queue) const { return Queues[queue]; }
    bool IsQueueOpen(Queue queue) const { return QueueOpen[queue]; }

private:
    ResultsIdentity Identity() const;
    int post(const Json &request, bool arrange);
    // Starts an operation: the message of an earlier one no longer counts as this one's.
    void begin() { OwnMessage = false; }
    int refuse(int code, const QString &message);
    QString refuseText(const QString &message);
    bool guardOrgGame(int &code);
    int guardGame();
    void closeBindingQueues();
    void forgetOrganisation();
    void setWebUrl();
    bool readOrganisation(const QString &orgId, bool withType, int *orgType);
    // The query just made failed (no answer, a refusal), as against one answered without a row:
    // its own words and the inner client's message become the last message.
    bool queryFailed(const QString &failedWords);
    int sheetImportOnce(const QString &filePath, const QString &titles, const QString &fields,
                        const std::function<Json(const QString &rows)> &request, bool arrange, bool byMode);
    int sheetImportBatched(const QString &filePath, const QString &titles, const QString &fields, int batchSize,
                           const std::function<Json(const QString &rows)> &request);
    QString saveReport(int docType, const QString &content, const QString &title);
    int openQueue(Queue tested, Queue own);
    int addRow(Queue queue, Json row);
    int sendQueue(Queue queue, const std::function<Json(const QString &rows)> &request, bool byMode);
    int checkQueue(Queue queue);
    int fillAndSend(Queue queue, JsonRef gridRows, const std::function<void(int row)> &queueRow,
                    int (TSQLServerFunc::*send)());
    int postOrgGame(const Json &request, bool arrange = true);

    std::unique_ptr<TInterfaceFunc> InnerClient;
    QString SignKey;
    QString EncryptKey;
    QString OrgId;
    QString ServerHost;
    QString ServerPort = QStringLiteral("6818");
    QString LastMessage;
    QString LocalAddress;
    QString UserId = QStringLiteral("Velantro_Interface");
    QString StaffId;
    QString FunctionPass;
    QString GameId;
    QString SportId;
    QString SportEnroll;
    QString WebUrl;
    int ScheduleId = 0;
    int HeatNo = 0;
    int LapNo = 0;
    int TrialRound = 0;
    double BarHeight = 0;
    bool Initialised = false;
    bool OrgSet = false;
    bool GameReady = false;
    int ArrangeMode = 0;
    std::array<Json, QueueCount> Queues;
    std::array<bool, QueueCount> QueueOpen{};
    std::function<void()> OnWorkStart;
    std::function<void()> OnWorkEnd;
    std::function<void(int)> OnWorkProgress;
    std::function<bool()> OnWorkStep;
    std::function<void(const QList<int> &)> OnWorkRows;
    std::function<void(int, int)> OnWorkSending;
    std::function<void(int, int, bool)> OnWorkBatch;
    ResultDocumentSinks DocumentSinks;

    // True while LastMessage, set by this client's own refusal, is the message of the last operation.
    bool OwnMessage = false;
    // That message tells of a write of unknown outcome (the first batch of a sheet that lost its answer).
    bool OwnUnknown = false;
    // The public results address of the organisation read last, and whose it is.
    QString WebBase;
    QString WebBaseOrg;
};
