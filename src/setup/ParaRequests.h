#pragma once
// What the system-management window sends and shows, as functions of values: the mode table,
// the SQL texts, request bodies and URL parts, and the texts of list items. No widgets here.

#include "Json.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace ParaReq {

// ==== keyed controls ============================================================================

// A Hint names the service field a control shows, optionally followed by "|" and a title.
struct HintParts
{
    QString key;
    QString title;
};
// Before the first "|": the key as it stands, and the title after it; without one, the whole
// Hint trimmed and no title.
HintParts SplitHint(const QString &hint);

// ==== pages and modes ===========================================================================

// The pages of the window, in their order.
enum ParaPage {
    tabEnrollYear,
    tabUnits,
    tabSports,
    tabOrgs,
    tabUnitGun,
    tabJudgeDuty,
    tabGames,
    tabJudgeGames,
    tabEnrollYear_Coach,
    tabEnrollYear_Judge,
    ParaPageCount
};
const char *PageName(int page);

// The nine navigation buttons: name, caption (wrapped on the button), title, page.
struct NavButton
{
    const char *name;
    const char *caption;
    const char *title;
    ParaPage page;
};
const std::vector<NavButton> &NavButtons();
const NavButton *FindNavButton(const QString &name);

// How the organisation page's 13 protected controls are left by the user's level.
enum class ProtectedRule {
    Unchanged,
    AllEnabled,
    AllDisabled,
    ServerAddressDisabled,
};
const QStringList &ProtectedControls();

struct ParaModeInput
{
    int mode = 1;
    int userFlag = 0;
    int userPower = 0;
    bool gunOrg = false;
    // From the organisation row, read only where ReadsOrgInfo says.
    bool coachYears = false;
    bool judgeYears = false;
    // Mode 3: the game handed over (0 or less: none).
    int gameID = 0;
};

// Whether the mode reads the user's organisation row before it offers buttons.
bool ReadsOrgInfo(const ParaModeInput &in);

struct ParaModePlan
{
    QString title;       // written by the mode; the first page's handler writes its own
    QStringList buttons; // offered, in screen order
    QStringList opens;   // navigation handlers the mode runs, in order
    bool gridVisible = false;
    bool gameSelectVisible = false;
    bool newGameVisible = false;
    bool gamesPage = false; // mode 3 prepares and shows the competition-setup page
    // plEnrollYear enabled or disabled; unset: left as it is.
    int yearPageEnabled = -1;
    // The organisation page by level (administrators in mode 1 only).
    bool orgPagePrepared = false;
    bool orgNewVisible = false;
    bool orgsVisible = false;
    ProtectedRule protectedRule = ProtectedRule::Unchanged;
    // Unit-page panels shown (true) or hidden (false); panels not named are left as they are.
    QMap<QString, bool> panels;
};
ParaModePlan PlanParaMode(const ParaModeInput &in);

// Whether a double-click on the navigation column unlocks the organisation panels:
// {plOrgPara_Admin enabled, plOrgPara enabled}.
struct UnlockState
{
    bool admin = false;
    bool para = false;
};
UnlockState UnlockByLevel(int userPower, const QString &shownOrgID, const QString &ownOrgID, const QString &shownServer,
                          const QString &ownServer);

// ==== organisation parameters ===================================================================

enum class FieldKind { Edit, Combo, Date, Check };

// One keyed control of the organisation page.
struct OrgParaField
{
    const char *key;
    const char *widget;
    FieldKind kind;
    const char *caption;
    QStringList items;   // combo boxes
    const char *allowed; // a regular expression of the characters an edit takes; "" any
    int maxLength;       // 0: none
    bool isProtected;    // one of the 13 controls set by level
    bool onAdminPanel;   // plOrgPara_Admin, else plOrgPara
    bool alwaysDisabled; // shown, never edited (the organisation code)
};
const std::vector<OrgParaField> &OrgParaFields();
// Captions of the organisation function types 0-9; other values read "公开赛事类别".
const QStringList &OrgFuncTypeCaptions();
QString OrgFuncTypeCaption(int funcType);

// The one interface every parameter change of the organisation, its units and sports goes to.
inline const QString SetParaInterface = QStringLiteral("APP_Org_Set_Para");

Json OrgParaBody(const QString &orgID, const QString &paraOrgID, const QString &staffID, const QString &key,
                 const QString &value, const QString &title, const QString &pass);
Json NewOrgBody(const QString &orgID, const QString &staffID, const QString &newOrgID, const QString &name,
                const QString &shortName, const QString &server, const QString &pass);

// ==== managed organisations and pictures ========================================================

inline const QString OrgListFields = QStringLiteral("OrgID;OrgName;OrgFuncType;APP_Server_Address;ExpiringDate");
QString OrgListSql(const QString &orgID, int userPower);

struct ListItemTexts
{
    QString text;
    QString detail;
    Json data = Json::object();
};
ListItemTexts OrgItem(const QString &name, const QString &expiringDate, int funcType, const QString &orgID);

// Picture t (1-3) of an organisation.
struct OrgPicture
{
    int photoType;
    const char *image;
    const char *label;
    const char *labelText;
    const char *setQuestion;
    const char *replaceQuestion;
    const char *deleteQuestion;
    bool pngOnly;
};
const std::vector<OrgPicture> &OrgPictures();
// The picture dialog's filter in the file dialogs' form, and its entries in order.
QString PictureFilter();
QStringList PictureFilterEntries();

