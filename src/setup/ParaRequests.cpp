/*
 * Works out, as plain functions of their arguments, which pages, buttons and panels a user gets
 * and which SQL texts, JSON bodies, URL parts and list texts the window exchanges. For mode 1,
 * ReadsOrgInfo is asked first, its row fills the coach and judge switches, and PlanParaMode turns
 * the input into a plan the window carries out. List rows travel from a query text through an item
 * builder, whose data object keeps the identifiers that later change requests need. The only
 * lasting state is constant tables built on first use, so references and pointers into them stay
 * valid.
 */
#include "ParaRequests.h"

#include "SqlText.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace ParaReq {

namespace {

// Each value goes in as text through JsonStr, so numbers and flags must already be strings. A key
// given twice keeps the later value, because the second assignment replaces the first.
Json Body(std::initializer_list<std::pair<const char *, QString>> pairs)
{
    Json body = Json::object();
    for (const auto &[key, value] : pairs)
        body[key] = JsonStr(value);
    return body;
}

// An earlier entry of the same name is removed before appending, so a button appears once and its
// last offer decides its screen position: offering A, B, A leaves B, A.
void Offer(ParaModePlan &plan, const char *button)
{
    const QString name = QString::fromLatin1(button);
    plan.buttons.removeAll(name);
    plan.buttons << name;
}

} // namespace

// Only the first bar divides, so "a|b|c" gives the key "a" and the title "b|c". Trimming happens
// only when there is no bar: " OrgID " becomes "OrgID", but "OrgID |x" keeps the space in its key
// and would not match the field "OrgID".
HintParts SplitHint(const QString &hint)
{
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0)
        return {TrimText(hint), QString()};
    return {hint.left(bar), hint.mid(bar + 1)};
}

// An index outside the enum gives an empty string, not null, so the result can go straight into a
// QString.
const char *PageName(int page)
{
    // The names stand in the order of ParaPage. The range check uses ParaPageCount and not the
    // length of this array, so a page added to the enum needs its name here at the same position,
    // or the lookup reads past the end.
    static const char *names[] = {"tabEnrollYear",       "tabUnits",           "tabSports", "tabOrgs",
                                  "tabUnitGun",          "tabJudgeDuty",       "tabGames",  "tabJudgeGames",
                                  "tabEnrollYear_Coach", "tabEnrollYear_Judge"};
    return page >= 0 && page < ParaPageCount ? names[page] : "";
}

// The table order is neither the order of the pages nor that of the offered buttons, so each row
// names its page explicitly. Caption and title are separate texts and differ in several rows.
const std::vector<NavButton> &NavButtons()
{
    static const std::vector<NavButton> buttons = {
        {"btnParaOrgs", "管理机构参数设置", "管理机构参数设置", tabOrgs},
        {"btnDeclareTime", "运动员注册申报年度及时间设置", "运动员注册申报年度设置", tabEnrollYear},
        {"btnParaSports", "注册申报项目设置", "注册申报项目设置", tabSports},
        {"btnParaUnitGun", "持枪单位信息设置", "持枪单位信息设置", tabUnitGun},
        {"btnParaUnits", "注册申报单位设置", "注册申报单位设置", tabUnits},
        {"btnJudgeDuty", "裁判岗位及计分规则设置", "执裁岗位及计分规则设置", tabJudgeDuty},
        {"btnJudgeGames", "执裁赛事设置", "执裁赛事信息设置", tabJudgeGames},
        {"btnDeclareTime_Coach", "教练员注册申报年度及时间设置", "教练员注册年度设置", tabEnrollYear_Coach},
        {"btnDeclareTime_Judge", "裁判员注册申报年度及时间设置", "裁判员注册年度设置", tabEnrollYear_Judge},
    };
    return buttons;
}

// The comparison is exact and case-sensitive. The handler names in ParaModePlan::opens, such as
// "btnParaUnitsClick", are not button names and find nothing here. The pointer leads into the
// static table, must not be deleted, and is null for an unknown name.
const NavButton *FindNavButton(const QString &name)
{
    for (const NavButton &button : NavButtons())
        if (name == QLatin1String(button.name))
            return &button;
    return nullptr;
}

// Twelve of these are the rows of OrgParaFields with isProtected set; edtServerAddress has no row
// there. Keep the two lists in step when a control gains or loses its protection.
const QStringList &ProtectedControls()
{
    static const QStringList names = {
        "edtServerAddress",     "edtOrgPrefix",         "edtAPP_Server_Address", "edtParent_APP_Server_Address",
        "edtParentOrgID",       "cmbOrgFuncType",       "cmbInfoStatus",         "cmbEnableFitness",
        "cmbEnableCoachEnroll", "cmbEnableJudgeEnroll", "edtInfo_Web_Address",   "edtApp_Web_Address",
        "edtInfo_Web_Page"};
    return names;
}

// PlanParaMode takes coachYears and judgeYears from this row, so it has to be read before
// planning. User flags 22 and 20 both qualify at level 9 or more, although the planner looks at
// the two switches only for flag 22.
bool ReadsOrgInfo(const ParaModeInput &in)
{
    return in.mode == 1 && (in.userFlag == 22 || in.userFlag == 20) && in.userPower >= 9 && !in.gunOrg;
}

