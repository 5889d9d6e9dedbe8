// The athlete page's printouts as demo users make them, drawn by the real report library from the
// demo rules: the demo swimmer's entries record from the report menu, the physical-test
// template of two ticked athletes, and the medical record shown on the medical tab.
#include "DemoAthletePage.h"
#include "PrintoutChecks.h"
#include "ReportWindowPdf.h"
#include "list/AthleteList.h"
#include "related/AthleteRelatedRecords.h"
#include "reports/AthleteReports.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteScorePages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>

// Drives three print paths through the real widgets and checks the words in the saved PDF rather
// than the calls made. The tests bring up the page for one user, start an organisation server
// beside the demo service, open the report window from a popup menu, save it with SavePdf and read
// it back with PdfText. The server has to be running before the print click and is held until the
// test ends, so that ExpectAllAnswered can go over its requests once the window is closed.
// Clearing the module folder comes last.
TEST_F(DemoAthletePageTest, DemoSwimmersEntriesRecordFromTheReportMenu)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000022"), QStringLiteral("2026年度运动员注册"),
                                      QStringLiteral("gbtnAthleteQuery"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    ASSERT_TRUE(page->btnReport->isVisible());

    QTest::mouseClick(page->btnReport, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("当前运动员参赛报名记录")));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    // qWait runs the event loop, so the report window gets time to paint before its picture is
    // taken.
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("report-athlete-entries-22.png"));
    const QString path = ArtefactPath(QStringLiteral("athlete-entries-record.pdf"));
    ASSERT_TRUE(SavePdf(window, path));
    // The texts cover a 2026 and a 2025 competition, so a report cut down to the current year
    // would fail here, as would one that lost a column heading.
    ExpectTexts(PdfText(path), {"演示市体育局青少年运动员年度赛事参赛报名记录",
                                "周小军",
                                "年度",
                                "比赛名称",
                                "参赛项目",
                                "代表单位",
                                "参赛组别",
                                "报名日期",
                                "学籍年级",
                                "备注",
                                "2026年演示市青少年游泳锦标赛",
                                "男子乙组",
                                "100米自由泳",
                                "4x100米混合泳接力(T)",
                                "2025年演示省青少年游泳锦标赛",
                                "50米蝶泳(R)",
                                "男子丙组",
                                "演示市代表队",
                                "2026-04-10",
                                "初一"});
    window->close();
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}

// The same button is used twice: the first pass switches the page into selection mode, the second
// prints the ticked athletes and leaves that mode.
TEST_F(DemoAthletePageTest, DemoSchoolPrintsTheTestTemplateOfTickedAthletes)
{
    TFrmAthlete *page = OpenFromGames(QStringLiteral("13800000030"), QStringLiteral("演示市体育运动学校"),
                                      QStringLiteral("gbtnAthleteTechincal"));
    ASSERT_NE(page, nullptr);
    // If the page did not open on the test results tab, a shown athlete and the menu action lead
    // there. The steps below need this tab.
    if (page->ActivePage() != page->tabTestResult) {
        ASSERT_TRUE(ShowDemoSwimmer(page));
        page->RelatedRecords()->mInfo_ResultTest->trigger();
        WaitForTurn();
    }
    ASSERT_EQ(page->ActivePage(), page->tabTestResult);
    // Rows 0 and 1 are ticked further down, so at least two athletes must be listed by then.
    if (page->AthleteList()->ListAthletes->count() < 2)
        ShowListedAthlete(page);
    ASSERT_GE(page->AthleteList()->ListAthletes->count(), 2);
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    ASSERT_GT(page->ScorePages()->cmbTestTypes->count(), 0);
    // The first test type chosen by the keyboard, as a user picks it.
    page->ScorePages()->cmbTestTypes->setCurrentIndex(-1);
    // From index -1 one Down key lands on index 0 and emits activated as well as
    // currentIndexChanged. A plain setCurrentIndex(0) would emit only the second.
    page->ScorePages()->cmbTestTypes->setFocus();
    QTest::keyClick(page->ScorePages()->cmbTestTypes, Qt::Key_Down);
    WaitForTurn();
    ASSERT_TRUE(page->ScorePages()->TestItemChecks[0]->isVisible());
    QTest::mouseClick(page->ScorePages()->TestItemChecks[0], Qt::LeftButton);
    QTest::mouseClick(page->ScorePages()->TestItemChecks[1], Qt::LeftButton);

    ASSERT_TRUE(page->Reports()->btnReport_Test->isVisible());
    QTest::mouseClick(page->Reports()->btnReport_Test, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("选择模版要打印的运动员")));
    ASSERT_TRUE(page->PrintSelectMode);
    // Ticking is done on the items themselves and must follow the switch to selection mode
    // asserted above.
    for (int row : {0, 1})
        page->AthleteList()->ListAthletes->item(row)->setCheckState(Qt::Checked);
    QTest::qWait(50);
    SaveScreenShot(main(), QStringLiteral("athlete-test-print-selection-30.png"));

    QTest::mouseClick(page->Reports()->btnReport_Test, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印身体机能素质测试模版")));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString path = ArtefactPath(QStringLiteral("athlete-test-template.pdf"));
    ASSERT_TRUE(SavePdf(window, path));
    // The first item's name wraps in its narrow column.
    ExpectTexts(PdfText(path),
                {"演示市体育运动学校运动员身体机能素质测试成绩记录表", "测试类别：身体素质", "队伍", "姓名", "身高/体",
                 page->ScorePages()->TestItemChecks[1]->text(), "周小军", "吴小红", "[2012]"});
    window->close();
    // Nothing in the test turns the mode off, so printing itself has to end it.
    EXPECT_FALSE(page->PrintSelectMode);
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}

