// The registration report menus as a user opens them: their items in order, what each user may
// use, the buttons that drop them and the boxes a double click clears.
#include "DoubleClickBox.h"
#include "GamesFixture.h"
#include "MenuClicks.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>

namespace {

// Opens the two report menus of the form through its own buttons and checks what they hold, who
// may use what, and when a list is refused. Button() puts a dashboard button where it can be
// clicked; a test sets the flag and power on dm, clicks, then reads actions by object name through
// Entry(). Those dm values have to be in place before the click, since the expected state is that
// of the opening menu. The form and its menus live through a whole test, so a loop hides the menu
// before its next case.
class EnrollMenuTest : public GamesTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because the next lines write through dm and form, which this
        // class never assigns itself.
        GamesTest::SetUp();
        dm->OrgName = QStringLiteral("市体育局");
        form->EnrollYear = QStringLiteral("2026");
    }

    void TearDown() override
    {
        // A failed ASSERT leaves the test body at once and skips its own hide(), but TearDown
        // still runs. Hiding here closes a popup left open that way; findChildren searches
        // recursively, so submenus are covered too.
        for (QMenu *menu : form->findChildren<QMenu *>())
            menu->hide();
        // Comes last because the loop above still needs the form.
        GamesTest::TearDown();
    }

    // The menu as lines: "name caption", "-" for a separator, a submenu's items indented.
    static QStringList Listing(const QMenu *menu, const QString &indent = QString())
    {
        // Walks the actions in menu order and calls itself for submenus, so one flat list records
        // both order and nesting. Disabled and hidden actions are listed as well, which keeps the
        // result independent of the user's rights.
        QStringList lines;
        for (QAction *action : menu->actions()) {
            // Tested first so that a separator gives just the dash at its level, such as "  -"
            // inside a submenu, and never a line with a name and caption.
            if (action->isSeparator()) {
                lines << indent + u'-';
                continue;
            }
            lines << indent + action->objectName() + u' ' + action->text();
            // A submenu's lines come right after its title line, two spaces deeper: "mListEnroll
            // ..." is followed by "  mEnroll_List_New ...". Plain items have no menu and end the
            // recursion.
            if (action->menu())
                lines << Listing(action->menu(), indent + QStringLiteral("  "));
        }
        return lines;
    }

    // A dashboard button where the user can click it.
    QAbstractButton *Button(const char *name)
    {
        // value() gives a null pointer for a name that is not in the map, so a corner button is
        // found by falling through to the second lookup.
        QAbstractButton *button = form->GridButtons.value(QLatin1String(name));
        if (!button)
            button = form->CornerButtons.value(QLatin1String(name));
        // An unknown name comes back as null, which callers can stop on with ASSERT_NE.
        if (!button)
            return nullptr;
        // setParent() hides a widget when its parent changes, so show() has to follow it. The
        // geometry is set after the move because it counts from the new parent's corner.
        button->setParent(form->LayoutForm);
        // The fixed spot matters to the position check on the menus: a point at (40, 20) lies
        // inside this 150 by 36 button.
        button->setGeometry(30, 40, 150, 36);
        button->show();
        return button;
    }

    // Callers use the returned action unchecked, so a name passed here has to be one the menus
    // really hold.
    QAction *Entry(const char *name) const { return form->MenuAction(QLatin1String(name)); }
};

} // namespace

