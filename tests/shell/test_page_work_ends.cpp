// What the athlete page started ends with the page and with its user: the ID-card reader and the
// camera stop when the page is left, and a pasted run sends nothing once its user has logged out,
// neither then nor under the next login.
#include "DemoAthletePage.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "Meanwhile.h"
#include "PopupMenuChoice.h"
#include "UForm_Personal.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"
#include "subrecords/AthleteSubRecordImports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>
#include <string_view>

namespace {

const QString RegistrationItem = QStringLiteral("2026年度运动员注册");

} // namespace

TEST_F(DemoAthletePageTest, LeavingTheAthletePageStopsItsReaderAndCamera)
{
    const QString noCard = work.filePath(QStringLiteral("reader"));
    ASSERT_TRUE(QDir().mkpath(noCard));
    // The log-out first: the other way starts from the login it leaves.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"log-out", [this] { LogOut(); }}, {"another page", [this] {
                                                QTest::mouseClick(main()->btnPersonal, Qt::LeftButton);
                                                WaitForTurn();
                                            }}};
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        TFrmAthlete *page =
            OpenFromGames(QStringLiteral("13800000022"), RegistrationItem, QStringLiteral("gbtnAthleteMange"));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->LayoutForm->isVisible());
        for (QComboBox *box : {page->AthleteList()->cmbUnit, page->AthleteList()->cmbSport})
            if (box->currentIndex() < 0 && box->count() > 0)
                box->setCurrentIndex(0);
        TIDCard_Frame *frame = page->IdCards()->myIDCardFrame;
        frame->SetCardReader(std::make_unique<IdCardReaderStandIn>(noCard));
        auto *reader = static_cast<IdCardReaderStandIn *>(frame->CardReader());
        QPushButton *start = page->IdCards()->btnStartIDCard;
        ASSERT_TRUE(start->isVisible());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(frame->IsIDCardReading()) << dialogs->messages.join('|').toStdString();
        // The reader is polled while the page is seen.
        const qsizetype atStart = reader->Calls.size();
        EXPECT_TRUE(QTest::qWaitFor([&] { return reader->Calls.size() > atStart; }, 3000));
        TfrrmImage *camera = page->Photos()->frrmImage1;
        camera->SetCameraActiveForTests(true);

        const QPointer<TFrmAthlete> alive(page);
        leave();
        if (std::string_view(way) == "log-out") {
            // The log-out makes the pages anew: the reader and the camera go with their page.
            EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
            continue;
        }
        ASSERT_FALSE(page->LayoutForm->isVisible());
        EXPECT_FALSE(frame->IsIDCardReading());
        EXPECT_FALSE(camera->IsCameraActive());
        const qsizetype atLeave = reader->Calls.size();
        QTest::qWait(1500);
        EXPECT_EQ(reader->Calls.size(), atLeave) << reader->Calls.mid(atLeave).join(' ').toStdString();
    }
}

TEST_F(DemoAthletePageTest, APastedRunSendsNothingAfterALogOutNorUnderTheNextLogin)
{
    TFrmAthlete *page = OpenImportTab(RegistrationItem);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
    const QString firstStaff = dm->StaffID;
    for (const char *name : {"chkInfoIDCard", "chkNationEnrollNo", "chkNationEnrollStart", "chkInfoName"}) {
        // The page's widgets hang in the main window while it is shown there.
        auto *box = page->LayoutForm->findChild<QCheckBox *>(QString::fromLatin1(name));
        ASSERT_TRUE(box && box->isVisible()) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_TRUE(box->isChecked()) << name;
    }
    QStringList rows{page->SubRecordImports()->edtAthleteInfo->toPlainText().section('\n', 0, 0)};
    for (int i = 1; i <= 5; ++i)
        rows << QStringLiteral("32010220100101120%1 QG00%1 2026-01-01 运动员%1").arg(i);
    page->SubRecordImports()->edtAthleteInfo->setPlainText(rows.join('\n'));
    // The national numbers go out from the record's bar: the user lists a unit's athletes to get
    // back there.
    ASSERT_TRUE(ChooseFromBox(page->AthleteList()->cmbUnit, QStringLiteral("演示市体育运动学校")));
    QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    WaitForTurn();
    ASSERT_EQ(page->ActivePage(), page->tbEntry) << dialogs->messages.join('|').toStdString();
    ASSERT_TRUE(page->btnImportNationEnroll->isVisible());
    const QString flags = QStringLiteral("APP_Athlete_Set_Flags");
    standIn->On(flags, StandInReply::Code(0, QStringLiteral("OK")).After(150));
    standIn->ClearRequests();

    // The session ends while the first row is on its way: clicks on the page are held while the
    // rows go, so the log-out is the session's own, as a password changed elsewhere ends it.
    bool loggedOut = false;
    const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(flags).empty(); },
                                       [this] { windows->FrmPersonal->btnLogOutClick(); }, loggedOut);
    dialogs->answers = {DialogService::Yes};
    QTest::mouseClick(page->btnImportNationEnroll, Qt::LeftButton);
    meanwhile->stop();
    ASSERT_TRUE(loggedOut);
    ASSERT_TRUE(login()->isVisible());
    EXPECT_EQ(RequestsOf(flags).size(), 1u);

    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    WaitForTurn();
    QTest::qWait(500);
    const auto sent = RequestsOf(flags);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].suffixParts.last(), firstStaff);
}
