// A page's entries and the lists that name what it shows, as a user meets them: a field sent on
// its own is all that is taken as saved, and a command that reads the record again asks only about
// what it does not send; a row chosen with the mouse or the keys over a typed entry asks once, and
// the 否 holds the whole page for the rest of that act, whatever it calls; the highlight stands on
// the record shown after every fill, refusal and reload.
#include "DataModuleFixture.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "PageRun.h"
#include "ReplyWait.h"
#include "ShownEntries.h"
#include "UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Panel
{
    // The record: a name, a year, and a request part holding its remark and a box.
    QWidget panel;
    QLineEdit *name = new QLineEdit(&panel);
    QLineEdit *year = new QLineEdit(&panel);
    QWidget *request = new QWidget(&panel);
    QLineEdit *remark = new QLineEdit(request);
    QCheckBox *box = new QCheckBox(request);
    QStringList asked;
    int answer = 7;
    ShownEntries entries{[this](const QString &question) {
        asked << question;
        return answer;
    }};

    Panel()
    {
        name->setText(QStringLiteral("周小军"));
        year->setText(QStringLiteral("2012"));
        ShownEntries::Entry record;
        record.panel = &panel;
        entries.Hold(std::move(record));
    }
};

} // namespace

TEST(ShownEntries, AFieldSentAloneIsAllThatIsTakenAsSaved)
{
    struct Case
    {
        const char *name;
        // Typed: the year, and the name too; then the part taken as saved.
        bool nameTyped;
        QWidget *Panel::*saved;
        bool editedAfter;
    };
    const Case cases[] = {
        {"the year alone, the year sent", false, nullptr, false},
        {"the year and the name, the year sent", true, nullptr, true},
        {"the year and the name, the request part sent", true, &Panel::request, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Panel p;
        p.year->setText(QStringLiteral("2011"));
        if (c.nameTyped)
            p.name->setText(QStringLiteral("周小君"));
        p.entries.Saved(c.saved ? static_cast<const QWidget *>(p.*c.saved) : p.year);
        EXPECT_EQ(p.entries.Edited(&p.panel), c.editedAfter);
        p.entries.Saved(&p.panel);
        EXPECT_FALSE(p.entries.Edited(&p.panel)) << "the whole panel saved";
    }
}

TEST(ShownEntries, AReadingAgainAsksOnlyAboutWhatTheCommandDoesNotSend)
{
    Panel p;
    // The box alone changed: it goes with the command, nothing to ask.
    p.box->setChecked(true);
    EXPECT_TRUE(p.entries.MayReadAgain(p.box));
    EXPECT_TRUE(p.asked.isEmpty());
    // The remark typed beside it: asked once; 否 keeps it.
    p.remark->setText(QStringLiteral("未保存"));
    EXPECT_FALSE(p.entries.MayReadAgain(p.box));
    EXPECT_EQ(p.asked.size(), 1);
    EXPECT_EQ(p.remark->text(), QStringLiteral("未保存"));
    EXPECT_TRUE(p.entries.Edited(&p.panel));
    // The 否 held the rest of that act; the next command is an act of its own.
    QCoreApplication::processEvents();
    // The part holding both is sent: nothing to ask.
    EXPECT_TRUE(p.entries.MayReadAgain(p.request));
    EXPECT_EQ(p.asked.size(), 1);
    // 是 lets the typing go: nothing is left to ask about.
    p.answer = 6;
    EXPECT_TRUE(p.entries.MayReadAgain(p.box));
    EXPECT_EQ(p.asked.size(), 2);
    EXPECT_FALSE(p.entries.Edited(&p.panel));
}

// Typing the user lets go (是) is off the panel, whichever way the question came: every kind of
// field shows what the panel was filled with again, but what a command sends stays as set.
TEST(ShownEntries, ALetGoShowsTheFillingAgain)
{
    struct Entry
    {
        QWidget panel;
        QLineEdit *name = new QLineEdit(&panel);
        QComboBox *unit = new QComboBox(&panel);
        QComboBox *county = new QComboBox(&panel);
        QCheckBox *box = new QCheckBox(&panel);
        QPlainTextEdit *remark = new QPlainTextEdit(&panel);
        int ends = 0;
        ShownEntries entries{[](const QString &) { return 6; }};

        Entry()
        {
            name->setText(QStringLiteral("周小军"));
            unit->addItems({QStringLiteral("一中"), QStringLiteral("二中")});
            county->setEditable(true);
            county->addItems({QStringLiteral("玄武区"), QStringLiteral("秦淮区")});
            remark->setPlainText(QStringLiteral("备注"));
            ShownEntries::Entry record;
            record.panel = &panel;
            record.end = [this] { ++ends; };
            entries.Hold(std::move(record));
        }
    };
    struct Case
    {
        const char *way;
        std::function<bool(Entry &)> letGo;
        // The way sends the box, which keeps what the user set.
        bool sendsBox;
        int ends;
    };
    const Case cases[] = {
        {"another record replaces it", [](Entry &e) { return e.entries.MayReplace(); }, false, 1},
        {"a command sends the box and reads the record again", [](Entry &e) { return e.entries.MayReadAgain(e.box); },
         true, 1},
        {"a fill that writes none of them (an unlock)",
         [](Entry &e) {
             const ShownEntries::Filling fill = e.entries.Fill(&e.panel);
             return bool(fill);
         },
         false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.way);
        Entry e;
        const QStringList filling = EntryValues(&e.panel);
        e.name->setText(QStringLiteral("周小君"));
        e.unit->setCurrentIndex(1);
        e.county->setEditText(QStringLiteral("江宁区"));
        e.box->setChecked(true);
        e.remark->setPlainText(QStringLiteral("未保存"));
        ASSERT_TRUE(e.entries.Edited(&e.panel));
        ASSERT_TRUE(c.letGo(e));
        EXPECT_EQ(e.name->text(), QStringLiteral("周小军"));
        EXPECT_EQ(e.unit->currentText(), QStringLiteral("一中"));
        EXPECT_EQ(e.county->currentText(), QStringLiteral("玄武区"));
        EXPECT_EQ(e.box->isChecked(), c.sendsBox) << "what is sent stays as set";
        EXPECT_EQ(e.remark->toPlainText(), QStringLiteral("备注"));
        EXPECT_EQ(e.ends, c.ends);
        EXPECT_FALSE(e.entries.Edited(&e.panel));
        if (!c.sendsBox) {
            EXPECT_EQ(EntryValues(&e.panel), filling);
        }
    }
}

namespace {

// A page: a list of records beside their entry panel and a second panel the same act fills.
struct Page
{
    explicit Page(bool withLook = true)
        : entries([this](const QString &question) { return dialogs.ConfirmYesNo(question); })
    {
        auto *column = new QVBoxLayout(&window);
        list.setObjectName(QStringLiteral("records"));
        column->addWidget(&list);
        for (QWidget *panel : {&record, &other}) {
            new QVBoxLayout(panel);
            column->addWidget(panel);
        }
        record.layout()->addWidget(&name);
        other.layout()->addWidget(&note);
        if (withLook)
            new ListItemDelegate(&list);
        for (const char *id : {"A1", "A2", "A3", "A4"})
            addRow(QString::fromLatin1(id));
        entries.Hold({&record, {}, {}, {}, {}, true, {}});
        entries.Hold({&other, {}, {}, {}, {}, false, {}});
        entries.Follow({&list, [this] { return shown; }, ShownEntries::ItemKey(QStringLiteral("id"))});
        QObject::connect(&list, &QListWidget::itemClicked, &list, [this](QListWidgetItem *item) { choose(item); });
        window.resize(360, 420);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void addRow(const QString &id)
    {
        auto *item = new QListWidgetItem(id, &list);
        SetItemJson(item, Json{{"id", ToUtf8(id)}});
    }

    // The chosen record fills the entry; the act then fills the other panel too, as a page's
    // handler that goes on after its first fill does.
    void choose(QListWidgetItem *item)
    {
        {
            const ShownEntries::Filling fill = entries.Fill(&record);
            if (fill) {
                shown = item->text();
                name.setText(shown + QStringLiteral("的资料"));
            }
        }
        {
            const ShownEntries::Filling more = entries.Fill(&other);
            if (more)
                note.setText(shown);
        }
        if (nested)
            nested();
        laterFills << bool(entries.Fill(&other));
        laterAsks << entries.MayReplace();
    }

    // Typed as an input method delivers it: one key event a character.
    void type(const QString &text)
    {
        QTest::mouseClick(&name, Qt::LeftButton);
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, &name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    void key(Qt::Key k)
    {
        list.setFocus();
        QTest::keyClick(window.windowHandle(), k);
    }

    QString highlighted() const
    {
        const QList<QListWidgetItem *> selected = list.selectedItems();
        const QString current = list.currentItem() ? list.currentItem()->text() : QString();
        return selected.size() == 1 && selected[0]->text() == current ? current
               : selected.isEmpty() && current.isEmpty()              ? QStringLiteral("(none)")
                                                                      : QStringLiteral("(astray)");
    }

    ModalDialogs dialogs;
    QWidget window;
    QListWidget list{&window};
    QWidget record{&window};
    QWidget other{&window};
    QLineEdit name{&record};
    QLineEdit note{&other};
    ShownEntries entries;
    QString shown;
    std::function<void()> nested;
    QList<bool> laterFills;
    QList<bool> laterAsks;
};

const QString Unsaved = DialogService::DisplayText(UnsavedChangesQuestion);

} // namespace

// 否 over typing holds the page for the rest of the act: the act's further fills and its page
// question are refused unasked, also after a wait of its own; the next act asks again.
TEST(ShownEntries, ANoHoldsTheWholePageForTheRestOfTheAct)
{
    for (const bool waitInside : {false, true}) {
        SCOPED_TRACE(waitInside ? "with a wait inside the act" : "without a wait");
        Page page;
        UserClickRow(&page.list, 0);
        ASSERT_EQ(page.shown, QStringLiteral("A1"));
        page.type(QStringLiteral("改"));
        const QString typed = page.name.text();
        if (waitInside)
            page.nested = [] {
                // As a call's wait: a loop of its own, which runs what was posted meanwhile, and
                // then the input held meanwhile dropped back at the act's level.
                QEventLoop loop;
                QTimer::singleShot(30, &loop, &QEventLoop::quit);
                WaitInLoop(loop);
            };
        page.laterFills.clear();
        page.laterAsks.clear();
        page.dialogs.answers = {DialogService::No, DialogService::No, DialogService::No};
        UserClickRow(&page.list, 2);
        EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved}) << "one question for one act";
        EXPECT_EQ(page.laterFills, QList<bool>{false});
        EXPECT_EQ(page.laterAsks, QList<bool>{false});
        EXPECT_EQ(page.name.text(), typed);
        EXPECT_EQ(page.note.text(), QStringLiteral("A1")) << "the other panel is held too";
        EXPECT_EQ(page.highlighted(), QStringLiteral("A1"));

        // The next act is the user's again: it asks.
        page.nested = nullptr;
        page.dialogs.questions.clear();
        page.dialogs.answers = {DialogService::Yes};
        UserClickRow(&page.list, 2);
        EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved});
        EXPECT_EQ(page.shown, QStringLiteral("A3"));
        EXPECT_EQ(page.note.text(), QStringLiteral("A3"));
        EXPECT_EQ(page.highlighted(), QStringLiteral("A3"));
    }
}

