/*
 * Each client is served by a thread in serve, which reads whole requests, rewrites their heads and
 * sends them on; the first request also opens the backend connection and starts a second thread,
 * relayAnswers, that carries the bytes back. Either side ends the other by shutting a socket down,
 * which wakes a blocked recv. One mutex guards workers and sockets, listenMutex guards the
 * listener, and the settings are atomics because they may change while traffic runs. Stop ends the
 * listener before the connections, so that no worker is added while the others are joined.
 */
#include "RequestRelay.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <string_view>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// send may take only part of the data, so it is repeated from where it stopped. MSG_NOSIGNAL makes
// a closed peer a false result here instead of a SIGPIPE that would end the test process.
bool sendAll(int socket, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Small writes leave at once instead of waiting for an acknowledgement, which would add delays to
// the round trip being simulated.
void noDelay(int socket)
{
    const int yes = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

// The caller owns the socket returned; on failure it is already closed and -1 comes back.
int connectTo(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    noDelay(s);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// The search begins after the first line break, so the request line is never taken for a header.
// "Content-Length: 42" gives 42, and a head without the header gives 0, read as no body.
size_t contentLength(const std::string &head)
{
    size_t at = 0;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (head.size() - at >= 15 && strncasecmp(head.c_str() + at, "content-length:", 15) == 0)
            return size_t(std::strtoul(head.c_str() + at + 15, nullptr, 10)); // junk reads as 0, never throws
    }
    return 0;
}

// A client that takes gzip is offered gzip alone (the server library's other coder is far too
// slow for a large list); with compression off the line goes and every answer comes plain.
std::string withAcceptEncoding(std::string head, bool pass)
{
    size_t at = 0;
    bool gzip = false;
    while ((at = head.find("\r\n", at)) != std::string::npos) {
        at += 2;
        if (head.size() - at >= 16 && strncasecmp(head.c_str() + at, "accept-encoding:", 16) == 0) {
            const size_t end = head.find("\r\n", at);
            const std::string line = head.substr(at, end == std::string::npos ? std::string::npos : end - at);
            gzip = gzip || line.find("gzip") != std::string::npos;
            head.erase(at, end == std::string::npos ? std::string::npos : end + 2 - at);
            // Back onto the line break before the erased line, so that the header which moved up
            // into its place is looked at too.
            at -= 2;
        }
    }
    // The head handed in ends with a line break, so the new header starts on a line of its own.
    if (pass && gzip)
        head += "Accept-Encoding: gzip\r\n";
    return head;
}

void sleepMs(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

RequestRelay::~RequestRelay()
{
    // The threads use this object and a joinable std::thread must not be destroyed, so they are
    // all ended first.
    Stop();
}

int RequestRelay::Start(int port, int backendPort)
{
    // Set before the accept thread starts, so the workers can read it without a lock. Starting
    // again needs a Stop first, since listen must not assign over a running acceptThread.
    backend = backendPort;
    std::lock_guard lock(listenMutex);
    if (!listen(port))
        return -1;
    started = true;
    return listenPort;
}

bool RequestRelay::listen(int port)
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Lets Refuse(false) bind the same port again while earlier connections still hold it.
    const int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 64) != 0) {
        ::close(listener);
        listener = -1;
        return false;
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length);
    // The port really bound, which matters when 0 was asked for; Refuse comes back to it later.
    listenPort = ntohs(address.sin_port);
    stopping = false;
    // The thread gets its own copy, because stopListening changes listener from another thread.
    const int socket = listener;
    acceptThread = std::thread([this, socket] { acceptLoop(socket); });
    return true;
}

// Called with listenMutex held. The join cannot deadlock on it, as the accept loop takes only the
// other mutex.
void RequestRelay::stopListening()
{
    if (listener < 0)
        return;
    // Set before the shutdown that wakes accept, so the loop finds it when it looks again.
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    ::close(listener);
    listener = -1;
    if (acceptThread.joinable())
        acceptThread.join();
}

void RequestRelay::Refuse(bool refuse)
{
    std::lock_guard lock(listenMutex);
    if (!started)
        return;
    // Read by serve at each request, which is how connections already open learn of it. Asking
    // twice for the same state leaves the listener as it is.
    refusing = refuse;
    if (refuse)
        stopListening();
    else if (listener < 0)
        listen(listenPort);
}

void RequestRelay::Stop()
{
    {
        std::lock_guard lock(listenMutex);
        if (!started)
            return;
        started = false;
        stopListening();
    }
    std::vector<Worker> running;
    {
        std::lock_guard lock(mutex);
        // Wakes the workers blocked in recv; the sockets are closed by the workers themselves.
        for (int s : sockets)
            ::shutdown(s, SHUT_RDWR);
        running.swap(workers);
    }
    // Joined without the mutex, because each worker needs it in closeSocket on its way out.
    for (Worker &worker : running)
        worker.thread.join();
    std::lock_guard lock(mutex);
    for (int s : sockets)
        ::close(s);
    sockets.clear();
}

