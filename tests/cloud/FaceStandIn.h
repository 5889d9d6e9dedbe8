/*
 * Runs an HTTP server on its own thread for the life of the object. One handler serves GET and
 * POST alike: it copies the request, records it, picks the token answer for /oauth/2.0/token and
 * the operation answer for other paths, and replies with JSON. The mutex guards the record and
 * both answers, which the test and the server's threads share.
 */
#pragma once
// A loopback stand-in of the face-recognition API: token and operation answers come from
// functions the test sets; every request is recorded.

#include <QString>
#include <functional>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct FaceRequest
{
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;
    std::string body;
};

class FaceStandIn
{
public:
    using Answer = std::function<std::string(const FaceRequest &)>;

    FaceStandIn()
    {
        auto handle = [this](const httplib::Request &req, httplib::Response &res) {
            FaceRequest request{req.method, req.path, {}, req.body};
            for (const auto &[key, value] : req.params)
                request.query[key] = value;
            Answer answer;
            {
                // The answer is copied under the lock but run after it, so an answer function may
                // itself call Requests or OnToken without a deadlock.
                std::lock_guard lock(mutex);
                requests.push_back(request);
                answer = req.path == "/oauth/2.0/token" ? token : operation;
            }
            res.set_content(answer ? answer(request) : std::string("{}"), "application/json");
        };
        server.Get(R"(/.*)", handle);
        server.Post(R"(/.*)", handle);
        // The port is bound before the thread starts, so BaseUrl is valid once the constructor
        // returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FaceStandIn()
    {
        // stop makes listen_after_bind return; joining first would wait forever.
        server.stop();
        thread.join();
    }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    std::vector<FaceRequest> Requests()
    {
        std::lock_guard lock(mutex);
        return requests;
    }
    void OnToken(Answer answer)
    {
        std::lock_guard lock(mutex);
        token = std::move(answer);
    }
    void OnOperation(Answer answer)
    {
        std::lock_guard lock(mutex);
        operation = std::move(answer);
    }

private:
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::vector<FaceRequest> requests;
    Answer token;
    Answer operation;
};
