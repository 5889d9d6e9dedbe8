// Team management as a sports school works it against the service stand-in: the coach tree's
// clicks, the team menu and buttons, the plan, national-training and line-up pages, and the
// team lists' deletes. The page is a shown window; clicks, double clicks and typing are real
// events on the real widgets.
#include "AthleteFields.h"
#include "DataModuleFixture.h"
#include "DateEdit.h"
#include "EntryValues.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ListRowClicks.h"
#include "ModalDialogs.h"
#include "ShownEntries.h"
#include "ShownPage.h"
#include "ToldUnknown.h"
#include "UForm_Athlete.h"
#include "UserDoubleClick.h"
#include "WindowClick.h"
#include "coachtree/AthleteCoachTree.h"
#include "list/AthleteList.h"
#include "related/AthleteRelatedRecords.h"
#include "team/AthleteTeamPages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <tuple>

namespace {

// The expected texts in these tests are Chinese literals, so they are decoded as UTF-8. The plain
// service and object names go through QStringLiteral or fromLatin1 instead, which would garble
// anything outside ASCII or Latin-1.
QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

// A text as the dialogs show it: "\r" breaks the line.
QString Shown(QString text)
{
    // The parameter is a copy, so the in-place replace never touches the caller's string.
    // "\r保存成绩数据失败！\r重复登记" comes back with "\n" in both places, which is the form the recorded
    // questions and messages are compared in.
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

Json Athlete(const char *id, const char *name, const char *sport)
{
    return {{"athleteid", id},   {"name", name},        {"status", "注册已审核"}, {"statusint1", "4"},
            {"enrolltype", "0"}, {"athletetype", "12"}, {"unit", "一中"},         {"sport", sport},
            {"gender", "男"},    {"birthyear", "2010"}};
}

// One plan row. The title and details become the row's text and detail text in the list, while the
// other keys fill the entry. The team name is 一队 for whichever id is asked for, so a test must
// tell plans apart by id or title. isFinished is passed through raw because "" and "0" are shown
// differently.
Json Plan(const char *id, const char *title, const char *isFinished)
{
    return {{"schoolid", "SC1"},       {"planid", id},
            {"plantype", "1"},         {"groupsport", "游泳组"},
            {"planyear", "2026"},      {"teamname", "一队"},
            {"gamename", ""},          {"gameclass", ""},
            {"address", "杭州"},       {"startdate", "2026-03-01"},
            {"enddate", "2026-03-20"}, {"counts1", "8"},
            {"counts2", "2"},          {"counts3", "1"},
            {"remark", "集训"},        {"isfinished", isFinished},
            {"title", title},          {"details", "杭州\t2026-03-01"}};
}

// One national-training row. The type is "0" for an athlete and "1" for a coach, as the saves'
// functype sends it. The person's id goes into both athleteid and title, but the name is 张三
// whoever the person is, so the name field alone does not prove which row is shown.
Json Training(const char *id, const char *type, const char *person, const char *isFinished)
{
    return {
        {"schoolid", "SC1"},        {"trainingid", id},          {"type", type},         {"trainingtype", "国家队集训"},
        {"groupsport", "游泳组"},   {"trainingyear", "2026"},    {"teamname", "国家队"}, {"athleteid", person},
        {"address", "北京"},        {"startdate", "2026-01-05"}, {"enddate", ""},        {"remark", ""},
        {"isfinished", isFinished}, {"title", person},           {"details", "北京"},    {"name", "张三"}};
}

// One line-up row, with the mixed-case keys the query's columns have. The delete test reads the id
// back from the list item as "resultid", so the key's case must not matter there. Type "9" matches
// the Type=9 the page's select asks for, and a non-empty remark is shown in the row as 【重点】.
Json Lineup(const char *id, const char *name, const char *remark)
{
    return {{"gameClass", "全运会"},
            {"gameName", "第十五届全运会"},
            {"gameDate", "2025-11-09"},
            {"gameAddr", "广州"},
            {"GameGroup", "男子"},
            {"EventName", "100米"},
            {"EventName1", "男子100米"},
            {"gameResult", "52.1"},
            {"gameRank", ""},
            {"RecordType", "前三名"},
            {"ResultID", id},
            {"SchoolID", "SC1"},
            {"athleteID", "A1"},
            {"Name", name},
            {"Type", "9"},
            {"SportName", "游泳"},
            {"Coaches", "王教练"},
            {"Remark", remark}};
}

// The rectangle is in viewport coordinates and is only of use for a click while the node is in
// view, so the scroll has to come before the measurement. The click helpers take the centre of
// what is returned here.
QRect ItemRect(QTreeWidget *tree, QTreeWidgetItem *node)
{
    tree->scrollToItem(node);
    return tree->visualItemRect(node);
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    // Item views take their mouse events on the viewport, not on the tree widget itself, so the
    // click is sent there, with a point in the viewport's own coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, ItemRect(tree, node).center());
}

void DoubleClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    UserDoubleClick(tree->viewport(), ItemRect(tree, node).center());
}

// A right click as the window system delivers it: the press through the window opens the
// widget's own menu.
void RightClick(QWidget *widget, QPoint at)
{
    WindowClick(widget, at, Qt::RightButton);
}

void RightClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    RightClick(tree->viewport(), ItemRect(tree, node).center());
}

void RightClickRow(QListWidget *list, int row)
{
    // The press lands near the row's top left corner and not at its centre: for a row whose
    // rectangle starts at (0, 40) the point is (30, 48). Scrolling first keeps that point inside
    // the viewport.
    list->scrollToItem(list->item(row));
    RightClick(list->viewport(), list->visualItemRect(list->item(row)).topLeft() + QPoint(30, 8));
}

// Takes an item of the opened menu with the mouse.
void Choose(QMenu *menu, QAction *item)
{
    // These assertions leave Choose alone, not the calling test, because a fatal assertion merely
    // returns from the function it stands in. Callers therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE, or the test would go on as if the item had been taken.
    ASSERT_TRUE(menu->isVisible());
    ASSERT_TRUE(item->isVisible());
    ASSERT_TRUE(item->isEnabled());
    // The item's geometry is given in the menu's own coordinates, so its centre can be clicked
    // directly. Triggering the action from code would pass even where the user could not reach it.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    // Taking an item closes its menu. A menu still open here means the click missed the item, and
    // it would also swallow the test's next click as a popup does.
    EXPECT_FALSE(menu->isVisible());
}

// Typed as one key with its text, as an input method delivers Chinese.
void TypeInto(QWidget *field, const QString &text)
{
    // An editable combo box takes typing in its inner line edit, so click and keys go to that. A
    // combo box that is not editable, or a plain field, is used as it is.
    QWidget *target = field;
    if (auto *combo = qobject_cast<QComboBox *>(field); combo && combo->isEditable())
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton);
    // Ctrl+A selects what the field holds, so the text that follows replaces it rather than being
    // added. A field showing 集训 and typed into with 未保存 ends as 未保存.
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    // The whole string rides on a single press, since Chinese characters have no key codes of
    // their own that could be sent one by one. The matching release carries the same text to
    // complete the key.
    QTest::sendKeyEvent(QTest::Press, target, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_unknown, text, Qt::NoModifier);
}

// Looks the action up by object name among the menu's children and gives null where there is none.
// The tests use the result at once, so renaming an action in the form has to be followed here.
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
        // These values come back in the requests and captions the tests compare. OrgID and
        // SchoolID open the paths such as 100/SC1/1/游泳组/, ServerYear is the line-up's year filter
        // and SchoolName starts its caption. UserPower and OrgFuncType decide whether the team
        // menu's items are greyed or hidden, and the menu test changes them later.
        d.OrgID = QStringLiteral("100");
        d.UserFlag = 30;
        d.UserPower = 9;
        d.OrgFuncType = 6;
        d.InfoType = 2;
        d.IsSchoolCoach = true;
        d.SchoolID = QStringLiteral("SC1");
        d.SchoolName = QStringLiteral("演示体校");
        d.ServerYear = QStringLiteral("2026");
        // The pass the service hands out. The tests expect it back as "functionpass" in the bodies
        // of the saves, which proves that it was read and passed on.
        ServeFunctionPass(QStringLiteral("FP1"));
        // Dictionaries whose content no test here looks at. They are answered with an empty list,
        // so that a form reading them while it opens gets a proper reply and not a failure.
        for (const char *name :
             {"APP_Get_AthleteLevel_List", "APP_Get_AthleteScoreType_List", "APP_Get_EnrollGrade_List",
              "APP_School_Get_ApproveStatusList", "APP_School_Get_FeedTypeList", "APP_Get_Nationality_List",
              "APP_Get_ApproveMsg_List", "APP_Get_AthleteFlag_List", "APP_Get_Delegation_Enroll",
              "APP_Get_Athlete_PhotoTitles", "APP_School_Get_ParaList", "APP_School_Get_ClassList",
              "APP_School_Get_Courses", "APP_School_Get_TestTypes"})
            standIn->On(QString::fromLatin1(name), StandInReply::Rows(Json::array()));
        // The order counts: the line-up test sets the sport filter to index 1 and expects 田径, the
        // second row here.
        standIn->On(QStringLiteral("APP_Get_SportsList_Enroll"),
                    StandInReply::Rows(Json::array(
                        {{{"sportname", "游泳"}, {"sportid", "7"}}, {{"sportname", "田径"}, {"sportid", "8"}}})));
        // Answered through a function, so that trainTypes is read when the request comes. A fixed
        // reply would freeze the list as it is in SetUp, and the coach test could not take 国家队集训
        // out of it.
        standIn->On(QStringLiteral("APP_School_Get_TrainTypeList"),
                    [this](const RecordedRequest &) { return StandInReply::Rows(trainTypes); });
        // One row for each coach, not for each group. The tree has to gather them: the two rows of
        // 游泳组 make one group node with C1 and C2 below it, and the third makes 田径组 with C3.
        // Coach(0) and Coach(1) rely on this order.
        standIn->OnSql(QStringLiteral("Info_Master_Group"), StandInReply::Rows(Json::array({{{"GroupName", "游泳组"},
                                                                                             {"GroupName1", "游泳组"},
                                                                                             {"Sport", "游泳"},
                                                                                             {"StaffID", "C1"},
                                                                                             {"Name", "王教练"}},
                                                                                            {{"GroupName", "游泳组"},
                                                                                             {"GroupName1", "游泳组"},
                                                                                             {"Sport", "游泳"},
                                                                                             {"StaffID", "C2"},
                                                                                             {"Name", "周教练"}},
                                                                                            {{"GroupName", "田径组"},
                                                                                             {"GroupName1", "田径组"},
                                                                                             {"Sport", "田径"},
                                                                                             {"StaffID", "C3"},
                                                                                             {"Name", "吴教练"}}})));
        // One service name answers two kinds of request. functype "1" gets the single athlete A1,
        // and the others get the list of A1 and A2, unless the condition text in "addon" names
        // coach C2. That empty list is how the tests reach a coach with nobody to show.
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
            // Part 3 of the path is the school, and only the dictionary loader joins a staff id to
            // it with a bar. A plan page's request has "SC1" there and falls through to planList.
            // value() gives an empty string for a missing part, so a shorter path cannot fail
            // here.
            if (r.suffixParts.value(3).contains(QLatin1Char('|')))
                return StandInReply::Rows(
                    Json::array({{{"gamename", "全国游泳锦标赛"}, {"gameclass", "全国锦标赛"}, {"address", "杭州"}},
                                 {{"gamename", "省运会"}, {"gameclass", "省运会"}, {"address", "南京"}}}));
            return planList;
        });
        // The same rows come back whether athletes or coaches are asked for, so the tests tell the
        // two by the request's path and the page's title and not by what is listed.
        standIn->On(QStringLiteral("APP_School_Get_TrainingList"),
                    [this](const RecordedRequest &) { return trainingList; });
        // The select is known by its two blanks after "from" and its alias "a". The delete
        // statement has neither, so the two patterns cannot answer for each other.
        standIn->OnSql(QStringLiteral("from  IRS_GameResult_Athlete a"),
                       [this](const RecordedRequest &) { return lineupRows; });
        standIn->OnSql(QStringLiteral("^delete from IRS_GameResult_Athlete"),
                       [this](const RecordedRequest &) { return changeReply; });
        // The six writes and the line-up's delete statement share changeReply. Setting it to a
        // negative code makes the next save, finish or delete come back refused with the text
        // given, and setting it to 0 lets them pass again.
        for (const char *name :
             {"APP_School_Set_TrainingPlan", "APP_School_Delete_TrainingPlan", "APP_School_Set_Training",
              "APP_School_Finish_Training", "APP_School_Delete_Training", "APP_School_Add_Result"})
            standIn->On(QString::fromLatin1(name), [this](const RecordedRequest &) { return changeReply; });
        // Built last, once the data module and the answers are in place, so anything the form asks
        // for on its way up is answered.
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
        // Only the mode and the editable flag differ between tests. The staff id S1 given here is
        // what the saves and deletes later carry in their paths. Opening the same form again is
        // allowed, and some tests do so to change mode or access.
        form->OpenAthleteFormWithAccess(30, QStringLiteral("S1"), 12, 0, QString(), false, true, false, mode, editable);
        ASSERT_TRUE(ShowAsWindow(form.get()));
        // Activation comes after the window is shown. It also puts ListedGroupSport back to "XX",
        // so the first group double-clicked on a plan page is read afresh.
        form->ActivateForm(nullptr);
    }

    // Real message boxes from here on, answered as a user answers them.
    ModalDialogs *UseModalDialogs()
    {
        // The service takes ownership of the new dialogs, so a plain pointer is kept for the
        // caller to set answers and read questions. It stays good as long as this instance remains
        // installed.
        auto owned = std::make_unique<ModalDialogs>();
        ModalDialogs *modal = owned.get();
        DialogService::SetInstance(std::move(owned));
        // The fixture's former dialog recorder is no longer the one in use. With the pointer
        // cleared, a test that goes on using it fails at once instead of reading answers nobody
        // gives; from here on it must use the returned object.
        dialogs = nullptr;
        return modal;
    }

    // The tree has three levels: the school as root, the groups below it, and each group's coaches
    // below that. The node is looked up at every call, so a tree filled again by another Open
    // yields its present nodes.
    QTreeWidgetItem *Root() const { return form->CoachTree()->treeCoachs->topLevelItem(0); }
    // By the order of the staff rows, child 0 is 游泳组 and child 1 is 田径组. Tests that need another
    // group use Root()->child(1).
    QTreeWidgetItem *SwimGroup() const { return Root()->child(0); }
    QTreeWidgetItem *Coach(int i) const { return SwimGroup()->child(i); }

    // The plan pages' list requests in the order sent, without the dictionary loader's requests
    // under the same name. Tests count these to tell whether a list was read again, and a
    // dictionary reading mixed in would spoil the count.
    std::vector<RecordedRequest> PlanLists() const
    {
        std::vector<RecordedRequest> out;
        for (const auto &r : RequestsOf(QStringLiteral("APP_School_Get_TrainingPlan")))
            if (!r.suffixParts.value(3).contains(QLatin1Char('|')))
                out.push_back(r);
        return out;
    }

    // The statements that contain the given text, compared literally and in the order sent. The
    // wording decides what is counted: "IRS_GameResult_Athlete" alone finds selects and deletes,
    // while "from  IRS_GameResult_Athlete a" with its two blanks finds just the line-up's select.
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

    // The condition of the latest list query. Each match overwrites the one before, so the last
    // wins; single-athlete requests, functype "1", are passed over because they follow a listing
    // and would hide it. With no list query sent the result is empty.
    QString LastAddon() const
    {
        QString addon;
        for (const auto &r : RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")))
            if (r.decoded.value("functype", "") == "0")
                addon = Text(r.decoded["addon"]);
        return addon;
    }

    // 国家队集训 has to be among the types for the training page to choose it by itself. The coach test
    // replaces this list to see what happens when it is not.
    Json trainTypes = Json::array({{{"id", "1"}, {"traintype", "全日制"}}, {{"id", "9"}, {"traintype", "国家队集训"}}});
    // The stored plans used by most tests. Plan 7 has "0" and is shown unticked, plan 8 has an
    // empty mark and is shown ticked. They are served for whatever group and type is asked, so a
    // reload is proved by the request and not by the rows.
    StandInReply planList = StandInReply::Rows(Json::array({Plan("7", "一队 外训", "0"), Plan("8", "二队 外训", "")}));
    // Row 0 is training 5 of A1, still going on; row 1 is training 6 of A2, finished. The finish
    // test needs the first and the check for a shut box the second.
    StandInReply trainingList =
        StandInReply::Rows(Json::array({Training("5", "0", "A1", "0"), Training("6", "0", "A2", "1")}));
    // Just row 1 has a remark, so the text it adds to a row can be told from a row without one.
    // The ids 41 and 42 appear unquoted in the delete statement.
    StandInReply lineupRows = StandInReply::Rows(Json::array({Lineup("41", "张三", ""), Lineup("42", "李四", "重点")}));
    // Code 0 counts as done. The tests use negative codes for a refusal and expect the text beside
    // the code as the message shown.
    StandInReply changeReply = StandInReply::Code(0, QStringLiteral("OK"));
    // Owned by the fixture and released in TearDown. The tests hold references to it that last for
    // the whole test body.
    std::unique_ptr<TFrmAthlete> form;
};

