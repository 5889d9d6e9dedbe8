// The dashboard's launchers: each sets its target page up for the selected item and the user's
// role and asks the main window to show it.
#include "DataModule.h"
#include "FormHost.h"
#include "UForm_Athlete.h"
#include "UForm_GameList.h"
#include "UForm_Staff.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// Connects the dashboard's buttons to handler names and carries out the launch a click asks for.
// LauncherOf turns a button name into a handler found in the tables here, and RunLauncher uses the
// same tables to choose the method that runs it. The athlete and staff launchers take a snapshot
// of session and selection, let the rule functions turn it into a launch record, set the page up
// from that record and only then ask TFormHost to show it. The remaining launchers call the host
// directly, drop a menu or run a method of the form. A handler therefore needs both a table entry,
// to be connected, and a branch that acts on it.
const char *const athleteHandlers[] = {
    "btnAthleteMangeClick",        "btnAthleteDeclareClick",      "btnAthleteApproveClick",
    "btnAthleteQueryClick",        "btnAthleteSchoolClick",       "btnModifyAthleteClick",
    "btnAddAthleteClick",          "btnApproveAthleteSchoolClick", "btnApproveDoSchoolClick",
    "btnApproveDoClick",           "btnApproveBackClick",         "btnCultureResultClick",
    "btnCultureQueryClick",        "btnAthleteQuery_EnrollClick", "btnAthleteQuery_PublicClick",
    "btnAthleteGameResultClick",   "btnAthleteMedicalClick",      "btnAthleteTechincalClick",
    "btnSchoolTeamClick",          "btnGunManageClick",           "btnAthleteManage_GunClick",
    "btnGunBuyPlanClick"};

// A name added here also needs a branch in StaffLaunchFor, or the click ends without opening a
// page. The menu handlers that function knows are not listed, so no button resolves to them.
const char *const staffHandlers[] = {
    "btnApproveCoachClick",      "btnApproveDeclareClick",     "btnApproveSchoolClick", "btnApproveCoachNoSchoolClick",
    "btnCoachSchoolClick",       "btnCoachEnrollClick",        "btnApproveCoachEnrollClick", "gbtnCoachAddClick",
    "btnJudgeEnrollClick",       "btnApproveJudgeEnrollClick", "gbtnJudgeAddClick",     "gbtnJudgeResumeClick",
    "btnGameStaffClick",         "gbtnDeclareGameApproveClick"};

// Each of these has its own branch in LaunchOtherPage, which ignores a name it does not match.
const char *const otherPageHandlers[] = {
    "btnGameEntryClick",     "btnGameEntryQueryClick",        "btnResultEntryClick",   "gbtnJudgeEntryClick",
    "gbtnGameEntryTestClick", "btnResultQueryClick",          "btnResultProcessClick", "btnVerify_NoGameClick",
    "btnVerify_BoneageClick", "gbtnResult_VRSClick",          "btnNoticeManageClick",  "btnNoticeViewClick",
    "btnDocManageClick",     "btnDocViewClick",               "btnCoachPlanClick",     "btnCoachPlanQueryClick",
    "btnCoachPlanQuery_SchoolClick", "btnEnroll_ParaClick",   "btnUnitPara_GunClick",  "gbtnJudgeParaClick",
    "btnEntry_ParaClick",    "btnSchoolParaClick"};

const char *const schoolModuleHandlers[] = {
    "btnSchoolScoreClick", "btnSchoolReportClick", "btnAthleteQuery_SchoolClick", "mSchool_SystemClick",
    "mSchool_GymClick",    "mSchool_medicalClick", "mSchool_EquipmentClick",      "MenuItem19Click",
    "mTestResultOldClick", "mTestLevelOldClick"};

// EnrollIdentityFor returns the Staff form for a name it has no case for, such as
// btnVerify_GameClick.
const char *const enrollModuleHandlers[] = {
    "btnVerify_GameClick",  "btnFitnessParaClick",          "btnFitnessResultClick",       "btnFitnessQueryClick",
    "btnFitnessResult_SchoolClick", "btnFitnessQuery_SchoolClick", "btnCardPrintClick",    "btnCardLostClick",
    "btnEntryQueryClick",   "btnEntryOldClick",             "btnAthleteBoneAgeClick",      "btnSchoolAttendanceClick",
    "btnSchoolAttendance1Click", "btnSchoolAttendance2Click"};

