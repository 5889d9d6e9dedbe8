/*
 * Works out the decisions behind the athlete screens as plain values: which page opens, which
 * controls show and where, which SQL or URL part feeds a pick list, and what request body loads
 * the list. Each function takes its settings as arguments and returns a result, apart from a few
 * helpers that write into an object handed to them, so no state lives between calls.
 * AthleteOpenerState fills the opening state and passes it to AthletePageOfMode for openers that
 * carry a mode. The set-up functions read the same AthleteSetupInput and mostly test their cases
 * in order, first match winning, so moving a test changes results. BuildAthleteQuery first asks
 * Refusal whether enough filters are chosen and only then fills the JSON body. The last functions
 * are pixel arithmetic for columns and panels.
 */
#include "AthleteRules.h"

#include "SqlText.h"
#include "DataModule.h"
#include "UrlPath.h"

#include <algorithm>
#include <cmath>

namespace {

QString Str(int n)
{
    return QString::number(n);
}

// Cuts towards zero rather than rounding, so 430.9 gives 430 and -0.5 gives 0. The layout sums
// below rely on this to reach whole pixels.
int Trunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

} // namespace

// ==== opening ===================================================================================

int DefaultAthleteMode(int userType)
{
    return userType == 0 || userType == 21 ? 0 : 1;
}

// Resets the page and the hidden buttons before the switch, so nothing from an earlier mode
// survives in those two. accessMode and openImport are different: they are written only by the
// modes that need them and otherwise keep what the caller had set. A mode without a case ends on
// tbEntry with no button hidden.
void AthletePageOfMode(int mode, AthleteOpenState &state)
{
    state.pageByMode = true;
    state.hiddenBackButtons.clear();
    state.page = QStringLiteral("tbEntry");
    switch (mode) {
    case 5:
    case 7:
        state.page = QStringLiteral("tabCultureResult_Enroll");
        // Overwrites the access mode already derived from the caller's rights: mode 5 always ends
        // with 3 and mode 7 with 4.
        state.accessMode = mode == 5 ? 3 : 4;
        break;
    case 9:
    case 19:
        state.page = QStringLiteral("tabGameResult");
        state.hiddenBackButtons << QStringLiteral("btnToEntry");
        break;
    case 10:
        state.page = QStringLiteral("tabCultrueResult");
        state.hiddenBackButtons << QStringLiteral("btnToEntry3");
        break;
    case 11:
        state.page = QStringLiteral("tabTestResult");
        state.hiddenBackButtons << QStringLiteral("btnToEntry4");
        break;
    case 12:
        state.page = QStringLiteral("tabMedical");
        state.hiddenBackButtons << QStringLiteral("btnToEntry9");
        break;
    case 13:
        // This mode leads to the import instead of a page, so the tbEntry set above has to be
        // cleared again.
        state.page.clear();
        state.openImport = true;
        break;
    case 16:
        state.page = QStringLiteral("tabOutlineResult");
        state.hiddenBackButtons << QStringLiteral("btnToEntry5");
        break;
    case 17:
        state.page = QStringLiteral("tabLevel");
        state.hiddenBackButtons << QStringLiteral("btnToEntry6");
        break;
    case 21:
        state.page = QStringLiteral("tabGuns");
        break;
    case 23:
        state.page = QStringLiteral("tabGunBuyPlan");
        break;
    default:
        break;
    }
}

// Starts from values common to all openers, then lets each case copy only the arguments that
// opener honours. An argument left out of a case is dropped silently, so a new field in
// AthleteOpenArgs has no effect until a case copies it.
AthleteOpenState AthleteOpenerState(AthleteOpener opener, const AthleteOpenArgs &a)
{
    AthleteOpenState s;
    s.userType = a.userType;
    s.userStaffID = a.staffID;
    s.athleteType = a.athleteType;
    s.gameID = a.gameID;
    // Only a starting value: the openers that carry their own mode replace it further down.
    s.mode = DefaultAthleteMode(a.userType);
    s.page = QStringLiteral("tbEntry");
    const bool capable = a.mayAddAthletes || a.idCardEntry;
    // Copies the three right-related flags together. QueryAll and ForToDo do not use it, because
    // they take queryWithoutSport alone.
    auto takeFlags = [&] {
        s.queryWithoutSport = a.queryWithoutSport;
        s.mayAddAthletes = a.mayAddAthletes;
        s.idCardEntry = a.idCardEntry;
    };
    switch (opener) {
    case AthleteOpener::Plain:
        break;
    case AthleteOpener::WithFilter:
        s.queryAddon = a.queryAddon;
        break;
    case AthleteOpener::QueryAll:
        s.queryAddon = a.queryAddon;
        s.queryWithoutSport = a.queryWithoutSport;
        break;
    case AthleteOpener::WithRights:
        s.queryAddon = a.queryAddon;
        takeFlags();
        s.accessMode = capable ? 3 : 4;
        break;
    case AthleteOpener::InMode:
    case AthleteOpener::WithAccess:
    case AthleteOpener::ForApproval:
        s.queryAddon = a.queryAddon;
        takeFlags();
        s.mode = a.mode;
        // WithAccess trusts the explicit editable argument, while the other two openers derive
        // access from the add and ID card rights. 3 results when the chosen condition holds, 4
        // when it does not.
        s.accessMode = (opener == AthleteOpener::WithAccess ? a.editable : capable) ? 3 : 4;
        if (opener == AthleteOpener::ForApproval)
            s.approveType = a.approveType;
        // Has to come after accessMode is set, since modes 5 and 7 replace that value with their
        // own.
        AthletePageOfMode(a.mode, s);
        break;
    case AthleteOpener::ForToDo:
        s.queryAddon = a.queryAddon;
        s.queryWithoutSport = a.queryWithoutSport;
        s.approveType = a.approveType;
        break;
    }
    return s;
}

// ==== pick lists ================================================================================

