// Long work in the main window as the demo organisation manager meets it: every registration
// unit added to the demo game as its team, and a long national registration list dropped on the
// games page. The service answers slowly; what the user clicks meanwhile waits in the window
// system's queue and is dropped, never done once the work is over; the page's close and the
// window's close ask, and are honoured; the pointer passing over the page changes nothing.
#include "BusyWork.h"
#include "DropFiles.h"
#include "Meanwhile.h"
#include "ParaScreenFixture.h"
#include "QueuedInput.h"
#include "SheetImportFrame.h"
#include "SheetWriter.h"
#include "gamesetup/GameSideTables.h"
#include "gamesetup/ParaGameSetup.h"

#include <QProgressBar>
#include <QTreeWidget>

namespace {

class BusyWindowsTest : public ParaScreenTest
{
protected:
    // The action runs once, as soon as the stand-in has a request of the interface.
    std::unique_ptr<QTimer> Meanwhile(const QString &interfaceName, std::function<void()> action, bool &done)
    {
        return RunOnceWhen([this, interfaceName] { return !RequestsOf(interfaceName).empty(); }, std::move(action),
                           done);
    }

    // A click through the main window, as the window system delivers it.
    void ClickThroughWindow(QWidget *widget)
    {
        QTest::mouseClick(main()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(main(), widget->rect().center()));
    }

    // The games page with its year's registration item chosen; every flag is answered after a while.
    TFrmGameList *OpenRegistrationItem()
    {
        LogInDemo(QStringLiteral("13800000022"), 22);
        main()->resize(1800, 1000);
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == QStringLiteral("2026年度运动员注册"))
                games->lstGames->setCurrentRow(i);
        QCoreApplication::processEvents();
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Code(0, QStringLiteral("OK")).After(100));
        standIn->ClearRequests();
        return games;
    }

    // A national registration list of six athletes.
    QString WriteRegistrationList()
    {
        QList<QStringList> rows = {{"姓名", "身份证号", "全国注册号", "协议起始日期", "协议截止日期"}};
        for (int i = 1; i <= 6; ++i)
            rows << QStringList{QStringLiteral("运动员%1").arg(i), QStringLiteral("32010220100101120%1").arg(i),
                                QStringLiteral("QG202600%1").arg(i), "2026-01-01", "2029-12-31"};
        const QString path = work.filePath(QStringLiteral("2026全国注册名单.xlsx"));
        EXPECT_TRUE(WriteSheetRows(path, rows));
        return path;
    }

    size_t Flags() const { return RequestsOf(QStringLiteral("APP_Athlete_Set_Flags")).size(); }
};

} // namespace

TEST_F(BusyWindowsTest, TheWindowsCloseWhileAllUnitsAreAddedIsAskedThenGoesOnToTheQuitQuestion)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    QTest::mouseClick(para->GameSetup()->btnGoDelegation, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_GE(para->GameSetup()->cmbDelegationEnroll->count(), 2);
    standIn->On(QStringLiteral("APP_VRS_Create_Delegation"), StandInReply::Code(0, QStringLiteral("OK")).After(150));
    standIn->ClearRequests();

    bool tried = false;
    const auto meanwhile = Meanwhile(
        QStringLiteral("APP_VRS_Create_Delegation"), [this] { QueueClick(main()->btnClose); }, tried);
    // Both questions of the run, yes to stopping, then no to quitting.
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes, DialogService::No};
    ClickThroughWindow(para->GameSetup()->btnAllDelegationEnroll);
    meanwhile->stop();
    QTest::qWait(20);

    ASSERT_TRUE(tried);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_VRS_Create_Delegation")).size(), 1u);
    ASSERT_EQ(dialogs->questions.size(), 4) << dialogs->questions.join('|').toStdString();
    // The close says what a stop leaves, and the run what it did before the quit question.
    EXPECT_EQ(dialogs->questions[2], DialogService::DisplayText(GameSide::ReplaceAllCloseQuestion));
    EXPECT_EQ(dialogs->questions[3], QStringLiteral("是否真的退出系统？"));
    EXPECT_EQ(dialogs->messages.filter(QStringLiteral("已终止添加，原有参赛队伍已清除，已添加1个单位（")).size(), 1)
        << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(main()->isVisible());
    EXPECT_TRUE(para->GameSetup()->btnAllDelegationEnroll->isEnabled());
}

