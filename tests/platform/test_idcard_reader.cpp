#include "AppSettings.h"
#include "IdCardReader.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A failed ASSERT leaves only this helper, not the calling test, which goes on without the file.
// The data is flushed and the file closed when the QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

IdCardRecord sampleCard()
{
    IdCardRecord card;
    card.name = QStringLiteral("张三");
    card.gender = QStringLiteral("男");
    card.nation = QStringLiteral("汉");
    card.birthDate = QStringLiteral("20080102");
    card.address = QStringLiteral("北京市东城区某某路12号");
    card.idNumber = QStringLiteral("110101200801020011");
    card.authority = QStringLiteral("北京市公安局东城分局");
    card.validityBegin = QStringLiteral("20200101");
    card.validityEnd = QStringLiteral("长期");
    return card;
}

} // namespace

TEST(IdCardRecordTest, BuildAndParseKeepEveryField)
{
    const IdCardRecord card = sampleCard();
    const QByteArray record = IdCardRecord::Build(card);
    ASSERT_EQ(record.size(), IdCardRecord::Size);
    // Fields sit at their fixed places in code page 936.
    EXPECT_EQ(record.mid(148, 18), QByteArray("110101200801020011"));
    // Each of the two characters takes two bytes in this code page, so the name fills bytes 0 to 3
    // of the record.
    EXPECT_EQ(record.mid(0, 4), ToCp936(QStringLiteral("张三")));

    const IdCardRecord back = IdCardRecord::Parse(record);
    EXPECT_EQ(back.name, card.name);
    EXPECT_EQ(back.gender, card.gender);
    EXPECT_EQ(back.nation, card.nation);
    EXPECT_EQ(back.birthDate, card.birthDate);
    EXPECT_EQ(back.address, card.address);
    EXPECT_EQ(back.idNumber, card.idNumber);
    EXPECT_EQ(back.authority, card.authority);
    EXPECT_EQ(back.validityBegin, card.validityBegin);
    EXPECT_EQ(back.validityEnd, card.validityEnd);
}

TEST(IdCardRecordTest, FieldWithoutTerminatorStopsAtItsWidth)
{
    // Starts from all NULs, so fields not set below read as empty.
    QByteArray record(IdCardRecord::Size, '\0');
    record.replace(0, 32, QByteArray(32, 'A'));   // name fills its whole width
    // The explicit length keeps the NUL, which a plain literal would lose. The name covers bytes 0
    // to 31 and the gender starts at 32, so a parser that looked only for a NUL would return the
    // name with an M on its end.
    record.replace(32, 2, QByteArray("M\0", 2));  // gender follows directly
    record.replace(236, 18, QByteArray(18, '9')); // the last field, no NUL either
    const IdCardRecord card = IdCardRecord::Parse(record);
    EXPECT_EQ(card.name, QString(32, u'A'));
    EXPECT_EQ(card.gender, QStringLiteral("M"));
    EXPECT_EQ(card.validityEnd, QString(18, u'9'));

    // A short buffer gives empty fields, never a read past its end.
    const IdCardRecord cut = IdCardRecord::Parse(record.left(40));
    EXPECT_EQ(cut.gender, QStringLiteral("M"));
    EXPECT_TRUE(cut.address.isEmpty());
}

TEST(IdCardRecordTest, BuildCutsLongTextOnWholeCharacters)
{
    IdCardRecord card;
    card.gender = QStringLiteral("男男男"); // 6 bytes; the field keeps 5 and a NUL
    const QByteArray record = IdCardRecord::Build(card);
    // Two characters use 4 of the 5 bytes; the third would fit only by half and is dropped whole.
    // The NUL then follows at byte 32 + 4 = 36.
    EXPECT_EQ(IdCardRecord::Parse(record).gender, QStringLiteral("男男"));
    EXPECT_EQ(record.at(36), '\0');
}

TEST(IdCardReaderStandInTest, NoFolderMeansNoReader)
{
    IdCardReaderStandIn none{QString()};
    EXPECT_EQ(none.FindReader(), 0);
    IdCardReaderStandIn missing{QStringLiteral("/nonexistent/card/folder")};
    EXPECT_EQ(missing.FindReader(), 0);
    // The port number is refused as well, so skipping FindReader does not get round the missing
    // folder.
    EXPECT_NE(missing.OpenPort(IdCardReaderStandIn::Port), 0);
}

