/*
 * Plays the web service on the loopback address, so that a client can be run against answers,
 * refusals and network faults chosen beforehand. A request comes through the relay to the HTTP
 * server, whose one handler decodes it, takes the faults due for it, checks the signature, looks
 * for a rule that answers, records the request and then sends, delays, spoils or drops the reply.
 * Rules come from direct calls or from JSON files, and the newest one that fits wins. Setters and
 * server threads share the state in Impl under one mutex, while rule handlers and the logger are
 * called without it. Start() must succeed before a client can connect, and Stop() wakes held
 * replies before it joins the server's thread.
 */
#include "ServiceStandIn.h"

#include "Aes_encryptor.h"
#include "AppSettings.h"
#include "RequestRelay.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <httplib.h>
#include <optional>
#include <thread>

// The object becomes the single entry of the envelope's result list unchanged: Render() adds no
// Ret, Msg or Data to it.
StandInReply StandInReply::Result(Json object)
{
    StandInReply reply;
    reply.kind = Kind::Envelope;
    reply.object = std::move(object);
    return reply;
}

// Ret travels as text, not as a number: Code(-98, msg) holds "Ret": "-98". There is no Data key,
// which sets it apart from a Rows reply with the same code.
StandInReply StandInReply::Code(int ret, const QString &msg)
{
    Json object = Json::object();
    object["Ret"] = ToUtf8(QString::number(ret));
    object["Msg"] = ToUtf8(msg);
    return Result(std::move(object));
}

// The rows stay unencoded here. Render() encodes them for each request, so a reply stored in a
// rule follows a later SetKeys().
StandInReply StandInReply::Rows(Json rows, int retArray, int ret, const QString &msg)
{
    StandInReply reply;
    reply.kind = Kind::Rows;
    reply.rows = std::move(rows);
    reply.retArray = retArray;
    reply.ret = ret;
    reply.msg = msg;
    return reply;
}

// The body is sent byte for byte under the given content type, with no envelope around it, which
// allows answers that are not even JSON.
StandInReply StandInReply::Raw(std::string body, std::string contentType)
{
    StandInReply reply;
    reply.kind = Kind::Raw;
    reply.raw = std::move(body);
    reply.rawType = std::move(contentType);
    return reply;
}

// No answer at all: the handler still runs and the request is still recorded, but the connection
// is closed in place of a reply.
StandInReply StandInReply::Close()
{
    StandInReply reply;
    reply.kind = Kind::Close;
    return reply;
}

namespace {

// One way to answer a request. The rule is an SQL rule when sql holds a pattern, otherwise it goes
// by interfaceName. The conditions when, path and whenLike must hold as well, and left at their
// defaults they let every request pass.
struct Rule
{
    QString interfaceName; // empty for SQL rules
    std::optional<QRegularExpression> sql;
    ServiceStandIn::Handler handler;
    Json when;                              // rules file: answers only requests whose parameters hold these values
    std::optional<QRegularExpression> path; // rules file: searched in the decoded path parameters
    // rules file: each named parameter's text holds a match of its pattern
    std::vector<std::pair<QString, QRegularExpression>> whenLike;
};

// The patterns are searched for, not anchored: "12" also fits the text "3124". A missing parameter
// fails its pattern, and with no patterns even parameters that are no object pass.
bool parametersLike(const std::vector<std::pair<QString, QRegularExpression>> &patterns, const Json &parameters)
{
    for (const auto &[key, pattern] : patterns) {
        const Json *value = parameters.is_object() ? FindKey(parameters, key) : nullptr;
        if (!value || !pattern.match(JsonText(*value)).hasMatch())
            return false;
    }
    return true;
}

// Both sides are compared as the text JsonText gives, not as JSON values. A null when sets no
// condition, but an empty object still requires the parameters to be an object. Parameters that
// when does not name are ignored.
bool parametersMatch(const Json &when, const Json &parameters)
{
    if (!when.is_object())
        return true;
    if (!parameters.is_object())
        return false;
    for (auto it = when.begin(); it != when.end(); ++it) {
        const Json *value = FindKey(parameters, QString::fromStdString(it.key()));
        if (!value || JsonText(*value) != JsonText(it.value()))
            return false;
    }
    return true;
}

// A missing key gives an empty text, so callers can't tell it from a key that holds an empty one.
QString ObjectText(const Json &object, const char *key)
{
    const Json *value = FindKey(object, QString::fromLatin1(key));
    return value ? JsonText(*value) : QString();
}

// A copy of the settings one request is judged by. decode() and verify() work on the same copy, so
// a SetKeys() between them can't decrypt with one pair and check the signature with another.
struct Keys
{
    QString signKey;
    QString encryptKey;
    std::function<qint64()> clock;
    int maxSkew = 300;
};

QString decodePart(const std::string &part)
{
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(part));
}

