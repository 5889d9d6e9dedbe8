// The layout checks the page tests rely on, on small panels with a known fault: a check that cannot
// see the fault would let every page test pass over it.
#include "FitChecks.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>

namespace {

// A window with a scroll box 100 high whose content is 400 high, scrolled to its top.
struct ScrolledPanel
{
    QWidget window;
    QScrollArea *box = new QScrollArea(&window);
    QWidget *content = new QWidget;

    ScrolledPanel()
    {
        window.resize(300, 200);
        box->setGeometry(0, 0, 240, 100);
        box->setWidgetResizable(false);
        content->resize(200, 400);
        box->setWidget(content);
    }

    QPushButton *Button(const char *name, QRect at, QWidget *parent = nullptr)
    {
        auto *button = new QPushButton(QString::fromLatin1(name), parent ? parent : content);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(at);
        return button;
    }

    void Show()
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box->verticalScrollBar()->setValue(0);
    }
};

} // namespace

// Two buttons over each other where the box is scrolled away from them are still drawn over each
// other when the user scrolls there; a button hidden in the box does not meet one outside it.
TEST(LayoutChecksTest, OverlapsCountBelowTheFoldButNotAcrossABoxTheyDoNotShare)
{
    ScrolledPanel panel;
    panel.Button("below1", QRect(10, 300, 80, 30));
    panel.Button("below2", QRect(50, 310, 80, 30));
    // Outside the box, where the content under the fold would lie if the box did not clip it.
    panel.Button("outside", QRect(10, 150, 80, 30), &panel.window);
    panel.Button("hidden", QRect(10, 150, 80, 30));
    ASSERT_NO_FATAL_FAILURE(panel.Show());
    EXPECT_EQ(LayoutChecks::Overlaps(&panel.window),
              QStringList({QStringLiteral("below1\"below1\"/below2\"below2\"")}));
}

