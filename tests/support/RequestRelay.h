#pragma once
// A loopback TCP relay in front of the stand-in's HTTP server. The cloud client sends
// some GET requests with a body, which the HTTP server library does not read; the relay
// turns such a request into a POST marked with the header "X-Original-Method: GET", so
// that the stand-in records what really went over the wire. A client that takes gzip gets its
// answers compressed, as from a real service and gateway, unless told otherwise. It can add a
// network's round trip, and reset a connection in the middle of an answer's body.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class RequestRelay
{
public:
    ~RequestRelay();
    // Listens on 127.0.0.1 (port 0: a free one) and forwards to backendPort; the port, or -1.
    int Start(int port, int backendPort);
    void Stop();
    // Refuses every new connection (the listener closes) or takes them again on the same port;
    // exchanges under way go on, and a kept-alive connection closes at its next request, as the
    // connections of a host gone from the network.
    void Refuse(bool refuse);
    // Replies compressed with gzip when the client accepts it.
    void PassAcceptEncoding(bool pass) { passEncoding = pass; }
    // A network between: a new connection costs one round trip, a request reaches the service and
    // its answer starts back each half a round trip later.
    void SetRoundTrip(int ms) { roundTripMs = ms; }
    // Connections taken since the start.
    size_t Connections() const { return accepted; }

private:
    void acceptLoop(int socket);
    void serve(int client);
    void relayAnswers(int client, int server, std::atomic<bool> &answerDue);
    void closeSocket(int socket);
    bool listen(int port);
    void stopListening();

    struct Worker
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    int listener = -1;
    int listenPort = 0;
    bool started = false;
    std::mutex listenMutex;
    int backend = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> refusing{false};
    std::atomic<bool> passEncoding{true};
    std::atomic<int> roundTripMs{0};
    std::atomic<size_t> accepted{0};
    std::thread acceptThread;
    std::mutex mutex;
    std::vector<Worker> workers;
    std::vector<int> sockets;
};
