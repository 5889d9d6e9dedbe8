// The record panel's "关联资料" menus, the page switches they lead to, the enrolment module's
// fitness window and the way back to the record page.
#include "UForm_Athlete.h"

#include "AthleteList.h"
#include "AthleteReports.h"

#include "AthleteGameResults.h"

#include "DataModule.h"
#include "FormHost.h"
#include "GameResultRules.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "NamedWidgets.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace NamedWidgets;

namespace {

// Gives the separator an object name and returns it, so that it can be kept in a member and shown
// or hidden like an ordinary item. The menu owns it.
QAction *MenuBreak(QMenu *menu, const char *name)
{
    QAction *item = menu->addSeparator();
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

// Creates the two menus and keeps every item in a member. It must run before
// BindSubRecordHandlers, which connects those members. The form is the parent of both menus and
// deletes them with itself.
void TFrmAthlete::buildInfoEntryMenus()
{
    pmInfoEntry_School = new QMenu(this);
    pmInfoEntry_School->setObjectName(QStringLiteral("pmInfoEntry_School"));
    QMenu *m = pmInfoEntry_School;
    mInfo_ResultTest = MakeMenuItem(m, "mInfo_ResultTest", "身体机能素质测试成绩管理");
    mInfo_ResultLevel = MakeMenuItem(m, "mInfo_ResultLevel", "大纲考核成绩管理");
    mInfo_ResultCulture = MakeMenuItem(m, "mInfo_ResultCulture", "文化课成绩管理");
    mInfo_ResultGame = MakeMenuItem(m, "mInfo_ResultGame", "参赛成绩管理");
    mInfo_AthleteLevel = MakeMenuItem(m, "mInfo_AthleteLevel", "运动等级评定记录");
    mRequest_AthleteLevel = MakeMenuItem(m, "mRequest_AthleteLevel", "运动等级申报登记");
    mInfo_AthleteResume = MakeMenuItem(m, "mInfo_AthleteResume", "运动员从训简历");
    mInfo_AthleteFamily = MakeMenuItem(m, "mInfo_AthleteFamily", "运动员家长信息");
    mInfo_AthleteMedical = MakeMenuItem(m, "mInfo_AthleteMedical", "运动员医疗档案管理");
    MenuItem28 = MenuBreak(m, "MenuItem28");
    mAthleteFitness_School = MakeMenuItem(m, "mAthleteFitness_School", "年度赛事体能测试成绩管理");
    mBreaker_Info_1 = MenuBreak(m, "mBreaker_Info_1");
    mAthleteImport = MakeMenuItem(m, "mAthleteImport", "批量导入运动员资料");

    pmInfoEntry_Enroll = new QMenu(this);
    pmInfoEntry_Enroll->setObjectName(QStringLiteral("pmInfoEntry_Enroll"));
    m = pmInfoEntry_Enroll;
    // A separate action from mAthleteFitness_School, with the same caption. Both are bound to
    // mInfo_FitnessClick, so a change there affects both menus.
    mInfo_Fitness = MakeMenuItem(m, "mInfo_Fitness", "年度赛事体能测试成绩管理");
    mInfo_Culture = MakeMenuItem(m, "mInfo_Culture", "年度赛事文化测试成绩管理");
    MenuItem30 = MenuBreak(m, "MenuItem30");
    mAthleteImport2 = MakeMenuItem(m, "mAthleteImport2", "批量导入运动员资料");
}

// Connects the menus, the back buttons and the coach tree. It is meant to run once, after the
// widgets exist: the lambdas are new connections each time, so a second call would make every
// click act twice.
void TFrmAthlete::BindSubRecordHandlers()
{
    connect(btnInfoEntry, &QPushButton::clicked, this, [this] { btnInfoEntryClick(); });
    connect(pmInfoEntry_School, &QMenu::aboutToShow, this, [this] { pmInfoEntry_SchoolPopup(); });
    connect(pmInfoEntry_Enroll, &QMenu::aboutToShow, this, [this] { pmInfoEntry_EnrollPopup(); });
    // A table of actions and member functions replaces a dozen separate connects. Each handler
    // receives its own action as the sender, and one function may serve several items.
    const std::pair<QAction *, void (TFrmAthlete::*)(QObject *)> items[] = {
        {mInfo_ResultTest, &TFrmAthlete::mInfo_ResultTestClick},
        {mInfo_ResultLevel, &TFrmAthlete::mInfo_ResultLevelClick},
        {mInfo_ResultCulture, &TFrmAthlete::mInfo_ResultCultureClick},
        {mInfo_AthleteLevel, &TFrmAthlete::mInfo_AthleteLevelClick},
        {mRequest_AthleteLevel, &TFrmAthlete::mRequest_AthleteLevelClick},
        {mInfo_AthleteResume, &TFrmAthlete::mInfo_AthleteResumeClick},
        {mInfo_AthleteFamily, &TFrmAthlete::mInfo_AthleteFamilyClick},
        {mInfo_AthleteMedical, &TFrmAthlete::mInfo_AthleteMedicalClick},
        {mAthleteFitness_School, &TFrmAthlete::mInfo_FitnessClick},
        {mAthleteImport, &TFrmAthlete::plFunc_AthleteDblClick},
        {mInfo_Fitness, &TFrmAthlete::mInfo_FitnessClick},
        {mInfo_Culture, &TFrmAthlete::mInfo_CultureClick},
        {mAthleteImport2, &TFrmAthlete::plFunc_AthleteDblClick}};
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, [this, item, handler] { (this->*handler)(item); });
    // The game-result page's item, and the team menu's result entry and its button, which lead
    // to the same page.
    TAthleteGameResults *results = GameResultTopic;
    // The handler belongs to the results page, not to this form, so it cannot go in the table
    // above. The form is still the context object, which ends the connection when the form is
    // destroyed.
    connect(mInfo_ResultGame, &QAction::triggered, this,
            [results, item = mInfo_ResultGame] { results->mInfo_ResultGameClick(item); });
    // The team item and button are looked up by name and skipped when they do not exist.
    if (auto *teamItem = findChild<QAction *>(QStringLiteral("mAthlete_GameResult")))
        connect(teamItem, &QAction::triggered, this, [results, teamItem] { results->mInfo_ResultGameClick(teamItem); });
    if (auto *teamButton = findChild<QPushButton *>(QStringLiteral("Button7")))
        connect(teamButton, &QPushButton::clicked, this,
                [results, teamButton] { results->mInfo_ResultGameClick(teamButton); });
    // Every "返回资料界面" button; pages built later connect their own.
    for (const char *name :
         {"btnToEntry", "btnToEntry2", "btnToEntry3", "btnToEntry4", "btnToEntry5", "btnToEntry6", "btnToEntry7",
          "btnBackEntry", "btnToEntry9", "CornerButton1", "CornerButton2", "CornerButton5"})
        if (auto *back = findChild<QPushButton *>(QString::fromLatin1(name)))
            connect(back, &QPushButton::clicked, this, [this] { btnToEntryClick(); });
    connect(treeCoachs, &QTreeWidget::itemClicked, this, [this] { treeCoachsClick(treeCoachs); });
    GameResultTopic->BindGameResultHandlers();
    mDeleteListItem->setText(QStringLiteral("删除记录或关联或解除关联"));
    connect(mDeleteListItem, &QAction::triggered, this, [this] { mDeleteListItemClick(); });
}

// Opens the menu for the current InfoEntryKind, 1 for enrolment and 2 for school, and returns it;
// for other kinds nothing opens and the result is null. The menu and its position are recorded
// before popup, which returns at once without waiting for a choice. Opening it triggers
// aboutToShow, so the matching popup method adjusts the items first.
QMenu *TFrmAthlete::btnInfoEntryClick()
{
    QMenu *menu = InfoEntryKind == 1 ? pmInfoEntry_Enroll : InfoEntryKind == 2 ? pmInfoEntry_School : nullptr;
    if (!menu)
        return nullptr;
    LastPopupMenu = menu;
    LastPopupPosition = btnInfoEntry->mapToGlobal(QPoint(40, 20));
    menu->popup(LastPopupPosition);
    return menu;
}

// Runs each time the menu is about to show, so it follows the current session values. With
// OrgFuncType 6 the five listed items give way to the level request.
void TFrmAthlete::pmInfoEntry_SchoolPopup()
{
    const TDM &d = dm();
    const bool sportsSchool = d.OrgFuncType == 6;
    for (QAction *item :
         {mInfo_ResultTest, mInfo_ResultLevel, mInfo_ResultCulture, mInfo_AthleteLevel, mAthleteFitness_School})
        item->setVisible(!sportsSchool);
    mRequest_AthleteLevel->setVisible(sportsSchool);
    const QStringList enabled = SchoolMenuEnabledItems(UserType, d.UserPower);
    // Only the items named by SchoolMenuRoleItems are switched: enabled when the user's role
    // allows them, grey otherwise. Items outside that list keep their state.
    for (const QString &name : SchoolMenuRoleItems())
        if (auto *item = findChild<QAction *>(name))
            item->setEnabled(enabled.contains(name));
}

void TFrmAthlete::pmInfoEntry_EnrollPopup()
{
    const TDM &d = dm();
    // InfoType 6 counts here as well, while the school menu tests OrgFuncType alone.
    const bool sportsSchool = d.OrgFuncType == 6 || d.InfoType == 6;
    for (QAction *item : {mAthleteFitness_School, mInfo_AthleteLevel, mBreaker_Info_1})
        item->setVisible(!sportsSchool);
    mRequest_AthleteLevel->setVisible(sportsSchool);
}

// Hands the listed athletes to the enrolment module's fitness window. It gives up silently when
// the list is empty, when there is no form host or when the module cannot be had. The server,
// user, game, title and query are set first and the window is opened last, so it starts with all
// of them.
void TFrmAthlete::mInfo_FitnessClick(QObject *)
{
    if (ListTopic->ListAthletes->count() == 0)
        return;
    QStringList ids;
    // Takes every row of the list, whether or not it is checked or selected.
    for (int i = 0; i < ListTopic->ListAthletes->count(); ++i)
        ids << ItemValue(ListTopic->ListAthletes->item(i), QStringLiteral("athleteid"));
    const QString addon = FitnessQueryAddon(ids);
    TFormHost *host = TFormHost::Get();
    if (!host)
        return;
    if (!host->EnrollModule())
        host->LoadEnrollModule();
    // Asked for again after loading, because the load may have failed.
    EnrollModuleApi *api = host->EnrollModule();
    if (!api)
        return;
    TDM &d = dm();
    // Each entry point of the module is a pointer that may be unset, so it is tested before the
    // call. A missing one skips only its own step.
    if (api->SetOrgServer)
        api->SetOrgServer(ModuleText(d.ServerHost), d.ServerPort);
    const FitnessUser user = FitnessUserFor({d.UserFlag, d.UserPower, d.StaffID, d.Unit, d.SchoolID, d.SchoolName});
    if (api->SetUserID)
        api->SetUserID(ModuleText(d.OrgID), ModuleText(d.UserID), ModuleText(user.who), user.power);
    if (api->SetGame)
        api->SetGame(0, ModuleText(QString()), ModuleText(d.ServerYear));
    if (api->SetTitle)
        api->SetTitle(ModuleText(d.OrgName + QStringLiteral("--身体机能素质测试成绩管理")));
    if (api->SetQueryAddon)
        api->SetQueryAddon(ModuleText(addon));
    // The condition covers both tests: EnableInfo or a UserPower of 10 and more passes 3, and
    // anything else, such as UserPower 9 without EnableInfo, passes 4.
    if (api->GoFitnessResult_Athlete)
        api->GoFitnessResult_Athlete(EnableInfo || d.UserPower > 9 ? 3 : 4, ModuleText(CurrentAthleteID));
}

void TFrmAthlete::btnToEntryClick()
{
    // Read before the switch, because afterwards the active page would be the record page and the
    // test below could not tell where the user came from.
    QWidget *page = ActivePage();
    // The template printout's athlete choice ends with the page.
    if (page == tabOutlineResult || page == tabTestResult)
        ReportTopic->EndPrintSelection();
    ShowPage(tbEntry);
    // Repeats the click on the current row so the record page is refreshed for that athlete. The
    // argument is null when no row is current.
    ListTopic->ListAthletesItemClick(ListTopic->ListAthletes->currentItem());
}
