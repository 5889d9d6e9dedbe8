// .xls (BIFF in a compound file) through FreeXL. FreeXL does not tell which sheet the
// workbook marks active, so that one value is read from the workbook stream here.
#include "Workbook.h"
#include "WorkbookReaders.h"

#include <QFile>
#include <QVector>
#include <freexl.h>

namespace {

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

// Just enough of the compound file format to read one stream by name.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray bytes)
        : data(std::move(bytes))
    {}

    QByteArray Stream(const QList<QString> &names) const
    {
        if (data.size() < 512 || !data.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            return {};
        const int shift = U16(data, 0x1E);
        if (shift < 7 || shift > 16)
            return {};
        const qsizetype sectorSize = qsizetype(1) << shift;
        const QVector<quint32> fat = ReadFat(sectorSize);
        const QByteArray directory = Chain(U32(data, 0x30), fat, sectorSize);
        const quint32 miniCutoff = U32(data, 0x38);
        QByteArray root;
        for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
            const int nameBytes = U16(directory, at + 0x40);
            if (nameBytes < 2 || nameBytes > 64)
                continue;
            const QString name =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(directory.constData() + at), nameBytes / 2 - 1);
            const int type = quint8(directory[at + 0x42]);
            const quint32 start = U32(directory, at + 0x74);
            const quint32 size = U32(directory, at + 0x78);
            if (type == 5) {
                root = Chain(start, fat, sectorSize);
            } else if (type == 2 && names.contains(name)) {
                QByteArray stream;
                if (size < miniCutoff) {
                    const QVector<quint32> miniFat = ToEntries(Chain(U32(data, 0x3C), fat, sectorSize));
                    stream = Chain(start, miniFat, 64, &root);
                } else {
                    stream = Chain(start, fat, sectorSize);
                }
                return stream.left(size);
            }
        }
        return {};
    }

private:
    static QVector<quint32> ToEntries(const QByteArray &bytes)
    {
        QVector<quint32> entries(bytes.size() / 4);
        for (qsizetype i = 0; i < entries.size(); ++i)
            entries[i] = U32(bytes, i * 4);
        return entries;
    }

    QByteArray Sector(quint32 index, qsizetype sectorSize) const
    {
        const qsizetype at = (qsizetype(index) + 1) * sectorSize;
        if (at + sectorSize > data.size())
            return {};
        return data.mid(at, sectorSize);
    }

    QVector<quint32> ReadFat(qsizetype sectorSize) const
    {
        QVector<quint32> fatSectors;
        for (int i = 0; i < 109; ++i)
            fatSectors.append(U32(data, 0x4C + i * 4));
        quint32 difat = U32(data, 0x44);
        // A crafted count or a loop in the chain must not run past the sectors the file has.
        const quint32 sectors = quint32(data.size() / sectorSize);
        for (quint32 n = std::min(U32(data, 0x48), sectors); n > 0 && difat < 0xFFFFFFFA; --n) {
            const QByteArray sector = Sector(difat, sectorSize);
            if (sector.isEmpty())
                break;
            for (qsizetype i = 0; i + 4 < sector.size(); i += 4)
                fatSectors.append(U32(sector, i));
            difat = U32(sector, sector.size() - 4);
        }
        QByteArray fat;
        const quint32 count = U32(data, 0x2C);
        for (quint32 i = 0; i < count && i < quint32(fatSectors.size()); ++i)
            fat += Sector(fatSectors[i], sectorSize);
        return ToEntries(fat);
    }

    // Follows a sector chain; in the mini stream when container is given. Loops end.
    QByteArray Chain(quint32 start, const QVector<quint32> &table, qsizetype sectorSize,
                     const QByteArray *container = nullptr) const
    {
        QByteArray out;
        quint32 sector = start;
        for (qsizetype steps = 0; sector < quint32(table.size()) && steps <= table.size(); ++steps) {
            if (container) {
                const qsizetype at = qsizetype(sector) * sectorSize;
                if (at + sectorSize > container->size())
                    break;
                out += container->mid(at, sectorSize);
            } else {
                const QByteArray bytes = Sector(sector, sectorSize);
                if (bytes.isEmpty())
                    break;
                out += bytes;
            }
            sector = table[sector];
        }
        return out;
    }

    QByteArray data;
};

// The active tab of the workbook's window (WINDOW1 record of the globals); 0 when none.
int ActiveTab(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stream = CompoundFile(file.readAll()).Stream({QStringLiteral("Workbook"), QStringLiteral("Book")});
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = U16(stream, at);
        const quint16 length = U16(stream, at + 2);
        if (type == 0x003D && length >= 12)
            return U16(stream, at + 4 + 10);
        if (type == 0x000A) // end of the globals
            break;
        at += 4 + length;
    }
    return 0;
}

struct FreeXlHandle
{
    const void *handle = nullptr;
    ~FreeXlHandle()
    {
        if (handle)
            freexl_close(handle);
    }
};

QString CellText(const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return WorkbookText::NumberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    case FREEXL_CELL_DATETIME: {
        const QString text = QString::fromUtf8(value.value.text_value);
        return text.endsWith(QStringLiteral(" 00:00:00")) ? text.left(text.size() - 9) : text;
    }
    default:
        return QString();
    }
}

} // namespace

bool ReadXlsWorkbook(const QString &path, Workbook &book)
{
    FreeXlHandle xls;
    if (freexl_open(QFile::encodeName(path).constData(), &xls.handle) != FREEXL_OK)
        return false;
    unsigned int info = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK || info != FREEXL_BIFF_PLAIN)
        return false;
    unsigned int sheets = 0;
    if (freexl_get_info(xls.handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return false;
    int active = ActiveTab(path);
    if (active < 0 || unsigned(active) >= sheets)
        active = 0;
    if (freexl_select_active_worksheet(xls.handle, quint16(active)) != FREEXL_OK)
        return false;
    const char *name = nullptr;
    if (freexl_get_worksheet_name(xls.handle, quint16(active), &name) == FREEXL_OK && name)
        book.SetSheetName(QString::fromUtf8(name));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(xls.handle, &rows, &columns) != FREEXL_OK)
        return false;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(xls.handle, r, c, &value) == FREEXL_OK)
                book.SetCell(int(r) + 1, int(c) + 1, CellText(value));
        }
    }
    return true;
}
