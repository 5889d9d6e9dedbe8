// Team management as a sports school works it against the service stand-in: the coach tree's
// clicks, the team menu and buttons, the plan, national-training and line-up pages, and the
// team lists' deletes. The page is a shown window; clicks, double clicks and typing are real
// events on the real widgets.
#include "DataModuleFixture.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ShownPage.h"
#include "UForm_Athlete.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

Json Athlete(const char *id, const char *name, const char *sport)
{
    return {{"athleteid", id},   {"name", name},        {"status", "注册已审核"}, {"statusint1", "4"},
            {"enrolltype", "0"}, {"athletetype", "12"}, {"unit", "一中"},         {"sport", sport},
            {"gender", "男"},    {"birthyear", "2010"}};
}

Json Plan(const char *id, const char *title, const char *isFinished)
{
    return {{"schoolid", "SC1"},   {"planid", id},           {"plantype", "1"},       {"groupsport", "游泳组"},
            {"planyear", "2026"},  {"teamname", "一队"},     {"gamename", ""},        {"gameclass", ""},
            {"address", "杭州"},   {"startdate", "2026-03-01"}, {"enddate", "2026-03-20"}, {"counts1", "8"},
            {"counts2", "2"},      {"counts3", "1"},         {"remark", "集训"},      {"isfinished", isFinished},
            {"title", title},      {"details", "杭州\t2026-03-01"}};
}

Json Training(const char *id, const char *type, const char *person, const char *isFinished)
{
    return {{"schoolid", "SC1"},       {"trainingid", id},        {"type", type},
            {"trainingtype", "国家队集训"}, {"groupsport", "游泳组"}, {"trainingyear", "2026"},
            {"teamname", "国家队"},    {"athleteid", person},     {"address", "北京"},
            {"startdate", "2026-01-05"}, {"enddate", ""},         {"remark", ""},
            {"isfinished", isFinished}, {"title", person},        {"details", "北京"},
            {"name", "张三"}};
}

Json Lineup(const char *id, const char *name, const char *remark)
{
    return {{"gameClass", "全运会"},  {"gameName", "第十五届全运会"}, {"gameDate", "2025-11-09"}, {"gameAddr", "广州"},
            {"GameGroup", "男子"},    {"EventName", "100米"},         {"EventName1", "男子100米"}, {"gameResult", "52.1"},
            {"gameRank", ""},         {"RecordType", "前三名"},       {"ResultID", id},            {"SchoolID", "SC1"},
            {"athleteID", "A1"},      {"Name", name},                 {"Type", "9"},               {"SportName", "游泳"},
            {"Coaches", "王教练"},    {"Remark", remark}};
}

QRect ItemRect(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    return tree->visualItemRect(node);
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, ItemRect(tree, node).center());
}

void DoubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    const QPoint at = ItemRect(tree, node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

[[maybe_unused]] void ClickRow(QListWidget *list, int row)
{
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).topLeft() + QPoint(30, 8));
}

// A click on a row's own button; false when the row shows none.
[[maybe_unused]] bool ClickRowButton(QListWidget *list, int row)
{
    auto *look = qobject_cast<ListItemDelegate *>(list->itemDelegate());
    if (!look)
        return false;
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.font = list->font();
    option.widget = list;
    const QRect button = look->ButtonRect(option, list->model()->index(row, 0));
    if (button.isNull())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, button.center());
    return true;
}

// Typed as one key with its text, as an input method delivers Chinese.
[[maybe_unused]] void TypeInto(QWidget *field, const QString &text)
{
    QWidget *target = field;
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->isEditable())
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton);
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, text, Qt::NoModifier);
}

