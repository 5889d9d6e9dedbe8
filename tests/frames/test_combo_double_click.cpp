// A single click on a drop-down box opens its list at once; a double click runs the box's action
// and leaves no list open and nothing picked from it. Every click goes through the window, as a
// window system delivers a user's clicks.
#include "ComboDoubleClick.h"
#include "UserDoubleClick.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct ComboFixture
{
    explicit ComboFixture(const QStringList &items = {QStringLiteral("游泳"), QStringLiteral("田径"),
                                                      QStringLiteral("射击")})
    {
        auto *layout = new QVBoxLayout(&window);
        combo = new QComboBox(&window);
        combo->addItems(items);
        combo->setCurrentIndex(items.isEmpty() ? -1 : 1);
        other = new QListWidget(&window);
        other->addItems({QStringLiteral("甲"), QStringLiteral("乙")});
        QObject::connect(other, &QListWidget::itemDoubleClicked, [this] { ++otherDoubleClicks; });
        layout->addWidget(combo);
        layout->addWidget(other);
        window.resize(300, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ComboDoubleClick::Attach(combo, combo, [this] {
            ++actions;
            focusedAtAction = QApplication::focusWidget() == combo;
            combo->setCurrentIndex(-1);
        });
    }
    ~ComboFixture()
    {
        if (combo->view()->isVisible())
            combo->hidePopup();
    }

    bool popupOpen() const { return combo->view()->isVisible(); }
    // Longer than a double click may take: Qt ignores the release of a click that opened the list
    // only that long.
    static void waitPastInterval() { QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 150); }
    void clickBox()
    {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, combo->mapTo(&window, combo->rect().center()));
    }

    QWidget window;
    QComboBox *combo = nullptr;
    QListWidget *other = nullptr;
    int actions = 0;
    bool focusedAtAction = false;
    int otherDoubleClicks = 0;
};

TEST(ComboDoubleClick, SingleClickOpensTheListAtOnceAndKeepsTheChoice)
{
    ComboFixture f;
    f.clickBox();
    // One turn of the event loop, no waiting: the list is there.
    EXPECT_TRUE(f.popupOpen());
    EXPECT_EQ(f.actions, 0);
    EXPECT_EQ(f.combo->currentIndex(), 1);
    // The release of the opening click picked nothing; the list stays until the user chooses.
    ComboFixture::waitPastInterval();
    EXPECT_TRUE(f.popupOpen());
    EXPECT_EQ(f.combo->currentIndex(), 1);
}

TEST(ComboDoubleClick, RealDoubleClickClearsWithNoListLeftOpen)
{
    ComboFixture f;
    UserDoubleClick(f.combo);
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.actions, 1);
    EXPECT_EQ(f.combo->currentIndex(), -1);
    // The box was entered when its action ran, as a handler may expect.
    EXPECT_TRUE(f.focusedAtAction);
    // Nothing of the double click opens the list or picks from it later.
    ComboFixture::waitPastInterval();
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.combo->currentIndex(), -1);
}

TEST(ComboDoubleClick, RealDoubleClickOnABoxWithNothingToList)
{
    ComboFixture f(QStringList{});
    UserDoubleClick(f.combo);
    EXPECT_EQ(f.actions, 1);
    EXPECT_FALSE(f.popupOpen());
}

TEST(ComboDoubleClick, AChoiceFromTheOpenListIsNoDoubleClick)
{
    ComboFixture f;
    f.clickBox();
    ASSERT_TRUE(f.popupOpen());
    ComboFixture::waitPastInterval();
    QAbstractItemView *view = f.combo->view();
    const QModelIndex third = view->model()->index(2, 0);
    const QPoint inList = view->viewport()->mapTo(view->window(), view->visualRect(third).center());
    QTest::mouseClick(view->window()->windowHandle(), Qt::LeftButton, {}, inList);
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.combo->currentIndex(), 2);
    EXPECT_EQ(f.actions, 0);
}

TEST(ComboDoubleClick, LaterClicksElsewhereAreLeftAlone)
{
    ComboFixture f;
    // The list opened and closed with Escape; a double click on another list is that list's own.
    f.clickBox();
    ASSERT_TRUE(f.popupOpen());
    QTest::keyClick(f.combo->view(), Qt::Key_Escape);
    ASSERT_FALSE(f.popupOpen());
    UserDoubleClick(f.other->viewport(), f.other->visualItemRect(f.other->item(0)).center());
    EXPECT_EQ(f.otherDoubleClicks, 1);
    EXPECT_EQ(f.actions, 0);
    EXPECT_EQ(f.combo->currentIndex(), 1);

    // A disabled box gets neither list nor action.
    f.combo->setEnabled(false);
    UserDoubleClick(f.combo);
    EXPECT_EQ(f.actions, 0);
    EXPECT_FALSE(f.popupOpen());
    EXPECT_EQ(f.combo->currentIndex(), 1);
}

TEST(ComboDoubleClick, TheKeyboardOpensTheListAsBefore)
{
    ComboFixture f;
    f.combo->setFocus();
    QTest::keyClick(f.combo, Qt::Key_F4);
    EXPECT_TRUE(f.popupOpen());
    EXPECT_EQ(f.actions, 0);
}

} // namespace
