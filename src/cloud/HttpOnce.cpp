#include "HttpOnce.h"

#include "ReplyWait.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <atomic>
#include <curl/curl.h>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

Q_LOGGING_CATEGORY(lcHttpOnce, "vsc.cloud.http")

namespace {

// Idle transfers with the connections they keep alive, so the next read skips the connect. A
// transfer serves one call at a time: a call made while another waits takes another one.
class HandlePool
{
public:
    HandlePool() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~HandlePool()
    {
        for (CURL *handle : idle)
            curl_easy_cleanup(handle);
    }
    HandlePool(const HandlePool &) = delete;
    HandlePool &operator=(const HandlePool &) = delete;

    CURL *Take()
    {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                CURL *handle = idle.back();
                idle.pop_back();
                return handle;
            }
        }
        return curl_easy_init();
    }

    void Give(CURL *handle)
    {
        std::lock_guard lock(mutex);
        if (idle.size() < MaxIdle)
            idle.push_back(handle);
        else
            curl_easy_cleanup(handle);
    }

private:
    static constexpr size_t MaxIdle = 4;
    std::mutex mutex;
    std::vector<CURL *> idle;
};

HandlePool &pool()
{
    static HandlePool handles;
    return handles;
}

bool isTokenChar(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// What the transfer learns as the answer comes, on the transfer's thread.
struct Transfer
{
    explicit Transfer(qint64 maxBytes)
        : maxBytes(maxBytes)
    {}

    const qint64 maxBytes;
    QByteArray body;
    qint64 headBytes = 0;
    bool tooLarge = false;
    bool malformed = false;
    std::atomic<bool> connected{false};
    std::atomic<bool> abandon{false};
    // The head being read, and whether the final head is over (later lines are trailers).
    bool inHead = false;
    bool afterHead = false;
    int headStatus = 0;
    std::optional<qint64> contentLength;

    // libcurl takes each length it is given and reads chunks by their sizes; what it lets through
    // that no sound reader takes is refused here: a length that is no plain number, two lengths
    // that differ, a trailer line that is no header field (the bytes after a chunk size with junk
    // in it), heads and trailers beyond the answer's limit.
    bool headerLine(QByteArrayView line)
    {
        headBytes += line.size();
        if (maxBytes >= 0 && headBytes > maxBytes) {
            tooLarge = true;
            return false;
        }
        if (line.startsWith("HTTP/")) {
            inHead = true;
            afterHead = false;
            contentLength.reset();
            const QList<QByteArray> parts = line.toByteArray().split(' ');
            headStatus = parts.value(1).toInt();
            return true;
        }
        const QByteArrayView trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            if (inHead) {
                inHead = false;
                afterHead = headStatus >= 200;
            }
            return true;
        }
        const qsizetype colon = line.indexOf(':');
        if (inHead) {
            if (colon > 0 && line.first(colon).compare("content-length", Qt::CaseInsensitive) == 0) {
                const QByteArrayView value = line.sliced(colon + 1).trimmed();
                bool ok = !value.isEmpty() && value.size() <= 18;
                for (char c : value)
                    ok = ok && c >= '0' && c <= '9';
                const qint64 length = ok ? value.toLongLong(&ok) : -1;
                if (!ok || (contentLength && *contentLength != length))
                    return refuse();
                contentLength = length;
            }
            return true;
        }
        if (!afterHead || colon <= 0)
            return refuse();
        for (char c : line.first(colon))
            if (!isTokenChar(c))
                return refuse();
        return true;
    }

    bool refuse()
    {
        malformed = true;
        return false;
    }

    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        const size_t bytes = size * count;
        return static_cast<Transfer *>(self)->headerLine(QByteArrayView(data, qsizetype(bytes))) ? bytes : 0;
    }

    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        const size_t bytes = size * count;
        if (transfer->maxBytes >= 0 && transfer->body.size() + qint64(bytes) > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->body.append(data, qsizetype(bytes));
        return bytes;
    }

    static int onConnected(void *self, char *, char *, int, int)
    {
        static_cast<Transfer *>(self)->connected = true;
        return CURL_PREREQFUNC_OK;
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        return static_cast<Transfer *>(self)->abandon ? 1 : 0;
    }
};

} // namespace

