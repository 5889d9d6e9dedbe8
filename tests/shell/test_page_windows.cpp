// What the athlete page opens outside itself ends with the page: the fingerprint window (and with
// it the polled sensor and every upload or delete it would send), the report window the page
// printed into, and the photo panel, which belongs to the athlete shown. The real fingerprint
// module and report library are bound from the program's folder.
#include "DemoAthletePage.h"
#include "FingerModuleSetUp.h"
#include "FingerSketch.h"
#include "Frame_ImageProcess.h"
#include "IDCardFmx.h"
#include "IdCardReader.h"
#include "ListRowClicks.h"
#include "ModuleBinding.h"
#include "PopupMenuChoice.h"
#include "ReportPdf.h"
#include "SoundPlayer.h"
#include "UForm_GameList.h"
#include "UForm_Personal.h"
#include "UForm_Result.h"
#include "photo/AthletePhotos.h"
#include "verify/ResultCheckIn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <functional>

#ifdef VSC_PROGRAM_BIN_DIR

namespace {

const QString RegistrationItem = QStringLiteral("2026年度运动员注册");
const QString DemoSwimmer = QStringLiteral("AT0007");

class PageWindowsTest : public DemoAthletePageTest
{
protected:
    void SetUp() override
    {
        DemoAthletePageTest::SetUp();
        // The stand-in reader presses these in order, a second apart: two presses of one finger
        // take it, another finger then fails its match.
        UseFingerStandIn(work, {DrawFinger(5), DrawFinger(5), DrawFinger(9)});
        SetModuleFolder(QStringLiteral(VSC_PROGRAM_BIN_DIR));
    }

    void TearDown() override
    {
        if (main())
            main()->FreeFingerModule();
        DemoAthletePageTest::TearDown();
        SetModuleFolder(QString());
        qunsetenv("POLLICARD_SETTINGS");
    }

    // The demo swimmer as the organisation manager sees him on the registration item's athlete
    // page; with noFingers, a record without fingers yet, whose take buttons show.
    TFrmAthlete *ShowSwimmer(bool noFingers)
    {
        // From the login window, as after a start.
        if (main()->isVisible())
            LogOut();
        TFrmAthlete *page =
            OpenFromGames(QStringLiteral("13800000022"), RegistrationItem, QStringLiteral("gbtnAthleteMange"));
        if (!page)
            return nullptr;
        if (noFingers)
            ServeSwimmerWithoutFingers();
        // His 户口本 is not stored yet: it may be taken.
        EXPECT_TRUE(standIn->LoadRules(Json::array(
            {Json{{"interface", "APP_Get_Athlete_Photo"}, {"path", "/11$"}, {"ret", -1}, {"msg", "没有图片"}}})));
        return ShowDemoSwimmer(page) && page->CurrentAthleteID == DemoSwimmer ? page : nullptr;
    }

