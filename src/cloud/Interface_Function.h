#pragma once
// The cloud interface client: one road from every window to the service.

#include "Json.h"
#include "OutcomeWords.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class TInterfaceFunc;

// Field accessor of the row cursor; rebound by every FieldByName.
class TSQLFieldFunc
{
public:
    virtual ~TSQLFieldFunc() = default;

    void Reset();
    QString AsString() const;
    int AsInteger() const;
    double AsFloat() const;
    bool AsBoolean() const;

    int BoundRow = 0;
    QString FieldName;
    JsonPtr Value; // nullptr when empty
};

using CallHook = std::function<void(TInterfaceFunc *)>;
using ProgressHook = std::function<void(int)>;

class TInterfaceFunc
{
public:
    TInterfaceFunc();
    virtual ~TInterfaceFunc();
    TInterfaceFunc(const TInterfaceFunc &) = delete;
    TInterfaceFunc &operator=(const TInterfaceFunc &) = delete;

    // Life cycle of the HTTP components.
    void CreateRestComponents();
    void FreeRestComponents();

    // Setters, each for the next call.
    void SetSignKey(const QString &key) { SignKey = key; }
    void SetEncryptKey(const QString &key) { EncryptKey = key; }
    void SetBeforeCall(CallHook hook) { BeforeCall = std::move(hook); }
    void SetAfterCall(CallHook hook) { AfterCall = std::move(hook); }
    void SetProgress(ProgressHook hook) { Progress = std::move(hook); }
    void SetServer(const QString &host, const QString &port);
    void SetServerAccount(const QString &host, const QString &port, const QString &userID, const QString &account);
    void SetSession(const QString &orgID, const QString &userID, const QString &staffID, const QString &functionPass);

    // A write of unknown outcome is remembered for its user, by every program of that user (LostWrites.h):
    // the same write (what the user asked: interface and the request's own parameters) goes again only
    // when this question, asked first, says yes (none set: it goes). A retry never repeats what may be in.
    static void SetResendQuestion(std::function<bool()> ask);
    static void ForgetLostWrites();
    static bool RemembersLostWrites();
    // Asked before any write leaves (the layer above sets it: the user's typing the write does not
    // carry asks first). False keeps the write unsent: LastCode is WriteKeptCode, and WriteKept
    // says so until the program is back in its event loop, so that the caller's failure words are
    // not said (the user chose to keep what the write would go over). None set: every write goes.
    static void SetWriteGate(std::function<bool()> gate);
    static bool WriteKept();
    static constexpr int WriteKeptCode = -989;

