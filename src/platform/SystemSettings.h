#pragma once
// The program's key in the user's settings store (QSettings, native format), and the
// ini files that other programs also read (SimpleIni, bytes kept as they are).

#include <QString>
#include <QVariant>
#include <memory>

class QSettings;

namespace RegistrySettings {
inline constexpr auto Organisation = "Velantro";
inline constexpr auto Application = "Velantro_Sports_Cloud";
inline constexpr auto DefaultGroup = "DefaultValue";

// The settings store; an ini file at the given path instead when one is set (tests). Each one
// opened holds the store for every program of the user until it is closed: keep it no longer
// than one reading or writing.
std::unique_ptr<QSettings> Open();
// An ini store at this path, held as the settings store is.
std::unique_ptr<QSettings> OpenFile(const QString &path);
void SetTestPath(const QString &path); // empty: back to the native store
} // namespace RegistrySettings

// An ini file other programs write too: unknown keys, comments and the file's encoding stay.
class IniFile
{
public:
    IniFile();
    ~IniFile();
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    // False when the file cannot be read or parsed.
    bool Load(const QString &path);
    QString Value(const QString &section, const QString &key, const QString &fallback = QString()) const;
    int IntValue(const QString &section, const QString &key, int fallback) const;
    bool HasKey(const QString &section, const QString &key) const;
    void SetValue(const QString &section, const QString &key, const QString &value);
    // Writes back to the loaded path through a temporary file; false on failure.
    bool Save();
    bool IsUtf8() const { return utf8; }

private:
    QByteArray encode(const QString &text) const;
    QString decode(const char *text) const;

    struct Impl;
    std::unique_ptr<Impl> d;
    QString path;
    bool utf8 = true;
    bool bom = false;
};
