#pragma once
// Team management without widgets: the team menu's state, the plan, national-training and
// line-up pages' URL parts, request bodies, SQL texts, list rows, titles and the openers' looks,
// and the team lists' deletes.

#include "Json.h"
#include "SubRecordRules.h"

#include <QString>
#include <optional>

namespace Team {

using SubRecords::ListRow;

// ==== the team menu ============================================================================

struct TeamMenuState
{
    bool visible = false, enabled = false;
};
// The first eight items of the team menu: a sports school outside team mode shows them; view-only
// users below power 9 get them greyed.
TeamMenuState TeamMenuItems(int orgFuncType, int mode, int accessMode, int userPower);

// ==== the delete tags of the team lists ========================================================

inline constexpr int TagExternalPlan = 11;
inline constexpr int TagGamePlan = 12;
inline constexpr int TagLineup = 13;
// Visiting training units: a tag of their own, so the plan list never names the line-up's rows.
inline constexpr int TagVisitingUnit = 14;
inline constexpr int TagNationalTraining = 21;
bool IsTeamDeleteTag(int tag);
// The tag the plan list sets for the plan type it shows.
int PlanDeleteTag(int planType);

// ==== training and game plans ==================================================================

// How the opener of one plan type sets up the page.
struct PlanPageLook
{
    bool addEnabled = true;
    QString nameCaption, addressCaption, classCaption;
    bool nameEnabled = false, addressEnabled = true, classEnabled = false, finishedVisible = true;
};
PlanPageLook PlanOpenerLook(int planType, int accessMode);

// "<OrgID>/<SchoolID>/<type>/<group>/<year>", each a segment (also the national-training list's).
QString SchoolListPath(const QString &orgID, const QString &schoolID, int type, const QString &group,
                       const QString &year);
// "<OrgID>/<StaffID>|<FunctionPass>/<schoolid>/<id>": the deletes and the finish.
QString SchoolChangePath(const QString &orgID, const QString &staffID, const QString &pass, const QString &schoolID,
                         const QString &id);

ListRow PlanRow(const Json &rows, int i);
// The group followed by the type's caption; nullopt for another type.
std::optional<QString> PlanListTitle(const QString &group, int planType);

struct PlanEntry
{
    QString group, team, gameName, address, gameClass, startDate, endDate, athletes, coaches, staff, remark;
    bool finished = false;
};
Json PlanSaveBody(const QString &orgID, const QString &schoolID, int planType, int planID, const PlanEntry &entry,
                  const QString &pass);

// ==== national-team training ===================================================================

ListRow TrainingRow(const Json &rows, int i);
std::optional<QString> TrainingListTitle(const QString &group, int kind);

struct TrainingEntry
{
    QString person, trainingType, team, startDate, endDate, address, remark;
};
Json TrainingSaveBody(const QString &orgID, int kind, int trainingID, const TrainingEntry &entry, const QString &pass);

// ==== the game line-up =========================================================================

extern const QString LineupFields;
// The school's line-up rows of type 9, of one sport and year when given.
QString LineupListSql(const QString &orgID, const QString &schoolID, const QString &sport, const QString &year);
ListRow LineupRow(const Json &rows, int i);
QString LineupTitle(const QString &schoolName, const QString &sport, const QString &year);

struct LineupEntry
{
    QString athlete, sport, gameName, gameClass, address, event, result, place, remark, coach;
};
Json LineupSaveBody(const QString &orgID, const QString &schoolID, const LineupEntry &entry, const QString &pass);

// ==== the deletes ==============================================================================

struct TeamDeleteCommand
{
    QString confirmation;
    QString interfaceName; // empty: the statement below
    QString path;
    QString sql;
};
// nullopt for another tag, or a line-up row whose id is no whole number.
std::optional<TeamDeleteCommand> TeamDelete(int tag, const Json &row, const QString &orgID, const QString &staffID,
                                            const QString &pass);

} // namespace Team
