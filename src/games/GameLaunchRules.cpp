// The launchers' rules as tables over the click's inputs, so each can be checked on its own.
#include "GameLaunchRules.h"

#include "SqlText.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Turns the inputs of a click into a plain record saying how the target page is to be set up.
// AthleteLaunchFor and StaffLaunchFor match the handler name and fill their records through the
// small builders call and staff; a name that matches no branch leaves the opener or setter unset,
// which the launching code takes as nothing to do. The later functions choose the unit or school
// of a plan query, the identity text for the enrolment module and the size of a panel. Nothing
// here keeps state between calls, so a result depends on the arguments alone.
bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// An item type of 10 or more wins over the user's role. Below that the school coach test comes
// before the flag: flag 23 gives 12 for a school coach and 13 otherwise, and other flags without
// that role give 11.
int defaultAthleteType(const LaunchInput &in)
{
    if (in.enrollAthleteType >= 10)
        return in.enrollAthleteType;
    if (in.isSchoolCoach)
        return 12;
    return in.userFlag == 23 ? 13 : 11;
}

// With an item type of 10 or more, flag 22 can never add. Below 10, flag 22 is refused only when
// the user is no school coach and enableEnroll is 0 or less, so a school coach with flag 22 and
// type 0 may add.
bool manageMayAdd(const LaunchInput &in)
{
    if (in.enrollAthleteType >= 10)
        return in.userFlag != 22;
    return !(in.userFlag == 22 && !in.isSchoolCoach && in.enableEnroll <= 0);
}

// Fills every field the branches share and turns enableInfo on. Branches that differ in busy,
// enableInfo or accessMode3 must change them after this call, since it returns a fresh record.
AthleteLaunch call(AthleteOpener opener, int athleteType, int gameID, const QString &addon, bool noSport, bool add,
                   bool idCard, int mode = 0, int last = 0)
{
    AthleteLaunch l;
    l.opener = opener;
    l.athleteType = athleteType;
    l.gameID = gameID;
    l.queryAddon = addon;
    l.queryWithoutSport = noSport;
    l.mayAdd = add;
    l.idCardEntry = idCard;
    l.mode = mode;
    l.last = last;
    l.enableInfo = true;
    return l;
}

// The school list uses athlete type 12 and game 0 whatever item is selected; only the opener, the
// sport condition and the right to add vary.
AthleteLaunch schoolAthletes(const LaunchInput &in)
{
    const int uf = in.userFlag, p = in.userPower;
    const QString &qa = in.queryAddon;
    AthleteLaunch l;
    if (in.orgFuncType == 6) {
        // For org type 6, flag 30 with power 5 lands here and cannot add, while power 2 or 6 falls
        // through to the last branch and can.
        if (uf == 30 && !(p == 2 || p >= 6))
            l = call(AthleteOpener::WithRights, 12, 0, qa, false, false, false);
        else if (uf == 23)
            l = call(AthleteOpener::InMode, 12, 0, qa, true, false, false, 0);
        else
            l = call(AthleteOpener::InMode, 12, 0, qa, false, true, false, 0);
    } else {
        const bool add = uf == 30 || (uf == 23 && in.isSchoolCoach);
        l = call(AthleteOpener::WithRights, 12, 0, qa, false, add, false);
    }
    // Set after the branches, because each of them replaces the whole record.
    l.querySchool = true;
    return l;
}

// The answer travels in the record's last field as 0 or 1. Flag 23 with power 2 may edit in
// general but not when the org type is 6, where that flag needs power 3 or more.
bool gameResultEditable(const LaunchInput &in)
{
    const int uf = in.userFlag, p = in.userPower;
    const bool schoolManager = uf == 30 && (p == 2 || p >= 6);
    if (in.orgFuncType == 6)
        return (uf == 23 && p >= 3) || schoolManager;
    return uf == 23 || schoolManager;
}

} // namespace

QString AthleteQueryText(const LaunchInput &in)
{
    QString text = in.queryAddon;
    // The condition boxes count only while their panel shows and the approve type is -2; otherwise
    // the item's own text goes out unchanged.
    if (!in.conditionVisible || in.approveType != -2)
        return text;
    // The search runs on an upper-case copy, so a unit condition already in the text is found in
    // any letter case. Text holding "a.fDBDW='X'" keeps that unit, and the box does not add a
    // second one.
    if (in.unitChoice && !text.toUpper().contains(u"FDBDW="))
        text += QStringLiteral(" and a.fDBDW=") + SqlStr(*in.unitChoice) + QLatin1Char(' ');
    if (in.sportChoice)
        text += QStringLiteral(" and a.fCSXM=") + SqlStr(*in.sportChoice) + QLatin1Char(' ');
    return text;
}