QAction *Item(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace

class TeamPageTest : public DataModuleTest
{
protected:
    void SetUp() override
    {
        DataModuleTest::SetUp();
        TDM &d = MakeDM();
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 30;
        d.UserPower = 9;
        d.OrgFuncType = 6;
        d.InfoType = 2;
        d.IsSchoolCoach = true;
        d.SchoolID = QStringLiteral("SC1");
        d.SchoolName = QStringLiteral("演示体校");
        d.ServerYear = QStringLiteral("2026");
        ServeFunctionPass(QStringLiteral("FP1"));
        for (const char *name :
             {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
              "APP_School_Get_ApproveStatusList", "APP_School_Get_FeedTypeList", "APP_Get_Nationality_List",
              "APP_Get_ApproveMsg_List", "APP_Get_AthleteFlag_List", "APP_Get_Delegation_Enroll",
              "APP_Get_Athlete_PhotoTitles", "APP_School_Get_ParaList"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Json::array({{{"sportname", "游泳"}, {"sportid", "7"}},
                                                    {{"sportname", "田径"}, {"sportid", "8"}}})));
        standIn->On(QStringLiteral("APP_School_Get_TrainTypeList"), [this](const RecordedRequest &) {
            return StandInReply::Rows(trainTypes);
        });
        standIn->OnSql(QStringLiteral("Info_Master_Group"),
                       StandInReply::Rows(Json::array(
                           {{{"GroupName", "游泳组"}, {"GroupName1", "游泳组"}, {"Sport", "游泳"}, {"StaffID", "C1"},
                             {"Name", "王教练"}},
                            {{"GroupName", "游泳组"}, {"GroupName1", "游泳组"}, {"Sport", "游泳"}, {"StaffID", "C2"},
                             {"Name", "周教练"}},
                            {{"GroupName", "田径组"}, {"GroupName1", "田径组"}, {"Sport", "田径"}, {"StaffID", "C3"},
                             {"Name", "吴教练"}}})));
        standIn->On(QStringLiteral("Interface_Athlete_Info_Function"), [](const RecordedRequest &r) {
            if (r.decoded.value("functype", "") == "1")
                return StandInReply::Rows(Json::array({Athlete("A1", "张三", "游泳")}));
            // The second coach trains nobody.
            if (Text(r.decoded["addon"]).contains(QStringLiteral("'C2'")))
                return StandInReply::Rows(Json::array());
            return StandInReply::Rows(Json::array({Athlete("A1", "张三", "游泳"), Athlete("A2", "李四", "游泳")}));
        });
        // The dictionary loader's annual plans ("<school>|<staff>"), else the group's plans.
        standIn->On(QStringLiteral("APP_School_Get_TrainingPlan"), [this](const RecordedRequest &r) {
            if (r.suffixParts.value(3).contains(QLatin1Char('|')))
                return StandInReply::Rows(Json::array({{{"gamename", "全国游泳锦标赛"}, {"gameclass", "全国锦标赛"},
                                                        {"address", "杭州"}},
                                                       {{"gamename", "省运会"}, {"gameclass", "省运会"},
                                                        {"address", "南京"}}}));
            return planList;
        });
        standIn->On(QStringLiteral("APP_School_Get_TrainingList"),
                    [this](const RecordedRequest &) { return trainingList; });
        standIn->OnSql(QStringLiteral("from  IRS_GameResult_Athlete a"),
                       [this](const RecordedRequest &) { return lineupRows; });
        standIn->OnSql(QStringLiteral("^delete from IRS_GameResult_Athlete"),
                       [this](const RecordedRequest &) { return changeReply; });
        for (const char *name : {"APP_School_Set_TrainingPlan", "APP_School_Delete_TrainingPlan", "APP_School_Set_Training",
                                 "APP_School_Finish_Training", "APP_School_Delete_Training", "APP_School_Add_Result"})
            standIn->On(QString::fromLatin1(name), [this](const RecordedRequest &) { return changeReply; });
        form = std::make_unique<TFrmAthlete>();
    }

    void TearDown() override
    {
        form.reset();
        DataModuleTest::TearDown();
    }

    // The page as the games page's "队伍管理" opens it (team mode) or the main menu (mode 1), shown.
    void Open(int mode, bool editable = true)
    {
        form->OpenAthleteFormWithAccess(30, QStringLiteral("S1"), 12, 0, QString(), false, true, false, mode,
                                        editable);
        ASSERT_TRUE(ShowAsWindow(form.get()));
        form->ActivateForm(nullptr);
    }

    QTreeWidgetItem *Root() const { return form->treeCoachs->topLevelItem(0); }
    QTreeWidgetItem *SwimGroup() const { return Root()->child(0); }
    QTreeWidgetItem *Coach(int i) const { return SwimGroup()->child(i); }

    std::vector<RecordedRequest> PlanLists() const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_School_Get_TrainingPlan")))
            if (!r.suffixParts.value(3).contains(QLatin1Char('|')))
                out.push_back(r);
        return out;
    }

    std::vector<RecordedRequest> Sql(const QString &pattern) const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_Open_Sql")))
            if (r.sql.contains(pattern))
                out.push_back(r);
        return out;
    }

    // The path parameters after the address and the user.
    static QString PathOf(const RecordedRequest &r) { return r.suffixParts.mid(2).join('/'); }

    QString LastAddon() const
    {
        QString addon;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (r.decoded.value("functype", "") == "0")
                addon = Text(r.decoded["addon"]);
        return addon;
    }

    Json trainTypes = Json::array({{{"id", "1"}, {"traintype", "全日制"}}, {{"id", "9"}, {"traintype", "国家队集训"}}});
    StandInReply planList = StandInReply::Rows(Json::array({Plan("7", "一队 外训", "0"), Plan("8", "二队 外训", "")}));
    StandInReply trainingList = StandInReply::Rows(
        Json::array({Training("5", "0", "A1", "0"), Training("6", "0", "A2", "1")}));
    StandInReply lineupRows =
        StandInReply::Rows(Json::array({Lineup("41", "张三", ""), Lineup("42", "李四", "重点")}));
    StandInReply changeReply = StandInReply::Code(0, QStringLiteral("OK"));
    std::unique_ptr<TFrmAthlete> form;
};