// These have no family method; RunLauncher compares each of them by name.
const char *const otherHandlers[] = {"gbtnJudgeApplyClick", "gbtnJudgeCancelClick", "gbtnJudgeConfirmClick",
                                     "gbtnJudgeEntry1Click", "btnApproveOrgClick",  "btnApproveUnitClick",
                                     "gbtnSchoolStaffClick", "btnSchoolStaffClick", "btnSchoolbusinessClick",
                                     "btnReport_EnrollClick", "btnReport_SchoolClick", "btnReport_DeclareClick",
                                     "btnResultInfoClick"};

// The array size is deduced, so a table can grow without a count to maintain. The comparison is
// exact, including letter case.
template <size_t N> bool listed(const char *const (&names)[N], const QString &handler)
{
    for (const char *name : names)
        if (handler == QLatin1String(name))
            return true;
    return false;
}

// Covers all six tables. A table left out here would never have its buttons connected, even if
// RunLauncher handled its names.
bool knownHandler(const QString &handler)
{
    return listed(athleteHandlers, handler) || listed(staffHandlers, handler) || listed(otherPageHandlers, handler) ||
           listed(schoolModuleHandlers, handler) || listed(enrollModuleHandlers, handler) ||
           listed(otherHandlers, handler);
}

// The wait cursor for a launcher's run, gone on every way out.
class BusyCursor
{
public:
    // Taking a flag lets a launcher declare the object unconditionally and still run without the
    // wait cursor.
    explicit BusyCursor(bool on)
        : active(on)
    {
        if (active)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (active)
            QApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors, so a copy would restore once too often and remove a cursor set
    // by someone else.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool active;
};

const QString PickSchoolFirst = QStringLiteral("请先选择要查询的体校");

} // namespace

// Fixed exceptions come first, then the button's own name, then the name without its leading g. An
// empty result means the button has no launcher here.
QString TFrmGameList::LauncherOf(const QString &buttonName)
{
    // Two grid buttons run another button's launcher.
    if (buttonName == u"gbtnApproveAthleteSchool")
        return QStringLiteral("btnAthleteSchoolClick");
    if (buttonName == u"gbtnJudgeEntry2")
        return QStringLiteral("gbtnJudgeEntryClick");
    // The report menus of the grid belong to the report handlers, not to these launchers.
    if (buttonName.startsWith(u"gbtnReport"))
        return QString();
    // The own name goes first because some grid buttons have launchers of their own: gbtnCoachAdd
    // matches gbtnCoachAddClick directly.
    const QString own = buttonName + QStringLiteral("Click");
    if (knownHandler(own))
        return own;
    if (buttonName.startsWith(u"gbtn")) {
        // Only the g is dropped. gbtnGameEntry has no entry of its own, so it ends up at
        // btnGameEntryClick, the launcher of the corner button.
        const QString twin = buttonName.mid(1) + QStringLiteral("Click");
        if (knownHandler(twin))
            return twin;
    }
    return QString();
}

// Resolves each button once, at connection time, and leaves buttons without a launcher
// unconnected. Calling this twice would connect every launcher twice, so that one click ran it two
// times.
void TFrmGameList::connectLaunchers()
{
    // The const view keeps the loop from detaching the shared Qt container.
    for (QToolButton *button : std::as_const(CornerButtons)) {
        const QString handler = LauncherOf(button->objectName());
        // The handler is captured by value, since the local string is gone by the time of the
        // click.
        if (!handler.isEmpty())
            connect(button, &QToolButton::clicked, this, [this, handler, button] { RunLauncher(handler, button); });
    }
    for (QPushButton *button : std::as_const(GridButtons)) {
        const QString handler = LauncherOf(button->objectName());
        if (!handler.isEmpty())
            connect(button, &QPushButton::clicked, this, [this, handler, button] { RunLauncher(handler, button); });
    }
}

