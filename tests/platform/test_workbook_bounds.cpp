// Crafted compound files: whatever their tables claim, the .xls reader refuses them in
// milliseconds, with little memory, before any helper process starts.
#include "Workbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr int Sectors = 127; // 64 KiB with the header

// A small version 3 compound file (512-byte sectors) holding one "Workbook" stream of nine
// sectors with a BOF and an EOF record: sector 0 is the FAT, sector 1 the directory, the
// stream runs from sector 2 to 10. Sound enough for the reader to hand it to its helper.
class CompoundImage
{
public:
    CompoundImage()
        : bytes((Sectors + 1) * 512, '\0')
    {
        bytes.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
        Put16(0x18, 0x3E);
        Put16(0x1A, 3);
        Put16(0x1C, 0xFFFE);
        Put16(0x1E, 9);
        Put16(0x20, 6);
        Put(0x2C, 1);          // FAT sectors
        Put(0x30, 1);          // directory
        Put(0x38, 4096);       // mini stream cut-off
        Put(0x3C, EndOfChain); // mini FAT
        Put(0x44, EndOfChain); // DIFAT
        for (int i = 0; i < 109; ++i)
            Put(0x4C + i * 4, i == 0 ? 0 : FreeSector);
        for (quint32 s = 0; s < 128; ++s)
            PutFat(s, FreeSector);
        PutFat(0, FatSector);
        PutFat(1, EndOfChain);
        for (quint32 s = 2; s < 10; ++s)
            PutFat(s, s + 1);
        PutFat(10, EndOfChain);
        Entry(0, u"Root Entry", 5, EndOfChain, 0);
        Put(Sector(1) + 0x4C, 1); // the root's child
        Entry(1, u"Workbook", 2, 2, 9 * 512);
        const qsizetype stream = Sector(2);
        Put16(stream, 0x0809); // BOF
        Put16(stream + 2, 16);
        Put16(stream + 4, 0x0600);
        Put16(stream + 6, 0x0005);
        Put16(stream + 20, 0x000A); // EOF
    }

    static qsizetype Sector(quint32 index) { return (qsizetype(index) + 1) * 512; }
    void Put16(qsizetype at, quint16 value)
    {
        bytes[at] = char(value);
        bytes[at + 1] = char(value >> 8);
    }
    void Put(qsizetype at, quint32 value)
    {
        Put16(at, quint16(value));
        Put16(at + 2, quint16(value >> 16));
    }
    void PutFat(quint32 sector, quint32 next) { Put(Sector(0) + qsizetype(sector) * 4, next); }
    // A directory entry: name, kind, first sector and size; no siblings.
    void Entry(int index, std::u16string_view name, int kind, quint32 start, quint32 size)
    {
        const qsizetype at = Sector(1) + index * 128;
        for (size_t i = 0; i < name.size(); ++i)
            Put16(at + qsizetype(i) * 2, name[i]);
        Put16(at + 0x40, quint16((name.size() + 1) * 2));
        bytes[at + 0x42] = char(kind);
        Put(at + 0x44, FreeSector);
        Put(at + 0x48, FreeSector);
        Put(at + 0x4C, FreeSector);
        Put(at + 0x74, start);
        Put(at + 0x78, size);
    }

    QByteArray bytes;
};

struct Outcome
{
    bool refused = false;
    qint64 ms = 0;
    long peakGrowthKb = 0; // over the process's size before the open
    long helperKb = 0;     // the largest child process's peak size: 0 when none ran
};

