#include "HttpOnce.h"

#include "AnswerHead.h"
#include "ReplyWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <curl/curl.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>
#include <zlib.h>

Q_LOGGING_CATEGORY(lcHttpOnce, "vsc.cloud.http")

namespace {

// A gzip body inflated as it comes, so that its size is held to the limit before it is held
// whole, and so that a stream cut short is known: libcurl's own decoding ends a cut stream
// without an error.
class Inflater
{
public:
    Inflater() = default;
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }

    // Appends what the bytes give; false when they are no gzip stream.
    bool Feed(QByteArrayView bytes, QByteArray &out, qint64 maxBytes, bool &tooLarge)
    {
        if (!started) {
            if (inflateInit2(&stream, 15 + 32) != Z_OK)
                return false;
            started = true;
        }
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        stream.avail_in = uInt(bytes.size());
        char chunk[16384];
        for (;;) {
            if (ended) {
                if (stream.avail_in == 0)
                    break;
                // A further member follows the one that ended.
                if (inflateReset(&stream) != Z_OK)
                    return false;
                ended = false;
            }
            stream.next_out = reinterpret_cast<Bytef *>(chunk);
            stream.avail_out = sizeof chunk;
            const int result = inflate(&stream, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR)
                return false;
            const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
            if (maxBytes >= 0 && out.size() + produced > maxBytes) {
                tooLarge = true;
                return false;
            }
            out.append(chunk, produced);
            if (result == Z_STREAM_END)
                ended = true;
            else if (result == Z_BUF_ERROR || stream.avail_out != 0)
                break; // all taken; what zlib holds back comes out with the next bytes
        }
        return true;
    }

    // The last member's stream came to its end (and no member began after it).
    bool Ended() const { return ended; }

private:
    z_stream stream{};
    bool started = false;
    bool ended = false;
};

// What one call learns as its answer comes.
struct Transfer
{
    explicit Transfer(qint64 maxBytes)
        : maxBytes(maxBytes)
    {}

    const qint64 maxBytes;
    QByteArray body;
    qint64 headBytes = 0;
    qint64 bodyBytes = 0;
    bool tooLarge = false;
    bool malformed = false;
    // libcurl is about to send the request: from here on it may have reached the service.
    bool sent = false;
    bool done = false;
    CURLcode code = CURLE_OK;
    QPointer<QEventLoop> loop;
    AnswerHead head;
    std::unique_ptr<Inflater> inflater;

    bool headerLine(QByteArrayView line)
    {
        headBytes += line.size();
        if (maxBytes >= 0 && headBytes > maxBytes) {
            tooLarge = true;
            return false;
        }
        return head.Take(line) || refuse();
    }

    bool refuse()
    {
        malformed = true;
        return false;
    }

    bool bodyBytesCame(QByteArrayView bytes)
    {
        bodyBytes += bytes.size();
        if (!head.Gzip()) {
            if (maxBytes >= 0 && body.size() + bytes.size() > maxBytes) {
                tooLarge = true;
                return false;
            }
            body.append(bytes);
            return true;
        }
        if (!inflater)
            inflater = std::make_unique<Inflater>();
        if (!inflater->Feed(bytes, body, maxBytes, tooLarge))
            return tooLarge ? false : refuse();
        return true;
    }

    // The final head ended and, compressed, its stream did too: libcurl itself has checked the
    // length or the chunks.
    bool whole() const { return head.Over() && (!head.Gzip() || (inflater ? inflater->Ended() : bodyBytes == 0)); }

    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        const size_t bytes = size * count;
        return static_cast<Transfer *>(self)->headerLine(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
    }

    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        const size_t bytes = size * count;
        return static_cast<Transfer *>(self)->bodyBytesCame(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
    }

    static int onSending(void *self, char *, char *, int, int)
    {
        static_cast<Transfer *>(self)->sent = true;
        return CURL_PREREQFUNC_OK;
    }
};