// ==== the coach tree ============================================================================

TEST_F(TeamPageTest, TreeClicksChooseGroupsAndCoaches)
{
    Open(1);
    TFrmAthlete &f = *form;
    EXPECT_EQ(f.ListedGroupSport, Q("XX"));
    EXPECT_EQ(f.TreeLevel, 3);
    ASSERT_EQ(Root()->childCount(), 2);
    ASSERT_EQ(SwimGroup()->childCount(), 2);
    EXPECT_TRUE(f.btnTeamManage->isHidden());

    // A click on a coach with the athlete list empty shows the team button at the bar's left end.
    ClickNode(f.treeCoachs, Coach(0));
    EXPECT_EQ(f.SelectedCoachStaffID, Q("C1"));
    EXPECT_EQ(f.SelectedCoachName, Q("王教练"));
    EXPECT_EQ(f.GroupSport, Q("游泳组"));
    EXPECT_FALSE(f.btnTeamManage->isHidden());
    EXPECT_EQ(f.btnTeamManage->property("slotX").toInt(), 4);
    EXPECT_EQ(f.FuncBarOrder.value(0), f.btnTeamManage);
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).empty());

    // A click on a group forgets the coach.
    ClickNode(f.treeCoachs, Root()->child(1));
    EXPECT_EQ(f.GroupSport, Q("田径组"));
    EXPECT_TRUE(f.SelectedCoachStaffID.isEmpty());
    EXPECT_TRUE(f.SelectedCoachName.isEmpty());

    // A group's double click lists the group's athletes.
    DoubleClickNode(f.treeCoachs, SwimGroup());
    EXPECT_EQ(f.SelectedCoachStaffID, Q("XX"));
    EXPECT_TRUE(f.SelectedCoachName.isEmpty());
    EXPECT_EQ(f.ListAthletes->count(), 2);
    EXPECT_TRUE(LastAddon().contains(Q("a.fCSXM='游泳组'")));
    EXPECT_FALSE(f.btnTeamManage->isHidden());

    // A coach's double click lists the athletes he trains now, or ever with the box ticked.
    DoubleClickNode(f.treeCoachs, Coach(0));
    EXPECT_EQ(f.SelectedCoachStaffID, Q("C1"));
    EXPECT_TRUE(LastAddon().contains(Q("StaffID='C1'")));
    EXPECT_TRUE(LastAddon().contains(Q("IsInDuty<>0")));
    f.chkNotInDuty->setChecked(true);
    DoubleClickNode(f.treeCoachs, Coach(0));
    EXPECT_FALSE(LastAddon().contains(Q("IsInDuty")));

    // A coach click with athletes listed leaves the button as it is; the root does nothing.
    f.btnTeamManage->hide();
    ClickNode(f.treeCoachs, Coach(1));
    EXPECT_EQ(f.SelectedCoachStaffID, Q("C2"));
    EXPECT_TRUE(f.btnTeamManage->isHidden());
    const size_t asked = standIn->RequestCount();
    ClickNode(f.treeCoachs, Root());
    DoubleClickNode(f.treeCoachs, Root());
    EXPECT_EQ(f.SelectedCoachStaffID, Q("C2"));
    EXPECT_EQ(f.GroupSport, Q("游泳组"));
    EXPECT_EQ(standIn->RequestCount(), asked);

    // The pointer over the tree is kept in whole pixels.
    f.treeCoachsMouseMove(12.9, 30.2);
    EXPECT_EQ(f.MouseX, 12);
    EXPECT_EQ(f.MouseY, 30);
}

