// The game-result page as the sports-school demo user reaches it: 关联资料, then 参赛成绩管理.
#include "ShellFixture.h"
#include "list/AthleteList.h"

#include "ListItemData.h"
#include "UForm_Athlete.h"
#include "gameresults/AthleteGameResults.h"
#include "related/AthleteRelatedRecords.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

TEST_F(ShellTest, DemoGameResultsOfAnAthlete)
{
    // The demo rules must be in place before the login, which is the first step here that relies
    // on them.
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    WaitForTurn();
    main()->resize(1400, 900);
    main()->CornerBtMenuClick(main()->CornerBtMenu1);
    WaitForTurn();
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    page->AthleteList()->btnQueryClick();
    // The steps below use row 0, so an empty query result has to stop the test here.
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    page->AthleteList()->ListAthletes->setCurrentRow(0);
    // Selecting a row from code emits no click signal, so the click handler is called directly to
    // load the athlete.
    page->AthleteList()->ListAthletesItemClick(page->AthleteList()->ListAthletes->item(0));
    ASSERT_EQ(page->InfoEntryKind, 2);
    ASSERT_FALSE(page->btnInfoEntry->isHidden());

    QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
    ASSERT_EQ(menu, page->RelatedRecords()->pmInfoEntry_School);
    // Triggering a disabled action does nothing, so this separates a disabled item from a page
    // that failed to open.
    ASSERT_TRUE(page->RelatedRecords()->mInfo_ResultGame->isEnabled());
    page->RelatedRecords()->mInfo_ResultGame->trigger();
    // An action triggered from code leaves its popup open, and the menu would otherwise stay up
    // over the page.
    menu->close();
    EXPECT_EQ(page->ActivePage(), page->tabGameResult);
    // Asserted because the next check reads the third row, index 2.
    ASSERT_EQ(page->GameResults()->ListResult->count(), 3);
    EXPECT_EQ(page->GameResults()->ListResult->item(2)->data(ListButtonRole).toString(), QStringLiteral("外部成绩"));
    EXPECT_TRUE(page->GameResults()->lbGameResult->text().endsWith(QStringLiteral(" 已登记的参赛成绩列表")));
    EXPECT_TRUE(page->GameResults()->edtResultCoach->toPlainText().contains(QStringLiteral("王教练")));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Gives pending painting time to finish before the picture is taken.
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("game-results-demo-school.png"));
}
