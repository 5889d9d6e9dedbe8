// A page's entries and the lists that name what it shows, as a user meets them: a field sent on
// its own is all that is taken as saved, and a command that reads the record again asks only about
// what it does not send; a row chosen with the mouse or the keys over a typed entry asks once, and
// the 否 holds the whole page for the rest of that act; the highlight stands on the record shown
// after every fill, refusal and reload.
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "ShownEntries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
                // As a call's wait: a loop of its own, which runs what was posted meanwhile.
                QEventLoop loop;
                QTimer::singleShot(30, &loop, &QEventLoop::quit);
                loop.exec();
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
