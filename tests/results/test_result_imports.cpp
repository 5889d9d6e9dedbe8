// The pasted-table import and the temporary rank and record lists against the service stand-in.
#include "BusyWork.h"
#include "Meanwhile.h"
#include "PlanPageFixture.h"
#include "QueuedInput.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

class ImportPageTest : public PlanPageTest
{
protected:
    void SetUp() override
    {
        PlanPageTest::SetUp();
        // Success is the default; a test that needs a refusal or a slow reply registers another
        // one under the same name.
        for (const char *name : {"APP_Add_VRS_RankList", "APP_Add_VRS_ResultList_Heat", "APP_Add_VRS_StartList",
                                 "APP_Add_VRS_ResultList", "APP_Add_VRS_Schedule", "APP_Add_VRS_AthleteInfo",
                                 "APP_Add_VRS_RecordList", "APP_Add_VRS_ResultList_Order"})
            standIn->On(QString::fromLatin1(name), StandInReply::Code(0, QStringLiteral("OK")));
        page->GameID = 1001;
        page->GameName = QStringLiteral("演示赛");
        {
            // Adding the first entry to an empty combo box changes its index. With signals blocked
            // the page does not react before SportIDs, which runs parallel to the entries, has
            // been filled.
            const QSignalBlocker block(page->cmbGameSport);
            page->cmbGameSport->addItem(QStringLiteral("游泳"));
            page->SportIDs = {QStringLiteral("SW")};
            page->cmbGameSport->setCurrentIndex(0);
        }
        page->NodeOrgID = QStringLiteral("GO");
        page->NodeGameID = QStringLiteral("1001");
        page->NodeSportID = QStringLiteral("SW");
        page->NodeScheduleID = QStringLiteral("2001");
        // The schedule item is held twice, as text and as a number. The checks before a run look
        // at the number, where -1 means none chosen.
        page->NodeScheduleNo = 2001;
        // Switches from the result list to the import panel, as the first test confirms.
        page->btnChangeFuncClick();
    }

    // Ticks the columns as a user would and pastes the rows under the title line.
    void Paste(int kind, const QStringList &rows)
    {
        // The kind has to be set before the ticks, because it decides which boxes are enabled and
        // click() does nothing on a disabled one.
        page->cmbImportType->setCurrentIndex(kind);
        const QStringList titles = rows[0].mid(1, rows[0].size() - 2).split(u' ', Qt::SkipEmptyParts);
        for (const QString &title : titles)
            for (QCheckBox *box : std::as_const(page->ImportColumnBoxes))
                if (box->text() == title)
                    box->click();
        // The page records columns in the order of the ticks, so this also proves that each title
        // found an enabled box. As click() toggles, pasting again without a reset would take ticks
        // away.
        ASSERT_EQ(page->ImportColumns, titles);
        // Keeps the title line the page itself wrote and replaces everything below it with the
        // rows.
        QStringList lines = page->edtResults->toPlainText().split(u'\n');
        lines = lines.mid(0, 1) + rows.mid(1);
        page->edtResults->setPlainText(lines.join(u'\n'));
    }

    void PasteFixture(int kind)
    {
        QFile file(QStringLiteral(PLAN_FIXTURES "/paste_kind%1.txt").arg(kind));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        Paste(kind, QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts));
    }

    // Counts the document list queries by the table name in their SQL. The count starts again
    // whenever a test clears the recorded requests.
    int DocListLoads() const
    {
        int n = 0;
        for (const auto &r : standIn->Requests())
            n += r.interfaceName == QStringLiteral("APP_Open_Sql") &&
                 r.sql.contains(QStringLiteral("IRS_Processing_Docs"));
        return n;
    }

    QCheckBox *Box(const char *name) const
    {
        return page->LayoutForm->findChild<QCheckBox *>(QString::fromLatin1(name));
    }
};