TEST_F(TeamPageTest, CoachDoubleClickOpensTheModesPageOrShowsTheButton)
{
    struct Case
    {
        int mode;
        QWidget *TFrmAthlete::*page;
    };
    const Case cases[] = {{12, &TFrmAthlete::tabMedical}, {11, &TFrmAthlete::tabTestResult},
                          {10, &TFrmAthlete::tabCultrueResult}, {5, &TFrmAthlete::tabCultureResult_Enroll}};
    for (const Case &c : cases) {
        Open(c.mode);
        form->ShowPage(form->tbEntry);
        DoubleClickNode(form->treeCoachs, Coach(0));
        EXPECT_EQ(form->ActivePage(), (*form).*c.page) << c.mode;
    }
    // Nobody found: the button instead, the page stays.
    Open(12);
    form->ShowPage(form->tbEntry);
    DoubleClickNode(form->treeCoachs, Coach(1));
    EXPECT_EQ(form->ListAthletes->count(), 0);
    EXPECT_FALSE(form->btnTeamManage->isHidden());
    EXPECT_EQ(form->ActivePage(), form->tbEntry);
}

TEST_F(TeamPageTest, GroupDoubleClickReloadsThePlanListOncePerGroupAndActivation)
{
    Open(14);
    TFrmAthlete &f = *form;
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    ASSERT_EQ(f.ActivePage(), f.tabTrainingGame);
    const size_t n = PlanLists().size();
    DoubleClickNode(f.treeCoachs, SwimGroup());
    ASSERT_EQ(PlanLists().size(), n + 1);
    EXPECT_EQ(PathOf(PlanLists().back()), Q("100/SC1/1/游泳组/"));
    // Listing the group's athletes shows the record page; back on the plan page, the same group
    // does not reload, nor a coach of it; another group does.
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.treeCoachs, SwimGroup());
    EXPECT_EQ(PlanLists().size(), n + 1);
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.treeCoachs, Coach(0));
    EXPECT_EQ(PlanLists().size(), n + 1);
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.treeCoachs, Root()->child(1));
    EXPECT_EQ(PlanLists().size(), n + 2);
    // The first double click after an activation always reloads.
    f.ActivateForm(nullptr);
    EXPECT_EQ(f.ListedGroupSport, Q("XX"));
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.treeCoachs, Root()->child(1));
    EXPECT_EQ(PlanLists().size(), n + 3);
    // On another page nothing reloads.
    f.ActivateForm(nullptr);
    f.ShowPage(f.tabTraining);
    DoubleClickNode(f.treeCoachs, SwimGroup());
    EXPECT_EQ(PlanLists().size(), n + 3);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).empty());
    EXPECT_TRUE(Sql(Q("IRS_GameResult_Athlete")).empty());
}

// ==== the team menu and buttons =================================================================

