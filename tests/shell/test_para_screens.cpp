// The system-management window as the demo organisation manager opens it from the games page:
// the registration-year and unit pages, as screenshots for a reviewer, and a save on each page
// answered by the demo service.
#include "ParaScreenFixture.h"

TEST_F(ParaScreenTest, DemoRegistrationParameters)
{
    TFrmPara *para = OpenDemoParameters();
    ASSERT_TRUE(para);
    EXPECT_EQ(para->ParaMode, 1);
    QStringList offered;
    for (QWidget *button : para->plGridButtons->Buttons())
        offered << button->objectName();
    for (const char *name : {"btnDeclareTime", "btnParaOrgs", "btnParaUnits", "btnParaSports"})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(name))) << name;
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabEnrollYear);
    EXPECT_EQ(para->edtEnrollYear->text(), QStringLiteral("2026"));
    EXPECT_TRUE(para->plEnrollYear->isEnabled());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-athlete-year.png"));

    QTest::mouseClick(para->btnParaUnits, Qt::LeftButton);
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabUnits);
    EXPECT_EQ(para->lbFormTitle->text(), QStringLiteral("注册申报单位设置"));
    EXPECT_GT(para->ListOrgUnits->count(), 1);
    EXPECT_FALSE(para->edtOldUnitName->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-units.png"));

    QTest::mouseClick(para->btnParaOrgs, Qt::LeftButton);
    EXPECT_EQ(para->edtOrgID->text(), QStringLiteral("320100"));
    EXPECT_FALSE(para->imgOrg_Logo->pixmap().isNull());
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-orgs.png"));
    QTest::mouseClick(para->btnParaSports, Qt::LeftButton);
    EXPECT_GT(para->ListOrgSports->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-sports.png"));
}

// Each page's save as the demo manager makes it: the demo service takes every one.
TEST_F(ParaScreenTest, DemoSavesSucceed)
{
    TFrmPara *para = OpenDemoParameters();
    ASSERT_TRUE(para);
    standIn->ClearRequests();

    // The athlete year's birth-year limit.
    Retype(para->edtMinBirthYear, QStringLiteral("2009"));
    ASSERT_EQ(RequestsOf(QStringLiteral("APP_EnrollYear_Para")).size(), 1u);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_EnrollYear_Para"))[0].decoded.value("fieldvalue", ""), "2009");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();

    // An organisation value, once the column's double-click has unlocked the page.
    QTest::mouseClick(para->btnParaOrgs, Qt::LeftButton);
    QWidget *column = para->plGridButtons;
    UserDoubleClick(column, QPoint(column->width() / 2, column->height() - 5));
    ASSERT_TRUE(para->plOrgPara->isEnabled());
    auto *age = qobject_cast<QLineEdit *>(para->OrgParaControl(QStringLiteral("edtMaxEnrollAge")));
    ASSERT_TRUE(age);
    Retype(age, QStringLiteral("17"));
    const auto orgPosts = RequestsOf(QStringLiteral("APP_Org_Set_Para"));
    ASSERT_EQ(orgPosts.size(), 1u);
    EXPECT_EQ(orgPosts[0].decoded.value("fieldname", ""), "MaxEnrollAge");
    EXPECT_EQ(orgPosts[0].decoded.value("fieldvalue", ""), "17");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();

    // A new registration unit.
    QTest::mouseClick(para->btnParaUnits, Qt::LeftButton);
    Choose(para->cmbUnitType, 0);
    Focus(para->edtOrgUnitName);
    TypeText(para->edtOrgUnitName, QStringLiteral("演示市第二中学"));
    Focus(para->edtShortName);
    TypeText(para->edtShortName, QStringLiteral("二中"));
    QTest::mouseClick(para->btnAddUnit, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_Org_Set_Para")).size(), 2u);
    EXPECT_TRUE(para->edtOrgUnitName->text().isEmpty());
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();

    // A registration sport chosen from the base list, after the question.
    QTest::mouseClick(para->btnParaSports, Qt::LeftButton);
    dialogs->answers << DialogService::Yes;
    Choose(para->cmbSportBase, 2);
    EXPECT_EQ(dialogs->questions.size(), 1);
    const auto sportPosts = RequestsOf(QStringLiteral("APP_Org_Set_Para"));
    ASSERT_EQ(sportPosts.size(), 3u);
    EXPECT_EQ(sportPosts[2].decoded.value("functype", ""), "3");
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
}

// The competition-rules mode from the same item: no game handed over, so the games of the last
// five registration years are offered and none is chosen; the pages come later.
TEST_F(ParaScreenTest, DemoCompetitionRulesOpen)
{
    TFrmPara *para = OpenDemoParameters(QStringLiteral("gbtnEntry_Para"));
    ASSERT_TRUE(para);
    EXPECT_EQ(para->ParaMode, 3);
    EXPECT_EQ(para->lbFormTitle->text(), QStringLiteral("赛事竞赛规程设置"));
    EXPECT_EQ(para->Control_OrgInfo->currentWidget(), para->tabGames);
    EXPECT_TRUE(para->plGridButtons->isHidden());
    EXPECT_TRUE(para->plGame_Select->isVisible());
    EXPECT_TRUE(para->plNewGame->isVisible());
    EXPECT_EQ(para->cmbGames->count(), 2);
    EXPECT_EQ(para->cmbGames->currentIndex(), -1);
    EXPECT_EQ(dm->PendingGameID, 0);
    EXPECT_TRUE(dialogs->messages.isEmpty()) << Messages().toStdString();
    QCoreApplication::processEvents();
    SaveScreenShot(main(), QStringLiteral("para-rules.png"));
}
