// Screenshots of the coach-plan page and of the result page's import mode, filled from the
// demo rules, for a reviewer.
#include "FileDropFrame.h"
#include "FormHost.h"
#include "ShellFixture.h"
#include "UForm_Result.h"
#include "plans/ResultCoachPlans.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Two sessions run in one test. Account 30 walks the coach tree to a leaf and opens its first
// plan, then account 22 logs in on the same main window and turns the result page to import. Both
// halves expect no message dialog, and each ends in a screenshot.
TEST_F(ShellTest, DemoCoachPlanAndImportPages)
{
    // A fatal assertion inside a helper returns only from that helper, so the wrapper is what
    // stops this test when the login fails.
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000030"), 30));
    TFrmResult *result = windows->FrmResult.get();
    TResultCoachPlans *plans = result->CoachPlans();
    main()->CornerBtMenuClick(main()->CornerBtMenu3);
    WaitForTurn();
    ASSERT_EQ(result->TabControl1->currentWidget(), plans->tabCoachPlan);
    ASSERT_EQ(plans->treeCoachs->topLevelItemCount(), 1);
    QTreeWidgetItem *root = plans->treeCoachs->topLevelItem(0);
    EXPECT_TRUE(root->text(0).endsWith(QStringLiteral("【共7篇】"))) << root->text(0).toStdString();
    EXPECT_EQ(root->childCount(), 2);
    EXPECT_GT(plans->edtPlanSport->count(), 0);
    // The first branch is followed four levels below the root. The click handler takes no item, so
    // the leaf is made current before the call.
    QTreeWidgetItem *leaf = root->child(0)->child(0)->child(0)->child(0);
    plans->treeCoachs->setCurrentItem(leaf);
    plans->treeCoachsClick();
    ASSERT_EQ(plans->ListCoachPlans->count(), 3);
    EXPECT_EQ(plans->lbCoachPlanList->text(),
              QStringLiteral("王海 202611共有训练计划：3篇，训练总结：0篇，例会记录：0篇"));
    plans->ListCoachPlans->setCurrentRow(0);
    plans->ListCoachPlansItemClick(plans->ListCoachPlans->item(0));
    EXPECT_FALSE(plans->plRemark_Technical->isHidden());
    EXPECT_EQ(plans->edtRemark_Technical->toPlainText(), QStringLiteral("有氧耐力课比例合适\n建议增加一次乳酸阈测试"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-coach-plans-page.png"));

    main()->hide();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    // Taken again after the second login instead of reusing the pointer from the first session.
    result = windows->FrmResult.get();
    // The organisation and the game are set before the page opens.
    dm->GameOrgID = dm->OrgID;
    TFormHost::Get()->SetResultDocGame(1001, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    main()->OpenResultControlPage();
    WaitForTurn();
    ASSERT_GE(result->cmbGameSport->count(), 1);
    result->cmbGameSport->setCurrentIndex(0);
    QTreeWidgetItem *item = result->treeDocCatalog->topLevelItem(0);
    // The top item counts as level 1, so a ScheduleLevel of 3 means two steps down. A missing
    // child ends the walk with null, which the assertion below catches.
    for (int level = 1; item && level < result->ScheduleLevel; ++level)
        item = item->child(0);
    ASSERT_NE(item, nullptr);
    result->treeDocCatalog->setCurrentItem(item);
    result->treeDocCatalogClick();
    QTest::mouseClick(result->btnChangeFunc, Qt::LeftButton);
    QCoreApplication::processEvents();
    // The drop targets and the switch below the import panel keep their whole height and can be
    // scrolled to, at the screenshot size and at the smallest the records are laid out for: a taller panel makes the box
    // scroll, it does not squeeze them away.
    const auto targetsReachable = [result](const char *size) {
        // A resize leaves layout work in the event queue, and positions measured before it is
        // handled would be the old ones.
        QCoreApplication::processEvents();
        // Wider than the page's floor: the box scrolls down only, nothing hides past its right edge.
        EXPECT_EQ(result->sbResultInfo->horizontalScrollBar()->maximum(), 0) << size;
        for (QWidget *target : {static_cast<QWidget *>(result->dtResultDoc2),
                                static_cast<QWidget *>(result->dtResultDoc),
                                static_cast<QWidget *>(result->btnChangeFunc)}) {
            const std::string what = target->objectName().toStdString() + " at " + size;
            EXPECT_GE(target->height(), target->minimumSizeHint().height()) << what;
            // The target's rectangle is moved into the panel's coordinates. One 40 high at y 580
            // ends at 619 and fails in a panel 600 high, whose last row is 599.
            EXPECT_TRUE(result->plResultInfo->rect().contains(
                QRect(target->mapTo(result->plResultInfo, QPoint()), target->size())))
                << what;
            // Scrolling moves the target, so its place in the viewport is worked out only
            // afterwards.
            result->sbResultInfo->ensureWidgetVisible(target, 0, 0);
            EXPECT_TRUE(result->sbResultInfo->viewport()->rect().contains(
                QRect(target->mapTo(result->sbResultInfo->viewport(), QPoint()), target->size())))
                << what;
        }
    };
    // Kept so that the second check and the screenshot use the size the window had before
    // shrinking.
    const QSize shotSize = main()->size();
    main()->resize(1280, 760);
    targetsReachable("the smallest size");
    main()->resize(shotSize);
    targetsReachable("the screenshot size");
    result->cmbImportType->setCurrentIndex(0);
    // click() toggles a box and emits its signals as a user's click does. The five boxes match the
    // five columns of the heading expected below.
    for (QCheckBox *box : {result->chkRankPlace, result->chkRankDelegation, result->chkRankAthlete, result->chkRankResult,
                           result->chkRecorderType})
        box->click();
    result->edtResults->appendPlainText(QStringLiteral("1\t第一中学\t张明\t58.21\t！\n2\t第二中学\t王强\t59.02\t！\n"
                                                       "3\t第三中学\t李华；赵亮\t59.40\t！"));
    EXPECT_EQ(result->edtResults->toPlainText().split(u'\n')[0],
              QStringLiteral("【名次 队伍或单位 参赛运动员 比赛成绩 破纪录类别】"));
    EXPECT_FALSE(result->plRankImport->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    result->sbResultInfo->verticalScrollBar()->setValue(result->sbResultInfo->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("result-import-mode.png"));
}
