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

// The Documents folder of the user whose home is this folder.
inline void UseHomeFolder(const QString &home)
{
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
}

// A file that passes for a shared library (the ELF header of one), then text that tells it apart.
inline QByteArray ElfBytes(const QByteArray &tag)
{
    QByteArray bytes("\x7f" "ELF\x02\x01\x01", 7);
    bytes.append(9, '\0');
    bytes.append("\x03\x00", 2); // shared object, little-endian
    return bytes + tag;
}

// Serves /downloadfiles/<name>; a file marked short announces one byte more than it sends, one
// marked longer one byte less.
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
            std::string body = it->second;
            if (req.method != "HEAD" && shortFiles.count(name) > 0)
                body = shortFiles[name] ? body.substr(1) : body + "!";
            res.set_content(body, "application/octet-stream");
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
        else
            shortFiles.erase(name.toStdString());
    }
    void PutLonger(const QString &name, const QByteArray &body)
    {
        std::lock_guard lock(mutex);
        files[name.toStdString()] = body.toStdString();
        shortFiles[name.toStdString()] = false;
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
