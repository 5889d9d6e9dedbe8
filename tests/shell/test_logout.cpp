// A log-out leaves nothing of the user behind: after the organisation manager worked on the
// games and staff pages and logged out, the athlete and the judge who log in next see nothing
// of it, and no page keeps it hidden either.
#include "ShellFixture.h"
#include "ShownTexts.h"
#include "list/AthleteList.h"

#include "GameWidgets.h"
#include "StaffWidgets.h"
#include "UForm_Athlete.h"
#include "UForm_Entry.h"
#include "UForm_GameList.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>
#include <functional>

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

// The first item without children, depth first.
QTreeWidgetItem *FirstLeaf(QTreeWidgetItem *item)
{
    while (item && item->childCount() > 0)
        item = item->child(0);
    return item;
}

QStringList NonEmpty(const QStringList &texts)
{
    QStringList kept;
    for (const QString &text : texts)
        if (!text.trimmed().isEmpty())
            kept << text;
    return kept;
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

// The declaring unit's user chooses an event on the results page and an athlete on the entry
// query; after a log-out the participating unit's user opens the same pages of the same game and
// meets none of it: no event, no athlete's counts, no panel, no title or period without its value.
TEST_F(LogOutTest, PagesTheNextUserOpensShowOnlyTheirOwnChoices)
{
    const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");
    TFrmResult *results = nullptr;
    TFrmEntry *entries = nullptr;
    struct PageChoice
    {
        const char *button;                          // the game's dashboard button that opens the page
        std::function<TWorkForm *()> page;           // the page it opens
        std::function<void()> choose;                // what a user chooses there
        std::function<QStringList()> shownSelection; // what the page shows of a choice
    };
    const PageChoice pages[] = {
        {"gbtnResultQuery", [&] { return results; },
         [&] {
             QTreeWidgetItem *event = FirstLeaf(results->treeDocCatalog->topLevelItem(0));
             ASSERT_NE(event, nullptr);
             results->treeDocCatalog->scrollToItem(event);
             QTest::mouseClick(results->treeDocCatalog->viewport(), Qt::LeftButton, Qt::NoModifier,
                               results->treeDocCatalog->visualItemRect(event).center());
         },
         [&] {
             QStringList shown{results->edtScheduleGender->currentText(), results->edtScheduleGroup->currentText(),
                               results->edtScheduleEvent->currentText(), results->edtScheduleRound->currentText(),
                               results->edtScheduleMatch->text()};
             if (results->lbTarget1_Title->text() != QStringLiteral("未选定日程项"))
                 shown << results->lbTarget1_Title->text();
             return NonEmpty(shown);
         }},
        {"gbtnGameEntryQuery", [&] { return entries; },
         [&] {
             for (QListWidget *list : {entries->ListSports, entries->ListAthletes}) {
                 ASSERT_GT(list->count(), 0) << list->objectName().toStdString();
                 ClickRow(list, 0);
             }
         },
         [&] {
             QStringList shown{entries->lbEntryCounts->text()};
             if (entries->Layout_AthleteInfo_Result->isVisibleTo(entries->LayoutForm))
                 shown << QStringLiteral("<the athlete's entry panel>");
             return NonEmpty(shown);
         }},
    };
    const auto open = [&](const PageChoice &c) {
        main()->ShowToDoListPage();
        WaitForTurn();
        TFrmGameList *games = windows->FrmGameList.get();
        const int row = RowOf(games->lstGames, game);
        ASSERT_GE(row, 0);
        ClickRow(games->lstGames, row);
        QPushButton *button = games->GridButtons.value(QString::fromLatin1(c.button));
        ASSERT_TRUE(button && button->isVisible()) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForTurn();
        ASSERT_TRUE(c.page()->LayoutForm->isVisible()) << c.button;
    };
    const auto bind = [&] {
        results = windows->FrmResult.get();
        entries = windows->FrmEntry.get();
    };

    // What the participating unit's user sees on these pages in a program of their own.
    QMap<QString, QSet<QString>> fresh;
    Restart();
    bind();
    LogInAs("13800000024", 24);
    for (const PageChoice &c : pages) {
        SCOPED_TRACE(c.button);
        open(c);
        fresh[QString::fromLatin1(c.button)] = OnScreen();
    }
    LogOut();
    Restart();
    bind();

    // The declaring unit's user chooses on each page.
    QMap<QString, QSet<QString>> seen;
    LogInAs("13800000020", 20);
    for (const PageChoice &c : pages) {
        SCOPED_TRACE(c.button);
        open(c);
        c.choose();
        QCoreApplication::processEvents();
        ASSERT_FALSE(c.shownSelection().isEmpty());
        seen[QString::fromLatin1(c.button)] = OnScreen();
    }
    LogOut();

    LogInAs("13800000024", 24);
    // The pages of the last login are gone: these are the new ones.
    bind();
    for (const PageChoice &c : pages) {
        SCOPED_TRACE(c.button);
        open(c);
        EXPECT_TRUE(c.shownSelection().isEmpty()) << c.shownSelection().join(u'|').toStdString();
        const QString key = QString::fromLatin1(c.button);
        const QSet<QString> leftOver = (OnScreen() & seen[key]) - fresh[key];
        EXPECT_TRUE(leftOver.isEmpty()) << Sorted(leftOver).join(u'|').toStdString();
        // No title behind a separator that leads nowhere, no empty entry period.
        EXPECT_FALSE(c.page()->lbFormTitle->text().startsWith(u'-')) << c.page()->lbFormTitle->text().toStdString();
        for (const QString &text : OnScreen())
            EXPECT_FALSE(text.contains(QStringLiteral("：~~")) || text.endsWith(QStringLiteral("~~")))
                << text.toStdString();
    }
}

// A write whose answer was lost is its login's: after a log-out the next user's login does not
// meet it, and the user who sent it does, after the next login and after a restart of the program.
// The write's address names no user, so only the login steps tell the users apart.
TEST_F(LogOutTest, AWriteOfUnknownOutcomeStaysWithTheUserWhoSentIt)
{
    LoadDemoRules();
    const QString write = QStringLiteral("APP_Save_Thing");
    standIn->On(write, StandInReply::Code(0));
    Json body = Json::object();
    body["name"] = "张三";
    const auto sendAsked = [&](bool answer) {
        dialogs->questions.clear();
        dialogs->answers = {answer ? DialogService::Yes : DialogService::No};
        standIn->ClearRequests();
        const bool sent = dm->CallInterfaceAnon(write, QStringLiteral("1"), body) != nullptr;
        EXPECT_EQ(RequestsOf(write).size(), sent ? 1u : 0u);
        return dialogs->questions.filter(DialogService::DisplayText(ResendQuestionText())).size() == 1;
    };
    LogInAs("13800000022", 22);
    standIn->FailAt(write, 1, NetFault::LoseAnswer);
    EXPECT_FALSE(dm->CallInterfaceAnon(write, QStringLiteral("1"), body));
    LogOut();

    LogInAs("13800000021", 21);
    EXPECT_FALSE(sendAsked(false));
    LogOut();

    LogInAs("13800000022", 22);
    EXPECT_TRUE(sendAsked(false));
    LogOut();

    // The program ends and starts again: the user's settings stay.
    windows.reset();
    dm.reset();
    TDM &data = MakeDM();
    data.OrgID.clear();
    data.StaffID.clear();
    data.UserID.clear();
    data.FunctionPass.clear();
    data.ServerHost.clear();
    data.AppDir = work.path();
    Restart();
    LogInAs("13800000022", 22);
    EXPECT_TRUE(sendAsked(true));
    // Sent and answered: nothing in doubt any more.
    EXPECT_FALSE(sendAsked(true));
}
