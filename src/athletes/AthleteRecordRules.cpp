/*
 * Turns one record's plain inputs into answers: what to show, which field groups may be edited,
 * and what JSON body or URL path a request carries. No widget is touched and no state lives
 * between calls. The caller passes one answer into another function where they depend on each
 * other, as LateModifyShown takes the visibility of the modify button. The rights functions are
 * chains of tests in which an early match returns, so the order of the tests is part of the rule.
 * The edit rights come from strings with one letter per field group, which Column turns into group
 * states.
 */
#include "AthleteRecordRules.h"

#include "UrlPath.h"

namespace {

bool In(int value, std::initializer_list<int> set)
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

// Power 2, 6 or at least 9: the levels that may act for their role.
bool Power2_6_9(int power)
{
    return power == 2 || power == 6 || power >= 9;
}

} // namespace

// ==== rights ====================================================================================

ModifyRight ModifyRightFor(const RecordRightsInput &in)
{
    // Tested before everything else, so flag 22 with power 9 or more gets kind 1 even when
    // enableModify is 0.
    if (in.userFlag == 22 && in.userPower >= 9)
        return {true, 1};
    // A positive enableModify settles the answer inside this block. Without accessMode 3, mode 4
    // or a positive approveBack the result is "not shown", and the school rules further down are
    // not reached.
    if (in.enableModify > 0) {
        if (in.accessMode == 3 || in.mode == 4 || in.approveBack > 0) {
            if (in.SchoolAthlete() && in.userFlag == 30)
                return {true, 3};
            if (in.SchoolAthlete() && in.userFlag == 23)
                return {true, 6};
            return {true, 1};
        }
        return {};
    }
    // Modes 2 and 4 also end here. Example: mode 2, athleteType 1, status 2, flag 22 and power 6
    // give kind 2; the same record with status 1 gives no button.
    if (in.mode == 4 || in.mode == 2) {
        if (in.athleteType < 20 && in.status >= 2 && in.userFlag == 22 && (in.userPower == 6 || in.userPower >= 9))
            return {true, 2};
        return {};
    }
    // Powers 5 and 4 need nothing more, while powers 2, 6 and 9 up also need accessMode 3 or a
    // positive approveBack.
    if (in.SchoolAthlete() && in.userFlag == 30) {
        if (in.userPower == 5)
            return {true, 5};
        if (in.userPower == 4)
            return {true, 4};
        if (Power2_6_9(in.userPower) && (in.accessMode == 3 || in.approveBack > 0))
            return {true, 7};
    }
    return {};
}

// Can only add the button: when the rights phase has already shown it the answer is false, which
// means "nothing to add", not "hide it".
bool LateModifyShown(const RecordRightsInput &in, bool modifyVisible, int schoolApproveType, bool approveOKVisible)
{
    if (modifyVisible)
        return false;
    // The power is compared as text, so "4" matches but "04" does not. This rule reads userType,
    // where ModifyRightFor reads userFlag.
    if (in.SchoolAthlete() && in.requestID > 0 && schoolApproveType == 0 && in.userType == 30 &&
        (in.userPowerText == QLatin1String("4") || in.userPowerText == QLatin1String("5")))
        return true;
    return approveOKVisible && in.enrollType == 0;
}

FingerButtons FingerButtonsFor(const RecordRightsInput &in)
{
    FingerButtons b;
    if (in.enableTakeFinger != 0 && in.approveType < 0) {
        // Missing pictures outrank the count: with fingerCounts 2 and pictures missing, both
        // finger buttons return beside the match button.
        if (in.fingerPicturesMissing) {
            b.finger1 = b.finger2 = b.matchFinger = true;
        } else if (in.fingerCounts == 1) {
            b.finger2 = b.matchFinger = true;
        } else if (in.fingerCounts != 0) {
            // Reached for each count other than 0 and 1, negative ones included.
            b.matchFinger = true;
        } else {
            b.finger1 = b.finger2 = true;
            const bool schoolRecord =
                In(in.enrollType, {4, 5}) || (in.enrollType == 0 && in.status <= 2);
            // The flag must be exactly "0"; an empty flag keeps the button off. Flag 22 with power
            // 9 or more may use it on any such record, flag 30 only while schoolRecord holds, for
            // example enrollType 0 with status 2.
            b.setNoFinger = in.noFingerFlag == QLatin1String("0") &&
                            ((in.userFlag == 22 && in.userPower >= 9) ||
                             (in.userFlag == 30 && in.userPower >= 9 && schoolRecord));
        }
        return b;
    }
    // Reached when approveType is 0 or more, or when taking is off. In the second case all four
    // buttons stay off, since matching needs enableTakeFinger as well.
    b.matchFinger = in.fingerCounts != 0 && in.enableTakeFinger != 0;
    return b;
}