// The plan is built in three layers: the gun organisation's entries, then the mode's, then those
// of unit users, and a later layer may overwrite panels set by an earlier one. For mode 1, flag
// 22, level 9, no gun organisation and coachYears set, the buttons are btnDeclareTime,
// btnDeclareTime_Coach, btnParaOrgs, btnParaUnits, btnParaSports, and btnDeclareTimeClick is the
// one handler to run.
ParaModePlan PlanParaMode(const ParaModeInput &in)
{
    ParaModePlan plan;
    // Flag and level are both needed: flag 22 at level 8 is not an administrator here, nor is flag
    // 20 at level 199.
    const bool administrator = in.userFlag == 22 && in.userPower >= 9;
    // A gun-management organisation keeps its gun units, whatever the mode.
    if (in.gunOrg) {
        // In mode 1 the administrator branch below is closed to gun organisations, so this is
        // where their administrator gets the year button.
        if (administrator)
            Offer(plan, "btnDeclareTime");
        Offer(plan, "btnParaUnitGun");
        // Added before the mode's own handlers. In mode 1 a gun organisation therefore runs
        // btnParaUnitGunClick first and btnDeclareTimeClick after it, and the order of the list
        // matters.
        plan.opens << QStringLiteral("btnParaUnitGunClick");
    }
    switch (in.mode) {
    case 1:
        plan.title = in.gunOrg ? QStringLiteral("枪支管理参数设置") : QStringLiteral("运动员注册管理参数设置");
        // Mode 1 sets yearPageEnabled to 0 or 1 in either branch; the other modes leave it at -1,
        // which means the page is not touched.
        if (!administrator || in.gunOrg) {
            plan.yearPageEnabled = 0;
        } else {
            Offer(plan, "btnDeclareTime");
            // The coach and judge buttons depend on the organisation row, so both stay out of the
            // plan when the switches keep their default of false.
            if (in.coachYears)
                Offer(plan, "btnDeclareTime_Coach");
            if (in.judgeYears)
                Offer(plan, "btnDeclareTime_Judge");
            Offer(plan, "btnParaOrgs");
            plan.orgPagePrepared = true;
            // Level 199 and above, and exactly 188, may see the controls for a new organisation.
            // Level 99 sees the organisation list without them, while a level such as 150 sees
            // neither.
            plan.orgNewVisible = in.userPower >= 199 || in.userPower == 188;
            plan.orgsVisible = plan.orgNewVisible || in.userPower == 99;
            // The test for 199 comes first and 188 is matched exactly, so 198 and 187 both fall to
            // the last case, where only the server address is disabled.
            plan.protectedRule = in.userPower >= 199   ? ProtectedRule::AllEnabled
                                 : in.userPower == 188 ? ProtectedRule::AllDisabled
                                                       : ProtectedRule::ServerAddressDisabled;
            plan.yearPageEnabled = 1;
            Offer(plan, "btnParaUnits");
            Offer(plan, "btnParaSports");
            plan.panels[QStringLiteral("plAddUnit")] = true;
        }
        plan.gridVisible = true;
        // These panels are shown in mode 1 for whatever user flag; the unit-user step after the
        // switch takes some of them away again.
        for (const char *panel : {"plUnitOther", "plSetUnitID", "plUnitRename", "plUnitMobile"})
            plan.panels[QString::fromLatin1(panel)] = true;
        // An explicit false hides the panel, whereas leaving out the name would keep whatever
        // state it had before. Flag 20 at level 9 turns it back on further down.
        plan.panels[QStringLiteral("plAddUnitDeclare")] = false;
        // Runs for each user of mode 1, including those who were not offered the button; for them
        // the year page is opened with yearPageEnabled at 0.
        plan.opens << QStringLiteral("btnDeclareTimeClick");
        break;
    case 2:
        plan.title = QStringLiteral("裁判员注册管理参数设置");
        // Level 6 is enough here, lower than the 9 asked for elsewhere in the plan. Others still
        // get the title and the grid, but neither button nor handler.
        if (in.userFlag == 22 && in.userPower >= 6 && !in.gunOrg) {
            Offer(plan, "btnJudgeGames");
            Offer(plan, "btnJudgeDuty");
            plan.opens << QStringLiteral("btnJudgeGamesClick");
        }
        plan.gridVisible = true;
        break;
    case 3:
        plan.title = QStringLiteral("赛事竞赛规程设置");
        plan.gameSelectVisible = true;
        plan.gamesPage = true;
        // A game handed over (gameID above 0) fixes the choice, so a new one can be created only
        // when none was given.
        plan.newGameVisible = in.gameID <= 0;
        // This entry is the name of a page and not of a click handler, so whoever runs the list
        // has to recognise both forms.
        plan.opens << QStringLiteral("tabGames");
        break;
    // An unknown mode adds nothing of its own, but the gun entries above and the unit-user entries
    // below still apply.
    default:
        break;
    }
    // Unit users work on their own unit in every mode.
    const auto show = [&plan](std::initializer_list<const char *> names, bool shown) {
        for (const char *name : names)
            plan.panels[QString::fromLatin1(name)] = shown;
    };
    // Must stay after the switch, since it overwrites panels that mode 1 has just set. For flag 20
    // in mode 1, plUnitRename goes from true to false and plAddUnitDeclare from false to true.
    if (in.userFlag == 20 && in.userPower >= 9) {
        show({"plSetUnitID", "plAddUnit", "plUnitOther", "plUnitRename"}, false);
        show({"plUnitMobile", "plAddUnitDeclare"}, true);
    } else if (in.userFlag == 24 && in.userPower >= 9) {
        // Flag 24 differs from flag 20 in two panels: it may rename its unit but gets no panel for
        // adding second-level units.
        show({"plSetUnitID", "plAddUnit", "plUnitOther", "plAddUnitDeclare"}, false);
        show({"plUnitRename", "plUnitMobile"}, true);
    }
    // Appended last, so in mode 1 a unit user runs btnDeclareTimeClick and then btnParaUnitsClick,
    // and the units page is the last one opened.
    if ((in.userFlag == 20 || in.userFlag == 24) && in.userPower >= 9) {
        Offer(plan, "btnParaUnits");
        plan.opens << QStringLiteral("btnParaUnitsClick");
    }
    return plan;
}