    void ServeSwimmerWithoutFingers()
    {
        Json rules;
        ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES "/athletes.json"), rules));
        for (Json rule : rules) {
            const Json when = rule.value("when", Json::object());
            if (when.value("functype", "") != "1" || when.value("athleteid", "") != ToUtf8(DemoSwimmer))
                continue;
            Json &row = rule["rows"][0];
            row["fingercounts"] = "0";
            row["fingerstatus"] = "未采集指纹";
            row["fingerlist"] = Json::array();
            ASSERT_TRUE(standIn->LoadRules(Json::array({rule})));
            return;
        }
        FAIL() << "no demo record of the swimmer";
    }

    std::vector<RecordedRequest> FingerWrites() const
    {
        std::vector<RecordedRequest> out;
        for (const RecordedRequest &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function"))) {
            const std::string title = r.decoded.value("functitle", "");
            if (title == "photoupload" || title == "photodelete")
                out.push_back(r);
        }
        return out;
    }

    // 个人中心, clicked twice from a page (the first click turns back to the menu).
    void OpenPersonalCentre()
    {
        for (int i = 0; i < 2 && !windows->FrmPersonal->LayoutForm->isVisible(); ++i) {
            QTest::mouseClick(main()->btnPersonal, Qt::LeftButton);
            WaitForTurn();
        }
        ASSERT_TRUE(windows->FrmPersonal->LayoutForm->isVisible());
    }

    // 切换机构 in the personal centre, to the demo organisation.
    void SwitchOrganisation()
    {
        ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
        QLineEdit *keyword = windows->FrmPersonal->edtOrgKey1->lineEdit();
        ASSERT_NE(keyword, nullptr);
        keyword->setFocus();
        QTest::keyClick(keyword, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(keyword, Qt::Key_Delete);
        for (const QChar c : QStringLiteral("演示"))
            QTest::sendKeyEvent(QTest::Click, keyword, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::mouseClick(windows->FrmPersonal->btnChangeOrg, Qt::LeftButton);
        WaitForTurn();
        ASSERT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    }

    // The ways a user leaves the athlete page: to another page, by logging out, by switching the
    // organisation.
    std::vector<std::pair<const char *, std::function<void()>>> LeaveWays()
    {
        return {{"another page", [this] { OpenPersonalCentre(); }},
                {"log-out", [this] { LogOut(); }},
                {"organisation switch", [this] { SwitchOrganisation(); }}};
    }

    // A module library's window on screen (the test libraries open one at their Go entries).
    static QWidget *ModuleWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("TestModuleWindow") && widget->isVisible())
                return widget;
        return nullptr;
    }

    // The check desk of the demo's competition as 22 opens it from the games page, the first sport
    // chosen, and the demo card read on a reader of the test's own: its athlete's fingerprint check
    // runs in the real module's window.
    TResultCheckIn *CheckDeskFingerCheck(const QTemporaryDir &cards)
    {
        if (main()->isVisible())
            LogOut();
        LoadDemoRules();
        LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
        WaitForTurn();
        ChooseGamesItem(QStringLiteral("2026年演示市青少年游泳锦标赛"));
        QPushButton *launcher = windows->FrmGameList->GridButtons.value(QStringLiteral("gbtnVerify_Game"));
        if (!launcher || !launcher->isVisible())
            return nullptr;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
        TResultCheckIn *desk = windows->FrmResult->CheckIn();
        const QDir demo(QStringLiteral(VSC_DEMO_RULES "/../idcard-demo"));
        for (const char *name : {"card.json", "photo.jpg"})
            QFile::copy(demo.filePath(QString::fromLatin1(name)), cards.filePath(QString::fromLatin1(name)));
        desk->myIDCardFrame->SetCardReader(std::make_unique<IdCardReaderStandIn>(cards.path()));
        desk->myIDCardFrame->ReadIDCardTimer->setInterval(5);
        QComboBox *sports = desk->cmbSport_Athlete;
        if (sports->count() == 0)
            return nullptr;
        QTest::mouseClick(sports, Qt::LeftButton);
        if (!QTest::qWaitFor([sports] { return sports->view()->isVisible(); }, 3000))
            return nullptr;
        sports->view()->setCurrentIndex(sports->model()->index(0, 0));
        QTest::keyClick(sports->view(), Qt::Key_Return);
        if (!QTest::qWaitFor([desk] { return !desk->VerifyAthleteID.isEmpty(); }, 5000))
            return nullptr;
        if (!desk->VerifyBusy && desk->btnMatchFinger->isVisible() && desk->btnMatchFinger->isEnabled())
            QTest::mouseClick(desk->btnMatchFinger, Qt::LeftButton);
        return desk->VerifyBusy && FingerWindow() ? desk : nullptr;
    }
};

} // namespace