// ==== the coach tree ============================================================================

TEST_F(TeamPageTest, TreeClicksChooseGroupsAndCoaches)
{
    Open(1);
    TFrmAthlete &f = *form;
    // "XX" stands for no group listed yet. It matches no group's name, so the first comparison
    // with a real group always finds a difference.
    EXPECT_EQ(f.TeamPages()->ListedGroupSport, Q("XX"));
    EXPECT_EQ(f.CoachTree()->TreeLevel, 3);
    ASSERT_EQ(Root()->childCount(), 2);
    ASSERT_EQ(SwimGroup()->childCount(), 2);
    EXPECT_TRUE(f.btnTeamManage->isHidden());

    // A click on a coach with the athlete list empty shows the team button at the bar's left end.
    ClickNode(f.CoachTree()->treeCoachs, Coach(0));
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("C1"));
    EXPECT_EQ(f.CoachTree()->SelectedCoachName, Q("王教练"));
    EXPECT_EQ(f.CoachTree()->GroupSport, Q("游泳组"));
    EXPECT_FALSE(f.btnTeamManage->isHidden());
    // Being visible is not enough: the button must also take the bar's first place, both in its
    // slot position and in the order the bar keeps.
    EXPECT_EQ(f.btnTeamManage->property("slotX").toInt(), 4);
    EXPECT_EQ(f.FuncBarOrder.value(0), f.btnTeamManage);
    // A single click only chooses the coach. The athletes are asked for by a double click, so no
    // list request may have gone out by now.
    EXPECT_TRUE(RequestsOf(QStringLiteral("Interface_Athlete_Info_Function")).empty());

    // A click on a group forgets the coach.
    ClickNode(f.CoachTree()->treeCoachs, Root()->child(1));
    EXPECT_EQ(f.CoachTree()->GroupSport, Q("田径组"));
    EXPECT_TRUE(f.CoachTree()->SelectedCoachStaffID.isEmpty());
    EXPECT_TRUE(f.CoachTree()->SelectedCoachName.isEmpty());

    // A group's double click lists the group's athletes.
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    // For a whole group the staff id is "XX" instead of empty, which sets it apart from a group
    // that was merely clicked. The athletes are then filtered by the group's name and not by a
    // coach.
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("XX"));
    EXPECT_TRUE(f.CoachTree()->SelectedCoachName.isEmpty());
    EXPECT_EQ(f.AthleteList()->ListAthletes->count(), 2);
    EXPECT_TRUE(LastAddon().contains(Q("a.fCSXM='游泳组'")));
    EXPECT_FALSE(f.btnTeamManage->isHidden());

    // A coach's double click lists the athletes he trains now, or ever with the box ticked.
    DoubleClickNode(f.CoachTree()->treeCoachs, Coach(0));
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("C1"));
    EXPECT_TRUE(LastAddon().contains(Q("StaffID='C1'")));
    EXPECT_TRUE(LastAddon().contains(Q("IsInDuty<>0")));
    // The box widens the coach's condition: unticked it holds IsInDuty<>0, ticked that part is
    // left out. The double click after it is needed because the condition is built when the list
    // is asked for.
    f.AthleteList()->chkNotInDuty->setChecked(true);
    DoubleClickNode(f.CoachTree()->treeCoachs, Coach(0));
    EXPECT_FALSE(LastAddon().contains(Q("IsInDuty")));

    // A coach click with athletes listed leaves the button as it is; the root does nothing.
    f.btnTeamManage->hide();
    ClickNode(f.CoachTree()->treeCoachs, Coach(1));
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("C2"));
    EXPECT_TRUE(f.btnTeamManage->isHidden());
    // The root is neither group nor coach. Neither kind of click on it may change the choice or
    // send a request, so the coach and group from the step before must still stand.
    const size_t asked = standIn->RequestCount();
    ClickNode(f.CoachTree()->treeCoachs, Root());
    DoubleClickNode(f.CoachTree()->treeCoachs, Root());
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("C2"));
    EXPECT_EQ(f.CoachTree()->GroupSport, Q("游泳组"));
    EXPECT_EQ(standIn->RequestCount(), asked);

    // The pointer over the tree is kept in whole pixels.
    f.CoachTree()->treeCoachsMouseMove(12.9, 30.2);
    EXPECT_EQ(f.MouseX, 12);
    EXPECT_EQ(f.MouseY, 30);
}

// In these modes a double click on a coach goes straight to the mode's own page for the first
// athlete found. The same form is opened again for each mode, and the record page is shown first
// so that the page found afterwards must come from the double click.
TEST_F(TeamPageTest, CoachDoubleClickOpensTheModesPageOrShowsTheButton)
{
    struct Case
    {
        int mode;
        // A pointer to the form's member, so the table can name a page without holding the widget.
        // It is resolved against the form where the page is compared.
        QWidget *TFrmAthlete::*page;
    };
    const Case cases[] = {{12, &TFrmAthlete::tabMedical},
                          {11, &TFrmAthlete::tabTestResult},
                          {10, &TFrmAthlete::tabCultrueResult},
                          {5, &TFrmAthlete::tabCultureResult_Enroll}};
    for (const Case &c : cases) {
        Open(c.mode);
        form->ShowPage(form->tbEntry);
        DoubleClickNode(form->CoachTree()->treeCoachs, Coach(0));
        EXPECT_EQ(form->ActivePage(), (*form).*c.page) << c.mode;
    }
    // Nobody found: the button instead, the page stays.
    Open(12);
    form->ShowPage(form->tbEntry);
    DoubleClickNode(form->CoachTree()->treeCoachs, Coach(1));
    EXPECT_EQ(form->AthleteList()->ListAthletes->count(), 0);
    EXPECT_FALSE(form->btnTeamManage->isHidden());
    EXPECT_EQ(form->ActivePage(), form->tbEntry);
}

TEST_F(TeamPageTest, GroupDoubleClickReloadsThePlanListOncePerGroupAndActivation)
{
    Open(14);
    TFrmAthlete &f = *form;
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    ASSERT_EQ(f.ActivePage(), f.tabTrainingGame);
    // The count so far is the base line, since opening the form and the page may have read the
    // list already. The steps below then run to n+1 for the first group, stay there for the same
    // group and its coach, reach n+2 for another group and n+3 after an activation.
    const size_t n = PlanLists().size();
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    ASSERT_EQ(PlanLists().size(), n + 1);
    EXPECT_EQ(PathOf(PlanLists().back()), Q("100/SC1/1/游泳组/"));
    // Listing the group's athletes shows the record page; back on the plan page, the same group
    // does not reload, nor a coach of it; another group does.
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    EXPECT_EQ(PlanLists().size(), n + 1);
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.CoachTree()->treeCoachs, Coach(0));
    EXPECT_EQ(PlanLists().size(), n + 1);
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.CoachTree()->treeCoachs, Root()->child(1));
    EXPECT_EQ(PlanLists().size(), n + 2);
    // The first double click after an activation always reloads.
    f.ActivateForm(nullptr);
    EXPECT_EQ(f.TeamPages()->ListedGroupSport, Q("XX"));
    f.ShowPage(f.tabTrainingGame);
    DoubleClickNode(f.CoachTree()->treeCoachs, Root()->child(1));
    EXPECT_EQ(PlanLists().size(), n + 3);
    // On another page nothing reloads.
    f.ActivateForm(nullptr);
    f.ShowPage(f.tabTraining);
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    EXPECT_EQ(PlanLists().size(), n + 3);
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).empty());
    EXPECT_TRUE(Sql(Q("IRS_GameResult_Athlete")).empty());
}

// A right click opens the menu of the node under the pointer and marks that node; it chooses
// nothing: Esc leaves the node clicked before chosen, with its group and coach, and sends nothing.
TEST_F(TeamPageTest, TreeMenuBelongsToTheNodeUnderThePointerAndEscChoosesNothing)
{
    Open(1);
    TFrmAthlete &f = *form;
    QTreeWidget *tree = f.CoachTree()->treeCoachs;
    struct Case
    {
        // "clicked" is the node chosen beforehand and must stay chosen; "pointed" is the node the
        // menu is opened on. The two differ in each case, so a menu that follows the chosen node
        // is caught.
        QTreeWidgetItem *clicked, *pointed;
        // A group offers the group's items, a coach offers both kinds and the school neither. The
        // flags are taken from the pointed node.
        bool groupItems, coachItems;
    };
    const Case cases[] = {{Coach(0), Root()->child(1), true, false},
                          {Root()->child(1), Coach(1), true, true},
                          {Coach(1), Coach(0), true, true},
                          {Coach(0), Root(), false, false}};
    QMenu *menu = f.pmReport_School_Coach;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pointed->text(0).toStdString());
        ClickNode(tree, c.clicked);
        const QString group = f.CoachTree()->GroupSport, coach = f.CoachTree()->SelectedCoachStaffID;
        // Emptied after the click that chooses, so what is found at the end was sent by the right
        // click or the Esc.
        standIn->ClearRequests();
        RightClickNode(tree, c.pointed);
        ASSERT_TRUE(menu->isVisible());
        // The mark is a child widget of the viewport that exists while the menu is open. It shows
        // the user which node the menu is for, since the tree's own highlight stays on the chosen
        // node.
        const QWidget *mark = tree->viewport()->findChild<QWidget *>(Q("menuRowMark"));
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->geometry().contains(ItemRect(tree, c.pointed).center()));
        EXPECT_EQ(tree->currentItem(), c.clicked);
        EXPECT_EQ(Item(menu, "mCoachTotal_Group")->isEnabled(), c.groupItems);
        EXPECT_EQ(Item(menu, "mAthleteTotal_Coach")->isEnabled(), c.coachItems);
        EXPECT_EQ(Item(menu, "mTraining_Coach")->isEnabled(), c.coachItems);
        QTest::keyClick(menu, Qt::Key_Escape);
        // Gives the work posted by the closing menu a chance to run before the mark is looked for;
        // checked straight after the key it might still be there.
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(tree->viewport()->findChild<QWidget *>(Q("menuRowMark")), nullptr);
        EXPECT_EQ(tree->currentItem(), c.clicked);
        EXPECT_TRUE(c.clicked->isSelected());
        EXPECT_EQ(f.CoachTree()->GroupSport, group);
        EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, coach);
        EXPECT_TRUE(standIn->Requests().empty());
    }
    // The coach's training registration stands apart below a line.
    const QList<QAction *> items = menu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.last(), Item(menu, "mTraining_Coach"));
    EXPECT_TRUE(items.at(items.size() - 2)->isSeparator());
}