// The title line in the editor mirrors the ticks, and the rows below it must survive each change.
TEST_F(ImportPageTest, ColumnChoiceFollowsTheUsersTicks)
{
    EXPECT_TRUE(page->plListResults->isHidden());
    EXPECT_FALSE(page->plRankImport->isHidden());
    page->edtResults->setPlainText(QStringLiteral("【】\n第一中学 1 58.21"));
    Box("chkRankDelegation")->click();
    Box("chkRankPlace")->click();
    Box("chkRankResult")->click();
    EXPECT_EQ(page->edtResults->toPlainText(), QStringLiteral("【队伍或单位 名次 比赛成绩】\n第一中学 1 58.21"));
    // Unticking takes the column out and ticking it again puts it at the end, so 名次 moves from
    // second to third place.
    Box("chkRankPlace")->click();
    Box("chkRankPlace")->click();
    EXPECT_EQ(page->edtResults->toPlainText().split(u'\n')[0], QStringLiteral("【队伍或单位 比赛成绩 名次】"));

    // a kind keeps every tick and the list; a disabled box keeps its place
    page->cmbImportType->setCurrentIndex(6);
    // Kind 6 has no delegation column, so its box is greyed while tick and place in the list
    // remain.
    EXPECT_FALSE(Box("chkRankDelegation")->isEnabled());
    EXPECT_TRUE(Box("chkRankDelegation")->isChecked());
    EXPECT_TRUE(Box("chkNoImport1")->isEnabled());
    EXPECT_EQ(page->ImportColumns, (QStringList{"队伍或单位", "比赛成绩", "名次"}));
    page->cmbImportType->setCurrentIndex(-1);
    // With no kind chosen only the skipped columns can still be ticked.
    for (QCheckBox *box : std::as_const(page->ImportColumnBoxes))
        EXPECT_EQ(box->isEnabled(), box->objectName().startsWith(QStringLiteral("chkNoImport")))
            << box->objectName().toStdString();

    // the reset unticks by code and records nothing
    ASSERT_NO_FATAL_FAILURE(ShowResultPageOn(page.get(), page->tabResultDoc));
    // The reset is a double click on the panel. It empties the column list and the brackets but
    // leaves the pasted row alone.
    UserDoubleClick(page->Panel7, QPoint(5, 5));
    EXPECT_TRUE(page->ImportColumns.isEmpty());
    EXPECT_EQ(page->edtResults->toPlainText(), QStringLiteral("【】\n第一中学 1 58.21"));
    for (QCheckBox *box : std::as_const(page->ImportColumnBoxes))
        EXPECT_FALSE(box->isChecked());
    // With no text at all the first tick has no title line to change, so it writes one, followed
    // by a line holding a single space.
    page->edtResults->clear();
    Box("chkNoImport2")->click();
    EXPECT_EQ(page->edtResults->toPlainText(), QStringLiteral("【不导入列2】\n "));
}

// Each refusal must come before the question, and the question before any request.
TEST_F(ImportPageTest, ChecksBeforeTheRun)
{
    // A title line without rows is nothing to import: the click ends without a message, so the
    // list below holds only two.
    page->edtResults->setPlainText(QStringLiteral("【】"));
    page->btnAddRankClick();
    EXPECT_TRUE(dialogs->messages.isEmpty());
    page->edtResults->setPlainText(QStringLiteral("【】\na b c"));
    page->cmbImportType->setCurrentIndex(-1);
    page->btnAddRankClick();
    page->cmbImportType->setCurrentIndex(9);
    page->NodeScheduleNo = -1;
    page->btnAddRankClick();
    EXPECT_EQ(dialogs->messages, (QStringList{"请选择成绩类别", "请选择合适的日程项"}));
    page->NodeScheduleNo = 2001;
    PasteFixture(0);
    // All checks pass now, which leads to the question; answering no must leave the service
    // untouched.
    dialogs->answers = {7};
    page->btnAddRankClick();
    EXPECT_EQ(dialogs->questions, QStringList{"是否确实要导入所有的成绩信息？\n\n该操作具有风险，请谨慎操作！"});
    EXPECT_TRUE(Calls("APP_Add_VRS_RankList").empty());
}

