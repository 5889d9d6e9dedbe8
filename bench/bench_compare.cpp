// Side by side: each of the client's costs beside the same work done by a reference library (or a
// bare Qt loop) in the same run, as the median of 7 alternating rounds and a ratio in time
// (ours / reference; below 1 is faster).
#include "Aes.h"
#include "Aes_encryptor.h"
#include "AppSettings.h"
#include "BenchRows.h"
#include "HttpOnce.h"
#include "Interface_Function.h"
#include "QR_Encode.h"
#include "ReportRenderer.h"
#include "ServiceStandIn.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <curl/curl.h>
#include <functional>
#include <map>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <poll.h>
#include <qrencode.h>
#include <simdjson.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// An odd number, so that the median is a figure that was really measured: the fourth of seven
// sorted times.
constexpr int Rounds = 7;

double wallMs(const std::function<void()> &work)
{
    // The steady clock does not jump when the system time is set, so a long run cannot yield a
    // negative or stretched time.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the whole process, every thread (Qt's network thread included).
double cpuMs(const std::function<void()> &work)
{
    timespec a{}, b{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &a);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &b);
    // Seconds and nanoseconds are subtracted apart, and the second difference may be negative:
    // from 1 s 900,000,000 ns to 2 s 100,000,000 ns gives 1000 - 800 = 200 ms.
    return (double(b.tv_sec - a.tv_sec) * 1e3) + double(b.tv_nsec - a.tv_nsec) / 1e6;
}

// Takes its own copy, so sorting leaves the caller's order alone. Needs at least one value. For 3,
// 7 and 9 rounds it returns the element at index 1, 3 and 4; an even count would give the upper of
// the two middle ones.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One line of the final table. The texts are kept as bare pointers until print() reads them, so
// they must be string literals or live as long as the program.
struct Row
{
    const char *what;
    const char *reference;
    double ours;
    double theirs;
    const char *unit;
    const char *target; // what the figure must stay within, or ""
};
// Filled by compare(), and by cipher() for the one row whose two sides run in different processes.
// print() writes it out once the chosen parts are done.
std::vector<Row> table;

// Alternating rounds, ours first then the reference, so drift of the machine hits both alike.
// Short work runs `repeat` times a round and counts once.
// Work that takes seconds a round (calls over a network) runs fewer rounds, warmed by its caller.
void compare(const char *what, const char *reference, const std::function<void()> &ours,
             const std::function<void()> &theirs, const char *target = "", int repeat = 1,
             const std::function<double(const std::function<void()> &)> &clock = wallMs, int rounds = Rounds)
{
    // A caller that passes another number of rounds gets no warm-up here and has to do its own.
    // The test is on the number itself, so passing 7 explicitly would still warm up.
    if (rounds == Rounds) {
        ours(); // warm up caches and lazily built state
        theirs();
    }
    // The inner function refers to `work` instead of copying it. That holds because it is used up
    // within this call, while `ours` and `theirs` are alive.
    const auto repeated = [repeat](const std::function<void()> &work) {
        return [repeat, &work] {
            for (int i = 0; i < repeat; ++i)
                work();
        };
    };
    std::vector<double> a, b;
    for (int round = 0; round < rounds; ++round) {
        // The clock sees all the repeats at once and the sum is shared out after: 16 passes in 8
        // ms are stored as 0.5 ms. With repeat 1 the figure is the whole of `ours`, however many
        // calls that makes.
        a.push_back(clock(repeated(ours)) / repeat);
        b.push_back(clock(repeated(theirs)) / repeat);
    }
    table.push_back({what, reference, median(a), median(b), "ms", target});
    // Progress goes to stderr, which keeps stdout for the table and can be redirected apart from
    // it.
    std::fprintf(stderr, "measured: %s\n", what);
}

std::string rowsText(int count, int fields)
{
    return DumpJson(BenchRows(count, fields));
}

// Wraps the rows in the service's envelope: {"result":[{"Ret":"0","Msg":"OK","Data":...}]}.
// RetArray is written as text, "8" for 8, and a negative value leaves the member out. Data may be
// an array of rows or a string of cipher text.
std::string replyBody(const Json &data, int retArray)
{
    Json object = Json::object();
    object["Ret"] = "0";
    object["Msg"] = "OK";
    if (retArray >= 0)
        object["RetArray"] = std::to_string(retArray);
    object["Data"] = data;
    Json reply = Json::object();
    reply["result"] = Json::array({object});
    return DumpJson(reply);
}

// A reply of ten objects of 10,000 numbered keys each (about 1 MB) whose one value in the middle
// is the given number text.
QByteArray keyedReply(const std::string &number)
{
    std::string text = R"({"result":[{"Ret":"0","Msg":"OK","Data":[)";
    for (int o = 0; o < 10; ++o) {
        text += o ? ",{" : "{";
        // An object reads {"k0":0,"k1":1,...}, the comma being written before each key but the
        // first. The given number replaces the value of k5000 in the fourth object alone, so two
        // replies built here differ in that one spot.
        for (int k = 0; k < 10000; ++k)
            text +=
                (k ? ",\"k" : "\"k") + std::to_string(k) + "\":" + (o == 3 && k == 5000 ? number : std::to_string(k));
        text += "}";
    }
    return QByteArray::fromStdString(text + "]}]}");
}

