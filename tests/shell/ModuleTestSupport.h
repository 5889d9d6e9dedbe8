#pragma once
// Helpers of the module binding and update tests.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <httplib.h>
#include <map>
#include <mutex>
#include <thread>

// The downloader writes to the Documents folder of the user whose home is this folder.
inline void UseHomeFolder(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
}

// Serves /downloadfiles/<name>; a file marked short announces one byte more than it sends.
class DownloadArea
{
public:
    DownloadArea()
    {
        server.Get(R"(/downloadfiles/(.+))", [this](const httplib::Request &req, httplib::Response &res) {
            const std::string name = req.matches[1];
            std::lock_guard lock(mutex);
            if (req.method != "HEAD")
                fetched.push_back(QString::fromStdString(name));
            const auto it = files.find(name);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            if (delayMs > 0 && req.method != "HEAD")
                std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            const bool isShort = shortFiles.count(name) > 0;
            res.set_content(req.method == "HEAD" || !isShort ? it->second : it->second.substr(1),
                            "application/octet-stream");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DownloadArea()
    {
        server.stop();
        thread.join();
    }
    void Put(const QString &name, const QByteArray &body, bool isShort = false)
    {
        std::lock_guard lock(mutex);
        files[name.toStdString()] = body.toStdString();
        if (isShort)
            shortFiles[name.toStdString()] = true;
    }
    QStringList Fetched()
    {
        std::lock_guard lock(mutex);
        return fetched;
    }
    QString BaseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    int delayMs = 0;

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::map<std::string, bool> shortFiles;
    QStringList fetched;
    int port = 0;
};
