/*
 * Converts between the fixed-layout card message and its text fields, and plays a card reader
 * whose card is a JSON file in a folder. OpenPort sets the state that the later find, select and
 * read calls check, and SetPhotoPath must come before ReadMsg if the photo is wanted. ReadMsg
 * fills an IdCardRecord from the JSON and encodes it with Build, so its callers decode it with
 * Parse like any other card message. The folder comes from the settings when the reader is
 * created.
 */
#include "IdCardReader.h"

#include "AppSettings.h"
#include "Json.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A field that starts beyond a short record is empty, and mid clips one that is cut off partway.
// Without a NUL the full width is taken.
QString readField(const QByteArray &record, IdCardRecord::Field field)
{
    if (field.offset >= record.size())
        return QString();
    const QByteArray slice = record.mid(field.offset, field.width);
    const qsizetype end = slice.indexOf('\0');
    return FromCp936(end < 0 ? slice : slice.left(end));
}

// Cuts code page 936 bytes to at most max bytes without splitting a double-byte character.
QByteArray cutBytes(const QByteArray &bytes, int max)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        // A lead byte of 0x81 or above takes the next byte with it; a lone one at the end counts
        // as one byte. With max 5, three Chinese characters (6 bytes) stop at 4, since 4 + 2
        // exceeds 5.
        const int step = (uchar(bytes.at(i)) >= 0x81 && i + 1 < bytes.size()) ? 2 : 1;
        if (i + step > max)
            break;
        i += step;
    }
    return bytes.left(i);
}

// Expects a record already filled with zeros: the terminator is whatever follows the text, not
// something written here.
void writeField(QByteArray &record, IdCardRecord::Field field, const QString &text)
{
    // One byte stays for the terminating NUL.
    const QByteArray bytes = cutBytes(ToCp936(text), field.width - 1);
    // Replaces exactly as many bytes as it inserts, so the record keeps its size and later fields
    // keep their offsets.
    record.replace(field.offset, bytes.size(), bytes);
}

} // namespace

IdCardRecord IdCardRecord::Parse(const QByteArray &record)
{
    IdCardRecord card;
    card.name = readField(record, Name);
    card.gender = readField(record, Gender);
    card.nation = readField(record, Nation);
    card.birthDate = readField(record, BirthDate);
    card.address = readField(record, Address);
    card.idNumber = readField(record, IDNumber);
    card.authority = readField(record, Authority);
    card.validityBegin = readField(record, ValidityBegin);
    card.validityEnd = readField(record, ValidityEnd);
    return card;
}

// The last field ends at 236 + 18 = 254; the other 293 of the 547 bytes stay zero.
QByteArray IdCardRecord::Build(const IdCardRecord &card)
{
    QByteArray record(Size, '\0');
    writeField(record, Name, card.name);
    writeField(record, Gender, card.gender);
    writeField(record, Nation, card.nation);
    writeField(record, BirthDate, card.birthDate);
    writeField(record, Address, card.address);
    writeField(record, IDNumber, card.idNumber);
    writeField(record, Authority, card.authority);
    writeField(record, ValidityBegin, card.validityBegin);
    writeField(record, ValidityEnd, card.validityEnd);
    return record;
}

// The parameter hides the member of the same name, so code added to the body would see the
// moved-from parameter.
IdCardReaderStandIn::IdCardReaderStandIn(QString folder)
    : folder(std::move(folder))
{}

int IdCardReaderStandIn::FindReader()
{
    Calls << QStringLiteral("FindReader");
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? Port : 0;
}

// The option setters just log their call; SetPhotoPath is the one that also keeps a value.
void IdCardReaderStandIn::SetPhotoType(int)
{
    Calls << QStringLiteral("SetPhotoType");
}
void IdCardReaderStandIn::SetPhotoName(int)
{
    Calls << QStringLiteral("SetPhotoName");
}

void IdCardReaderStandIn::SetPhotoPath(int, const QString &path)
{
    Calls << QStringLiteral("SetPhotoPath");
    photoFolder = path;
}

void IdCardReaderStandIn::SetSexType(int)
{
    Calls << QStringLiteral("SetSexType");
}
void IdCardReaderStandIn::SetNationType(int)
{
    Calls << QStringLiteral("SetNationType");
}
void IdCardReaderStandIn::SetBornType(int)
{
    Calls << QStringLiteral("SetBornType");
}
void IdCardReaderStandIn::SetUserLifeBType(int)
{
    Calls << QStringLiteral("SetUserLifeBType");
}
void IdCardReaderStandIn::SetUserLifeEType(int, int)
{
    Calls << QStringLiteral("SetUserLifeEType");
}

