#include "IDCardFmx.h"

#include "DataModule.h"
#include "DialogService.h"
#include "IdCardReader.h"
#include "ProgramEvents.h"
#include "TextUtil.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QColor ErrorColorOdd = QColor::fromRgba(0xFFDC143C);  // crimson
const QColor ErrorColorEven = QColor::fromRgba(0xFF9400D3); // dark violet
// The address box's place on the card face and the two lines it is drawn for.
constexpr int AddressTop = 99;
constexpr int AddressMinHeight = 30;

QLabel *makeLabel(QWidget *parent, const char *name, int x, int y, int w = 180, int h = 18)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(x, y, w, h);
    label->setStyleSheet(QStringLiteral("color: #00008b")); // dark blue
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The face the card's fields are shown over. A picture, as a printed card face is: whatever lays
// the frame out (a scroll box's edge, a check of what is cut) sees it as one thing to show whole.
QPixmap cardFace(QSize size)
{
    QPixmap face(size);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xb8, 0xc6, 0xd1));
    painter.setBrush(QColor(0xee, 0xf3, 0xf7));
    painter.drawRoundedRect(QRectF(face.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    return face;
}

} // namespace

// ---- helpers ------------------------------------------------------------------------------

QString WrapCardAddress(const QString &address)
{
    if (ToCp936(address).size() <= 30)
        return address;
    // Break after the longest run of whole characters that fills at most 29 code page bytes
    // (28 when byte 30 would end a double-byte character); a character the code page lacks
    // counts as the one byte it would take there and stays in the text.
    qsizetype cut = 0;
    qsizetype bytes = 0;
    while (cut < address.size()) {
        const qsizetype next = address.at(cut).isHighSurrogate() && cut + 1 < address.size() ? cut + 2 : cut + 1;
        const qsizetype width = std::max<qsizetype>(1, ToCp936(address.mid(cut, next - cut)).size());
        if (bytes + width > 29)
            break;
        bytes += width;
        cut = next;
    }
    return address.left(cut) + u'\r' + address.mid(cut);
}

int ValidityEndYear(const QString &validity)
{
    // Only the end of a validity can be long-term.
    if (validity.contains(QStringLiteral("长期")))
        return 9999;
    // The year of the last date: a run of four or more digits starts with its year
    // ("2030", "20300101", "2030-01-01", "2030.01.01"); the month and day runs are shorter.
    int year = -1;
    for (qsizetype i = 0; i < validity.size();) {
        qsizetype j = i;
        while (j < validity.size() && validity.at(j).isDigit() && validity.at(j).unicode() < 128)
            ++j;
        if (j - i >= 4)
            year = validity.mid(i, 4).toInt();
        i = j > i ? j : i + 1;
    }
    return year > 0 ? year : -1;
}

bool CardIsNewer(const QString &cardValidity, const QString &cardAuthority, const QString &storedValidity,
                 const QString &storedAuthority)
{
    if (!storedValidity.isEmpty()) {
        const int card = ValidityEndYear(cardValidity);
        const int stored = ValidityEndYear(storedValidity);
        if (card > 0 && stored > 0 && stored < card)
            return true;
    }
    return !storedAuthority.isEmpty() && storedAuthority != cardAuthority;
}

// ---- frame --------------------------------------------------------------------------------

TIDCard_Frame::TIDCard_Frame(QWidget *parent)
    : QFrame(parent)
    , reader(CreateIdCardReader())
{
    if (TDM *dm = DM())
        SchoolID = dm->SchoolID;
    setupUi();
}

TIDCard_Frame::~TIDCard_Frame() = default;

