// The pages' runs of cloud calls as a user meets them on a slow service: the trigger, another
// control and the page's close clicked while the rows go out. Nothing clicked meanwhile is done
// once the run is over; the close asks. Each run is compared with the same run left alone. A page
// left during its run sends nothing after the row on its way and says nothing.
#include "BusyWork.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "Meanwhile.h"
#include "PopupMenuChoice.h"
#include "QueuedInput.h"
#include "ShownPage.h"
#include "SubRecordImportFixture.h"
#include "ToldUnknown.h"
#include "UForm_Result.h"
#include "actions/AthleteApprovals.h"
#include "gameresults/AthleteGameResults.h"
#include "list/AthleteList.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

class PageRunTest;

namespace {

// What a run did: the requests it sent (interface, statement, URL suffix) and what it asked and said.
struct Outcome
{
    QStringList requests, questions, messages;
};

struct RunCase
{
    const char *name;
    const char *interfaceName;
    // Puts the page in the state the run starts from; returns its trigger.
    std::function<QWidget *(PageRunTest &)> prepare;
    // A control beside the trigger that would send or ask something of its own.
    std::function<QWidget *(PageRunTest &)> other;
    QList<int> answers; // up to the first row
    // How the user starts the run from its trigger; none: a click on it.
    std::function<void(PageRunTest &, QWidget *trigger)> start = {};
};

// The import tab with the columns of a national-number and registration table, three rows pasted.
QPushButton *ImportTab(TFrmAthlete &f, bool nationalNumbers)
{
    f.plFunc_AthleteDblClick(nullptr);
    f.SubRecordImports()->ImportColumns = QStringList{"身份证号码", "全国注册号", "全国注册时间", "运动员姓名"};
    f.SubRecordImports()->edtAthleteInfo->setPlainText(
        QStringLiteral("【身份证号码 全国注册号 全国注册时间 运动员姓名】\n3201 N1 2024-1-1 张三\n"
                       "3202 N2 2024-1-1 李四\n3203 N3 2024-1-1 王五"));
    if (!nationalNumbers)
        return f.SubRecordImports()->btnImportAthleteInfo;
    // The national numbers are sent from the record tab's bar.
    f.ShowPage(f.tbEntry);
    return f.btnImportNationEnroll;
}

QListWidgetItem *AddAthlete(QListWidget *list, const char *id, const char *name)
{
    auto *item = new QListWidgetItem(QString::fromUtf8(name), list);
    SetItemJson(
        item, Json{{"athleteid", id}, {"name", name}, {"athletetype", "11"}, {"enrolltype", "0"}, {"statusint", "0"}});
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

} // namespace

class PageRunTest : public SubRecordImportTest
{
public:
    TFrmAthlete &Athletes() { return *form; }

    // Pictures to drop, written anew for each run: a picture sent is taken away.
    QStringList Pictures()
    {
        dropped.clear();
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            dropped << WriteFile(QStringLiteral("pics/") + QString::fromLatin1(name));
        return dropped;
    }
    QStringList dropped;

