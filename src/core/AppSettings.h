#pragma once
// The program's own settings file, Velantro_Sports_Cloud.ini beside the program.
// Keys, passwords and hosts live here instead of in the code.

#include <QHash>
#include <QString>

class AppSettings
{
public:
    // The settings of this run, loaded once from the program's folder on first use.
    static AppSettings &Instance();
    static QString DefaultPath();

    // Replaces every value with those of the file; false when it cannot be read.
    bool Load(const QString &path);
    void Clear();
    QString Value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    void SetValue(const QString &section, const QString &key, const QString &value);
    QString LoadedPath() const { return loadedPath; }

private:
    QHash<QString, QString> values; // "section/key" -> value
    QString loadedPath;
};

// Names of the cloud keys, shared by the client, the stand-in and the tools.
namespace CloudSettings {
inline constexpr auto Section = "Cloud";
QString SignKeyText();
QString EncryptKeyText();
QString UnitKey();
QString SqlPassword();
QString CentralHost();
QString CentralPort();
// Scheme and host of the service's public web portal, which the pages' QR codes link into.
QString PortalBaseUrl();
// The largest reply body read, in MB (MaxReplyMB; 64 when absent or not a positive number).
int MaxReplyMB();
} // namespace CloudSettings
