/*
 * Compares installed versions with those the server names, downloads newer files and puts them in
 * place. CheckAllVersions notes a newer program in UpgradePending and RunPendingUpdates later
 * fetches it; CheckModuleVersion and UpdateModule do the same for a single library. Both paths go
 * through downloadItem, which downloads into a staging folder and waits in a local event loop; its
 * completion handlers check the file, rename it to its destination and only then record the new
 * version. The running flag and the current Downloader are shared state: IsBusy reads them to
 * refuse overlapping work, and StopDownload resets them.
 */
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
#include <QThread>
#include <QUrl>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcUpdate, "vsc.shell.update")

namespace {

const QString ProductName = QStringLiteral("澜岳竞赛云");

// Points into the data module, so RecordModuleVersion can write through it. Null when there is no
// data module or the number is unknown.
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

// Null for the program and the result item, which have no base name here; callers handle the
// program first and turn any other null into an empty name or path.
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
    // Indexed by moduleNo without a check: the order has to follow UpdateItem, and the caller must
    // have tested the range, as CheckModuleVersion does.
    static const char *const suffixes[] = {"Win32", "ReportDLL", "FingerDLL", "SchoolDLL", "EnrollDLL", "ResultDLL"};
    return ProductName + u'/' + QString::fromLatin1(suffixes[moduleNo]);
}

// The report and fingerprint libraries are built and shipped with the program itself: they
// are never offered, downloaded or recorded on their own.
bool isBundledModule(int moduleNo)
{
    return moduleNo == UpdateItem::Report || moduleNo == UpdateItem::Finger;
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
    // Paths are appended with a leading slash, so trailing ones are cut here; a base ending in two
    // slashes loses both.
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

QString UpdateAreaProblem()
{
    const QString base = UpdateBaseUrl();
    if (IsAllowedDownloadUrl(QUrl(base + QStringLiteral("/downloadfiles/"))))
        return QString();
    return QStringLiteral("升级下载地址无效，必须是 https:// 地址：") + base;
}

QString UpdateStagingFolder()
{
    // Lies inside the module folder so that the rename in InstallDownloadedFile normally stays on
    // one file system; from a folder on another one it would fail.
    return QDir(ModuleFolder()).filePath(QStringLiteral(".update"));
}

bool PrepareUpdateStagingFolder()
{
    const QByteArray path = QFile::encodeName(UpdateStagingFolder());
    // An existing entry passes here and is examined below. Only the last folder level is created,
    // so the module folder must exist already.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Only a real folder of ours, closed to everyone else, holds files that become the program.
    struct stat info = {};
    // lstat looks at the entry itself, so a symbolic link fails the folder test even when it
    // points to a folder.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

QString CheckProgramFile(const QString &path, qint64 announcedSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("文件无法读取");
    const qint64 size = file.size();
    if (size == 0)
        return QStringLiteral("文件为空");
    // An announced size of 0 or less counts as unknown and skips the comparison.
    if (announcedSize > 0 && size != announcedSize)
        return QStringLiteral("文件大小（%1 字节）与服务器公布的大小（%2 字节）不符").arg(size).arg(announcedSize);
    const QByteArray head = file.read(64);
    const QByteArray start = head.trimmed().left(1);
    // Leading white space is trimmed first, so a page that begins with blank lines is still
    // recognised by its first visible character.
    if (start == "<" || start == "{" || start == "[")
        return QStringLiteral("下载到的是网页或接口数据，不是程序文件");
    // ELF, and of the two kinds a program or a library is: executable (2) or shared object (3).
    const bool elf = head.size() >= 18 && head.startsWith("\x7f" "ELF");
    // Byte 5 gives the byte order, and bytes 16 and 17 the file type. For a shared object they are
    // 03 00 in little-endian order, giving 0 << 8 | 3 = 3, and 00 03 in big-endian order (byte 5
    // is 2), also 3. The size test of 18 above keeps these reads in range; anything that is not
    // ELF gets 0 and is refused.
    const int kind = elf ? (head[5] == 2 ? (uchar(head[16]) << 8 | uchar(head[17]))
                                         : (uchar(head[17]) << 8 | uchar(head[16])))
                         : 0;
    if (kind != 2 && kind != 3)
        return QStringLiteral("不是本机的程序或库文件");
    return QString();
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
    // The running program is not overwritten: the new one lands in the module folder with the
    // prefix Update_, while a library's path is that of the installed file, if there is one.
    if (moduleNo == UpdateItem::Program)
        return QDir(ModuleFolder()).filePath(QStringLiteral("Update_") + programFileName());
    const char *base = moduleBaseName(moduleNo);
    return base ? ModuleFilePath(QString::fromLatin1(base)) : QString();
}

bool InstallDownloadedFile(const QString &downloadedPath, const QString &destination, qint64 announcedSize,
                           QString *problem)
{
    // Checked where it lies, right before it becomes the program or a library.
    const QString fault = CheckProgramFile(downloadedPath, announcedSize);
    if (!fault.isEmpty()) {
        qCWarning(lcUpdate) << "refused" << downloadedPath << fault;
        QFile::remove(downloadedPath);
        if (problem)
            *problem = fault;
        return false;
    }
    // The replaced file's permissions, or the running program's for a new file.
    const QFileInfo old(destination);
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // Set before the rename, so the file already carries its permissions when it appears under its
    // final name.
    QFile::setPermissions(downloadedPath, old.isFile()       ? old.permissions()
                                          : program.isFile() ? program.permissions()
                                                             : QFile::ReadOwner | QFile::WriteOwner |
                                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                                   QFile::ExeGroup | QFile::ReadOther |
                                                                   QFile::ExeOther);
    // One rename on one file system: the old file stays whole until the new one takes its place.
    const std::filesystem::path from(QFile::encodeName(downloadedPath).toStdString());
    const std::filesystem::path to(QFile::encodeName(destination).toStdString());
    // Up to three tries with 200 ms between them, so a lasting failure blocks the calling thread
    // for at least 400 ms.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt > 0)
            QThread::msleep(200);
        std::error_code error;
        std::filesystem::rename(from, to, error);
        if (!error)
            return true;
        qCWarning(lcUpdate) << "cannot put" << downloadedPath << "in place as" << destination << QString::fromStdString(error.message());
    }
    QFile::remove(downloadedPath);
    if (problem)
        *problem = QStringLiteral("文件无法放到位");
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
        int moduleNo;
        const char *key;
        QString *server;
    } items[] = {{UpdateItem::Program, "version_win32", &ServerAppVersion},
                 {UpdateItem::Finger, "version_finger", &ServerFingerVersion},
                 {UpdateItem::Report, "version_report", &ServerReportVersion}};
    for (const auto &item : items) {
        *item.server = dm->ReadRowText(reply, 0, QString::fromLatin1(item.key));
        // Of the three items only the program can raise the flag, since the other two are bundled;
        // their server versions are stored all the same.
        if (!isBundledModule(item.moduleNo) && IsNewerVersion(*item.server, installedVersionText(item.moduleNo)))
            UpgradePending = true;
    }
}