    // The results page on its document tab, as the game's manager imports and exports there.
    TFrmResult &Results()
    {
        if (!results) {
            dm->GameOrgID = QStringLiteral("GO");
            dm->AppDir = work.path();
            results = std::make_unique<TFrmResult>();
            results->GameID = 1001;
            results->GameName = QStringLiteral("演示赛");
            {
                const QSignalBlocker block(results->cmbGameSport);
                results->cmbGameSport->addItem(QStringLiteral("游泳"));
                results->SportIDs = {QStringLiteral("SW")};
                results->cmbGameSport->setCurrentIndex(0);
            }
            results->NodeOrgID = QStringLiteral("GO");
            results->NodeGameID = QStringLiteral("1001");
            results->NodeSportID = QStringLiteral("SW");
            results->NodeSportName = QStringLiteral("游泳");
            results->NodeScheduleID = QStringLiteral("2001");
            results->NodeScheduleNo = 2001;
            // The schedule node chosen in the catalogue: its menu acts on it.
            auto *node = new QTreeWidgetItem(results->treeDocCatalog, {QStringLiteral("100米自由泳 预赛")});
            results->treeDocCatalog->setCurrentItem(node);
            results->DocCatalogNode = results->treeDocCatalog->currentIndex();
            results->TabControl1->setCurrentWidget(results->tabResultDoc);
            EXPECT_TRUE(ShowAsWindow(results.get()));
        }
        return *results;
    }

protected:
    // Each row answered a moment later, so that clicks can be made while it is on its way.
    void Serve(const QString &interfaceName)
    {
        if (interfaceName == QStringLiteral("APP_Get_Result_Doc")) {
            Json docs = Json::array();
            for (const char *schedule : {"2001", "2002", "2003"})
                docs.push_back(Json{{"orgid", "GO"},
                                    {"gameid", "1001"},
                                    {"sportid", "SW"},
                                    {"arrange_no", schedule},
                                    {"doctype", "31"},
                                    {"doctypename", ""},
                                    {"filename1", std::string("成绩公告_") + schedule},
                                    {"filename", "a.pdf"}});
            standIn->OnSql(QStringLiteral("as Filename1"), StandInReply::Rows(docs));
            Json doc = Json::array();
            doc.push_back(Json{{"returndoc", "1"}, {"content", "UERG"}});
            standIn->On(interfaceName, StandInReply::Rows(doc).After(120));
            return;
        }
        standIn->On(interfaceName, StandInReply::Result({{"Ret", "0"}}).After(120));
    }

    void SetUp() override
    {
        SubRecordImportTest::SetUp();
        form->UserType = 22;
        // A user who may enter records: the batch buttons are live.
        form->SetAccessMode(3);
        form->SetEnableInfo(true);
        form->SetupForAthleteType(22, 11);
        ASSERT_TRUE(ShowAsWindow(form.get()));
        for (QComboBox *box : {form->AthleteList()->cmbUnit, form->AthleteList()->cmbSport}) {
            box->addItem(QStringLiteral("一中"));
            box->setCurrentIndex(0);
        }
    }

    void TearDown() override
    {
        results.reset();
        SubRecordImportTest::TearDown();
    }

    // The run from its prepared state, started from its trigger as the user starts it; with clicks, the
    // trigger, the other control and the page's close are clicked once the first row is on its way,
    // and the close's question is answered no. With a leave instead, the page is left then.
    Outcome Run(const RunCase &c, bool clicks, const std::function<void()> &leave = {})
    {
        QWidget *trigger = c.prepare(*this);
        EXPECT_TRUE(trigger->isVisible() && trigger->isEnabled()) << trigger->objectName().toStdString();
        QWidget *other = c.other(*this);
        EXPECT_TRUE(other->isVisible()) << other->objectName().toStdString();
        TWorkForm *page = TWorkForm::FormOf(trigger);
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->messages.clear();
        dialogs->answers = c.answers;
        if (clicks)
            dialogs->answers << DialogService::No;
        bool tried = false;
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(interfaceName).empty(); },
                                           [&] {
                                               if (leave) {
                                                   leave();
                                                   return;
                                               }
                                               // Both look greyed: no click is made on a control that looks live.
                                               EXPECT_FALSE(trigger->isEnabled());
                                               EXPECT_FALSE(other->isEnabled());
                                               QueueClick(trigger);
                                               QueueClick(other);
                                               QueueClick(page->RectBtClose);
                                           },
                                           tried);
        if (!clicks && !leave)
            meanwhile->stop();
        if (c.start)
            c.start(*this, trigger);
        else
            QTest::mouseClick(trigger, Qt::LeftButton);
        meanwhile->stop();
        QTest::qWait(50);
        EXPECT_EQ(tried, clicks || bool(leave));
        Outcome o;
        for (const RecordedRequest &r : standIn->Requests()) {
            // The last part of a query's address is a counter of its own.
            QString last = r.suffixParts.value(r.suffixParts.size() - 1);
            bool counter = false;
            last.toLongLong(&counter);
            o.requests << r.interfaceName + QLatin1Char(' ') + r.sql + QLatin1Char(' ') + (counter ? QString() : last) +
                              QLatin1Char(' ') + QString::fromStdString(r.decoded.dump());
        }
        o.questions = dialogs->questions;
        o.messages = dialogs->messages;
        return o;
    }

    std::unique_ptr<TFrmResult> results;
};