// The result is {admin panel, ordinary panel}. Levels from 9 to 198, apart from 188, get {false,
// true} whichever organisation is shown; below 9 both stay locked.
UnlockState UnlockByLevel(int userPower, const QString &shownOrgID, const QString &ownOrgID, const QString &shownServer,
                          const QString &ownServer)
{
    if (userPower >= 199)
        return {true, true};
    // Level 188 depends on the organisation shown. Its own one opens only the ordinary panel,
    // another on the same server opens both, and another on a different server opens neither. The
    // organisation is compared before the server, so differing addresses do not lock the user's
    // own organisation.
    if (userPower == 188) {
        if (shownOrgID == ownOrgID)
            return {false, true};
        if (shownServer != ownServer)
            return {false, false};
        return {true, true};
    }
    if (userPower < 9)
        return {false, false};
    return {false, true};
}

// ==== organisation parameters ===================================================================

const QStringList &OrgFuncTypeCaptions()
{
    // The position in the list is the function type, so entries must not be reordered. The last
    // one doubles as the text for unknown values.
    static const QStringList captions = {"仅体校管理功能",
                                         "仅赛事管理（报名+成绩处理）功能",
                                         "仅运动员注册管理功能",
                                         "运动员注册+体校管理功能",
                                         "运动员注册+体校+赛事报名功能",
                                         "运动员注册+体校+赛事报名及成绩处理功能",
                                         "训练基地管理模式",
                                         "运动员注册+赛事报名功能",
                                         "运动员注册+赛事报名及成绩处理功能",
                                         "公开赛事类别"};
    return captions;
}

QString OrgFuncTypeCaption(int funcType)
{
    const QStringList &captions = OrgFuncTypeCaptions();
    // Types 0 to 8 are looked up and the rest, including 9, -1 and 42, take the last entry. A
    // caption appended to the list would therefore become the fallback, and this bound would have
    // to move with it.
    return funcType >= 0 && funcType < 9 ? captions.at(funcType) : captions.last();
}

