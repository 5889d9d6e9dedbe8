#pragma once
// The folder a workbook lies in, held open by one descriptor, and files of our own written there
// through their descriptors. Whatever another program or account puts at a name meanwhile (a
// link, a file of its own), nothing is written through a name, and no name is replaced but the
// workbook's own by its rewritten file.

#include <QString>
#include <QStringList>
#include <sys/stat.h>

class WorkbookFolder
{
public:
    // The folder of the file at path.
    explicit WorkbookFolder(const QString &path);
    ~WorkbookFolder();
    WorkbookFolder(const WorkbookFolder &) = delete;
    WorkbookFolder &operator=(const WorkbookFolder &) = delete;

    bool IsOpen() const { return fd >= 0; }
    int Descriptor() const { return fd; }
    QString Path() const { return path; }
    QString FilePath(const QString &name) const;
    // The entry of that name as it stands, a link not followed; false when there is none.
    bool Stat(const QString &name, struct stat &info) const;
    // Whether a spreadsheet program holds the file open: its lock file lies beside it.
    bool HasOfficeLockFor(const QString &name) const;
    // Removes what runs that ended before this process started, killed midway, left of their
    // temporary files for files of these base names.
    void RemoveLeftovers(const QStringList &baseNames) const;
    void Sync() const;

private:
    QString path;
    int fd = -1;
};

// A file of our own in the folder, under a fresh name beginning with ".~<base name>.", locked
// while it lives. It is removed again unless it was given a name, and only while its name still
// names it.
class FolderTemporary
{
public:
    FolderTemporary(const WorkbookFolder &folder, const QString &baseName);
    ~FolderTemporary();
    FolderTemporary(const FolderTemporary &) = delete;
    FolderTemporary &operator=(const FolderTemporary &) = delete;

    bool IsOpen() const { return fd >= 0; }
    int Descriptor() const { return fd; }
    // Its path, for reading it back.
    QString Path() const { return folder.FilePath(name); }
    // Gives it the mode bits and group of the file it is to replace; false when they do not stick.
    bool TakeModeOf(const struct stat &original);
    // Gives it these mode bits and no access list beyond them; false when that does not stick.
    bool SetMode(mode_t bits);
    bool Sync();
    // Takes the place of the named file.
    bool Replace(const QString &target);
    enum class Naming { Named, Taken, Failed };
    // Takes the name only while nobody has it; a name taken, also by a dangling link, stays.
    Naming NameIfFree(const QString &target);

private:
    bool StillNamed() const;
    void Released();

    const WorkbookFolder &folder;
    QString name;
    int fd = -1;
};
