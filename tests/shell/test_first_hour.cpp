// Small things a new user met in the first hour: the login hint while the card opens, the title
// of a page opened from the dashboard, and menus whose separators are lines.
#include "ShellFixture.h"

#include "FrmMain_Animation.h"
#include "GameWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>

namespace {

QRect In(const QWidget *w, const QWidget *ancestor)
{
    return QRect(w->mapTo(ancestor, QPoint(0, 0)), w->size());
}

} // namespace

// On the first start the user field has the focus while the card still opens: the hint waits
// until the field is in place and never covers the card's title bar.
TEST_F(ShellTest, TheLoginHintKeepsClearOfTheTitleBarWhileTheCardOpens)
{
    login()->show();
    login()->edtuser->setFocus();
    QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(login()->edtuser, &focusIn);
    QFrame *hint = login()->plMsg;
    QFrame *card = login()->rcmain;
    bool everShown = false;
    for (int step = 0; step < 100; ++step) {
        QTest::qWait(10);
        // The hint follows its field one event later: let it catch up before looking.
        QCoreApplication::sendPostedEvents();
        if (!hint->isVisible())
            continue;
        everShown = true;
        const QRect box = In(hint, card);
        for (QWidget *control : {static_cast<QWidget *>(login()->btnclose), static_cast<QWidget *>(login()->btnmin),
                                 static_cast<QWidget *>(login()->btnsetting)}) {
            if (control->isVisible()) {
                EXPECT_FALSE(box.intersects(In(control, card)))
                    << control->objectName().toStdString() << " step " << step;
            }
        }
        const QRect field = In(login()->edtuser, card);
        EXPECT_TRUE(box.top() < field.bottom() && box.bottom() > field.top()) << "step " << step;
    }
    EXPECT_FALSE(login()->FloatAnimation2->Running());
    EXPECT_TRUE(everShown);
    EXPECT_TRUE(hint->isVisible());
    SaveScreenShot(login(), QStringLiteral("login-first-start-hint.png"));
}

// A page opened from the to-do list's dashboard does not carry the menu entry's name.
TEST_F(ShellTest, APageOpenedFromTheDashboardIsNotTitledAsTheToDoList)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 30);
    main()->resize(1400, 900);
    WaitForTurn();
    EXPECT_TRUE(main()->lbTitle->text().endsWith(QStringLiteral("--待办事项")))
        << main()->lbTitle->text().toStdString();
    TFrmGameList *games = windows->FrmGameList.get();
    QPushButton *athletes = games->GridButtons.value(QStringLiteral("gbtnAthleteSchool"));
    ASSERT_TRUE(athletes && athletes->isVisible());
    QTest::mouseClick(athletes, Qt::LeftButton);
    WaitForTurn();
    ASSERT_TRUE(windows->FrmAthlete->LayoutForm->isVisible());
    EXPECT_FALSE(main()->lbTitle->text().contains(QStringLiteral("待办事项"))) << main()->lbTitle->text().toStdString();
}

// No menu of any page draws a separator as a row of hyphens or a lone "-".
TEST_F(ShellTest, MenuSeparatorsAreLinesWithoutText)
{
    const QRegularExpression hyphens(QStringLiteral("^-+$"));
    QStringList rows;
    const std::initializer_list<QObject *> pages = {windows->FrmAthlete.get(),
                                                    windows->FrmEntry.get(),
                                                    windows->FrmGameList.get(),
                                                    windows->FrmStaff.get(),
                                                    windows->FrmResult.get(),
                                                    windows->FrmPersonal.get(),
                                                    main()};
    for (QObject *window : pages)
        for (QMenu *menu : window->findChildren<QMenu *>())
            for (QAction *action : menu->actions())
                if ((action->isSeparator() && !action->text().isEmpty()) || hyphens.match(action->text()).hasMatch())
                    rows << menu->objectName() + u'/' + action->objectName() + u':' + action->text();
    EXPECT_TRUE(rows.isEmpty()) << rows.join(u'|').toStdString();
}
