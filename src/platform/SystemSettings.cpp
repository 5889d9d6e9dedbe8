#include "SystemSettings.h"

#include "TextUtil.h"

#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <SimpleIni.h>

namespace {
QString &testPath()
{
    static QString path;
    return path;
}
} // namespace

namespace RegistrySettings {

std::unique_ptr<QSettings> Open()
{
    if (!testPath().isEmpty())
        return std::make_unique<QSettings>(testPath(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Organisation),
                                       QString::fromLatin1(Application));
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
