#pragma once
// One athlete's record: what the shown record offers (function bar, request panels, coach
// pickers), who may edit which field group, and the requests that save it or one value of it.
// Plain functions of plain inputs; the page applies their answers to its widgets.

#include "Json.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// ==== rights of a shown record ==================================================================

struct RecordRightsInput
{
    // Session.
    int userFlag = 0;
    int userPower = 0;
    QString userPowerText;
    int infoType = 0;
    int orgType = 0;
    int orgFuncType = 0;
    int schoolAdminMode = 0;
    bool isSchoolCoach = false;
    // Form.
    int userType = 0;
    int mode = 0;
    int accessMode = 4;
    int approveType = -1;
    // Record.
    int athleteType = 0;
    int enrollType = 0;
    int status = 0;
    int schoolStatus = 0;
    int approveBack = 0;
    int needDiploma = 0;
    int requestID = 0;
    QString unit, oldUnit;
    int enableModify = 0, enableDeclare = 0, enableDeclareUndo = 0, enableApprove = 0, enableApproveUndo = 0,
        enableAttachEnroll = 0, changeDeclare = 0, enableRequestEnroll = 0, enableRequest = 0;
    int enableTake = 0, enableTakeAddon = 0, enableTakeFinger = 0;
    QString noFingerFlag;
    bool fingerPicturesMissing = false;
    int fingerCounts = 0;

    bool SchoolAthlete() const { return athleteType == 12; }
};

// The modify button of the rights phase (M1-M6): shown with its kind, or not.
struct ModifyRight
{
    bool shown = false;
    int kind = 0;
};
ModifyRight ModifyRightFor(const RecordRightsInput &in);
// The late modify rules (M7, M8), tested after the school request panel.
bool LateModifyShown(const RecordRightsInput &in, bool modifyVisible, int schoolApproveType, bool approveOKVisible);

struct FingerButtons
{
    bool finger1 = false, finger2 = false, setNoFinger = false, matchFinger = false;
};
FingerButtons FingerButtonsFor(const RecordRightsInput &in);
bool PhotoTakeShown(const RecordRightsInput &in);

struct InfoEntryRight
{
    bool shown = false;
    int kind = 0;
};
InfoEntryRight InfoEntryFor(const RecordRightsInput &in);

// The business request button, with the two province-school transfer items.
struct RequestButtonRight
{
    bool shown = false;
    QString caption;
    bool touchItems = false; // the enrolment-request case sets the two items
    bool itemsVisible = true;
    bool changeUnitEnabled = false, changeOldUnitEnabled = false;
};
RequestButtonRight RequestButtonFor(const RecordRightsInput &in);

// The report button and its school menu's items (nullopt: the item is left as it is).
struct ReportButtonRight
{
    bool shown = false;
    std::optional<bool> athleteInfo, athleteEntry, athleteResult, declareListNew, declareListConfirm, athleteInfoSchool,
        athleteInfoSchoolApprove, athleteLog;
};
ReportButtonRight ReportButtonFor(const RecordRightsInput &in);
bool QueryTotalShown(const RecordRightsInput &in);
bool ReturnSchoolShown(const RecordRightsInput &in);

// ==== request panels ============================================================================

// The change request of the record, read-only in plRequest2. Old, new, year and title always
// start empty, so a kind or part count the table lacks never shows an earlier record's values.
struct ChangeRequestView
{
    bool known = false; // a kind of the table
    bool oldNewShown = true;
    QString oldCaption, newCaption;
    QString oldText, newText, yearText;
    bool yearRow = false;
    QString yearCaption;
    bool typeRow = false;
    std::optional<QString> scoreType; // kind 7: the scoring type to select
    QString title;
};
ChangeRequestView ChangeRequestFor(int changeType, int changeDeclare, const QString &oldValue,
                                   const QString &newValue, const QString &athleteName, const QString &idCard);

// The decision buttons of plApproveButtons2 (nullopt panel: left as the cleared panel has it).
struct ChangeRequestButtons
{
    std::optional<bool> panelShown;
    bool approveOK = false, approveFail = false, requestUndo = false, approveCancel = false;
};
ChangeRequestButtons ChangeRequestButtonsFor(int userFlag, int userPower, int changeDeclare);

// The school request of plRequest, by approve type 0-8 (other types: no rows, no title).
struct SchoolRequestLayout
{
    bool known = false;
    bool startShown = false, endShown = false, typeShown = false, remarkShown = false;
    QString startCaption, endCaption, typeCaption, remarkCaption;
    int typeList = 0; // 1 training types, 2 transfer types
    bool clearStart = false, clearRemark = false;
    bool readOnlyWithStatus = false; // disables the panel, hides the submit, shows the status
};
SchoolRequestLayout SchoolRequestLayoutFor(int approveType);
// A reply integer that may be absent, empty or not a number.
int ReplyInt(const QString &text, int fallback);