TEST_F(BusyWindowsTest, ClicksMadeWhileAListIsImportedOnTheGamesPageAreDropped)
{
    TFrmGameList *games = OpenRegistrationItem();
    const int item = games->lstGames->currentRow();
    ASSERT_GE(item, 0);
    ASSERT_TRUE(games->dtAthleteDoc2->isVisible());
    QPushButton *launcher = games->GridButtons.value(QStringLiteral("gbtnAthleteMange"));
    ASSERT_TRUE(launcher && launcher->isVisible());
    const QString path = WriteRegistrationList();

    // Once the first row is on its way the user double-clicks the greyed drop target (a file
    // dialog that would start another import), clicks another item of the list and the button
    // of the athlete page.
    bool tried = false;
    const auto meanwhile = Meanwhile(
        QStringLiteral("APP_Athlete_Set_Flags"),
        [&] {
            QueueDoubleClick(games->dtAthleteDoc2);
            QListWidgetItem *other = games->lstGames->item(item == 0 ? 1 : 0);
            QueueClick(games->lstGames->viewport(), games->lstGames->visualItemRect(other).center());
            QueueClick(launcher);
        },
        tried);
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    dialogs->openFiles = {path};
    DropFiles(games->dtAthleteDoc2, {path});
    meanwhile->stop();
    QTest::qWait(50);
    WaitForTurn();

    ASSERT_TRUE(tried);
    EXPECT_EQ(Flags(), 6u);
    EXPECT_TRUE(dialogs->openRequests.isEmpty());
    EXPECT_EQ(dialogs->questions.size(), 1) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(games->lstGames->currentRow(), item);
    EXPECT_EQ(main()->CurrentPage, games->LayoutForm.data());
    EXPECT_TRUE(games->LayoutForm->isVisible());
    EXPECT_EQ(games->lbTarget1_Title->text(), QStringLiteral("已完成上传，已导入6行"));
    EXPECT_TRUE(games->dtAthleteDoc2->isEnabled());
}

TEST_F(BusyWindowsTest, ThePagesCloseWhileAListIsImportedAsksAndYesStopsAfterTheRow)
{
    TFrmGameList *games = OpenRegistrationItem();
    const QString path = WriteRegistrationList();
    struct Case
    {
        const char *name;
        int answer;
        size_t flags;
        bool pageShown;
    };
    // No first: the page is still there for the yes.
    for (const Case &c : {Case{"no: every row, the page stays", DialogService::No, 6, true},
                          Case{"yes: the row on its way, then the page closes", DialogService::Yes, 1, false}}) {
        SCOPED_TRACE(c.name);
        standIn->ClearRequests();
        dialogs->questions.clear();
        bool tried = false;
        const auto meanwhile = Meanwhile(
            QStringLiteral("APP_Athlete_Set_Flags"), [&] { QueueClick(games->RectBtClose); }, tried);
        dialogs->answers = {DialogService::Yes, c.answer};
        DropFiles(games->dtAthleteDoc2, {path});
        meanwhile->stop();
        QTest::qWait(20);
        WaitForTurn();

        ASSERT_TRUE(tried);
        ASSERT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
        EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_EQ(Flags(), c.flags);
        EXPECT_EQ(games->LayoutForm->isVisible(), c.pageShown);
    }
}

TEST_F(BusyWindowsTest, ThePointerOverTheTreeWhileAllUnitsAreAddedLeavesTheTeamPanelAndItsProgress)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    TParaGameSetup *setup = para->GameSetup();
    QTest::mouseClick(setup->btnGoDelegation, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_GE(setup->cmbDelegationEnroll->count(), 2);
    ASSERT_TRUE(setup->treeGameInfo->isVisible());
    const QString create = QStringLiteral("APP_VRS_Create_Delegation");
    standIn->On(create, StandInReply::Code(0, QStringLiteral("OK")).After(150));
    standIn->ClearRequests();

    // The pointer goes onto the tree while the first unit is on its way; the second unit's wait
    // shows what the page looks like after it.
    bool moved = false, looked = false, panelShown = false, barShown = false;
    const auto move = Meanwhile(
        create, [&] { QueueMove(setup->treeGameInfo->viewport()); }, moved);
    const auto look = RunOnceWhen([&] { return RequestsOf(create).size() >= 2; },
                                  [&] {
                                      panelShown = setup->plDelegationInfo->isVisible();
                                      barShown = setup->pbAddDelegations->isVisible();
                                  },
                                  looked);
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    ClickThroughWindow(setup->btnAllDelegationEnroll);
    move->stop();
    look->stop();
    QTest::qWait(20);

    ASSERT_TRUE(moved && looked);
    EXPECT_TRUE(panelShown);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(RequestsOf(create).size(), size_t(setup->cmbDelegationEnroll->count()));
    EXPECT_TRUE(setup->plDelegationInfo->isVisible());
}