bool PhotoTakeShown(const RecordRightsInput &in)
{
    return in.approveType < 0 && (in.enableTake != 0 || in.needDiploma != 0 || in.enableTakeAddon != 0);
}

InfoEntryRight InfoEntryFor(const RecordRightsInput &in)
{
    const bool entryUser = (In(in.userFlag, {20, 34}) && (in.userPower == 2 || in.userPower >= 9)) ||
                           in.userFlag == 30 || in.userFlag == 23;
    // Mode 4 decides alone and ignores infoType. Power 99 does not replace entryUser here, as it
    // does in the last rule.
    if (in.mode == 4)
        return entryUser && In(in.enrollType, {0, 1}) ? InfoEntryRight{true, 1} : InfoEntryRight{};
    // For infoType 1 the record's enableAttachEnroll decides, whoever the user is.
    if (in.infoType == 1)
        return in.enableAttachEnroll > 0 ? InfoEntryRight{true, 1} : InfoEntryRight{};
    if (In(in.infoType, {2, 6}) && In(in.enrollType, {0, 1, 3, 4, 5, 8}) && (entryUser || in.userPower >= 99))
        return {true, 2};
    return {};
}

RequestButtonRight RequestButtonFor(const RecordRightsInput &in)
{
    RequestButtonRight r;
    // Flags 20 and 34 pass from power 6 upwards, so 7 and 8 count for them; flag 30 goes through
    // Power2_6_9, which refuses 7 and 8.
    const bool requester = (In(in.userFlag, {20, 34}) && (in.userPower == 2 || in.userPower >= 6)) ||
                           (in.userFlag == 30 && Power2_6_9(in.userPower)) ||
                           (in.userFlag == 22 && in.userPower >= 9);
    // Power 99 lifts the infoType and mode condition but not the requester test. Once inside, the
    // block always returns, so a hidden record does not get a second chance from the infoType 2
    // rule below.
    if (((in.infoType == 1 && in.mode != 2) || in.userPower >= 99) && requester) {
        const int e = in.enrollType;
        // Example: enrollType 0 with status 3 is hidden. With status 4 it passes, provided
        // changeDeclare is not 2, the mode raises no objection and enableRequestEnroll is
        // positive.
        const bool hidden = in.changeDeclare == 2 || (e == 0 && in.status < 4) || (e == 1 && In(in.status, {1, 3})) ||
                            In(e, {3, 8}) || (in.mode == 4 && !In(e, {0, 1})) || In(e, {6, 7, 9}) ||
                            (in.SchoolAthlete() && in.status < 2);
        if (hidden || in.enableRequestEnroll <= 0)
            return r;
        r.shown = true;
        r.caption = QStringLiteral("业务功能申请");
        r.touchItems = true;
        // The two transfer items exclude each other: a record in the named unit can get only the
        // old-unit item, and only when an old unit is known; a record elsewhere gets the other
        // one. For other orgType values both are hidden.
        if (in.orgType == 1) {
            if (in.unit == QStringLiteral("省体校")) {
                r.changeOldUnitEnabled = !in.oldUnit.isEmpty();
            } else {
                r.changeUnitEnabled = true;
            }
        } else {
            r.itemsVisible = false;
        }
        return r;
    }
    // This case asks for no requester and leaves touchItems false, so the item fields of the
    // result carry no instruction for the caller.
    if (in.infoType == 2 && in.mode != 2 && in.mode != 4 && in.enableRequest >= 1) {
        r.shown = true;
        r.caption = in.enableRequest == 1 ? QStringLiteral("业务功能申请") : QStringLiteral("业务功能");
    }
    return r;
}

ReportButtonRight ReportButtonFor(const RecordRightsInput &in)
{
    ReportButtonRight r;
    const int p = in.userPower;
    if (In(in.userType, {20, 34, 24, 22})) {
        // The menu fields stay nullopt for these user types, so the school menu keeps its items as
        // they are.
        r.shown = true;
    } else if (in.userType == 30 && (p <= 2 || p >= 4) && p >= 0) {
        // The range test admits every power from 0 up except 3. Example: power 4 shows the button
        // with the three lists off; power 6 with status 2 turns them on.
        r.shown = true;
        const bool lists = Power2_6_9(p) && in.status >= 2;
        r.athleteInfo = r.athleteEntry = r.athleteResult = lists;
        r.declareListNew = r.declareListConfirm = false;
    } else if (in.isSchoolCoach && in.userType == 23) {
        r.shown = true;
        r.athleteInfoSchool = r.athleteInfoSchoolApprove = r.athleteEntry = r.athleteResult = true;
        r.athleteInfo = r.athleteLog = r.declareListNew = r.declareListConfirm = false;
    }
    return r;
}