// Below the last row of a record list and below the last node of the coach tree a right click
// opens no menu: it would act on the row or node chosen before. A left click there, and a row menu
// opened on another row and closed with Esc, choose nothing either: the highlight stays on the row
// whose record the entry shows, and nothing is sent.
TEST_F(TeamPageTest, NoMenuBelowTheLastRowOrNodeAndAMenuClosedUnchosenChangesNothing)
{
    Open(14);
    TFrmAthlete &f = *form;
    QTreeWidget *tree = f.CoachTree()->treeCoachs;
    // Lists and shows the first athlete of the group, which gives the training and line-up pages
    // the athlete and sport they ask for before they open.
    DoubleClickNode(tree, SwimGroup());
    QMenu *deleteMenu = f.RelatedRecords()->pmDeleteList;
    TAthleteTeamPages *team = f.TeamPages();
    // What names the record the entry shows.
    const std::tuple<QPushButton *, QListWidget *, std::function<QString()>> lists[] = {
        {f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), team->ListTrainingGame,
         [team] { return QString::number(team->SelectedPlanID); }},
        {team->gbtnTraining, team->ListTraining, [team] { return QString::number(team->SelectedTrainingID); }},
        {team->btnGameTraining, team->listGameTraining, [team] { return team->edtGameT_Athlete->text(); }}};
    for (const auto &[opener, list, shownRecord] : lists) {
        SCOPED_TRACE(list->objectName().toStdString());
        QTest::mouseClick(opener, Qt::LeftButton);
        ASSERT_GE(list->count(), 2);
        ClickRow(list, 0);
        const QString shown = shownRecord();
        // Run after each gesture: the current row, the selection and the entry's record have to
        // agree on row 0. Checking one of them would miss a highlight that moved without its
        // record, or the other way round.
        auto rowZeroStays = [&] {
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(0)});
            EXPECT_EQ(shownRecord(), shown);
        };
        const size_t sent = standIn->RequestCount();
        // A point three pixels above the viewport's lower edge. The assertion after it makes sure
        // that the rows do not reach that far; otherwise the press would hit a row and prove
        // nothing.
        const QPoint below(20, list->viewport()->height() - 3);
        ASSERT_EQ(list->itemAt(below), nullptr);
        // Cleared so that a menu opened and closed again at once is still noticed: visibility
        // alone would not show it.
        f.LastPopupMenu = nullptr;
        RightClick(list->viewport(), below);
        EXPECT_FALSE(deleteMenu->isVisible());
        EXPECT_EQ(f.LastPopupMenu, nullptr);
        // Does nothing when the menu stayed shut, as it should. If it did open, an open popup
        // would take the clicks of the following steps, and one failure would turn into many.
        deleteMenu->close();
        rowZeroStays();

        UserClickAt(list, below);
        rowZeroStays();

        RightClickRow(list, 1);
        ASSERT_TRUE(deleteMenu->isVisible());
        QTest::keyClick(deleteMenu, Qt::Key_Escape);
        EXPECT_FALSE(deleteMenu->isVisible());
        rowZeroStays();
        // Covers the three gestures together, the menu opened on row 1 included. Opening a menu
        // must not read that row's record from the service.
        EXPECT_EQ(standIn->RequestCount(), sent);
    }

    // The tree is held to the same rule as the lists: an empty spot below the last node opens no
    // menu and leaves coach C1 chosen.
    ClickNode(tree, Coach(0));
    const QPoint below(20, tree->viewport()->height() - 3);
    ASSERT_EQ(tree->itemAt(below), nullptr);
    f.LastPopupMenu = nullptr;
    RightClick(tree->viewport(), below);
    EXPECT_FALSE(f.pmReport_School_Coach->isVisible());
    EXPECT_EQ(f.LastPopupMenu, nullptr);
    f.pmReport_School_Coach->close();
    EXPECT_EQ(tree->currentItem(), Coach(0));
    EXPECT_TRUE(Coach(0)->isSelected());
    EXPECT_EQ(f.CoachTree()->SelectedCoachStaffID, Q("C1"));
}

// While the entry holds unsaved edits, another row is refused however it is pressed: the message
// shows, no menu opens, the list keeps the row whose entry it is and the edits stay to be saved.
TEST_F(TeamPageTest, AnotherRowOpensNoMenuWhileEditsArePending)
{
    Open(14);
    TFrmAthlete &f = *form;
    TAthleteTeamPages *team = f.TeamPages();
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    struct Case
    {
        QPushButton *opener;
        QListWidget *list;
        QPushButton *add; // a new entry first, where a shown row cannot be edited
        QLineEdit *field;
    };
    // One field for each page, typed into to make the entry unsaved. The line-up needs its add
    // button pressed first because a stored row's entry panel is shut there.
    const Case cases[] = {
        {f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), team->ListTrainingGame, nullptr,
         team->edtTRainingRemark},
        {team->gbtnTraining, team->ListTraining, nullptr, team->edtTraining_Remark},
        {team->btnGameTraining, team->listGameTraining, team->btnAdd_GameTraining, team->edtGameT_Event}};
    // The three ways to press a row: its own button, the right button, and two quick clicks on its
    // text. Each aims at row 1 while row 0 holds the edits.
    const std::pair<const char *, std::function<void(QListWidget *)>> gestures[] = {
        {"button", [](QListWidget *list) { ClickRowButton(list, 1); }},
        {"right click", [](QListWidget *list) { RightClickRow(list, 1); }},
        {"double click", [](QListWidget *list) { UserDoubleClick(list->viewport(), RowTextPoint(list, 1)); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        // The last page's typing is let go.
        dialogs->answers = {6};
        QTest::mouseClick(c.opener, Qt::LeftButton);
        ASSERT_EQ(c.list->count(), 2);
        ClickRow(c.list, 0);
        if (c.add)
            QTest::mouseClick(c.add, Qt::LeftButton);
        TypeInto(c.field, Q("未保存"));
        for (const auto &[gesture, press] : gestures) {
            SCOPED_TRACE(gesture);
            dialogs->messages.clear();
            f.LastPopupMenu = nullptr;
            press(c.list);
            // Once a click: a double click is told twice.
            EXPECT_FALSE(dialogs->messages.isEmpty());
            // The expected list is as long as the recorded one, so this says that each message is
            // the refusal, however many there were. The line above rules out the empty list, for
            // which the comparison would pass by itself.
            EXPECT_EQ(dialogs->messages, QStringList(dialogs->messages.size(), Q("请先保存已修改信息！")));
            EXPECT_EQ(f.LastPopupMenu, nullptr);
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            // Closes a menu that should not have opened, after it has been reported, so that the
            // next gesture starts without a popup in its way.
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
            EXPECT_EQ(c.list->currentRow(), 0);
            EXPECT_EQ(c.field->text(), Q("未保存"));
        }
    }
    // None of the gestures may have gone as far as a delete. All three kinds are looked for at the
    // end, because the pages share one delete menu.
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan")).empty());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Delete_Training")).empty());
    EXPECT_TRUE(Sql(Q("delete from IRS_GameResult_Athlete")).empty());
}

// Leaving a team page whose entry holds typed changes asks, as the record's 返回 does: 否 keeps the
// page and the typing, by 返回资料界面 as by another team button; 是 lets them go, and the page
// opened next greets the user with no message of them.
TEST_F(TeamPageTest, LeavingTypedEditsAsksAndNoKeepsThem)
{
    Open(14);
    TFrmAthlete &f = *form;
    TAthleteTeamPages *team = f.TeamPages();
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup()); // the group chosen, its first athlete shown
    ASSERT_EQ(f.CurrentAthleteID, Q("A1"));
    QPushButton *plans = f.plTeamButtons->findChild<QPushButton *>(Q("Button1"));
    struct Case
    {
        // "opener" leads to the page, "back" returns to the record page, and "otherTeamButton"
        // goes straight to another team page. The save button is watched because it must stay on
        // as long as the typing is unsaved.
        QPushButton *opener;
        QWidget *page;
        QPushButton *back;
        QPushButton *add; // a new entry first, where the opening shows none to type into
        QLineEdit *field;
        QPushButton *save;
        QPushButton *otherTeamButton;
    };
    // The other team buttons form a ring: from the plans to the training, from there to the
    // line-up and back to the plans. Each page is thus left towards another one at least once.
    const Case cases[] = {
        {plans, f.tabTrainingGame, team->CornerButton1, team->btnAdd_TrainingGame, team->edtTRainingRemark,
         team->btnSave_TrainingGame, team->gbtnTraining},
        {team->gbtnTraining, f.tabTraining, team->CornerButton2, nullptr, team->edtTraining_Remark,
         team->btnSave_Training, team->btnGameTraining},
        {team->btnGameTraining, f.tabGameTraining, team->CornerButton5, team->btnAdd_GameTraining, team->edtGameT_Event,
         team->btnSave_GameTraining, plans},
    };
    const QStringList question{Shown(UnsavedChangesQuestion)};
    // The page's close as the main window binds it: it runs only once the entry may go.
    int closes = 0;
    // The handler counts how often the page is really closed. While the user answers no it must
    // not be reached at all.
    f.SetCloseHandler([&closes](QObject *) { ++closes; });
    QListWidget *athletes = f.AthleteList()->ListAthletes;
    ASSERT_EQ(athletes->count(), 2);
    // Two more ways out that do not lie on the page: the second athlete in the list beside it, and
    // the close button. They are kept apart because they have the athlete list and the close count
    // to check as well.
    const std::function<void()> otherWays[] = {
        [&] { UserClickRow(athletes, 1); },
        [&] { QTest::mouseClick(f.RectBtClose, Qt::LeftButton); },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page->objectName().toStdString());
        QTest::mouseClick(c.opener, Qt::LeftButton);
        ASSERT_EQ(f.ActivePage(), c.page);
        if (c.add)
            QTest::mouseClick(c.add, Qt::LeftButton);
        TypeInto(c.field, Q("未保存"));
        ASSERT_TRUE(c.save->isEnabled());
        // Taken after the typing, so the four refused attempts to leave must not have sent
        // anything by the time it is compared.
        const size_t sent = standIn->RequestCount();
        for (QPushButton *leave : {c.back, c.otherTeamButton}) {
            SCOPED_TRACE(leave->objectName().toStdString());
            dialogs->questions.clear();
            // 7 is the answer no and 6 is yes. The questions are cleared before each attempt, so
            // the comparison shows that exactly one was asked this time.
            dialogs->answers = {7};
            QTest::mouseClick(leave, Qt::LeftButton);
            EXPECT_EQ(dialogs->questions, question);
            EXPECT_EQ(f.ActivePage(), c.page);
            EXPECT_EQ(c.field->text(), Q("未保存"));
            EXPECT_TRUE(c.save->isEnabled());
        }
        // Another athlete in the list beside the page, and the page's close, ask the same.
        for (const auto &leave : otherWays) {
            dialogs->questions.clear();
            dialogs->answers = {7};
            leave();
            EXPECT_EQ(dialogs->questions, question);
            EXPECT_EQ(f.ActivePage(), c.page);
            EXPECT_EQ(f.CurrentAthleteID, Q("A1"));
            EXPECT_EQ(athletes->currentRow(), 0) << "the list keeps the athlete shown";
            EXPECT_EQ(c.field->text(), Q("未保存"));
        }
        EXPECT_EQ(closes, 0);
        EXPECT_EQ(standIn->RequestCount(), sent);

        // 是: the typing goes with the page.
        dialogs->answers = {6};
        QTest::mouseClick(c.back, Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tbEntry);
        EXPECT_FALSE(f.EntryEditing || f.EntryModified);
        dialogs->questions.clear();
        dialogs->messages.clear();
        QTest::mouseClick(c.opener, Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), c.page);
        EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join(u'|').toStdString();
        EXPECT_TRUE(dialogs->questions.isEmpty());
        // Compared with the typed text instead of with an empty field, because the page may show a
        // stored record or a new entry when it opens again.
        EXPECT_NE(c.field->text(), Q("未保存"));
        EXPECT_FALSE(c.save->isEnabled());
        // Nothing typed: the page is left without a question.
        QTest::mouseClick(c.back, Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tbEntry);
        EXPECT_TRUE(dialogs->questions.isEmpty());
    }
}