std::optional<QString> DelegationUrlPart(const DictionaryContext &c)
{
    // No value means there is no path to request, which is different from an empty path; callers
    // must test for it before use.
    if (c.userType == 21)
        return std::nullopt;
    if (!c.querySchoolID.isEmpty())
        return UrlPath({c.orgID, c.schoolID, QStringLiteral("XX")});
    // Modes 5 to 8 send "0" in place of the game id. The optional fourth part follows: mode 15
    // forces "1" whatever the athlete type is, otherwise a positive type is sent. With game 7 and
    // type 12, mode 1 gives org, 7, staff, 12, while mode 6 gives org, 0, staff, 12.
    QStringList parts = {c.orgID, c.mode >= 5 && c.mode <= 8 ? QStringLiteral("0") : Str(c.gameID), c.staff};
    if (c.mode == 15)
        parts << QStringLiteral("1");
    else if (c.athleteType > 0)
        parts << Str(c.athleteType);
    return UrlPath(parts);
}

// Close to DelegationUrlPart, but the order of tests differs. Modes 5 to 8 are answered first, so
// user type 21 in mode 6 gets a path here and none there. That early path also ignores the school
// query and the athlete type.
std::optional<QString> SportsUrlPart(const DictionaryContext &c)
{
    if (c.mode >= 5 && c.mode <= 8)
        return UrlPath({c.orgID, QStringLiteral("0"), c.staff});
    if (c.userType == 21)
        return std::nullopt;
    if (!c.querySchoolID.isEmpty())
        return UrlPath({c.orgID, c.schoolID, QStringLiteral("XX")});
    QStringList parts = {c.orgID, Str(c.gameID), c.staff};
    if (c.athleteType > 0)
        parts << Str(c.athleteType);
    return UrlPath(parts);
}

QString SchoolParaUrlPart(const QString &orgID, const QString &schoolID, int type)
{
    return UrlPath({orgID, schoolID, Str(type)});
}

QString TrainingPlanUrlPart(const QString &orgID, const QString &schoolID, const QString &staffID, int year)
{
    // School and staff share one path part, joined by a bar. The empty fourth part is a
    // placeholder that keeps the year in fifth position.
    return UrlPath({orgID, schoolID + QLatin1Char('|') + staffID, QStringLiteral("2"), QString(), Str(year)});
}

QString GunTypesSql()
{
    return QStringLiteral(" select a.* from Info_Gun_Types a ") + QStringLiteral(" order by GunTypeID ");
}

// The text writes no quotes around the inserted values, so SqlStr has to deliver complete SQL
// literals. Every piece carries its own spaces; dropping one could glue a value to the next
// keyword.
QString GunHoldersSql(const QString &orgID, const QString &unit)
{
    return QStringLiteral(" select a.fGlid,a.fXM from tbAthlete_Info a ") + QStringLiteral(" where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.AthleteType=") + QStringLiteral("29") +
           QStringLiteral(" and a.fDBDW=") + SqlStr(unit) + QStringLiteral(" ") + QStringLiteral(" order by a.fXM ");
}

QString UnitGunsSql(const QString &orgID, const QString &unit)
{
    return QStringLiteral(" select GunID,GunType from Info_Guns a ") + QStringLiteral(" where a.OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ") + QStringLiteral(" and a.UnitName=") + SqlStr(unit) +
           QStringLiteral(" ") + QStringLiteral(" order by GunType,GunID ");
}

namespace {

QStringList CommonGameClasses()
{
    return {QStringLiteral("奥运会"),         QStringLiteral("青年奥运会"),     QStringLiteral("世界锦标(杯)赛"),
            QStringLiteral("世界青年锦标赛"), QStringLiteral("世界运动会"),     QStringLiteral("亚运会"),
            QStringLiteral("亚洲锦标(杯)赛"), QStringLiteral("亚洲青年锦标赛"), QStringLiteral("全运会"),
            QStringLiteral("全国比赛"),       QStringLiteral("全国青年赛(含青运会)")};
}

QStringList ProvincialClasses()
{
    return {QStringLiteral("省运会"), QStringLiteral("省级比赛"), QStringLiteral("市运会"), QStringLiteral("市级比赛")};
}

QStringList StageClasses()
{
    return {QStringLiteral("全国分站赛"), QStringLiteral("国际分站赛")};
}

} // namespace

// The provincial and city classes go in before the closing catch-all entry, so that one stays
// last. Function type 6 gets 12 entries, any other type 16.
QStringList ResultGameClasses(int orgFuncType)
{
    QStringList list = CommonGameClasses();
    if (orgFuncType != 6)
        list << ProvincialClasses();
    return list << QStringLiteral("其他比赛");
}

// Same build-up as ResultGameClasses with the two stage classes added after the common ones: 14
// entries for function type 6, otherwise 18.
QStringList TrainingGameClasses(int orgFuncType)
{
    QStringList list = CommonGameClasses() + StageClasses();
    if (orgFuncType != 6)
        list << ProvincialClasses();
    return list << QStringLiteral("其他比赛");
}

// Only function type 6 has a list here; any other type gets an empty one, and there is no
// catch-all entry at the end.
QStringList LineUpGameClasses(int orgFuncType)
{
    return orgFuncType == 6 ? CommonGameClasses() + StageClasses() : QStringList();
}

// ==== set-up ====================================================================================

int UnitFilterWidth(const AthleteSetupInput &in)
{
    // A game takes precedence over the athlete type: type 16 inside a game gets 170, not 180.
    if (in.gameID > 0)
        return 170;
    if (in.athleteType == 16)
        return 180;
    return 90;
}