// A rule's code as the int it stands for; nothing when it is no whole number or lies beyond an int.
std::optional<int> CodeOf(const Json &value)
{
    // Unsigned numbers go first because is_number_integer() holds for them too, and one above the
    // int64 range would turn negative when read as signed. 4294967295 ends here with nothing.
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.get<std::uint64_t>();
        return n <= std::uint64_t(INT_MAX) ? std::optional<int>(int(n)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const std::int64_t n = value.get<std::int64_t>();
        return n >= INT_MIN && n <= INT_MAX ? std::optional<int>(int(n)) : std::nullopt;
    }
    // A number written with a fraction or exponent counts if its value is whole: 8.0 gives 8,
    // while 8.5 and 1e10 give nothing. The range is tested before the cast, since converting a
    // double beyond an int is undefined.
    if (value.is_number_float()) {
        const double n = value.get<double>();
        return std::trunc(n) == n && n >= INT_MIN && n <= INT_MAX ? std::optional<int>(int(n)) : std::nullopt;
    }
    return std::nullopt;
}

// The page a common web server set up as a gateway sends in place of the service's answer.
std::string GatewayPage(int status)
{
    // Every status but 504 gets the words "Bad Gateway", so the title is right only for 502 and
    // 504, the two the handler asks for.
    const std::string title = std::to_string(status) + (status == 504 ? " Gateway Time-out" : " Bad Gateway");
    return "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<center><h1>" + title +
           "</h1></center>\r\n<hr><center>nginx</center>\r\n</body>\r\n</html>\r\n";
}

} // namespace

// A fault waiting for its request. It is used up when it happens, so a fault that shall come twice
// has to be added twice.
struct NetFaultRule
{
    ServiceStandIn::Matcher matches;
    int left = 1;                          // matching requests until it happens
    NetFault fault = NetFault::DropUnread; // the kind when not a refusal
    bool refuse = false;
    int holdMs = 0;
};

struct ServiceStandIn::Impl
{
    httplib::Server server;
    RequestRelay relay;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<Rule> rules;
    std::vector<RecordedRequest> requests;
    std::function<void(const RecordedRequest &)> logger;
    QString signKey;
    QString encryptKey;
    std::function<qint64()> clock;
    int maxSkew = 300;
    int port = 0;
    int replyDelayMs = 0;
    std::vector<NetFaultRule> faults;
    size_t droppedUnread = 0;

    // The faults this request meets: each rule it matches counts it, and the first rule that
    // comes due for it happens (a refusal comes due as well, after the answer).
    std::vector<NetFaultRule> takeFaults(const RecordedRequest &request)
    {
        std::lock_guard lock(mutex);
        std::vector<NetFaultRule> due;
        bool oneFault = false;
        for (auto it = faults.begin(); it != faults.end();) {
            // The countdown runs only for requests that match, as && and || stop early. A fault
            // set for the third match has left go 3, 2, 1, 0 and comes due at 0.
            if (!it->matches(request) || --it->left > 0) {
                ++it;
                continue;
            }
            const bool refuse = it->refuse;
            if (refuse || !oneFault) {
                due.push_back(*it);
                oneFault = oneFault || !refuse;
                it = faults.erase(it);
            } else {
                // Two faults with left at 1 can match the same request. The first is taken, and
                // the second has just dropped to 0, so it is put back to 1 and comes due at the
                // next match instead of being lost.
                ++it->left; // the next matching request meets it
                ++it;
            }
        }
        return due;
    }

    // Copied under the lock so that decrypting, hashing and the clock call can run without holding
    // up other requests.
    Keys keys() const
    {
        std::lock_guard lock(mutex);
        return {signKey, encryptKey, clock, maxSkew};
    }
    static void decode(RecordedRequest &request, const Keys &keys);
    static std::optional<StandInReply> verify(RecordedRequest &request, const Keys &keys);
    Handler findHandler(const RecordedRequest &request) const;
};

