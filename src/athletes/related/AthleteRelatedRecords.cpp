// The record panel's "关联资料" menus, the page switches they lead to, the enrolment module's
// fitness window, the way back to the record page, and the record lists' shared delete menu.
#include "AthleteRelatedRecords.h"

#include "AthletePageLink.h"

#include "DataModule.h"
#include "EventWatcher.h"
#include "FormHost.h"
#include "ListItemData.h"
#include "ListItemDelegate.h"
#include "ModuleWindows.h"
#include "NamedWidgets.h"
#include "NodeMenu.h"
#include "SubRecordRules.h"
#include "SubRecordWidgets.h"
#include "gameresults/GameResultRules.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

using namespace NamedWidgets;
using namespace SubRecords;

namespace {

QAction *MenuBreak(QMenu *menu, const char *name)
{
    QAction *item = menu->addSeparator();
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

} // namespace

// Only stores the links. The menus and their actions stay null until buildInfoEntryMenus and
// BuildDeleteMenu have run, and both must come before BindSubRecordHandlers, which uses the
// pointers without testing them.
TAthleteRelatedRecords::TAthleteRelatedRecords(TAthletePageLink &page, QPushButton *infoEntry, QObject *parent)
    : QObject(parent)
    , Page(page)
    , btnInfoEntry(infoEntry)
{}

// ==== the related-records menus ================================================================

void TAthleteRelatedRecords::buildInfoEntryMenus()
{
    // Both menus are children of the window because pmInfoEntry_SchoolPopup looks items up by
    // object name below it; an item whose name no longer matches would be passed over there
    // without a message.
    QWidget *window = Page.PageWidget();
    pmInfoEntry_School = new QMenu(window);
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

    pmInfoEntry_Enroll = new QMenu(window);
    pmInfoEntry_Enroll->setObjectName(QStringLiteral("pmInfoEntry_Enroll"));
    m = pmInfoEntry_Enroll;
    mInfo_Fitness = MakeMenuItem(m, "mInfo_Fitness", "年度赛事体能测试成绩管理");
    mInfo_Culture = MakeMenuItem(m, "mInfo_Culture", "年度赛事文化测试成绩管理");
    MenuItem30 = MenuBreak(m, "MenuItem30");
    mAthleteImport2 = MakeMenuItem(m, "mAthleteImport2", "批量导入运动员资料");
}

void TAthleteRelatedRecords::BuildDeleteMenu()
{
    pmDeleteList = Make<QMenu>(Page.PageWidget(), "pmDeleteList");
    mDeleteListItem = MakeMenuItem(pmDeleteList, "mDeleteListItem", "删除记录");
}

void TAthleteRelatedRecords::BindSubRecordHandlers()
{
    connect(btnInfoEntry, &QPushButton::clicked, this, [this] { btnInfoEntryClick(); });
    connect(pmInfoEntry_School, &QMenu::aboutToShow, this, [this] { pmInfoEntry_SchoolPopup(); });
    connect(pmInfoEntry_Enroll, &QMenu::aboutToShow, this, [this] { pmInfoEntry_EnrollPopup(); });
    // Each handler is given the action that fired it as its sender argument. The two fitness
    // items, one from each menu, share mInfo_FitnessClick.
    const std::pair<QAction *, void (TAthleteRelatedRecords::*)(QObject *)> items[] = {
        {mInfo_ResultTest, &TAthleteRelatedRecords::mInfo_ResultTestClick},
        {mInfo_ResultLevel, &TAthleteRelatedRecords::mInfo_ResultLevelClick},
        {mInfo_ResultCulture, &TAthleteRelatedRecords::mInfo_ResultCultureClick},
        {mInfo_AthleteLevel, &TAthleteRelatedRecords::mInfo_AthleteLevelClick},
        {mRequest_AthleteLevel, &TAthleteRelatedRecords::mRequest_AthleteLevelClick},
        {mInfo_AthleteResume, &TAthleteRelatedRecords::mInfo_AthleteResumeClick},
        {mInfo_AthleteFamily, &TAthleteRelatedRecords::mInfo_AthleteFamilyClick},
        {mInfo_AthleteMedical, &TAthleteRelatedRecords::mInfo_AthleteMedicalClick},
        {mAthleteFitness_School, &TAthleteRelatedRecords::mInfo_FitnessClick},
        {mInfo_Fitness, &TAthleteRelatedRecords::mInfo_FitnessClick},
        {mInfo_Culture, &TAthleteRelatedRecords::mInfo_CultureClick}};
    // The lambda copies the action and the member pointer out of the local table, so the
    // connections stay good after items has gone out of scope.
    for (const auto &[item, handler] : items)
        connect(item, &QAction::triggered, this, [topic = this, item, handler] { (topic->*handler)(item); });
    // The import items open the import tab as the function bar's double click does.
    for (QAction *item : {mAthleteImport, mAthleteImport2})
        connect(item, &QAction::triggered, this, [this] { Page.OpenImportTab(); });
    // Every "返回资料界面" button; pages built later connect their own.
    QWidget *window = Page.PageWidget();
    // A name with no button under the window at this moment is skipped, so the pages these buttons
    // sit on have to be built before this runs.
    for (const char *name :
         {"btnToEntry", "btnToEntry2", "btnToEntry3", "btnToEntry4", "btnToEntry5", "btnToEntry6", "btnToEntry7",
          "btnBackEntry", "btnToEntry9", "CornerButton1", "CornerButton2", "CornerButton5"})
        if (auto *back = window->findChild<QPushButton *>(QString::fromLatin1(name)))
            connect(back, &QPushButton::clicked, this, [this] { btnToEntryClick(); });
    // Replaces the shorter text given in BuildDeleteMenu. One action serves the lists, and
    // DeleteListTag tells mDeleteListItemClick which delete to run.
    mDeleteListItem->setText(QStringLiteral("删除记录或关联或解除关联"));
    connect(mDeleteListItem, &QAction::triggered, this, [this] { mDeleteListItemClick(); });
}

// Kind 1 opens the enrolment menu and kind 2 the school menu; for another kind nothing opens and
// the result is null. Which items show is settled in the aboutToShow handlers, not here.
QMenu *TAthleteRelatedRecords::btnInfoEntryClick()
{
    const int kind = Page.RelatedMenuKind();
    QMenu *menu = kind == 1 ? pmInfoEntry_Enroll : kind == 2 ? pmInfoEntry_School : nullptr;
    if (!menu)
        return nullptr;
    return Page.PopupRowMenu(menu, btnInfoEntry->mapToGlobal(QPoint(40, 20)));
}

// Runs on each opening, so the items follow the current organisation and user. With OrgFuncType 6
// the five items of the loop give way to the level request; with another type it is the other way
// round.
void TAthleteRelatedRecords::pmInfoEntry_SchoolPopup()
{
    const TDM &d = Page.PageDM();
    const bool sportsSchool = d.OrgFuncType == 6;
    for (QAction *item :
         {mInfo_ResultTest, mInfo_ResultLevel, mInfo_ResultCulture, mInfo_AthleteLevel, mAthleteFitness_School})
        item->setVisible(!sportsSchool);
    mRequest_AthleteLevel->setVisible(sportsSchool);
    // Visibility above depends on the organisation, enabling here on the user. A role item missing
    // from the enabled list is greyed out but stays in the menu, and an item outside
    // SchoolMenuRoleItems is not touched.
    const QStringList enabled = SchoolMenuEnabledItems(Page.PageUserType(), d.UserPower);
    for (const QString &name : SchoolMenuRoleItems())
        if (auto *item = Page.PageWidget()->findChild<QAction *>(name))
            item->setEnabled(enabled.contains(name));
    offerImport(mAthleteImport);
}

void TAthleteRelatedRecords::offerImport(QAction *item)
{
    // Where the opening's mode takes no import, the item would open nothing: it is not offered (the
    // menu folds the separator left before it).
    item->setVisible(Page.ImportTabAllowed());
}

void TAthleteRelatedRecords::pmInfoEntry_EnrollPopup()
{
    const TDM &d = Page.PageDM();
    // InfoType 6 counts here as well, while pmInfoEntry_SchoolPopup goes by OrgFuncType alone.
    const bool sportsSchool = d.OrgFuncType == 6 || d.InfoType == 6;
    for (QAction *item : {mAthleteFitness_School, mInfo_AthleteLevel, mBreaker_Info_1})
        item->setVisible(!sportsSchool);
    mRequest_AthleteLevel->setVisible(sportsSchool);
    offerImport(mAthleteImport2);
}

// Opens the fitness window for the listed athletes: the athleteid of every row, selected or not,
// goes into the query addon, and the shown athlete is named only in the last call. An empty list
// opens nothing. The setters come first so that the module has its server, user, title and query
// before GoFitnessResult_Athlete is called.
void TAthleteRelatedRecords::mInfo_FitnessClick(QObject *)
{
    QListWidget *athletes = Page.ItemList();
    if (athletes->count() == 0)
        return;
    QStringList ids;
    for (int i = 0; i < athletes->count(); ++i)
        ids << ItemValue(athletes->item(i), QStringLiteral("athleteid"));
    const QString addon = FitnessQueryAddon(ids);
    // The window is the athlete page's: it goes with the page, and at the latest with the login.
    EnrollModuleApi *api = EnrollModuleForPage(Page.PageWidget());
    if (!api)
        return;
    TDM &d = Page.PageDM();
    // Each entry of the module is tested before its call, so one that is null is skipped and the
    // later ones still run.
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
    // The conditional takes the whole || expression as its test: UserPower 10 passes 3 even
    // without the page's right, UserPower 9 without it passes 4.
    if (api->GoFitnessResult_Athlete)
        api->GoFitnessResult_Athlete(Page.PageInfoRight() || d.UserPower > 9 ? 3 : 4,
                                     ModuleText(Page.ShownAthleteID()));
}

// Serves all the bound back buttons. When ShownEntryMayGo refuses, neither the page nor the print
// selection is changed.
void TAthleteRelatedRecords::btnToEntryClick()
{
    if (!Page.ShownEntryMayGo())
        return;
    // Taken before the switch, while the page being left is still the shown one; the print
    // selection is ended only when leaving list page 1 or 2.
    QWidget *page = Page.ShownPage();
    // The template printout's athlete choice ends with the page.
    if (page == Page.RecordListPage(2) || page == Page.RecordListPage(1))
        Page.EndPrintSelection();
    Page.SwitchToPage(Page.EntryPage());
    Page.ShowChosenAthlete();
}

// ==== the page switches of the related-records menus ===========================================

void TAthleteRelatedRecords::showRecordList(int tag)
{
    // The list is loaded only after its page has been switched to; a refused switch leaves it
    // alone.
    if (Page.SwitchToPage(Page.RecordListPage(tag)))
        Page.LoadRecordList(tag, Page.ShownAthleteID());
}

// Coming from another page, the remembered test types are dropped and the item boxes hidden before
// the load. Picking the item again while its page is shown skips that and only reloads the list.
void TAthleteRelatedRecords::mInfo_ResultTestClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (Page.ShownPage() != Page.RecordListPage(1)) {
        if (!Page.SwitchToPage(Page.RecordListPage(1)))
            return;
        Page.ForgetTestTypes();
        SubRecordUi::HideItemBoxes(Page.TestItemBoxes());
    }
    Page.LoadRecordList(1, Page.ShownAthleteID());
}