// Another page opens this one in another mode while its plan entry holds typing, as a launcher
// does in the user's click: the opening sets the mode and shows its page, which asks, and the
// launcher reads from the service and goes on to the activation whatever the answer. 否 is the
// answer for the whole click: one question, the typing and the page kept, nothing of the page
// read; the next click asks again, and 是 lets them go.
TEST_F(TeamPageTest, AnOpeningThatGoesOnAfterANoAsksOnce)
{
    Open(14);
    TFrmAthlete &f = *form;
    TAthleteTeamPages *team = f.TeamPages();
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    ASSERT_EQ(f.ActivePage(), f.tabTrainingGame);
    QTest::mouseClick(team->btnAdd_TrainingGame, Qt::LeftButton);
    TypeInto(team->edtTRainingRemark, Q("未保存"));

    // A window of its own stands for the page the user comes from. Its button runs the three steps
    // of such an opening in one click, without looking at whether the first was refused.
    QWidget games;
    auto *launcher = new QPushButton(Q("运动员管理"), &games);
    launcher->resize(160, 40);
    // Mode 1 replaces the team mode the form is in. The pass is read in between so that the
    // service is called between the question and the activation, and an answer remembered only
    // until the next request would show as a second question.
    QObject::connect(launcher, &QPushButton::clicked, &f, [this, &f] {
        f.OpenAthleteFormWithAccess(30, Q("S1"), 12, 0, QString(), false, true, false, 1, true);
        dm->GetFunctionPass();
        f.ActivateForm(nullptr);
    });
    games.resize(200, 60);
    games.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&games));
    // Installed after the preparation, which still used the recorder. From here on the answers and
    // questions are those of real boxes, through the returned object.
    ModalDialogs *modal = UseModalDialogs();
    const QStringList question{Shown(UnsavedChangesQuestion)};
    const size_t sent = standIn->RequestCount();
    // Two answers are laid ready although one question is expected. A second box would then be
    // answered and counted in the comparison below, and not be left open without an answer.
    modal->answers = {DialogService::No, DialogService::No};
    // Sent to the window and not to the button, so that it travels the way a user's click does,
    // through the window to the widget under the pointer.
    QTest::mouseClick(games.windowHandle(), Qt::LeftButton, {}, launcher->geometry().center());
    EXPECT_EQ(modal->questions, question) << "one question for one click";
    EXPECT_EQ(f.ActivePage(), f.tabTrainingGame);
    EXPECT_EQ(team->edtTRainingRemark->text(), Q("未保存"));
    // The one extra request is the pass read by the launcher. Anything the refused page had read
    // in the opening or the activation would make it more.
    EXPECT_EQ(standIn->RequestCount(), sent + 1) << "the launcher's own read alone";

    modal->questions.clear();
    modal->answers = {DialogService::Yes};
    QTest::mouseClick(games.windowHandle(), Qt::LeftButton, {}, launcher->geometry().center());
    EXPECT_EQ(modal->questions, question);
    EXPECT_NE(f.ActivePage(), f.tabTrainingGame);
    // After the yes no entry may still count as edited; otherwise the next way out of the page
    // would ask about typing that is gone.
    EXPECT_FALSE(f.Entries.Edited(true));
}

// A plan shown and only its 标记已完成 box clicked: no mark of the page's counts the click, yet the
// entry holds the user's change. Another plan of the list asks before it replaces the entry (the
// entry's own question, a real box): 否 keeps the tick and the plan shown highlighted and reads
// nothing; 是 shows the plan clicked, highlighted.
TEST_F(TeamPageTest, APlanTickedAsksBeforeAnotherPlan)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    TAthleteTeamPages *team = f.TeamPages();
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    QListWidget *rows = team->ListTrainingGame;
    ASSERT_EQ(rows->count(), 2);
    UserClickRow(rows, 0);
    // The id is taken from the row itself, so the comparisons hold whatever ids the served plans
    // have.
    const int first = ItemValue(rows->item(0), Q("planid")).toInt();
    ASSERT_EQ(team->SelectedPlanID, first);
    QCheckBox *finished = team->chkFinished;
    ASSERT_TRUE(finished->isVisible() && finished->isEnabled());
    // The wanted state is the opposite of the present one, so the test does not depend on whether
    // the first plan is stored as finished.
    const bool ticked = !finished->isChecked();
    // Aimed at the box near the left edge, 8 pixels in at half height. The centre of a wide check
    // box can lie beyond its caption, where a click does not toggle it.
    QTest::mouseClick(finished, Qt::LeftButton, {}, QPoint(8, finished->height() / 2));
    ASSERT_EQ(finished->isChecked(), ticked);
    // A guard on the situation itself. Were the modified mark up, the page would refuse another
    // row with its message, and the question tested below would never be reached.
    ASSERT_FALSE(f.EntryModified) << "a change the page's marks see: the page refuses, the entry does not ask";

    ModalDialogs *modal = UseModalDialogs();
    const QStringList question{Shown(UnsavedChangesQuestion)};
    const size_t sent = standIn->RequestCount();
    // With no, the tick, the plan id, the highlight and the request count must all be as before
    // the click. The list has to put its highlight back on row 0, since pressing row 1 would
    // normally move it.
    modal->answers = {DialogService::No};
    UserClickRow(rows, 1);
    EXPECT_EQ(modal->questions, question);
    EXPECT_EQ(finished->isChecked(), ticked);
    EXPECT_EQ(team->SelectedPlanID, first);
    EXPECT_EQ(rows->selectedItems(), QList<QListWidgetItem *>{rows->item(0)});
    EXPECT_EQ(rows->currentRow(), 0);
    EXPECT_EQ(standIn->RequestCount(), sent);
    modal->questions.clear();
    modal->answers = {DialogService::Yes};
    UserClickRow(rows, 1);
    EXPECT_EQ(modal->questions, question);
    // With yes, the same click goes through: the entry and the highlight both belong to row 1 now,
    // and the question was again asked once.
    EXPECT_EQ(team->SelectedPlanID, ItemValue(rows->item(1), Q("planid")).toInt());
    EXPECT_EQ(rows->selectedItems(), QList<QListWidgetItem *>{rows->item(1)});
}

// ==== the team menu and buttons =================================================================

TEST_F(TeamPageTest, TeamMenuItemsFollowTheSchoolModeAndAccess)
{
    Open(1);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    ASSERT_FALSE(f.btnTeamManage->isHidden());
    // This item lies outside the eight that follow school, mode and access. It is switched off by
    // hand, so any rule that reaches too far and switches it on again is seen.
    QAction *print = Item(f.TeamPages()->pmTeamManage, "mTotalTraining_Out");
    print->setEnabled(false);
    // The first eight actions, read afresh each time, as the opening of the menu may alter them.
    // The rules below treat them as one block.
    auto firstEight = [&f] { return f.TeamPages()->pmTeamManage->actions().mid(0, 8); };

    QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
    ASSERT_EQ(f.LastPopupMenu, f.TeamPages()->pmTeamManage);
    // The menu opens at a fixed point inside the button, 40 across and 20 down, turned into screen
    // coordinates.
    EXPECT_EQ(f.LastPopupPosition, f.btnTeamManage->mapToGlobal(QPoint(40, 20)));
    for (QAction *item : firstEight()) {
        EXPECT_TRUE(item->isVisible()) << item->objectName().toStdString();
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    }
    EXPECT_FALSE(print->isEnabled());
    f.TeamPages()->pmTeamManage->close();

    // View only: greyed below power 9.
    f.AccessMode = 4;
    dm->UserPower = 8;
    QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isEnabled());
    f.TeamPages()->pmTeamManage->close();
    dm->UserPower = 9;
    // Opening this other menu brings the team items up to date too. They were left greyed by the
    // step before, so finding them enabled shows that the refresh is not tied to the team menu
    // alone.
    f.pmReport_School_GameResult->popup(QPoint(10, 10));
    for (QAction *item : firstEight())
        EXPECT_TRUE(item->isEnabled());
    f.pmReport_School_GameResult->close();
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(print->isVisible());

    // Outside a sports school, or in team mode, they are hidden.
    dm->OrgFuncType = 1;
    QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isVisible());
    f.TeamPages()->pmTeamManage->close();
    dm->OrgFuncType = 6;
    f.Mode = 14;
    QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
    for (QAction *item : firstEight())
        EXPECT_FALSE(item->isVisible());
    f.TeamPages()->pmTeamManage->close();
}

TEST_F(TeamPageTest, TeamButtonsRunTheirItemsHandlers)
{
    Open(14);
    TFrmAthlete &f = *form;
    ASSERT_FALSE(f.plTeamButtons->isHidden());
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    auto button = [&f](const char *name) { return f.plTeamButtons->findChild<QPushButton *>(Q(name)); };
    // The type belongs to the button and goes out in the list request as the part after the
    // school. Checking both the page's PlanType and the request shows that the page asks for what
    // it claims to show.
    const std::pair<const char *, int> plans[] = {{"Button1", 1}, {"Button2", 2}, {"Button3", 3}};
    for (const auto &[name, type] : plans) {
        QTest::mouseClick(button(name), Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tabTrainingGame) << name;
        EXPECT_EQ(f.TeamPages()->PlanType, type) << name;
        ASSERT_FALSE(PlanLists().empty());
        EXPECT_EQ(PlanLists().back().suffixParts.value(4), QString::number(type));
    }
    QTest::mouseClick(button("Button5"), Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, QStringList{Q("暂未提供")});
    dialogs->messages.clear();

    // Without a shown athlete or a chosen sport the athlete pages refuse.
    f.CurrentAthleteID.clear();
    f.RecordSport.clear();
    f.AthleteList()->cmbSport->setCurrentIndex(-1);
    QTest::mouseClick(button("gbtnTraining"), Qt::LeftButton);
    QTest::mouseClick(button("btnGameTraining"), Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, (QStringList{Q("请先选择运动员！"), Q("请先选定项目或运动员！")}));
}