// Follows a full run: confirm, post line by line, count the skipped line, reload the document
// list, release the page.
TEST_F(ImportPageTest, RankRunPostsEachLineThenReloadsTheDocuments)
{
    PasteFixture(0);
    // Two cells are too few, so this third line is passed over and never posted.
    page->edtResults->appendPlainText(QStringLiteral("只有\t两格"));
    dialogs->answers = {6};
    bool secondClickRefused = false;
    // The timer can only fire while the run is waiting for a reply, which puts the second click in
    // the middle of it.
    QTimer::singleShot(0, page.get(), [&] {
        EXPECT_FALSE(page->tabResultDoc->isEnabled());
        // Calls the handler directly, past the disabled tab, so the page's own running state has
        // to refuse it. Still having one question shows that no second run was begun.
        page->btnAddRankClick();
        secondClickRefused = dialogs->questions.size() == 1;
    });
    page->btnAddRankClick();
    // Also proves that the timer fired during the run; otherwise the checks inside it would have
    // been passed over silently.
    EXPECT_TRUE(secondClickRefused);
    const auto posts = Calls("APP_Add_VRS_RankList");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].suffixParts.mid(2), (QStringList{"GO", "S1"}));
    EXPECT_EQ(Text(posts[0].decoded["athletenames"]), QStringLiteral("张明;李华"));
    EXPECT_EQ(Text(posts[0].decoded["scheduleid"]), QStringLiteral("2001"));
    EXPECT_EQ(Text(posts[1].decoded["functionpass"]), QStringLiteral("FP1"));
    // The progress text names the last line imported, not the skipped third one.
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已导入第2行数据！"));
    // One reload for the whole run, not one per line.
    EXPECT_EQ(DocListLoads(), 1);
    // The end counts the lines, the short one named.
    EXPECT_EQ(
        dialogs->messages,
        QStringList{"导入完成！\n\n请自行确认所导入的成绩，完成成绩发布！\n\n已导入2行，跳过1行（第3行，列数不足）"});
    EXPECT_TRUE(page->tabResultDoc->isEnabled());
    EXPECT_FALSE(page->ImportRunning);
}

TEST_F(ImportPageTest, ALongStretchOfLinesItCannotReadLetsTheWindowDraw)
{
    // The click further down goes through the window, so the page has to be on screen.
    ShowResultPageOn(page.get(), page->tabResultDoc);
    constexpr int unreadable = 100000;
    QStringList rows{QStringLiteral("【队伍或单位 名次 比赛成绩】")};
    // One cell per line, so the parser refuses each of them and no request breaks up the stretch.
    // Only the readable line at the end is posted.
    for (int i = 0; i < unreadable; ++i)
        rows << QStringLiteral("x");
    rows << QStringLiteral("一中 1 58.21");
    Paste(0, rows);
    // Where the bar stands each time the window gets to draw.
    QList<int> drawnAt;
    // Ticks whenever the run lets events through. If it kept the thread to itself, no value would
    // be noted while lines are being passed over.
    QTimer look;
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, page.get(), [&] {
        // The bar is looked up anew at each tick, because it need not exist before the run has
        // started.
        if (auto *bar = page->LayoutForm->findChild<QProgressBar *>(QStringLiteral("pbRunProgress")))
            drawnAt << bar->value();
    });
    look.start();
    dialogs->answers = {DialogService::Yes};
    // The run takes place inside this click, so it is over when the call returns and the timer can
    // be stopped.
    QTest::mouseClick(page->LayoutForm->windowHandle(), Qt::LeftButton, {},
                      page->btnAddRank->mapTo(page->LayoutForm.data(), page->btnAddRank->rect().center()));
    look.stop();

    EXPECT_EQ(Calls("APP_Add_VRS_RankList").size(), 1u);
    // The window drew while the lines were passed over, not only before and after them.
    EXPECT_TRUE(std::any_of(drawnAt.cbegin(), drawnAt.cend(), [](int at) { return at > 0 && at < unreadable; }))
        << drawnAt.size();
    ASSERT_FALSE(dialogs->messages.isEmpty());
    // Neighbouring skipped lines are reported as one range with its reason, not one by one.
    EXPECT_TRUE(dialogs->messages.last().endsWith(QStringLiteral("已导入1行，跳过100000行（第1至100000行，列数不足）")))
        << dialogs->messages.last().toStdString();
}