    // Calls. body is the caller's object or nullptr; every call returns the reply's
    // result object or nullptr and leaves its code and message in LastCode/LastMessage.
    JsonPtr CallServerMethod(int selector, const QString &host, const QString &port, const QString &interfaceName,
                             const QString &urlPart, JsonRef body, const QString &extra, int mode, bool forceWait);
    JsonPtr CallWithUser(int selector, const QString &host, const QString &port, const QString &interfaceName,
                         const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallAnon(int selector, const QString &host, const QString &port, const QString &interfaceName,
                     const QString &urlPart, JsonRef body, bool forceWait);
    JsonPtr CallWithText(int selector, const QString &host, const QString &port, const QString &interfaceName,
                         const QString &urlPart, const QString &text, bool forceWait);
    int CallSecure(const QString &host, const QString &port, const QString &interfaceName, const QString &urlPart,
                   JsonRef body, const QString &extra, bool forceWait);
    JsonPtr ParseMessage(const QString &content, bool forceWait);

    // SQL through the service.
    JsonPtr OpenSql(const QString &host, const QString &port, const QString &titles, const QString &sql);
    int ExecSqlText(const QString &host, const QString &port, const QString &sql);
    JsonPtr QueryCentral(const QString &titles, const QString &sql);
    JsonPtr QueryArray(const QString &titles, const QString &sql);
    int OpenQuery(const QString &titles, const QString &sql);
    void CloseQuery();
    void LoadOrgServer(const QString &orgID);
    static QString OrgLookupSql(const QString &orgID);

    // Getters.
    int GetLastCode() const { return LastCode; }
    QString GetLastMessage() const { return LastMessage; }
    QString GetInfoMessage() const { return InfoMessage; }
    JsonPtr GetResultObject() const { return ResultObject; }
    QString GetServerHost() const { return ServerHost; }
    QString GetServerPort() const { return ServerPort; }
    QString GetOrgName() const { return OrgName; }
    QString GetOrgSystemName() const { return OrgSystemName; }
    JsonPtr GetRows() const { return Rows; }
    JsonPtr GetCurrentRows();
    int GetRet() const { return RetOf(ResultObject); }
    // True while a call waits for its reply; timers skip their tick then.
    bool IsWaiting() const { return WaitDepth > 0; }

    // Reply readers (exact keys).
    static int RetOf(JsonRef obj);
    static QString MsgOf(JsonRef obj);
    static int ParseRet(JsonRef obj, QString &message);
    JsonPtr ReadDataRows(const JsonPtr &obj);
    QString ResultFieldText(const QString &key) const;
    static JsonPtr ResultValueOf(const JsonPtr &obj);
    static int ErrorCodeOf(JsonRef obj, QString &message);

    // Row cursor.
    bool First();
    bool Next();
    bool Eof() const;
    int RecNo() const { return RowNo; }
    int RecordCount() const { return RowCount; }
    TSQLFieldFunc *FieldByName(const QString &key);

    // Positional readers (row index 0-based, key exact, then lower, then upper case).
    JsonPtr RowAt(int i) const;
    JsonPtr FirstRow() const { return RowAt(0); }
    QString RowFieldText(int i, const QString &key) const;
    int RowFieldInt(int i, const QString &key) const;
    double RowFieldFloat(int i, const QString &key) const;
    JsonPtr RowFieldArray(int i, const QString &key) const;
    JsonPtr RowFieldObject(int i, const QString &key) const { return RowFieldArray(i, key); }
    QString FirstRowFieldText(const QString &key) const { return RowFieldText(0, key); }
    static QString ArrayFieldText(JsonRef array, int i, const QString &key);
    static int ArrayFieldInt(JsonRef array, int i, const QString &key);
    static QString ObjectFieldText(JsonRef object, const QString &key);

    // Text helpers.
    static void SplitPieces(const QString &text, const QString &separator, QStringList &list);
    static QString SubstituteText(const QString &text, const QString &oldText, const QString &newText);

    // Helpers.
    QString UnixTimeText() const;
    QString SignText(const QString &text) const;
    QString EncryptText(const QString &text) const;
    QString DecryptText(const QString &text) const;
    static QString Md5Hex(const QString &text, bool upper);
    static QString UnitKeyHash();
    static QString Base64Text(const QString &text);
    static QString Base64Decode(const QString &text);
    static QString EncodeFileBase64(const QString &path);
    static int GetLocalAddress(QString &address);
    void FreeRows() { Rows.reset(); }

    // State of the session and the last call.
    QString FaceAccessToken;
    QString SignKey;
    QString EncryptKey;
    QString OrgID;
    QString ServerHost;
    QString ServerPort = QStringLiteral("6818");
    QString OrgName;
    QString OrgSystemName;
    QString LastMessage;
    QString LocalAddress;
    QString UserID = QStringLiteral("Velantro_Interface");
    QString StaffID;
    QString FunctionPass;
    QString InfoMessage;
    int LastCode = 0;
    // The last call went out and no whole answer came back (the connection closed, or the time-out
    // passed): the service may have done it. A connection never made leaves it false.
    bool AnswerLost = false;
    // The last call may have changed data: its kind by the interface it called (CallKinds.h). What
    // a call whose answer was lost says, and which calls count as a page's writes, follow from it.
    bool LastCallWrote = false;
    bool RestReady = false;
    bool QueryDone = false;
    bool HasRows = false;
    bool AtEnd = false;
    int RowCount = 0;
    int RowNo = 0;
    bool RowsDecoded = false;
    int RowSource = -1;
    JsonPtr Rows;
    std::unique_ptr<TSQLFieldFunc> FieldFunc;
    JsonPtr ResultObject;
    CallHook BeforeCall;
    CallHook AfterCall;
    ProgressHook Progress;
    QString LastUrl;
    QString LastPayload;
    QString LastSignature;
    QString LastBody;
    bool ServerSet = false;
    bool OrgKnown = false;
    bool SessionSet = false;

    // Transfer time-out of every call; tests shorten it.
    int TimeoutMs = 300000;
    // Seconds since 1970 for the signed suffix; tests fix it.
    std::function<qint64()> Clock;

    // Installs rows read from elsewhere (a workbook): the cursor starts at row 1.
    void InstallRows(Json rows, int source);

    // Bodies longer than this (UTF-16 units) bring the waiting hooks.
    static constexpr int LongBodyLength = 10240;

    // ---- spreadsheet rows and the face-recognition API (Interface_Excel.cpp, Interface_Face.cpp) ----
    // Reads the title-mapped rows of a workbook's active sheet into the current rows; 0 or a failure code.
    int LoadExcelRows(const QString &fileName, const QString &titles, const QString &fields);
    JsonPtr RequestFaceToken(const QString &clientId, const QString &clientSecret);
    QString FetchFaceTokenFor(const QString &clientId, const QString &clientSecret);
    // With the credentials of the settings file ([Face] ClientId, ClientSecret).
    QString FetchFaceToken();
    // The reply's "result" of a face operation, or nullptr; sets LastCode and LastMessage.
    JsonPtr CallFaceApi(const QString &operation, JsonRef body, bool forceWait);
    // The request body of a "match" comparison and its verdict (score at least 80).
    static Json FaceMatchBody(const QString &livePicture, const QString &referencePicture, int kind);
    static bool FaceMatchPasses(const JsonPtr &result);

private:
    // One face API exchange; the credentials the token came from, to renew it.
    JsonPtr faceExchange(const QString &url, const QByteArray &body, QString &errorText);
    QString FaceClientId;
    QString FaceClientSecret;

private:
    struct Exchange;
    bool sendRequest(Exchange &exchange);
    void callHook(const CallHook &hook);
    bool writeKept(const QString &interfaceName, JsonRef body);
    void forgetReply();
    void setNoRows();
    void setRowsFrom(const JsonPtr &rows);
    bool cursorHasRows() const { return HasRows && RowCount > 0; }
    JsonPtr decodeData(const JsonPtr &obj, bool &bad) const;

    // The face API's HTTPS exchanges; the service's calls go out through HttpOnce.h.
    std::unique_ptr<QNetworkAccessManager> RestClient;
    // Calls waiting for their replies: a timer may call through this client while one waits.
    int WaitDepth = 0;
    // Counts the calls begun, so a waiting call sees whether another ran meanwhile.
    quint64 CallsBegun = 0;
};

// What a call made outside the windows' thread says; it is refused, nothing is sent.
QString OffThreadMessage();

// The extension a document the service built is saved with, by its "doctype".
QString ReportFileExtension(int docType);

namespace CloudPaths {
QString ServicePath(int selector); // empty for an unknown selector
}