TEST(IdCardReaderStandInTest, ReadsTheCardAndWritesItsPhoto)
{
    QTemporaryDir cardDir, photoDir;
    // The folder exists but is empty: that is enough for a reader to be found, while finding a
    // card fails until card.json is there.
    IdCardReaderStandIn reader(cardDir.path());
    const int port = reader.FindReader();
    ASSERT_EQ(port, IdCardReaderStandIn::Port);
    reader.SetPhotoPath(1, photoDir.path());
    ASSERT_EQ(reader.OpenPort(port), 0);
    ASSERT_EQ(reader.SetMaxRFByte(port, 80, 0), 0);
    QByteArray manage, serial, record;
    EXPECT_NE(reader.StartFindIDCard(port, manage, 0), 0); // no card yet

    writeFile(cardDir.filePath("face.jpg"), "JPEGDATA");
    writeFile(cardDir.filePath("card.json"),
              R"({"name":"李四","gender":"女","nation":"回","birthdate":"2009-03-04","address":"上海",)"
              R"("idnumber":"310101200903040022","authority":"上海公安","validitybegin":"2019.01.01",)"
              R"("validityend":"2029.01.01","photo":"../face.jpg"})");
    // The same open reader now succeeds, so the folder is looked at on each search and a card can
    // be laid down after the port was opened.
    ASSERT_EQ(reader.StartFindIDCard(port, manage, 0), 0);
    EXPECT_EQ(manage.size(), 4);
    ASSERT_EQ(reader.SelectIDCard(port, serial, 0), 0);
    EXPECT_EQ(serial.size(), 8);
    ASSERT_EQ(reader.ReadMsg(port, 0, record), 0);
    const IdCardRecord card = IdCardRecord::Parse(record);
    EXPECT_EQ(card.name, QStringLiteral("李四"));
    EXPECT_EQ(card.idNumber, QStringLiteral("310101200903040022"));
    // The date comes back with its dots, as written in card.json; its 10 characters fit the
    // 18-byte field.
    EXPECT_EQ(card.validityEnd, QStringLiteral("2029.01.01"));

    // The photo name is taken as a plain file name inside the card folder.
    QFile photo(photoDir.filePath("tmp.JPG"));
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), QByteArray("JPEGDATA"));
}

TEST(IdCardReaderStandInTest, FolderComesFromTheSettingsFile)
{
    QTemporaryDir dir;
    writeFile(dir.filePath("Velantro_Sports_Cloud.ini"), "[IDCard]\nStandInFolder=cards\n");
    AppSettings &settings = AppSettings::Instance();
    // The settings object is shared by the whole process, so the path loaded before is kept for
    // restoring it below.
    const QString before = settings.LoadedPath();
    ASSERT_TRUE(settings.Load(dir.filePath("Velantro_Sports_Cloud.ini")));
    // The relative folder name is resolved against the folder of the settings file, not the
    // current directory.
    EXPECT_EQ(IdCardReaderFolderSetting(), QDir(dir.path()).filePath("cards"));
    EXPECT_EQ(CreateIdCardReader()->FindReader(), 0); // the folder does not exist yet
    QDir(dir.path()).mkdir("cards");
    // A new reader is created for each check, and the folder made in between turns the result from
    // 0 into the port.
    EXPECT_EQ(CreateIdCardReader()->FindReader(), IdCardReaderStandIn::Port);
    // Clearing comes first, so that nothing of the temporary file stays behind when no settings
    // were loaded before.
    settings.Clear();
    if (!before.isEmpty())
        settings.Load(before);
}

TEST(IdCardReaderStandInTest, TheDemoCardReads)
{
    QTemporaryDir photoDir;
    // The macro is a string literal, joined to the folder name at compile time.
    IdCardReaderStandIn reader(QStringLiteral(VSC_CONFIG_DIR "/idcard-demo"));
    const int port = reader.FindReader();
    ASSERT_NE(port, 0);
    reader.SetPhotoPath(1, photoDir.path());
    QByteArray manage, serial, record;
    ASSERT_EQ(reader.OpenPort(port), 0);
    // SetMaxRFByte and SelectIDCard are left out here; the read works without them.
    ASSERT_EQ(reader.StartFindIDCard(port, manage, 0), 0);
    ASSERT_EQ(reader.ReadMsg(port, 0, record), 0);
    const IdCardRecord card = IdCardRecord::Parse(record);
    EXPECT_EQ(card.idNumber.size(), 18);
    EXPECT_FALSE(card.name.isEmpty());
    // The photo must decode as a picture, which goes further than the byte comparison in the test
    // with the made-up card.
    EXPECT_FALSE(QImage(photoDir.filePath("tmp.JPG")).isNull());
}
