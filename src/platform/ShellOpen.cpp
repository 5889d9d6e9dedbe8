#include "ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {
std::function<bool(const QString &)> &openHandler()
{
    static std::function<bool(const QString &)> handler;
    return handler;
}

QString &documentsOverride()
{
    static QString path;
    return path;
}

// Whether the folder dir (canonical) is folder or lies inside it.
bool isWithin(const QString &dir, const QString &folder)
{
    if (folder.isEmpty() || dir.isEmpty())
        return false;
    const QString root = QDir(folder).canonicalPath();
    if (root.isEmpty())
        return false;
    return dir == root || dir.startsWith(root + u'/');
}

bool inOurFolders(const QString &dir)
{
    return isWithin(dir, DocumentsFolder()) || isWithin(dir, QDir::currentPath());
}

// The URL to hand to the desktop, or an empty URL when the target is not allowed.
QUrl allowedUrl(const QString &target)
{
    const QString text = target.trimmed();
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    // Everything else must be a local document of ours.
    const QString localPath = scheme == QLatin1String("file") ? url.toLocalFile() : text;
    const QFileInfo info(localPath);
    if (localPath.isEmpty())
        return QUrl();
    // A folder of ours, where the exports went.
    if (info.isDir())
        return inOurFolders(info.canonicalFilePath()) ? QUrl::fromLocalFile(info.canonicalFilePath()) : QUrl();
    if (!info.isFile())
        return QUrl();
    if (!DocumentExtensions().contains(u'.' + info.suffix().toLower()))
        return QUrl();
    if (!inOurFolders(info.canonicalPath()))
        return QUrl();
    return QUrl::fromLocalFile(info.canonicalFilePath());
}
} // namespace

QStringList DocumentExtensions()
{
    return {QStringLiteral(".pdf"),  QStringLiteral(".doc"),  QStringLiteral(".docx"), QStringLiteral(".xls"),
            QStringLiteral(".xlsx"), QStringLiteral(".xml"),  QStringLiteral(".txt"),  QStringLiteral(".csv"),
            QStringLiteral(".jpg"),  QStringLiteral(".jpeg"), QStringLiteral(".png"),  QStringLiteral(".bmp"),
            QStringLiteral(".gif")};
}

bool ShellOpenAllowed(const QString &target)
{
    return !allowedUrl(target).isEmpty();
}

bool ShellOpen(const QString &target)
{
    const QUrl url = allowedUrl(target);
    if (url.isEmpty())
        return false;
    if (openHandler())
        return openHandler()(url.toString());
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(std::function<bool(const QString &)> handler)
{
    openHandler() = std::move(handler);
}

QString DocumentsFolder()
{
    if (!documentsOverride().isEmpty())
        return documentsOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SetDocumentsFolderOverride(const QString &path)
{
    documentsOverride() = path;
}

QString SafeFileName(const QString &name, const QString &fallback)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' || c == u'"' ||
            c == u'<' || c == u'>' || c == u'|' || c.category() == QChar::Other_Control)
            out += u'_';
        else
            out += c;
    }
    // No hidden names and no "." or "..": strip leading dots and blanks, trailing dots and blanks;
    // the trailing ones after the cut to length, which may leave a dot or blank last.
    while (!out.isEmpty() && (out.front() == u'.' || out.front().isSpace()))
        out.remove(0, 1);
    if (out.size() > 200)
        out.truncate(out.at(199).isHighSurrogate() ? 199 : 200); // never half a surrogate pair
    while (!out.isEmpty() && (out.back() == u'.' || out.back().isSpace()))
        out.chop(1);
    return out.isEmpty() ? fallback : out;
}