void TIDCard_Frame::setupUi()
{
    setObjectName(QStringLiteral("IDCard_Frame"));
    resize(320, 268);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    IDCard_Layout1 = new QWidget(this);
    IDCard_Layout1->setObjectName(QStringLiteral("IDCard_Layout1"));
    outer->addWidget(IDCard_Layout1);
    auto *column = new QVBoxLayout(IDCard_Layout1);
    column->setContentsMargins(2, 2, 2, 0);
    column->setSpacing(0);

    // The card face, with the fields placed over it.
    Image2 = new QLabel(IDCard_Layout1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(316, 240);
    column->addWidget(Image2);
    ImageID = new QLabel(Image2);
    ImageID->setObjectName(QStringLiteral("ImageID"));
    ImageID->setGeometry(243, 40, 60, 80);
    ImageID->setScaledContents(true);
    lbName = makeLabel(Image2, "lbName", 54, 45);
    lbGender = makeLabel(Image2, "lbGender", 54, 63, 60);
    lbNation = makeLabel(Image2, "lbNation", 119, 63, 100);
    lbBirthDay = makeLabel(Image2, "lbBirthDay", 54, 81);
    lbAddress = makeLabel(Image2, "lbAddress", 54, AddressTop, 187, AddressMinHeight);
    lbAddress->setWordWrap(true);
    lbAddress->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbID = makeLabel(Image2, "lbID", 104, 0, 200);
    lbOrg = makeLabel(Image2, "lbOrg", 79, 0, 220);
    lbTerm = makeLabel(Image2, "lbTerm", 79, 0, 220);
    lbError = makeLabel(Image2, "lbError", 16, 0, 289);
    setErrorColor(false);
    placeUnderAddress();

    plButtons = new QFrame(IDCard_Layout1);
    plButtons->setObjectName(QStringLiteral("plButtons"));
    plButtons->setFixedHeight(28);
    auto *bar = new QHBoxLayout(plButtons);
    bar->setContentsMargins(0, 0, 0, 0);
    lbStatus = new QLabel(plButtons);
    lbStatus->setObjectName(QStringLiteral("lbStatus"));
    QFont statusFont = lbStatus->font();
    statusFont.setPointSize(14);
    lbStatus->setFont(statusFont);
    lbStatus->setStyleSheet(QStringLiteral("color: #dc143c"));
    btnClose = new QToolButton(plButtons);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setFixedSize(24, 28);
    btnClose->setText(QStringLiteral("×"));
    if (TDM *dm = DM(); dm && dm->ImageList1.size() > 35)
        btnClose->setIcon(dm->ImageList1.at(35));
    bar->addWidget(lbStatus, 1);
    bar->addWidget(btnClose);
    column->addWidget(plButtons);

    ReadIDCardTimer = new ProgramTimer(this);
    ReadIDCardTimer->setObjectName(QStringLiteral("ReadIDCardTimer"));
    ReadIDCardTimer->setInterval(1000);
    AutoCloseTimer = new ProgramTimer(this);
    AutoCloseTimer->setObjectName(QStringLiteral("AutoCloseTimer"));
    AutoCloseTimer->setInterval(AutoCloseInterval);
    CardPresenceTimer = new ProgramTimer(this);
    CardPresenceTimer->setObjectName(QStringLiteral("CardPresenceTimer"));
    ReadIDCardTimer->OnTimeout(this, &TIDCard_Frame::ReadIDCardTimerTimer);
    CardPresenceTimer->OnTimeout(this, [this] {
        if (!inTick)
            lookForCard();
    });
    AutoCloseTimer->OnTimeout(this, &TIDCard_Frame::AutoCloseTimerTimer);
    RetryTimer = new ProgramTimer(this);
    RetryTimer->setObjectName(QStringLiteral("RetryTimer"));
    RetryTimer->setSingleShot(true);
    RetryTimer->OnTimeout(this, &TIDCard_Frame::retryLyingCard);
    connect(btnClose, &QToolButton::clicked, this, &TIDCard_Frame::btnCloseClick);
}

void TIDCard_Frame::SetCardReader(std::unique_ptr<IdCardReader> value)
{
    stopIfReading();
    reader = std::move(value);
    ReaderPort = 0;
}

void TIDCard_Frame::stopIfReading()
{
    if (Reading)
        StopIDCardReader(true);
}

void TIDCard_Frame::AttachIDCardReader(int athleteType, const QString &unit, QWidget *hostControl, quint8 flag,
                                       int labelFontSize, const QString &sport)
{
    OnAthleteAdded = nullptr;
    OnIDCardLinked = nullptr;
    OnAthleteDeclared = nullptr;
    OnIDCardUpdated = nullptr;
    OnIDNumberRead = nullptr;
    OnCardMayAct = nullptr;
    stopIfReading();
    SetHostControl(hostControl);
    SetRegistrationContext(athleteType, unit, sport);
    SetCardLabelFontSize(labelFontSize);
    AttachFlag = flag;
    btnClose->setEnabled(false);
    ClearCardData();
    ClearCardDisplay();
}

void TIDCard_Frame::SetCardLabelFontSize(int size)
{
    // The face is a picture of fixed pixel size with the fields at pixel places, so their size is
    // in pixels too: an address line of 29 code page bytes then fits the box's width.
    for (QLabel *label : {lbName, lbGender, lbNation, lbBirthDay, lbAddress, lbID, lbOrg, lbTerm}) {
        QFont font = label->font();
        if (size > 0)
            font.setPixelSize(size);
        label->setFont(font);
    }
    placeUnderAddress();
}

void TIDCard_Frame::placeUnderAddress()
{
    // The address takes the lines it needs at the labels' font; what lies under it moves down
    // and the face grows by as much, so no field is cut or drawn over another.
    const int height = std::max(AddressMinHeight, lbAddress->heightForWidth(lbAddress->width()));
    lbAddress->resize(lbAddress->width(), height);
    const int below = height - AddressMinHeight;
    lbID->move(lbID->x(), AddressTop + AddressMinHeight + below);
    lbOrg->move(lbOrg->x(), 159 + below);
    lbTerm->move(lbTerm->x(), 178 + below);
    lbError->move(lbError->x(), 210 + below);
    Image2->setFixedSize(316, 240 + below);
    Image2->setPixmap(cardFace(Image2->size()));
}

void TIDCard_Frame::SetRegistrationContext(int athleteType, const QString &unit, const QString &sport)
{
    stopIfReading();
    Unit = unit;
    Sport = sport;
    AthleteType = athleteType;
    SchoolID = DM() ? DM()->SchoolID : QString();
}

void TIDCard_Frame::SetRegistrationContextForSchool(int athleteType, const QString &unit, const QString &schoolID,
                                                    const QString &sport)
{
    stopIfReading();
    Unit = unit;
    Sport = sport;
    AthleteType = athleteType;
    SchoolID = schoolID;
}

void TIDCard_Frame::SetIDCardWorkMode(int mode)
{
    stopIfReading();
    WorkMode = mode;
}

void TIDCard_Frame::SetIDCardOption(int value)
{
    stopIfReading();
    IDCardOption = value;
}

void TIDCard_Frame::SetMaxFailedReads(int n)
{
    if (n > 0)
        MaxFailedReads = n;
}

QString TIDCard_Frame::photoFolder() const
{
    return readerDir.isValid() ? readerDir.path() : QString();
}

void TIDCard_Frame::StartIDCardReader(bool continuous)
{
    if (HostControl && !HostControl->isVisible()) {
        HostControl->show();
        HostShownByFrame = true;
    }
    ClearCardData();
    ClearCardDisplay();
    // Asked to read, the frame reads the card lying there, even one it read before.
    ReadLyingCardAgain();
    ++timerChanges;
    AutoCloseTimer->stop();
    if (continuous && AutoCloseAllowed) {
        AutoCloseTimer->setInterval(AutoCloseInterval);
        AutoCloseTicks = 0;
        AutoCloseTimer->start();
    }
    if (!Reading) {
        ReaderPort = reader ? reader->FindReader() : 0;
        if (ReaderPort == 0) {
            CardData.StatusText = QStringLiteral("未安装身份证阅读器！");
            lbStatus->setText(CardData.StatusText);
            // Nothing to read: the auto-close count has nothing to close either.
            AutoCloseTimer->stop();
            return;
        }
        reader->SetPhotoType(0);
        reader->SetPhotoName(0);
        reader->SetPhotoPath(1, photoFolder());
        Reading = true;
    }
    Continuous = continuous;
    btnClose->setEnabled(true);
    WorkFlags.Step = 8;
    CardPresenceTimer->stop();
    ReadIDCardTimer->start();
    switch (WorkMode) {
    case 3:
        lbStatus->setText(QStringLiteral("自动添加资料模式"));
        break;
    case 4:
        lbStatus->setText(QStringLiteral("身份证采集及申报模式"));
        break;
    case 2:
        lbStatus->setText(QStringLiteral("身份证采集模式"));
        break;
    case 5:
        lbStatus->setText(QStringLiteral("身份证验证模式"));
        break;
    default:
        lbStatus->setText(QStringLiteral("身份证查询模式"));
        break;
    }
    if (OnReadStart)
        OnReadStart(this);
    if (TDM *dm = DM())
        dm->PlaySoundFile(QStringLiteral("readcard.wav"));
}

void TIDCard_Frame::StopIDCardReader(bool byUser)
{
    if (!Reading)
        return;
    ++timerChanges;
    AutoCloseTimer->stop();
    forgetRetry();
    Reading = false;
    WorkFlags.Step = 7;
    if (byUser)
        ClearCardDisplay();
    ReadIDCardTimer->stop();
    CardPresenceTimer->stop();
    btnClose->setEnabled(false);
    lbError->clear();
    lbStatus->clear();
    if (OnReadStop)
        OnReadStop(this);
    if (byUser && HostShownByFrame && HostControl)
        HostControl->hide();
    if (TDM *dm = DM())
        dm->PlaySoundFile(QStringLiteral("sele.wav"));
}

void TIDCard_Frame::ResetIDCardReader()
{
    stopIfReading();
    WorkMode = 0;
}

void TIDCard_Frame::PauseIDCardTimer()
{
    ++timerChanges;
    ReadIDCardTimer->stop();
    // The host holds the desk: what it does with the card is its own now.
    forgetRetry();
    // No card is read while the host holds the reading, but a card lifted meanwhile and put back
    // must not pass for one that stayed.
    if (Reading) {
        CardPresenceTimer->setInterval(ReadIDCardTimer->interval());
        CardPresenceTimer->start();
    }
}

void TIDCard_Frame::ResumeIDCardTimer()
{
    ++timerChanges;
    CardPresenceTimer->stop();
    if (!ReadIDCardTimer->isActive())
        ReadIDCardTimer->start();
}

void TIDCard_Frame::AutoCloseTimerTimer()
{
    // Not while a tick waits for a message or a call: the count resumes after it.
    if (inTick)
        return;
    if (AutoCloseTicks < AutoCloseTickLimit)
        ++AutoCloseTicks;
    else
        ResetIDCardReader();
}

void TIDCard_Frame::ClearCardData()
{
    CardData.KeyText.clear();
    CardData.Name.clear();
    CardData.Gender.clear();
    CardData.Nation.clear();
    CardData.Birthday.clear();
    CardData.Address.clear();
    CardData.IDNumber.clear();
    CardData.IssuingOrg.clear();
    CardData.Validity.clear();
    CardData.StatusText.clear();
    CardData.Photo.clear();
    CardData.ReadFlag = 0;
}

void TIDCard_Frame::ClearCardDisplay()
{
    for (QLabel *label : {lbName, lbGender, lbNation, lbBirthDay, lbAddress, lbID, lbError, lbOrg, lbTerm})
        label->clear();
    ImageID->clear();
    placeUnderAddress();
}

void TIDCard_Frame::ShowCardValues(const QString &name, const QString &gender, const QString &nation,
                                   const QString &birthDate, const QString &address, const QString &idNumber,
                                   const QString &authority, const QString &validity, const QByteArray &photo)
{
    lbName->setText(name);
    lbGender->setText(gender);
    lbNation->setText(nation);
    lbBirthDay->setText(birthDate);
    lbAddress->setText(WrapCardAddress(address).replace(u'\r', u'\n'));
    placeUnderAddress();
    lbID->setText(idNumber);
    lbOrg->setText(authority);
    lbTerm->setText(validity);
    QPixmap picture;
    if (!photo.isEmpty() && picture.loadFromData(photo))
        ImageID->setPixmap(picture);
}

void TIDCard_Frame::ShowCardData()
{
    ShowCardValues(CardData.Name, CardData.Gender, CardData.Nation, CardData.Birthday, CardData.Address,
                   CardData.IDNumber, CardData.IssuingOrg, CardData.Validity, CardData.Photo);
}

void TIDCard_Frame::removeReaderFiles() const
{
    const QString folder = photoFolder();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const char *name : {"wz.txt", "zp.bmp", "zp.jpg", "tmp.JPG"})
        QFile::remove(dir.filePath(QString::fromLatin1(name)));
}