// Names the controls to show and to hide for one of four cases. A control in neither list is
// simply not mentioned, as with the two photo buttons in mode 21, so the result does not describe
// the whole bar.
QueryBarLook QueryBarOf(const AthleteSetupInput &in)
{
    QueryBarLook look;
    const QString list = QStringLiteral("ListAthletes"), query = QStringLiteral("btnQuery"),
                  lbUnit = QStringLiteral("lbUnit"), cmbUnit = QStringLiteral("cmbUnit"),
                  lbSport = QStringLiteral("lbSport"), cmbSport = QStringLiteral("cmbSport"),
                  lbName = QStringLiteral("lbNameIDCard"), edtName = QStringLiteral("edtName_Search"),
                  lbFlag = QStringLiteral("lbAthlete_Flag"), cmbFlag = QStringLiteral("cmbAthlete_Flag"),
                  take = QStringLiteral("btnPhotoTake"), del = QStringLiteral("btnPhotoDelete");
    // Tested before the user type, so user type 21 in mode 21 still gets the query controls that
    // the next branch would hide.
    if (in.mode == 21) {
        look.gunCase = true;
        look.shown = {list, query, lbUnit, cmbUnit};
        look.hidden = {lbSport, cmbSport, lbName, edtName, lbFlag, cmbFlag};
        look.gunFunctions = in.userFlag == 20;
    } else if (in.userType == 0 || in.userType == 21) {
        look.hidden = {list, query, lbUnit, cmbUnit, lbSport, cmbSport, take, del, lbName, edtName, lbFlag, cmbFlag};
    } else if (in.athleteType == 12 && in.infoType != 1) {
        look.shown = {list, query, lbFlag, cmbFlag, lbSport, cmbSport, lbName, edtName};
        look.hidden = {lbUnit, cmbUnit, take, del};
    } else {
        look.shown = {list, query, lbUnit, cmbUnit, lbSport, cmbSport, lbName, edtName};
        look.hidden = {lbFlag, cmbFlag, take, del};
    }
    return look;
}

// infoType 1 switches the school filters off outright. Otherwise either a coach with a session
// school name or a queried school id is enough.
bool SchoolFiltersApply(const AthleteSetupInput &in)
{
    return in.infoType != 1 &&
           ((in.isSchoolCoach && !in.sessionSchoolName.isEmpty()) || !in.querySchoolID.isEmpty());
}

// Types 20, 24 and 34 qualify at every power except 8, and types 22 and 23 at any power. Type 30
// qualifies only at 2, 6 or from 9 upwards, so powers such as 5, 7 and 8 are turned down.
bool IsRegisteringRole(int userType, int userPower)
{
    if (userType == 20 || userType == 34 || userType == 24)
        return userPower != 8;
    if (userType == 22 || userType == 23)
        return true;
    return userType == 30 && (userPower == 2 || userPower == 6 || userPower >= 9);
}

// Combines the role with the athlete type. For a registering role, types 0, -1 and anything below
// -3 match neither range and leave the buttons at their defaults.
AddButtons AddButtonsOf(const AthleteSetupInput &in)
{
    AddButtons b;
    const int t = in.athleteType;
    if (IsRegisteringRole(in.userType, in.userPower)) {
        if ((t >= 11 && t <= 19) || t == -2 || t == -3) {
            b.add = in.mayAddAthletes;
            // The two ID card buttons do not exclude each other. With flag 1, no add right and
            // idCardEntry set, both come out true. With a negative flag startIDCard is false, yet
            // idCardQuery can still be true because it tests only for non-zero.
            b.startIDCard = in.idCardFlag > 0 && (in.mayAddAthletes || in.idCardEntry || in.mode == 4);
            b.idCardQuery = !in.mayAddAthletes && in.idCardFlag != 0;
        } else if ((t >= 1 && t <= 10) || t >= 20) {
            b.add = in.mayAddAthletes;
        }
    } else if (in.userType == 29) {
        // User type 29 is outside IsRegisteringRole, so the athlete type plays no part here and no
        // ID card button is offered.
        b.add = in.mayAddAthletes;
    }
    return b;
}

// Picks one of seven arrangements; caseNo records which. Fields a branch does not assign keep the
// defaults of PageArrangement, so a new branch should set whatever must differ from them.
PageArrangement PageArrangementOf(const AthleteSetupInput &in)
{
    PageArrangement a;
    const bool school = in.SchoolOrg();
    if (in.mode == 21) {
        a.caseNo = 1;
        a.leftWidth = 330;
        a.imageAlign = ImageAlign::Right;
        a.imageWidth = 270;
    } else if (in.mode == 9) {
        a.caseNo = 2;
        a.leftShown = false;
        a.coachShown = true;
        a.coachWidth = 360;
        a.bottomShown = false;
        a.coachCaption = QStringLiteral("点击赛事名称查询该赛事成绩明细");
        a.gameResultMenu = true;
        // Mode 9 alone turns arrange off, together with hiding the left and bottom parts and
        // showing the coach part.
        a.arrange = false;
    } else if (in.orgFuncType == 10 || in.infoType == 5) {
        a.caseNo = 3;
        a.leftWidth = 270;
        a.imageAlign = ImageAlign::Right;
        a.imageWidth = 330;
        a.captions = CaptionSet::TrainingSite;
    } else if (school && in.mode == 14) {
        a.caseNo = 4;
        a.leftWidth = 300;
        a.coachShown = true;
        a.coachWidth = 160;
        a.bottomShown = true;
        a.imageAlign = ImageAlign::Right;
        a.imageWidth = 260;
        a.captions = CaptionSet::School;
    } else if (school && ((in.userFlag == 23 && in.userPower == 0) || (in.accessMode == 3 && in.userPower < 6))) {
        a.caseNo = 5;
        a.leftWidth = 540;
        a.bottomShown = true;
        a.imageAlign = ImageAlign::Right;
        a.imageWidth = 260;
        a.captions = CaptionSet::School;
    } else if (school) {
        a.caseNo = 6;
        a.leftWidth = 360;
        a.coachShown = true;
        a.coachWidth = 200;
        a.bottomShown = true;
        a.imageAlign = ImageAlign::Client;
        a.imageWidth = 260;
        a.coachCaption = QStringLiteral(" 双击教练员姓名查询该教练员带训的运动员名单");
        a.captions = CaptionSet::School;
    } else {
        a.caseNo = 7;
        a.leftWidth = 270;
        a.imageAlign = ImageAlign::Right;
        a.imageWidth = 330;
        a.captions = CaptionSet::Other;
    }
    return a;
}

