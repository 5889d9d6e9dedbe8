// A row's own button and a right click on a row act on that row, on every list that has them, as
// the demo users reach the lists: row A is clicked, then row B's button (or a right click on B)
// is pressed through the window and the command chosen in the opened menu; the request the
// command sends names B. Right after a list is filled, the first row's button acts on the first
// row, though nobody clicked it.
#include "DemoAthletePage.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListRowClicks.h"
#include "ParaLists.h"
#include "PopupMenuChoice.h"
#include "StaffLinkedWidgets.h"
#include "UForm_Para.h"
#include "UForm_Result.h"
#include "UForm_SchoolPara.h"
#include "UForm_Staff.h"
#include "UserDoubleClick.h"
#include "coachtree/AthleteCoachTree.h"
#include "gameresults/AthleteGameResults.h"
#include "gamesetup/ParaGameSetup.h"
#include "guns/AthleteGunPages.h"
#include "judge/ParaJudgePages.h"
#include "list/AthleteList.h"
#include "plans/ResultCoachPlans.h"
#include "related/AthleteRelatedRecords.h"
#include "subrecords/AthleteMedicalRecords.h"
#include "subrecords/AthleteScorePages.h"
#include "team/AthleteTeamPages.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <functional>

class RowChoiceTest;

namespace {

const QString SchoolManager = QStringLiteral("13800000030");
const QString SchoolItem = QStringLiteral("演示市体育运动学校");

// One list: how the demo user reaches it filled, the rows, the gesture and the command.
struct RowCase
{
    const char *name;
    std::function<QAbstractItemView *(RowChoiceTest &)> open;
    int rowA;         // clicked first; -1: nothing clicked since the list was filled
    int rowB;         // whose button (or right click) is used
    bool rightClick;  // a right click on row B instead of its button
    QStringList menu; // the command chosen in the opened menu; empty: the button acts itself
    QString request;  // the interface the command calls; empty: an SQL statement
    QString sqlStart; // the start of that statement
    QString key;      // the row's value the request names
    // The page's panel of its chosen record: its text, and the row's value it shows, once the row
    // is pressed.
    QString shownKey = {};
    std::function<QString(RowChoiceTest &)> shown = nullptr;
};

// Whether a request names the value: a value in its SQL text, or else a path segment (or a part of
// one joined with "|") or a parameter's value.
bool Names(const RecordedRequest &request, const QString &value)
{
    if (value.isEmpty())
        return false;
    if (!request.sql.isEmpty())
        return request.sql.contains(u'\'' + value + u'\'') ||
               request.sql.contains(QRegularExpression(QStringLiteral("=\\s*") + QRegularExpression::escape(value) +
                                                       QStringLiteral("\\b")));
    for (const QString &part : request.suffixParts)
        if (part.split(u'|').contains(value))
            return true;
    if (request.decoded.is_object())
        for (const auto &[key, field] : request.decoded.items())
            if (field.is_string() && QString::fromStdString(field.get<std::string>()) == value)
                return true;
    return false;
}

} // namespace

class RowChoiceTest : public DemoAthletePageTest, public testing::WithParamInterface<RowCase>
{
public:
    // What the ways to the lists use of the fixtures.
    using DataModuleTest::dialogs;
    using DataModuleTest::dm;
    using DemoAthletePageTest::OpenFromGames;
    using DemoAthletePageTest::OpenFromMainMenu;
    using DemoAthletePageTest::ShowDemoSwimmer;
    using ShellTest::LoadDemoRules;
    using ShellTest::LogIn;
    using ShellTest::LogInDemo;
    using ShellTest::main;
    using ShellTest::WaitForTurn;
    using ShellTest::windows;

    // The school manager's team pages: the first group of the coach tree chosen, then the page.
    TFrmAthlete *OpenTeamGroup(bool listGroupAthletes)
    {
        TFrmAthlete *page = OpenFromGames(SchoolManager, SchoolItem, QStringLiteral("gbtnSchoolTeam"));
        if (!page || page->CoachTree()->treeCoachs->topLevelItemCount() == 0)
            return nullptr;
        QTreeWidget *tree = page->CoachTree()->treeCoachs;
        QTreeWidgetItem *group = tree->topLevelItem(0)->child(0);
        if (!group)
            return nullptr;
        tree->scrollToItem(group);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(group).center());
        if (listGroupAthletes)
            UserDoubleClick(tree->viewport(), tree->visualItemRect(group).center());
        return page;
    }

    static QString RowValue(QAbstractItemView *list, int row, const QString &key)
    {
        if (auto *items = qobject_cast<QListWidget *>(list))
            return ItemValue(items->item(row), key);
        if (auto *records = qobject_cast<TRecordListModel *>(list->model()))
            return records->Value(row, key);
        return QString();
    }
};

