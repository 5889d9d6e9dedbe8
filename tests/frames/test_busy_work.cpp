// A page at long work and the clicks a user makes meanwhile. They wait in the window system's
// queue as a user's clicks do: left alone they act as soon as the program takes input again; the
// work's steps drop them instead. The page's close stays live and asks.
#include "BusyWork.h"
#include "CallSeries.h"
#include "DataModuleFixture.h"
#include "DialogService.h"
#include "EventWatcher.h"
#include "QueuedInput.h"
#include "WorkForm.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Puts a real page on the screen, opens a BusyWork on it in an inner scope, and queues clicks,
// pointer moves, drops and closes against it. Input is handled when the work calls Pump or
// StopAsked and once more when the scope ends, so checks inside the braces see the page at work
// and checks after them see what the end of the work let through. The scripted dialogs supply the
// answers and record questions and refusals. The later tests count the calls sent during a work
// and expect a report when it ends without the line it owes.
class BusyWorkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        DialogService::SetInstance(std::move(scripted));
        form = std::make_unique<TWorkForm>(QStringLiteral("页面"));
        button = new QPushButton(QStringLiteral("开始"));
        form->PageLayout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
        // The handler only counts, so a page whose close went through still stands for the next
        // row of a test.
        form->SetCloseHandler([this](QObject *) { ++closes; });
        auto *layout = new QVBoxLayout(form.get());
        layout->addWidget(form->LayoutForm);
        form->LayoutForm->show();
        form->resize(500, 300);
        form->show();
        form->activateWindow();
        // Input goes through the window system's queue, so the window must be exposed before a
        // test aims anything at it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void TearDown() override
    {
        // The page goes first, while the scripted dialogs are still installed for anything it may
        // ask on its way down.
        form.reset();
        DialogService::SetInstance(nullptr);
    }

    // Not owned: the object was handed to DialogService in SetUp, so this is for use only until
    // TearDown replaces the instance.
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<TWorkForm> form;
    QPushButton *button = nullptr;
    int presses = 0;
    int closes = 0;
};

} // namespace

TEST_F(BusyWorkTest, AClickMadeDuringWorkIsDroppedNotDoneOnceTheWorkEnds)
{
    struct Case
    {
        const char *name;
        bool work;
        int presses;
    };
    for (const Case &c : {Case{"no work: the queued click acts once input is taken", false, 1},
                          Case{"a work's steps drop it", true, 0}}) {
        SCOPED_TRACE(c.name);
        presses = 0;
        if (c.work) {
            BusyWork work(form->LayoutForm, true);
            EXPECT_FALSE(button->isEnabled());
            EXPECT_TRUE(form->RectBtClose->isEnabled());
            QueueClick(button);
            work.Pump();
            // This click comes after the last Pump, so only the end of the work can drop it. With
            // the one before, both ways of dropping are covered by the single count of 0.
            QueueClick(button);
        } else {
            QueueClick(button);
        }
        // Gives a surviving click time to act. Without the wait the count would be 0 in both rows
        // and the working row would prove nothing.
        QTest::qWait(20);
        EXPECT_EQ(presses, c.presses);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(closes, 0);
        EXPECT_TRUE(dialogs->questions.isEmpty());
    }
}