bool TModuleUpdater::CheckModuleVersion(int moduleNo, QString &version)
{
    // Handed back through version when the number is out of range, the data module is missing or
    // the server does not answer; the function returns false in those cases.
    QString serverVersion = QStringLiteral("1.1.1000.0101");
    TDM *dm = DM();
    if (moduleNo < UpdateItem::Program || moduleNo > UpdateItem::Result || !dm) {
        version = serverVersion;
        return false;
    }
    const JsonPtr reply = dm->CallCentralAnonGet(QStringLiteral("APP_Check_Version"), versionUrlPart(moduleNo));
    if (reply)
        serverVersion = dm->ReadRowText(reply, 0, QStringLiteral("version"));
    version = serverVersion;
    // Without a reply nobody named a version: nothing is offered.
    return reply && IsNewerVersion(serverVersion, installedVersionText(moduleNo));
}

bool TModuleUpdater::UpdateModule(int moduleNo, const QString &version)
{
    static const char *const captions[] = {nullptr, "正在下载报表管理模块", "正在下载指纹管理模块",
                                           "正在下载体校管理模块", "正在下载注册管理模块"};
    // True does not promise an installed file: it is also returned for items not updated on their
    // own and after a failed download. False means that another download is running.
    if (moduleNo < UpdateItem::Report || moduleNo > UpdateItem::Enroll || isBundledModule(moduleNo))
        return true;
    if (IsBusy())
        return false;
    // Raised around the whole download, because downloadItem runs an event loop in which another
    // request could arrive.
    running = true;
    downloadItem(moduleNo, version, QString::fromUtf8(captions[moduleNo]), false);
    running = false;
    return true;
}

bool TModuleUpdater::RunPendingUpdates()
{
    // UpgradePending stays set after the run; a repeat call downloads nothing once
    // RecordModuleVersion has stored the new version, as IsNewerVersion is then false.
    if (!UpgradePending)
        return true;
    if (IsBusy())
        return false;
    running = true;
    // The fingerprint and report libraries come with the program: only the program is fetched.
    if (IsNewerVersion(ServerAppVersion, installedVersionText(UpdateItem::Program)))
        downloadItem(UpdateItem::Program, ServerAppVersion, QStringLiteral("正在下载澜岳竞赛云主程序"), true);
    running = false;
    return true;
}