// The body of a reply to its rows, as the client does after every transfer.
JsonPtr oursRows(TInterfaceFunc &client, const QByteArray &body)
{
    // A body that does not parse gives a null pointer, as do rows that ReadDataRows cannot decode
    // if it returns null, so callers have one test for failure.
    Json reply;
    if (!ParseJson(body, reply))
        return nullptr;
    // The envelope object is moved out of the reply, which spares copying 10,000 rows inside the
    // timed work. The body must hold a result array with an object in it, as replyBody() writes.
    auto object = std::make_shared<Json>(std::move(reply["result"][0]));
    // The same client decodes in every round, so the flag of the round before has to be cleared
    // first.
    client.RowsDecoded = false;
    return client.ReadDataRows(object);
}

// One pass over 1 MiB is short for a wall clock, so 16 are timed together and the time divided by
// 16.
constexpr int CipherRepeat = 16;
const unsigned char AesKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Decrypts in place, as AES-128 in ECB mode. The size must be a multiple of 16, since padding is
// off and there is no final call to deliver a held-back block. The context is made and the key set
// in each call, so that setup is part of the reference's time.
void openSslDecrypt(unsigned char *data, int size, const unsigned char *key)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int written = 0;
    EVP_DecryptUpdate(ctx, data, &written, data, size);
    EVP_CIPHER_CTX_free(ctx);
}

// Runs in the child process that cipher() starts. It keeps the shape of the table code loop there,
// 7 rounds of 16 passes, so the two medians can stand in one row; the first call is a warm-up and
// is not timed.
double openSslBlocksMs()
{
    std::vector<unsigned char> buffer(1 << 20, 0x5a);
    std::vector<double> times;
    openSslDecrypt(buffer.data(), int(buffer.size()), AesKey);
    for (int round = 0; round < Rounds; ++round)
        times.push_back(wallMs([&] {
                            for (int i = 0; i < CipherRepeat; ++i)
                                openSslDecrypt(buffer.data(), int(buffer.size()), AesKey);
                        }) /
                        CipherRepeat);
    return median(times);
}