// What drops its clicks while a run holds the page looks so: the window's 个人中心, 首页 and
// maximise buttons are greyed with the page, its close stays live; all come back afterwards.
TEST_F(BusyWindowsTest, TheWindowsButtonsAreGreyWhileARunHoldsThePage)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    QTest::mouseClick(para->GameSetup()->btnGoDelegation, Qt::LeftButton);
    QCoreApplication::processEvents();
    standIn->On(QStringLiteral("APP_VRS_Create_Delegation"), StandInReply::Code(0, QStringLiteral("OK")).After(100));
    standIn->ClearRequests();
    QList<QToolButton *> buttons = {main()->btnPersonal, main()->btnHome, main()->btnChangeState};
    for (QToolButton *button : std::as_const(buttons))
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();

    bool looked = false;
    QStringList live;
    const auto look = Meanwhile(
        QStringLiteral("APP_VRS_Create_Delegation"),
        [&] {
            for (QToolButton *button : std::as_const(buttons) + QList<QToolButton *>{main()->btnClose})
                if (button->isEnabled())
                    live << button->objectName();
        },
        looked);
    dialogs->answers = {DialogService::Yes, DialogService::Yes};
    ClickThroughWindow(para->GameSetup()->btnAllDelegationEnroll);
    look->stop();
    QTest::qWait(20);

    ASSERT_TRUE(looked);
    EXPECT_EQ(live, QStringList{QStringLiteral("btnClose")});
    for (QToolButton *button : std::as_const(buttons))
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(BusyWindowsTest, AllUnitsStoppedAfterTheSecondSayWhichUnitsAreInAndThatTheRestAreNot)
{
    TFrmPara *para =
        OpenDemoParameters(QStringLiteral("gbtnEntry_Para"), QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_TRUE(para);
    TParaGameSetup *setup = para->GameSetup();
    QTest::mouseClick(setup->btnGoDelegation, Qt::LeftButton);
    QCoreApplication::processEvents();
    QStringList units;
    for (int i = 0; i < setup->cmbDelegationEnroll->count(); ++i)
        units << setup->cmbDelegationEnroll->itemText(i);
    ASSERT_GE(units.size(), 3);
    const QString create = QStringLiteral("APP_VRS_Create_Delegation");
    standIn->On(create, StandInReply::Code(0, QStringLiteral("OK")).After(150));
    standIn->ClearRequests();

    // The page's close while the second unit is on its way; yes to both questions of the run and
    // to the close's.
    bool tried = false;
    const auto meanwhile =
        RunOnceWhen([&] { return RequestsOf(create).size() >= 2; }, [&] { QueueClick(para->RectBtClose); }, tried);
    dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes};
    ClickThroughWindow(setup->btnAllDelegationEnroll);
    meanwhile->stop();
    QTest::qWait(20);

    ASSERT_TRUE(tried);
    // The second unit is the last request: nothing more is added, nothing reloaded.
    EXPECT_EQ(RequestsOf(create).size(), 2u);
    ASSERT_FALSE(standIn->Requests().empty());
    EXPECT_EQ(standIn->Requests().back().interfaceName, create);
    // The close says what a stop leaves: the old teams are gone already.
    ASSERT_EQ(dialogs->questions.size(), 3) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(dialogs->questions[2], DialogService::DisplayText(GameSide::ReplaceAllCloseQuestion));
    const QString said = QStringLiteral("已终止添加，原有参赛队伍已清除，已添加2个单位（") + units[0] +
                         QStringLiteral("、") + units[1] +
                         QStringLiteral("），未添加%1个单位（").arg(units.size() - 2) +
                         units.mid(2).join(QStringLiteral("、")) + QStringLiteral("）");
    EXPECT_TRUE(dialogs->messages.contains(said)) << dialogs->messages.join('|').toStdString();
    EXPECT_FALSE(para->LayoutForm->isVisible());
}

