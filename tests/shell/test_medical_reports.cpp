// The medical printouts of the athlete page as the recording report library receives them: the
// window calls, then one paper per record with the first one starting the printout.
#include "ReportCallLog.h"
#include "UForm_Athlete.h"
#include "subrecords/AthleteMedicalRecords.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>

namespace {

QList<int> TextArguments(const QString &entry)
{
    if (entry == "Print_Medical_Paper")
        return {0, 1, 2};
    if (entry == "ReportSetOrgServer")
        return {0};
    return {};
}

Json MedicalRow(const char *date, const char *orgID = "O1")
{
    return Json{{"trainingdate", date}, {"details", "例行体检"}, {"orgid", orgID}, {"schoolid", "X1"},
                {"athleteid", "运A1"}};
}

} // namespace

class MedicalReportTest : public ReportCallTest
{
protected:
    void SetUp() override
    {
        ReportCallTest::SetUp();
        dm->ServerYear = "2021";
        page = windows->FrmAthlete.get();
        OpenForTheSchool();
        page->CurrentAthleteID = "运A1";
        page->CurrentAthleteName = "张三";
        main()->BindReportModule();
        Calls();
    }

    // As the main menu opens the page for the school's manager: it works on the login's school.
    void OpenForTheSchool()
    {
        dm->SchoolID = "X1";
        page->OpenAthleteFormWithAccess(30, dm->StaffID, 12, 0, QString(), false, true, false, 1, true);
    }

    // The list answers with these rows and records the path parts of each request.
    void ServeList(const Json &rows)
    {
        standIn->On("APP_School_Get_MedicalList", [this, rows](const RecordedRequest &r) {
            paths << QStringList(r.suffixParts.mid(2)).join('|');
            return StandInReply::Rows(rows);
        });
    }

    QStringList Calls() { return LoggedCalls(TextArguments); }
    TAthleteMedicalRecords &medical() const { return *page->MedicalRecords(); }

    TFrmAthlete *page = nullptr;
    QStringList paths;
};

TEST_F(MedicalReportTest, TheChosenRecordPrintsWithItsOwnOrganisation)
{
    ServeList(Json::array({MedicalRow("2021-03-01", "O7"), MedicalRow("2020-11-20", "O7")}));
    medical().LoadMedicalList(page->CurrentAthleteID);
    ASSERT_EQ(medical().ListMedical->count(), 2);
    // Nothing chosen yet: nothing printed.
    medical().mMedical_Cur->trigger();
    EXPECT_TRUE(Calls().isEmpty());

    medical().ListMedical->setCurrentRow(1);
    medical().ListMedicalItemClick(medical().ListMedical->item(1));
    medical().mMedical_Cur->trigger();
    EXPECT_EQ(Calls(), Frame() + QStringList{"Print_Medical_Paper(O7,运A1,2020-11-20,1)"});

    // A reload forgets the choice until a row is clicked again.
    medical().LoadMedicalList(page->CurrentAthleteID);
    medical().mMedical_Cur->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

TEST_F(MedicalReportTest, RecordsOfAPeriodPrintInReplyOrder)
{
    ServeList(Json::array({MedicalRow("2021-05-02", "O7"), MedicalRow("2020-12-30"), MedicalRow("2020-01-15")}));
    const QStringList papers = {"Print_Medical_Paper(O1,运A1,2021-05-02,1)", "Print_Medical_Paper(O1,运A1,2020-12-30,0)",
                                "Print_Medical_Paper(O1,运A1,2020-01-15,0)"};
    const struct
    {
        const char *item;
        QString path;
    } commands[] = {{"mMedical_Year", "O1|X1|运A1| and left(trainingdate,4)>='2021' "},
                    {"mMedical_Year2", "O1|X1|运A1| and left(trainingdate,4)>='2020' "},
                    {"mMedical_All", "O1|X1|运A1"}};
    for (const auto &c : commands) {
        paths.clear();
        page->MedicalRecords()->pmReport_Medical->findChild<QAction *>(QLatin1String(c.item))->trigger();
        EXPECT_EQ(paths, QStringList{c.path}) << c.item;
        EXPECT_EQ(Calls(), Frame() + papers) << c.item;
    }

    // No rows: the window still shows, nothing is printed.
    ServeList(Json::array());
    medical().mMedical_All->trigger();
    EXPECT_EQ(Calls(), Frame());
    // A failed list or no athlete: nothing at all.
    standIn->On("APP_School_Get_MedicalList", [](const RecordedRequest &) { return StandInReply::Code(-1, "失败"); });
    medical().mMedical_Year->trigger();
    page->CurrentAthleteID.clear();
    paths.clear();
    ServeList(Json::array({MedicalRow("2021-05-02")}));
    medical().mMedical_All->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(paths.isEmpty());
}

TEST_F(MedicalReportTest, WithoutTheLibraryNothingIsPrintedOrSaid)
{
    windows.reset();
    windows = std::make_unique<TProgramWindows>();
    page = windows->FrmAthlete.get();
    QTemporaryDir empty;
    SetModuleFolder(empty.path());
    OpenForTheSchool();
    page->CurrentAthleteID = "运A1";
    ServeList(Json::array({MedicalRow("2021-05-02")}));
    medical().LoadMedicalList(page->CurrentAthleteID);
    medical().ListMedicalItemClick(medical().ListMedical->item(0));
    medical().mMedical_Cur->trigger();
    medical().mMedical_All->trigger();
    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
