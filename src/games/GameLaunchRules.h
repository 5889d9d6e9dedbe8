#pragma once
// What each dashboard launcher hands its target page, worked out without widgets from the
// session, the selected list item and the condition boxes as they stand at the click.

#include "AthleteRules.h"

#include <QSize>
#include <QString>
#include <optional>

struct PickedSchool
{
    QString id, name;
};

struct LaunchInput
{
    // session
    int userFlag = 0, userPower = 0, orgFuncType = 0;
    bool isSchoolCoach = false;
    int enableCoachEnroll = 0, enableJudgeEnroll = 0;
    QString staffID, schoolID, schoolName, unit;
    // the selected item
    int enrollAthleteType = 0, gameID = 0, approveType = -1, enableEnroll = 0, enableJudgeResume = 0;
    bool enableInfo = false;
    QString queryAddon, gameName;
    // condition boxes: a choice is set only while its box has an item selected
    bool conditionVisible = false;
    std::optional<QString> unitChoice, sportChoice;
    bool schoolPickerVisible = false;
    std::optional<PickedSchool> pickedSchool;
};

// ---- athlete page ------------------------------------------------------------------------------

struct AthleteLaunch
{
    std::optional<AthleteOpener> opener; // none: the launcher does nothing at all
    int athleteType = 0, gameID = 0;
    QString queryAddon;
    bool queryWithoutSport = false, mayAdd = false, idCardEntry = false;
    int mode = 0;
    int last = 0;             // editable flag (WithAccess) or approve type (ForApproval, ForToDo)
    bool querySchool = false; // the picked school follows while the picker shows (one must be picked)
    bool accessMode3 = false;
    bool enableInfo = false; // the item's enable-info follows
    bool busy = true;
};

// handler: the launcher's name, e.g. "btnAthleteMangeClick"; an unknown name opens nothing.
AthleteLaunch AthleteLaunchFor(const QString &handler, const LaunchInput &in);
// The query text of the athlete query launcher.
QString AthleteQueryText(const LaunchInput &in);
// The school approval condition for a power level.
QString SchoolApprovalCondition(int userPower);

// ---- staff page --------------------------------------------------------------------------------

enum class StaffSetter { None, Filtered, Editable, Approval };

struct StaffLaunch
{
    StaffSetter setter = StaffSetter::None;
    bool refused = false; // a school must be picked first: message, nothing set up, no page
    int staffType = 0, mode = 0;
    QString filter;
    bool add = false, own = false;
    int approveType = 0;
    std::optional<PickedSchool> school; // SetStaffSchool after the setter
    std::optional<int> game;            // SetStaffGame after the setter
    bool busy = false;
};

inline const QString StaffStatusCondition = QStringLiteral(" status<=4 ");

// handler: a launcher or menu handler name; menuTag: the clicked menu item's tag.
StaffLaunch StaffLaunchFor(const QString &handler, const LaunchInput &in, int menuTag = 0);
// The staff type and filter of the user-approval menu items.
StaffLaunch UserApprovalLaunch(const LaunchInput &in, int tag);

// ---- coach plans -------------------------------------------------------------------------------

// The unit of the plan query; empty optional: a unit must be chosen first.
std::optional<QString> CoachPlanQueryUnit(const LaunchInput &in);
std::optional<PickedSchool> CoachPlanQuerySchool(const LaunchInput &in);

// ---- enrolment module --------------------------------------------------------------------------

enum class EnrollIdentity { Staff, Unit, UnitNoSchool, School30, School23, Research, WithPass };

struct EnrollUser
{
    QString identity;
    int power = 0;
};

// The identity form a launcher uses for a user type.
EnrollIdentity EnrollIdentityFor(const QString &handler, int userFlag);
EnrollUser EnrollUserText(EnrollIdentity form, const LaunchInput &in, const QString &functionPass);

// ---- popups ------------------------------------------------------------------------------------

// The inner panel's size for the scroll box's visible size, when its controls need `need` high at
// that width: at least 460 wide, as high as the box shows or as its controls need, no higher, so
// that the box never scrolls into blank room.
QSize InnerPanelSize(QSize visible, int need);
