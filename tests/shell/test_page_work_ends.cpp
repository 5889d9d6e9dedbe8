// What the athlete page started ends with the page and with its user: the ID-card reader and the
// camera stop when the page is left, a pasted run sends nothing once its user has logged out,
// neither then nor under the next login, a run ended by the main window's close says what it
// did, and a dropped training roster says its line once however it ends.
#include "BusyWork.h"
#include "DemoAthletePage.h"
#include "DropFiles.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "Meanwhile.h"
#include "PopupMenuChoice.h"
#include "QueuedInput.h"
#include "RunEnds.h"
#include "SheetWriter.h"
#include "UForm_Personal.h"
#include "idcard/AthleteIdCards.h"
#include "photo/AthletePhotos.h"
#include "subrecords/AthleteSubRecordImports.h"
#include "team/AthleteTeamPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>

#include <functional>
#include <string_view>

namespace {

const QString RegistrationItem = QStringLiteral("2026年度运动员注册");

// Ticks, on the import tab, the columns of a national registration list (its ID numbers, national
// numbers, their dates and the names), as the user clicks them; the memo's text for five
// athletes under the title the ticks built, empty when a box is not to be clicked.
QString TickNationalList(TFrmAthlete *page)
{
    for (const char *name : {"chkInfoIDCard", "chkNationEnrollNo", "chkNationEnrollStart", "chkInfoName"}) {
        // The page's widgets hang in the main window while it is shown there.
        auto *box = page->LayoutForm->findChild<QCheckBox *>(QString::fromLatin1(name));
        if (!box || !box->isVisible())
            return {};
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        if (!box->isChecked())
            return {};
    }
    QStringList rows{page->SubRecordImports()->edtAthleteInfo->toPlainText().section('\n', 0, 0)};
    for (int i = 1; i <= 5; ++i)
        rows << QStringLiteral("32010220100101120%1 QG00%1 2026-01-01 运动员%1").arg(i);
    return rows.join('\n');
}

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
    const QString memo = TickNationalList(page);
    ASSERT_FALSE(memo.isEmpty());
    page->SubRecordImports()->edtAthleteInfo->setPlainText(memo);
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

// The two pasted runs of the import tab as the organisation manager meets them in the main
// window: the athlete rows (their bar once sat in the photo column, out of view while the tab is
// shown) and the national numbers. While a row is on its way the run's bar is in view over the
// page; the main window's close then asks, a yes ends the run after that row, nothing more is
// sent, and the line says which rows went in and which were never reached before the quit
// question comes.
TEST_F(DemoAthletePageTest, APastedRunShowsItsBarInViewAndTheWindowsCloseSaysWhatWentIn)
{
    TFrmAthlete *page = OpenImportTab(RegistrationItem);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
    const QString memo = TickNationalList(page);
    ASSERT_FALSE(memo.isEmpty());
    ASSERT_TRUE(ChooseFromBox(page->AthleteList()->cmbUnit, QStringLiteral("演示市体育运动学校")));
    QComboBox *sport = page->AthleteList()->cmbSport;
    ASSERT_GT(sport->count(), 0);
    // The sport by the keyboard: the box's first sport.
    if (sport->currentIndex() < 0) {
        QTest::keyClick(sport, Qt::Key_Down);
        ASSERT_EQ(sport->currentIndex(), 0);
    }

    struct Case
    {
        const char *name, *interfaceName;
    };
    for (const Case &c :
         {Case{"athlete rows", "APP_Athlete_Registration"}, Case{"national numbers", "APP_Athlete_Set_Flags"}}) {
        SCOPED_TRACE(c.name);
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        page->SubRecordImports()->edtAthleteInfo->setPlainText(memo);
        QPushButton *trigger = page->SubRecordImports()->btnImportAthleteInfo;
        if (interfaceName == QStringLiteral("APP_Athlete_Set_Flags")) {
            // The national numbers go out from the record's bar: the user lists the unit's
            // athletes to get back there.
            QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
            WaitForTurn();
            trigger = page->btnImportNationEnroll;
        }
        ASSERT_TRUE(trigger->isVisible()) << dialogs->messages.join('|').toStdString();
        standIn->On(interfaceName, StandInReply::Code(0, QStringLiteral("OK")).After(150));
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();

        bool barSeen = false, closed = false;
        const auto meanwhile =
            RunOnceWhen([&] { return !RequestsOf(interfaceName).empty(); },
                        [&] {
                            // The bar lies over the page where the user sees it, whole, nothing over it.
                            auto *bar = page->LayoutForm->findChild<QProgressBar *>(QStringLiteral("pbRunProgress"));
                            if (bar && bar->isVisible()) {
                                const QRect inWindow(bar->mapTo(main(), QPoint(0, 0)), bar->size());
                                barSeen = main()->rect().contains(inWindow) &&
                                          QRect(page->LayoutForm->mapTo(main(), QPoint(0, 0)), page->LayoutForm->size())
                                              .contains(inWindow) &&
                                          bar->visibleRegion() == QRegion(bar->rect());
                            }
                            QueueClick(main()->btnClose);
                        },
                        closed);
        // Yes to the import, yes to the close's question, no to quitting.
        dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::No};
        QTest::mouseClick(trigger, Qt::LeftButton);
        meanwhile->stop();
        QTest::qWait(50);
        WaitForTurn();

        ASSERT_TRUE(closed);
        EXPECT_TRUE(barSeen);
        // The row on its way when the close came is the last one sent.
        EXPECT_EQ(RequestsOf(interfaceName).size(), 1u);
        ASSERT_EQ(dialogs->questions.size(), 3) << dialogs->questions.join('|').toStdString();
        EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_EQ(dialogs->questions[2], QStringLiteral("是否真的退出系统？"));
        EXPECT_TRUE(dialogs->messages.contains(QStringLiteral("已终止导入，已导入1行，未导入4行（第2至5行）")))
            << dialogs->messages.join('|').toStdString();
        EXPECT_EQ(terminations, 0);
        EXPECT_TRUE(page->LayoutForm->isVisible());
        // The bar goes with the run.
        auto *bar = page->LayoutForm->findChild<QProgressBar *>(QStringLiteral("pbRunProgress"));
        EXPECT_TRUE(!bar || !bar->isVisible());
        if (interfaceName == QStringLiteral("APP_Athlete_Registration")) {
            // Back to the import tab for the next run.
            ASSERT_EQ(page->ActivePage(), page->tabAthleteImport);
        }
    }
}