TEST_P(RowChoiceTest, CommandActsOnThePressedRow)
{
    const RowCase &c = GetParam();
    QAbstractItemView *list = c.open(*this);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    ASSERT_GT(list->model()->rowCount(), std::max(c.rowA, c.rowB));
    const QString valueA = c.rowA >= 0 ? RowValue(list, c.rowA, c.key) : QString();
    const QString valueB = RowValue(list, c.rowB, c.key);
    ASSERT_FALSE(valueB.isEmpty());
    if (c.shown) {
        ASSERT_NE(RowValue(list, c.rowB, c.shownKey),
                  c.rowA >= 0 ? RowValue(list, c.rowA, c.shownKey) : c.shown(*this));
    }
    ASSERT_NE(valueA, valueB);
    if (c.rowA >= 0)
        UserClickRow(list, c.rowA);
    dialogs->messages.clear();
    dialogs->answers = QList<int>(3, DialogService::Yes);
    standIn->ClearRequests();
    // The row chosen as a click chooses it, and what the page's panel showed once it had it.
    const QString shownB = c.shown ? RowValue(list, c.rowB, c.shownKey) : QString();
    int chosenRow = -1;
    QString shownWhenChosen;
    QObject::connect(list, &QAbstractItemView::clicked, list, [&, this](const QModelIndex &row) {
        if (chosenRow >= 0)
            return;
        chosenRow = row.row();
        if (c.shown)
            shownWhenChosen = c.shown(*this);
    });
    auto expectRowBChosen = [&] {
        EXPECT_EQ(chosenRow, c.rowB);
        EXPECT_EQ(shownWhenChosen, shownB);
    };
    if (c.rightClick)
        UserClickRow(list, c.rowB, Qt::RightButton);
    else
        ASSERT_TRUE(UserClickRowButton(list, c.rowB));
    // A row's button chooses its row before its menu opens; a right click's menu chooses nothing
    // until its command is picked, and then the row first.
    if (c.rightClick) {
        EXPECT_EQ(chosenRow, -1);
    } else {
        expectRowBChosen();
    }
    if (!c.menu.isEmpty()) {
        if (!c.rightClick) {
            EXPECT_EQ(list->currentIndex().row(), c.rowB);
        }
        standIn->ClearRequests(); // what follows is the command's
        ASSERT_TRUE(ChooseFromPopup(c.menu)) << "no " << c.menu.join(u'/').toStdString() << " in the opened menu";
        if (c.rightClick)
            expectRowBChosen();
    }
    QCoreApplication::processEvents();
    if (c.request.isEmpty() && c.sqlStart.isEmpty())
        return;
    std::vector<RecordedRequest> sent;
    for (const RecordedRequest &request : standIn->Requests())
        if (c.request.isEmpty() ? request.sql.startsWith(c.sqlStart) : request.interfaceName == c.request)
            sent.push_back(request);
    ASSERT_FALSE(sent.empty()) << "nothing sent; messages: " << dialogs->messages.join(u'|').toStdString();
    EXPECT_TRUE(Names(sent.front(), valueB))
        << DescribeRequest(sent.front()).toStdString() << " should name " << valueB.toStdString();
    EXPECT_FALSE(Names(sent.front(), valueA))
        << DescribeRequest(sent.front()).toStdString() << " names " << valueA.toStdString();
}