namespace {

const std::vector<RunCase> &RunCases()
{
    static const std::vector<RunCase> cases = {
        {"national numbers",
         "APP_Athlete_Set_Flags",
         [](PageRunTest &t) -> QWidget * { return ImportTab(t.Athletes(), true); },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().AthleteList()->btnQuery; },
         {DialogService::Yes}},
        {"athlete registrations",
         "APP_Athlete_Registration",
         [](PageRunTest &t) -> QWidget * { return ImportTab(t.Athletes(), false); },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().AthleteList()->btnQuery; },
         {DialogService::Yes}},
        {"culture scores",
         "APP_School_Add_Result",
         [](PageRunTest &t) -> QWidget * {
             TFrmAthlete &f = t.Athletes();
             f.ShowPage(f.tabCultrueResult);
             f.ScorePages()->cmbResultYear->setCurrentIndex(0);
             f.ScorePages()->cmbResultTerm->setCurrentIndex(0);
             f.ScorePages()->edtCulture->setPlainText(QStringLiteral("【姓名\t语文】\nA1 90\nA2 91\nA3 92"));
             return f.ScorePages()->btnAddCultureResult;
         },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().ScorePages()->btnAddTitle; },
         {DialogService::Yes}},
        {"games culture scores",
         "APP_School_Add_Result",
         [](PageRunTest &t) -> QWidget * {
             TFrmAthlete &f = t.Athletes();
             f.ShowPage(f.tabCultureResult_Enroll);
             if (f.ScorePages()->cmbGames->count() == 0) {
                 f.ScorePages()->cmbGames->addItem(QStringLiteral("年度赛"));
                 f.ScorePages()->CultureGameIDs = QStringList{QStringLiteral("7")};
             }
             f.ScorePages()->cmbGames->setCurrentIndex(0);
             f.ScorePages()->edtCulture_Enroll->setPlainText(QStringLiteral("【姓名\t语文】\nA1 90\nA2 91\nA3 92"));
             return f.ScorePages()->btnAddCulture_Enroll;
         },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().ScorePages()->btnAddTitle_Enroll; },
         {DialogService::Yes}},
        {"game results",
         "APP_School_Add_Result",
         [](PageRunTest &t) -> QWidget * {
             TFrmAthlete &f = t.Athletes();
             f.ShowPage(f.tabGameResult);
             TAthleteGameResults *results = f.GameResults();
             results->mInfo_ResultGameClick(nullptr);
             results->cmbGameClass->setCurrentIndex(0);
             results->edtGameName->setText(QStringLiteral("省运会"));
             results->edtGameDate->setText(QStringLiteral("2026-05-01"));
             results->edtGameAddr->setText(QStringLiteral("南京"));
             results->edtResults->setPlainText(QStringLiteral("【】\n张三 甲组 100米 12.5 1\n李四 甲组 100米 12.6 "
                                                              "2\n王五 甲组 100米 12.7 3"));
             return results->btnAddResult;
         },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().GameResults()->btnReadResultByID; },
         {DialogService::Yes}},
        {"batch approval",
         "APP_Athlete_Approve_Func",
         [](PageRunTest &t) -> QWidget * {
             TFrmAthlete &f = t.Athletes();
             f.ShowPage(f.tbEntry);
             QListWidget *list = f.AthleteList()->ListAthletes;
             if (list->count() == 0) {
                 AddAthlete(list, "A1", "张三");
                 for (auto [id, name] : {std::pair{"B1", "甲"}, {"B2", "乙"}, {"B3", "丙"}})
                     AddAthlete(list, id, name);
             }
             f.ListCheckMode = true;
             for (int i = 1; i < list->count(); ++i)
                 list->item(i)->setCheckState(Qt::Checked);
             // 张三 is the athlete shown: a second click must not approve him on the single path.
             f.CurrentAthleteID = QStringLiteral("A1");
             f.CurrentAthleteName = QStringLiteral("张三");
             list->setCurrentRow(0);
             // As the record of an athlete awaiting approval shows them.
             f.btnApproveOK->show();
             f.btnApproveFail->show();
             return f.btnApproveOK;
         },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().btnApproveFail; },
         {DialogService::Yes}},
        {"pictures dropped",
         "APP_Upload_Staff_Photo",
         [](PageRunTest &t) -> QWidget * {
             ImportTab(t.Athletes(), false);
             t.Pictures();
             return t.Athletes().SubRecordImports()->dtResultDoc2;
         },
         [](PageRunTest &t) -> QWidget * { return t.Athletes().AthleteList()->btnQuery; },
         {},
         [](PageRunTest &t, QWidget *target) { DropThroughWindow(target, t.dropped); }},
        {"result lines pasted",
         "APP_Add_VRS_RankList",
         [](PageRunTest &t) -> QWidget * {
             TFrmResult &r = t.Results();
             r.btnChangeFuncClick();
             r.cmbImportType->setCurrentIndex(0);
             for (QCheckBox *box : std::as_const(r.ImportColumnBoxes))
                 if (box->isChecked())
                     box->click();
             for (const char *title : {"队伍或单位", "名次", "比赛成绩"})
                 for (QCheckBox *box : std::as_const(r.ImportColumnBoxes))
                     if (box->text() == QString::fromUtf8(title))
                         box->click();
             r.edtResults->setPlainText(QStringLiteral("【队伍或单位 名次 比赛成绩】\n一中 1 58.21\n二中 2 "
                                                       "59.30\n三中 3 60.12"));
             return r.btnAddRank;
         },
         [](PageRunTest &t) -> QWidget * { return t.Results().cmbGameSport; },
         {DialogService::Yes}},
        {"result documents exported",
         "APP_Get_Result_Doc",
         [](PageRunTest &t) -> QWidget * { return t.Results().treeDocCatalog->viewport(); },
         [](PageRunTest &t) -> QWidget * { return t.Results().btnChangeFunc; },
         {},
         // The schedule node's menu, its export item chosen.
         [](PageRunTest &t, QWidget *) {
             QTreeWidget *tree = t.Results().treeDocCatalog;
             UserClickAt(tree, tree->visualItemRect(tree->currentItem()).center(), Qt::RightButton);
             ASSERT_TRUE(ChooseFromPopup(QStringLiteral("导出本单项所有PDF成绩报表")));
         }},
    };
    return cases;
}

} // namespace

