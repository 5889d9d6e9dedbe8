/*
 * Builds the JSON bodies, the one SQL statement and the rule decisions behind the record's actions
 * from arguments alone; nothing here sends a request or keeps state between calls.
 * ApprovalMemberOf turns an action into a set of settings: ApprovalRequest takes the function code
 * and the remark rule from it, and the approval flow reads the rest. The ID check has two stages,
 * and only a Query answer from the first calls for the second, which judges the row the service
 * returned. Both delete requests end in one builder, so they share their keys.
 */
#include "AthleteActionRequests.h"

#include "SqlText.h"

// Passing the name fills the builder's optional, so the finger key is sent even when the name is
// empty.
Json FingerDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID, const QString &athleteID,
                         const QString &functionPass, const QString &fingerName)
{
    return PhotoDeleteRequest(orgID, userID, staffID, athleteID, functionPass, QStringLiteral("98"), fingerName);
}

// The flag picks one of two fixed column names, while both values go through SqlStr and SqlInt. An
// open end arrives from the date editors as an empty string and takes the same path as a date.
QString CoachDateSql(bool endDate, const QString &date, int rowID)
{
    return QStringLiteral("update Info_Athlete_Staff set ") +
           (endDate ? QStringLiteral("EndDate=") : QStringLiteral("StartDate=")) + SqlStr(date) +
           QStringLiteral("  where ID=") + SqlInt(qint64(rowID));
}

namespace {

const QString BatchWarning = QStringLiteral("\r\r批量操作具有风险，请谨慎操作！\r\r是否继续操作？");

} // namespace

