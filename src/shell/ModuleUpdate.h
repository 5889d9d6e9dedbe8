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
    // the program, the fingerprint or the report module is out of date.
    void CheckAllVersions();
    // True when the server has a newer version of the item; version receives the server's version.
    bool CheckModuleVersion(int moduleNo, QString &version);
    // Downloads and installs module 1 to 4 and returns when done; false when refused because
    // another download of this updater runs.
    bool UpdateModule(int moduleNo, const QString &version);
    // Fingerprint module, report module and program, in this order, as far as each is out of date.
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

    bool running = false;
    QPointer<QEventLoop> waitLoop;
};

// Puts a downloaded file in place by writing a temporary file beside the destination and
// renaming it over the old one, so the old file stays whole until the new one is; up to
// three attempts 200 ms apart.
bool InstallDownloadedFile(const QString &downloadedPath, const QString &destination);