TEST_F(BusyWorkTest, TheCloseButtonAsksAndYesStopsTheWorkThenCloses)
{
    struct Case
    {
        const char *name;
        int answer;
        bool stop;
        int closes;
    };
    for (const Case &c : {Case{"no: the work goes on", DialogService::No, false, 0},
                          Case{"yes: the work stops, the page closes after it", DialogService::Yes, true, 1}}) {
        SCOPED_TRACE(c.name);
        closes = 0;
        dialogs->questions.clear();
        dialogs->answers = {c.answer};
        {
            BusyWork work(form->LayoutForm, true);
            QueueClick(form->RectBtClose);
            // The queued click is handled inside this call: the question is asked, the one
            // scripted answer is used, and the result says whether to stop.
            EXPECT_EQ(work.StopAsked(), c.stop);
            // Even after a yes the page is not closed while the work's scope is open; closes goes
            // from 0 to 1 only at the brace below.
            EXPECT_EQ(closes, 0);
            // The next row asks nothing more.
            EXPECT_EQ(work.StopAsked(), c.stop);
        }
        EXPECT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(BusyWork::CloseQuestion)});
        EXPECT_EQ(closes, c.closes);
    }
    // A close made during the last row is asked like the others once the work ends.
    for (const Case &c : {Case{"last row, no: the page stays", DialogService::No, false, 0},
                          Case{"last row, yes: the page closes", DialogService::Yes, true, 1}}) {
        SCOPED_TRACE(c.name);
        dialogs->questions.clear();
        dialogs->answers = {c.answer};
        closes = 0;
        {
            // Nothing calls StopAsked here, so the question can only come from the end of the
            // work, which then also carries out a yes.
            BusyWork work(form->LayoutForm, true);
            QueueClick(form->RectBtClose);
        }
        EXPECT_EQ(dialogs->questions, QStringList{DialogService::DisplayText(BusyWork::CloseQuestion)});
        EXPECT_EQ(closes, c.closes);
    }
}

TEST_F(BusyWorkTest, AWindowsCloseDuringWorkIsTakenAndAskedBetweenRows)
{
    dialogs->answers = {DialogService::Yes};
    {
        BusyWork work(form->LayoutForm, true);
        // A work inside this one is part of it.
        BusyWork inner(button);
        // True means the running work has taken the close over: the window stays visible and the
        // question waits for the next StopAsked.
        EXPECT_TRUE(BusyWork::TakeClose(form.get()));
        EXPECT_TRUE(inner.StopAsked());
        // The outer work gives the answer already received through the inner one, which is why a
        // single question is counted below.
        EXPECT_TRUE(work.StopAsked());
        EXPECT_TRUE(form->isVisible());
    }
    EXPECT_EQ(dialogs->questions.size(), 1);
    // The inner work ends first, being declared last; after the outer one has ended too, the close
    // is carried out and the window is hidden.
    EXPECT_FALSE(form->isVisible());
    // With no work running there is nothing to take the close, so the caller has to handle it
    // itself.
    EXPECT_FALSE(BusyWork::TakeClose(form.get()));
}

namespace {

// A frame files are dropped on, counting what it takes.
class DropBox final : public QFrame
{
public:
    // Qt offers drags only to widgets that accept drops, and delivers the drop only if the enter
    // event was accepted.
    DropBox() { setAcceptDrops(true); }
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        event->acceptProposedAction();
        ++drops;
    }
};

} // namespace