// The check desk's fingerprint check, left for another page, by a log-out or by an organisation
// switch: its window is gone and with it the sensor; the fingers the stand-in lays afterwards are
// matched by nobody, recorded for nobody and announced by no sound.
TEST_F(PageWindowsTest, CheckDeskFingerCheckEndsWithItsPage)
{
    QStringList played;
    SoundPlayer::SetRecorder(&played);
    for (const auto &[way, leave] : LeaveWays()) {
        SCOPED_TRACE(way);
        QTemporaryDir cards;
        TResultCheckIn *desk = CheckDeskFingerCheck(cards);
        ASSERT_NE(desk, nullptr) << dialogs->messages.join('|').toStdString();
        for (const char *sound : {"pass.wav", "no1.wav", "false.wav"})
            WriteBytes(QDir(dm->AppDir).filePath(QString::fromLatin1(sound)), "RIFF");
        standIn->ClearRequests();
        played.clear();

        leave();
        EXPECT_EQ(FingerWindow(), nullptr);
        // The reader lays a finger about a second after a match starts, and again after each.
        QTest::qWait(3500);
        EXPECT_EQ(FingerWindow(), nullptr);
        EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).empty());
        EXPECT_TRUE(played.isEmpty()) << played.join(u',').toStdString();
    }
    SoundPlayer::SetRecorder(nullptr);
}

// An installed module's window opened from the athlete page (身体机能 through the enrolment
// module) goes with the page, left for another page or by a log-out: it serves no next user.
TEST_F(PageWindowsTest, ModuleWindowEndsWithThePageThatOpenedIt)
{
    const QString modules = work.filePath(QStringLiteral("modules"));
    QDir().mkpath(modules);
    const QDir libs(QCoreApplication::applicationDirPath() + QStringLiteral("/module_libs"));
    for (const QString &name : libs.entryList(QDir::Files))
        QFile::copy(libs.filePath(name), QDir(modules).filePath(name));
    SetModuleFolder(modules);
    const std::pair<const char *, std::function<void()>> ways[] = {{"another page", [this] { OpenPersonalCentre(); }},
                                                                   {"log-out", [this] { LogOut(); }}};
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        TFrmAthlete *page = ShowSwimmer(false);
        ASSERT_NE(page, nullptr) << dialogs->messages.join('|').toStdString();
        ASSERT_TRUE(page->btnInfoEntry->isVisible());
        QTest::mouseClick(page->btnInfoEntry, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QStringLiteral("年度赛事体能测试成绩管理")));
        ASSERT_NE(ModuleWindow(), nullptr) << dialogs->messages.join('|').toStdString();

        leave();
        EXPECT_EQ(ModuleWindow(), nullptr);
    }
    if (main())
        main()->FreeFingerModule();
}

TEST_F(PageWindowsTest, FingerprintWindowEndsWithTheAthletePage)
{
    for (const auto &[way, leave] : LeaveWays()) {
        SCOPED_TRACE(way);
        TFrmAthlete *page = ShowSwimmer(true);
        ASSERT_NE(page, nullptr) << dialogs->messages.join('|').toStdString();
        ASSERT_TRUE(page->btnFinger1->isVisible());
        standIn->ClearRequests();

        // 录入第一指纹: the window waits for the finger, which the reader lays about a second on.
        QTest::mouseClick(page->btnFinger1, Qt::LeftButton);
        ASSERT_NE(FingerWindow(), nullptr) << dialogs->messages.join('|').toStdString();
        leave();
        EXPECT_EQ(FingerWindow(), nullptr);

        // The fingers the reader lays afterwards are taken by nobody: nothing is uploaded, and no
        // failed match deletes a finger under whoever is logged in by then.
        QTest::qWait(3500);
        EXPECT_EQ(FingerWindow(), nullptr);
        EXPECT_TRUE(FingerWrites().empty()) << FingerWrites().size() << " finger writes after the page was left";
    }
}

TEST_F(PageWindowsTest, ReportWindowGoesWithTheLoginThatOpenedIt)
{
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"log-out and another user",
         [this] {
             LogOut();
             LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
             WaitForTurn();
             ASSERT_EQ(dm->UserFlag, 30);
         }},
        {"organisation switch", [this] { SwitchOrganisation(); }}};
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        TFrmAthlete *page = ShowSwimmer(false);
        ASSERT_NE(page, nullptr) << dialogs->messages.join('|').toStdString();
        ASSERT_TRUE(page->btnReport->isVisible());
        QTest::mouseClick(page->btnReport, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QStringLiteral("当前运动员注册登记表")));
        ASSERT_NE(ReportWindow(), nullptr);

        leave();
        EXPECT_EQ(ReportWindow(), nullptr);
        QTest::qWait(100);
        EXPECT_EQ(ReportWindow(), nullptr);
    }
}

