#pragma once
// Request bodies, SQL and texts of the record's actions, as plain functions so their exact
// shape (keys in order, texts) is pinned by tests without a page.

#include "Json.h"

#include <QSize>
#include <QString>
#include <optional>

// Deleting one stored finger (Interface_Athlete_Info_Function, photodelete, phototype 98).
Json FingerDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID, const QString &athleteID,
                         const QString &functionPass, const QString &fingerName);

// The date correction of a coach relation row; the date is quoted, the row id a checked number.
QString CoachDateSql(bool endDate, const QString &date, int rowID);

// The five registration actions and the three decisions on an enrolment request share one
// flow; a member says what differs.
enum class ApprovalAction {
    Approve,
    Reject,
    TakeBack,
    Declare,
    Withdraw,
    RequestApprove,
    RequestReject,
    RequestCancel
};

struct ApprovalMember
{
    QString interfaceName;
    QString funcType;
    bool sendsRemark = false;
    bool passPerRequest = false; // refreshed before every request, else once per run
    int newStatus = -1;          // written into the list item; -1: the item is left as it is
    bool enrollTypeFromReply = false;
    QString confirmation;  // asked before a batch
    QString failurePrefix; // after the athlete's name in a batch failure
    QString verb;          // what a batch's end says it did: 已<verb>3名运动员
};

ApprovalMember ApprovalMemberOf(ApprovalAction action);

Json ApprovalRequest(const ApprovalMember &member, const QString &orgID, const QString &athleteID,
                     const QString &remark, const QString &functionPass);

// A decision on a school business request (APP_School_Approve_Func).
Json SchoolDecisionRequest(const QString &orgID, const QString &athleteID, const QString &funcType, int requestID,
                           const QString &functionPass);

// ---- ID number check of a new record ----------------------------------------------------------

enum class IdCheckStep {
    Stop,      // nothing more
    AllowSave, // the save button may be enabled
    Message,   // a blocking text
    Ask,       // a question; Yes allows saving (or transfers first), No as noAllowsSave says
    Query      // the number goes to the service's status query
};

struct IdCheckDecision
{
    IdCheckStep step = IdCheckStep::Stop;
    QString text;
    bool yesTransfers = false; // Yes takes over the provincial record before saving is allowed
    bool noAllowsSave = false;
};

// The status query's first row, as the check reads it.
struct IdStatusRow
{
    int status = 0;
    int athleteType = 0, enrollType = 0, schoolStatus = 0;
    QString unit, sport, schoolName, schoolID;
};

// What the typed number allows before any query. idText is trimmed.
IdCheckDecision IdNumberPrecheck(int athleteType, const QString &idText, bool nameEntered, bool unitMissing);

// What the service's status allows; chosenUnit is empty when no unit is chosen.
IdCheckDecision IdNumberStatusDecision(int athleteType, const IdStatusRow &row, const QString &chosenUnit,
                                       const QString &querySchoolID, int userFlag, bool isSchoolCoach,
                                       const QString &schoolID);

// The campus card's stored form: a 32-bit decimal as "00" + 8 upper-case hex digits of its bit
// pattern; any other text as typed (trimmed).
QString CampusCardText(const QString &typed);

// ---- photos ---------------------------------------------------------------------------------

// Whether a picture of this title code may be taken or deleted for the shown record.
bool PhotoCodeAllowed(const QString &code, bool enableTake, bool enableTakeAddon);
// The enlarged view's size for a picture: small pictures get 700 x 600, large ones a square.
QSize BigImageViewSize(int width, int height);
// Who may delete pictures and fingers from the picture menu.
bool MayDeletePictures(int userType, int power);
// A picture or finger delete (Interface_Athlete_Info_Function, photodelete); the finger only
// for fingerprints (phototype 98).
Json PhotoDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID, const QString &athleteID,
                        const QString &functionPass, const QString &photoType,
                        const std::optional<QString> &finger = std::nullopt);
