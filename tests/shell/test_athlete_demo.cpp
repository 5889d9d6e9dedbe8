// The athlete page as a demo user reaches it: screenshots for a reviewer.
#include "DemoAthletePage.h"
#include "actions/AthleteFingerprints.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"
#include "requests/AthleteRequestPages.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>

namespace {

// The sports-school manager's athlete page, opened from the main menu.
class AthleteDemoTest : public DemoAthletePageTest
{
protected:
    TFrmAthlete *OpenAsSportsSchool()
    {
        LoadDemoRules();
        return OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1400, 900));
    }
};

} // namespace

TEST_F(AthleteDemoTest, DemoAthletePageOfTheSportsSchool)
{
    TFrmAthlete *page = OpenAsSportsSchool();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CoachTree()->treeCoachs->topLevelItemCount(), 1);
    EXPECT_GE(page->AthleteList()->cmbSport->count(), 3);
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    page->AthleteList()->btnQueryClick();
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 4);
    EXPECT_EQ(page->AthleteList()->lbAthleteCounts->text(), QStringLiteral("共有：4 人"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-page-demo-school.png"));
}

// A declaring unit's page as the games page opens it: the opener, then the page switcher.
TEST_F(ShellTest, DemoAthletePageOfADeclaringUnit)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000020"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 20);
    WaitForTurn();
    main()->resize(1400, 900);
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->OpenAthleteFormWithRights(dm->UserFlag, dm->StaffID, 11, 1001, QString(), false, true, true);
    main()->OpenAthletePage();
    WaitForTurn();
    EXPECT_EQ(page->ActivationCount, 1);
    EXPECT_EQ(page->AccessMode, 3);
    EXPECT_FALSE(page->btnAddAthlete->isHidden());
    EXPECT_FALSE(page->AthleteList()->cmbUnit->isHidden());
    // Several sports and no choice: the first query is refused without a word.
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    page->AthleteList()->cmbSport->setCurrentIndex(page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
    page->AthleteList()->btnQueryClick();
    EXPECT_EQ(page->AthleteList()->ListAthletes->count(), 4);
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-page-demo-unit.png"));
}

// A click on a listed athlete shows the whole record, with its pending school request.
TEST_F(AthleteDemoTest, DemoAthleteRecordOfTheSportsSchool)
{
    TFrmAthlete *page = OpenAsSportsSchool();
    ASSERT_NE(page, nullptr);
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    page->AthleteList()->btnQueryClick();
    ASSERT_GE(page->AthleteList()->ListAthletes->count(), 2);
    QListWidgetItem *item = nullptr;
    for (int i = 0; i < page->AthleteList()->ListAthletes->count(); ++i)
        if (page->AthleteList()->ListAthletes->item(i)->text().startsWith(QStringLiteral("张小明")))
            item = page->AthleteList()->ListAthletes->item(i);
    ASSERT_NE(item, nullptr);
    page->AthleteList()->ListAthletes->setCurrentItem(item);
    page->AthleteList()->ListAthletesItemClick(item);
    EXPECT_EQ(page->CurrentAthleteID, QStringLiteral("AT0001"));
    EXPECT_EQ(page->edtName_Athlete->text(), QStringLiteral("张小明"));
    EXPECT_FALSE(page->btnModify_Athlete->isHidden());
    EXPECT_GE(page->ListCoachHistory->count(), 2);
    EXPECT_FALSE(page->RequestPages()->plRequest->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-record-demo-school.png"));
}

// A demo record with its stored fingers: choosing one shows its picture, with the record's
// fingerprint and approval buttons as the demo's rights offer them. A sports school's page has
// no picture column, so a declaring unit's page shows it.
TEST_F(ShellTest, DemoAthleteRecordShowsAStoredFinger)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000020"), QStringLiteral("demo1234"));
    WaitForTurn();
    main()->resize(1800, 1000);
    TFrmAthlete *page = windows->FrmAthlete.get();
    page->OpenAthleteFormWithRights(dm->UserFlag, dm->StaffID, 11, 1001, QString(), false, true, true);
    main()->OpenAthletePage();
    WaitForTurn();
    page->AthleteList()->cmbSport->setCurrentIndex(page->AthleteList()->cmbSport->findText(QStringLiteral("游泳")));
    page->AthleteList()->btnQueryClick();
    ASSERT_GT(page->AthleteList()->ListAthletes->count(), 0);
    page->AthleteList()->ListAthletes->setCurrentRow(0);
    page->AthleteList()->ListAthletesItemClick(page->AthleteList()->ListAthletes->item(0));
    ASSERT_FALSE(page->CurrentAthleteID.isEmpty());
    ASSERT_GT(page->cmbFingers->count(), 0);
    page->cmbFingers->setCurrentIndex(0);
    page->Fingerprints()->cmbFingersChange();
    EXPECT_FALSE(page->imgPhoto->pixmap().isNull());
    EXPECT_EQ(page->ShownImageKind, 2);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    // The whole picture column lies inside the window and needs no sideways scrolling.
    ASSERT_TRUE(page->plImage1->isVisible());
    const QRect column(page->plImage1->mapTo(main(), QPoint(0, 0)), page->plImage1->size());
    EXPECT_TRUE(main()->rect().contains(column)) << column.x() << "," << column.width();
    EXPECT_LE(page->plImage->minimumSizeHint().width(), page->plImage->width());
    EXPECT_LE(page->plImage->width(), page->plImage1->width());
    SaveScreenShot(main(), QStringLiteral("athlete-record-finger-demo.png"));
    // The picture column on its own, with the finger picture and the fingerprint buttons.
    page->plImage->resize(330, 700);
    SaveScreenShot(page->plImage, QStringLiteral("athlete-record-finger-picture.png"));
}