void cipher()
{
    // Both sides work on this one buffer, each decrypting what the other left. The bytes keep
    // changing, but the amount of work does not.
    std::vector<uint8_t> buffer(1 << 20, 0x5a);
    const AES aes(AesKey);
    compare(
        "AES-128 blocks, 1 MiB (AES instructions)", "OpenSSL EVP",
        [&] { aes.DecryptBuffer(buffer.data(), int(buffer.size())); },
        [&] { openSslDecrypt(buffer.data(), int(buffer.size()), AesKey); }, "<= 2.0", CipherRepeat);
    // OpenSSL reads its processor flags when it loads: the masked figure comes from a child
    // started with them masked, timed the same way.
    QProcess child;
    // Starts from this process's own environment, so the child finds its libraries as its parent
    // did. The second variable makes main() print a single number and return before any Qt
    // application is made.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OPENSSL_ia32cap"), QStringLiteral("~0x200000200000000"));
    env.insert(QStringLiteral("VSC_BENCH_OPENSSL_ONLY"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The child is this same program, started without arguments; the environment alone tells it
    // what to do.
    child.start(QCoreApplication::applicationFilePath(), {});
    child.waitForFinished(120000);
    // The child prints one number and a line end, which trimmed() removes. Output that is no
    // number, or none at all, reads as 0.
    const double masked = child.readAllStandardOutput().trimmed().toDouble();
    // From here the block cipher uses its table code. The switch holds for the process, so it is
    // set back to true below; otherwise the parts that run after this one would be timed on the
    // slower path.
    AES::AllowHardware(false);
    std::vector<double> ours;
    for (int round = 0; round < Rounds; ++round)
        ours.push_back(wallMs([&] {
                           for (int i = 0; i < CipherRepeat; ++i)
                               aes.DecryptBuffer(buffer.data(), int(buffer.size()));
                       }) /
                       CipherRepeat);
    AES::AllowHardware(true);
    // Added by hand instead of through compare(), because the reference was timed in another
    // process and cannot alternate with ours.
    table.push_back(
        {"AES-128 blocks, 1 MiB (table code)", "OpenSSL EVP, AES instructions masked", median(ours), masked, "ms", ""});
}

void replies()
{
    const QString key = QStringLiteral("YmVuY2hrZXkxMjM0");
    TInterfaceFunc client;
    client.SetEncryptKey(key);
    // Both kinds of reply are built from this one text, so the encrypted and the plain rows can be
    // compared with each other as well.
    const std::string plainRows = rowsText(10000, 20);

    // Encrypted (RetArray 8): Base64 of the AES blocks of the rows' text.
    const std::string cipherText = ToUtf8(AesEncryptor(key).EncryptString(FromUtf8(plainRows)));
    // The cipher text goes in as a JSON string. The 8 tells the client that Data has to be
    // decrypted before it can be read as rows.
    const QByteArray encrypted = QByteArray::fromStdString(replyBody(Json(cipherText), 8));
    unsigned char rawKey[16] = {};
    const QByteArray keyBytes = key.toUtf8();
    // The key is the UTF-8 text itself, not decoded. At most 16 bytes are taken, and a shorter key
    // would leave zeros at the end. This one has 16 characters of one byte each and fills the
    // array exactly.
    std::copy_n(keyBytes.constData(), std::min<qsizetype>(16, keyBytes.size()), rawKey);
    compare(
        "encrypted reply, 10,000 rows x 20, body to rows", "OpenSSL + nlohmann",
        [&] {
            if (!oursRows(client, encrypted))
                std::fprintf(stderr, "rows not decoded\n");
        },
        [&] {
            // The reference takes the steps by hand: parse the envelope, undo the Base64, decrypt,
            // find the end of the text, parse the rows.
            const Json reply = Json::parse(encrypted.constData(), encrypted.constData() + encrypted.size());
            // A reference to the string inside the parsed reply, so the long cipher text is not
            // copied. It stays valid as long as `reply`.
            const std::string &data = reply["result"][0]["Data"].get_ref<const std::string &>();
            // fromRawData wraps the string's memory without copying it; fromBase64 then makes the
            // new buffer that is decrypted in place.
            QByteArray bytes = QByteArray::fromBase64(QByteArray::fromRawData(data.data(), qsizetype(data.size())));
            // Drops a last incomplete block, which the decryption below could not take: 35 bytes
            // would become 32.
            bytes.truncate(bytes.size() - bytes.size() % 16);
            openSslDecrypt(reinterpret_cast<unsigned char *>(bytes.data()), int(bytes.size()), rawKey);
            // The text is filled up to whole blocks with zero bytes, so it ends at the first of
            // them. The parser would reject them as trailing data. Text that fills its last block
            // has none, indexOf returns -1 and the whole buffer is parsed.
            const qsizetype end = bytes.indexOf('\0');
            const Json rows = Json::parse(bytes.constData(), bytes.constData() + (end < 0 ? bytes.size() : end));
            if (rows.size() != 10000)
                std::fprintf(stderr, "reference rows not decoded\n");
        },
        "<= 1.0");

    // -1 leaves RetArray out, and Data is the array of rows itself.
    const QByteArray plain = QByteArray::fromStdString(replyBody(Json::parse(plainRows), -1));
    compare(
        "plain reply, 10,000 rows x 20, body to rows", "bare nlohmann ordered_json parse",
        [&] {
            if (!oursRows(client, plain))
                std::fprintf(stderr, "rows not decoded\n");
        },
        [&] {
            const Json reply = Json::parse(plain.constData(), plain.constData() + plain.size());
            if (reply["result"][0]["Data"].size() != 10000)
                std::fprintf(stderr, "reference rows not decoded\n");
        },
        "<= 0.5");
    // Kept across the rounds, so the parser's buffers are reused after the first parse. The tree
    // belongs to the parser, and each parse replaces the one before.
    simdjson::dom::parser parser;
    compare(
        "plain reply, 10,000 rows x 20, body to rows", "simdjson DOM (no conversion)", [&] { oursRows(client, plain); },
        [&] {
            // The reference stops at simdjson's own tree, while the client's side also builds Json
            // values from the text. The row shows the distance to a bare parse, so it has no
            // limit.
            simdjson::dom::element root;
            if (parser.parse(plain.constData(), size_t(plain.size())).get(root) != simdjson::SUCCESS)
                std::fprintf(stderr, "reference did not parse\n");
        });

    // One number beyond 64 bits sends a reply to the other reader, which must cost about what
    // the same reply costs without it.
    const QByteArray wide = keyedReply("123456789012345678901234");
    const QByteArray narrow = keyedReply("1.2345678901234568e+23");
    compare(
        "reply of 10 objects x 10,000 keys (1 MB), one number > 64 bits", "the same reply without it, parse only",
        [&] {
            Json value;
            if (!ParseJson(wide, value))
                std::fprintf(stderr, "reply not parsed\n");
        },
        [&] {
            Json value;
            if (!ParseJson(narrow, value))
                std::fprintf(stderr, "reference reply not parsed\n");
        },
        "<= 3.0");
}

void qrCodes()
{
    // Texts of the lengths the program encodes: portal addresses, ids, a long address.
    const std::vector<std::string> texts = {
        "https://sport.example.org/portal/game?org=3201&game=1001",
        "A0001",
        "110101200801011234",
        std::string("https://sport.example.org/portal/entry?org=3201&game=1001&sport=") + std::string(180, 'x'),
        "澜岳青少年体育信息管理云 演示市体育局 第一中学 运动员名单",
    };
    // 20 rounds of five texts make 100 codes a side. The loop is inside the timed work, so the
    // table shows the milliseconds for all 100, not for one.
    constexpr int Repeats = 20;
    compare(
        "QR codes, level M, automatic version and mask", "libqrencode",
        [&] {
            for (int i = 0; i < Repeats; ++i)
                for (const std::string &text : texts) {
                    // A new encoder for each text, so no state carries over from one code to the
                    // next. The length handed over is in bytes: a Chinese character counts as
                    // three.
                    CQR_Encode qr;
                    qr.EncodeQrText(1, 0, true, -1, text.c_str(), int(text.size()));
                }
        },
        [&] {
            // The library allocates each code it returns, so freeing it belongs to the cost.
            // Version 0 lets it choose the size itself.
            for (int i = 0; i < Repeats; ++i)
                for (const std::string &text : texts)
                    QRcode_free(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M));
        },
        "<= 1.0");
}

// Asks for port 0, at which the system picks an unused one. The server closes when the function
// returns, which releases the port for the process that is to listen on it.
int freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Called by libcurl for each piece of a body. The return value must equal the bytes it was handed,
// size * count; any other number makes libcurl abort the transfer.
size_t appendBytes(char *data, size_t size, size_t count, void *to)
{
    static_cast<std::string *>(to)->append(data, size * count);
    return size * count;
}

// One exchange of a bare libcurl loop on its own handle: a read keeps the handle's connection, a
// write takes a new one and closes it, as the client does. With the client's head, the request's
// bytes are the client's own (its agent, its offer of gzip, a write's close).
std::string bareExchange(CURL *curl, const QByteArray &url, const QByteArray &body, bool write, bool compressed,
                         bool clientHead = false)
{
    std::string answer;
    // Built for every exchange but attached only when there is a body. It is freed at the end
    // either way.
    curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/json");
    if (clientHead && write)
        headers = curl_slist_append(headers, "Connection: close");
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &appendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // Null takes the option back, so the header is not sent. It has to be set on every call, since
    // the handle keeps its options from one exchange to the next.
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, clientHead ? "gzip" : compressed ? "" : nullptr);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, clientHead ? "Mozilla/5.0" : nullptr);
    // curl_easy_setopt takes variable arguments and reads these two as long, hence the casts. 1
    // makes libcurl open a new connection and close it after the exchange; 0 lets it use the kept
    // one again.
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, long(write));
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, long(write));
    // An empty body means GET. Setting it explicitly undoes the POST that an earlier write left on
    // the same handle.
    if (body.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // The length is given, so libcurl does not look for a terminating zero. POSTFIELDS turns
        // the request into a POST and keeps the pointer without copying, so `body` must live until
        // curl_easy_perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
    }
    if (curl_easy_perform(curl) != CURLE_OK)
        std::fprintf(stderr, "bare call failed\n");
    // The handle outlives this call. Taking the list off before freeing it keeps the next exchange
    // from reading freed memory.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    curl_slist_free_all(headers);
    return answer;
}