// Runs the transfers of one thread in libcurl's multi interface, driven by that thread's event
// loop: a socket notifier for each socket libcurl watches and one timer for its time-outs. The
// caller waits in the one wait loop while the loop moves every transfer along, its own and
// those of calls nested in it. No thread is started: a new thread waits for a core, on a busy
// machine for longer than the call.
class CurlDriver : public QObject
{
public:
    CurlDriver()
    {
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &CurlDriver::onSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &CurlDriver::onTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~CurlDriver() override
    {
        for (CURL *handle : idle)
            curl_easy_cleanup(handle);
        curl_multi_cleanup(multi);
    }

    CurlDriver(const CurlDriver &) = delete;
    CurlDriver &operator=(const CurlDriver &) = delete;

    // The driver of the calling thread: the windows' thread keeps one while the program's
    // application lives (its kept-alive connections with it); another thread gets one for the
    // call. Not the application's child: a module library that holds a copy of this code may be
    // unloaded before the application goes, and its driver with it.
    static CurlDriver *OfThisThread(std::unique_ptr<CurlDriver> &own)
    {
        struct Held
        {
            QPointer<CurlDriver> driver;
            ~Held() { delete driver.data(); }
        };
        static Held main;
        QCoreApplication *app = QCoreApplication::instance();
        if (app && QThread::currentThread() == app->thread()) {
            if (!main.driver) {
                main.driver = new CurlDriver;
                QObject::connect(app, &QObject::destroyed, main.driver, [] { delete main.driver.data(); });
            }
            return main.driver;
        }
        own = std::make_unique<CurlDriver>();
        return own.get();
    }

    // Calls mostly go to the same few addresses: the last one is kept encoded.
    QByteArray Encoded(const QUrl &url)
    {
        if (url != lastUrl) {
            lastUrl = url;
            lastEncoded = url.toEncoded(QUrl::FullyEncoded | QUrl::RemoveFragment);
        }
        return lastEncoded;
    }

    // A handle keeps its live connections and name lookups from call to call, never a setting
    // or a count of an earlier call (libcurl counts retries over dead connections per handle,
    // across calls, until it is reset): it is reset when it is given back.
    CURL *Take()
    {
        CURL *handle = nullptr;
        if (!idle.empty()) {
            handle = idle.back();
            idle.pop_back();
        } else {
            handle = curl_easy_init();
        }
        if (!handle)
            return nullptr;
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http");
        curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
        // Straight to the service, as the program always went.
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_USERAGENT, "Mozilla/5.0");
        // Compressed answers are asked for and inflated here (Inflater).
        curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "gzip");
        curl_easy_setopt(handle, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(handle, CURLOPT_PREREQFUNCTION, &Transfer::onSending);
        curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, &CurlDriver::onOpen);
        curl_easy_setopt(handle, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, &CurlDriver::onClose);
        curl_easy_setopt(handle, CURLOPT_CLOSESOCKETDATA, this);
        return handle;
    }

    void Give(CURL *handle)
    {
        curl_easy_reset(handle);
        if (idle.size() < MaxIdle)
            idle.push_back(handle);
        else
            curl_easy_cleanup(handle);
    }

    // Moves the transfer along until it ends, or the wait is ended from outside (the program quits).
    void Run(CURL *handle, Transfer &transfer)
    {
        QEventLoop loop;
        transfer.loop = &loop;
        // Bytes may have come on a kept connection since the loop last looked (a read right after
        // another): none of them may be taken for this call's answer.
        dropReadableIdle();
        curl_easy_setopt(handle, CURLOPT_PRIVATE, &transfer);
        curl_multi_add_handle(multi, handle);
        // Starts at once, rather than at the loop's next turn; what is ready on the spot (a
        // connection made at once) is served here too, without a turn of the loop.
        ++settling;
        act(CURL_SOCKET_TIMEOUT, 0);
        while (!transfer.done && serveReady()) {
        }
        --settling;
        watchPending();
        if (!transfer.done)
            WaitInLoop(loop);
        curl_multi_remove_handle(multi, handle);
        transfer.loop = nullptr;
    }