// Gives null when the layout has no entry for the group, which does happen: CoachPanel has none in
// layouts 2 and 3, for instance. The pointer refers into places, so it must not be kept across a
// change to that list.
const GroupPlace *RecordLayout::Find(FieldGroup g) const
{
    for (const GroupPlace &p : places)
        if (p.group == g)
            return &p;
    return nullptr;
}

// Chooses one of five layouts, then lists a visibility and an optional position for each field
// group the layout cares about. The school test comes first, so a school organisation gets layout
// 1 whatever its athlete type or infoType. The upper rows come from the five-column table, the
// lower ones from the switch at the end. gunPanelHeight matters only in layout 2 with user flag
// 20.
RecordLayout RecordLayoutOf(const AthleteSetupInput &in, double gunPanelHeight)
{
    RecordLayout L;
    if (in.SchoolOrg())
        L.number = 1;
    else if (in.infoType == 5)
        L.number = 2;
    else if (in.athleteType == 22 || in.athleteType == 25 || in.infoType == 3)
        L.number = 3;
    else if (in.athleteType == 12 || in.infoType == 2)
        L.number = 4;
    else
        L.number = 5;
    const int n = L.number;
    using V = Visibility;
    using G = FieldGroup;
    auto put = [&](G g, V v, std::optional<int> row = std::nullopt, std::optional<int> x = std::nullopt) {
        L.places.push_back({g, v, row, x});
    };
    auto hide = [&](G g) { put(g, V::Hide); };
    // The cells of one group for L1..L5: {visibility, row}; a row with Keep is "row N only".
    struct Cell
    {
        V v;
        std::optional<int> row;
    };
    // Takes the cell at position n - 1 without a bounds check, so each call must pass exactly five
    // cells in layout order.
    auto byLayout = [&](G g, std::initializer_list<Cell> cells) {
        const Cell &c = *(cells.begin() + (n - 1));
        put(g, c.v, c.row);
    };
    // H and S carry no row: they change visibility and leave the position unstated.
    const Cell H{V::Hide, {}}, S{V::Show, {}};
    auto R = [](int row) { return Cell{V::Show, row}; };
    auto Only = [](int row) { return Cell{V::Keep, row}; };

    byLayout(G::SchoolReg, {H, H, H, S, H});
    byLayout(G::School, {H, R(108), R(108), R(160), R(134)});
    byLayout(G::EntryTime, {Only(134), H, H, R(186), R(160)});
    byLayout(G::TrainingTime, {S, S, H, S, R(160)});
    byLayout(G::Coach, {Only(160), R(134), R(134), R(212), R(186)});
    L.coachEditWidth = n == 2 ? 110 : 173;
    if (n == 1) {
        L.coach2Shown = true;
        put(G::CoachPanel, V::Show, 160, 290);
    } else if (n >= 4) {
        // Uses the row of the Coach group in the same layout, 212 in layout 4 and 186 in layout 5,
        // so the panel lines up with its field. A change to one row needs the same change in the
        // other.
        put(G::CoachPanel, V::Keep, n == 4 ? 212 : 186, 290);
    }
    byLayout(G::SchoolNum, {H, H, R(160), R(238), R(212)});
    byLayout(G::Grade, {R(186), H, H, R(264), R(238)});
    L.gradeCaption = n == 1 ? QStringLiteral("文化程度") : QStringLiteral("学籍年级");
    if (n == 4)
        L.gradeWidth = 110;
    else if (n == 5)
        L.gradeWidth = 173;
    byLayout(G::NationReg, {R(212), H, R(190), R(290), R(264)});
    if (n == 1)
        hide(G::NationFlag);
    else if (n >= 4)
        put(G::NationFlag, V::Keep, n == 4 ? 290 : 264);
    if (n == 3)
        L.nationRegCaption = QStringLiteral("注册号:");
    byLayout(G::NationTimes, {R(238), H, H, R(316), R(290)});
    byLayout(G::Police, {H, H, H, S, R(316)});
    byLayout(G::Household, {H, H, H, S, R(342)});
    byLayout(G::NativePlace, {R(108), H, H, R(368), R(342)});
    if (n == 1 || n == 4) {
        L.nativePlaceLabelX = 216;
        L.nativePlaceEditX = 282;
    }
    if (n == 1) {
        // Nationality and native place share row 108 in layout 1. Nationality takes the left half
        // at 37 and 108, which is why native place was moved to 216 and 282 just above.
        put(G::Nationality, V::Show, 108, 37);
        L.nationalityLabelX = 37;
        L.nationalityComboX = 108;
    }
    byLayout(G::Parents, {H, H, H, S, R(368)});
    byLayout(G::ParentsUnit, {H, H, H, S, R(394)});
    byLayout(G::FamilyAddress, {H, H, H, S, R(420)});
    hide(G::AtSchool);
    byLayout(G::Class, {H, H, H, S, H});
    byLayout(G::DeclaringUnit, {H, H, H, H, R(446)});
    // Set from the user flag in every layout, although the DeclaringUnit group itself is shown
    // only in layout 5.
    L.declaringUnitCombo = in.userFlag == 20;
    byLayout(G::Remark, {Only(290), H, H, R(472), R(446)});
    // In these layouts the remark shares its row with another group: County at 290, AthleteFlag at
    // 472 and DeclaringUnit at 446. The shifted label and edit positions put it in the right half.
    if (n == 1 || n == 4 || n == 5) {
        L.remarkLabelX = 226;
        L.remarkEditX = 282;
    }
    byLayout(G::County, {R(290), H, H, R(498), H});
    if (n == 1)
        L.countyCaption = QStringLiteral("招收地区");
    else if (n == 4)
        L.countyCaption = QStringLiteral("选送单位");
    // County and Quality share row 498 in layout 4; in layout 1 it is Quality and AthleteFlag that
    // share row 316.
    byLayout(G::Quality, {R(316), H, H, R(498), H});
    byLayout(G::AthleteFlag, {R(316), H, H, R(472), H});
    byLayout(G::TrainingPeriod, {R(264), H, H, R(524), H});
    // Only layout 4 can show the dormitory group. The same flag moves everything below it down in
    // the switch and changes how the status groups are treated.
    const bool dormitory = n == 4 && in.schoolAdminMode > 0;
    byLayout(G::Dormitory, {H, H, H, dormitory ? S : H, H});
    L.birthCaption = n == 5 ? QStringLiteral("参赛年龄") : QStringLiteral("出生年份");
    L.birthPrompt = n == 5 ? QStringLiteral("无参赛年龄") : QStringLiteral("无出生年月");
    L.listTitle = n == 2 ? QStringLiteral("运动员持枪信息") : QStringLiteral("运动员历任教练信息");
    L.hideReadResultByID = n == 1;
    switch (n) {
    case 1:
        put(G::AthleteRemark, V::Show, 342);
        put(G::GenderBirth, V::Show, 368);
        put(G::NonLocal, V::Hide);
        // Hidden, yet still given a row and an x, so its position is defined even while it cannot
        // be seen.
        put(G::Professional, V::Hide, 394, 280);
        L.professionalCaption = QStringLiteral("是否国家队");
        L.professionalX = 280;
        hide(G::StatusFinger);
        put(G::StatusAthlete, V::Show, 394);
        hide(G::EnrollID);
        put(G::CoachHistory, V::Keep, 424);
        break;
    case 2: {
        put(G::AthleteRemark, V::Show, 160);
        put(G::GenderBirth, V::Keep, 190);
        put(G::NonLocal, V::Hide);
        put(G::Professional, V::Show, 220, 280);
        L.professionalCaption = QStringLiteral("是否专业运动员");
        L.professionalX = 280;
        put(G::StatusFinger, V::Hide, 250);
        put(G::StatusAthlete, V::Hide, 250);
        hide(G::EnrollID);
        int history = 250;
        // The gun panel takes row 250 and pushes the coach history below it. A panel height of
        // 180.6 gives Trunc(430.6), so the history starts at 430; without the panel it stays at
        // 250.
        if (in.userFlag == 20) {
            put(G::Guns, V::Show, 250);
            history = Trunc(250 + gunPanelHeight);
        }
        put(G::CoachHistory, V::Keep, history);
        break;
    }
    case 3:
        put(G::GenderBirth, V::Keep, 220);
        put(G::NonLocal, V::Hide);
        put(G::Professional, V::Hide);
        put(G::StatusFinger, V::Show, 250);
        put(G::StatusAthlete, V::Hide, 280);
        hide(G::EnrollID);
        put(G::CoachHistory, V::Keep, 310);
        break;
    case 4: {
        L.professionalCaption = QStringLiteral("是否优秀队");
        // r is a running row, so the order of the puts below is the order on screen. The dormitory
        // group costs 78, three rows of 26. Without it, function type 0 gives remark 550, birth
        // 576, finger 606, athlete 636, history 666. Other function types give birth 550, the
        // non-local and professional pair 580, finger 610, athlete 640, enrol id 670, history 700.
        int r = dormitory ? 628 : 550;
        const bool plain = in.orgFuncType == 0;
        if (plain) {
            put(G::AthleteRemark, V::Show, r);
            r += 26;
        } else {
            hide(G::AthleteRemark);
        }
        put(G::GenderBirth, V::Keep, r);
        if (plain) {
            hide(G::NonLocal);
            hide(G::Professional);
        } else {
            r += 30;
            put(G::NonLocal, V::Show, r, 108);
            put(G::Professional, V::Show, r, 280);
            L.nonLocalX = 108;
            L.professionalX = 280;
        }
        // With the dormitory group showing, the status groups only get their row and their
        // visibility is left as it was.
        const V status = dormitory ? V::Keep : V::Show;
        r += 30;
        put(G::StatusFinger, status, r);
        r += 30;
        put(G::StatusAthlete, status, r);
        if (plain) {
            hide(G::EnrollID);
        } else {
            r += 30;
            put(G::EnrollID, status, r);
        }
        r += 30;
        put(G::CoachHistory, V::Keep, r);
        break;
    }
    // Layout 5 needs no running row: its groups stand at fixed steps of 30 from 476 down to 626.
    default:
        hide(G::AthleteRemark);
        put(G::GenderBirth, V::Keep, 476);
        put(G::NonLocal, V::Show, 506, 108);
        put(G::Professional, V::Show, 506, 280);
        L.nonLocalX = 108;
        L.professionalX = 280;
        put(G::StatusFinger, V::Show, 536);
        put(G::StatusAthlete, V::Show, 566);
        put(G::EnrollID, V::Show, 596);
        put(G::CoachHistory, V::Keep, 626);
        break;
    }
    return L;
}

