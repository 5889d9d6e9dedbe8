// Clicks the demo users make while the program waits for a slow service on their behalf: during
// one call (a judge post added, the game list let go without a choice, the keychain at a log-out)
// and between the calls of the pages' read loops (a physical-test printout, a medical record, the
// school's parameter tabs, the coaches' statistics, the organisation's pictures, a game's logos).
// Nothing clicked meanwhile acts once the wait is over: no second record, no other page, no
// further request. A double click on a button that sends, or on the title, sends once.
#include "ListRowClicks.h"
#include "Meanwhile.h"
#include "ParaScreenFixture.h"
#include "PopupMenuChoice.h"
#include "QueuedInput.h"
#include "QueuedTyping.h"
#include "SecretWait.h"
#include "UForm_Athlete.h"
#include "UForm_Entry.h"
#include "UForm_GameList.h"
#include "UForm_SchoolPara.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"
#include "gamesetup/ParaGameSetup.h"
#include "judge/ParaJudgePages.h"
#include "list/AthleteList.h"
#include "photo/AthletePhotos.h"
#include "subrecords/AthleteMedicalRecords.h"

#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cctype>

class WaitingClicksTest;

namespace {

struct WaitCase
{
    const char *name;
    // Logs the demo user in and opens the page.
    std::function<void(WaitingClicksTest &)> open;
    // How the user starts the wait.
    std::function<void(WaitingClicksTest &)> start;
    // The requests of the wait: the clicks are made once the first is on its way.
    std::function<bool(const RecordedRequest &)> ofWait;
    // What the user clicks meanwhile: the trigger again and another control that would send or
    // switch something of its own.
    std::function<void(WaitingClicksTest &)> clicks;
    // How many requests of the wait one start sends (0: as the demo has them).
    size_t requests;
    // What the page shows.
    std::function<QString(WaitingClicksTest &)> state;
    // The start's handler runs once its list has closed: a control shows that the same clicks,
    // made once the start is over on a fast service, act, so that the case fails if they are kept.
    bool control = false;
};

bool IsInterface(const RecordedRequest &r, const char *name)
{
    return r.interfaceName == QString::fromLatin1(name);
}

} // namespace

class WaitingClicksTest : public ParaScreenTest
{
public:
    using ParaScreenTest::Choose;
    using ParaScreenTest::DoubleClickInView;
    using ParaScreenTest::Focus;
    using ParaScreenTest::OpenDemoParameters;
    using ParaScreenTest::RequestsOf;
    using ParaScreenTest::TypeText;
    using ShellTest::main;
    using ShellTest::WaitForTurn;
    using ShellTest::windows;

    TFrmPara *Para() const { return windows->FrmPara.get(); }
    TFrmAthlete *Athletes() const { return windows->FrmAthlete.get(); }

