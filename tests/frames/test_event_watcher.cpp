// A watcher calls into its context only while the context stands, and a page comes down in one
// order: its topics, then its own members, then its widgets, with no watcher running on the way.
#include "EventWatcher.h"
#include "WorkForm.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void ClickInto(QWidget *field)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    ASSERT_TRUE(field->hasFocus()) << field->objectName().toStdString();
}

// A topic that notes when it goes.
class Topic final : public QObject
{
public:
    Topic(const QString &name, QStringList &log, QObject *page)
        : QObject(page)
        , name(name)
        , log(log)
    {}
    ~Topic() override { log << name; }

private:
    QString name;
    QStringList &log;
};

// A page with two topics, each watching the field, and a watcher of its own.
class SmallPage final : public TWorkForm
{
public:
    explicit SmallPage(QStringList &log)
        : TWorkForm(QStringLiteral("page"))
        , log(log)
    {
        field = new QLineEdit(LayoutForm);
        PageLayout->addWidget(field);
        for (const char *name : {"first topic", "second topic"}) {
            Topic *topic = AddTopic(new Topic(QString::fromLatin1(name), log, this));
            new FocusWatcher(field, topic, nullptr, [&log, name] { log << QStringLiteral("%1 ran").arg(name); });
        }
        new EventWatcher(field, {QEvent::FocusOut}, this,
                         [this](QEvent *) { this->log << QStringLiteral("page ran"); });
    }
    ~SmallPage() override
    {
        DestroyTopics();
        log << QStringLiteral("page members");
    }

    QLineEdit *field = nullptr;

private:
    QStringList &log;
};

} // namespace

TEST(EventWatcherTest, AWatcherCallsNothingOnceItsContextIsGone)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    column->addWidget(field);
    column->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *context = new QObject;
    int events = 0, enters = 0, exits = 0;
    new EventWatcher(field, {QEvent::FocusIn}, context, [&events](QEvent *) { ++events; });
    new FocusWatcher(
        field, context, [&enters] { ++enters; }, [&exits] { ++exits; });
    ASSERT_NO_FATAL_FAILURE(ClickInto(other));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "context standing" : "context deleted");
        ASSERT_NO_FATAL_FAILURE(ClickInto(field));
        ASSERT_NO_FATAL_FAILURE(ClickInto(other));
        EXPECT_EQ(events, 1);
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        if (round == 0)
            delete context;
    }
}

TEST(EventWatcherTest, APageTakenDownWithAFocusedFieldDropsItsTopicsFirstAndRunsNothing)
{
    // The gate open: the order alone has to keep the watchers quiet.
    struct GateOpen
    {
        GateOpen() { SetTeardownGateForTests(false); }
        ~GateOpen() { SetTeardownGateForTests(true); }
    } gateOpen;
    QStringList log;
    auto *page = new SmallPage(log);
    page->resize(300, 100);
    page->show();
    page->LayoutForm->setGeometry(page->rect());
    page->LayoutForm->show();
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page));
    ASSERT_NO_FATAL_FAILURE(ClickInto(page->field));

    delete page;

    EXPECT_EQ(log, QStringList({"second topic", "first topic", "page members"}));
}
