// One person's papers as a demo user prints them through the real report library, which reads
// the records from the demo rules: the coach's registration paper from the coach page's report
// menu, the swimmer's medical records from the medical tab, and the swimmer's three athlete papers.
#include "DemoAthletePage.h"
#include "Paginex.h"
#include "PrintoutChecks.h"
#include "ReportWindowPdf.h"
#include "StaffWidgets.h"
#include "TextUtil.h"
#include "UForm_Staff.h"
#include "subrecords/AthleteMedicalRecords.h"

#include <QDir>
#include <QLibrary>
#include <QListView>
#include <QListWidget>
#include <QMenu>

// Brings the demo coach C001 up as the current staff record, which the coach tests need before the
// report menu has a person to print.
class CoachPaperTest : public ShellTest
{
protected:
    // The demo school manager's coach page, the coach C001 clicked in the list.
    TFrmStaff *ShowDemoCoach()
    {
        OpenDemoCoachPage();
        TFrmStaff *staff = windows->FrmStaff.get();
        EXPECT_EQ(staff->Mode, 3);
        // The coaches listed with the query button, the first one clicked in the list.
        if (staff->StaffListModel->rowCount() == 0) {
            QTest::mouseClick(staff->btnQuery, Qt::LeftButton);
            WaitForTurn();
        }
        // Looked up by ID, so the test does not depend on the order of the list. A negative row
        // means the coach is not listed; the null pointer then stops the test at the caller's
        // ASSERT_NE.
        const int row = staff->StaffListModel->FindStaff(QStringLiteral("C001"));
        if (row < 0)
            return nullptr;
        QListView *list = staff->ListAthletes;
        const QModelIndex index = staff->StaffListModel->index(row);
        // Scrolling comes before visualRect, which gives viewport coordinates: a row outside the
        // visible part would put the click where the list cannot receive it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QCoreApplication::processEvents();
        // The page is handed out only when the click really made C001 current, so a click that
        // landed elsewhere gives null as well.
        return staff->CurrentStaffID == u"C001" ? staff : nullptr;
    }
};

TEST_F(CoachPaperTest, DemoCoachRegistrationPaperFromTheReportMenu)
{
    TFrmStaff *staff = ShowDemoCoach();
    ASSERT_NE(staff, nullptr);
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);

    QTest::mouseClick(staff->btnReport, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("教练员进修培训记录")));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->width(), 800);
    // Runs the event loop for 100 ms so the new window can lay out and paint itself before it is
    // photographed.
    QTest::qWait(100);
    SaveScreenShot(window, QStringLiteral("report-coach-registration.png"));
    const QString path = ArtefactPath(QStringLiteral("coach-registration-paper.pdf"));
    ASSERT_TRUE(SavePdf(window, path));
    // An exact count, so a missing picture fails as well as a doubled one.
    EXPECT_EQ(PdfImages(path), 1);
    ExpectTexts(PdfText(path), {"教练员注册登记表", "王建国", "32010219800101001X", "训练科", "13800000011", "执教简历",
                                "演示市第二中学", "省运会第二名", "培训经历", "全省游泳教练员培训班", "科研情况",
                                "青少年游泳运动员有氧能力训练研究"});
    window->close();
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}

// The coach's athletes in training and those sent on, each chosen from the coach page's report
// menu and printed by the real library from the demo rules.
TEST_F(CoachPaperTest, DemoCoachAthleteListsFromTheReportMenu)
{
    TFrmStaff *staff = ShowDemoCoach();
    ASSERT_NE(staff, nullptr);
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    const struct
    {
        // The captions are Chinese text in UTF-8 and the file names plain ASCII, hence fromUtf8
        // for the one and fromLatin1 for the other in the loop.
        const char *item, *file;
        QStringList expected;
    } lists[] = {
        {"带训运动员资料清单",
         "coach-athletes-in-training.pdf",
         {"演示市体育运动学校教练带训运动员名册", "教练员:王建国", "出生年月", "选送单位", "张小明", "冯小霞", "周小军",
          "鼓楼区少体校", "省队集训"}},
        {"输送运动员名单",
         "coach-athletes-sent-on.pdf",
         {"演示市体育运动学校教练历年输送运动员名册", "教练员:王建国", "输送单位", "何晓峰", "林雨桐", "江苏省游泳队",
          "国家青年游泳队"}},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.item);
        // The menu is opened anew on each pass, because choosing an entry closes the popup.
        QTest::mouseClick(staff->btnReport, Qt::LeftButton);
        ASSERT_TRUE(ChooseFromPopup(QString::fromUtf8(list.item)));
        QWidget *window = ReportWindow();
        ASSERT_NE(window, nullptr);
        const QString path = ArtefactPath(QString::fromLatin1(list.file));
        ASSERT_TRUE(SavePdf(window, path));
        const QString text = PdfText(path);
        ExpectTexts(text, list.expected);
        // The text means "unknown interface". It could be printed beside the expected words, so
        // finding those is not enough to rule it out.
        EXPECT_FALSE(text.contains(QStringLiteral("未知的接口"))) << text.toStdString();
        window->close();
    }
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}

