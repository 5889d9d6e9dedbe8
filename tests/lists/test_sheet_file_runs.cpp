// Several training rosters dropped at once on a page, each imported in turn by the roster import,
// on a slow service: however the user ends the drop, while the first roster's row or the last's is
// on its way, the drop says once which files went in and what each one's rows came to, and no row
// goes after the one on its way.
#include "DropFiles.h"
#include "EventWatcher.h"
#include "PageRun.h"
#include "RunEnds.h"
#include "SheetFileRun.h"
#include "SheetImportSupport.h"
#include "WorkForm.h"

#include <QVBoxLayout>

namespace {

// Drops a text file and three one-row rosters on a page and ends the run in the ways AllRunEnds
// lists, at the first or the last roster's request. The fixture builds the page, whose drop
// handler passes the paths to a SheetFileRun; that asks takes about a path and calls import for
// those accepted. The test then compares the number of registrations sent, the single closing
// message and the number of page closes.
class SheetFileRuns : public SheetImportTest
{
protected:
    void SetUp() override
    {
        SheetImportTest::SetUp();
        // The held-back reply leaves time for the run to be ended while a request is still
        // unanswered.
        standIn->On(QStringLiteral("APP_Athlete_Registration"),
                    StandInReply::Rows(Json::array({{{"athleteid", "A1"}}})).After(80));
        page = std::make_unique<TWorkForm>(QStringLiteral("名单"));
        page->SetCloseHandler([this](QObject *) { ++closes; });
        // The page's drop target: each dropped roster goes to the import, the line under it.
        target = new QLabel(QStringLiteral("导入名单"), page->LayoutForm);
        target->setAcceptDrops(true);
        line = new QLabel(QStringLiteral("导入进度"), page->LayoutForm);
        page->PageLayout->addWidget(target);
        page->PageLayout->addWidget(line);
        // Qt delivers a drop only where the drag's entry was accepted.
        new EventWatcher(target, {QEvent::DragEnter}, page.get(), [](QEvent *event) { event->accept(); });
        new EventWatcher(target, {QEvent::Drop}, page.get(), [this](QEvent *event) {
            auto *drop = static_cast<QDropEvent *>(event);
            QStringList paths;
            for (const QUrl &url : drop->mimeData()->urls())
                paths << url.toLocalFile();
            drop->accept();
            // The run and the roster list live on this handler's stack, so all the files have to
            // be worked off inside rosters.Run.
            TPageRun run(line, *dm);
            SheetFileRun rosters;
            // The whole path is searched for the word: the three rosters carry it, while 说明.txt
            // does not and is reported with skipWhy.
            rosters.takes = [](const QString &path) { return path.contains(QStringLiteral("集训")); };
            rosters.skipWhy = QStringLiteral("不是集训或退训名单");
            rosters.import = [this](const QString &path) {
                return dm->ImportAthleteRoster(path, QStringLiteral("O1"), QStringLiteral("SC1"), 11, line);
            };
            rosters.Run(run, paths, line);
        });
        page->resize(800, 600);
        page->LayoutForm->setGeometry(0, 0, 800, 600);
        page->show();
        page->LayoutForm->show();
    }

    void TearDown() override
    {
        // The page goes first, because its handlers capture this fixture and use dm.
        page.reset();
        SheetImportTest::TearDown();
    }

    std::unique_ptr<TWorkForm> page;
    QLabel *target = nullptr;
    QLabel *line = nullptr;
    int closes = 0;
};

} // namespace

TEST_F(SheetFileRuns, SeveralRostersDroppedSayWhatBecameOfEachFileOnceAtEveryEnd)
{
    // The skipped file comes first, so the first roster is the second path but sends the first
    // request.
    QStringList files{work.filePath(QStringLiteral("说明.txt"))};
    WriteBytes(files.first(), "x");
    const char *const names[] = {"甲集训名单.xlsx", "乙集训名单.xlsx", "丙集训名单.xlsx"};
    for (const char *name : names)
        files << Sheet(QString::fromUtf8(name),
                       {{"姓名", "单位", "项目", "身份证号"}, {"张三", "一中", "游泳", "320102201001011200"}});
    const QString each = QStringLiteral("：已完成上传，已导入1行");
    // The row on its way when the run ends still counts: 甲 is reported as completed with one row,
    // and only the two rosters after it as not imported.
    const QString stopped = QStringLiteral("已终止导入，已导入1个文件（甲集训名单.xlsx），跳过1个文件（说明.txt，"
                                           "不是集训或退训名单），未导入2个文件（乙集训名单.xlsx、丙集训名单.xlsx）\r"
                                           "甲集训名单.xlsx") +
                            each;
    const QString done = QStringLiteral("已导入3个文件（甲集训名单.xlsx、乙集训名单.xlsx、丙集训名单.xlsx），跳过1个"
                                        "文件（说明.txt，不是集训或退训名单）\r甲集训名单.xlsx") +
                         each + QStringLiteral("\r乙集训名单.xlsx") + each + QStringLiteral("\r丙集训名单.xlsx") + each;
    const auto sent = [this] { return RequestsOf(QStringLiteral("APP_Athlete_Registration")).size(); };
    for (const RunEnd end : AllRunEnds()) {
        // With one row per roster, the nth registration belongs to the nth roster.
        for (const size_t at : {1u, 3u}) {
            // An undisturbed run has no moment of ending, so a second pass would repeat the first.
            if (end == RunEnd::Done && at == 3)
                continue;
            SCOPED_TRACE(std::string(RunEndName(end)) + " at roster " + std::to_string(at));
            // Shown again, since the previous pass may have closed or left the page.
            page->show();
            page->LayoutForm->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
            standIn->ClearRequests();
            dialogs->messages.clear();
            dialogs->questions.clear();
            closes = 0;
            // Yes to each roster's question, and to the close's.
            dialogs->answers = {DialogService::Yes, DialogService::Yes, DialogService::Yes, DialogService::Yes};
            bool came = false;
            // Set up before the drop, because DropFiles returns when the run is already over.
            // Without the check of came, a pass whose ending never happened could go unnoticed.
            const auto meanwhile = EndRunWhen(
                end, page.get(), [&] { return sent() == at; }, came);
            DropFiles(target, files);
            meanwhile->stop();
            QTest::qWait(20);
            ASSERT_TRUE(came);

            // Ending at the first roster leaves two unsent, so one request. Ending at the third
            // leaves nothing over: three requests and the same message as an undisturbed run.
            const bool leftOut = end != RunEnd::Done && at == 1;
            EXPECT_EQ(sent(), leftOut ? 1u : 3u);
            // While the user is away the message is held back; it has to appear once after the
            // return.
            if (end == RunEnd::Leave) {
                EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
                ComeBack(page.get());
            }
            EXPECT_EQ(dialogs->messages, QStringList{Shown(leftOut ? stopped : done)})
                << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(closes, end == RunEnd::PageClose ? 1 : 0);
        }
    }
}