// Takes the same path as mInfo_ResultTestClick for list 2, with one more step on arrival: the
// outline types are loaded after the old types are forgotten and before the list is loaded.
void TAthleteRelatedRecords::mInfo_ResultLevelClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    if (Page.ShownPage() != Page.RecordListPage(2)) {
        if (!Page.SwitchToPage(Page.RecordListPage(2)))
            return;
        Page.ForgetTestTypes();
        SubRecordUi::HideItemBoxes(Page.OutlineItemBoxes());
        Page.LoadOutlineTypes();
    }
    Page.LoadRecordList(2, Page.ShownAthleteID());
}

void TAthleteRelatedRecords::mInfo_ResultCultureClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    showRecordList(4);
}

// Goes ahead without a shown athlete, unlike the other page switches here; the games are loaded
// and LoadRecordList then gets an empty ID.
void TAthleteRelatedRecords::mInfo_CultureClick(QObject *)
{
    // Kept in a variable because the comparison would come out differently after the switch.
    // StartGamesCultureRow needs the answer later: it runs only on arrival, once the games are
    // loaded.
    const bool switching = Page.ShownPage() != Page.RecordListPage(5);
    if (switching && !Page.SwitchToPage(Page.RecordListPage(5)))
        return;
    Page.LoadCultureGames();
    if (switching)
        Page.StartGamesCultureRow();
    Page.LoadRecordList(5, Page.ShownAthleteID());
}