TEST_F(DemoAthletePageTest, DemoSwimmersMedicalRecordsAndAthletePapers)
{
    LoadDemoRules();
    TFrmAthlete *page = OpenFromMainMenu(QStringLiteral("13800000030"), 30, QSize(1600, 960));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(ShowDemoSwimmer(page));
    ASSERT_EQ(page->CurrentAthleteID, QStringLiteral("AT0007"));
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    QTest::mouseClick(page->btnInfoEntry, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("运动员医疗档案管理")));
    WaitForTurn();
    // Two records, matching the two dates looked for in the printed text below, 2026-11-20 and
    // 2026-03-05.
    ASSERT_EQ(page->MedicalRecords()->ListMedical->count(), 2);
    ASSERT_TRUE(page->MedicalRecords()->btnReportMedical->isVisible());

    QTest::mouseClick(page->MedicalRecords()->btnReportMedical, Qt::LeftButton);
    ASSERT_TRUE(ChooseFromPopup(QStringLiteral("打印历年所有医疗记录")));
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString medical = ArtefactPath(QStringLiteral("medical-records.pdf"));
    ASSERT_TRUE(SavePdf(window, medical));
    const QString text = PdfText(medical);
    ExpectTexts(text, {"运动员医疗记录", "周小军", "2026-11-20", "右肩冈上肌腱炎", "停止划水训练一周", "2026-03-05",
                       "例行体检，无不适", "按计划训练，注意补充铁质"});

    // The athlete papers, whose menus are still to come, called on the library the page bound.
    QLibrary library(QStringLiteral(VSC_PROGRAM_BIN_DIR "/libPaginex"));
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    // The converted bytes are kept in a variable because the loop passes their raw pointer to each
    // paper's entry; the array must outlive those calls.
    const QByteArray org = ToCp936(dm->OrgID);
    const struct
    {
        // The entry is the exported symbol name, resolved at run time, so it has to match the
        // library's export letter for letter.
        const char *entry, *file;
        QStringList expected;
    } papers[] = {
        {"PrnAthletePaper",
         "athlete-registration-paper.pdf",
         {"运动员注册登记表", "周小军", "320102201107071206", "游泳", "王教练", "周家长"}},
        {"PrnAthletePaper_School",
         "athlete-school-paper.pdf",
         {"体校运动员资料表", "周小军", "初二(1)班", "玄武区", "家长资料", "张建国", "从训简历", "运动等级",
          "二级运动员"}},
        {"PrnAthletePaper_School_Approve",
         "athlete-approval-paper.pdf",
         {"体校运动员进队离队审批表", "周小军", "入队时间", "2024-09-01", "审批意见"}},
    };
    for (const auto &paper : papers) {
        SCOPED_TRACE(paper.entry);
        // resolve returns an untyped pointer. All three papers are called through the signature of
        // PrnAthletePaper, and the compiler cannot check that the other two share it; a changed
        // parameter list has to be followed here by hand.
        auto entry = reinterpret_cast<decltype(&::PrnAthletePaper)>(library.resolve(paper.entry));
        ASSERT_NE(entry, nullptr);
        entry(org.constData(), "AT0007", 1);
        const QString path = ArtefactPath(QString::fromLatin1(paper.file));
        // ReportWindow is asked again after each call, and unlike the coach lists no window is
        // closed between the papers; the one close comes after the loop.
        ASSERT_TRUE(SavePdf(ReportWindow(), path));
        ExpectTexts(PdfText(path), paper.expected);
        EXPECT_EQ(PdfImages(path), 1);
    }
    ReportWindow()->close();
    ExpectAllAnswered(*orgServer);
    SetModuleFolder(QString());
}