// A refused record does not end the run by itself: the user is asked after each one.
TEST_F(ImportPageTest, AFailedLineAsksWhetherToStop)
{
    PasteFixture(7);
    page->edtResults->appendPlainText(QStringLiteral("第二中学\t王强\t男\t甲组\t100米\t1\tR2\t2010-02-02"));
    standIn->On(QStringLiteral("APP_Add_VRS_AthleteInfo"), StandInReply::Code(-4, QStringLiteral("重复报名")));
    // Yes starts the run, then no after each of the two failures carries on to the end.
    dialogs->answers = {6, 7, 7};
    page->btnAddRankClick();
    ASSERT_EQ(dialogs->questions.size(), 3);
    EXPECT_TRUE(
        dialogs->questions[1].endsWith(QStringLiteral("\n添加运动员信息失败！\n重复报名\n\n 是否终止添加后续记录？")));
    // The question opens with the pasted line itself, so the user can tell which one was refused.
    EXPECT_TRUE(dialogs->questions[1].startsWith(QStringLiteral("第一中学\t张明")));
    EXPECT_EQ(Calls("APP_Add_VRS_AthleteInfo").size(), 2u);
    // gone on after No, but nothing was posted, so the progress text stays
    EXPECT_NE(page->lbTarget1_Title->text(), QStringLiteral("已导入第2行数据！"));
    EXPECT_EQ(dialogs->messages.size(), 1);

    // The second yes now means stop, so the first failure ends the run.
    dialogs->answers = {6, 6};
    dialogs->messages.clear();
    standIn->ClearRequests();
    page->btnAddRankClick();
    EXPECT_EQ(Calls("APP_Add_VRS_AthleteInfo").size(), 1u);
    EXPECT_EQ(dialogs->messages, QStringList{"已终止导入，已导入0行，导入失败1行（第1行），未导入1行（第2行）"});
    // A stopped run that imported nothing does not reload the documents.
    EXPECT_EQ(DocListLoads(), 0);
}

// Input that arrives while a request is on its way must neither start a second run nor close the
// page unasked.
TEST_F(ImportPageTest, ClicksDuringARunAreDroppedAndItsCloseAsks)
{
    ShowResultPageOn(page.get(), page->tabResultDoc);
    PasteFixture(0);
    // The delayed reply leaves time for the clicks queued below to arrive before the first line is
    // done.
    standIn->On(QStringLiteral("APP_Add_VRS_RankList"), StandInReply::Code(0, QStringLiteral("OK")).After(100));
    int closes = 0;
    // Closing is only counted here, so the same page can serve both cases.
    page->SetCloseHandler([&closes](QObject *) { ++closes; });
    struct Case
    {
        const char *name;
        int answer;
        size_t posts;
        int closes;
        int reloads;
    };
    // Answering no lets both lines go out and the documents reload. Answering yes lets the request
    // under way finish, sends no second line, closes once and reloads nothing.
    for (const Case &c : {Case{"no: every line, then the documents", DialogService::No, 2, 0, 1},
                          Case{"yes: the line on its way, then the page closes", DialogService::Yes, 1, 1, 0}}) {
        SCOPED_TRACE(c.name);
        // Requests, questions and closes are counted per case, so what the first case left behind
        // has to go.
        standIn->ClearRequests();
        dialogs->questions.clear();
        closes = 0;
        // Once the first line is on its way the user presses the greyed button again and the close.
        bool tried = false;
        // Waits for the first post to be recorded and then acts once, setting tried. The clicks
        // are queued, so they arrive as user input during the run.
        const auto meanwhile = RunOnceWhen([this] { return !Calls("APP_Add_VRS_RankList").empty(); },
                                           [this] {
                                               QueueClick(page->btnAddRank);
                                               QueueClick(page->RectBtClose);
                                           },
                                           tried);
        // A second run would be confirmed as well.
        dialogs->answers = {DialogService::Yes, c.answer, DialogService::Yes};
        QTest::mouseClick(page->LayoutForm->windowHandle(), Qt::LeftButton, {},
                          page->btnAddRank->mapTo(page->LayoutForm.data(), page->btnAddRank->rect().center()));
        meanwhile->stop();
        // Gives events that are still queued, such as the close, a chance to be handled before
        // anything is counted.
        QTest::qWait(20);

        ASSERT_TRUE(tried);
        // One question to start and one for the close. A second run would have used up the third
        // answer and made it three.
        ASSERT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
        EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_EQ(Calls("APP_Add_VRS_RankList").size(), c.posts);
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(DocListLoads(), c.reloads);
        EXPECT_TRUE(page->tabResultDoc->isEnabled());
    }
}

