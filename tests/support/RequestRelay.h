#pragma once
// A loopback TCP relay in front of the stand-in's HTTP server. The cloud client sends
// some GET requests with a body, which the HTTP server library does not read; the relay
// turns such a request into a POST marked with the header "X-Original-Method: GET", so
// that the stand-in records what really went over the wire. It also drops Accept-Encoding,
// so replies come back uncompressed.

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
    // connections already made go on.
    void Refuse(bool refuse);

private:
    void acceptLoop(int socket);
    void serve(int client);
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
    std::thread acceptThread;
    std::mutex mutex;
    std::vector<Worker> workers;
    std::vector<int> sockets;
};