// Compares whole lists, so an item added, dropped, renamed or moved fails the test; a deliberate
// menu change has to be made here too. No button is clicked, so this is the content before a menu
// is opened.
TEST_F(EnrollMenuTest, BothMenusHoldTheirItemsInOrder)
{
    // Object names are part of each line because the other tests find and click items by them, not
    // by caption.
    EXPECT_EQ(Listing(form->pmReport_Enroll), (QStringList{
                                                  "mListEnroll 首次注册申报报表",
                                                  "  mEnroll_List_New 首次注册申报汇总表(上交表)",
                                                  "  mEnroll_List_New_1 首次注册申报资料不全清单",
                                                  "  mEnroll_List_New_2 首次注册审核退回清单",
                                                  "  mEnroll_List_New_3 首次注册审核结果清单",
                                                  "  MenuItem37 首次注册审核通过清单",
                                                  "  MenuItem128 首次注册外地户籍运动员名单",
                                                  "  -",
                                                  "  mEnroll_Total_New 首次注册申报统计表(单位)",
                                                  "  mEnroll_Total_New_1 首次注册申报统计表(项目)",
                                                  "  mEnroll_Total_New_2 首次注册申报统计表(出生年份)",
                                                  "  mEnroll_Total_New_3 首次注册审核统计表(单位)",
                                                  "  mEnroll_Total_New_4 首次注册审核统计表(项目)",
                                                  "-",
                                                  "mListConfirm 年度确认申报报表",
                                                  "  mEnroll_List_Confirm 年度确认申报汇总表(上交表)",
                                                  "  mEnroll_List_Confirm_1 年度确认申报身份资料不全清单",
                                                  "  mEnroll_List_Confirm_2 年度确认审核结果清单",
                                                  "  MenuItem58 年度确认审核通过清单",
                                                  "  mListhChangeEvent 年度转项申请汇总表",
                                                  "  -",
                                                  "  mDeclareList_New 年度确认申报统计表(单位)",
                                                  "  MenuItem2 年度确认申报统计表(项目)",
                                                  "  MenuItem3 年度确认审核统计表(单位)",
                                                  "  MenuItem4 年度确认审核统计表(项目)",
                                                  "-",
                                                  "mListTotal 年度运动员统计表",
                                                  "  MenuItem6 当年可参赛运动员统计表(单位)",
                                                  "  MenuItem8 当年可参赛运动员统计表(项目)",
                                                  "  mEnroll_Total_Grade 当年可参赛运动员统计表(学籍年级)",
                                                  "  mEnroll_Total_School_Grade 当年可参赛运动员统计表(就读学校+年级)",
                                                  "  mEnroll_Total_School_Sport 当年注册运动员统计表(体校+队伍)",
                                                  "  mEnroll_Total_School_Sport2 当年注册运动员统计表(非体校+队伍)",
                                                  "  mEnroll_Total_Age 当年可参赛运动员统计表(参赛年龄)",
                                                  "  mEnroll_Total_Declare_Age 当年已申报运动员统计表(参赛年龄)",
                                                  "  mEnroll_Total_PrintCard 年度需制证运动员统计表",
                                                  "-",
                                                  "mListAthlete 运动员分类名单",
                                                  "  MenuItem9 无参赛年龄运动员汇总清单",
                                                  "  MenuItem10 外地户籍运动员汇总清单",
                                                  "  MenuItem12 优秀队运动员汇总清单",
                                                  "  MenuItem13 已交流运动员汇总清单",
                                                  "  MenuItem14 双计分运动员汇总清单",
                                                  "  MenuItem1 身份证即将到期运动员清单",
                                                  "  -",
                                                  "  mBonageList 参赛年龄采集序号姓名对照表",
                                                  "  mBoneageList_Today 当天参赛年龄采集序号姓名对照表",
                                                  "  -",
                                                  "  mListNationEnroll 全国注册运动员汇总清单",
                                                  "  mListFitnessOK 年度体能测试成绩汇总名单",
                                                  "  mListCultureOK 年度文化测试成绩汇总名单",
                                                  "  mListFitnessCulture1 年度体能测试及文化考试汇总名单",
                                                  "  -",
                                                  "  mAthleteList_Game 当年可参赛运动员汇总名单",
                                                  "  mAthelteList_NoGame 当年不可参赛运动员汇总名单",
                                                  "-",
                                                  "mRequestList 年度注册变更名单",
                                                  "  MenuItem176 年度转项名单",
                                                  "  MenuItem177 年度交流名单",
                                                  "  MenuItem178 年度协议计分（双计分）名单",
                                                  "  MenuItem179 年度“示范基地”联合培养名单",
                                                  "-",
                                                  "mListAthleteCard 注册证制证名单",
                                                  "  mListPrintCard 注册证信息名单",
                                                  "  mListPrintCard1 注册证信息名单-前半部",
                                                  "  mListPrintCard2 注册证信息名单-后半部",
                                                  "  mListPrintCard_New 注册证信息名单(新注册)",
                                                  "  mListPrintCard_Again 注册证信息名单(补制证)",
                                                  "  mListPrintCard_New1 注册证信息名单(新注册-前半部)",
                                                  "  mListPrintCard_New2 注册证信息名单(新注册-后半部)",
                                              }));
    // The same caption can belong to another object name here: the list to hand in is
    // mEnroll_List_New in the first menu and MenuItem7 in this one. The counts by unit found in
    // the first menu have no entry here.
    EXPECT_EQ(Listing(form->pmReport_Declare), (QStringList{
                                                   "MenuItem74 首次注册申报报表",
                                                   "  MenuItem7 首次注册申报汇总表(上交表)",
                                                   "  MenuItem11 首次注册申报资料不全清单",
                                                   "  MenuItem15 首次注册审核退回清单",
                                                   "  MenuItem16 首次注册审核结果清单",
                                                   "  MenuItem20 首次注册审核通过清单",
                                                   "  mListNonLocal 首次注册外地户籍运动员名单",
                                                   "-",
                                                   "MenuItem75 首次注册申报统计报表",
                                                   "  MenuItem35 首次注册申报统计表(项目)",
                                                   "  MenuItem36 首次注册申报统计表(出生年份)",
                                                   "  MenuItem38 首次注册审核统计表(项目)",
                                                   "-",
                                                   "MenuItem76 年度确认申报报表",
                                                   "  MenuItem40 年度确认申报汇总表(上交表)",
                                                   "  MenuItem41 年度确认申报身份资料不全清单",
                                                   "  MenuItem42 年度确认审核结果清单",
                                                   "  MenuItem21 年度确认审核通过清单",
                                                   "  MenuItem18 年度转项申请汇总表",
                                                   "-",
                                                   "MenuItem77 年度确认申报统计报表",
                                                   "  MenuItem45 年度确认申报统计表(项目)",
                                                   "  MenuItem47 年度确认审核统计表(项目)",
                                                   "-",
                                                   "MenuItem78 年度注册运动员统计报表",
                                                   "  MenuItem50 当年可参赛运动员统计表(项目)",
                                                   "  mDeclare_Total_Grade 当年可参赛运动员统计表(学籍年级)",
                                                   "  mDeclare_Total_SchoolSport 当年注册运动员统计表(体校+队伍)",
                                                   "  mDeclare_Total_SchoolSport1 当年注册运动员统计表(非体校+队伍)",
                                                   "-",
                                                   "MenuItem79 运动员分类汇总名单",
                                                   "  MenuItem51 无参赛年龄运动员汇总清单",
                                                   "  MenuItem52 外地户籍运动员汇总清单",
                                                   "  MenuItem53 优秀队运动员汇总清单",
                                                   "  MenuItem54 双计分运动员汇总清单",
                                                   "  mListExchangeOut 已交流运动员汇总清单(交流转出)",
                                                   "  mListExchangeIn 已交流运动员汇总清单(交流转入)",
                                                   "  MenuItem56 身份证即将到期运动员清单",
                                                   "  mListNationEnroll_Unit 全国注册运动员汇总名单",
                                                   "  mListFitnessOK1 年度体能测试成绩汇总名单",
                                                   "  mListCultureOK1 年度文化测试成绩汇总名单",
                                                   "  mListFitnessCulture 年度体能测试及文化考试汇总名单",
                                               }));
}

