// The athlete's medical and physical-test pages as the sports-school demo manager reaches them
// from the games page, and the culture and outline pages as the demo coach does; screenshots
// for a reviewer.
#include "DemoAthletePage.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Reaches the athlete page from the games page under a demo login, shows the demo swimmer and
// checks the medical, physical-test, culture and outline pages. The launching button decides the
// mode and the tab in the manager's tests, while the coach's test goes on from the page through
// its entry menu. The swimmer has to be shown before any records are read. Each test ends its
// checks with no dialog message raised and a screenshot of the main window.
class SubRecordScreensTest : public DemoAthletePageTest
{
protected:
    // The page opened from the demo school's games item by one of its buttons, the swimmer shown.
    TFrmAthlete *OpenWithSwimmer(const QString &button)
    {
        TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"), button);
        if (page)
            main()->resize(1600, 960);
        // A null page skips ShowDemoSwimmer, and a swimmer that could not be shown also gives
        // null, so one ASSERT_NE in the test covers both failures.
        return page && ShowDemoSwimmer(page) ? page : nullptr;
    }
};

} // namespace

TEST_F(SubRecordScreensTest, DemoMedicalRecordsOfASwimmer)
{
    TFrmAthlete *page = OpenWithSwimmer(QStringLiteral("gbtnAthleteMedical"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 12);
    EXPECT_EQ(page->ActivePage(), page->tabMedical);
    // Asserted, not just expected, because item(0) below would be null in an empty list.
    ASSERT_EQ(page->MedicalRecords()->ListMedical->count(), 2);
    page->MedicalRecords()->ListMedical->setCurrentRow(0);
    // Setting the current row from code emits no itemClicked, so the click handler is called by
    // hand with the same item.
    page->MedicalRecords()->ListMedicalItemClick(page->MedicalRecords()->ListMedical->item(0));
    EXPECT_TRUE(page->MedicalRecords()->MedicalMemos[0]->toPlainText().contains(QStringLiteral("右肩")))
        << page->MedicalRecords()->MedicalMemos[0]->toPlainText().toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    // Runs the event loop for 100 ms so that pending layout and painting are done before the
    // picture is taken.
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-medical-demo.png"));
}

TEST_F(SubRecordScreensTest, DemoPhysicalTestScoresOfASwimmer)
{
    TFrmAthlete *page = OpenWithSwimmer(QStringLiteral("gbtnAthleteTechincal"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 11);
    EXPECT_EQ(page->ActivePage(), page->tabTestResult);
    EXPECT_EQ(page->ScorePages()->ListTestResult->count(), 2);
    // Two types: none is chosen for the user; choosing one shows its items to tick.
    ASSERT_EQ(page->ScorePages()->cmbTestTypes->count(), 2);
    page->ScorePages()->cmbTestTypes->setCurrentIndex(0);
    // Setting the index from code does not emit activated, the signal of a user's choice, so the
    // handler is called directly to fill the items.
    page->ScorePages()->cmbTestTypesChange();
    EXPECT_EQ(page->ScorePages()->TestItemChecks[3]->text(), QStringLiteral("坐位体前屈"));
    // isHidden reads the box's own state and does not depend on its parents being on screen, as
    // isVisible would.
    EXPECT_FALSE(page->ScorePages()->TestItemChecks[3]->isHidden());
    page->ScorePages()->TestItemChecks[1]->click();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-test-scores-demo.png"));
}

TEST_F(SubRecordScreensTest, DemoCoachCultureAndOutlineScores)
{
    // OpenWithSwimmer is tied to the manager's login, so the coach's test repeats its steps: open,
    // check for null, resize, show the swimmer.
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000023"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteSchool"));
    ASSERT_NE(page, nullptr);
    main()->resize(1600, 960);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_FALSE(page->btnInfoEntry->isHidden());
    // The handler returns the menu while it is still open, so the test can trigger an action
    // itself.
    QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(page->RelatedRecords()->mInfo_ResultCulture->isVisible());
    page->RelatedRecords()->mInfo_ResultCulture->trigger();
    // Triggering an action from code does not close the menu, which would otherwise stay open over
    // the page in the screenshot.
    menu->close();
    EXPECT_EQ(page->ActivePage(), page->tabCultrueResult);
    EXPECT_GT(page->ScorePages()->ListCulture->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-culture-scores-coach-demo.png"));

    // The menu is asked for again, not reused, since the first one was closed after its action.
    menu = page->RelatedRecords()->btnInfoEntryClick();
    ASSERT_TRUE(page->RelatedRecords()->mInfo_ResultLevel->isVisible());
    page->RelatedRecords()->mInfo_ResultLevel->trigger();
    menu->close();
    EXPECT_EQ(page->ActivePage(), page->tabOutlineResult);
    EXPECT_EQ(page->ScorePages()->ListOutlineReuslt->count(), 1);
    // The messages are not cleared between the two halves, so this covers everything since the
    // page was opened.
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-outline-scores-coach-demo.png"));
}