// ==== the user's organisation and the games of mode 3 ===========================================

inline const QString OrgInfoFields = QStringLiteral("OrgID;EnableCoachEnroll;EnableJudgeEnroll;OrgType;OrgFuncType");
QString OrgInfoSql(const QString &orgID);
QString GameListSql(const QString &orgID, int currentGameID, int serverYear);

// ==== units and sports ==========================================================================

inline const QString UnitListFields =
    QStringLiteral("OrgID;fUnitID;fUnitName;fUnitShortName;Type;AdminUnit;AdminMobile;EnableSubunitDeclare;"
                   "EnableSubunit");
QString UnitListSql(const QString &orgID, int userFlag, const QString &unit);
struct UnitRow
{
    QString orgID, unitID, unitName, shortName, adminUnit, adminMobile, subunitDeclare, enableSubunit, unitType;
    int type = 0;
    int enableUnitDeclare = 0;
};
ListItemTexts UnitItem(const UnitRow &row);

inline const QString SportListFields = QStringLiteral("OrgID;fEventOrder;fEventName;fEventID");
QString SportListSql(const QString &orgID);
ListItemTexts SportItem(const QString &orgID, const QString &order, const QString &name, const QString &sportID,
                        const QString &unitShortName);

// The second-level switches exist for an organisation of type 1 with function type 2-8.
bool SubunitSwitchesExist(int orgType, int orgFuncType);

// Every unit and sport change: orgid, staffid, functype, the action's keys, paratype, functionpass.
Json UnitChangeBody(const QString &orgID, const QString &staffID, const QString &funcType,
                    const std::vector<std::pair<QString, QString>> &keys, const QString &paraType, const QString &pass);

// ==== second-level units ========================================================================

inline const QString UnitDeclareFields = QStringLiteral("fUnitName;fUnitName_Declare;AdminMobile");
QString UnitDeclareListSql(const QString &orgID, const QString &unit);
ListItemTexts UnitDeclareItem(const QString &unit, const QString &declareName, const QString &mobile);
QString UnitDeclarePath(const QString &orgID, const QString &staffID, const QString &pass, const QString &unit,
                        const QString &declareName);
Json UnitDeclareRenameBody(const QString &orgID, const QString &staffID, const QString &unit, const QString &oldName,
                           const QString &newName, const QString &pass);

// ==== gun-holding units =========================================================================

inline const QString GunUnitListFields = QStringLiteral("OrgID;fUnitID;fUnitName");
QString GunUnitListSql(const QString &orgID, int userFlag, const QString &unit);
ListItemTexts GunUnitItem(const QString &orgID, const QString &unitID, const QString &unitName);
inline const QString GunUnitFields =
    QStringLiteral("OrgID;UnitID;UnitName;UnitFullName;Address;LegalPerson;Telephone;Manager;ManagerTele;Contact;"
                   "ContactTele;GunCounts;AthleteCounts;AthleteCounts2;remark");
QString GunUnitSql(const QString &orgID, const QString &gunUnitID);
// The record's fields and their edits, in the page's order.
struct GunField
{
    const char *field;
    const char *edit;
    const char *label;
    const char *allowed; // characters the edit takes; "" any
    const char *unit;    // a unit label after the edit, "" none
};
const std::vector<GunField> &GunFields();
// The order the twelve values travel in: edit names.
const QStringList &GunSaveOrder();
// "<org>/<staff>|<pass>/<unit>/<v1>|...|<v12>"; empty when a value holds "|", which would shift
// the service's parameters.
QString GunUnitPath(const QString &orgID, const QString &staffID, const QString &pass, const QString &unitName,
                    const QStringList &values);

// ==== registration years ========================================================================

struct YearKind
{
    const char *enrollType;
    const char *table;
    ParaPage page;
    const char *title;
    const char *added;
    const char *deleteQuestion;
    const char *initQuestion;
    const char *initDone;
};
// Athletes, coaches, judges.
const YearKind &YearKindOf(int kind);
inline const QString AthleteYearFields =
    QStringLiteral("EnrollYear;EndBirthYear;InitFlag;Enabled;SBStartDate;SBEndDate;SPStartDate;SPEndDate;YSStartDate;"
                   "YSEndDate;BoneAgeStartDate;BoneAgeEndDate;FitnessStartDate;FitnessEndDate;CultureStartDate;"
                   "CultureEndDate;ConfirmStartDate;ConfirmEndDate;PublicStartDate;PublicEndDate;"
                   "DeclareGameStartDate;DeclareGameEndDate");
inline const QString StaffYearFields =
    QStringLiteral("EnrollYear;InitFlag;Enabled;SBStartDate;SBEndDate;SPStartDate;SPEndDate");
QString EnrollYearSql(int kind, const QString &orgID);
Json EnrollYearNewBody(const QString &orgID, const QString &staffID, const QString &year, int kind,
                       const QString &pass);
Json EnrollYearParaBody(const QString &orgID, const QString &staffID, const QString &year, int kind, const QString &key,
                        const QString &value, const QString &title, const QString &pass);
Json EnrollYearInitBody(const QString &orgID, const QString &staffID, const QString &year, int kind,
                        const QString &pass);

} // namespace ParaReq
