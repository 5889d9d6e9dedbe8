// A bar of buttons that wraps: every caption keeps its width, rows never overlap, and the bar
// asks for the height its rows take.
#include "FlowLayout.h"
#include "NamedWidgets.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QStringList Order(const FlowLayout &layout)
{
    QStringList names;
    for (int i = 0; i < layout.count(); ++i)
        names << layout.itemAt(i)->widget()->objectName();
    return names;
}

} // namespace

TEST(FlowLayoutTest, ButtonsKeepTheirCaptionsAndWrapIntoRows)
{
    QWidget bar;
    auto *layout = new FlowLayout(&bar, 4);
    layout->setContentsMargins(4, 2, 4, 2);
    QList<QPushButton *> buttons;
    for (const char *caption :
         {"修改资料", "注册申报", "取消申报", "审核不通过", "报表打印", "批量导入全国注册名单", "关闭"}) {
        auto *button = new QPushButton(QString::fromUtf8(caption), &bar);
        button->setObjectName(QString::fromUtf8(caption));
        button->setMinimumWidth(88);
        layout->addWidget(button);
        buttons << button;
    }
    const int oneRow = layout->sizeHint().height();
    struct Case
    {
        const char *what;
        int width;
        bool wraps;
    };
    for (const Case &c : {Case{"room for all", layout->sizeHint().width() + 10, false},
                          Case{"half the room", layout->sizeHint().width() / 2, true},
                          Case{"narrower than the widest button", 60, true}}) {
        SCOPED_TRACE(c.what);
        const int height = layout->heightForWidth(c.width);
        bar.resize(c.width, height);
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        layout->activate();
        EXPECT_EQ(height > oneRow, c.wraps);
        for (int i = 0; i < buttons.size(); ++i) {
            QPushButton *b = buttons.at(i);
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_LE(b->geometry().bottom(), height) << b->text().toStdString();
            for (int j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(b->geometry().intersects(buttons.at(j)->geometry()))
                    << b->text().toStdString() << " / " << buttons.at(j)->text().toStdString();
        }
        bar.hide();
    }
    // Hidden buttons take no place.
    for (QPushButton *b : buttons.mid(1))
        b->hide();
    EXPECT_EQ(layout->sizeHint().width(), std::max(buttons.first()->sizeHint().width(), 88) + 8);
}

TEST(FlowLayoutTest, AWidgetMovesToItsPlaceInTheOrder)
{
    QWidget bar;
    auto *layout = new FlowLayout(&bar);
    for (const char *name : {"a", "b", "c"}) {
        auto *w = new QWidget(&bar);
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
    }
    layout->MoveWidget(bar.findChild<QWidget *>(QStringLiteral("c")), 0);
    EXPECT_EQ(Order(*layout), QStringList({"c", "a", "b"}));
    layout->MoveWidget(bar.findChild<QWidget *>(QStringLiteral("c")), 99);
    EXPECT_EQ(Order(*layout), QStringList({"a", "b", "c"}));
    QWidget stranger;
    layout->MoveWidget(&stranger, 0);
    EXPECT_EQ(Order(*layout), QStringList({"a", "b", "c"}));
}

// A filter box shown and laid out while empty, then filled (a page shown before its lists come):
// the box, its caption's group and what follows it in the bar take the width the items need, as
// when the box is filled before it is first shown.
TEST(FlowLayoutTest, AFilterBoxFilledAfterItWasLaidOutEmptyTakesItsItemsWidth)
{
    for (const bool shownEmpty : {false, true}) {
        SCOPED_TRACE(shownEmpty ? "laid out empty, then filled" : "filled, then laid out");
        QWidget bar;
        auto *layout = new FlowLayout(&bar, 8);
        auto *caption = NamedWidgets::MakeLabel(&bar, "lbSport", QStringLiteral("注册项目"));
        auto *combo = NamedWidgets::MakeCombo<NamedWidgets::ContentsCombo>(&bar, "cmbSport");
        auto *after = NamedWidgets::MakeButton(&bar, "btnQuery", QStringLiteral("查  询"));
        QWidget *group = layout->AddGroup({caption, combo});
        layout->addWidget(after);
        bar.resize(600, 40);
        const auto fill = [combo] { combo->addItems({QStringLiteral("游泳"), QStringLiteral("田径")}); };
        if (!shownEmpty)
            fill();
        bar.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
        QCoreApplication::processEvents();
        if (shownEmpty) {
            const int emptyWidth = combo->width();
            fill();
            ASSERT_LT(combo->sizeHint().width(), emptyWidth) << "the items must need less than an empty box";
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return combo->width() == combo->sizeHint().width(); }, 1000))
            << combo->width() << " for items needing " << combo->sizeHint().width();
        // The group ends with its box, and the next control follows at the bar's gap.
        EXPECT_EQ(combo->geometry().right(), group->width() - 1);
        EXPECT_EQ(after->x(), group->geometry().right() + 1 + 8);
    }
}