TEST_F(PageWindowsTest, PhotoPanelBelongsToTheAthleteShown)
{
    TFrmAthlete *page = ShowSwimmer(false);
    ASSERT_NE(page, nullptr) << dialogs->messages.join('|').toStdString();
    TAthletePhotos *photos = page->Photos();
    const QString picture = work.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(DrawFinger(3).save(picture));
    // 照片登记 for the swimmer's 户口本, a picture imported into the panel.
    const auto openPanel = [&] {
        ASSERT_TRUE(ChooseFromBox(photos->cmbPhotoTitles, QStringLiteral("户口本")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->btnPhotoTake->isEnabled(); }, 3000));
        QTest::mouseClick(page->btnPhotoTake, Qt::LeftButton);
        ASSERT_TRUE(photos->plPhoto->isVisible());
        ASSERT_TRUE(photos->frrmImage1->ImportPicture(picture));
        ASSERT_TRUE(photos->frrmImage1->btnSave->isEnabled());
    };
    ASSERT_NO_FATAL_FAILURE(openPanel());

    // Another athlete chosen in the list beside it: the panel was the swimmer's, it closes.
    QListWidget *list = page->AthleteList()->ListAthletes;
    int other = -1;
    for (int i = 0; i < list->count() && other < 0; ++i)
        if (!list->item(i)->text().startsWith(QStringLiteral("周小军")))
            other = i;
    ASSERT_GE(other, 0);
    standIn->ClearRequests();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowTextPoint(list, other));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->CurrentAthleteID != DemoSwimmer; }, 3000));
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    EXPECT_TRUE(photos->plPhoto->isHidden());

    // Closed with the page too: when the page is seen again, no panel waits to save for anyone.
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_NO_FATAL_FAILURE(openPanel());
    ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
    EXPECT_TRUE(photos->plPhoto->isHidden());
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Photo_Function")).empty());
}

// 更改用户头像 in the personal centre: a picture imported and not saved goes with the page, left for
// 首页 or for another user's login; the panel opened again starts empty.
TEST_F(PageWindowsTest, PersonalPhotoPanelEndsWithThePage)
{
    const QString picture = work.filePath(QStringLiteral("avatar.png"));
    ASSERT_TRUE(DrawFinger(3).save(picture));
    LogInDemo(QStringLiteral("13800000022"), 22);
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"首页",
         [this] {
             QTest::mouseClick(main()->btnHome, Qt::LeftButton);
             WaitForTurn();
         }},
        {"log-out and another user", [this] {
             LogOut();
             LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
             WaitForTurn();
             ASSERT_EQ(dm->UserFlag, 30);
         }}};
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
        QTest::mouseClick(windows->FrmPersonal->btnChangePhoto, Qt::LeftButton);
        ASSERT_TRUE(windows->FrmPersonal->plPhoto->isVisible());
        ASSERT_TRUE(windows->FrmPersonal->frrmImage1->ImportPicture(picture));
        ASSERT_TRUE(windows->FrmPersonal->frrmImage1->btnSave->isEnabled());

        leave();
        ASSERT_NO_FATAL_FAILURE(OpenPersonalCentre());
        // The page may be another one by now: read again.
        TFrmPersonal *personal = windows->FrmPersonal.get();
        EXPECT_TRUE(personal->plPhoto->isHidden());
        QTest::mouseClick(personal->btnChangePhoto, Qt::LeftButton);
        ASSERT_TRUE(personal->plPhoto->isVisible());
        EXPECT_TRUE(personal->frrmImage1->Image1->Picture().isNull());
        EXPECT_FALSE(personal->frrmImage1->btnSave->isEnabled());
        QTest::mouseClick(personal->frrmImage1->btnCancel, Qt::LeftButton);
    }
}

#endif
