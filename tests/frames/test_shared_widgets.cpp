// The date box says when its calendar opens and closes, with a choice or without; the combo
// says when the user's drop-down opens and closes. A wheel over a box the user has not entered
// scrolls the page.
#include "ClosePopupCombo.h"
#include "DateEdit.h"
#include "QueuedInput.h"
#include "WheelScroll.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(SharedWidgetsTest, DateBoxCalendarOpensAndClosesWithAndWithoutAChoice)
{
    QWidget window;
    auto *box = new DateEdit(&window);
    window.show();
    QSignalSpy opened(box, &DateEdit::PickerOpened);
    QSignalSpy closed(box, &DateEdit::PickerClosed);
    box->SetDate(QDate(2026, 3, 10));

    // The arrow in the box opens the calendar on the box's date.
    auto *arrow = box->findChild<QToolButton *>();
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    QCalendarWidget *calendar = box->OpenCalendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 10));
    EXPECT_TRUE(closed.isEmpty());

    // The next day chosen with the keys: the box shows it, then the calendar reports closing.
    auto *days = calendar->findChild<QTableView *>();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(box->text(), QStringLiteral("2026-03-11"));
    EXPECT_EQ(box->Date(), QDate(2026, 3, 11));
    EXPECT_EQ(box->OpenCalendar(), nullptr);

    // Closed with Escape: one closing, the text unchanged; a second opening reports again.
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_NE(box->OpenCalendar(), nullptr);
    QTest::keyClick(box->OpenCalendar(), Qt::Key_Escape);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(closed.size(), 2);
    EXPECT_EQ(box->text(), QStringLiteral("2026-03-11"));
}

TEST(SharedWidgetsTest, ComboReportsItsDropDownAfterTheChoiceIsCurrent)
{
    QWidget window;
    auto *combo = new TClosePopupCombo(&window);
    combo->addItems({QStringLiteral("关闭"), QStringLiteral("开启")});
    combo->setCurrentIndex(0);
    window.show();
    QSignalSpy opened(combo, &TClosePopupCombo::PopupOpened);
    QList<int> atClose;
    QObject::connect(combo, &TClosePopupCombo::PopupClosed, [&] { atClose << combo->currentIndex(); });

    // Chosen with the keys: the closing comes with the new item current.
    QTest::mouseClick(combo, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);
    QTest::keyClick(combo->view(), Qt::Key_Down);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(atClose, QList<int>{1});
    QCoreApplication::processEvents();
    EXPECT_EQ(atClose, QList<int>{1});

    // Closed with Escape: reported once the events are done, the item unchanged.
    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(atClose, (QList<int>{1, 1}));

    // A box hidden or disabled closes no drop-down the user opened.
    combo->setEnabled(false);
    combo->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(atClose.size(), 2);
}

// The wheel over a drop-down or spin box of a scrolling page, sent through the window: a box not
// entered, or read-only, leaves its value and the page scrolls; an entered box steps as before.
TEST(SharedWidgetsTest, WheelStepsOnlyAnEnteredBoxAndScrollsThePageOverOthers)
{
    LetWheelScrollPages();
    struct Case
    {
        const char *name;
        bool combo, entered, readOnly, steps;
    };
    const Case cases[] = {{"drop-down not entered", true, false, false, false},
                          {"drop-down entered", true, true, false, true},
                          {"drop-down read-only, entered", true, true, true, false},
                          {"spin box not entered", false, false, false, false},
                          {"spin box entered", false, true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QScrollArea page;
        page.resize(300, 200);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *name = new QLineEdit; // where the user was before
        column->addWidget(name);
        column->addSpacing(100);
        QWidget *box = nullptr;
        if (c.combo) {
            auto *combo = new QComboBox;
            combo->addItems({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
            combo->setCurrentIndex(1);
            combo->setProperty("readOnly", c.readOnly);
            box = combo;
        } else {
            auto *spin = new QSpinBox;
            spin->setValue(5);
            box = spin;
        }
        column->addWidget(box);
        column->addSpacing(600);
        page.setWidget(content);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        const auto value = [box] {
            auto *combo = qobject_cast<QComboBox *>(box);
            return combo ? combo->currentText() : static_cast<QSpinBox *>(box)->text();
        };
        const QString before = value();
        (c.entered ? box : name)->setFocus(Qt::TabFocusReason);
        TurnWheel(box, box->rect().center(), -1);
        EXPECT_EQ(value() != before, c.steps) << value().toStdString();
        EXPECT_EQ(page.verticalScrollBar()->value() > 0, !c.steps);
        EXPECT_EQ(box->hasFocus(), c.entered);
    }
}
