// The entry page as a user meets it: a menu opened on a row acts on that row once an item is picked,
// arrow keys choose as clicks do, the pairing panel never leaves the lists locked, the captions and the pictures.
#include "EntryPageFixture.h"
#include "WindowClick.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class EntryAsUserTest : public ChosenAthleteTest
{
protected:
    void SetUp() override
    {
        ChosenAthleteTest::SetUp();
        // Two events open for entry, one entered between them.
        ServeEntry(4, StandInReply::Rows(Json::array({EventRow("E2", "0"), EventRow("E1", "1"), EventRow("E4", "0")})));
        ServeEntry(5, StandInReply::Rows(Json::array({{{"entryid", "88"}, {"entryno", "4"}}})));
        standIn->On(QStringLiteral("APP_Get_Entry_EventInfo"), StandInReply::Rows(Json::array({EventRow("E4", "1")})));
        standIn->On(QStringLiteral("APP_Get_Entry_Athlete_Result"), StandInReply::Rows(Json::array()));
        // Shown and active in a window of its own, as the main window shows it.
        page->resize(1400, 900);
        page->LayoutForm->show();
        page->show();
        page->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
        Choose(0);
        ASSERT_EQ(page->ListEntry->count(), 3);
    }

    void LeftClickRow(QListWidget *list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // A right click as the window system delivers it: the press brings the context menu.
    void RightClickRow(QListWidget *list, int row)
    {
        WindowClick(list->viewport(), list->visualItemRect(list->item(row)).center(), Qt::RightButton);
    }

    void PickFromMenu(QMenu *menu, QAction *item)
    {
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }
};

// A right click on another event opens its menu and chooses nothing yet; the event is chosen, as a
// click chooses it, when an item is picked, and the item acts on it.
TEST_F(EntryAsUserTest, RightClickOnAnEventChoosesItWhenAnItemIsPicked)
{
    LeftClickRow(page->ListEntry, 0);
    ASSERT_EQ(page->EventId, QStringLiteral("E2"));
    standIn->ClearRequests();
    RightClickRow(page->ListEntry, 2);
    EXPECT_EQ(page->ListEntry->currentRow(), 0);
    EXPECT_EQ(page->EventId, QStringLiteral("E2"));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    PickFromMenu(page->pmEntry, page->mEntryNew);
    EXPECT_EQ(page->ListEntry->currentRow(), 2);
    EXPECT_EQ(page->EventId, QStringLiteral("E4"));
    ASSERT_EQ(Sent(5).size(), 1u);
    EXPECT_EQ(JsonText(Sent(5)[0]["eventid"]), QStringLiteral("E4"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
}

TEST_F(EntryAsUserTest, ArrowKeysChooseTheRowTheyLandOn)
{
    LeftClickRow(page->ListEntry, 0);
    page->ListEntry->setFocus();
    QTest::keyClick(page->ListEntry, Qt::Key_Down);
    EXPECT_EQ(page->ListEntry->currentRow(), 1);
    EXPECT_EQ(page->EventId, QStringLiteral("E1"));
    EXPECT_EQ(page->EntryItemIndex, 1);

    // The sports the same way: the highlight and the chosen sport agree.
    ASSERT_EQ(page->SportId, QStringLiteral("TJ"));
    page->ListSports->setCurrentRow(1);
    page->ListSports->setFocus();
    QTest::keyClick(page->ListSports, Qt::Key_Up);
    EXPECT_EQ(page->ListSports->currentRow(), 0);
    EXPECT_EQ(page->SportId, QStringLiteral("SW"));
}

// A right click on another sport chooses it when an item of its menu is picked, so the staff tab
// and the exports of its menu read the same sport; closed unchosen, the menu leaves the sport.
TEST_F(EntryAsUserTest, RightClickOnASportChoosesItWhenAnItemIsPicked)
{
    ASSERT_EQ(page->SportId, QStringLiteral("TJ"));
    standIn->On(QStringLiteral("APP_Get_EntryStaffType_List"), StandInReply::Rows(Json::array()));
    standIn->On(QStringLiteral("APP_Get_Entry_StaffList"), StandInReply::Rows(Json::array()));
    standIn->ClearRequests();
    RightClickRow(page->ListSports, 0);
    ASSERT_TRUE(page->pmSport->isVisible());
    QTest::keyClick(page->pmSport, Qt::Key_Escape);
    EXPECT_EQ(page->SportId, QStringLiteral("TJ"));
    EXPECT_EQ(standIn->RequestCount(), 0u);
    RightClickRow(page->ListSports, 0);
    QAction *staffItem = page->pmSport->findChild<QAction *>(QStringLiteral("mStaffEntryGo"));
    ASSERT_NE(staffItem, nullptr);
    PickFromMenu(page->pmSport, staffItem);
    ASSERT_EQ(Sent(2).size(), 1u);
    EXPECT_EQ(JsonText(Sent(2)[0]["sportid"]), QStringLiteral("SW"));
    EXPECT_EQ(page->SportId, QStringLiteral("SW"));
    EXPECT_TRUE(page->lbFormTitle->text().endsWith(QStringLiteral("【游泳】")));
}

TEST_F(EntryAsUserTest, ReopeningWithThePairingPanelOpenUnlocksTheLists)
{
    standIn->On(QStringLiteral("APP_Get_Entry_Pairing"),
                StandInReply::Rows(Json::array({{{"athletes", "张三"}, {"entryname", "一队A"}, {"entryid", "301"}}})));
    LeftClickRow(page->ListEntry, 0);
    page->mEntryPairClick();
    ASSERT_FALSE(page->ListEntry->isEnabled());
    // The same game opened again, then the judge branch.
    for (int mode : {1, 2}) {
        page->OpenEntryForGame(20, QStringLiteral("S1"), 1001, QStringLiteral("游泳赛"), mode, 0);
        page->ActivateEntryForm();
        EXPECT_TRUE(page->ListSports->isEnabled() && page->ListAthletes->isEnabled() && page->ListEntry->isEnabled())
            << mode;
        EXPECT_TRUE(page->Layout_PairingList->isHidden());
        page->OpenEntryForGame(20, QStringLiteral("S1"), 1001, QStringLiteral("游泳赛"), 1, 0);
        page->ActivateEntryForm();
        ChooseSport(1);
        Choose(0);
        LeftClickRow(page->ListEntry, 0);
        page->mEntryPairClick();
        ASSERT_FALSE(page->ListEntry->isEnabled());
    }
}

TEST_F(EntryAsUserTest, CaptionsAndPictures)
{
    EXPECT_EQ(page->btnSaveEntry->text(), QStringLiteral("确认添加该项报名"));
    EXPECT_EQ(page->btnSave_Athlete->text(), QStringLiteral("修改资料自动保存"));
    EXPECT_EQ(page->btnQuerySchoolCard->text(), QStringLiteral("查看年度学籍证明"));
    EXPECT_EQ(page->btnUploadSchoolCard->text(), QStringLiteral("上传年度学籍证明"));
    EXPECT_EQ(page->btnZoomSchoolCard->text(), QStringLiteral("放大查看"));
    EXPECT_EQ(page->btnTurnLeft->toolTip(), QStringLiteral("向左旋转"));
    EXPECT_EQ(page->btnSaveImage->toolTip(), QStringLiteral("保存图片"));
    for (const char *name : {"RectBtClose", "btnSaveEntry", "btnDeleteEntry", "btnTurnLeft", "btnZoomDown", "btnZoomUp",
                             "btnTurnRight", "btnCloseBigImage"}) {
        auto *button = page->findChild<QAbstractButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_FALSE(button->icon().isNull()) << name;
    }
}