// A command's click that asks over typing, then calls the service and fills again, at once or in
// the handler it queues: 否 to the one real question holds the page until the act is over, though
// the call's wait ran the event loop at the act's level; the next click asks again.
class ShownEntriesActTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        // Long enough that the call really waits.
        standIn->On(QStringLiteral("APP_Get_GameList"), StandInReply::Code(0, QStringLiteral("OK")).After(60));
    }

    // The user's click on the button, through its window.
    static void UserClick(QPushButton &button)
    {
        QWidget *top = button.window();
        const QPoint at = button.mapTo(top, button.rect().center());
        ASSERT_EQ(top->childAt(at), &button);
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
    }
};

TEST_F(ShownEntriesActTest, ANoHoldsTheWholeActThatCallsTheService)
{
    for (const bool queued : {false, true}) {
        SCOPED_TRACE(queued ? "the rest of the act queued" : "the rest of the act at once");
        Page page;
        UserClickRow(&page.list, 0);
        ASSERT_EQ(page.shown, QStringLiteral("A1"));
        QPushButton next(QStringLiteral("下一个"), &page.window);
        page.window.layout()->addWidget(&next);
        next.show();
        page.window.layout()->activate();
        // The command shows the next record, reads from the service, then fills the other panel and
        // asks whether the page may go.
        auto rest = [this, &page] {
            dm->CallInterface(QStringLiteral("APP_Get_GameList"), QString(), Json{{"id", "A3"}});
            page.laterFills << bool(page.entries.Fill(&page.other));
            page.laterAsks << page.entries.MayReplace();
        };
        QObject::connect(&next, &QPushButton::clicked, &next, [&page, &next, rest, queued] {
            if (const ShownEntries::Filling fill = page.entries.Fill(&page.record)) {
                page.shown = QStringLiteral("A3");
                page.name.setText(QStringLiteral("A3的资料"));
            }
            if (queued)
                QTimer::singleShot(0, &next, rest);
            else
                rest();
        });
        page.type(QStringLiteral("改"));
        const QString typed = page.name.text();
        page.laterFills.clear();
        page.laterAsks.clear();
        page.dialogs.answers = {DialogService::No, DialogService::No, DialogService::No};
        UserClick(next);
        ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.laterAsks.isEmpty(); }, 5000));
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_GameList")).size(), 1u);
        EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved}) << "one question for one act";
        EXPECT_EQ(page.laterFills, QList<bool>{false});
        EXPECT_EQ(page.laterAsks, QList<bool>{false});
        EXPECT_EQ(page.name.text(), typed);
        EXPECT_EQ(page.note.text(), QStringLiteral("A1")) << "the other panel is held too";

        // The next click is an act of its own: it asks, and 是 shows the record.
        page.laterFills.clear();
        page.laterAsks.clear();
        page.dialogs.questions.clear();
        page.dialogs.answers = {DialogService::Yes};
        UserClick(next);
        ASSERT_TRUE(QTest::qWaitFor([&page] { return !page.laterAsks.isEmpty(); }, 5000));
        EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved});
        EXPECT_EQ(page.shown, QStringLiteral("A3"));
        EXPECT_EQ(page.laterFills, QList<bool>{true});
        EXPECT_EQ(page.laterAsks, QList<bool>{true});
        EXPECT_EQ(RequestsOf(QStringLiteral("APP_Get_GameList")).size(), 2u);
        standIn->ClearRequests();
    }
}