// A loopback HTTP server of one thread that answers every request at once with the same
// envelope, keeping the connection unless the request asks to close it: nothing of its own
// (threads per connection, rules) weighs on the figures.
class LeanServer
{
public:
    // Builds the whole answer once, so that serving a request costs no more than a send. The
    // thread starts last, because serve() reads the answer, the listener and the pipe without a
    // lock.
    explicit LeanServer(const QByteArray &json)
    {
        answer =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(json.size()) +
            "\r\n\r\n" + json;
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(listener, 64);
        // The address was zeroed, so bind was given port 0 and the system picked one. getsockname
        // reads back which, for Port() to hand out.
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
        port = ntohs(address.sin_port);
        ::pipe(wake);
        thread = std::thread([this] { serve(); });
    }
    ~LeanServer()
    {
        ::write(wake[1], "x", 1);
        // The byte written to the pipe ends a poll that has no timeout. The descriptors are closed
        // after the join, since the thread uses them until it returns.
        thread.join();
        ::close(listener);
        ::close(wake[0]);
        ::close(wake[1]);
    }
    int Port() const { return port; }

private:
    // One thread serves all connections through poll. `pending` holds, for each open client, the
    // bytes received that do not yet make a whole request.
    void serve()
    {
        std::map<int, QByteArray> pending;
        for (;;) {
            // Rebuilt on every turn from the open clients. The pipe is at index 0 and the listener
            // at index 1, so clients start at 2.
            std::vector<pollfd> fds{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
            for (const auto &[fd, bytes] : pending)
                fds.push_back({fd, POLLIN, 0});
            ::poll(fds.data(), nfds_t(fds.size()), -1);
            if (fds[0].revents)
                break;
            if (fds[1].revents) {
                const int client = ::accept(listener, nullptr, nullptr);
                // Creates an empty entry, which is enough to have the client polled from the next
                // turn on.
                if (client >= 0)
                    pending[client];
            }
            // Walks the list built for this poll, not the map, so entries can be erased from the
            // map along the way.
            for (size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                const int fd = fds[i].fd;
                char buffer[16384];
                const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
                QByteArray &bytes = pending[fd];
                // 0 means that the client closed the connection and a negative value that reading
                // failed. Both end it. `bytes` refers to the erased entry, so nothing may touch it
                // afterwards.
                if (got <= 0) {
                    ::close(fd);
                    pending.erase(fd);
                    continue;
                }
                bytes.append(buffer, got);
                const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
                // The head may arrive in pieces. What came so far stays in the map until a later
                // turn completes it.
                if (headEnd < 0)
                    continue;
                // Header names may come in any case, so the head is searched in lower case.
                const QByteArray head = bytes.left(headEnd).toLower();
                const qsizetype at = head.indexOf("content-length:");
                // For "content-length: 38" the slice starts 15 characters on, past the name and
                // its colon, and ends before the carriage return, which leaves 38. A request
                // without the header, such as a GET, has no body.
                const qsizetype bodyLength =
                    at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                // The 4 is the blank line that ends the head: a head of 120 bytes and a body of 38
                // are complete at 162 bytes.
                if (bytes.size() < headEnd + 4 + bodyLength)
                    continue;
                // Takes away just the request being answered, so the next one on a kept connection
                // starts at the front of the buffer.
                bytes.remove(0, headEnd + 4 + bodyLength);
                ::send(fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL);
                // The client knows from the Content-Length that the answer is complete, so the
                // server can close as soon as it is sent.
                if (head.contains("connection: close")) {
                    ::close(fd);
                    pending.erase(fd);
                }
            }
        }
        // Closes the clients still connected when the pipe ended the loop. The listener and the
        // pipe itself are left to the destructor.
        for (const auto &[fd, bytes] : pending)
            ::close(fd);
    }

    QByteArray answer;
    int listener = -1;
    int port = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
};

// Keeps every core busy while it lives, as a machine with other work on it.
class BusyCores
{
public:
    BusyCores()
    {
        // hardware_concurrency may return 0 when the number is not known; one thread is started
        // then.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            threads.emplace_back([this] {
                // Volatile, so that the compiler has to carry out every addition and cannot drop
                // the loop's work.
                volatile unsigned long spin = 0;
                while (!stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~BusyCores()
    {
        // The flag has to be set before the joins, or they would wait forever. The joins are
        // needed too: destroying a thread that is still joinable ends the program.
        stop = true;
        for (std::thread &thread : threads)
            thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
};

// Loopback calls with every core busy: the exchange beside a bare libcurl loop sending the same
// requests, then the whole call with its own work (signing, encryption, JSON) for what it adds.
void callsOnABusyMachine()
{
    constexpr int Calls = 2000;
    // With every core taken, one run can take three times as long as the next: the median of many.
    constexpr int BusyRounds = 9;
    LeanServer server(R"({"result":[{"Ret":"0","Msg":"OK","Data":[{"a":"1"}]}]})");
    const QByteArray url =
        "http://127.0.0.1:" + QByteArray::number(server.Port()) + "/datasnap/rest/TServerMethods1/APP_Get_GameList/x";
    const QByteArray body = R"({"orgid":"3201","name":"张三"})";
    // One exchange without the client's signing, encryption or JSON around it. A read leaves the
    // request's method at its default; a write posts the same body as the bare loop. The limit of
    // 64 << 20 is 64 MiB, far above the short answer here.
    const auto exchange = [&](bool write) {
        HttpOnceRequest request;
        request.url = QUrl(QString::fromLatin1(url));
        request.write = write;
        request.maxBytes = 64 << 20;
        if (write) {
            request.method = "POST";
            request.contentType = "application/json";
            request.body = body;
        }
        if (ExchangeOnce(request).outcome != HttpOnceAnswer::Outcome::Answered)
            std::fprintf(stderr, "exchange failed\n");
    };
    // One handle serves all the bare loops of this function, so its reads can go on using one kept
    // connection.
    CURL *bare = curl_easy_init();
    TInterfaceFunc client;
    client.LocalAddress = QStringLiteral("10.1.2.3|WIN32");
    client.SetSignKey(CloudSettings::SignKeyText());
    client.SetEncryptKey(CloudSettings::EncryptKeyText());
    Json callBody = Json::object();
    callBody["orgid"] = "3201";
    callBody["name"] = "张三";
    const QString port = QString::number(server.Port());
    // Warmed before the cores are taken.
    exchange(false);
    bareExchange(bare, url, {}, false, false, true);
    // Lives until the function returns, so all the comparisons below run under load. They pass 9
    // rounds, which makes compare() skip its own warm-up; the two calls above stand in for it.
    BusyCores busy;
    for (const bool write : {false, true}) {
        compare(
            write ? "2,000 loopback writes, every core busy" : "2,000 loopback reads, every core busy",
            write ? "bare libcurl loop, a connection each" : "bare libcurl loop, one kept connection",
            [&] {
                for (int i = 0; i < Calls; ++i)
                    exchange(write);
            },
            [&] {
                for (int i = 0; i < Calls; ++i)
                    bareExchange(bare, url, write ? body : QByteArray(), write, false, true);
            },
            "<= 1.2", 1, wallMs, BusyRounds);
    }
    // The left side is now the client's entire call, the right side still a bare exchange. The
    // ratio shows what the client's own work adds, so no limit is set.
    compare(
        "2,000 whole reads through the client, every core busy (stated)", "bare libcurl loop, one kept connection",
        [&] {
            for (int i = 0; i < Calls; ++i)
                if (!client.CallWithUser(0, QStringLiteral("127.0.0.1"), port, QStringLiteral("APP_Get_GameList"),
                                         QString(), nullptr, false))
                    std::fprintf(stderr, "call failed: %s\n", qPrintable(client.LastMessage));
        },
        [&] {
            for (int i = 0; i < Calls; ++i)
                bareExchange(bare, url, {}, false, false, true);
        },
        "", 1, wallMs, BusyRounds);
    compare(
        "2,000 signed AES writes through the client, every core busy (stated)", "bare libcurl loop, a connection each",
        [&] {
            for (int i = 0; i < Calls; ++i)
                if (client.CallSecure(QStringLiteral("127.0.0.1"), port, QStringLiteral("APP_BenchSave"), QString(),
                                      callBody, QString(), false) < 0)
                    std::fprintf(stderr, "call failed: %s\n", qPrintable(client.LastMessage));
        },
        [&] {
            for (int i = 0; i < Calls; ++i)
                bareExchange(bare, url, body, true, false, true);
        },
        "", 1, wallMs, BusyRounds);
    curl_easy_cleanup(bare);
}

// Calls through the client against the stand-in behind a network with a 20 ms round trip, beside
// a bare libcurl loop sending the same requests: a read should cost one round trip, a write one
// connection and one round trip, and a large list should come compressed when the service can.
void callsOverANetwork()
{
    constexpr int RoundTripMs = 20;
    constexpr int Calls = 300;
    constexpr int Lists = 10;
    constexpr int NetRounds = 3;
    const Json list = BenchRows(10000, 8);
    ServiceStandIn compressing(CloudSettings::SignKeyText(), CloudSettings::EncryptKeyText());
    ServiceStandIn plain(CloudSettings::SignKeyText(), CloudSettings::EncryptKeyText());
    for (ServiceStandIn *standIn : {&compressing, &plain}) {
        standIn->On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0));
        standIn->On(QStringLiteral("APP_BenchSave"), StandInReply::Code(0));
        standIn->On(QStringLiteral("APP_Get_ApproveMsg_List"), StandInReply::Rows(list));
        standIn->SetRoundTrip(RoundTripMs);
        standIn->Start();
    }
    compressing.SetCompression(true);
    plain.SetCompression(false);

    TInterfaceFunc client;
    client.LocalAddress = QStringLiteral("10.1.2.3|WIN32");
    Json body = Json::object();
    body["orgid"] = "3201";
    body["name"] = "张三";
    // The presence of a body decides between write and read: an empty JsonRef means there is none.
    const auto call = [&](ServiceStandIn &standIn, const char *name, bool write) {
        if (!client.CallWithUser(0, standIn.Host(), standIn.PortText(), QString::fromLatin1(name), QString(),
                                 write ? JsonRef(body) : JsonRef(), false))
            std::fprintf(stderr, "call failed: %s\n", qPrintable(client.LastMessage));
    };
    // The exact requests the client sends, for the bare loop to send too.
    call(compressing, "APP_Get_GameList", false);
    // LastUrl and LastPayload describe the latest call, so they are copied out before the next one
    // is made. These calls also warm the client, since compare() does no warm-up for 3 rounds.
    const QByteArray readUrl = client.LastUrl.toUtf8();
    call(compressing, "APP_BenchSave", true);
    const QByteArray saveUrl = client.LastUrl.toUtf8();
    const QByteArray saveBody = client.LastPayload.toUtf8();
    call(compressing, "APP_Get_ApproveMsg_List", false);
    const QByteArray listUrl = client.LastUrl.toUtf8();
    // Swaps the port and leaves the rest of the recorded address as it is. The colon and slash
    // around it keep the same digits elsewhere in the address from matching. The copy is needed
    // because replace() changes the array it is called on.
    const QByteArray plainListUrl =
        QByteArray(listUrl).replace(":" + compressing.PortText().toUtf8() + "/", ":" + plain.PortText().toUtf8() + "/");
    CURL *bare = curl_easy_init();
    // Opens the bare loop's kept connection ahead of the timing, as the calls above did for the
    // client.
    bareExchange(bare, readUrl, {}, false, true);

    // In order: our reads, bare reads, our writes, bare writes. The printf at the end relies on
    // this order.
    size_t connections[4] = {};
    const auto counted = [&](size_t &count, const std::function<void()> &work) {
        return [&count, &work, &compressing] {
            const size_t before = compressing.ConnectionCount();
            work();
            count = compressing.ConnectionCount() - before;
        };
    };
    const std::function<void()> ourReads = [&] {
        for (int i = 0; i < Calls; ++i)
            call(compressing, "APP_Get_GameList", false);
    };
    const std::function<void()> bareReads = [&] {
        for (int i = 0; i < Calls; ++i)
            bareExchange(bare, readUrl, {}, false, true);
    };
    compare("300 reads, 20 ms round trip", "bare libcurl loop, one kept connection", counted(connections[0], ourReads),
            counted(connections[1], bareReads), "<= 1.2", 1, wallMs, NetRounds);
    const std::function<void()> ourWrites = [&] {
        for (int i = 0; i < Calls; ++i)
            call(compressing, "APP_BenchSave", true);
    };
    const std::function<void()> bareWrites = [&] {
        for (int i = 0; i < Calls; ++i)
            bareExchange(bare, saveUrl, saveBody, true, true);
    };
    compare("300 writes, 20 ms round trip", "bare libcurl loop, a connection each", counted(connections[2], ourWrites),
            counted(connections[3], bareWrites), "<= 1.2", 1, wallMs, NetRounds);
    // Index 0 is the plain list, index 1 the compressed one.
    curl_off_t wireBytes[2] = {};
    for (const bool compressed : {true, false}) {
        ServiceStandIn &standIn = compressed ? compressing : plain;
        const QByteArray &url = compressed ? listUrl : plainListUrl;
        compare(
            compressed ? "10,000-row list x 10, gzip, 20 ms round trip"
                       : "10,000-row list x 10, plain, 20 ms round trip",
            "bare libcurl loop + nlohmann parse",
            [&] {
                for (int i = 0; i < Lists; ++i)
                    call(standIn, "APP_Get_ApproveMsg_List", false);
            },
            [&] {
                for (int i = 0; i < Lists; ++i) {
                    const std::string text = bareExchange(bare, url, {}, false, compressed);
                    // The bare side parses every list too, because the client's call includes
                    // reading the reply. The row count shows that the whole list arrived.
                    if (Json::parse(text)["result"][0]["Data"].size() != 10000)
                        std::fprintf(stderr, "bare list not read\n");
                }
                // libcurl gives this figure for the latest transfer, so it is the size of one
                // list, not of ten.
                curl_easy_getinfo(bare, CURLINFO_SIZE_DOWNLOAD_T, &wireBytes[compressed ? 1 : 0]);
            },
            "", 1, wallMs, NetRounds);
    }
    curl_easy_cleanup(bare);
    std::printf("connections of the last round: 300 reads ours %zu, bare %zu; 300 writes ours %zu, bare %zu\n",
                connections[0], connections[1], connections[2], connections[3]);
    std::printf("list bytes on the wire: plain %lld, gzip %lld\n", (long long)wireBytes[0], (long long)wireBytes[1]);
    compressing.Stop();
    plain.Stop();
}

void calls()
{
    const QString signKey = CloudSettings::SignKeyText();
    const QString encryptKey = CloudSettings::EncryptKeyText();
    Json body = Json::object();
    body["orgid"] = "3201";
    body["name"] = "张三";
    const Json rows = Json::parse(rowsText(20, 10));

    // The exact request our client sends, recorded once, for the bare loop to send too.
    RecordedRequest request;
    {
        ServiceStandIn recorder(signKey, encryptKey);
        recorder.On(QStringLiteral("APP_Bench"), StandInReply::Rows(rows, 8));
        recorder.Start();
        TInterfaceFunc client;
        client.SetSignKey(signKey);
        client.SetEncryptKey(encryptKey);
        // The arguments 9 and 2 are those of the timed call below, so the recorded request has the
        // form of the ones it is compared with.
        client.CallServerMethod(9, recorder.Host(), recorder.PortText(), QStringLiteral("APP_Bench"), QString(), body,
                                QString(), 2, false);
        // Copied out while the recorder still runs; the block then ends both it and the client.
        request = recorder.LastRequest();
        recorder.Stop();
    }

    // The stand-in in a process of its own, so only the client's CPU is counted here.
    QTemporaryDir dir;
    const QString rulesPath = dir.filePath(QStringLiteral("bench.json"));
    {
        Json rules = Json::array({Json{{"interface", "APP_Bench"}, {"rows", rows}, {"retArray", 8}}});
        QFile file(rulesPath);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(DumpJson(rules)));
    }
    const int port = freePort();
    QProcess standIn;
    // Left alone, QProcess would collect the output in this process, and that work would count
    // toward the CPU time measured here.
    standIn.setStandardOutputFile(QProcess::nullDevice());
    standIn.start(QStringLiteral(VSC_STANDIN_TOOL),
                  {QStringLiteral("--port"), QString::number(port), QStringLiteral("--rules"), rulesPath,
                   QStringLiteral("--settings"), QStringLiteral(VSC_SETTINGS_FILE)});
    standIn.waitForStarted();
    QThread::msleep(500);

