#pragma once
// The ID-card reader frame: polls the card reader once a second, shows the card over a
// card face, and hands each card to its host or to the card actions (register, link,
// declare, update by ID number).

#include "IDCardData.h"
#include "Json.h"

#include <QFrame>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class IdCardReader;
class ProgramTimer;
class QLabel;
class QToolButton;
class TDM;
struct CardStatusRows;

struct IDCardWorkFlags
{
    int Step = 0; // 1 restart, 7 stopped, 8 read, 9 show, 10 act, 13 next
};

// The end year of a validity text: the year of its last date ("2030", "2030-01-01",
// "20100101-20300101"); the long-term validity "长期" counts as 9999; -1 when no year can be read.
int ValidityEndYear(const QString &validity);
// The card carries newer data than the stored record (the status reply's validity and authority).
bool CardIsNewer(const QString &cardValidity, const QString &cardAuthority, const QString &storedValidity,
                 const QString &storedAuthority);
// The address as the card label shows it: broken after 29 bytes of code page 936 (28 when
// byte 30 ends a double-byte character) when it is longer than 30 bytes.
QString WrapCardAddress(const QString &address);

class TIDCard_Frame final : public QFrame
{
    Q_OBJECT

public:
    using AthleteAddedFunc =
        std::function<void(const QString &athleteID, const QString &name, const QString &unit, const QString &sport)>;
    using TextFunc = std::function<void(const QString &text)>;
    using FrameFunc = std::function<void(TIDCard_Frame *frame)>;

    explicit TIDCard_Frame(QWidget *parent = nullptr);
    ~TIDCard_Frame() override;

    // The reader the frame polls; by default the one the settings name.
    void SetCardReader(std::unique_ptr<IdCardReader> reader);
    IdCardReader *CardReader() const { return reader.get(); }

    // Set-up and context.
    void AttachIDCardReader(int athleteType, const QString &unit, QWidget *hostControl, quint8 flag, int labelFontSize,
                            const QString &sport);
    void SetHostControl(QWidget *control) { HostControl = control; }
    void SetCardLabelFontSize(int size);
    void SetRegistrationContext(int athleteType, const QString &unit, const QString &sport);
    void SetRegistrationContextForSchool(int athleteType, const QString &unit, const QString &schoolID,
                                         const QString &sport);
    void SetIDCardWorkMode(int mode);
    void SetIDCardOption(int value);
    void SetMaxFailedReads(int n);
    void DisableAutoClose() { AutoCloseAllowed = false; }

    // Reading.
    void StartIDCardReader(bool continuous);
    void StopIDCardReader(bool byUser);
    void ResetIDCardReader();
    void PauseIDCardTimer();
    void ResumeIDCardTimer();
    bool IsIDCardReading() const { return Reading; }
    // A card is read and handed on once while it lies on the reader; lifted and laid again it is a
    // new reading, and so is the card lying there at a start. A host that could not take the card
    // it was handed (or wants it taken again) has the card lying there read anew.
    void ReadLyingCardAgain()
    {
        cardHandedOn = false;
        readAgainOnly = false;
    }
    void ResetFailedReads() { CardData.FailedReads = 0; }
    // The service gave no answer about the card lying there: it is asked about again while the card
    // stays, each time after twice the wait before (up to RetryLongestInterval), with no new sound
    // and no new reading. Lifted and laid again, the card is a new reading.
    void RetryLyingCardLater();
    bool RetryPending() const { return !retryNumber.isEmpty(); }

    // Card data and display.
    QString GetCardName() const { return CardData.Name; }
    QString GetCardGender() const { return CardData.Gender; }
    void ClearCardData();
    void ClearCardDisplay();
    void ShowCardData();
    int ReadIDCard();
    void LookupIDCardNumber(const QString &athleteID);
    void SetCardDataBase64(const QString &name, const QString &gender, const QString &nation, const QString &birthDate,
                           const QString &address, const QString &idNumber, const QString &authority,
                           const QString &validity, const QString &photo);
    void ShowCardValues(const QString &name, const QString &gender, const QString &nation, const QString &birthDate,
                        const QString &address, const QString &idNumber, const QString &authority,
                        const QString &validity, const QByteArray &photo);
    void ProcessIDCard(const QString &idNumber, const QString &name);