bool QueryTotalShown(const RecordRightsInput &in)
{
    return in.infoType == 2 && In(in.userType, {30, 22, 20});
}

bool ReturnSchoolShown(const RecordRightsInput &in)
{
    return in.infoType == 2 && In(in.schoolStatus, {8, 9, 10}) && in.userType == 30 && Power2_6_9(in.userPower);
}

// ==== request panels ============================================================================

ChangeRequestView ChangeRequestFor(int changeType, int changeDeclare, const QString &oldValue,
                                   const QString &newValue, const QString &athleteName, const QString &idCard)
{
    ChangeRequestView v;
    struct Kind
    {
        int type;
        const char *oldCaption, *newCaption, *suffix;
    };
    // A changeType without a row, such as 3 or 9, returns a view with known false and empty texts.
    // A new kind needs a row here, and also a case in the switch below unless its old and new
    // values are shown unchanged.
    static const Kind kinds[] = {
        {0, "原项目", "新项目", " 转项申请"},
        {1, "原单位", "新单位", " 交流申请"},
        {2, "原单位", "新单位", " 变更单位申请"},
        {4, "身份证号", "原因说明", " 无身份证注册申请"},
        {5, "原注册证号", "原因说明", " 注册证挂失补办申请"},
        {6, "全国注册号", "协议起始时间", " 全国注册号登记申请"},
        {7, "双计单位", "计分比例%", " 双计分或协议计分申请"},
        {8, "原标志", "新标志", " 变更省外户籍标志申请"},
        {10, "", "", " 交流终止或到期返回申请"},
        {11, "", "", " 双计分或协议计分终止或到期取消申请"},
        {12, "身份证号", "原因说明", " 退役申请"},
        {13, "原教练", "新教练", " 变更教练申请"},
        {14, "身份证号", "原因说明", " 放弃注册资格申请"},
    };
    const Kind *kind = nullptr;
    for (const Kind &k : kinds)
        if (k.type == changeType)
            kind = &k;
    if (!kind)
        return v;
    v.known = true;
    v.oldCaption = QString::fromUtf8(kind->oldCaption);
    v.newCaption = QString::fromUtf8(kind->newCaption);
    // Splitting always yields at least one part, even for an empty value, so the upper bounds in
    // kinds 6 and 7 are what reject a malformed value.
    const QStringList parts = newValue.split(u'|');
    switch (changeType) {
    case 6:
        v.yearRow = true;
        v.yearCaption = QStringLiteral("截止时间");
        // Example: "A12|2020-01-01|2024-12-31" puts A12 in the old text, the first date in the new
        // text and the second in the year row. Four parts leave all three empty.
        if (parts.size() >= 1 && parts.size() <= 3) {
            v.oldText = parts[0].trimmed();
            if (parts.size() >= 2)
                v.newText = parts[1].trimmed();
            if (parts.size() == 3)
                v.yearText = parts[2];
        }
        break;
    case 7:
        v.yearRow = true;
        v.yearCaption = QStringLiteral("截止年份");
        v.typeRow = true;
        v.oldText = athleteName;
        // The parts are not in display order: "1|B|2024-06|50" gives score type 1, old text B,
        // year 2024 and new text 50. The athlete's name set above survives only when there are
        // more than four parts, because a single part replaces it with an empty text.
        if (parts.size() >= 1 && parts.size() <= 4) {
            v.scoreType = parts[0].trimmed();
            v.oldText = parts.size() >= 2 ? parts[1].trimmed() : QString();
            if (parts.size() >= 3)
                v.yearText = parts[2].left(4).trimmed();
            if (parts.size() == 4)
                v.newText = parts[3].trimmed();
        }
        break;
    case 8:
        // Empty or non-numeric text reads as 0 through ReplyInt and so shows the cancelling
        // request, the same as "0".
        if (ReplyInt(newValue, 0) < 1) {
            v.oldText = QStringLiteral("是省外户籍");
            v.newText = QStringLiteral("取消省外户籍");
        } else {
            v.oldText = QStringLiteral("非省外户籍");
            v.newText = QStringLiteral("设置省外户籍");
        }
        break;
    case 10:
    case 11:
        // These kinds have no old and new pair; the whole unsplit newValue is the reason and is
        // shown in the year row.
        v.oldNewShown = false;
        v.yearRow = true;
        v.yearCaption = QStringLiteral("原因说明");
        v.yearText = newValue;
        break;
    case 12:
    case 14:
        // The old text is the record's ID number here, and oldValue is ignored.
        v.oldText = idCard;
        v.newText = newValue;
        break;
    default:
        v.oldText = oldValue;
        v.newText = newValue;
        break;
    }
    v.title = athleteName + QString::fromUtf8(kind->suffix);
    if (changeDeclare == 2)
        v.title += QStringLiteral(" 待审核");
    else if (changeDeclare == 3)
        v.title += QStringLiteral(" 已审核否决");
    else if (changeDeclare == 4)
        v.title += QStringLiteral(" 已审核通过");
    return v;
}