    // The demo user's page opened from an item of the games page by one of its buttons.
    TFrmAthlete *OpenAthletesFromGames(const QString &user, const QString &item, const QString &button)
    {
        LoadDemoRules();
        LogIn(user, QStringLiteral("demo1234"));
        WaitForTurn();
        main()->resize(1800, 1000);
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == item)
                games->lstGames->setCurrentRow(i);
        QPushButton *launcher = games->GridButtons.value(button);
        EXPECT_NE(launcher, nullptr);
        if (!launcher)
            return nullptr;
        QTest::mouseClick(launcher, Qt::LeftButton);
        WaitForTurn();
        return windows->FrmAthlete.get();
    }

    // The school's swimmer 周小军 chosen in the list as a user picks him.
    bool ShowSwimmer(TFrmAthlete *page) { return ShowAthlete(page, QStringLiteral("周小军")); }

    // The first listed athlete whose line starts with the name, chosen as a user picks him.
    bool ShowAthlete(TFrmAthlete *page, const QString &name)
    {
        QListWidget *list = page->AthleteList()->ListAthletes;
        if (list->count() == 0) {
            page->AthleteList()->cmbSport->setCurrentIndex(0);
            QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
        }
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text().startsWith(name)) {
                ClickRow(list, i);
                WaitForTurn();
                return !page->CurrentAthleteID.isEmpty();
            }
        return false;
    }

    // Another athlete of the list, and its 查询, clicked.
    void ClickAnotherAthleteAndQuery() const
    {
        QListWidget *list = Athletes()->AthleteList()->ListAthletes;
        QueueClick(list->viewport(), RowTextPoint(list, list->currentRow() == 0 ? 1 : 0));
        QueueClick(Athletes()->AthleteList()->btnQuery);
    }

    // The athlete the page shows, and the list's row.
    QString ShownAthlete() const
    {
        return Athletes()->CurrentAthleteID + u'|' +
               QString::number(Athletes()->AthleteList()->ListAthletes->currentRow());
    }

    // The school's manager on the athlete page from the main menu, the swimmer chosen.
    void SchoolSwimmerShown()
    {
        SchoolUserOnTheMenu();
        QTest::mouseClick(main()->CornerBtMenu1, Qt::LeftButton);
        WaitForTurn();
        ASSERT_TRUE(ShowSwimmer(Athletes()));
    }

    // The demo school user on the main menu.
    void SchoolUserOnTheMenu()
    {
        LoadDemoRules();
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        main()->resize(1400, 900);
        WaitForTurn();
        QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
        WaitForTurn();
    }

    TFrmEntry *Entry() const { return windows->FrmEntry.get(); }
    TFrmGameList *Games() const { return windows->FrmGameList.get(); }

    // The games page of the demo organisation's manager, the athletics meet chosen: its rule
    // sports are listed.
    void OpenAthleticsMeet()
    {
        LoadDemoRules();
        LogInAs(QStringLiteral("13800000022"), 22, 1500);
        ChooseGamesItem(QStringLiteral("2026年演示市青少年田径运动会"));
        WaitForTurn();
    }

    // The swimming meet's delegation staff on the entry page, its first person chosen.
    void OpenDelegationStaff()
    {
        LoadDemoRules();
        LogInAs(QStringLiteral("13800000022"), 22, 1500);
        TFrmEntry *entry = Entry();
        entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
        main()->OpenEntryPage();
        WaitForTurn();
        ClickRow(entry->ListSports, 0);
        WaitForTurn();
        entry->mDelegationEntryGoClick();
        WaitForTurn();
        ASSERT_GE(entry->ListStaffs->count(), 2);
        ClickRow(entry->ListStaffs, 0);
        WaitForTurn();
        ASSERT_TRUE(entry->cmbStaffEntryType->isEnabled());
    }

    // A choice whose handler runs once the list has closed: the handler's turn, input held back.
    static void SettleQueued()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // The case's wait started by the user on a slow service, with clicks made once its first
    // request is on its way.
    void Run(const WaitCase &c)
    {
        c.open(*this);
        standIn->ClearRequests();
        standIn->SetReplyDelay(60);
        bool tried = false;
        const auto meanwhile = RunOnceWhen(
            [&] {
                const auto sent = standIn->Requests();
                return std::any_of(sent.begin(), sent.end(), c.ofWait);
            },
            [&] { c.clicks(*this); }, tried);
        c.start(*this);
        meanwhile->stop();
        standIn->SetReplyDelay(0);
        ASSERT_TRUE(tried);
        // What the user's start did, before the program takes input again.
        const size_t sent = Sent(c);
        const QString shown = c.state(*this);
        if (c.requests > 0) {
            EXPECT_EQ(sent, c.requests);
        }
        EXPECT_GT(sent, 0u);
        QTest::qWait(100);
        DeliverQueuedInput();
        WaitForTurn();
        EXPECT_EQ(Sent(c), sent);
        EXPECT_EQ(c.state(*this), shown);
    }

    // The case's start on a fast service, and the same clicks once it is over: they act.
    void RunControl(const WaitCase &c)
    {
        c.open(*this);
        standIn->ClearRequests();
        c.start(*this);
        WaitForTurn();
        ASSERT_GT(Sent(c), 0u);
        const QString shown = c.state(*this);
        c.clicks(*this);
        DeliverQueuedInput();
        WaitForTurn();
        EXPECT_NE(c.state(*this), shown) << "the clicks do nothing even when nothing holds them back";
    }

    size_t Sent(const WaitCase &c) const
    {
        const auto sent = standIn->Requests();
        return size_t(std::count_if(sent.begin(), sent.end(), c.ofWait));
    }
};

