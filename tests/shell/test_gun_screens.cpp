// The gun registry, the gun-holding athletes and the purchase plans as the demo declaring unit
// opens them from the games page's gun item; screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "guns/AthleteGunPages.h"
#include "list/AthleteList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The account and the games list row are the same for all three tests; what differs is the button
// named in OpenFromGames, which leads to mode 21, 22 or 23 of one and the same athlete page.
const QString DeclaringUnit = QStringLiteral("13800000020");
const QString GunItem = QStringLiteral("2026年度枪支管理");

} // namespace

TEST_F(DemoAthletePageTest, DemoGunRegistry)
{
    TFrmAthlete *page = OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnGunManage"));
    // A fatal check, because everything below goes through this pointer.
    ASSERT_NE(page, nullptr);
    TAthleteGunPages *guns = page->GunPages();
    EXPECT_EQ(page->Mode, 21);
    EXPECT_EQ(page->ActivePage(), page->tabGuns);
    // In mode 21 the page's athlete list holds guns: three rows, which the label counts as 支枪.
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 3);
    EXPECT_EQ(page->AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：3 支枪"));
    EXPECT_EQ(guns->edtGunID_Gun->text(), QStringLiteral("QZ2026001"));
    EXPECT_EQ(guns->cmbUnit_Gun->currentText(), QStringLiteral("演示区体育中心"));
    EXPECT_EQ(guns->ListGun_Athletes->count(), 2);
    EXPECT_FALSE(guns->plFunc_Gun_Athletes->isHidden());
    EXPECT_EQ(guns->cmbGun_Athletes->count(), 2);
    // A holder given and an edit of the gun saved, as the user does it.
    guns->cmbGun_Athletes->setFocus();
    QTest::keyClick(guns->cmbGun_Athletes, Qt::Key_Down);
    QTest::mouseClick(guns->btnAddGun_Athlete, Qt::LeftButton);
    // The add must leave no holder chosen; -1 is the combo box's index for that.
    EXPECT_EQ(guns->cmbGun_Athletes->currentIndex(), -1);
    QTest::mouseClick(guns->edtLicenceNo, Qt::LeftButton);
    QTest::keyClicks(guns->edtLicenceNo, QStringLiteral("-A"));
    // The click on the remark box takes the focus out of the licence field, so whatever hangs on
    // leaving that field has run before the save button is looked at.
    QTest::mouseClick(guns->edtRemark_Gun, Qt::LeftButton);
    // A disabled button ignores the click, so the save below would test nothing.
    ASSERT_TRUE(guns->btnSaveGun->isEnabled());
    QTest::mouseClick(guns->btnSaveGun, Qt::LeftButton);
    EXPECT_FALSE(guns->btnSaveGun->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Keeps the event loop running for 100 ms so that pending repaints are done before the picture
    // is taken.
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("gun-registry-demo.png"));
}

TEST_F(DemoAthletePageTest, DemoGunHoldingAthletes)
{
    TFrmAthlete *page = OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnAthleteManage_Gun"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 22);
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 2);
    EXPECT_EQ(page->CurrentAthleteID, QStringLiteral("GA0001"));
    EXPECT_EQ(page->edtName_Athlete->text(), QStringLiteral("陈射击"));
    EXPECT_EQ(page->HistoryListGuns, 1);
    EXPECT_EQ(page->ListCoachHistory->count(), 2);
    EXPECT_FALSE(page->plAthlete_Guns->isHidden());
    EXPECT_EQ(page->cmbAthlete_Guns->count(), 3);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("gun-holding-athletes-demo.png"));
}

TEST_F(DemoAthletePageTest, DemoGunPurchasePlans)
{
    TFrmAthlete *page = OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnGunBuyPlan"));
    ASSERT_NE(page, nullptr);
    TAthleteGunPages *guns = page->GunPages();
    EXPECT_EQ(page->Mode, 23);
    EXPECT_EQ(page->ActivePage(), page->tabGunBuyPlan);
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 2);
    // Fatal because item(0) is used below and would be null in an empty list.
    ASSERT_EQ(guns->ListBuyPlan->count(), 2);
    QListWidget *lines = guns->ListBuyPlan;
    // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to
    // the list itself. The offset of 30 by 8 moves it from the row's corner to its inside.
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualItemRect(lines->item(0)).topLeft() + QPoint(30, 8));
    EXPECT_EQ(guns->edtBuyPlan_Brand->text(), QStringLiteral("长风"));
    EXPECT_EQ(guns->edtBuyPlan_Price->text(), QStringLiteral("0.80"));
    EXPECT_EQ(guns->lbPlanUnit->text(), QStringLiteral("万发"));
    QTest::mouseClick(guns->edtBuyPlan_Counts, Qt::LeftButton);
    // The click may put the cursor anywhere in the number. End makes the typed 0 an appended
    // digit, so that a count of 5 would become 50 and the value surely changes.
    QTest::keyClick(guns->edtBuyPlan_Counts, Qt::Key_End);
    QTest::keyClicks(guns->edtBuyPlan_Counts, QStringLiteral("0"));
    QTest::mouseClick(guns->edtBuyPlan_Remark, Qt::LeftButton);
    ASSERT_TRUE(guns->btnSaveBuyPlan->isEnabled());
    QTest::mouseClick(guns->btnSaveBuyPlan, Qt::LeftButton);
    // The button going off again, with no message shown, is the sign that the plan was saved.
    EXPECT_FALSE(guns->btnSaveBuyPlan->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("gun-purchase-plans-demo.png"));
}