// A training roster dropped on the team column by the school manager on a slow service, ended
// every way a user ends it while its first row or its last is on its way. The line is said once:
// in the column while the page is seen, else aloud; nothing goes after the row on its way; and
// the page opened again from the games page starts without the line of its last opening.
TEST_F(DemoAthletePageTest, ADroppedTrainingRosterSaysItsLineOnceAtEveryEnd)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->Mode, 14);
    QPushButton *launcher = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnSchoolTeam"));
    ASSERT_NE(launcher, nullptr);
    const QString roster = work.filePath(QStringLiteral("2026游泳集训名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(roster, {{"姓名", "单位", "项目", "身份证号"},
                                        {"张小明", "演示市体育运动学校", "游泳", "320102201001011200"},
                                        {"李小华", "演示市体育运动学校", "游泳", "320102201001011211"},
                                        {"王小军", "演示市体育运动学校", "游泳", "320102201001011222"}}));
    const QString registration = QStringLiteral("APP_Athlete_Registration");
    standIn->On(registration, StandInReply::Rows(Json::array({{{"athleteid", "A9"}}})).After(100));
    QLabel *line = page->SubRecordImports()->lbTarget2_Title;
    for (const RunEnd end : AllRunEnds()) {
        for (const size_t at : {1u, 3u}) {
            if (end == RunEnd::Done && at == 3)
                continue;
            SCOPED_TRACE(std::string(RunEndName(end)) + " at row " + std::to_string(at));
            launcher->click();
            WaitForTurn();
            ASSERT_TRUE(page->LayoutForm->isVisible());
            EXPECT_EQ(line->text(), QStringLiteral("导入进度"));
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            // Yes to the import, yes to the close's question, no to quitting.
            dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::No};
            bool came = false;
            const auto meanwhile = EndRunWhen(
                end, page, [&] { return RequestsOf(registration).size() == at; }, came);
            DropFiles(page->TeamPages()->DropTarget2, {roster});
            meanwhile->stop();
            QTest::qWait(30);
            WaitForTurn();
            ASSERT_TRUE(came);

            const bool stops = end != RunEnd::Done;
            const bool leftOut = stops && at == 1;
            EXPECT_EQ(RequestsOf(registration).size(), leftOut ? 1u : 3u);
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
                ComeBack(page);
            }
            const QString said = leftOut ? QStringLiteral("已终止导入，已导入1行，未导入2行（第3至4行）")
                                         : QStringLiteral("已完成上传，已导入3行");
            EXPECT_EQ(line->text(), said);
            EXPECT_EQ(dialogs->messages, stops ? QStringList{said} : QStringList())
                << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(terminations, 0);
        }
    }
}