    // Callbacks.
    void SetOnAthleteAdded(AthleteAddedFunc f) { OnAthleteAdded = std::move(f); }
    void SetOnIDCardLinked(TextFunc f) { OnIDCardLinked = std::move(f); }
    void SetOnAthleteDeclared(TextFunc f) { OnAthleteDeclared = std::move(f); }
    void SetOnIDCardUpdated(TextFunc f) { OnIDCardUpdated = std::move(f); }
    void SetOnIDNumberRead(TextFunc f) { OnIDNumberRead = std::move(f); }
    void SetOnReadStart(FrameFunc f) { OnReadStart = std::move(f); }
    void SetOnReadStop(FrameFunc f) { OnReadStop = std::move(f); }
    void SetOnReadTimeout(FrameFunc f) { OnReadTimeout = std::move(f); }
    // Asked before a reading acts on the service for a record (registers, links, declares,
    // updates), all of which the host shows next: false leaves the card's record as it is.
    void SetOnCardMayAct(std::function<bool()> f) { OnCardMayAct = std::move(f); }

    // Handlers.
    void ReadIDCardTimerTimer();
    void AutoCloseTimerTimer();
    void btnCloseClick() { StopIDCardReader(true); }

    // State.
    bool Reading = false;
    bool Continuous = false;
    bool AutoCloseAllowed = true;
    int AutoCloseInterval = 10000;
    int AutoCloseTickLimit = 10;
    int AutoCloseTicks = 0;
    int MaxFailedReads = 30;
    int RetryFirstInterval = 2000;    // ms
    int RetryLongestInterval = 60000; // ms
    int ReaderPort = 0;
    int WorkMode = 0;
    int AthleteType = -1;
    QString Unit;
    QString Sport;
    QString SchoolID;
    QPointer<QWidget> HostControl;
    bool HostShownByFrame = false;
    quint8 AttachFlag = 0;
    int IDCardOption = 0;
    IDCardDataStru CardData;
    IDCardWorkFlags WorkFlags;

    AthleteAddedFunc OnAthleteAdded;
    TextFunc OnIDCardLinked;
    TextFunc OnAthleteDeclared;
    TextFunc OnIDCardUpdated;
    TextFunc OnIDNumberRead;
    FrameFunc OnReadStart;
    FrameFunc OnReadStop;
    FrameFunc OnReadTimeout;
    std::function<bool()> OnCardMayAct;

    // Components.
    QWidget *IDCard_Layout1 = nullptr;
    QFrame *plButtons = nullptr;
    QToolButton *btnClose = nullptr;
    QLabel *lbStatus = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *ImageID = nullptr;
    QLabel *lbName = nullptr;
    QLabel *lbGender = nullptr;
    QLabel *lbNation = nullptr;
    QLabel *lbBirthDay = nullptr;
    QLabel *lbAddress = nullptr;
    QLabel *lbID = nullptr;
    QLabel *lbOrg = nullptr;
    QLabel *lbTerm = nullptr;
    QLabel *lbError = nullptr;
    ProgramTimer *ReadIDCardTimer = nullptr;
    ProgramTimer *AutoCloseTimer = nullptr;
    ProgramTimer *CardPresenceTimer = nullptr; // looks for the card while the host holds the reading
    ProgramTimer *RetryTimer = nullptr;        // asks again about a card the service did not answer

private:
    void setupUi();
    void stopIfReading();
    void showMessage(const QString &text);
    void setErrorColor(bool odd);
    void placeUnderAddress();
    void removeReaderFiles() const;
    // Opens the reader's port and looks for a card, without reading it.
    enum class CardSearch { PortFailed, NoCard, Found };
    CardSearch findCard();
    void lookForCard();
    void noteReaderEmpty();
    void retryLyingCard();
    void forgetRetry();
    QString photoFolder() const;
    void runTick();
    Json statusRequest(const TDM &dm, const QString &idNumber) const;
    void actAutoAdd(TDM &dm, IDCardDataStru &card);
    void actCollectAndDeclare(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer);
    void actCollect(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer);
    void actQuery(TDM &dm, IDCardDataStru &card, const CardStatusRows &rows, bool newer);
    // True when the card went in.
    bool linkCard(TDM &dm, IDCardDataStru &card, const QString &athleteID);
    void declareRow(TDM &dm, const QString &athleteID);

    std::unique_ptr<IdCardReader> reader;
    QTemporaryDir readerDir; // the reader writes the card photo here; nothing else reads it
    // The card read and handed on lies on the reader still: polls that find it again act on
    // nothing. Its ID number tells it from another card laid between two looks.
    bool cardHandedOn = false;
    QString handedOnNumber;
    bool readAgainOnly = false; // this round's read found the card already handed on
    bool inTick = false;
    QString retryNumber; // the card asked about again, while one is
    int retryInterval = 0;
    int timerChanges = 0; // counts starts and stops by the frame's operations
};
