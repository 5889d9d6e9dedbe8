// A page's entries as their owner reads them back: a field sent on its own is all that is taken
// as saved, and a command that reads the record again asks only about what it does not send.
#include "ShownEntries.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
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
    // The part holding both is sent: nothing to ask.
    EXPECT_TRUE(p.entries.MayReadAgain(p.request));
    EXPECT_EQ(p.asked.size(), 1);
    // 是 lets the typing go: nothing is left to ask about.
    p.answer = 6;
    EXPECT_TRUE(p.entries.MayReadAgain(p.box));
    EXPECT_EQ(p.asked.size(), 2);
    EXPECT_FALSE(p.entries.Edited(&p.panel));
}
