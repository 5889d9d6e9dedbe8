// The system-management window as the demo organisation manager opens it from the games page:
// the registration-year and unit pages, as screenshots for a reviewer.
#include "GridButtonPanel.h"
#include "ParaLists.h"
#include "ShellFixture.h"
#include "UForm_GameList.h"
#include "UForm_Para.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

TEST_F(ShellTest, DemoRegistrationParameters)
{
    LoadDemoRules();
    LogIn(QStringLiteral("13800000022"), QStringLiteral("demo1234"));
    ASSERT_EQ(dm->UserFlag, 22);
    ASSERT_EQ(dm->UserPower, 9);
    main()->resize(1400, 900);
    WaitForTurn();
    TFrmGameList *games = windows->FrmGameList.get();
    int users = -1;
    for (int i = 0; i < games->lstGames->count(); ++i)
        if (games->lstGames->item(i)->text() == QStringLiteral("用户及机构管理"))
            users = i;
    ASSERT_GE(users, 0);
    games->lstGames->setCurrentRow(users);
    QPushButton *open = games->GridButtons.value(QStringLiteral("gbtnEnroll_Para"));
    ASSERT_TRUE(games->plGridButtons->Buttons().contains(open));
    QTest::mouseClick(open, Qt::LeftButton);
    WaitForTurn();

    TFrmPara *para = windows->FrmPara.get();
    EXPECT_EQ(para->ParaMode, 1);
    QStringList offered;
    for (QWidget *button : para->plGridButtons->Buttons())
        offered << button->objectName();
    for (const char *name : {"btnDeclareTime", "btnParaOrgs", "btnParaUnits", "btnParaSports"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabEnrollYear);
    EXPECT_EQ(para->edtEnrollYear->text(), QStringLiteral("2026"));
    EXPECT_TRUE(para->plEnrollYear->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-athlete-year.png"));

    QTest::mouseClick(para->btnParaUnits, Qt::LeftButton);
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabUnits);
    EXPECT_EQ(para->lbFormTitle->text(), QStringLiteral("注册申报单位设置"));
    EXPECT_GT(para->ListOrgUnits->count(), 1);
    EXPECT_FALSE(para->edtOldUnitName->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-units.png"));

    QTest::mouseClick(para->btnParaOrgs, Qt::LeftButton);
    EXPECT_EQ(para->edtOrgID->text(), QStringLiteral("320100"));
    EXPECT_FALSE(para->imgOrg_Logo->pixmap().isNull());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-orgs.png"));
    QTest::mouseClick(para->btnParaSports, Qt::LeftButton);
    EXPECT_GT(para->ListOrgSports->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-sports.png"));
}