void TAthleteRelatedRecords::mInfo_AthleteLevelClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    // This item and mRequest_AthleteLevelClick open the same list, tag 7; the mode, 9 here and 0
    // there, is what tells them apart, so it is set before the page is shown and loaded.
    Page.SetLevelRecordMode(9);
    showRecordList(7);
}

// With no athlete shown, this item tells the user so, where its neighbours return silently.
void TAthleteRelatedRecords::mRequest_AthleteLevelClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty()) {
        Page.PageDM().ShowMessage(QStringLiteral("请先选择运动员！"));
        return;
    }
    Page.SetLevelRecordMode(0);
    showRecordList(7);
}

void TAthleteRelatedRecords::mInfo_AthleteResumeClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    showRecordList(9);
}

void TAthleteRelatedRecords::mInfo_AthleteFamilyClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    showRecordList(8);
}

void TAthleteRelatedRecords::mInfo_AthleteMedicalClick(QObject *)
{
    if (Page.ShownAthleteID().isEmpty())
        return;
    showRecordList(6);
}

// ==== the record lists' shared delete ==========================================================

void TAthleteRelatedRecords::BindRecordListHandlers(QListWidget *list, ListItemDelegate *look, int tag,
                                                    bool doubleClickPops)
{
    // Qt sends moves with no button held only when tracking is on; without it the page would hear
    // of the pointer on presses and drags alone.
    list->setMouseTracking(true);
    new EventWatcher(list, {QEvent::FocusIn}, this, [this, tag](QEvent *) { DeleteListTag = tag; });
    // Watched on the viewport, not the list, so the positions are in viewport coordinates. The
    // cast relies on the watcher being asked for mouse event types only; another type added to the
    // set would break it.
    new EventWatcher(list->viewport(), {QEvent::MouseMove, QEvent::MouseButtonPress}, this, [this](QEvent *event) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        ListResultMouseMove(mouse->position().x(), mouse->position().y());
    });
    if (doubleClickPops)
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list, tag] { RecordListDblClick(list, tag); });
    if (look)
        connect(look, &ListItemDelegate::ButtonClicked, this,
                [this, tag](const QModelIndex &, const QPoint &at) { RecordListButtonClick(tag, at); });
}

