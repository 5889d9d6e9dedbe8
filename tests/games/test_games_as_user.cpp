// The games page as a user meets it: boxes cleared by a double click, the entry export that
// saves the service's document.
#include "DoubleClickBox.h"
#include "GamesFixture.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrl>

TEST_F(GamesTest, DoubleClickClearsTheYearAndSportBoxes)
{
    form->GameSportIDs = {QStringLiteral("SW"), QStringLiteral("TJ")};
    for (QComboBox *box :
         {form->cmbEnrollYear, form->cmbGameSport, form->cmbGameSport_Rule, form->cmbGameSport_Notice}) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->clear();
        standIn->ClearRequests();
        EXPECT_TRUE(DoubleClickClearsBox(box));
        // Clearing asks the service for nothing, not even the rule or notice of no sport.
        QTest::qWait(50);
        EXPECT_TRUE(standIn->Requests().empty());
    }
    // The report sport goes with the box.
    EXPECT_TRUE(form->GameSportID.isEmpty());
    EXPECT_TRUE(form->GameSportName.isEmpty());
}

// The entry export: the results client writes the document the service built, under its title,
// in the documents folder, and the page opens it.
TEST_F(GamesTest, EntryExportSavesTheServiceDocument)
{
    AppSettings &settings = AppSettings::Instance();
    const QString savedPort = settings.Value(QStringLiteral("Cloud"), QStringLiteral("CentralPort"));
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), standIn->PortText());
    Json org = Json::array({{{"orgid", "O1"}, {"orgtype", "2"}, {"app_server_address", "127.0.0.1"}}});
    org[0]["app_server_port"] = standIn->PortText().toStdString();
    standIn->OnSql(QStringLiteral("from Info_Org"), StandInReply::Rows(org));
    standIn->OnSql(QStringLiteral("GameName,LanguageType from Info_Games"),
                   StandInReply::Rows(Json::array({{{"orgid", "O1"}, {"gameid", "12"}, {"gamename", "市运会"}}})));
    standIn->OnSql(
        QStringLiteral("from Info_Game_Sports"),
        StandInReply::Rows(Json::array(
            {{{"orgid", "O1"}, {"gameid", "12"}, {"sportid", "SW"}, {"sportname", "游泳"}, {"sportenroll", "游泳"}}})));
    // The demo's own answer to the report request.
    Json rules;
    QString error;
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error)) << error.toStdString();
    Json reportRules = Json::array();
    for (const Json &rule : rules)
        if (rule.value("interface", "") == "APP_Create_Report")
            reportRules.push_back(rule);
    ASSERT_FALSE(reportRules.empty());
    ASSERT_TRUE(standIn->LoadRules(reportRules, &error)) << error.toStdString();

    dm->OrgID = QStringLiteral("O1");
    form->GameID = 12;
    form->GameName = QStringLiteral("市运会");
    form->GameSportName = QStringLiteral("游泳");
    QAction *exportItem = nullptr;
    for (QAction *a : form->pmReport_Game->actions())
        if (a->objectName() == u"mExportGameAthlete")
            exportItem = a;
    ASSERT_NE(exportItem, nullptr);
    exportItem->trigger();
    settings.SetValue(QStringLiteral("Cloud"), QStringLiteral("CentralPort"), savedPort);

    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
    const QString path = DocsDir() + QStringLiteral("/演示赛事报表.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    EXPECT_EQ(opened, QStringList({QUrl::fromLocalFile(path).toString()}));
    const auto sent = RequestsOf("APP_Create_Report");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(JsonText(sent[0].decoded["reporttype"]), QStringLiteral("12"));
}