// One row per control, with the service field and the widget name both spelled out because one
// cannot be derived from the other: MaxEntryAge belongs to edtMaxEntryAge_Org. The last three
// flags are, in order, isProtected, onAdminPanel and alwaysDisabled.
const std::vector<OrgParaField> &OrgParaFields()
{
    // Read only while the static table is built on the first call. In these two-entry lists "off"
    // comes first, so it has index 0.
    const QStringList onOff = {"关闭", "开启"};
    using K = FieldKind;
    // Rows up to ExpiringDate sit on the admin panel, and from MaxEnrollAge on they sit on the
    // ordinary one. A user for whom UnlockByLevel returns {false, true} can therefore work only
    // with the later group.
    static const std::vector<OrgParaField> fields = {
        {"OrgID", "edtOrgID", K::Edit, "机构代码", {}, "", 0, false, true, true},
        {"OrgNo", "edtOrgNo", K::Edit, "机构序号", {}, "[0-9]", 3, false, true, false},
        {"OrgPrefix", "edtOrgPrefix", K::Edit, "二级机构代码前缀", {}, "[A-Za-z0-9-]", 3, true, true, false},
        {"OrgName", "edtOrgName", K::Edit, "机构名称", {}, "", 0, false, true, false},
        {"OrgSystemName", "edtOrgSystemName", K::Edit, "系统标题名称", {}, "", 0, false, true, false},
        {"APP_Server_Address", "edtAPP_Server_Address", K::Edit, "机构服务器地址", {}, "", 0, true, true, false},
        {"Parent_APP_Server_Address",
         "edtParent_APP_Server_Address",
         K::Edit,
         "上级机构服务器地址",
         {},
         "",
         0,
         true,
         true,
         false},
        {"ParentOrgID", "edtParentOrgID", K::Edit, "上级机构代码", {}, "", 0, true, true, false},
        {"Parent_Unit", "edtParent_Unit", K::Edit, "上级机构代表单位", {}, "", 0, false, true, false},
        {"OrgFuncType", "cmbOrgFuncType", K::Combo, "机构代功能模式", OrgFuncTypeCaptions(), "", 0, true, true, false},
        {"Status", "cmbStatus", K::Combo, "机构状态", {"关闭", "正常"}, "", 0, false, true, false},
        {"APPStatus", "cmbAPPStatus", K::Combo, "APP功能状态", onOff, "", 0, false, true, false},
        {"InfoStatus", "cmbInfoStatus", K::Combo, "赛事信息发布功能", onOff, "", 0, true, true, false},
        {"EnableFitness", "cmbEnableFitness", K::Combo, "身体机能测试功能", onOff, "", 0, true, true, false},
        {"EnableCoachEnroll", "cmbEnableCoachEnroll", K::Combo, "开启教练注册功能", onOff, "", 0, true, true, false},
        {"EnableJudgeEnroll", "cmbEnableJudgeEnroll", K::Combo, "开启裁判注册功能", onOff, "", 0, true, true, false},
        {"FingerPrintFlag", "cmbFingerPrintFlag", K::Combo, "开启指纹验证功能", onOff, "", 0, false, true, false},
        {"IDCardFlag", "cmbIDCardFlag", K::Combo, "开启身份证功能", onOff, "", 0, false, true, false},
        {"Info_Web_Address", "edtInfo_Web_Address", K::Edit, "竞赛信息发布地址", {}, "", 0, true, true, false},
        {"App_Web_Address", "edtApp_Web_Address", K::Edit, "WEB客户端入口地址", {}, "", 0, true, true, false},
        {"Info_Web_Page", "edtInfo_Web_Page", K::Edit, "WEB网站门户地址", {}, "", 0, true, true, false},
        {"OrgKey", "edtOrgKey", K::Edit, "机构关键字", {}, "", 0, false, true, false},
        {"LocalIDCardPrefix", "edtLocalIDCardPrefix", K::Edit, "本地身份证号前缀", {}, "", 0, false, true, false},
        {"ExpiringDate", "edtExpiringDate", K::Date, "服务到期日", {}, "", 0, false, true, false},
        {"MaxEnrollAge", "edtMaxEnrollAge", K::Edit, "注册运动员最大年龄", {}, "[0-9]", 2, false, false, false},
        {"MaxEntryAge", "edtMaxEntryAge_Org", K::Edit, "参赛运动员最大年龄", {}, "[0-9]", 2, false, false, false},
        {"OnlyAddAthleteByIDCard",
         "chkOnlyAddAthleteByIDCard",
         K::Check,
         "仅可读身份证添加运动员",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableCoachAthlete",
         "chkEnableCoachAthlete",
         K::Check,
         "允许教练员登记运动员资料",
         {},
         "",
         0,
         false,
         false,
         false},
        {"DisableAddIDCardInCheck",
         "chkDisableAddIDCardInCheck",
         K::Check,
         "屏蔽验证时关联身份证功能",
         {},
         "",
         0,
         false,
         false,
         false},
        {"ExpiredIDCARDNotDeclareFlag",
         "chkExpiredIDCARDNotDeclareFlag",
         K::Check,
         "身份证过期允许申报",
         {},
         "",
         0,
         false,
         false,
         false},
        {"AutoModifyBoneAgeByIDCard",
         "chkAutoModifyBoneAgeByIDCard",
         K::Check,
         "根据身份证年龄设置参赛年龄",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableConfirmTake",
         "chkEnableConfirmTake",
         K::Check,
         "允许年度确认申报时补录指纹",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableConfirmModify",
         "chkEnableConfirmModify",
         K::Check,
         "允许年度确认申报时修改资料",
         {},
         "",
         0,
         false,
         false,
         false},
        {"BoneAgeTakeType",
         "chkBoneAgeTakeType",
         K::Check,
         "注册审核通过以后才能采集骨龄",
         {},
         "",
         0,
         false,
         false,
         false},
        {"CoachUserNeedApprove",
         "chkCoachUserNeedApprove",
         K::Check,
         "教练用户需审核通过才有操作权限",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableAppEnroll",
         "chkEnableAppEnroll",
         K::Check,
         "开启APP登记运动员资料功能",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableCoachDeclare",
         "chkEnableCoachDeclare",
         K::Check,
         "允许教练员申报运动员注册",
         {},
         "",
         0,
         false,
         false,
         false},
        {"DisableEnrollFingerInCheck",
         "chkDisableEnrollFingerInCheck",
         K::Check,
         "屏蔽验证时采集指纹功能",
         {},
         "",
         0,
         false,
         false,
         false},
        {"ExpiredIDCARDNotApproveFlag",
         "chkExpiredIDCARDNotApproveFlag",
         K::Check,
         "身份证过期允许审核通过",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableApproveBack",
         "chkEnableApproveBack",
         K::Check,
         "审核不通过自动退回补录",
         {},
         "",
         0,
         false,
         false,
         false},
        {"EnableConfirmPhoto",
         "chkEnableConfirmPhoto",
         K::Check,
         "允许年度确认申报时补录图片",
         {},
         "",
         0,
         false,
         false,
         false},
        {"Disable_PublicQuery",
         "chkDisable_PublicQuery",
         K::Check,
         "屏蔽注册资料公示查询功能",
         {},
         "",
         0,
         false,
         false,
         false},
        {"BoneAgeNoType", "chkBoneAgeNoType", K::Check, "指纹比对成功才能生成骨龄序号", {}, "", 0, false, false, false},
        {"EnableAthleteTwice",
         "chkEnableAthleteTwice",
         K::Check,
         "允许运动员注册2个项目",
         {},
         "",
         0,
         false,
         false,
         false},
        {"DisableAutoDeclare",
         "chkDisableAutoDeclare",
         K::Check,
         "不允许登记运动员资料时自动申报",
         {},
         "",
         0,
         false,
         false,
         false},
    };
    return fields;
}

