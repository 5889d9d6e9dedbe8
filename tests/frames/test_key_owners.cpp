// A key's repeats and release belong to the window its press came to. The rule is the
// application's own from its creation; these tests never install it.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A window with a field that counts the keys it gets, the field holding the focus.
struct FieldWindow
{
    FieldWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        field->installEventFilter(&counter);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }

    struct Counter final : public QObject
    {
        int presses = 0;
        int releases = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                ++presses;
            else if (event->type() == QEvent::KeyRelease)
                ++releases;
            return false;
        }
    };

    QWidget window;
    QLineEdit *field = new QLineEdit(&window);
    Counter counter;
    QWindow *handle() const { return window.windowHandle(); }
};


} // namespace

// Enter pressed on a modal dialog shuts it; its release, which the window system then brings to
// the window behind, never reaches that window's field. The field's own Enter is whole.
TEST(KeyOwnersTest, AKeyPressedOnADialogThatShutIsLetGoForNobodyBehindIt)
{
    FieldWindow behind;
    QDialog dialog(&behind.window);
    auto *ok = new QPushButton(QStringLiteral("确定"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QTimer::singleShot(0, &dialog, [&dialog] {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyPress(dialog.windowHandle(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    QTest::keyRelease(behind.handle(), Qt::Key_Return);
    EXPECT_EQ(behind.counter.releases, 0);

    QTest::keyClick(behind.handle(), Qt::Key_Return);
    EXPECT_EQ(behind.counter.presses, 1);
    EXPECT_EQ(behind.counter.releases, 1);
}

// A key held down from another window: its repeats and its release are not this window's; a key
// whose press no window got (a wait dropped it) is let go for nobody; a key sent straight to a
// widget is no key of the window system's and goes through.
TEST(KeyOwnersTest, OnlyTheWindowThatGotThePressGetsTheKeysRepeatsAndRelease)
{
    FieldWindow first;
    FieldWindow second;
    QTest::keyPress(first.handle(), Qt::Key_Return);
    ASSERT_EQ(first.counter.presses, 1);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QString(), true);
        QGuiApplication::sendEvent(second.handle(), &release);
        QGuiApplication::sendEvent(second.handle(), &press);
    }
    QTest::keyRelease(second.handle(), Qt::Key_Return);
    EXPECT_EQ(second.counter.presses, 0);
    EXPECT_EQ(second.counter.releases, 0);

    // Let go already: nobody's.
    QTest::keyRelease(first.handle(), Qt::Key_Return);
    EXPECT_EQ(first.counter.releases, 0);

    QTest::keyRelease(second.field, Qt::Key_Return);
    EXPECT_EQ(second.counter.releases, 1);
}