// Fills the request step by step and leaves the rest at its defaults where a step fails; it
// reports no error. verify() and findHandler() then judge by mode, decoded and sql.
void ServiceStandIn::Impl::decode(RecordedRequest &request, const Keys &keys)
{
    static const QRegularExpression pathPattern(
        QStringLiteral("^/datasnap/rest/(TResult|TReport|TSchool|TVehicle)_ServerMethods1/([^/?]+)(?:/([^?]*))?"));
    const QString target = QString::fromStdString(request.target);
    const auto match = pathPattern.match(target);
    if (match.hasMatch()) {
        request.service = match.captured(1);
        request.interfaceName = decodePart(match.captured(2).toStdString());
        const QString suffix = match.captured(3);
        request.suffix = decodePart(suffix.toStdString());
        // The path is split before it is decoded, so an encoded slash stays inside its part:
        // "a%2Fb/c" gives the parts "a/b" and "c". The test for an empty suffix is needed because
        // split() would give one empty part.
        if (!suffix.isEmpty())
            for (const QString &part : suffix.split(u'/'))
                request.suffixParts << decodePart(part.toStdString());
    }
    if (request.body.empty())
        return;

    Json parsed;
    const QByteArray raw = QByteArray::fromStdString(request.body);
    if (!ParseJson(raw, parsed))
        return;
    // Only the start is compared, so a charset after the type does no harm. Such a body is the
    // parameters themselves, unsigned, and becomes mode 0.
    if (request.contentType.rfind("application/json", 0) == 0) {
        request.mode = 0;
        request.decoded = parsed;
        return;
    }
    const Json *parameters = parsed.is_object() ? FindKey(parsed, QStringLiteral("_parameters")) : nullptr;
    if (!parameters || !parameters->is_array() || parameters->empty())
        return;
    // A lone entry has no signature beside it. It is kept as text in extra, and verify() lets mode
    // 3 through unchecked.
    if (parameters->size() == 1) {
        request.mode = 3;
        request.extra = JsonText((*parameters)[0]);
        return;
    }
    request.payload = JsonText((*parameters)[0]);
    request.signature = JsonText((*parameters)[1]);
    if (parameters->size() > 2)
        request.extra = JsonText((*parameters)[2]);

    // Mode 1 payloads decode to JSON as Base64; anything else must be AES.
    Json object;
    // fromBase64() skips characters that don't belong instead of failing, so it is the test for a
    // JSON object, not the decoding, that tells mode 1 from mode 2.
    const QString fromBase64 = QString::fromUtf8(QByteArray::fromBase64(request.payload.toLatin1()));
    if (ParseJson(fromBase64, object) && object.is_object()) {
        request.mode = 1;
        request.decoded = object;
    } else {
        const QString plain = AesEncryptor(keys.encryptKey).DecryptString(request.payload);
        if (ParseJson(plain, object) && object.is_object()) {
            request.mode = 2;
            request.decoded = object;
        } else {
            // The mode is set although nothing could be read, so that verify() still checks the
            // signature and then answers -96 for the null decoded. Without it the request would
            // count as unsigned.
            request.mode = 2;
        }
    }
    // The SQL text is taken out once here, decoded from Base64 when sqltype is "1", so rules and
    // faults match their patterns against readable SQL in both forms.
    if (request.interfaceName == u"APP_Open_Sql" && request.decoded.is_object()) {
        const QString sql = ObjectText(request.decoded, "sqlstr");
        request.sql = ObjectText(request.decoded, "sqltype") == u"1"
                          ? QString::fromUtf8(QByteArray::fromBase64(sql.toLatin1()))
                          : sql;
    }
}

// Gives the refusal to send, or nothing when the request may go on to the rules. The order decides
// which code a request with several defects gets: signature -98, then time -97, then unreadable
// content -96.
std::optional<StandInReply> ServiceStandIn::Impl::verify(RecordedRequest &request, const Keys &keys)
{
    if (request.mode != 1 && request.mode != 2)
        return std::nullopt;
    // The time is the second path part of a signed call. It is hashed together with the payload as
    // it was sent, still encoded, so decoding must leave request.payload untouched.
    const QString time = request.suffixParts.size() >= 2 ? request.suffixParts.at(1) : QString();
    const QString expected =
        QString::fromLatin1(QMessageAuthenticationCode::hash((time + request.payload).toUtf8(), keys.signKey.toUtf8(),
                                                             QCryptographicHash::Sha256)
                                .toHex());
    // The expected value is lowercase hex and the comparison is exact. A missing time fails even
    // if the hash of the bare payload fits.
    request.signatureOk = !time.isEmpty() && expected == request.signature;
    if (!request.signatureOk)
        return StandInReply::Code(-98, QStringLiteral("签名验证失败！"));
    bool ok = false;
    const qint64 sent = time.toLongLong(&ok);
    const qint64 now = keys.clock ? keys.clock() : QDateTime::currentSecsSinceEpoch();
    // The limit itself is still accepted, in both directions: with a skew of 300 and a clock at
    // 1000, the times 700 to 1300 pass. A negative maxSkew turns the age test off, but a time that
    // is no number is refused all the same.
    if (!ok || (keys.maxSkew >= 0 && std::llabs(now - sent) > keys.maxSkew))
        return StandInReply::Code(-97, QStringLiteral("请求时间无效！"));
    if (request.decoded.is_null())
        return StandInReply::Code(-96, QStringLiteral("无法解密的请求！"));
    return std::nullopt;
}