ChangeRequestButtons ChangeRequestButtonsFor(int userFlag, int userPower, int changeDeclare)
{
    ChangeRequestButtons b;
    const bool waiting = changeDeclare == 2;
    if (userFlag == 22 && userPower >= 9) {
        b.panelShown = true;
        b.approveOK = b.approveFail = b.requestUndo = waiting;
        // Offered for each state other than 2, so also for a changeDeclare of 0.
        b.approveCancel = !waiting;
    } else if (In(userFlag, {20, 34}) || (userFlag == 30 && Power2_6_9(userPower))) {
        // For these users the panel is hidden explicitly when nothing is waiting. Users who match
        // neither branch leave panelShown as nullopt, which tells the caller not to touch it.
        b.panelShown = waiting;
        b.requestUndo = waiting;
    }
    return b;
}

SchoolRequestLayout SchoolRequestLayoutFor(int approveType)
{
    SchoolRequestLayout l;
    if (approveType < 0 || approveType > 8)
        return l;
    l.known = true;
    // Type 6 is known but has no rows, and it is the one type that does not ask for the read-only
    // panel with its status.
    l.readOnlyWithStatus = approveType != 6;
    // The three helpers set a row's flag and caption together, so a shown row cannot keep an empty
    // caption by oversight.
    auto start = [&](const QString &caption) {
        l.startShown = true;
        l.startCaption = caption;
    };
    auto remark = [&](const QString &caption) {
        l.remarkShown = true;
        l.remarkCaption = caption;
    };
    auto type = [&](const QString &caption, int list) {
        l.typeShown = true;
        l.typeCaption = caption;
        l.typeList = list;
    };
    switch (approveType) {
    case 0:
        l.clearStart = l.clearRemark = true;
        break;
    case 1:
        start(QStringLiteral("离校时间"));
        remark(QStringLiteral("离校原因"));
        break;
    case 2:
        start(QStringLiteral("集训时间"));
        l.endShown = true;
        l.endCaption = QStringLiteral("截止时间");
        type(QStringLiteral("集训类别"), 1);
        remark(QStringLiteral("集训单位/地点"));
        break;
    case 3:
    case 4:
        start(approveType == 3 ? QStringLiteral("返校时间") : QStringLiteral("转正时间"));
        type(QStringLiteral("集训类别"), 1);
        remark(QStringLiteral("集训单位/地点"));
        break;
    case 5:
        start(QStringLiteral("输送时间"));
        type(QStringLiteral("输送类别"), 2);
        remark(QStringLiteral("输送单位"));
        break;
    case 7:
        start(QStringLiteral("起始时间"));
        l.endShown = true;
        l.endCaption = QStringLiteral("截止时间");
        remark(QStringLiteral("假期名称"));
        break;
    case 8:
        l.clearStart = true;
        l.typeCaption.clear();
        remark(QStringLiteral("转训项目"));
        break;
    default:
        break;
    }
    return l;
}