// Opens the file in a child of the test process, so that its peak size and the processes it
// starts are measured alone.
Outcome OpenAlone(const QString &path)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(60); // a reader that never ends must not hang the test
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        QElapsedTimer clock;
        clock.start();
        Workbook::Status status = Workbook::Status::Ok;
        const bool opened = Workbook::Open(path, &status) != nullptr;
        Outcome outcome;
        outcome.ms = clock.elapsed();
        rusage after{}, children{};
        ::getrusage(RUSAGE_SELF, &after);
        ::getrusage(RUSAGE_CHILDREN, &children);
        outcome.refused = !opened && status == Workbook::Status::NotOpened;
        outcome.peakGrowthKb = after.ru_maxrss - before.ru_maxrss;
        outcome.helperKb = children.ru_maxrss;
        const bool written = ::write(channel[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    Outcome outcome;
    const bool read = child > 0 && ::read(channel[0], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    EXPECT_TRUE(read && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not report";
    return outcome;
}

} // namespace

TEST(WorkbookBounds, CraftedCompoundFilesAreRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case
    {
        const char *name;
        std::function<void(CompoundImage &)> craft;
    };
    const std::vector<Case> cases = {
        {"a DIFAT chain looping on sector 0",
         [](CompoundImage &file) {
             file.Put(0x2C, Sectors);
             file.Put(0x44, 0);
             file.Put(0x48, 0xFFFFFFFF);
             for (int i = 0; i < 109; ++i)
                 file.Put(0x4C + i * 4, quint32(i + 1));
             for (int i = 0; i < 128; ++i)
                 file.Put(CompoundImage::Sector(0) + i * 4, 0); // names sector 0, then comes back to it
         }},
        {"109 FAT entries naming sector 0",
         [](CompoundImage &file) {
             file.Put(0x2C, 109);
             for (int i = 0; i < 109; ++i)
                 file.Put(0x4C + i * 4, 0);
         }},
        {"a directory chain that loops", [](CompoundImage &file) { file.PutFat(1, 1); }},
        {"a stream chain that loops", [](CompoundImage &file) { file.PutFat(10, 2); }},
        {"a mini stream chain that loops",
         [](CompoundImage &file) {
             // The workbook read from the mini stream, which is the nine sectors; the mini FAT
             // (sector 11) sends every mini sector back to the first.
             file.Put(0x38, 0xFFFFFFFF);
             file.Put(0x3C, 11);
             file.Put(0x40, 1);
             file.PutFat(11, EndOfChain);
             file.Put(CompoundImage::Sector(1) + 0x74, 2);
             file.Put(CompoundImage::Sector(1) + 0x78, 9 * 512);
             file.Put(CompoundImage::Sector(1) + 128 + 0x74, 0);
         }},
        {"a stream longer than the file",
         [](CompoundImage &file) { file.Put(CompoundImage::Sector(1) + 128 + 0x78, 0x7FFFFFF0); }},
        {"a FAT count of 0xFFFFFFFF", [](CompoundImage &file) { file.Put(0x2C, 0xFFFFFFFF); }},
        {"every table pointing back at sector 0",
         [](CompoundImage &file) {
             file.bytes.replace(512, file.bytes.size() - 512, QByteArray(file.bytes.size() - 512, '\0'));
             file.Put(0x2C, 0xFFFFFFFF);
             file.Put(0x30, 0);
             file.Put(0x3C, 0);
             file.Put(0x44, 0);
             file.Put(0x48, 0xFFFFFFFF);
             for (int i = 0; i < 109; ++i)
                 file.Put(0x4C + i * 4, 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompoundImage image;
        c.craft(image);
        const QString path = dir.filePath(QStringLiteral("crafted.xls"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(image.bytes);
        file.close();
        const Outcome outcome = OpenAlone(path);
        EXPECT_TRUE(outcome.refused);
        EXPECT_LT(outcome.ms, 1000);
        EXPECT_LT(outcome.peakGrowthKb, 32 * 1024);
        EXPECT_EQ(outcome.helperKb, 0) << "a helper process was started";
    }

    // The file they were made from passes the checks and goes to the helper, which the
    // measure sees.
    const QString path = dir.filePath(QStringLiteral("sound.xls"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CompoundImage().bytes);
    file.close();
    EXPECT_GT(OpenAlone(path).helperKb, 0);
}