int TIDCard_Frame::ReadIDCard()
{
    CardData.StatusText.clear();
    CardData.ReadFlag = 0;
    // The photo of the previous card must never pass for this one's.
    removeReaderFiles();
    if (ReaderPort == 0 || !reader) {
        CardData.StatusText = QStringLiteral("未检测到身份证阅读器！");
        return 0;
    }
    reader->SetPhotoType(2);
    reader->SetSexType(1);
    reader->SetNationType(1);
    reader->SetBornType(1);
    reader->SetUserLifeBType(0);
    reader->SetUserLifeEType(0, 1);
    const CardSearch search = findCard();
    if (search == CardSearch::PortFailed)
        return 0;
    QByteArray serial(8, '\0');
    if (search == CardSearch::NoCard || reader->SelectIDCard(ReaderPort, serial, 0) != 0) {
        CardData.StatusText = QStringLiteral("请放身份证！");
        noteReaderEmpty();
        return 0;
    }
    QByteArray record(IdCardRecord::Size, '\0');
    if (reader->ReadMsg(ReaderPort, 0, record) != 0) {
        CardData.StatusText = QStringLiteral("身份证读取错误！");
        return 0;
    }
    const IdCardRecord card = IdCardRecord::Parse(record);
    CardData.Name = card.name;
    CardData.Gender = card.gender;
    CardData.Nation = card.nation;
    CardData.Birthday = card.birthDate;
    CardData.Address = card.address;
    CardData.IDNumber = card.idNumber;
    CardData.IssuingOrg = card.authority;
    CardData.Validity = card.validityBegin + u'-' + card.validityEnd;
    QFile photo(QDir(photoFolder()).filePath(IdCardReaderStandIn::PhotoFileName()));
    if (!photo.open(QIODevice::ReadOnly)) {
        // A card without its photo is a failed poll: it counts towards the time-out and
        // does not postpone the auto-close.
        ClearCardData();
        CardData.StatusText = QStringLiteral("身份证照片读取失败，请重放身份证！");
        return 0;
    }
    AutoCloseTicks = 0;
    // The card handed on before and still lying there is read again only to tell it from
    // another card laid in its place between two looks.
    readAgainOnly = cardHandedOn && CardData.IDNumber == handedOnNumber;
    cardHandedOn = true;
    handedOnNumber = CardData.IDNumber;
    CardData.ReadFlag = 1;
    CardData.Photo = photo.readAll();
    photo.close();
    photo.remove();
    WorkFlags.Step = 9;
    return 1;
}