int ReplyInt(const QString &text, int fallback)
{
    // toInt reports failure for empty text, for text such as "12.5" and for numbers beyond the int
    // range; each gives the fallback, while " 7 " gives 7.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// ==== coach pickers =============================================================================

CoachView CoachViewFor(const CoachPickerInput &in)
{
    // userType 23 with power 3 gets the school view for any athleteType; the other user types need
    // athleteType 12. Both ways require infoType 2 or 6.
    if (In(in.infoType, {2, 6}) && ((in.athleteType == 12 && In(in.userType, {30, 22, 20})) ||
                                    (in.userType == 23 && in.userPower == 3)))
        return CoachView::School;
    if (in.athleteType != 12 && In(in.userType, {22, 20}) && !In(in.infoType, {3, 5}))
        return CoachView::Unit;
    return CoachView::None;
}

bool MayChangeCoachAs(const CoachPickerInput &in, int role)
{
    return in.accessMode == 3 && in.userType == role && Power2_6_9(in.userPower);
}

CoachHistoryText CoachHistoryTextFor(const QString &name, const QString &isMain, const QString &isDuty,
                                     const QString &startDate, const QString &endDate)
{
    // Only an exact "0" means released, and likewise only "0" means assistant coach. Empty flags
    // therefore read as a main coach still teaching. The button names the opposite action to the
    // present state.
    const bool released = isDuty == QLatin1String("0");
    CoachHistoryText t;
    t.text = name + (isMain == QLatin1String("0") ? QStringLiteral("\t次教练") : QStringLiteral("\t主教练")) +
             (released ? QStringLiteral("\t【已解除】") : QStringLiteral("\t【在教】"));
    t.detail = QStringLiteral("起始时间:") + startDate + QStringLiteral("\t截止时间:") + endDate;
    t.button = released ? QStringLiteral("恢复") : QStringLiteral("解除");
    return t;
}

// The tail is a condition the service reads as written.
QString SchoolCoachListUrl(const QString &orgID, const QString &schoolID, const QString &sport)
{
    return UrlPath({orgID, schoolID, QStringLiteral("-1"), sport}) + QStringLiteral("//a.Status in (2,4) ");
}

QString UnitCoachListUrl(const QString &orgID, const QString &unit, const QString &sport)
{
    // This path has one element more than the school path: an empty one between the unit and "-1",
    // so the later positions shift by one.
    return UrlPath({orgID, unit, QString(), QStringLiteral("-1"), sport}) + QStringLiteral("//a.Status in (2,4) ");
}

// ==== texts =====================================================================================

BirthField BirthFieldFor(const QString &birthYear, const QString &idCard)
{
    const QString head = idCard.toUpper().left(2);
    // Both conditions are needed: an ID starting with "P-" that comes with a birth year still
    // takes the competition-age captions. The prefix was upper-cased, so "p-" matches too.
    if (birthYear.isEmpty() &&
        (head == QLatin1String("P-") || head == QLatin1String("M-") || head == QLatin1String("H-")))
        return {QStringLiteral("出生年月"), QStringLiteral("无出生年月"), QStringLiteral("[") + birthYear};
    return {QStringLiteral("参赛年龄"), QStringLiteral("无参赛年龄"), birthYear};
}

QString FingerStatusText(int haveIDCard, const QString &fingerStatus)
{
    return (haveIDCard > 0 ? QStringLiteral("已关联身份证") : QStringLiteral("未关联身份证")) +
           (fingerStatus.isEmpty() ? QStringLiteral("...未采集指纹") : QStringLiteral("...") + fingerStatus);
}

bool AutoShowFirstPhoto(bool autoShow, const QStringList &photoTitleIDs)
{
    // The empty test must come before first(), which may not be called on an empty list.
    if (!autoShow || photoTitleIDs.isEmpty())
        return false;
    const QString &first = photoTitleIDs.first();
    return first == QLatin1String("0") || first == QLatin1String("11") || first == QLatin1String("20");
}

// ==== edit rights ===============================================================================

namespace {

// One column of the tables: a letter per group in EditGroup order.
//   1 on, 0 off, k keep, f flag, X/Y/Z the rule's switch, C culture (power >= 9), B birth (power >= 10),
//   S school number of rule 3 (status <= 2).
EditRights Column(const char *cells, const EditRightsInput &in, bool x, DeleteState del)
{
    // The loop reads EditGroup::Count characters without checking the length, so each string needs
    // exactly 17. A group added to the enum needs a letter at the same position in every string.
    EditRights r;
    for (size_t g = 0; g < size_t(EditGroup::Count); ++g) {
        bool on = false;
        switch (cells[g]) {
        case 'k':
            r.groups[g] = GroupState::Keep;
            // Moves on to the next group; leaving the switch with break would overwrite Keep with
            // Off below.
            continue;
        case '1': on = true; break;
        case '0': on = false; break;
        case 'f': on = in.enableFlag != 0; break;
        // One switch serves all rules: rules 7 and 9 pass their own conditions y and z under this
        // same letter. A letter without a case falls to the default and turns the group off.
        case 'X': on = x; break;
        case 'C': on = in.userPower >= 9; break;
        case 'B': on = in.userPower >= 10; break;
        case 'S': on = in.status <= 2; break;
        default: break;
        }
        r.groups[g] = on ? GroupState::On : GroupState::Off;
    }
    r.deleteButton = del;
    return r;
}

} // namespace

EditRights EditRightsFor(const EditRightsInput &in)
{
    EditRights r;
    // The groups and the delete button keep their initial Keep state, so the caller is told to
    // change only the professional box.
    if (in.infoType == 5) {
        r.rule = QStringLiteral("0");
        r.professionalOnly = true;
        return r;
    }
    const int uf = in.userFlag, p = in.userPower, e = in.enrollType, s = in.status;
    // Used by rules 7 and 9 alone. Example: status 1 with enrollType 0 and athleteType 1 shows the
    // button; athleteType 12 shows it only with enrollType 8.
    const bool del = (s < 2 && e == 0 && in.athleteType != 12) || in.athleteType > 20 || e == 8;
    const DeleteState delState = del ? DeleteState::Shown : DeleteState::Hidden;
    const DeleteState hidden = DeleteState::Hidden;
    // Groups: unit sport identity school trainingtime coach schoolnumber household family grade class
    //         origin dormitory culture trainingperiod birthyear flags.
    if (in.athleteType == 12 && (((uf == 30 || uf == 23) && in.isSchoolCoach) || p >= 10)) {
        // Athlete type 12 alone does not lead here. Flag 22 needs power 10 or more to enter, so at
        // power 9 a school athlete is handled by rule 9 below.
        auto named = [](EditRights rights, const char *rule) {
            rights.rule = QString::fromLatin1(rule);
            return rights;
        };
        if (uf == 22 && p >= 9)
            return named(Column("001k1k111kkkkkk1f", in, false, hidden), "1");
        if (uf == 30 && Power2_6_9(p)) {
            // enrollType 1 and 3 are settled before the status is looked at, so such a record
            // never reaches 2c and its delete button, even with status 0.
            if ((e == 1 || e == 3) && p >= 10)
                return named(Column("0011111111111C1B1", in, false, hidden), "2a");
            if (e == 1 || e == 3)
                return named(Column("0001010001111C1B0", in, false, hidden), "2b");
            // Example: power 6 with enrollType 0 and status 1 opens everything except culture
            // score, which needs power 9, and birth year, which needs power 10; the flags follow
            // enableFlag.
            if (s < 2)
                return named(Column("1111111111111C1Bf", in, false, DeleteState::Shown), "2c");
            // A non-zero modifyKind reopens the groups of 2c for status 2 and 3, without the
            // delete button. Other cases fall to the narrower 2e.
            if ((s == 2 || s == 3) && in.modifyKind != 0)
                return named(Column("1111111111111C1Bf", in, false, hidden), "2d");
            return named(Column("0001010001111C1B0", in, false, hidden), "2e");
        }
        if (uf == 30 && p == 4)
            return named(Column("000000S0011001000", in, false, hidden), "3");
        if (uf == 30 && p == 5)
            return named(Column("00000000000010000", in, false, hidden), "4");
        if (uf == 23) {
            // Governs the first nine groups, unit to family. Status 3 closes them, as does
            // schoolStatus 18 with a positive schoolAdminMode; grade, class, origin, dormitory and
            // training period stay open regardless.
            const bool x = !(s > 2 || (in.schoolStatus < 19 && in.schoolAdminMode > 0));
            return named(Column("XXXXXXXXX11110100", in, x, hidden), "5");
        }
        // Catches the rest, such as flag 30 with power 3: household alone is on, and culture score
        // is left as it is.
        return named(Column("0000000100000k000", in, false, hidden), "6");
    }
    if ((uf == 20 || uf == 34 || uf == 24) && Power2_6_9(p)) {
        // Opens sport and identity only; unit stays off for this rule whatever y is.
        const bool y = in.orgFuncType == 10 || e == 0 || e == 8;
        r = Column("0XX1111111000kk0f", in, y, uf == 34 ? hidden : delState);
        r.rule = QStringLiteral("7");
        return r;
    }
    if (uf == 22 && p == 6) {
        r = Column("0000000000000k00f", in, false, hidden);
        r.rule = QStringLiteral("8");
        return r;
    }
    if (uf == 22 && p >= 9) {
        // Closed for accessMode 4 on types below 20, unless the power is 99 or more. Coach is off
        // and birth year on either way.
        const bool z = !(in.accessMode == 4 && in.athleteType < 20 && p < 99);
        r = Column("XXXXX0XXXX000k01f", in, z, delState);
        r.rule = QStringLiteral("9");
        return r;
    }
    // The fallback for every user no earlier rule took: identity to grade are open, unit and sport
    // are not.
    r = Column("0011111111000k000", in, false, hidden);
    r.rule = QStringLiteral("10");
    return r;
}

// ==== requests ==================================================================================

Json FlagRequestBody(const QString &orgID, const QString &athleteID, const QString &funcType,
                     const QString &flagValue, const std::optional<QString> &dutyFlag, const QString &remark,
                     const QString &functionPass)
{
    Json body = Json::object();
    body["orgid"] = JsonStr(orgID);
    body["athleteid"] = JsonStr(athleteID);
    body["idcardno"] = "";
    body["functype"] = JsonStr(funcType);
    body["flagvalue"] = JsonStr(flagValue);
    // Without a value the key is left out altogether, whereas an empty string inside the optional
    // is still sent.
    if (dutyFlag)
        body["dutyflag"] = JsonStr(*dutyFlag);
    body["remark"] = JsonStr(remark);
    body["functionpass"] = JsonStr(functionPass);
    return body;
}

namespace {

QString Counted(const EntryField &f)
{
    // Keeps a field that does not count apart from a box the user emptied, which is sent as empty
    // text.
    return f.counts ? f.text : QStringLiteral("__");
}

QString ChosenOrBlank(bool chosen, const EntryField &f)
{
    // No choice is sent as a single space, not as an empty string.
    return chosen ? f.text : QStringLiteral(" ");
}

} // namespace

// Sends the texts without looking at counts, unlike ModifyBody; chosen and visible flags decide
// here which optional keys exist.
Json RegistrationBody(const RecordEntry &e)
{
    Json b = Json::object();
    b["orgid"] = JsonStr(e.orgID);
    b["type"] = JsonStr(QString::number(e.athleteType));
    b["unit"] = JsonStr(ChosenOrBlank(e.unitChosen, e.unit));
    b["sport"] = JsonStr(ChosenOrBlank(e.sportChosen, e.sport));
    b["unit2"] = "";
    b["name"] = JsonStr(e.name.text);
    b["idcard"] = JsonStr(e.idcard.text);
    b["birth"] = "";
    b["gender"] = "";
    const std::pair<const char *, const EntryField *> first[] = {
        {"adress", &e.adress},         {"school", &e.school},         {"schoolreg", &e.schoolreg},
        {"schooltime", &e.schooltime}, {"trainingtime", &e.trainingtime}, {"coach", &e.coach},
        {"schoolenrollid", &e.schoolenrollid}};
    for (const auto &[key, field] : first)
        b[key] = JsonStr(field->text);
    // An empty grade leaves the key out, while the fields in the lists around it are sent even
    // when empty.
    if (!e.schoolgrade.text.isEmpty())
        b["schoolgrade"] = JsonStr(e.schoolgrade.text);
    const std::pair<const char *, const EntryField *> family[] = {
        {"policestation", &e.policestation}, {"native", &e.native},         {"householdno", &e.householdno},
        {"familyaddress", &e.familyaddress}, {"parentname", &e.parentname}, {"parentunit", &e.parentunit},
        {"parenttele", &e.parenttele}};
    for (const auto &[key, field] : family)
        b[key] = JsonStr(field->text);
    b["gameid"] = JsonStr(QString::number(e.gameID));
    if (e.athleteType == 12) {
        if (e.classChosen)
            b["schoolclass"] = JsonStr(e.schoolclass.text);
        if (e.athleteFlagChosen)
            b["athleteflag"] = JsonStr(e.athleteflag.text);
        const std::pair<const char *, const EntryField *> school[] = {
            {"fromcounty", &e.fromcounty},     {"quality", &e.quality},       {"boardfeetype", &e.boardfeetype},
            {"boardstandard", &e.boardstandard}, {"dormbuildingno", &e.dormbuildingno}, {"dormroomno", &e.dormroomno},
            {"bedno", &e.bedno},               {"trainingstart", &e.trainingstart}, {"trainingend", &e.trainingend},
            {"addon", &e.addon}};
        for (const auto &[key, field] : school)
            b[key] = JsonStr(field->text);
        if (e.remarkVisible)
            b["remark"] = JsonStr(e.remark.text);
        if (e.nationVisible)
            b["nation"] = JsonStr(e.nation.text);
    } else if (e.addonVisible || e.remarkVisible || e.nationVisible) {
        // Sent when any of the three boxes is visible, so addon may go out because the remark or
        // nation box shows.
        b["addon"] = JsonStr(e.addon.text);
        if (e.remarkVisible)
            b["remark"] = JsonStr(e.remark.text);
        if (e.nationVisible)
            b["nation"] = JsonStr(e.nation.text);
    }
    if (e.nationEnrollVisible) {
        b["nenrollid"] = JsonStr(e.nenrollid.text);
        b["nenrollstart"] = JsonStr(e.nenrollstart.text);
        b["nenrollend"] = JsonStr(e.nenrollend.text);
    }
    return b;
}

Json ModifyBody(const RecordEntry &e)
{
    Json b = Json::object();
    b["orgid"] = JsonStr(e.orgID);
    b["athleteid"] = JsonStr(e.athleteID);
    // Whether the field counts is asked first: a locked unit gives "__", an open one without a
    // choice gives a space.
    b["unit"] = JsonStr(e.unit.counts ? ChosenOrBlank(e.unitChosen, e.unit) : QStringLiteral("__"));
    b["sport"] = JsonStr(e.sport.counts ? ChosenOrBlank(e.sportChosen, e.sport) : QStringLiteral("__"));
    b["unit2"] = "__";
    const std::pair<const char *, const EntryField *> first[] = {
        {"name", &e.name},
        {"idcard", &e.idcard},
        {"adress", &e.adress},
        {"school", &e.school},
        {"schoolreg", &e.schoolreg},
        {"schooltime", &e.schooltime},
        {"trainingtime", &e.trainingtime},
        {"coach", &e.coach},
        {"schoolenrollid", &e.schoolenrollid},
        {"schoolgrade", &e.schoolgrade},
        {"policestation", &e.policestation},
        {"native", &e.native},
        {"householdno", &e.householdno},
        {"familyaddress", &e.familyaddress},
        {"parentname", &e.parentname},
        {"parentunit", &e.parentunit},
        {"parenttele", &e.parenttele}};
    for (const auto &[key, field] : first)
        b[key] = JsonStr(Counted(*field));
    if (e.athleteType == 12) {
        // Three outcomes: "-99" when the field does not count, empty text when it counts but no
        // class is chosen, otherwise the class id.
        b["schoolclass"] =
            JsonStr(e.schoolclass.counts ? (e.classChosen ? e.schoolclass.text : QString()) : QStringLiteral("-99"));
        // A flag that counts but has no choice adds no key at all, unlike the class above.
        if (!e.athleteflag.counts)
            b["athleteflag"] = "__";
        else if (e.athleteFlagChosen)
            b["athleteflag"] = JsonStr(e.athleteflag.text);
        const std::pair<const char *, const EntryField *> school[] = {
            {"fromcounty", &e.fromcounty},     {"quality", &e.quality},       {"boardfeetype", &e.boardfeetype},
            {"boardstandard", &e.boardstandard}, {"dormbuildingno", &e.dormbuildingno}, {"dormroomno", &e.dormroomno},
            {"bedno", &e.bedno},               {"trainingstart", &e.trainingstart}, {"trainingend", &e.trainingend}};
        for (const auto &[key, field] : school)
            b[key] = JsonStr(Counted(*field));
    }
    // These go out for every athlete type, and the visibility flags RegistrationBody uses are not
    // consulted; counts alone picks between text and "__".
    const std::pair<const char *, const EntryField *> last[] = {
        {"addon", &e.addon},         {"remark", &e.remark},             {"nation", &e.nation},
        {"nenrollid", &e.nenrollid}, {"nenrollstart", &e.nenrollstart}, {"nenrollend", &e.nenrollend}};
    for (const auto &[key, field] : last)
        b[key] = JsonStr(Counted(*field));
    return b;
}

// Reports the first failing check only. Example: athleteType 12 with no unit, a sport and no
// grade, at infoType 2, gives the grade message, since school athletes need no unit. Types from 20
// up and infoType 6 need no grade.
QString SaveCheckMessage(bool unitChosen, bool sportChosen, bool gradeGiven, int athleteType, int infoType)
{
    if (!unitChosen && athleteType != 12)
        return QStringLiteral("请选择注册单位");
    if (!sportChosen)
        return QStringLiteral("请选择注册项目");
    if (!gradeGiven && athleteType < 20 && infoType != 6)
        return QStringLiteral("请选择学籍年级");
    return QString();
}
