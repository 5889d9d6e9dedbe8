// The related-records menus and the game-result page of the athlete page, offscreen, against
// the service stand-in.
#include "GameResultFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QStringList EnabledRoleItems(TFrmAthlete &form)
{
    QStringList names;
    for (const char *name : {"mInfo_ResultTest", "mInfo_ResultLevel", "mInfo_ResultCulture", "mInfo_ResultGame",
                             "mInfo_AthleteLevel", "mInfo_AthleteResume", "mInfo_AthleteFamily", "mInfo_AthleteMedical",
                             "mAthleteFitness_School", "mRequest_AthleteLevel"})
        if (form.findChild<QAction *>(QString::fromLatin1(name))->isEnabled())
            names << QString::fromLatin1(name);
    return names;
}

} // namespace

TEST_F(GameResultTest, SchoolMenuFollowsTheRole)
{
    const QStringList all{"mInfo_ResultTest",      "mInfo_ResultLevel",   "mInfo_ResultCulture", "mInfo_ResultGame",
                          "mInfo_AthleteLevel",    "mInfo_AthleteResume", "mInfo_AthleteFamily", "mInfo_AthleteMedical",
                          "mAthleteFitness_School"}; // a hidden action reads as disabled: the level request here
    const struct
    {
        int userType, power;
        QStringList enabled;
    } cases[] = {{30, 0, {"mInfo_ResultTest", "mAthleteFitness_School"}},
                 {30, 1, {"mInfo_AthleteMedical"}},
                 {30, 2, all},
                 {30, 4, {"mInfo_ResultCulture"}},
                 {30, 5, {"mInfo_ResultCulture"}},
                 {23, 0, all},
                 {22, 9, {}}};
    for (const auto &c : cases) {
        form->UserType = c.userType;
        dm->UserPower = c.power;
        form->pmInfoEntry_SchoolPopup();
        EXPECT_EQ(EnabledRoleItems(*form), c.enabled) << c.userType << "/" << c.power;
    }
    // The import item and the separators keep their state whatever the role.
    EXPECT_TRUE(form->mAthleteImport->isEnabled());

    // A sports school: the test, outline, culture, level and fitness items give way to the level request.
    dm->OrgFuncType = 6;
    form->UserType = 30;
    dm->UserPower = 2;
    form->pmInfoEntry_SchoolPopup();
    for (QAction *hidden : {form->mInfo_ResultTest, form->mInfo_ResultLevel, form->mInfo_ResultCulture,
                            form->mInfo_AthleteLevel, form->mAthleteFitness_School})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_TRUE(form->mRequest_AthleteLevel->isVisible());
    EXPECT_TRUE(form->mInfo_ResultGame->isVisible());
    EXPECT_TRUE(form->mRequest_AthleteLevel->isEnabled());
    form->UserType = 22;
    form->pmInfoEntry_SchoolPopup();
    EXPECT_FALSE(form->mRequest_AthleteLevel->isEnabled());
    dm->OrgFuncType = 1;
    form->pmInfoEntry_SchoolPopup();
    EXPECT_TRUE(form->mInfo_ResultTest->isVisible());
    EXPECT_FALSE(form->mRequest_AthleteLevel->isVisible());
}

TEST_F(GameResultTest, InfoEntryButtonOpensTheMenuItsKindNames)
{
    form->InfoEntryKind = 0;
    EXPECT_EQ(form->btnInfoEntryClick(), nullptr);
    form->InfoEntryKind = 1;
    QMenu *menu = form->btnInfoEntryClick();
    EXPECT_EQ(menu, form->pmInfoEntry_Enroll);
    menu->close();
    form->InfoEntryKind = 2;
    menu = form->btnInfoEntryClick();
    EXPECT_EQ(menu, form->pmInfoEntry_School);
    EXPECT_EQ(form->LastPopupPosition, form->btnInfoEntry->mapToGlobal(QPoint(40, 20)));
    menu->close();
    QStringList texts;
    for (QAction *item : form->pmInfoEntry_Enroll->actions())
        texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(texts, QStringList({"年度赛事体能测试成绩管理", "年度赛事文化测试成绩管理", "-", "批量导入运动员资料"}));
}