void TAthleteRelatedRecords::BindDeleteListPopup(QListWidget *list, std::function<void()> chooseTag)
{
    // The menu's delete takes the list's current row: the one the user pointed at, which the list's
    // look chooses as a click chooses it when the delete is picked. Below the rows there is no menu.
    BindNodeMenu(list, this, [this, chooseTag](const QPoint &, const QPoint &global) {
        // Runs at each opening, not once when binding, so the caller can name the tag that fits at
        // that moment. It must come before the menu, whose action reads DeleteListTag.
        chooseTag();
        Page.PopupRowMenu(pmDeleteList, global);
    });
}

void TAthleteRelatedRecords::ListResultMouseMove(double x, double y)
{
    Page.PointerMoved(x, y);
}

// The tag is stored even when the menu is then refused. The menu opens only in access mode 3;
// otherwise the result is null.
QMenu *TAthleteRelatedRecords::RecordListButtonClick(int tag, const QPoint &menuPos)
{
    DeleteListTag = tag;
    if (Page.PageAccessMode() != 3)
        return nullptr;
    return Page.PopupRowMenu(pmDeleteList, menuPos);
}

// Page.PointerPlace() is read as viewport coordinates, the kind the watcher in
// BindRecordListHandlers reports, and so is mapped through the same list's viewport to the screen.
QMenu *TAthleteRelatedRecords::RecordListDblClick(QListWidget *list, int tag)
{
    return RecordListButtonClick(tag, list->viewport()->mapToGlobal(Page.PointerPlace()));
}

