#include "ModuleUpdate.h"

#include "AppSettings.h"
#include "DataModule.h"
#include "DownloadFile.h"
#include "ModuleBinding.h"
#include "TextUtil.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

Q_LOGGING_CATEGORY(lcUpdate, "vsc.shell.update")

namespace {

const QString ProductName = QStringLiteral("澜岳竞赛云");

QString *installedVersion(int moduleNo)
{
    TDM *dm = DM();
    if (!dm)
        return nullptr;
    switch (moduleNo) {
    case UpdateItem::Program:
        return &dm->AppVersion;
    case UpdateItem::Report:
        return &dm->ReportVersion;
    case UpdateItem::Finger:
        return &dm->FingerVersion;
    case UpdateItem::School:
        return &dm->SchoolVersion;
    case UpdateItem::Enroll:
        return &dm->EnrollVersion;
    case UpdateItem::Result:
        return &dm->ResultVersion;
    default:
        return nullptr;
    }
}

QString installedVersionText(int moduleNo)
{
    const QString *version = installedVersion(moduleNo);
    return version ? *version : QString();
}

const char *moduleBaseName(int moduleNo)
{
    switch (moduleNo) {
    case UpdateItem::Report:
        return ModuleNames::Report;
    case UpdateItem::Finger:
        return ModuleNames::Finger;
    case UpdateItem::School:
        return ModuleNames::School;
    case UpdateItem::Enroll:
        return ModuleNames::Enroll;
    default:
        return nullptr;
    }
}

QString versionUrlPart(int moduleNo)
{
    static const char *const suffixes[] = {"Win32", "ReportDLL", "FingerDLL", "SchoolDLL", "EnrollDLL", "ResultDLL"};
    return ProductName + u'/' + QString::fromLatin1(suffixes[moduleNo]);
}

QString programFileName()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    return name.isEmpty() ? QStringLiteral("Velantro_Sports_Cloud") : name;
}

} // namespace

bool IsNewerVersion(const QString &serverVersion, const QString &installedVersion)
{
    if (TrimText(serverVersion).isEmpty())
        return false;
    return TDM::VersionToNumber(serverVersion) > TDM::VersionToNumber(installedVersion);
}

QString UpdateBaseUrl()
{
    QString base = AppSettings::Instance().Value(QStringLiteral("Update"), QStringLiteral("BaseUrl"),
                                                 QStringLiteral("https://") + CloudSettings::CentralHost());
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString UpdateDownloadName(int moduleNo)
{
    if (moduleNo == UpdateItem::Program)
        return programFileName();
    const char *base = moduleBaseName(moduleNo);
    return base ? QFileInfo(ModuleFilePath(QString::fromLatin1(base))).fileName() : QString();
}

QString UpdateDownloadUrl(const QString &downloadName)
{
    return UpdateBaseUrl() + QStringLiteral("/downloadfiles/") +
           QString::fromLatin1(QUrl::toPercentEncoding(downloadName));
}

QString UpdateInstallPath(int moduleNo)
{
    if (moduleNo == UpdateItem::Program)
        return QDir(ModuleFolder()).filePath(QStringLiteral("Update_") + programFileName());
    const char *base = moduleBaseName(moduleNo);
    return base ? ModuleFilePath(QString::fromLatin1(base)) : QString();
}

bool InstallDownloadedFile(const QString &downloadedPath, const QString &destination)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        QFile source(downloadedPath);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        QSaveFile target(destination);
        if (!target.open(QIODevice::WriteOnly))
            continue;
        bool copied = true;
        while (!source.atEnd() && copied) {
            const QByteArray chunk = source.read(1 << 20);
            copied = !chunk.isEmpty() && target.write(chunk) == chunk.size();
        }
        if (copied && source.error() == QFileDevice::NoError && target.commit())
            return true;
        qCWarning(lcUpdate) << "cannot put" << downloadedPath << "in place as" << destination;
    }
    return false;
}

TModuleUpdater::TModuleUpdater(QObject *parent)
    : QObject(parent)
{}