private:
    struct Watch
    {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
        int wanted = CURL_POLL_NONE;
        // Opened and closed through us, so its close is known.
        bool own = false;
        // To be watched for writing once the call waits.
        bool outPending = false;
        // Kept idle and given up: its number holds a socket at its end until libcurl closes it.
        bool dropped = false;
    };

    // A connection libcurl keeps for a later read and no transfer uses now.
    static bool isIdle(const Watch &w) { return w.own && (w.wanted == CURL_POLL_NONE || w.wanted == CURL_POLL_REMOVE); }

    static int onSocket(CURL *, curl_socket_t socket, int what, void *self, void *)
    {
        static_cast<CurlDriver *>(self)->watch(socket, what);
        return 0;
    }

    static int onTimer(CURLM *, long timeoutMs, void *self)
    {
        auto *driver = static_cast<CurlDriver *>(self);
        if (timeoutMs < 0)
            driver->timer.stop();
        else
            driver->timer.start(int(qMin<long>(timeoutMs, std::numeric_limits<int>::max())));
        return 0;
    }

    static curl_socket_t onOpen(void *self, curlsocktype, curl_sockaddr *address)
    {
        const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
        if (socket != CURL_SOCKET_BAD) {
            Watch &w = static_cast<CurlDriver *>(self)->notifiers(socket);
            w.own = true;
            w.dropped = false;
        }
        return socket;
    }

    static int onClose(void *self, curl_socket_t socket)
    {
        auto *driver = static_cast<CurlDriver *>(self);
        if (auto at = driver->watches.find(socket); at != driver->watches.end()) {
            // Kept, for a later socket of the same number: this may run inside their signal.
            at->second.read->setEnabled(false);
            at->second.write->setEnabled(false);
            at->second.wanted = CURL_POLL_NONE;
            at->second.own = false;
            at->second.outPending = false;
            at->second.dropped = false;
        }
        return ::close(socket);
    }

    // Notifiers are kept and switched off, never deleted: libcurl drops a socket from inside the
    // notifier's own signal.
    Watch &notifiers(curl_socket_t socket)
    {
        Watch &w = watches[socket];
        if (!w.read) {
            w.read = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Read);
            w.write = std::make_unique<QSocketNotifier>(qintptr(socket), QSocketNotifier::Write);
            w.read->setEnabled(false);
            w.write->setEnabled(false);
            connect(w.read.get(), &QSocketNotifier::activated, this, [this, socket] { readable(socket); });
            connect(w.write.get(), &QSocketNotifier::activated, this,
                    [this, socket] { act(socket, CURL_CSELECT_OUT); });
        }
        return w;
    }

    void watch(curl_socket_t socket, int what)
    {
        Watch &w = notifiers(socket);
        w.wanted = what;
        const bool in = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
        // A connection kept for the next read stays watched between calls: turning the notifier
        // off and on again for every call costs the loop a wake each time. Only a socket whose
        // close comes through us, so that no closed one is watched.
        if (in || !w.own)
            w.read->setEnabled(in);
        const bool out = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
        w.outPending = out && settling > 0;
        w.write->setEnabled(out && !w.outPending);
    }

    // Serves the sockets that wait to write and can; false when none could.
    bool serveReady()
    {
        std::vector<pollfd> ready;
        for (const auto &[socket, w] : watches)
            if (w.outPending)
                ready.push_back({socket, POLLOUT, 0});
        if (ready.empty() || ::poll(ready.data(), nfds_t(ready.size()), 0) <= 0)
            return false;
        bool served = false;
        for (const pollfd &p : ready)
            if (p.revents != 0) {
                act(p.fd, CURL_CSELECT_OUT);
                served = true;
            }
        return served;
    }

    void watchPending()
    {
        for (auto &[socket, w] : watches)
            if (w.outPending) {
                w.outPending = false;
                w.write->setEnabled(true);
            }
    }

    void readable(curl_socket_t socket)
    {
        Watch &w = watches[socket];
        if (w.wanted == CURL_POLL_IN || w.wanted == CURL_POLL_INOUT) {
            act(socket, CURL_CSELECT_IN);
            return;
        }
        w.read->setEnabled(false);
        if (isIdle(w))
            dropIdle(socket, w);
    }

    // The kept connections that turned readable while no call looked.
    void dropReadableIdle()
    {
        std::vector<pollfd> kept;
        for (const auto &[socket, w] : watches)
            if (isIdle(w) && !w.dropped)
                kept.push_back({socket, POLLIN, 0});
        if (kept.empty() || ::poll(kept.data(), nfds_t(kept.size()), 0) <= 0)
            return;
        for (const pollfd &p : kept)
            if (p.revents != 0)
                dropIdle(p.fd, watches[p.fd]);
    }

    // What comes on a kept connection between calls belongs to no call: a stale answer, junk, a
    // server's 408 before it closes an idle connection. libcurl's check before it reuses one
    // looks only for the connection's end, and would take those bytes for the next read's answer.
    // The connection is closed: its number is given a socket whose other end is gone, so that
    // libcurl's own check finds the end and closes it through onClose, as any dead connection
    // (the number stays libcurl's until then). The read goes on a fresh connection.
    void dropIdle(curl_socket_t socket, Watch &w)
    {
        w.read->setEnabled(false);
        int pair[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) {
            qCWarning(lcHttpOnce) << "a kept connection that turned readable could not be closed";
            return;
        }
        ::close(pair[1]);
        if (::dup3(pair[0], socket, O_CLOEXEC) >= 0)
            w.dropped = true;
        ::close(pair[0]);
    }

    void act(curl_socket_t socket, int mask)
    {
        int running = 0;
        curl_multi_socket_action(multi, socket, mask, &running);
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer *transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer)
                continue;
            transfer->code = message->data.result;
            transfer->done = true;
            if (transfer->loop)
                transfer->loop->quit();
        }
    }

    static constexpr size_t MaxIdle = 4;
    CURLM *multi = nullptr;
    // Depth of the calls being started, whose ready sockets are served before any wait.
    int settling = 0;
    QUrl lastUrl;
    QByteArray lastEncoded;
    QTimer timer;
    std::unordered_map<curl_socket_t, Watch> watches;
    std::vector<CURL *> idle;
};

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Why no connection was made, from libcurl's code; its own text goes to the log only.
QString notConnectedText(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("服务器拒绝连接或无法到达");
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QStringLiteral("找不到服务器");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("连接服务器超时");
    default:
        return QStringLiteral("网络连接出错");
    }
}

} // namespace