void TAthleteRelatedRecords::mDeleteListItemClick()
{
    // Copied first, because a message or question opened during the delete can move the focus, and
    // a FocusIn on another list changes DeleteListTag.
    const int tag = DeleteListTag;
    if (Page.PageAccessMode() == 4 && tag != 6)
        return;
    // Outside page mode 9 a delete needs a shown athlete, except for tags 11, 12, 14 and 21. Tag
    // 13 with no athlete stops here, while tag 12 goes on to DeleteTeamRecordRow.
    if (Page.PageMode() != 9 && Page.ShownAthleteID().isEmpty() && tag != 11 && tag != 12 && tag != 14 && tag != 21)
        return;
    if (tag == 3)
        Page.DeleteGameResultRow();
    else if (tag >= 11)
        Page.DeleteTeamRecordRow(tag);
    else
        DeleteSubRecordRow(tag);
}

// Checks the rights and the row, builds the command, asks the user, runs it and reloads the list;
// a return before the command runs means nothing was deleted. The access and athlete tests repeat
// those of mDeleteListItemClick because this method can also be called directly.
void TAthleteRelatedRecords::DeleteSubRecordRow(int tag)
{
    QListWidget *list = Page.RecordListOf(tag);
    if (!list)
        return;
    TDM &d = Page.PageDM();
    const int accessMode = Page.PageAccessMode();
    if (accessMode == 4 && tag != 6)
        return;
    if (Page.PageMode() != 9 && Page.ShownAthleteID().isEmpty())
        return;
    if (tag == 6 && !MayDeleteMedical(d.UserFlag, d.UserPower, accessMode)) {
        d.ShowMessage(QStringLiteral("没有删除权限！"));
        return;
    }
    // Qt keeps the current row and the selection apart, so a row can be current without being
    // highlighted. Asking for both keeps the delete to a row the user can see is chosen.
    QListWidgetItem *item = list->currentItem();
    if (!item || !item->isSelected())
        return;
    // Has to come before the command is built, since SubRecordDelete takes d.FunctionPass as an
    // argument.
    if (tag == 7)
        d.GetFunctionPass();
    const std::optional<DeleteCommand> command =
        SubRecordDelete(tag, ItemJson(item), d.OrgID, d.StaffID, d.FunctionPass, Page.ShownAthleteID());
    // A missing command ends the delete before any question is asked, and the order of the test
    // keeps its confirmation text from being read. Any answer other than 6 leaves the record
    // alone.
    if (!command || d.ConfirmYesNo(command->confirmation) != 6)
        return;
    // A command with a getPath goes through the interface, and otherwise its sql is run. A failed
    // interface call returns without reloading, while failed SQL goes on to the reload below.
    // ExecSql counts as failed only below 0, so a result of 0 gives no message.
    if (!command->getPath.isEmpty()) {
        if (!d.CallInterfaceGet(QStringLiteral("APP_School_Athlete_DeleteLevel"), command->getPath)) {
            d.ShowMessage(d.FailureText(QStringLiteral("删除记录")));
            return;
        }
    } else if (d.ExecSql(command->sql) < 0) {
        // The list is reloaded either way; the user learns why the row is still there.
        d.ShowMessage(d.FailureText(QStringLiteral("删除记录")));
    }
    Page.LoadRecordList(tag, Page.ShownAthleteID());
}
