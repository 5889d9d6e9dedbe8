// The school the athlete page works on, as users open the page: from the main menu (the
// login's school) and through the games page's school picker (the picked school). Every list,
// SQL text and import of the record pages asks for that school.
#include "DemoAthletePage.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class AthleteSchoolTest;

// One way of opening the page, and the school it gives the page.
struct Opening
{
    const char *name;
    TFrmAthlete *(AthleteSchoolTest::*open)();
    const char *school;
};

class AthleteSchoolTest : public DemoAthletePageTest, public testing::WithParamInterface<Opening>
{
public:
    // The demo sports-school manager opens the athlete page from the main menu; with user power 0
    // the page offers the pasted physical tests without a game's batch entry.
    TFrmAthlete *OpenThroughMainMenu()
    {
        LoadDemoRules();
        Json rules;
        QString error;
        EXPECT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES "/login.json"), rules, &error));
        for (Json &rule : rules) {
            if (rule.value("interface", "") != "Interface_User_Login" || !rule.contains("rows"))
                continue;
            Json &row = rule["rows"][0];
            if (row.value("userid", "") == "13800000030") {
                row["userpower"] = "0";
                row["serverport"] = ToUtf8(standIn->PortText());
                EXPECT_TRUE(standIn->LoadRules(Json::array({rule}), &error)) << error.toStdString();
            }
        }
        return OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    }

    // The demo bureau reviewer picks the second school of the bureau's sports-school item.
    TFrmAthlete *OpenThroughSchoolPicker()
    {
        LoadDemoRules();
        standIn->On(QStringLiteral("APP_Get_GameList"),
                    StandInReply::Rows(Json::array({Json{{"gametype", "92"},
                                                         {"gameid", "0"},
                                                         {"gamename", "体校运动员管理"},
                                                         {"orgid", "320100"},
                                                         {"enrollyear", "2026"},
                                                         {"infotype", "2"},
                                                         {"enablequery", "1"},
                                                         {"enableinfo", "1"},
                                                         {"approveevent", ""},
                                                         {"addtitle", ""}}})));
        standIn->On(QStringLiteral("APP_School_Get_SchoolList"),
                    StandInReply::Rows(Json::array({Json{{"schoolname", "演示市体育运动学校"}, {"schoolid", "SC01"}},
                                                    Json{{"schoolname", "演示区业余体校"}, {"schoolid", "SC/02"}}})));
        LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
        if (dm->UserFlag != 22)
            return nullptr;
        WaitForTurn();
        main()->resize(1600, 960);
        TFrmGameList *games = windows->FrmGameList.get();
        if (games->lstGames->count() != 1)
            return nullptr;
        games->lstGames->setCurrentRow(0);
        QCoreApplication::processEvents();
        const int school = games->cmbQuerySchool->findText(QStringLiteral("演示区业余体校"));
        if (school < 0)
            return nullptr;
        games->cmbQuerySchool->setCurrentIndex(school);
        QPushButton *launcher = games->GridButtons.value(QStringLiteral("gbtnAthleteSchool"));
        if (!launcher)
            return nullptr;
        launcher->click();
        WaitForTurn();
        return windows->FrmAthlete.get();
    }

    // Every record page of the shown athlete opened by its menu item, and one pasted physical
    // test sent; the school each request carried, by what it asked.
    std::map<std::string, QString> SchoolsAsked(TFrmAthlete *page)
    {
        standIn->ClearRequests();
        const TAthleteRelatedRecords &related = *page->RelatedRecords();
        for (QAction *item : {related.mInfo_AthleteLevel, related.mInfo_AthleteResume, related.mInfo_AthleteFamily,
                              related.mInfo_AthleteMedical, related.mInfo_ResultLevel, related.mInfo_ResultCulture,
                              related.mInfo_ResultTest})
            item->trigger();
        // The physical test page: a type, one item, a pasted line.
        if (page->ScorePages()->cmbTestTypes->count() > 0) {
            page->ScorePages()->cmbTestTypes->setCurrentIndex(0);
            page->ScorePages()->cmbTestTypesChange();
            page->ScorePages()->TestItemChecks[0]->setChecked(true);
            page->ScorePages()->btnAddTestTitleClick();
            QStringList lines = page->ScorePages()->edtTestResult->toPlainText().split(QLatin1Char('\n'));
            lines << page->CurrentAthleteName + QStringLiteral("\t12.5");
            page->ScorePages()->edtTestResult->setPlainText(lines.join(QLatin1Char('\n')));
            dialogs->answers = {6};
            page->ScorePages()->btnAddTestResult->click();
        }
        std::map<std::string, QString> asked;
        for (const RecordedRequest &r : standIn->Requests()) {
            const std::string name = r.interfaceName.toStdString();
            if (r.interfaceName == u"APP_School_Add_Result")
                asked[name] = Text(r.decoded["schoolid"]);
            else if (r.sql.contains(QStringLiteral("Result_Achievement")))
                asked["culture list"] = r.sql.section(QStringLiteral("SchoolID='"), 1).section(QLatin1Char('\''), 0, 0);
            else if (name.rfind("APP_School_Get_", 0) == 0)
                asked[name] = name == "APP_School_Get_TestItems" ? r.suffixParts.value(4) : r.suffixParts.value(3);
        }
        return asked;
    }
};

} // namespace

TEST_P(AthleteSchoolTest, EveryRecordRequestCarriesTheSchoolTheFormWorksOn)
{
    const char *asked[] = {"APP_School_Get_LevelList",
                           "APP_School_Get_ResumeList",
                           "APP_School_Get_FamilyList",
                           "APP_School_Get_MedicalList",
                           "APP_School_Get_OutlineTypes",
                           "APP_School_Get_OutlineList",
                           "culture list",
                           "APP_School_Get_TestList",
                           "APP_School_Get_TestItems",
                           "APP_School_Add_Result"};
    TFrmAthlete *page = (this->*GetParam().open)();
    ASSERT_NE(page, nullptr);
    const QString school = QString::fromUtf8(GetParam().school);
    EXPECT_EQ(page->SchoolID, school);
    ASSERT_TRUE(ShowListedAthlete(page));
    const std::map<std::string, QString> schools = SchoolsAsked(page);
    for (const char *request : asked) {
        const auto found = schools.find(request);
        ASSERT_NE(found, schools.end()) << request << " was not asked";
        EXPECT_EQ(found->second, school) << request;
    }
    // The pasted test line went in, and the run says so.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已导入1行")});
}

INSTANTIATE_TEST_SUITE_P(Openings, AthleteSchoolTest,
                         testing::Values(Opening{"MainMenu", &AthleteSchoolTest::OpenThroughMainMenu, "SC01"},
                                         Opening{"GamesSchoolPicker", &AthleteSchoolTest::OpenThroughSchoolPicker,
                                                 "SC/02"}),
                         [](const testing::TestParamInfo<Opening> &info) { return std::string(info.param.name); });