// ==== coach pickers =============================================================================

struct CoachPickerInput
{
    int infoType = 0, orgFuncType = 0, userType = 0, userPower = 0, accessMode = 4, athleteType = 0;
};
enum class CoachView { None, School, Unit };
CoachView CoachViewFor(const CoachPickerInput &in);
// "May change the coach as role r".
bool MayChangeCoachAs(const CoachPickerInput &in, int role);

// One element of the coach history: the list item's text, detail and button.
struct CoachHistoryText
{
    QString text, detail, button;
};
CoachHistoryText CoachHistoryTextFor(const QString &name, const QString &isMain, const QString &isDuty,
                                     const QString &startDate, const QString &endDate);

QString SchoolCoachListUrl(const QString &orgID, const QString &schoolID, const QString &sport);
QString UnitCoachListUrl(const QString &orgID, const QString &unit, const QString &sport);

// ==== the record's texts ========================================================================

struct BirthField
{
    QString caption, prompt, text;
};
// Outside the school view: the birth year, or "[" and the year for a foreign ID number.
BirthField BirthFieldFor(const QString &birthYear, const QString &idCard);
QString FingerStatusText(int haveIDCard, const QString &fingerStatus);
bool AutoShowFirstPhoto(bool autoShow, const QStringList &photoTitleIDs);

// ==== edit rights ===============================================================================

enum class EditGroup {
    Unit,
    Sport,
    Identity,
    School,
    TrainingTime,
    Coach,
    SchoolNumber,
    Household,
    Family,
    Grade,
    Class,
    Origin,
    Dormitory,
    CultureScore,
    TrainingPeriod,
    BirthYear,
    Flags,
    Count
};
enum class GroupState { Keep, On, Off };
enum class DeleteState { Keep, Shown, Hidden };

struct EditRightsInput
{
    int userFlag = 0, userPower = 0, orgFuncType = 0, infoType = 0, schoolAdminMode = 0;
    bool isSchoolCoach = false;
    int accessMode = 4;
    int athleteType = 0, enrollType = 0, status = 0, schoolStatus = 0, enableFlag = 0, modifyKind = 0;
};

struct EditRights
{
    QString rule; // "0", "1", "2a" .. "2e", "3" .. "10"
    std::array<GroupState, size_t(EditGroup::Count)> groups{};
    DeleteState deleteButton = DeleteState::Keep;
    bool professionalOnly = false; // rule 0: only the professional box

    GroupState operator[](EditGroup g) const { return groups[size_t(g)]; }
};
EditRights EditRightsFor(const EditRightsInput &in);

// ==== requests ==================================================================================

// The one form of APP_Athlete_Set_Flags that the record's handlers share.
Json FlagRequestBody(const QString &orgID, const QString &athleteID, const QString &funcType,
                     const QString &flagValue, const std::optional<QString> &dutyFlag, const QString &remark,
                     const QString &functionPass);

// The entry fields as the save reads them: each key's text and whether it counts (its control
// enabled, and visible where the modify asks for it).
struct EntryField
{
    QString text;
    bool counts = true;
};

struct RecordEntry
{
    QString orgID;
    int athleteType = 0;
    int gameID = 0;
    QString athleteID;
    bool unitChosen = false, sportChosen = false;
    EntryField unit, sport;
    // Keys in the order of the registration's first block (unit and sport aside).
    EntryField name, idcard, adress, school, schoolreg, schooltime, trainingtime, coach, schoolenrollid, schoolgrade,
        policestation, native, householdno, familyaddress, parentname, parentunit, parenttele;
    // School athletes.
    bool classChosen = false;
    EntryField schoolclass; // the chosen class id
    bool athleteFlagChosen = false;
    EntryField athleteflag;
    EntryField fromcounty, quality, boardfeetype, boardstandard, dormbuildingno, dormroomno, bedno, trainingstart,
        trainingend;
    EntryField addon, remark, nation, nenrollid, nenrollstart, nenrollend;
    bool addonVisible = false, remarkVisible = false, nationVisible = false, nationEnrollVisible = false;
};
Json RegistrationBody(const RecordEntry &e);
Json ModifyBody(const RecordEntry &e);
// The save's three checks: the message, or empty when the record may be sent.
QString SaveCheckMessage(bool unitChosen, bool sportChosen, bool gradeGiven, int athleteType, int infoType);
