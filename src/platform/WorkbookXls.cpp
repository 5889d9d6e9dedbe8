// .xls (BIFF in a compound file). FreeXL reads past its buffers on crafted files and can
// spend seconds on a small one, so it runs only in a short-lived helper process: this same
// program started again with the file named in its environment, which writes the cell values
// to its output and ends before main() would run. The helper is given a time limit, and the
// compound file's directory and the workbook's shared strings are checked here before it
// starts; whatever it does, the program gets texts or a refusal. FreeXL does not tell which
// sheet the workbook marks active, so that one value is read from the workbook stream here.
#include "Workbook.h"
#include "WorkbookReaders.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVector>
#include <cstdlib>
#include <cstring>
#include <freexl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char *const HelperFileVariable = "VSC_XLS_HELPER_FILE";
const char *const HelperSheetVariable = "VSC_XLS_HELPER_SHEET";
// Plain constants only: the helper runs before the program's own objects are constructed.
constexpr char HelperMagic[] = "VSCXLS1\n";
constexpr qsizetype HelperMagicSize = sizeof HelperMagic - 1;
// Far above what any real workbook takes to read.
constexpr int HelperTimeLimitMs = 10000;

quint16 U16(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    return quint16(quint8(data[at]) | quint8(data[at + 1]) << 8);
}

quint32 U32(const QByteArray &data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    return quint32(U16(data, at)) | quint32(U16(data, at + 2)) << 16;
}

// Just enough of the compound file format to check its directory and read one stream by name.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray bytes)
        : data(std::move(bytes))
    {
        if (data.size() < 512 || !data.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            return;
        const int shift = U16(data, 0x1E);
        // Version 3 files use 512-byte sectors, version 4 files 4096-byte ones; mini sectors are 64 bytes.
        if ((shift != 9 && shift != 12) || U16(data, 0x20) != 6 || U16(data, 0x1C) != 0xFFFE)
            return;
        sectorSize = qsizetype(1) << shift;
        // The header takes the first sector's place; a short last sector is not read.
        sectorCount = quint32(std::max<qsizetype>(0, data.size() / sectorSize - 1));
        if (!ReadFat())
            return;
        directory = Chain(U32(data, 0x30), fat, sectorSize);
        sound = CheckDirectory();
    }

    // False for a file whose header, tables or directory are malformed: a FAT list naming a
    // sector twice or more sectors than there are, a chain that loops, names longer than their
    // 64-byte field or not ended, unknown entry kinds, links outside the directory. Every table
    // and chain is bounded by the file's own size, whatever the file claims.
    bool IsSound() const { return sound; }

    // The named stream, whole; empty when absent or shorter than its directory entry says.
    QByteArray Stream(const QList<QString> &names) const
    {
        if (!sound)
            return {};
        const quint32 miniCutoff = U32(data, 0x38);
        const QByteArray root = Chain(U32(directory, 0x74), fat, sectorSize);
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            if (quint8(directory[at + 0x42]) != 2 || !names.contains(NameAt(at)))
                continue;
            const quint32 start = U32(directory, at + 0x74);
            const quint32 size = U32(directory, at + 0x78);
            if (qsizetype(size) > data.size())
                return {};
            QByteArray stream;
            if (size < miniCutoff) {
                const QVector<quint32> miniFat = ToEntries(Chain(U32(data, 0x3C), fat, sectorSize));
                stream = Chain(start, miniFat, 64, &root);
            } else {
                stream = Chain(start, fat, sectorSize);
            }
            return stream.size() >= qsizetype(size) ? stream.left(size) : QByteArray();
        }
        return {};
    }

