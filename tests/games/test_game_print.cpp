// End to end for the demo organisation user: a smart-message answer on the games page
// (screenshot), then the registration log list and today's statistic printed by the real report
// library, which runs the selects against the stand-in and writes the PDFs a reader sees. Runs
// from bin/, beside the library and the settings file it signs with.
#include "ModuleBinding.h"
#include "ReportWindowPdf.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

namespace {

// Saves the report window's pages as a PDF among the artefacts and gives back its text.
QString PrintedText(const QString &name)
{
    QWidget *window = ReportWindow();
    if (!window)
        return {};
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    QFile::remove(path);
    const QString text = SavePdf(window, path) ? PdfText(path) : QString();
    window->close();
    return text;
}

} // namespace

TEST_F(ShellTest, DemoGamesPageMessageAndOperationPrintouts)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();
    games->lstGames->setCurrentRow(0);

    // The message line as the user types into it.
    ASSERT_FALSE(games->plMsg->isHidden());
    games->edtMsg->setFocus();
    games->edtMsg->setText(QStringLiteral("赛况#G-1001#20261212"));
    QTest::keyClick(games->edtMsg, Qt::Key_Return);
    const auto sent = RequestsOf(QStringLiteral("APP_Parse_Msg"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Text(sent[0].decoded["content"]), QStringLiteral("赛况#G-1001#20261212"));
    EXPECT_TRUE(games->lbStatistics->text().startsWith(QStringLiteral("当日赛况汇总\n\n男子100米  决赛已结束")));
    EXPECT_FALSE(games->btnPrnMsg->isHidden());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QTest::qWait(100);
    SaveScreenShot(main(), QStringLiteral("games-smart-message-demo-22.png"));

    // The organisation server as the report library reaches it, answering from the same rules.
    const std::unique_ptr<ServiceStandIn> orgServer = StartOrgServer(*dm, work, true);
    ASSERT_NE(orgServer, nullptr);

    games->MenuAction(QStringLiteral("mProcessLog_Enroll"))->trigger();
    const QString list = PrintedText(QStringLiteral("games-log-enroll.pdf"));
    // Narrow columns wrap their captions and texts (修改内容, 运动员注册审核): the others are checked whole.
    for (const char *expected : {"演示市体育局dizivovived用户重要操作记录", "操作日期:2026-12-12", "操作用户",
                                 "操作时间", "张明", "第一中学", "待审核", "合格", "李华"})
        EXPECT_TRUE(list.contains(QString::fromUtf8(expected))) << expected << "\n" << list.toStdString();

    games->MenuAction(QStringLiteral("mProcessTotal_Today"))->trigger();
    const QString total = PrintedText(QStringLiteral("games-statistic-today.pdf"));
    for (const char *expected : {"演示市体育局dizivovived用户操作统计表【当天】", "用户单位", "操作大类", "操作数量",
                                 "第一中学", "注册管理", "12"})
        EXPECT_TRUE(total.contains(QString::fromUtf8(expected))) << expected << "\n" << total.toStdString();
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    SetModuleFolder(QString());
}
