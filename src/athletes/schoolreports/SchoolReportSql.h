#pragma once
// A sports school's printouts from the athlete page as texts: the certificate's select and lines,
// and for every standard table its select, column lists, titles and integers, with the role
// rules that narrow each one. No widgets: the page reads its fields and hands these to the
// report library.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace SchoolReportSql {

// The session values the role rules and the filters read.
struct Session
{
    QString OrgID, StaffID, Sport, CoachGroup, CoachSportGroup;
    int UserFlag = 0, UserPower = 0;
    bool SportsFlag = false;
    bool IsCoach() const { return UserFlag == 23; }
};

// The school the page lists.
struct School
{
    QString ID, Name;
};

// One standard table as handed to the library.
struct TableJob
{
    QString Sql, Fields, Captions, Widths, Fifth, Title, SubTitle, PrnTitle;
    int A = 0, B = 1, C = 32;
};

// ==== role filters =============================================================================

enum class RoleFilter { None, CoachGroup, StaffSports, TrainedAthletes };

// The columns a report's filter names. The group filter starts with its own lead (" and
// b.fCSXM", some reports write two blanks after "and").
struct FilterColumns
{
    QString GroupLead, Sport, Athlete;
};

// The filter's text for the chosen kind ("" for None).
QString RoleFilterText(RoleFilter filter, const FilterColumns &columns, const Session &s, const QString &schoolID);

// A coach of power 3 sees the teams of his group, or without one his sports; a coach of another
// power the athletes he trains; anyone else everything.
RoleFilter CoachRestriction(const Session &s);
// As CoachRestriction; a user who is no coach but has the sports flag sees his sports.
RoleFilter CoachOrSportsFilter(const Session &s);
// The line-up summary: the group's teams when the user has a group, else his sports with the
// sports flag, else everything.
RoleFilter LineupFilter(const Session &s);

// ==== result certificate =======================================================================

struct CertificateInput
{
    int IsSchoolOrg = 0;
    QString OrgID, SchoolID, SchoolName, AthleteID, AthleteName, Sport, IDCard;
};
extern const QString CertificateFields;
extern const QString CertificateCaptions;
extern const QString CertificateWidths;
extern const QString CertificateHeading;
extern const QString CertificateClosing;
QString CertificateSql(const CertificateInput &in);
QString CertificatePaperTitle(const CertificateInput &in);
QString CertificateSentence(const CertificateInput &in);
// "<year>年<month>月<day>日    ", without leading zeros.
QString CertificateDateLine(const QDate &day);
// The keys of a result row in the order of the table's columns after the name.
const QStringList &CertificateRowKeys();

// ==== yearly level and result totals ===========================================================

enum class TotalKind { Level, Result };
RoleFilter YearlyTotalFilter(const Session &s, TotalKind kind);
// The year before a server year; nullopt when the year is no number.
std::optional<QString> YearBefore(const QString &serverYear);
// lastYear picks the last-year members' group filter text.
TableJob YearlyTotalJob(TotalKind kind, const QString &year, bool lastYear, const Session &s, const School &school,
                        const QString &serverDate);

// ==== coach lists ==============================================================================

// A coach may print coach lists only with power 3.
bool MayPrintCoachLists(const Session &s);
// All coaches (a power-3 coach: his own sport group's), or one group's when group is given.
TableJob CoachListJob(const Session &s, const School &school, const std::optional<QString> &group,
                      const QString &serverDate);
TableJob CoachAthletesJob(const Session &s, const School &school, const QString &coachID, const QString &coachName,
                          const QString &serverDate);

// Which coach-tree menu entries a selected node's level enables.
struct CoachMenuEnabling
{
    bool CoachTotal, CoachTotalGroup, AthleteTotalCoach, AthleteTotalGroup, AthleteTotal, TrainingCoach;
};
CoachMenuEnabling CoachMenuEnablingFor(int level);

// ==== group and school rosters =================================================================

// status 1 to 5: 正式, 集训, 临时集训, 在训, 已退役/输送. group: the group roster's group; nullopt
// for the whole school, which takes the coach restriction instead.
TableJob RosterJob(int status, const std::optional<QString> &group, const Session &s, const School &school,
                   const QString &serverDate);

// ==== plan summaries and the national-team roster ==============================================

// planType 1 external training, 2 game plans, 3 visiting units.
bool MayPrintPlanSummaries(const Session &s);
TableJob PlanSummaryJob(int planType, const QString &year, const QString &titleYear, const Session &s,
                        const School &school, const QString &serverDate);
TableJob NationalRosterJob(const QString &year, const QString &titleYear, const Session &s, const School &school,
                           const QString &serverDate);

// ==== result-class summaries ===================================================================

TableJob ResultClassCurrentJob(const QString &year, const Session &s, const School &school, const QString &serverDate);
TableJob ResultClassAllJob(const Session &s, const School &school, const QString &serverDate);

// ==== level record, listed athletes, line-up ===================================================

TableJob LevelRecordJob(const School &school, const QString &athleteID, const QString &athleteName,
                        const QString &sport);
// " and a.fGlid in ('<id 1>','<id 2>' )"
QString AthleteIDList(const QStringList &ids);
TableJob ListedAthletesJob(const QString &orgID, const School &school, const QStringList &ids);
bool MayPrintLineup(const Session &s);
TableJob LineupJob(const QString &serverYear, const Session &s, const School &school, const QString &serverDate);

// The result certificate's items are hidden from a coach of power 0.
bool CertificateOffered(const Session &s);

} // namespace SchoolReportSql
