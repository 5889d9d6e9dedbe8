#include "Interface_Function.h"

#include "Aes_encryptor.h"
#include "AppSettings.h"
#include "CallKinds.h"
#include "CallSeries.h"
#include "HttpOnce.h"
#include "LostWrites.h"
#include "OutcomeWords.h"
#include "ReplyWait.h"
#include "TextUtil.h"
#include "UrlPath.h"
#include "UserInput.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QLoggingCategory>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcCloud, "vsc.cloud", QtInfoMsg)

namespace CloudPaths {

QString ServicePath(int selector)
{
    switch (selector) {
    case 0:
    case 9:
        return QStringLiteral("/datasnap/rest/TResult_ServerMethods1");
    case 1:
        return QStringLiteral("/datasnap/rest/TReport_ServerMethods1");
    case 2:
        return QStringLiteral("/datasnap/rest/TSchool_ServerMethods1");
    case 3:
        return QStringLiteral("/datasnap/rest/TVehicle_ServerMethods1");
    default:
        return QString();
    }
}

} // namespace CloudPaths

QString ReportFileExtension(int docType)
{
    switch (docType) {
    case 0:
        return QStringLiteral(".pdf");
    case 1:
        return QStringLiteral(".doc");
    case 2:
        return QStringLiteral(".xls");
    default:
        return QStringLiteral(".xml");
    }
}

// ---- the thread calls are made on ----------------------------------------------------------

namespace {

// Every call waits on the windows' thread while the program has windows: the wait holds their
// input back and shows its cursor and sign, the hooks their waiting panel.
bool offWindowsThread()
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    return app && QThread::currentThread() != app->thread();
}

} // namespace

QString OffThreadMessage()
{
    return QStringLiteral("程序内部错误：服务器接口只能在程序的界面线程中调用，本次请求未发送！");
}

// ---- writes whose answer was lost ----------------------------------------------------------

namespace {

std::function<bool()> &resendQuestion()
{
    static std::function<bool()> ask;
    return ask;
}

// A URL segment that carries the sender, not the request: the machine's address the client puts
// first ("<IPv4>|<platform>", or the loopback address when none was found).
bool IsAddressSegment(const QString &segment, const QString &localAddress)
{
    static const QRegularExpression address(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}(\\|[^/]*)?$"));
    return segment == UrlSegment(localAddress) || address.match(segment).hasMatch();
}

// The pass travels with each sending and may change between logins: the body's "functionpass",
// at any depth.
void DropPasses(Json &value)
{
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (QString::fromStdString(it.key()).compare(u"functionpass", Qt::CaseInsensitive) == 0) {
                it = value.erase(it);
            } else {
                DropPasses(it.value());
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (Json &element : value)
            DropPasses(element);
    }
}

// What the user asked, and nothing of how it went: the service path, the interface and the
// request's own parameters. Left out are the host and the port (another network, another login's
// port), the machine's address segment, the pass of a "<staff>|<pass>" segment and the body's
// "functionpass", and whatever the sending adds (the time and the signature of a signed call, its
// encryption): the same approval asked again after a restart is the same write.
QString WriteKey(const QString &servicePath, const QString &interfaceName, const QString &urlPart, const Json *body,
                 const QString &extra, const QString &localAddress, const QString &staffID)
{
    QStringList segments = urlPart.split(u'/');
    if (!segments.isEmpty() && IsAddressSegment(segments.first(), localAddress))
        segments.removeFirst();
    const QString staffBar = staffID.isEmpty() ? QString() : UrlSegment(staffID) + u'|';
    for (QString &segment : segments)
        if (!staffBar.isEmpty() && segment.startsWith(staffBar))
            segment = staffBar;
    QString bodyText;
    if (body) {
        Json own = *body;
        DropPasses(own);
        bodyText = DumpJsonText(own);
    }
    return servicePath + u'\n' + interfaceName + u'\n' + segments.join(u'/') + u'\n' + bodyText + u'\n' + extra;
}

// A resend's claim in the shared record, held for the call that sends it and let go when it ends.
class ResendClaim
{
public:
    ResendClaim() = default;
    ~ResendClaim()
    {
        if (taken)
            LostWrites::EndResend(key);
    }
    ResendClaim(const ResendClaim &) = delete;
    ResendClaim &operator=(const ResendClaim &) = delete;
    LostWrites::Claim Take(const QString &writeKey)
    {
        const LostWrites::Claim claim = LostWrites::ClaimResend(writeKey);
        taken = claim == LostWrites::Claim::Taken;
        key = writeKey;
        return claim;
    }

private:
    QString key;
    bool taken = false;
};

} // namespace