Json OrgParaBody(const QString &orgID, const QString &paraOrgID, const QString &staffID, const QString &key,
                 const QString &value, const QString &title, const QString &pass)
{
    // One request carries one field, whose value is sent as text whatever kind of control it came
    // from. The functype "1" marks a parameter change, as against the "9" that NewOrgBody sends.
    return Body({{"orgid", orgID},
                 {"paraorgid", paraOrgID},
                 {"staffid", staffID},
                 {"functype", QStringLiteral("1")},
                 {"fieldname", key},
                 {"fieldvalue", value},
                 {"fieldtitle", title},
                 {"functionpass", pass}});
}

Json NewOrgBody(const QString &orgID, const QString &staffID, const QString &newOrgID, const QString &name,
                const QString &shortName, const QString &server, const QString &pass)
{
    // Neither functype nor paratype is left to the caller: "9" and "0" are fixed for this action.
    return Body({{"orgid", orgID},
                 {"staffid", staffID},
                 {"functype", QStringLiteral("9")},
                 {"neworgid", newOrgID},
                 {"orgname", name},
                 {"shortname", shortName},
                 {"serverip", server},
                 {"paratype", QStringLiteral("0")},
                 {"functionpass", pass}});
}

// ==== managed organisations and pictures ========================================================

QString OrgListSql(const QString &orgID, int userPower)
{
    // The leading condition applies at every level, so organisations of type 8 and above are left
    // out even for the highest users.
    QString sql = QStringLiteral("select * from Info_Org a ") + QStringLiteral(" where OrgType<8  ");
    // Up to and including 188 the list is cut to the user's own organisation and its direct
    // children, and only those with Status above 0; from 189 on all statuses appear. The brackets
    // around the OR are needed: since AND binds tighter, without them the own organisation would
    // pass without the Status test and the children without the OrgType test.
    if (userPower <= 188)
        sql += QStringLiteral(" and ( OrgID=") + SqlStr(orgID) + QStringLiteral(" ") +
               QStringLiteral(" or  ParentOrgID=") + SqlStr(orgID) + QStringLiteral(" ) and Status>0 ");
    return sql + QStringLiteral(" order by a.OrgNo DESC, OrgID");
}

ListItemTexts OrgItem(const QString &name, const QString &expiringDate, int funcType, const QString &orgID)
{
    ListItemTexts item;
    // The date is shown as it came, without parsing. Name "A" with date "2030-01-01" reads
    // "A（2030-01-01到期）", and an empty date leaves the bare name.
    item.text = expiringDate.isEmpty() ? name : name + QStringLiteral("（") + expiringDate + QStringLiteral("到期）");
    item.detail = OrgFuncTypeCaption(funcType);
    // The shown text may include a date, so the identifier is kept apart for use when the row is
    // chosen.
    item.data["orgid"] = JsonStr(orgID);
    return item;
}

const std::vector<OrgPicture> &OrgPictures()
{
    // The photo type is stored in each row, so code should read it from there and not count on the
    // position, which starts at 0 while the types start at 1. Only the first picture accepts
    // formats other than PNG.
    static const std::vector<OrgPicture> pictures = {
        {1, "imgOrg_Title", "lbOrgTitle", "机构标题图（WEB用）【1000*200】", "是否设置机构标题图片？",
         "是否更换机构标题图片？", "是否删除机构标题图片？", false},
        {2, "imgInterface_Title", "lbInterfaceTitle", "客户端动画标题【400*110】", "是否设置客户端动画标题图片？",
         "是否更换客户端动画标题图片？", "是否删除客户端动画标题图片？", true},
        {3, "imgOrg_Logo", "lbOrgLogo", "客户端机构徽标【120*120】", "是否设置客户端机构徽标图片？",
         "是否更换客户端机构徽标图片？", "是否删除客户端机构徽标图片？", true},
    };
    return pictures;
}

QStringList PictureFilterEntries()
{
    // The first entry gathers several patterns but not *.tif, which is reached through its own
    // entry at the end.
    return {QStringLiteral("All (*.gif *.png *.jpg *.jpeg *.bmp)"),
            QStringLiteral("GIF Image (*.gif)"),
            QStringLiteral("Portable Network Graphics (*.png)"),
            QStringLiteral("JPEG Image File (*.jpg)"),
            QStringLiteral("JPEG Image File (*.jpeg)"),
            QStringLiteral("Bitmaps (*.bmp)"),
            QStringLiteral("TIFF Images (*.tif)")};
}

QString PictureFilter()
{
    // Two semicolons are what Qt's file dialogs expect between filters; patterns inside one filter
    // are separated by spaces.
    return PictureFilterEntries().join(QStringLiteral(";;"));
}

// ==== the user's organisation and the games of mode 3 ===========================================

QString OrgInfoSql(const QString &orgID)
{
    // The columns selected are those of OrgInfoFields, in the same order; a column added to one
    // has to be added to the other.
    return QStringLiteral("select OrgID,EnableCoachEnroll,EnableJudgeEnroll,OrgType,OrgFuncType from  Info_Org "
                          "where OrgID=") +
           SqlStr(orgID) + QStringLiteral(" ");
}