TEST_F(PageRunTest, ClicksDuringARunAreDroppedAndTheCloseAsks)
{
    for (const RunCase &c : RunCases()) {
        SCOPED_TRACE(c.name);
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        Serve(interfaceName);
        const Outcome alone = Run(c, false);
        ASSERT_GE(alone.requests.filter(interfaceName).size(), 3)
            << (alone.requests + alone.questions + alone.messages).join(QLatin1Char('\n')).toStdString();
        const Outcome busy = Run(c, true);
        // The close was asked once, answered no, and the run went on to its end.
        ASSERT_FALSE(busy.questions.isEmpty());
        EXPECT_EQ(busy.questions.last(), DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_EQ(busy.questions.mid(0, busy.questions.size() - 1), alone.questions)
            << busy.questions.join('|').toStdString();
        EXPECT_EQ(busy.requests, alone.requests);
        EXPECT_EQ(busy.messages, alone.messages);
        QWidget *trigger = c.prepare(*this);
        EXPECT_TRUE(TWorkForm::FormOf(trigger)->LayoutForm->isVisible());
        EXPECT_TRUE(trigger->isEnabled());
    }
}

TEST_F(PageRunTest, ARunEndsAfterItsRowWhenThePageIsLeft)
{
    for (const RunCase &c : RunCases()) {
        SCOPED_TRACE(c.name);
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        Serve(interfaceName);
        QWidget *page = nullptr;
        const Outcome left = Run(c, false, [&] {
            page = TWorkForm::FormOf(c.prepare(*this))->LayoutForm;
            page->hide();
        });
        ASSERT_NE(page, nullptr);
        // The row on its way when the page went is the last: nothing is sent or said after it.
        EXPECT_EQ(left.requests.filter(interfaceName).size(), 1)
            << (left.requests + left.messages).join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(left.questions.size(), c.answers.size()) << left.questions.join('|').toStdString();
        EXPECT_TRUE(left.messages.isEmpty()) << left.messages.join('|').toStdString();
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    }
}

// While the batch approval's rows go out its list is greyed and drawn so: its ticks and clicks
// are dropped. The page's close pressed while the last row is on its way is asked like any other.
TEST_F(PageRunTest, TheApprovalsListLooksGreyAndACloseDuringTheLastRowAsks)
{
    const auto approval = std::find_if(RunCases().begin(), RunCases().end(),
                                       [](const RunCase &c) { return c.name == std::string("batch approval"); });
    ASSERT_NE(approval, RunCases().end());
    Serve(QStringLiteral("APP_Athlete_Approve_Func"));
    for (const int answer : {DialogService::No, DialogService::Yes}) {
        SCOPED_TRACE(answer);
        QWidget *trigger = approval->prepare(*this);
        QListWidget *list = Athletes().AthleteList()->ListAthletes;
        int closes = 0;
        form->SetCloseHandler([&closes](QObject *) { ++closes; });
        standIn->ClearRequests();
        dialogs->questions.clear();
        dialogs->answers = {DialogService::Yes, answer};
        bool looked = false, greyed = false, drawn = false;
        const auto last =
            RunOnceWhen([&] { return RequestsOf(QStringLiteral("APP_Athlete_Approve_Func")).size() == 3; },
                        [&] {
                            greyed = !list->isEnabled();
                            drawn = list->updatesEnabled();
                            QueueClick(form->RectBtClose);
                        },
                        looked);
        QTest::mouseClick(trigger, Qt::LeftButton);
        last->stop();
        QTest::qWait(50);

        ASSERT_TRUE(looked);
        EXPECT_TRUE(greyed);
        EXPECT_TRUE(drawn);
        EXPECT_TRUE(list->isEnabled());
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Athlete_Approve_Func")).size(), 3u);
        ASSERT_EQ(dialogs->questions.size(), 2) << dialogs->questions.join('|').toStdString();
        EXPECT_EQ(dialogs->questions[1], DialogService::DisplayText(BusyWork::CloseQuestion));
        EXPECT_EQ(closes, answer == DialogService::Yes ? 1 : 0);
    }
}

namespace {

// The words each run counts in, and whether a failed row asks whether to stop.
struct RunWordsOf
{
    const char *verb, *unit;
    bool asks;
    // What came back for the row on its way is kept though the page was left.
    bool savedOnceLeft = true;
    // What the rows never reached are called: "未" + verb where empty.
    const char *notReached = "";
};

RunWordsOf WordsOfRun(const std::string &name)
{
    if (name == "batch approval")
        return {"审核通过", "名运动员", false, true, "未处理"};
    if (name == "pictures dropped")
        return {"上传", "张照片", false};
    if (name == "result documents exported")
        return {"导出", "份成绩报表", false, false};
    return {"导入", "行", true};
}

} // namespace

TEST_F(PageRunTest, EveryStopSaysWhatWentInWhatFailedAndWhatWasNotReached)
{
    enum class Stop { FailureQuestion, PageClose, Leave };
    for (const RunCase &c : RunCases()) {
        const RunWordsOf words = WordsOfRun(c.name);
        const QString verb = QString::fromUtf8(words.verb), unit = QString::fromUtf8(words.unit);
        const QString notReachedLead =
            *words.notReached ? QString::fromUtf8(words.notReached) : QStringLiteral("未") + verb;
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        for (const Stop stop : {Stop::FailureQuestion, Stop::PageClose, Stop::Leave}) {
            if (stop == Stop::FailureQuestion && !words.asks)
                continue;
            SCOPED_TRACE(std::string(c.name) + (stop == Stop::FailureQuestion ? ": failure question"
                                                : stop == Stop::PageClose     ? ": the page's close"
                                                                              : ": the page left"));
            Serve(interfaceName);
            if (stop == Stop::FailureQuestion)
                standIn->On(interfaceName, StandInReply::Code(-1, QStringLiteral("服务拒绝")).After(60));
            QWidget *trigger = c.prepare(*this);
            TWorkForm *page = TWorkForm::FormOf(trigger);
            page->LayoutForm->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm));
            trigger = c.prepare(*this);
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            // Yes to the question the stop puts: the failed row's, or the close's.
            dialogs->answers = c.answers;
            if (stop != Stop::Leave)
                dialogs->answers << DialogService::Yes;
            bool tried = false;
            const auto meanwhile = RunOnceWhen([&] { return !RequestsOf(interfaceName).empty(); },
                                               [&] {
                                                   if (stop == Stop::PageClose)
                                                       QueueClick(page->RectBtClose);
                                                   else if (stop == Stop::Leave)
                                                       page->LayoutForm->hide();
                                               },
                                               tried);
            if (c.start)
                c.start(*this, trigger);
            else
                QTest::mouseClick(trigger, Qt::LeftButton);
            meanwhile->stop();
            QTest::qWait(50);
            ASSERT_TRUE(tried);

            // Nothing is sent after the row on its way when the run stopped.
            EXPECT_EQ(RequestsOf(interfaceName).size(), 1u);
            if (stop == Stop::Leave) {
                // A page left says nothing while it is away, and all of it when it comes back.
                EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
                page->LayoutForm->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(page->LayoutForm));
                QTest::qWait(20);
            }
            // The first row failed, or went in before the stop; the other two were never reached.
            // A document that arrives once its page is left is not saved: it never got out.
            const bool unsaved = stop == Stop::Leave && !words.savedOnceLeft;
            const int failed = stop == Stop::FailureQuestion ? 1 : 0, went = failed || unsaved ? 0 : 1;
            const int notReached = 3 - went - failed;
            const QString head =
                QStringLiteral("已终止") + verb + QStringLiteral("，已") + verb + QString::number(went) + unit +
                QStringLiteral("，") +
                (failed ? verb + QStringLiteral("失败1") : notReachedLead + QString::number(notReached)) + unit +
                QStringLiteral("（");
            const QStringList said = dialogs->messages.filter(head);
            ASSERT_EQ(said.size(), 1) << dialogs->messages.join('|').toStdString();
            EXPECT_TRUE(said.first().contains(notReachedLead + QString::number(notReached) + unit))
                << said.first().toStdString();
            if (words.asks) {
                EXPECT_TRUE(said.first().endsWith(QStringLiteral("（第2至3行）"))) << said.first().toStdString();
            }
        }
    }
}

