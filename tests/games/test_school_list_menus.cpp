// The attendance, gun and coach plan template menus as a user opens them: their items in order,
// the buttons that drop them at the button, and the template items that do nothing.
#include "GamesFixture.h"
#include "LaunchHost.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

class SchoolListMenuTest : public GamesTest
{
protected:
    void SetUp() override
    {
        GamesTest::SetUp();
        host = std::make_unique<TLaunchHost>();
    }

    void TearDown() override
    {
        host.reset();
        GamesTest::TearDown();
    }

    // "name caption" per item, "-" with the separator's text, the tag where one is set.
    static QStringList Entries(const QMenu *menu)
    {
        QStringList out;
        for (const QAction *a : menu->actions()) {
            QString line = a->isSeparator() ? "- " + a->text() : a->objectName() + ' ' + a->text();
            if (a->data().isValid())
                line += " #" + a->data().toString();
            out << line;
        }
        return out;
    }

    // The button placed on the page and clicked as a user does.
    void ClickAndExpect(QAbstractButton *button, QMenu *menu)
    {
        ASSERT_NE(button, nullptr);
        button->setParent(form->LayoutForm);
        button->setGeometry(30, 40, 150, 36);
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(menu->isVisible()) << button->objectName().toStdString();
        EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(40, 20))) << button->objectName().toStdString();
        menu->hide();
    }

    std::unique_ptr<TLaunchHost> host;
};

} // namespace

TEST_F(SchoolListMenuTest, MenusHoldTheirItemsInOrder)
{
    EXPECT_EQ(Entries(form->pmReport_Attendance),
              QStringList({"mAttendace_Detail_Today 当日考勤明细表", "mAttendance_Abnormal_Today 当日考勤异常表",
                           "- ", "mAttendance_Detail_Date 指定日期考勤明细表",
                           "mAttendance_Abnormal_Date 指定日期考勤异常表", "- ",
                           "mAttendance_Details 指定时间段考勤明细汇总表", "mAttendance_Abnormal 指定时间段考勤异常汇总表",
                           "mAttendance_Total 指定时间段考勤统计表"}));
    EXPECT_EQ(Entries(form->pmReport_Gun),
              QStringList({"mGunInfoList 打印枪支管理登记表", "mGunPaper 打印枪支订购明细表",
                           "mGunBuyPlanList 打印枪支订购明细表-附表", "mGunBuyPlanTotal 打印枪支订购汇总表"}));
    EXPECT_EQ(Entries(form->pmCoachPlan_Template),
              QStringList({"mPlan_Year 年度训练计划 #1", "mPlan_Week 周训练计划 #2", "mPlan_Course 课时训练计划 #3",
                           "mSummary_Year 年度训练总结 #5", "mSummary_Stage 阶段训练总结 #6", "mSummary_Week 周训练小结 #7",
                           "mPlan_Summer 夏训工作计划 #4", "mPlan_Summer_Stage 夏训阶段工作计划 #0",
                           "mPlan_Winter 冬训工作计划 #0", "mPlan_Winter_Stage 冬训阶段工作计划 #0"}));
}

TEST_F(SchoolListMenuTest, EachButtonDropsItsMenuAtTheButton)
{
    const struct
    {
        const char *button;
        QMenu *menu;
    } openers[] = {
        {"btnReportAttendance", form->pmReport_Attendance},   {"gbtnReportAttendance", form->pmReport_Attendance},
        {"btnReport_Gun", form->pmReport_Gun},                {"gbtnReport_Gun", form->pmReport_Gun},
        {"btnCoachPlanTemplate", form->pmCoachPlan_Template}, {"gbtnCoachPlanTemplate", form->pmCoachPlan_Template},
    };
    for (const auto &o : openers) {
        const QString name = QString::fromLatin1(o.button);
        QAbstractButton *button = form->CornerButtons.value(name);
        if (!button)
            button = form->GridButtons.value(name);
        ClickAndExpect(button, o.menu);
    }
}

TEST_F(SchoolListMenuTest, SummerAndWinterPlansDoNothing)
{
    standIn->ClearRequests();
    for (const char *name : {"mPlan_Summer", "mPlan_Summer_Stage", "mPlan_Winter", "mPlan_Winter_Stage"}) {
        QAction *item = form->MenuAction(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->isEnabled()) << name;
        item->trigger();
    }
    // Not even the server's date is asked.
    EXPECT_TRUE(standIn->Requests().empty());
    EXPECT_TRUE(host->Calls.isEmpty()) << host->Calls.join('|').toStdString();
}

// A school manager of an organisation that is no school finds the attendance button on the
// sports-school item with attendance; no demo user is such a manager.
TEST_F(SchoolListMenuTest, AttendanceButtonOnTheSchoolItem)
{
    dm->UserFlag = 30;
    dm->OrgFuncType = 1;
    ServeGames(Json::array({{{"gametype", "98"},
                             {"gameid", "0"},
                             {"gamename", "体校运动员管理"},
                             {"enrollyear", "2026"},
                             {"enableattendance", "1"}}}));
    Load();
    ASSERT_TRUE(GridNames().contains("gbtnReportAttendance")) << GridNames().join(',').toStdString();
    QPushButton *button = form->GridButtons.value("gbtnReportAttendance");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(form->pmReport_Attendance->isVisible());
    form->pmReport_Attendance->hide();
}