// Outside team mode the team button's menu leads to the same pages, its items chosen in the
// opened menu.
TEST_F(TeamPageTest, TeamMenuItemsLeadToTheTeamPages)
{
    Open(1);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    // Opens the menu with the team button each time and takes the item with the mouse. A failed
    // assertion in Choose only returns as far as this lambda, so the calls are wrapped to stop the
    // test.
    auto choose = [&f](const char *name) {
        QTest::mouseClick(f.btnTeamManage, Qt::LeftButton);
        Choose(f.TeamPages()->pmTeamManage, Item(f.TeamPages()->pmTeamManage, name));
    };
    // The same three plan types as the team buttons, in the menu's own order: 2 for outside games,
    // 1 for outside training, 3 for visiting units.
    const std::pair<const char *, int> plans[] = {{"mGame_Out", 2}, {"mTraining_Out", 1}, {"mTraining_From", 3}};
    for (const auto &[name, type] : plans) {
        ASSERT_NO_FATAL_FAILURE(choose(name));
        EXPECT_EQ(f.ActivePage(), f.tabTrainingGame) << name;
        EXPECT_EQ(f.TeamPages()->PlanType, type) << name;
        ASSERT_FALSE(PlanLists().empty());
        EXPECT_EQ(PlanLists().back().suffixParts.value(4), QString::number(type)) << name;
        // Back to the record page between two items, so the next one has to open the plan page
        // itself and cannot pass on the page already shown.
        QTest::mouseClick(f.TeamPages()->CornerButton1, Qt::LeftButton);
        EXPECT_EQ(f.ActivePage(), f.tbEntry) << name;
    }
    ASSERT_NO_FATAL_FAILURE(choose("mVactionRequest"));
    EXPECT_EQ(dialogs->messages, QStringList{Q("暂未提供")});
    dialogs->messages.clear();
    // Only the group was clicked so far, so no athlete is shown and the item refuses. The same
    // item succeeds at the end of the test, once the double click has brought up A1.
    ASSERT_NO_FATAL_FAILURE(choose("mTraining_Nation"));
    EXPECT_EQ(dialogs->messages, QStringList{Q("请先选择运动员！")});
    dialogs->messages.clear();

    // "备战阵容申报" of the menu does nothing.
    const size_t asked = standIn->RequestCount();
    ASSERT_NO_FATAL_FAILURE(choose("mGameDeclare"));
    EXPECT_EQ(f.ActivePage(), f.tbEntry);
    EXPECT_EQ(standIn->RequestCount(), asked);
    EXPECT_TRUE(dialogs->messages.isEmpty());

    // With the group's first athlete shown, the national training of that athlete.
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    ASSERT_EQ(f.CurrentAthleteID, Q("A1"));
    ASSERT_NO_FATAL_FAILURE(choose("mTraining_Nation"));
    EXPECT_EQ(f.ActivePage(), f.tabTraining);
    EXPECT_EQ(f.TeamPages()->TrainingPersonID, Q("A1"));
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

// ==== training and game plans ===================================================================

TEST_F(TeamPageTest, PlanPagesOpenByTypeListTheGroupAndShowAPlan)
{
    Open(14);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->lbTraiingGameName->text(), QString());
    // The panel is shut until a plan is shown or added; the fields' own states wait inside it.
    EXPECT_FALSE(f.TeamPages()->edtTrainingGameName->isEnabledTo(f.TeamPages()->plTrainingGameInfo));
    EXPECT_EQ(f.TeamPages()->lbTrainingAddress->text(), Q("训练地点"));
    EXPECT_FALSE(f.TeamPages()->cmbTraining_GameClass->isEnabledTo(f.TeamPages()->plTrainingGameInfo));
    EXPECT_FALSE(f.TeamPages()->chkFinished->isHidden());
    EXPECT_FALSE(f.TeamPages()->plTrainingGameInfo->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    EXPECT_TRUE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
    ASSERT_FALSE(PlanLists().empty());
    EXPECT_EQ(PathOf(PlanLists().back()), Q("100/SC1/1/游泳组/"));
    EXPECT_EQ(f.TeamPages()->lbTitle_TrainingGame->text(), Q("游泳组 外训计划及实施情况"));
    ASSERT_EQ(f.TeamPages()->ListTrainingGame->count(), 2);
    EXPECT_EQ(f.TeamPages()->ListTrainingGame->item(0)->text(), Q("一队 外训"));
    EXPECT_EQ(f.TeamPages()->ListTrainingGame->item(0)->data(ListDetailRole).toString(), Q("杭州\t2026-03-01"));
    EXPECT_EQ(f.TeamPages()->ListTrainingGame->item(0)->data(ListButtonRole).toString(), Q("删除"));

    // A click shows the plan; only "0" leaves the box unticked.
    ClickRow(f.TeamPages()->ListTrainingGame, 1);
    EXPECT_EQ(f.TeamPages()->SelectedPlanID, 8);
    EXPECT_TRUE(f.TeamPages()->chkFinished->isChecked());
    ClickRow(f.TeamPages()->ListTrainingGame, 0);
    EXPECT_EQ(f.TeamPages()->SelectedPlanID, 7);
    EXPECT_FALSE(f.TeamPages()->chkFinished->isChecked());
    EXPECT_EQ(f.TeamPages()->edtCoachGroup->text(), Q("游泳组"));
    EXPECT_EQ(f.TeamPages()->edtTraningTeam->text(), Q("一队"));
    EXPECT_EQ(f.TeamPages()->edtTrainingStartDate->text(), Q("2026-03-01"));
    EXPECT_EQ(f.TeamPages()->detCoachCounts->text(), Q("2"));
    EXPECT_TRUE(f.TeamPages()->plTrainingGameInfo->isEnabled());
    // Filling the entry from a plan changes its fields by code. That must not count as the user's
    // edit, so the save stays off although the panel is open.
    EXPECT_FALSE(f.TeamPages()->btnSave_TrainingGame->isEnabled());

    // Annual games and visiting units: their captions, fields and titles.
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button2")), Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->lbTraiingGameName->text(), Q("参加赛事名称"));
    EXPECT_EQ(f.TeamPages()->lbTrainingAddress->text(), Q("比赛地点"));
    EXPECT_EQ(f.TeamPages()->lbTraining_GameClass->text(), Q("赛事类别"));
    EXPECT_TRUE(f.TeamPages()->cmbTraining_GameClass->isEnabledTo(f.TeamPages()->plTrainingGameInfo));
    EXPECT_EQ(f.TeamPages()->lbTitle_TrainingGame->text(), Q("游泳组 外赛计划及实施情况"));
    // The page had plan 7 of the first type in it. Opened for another type it starts with an empty
    // entry, so that plan's values cannot be saved under the new type.
    EXPECT_TRUE(f.TeamPages()->edtTraningTeam->text().isEmpty());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button3")), Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->lbTraiingGameName->text(), Q("来训单位"));
    EXPECT_EQ(f.TeamPages()->lbTrainingAddress->text(), QString());
    // Visiting units have no address: the caption is blank and the field is off in its own right,
    // and the finished box is hidden. The game name field serves as the name of the unit instead.
    EXPECT_FALSE(f.TeamPages()->edtTrainingAddress->isEnabledTo(f.TeamPages()->plTrainingGameInfo));
    EXPECT_TRUE(f.TeamPages()->chkFinished->isHidden());
    EXPECT_EQ(f.TeamPages()->lbTitle_TrainingGame->text(), Q("游泳组 外来训练单位登记"));

    // View only: a shown plan's fields are read-only, add stays off.
    f.AccessMode = 4;
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    EXPECT_FALSE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
    ClickRow(f.TeamPages()->ListTrainingGame, 0);
    EXPECT_TRUE(IsFieldReadOnly(f.TeamPages()->edtTraningTeam));
    EXPECT_FALSE(f.TeamPages()->chkFinished->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
}

TEST_F(TeamPageTest, PlanAddSaveAndPendingChanges)
{
    Open(14);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    // Counts the list readings so far. Each accepted save adds one, a refused one adds none, and
    // the later checks are written as lists + 1 and lists + 2.
    const size_t lists = PlanLists().size();

    // A new plan: the group given, the team typed; the typing offers the save.
    QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->edtCoachGroup->text(), Q("游泳组"));
    EXPECT_FALSE(f.TeamPages()->edtCoachGroup->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
    EXPECT_TRUE(f.TeamPages()->plTrainingGameInfo->isEnabled());
    // The typing replaces whatever the field held and is by itself enough to offer the save, with
    // no need to leave the field first.
    TypeInto(f.TeamPages()->edtTraningTeam, Q("三队"));
    EXPECT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled()); // the typing offers it
    // Typed with a blank at either end; the body sent further down has 昆明 without them.
    TypeInto(f.TeamPages()->edtTrainingAddress, Q(" 昆明 "));
    ASSERT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
    // Taken just before the save, so requests[before] is the first request the click causes. It
    // must be the reading of the pass, because the body that follows carries it.
    const size_t before = standIn->RequestCount();
    QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    const auto requests = standIn->Requests();
    ASSERT_GE(requests.size(), before + 2);
    EXPECT_TRUE(requests[before].sql.contains(Q("Info_Staff"))); // the pass is read first
    const auto saves = RequestsOf(QStringLiteral("APP_School_Set_TrainingPlan"));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].suffixParts.value(2), Q("S1"));
    const Json &body = saves[0].decoded;
    // The expected names are not in alphabetical order, so the comparison covers the order as well
    // as the names: a key added, dropped or moved fails here.
    EXPECT_EQ(KeysOf(body), (QStringList{"orgid", "schoolid", "functype", "trainingid", "sport", "teamname", "gamename",
                                         "gameaddress", "gameclass", "startdate", "enddate", "athletecounts",
                                         "coachcounts", "staffcounts", "remark", "isfinished", "functionpass"}));
    // "-1" marks a plan the service has not stored yet. A stored plan sends its own id, as the
    // second save below does with 7.
    EXPECT_EQ(Text(body["trainingid"]), Q("-1"));
    EXPECT_EQ(Text(body["functype"]), Q("1"));
    EXPECT_EQ(Text(body["schoolid"]), Q("SC1"));
    EXPECT_EQ(Text(body["sport"]), Q("游泳组"));
    EXPECT_EQ(Text(body["teamname"]), Q("三队"));
    EXPECT_EQ(Text(body["gameaddress"]), Q("昆明"));
    EXPECT_EQ(Text(body["isfinished"]), Q("0"));
    EXPECT_EQ(Text(body["functionpass"]), Q("FP1"));
    EXPECT_FALSE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    EXPECT_TRUE(f.TeamPages()->btnAdd_TrainingGame->isEnabled());
    EXPECT_EQ(PlanLists().size(), lists + 1);
    // The list read again does not hold the new plan: the entry shows none rather than a plan no
    // row names, which a second save would send as another new plan.
    EXPECT_EQ(f.TeamPages()->SelectedPlanID, -1);
    EXPECT_TRUE(f.TeamPages()->edtTraningTeam->text().isEmpty());
    EXPECT_FALSE(f.TeamPages()->plTrainingGameInfo->isEnabled());

    // A shown plan: ticking the box offers the save; another plan is refused meanwhile.
    ClickRow(f.TeamPages()->ListTrainingGame, 0);
    // A tick by the user offers the save just as typing does, while the tick set when the plan was
    // shown did not.
    QTest::mouseClick(f.TeamPages()->chkFinished, Qt::LeftButton);
    EXPECT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    TypeInto(f.TeamPages()->edtTRainingRemark, Q("已完成"));
    // The one message so far comes from the first save. Neither the tick nor the typing may have
    // raised another.
    EXPECT_EQ(dialogs->messages, QStringList{Q("资料已保存！")});
    dialogs->messages.clear();
    ClickRow(f.TeamPages()->ListTrainingGame, 1);
    EXPECT_EQ(dialogs->messages, QStringList{Q("请先保存已修改信息！")});
    // The press on row 1 was refused, so the entry still belongs to plan 7 and the coming save
    // goes out under that id.
    EXPECT_EQ(f.TeamPages()->SelectedPlanID, 7);
    EXPECT_EQ(f.TeamPages()->edtTRainingRemark->text(), Q("已完成"));

    // A refused save keeps the entry and tells why.
    changeReply = StandInReply::Code(-5, Q("计划已锁定"));
    // After a refusal the entry has to stay as typed with the save still on, so the user can try
    // again. The list is not read either: its count remains lists + 1.
    QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages.last(), Q("计划已锁定"));
    EXPECT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    EXPECT_EQ(f.TeamPages()->edtTRainingRemark->text(), Q("已完成"));
    EXPECT_EQ(PlanLists().size(), lists + 1);
    changeReply = StandInReply::Code(0, Q("OK"));
    QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    // The tick and the remark go out together under id 7, with "1" for the ticked box where the
    // new plan had "0".
    const Json second = RequestsOf(QStringLiteral("APP_School_Set_TrainingPlan")).back().decoded;
    EXPECT_EQ(Text(second["trainingid"]), Q("7"));
    EXPECT_EQ(Text(second["isfinished"]), Q("1"));
    EXPECT_EQ(Text(second["remark"]), Q("已完成"));

    // Without a group the page keeps its list and the save sends nothing.
    f.CoachTree()->GroupSport.clear();
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button2")), Qt::LeftButton);
    // The accepted save made it lists + 2. Opening the page without a group must not add to that,
    // as there is no group to ask for; the rows of the former listing stay.
    EXPECT_EQ(PlanLists().size(), lists + 2);
    EXPECT_EQ(f.TeamPages()->ListTrainingGame->count(), 2);
    QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    // With a group chosen in the tree the field is filled and shut; without one the user has to be
    // able to type it.
    EXPECT_TRUE(f.TeamPages()->edtCoachGroup->isEnabled());
    TypeInto(f.TeamPages()->edtCoachGroup, Q("跳水组"));
    TypeInto(f.TeamPages()->edtTraningTeam, Q("一队"));
    ASSERT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
    QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Set_TrainingPlan")).size(), 3u); // two saves, one refused
}

TEST_F(TeamPageTest, GameClassFollowsTheGameNameByTheFirstRule)
{
    Open(14);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button2")), Qt::LeftButton);
    // Each name is matched by the words it contains, not as a whole: 亚洲青年游泳锦标赛 gives 亚洲锦标赛
    // although other words stand between, and 青年奥运会 gives 奥运会. A name no rule fits, such as 华东邀请赛,
    // leaves the class empty.
    const std::pair<const char *, const char *> cases[] = {{"2026世界杯决赛", "世界杯决赛"},
                                                           {"第十五届全国运动会", "全运会"},
                                                           {"亚洲青年游泳锦标赛", "亚洲锦标赛"},
                                                           {"青年奥运会", "奥运会"},
                                                           {"华东邀请赛", ""}};
    for (const auto &[name, gameClass] : cases) {
        QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
        TypeInto(f.TeamPages()->edtTrainingGameName, Q(name));
        // The class is worked out when the name field is left. The click on the address does
        // nothing but move the focus there.
        QTest::mouseClick(f.TeamPages()->edtTrainingAddress, Qt::LeftButton);
        EXPECT_EQ(f.TeamPages()->cmbTraining_GameClass->currentText(), Q(gameClass)) << name;
        ASSERT_TRUE(f.TeamPages()->btnSave_TrainingGame->isEnabled()) << name;
        // Saved to end the entry, so that the next round can press the add button again: it is off
        // while there are unsaved changes.
        QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    }
    // A class already given is kept.
    QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    // The class is typed before the name here. By the rules the name would give a class of its
    // own, but what the user chose has to win.
    TypeInto(f.TeamPages()->cmbTraining_GameClass, Q("省运会"));
    TypeInto(f.TeamPages()->edtTrainingGameName, Q("全国锦标赛"));
    QTest::mouseClick(f.TeamPages()->edtTrainingAddress, Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->cmbTraining_GameClass->currentText(), Q("省运会"));
    QTest::mouseClick(f.TeamPages()->btnSave_TrainingGame, Qt::LeftButton);
    // Leaving the name unchanged touches nothing.
    ClickRow(f.TeamPages()->ListTrainingGame, 0);
    // The focus goes in and out without a key. Nothing changed, so no class is filled in and the
    // save is not offered for a plan merely looked at.
    QTest::mouseClick(f.TeamPages()->edtTrainingGameName, Qt::LeftButton);
    QTest::mouseClick(f.TeamPages()->edtTrainingAddress, Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->cmbTraining_GameClass->currentText(), QString());
    EXPECT_FALSE(f.TeamPages()->btnSave_TrainingGame->isEnabled());
}

TEST_F(TeamPageTest, EnterMovesThroughThePlanFieldsSkippingDisabledOnes)
{
    Open(14);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    // The add puts the cursor into the team name, as the group is already given and shut. The
    // chain of Enter keys starts from there.
    ASSERT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTraningTeam);
    QTest::keyClick(f.TeamPages()->edtTraningTeam, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTrainingAddress); // no game name for external training
    const std::vector<QWidget *> chain = {f.TeamPages()->edtTrainingStartDate, f.TeamPages()->edtTrainingEndtDate,
                                          f.TeamPages()->edtAthleteCounts,     f.TeamPages()->detCoachCounts,
                                          f.TeamPages()->detStaffCounts,       f.TeamPages()->edtTRainingRemark};
    // Each Enter goes to whichever widget has the focus, as on a keyboard, so one wrong step
    // shifts those after it. The widget's name in the message tells where the chain broke.
    for (QWidget *next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // An ordinary key in the last field must not move the focus. The letter stays in the entry and
    // is the unsaved change that the next page's opening asks about.
    QTest::keyClick(f.TeamPages()->edtTRainingRemark, Qt::Key_A);
    EXPECT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTRainingRemark);
    // Visiting units: the name leads past the disabled address. The "a" typed is let go.
    dialogs->answers = {6};
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button3")), Qt::LeftButton);
    EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
    QTest::mouseClick(f.TeamPages()->btnAdd_TrainingGame, Qt::LeftButton);
    // Here the team name leads to the game name, which was skipped for external training, and from
    // there past the address, which is off for visiting units, to the start date. Enter on the
    // number pad works like Return.
    QTest::keyClick(f.TeamPages()->edtTraningTeam, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTrainingGameName);
    QTest::keyClick(f.TeamPages()->edtTrainingGameName, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTrainingStartDate);
}

// ==== national-team training =====================================================================