// Overwrites the open state each time, so a failed call also closes a port opened earlier.
int IdCardReaderStandIn::OpenPort(int port)
{
    Calls << QStringLiteral("OpenPort");
    portOpen = port == Port && QFileInfo(folder).isDir();
    return portOpen ? 0 : 1;
}

int IdCardReaderStandIn::SetMaxRFByte(int port, int, int)
{
    Calls << QStringLiteral("SetMaxRFByte");
    return portOk(port) ? 0 : 1;
}

// manage is filled with its 4 zero bytes even on failure. 128 covers both a closed port and a
// missing card.
int IdCardReaderStandIn::StartFindIDCard(int port, QByteArray &manage, int)
{
    Calls << QStringLiteral("StartFindIDCard");
    manage = QByteArray(4, '\0');
    return portOk(port) && cardPresent() ? 0 : 128;
}

// Does not check that StartFindIDCard ran first; tests can see the order in Calls.
int IdCardReaderStandIn::SelectIDCard(int port, QByteArray &serial, int)
{
    Calls << QStringLiteral("SelectIDCard");
    serial = QByteArray(8, '\0');
    return portOk(port) && cardPresent() ? 0 : 129;
}

// Returns 1 for a port that is wrong or not open, 65 for card data that cannot be read or is not a
// JSON object, and 0 on success. The record is zero-filled first, so it has its full size on each
// path.
int IdCardReaderStandIn::ReadMsg(int port, int, QByteArray &record)
{
    Calls << QStringLiteral("ReadMsg");
    record = QByteArray(IdCardRecord::Size, '\0');
    if (!portOk(port))
        return 1;
    QFile file(QDir(folder).filePath(CardFileName()));
    Json card;
    if (!file.open(QIODevice::ReadOnly) || !ParseJson(file.readAll(), card) || !card.is_object())
        return 65;
    // A missing key gives an empty field instead of failing the read.
    auto text = [&card](const char *key) {
        const auto it = card.find(key);
        return it == card.end() ? QString() : JsonText(*it);
    };
    IdCardRecord fields;
    fields.name = text("name");
    fields.gender = text("gender");
    fields.nation = text("nation");
    fields.birthDate = text("birthdate");
    fields.address = text("address");
    fields.idNumber = text("idnumber");
    fields.authority = text("authority");
    fields.validityBegin = text("validitybegin");
    fields.validityEnd = text("validityend");
    record = IdCardRecord::Build(fields);

    // The photo is written like the real reader does, into the folder it was given.
    const QString photo = text("photo");
    if (!photo.isEmpty() && !photoFolder.isEmpty()) {
        const QString target = QDir(photoFolder).filePath(PhotoFileName());
        // QFile::copy does not overwrite, so the previous card's photo has to go first.
        QFile::remove(target);
        // Just the file name of the entry is used, which keeps the lookup inside the card folder.
        // The copy's outcome does not affect the return code.
        QFile::copy(QDir(folder).filePath(QFileInfo(photo).fileName()), target);
    }
    return 0;
}

bool IdCardReaderStandIn::cardPresent() const
{
    return QFileInfo::exists(QDir(folder).filePath(CardFileName()));
}

QString IdCardReaderFolderSetting()
{
    const AppSettings &settings = AppSettings::Instance();
    const QString folder = TrimText(settings.Value(QStringLiteral("IDCard"), QStringLiteral("StandInFolder")));
    // An empty setting must return here. Joined to the base it would name the settings folder,
    // which exists, and FindReader would report a reader.
    if (folder.isEmpty() || QDir::isAbsolutePath(folder))
        return folder;
    // With settings in /opt/app/app.ini, "card" becomes /opt/app/card; without a loaded file the
    // current directory is the base.
    const QString base =
        settings.LoadedPath().isEmpty() ? QDir::currentPath() : QFileInfo(settings.LoadedPath()).absolutePath();
    return QDir(base).filePath(folder);
}

std::unique_ptr<IdCardReader> CreateIdCardReader()
{
    return std::make_unique<IdCardReaderStandIn>(IdCardReaderFolderSetting());
}
