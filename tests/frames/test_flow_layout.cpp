// A bar of buttons that wraps: every caption keeps its width, rows never overlap, and the bar
// asks for the height its rows take.
#include "FlowLayout.h"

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
