// The pages' scroll box shows a column of fields down to the last one it can show whole: the next
// one stands wholly below its edge, at the top and wherever the user scrolls to, and a content
// that fits shows all of the box.
#include "ScrollBox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// A box 200 high in a window.
TScrollBox *BoxIn(QWidget &window)
{
    window.resize(300, 240);
    auto *box = new TScrollBox(&window);
    box->setGeometry(0, 0, 280, 200);
    return box;
}

void Settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// One notch of the wheel down, over the box.
void WheelDown(TScrollBox *box)
{
    const QPointF at(20, 20);
    QWheelEvent wheel(at, box->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &wheel);
    Settle();
}

// Rows of a caption over a field; the box 200 high.
struct Column
{
    QWidget window;
    TScrollBox *box = BoxIn(window);
    QWidget *content = new QWidget;
    QList<QWidget *> controls;

    explicit Column(int rows)
    {
        box->setWidgetResizable(true);
        auto *column = new QVBoxLayout(content);
        for (int i = 0; i < rows; ++i) {
            auto *caption = new QLabel(QStringLiteral("字段%1").arg(i), content);
            auto *field = new QLineEdit(content);
            field->setFixedHeight(31);
            column->addWidget(caption);
            column->addWidget(field);
            controls << caption << field;
        }
        column->addStretch(1);
        box->setWidget(content);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
    }

    // Controls across the lower edge of what the box shows (one scrolled partly past its top is
    // the user's scrolling).
    QStringList Cut() const
    {
        QStringList cut;
        const QRect shown(QPoint(0, 0), box->viewport()->size());
        for (QWidget *w : controls) {
            const QRect at(w->mapTo(box->viewport(), QPoint(0, 0)), w->size());
            if (at.top() >= 0 && at.intersects(shown) && !shown.contains(at))
                cut << QStringLiteral("%1 at %2..%3 of %4")
                           .arg(w->metaObject()->className())
                           .arg(at.top())
                           .arg(at.bottom())
                           .arg(shown.height());
        }
        return cut;
    }

    void Wheel(int steps)
    {
        for (int i = 0; i < steps; ++i)
            WheelDown(box);
    }
};

} // namespace

TEST(ScrollBoxTest, AColumnTallerThanTheBoxEndsAboveTheFirstControlThatWouldBeCut)
{
    Column column(20);
    ASSERT_GT(column.box->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(column.Cut(), QStringList());
    // Never more than a row given up.
    EXPECT_GT(column.box->viewport()->height(), column.box->FullHeight() - 40);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        column.Wheel(1);
        EXPECT_EQ(column.Cut(), QStringList());
    }
}