QString SchoolApprovalCondition(int userPower)
{
    // Power 3 yields a condition ending in approvestatus=3, so that level sees just its own step.
    // From 9 up the last part is dropped and every status below 9 matches.
    if (userPower < 9)
        return QStringLiteral(" SchoolStatus<8 and approvestatus<9 and approvestatus=") + QString::number(userPower);
    return QStringLiteral(" SchoolStatus<8 and approvestatus<9 ");
}

AthleteLaunch AthleteLaunchFor(const QString &h, const LaunchInput &in)
{
    using O = AthleteOpener;
    const int eat = in.enrollAthleteType, gid = in.gameID, at = in.approveType, uf = in.userFlag, p = in.userPower;
    const QString &qa = in.queryAddon;
    // Several branches pass this on as queryWithoutSport, so approve type -2 lifts the sport
    // condition for them.
    const bool queryAll = at == -2;
    AthleteLaunch l;
    if (h == u"btnAthleteMangeClick") {
        l = call(O::WithRights, defaultAthleteType(in), gid, qa, false, manageMayAdd(in), true);
    } else if (h == u"btnAthleteDeclareClick") {
        // For this opener the last argument is the approve type, not an edit flag. Busy is cleared
        // afterwards, so this launcher runs without the wait cursor.
        l = call(O::ForApproval, eat, gid, qa, queryAll, false, true, 4, at);
        l.busy = false;
    } else if (h == u"btnAthleteApproveClick") {
        l = call(O::ForApproval, eat, gid, qa, false, false, false, 2, at);
    } else if (h == u"btnAthleteQueryClick") {
        l = call(O::WithRights, eat, gid, AthleteQueryText(in), queryAll, false, false);
    } else if (h == u"btnAthleteSchoolClick") {
        l = schoolAthletes(in);
    } else if (h == u"btnModifyAthleteClick") {
        // Clearing enableInfo keeps the launching code from calling SetEnableInfo on the page.
        l = call(O::WithRights, eat, gid, qa, true, false, true);
        l.enableInfo = false;
    } else if (h == u"btnAddAthleteClick") {
        // The item's query text is deliberately left out here, and adding is allowed without
        // asking manageMayAdd.
        l = call(O::WithRights, defaultAthleteType(in), gid, QString(), true, true, false);
    } else if (h == u"btnApproveAthleteSchoolClick") {
        l = call(O::WithRights, 12, 0, SchoolApprovalCondition(p), true, false, false);
    } else if (h == u"btnApproveDoSchoolClick") {
        // Only approve types 0 to 8 are accepted. The default of -1 returns a record without an
        // opener, so no page opens.
        if (at < 0 || at > 8)
            return AthleteLaunch();
        l = call(O::ForToDo, 12, 0, qa, true, false, false, 0, at);
        l.enableInfo = false;
    } else if (h == u"btnApproveDoClick") {
        l = call(O::ForApproval, eat, 0, qa, true, false, true, 3, at);
        l.enableInfo = false;
    } else if (h == u"btnApproveBackClick") {
        // Everyone but flag 22 queries without the sport condition, and the page is put into
        // access mode 3 once the opener has run.
        l = call(O::ForApproval, eat, 0, qa, uf != 22, false, true, 1, at);
        l.accessMode3 = true;
    } else if (h == u"btnCultureResultClick" || h == u"btnCultureQueryClick") {
        l = call(O::InMode, eat, gid, qa, false, false, false, h == u"btnCultureResultClick" ? 5 : 7);
    } else if (h == u"btnAthleteQuery_EnrollClick") {
        l = call(O::InMode, eat, gid, qa, queryAll, false, false, 4);
        l.busy = false;
    } else if (h == u"btnAthleteQuery_PublicClick") {
        l = call(O::InMode, eat, gid, qa, false, false, false, 15);
    } else if (h == u"btnAthleteGameResultClick") {
        // Athlete type and mode change together: org type 6 gives 12 with mode 9, other types keep
        // the item's own type with mode 19.
        const bool school = in.orgFuncType == 6;
        l = call(O::WithAccess, school ? 12 : eat, gid, qa, false, false, false, school ? 9 : 19,
                 gameResultEditable(in));
    } else if (h == u"btnAthleteMedicalClick") {
        l = call(O::WithAccess, eat, gid, qa, false, false, false, 12, uf == 30 && (p == 1 || p >= 9));
    } else if (h == u"btnAthleteTechincalClick") {
        l = call(O::WithAccess, eat, gid, qa, false, false, false, 11, uf == 30 && (oneOf(p, {0, 2}) || p >= 9));
    } else if (h == u"btnSchoolTeamClick") {
        // For flag 30 the powers 7 and 8 do not count here, whereas gameResultEditable takes
        // everything from 6 up, so the two tests are not interchangeable.
        const bool editable = (uf == 23 && p >= 3) || (uf == 30 && (oneOf(p, {2, 6}) || p >= 9));
        l = call(O::WithAccess, eat, gid, qa, false, false, false, 14, editable);
    } else if (h == u"btnGunManageClick") {
        // The final 1 grants editing to every user who reaches this launcher; the two gun
        // launchers below do the same.
        l = call(O::WithAccess, eat, gid, qa, false, false, false, 21, 1);
    } else if (h == u"btnAthleteManage_GunClick") {
        l = call(O::WithAccess, eat, gid, qa, false, true, false, 22, 1);
    } else if (h == u"btnGunBuyPlanClick") {
        l = call(O::WithAccess, eat, gid, qa, false, false, false, 23, 1);
    }
    return l;
}

