// The games page's launchers in the program's own windows: the pages they open for the demo
// organisation manager, as screenshots for a reviewer.
#include "GridButtonPanel.h"
#include "ModuleBinding.h"
#include "ShellFixture.h"
#include "StaffWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"
#include "list/AthleteList.h"

#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

int rowOfGame(QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return i;
    return -1;
}

} // namespace

TEST_F(ShellTest, DemoGamesLaunchedPages)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();

    // 用户资料查询审核 → 查询审核机构管理用户: the staff page lists the organisation's managers at once.
    const int users = rowOfGame(games->lstGames, QStringLiteral("用户及机构管理"));
    ASSERT_GE(users, 0);
    games->lstGames->setCurrentRow(users);
    QPushButton *approveOrg = games->GridButtons.value(QStringLiteral("gbtnApproveOrg"));
    ASSERT_TRUE(games->plGridButtons->Buttons().contains(approveOrg));
    approveOrg->click();
    ASSERT_TRUE(games->pmUserType->isVisible());
    games->pmUserType->hide();
    games->MenuAction(QStringLiteral("mUser_Org"))->trigger();
    WaitForTurn();
    TFrmStaff *staff = windows->FrmStaff.get();
    EXPECT_EQ(staff->StaffType, 22);
    EXPECT_GT(staff->StaffListModel->rowCount(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("games-launch-user-approval.png"));

    // 待办事项处理: the athlete page opens on the to-do item's athletes.
    main()->ShowToDoListPage();
    WaitForTurn();
    const int todo = rowOfGame(games->lstGames, QStringLiteral("待办事项：运动员资料审核"));
    ASSERT_GE(todo, 0);
    games->lstGames->setCurrentRow(todo);
    games->GridButtons.value(QStringLiteral("gbtnApproveDo"))->click();
    WaitForTurn();
    TFrmAthlete *athletes = windows->FrmAthlete.get();
    EXPECT_EQ(athletes->Mode, 3);
    EXPECT_EQ(athletes->ApproveType, 2);
    EXPECT_EQ(athletes->GameID, 0);
    EXPECT_GT(athletes->AthleteList()->ListAthletes->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("games-launch-todo-athletes.png"));
}

// The old-style entry query of game 1001 without the enrolment library in the program's folder:
// the user is told the library is not installed, instead of the click doing nothing.
TEST_F(ShellTest, OldEntryQueryWithoutTheEnrolmentLibrarySaysSo)
{
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    SetModuleFolder(programFolder.path());
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();
    const int game = rowOfGame(games->lstGames, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_GE(game, 0);
    games->lstGames->setCurrentRow(game);
    QPushButton *query = games->GridButtons.value(QStringLiteral("gbtnEntryQuery"));
    ASSERT_TRUE(query && games->plGridButtons->Buttons().contains(query) && query->isVisible());
    QTest::mouseClick(query, Qt::LeftButton);
    WaitForTurn();
    EXPECT_EQ(dialogs->messages, QStringList(QStringLiteral("未安装注册管理模块！")));
    EXPECT_EQ(main()->EnrollModule(), nullptr);
    SetModuleFolder(QString());
}