TEST_F(BusyWorkTest, ThePointerAndDropsOnAPageAtWorkChangeNothingAndADropSaysWhy)
{
    // A panel that gives way when the pointer enters a list beside it, and a drop box.
    auto *list = new QFrame;
    list->setMinimumSize(120, 60);
    auto *panel = new QLabel(QStringLiteral("面板"));
    auto *box = new DropBox;
    box->setMinimumSize(120, 60);
    // The casts give the braced list one element type; three different pointer types would not
    // compile.
    for (QWidget *part : {static_cast<QWidget *>(list), static_cast<QWidget *>(panel), static_cast<QWidget *>(box)})
        form->PageLayout->addWidget(part);
    new EventWatcher(list, {QEvent::Enter}, panel, [panel](QEvent *) { panel->hide(); });
    // Lets the layout place the new widgets, so that the moves and drops below are aimed at their
    // real positions.
    QTest::qWait(20);
    const QString file = QDir::temp().filePath(QStringLiteral("名单.xlsx"));

    struct Case
    {
        const char *name;
        bool working;
    };
    for (const Case &c : {Case{"no work: the panel gives way, the box takes the drop", false},
                          Case{"at work: the panel stays, the drop is refused with the reason", true}}) {
        SCOPED_TRACE(c.name);
        panel->show();
        box->drops = 0;
        dialogs->messages.clear();
        // Parks the pointer on the button, so that the move to the list is a fresh entry in each
        // row. Left on the list by the first row, it would raise no Enter in the second.
        QueueMove(button);
        QTest::qWait(10);
        {
            // Held by pointer because only one row has a work; it still ends at the closing brace,
            // before the second look at the panel.
            std::unique_ptr<BusyWork> work(c.working ? new BusyWork(form->LayoutForm, true) : nullptr);
            QueueMove(list);
            if (work)
                work->Pump();
            DropThroughWindow(box, {file});
            QTest::qWait(10);
            EXPECT_EQ(panel->isVisible(), c.working);
        }
        QTest::qWait(10);
        // Checked again after the work has ended: the Enter must have been dropped, not held back
        // and delivered late.
        EXPECT_EQ(panel->isVisible(), c.working);
        EXPECT_EQ(box->drops, c.working ? 0 : 1);
        EXPECT_EQ(dialogs->messages,
                  c.working ? QStringList{DialogService::DisplayText(BusyWork::WorkDropRefusal)} : QStringList{});
    }
}

TEST_F(BusyWorkTest, ADropOnAPageAtWorkIsRefusedWithItsReasonAndItsSourceIsTold)
{
    auto *box = new QLabel(QStringLiteral("拖入此处"));
    box->setAcceptDrops(true);
    form->PageLayout->addWidget(box);
    QTest::qWait(10);
    const QString file = QDir::temp().filePath(QStringLiteral("名单.xlsx"));
    struct Case
    {
        const char *name;
        bool files;
        QString reason;
    };
    // The busy import words only while files are imported; other work says what it is.
    for (const Case &c : {Case{"pasted rows at work", false, BusyWork::WorkDropRefusal},
                          Case{"a file at work", true, BusyWork::DropRefusal}}) {
        SCOPED_TRACE(c.name);
        dialogs->messages.clear();
        BusyWork work(form->LayoutForm, true);
        // Both rows drop the same file, so the wording depends on what the work has declared about
        // itself, not on what is dropped.
        if (c.files)
            work.ImportsFiles();
        // The drag is let in, the drop refused: its source learns that nothing was taken.
        EXPECT_FALSE(DropThroughWindow(box, {file}));
        EXPECT_EQ(dialogs->messages, QStringList{DialogService::DisplayText(c.reason)});
    }
}

