// End to end: the listed staff printed by the real report library, which runs the select
// against the stand-in and writes the PDF a reader sees. Runs from bin/, beside the library
// and the settings file it signs with.
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "StaffWidgets.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

TEST_F(ShellTest, ListedStaffPrintToPdfThroughTheReportLibrary)
{
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, false);
    ASSERT_NE(orgServer, nullptr);
    Json rows = Json::array();
    const char *const people[][4] = {
        {"一中", "张三", "男", "训练科"}, {"二中", "李四", "女", "办公室"}, {"三中", "王五", "男", "教研组"}};
    for (const auto &p : people)
        rows.push_back({{"unit", p[0]},
                        {"name", p[1]},
                        {"gender", p[2]},
                        {"birthmonth", "1980-01"},
                        {"duty", "教练"},
                        {"department", p[3]},
                        {"mobile", "13900000000"},
                        {"idcard", "110101198001010011"},
                        {"powername", "教练用户"},
                        {"statusstr", "正常用户"}});
    orgServer->OnSql(QStringLiteral("from  \\(Info_Staff a"), StandInReply::Rows(rows));
    dm->OrgID = QStringLiteral("O1");
    dm->OrgName = QStringLiteral("演示市体育局");
    dm->UserFlag = 22;
    dm->UserPower = 9;
    main()->setGeometry(100, 50, 1200, 800);

    TFrmStaff *staff = windows->FrmStaff.get();
    staff->SetStaffModeEditable(22, QStringLiteral("S1"), 23, 0, QString(), false);
    staff->StaffListModel->SetRows({{"张三", "", "A1"}, {"李四", "", "B2"}, {"王五", "", "C3"}});
    staff->mStaffListClick();

    const RecordedRequest select = orgServer->LastRequest();
    EXPECT_TRUE(select.signatureOk);
    EXPECT_TRUE(select.sql.contains(QStringLiteral(" and a.Staffid in ('A1','B2','C3' ) order by a.Unit ,a.Name ")))
        << select.sql.toStdString();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("staff-list.pdf"));
    QFile::remove(path);
    ASSERT_TRUE(SavePdf(window, path));
    // Narrow columns wrap their captions (性别, 出生年月, 手机/电话号码): the others are checked whole, and
    // the numbers and dates in the cells are never broken.
    const QString text = PdfText(path);
    for (const char *expected : {"演示市体育局教练用户资料清单", "单位", "姓名", "岗位/职务", "工作单位", "身份证号",
                                 "用户权限", "状态", "张三", "李四", "王五", "训练科", "办公室", "教研组", "正常用户",
                                 "110101198001010011", "13900000000", "1980-01"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    window->close();
    SetModuleFolder(QString());
}

// The demo user of the sports school: a pasted table imported on the coach page (screenshot),
// then the listed coaches printed by the real library from the demo rules.
TEST_F(ShellTest, DemoCoachPageImportsAndPrints)
{
    OpenDemoCoachPage();
    TFrmStaff *staff = windows->FrmStaff.get();
    ASSERT_EQ(staff->Mode, 3);

    // The panel's own ground, beside its buttons.
    ASSERT_EQ(staff->plFunc_Athlete->childAt(2, 2), nullptr);
    UserDoubleClick(staff->plFunc_Athlete, QPoint(2, 2));
    ASSERT_EQ(staff->TabStaffInfo->currentWidget(), staff->tbStaffImport);
    for (const char *caption : {"姓名", "性别", "出生日期", "队伍或项目", "现任岗位", "电话或手机"})
        for (QCheckBox *box : staff->ImportBoxes)
            if (box->text() == QString::fromUtf8(caption))
                box->click();
    staff->edtAthleteInfo->setPlainText(staff->edtAthleteInfo->toPlainText().section('\n', 0, 0) +
                                        "\n钱多多\t男\t1990/04/01\t游泳\t教练员\t13800000021"
                                        "\n孙悦\t女\t1992/08/15\t田径\t助理教练\t13800000022"
                                        "\n吴刚\t男\t1987/12/30\t游泳\t教练员\t13800000023");
    standIn->ClearRequests();
    dialogs->answers = {6};
    staff->btnStaffImportClick();
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Staff_Registration")).size(), 3u);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Coach_Save_Info")).size(), 3u);
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("已导入3行")});
    // The refreshed list shows its first record; the tab opens again with the table as it was.
    UserDoubleClick(staff->plFunc_Athlete, QPoint(2, 2));
    ASSERT_EQ(staff->TabStaffInfo->currentWidget(), staff->tbStaffImport);
    EXPECT_TRUE(staff->edtAthleteInfo->toPlainText().contains(QStringLiteral("吴刚")));
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("staff-import.png"));

    // The organisation server as the report library reaches it, answering from the same rules.
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);
    staff->mCoachListClick();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("staff-demo-coaches.pdf"));
    QFile::remove(path);
    ASSERT_TRUE(SavePdf(window, path));
    const QString text = PdfText(path);
    // Dates and phone numbers each on one line.
    for (const char *expected : {"演示市体育运动学校教练员名单", "王建国", "李秀英", "赵志强", "孙丽", "周海涛",
                                 "1975-03", "1999-09", "13800000011"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    window->close();
    SetModuleFolder(QString());
}