TIDCard_Frame::CardSearch TIDCard_Frame::findCard()
{
    if ((reader->OpenPort(ReaderPort) & 0xFFFF) != 0 || reader->SetMaxRFByte(ReaderPort, 80, 0) != 0)
        return CardSearch::PortFailed;
    QByteArray manage(4, '\0');
    return reader->StartFindIDCard(ReaderPort, manage, 0) == 0 ? CardSearch::Found : CardSearch::NoCard;
}

// Only whether a card lies on the reader, without reading it.
void TIDCard_Frame::lookForCard()
{
    if (!Reading || ReaderPort == 0 || !reader)
        return;
    if (findCard() == CardSearch::NoCard)
        noteReaderEmpty();
}

void TIDCard_Frame::noteReaderEmpty()
{
    // The card was lifted: laid again, it is a new reading.
    cardHandedOn = false;
    forgetRetry();
}

void TIDCard_Frame::RetryLyingCardLater()
{
    if (!Reading || !cardHandedOn)
        return;
    if (retryNumber == handedOnNumber)
        retryInterval = std::min(retryInterval * 2, RetryLongestInterval);
    else
        retryInterval = std::min(RetryFirstInterval, RetryLongestInterval);
    retryNumber = handedOnNumber;
    RetryTimer->start(retryInterval);
}

