// Pages left through the main window let go of their work: the results page stops its timed
// school recount, the entry page does not keep the lists its pairing panel locked.
#include "AppSettings.h"
#include "FormHost.h"
#include "ShellFixture.h"
#include "UForm_Entry.h"
#include "UForm_Result.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString DemoGame = QStringLiteral("2026年演示市青少年游泳锦标赛");

// A setting changed for one test and put back after it, however the test ends.
struct SettingForTest
{
    SettingForTest(const QString &key, const QString &value)
        : key(key)
        , saved(AppSettings::Instance().Value(QStringLiteral("Cloud"), key))
    {
        AppSettings::Instance().SetValue(QStringLiteral("Cloud"), key, value);
    }
    ~SettingForTest() { AppSettings::Instance().SetValue(QStringLiteral("Cloud"), key, saved); }
    QString key, saved;
};

} // namespace

// The demo's organisation record names the demo server's port; here the results client looks the
// organisation up on this stand-in and sends its own queries there too.
static void PointResultsClientAtStandIn(ServiceStandIn &standIn)
{
    Json rules;
    QString error;
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error)) << error.toStdString();
    Json moved = Json::array();
    for (Json &rule : rules)
        if (rule.contains("rows") && rule["rows"].is_array() && !rule["rows"].empty() &&
            rule["rows"][0].contains("app_server_port")) {
            for (Json &row : rule["rows"])
                row["app_server_port"] = ToUtf8(standIn.PortText());
            moved.push_back(rule);
        }
    ASSERT_FALSE(moved.empty());
    ASSERT_TRUE(standIn.LoadRules(moved, &error)) << error.toStdString();
}

TEST_F(ShellTest, ResultsPageLeftStopsTheSchoolRecount)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    const SettingForTest centralPort(QStringLiteral("CentralPort"), standIn->PortText());
    PointResultsClientAtStandIn(*standIn);
    dm->GameOrgID = dm->OrgID;
    // The box is offered to the game's highest officials only.
    dm->UserPower = 99;
    TFrmResult *result = windows->FrmResult.get();
    // One period of 200 ms instead of five minutes.
    result->TimerSchoolScore->setInterval(200);
    TFormHost::Get()->SetResultDocGame(1001, DemoGame);
    // Away through the page's close button, and straight to another page shown in its place.
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"close button", [result] { QTest::mouseClick(result->RectBtClose, Qt::LeftButton); }},
        {"another page", [this] { main()->OpenStaffPage(); }}};
    for (const auto &[way, leave] : ways) {
        SCOPED_TRACE(way);
        main()->OpenResultControlPage();
        WaitForTurn();
        ASSERT_TRUE(result->chkAutoSchoolScore->isVisible());
        QTest::mouseClick(result->chkAutoSchoolScore, Qt::LeftButton, {},
                          QPoint(8, result->chkAutoSchoolScore->height() / 2));
        ASSERT_TRUE(result->chkAutoSchoolScore->isChecked());
        // While the page is shown the recount comes every period.
        standIn->ClearRequests();
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !RequestsOf(QStringLiteral("APP_Get_SchoolScore")).empty(); }, 5000));

        leave();
        WaitForTurn();
        ASSERT_FALSE(result->LayoutForm->isVisible());
        standIn->ClearRequests();
        QTest::qWait(700);
        EXPECT_TRUE(RequestsOf(QStringLiteral("APP_Get_SchoolScore")).empty());
        EXPECT_FALSE(result->TimerSchoolScore->isActive());
        EXPECT_FALSE(result->chkAutoSchoolScore->isChecked());
    }
}

TEST_F(ShellTest, EntryPageLeftWithThePairingPanelOpenComesBackUnlocked)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, DemoGame, 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    // The sport, the athlete and the relay chosen by clicks, then the pairing command of the relay's menu.
    for (const auto &[list, row] : {std::pair{entry->ListSports, 0}, {entry->ListAthletes, 0}, {entry->ListEntry, 2}}) {
        ASSERT_GT(list->count(), row) << list->objectName().toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    ASSERT_EQ(entry->ListEntry->currentRow(), 2);
    ASSERT_TRUE(entry->mEntryPair->isVisible());
    entry->mEntryPair->trigger();
    ASSERT_FALSE(entry->Layout_PairingList->isHidden()) << dialogs->messages.join('|').toStdString();
    ASSERT_FALSE(entry->ListEntry->isEnabled());

    // Away through the page's close button, then back without a new opening.
    QTest::mouseClick(entry->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    ASSERT_FALSE(entry->LayoutForm->isVisible());
    main()->OpenEntryPage();
    WaitForTurn();
    ASSERT_TRUE(entry->LayoutForm->isVisible());
    EXPECT_TRUE(entry->Layout_PairingList->isHidden());
    EXPECT_TRUE(entry->ListSports->isEnabled());
    EXPECT_TRUE(entry->ListAthletes->isEnabled());
    EXPECT_TRUE(entry->ListEntry->isEnabled());
}
