// What the athlete page started ends with the page and with its user: the ID-card reader and the
// camera stop when the page is left, and a pasted run sends nothing once its user has logged out,
// neither then nor under the next login.
#include "DemoAthletePage.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "Meanwhile.h"
#include "UForm_Personal.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"
#include "subrecords/AthleteSubRecordImports.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <functional>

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

        leave();
        ASSERT_FALSE(page->LayoutForm->isVisible());
        EXPECT_FALSE(frame->IsIDCardReading());
        EXPECT_FALSE(camera->IsCameraActive());
        const qsizetype atLeave = reader->Calls.size();
        QTest::qWait(1500);
        EXPECT_EQ(reader->Calls.size(), atLeave) << reader->Calls.mid(atLeave).join(' ').toStdString();
    }
}