TEST_F(TeamPageTest, NationalTrainingOfTheShownAthlete)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup()); // lists and shows the group's first athlete
    ASSERT_EQ(f.CurrentAthleteID, Q("A1"));
    QPushButton *opener = f.plTeamButtons->findChild<QPushButton *>(Q("gbtnTraining"));
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_EQ(f.ActivePage(), f.tabTraining);
    // A function and not a stored list, because the requests are read anew at each call and the
    // count is compared several times.
    auto lists = [this] { return RequestsOf(QStringLiteral("APP_School_Get_TrainingList")); };
    ASSERT_EQ(lists().size(), 1u);
    // The type 0 is for athletes, and the last filled part is the sport 游泳 of the record, not the
    // group 游泳组 that was chosen in the tree.
    EXPECT_EQ(PathOf(lists()[0]), Q("100/SC1/0/游泳/")); // the athlete's own sport
    EXPECT_EQ(f.TeamPages()->lbTitle_Training->text(), Q("游泳 国家队集训情况(运动员)"));
    EXPECT_EQ(f.TeamPages()->ListTraining->count(), 2);
    EXPECT_EQ(f.TeamPages()->ListTraining->item(0)->data(ListButtonRole).toString(), Q("操作"));
    // A new entry for the athlete.
    EXPECT_EQ(f.TeamPages()->edtTraining_Name->text(), Q("张三"));
    EXPECT_EQ(f.TeamPages()->TrainingPersonID, Q("A1"));
    // The type is found by its text in the list of types and the box is shut, so the user cannot
    // turn a national training into another kind.
    EXPECT_EQ(f.TeamPages()->cmbTrainingType->currentText(), Q("国家队集训"));
    EXPECT_FALSE(f.TeamPages()->cmbTrainingType->isEnabled());
    // The page opens as a new entry for the athlete, so both add buttons are off until it is
    // saved, and a training that is not stored yet cannot be finished.
    EXPECT_FALSE(f.TeamPages()->btnAdd_Training_Athlete->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_Training_Coach->isEnabled());
    EXPECT_FALSE(f.TeamPages()->chkTraining_Finished->isEnabled());
    // The shown page is not listed again.
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_EQ(lists().size(), 1u);

    TypeInto(f.TeamPages()->edtTeamName, Q("国家青年队"));
    TypeInto(f.TeamPages()->edtTraining_Address, Q("北京"));
    ASSERT_TRUE(f.TeamPages()->btnSave_Training->isEnabled());
    QTest::mouseClick(f.TeamPages()->btnSave_Training, Qt::LeftButton);
    const auto saves = RequestsOf(QStringLiteral("APP_School_Set_Training"));
    ASSERT_EQ(saves.size(), 1u);
    const Json &body = saves[0].decoded;
    // The person goes out as "athleteid" for athletes and coaches alike; functype says which of
    // the two it is. Unlike the plan's save, this body has no school and no finished mark.
    EXPECT_EQ(KeysOf(body), (QStringList{"orgid", "athleteid", "functype", "trainingid", "trainingtype", "teamname",
                                         "startdate", "enddate", "address", "remark", "functionpass"}));
    EXPECT_EQ(Text(body["athleteid"]), Q("A1"));
    EXPECT_EQ(Text(body["functype"]), Q("0"));
    EXPECT_EQ(Text(body["trainingid"]), Q("-1"));
    EXPECT_EQ(Text(body["trainingtype"]), Q("国家队集训"));
    EXPECT_EQ(Text(body["teamname"]), Q("国家青年队"));
    // The reload lists again what the list showed, the athlete's sport, not the tree's group.
    ASSERT_EQ(lists().size(), 2u);
    EXPECT_EQ(PathOf(lists().back()), Q("100/SC1/0/游泳/"));
    EXPECT_EQ(f.TeamPages()->lbTitle_Training->text(), Q("游泳 国家队集训情况(运动员)"));
    EXPECT_TRUE(f.TeamPages()->btnAdd_Training_Athlete->isEnabled());

    // A stored entry: its name, and a finished one's box cannot be ticked.
    ClickRow(f.TeamPages()->ListTraining, 0);
    // Training 5 is still going on, so its box can be ticked. Training 6 is finished: the box is
    // ticked and shut, since finishing cannot be undone.
    EXPECT_EQ(f.TeamPages()->SelectedTrainingID, 5);
    EXPECT_EQ(f.TeamPages()->edtTraining_Name->text(), Q("张三"));
    EXPECT_TRUE(f.TeamPages()->chkTraining_Finished->isEnabled());
    ClickRow(f.TeamPages()->ListTraining, 1);
    EXPECT_TRUE(f.TeamPages()->chkTraining_Finished->isChecked());
    EXPECT_FALSE(f.TeamPages()->chkTraining_Finished->isEnabled());
}

// Typing alone offers the save: the click that follows is the one that saves, with the focus
// still in the field typed into.
TEST_F(TeamPageTest, NationalTrainingSaveFollowsTheTyping)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("gbtnTraining")), Qt::LeftButton);
    ClickRow(f.TeamPages()->ListTraining, 0);
    // Showing the stored row must leave the save off; otherwise finding it on after the typing
    // would prove nothing.
    ASSERT_FALSE(f.TeamPages()->btnSave_Training->isEnabled());
    TypeInto(f.TeamPages()->edtTraining_Remark, Q("延期两周"));
    // The focus has not moved, so the save was offered by the text changing and not by leaving the
    // field. Waiting for the focus to leave would make the first click on the save hit a disabled
    // button.
    EXPECT_EQ(QApplication::focusWidget(), f.TeamPages()->edtTraining_Remark);
    EXPECT_TRUE(f.TeamPages()->btnSave_Training->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_Training_Athlete->isEnabled());
    QTest::mouseClick(f.TeamPages()->btnSave_Training, Qt::LeftButton);
    const auto saves = RequestsOf(QStringLiteral("APP_School_Set_Training"));
    ASSERT_EQ(saves.size(), 1u);
    // The save updates the shown training 5. A "-1" here would store the changed remark as a
    // second entry.
    EXPECT_EQ(Text(saves[0].decoded["trainingid"]), Q("5"));
    EXPECT_EQ(Text(saves[0].decoded["remark"]), Q("延期两周"));
    EXPECT_FALSE(f.TeamPages()->btnSave_Training->isEnabled());
}

TEST_F(TeamPageTest, NationalTrainingOfTheChosenCoach)
{
    // Replaced before Open, so the form opened here reads a list of types without 国家队集训.
    trainTypes = Json::array({{{"id", "1"}, {"traintype", "全日制"}}});
    Open(14);
    TFrmAthlete &f = *form;
    QMenu *menu = f.pmReport_School_Coach;
    QAction *opener = Item(menu, "mTraining_Coach");
    // The school and a whole group are no coach: their menus do not offer it.
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    // Checked with the whole group chosen, whose staff id is "XX": an item that only looked for a
    // filled staff id would wrongly be offered.
    for (QTreeWidgetItem *node : {Root(), SwimGroup()}) {
        RightClickNode(f.CoachTree()->treeCoachs, node);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_FALSE(opener->isEnabled());
        menu->close();
    }
    // A coach's right click after another group's click: the coach's own training.
    ClickNode(f.CoachTree()->treeCoachs, Root()->child(1));
    RightClickNode(f.CoachTree()->treeCoachs, Coach(0));
    ASSERT_NO_FATAL_FAILURE(Choose(menu, opener));
    EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
    EXPECT_EQ(f.ActivePage(), f.tabTraining);
    const auto lists = RequestsOf(QStringLiteral("APP_School_Get_TrainingList"));
    ASSERT_EQ(lists.size(), 1u);
    // Type 1 asks for coaches, and the listing goes by the group's name, where the athletes'
    // listing goes by the sport.
    EXPECT_EQ(PathOf(lists[0]), Q("100/SC1/1/游泳组/"));
    EXPECT_EQ(f.TeamPages()->lbTitle_Training->text(), Q("游泳组 国家队集训情况(教练员)"));
    EXPECT_EQ(f.TeamPages()->edtTraining_Name->text(), Q("王教练"));
    EXPECT_EQ(f.TeamPages()->TrainingPersonID, Q("C1"));
    // No "国家队集训" among the types: none chosen, and the box stays shut.
    EXPECT_EQ(f.TeamPages()->cmbTrainingType->currentIndex(), -1);
    EXPECT_FALSE(f.TeamPages()->cmbTrainingType->isEnabled());
    // The page is in a new coach entry now. Adding an athlete instead is still offered, while the
    // button for a coach is off because that is what is being entered.
    EXPECT_TRUE(f.TeamPages()->btnAdd_Training_Athlete->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_Training_Coach->isEnabled());
    TypeInto(f.TeamPages()->edtTeamName, Q("国家队教练组"));
    TypeInto(f.TeamPages()->edtTraining_Remark, Q("随队"));
    QTest::mouseClick(f.TeamPages()->btnSave_Training, Qt::LeftButton);
    const auto saves = RequestsOf(QStringLiteral("APP_School_Set_Training"));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(Text(saves[0].decoded["athleteid"]), Q("C1"));
    EXPECT_EQ(Text(saves[0].decoded["functype"]), Q("1"));
    // With no type chosen the text sent is empty, and the save goes out all the same.
    EXPECT_EQ(Text(saves[0].decoded["trainingtype"]), QString());

    // A coach entry for a whole group has no person: nothing is saved.
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    // Listing the group's athletes led to the record page, so the training page is brought back
    // before the coach entry is begun. The "XX" of a whole group is not taken as a person's id,
    // and the save count stays at the one made above.
    f.ShowPage(f.tabTraining);
    QTest::mouseClick(f.TeamPages()->btnAdd_Training_Coach, Qt::LeftButton);
    EXPECT_TRUE(f.TeamPages()->TrainingPersonID.isEmpty());
    TypeInto(f.TeamPages()->edtTeamName, Q("国家队"));
    TypeInto(f.TeamPages()->edtTraining_Remark, Q("x"));
    QTest::mouseClick(f.TeamPages()->btnSave_Training, Qt::LeftButton);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Set_Training")).size(), 1u);

    // View only: the openers leave both add buttons off.
    Open(14, false);
    RightClickNode(form->CoachTree()->treeCoachs, Coach(0));
    ASSERT_NO_FATAL_FAILURE(Choose(form->pmReport_School_Coach, Item(form->pmReport_School_Coach, "mTraining_Coach")));
    EXPECT_FALSE(form->TeamPages()->btnAdd_Training_Athlete->isEnabled());
    EXPECT_FALSE(form->TeamPages()->btnAdd_Training_Coach->isEnabled());
}

TEST_F(TeamPageTest, FinishingATrainingAsksAndNoLeavesItGoingOn)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("gbtnTraining")), Qt::LeftButton);
    ClickRow(f.TeamPages()->ListTraining, 0);
    const QString question =
        Q("继续操作将设置结束该项集训，返回本单位！\r\r操作以后不可恢复，请谨慎操作！\r\r是否继续操作？");
    // No comes first: the box was ticked by the click itself and has to be put back, and no
    // request may have gone out.
    dialogs->answers = {7};
    QTest::mouseClick(f.TeamPages()->chkTraining_Finished, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions, QStringList{Shown(question)});
    EXPECT_FALSE(f.TeamPages()->chkTraining_Finished->isChecked());
    EXPECT_TRUE(RequestsOf(QStringLiteral("APP_School_Finish_Training")).empty());

    const size_t lists = RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).size();
    dialogs->answers = {6};
    QTest::mouseClick(f.TeamPages()->chkTraining_Finished, Qt::LeftButton);
    const auto finishes = RequestsOf(QStringLiteral("APP_School_Finish_Training"));
    ASSERT_EQ(finishes.size(), 1u);
    // The staff id and the pass travel joined by a bar as the second part, then the school and the
    // training's id 5. The pass is taken from the data module, as it holds the one last read.
    EXPECT_EQ(PathOf(finishes[0]), Q("100/S1|") + dm->FunctionPass + Q("/SC1/5"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).size(), lists + 1);

    // A refused finish says why and leaves the box unticked.
    ClickRow(f.TeamPages()->ListTraining, 0);
    changeReply = StandInReply::Code(-2, Q("无权操作"));
    dialogs->answers = {6};
    QTest::mouseClick(f.TeamPages()->chkTraining_Finished, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages.last(), Q("无权操作"));
    EXPECT_FALSE(f.TeamPages()->chkTraining_Finished->isChecked());

    // An unsaved edit first: the tick is refused, the edit stays to be saved.
    changeReply = StandInReply::Code(0, Q("OK"));
    ClickRow(f.TeamPages()->ListTraining, 0);
    TypeInto(f.TeamPages()->edtTraining_Remark, Q("提前归队"));
    // A yes is laid ready although no question should come. If the page did ask, the finish would
    // be sent and the count below would show it.
    dialogs->answers = {6};
    dialogs->questions.clear();
    dialogs->messages.clear();
    const size_t sent = RequestsOf(QStringLiteral("APP_School_Finish_Training")).size();
    QTest::mouseClick(f.TeamPages()->chkTraining_Finished, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages, QStringList{Q("请先保存已修改信息！")});
    EXPECT_TRUE(dialogs->questions.isEmpty());
    EXPECT_FALSE(f.TeamPages()->chkTraining_Finished->isChecked());
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Finish_Training")).size(), sent);
    // The refused tick may not cost the user the remark: the text stays and the save is still
    // offered.
    EXPECT_EQ(f.TeamPages()->edtTraining_Remark->text(), Q("提前归队"));
    EXPECT_TRUE(f.TeamPages()->btnSave_Training->isEnabled());
}

// ==== the game line-up ===========================================================================

