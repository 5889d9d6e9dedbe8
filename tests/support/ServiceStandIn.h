#pragma once
// A loopback stand-in of the cloud service: speaks the wire format (paths, suffixes,
// plain and signed envelopes, AES payloads, the reply envelope), checks signatures,
// records every request, and answers from rules a test sets.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct RecordedRequest
{
    std::string method;
    std::string url;    // http://127.0.0.1:<port><target>, as received
    std::string target; // path and query, as received
    std::string contentType;
    std::string body;        // raw body
    QString service;         // "TResult", "TReport", "TSchool", "TVehicle"
    QString interfaceName;   // decoded
    QString suffix;          // decoded URL suffix after the interface name
    QStringList suffixParts; // suffix split at "/", each decoded
    int mode = -1;           // -1 no body, 0 plain JSON, 1 Base64 envelope, 2 AES envelope, 3 text parameter
    QString payload;         // envelope payload
    QString signature;       // envelope signature
    QString extra;           // third element of a signed envelope, or the single text parameter
    Json decoded;            // the parameter object (plain or decoded), null when none
    bool signatureOk = false;
    QString sql;             // APP_Open_Sql: the statement text (Base64 undone for statements)
    bool unanswered = false; // no rule matched: the reply was "未知的接口"
};

// One line naming a request for people: the interface, its "functitle", the path parameters
// after the address and user, or the start of its SQL text.
QString DescribeRequest(const RecordedRequest &request);

// How the stand-in answers one request.
struct StandInReply
{
    enum class Kind { Envelope, Rows, Raw, Close };

    // {"result":[object]}
    static StandInReply Result(Json object);
    // {"result":[{"Ret":ret,"Msg":msg}]}
    static StandInReply Code(int ret, const QString &msg = QString());
    // Rows as "Data": retArray -1 writes a plain array without "RetArray"; 0 the first row
    // as an object; 8 AES text; 9 Base64 text; any other number a plain array with that "RetArray".
    static StandInReply Rows(Json rows, int retArray = -1, int ret = 0, const QString &msg = QString());
    // Any body text as it stands.
    static StandInReply Raw(std::string body, std::string contentType = "text/plain");
    // Sends headers, then drops the connection.
    static StandInReply Close();
    StandInReply &After(int delayMs)
    {
        delayMs_ = delayMs;
        return *this;
    }
    // The HTTP status it goes with (200 unless set).
    StandInReply &WithStatus(int status)
    {
        httpStatus = status;
        return *this;
    }

    Kind kind = Kind::Envelope;
    Json object;
    Json rows;
    int retArray = -1;
    int ret = 0;
    QString msg;
    std::string raw;
    std::string rawType;
    int delayMs_ = 0;
    int httpStatus = 200;
};

// How the network fails one request on its way to the service and back.
enum class NetFault {
    // The connection closes without a byte once the request is in, before the service does anything.
    DropUnread,
    // The service does the request's work, then the connection closes without a byte of the answer.
    LoseAnswer,
    // The answer comes so many milliseconds late (a time-out of the client's when longer than it).
    Hold,
    // A gateway in front gives up on the service: the service does the work, and the gateway's
    // 504 page comes back in place of its answer.
    GatewayTimeout,
    // The same with the gateway's 502 page (its read of the answer broke).
    BadGateway,
    // A gateway in front of a service that is not there: its 502 page, nothing done.
    GatewayDeadPort,
    // The service does the work; its answer comes one byte every so many milliseconds.
    Drip,
    // The service does the work; the connection is reset half-way through its answer's body.
    ResetInBody,
};

class ServiceStandIn
{
public:
    using Handler = std::function<StandInReply(const RecordedRequest &)>;
    using Matcher = std::function<bool(const RecordedRequest &)>;

