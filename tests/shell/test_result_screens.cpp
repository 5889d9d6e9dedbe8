// Screenshots of the results window filled from the demo rules, for a reviewer: game 1001's
// result-document catalogue with a sport and a schedule item chosen, and the notices page.
#include "FormHost.h"
#include "ShellFixture.h"
#include "UForm_Result.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

TEST_F(ShellTest, DemoResultPages)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    dm->GameOrgID = dm->OrgID;

    TFrmResult *result = windows->FrmResult.get();
    TFormHost::Get()->SetResultDocGame(1001, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    main()->OpenResultControlPage();
    WaitForTurn();
    ASSERT_EQ(result->cmbGameSport->count(), 2);
    result->cmbGameSport->setCurrentIndex(0);
    ASSERT_EQ(result->ChosenSportID, QStringLiteral("SW"));
    QTreeWidgetItem *item = result->treeDocCatalog->topLevelItem(0);
    for (int level = 1; item && level < result->ScheduleLevel; ++level)
        item = item->child(0);
    ASSERT_NE(item, nullptr);
    result->treeDocCatalog->setCurrentItem(item);
    result->treeDocCatalogClick();
    EXPECT_EQ(result->NodeScheduleID, QStringLiteral("2001"));
    ASSERT_EQ(result->ListSchdules->count(), 4);
    EXPECT_EQ(result->ListResults->count(), 2);
    result->ListSchdules->setCurrentRow(1);
    result->ListSchdulesItemClick(result->ListSchdules->item(1));
    EXPECT_EQ(result->ListResults->count(), 3);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-documents-page.png"));

    TFormHost::Get()->SetNoticeKind(0);
    main()->OpenCoachPlanReviewNoticePage();
    WaitForTurn();
    EXPECT_EQ(result->ListNotices->count(), 3);
    EXPECT_EQ(result->lbNoticeCounts->text(), QStringLiteral("共有：3 份通知或公告文档"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-notices-page.png"));
}