TModuleUpdater::~TModuleUpdater()
{
    StopDownload();
}

void TModuleUpdater::CheckAllVersions()
{
    TDM *dm = DM();
    if (!dm)
        return;
    const JsonPtr reply = dm->CallCentralAnonGet(QStringLiteral("APP_Get_Version_Win32"), ProductName);
    if (!reply)
        return;
    const struct
    {
        const char *key;
        QString *server;
        const QString &installed;
    } items[] = {{"version_win32", &ServerAppVersion, dm->AppVersion},
                 {"version_finger", &ServerFingerVersion, dm->FingerVersion},
                 {"version_report", &ServerReportVersion, dm->ReportVersion}};
    for (const auto &item : items) {
        *item.server = dm->ReadRowText(reply, 0, QString::fromLatin1(item.key));
        if (IsNewerVersion(*item.server, item.installed))
            UpgradePending = true;
    }
}

bool TModuleUpdater::CheckModuleVersion(int moduleNo, QString &version)
{
    QString serverVersion = QStringLiteral("1.1.1000.0101");
    TDM *dm = DM();
    if (moduleNo < UpdateItem::Program || moduleNo > UpdateItem::Result || !dm) {
        version = serverVersion;
        return false;
    }
    if (const JsonPtr reply = dm->CallCentralAnonGet(QStringLiteral("APP_Check_Version"), versionUrlPart(moduleNo)))
        serverVersion = dm->ReadRowText(reply, 0, QStringLiteral("version"));
    version = serverVersion;
    return IsNewerVersion(serverVersion, installedVersionText(moduleNo));
}

bool TModuleUpdater::UpdateModule(int moduleNo, const QString &version)
{
    static const char *const captions[] = {nullptr, "正在下载报表管理模块", "正在下载指纹管理模块",
                                           "正在下载体校管理模块", "正在下载注册管理模块"};
    if (moduleNo < UpdateItem::Report || moduleNo > UpdateItem::Enroll)
        return true;
    if (IsBusy())
        return false;
    running = true;
    downloadItem(moduleNo, version, QString::fromUtf8(captions[moduleNo]), false);
    running = false;
    return true;
}

bool TModuleUpdater::RunPendingUpdates()
{
    if (!UpgradePending)
        return true;
    if (IsBusy())
        return false;
    running = true;
    // Each comparison is made when its step is reached, after the previous download ended.
    const struct
    {
        int moduleNo;
        const QString &server;
        const char *caption;
    } steps[] = {{UpdateItem::Finger, ServerFingerVersion, "正在下载指纹模块"},
                 {UpdateItem::Report, ServerReportVersion, "正在下载报表模块"},
                 {UpdateItem::Program, ServerAppVersion, "正在下载澜岳竞赛云主程序"}};
    for (const auto &step : steps) {
        if (!running)
            break; // stopped while a download ran
        if (!IsNewerVersion(step.server, installedVersionText(step.moduleNo)))
            continue;
        if (!downloadItem(step.moduleNo, step.server, QString::fromUtf8(step.caption), true))
            break;
    }
    running = false;
    return true;
}

void TModuleUpdater::RecordModuleVersion(int moduleNo, const QString &version)
{
    QString *field = installedVersion(moduleNo);
    if (!field)
        return;
    *field = version;
    if (moduleNo != UpdateItem::Program)
        DM()->WriteVersionInfo();
}

bool TModuleUpdater::DownloadPackage()
{
    if (IsBusy())
        return false;
    delete Downloader.data();
    emit PanelShown();
    const QString name = QStringLiteral("澜岳竞赛云客户端升级包.zip");
    TDownloadFile *downloader = newDownloader(QStringLiteral("正在下载澜岳竞赛云客户端升级包"));
    downloader->SetUrl(UpdateDownloadUrl(name));
    downloader->SetFileName(name);
    downloader->SetExtraText1(QStringLiteral("1.0.2021.0101"));
    downloader->SetOnCompleted([this](const QString &targetPath, const QString &, const QString &) {
        emit PanelHidden();
        emit PackageReady(targetPath);
    });
    return downloader->StartDownload();
}

