// The sign that a call waits for the service, on the login window and on the main window as the
// user sees them: whole inside what the window shows of itself, over nothing the user reads.
#include "FrmMain.h"
#include "ServiceWaitSign.h"
#include "ShellFixture.h"
#include "ULogin.h"

#include <QLabel>
#include <QTimer>

namespace {

class WaitSignPlaceTest : public ShellTest
{
protected:
    // Runs the call and notes, once the sign shows, its window and where it stands in it.
    void Watch(const std::function<void()> &call)
    {
        QTimer look;
        look.setInterval(20);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget *sign = ServiceWaitSign::Shown();
            if (!sign || signWindow)
                return;
            signWindow = sign->window();
            signPlace = QRect(sign->mapTo(signWindow, QPoint(0, 0)), sign->size());
        });
        look.start();
        call();
        look.stop();
    }

    // Where a label's words are drawn, in its window's coordinates.
    static QRect WordsOf(QLabel *label)
    {
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        const int height = label->fontMetrics().height();
        const QRect room = label->contentsRect();
        int x = room.left();
        if (label->alignment() & Qt::AlignHCenter)
            x = room.left() + (room.width() - width) / 2;
        else if (label->alignment() & Qt::AlignRight)
            x = room.right() + 1 - width;
        const int y = room.top() + (room.height() - height) / 2;
        return QRect(label->mapTo(label->window(), QPoint(x, y)), QSize(width, height));
    }

    static QRect Whole(QWidget *widget) { return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()); }

    // The sign showed on the window, whole inside what the window shows of itself, over none of
    // the places read.
    void ExpectWholeAndClear(QWidget *window, const QRect &shown,
                             const std::vector<std::pair<const char *, QRect>> &readable)
    {
        ASSERT_EQ(signWindow, window);
        EXPECT_TRUE(shown.contains(signPlace)) << "the sign is cut: " << signPlace.x() << "," << signPlace.y() << " "
                                               << signPlace.width() << "x" << signPlace.height();
        for (const auto &[name, rect] : readable)
            EXPECT_FALSE(rect.intersects(signPlace)) << "the sign covers " << name;
    }

    QPointer<QWidget> signWindow;
    QRect signPlace;
};

} // namespace

TEST_F(WaitSignPlaceTest, OnTheLoginWindowTheSignShowsWholeOnTheCardOverNothingRead)
{
    LoadDemoRules();
    standIn->FailAt(QStringLiteral("Interface_User_Login"), 1, NetFault::Hold, 1500);
    TLoginForm *form = login();
    std::vector<std::pair<const char *, QRect>> readable;
    Watch([&] {
        form->show();
        form->edtuser->setEditText(QStringLiteral("13800000022"));
        form->edtpwd->setText(QStringLiteral("demo1234"));
        // What the card shows while it waits, read as the sign is up.
        QTimer::singleShot(1200, form, [&] {
            readable = {
                {"the title", WordsOf(form->logintop)},      {"the user field", Whole(form->edtuser)},
                {"the password field", Whole(form->edtpwd)}, {"the organisation field", Whole(form->edtOrgKey)},
                {"the login button", Whole(form->btnLogin)}, {"the waiting words", WordsOf(form->lbServiceWait)},
                {"the version", WordsOf(form->lbVersion)}};
        });
        form->btnLoginClick();
    });
    ASSERT_FALSE(readable.empty());
    // The window shows its card alone: the rest is cut away or see-through.
    ExpectWholeAndClear(form, form->rcmain->geometry(), readable);
}

TEST_F(WaitSignPlaceTest, OnTheMainWindowTheSignLeavesTheTitleAndTheBarsReadable)
{
    ASSERT_NO_FATAL_FAILURE(LogInDemo(QStringLiteral("13800000022"), 22));
    TFrmMainForm *window = main();
    window->activateWindow();
    QCoreApplication::processEvents();
    standIn->On(QStringLiteral("APP_Held_Save"), StandInReply::Code(0, QStringLiteral("OK")));
    standIn->FailAt(QStringLiteral("APP_Held_Save"), 1, NetFault::Hold, 1500);
    Watch([&] {
        const Json body = {{"a", "1"}};
        dm->CallInterface(QStringLiteral("APP_Held_Save"), QString(), body);
    });
    ExpectWholeAndClear(window, window->rect(),
                        {{"the title", WordsOf(window->lbTitle)},
                         {"the personal centre", Whole(window->btnPersonal)},
                         {"the close button", Whole(window->btnClose)},
                         {"the version line", WordsOf(window->lbVersion)},
                         {"the support line", WordsOf(window->lbMsg)}});
}