// Returns a copy of the handler, so it can be called after the lock is gone and may itself add
// rules or read the records. An empty handler means that no rule fits.
ServiceStandIn::Handler ServiceStandIn::Impl::findHandler(const RecordedRequest &request) const
{
    std::lock_guard lock(mutex);
    // The search runs from the newest rule to the oldest, so a test can override a general answer
    // by adding a special one later. A rule that fails a condition hands over to the older ones.
    for (auto it = rules.rbegin(); it != rules.rend(); ++it) {
        if (!parametersMatch(it->when, request.decoded))
            continue;
        if (it->path && !it->path->match(request.suffix).hasMatch())
            continue;
        if (!parametersLike(it->whenLike, request.decoded))
            continue;
        // An SQL rule applies to APP_Open_Sql alone. A rule that names this interface is in the
        // same list, and when both fit, the newer of the two answers.
        if (it->sql) {
            if (request.interfaceName == u"APP_Open_Sql" && it->sql->match(request.sql).hasMatch())
                return it->handler;
        } else if (it->interfaceName == request.interfaceName) {
            return it->handler;
        }
    }
    return nullptr;
}

ServiceStandIn::ServiceStandIn()
    : ServiceStandIn(CloudSettings::SignKeyText(), CloudSettings::EncryptKeyText())
{}

