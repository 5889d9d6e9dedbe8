// The games page as the demo users see it: screenshots for a reviewer.
#include "ShellFixture.h"

#include "GridButtonPanel.h"
#include "UForm_GameList.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>

namespace {

void SaveGamesShot(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    EXPECT_TRUE(window->grab().save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name)));
}

} // namespace

TEST_F(ShellTest, DemoGamesPages)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();
    EXPECT_EQ(games->lstGames->count(), 11);
    // The organisation's registration statistics item comes first.
    ASSERT_NE(games->lstGames->currentItem(), nullptr);
    EXPECT_EQ(games->lstGames->currentRow(), 1);
    games->lstGames->setCurrentRow(0);
    EXPECT_FALSE(games->plGridButtons->Buttons().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-22.png"));
    games->lstGames->setCurrentRow(6);
    EXPECT_FALSE(games->plGameQRCode2->isHidden());
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-22-competition.png"));

    main()->hide();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    main()->resize(1400, 900);
    WaitForTurn();
    main()->ShowToDoListPage();
    WaitForTurn();
    EXPECT_EQ(games->lstGames->count(), 3);
    EXPECT_EQ(games->lstGames->currentRow(), 0);
    EXPECT_GE(games->plGridButtons->Buttons().size(), 10);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveGamesShot(main(), QStringLiteral("games-page-demo-30.png"));
}
