// Screenshots of the entry page filled from the demo rules, for a reviewer: a game's athlete
// page with a sport, an athlete and an event chosen, and the judge page.
#include "ShellFixture.h"
#include "UForm_Entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>

TEST_F(ShellTest, DemoEntryPages)
{
    LoadDemoRules();
    main()->resize(1500, 900);
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();

    TFrmEntry *entry = windows->FrmEntry.get();
    const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, game, 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    ASSERT_EQ(entry->ListSports->count(), 2);
    EXPECT_EQ(entry->lbSportCounts->text(), QStringLiteral("共有：2 项"));
    entry->ListSportsItemClick(entry->ListSports->item(0));
    ASSERT_EQ(entry->ListAthletes->count(), 12);
    entry->ListAthletes->setCurrentRow(0);
    entry->ListAthletesItemClick(entry->ListAthletes->item(0));
    ASSERT_EQ(entry->ListEntry->count(), 4);
    entry->ListEntry->setCurrentRow(0);
    entry->ListEntryItemClick(entry->ListEntry->item(0));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(entry->lbFeeStatus->text(), QStringLiteral("应缴报名费：120元，已缴报名费：120元"));
    EXPECT_EQ(entry->edtResult[0]->text(), QStringLiteral("00:28.65"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-athlete-page.png"));

    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, game, 2, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    entry->ListSports->setCurrentRow(0);
    entry->ListSportsItemClick(entry->ListSports->item(0));
    EXPECT_EQ(entry->Tab_Entry->currentWidget(), entry->tabJudgeEntry);
    EXPECT_EQ(entry->ListJudges->count(), 3);
    EXPECT_EQ(entry->lbFormTitle->text(), QStringLiteral("游泳--裁判员推荐【游泳】"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-judge-page.png"));
}
