// The demo organisation user on game 1001's entry page picks the sport menu's papers with the
// mouse; the real report library draws them from the demo rules and a reader gets them as PDF and
// spreadsheet. The gun paper and a coach's plan, whose menus are not built yet, are called on the
// library the way every page prints.
#include "ReportCall.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_Entry.h"
#include "WindowClick.h"
#include "Workbook.h"

#include <QAction>
#include <QDirIterator>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>

// Logs a demo user into the shell, opens the entry page on game 1001 and prints papers through the
// report library, then checks the text a PDF reader extracts. OpenDemoGame must run first: it
// loads the rules, logs in, opens the page and starts the organisation server the library queries.
// PickSportMenuItem then brings up a report window by mouse, and PrintedText saves that window as
// a PDF and reads it back. The tests share the one report window and orgServer, which records the
// requests that TearDown and the delegation test inspect.
class EntryGamePapersTest : public ShellTest
{
protected:
    // The order counts: the server's record is read while the server is up, the report window is
    // closed, the module folder is reset, and only then does the base class take down the shell.
    void TearDown() override
    {
        // orgServer is null when a test stops before OpenDemoGame has started it, so the check is
        // skipped then. Otherwise a query the server had no answer for fails the test, even if the
        // paper looked right.
        if (orgServer) {
            QStringList unanswered;
            for (const RecordedRequest &r : orgServer->UnansweredRequests())
                unanswered << DescribeRequest(r);
            EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(u'\n').toStdString();
        }
        if (QWidget *window = ReportWindow())
            window->close();
        SetModuleFolder(QString());
        ShellTest::TearDown();
    }

    // The demo user on the entry page of game 1001, the library reading the demo's organisation server.
    TFrmEntry *OpenDemoGame(const QString &user)
    {
        LoadDemoRules();
        main()->resize(1500, 900);
        LogIn(user, QStringLiteral("demo1234"));
        WaitForTurn();
        TFrmEntry *entry = windows->FrmEntry.get();
        // The flag and staff id come from dm, which the login above has filled, so the page opens
        // with the rights of the user just logged in.
        entry->OpenEntryForGame(dm->UserFlag, dm->StaffID, 1001, QStringLiteral("2026年演示市青少年游泳锦标赛"), 1, 0);
        main()->OpenEntryPage();
        WaitForTurn();
        orgServer = ::StartOrgServer(*dm, work, true);
        // EXPECT is used because this helper returns a value; an ASSERT would not compile here. A
        // test that goes on with a null server fails later where it reads orgServer.
        EXPECT_NE(orgServer, nullptr);
        return entry;
    }