ServiceStandIn::ServiceStandIn(const QString &signKey, const QString &encryptKey)
    : d(std::make_unique<Impl>())
{
    d->signKey = signKey;
    d->encryptKey = encryptKey;
    // Runs on the server's threads, for several requests at once if they come on separate
    // connections. It keeps this, so the object must stay in place until Stop() has joined the
    // server's thread.
    auto handle = [this](const httplib::Request &req, httplib::Response &res) {
        RecordedRequest request;
        // A request that carries its original method in this header is recorded with that one, so
        // tests see the method the header names and not the one that arrived here.
        request.method = req.has_header("X-Original-Method") ? req.get_header_value("X-Original-Method") : req.method;
        request.target = req.target;
        request.url = "http://127.0.0.1:" + std::to_string(port_) + req.target;
        request.contentType = req.get_header_value("Content-Type");
        request.body = req.body;
        const Keys keys = d->keys();
        Impl::decode(request, keys);

        bool refuseAfter = false;
        std::optional<NetFaultRule> answerFault;
        // At most one of the faults due is not a refusal, so answerFault is set no more than once.
        // A refusal only leaves a note here, because the present request still gets its answer.
        for (const NetFaultRule &fault : d->takeFaults(request)) {
            if (fault.refuse) {
                refuseAfter = true;
                continue;
            }
            if (fault.fault == NetFault::DropUnread || fault.fault == NetFault::GatewayDeadPort) {
                // Nothing is done and nothing recorded: the service never saw it.
                {
                    std::lock_guard lock(d->mutex);
                    ++d->droppedUnread;
                }
                if (fault.fault == NetFault::GatewayDeadPort) {
                    res.status = 502;
                    res.set_content(GatewayPage(502), "text/html");
                    return;
                }
                res.set_header("X-StandIn-Drop", "1");
                res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &) { return false; });
                return;
            }
            answerFault = fault;
        }
        // These faults strike after the work: the handler runs and the request is recorded, and
        // only the answer is lost or held. That is the difference from DropUnread, where the call
        // has no effect.
        const bool loseAnswer = answerFault && answerFault->fault == NetFault::LoseAnswer;
        const int holdMs = answerFault && answerFault->fault == NetFault::Hold ? answerFault->holdMs : 0;

        std::optional<StandInReply> reply = Impl::verify(request, keys);
        if (!reply) {
            if (Handler handler = d->findHandler(request))
                reply = handler(request);
            else {
                // Set only when no rule fits. A request refused by verify() isn't marked, so
                // UnansweredRequests() lists missing rules and not bad signatures.
                request.unanswered = true;
                reply = StandInReply::Code(-1, QStringLiteral("未知的接口：") + request.interfaceName);
            }
        }
        {
            // Recorded after the handler but before the delay. A test can see the request while
            // its reply is still held, whereas a handler that reads the records doesn't find its
            // own request yet.
            std::lock_guard lock(d->mutex);
            d->requests.push_back(request);
        }
        {
            std::unique_lock lock(d->mutex);
            // The longest delay counts, not the sum: 200 ms in the reply, 500 ms for all and no
            // hold make 500 ms.
            const int delayMs = std::max({reply->delayMs_, d->replyDelayMs, holdMs});
            // The wait gives the mutex up while it lasts, so other requests and the setters go on.
            // Stop() ends it early through the stopped flag.
            if (delayMs > 0)
                d->stopping.wait_for(lock, std::chrono::milliseconds(delayMs), [this] { return d->stopped; });
        }
        if (refuseAfter)
            d->relay.Refuse(true); // this answer still goes back on its own connection
        // With no fault, Hold serves as the neutral value: none of the branches below tests for
        // it, so the reply goes out as usual.
        const NetFault late = answerFault ? answerFault->fault : NetFault::Hold;
        if (reply->kind == StandInReply::Kind::Close || loseAnswer) {
            // The relay closes the connection on this mark before any byte of the reply reaches
            // the client, so a dropped call never looks like an empty answer.
            res.set_header("X-StandIn-Drop", "1");
            res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink &) { return false; });
        } else if (late == NetFault::GatewayTimeout || late == NetFault::BadGateway) {
            res.status = late == NetFault::GatewayTimeout ? 504 : 502;
            res.set_content(GatewayPage(res.status), "text/html");
        } else {
            const bool raw = reply->kind == StandInReply::Kind::Raw;
            // Shared because the content provider below reads the body after this handler has
            // returned, when a local string would be gone.
            auto body = std::make_shared<std::string>(raw ? reply->raw : Render(*reply));
            const std::string type = raw ? reply->rawType : std::string("application/json");
            res.status = reply->httpStatus;
            if (late == NetFault::Drip) {
                // For Drip, holdMs is the pause after each byte and at least 1 ms: a body of 200
                // bytes at 50 ms takes about ten seconds.
                const int everyMs = std::max(1, answerFault->holdMs);
                res.set_content_provider(body->size(), type.c_str(),
                                         [this, body, everyMs](size_t offset, size_t, httplib::DataSink &sink) {
                                             if (!sink.write(body->data() + offset, 1))
                                                 return false;
                                             std::unique_lock lock(d->mutex);
                                             // wait_for() returns true once stopped is set, and
                                             // the provider then returns false, which breaks the
                                             // transfer off. Otherwise Stop() would have to wait
                                             // for the rest of the body.
                                             return !d->stopping.wait_for(lock, std::chrono::milliseconds(everyMs),
                                                                          [this] { return d->stopped; });
                                         });
            } else {
                // The header carries half the body's size, rounded down: 101 bytes give 50. The
                // body itself is handed over whole.
                if (late == NetFault::ResetInBody)
                    res.set_header("X-StandIn-Reset", std::to_string(body->size() / 2));
                res.set_content(*body, type.c_str());
            }
        }
        std::function<void(const RecordedRequest &)> logger;
        {
            std::lock_guard lock(d->mutex);
            // The logger is copied and called outside the lock, so it may read the records. It
            // runs before httplib sends the reply, so a slow logger delays the client.
            logger = d->logger;
        }
        if (logger)
            logger(request);
    };
    d->server.set_tcp_nodelay(true);
    // Kept-alive connections serve as many requests as clients send on them.
    d->server.set_keep_alive_max_count(1000000);
    d->server.Get(R"(/.*)", handle);
    d->server.Post(R"(/.*)", handle);
}

ServiceStandIn::~ServiceStandIn()
{
    Stop();
}

// Clients connect to the relay on the given port, and the server behind it takes any free one.
// port_ is the relay's port. After a false from the relay the server thread is already running,
// and Stop() or the destructor ends it.
bool ServiceStandIn::Start(int port)
{
    {
        std::lock_guard lock(d->mutex);
        d->stopped = false;
    }
    const int backendPort = d->server.bind_to_any_port("127.0.0.1");
    if (backendPort <= 0)
        return false;
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // The relay starts only once the server is listening, so the first client connection has
    // something behind it.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    port_ = d->relay.Start(port, backendPort);
    return port_ > 0;
}

// The flag is set under the mutex before the notify, so a reply about to wait can't miss it. With
// the held replies awake, the join below doesn't last as long as their delays. A second call, such
// as the destructor's, finds no thread to join.
void ServiceStandIn::Stop()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopped = true;
    }
    d->stopping.notify_all();
    d->relay.Stop();
    if (d->thread.joinable()) {
        d->server.stop();
        d->thread.join();
    }
}