// Goes through pairs of flag and power and checks which parts of the menu are enabled after each
// opening. The rows 22/9, 20/9 and 34/9 share a power and differ in flag, which shows that the
// power alone enables nothing.
TEST_F(EnrollMenuTest, TheOrganisationMenuEnablesBySessionWhenItOpens)
{
    const struct
    {
        int flag, power;
        // Expected states: lists covers three top submenus, athletes the athlete submenu, boneAge
        // two items inside it, cards the card submenu. The rights do not simply grow with the
        // power: 22/5 gets the cards and nothing else of these, 22/6 everything but the cards.
        bool lists, athletes, boneAge, cards;
    } cases[] = {
        {22, 9, true, true, true, true},     {22, 10, true, true, true, true},    {22, 6, true, true, true, false},
        {22, 8, true, true, true, false},    {22, 3, false, true, true, false},   {22, 4, false, true, true, false},
        {22, 5, false, false, false, true},  {22, 2, false, false, false, false}, {20, 9, false, false, false, false},
        {34, 9, false, false, false, false}, {23, 6, false, false, false, false},
    };
    QAbstractButton *button = Button("gbtnReport_Enroll");
    ASSERT_NE(button, nullptr);
    // All rows use the same form, so the state must be worked out anew at each opening. Cards, for
    // example, are on at 22/10, off at 22/6 and on again at 22/5.
    for (const auto &c : cases) {
        // Failures inside the loop are reported with the pair, such as "22/9".
        SCOPED_TRACE(std::to_string(c.flag) + "/" + std::to_string(c.power));
        dm->UserFlag = c.flag;
        dm->UserPower = c.power;
        QTest::mouseClick(button, Qt::LeftButton);
        // An ASSERT, because with the menu still closed the checks below would read the state of
        // an earlier row.
        ASSERT_TRUE(form->pmReport_Enroll->isVisible());
        for (const char *name : {"mListEnroll", "mListConfirm", "mListTotal"})
            EXPECT_EQ(Entry(name)->isEnabled(), c.lists) << name;
        // An action keeps its own enabled state whatever its parent submenu has, so the submenu
        // and the two items inside it are checked separately.
        EXPECT_EQ(Entry("mListAthlete")->isEnabled(), c.athletes);
        EXPECT_EQ(Entry("mBonageList")->isEnabled(), c.boneAge);
        EXPECT_EQ(Entry("mBoneageList_Today")->isEnabled(), c.boneAge);
        EXPECT_EQ(Entry("mListAthleteCard")->isEnabled(), c.cards);
        // Expected in every row, even for 20/9 where the other checked entries are disabled.
        EXPECT_TRUE(Entry("mRequestList")->isEnabled());
        // The next row's visibility check proves its click only if the menu is closed by then.
        form->pmReport_Enroll->hide();
    }
}