// The keys that move the highlight choose a row as a click does: over typing they ask, 否 puts the
// highlight back on the record shown; nothing typed, the row they land on is shown.
TEST(ShownEntries, KeysAskAsAClickDoesAndTheHighlightFollowsTheRecordShown)
{
    for (const bool withLook : {true, false}) {
        SCOPED_TRACE(withLook ? "the shared look" : "a plain list");
        Page page(withLook);
        UserClickRow(&page.list, 1);
        ASSERT_EQ(page.shown, QStringLiteral("A2"));
        for (const Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Up}) {
            SCOPED_TRACE(QKeySequence(k).toString().toStdString());
            page.type(QStringLiteral("改"));
            const QString shown = page.shown;
            page.dialogs.questions.clear();
            page.dialogs.answers = {DialogService::No};
            page.key(k);
            EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved});
            EXPECT_EQ(page.shown, shown);
            EXPECT_EQ(page.highlighted(), shown);
            page.dialogs.questions.clear();
            page.dialogs.answers = {DialogService::Yes};
            page.key(k);
            EXPECT_EQ(page.dialogs.questions, QStringList{Unsaved});
            EXPECT_EQ(page.highlighted(), page.shown);
        }
        page.dialogs.questions.clear();
        page.key(Qt::Key_Home);
        EXPECT_TRUE(page.dialogs.questions.isEmpty());
        EXPECT_EQ(page.shown, QStringLiteral("A1"));
        EXPECT_EQ(page.highlighted(), QStringLiteral("A1"));
    }
}