TEST_F(GameResultTest, FitnessItemHandsTheListedAthletesToTheEnrolmentWindow)
{
    TDM &d = *dm;
    d.ServerHost = QStringLiteral("org.example");
    d.ServerPort = 6818;
    d.UserID = QStringLiteral("13800000030");
    d.StaffID = QStringLiteral("S9");
    d.Unit = QStringLiteral("市体校");
    d.SchoolID = QStringLiteral("X01");
    d.SchoolName = QStringLiteral("一体校");
    d.OrgName = QStringLiteral("体育局");
    d.ServerYear = QStringLiteral("2026");
    d.UserPower = 3;

    // Nothing listed: nothing is loaded or called.
    form->mInfo_FitnessClick(nullptr);
    EXPECT_EQ(host->loads, 0);
    EXPECT_TRUE(TakeLog().isEmpty());

    // Without the library the item stops silently.
    AddAthlete(QStringLiteral("A1"), QStringLiteral("张三"));
    AddAthlete(QStringLiteral("A2"), QStringLiteral("李四"));
    AddAthlete(QStringLiteral("O'1"), QStringLiteral("王五"));
    host->libraryPresent = false;
    form->mInfo_FitnessClick(nullptr);
    EXPECT_EQ(host->loads, 1);
    EXPECT_TRUE(TakeLog().isEmpty());
    host->libraryPresent = true;

    const struct
    {
        int flag;
        QString who;
        int power;
    } cases[] = {{25, "S9", 53},
                 {20, "市体校|||S9", 83},
                 {34, "市体校|||S9", 83},
                 {30, "市体校|X01|一体校|S9", 73},
                 {23, "市体校|X01|一体校|S9", 93},
                 {22, "S9", 3}};
    for (const auto &c : cases) {
        d.UserFlag = c.flag;
        form->mInfo_FitnessClick(nullptr);
        EXPECT_EQ(TakeLog(),
                  QStringList({"Bramlet.SetOrgServer(org.example,6818)",
                               QString("Bramlet.SetUserID(100,13800000030,%1,%2)").arg(c.who).arg(c.power),
                               "Bramlet.SetGame(0,,2026)", "Bramlet.SetTitle(体育局--身体机能素质测试成绩管理)",
                               "Bramlet.SetQueryAddon( a.fGlid in ('A1','A2','O''1' ))",
                               "Bramlet.GoFitnessResult_Athlete(4,)"}))
            << c.flag;
    }
    // Managing: the opener's game allows entry, or a power above 9; the shown athlete goes along.
    form->EnableInfo = true;
    form->CurrentAthleteID = QStringLiteral("A2");
    form->mInfo_FitnessClick(nullptr);
    EXPECT_EQ(TakeLog().last(), QStringLiteral("Bramlet.GoFitnessResult_Athlete(3,A2)"));
}

TEST_F(GameResultTest, GameResultPageIsResetOnItsFirstUseOnly)
{
    form->chkGameAthlete->setChecked(true);
    form->chkGameRemark->setChecked(true);
    form->SkipColumnBoxes[0]->setChecked(true);
    form->edtResults->setPlainText(QStringLiteral("旧的\n行"));
    form->ResultTitleChosen = true;
    form->ResultColumns = QStringList{QStringLiteral("运动员姓名")};
    dm->UserFlag = 23;
    form->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->ActivePage(), form->tabGameResult);
    EXPECT_FALSE(form->chkGameAthlete->isChecked());
    EXPECT_TRUE(form->chkGameRemark->isChecked()); // the remark and skip boxes keep their ticks
    EXPECT_TRUE(form->SkipColumnBoxes[0]->isChecked());
    EXPECT_EQ(form->edtResults->toPlainText(), QStringLiteral("【】\n "));
    EXPECT_FALSE(form->ResultTitleChosen);
    EXPECT_TRUE(form->ResultColumns.isEmpty());
    EXPECT_FALSE(form->chkGameSport->isEnabled());
    EXPECT_TRUE(form->plGameResultEntry->isHidden());

    // Later visits keep the memo; a new opening resets again, a sports school to single entry.
    form->edtResults->setPlainText(QStringLiteral("【】\n张三"));
    form->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->edtResults->toPlainText(), QStringLiteral("【】\n张三"));
    form->OpenAthleteForm(30, QStringLiteral("S1"), 12, 0);
    dm->UserFlag = 30;
    dm->OrgFuncType = 6;
    form->mInfo_ResultGameClick(nullptr);
    EXPECT_EQ(form->edtResults->toPlainText(), QStringLiteral("【】\n "));
    EXPECT_TRUE(form->chkGameSport->isEnabled());
    EXPECT_FALSE(form->plGameResultEntry->isHidden());
    EXPECT_TRUE(form->plResultEntry->isHidden());
    EXPECT_FALSE(form->plGameResultInfo->isEnabled());
}

TEST_F(GameResultTest, ReturningFromTheTestPageEndsThePrintSelection)
{
    for (QWidget *page : {form->tabTestResult, form->tabCultrueResult}) {
        form->ShowPage(page);
        form->PrintSelectMode = true;
        form->ListCheckMode = true;
        form->btnToEntryClick();
        EXPECT_EQ(form->ActivePage(), form->tbEntry);
        const bool fromTest = page == form->tabTestResult;
        EXPECT_EQ(form->PrintSelectMode, !fromTest) << page->objectName().toStdString();
        EXPECT_EQ(form->ListCheckMode, !fromTest);
    }
}
