/*
 * Builds the JSON bodies and the one SQL statement behind the athlete record's actions, and sends
 * nothing itself. For a registration action or request decision, ApprovalMemberOf turns the action
 * into a row of settings, and ApprovalRequest then reads that row to shape the body for each
 * athlete. The other fields of the row, such as the new status and the texts, are left for the
 * caller to apply. No state is kept between calls.
 */
#include "AthleteActionRequests.h"

#include "SqlText.h"

Json FingerDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID,
                         const QString &athleteID, const QString &functionPass, const QString &fingerName)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["userid"] = JsonStr(userID);
    body["mstaffid"] = JsonStr(staffID);
    body["athleteid"] = JsonStr(athleteID);
    body["functionpass"] = JsonStr(functionPass);
    body["phototype"] = "98";
    body["finger"] = JsonStr(fingerName);
    body["functitle"] = "photodelete";
    return body;
}

// Changes one date column of one row per call: with endDate true and rowID 7 the text sets EndDate
// and finishes with "where ID=7".
QString CoachDateSql(bool endDate, const QString &date, int rowID)
{
    return QStringLiteral("update Info_Athlete_Staff set ") +
           (endDate ? QStringLiteral("EndDate=") : QStringLiteral("StartDate=")) + SqlStr(date) +
           QStringLiteral("  where ID=") + SqlInt(qint64(rowID));
}

namespace {

const QString BatchWarning = QStringLiteral("\r\r批量操作具有风险，请谨慎操作！\r\r是否继续操作？");

} // namespace

// The rows are filled by position, so their values must follow the field order of ApprovalMember;
// swapping two neighbouring flags or texts would still compile.
ApprovalMember ApprovalMemberOf(ApprovalAction action)
{
    const QString approve = QStringLiteral("APP_Athlete_Approve_Func");
    const QString declare = QStringLiteral("APP_Athlete_Declare_Func");
    // The service's name carries a blank; the caller's URL encoding keeps it.
    const QString request = QStringLiteral("APP_ Athlete_Request_Approve");
    // A value outside the enumerators matches no case and keeps these defaults: empty names and a
    // status of -1.
    ApprovalMember m;
    switch (action) {
    case ApprovalAction::Approve:
        m = {approve, QStringLiteral("1"), true, true, 4, false, QStringLiteral("是否审核通过所有勾选运动员？"),
             QStringLiteral("审核通过未成功！因为：\r\r")};
        break;
    case ApprovalAction::Reject:
        m = {approve, QStringLiteral("2"), true, true, 3, false,
             QStringLiteral("是否对所有勾选运动员全部同一原因审核不通过？"), QStringLiteral("审核不通过未成功！因为：\r\r")};
        break;
    case ApprovalAction::TakeBack:
        m = {approve, QStringLiteral("9"), true, true, 2, false, QStringLiteral("是否取消对所有勾选运动员的审核？"),
             QStringLiteral("取消审核失败！因为：\r\r")};
        break;
    case ApprovalAction::Declare:
        // The one row that takes the enrolment type from the reply.
        m = {declare, QStringLiteral("1"), false, false, 2, true, QStringLiteral("是否申报勾选的所有运动员？"),
             QStringLiteral("申报失败！因为：\r\r")};
        break;
    case ApprovalAction::Withdraw:
        // Status 0 is a real value to write into the list item; only -1 leaves the item alone.
        m = {declare, QStringLiteral("9"), false, false, 0, false, QStringLiteral("是否取消所有勾选运动员的注册申报？"),
             QStringLiteral("申报失败！因为：\r\r")};
        break;
    case ApprovalAction::RequestApprove:
        m = {request, QStringLiteral("1"), true, false, -1, false, QStringLiteral("是否审核通过所有勾选运动员申请？"),
             QStringLiteral("审核通过未成功！因为：\r\r")};
        break;
    case ApprovalAction::RequestReject:
        m = {request, QStringLiteral("2"), true, false, -1, false, QStringLiteral("是否审核否决所有勾选运动员申请？"),
             QStringLiteral("审核否决未成功！因为：\r\r")};
        break;
    case ApprovalAction::RequestCancel:
        m = {request, QStringLiteral("9"), true, false, -1, false,
             QStringLiteral("是否取消对所有勾选运动员业务申请的审核？"), QStringLiteral("审核取消未成功！因为：\r\r")};
        break;
    }
    // Appended once after the switch, so a new case needs only its own question.
    m.confirmation += BatchWarning;
    return m;
}

Json ApprovalRequest(const ApprovalMember &member, const QString &orgID, const QString &athleteID,
                     const QString &remark, const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["functype"] = JsonStr(member.funcType);
    // Without sendsRemark the key is absent, not empty: a Declare body has four keys, an Approve
    // body five.
    if (member.sendsRemark)
        body["remark"] = JsonStr(remark);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

Json SchoolDecisionRequest(const QString &orgID, const QString &athleteID, const QString &funcType, int requestID,
                           const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["functype"] = JsonStr(funcType);
    // Sent as text, so 42 becomes "42".
    body["requestid"] = ToUtf8(QString::number(requestID));
    body["remark"] = "";
    body["functionpass"] = JsonStr(functionPass);
    return body;
}