namespace {

const std::vector<WaitCase> &WaitCases()
{
    static const std::vector<WaitCase> cases = {
        {"a judge post added",
         [](WaitingClicksTest &t) {
             TFrmPara *para =
                 t.OpenDemoParameters(QStringLiteral("gbtnJudgePara"), QStringLiteral("2026年度裁判员注册"));
             QTest::mouseClick(para->btnJudgeDuty, Qt::LeftButton);
             TParaJudgePages *judge = para->JudgePages();
             t.Focus(judge->edtDutyName);
             WaitingClicksTest::TypeText(judge->edtDutyName, QStringLiteral("检录长"));
             WaitingClicksTest::Choose(judge->cmbSports_Duty, 0);
         },
         [](WaitingClicksTest &t) { QTest::mouseClick(t.Para()->JudgePages()->btnAddDuty, Qt::LeftButton); },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Org_Set_Para"); },
         [](WaitingClicksTest &t) {
             QueueClick(t.Para()->JudgePages()->btnAddDuty);
             QueueClick(t.Para()->btnJudgeGames);
         },
         1,
         [](WaitingClicksTest &t) {
             return t.Para()->Control_OrgInfo->currentWidget()->objectName() + u'|' + t.Para()->lbFormTitle->text();
         }},
        {"a physical-test printout of the shown athlete", [](WaitingClicksTest &t) { t.SchoolSwimmerShown(); },
         // The school's printouts shown, the physical tests chosen in them with the mouse.
         [](WaitingClicksTest &t) {
             QListWidget *list = t.Athletes()->AthleteList()->ListAthletes;
             t.Athletes()->pmReport_School->popup(
                 list->viewport()->mapToGlobal(RowTextPoint(list, list->currentRow())));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(t.Athletes()->pmReport_School));
             ASSERT_TRUE(ChooseFromPopup(QStringLiteral("个人身体机能测试查询")));
         },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_School_Get_TestItems"); },
         [](WaitingClicksTest &t) { t.ClickAnotherAthleteAndQuery(); }, 5,
         [](WaitingClicksTest &t) {
             return t.ShownAthlete() + u'|' + QString::number(QApplication::activePopupWidget() != nullptr);
         }},
        {"a medical record of the shown athlete",
         [](WaitingClicksTest &t) {
             TFrmAthlete *page =
                 t.OpenAthletesFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                         QStringLiteral("gbtnAthleteMedical"));
             ASSERT_NE(page, nullptr);
             ASSERT_TRUE(t.ShowSwimmer(page));
             ASSERT_GE(page->MedicalRecords()->ListMedical->count(), 2);
         },
         [](WaitingClicksTest &t) { ClickRow(t.Athletes()->MedicalRecords()->ListMedical, 0); },
         [](const RecordedRequest &r) { return IsInterface(r, "Interface_Image_Func"); },
         // The same record again, and the other one.
         [](WaitingClicksTest &t) {
             QListWidget *list = t.Athletes()->MedicalRecords()->ListMedical;
             QueueClick(list->viewport(), RowTextPoint(list, 0));
             QueueClick(list->viewport(), RowTextPoint(list, 1));
         },
         6,
         [](WaitingClicksTest &t) {
             TAthleteMedicalRecords *medical = t.Athletes()->MedicalRecords();
             return medical->MedicalDate + u'|' + QString::number(medical->ListMedical->currentRow());
         }},
        {"the school's parameter tab",
         [](WaitingClicksTest &t) {
             t.SchoolUserOnTheMenu();
             QTest::mouseClick(t.main()->CornerBtMenu6, Qt::LeftButton);
             t.WaitForTurn();
         },
         [](WaitingClicksTest &t) { QTest::mouseClick(t.windows->FrmSchoolPara->btnSchoolPara4, Qt::LeftButton); },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_School_Get_ParaList"); },
         [](WaitingClicksTest &t) {
             QueueClick(t.windows->FrmSchoolPara->btnSchoolPara4);
             QueueClick(t.windows->FrmSchoolPara->btnSchoolPara5);
         },
         0, [](WaitingClicksTest &t) { return t.windows->FrmSchoolPara->TabControl1->currentWidget()->objectName(); }},
        {"the coaches' statistics", [](WaitingClicksTest &t) { t.SchoolUserOnTheMenu(); },
         [](WaitingClicksTest &t) { QTest::mouseClick(t.main()->CornerBtMenu2, Qt::LeftButton); },
         [](const RecordedRequest &r) { return r.sql.contains(QStringLiteral("order by type,groupid,groupname")); },
         // The menu's button again, and 个人中心 in the window's bar, which the menu leaves live.
         [](WaitingClicksTest &t) {
             QueueClick(t.main()->CornerBtMenu2);
             QueueClick(t.main()->btnPersonal);
         },
         3,
         [](WaitingClicksTest &t) {
             return QString::number(t.main()->CurrentPage == t.windows->FrmStaff->LayoutForm.data());
         }},
        {"the organisation's pictures", [](WaitingClicksTest &t) { t.OpenDemoParameters(); },
         [](WaitingClicksTest &t) { QTest::mouseClick(t.Para()->btnParaOrgs, Qt::LeftButton); },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Get_Org_Logo"); },
         [](WaitingClicksTest &t) {
             QueueClick(t.Para()->btnParaOrgs);
             QueueClick(t.Para()->btnParaSports);
         },
         3, [](WaitingClicksTest &t) { return t.Para()->Control_OrgInfo->currentWidget()->objectName(); }},
        {"a game's logos", [](WaitingClicksTest &t) { t.OpenDemoParameters(QStringLiteral("gbtnEntry_Para")); },
         // The swimming game chosen from the list with the keys.
         [](WaitingClicksTest &t) {
             QComboBox *games = t.Para()->cmbGames;
             QTest::mouseClick(games, Qt::LeftButton);
             QTest::keyClick(games->view(), Qt::Key_Home);
             QTest::keyClick(games->view(), Qt::Key_Return);
         },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Get_Game_Logo"); },
         [](WaitingClicksTest &t) {
             QueueClick(t.Para()->cmbGames);
             QueueClick(t.Para()->btnJudgeDuty->isVisible() ? t.Para()->btnJudgeDuty : t.Para()->btnParaOrgs);
         },
         3,
         [](WaitingClicksTest &t) {
             TParaGameSetup *setup = t.Para()->GameSetup();
             return QString::number(setup->CurrentGameID) + u'|' +
                    t.Para()->Control_OrgInfo->currentWidget()->objectName() + u'|' +
                    QString::number(QApplication::activePopupWidget() != nullptr);
         }},
        // The game list opened and let go without a choice loads the game's tree, logos and details
        // again: the user's act, though its handler runs once the list's closing is done.
        {"the game list closed without a choice",
         [](WaitingClicksTest &t) {
             t.OpenDemoParameters(QStringLiteral("gbtnEntry_Para"));
             QComboBox *games = t.Para()->cmbGames;
             QTest::mouseClick(games, Qt::LeftButton);
             QTest::keyClick(games->view(), Qt::Key_Home);
             QTest::keyClick(games->view(), Qt::Key_Return);
             t.WaitForTurn();
         },
         [](WaitingClicksTest &t) {
             QComboBox *games = t.Para()->cmbGames;
             QTest::mouseClick(games, Qt::LeftButton);
             QTest::keyClick(games->view(), Qt::Key_Escape);
             QCoreApplication::processEvents();
         },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Get_Game_Logo"); },
         // 参赛队伍设置 of the game, which opens its teams.
         [](WaitingClicksTest &t) { QueueClick(t.Para()->GameSetup()->btnGoDelegation); }, 3,
         [](WaitingClicksTest &t) {
             return t.Para()->Control_OrgInfo->currentWidget()->objectName() + u'|' +
                    QString::number(!t.Para()->GameSetup()->plDelegationInfo->isHidden()) + u'|' +
                    QString::number(QApplication::activePopupWidget() != nullptr);
         },
         true},
        // The choices below act once their list has closed (a queued handler or a zero timer):
        // the user's act all the same.
        {"the entry page's staff kind chosen", [](WaitingClicksTest &t) { t.OpenDelegationStaff(); },
         [](WaitingClicksTest &t) {
             WaitingClicksTest::Choose(t.Entry()->cmbStaffEntryType, 1);
             WaitingClicksTest::SettleQueued();
         },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Add_Entry_Staff"); },
         // 删除 of the staff entry, and the next person.
         [](WaitingClicksTest &t) {
             TFrmEntry *entry = t.Entry();
             EXPECT_TRUE(entry->btnDeleteStaffEntry->isVisible());
             QueueClick(entry->btnDeleteStaffEntry);
             QueueClick(entry->ListStaffs->viewport(), RowTextPoint(entry->ListStaffs, 1));
         },
         1,
         [](WaitingClicksTest &t) {
             return QString::number(t.RequestsOf(QStringLiteral("APP_Delete_Entry_Staff")).size()) + u'|' +
                    QString::number(t.Entry()->ListStaffs->currentRow());
         },
         true},
        {"the photo kind chosen",
         [](WaitingClicksTest &t) {
             t.SchoolSwimmerShown();
             ASSERT_GE(t.Athletes()->Photos()->cmbPhotoTitles->count(), 2);
         },
         [](WaitingClicksTest &t) {
             // Another kind than the one shown, picked in the opened list with the keys.
             QComboBox *kinds = t.Athletes()->Photos()->cmbPhotoTitles;
             QTest::mouseClick(kinds, Qt::LeftButton);
             QTest::keyClick(kinds->view(), kinds->currentIndex() + 1 < kinds->count() ? Qt::Key_Down : Qt::Key_Up);
             QTest::keyClick(kinds->view(), Qt::Key_Return);
             WaitingClicksTest::SettleQueued();
         },
         [](const RecordedRequest &r) { return IsInterface(r, "APP_Get_Athlete_Photo"); },
         [](WaitingClicksTest &t) { t.ClickAnotherAthleteAndQuery(); }, 1,
         [](WaitingClicksTest &t) {
             return t.ShownAthlete() + u'|' + QString::number(t.Athletes()->Photos()->cmbPhotoTitles->currentIndex());
         },
         true},
        {"a rule sport chosen on the games page", [](WaitingClicksTest &t) { t.OpenAthleticsMeet(); },
         [](WaitingClicksTest &t) {
             ASSERT_TRUE(t.Games()->cmbGameSport_Rule->isVisible());
             ASSERT_GT(t.Games()->cmbGameSport_Rule->count(), 0);
             WaitingClicksTest::Choose(t.Games()->cmbGameSport_Rule, 1);
             WaitingClicksTest::SettleQueued();
         },
         [](const RecordedRequest &r) {
             return IsInterface(r, "Interface_Report_Function") && r.decoded.is_object() &&
                    r.decoded.value("reporttype", std::string()) == "98";
         },
         // Another item of the list, and the page's close.
         [](WaitingClicksTest &t) {
             QListWidget *list = t.Games()->lstGames;
             QueueClick(list->viewport(), RowTextPoint(list, list->currentRow() == 0 ? 1 : 0));
             QueueClick(t.Games()->RectBtClose);
         },
         1,
         [](WaitingClicksTest &t) {
             return QString::number(t.Games()->lstGames->currentRow()) + u'|' +
                    QString::number(t.main()->CurrentPage == t.Games()->LayoutForm.data());
         },
         true},
    };
    return cases;
}

} // namespace

