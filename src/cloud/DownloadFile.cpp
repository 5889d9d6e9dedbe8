/*
 * Downloads one file at a time over HTTP and reports through signals and callbacks. StartDownload
 * checks its input, waits for a HEAD request to learn the size and starts the GET; ReceiveData
 * writes chunks to a QSaveFile as they come, and RequestCompleted judges whether the body is
 * whole. Success and failure of a started run both close through endDownload, which makes the
 * object startable again. Size, Received, Stream and Request belong to the current transfer and
 * are shared by these steps.
 */
#include "DownloadFile.h"

#include "ReplyWait.h"

#include <QDir>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

Q_LOGGING_CATEGORY(lcDownload, "vsc.cloud.download")

namespace {

// The file name may come from the service: one plain path component, nothing else.
QString SafeFileName(const QString &fileName)
{
    QString name = fileName;
    // Both separators count, so "..\a/b.zip" becomes "b.zip"; a name ending in one becomes empty,
    // which StartDownload refuses.
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1);
    if (name == u"." || name == u"..")
        return QString();
    return name;
}

} // namespace

bool IsAllowedDownloadUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    if (scheme != u"http")
        return false;
    const QString host = url.host().toLower();
    // Plain http is accepted for this machine alone; a host name other than localhost parses to a
    // null address, which is no loopback.
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

TDownloadFile::TDownloadFile(QObject *parent)
    : QObject(parent)
    , Client(new QNetworkAccessManager(this))
{}

TDownloadFile::~TDownloadFile()
{
    if (Request) {
        // abort() emits finished at once; disconnected first, it cannot run RequestCompleted and
        // the callbacks on an object being destroyed.
        Request->disconnect(this);
        Request->abort();
    }
    if (Stream)
        Stream->cancelWriting();
}

bool TDownloadFile::StartDownload()
{
    if (Url.isEmpty() || FileName.isEmpty() || TargetFolder.isEmpty())
        return false;
    // Downloading is set only once the GET runs, so Ready is what refuses a second start during
    // the size request.
    if (Downloading || !Ready)
        return false;
    const QString name = SafeFileName(FileName);
    if (name.isEmpty() || !IsAllowedDownloadUrl(QUrl(Url)))
        return false;
    const QString folder = TargetFolder;
    const QString target = QDir(folder).filePath(name);
    if (Request)
        Request->deleteLater();
    Request.clear();

    // Copied before OnStart, like the folder, so a callback that changes the fields does not
    // affect the run already checked.
    const QString url = Url;
    if (OnStart)
        OnStart(this);
    Ready = false;
    Finished.store(false, std::memory_order_release);
    writeFailed = false;

    if (!requestSize(url)) {
        endDownload(false);
        return false;
    }
    emit ProgressRangeChanged(0, Size);
    emit ProgressValueChanged(0);
    ShowStatus(QStringLiteral("开始下载") + QString::number(Size / 1024) + QStringLiteral("KB"));

    // Written beside the target under a temporary name and renamed into place only when
    // whole: a same-named file stays until then, and a failed transfer leaves nothing.
    TargetPath = target;
    QDir().mkpath(folder);
    Stream = std::make_unique<QSaveFile>(target);
    if (!Stream->open(QIODevice::WriteOnly)) {
        qCWarning(lcDownload) << "cannot write" << target << Stream->errorString();
        endDownload(false);
        return false;
    }

    // The count of this transfer: a downloader may be started again once it has ended.
    Received = 0;
    StartTick.start();
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TimeoutMs);
    Request = Client->get(request);
    connect(Request, &QNetworkReply::readyRead, this, &TDownloadFile::ReceiveData);
    connect(Request, &QNetworkReply::finished, this, &TDownloadFile::RequestCompleted);
    Downloading = true;
    return true;
}

bool TDownloadFile::requestSize(const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TimeoutMs);
    QNetworkReply *reply = Client->head(request);
    WaitForReply(reply);
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        Size = length.isValid() ? std::max<qint64>(0, length.toLongLong()) : 0;
    } else {
        qCWarning(lcDownload) << "size request failed:" << reply->error();
    }
    reply->deleteLater();
    return ok;
}

void TDownloadFile::ReceiveData()
{
    if (!Request || !Stream)
        return;
    const QByteArray chunk = Request->readAll();
    if (chunk.isEmpty())
        return;
    // writeFailed is set before abort(), whose finished signal runs RequestCompleted at once; that
    // resets Stream, hence the immediate return.
    if (Stream->write(chunk) != chunk.size()) {
        writeFailed = true;
        Request->abort();
        return;
    }
    Received += chunk.size();
    // At least 1 ms keeps the division defined; 2097152 bytes in 4000 ms give 512 KB/s.
    const qint64 elapsed = std::max<qint64>(1, StartTick.elapsed());
    ShowProgress(Received, int(Received * 1000 / elapsed / 1024));
}

void TDownloadFile::ShowProgress(qint64 received, int speed)
{
    emit ProgressValueChanged(received);
    emit StatusTextChanged(
        Caption + QStringLiteral(",速度:%1 KB/s,已下载:%2/%3 KB").arg(speed).arg(Received / 1024).arg(Size / 1024));
}

void TDownloadFile::ShowStatus(const QString &message)
{
    emit StatusTextChanged(Caption + QStringLiteral("，") + message);
}

void TDownloadFile::RequestCompleted()
{
    // Bytes may still be buffered when finished arrives, so they are taken in before the verdict.
    ReceiveData();
    const bool transferred = Request && Request->error() == QNetworkReply::NoError && !writeFailed;
    if (Request && !transferred)
        qCWarning(lcDownload) << "download failed:" << Request->error();
    // Without a size from the size request, the body's own length is the measure: the HTTP layer
    // may end a body whose connection dropped half-way without an error.
    qint64 expected = Size;
    if (expected <= 0 && transferred)
        expected = Request->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // With 600 of 1000 expected bytes the run fails; with no known length an error-free end is
    // enough. The commit has to wait for this result, since it puts the file in place.
    bool complete = transferred && (expected <= 0 || Received >= expected);
    if (complete && !Stream->commit())
        complete = false;
    if (Request)
        Request->deleteLater();
    endDownload(complete);
}

// Stream is closed before OnCompleted, so the callback finds the finished file. Ready returns only
// after the callbacks, so a restart from within them is refused, and they must not delete this
// object because members are written afterwards.
void TDownloadFile::endDownload(bool complete)
{
    ShowStatus(complete ? QStringLiteral("下载已完成！") : QStringLiteral("下载异常终止！"));
    Downloading = false;
    if (Stream && !complete)
        Stream->cancelWriting();
    Stream.reset();
    if (complete && OnCompleted)
        OnCompleted(TargetPath, ExtraText1, ExtraText2);
    if (!complete && OnFailed)
        OnFailed();
    emit DownloadEnded(complete);
    Ready = true;
    Finished.store(true, std::memory_order_release);
}