// The network fails the second row's write: its answer lost after the service did it, its
// connection closed before the service saw it, or every connection refused from then on. Each row
// goes out once; a row whose answer never came is counted apart, named, said so at its question,
// and a second run of the same rows asks before it sends that row again.
TEST_F(PageRunTest, ARowWhoseAnswerWasLostIsToldApartAndNotSentAgainSilently)
{
    enum class Fault { LoseAnswer, DropUnread, Refuse };
    for (const RunCase &c : RunCases()) {
        const std::string name = c.name;
        if (name != "athlete registrations" && name != "batch approval")
            continue;
        const RunWordsOf words = WordsOfRun(name);
        const QString verb = QString::fromUtf8(words.verb), unit = QString::fromUtf8(words.unit);
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        const QString second = words.asks ? QStringLiteral("第2行") : QStringLiteral("乙");
        for (const Fault fault : {Fault::LoseAnswer, Fault::DropUnread, Fault::Refuse}) {
            SCOPED_TRACE(name + (fault == Fault::LoseAnswer   ? ": answer lost"
                                 : fault == Fault::DropUnread ? ": dropped unread"
                                                              : ": refused"));
            TInterfaceFunc::ForgetLostWrites();
            standIn->On(interfaceName, StandInReply::Result({{"Ret", "0"}}));
            if (fault == Fault::LoseAnswer)
                standIn->FailAt(interfaceName, 2, NetFault::LoseAnswer);
            else if (fault == Fault::DropUnread)
                standIn->FailAt(interfaceName, 2, NetFault::DropUnread);
            else
                standIn->RefuseAfter(interfaceName, 1);
            QWidget *trigger = c.prepare(*this);
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            // Go on at every failed row.
            QList<int> answers = c.answers;
            answers << DialogService::No << DialogService::No;
            dialogs->answers = answers;
            QTest::mouseClick(trigger, Qt::LeftButton);
            QTest::qWait(20);
            standIn->AcceptAgain();

            const size_t received = fault == Fault::LoseAnswer ? 3 : fault == Fault::DropUnread ? 2 : 1;
            EXPECT_EQ(RequestsOf(interfaceName).size(), received);
            const QString all = dialogs->messages.join('|') + u'|' + dialogs->questions.join('|');
            if (fault == Fault::Refuse) {
                // As ever: what went in, and what failed.
                EXPECT_TRUE(all.contains(QStringLiteral("已") + verb + QStringLiteral("1") + unit))
                    << all.toStdString();
                EXPECT_TRUE(all.contains(verb + QStringLiteral("失败2") + unit)) << all.toStdString();
                EXPECT_FALSE(all.contains(QStringLiteral("结果未知"))) << all.toStdString();
                continue;
            }
            EXPECT_TRUE(all.contains(QStringLiteral("已") + verb + QStringLiteral("2") + unit)) << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("结果未知1") + unit + QStringLiteral("（") + second +
                                     QStringLiteral("，可能已") + verb + QStringLiteral("）")))
                << all.toStdString();
            EXPECT_FALSE(all.contains(verb + QStringLiteral("失败"))) << all.toStdString();
            // Where the row is asked or told about, it is not called failed.
            EXPECT_TRUE(all.contains(QStringLiteral("可能已经完成"))) << all.toStdString();
            EXPECT_FALSE(all.contains(QStringLiteral("添加失败"))) << all.toStdString();
            // Each text about the row in doubt, its question and the batch's message among them,
            // says its outcome is unknown in no failure words ("审核通过未成功" included).
            for (const QString &said : dialogs->messages + dialogs->questions) {
                if (said.contains(UnknownOutcomeMark)) {
                    EXPECT_TRUE(ToldUnknown(said));
                }
            }

            // The same rows again: the user is asked before the second row goes again, and no keeps it back.
            trigger = c.prepare(*this);
            standIn->ClearRequests();
            dialogs->questions.clear();
            dialogs->messages.clear();
            dialogs->answers = answers;
            QTest::mouseClick(trigger, Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(RequestsOf(interfaceName).size(), 2u);
            // The question names the row and the athlete to check.
            const WriteSubject about(words.asks ? QStringLiteral("第2行 李四") : QStringLiteral("审核通过乙"));
            EXPECT_EQ(dialogs->questions.filter(DialogService::DisplayText(ResendQuestionText())).size(), 1)
                << dialogs->questions.join('|').toStdString();
            const QString again = dialogs->messages.join('|');
            EXPECT_TRUE(again.contains(QStringLiteral("结果未知1") + unit)) << again.toStdString();
        }
    }
    TInterfaceFunc::ForgetLostWrites();
}

