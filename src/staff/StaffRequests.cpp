/*
 * Builds the JSON bodies, interface names and URL parts for the staff list, one staff record,
 * approvals and saving, all from plain values and without sending anything. ListRequest asks
 * ListAddon for the condition text and learns from it whether the separate filter keys go along.
 * SaveRequest picks one of three interfaces and fills the body through shared writers, a common
 * part first and then the coach or judge part. Values are sent as text, including numbers and
 * flags.
 */
#include "StaffRequests.h"

#include "StaffCodes.h"
#include "StaffSql.h"
#include "TextUtil.h"
#include "UrlPath.h"

namespace StaffRequests {

namespace {

// Turns the caption chosen in the power filter into a condition. Two captions share power 6, and a
// caption not listed here adds no condition, so the list stays unfiltered by power.
QString UserPowerCondition(const QString &item)
{
    if (item == QStringLiteral("管理员"))
        return QStringLiteral(" and OrgUserPower=9 ");
    if (item == QStringLiteral("审核管项") || item == QStringLiteral("市级项目中心"))
        return QStringLiteral(" and OrgUserPower=6 ");
    if (item == QStringLiteral("裁判管理"))
        return QStringLiteral(" and OrgUserPower=7 ");
    if (item == QStringLiteral("资料员"))
        return QStringLiteral(" and OrgUserPower=2 ");
    return QString();
}

// For this combination of user and page, ListAddon limits the list to records with OrgUserPower 2,
// on both of its filter paths.
bool UnitDataClerk(const StaffListQuery &q)
{
    return q.userType == 20 && q.loginUserPower == 6 && q.staffType == 20;
}

void Put(Json &body, const char *key, const QString &value)
{
    // Assigning by key replaces an earlier value, so if two writers used the same key the later
    // call would win.
    body[key] = JsonStr(value);
}

} // namespace

QString WorkMode(int mode)
{
    if (mode == 0)
        return QStringLiteral("9");
    return OneOf(mode, {1, 2, 23}) ? QStringLiteral("0") : QStringLiteral("1");
}

QString ListAddon(const StaffListQuery &q, const QString &extraCondition, bool *withFilterKeys)
{
    *withFilterKeys = false;
    // The checks run from the strongest to the weakest and the first match returns. Here the flag
    // is still false, so the unit, sport, name and school keys are not sent with the user's own
    // record.
    if (q.ownRecordOnly)
        return StaffSql::OwnRecordCondition(q.userStaffID);
    // An extra condition brings its own leading "and". That fits behind a stored filter, but has
    // to be removed when the condition stands alone.
    if (!extraCondition.isEmpty())
        return q.queryFilter.isEmpty() ? StaffSql::WithoutLeadingAnd(extraCondition) : q.queryFilter + extraCondition;
    // A name typed by the user sets the stored filter aside, and the conditions are then built
    // from scratch further down. The additions in this branch can start with " and " because the
    // filter before them is not empty.
    if (q.name.isEmpty() && !q.queryFilter.isEmpty()) {
        QString addon = q.queryFilter;
        if (q.onlyApprove)
            addon += QStringLiteral(" and Status=2 ");
        if (UnitDataClerk(q))
            addon += QStringLiteral(" and OrgUserPower=2 ");
        if (q.mode == 0)
            addon += UserPowerCondition(q.userPowerFilter);
        *withFilterKeys = true;
        return addon;
    }
    if (q.staffType == 21)
        return QString();
    QString condition;
    // Sets " and " only between parts, so the finished text never starts with it and may also stay
    // empty.
    auto add = [&condition](const QString &part) {
        if (!condition.isEmpty())
            condition += QStringLiteral(" and ");
        condition += part;
    };
    // User type 22 sees status 2 and above in these modes; with onlyApprove the two parts together
    // leave 2 and 3. The branches exclude each other, so the mode 0 rule further down applies only
    // without onlyApprove.
    if (OneOf(q.mode, {1, 2, 23}) && q.userType == 22) {
        add(QStringLiteral(" Status>=2 "));
        if (q.onlyApprove)
            add(QStringLiteral(" Status<4 "));
    } else if (q.onlyApprove) {
        add(QStringLiteral(" Status<4 "));
    } else if (q.mode == 0 && q.userType == 22 && q.loginUserPower < 100) {
        add(QStringLiteral(" Status in (2,4) "));
    }
    if (UnitDataClerk(q))
        add(QStringLiteral(" OrgUserPower=2 "));
    *withFilterKeys = true;
    return condition;
}

Json ListRequest(const StaffSession &s, const StaffListQuery &q, const QString &extraCondition)
{
    Json body = Json::object();
    Put(body, "functype", QStringLiteral("0"));
    Put(body, "orgid", s.orgID);
    Put(body, "userid", s.userID);
    Put(body, "mstaffid", s.staffID);
    Put(body, "functionpass", s.functionPass);
    Put(body, "stafftype", QString::number(q.staffType));
    Put(body, "status", QStringLiteral("-1"));
    Put(body, "gameid", QString::number(q.gameID));
    Put(body, "workmmode", WorkMode(q.mode));
    bool withFilterKeys = false;
    const QString addon = ListAddon(q, extraCondition, &withFilterKeys);
    // Blank filters are left out of the body altogether and not sent as empty texts.
    if (withFilterKeys) {
        if (!q.unit.isEmpty())
            Put(body, "unit", q.unit);
        if (!q.sport.isEmpty())
            Put(body, "sport", q.sport);
        if (!q.name.isEmpty())
            Put(body, "name", q.name);
        if (!q.schoolID.isEmpty())
            Put(body, "schoolid", q.schoolID);
    }
    if (!addon.isEmpty())
        Put(body, "addon", addon);
    return body;
}

Json DetailRequest(const StaffSession &s, int mode, const QString &staffID)
{
    Json body = Json::object();
    // Modes 0 and 9 share functype 1 and differ in entryflag, 9 and 1; the other modes send 2 and
    // 0.
    Put(body, "functype", mode == 0 || mode == 9 ? QStringLiteral("1") : QStringLiteral("2"));
    Put(body, "orgid", s.orgID);
    Put(body, "userid", s.userID);
    Put(body, "mstaffid", s.staffID);
    Put(body, "functionpass", s.functionPass);
    Put(body, "staffid", staffID);
    Put(body, "entryflag", mode == 0 ? QStringLiteral("9") : mode == 9 ? QStringLiteral("1") : QStringLiteral("0"));
    return body;
}

// The action is used directly as an index: 0 for OK, 1 for Fail and 2 for Cancel. Callers must
// keep to that range, as it is not checked here.
QString ApprovalInterface(int mode, int action)
{
    // Whole names, so that each can be found where the program's interfaces are listed.
    static const char *const coach[] = {"APP_Coach_Approve_OK", "APP_Coach_Approve_Fail", "APP_Coach_Approve_Cancel"};
    static const char *const staff[] = {"APP_Staff_Approve_OK", "APP_Staff_Approve_Fail", "APP_Staff_Approve_Cancel"};
    const bool isCoach = mode == 1 || mode == 2 || mode == 9;
    return QString::fromLatin1((isCoach ? coach : staff)[action]);
}

namespace {

void PutCommon(Json &body, const StaffSaveInput &in)
{
    Put(body, "unit", in.unit);
    Put(body, "sport", in.sport);
    Put(body, "name", TrimText(in.name));
    Put(body, "idcard", TrimText(in.idCard));
    Put(body, "adress", TrimText(in.address));
    Put(body, "department", TrimText(in.department));
    Put(body, "duty", TrimText(in.duty));
    Put(body, "mobile", TrimText(in.mobile));
    Put(body, "postalcode", TrimText(in.postalCode));
    if (in.sendPower)
        Put(body, "power", in.power);
    // The number sent is the list position plus one, so the first entry gives 1, and 0 means that
    // nothing is selected.
    Put(body, "coachtype", QString::number(in.coachTypeIndex < 0 ? 0 : in.coachTypeIndex + 1));
    if (in.foreignBoxUsable)
        Put(body, "isforeign", in.isForeign ? QStringLiteral("1") : QStringLiteral("0"));
    if (in.adding)
        Put(body, "password", in.password);
    // A disabled field is still sent, but empty, unlike the optional keys above, which are left
    // out.
    Put(body, "gender", in.genderEnabled ? TrimText(in.gender) : QString());
    Put(body, "birthday", in.birthdayEnabled ? TrimText(in.birthday) : QString());
    Put(body, "unittime", TrimText(in.unitTime));
    Put(body, "dutytime", TrimText(in.dutyTime));
    Put(body, "dutytype", TrimText(in.dutyType));
    Put(body, "dutylevel", TrimText(in.dutyLevel));
    // For coaches and judges PutCoachTail writes the remark, as it may come from either of two
    // boxes.
    const bool coachBody = in.coachShown || in.judgeShown;
    if (!coachBody)
        Put(body, "remark", TrimText(in.remark2));
    Put(body, "class", in.classShown ? in.coachClass : QString());
    // Start and end share one value split by a bar, as in 2023-01-01|2023-12-31. The bar is sent
    // even when both are blank.
    if (!in.adding)
        Put(body, "impowertime", TrimText(in.impowerStart) + QLatin1Char('|') + TrimText(in.impowerEnd));
}

void PutJudgeSection(Json &body, const StaffSaveInput &in)
{
    Put(body, "judgecardno", TrimText(in.judgeCardNo));
    Put(body, "judgecarddate", TrimText(in.judgeCardDate));
    Put(body, "judgeorg", TrimText(in.judgeOrg));
    Put(body, "height", TrimText(in.height));
    Put(body, "weight", TrimText(in.weight));
    Put(body, "shirtsize", TrimText(in.shirtSize));
    Put(body, "pantssize", TrimText(in.pantsSize));
    Put(body, "shoesize", TrimText(in.shoeSize));
    if (in.nation2Shown)
        Put(body, "nation", TrimText(in.nation2));
}

void PutCoachSection(Json &body, const StaffSaveInput &in)
{
    Put(body, "politics", TrimText(in.politics));
    Put(body, "politicstime", QString());
    Put(body, "nation", TrimText(in.nation));
    Put(body, "native", TrimText(in.native));
    Put(body, "school", TrimText(in.school));
    Put(body, "major", TrimText(in.major));
    Put(body, "education", TrimText(in.education));
    Put(body, "degree", TrimText(in.degree));
    Put(body, "graduatetime", in.graduateTimeShown ? TrimText(in.graduateTime) : QString());
    Put(body, "teacherage", in.teacherAgeShown ? TrimText(in.teacherAge) : QString());
    Put(body, "post", QString());
    // The date of the title is sent only together with a title; if the title is hidden or blank
    // after trimming, both go out empty.
    const bool professional = in.professionalShown && !TrimText(in.professional).isEmpty();
    Put(body, "professional", professional ? TrimText(in.professional) : QString());
    Put(body, "professionaltime", professional ? TrimText(in.professionalTime) : QString());
}

void PutCoachTail(Json &body, const StaffSession &s, const StaffSaveInput &in)
{
    // The judge section wins if both are shown, so only one of the two writes the nation key.
    if (in.judgeShown)
        PutJudgeSection(body, in);
    else
        PutCoachSection(body, in);
    // The first box is used whenever it is shown, even if it is blank; the second counts only when
    // the first is hidden.
    Put(body, "email", in.emailShown ? TrimText(in.email) : in.email2Shown ? TrimText(in.email2) : QString());
    Put(body, "remark", in.remarkShown ? TrimText(in.remark) : in.remark2Shown ? TrimText(in.remark2) : QString());
    Put(body, "functionpass", s.functionPass);
}

} // namespace

StaffSaveRequest SaveRequest(const StaffSession &s, const StaffSaveInput &in)
{
    StaffSaveRequest out;
    // A reference into the result, so that what the writers put in is returned with out.
    Json &body = out.body;
    body = Json::object();
    const bool coachBody = in.coachShown || in.judgeShown;
    if (in.adding) {
        Put(body, "orgid", s.orgID);
        // A new record has no id yet, so staffid carries the session's own staff id, as mstaffid
        // does. When modifying, staffid is the record being edited.
        Put(body, "staffid", s.staffID);
        Put(body, "mstaffid", s.staffID);
        Put(body, "stafftype", QString::number(in.pageStaffType));
        PutCommon(body, in);
        if (coachBody)
            PutCoachTail(body, s, in);
        // The interface, kind and URL part belong together and are set for each case: adding
        // passes the user id, changing a coach or judge the user id and staff id, and changing
        // other staff the staff id alone.
        out.interfaceName = coachBody ? QStringLiteral("APP_Coach_Registration") : QStringLiteral("APP_Staff_Registration");
        out.kind = StaffSaveRequest::Kind::Anon;
        out.urlPart = UrlPath({s.userID});
        return out;
    }
    Put(body, "orgid", s.orgID);
    Put(body, "mstaffid", s.staffID);
    Put(body, "staffid", in.currentStaffID);
    PutCommon(body, in);
    if (coachBody) {
        PutCoachTail(body, s, in);
        out.interfaceName = QStringLiteral("APP_Coach_Modify");
        out.kind = StaffSaveRequest::Kind::Anon;
        out.urlPart = UrlPath({s.userID, s.staffID});
    } else {
        // PutCoachTail adds this key for coaches and judges; this branch does not call it and has
        // to add the key itself.
        Put(body, "functionpass", s.functionPass);
        out.interfaceName = QStringLiteral("APP_Staff_Modify");
        out.kind = StaffSaveRequest::Kind::Plain;
        out.urlPart = UrlPath({s.staffID});
    }
    return out;
}

} // namespace StaffRequests
