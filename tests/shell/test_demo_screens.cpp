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
    LoadDemoRules();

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