void TModuleUpdater::RecordModuleVersion(int moduleNo, const QString &version)
{
    // A non-null field implies a data module, so DM() is used unchecked below. The program's
    // version changes in memory only, without WriteVersionInfo.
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
    if (const QString problem = UpdateAreaProblem(); !problem.isEmpty()) {
        emit MessageRequested(problem);
        return false;
    }
    delete Downloader.data();
    emit PanelShown();
    const QString name = QStringLiteral("澜岳竞赛云客户端升级包.zip");
    TDownloadFile *downloader = newDownloader(QStringLiteral("正在下载澜岳竞赛云客户端升级包"));
    // The package is the user's to open: it goes where their documents are.
    downloader->SetTargetFolder(DM() ? DM()->DocumentsDir : QString());
    downloader->SetUrl(UpdateDownloadUrl(name));
    downloader->SetFileName(name);
    downloader->SetExtraText1(QStringLiteral("1.0.2021.0101"));
    downloader->SetOnCompleted([this](const QString &targetPath, const QString &, const QString &) {
        emit PanelHidden();
        emit PackageReady(targetPath);
    });
    // Returns without waiting for the transfer to end; running stays false, and IsBusy sees this
    // download through the Downloader.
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
    // Wakes downloadItem, which cannot count on DownloadEnded from a destroyed downloader; the
    // cleared running flag then makes it return false.
    if (waitLoop)
        waitLoop->quit();
}

TDownloadFile *TModuleUpdater::newDownloader(const QString &caption)
{
    // Owned by this object as its Qt parent and remembered in Downloader, so callers delete the
    // previous one first; otherwise it would live on unreferenced.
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
    // Kept for the completion handlers, which record the version under this number.
    UpdateModuleNo = moduleNo;
    if (const QString problem = UpdateAreaProblem(); !problem.isEmpty()) {
        emit MessageRequested(problem);
        emit UpdateFailed();
        return false;
    }
    if (!PrepareUpdateStagingFolder()) {
        emit MessageRequested(QStringLiteral("无法建立升级文件夹：") + UpdateStagingFolder());
        emit UpdateFailed();
        return false;
    }
    delete Downloader.data();
    TDownloadFile *downloader = newDownloader(caption);
    downloader->SetTargetFolder(UpdateStagingFolder());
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
    // The completion handlers take the version and the install path as second and third arguments;
    // these two extra texts carry them.
    downloader->SetExtraText2(UpdateInstallPath(moduleNo));
    downloader->SetExtraText1(version);

    if (!downloader->StartDownload())
        return false;
    // The window stays responsive while the file arrives; the busy flag keeps a second
    // update from starting meanwhile.
    QEventLoop loop;
    waitLoop = &loop;
    connect(downloader, &TDownloadFile::DownloadEnded, &loop, &QEventLoop::quit);
    // A download that ended inside StartDownload would have signalled before the connection was
    // made, and the loop would then wait for a signal already gone.
    if (!downloader->IsFinished())
        loop.exec();
    waitLoop = nullptr;
    // False after StopDownload; otherwise true, even when the file was refused or the transfer
    // failed.
    return running;
}

qint64 TModuleUpdater::announcedSize() const
{
    return Downloader ? Downloader->Size : 0;
}

void TModuleUpdater::ShowUpgradePanel()
{
    emit PanelShown();
    emit TitleChanged(QString());
    emit ProgressValueChanged(0);
}

// Hooked up for RunPendingUpdates only; UpdateModule asks for no failure report.
void TModuleUpdater::UpdateDownloadFailed()
{
    ShowUpgradePanel();
    emit MessageRequested(QStringLiteral("更新下载失败！"));
    emit UpdateFailed();
}

void TModuleUpdater::refuseFile(const QString &problem)
{
    emit MessageRequested(QStringLiteral("更新文件未安装：") + problem);
    emit UpdateFailed();
}

void TModuleUpdater::ModuleDownloaded(const QString &targetPath, const QString &version, const QString &moduleFile)
{
    // An empty path only hides the panel. After a refused file the old version stays on record, so
    // the same update can be offered again.
    if (!targetPath.isEmpty()) {
        emit TitleChanged(QStringLiteral("正在更新") + moduleFile);
        // The installed module stays in place until the new file is whole and checked.
        QString problem;
        if (InstallDownloadedFile(targetPath, moduleFile, announcedSize(), &problem))
            RecordModuleVersion(UpdateModuleNo, version);
        else
            refuseFile(problem);
    }
    emit PanelHidden();
}

void TModuleUpdater::ProgramDownloaded(const QString &targetPath, const QString &version, const QString &destination)
{
    if (targetPath.isEmpty())
        return;
    QString problem;
    if (!InstallDownloadedFile(targetPath, destination, announcedSize(), &problem)) {
        emit TitleChanged(QStringLiteral("拷贝失败：") + destination);
        refuseFile(problem);
        return;
    }
    emit TitleChanged(QStringLiteral("成功拷贝：") + destination);
    RecordModuleVersion(UpdateModuleNo, version);
    // Passes the new file's path and the running program's plain name, so the receiver has the
    // names with and without the prefix. This path does not hide the panel.
    emit ProgramReady(destination, programFileName());
}
