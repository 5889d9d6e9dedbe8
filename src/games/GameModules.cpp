// The school and enrolment module windows: the module is told server, user, school or game and
// title, gets the main window's place, and opens one window. Without the library nothing happens.
#include "DataModule.h"
#include "FormHost.h"
#include "ModuleWindows.h"
#include "SqlText.h"
#include "UForm_GameList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// A row decides three things for a launch: whether a picked school may stand in for the login's
// own, which title ending is used, and which library entry opens the window.
struct SchoolWindow
{
    const char *handler;
    // True lets the school chosen on the page replace the login's own, but only while the picker
    // is visible; otherwise the row behaves as if this were false.
    bool picker;
    // Either ending is appended straight to the school name, so any dashes between the two must be
    // part of the text. The second is read only for a picked school.
    const char *ownSuffix, *pickedSuffix;
    bool power;
    // Names a slot in the library's function table, not a function, so the slot can be read afresh
    // right before the call.
    SchoolModuleApi::GoScore_t SchoolModuleApi::*entry;
};

const char *const pickedBase = "综合管理系统--体校基本信息管理";

// The handler text is the key and rowOf takes the first match, so keep handlers unique here. A
// handler missing from the table makes the launch return without a message.
const SchoolWindow schoolWindows[] = {
    {"btnSchoolScoreClick", false, "--综合管理系统--基地评估自评助手", "", true, &SchoolModuleApi::GoScore},
    {"btnSchoolReportClick", false, "--综合管理系统--基地评估报表助手", "", false, &SchoolModuleApi::GoReport},
    {"mSchool_SystemClick", true, "--综合管理系统--训练常规制度管理", pickedBase, false, &SchoolModuleApi::GoSystem},
    {"mSchool_GymClick", true, "--综合管理系统--专项训练设施设备管理", pickedBase, false, &SchoolModuleApi::GoGym},
    {"mSchool_medicalClick", true, "--综合管理系统--科研医务设施设备管理", pickedBase, false,
     &SchoolModuleApi::GoMedical},
    {"mSchool_EquipmentClick", true, "--综合管理系统--教学设施设备管理", pickedBase, false,
     &SchoolModuleApi::GoEquipment},
    {"btnAthleteQuery_SchoolClick", true, "--综合管理系统--运动员资料查询", pickedBase, false,
     &SchoolModuleApi::GoAthleteQuery},
    {"MenuItem19Click", true, "--综合管理系统--统计查询模块", "--综合管理系统--统计查询模块", false,
     &SchoolModuleApi::GoTotal},
    {"mTestResultOldClick", true, "--综合管理系统--运动员身体机能素质测试成绩管理", pickedBase, false,
     &SchoolModuleApi::GoResultTest},
    {"mTestLevelOldClick", true, "--综合管理系统--运动员大纲测试成绩管理", pickedBase, false,
     &SchoolModuleApi::GoResultLevel},
};

enum class Prefix { GameName, OrgName, SchoolName };
// ItemBefore and ItemAfter both pass the page's QueryAddon, the first before the module window is
// placed and the second after it. Attendance passes a condition built from the row and the school
// instead.
enum class Addon { None, ItemBefore, ItemAfter, Attendance };
// Says where the version check stands in the call sequence. AfterUser stops before the game is
// set, AfterTitle once the title is set; by then the module has already received the earlier
// values.
enum class Gate { None, AfterUser, AfterTitle };
enum class Window { Plain, WithMode };

struct EnrollWindow
{
    const char *handler;
    Prefix prefix;
    const char *suffix;
    Addon addon;
    const char *attendance; // the add-on's condition before the school, attendance windows
    // Each row fills exactly one of the two entry pointers and leaves the other null. The launch
    // tests this one first, so a new row must keep to that.
    EnrollModuleApi::GoVerifyGame_t EnrollModuleApi::*plain;
    EnrollModuleApi::GoFitnessResult_t EnrollModuleApi::*withMode;
    // Passed only through withMode, which lets one entry serve two handlers: GoFitnessResult opens
    // with 3 for the results and 4 for the query.
    int mode;
    Gate gate;
};