// Reloads and deletes end in the same place: a list read again inside a fill highlights the record
// shown when it is listed, and none when it is not.
TEST(ShownEntries, AReloadHighlightsTheRecordShownOrNone)
{
    Page page;
    UserClickRow(&page.list, 3);
    ASSERT_EQ(page.highlighted(), QStringLiteral("A4"));
    {
        const ShownEntries::Filling reload = page.entries.Fill(&page.record);
        ASSERT_TRUE(reload);
        page.list.clear();
        for (const char *id : {"A4", "A5"})
            page.addRow(QString::fromLatin1(id));
    }
    EXPECT_EQ(page.highlighted(), QStringLiteral("A4"));
    EXPECT_TRUE(ShownEntries::HighlightsAstray().isEmpty());
    {
        const ShownEntries::Filling reload = page.entries.Fill(&page.record);
        page.list.clear();
        page.addRow(QStringLiteral("A5"));
        page.list.setCurrentRow(0);
    }
    EXPECT_EQ(page.highlighted(), QStringLiteral("(none)")) << "no row names the record shown";
    page.shown = QStringLiteral("A5");
    EXPECT_EQ(ShownEntries::HighlightsAstray(), QStringList{QStringLiteral("records")});
    page.entries.HighlightShown();
    EXPECT_EQ(page.highlighted(), QStringLiteral("A5"));
    page.shown.clear();
    page.entries.HighlightShown();
    EXPECT_EQ(page.highlighted(), QStringLiteral("(none)"));
}