class WaitingClicksCase : public WaitingClicksTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(WaitingClicksCase, ClicksDuringTheUsersWaitAreGone)
{
    const WaitCase &c = WaitCases().at(GetParam());
    SCOPED_TRACE(c.name);
    Run(c);
}

namespace {

std::string CaseName(const ::testing::TestParamInfo<size_t> &info)
{
    std::string name;
    for (const char c : std::string(WaitCases().at(info.param).name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

std::vector<size_t> ControlledCases()
{
    std::vector<size_t> found;
    for (size_t i = 0; i < WaitCases().size(); ++i)
        if (WaitCases().at(i).control)
            found.push_back(i);
    return found;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Waits, WaitingClicksCase, ::testing::Range(size_t(0), WaitCases().size()), CaseName);

class WaitingClicksControl : public WaitingClicksTest, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(WaitingClicksControl, TheSameClicksOnAFastServiceAct)
{
    const WaitCase &c = WaitCases().at(GetParam());
    SCOPED_TRACE(c.name);
    RunControl(c);
}

INSTANTIATE_TEST_SUITE_P(Waits, WaitingClicksControl, ::testing::ValuesIn(ControlledCases()), CaseName);

// A fast service: the second press of a double click comes after the first press's request is
// back, and still sends nothing.
TEST_F(WaitingClicksTest, ADoubleClickOnAnAddOrAnApprovalSendsOnce)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnJudgePara"), QStringLiteral("2026年度裁判员注册"));
    QTest::mouseClick(para->btnJudgeDuty, Qt::LeftButton);
    TParaJudgePages *judge = para->JudgePages();
    Focus(judge->edtDutyName);
    TypeText(judge->edtDutyName, QStringLiteral("检录长"));
    Choose(judge->cmbSports_Duty, 0);
    standIn->ClearRequests();
    UserDoubleClick(judge->btnAddDuty);
    QTest::qWait(50);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Org_Set_Para")).size(), 1u);

    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    main()->Terminate = [this] { ++terminations; };
    TFrmAthlete *page = OpenAthletesFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                              QStringLiteral("gbtnAthleteApprove"));
    ASSERT_NE(page, nullptr);
    QListWidget *list = page->AthleteList()->ListAthletes;
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    QTest::mouseClick(page->AthleteList()->btnQuery, Qt::LeftButton);
    int row = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(QStringLiteral("张小明")))
            row = i;
    ASSERT_GE(row, 0);
    ClickRow(list, row);
    WaitForTurn();
    ASSERT_TRUE(page->btnApproveOK->isVisible());
    standIn->ClearRequests();
    DoubleClickInView(page->btnApproveOK, page->btnApproveOK->rect().center());
    QTest::qWait(50);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Approve_Func")).size(), 1u);
}

// The title and the logo are links, not buttons: a double click on either opens the address once.
TEST_F(WaitingClicksTest, ADoubleClickOnTheTitleOrTheLogoAsksForTheAddressOnce)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000022"), 22);
    for (QWidget *link : {static_cast<QWidget *>(main()->lbTitle), static_cast<QWidget *>(main()->imgLogo_Velantro)}) {
        SCOPED_TRACE(link->objectName().toStdString());
        standIn->ClearRequests();
        opened.clear();
        UserDoubleClick(link);
        QTest::qWait(50);
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_Org_Server_Address")).size(), 1u);
        EXPECT_EQ(opened.size(), 1);
    }
}

