#pragma once
// The athlete page's decisions as plain functions of plain inputs: what an opener sets,
// the URL parts of the pick lists, how the page is arranged for an athlete type and mode,
// and the athlete-list request. The page applies their answers to its widgets.

#include "Json.h"

#include <QString>
#include <QPair>
#include <QStringList>
#include <optional>
#include <vector>

// ==== opening ===================================================================================

enum class AthleteOpener { Plain, WithFilter, QueryAll, WithRights, InMode, WithAccess, ForApproval, ForToDo };

struct AthleteOpenArgs
{
    int userType = 0;
    QString staffID;
    int athleteType = 0;
    int gameID = 0;
    QString queryAddon;
    bool queryWithoutSport = false;
    bool mayAddAthletes = false;
    bool idCardEntry = false;
    int mode = 0;
    bool editable = false;
    int approveType = -1;
};

struct AthleteOpenState
{
    int userType = 0;
    QString userStaffID;
    int athleteType = 0;
    int gameID = 0;
    QString queryAddon;
    bool queryWithoutSport = false;
    bool mayAddAthletes = false;
    bool idCardEntry = false;
    int mode = 0;
    int accessMode = 4;
    int approveType = -1;
    // The page the opener shows (a page object name), and for a page chosen by mode the
    // back buttons it hides (empty: the page of the opener shows them all).
    QString page;
    bool pageByMode = false;
    QStringList hiddenBackButtons;
    bool openImport = false;
};

// 0 for the user types that register themselves (0, 21), else 1.
int DefaultAthleteMode(int userType);
AthleteOpenState AthleteOpenerState(AthleteOpener opener, const AthleteOpenArgs &args);
// The page of a mode, with the back buttons it hides; every other back button is shown.
void AthletePageOfMode(int mode, AthleteOpenState &state);
inline const QStringList &AthleteBackButtons()
{
    static const QStringList names = {QStringLiteral("btnToEntry"),  QStringLiteral("btnToEntry3"),
                                      QStringLiteral("btnToEntry4"), QStringLiteral("btnToEntry9"),
                                      QStringLiteral("btnToEntry5"), QStringLiteral("btnToEntry6")};
    return names;
}

// ==== pick lists ================================================================================

struct DictionaryContext
{
    QString orgID;
    QString schoolID;      // the school the page works on
    QString querySchoolID; // a school chosen by the games page
    int userType = 0;
    int mode = 0;
    int athleteType = 0;
    int gameID = 0;
    QString staff;
};

// nullopt: no call (an athlete user asks for no units, and for sports only in modes 5 to 8).
std::optional<QString> DelegationUrlPart(const DictionaryContext &c);
std::optional<QString> SportsUrlPart(const DictionaryContext &c);
QString SchoolParaUrlPart(const QString &orgID, const QString &schoolID, int type);
QString TrainingPlanUrlPart(const QString &orgID, const QString &schoolID, const QString &staffID, int year);
QString GunTypesSql();
QString GunHoldersSql(const QString &orgID, const QString &unit);
QString UnitGunsSql(const QString &orgID, const QString &unit);
// The game-class pick lists by organisation function type: results, training, line-ups.
QStringList ResultGameClasses(int orgFuncType);
QStringList TrainingGameClasses(int orgFuncType);
QStringList LineUpGameClasses(int orgFuncType);

// ==== set-up by athlete type and mode ===========================================================

struct AthleteSetupInput
{
    int userType = 0; // the opener's user type
    int athleteType = 0;
    int mode = 0;
    int accessMode = 4;
    int gameID = 0;
    bool mayAddAthletes = false;
    bool idCardEntry = false;
    int approveType = -1;
    bool enableInfo = false;
    QString schoolID;
    QString schoolName;
    QString querySchoolID;
    // Session values.
    int userFlag = 0;
    int userPower = 0;
    int orgFuncType = 0;
    int infoType = 0;
    bool isSchoolCoach = false;
    QString sessionSchoolName;
    int idCardFlag = 0;
    int schoolAdminMode = 0;

    bool SchoolOrg() const { return orgFuncType == 6 || infoType == 6; }
};

// The least width of the unit filter.
int UnitFilterWidth(const AthleteSetupInput &in);