// ---- staff page --------------------------------------------------------------------------------

namespace {

// Starts with " and " because it is appended to StaffStatusCondition. Filters that stand alone
// spell out the same comparison without it.
QString schoolCondition(const QString &schoolID)
{
    return QStringLiteral(" and a.OrgSchoolID=") + SqlStr(schoolID) + QLatin1Char(' ');
}

// The own and approveType values reach the page only through the Approval setter, and add only
// through Editable and Approval.
StaffLaunch staff(StaffSetter setter, int staffType, int mode, const QString &filter, bool add = false,
                  bool own = false, int approveType = 0)
{
    StaffLaunch l;
    l.setter = setter;
    l.staffType = staffType;
    l.mode = mode;
    l.filter = filter;
    l.add = add;
    l.own = own;
    l.approveType = approveType;
    return l;
}

// Leaves the setter at None, so the launching code has to test refused as well before it gives up
// on a record.
StaffLaunch refused(bool busy)
{
    StaffLaunch l;
    l.refused = true;
    l.busy = busy;
    return l;
}

// Adding is possible only while the school picker is hidden. With the picker shown and nothing
// picked, the page still opens, without a filter and with a blank school; with a school picked,
// the filter narrows the list to it.
StaffLaunch schoolStaffPage(const LaunchInput &in, int staffType, int mode)
{
    using S = StaffSetter;
    if (!in.schoolPickerVisible)
        return staff(S::Editable, staffType, mode, QString(), true);
    if (!in.pickedSchool) {
        StaffLaunch l = staff(S::Editable, staffType, mode, QString(), false);
        // A blank school is not the same as no school: the optional now holds a value, so
        // SetStaffSchool is still called, with empty texts.
        l.school = PickedSchool();
        return l;
    }
    StaffLaunch l = staff(S::Editable, staffType, mode,
                          QStringLiteral(" a.OrgSchoolID=") + SqlStr(in.pickedSchool->id) + QLatin1Char(' '), false);
    l.school = in.pickedSchool;
    return l;
}

} // namespace

StaffLaunch UserApprovalLaunch(const LaunchInput &in, int tag)
{
    // The status condition comes first so that the parts added below can begin with " and ".
    QString filter = StaffStatusCondition;
    if (tag == 27)
        filter += QStringLiteral(" and a.OrgUserPower in (6,9,99) ");
    // Flag 24 gets staff type 24 whatever the tag, though the filter still follows the tag: tag 27
    // keeps its power list. Flags 20 and 34 on tag 30 are limited to their own unit.
    int staffType = in.userFlag == 24 ? 24 : tag;
    if ((in.userFlag == 20 || in.userFlag == 34) && tag == 30) {
        filter += QStringLiteral(" and a.Unit=") + SqlStr(in.unit) + QLatin1Char(' ');
        staffType = 30;
    }
    return staff(StaffSetter::Approval, staffType, 0, filter, false, false, -2);
}