void ServiceStandIn::SetKeys(const QString &signKey, const QString &encryptKey)
{
    std::lock_guard lock(d->mutex);
    d->signKey = signKey;
    d->encryptKey = encryptKey;
}

void ServiceStandIn::SetClock(std::function<qint64()> clock)
{
    std::lock_guard lock(d->mutex);
    d->clock = std::move(clock);
}

// In seconds, with negative values for no limit on the age of a signed call.
void ServiceStandIn::SetMaxSkew(int seconds)
{
    std::lock_guard lock(d->mutex);
    d->maxSkew = seconds;
}

void ServiceStandIn::SetReplyDelay(int delayMs)
{
    std::lock_guard lock(d->mutex);
    d->replyDelayMs = delayMs;
}

void ServiceStandIn::SetCompression(bool on)
{
    d->relay.PassAcceptEncoding(on);
}

void ServiceStandIn::SetRoundTrip(int ms)
{
    d->relay.SetRoundTrip(ms);
}

size_t ServiceStandIn::ConnectionCount() const
{
    return d->relay.Connections();
}

namespace {

// The name is captured by value, since the matcher stays in the fault list after the caller's
// string may be gone.
ServiceStandIn::Matcher Naming(const QString &interfaceName)
{
    return [interfaceName](const RecordedRequest &request) { return request.interfaceName == interfaceName; };
}

} // namespace

void ServiceStandIn::FailAt(const QString &interfaceName, int nth, NetFault fault, int holdMs)
{
    FailAt(Naming(interfaceName), nth, fault, holdMs);
}

// The pattern is compiled once and searched in the decoded SQL, so it needn't cover the whole
// statement.
void ServiceStandIn::FailSqlAt(const QString &pattern, int nth, NetFault fault, int holdMs)
{
    const QRegularExpression expression(pattern);
    FailAt(
        [expression](const RecordedRequest &request) {
            return request.interfaceName == u"APP_Open_Sql" && expression.match(request.sql).hasMatch();
        },
        nth, fault, holdMs);
}

// Counting begins with this call, not with Start(): matching requests that came earlier don't
// count. An nth below 1 is taken as 1, the next match. holdMs matters only to Hold and Drip.
void ServiceStandIn::FailAt(Matcher matches, int nth, NetFault fault, int holdMs)
{
    std::lock_guard lock(d->mutex);
    d->faults.push_back({std::move(matches), std::max(nth, 1), fault, false, holdMs});
}

void ServiceStandIn::RefuseAfter(const QString &interfaceName, int nth)
{
    RefuseAfter(Naming(interfaceName), nth);
}

// The nth matching request is answered first, and the relay begins to refuse after that. It goes
// on refusing until AcceptAgain().
void ServiceStandIn::RefuseAfter(Matcher matches, int nth)
{
    std::lock_guard lock(d->mutex);
    d->faults.push_back({std::move(matches), std::max(nth, 1), NetFault::DropUnread, true, 0});
}

void ServiceStandIn::RefuseNow()
{
    d->relay.Refuse(true);
}

void ServiceStandIn::AcceptAgain()
{
    d->relay.Refuse(false);
}

// These requests aren't in Requests(), so this count is the only trace of them. ClearRequests()
// doesn't reset it.
size_t ServiceStandIn::DroppedUnreadCount() const
{
    std::lock_guard lock(d->mutex);
    return d->droppedUnread;
}

void ServiceStandIn::On(const QString &interfaceName, StandInReply reply)
{
    On(interfaceName, [reply](const RecordedRequest &) { return reply; });
}

void ServiceStandIn::On(const QString &interfaceName, Handler handler)
{
    std::lock_guard lock(d->mutex);
    // The values follow the field order of Rule, so a new field belongs at its end. The null Json,
    // the missing path and the empty list set no conditions.
    d->rules.push_back({interfaceName, std::nullopt, std::move(handler), Json(), std::nullopt, {}});
}

void ServiceStandIn::OnSql(const QString &pattern, StandInReply reply)
{
    OnSql(pattern, [reply](const RecordedRequest &) { return reply; });
}

void ServiceStandIn::OnSql(const QString &pattern, Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->rules.push_back({QString(), QRegularExpression(pattern), std::move(handler), Json(), std::nullopt, {}});
}

void ServiceStandIn::ClearRules()
{
    std::lock_guard lock(d->mutex);
    d->rules.clear();
}

