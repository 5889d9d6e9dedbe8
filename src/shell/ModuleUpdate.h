#pragma once
// Version check and self-update of the program and its module libraries. The login window
// owns one updater, shows its panel texts and progress, and swaps the windows around a
// module update; everything else is here.

#include <QObject>
#include <QPointer>
#include <QString>

class QEventLoop;
class TDownloadFile;

// Module numbers of the version check and the update.
namespace UpdateItem {
inline constexpr int Program = 0;
inline constexpr int Report = 1;
inline constexpr int Finger = 2;
inline constexpr int School = 3;
inline constexpr int Enroll = 4;
inline constexpr int Result = 5;
} // namespace UpdateItem

// Newer means a strictly greater version number; a version nobody named is never newer.
bool IsNewerVersion(const QString &serverVersion, const QString &installedVersion);

// The download area: the [Update] BaseUrl of the settings file ("https://" + update host).
QString UpdateBaseUrl();
// Why the download area may not be used (empty when it may): only https, or plain http from
// this machine itself.
QString UpdateAreaProblem();
// The private folder (owner only) in the program's folder that program and library downloads
// land in, on the same file system as the files they replace; created when missing.
QString UpdateStagingFolder();
bool PrepareUpdateStagingFolder();
// Why a downloaded file cannot be a program or library (empty when it can): empty, of another
// size than announced (when announcedSize > 0), a web page or reply, or no ELF program or library.
QString CheckProgramFile(const QString &path, qint64 announcedSize);
// The file an item is downloaded as, and its address.
QString UpdateDownloadName(int moduleNo);
QString UpdateDownloadUrl(const QString &downloadName);
// The file an item replaces in the program's folder; for the program, "Update_" + its name.
QString UpdateInstallPath(int moduleNo);

class TModuleUpdater final : public QObject
{
    Q_OBJECT

public:
    explicit TModuleUpdater(QObject *parent = nullptr);
    ~TModuleUpdater() override;

    // One request for the versions of the program and of all modules; sets UpgradePending when
    // the program is out of date (the fingerprint and report libraries come with it).
    void CheckAllVersions();
    // True when the server has a newer version of the item; version receives the server's version.
    bool CheckModuleVersion(int moduleNo, QString &version);
    // Downloads and installs module 3 or 4 and returns when done; false when refused because
    // another download of this updater runs.
    bool UpdateModule(int moduleNo, const QString &version);
    // The program, when out of date (the fingerprint and report libraries come with it).
    bool RunPendingUpdates();
    void RecordModuleVersion(int moduleNo, const QString &version);
    // Starts the download of the full installation package and returns at once.
    bool DownloadPackage();

    // True while a download or an update run of this updater is under way.
    bool IsBusy() const;
    // Stops a running download (the window closes): nothing is installed, no callback follows.
    void StopDownload();

    QString ServerAppVersion = QStringLiteral("1.1.2016.0101");
    QString ServerFingerVersion = QStringLiteral("1.1.2016.0101");
    QString ServerReportVersion = QStringLiteral("1.1.2016.0101");
    bool UpgradePending = false;
    int UpdateModuleNo = 0;
    QPointer<TDownloadFile> Downloader;
    // Time-out of the downloads; tests shorten it.
    int DownloadTimeoutMs = 300000;

signals:
    // The upgrade panel: shown at a download's start, hidden after an install.
    void PanelShown();
    void PanelHidden();
    void TitleChanged(const QString &text);
    void ProgressRangeChanged(qint64 minimum, qint64 maximum);
    void ProgressValueChanged(qint64 value);
    // A message box for the user.
    void MessageRequested(const QString &text);
    // A download or install of the program or a module failed: the package link is the way on.
    void UpdateFailed();
    // The new program waits at path; the window starts the updater and ends the program.
    void ProgramReady(const QString &path, const QString &programName);
    // The installation package arrived (path empty when it did not); the window closes.
    void PackageReady(const QString &path);

private:
    bool downloadItem(int moduleNo, const QString &version, const QString &caption, bool reportFailure);
    TDownloadFile *newDownloader(const QString &caption);
    void ModuleDownloaded(const QString &targetPath, const QString &version, const QString &moduleFile);
    void ProgramDownloaded(const QString &targetPath, const QString &version, const QString &destination);
    void ShowUpgradePanel();
    void UpdateDownloadFailed();
    qint64 announcedSize() const;
    void refuseFile(const QString &problem);

    bool running = false;
    QPointer<QEventLoop> waitLoop;
};

// Checks a downloaded file (CheckProgramFile) and renames it over the destination, which must be
// on the same file system, so the old file stays whole until the new one takes its place; up
// to three attempts 200 ms apart. A file that fails is removed; problem receives why.
bool InstallDownloadedFile(const QString &downloadedPath, const QString &destination, qint64 announcedSize,
                           QString *problem = nullptr);
