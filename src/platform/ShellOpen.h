#pragma once
// Opening pages and documents on the desktop, and the folders files go to.

#include <QString>
#include <QStringList>
#include <functional>

// Opens an http/https address; a local file inside the documents folder or the working
// directory whose extension is on DocumentExtensions(); or one of those folders or a folder
// inside them. False when refused or it failed.
bool ShellOpen(const QString &target);
// Tests see what would be opened instead of a desktop program starting.
void SetShellOpenHandler(std::function<bool(const QString &url)> handler);
// Whether ShellOpen would accept the target (without opening it).
bool ShellOpenAllowed(const QString &target);
QStringList DocumentExtensions(); // lower case, with the dot

// The user's documents folder, or the folder a test set.
QString DocumentsFolder();
void SetDocumentsFolderOverride(const QString &path); // empty: the real folder

// One safe path component from a name a reply gave: no separators, no "..", no control
// characters, no leading dots; fallback when nothing is left.
QString SafeFileName(const QString &name, const QString &fallback = QStringLiteral("document"));