private:
    QString NameAt(qsizetype at) const
    {
        const int nameBytes = U16(directory, at + 0x40);
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), nameBytes / 2 - 1);
    }

    bool CheckDirectory() const
    {
        if (directory.isEmpty() || directory.size() % 128 != 0)
            return false;
        const quint32 count = quint32(directory.size() / 128);
        for (qsizetype at = 0; at < directory.size(); at += 128) {
            const int type = quint8(directory[at + 0x42]);
            if (type == 0 && at > 0)
                continue; // an unused entry
            if ((at == 0) != (type == 5) || (type != 1 && type != 2 && type != 5))
                return false;
            const int nameBytes = U16(directory, at + 0x40);
            if (nameBytes < 2 || nameBytes > 64 || nameBytes % 2 != 0 || U16(directory, at + nameBytes - 2) != 0)
                return false;
            for (const int link : {0x44, 0x48, 0x4C}) {
                const quint32 id = U32(directory, at + link);
                if (id != 0xFFFFFFFF && id >= count)
                    return false;
            }
        }
        return true;
    }

    static QVector<quint32> ToEntries(const QByteArray &bytes)
    {
        QVector<quint32> entries(bytes.size() / 4);
        for (qsizetype i = 0; i < entries.size(); ++i)
            entries[i] = U32(bytes, i * 4);
        return entries;
    }

    QByteArray Sector(quint32 index) const
    {
        const qsizetype at = (qsizetype(index) + 1) * sectorSize;
        if (at + sectorSize > data.size())
            return {};
        return data.mid(at, sectorSize);
    }

    // The FAT from its sectors, as the header and the DIFAT chain list them. A list of more
    // sectors than the file has, or naming one twice or one beyond the file, is refused; the
    // DIFAT walk ends where it comes back to a sector it has read.
    bool ReadFat()
    {
        const quint32 count = U32(data, 0x2C);
        if (count > sectorCount)
            return false;
        QVector<quint32> fatSectors;
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < count; ++i)
            fatSectors.append(U32(data, 0x4C + i * 4));
        std::vector<bool> walked(sectorCount);
        quint32 difat = U32(data, 0x44);
        for (quint32 n = U32(data, 0x48); n > 0 && quint32(fatSectors.size()) < count; --n) {
            if (difat >= sectorCount || walked[difat])
                break;
            walked[difat] = true;
            const QByteArray sector = Sector(difat);
            for (qsizetype i = 0; i + 4 < sector.size() && quint32(fatSectors.size()) < count; i += 4)
                fatSectors.append(U32(sector, i));
            difat = U32(sector, sector.size() - 4);
        }
        std::vector<bool> named(sectorCount);
        QByteArray table;
        table.reserve(fatSectors.size() * sectorSize);
        for (const quint32 sector : fatSectors) {
            if (sector >= sectorCount || named[sector])
                return false;
            named[sector] = true;
            table += Sector(sector);
        }
        fat = ToEntries(table);
        return true;
    }

    // Follows a sector chain; in the mini stream when container is given. A chain that comes
    // back to a sector gives nothing, so no chain is longer than the sectors there are; one
    // that leaves the table or the file ends there.
    QByteArray Chain(quint32 start, const QVector<quint32> &table, qsizetype size,
                     const QByteArray *container = nullptr) const
    {
        const quint32 available = container ? quint32(container->size() / size) : sectorCount;
        std::vector<bool> visited(std::min<qsizetype>(available, table.size()));
        QByteArray out;
        for (quint32 sector = start; sector < visited.size(); sector = table[sector]) {
            if (visited[sector])
                return {};
            visited[sector] = true;
            out += container ? container->mid(qsizetype(sector) * size, size) : Sector(sector);
        }
        return out;
    }

    QByteArray data;
    qsizetype sectorSize = 512;
    quint32 sectorCount = 0;
    QVector<quint32> fat;
    QByteArray directory;
    bool sound = false;
};

// The shared strings (SST and its CONTINUE records) as they are laid out: every string's
// characters, formatting runs and extension must lie within the records.
bool SharedStringsAreSound(const QList<QByteArray> &segments)
{
    if (segments.isEmpty())
        return true;
    qsizetype segment = 0;
    qsizetype at = 8; // total and unique counts
    const auto left = [&] { return segments[segment].size() - at; };
    const auto nextSegment = [&] {
        ++segment;
        at = 0;
        return segment < segments.size();
    };
    // Skips bytes that carry no character-width flag where they continue.
    const auto skip = [&](qint64 bytes) {
        while (bytes > 0) {
            if (left() == 0 && !nextSegment())
                return false;
            const qint64 step = std::min<qint64>(bytes, left());
            at += step;
            bytes -= step;
        }
        return true;
    };
    const quint32 unique = U32(segments[0], 4);
    for (quint32 i = 0; i < unique; ++i) {
        if (left() == 0 && !nextSegment())
            return false;
        if (left() < 3)
            return false;
        qint64 chars = U16(segments[segment], at);
        quint8 flags = quint8(segments[segment][at + 2]);
        at += 3;
        qint64 runs = 0;
        qint64 extension = 0;
        if (flags & 0x08) {
            if (left() < 2)
                return false;
            runs = U16(segments[segment], at);
            at += 2;
        }
        if (flags & 0x04) {
            if (left() < 4)
                return false;
            extension = U32(segments[segment], at);
            at += 4;
        }
        // Characters may go on in the next record, which then starts with a fresh width flag.
        while (chars > 0) {
            const int width = (flags & 0x01) ? 2 : 1;
            const qint64 fit = std::min<qint64>(chars, left() / width);
            at += fit * width;
            chars -= fit;
            if (chars == 0)
                break;
            if (!nextSegment() || left() < 1)
                return false;
            flags = quint8(segments[segment][at]);
            at += 1;
        }
        if (!skip(runs * 4 + extension))
            return false;
    }
    return true;
}

