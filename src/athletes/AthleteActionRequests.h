#pragma once
// Request bodies, SQL and texts of the record's actions, as plain functions so their exact
// shape (keys in order, texts) is pinned by tests without a page.

#include "Json.h"

#include <QString>
#include <optional>

// Deleting one stored finger (Interface_Athlete_Info_Function, photodelete, phototype 98).
Json FingerDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID,
                         const QString &athleteID, const QString &functionPass, const QString &fingerName);

// The date correction of a coach relation row; the date is quoted, the row id a checked number.
QString CoachDateSql(bool endDate, const QString &date, int rowID);

// The five registration actions and the three decisions on an enrolment request share one
// flow; a member says what differs.
enum class ApprovalAction
{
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
    bool passPerRequest = false;  // refreshed before every request, else once per run
    int newStatus = -1;           // written into the list item; -1: the item is left as it is
    bool enrollTypeFromReply = false;
    QString confirmation;         // asked before a batch
    QString failurePrefix;        // after the athlete's name in a batch failure
};

ApprovalMember ApprovalMemberOf(ApprovalAction action);

Json ApprovalRequest(const ApprovalMember &member, const QString &orgID, const QString &athleteID,
                     const QString &remark, const QString &functionPass);

// A decision on a school business request (APP_School_Approve_Func).
Json SchoolDecisionRequest(const QString &orgID, const QString &athleteID, const QString &funcType, int requestID,
                           const QString &functionPass);