// Stops at the first bad rule. Those before it stay in force, while the bad one adds nothing,
// because loadRule() makes its checks before it stores the rule.
bool ServiceStandIn::LoadRules(const Json &list, QString *error)
{
    if (!list.is_array()) {
        if (error)
            *error = QStringLiteral("the rules must be a JSON list");
        return false;
    }
    for (const Json &rule : list) {
        if (!rule.is_object()) {
            if (error)
                *error = QStringLiteral("every rule must be an object");
            return false;
        }
        // A value of the wrong kind ("retArray": "8", a number as "sql") is an error, not a crash.
        try {
            if (!loadRule(rule, error))
                return false;
        } catch (const Json::exception &e) {
            if (error)
                *error = QStringLiteral("bad rule %1: %2").arg(DumpJsonText(rule), QString::fromUtf8(e.what()));
            return false;
        }
    }
    return true;
}

bool ServiceStandIn::loadRule(const Json &rule, QString *error)
{
    // A code is a whole number an int holds: a wider one would be cut to another code unseen.
    int codes[2] = {-1, 0};
    const char *codeKeys[2] = {"retArray", "ret"};
    for (int i = 0; i < 2; ++i) {
        if (!rule.contains(codeKeys[i]))
            continue;
        const std::optional<int> code = CodeOf(rule[codeKeys[i]]);
        if (!code) {
            if (error)
                *error = QStringLiteral("bad rule %1: \"%2\" must be a whole number within the int range")
                             .arg(DumpJsonText(rule), QString::fromLatin1(codeKeys[i]));
            return false;
        }
        codes[i] = *code;
    }
    StandInReply reply;
    // The first kind found decides: with "rows" present, "result" is not looked at. "retArray"
    // affects only a reply with rows.
    if (rule.contains("rows")) {
        reply = StandInReply::Rows(rule["rows"], codes[0], codes[1], FromUtf8(rule.value("msg", std::string())));
    } else if (rule.contains("result")) {
        reply = StandInReply::Result(rule["result"]);
    } else {
        reply = StandInReply::Code(codes[1], FromUtf8(rule.value("msg", std::string())));
    }
    std::optional<QRegularExpression> path;
    if (rule.contains("path")) {
        path = QRegularExpression(FromUtf8(rule["path"].get<std::string>()));
        if (!path->isValid()) {
            if (error)
                *error = QStringLiteral("bad \"path\" pattern %1: %2").arg(path->pattern(), path->errorString());
            return false;
        }
    }
    std::vector<std::pair<QString, QRegularExpression>> whenLike;
    if (rule.contains("whenLike") && rule["whenLike"].is_object()) {
        for (auto it = rule["whenLike"].begin(); it != rule["whenLike"].end(); ++it) {
            QRegularExpression pattern(JsonText(it.value()));
            if (!pattern.isValid()) {
                if (error)
                    *error =
                        QStringLiteral("bad \"whenLike\" pattern %1: %2").arg(pattern.pattern(), pattern.errorString());
                return false;
            }
            whenLike.emplace_back(FromUtf8(it.key()), std::move(pattern));
        }
    }
    // "echo": each reply row takes these parameters' values from the request, so one stored
    // record answers for whichever id a page asks about.
    std::vector<std::string> echo;
    if (rule.contains("echo")) {
        if (!rule["echo"].is_array()) {
            if (error)
                *error = QStringLiteral("\"echo\" needs a list of parameter names");
            return false;
        }
        for (const Json &key : rule["echo"])
            echo.push_back(JsonText(key).toStdString());
    }
    // The values are filled into a copy, so one request's values don't show up in the next reply.
    // With "echo" set to ["id"] and a request for id 7, each row that is an object leaves with id
    // 7, and a row without that key gains it.
    const Handler answer = [reply, echo](const RecordedRequest &request) {
        if (echo.empty() || !reply.rows.is_array() || !request.decoded.is_object())
            return reply;
        StandInReply filled = reply;
        for (Json &row : filled.rows)
            for (const std::string &key : echo)
                if (row.is_object() && request.decoded.contains(key))
                    row[key] = request.decoded[key];
        return filled;
    };
    if (rule.contains("sql")) {
        OnSql(FromUtf8(rule["sql"].get<std::string>()), answer);
    } else if (rule.contains("interface")) {
        On(FromUtf8(rule["interface"].get<std::string>()), answer);
    } else {
        if (error)
            *error = QStringLiteral("a rule needs \"interface\" or \"sql\"");
        return false;
    }
    // Locked only now, because On() and OnSql() take the same mutex themselves. They append to the
    // list, so back() is the rule just added, and its remaining conditions are set here.
    std::lock_guard lock(d->mutex);
    if (rule.contains("when"))
        d->rules.back().when = rule["when"];
    d->rules.back().path = std::move(path);
    d->rules.back().whenLike = std::move(whenLike);
    return true;
}