// Tries the tables in order and then the single names; the first match wins. The clicked widget is
// used only for menus that drop at the button pressed.
void TFrmGameList::RunLauncher(const QString &handler, QWidget *clicked)
{
    // CurrentLaunchInput and the launch methods use the data module without checking it, so this
    // test has to come before them.
    if (!DM())
        return;
    if (listed(athleteHandlers, handler))
        LaunchAthletePage(handler);
    else if (listed(staffHandlers, handler))
        LaunchStaffPage(handler);
    else if (listed(otherPageHandlers, handler))
        LaunchOtherPage(handler);
    else if (listed(schoolModuleHandlers, handler))
        LaunchSchoolModule(handler);
    else if (listed(enrollModuleHandlers, handler))
        LaunchEnrollModule(handler);
    else if (handler == u"gbtnJudgeApplyClick")
        JudgeDuty(0);
    else if (handler == u"gbtnJudgeCancelClick")
        JudgeDuty(1);
    else if (handler == u"gbtnJudgeConfirmClick")
        JudgeDuty(2);
    else if (handler == u"gbtnJudgeEntry1Click")
        gbtnJudgeEntry1Click();
    else if (handler == u"btnApproveOrgClick")
        DropMenu(pmUserType, clicked);
    else if (handler == u"btnApproveUnitClick")
        DropMenu(pmUserType_Unit, clicked);
    else if (handler == u"gbtnSchoolStaffClick" || handler == u"btnSchoolStaffClick")
        DropMenu(pmSchool_Staff, GridButtons.value(QStringLiteral("gbtnSchoolStaff")));
    else if (handler == u"btnSchoolbusinessClick")
        DropMenu(pmFunction_School, GridButtons.value(QStringLiteral("gbtnSchoolbusiness")));
    else if (handler == u"btnReport_EnrollClick") {
        // Runs before the menu is dropped, not after.
        ShowBoneAgeItems();
        DropMenu(pmReport_Enroll, clicked);
    } else if (handler == u"btnReport_SchoolClick")
        DropMenu(pmReport_School, clicked);
    else if (handler == u"btnReport_DeclareClick")
        DropMenu(pmReport_Declare, clicked);
    else if (handler == u"btnResultInfoClick")
        btnResultInfoClick();
}

// Copies everything the rules look at, so they need neither widgets nor the data module. The
// caller must already know that the data module exists.
LaunchInput TFrmGameList::CurrentLaunchInput() const
{
    const TDM *dm = DM();
    LaunchInput in;
    in.userFlag = dm->UserFlag;
    in.userPower = dm->UserPower;
    in.orgFuncType = dm->OrgFuncType;
    in.isSchoolCoach = dm->IsSchoolCoach;
    in.enableCoachEnroll = dm->EnableCoachEnroll;
    in.enableJudgeEnroll = dm->EnableJudgeEnroll;
    in.staffID = dm->StaffID;
    in.schoolID = dm->SchoolID;
    in.schoolName = dm->SchoolName;
    in.unit = dm->Unit;
    in.enrollAthleteType = EnrollAthleteType;
    in.gameID = GameID;
    in.approveType = ApproveType;
    in.enableEnroll = EnableEnroll;
    in.enableJudgeResume = EnableJudgeResume;
    in.enableInfo = EnableInfo;
    in.queryAddon = QueryAddon;
    in.gameName = GameName;
    // isHidden reports the panel's own state, while isVisible would also turn false whenever a
    // parent is not showing.
    in.conditionVisible = !plCondition->isHidden();
    // Index -1 means nothing is selected. The optional then stays empty, which the rules treat
    // differently from a selected item with blank text.
    if (cmbUnit->currentIndex() >= 0)
        in.unitChoice = cmbUnit->currentText();
    if (cmbSport->currentIndex() >= 0)
        in.sportChoice = cmbSport->currentText();
    in.schoolPickerVisible = !plQuery_School->isHidden();
    // The ID is looked up by the box's index, so SchoolIDs must keep the same order as the items
    // in the box.
    if (const int i = cmbQuerySchool->currentIndex(); i >= 0)
        in.pickedSchool = PickedSchool{SchoolIDs.value(i), cmbQuerySchool->itemText(i)};
    return in;
}