struct QueryBarLook
{
    QStringList shown;
    QStringList hidden;
    bool gunFunctions = false; // plFunc_Gun_Athletes, mode 21 only
    bool gunCase = false;
};
QueryBarLook QueryBarOf(const AthleteSetupInput &in);
bool SchoolFiltersApply(const AthleteSetupInput &in);

bool IsRegisteringRole(int userType, int userPower);
struct AddButtons
{
    bool add = false;
    bool startIDCard = false;
    bool idCardQuery = false;
};
AddButtons AddButtonsOf(const AthleteSetupInput &in);

enum class ImageAlign { Unchanged, Right, Client };
enum class CaptionSet { None, TrainingSite, School, Other };
struct PageArrangement
{
    int caseNo = 0;             // 1..7, the row of the arrangement table
    std::optional<int> leftWidth; // plLeft; nullopt: unchanged
    bool leftShown = true;
    bool coachShown = false;
    std::optional<int> coachWidth;
    std::optional<bool> bottomShown; // plLeft_Bottom
    ImageAlign imageAlign = ImageAlign::Unchanged;
    std::optional<int> imageWidth;
    QString coachCaption; // lbLeft_Coach, when set
    bool gameResultMenu = false;
    bool arrange = true;
    CaptionSet captions = CaptionSet::None;
};
PageArrangement PageArrangementOf(const AthleteSetupInput &in);

// The record panel's field groups, in the order the record panel lists them.
enum class FieldGroup {
    SchoolReg, School, EntryTime, TrainingTime, Coach, CoachPanel, SchoolNum, Grade, NationReg, NationFlag,
    NationTimes, Police, Household, NativePlace, Nationality, Parents, ParentsUnit, FamilyAddress, AtSchool, Class,
    DeclaringUnit, Remark, County, Quality, AthleteFlag, TrainingPeriod, Dormitory, AthleteRemark, GenderBirth,
    NonLocal, Professional, StatusFinger, StatusAthlete, EnrollID, CoachHistory, Guns, Count
};
enum class Visibility { Keep, Show, Hide };
struct GroupPlace
{
    FieldGroup group = FieldGroup::Count;
    Visibility visibility = Visibility::Keep;
    std::optional<int> row; // the group's row (a vertical position), when placed
    std::optional<int> x;   // horizontal position of its first control, when set
};
struct RecordLayout
{
    int number = 5; // L1..L5
    std::vector<GroupPlace> places;
    QString gradeCaption;
    std::optional<int> coachEditWidth;
    std::optional<int> gradeWidth;
    QString birthCaption, birthPrompt;
    QString professionalCaption;
    QString countyCaption;
    QString listTitle;
    QString nationRegCaption;
    bool hideReadResultByID = false;
    bool coach2Shown = false;     // L1 shows plAthlete_Coach2
    bool declaringUnitCombo = false; // L5: cmbUnitDeclare (user flag 20) rather than edtUnitDeclare
    std::optional<int> nativePlaceLabelX, nativePlaceEditX, remarkLabelX, remarkEditX, nationalityLabelX,
        nationalityComboX, nonLocalX, professionalX;

    const GroupPlace *Find(FieldGroup g) const;
};
// gunPanelHeight: the height of plAthlete_Guns when the layout shows it (L2, user flag 20).
RecordLayout RecordLayoutOf(const AthleteSetupInput &in, double gunPanelHeight);

struct ListLook
{
    int caseNo = 0;
    bool checks = false; // edit mode, check glyph
    QString appearance;
    bool textButton = false;
    QString countText;
    bool checkAllShown = false;
    std::optional<QString> title; // nullopt: unchanged
    bool infoStatusShown = true;
    std::optional<int> infoStatusWidth;
};
ListLook ListLookOf(const AthleteSetupInput &in);

struct FilterBox
{
    std::optional<QString> caption;
    std::optional<bool> checked; // nullopt: unchanged
    bool shown = false;
};
struct FilterBoxes
{
    FilterBox toDo, allInfo, fail, ok;
};
FilterBoxes FilterBoxesOf(const AthleteSetupInput &in);

// ==== the athlete list ==========================================================================