// Modes 2, 3 and 4 are decided before the school test, so a school organisation in one of them
// gets the list with check boxes. Mode 3 assigns no title, leaving the default of ListLook in
// place.
ListLook ListLookOf(const AthleteSetupInput &in)
{
    ListLook look;
    const QString checkLook = QStringLiteral("ImageListItemBottomDetailShowCheck");
    // Fallback order for the title: the coach's session school, then the queried school, then this
    // general text. Only the last two cases use the result.
    QString titleRule = QStringLiteral("运动员资料管理");
    if (in.isSchoolCoach && !in.sessionSchoolName.isEmpty())
        titleRule = in.sessionSchoolName;
    else if (!in.querySchoolID.isEmpty())
        titleRule = in.schoolName;
    look.infoStatusWidth = 120;
    if (in.mode == 4 || in.mode == 2 || in.mode == 3) {
        look.caseNo = in.mode == 4 ? 1 : in.mode == 2 ? 2 : 3;
        look.checks = true;
        look.appearance = checkLook;
        look.countText = in.mode == 4 ? QString() : QStringLiteral("勾选以后可批量审核");
        look.checkAllShown = true;
        if (in.mode == 4)
            look.title = QStringLiteral("运动员注册申报");
        else if (in.mode == 2)
            look.title = QStringLiteral("运动员注册审核");
    } else if (in.SchoolOrg()) {
        look.caseNo = 4;
        look.appearance = QStringLiteral("ImageListItemBottomDetailRightButton");
        look.textButton = true;
        look.title = titleRule;
        look.infoStatusShown = false;
        // Removes the width set earlier, leaving none stated for these users; above power 9 the
        // 120 stays.
        if (in.userPower <= 9)
            look.infoStatusWidth.reset();
    } else {
        look.caseNo = 5;
        look.appearance = QStringLiteral("ImageListItemBottomDetail");
        look.title = titleRule;
    }
    return look;
}

