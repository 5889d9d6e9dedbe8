// What a login makes ends with it: after a log-out and another user's login, or after an
// organisation switch, every page the user opens is the page a program started afresh shows that
// user, and every request goes out in that user's name.
#include "PageSnapshot.h"
#include "ShellFixture.h"
#include "list/AthleteList.h"
#include "subrecords/AthleteScorePages.h"

#include "UForm_Athlete.h"
#include "UForm_Entry.h"
#include "UForm_GameList.h"
#include "UForm_Personal.h"
#include "UForm_Result.h"
#include "UForm_Staff.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>

namespace {

using Snapshots = QMap<QString, QMap<QString, QString>>;

class LoginPagesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        LoadDemoRules();
    }

    TFrmGameList *games() const { return windows->FrmGameList.get(); }

    void Click(QWidget *widget)
    {
        ASSERT_TRUE(widget && widget->isVisible()) << (widget ? widget->objectName().toStdString() : "null");
        QTest::mouseClick(widget, Qt::LeftButton);
        WaitForTurn();
    }

    // The to-do list through 首页, an item chosen in it, then one of its dashboard buttons.
    void ClickDashboard(const QString &item, const char *button)
    {
        if (!games()->LayoutForm->isVisible() || main()->CurrentPage != games()->LayoutForm)
            Click(main()->btnHome);
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(item));
        Click(games()->GridButtons.value(QString::fromLatin1(button)));
    }

    // The shown page, by name, as the user meets it.
    void Take(Snapshots &into, const QString &name) const
    {
        const QPointer<QWidget> shown = main()->CurrentPage;
        ASSERT_TRUE(shown && shown->isVisible()) << name.toStdString();
        into[name] = PageSnapshot::Of(shown);
    }

    // The organisation manager's round: the to-do list, the athletes waiting for approval, the
    // organisation's users, a game's results and its entries.
    Snapshots ManagerRound()
    {
        Snapshots shots;
        Take(shots, QStringLiteral("待办事项"));
        ClickDashboard(QStringLiteral("待办事项：运动员资料审核"), "gbtnApproveDo");
        Take(shots, QStringLiteral("运动员资料审核"));
        ClickDashboard(QStringLiteral("用户及机构管理"), "gbtnApproveOrg");
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                if (action->objectName() == QStringLiteral("mUser_Org")) {
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    WaitForTurn();
                }
        }
        Take(shots, QStringLiteral("机构用户"));
        const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");
        ClickDashboard(game, "gbtnResultQuery");
        Take(shots, QStringLiteral("竞赛成绩信息发布查询"));
        ClickDashboard(game, "gbtnGameEntryQuery");
        Take(shots, QStringLiteral("参赛报名查询"));
        return shots;
    }

    // The school manager's round: the to-do list, then the athletes from the main menu.
    Snapshots SchoolRound()
    {
        Snapshots shots;
        Take(shots, QStringLiteral("待办事项"));
        Click(games()->RectBtClose);
        Click(main()->CornerBtMenu1);
        Take(shots, QStringLiteral("运动员管理"));
        return shots;
    }

    // A user who chose in every box: the coach filter and the search box as typed, then every
    // field, tick and list of every page marked.
    void ChooseEverywhere()
    {
        TFrmAthlete *athletes = windows->FrmAthlete.get();
        QCheckBox *notInDuty = athletes->AthleteList()->chkNotInDuty;
        if (notInDuty->isVisible())
            Click(notInDuty);
        QLineEdit *search = athletes->AthleteList()->edtName_Search;
        if (search->isVisible()) {
            search->setFocus();
            QTest::sendKeyEvent(QTest::Click, search, Qt::Key_unknown, QStringLiteral("周"), Qt::NoModifier);
        }
        for (TWorkForm *page : WorkPages()) {
            for (QWidget *w : page->LayoutForm->findChildren<QWidget *>()) {
                const QSignalBlocker held(w);
                if (auto *box = qobject_cast<QCheckBox *>(w))
                    box->setChecked(!box->isChecked());
                else if (auto *edit = qobject_cast<QLineEdit *>(w);
                         edit && !edit->parentWidget()->inherits("QComboBox"))
                    edit->setText(QStringLiteral("上一位用户"));
                else if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->count() > 0)
                    combo->setCurrentIndex(combo->count() - 1);
                else if (w->inherits("QAbstractScrollArea") || w->inherits("QLabel"))
                    continue;
                else if (!w->isWindow() && w->objectName().startsWith(QStringLiteral("pl")))
                    w->show();
            }
        }
    }

    // Requests since the mark that name someone other than the user logged in: the user on every
    // request after the login's own, the staff id on those made in an organisation (an organisation
    // lookup on the central host goes out under the unit's key).
    QStringList ForeignRequests(size_t since) const
    {
        QStringList foreign;
        const auto sent = standIn->Requests();
        for (size_t i = since; i < sent.size(); ++i) {
            const Json &body = sent[i].decoded;
            if (!body.is_object() || sent[i].interfaceName == QStringLiteral("Interface_User_Login"))
                continue;
            const auto text = [&body](const char *key) {
                return body.contains(key) && body[key].is_string()
                           ? QString::fromStdString(body[key].get<std::string>())
                           : QString();
            };
            QStringList wrong;
            if (body.contains("userid") && text("userid") != dm->UserID)
                wrong << QStringLiteral("userid=") + text("userid");
            if (text("orgid") != QStringLiteral("XXXX") && !text("mstaffid").isEmpty() &&
                text("mstaffid") != dm->StaffID)
                wrong << QStringLiteral("mstaffid=") + text("mstaffid");
            if (!wrong.isEmpty())
                foreign << DescribeRequest(sent[i]) + u' ' + wrong.join(u' ');
        }
        return foreign;
    }

    // The login window but for the saved login's user box and the organisation's cached logos.
    QMap<QString, QString> LoginWindow() const
    {
        QMap<QString, QString> shot = PageSnapshot::Of(login());
        shot.removeIf([](const auto &widget) {
            const QString place = widget.key();
            return place.contains(QStringLiteral("edtuser")) || place.endsWith(QStringLiteral("/Image1")) ||
                   place.endsWith(QStringLiteral("/Image2"));
        });
        return shot;
    }

    // Top-level windows on screen besides the main window.
    static QStringList OtherWindowsShown(const QWidget *main)
    {
        QStringList shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != main && w->isVisible() && !w->inherits("QMenu"))
                shown << QString::fromLatin1(w->metaObject()->className()) + u' ' + w->windowTitle();
        return shown;
    }

    static void ExpectSamePages(const Snapshots &fresh, const Snapshots &after)
    {
        ASSERT_EQ(fresh.keys(), after.keys());
        for (const QString &page : fresh.keys()) {
            const QStringList differences = PageSnapshot::Differences(fresh[page], after[page]);
            EXPECT_TRUE(differences.isEmpty()) << page.toStdString() << ":\n"
                                               << differences.mid(0, 12).join(u'\n').toStdString();
        }
    }
};