    // A right click on the sport's row, then a click on the menu item with that caption.
    void PickSportMenuItem(TFrmEntry *entry, int row, const QString &caption)
    {
        // The report window shown keeps the main window's pages disabled: it is closed first, as a
        // user closes it.
        if (QWidget *report = ReportWindow()) {
            auto *close = report->findChild<QPushButton *>(QStringLiteral("btnClose"));
            ASSERT_NE(close, nullptr);
            QTest::mouseClick(close, Qt::LeftButton);
            // A fatal failure here only leaves this helper, not the calling test, which goes on to
            // its next step.
            ASSERT_EQ(ReportWindow(), nullptr);
        }
        QListWidget *list = entry->ListSports;
        WindowClick(list->viewport(), list->visualItemRect(list->item(row)).center(), Qt::RightButton);
        QMenu *menu = entry->pmSport;
        ASSERT_TRUE(menu->isVisible()) << caption.toStdString();
        QAction *item = nullptr;
        // Menu entries are matched by caption and must be visible, so an entry hidden for this
        // user counts as not found and item stays null.
        for (QAction *a : menu->actions())
            if (a->text() == caption && a->isVisible())
                item = a;
        ASSERT_NE(item, nullptr) << caption.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    // The report window's paper as a reader gets it.
    QString PrintedText(const QString &name, int *pages = nullptr)
    {
        QWidget *window = ReportWindow();
        EXPECT_NE(window, nullptr);
        QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
        const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
        // An earlier run's PDF is removed first, so a save that fails cannot pass on old text.
        QFile::remove(path);
        EXPECT_TRUE(SavePdf(window, path)) << name.toStdString();
        if (pages) {
            QProcess p;
            p.start(QStringLiteral("pdfinfo"), {path});
            p.waitForFinished(30000);
            // pdfinfo prints a line such as "Pages:  2", from which 2 is taken. Without such a
            // line, for instance when the tool did not start, the count is -1 and matches no real
            // page count.
            const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
            *pages = m.hasMatch() ? m.captured(1).toInt() : -1;
        }
        return PdfText(path);
    }

    // Reports each missing phrase on its own together with the whole text, so one run shows all
    // that is absent.
    static void ExpectAll(const QString &text, std::initializer_list<const char *> expected)
    {
        for (const char *e : expected)
            EXPECT_TRUE(text.contains(QString::fromUtf8(e))) << e << "\n" << text.toStdString();
    }

    std::unique_ptr<ServiceStandIn> orgServer;
};

TEST_F(EntryGamePapersTest, DemoOrganisationUserPrintsTheSportMenusPapers)
{
    TFrmEntry *entry = OpenDemoGame(QStringLiteral("13800000022"));
    ASSERT_EQ(dm->UserFlag, 22);
    ASSERT_GE(entry->ListSports->count(), 1);
    const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");

    PickSportMenuItem(entry, 0, QStringLiteral("打印单项报名秩序单"));
    ASSERT_EQ(entry->SportId, QStringLiteral("SW"));
    // qWait runs the event loop, so the window can paint before its picture is taken.
    QTest::qWait(300);
    SaveScreenShot(ReportWindow(), QStringLiteral("entry-game-list-report.png"));
    QString text = PrintedText(QStringLiteral("entry-game-list.pdf"));
    ExpectAll(text, {"2026年演示市青少年游泳锦标赛单项报名秩序单", "项目：游泳", "男子甲组 50米自由泳",
                     "男子甲组 4×50米自由泳接力", "女子甲组 50米自由泳", "男子乙组 50米蛙泳", "演示第一中学",
                     "演示第二中学", "张小明", "李晓华★", "[A]", "共 12 条记录"});

    PickSportMenuItem(entry, 0, QStringLiteral("打印单项报名上报表"));
    int pages = 0;
    text = PrintedText(QStringLiteral("entry-game-sheet.pdf"), &pages);
    EXPECT_EQ(pages, 2);
    ExpectAll(text, {"单项报名上报表", "代表单位：演示第一中学", "代表单位：演示第二中学", "320102201201011234",
                     "队部工作人员", "周建华", "13900000011", "李秀英"});

    PickSportMenuItem(entry, 0, QStringLiteral("打印赛事报名统计表"));
    text = PrintedText(QStringLiteral("entry-game-total.pdf"));
    // The menu was opened on the swimming row, yet athletics is expected too: this paper covers
    // the game, not just the sport under the mouse.
    ExpectAll(text, {"2026年演示市青少年游泳锦标赛赛事报名统计表", "游泳（报名期：2026-11-01~2026-12-31）",
                     "田径（报名期：2026-11-15~2027-01-10）", "运动员合计", "报名人次", "汇总"});
    // The figures must stand in this order with only white space between them. The third is the
    // sum of the first two, 3 + 1 = 4.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("演示第一中学\\s+3\\s+1\\s+4\\s+7")).match(text).hasMatch())
        << text.toStdString();
    // The total row has one more leading figure than the school's row; after it, 5 + 3 = 8.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("合计\\s+2\\s+5\\s+3\\s+8\\s+12")).match(text).hasMatch());

    PickSportMenuItem(entry, 0, QStringLiteral("打印赛事截止项目统计表（简表）"));
    text = PrintedText(QStringLiteral("entry-game-total-ended.pdf"));
    // A paper without matching rows is still drawn, with its title and a sentence saying there are
    // no records.
    ExpectAll(text, {"2026年演示市青少年游泳锦标赛赛事截止项目统计表（简表）", "没有符合条件的记录。"});

    PickSportMenuItem(entry, 0, QStringLiteral("打印工作人员报名统计表"));
    text = PrintedText(QStringLiteral("entry-game-staff-total.pdf"));
    ExpectAll(text, {"工作人员报名统计表", "团部人员", "团长", "领队", "教练", "医生"});
    // The nine figures after the leading 2 add up to the last one: 1 + 1 + 0 + 1 + 2 + 1 + 0 + 0 +
    // 0 = 6.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("合计\\s+2\\s+1\\s+1\\s+0\\s+1\\s+2\\s+1\\s+0\\s+0\\s+0\\s+6"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();

    PickSportMenuItem(entry, 0, QStringLiteral("打印裁判指派统计表"));
    text = PrintedText(QStringLiteral("entry-game-judge-total.pdf"));
    ExpectAll(text, {"裁判指派统计表", "裁判长", "裁判员", "推荐未指派"});
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("游泳\\s+3\\s+0\\s+0\\s+1\\s+0\\s+0\\s+1\\s+0\\s+0\\s+0\\s+0\\s+0\\s+1\\s+3"))
            .match(text)
            .hasMatch())
        << text.toStdString();

    // The cross sheet, saved where the library saves spreadsheets.
    PickSportMenuItem(entry, 0, QStringLiteral("导出本项报名汇总清单XLS(比赛项目横排)"));
    text = PrintedText(QStringLiteral("entry-game-cross-sheet.pdf"));
    ExpectAll(text, {"报名汇总清单（比赛项目横排）", "50米自由泳", "200米个人混合泳", "√", "[A]"});
    QString xlsx;
    for (QDirIterator it(work.path(), {game + QStringLiteral("报名汇总清单（比赛项目横排）.xlsx")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        xlsx = it.next();
    // The path stays empty when the search finds no workbook under the work folder, and the
    // assertion below then prints an empty name.
    const auto book = Workbook::Open(xlsx);
    ASSERT_NE(book, nullptr) << xlsx.toStdString();
    // Cells takes the row first: row 3 holds the event headings and row 4 the first athlete, so
    // the mark at (4, 6) belongs to the 50 metre freestyle heading at (3, 6).
    EXPECT_EQ(book->Cells(3, 6), QStringLiteral("50米自由泳"));
    EXPECT_EQ(book->Cells(3, 7), QStringLiteral("4×50米自由泳接力"));
    EXPECT_EQ(book->Cells(4, 3), QStringLiteral("张小明"));
    EXPECT_EQ(book->Cells(4, 6), QStringLiteral("√"));
    EXPECT_EQ(book->Cells(4, 7), QStringLiteral("[A]"));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
}

// The demo declaring unit's purchase plan and the demo coach's year plan.
TEST_F(EntryGamePapersTest, DemoGunPaperAndCoachPlan)
{
    OpenDemoGame(QStringLiteral("13800000022"));
    TReportCall::Open().Call(&ReportModuleApi::Print_Gun_Paper, QStringLiteral("320100"),
                             QStringLiteral("演示区体育中心"), QStringLiteral("2026"));
    QString text = PrintedText(QStringLiteral("gun-paper.pdf"));
    // The three amounts agree with one another: 19000 + 1900 = 20900.
    ExpectAll(text, {"2026年度枪支订购明细表", "单位：演示区体育中心", "枪支", "子弹", "气步枪", "瓦尔特", "铅弹",
                     "金额合计 19000 元，运输管理费 1900 元，总金额 20900 元"});

    TReportCall::Open().Call(&ReportModuleApi::CreateCoachPlan, QStringLiteral("320100"), QStringLiteral("D0023"),
                             QStringLiteral("2026-12-13"), 1);
    text = PrintedText(QStringLiteral("coach-year-plan.pdf"));
    ExpectAll(text, {"年度训练计划", "王教练", "游泳", "演示第一中学", "演示市体育运动学校", "2026年", "1月", "12月",
                     "训练内容与负荷"});
}

// A declaring unit's user gets the list of the delegations their unit declares, and no others.
TEST_F(EntryGamePapersTest, DemoUnitUserSeesOnlyTheirDelegations)
{
    TFrmEntry *entry = OpenDemoGame(QStringLiteral("13800000020"));
    ASSERT_EQ(dm->UserFlag, 20);
    ASSERT_GE(entry->ListSports->count(), 1);
    PickSportMenuItem(entry, 0, QStringLiteral("打印单项报名秩序单"));
    const QString text = PrintedText(QStringLiteral("entry-game-list-unit.pdf"));
    // The organisation user's copy of this paper counts 12 records; this user's holds 7.
    ExpectAll(text, {"单项报名秩序单", "演示第一中学", "张小明", "共 7 条记录"});
    EXPECT_FALSE(text.contains(QStringLiteral("演示第二中学"))) << text.toStdString();
    EXPECT_FALSE(orgServer->Requests().empty());
    bool filtered = false;
    // The restriction must be in a query that reached the server, so a paper that merely happens
    // to lack the other school does not pass.
    for (const RecordedRequest &r : orgServer->Requests())
        filtered = filtered || r.sql.contains(QStringLiteral(" and e.DelegationEnroll='演示区体育中心' "));
    EXPECT_TRUE(filtered);
}