// Picks the page call by the record's opener, applies the extras and shows the page last. The same
// snapshot supplies the rules and the page calls, so both work from one state.
void TFrmGameList::LaunchAthletePage(const QString &handler)
{
    const LaunchInput in = CurrentLaunchInput();
    const AthleteLaunch l = AthleteLaunchFor(handler, in);
    TFrmAthlete *page = AthleteForm;
    // A record without an opener leaves here, before the cursor changes or the page is touched.
    if (!l.opener || !page)
        return;
    // The object needs a name: an unnamed temporary would put the cursor back at once. This one
    // lasts until the method returns, so it also covers showing the page.
    const BusyCursor busy(l.busy);
    const int uf = in.userFlag;
    const QString &sid = in.staffID;
    switch (*l.opener) {
    case AthleteOpener::WithRights:
        page->OpenAthleteFormWithRights(uf, sid, l.athleteType, l.gameID, l.queryAddon, l.queryWithoutSport, l.mayAdd,
                                        l.idCardEntry);
        break;
    case AthleteOpener::InMode:
        page->OpenAthleteFormInMode(uf, sid, l.athleteType, l.gameID, l.queryAddon, l.queryWithoutSport, l.mayAdd,
                                    l.idCardEntry, l.mode);
        break;
    case AthleteOpener::WithAccess:
        // The record's last field is an edit flag for this opener, hence the comparison with 0.
        // The approval opener below takes the same field as an approve type.
        page->OpenAthleteFormWithAccess(uf, sid, l.athleteType, l.gameID, l.queryAddon, l.queryWithoutSport,
                                        l.mayAdd, l.idCardEntry, l.mode, l.last != 0);
        break;
    case AthleteOpener::ForApproval:
        page->OpenAthleteFormForApproval(uf, sid, l.athleteType, l.gameID, l.queryAddon, l.queryWithoutSport,
                                         l.mayAdd, l.idCardEntry, l.mode, l.last);
        break;
    case AthleteOpener::ForToDo:
        // This call has no parameters for adding, ID card entry or mode, so those fields of the
        // record have no effect here.
        page->OpenAthleteFormForToDo(uf, sid, l.athleteType, l.gameID, l.queryAddon, l.queryWithoutSport, l.last);
        break;
    default:
        return;
    }
    // The picker matters only for launchers that set querySchool. If it shows with no school
    // picked, the user gets a message and the page is not shown.
    if (l.querySchool && in.schoolPickerVisible) {
        if (!in.pickedSchool) {
            DM()->ShowMessage(PickSchoolFirst);
            return;
        }
        page->SetQuerySchool(in.pickedSchool->id, in.pickedSchool->name);
    }
    if (l.accessMode3)
        page->SetAccessMode(3);
    // The record only decides whether the call is made; the value comes from the selected item.
    if (l.enableInfo)
        page->SetEnableInfo(in.enableInfo);
    // Showing the page comes last, after all setup. Without a host the page stays set up but
    // unshown.
    if (TFormHost *host = TFormHost::Get())
        host->OpenAthletePage();
}

// Works like the athlete launcher, with a setter in place of the opener. menuTag matters only for
// the user menu handlers; the other branches ignore it.
void TFrmGameList::LaunchStaffPage(const QString &handler, int menuTag)
{
    const LaunchInput in = CurrentLaunchInput();
    const StaffLaunch l = StaffLaunchFor(handler, in, menuTag);
    TFrmStaff *page = StaffForm;
    // A refused record also has the setter None, so it must get past this test for its message to
    // appear.
    if ((l.setter == StaffSetter::None && !l.refused) || !page)
        return;
    const BusyCursor busy(l.busy);
    if (l.refused) {
        DM()->ShowMessage(PickSchoolFirst);
        return;
    }
    const int uf = in.userFlag;
    const QString &sid = in.staffID;
    switch (l.setter) {
    case StaffSetter::Filtered:
        page->SetStaffModeFiltered(uf, sid, l.staffType, l.mode, l.filter);
        break;
    case StaffSetter::Editable:
        page->SetStaffModeEditable(uf, sid, l.staffType, l.mode, l.filter, l.add);
        break;
    case StaffSetter::Approval:
        // Only this setter receives own and the approve type.
        page->SetStaffModeApproval(uf, sid, l.staffType, l.mode, l.filter, l.add, l.own, l.approveType);
        break;
    case StaffSetter::None:
        return;
    }
    // Tests whether a school was given, not whether it has text: schoolStaffPage relies on a blank
    // one getting through.
    if (l.school)
        page->SetStaffSchool(l.school->id, l.school->name);
    // The optional separates a launcher that passes no game from one that passes game 0.
    if (l.game)
        page->SetStaffGame(*l.game);
    if (TFormHost *host = TFormHost::Get())
        host->OpenStaffPage();
}