// Describes the four status boxes by caption, checked state and visibility. An empty optional
// means that part has no value for this case, which is not the same as an empty caption or an
// unchecked box. In mode 2 the special athlete types come before the approve type, so type 22
// hides all four boxes even when approveType is -2.
FilterBoxes FilterBoxesOf(const AthleteSetupInput &in)
{
    FilterBoxes f;
    auto box = [](std::optional<QString> caption, std::optional<bool> checked, bool shown) {
        return FilterBox{std::move(caption), checked, shown};
    };
    const QString toDeclare = QStringLiteral("仅包含待申报"), toApprove = QStringLiteral("仅包含待审核");
    if (in.mode == 4 && in.userFlag == 30) {
        f.toDo = box(toDeclare, false, true);
        f.allInfo = box({}, false, true);
        f.fail = box({}, false, false);
        f.ok = box({}, {}, false);
    } else if (in.mode == 4) {
        f.toDo = box(toDeclare, false, true);
        f.allInfo = box({}, false, true);
        f.fail = box({}, false, true);
        f.ok = box({}, false, true);
    } else if (in.mode == 2 && (in.athleteType == 22 || in.athleteType == 25)) {
        f.toDo = box(toApprove, false, false);
        f.allInfo = box({}, false, false);
        f.fail = box({}, false, false);
        f.ok = box({}, false, false);
    } else if (in.mode == 2 && in.approveType == -2) {
        f.toDo = box(toApprove, true, true);
        f.allInfo = box({}, false, false);
        f.fail = box({}, false, true);
        f.ok = box({}, false, true);
    } else if (in.mode == 2) {
        f.toDo = box(toApprove, true, true);
        // Starts checked for every athlete type reaching this branch except 16. BuildAthleteQuery
        // turns this box into an extra condition for school athlete types, so the default narrows
        // the first list.
        f.allInfo = box({}, in.athleteType != 16, true);
        f.fail = box({}, false, true);
        f.ok = box({}, false, true);
    } else if (in.mode == 3) {
        f.toDo = box(toApprove, false, false);
        f.allInfo = box({}, {}, false);
        f.fail = f.allInfo;
        f.ok = f.allInfo;
    } else {
        f.toDo = box(QString(), false, false);
        f.allInfo = box({}, {}, false);
        f.fail = f.allInfo;
        f.ok = f.allInfo;
    }
    return f;
}

// ==== the athlete list ==========================================================================

bool IsSchoolAthleteType(int athleteType)
{
    return (athleteType >= 11 && athleteType <= 19) || athleteType == -2 || athleteType == -3;
}

namespace {

// Returns the message for a query with too few filters, or an empty string when it may run. A
// filter whose box is not shown counts as not chosen. User types other than 20, 22 and 30 are
// never refused.
QString Refusal(const AthleteQueryInput &in)
{
    const bool noSport = in.sportIndex < 0 || !in.sportShown;
    // Index 0 does not count as a chosen class here, whereas sport and county accept index 0.
    const bool noClass = in.classIndex < 1 || !in.classShown;
    const bool noCounty = in.countyIndex < 0 || !in.countyShown;
    const bool noUnit = !in.unitShown || in.unitText.trimmed().isEmpty();
    const QString chooseSport = QStringLiteral("请先选择注册项目！");
    // Within a queried school any one of sport, class or county is enough. Function type 10 skips
    // this rule and is let through by the next tests.
    if (in.userType == 22 && !in.querySchoolID.isEmpty() && in.orgFuncType != 10)
        return noSport && noClass && noCounty ? chooseSport : QString();
    if (in.userType == 22 && !in.queryWithoutSport)
        return noUnit && noSport && in.orgFuncType != 10 ? QStringLiteral("请先选择注册单位或项目！") : QString();
    if (in.userType == 30)
        return noSport && noClass && noCounty && !in.queryWithoutSport ? chooseSport : QString();
    if (in.userType == 20)
        return noSport && in.athleteType != 16 && !in.queryWithoutSport && in.orgFuncType != 10 ? chooseSport
                                                                                                : QString();
    return QString();
}

// Adds the connecting word only when something is already there, so the first condition never
// starts with a stray "and".
void Append(QString &text, const QString &condition)
{
    if (!text.isEmpty())
        text += QStringLiteral(" and ");
    text += condition;
}

// Matches athletes whose fCSXM is the group name itself or the name of any team belonging to that
// group in the school. The outer brackets keep the "or" from spreading when the caller appends
// further "and" conditions.
QString GroupCondition(const QString &group, const QString &schoolID)
{
    return QStringLiteral(" ( a.fCSXM=") + SqlStr(group) + QStringLiteral(" or a.fCSXM in ( ") +
           QStringLiteral(" select distinct d.TeamName from school..Info_Master_Group_Team d ") +
           QStringLiteral(" left outer join  School..Info_Master_Group e on d.schoolid=e.schoolid and "
                          "d.GroupID=e.GroupID  ") +
           QStringLiteral(" where d.schoolid=") + SqlStr(schoolID) + QStringLiteral(" ") +
           QStringLiteral(" and e.GroupName=") + SqlStr(group) + QStringLiteral("  ) )");
}

} // namespace