using E = EnrollModuleApi;
// The attendance conditions end in "SchoolID=" because the quoted school is appended at launch.
// The two dormitory lists by sex exclude the other sex instead of asking for their own, so a value
// that is neither 男 nor 女 passes both, while a null passes neither.
const EnrollWindow enrollWindows[] = {
    {"btnVerify_GameClick", Prefix::GameName, "--竞赛现场运动员身份验证", Addon::None, "", &E::GoVerifyGame, nullptr, 0,
     Gate::None},
    {"btnFitnessParaClick", Prefix::OrgName, "--身体机能素质测试参数设置", Addon::None, "", &E::GoFitnessPara, nullptr,
     0, Gate::None},
    {"btnFitnessResultClick", Prefix::OrgName, "--身体机能素质测试成绩管理", Addon::ItemAfter, "", nullptr,
     &E::GoFitnessResult, 3, Gate::None},
    {"btnFitnessQueryClick", Prefix::OrgName, "--身体机能素质测试成绩查询", Addon::ItemBefore, "", nullptr,
     &E::GoFitnessResult, 4, Gate::None},
    {"btnFitnessResult_SchoolClick", Prefix::SchoolName, "--身体机能素质测试成绩管理", Addon::ItemAfter, "", nullptr,
     &E::GoFitnessResult_School, 3, Gate::None},
    {"btnFitnessQuery_SchoolClick", Prefix::SchoolName, "--身体机能素质测试成绩管理", Addon::ItemAfter, "", nullptr,
     &E::GoFitnessResult_School, 4, Gate::None},
    {"btnCardPrintClick", Prefix::OrgName, "--注册证制卡管理", Addon::None, "", &E::GoCardPrint, nullptr, 0,
     Gate::None},
    {"btnCardLostClick", Prefix::OrgName, "--注册证挂失管理", Addon::None, "", &E::GoCardLost, nullptr, 0, Gate::None},
    {"btnEntryQueryClick", Prefix::GameName, "--参赛报名查询", Addon::None, "", &E::GoEntryQuery, nullptr, 0,
     Gate::AfterTitle},
    {"btnEntryOldClick", Prefix::GameName, "--参赛报名(旧版模式)", Addon::None, "", &E::GoEntry, nullptr, 0,
     Gate::AfterUser},
    {"btnAthleteBoneAgeClick", Prefix::OrgName, "--旧版运动员资料管理", Addon::None, "", nullptr,
     &E::GoAthlete_OldVersion, 3, Gate::None},
    {"btnSchoolAttendanceClick", Prefix::SchoolName, "--运动员宿舍考勤", Addon::Attendance,
     " and SchoolStatus<8 and SchoolID=", &E::GoAttendance, nullptr, 0, Gate::None},
    {"btnSchoolAttendance1Click", Prefix::SchoolName, "--运动员宿舍考勤-男生", Addon::Attendance,
     " and SchoolStatus<8 and fxb<>'女' and SchoolID=", &E::GoAttendance, nullptr, 0, Gate::None},
    {"btnSchoolAttendance2Click", Prefix::SchoolName, "--运动员宿舍考勤-女生", Addon::Attendance,
     " and SchoolStatus<8 and fxb<>'男' and SchoolID=", &E::GoAttendance, nullptr, 0, Gate::None},
};

// The array size is a template parameter, so both tables share this search. The result points into
// the table itself and is null for an unknown handler; the comparison is case-sensitive.
template <class Row, size_t N> const Row *rowOf(const Row (&rows)[N], const QString &handler)
{
    for (const Row &row : rows)
        if (handler == QLatin1String(row.handler))
            return &row;
    return nullptr;
}

const QString PickSchoolFirst = QStringLiteral("请先选择要查询的体校");
const QString OldestEntryVersion = QStringLiteral("1.1.2017.0818");

} // namespace

void TFrmGameList::LaunchSchoolModule(const QString &handler)
{
    const SchoolWindow *row = rowOf(schoolWindows, handler);
    TFormHost *host = TFormHost::Get();
    TDM *dm = DM();
    if (!row || !host || !dm)
        return;
    // Read once, so the picker's visibility and the chosen school come from the same moment.
    const LaunchInput in = CurrentLaunchInput();
    const bool picked = row->picker && in.schoolPickerVisible;
    // Checked before the module is touched, so a missing choice costs the user a message and opens
    // nothing.
    if (picked && !in.pickedSchool) {
        dm->ShowMessage(PickSchoolFirst);
        return;
    }
    // The window is this page's: it goes with the page, and at the latest with the login.
    if (!SchoolModuleForPage(this))
        return;
    // Each entry is looked up just before its call: the table may lose it in between.
    const auto entry = [host](auto SchoolModuleApi::*member) {
        // Yields null when the module or the slot is gone. The callers skip just that one call and
        // carry on with the next.
        SchoolModuleApi *api = host->SchoolModule();
        return api ? api->*member : nullptr;
    };
    // The ID, the name and the title ending all hang on the same flag; mixing them would show one
    // school's name over another's data.
    const QString schoolID = picked ? in.pickedSchool->id : dm->SchoolID;
    const QString schoolName = picked ? in.pickedSchool->name : dm->SchoolName;
    const QString title = schoolName + QString::fromUtf8(picked ? row->pickedSuffix : row->ownSuffix);
    if (auto call = entry(&SchoolModuleApi::SetOrgServer))
        call(ModuleTextOrNull(dm->ServerHost), dm->ServerPort);
    if (auto call = entry(&SchoolModuleApi::SetUserID))
        call(ModuleTextOrNull(dm->OrgID), ModuleTextOrNull(dm->UserID), ModuleTextOrNull(dm->StaffID),
             ModuleTextOrNull(schoolID), ModuleTextOrNull(schoolName));
    if (auto call = entry(&SchoolModuleApi::SetTitle))
        call(ModuleTextOrNull(title));
    if (row->power)
        if (auto call = entry(&SchoolModuleApi::SetUserPower))
            call(dm->UserPower);
    // The window's place is settled before the entry that opens it is called.
    host->PlaceSchoolModule();
    if (auto call = entry(row->entry))
        call();
}