// Checks that the grid button and the corner button of a report open one shared menu object, and
// that the bone-age items are shown to the same users through both.
TEST_F(EnrollMenuTest, GridAndCornerButtonsDropTheSameMenusAtTheClickedButton)
{
    const struct
    {
        const char *button;
        QMenu *menu;
    } cases[] = {{"gbtnReport_Enroll", form->pmReport_Enroll},
                 {"btnReport_Enroll", form->pmReport_Enroll},
                 {"gbtnReport_Declare", form->pmReport_Declare},
                 {"btnReport_Declare", form->pmReport_Declare}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        QAbstractButton *button = Button(c.button);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(c.menu->isVisible());
        // The menu opens 40 right and 20 down from the button's corner. With the button at (30,
        // 40) that is (70, 60) in LayoutForm. Qt shifts a popup that would leave the screen, so
        // the equality also needs room for the menu there.
        EXPECT_EQ(c.menu->pos(), button->mapToGlobal(QPoint(40, 20)));
        // Neighbouring cases share a menu; left open, it would let the second button pass without
        // doing anything.
        c.menu->hide();
    }
    // The bone-age tables show for the collecting managers, through either button.
    for (const char *name : {"gbtnReport_Enroll", "btnReport_Enroll"}) {
        // Only the first entry spells out std::tuple, which fixes the element type for the braces
        // after it. Powers 3, 4, 6 and 9 show the items under flag 22, while 20/6 has a fitting
        // power but another flag.
        for (const auto &[flag, power, shown] : {std::tuple{22, 3, true},
                                                 {22, 4, true},
                                                 {22, 5, false},
                                                 {22, 6, true},
                                                 {22, 9, true},
                                                 {22, 2, false},
                                                 {20, 6, false}}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(flag) + "/" + std::to_string(power));
            // Set before the click, since the items' visibility is expected to follow the session
            // at the time of opening.
            dm->UserFlag = flag;
            dm->UserPower = power;
            QTest::mouseClick(Button(name), Qt::LeftButton);
            // This reads the action's own visible property, not whether it is on the screen, so
            // the submenu around it need not be opened.
            EXPECT_EQ(Entry("mBonageList")->isVisible(), shown);
            EXPECT_EQ(Entry("mBoneageList_Today")->isVisible(), shown);
            form->pmReport_Enroll->hide();
        }
    }
}