// The national numbers of a list of three columns, pasted under the title the boxes build: every
// row goes in.
TEST_F(PageRunTest, AThreeColumnNationalNumberPasteImports)
{
    TFrmAthlete &f = Athletes();
    f.plFunc_AthleteDblClick(nullptr);
    f.SubRecordImports()->ImportColumns.clear();
    for (const char *name : {"chkInfoIDCard", "chkNationEnrollNo", "chkNationEnrollStart"}) {
        // The page's widgets hang in its layout form while it is shown.
        auto *box = f.LayoutForm->findChild<QCheckBox *>(QString::fromLatin1(name));
        ASSERT_TRUE(box && box->isVisible()) << name;
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    ASSERT_EQ(f.SubRecordImports()->ImportColumns.size(), 3);
    QPlainTextEdit *memo = f.SubRecordImports()->edtAthleteInfo;
    memo->setPlainText(memo->toPlainText().split(QLatin1Char('\n')).first() +
                       QStringLiteral("\n3201 N1 2024-1-1\n3202 N2 2024-1-2\n3203 N3 2024-1-3"));
    f.ShowPage(f.tbEntry);
    standIn->On(QStringLiteral("APP_Athlete_Set_Flags"), StandInReply::Result({{"Ret", "0"}}));
    standIn->ClearRequests();
    dialogs->messages.clear();
    dialogs->answers = {DialogService::Yes};
    ASSERT_TRUE(f.btnImportNationEnroll->isVisible());
    QTest::mouseClick(f.btnImportNationEnroll, Qt::LeftButton);
    const auto sent = RequestsOf(QStringLiteral("APP_Athlete_Set_Flags"));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Text(sent[2].decoded["idcardno"]), "3203");
    EXPECT_EQ(Text(sent[2].decoded["flagvalue"]), "N3");
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("导入完成！已导入3行")});
}