TEST_F(TeamPageTest, TeamMenuItemsFollowTheSchoolModeAndAccess)
{
    Open(1);
    TFrmAthlete &f = *form;
    ClickNode(f.treeCoachs, SwimGroup());
    ASSERT_FALSE(f.btnTeamManage->isHidden());
    QAction *print = Item(f.pmTeamManage, "mTotalTraining_Out");
    print->setEnabled(false);
    auto firstEight = [&f] { return f.pmTeamManage->actions().mid(0, 8); };

    QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
    ASSERT_EQ(f.LastPopupMenu, f.pmTeamManage);
    EXPECT_EQ(f.LastPopupPosition, f.btnTeamManage->mapToGlobal(QPoint(40, 20)));
    for (QAction *item : firstEight()) {
        EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_FALSE(print->isEnabled());
    f.pmTeamManage->close();

    // View only: greyed below power 9.
    f.AccessMode = 4;
    dm->UserPower = 8;
    f.btnTeamManageClick();
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isEnabled());
    f.pmTeamManage->close();
    dm->UserPower = 9;
    f.pmReport_School_GameResult->popup(QPoint(10, 10));
    for (QAction *item : firstEight())
        EXPECT_TRUE(item->isEnabled());
    f.pmReport_School_GameResult->close();
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(print->isVisible());

    // Outside a sports school, or in team mode, they are hidden.
    dm->OrgFuncType = 1;
    f.btnTeamManageClick();
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isVisible());
    f.pmTeamManage->close();
    dm->OrgFuncType = 6;
    f.Mode = 14;
    f.btnTeamManageClick();
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isVisible());
    f.pmTeamManage->close();
}

TEST_F(TeamPageTest, TeamButtonsRunTheirItemsHandlers)
{
    Open(14);
    TFrmAthlete &f = *form;
    ASSERT_FALSE(f.plTeamButtons->isHidden());
    ClickNode(f.treeCoachs, SwimGroup());
    auto button = [&f](const char *name) { return f.plTeamButtons->findChild<QPushButton *>(Q(name)); };
    const std::pair<const char *, int> plans[] = {{"Button1", 1}, {"Button2", 2}, {"Button3", 3}};
    for (const auto &[name, type] : plans) {
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tabTrainingGame) << name;
        EXPECT_EQ(f.PlanType, type) << name;
        ASSERT_FALSE(PlanLists().empty());
        EXPECT_EQ(PlanLists().back().suffixParts.value(4), QString::number(type));
    }
    // The menu items lead to the same pages.
    f.ShowPage(f.tbEntry);
    Item(f.pmTeamManage, "mGame_Out")->trigger();
    EXPECT_EQ(f.ActivePage(), f.tabTrainingGame);
    EXPECT_EQ(f.PlanType, 2);
    QTest::mouseClick(button("Button5"), Qt::LeftButton);
    Item(f.pmTeamManage, "mVactionRequest")->trigger();
    EXPECT_EQ(dialogs->messages, (QStringList{Q("暂未提供"), Q("暂未提供")}));
    dialogs->messages.clear();

    // Without a shown athlete or a chosen sport the athlete pages refuse.
    f.CurrentAthleteID.clear();
    f.RecordSport.clear();
    f.cmbSport->setCurrentIndex(-1);
    QTest::mouseClick(button("gbtnTraining"), Qt::LeftButton);
    QTest::mouseClick(button("btnGameTraining"), Qt::LeftButton);
    Item(f.pmTeamManage, "mTraining_Nation")->trigger();
    EXPECT_EQ(dialogs->messages, (QStringList{Q("请先选择运动员！"), Q("请先选定项目或运动员！"), Q("请先选择运动员！")}));

    // "备战阵容申报" of the menu does nothing.
    dialogs->messages.clear();
    f.ShowPage(f.tbEntry);
    const size_t asked = standIn->RequestCount();
    Item(f.pmTeamManage, "mGameDeclare")->trigger();
    EXPECT_EQ(f.ActivePage(), f.tbEntry);
    EXPECT_EQ(standIn->RequestCount(), asked);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}