void RequestRelay::acceptLoop(int socket)
{
    while (!stopping) {
        const int client = ::accept(socket, nullptr, nullptr);
        if (client < 0)
            return;
        noDelay(client);
        ++accepted;
        // Held until the socket and its worker are both listed, so Stop never finds one without
        // the other.
        std::lock_guard lock(mutex);
        // Connections that have ended are joined here, so a long session does not pile them up.
        std::erase_if(workers, [](Worker &worker) {
            // The flag goes up after serve has returned, so a worker joined here no longer needs
            // the mutex this thread holds.
            if (!*worker.done)
                return false;
            worker.thread.join();
            return true;
        });
        sockets.push_back(client);
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers.push_back({std::thread([this, client, done] {
                               serve(client);
                               *done = true;
                           }),
                           done});
    }
}

void RequestRelay::closeSocket(int socket)
{
    // Taken off the list and closed under one lock: otherwise Stop could shut down a number the
    // system had already given to another socket.
    std::lock_guard lock(mutex);
    std::erase(sockets, socket);
    ::close(socket);
}

void RequestRelay::relayAnswers(int client, int server, std::atomic<bool> &answerDue)
{
    char reply[65536];
    ssize_t got;
    // Bytes of the answer under way still to pass before the connection is reset (-1: no reset).
    long long resetIn = -1;
    while ((got = ::recv(server, reply, sizeof reply, 0)) > 0) {
        const std::string_view chunk(reply, size_t(got));
        // Nothing of this chunk reaches the client: the connection just ends, as if the service
        // had dropped it.
        if (chunk.find("X-StandIn-Drop:") != std::string_view::npos)
            break;
        // Only the first chunk after a request waits; the rest of a long answer follows without
        // delay.
        if (answerDue.exchange(false))
            sleepMs(roundTripMs / 2);
        const size_t mark = chunk.find("X-StandIn-Reset: ");
        if (resetIn < 0 && mark != std::string_view::npos) {
            const size_t headEnd = chunk.find("\r\n\r\n", mark);
            const long long bodyBytes = std::strtoll(reply + mark + 17, nullptr, 10);
            // Counted from the start of this chunk: a head of 200 bytes and a value of 50 give
            // 250. A first chunk of 210 passes whole and leaves 40 for the next one.
            resetIn = (headEnd == std::string_view::npos ? got : (long long)(headEnd + 4)) + bodyBytes;
        }
        const size_t pass = resetIn < 0 ? size_t(got) : size_t(std::min<long long>(resetIn, got));
        if (!sendAll(client, reply, pass))
            break;
        if (resetIn >= 0 && (resetIn -= (long long)pass) == 0) {
            // A reset, not an end: no FIN goes; the close that follows the client's side sends the RST.
            const linger abort{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            ::shutdown(client, SHUT_RD);
            // Shutting the reading side wakes serve, whose close then sends the reset. Going on to
            // the full shutdown below would send an ordinary end first.
            return;
        }
    }
    ::shutdown(client, SHUT_RDWR);
}

void RequestRelay::serve(int client)
{
    // The service is reached once the first request is in: a client slow to send it (a loaded
    // machine) must not meet the server library's short wait for a first request.
    int server = -1;
    std::thread back;
    // Bytes received but not yet forwarded; it may already hold the start of the next request.
    std::string pending;
    char buffer[65536];
    bool open = true;
    // The answer that comes next starts back half a round trip after it left the service.
    auto answerDue = std::make_shared<std::atomic<bool>>(false);
    sleepMs(roundTripMs); // the connect's round trip
    while (open) {
        size_t headEnd;
        while ((headEnd = pending.find("\r\n\r\n")) == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            // The client closed or failed; a request half received is thrown away, not forwarded.
            if (got <= 0) {
                open = false;
                break;
            }
            pending.append(buffer, size_t(got));
        }
        if (!open)
            break;
        if (refusing) // a host gone: its kept-alive connections are gone too
            break;
        // The last header keeps its line break, and the empty line is added again when the message
        // is put together.
        std::string head = withAcceptEncoding(pending.substr(0, headEnd + 2), passEncoding);
        const size_t length = contentLength(head);
        // With the head ending at 100 and a body of 5, this waits for 109 bytes: the 4 are the
        // empty line's break and the one before it.
        while (pending.size() < headEnd + 4 + length) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) {
                open = false;
                break;
            }
            pending.append(buffer, size_t(got));
        }
        if (!open)
            break;
        // Only a GET that carries a body is changed; a plain one goes on as GET.
        if (length > 0 && head.rfind("GET ", 0) == 0)
            head = "POST " + head.substr(4) + "X-Original-Method: GET\r\n";
        const std::string message = head + "\r\n" + pending.substr(headEnd + 4, length);
        pending.erase(0, headEnd + 4 + length);
        // One backend connection serves all the requests of this client, so kept-alive on one side
        // is kept-alive on the other.
        if (server < 0) {
            server = connectTo(backend);
            if (server < 0)
                break;
            {
                std::lock_guard lock(mutex);
                sockets.push_back(server);
            }
            // Replies flow back untouched.
            back = std::thread([this, client, server, answerDue] { relayAnswers(client, server, *answerDue); });
        }
        sleepMs(roundTripMs / 2);
        *answerDue = true;
        // The flag is up before the request leaves, or a quick answer could slip past without its
        // delay.
        if (!sendAll(server, message.data(), message.size()))
            break;
    }
    if (server >= 0) {
        ::shutdown(server, SHUT_WR);
        // The service has been told that no more requests come, and its last answer may still be
        // passing. The sockets must stay open until that thread is done with them.
        back.join();
        // Each connection gives its two sockets back when it ends; a long session would run out.
        closeSocket(server);
    }
    closeSocket(client);
}