// The school's manager prints the medical record shown on the medical tab, for each athlete he
// picks: the paper names that athlete and holds that record, every read answered by the demo.
TEST_F(DemoAthletePageTest, DemoSchoolPrintsTheShownMedicalRecordOfTheShownAthlete)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    ASSERT_NE(page, nullptr);
    // The page reads from the demo service the user logged in to; the library prints from an
    // organisation server that signs with the shipped keys and answers from the same rules.
    const QString pageHost = dm->ServerHost;
    // Host and port are read before StartOrgServer is given dm, so that each round can return to
    // the page's own service.
    const int pagePort = dm->ServerPort;
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    const struct
    {
        const char *name, *id, *file;
    } athletes[] = {{"周小军", "AT0007", "medical-record-shown-AT0007.pdf"},
                    {"赵小丽", "AT0004", "medical-record-shown-AT0004.pdf"}};
    for (const auto &athlete : athletes) {
        SCOPED_TRACE(athlete.name);
        // The round before left dm pointing at the organisation server. The page must read its
        // athlete and records from the demo service again.
        dm->SetMainServer(pageHost, pagePort);
        ASSERT_TRUE(ShowListedAthlete(page, QString::fromUtf8(athlete.name)));
        ASSERT_EQ(page->CurrentAthleteID, QString::fromLatin1(athlete.id));
        QTest::mouseClick(page->btnInfoEntry, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QStringLiteral("运动员医疗档案管理")));
        WaitForTurn();
        // Two records are needed for the check to mean anything: row 0 is printed, dated
        // 2026-11-20, and the date 2026-03-05 must stay off the paper.
        ASSERT_EQ(page->MedicalRecords()->ListMedical->count(), 2);
        ClickRow(page->MedicalRecords()->ListMedical, 0);
        // Switched only after the list and the record have been read, because from here on the
        // library does the reading.
        dm->SetMainServer(orgServer->Host(), orgServer->Port());
        QTest::mouseClick(page->MedicalRecords()->btnReportMedical, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印当前显示的医疗记录")));
        QWidget *window = ReportWindow();
        ASSERT_NE(window, nullptr);
        const QString path = ArtefactPath(QString::fromLatin1(athlete.file));
        ASSERT_TRUE(SavePdf(window, path));
        const QString text = PdfText(path);
        ExpectTexts(text, {"运动员医疗记录", QString::fromUtf8(athlete.name), "2026-11-20", "右肩冈上肌腱炎"});
        EXPECT_FALSE(text.contains(QStringLiteral("2026-03-05"))) << "only the record shown";
        // Closed within the round, so that the next athlete's print does not meet this window
        // still open.
        window->close();
    }
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}