// All lanes go out as one record after the last line, so a fault in a line affects what is
// gathered, not what has been sent.
TEST_F(ImportPageTest, HeatRunGathersLanesIntoOneRecord)
{
    PasteFixture(1);
    dialogs->answers = {6};
    page->btnAddRankClick();
    auto heats = Calls("APP_Add_VRS_ResultList_Heat");
    ASSERT_EQ(heats.size(), 1u);
    // This interface takes nothing in its URL; the rest may come back as no part or as one empty
    // part.
    EXPECT_TRUE(heats[0].suffixParts.mid(2).isEmpty() || heats[0].suffixParts.mid(2) == QStringList{""});
    EXPECT_EQ(Text(heats[0].decoded["lane3"]), QStringLiteral("3|第三中学|赵亮|59.10|"));
    EXPECT_EQ(Text(heats[0].decoded["lane5"]), QStringLiteral("1|第二中学|王强|57.90|"));
    EXPECT_EQ(page->lbTarget1_Title->text(), QStringLiteral("已导入第3行数据！"));
    // Three lines are counted although the record holds only lanes 3 and 5: the summary counts
    // lines, not lanes.
    EXPECT_EQ(dialogs->messages, QStringList{"导入完成！\n\n成绩已自动发布！\n\n已导入3行"});

    // a second heat stops the run with a plain box; the lanes so far still go out
    page->edtResults->appendPlainText(QStringLiteral("2\t4\t1\t第四中学\t钱多\t60.00"));
    page->edtResults->appendPlainText(QStringLiteral("1\t6\t1\t第五中学\t孙立\t61.00"));
    // A single answer is enough, since a Stop shows a message and asks nothing.
    dialogs->answers = {6};
    dialogs->messages.clear();
    standIn->ClearRequests();
    page->btnAddRankClick();
    heats = Calls("APP_Add_VRS_ResultList_Heat");
    ASSERT_EQ(heats.size(), 1u);
    // Lane 4 belongs to heat 2 and is refused. Lane 6 would fit heat 1, but it comes after the
    // stop and is not looked at.
    EXPECT_FALSE(heats[0].decoded.contains("lane4"));
    EXPECT_FALSE(heats[0].decoded.contains("lane6"));
    EXPECT_TRUE(heats[0].decoded.contains("lane5"));
    // The refusal, then the end: the lanes that went out and the lines left.
    ASSERT_EQ(dialogs->messages.size(), 2);
    // The refused line is put in front of the check's text, whose carriage returns show up here as
    // line feeds.
    EXPECT_EQ(dialogs->messages[0],
              QStringLiteral("2\t4\t1\t第四中学\t钱多\t60.00\n添加成绩数据失败！\n\n该操作类别只接受同一组次的成绩！"));
    EXPECT_EQ(dialogs->messages[1], QStringLiteral("已终止导入，已导入3行，导入失败1行（第4行），未导入1行（第5行）"));
    // The gathered lanes went out, yet a run that was stopped leaves the document list as it is.
    EXPECT_EQ(DocListLoads(), 0);

    // a heat that is no number asks: No goes on, and a refused heat record ends the run
    QStringList lines = page->edtResults->toPlainText().split(u'\n').mid(0, 4);
    // The heat is a numeral character, not a digit, so the check asks instead of stopping.
    lines << QStringLiteral("一\t7\t1\t第六中学\t周全\t62.00");
    page->edtResults->setPlainText(lines.join(u'\n'));
    standIn->On(QStringLiteral("APP_Add_VRS_ResultList_Heat"), StandInReply::Code(-6, QStringLiteral("已发布")));
    // Yes starts the run; no carries on past the bad line to the posting of the three good ones.
    dialogs->answers = {6, 7};
    dialogs->messages.clear();
    page->btnAddRankClick();
    EXPECT_TRUE(
        dialogs->questions.last().endsWith(QStringLiteral("组次信息必须为数字类别！\n\n 是否终止添加后续记录？")));
    EXPECT_EQ(dialogs->messages, (QStringList{"添加成绩数据失败！\n已发布", "已导入0行，导入失败4行（第1至4行）"}));
}