TEST(ScrollBoxTest, AColumnThatFitsShowsAllOfTheBox)
{
    Column column(2);
    EXPECT_EQ(column.box->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(column.box->viewport()->height(), column.box->FullHeight());
}

// A content put out of sight (a record panel before anything is chosen) leaves no bar over
// nothing; shown again, it scrolls again.
TEST(ScrollBoxTest, AHiddenContentLeavesNoScrollBar)
{
    Column column(20);
    ASSERT_TRUE(column.box->verticalScrollBar()->isVisible());
    column.content->hide();
    Settle();
    EXPECT_FALSE(column.box->verticalScrollBar()->isVisible());
    column.content->show();
    Settle();
    EXPECT_TRUE(column.box->verticalScrollBar()->isVisible());
}

// A control over half the box's height begun in its upper half and across its edge: a button
// stands wholly below the edge, even if the box then shows less than half; a list, a wrapped text
// or a picture is read on by scrolling and the box shows all it can.
TEST(ScrollBoxTest, OnlyATallTextPictureOrListStaysAcrossTheEdge)
{
    const struct
    {
        const char *name;
        std::function<QWidget *(QWidget *)> make;
        bool readOn;
    } cases[] = {
        {"button", [](QWidget *parent) { return new QPushButton(QStringLiteral("确定"), parent); }, false},
        {"list", [](QWidget *parent) { return new QListWidget(parent); }, true},
        {"wrappedText",
         [](QWidget *parent) {
             auto *label = new QLabel(QStringLiteral("说明"), parent);
             label->setWordWrap(true);
             return label;
         },
         true},
        {"picture",
         [](QWidget *parent) {
             auto *label = new QLabel(parent);
             QPixmap picture(100, 180);
             picture.fill(Qt::darkGreen);
             label->setPixmap(picture);
             return label;
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        TScrollBox *box = BoxIn(window);
        box->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(new QLabel(QStringLiteral("字段"), content));
        QWidget *tall = c.make(content);
        tall->setFixedHeight(180);
        column->addWidget(tall);
        column->addWidget(new QLineEdit(content));
        box->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        const QRect at(tall->mapTo(box->viewport(), QPoint(0, 0)), tall->size());
        ASSERT_LT(at.top(), box->FullHeight() / 2);
        ASSERT_GT(at.bottom(), box->FullHeight());
        if (c.readOn)
            EXPECT_EQ(box->viewport()->height(), box->FullHeight());
        else
            EXPECT_LE(box->viewport()->height(), at.top());
    }
}

// A caption that wraps to three lines, or a picture, under half the box's height and begun just
// above its last row of fields: it is no row the user reads on by scrolling, so the box stops above
// it and it stands wholly below the edge, as a field would, not cut after its second line.
TEST(ScrollBoxTest, AShortWrappedTextOrPictureAcrossTheEdgeStandsWhollyBelowIt)
{
    const struct
    {
        const char *name;
        std::function<QLabel *(QWidget *)> make;
    } cases[] = {
        {"threeLineCaption",
         [](QWidget *parent) {
             auto *label = new QLabel(QStringLiteral("第一行说明文字\n第二行说明文字\n第三行说明文字"), parent);
             label->setWordWrap(true);
             return label;
         }},
        {"picture",
         [](QWidget *parent) {
             auto *label = new QLabel(parent);
             QPixmap picture(100, 70);
             picture.fill(Qt::darkGreen);
             label->setPixmap(picture);
             return label;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        TScrollBox *box = BoxIn(window);
        auto *content = new QWidget;
        content->resize(250, 600);
        // Fields down to just above the box's last row, then the caption across the edge.
        for (int y = 5; y < 140; y += 40)
            (new QLineEdit(content))->setGeometry(10, y, 200, 31);
        QLabel *label = c.make(content);
        label->setGeometry(10, 160, 200, label->heightForWidth(200) > 0 ? label->heightForWidth(200) : 70);
        (new QLineEdit(content))->setGeometry(10, 250, 200, 31);
        box->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        const QRect at(label->mapTo(box->viewport(), QPoint(0, 0)), label->size());
        ASSERT_GT(at.height(), 40);
        ASSERT_LT(at.height(), box->FullHeight() / 2);
        ASSERT_GT(at.bottom(), box->FullHeight());
        EXPECT_LE(box->viewport()->height(), at.top());
        // Scrolled to it, it is whole in view.
        WheelDown(box);
        const QRect scrolled(label->mapTo(box->viewport(), QPoint(0, 0)), label->size());
        EXPECT_TRUE(box->viewport()->rect().contains(scrolled) || scrolled.top() >= box->viewport()->height());
    }
}

// A control taller than the whole box can never stand whole in it, so the box shows all it can
// (the fields beside it stay in view); one that would fit the box whole stands below the edge.
TEST(ScrollBoxTest, AControlTallerThanTheBoxLeavesTheBoxWhole)
{
    for (const int listHeight : {260, 180}) {
        SCOPED_TRACE(listHeight);
        QWidget window;
        TScrollBox *box = BoxIn(window);
        box->setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->addWidget(new QLabel(QStringLiteral("字段"), content));
        auto *list = new QPushButton(QStringLiteral("拖入文件"), content);
        list->setFixedHeight(listHeight);
        column->addWidget(list);
        column->addWidget(new QLineEdit(content));
        box->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        const QRect at(list->mapTo(box->viewport(), QPoint(0, 0)), list->size());
        ASSERT_GT(at.bottom(), box->FullHeight());
        if (listHeight > box->FullHeight())
            EXPECT_EQ(box->viewport()->height(), box->FullHeight());
        else
            EXPECT_LE(box->viewport()->height(), at.top());
    }
}

// Two columns side by side whose rows do not line up, scrolled down by the wheel: the box never
// leaves more than one row blank under what it shows, where an edge within the shortest row above
// its full height cuts nothing the box ends there, and no blank strip stands under a cut control.
TEST(ScrollBoxTest, SideBySideColumnsLeaveAtMostOneRowBlank)
{
    const struct
    {
        const char *name;
        int leftHeight, leftPitch, rightHeight, rightPitch, rightOffset;
        bool rightLists = false;
    } cases[] = {
        {"aligned", 31, 40, 31, 40, 0},
        {"slightlyLower", 31, 40, 31, 40, 4},
        {"halfARowLower", 31, 40, 31, 40, 20},
        {"buttonsBesideLines", 36, 42, 20, 26, 11},
        {"linesBesideButtons", 20, 26, 36, 42, 3},
        // A list counts as a row of at most half the box: one taller than that beside the buttons
        // never takes the edge up its whole height.
        {"buttonsBesideTallLists", 31, 40, 150, 170, 7, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        TScrollBox *box = BoxIn(window);
        auto *content = new QWidget;
        content->resize(250, 1200);
        QList<QWidget *> controls;
        for (int y = 5; y + c.leftHeight < content->height(); y += c.leftPitch) {
            auto *button = new QPushButton(QStringLiteral("按钮"), content);
            button->setGeometry(10, y, 100, c.leftHeight);
            controls << button;
        }
        for (int y = 5 + c.rightOffset; y + c.rightHeight < content->height(); y += c.rightPitch) {
            QWidget *right = c.rightLists ? static_cast<QWidget *>(new QListWidget(content))
                                          : new QLabel(QStringLiteral("统计"), content);
            right->setGeometry(130, y, 100, c.rightHeight);
            controls << right;
        }
        box->setWidget(content);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        const int shortest = std::min(c.leftHeight, c.rightHeight);
        const int tallest =
            std::max(c.leftHeight, c.rightLists ? std::min(c.rightHeight, box->FullHeight() / 2) : c.rightHeight);
        for (int step = 0; step <= 6; ++step) {
            SCOPED_TRACE(step);
            if (step > 0)
                WheelDown(box);
            const int full = box->FullHeight();
            const int shown = box->viewport()->height();
            EXPECT_LE(full - shown, tallest);
            // The lowest edge at or above the full height that no control stands across.
            const auto across = [&](int edge) {
                QStringList cut;
                for (QWidget *w : controls) {
                    const QRect r(w->mapTo(box->viewport(), QPoint(0, 0)), w->size());
                    if (r.top() > 0 && r.top() < edge && r.bottom() >= edge)
                        cut << QStringLiteral("%1 at %2").arg(w->metaObject()->className()).arg(r.top());
                }
                return cut;
            };
            // A strip never stands under a control it leaves cut.
            if (shown < full && !c.rightLists) {
                EXPECT_EQ(across(shown), QStringList());
            }
            int clean = full;
            while (clean > 0 && !across(clean).isEmpty())
                --clean;
            if (!c.rightLists && full - clean <= shortest) {
                EXPECT_EQ(shown, clean);
                EXPECT_EQ(across(shown), QStringList());
            }
        }
        ASSERT_GT(box->verticalScrollBar()->value(), 0);
    }
}