namespace {

// ==== how the demo users reach the lists ==========================================================

const QString DeleteRecord = QStringLiteral("删除记录或关联或解除关联");

template <class List> QAbstractItemView *Shown(List *list)
{
    return list && list->isVisible() ? list : nullptr;
}

// A team page opened by its button beside the coach tree, the tree's first group chosen (and
// listed, for the pages of the athlete shown).
QAbstractItemView *TeamPage(RowChoiceTest &t, bool listGroupAthletes, const char *button,
                            QListWidget *TAthleteTeamPages::*list)
{
    TFrmAthlete *page = t.OpenTeamGroup(listGroupAthletes);
    if (!page)
        return nullptr;
    QTest::mouseClick(page->plTeamButtons->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
    return Shown(page->TeamPages()->*list);
}

QAbstractItemView *TeamPlans(RowChoiceTest &t)
{
    return TeamPage(t, false, "Button1", &TAthleteTeamPages::ListTrainingGame);
}

QAbstractItemView *NationalTraining(RowChoiceTest &t)
{
    return TeamPage(t, true, "gbtnTraining", &TAthleteTeamPages::ListTraining);
}

// The list as a delete has reloaded it: the page has forgotten the record chosen before.
QAbstractItemView *NationalTrainingAfterADelete(RowChoiceTest &t)
{
    QAbstractItemView *list = NationalTraining(t);
    if (!list || !UserClickRowButton(list, 0))
        return nullptr;
    t.dialogs->answers = {DialogService::Yes};
    return ChooseFromPopup(DeleteRecord) ? list : nullptr;
}

QAbstractItemView *Lineup(RowChoiceTest &t)
{
    return TeamPage(t, true, "btnGameTraining", &TAthleteTeamPages::listGameTraining);
}

// The school manager's athlete page from the side menu, the first sport queried.
TFrmAthlete *SchoolAthletes(RowChoiceTest &t)
{
    t.LoadDemoRules();
    TFrmAthlete *page = t.OpenFromMainMenu(SchoolManager, 30, {1500, 900});
    if (!page)
        return nullptr;
    page->AthleteList()->cmbSport->setCurrentIndex(0);
    page->AthleteList()->btnQueryClick();
    return page;
}

QAbstractItemView *AthleteList(RowChoiceTest &t)
{
    TFrmAthlete *page = SchoolAthletes(t);
    return page ? Shown(page->AthleteList()->ListAthletes) : nullptr;
}

QAbstractItemView *GameResults(RowChoiceTest &t)
{
    TFrmAthlete *page = SchoolAthletes(t);
    if (!page || !t.ShowDemoSwimmer(page))
        return nullptr;
    QMenu *menu = page->RelatedRecords()->btnInfoEntryClick();
    if (!menu)
        return nullptr;
    page->RelatedRecords()->mInfo_ResultGame->trigger();
    menu->close();
    return Shown(page->GameResults()->ListResult);
}

// The page opened from the demo school's games item by one of its buttons, the swimmer shown.
TFrmAthlete *SchoolSwimmer(RowChoiceTest &t, const char *button)
{
    TFrmAthlete *page = t.OpenFromGames(SchoolManager, SchoolItem, QString::fromLatin1(button));
    return page && t.ShowDemoSwimmer(page) ? page : nullptr;
}

QAbstractItemView *TestScores(RowChoiceTest &t)
{
    TFrmAthlete *page = SchoolSwimmer(t, "gbtnAthleteTechincal");
    return page ? Shown(page->ScorePages()->ListTestResult) : nullptr;
}

QAbstractItemView *MedicalRecords(RowChoiceTest &t)
{
    TFrmAthlete *page = SchoolSwimmer(t, "gbtnAthleteMedical");
    return page ? Shown(page->MedicalRecords()->ListMedical) : nullptr;
}

const QString DeclaringUnit = QStringLiteral("13800000020");
const QString GunItem = QStringLiteral("2026年度枪支管理");

QAbstractItemView *GunHolders(RowChoiceTest &t)
{
    TFrmAthlete *page = t.OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnGunManage"));
    return page ? Shown(page->GunPages()->ListGun_Athletes) : nullptr;
}

QAbstractItemView *HeldGuns(RowChoiceTest &t)
{
    TFrmAthlete *page = t.OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnAthleteManage_Gun"));
    return page ? Shown(page->ListCoachHistory) : nullptr;
}

QAbstractItemView *GunBuyPlan(RowChoiceTest &t)
{
    TFrmAthlete *page = t.OpenFromGames(DeclaringUnit, GunItem, QStringLiteral("gbtnGunBuyPlan"));
    return page ? Shown(page->GunPages()->ListBuyPlan) : nullptr;
}

// A user account of the organisation on the staff page, as the users page shows it.
TFrmStaff *StaffUser(RowChoiceTest &t)
{
    t.LoadDemoRules();
    t.main()->resize(1500, 900);
    t.LogIn(SchoolManager, QStringLiteral("demo1234"));
    t.WaitForTurn();
    QTest::mouseClick(t.windows->FrmGameList->RectBtClose, Qt::LeftButton);
    t.WaitForTurn();
    QTest::mouseClick(t.main()->CornerBtMenu2, Qt::LeftButton);
    t.WaitForTurn();
    TFrmStaff *staff = t.windows->FrmStaff.get();
    staff->SetStaffModeEditable(t.dm->UserFlag, t.dm->StaffID, 22, 0, QString(), false);
    staff->ActivateStaffForm(nullptr);
    staff->btnQueryClick(nullptr);
    return staff;
}

QAbstractItemView *StaffSports(RowChoiceTest &t)
{
    return Shown(StaffUser(t)->ListSports);
}

QAbstractItemView *StaffGames(RowChoiceTest &t)
{
    return Shown(StaffUser(t)->ListStaffGames);
}

// The demo coach's plans of the first leaf of the tree, opened from the school's work panel.
QAbstractItemView *CoachPlans(RowChoiceTest &t)
{
    t.OpenFromGames(QStringLiteral("13800000023"), SchoolItem, QStringLiteral("gbtnCoachPlan"));
    TResultCoachPlans *plans = t.windows->FrmResult->CoachPlans();
    QTreeWidget *tree = plans->treeCoachs;
    QTreeWidgetItem *leaf = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    for (int level = 1; leaf && level < 5; ++level)
        leaf = leaf->child(0);
    if (!leaf)
        return nullptr;
    tree->scrollToItem(leaf);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(leaf).center());
    return Shown(plans->ListCoachPlans);
}

// The results page of the demo game, its first schedule item's documents.
QAbstractItemView *ResultDocuments(RowChoiceTest &t)
{
    t.LogInDemo(QStringLiteral("13800000022"), 22);
    t.dm->GameOrgID = t.dm->OrgID;
    TFrmResult *result = t.windows->FrmResult.get();
    TFormHost::Get()->SetResultDocGame(1001, QStringLiteral("2026年演示市青少年游泳锦标赛"));
    t.main()->OpenResultControlPage();
    t.WaitForTurn();
    result->cmbGameSport->setCurrentIndex(0);
    QTreeWidgetItem *item = result->treeDocCatalog->topLevelItem(0);
    for (int level = 1; item && level < result->ScheduleLevel; ++level)
        item = item->child(0);
    if (!item)
        return nullptr;
    result->treeDocCatalog->scrollToItem(item);
    QTest::mouseClick(result->treeDocCatalog->viewport(), Qt::LeftButton, {},
                      result->treeDocCatalog->visualItemRect(item).center());
    return Shown(result->ListSchdules);
}

QAbstractItemView *Notices(RowChoiceTest &t)
{
    t.LogInDemo(QStringLiteral("13800000022"), 22);
    TFormHost::Get()->SetNoticeKind(0);
    t.main()->OpenCoachPlanReviewNoticePage();
    t.WaitForTurn();
    return Shown(t.windows->FrmResult->ListNotices);
}

// The system-management window of the demo organisation manager, opened from a games item.
TFrmPara *Parameters(RowChoiceTest &t, const char *item, const char *button)
{
    t.OpenFromGames(QStringLiteral("13800000022"), QString::fromUtf8(item), QString::fromLatin1(button));
    return t.windows->FrmPara.get();
}

QAbstractItemView *OrgSports(RowChoiceTest &t)
{
    TFrmPara *para = Parameters(t, "用户及机构管理", "gbtnEnroll_Para");
    QTest::mouseClick(para->btnParaSports, Qt::LeftButton);
    return Shown(para->ListOrgSports);
}

QAbstractItemView *JudgeGames(RowChoiceTest &t)
{
    return Shown(Parameters(t, "2026年度裁判员注册", "gbtnJudgePara")->JudgePages()->ListJudgeGames->List);
}

TParaJudgePages *JudgePosts(RowChoiceTest &t)
{
    TFrmPara *para = Parameters(t, "2026年度裁判员注册", "gbtnJudgePara");
    QTest::mouseClick(para->btnJudgeDuty, Qt::LeftButton);
    return para->JudgePages();
}

QAbstractItemView *JudgeDuties(RowChoiceTest &t)
{
    return Shown(JudgePosts(t)->ListDutys->List);
}

QAbstractItemView *JudgeDutyScores(RowChoiceTest &t)
{
    TParaJudgePages *judge = JudgePosts(t);
    UserClickRow(judge->ListDutys->List, 0);
    return Shown(judge->ListDutyScores->List);
}

QAbstractItemView *GameTeams(RowChoiceTest &t)
{
    TFrmPara *para = Parameters(t, "2026年演示市青少年游泳锦标赛", "gbtnEntry_Para");
    QTest::mouseClick(para->GameSetup()->btnGoDelegation, Qt::LeftButton);
    return Shown(para->GameSetup()->listDelegations->List);
}

QAbstractItemView *Schools(RowChoiceTest &t)
{
    t.LogInDemo(QStringLiteral("13800000022"), 22);
    t.main()->OpenSchoolParaPage();
    t.WaitForTurn();
    return Shown(t.windows->FrmSchoolPara->ListSchools);
}

QAbstractItemView *SchoolTeams(RowChoiceTest &t)
{
    t.LogInDemo(SchoolManager, 30);
    QTest::mouseClick(t.main()->CornerBtMenu6, Qt::LeftButton);
    t.WaitForTurn();
    return Shown(t.windows->FrmSchoolPara->ParaList(QStringLiteral("ListTeams")));
}

// ==== the lists ===================================================================================

QString PlanTeamShown(RowChoiceTest &t)
{
    return t.windows->FrmAthlete->TeamPages()->edtTraningTeam->text();
}

QString TrainingNameShown(RowChoiceTest &t)
{
    return t.windows->FrmAthlete->TeamPages()->edtTraining_Name->text();
}

QString LineupResultShown(RowChoiceTest &t)
{
    return t.windows->FrmAthlete->TeamPages()->edtGameT_Result->text();
}

// Each case: name, way to the list, row A, row B, right click, menu command, request (or SQL start)
// and the row's value it names, and the panel that follows the chosen row.
// clang-format off
const RowCase Cases[] = {
    // athletes: the team pages
    {"TeamPlans", TeamPlans, 0, 1, false, {DeleteRecord},
     QStringLiteral("APP_School_Delete_TrainingPlan"), {}, QStringLiteral("planid"),
     QStringLiteral("teamname"), PlanTeamShown},
    {"TeamPlansRightAfterTheLoad", TeamPlans, -1, 0, false, {DeleteRecord},
     QStringLiteral("APP_School_Delete_TrainingPlan"), {}, QStringLiteral("planid"),
     QStringLiteral("teamname"), PlanTeamShown},
    {"NationalTraining", NationalTraining, 0, 1, false, {DeleteRecord},
     QStringLiteral("APP_School_Delete_Training"), {}, QStringLiteral("trainingid"),
     QStringLiteral("name"), TrainingNameShown},
    {"NationalTrainingAfterADelete", NationalTrainingAfterADelete, -1, 1, false, {DeleteRecord},
     QStringLiteral("APP_School_Delete_Training"), {}, QStringLiteral("trainingid"),
     QStringLiteral("name"), TrainingNameShown},
    {"NationalTrainingRightClickAfterADelete", NationalTrainingAfterADelete, -1, 1, true, {DeleteRecord},
     QStringLiteral("APP_School_Delete_Training"), {}, QStringLiteral("trainingid"),
     QStringLiteral("name"), TrainingNameShown},
    {"Lineup", Lineup, 2, 1, false, {DeleteRecord},
     {}, QStringLiteral("delete from IRS_GameResult_Athlete"), QStringLiteral("resultid"),
     QStringLiteral("gameresult"), LineupResultShown},
    {"LineupRightClick", Lineup, 0, 2, true, {DeleteRecord},
     {}, QStringLiteral("delete from IRS_GameResult_Athlete"), QStringLiteral("resultid"),
     QStringLiteral("gameresult"), LineupResultShown},
    // athletes: the list, the record's lists, guns
    {"AthleteList", AthleteList, 0, 1, false, {QStringLiteral("运动等级申报")},
     QStringLiteral("APP_School_Get_LevelList"), {}, QStringLiteral("athleteid"),
     QStringLiteral("athleteid"), [](RowChoiceTest &t) { return t.windows->FrmAthlete->CurrentAthleteID; }},
    {"GameResults", GameResults, 0, 1, false, {DeleteRecord},
     {}, QStringLiteral("delete from IRS_GameResult_Athlete"), QStringLiteral("resultid")},
    {"TestScores", TestScores, 0, 1, false, {DeleteRecord},
     {}, QStringLiteral("delete from School..Result_Test"), QStringLiteral("testdate")},
    {"MedicalRecords", MedicalRecords, 0, 1, false, {DeleteRecord},
     {}, QStringLiteral("delete from tbAthlete_Medical"), QStringLiteral("trainingdate")},
    {"GunHolders", GunHolders, 1, 0, false, {QStringLiteral("终止持枪")},
     QStringLiteral("APP_Gun_SetAthlete"), {}, QStringLiteral("athleteid")},
    {"HeldGuns", HeldGuns, 1, 0, false, {QStringLiteral("终止持枪")},
     QStringLiteral("APP_Gun_SetAthlete"), {}, QStringLiteral("gunid")},
    {"GunBuyPlan", GunBuyPlan, 0, 1, false, {QStringLiteral("删除计划")},
     QStringLiteral("APP_Gun_Delete_BuyPlan"), {}, QStringLiteral("planid")},
    // staff
    {"StaffSports", StaffSports, 0, 1, false, {QStringLiteral("删除记录")},
     QStringLiteral("APP_Delete_StaffSport"), {}, QStringLiteral("sportname")},
    {"StaffGames", StaffGames, 0, 1, false, {QStringLiteral("删除记录")},
     QStringLiteral("APP_Delete_StaffGame"), {}, QStringLiteral("gameid")},
    // results
    {"CoachPlans", CoachPlans, 0, 2, false, {QStringLiteral("删除该计划或总结文档")},
     QStringLiteral("APP_Delete_PlanDoc"), {}, QStringLiteral("docid")},
    {"CoachPlansRightAfterTheLoad", CoachPlans, -1, 0, false, {QStringLiteral("删除该计划或总结文档")},
     QStringLiteral("APP_Delete_PlanDoc"), {}, QStringLiteral("docid")},
    {"ResultDocuments", ResultDocuments, 0, 2, false, {QStringLiteral("下载查看该成绩文档")},
     QStringLiteral("APP_Get_Result_Doc"), {}, QStringLiteral("doctype")},
    {"Notices", Notices, 0, 2, false, {QStringLiteral("下载该通知文档")},
     QStringLiteral("APP_Get_Notice_Doc"), {}, QStringLiteral("docid")},
    // setup: the buttons act themselves after their question
    {"OrgSports", OrgSports, 0, 1, false, {},
     QStringLiteral("APP_Org_Set_Para"), {}, QStringLiteral("sportname")},
    {"JudgeGames", JudgeGames, 0, 1, false, {},
     QStringLiteral("APP_Org_Set_Para"), {}, QStringLiteral("gameid")},
    {"JudgeDuties", JudgeDuties, 0, 1, false, {},
     QStringLiteral("APP_Org_Set_Para"), {}, QStringLiteral("dutyname")},
    {"JudgeDutyScores", JudgeDutyScores, 0, 1, false, {},
     QStringLiteral("APP_Org_Set_Para"), {}, QStringLiteral("gameclassid")},
    {"GameTeams", GameTeams, 0, 1, false, {},
     QStringLiteral("APP_Game_Set_Para"), {}, QStringLiteral("DelegationID")},
    {"Schools", Schools, 0, 1, false, {},
     {}, {}, QStringLiteral("schoolid"),
     QStringLiteral("schoolname"), [](RowChoiceTest &t) { return t.windows->FrmSchoolPara->edtSchoolName->text(); }},
    {"SchoolTeams", SchoolTeams, 0, 1, false, {},
     {}, QStringLiteral("delete from school.."), QStringLiteral("paraid")},
};
// clang-format on

} // namespace

INSTANTIATE_TEST_SUITE_P(Lists, RowChoiceTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<RowCase> &info) { return std::string(info.param.name); });
