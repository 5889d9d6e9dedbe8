#pragma once
// Fetches one file over HTTPS into a folder its owner names without blocking the window: the
// size first (HEAD), then the body in the background with speed and progress texts.
// Everything it reports arrives on the thread that owns it, as Qt signals and through the
// plain callbacks.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

class QUrl;

// Files are fetched only over https (certificates checked); plain http only from this machine
// itself (a local test area).
bool IsAllowedDownloadUrl(const QUrl &url);

class TDownloadFile : public QObject
{
    Q_OBJECT

public:
    using CompletedCallback =
        std::function<void(const QString &targetPath, const QString &extraText1, const QString &extraText2)>;
    using StartCallback = std::function<void(TDownloadFile *)>;
    using FailedCallback = std::function<void()>;

    explicit TDownloadFile(QObject *parent = nullptr);
    ~TDownloadFile() override;

    void SetCaption(const QString &caption) { Caption = caption; }
    void SetFileName(const QString &fileName) { FileName = fileName; }
    // The folder the file is written into; nothing is downloaded without one.
    void SetTargetFolder(const QString &folder) { TargetFolder = folder; }
    void SetUrl(const QString &url) { Url = url; }
    void SetExtraText1(const QString &text) { ExtraText1 = text; }
    void SetExtraText2(const QString &text) { ExtraText2 = text; }
    void SetOnCompleted(CompletedCallback callback) { OnCompleted = std::move(callback); }
    void SetOnStart(StartCallback callback) { OnStart = std::move(callback); }
    void SetOnFailed(FailedCallback callback) { OnFailed = std::move(callback); }

    // True once a started download has ended, whichever way; set after the callback returned.
    bool IsFinished() const { return Finished.load(std::memory_order_acquire); }
    // Starts the transfer and returns while it runs. False when nothing was started: an empty
    // URL, file name or target folder, an address that is not allowed, a download already
    // running, or a start that failed (then reported as a failed download: status text,
    // OnFailed, IsFinished).
    bool StartDownload();

    QString Caption = QStringLiteral("正在下载");
    bool Ready = true;
    bool Downloading = false;
    std::atomic<bool> Finished{false};
    QString Url;
    QString FileName;
    QString TargetFolder;
    QString TargetPath;
    QString ExtraText1;
    QString ExtraText2;
    CompletedCallback OnCompleted;
    StartCallback OnStart;
    FailedCallback OnFailed;
    qint64 Size = 0;     // announced by the size request; 0 when unknown
    qint64 Received = 0; // bytes of the body so far
    // Time-out of the size request and of a stalled transfer; tests shorten it.
    int TimeoutMs = 300000;

signals:
    // For the status text control: the start, progress and end texts.
    void StatusTextChanged(const QString &text);
    // For the progress bar, in bytes.
    void ProgressRangeChanged(qint64 minimum, qint64 maximum);
    void ProgressValueChanged(qint64 value);
    void DownloadEnded(bool complete);

private:
    bool requestSize(const QString &url);
    void ReceiveData();
    void ShowProgress(qint64 received, int speed);
    void ShowStatus(const QString &message);
    void RequestCompleted();
    void endDownload(bool complete);

    QNetworkAccessManager *Client = nullptr; // child
    QPointer<QNetworkReply> Request;
    std::unique_ptr<QSaveFile> Stream;
    QElapsedTimer StartTick;
    bool writeFailed = false;
};