QString HttpOnceTimeoutText()
{
    return QStringLiteral("服务器响应超时！");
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
    HttpOnceAnswer answer;
    if (request.url.scheme() != u"http" || request.url.host().isEmpty()) {
        answer.errorText = QStringLiteral("服务器地址无效：") + request.url.toString();
        return answer;
    }
    CURL *curl = pool().Take();
    if (!curl) {
        answer.errorText = QStringLiteral("无法建立网络连接");
        return answer;
    }
    // Settings of an earlier call go; its live connections and name lookups stay.
    curl_easy_reset(curl);

    Transfer transfer(request.maxBytes);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray url = request.url.adjusted(QUrl::RemoveFragment).toEncoded(QUrl::FullyEncoded);
    curl_slist *headers = nullptr;
    const bool hasBody = !request.contentType.isEmpty();
    if (hasBody)
        headers = curl_slist_append(headers, QByteArray("Content-Type: " + request.contentType).constData());
    // The body goes with the head: no wait for a "100 Continue" that a gateway may never send.
    headers = curl_slist_append(headers, "Expect:");
    if (request.write)
        headers = curl_slist_append(headers, "Connection: close");

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Straight to the service, as the program always went.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Mozilla/5.0");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    if (request.timeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.timeoutMs));
    if (request.maxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
    if (request.write) {
        // libcurl repeats a request only over a reused connection: a write never takes one, nor leaves one.
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    if (request.method == "GET" && !hasBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(hasBody ? request.body.size() : 0));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, hasBody ? request.body.constData() : "");
        if (request.method != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());
    }
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, &Transfer::onConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    // The transfer runs on a thread of its own; this thread waits in the one wait loop, which the
    // transfer ends when it is done.
    QEventLoop loop;
    std::atomic<bool> finished{false};
    CURLcode code = CURLE_OK;
    std::thread worker([&] {
        code = curl_easy_perform(curl);
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    WaitInLoop(loop);
    if (!finished)
        transfer.abandon = true; // the wait was ended from outside (the program quits)
    worker.join();
    curl_slist_free_all(headers);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    const bool connected = transfer.connected;
    const QString curlText =
        errorBuffer[0] ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    // The handle keeps its connections, none of this call's buffers.
    curl_easy_reset(curl);
    pool().Give(curl);

    using Outcome = HttpOnceAnswer::Outcome;
    if (code == CURLE_OK) {
        answer.outcome = Outcome::Answered;
        answer.status = int(status);
        answer.body = std::move(transfer.body);
        return answer;
    }
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer.outcome = Outcome::TooLarge;
    } else if (transfer.malformed) {
        answer.outcome = Outcome::NoAnswer;
        answer.errorText = QStringLiteral("服务器的应答无法识别");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        answer.timedOut = true;
        answer.outcome = connected ? Outcome::NoAnswer : Outcome::NotConnected;
        answer.errorText = HttpOnceTimeoutText();
    } else if (code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
               code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_URL_MALFORMAT ||
               code == CURLE_UNSUPPORTED_PROTOCOL) {
        answer.outcome = Outcome::NotConnected;
        answer.errorText = curlText;
    } else {
        // Sent (or perhaps sent) without a whole answer: nothing, a cut or broken body, a reset.
        answer.outcome = connected ? Outcome::NoAnswer : Outcome::NotConnected;
        answer.errorText = curlText;
    }
    qCDebug(lcHttpOnce) << "exchange ended without an answer:" << int(answer.outcome) << int(code) << curlText;
    return answer;
}