void TIDCard_Frame::forgetRetry()
{
    RetryTimer->stop();
    retryNumber.clear();
    retryInterval = 0;
}

void TIDCard_Frame::retryLyingCard()
{
    if (!Reading || !cardHandedOn || handedOnNumber != retryNumber || CardPresenceTimer->isActive()) {
        forgetRetry();
        return;
    }
    // Not inside a tick or another call; nor between a round's clearing and its read of the card.
    TDM *dm = DM();
    if (inTick || (dm && dm->IsCallWaiting()) || CardData.IDNumber != retryNumber) {
        RetryTimer->start(std::min(RetryFirstInterval, 200));
        return;
    }
    inTick = true;
    const int step = WorkFlags.Step;
    const QString number = retryNumber;
    if (OnIDNumberRead)
        OnIDNumberRead(number);
    else
        ProcessIDCard(number, CardData.Name);
    // The round the reading timer runs goes on where it was.
    if (Reading)
        WorkFlags.Step = step;
    inTick = false;
}

void TIDCard_Frame::setErrorColor(bool odd)
{
    lbError->setStyleSheet(QStringLiteral("color: %1").arg((odd ? ErrorColorOdd : ErrorColorEven).name()));
}

void TIDCard_Frame::ReadIDCardTimerTimer()
{
    // A message or a cloud call inside a tick runs a nested event loop: no tick may start
    // inside it, and the reading timer waits until the tick is over.
    if (inTick)
        return;
    // Another window's cloud call is waiting: this tick's call would run inside it.
    if (TDM *dm = DM(); dm && dm->IsCallWaiting())
        return;
    inTick = true;
    const bool readWasActive = ReadIDCardTimer->isActive();
    const int changesBefore = timerChanges;
    ReadIDCardTimer->stop();
    runTick();
    if (timerChanges == changesBefore && Reading && readWasActive)
        ReadIDCardTimer->start();
    inTick = false;
}