// The braces fill ApprovalMember by position, so a field added or moved in the struct must be
// matched in all eight cases.
ApprovalMember ApprovalMemberOf(ApprovalAction action)
{
    const QString approve = QStringLiteral("APP_Athlete_Approve_Func");
    const QString declare = QStringLiteral("APP_Athlete_Declare_Func");
    // The service's name carries a blank; the caller's URL encoding keeps it.
    const QString request = QStringLiteral("APP_ Athlete_Request_Approve");
    ApprovalMember m;
    switch (action) {
    case ApprovalAction::Approve:
        m = {approve,
             QStringLiteral("1"),
             true,
             true,
             4,
             false,
             QStringLiteral("是否审核通过所有勾选运动员？"),
             QStringLiteral("审核通过未成功！因为：\r\r"),
             QStringLiteral("审核通过")};
        break;
    case ApprovalAction::Reject:
        m = {approve,
             QStringLiteral("2"),
             true,
             true,
             3,
             false,
             QStringLiteral("是否对所有勾选运动员全部同一原因审核不通过？"),
             QStringLiteral("审核不通过未成功！因为：\r\r"),
             QStringLiteral("审核不通过")};
        break;
    case ApprovalAction::TakeBack:
        m = {approve,
             QStringLiteral("9"),
             true,
             true,
             2,
             false,
             QStringLiteral("是否取消对所有勾选运动员的审核？"),
             QStringLiteral("取消审核失败！因为：\r\r"),
             QStringLiteral("取消审核")};
        break;
    case ApprovalAction::Declare:
        // The only action that takes the enrolment type from the reply, so the status text is
        // built from what the service answered.
        m = {declare,
             QStringLiteral("1"),
             false,
             false,
             2,
             true,
             QStringLiteral("是否申报勾选的所有运动员？"),
             QStringLiteral("申报失败！因为：\r\r"),
             QStringLiteral("申报")};
        break;
    case ApprovalAction::Withdraw:
        // Status 0 is a real state here and is written into the list item; only a negative value
        // means "leave the item alone".
        m = {declare,
             QStringLiteral("9"),
             false,
             false,
             0,
             false,
             QStringLiteral("是否取消所有勾选运动员的注册申报？"),
             QStringLiteral("申报失败！因为：\r\r"),
             QStringLiteral("取消申报")};
        break;
    case ApprovalAction::RequestApprove:
        // The three request decisions carry -1: they leave the registration status in the list as
        // it is, and one function pass serves the whole batch.
        m = {request,
             QStringLiteral("1"),
             true,
             false,
             -1,
             false,
             QStringLiteral("是否审核通过所有勾选运动员申请？"),
             QStringLiteral("审核通过未成功！因为：\r\r"),
             QStringLiteral("审核通过申请")};
        break;
    case ApprovalAction::RequestReject:
        m = {request,
             QStringLiteral("2"),
             true,
             false,
             -1,
             false,
             QStringLiteral("是否审核否决所有勾选运动员申请？"),
             QStringLiteral("审核否决未成功！因为：\r\r"),
             QStringLiteral("否决申请")};
        break;
    case ApprovalAction::RequestCancel:
        m = {request,
             QStringLiteral("9"),
             true,
             false,
             -1,
             false,
             QStringLiteral("是否取消对所有勾选运动员业务申请的审核？"),
             QStringLiteral("审核取消未成功！因为：\r\r"),
             QStringLiteral("取消申请审核")};
        break;
    }
    // Added after the switch so that each action's question ends with the warning. Only the batch
    // path asks it; acting on the shown record alone does not.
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
    // Declare and Withdraw leave the key out altogether; the other six send it even when the
    // remark is empty, as a plain approval does.
    if (member.sendsRemark)
        body["remark"] = JsonStr(remark);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

// The caller has already refused request ids of 0 or below; no range is checked here.
Json SchoolDecisionRequest(const QString &orgID, const QString &athleteID, const QString &funcType, int requestID,
                           const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["functype"] = JsonStr(funcType);
    // The id travels as decimal text, not as a JSON number.
    body["requestid"] = ToUtf8(QString::number(requestID));
    body["remark"] = "";
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

IdCheckDecision IdNumberPrecheck(int athleteType, const QString &idText, bool nameEntered, bool unitMissing)
{
    // Without a number or a unit the check ends silently: the default decision is Stop with no
    // text.
    if (idText.isEmpty() || unitMissing)
        return {};
    // More than five characters means at least six: with a name entered "ABC123" passes and
    // "ABC12" does not.
    const bool plausible = nameEntered && idText.size() > 5;
    // Types other than 11, 12 and 13 are never queried; the length and the name alone decide.
    if (athleteType != 11 && athleteType != 12 && athleteType != 13)
        return {plausible ? IdCheckStep::AllowSave : IdCheckStep::Stop, {}, false, false};
    // Only the length is tested, not digits or a check digit. A shorter or longer text passes just
    // with one of the three prefixes: "h-12345" with a name allows saving, "1234567" gets the
    // message.
    if (idText.size() != 18) {
        const QString head = idText.left(2).toUpper();
        if (head == QLatin1String("H-") || head == QLatin1String("M-") || head == QLatin1String("P-"))
            return {plausible ? IdCheckStep::AllowSave : IdCheckStep::Stop, {}, false, false};
        return {IdCheckStep::Message, QStringLiteral("身份证号码不规范！"), false, false};
    }
    // The name is not considered on this path, so an 18-character number is queried even while the
    // name is still empty.
    return {IdCheckStep::Query, {}, false, false};
}

// The order of the tests matters, since each branch returns and the later ones rely on what was
// ruled out before. A status other than 1, 2 or 5 allows saving.
IdCheckDecision IdNumberStatusDecision(int athleteType, const IdStatusRow &row, const QString &chosenUnit,
                                       const QString &querySchoolID, int userFlag, bool isSchoolCoach,
                                       const QString &schoolID)
{
    const QString u = QStringLiteral("\r登记单位：") + row.unit;
    const QString s = QStringLiteral("\r登记项目：") + row.sport;
    const QString c = QStringLiteral("\r登记学校：") + row.schoolName;
    // Leaves the school line out of the text when the row names no school.
    const QString cIf = row.schoolID.isEmpty() ? QString() : c;
    const QString n = QStringLiteral("\r\r该运动员资料将无法保存，请修改身份证号！");
    const IdCheckDecision allow{IdCheckStep::AllowSave, {}, false, false};
    if (row.status == 1 || row.status == 2) {
        const QString p =
            row.status == 1 ? QStringLiteral("该身份证已经注册登记!") : QStringLiteral("已有运动员资料使用该身份证!");
        if (athleteType == 11 || athleteType == 13) {
            // This must come before the blocking test below. A stored type 12 row that fails the
            // enrolment type or unit condition reaches neither text and ends in allow.
            if (row.athleteType == 12 && (row.enrollType == 4 || row.enrollType == 5) &&
                (row.unit == chosenUnit || row.unit.contains(QStringLiteral("体育局"))))
                return {IdCheckStep::Ask,
                        p + u + s + c + QStringLiteral("\r\r该运动员可以由：") + row.schoolName +
                            QStringLiteral(" 在系统内直接申报注册。") +
                            QStringLiteral("\r\r要继续录入该运动员资料，请点击【是】。"),
                        false, false};
            if (row.athleteType == 11 || row.athleteType == 13)
                return {IdCheckStep::Message, p + u + s + cIf + n, false, false};
            return allow;
        }
        if (athleteType == 12) {
            // The same school entering the number twice is blocked, while another school may go on
            // after a question.
            if (row.athleteType == 12 && row.schoolStatus == 0) {
                if (row.schoolID == querySchoolID)
                    return {IdCheckStep::Message, p + u + s + cIf + n, false, false};
                return {IdCheckStep::Ask,
                        p + u + s + cIf + QStringLiteral("\r\r继续使用该身份证可能导致重复登记，是否继续登记该资料？"),
                        false, false};
            }
            // A type 11 or 13 row of the chosen unit does not stop a type 12 entry; the same row
            // under another unit falls to the message below.
            if ((row.athleteType == 11 || row.athleteType == 13) && row.unit == chosenUnit)
                return allow;
            return {IdCheckStep::Message, p + u + s + n, false, false};
        }
        return allow;
    }
    // Both flags are set: Yes takes the stored record over, and No still allows saving what was
    // typed. If one condition fails, status 5 simply allows saving.
    if (row.status == 5 && athleteType == 12 && (userFlag == 23 || userFlag == 30) && isSchoolCoach &&
        !schoolID.isEmpty())
        return {IdCheckStep::Ask,
                QStringLiteral("该身份证已在省局注册！") + u + s +
                    QStringLiteral("\r\r点击【是】-直接转入省局注册资料，点击【否】-继续自行录入资料。"),
                true, true};
    return allow;
}

// "255" becomes "00000000FF" and "-1" becomes "00FFFFFFFF". "3000000000" does not fit a signed
// 32-bit int, so it comes back as typed.
QString CampusCardText(const QString &typed)
{
    const QString text = typed.trimmed();
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok)
        return text;
    // The unsigned cast keeps a negative number's bit pattern; without it the hex text would not
    // be the eight digits of that pattern.
    return QStringLiteral("00") +
           QStringLiteral("%1").arg(static_cast<quint32>(number), 8, 16, QLatin1Char('0')).toUpper();
}

// Code 21 is open whatever the flags say, 99 needs either flag, and the remaining codes need
// enableTake itself.
bool PhotoCodeAllowed(const QString &code, bool enableTake, bool enableTakeAddon)
{
    if (code == QLatin1String("21"))
        return true;
    if (code == QLatin1String("99"))
        return enableTake || enableTakeAddon;
    return enableTake;
}

QSize BigImageViewSize(int width, int height)
{
    // Height is tested first, so a wide but low picture, say 4000 x 500, also gets 700 x 600.
    if (height < 600)
        return {700, 600};
    // The largest divisor goes first because a width above 3600 is above the other limits too.
    // 4000 x 3000 gives 1000 x 1000, and a width of exactly 1900 keeps its own size.
    for (int k : {4, 3, 2}) {
        const int above = k == 4 ? 3600 : k == 3 ? 2700 : 1900;
        if (width > above)
            return {width / k, width / k};
    }
    return {width, height};
}

// Power 6 and powers from 9 up pass for all five user types listed. Type 22 differs in needing 3
// where the others need 2; a type not listed is refused at any power.
bool MayDeletePictures(int t, int p)
{
    return ((t == 20 || t == 34 || t == 24) && (p == 2 || p == 6 || p >= 9)) ||
           (t == 22 && (p == 3 || p == 6 || p >= 9)) || (t == 30 && (p == 2 || p == 6 || p >= 9));
}

Json PhotoDeleteRequest(const QString &orgID, const QString &userID, const QString &staffID, const QString &athleteID,
                        const QString &functionPass, const QString &photoType, const std::optional<QString> &finger)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["userid"] = JsonStr(userID);
    body["mstaffid"] = JsonStr(staffID);
    body["athleteid"] = JsonStr(athleteID);
    body["functionpass"] = JsonStr(functionPass);
    body["phototype"] = JsonStr(photoType);
    // Tests whether a finger was given, not whether its text is empty; a plain picture delete has
    // no such key.
    if (finger)
        body["finger"] = JsonStr(*finger);
    body["functitle"] = "photodelete";
    return body;
}
