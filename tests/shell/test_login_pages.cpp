// What a login makes ends with it: after a log-out and another user's login, or after an
// organisation switch, every page the user opens is the page a program started afresh shows that
// user, and every request goes out in that user's name.
#include "FingerModuleSetUp.h"
#include "FingerSketch.h"
#include "ListRowClicks.h"
#include "ModuleBinding.h"
#include "PageSnapshot.h"
#include "PopupMenuChoice.h"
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
#include <QPushButton>
#include <QRegularExpression>

namespace {

using Snapshots = QMap<QString, QMap<QString, QString>>;

class LoginPagesTest : public ShellTest
{
protected:
    void SetUp() override
    {
        // The real fingerprint module, its reader a stand-in: the window a check opens is on screen.
        UseFingerStandIn(work, {DrawFinger(5)});
        SetModuleFolder(QStringLiteral(VSC_PROGRAM_BIN_DIR));
        ShellTest::SetUp();
        LoadDemoRules();
    }

    void TearDown() override
    {
        if (windows)
            main()->FreeFingerModule();
        ShellTest::TearDown();
        SetModuleFolder(QString());
        qunsetenv("POLLICARD_SETTINGS");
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

    // A user who chose in every box of the page shown, through the controls: each tick clicked,
    // each field typed into, each list stepped on with the arrow key, so that every handler runs
    // and keeps what it keeps.
    void ChooseEverywhere()
    {
        const QPointer<QWidget> shown = main()->CurrentPage;
        ASSERT_TRUE(shown && shown->isVisible());
        const auto usable = [](const QWidget *w) { return w->isVisible() && w->isEnabled(); };
        // Held by guarded pointers: a handler may remove what it acts on.
        QList<QPointer<QWidget>> widgets;
        for (QWidget *w : shown->findChildren<QWidget *>())
            widgets << w;
        for (const QPointer<QWidget> &w : std::as_const(widgets)) {
            if (!w || !usable(w) || !main()->isVisible() || QApplication::activePopupWidget())
                continue;
            if (auto *box = qobject_cast<QCheckBox *>(w.data())) {
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            } else if (auto *edit = qobject_cast<QLineEdit *>(w.data());
                       edit && !edit->isReadOnly() && !edit->parentWidget()->inherits("QComboBox")) {
                QTest::mouseClick(edit, Qt::LeftButton);
                for (const QChar c : QStringLiteral("上一位"))
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            } else if (auto *combo = qobject_cast<QComboBox *>(w.data());
                       combo && !combo->isEditable() && combo->count() > 1) {
                combo->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(combo, Qt::Key_Down);
            }
            QCoreApplication::processEvents();
        }
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        WaitForTurn();
    }

    // A finger check or take of an athlete listed on the athlete page shown, through the first
    // finger button a listed athlete's record offers: the module's window opens.
    void OpenFingerWindow()
    {
        TFrmAthlete *athletes = windows->FrmAthlete.get();
        ASSERT_TRUE(athletes->LayoutForm->isVisible());
        QListWidget *list = athletes->AthleteList()->ListAthletes;
        for (int row = 0; row < std::min(list->count(), 6) && !FingerWindow(); ++row) {
            UserClickRow(list, row);
            for (QPushButton *button : {athletes->btnMatchFinger, athletes->btnFinger1, athletes->btnFinger2})
                if (button->isVisible() && button->isEnabled()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
        }
        ASSERT_NE(FingerWindow(), nullptr) << "no listed athlete offers a finger button";
        ASSERT_TRUE(FingerWindow()->isVisible());
    }

    // The organisation's athletes of a to-do item (its registered athletes unless named): a unit
    // chosen in the query bar and 查询 clicked.
    void RegisteredAthletes(const QString &item = QStringLiteral("在册运动员管理"))
    {
        ASSERT_NO_FATAL_FAILURE(ClickDashboard(item, "gbtnAthleteMange"));
        TFrmAthlete *athletes = windows->FrmAthlete.get();
        ASSERT_TRUE(ChooseFromBox(athletes->AthleteList()->cmbUnit, QStringLiteral("演示市体育运动学校")));
        Click(athletes->AthleteList()->btnQuery);
    }

    // Requests since the mark that name someone other than the user logged in: the user on every
    // request after the login's own, the staff id on those made in an organisation (an organisation
    // lookup on the central host goes out under the unit's key), and, in the body or the path, a
    // demo user's login or an id of the user before (`others`).
    QStringList ForeignRequests(size_t since, const QStringList &others = {}) const
    {
        static const QRegularExpression demoUser(QStringLiteral("^1380000\\d{4}$"));
        QStringList foreign;
        const auto sent = standIn->Requests();
        for (size_t i = since; i < sent.size(); ++i) {
            const Json &body = sent[i].decoded;
            if (sent[i].interfaceName == QStringLiteral("Interface_User_Login"))
                continue;
            const auto text = [&body](const char *key) {
                return body.is_object() && body.contains(key) && body[key].is_string()
                           ? QString::fromStdString(body[key].get<std::string>())
                           : QString();
            };
            QStringList wrong;
            if (body.is_object() && body.contains("userid") && text("userid") != dm->UserID)
                wrong << QStringLiteral("userid=") + text("userid");
            if (text("orgid") != QStringLiteral("XXXX") && !text("mstaffid").isEmpty() &&
                text("mstaffid") != dm->StaffID)
                wrong << QStringLiteral("mstaffid=") + text("mstaffid");
            QStringList values = sent[i].suffixParts;
            if (body.is_object())
                for (const auto &[key, value] : body.items())
                    if (value.is_string())
                        values << QString::fromStdString(value.get<std::string>());
            for (const QString &value : std::as_const(values))
                if ((demoUser.match(value).hasMatch() && value != dm->UserID) || others.contains(value))
                    wrong << value;
            if (!wrong.isEmpty())
                foreign << DescribeRequest(sent[i]) + u' ' + wrong.join(u' ');
        }
        return foreign;
    }

    // Types a keyword into the personal centre's organisation box and presses 切换机构.
    void SwitchOrganisation(const QString &keyword)
    {
        for (int i = 0; i < 2 && !windows->FrmPersonal->LayoutForm->isVisible(); ++i)
            Click(main()->btnPersonal);
        TFrmPersonal *personal = windows->FrmPersonal.get();
        ASSERT_TRUE(personal->LayoutForm->isVisible());
        QLineEdit *box = personal->edtOrgKey1->lineEdit();
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        for (const QChar c : keyword)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        Click(personal->btnChangeOrg);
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
    // The login window as the program opens it, and the school manager's pages in a program where
    // the school manager is the first user.
    login()->show();
    QCoreApplication::processEvents();
    const QMap<QString, QString> firstLogin = LoginWindow();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
    const Snapshots fresh = SchoolRound();
    ASSERT_FALSE(HasFailure());

    // Another program: the organisation manager works everywhere, opens a finger check on the
    // registered athletes, then logs out.
    Restart();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    const QStringList before{dm->UserID, dm->StaffID};
    ManagerRound();
    ASSERT_NO_FATAL_FAILURE(RegisteredAthletes());
    ASSERT_NO_FATAL_FAILURE(OpenFingerWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseEverywhere());
    for (QCheckBox *role : login()->findChildren<QCheckBox *>())
        if (role->objectName().startsWith(QStringLiteral("chkAs")))
            role->setChecked(true);
    LogOut();
    EXPECT_TRUE(QTest::qWaitFor([] { return FingerWindow() == nullptr; }, 3000));
    // Only the saved login outlives it.
    const QStringList loginDifferences = PageSnapshot::Differences(firstLogin, LoginWindow());
    EXPECT_TRUE(loginDifferences.isEmpty()) << loginDifferences.join(u'\n').toStdString();

    const size_t mark = standIn->Requests().size();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000030", 30));
    EXPECT_TRUE(OtherWindowsShown(main()).isEmpty()) << OtherWindowsShown(main()).join(u'|').toStdString();
    ExpectSamePages(fresh, SchoolRound());
    EXPECT_TRUE(ForeignRequests(mark, before).isEmpty()) << ForeignRequests(mark, before).join(u'\n').toStdString();
}

// The organisation manager, outside a sports school, switches organisation after choosing a to-do
// item and working: the session is a fresh login's, value for value, the to-do list is open in
// to-do mode, a page opened from it closes back to it, and the pages are a fresh program's.
TEST_F(LoginPagesTest, AfterAnOrganisationSwitchTheUserMeetsTheSessionAndPagesOfAFreshLogin)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    const TLoginSession freshSession = *dm;
    const Snapshots fresh = ManagerRound();
    ASSERT_FALSE(HasFailure());

    Restart();
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    ASSERT_NO_FATAL_FAILURE(ClickDashboard(QStringLiteral("待办事项：运动员资料审核"), "gbtnApproveDo"));
    ASSERT_EQ(main()->CurrentPage, windows->FrmAthlete->LayoutForm);
    // A to-do item chosen whose info type a fresh login does not have: its game, year, organisation
    // and info type become the session's choice; its athletes listed and a finger check opened.
    ASSERT_NO_FATAL_FAILURE(RegisteredAthletes(QStringLiteral("2026年度运动员注册")));
    ASSERT_NE(static_cast<const TLoginSession &>(*dm), freshSession);
    ASSERT_NE(dm->InfoType, freshSession.InfoType);
    ASSERT_NO_FATAL_FAILURE(OpenFingerWindow());
    ASSERT_NO_FATAL_FAILURE(ChooseEverywhere());
    const size_t mark = standIn->Requests().size();
    ASSERT_NO_FATAL_FAILURE(SwitchOrganisation(QStringLiteral("演示")));
    EXPECT_TRUE(QTest::qWaitFor([] { return FingerWindow() == nullptr; }, 3000));

    // Every value of the session as a fresh login gives it. The switch asks the new organisation's
    // server for the function pass, which the login takes from its reply.
    TLoginSession switched = *dm;
    EXPECT_FALSE(switched.FunctionPass.isEmpty());
    switched.FunctionPass = freshSession.FunctionPass;
    EXPECT_EQ(switched.InfoType, freshSession.InfoType);
    EXPECT_EQ(switched.GameOrgID, freshSession.GameOrgID);
    EXPECT_EQ(switched.PendingGameID, freshSession.PendingGameID);
    EXPECT_EQ(switched.ServerYear, freshSession.ServerYear);
    EXPECT_TRUE(switched == freshSession);

    ASSERT_EQ(main()->CurrentPage, games()->LayoutForm);
    EXPECT_TRUE(main()->ToDoMode);
    EXPECT_TRUE(main()->GameListAutoRefresh);
    EXPECT_TRUE(OtherWindowsShown(main()).isEmpty()) << OtherWindowsShown(main()).join(u'|').toStdString();
    ExpectSamePages(fresh, ManagerRound());
    EXPECT_TRUE(ForeignRequests(mark).isEmpty()) << ForeignRequests(mark).join(u'\n').toStdString();
}

namespace {

// The demo's rule for that interface whose conditions hold exactly these values.
Json DemoRule(const Json &rules, const char *interfaceName, const Json &when, const Json &whenLike = Json())
{
    for (const Json &rule : rules)
        if (rule.value("interface", "") == interfaceName && rule.value("when", Json()) == when &&
            rule.value("whenLike", Json()) == whenLike)
            return rule;
    ADD_FAILURE() << "the demo has no such rule for " << interfaceName;
    return Json::object();
}

} // namespace

// The organisation manager switches into the demo's second organisation, whose server listens on a
// port of its own: every value the switch sets comes from its reply, every other from the login.
TEST_F(LoginPagesTest, ASwitchIntoASecondOrganisationTakesItsReplyAndKeepsTheRestOfTheLogin)
{
    ServiceStandIn secondServer(TestSignKey, TestEncryptKey);
    ASSERT_TRUE(secondServer.Start());
    ASSERT_TRUE(secondServer.LoadRules(DemoRules(secondServer.PortText())));
    const Json rules = DemoRules(standIn->PortText());
    // A login whose values a switch keeps all differ from a session made anew.
    Json loginRule = DemoRule(rules, "Interface_User_Login",
                              {{"userid", "MTM4MDAwMDAwMjI="}, {"password", "6E9BECE1914809FB8493146417E722F6"}});
    Json &login = loginRule["rows"][0];
    login["enablecoachenroll"] = "1";
    login["enablejudgeenroll"] = "1";
    login["gamelistinterface"] = "1";
    login["nonlocal_title"] = "非本市户籍";
    Json switchRule = DemoRule(rules, "APP_User_Change_Org", {{"userid", "13800000022"}}, {{"orgkey1", "二沙"}});
    Json &second = switchRule["rows"][0];
    second["serverport"] = ToUtf8(secondServer.PortText());
    // The second organisation's server by another name of this machine, and its user a school
    // coach there: no value the switch sets is the login's already.
    second["serverip"] = "localhost";
    second["schoolid"] = "SC02";
    second["schoolname"] = "演示市二沙体育运动学校";
    second["isschoolcoach"] = "1";
    second["schooladminmode"] = "2";
    second["schooltype"] = "2";
    second["coachgroup"] = "花样游泳组";
    second["coachsportgroup"] = "花样游泳";
    ASSERT_TRUE(standIn->LoadRules(Json::array({loginRule, switchRule})));
    const Json &reply = switchRule["rows"][0];

    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    const TLoginSession loggedIn = *dm;
    const QString hostAtLogin = dm->ServerHost, portAtLogin = dm->ServerPortText;
    ASSERT_NO_FATAL_FAILURE(SwitchOrganisation(QStringLiteral("二沙")));

    const auto text = [&reply](const char *key) { return QString::fromStdString(reply.value(key, "")); };
    const auto flag = [](bool value) { return QString::number(int(value)); };
    const auto number = [](int value) { return QString::number(value); };
    const TLoginSession &was = loggedIn;
    const TLoginSession &now = *dm;
    const struct
    {
        const char *field;
        QString now, atLogin, expected;
    } fromReply[] = {
        {"OrgID", now.OrgID, was.OrgID, text("orgid")},
        {"OrgName", now.OrgName, was.OrgName, text("orgname")},
        {"SystemTitle", now.SystemTitle, was.SystemTitle, text("systemname") + QStringLiteral("云终端")},
        {"ServerHost", dm->ServerHost, hostAtLogin, text("serverip")},
        {"ServerPortText", dm->ServerPortText, portAtLogin, text("serverport")},
        {"StaffID", now.StaffID, was.StaffID, text("athleteid")},
        {"LoginStaffID", now.LoginStaffID, was.LoginStaffID, text("athleteid")},
        {"UserFlag", number(now.UserFlag), number(was.UserFlag), text("userflag")},
        {"LoginUserFlag", number(now.LoginUserFlag), number(was.LoginUserFlag), text("userflag")},
        {"WebPage", now.WebPage, was.WebPage, text("webpage")},
        {"OrgFuncType", number(now.OrgFuncType), number(was.OrgFuncType), text("orgfunctype")},
        {"OrgType", number(now.OrgType), number(was.OrgType), text("orgtype")},
        {"IdCardFlag", number(now.IdCardFlag), number(was.IdCardFlag), text("idcardflag")},
        {"StatusInt", number(now.StatusInt), number(was.StatusInt), text("statusint")},
        {"CoachStaffID", now.CoachStaffID, was.CoachStaffID, text("coachstaffid")},
        {"JudgeStaffID", now.JudgeStaffID, was.JudgeStaffID, text("judgestaffid")},
        {"IsSchoolOrg", number(now.IsSchoolOrg), number(was.IsSchoolOrg),
         text("orgfunctype") == u"6" ? QStringLiteral("1") : QStringLiteral("0")},
        {"UserName", now.UserName, was.UserName, text("name")},
        {"SchoolID", now.SchoolID, was.SchoolID, text("schoolid")},
        {"OrgUserID", now.OrgUserID, was.OrgUserID, text("orguserid")},
        {"IsSchoolCoach", flag(now.IsSchoolCoach), flag(was.IsSchoolCoach), flag(text("isschoolcoach") == u"1")},
        {"IsDeclareTime", flag(now.IsDeclareTime), flag(was.IsDeclareTime), flag(text("isdeclaretime") == u"1")},
        {"UserPower", number(now.UserPower), number(was.UserPower), text("userpower")},
        {"UserPowerText", now.UserPowerText, was.UserPowerText, text("userpowertext")},
        {"Unit", now.Unit, was.Unit, text("unit")},
        {"UnitDeclare", now.UnitDeclare, was.UnitDeclare, text("unitdeclare")},
        {"Sport", now.Sport, was.Sport, text("sport")},
        {"SchoolName", now.SchoolName, was.SchoolName, text("schoolname")},
        {"FunctionPass", now.FunctionPass, was.FunctionPass, text("functionpass")},
        {"SportsFlag", flag(now.SportsFlag), flag(was.SportsFlag), flag(text("sportsflag") == u"1")},
        {"SchoolAdminMode", number(now.SchoolAdminMode), number(was.SchoolAdminMode), text("schooladminmode")},
        {"SchoolType", number(now.SchoolType), number(was.SchoolType), text("schooltype")},
        {"CoachGroup", now.CoachGroup, was.CoachGroup, text("coachgroup")},
        {"CoachSportGroup", now.CoachSportGroup, was.CoachSportGroup, text("coachsportgroup")},
    };
    for (const auto &value : fromReply) {
        // A value the login gave already could not tell a switch that set it from one that did not.
        EXPECT_NE(value.atLogin, value.expected) << value.field << " is the login's before the switch";
        EXPECT_EQ(value.now, value.expected) << value.field << " is not the switch reply's";
    }
    const struct
    {
        const char *field;
        QString now, atLogin;
    } fromLogin[] = {
        {"UserID", dm->UserID, loggedIn.UserID},
        {"Remark", dm->Remark, loggedIn.Remark},
        {"EnableCoachEnroll", QString::number(dm->EnableCoachEnroll), QStringLiteral("1")},
        {"EnableJudgeEnroll", QString::number(dm->EnableJudgeEnroll), QStringLiteral("1")},
        {"NonLocalTitle", dm->NonLocalTitle, QStringLiteral("非本市户籍")},
        {"ServerYear", dm->ServerYear, QStringLiteral("2026")},
    };
    for (const auto &value : fromLogin)
        EXPECT_EQ(value.now, value.atLogin) << value.field << " is not the login's";
    EXPECT_EQ(loggedIn.NonLocalTitle, QStringLiteral("非本市户籍"));
    EXPECT_EQ(loggedIn.EnableCoachEnroll, 1);

    // From the switch on, the organisation's calls go to its own server, which answers them all.
    bool passAsked = false;
    for (const RecordedRequest &request : secondServer.Requests())
        passAsked = passAsked || request.sql.contains(QStringLiteral("OrgID='320102' and StaffID='E0022'"));
    EXPECT_TRUE(passAsked);
    QStringList unanswered;
    for (const RecordedRequest &request : secondServer.UnansweredRequests())
        unanswered << DescribeRequest(request);
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(u'\n').toStdString();
    EXPECT_EQ(main()->CurrentPage, games()->LayoutForm);
}

// After a switch, as after a login, a page opened from the to-do list closes back to the list,
// whose statistics refresh again.
TEST_F(LoginPagesTest, AfterAnOrganisationSwitchAPageOpenedFromTheToDoListClosesBackToIt)
{
    ASSERT_NO_FATAL_FAILURE(LogInAs("13800000022", 22));
    ASSERT_NO_FATAL_FAILURE(ClickDashboard(QStringLiteral("待办事项：运动员资料审核"), "gbtnApproveDo"));
    ASSERT_NO_FATAL_FAILURE(SwitchOrganisation(QStringLiteral("演示")));
    ASSERT_EQ(main()->CurrentPage, games()->LayoutForm);
    ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(QStringLiteral("待办事项：运动员资料审核")));
    Click(games()->GridButtons.value(QStringLiteral("gbtnApproveDo")));
    ASSERT_EQ(main()->CurrentPage, windows->FrmAthlete->LayoutForm);
    Click(windows->FrmAthlete->RectBtClose);
    EXPECT_EQ(main()->CurrentPage, games()->LayoutForm);
    EXPECT_TRUE(games()->LayoutForm->isVisible());
    EXPECT_TRUE(main()->GameListAutoRefresh);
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