// Appends the rules of one file, or of every *.json file directly in a folder, to list; they take
// effect only through LoadRules(). After a failure list keeps what the earlier files gave.
bool ServiceStandIn::ReadRuleFiles(const QString &path, Json &list, QString *error)
{
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (!list.is_array())
        list = Json::array();
    QStringList files;
    const QFileInfo info(path);
    if (info.isDir()) {
        const QDir folder(path);
        // Sorted by name because order matters: the newest rule wins, so one from b.json overrides
        // a matching one from a.json.
        for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
            files << folder.filePath(name);
        if (files.isEmpty())
            return fail(QStringLiteral("no rules file (*.json) in %1").arg(path));
    } else {
        files << path;
    }
    for (const QString &name : files) {
        QFile file(name);
        Json rules;
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(name));
        if (!ParseJson(file.readAll(), rules) || !rules.is_array())
            return fail(QStringLiteral("%1 is not a JSON list").arg(name));
        for (Json &rule : rules)
            list.push_back(std::move(rule));
    }
    return true;
}

// Returns a copy, so the caller can go through it while further requests arrive. The order is that
// in which the handlers finished, which may differ from the order of arrival.
std::vector<RecordedRequest> ServiceStandIn::Requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

std::vector<RecordedRequest> ServiceStandIn::UnansweredRequests() const
{
    std::lock_guard lock(d->mutex);
    std::vector<RecordedRequest> out;
    for (const RecordedRequest &request : d->requests)
        if (request.unanswered)
            out.push_back(request);
    return out;
}

// Gives a default request when nothing is recorded, so the caller needs RequestCount() to tell the
// two apart.
RecordedRequest ServiceStandIn::LastRequest() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.empty() ? RecordedRequest() : d->requests.back();
}

size_t ServiceStandIn::RequestCount() const
{
    std::lock_guard lock(d->mutex);
    return d->requests.size();
}

void ServiceStandIn::ClearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

void ServiceStandIn::SetLogger(std::function<void(const RecordedRequest &)> logger)
{
    std::lock_guard lock(d->mutex);
    d->logger = std::move(logger);
}

// One line for a log. Line breaks and runs of spaces in the SQL are folded before the cut at 160
// characters, and a path that named no known interface is shown as the raw target.
QString DescribeRequest(const RecordedRequest &request)
{
    QString text = request.interfaceName.isEmpty() ? QString::fromStdString(request.target) : request.interfaceName;
    const QString title = ObjectText(request.decoded, "functitle");
    if (!title.isEmpty())
        text += QStringLiteral(" functitle=") + title;
    // The first two path parts are the caller's address and user (or the time of a signed call).
    if (request.suffixParts.size() > 2)
        text += QStringLiteral(" path=") + request.suffixParts.mid(2).join(u'/');
    if (!request.sql.isEmpty())
        text += QStringLiteral(" sql=") + request.sql.simplified().left(160);
    return text;
}

// Builds the body {"result": [object]} for Envelope and Rows replies. Raw and Close replies are
// dealt with before the handler gets here.
std::string ServiceStandIn::Render(const StandInReply &reply) const
{
    Json object;
    if (reply.kind == StandInReply::Kind::Envelope) {
        object = reply.object;
    } else {
        object = Json::object();
        object["Ret"] = ToUtf8(QString::number(reply.ret));
        object["Msg"] = ToUtf8(reply.msg);
        const int kind = reply.retArray;
        if (kind >= 0)
            object["RetArray"] = ToUtf8(QString::number(kind));
        if (kind == 0) {
            // For 0, Data is a single object and not a list: the first row, or an empty object
            // when there are none.
            object["Data"] = reply.rows.is_array() && !reply.rows.empty() ? reply.rows[0] : Json::object();
        } else if (kind == 8) {
            QString key;
            {
                std::lock_guard lock(d->mutex);
                key = d->encryptKey;
            }
            // For 8 the rows are written as JSON text and then encrypted, so Data is a string. The
            // key is read at this moment, under a lock that is gone before the encryption starts.
            object["Data"] = ToUtf8(AesEncryptor(key).EncryptString(DumpJsonText(reply.rows)));
        } else if (kind == 9) {
            // For 9 the same JSON text goes out as Base64, without a key.
            object["Data"] = QByteArray::fromStdString(DumpJson(reply.rows)).toBase64().toStdString();
        } else {
            object["Data"] = reply.rows;
        }
    }
    Json envelope = Json::object();
    envelope["result"] = Json::array({object});
    return DumpJson(envelope);
}