bool TModuleUpdater::IsBusy() const
{
    return running || (Downloader && Downloader->Downloading);
}

void TModuleUpdater::StopDownload()
{
    running = false;
    // Destroying the downloader aborts its transfer and drops the partial file.
    delete Downloader.data();
    if (waitLoop)
        waitLoop->quit();
}

TDownloadFile *TModuleUpdater::newDownloader(const QString &caption)
{
    auto *downloader = new TDownloadFile(this);
    Downloader = downloader;
    downloader->TimeoutMs = DownloadTimeoutMs;
    downloader->SetCaption(caption);
    connect(downloader, &TDownloadFile::StatusTextChanged, this, &TModuleUpdater::TitleChanged);
    connect(downloader, &TDownloadFile::ProgressRangeChanged, this, &TModuleUpdater::ProgressRangeChanged);
    connect(downloader, &TDownloadFile::ProgressValueChanged, this, &TModuleUpdater::ProgressValueChanged);
    return downloader;
}

bool TModuleUpdater::downloadItem(int moduleNo, const QString &version, const QString &caption, bool reportFailure)
{
    UpdateModuleNo = moduleNo;
    delete Downloader.data();
    TDownloadFile *downloader = newDownloader(caption);
    downloader->SetOnStart([this](TDownloadFile *) { ShowUpgradePanel(); });
    if (moduleNo == UpdateItem::Program)
        downloader->SetOnCompleted([this](const QString &path, const QString &v, const QString &destination) {
            ProgramDownloaded(path, v, destination);
        });
    else
        downloader->SetOnCompleted([this](const QString &path, const QString &v, const QString &moduleFile) {
            ModuleDownloaded(path, v, moduleFile);
        });
    if (reportFailure)
        downloader->SetOnFailed([this] { UpdateDownloadFailed(); });
    const QString name = UpdateDownloadName(moduleNo);
    downloader->SetUrl(UpdateDownloadUrl(name));
    downloader->SetFileName(name);
    downloader->SetExtraText2(UpdateInstallPath(moduleNo));
    downloader->SetExtraText1(version);

    if (!downloader->StartDownload())
        return false;
    // The window stays responsive while the file arrives; the busy flag keeps a second
    // update from starting meanwhile.
    QEventLoop loop;
    waitLoop = &loop;
    connect(downloader, &TDownloadFile::DownloadEnded, &loop, &QEventLoop::quit);
    if (!downloader->IsFinished())
        loop.exec();
    waitLoop = nullptr;
    return running;
}

void TModuleUpdater::ShowUpgradePanel()
{
    emit PanelShown();
    emit TitleChanged(QString());
    emit ProgressValueChanged(0);
}

void TModuleUpdater::UpdateDownloadFailed()
{
    ShowUpgradePanel();
    emit MessageRequested(QStringLiteral("更新下载失败！"));
}

void TModuleUpdater::ModuleDownloaded(const QString &targetPath, const QString &version, const QString &moduleFile)
{
    if (!targetPath.isEmpty()) {
        emit TitleChanged(QStringLiteral("正在更新") + moduleFile);
        // The installed module stays in place until the new file is whole.
        if (InstallDownloadedFile(targetPath, moduleFile))
            RecordModuleVersion(UpdateModuleNo, version);
    }
    emit PanelHidden();
}

void TModuleUpdater::ProgramDownloaded(const QString &targetPath, const QString &version, const QString &destination)
{
    if (targetPath.isEmpty())
        return;
    if (!InstallDownloadedFile(targetPath, destination)) {
        emit TitleChanged(QStringLiteral("拷贝失败：") + destination);
        return;
    }
    // The updater starts the new program: it gets the running program's permissions.
    const QFileInfo running(QCoreApplication::applicationFilePath());
    if (running.exists())
        QFile::setPermissions(destination, running.permissions());
    emit TitleChanged(QStringLiteral("成功拷贝：") + destination);
    RecordModuleVersion(UpdateModuleNo, version);
    emit ProgramReady(destination, programFileName());
}