    TInterfaceFunc client;
    client.SetSignKey(signKey);
    client.SetEncryptKey(encryptKey);
    QNetworkAccessManager manager;
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(port) + FromUtf8(request.target));
    const QByteArray payload = QByteArray::fromStdString(request.body);
    constexpr int Calls = 200;
    compare(
        "a signed AES call, 200 on loopback (client CPU, all threads)", "bare QNetworkAccessManager loop",
        [&] {
            for (int i = 0; i < Calls; ++i)
                if (!client.CallServerMethod(9, QStringLiteral("127.0.0.1"), QString::number(port),
                                             QStringLiteral("APP_Bench"), QString(), body, QString(), 2, false))
                    std::fprintf(stderr, "call failed\n");
        },
        [&] {
            for (int i = 0; i < Calls; ++i) {
                QNetworkRequest r(url);
                r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray::fromStdString(request.contentType));
                QNetworkReply *reply = manager.post(r, payload);
                // Turns the asynchronous reply into a blocking call. The finished signal is
                // delivered through the event loop, so connecting it just before exec() does not
                // miss it.
                QEventLoop loop;
                QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
                loop.exec(QEventLoop::ExcludeUserInputEvents);
                reply->readAll();
                // Destroyed once control is back in an event loop, as Qt asks for a reply that has
                // just signalled.
                reply->deleteLater();
            }
        },
        "", 1, cpuMs);
    standIn.terminate();
    standIn.waitForFinished();
    callsOnABusyMachine();
    callsOverANetwork();
}