TEST_F(BusyWindowsTest, AListImportStoppedAnyWaySaysWhatWentInAndWhatWasNotReached)
{
    TFrmGameList *games = OpenRegistrationItem();
    const QString path = WriteRegistrationList();
    enum class Stop { FailureQuestion, Leave, WindowClose, PageClose };
    struct Case
    {
        const char *name;
        Stop stop;
        QList<int> answers;
        const char *line;
        bool boxed; // said in a box as well as under the drop target
    };
    // The rows are sheet rows 2 to 7; the run stops while row 2 is on its way. The page closes last.
    for (const Case &c :
         {Case{"a failed row's question",
               Stop::FailureQuestion,
               {DialogService::Yes, DialogService::Yes},
               "已终止导入，已导入0行，导入失败1行（第2行），未导入5行（第3至7行）",
               false},
          Case{
              "the page left", Stop::Leave, {DialogService::Yes}, "已终止导入，已导入1行，未导入5行（第3至7行）", true},
          Case{"the window's close",
               Stop::WindowClose,
               {DialogService::Yes, DialogService::Yes, DialogService::No},
               "已终止导入，已导入1行，未导入5行（第3至7行）",
               true},
          Case{"the page's close",
               Stop::PageClose,
               {DialogService::Yes, DialogService::Yes},
               "已终止导入，已导入1行，未导入5行（第3至7行）",
               true}}) {
        SCOPED_TRACE(c.name);
        standIn->On(QStringLiteral("APP_Athlete_Set_Flags"),
                    c.stop == Stop::FailureQuestion ? StandInReply::Code(-2, QStringLiteral("身份证号有误")).After(100)
                                                    : StandInReply::Code(0, QStringLiteral("OK")).After(100));
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
        bool tried = false;
        const auto meanwhile = Meanwhile(
            QStringLiteral("APP_Athlete_Set_Flags"),
            [&] {
                if (c.stop == Stop::Leave)
                    games->LayoutForm->hide();
                else if (c.stop == Stop::WindowClose)
                    QueueClick(main()->btnClose);
                else if (c.stop == Stop::PageClose)
                    QueueClick(games->RectBtClose);
            },
            tried);
        dialogs->answers = c.answers;
        DropFiles(games->dtAthleteDoc2, {path});
        meanwhile->stop();
        QTest::qWait(20);
        WaitForTurn();

        ASSERT_TRUE(tried);
        // No row is sent after the stop.
        EXPECT_EQ(Flags(), 1u);
        const QString line = QString::fromUtf8(c.line);
        EXPECT_TRUE(games->lbTarget1_Title->text().startsWith(line)) << games->lbTarget1_Title->text().toStdString();
        if (c.stop == Stop::Leave) {
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            games->LayoutForm->show();
            QTest::qWait(20);
        }
        const QStringList said = dialogs->messages.filter(line);
        EXPECT_EQ(said.size(), c.boxed ? 1 : 0) << dialogs->messages.join('|').toStdString();
        if (c.stop == Stop::WindowClose) {
            EXPECT_EQ(dialogs->questions.last(), QStringLiteral("是否真的退出系统？"));
            EXPECT_EQ(terminations, 0);
        }
    }
    EXPECT_FALSE(games->LayoutForm->isVisible());
}

TEST_F(BusyWindowsTest, AListWithOnlyItsTitleRowIsRefusedAsEmpty)
{
    TFrmGameList *games = OpenRegistrationItem();
    const QString path = work.filePath(QStringLiteral("2026全国注册名单.xlsx"));
    ASSERT_TRUE(WriteSheetRows(path, {{"姓名", "身份证号", "全国注册号", "协议起始日期", "协议截止日期"}}));
    dialogs->answers = {DialogService::Yes};
    DropFiles(games->dtAthleteDoc2, {path});
    WaitForTurn();
    EXPECT_TRUE(dialogs->questions.isEmpty()) << dialogs->questions.join('|').toStdString();
    EXPECT_EQ(dialogs->messages, QStringList{SheetImport::EmptySheetMessage});
    EXPECT_EQ(Flags(), 0u);
    EXPECT_FALSE(games->lbTarget1_Title->text().startsWith(QStringLiteral("已完成上传")));
}
