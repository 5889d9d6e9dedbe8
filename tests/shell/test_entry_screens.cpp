// Screenshots of the entry page filled from the demo rules, for a reviewer: a game's athlete
// page with a sport, an athlete and an event chosen, the judge page before and after a duty is
// given, the delegation staff with a photo, and the black and white lists.
#include "ShellFixture.h"
#include "ListItemData.h"
#include "UForm_Entry.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

// Drives one entry window through four views in a single login, calling its click handlers
// directly instead of sending mouse events. Each view is reached by setting a list's row, running
// the handler and checking the labels and counts it filled, and then the main window is grabbed.
// The parts share the window and the list of dialog messages, so they depend on their order: the
// game is opened again before the judge and staff parts, while the list part goes on from the
// staff page.
TEST_F(ShellTest, DemoEntryPages)
{
    // A fatal failure inside a helper only leaves that helper, so the macro is needed to end the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));

    TFrmEntry *entry = windows->FrmEntry.get();
    const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, game, 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    // The counts are asserted because item() returns null beyond the end of a list, and the
    // handlers below are given those items.
    ASSERT_EQ(entry->ListSports->count(), 2);
    EXPECT_EQ(entry->lbSportCounts->text(), QStringLiteral("共有：2 项"));
    entry->ListSportsItemClick(entry->ListSports->item(0));
    ASSERT_EQ(entry->ListAthletes->count(), 12);
    entry->ListAthletes->setCurrentRow(0);
    entry->ListAthletesItemClick(entry->ListAthletes->item(0));
    ASSERT_EQ(entry->ListEntry->count(), 4);
    entry->ListEntry->setCurrentRow(0);
    entry->ListEntryItemClick(entry->ListEntry->item(0));
    // The messages are never cleared in this test, so an unexpected dialog also fails the later
    // checks. The failure text shows them joined by a bar.
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(entry->lbFeeStatus->text(), QStringLiteral("应缴报名费：120元，已缴报名费：120元"));
    EXPECT_EQ(entry->edtResult[0]->text(), QStringLiteral("00:28.65"));
    // Pending layout and paint events are handled first, so the picture shows the state just
    // checked.
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-athlete-page.png"));

    // Entering an event and cancelling it again work for the demo user.
    entry->ListEntry->setCurrentRow(1);
    entry->ListEntryItemClick(entry->ListEntry->item(1));
    entry->mEntryNewClick();
    EXPECT_EQ(entry->ListEntry->item(1)->data(ListDetailRole).toString(), QStringLiteral("已报名"));
    EXPECT_FALSE(entry->Layout_EntryDelete->isHidden());
    // The answer has to be queued before the delete handler, which runs to its end within the next
    // call.
    dialogs->answers = {6};
    entry->btnDeleteEntryClick();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();

    // The same game with 2 in place of 1 as the fifth argument: choosing a sport then leads to the
    // judge tab.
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

    // A judge given a duty.
    entry->ListJudges->setCurrentRow(0);
    entry->ListJudgesItemClick(entry->ListJudges->item(0));
    EXPECT_EQ(entry->cmbJudgeEntryType->currentText(), QStringLiteral("裁判员"));
    // Popup, new index and close follow each other as when a user picks from the open list; the
    // duty counts as given only after all three.
    entry->cmbJudgeEntryTypePopup();
    entry->cmbJudgeEntryType->setCurrentIndex(0);
    entry->cmbJudgeEntryTypeClosePopup();
    EXPECT_TRUE(entry->ListJudges->item(0)->text().endsWith(QStringLiteral("已报名")));
    EXPECT_FALSE(entry->btnDeleteJudgeEntry->isHidden());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-judge-duty.png"));

    // The delegation staff with a photo.
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, game, 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    entry->ListSports->setCurrentRow(0);
    // The staff view is opened from the selected sport row alone, without the sport's click
    // handler.
    entry->mDelegationEntryGoClick();
    ASSERT_EQ(entry->ListStaffs->count(), 3);
    entry->ListStaffs->setCurrentRow(0);
    entry->ListStaffsItemClick(entry->ListStaffs->item(0));
    EXPECT_EQ(entry->StaffPhotoLoaded, 1);
    EXPECT_EQ(entry->cmbStaffEntryType->currentText(), QStringLiteral("团长"));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-delegation-staff.png"));

    // The black and white lists.
    entry->ListSportsItemClick(entry->ListSports->item(0));
    entry->TopToolBarDblClick();
    ASSERT_EQ(entry->Tab_Entry->currentWidget(), entry->tabBlackList_Athlete);
    entry->cmbListType->setCurrentIndex(0);
    // At least one group must exist, because topLevelItem(0) of an empty tree is null and is read
    // on the next line.
    ASSERT_GE(entry->treeBlackList->topLevelItemCount(), 1);
    EXPECT_TRUE(entry->treeBlackList->topLevelItem(0)->text(0).startsWith(QStringLiteral("该类别不可报名的名单")));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("entry-special-lists.png"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