void reportPdf()
{
    using namespace Paginex;
    ReportDocument doc;
    doc.title = QStringLiteral("万人名单");
    auto table = std::make_shared<ReportTable>();
    table->columns = ParseColumns(QStringLiteral("a;b;c;d;e"), QStringLiteral("单位;姓名;性别;身份证号;成绩"),
                                  QStringLiteral("120C;80C;40C;160C;60C"));
    // Row 57 gets school 1 (57 / 50), name number 57, the odd rows' sex, an id ending in 1057 and
    // the result 57. The suffix runs from 1000 to 9999, so every id has 18 digits and the same
    // width.
    for (int i = 0; i < 10000; ++i)
        table->rows.append({{QStringLiteral("第%1中学").arg(i / 50), QStringLiteral("运动员%1").arg(i),
                             i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                             QStringLiteral("11010120080101%1").arg(1000 + i % 9000), QString::number(i % 97)},
                            {},
                            false,
                            false});
    doc.AddTable(table);
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.pdf"));
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    // Each side writes its own file again in every round. The bare loop below reads its cells from
    // the same table, so both draw the same text.
    compare(
        "report PDF, 10,000 rows x 5", "bare QPdfWriter loop, same cells", [&] { ReportRenderer(doc).WritePdf(ours); },
        [&] {
            QPdfWriter writer(bare);
            // At 96 dots an inch the painter's units are pixels of that size, in which the font,
            // the widths and the row height below are given.
            writer.setResolution(96);
            writer.setPageLayout(ReportRenderer::PaperLayout(false));
            // Declared after the writer and so destroyed before it, which finishes the PDF while
            // its device still exists.
            QPainter painter(&writer);
            QFont font;
            font.setFamilies({QStringLiteral("WenQuanYi Micro Hei")});
            font.setPixelSize(12);
            painter.setFont(font);
            // The same five widths as in the column list of the report, 460 in all.
            const double widths[] = {120, 80, 40, 160, 60};
            const double rowHeight = 24;
            const double bottom = writer.height() - 26;
            double y = 0;
            for (const TableRow &row : table->rows) {
                // Tested before drawing, so a row is never split over two pages. The painter stays
                // active across newPage(), and the row goes to the top of the new page.
                if (y + rowHeight > bottom) {
                    writer.newPage();
                    y = 0;
                }
                double x = 121;
                for (int c = 0; c < 5; ++c) {
                    const QRectF cell(x, y, widths[c], rowHeight);
                    painter.drawRect(cell);
                    // Text is set 4 units inside the border: the narrowest cell, 40 by 24, leaves
                    // 32 by 16 for it.
                    painter.drawText(cell.adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWordWrap, row.cells.at(c));
                    x += widths[c];
                }
                y += rowHeight;
            }
        });
}