TEST_F(LoginPagesTest, AfterALogOutTheNextUserMeetsThePagesOfAFreshProgram)
{
    // The login window as the program opens it, and the manager's pages in a program where the
    // manager is the first user.
    login()->show();
    QCoreApplication::processEvents();
    const QMap<QString, QString> firstLogin = LoginWindow();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    const Snapshots fresh = ManagerRound();
    ASSERT_FALSE(HasFailure());

    // Another program: the school manager works everywhere, then logs out.
    Restart();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
    SchoolRound();
    ChooseEverywhere();
    for (QCheckBox *role : login()->findChildren<QCheckBox *>())
        if (role->objectName().startsWith(QStringLiteral("chkAs")))
            role->setChecked(true);
    LogOut();
    // Only the saved login outlives it.
    const QStringList loginDifferences = PageSnapshot::Differences(firstLogin, LoginWindow());
    EXPECT_TRUE(loginDifferences.isEmpty()) << loginDifferences.join(u'\n').toStdString();

    const size_t mark = standIn->Requests().size();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    EXPECT_TRUE(OtherWindowsShown(main()).isEmpty()) << OtherWindowsShown(main()).join(u'|').toStdString();
    ExpectSamePages(fresh, ManagerRound());
    EXPECT_TRUE(ForeignRequests(mark).isEmpty()) << ForeignRequests(mark).join(u'\n').toStdString();
}

TEST_F(LoginPagesTest, AfterAnOrganisationSwitchTheUserMeetsThePagesOfAFreshProgram)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
    const Snapshots fresh = SchoolRound();
    ASSERT_FALSE(HasFailure());

    Restart();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
    SchoolRound();
    ChooseEverywhere();
    // 个人中心 twice from a page, then 切换机构 back into the organisation of the login.
    for (int i = 0; i < 2 && !windows->FrmPersonal->LayoutForm->isVisible(); ++i)
        Click(main()->btnPersonal);
    TFrmPersonal *personal = windows->FrmPersonal.get();
    ASSERT_TRUE(personal->LayoutForm->isVisible());
    QLineEdit *keyword = personal->edtOrgKey1->lineEdit();
    keyword->setFocus();
    keyword->selectAll();
    for (const QChar c : QStringLiteral("演示"))
        QTest::sendKeyEvent(QTest::Click, keyword, Qt::Key_unknown, QString(c), Qt::NoModifier);
    const size_t mark = standIn->Requests().size();
    Click(personal->btnChangeOrg);
    ASSERT_EQ(main()->CurrentPage, games()->LayoutForm);
    EXPECT_TRUE(OtherWindowsShown(main()).isEmpty()) << OtherWindowsShown(main()).join(u'|').toStdString();
    ExpectSamePages(fresh, SchoolRound());
    EXPECT_TRUE(ForeignRequests(mark).isEmpty()) << ForeignRequests(mark).join(u'\n').toStdString();
}

// The results page asks the central host for the game's organisation in the name of whoever is
// logged in now, not of the manager who used it before.
TEST_F(LoginPagesTest, ResultsQueryAsksInTheNameOfTheUserLoggedInNow)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    const QString game = QStringLiteral("2026年演示市青少年游泳锦标赛");
    ClickDashboard(game, "gbtnResultQuery");
    ASSERT_EQ(main()->CurrentPage, windows->FrmResult->LayoutForm);
    LogOut();
    const size_t mark = standIn->Requests().size();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000028", 22));
    ClickDashboard(game, "gbtnResultQuery");
    ASSERT_EQ(main()->CurrentPage, windows->FrmResult->LayoutForm);
    EXPECT_TRUE(ForeignRequests(mark).isEmpty()) << ForeignRequests(mark).join(u'\n').toStdString();
}

// The score terms are the page's own list: every login meets all three, however many came before.
TEST_F(LoginPagesTest, ScoreTermsStayAfterEveryLogOut)
{
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
        SchoolRound();
        QStringList terms;
        const QComboBox *box = windows->FrmAthlete->ScorePages()->cmbResultTerm;
        for (int i = 0; i < box->count(); ++i)
            terms << box->itemText(i);
        EXPECT_EQ(terms, (QStringList{"上半年", "下半年", "入学成绩"}));
        LogOut();
    }
}

} // namespace