// A work that sends a series of calls owes the user a line on it; one that ends without it is
// reported. Calls are counted as the client sends them.
TEST_F(BusyWorkTest, AWorkThatSendsASeriesWithoutItsLineIsReported)
{
    QStringList reports;
    // The handler refers to the local list, so the previous one is kept and put back before the
    // test returns.
    auto before = CallSeries::SetSilentHandler([&reports](const QString &what) { reports << what; });
    const auto writes = [](int n) {
        for (int i = 0; i < n; ++i)
            CallSeries::Note(true);
    };
    struct Case
    {
        const char *name;
        std::function<void()> work;
        bool reported;
    };
    // Each entry creates its work inside the lambda, so the work has ended, and any report been
    // made, by the time the lambda returns.
    const Case cases[] = {
        {"two writes, no line",
         [&] {
             BusyWork work(form->LayoutForm, true);
             writes(2);
         },
         true},
        {"one write and reads",
         [&] {
             // Three calls in all but only one write, so no line is owed: the reads do not make up
             // a series with it.
             BusyWork work(form->LayoutForm, true);
             writes(1);
             CallSeries::Note(false);
             CallSeries::Note(false);
         },
         false},
        {"two writes and a line",
         [&] {
             BusyWork work(form->LayoutForm, true);
             writes(2);
             work.NoteLine();
         },
         false},
        {"a work inside that says its line",
         [&] {
             // The outer work sends just one read of its own; the five writes inside are answered
             // for by the inner line.
             BusyWork work(form->LayoutForm, true);
             CallSeries::Note(false);
             {
                 BusyWork inner(button);
                 writes(5);
                 inner.NoteLine();
             }
         },
         false},
        {"two works inside, each with its line, the outer silent",
         [&] {
             // The inner lines cover one file each. With two such works inside, the outer one owes
             // a line for the whole and is reported once.
             BusyWork work(form->LayoutForm, true);
             for (int file = 0; file < 2; ++file) {
                 BusyWork inner(button);
                 writes(3);
                 inner.NoteLine();
             }
         },
         true},
        {"reads row by row, asked between them",
         [&] {
             BusyWork work(form->LayoutForm, true);
             for (int row = 0; row < 3 && !work.StopAsked(); ++row)
                 CallSeries::Note(false);
         },
         false},
        {"writes row by row, asked between them",
         [&] {
             // Asking between the rows does not break up the series: three single writes still add
             // up, unlike the three reads above.
             BusyWork work(form->LayoutForm, true);
             for (int row = 0; row < 3 && !work.StopAsked(); ++row)
                 writes(1);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        c.work();
        EXPECT_EQ(reports.size(), c.reported ? 1 : 0) << reports.join('|').toStdString();
    }
    CallSeries::SetSilentHandler(std::move(before));
}

namespace {

// A page at work that calls the service through the data module's own operations.
class BusyWorkCallsTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        form = std::make_unique<TWorkForm>(QStringLiteral("页面"));
        auto *layout = new QVBoxLayout(form.get());
        layout->addWidget(form->LayoutForm);
        form->LayoutForm->show();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // Installed last, so nothing sent while the page and data module are set up can land in
        // reports.
        before = CallSeries::SetSilentHandler([this](const QString &what) { reports << what; });
    }

    void TearDown() override
    {
        // The handler captures this fixture, so it is taken out before the page and the data
        // module go.
        CallSeries::SetSilentHandler(std::move(before));
        form.reset();
        DataModuleTest::TearDown();
    }

    std::unique_ptr<TWorkForm> form;
    std::function<void(const QString &)> before;
    QStringList reports;
};

} // namespace

// A logo set is a write whatever its interface is called: three of them owe the user a line.
TEST_F(BusyWorkCallsTest, LogosSetWithoutALineAreReportedLogosReadAreNot)
{
    const QString file = work.filePath(QStringLiteral("logo.png"));
    WriteBytes(file, "PNG BYTES");
    standIn->On(QStringLiteral("APP_Org_Set_Logo"), StandInReply::Code(0, QStringLiteral("OK")));
    standIn->On(QStringLiteral("APP_Get_Org_Logo"), StandInReply::Rows(Json::array({{{"photo", ""}}})));
    QLabel image;
    struct Case
    {
        const char *name;
        bool sets;
        bool reported;
    };
    for (const Case &c :
         {Case{"three logos set, no line", true, true}, Case{"three logos read, no line", false, false}}) {
        SCOPED_TRACE(c.name);
        reports.clear();
        standIn->ClearRequests();
        {
            // This local hides the fixture's own work, which supplied the logo's path above.
            BusyWork work(form->LayoutForm, true);
            for (int photoType = 1; photoType <= 3 && !work.StopAsked(); ++photoType) {
                QString message;
                EXPECT_EQ(c.sets ? dm->SetOrgLogo(QStringLiteral("O1"), QStringLiteral("O1"), file, photoType, message)
                                 : dm->LoadOrgLogo(QStringLiteral("O1"), photoType, &image),
                          0);
            }
        }
        // One request for each photo type from 1 to 3: the loop was not stopped early, and both
        // rows sent equally many calls, so only their kind decides the report.
        EXPECT_EQ(standIn->Requests().size(), 3u);
        EXPECT_EQ(reports.size(), c.reported ? 1 : 0) << reports.join('|').toStdString();
    }
}