namespace {

// A keychain that answers late.
class SlowSecretStore final : public SecretStore
{
public:
    std::optional<QString> Read(const QString &key) override
    {
        answer();
        return values.contains(key) ? std::optional<QString>(values.value(key)) : std::nullopt;
    }
    bool Write(const QString &key, const QString &value) override
    {
        answer();
        values.insert(key, value);
        return true;
    }
    bool Remove(const QString &key) override
    {
        answer();
        values.remove(key);
        return true;
    }
    int asks = 0;

private:
    void answer()
    {
        ++asks;
        WaitForSecretStore([](const std::function<void()> &done) { QTimer::singleShot(150, done); }, 5000);
        // What the wait left of the user's input reaches the windows now, before any later wait of
        // the log-out could take it: the test sees this wait's own drop.
        DeliverQueuedInput();
    }
    QHash<QString, QString> values;
};

} // namespace

// The keychain answers a log-out slowly: a click on a window still open meanwhile is gone, as during
// a call of the user's.
TEST_F(WaitingClicksTest, AClickWhileTheKeychainWaitsAtALogOutIsGone)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000022"), 22);
    QWidget aside;
    auto *button = new QPushButton(QStringLiteral("其他"), &aside);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    aside.resize(200, 80);
    aside.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&aside));
    auto slow = std::make_unique<SlowSecretStore>();
    const SlowSecretStore *keychain = slow.get();
    SecretStore::SetInstance(std::move(slow));
    bool tried = false;
    const auto meanwhile =
        RunOnceWhen([keychain] { return keychain->asks > 0; }, [button] { QueueClick(button); }, tried);
    LogOut();
    meanwhile->stop();
    ASSERT_TRUE(tried);
    QTest::qWait(100);
    EXPECT_EQ(clicks, 0);
    // A click made now acts.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