// Walks the records of the workbook globals: each within the stream and of a BIFF8 size, the
// shared strings sound. The active tab of the workbook's window (WINDOW1) comes with it.
bool GlobalsAreSound(const QByteArray &stream, int &activeTab)
{
    activeTab = 0;
    bool windowSeen = false;
    QList<QByteArray> strings;
    bool inStrings = false;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        if (length > 8224 || at + 4 + length > stream.size())
            return false;
        const QByteArray body = stream.mid(at + 4, length);
        if (type == 0x00FC) {
            strings = {body};
            inStrings = true;
        } else if (type == 0x003C && inStrings) {
            strings.append(body);
        } else {
            inStrings = false;
        }
        if (type == 0x003D && length >= 12 && !windowSeen) {
            activeTab = U16(body, 10);
            windowSeen = true;
        }
        if (type == 0x000A) // end of the globals
            return SharedStringsAreSound(strings);
        at += 4 + length;
    }
    return false;
}

QString CellText(quint8 type, qint64 integer, double number, const QString &text)
{
    switch (type) {
    case FREEXL_CELL_INT:
        return QString::number(integer);
    case FREEXL_CELL_DOUBLE:
        return WorkbookText::NumberText(number);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        return text;
    case FREEXL_CELL_DATETIME:
        return text.endsWith(QStringLiteral(" 00:00:00")) ? text.left(text.size() - 9) : text;
    default:
        return QString();
    }
}

// ---- the helper process --------------------------------------------------------------------

// What the helper writes: the magic, then 'N' + the sheet name, 'C' + row, column, type and
// value for every cell with a value, and 'E' at the end. Lengths and numbers little-endian.
class HelperOutput
{
public:
    void Byte(char c) { buffer.push_back(c); }
    void Number(quint64 value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            buffer.push_back(char(value >> (8 * i)));
    }
    void Text(const char *text)
    {
        const size_t length = text ? std::strlen(text) : 0;
        Number(length, 4);
        buffer.append(text ? text : "", length);
    }
    bool Flush()
    {
        for (size_t done = 0; done < buffer.size();) {
            const ssize_t written = ::write(STDOUT_FILENO, buffer.data() + done, buffer.size() - done);
            if (written <= 0)
                return false;
            done += size_t(written);
        }
        buffer.clear();
        return true;
    }
    std::string buffer;
};

int RunHelper(const char *path, unsigned sheet)
{
    const void *handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK)
        return 2;
    unsigned int info = 0;
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN ||
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return 3;
    if (sheet >= sheets)
        sheet = 0;
    if (freexl_select_active_worksheet(handle, quint16(sheet)) != FREEXL_OK)
        return 4;
    HelperOutput out;
    out.buffer.assign(HelperMagic, size_t(HelperMagicSize));
    const char *name = nullptr;
    if (freexl_get_worksheet_name(handle, quint16(sheet), &name) == FREEXL_OK && name) {
        out.Byte('N');
        out.Text(name);
    }
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return 5;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK || value.type == FREEXL_CELL_NULL)
                continue;
            out.Byte('C');
            out.Number(r, 4);
            out.Number(c, 2);
            out.Byte(char(value.type));
            if (value.type == FREEXL_CELL_INT)
                out.Number(quint64(qint64(value.value.int_value)), 8);
            else if (value.type == FREEXL_CELL_DOUBLE) {
                quint64 bits = 0;
                std::memcpy(&bits, &value.value.double_value, sizeof bits);
                out.Number(bits, 8);
            } else
                out.Text(value.value.text_value);
            if (out.buffer.size() > (1u << 20) && !out.Flush())
                return 6;
        }
    }
    out.Byte('E');
    freexl_close(handle);
    return out.Flush() ? 0 : 6;
}