// Builds the request in one of two forms. Without a selected coach it collects the filter boxes;
// with one it sends a condition on that coach or group and leaves the boxes out. When refused is
// set the body has not been filled and must not be sent.
AthleteQueryRequest BuildAthleteQuery(const AthleteQueryInput &in)
{
    AthleteQueryRequest out;
    out.queryAddon = in.queryAddon;
    // A typed name or a selected coach narrows the query enough, so the check for missing filters
    // is skipped.
    if (in.selectedCoachStaffID.isEmpty() && in.nameSearch.trimmed().isEmpty()) {
        const QString refusal = Refusal(in);
        if (!refusal.isEmpty()) {
            out.refused = true;
            // Before the first load is done the query is refused without a message, so opening the
            // screen does not raise a complaint about filters the user had no chance to set.
            if (in.initialLoadDone)
                out.refusal = refusal;
            return out;
        }
    }
    Json &body = out.body;
    body = Json::object();
    body["functype"] = "0";
    body["orgid"] = JsonStr(in.orgID);
    body["userid"] = JsonStr(in.userID);
    body["mstaffid"] = JsonStr(in.staffID);
    body["functionpass"] = JsonStr(in.functionPass);
    const bool coachSchool = in.isSchoolCoach && !in.sessionSchoolName.isEmpty();
    const QString treeStatus = in.userType == 22 && in.userPower < 9 ? QStringLiteral("-2") : QStringLiteral("-1");

    if (in.selectedCoachStaffID.isEmpty()) {
        // Gives the later " and ..." additions something to attach to. The value also goes back to
        // the caller in out.queryAddon.
        if (out.queryAddon.isEmpty())
            out.queryAddon = QStringLiteral(" 1=1 ");
        QString addon;
        int status = -1;
        if (IsSchoolAthleteType(in.athleteType)) {
            const QString widened = out.queryAddon;
            // Athletes who left are included by loosening the status limit inside the existing
            // filter. This works only if the filter spells a.SchoolStatus<8 exactly so.
            auto leftSchool = [&] {
                return TDM::ReplaceAll(widened, QStringLiteral("a.SchoolStatus<8"), QStringLiteral("a.SchoolStatus<=10"));
            };
            if (coachSchool)
                addon = in.leaveSchool ? leftSchool()
                                       : widened + QStringLiteral(" and ( a.SchoolStatus<8 or a.SchoolStatus=19 )");
            else if (!in.querySchoolID.isEmpty())
                addon = in.leaveSchool ? leftSchool() : widened + QStringLiteral(" and a.SchoolStatus<8 ");
            else
                addon = widened;
            const bool declareOrApprove = in.mode == 4 || in.mode == 2;
            if (in.toDo) {
                if (in.mode == 4) {
                    status = 0;
                    Append(addon, QStringLiteral(" isnull(a.fsfz,'')<>'' "));
                } else if (in.mode == 2) {
                    status = 2;
                }
            }
            if (in.fail && declareOrApprove)
                status = 3;
            if (in.ok && declareOrApprove)
                status = 4;
            // Does not touch the status; it only adds conditions, so it combines with whichever
            // status box is checked.
            if (in.allInfo && declareOrApprove)
                Append(addon, QStringLiteral(" a.Have_IDCard>0  and a.Have_FingerPrint>0 and a.Have_Photo>0 and (( "
                                             "a.Have_Residence_1>0 and a.Have_Residence_2>0 and a.Have_SchollCard>0 ) "
                                             "or a.fType=1 ) "));
            if (!in.unitDeclareTitle.isEmpty())
                Append(addon, QStringLiteral(" a.fDBDW2=") + SqlStr(in.unitDeclareTitle) + QStringLiteral(" "));
        } else {
            // The status boxes still decide the status outside school athlete types.
            if (in.toDo && in.mode == 4)
                status = 0;
            else if (in.toDo && in.mode == 2)
                status = 2;
            if (in.fail && (in.mode == 4 || in.mode == 2))
                status = 3;
            if (in.ok && (in.mode == 4 || in.mode == 2))
                status = 4;
        }
        body["declareflag"] = in.mode == 15 ? "8" : in.mode == 4 ? "1" : "0";
        body["athletetype"] = ToUtf8(Str(in.athleteType));
        body["status"] = ToUtf8(Str(status));
        if (in.countyShown && in.countyIndex >= 0)
            body["fromcounty"] = JsonStr(in.countyText);
        if (!in.schoolID.isEmpty())
            body["schoolid"] = JsonStr(in.schoolID);
        if (in.flagShown && in.flagIndex >= 0)
            body["athleteflag"] = JsonStr(in.flagCode);
        // Accepts index 0, unlike the test in Refusal: the first class is sent as a filter but
        // does not count as a choice there.
        if (in.classShown && in.classIndex >= 0)
            body["classid"] = JsonStr(in.classID);
        if (in.unitShown && !in.unitText.trimmed().isEmpty())
            body["unit"] = JsonStr(in.unitText.trimmed());
        if (in.sportShown && in.sportIndex >= 0)
            body["sport"] = JsonStr(in.sportText);
        if (!in.nameSearch.trimmed().isEmpty()) {
            body["name"] = JsonStr(in.nameSearch.trimmed());
            out.forceWait = false;
        }
        // The coach filter counts only in a school context, either the coach's own session school
        // or a queried one.
        if (in.coachIndex >= 0 && (coachSchool || !in.querySchoolID.isEmpty())) {
            body["coach"] = JsonStr(in.coachText);
            out.forceWait = false;
        }
        // Filled only for school athlete types; for other types addon is still empty here and the
        // field is omitted.
        if (!addon.isEmpty())
            body["addon"] = JsonStr(addon);
        return out;
    }

    QString condition;
    // "XX" together with a group name selects a whole group instead of one coach. The session
    // school is used first, then the queried school, which also restricts a.Schoolid. With
    // neither, the condition 1=2 matches no row.
    if (in.selectedCoachStaffID == QStringLiteral("XX") && !in.groupSport.isEmpty()) {
        if (in.isSchoolCoach && !in.sessionSchoolID.isEmpty())
            condition = GroupCondition(in.groupSport, in.sessionSchoolID);
        else if (!in.querySchoolID.isEmpty())
            condition = GroupCondition(in.groupSport, in.schoolID) + QStringLiteral(" and a.Schoolid=") +
                        SqlStr(in.schoolID) + QStringLiteral(" ");
        else
            condition = QStringLiteral(" 1=2 ");
    } else {
        // "XX" without a group name is not a real staff id, so the query looks for an empty one.
        const QString staff = in.selectedCoachStaffID == QStringLiteral("XX") ? QString() : in.selectedCoachStaffID;
        condition = QStringLiteral(" a.fGlid in ( select athleteID from Info_Athlete_Staff  where Orgid=") +
                    SqlStr(in.orgID) + QStringLiteral(" ") + QStringLiteral(" and StaffID=") + SqlStr(staff) +
                    QStringLiteral(" ");
        // Belongs inside the subquery, so it has to be added before the closing bracket that
        // follows.
        if (!in.notInDuty)
            condition += QStringLiteral(" and IsInDuty<>0 ");
        condition += QStringLiteral(" ) ");
        out.forceWait = false;
    }
    body["athletetype"] = ToUtf8(Str(in.athleteType));
    body["status"] = ToUtf8(treeStatus);
    body["addon"] = JsonStr(condition);
    return out;
}