StaffLaunch StaffLaunchFor(const QString &h, const LaunchInput &in, int menuTag)
{
    using S = StaffSetter;
    const int uf = in.userFlag, p = in.userPower, at = in.approveType;
    const QString &qa = in.queryAddon;
    // Powers 2, 6 and 9 or more qualify; 7 and 8 do not.
    const bool schoolManager = uf == 30 && (p == 2 || p == 6 || p >= 9);
    StaffLaunch l;
    if (h == u"btnApproveCoachClick" || h == u"btnApproveSchoolClick") {
        const bool coaches = h == u"btnApproveCoachClick";
        if (in.schoolPickerVisible) {
            if (!in.pickedSchool)
                return refused(true);
            // While the picker shows, the school launcher uses staff type -30 instead of 30; the
            // coach launcher uses 23 either way.
            l = staff(S::Filtered, coaches ? 23 : -30, 0, StaffStatusCondition + schoolCondition(in.pickedSchool->id));
            l.school = in.pickedSchool;
        } else {
            l = staff(S::Filtered, coaches ? 23 : 30, 0, StaffStatusCondition);
            // With the picker hidden, only the school launcher passes on the user's own school;
            // the coach launcher leaves it unset.
            if (!coaches)
                l.school = PickedSchool{in.schoolID, in.schoolName};
        }
        // The builder leaves busy off, so it is switched on after both branches.
        l.busy = true;
    } else if (h == u"btnApproveDeclareClick") {
        l = staff(S::Filtered, 20, 0, StaffStatusCondition);
        l.busy = true;
    } else if (h == u"btnApproveCoachNoSchoolClick") {
        l = staff(S::Filtered, 23, 0,
                  StaffStatusCondition + QStringLiteral(" and (a.OrgSchoolID=''  or a.OrgSchoolID is null )"));
        l.busy = true;
    } else if (h == u"btnCoachSchoolClick") {
        if (in.schoolPickerVisible) {
            if (!in.pickedSchool)
                return refused(false);
            l = staff(S::Editable, 23, 3,
                      QStringLiteral(" a.OrgSchoolID=") + SqlStr(in.pickedSchool->id) + QLatin1Char(' '), false);
            l.school = in.pickedSchool;
        } else if (in.orgFuncType == 6) {
            // For org type 6 only a school manager may add; the branch below lets every user add.
            l = staff(S::Editable, 23, 3, QString(), uf != 23 && schoolManager);
        } else {
            l = staff(S::Editable, 23, 3, QString(), true);
        }
    } else if (h == u"btnCoachEnrollClick") {
        // A school manager gets an empty filter and may add. Everyone else gets the item's query
        // text and may not.
        l = staff(S::Approval, 23, in.orgFuncType == 6 ? 3 : 1, schoolManager ? QString() : qa, schoolManager, false,
                  at);
    } else if (h == u"btnApproveCoachEnrollClick" || h == u"btnApproveJudgeEnrollClick") {
        const int type = h == u"btnApproveCoachEnrollClick" ? 23 : 27;
        const int mode = type == 23 ? 1 : 2;
        // Approve type -2 goes through the Approval setter; any other value opens the Editable one
        // with adding off.
        l = at == -2 ? staff(S::Approval, type, mode, QString(), false, false, -2)
                     : staff(S::Editable, type, mode, QString(), false);
    } else if (h == u"gbtnCoachAddClick") {
        // Any nonzero enableEnroll selects mode 21 with adding, and 0 selects mode 1 without it.
        // The judge version below works alike with modes 22 and 2.
        l = in.enableEnroll != 0 ? staff(S::Editable, 23, 21, qa, true) : staff(S::Editable, 23, 1, qa, false);
    } else if (h == u"btnJudgeEnrollClick") {
        l = staff(S::Approval, 27, 2, qa, in.enableEnroll != 0, false, at);
    } else if (h == u"gbtnJudgeAddClick") {
        l = in.enableEnroll != 0 ? staff(S::Editable, 27, 22, qa, true) : staff(S::Editable, 27, 2, qa, false);
    } else if (h == u"gbtnJudgeResumeClick") {
        // Here the flag must be exactly 1, unless the user's power is 99 or more.
        l = staff(S::Editable, 27, 23, qa, in.enableJudgeResume == 1 || p >= 99);
    } else if (h == u"btnGameStaffClick") {
        l = staff(S::Editable, 26, 9, QString(), true);
        l.game = in.gameID;
    } else if (h == u"gbtnDeclareGameApproveClick") {
        l = staff(S::Filtered, 24, 0, StaffStatusCondition);
        l.game = in.gameID;
    } else if (h == u"mUser_OrgClick") {
        l = UserApprovalLaunch(in, menuTag);
    } else if (h == u"mUser_JudgeClick") {
        l = staff(S::Approval, menuTag, 0, StaffStatusCondition + QStringLiteral(" and a.OrgUserPower=0 "), false,
                  false, -2);
    } else if (h == u"mSchool_TechnicalClick") {
        l = schoolStaffPage(in, 33, 5);
    } else if (h == u"mSchool_TeacherClick") {
        l = schoolStaffPage(in, 32, 4);
    } else if (h == u"mSchool_LeaderClick") {
        l = schoolStaffPage(in, 31, 6);
    }
    return l;
}

