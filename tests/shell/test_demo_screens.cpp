// Screenshots of the login window and of the main window after a demo login, for a reviewer.
#include "ShellFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

void SaveShot(QWidget *window, const QString &name)
{
    QDir().mkpath(QStringLiteral(VSC_ARTEFACT_DIR));
    const QString path = QDir(QStringLiteral(VSC_ARTEFACT_DIR)).filePath(name);
    const QPixmap shot = window->grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(path));
}

} // namespace

TEST_F(ShellTest, DemoLoginScreens)
{
    Json rules;
    QString error;
    ASSERT_TRUE(ServiceStandIn::ReadRuleFiles(QStringLiteral(VSC_DEMO_RULES), rules, &error)) << error.toStdString();
    // The demo's organisation server is the stand-in itself; here it listens on a free port.
    for (Json &rule : rules)
        for (const char *block : {"rows", "result"})
            if (rule.contains(block) && rule[block].is_array())
                for (Json &row : rule[block])
                    if (row.contains("serverport"))
                        row["serverport"] = ToUtf8(standIn->PortText());
    ASSERT_TRUE(standIn->LoadRules(rules, &error)) << error.toStdString();

    login()->show();
    QTest::qWait(600);
    SaveShot(login(), QStringLiteral("login-window.png"));

    // Only the demo password logs in.
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo12345"));
    EXPECT_EQ(dialogs->messages, QStringList{"用户名或密码错误！"});
    dialogs->messages.clear();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(dm->UserFlag, 22);
    WaitForTurn();
    SaveShot(main(), QStringLiteral("main-window-todo.png"));
    QTest::mouseClick(windows->FrmGameList->RectBtClose, Qt::LeftButton);
    WaitForTurn();
    SaveShot(main(), QStringLiteral("main-window-menu.png"));
}