// ==== layout sizes ==============================================================================

InfoHeights InfoHeightsFor(int layoutHeight)
{
    InfoHeights h;
    // The image part never gets lower than 690; a layout of 600 gives 690 and one of 800 gives
    // 800.
    h.image = layoutHeight < 690 ? 690 : layoutHeight;
    h.resultQuery = layoutHeight > 720 ? 400 : 320;
    return h;
}

int MinimumRecordWidth(bool schoolOrg, bool coachShown)
{
    if (schoolOrg)
        return coachShown ? 420 : 360;
    return 460;
}

// Widens the record column to its minimum, or to recordNeeds if larger, by narrowing its
// neighbours. Columns that need no change are left unset in the result.
ColumnWidths ArrangeColumns(bool schoolOrg, bool coachShown, bool infoShown, double infoWidth, double leftWidth,
                            double imageWidth, double layoutWidth, double coachWidth, int recordNeeds)
{
    ColumnWidths out;
    const int w = std::max(MinimumRecordWidth(schoolOrg, coachShown), recordNeeds);
    // With the record column hidden, the left column takes what the coach column and a fixed 330
    // leave over: 1200 wide with a coach column of 200 gives 670.
    if (coachShown && !infoShown) {
        out.left = Trunc(layoutWidth - coachWidth - 330);
        return out;
    }
    if (!infoShown || infoWidth >= w)
        return out;
    // Splits the shortage in halves, with the image side giving 20 more than the left. Needing 460
    // with 400 available gives d = 30, so left 270 becomes 250 and image 330 becomes 290, freeing
    // 60. An odd shortage loses one pixel to truncation.
    const int d = Trunc((w - infoWidth) / 2);
    out.left = Trunc(leftWidth) - d + 10;
    out.image = Trunc(imageWidth) - d - 10;
    return out;
}

// Returns the panel height when the content may not fit. The first block cut by the visible edge
// is to start at that edge instead, and the content grows by that shift: shown 600, need 700 and a
// block from 550 to 650 give 750. A block that merely touches the edge is not cut.
int RecordPanelHeight(int shown, int need, const QList<QPair<int, int>> &blocks)
{
    if (need <= shown)
        return shown;
    for (const auto &[top, bottom] : blocks)
        if (top < shown && bottom > shown)
            return need + shown - top;
    return need;
}

// Tries the cheapest answer first: everything fits, then shrinking the scrolling block, then
// ending that block at the visible edge, and last RecordPanelHeight. The second value is false
// only for that last way.
RecordFit FitRecordPanel(int shown, int need, const QList<QPair<int, int>> &blocks,
                         const std::optional<ScrollingBlock> &scrolling)
{
    if (need <= shown)
        return {shown, true};
    if (scrolling) {
        // How much the block can give up. With top 300, bottom 700 and least 150 it gives 250, so
        // need 800 fits into 600. Need 900 does not; the block then ends at 600 instead of 700,
        // and the height becomes 800.
        const int gives = scrolling->bottom - scrolling->top - scrolling->least;
        if (need - gives <= shown)
            return {shown, true};
        // Its rows read on in the block itself: it ends at the edge, and what follows it is
        // scrolled to.
        if (scrolling->top + scrolling->least <= shown)
            return {need + shown - scrolling->bottom, true};
    }
    return {RecordPanelHeight(shown, need, blocks), false};
}

InfoSize PhotoPanelSize(int roomWidth, int roomHeight, int contentWidth, int barWidth)
{
    InfoSize s;
    s.height = std::max(680, roomHeight);
    // When the minimum height exceeds the room, a vertical scroll bar appears and takes its width
    // from the content. A room of 300 by 600 with a bar of 17 leaves 283, unless the content
    // itself is wider.
    const int room = s.height > roomHeight ? roomWidth - barWidth : roomWidth;
    s.width = std::max(room, contentWidth);
    return s;
}

QString AthleteRowMenu(int orgFuncType, int mode, int userFlag, int userPower)
{
    if (orgFuncType != 6)
        return QStringLiteral("pmReport_School");
    if (mode == 14)
        return QStringLiteral("pmTeamManage");
    // Must precede the next test, which accepts user flag 23 at any power: powers from 3 up are
    // meant to stop here. User flag 30 with powers 2 to 5 matches neither and falls to the
    // training menu.
    if ((userFlag == 30 && userPower >= 6) || (userFlag == 23 && userPower >= 3))
        return QStringLiteral("pmTeamManage");
    if ((userFlag == 30 && (userPower == 0 || userPower == 1)) || userFlag == 23)
        return QStringLiteral("pmInfoEntry_School");
    return QStringLiteral("pmReport_Training");
}