// A tree follows the record shown at any depth.
TEST(ShownEntries, ATreeHighlightsTheNodeOfTheRecordShown)
{
    ShownEntries entries([](const QString &) { return 6; });
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, {QStringLiteral("school")});
    for (const char *group : {"G1", "G2"}) {
        auto *node = new QTreeWidgetItem(root, {QString::fromLatin1(group)});
        for (const char *coach : {"C1", "C2"})
            new QTreeWidgetItem(node, {QString::fromLatin1(group) + QString::fromLatin1(coach)});
    }
    QString shown = QStringLiteral("G2C1");
    entries.Follow({&tree, [&shown] { return shown; }, [](const QModelIndex &row) { return row.data().toString(); }});
    entries.HighlightShown();
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("G2C1"));
    EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem *>{tree.currentItem()});
    shown.clear();
    entries.HighlightShown();
    EXPECT_EQ(tree.currentItem(), nullptr);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
}

// ==== the writes' gate ===========================================================================

namespace {

// A page in view: a record's entry (a name and a remark) and a button whose command sends a write.
class WritesOverTyping : public DataModuleTest
{
public:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        MakeDM();
        standIn->On(QStringLiteral("APP_School_Set_TrainingPlan"), StandInReply::Code(0, QStringLiteral("OK")));
        standIn->On(QStringLiteral("APP_Get_GameList"), StandInReply::Rows(Json::array()));
        auto *layout = new QVBoxLayout(&window);
        panel = new QWidget(&window);
        auto *fields = new QVBoxLayout(panel);
        name = new QLineEdit(QStringLiteral("周小军"), panel);
        remark = new QLineEdit(panel);
        fields->addWidget(name);
        fields->addWidget(remark);
        send = new QPushButton(QStringLiteral("发送"), &window);
        layout->addWidget(panel);
        layout->addWidget(send);
        ShownEntries::Entry record;
        record.panel = panel;
        record.end = [this] { ++ended; };
        entries.Hold(std::move(record));
        QObject::connect(send, &QPushButton::clicked, [this] { command(); });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The command's write, its failure said as a page says it.
    void Write(const char *interfaceName = "APP_School_Set_TrainingPlan")
    {
        if (!dm->CallInterface(QString::fromLatin1(interfaceName), QString(), Json{{"remark", "x"}}))
            dm->ShowMessage(dm->FailureText(QStringLiteral("保存")));
    }

    size_t Sent() const { return RequestsOf(QStringLiteral("APP_School_Set_TrainingPlan")).size(); }

    QWidget window;
    QWidget *panel = nullptr;
    QLineEdit *name = nullptr;
    QLineEdit *remark = nullptr;
    QPushButton *send = nullptr;
    QStringList asked;
    int answer = DialogService::No;
    int ended = 0;
    std::function<void()> command;
    ShownEntries entries{[this](const QString &question) {
        asked << question;
        return answer;
    }};
};

} // namespace

