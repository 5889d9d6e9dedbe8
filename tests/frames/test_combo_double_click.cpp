// A double click on a drop-down box runs its action and leaves the list closed; a single click
// still opens the list, after the double-click interval has passed.
#include "ComboDoubleClick.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ComboFixture
{
    ComboFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("游泳"), QStringLiteral("田径"), QStringLiteral("射击")});
        combo->setCurrentIndex(1);
        layout->addWidget(combo);
        layout->addStretch();
        window.resize(300, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        ComboDoubleClick::Attach(combo, [this] {
            ++actions;
            combo->setCurrentIndex(-1);
        });
    }
    ~ComboFixture()
    {
        if (combo->view()->isVisible())
            combo->hidePopup();
    }

    bool popupOpen() const { return combo->view()->isVisible(); }
    // Longer than any held-back press may wait.
    static void waitPastInterval() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150); }
    QPoint comboCentreInWindow() const { return combo->mapTo(&window, combo->rect().center()); }

    QWidget window;
    QComboBox *combo = nullptr;
    int actions = 0;
};

TEST(ComboDoubleClick, DoubleClickOnTheBoxClearsItWithoutOpeningTheList)
{
    ComboFixture f;
    QTest::mouseDClick(f.combo, Qt::LeftButton);
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.combo->currentIndex(), -1);
    ComboFixture::waitPastInterval();
    EXPECT_FALSE(f.popupOpen());
}

// The whole press, release, press, double-click run a window system delivers, routed by Qt as for
// a user: the first press must not open a list that would swallow the second click.
TEST(ComboDoubleClick, RealDoubleClickThroughTheWindowClearsIt)
{
    ComboFixture f;
    QTest::mouseDClick(f.window.windowHandle(), Qt::LeftButton, {}, f.comboCentreInWindow());
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.combo->currentIndex(), -1);
    ComboFixture::waitPastInterval();
    EXPECT_FALSE(f.popupOpen());
}

TEST(ComboDoubleClick, SingleClickStillOpensTheListAndKeepsTheChoice)
{
    ComboFixture f;
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, f.comboCentreInWindow());
    QTRY_VERIFY_WITH_TIMEOUT(f.popupOpen(), 3000);
    EXPECT_EQ(f.actions, 0);
    EXPECT_EQ(f.combo->currentIndex(), 1);
    f.combo->hidePopup();
    // The keyboard opens it at once, as before.
    f.combo->setFocus();
    QTest::keyClick(f.combo, Qt::Key_F4);
    EXPECT_TRUE(f.popupOpen());
}

TEST(ComboDoubleClick, HeldBackListDoesNotOpenOnAHiddenOrDisabledBox)
{
    ComboFixture f;
    QTest::mouseClick(f.window.windowHandle(), Qt::LeftButton, {}, f.comboCentreInWindow());
    f.combo->hide();
    ComboFixture::waitPastInterval();
    EXPECT_FALSE(f.popupOpen());

    f.combo->show();
    f.combo->setEnabled(false);
    QTest::mouseDClick(f.combo, Qt::LeftButton);
    ComboFixture::waitPastInterval();
    EXPECT_EQ(f.actions, 0);
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.combo->currentIndex(), 1);
}

} // namespace
