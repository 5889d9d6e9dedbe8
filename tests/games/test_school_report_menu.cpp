// The school report menu as a user opens it from the dashboard: its groups, items and
// separators, and the school module's statistics window at its end.
#include "GamesFixture.h"
#include "LaunchHost.h"

#include <QMenu>
#include <QTest>

namespace {

// Opens the menu on the games form with a launch host in place, so that a module started from it
// leaves its calls in ModuleCalls, where the test can read them.
class SchoolMenuTest : public GamesTest
{
protected:
    void SetUp() override
    {
        GamesTest::SetUp();
        // The call list is shared between tests, so it is emptied before the host is made; the
        // last test relies on its first entry being its own.
        ModuleCalls().clear();
        host = std::make_unique<TLaunchHost>();
        dm->SchoolID = QStringLiteral("SC0");
        dm->SchoolName = QStringLiteral("本校");
    }

    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, the host before the form it was made after.
        host.reset();
        GamesTest::TearDown();
    }

    // A menu's entries as "name caption", a separator as "name -", a submenu with its items.
    static QStringList Entries(const QMenu *menu)
    {
        // Puts names, captions, order, nesting and enabled state into one list of texts, so that a
        // single comparison covers them all. The function calls itself for a submenu, whose items
        // then stand in brackets after its caption.
        QStringList out;
        for (const QAction *a : menu->actions()) {
            QString line = a->objectName() + ' ' + (a->isSeparator() ? QStringLiteral("-") : a->text());
            // No expected entry carries this mark, so the comparison also demands that each entry,
            // separators included, is enabled.
            if (!a->isEnabled())
                line += QStringLiteral(" (off)");
            if (a->menu())
                line += " [" + Entries(a->menu()).join(", ") + "]";
            out << line;
        }
        return out;
    }

    std::unique_ptr<TLaunchHost> host;
};

} // namespace

TEST_F(SchoolMenuTest, GroupsInOrderWithTheOldEntryLast)
{
    // An entry added, renamed or moved has to be changed here too. The object names matter beyond
    // this test, since the print tests pick their items by them, for example MenuItem84 or
    // mList_Grade. Neighbouring literals join into one entry; only a comma outside the quotes
    // starts the next.
    EXPECT_EQ(Entries(form->pmReport_School),
              QStringList({"MenuItem83 全校运动员统计表 [MenuItem84 运动员统计表--按队伍, MenuItem85 "
                           "运动员统计表--按选送单位汇总, MenuItem86 运动员统计表--按在读年级, MenuItem87 "
                           "运动员统计表--按出生年份, MenuItem88 运动员统计表--按入校年份]",
                           "MenuItem89 -",
                           "MenuItem90 全校运动员分队伍统计表 [MenuItem91 运动员统计表--按队伍教练, MenuItem92 "
                           "运动员统计表--按队伍选送单位, MenuItem93 运动员统计表--按队伍在读年级, MenuItem94 "
                           "运动员统计表--按队伍出生年份, MenuItem95 运动员统计表--按队伍入校年份]",
                           "MenuItem96 -",
                           "MenuItem97 全校运动员参赛成绩汇总表 [MenuItem98 运动员参赛成绩统计表--全校汇总, "
                           "MenuItem99 运动员参赛成绩统计表--按队伍汇总, MenuItem100 "
                           "运动员参赛成绩统计表--按队伍及教练汇总, MenuItem101 运动员参赛成绩统计表--按选送单位汇总]",
                           "MenuItem102 -",
                           "MenuItem103 全校输送运动员统计表 [MenuItem104 运动员输送统计表-按队伍, MenuItem105 "
                           "运动员输送统计表-按输送单位, MenuItem106 运动员输送统计表--按队伍教练]",
                           "MenuItem107 -",
                           "MenuItem108 全校运动员分类花名册 [mList_Sport 按队伍分类运动员花名册, mList_Coach "
                           "按教练分类花名册, mList_Grade 按就读年级分类花名册, mList_Class "
                           "按就读班次分类花名册, mList_FromCounty 按选送镇区分类花名册, mList_Training "
                           "当前集训运动员名单, mList_Feed 历年输送运动员清单, mAthleteGraduated "
                           "历年已离校运动员清单, mList_Quality 按学生类别分类名单]",
                           "MenuItem118 教练员统计表--按队伍", "MenuItem119 -", "MenuItem120 旧版统计报表入口"}));
}

TEST_F(SchoolMenuTest, GridButtonDropsTheMenuAndTheLastItemOpensTheSchoolModule)
{
    QPushButton *button = form->GridButtons.value(QStringLiteral("gbtnReport_School"));
    ASSERT_NE(button, nullptr);
    // The button is put at a known place and shown, so that it can take the click and the menu's
    // position can be worked out.
    button->setParent(form->LayoutForm);
    button->setGeometry(30, 40, 150, 36);
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(form->pmReport_School->isVisible());
    // The menu drops at point (40, 20) inside the button, not at its lower edge. With the button
    // at (30, 40) that is (70, 60) within LayoutForm.
    EXPECT_EQ(form->pmReport_School->pos(), button->mapToGlobal(QPoint(40, 20)));

    // The last action is MenuItem120, the old entry, as the test above lays down.
    QAction *old = form->pmReport_School->actions().constLast();
    QTest::mouseClick(form->pmReport_School, Qt::LeftButton, {}, form->pmReport_School->actionGeometry(old).center());
    EXPECT_FALSE(form->pmReport_School->isVisible());
    ASSERT_FALSE(ModuleCalls().isEmpty());
    // Loading the module must be the first call recorded; the statistics window's name may appear
    // in any call of the list.
    EXPECT_EQ(ModuleCalls().constFirst(), QStringLiteral("LoadSchoolModule"));
    EXPECT_TRUE(ModuleCalls().join('|').contains(QStringLiteral("统计查询模块"))) << ModuleCalls().join('|').toStdString();
}