TEST_F(TeamPageTest, LineupListsTheSportsRowsOfTheYear)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    ASSERT_EQ(f.RecordSport, Q("游泳"));
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    EXPECT_EQ(f.ActivePage(), f.tabGameTraining);
    // The page reads the list once when it opens. The statement limits it to the organisation, the
    // school, the sport of the shown record and the server's year.
    const auto selects = Sql(Q("from  IRS_GameResult_Athlete a"));
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_TRUE(selects[0].sql.contains(Q(" where a.OrgID='100'  and a.SchoolID='SC1' and Type=9 "
                                          " and a.SportName='游泳'  and a.EnrollYear='2026' ")));
    ASSERT_EQ(f.TeamPages()->listGameTraining->count(), 2);
    // The row joins game, sport, class and place with tabs and adds the remark in brackets. The
    // detail text tells the athlete's side: the event, the result of last time after 上届 and the
    // aim after 目标.
    EXPECT_EQ(f.TeamPages()->listGameTraining->item(1)->text(), Q("第十五届全运会\t游泳\t全运会\t广州\t【重点】"));
    EXPECT_EQ(f.TeamPages()->listGameTraining->item(0)->data(ListDetailRole).toString(),
              Q("张三\t游泳\t男子100米\t上届:52.1\t目标:前三名"));
    EXPECT_EQ(f.TeamPages()->lbGameTraining->text(), Q("演示体校游泳项目2026年度 大赛备战名单"));
    // The first row shown, the entry closed.
    EXPECT_EQ(f.TeamPages()->edtGameT_Athlete->text(), Q("张三|A1"));
    EXPECT_EQ(f.TeamPages()->cmbGameT_GameName->currentText(), Q("第十五届全运会"));
    EXPECT_EQ(f.TeamPages()->cmbGameT_Rank->currentText(), Q("前三名"));
    // A stored line-up row is for reading: its panel stays shut even with full access. Only a new
    // row can be typed in.
    EXPECT_FALSE(f.TeamPages()->plGameTraining_Entry->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnSave_GameTraining->isEnabled());
    EXPECT_TRUE(f.TeamPages()->btnAdd_GameTraining->isEnabled());

    // Without a shown athlete the sport filter's choice counts.
    f.RecordSport.clear();
    f.AthleteList()->cmbSport->setCurrentIndex(1);
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    EXPECT_TRUE(Sql(Q("from  IRS_GameResult_Athlete a")).back().sql.contains(Q("a.SportName='田径'")));
    EXPECT_EQ(f.TeamPages()->lbGameTraining->text(), Q("演示体校田径项目2026年度 大赛备战名单"));
    // A failed query lists nothing, silently.
    lineupRows = StandInReply::Code(-1, Q("超时"));
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    EXPECT_EQ(f.TeamPages()->listGameTraining->count(), 0);
    EXPECT_TRUE(dialogs->messages.isEmpty());
}

TEST_F(TeamPageTest, LineupAddTakesTheShownAthleteAndSaves)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    // Choosing a game while no row is being entered fills nothing.
    f.TeamPages()->cmbGameT_GameName->setCurrentIndex(1);
    EXPECT_EQ(f.TeamPages()->cmbGameT_GameClass->currentText(), Q("全运会"));
    // Nor does a double click on the athlete before an add.
    UserDoubleClick(f.TeamPages()->edtGameT_Athlete);
    EXPECT_EQ(f.TeamPages()->edtGameT_Athlete->text(), Q("张三|A1"));

    QTest::mouseClick(f.TeamPages()->btnAdd_GameTraining, Qt::LeftButton);
    EXPECT_TRUE(f.EntryAdding);
    EXPECT_TRUE(f.TeamPages()->plGameTraining_Entry->isEnabled());
    // The add empties the athlete field, and the double click then puts the shown athlete in. The
    // same double click before the add did nothing, which is why it is tried on both sides.
    EXPECT_TRUE(f.TeamPages()->edtGameT_Athlete->text().isEmpty());
    UserDoubleClick(f.TeamPages()->edtGameT_Athlete);
    EXPECT_EQ(f.TeamPages()->edtGameT_Athlete->text(), Q("张三|A1"));
    // The year's annual plans bring their class and place.
    f.TeamPages()->cmbGameT_GameName->setFocus();
    f.TeamPages()->cmbGameT_GameName->setCurrentIndex(0);
    QTest::keyClick(f.TeamPages()->cmbGameT_GameName, Qt::Key_Down);
    EXPECT_EQ(f.TeamPages()->cmbGameT_GameName->currentText(), Q("省运会"));
    EXPECT_EQ(f.TeamPages()->cmbGameT_GameClass->currentText(), Q("省运会"));
    EXPECT_EQ(f.TeamPages()->edtGameT_Address->text(), Q("南京"));
    TypeInto(f.TeamPages()->edtGameT_Event, Q("200米蛙泳"));
    TypeInto(f.TeamPages()->cmbGameT_Rank, Q("前八名"));
    TypeInto(f.TeamPages()->edtGameT_Coach, Q("王教练"));
    ASSERT_TRUE(f.TeamPages()->btnSave_GameTraining->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnAdd_GameTraining->isEnabled());
    // A row click now would drop the new row: refused.
    ClickRow(f.TeamPages()->listGameTraining, 1);
    EXPECT_EQ(dialogs->messages, QStringList{Q("请先保存已修改信息！")});
    EXPECT_EQ(f.TeamPages()->edtGameT_Event->text(), Q("200米蛙泳"));

    // A refused save keeps the row and says why.
    changeReply = StandInReply::Code(-3, Q("重复登记"));
    // The message puts a heading of its own before the service's text. The entry remains in the
    // adding state, so the next save still sends it as a new row.
    QTest::mouseClick(f.TeamPages()->btnSave_GameTraining, Qt::LeftButton);
    EXPECT_EQ(dialogs->messages.last(), Shown(Q("\r保存成绩数据失败！\r重复登记")));
    EXPECT_TRUE(f.EntryAdding);
    EXPECT_EQ(f.TeamPages()->edtGameT_Coach->text(), Q("王教练"));
    // What the refused save kept is still read back from the fields: leaving the page asks, and
    // 否 keeps the row as typed.
    dialogs->questions.clear();
    dialogs->answers = {7};
    QTest::mouseClick(f.TeamPages()->CornerButton5, Qt::LeftButton);
    EXPECT_EQ(dialogs->questions, QStringList{Shown(UnsavedChangesQuestion)});
    EXPECT_EQ(f.ActivePage(), f.tabGameTraining);
    EXPECT_EQ(f.TeamPages()->edtGameT_Event->text(), Q("200米蛙泳"));
    changeReply = StandInReply::Code(0, Q("OK"));
    // A save whose answer was lost may be in: it is not called failed, and the row stays.
    standIn->FailAt(QStringLiteral("APP_School_Add_Result"), 1, NetFault::LoseAnswer);
    QTest::mouseClick(f.TeamPages()->btnSave_GameTraining, Qt::LeftButton);
    EXPECT_TRUE(ToldUnknown(dialogs->messages.last()));
    EXPECT_TRUE(dialogs->messages.last().startsWith(Shown(Q("\r保存成绩数据：\r"))));
    EXPECT_EQ(f.TeamPages()->edtGameT_Coach->text(), Q("王教练"));
    // The same save again asks first; yes sends it.
    dialogs->answers << 6;
    // Emptied so that the counts below belong to the last save alone: one reading of the pass, one
    // save and one reload of the list.
    standIn->ClearRequests();
    QTest::mouseClick(f.TeamPages()->btnSave_GameTraining, Qt::LeftButton);
    const auto requests = standIn->Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_TRUE(requests[0].sql.contains(Q("Info_Staff")));
    const auto saves = RequestsOf(QStringLiteral("APP_School_Add_Result"));
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].suffixParts.value(2), Q("S1"));
    const Json &body = saves[0].decoded;
    EXPECT_EQ(KeysOf(body), (QStringList{"functype", "datatype", "orgid", "athleteid", "sportname", "gamename",
                                         "gameclass", "gameaddress", "eventname", "result", "place", "remark", "coach",
                                         "gender", "functionpass", "schoolid"}));
    EXPECT_EQ(Text(body["datatype"]), Q("9"));
    // Sent just as the field shows it, the name included. Sport and school come from the page and
    // the login, not from fields the user typed.
    EXPECT_EQ(Text(body["athleteid"]), Q("张三|A1"));
    EXPECT_EQ(Text(body["sportname"]), Q("游泳"));
    EXPECT_EQ(Text(body["gamename"]), Q("省运会"));
    EXPECT_EQ(Text(body["gameaddress"]), Q("南京"));
    EXPECT_EQ(Text(body["place"]), Q("前八名"));
    EXPECT_EQ(Text(body["functionpass"]), Q("FP1"));
    EXPECT_EQ(Text(body["schoolid"]), Q("SC1"));
    EXPECT_FALSE(f.EntryAdding);
    EXPECT_EQ(Sql(Q("from  IRS_GameResult_Athlete a")).size(), 1u);
}

TEST_F(TeamPageTest, LineupInViewOnlyAccessOffersNoAddOrSave)
{
    // Opened without the right to edit. The list and its rows can still be looked at, and neither
    // opening the page nor pressing a row may switch on the add, the save or the panel.
    Open(14, false);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    ASSERT_EQ(f.TeamPages()->listGameTraining->count(), 2);
    EXPECT_FALSE(f.TeamPages()->btnAdd_GameTraining->isEnabled());
    ClickRow(f.TeamPages()->listGameTraining, 1);
    EXPECT_FALSE(f.TeamPages()->btnAdd_GameTraining->isEnabled());
    EXPECT_FALSE(f.TeamPages()->btnSave_GameTraining->isEnabled());
    EXPECT_FALSE(f.TeamPages()->plGameTraining_Entry->isEnabled());
}

// ==== the team lists' deletes ====================================================================

TEST_F(TeamPageTest, PlanDeletesAskByTypeAndReload)
{
    Open(14);
    TFrmAthlete &f = *form;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    const QString tail = Q("记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？");
    // The three plan pages share one list and one menu, so the tag set when the menu opens is what
    // tells them apart. It is 11, 12 or 14 by the page's type and picks the question's wording;
    // the delete request itself is the same.
    const std::tuple<const char *, int, const char *> cases[] = {{"Button1", 11, "继续操作将删除该项外训"},
                                                                 {"Button2", 12, "继续操作将删除该项外赛"},
                                                                 {"Button3", 14, "继续操作将删除该项外来训练"}};
    for (const auto &[button, tag, question] : cases) {
        QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q(button)), Qt::LeftButton);
        const size_t lists = PlanLists().size();
        ASSERT_TRUE(ClickRowButton(f.TeamPages()->ListTrainingGame, 0));
        ASSERT_EQ(f.LastPopupMenu, f.RelatedRecords()->pmDeleteList);
        EXPECT_EQ(f.RelatedRecords()->DeleteListTag, tag);
        dialogs->answers = {6};
        dialogs->questions.clear();
        ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
        EXPECT_EQ(dialogs->questions, QStringList{Shown(Q(question) + tail)});
        const auto deletes = RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan"));
        ASSERT_FALSE(deletes.empty());
        // The last part is the id of row 0, plan 7. The rows served do not change, so each round
        // deletes the same id and the reload is seen in the count alone.
        EXPECT_EQ(PathOf(deletes.back()), Q("100/S1|") + dm->FunctionPass + Q("/SC1/7"));
        EXPECT_EQ(PlanLists().size(), lists + 1);
    }
    // No sends nothing; nor does anything in view-only access, whose right click still opens the menu.
    const size_t sent = RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan")).size();
    // The menu item is taken but the question is answered no, so the number of deletes sent must
    // stay as it was.
    ClickRowButton(f.TeamPages()->ListTrainingGame, 0);
    dialogs->answers = {7};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    f.AccessMode = 4;
    // In view-only access the row's button opens no menu at all. The right click does, and there
    // the item itself must refuse; a yes is laid ready so that a question asked by mistake would
    // lead to a delete and be counted.
    ClickRowButton(f.TeamPages()->ListTrainingGame, 0);
    EXPECT_FALSE(f.RelatedRecords()->pmDeleteList->isVisible());
    RightClickRow(f.TeamPages()->ListTrainingGame, 0);
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan")).size(), sent);
    // A refused delete says why.
    f.AccessMode = 3;
    changeReply = StandInReply::Code(-4, Q("已被引用"));
    dialogs->answers = {6};
    ClickRowButton(f.TeamPages()->ListTrainingGame, 0);
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(dialogs->messages.last(), Q("已被引用"));
}