void TIDCard_Frame::runTick()
{
    TDM *dm = DM();
    // The ticks between two reads still look at the reader: a card lifted and put back in
    // those seconds counts as put down anew.
    if (WorkFlags.Step != 8)
        lookForCard();
    switch (WorkFlags.Step) {
    case 1:
        ClearCardData();
        if (!Continuous)
            ClearCardDisplay();
        btnClose->setEnabled(true);
        WorkFlags.Step = 8;
        break;
    case 8: {
        const int r = ReadIDCard();
        if (r > 0) {
            // The card is there: the prompt for one, or an error of a poll before, is over. The
            // failure of a card still asked about stays until the service answers.
            if (!readAgainOnly || !RetryPending())
                lbError->clear();
            if (dm && !readAgainOnly)
                dm->PlaySoundFile(QStringLiteral("CAMERA.WAV"));
            WorkFlags.Step = 9;
            return;
        }
        ++CardData.FailedReads;
        if (CardData.FailedReads > MaxFailedReads) {
            ClearCardDisplay();
            CardData.FailedReads = 0;
            if (OnReadTimeout)
                OnReadTimeout(this);
        }
        setErrorColor(CardData.FailedReads % 2 != 0);
        lbError->setText(CardData.StatusText);
        break;
    }
    case 9:
        CardData.FailedReads = 0;
        // The host may have cleared the card it was handed on: it is not put back.
        if (!readAgainOnly)
            ShowCardData();
        WorkFlags.Step = 10;
        break;
    case 10:
        // One reading per card laid down: a card left lying is not registered, looked up or
        // checked in again at every round.
        if (readAgainOnly) {
            WorkFlags.Step = 13;
        } else if (OnIDNumberRead) {
            WorkFlags.Step = 13;
            OnIDNumberRead(CardData.IDNumber);
        } else {
            ProcessIDCard(CardData.IDNumber, CardData.Name);
        }
        break;
    case 13:
        if (Continuous)
            WorkFlags.Step = 1;
        else
            StopIDCardReader(false);
        break;
    default:
        break;
    }
}

void TIDCard_Frame::showMessage(const QString &text)
{
    // Ticks are already held by the caller's tick; outside a tick hold them here.
    const bool wasActive = ReadIDCardTimer->isActive();
    ReadIDCardTimer->stop();
    DialogService::Instance().ShowMessage(text);
    if (wasActive && Reading && !ReadIDCardTimer->isActive())
        ReadIDCardTimer->start();
}
