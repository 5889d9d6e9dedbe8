// Cards laid on the athlete page's reader as a declaring unit lays them: a card left lying is one
// reading, whatever the reading mode; lifted and laid again, it is a second.
#include "DemoAthletePage.h"
#include "EntryValues.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "ListRowClicks.h"
#include "idcard/AthleteIdCards.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

class CardReadingsTest : public DemoAthletePageTest
{
protected:
    void LayCard()
    {
        const QDir demo(QStringLiteral(VSC_DEMO_RULES "/../idcard-demo"));
        for (const char *name : {"card.json", "photo.jpg"})
            QFile::copy(demo.filePath(QString::fromLatin1(name)), cards.filePath(QString::fromLatin1(name)));
    }
    void LiftCard() { QFile::remove(cards.filePath(QStringLiteral("card.json"))); }

    // Interface_Athlete_Info_Function requests of one kind: a status lookup or a registration.
    std::vector<Json> InfoRequests(const char *key, const char *value) const
    {
        std::vector<Json> out;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (r.decoded.contains(key) && JsonText(r.decoded[key]) == QString::fromLatin1(value))
                out.push_back(r.decoded);
        return out;
    }
    size_t Lookups() const { return InfoRequests("functitle", "idcardstatus").size(); }
    size_t Registrations() const { return InfoRequests("functype", "10").size(); }

    QTemporaryDir cards;
};

} // namespace

// Each reading mode of the athlete page, with the demo card left on the reader: one reading, its
// registration (with the card's photo), lookup and messages once; lifted and laid again, a second.
TEST_F(CardReadingsTest, ACardLeftOnTheAthletePagesReaderIsOneReading)
{
    struct Case
    {
        const char *user;
        const char *item;
        QPushButton *TAthleteIdCards::*button;
        size_t registrationsPerReading;
    };
    const Case cases[] = {
        {"13800000020", "2026年度运动员注册申报", &TAthleteIdCards::btnStartIDCard, 1}, // 读身份证登记或申报
        {"13800000022", "在册运动员管理", &TAthleteIdCards::btnIDCardQuery, 0}, // 身份证查找或身份证更新
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        TFrmAthlete *page =
            OpenFromGames(QString::fromLatin1(c.user), QString::fromUtf8(c.item), QStringLiteral("gbtnAthleteMange"));
        ASSERT_NE(page, nullptr);
        for (QComboBox *box : {page->AthleteList()->cmbUnit, page->AthleteList()->cmbSport})
            if (box->currentIndex() < 0 && box->count() > 0)
                box->setCurrentIndex(0);
        TIDCard_Frame *frame = page->IdCards()->myIDCardFrame;
        frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
        auto *reader = static_cast<IdCardReaderStandIn *>(frame->CardReader());
        // The reader polls quickly: a minute of it passes in a moment.
        frame->ReadIDCardTimer->setInterval(5);
        const auto waitLooks = [&](int looks) {
            const qsizetype from = reader->Calls.count(QStringLiteral("StartFindIDCard"));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return reader->Calls.count(QStringLiteral("StartFindIDCard")) >= from + looks; }, 5000));
        };
        standIn->ClearRequests();
        dialogs->messages.clear();
        QPushButton *button = page->IdCards()->*c.button;
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(frame->IsIDCardReading()) << dialogs->messages.join('|').toStdString();

        qsizetype messagesPerReading = -1;
        for (size_t reading = 1; reading <= 2; ++reading) {
            LayCard();
            ASSERT_TRUE(QTest::qWaitFor([&] { return Lookups() == reading; }, 5000));
            // The card stays on the reader for what would be a minute of polls.
            ASSERT_NO_FATAL_FAILURE(waitLooks(60));
            EXPECT_EQ(Lookups(), reading);
            EXPECT_EQ(Registrations(), reading * c.registrationsPerReading);
            if (messagesPerReading < 0)
                messagesPerReading = dialogs->messages.size();
            EXPECT_EQ(dialogs->messages.size(), qsizetype(reading) * messagesPerReading);
            // Lifted and laid again: the next round is a new reading.
            LiftCard();
            ASSERT_NO_FATAL_FAILURE(waitLooks(2));
        }
        for (const Json &registration : InfoRequests("functype", "10")) {
            EXPECT_EQ(JsonText(registration["idcard"]), QStringLiteral("110101201003070016"));
            EXPECT_FALSE(JsonText(registration["photo"]).isEmpty());
        }
        QTest::mouseClick(frame->btnClose, Qt::LeftButton);
        EXPECT_FALSE(frame->IsIDCardReading());
        ASSERT_NO_FATAL_FAILURE(LogOut());
    }
}

// A card laid on the reader while the record shown holds typing: the reading would register and
// show the card's athlete over it. The page is asked first, and what it refuses sends nothing and
// keeps the typing; saved, the next reading registers.
TEST_F(CardReadingsTest, ACardLaidOverTypingIsAskedAboutBeforeAnythingIsSent)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000020"), QStringLiteral("2026年度运动员注册申报"),
                                      QStringLiteral("gbtnAthleteMange"));
    ASSERT_NE(page, nullptr);
    for (QComboBox *box : {page->AthleteList()->cmbUnit, page->AthleteList()->cmbSport})
        if (box->currentIndex() < 0 && box->count() > 0)
            box->setCurrentIndex(0);
    QListWidget *list = page->AthleteList()->ListAthletes;
    if (list->count() == 0) {
        Click(page->AthleteList()->btnQuery);
        WaitForTurn();
    }
    ASSERT_GT(list->count(), 0);
    UserClickRow(list, 0);
    TIDCard_Frame *frame = page->IdCards()->myIDCardFrame;
    frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
    frame->ReadIDCardTimer->setInterval(5);
    ASSERT_TRUE(page->IdCards()->btnStartIDCard->isVisible());
    QTest::mouseClick(page->IdCards()->btnStartIDCard, Qt::LeftButton);
    ASSERT_TRUE(frame->IsIDCardReading()) << dialogs->messages.join('|').toStdString();

    QLineEdit *field = TypeIntoShownRecord(page);
    ASSERT_NE(field, nullptr);
    const QString typed = field->text();
    ASSERT_TRUE(page->RecordModified);

    standIn->ClearRequests();
    dialogs->messages.clear();
    dialogs->questions.clear();
    dialogs->answers = {DialogService::No};
    LayCard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Lookups() == 1; }, 5000));
    QTest::qWait(50);
    EXPECT_EQ(Registrations(), 0u);
    EXPECT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(UnsavedChangesQuestion)});
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(field->text(), typed);
    EXPECT_TRUE(page->EditMode);
    LiftCard();

    // Saved: the card laid again registers.
    page->plInfo1->ensureWidgetVisible(page->btnSave_Athlete);
    QTest::mouseClick(page->btnSave_Athlete, Qt::LeftButton);
    WaitForTurn();
    ASSERT_FALSE(page->RecordModified) << dialogs->messages.join('|').toStdString();
    LayCard();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Registrations() == 1; }, 5000))
        << dialogs->messages.join('|').toStdString();
    QTest::mouseClick(frame->btnClose, Qt::LeftButton);
}