// ---- coach plans -------------------------------------------------------------------------------

std::optional<QString> CoachPlanQueryUnit(const LaunchInput &in)
{
    // Hidden condition boxes mean the user's own unit, even if that is blank, so the result is
    // empty only when the boxes show with nothing chosen.
    if (!in.conditionVisible)
        return in.unit;
    return in.unitChoice;
}

std::optional<PickedSchool> CoachPlanQuerySchool(const LaunchInput &in)
{
    // Follows the same rule as the unit: a hidden picker stands for the user's own school.
    if (!in.schoolPickerVisible)
        return PickedSchool{in.schoolID, in.schoolName};
    return in.pickedSchool;
}

// ---- enrolment module --------------------------------------------------------------------------

EnrollIdentity EnrollIdentityFor(const QString &h, int uf)
{
    using I = EnrollIdentity;
    // Flags 30 and 23 have school forms of their own; any other flag gets the form the caller
    // names.
    const auto schoolOr = [uf](I other) { return uf == 30 ? I::School30 : uf == 23 ? I::School23 : other; };
    if (h == u"btnFitnessParaClick") {
        if (uf == 20 || uf == 34)
            return I::UnitNoSchool;
        return uf == 25 ? I::Research : schoolOr(I::Staff);
    }
    if (h == u"btnFitnessResultClick")
        return uf == 20 || uf == 34 ? I::UnitNoSchool : schoolOr(I::Staff);
    if (h == u"btnCardPrintClick" || h == u"btnCardLostClick") {
        if (uf == 20)
            return I::UnitNoSchool;
        return uf == 25 ? I::Research : schoolOr(I::Staff);
    }
    if (h == u"btnFitnessQueryClick" || h == u"btnFitnessResult_SchoolClick" || h == u"btnFitnessQuery_SchoolClick")
        return uf == 20 ? I::UnitNoSchool : schoolOr(I::Staff);
    if (h == u"btnEntryQueryClick")
        return uf == 20 || uf == 34 ? I::Unit : I::Staff;
    // Flag 24 counts as a unit user here but not in the entry query above.
    if (h == u"btnEntryOldClick")
        return uf == 20 || uf == 34 || uf == 24 ? I::Unit : I::Staff;
    if (h == u"btnAthleteBoneAgeClick")
        return uf == 20 ? I::Unit : I::Staff;
    // The prefix covers all three attendance launchers, the plain one and those numbered 1 and 2.
    if (h.startsWith(u"btnSchoolAttendance"))
        return I::WithPass;
    return I::Staff;
}

// Joins the identity parts with bars and adds an offset to the power that depends on the form.
// Power 3 becomes 83 for a unit, 73 for School30, 93 for School23 and 53 for Research, and stays 3
// for Staff and WithPass.
EnrollUser EnrollUserText(EnrollIdentity form, const LaunchInput &in, const QString &functionPass)
{
    const int p = in.userPower;
    const QChar bar = QLatin1Char('|');
    switch (form) {
    case EnrollIdentity::Staff:
        return {in.staffID, p};
    case EnrollIdentity::Unit:
        return {in.unit, p + 80};
    case EnrollIdentity::UnitNoSchool:
        // The three bars leave the school ID and name empty, so the staff ID stays the fourth
        // part, as in the school forms below.
        return {in.unit + bar + bar + bar + in.staffID, p + 80};
    case EnrollIdentity::School30:
    case EnrollIdentity::School23:
        return {in.unit + bar + in.schoolID + bar + in.schoolName + bar + in.staffID,
                p + (form == EnrollIdentity::School30 ? 70 : 90)};
    case EnrollIdentity::Research:
        return {in.staffID, p + 50};
    case EnrollIdentity::WithPass:
        return {in.staffID + bar + functionPass, p};
    }
    return {};
}

// A visible size of 400 by 300 with a need of 500 gives 460 by 500; 800 by 600 with the same need
// gives 799 by 599.
QSize InnerPanelSize(QSize visible, int need)
{
    return QSize(visible.width() < 460 ? 460 : visible.width() - 1, std::max(visible.height() - 1, need));
}