QString HttpOnceTimeoutText()
{
    return QStringLiteral("服务器响应超时");
}

QString HttpOnceIncompleteText()
{
    return QStringLiteral("服务器的应答不完整");
}

QString HttpOnceUnreadableText()
{
    return QStringLiteral("服务器的应答无法识别");
}

QString HttpOnceNothingText()
{
    return QStringLiteral("服务器没有应答");
}

QString HttpStatusWords(int status)
{
    switch (status) {
    case 404:
        return QStringLiteral("请求的接口不存在（404）");
    case 413:
        return QStringLiteral("请求的数据过大（413）");
    case 500:
        return QStringLiteral("服务器内部错误（500）");
    case 502:
        return QStringLiteral("服务器网关错误（502）");
    case 503:
        return QStringLiteral("服务器暂时不可用（503）");
    case 504:
        return QStringLiteral("服务器网关超时（504）");
    default:
        return QStringLiteral("服务器返回错误（%1）").arg(status);
    }
}

HttpOnceAnswer ExchangeOnce(const HttpOnceRequest &request)
{
    static CurlGlobal global;
    HttpOnceAnswer answer;
    if (request.url.scheme() != u"http" || request.url.host().isEmpty()) {
        answer.errorText = QStringLiteral("服务器地址无效：") + request.url.toString();
        return answer;
    }
    std::unique_ptr<CurlDriver> own;
    CurlDriver *driver = CurlDriver::OfThisThread(own);
    CURL *curl = driver->Take();
    if (!curl) {
        answer.errorText = QStringLiteral("无法建立网络连接");
        return answer;
    }

    Transfer transfer(request.maxBytes);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = driver->Encoded(request.url);
    curl_slist *headers = nullptr;
    const bool hasBody = !request.contentType.isEmpty();
    if (hasBody)
        headers = curl_slist_append(headers, QByteArray("Content-Type: " + request.contentType).constData());
    // The body goes with the head: no wait for a "100 Continue" that a gateway may never send.
    headers = curl_slist_append(headers, "Expect:");
    if (request.write)
        headers = curl_slist_append(headers, "Connection: close");

    // What every call sets anew; the rest is the handle's own (CurlDriver::Take).
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(std::max(0, request.timeoutMs)));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(std::max<qint64>(0, request.maxBytes)));
    // libcurl repeats a request only over a reused connection: a write never takes one, nor leaves one.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, long(request.write));
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, long(request.write));
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, nullptr);
    if (request.method == "GET" && !hasBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(hasBody ? request.body.size() : 0));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, hasBody ? request.body.constData() : "");
        if (request.method != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);

    driver->Run(curl, transfer);
    curl_slist_free_all(headers);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const CURLcode code = transfer.done ? transfer.code : CURLE_ABORTED_BY_CALLBACK;
    const QString curlText =
        errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    driver->Give(curl);

    using Outcome = HttpOnceAnswer::Outcome;
    if (code == CURLE_OK && transfer.whole()) {
        answer.outcome = Outcome::Answered;
        answer.status = int(status);
        answer.body = std::move(transfer.body);
        return answer;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer.outcome = Outcome::TooLarge;
    } else if (!transfer.sent || code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
               code == CURLE_COULDNT_RESOLVE_PROXY) {
        // Nothing left this machine for the service.
        answer.outcome = Outcome::NotConnected;
        answer.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        answer.errorText = notConnectedText(code);
    } else {
        // The request went out (or may have): no whole answer that could be read came back.
        answer.outcome = Outcome::NoAnswer;
        if (transfer.malformed) {
            answer.errorText = HttpOnceUnreadableText();
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            answer.timedOut = true;
            answer.errorText = HttpOnceTimeoutText();
        } else if (code == CURLE_WEIRD_SERVER_REPLY || code == CURLE_UNSUPPORTED_PROTOCOL) {
            answer.errorText = HttpOnceUnreadableText();
        } else if (transfer.headBytes == 0) {
            answer.errorText = HttpOnceNothingText();
        } else {
            answer.errorText = HttpOnceIncompleteText();
        }
    }
    qCInfo(lcHttpOnce) << "exchange ended without a whole answer:" << int(answer.outcome) << int(code) << curlText;
    return answer;
}
