#include "WorkbookFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// A temporary file older than this process is no run's that is still going on.
const timespec processStarted = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool Before(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

const char *const AccessListAttribute = "system.posix_acl_access";

QByteArray Encoded(const QString &name)
{
    return QFile::encodeName(name);
}

} // namespace

// ---- the folder ----------------------------------------------------------------------------

WorkbookFolder::WorkbookFolder(const QString &filePath)
    : path(QFileInfo(filePath).absolutePath())
    , fd(::open(Encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    // A folder that may be entered but not listed still takes files; only its flush is lost.
    if (fd < 0 && errno == EACCES)
        fd = ::open(Encoded(path).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

WorkbookFolder::~WorkbookFolder()
{
    if (fd >= 0)
        ::close(fd);
}

QString WorkbookFolder::FilePath(const QString &name) const
{
    return QDir(path).filePath(name);
}

bool WorkbookFolder::Stat(const QString &name, struct stat &info) const
{
    return fd >= 0 && ::fstatat(fd, Encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool WorkbookFolder::HasOfficeLockFor(const QString &name) const
{
    struct stat info = {};
    return Stat(QStringLiteral(".~lock.") + name + u'#', info) || Stat(QStringLiteral("~$") + name, info);
}

void WorkbookFolder::RemoveLeftovers(const QStringList &baseNames) const
{
    if (fd < 0 || baseNames.isEmpty())
        return;
    QStringList escaped;
    for (const QString &base : baseNames)
        escaped << QRegularExpression::escape(base);
    const QRegularExpression ours(QStringLiteral("^\\.~(%1)\\.[A-Za-z0-9]{6}\\.xlsx$").arg(escaped.join(u'|')));
    const QStringList names = QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!ours.match(name).hasMatch())
            continue;
        const QByteArray encoded = Encoded(name);
        const int file = ::openat(fd, encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (file < 0)
            continue;
        // Ours, older than this process and locked by nobody: a live run holds its file locked.
        struct stat info = {};
        struct stat named = {};
        if (::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            Before(info.st_mtim, processStarted) && ::flock(file, LOCK_EX | LOCK_NB) == 0 && Stat(name, named) &&
            named.st_dev == info.st_dev && named.st_ino == info.st_ino)
            ::unlinkat(fd, encoded.constData(), 0);
        ::close(file);
    }
}

void WorkbookFolder::Sync() const
{
    if (fd >= 0)
        ::fsync(fd);
}

// ---- a file of our own ---------------------------------------------------------------------

FolderTemporary::FolderTemporary(const WorkbookFolder &folder, const QString &baseName)
    : folder(folder)
{
    if (!folder.IsOpen())
        return;
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        QString random;
        for (int i = 0; i < 6; ++i)
            random += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        name = QStringLiteral(".~%1.%2.xlsx").arg(baseName, random);
        // Made here and now: a link or a file that has the name is never opened.
        fd = ::openat(folder.Descriptor(), Encoded(name).constData(),
                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd >= 0)
        ::flock(fd, LOCK_EX | LOCK_NB);
    else
        name.clear();
}

FolderTemporary::~FolderTemporary()
{
    if (fd < 0)
        return;
    if (!name.isEmpty() && StillNamed())
        ::unlinkat(folder.Descriptor(), Encoded(name).constData(), 0);
    ::close(fd);
}

bool FolderTemporary::StillNamed() const
{
    struct stat mine = {};
    struct stat named = {};
    return fd >= 0 && !name.isEmpty() && ::fstat(fd, &mine) == 0 && folder.Stat(name, named) &&
           named.st_dev == mine.st_dev && named.st_ino == mine.st_ino;
}

void FolderTemporary::Released()
{
    name.clear();
}

bool FolderTemporary::TakeModeOf(const struct stat &original)
{
    struct stat mine = {};
    if (fd < 0 || ::fstat(fd, &mine) != 0)
        return false;
    // The group first: changing it clears the set-group-ID bit.
    if (mine.st_gid != original.st_gid && ::fchown(fd, uid_t(-1), original.st_gid) != 0)
        return false;
    return SetMode(original.st_mode & 07777) && ::fstat(fd, &mine) == 0 && mine.st_gid == original.st_gid;
}

bool FolderTemporary::SetMode(mode_t bits)
{
    // A folder with a default access list hands it down to every file made in it, and the mode
    // bits set afterwards only narrow its mask: the accounts it names could go on reading.
    if (fd < 0 || (::fremovexattr(fd, AccessListAttribute) != 0 && errno != ENODATA && errno != ENOTSUP))
        return false;
    struct stat mine = {};
    return ::fchmod(fd, bits) == 0 && ::fstat(fd, &mine) == 0 && (mine.st_mode & 07777) == bits &&
           ::fgetxattr(fd, AccessListAttribute, nullptr, 0) < 0 && (errno == ENODATA || errno == ENOTSUP);
}

bool FolderTemporary::Sync()
{
    return fd >= 0 && ::fsync(fd) == 0;
}

bool FolderTemporary::Replace(const QString &target)
{
    if (!StillNamed() || ::renameat(folder.Descriptor(), Encoded(name).constData(), folder.Descriptor(),
                                    Encoded(target).constData()) != 0)
        return false;
    Released();
    return true;
}

FolderTemporary::Naming FolderTemporary::NameIfFree(const QString &target)
{
    if (!StillNamed())
        return Naming::Failed;
    const QByteArray from = Encoded(name);
    const QByteArray to = Encoded(target);
    const int dir = folder.Descriptor();
    if (::renameat2(dir, from.constData(), dir, to.constData(), RENAME_NOREPLACE) == 0) {
        Released();
        return Naming::Named;
    }
    if (errno == EEXIST)
        return Naming::Taken;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return Naming::Failed;
    // A file system without that kind of rename: a second name, which is never made over one
    // that exists, then the first one given up.
    if (::linkat(dir, from.constData(), dir, to.constData(), 0) != 0)
        return errno == EEXIST ? Naming::Taken : Naming::Failed;
    ::unlinkat(dir, from.constData(), 0);
    Released();
    return Naming::Named;
}