struct AthleteQueryInput
{
    // Page context.
    int userType = 0;
    int mode = 0;
    int athleteType = 0;
    QString queryAddon;
    QString schoolID;      // the school the page works on
    QString querySchoolID; // a school chosen by the games page
    QString selectedCoachStaffID;
    QString groupSport;
    bool queryWithoutSport = false;
    bool initialLoadDone = false;
    // Session.
    QString orgID, userID, staffID, functionPass;
    int orgFuncType = 0;
    int infoType = 0;
    bool isSchoolCoach = false;
    QString sessionSchoolID, sessionSchoolName;
    int userPower = 0;
    // The filter bar; a combo index of -1 is no choice, a box counts only when visible and checked.
    QString nameSearch;
    QString unitText;
    bool unitShown = true;
    int sportIndex = -1;
    QString sportText;
    bool sportShown = true;
    int classIndex = -1;
    QString classID;
    bool classShown = false;
    int countyIndex = -1;
    QString countyText;
    bool countyShown = false;
    int coachIndex = -1;
    QString coachText;
    int flagIndex = -1;
    QString flagCode;
    bool flagShown = false;
    QString unitDeclareTitle; // the chosen second-level unit, "" when none or hidden
    bool leaveSchool = false;
    bool toDo = false, fail = false, ok = false, allInfo = false;
    bool notInDuty = false;
};

struct AthleteQueryRequest
{
    bool refused = false;
    QString refusal; // the message, empty when the refusal is silent
    Json body;
    bool forceWait = true;
    QString queryAddon; // the page's filter after the query (" 1=1 " for an empty one)
};
AthleteQueryRequest BuildAthleteQuery(const AthleteQueryInput &in);
bool IsSchoolAthleteType(int athleteType);

// ==== layout sizes ==============================================================================

struct InfoHeights
{
    int image = 690;
    int resultQuery = 320;
};
InfoHeights InfoHeightsFor(int layoutHeight);

struct ColumnWidths
{
    std::optional<int> left;
    std::optional<int> image;
};
// The minimum record width and the widths that give way to it; the record's controls may need
// more than the minimum (recordNeeds).
int MinimumRecordWidth(bool schoolOrg, bool coachShown);
ColumnWidths ArrangeColumns(bool schoolOrg, bool coachShown, bool infoShown, double infoWidth, double leftWidth,
                            double imageWidth, double layoutWidth, double coachWidth, int recordNeeds = 0);
// The record's height in a box that shows `shown` of it, when laid out at the height it needs
// (`need`) its blocks below the fields (the button bar, a request) stand at `blocks` (top, bottom
// past the end). All of it fits: the box's height, the fields taking the rest, so the bar stands
// at the box's foot. Else what it needs, and when a block would lie across the box's lower edge,
// enough more for the fields to put it wholly below: a block is whole in view or scrolled to,
// and nothing but the record's end lies under the last.
int RecordPanelHeight(int shown, int need, const QList<QPair<int, int>> &blocks);
// A block under the fields that scrolls its own rows (the coach history): where it stands when the
// record is laid out at its need, and the least height that still shows its title and a row.
struct ScrollingBlock
{
    int top = 0;
    int bottom = 0;
    int least = 0;
};
struct RecordFit
{
    int height = 0;
    // The block takes the difference between the height and the need, more or less.
    bool blockTakes = false;
};
// As RecordPanelHeight, but such a block gives or takes height before any other block is pushed
// below the box's edge with blank room above it: shortened down to its least so that the record
// fits the box, else ending at the box's edge with the blocks under it scrolled to.
RecordFit FitRecordPanel(int shown, int need, const QList<QPair<int, int>> &blocks,
                         const std::optional<ScrollingBlock> &scrolling);
struct InfoSize
{
    int width = 0;
    int height = 0;
};
// The photo column's inner size in its box's room (inside the frame): at least 680 high, else the
// room's height; as wide as the room, less the vertical bar when it scrolls down, but never
// narrower than its controls need.
InfoSize PhotoPanelSize(int roomWidth, int roomHeight, int contentWidth, int barWidth);

// The row-button menu of the athlete list (a menu object name).
QString AthleteRowMenu(int orgFuncType, int mode, int userFlag, int userPower);
