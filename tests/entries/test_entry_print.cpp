// End to end: entry printouts and exports through the real report library, which runs the
// selects against the stand-in and writes the spreadsheet and the PDF a reader sees. Runs from
// bin/, beside the library and the settings file it signs with.
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_Entry.h"
#include "Workbook.h"

#include <QListWidget>

// Runs the entry page's print and export commands with the real report library and judges them by
// what comes out: the cells of the saved workbook, the text of the PDF and the SQL that reached
// the server. StartOrgServer has to come before the click, because orgServer is what answers the
// library's selects. The first test fills the page through ForGame and serves its own rows; the
// second logs in as a demo user and picks the sport from the list. TearDown then closes the report
// window that the staff list leaves open.
class EntryPrintTest : public ShellTest
{
protected:
    // The organisation server as the report library reaches it, signed with the shipped keys.
    void StartOrgServer(bool demoRules = false)
    {
        // The leading :: reaches the free function. The member of the same name hides it, so a
        // plain call with these arguments would not compile.
        orgServer = ::StartOrgServer(*dm, work, demoRules);
        ASSERT_NE(orgServer, nullptr);
    }

    // The window and the module folder are dealt with first and the base class last, so the window
    // closes before the shell is taken down.
    void TearDown() override
    {
        if (QWidget *window = ReportWindow())
            window->close();
        SetModuleFolder(QString());
        ShellTest::TearDown();
    }

    // Writes the state directly that a login and an opened game would leave. The two names show up
    // again in the results: 市运会 and 游泳 make the folder 市运会/运动员_游泳 and the heading 市运会工作人员报名表.
    void ForGame(TFrmEntry *page)
    {
        dm->OrgID = QStringLiteral("O1");
        dm->UserFlag = 22;
        dm->UserPower = 9;
        main()->setGeometry(100, 50, 1200, 800);
        page->GameId = 1001;
        page->GameName = QStringLiteral("市运会");
        page->SportId = QStringLiteral("SW");
        page->SportName = QStringLiteral("游泳");
    }

    // Every cell text of the workbook's sheet.
    static QStringList CellTexts(const Workbook &book)
    {
        QStringList texts;
        // Rows and columns count from 1 and the last ones are included. Texts are added row by
        // row, one for each cell, so a sheet of 3 rows and 2 columns gives 6.
        for (int r = 1; r <= book.LastRow(); ++r)
            for (int c = 1; c <= book.LastColumn(); ++c)
                texts << book.Cells(r, c);
        return texts;
    }

    // Null until StartOrgServer has run. As a member it outlives TearDown, so it is still there
    // when the report window closes.
    std::unique_ptr<ServiceStandIn> orgServer;
};

TEST_F(EntryPrintTest, AthleteCardTableSavedIntoItsFolderAndStaffListPrinted)
{
    StartOrgServer();
    Json athletes = Json::array();
    const char *const people[][3] = {{"张小明", "男子甲组", "一中_游泳_张小明_20120101.Jpg"},
                                     {"李晓华", "女子甲组", "一中_游泳_李晓华_20120202.Jpg"}};
    for (const auto &p : people)
        athletes.push_back({{"DelegationName", "一中"}, {"GroupName1", p[1]}, {"Name1", p[0]},
                            {"SchoolGrade", "初二"},      {"Bone", "14"},       {"EnrollID", "ZC01"},
                            {"IDCardNo", "320102201201011234"}, {"Height", "165"}, {"Weight", "55"},
                            {"PhotoFile", p[2]}});
    // The text is a pattern, hence the escaped brackets; the two spaces after PhotoFile are those
    // of the select.
    orgServer->OnSql(QStringLiteral("as PhotoFile  from \\(\\(\\(\\(Entry_Game_Event_Athletes"),
                     StandInReply::Rows(athletes));
    TFrmEntry *page = windows->FrmEntry.get();
    ForGame(page);

    page->mCardInfo_AthleteClick();
    EXPECT_TRUE(orgServer->LastRequest().sql.contains(QStringLiteral("as PhotoFile ")));
    const QDir folder(QDir(DocsDir()).filePath(QStringLiteral("参赛人员制证信息/市运会/运动员_游泳")));
    const QStringList saved = folder.entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << folder.path().toStdString();
    const auto book = Workbook::Open(folder.filePath(saved.first()));
    ASSERT_NE(book, nullptr);
    const QStringList cells = CellTexts(*book);
    // The list is searched for whole cells, so the 18-digit ID has to be stored as text: a
    // spreadsheet number keeps only 15 digits.
    for (const char *expected : {"代表单位", "参赛组别", "照片文件名", "张小明", "李晓华", "女子甲组",
                                 "一中_游泳_李晓华_20120202.Jpg", "320102201201011234"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                  << cells.join('|').toStdString();

    // The sport's team staff as a table, printed to PDF.
    Json staff = Json::array();
    const char *const members[][4] = {{"一中", "领队", "周建华", "校长助理"}, {"二中", "教练", "李秀英", "体育教师"}};
    for (const auto &m : members)
        staff.push_back({{"DelegationName", m[0]}, {"Type", m[1]}, {"Name", m[2]}, {"Gender1", "男子"},
                         {"StaffIDCardNo", "320102198003030011"}, {"Duty", m[3]}, {"telephone", "13900000011"},
                         {"Address", "演示市中山路1号"}});
    orgServer->OnSql(QStringLiteral("from Entry_Game_Staff a  left outer join Info_Game_Delegations e"),
                     StandInReply::Rows(staff));
    page->mGameStaffClick();
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(QStringLiteral("entry-staff-list.pdf"));
    // The artefact folder outlasts a run, so an old PDF is removed first or its text could pass
    // for the new one.
    QFile::remove(path);
    ASSERT_TRUE(SavePdf(window, path));
    const QString text = PdfText(path);
    // ID and phone numbers each on one line, not broken inside.
    for (const char *expected : {"市运会工作人员报名表", "项目：游泳", "周建华", "李秀英", "校长助理", "体育教师",
                                 "320102198003030011", "13900000011"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The demo organisation user: game 1001's staff list in the real library's report window.
TEST_F(EntryPrintTest, DemoStaffListInTheReportWindow)
{
    LoadDemoRules();
    main()->resize(1500, 900);
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    TFrmEntry *entry = windows->FrmEntry.get();
    entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
    main()->OpenEntryPage();
    WaitForTurn();
    ASSERT_GE(entry->ListSports->count(), 1);
    entry->ListSports->setCurrentRow(0);
    // setCurrentRow does not emit the list's click signal, so the handler is called by hand.
    entry->ListSportsItemClick(entry->ListSports->item(0));

    // The address is noted before StartOrgServer gets the module and put back straight after the
    // click, so only the report goes to the organisation server.
    const QString host = dm->ServerHost;
    const int port = dm->ServerPort;
    StartOrgServer(true);
    entry->mGameStaffClick();
    dm->SetMainServer(host, port);
    QWidget *window = ReportWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(orgServer->LastRequest().sql.contains(QStringLiteral(" and a.GameID=1001 and a.SportID='SW' ")));
    QTest::qWait(300);
    SaveScreenShot(window, QStringLiteral("entry-staff-list-report.png"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}