// Lists either the recent games or exactly the one in hand, within the organisation in both cases.
QString GameListSql(const QString &orgID, int currentGameID, int serverYear)
{
    QString sql =
        QStringLiteral("select gameID,GameName from Info_Games where OrgID=") + SqlStr(orgID) + QStringLiteral(" ");
    // With no current game, the year limit counts back four from the server's year, inclusive:
    // 2030 gives 2026 and later. A given game skips this limit, so an older one can still be
    // opened.
    if (currentGameID < 1)
        sql += QStringLiteral(" and EnrollYear>=") + SqlStr(QString::number(serverYear - 4)) + QStringLiteral(" ");
    else
        sql += QStringLiteral(" and GameID=") + SqlInt(currentGameID);
    return sql + QStringLiteral(" order by Status DESC,EnrollYear DESC,GameType,Gameid DESC");
}

// ==== units and sports ==========================================================================

QString UnitListSql(const QString &orgID, int userFlag, const QString &unit)
{
    // Only types 0, 4 and 9 are fetched, the same three for which UnitItem has a suffix.
    QString sql = QStringLiteral("select * from Info_Unit a ") + QStringLiteral(" where a.orgid=") + SqlStr(orgID) +
                  QStringLiteral(" and Type in (0,4,9) ");
    // Narrowing goes by user flag alone, without the level test of PlanParaMode, so a unit user
    // below level 9 is also held to the one unit.
    if (userFlag == 20 || userFlag == 24)
        sql += QStringLiteral(" and a.fUnitName=") + SqlStr(unit) + QStringLiteral(" ");
    // The CASE gives type 0 its unit number as sort key and the other types one constant each.
    // Registered units thus run by number, while within types 4 and 9 the keys are equal and the
    // name decides.
    return sql + QStringLiteral(" order by a.Type,case when a.Type=0 then fUnitID when a.Type=4 then 999 else 9999 "
                                "end ,a.fUnitName ");
}

// Type 4, unitID "12", shortName "AB", adminUnit "X", mobile "555" and enableUnitDeclare 1 give
// the detail "12-AB【X】（Tel:555）√". Empty parts are dropped together with their brackets.
ListItemTexts UnitItem(const UnitRow &row)
{
    ListItemTexts item;
    item.text = row.unitName;
    // A type outside 0, 4 and 9 adds no suffix and shows the plain name.
    if (row.type == 0)
        item.text += QStringLiteral("【注册单位】");
    else if (row.type == 4)
        item.text += QStringLiteral("【参赛单位】");
    else if (row.type == 9)
        item.text += QStringLiteral("【参赛单位，待审核】");
    item.detail = row.unitID + u'-' + row.shortName;
    // The administering unit is shown only for types above 0, though it goes into the data below
    // for type 0 as well.
    if (row.type > 0 && !row.adminUnit.isEmpty())
        item.detail += QStringLiteral("【") + row.adminUnit + QStringLiteral("】");
    if (!row.adminMobile.isEmpty())
        item.detail += QStringLiteral("（Tel:") + row.adminMobile + QStringLiteral("）");
    if (row.enableUnitDeclare > 0)
        item.detail += QStringLiteral("√");
    // The array holds pointers to the row's own strings, which saves copying and is sound because
    // the row outlives the loop. The type is taken from unitType, its text form, and not from the
    // integer used for the tests above.
    const std::pair<const char *, const QString *> data[] = {{"orgid", &row.orgID},
                                                             {"unitid", &row.unitID},
                                                             {"unitname", &row.unitName},
                                                             {"shortname", &row.shortName},
                                                             {"adminunit", &row.adminUnit},
                                                             {"adminmobile", &row.adminMobile},
                                                             {"subunitdeclare", &row.subunitDeclare},
                                                             {"enablesubunit", &row.enableSubunit},
                                                             {"unittype", &row.unitType}};
    for (const auto &[key, value] : data)
        item.data[key] = JsonStr(*value);
    return item;
}

QString SportListSql(const QString &orgID)
{
    return QStringLiteral("select * from Info_Sports a ") + QStringLiteral(" where a.orgid=") + SqlStr(orgID) +
           QStringLiteral(" and Type=0 ") + QStringLiteral(" order by a.fEventName ");
}

ListItemTexts SportItem(const QString &orgID, const QString &order, const QString &name, const QString &sportID,
                        const QString &unitShortName)
{
    ListItemTexts item;
    item.text = name;
    // The tab separates the order number from the rest: order "3", unit "AB" and sport "S1" give
    // "3", a tab, then "AB(S1)".
    item.detail = order + u'\t' + unitShortName + u'(' + sportID + u')';
    item.data = Body({{"orgid", orgID}, {"sportid", sportID}, {"sportname", name}, {"order", order}});
    return item;
}

bool SubunitSwitchesExist(int orgType, int orgFuncType)
{
    // Function types 0, 1 and 9 fall outside the range, as does any unknown value, and an
    // organisation type other than 1 rules the switches out altogether.
    return orgType == 1 && orgFuncType >= 2 && orgFuncType <= 8;
}

