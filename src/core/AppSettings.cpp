/*
 * Reads an INI file into one flat hash and answers lookups from memory. The first call of Instance
 * loads the default file and later calls share that object, so an edited file is not seen until
 * Load runs again. The CloudSettings functions ask the shared object on every call, so a SetValue
 * on it shows in their next result.
 */
#include "AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <SimpleIni.h>

AppSettings &AppSettings::Instance()
{
    // The result of Load is dropped: without a readable file the settings stay empty and lookups
    // give their fallbacks.
    static AppSettings settings = [] {
        AppSettings loaded;
        loaded.Load(DefaultPath());
        return loaded;
    }();
    return settings;
}

QString AppSettings::DefaultPath()
{
    // applicationDirPath needs the application object; before it exists the current directory
    // stands in.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir(dir).filePath(QStringLiteral("Velantro_Sports_Cloud.ini"));
}

bool AppSettings::Load(const QString &path)
{
    // Cleared before the file is opened, so a failed load leaves no old values behind.
    values.clear();
    loadedPath.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    CSimpleIniA ini(true, false, false);
    if (ini.LoadData(data.constData(), size_t(data.size())) < 0)
        return false;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto &section : sections) {
        CSimpleIniA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto &key : keys) {
            const char *value = ini.GetValue(section.pItem, key.pItem, "");
            values.insert(QString::fromUtf8(section.pItem) + u'/' + QString::fromUtf8(key.pItem),
                          QString::fromUtf8(value));
        }
    }
    loadedPath = path;
    return true;
}

void AppSettings::Clear()
{
    values.clear();
    loadedPath.clear();
}

QString AppSettings::Value(const QString &section, const QString &key, const QString &fallback) const
{
    // The fallback serves an absent key only; a key present with an empty value gives the empty
    // text.
    return values.value(section + u'/' + key, fallback);
}

void AppSettings::SetValue(const QString &section, const QString &key, const QString &value)
{
    values.insert(section + u'/' + key, value);
}

namespace CloudSettings {

static QString cloud(const char *key, const QString &fallback = QString())
{
    return AppSettings::Instance().Value(QString::fromLatin1(Section), QString::fromLatin1(key), fallback);
}

QString SignKeyText()
{
    return cloud("SignKeyText");
}
QString EncryptKeyText()
{
    return cloud("EncryptKeyText");
}
QString UnitKey()
{
    return cloud("UnitKey");
}
QString SqlPassword()
{
    return cloud("SqlPassword");
}
QString CentralHost()
{
    return cloud("CentralHost", QStringLiteral("127.0.0.1"));
}
QString CentralPort()
{
    return cloud("CentralPort", QStringLiteral("6818"));
}
QString PortalBaseUrl()
{
    return cloud("PortalBaseUrl");
}
int MaxReplyMB()
{
    bool ok = false;
    const int value = cloud("MaxReplyMB").trimmed().toInt(&ok);
    // "128" gives 128; "0", "-5" and "12.5" give 64.
    return ok && value > 0 ? value : 64;
}

} // namespace CloudSettings