// Unlike a heat, each of these lines is posted at once, so the lines before a stop are already
// with the service.
TEST_F(ImportPageTest, StartOrderRunStopsOutOfRange)
{
    PasteFixture(9);
    // An order of 100 is one past the highest allowed and stops the run, so the valid line after
    // it is not tried.
    page->edtResults->appendPlainText(QStringLiteral("100\t第三中学\t赵亮\t9.00\t3\t难度~完成\t4~5\t！"));
    page->edtResults->appendPlainText(QStringLiteral("3\t第四中学\t钱多\t9.00\t4\t难度~完成\t4~5\t！"));
    dialogs->answers = {6};
    page->btnAddRankClick();
    const auto posts = Calls("APP_Add_VRS_ResultList_Order");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(posts[0].suffixParts.mid(2).isEmpty() || posts[0].suffixParts.mid(2) == QStringList{""});
    EXPECT_EQ(Text(posts[1].decoded["orderno"]), QStringLiteral("2"));
    ASSERT_EQ(dialogs->messages.size(), 2);
    EXPECT_TRUE(dialogs->messages[0].endsWith(QStringLiteral("\n\n出场序号信息不符合规范要求！")));
    // Two lines imported, the third failed and the fourth never reached, matching the two posts
    // above.
    EXPECT_EQ(dialogs->messages[1], QStringLiteral("已终止导入，已导入2行，导入失败1行（第3行），未导入1行（第4行）"));
}

// Kind 3 belongs to the whole sport, so it runs without a schedule item and its record has no
// scheduleid key. Afterwards the sport is loaded again, which shows in the caption and the chosen
// sport.
TEST_F(ImportPageTest, SportWideRankRunReloadsTheSport)
{
    PasteFixture(3);
    // Set after pasting, to show that the missing schedule item does not hold this kind back.
    page->NodeScheduleNo = -1;
    dialogs->answers = {6};
    page->btnAddRankClick();
    ASSERT_EQ(Calls("APP_Add_VRS_RankList").size(), 1u);
    EXPECT_FALSE(Calls("APP_Add_VRS_RankList")[0].decoded.contains("scheduleid"));
    EXPECT_EQ(page->lbGameName->text(), QStringLiteral("演示赛【游泳】"));
    EXPECT_EQ(page->ChosenSportID, QStringLiteral("SW"));
}

// ---- temporary lists --------------------------------------------------------------------------

class TempListTest : public ImportPageTest
{
protected:
    // Adds an open document to the import page. Its IDs are kept apart from those of the chosen
    // tree node, since the requests draw on both.
    void SetUp() override
    {
        ImportPageTest::SetUp();
        // Mode 3 allows the changes; mode 4 is the query mode, in which the clearing must do
        // nothing.
        page->AccessMode = 3;
        page->DocOrgID = QStringLiteral("GO");
        page->DocGameID = QStringLiteral("1001");
        page->DocSportID = QStringLiteral("SW");
        page->DocScheduleID = QStringLiteral("2001");
        // Differs from the document's organisation on purpose, so a request shows which of the two
        // it was built from.
        page->NodeOrgID = QStringLiteral("NO");
        for (const char *name : {"APP_Delete_VRS_RankList_Temp", "APP_Delete_VRS_Temp"})
            standIn->On(QString::fromLatin1(name), StandInReply::Code(0, QStringLiteral("OK")));
        // One row for the rank list and none for the record list, so a reload of the rank data can
        // be seen in the list's count.
        standIn->On(QStringLiteral("APP_Get_RankList_Data"), StandInReply::Rows(Json::array({{{"title", "第1名"}}})));
        standIn->On(QStringLiteral("APP_Get_RecordList_Data"), StandInReply::Rows(Json::array()));
    }
};