void TInterfaceFunc::SetResendQuestion(std::function<bool()> ask)
{
    resendQuestion() = std::move(ask);
}

namespace {

std::function<bool()> &writeGate()
{
    static std::function<bool()> gate;
    return gate;
}

bool keptNow = false;

} // namespace

void TInterfaceFunc::SetWriteGate(std::function<bool()> gate)
{
    writeGate() = std::move(gate);
}

bool TInterfaceFunc::WriteKept()
{
    return keptNow;
}

bool TInterfaceFunc::writeKept(const QString &interfaceName, JsonRef body)
{
    keptNow = false;
    if (!writeGate() || !CallKinds::Writes(interfaceName, body))
        return false;
    // A copy: the gate's question may run anything, a gate set anew among it.
    if (const std::function<bool()> gate = writeGate(); gate())
        return false;
    forgetReply();
    AnswerLost = false;
    LastCallWrote = false;
    LastCode = WriteKeptCode;
    LastMessage.clear();
    InfoMessage.clear();
    keptNow = true;
    // Only the caller's words right after the call go unsaid, not a later act's.
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [] { keptNow = false; });
    return true;
}

void TInterfaceFunc::ForgetLostWrites()
{
    LostWrites::LoginEnds();
}

bool TInterfaceFunc::RemembersLostWrites()
{
    return LostWrites::Any();
}

// ---- life cycle ---------------------------------------------------------------------------

TInterfaceFunc::TInterfaceFunc()
{
    GetLocalAddress(LocalAddress);
    StaffID = UnitKeyHash();
    CreateRestComponents();
    RowSource = -1;
}

TInterfaceFunc::~TInterfaceFunc()
{
    FreeRestComponents();
    FreeRows();
}

void TInterfaceFunc::CreateRestComponents()
{
    if (RestReady)
        return;
    RestClient = std::make_unique<QNetworkAccessManager>();
    Rows.reset();
    RestReady = true;
    HasRows = false;
    FieldFunc = std::make_unique<TSQLFieldFunc>();
    RowsDecoded = false;
    SessionSet = false;
    LastUrl.clear();
}

void TInterfaceFunc::FreeRestComponents()
{
    if (!RestReady)
        return;
    RestClient.reset();
    FieldFunc.reset();
    RestReady = false;
}

// ---- setters ------------------------------------------------------------------------------

void TInterfaceFunc::SetServer(const QString &host, const QString &port)
{
    ServerHost = host;
    ServerPort = port;
    Rows.reset();
    HasRows = false;
    ServerSet = true;
}

void TInterfaceFunc::SetServerAccount(const QString &host, const QString &port, const QString &userID,
                                      const QString &account)
{
    SetServer(host, port);
    UserID = userID;
    const qsizetype bar = account.indexOf(u'|');
    StaffID = bar < 0 ? account : account.left(bar);
    FunctionPass = bar < 0 ? QString() : account.mid(bar + 1);
    SessionSet = true;
}

void TInterfaceFunc::SetSession(const QString &orgID, const QString &userID, const QString &staffID,
                                const QString &functionPass)
{
    // The writes of unknown outcome are the login's, not this client's: a client bound anew (the
    // results client, an account linked) forgets none of them.
    if (!orgID.isEmpty()) {
        OrgID = orgID;
        OrgKnown = true;
        if (!ServerSet)
            LoadOrgServer(orgID);
    }
    UserID = userID;
    StaffID = staffID;
    FunctionPass = functionPass;
    SessionSet = true;
}

// ---- the call -----------------------------------------------------------------------------