// A write of the user's act over typing it does not carry asks first: 否 sends nothing and says
// nothing, 是 lets the typing go and sends. What the command says it carries asks nothing, nor does
// a field a command read again with (asked about once), a read, or a call the program makes itself.
TEST_F(WritesOverTyping, AskFirstUnlessTheCommandCarriesTheTyping)
{
    struct Case
    {
        const char *what;
        std::function<void(WritesOverTyping &)> command;
        int answer;
        bool asks;
        bool sent;
    };
    const Case cases[] = {
        {"nothing said, 否", [](WritesOverTyping &t) { t.Write(); }, DialogService::No, true, false},
        {"nothing said, 是", [](WritesOverTyping &t) { t.Write(); }, DialogService::Yes, true, true},
        {"another field carried",
         [](WritesOverTyping &t) {
             const auto carried = t.entries.Carries(t.remark);
             t.Write();
         },
         DialogService::No, true, false},
        {"the panel carried",
         [](WritesOverTyping &t) {
             const auto carried = t.entries.Carries(t.panel);
             t.Write();
         },
         DialogService::No, false, true},
        {"the field carried",
         [](WritesOverTyping &t) {
             const auto carried = t.entries.Carries(t.name);
             t.Write();
         },
         DialogService::No, false, true},
        {"read again with the field",
         [](WritesOverTyping &t) {
             if (t.entries.MayReadAgain(t.name))
                 t.Write();
         },
         DialogService::No, false, true},
        {"a read", [](WritesOverTyping &t) { t.Write("APP_Get_GameList"); }, DialogService::No, false, false},
        {"the program's own",
         [](WritesOverTyping &t) {
             const UserInput::ProgramsOwn own;
             t.Write();
         },
         DialogService::No, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The act before is over, back in the loop; the record shown again, as the page fills it.
        QTest::qWait(1);
        entries.Saved(panel);
        if (const ShownEntries::Filling fill = entries.Fill(panel))
            name->setText(QStringLiteral("周小军"));
        asked.clear();
        dialogs->messages.clear();
        ended = 0;
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("2"));
        answer = c.answer;
        command = [this, &c] { c.command(*this); };
        const size_t before = Sent();
        QTest::mouseClick(send, Qt::LeftButton);
        EXPECT_EQ(asked, c.asks ? QStringList{UnsavedChangesQuestion} : QStringList{});
        EXPECT_EQ(Sent(), before + (c.sent ? 1 : 0));
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
        // Kept or carried, the typing stands; let go, the entry shows its filling and ended.
        const bool letGo = c.asks && c.answer == DialogService::Yes;
        EXPECT_EQ(name->text(), letGo ? QStringLiteral("周小军") : QStringLiteral("周小军2"));
        EXPECT_EQ(ended, letGo ? 1 : 0);
    }
    // Out of view, a page's typing is no write's business.
    panel->hide();
    asked.clear();
    command = [this] { Write(); };
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_TRUE(asked.isEmpty());
}

// A run of rows started over typing its rows do not carry: its first write asks, and 否 ends the
// run there. No row is sent, none is called failed or asked about, nothing is said and the typing
// stands; 是 lets it go and every row is sent.
TEST_F(WritesOverTyping, ARunWhoseFirstWriteIsKeptSendsNoRowAndSaysNothing)
{
    const auto runRows = [this] {
        TPageRun run(&window, *dm);
        run.ExpectRows({1, 2, 3});
        for (int i = 0; i < 3 && run.GoOn(); ++i) {
            if (dm->CallInterface(QStringLiteral("APP_School_Set_TrainingPlan"), QString(), Json{{"row", i}})) {
                run.Tally().Went(i);
                continue;
            }
            run.Tally().Failed(i);
            if (!run.Live())
                break;
            if (dm->ConfirmYesNo(QStringLiteral("第%1行保存失败，是否停止？").arg(i + 1)) == DialogService::Yes) {
                run.ChooseStop();
                break;
            }
        }
        run.Finish();
    };
    for (const int answered : {int(DialogService::No), int(DialogService::Yes)}) {
        SCOPED_TRACE(answered == DialogService::No ? "否" : "是");
        QTest::qWait(1);
        entries.Saved(panel);
        if (const ShownEntries::Filling fill = entries.Fill(panel))
            name->setText(QStringLiteral("周小军"));
        asked.clear();
        dialogs->messages.clear();
        dialogs->questions.clear();
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("2"));
        answer = answered;
        command = runRows;
        const size_t before = Sent();
        QTest::mouseClick(send, Qt::LeftButton);
        QTest::qWait(1);
        EXPECT_EQ(asked, QStringList{UnsavedChangesQuestion});
        EXPECT_TRUE(dialogs->questions.isEmpty()) << dialogs->questions.join('|').toStdString();
        if (answered == DialogService::No) {
            EXPECT_EQ(Sent(), before);
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(name->text(), QStringLiteral("周小军2"));
        } else {
            EXPECT_EQ(Sent(), before + 3);
            EXPECT_EQ(dialogs->messages.size(), 1) << dialogs->messages.join('|').toStdString();
            EXPECT_EQ(name->text(), QStringLiteral("周小军"));
        }
    }
}