// A control across the edge of what the box shows is cut; one wholly in view or wholly below the
// fold is not.
TEST(LayoutChecksTest, AControlAcrossTheVisibleEdgeOfItsBoxIsCut)
{
    struct Case
    {
        const char *name;
        QRect at;
        bool cut;
    };
    const Case cases[] = {{"inView", QRect(10, 10, 80, 30), false},
                          {"acrossTheFold", QRect(10, 80, 80, 30), true},
                          {"belowTheFold", QRect(10, 200, 80, 30), false},
                          {"pastTheRightEdge", QRect(180, 10, 80, 30), true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScrolledPanel panel;
        QPushButton *button = panel.Button(c.name, c.at);
        ASSERT_NO_FATAL_FAILURE(panel.Show());
        const QStringList clipped = LayoutChecks::ClippedControls(&panel.window);
        EXPECT_EQ(!clipped.isEmpty(), c.cut) << clipped.join(u'|').toStdString();
        if (c.cut) {
            EXPECT_TRUE(clipped.value(0).startsWith(LayoutChecks::NameOf(button)));
        }
    }
}

// Over half the box's height and begun in its upper half: a wrapped text, a picture or a list is
// read on by scrolling, but a button across the fold is cut like any other.
TEST(LayoutChecksTest, OnlyATallTextPictureOrListMayRunPastTheFold)
{
    const QRect tall(10, 40, 80, 70);
    const struct
    {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        bool cut;
    } cases[] = {
        {"button", [](QWidget *parent) { return new QPushButton(QStringLiteral("确定"), parent); }, true},
        {"list", [](QWidget *parent) { return new QListWidget(parent); }, false},
        {"wrappedText",
         [](QWidget *parent) {
             auto *label = new QLabel(QStringLiteral("说明"), parent);
             label->setWordWrap(true);
             return label;
         },
         false},
        {"picture",
         [](QWidget *parent) {
             auto *label = new QLabel(parent);
             QPixmap picture(80, 70);
             picture.fill(Qt::darkGreen);
             label->setPixmap(picture);
             return label;
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScrolledPanel panel;
        QWidget *w = c.make(panel.content);
        w->setObjectName(QString::fromLatin1(c.name));
        w->setGeometry(tall);
        ASSERT_NO_FATAL_FAILURE(panel.Show());
        const QStringList clipped = LayoutChecks::ClippedControls(&panel.window);
        EXPECT_EQ(!clipped.isEmpty(), c.cut) << clipped.join(u'|').toStdString();
    }
}

// In the pages' scroll box, as a user meets it: a caption of three lines cut at the fold, where the box could have ended above it, is cut; one begun more than a quarter
// of the box above the fold beside a column of buttons is read on by scrolling (ending above it
// would cut a button), as is one over half the box begun in its upper half.
TEST(LayoutChecksTest, InThePagesScrollBoxOnlyATallTextRunsPastTheFold)
{
    // Where the caption begins: a share of its own height above the fold, or a place in the box.
    const struct
    {
        const char *name;
        int lines;
        int pixelSize; // of the caption's font, 0 for the box's own
        std::function<int(int full, int height)> top;
        bool cut;
    } cases[] = {
        {"threeLinesCutAtTheFold", 3, 20, [](int full, int) { return full - 40; }, true},
        {"fiveLinesBegunOverAQuarterHigher", 5, 0, [](int full, int) { return full - 70; }, false},
        {"tallTextBegunInTheUpperHalf", 14, 0, [](int, int) { return 60; }, false},
        {"threeLinesInView", 3, 0, [](int, int) { return 40; }, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(300, 240);
        auto *box = new TScrollBox(&window);
        box->setGeometry(0, 0, 280, 200);
        auto *content = new QWidget;
        content->resize(250, 600);
        for (int y = 5; y < 600; y += 40)
            (new QPushButton(QStringLiteral("按钮"), content))->setGeometry(10, y, 80, 31);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << QStringLiteral("说明文字第%1行").arg(i + 1);
        auto *caption = new QLabel(lines.join(u'\n'), content);
        caption->setObjectName(QStringLiteral("caption"));
        caption->setWordWrap(true);
        // Lines tall enough that the caption begins above the box's last row of buttons, between
        // two of them: the box could end at its top.
        if (c.pixelSize) {
            QFont font = caption->font();
            font.setPixelSize(c.pixelSize);
            caption->setFont(font);
        }
        box->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Laid where the case puts it, before the box has fitted its edge to it: the check judges
        // what stands there.
        const int height = caption->heightForWidth(150);
        caption->setGeometry(100, c.top(box->FullHeight(), height), 150, height);
        const QRect at = LayoutChecks::In(caption, box->viewport());
        if (c.cut) {
            ASSERT_LT(at.top(), box->FullHeight() - 31) << "begins above the last row of buttons";
            ASSERT_LT(at.top(), box->viewport()->height());
            ASSERT_GT(at.bottom(), box->viewport()->height());
            ASSERT_LE(at.height(), box->FullHeight() / 2);
        }
        QStringList clipped;
        for (const QString &name : LayoutChecks::ClippedControls(&window))
            if (name.startsWith(QStringLiteral("caption")))
                clipped << name;
        EXPECT_EQ(!clipped.isEmpty(), c.cut) << clipped.join(u'|').toStdString();
    }
}

// A box cut by the panel around it cuts what it shows: a button in view in the box but past the
// panel's edge is cut there.
TEST(LayoutChecksTest, APanelAroundABoxCutsWhatTheBoxShows)
{
    ScrolledPanel panel;
    auto *frame = new QWidget(&panel.window);
    frame->setGeometry(0, 0, 300, 60);
    panel.box->setParent(frame);
    panel.box->setGeometry(0, 0, 240, 100);
    QPushButton *button = panel.Button("underThePanel", QRect(10, 70, 80, 20));
    panel.Button("inView", QRect(10, 10, 80, 20));
    ASSERT_NO_FATAL_FAILURE(panel.Show());
    const QStringList clipped = LayoutChecks::ClippedControls(&panel.window);
    ASSERT_EQ(clipped.size(), 1) << clipped.join(u'|').toStdString();
    EXPECT_TRUE(clipped.first().startsWith(LayoutChecks::NameOf(button)));
}

// A table across the fold (begun in the box's lower half) is a control cut there, named once: its
// header is the table's own part, neither cut apart from it nor over the buttons laid beside it. A
// table wholly in view is whole.
TEST(LayoutChecksTest, ATableIsOneControlWithItsHeader)
{
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "across the fold" : "in view");
        ScrolledPanel panel;
        auto *table = new QTableWidget(3, 2, panel.content);
        table->setObjectName(QStringLiteral("table"));
        table->setGeometry(QRect(10, across ? 60 : 10, 150, 80));
        ASSERT_NO_FATAL_FAILURE(panel.Show());
        ASSERT_TRUE(table->horizontalHeader()->isVisibleTo(&panel.window));
        EXPECT_TRUE(LayoutChecks::Controls(&panel.window).contains(table));
        EXPECT_FALSE(LayoutChecks::Controls(&panel.window).contains(table->horizontalHeader()));
        const QStringList clipped = LayoutChecks::ClippedControls(&panel.window);
        EXPECT_EQ(clipped.size(), across ? 1 : 0) << clipped.join(u'|').toStdString();
        if (across && !clipped.isEmpty()) {
            EXPECT_TRUE(clipped.first().startsWith(LayoutChecks::NameOf(table)));
        }
    }
}