// Prints the collected rows in the order they were measured. 3 ms against a reference of 2 ms
// shows a ratio of 1.50. The limit is printed beside it for the reader; nothing here compares the
// two.
void print()
{
    std::printf("%-62s | %-40s | %10s | %10s | %6s | %s\n", "what", "reference", "ours", "reference", "ratio",
                "must be");
    for (const Row &row : table)
        std::printf("%-62s | %-40s | %7.2f %s | %7.2f %s | %6.2f | %s\n", row.what, row.reference, row.ours, row.unit,
                    row.theirs, row.unit, row.ours / row.theirs, row.target);
}

} // namespace

int main(int argc, char **argv)
{
    // The child that cipher() starts ends here. This comes before anything else, so its output is
    // the one number its parent reads.
    if (qEnvironmentVariableIsSet("VSC_BENCH_OPENSSL_ONLY")) {
        std::printf("%f\n", openSslBlocksMs());
        return 0;
    }
    // Set before the application is made, because Qt picks its platform plugin in that
    // constructor. The program then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Loaded before any part runs, since the parts that make calls take their keys from
    // CloudSettings.
    AppSettings::Instance().Load(QStringLiteral(VSC_SETTINGS_FILE));
    // The first argument names one part to run: aes, replies, qr, calls or pdf. Without it all
    // run, in the order listed. An unknown name runs none and leaves a table with nothing but its
    // heading.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const std::vector<std::pair<QString, std::function<void()>>> parts = {{QStringLiteral("aes"), cipher},
                                                                          {QStringLiteral("replies"), replies},
                                                                          {QStringLiteral("qr"), qrCodes},
                                                                          {QStringLiteral("calls"), calls},
                                                                          {QStringLiteral("pdf"), reportPdf}};
    for (const auto &[name, run] : parts)
        if (only.isEmpty() || only == name)
            run();
    print();
    return 0;
}
