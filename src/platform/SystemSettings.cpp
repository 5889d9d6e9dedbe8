#include "SystemSettings.h"

#include "TextUtil.h"

#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QSettings>
#include <SimpleIni.h>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <unistd.h>

namespace {
QString &testPath()
{
    static QString path;
    return path;
}

// Two programs of the user write one store. Qt's own lock around a write still lets one's write
// take the place of another's made a moment before (entries gone, measured), so a store is held
// by a lock of ours from before it is read until it is closed. The system's lock waits in line and
// goes with a program that dies. The openings in one program share the hold: one nested in
// another does not wait for itself.
class StoreHold
{
public:
    explicit StoreHold(const QString &storePath)
        : path(storePath)
    {
        Shared &s = shared();
        QMutexLocker locker(&s.mutex);
        Held &held = s.held[path];
        if (held.holders++ > 0)
            return;
        // A store that cannot be held (a folder without rights) is still used as it is.
        held.fd =
            ::open(QFile::encodeName(path + QStringLiteral(".hold")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (held.fd < 0)
            return;
        int locked;
        do
            locked = ::flock(held.fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
    }
    ~StoreHold()
    {
        Shared &s = shared();
        QMutexLocker locker(&s.mutex);
        const auto it = s.held.find(path);
        if (--it->second.holders > 0)
            return;
        if (it->second.fd >= 0)
            ::close(it->second.fd);
        s.held.erase(it);
    }
    StoreHold(const StoreHold &) = delete;
    StoreHold &operator=(const StoreHold &) = delete;

private:
    struct Held
    {
        int holders = 0;
        int fd = -1;
    };
    struct Shared
    {
        QMutex mutex;
        std::map<QString, Held> held;
    };
    static Shared &shared()
    {
        static Shared s;
        return s;
    }
    const QString path;
};

// The user's own store, whose file is nativePath.
struct NativeStore
{
    const QString &nativePath;
};

// The hold is taken before the settings read the store and let go after they wrote it.
class HeldSettings final : private StoreHold, public QSettings
{
public:
    explicit HeldSettings(const QString &path)
        : StoreHold(path)
        , QSettings(path, QSettings::IniFormat)
    {}
    explicit HeldSettings(NativeStore store)
        : StoreHold(store.nativePath)
        , QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(RegistrySettings::Organisation),
                    QString::fromLatin1(RegistrySettings::Application))
    {}
};

const QString &NativePath()
{
    static const QString path =
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(RegistrySettings::Organisation),
                  QString::fromLatin1(RegistrySettings::Application))
            .fileName();
    return path;
}

} // namespace

namespace RegistrySettings {

std::unique_ptr<QSettings> Open()
{
    if (!testPath().isEmpty())
        return OpenFile(testPath());
    return std::make_unique<HeldSettings>(NativeStore{NativePath()});
}

std::unique_ptr<QSettings> OpenFile(const QString &path)
{
    return std::make_unique<HeldSettings>(path);
}

void SetTestPath(const QString &path)
{
    testPath() = path;
}

} // namespace RegistrySettings

// ---- IniFile --------------------------------------------------------------------------------

struct IniFile::Impl
{
    // Narrow text throughout: the file keeps its bytes; multi-key off, no BOM handling by SimpleIni.
    CSimpleIniA ini{false, false, false};
};

IniFile::IniFile()
    : d(std::make_unique<Impl>())
{
    d->ini.SetSpaces(false); // "key=value", as the other programs write it
}

IniFile::~IniFile() = default;

bool IniFile::Load(const QString &filePath)
{
    path.clear();
    d->ini.Reset();
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    bom = data.startsWith("\xEF\xBB\xBF");
    if (bom)
        data.remove(0, 3);
    // This program and its peers write these files in code page 936; only a mark says UTF-8.
    // Code page 936 text is often valid UTF-8 as well, so the bytes themselves cannot tell.
    utf8 = bom;
    if (d->ini.LoadData(data.constData(), size_t(data.size())) < 0)
        return false;
    path = filePath;
    return true;
}

QByteArray IniFile::encode(const QString &text) const
{
    return utf8 ? text.toUtf8() : ToCp936(text);
}

QString IniFile::decode(const char *text) const
{
    if (!text)
        return QString();
    return utf8 ? QString::fromUtf8(text) : FromCp936(QByteArray(text));
}

QString IniFile::Value(const QString &section, const QString &key, const QString &fallback) const
{
    const char *value = d->ini.GetValue(encode(section).constData(), encode(key).constData(), nullptr);
    return value ? decode(value) : fallback;
}

int IniFile::IntValue(const QString &section, const QString &key, int fallback) const
{
    if (!HasKey(section, key))
        return fallback;
    return ParseInt(TrimText(Value(section, key)), fallback);
}

bool IniFile::HasKey(const QString &section, const QString &key) const
{
    return d->ini.GetValue(encode(section).constData(), encode(key).constData(), nullptr) != nullptr;
}

void IniFile::SetValue(const QString &section, const QString &key, const QString &value)
{
    d->ini.SetValue(encode(section).constData(), encode(key).constData(), encode(value).constData());
}

bool IniFile::Save()
{
    if (path.isEmpty())
        return false;
    std::string text;
    if (d->ini.Save(text) < 0)
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (bom)
        file.write("\xEF\xBB\xBF");
    file.write(text.data(), qint64(text.size()));
    return file.commit();
}
