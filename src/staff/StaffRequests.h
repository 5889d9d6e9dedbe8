#pragma once
// Request bodies and URL parts of the staff page, as functions of plain values.

#include "Json.h"

#include <QString>

// The session values a request carries.
struct StaffSession
{
    QString orgID;
    QString userID;
    QString staffID;
    QString functionPass;
};

// What the staff list request is built from. Filter values are already "" when their control
// is hidden or has no selection.
struct StaffListQuery
{
    int mode = 0;
    int staffType = 0;
    int userType = 0;
    int gameID = 0;
    QString queryFilter;
    bool ownRecordOnly = false;
    QString userStaffID;
    QString schoolID;
    QString name; // trimmed
    QString unit;
    QString sport;
    bool onlyApprove = false;
    QString userPowerFilter; // selected item of the user-power filter
    int loginUserPower = 0;
};

namespace StaffRequests {
// "workmmode" of the list request.
QString WorkMode(int mode);
// The extra condition of the list request for the first case that applies, and whether the
// filter keys go with it.
QString ListAddon(const StaffListQuery &query, const QString &extraCondition, bool *withFilterKeys);
Json ListRequest(const StaffSession &session, const StaffListQuery &query, const QString &extraCondition);
Json DetailRequest(const StaffSession &session, int mode, const QString &staffID);
// Interface of an approval action: 0 approve, 1 reject, 2 undo.
QString ApprovalInterface(int mode, int action);
} // namespace StaffRequests

// The record entry as the save reads it. Texts are taken as the boxes hold them; the builder trims.
struct StaffSaveInput
{
    bool adding = false;
    int pageStaffType = 0;
    QString currentStaffID;
    QString unit;
    QString sport;
    QString name;
    QString idCard;
    QString address;
    QString department;
    QString duty;
    QString mobile;
    QString postalCode;
    QString power;   // resolved by the caller
    bool sendPower = true;
    int coachTypeIndex = -1;
    bool foreignBoxUsable = false;
    bool isForeign = false;
    QString password; // registrations only
    bool genderEnabled = false;
    QString gender;
    bool birthdayEnabled = false;
    QString birthday;
    QString unitTime;
    QString dutyTime;
    QString dutyType;
    QString dutyLevel;
    bool classShown = false;
    QString coachClass;
    QString impowerStart;
    QString impowerEnd;
    bool coachShown = false; // the coach section group
    bool judgeShown = false; // the judge section group
    QString judgeCardNo;
    QString judgeCardDate;
    QString judgeOrg;
    QString height;
    QString weight;
    QString shirtSize;
    QString pantsSize;
    QString shoeSize;
    bool nation2Shown = false;
    QString nation2;
    QString politics;
    QString nation;
    QString native;
    QString school;
    QString major;
    QString education;
    QString degree;
    bool graduateTimeShown = false;
    QString graduateTime;
    bool teacherAgeShown = false;
    QString teacherAge;
    bool professionalShown = false;
    QString professional;
    QString professionalTime;
    bool emailShown = false;
    QString email;
    bool email2Shown = false;
    QString email2;
    bool remarkShown = false;
    QString remark;
    bool remark2Shown = false;
    QString remark2;
};

// One save call: the interface, how it is sent and its body.
struct StaffSaveRequest
{
    enum class Kind { Anon, Plain };
    QString interfaceName;
    Kind kind = Kind::Anon;
    QString urlPart;
    Json body;
};

namespace StaffRequests {
StaffSaveRequest SaveRequest(const StaffSession &session, const StaffSaveInput &input);
} // namespace StaffRequests