// Clearing asks first, sends the document's IDs and then loads the data list of the open document
// again.
TEST_F(TempListTest, ClearsAskAndReloadTheDataList)
{
    page->DocType = QStringLiteral("7");
    // The first click is answered with no and must send nothing, so the single call counted
    // further down belongs to the second click.
    dialogs->answers = {7};
    page->mRankList_TempClick();
    EXPECT_TRUE(Calls("APP_Delete_VRS_RankList_Temp").empty());
    dialogs->answers = {6};
    page->mRankList_TempClick();
    auto calls = Calls("APP_Delete_VRS_RankList_Temp");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "GET");
    // Everything is in the path here: organisation, game, staff with the function pass, sport and
    // schedule item.
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"GO", "1001", "S1|FP0", "SW", "2001"}));
    EXPECT_EQ(Calls("APP_Get_RankList_Data").size(), 1u);
    EXPECT_EQ(page->ListResults->count(), 1);

    page->DocType = QStringLiteral("8");
    dialogs->answers = {6};
    page->mRecordList_TempClick();
    calls = Calls("APP_Delete_VRS_Temp");
    ASSERT_EQ(calls.size(), 1u);
    // The record list has only organisation and staff in the path; the rest, including the
    // document type, is in the body.
    EXPECT_EQ(calls[0].suffixParts.mid(2), (QStringList{"GO", "S1"}));
    EXPECT_EQ(DumpJsonText(calls[0].decoded),
              QStringLiteral("{\"orgid\":\"GO\",\"gameid\":\"1001\",\"sportid\":\"SW\",\"scheduleid\":\"2001\","
                             "\"doctype\":\"8\",\"functionpass\":\"FP1\"}"));
    EXPECT_EQ(Calls("APP_Get_RecordList_Data").size(), 1u);
    EXPECT_EQ(dialogs->questions.last(),
              QStringLiteral("继续操作将清除该项临时破纪录数据。\n请谨慎操作！\n是否要继续操作？"));

    // no document, or query mode: nothing asked, nothing sent
    const qsizetype asked = dialogs->questions.size();
    // With no document chosen both clicks must end before their question. The ID is put back
    // afterwards so that the next click is held up by the mode alone.
    page->DocScheduleID = QStringLiteral("-1");
    page->mRankList_TempClick();
    page->mRecordList_TempClick();
    page->DocScheduleID = QStringLiteral("2001");
    page->AccessMode = 4;
    page->mRankList_TempClick();
    EXPECT_EQ(dialogs->questions.size(), asked);
    standIn->On(QStringLiteral("APP_Delete_VRS_Temp"), StandInReply::Code(-1, QStringLiteral("不可清除")));
    page->AccessMode = 3;
    dialogs->answers = {6};
    page->mRecordList_TempClick();
    // When the service refuses, its own text is shown to the user unchanged.
    EXPECT_EQ(dialogs->messages.last(), QStringLiteral("不可清除"));
}

// Extraction builds the rank or record list from the open document. Unlike clearing it asks no
// question, and it reloads the document list, not the data list.
TEST_F(TempListTest, ExtractionsPostToTheNodesOrganisationAndReloadTheDocuments)
{
    page->DocType = QStringLiteral("15");
    page->mRankListFromResultClick();
    page->mRecordListFromResultClick();
    const auto ranks = Calls("APP_Add_VRS_RankList");
    const auto records = Calls("APP_Add_VRS_RecordList");
    ASSERT_EQ(ranks.size(), 1u);
    ASSERT_EQ(records.size(), 1u);
    // The path carries the node's organisation, NO, while the body below carries the document's,
    // GO. Mixing them up would file the request under the wrong one.
    EXPECT_EQ(ranks[0].suffixParts.mid(2), (QStringList{"NO", "S1"}));
    EXPECT_EQ(DumpJsonText(records[0].decoded),
              QStringLiteral("{\"orgid\":\"GO\",\"gameid\":\"1001\",\"sportid\":\"SW\",\"scheduleid\":\"2001\","
                             "\"fromdoctype\":\"15\",\"functionpass\":\"FP0\"}"));
    // One reload for each of the two extractions.
    EXPECT_EQ(DocListLoads(), 2);
    EXPECT_TRUE(dialogs->questions.isEmpty());

    page->DocScheduleID = QStringLiteral("-1");
    page->mRankListFromResultClick();
    // The count is still that of the first click: without a document nothing is sent.
    EXPECT_EQ(Calls("APP_Add_VRS_RankList").size(), 1u);
    page->DocScheduleID = QStringLiteral("2001");
    standIn->On(QStringLiteral("APP_Add_VRS_RankList"), StandInReply::Code(-1, QStringLiteral("没有即时成绩")));
    page->mRankListFromResultClick();
    EXPECT_EQ(dialogs->messages, QStringList{"没有即时成绩"});
    // Still two, because a refused extraction shows the service's text and leaves the list alone.
    EXPECT_EQ(DocListLoads(), 2);
}