void TFrmGameList::LaunchEnrollModule(const QString &handler)
{
    const EnrollWindow *row = rowOf(enrollWindows, handler);
    TFormHost *host = TFormHost::Get();
    TDM *dm = DM();
    if (!row || !host || !dm)
        return;

    // With the old-version box unchecked, verification opens the program's own page and leaves
    // before the enrolment module is requested. With it checked, the table row is used like any
    // other.
    if (handler == u"btnVerify_GameClick" && !chkVerifyGameOld->isChecked()) {
        // A button missing from the map comes back as null, hence the tests around the cursor
        // changes.
        QPushButton *button = GridButtons.value(QStringLiteral("gbtnVerify_Game"));
        if (button)
            button->setCursor(Qt::WaitCursor);
        host->SetResultDocGame(GameID, GameName);
        host->OpenVerifyPage(30);
        if (button)
            button->unsetCursor();
        return;
    }
    if (!EnrollModuleForPage(this))
        return;
    const auto entry = [host](auto EnrollModuleApi::*member) {
        EnrollModuleApi *api = host->EnrollModule();
        return api ? api->*member : nullptr;
    };
    const bool attendance = row->addon == Addon::Attendance;
    // Must come before EnrollUserText, which takes FunctionPass as input. Other windows use the
    // value already held.
    if (attendance)
        dm->FunctionPass = dm->LoadFunctionPass(dm->OrgID, dm->StaffID);
    const LaunchInput in = CurrentLaunchInput();
    const auto gatePasses = [dm] {
        // Versions are compared as numbers, and the limit itself passes: 1.1.2017.0818 is
        // accepted.
        if (TDM::VersionToNumber(dm->EnrollVersion) >= TDM::VersionToNumber(OldestEntryVersion))
            return true;
        dm->ShowMessage(QStringLiteral("需要升级才能使用本功能！"));
        return false;
    };

    if (auto call = entry(&EnrollModuleApi::SetOrgServer))
        call(ModuleTextOrNull(dm->ServerHost), dm->ServerPort);
    const EnrollUser user = EnrollUserText(EnrollIdentityFor(handler, in.userFlag), in, dm->FunctionPass);
    if (auto call = entry(&EnrollModuleApi::SetUserID))
        call(ModuleTextOrNull(dm->OrgID), ModuleTextOrNull(dm->UserID), ModuleTextOrNull(user.identity), user.power);
    if (row->gate == Gate::AfterUser && !gatePasses())
        return;
    // Attendance belongs to no game, so it sends -1 and an empty name, yet still the enrolment
    // year.
    if (auto call = entry(&EnrollModuleApi::SetGame))
        call(attendance ? -1 : GameID, ModuleTextOrNull(attendance ? QString() : GameName),
             ModuleTextOrNull(EnrollYear));
    if (attendance)
        if (auto call = entry(&EnrollModuleApi::SetSchoolID))
            call(ModuleTextOrNull(dm->SchoolID));
    const QString prefix = row->prefix == Prefix::GameName  ? GameName
                           : row->prefix == Prefix::OrgName ? dm->OrgName
                                                            : dm->SchoolName;
    if (auto call = entry(&EnrollModuleApi::SetTitle))
        call(ModuleTextOrNull(prefix + QString::fromUtf8(row->suffix)));
    if (row->gate == Gate::AfterTitle && !gatePasses())
        return;
    // For attendance the condition reads, for a school S1, " and SchoolStatus<8 and SchoolID="
    // followed by the quoted S1 and a space.
    if (row->addon == Addon::ItemBefore || attendance) {
        const QString addon =
            attendance ? QString::fromUtf8(row->attendance) + SqlStr(dm->SchoolID) + QLatin1Char(' ') : QueryAddon;
        if (auto call = entry(&EnrollModuleApi::SetQueryAddon))
            call(ModuleTextOrNull(addon));
    }
    host->PlaceEnrollModule();
    if (row->addon == Addon::ItemAfter)
        if (auto call = entry(&EnrollModuleApi::SetQueryAddon))
            call(ModuleTextOrNull(QueryAddon));
    // The last step for both kinds of entry; a slot that has become null leaves the window
    // unopened without a message.
    if (row->plain) {
        if (auto call = entry(row->plain))
            call();
    } else if (auto call = entry(row->withMode)) {
        call(row->mode);
    }
}