struct TInterfaceFunc::Exchange
{
    QString url;
    QByteArray method;
    QByteArray contentType;
    QByteArray body;
    bool hasBody = false;
    bool write = false; // changes data on the service: never over a reused connection
    // Outcome
    bool failed = false;
    bool unreachable = false;     // no connection was made: nothing reached the service
    bool answerLost = false;      // the request went out and no whole answer came back
    bool tooLarge = false;        // a body beyond the settings' limit, cut off unread
    QString errorText;
    int status = 0;
    QByteArray replyBody;
    Json reply; // the body read as JSON, when parsed
    bool parsed = false;
};

void TInterfaceFunc::forgetReply()
{
    AtEnd = true;
    RowCount = 0;
    RowNo = 0;
    RowsDecoded = false;
    ResultObject.reset();
    LastUrl.clear();
    LastPayload.clear();
    LastSignature.clear();
    LastBody.clear();
    Rows.reset();
}

JsonPtr TInterfaceFunc::CallServerMethod(int selector, const QString &host, const QString &port,
                                         const QString &interfaceName, const QString &urlPart, JsonRef body,
                                         const QString &extra, int mode, bool forceWait)
{
    if (offWindowsThread()) {
        // Nothing goes out: the wait would show its cursor and sign, and the hooks their panel,
        // from a thread that may not touch the windows.
        forgetReply();
        AnswerLost = false;
        LastCode = -999;
        LastMessage = OffThreadMessage();
        InfoMessage.clear();
        qCWarning(lcCloud) << "a call from outside the windows' thread was refused:" << interfaceName;
        return nullptr;
    }
    if (writeKept(interfaceName, body))
        return nullptr;
    // The waiting hooks and the reply's wait belong to whoever made the call.
    const UserInput::Wait wait;
    const bool writes = CallKinds::Writes(interfaceName, body);
    ++CallsBegun;
    forgetReply();
    AnswerLost = false;
    const QString servicePath = CloudPaths::ServicePath(selector);
    if (servicePath.isEmpty())
        return nullptr;
    const QString baseUrl = QStringLiteral("http://") + host + u':' + port + servicePath;
    if (!RestReady)
        CreateRestComponents();

    const bool hasBody = body.get() != nullptr && body->is_object();
    QString bodyText;
    if (hasBody)
        bodyText = DumpJsonText(*body);

    // The same write as one whose answer was lost: the user sees that it may be in before it goes again.
    const QString writeKey = writes ? WriteKey(servicePath, interfaceName, urlPart, hasBody ? body.get() : nullptr,
                                               extra, LocalAddress, StaffID)
                                    : QString();
    // Known unknown by the caller (a workbook's note, for its next write) or by the login's record:
    // asked once.
    const bool askFirst = writes && LostWrites::TakeAskFirst();
    const bool recorded = writes && LostWrites::Holds(writeKey);
    bool resend = true;
    if ((askFirst || recorded) && resendQuestion())
        resend = resendQuestion()();
    // A recorded write goes again only as this program's claim in the shared record: another
    // program of the user may have sent it meanwhile (the service answered it there), or be
    // sending it now, while the question stood here.
    ResendClaim claim;
    const LostWrites::Claim claimed = resend && recorded ? claim.Take(writeKey) : LostWrites::Claim::Taken;
    if (!resend || claimed != LostWrites::Claim::Taken) {
        AnswerLost = true;
        LastCallWrote = true;
        CallSeries::NoteLostWrite();
        LastCode = -999;
        LastMessage = !resend                                  ? NotResentMessage()
                      : claimed == LostWrites::Claim::Answered ? AnsweredElsewhereMessage()
                                                               : SendingElsewhereMessage();
        InfoMessage.clear();
        return nullptr;
    }

    // Wait decision: long bodies (files, photos) bring the waiting hooks.
    qsizetype length = 0;
    const QString disable = hasBody ? ObjectFieldText(body, QStringLiteral("disablecallback")) : QString();
    const QString enable = hasBody ? ObjectFieldText(body, QStringLiteral("enablecallback")) : QString();
    if (!disable.isEmpty() && disable != u"0")
        length = 0;
    else if (!enable.isEmpty() && enable != u"0")
        length = LongBodyLength + 10;
    else if (selector >= 3 && !extra.isEmpty())
        length = extra.size();
    else if (hasBody)
        length = bodyText.size();
    const bool waiting = length > LongBodyLength || forceWait;
    if (waiting)
        callHook(BeforeCall);

    const QString time = UnixTimeText();
    QString suffix = urlPart;
    if (selector == 3 || selector == 9) {
        suffix = UrlSegment(LocalAddress) + u'/' + time;
        if (!urlPart.isEmpty())
            suffix += u'/' + urlPart;
    }

    Exchange exchange;
    exchange.url = baseUrl + u'/' + UrlSegment(interfaceName);
    if (!suffix.isEmpty())
        exchange.url += u'/' + suffix;
    exchange.method = hasBody ? "POST" : "GET";

    bool keyMissing = false;
    if (hasBody && mode == 0) {
        exchange.contentType = "application/json";
        exchange.body = bodyText.toUtf8();
        exchange.hasBody = true;
        LastPayload = bodyText;
    } else if (hasBody && (mode == 1 || mode == 2)) {
        if (mode == 2 && EncryptKey.isEmpty()) {
            LastCode = -990;
            LastMessage = QStringLiteral("请先设置加密密钥！");
            keyMissing = true;
        } else if (SignKey.isEmpty()) {
            LastCode = -991;
            LastMessage = QStringLiteral("请先设置签名密钥！");
            keyMissing = true;
        } else {
            const QString payload = mode == 1 ? Base64Text(bodyText) : EncryptText(bodyText);
            const QString signature = SignText(time + payload);
            LastPayload = payload;
            LastSignature = signature;
            Json parameters = Json::array({ToUtf8(payload), ToUtf8(signature)});
            if (!extra.isEmpty())
                parameters.push_back(ToUtf8(extra));
            Json envelope = Json::object();
            envelope["_parameters"] = std::move(parameters);
            LastBody = DumpJsonText(envelope);
            exchange.contentType = "text/plain; charset=UTF-8";
            exchange.body = LastBody.toUtf8();
            exchange.hasBody = true;
        }
    } else if (!hasBody && !extra.isEmpty() && selector <= 2) {
        Json envelope = Json::object();
        envelope["_parameters"] = Json::array({ToUtf8(extra)});
        exchange.contentType = "text/plain; charset=UTF-8";
        exchange.body = QByteArray::fromStdString(DumpJson(envelope));
        exchange.hasBody = true;
    }

    if (keyMissing) {
        if (waiting)
            callHook(AfterCall);
        return nullptr;
    }

    LastUrl = QUrl(exchange.url, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    LastCallWrote = writes;
    CallSeries::Note(writes);
    exchange.write = writes;
    sendRequest(exchange);
    AnswerLost = exchange.answerLost;
    if (writes && exchange.answerLost)
        LostWrites::Remember(writeKey);
    if (exchange.tooLarge) {
        LastCode = -998;
        LastMessage = ReplyTooLargeMessage();
    } else if (exchange.failed) {
        QString detail;
        if (exchange.answerLost && writes) {
            // The request went out: the service may have done the work, so a second try could do it twice.
            detail = LostWriteMessage(exchange.errorText);
            CallSeries::NoteLostWrite();
        } else if (exchange.answerLost) {
            detail = exchange.errorText + u'！';
        } else if (exchange.unreachable && selector != 1) {
            detail = QStringLiteral("无法连接服务器：") + exchange.errorText;
        } else {
            detail = exchange.errorText;
        }
        // A write that may be in is no failure to say so of.
        const bool unknown = exchange.answerLost && writes;
        LastMessage = selector == 1 && !unknown ? QStringLiteral("服务器连接失败！\r ") + detail : detail;
        LastCode = -999;
    }
    if (waiting)
        callHook(AfterCall);
    InfoMessage.clear();
    if (exchange.failed)
        return nullptr;

    Json &reply = exchange.reply;
    if (!exchange.parsed || !reply.is_object()) {
        LastCode = -998;
        LastMessage = QStringLiteral("无效的接口数据！");
        return nullptr;
    }
    const auto result = reply.find("result");
    if (result == reply.end() || result->is_null() || !result->is_array() || result->empty()) {
        LastCode = -998;
        LastMessage = QStringLiteral("无效的接口返回值！");
        return nullptr;
    }
    auto obj = std::make_shared<Json>(std::move((*result)[0]));
    const int ret = ParseRet(obj.get(), LastMessage);
    if (ret < 0) {
        LastCode = ret;
        LastMessage = ret == -998 ? LastMessage : MsgOf(obj.get());
        return nullptr;
    }
    LastCode = 0;
    // Only the service's success ends the doubt about a write sent before.
    if (writes)
        LostWrites::Answered(writeKey);
    const QString msg = MsgOf(obj.get());
    if (!TrimText(msg).isEmpty() && msg.toUpper() != u"OK")
        InfoMessage = msg;

    bool bad = false;
    JsonPtr decoded = decodeData(obj, bad);
    if (bad) {
        // A reply whose rows cannot be read is no success.
        LastCode = -998;
        LastMessage = QStringLiteral("无效的接口数据！");
        InfoMessage.clear();
        setNoRows();
        return nullptr;
    }
    ResultObject = obj;
    RowSource = 0;
    Rows = decoded;
    setRowsFrom(decoded);
    RowsDecoded = true;
    return ResultObject;
}

void TInterfaceFunc::callHook(const CallHook &hook)
{
    if (!hook)
        return;
    // The hooks let the user interface run, and a timer may call through this client then:
    // this call still ends with its own outcome, never with that call's reply or code.
    const int code = LastCode;
    const QString message = LastMessage;
    const QString info = InfoMessage;
    const QString url = LastUrl;
    const QString payload = LastPayload;
    const QString signature = LastSignature;
    const QString body = LastBody;
    const bool lost = AnswerLost;
    const bool wrote = LastCallWrote;
    hook(this);
    forgetReply();
    AnswerLost = lost;
    LastCallWrote = wrote;
    LastCode = code;
    LastMessage = message;
    InfoMessage = info;
    LastUrl = url;
    LastPayload = payload;
    LastSignature = signature;
    LastBody = body;
}

qint64 ReplyLimitBytes()
{
    return qint64(CloudSettings::MaxReplyMB()) << 20;
}

QString ReplyTooLargeMessage()
{
    return QStringLiteral("服务器返回的数据超过%1MB，未读取！").arg(CloudSettings::MaxReplyMB());
}

namespace {

// The service's envelope with its result object.
bool hasResultRow(const Json &reply)
{
    if (!reply.is_object())
        return false;
    const auto result = reply.find("result");
    return result != reply.end() && result->is_array() && !result->empty() && (*result)[0].is_object();
}

// What a gateway or proxy in front of the service says of its own: it lost the service, or the
// service's answer. Whatever the body holds (its page, its own JSON, even the service's shape),
// the service's answer did not come through it.
bool isGatewayStatus(int status)
{
    return status == 502 || status == 503 || status == 504;
}

// The Msg of the service's envelope: its own words in an answer that is no success.
QString envelopeMessage(const Json &reply)
{
    if (const Json *msg = FindKey((*reply.find("result"))[0], QStringLiteral("Msg")))
        return TrimText(JsonText(*msg));
    return QString();
}

// A whole answer came back; what it tells. The service's own answer is its envelope
// {"result":[{...}]}, never with a gateway's status: a gateway's 502, 503 or 504 whatever its body,
// a web server's page, a bare {"error":...} that a rate limiter, a firewall or a proxy writes as
// well as the service's framework, an empty body are not.
// Once a write has left, only the service's envelope with a 2xx or 4xx status tells its outcome:
// with a 5xx the service, or what stands before it, may have failed after doing part of it; a
// 3xx or any other body says nothing of it. Such a write is unknown, as when the answer is lost,
// and what came back is named by its status, never by words the service did not write.
// A read fails on anything that is not the service's data, with the status in words: what others
// wrote in the body is not shown. From 500 on it failed, whatever the envelope says; below it, the
// envelope is read as usual. (A template: the exchange's type is the client's own.)
template <typename Exchange> void readAnswer(Exchange &exchange)
{
    const int status = exchange.status;
    const bool success = status >= 200 && status < 300;
    // Read once, here: the rows are taken from it.
    exchange.parsed = ParseJson(exchange.replyBody, exchange.reply);
    const bool envelope = exchange.parsed && !isGatewayStatus(status) && hasResultRow(exchange.reply);
    if (exchange.write) {
        if (envelope && (success || (status >= 400 && status < 500)))
            return;
        exchange.failed = true;
        exchange.answerLost = true;
        exchange.errorText = AnswerByStatusText(status, envelope);
        return;
    }
    if (success || (envelope && status < 500))
        return;
    exchange.failed = true;
    exchange.errorText = HttpStatusWords(status);
    const QString own = envelope ? envelopeMessage(exchange.reply) : QString();
    if (!own.isEmpty() && own.toUpper() != u"OK")
        exchange.errorText += QStringLiteral("：") + own;
}

} // namespace

bool TInterfaceFunc::sendRequest(Exchange &exchange)
{
    HttpOnceRequest request;
    request.url = QUrl(exchange.url, QUrl::TolerantMode);
    request.method = exchange.method;
    if (exchange.hasBody) {
        request.contentType = exchange.contentType;
        request.body = exchange.body;
    }
    request.write = exchange.write;
    request.timeoutMs = TimeoutMs;
    request.maxBytes = ReplyLimitBytes();

    // A timer may call through this client while this call waits: that call neither ends the
    // waiting state nor leaves its reply or record as this call's.
    const quint64 callsBefore = CallsBegun;
    const QString url = LastUrl;
    const QString payload = LastPayload;
    const QString signature = LastSignature;
    const QString body = LastBody;
    ++WaitDepth;
    const HttpOnceAnswer answer = ExchangeOnce(request);
    --WaitDepth;
    if (CallsBegun != callsBefore) {
        forgetReply();
        LastUrl = url;
        LastPayload = payload;
        LastSignature = signature;
        LastBody = body;
    }

    switch (answer.outcome) {
    case HttpOnceAnswer::Outcome::Answered:
        exchange.status = answer.status;
        exchange.replyBody = answer.body;
        readAnswer(exchange);
        break;
    case HttpOnceAnswer::Outcome::TooLarge:
        exchange.failed = true;
        if (exchange.write) {
            // Cut off unread: what the service said of the write is not known.
            exchange.answerLost = true;
            exchange.errorText = ReplyTooLargeMessage();
        } else {
            exchange.tooLarge = true;
        }
        break;
    case HttpOnceAnswer::Outcome::NotConnected:
        exchange.failed = true;
        exchange.unreachable = true;
        exchange.errorText = answer.errorText;
        break;
    case HttpOnceAnswer::Outcome::NoAnswer:
        exchange.failed = true;
        exchange.answerLost = true;
        exchange.errorText = answer.errorText;
        break;
    }
    if (exchange.failed)
        qCDebug(lcCloud) << "call failed:" << int(answer.outcome) << answer.errorText;
    return !exchange.failed;
}

JsonPtr TInterfaceFunc::CallWithUser(int selector, const QString &host, const QString &port,
                                     const QString &interfaceName, const QString &urlPart, JsonRef body, bool forceWait)
{
    QString suffix = UrlSegment(LocalAddress) + u'/' + UrlSegment(UserID);
    if (!urlPart.isEmpty())
        suffix += u'/' + urlPart;
    return CallServerMethod(selector, host, port, interfaceName, suffix, body, QString(), 0, forceWait);
}

JsonPtr TInterfaceFunc::CallAnon(int selector, const QString &host, const QString &port, const QString &interfaceName,
                                 const QString &urlPart, JsonRef body, bool forceWait)
{
    QString suffix = UrlSegment(LocalAddress);
    if (!urlPart.isEmpty())
        suffix += u'/' + urlPart;
    return CallServerMethod(selector, host, port, interfaceName, suffix, body, QString(), 0, forceWait);
}

JsonPtr TInterfaceFunc::CallWithText(int selector, const QString &host, const QString &port,
                                     const QString &interfaceName, const QString &urlPart, const QString &text,
                                     bool forceWait)
{
    QString suffix = UrlSegment(LocalAddress) + u'/' + UrlSegment(UserID);
    if (!urlPart.isEmpty())
        suffix += u'/' + urlPart;
    return CallServerMethod(selector, host, port, interfaceName, suffix, nullptr, text, 0, forceWait);
}

int TInterfaceFunc::CallSecure(const QString &host, const QString &port, const QString &interfaceName,
                               const QString &urlPart, JsonRef body, const QString &extra, bool forceWait)
{
    CallServerMethod(9, host, port, interfaceName, urlPart, body, extra, 2, forceWait);
    return LastCode;
}

JsonPtr TInterfaceFunc::ParseMessage(const QString &content, bool forceWait)
{
    Json body = Json::object();
    body["orgid"] = ToUtf8(OrgID);
    body["userid"] = ToUtf8(UserID);
    body["staffid"] = ToUtf8(StaffID);
    body["mstaffid"] = ToUtf8(StaffID);
    body["openid"] = "";
    body["content"] = ToUtf8(content);
    if (CallSecure(ServerHost, ServerPort, QStringLiteral("APP_Parse_Msg"), QString(), body, QString(), forceWait) != 0)
        return nullptr;
    return ResultObject;
}

// ---- reply readers ------------------------------------------------------------------------

int TInterfaceFunc::RetOf(JsonRef obj)
{
    if (obj.isNull())
        return -1;
    const Json *ret = FindKey(*obj, QStringLiteral("Ret"));
    if (!ret)
        return -2;
    int value = 0;
    return TryParseInt(JsonText(*ret), value) ? value : -998;
}

QString TInterfaceFunc::MsgOf(JsonRef obj)
{
    if (obj.isNull())
        return QString();
    const Json *msg = FindKey(*obj, QStringLiteral("Msg"));
    return msg ? JsonText(*msg) : QString();
}

int TInterfaceFunc::ParseRet(JsonRef obj, QString &message)
{
    message.clear();
    if (obj.isNull())
        return -1;
    const Json *ret = FindKey(*obj, QStringLiteral("Ret"));
    if (!ret)
        return -1;
    int value = 0;
    if (!TryParseInt(JsonText(*ret), value)) {
        message = QStringLiteral("无效的接口返回值！");
        return -998;
    }
    if (value != 0)
        if (const Json *msg = FindKey(*obj, QStringLiteral("Msg")))
            message = JsonText(*msg);
    return value;
}

JsonPtr TInterfaceFunc::decodeData(const JsonPtr &obj, bool &bad) const
{
    bad = false;
    const Json *data = FindKey(*obj, QStringLiteral("Data"));
    // A null "Data", or an empty encoded text, carries no rows: the same as no "Data".
    if (!data || data->is_null() || (data->is_string() && data->get_ref<const std::string &>().empty()))
        return nullptr;
    int kind = 1;
    if (const Json *retArray = FindKey(*obj, QStringLiteral("RetArray")))
        kind = ParseInt(JsonText(*retArray), 1);

    auto allObjects = [](const Json &array) {
        return std::all_of(array.begin(), array.end(), [](const Json &row) { return row.is_object(); });
    };
    if (kind == 0) {
        if (!data->is_object()) {
            bad = true;
            return nullptr;
        }
        return std::make_shared<const Json>(Json::array({*data}));
    }
    if (kind == 8 || kind == 9) {
        QByteArray plain;
        if (data->is_string()) {
            // Decoded as bytes: no text copies of a payload that can run to megabytes.
            const std::string &text = data->get_ref<const std::string &>();
            const QByteArray base64 = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
            plain = kind == 8 ? AesEncryptor(EncryptKey).DecryptBytes(base64) : QByteArray::fromBase64(base64);
            // Bytes that are not UTF-8 read as the text conversion reads them.
            if (!QByteArrayView(plain).isValidUtf8())
                plain = QString::fromUtf8(plain).toUtf8();
        } else {
            const QString text = JsonText(*data);
            plain = (kind == 8 ? DecryptText(text) : Base64Decode(text)).toUtf8();
        }
        Json rows;
        if (!ParseJson(plain, rows) || !rows.is_array() || !allObjects(rows)) {
            bad = true;
            return nullptr;
        }
        return std::make_shared<const Json>(std::move(rows));
    }
    if (!data->is_array() || !allObjects(*data)) {
        bad = true;
        return nullptr;
    }
    // The reply object is our own immutable copy: the rows share it instead of copying.
    return JsonPtr(obj, data);
}

void TInterfaceFunc::setNoRows()
{
    AtEnd = true;
    RowCount = 0;
    RowNo = 0;
}

void TInterfaceFunc::setRowsFrom(const JsonPtr &rows)
{
    if (rows && !rows->empty()) {
        HasRows = true;
        AtEnd = false;
        RowCount = int(rows->size());
        RowNo = 1;
    } else {
        setNoRows();
    }
}

JsonPtr TInterfaceFunc::ReadDataRows(const JsonPtr &obj)
{
    if (RowsDecoded)
        return Rows;
    Rows.reset();
    if (!obj) {
        setNoRows();
        return nullptr;
    }
    bool bad = false;
    Rows = decodeData(obj, bad);
    setRowsFrom(Rows);
    RowsDecoded = true;
    return Rows;
}

JsonPtr TInterfaceFunc::GetCurrentRows()
{
    if (RowsDecoded)
        return Rows;
    if (ResultObject)
        return ReadDataRows(ResultObject);
    return nullptr;
}

void TInterfaceFunc::InstallRows(Json rows, int source)
{
    Rows = std::make_shared<const Json>(std::move(rows));
    RowSource = source;
    RowsDecoded = true;
    QueryDone = true;
    setRowsFrom(Rows);
}

QString TInterfaceFunc::ResultFieldText(const QString &key) const
{
    if (!ResultObject)
        return QString();
    const Json *value = FindKey(*ResultObject, key);
    return value ? JsonText(*value) : QString();
}

JsonPtr TInterfaceFunc::ResultValueOf(const JsonPtr &obj)
{
    if (!obj || !obj->is_object())
        return nullptr;
    const Json *value = FindKey(*obj, QStringLiteral("result"));
    return value ? JsonPtr(obj, value) : nullptr;
}

int TInterfaceFunc::ErrorCodeOf(JsonRef obj, QString &message)
{
    if (obj.isNull())
        return -1;
    message.clear();
    const Json *code = FindKey(*obj, QStringLiteral("error_code"));
    if (!code) {
        message = QStringLiteral("无效的接口返回值！");
        return -2;
    }
    int value = 0;
    if (!TryParseInt(JsonText(*code), value)) {
        message = QStringLiteral("无效的接口返回值！");
        return -2;
    }
    if (value != 0)
        if (const Json *msg = FindKey(*obj, QStringLiteral("error_msg")))
            message = JsonText(*msg);
    return value;
}

// ---- helpers ------------------------------------------------------------------------------

QString TInterfaceFunc::UnixTimeText() const
{
    const qint64 seconds = Clock ? Clock() : QDateTime::currentSecsSinceEpoch();
    return QString::number(seconds);
}

QString TInterfaceFunc::SignText(const QString &text) const
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(text.toUtf8(), SignKey.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString TInterfaceFunc::EncryptText(const QString &text) const
{
    return AesEncryptor(EncryptKey).EncryptString(text);
}

QString TInterfaceFunc::DecryptText(const QString &text) const
{
    return AesEncryptor(EncryptKey).DecryptString(text);
}

QString TInterfaceFunc::Md5Hex(const QString &text, bool upper)
{
    const QString hex = QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    return upper ? hex.toUpper() : hex;
}

QString TInterfaceFunc::UnitKeyHash()
{
    return Md5Hex(CloudSettings::UnitKey(), true);
}

QString TInterfaceFunc::Base64Text(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString TInterfaceFunc::Base64Decode(const QString &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

QString TInterfaceFunc::EncodeFileBase64(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toBase64());
}

int TInterfaceFunc::GetLocalAddress(QString &address)
{
    address = QStringLiteral("127.0.0.1");
    const QString name = QHostInfo::localHostName();
    if (name.isEmpty())
        return -2;
    const QHostInfo info = QHostInfo::fromName(name);
    for (const QHostAddress &candidate : info.addresses()) {
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol) {
            // The suffix names the client platform the service knows.
            address = candidate.toString() + QStringLiteral("|WIN32");
            return 0;
        }
    }
    return -3;
}