// Handles the pages that need no launch record. Most branches give the host their game, kind, unit
// or school first and open the page afterwards.
void TFrmGameList::LaunchOtherPage(const QString &h)
{
    TFormHost *host = TFormHost::Get();
    TDM *dm = DM();
    if (!host)
        return;
    // These four launchers run without the wait cursor; every other name in this method shows it
    // until the return.
    const bool busy = !(h == u"btnEnroll_ParaClick" || h == u"btnUnitPara_GunClick" || h == u"gbtnJudgeParaClick" ||
                        h == u"btnEntry_ParaClick");
    const BusyCursor cursor(busy);
    // Shared by the five entry launchers, which differ only in the two numbers. Capturing by
    // reference is fine because the lambda never outlives this call.
    const auto entry = [&](int mode, int testMode) {
        host->OpenEntryForGame(dm->UserFlag, dm->StaffID, GameID, GameName, mode, testMode);
        host->OpenEntryPage();
    };
    if (h == u"btnGameEntryClick") {
        entry(1, 0);
    } else if (h == u"btnGameEntryQueryClick") {
        entry(0, 0);
    } else if (h == u"btnResultEntryClick") {
        // Uses the same mode as the normal game entry; only the second number, 8 instead of 0,
        // sets it apart.
        entry(1, 8);
    } else if (h == u"gbtnJudgeEntryClick") {
        entry(2, 0);
    } else if (h == u"gbtnGameEntryTestClick") {
        entry(1, 1);
    } else if (h == u"btnResultQueryClick") {
        host->SetResultDocGame(GameID, GameName);
        host->OpenResultQueryPage();
    } else if (h == u"btnResultProcessClick") {
        host->SetResultDocGame(GameID, GameName);
        host->OpenResultControlPage();
    } else if (h == u"btnVerify_NoGameClick" || h == u"btnVerify_BoneageClick") {
        // Never the game selected before: these checks work without one.
        host->SetResultDocGame(0, QString());
        // Both checks share one page, and the number passed tells it which of them was clicked.
        host->OpenVerifyPage(h == u"btnVerify_NoGameClick" ? 39 : 38);
    } else if (h == u"gbtnResult_VRSClick") {
        host->SetOnSiteGame(GameID, GameName);
        host->OpenOnSiteResultPage();
    } else if (h == u"btnNoticeManageClick" || h == u"btnDocManageClick") {
        // The notice and document launchers share a page, so the selected item's athlete type is
        // passed as the kind to tell them apart.
        host->SetNoticeKind(EnrollAthleteType);
        host->OpenCoachPlanNoticePage();
    } else if (h == u"btnNoticeViewClick" || h == u"btnDocViewClick") {
        host->SetNoticeKind(EnrollAthleteType);
        host->OpenCoachPlanReviewNoticePage();
    } else if (h == u"btnCoachPlanClick") {
        // A school coach's plan is kept by school, everyone else's by unit.
        if (dm->IsSchoolCoach)
            host->SetCoachPlanSchool(dm->SchoolID, dm->SchoolName);
        else
            host->SetCoachPlanUnit(dm->Unit);
        host->OpenCoachPlanPage();
    } else if (h == u"btnCoachPlanQueryClick") {
        // Only an empty optional stops the query. A user whose condition boxes are hidden goes on
        // with their own unit, even a blank one.
        const std::optional<QString> unit = CoachPlanQueryUnit(CurrentLaunchInput());
        if (!unit) {
            dm->ShowMessage(QStringLiteral("请先选择要查询的单位"));
            return;
        }
        host->SetCoachPlanUnit(*unit);
        host->OpenCoachPlanReviewPage();
    } else if (h == u"btnCoachPlanQuery_SchoolClick") {
        const std::optional<PickedSchool> school = CoachPlanQuerySchool(CurrentLaunchInput());
        if (!school) {
            dm->ShowMessage(PickSchoolFirst);
            return;
        }
        // Opens the same review page as the unit query; the setter called before it decides
        // whether a school or a unit is shown.
        host->SetCoachPlanSchool(school->id, school->name);
        host->OpenCoachPlanReviewPage();
    } else if (h == u"btnEnroll_ParaClick" || h == u"btnUnitPara_GunClick") {
        host->OpenRegistrationParaPage();
    } else if (h == u"gbtnJudgeParaClick") {
        host->OpenJudgeParaPage();
    } else if (h == u"btnEntry_ParaClick") {
        // The game travels through the data module here instead of a host call, so it is stored
        // before the page opens.
        dm->PendingGameID = GameID;
        host->OpenGameRulesPage();
    } else if (h == u"btnSchoolParaClick") {
        host->OpenSchoolParaPage();
    }
}
