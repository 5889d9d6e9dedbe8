// The athlete's medical and physical-test pages as the sports-school demo manager reaches them
// from the games page; screenshots for a reviewer.
#include "ShellFixture.h"

#include "UForm_Athlete.h"
#include "UForm_GameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class SubRecordScreensTest : public ShellTest
{
protected:
    // The athlete page opened from the demo school's games item by one of its buttons, with the
    // demo swimmer shown.
    TFrmAthlete *OpenWithSwimmer(const QString &button)
    {
        LoadDemoRules();
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        WaitForTurn();
        main()->resize(1600, 960);
        TFrmGameList *games = windows->FrmGameList.get();
        for (int i = 0; i < games->lstGames->count(); ++i)
            if (games->lstGames->item(i)->text() == QStringLiteral("演示市体育运动学校"))
                games->lstGames->setCurrentRow(i);
        QPushButton *launcher = games->GridButtons.value(button);
        if (!launcher)
            return nullptr;
        launcher->click();
        WaitForTurn();
        TFrmAthlete *page = windows->FrmAthlete.get();
        if (page->ListAthletes->count() == 0) {
            page->cmbSport->setCurrentIndex(0);
            page->btnQueryClick();
        }
        for (int i = 0; i < page->ListAthletes->count(); ++i) {
            QListWidgetItem *row = page->ListAthletes->item(i);
            if (row->text().startsWith(QStringLiteral("周小军"))) {
                page->ListAthletes->setCurrentItem(row);
                page->ListAthletesItemClick(row);
                return page;
            }
        }
        return nullptr;
    }
};

} // namespace

TEST_F(SubRecordScreensTest, DemoMedicalRecordsOfASwimmer)
{
    TFrmAthlete *page = OpenWithSwimmer(QStringLiteral("gbtnAthleteMedical"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 12);
    EXPECT_EQ(page->ActivePage(), page->tabMedical);
    ASSERT_EQ(page->ListMedical->count(), 2);
    page->ListMedical->setCurrentRow(0);
    page->ListMedicalItemClick(page->ListMedical->item(0));
    EXPECT_TRUE(page->MedicalMemos[0]->toPlainText().contains(QStringLiteral("右肩"))) << page->MedicalMemos[0]->toPlainText().toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-medical-demo.png"));
}

TEST_F(SubRecordScreensTest, DemoPhysicalTestScoresOfASwimmer)
{
    TFrmAthlete *page = OpenWithSwimmer(QStringLiteral("gbtnAthleteTechincal"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode, 11);
    EXPECT_EQ(page->ActivePage(), page->tabTestResult);
    EXPECT_EQ(page->ListTestResult->count(), 2);
    // Two types: none is chosen for the user; choosing one shows its items to tick.
    ASSERT_EQ(page->cmbTestTypes->count(), 2);
    page->cmbTestTypes->setCurrentIndex(0);
    page->cmbTestTypesChange();
    EXPECT_EQ(page->TestItemChecks[3]->text(), QStringLiteral("坐位体前屈"));
    EXPECT_FALSE(page->TestItemChecks[3]->isHidden());
    page->TestItemChecks[1]->click();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("athlete-test-scores-demo.png"));
}
