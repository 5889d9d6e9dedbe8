#pragma once
// The program's windows over a data module that talks to the service stand-in, with dialogs,
// keychain, settings store and machine restart replaced, in a temporary working directory.

#include "../cloud/DataModuleFixture.h"
#include "AppWindows.h"
#include "FocusAsClick.h"
#include "ListItemDelegate.h"
#include "ShownEntries.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>

class ShellTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &data = MakeDM();
        // A fresh session: the login fills it.
        data.OrgID.clear();
        data.StaffID.clear();
        data.UserID.clear();
        data.FunctionPass.clear();
        data.ServerHost.clear();
        data.AppDir = work.path();
        Restart();
    }

    // A program started afresh on the same data module: what a user sees there is theirs,
    // whoever came before.
    void Restart()
    {
        windows.reset();
        windows = std::make_unique<TProgramWindows>();
        main()->Terminate = [this] { ++terminations; };
        login()->Terminate = [this] { ++terminations; };
    }

    void TearDown() override
    {
        // A walk over the demo rules must find an answer to every request it makes.
        if (demoRulesLoaded)
            ExpectEveryRequestAnswered();
        windows.reset();
        DataModuleTest::TearDown();
    }

    TFrmMainForm *main() const { return windows->FrmMainForm.get(); }
    TLoginForm *login() const { return windows->LoginForm.get(); }

    // Waits until the page panel has stopped turning; a loaded machine building pages for a login
    // can hold the turn's last frame for seconds.
    void WaitForTurn() const
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !main()->IsTurning(); }, 10000));
        QCoreApplication::processEvents();
        if (checkHighlights)
            ExpectHighlightsOnShownRecords();
    }

    // Every list whose click opens a record highlights the record its page shows: none holds its
    // highlight on a row the user moved it to that the page neither opened nor refused, and every
    // list or tree a page follows its records with stands on the row of the record shown (none when
    // no row is). The demo walks check it after each step.
    static void ExpectHighlightsOnShownRecords()
    {
        QStringList astray = ShownEntries::HighlightsAstray();
        for (QWidget *top : QApplication::topLevelWidgets())
            for (const ListItemDelegate *look : top->findChildren<ListItemDelegate *>())
                if (look->HighlightAstray())
                    astray << look->parent()->objectName();
        EXPECT_TRUE(astray.isEmpty()) << "lists highlighting another record than their page shows: "
                                      << astray.join(QStringLiteral(", ")).toStdString();
    }

    // A login reply row with the keys every user gets.
    Json ReplyRow(int userFlag, int status = 4) const
    {
        Json row = Json::object();
        row["orgid"] = "320100";
        row["orgname"] = "演示市体育局";
        row["serverip"] = "127.0.0.1";
        row["serverport"] = ToUtf8(standIn->PortText());
        row["userid"] = "13800000001";
        row["staffid"] = "S100";
        row["systemname"] = "演示青少年体育管理";
        row["webpage"] = "https://sport.example.org";
        row["orgfunctype"] = "1";
        row["userflag"] = std::to_string(userFlag);
        row["servertime"] = "2026-12-12 09:00:00";
        row["statusint"] = std::to_string(status);
        row["name"] = "张三";
        row["functionpass"] = "FP-1";
        row["remark"] = "张三(演示)";
        return row;
    }

    void ServeLogin(const Json &row)
    {
        standIn->On(QStringLiteral("Interface_User_Login"), StandInReply::Rows(Json::array({row})));
    }

    // Types the credentials and presses the login button.
    void LogIn(const QString &user = QStringLiteral("13800000001"), const QString &password = QStringLiteral("pw"))
    {
        login()->show();
        login()->edtuser->setEditText(user);
        login()->edtpwd->setText(password);
        login()->btnLoginClick();
    }

    RecordedRequest LastLogin() const
    {
        const auto sent = RequestsOf(QStringLiteral("Interface_User_Login"));
        return sent.empty() ? RecordedRequest() : sent.back();
    }

    // The shipped demo rules, with the organisation servers' port pointed at the given one.
    static Json DemoRules(const QString &port)
    {
        Json rules;
        QString error;
        EXPECT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error))
            << error.toStdString();
        for (Json &rule : rules)
            for (const char *block : {"rows", "result"})
                if (rule.contains(block) && rule[block].is_array())
                    for (Json &row : rule[block])
                        for (const char *key : {"serverport", "app_server_port"})
                            if (row.contains(key))
                                row[key] = ToUtf8(port);
        return rules;
    }

    // The shipped demo rules, with the organisation server's port pointed at this stand-in.
    void LoadDemoRules()
    {
        const Json rules = DemoRules(standIn->PortText());
        ASSERT_FALSE(rules.empty());
        QString error;
        ASSERT_TRUE(standIn->LoadRules(rules, &error)) << error.toStdString();
        demoRulesLoaded = true;
        // The demo runs with the shipped settings file: its administrator values (new staff
        // records' initial password, the password reset's account) come from there too.
        QSettings shipped(QStringLiteral(VSC_DEMO_RULES "/../Velantro_Sports_Cloud.ini"), QSettings::IniFormat);
        shipped.beginGroup(QStringLiteral("Admin"));
        const QStringList keys = shipped.childKeys();
        ASSERT_FALSE(keys.isEmpty());
        for (const QString &key : keys)
            AppSettings::Instance().SetValue(QStringLiteral("Admin"), key, shipped.value(key).toString());
    }

    // Fails the test naming every request so far that no rule answered ("未知的接口"); runs by
    // itself at the end of every test that loaded the demo rules.
    void ExpectEveryRequestAnswered() const
    {
        QStringList unanswered;
        for (const RecordedRequest &request : standIn->UnansweredRequests())
            unanswered << DescribeRequest(request);
        unanswered.removeDuplicates();
        EXPECT_TRUE(unanswered.isEmpty())
            << "requests no rule answered:\n  " << unanswered.join(QStringLiteral("\n  ")).toStdString();
    }

    // The demo sports-school manager logged in, on the coach page opened from the side menu.
    void OpenDemoCoachPage()
    {
        LoadDemoRules();
        main()->resize(1400, 900);
        LogIn(QStringLiteral("13800000030"), QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, 30);
        WaitForTurn();
        QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
        WaitForTurn();
        QTest::mouseClick(main()->CornerBtMenu2, Qt::LeftButton);
        WaitForTurn();
    }

    // Through the main window: 个人中心 (twice from a page), then 注销该帐号.
    void LogOut()
    {
        for (int i = 0; i < 2 && !windows->FrmPersonal->LayoutForm->isVisible(); ++i) {
            QTest::mouseClick(main()->btnPersonal, Qt::LeftButton);
            WaitForTurn();
        }
        ASSERT_TRUE(windows->FrmPersonal->LayoutForm->isVisible());
        QTest::mouseClick(windows->FrmPersonal->btnLogOut, Qt::LeftButton);
        ASSERT_TRUE(login()->isVisible());
        ASSERT_FALSE(main()->isVisible());
        // The last user's pages go once the click and the calls it made are over.
        ASSERT_TRUE(QTest::qWaitFor([this] { return windows->RetiredPagesGone(); }, 5000));
    }

    // The main window at a screen's size, its page laid out again. A test measures at the size it
    // names: a window that will not take that size fails it.
    void ShowAtSize(const QSize &size)
    {
        main()->showNormal();
        main()->resize(size);
        WaitForTurn();
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(main()->size(), size) << "the window is not at the size the test names";
    }

    // A demo user logged in to a main window of the given width, its first page turned in.
    void LogInAs(const QString &user, int userFlag, int width = 1400)
    {
        main()->resize(width, 900);
        LogIn(user, QStringLiteral("demo1234"));
        ASSERT_EQ(dm->UserFlag, userFlag);
        WaitForTurn();
    }

    // The demo rules loaded, then a demo user logged in to a main window sized for screenshots.
    void LogInDemo(const QString &user, int userFlag)
    {
        LoadDemoRules();
        LogInAs(user, userFlag, 1500);
    }

    // The games list's row chosen with the arrow keys, as a user walks the list; the work panel
    // follows the chosen item.
    void ChooseGamesRow(int row) const
    {
        QListWidget *list = windows->FrmGameList->lstGames;
        for (int i = 0; i < list->count() && list->currentRow() < row; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        for (int i = 0; i < list->count() && list->currentRow() > row; ++i)
            QTest::keyClick(list, Qt::Key_Up);
        QCoreApplication::processEvents();
    }

    // The games list's item of that caption, else the first that begins with it, chosen as a user
    // walks the list to it.
    void ChooseGamesItem(const QString &caption) const
    {
        QListWidget *list = windows->FrmGameList->lstGames;
        QList<QListWidgetItem *> found = list->findItems(caption, Qt::MatchExactly);
        if (found.isEmpty())
            found = list->findItems(caption, Qt::MatchStartsWith);
        ASSERT_FALSE(found.isEmpty()) << caption.toStdString();
        ChooseGamesRow(list->row(found.first()));
        ASSERT_EQ(list->currentItem(), found.first());
    }

    // The results client finds the organisation's server through its record on the central host:
    // both are this stand-in.
    void ServeResultsServerRecord()
    {
        Json org = Json::array({Json::object({{"orgid", "320100"},
                                              {"orgtype", "2"},
                                              {"app_server_address", "127.0.0.1"},
                                              {"app_server_port", ToUtf8(standIn->PortText())},
                                              {"info_web_address", "https://results.example.org"}})});
        standIn->OnSql(QStringLiteral("Info_Web_Address from Info_Org"), StandInReply::Rows(org, 8));
    }

    // The field takes the keys as after a click.
    static void Focus(QWidget *field) { FocusAsClick(field); }

    // A node of a tree clicked as the user clicks it, the nodes above it opened first.
    void ClickTreeNode(QTreeWidget *tree, QTreeWidgetItem *item)
    {
        ASSERT_NE(item, nullptr);
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        WaitForTurn();
    }

    // A link of a label clicked where its caption stands.
    void ClickLink(QLabel *label)
    {
        ASSERT_TRUE(label->isVisible()) << label->objectName().toStdString();
        const QString caption = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
        const QRect area = label->contentsRect();
        const int width = label->fontMetrics().horizontalAdvance(caption);
        int x = area.left() + label->margin() + std::max(label->indent(), 0) + width / 2;
        if (label->alignment() & Qt::AlignHCenter)
            x = area.center().x();
        else if (label->alignment() & Qt::AlignRight)
            x = area.right() - label->margin() - width / 2;
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(x, area.center().y()));
        WaitForTurn();
    }

    // A click of the mouse on a shown, enabled widget, and the window's turn waited for.
    void Click(QWidget *widget)
    {
        ASSERT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        ASSERT_TRUE(widget->isEnabled()) << widget->objectName().toStdString();
        QTest::mouseClick(widget, Qt::LeftButton);
        WaitForTurn();
    }

    // The to-do list's item of that name chosen, then its dashboard button clicked.
    void ClickDashboard(const QString &item, const char *button)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseGamesItem(item));
        QPushButton *launcher = windows->FrmGameList->GridButtons.value(QString::fromLatin1(button));
        ASSERT_NE(launcher, nullptr) << button;
        Click(launcher);
    }

    // A screenshot into the artefact folder, for a reviewer.
    static void SaveScreenShot(QWidget *window, const QString &name)
    {
        QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
        const QPixmap shot = window->grab();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name)));
    }

    std::unique_ptr<TProgramWindows> windows;
    int terminations = 0;
    bool demoRulesLoaded = false;
    // Set by the demo walks: each step ends with the lists' highlights on the records shown.
    bool checkHighlights = false;
};
