#pragma once
// The second-generation ID-card reader, as the card frame drives it: find the reader,
// set the output options, open the port, find, select and read the card.
// Return codes follow the reader library: 0 is success.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class IdCardReader
{
public:
    virtual ~IdCardReader() = default;

    // The reader's port number, 0 when no reader is attached.
    virtual int FindReader() = 0;

    virtual void SetPhotoType(int type) = 0;
    virtual void SetPhotoName(int kind) = 0;
    // Folder the card photo "tmp.JPG" is written to.
    virtual void SetPhotoPath(int kind, const QString &folder) = 0;
    virtual void SetSexType(int type) = 0;
    virtual void SetNationType(int type) = 0;
    virtual void SetBornType(int type) = 0;
    virtual void SetUserLifeBType(int type) = 0;
    virtual void SetUserLifeEType(int type, int longTermType) = 0;

    virtual int OpenPort(int port) = 0;
    virtual int SetMaxRFByte(int port, int maxBytes, int flag) = 0;
    // manage: 4 bytes; serial: 8 bytes.
    virtual int StartFindIDCard(int port, QByteArray &manage, int flag) = 0;
    virtual int SelectIDCard(int port, QByteArray &serial, int flag) = 0;
    // record: the card message, IdCardRecord::Size bytes.
    virtual int ReadMsg(int port, int flag, QByteArray &record) = 0;
};

// The card message: nine NUL-terminated code page 936 strings at fixed places.
struct IdCardRecord
{
    static constexpr int Size = 547;
    struct Field
    {
        int offset;
        int width;
    };
    static constexpr Field Name{0, 32};
    static constexpr Field Gender{32, 6};
    static constexpr Field Nation{38, 20};
    static constexpr Field BirthDate{58, 18};
    static constexpr Field Address{76, 72};
    static constexpr Field IDNumber{148, 38};
    static constexpr Field Authority{186, 32};
    static constexpr Field ValidityBegin{218, 18};
    static constexpr Field ValidityEnd{236, 18};

    QString name, gender, nation, birthDate, address, idNumber, authority, validityBegin, validityEnd;

    // Each field is read up to its NUL and never past its own width.
    static IdCardRecord Parse(const QByteArray &record);
    // The inverse, for the stand-in reader: text cut to the width, whole characters only.
    static QByteArray Build(const IdCardRecord &card);
};

// A reader that takes its card from a folder: "card.json" describes the card on the reader
// (keys name, gender, nation, birthdate, address, idnumber, authority, validitybegin,
// validityend, photo: a picture file in the same folder). No folder: no reader.
class IdCardReaderStandIn final : public IdCardReader
{
public:
    explicit IdCardReaderStandIn(QString folder);

    int FindReader() override;
    void SetPhotoType(int type) override;
    void SetPhotoName(int kind) override;
    void SetPhotoPath(int kind, const QString &folder) override;
    void SetSexType(int type) override;
    void SetNationType(int type) override;
    void SetBornType(int type) override;
    void SetUserLifeBType(int type) override;
    void SetUserLifeEType(int type, int longTermType) override;
    int OpenPort(int port) override;
    int SetMaxRFByte(int port, int maxBytes, int flag) override;
    int StartFindIDCard(int port, QByteArray &manage, int flag) override;
    int SelectIDCard(int port, QByteArray &serial, int flag) override;
    int ReadMsg(int port, int flag, QByteArray &record) override;

    static constexpr int Port = 1001;
    static QString CardFileName() { return QStringLiteral("card.json"); }
    static QString PhotoFileName() { return QStringLiteral("tmp.JPG"); }

    // The calls made so far, by name, for tests that check the order.
    QStringList Calls;

private:
    bool cardPresent() const;
    bool portOk(int port) const { return port == Port && portOpen; }

    QString folder;
    QString photoFolder;
    bool portOpen = false;
};

// The reader named in the settings file ([IDCard] StandInFolder; relative to the settings
// file's folder). Without one every search reports no reader.
std::unique_ptr<IdCardReader> CreateIdCardReader();
QString IdCardReaderFolderSetting();