// The action's own keys go in between the fixed ones. One named "orgid", "staffid" or "functype"
// would replace the value set first, while one named "paratype" or "functionpass" would itself be
// replaced by the lines after the loop.
Json UnitChangeBody(const QString &orgID, const QString &staffID, const QString &funcType,
                    const std::vector<std::pair<QString, QString>> &keys, const QString &paraType, const QString &pass)
{
    Json body = Body({{"orgid", orgID}, {"staffid", staffID}, {"functype", funcType}});
    for (const auto &[key, value] : keys)
        body[ToUtf8(key)] = JsonStr(value);
    body["paratype"] = JsonStr(paraType);
    body["functionpass"] = JsonStr(pass);
    return body;
}

// ==== second-level units ========================================================================

QString UnitDeclareListSql(const QString &orgID, const QString &unit)
{
    // Both conditions are needed, since the rows are tied to a unit by its name and that name is
    // looked up within one organisation.
    return QStringLiteral("select * from Info_Unit_Declare where OrgID=") + SqlStr(orgID) + QStringLiteral(" ") +
           QStringLiteral(" and fUnitName=") + SqlStr(unit) + QStringLiteral(" ") +
           QStringLiteral(" order by fUnitName_Declare");
}

// The unit and the second-level name are both kept in the data, because UnitDeclarePath and
// UnitDeclareRenameBody need the pair to point at one row. An empty mobile also drops the square
// brackets.
ListItemTexts UnitDeclareItem(const QString &unit, const QString &declareName, const QString &mobile)
{
    ListItemTexts item;
    item.text = declareName;
    item.detail = mobile.isEmpty() ? unit : unit + u'[' + mobile + u']';
    item.data = Body({{"unitname", unit}, {"unitdeclare", declareName}});
    return item;
}

QString UnitDeclarePath(const QString &orgID, const QString &staffID, const QString &pass, const QString &unit,
                        const QString &declareName)
{
    // Four segments result, with staff and password sharing the second, joined by a bar. The order
    // is positional, so it must not change on this side alone.
    return UrlPath({orgID, staffID + u'|' + pass, unit, declareName});
}

Json UnitDeclareRenameBody(const QString &orgID, const QString &staffID, const QString &unit, const QString &oldName,
                           const QString &newName, const QString &pass)
{
    // The old name travels as "unitname2" and the new one as "value", while "unitname" stays the
    // parent unit. Swapping the two would ask for the opposite rename.
    return UnitChangeBody(orgID, staffID, QStringLiteral("15"),
                          {{QStringLiteral("unitname"), unit},
                           {QStringLiteral("unitname2"), oldName},
                           {QStringLiteral("value"), newName}},
                          QStringLiteral("0"), pass);
}

// ==== gun-holding units =========================================================================

QString GunUnitListSql(const QString &orgID, int userFlag, const QString &unit)
{
    // Takes registered units (type 0) only, in contrast to UnitListSql, and narrows to the user's
    // own unit for flag 20 alone.
    QString sql = QStringLiteral("select * from Info_Unit a ") + QStringLiteral(" where a.orgid=") + SqlStr(orgID) +
                  QStringLiteral(" and Type=0 ");
    if (userFlag == 20)
        sql += QStringLiteral(" and a.fUnitName=") + SqlStr(unit) + QStringLiteral(" ");
    return sql + QStringLiteral(" order by a.fUnitName ");
}

ListItemTexts GunUnitItem(const QString &orgID, const QString &unitID, const QString &unitName)
{
    ListItemTexts item;
    item.text = unitName;
    item.detail = u'(' + unitID + u')';
    item.data = Body({{"orgid", orgID}, {"unitid", unitID}, {"unitname", unitName}});
    return item;
}

// Reads the gun record from a table of its own, keyed by organisation and unit ID, whereas the
// list of units comes from Info_Unit.
QString GunUnitSql(const QString &orgID, const QString &gunUnitID)
{
    return QStringLiteral("select * from Info_Gun_Unit a ") + QStringLiteral(" where a.orgid=") + SqlStr(orgID) +
           QStringLiteral(" ") + QStringLiteral(" and UnitID=") + SqlStr(gunUnitID) + QStringLiteral(" ");
}

const std::vector<GunField> &GunFields()
{
    // The order here is the layout of the page and may change freely; the order of saving is set
    // apart in GunSaveOrder. An edit added here needs a place there too, or its value is not sent.
    static const std::vector<GunField> fields = {
        {"UnitFullName", "edtUnitFullName", "单位全称", "", ""},
        {"Address", "edtUnitAddress", "单位地址", "", ""},
        {"LegalPerson", "edtName_Legal", "法定代表人", "", ""},
        {"Telephone", "edtTele_Legal", "电话或手机", "[0-9-]", ""},
        {"Manager", "edtName_Manager", "枪支管理负责人", "", ""},
        {"ManagerTele", "edtTele_Manager", "电话或手机", "[0-9-]", ""},
        {"Contact", "edtName_Linkman", "枪支管理联系人", "", ""},
        {"ContactTele", "edtTele_Linkman", "电话或手机", "[0-9-]", ""},
        {"AthleteCounts", "edtAthleteCounts1", "专业运动员编制", "[0-9]", "人"},
        {"AthleteCounts2", "edtAthleteCounts2", "业余运动员编制", "[0-9]", "人"},
        {"GunCounts", "edtGunCounts", "枪支配置总额", "[0-9]", "支"},
        {"remark", "edtRemark", "Email", "", ""},
    };
    return fields;
}