// The main window's timed refresh asks the service for the declaration statistics on its own:
// keys typed meanwhile into the games list's filter all arrive, in their order.
TEST_F(WaitingClicksTest, KeysTypedWhileTheTimedRefreshWaitsAllArrive)
{
    LoadDemoRules();
    LogInAs(QStringLiteral("13800000022"), 22, 1500);
    TFrmGameList *games = Games();
    ChooseGamesRow(0);
    WaitForTurn();
    ASSERT_NE(games->lstGames->currentItem(), nullptr);
    ASSERT_TRUE(main()->GameListAutoRefresh);
    dm->IsDeclareTime = true;
    dm->DeclareTicks = 10;
    QLineEdit *filter = games->edtGamesFilter;
    Focus(filter);
    standIn->ClearRequests();
    standIn->SetReplyDelay(80);
    bool typed = false;
    const auto meanwhile =
        RunOnceWhen([this] { return !RequestsOf(QStringLiteral("APP_Get_Enroll_Statistics")).empty(); },
                    [this] {
                        for (const char c : {'2', '0', '2', '6'})
                            QueueKeyTyping(Qt::Key_0 + (c - '0'), QString(QLatin1Char(c)), main()->windowHandle());
                    },
                    typed);
    // The window's own timer, made quick for one tick.
    ProgramTimer *timer = main()->Timer1;
    timer->OnTimeout(timer, &ProgramTimer::stop, Qt::SingleShotConnection);
    timer->start(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return typed; }, 3000));
    meanwhile->stop();
    EXPECT_TRUE(QTest::qWaitFor([filter] { return filter->text().size() == 4; }, 2000));
    standIn->SetReplyDelay(0);
    timer->setInterval(30000);
    EXPECT_EQ(filter->text(), QStringLiteral("2026"));
}
