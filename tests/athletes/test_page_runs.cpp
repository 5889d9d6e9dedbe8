// The athlete page's runs of cloud calls as a user meets them on a slow service: the trigger, another
// control and the page's close clicked while the rows go out. Nothing clicked meanwhile is done
// once the run is over; the close asks. Each run is compared with the same run left alone.
#include "BusyWork.h"
#include "ListItemData.h"
#include "Meanwhile.h"
#include "QueuedInput.h"
#include "ShownPage.h"
#include "SubRecordImportFixture.h"
#include "actions/AthleteApprovals.h"
#include "gameresults/AthleteGameResults.h"
#include "list/AthleteList.h"
#include "subrecords/AthleteScorePages.h"
#include "subrecords/AthleteSubRecordImports.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>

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
    std::function<QPushButton *(TFrmAthlete &)> prepare;
    // A control beside the trigger that would send or ask something of its own.
    std::function<QWidget *(TFrmAthlete &)> other;
    QList<int> answers; // up to the first row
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
protected:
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

    // The run from its prepared state, its trigger clicked through the window; with clicks, the
    // trigger, the other control and the page's close are clicked once the first row is on its way,
    // and the close's question is answered no.
    Outcome Run(const RunCase &c, bool clicks)
    {
        QPushButton *trigger = c.prepare(*form);
        EXPECT_TRUE(trigger->isVisible() && trigger->isEnabled()) << trigger->objectName().toStdString();
        QWidget *other = c.other(*form);
        EXPECT_TRUE(other->isVisible()) << other->objectName().toStdString();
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
                                               QueueClick(trigger);
                                               QueueClick(other);
                                               QueueClick(form->RectBtClose);
                                           },
                                           tried);
        if (!clicks)
            meanwhile->stop();
        QTest::mouseClick(trigger, Qt::LeftButton);
        meanwhile->stop();
        QTest::qWait(50);
        EXPECT_EQ(tried, clicks);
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

};

TEST_F(PageRunTest, ClicksDuringARunAreDroppedAndTheCloseAsks)
{
    const RunCase cases[] = {
        {"national numbers",
         "APP_Athlete_Set_Flags",
         [](TFrmAthlete &f) { return ImportTab(f, true); },
         [](TFrmAthlete &f) -> QWidget * { return f.AthleteList()->btnQuery; },
         {DialogService::Yes}},
        {"athlete registrations",
         "APP_Athlete_Registration",
         [](TFrmAthlete &f) { return ImportTab(f, false); },
         [](TFrmAthlete &f) -> QWidget * { return f.AthleteList()->btnQuery; },
         {DialogService::Yes}},
        {"culture scores",
         "APP_School_Add_Result",
         [](TFrmAthlete &f) {
             f.ShowPage(f.tabCultrueResult);
             f.ScorePages()->cmbResultYear->setCurrentIndex(0);
             f.ScorePages()->cmbResultTerm->setCurrentIndex(0);
             f.ScorePages()->edtCulture->setPlainText(QStringLiteral("【姓名\t语文】\nA1 90\nA2 91\nA3 92"));
             return f.ScorePages()->btnAddCultureResult;
         },
         [](TFrmAthlete &f) -> QWidget * { return f.ScorePages()->btnAddTitle; },
         {DialogService::Yes}},
        {"games culture scores",
         "APP_School_Add_Result",
         [](TFrmAthlete &f) {
             f.ShowPage(f.tabCultureResult_Enroll);
             if (f.ScorePages()->cmbGames->count() == 0) {
                 f.ScorePages()->cmbGames->addItem(QStringLiteral("年度赛"));
                 f.ScorePages()->CultureGameIDs = QStringList{QStringLiteral("7")};
             }
             f.ScorePages()->cmbGames->setCurrentIndex(0);
             f.ScorePages()->edtCulture_Enroll->setPlainText(QStringLiteral("【姓名\t语文】\nA1 90\nA2 91\nA3 92"));
             return f.ScorePages()->btnAddCulture_Enroll;
         },
         [](TFrmAthlete &f) -> QWidget * { return f.ScorePages()->btnAddTitle_Enroll; },
         {DialogService::Yes}},
        {"game results",
         "APP_School_Add_Result",
         [](TFrmAthlete &f) {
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
         [](TFrmAthlete &f) -> QWidget * { return f.GameResults()->btnReadResultByID; },
         {DialogService::Yes}},
        {"batch approval",
         "APP_Athlete_Approve_Func",
         [](TFrmAthlete &f) {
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
         [](TFrmAthlete &f) -> QWidget * { return f.btnApproveFail; },
         {DialogService::Yes}},
    };
    for (const RunCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString interfaceName = QString::fromLatin1(c.interfaceName);
        standIn->On(interfaceName, StandInReply::Result({{"Ret", "0"}}).After(120));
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
        EXPECT_TRUE(form->LayoutForm->isVisible());
        EXPECT_TRUE(c.prepare(*form)->isEnabled());
    }
}