// Clearing a box by double click must stay local: the box ends up without a choice and the service
// hears nothing of it.
TEST_F(EnrollMenuTest, DoubleClickClearsTheUnitAndSportBoxes)
{
    for (QComboBox *box : {form->cmbUnit, form->cmbSport}) {
        SCOPED_TRACE(box->objectName().toStdString());
        // Drops what was recorded before, so that a request found below can only come from this
        // box.
        standIn->ClearRequests();
        EXPECT_TRUE(DoubleClickClearsBox(box));
        // Keeps the event loop running for a moment. Without it a request sent with a delay would
        // arrive after the check and go unnoticed.
        QTest::qWait(50);
        EXPECT_TRUE(standIn->Requests().empty());
    }
}

// Three rounds on one form: no condition at all, a sport without a unit for a list that insists on
// the unit, and the same sport for a list that accepts it. Messages are cleared between rounds so
// that each check sees its own.
TEST_F(EnrollMenuTest, AnOrganisationListWithoutConditionsIsRefusedAndNothingPrints)
{
    form->cmbUnit->clear();
    form->cmbSport->clear();
    form->cmbUnit->addItems({QStringLiteral("一中"), QStringLiteral("二中")});
    // Needed after addItems(): an empty combo box selects its first entry when items are added, so
    // "一中" would otherwise count as a chosen unit.
    form->cmbUnit->setCurrentIndex(-1);
    QAbstractButton *button = Button("gbtnReport_Enroll");
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(ClickMenuPath(form->pmReport_Enroll, {"mListEnroll", "mEnroll_List_New"}));
    // Compares the whole list, so a second message would fail as well as a different one.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请至少选择一个报表条件，注册单位或注册项目！")});
    EXPECT_FALSE(form->pmReport_Enroll->isVisible());
    // The card lists' half lists ask for a unit of their own.
    dialogs->messages.clear();
    // Power 5 is the one that enables the card submenu while the other lists are off, as the row
    // 22/5 above shows.
    dm->UserPower = 5;
    form->cmbSport->addItem(QStringLiteral("游泳"));
    // With a sport chosen, the earlier refusal for lack of a unit or sport no longer applies; the
    // unit box is still at -1.
    form->cmbSport->setCurrentIndex(0);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(ClickMenuPath(form->pmReport_Enroll, {"mListAthleteCard", "mListPrintCard1"}));
    // The wording names the unit alone, which tells this refusal from the general one above.
    EXPECT_EQ(dialogs->messages, QStringList{QStringLiteral("请至少选择一个报表条件，注册单位！")});
    // No library is bound here: a list that passes its check prints nothing and says nothing.
    dialogs->messages.clear();
    QTest::mouseClick(button, Qt::LeftButton);
    // The conditions are unchanged from the round before. Only the item differs: the full card
    // list is content with the sport, where its first half was refused.
    ASSERT_TRUE(ClickMenuPath(form->pmReport_Enroll, {"mListAthleteCard", "mListPrintCard"}));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}