// Runs before main() in every program that reads workbooks; only a process started as the
// helper finds its variable, does its one job and ends without running anything else.
__attribute__((constructor)) void RunAsXlsHelperWhenAsked()
{
    const char *path = std::getenv(HelperFileVariable);
    if (!path)
        return;
    const char *sheet = std::getenv(HelperSheetVariable);
    // Its diagnostics are of no use to anyone; the exit code and the output tell the outcome.
    if (FILE *null = std::fopen("/dev/null", "w"))
        ::dup2(fileno(null), STDERR_FILENO);
    ::_exit(RunHelper(path, sheet ? unsigned(std::strtoul(sheet, nullptr, 10)) : 0));
}

// Reads what the helper wrote into the workbook; false unless it is whole.
bool ReadHelperOutput(const QByteArray &output, Workbook &book)
{
    if (!output.startsWith(QByteArray(HelperMagic, HelperMagicSize)))
        return false;
    qsizetype at = HelperMagicSize;
    const auto take = [&](qsizetype bytes) {
        const bool ok = at + bytes <= output.size();
        at += ok ? bytes : 0;
        return ok;
    };
    const auto text = [&](QString &into) {
        const qsizetype start = at;
        if (!take(4))
            return false;
        const qsizetype length = qsizetype(U32(output, start));
        if (!take(length))
            return false;
        into = QString::fromUtf8(output.constData() + start + 4, length);
        return true;
    };
    while (at < output.size()) {
        const char tag = output[at++];
        if (tag == 'E')
            return at == output.size();
        if (tag == 'N') {
            QString name;
            if (!text(name))
                return false;
            book.SetSheetName(name);
        } else if (tag == 'C') {
            const qsizetype start = at;
            if (!take(7))
                return false;
            const quint32 row = U32(output, start);
            const quint16 col = U16(output, start + 4);
            const quint8 type = quint8(output[start + 6]);
            qint64 integer = 0;
            double number = 0;
            QString value;
            if (type == FREEXL_CELL_INT || type == FREEXL_CELL_DOUBLE) {
                const qsizetype bits = at;
                if (!take(8))
                    return false;
                const quint64 raw = quint64(U32(output, bits)) | quint64(U32(output, bits + 4)) << 32;
                integer = qint64(raw);
                std::memcpy(&number, &raw, sizeof number);
            } else if (!text(value)) {
                return false;
            }
            // A cell beyond a sheet's limits makes the file no workbook, as in an .xlsx.
            if (row >= quint32(Workbook::RowLimit) || col >= Workbook::ColumnLimit)
                return false;
            const QString cellText = CellText(type, integer, number, value);
            book.SetCell(int(row) + 1, int(col) + 1, cellText);
            // A value whose text is empty (a formula's empty result) still takes the cell.
            if (cellText.isEmpty())
                book.SetHeld(int(row) + 1, int(col) + 1, false);
        } else {
            return false;
        }
    }
    return false;
}

} // namespace

bool ReadXlsWorkbook(const QString &path, Workbook &book)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const CompoundFile compound(file.readAll());
    file.close();
    const QByteArray stream = compound.Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    int activeTab = 0;
    if (stream.isEmpty() || !GlobalsAreSound(stream, activeTab))
        return false;

    QProcess helper;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(HelperFileVariable), path);
    environment.insert(QString::fromLatin1(HelperSheetVariable), QString::number(activeTab));
    helper.setProcessEnvironment(environment);
    helper.setStandardInputFile(QProcess::nullDevice());
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(QStringLiteral("/proc/self/exe"), {});
    if (!helper.waitForStarted(HelperTimeLimitMs))
        return false;
    if (!helper.waitForFinished(HelperTimeLimitMs)) {
        helper.kill();
        helper.waitForFinished(1000);
        return false;
    }
    if (helper.exitStatus() != QProcess::NormalExit || helper.exitCode() != 0)
        return false;
    return ReadHelperOutput(helper.readAllStandardOutput(), book);
}