// The plan list highlights the plan its entry shows after every reading: a new plan saved is the
// plan new to the list, a plan changed and saved stays shown, and the plan shown deleted leaves the
// entry empty and shut with none highlighted, so nothing is saved again under its id.
TEST_F(TeamPageTest, ThePlanListHighlightsThePlanShownAfterASaveOrADelete)
{
    Open(14);
    TFrmAthlete &f = *form;
    TAthleteTeamPages *t = f.TeamPages();
    QListWidget *list = t->ListTrainingGame;
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), Qt::LeftButton);
    ASSERT_EQ(list->count(), 2);

    QTest::mouseClick(t->btnAdd_TrainingGame, Qt::LeftButton);
    TypeInto(t->edtTraningTeam, Q("三队"));
    // Changed between the typing and the save, as if the service had stored the plan: the list
    // read after the save has plan 9, which was not there before. That difference is how the page
    // finds the id of its new plan.
    planList = StandInReply::Rows(
        Json::array({Plan("7", "一队 外训", "0"), Plan("8", "二队 外训", ""), Plan("9", "三队 外训", "0")}));
    QTest::mouseClick(t->btnSave_TrainingGame, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(t->SelectedPlanID, 9);
    // Entry, current row and selection must name the same plan. Row 2 was never pressed, so the
    // highlight was set by the page after the reading.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(list->selectedItems(), QList<QListWidgetItem *>{list->item(2)});
    // The served row 9 has 一队 as its team, as each row built here does, so 三队 shows that the entry
    // kept what was typed and was not filled again from the row.
    EXPECT_EQ(t->edtTraningTeam->text(), Q("三队"));

    ClickRow(list, 1);
    QTest::mouseClick(t->chkFinished, Qt::LeftButton);
    QTest::mouseClick(t->btnSave_TrainingGame, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Saved under its own id 8, the plan is found in the new list by that id and stays highlighted
    // in row 1.
    EXPECT_EQ(Text(RequestsOf(QStringLiteral("APP_School_Set_TrainingPlan")).back().decoded["trainingid"]), Q("8"));
    EXPECT_EQ(t->SelectedPlanID, 8);
    EXPECT_EQ(list->currentRow(), 1);

    // Set before the delete is sent, so the reload it causes no longer holds plan 8. Row 1 of the
    // new list is plan 9, and a page that kept the row number would wrongly show that one.
    planList = StandInReply::Rows(Json::array({Plan("7", "一队 外训", "0"), Plan("9", "三队 外训", "0")}));
    ASSERT_TRUE(ClickRowButton(list, 1));
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    // The last part of the path is the plan's id. Checking it first makes sure that the emptied
    // entry below follows the delete of the plan that was shown.
    ASSERT_EQ(PathOf(RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan")).back()).section(u'/', -1), Q("8"));
    QCoreApplication::processEvents();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(t->SelectedPlanID, -1);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(t->edtTraningTeam->text().isEmpty());
    EXPECT_FALSE(t->plTrainingGameInfo->isEnabled());
    EXPECT_FALSE(t->btnSave_TrainingGame->isEnabled());
    // A last look over the shown lists with the shared helper, which reports highlights that do
    // not fit the entry beside them. Nothing may be reported.
    EXPECT_TRUE(ShownEntries::HighlightsAstray().isEmpty());
}

TEST_F(TeamPageTest, TrainingDeleteAfterASaveActsOnThePressedRow)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("gbtnTraining")), Qt::LeftButton);
    // Saved, the list is fresh and no entry is shown; the row's button shows its entry first, so
    // that its delete has the row's person, asks and deletes that row.
    TypeInto(f.TeamPages()->edtTeamName, Q("国家队"));
    TypeInto(f.TeamPages()->edtTraining_Remark, Q("x"));
    QTest::mouseClick(f.TeamPages()->btnSave_Training, Qt::LeftButton);
    // The situation the test is about: after the save the entry holds no person. A delete that
    // took the person from the entry would have nothing to work with.
    ASSERT_TRUE(f.TeamPages()->TrainingPersonID.isEmpty());
    ASSERT_TRUE(ClickRowButton(f.TeamPages()->ListTraining, 1));
    // Row 1 belongs to A2, while the saved entry was for A1. The person must come from the pressed
    // row and be set by the time the menu is open.
    EXPECT_EQ(f.TeamPages()->TrainingPersonID, ItemValue(f.TeamPages()->ListTraining->item(1), Q("athleteid")));
    EXPECT_EQ(f.RelatedRecords()->DeleteListTag, 21);
    dialogs->answers = {6};
    const size_t lists = RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).size();
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(
        dialogs->questions,
        QStringList{Shown(Q("继续操作将删除该项集训记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"))});
    const auto deletes = RequestsOf(QStringLiteral("APP_School_Delete_Training"));
    ASSERT_EQ(deletes.size(), 1u);
    // The id sent is 6, that of the row whose button was pressed, and the list is then read once
    // more.
    EXPECT_EQ(PathOf(deletes[0]), Q("100/S1|") + dm->FunctionPass + Q("/SC1/6"));
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Get_TrainingList")).size(), lists + 1);
}

// The national-training and line-up lists' own menu deletes the row under the pointer.
TEST_F(TeamPageTest, RightClickDeletesTheRowUnderThePointer)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    struct Case
    {
        QPushButton *opener;
        QListWidget *list;
        // What the page last sent as its delete, and what it should be. Both are functions because
        // they are worked out after the delete, when the request exists and the pass held by the
        // data module is the one used.
        std::function<QString()> lastDelete;
        std::function<QString()> expected;
    };
    // Row 0 is chosen and row 1 is right-clicked. The expected ids are those of row 1, training 6
    // and line-up row 42; a delete of the chosen row would send 5 or 41.
    const Case cases[] = {{f.TeamPages()->gbtnTraining, f.TeamPages()->ListTraining,
                           [this] {
                               const auto sent = RequestsOf(QStringLiteral("APP_School_Delete_Training"));
                               return sent.empty() ? QString() : PathOf(sent.back());
                           },
                           [this] { return Q("100/S1|") + dm->FunctionPass + Q("/SC1/6"); }},
                          {f.TeamPages()->btnGameTraining, f.TeamPages()->listGameTraining,
                           [this] {
                               const auto sent = Sql(Q("delete from IRS_GameResult_Athlete"));
                               return sent.empty() ? QString() : sent.back().sql;
                           },
                           [] { return Q("delete from IRS_GameResult_Athlete where OrgID='100' and ResultID=42 "); }}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        QTest::mouseClick(c.opener, Qt::LeftButton);
        ASSERT_EQ(c.list->count(), 2);
        ClickRow(c.list, 0);
        RightClickRow(c.list, 1);
        EXPECT_EQ(f.LastPopupMenu, f.RelatedRecords()->pmDeleteList);
        dialogs->answers = {6};
        dialogs->questions.clear();
        ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
        EXPECT_EQ(dialogs->questions.size(), 1);
        EXPECT_EQ(c.lastDelete(), c.expected());
    }
}

TEST_F(TeamPageTest, LineupDeleteRunsItsStatementAndThePlanListNeverReachesIt)
{
    Open(14);
    TFrmAthlete &f = *form;
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    ASSERT_TRUE(ClickRowButton(f.TeamPages()->listGameTraining, 1));
    // The tag 13 sends the shared menu's delete to the line-up. It has no service call of its own:
    // a statement is sent through the general SQL request, limited to the organisation and the
    // row's id.
    EXPECT_EQ(f.RelatedRecords()->DeleteListTag, 13);
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(
        dialogs->questions,
        QStringList{Shown(Q("继续操作将删除该项大赛备战记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？"))});
    auto deletes = [this] { return Sql(Q("delete from IRS_GameResult_Athlete")); };
    ASSERT_EQ(deletes().size(), 1u);
    EXPECT_EQ(deletes()[0].sql, Q("delete from IRS_GameResult_Athlete where OrgID='100' and ResultID=42 "));
    // One reading from opening the page and one after the delete. The refused delete below makes
    // it three.
    EXPECT_EQ(Sql(Q("from  IRS_GameResult_Athlete a")).size(), 2u);

    // A refused delete says why; the list is read again either way.
    changeReply = StandInReply::Code(-1, Q("记录已锁定"));
    ClickRowButton(f.TeamPages()->listGameTraining, 0);
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(dialogs->messages.last(), Q("记录已锁定"));
    EXPECT_EQ(Sql(Q("from  IRS_GameResult_Athlete a")).size(), 3u);
    changeReply = StandInReply::Code(0, Q("OK"));

    // A row whose id is no whole number deletes nothing.
    lineupRows = StandInReply::Rows(Json::array({Lineup("41 or 1=1", "张三", "")}));
    QTest::mouseClick(f.TeamPages()->btnGameTraining, Qt::LeftButton);
    ClickRowButton(f.TeamPages()->listGameTraining, 0);
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(deletes().size(), 2u);

    // With a line-up row selected, the plan list's delete acts on the plan.
    ClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    QTest::mouseClick(f.plTeamButtons->findChild<QPushButton *>(Q("Button3")), Qt::LeftButton);
    ClickRowButton(f.TeamPages()->ListTrainingGame, 0);
    dialogs->answers = {6};
    ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
    EXPECT_EQ(deletes().size(), 2u);
    EXPECT_EQ(RequestsOf(QStringLiteral("APP_School_Delete_TrainingPlan")).size(), 1u);
}

// A row deleted over typing in the entry asks before the delete goes, through the list's own menu:
// 否 sends nothing and says nothing, the record stays listed and shown with the typing, which 保存
// still sends for it; 是 lets the typing go and deletes, and the deleted record is shown no more,
// nor can it be saved again. The plans, the national training and the line-up alike.
TEST_F(TeamPageTest, ARowDeletedOverTypingAsksBeforeTheDeleteGoes)
{
    Open(14);
    TFrmAthlete &f = *form;
    TAthleteTeamPages *team = f.TeamPages();
    DoubleClickNode(f.CoachTree()->treeCoachs, SwimGroup());
    const QString tail = Q("记录！\r\r删除以后不可恢复，请谨慎操作！\r\r是否继续操作？");
    struct Case
    {
        QPushButton *opener;
        QListWidget *list;
        QPushButton *add; // a new entry first, where a shown row cannot be edited
        QLineEdit *field;
        QPushButton *save;
        // "question" is the start of the delete question and "key" the field holding a row's id.
        // The id is compared with the entry's to see whether the deleted record is still shown.
        const char *question, *key;
        std::function<size_t()> deletes, saves;
        // Shortens the served list by its first row, as a service that carried out the delete
        // would, so that the reload shows the record gone.
        std::function<void()> listWithoutTheFirst;
        std::function<QString()> shownID;
    };
    // Makes a counter for one service name. The counter is called before and after the delete, so
    // it has to look at the requests each time and not remember a number.
    const auto count = [this](const char *name) {
        return [this, name] { return RequestsOf(QString::fromLatin1(name)).size(); };
    };
    const Case cases[] = {
        {f.plTeamButtons->findChild<QPushButton *>(Q("Button1")), team->ListTrainingGame, nullptr,
         team->edtTRainingRemark, team->btnSave_TrainingGame, "继续操作将删除该项外训", "planid",
         count("APP_School_Delete_TrainingPlan"), count("APP_School_Set_TrainingPlan"),
         [this] { planList = StandInReply::Rows(Json::array({Plan("8", "二队 外训", "")})); },
         [team] { return QString::number(team->SelectedPlanID); }},
        {team->gbtnTraining, team->ListTraining, nullptr, team->edtTraining_Remark, team->btnSave_Training,
         "继续操作将删除该项集训", "trainingid", count("APP_School_Delete_Training"), count("APP_School_Set_Training"),
         [this] { trainingList = StandInReply::Rows(Json::array({Training("6", "0", "A2", "1")})); },
         [team] { return QString::number(team->SelectedTrainingID); }},
        {team->btnGameTraining, team->listGameTraining, team->btnAdd_GameTraining, team->edtGameT_Event,
         team->btnSave_GameTraining, "继续操作将删除该项大赛备战", "resultid",
         [this] { return Sql(Q("delete from IRS_GameResult_Athlete")).size(); }, count("APP_School_Add_Result"),
         [this] { lineupRows = StandInReply::Rows(Json::array({Lineup("42", "李四", "重点")})); },
         [team] { return team->ShownLineupID; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        // No comes first and ends with a save, which leaves two rows and a clean entry for the
        // second round. The yes round shortens the list for good, so it has to be the last for its
        // page.
        for (const int answer : {DialogService::No, DialogService::Yes}) {
            SCOPED_TRACE(answer == DialogService::Yes ? "是" : "否");
            QTest::mouseClick(c.opener, Qt::LeftButton);
            ASSERT_EQ(c.list->count(), 2);
            ClickRow(c.list, 0);
            if (c.add)
                QTest::mouseClick(c.add, Qt::LeftButton);
            TypeInto(c.field, Q("改期"));
            // Read before the delete: afterwards row 0 is another record, and the old item may no
            // longer exist.
            const QString deleted = ItemValue(c.list->item(0), Q(c.key));
            const size_t deletes = c.deletes(), saves = c.saves();
            if (answer == DialogService::Yes)
                c.listWithoutTheFirst();
            dialogs->questions.clear();
            dialogs->messages.clear();
            // Two questions come in this order: the delete's own, answered yes in both rounds,
            // then the one about the typing, which takes the round's answer. Nothing may be sent
            // until the second is answered.
            dialogs->answers = {DialogService::Yes, answer};
            RightClickRow(c.list, 0);
            ASSERT_EQ(f.LastPopupMenu, f.RelatedRecords()->pmDeleteList);
            ASSERT_NO_FATAL_FAILURE(Choose(f.RelatedRecords()->pmDeleteList, f.RelatedRecords()->mDeleteListItem));
            // The order is part of the check: the user first confirms what is to be deleted and is
            // then told of the typing that would go with it.
            EXPECT_EQ(dialogs->questions, (QStringList{Shown(Q(c.question) + tail), Shown(UnsavedChangesQuestion)}));
            EXPECT_TRUE(dialogs->messages.isEmpty()) << dialogs->messages.join('|').toStdString();
            if (answer == DialogService::No) {
                EXPECT_EQ(c.deletes(), deletes);
                EXPECT_EQ(c.list->count(), 2);
                // The typing must also remain usable: the field stays open and the save on, so the
                // user goes on where he was before the delete.
                EXPECT_EQ(c.field->text(), Q("改期"));
                EXPECT_TRUE(c.field->isEnabled());
                // Still the user's: the save sends it.
                ASSERT_TRUE(c.save->isEnabled());
                QTest::mouseClick(c.save, Qt::LeftButton);
                EXPECT_EQ(c.saves(), saves + 1);
                continue;
            }
            EXPECT_EQ(c.deletes(), deletes + 1);
            ASSERT_EQ(c.list->count(), 1);
            // The first row is a different record now, and the entry must not hold the deleted id
            // any longer. An entry left with it could store the record again on the next save.
            EXPECT_NE(ItemValue(c.list->item(0), Q(c.key)), deleted);
            EXPECT_NE(c.shownID(), deleted);
            EXPECT_NE(c.field->text(), Q("改期"));
            EXPECT_FALSE(c.save->isEnabled());
            // The click on the disabled button must send nothing, which is counted as well as read
            // from the button's state.
            QTest::mouseClick(c.save, Qt::LeftButton);
            EXPECT_EQ(c.saves(), saves);
        }
    }
}