const QStringList &GunSaveOrder()
{
    // The values go out without names, so position alone tells them apart. It differs from the
    // page: the legal person comes second here but third on screen, and the two athlete counts
    // come before the manager.
    static const QStringList order = {"edtUnitFullName",   "edtName_Legal",     "edtUnitAddress",  "edtTele_Legal",
                                      "edtAthleteCounts1", "edtAthleteCounts2", "edtName_Manager", "edtTele_Manager",
                                      "edtName_Linkman",   "edtTele_Linkman",   "edtGunCounts",    "edtRemark"};
    return order;
}

// The values must be in GunSaveOrder. Empty ones keep their place, as "a", "" and "b" join to
// "a||b". A caller has to test for an empty result and not send the request.
QString GunUnitPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &unitName,
                    const QStringList &values)
{
    // One bar inside a value would turn twelve parts into thirteen and move each later value into
    // the wrong field. Checking before the join is necessary, as afterwards the bars can no longer
    // be told apart.
    for (const QString &value : values)
        if (value.contains(u'|'))
            return QString();
    return UrlPath({orgID, staffID + u'|' + pass, unitName, values.join(u'|')});
}

// ==== registration years ========================================================================

const YearKind &YearKindOf(int kind)
{
    // The row index equals the number in enrollType, so the rows must stay in this order. Table,
    // page and messages of a kind are kept together, so the functions below need only the kind.
    static const YearKind kinds[] = {
        {"0", "Info_EnrollPara", tabEnrollYear, "运动员注册申报年度设置", "注册年度已添加！",
         "是否确实要删除当前申报年度？\r\r该操作具有风险，请谨慎操作！",
         "继续操作将执行年度注册数据初始化操作！\r\r该操作将重置运动员年度注册申报及审核标志，请谨慎操作！\r\r"
         "是否继续执行？",
         "注册年度初始化已正常完成！"},
        {"1", "Info_EnrollPara_Coach", tabEnrollYear_Coach, "教练员注册年度设置", "教练注册年度已添加！",
         "是否确实要删除当前教练注册申报年度？\r\r该操作具有风险，请谨慎操作！",
         "继续操作将执行年度教练注册数据初始化操作！\r\r该操作将重置教练员年度注册申报及审核标志，请谨慎操作！\r\r"
         "是否继续执行？",
         "教练注册年度初始化已正常完成！"},
        {"2", "Info_EnrollPara_Judge", tabEnrollYear_Judge, "裁判员注册年度设置", "裁判注册年度已添加！",
         "是否确实要删除当前裁判注册申报年度？\r\r该操作具有风险，请谨慎操作！",
         "继续操作将执行年度裁判员注册数据初始化操作！\r\r该操作将重置裁判员年度注册申报及审核标志，请谨慎操作！\r\r"
         "是否继续执行？",
         "裁判注册年度初始化已正常完成！"},
    };
    // A kind outside 0 to 2 falls back to the athletes' row, so the reference is valid for any
    // input, but a wrong number acts on athlete data and does not report an error.
    return kinds[kind >= 0 && kind < 3 ? kind : 0];
}

QString EnrollYearSql(int kind, const QString &orgID)
{
    // Sorting by year downwards and taking one row gives the latest enabled year; a newer year
    // with Enabled at 0 is passed over. The table name comes from the fixed table of kinds and not
    // from user input.
    return QStringLiteral("select top 1 * from  ") + QString::fromLatin1(YearKindOf(kind).table) +
           QStringLiteral("  ") + QStringLiteral("where OrgID=") + SqlStr(orgID) + QStringLiteral(" and Enabled<>0 ") +
           QStringLiteral(" order by EnrollYear DESC ");
}

Json EnrollYearNewBody(const QString &orgID, const QString &staffID, const QString &year, int kind, const QString &pass)
{
    // The enrolltype comes from YearKindOf, so an out-of-range kind is sent as "0", in agreement
    // with the table EnrollYearSql would read.
    return Body({{"orgid", orgID},
                 {"staffid", staffID},
                 {"enrollyear", year},
                 {"enrolltype", QString::fromLatin1(YearKindOf(kind).enrollType)},
                 {"functionpass", pass}});
}

Json EnrollYearParaBody(const QString &orgID, const QString &staffID, const QString &year, int kind, const QString &key,
                        const QString &value, const QString &title, const QString &pass)
{
    // Changes a single field of one year; the year and the kind together select the record within
    // the organisation, so both must be those of the record on screen.
    return Body({{"orgid", orgID},
                 {"staffid", staffID},
                 {"enrollyear", year},
                 {"enrolltype", QString::fromLatin1(YearKindOf(kind).enrollType)},
                 {"fieldname", key},
                 {"fieldvalue", value},
                 {"fieldtitle", title},
                 {"functionpass", pass}});
}

Json EnrollYearInitBody(const QString &orgID, const QString &staffID, const QString &year, int kind,
                        const QString &pass)
{
    // Initialising a year sends the same five fields as creating one, so a field added to
    // EnrollYearNewBody reaches both requests.
    return EnrollYearNewBody(orgID, staffID, year, kind, pass);
}

} // namespace ParaReq