    // Keys from the program's settings unless given.
    ServiceStandIn();
    ServiceStandIn(const QString &signKey, const QString &encryptKey);
    ~ServiceStandIn();
    ServiceStandIn(const ServiceStandIn &) = delete;
    ServiceStandIn &operator=(const ServiceStandIn &) = delete;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool Start(int port = 0);
    void Stop();
    int Port() const { return port_; }
    QString Host() const { return QStringLiteral("127.0.0.1"); }
    QString PortText() const { return QString::number(port_); }

    void SetKeys(const QString &signKey, const QString &encryptKey);
    // The stand-in's clock for the freshness check; the allowed skew in seconds (negative: none).
    void SetClock(std::function<qint64()> clock);
    void SetMaxSkew(int seconds);
    // A slow service: every reply comes at least so many milliseconds late, whichever rule
    // answers it (0: at once).
    void SetReplyDelay(int delayMs);
    // Answers compressed with gzip to a client that accepts it (off: always plain).
    void SetCompression(bool on);
    // A network between the client and the service, with this round trip (0: none).
    void SetRoundTrip(int ms);
    // The connections clients have made to it since it started.
    size_t ConnectionCount() const;

    // A network that fails: at the nth request from now (1 the next) that names the interface,
    // whose SQL text holds a match of the pattern, or that the matcher takes, the fault happens
    // once. Faults set for the same request happen in the order they were set, one a request.
    void FailAt(const QString &interfaceName, int nth, NetFault fault, int holdMs = 0);
    void FailSqlAt(const QString &pattern, int nth, NetFault fault, int holdMs = 0);
    void FailAt(Matcher matches, int nth, NetFault fault, int holdMs = 0);
    // Once the nth matching request from now has been answered, every connection is refused, as by a
    // host gone from the network, until AcceptAgain.
    void RefuseAfter(const QString &interfaceName, int nth);
    void RefuseAfter(Matcher matches, int nth);
    void RefuseNow();
    void AcceptAgain();
    // Requests dropped unread: never among the recorded requests, as the service never saw them.
    size_t DroppedUnreadCount() const;

    // Rules: later rules win over earlier ones.
    void On(const QString &interfaceName, StandInReply reply);
    void On(const QString &interfaceName, Handler handler);
    // APP_Open_Sql by the statement text: a regular expression searched in the text.
    void OnSql(const QString &pattern, StandInReply reply);
    void OnSql(const QString &pattern, Handler handler);
    void ClearRules();
    // A JSON list of rules: {"interface": name | "sql": pattern, "result": {...} | "rows": [...],
    // "retArray": n, "ret": n, "msg": text}. A rule with "when": {key: value, ...} answers only
    // requests whose parameter object holds those values (the demo's one user per login). A rule
    // with "path": pattern answers only requests whose path parameters after the interface name,
    // each decoded and joined by "/", contain a match of that regular expression (GET interfaces
    // carry their values there: "<address>/<user>/<org>/<flag>/<staff>/<category>").
    // A rule with "whenLike": {key: pattern, ...} answers only requests whose parameters' texts
    // each contain a match of its regular expression (a document classified by words in its name).
    // A rule with "echo": [key, ...] copies those parameters' values from the request into each
    // reply row (one stored record answering for any id).
    bool LoadRules(const Json &list, QString *error = nullptr);
    // Appends the rules of a JSON file, or of every *.json file of a folder in name order, to list.
    static bool ReadRuleFiles(const QString &path, Json &list, QString *error = nullptr);

    std::vector<RecordedRequest> Requests() const;
    // The recorded requests that no rule answered.
    std::vector<RecordedRequest> UnansweredRequests() const;
    RecordedRequest LastRequest() const;
    size_t RequestCount() const;
    void ClearRequests();
    // Called for every request after it was answered (the tool logs with it).
    void SetLogger(std::function<void(const RecordedRequest &)> logger);

    // Builds the reply body for a request; public for the tools.
    std::string Render(const StandInReply &reply) const;

private:
    bool loadRule(const Json &rule, QString *error);

    struct Impl;
    std::unique_ptr<Impl> d;
    int port_ = 0;
};
