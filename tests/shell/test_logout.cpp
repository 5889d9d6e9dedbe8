// A log-out leaves nothing of the user behind: after the organisation manager worked on the
// games and staff pages and logged out, the athlete and the judge who log in next see nothing
// of it, and no page keeps it hidden either.
#include "ShellFixture.h"
#include "ShownTexts.h"
#include "list/AthleteList.h"

#include "GameWidgets.h"
#include "StaffWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace {

int RowOf(const QListWidget *list, const QString &name)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == name)
            return i;
    return -1;
}

void ClickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(list->item(row)).center());
}

QStringList Sorted(const QSet<QString> &texts)
{
    QStringList list(texts.begin(), texts.end());
    list.sort();
    return list;
}

} // namespace

class LogOutTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadDemoRules();
    }

    // The main window and every work page, wherever the main window has put the page.
    QList<QWidget *> Windows() const
    {
        QList<QWidget *> list{main()};
        const std::initializer_list<TWorkForm *> forms = {
            windows->FrmAthlete.get(),  windows->FrmEntry.get(),  windows->FrmGameList.get(),
            windows->FrmPara.get(),     windows->FrmStaff.get(),  windows->FrmSchoolPara.get(),
            windows->FrmPersonal.get(), windows->FrmResult.get(), windows->FrmInterfaceTest.get()};
        for (TWorkForm *form : forms)
            list << form << form->LayoutForm.data();
        return list;
    }

    QSet<QString> OnScreen() const
    {
        QCoreApplication::processEvents();
        return ShownTexts::Of({main()}, true);
    }

    // A program started afresh: what a user sees there is theirs, whoever came before.
    void Restart()
    {
        windows.reset();
        windows = std::make_unique<TProgramWindows>();
        main()->Terminate = [this] { ++terminations; };
        login()->Terminate = [this] { ++terminations; };
    }

    void LogInAs(const char *user, int userFlag)
    {
        LogIn(QString::fromLatin1(user), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, userFlag);
        main()->resize(1400, 900);
        WaitForTurn();
    }
};

TEST_F(LogOutTest, TheNextUserSeesNothingOfTheLast)
{
    // What the athlete and the judge see in a program of their own.
    QMap<int, QSet<QString>> fresh;
    for (const auto &[user, flag] : {std::pair{"13800000021", 21}, std::pair{"13800000027", 27}}) {
        Restart();
        LogInAs(user, flag);
        fresh[flag] = OnScreen();
    }
    Restart();
    const QSet<QString> pristine = ShownTexts::Of(Windows(), false);

    // The organisation manager: a game's day summary on the games page, then the managers' list.
    LogInAs("13800000022", 22);
    TFrmGameList *games = windows->FrmGameList.get();
    const int game = RowOf(games->lstGames, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    ASSERT_GE(game, 0);
    ClickRow(games->lstGames, game);
    QPushButton *summary = games->GridButtons.value(QStringLiteral("gbtnGameSum"));
    ASSERT_TRUE(summary && summary->isVisible());
    QTest::mouseClick(summary, Qt::LeftButton);
    ASSERT_TRUE(games->lbStatistics->text().contains(QStringLiteral("当日赛况汇总")));
    // The day summary went out as a formatted message, which the message line still shows.
    ASSERT_TRUE(games->plMsg->isVisible());
    const QString message = games->edtMsg->text();
    ASSERT_FALSE(message.isEmpty());
    QSet<QString> seen = OnScreen();
    ASSERT_TRUE(seen.contains(message));
    ClickRow(games->lstGames, RowOf(games->lstGames, QStringLiteral("用户及机构管理")));
    QPushButton *approveOrg = games->GridButtons.value(QStringLiteral("gbtnApproveOrg"));
    ASSERT_TRUE(approveOrg && approveOrg->isVisible());
    QTest::mouseClick(approveOrg, Qt::LeftButton);
    games->pmUserType->hide();
    games->MenuAction(QStringLiteral("mUser_Org"))->trigger();
    WaitForTurn();
    ASSERT_GT(windows->FrmStaff->StaffListModel->rowCount(), 0);
    seen += OnScreen();
    // The to-do item's athletes, one of them shown.
    main()->ShowToDoListPage();
    WaitForTurn();
    ClickRow(games->lstGames, RowOf(games->lstGames, QStringLiteral("待办事项：运动员资料审核")));
    QTest::mouseClick(games->GridButtons.value(QStringLiteral("gbtnApproveDo")), Qt::LeftButton);
    WaitForTurn();
    TFrmAthlete *athletes = windows->FrmAthlete.get();
    ASSERT_GT(athletes->AthleteList()->ListAthletes->count(), 0);
    ClickRow(athletes->AthleteList()->ListAthletes, 0);
    ASSERT_FALSE(athletes->CurrentAthleteID.isEmpty());
    seen += OnScreen();
    seen -= pristine;

    LogOut();
    // Nothing of the session stays on any page, shown or hidden.
    const QSet<QString> kept = ShownTexts::Of(Windows(), false) - pristine;
    QStringList where;
    for (const QString &text : Sorted(kept))
        where << text + QStringLiteral(" in ") + ShownTexts::Holders(Windows(), text).join(u',');
    EXPECT_TRUE(kept.isEmpty()) << where.join(u'\n').toStdString();

    for (const auto &[user, flag] : {std::pair{"13800000021", 21}, std::pair{"13800000027", 27}}) {
        SCOPED_TRACE(user);
        LogInAs(user, flag);
        const QSet<QString> leftOver = (OnScreen() & seen) - fresh[flag];
        EXPECT_TRUE(leftOver.isEmpty()) << Sorted(leftOver).join(u'|').toStdString();
        LogOut();
    }
}
